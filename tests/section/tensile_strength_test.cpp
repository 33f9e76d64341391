// A concrete tensile strength given in place of the default is the modulus
// of rupture: the cracking strain, the tensile load that cracks the section
// and the cracking moment follow from it. Expected values are hand
// calculations for a 24-in shaft of 5000 psi concrete with 8 bars of
// 0.4418 sq. in. on a circle of radius 8 in (Es = 29,000 ksi), at no thrust.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "run_helper.hpp"

namespace quarn::test {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr int kTensileLine = 22;  // the value after "Override concrete tensile strength"

// The number after "= " on the report line that starts with `label`.
double Value_After(const std::vector<std::string>& report, const std::string& label) {
    const int at = Find_Prefix(report, label);
    EXPECT_GE(at, 0) << label;
    if (at < 0) return NAN;
    const std::string& l = report[std::size_t(at)];
    return std::stod(l.substr(l.find('=') + 1));
}

// `text` without its line `line` (1-based).
std::string Drop_Line(std::string text, int line) {
    std::size_t at = 0;
    for (int k = 1; k < line; ++k) at = text.find('\n', at) + 1;
    return text.erase(at, text.find('\n', at) + 1 - at);
}

struct Row {
    double curvature, moment;
    bool cracked;
};

// The rows of the first moment-curvature table.
std::vector<Row> Curve_Rows(const std::vector<std::string>& report) {
    std::vector<Row> rows;
    const int head = Find_Prefix(report, "Axial Thrust Force =");
    EXPECT_GE(head, 0);
    if (head < 0) return rows;
    const int rule = Find_Prefix(report, "-------------", head);
    for (int i = rule + 1; i < int(report.size()); ++i) {
        const std::string& l = report[std::size_t(i)];
        Row r{};
        if (std::sscanf(l.c_str(), "%lf %lf", &r.curvature, &r.moment) != 2) break;
        r.cracked = l.find('C') != std::string::npos;  // no number holds a C
        rows.push_back(r);
    }
    return rows;
}

struct Hand {
    double eps_cr;   // cracking strain, -(1 - sqrt(1 - fr / f'c)) e0
    double p_crack;  // tensile load for cracking, (Es As + Ec Ac) eps_cr, kips
    double m_crack;  // cracking moment, EI phi_cr with phi_cr = |eps_cr| / 12 in
    double ei;       // uncracked EI, 2 f'c / e0 (Ig - Is) + Es Is, kip-in2
};

Hand By_Hand(double fr_psi) {
    const double fc = 5.0;                                   // ksi
    const double ec = 57.0 * std::sqrt(5000.0);              // 4030.509 ksi
    const double e0 = 1.7 * fc / ec;                         // 0.0021089
    const double as = 8.0 * 0.4418;                          // 3.5344 sq. in.
    const double ag = kPi * 24.0 * 24.0 / 4.0;               // 452.389 sq. in.
    const double ig = kPi * std::pow(24.0, 4) / 64.0;        // 16286.0 in4
    const double is = 0.4418 * (2.0 * 64.0 + 4.0 * 32.0);    // sum A y^2 = 113.10 in4
    Hand h{};
    h.eps_cr = -(1.0 - std::sqrt(1.0 - fr_psi / 5000.0)) * e0;
    h.p_crack = (29000.0 * as + ec * (ag - as)) * h.eps_cr;
    h.ei = 2.0 * fc / e0 * (ig - is) + 29000.0 * is;
    h.m_crack = h.ei * std::fabs(h.eps_cr) / 12.0;
    return h;
}

TEST(TensileStrength, GivenValueIsTheModulusOfRupture) {
    // 100 psi: eps_cr = -2.120e-5, P = -40.52 kips, Mcr = 141 in-kip;
    // 400 psi: -8.61e-5, -164.6 kips, 574 in-kip; 900: -1.992e-4, -380.8 kips.
    for (double fr : {100.0, 400.0, 900.0}) {
        SCOPED_TRACE(fr);
        char value[32];
        std::snprintf(value, sizeof value, "%.1f", fr);
        const RunOutput out =
            Run_Input(With_Line(Read_Fixture("section_mechanics/tensile_strength_given.qin"),
                                kTensileLine, value));
        ASSERT_EQ(out.result, 0);
        const Hand h = By_Hand(fr);
        EXPECT_NEAR(Value_After(out.report, "Modulus of Rupture of Concrete"), -fr, 1e-6);
        EXPECT_NEAR(Value_After(out.report, "Tensile Strain at Fracture of Concrete"), h.eps_cr,
                    5e-8);
        EXPECT_NEAR(Value_After(out.report, "Tensile Load for Cracking of Concrete"), h.p_crack,
                    2e-3);
        // The curve cracks between its last row below the cracking moment
        // and the first whose curvature is past phi_cr (the parabola is a
        // little softer than its initial slope: 3 % allowed).
        const std::vector<Row> rows = Curve_Rows(out.report);
        std::size_t first = 0;
        while (first < rows.size() && !rows[first].cracked) ++first;
        ASSERT_GT(first, 0u);
        ASSERT_LT(first, rows.size());
        const double phi_cr = std::fabs(h.eps_cr) / 12.0;
        EXPECT_LE(rows[first - 1].curvature, phi_cr);
        EXPECT_GT(rows[first].curvature, phi_cr);
        EXPECT_LE(rows[first - 1].moment, h.m_crack);
        EXPECT_LE(h.m_crack, 1.03 * h.ei * rows[first].curvature);
        EXPECT_NEAR(rows[0].moment / rows[0].curvature, h.ei, 0.03 * h.ei);
    }
}

// 7.5 sqrt(f'c) given is the default: the same report and plot file.
TEST(TensileStrength, DefaultGivenExplicitlyIsTheDefault) {
    const std::string text = Read_Fixture("section_mechanics/tensile_strength_given.qin");
    const RunOutput given = Run_Input(With_Line(text, kTensileLine, "530.330085889911"));
    const RunOutput fallback = Run_Input(Drop_Line(
        With_Line(text, kTensileLine - 1, "Use default concrete tensile strength"), kTensileLine));
    ASSERT_EQ(given.result, 0);
    ASSERT_EQ(fallback.result, 0);
    // From the section analysis on (the paths of the two runs differ).
    const std::string from = "Computations of Nominal Moment Capacity";
    const auto tail = [&from](const std::vector<std::string>& report) {
        int at = 0;
        while (at < int(report.size()) && report[std::size_t(at)].find(from) == std::string::npos) ++at;
        return std::vector<std::string>(report.begin() + at, report.end());
    };
    ASSERT_GT(tail(given.report).size(), 100u);
    EXPECT_EQ(Clock_Masked(tail(given.report)), Clock_Masked(tail(fallback.report)));
    EXPECT_EQ(given.plot, fallback.plot);
}

} // namespace
} // namespace quarn::test
