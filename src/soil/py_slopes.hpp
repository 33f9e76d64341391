// The soil reactions of the p-y curves as functions of the nodes'
// deflections alone, with their slopes, for a Newton solve: a look at the
// curves that leaves no trace in the outputs, the warnings or the tables.
#pragma once

#include "common/fixed_array.hpp"
#include "common/mphi_tables.hpp"

namespace quarn {

// For every node 1..N: the soil force the node equations hold at deflection
// y of the node, r(y) = Es(y) y - SoilMoveLoad(y) (what NodeSoilModulus and
// NodeSoilMoveLoad hold after the dispatch at that deflection), and its slope
// dr/dy at the node's present deflection (NodeDeflection), as a function of
// the present deflections alone, into slope(i).
//
// Each node's slope is the central difference of r over y +- delta of that
// node alone, every other node at its present deflection (PY_Slope_Step
// gives delta); at a kink of a curve (its soil movement on sloping ground,
// a break between segments) it is the mean of the slopes on both sides. A
// node that no model reaches keeps its modulus, which is then its slope.
// A slope is not a number where the model's modulus is not one and the
// model raises no error for it.
//
// Nothing is written to the report, plot or runtime-message files, no
// warning is registered, and every table the dispatch writes is as it was
// on return. False, with slope untouched, when an error number was raised
// while looking; the error number is then cleared again.
bool PY_Reaction_Slopes(Array<double, kMaxNodes>& slope);

// The step of the central difference at a node of deflection y whose curve
// has the characteristic deflection `scale` (at the node, the y-multiplier
// applied); `width`, the pile's width there, stands in for a scale that is
// not a positive number. See py_slopes.cpp for the rule.
double PY_Slope_Step(double y, double scale, double width);

} // namespace quarn
