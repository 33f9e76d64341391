// The Piedmont residual soil criterion, for its routine and its tests.
#pragma once

namespace quarn {

// Initial p-y modulus per unit pile width (psi/in or kN/m3) of layer L at
// depth x from its field test, in unit system `units`: 0 for a test type
// outside 1 to 4 or another unit system.
double fn_PiedmontInitialModulus(int L, int units, double x);

struct PiedmontCurve {
    double Epy = 0.0;   // initial modulus per unit width
    double b = 0.0;     // pile width
    double y1 = 0.0;    // end of the initial line, 0.001 b
    double y2 = 0.0;    // start of the constant resistance, 0.0375 b
    double k1 = 0.0;    // initial slope b E_py
    double pmax = 0.0;  // constant resistance beyond y2
};

PiedmontCurve Piedmont_Curve(double Epy, double b);

// p at deflection y >= 0.
double Piedmont_Resistance(const PiedmontCurve& c, double y);

} // namespace quarn
