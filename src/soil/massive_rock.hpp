// Massive rock: the generalized Hoek-Brown criterion of the rock mass turned
// into an equivalent friction angle and cohesion, a wedge resistance near
// the rock surface and a flow-around resistance at depth, and a hyperbolic
// p-y curve whose initial slope follows from the rock-mass modulus and the
// pile's bending stiffness.
#pragma once

#include "common/error_numbers.hpp"

namespace quarn {

// The Mohr-Coulomb equivalent of the Hoek-Brown envelope at one confining
// stress sigma3.
struct RockEquivalent {
    double sigma1 = 0.0, sigma_n = 0.0, tau = 0.0;
    double phi = 0.0;  // equivalent friction angle, radians
    double c = 0.0;    // equivalent cohesion
};

// What one depth of a massive-rock layer gives: the values the model reads
// and every intermediate its printed block shows.
struct MassiveRockCurve {
    // Inputs.
    double sigma_ci = 0.0;  // compressive strength of the intact rock
    double mi = 0.0, GSI = 0.0, nu = 0.0;
    double Ei = 0.0;        // intact rock modulus
    double Em = 0.0;        // input rock-mass modulus; 0: computed from Ei
    double EI = 0.0;        // pile bending stiffness
    double gamma = 0.0;     // average effective unit weight down to the depth
    double b = 0.0;         // pile width
    double z = 0.0;         // depth below the ground surface
    double H = 0.0;         // depth into the rock layer
    double q0 = 0.0;        // effective overburden at the rock surface
    double sigma3_w = 0.0;  // confining stress of the wedge, at H/3 into the rock
    bool us = true;         // US customary units (psi, in) or SI (kPa, m)
    // Hoek-Brown constants.
    double mb = 0.0, s = 0.0, a = 0.0;
    // Wedge.
    RockEquivalent w;
    double theta = 0.0, beta = 0.0, Ka = 0.0, Ko = 0.0, sigma_v = 0.0, z0 = 0.0;
    double C1 = 0.0, C2 = 0.0, C3 = 0.0, C4 = 0.0, C5 = 0.0, p_us = 0.0;
    // Flow around.
    double sigma3_d = 0.0;
    RockEquivalent d;
    double Kad = 0.0, p_active = 0.0, tau_max = 0.0, p_ud = 0.0;
    // The curve.
    double p_u = 0.0, Em_used = 0.0, K_i = 0.0;
};

// Fills the derived members of `r` from its inputs.
void Compute_Massive_Rock_Curve(MassiveRockCurve& r);

// p = y / (y / p_u + 1 / K_i) for y > 0, else 0.
double Massive_Rock_Resistance(const MassiveRockCurve& r, double y);

} // namespace quarn
