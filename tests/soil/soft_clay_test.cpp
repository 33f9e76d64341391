// Soft clay with J fixed at 0.5 and with J given per layer. Reference
// resistances are computed by hand (a few lines of python) from the
// published soft clay criterion, with the constants of the model: pu =
// min(c b (3 + g z / c + J z / b), 9 c b), p = 0.5 pu (y / y50)^(1/3) with
// y50 = 2.5 eps50 b up to pu at 8 y50; cyclic: 0.5 3^(1/3) pu beyond 3 y50,
// falling linearly to (z / xr) of it at 15 y50 above the transition depth
// xr = max(2.5 b, 6 b c / (g b + J c)).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "common/warning_register.hpp"
#include "soil/clay_layer.hpp"

namespace quarn::test::clay {
namespace {

constexpr double kPi = 3.141592653589793;

// US: b = 24 in, c = 500 psf, g = 0.03 pci, eps50 = 0.02 (y50 = 1.2 in).
ClayLayer Soft_US(int code, double x) { return Uniform(code, 1, 24.0, 500.0 * kPsf, 0.03, 0.02, x); }
// SI: b = 0.6 m, c = 25 kPa, g = 8 kN/m3, eps50 = 0.01 (y50 = 0.015 m).
ClayLayer Soft_SI(int code, double x) { return Uniform(code, 2, 0.6, 25.0, 8.0, 0.01, x); }

struct PCase {
    const char* what;
    ClayLayer layer;
    double y, p;
};

void Expect_Resistances(const std::vector<PCase>& cases) {
    for (const PCase& c : cases) {
        Set_Up(c.layer);
        const double p = P_At(c.layer.code, c.y);
        EXPECT_EQ(Err.i_ErrorNumber, 0) << c.what;
        EXPECT_NEAR(p, c.p, 1e-9 * c.p) << c.what << " y = " << c.y;
    }
}

ClayLayer Cyclic(ClayLayer s) {
    s.cyclic = true;
    s.cycles = 100.0;
    return s;
}

// J from 0.25 at the top of the layer to 0.75 at its bottom: 0.375 a
// quarter of the way down.
ClayLayer With_J(ClayLayer s) {
    s.J_top = 0.25;
    s.J_bottom = 0.75;
    return s;
}

TEST(SoftClay, ResistanceFollowsTheCriterion) {
    // At 10 ft pu = 544.733 lb/in (shallow); at 220 in pu = 9 c b = 750.
    // SI at 3 m: pu = 96.9 kN/m.
    Expect_Resistances({
        {"US static", Soft_US(kSoftClay, 120.0), 0.1, 118.967099623},
        {"US static", Soft_US(kSoftClay, 120.0), 1.2, 272.366666667},
        {"US static", Soft_US(kSoftClay, 120.0), 3.6, 392.820707966},
        {"US static", Soft_US(kSoftClay, 120.0), 6.0, 465.740448677},
        {"US static", Soft_US(kSoftClay, 120.0), 12.0, 544.733333333},
        {"US cyclic above xr", Cyclic(Soft_US(kSoftClay, 120.0)), 0.1, 118.967099623},
        {"US cyclic above xr", Cyclic(Soft_US(kSoftClay, 120.0)), 6.0, 365.943042192},
        {"US cyclic above xr", Cyclic(Soft_US(kSoftClay, 120.0)), 20.0, 231.554713322},
        {"US cyclic below xr", Cyclic(Soft_US(kSoftClay, 220.0)), 6.0, 540.843588865},
        {"US cyclic below xr", Cyclic(Soft_US(kSoftClay, 220.0)), 20.0, 540.843588865},
        {"SI static", Soft_SI(kSoftClay, 3.0), 0.005, 33.5933537423},
        {"SI static", Soft_SI(kSoftClay, 3.0), 0.015, 48.45},
        {"SI static", Soft_SI(kSoftClay, 3.0), 0.045, 69.8769916814},
        {"SI static", Soft_SI(kSoftClay, 3.0), 0.1, 91.1863911986},
        {"SI static", Soft_SI(kSoftClay, 3.0), 0.2, 96.9},
        {"SI cyclic", Cyclic(Soft_SI(kSoftClay, 3.0)), 0.1, 60.8382734056},
        {"SI cyclic", Cyclic(Soft_SI(kSoftClay, 3.0)), 0.3, 40.2957318696},
    });
}

TEST(SoftClayJ, ResistanceFollowsTheCriterionWithTheLayersJ) {
    // J = 0.375 at 60 in (pu = 371.325 lb/in, xr = 247.2 in) and at 1.5 m.
    Expect_Resistances({
        {"US static", With_J(Soft_US(kSoftClayJ, 60.0)), 0.1, 81.0955665171},
        {"US static", With_J(Soft_US(kSoftClayJ, 60.0)), 1.2, 185.6625},
        {"US static", With_J(Soft_US(kSoftClayJ, 60.0)), 6.0, 317.4784092},
        {"US static", With_J(Soft_US(kSoftClayJ, 60.0)), 12.0, 371.325},
        {"US cyclic", Cyclic(With_J(Soft_US(kSoftClayJ, 60.0))), 6.0, 233.972182957},
        {"US cyclic", Cyclic(With_J(Soft_US(kSoftClayJ, 60.0))), 20.0, 64.9747935046},
        {"SI static", With_J(Soft_SI(kSoftClayJ, 1.5)), 0.005, 22.9719257208},
        {"SI static", With_J(Soft_SI(kSoftClayJ, 1.5)), 0.045, 47.7835310762},
        {"SI static", With_J(Soft_SI(kSoftClayJ, 1.5)), 0.2, 66.2625},
    });
}

TEST(SoftClayJ, WithJOfOneHalfItIsSoftClay) {
    for (bool cyclic : {false, true}) {
        for (double y : {0.0, 1e-6, 0.05, 2.0, 5.0, 30.0}) {
            ClayLayer s = Soft_US(kSoftClay, 120.0);
            if (cyclic) s = Cyclic(s);
            Set_Up(s);
            const double plain = Modulus_At(kSoftClay, y);
            s.code = kSoftClayJ;
            Set_Up(s);
            EXPECT_EQ(Modulus_At(kSoftClayJ, y), plain) << y << (cyclic ? " cyclic" : " static");
        }
    }
}

// Sets the p- and y-multipliers of every depth of the layer.
void Set_Multipliers(double pm, double ym) {
    if (pm == 1.0 && ym == 1.0) return;
    Opt.b_PY_Modifiers = true;
    Opt.Num_PYMod_Points = 2;
    PYMods.PYModDepth(2) = 1000.0;
    PYMods.PYModPMultiplier(1) = PYMods.PYModPMultiplier(2) = pm;
    PYMods.PYModYMultiplier(1) = PYMods.PYModYMultiplier(2) = ym;
}

// Below 1e-5 y50 the modulus is the chord of the published curve to its
// point at 1e-5 y50: 0.5 pu (1e-5)^(1/3) / (1e-5 y50), by hand 488996.829
// lb/in2 for the US layer (pu = 544.733 lb/in, y50 = 1.2 in) and 6958824.05
// kN/m2 for the SI one (pu = 96.9 kN/m, y50 = 0.015 m), the same expression
// in both unit systems. The multipliers scale it as they scale the curve:
// pm / ym times it, at any ym.
TEST(SoftClay, ModulusAtTinyDeflection) {
    struct Case {
        const char* what;
        ClayLayer layer;
        double y, pm, ym, Es;
    };
    const double us = 488996.829229, si = 6958824.04880;
    const Case cases[] = {
        {"US", Soft_US(kSoftClay, 120.0), 1e-6, 1.0, 1.0, us},
        {"US at rest", Soft_US(kSoftClay, 120.0), 0.0, 1.0, 1.0, us},
        {"US, p-multiplier 0.5", Soft_US(kSoftClay, 120.0), 1e-6, 0.5, 1.0, us / 2.0},
        {"US, y-multiplier 2", Soft_US(kSoftClay, 120.0), 1e-6, 1.0, 2.0, us / 2.0},
        {"US, y-multiplier 0.5", Soft_US(kSoftClay, 120.0), 1e-6, 1.0, 0.5, us * 2.0},
        {"US with J", Soft_US(kSoftClayJ, 120.0), 1e-6, 1.0, 1.0, us},
        {"SI", Soft_SI(kSoftClay, 3.0), 1e-8, 1.0, 1.0, si},
        {"SI with J", Soft_SI(kSoftClayJ, 3.0), 1e-8, 1.0, 1.0, si},
    };
    for (const Case& c : cases) {
        Set_Up(c.layer);
        Set_Multipliers(c.pm, c.ym);
        EXPECT_NEAR(Modulus_At(c.layer.code, c.y), c.Es, 1e-9 * c.Es) << c.what;
    }
}

// Across 1e-5 y50 the spring meets the curve: p just below and just above
// differ by no more than the curve's own rise over that step, and the
// secant never rises with the deflection, so a pass cannot push a node back
// and forth across that deflection. With multipliers the curve is pm p(y /
// ym), so the step lies at ym 1e-5 y50 and p there is pm 0.5 pu (1e-5)^(1/3).
TEST(SoftClay, SpringMeetsTheCurveAt1e5Y50) {
    const double pu_us = 544.733333333, pu_si = 96.9;
    struct Case {
        const char* what;
        ClayLayer layer;
        double y50, pu, pm, ym;
    };
    const Case cases[] = {
        {"US static", Soft_US(kSoftClay, 120.0), 1.2, pu_us, 1.0, 1.0},
        {"US cyclic", Cyclic(Soft_US(kSoftClay, 120.0)), 1.2, pu_us, 1.0, 1.0},
        {"US with J", Soft_US(kSoftClayJ, 120.0), 1.2, pu_us, 1.0, 1.0},
        {"US, pm 0.3, ym 0.5", Soft_US(kSoftClay, 120.0), 1.2, pu_us, 0.3, 0.5},
        {"US, pm 0.7, ym 3", Soft_US(kSoftClay, 120.0), 1.2, pu_us, 0.7, 3.0},
        {"SI static", Soft_SI(kSoftClay, 3.0), 0.015, pu_si, 1.0, 1.0},
        {"SI with J, pm 0.5", Soft_SI(kSoftClayJ, 3.0), 0.015, pu_si, 0.5, 1.0},
    };
    for (const Case& c : cases) {
        const double y0 = c.ym * 1e-5 * c.y50;
        const double p0 = c.pm * 0.5 * c.pu * std::cbrt(1e-5);
        double last_Es = std::numeric_limits<double>::infinity();
        for (double r : {0.5, 0.9, 0.999, 0.999999, 1.000001, 1.001, 1.1, 2.0}) {
            Set_Up(c.layer);
            Set_Multipliers(c.pm, c.ym);
            for (double sign : {1.0, -1.0}) {
                const double y = sign * r * y0;
                const double Es = Modulus_At(c.layer.code, y);
                EXPECT_LE(Es, last_Es * (1.0 + 1e-12)) << c.what << " r " << r;
                if (sign > 0.0) last_Es = Es;
                // Below the step the line through the origin; above, the curve.
                const double p = r < 1.0 ? p0 * r : p0 * std::cbrt(r);
                EXPECT_NEAR(Es * std::fabs(y), p, 1e-9 * p) << c.what << " r " << r;
            }
        }
    }
}

// Ground sloping 20 degrees: F1 = 1 / (1 + tan 20) = 0.73315 on the side
// the deflection and the angle share, F2 = cos 20 / (sqrt 2 cos 65) =
// 1.57225 on the other, where 9 c b caps it: at y = y50, p = pu / 2.
TEST(SoftClay, SlopingGroundFactorBySide) {
    struct Case {
        double slope_degrees, y, p;
    };
    const Case cases[] = {
        {20.0, 1.2, 199.68666458},
        {20.0, -1.2, 375.0},
        {-20.0, -1.2, 199.68666458},
        {-20.0, 1.2, 375.0},
        {0.0, -1.2, 272.366666667},
    };
    for (int code : {kSoftClay, kSoftClayJ}) {
        for (const Case& c : cases) {
            Set_Up(Soft_US(code, 120.0));
            BatterSlope.GroundSlopeAngle = BatterSlope.SlopeMinusBatterAngle = c.slope_degrees * kPi / 180.0;
            const double p = Modulus_At(code, c.y) * std::fabs(c.y);
            EXPECT_NEAR(p, c.p, 1e-9 * c.p) << code << " slope " << c.slope_degrees << " y " << c.y;
        }
    }
}

// Default eps50 by cohesion: 0.02 below 500 psf, 0.01 below 1000, 0.005 up
// to 4000 and 0.004 from there; the same limits in kPa.
TEST(SoftClay, DefaultEpsilon50ByCohesion) {
    struct Case {
        int units;
        double c;  // psf or kPa
        const char* eps50;
        const char* y50;  // 2.5 eps50 b
    };
    const Case cases[] = {
        {1, 400.0, "    0.0200", "    1.20000 in"}, {1, 600.0, "    0.0100", "    0.60000 in"},
        {1, 1500.0, "    0.0050", "    0.30000 in"}, {1, 3000.0, "    0.0050", "    0.30000 in"},
        {1, 5000.0, "    0.0040", "    0.24000 in"}, {2, 20.0, "    0.0200", "    0.03000 m"},
        {2, 70.0, "    0.0050", "    0.00750 m"},   {2, 200.0, "    0.0040", "    0.00600 m"},
    };
    for (int code : {kSoftClay, kSoftClayJ}) {
        for (const Case& c : cases) {
            ClayLayer s = c.units == 1 ? Uniform(code, 1, 24.0, c.c * kPsf, 0.03, 0.0, 120.0)
                                       : Uniform(code, 2, 0.6, c.c, 8.0, 0.0, 3.0);
            const auto report = Print(s);
            // Soft clay prints it in F12.4, the model with J in F12.3.
            const std::string want = code == kSoftClay ? std::string("  ") + c.eps50
                                                       : std::string("   ") + std::string(c.eps50).substr(0, 9);
            EXPECT_EQ(Block_Value(report, "Epsilon_50"), want)
                << code << " c " << c.c;
            EXPECT_EQ(Block_Value(report, "y_50"), std::string(" ") + c.y50) << code << " c " << c.c;
        }
    }
}

// The printed block and curve of one static one-sided curve, from the
// model's lines with the values worked by hand: at 10 ft, pu = 544.733,
// xr = 203.574 in = 16.964 ft, and on the default points y = y50 (2 t)^3,
// t = (j - 1) / 15, the curve gives p = pu 2t / 2 = pu t, pu from 8 y50 on.
TEST(SoftClay, PrintedBlockAndCurve) {
    ClayLayer s = Soft_US(kSoftClay, 120.0);
    Set_Up(s);
    PYFrame.b_Print_Pass = true;
    std::vector<std::string> plot;
    const auto report = Capture_All([] { Compute_Soft_Clay_PY_Curve(1); }, plot);
    std::vector<std::string> want = {
        "",
        "",
        "p-y Curve Computed Using the Soft Clay Criteria for Static Loading",
        "",
        Value_Line("Soil Layer Number", "           1"),
        Value_Line("Depth of top of Layer 1 below pile head", "       0.000 ft"),
        Value_Line("Depth of p-y curve below pile head", "      10.000 ft"),
        Value_Line("Depth of p-y curve below ground surface", "      10.000 ft"),
        Value_Line("Equiv. depth of p-y curve below ground surface", "      10.000 ft"),
        Value_Line("Ground slope angle", "       0.000 degrees"),
        Value_Line("Pile batter angle", "       0.000 degrees"),
        Value_Line("Effective slope angle", "       0.000 degrees"),
        Value_Line("Pile diameter", "      24.000 in"),
        Value_Line("Average effective unit weight", "     0.03000 pci"),
        Value_Line("Average effective unit weight", "      51.840 pcf"),
        Value_Line("Undrained cohesion", "       3.472 psi"),
        Value_Line("Undrained cohesion", "     500.000 psf"),
        Value_Line("Epsilon_50", "      0.0200"),
        Value_Line("J (default value)", "      0.5000"),
        Value_Line("Transition depth Xr", "      16.964 ft"),
        Value_Line("Static pu_s for flat ground", "     544.733 lb/in"),
        Value_Line("Static pu_d for flat ground", "     750.000 lb/in"),
        Value_Line("y_50", "     1.20000 in"),
        Value_Line("p-multiplier", "       1.000"),
        Value_Line("y-multiplier", "       1.000"),
        Value_Line("Positive-y Sloping Ground Factor", "       1.000"),
        Value_Line("Negative-y Sloping Ground Factor", "       1.000"),
        Value_Line("Sloping Ground Factor", "       1.000"),
        Value_Line("Positive-y, static pu", "     544.733 lb/in"),
        "",
        "   y, inches         p, lbs/in   ",
        "---------------   ---------------",
    };
    const double pu = 544.733333333;
    for (int j = 1; j <= 17; ++j) {
        const double t = (j - 1) / 15.0;
        const double y = j == 17 ? 8.5 * 1.2 : 1.2 * 8.0 * t * t * t;
        char row[64];
        std::snprintf(row, sizeof row, "  %12.5f      %12.5f", y, j >= 16 ? pu : pu * t);
        want.push_back(row);
    }
    EXPECT_EQ(report, want);

    ASSERT_EQ(plot.size(), 18u);
    EXPECT_EQ(plot[0].substr(0, 20), "  1.2000000E+02   17");
    EXPECT_EQ(Label(plot[0]), "Line 7:  Soft clay p-y curve depth (in), no. p-y points on curve no. 1");
    EXPECT_EQ(Label(plot[17]), "Line 8(17): y(in), p(lb/in), for soft clay");
}

// The number of y-values given for a printed depth sets soft clay's point
// count: up to 17 the first default points, 33 a curve symmetric about the
// origin, any other count the 17 defaults. The model with J always prints 17.
TEST(SoftClay, PrintedPointCount) {
    struct Case {
        int code, given, printed;
    };
    const Case cases[] = {{kSoftClay, 0, 17},  {kSoftClay, 5, 5},   {kSoftClay, 17, 17}, {kSoftClay, 20, 17},
                          {kSoftClay, 33, 33}, {kSoftClay, 40, 17}, {kSoftClayJ, 5, 17}, {kSoftClayJ, 33, 17}};
    for (const Case& c : cases) {
        Set_Up(Soft_US(c.code, 120.0));
        PYOut.Num_PYOut_YValues(1) = c.given;
        PYFrame.b_Print_Pass = true;
        std::vector<std::string> plot;
        Capture_All([&] { Run_Model(c.code); }, plot);
        ASSERT_EQ(int(plot.size()), c.printed + 1) << c.code << " given " << c.given;
        EXPECT_EQ(plot[0].substr(15, 5), (c.printed == 33 ? "   33" : c.printed == 5 ? "    5" : "   17"));
        const auto points = Line8_Points(plot);
        if (c.printed == 33) {
            // -8.5 y50 first, 0 in the middle, 8.5 y50 last; the negative
            // side stays on the cube-root branch: p = -0.5 pu 8.5^(1/3).
            EXPECT_NEAR(points[0].y, -10.2, 1e-6);
            EXPECT_NEAR(points[0].p, -0.5 * 544.733333333 * std::cbrt(8.5), 1e-4);
            EXPECT_EQ(points[16].y, 0.0);
            EXPECT_NEAR(points[32].y, 10.2, 1e-6);
            EXPECT_NEAR(points[32].p, 544.733333333, 1e-4);
        }
        if (c.printed == 5) {
            EXPECT_NEAR(points[4].y, 1.2 * std::pow(8.0 / 15.0, 3), 1e-7);
        }
    }
}

// A printed curve of one point (at rest) extended to the computed
// deflection stays at rest: there is no last point to stretch.
TEST(SoftClay, ExtendedCurveOfOnePoint) {
    Set_Up(Soft_US(kSoftClay, 120.0));
    PYOut.Num_PYOut_YValues(1) = 1;
    PYFrame.b_Print_Pass = true;
    Opt.i_Extend_PY_Curves = 1;
    PYFrame.PYOutputMaxDeflection(1) = 5.0;
    std::vector<std::string> plot;
    const auto report = Capture_All([] { Compute_Soft_Clay_PY_Curve(1); }, plot);
    const auto points = Line8_Points(plot);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].y, 0.0);
    EXPECT_EQ(points[0].p, 0.0);
    EXPECT_EQ(report.back(), "       0.00000           0.00000");
}

// The cyclic printed curve of the model with J: 0.05 to 3 y50, then 9, 15
// and 16 y50.
TEST(SoftClayJ, CyclicPrintedPoints) {
    Set_Up(Cyclic(Soft_US(kSoftClayJ, 120.0)));
    PYFrame.b_Print_Pass = true;
    std::vector<std::string> plot;
    Capture_All([] { Compute_Soft_Clay_J_PY_Curve(1); }, plot);
    const auto points = Line8_Points(plot);
    ASSERT_EQ(points.size(), 17u);
    const double in_y50[] = {0.0, 0.05, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.8, 1.0, 1.5, 2.0, 2.5, 3.0, 9.0, 15.0, 16.0};
    for (int j = 0; j < 17; ++j) EXPECT_NEAR(points[std::size_t(j)].y, 1.2 * in_y50[j], 1e-6) << j + 1;
}

// The cohesion that soft clay finds unreasonable (above 1250 psf or
// 59.85 kPa) is counted off the interface rows of the profile; the model
// with J counts it only on them.
TEST(SoftClay, HighCohesionWarnings) {
    struct Case {
        int code, units;
        double c;  // psf or kPa
        bool on_interface;
        int warning;  // 0: none
    };
    const Case cases[] = {
        {kSoftClay, 1, 1300.0, false, 3041}, {kSoftClay, 1, 1200.0, false, 0},
        {kSoftClay, 1, 1300.0, true, 0},     {kSoftClay, 2, 60.0, false, 3042},
        {kSoftClay, 2, 59.0, false, 0},      {kSoftClayJ, 1, 1300.0, false, 0},
        {kSoftClayJ, 1, 1300.0, true, 3041}, {kSoftClayJ, 2, 60.0, true, 3042},
        {kSoftClayJ, 1, 1200.0, true, 0},
    };
    for (const Case& c : cases) {
        const double cohesion = c.units == 1 ? c.c * kPsf : c.c;
        ClayLayer s = c.units == 1 ? Uniform(c.code, 1, 24.0, cohesion, 0.03, 0.01, 120.0)
                                   : Uniform(c.code, 2, 0.6, cohesion, 8.0, 0.01, 3.0);
        Set_Up(s);
        if (c.on_interface) {
            // A second layer of the same clay below the node's depth.
            Layers.i_Number_of_Layers = 2;
            Layers.i_SoilLayer_py_Type(2) = c.code;
            Layers.XLayerBottom(1) = Layers.XLayerTop(2) = s.nodes[0];
            Layers.XLayerBottom(2) = s.bottom;
            Strength.Num_StrengthRows = Strength.Num_UnitWeightRows = 4;
            Strength.LayerPointDepth(2) = Strength.LayerPointDepth(3) = s.nodes[0];
            Strength.LayerUnitWeightDepth(2) = Strength.LayerUnitWeightDepth(3) = s.nodes[0];
            Strength.LayerPointDepth(4) = Strength.LayerUnitWeightDepth(4) = s.bottom;
            for (int r = 3; r <= 4; ++r) {
                Strength.LayerCohesion(r) = cohesion;
                Strength.LayerUnitWeight(r) = s.gamma;
                Strength.LayerEpsilon50(r) = 0.01;
                Strength.LayerJFactor(r) = 0.5;
            }
        }
        Modulus_At(c.code, 0.5);
        EXPECT_EQ(Err.i_ErrorNumber, 0);
        for (int w : {3041, 3042})
            EXPECT_EQ(Warn.i_WarningCount(w), w == c.warning ? 1 : 0)
                << c.code << " c " << c.c << (c.on_interface ? " on interface" : "") << " warning " << w;
    }
}

// Cohesion falling to 0 at the second node of the layer: input error 12
// (soft clay) or 71 (with J), the message on both files.
TEST(SoftClay, ZeroCohesionBelowTheFirstNodeIsAnInputError) {
    struct Case {
        int code, number;
        std::vector<std::string> messages, report;
    };
    const std::vector<std::string> twelve_head = {
        "**** Input Data Error No. 12 ****", "",
        "An error was detected that is related to an incompatibility between the input ",
        "data defining soil layering and soil shear strength values when computing a "};
    const std::vector<std::string> twelve_tail = {
        "", "Problem:  A negative or zero value of cohesion was input for a soft clay soil.", "",
        "Solution:  Please check the depth values for soil layering and soil shear ",
        "strength values and revise the input data.", ""};
    auto twelve = [&](const char* criterion) {
        std::vector<std::string> v = twelve_head;
        v.push_back(criterion);
        v.insert(v.end(), twelve_tail.begin(), twelve_tail.end());
        return v;
    };
    const std::vector<std::string> seventy_one = {
        "**** Input Data Error No. 71 ****", "",
        "An error was detected that is related to an incompatibility between the input ",
        "data defining soil layering and soil shear strength values when computing a ",
        "p-y curve using the API soft clay criteria.",
        "Problem:  A negative or zero value of cohesion was input for a soft clay with J.",
        "Solution: Please compare the depth values for soil layering and soil shear ",
        "          strength values and revise the input data.", ""};
    const Case cases[] = {
        {kSoftClay, 112, twelve("p-y curve using the Matlock soft clay criteria."),
         twelve("p-y curve using the soft clay criteria.")},
        {kSoftClayJ, 171, seventy_one, seventy_one},
    };
    for (const Case& c : cases) {
        ClayLayer s = Soft_US(c.code, 120.0);
        s.c_bottom = 0.0;
        s.nodes = {120.0, 240.0};
        Set_Up(s);
        std::vector<std::string> messages;
        const auto report = Capture_Report([&] { Run_Model(c.code); }, false, &messages);
        EXPECT_EQ(Err.i_ErrorNumber, c.number);
        EXPECT_EQ(messages, c.messages);
        ASSERT_GE(report.size(), c.report.size());
        EXPECT_EQ(std::vector<std::string>(report.begin(), report.begin() + std::ptrdiff_t(c.report.size())),
                  c.report);
        EXPECT_EQ(report.back(), "Quarn ended prematurely due to input error number INP000" +
                                     std::to_string(c.number - 100));
    }
}

// A modulus that is not a number (here from a unit weight that is not one):
// runtime errors 33 and 34 (soft clay) or 35 and 36 (with J), written on the
// report alone, without the error stop's line.
TEST(SoftClay, ModulusNotANumberIsARuntimeError) {
    struct Case {
        int code;
        double y;
        int number;
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {kSoftClay, 0.0, 233, "**** Runtime Error No. 33 ****",
         "The default value of soil modulus computed in soft clay is not-a-number for node number 1"},
        {kSoftClay, 1.0, 234, "**** Runtime Error No. 34 ****",
         "The computed value of soil modulus computed in soft clay is not-a-number for node number 1"},
        {kSoftClayJ, 0.0, 235, "**** Runtime Error No. 35 ****",
         "The default value of soil modulus computed in API soft clay is not-a-number for node number 1"},
        {kSoftClayJ, 1.0, 236, "**** Runtime Error No 36. ****",
         "The computed value of soil modulus computed in API soft clay is not-a-number for node number 1"},
    };
    for (const Case& c : cases) {
        Set_Up(Soft_US(c.code, 120.0));
        Strength.LayerUnitWeight(1) = Strength.LayerUnitWeight(2) = std::numeric_limits<double>::quiet_NaN();
        Nodes.NodeDeflection(1) = c.y;
        const auto report = Capture_Report([&] { Run_Model(c.code); });
        EXPECT_EQ(Err.i_ErrorNumber, c.number);
        EXPECT_EQ(report, (std::vector<std::string>{
                              c.title, "", c.text, "",
                              "This problem is usually due to a required soil property or a y-multiplier equal to zero."}));
    }
    // A cohesion that is not a number has no default strain: 237 and 238,
    // without a message.
    for (int code : {kSoftClay, kSoftClayJ}) {
        ClayLayer s = Soft_US(code, 120.0);
        s.eps50_top = s.eps50_bottom = 0.0;
        s.c_top = s.c_bottom = std::numeric_limits<double>::quiet_NaN();
        Set_Up(s);
        const auto report = Capture_Report([&] { Run_Model(code); });
        EXPECT_EQ(Err.i_ErrorNumber, code == kSoftClay ? 237 : 238);
        EXPECT_TRUE(report.empty());
    }
}

// The equivalent depth of a lower layer: its equivalent top plus the depth
// below its top; the physical depth below a rock layer; and from the top of
// the profile when the first layer ends above the pile head.
TEST(SoftClay, EquivalentDepthOfALowerLayer) {
    struct Case {
        const char* what;
        double first_bottom;  // of layer 1; layer 2 from there to 240 in
        int rock_above;
        double equivalent;    // ft, as printed
    };
    const Case cases[] = {
        {"equivalent top 30 in + 24 in", 96.0, 0, 4.5},
        {"below rock", 96.0, 1, 10.0},
        {"first layer above the head", -12.0, 0, 12.0},
    };
    for (const Case& c : cases) {
        ClayLayer s = Soft_US(kSoftClay, 120.0);
        Set_Up(s);
        Layers.i_Number_of_Layers = 2;
        Layers.XLayerTop(1) = Layers.GroundSurfaceDepth = c.first_bottom < 0.0 ? -24.0 : 0.0;
        Layers.XLayerBottom(1) = c.first_bottom;
        Layers.XLayerTop(2) = c.first_bottom;
        Layers.XLayerBottom(2) = 240.0;
        Layers.LayerEquivTopDepth(2) = 30.0;
        PYFrame.Num_RockLayersAbove = c.rock_above;
        Strength.LayerPointDepth(1) = Strength.LayerUnitWeightDepth(1) = Layers.XLayerTop(1);
        PYFrame.b_Print_Pass = true;
        std::vector<std::string> plot;
        const auto report = Capture_All([] { Compute_Soft_Clay_PY_Curve(2); }, plot);
        char want[32];
        std::snprintf(want, sizeof want, "%12.3f ft", c.equivalent);
        EXPECT_EQ(Block_Value(report, "Equiv. depth of p-y curve below ground surface"), want) << c.what;
    }
}

} // namespace
} // namespace quarn::test::clay
