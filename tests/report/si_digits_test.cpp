// Loads, moments and small lengths that a report prints after a label with
// a fixed number of decimals, in twin decks: the same pile in US customary
// units and in SI units. Each SI value must be the US value converted, to
// 0.5 %, and stand where the US value stands. Decimals sized for pounds and
// inches printed 0.2002 kN as 0, 21.595 kN-m as 22, a 2.224 kN axial load
// as 2.2 and a sand's Yk of 0.42 mm as 0.0004 m.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "run_helper.hpp"

namespace quarn::test {
namespace {

// 1 lbf = 0.45359237 kg x 9.80665 m/s^2 = 4.4482216152605 N (exact by
// definition); 1 in = 0.0254 m.
constexpr double kKNPerPound = 4.4482216152605e-3;
constexpr double kKNmPerInchPound = kKNPerPound * 0.0254;
constexpr double kMetresPerInch = 0.0254;

struct Printed {
    double value;
    std::size_t end;  // column just past the number
};

// Every value printed after the "=" of a line starting with `label`, in
// report order.
std::vector<Printed> Values_After(const std::vector<std::string>& report, const std::string& label) {
    std::vector<Printed> out;
    for (const std::string& line : report) {
        if (line.rfind(label, 0) != 0) continue;
        const std::size_t eq = line.find('=', label.size() - 2);  // a label may end in "= "
        if (eq == std::string::npos) continue;
        const char* from = line.c_str() + eq + 1;
        char* stop = nullptr;
        const double v = std::strtod(from, &stop);
        if (stop == from) continue;  // "Infinite", "N/A"
        out.push_back({v, std::size_t(stop - line.c_str())});
    }
    return out;
}

TEST(SIDigits, TwinDecksPrintTheSameValues) {
    struct Line {
        const char* twin;   // fixture name without _us.qin / _si.qin
        const char* label;
        double factor;      // US value times factor is the SI value
        int count;          // lines of the label in each report
        bool right_aligned; // in a field (else left-adjusted after the label)
    };
    const Line lines[] = {
        // Length study of cases 1 and 2 (shear 1000 and 700 lb), then the
        // buckling head shear of 45 lb.
        {"report/length_study_buckling_small", "Shear      = ", kKNPerPound, 3, true},
        {"report/length_study_buckling_small", "Moment     = ", kKNmPerInchPound, 1, true},
        {"report/length_study_buckling_small", "Axial Load = ", kKNPerPound, 2, true},
        {"report/lrfd_small", "Maximum Developed Bending Moment      = ", kKNmPerInchPound, 1, false},
        {"report/lrfd_small", "Factored Moment Capacity at Node      = ", kKNmPerInchPound, 1, false},
        // The results of its two load cases: shear and moment (type 1), then
        // shear and slope (type 2, whose SI loads had one decimal).
        {"report/length_study_buckling_small", "Shear force at pile head", kKNPerPound, 2, true},
        {"report/length_study_buckling_small", "Axial load at pile head", kKNPerPound, 1, true},
        // Fractions of a millimetre in the printed p-y curves.
        {"soil/twin_sand_limit", "Yk = [c/(kx)]^(n/(n-1))", kMetresPerInch, 3, true},
        {"soil/twin_cemented_limit", "yk ", kMetresPerInch, 3, true},
    };
    for (const Line& l : lines) {
        SCOPED_TRACE(std::string(l.twin) + ": " + l.label);
        const RunOutput us = Run_Fixture(std::string(l.twin) + "_us.qin");
        const RunOutput si = Run_Fixture(std::string(l.twin) + "_si.qin");
        ASSERT_EQ(us.result, 0);
        ASSERT_EQ(si.result, 0);
        const std::vector<Printed> u = Values_After(us.report, l.label);
        const std::vector<Printed> s = Values_After(si.report, l.label);
        ASSERT_EQ(int(u.size()), l.count);
        ASSERT_EQ(s.size(), u.size());
        for (std::size_t k = 0; k < u.size(); ++k) {
            const double expected = u[k].value * l.factor;
            EXPECT_NEAR(s[k].value, expected, 0.005 * std::fabs(expected)) << "line " << k + 1;
            // A field ends in the same column in both, so its unit does too.
            if (l.right_aligned) {
                EXPECT_EQ(s[k].end, u[k].end) << "line " << k + 1;
            }
        }
    }
}

} // namespace
} // namespace quarn::test
