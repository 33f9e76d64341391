// The curve of vuggy limestone, for its routine and its tests.
#pragma once

namespace quarn {

struct VuggyCurve {
    double su = 0.0;        // shear strength, half the compressive strength
    double b = 0.0;         // pile width
    double ys = 0.0;        // end of the initial line, 0.0004 b
    double yf = 0.0;        // failure deflection, 0.0024 b
    double residual = 0.0;  // 0.5 gamma b z, beyond failure
};

// The curve at depth z below the ground for compressive strength qu > 0,
// average effective unit weight gamma and pile width b.
VuggyCurve Vuggy_Limestone_Curve(double qu, double gamma, double b, double z);

// p at deflection y >= 0.
double Vuggy_Limestone_Resistance(const VuggyCurve& c, double y);

} // namespace quarn
