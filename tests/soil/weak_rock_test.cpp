// Weak rock. Reference values are hand calculations from the published
// criterion for weak rock (alpha_r = 1 - RQD/150 with the stored decimal,
// k_ir and p_ur above and below 3 b into the rock, y_A where the initial line
// meets p = 0.5 p_ur (y / y_rm)^0.25), made once with a desk calculator
// script and written here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/result_tables.hpp"
#include "common/warning_register.hpp"
#include "driver/pile_input.hpp"
#include "soil/py_layer_setup.hpp"
#include "soil/py_models.hpp"
#include "soil/weak_rock.hpp"

namespace quarn::test {
namespace {

using namespace pylayer;

// The rock columns of layer L.
void Rock_Rows(int L, double qu, double rqd, double Eir, double krm, double gamma) {
    Both_Rows(Strength.LayerCohesion, qu, L);
    Both_Rows(Strength.LayerRQD, rqd, L);
    Both_Rows(Strength.LayerKrm, krm, L);
    Both_Rows(Strength.LayerUnitWeight, gamma, L);
    Layers.LayerSubgradeKTop(L) = Layers.LayerSubgradeKBottom(L) = Eir;
}

// US customary: b = 24 in, qu = 1000 psi, RQD 50, Eir = 1e5 psi, k_rm =
// 5e-4, in a layer from 0 to 240 in, node at `depth` (24 in: 24 in into the
// rock, within 3 b).
void US_Rock(double depth = 24.0) {
    One_Layer(kWeakRock, 1, 24.0, 480.0, 0.0, 240.0, depth);
    Rock_Rows(1, 1000.0, 50.0, 1.0e5, 5.0e-4, 0.08);
}

// SI: b = 0.6 m, qu = 6895 kPa, RQD 50, Eir = 689500 kPa, k_rm = 5e-4,
// node 0.6 m into the rock.
void SI_Rock() {
    One_Layer(kWeakRock, 2, 0.6, 12.0, 0.0, 6.0, 0.6);
    Rock_Rows(1, 6895.0, 50.0, 689500.0, 5.0e-4, 20.0);
}

// Two layers touching at 24 in, the weak rock below; node 1 at the
// interface, the first node of the rock layer.
void Rock_Below(int code_above) {
    US_Rock(24.0);
    Layers.i_Number_of_Layers = 2;
    Layers.i_SoilLayer_py_Type(1) = code_above;
    Layers.XLayerBottom(1) = 24.0;
    Layers.i_SoilLayer_py_Type(2) = kWeakRock;
    Layers.XLayerTop(2) = 24.0;
    Layers.XLayerBottom(2) = 240.0;
    Strength.Num_StrengthRows = Strength.Num_UnitWeightRows = 4;
    const double depth[] = {0.0, 24.0, 24.0, 240.0};
    for (int r = 1; r <= 4; ++r) Strength.LayerPointDepth(r) = Strength.LayerUnitWeightDepth(r) = depth[r - 1];
    Rock_Rows(1, code_above == kSand ? 0.0 : 1000.0, code_above == kSand ? 0.0 : 50.0, 1.0e5, 5.0e-4, 0.08);
    Rock_Rows(2, 1000.0, 50.0, 1.0e5, 5.0e-4, 0.08);
    Controls.i_LayerFirstNode = Controls.i_LayerLastNode = 1;
}

void Rock_Layer_2() { Compute_Weak_Rock_PY_Curve(2); }

TEST(WeakRock, ResistanceAgainstTheCriterion) {
    struct Case {
        const char* name;
        void (*setup)();
        double y[3];
        double p[3];
    };
    const Case cases[] = {
        // alpha_r = 2/3, k_ir = 233.3, p_ur = 38400 lb/in, y_A = 3.375e-4 in.
        {"US, 24 in into the rock", [] { US_Rock(); }, {1e-3, 0.01, 0.1},
         {10315.871347755432, 18344.501614323955, 32621.64950817807}},
        // Beyond 3 b = 72 in: k_ir = 500, p_ur = 5.2 alpha_r qu b.
        {"US, 100 in into the rock", [] { US_Rock(100.0); }, {1e-3, 0.01, 0.1},
         {22351.0545814, 39746.4201547, 70680.2405839}},
        {"SI, 0.6 m into the rock", SI_Rock, {2.5e-5, 2.5e-4, 2.5e-3},
         {1778.19834043, 3162.13349574, 5623.15688728}},
    };
    for (const Case& c : cases) {
        for (int j = 0; j < 3; ++j) {
            SCOPED_TRACE(std::string(c.name) + " y = " + std::to_string(c.y[j]));
            c.setup();
            const double Es = Modulus(Compute_Weak_Rock_PY_Curve, c.y[j]);
            EXPECT_LT(Relative(Es * c.y[j], c.p[j]), 1e-9);
            EXPECT_EQ(Err.i_ErrorNumber, 0);
        }
    }
}

// Below y_A, at rest included, the modulus is the initial slope K_ir =
// k_ir Eir with the multipliers applied, pm K_ir / ym, as on the rest of
// the curve: the printed curve's first segment has that slope.
TEST(WeakRock, InitialSlopeBelowTheMeetingPoint) {
    const double Kir = (100.0 + 400.0 * (24.0 + 1e-8) / 72.0) * 1.0e5;
    const double yA = 3.3747401063719424e-4;
    struct Case {
        double pm, ym;
    };
    for (const Case& m : {Case{1.0, 1.0}, Case{0.5, 2.0}, Case{0.6, 1.0}, Case{1.0, 0.5}}) {
        for (double y : {0.0, 0.5 * yA, 0.99 * yA}) {
            SCOPED_TRACE("pm " + std::to_string(m.pm) + " ym " + std::to_string(m.ym) +
                         " y " + std::to_string(y));
            US_Rock();
            Multipliers(m.pm, m.ym);
            const double want = m.pm * Kir / m.ym;
            EXPECT_LT(Relative(Modulus(Compute_Weak_Rock_PY_Curve, m.ym * y), want), 1e-12);
            PYFrame.b_Print_Pass = true;
            Written w = Capture_All([] { Compute_Weak_Rock_PY_Curve(1); });
            PYFrame.b_Print_Pass = false;
            const auto points = Line8_Points(w.plot);
            ASSERT_GE(points.size(), 2u);
            // Its end (ym y_A, pm p(y_A)) lies on the quarter-power branch,
            // which meets the line within 0.2 % (the stored exponent 1.333).
            EXPECT_LT(Relative(points[1].p / points[1].y, want), 2e-3);
        }
    }
}

// The multipliers end to end: a p-multiplier on a weak rock gives the
// pile-head deflection of the same rock with its strength and initial
// modulus scaled by it (p_ur and K_ir both scale, y_A stays), exactly; a
// y-multiplier that of the rock with k_rm times it and Eir divided by it,
// up to y_A, whose stored exponent 1.333 moves it by ym^-0.00025.
TEST(WeakRock, MultipliersMatchTheScaledRock) {
    struct Case {
        double pm, ym, krm;   // the rock of qu 500 psi, Eir 50000 psi with multipliers
        double qu, Eir, krm2; // its twin without them
        double tolerance;
    };
    const Case cases[] = {
        {0.6, 1.0, 0.0005, 300.0, 30000.0, 0.0005, 1e-6},
        {0.3, 1.0, 0.0005, 150.0, 15000.0, 0.0005, 1e-6},
        {1.0, 2.0, 0.00025, 500.0, 25000.0, 0.0005, 1e-3},
    };
    const auto rock = [](double qu, double Eir, double krm) {
        const std::string row = "130.0 " + Num(qu) + " " + Num(Eir) + " 50.0 " + Num(krm) + "\n";
        return "1\n10 0.0 70.0\n" + row + row;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("pm " + std::to_string(c.pm) + " ym " + std::to_string(c.ym));
        double head[2] = {0.0, 0.0};
        for (int twin = 0; twin <= 1; ++twin) {
            TestPile p;
            p.length = 70.0;
            p.increments = 100;
            p.cases = {{1, 60000.0, 100000.0, 0.0}};
            if (twin == 0) {
                p.extra_options = "UsePYModifiers YES\n";
                p.soil = rock(500.0, 50000.0, c.krm) + "GROUPEFF\n2\n1 0.0 " + Num(c.pm) + " " +
                         Num(c.ym) + "\n2 70.0 " + Num(c.pm) + " " + Num(c.ym) + "\n";
            } else {
                p.soil = rock(c.qu, c.Eir, c.krm2);
            }
            ASSERT_EQ(Run_Input(Pile_Input(p)).result, 0);
            ASSERT_TRUE(Results.b_Case_Converged(1));
            head[twin] = Results.CaseHeadDeflection(1);
        }
        EXPECT_GT(head[0], 0.0);
        EXPECT_LT(Relative(head[0], head[1]), c.tolerance);
    }
}

// The stored decimal of the RQD reduction: at RQD 100 alpha_r is
// 1 - 100 * 0.006666666667, not 1/3, and beyond 16 y_rm p = p_ur.
TEST(WeakRock, RQDReductionIsTheStoredDecimal) {
    US_Rock();
    Both_Rows(Strength.LayerRQD, 100.0);
    const double alpha = 1.0 - 0.006666666667 * 100.0;
    const double pur = alpha * 1000.0 * 24.0 * (1.0 + 1.4 * (24.0 + 1e-8) / 24.0);
    EXPECT_DOUBLE_EQ(Modulus(Compute_Weak_Rock_PY_Curve, 1.0), pur);
}

// The depth into the rock runs through rock layers directly above: below a
// 24 in vuggy limestone the top node is 24 in into the rock; below sand it
// is at the rock's top (x_r = 1e-8, k_ir = 100, p_ur = alpha_r qu b).
TEST(WeakRock, DepthIntoTheRockThroughTheLayersAbove) {
    struct Case {
        const char* name;
        int above;
        double p;  // at y = 1e-3
    };
    for (const Case& c : {Case{"below vuggy limestone", kVuggy, 10315.871347755432},
                          Case{"below sand", kSand, 4298.279729694041}}) {
        SCOPED_TRACE(c.name);
        Rock_Below(c.above);
        Nodes.NodeDeflection(1) = 1e-3;
        Rock_Layer_2();
        EXPECT_EQ(Err.i_ErrorNumber, 0);
        EXPECT_LT(Relative(Nodes.NodeSoilModulus(1) * 1e-3, c.p), 1e-9);
    }
}

TEST(WeakRock, Warnings) {
    struct Case {
        const char* name;
        int units;
        double qu, krm;
        bool interface;
        std::vector<int> raised;
    };
    const Case cases[] = {
        {"reasonable", 1, 300.0, 1e-4, false, {}},
        {"weak, US", 1, 50.0, 1e-4, false, {3071}},
        {"weak on an interface", 1, 50.0, 1e-4, true, {}},
        {"strong, US", 1, 600.0, 1e-4, false, {3072}},
        {"weak, SI", 2, 500.0, 1e-4, false, {3073}},
        {"strong, SI", 2, 4000.0, 1e-4, false, {3074}},
        {"small k_rm", 1, 300.0, 1e-5, false, {316}},
        {"large k_rm", 1, 300.0, 1e-3, false, {317}},
        {"largest k_rm accepted", 1, 300.0, 0.01, false, {317}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.interface) {
            Rock_Below(kWeakRock);
        } else {
            US_Rock();
            Opt.IUNITS = c.units;
        }
        for (int L = 1; L <= Layers.i_Number_of_Layers; ++L) {
            Both_Rows(Strength.LayerCohesion, c.qu, L);
            Both_Rows(Strength.LayerKrm, c.krm, L);
        }
        Nodes.NodeDeflection(1) = 0.01;
        Compute_Weak_Rock_PY_Curve(Layers.i_Number_of_Layers);
        EXPECT_EQ(Err.i_ErrorNumber, 0);
        for (int w : {3071, 3072, 3073, 3074, 316, 317}) {
            const bool want = std::find(c.raised.begin(), c.raised.end(), w) != c.raised.end();
            EXPECT_EQ(Warn.i_WarningCount(w), want ? 1 : 0) << w;
        }
    }
}

// A strength of 0 or less off an interface: input error 62. US runs count
// the weak-rock warning first, SI runs stop before theirs.
TEST(WeakRock, StrengthNotPositiveIsInputError62) {
    for (int units : {1, 2}) {
        SCOPED_TRACE(units);
        units == 1 ? US_Rock() : SI_Rock();
        Both_Rows(Strength.LayerCohesion, 0.0);
        Written w = Capture_All([] { Modulus(Compute_Weak_Rock_PY_Curve, 0.01); });
        EXPECT_EQ(Err.i_ErrorNumber, 162);
        EXPECT_EQ(Warn.i_WarningCount(kWarningWeakRockStrengthLowUS), units == 1 ? 1 : 0);
        EXPECT_EQ(Warn.i_WarningCount(kWarningWeakRockStrengthLowSI), 0);
        std::vector<std::string> box = {
            "**** Input Data Error No. 62 ****", "",
            "Problem:   The input value for compressive strength is less than or equal to zero.", "",
            "Solution:  Check the input values for layer 1"};
        EXPECT_EQ(w.messages, box);
        box.insert(box.end(), {"", "", "Quarn ended prematurely due to input error number INP00062"});
        EXPECT_EQ(w.report, box);
    }
}

// A strength below 1e-10 at a node after the layer's first: input error 16.
TEST(WeakRock, NearZeroStrengthBelowTheFirstNodeIsInputError16) {
    US_Rock();
    Both_Rows(Strength.LayerCohesion, 1e-11);
    Nodes_At({24.0, 48.0});
    Written w = Capture_All([] { Compute_Weak_Rock_PY_Curve(1); });
    EXPECT_EQ(Err.i_ErrorNumber, 116);
    const std::vector<std::string> box = {
        "**** Input Data Error No. 16 ****", "",
        "An error was detected when computing the p-y curve for weak rock.",
        "Problem:   The input value for the compressive strength of a weak rock was ",
        "           input as negative or zero (0).", "",
        "Solution:  Check the depth values for soil layering and soil shear strength ",
        "           values and correct the input data.", ""};
    EXPECT_EQ(w.messages, box);
}

TEST(WeakRock, StrainFactorOutOfRangeIsInputError63) {
    for (double krm : {0.0, 0.011}) {
        SCOPED_TRACE(krm);
        US_Rock();
        Both_Rows(Strength.LayerKrm, krm);
        Written w = Capture_All([] { Modulus(Compute_Weak_Rock_PY_Curve, 0.01); });
        EXPECT_EQ(Err.i_ErrorNumber, 163);
        const std::vector<std::string> head = {
            "**** Input Data Error No. 63 ****", "",
            "Problem:  The input value for k_rm for weak rock is less than or equal to zero ",
            "          or greater than 0.01 at depth = 24.000 in"};
        EXPECT_EQ(w.messages, head);
        std::vector<std::string> want = head;
        // Depths and k_rm of the rows in 10 columns, 3 blanks between.
        const std::string krm_text = krm == 0.0 ? "      0.00" : "   0.01100";
        want.insert(want.end(), {"Solution: Check the input values for layer 1", "", "The input data are:", "",
                                 "   Depth        k_rm   ", "   in", "----------   ----------",
                                 "      0.00   " + krm_text, "  240.0000   " + krm_text, "", "", "",
                                 "Quarn ended prematurely due to input error number INP00063"});
        EXPECT_EQ(w.report, want);
    }
}

// A pile of no width leaves y_rm = 0: runtime error 22.
TEST(WeakRock, NoStrainDeflectionIsRuntimeError22) {
    US_Rock();
    Props.PropPointDiameter(1) = Props.PropPointDiameter(2) = 0.0;
    Written w = Capture_All([] { Modulus(Compute_Weak_Rock_PY_Curve, 0.01); });
    EXPECT_EQ(Err.i_ErrorNumber, 222);
    std::vector<std::string> box = {
        "**** Runtime Error No. 22 ****", "",
        "An error was detected when computing the p-y curve for weak rock. ",
        "Problem:  The input value for k_rm is less than or equal to zero. ",
        "Solution: Check the input values for weak rock properties in soil layer 1", ""};
    EXPECT_EQ(w.messages, box);
    std::vector<std::string> report = box;
    report.insert(report.end(), {"", "", "Quarn ended prematurely due to runtime error number RUN00022"});
    EXPECT_EQ(w.report, report);
}

// The initial modulus at a depth: linear between the layer's two values;
// a layer of no thickness is runtime error 20, the error stop first.
TEST(WeakRock, InitialModulusAtADepth) {
    US_Rock();
    Layers.LayerSubgradeKBottom(1) = 2.0e5;
    EXPECT_DOUBLE_EQ(fn_WeakRockPropertyAtDepth(1, 60.0), 1.25e5);
    Layers.XLayerBottom(1) = 0.0;
    double v = -1.0;
    Written w = Capture_All([&v] { v = fn_WeakRockPropertyAtDepth(1, 0.0); });
    EXPECT_EQ(v, 0.0);
    EXPECT_EQ(Err.i_ErrorNumber, 220);
    const std::vector<std::string> box = {
        "**** Runtime Error No. 20 ****", "",
        "Problem:  The top and bottom elevations for weak rock layer are equal.",
        "Solution: Correct the input data for elevations defining weak rock layer.", ""};
    EXPECT_EQ(w.messages, box);
    std::vector<std::string> report = {"", "", "Quarn ended prematurely due to runtime error number RUN00020"};
    report.insert(report.end(), box.begin(), box.end());
    EXPECT_EQ(w.report, report);
}

// The model does not use the number of cycles and leaves it as it found
// it; the input completion raises it for a profile with weak rock.
TEST(WeakRock, NumberOfCyclesIsLeftAlone) {
    for (const double cycles : {0.0, -3.0, 5.0}) {
        US_Rock();
        Opt.Num_Load_Cycles = cycles;
        Modulus(Compute_Weak_Rock_PY_Curve, 0.01);
        EXPECT_EQ(Opt.Num_Load_Cycles, cycles) << cycles;
    }
}

// A node on an interface where both rocks have no strength: no ultimate
// resistance, so no initial line; the spring is the initial slope at every
// deflection rather than 0/0, and the meeting point's failure is noted.
TEST(WeakRock, NoUltimateResistanceGivesTheInitialSlope) {
    // 24 in into the rock through the weak rock above.
    const double Kir = (100.0 + 400.0 * (24.0 + 1e-8) / 72.0) * 1.0e5;
    for (double y : {0.0, 0.01, 1.0}) {
        SCOPED_TRACE(y);
        Rock_Below(kWeakRock);
        Strength.LayerCohesion(2) = Strength.LayerCohesion(3) = 0.0;
        Nodes.NodeDeflection(1) = y;
        Written w = Capture_All(Rock_Layer_2);
        EXPECT_EQ(Err.i_ErrorNumber, 0);
        EXPECT_LT(Relative(Nodes.NodeSoilModulus(1), Kir), 1e-12);
        EXPECT_EQ(w.messages, std::vector<std::string>{" ERROR 2 BEFORE EQN 11"});
    }
}

// An initial modulus of 0: no initial line either; the curve is the
// quarter-power curve from 0 and every printed point is a number.
TEST(WeakRock, ZeroInitialModulus) {
    US_Rock();
    Layers.LayerSubgradeKTop(1) = Layers.LayerSubgradeKBottom(1) = 0.0;
    EXPECT_EQ(Modulus(Compute_Weak_Rock_PY_Curve, 0.0), 0.0);
    // 0.5 p_ur (0.01 / 0.012)^0.25 with p_ur = 38400 lb/in.
    EXPECT_LT(Relative(Modulus(Compute_Weak_Rock_PY_Curve, 0.01) * 0.01, 18344.501614323955), 1e-9);
    PYFrame.b_Print_Pass = true;
    Written w = Capture_All([] { Compute_Weak_Rock_PY_Curve(1); });
    const auto points = Line8_Points(w.plot);
    ASSERT_EQ(points.size(), 17u);
    for (const PlotPoint& q : points) EXPECT_TRUE(std::isfinite(q.y) && std::isfinite(q.p));
    EXPECT_EQ(points[0].p, 0.0);
    // Points 1 and 2 (y_A = 0) fall in the power branch at y = 0.
    EXPECT_EQ(w.messages, (std::vector<std::string>{" ERROR 3", " ERROR 3"}));
}

TEST(WeakRock, PrintedBlockAndCurve) {
    US_Rock();
    PYFrame.b_Print_Pass = true;
    Written w = Capture_All([] { Compute_Weak_Rock_PY_Curve(1); });
    std::vector<std::string> want = {
        "", "", "p-y Curve Computed Using Weak Rock Criteria", "",
        Value_Line("Soil Layer Number", "           1"),
        Value_Line("Depth of top of Layer 1 below pile head", "       0.000 ft"),
        Value_Line("Depth of p-y curve below pile head", "       2.000 ft"),
        Value_Line("Depth of p-y curve below ground surface", "       2.000 ft"),
        Value_Line("Pile diameter", "      24.000 in"),
        Value_Line("Average effective unit weight", "     138.240 pcf"),
        Value_Line("Unconfined compressive strength", "    1000.000 psi"),
        Value_Line("Eir", "     100000. psi"),
        Value_Line("RQD", "      50.000 %"),
        Value_Line("k_rm", "     0.00050"),
        Value_Line("Alpha_r", "       0.667"),
        Value_Line("Xr", "      24.000 in"),
        Value_Line("kir", "        233."),
        Value_Line("Mir", " 2.33333E+07 psi"),
        Value_Line("Yu", "     0.90000 in"),
        Value_Line("Yrm", "     0.01200 in"),
        Value_Line("Y_A", " 3.37474E-04 in"),
        Value_Line("Pu", "   38400.000 lb/in"),
        Value_Line("p-multiplier", "     1.00000"),
        Value_Line("y-multiplier", "     1.00000"),
        "", "   y, inches         p, lbs/in   ", "---------------   ---------------",
        "       0.00000           0.00000",
        // y_A is printed in F11.8.
        "    0.00033747" + Fmt("      %12.5f", 7862.596713)};
    // y_A + f (16 y_rm - y_A) for f = 0.02 ... 0.9, then 16 y_rm and 20 y_rm.
    const double y[15] = {0.00417072453, 0.00800397505, 0.01183722557, 0.01567047609, 0.01950372661,
                          0.03866997921, 0.05783623181, 0.07700248441, 0.09616873701, 0.1153349896,
                          0.1345012422, 0.1536674948, 0.1728337474, 0.192, 0.24};
    const double p[15] = {14742.08103, 17351.31319, 19134.55639, 20524.68332, 21678.80393,
                          25724.64569, 28448.27351, 30558.50486, 32304.60204, 33806.18685,
                          35130.75563, 36320.46668, 37403.56985, 38400.00001, 38400.00001};
    for (int j = 0; j < 15; ++j) want.push_back(Fmt("  %12.5f", y[j]) + Fmt("      %12.5f", p[j]));
    want.push_back("");
    EXPECT_EQ(w.report, want);
    ASSERT_EQ(w.plot.size(), 18u);
    EXPECT_EQ(w.plot[0].substr(0, 20), "  2.4000000E+01   17");
    EXPECT_EQ(w.plot[0].substr(119), "Line 7:  Weak rock p-y curve depth (in), no. p-y points on curve no. 1");
    EXPECT_EQ(w.plot[17].substr(119), "Line 8(17): y(in), p(lb/in), for weak rock");
}

TEST(WeakRock, PrintedBlockInSIUnits) {
    SI_Rock();
    PYFrame.b_Print_Pass = true;
    Written w = Capture_All([] { Compute_Weak_Rock_PY_Curve(1); });
    EXPECT_GE(Find_Line(w.report, Value_Line("Depth of p-y curve below pile head", "       0.600 m")), 0);
    EXPECT_GE(Find_Line(w.report, Value_Line("Pile diameter", "     600.000 mm")), 0);
    EXPECT_GE(Find_Line(w.report, Value_Line("Average effective unit weight", "    20.00000 kN/m3")), 0);
    EXPECT_GE(Find_Line(w.report, Value_Line("Unconfined compressive strength", "    6895.000 kPa")), 0);
    EXPECT_GE(Find_Line(w.report, Value_Line("Pu", "    6619.200 kN/m")), 0);
    EXPECT_EQ(w.plot[17].substr(119), "Line 8(17): y(m),  p(kN/m),  for weak rock");
}

// Yrm = k_rm b, a fraction of a millimetre in metres: with five decimals
// 1.23e-4 x 0.6 m = 7.38e-5 m printed as 0.00007, 5 % off.
TEST(WeakRock, PrintedYrmKeepsItsDigits) {
    struct Case {
        void (*setup)();
        double krm;
        const char* line;
    };
    const Case cases[] = {
        {[] { US_Rock(); }, 5.0e-4, "     0.01200 in"},
        {[] { US_Rock(); }, 1.23e-4, "     0.00295 in"},  // 0.002952
        {SI_Rock, 5.0e-4, "   0.0003000 m"},
        {SI_Rock, 1.23e-4, "   0.0000738 m"},
    };
    for (const Case& c : cases) {
        c.setup();
        Both_Rows(Strength.LayerKrm, c.krm);
        PYFrame.b_Print_Pass = true;
        Written w = Capture_All([] { Compute_Weak_Rock_PY_Curve(1); });
        EXPECT_GE(Find_Line(w.report, Value_Line("Yrm", c.line)), 0) << c.line;
    }
}

TEST(WeakRock, PrintedCurveMatchesTheAnalysis) {
    US_Rock(100.0);
    Multipliers(0.7, 1.5);
    PYFrame.b_Print_Pass = true;
    Written w = Capture_All([] { Compute_Weak_Rock_PY_Curve(1); });
    const auto points = Line8_Points(w.plot);
    ASSERT_EQ(points.size(), 17u);
    PYFrame.b_Print_Pass = false;
    for (std::size_t j = 2; j < points.size(); ++j) {
        const double Es = Modulus(Compute_Weak_Rock_PY_Curve, points[j].y);
        EXPECT_LT(Relative(Es * points[j].y, points[j].p), 1e-6) << j;
    }
}

// A pile in weak rock, end to end: the rock criterion has no cyclic form,
// so static and cyclic loading give the same pile-head deflection; the
// weak rock layer is marked as rock.
TEST(WeakRock, PileConvergesStaticAndCyclic) {
    const auto head = Head_Deflections_Static_Cyclic(
        "1\n10 0.0 60.0\n140.0 300.0 50000.0 70.0 0.0005\n140.0 300.0 50000.0 70.0 0.0005\n",
        50000.0, [] { EXPECT_TRUE(Layers.b_LayerBelowRock(1)); });
    EXPECT_GT(head[0], 0.0);
    EXPECT_DOUBLE_EQ(head[1], head[0]);
}

} // namespace
} // namespace quarn::test
