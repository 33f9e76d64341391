// p-y curves printed at requested depths: the three modes, the Line 6
// count, depths above the ground, battered piles, the extension to the
// computed deflections, and the pile's nodes given back afterwards.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/result_tables.hpp"
#include "driver/pile_input.hpp"
#include "soil/py_layer_setup.hpp"
#include "soil/soil_services.hpp"

namespace quarn::test {
namespace {

using namespace pylayer;

constexpr double kCos10 = 0.984807753012208;  // cos 10 degrees

// A pile 480 in long and 24 in wide in 40 increments of 12 in; sand from 0
// to 120 in, frozen soil to 240 in, elastic subgrade (k = 100 pci) to 480 in;
// printed depths as given.
void Profile(const std::vector<double>& depths) {
    One_Layer(kSand, 1, 24.0, 480.0, 0.0, 120.0, 0.0);
    Opt.Num_Pile_Increments = 40;
    PYFrame.b_Print_Pass = true;
    Controls.i_NumNodes = 41;
    Layers.i_Number_of_Layers = 3;
    const int codes[] = {kSand, kFrozen, kElastic};
    const double bounds[] = {0.0, 120.0, 240.0, 480.0};
    Strength.Num_StrengthRows = Strength.Num_UnitWeightRows = 6;
    for (int L = 1; L <= 3; ++L) {
        Layers.i_SoilLayer_py_Type(L) = codes[L - 1];
        Layers.XLayerTop(L) = bounds[L - 1];
        Layers.XLayerBottom(L) = bounds[L];
        for (int r = 2 * L - 1; r <= 2 * L; ++r)
            Strength.LayerPointDepth(r) = Strength.LayerUnitWeightDepth(r) = bounds[r % 2 == 1 ? L - 1 : L];
        Both_Rows(Strength.LayerUnitWeight, 0.0625, L);
        Both_Rows(Strength.LayerFrictionAngle, 35.0, L);
        Both_Rows(Strength.LayerElasticSubgrade, 100.0, L);
    }
    Layers.LayerSubgradeKTop(1) = Layers.LayerSubgradeKBottom(1) = 100.0;
    PYOut.Num_PYOutputDepths = int(depths.size());
    for (std::size_t k = 0; k < depths.size(); ++k) PYOut.PYOut_Depth(int(k) + 1) = depths[k];
}

void Batter(double slope_deg, double batter_deg) {
    BatterSlope.GroundSlopeAngle = slope_deg * kPi / 180.0;
    BatterSlope.PileBatterAngle = batter_deg * kPi / 180.0;
    BatterSlope.SlopeMinusBatterAngle = BatterSlope.GroundSlopeAngle - BatterSlope.PileBatterAngle;
}

// The nodes of the pile: 41 every 12 in along it, the last at 480 exactly.
void Expect_Pile_Nodes(double cos_batter = 1.0) {
    EXPECT_EQ(Controls.i_NumNodes, 41);
    EXPECT_DOUBLE_EQ(Controls.IncrementLength, 12.0);
    for (int i = 1; i <= 41; ++i) {
        EXPECT_DOUBLE_EQ(Nodes.NodeDepth(i), 12.0 * (i - 1)) << i;
        EXPECT_DOUBLE_EQ(Nodes.NodeDepthVertical(i), 12.0 * (i - 1) * cos_batter) << i;
    }
    EXPECT_EQ(Nodes.NodeDepth(41), 480.0);
}

std::string Line6(const std::vector<std::string>& plot) {
    for (const std::string& r : plot)
        if (r.size() > 119 && r.substr(119) == "Line 6 : number of output p-y curves") return r.substr(0, 5);
    return "";
}

TEST(PrintedPYCurves, NoDepthsGiveAHeadingAndAZeroCount) {
    Profile({});
    Nodes.NodeDepth(3) = -5.0;
    Written w = Capture_All([] { Write_PY_Curves_At_Depths(0); });
    ASSERT_EQ(w.plot.size(), 1u);
    EXPECT_EQ(Line6(w.plot), "    0");
    EXPECT_EQ(Count_Lines_Starting(w.report, "                    p-y Curves Reported for Specified Depths"), 1);
    EXPECT_EQ(w.messages, (std::vector<std::string>{"", "Computing p-y curves for output at user-specified depths."}));
    Expect_Pile_Nodes();
    EXPECT_EQ(Layers.i_TopNodeInLayer(1), 1);  // the layer map is the pile's again
    EXPECT_EQ(Layers.i_TopNodeInLayer(2), 11);
}

// Five depths flat: two in sand, one in frozen soil (no routine), two in the
// elastic subgrade; the frozen layer still ends with its two blank lines.
// On sloping ground sand prints two curves a depth, the elastic subgrade one.
TEST(PrintedPYCurves, CountOfLine6) {
    struct Case {
        double slope_deg;
        const char* count;
    };
    for (const Case& c : {Case{0.0, "    4"}, Case{10.0, "    6"}}) {
        SCOPED_TRACE(c.slope_deg);
        Profile({30.0, 60.0, 150.0, 300.0, 360.0});
        Batter(c.slope_deg, 0.0);
        Written w = Capture_All([] { Write_PY_Curves_At_Depths(0); });
        EXPECT_EQ(Err.i_ErrorNumber, 0);
        EXPECT_EQ(Line6(w.plot), c.count);
        const int sides = c.slope_deg == 0.0 ? 1 : 2;
        EXPECT_EQ(Count_Lines_Starting(w.report, "p-y Curve in Sand for Static"), 2 * sides);
        EXPECT_EQ(Count_Lines_Starting(w.report, "p-y Curve for Elastic Subgrade"), 2);
        // Line 7 carries the curve numbers: 2 (k - 1) + s on two sides.
        std::vector<std::string> labels;
        for (const std::string& r : w.plot)
            if (r.size() > 126 && r.compare(119, 7, "Line 7:") == 0) labels.push_back(r.substr(r.size() - 1));
        EXPECT_EQ(labels, sides == 1 ? (std::vector<std::string>{"1", "2", "4", "5"})
                                     : (std::vector<std::string>{"1", "2", "3", "4", "4", "5"}));
        Expect_Pile_Nodes();
    }
    // The frozen layer's two blank lines stand between the sand's last curve
    // and the subgrade's first: five blank lines in a row there.
    Profile({30.0, 150.0, 300.0});
    Written w = Capture_All([] { Write_PY_Curves_At_Depths(0); });
    const int at = Find_Line(w.report, "p-y Curve for Elastic Subgrade");
    ASSERT_GE(at, 8);
    for (int j = at - 7; j < at; ++j) EXPECT_EQ(w.report[std::size_t(j)], "") << j;
    EXPECT_NE(w.report[std::size_t(at - 8)], "");
}

// Mode 1 only checks the depths and leaves them in the first nodes.
TEST(PrintedPYCurves, ValidationOnlyPrintsNothing) {
    Profile({30.0, 300.0});
    Batter(0.0, 10.0);
    Written w = Capture_All([] { Write_PY_Curves_At_Depths(1); });
    EXPECT_TRUE(w.report.empty());
    EXPECT_TRUE(w.plot.empty());
    EXPECT_TRUE(w.messages.empty());
    EXPECT_EQ(Controls.i_NumNodes, 41);
    EXPECT_EQ(Nodes.NodeDepthVertical(2), 300.0);
    EXPECT_DOUBLE_EQ(Nodes.NodeDepth(2), 300.0 / kCos10);
    EXPECT_EQ(PYFrame.PYOutputDepth(2), 300.0);
}

// A depth above the ground: input error 23, which stops no run; no curve
// is printed and the nodes are given back. A depth at the ground is taken.
TEST(PrintedPYCurves, DepthAboveTheGroundIsNonFatalInputError23) {
    struct Case {
        double depth;
        bool error;
    };
    for (const Case& c : {Case{11.999, true}, Case{12.0, false}}) {
        SCOPED_TRACE(c.depth);
        Profile({c.depth, 60.0});
        Layers.XLayerTop(1) = Layers.GroundSurfaceDepth = 12.0;
        Strength.LayerPointDepth(1) = Strength.LayerUnitWeightDepth(1) = 12.0;
        for (int mode : {0, 1}) {
            Written w = Capture_All([mode] { Write_PY_Curves_At_Depths(mode); });
            EXPECT_EQ(Err.i_ErrorNumber, 0);
            if (!c.error) {
                EXPECT_EQ(Find_Line(w.report, "**** Input Data Error No. 23 (This error is non-fatal) ****"), -1);
                continue;
            }
            const std::vector<std::string> box = {
                "**** Input Data Error No. 23 (This error is non-fatal) ****", "",
                "p-y curves cannot be generated at depth number 1",
                "The specified depth for the generated p-y curve is 11.999 in",
                "This depth is above the ground surface for this soil profile.", "",
                "The elevation of the ground surface is 12.000 in below the top of the pile.", ""};
            std::vector<std::string> messages = mode == 0
                ? std::vector<std::string>{"", "Computing p-y curves for output at user-specified depths."}
                : std::vector<std::string>{};
            messages.insert(messages.end(), box.begin(), box.end());
            EXPECT_EQ(w.messages, messages) << mode;
            EXPECT_EQ(Count_Lines_Starting(w.report, "p-y Curve in Sand"), 0);
            ASSERT_EQ(w.plot.size(), 1u);
            EXPECT_EQ(w.plot[0].substr(0, 20), "  1.1999000E+01    0");
            EXPECT_EQ(w.plot[0].substr(119), "Line 7:  p-y curve depth, no. p-y points");
            Expect_Pile_Nodes();
        }
    }
}

// A pile battered by 10 degrees on level ground: each depth d is read at
// the vertical depth d and at d / cos 10 along the pile, and sand prints
// both sides. The nodes come back along the battered pile.
TEST(PrintedPYCurves, BatteredPile) {
    Profile({60.0});
    Batter(0.0, 10.0);
    Written w = Capture_All([] { Write_PY_Curves_At_Depths(0); });
    EXPECT_EQ(Line6(w.plot), "    2");
    EXPECT_GE(Find_Line(w.report, Value_Line("Depth of p-y curve below pile head", "       5.000 ft")), 0);
    EXPECT_EQ(Count_Lines_Starting(w.report, "p-y Curve in Sand for Static"), 2);
    EXPECT_GE(Find_Line(w.report, Value_Line("Pile batter angle", "      10.000 degrees")), 0);
    Expect_Pile_Nodes(kCos10);
    EXPECT_DOUBLE_EQ(Nodes.NodeDepthVertical(41), 480.0 * kCos10);
}

// After the load cases (mode 2) the curves stretch to the largest computed
// deflection at their depth, read along the pile from the envelope of the
// nodes: 10 - 0.1 (i - 1) in at node i, 12 in apart, gives 9.45 in at
// 66 in and, 10 degrees battered, 9.44152 in at 66 / cos 10 = 67.0181 in.
TEST(PrintedPYCurves, ExtensionToTheComputedDeflections) {
    struct Case {
        double batter_deg, largest;
    };
    for (const Case& c : {Case{0.0, 9.45}, Case{10.0, 9.5 - 0.1 * (66.0 / kCos10 - 60.0) / 12.0}}) {
        SCOPED_TRACE(c.batter_deg);
        Profile({300.0});
        PYOut.PYOut_Depth(1) = 66.0;
        Layers.i_SoilLayer_py_Type(1) = kElastic;
        Batter(0.0, c.batter_deg);
        Opt.i_Extend_PY_Curves = 1;
        for (int i = 1; i <= 41; ++i) NodeResults.NodeMaxDeflection(i) = 10.0 - 0.1 * (i - 1);
        Written w = Capture_All([] { Write_PY_Curves_At_Depths(2); });
        EXPECT_NEAR(PYFrame.PYOutputMaxDeflection(1), c.largest, 1e-12);
        const auto points = Line8_Points(w.plot);
        ASSERT_EQ(points.size(), 17u);
        // Elastic subgrade: its last default point 0.2 b = 4.8 in moves to the
        // largest deflection, p = k b y there.
        EXPECT_NEAR(points[16].y, c.largest, 1e-6);
        EXPECT_NEAR(points[16].p, 2400.0 * c.largest, 1e-3);
        Expect_Pile_Nodes(c.batter_deg == 0.0 ? 1.0 : kCos10);
    }
}

// An error of a model in the print pass ends the printing at once; the
// printed depths stay in the nodes, for the run ends.
TEST(PrintedPYCurves, AModelErrorEndsThePrinting) {
    Profile({30.0, 300.0});
    Both_Rows(Strength.LayerFrictionAngle, 0.0, 1);
    Written w = Capture_All([] { Write_PY_Curves_At_Depths(0); });
    EXPECT_EQ(Err.i_ErrorNumber, 108);
    EXPECT_EQ(Count_Lines_Starting(w.report, "p-y Curve for Elastic Subgrade"), 0);
    EXPECT_EQ(Nodes.NodeDepth(1), 30.0);
}

// End to end: an elastic pile in an elastic subgrade (Es = k b = 2400
// lb/in^2) with a head shear of 600 kips. Printed before the load cases,
// the curve at the head has its default points; extended after them, its
// last point is the head deflection 2 H beta / Es = 5.996 in of the long
// beam on elastic foundation.
TEST(PrintedPYCurves, WholeRunBeforeAndAfterTheLoadCases) {
    const double beta = std::pow(2400.0 / (4.0 * 29.0e6 * 1000.0), 0.25);
    const double y0 = 2.0 * 600000.0 * beta / 2400.0;
    for (bool extend : {false, true}) {
        SCOPED_TRACE(extend);
        TestPile p;
        p.extra_options = std::string("PrintPYCurves YES\n") + (extend ? "ExtendPYCurvesMaximumDisp YES\n" : "");
        p.soil = "1\n" + Elastic_Layer(0.0, 120.0, 100.0, 100.0);
        p.cases = {{1, 600000.0, 0.0, 0.0}};
        std::string input = Pile_Input(p);
        input.insert(input.rfind("END\n"), "DEPTHS OF PRINTED P-Y CURVES\n2\n1 0.0\n2 10.0\n");
        const RunOutput out = Run_Input(input);
        ASSERT_EQ(out.result, 0);
        EXPECT_EQ(Line6(out.plot), "    2");
        const int curves = Find_Line(out.report, "p-y Curve for Elastic Subgrade");
        int results = -1;
        for (std::size_t i = 0; i < out.report.size(); ++i)
            if (out.report[i].find("Computed Values of Pile Loading and Deflection") != std::string::npos) {
                results = int(i);
                break;
            }
        ASSERT_GE(curves, 0);
        ASSERT_GE(results, 0);
        EXPECT_EQ(curves > results, extend);
        const auto points = Line8_Points(out.plot);
        ASSERT_EQ(points.size(), 34u);
        EXPECT_NEAR(points[16].y, extend ? y0 : 4.8, extend ? 0.005 * y0 : 1e-9);
        EXPECT_NEAR(points[16].p, 2400.0 * points[16].y, 1e-3 * points[16].p);
        EXPECT_EQ(Controls.i_NumNodes, 501);
    }
}

} // namespace
} // namespace quarn::test
