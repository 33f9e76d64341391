// Loess. Expected values come from the published loess criterion: p_u = b
// 0.409 qc_a / (1 + 0.24 log10 N), Ei = p_u / 0.117 in, p = Ei y / (1 + (1 +
// 0.1 exp(-y / y_ref)) y / y_ref), qc_a = qc (0.5 + 0.5 x / 2b) above 2 b;
// worked by a short script from those equations. The SI values are the US
// ones converted (0.175127 kN/m per lb/in), an independent check of the
// SI constants.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/result_tables.hpp"
#include "driver/pile_input.hpp"
#include "run_helper.hpp"
#include "soil/layering_correction.hpp"
#include "soil/loess.hpp"
#include "soil/py_layer_setup.hpp"
#include "soil/py_models.hpp"
#include "soil/soil_services.hpp"

namespace quarn::test {
namespace {

using namespace pylayer;
constexpr int kLoess = 14;

// qc = 300 psi (2068.43 kPa) in a layer 0 to 480 in (0 to 12 m), b = 24 in
// (0.6096 m), node at x.
void Layer(int units, double x) {
    if (units == 1) {
        One_Layer(kLoess, 1, 24.0, 480.0, 0.0, 480.0, x);
        Both_Rows(Strength.LayerConeTip, 300.0);
    } else {
        One_Layer(kLoess, 2, 0.6096, 12.0, 0.0, 12.0, x);
        Both_Rows(Strength.LayerConeTip, 300.0 * 6.894757293168);
    }
}

TEST(Loess, ResistanceAgainstTheCriterion) {
    struct Case {
        const char* name;
        int units;
        bool cyclic;
        double cycles, x, y, p;
    };
    const Case cases[] = {
        // Static, x >= 2 b: p_u = 2944.8 lb/in, Ei = 25169.23 psi.
        {"static", 1, false, 25.0, 120.0, 0.01, 230.20983320228297},
        {"static at y_ref", 1, false, 25.0, 120.0, 0.117, 1445.8058869139852},
        {"static", 1, false, 25.0, 120.0, 1.0, 2636.301542354658},
        // SI: the same soil; 0.01 in, 0.117 in and 1 in in metres.
        {"SI static", 2, false, 25.0, 3.048, 0.000254, 40.31591953133291},
        {"SI static at y_ref", 2, false, 25.0, 3.048, 0.0029718, 253.1994093559579},
        {"SI static", 2, false, 25.0, 3.048, 0.0254, 461.68714586795164},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.y));
        Layer(c.units, c.x);
        Opt.b_Cyclic_Loading = c.cyclic;
        Opt.Num_Load_Cycles = c.cycles;
        const double Es = Modulus(Compute_Loess_PY_Curve, c.y);
        EXPECT_EQ(Err.i_ErrorNumber, 0);
        EXPECT_LT(Relative(Es * c.y, c.p), 1e-9);
    }
}

TEST(Loess, UltimateResistanceWithDepthAndCycles) {
    struct Case {
        const char* name;
        double x, N, pu;
    };
    Layer(1, 120.0);  // the unit system's constants
    const Case cases[] = {
        {"static", 120.0, 1.0, 2944.8},
        {"10 cycles: divided by 1.24", 120.0, 10.0, 2374.838709677419},
        {"at the pile head: half", 0.0, 1.0, 0.5 * 2944.8},
        {"at b: three quarters", 24.0, 1.0, 0.75 * 2944.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LoessCurve curve = Loess_Curve(300.0, c.x, 24.0, c.N, 1);
        EXPECT_LT(Relative(curve.pu, c.pu), 1e-12);
        EXPECT_LT(Relative(curve.Ei, c.pu / 0.117), 1e-12);
    }
    // At y_ref: Ei y_ref / (2 + 0.1 / e), 0.4909 p_u.
    const LoessCurve curve = Loess_Curve(300.0, 120.0, 24.0, 1.0, 1);
    EXPECT_NEAR(Loess_Resistance(curve, 0.117) / curve.pu, 1.0 / (2.0 + 0.1 * std::exp(-1.0)), 1e-12);
}

// Cyclic loading takes the cycles, static loading one cycle.
TEST(Loess, CyclesOfTheRun) {
    Layer(1, 120.0);
    Opt.b_Cyclic_Loading = true;
    Opt.Num_Load_Cycles = 10.0;
    EXPECT_LT(Relative(Modulus(Compute_Loess_PY_Curve, 5.0) * 5.0,
                       Loess_Resistance(Loess_Curve(300.0, 120.0, 24.0, 10.0, 1), 5.0)),
              1e-12);
    Opt.Num_Load_Cycles = 10.05;  // still inside the criterion's range
    Modulus(Compute_Loess_PY_Curve, 5.0);
    EXPECT_EQ(Err.i_ErrorNumber, 0);
    Opt.b_Cyclic_Loading = false;
    Opt.Num_Load_Cycles = 50.0;
    EXPECT_EQ(Loess_Cycles(), 1.0);
}

TEST(Loess, ZeroDeflectionIsTheInitialSlope) {
    Layer(1, 120.0);
    Multipliers(0.5, 2.0);
    EXPECT_DOUBLE_EQ(Modulus(Compute_Loess_PY_Curve, 0.0), 0.25 * 2944.8 / 0.117);
}

TEST(Loess, TooManyCyclesIsInputError70) {
    Layer(1, 120.0);
    Opt.b_Cyclic_Loading = true;
    Opt.Num_Load_Cycles = 10.2;
    const Written w = Capture_All([] { Modulus(Compute_Loess_PY_Curve, 0.1); });
    EXPECT_EQ(Err.i_ErrorNumber, 170);
    const std::vector<std::string> want = {
        "", "", "**** Input Data Error No. 70 ****", "",
        "Problem: Soil layer 1 is a loess and the input value for the number of cycles of loading = "
        "        10.2",
        "This value is greater than 10. The soil model for loess is valid only for 1 to 10 cycles of loading. ",
        "Solution: Revise the input data so that the number of cycles of loading is in the range of 1 to 10.",
        "", "", "", "Quarn ended prematurely due to input error number INP00070"};
    EXPECT_EQ(w.report, want);
    EXPECT_TRUE(w.messages.empty());
}

TEST(Loess, PrintedCurve) {
    Layer(1, 12.0);  // above 2 b: the adjusted cone resistance
    PYFrame.b_Print_Pass = true;
    const Written w = Capture_All([] { Compute_Loess_PY_Curve(1); });
    EXPECT_EQ(Err.i_ErrorNumber, 0);
    // qc_a = 300 (0.5 + 0.5 * 12 / 48) = 187.5; p_u0 = 76.6875; p_u = 1840.5
    const std::vector<std::string> head(w.report.begin(), w.report.begin() + 17);
    const std::vector<std::string> want = {
        "", "", "p-y Curve for Loess", "",
        Value_Line("Soil Layer Number", "         1"),
        Value_Line("Depth of top of Layer 1 below pile head", "       0.000 ft"),
        Value_Line("Depth of p-y curve below pile head", "       1.000 ft"),
        Value_Line("Depth of p-y curve below ground surface", "       1.000 ft"),
        Value_Line("Pile diameter", "      24.000 in"),
        Value_Line("Depth Adj. Cone tip resistance", "     187.500 psi"),
        Value_Line("Initial Modulus, Ei", "   15730.769 psi"),
        Value_Line("p_u0", "      76.688 psi"),
        Value_Line("p_u", "    1840.500 lb/in"),
        Value_Line("Number of Cycles of Loading", "           1 cycles"),
        Value_Line("p-multiplier", "     1.00000"),
        Value_Line("y-multiplier", "     1.00000"),
        ""};
    EXPECT_EQ(head, want);
    const auto points = Line8_Points(w.plot);
    ASSERT_EQ(points.size(), 17u);
    EXPECT_NEAR(points[4].y, 0.117, 1e-12);
    EXPECT_NEAR(points[16].y, 50.0 * 0.117, 1e-9);
    EXPECT_EQ(w.plot[0].substr(119), "Line 7:  Loess p-y curve depth (in), no. p-y points on curve no. 1");
    EXPECT_EQ(w.plot[1].substr(119), "Line 8(1): y(in), p(lb/in), for Loess");
}

// End to end: cyclic loading (10 cycles) softens the loess, so the pile head
// moves more than under static loading.
TEST(Loess, PileConvergesStaticAndCyclic) {
    std::array<double, 2> head = {0.0, 0.0};
    for (int cyclic = 0; cyclic <= 1; ++cyclic) {
        SCOPED_TRACE(cyclic);
        TestPile p;
        p.length = 40.0;
        p.increments = 100;
        p.tolerance = 1e-6;
        p.extra_options = cyclic ? "Loading CYCLIC\n10\n" : "";
        p.soil = "1\n14 0.0 60.0\n110.0 300.0\n110.0 400.0\n";
        p.cases = {{1, 10000.0, 0.0, 0.0}};
        const RunOutput out = Run_Input(Pile_Input(p));
        EXPECT_EQ(out.result, 0);
        EXPECT_TRUE(Results.b_Case_Converged(1));
        head[std::size_t(cyclic)] = Results.CaseHeadDeflection(1);
    }
    EXPECT_GT(head[0], 0.0);
    EXPECT_GT(head[1], head[0]);
}

// A loess layer over clay, layering correction on, static loading: the loess
// integrates with one cycle (not with the run's cycle count, which a static
// run leaves at 0 and whose logarithm would drop the loess out), so the clay
// below has a positive F0 and with it a positive equivalent depth.
TEST(Loess, LayeringCorrectionOverClayUnderStaticLoading) {
    TestPile p;
    p.length = 40.0;
    p.increments = 100;
    p.tolerance = 1e-5;
    p.extra_options = "UseLayeringCorrection YES\n";
    p.soil = "2\n14 0.0 10.0\n110.0 300.0\n110.0 300.0\n1 10.0 60.0\n110.0 1000.0 0.01\n110.0 1200.0 0.01\n";
    p.cases = {{1, 5000.0, 0.0, 0.0}};
    const RunOutput out = Run_Input(Pile_Input(p));
    EXPECT_EQ(out.result, 0);
    // 10 ft of loess with p_u = 2944.8 lb/in, three quarters of it on
    // average over the top 2 b = 48 in: 2944.8 (120 - 0.25 * 48) lb.
    EXPECT_NEAR(Layers.LayerF0Integral(2), 2944.8 * 108.0, 1e-6 * 2944.8 * 108.0);
    EXPECT_GT(Layers.LayerEquivTopDepth(2), 0.0);
}

} // namespace
} // namespace quarn::test
