// Soil properties at a depth from the strength profile: two rows per layer
// (its top and its bottom), linear within a layer, with rules where two
// layers meet. Depths are vertical depths below the pile head in the length
// unit of computation. A failed lookup raises its numbered error through
// the error stop and returns 0.
#pragma once

#include "common/error_numbers.hpp"
#include "common/fixed_array.hpp"

namespace quarn {

// Strength (cohesion, or qu of weak rock and vuggy limestone) at x, with
// the interface rules by soil class; sets b_AtNode. Input errors 5 and 60,
// runtime error 30, internal error 999.
double fn_c(double x);

// Compressive strength of massive rock (column LayerRockUCS) at x, by the
// same row search and interface test as fn_c; at an interface beside clay
// the clay's strength plus half the rock's, between rocks their mean,
// beside any other layer the rock's own value. Sets b_AtNode. Input errors
// 5 and 60, runtime error 30 (an interface without rock), internal error 999.
double fn_HB_qu_at_Depth_X(double x);

// Column values at x; at an interface a value below 1e-20 counts as not
// given.
double fn_SoilCol4AtDepth(double x);       // strain at half strength
double fn_SoilCol7AtDepth(double x);       // J factor; 0 below the profile
double fn_FrictionAngleAtDepth(double x);  // degrees; input error 4 below the profile
double fn_RQDAtDepth(double x);            // percent; input errors 31 and 49

// Averages from the ground surface down to x (0 above the ground).
double fn_AvgUnitWeightToDepth(double x);  // effective unit weight; input error 15
double fn_AvgSoilCol2ToDepth(double x);    // strength; input error 3

// Values bound to layer L.
double fn_SoilCol19InLayer(int L, double x);  // intact rock modulus; input error 64
double fn_SoilCol20InLayer(double x, int L);  // rock strain factor krm
double fn_InterpLayerValue(int L, double unused, double x);  // cone tip resistance

// The table of 10 values read at t = a / b: flat beyond the last
// abscissa, the first segment extended below the first.
double fn_Interp10PointTable(double a, double b, const Array<double, 10>& values,
                             const Array<double, 10>& abscissas);

} // namespace quarn
