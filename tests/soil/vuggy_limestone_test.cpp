// Vuggy limestone. Expected values are hand calculations from the published
// criterion for strong vuggy limestone: s_u = q_u / 2, p = 2000 s_u y up to
// y_s = 0.0004 b, p = 0.8 b s_u + 100 s_u (y - y_s) up to y_f = 0.0024 b,
// then 0.5 gamma b z (worked with a calculator, written here).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/result_tables.hpp"
#include "common/warning_register.hpp"
#include "driver/pile_input.hpp"
#include "soil/py_layer_setup.hpp"
#include "soil/py_models.hpp"
#include "soil/vuggy_limestone.hpp"

namespace quarn::test {
namespace {

using namespace pylayer;

// US: b = 24 in, q_u = 2000 psi, gamma' = 0.05 pci, layer 0 to 240 in, node
// at z = 120 in: y_s = 0.0096 in, y_f = 0.0576 in.
void US_Rock(double qu = 2000.0, double x = 120.0) {
    One_Layer(kVuggy, 1, 24.0, 480.0, 0.0, 240.0, x);
    Both_Rows(Strength.LayerCohesion, qu);
    Both_Rows(Strength.LayerUnitWeight, 0.05);
}

// SI: b = 0.6096 m, q_u = 13789.5 kPa, gamma' = 18 kN/m3, node at z = 3.048 m.
void SI_Rock() {
    One_Layer(kVuggy, 2, 0.6096, 12.0, 0.0, 6.0, 3.048);
    Both_Rows(Strength.LayerCohesion, 13789.5);
    Both_Rows(Strength.LayerUnitWeight, 18.0);
}

TEST(VuggyLimestone, ResistanceAgainstTheCriterion) {
    struct Case {
        const char* name;
        void (*setup)();
        double y, p;
    };
    const Case cases[] = {
        // 2000 * 1000 * 0.005
        {"US, initial line", [] { US_Rock(); }, 0.005, 10000.0},
        // 0.8 * 24 * 1000
        {"US, end of the initial line", [] { US_Rock(); }, 0.0096, 19200.0},
        // 19200 + 100 * 1000 * (0.03 - 0.0096)
        {"US, second line", [] { US_Rock(); }, 0.03, 21240.0},
        // 19200 + 100 * 1000 * (0.0575 - 0.0096), just short of y_f
        {"US, before failure", [] { US_Rock(); }, 0.0575, 23990.0},
        // 0.5 * 0.05 * 24 * 120
        {"US, residual", [] { US_Rock(); }, 0.1, 72.0},
        // 2000 * 6894.75 * 0.00012192
        {"SI, initial line", SI_Rock, 0.00012192, 1681.21584},
        // 0.8 * 0.6096 * 6894.75 + 100 * 6894.75 * (0.001 - 0.00024384)
        {"SI, second line", SI_Rock, 0.001, 3883.785096},
        // 3362.43168 + 100 * 6894.75 * (0.00146 - 0.00024384), just short of y_f
        {"SI, before failure", SI_Rock, 0.00146, 4200.943596},
        // 0.5 * 18 * 0.6096 * 3.048
        {"SI, residual", SI_Rock, 0.01, 16.7225472},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setup();
        const double Es = Modulus(Compute_Vuggy_Limestone_PY_Curve, c.y);
        EXPECT_EQ(Err.i_ErrorNumber, 0);
        EXPECT_LT(Relative(Es * c.y, c.p), 1e-9);
    }
    const VuggyCurve v = Vuggy_Limestone_Curve(2000.0, 0.05, 24.0, 120.0);
    EXPECT_NEAR(v.ys, 0.0096, 1e-15);
    EXPECT_NEAR(v.yf, 0.0576, 1e-15);
    // At its own failure deflection the rock carries b s_u.
    EXPECT_NEAR(Vuggy_Limestone_Resistance(v, v.yf), 24000.0, 1e-9);
}

// At rest the spring is 2000 s_u / ym: the p-multiplier does not enter.
TEST(VuggyLimestone, ZeroDeflectionIsTheInitialSlopeOverYm) {
    US_Rock();
    Multipliers(0.5, 2.0);
    EXPECT_DOUBLE_EQ(Modulus(Compute_Vuggy_Limestone_PY_Curve, 0.0), 2000.0 * 1000.0 / 2.0);
    // Off rest both multipliers act: p at y / ym = 0.005 is 10000.
    EXPECT_DOUBLE_EQ(Modulus(Compute_Vuggy_Limestone_PY_Curve, 0.01), 0.5 * 10000.0 / (2.0 * 0.005));
}

// The rock is entered with the node's own deflection and forms no load term
// from soil movement.
TEST(VuggyLimestone, SoilMovementLeavesTheRockAlone) {
    US_Rock();
    Opt.b_Soil_Movement_One = true;
    Nodes.SoilMovementAtNode(1) = 0.02;
    Nodes.NodeLateralLoad(1) = 0.0;
    EXPECT_DOUBLE_EQ(Modulus(Compute_Vuggy_Limestone_PY_Curve, 0.005), 10000.0 / 0.005);
    EXPECT_EQ(Nodes.NodeLateralLoad(1), 0.0);
}

TEST(VuggyLimestone, StrengthWarning) {
    struct Case {
        int units;
        double qu, x;
        int count;
    };
    const Case cases[] = {
        {1, 900.0, 120.0, 1}, {1, 2400.0, 120.0, 0}, {1, 2600.0, 120.0, 1},
        {1, 500.0, 0.0, 0},  // the node at the layer's top is not checked
        {2, 6000.0, 120.0, 1}, {2, 10000.0, 120.0, 0}, {2, 18000.0, 120.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.units) + " " + std::to_string(c.qu));
        US_Rock(c.qu, c.x);
        Opt.IUNITS = c.units;
        Modulus(Compute_Vuggy_Limestone_PY_Curve, 0.001);
        EXPECT_EQ(Err.i_ErrorNumber, 0);
        EXPECT_EQ(Warn.i_WarningCount(kWarningVuggyStrength), c.count);
    }
}

// The printed curve: the block, 0 and 16 equal steps from y_s to y_f.
TEST(VuggyLimestone, PrintedCurve) {
    US_Rock();
    PYFrame.b_Print_Pass = true;
    const Written w = Capture_All([] { Compute_Vuggy_Limestone_PY_Curve(1); });
    EXPECT_EQ(Err.i_ErrorNumber, 0);
    const std::vector<std::string> head(w.report.begin(), w.report.begin() + 11);
    const std::vector<std::string> want = {
        "", "", "p-y Curve for Vuggy Limestone (Strong Rock) Criteria", "",
        Value_Line("Soil Layer Number", "           1"),
        Value_Line("Depth of top of Layer 1 below pile head", "       0.000 ft"),
        Value_Line("Depth of p-y curve below pile head", "      10.000 ft"),
        Value_Line("Depth of p-y curve below ground surface", "      10.000 ft"),
        Value_Line("Pile diameter", "      24.000 in"),
        Value_Line("Uniaxial compressive strength", "    2000.000 psi"),
        Value_Line("p-multiplier", "     1.00000")};
    EXPECT_EQ(head, want);
    const auto points = Line8_Points(w.plot);
    ASSERT_EQ(points.size(), 17u);
    EXPECT_EQ(points[0].y, 0.0);
    EXPECT_NEAR(points[1].y, 0.0096, 1e-9);
    EXPECT_NEAR(points[1].p, 19200.0, 1e-3);
    EXPECT_NEAR(points[2].y, 0.0096 + 0.048 / 15.0, 1e-9);
    EXPECT_NEAR(points[16].y, 0.0576, 1e-9);
    EXPECT_NEAR(points[16].p, 24000.0, 1e-3);
    EXPECT_EQ(w.plot[0].substr(119),
              "Line 7:  Vuggy limestone p-y curve depth (in), no. p-y points on curve no. 1");
    EXPECT_EQ(w.plot[1].substr(119), "Line 8(1): y(in), p(lb/in), for vuggy limestone rock");
}

// End to end: the criterion has no cyclic form, so both loadings give one
// pile-head deflection; the layer counts as rock.
TEST(VuggyLimestone, PileConvergesStaticAndCyclic) {
    const auto head = Head_Deflections_Static_Cyclic("1\n11 0.0 60.0\n140.0 2000.0\n140.0 2000.0\n",
                                                     20000.0);
    EXPECT_GT(head[0], 0.0);
    EXPECT_DOUBLE_EQ(head[1], head[0]);
}

// A strength of 0 or less is refused where the layer is read.
TEST(VuggyLimestone, StrengthNotPositiveIsInputError32) {
    const RunOutput out = Run_Fixture("soil/vuggy_zero_strength.qin");
    EXPECT_EQ(out.result, 132);
    bool named = false;
    for (const std::string& l : out.report)
        if (l.find("vuggy limestone layer 1 at its bottom is .0000.") != std::string::npos) named = true;
    EXPECT_TRUE(named);
}

} // namespace
} // namespace quarn::test
