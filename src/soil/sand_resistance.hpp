// What the two sand models share: the default subgrade modulus of sand,
// the depth at which a sand curve takes its ultimate resistance, the wedge
// and flow-around resistances of the Reese et al. criteria (on level and on
// sloping ground), the empirical A and B coefficients in polynomial form, and
// the slope lines of their printed blocks, and the wedge resistance of the
// API criterion that cemented silt takes too.
#pragma once

namespace quarn {

struct UltimatePoint;

// A (min of the wedge and flow-around terms of the API sand criterion) at
// point q of the layering correction's integral, with the friction angle at
// its depth; 0 with the error number set when the lookup failed.
double Wedge_Resistance(const UltimatePoint& q, double A);

// Default k of sand (pci, or kN/m3 in SI runs) from the friction angle phi in
// radians; the column above the water table is taken when the effective unit
// weight gamma lies beyond 0.045 pci (12.2151 kN/m3) by more than a rounding
// of its conversion (Beyond_Limit). `units` is the run's IUNITS.
double fn_APISandDefaultK(double phi, double gamma, int units);

// The empirical A and B of the Reese et al. criteria at depth x for pile
// width b, in their polynomial form (constant below 4.5 b).
void Compute_Sand_AB_Coefficients(double x, double b, bool cyclic, double& A, double& B);

// The depth below the ground surface at which a sand curve of layer L at
// depth x (z below the ground) takes its shallow resistance: the equivalent
// depth, or the true depth below rock-like layers.
double Sand_Equivalent_Depth(int L, double x, double z);

// Active earth-pressure coefficient behind a slope at theta (radians) for a
// friction angle phi (radians); the caller has checked cos^2 theta >
// cos^2 phi.
double Sloping_Active_Coefficient(double theta, double phi);

// Wedge resistance at depth H of a pile of width b (force per length); phi
// in radians, Ka the active coefficient in use, f1 and g the sloping-ground
// factors (both 1 on level ground).
double Sand_Shallow_Resistance(double gamma, double H, double b, double phi, double Ka,
                               double f1, double g);

// The sloping-ground factors of the wedge resistance for D = 1 +/- t,
// t = tan(theta) tan(45 + phi/2); D > 1e-20.
void Sand_Slope_Factors(double D, double t, double& f1, double& g);

// Flow-around resistance at depth z below the ground (force per length),
// with the level-ground active coefficient.
double Sand_Deep_Resistance(double gamma, double z, double b, double phi);

// The ground slope, pile batter and effective slope lines of a printed sand
// block and, for two-sided curves, the direction of side `side`.
void Write_Sand_Slope_Lines(bool two_sided, int side);

} // namespace quarn
