// The nodal bending stiffness of a pile analysis with nonlinear bending
// stiffness, from the moment-curvature tables of the sections, and the
// yield marks it leaves for the pushover analysis (common/node_stiffness.hpp).
#pragma once

#include "common/error_numbers.hpp"
#include "common/node_stiffness.hpp"

namespace quarn {

// Nodal bending stiffness from the moment-curvature tables, for thrust
// interval j of the thrust table and the thrust in the tables' units; the
// stiffness of the previous iteration; its damping, which sets `countdown`.
void Update_Node_Bending_Stiffness(int j, double thrust);
void Save_Previous_EI();
void Damp_EI_Oscillation(int iteration, int& countdown, double thrust);

// The largest moment the section of node i carries at the thrust of
// interval j (the thrust in the tables' units), in the units of
// computation: the top of its moment-curvature curve (between two thrusts
// of its list, the two tops weighed as the update weighs the stiffness),
// the plastic moment of an elastic-plastic section. Below zero where the
// node's stiffness follows no curve (an elastic section, a curve without
// points, a plastic moment not above zero).
double Node_Moment_Top(int i, int j, double thrust);

// The slope of the moment-curvature curve of node i's section at the
// node's curvature (the curvature of the last pass), in the units of
// computation, weighed between two thrusts as the update weighs the
// stiffness: the tangent stiffness a Newton step bends the node with.
// Below zero where the node's stiffness follows no curve.
double Node_Tangent_EI(int i, int j, double thrust);

} // namespace quarn
