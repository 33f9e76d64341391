// Piedmont residual soil. Expected values come from the published
// correlations of the initial p-y modulus with the field tests (E_py = 22
// N60, 0.118 qc with qc in kPa, 0.076 E_D, 0.235 E_M, in psi/in) and the
// curve p = b E_py y to 0.001 b, E_py y b (1 - 0.21624703162973105
// ln(1000 y / b)) to 0.0375 b, 0.00811202840151955 b^2 E_py beyond, worked
// by hand or by a short script from those equations, as each case says.
#include <gtest/gtest.h>

#include <string>

#include "common/result_tables.hpp"
#include "common/warning_register.hpp"
#include "run_helper.hpp"
#include "soil/piedmont.hpp"
#include "soil/py_layer_setup.hpp"
#include "soil/py_models.hpp"

namespace quarn::test {
namespace {

using namespace pylayer;
constexpr int kPiedmont = 12;

// A layer from 0 to 240 in (or 0 to 6 m) of test `type` with the value v at
// both rows; node at x.
void Layer(int units, int type, double v, double b, double x) {
    if (units == 1)
        One_Layer(kPiedmont, 1, b, 480.0, 0.0, 240.0, x);
    else
        One_Layer(kPiedmont, 2, b, 12.0, 0.0, 6.0, x);
    Strength.i_LayerFieldTestType(1) = Strength.i_LayerFieldTestType(2) = type;
    Array<double, kMaxStrengthRows>* columns[] = {&Strength.LayerSPT, &Strength.LayerConeTip,
                                                  &Strength.LayerDilatometerModulus,
                                                  &Strength.LayerPressuremeterModulus};
    Both_Rows(*columns[type - 1], v);
    Both_Rows(Strength.LayerUnitWeight, units == 1 ? 0.07 : 19.0);
}

TEST(Piedmont, InitialModulusOfEachTest) {
    struct Case {
        const char* name;
        int units, type;
        double v, Epy;
    };
    const Case cases[] = {
        {"SPT, US: 22 * 20", 1, 1, 20.0, 440.0},
        {"CPT, US: 0.118 * 1000 psi in kPa", 1, 2, 1000.0, 813.581360593824},
        {"DMT, US: 0.076 * 500", 1, 3, 500.0, 38.0},
        {"PMT, US: 0.235 * 800", 1, 4, 800.0, 188.0},
        // 440 psi/in in kN/m3: 20 * 22 * 6.894757293168 / 0.0254
        {"SPT, SI", 2, 1, 20.0, 119436.74051157165},
        // 813.58 psi/in of 1000 psi = 6894.757 kPa: the same modulus in kN/m3
        {"CPT, SI", 2, 2, 6894.757293168, 813.581360593824 * 6.894757293168 / 0.0254},
        // 500 psi = 3447.38 kPa: 38 psi/in in kN/m3
        {"DMT, SI", 2, 3, 3447.378646584, 38.0 * 6.894757293168 / 0.0254},
        {"PMT, SI", 2, 4, 5515.8058345344, 188.0 * 6.894757293168 / 0.0254},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layer(c.units, c.type, c.v, c.units == 1 ? 24.0 : 0.6096, c.units == 1 ? 120.0 : 3.0);
        EXPECT_LT(Relative(fn_PiedmontInitialModulus(1, c.units, Nodes.NodeDepthVertical(1)), c.Epy), 1e-9);
    }
    // Another unit system has no correlation.
    EXPECT_EQ(fn_PiedmontInitialModulus(1, 3, 3.0), 0.0);
    // Values 10 at the top and 30 at the bottom give 20 at mid-depth.
    Layer(1, 1, 10.0, 24.0, 120.0);
    Strength.LayerSPT(2) = 30.0;
    EXPECT_DOUBLE_EQ(fn_PiedmontInitialModulus(1, 1, 120.0), 440.0);
}

TEST(Piedmont, ResistanceAgainstTheCriterion) {
    struct Case {
        const char* name;
        int units;
        double b, y, p;
    };
    const Case cases[] = {
        // SPT N60 = 20, E_py = 440 psi/in, b = 24 in: k1 = 10560 lb/in2.
        {"US, initial line", 1, 24.0, 0.01, 105.6},
        // 0.001 b: both branches give 0.001 b^2 E_py = 253.44
        {"US, end of the line", 1, 24.0, 0.024, 253.44},
        // 440 * 0.1 * 24 * (1 - 0.21624703 ln(100 / 24)), script
        {"US, softening", 1, 24.0, 0.1, 730.1081824635232},
        {"US, softening", 1, 24.0, 0.5, 1812.9099286127473},
        // 0.00811202840151955 * 576 * 440
        {"US, constant", 1, 24.0, 2.0, 2055.912478081115},
        // E_py = 119436.74 kN/m3, b = 0.6096 m
        {"SI, initial line", 2, 0.6096, 0.0003, 21.842591104756224},
        {"SI, softening", 2, 0.6096, 0.003, 143.15555434334016},
        {"SI, constant", 2, 0.6096, 0.03, 360.04544583006754},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.y));
        Layer(c.units, 1, 20.0, c.b, c.units == 1 ? 120.0 : 3.0);
        const double Es = Modulus(Compute_Piedmont_PY_Curve, c.y);
        EXPECT_EQ(Err.i_ErrorNumber, 0);
        EXPECT_LT(Relative(Es * c.y, c.p), 1e-9);
    }
    // The two branches meet at 0.001 b.
    const PiedmontCurve curve = Piedmont_Curve(440.0, 24.0);
    EXPECT_NEAR(curve.Epy * 0.024 * 24.0 * (1.0 - 0.21624703162973105 * std::log(1.0)), 253.44, 1e-9);
    EXPECT_DOUBLE_EQ(curve.k1, 10560.0);
}

// At rest the spring is b E_py / ym, without the p-multiplier.
TEST(Piedmont, ZeroDeflectionIsTheInitialSlopeOverYm) {
    Layer(1, 1, 20.0, 24.0, 120.0);
    Multipliers(0.5, 2.0);
    EXPECT_DOUBLE_EQ(Modulus(Compute_Piedmont_PY_Curve, 0.0), 10560.0 / 2.0);
    EXPECT_EQ(Err.i_ErrorNumber, 0);
}

TEST(Piedmont, PrintedCurve) {
    Layer(1, 1, 20.0, 24.0, 120.0);
    PYFrame.b_Print_Pass = true;
    const Written w = Capture_All([] { Compute_Piedmont_PY_Curve(1); });
    EXPECT_EQ(Err.i_ErrorNumber, 0);
    const std::vector<std::string> head(w.report.begin(), w.report.begin() + 14);
    const std::vector<std::string> want = {
        "", "", "p-y Curve Computed Using the Piedmont Residual Soil Criteria", "",
        Value_Line("Soil Layer Number", "         1"),
        Value_Line("Depth of top of Layer 1 below pile head", "       0.000 ft"),
        Value_Line("Depth of p-y curve below pile head", "      10.000 ft"),
        Value_Line("Depth of p-y curve below ground surface", "      10.000 ft"),
        Value_Line("Pile diameter", "      24.000 in"),
        Value_Line("Type of Field Test", "Standard Penetration Test"),
        Value_Line("SPT  N60-value", "      20.000 blows/ft"),
        Value_Line("Initial p-y Modulus from Field Tests", "     440.000 psi/in"),
        Value_Line("p-multiplier", "     1.00000"),
        Value_Line("y-multiplier", "     1.00000")};
    EXPECT_EQ(head, want);
    const auto points = Line8_Points(w.plot);
    ASSERT_EQ(points.size(), 17u);
    // 0, 0.001 b, 13 steps of 0.0365 b / 14, 0.0375 b, 0.039375 b
    const double b = 24.0;
    EXPECT_EQ(points[0].y, 0.0);
    EXPECT_NEAR(points[1].y, 0.001 * b, 1e-12);
    EXPECT_NEAR(points[2].y, 0.001 * b + 0.0365 * b / 14.0, 1e-9);
    EXPECT_NEAR(points[15].y, 0.0375 * b, 1e-9);
    EXPECT_NEAR(points[16].y, 0.039375 * b, 1e-9);
    EXPECT_NEAR(points[16].p, 2055.912478081115, 1e-4);
    EXPECT_EQ(w.plot[0].substr(119),
              "Line 7:  Piedmont residual p-y curve depth (in), no. p-y points on curve no. 1");
    EXPECT_EQ(w.plot[1].substr(119), "Line 8(1): y(in), p(lb/in), for Piedmont residual soil");
}

// End to end: no cyclic form, so static and cyclic loading agree; the layer
// counts as rock.
TEST(Piedmont, PileConvergesStaticAndCyclic) {
    const auto head = Head_Deflections_Static_Cyclic(
        "1\n12 0.0 60.0\n120.0 1 20.0 0.0 0.0 0.0\n120.0 1 30.0 0.0 0.0 0.0\n", 20000.0,
        [] { EXPECT_TRUE(Layers.b_LayerBelowRock(1) == false); });
    EXPECT_GT(head[0], 0.0);
    EXPECT_DOUBLE_EQ(head[1], head[0]);
}

// A test type outside 1 to 4 is refused where the layer is read.
TEST(Piedmont, UnknownTestTypeIsInputError33) {
    const RunOutput out = Run_Fixture("soil/piedmont_test_type_5.qin");
    EXPECT_EQ(out.result, 133);
    bool named = false;
    for (const std::string& l : out.report)
        if (l.find("Piedmont residual soil layer 1 is 5.") != std::string::npos) named = true;
    EXPECT_TRUE(named);
}

} // namespace
} // namespace quarn::test
