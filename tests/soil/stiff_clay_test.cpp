// Stiff clay with free water, and stiff clay without free water with and
// without a given k. Reference resistances are computed by hand (a few
// lines of python) from the published criteria with the models' constants:
// - with free water: pc = min(2 ca b + g b z + 2.83 ca z, 11 c b), y50 =
//   eps50 b, As and Ac from their cubics in z / b; static p = 0.5 pc
//   (y / y50)^0.5, less 0.055 pc ((y - As y50) / (As y50))^1.25 from As y50,
//   0.5 pc (6 As)^0.5 - 0.411 pc - 0.0625 pc (y - 6 As y50) / y50 from
//   6 As y50 and the residual from 18 As y50; cyclic p = Ac pc (1 - |(y -
//   0.45 yp) / (0.45 yp)|^2.5) up to 0.6 yp, yp = 4.1 As y50, then falling
//   by 0.085 pc / y50 to 1.8 yp; both under the line k z y.
// - without free water: pu = min(3 c b + g b z + 0.5 c z, 9 c b), y50 = 2.5
//   eps50 b, p = 0.5 pu (y / y50)^0.25 up to pu at 16 y50; cyclic with y50
//   stretched by 1 + 0.6 log10 N; with k, under the line k z y.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/warning_register.hpp"
#include "soil/clay_layer.hpp"
#include "soil/clay_models.hpp"

namespace quarn::test::clay {
namespace {

// US: b = 24 in, c = 1500 psf, g = 0.04 pci, eps50 = 0.007, at 60 in.
ClayLayer Stiff_US(int code, double k = 0.0) {
    ClayLayer s = Uniform(code, 1, 24.0, 1500.0 * kPsf, 0.04, 0.007, 60.0);
    s.k_top = s.k_bottom = k;
    return s;
}
// SI: b = 0.6 m, c = 75 kPa, g = 10 kN/m3, eps50 = 0.007, at 1.5 m.
ClayLayer Stiff_SI(int code, double k = 0.0) {
    ClayLayer s = Uniform(code, 2, 0.6, 75.0, 10.0, 0.007, 1.5);
    s.k_top = s.k_bottom = k;
    return s;
}

ClayLayer Cyclic(ClayLayer s) {
    s.cyclic = true;
    s.cycles = 100.0;
    return s;
}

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

TEST(StiffClayCoefficients, AsAndAcAgainstDepthOverWidth) {
    struct Case {
        double a, As, Ac;
    };
    const Case cases[] = {{0.0, 0.2345, 0.2}, {1.0, 0.4586666, 0.29}, {2.0, 0.5669996, 0.3},
                          {2.5, 0.5906624375, 0.3}, {4.0, 0.6, 0.3}};
    for (const Case& c : cases) {
        EXPECT_NEAR(fn_StiffClayAs(c.a), c.As, 1e-12) << c.a;
        EXPECT_NEAR(fn_StiffClayAc(c.a), c.Ac, 1e-12) << c.a;
    }
}

// z / b = 2.5: As = 0.59066, Ac = 0.3; US pc = 2326.3 lb/in under 11 c b
// = 2750, k z = 30000; SI pc = 417.375 kN/m under 495, k z = 202500.
TEST(StiffClayFreeWater, ResistanceFollowsTheCriterion) {
    const int m = kStiffClayWater;
    Expect_Resistances({
        {"US static, initial line", Stiff_US(m, 500.0), 0.001, 30.0},
        {"US static", Stiff_US(m, 500.0), 0.05, 634.563986188},
        {"US static", Stiff_US(m, 500.0), 0.3, 1245.61506916},
        {"US static", Stiff_US(m, 500.0), 1.0, 883.424351634},
        {"US static, residual", Stiff_US(m, 500.0), 3.0, 203.033434257},
        {"US cyclic", Cyclic(Stiff_US(m, 500.0)), 0.001, 9.4909609249},
        {"US cyclic", Cyclic(Stiff_US(m, 500.0)), 0.1, 601.088893652},
        {"US cyclic", Cyclic(Stiff_US(m, 500.0)), 0.5, 352.049628391},
        {"US cyclic, residual", Cyclic(Stiff_US(m, 500.0)), 1.0, 78.5956617898},
        {"SI static, initial line", Stiff_SI(m, 135000.0), 0.0001, 20.25},
        {"SI static", Stiff_SI(m, 135000.0), 0.002, 144.008056415},
        {"SI static", Stiff_SI(m, 135000.0), 0.01, 230.206209411},
        {"SI static", Stiff_SI(m, 135000.0), 0.03, 127.442201946},
        {"SI static, residual", Stiff_SI(m, 135000.0), 0.08, 36.4266252383},
        {"SI cyclic", Cyclic(Stiff_SI(m, 135000.0)), 0.002, 95.4280619627},
        {"SI cyclic", Cyclic(Stiff_SI(m, 135000.0)), 0.01, 84.2790993575},
        {"SI cyclic", Cyclic(Stiff_SI(m, 135000.0)), 0.03, 14.1010012851},
    });
}

// pu = 1120.1 lb/in (US), 200.25 kN/m (SI); y50 = 0.42 in, 0.0105 m.
TEST(StiffClayNoWater, ResistanceFollowsTheCriterion) {
    const int m = kStiffClayNoWater, k = kStiffClayWithK;
    Expect_Resistances({
        {"US static", Stiff_US(m), 0.42, 560.05},
        {"US static", Stiff_US(m), 2.0, 827.317056064},
        {"US static at 16 y50", Stiff_US(m), 6.72, 1120.1},
        {"US static", Stiff_US(m), 10.0, 1120.1},
        {"US cyclic", Cyclic(Stiff_US(m)), 2.0, 679.307340716},
        {"US cyclic at 35.2 y50", Cyclic(Stiff_US(m)), 14.784, 1120.1},
        {"US cyclic", Cyclic(Stiff_US(m)), 20.0, 1120.1},
        {"SI static", Stiff_SI(m), 0.0105, 100.125},
        {"SI static", Stiff_SI(m), 0.05, 147.906651618},
        {"SI static", Stiff_SI(m), 0.3, 200.25},
        {"SI cyclic", Cyclic(Stiff_SI(m)), 0.05, 121.44567001},
        {"US with k, initial line", Stiff_US(k, 500.0), 0.001, 30.0},
        {"US with k", Stiff_US(k, 500.0), 0.42, 560.05},
        {"US with k", Stiff_US(k, 500.0), 10.0, 1120.1},
        {"US with k cyclic, initial line", Cyclic(Stiff_US(k, 500.0)), 0.001, 30.0},
        {"US with k cyclic", Cyclic(Stiff_US(k, 500.0)), 2.0, 679.307340716},
        {"US with k cyclic", Cyclic(Stiff_US(k, 500.0)), 20.0, 1120.1},
        {"SI with k, initial line", Stiff_SI(k, 135000.0), 1e-5, 2.025},
        {"SI with k", Stiff_SI(k, 135000.0), 0.0105, 100.125},
        {"SI with k", Stiff_SI(k, 135000.0), 0.3, 200.25},
    });
}

// Ground sloping 20 degrees: F1 = 0.73315 where the deflection and the
// angle share their sign, F2 = 1.57225 otherwise, a deflection of 0 counting
// as negative. Without free water pu = min(F pu_s, 9 c b) with pu_s =
// 1120.1 lb/in, p = pu / 2 at y50 = 0.42 in, and at rest the secant at
// 2e-5 b; with free water pc = min(F pct, 11 c b), p = 0.5 pc As^0.5 at
// As y50 = 0.099231 in.
TEST(StiffClay, SlopingGroundFactorBySide) {
    constexpr double kPi = 3.141592653589793;
    struct Case {
        int code;
        double slope_degrees, y, value;
        bool modulus;  // value is Es at rest, else p at |y|
    };
    const Case cases[] = {
        {kStiffClayNoWater, 20.0, 0.42, 410.602801975, false},
        {kStiffClayNoWater, 20.0, -0.42, 880.540550416, false},
        {kStiffClayNoWater, -20.0, -0.42, 410.602801975, false},
        {kStiffClayNoWater, -20.0, 0.42, 880.540550416, false},
        {kStiffClayNoWater, 20.0, 0.0, 337292.054031, true},
        {kStiffClayNoWater, -20.0, 0.0, 157281.867829, true},
        {kStiffClayWithK, 20.0, 0.42, 410.602801975, false},
        {kStiffClayWithK, 20.0, -0.42, 880.540550416, false},
        {kStiffClayWater, 20.0, 0.0992312895, 655.405140192, false},
        {kStiffClayWater, 20.0, -0.0992312895, 1056.75028786, false},
        {kStiffClayWater, -20.0, 0.0992312895, 1056.75028786, false},
    };
    for (const Case& c : cases) {
        Set_Up(Stiff_US(c.code, 500.0));
        BatterSlope.GroundSlopeAngle = BatterSlope.SlopeMinusBatterAngle = c.slope_degrees * kPi / 180.0;
        const double Es = Modulus_At(c.code, c.y);
        const double got = c.modulus ? Es : Es * std::fabs(c.y);
        EXPECT_NEAR(got, c.value, 1e-8 * c.value) << c.code << " slope " << c.slope_degrees << " y " << c.y;
    }
}

// At rest the models with an initial line take k z without multipliers;
// without k, below 2e-5 b, the static curve's secant at 2e-5 b, scaled by
// pm / ym.
TEST(StiffClay, ModulusAtSmallDeflection) {
    struct Case {
        const char* what;
        ClayLayer layer;
        double y, pm, ym, Es;
    };
    const Case cases[] = {
        {"free water US", Stiff_US(kStiffClayWater, 500.0), 0.0, 1.0, 1.0, 30000.0},
        {"free water US, multipliers", Stiff_US(kStiffClayWater, 500.0), 0.0, 0.5, 2.0, 30000.0},
        {"free water SI", Stiff_SI(kStiffClayWater, 135000.0), 0.0, 1.0, 1.0, 202500.0},
        {"with k US", Stiff_US(kStiffClayWithK, 500.0), 0.0, 0.5, 2.0, 30000.0},
        {"without water US", Stiff_US(kStiffClayNoWater), 1e-4, 1.0, 1.0, 214527.786109},
        {"without water US, multipliers", Stiff_US(kStiffClayNoWater), 1e-4, 0.5, 2.0, 214527.786109 / 4.0},
    };
    for (const Case& c : cases) {
        Set_Up(c.layer);
        if (c.pm != 1.0 || c.ym != 1.0) {
            Opt.b_PY_Modifiers = true;
            Opt.Num_PYMod_Points = 2;
            PYMods.PYModDepth(2) = 1000.0;
            PYMods.PYModPMultiplier(1) = PYMods.PYModPMultiplier(2) = c.pm;
            PYMods.PYModYMultiplier(1) = PYMods.PYModYMultiplier(2) = c.ym;
        }
        EXPECT_NEAR(Modulus_At(c.layer.code, c.y), c.Es, 1e-9 * c.Es) << c.what;
    }
}

// Defaults by cohesion class when eps50 and k are 0: eps50 0.011, 0.007,
// 0.005, 0.004 and k 250, 500, 1000, 2000 pci static (100, 200, 400, 800
// cyclic) below 1000, 2000, 4000 psf and above. k shows at rest as k z.
TEST(StiffClay, DefaultEpsilon50AndK) {
    struct Case {
        int units;
        double c;  // psf or kPa
        bool cyclic;
        double k;  // pci or kN/m3
        const char* eps50;
    };
    const Case cases[] = {
        {1, 800.0, false, 250.0, "     0.01100"},   {1, 1500.0, false, 500.0, "     0.00700"},
        {1, 1500.0, true, 200.0, "     0.00700"},   {1, 3000.0, false, 1000.0, "     0.00500"},
        {1, 5000.0, true, 800.0, "     0.00400"},   {2, 70.0, false, 135723.55, "     0.00700"},
        {2, 150.0, true, 108578.84, "     0.00500"},
    };
    for (int code : {kStiffClayWater, kStiffClayWithK, kStiffClayNoWater}) {
        for (const Case& c : cases) {
            ClayLayer s = c.units == 1 ? Stiff_US(code) : Stiff_SI(code);
            s.c_top = s.c_bottom = c.units == 1 ? c.c * kPsf : c.c;
            s.eps50_top = s.eps50_bottom = 0.0;
            if (c.cyclic) s = Cyclic(s);
            const double z = s.nodes[0];
            if (code != kStiffClayNoWater) {
                Set_Up(s);
                // The SI table of the model with k is given to fewer digits.
                const double k = code == kStiffClayWithK && c.units == 2
                                     ? (c.cyclic ? 108578.9 : 135723.6)
                                     : c.k;
                EXPECT_NEAR(Modulus_At(code, 0.0), k * z, 1e-9 * k * z) << code << " c " << c.c;
            }
            const auto report = Print(s);
            const char* label = code == kStiffClayWater               ? "Epsilon50"
                                : code == kStiffClayWithK && !c.cyclic ? "Epsilon_50"
                                                                       : "Epsilon-50";
            EXPECT_EQ(Block_Value(report, label), c.eps50) << code << " c " << c.c;
        }
    }
}

// The printed y50: eps50 b with free water, 2.5 eps50 b without (with k
// or not). In metres it keeps the digits it has in inches: three decimals
// printed 0.0042 m as 0.004 and 0.0105 m as 0.010, 5 % off.
TEST(StiffClay, PrintedY50KeepsItsDigits) {
    struct Case {
        int code, units;
        const char* y50;
    };
    const Case cases[] = {
        {kStiffClayWater, 1, "       0.168"},    // 0.007 x 24 in
        {kStiffClayWater, 2, "     0.00420"},    // 0.007 x 0.6 m
        {kStiffClayWithK, 1, "       0.420"},    // 2.5 x 0.007 x 24 in
        {kStiffClayWithK, 2, "     0.01050"},    // 2.5 x 0.007 x 0.6 m
        {kStiffClayNoWater, 1, "     0.42000"},
        {kStiffClayNoWater, 2, "     0.01050"},
    };
    for (const Case& c : cases) {
        const ClayLayer s = c.units == 1 ? Stiff_US(c.code, c.code == kStiffClayWithK ? 500.0 : 0.0)
                                         : Stiff_SI(c.code, c.code == kStiffClayWithK ? 135000.0 : 0.0);
        const std::string value = Block_Value(Print(s), "y50");
        EXPECT_EQ(value.substr(0, 12), c.y50) << c.code << " units " << c.units;
    }
}

// A k given at the top only holds through the layer and becomes the
// bottom value; k 0 at the top takes the default whatever the bottom.
TEST(StiffClay, SubgradeModulusThroughTheLayer) {
    struct Case {
        double k_top, k_bottom, x;
        double k_used, k_bottom_after;
    };
    const Case cases[] = {
        {300.0, 0.0, 60.0, 300.0, 300.0},
        {0.0, 1000.0, 60.0, 500.0, 1000.0},
        {100.0, 300.0, 120.0, 200.0, 300.0},
    };
    for (int code : {kStiffClayWater, kStiffClayWithK}) {
        for (const Case& c : cases) {
            ClayLayer s = Stiff_US(code);
            s.k_top = c.k_top;
            s.k_bottom = c.k_bottom;
            s.eps50_top = s.eps50_bottom = 0.0;  // 1500 psf: default k 500 pci
            s.nodes = {c.x};
            Set_Up(s);
            EXPECT_NEAR(Modulus_At(code, 0.0), c.k_used * c.x, 1e-9) << code << " kt " << c.k_top;
            EXPECT_EQ(Layers.LayerSubgradeKBottom(1), c.k_bottom_after) << code << " kt " << c.k_top;
        }
    }
}

// The models read the number of cycles and never change it: the input
// completion raised it before (without free water to 1 when below 1, with
// k to 1 only when exactly 0; the table of cases is the completion's test).
TEST(StiffClayNoWater, NumberOfCyclesIsReadNotWritten) {
    struct Case {
        int code;
        double cycles;
    };
    const Case cases[] = {{kStiffClayNoWater, 0.0}, {kStiffClayNoWater, 0.5}, {kStiffClayNoWater, 3.0},
                          {kStiffClayWithK, 0.0},   {kStiffClayWithK, 0.5},   {kStiffClayWithK, 3.0}};
    for (const Case& c : cases) {
        Set_Up(Stiff_US(c.code, 500.0));
        Opt.Num_Load_Cycles = c.cycles;
        Modulus_At(c.code, 0.5);
        EXPECT_EQ(Opt.Num_Load_Cycles, c.cycles) << c.code << " " << c.cycles;
    }
    // Static loading with no cycles, as a run hands it over (N = 1): the
    // printed points are 16 t^4 y50, the last at 20 y50.
    Set_Up(Stiff_US(kStiffClayNoWater));
    PYFrame.b_Print_Pass = true;
    std::vector<std::string> plot;
    Capture_All([] { Compute_Stiff_Clay_No_Water_PY_Curve(1); }, plot);
    const auto points = Line8_Points(plot);
    ASSERT_EQ(points.size(), 17u);
    EXPECT_NEAR(points[8].y, 16.0 * std::pow(8.0 / 15.0, 4) * 0.42, 1e-7);
    EXPECT_NEAR(points[15].y, 16.0 * 0.42, 1e-6);
    EXPECT_NEAR(points[16].y, 20.0 * 0.42, 1e-6);
    EXPECT_NEAR(points[15].p, 1120.1, 1e-4);
}

// Cohesion outside 500 to 8000 psf (23.94 to 383.04 kPa) off the interface
// rows: one warning per evaluation, its number by model and unit system.
TEST(StiffClay, UnusualCohesionWarnings) {
    struct Case {
        int units;
        double c;       // psf or kPa
        int offset;     // 1 US low, 2 US high, 3 SI low, 4 SI high; 0 none
    };
    const Case cases[] = {{1, 400.0, 1}, {1, 9000.0, 2}, {2, 20.0, 3}, {2, 400.0, 4}, {1, 1500.0, 0}, {2, 75.0, 0}};
    struct Model {
        int code, base;
    };
    const Model models[] = {{kStiffClayWater, 3050}, {kStiffClayNoWater, 3060}, {kStiffClayWithK, 3260}};
    for (const Model& m : models) {
        for (const Case& c : cases) {
            ClayLayer s = c.units == 1 ? Stiff_US(m.code, 500.0) : Stiff_SI(m.code, 135000.0);
            s.c_top = s.c_bottom = c.units == 1 ? c.c * kPsf : c.c;
            Set_Up(s);
            Modulus_At(m.code, 0.1);
            EXPECT_EQ(Err.i_ErrorNumber, 0);
            for (int w = 1; w <= 4; ++w)
                EXPECT_EQ(Warn.i_WarningCount(m.base + w), w == c.offset ? 1 : 0)
                    << m.code << " c " << c.c << " warning " << m.base + w;
        }
    }
}

// Below the first layer the average cohesion is the mean of this and the
// previous evaluation of the routine: the first depth shows its own.
TEST(StiffClayFreeWater, AverageCohesionOfALowerLayer) {
    ClayLayer s = Stiff_US(kStiffClayWater, 500.0);
    s.nodes = {150.0, 180.0};
    Set_Up(s);
    Layers.i_Number_of_Layers = 2;
    Layers.XLayerBottom(1) = Layers.XLayerTop(2) = 120.0;
    Layers.XLayerBottom(2) = 240.0;
    Layers.i_SoilLayer_py_Type(2) = kStiffClayWater;
    Layers.LayerSubgradeKTop(2) = Layers.LayerSubgradeKBottom(2) = 500.0;
    Strength.Num_StrengthRows = Strength.Num_UnitWeightRows = 4;
    const double depth[] = {0.0, 120.0, 120.0, 240.0}, c_psf[] = {1500.0, 1500.0, 1000.0, 2000.0};
    for (int r = 1; r <= 4; ++r) {
        Strength.LayerPointDepth(r) = Strength.LayerUnitWeightDepth(r) = depth[r - 1];
        Strength.LayerCohesion(r) = c_psf[r - 1] * kPsf;
        Strength.LayerUnitWeight(r) = 0.04;
        Strength.LayerEpsilon50(r) = 0.007;
    }
    PYFrame.b_Print_Pass = true;
    std::vector<std::string> plot;
    const auto report = Capture_All([] { Compute_Stiff_Clay_Free_Water_PY_Curve(2); }, plot);
    std::vector<std::string> averages;
    for (const std::string& line : report)
        if (line.rfind("Average cohesion between ground surface and depth", 0) == 0) averages.push_back(line.substr(57));
    // c = 1250 psf at 150 in and 1500 psf at 180 in.
    EXPECT_EQ(averages, (std::vector<std::string>{"  1250.00000 psf", "  1375.00000 psf"}));
}

// A static modulus that is not a number (a unit weight that is not one)
// writes one line on the message file and the run goes on; the cyclic
// branch does not look.
TEST(StiffClayFreeWater, StaticModulusNotANumber) {
    for (bool cyclic : {false, true}) {
        ClayLayer s = Stiff_US(kStiffClayWater, 500.0);
        if (cyclic) s = Cyclic(s);
        Set_Up(s);
        Strength.LayerUnitWeight(1) = Strength.LayerUnitWeight(2) = std::numeric_limits<double>::quiet_NaN();
        Nodes.NodeDeflection(1) = 0.3;
        std::vector<std::string> messages;
        Capture_Report([] { Compute_Stiff_Clay_Free_Water_PY_Curve(1); }, false, &messages);
        EXPECT_EQ(Err.i_ErrorNumber, 0);
        EXPECT_TRUE(std::isnan(Nodes.NodeSoilModulus(1)));
        EXPECT_EQ(messages, cyclic ? std::vector<std::string>{}
                                   : std::vector<std::string>{"Not-a-Number error in stiff clay with water at line 502"});
    }
}

// Cohesion falling to 0 at the second node of the layer: input error 14
// (free water) or 13 (without free water, with or without k), the box on
// both files.
TEST(StiffClay, ZeroCohesionBelowTheFirstNodeIsAnInputError) {
    const std::vector<std::string> fourteen = {
        "**** Input Data Error No. 14 ****", "",
        "An error was detected in the input data used to compute p-y curves in ",
        "stiff clay with free water.", "",
        "Problem:  A zero was input for the cohesion of a stiff clay. ", "",
        "Solution:  Check and compare the values of shear strength and revise the ",
        "input so that the strength values are correct for the soil type specified.", ""};
    const std::vector<std::string> thirteen = {
        "**** Input Data Error No. 13 ****", "", "An error was detected in the input data.",
        "Problem:  Zero was input for cohesion of stiff clay without free water.", "",
        "Solution: Please check the values of soil shear strength and revise the input data.", ""};
    const std::vector<std::string> thirteen_k = {
        "**** Input Data Error No. 13 ****", "", "An error was detected in the input data.",
        "Problem:  Zero was input for cohesion of stiff clay without free water.", "",
        "Solution:  Please check the values of soil shear strength and revise ", "the input data.", ""};
    struct Case {
        int code, number;
        const std::vector<std::string>* box;
    };
    const Case cases[] = {{kStiffClayWater, 114, &fourteen},
                          {kStiffClayNoWater, 113, &thirteen},
                          {kStiffClayWithK, 113, &thirteen_k}};
    for (const Case& c : cases) {
        ClayLayer s = Stiff_US(c.code, 500.0);
        s.c_bottom = 0.0;
        s.nodes = {120.0, 240.0};
        Set_Up(s);
        std::vector<std::string> messages;
        const auto report = Capture_Report([&] { Run_Model(c.code); }, false, &messages);
        EXPECT_EQ(Err.i_ErrorNumber, c.number);
        EXPECT_EQ(messages, *c.box) << c.code;
        std::vector<std::string> want = *c.box;
        want.insert(want.end(), {"", "", "Quarn ended prematurely due to input error number INP000" +
                                            std::to_string(c.number - 100)});
        EXPECT_EQ(report, want) << c.code;
    }
}

// The one ultimate resistance of stiff clay with free water that the curve,
// the layering integral and the equivalent depth share. Hand values (python)
// for b = 12 in, gamma = 0.04 pci, z = 24 in (z / b = 2: As = 0.2345 +
// 0.2958796 * 2 - 0.0786111 * 4 + 0.0068981 * 8 = 0.5669996, Ac = 0.3):
// pct = 2 ca b + 2.83 ca z + gamma b z, pcd = 11 c b; the static residual
// (0.5 sqrt(6 As) - 0.411 - 0.75 As) pc on the curve and (1.224744872
// sqrt(As) - ...) pc in the layering correction, the cyclic (0.936 Ac -
// 0.4182 As) pc.
TEST(StiffClayWaterResistance, WedgeFlowAroundAndResidualByHand) {
    struct Case {
        const char* what;
        double ca, c, z;
        bool cyclic;
        StiffClayRoot root;
        double F;
        double pc, pu;
    };
    const Case cases[] = {
        {"static, the curve's root", 10.0, 10.0, 24.0, false, StiffClayRoot::Curve, 1.0, 930.72,
         80.0191579731606},
        {"static, the rounded root", 10.0, 10.0, 24.0, false, StiffClayRoot::Rounded, 1.0, 930.72,
         80.01915839955093},
        {"cyclic", 10.0, 10.0, 24.0, true, StiffClayRoot::Curve, 1.0, 930.72, 40.65456372284158},
        {"flow around governs deep down (As = 0.6)", 10.0, 10.0, 240.0, false, StiffClayRoot::Curve,
         1.0, 1320.0, 115.74195342667812},
        {"the sloping-ground factor scales the wedge", 10.0, 10.0, 24.0, false, StiffClayRoot::Curve,
         0.5, 465.36, 40.0095789865803},
        {"the wedge takes the mean cohesion above", 5.0, 10.0, 24.0, false, StiffClayRoot::Curve, 1.0,
         471.12, 40.50479811792529},
        {"no cohesion resists nothing", 10.0, 0.0, 24.0, false, StiffClayRoot::Curve, 1.0, 0.0, 0.0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const StiffClayWaterResistance r =
            Stiff_Clay_Water_Resistance(k.ca, k.c, 0.04, k.z, 12.0, k.cyclic, k.root, k.F);
        EXPECT_NEAR(r.pc, k.pc, 1e-9 * std::max(1.0, k.pc));
        EXPECT_NEAR(r.pu, k.pu, 1e-12 * std::max(1.0, k.pu));
    }
}

} // namespace
} // namespace quarn::test::clay
