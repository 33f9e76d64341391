// The cemented c-phi soil criterion, for its routine and its tests.
#pragma once

#include "common/error_numbers.hpp"

namespace quarn {

// The abscissa where the lines y = a1 x + a2 and y = a3 x + a4 meet:
// (a4 - a2) / (a1 - a3).
double fn_SlopeBetweenPoints(double a1, double a2, double a3, double a4);

// Default subgrade modulus (pci or kN/m3) of cemented c-phi soil of cohesion
// c, friction angle phi_deg and average effective unit weight gamma.
double Cemented_Silt_Default_K(double c, double phi_deg, double gamma, bool cyclic, bool us);

// One curve of the criterion.
struct SiltCurve {
    int type = 0;                   // 1 parabola, 2 tri-linear, 3 bi-linear; 0 none
    double kz = 0.0;                // initial slope k z_eq
    double ym = 0.0, yu = 0.0;      // b / 60, 3 b / 80
    double pm = 0.0, pu = 0.0;      // 1.5 Pu,phi + Pu,c and A Pu,phi
    double m = 0.0, n = 0.0, C = 0.0;
    double yk = 0.0, pk = 0.0;      // where the parabola meets the initial line
    double ymu = 0.0, pmu = 0.0;    // where the initial line meets the line of slope m
    double yur = 0.0;               // where the initial line reaches pu
};

// The curve from the resistances Pu,phi and Pu,c, A, kz and pile width b;
// type 0 when no shape fits.
SiltCurve Cemented_Silt_Curve(double Pu_phi, double Pu_c, double A, double kz, double b);

// p at deflection y >= 0.
double Cemented_Silt_Resistance(const SiltCurve& c, double y);

} // namespace quarn
