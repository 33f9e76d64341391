// The factored moment capacity that the LRFD performance table judges by.
#pragma once

namespace quarn {

// Factored moment capacity of a moment-curvature section at the factored
// axial force P: phi Mn interpolated at P / phi between the section's
// capacity thrusts T(1..n) (force units of computation), held at the ends.
double fn_LRFD_Interpolated_Capacity(double P, double phi, int n, const double* T,
                                     const double* Mn);

} // namespace quarn
