// The tables that the sand criteria, cemented c-phi soil and the layering
// correction share: the empirical A and B of the Reese et al. criteria
// against depth over pile width, and the wedge and flow-around coefficients
// C1, C2, C3 of the API form. One copy, so that a curve and the layering
// correction cannot drift apart.
#pragma once

#include <cmath>

#include "common/fixed_array.hpp"
#include "common/option_block.hpp"
#include "common/unit_constants.hpp"
#include "soil/soil_lookups.hpp"

namespace quarn {

// A, B static and cyclic at the ratios depth / pile width.
struct SandABTable {
    Array<double, 10> ratios, a_static, b_static, a_cyclic, b_cyclic;
};

inline const SandABTable& Sand_AB_Table() {
    static const SandABTable t = [] {
        const auto fill = [](Array<double, 10>& a, const double (&v)[10]) {
            for (int j = 1; j <= 10; ++j) a(j) = v[j - 1];
        };
        SandABTable s;
        fill(s.ratios, {0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0});
        fill(s.a_static, {2.83, 2.48, 2.11, 1.76, 1.48, 1.23, 1.06, 0.90, 0.88, 0.88});
        fill(s.b_static, {2.14, 1.83, 1.54, 1.27, 1.05, 0.86, 0.71, 0.53, 0.50, 0.50});
        fill(s.a_cyclic, {0.75, 0.93, 1.07, 1.11, 1.03, 0.98, 0.94, 0.90, 0.88, 0.88});
        fill(s.b_cyclic, {0.53, 0.72, 0.83, 0.86, 0.82, 0.77, 0.70, 0.55, 0.55, 0.55});
        return s;
    }();
    return t;
}

// A and B from the table at depth z for pile width b.
inline double Table_A(double z, double b, bool cyclic) {
    const SandABTable& t = Sand_AB_Table();
    return fn_Interp10PointTable(z, b, cyclic ? t.a_cyclic : t.a_static, t.ratios);
}
inline double Table_B(double z, double b, bool cyclic) {
    const SandABTable& t = Sand_AB_Table();
    return fn_Interp10PointTable(z, b, cyclic ? t.b_cyclic : t.b_static, t.ratios);
}

// A of cemented c-phi soil under the run's loading.
inline double Silt_A(double z, double b) { return Table_A(z, b, Opt.b_Cyclic_Loading); }

// The wedge and flow-around coefficients for a friction angle in degrees:
// pu = min((C1 z + C2 b) gamma z, C3 b gamma z) on level ground.
struct WedgeCoefficients {
    double C1 = 0.0, C2 = 0.0, C3 = 0.0;
};

inline WedgeCoefficients Wedge_Coefficients(double phi_deg) {
    constexpr double kK0 = 0.4;  // earth pressure coefficient at rest
    const double phi = phi_deg * kPi / 180.0;
    const double alpha = phi / 2.0;
    const double beta = kPi / 4.0 + phi / 2.0;
    const double tb = std::tan(beta), ta = std::tan(alpha), tp = std::tan(phi);
    const double Ka = std::pow(std::tan(kPi / 4.0 - phi / 2.0), 2);
    WedgeCoefficients w;
    w.C1 = tb * (tb * tb * ta + kK0 * (std::sin(beta) * tp * (1.0 / std::cos(alpha) + 1.0) - ta));
    w.C2 = tb * tb - Ka;
    w.C3 = std::pow(tb, 4) * (tb * tb + kK0 * tp) - Ka;
    return w;
}

} // namespace quarn
