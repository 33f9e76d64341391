// The p-y dispatch and the frame its models share: the group-action
// multipliers, the rock marks of the layer walk, the printed table and the
// plot labels of a printed curve.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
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
#include "run_helper.hpp"
#include "soil/py_dispatch.hpp"
#include "common/node_layers.hpp"

namespace quarn::test {
namespace {

void Fresh() {
    Reset_Global_Tables();
    Fill_Model_Keys();
    Opt.IUNITS = 1;
}

// The lines `body` writes on the plot file.
std::vector<std::string> Capture_Plot(const std::function<void()>& body) {
    TempDir dir;
    Unit7.Open((dir.path() / "p.txt").string());
    body();
    Unit7.Close();
    return Read_Lines(dir.path() / "p.txt");
}

std::string Label(const std::string& record) { return record.size() > 119 ? record.substr(119) : ""; }

TEST(GroupMultipliers, StepsInterpolationAndOutsideTheTable) {
    Fresh();
    Opt.b_PY_Modifiers = true;
    Opt.Num_PYMod_Points = 4;
    const double depth[] = {5.0, 10.0, 10.0, 20.0}, pm[] = {1.0, 0.8, 0.5, 0.3}, ym[] = {1.0, 2.0, 3.0, 4.0};
    for (int j = 1; j <= 4; ++j) {
        PYMods.PYModDepth(j) = depth[j - 1];
        PYMods.PYModPMultiplier(j) = pm[j - 1];
        PYMods.PYModYMultiplier(j) = ym[j - 1];
    }
    struct Case {
        double x, p, y;
    };
    const Case cases[] = {
        {10.0, 0.5, 3.0},   // a depth given twice: the deeper row rules at it
        {7.5, 0.9, 1.5},    // above the step, between rows 1 and 2
        {15.0, 0.4, 3.5},   // below it, between rows 3 and 4
        {20.0, 0.3, 4.0},   // the last row
        {4.0, 1.0, 1.0},    // above the table
        {21.0, 1.0, 1.0},   // below it
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(fn_PMultiplierAtDepth(c.x), c.p) << c.x;
        EXPECT_DOUBLE_EQ(fn_YMultiplierAtDepth(c.x), c.y) << c.x;
    }
    // A node a rounding step off the step or the last row (its depth the
    // product of an increment, the row converted from another unit) reads
    // the row it stands on, not the other side of the step or no row.
    Controls.IncrementLength = 2.5;
    const double step = 10.0 * (1.0 + 4.0 * std::numeric_limits<double>::epsilon());
    for (double x : {step, 10.0 * (1.0 - 4.0 * std::numeric_limits<double>::epsilon())}) {
        EXPECT_DOUBLE_EQ(fn_PMultiplierAtDepth(x), 0.5) << x;
        EXPECT_DOUBLE_EQ(fn_YMultiplierAtDepth(x), 3.0) << x;
    }
    const double last = 20.0 * (1.0 + 4.0 * std::numeric_limits<double>::epsilon());
    EXPECT_DOUBLE_EQ(fn_PMultiplierAtDepth(last), 0.3);
    EXPECT_DOUBLE_EQ(fn_YMultiplierAtDepth(last), 4.0);
    Opt.b_PY_Modifiers = false;
    EXPECT_EQ(fn_PMultiplierAtDepth(7.5), 1.0);
    EXPECT_EQ(fn_YMultiplierAtDepth(7.5), 1.0);
}

TEST(PrintedTable, ValuesByMagnitude) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto lines = Capture_Report([nan] {
        Write_PY_Table_Heading(1);
        Write_PY_Table_Heading(2);
        Write_PY_Table_Heading(3);
        Write_PY_Point(1.0e-13, 123456.7);
        Write_PY_Point(0.0005, 12.5);
        Write_PY_Point(5.0e-6, 2.0e9);
        Write_PY_Point(nan, -0.25);
    });
    const std::vector<std::string> want = {
        "", "   y, inches         p, lbs/in   ", "---------------   ---------------",
        "", "   y, meters          p, kN/m    ", "---------------   ---------------",
        "---------------   ---------------",
        // 2 blanks, " " F11.5 / F11.0 / F11.8 or ES12.5, 6 blanks, the same.
        "       0.00000           123457.",
        "    0.00050000          12.50000",
        "   5.00000E-06       2.00000E+09",
        "  Not-a-Number          -0.25000"};
    EXPECT_EQ(lines, want);
}

// Nodes every 10 in from 0 to 100; layers of the given codes, each 30 in.
void Walk(const std::vector<int>& codes) {
    Fresh();
    Controls.i_NumNodes = 11;
    for (int i = 1; i <= 11; ++i) {
        Nodes.NodeDepth(i) = 10.0 * (i - 1);
        Nodes.NodeDepthVertical(i) = Nodes.NodeDepth(i);
        Nodes.NodeSoilModulus(i) = 50000.0;
    }
    int L = 0;
    for (int code : codes) {
        ++L;
        Layers.i_SoilLayer_py_Type(L) = code;
        Layers.XLayerTop(L) = 30.0 * (L - 1);
        Layers.XLayerBottom(L) = 30.0 * L;
    }
    Layers.XLayerBottom(L) = 200.0;
    Layers.i_Number_of_Layers = L;
    // Soil every model of the walk can compute a curve in: a 35 degree sand
    // with k = 100 pci, and a weak rock of 1000 psi (RQD 50, initial modulus
    // 1e5 psi, k_rm 5e-4), on a pile 24 in wide.
    Sections.PileLength = 100.0;
    Sections.Num_Pile_Sections = 1;
    Props.Num_Diameter_Points = 2;
    Props.PropPointDepth(2) = 100.0;
    Props.PropPointDiameter(1) = Props.PropPointDiameter(2) = 24.0;
    Strength.Num_StrengthRows = Strength.Num_UnitWeightRows = 2 * L;
    for (int l = 1; l <= L; ++l) {
        // Weak rock (code 10) reads its initial modulus where sand reads k.
        Layers.LayerSubgradeKTop(l) = Layers.LayerSubgradeKBottom(l) = Layers.i_SoilLayer_py_Type(l) == 10 ? 1.0e5 : 100.0;
        for (int r = 2 * l - 1; r <= 2 * l; ++r) {
            Strength.LayerPointDepth(r) = Strength.LayerUnitWeightDepth(r) =
                r % 2 == 1 ? Layers.XLayerTop(l) : Layers.XLayerBottom(l);
            Strength.LayerUnitWeight(r) = 0.04;
            Strength.LayerFrictionAngle(r) = 35.0;
            Strength.LayerCohesion(r) = 1000.0;
            Strength.LayerRQD(r) = 50.0;
            Strength.LayerKrm(r) = 5.0e-4;
            Strength.LayerElasticSubgrade(r) = 1000.0;
        }
    }
    Assign_Nodes_To_Layers(11);
}

std::vector<bool> Marks(int n) {
    std::vector<bool> m;
    for (int L = 1; L <= n; ++L) m.push_back(Layers.b_LayerBelowRock(L));
    return m;
}

constexpr int kSand = 6, kWeakRock = 10, kElastSG = 16,
              kUser = 17, kFrozen = 18;

TEST(Dispatch, RockMarksOfTheLayerWalk) {
    struct Case {
        const char* name;
        std::vector<int> codes;
        std::vector<bool> marks;
    };
    const Case cases[] = {
        {"two rock-like layers over sand", {kElastSG, kElastSG, kSand}, {false, true, true}},
        {"weak rock is always marked", {kWeakRock, kSand}, {true, true}},
        {"frozen soil and user curves are not rock", {kFrozen, kUser, kSand}, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Walk(c.codes);
        Compute_PY_Curves_For_Layers(1);
        EXPECT_EQ(Marks(int(c.codes.size())), c.marks);
    }
}

// Every model of the table has its routine: no layer's model ends the run
// as one this build does not compute (runtime error 21).
TEST(Dispatch, EveryModelIsComputed) {
    for (int code = 1; code <= 17; ++code) {
        Walk({kSand, code});
        Capture_Report([] { Compute_PY_Curves_For_Layers(1); });
        EXPECT_NE(Err.i_ErrorNumber, 221) << code;
        ASSERT_NE(Find_PY_Model(code), nullptr);
        EXPECT_NE(Find_PY_Model(code)->routine, nullptr) << code;
    }
    Err.i_ErrorNumber = 0;
}

TEST(Dispatch, ExtensionFactorOfPrintedCurves) {
    Reset_Global_Tables();
    PYFrame.PYOutputMaxDeflection(3) = 2.0;
    PYNode f;
    f.i = 3;
    f.extend = true;
    EXPECT_EQ(PY_Extension_Factor(f, 0.5), 4.0);  // stretched to the computed 2.0
    EXPECT_EQ(PY_Extension_Factor(f, 4.0), 1.0);  // already reaches it
    EXPECT_EQ(PY_Extension_Factor(f, 0.0), 1.0);  // a last point at zero: no 2/0
    f.extend = false;
    EXPECT_EQ(PY_Extension_Factor(f, 0.5), 1.0);
}

TEST(Dispatch, ALayerWithoutNodesIsSkipped) {
    Walk({kWeakRock, kSand, kSand});
    Layers.XLayerBottom(1) = 31.0;  // layer 2 from 31 to 38 holds no node
    Layers.XLayerTop(2) = 31.0;
    Layers.XLayerBottom(2) = 38.0;
    Layers.XLayerTop(3) = 38.0;
    const double rows[] = {0.0, 31.0, 31.0, 38.0, 38.0, 200.0};  // the profile follows the layers
    for (int r = 1; r <= 6; ++r) Strength.LayerPointDepth(r) = Strength.LayerUnitWeightDepth(r) = rows[r - 1];
    Assign_Nodes_To_Layers(11);
    ASSERT_EQ(Layers.i_TopNodeInLayer(2), 0);
    Compute_PY_Curves_For_Layers(1);
    EXPECT_EQ(Marks(3), (std::vector<bool>{true, false, true}));
}

TEST(Dispatch, FrozenSoilKeepsItsStartModuli) {
    Walk({kFrozen});
    Nodes.NodeSoilModulus(5) = std::numeric_limits<double>::quiet_NaN();
    Compute_PY_Curves_For_Layers(2);
    EXPECT_EQ(Nodes.NodeSoilModulus(4), 50000.0);
    EXPECT_TRUE(std::isnan(Nodes.NodeSoilModulus(5)));  // only the first call replaces it
    Compute_PY_Curves_For_Layers(1);
    EXPECT_EQ(Nodes.NodeSoilModulus(5), 0.0);
    EXPECT_EQ(Nodes.NodeSoilModulus(6), 50000.0);
}

// The walk ends after any model that leaves an error, the user curves too:
// the weak rock below is neither computed nor marked.
TEST(Dispatch, AnErrorAfterTheUserCurvesEndsTheWalk) {
    Walk({kUser, kWeakRock});
    Err.i_ErrorNumber = 105;
    Compute_PY_Curves_For_Layers(3);
    EXPECT_EQ(Marks(2), (std::vector<bool>{false, false}));
}

TEST(PlotLabels, OneSidedAndTwoSidedCurves) {
    Fresh();
    PYOut.PYOut_Depth(3) = 120.0;
    auto plot = Capture_Plot([] {
        Write_PY_Curve_Header("Elast SG", 3, 17);
        Write_PY_Curve_Point("Elast SG", 17, 4.8, 23040.0);
    });
    ASSERT_EQ(plot.size(), 2u);
    EXPECT_EQ(plot[0].substr(0, 20), "  1.2000000E+02   17");
    EXPECT_EQ(Label(plot[0]), "Line 7:  elastic subgrade p-y curve depth (in) , no. p-y points on curve no. 3");
    EXPECT_EQ(plot[1].substr(0, 30), "  4.8000000E+00  2.3040000E+04");
    EXPECT_EQ(Label(plot[1]), "Line 8(17): y(in), p(lb/in), for elastic subgrade");

    Opt.IUNITS = 2;
    plot = Capture_Plot([] {
        Write_PY_Curve_Header("Elast SG", 3, 17);
        Write_PY_Curve_Point("User p-y", 2, 0.1, 5.0);
        Write_PY_Curve_Point("HyLiqSnd", 2, 0.1, 5.0);
    });
    EXPECT_EQ(Label(plot[0]), "Line 7:  elastic subgrade p-y curve depth (m), no. p-y points on curve no. 3");
    EXPECT_EQ(Label(plot[1]), "Line 8(2): y(m),  p(kN/m),  for user-input p-y curve");
    EXPECT_EQ(Label(plot[2]), "Line 8(2): y(m), p(kN/m), hybrid model for liquefied sand");

    // Two-sided: depth 3, side 2 is curve 6.
    Opt.IUNITS = 1;
    PYFrame.Num_PY_Curve_Sides = 2;
    PYFrame.i_PY_Curve_Side = 2;
    plot = Capture_Plot([] {
        Write_PY_Curve_Header("Sand", 3, 17);
        Write_PY_Curve_Header("SoftClyJ", 3, 17);
        Write_PY_Curve_Header("User p-y", 3, 17);  // a model without sides stays one-sided
    });
    EXPECT_EQ(plot[0].substr(0, 25), "  1.2000000E+02   17    2");
    EXPECT_EQ(Label(plot[0]), "Line 7:  (-) Reese sand p-y curve depth (in), no. p-y points on curve no. 6");
    EXPECT_EQ(Label(plot[1]), "Line 7:  (-) API soft clay p-y curve depth (in), no. p-y points on curve no. 6");
    EXPECT_EQ(Label(plot[2]), "Line 7:  User-input p-y curve depth (in), no. p-y points on curve no. 3");
}

} // namespace
} // namespace quarn::test
