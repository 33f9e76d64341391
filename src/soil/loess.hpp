// The loess criterion, for its routine and its tests.
#pragma once

namespace quarn {

struct LoessCurve {
    double qc_a = 0.0;  // cone tip resistance adjusted for the depth
    double pu0 = 0.0;   // ultimate resistance per unit area, 0.409 qc_a
    double pu = 0.0;    // ultimate resistance per length
    double Ei = 0.0;    // initial modulus, pu / y_ref
    double yref = 0.0;  // reference deflection, 0.117 in
};

// The curve at depth x_p along the pile (for the reduction near the head)
// for cone tip resistance qc, pile width b, N cycles of loading and unit
// system `units`.
LoessCurve Loess_Curve(double qc, double x_p, double b, double N, int units);

// p at deflection y >= 0.
double Loess_Resistance(const LoessCurve& c, double y);

// The number of cycles a loess curve takes: one under static loading.
double Loess_Cycles();

} // namespace quarn
