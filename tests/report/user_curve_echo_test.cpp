// The echo of sections given by user moment-curvature curves: the block's
// text through the entry point, and the test that marks a section whose
// every curve is elastic-perfectly-plastic.
//
// Expected lines are written by hand from the block's layout: labels, "= "
// in column 56, and each number formatted by hand in its field (width 12:
// F11.6 up to 1000, F11.4 for zero, F11.0 above 1000; width 20: F19.14 up
// to 1000, F19.12 for zero, F19.0 above 1000).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/error_state.hpp"
#include "common/global_tables.hpp"
#include "common/pile_sections.hpp"
#include "input/input_completion.hpp"
#include "report/pile_echo.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

// `text` right-aligned in `width` characters.
std::string Right(const std::string& text, int width) {
    return std::string(std::size_t(width) - text.size(), ' ') + text;
}

// A row of a curve table: number in 4 after 3 blanks, then the three reals
// in 20 each after 7, 5 and 5 blanks.
std::string Curve_Row(int j, const std::string& m, const std::string& ei, const std::string& phi) {
    return "   " + Right(std::to_string(j), 4) + std::string(7, ' ') + Right(m, 20) +
           std::string(5, ' ') + Right(ei, 20) + std::string(5, ' ') + Right(phi, 20);
}

// One section of user curves given against curvature, bending stiffness
// only; `curve` is the body after the thrust count.
std::string User_Curve_Input(const char* units, const std::string& curves) {
    return std::string("QUARNP11\nOPTIONS\nUnits ") + units +
           "\nComputeEIOnly YES\nEND OPTIONS\nSECTIONS\n1\n1\n-13\n10.0\n0.0\n24.0\n" + curves +
           "END\n";
}

// The lines from the block's first line on, `count` of them.
std::vector<std::string> Block(const RunOutput& out, std::size_t count) {
    const int first = Find_Line(
        out.report, "   Section 1 is a pile with user-defined nonlinear bending properties");
    if (first < 0 || out.report.size() < first + count) return {};
    return {out.report.begin() + first, out.report.begin() + first + long(count)};
}

TEST(UserCurveEcho, ElasticPlasticCurveIsCompletedPrintedAndMarked) {
    // (curvature, moment) = (0, 0), (0.001, 500), (0.01, 500): EI = M / phi
    // is 500 / 0.001 = 5e5 and 500 / 0.01 = 5e4; the first point, at zero
    // curvature, takes the second point's 5e5.
    const RunOutput out = Run_Input(User_Curve_Input(
        "USCS", "1\n0.0\n3\n0.0\n0.0\n500.0\n0.001\n500.0\n0.01\n"));
    const std::vector<std::string> want = {
        "   Section 1 is a pile with user-defined nonlinear bending properties",
        At(56, "=    10.000000 ft", "   Length of section"),
        At(56, "=    24.000000 in", "   Section diameter"),
        At(56, "=       0.0000 lbs", "   Shear capacity of section"),
        At(56, "=            1", "   Number of axial thrust force values"),
        "",
        At(56, "=       0.0000 lbs", "   Axial Thrust Force No. (1)"),
        At(56, "=               3", "   Number of Moment-vs.-Curvature Points on Curve 1"),
        "",
        "   Point         Bending Moment            Computed EI            Bending Curvature ",
        "    No.              in-lbs                   lb-in2                 radians/inch   ",
        "   -----      --------------------     --------------------     --------------------",
        Curve_Row(1, "0.000000000000", "500000.", "0.000000000000"),
        Curve_Row(2, "500.00000000000000", "500000.", "0.00100000000000"),
        Curve_Row(3, "500.00000000000000", "50000.", "0.01000000000000"),
        "",
        "",
    };
    EXPECT_EQ(Block(out, want.size()), want);
    EXPECT_TRUE(Sections.b_Sect_MEI_Echoed(1));
    EXPECT_DOUBLE_EQ(Sections.Sect_Input_EI(1, 1, 1), 5.0e5);
    EXPECT_DOUBLE_EQ(Sections.Sect_Input_EI(2, 1, 1), 5.0e5);
    EXPECT_DOUBLE_EQ(Sections.Sect_Input_EI(3, 1, 1), 5.0e4);
}

TEST(UserCurveEcho, CurvesAgainstEIInSIShowTheirComputedCurvatures) {
    // Form 13 in SI: thrust 250 kN, points (M, EI) = (0, 1000), (20, 1000),
    // (30, 500); curvature M / EI = 0, 0.02, 0.06.
    const std::string input =
        "QUARNP11\nOPTIONS\nUnits SI\nComputeEIOnly YES\nEND OPTIONS\nSECTIONS\n1\n1\n13\n5.0\n"
        "150.0\n610.0\n1\n250.0\n3\n0.0\n1000.0\n20.0\n1000.0\n30.0\n500.0\nEND\n";
    const RunOutput out = Run_Input(input);
    const std::vector<std::string> want = {
        "   Section 1 is a pile with user-defined nonlinear bending properties",
        At(56, "=     5.000000 m", "   Length of section"),
        At(56, "=     0.610000 m", "   Section diameter"),
        At(56, "=   150.000000 kN", "   Shear capacity of section"),
        At(56, "=            1", "   Number of axial thrust force values"),
        "",
        At(56, "=   250.000000 kN", "   Axial Thrust Force No. (1)"),
        At(56, "=               3", "   Number of Moment-vs.-EI Points on Curve 1"),
        "",
        "   Point         Bending Moment         Bending Stiffness        Computed Curvature ",
        "    No.            kN-meters                 kN-m2                  radians/meter   ",
        "   -----      --------------------     --------------------     --------------------",
        Curve_Row(1, "0.000000000000", "1000.00000000000000", "0.000000000000"),
        Curve_Row(2, "20.00000000000000", "1000.00000000000000", "0.02000000000000"),
        Curve_Row(3, "30.00000000000000", "500.00000000000000", "0.06000000000000"),
        "",
        "",
    };
    EXPECT_EQ(Block(out, want.size()), want);
    EXPECT_FALSE(Sections.b_Sect_MEI_Echoed(1));
}

// Section 1 with `n` curves against curvature of the points (phi, M) given.
struct CurvePoint {
    double phi, m;
};

void Set_Curves(bool vs_curvature, const std::vector<std::vector<CurvePoint>>& curves) {
    Reset_Global_Tables();
    PileSection& S = Sections;
    S.b_Sect_M_vs_Curvature(1) = vs_curvature;
    S.b_Sect_M_vs_EI(1) = !vs_curvature;
    S.Num_Sect_Thrusts(1) = int(curves.size());
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const int c = int(i) + 1;
        S.Num_Sect_Curve_Points(c, 1) = int(curves[i].size());
        for (std::size_t j = 0; j < curves[i].size(); ++j) {
            S.Sect_Input_Curvature(int(j) + 1, c, 1) = curves[i][j].phi;
            S.Sect_Input_Moment(int(j) + 1, c, 1) = curves[i][j].m;
        }
    }
}

TEST(UserCurveEcho, OnlyThreePointCurvesWithAFlatTopAreElasticPlastic) {
    using Curve = std::vector<CurvePoint>;
    const Curve ep = {{0.0, 0.0}, {0.001, 500.0}, {0.01, 500.0}};
    struct Case {
        const char* what;
        bool vs_curvature;
        std::vector<Curve> curves;
        bool want;
    };
    const std::vector<Case> cases = {
        {"one elastic-plastic curve", true, {ep}, true},
        {"two of them", true, {ep, {{0.0, 0.0}, {0.002, 800.0}, {0.02, 800.0}}}, true},
        {"a fourth point", true, {{{0.0, 0.0}, {0.001, 500.0}, {0.01, 500.0}, {0.02, 500.0}}},
         false},
        {"unequal moments", true, {{{0.0, 0.0}, {0.001, 500.0}, {0.01, 500.0000001}}}, false},
        {"the second curve fails", true, {ep, {{0.0, 0.0}, {0.002, 800.0}}}, false},
        {"not from the origin", true, {{{0.0, 1.0}, {0.001, 500.0}, {0.01, 500.0}}}, false},
        {"yield at zero curvature", true, {{{0.0, 0.0}, {0.0, 500.0}, {0.01, 500.0}}}, false},
        {"curvature not growing", true, {{{0.0, 0.0}, {0.01, 500.0}, {0.01, 500.0}}}, false},
        {"given against EI", false, {ep}, false},
        {"no curves", true, {}, false},
    };
    for (const Case& c : cases) {
        Set_Curves(c.vs_curvature, c.curves);
        EXPECT_EQ(User_Curves_Are_Elastic_Plastic(1), c.want) << c.what;
    }
    Reset_Global_Tables();
}

TEST(UserCurveEcho, TheInputStageSetsTheFlagEachTime) {
    // A flag left true earlier is cleared when the curves fail.
    Set_Curves(true, {{{0.0, 0.0}, {0.001, 500.0}}});
    Sections.Num_Pile_Sections = 1;
    Sections.i_Sect_Type(1) = kSectUserCurves;
    Sections.b_Sect_MEI_Echoed(1) = true;
    Mark_Elastic_Plastic_Curves();
    EXPECT_FALSE(Sections.b_Sect_MEI_Echoed(1));
    const auto report = Capture_Report([] { Write_User_Curve_Section_Block(1); });
    EXPECT_EQ(report.back(), "");
    Reset_Global_Tables();
}

} // namespace
} // namespace quarn::test
