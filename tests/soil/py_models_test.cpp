// The elastic subgrade and the user-input p-y curves, in the analysis pass
// (the secant modulus of a node) and in the print pass (report block,
// printed table, plot records). Values are the models' rules by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "common/control_tables.hpp"
#include "common/error_state.hpp"
#include "common/global_tables.hpp"
#include "common/model_keys.hpp"
#include "common/node_arrays.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/pile_sections.hpp"
#include "common/py_frame.hpp"
#include "common/soil_tables.hpp"
#include "driver/units.hpp"
#include "input/section_body.hpp"
#include "input/section_readers.hpp"
#include "run_helper.hpp"
#include "soil/py_models.hpp"

namespace quarn::test {
namespace {

// One layer from 0 to 120 in (10 ft), a 24 in pile 240 in long, and one
// node (or printed depth) at 60 in, mid-layer.
void Set_Up(int code) {
    Reset_Global_Tables();
    Fill_Model_Keys();
    Opt.IUNITS = 1;
    Set_Unit_Labels(1);
    Sections.PileLength = 240.0;
    Sections.Num_Pile_Sections = 1;
    Props.Num_Diameter_Points = 2;
    Props.PropPointDepth(2) = 240.0;
    Props.PropPointDiameter(1) = Props.PropPointDiameter(2) = 24.0;
    Controls.i_NumNodes = 1;
    Controls.IncrementLength = 10.0;
    Controls.i_LayerFirstNode = Controls.i_LayerLastNode = 1;
    Nodes.NodeDepth(1) = Nodes.NodeDepthVertical(1) = 60.0;
    PYFrame.PYOutputDepth(1) = PYOut.PYOut_Depth(1) = 60.0;
    Layers.i_Number_of_Layers = 1;
    Layers.i_SoilLayer_py_Type(1) = code;
    Layers.XLayerTop(1) = 0.0;
    Layers.XLayerBottom(1) = 120.0;
    Strength.Num_StrengthRows = 2;
    Strength.LayerPointDepth(1) = 0.0;
    Strength.LayerPointDepth(2) = 120.0;
}

// Multipliers pm and ym over the whole layer.
void Multipliers(double pm, double ym) {
    Opt.b_PY_Modifiers = true;
    Opt.Num_PYMod_Points = 2;
    PYMods.PYModDepth(2) = 240.0;
    for (int j = 1; j <= 2; ++j) {
        PYMods.PYModPMultiplier(j) = pm;
        PYMods.PYModYMultiplier(j) = ym;
    }
}

// Runs `body` with the report and plot files open; returns the report and
// fills `plot`.
std::vector<std::string> Capture_Both(const std::function<void()>& body, std::vector<std::string>& plot) {
    TempDir dir;
    Unit7.Open((dir.path() / "p.txt").string());
    auto report = Capture_Report(body);
    Unit7.Close();
    plot = Read_Lines(dir.path() / "p.txt");
    return report;
}

std::string Row(double y, double p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "  %12.5f      %12.5f", y, p);  // " " F11.5 for these values
    return buf;
}

std::string Value_Line(const std::string& label, const std::string& value) {
    return label + std::string(55 - label.size(), ' ') + "= " + value;
}

// ---- elastic subgrade -------------------------------------------------------

// k 100 pci at the top and 300 pci at the bottom: 200 pci at mid-layer, and
// Es = k b = 4800 lb/in^2 at every deflection.
void Elastic_Layer() {
    Set_Up(16);
    Strength.LayerElasticSubgrade(1) = 100.0;
    Strength.LayerElasticSubgrade(2) = 300.0;
}

TEST(ElasticSubgrade, ModulusIsKTimesWidthAtAnyDeflection) {
    for (double y : {0.0, 0.01, 1.5, -3.0}) {
        Elastic_Layer();
        Nodes.NodeDeflection(1) = y;
        Compute_Elastic_Subgrade_PY_Curve(1);
        EXPECT_DOUBLE_EQ(Nodes.NodeSoilModulus(1), 4800.0) << y;
    }
    // A y-multiplier of 2 halves it.
    Elastic_Layer();
    Multipliers(1.0, 2.0);
    Compute_Elastic_Subgrade_PY_Curve(1);
    EXPECT_DOUBLE_EQ(Nodes.NodeSoilModulus(1), 2400.0);
}

TEST(ElasticSubgrade, PrintedCurve) {
    Elastic_Layer();
    PYFrame.b_Print_Pass = true;
    Nodes.NodeSoilModulus(1) = -1.0;
    std::vector<std::string> plot;
    const auto report = Capture_Both([] { Compute_Elastic_Subgrade_PY_Curve(1); }, plot);
    std::vector<std::string> want = {
        "", "", "p-y Curve for Elastic Subgrade", "",
        Value_Line("Soil Layer Number", "         1"),
        Value_Line("Depth of top of Layer 1 below pile head", "       0.000 ft"),
        Value_Line("Depth of p-y curve below pile head", "       5.000 ft"),
        Value_Line("Depth of p-y curve below ground surface", "       5.000 ft"),
        Value_Line("Pile diameter", "      24.000 in"),
        Value_Line("Elastic subgrade modulus", "     200.000 pci"),
        Value_Line("p-multiplier", "     1.00000"),
        Value_Line("y-multiplier", "     1.00000"),
        "", "   y, inches         p, lbs/in   ", "---------------   ---------------"};
    // 17 points 0.0125 b = 0.3 in apart, p = k b y = 4800 y.
    for (int j = 1; j <= 17; ++j) want.push_back(Row(0.3 * (j - 1), 4800.0 * 0.3 * (j - 1)));
    EXPECT_EQ(report, want);
    EXPECT_EQ(Nodes.NodeSoilModulus(1), -1.0);  // the print pass writes no modulus

    ASSERT_EQ(plot.size(), 18u);
    EXPECT_EQ(plot[0].substr(0, 20), "  6.0000000E+01   17");
    EXPECT_EQ(plot[0].substr(119), "Line 7:  elastic subgrade p-y curve depth (in) , no. p-y points on curve no. 1");
    EXPECT_EQ(plot[17].substr(0, 30), "  4.8000000E+00  2.3040000E+04");
    EXPECT_EQ(plot[17].substr(119), "Line 8(17): y(in), p(lb/in), for elastic subgrade");
}

TEST(ElasticSubgrade, PrintedCurveWithAYMultiplierAndExtended) {
    // ym = 2: each printed deflection doubles, its resistance stays.
    Elastic_Layer();
    Multipliers(1.0, 2.0);
    PYFrame.b_Print_Pass = true;
    std::vector<std::string> plot;
    auto report = Capture_Both([] { Compute_Elastic_Subgrade_PY_Curve(1); }, plot);
    EXPECT_EQ(report.back(), Row(9.6, 23040.0));
    EXPECT_EQ(report[report.size() - 16], Row(0.6, 1440.0));

    // Extended to a largest deflection of 0.5 b = 12 in: 2.5 times the
    // default points, the last at 12 in.
    Elastic_Layer();
    PYFrame.b_Print_Pass = true;
    Opt.i_Extend_PY_Curves = 1;
    PYFrame.PYOutputMaxDeflection(1) = 12.0;
    report = Capture_Both([] { Compute_Elastic_Subgrade_PY_Curve(1); }, plot);
    EXPECT_EQ(report.back(), Row(12.0, 57600.0));
    EXPECT_EQ(report[report.size() - 16], Row(0.75, 3600.0));

    // Below 0.2 b the default points stand.
    Elastic_Layer();
    PYFrame.b_Print_Pass = true;
    Opt.i_Extend_PY_Curves = 1;
    PYFrame.PYOutputMaxDeflection(1) = 3.0;
    report = Capture_Both([] { Compute_Elastic_Subgrade_PY_Curve(1); }, plot);
    EXPECT_EQ(report.back(), Row(4.8, 23040.0));
}

// ---- user-input curves ------------------------------------------------------

// Top curve (0, 0), (0.5, 100), (2, 250); bottom curve (0, 0), (0.1, 50),
// (0.4, 150), (1, 300), (3, 420). Initial slopes 200 and 500.
void User_Layer() {
    Set_Up(17);
    const double top[][2] = {{0.0, 0.0}, {0.5, 100.0}, {2.0, 250.0}};
    const double bottom[][2] = {{0.0, 0.0}, {0.1, 50.0}, {0.4, 150.0}, {1.0, 300.0}, {3.0, 420.0}};
    UserPY.Num_UserPYPoints(1) = 3;
    UserPY.Num_UserPYPoints(2) = 5;
    UserPY.UserPYCurveP(1, 0) = 0.0;
    UserPY.UserPYCurveP(2, 0) = 120.0;
    for (int k = 1; k <= 3; ++k) {
        UserPY.UserPYCurveY(1, k) = top[k - 1][0];
        UserPY.UserPYCurveP(1, k) = top[k - 1][1];
    }
    for (int k = 1; k <= 5; ++k) {
        UserPY.UserPYCurveY(2, k) = bottom[k - 1][0];
        UserPY.UserPYCurveP(2, k) = bottom[k - 1][1];
    }
}

double User_Modulus(double y) {
    Nodes.NodeDeflection(1) = y;
    Compute_User_PY_Curve(1);
    return Nodes.NodeSoilModulus(1);
}

TEST(UserCurves, CurveRuleAndDepthInterpolation) {
    User_Layer();
    // y = 1: 150 on the top curve, 300 on the bottom one; 225 at mid-layer.
    EXPECT_DOUBLE_EQ(fn_NodePYValueAtY(1.0, 1), 150.0);
    EXPECT_DOUBLE_EQ(fn_NodePYValueAtY(1.0, 2), 300.0);
    EXPECT_DOUBLE_EQ(fn_NodePYValueAtY(0.0, 2), 0.0);
    EXPECT_DOUBLE_EQ(User_Modulus(1.0), 225.0);
    // Beyond their last points both curves stay flat (250 and 420): p = 335
    // and Es falls as 1 / y.
    EXPECT_DOUBLE_EQ(User_Modulus(5.0), 335.0 / 5.0);
    EXPECT_DOUBLE_EQ(User_Modulus(10.0), 335.0 / 10.0);
    // At zero deflection: the initial slopes 200 and 500 by depth.
    EXPECT_DOUBLE_EQ(User_Modulus(0.0), 350.0);
}

TEST(UserCurves, MultipliersAndTheInitialSlope) {
    User_Layer();
    Multipliers(0.5, 1.0);
    EXPECT_DOUBLE_EQ(User_Modulus(0.0), 350.0);  // the curve's own slope, not scaled
    EXPECT_DOUBLE_EQ(User_Modulus(1.0), 112.5);
    User_Layer();
    Multipliers(1.0, 2.0);
    EXPECT_DOUBLE_EQ(User_Modulus(2.0), 225.0 / 2.0);  // entered at y / ym = 1
}

TEST(UserCurves, SoilMovementLoadsTheNode) {
    User_Layer();
    Opt.b_Soil_Movement_One = true;
    Nodes.SoilMovementAtNode(1) = 0.5;
    EXPECT_DOUBLE_EQ(User_Modulus(1.5), 225.0);  // entered at |1.5 - 0.5|
    EXPECT_DOUBLE_EQ(Nodes.NodeLateralLoad(1), 225.0 * 0.5);
}

TEST(UserCurves, ABatteredPileReadsTheCurvesAtTheVerticalDepth) {
    User_Layer();
    Nodes.NodeDepth(1) = 60.0 / std::cos(10.0 * 3.141592653589793 / 180.0);
    EXPECT_DOUBLE_EQ(User_Modulus(1.0), 225.0);
}

// A node on a curve's depth is on it, whether its depth, computed as a
// multiple of the increment, lands a rounding step above or below the depth
// read in feet or metres (a layer top of 0.2286 m reads 0.22860000000000003,
// while its node 1 increment of 0.2286 m down stands at 0.2286). Layer and
// curves here from 30 to 120 in, increment 10 in; at y = 1 the top curve
// gives 150, the bottom one 300; the initial slopes are 200 and 500.
TEST(UserCurves, ANodeOnACurveDepthReadsThatCurveInEitherUnitSystem) {
    const struct {
        double x;
        double at_1, at_0;  // Es at y = 1 and at y = 0
        const char* why;
    } cases[] = {
        {std::nextafter(30.0, 0.0), 150.0, 200.0, "a rounding step above the top curve"},
        {30.0, 150.0, 200.0, "on the top curve"},
        {std::nextafter(120.0, 200.0), 300.0, 500.0, "a rounding step below the bottom curve"},
        {75.0, 225.0, 350.0, "mid-layer"},
        {25.0, 0.0, 0.0, "half an increment above the layer: no soil"},
        {125.0, 0.0, 0.0, "half an increment below the layer: no soil"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        User_Layer();
        Layers.XLayerTop(1) = Strength.LayerPointDepth(1) = UserPY.UserPYCurveP(1, 0) = 30.0;
        Nodes.NodeDepth(1) = Nodes.NodeDepthVertical(1) = c.x;
        EXPECT_DOUBLE_EQ(User_Modulus(1.0), c.at_1);
        EXPECT_DOUBLE_EQ(User_Modulus(0.0), c.at_0);
    }
}

TEST(UserCurves, InterpolationBetweenPoints) {
    double v = -1.0;
    bool inside = false;
    Interpolate_Between_Points(3.0, 2.0, 6.0, 10.0, 30.0, v, inside);
    EXPECT_TRUE(inside);
    EXPECT_EQ(v, 15.0);
    Interpolate_Between_Points(7.0, 2.0, 6.0, 10.0, 30.0, v, inside);
    EXPECT_FALSE(inside);
    EXPECT_EQ(v, 0.0);
}

TEST(UserCurves, PrintedCurve) {
    User_Layer();
    PYFrame.b_Print_Pass = true;
    std::vector<std::string> plot;
    const auto report = Capture_Both([] { Compute_User_PY_Curve(1); }, plot);
    const std::vector<std::string> head = {
        "", "", "p-y Curve Computed by Interpolation Between User-input Curves", "",
        Value_Line("Soil Layer Number", "           1"),
        Value_Line("Depth of top of Layer 1 below pile head", "       0.000 ft"),
        Value_Line("Depth of p-y curve below pile head", "       5.000 ft"),
        Value_Line("Depth of p-y curve below ground surface", "       5.000 ft"),
        Value_Line("Pile diameter", "      24.000 in"),
        Value_Line("p-multiplier", "       1.000"),
        Value_Line("y-multiplier", "       1.000"),
        "", "   y, inches         p, lbs/in   ", "---------------   ---------------"};
    ASSERT_EQ(report.size(), head.size() + 17);
    EXPECT_EQ(std::vector<std::string>(report.begin(), report.begin() + long(head.size())), head);
    // Point 2 at 0.0002 b = 0.0048 in: 0.96 on the top curve, 2.4 on the
    // bottom one, 1.68 between.
    EXPECT_EQ(report[head.size() + 1], Row(0.0048, 1.68));
    // Point 17 at 0.1 b = 2.4 in: 250 (flat) and 300 + 1.4 * 60 = 384.
    EXPECT_EQ(report.back(), Row(2.4, 317.0));
    EXPECT_EQ(plot[0].substr(119), "Line 7:  User-input p-y curve depth (in), no. p-y points on curve no. 1");
    EXPECT_EQ(plot[17].substr(119), "Line 8(17): y(in), p(lb/in), for user-input p-y curve");
}

// A second point at zero deflection would leave the curve without an
// initial slope: the reader refuses it.
TEST(UserCurves, SecondPointAtZeroDeflectionIsInputError61) {
    const struct {
        const char* body;
        const char* where;
    } cases[] = {
        {"1\n17 0.0 10.0\n115.0 3\n0.0 0.0\n0.0 100.0\n1.0 200.0\n115.0 2\n0.0 0.0\n1.0 10.0\nNEXT\n", "top"},
        {"1\n17 0.0 10.0\n115.0 2\n0.0 0.0\n1.0 10.0\n115.0 2\n0.0 0.0\n0.0 10.0\nNEXT\n", "bottom"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        Fresh_Call(1);
        const BodyRun run = Read_Section_Body(c.body, [] { Read_Soil_Layer_Data(); });
        EXPECT_EQ(Err.i_ErrorNumber, 161);
        const std::string problem = std::string("Problem:  The second point of the user-input p-y curve at the ") +
                                    c.where + " of soil layer 1 has zero deflection.";
        for (const auto* lines : {&run.report, &run.messages}) {
            const int at = Find_Line(*lines, "**** Input Data Error No. 61 ****");
            ASSERT_GE(at, 1);
            EXPECT_EQ((*lines)[at + 2], problem);
        }
        EXPECT_GE(Find_Line(run.report, "Quarn ended prematurely due to input error number INP00061"), 0);
    }
    // A curve that starts at zero and then rises is read.
    Fresh_Call(1);
    Read_Section_Body("1\n17 0.0 10.0\n115.0 2\n0.0 0.0\n1.0 10.0\n115.0 2\n0.0 0.0\n1.0 10.0\nNEXT\n",
                      [] { Read_Soil_Layer_Data(); });
    EXPECT_EQ(Err.i_ErrorNumber, 0);
}

} // namespace
} // namespace quarn::test
