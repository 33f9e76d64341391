// The LRFD performance of the pile: every section under every analysed
// combination, its developed moment and shear beside its factored
// capacities, the pass/fail judgement of each entry and the entries of
// greatest capacity usage, formed after the last load case.
#pragma once

namespace quarn {

// Fills the performance table (Perf) from the case results, the section
// capacities and the combinations' resistance factors, in units of
// computation (in-lb and lb, or kN-m and kN), and registers the LRFD
// warning once for each failing entry the summary marks FAIL.
void Form_Performance();

// Factored moment capacity of a moment-curvature section at the factored
// axial force P: phi Mn interpolated at P / phi between the section's
// capacity thrusts T(1..n) (force units of computation), held at the ends.
double fn_LRFD_Interpolated_Capacity(double P, double phi, int n, const double* T,
                                     const double* Mn);

} // namespace quarn
