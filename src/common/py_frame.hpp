// The state shared by the p-y dispatch, the p-y model routines and the
// printing of p-y curves at requested depths.
#pragma once

#include "common/control_tables.hpp"
#include "common/fixed_array.hpp"
#include "common/mphi_tables.hpp"

namespace quarn {

struct PYCurveFrame {
    int i_PY_Curve_Side = 0;      // side of the curve being built: 0 analysis, 1 (+), 2 (-)
    int Num_PY_Curve_Sides = 0;   // 2 for two-sided printed curves, else 1
    int Num_RockLayersAbove = 0;  // rock-like layers met so far in the current walk
    bool b_AtNode = false;        // the depth of the last fn_c lay on an interface row
    bool b_Print_Pass = false;    // the models print their curves instead of storing moduli
    bool b_Slope_Pass = false;    // the models find the slopes of their reactions (PY_Reaction_Slopes)
    Array<double, kMaxPYOutputDepths> PYOutputDepth;          // depth of printed curve k
    Array<double, kMaxPYOutputDepths> PYOutputMaxDeflection;  // largest computed deflection there
    Array<double, kMaxNodes> NodeReactionSlope;  // dr/dy of node i found by the slope pass
};

inline PYCurveFrame PYFrame;

} // namespace quarn
