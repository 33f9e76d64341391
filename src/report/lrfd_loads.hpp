// The factored loads, thrust list and performance judgement of an LRFD run,
// in the steps that the echo of the loading groups and the LRFD summary
// take them (callable one by one so that each step can be checked alone).
#pragma once

namespace quarn {

// Adds every LRFD load to the sums and the count of its category.
void Sum_LRFD_Categories();
// The factored pile-head shear, moment and axial force of combination c
// from the category sums: the horizontal and vertical forces as they are.
void Factor_LRFD_Combination(int c);
// Turns combination c's horizontal and vertical forces into the shear
// across and the force along a pile battered by `angle` radians.
void Apply_Pile_Batter(int c, double angle);
// The ascending list of the combinations' axial force / flexure factor,
// near-equal values merged, and each combination's position in it.
void Form_LRFD_Thrust_List();
// The thrust list in kips (US customary) or kN, as the section analyses'
// thrust table.
void Store_LRFD_Thrust_Table();

// Factored moment capacity of a moment-curvature section at the factored
// axial force P: phi Mn interpolated at P / phi between the section's
// capacity thrusts T(1..n) (force units of computation), held at the ends.
double fn_LRFD_Interpolated_Capacity(double P, double phi, int n, const double* T,
                                     const double* Mn);

} // namespace quarn
