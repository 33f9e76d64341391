// Soil properties at a depth: the strength profile with its interface rules,
// the column lookups, the averages from the ground surface, the lookups
// bound to a layer, and their input errors. Expected values are the rules
// applied by hand to the rows written here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/depth_memo.hpp"
#include "common/error_state.hpp"
#include "common/global_tables.hpp"
#include "common/model_keys.hpp"
#include "common/node_arrays.hpp"
#include "common/option_block.hpp"
#include "common/pile_sections.hpp"
#include "common/py_frame.hpp"
#include "common/soil_tables.hpp"
#include "driver/units.hpp"
#include "run_helper.hpp"
#include "soil/soil_lookups.hpp"

namespace quarn::test {
namespace {

struct Layer {
    int code;
    double top, bottom;        // depths (in)
    double value_top, value_bottom;  // the column under test at rows 2L-1 and 2L
};

// Layers in US units, the pile 1000 in long, rows from the layers.
void Profile(std::initializer_list<Layer> layers, Array<double, kMaxStrengthRows>& column) {
    Reset_Global_Tables();
    Fill_Model_Keys();
    Opt.IUNITS = 1;
    Set_Unit_Labels(1);
    Sections.PileLength = 1000.0;
    Controls.IncrementLength = 10.0;
    int L = 0;
    for (const Layer& l : layers) {
        ++L;
        Layers.i_SoilLayer_py_Type(L) = l.code;
        Layers.XLayerTop(L) = l.top;
        Layers.XLayerBottom(L) = l.bottom;
        Strength.LayerPointDepth(2 * L - 1) = l.top;
        Strength.LayerPointDepth(2 * L) = l.bottom;
        Strength.LayerUnitWeightDepth(2 * L - 1) = l.top;
        Strength.LayerUnitWeightDepth(2 * L) = l.bottom;
        column(2 * L - 1) = l.value_top;
        column(2 * L) = l.value_bottom;
    }
    Layers.i_Number_of_Layers = L;
    Strength.Num_StrengthRows = 2 * L;
    Strength.Num_UnitWeightRows = 2 * L;
    Layers.GroundSurfaceDepth = Layers.XLayerTop(1);
}

constexpr int kSoftClay = 1, kSand = 6, kWeakRock = 10, kElastic = 16, kUser = 17, kFrozen = 18;

struct InterfaceCase {
    const char* name;
    int above, below;
    double ca, cb;   // strength at the bottom of the upper layer, top of the lower
    double want;
};

TEST(StrengthProfile, InterfaceRulesByClass) {
    const InterfaceCase cases[] = {
        // Clay (500 psf) over weak rock (qu 1000 psi): clay plus half the rock.
        {"clay over rock", kSoftClay, kWeakRock, 500.0 / 144.0, 1000.0, 500.0 / 144.0 + 1000.0 / 2.0},
        {"rock over clay", kWeakRock, kSoftClay, 800.0, 4.0, (800.0 + 2.0 * 4.0) / 2.0},
        {"clay over clay", kSoftClay, kSoftClay, 4.0, 6.0, 5.0},
        {"rock over rock", kWeakRock, kWeakRock, 800.0, 1000.0, 900.0},
        {"sand over clay", kSand, kSoftClay, 0.0, 6.0, 6.0},
        {"clay over sand", kSoftClay, kSand, 4.0, 0.0, 4.0},
        {"sand over sand", kSand, kSand, 3.0, 5.0, 0.0},
        {"clay over user curves", kSoftClay, kUser, 4.0, 7.0, 4.0},
        {"elastic subgrade over rock", kElastic, kWeakRock, 2.0, 900.0, 900.0},
        {"rock over sand", kWeakRock, kSand, 800.0, 0.0, 800.0},
    };
    for (const InterfaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Profile({{c.above, 0.0, 240.0, 1.0, c.ca}, {c.below, 240.0, 480.0, c.cb, c.cb + 240.0}},
                Strength.LayerCohesion);
        EXPECT_DOUBLE_EQ(fn_c(240.0), c.want);
        EXPECT_TRUE(PYFrame.b_AtNode);
        EXPECT_EQ(Err.i_ErrorNumber, 0);
        // Half an inch below, the lower layer's own line.
        EXPECT_DOUBLE_EQ(fn_c(240.5), c.cb + 0.5);
        EXPECT_FALSE(PYFrame.b_AtNode);
    }
}

TEST(StrengthProfile, AtThePileTipTheUpperLayerRules) {
    Profile({{kSoftClay, 0.0, 240.0, 1.0, 4.0}, {kSoftClay, 240.0, 480.0, 6.0, 8.0}},
            Strength.LayerCohesion);
    Sections.PileLength = 240.0;
    EXPECT_EQ(fn_c(240.0), 4.0);
}

TEST(StrengthProfile, ClassesWithoutARuleAreRuntimeError30) {
    Profile({{kUser, 0.0, 240.0, 1.0, 2.0}, {kSand, 240.0, 480.0, 0.0, 0.0}}, Strength.LayerCohesion);
    const auto report = Capture_Report([] { EXPECT_EQ(fn_c(240.0), 0.0); });
    EXPECT_EQ(Err.i_ErrorNumber, 230);
    const int at = Find_Line(report, " ***** Runtime Error No. 30 *****");
    ASSERT_GE(at, 2);
    EXPECT_EQ(report[at + 4], "X depth value for f(c) = 240.00 inches =  20.00 ft");
    EXPECT_GE(Find_Line(report, "Quarn ended prematurely due to runtime error number RUN00030"), 0);

    Profile({{kFrozen, 0.0, 240.0, 1.0, 2.0}, {kSoftClay, 240.0, 480.0, 3.0, 4.0}}, Strength.LayerCohesion);
    Capture_Report([] { fn_c(240.0); });
    EXPECT_EQ(Err.i_ErrorNumber, 230);
}

// A row depth that is no layer interface (a gap between two layers): the
// internal error, whose box sends the user to the maintainers of Quarn.
TEST(StrengthProfile, ARowThatIsNoInterfaceIsTheInternalError) {
    Profile({{kSoftClay, 0.0, 240.0, 1.0, 4.0}, {kSoftClay, 250.0, 480.0, 6.0, 8.0}},
            Strength.LayerCohesion);
    const auto report = Capture_Report([] { EXPECT_EQ(fn_c(240.0), 0.0); });
    EXPECT_EQ(Err.i_ErrorNumber, 999);
    EXPECT_GE(Find_Line(report, "Internal error in function C (undrained shear strength)"), 0);
    EXPECT_GE(Find_Line(report, "Please contact the maintainers of Quarn for support"), 0);
    Err.i_ErrorNumber = 0;
}

TEST(StrengthProfile, BelowTheDeepestRowIsInputError5) {
    Profile({{kSoftClay, 0.0, 480.0, 1.0, 3.0}}, Strength.LayerCohesion);
    // 1e-7 below is still inside (tolerance 1e-6).
    EXPECT_EQ(fn_c(480.0000001), 3.0);
    EXPECT_EQ(Err.i_ErrorNumber, 0);
    std::vector<std::string> messages;
    const auto report = Capture_Report([] { EXPECT_EQ(fn_c(490.0), 0.0); }, false, &messages);
    EXPECT_EQ(Err.i_ErrorNumber, 105);
    const std::vector<std::string> box = {
        "**** Input Data Error No. 5 ****",
        "",
        "An error was detected that is related to an incompatibility between ",
        "the input data defining pile embedment depth and values of shear ",
        "strength of soil versus depth.",
        "",
        "Problem:  The value for a pile station depth is 490.0000 in",
        "          This depth is below the deepest extent of the input curve for ",
        "          shear strength of soil versus depth at 480.0000 in",
        "",
        "Solution: Please revise the input data by either extending the ",
        "          maximum depth for shear strength of soil or shorten the ",
        "          pile to be entirely within the defined soil layers.",
        ""};
    ASSERT_GE(report.size(), box.size());
    EXPECT_EQ(std::vector<std::string>(report.begin(), report.begin() + long(box.size())), box);
    EXPECT_EQ(std::vector<std::string>(messages.begin(), messages.begin() + long(box.size())), box);
}

// ---- compressive strength of massive rock ----------------------------------

constexpr int kSoftClayJ = 2, kHybrid = 9, kVuggy = 11, kPiedmont = 12, kMassRock = 13,
              kCemSilt = 15;

// Layer 1 (code `above`, cohesion ca at its bottom, qu qa) over layer 2
// (code `below`, cohesion cb, qu qb at its top), touching at 240 in.
void Rock_Pair(int above, double ca, double qa, int below, double cb, double qb) {
    Profile({{above, 0.0, 240.0, ca, ca}, {below, 240.0, 480.0, cb, cb}}, Strength.LayerCohesion);
    Strength.LayerRockUCS(1) = qa;
    Strength.LayerRockUCS(2) = qa;
    Strength.LayerRockUCS(3) = qb;
    Strength.LayerRockUCS(4) = qb + 240.0;
}

TEST(RockStrengthProfile, InterfaceRulesByClass) {
    struct Case {
        const char* name;
        int above;
        double ca, qa;
        int below;
        double cb, qb, want;
    };
    // The rule of each pair applied by hand: beside clay, the clay's
    // cohesion plus half the rock's strength; between rocks the mean; beside
    // anything else the massive rock's own value.
    const Case cases[] = {
        {"clay over rock", kSoftClay, 4.0, 0.0, kMassRock, 0.0, 5000.0, 4.0 + 2500.0},
        {"clay with J over rock", kSoftClayJ, 3.0, 0.0, kMassRock, 0.0, 5000.0, 3.0 + 2500.0},
        {"rock over clay", kMassRock, 0.0, 6000.0, kSoftClay, 5.0, 0.0, 5.0 + 3000.0},
        {"rock over rock", kMassRock, 0.0, 6000.0, kMassRock, 0.0, 5000.0, 5500.0},
        // Weak rock holds no massive-rock strength: half of the lower one.
        {"weak rock over rock", kWeakRock, 800.0, 0.0, kMassRock, 0.0, 5000.0, 2500.0},
        {"vuggy limestone over rock", kVuggy, 800.0, 0.0, kMassRock, 0.0, 5000.0, 2500.0},
        {"sand over rock", kSand, 0.0, 0.0, kMassRock, 0.0, 5000.0, 5000.0},
        {"rock over sand", kMassRock, 0.0, 6000.0, kSand, 0.0, 0.0, 6000.0},
        {"user curves over rock", kUser, 0.0, 0.0, kMassRock, 0.0, 5000.0, 5000.0},
        {"rock over elastic subgrade", kMassRock, 0.0, 6000.0, kElastic, 0.0, 0.0, 6000.0},
        // Cemented silt counts as clay where its cohesion is positive.
        {"cemented silt with cohesion over rock", kCemSilt, 2.0, 0.0, kMassRock, 0.0, 5000.0, 2502.0},
        {"cemented silt without cohesion over rock", kCemSilt, 0.0, 0.0, kMassRock, 0.0, 5000.0, 5000.0},
        // Legal profiles whose other layer has no class of its own.
        {"Piedmont soil over rock", kPiedmont, 0.0, 0.0, kMassRock, 0.0, 5000.0, 5000.0},
        {"rock over Piedmont soil", kMassRock, 0.0, 6000.0, kPiedmont, 0.0, 0.0, 6000.0},
        {"hybrid liquefied sand over rock", kHybrid, 0.0, 0.0, kMassRock, 0.0, 5000.0, 5000.0},
        {"rock over frozen soil", kMassRock, 0.0, 6000.0, kFrozen, 0.0, 0.0, 6000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rock_Pair(c.above, c.ca, c.qa, c.below, c.cb, c.qb);
        const auto report = Capture_Report([&] { EXPECT_DOUBLE_EQ(fn_HB_qu_at_Depth_X(240.0), c.want); });
        EXPECT_EQ(Err.i_ErrorNumber, 0);
        EXPECT_TRUE(PYFrame.b_AtNode);
        // Half an inch below, the lower layer's own line (qb + x - 240).
        EXPECT_DOUBLE_EQ(fn_HB_qu_at_Depth_X(240.5), c.qb + 0.5);
        EXPECT_FALSE(PYFrame.b_AtNode);
    }
}

TEST(RockStrengthProfile, AtThePileTipTheUpperLayerRules) {
    Rock_Pair(kMassRock, 0.0, 6000.0, kSoftClay, 5.0, 0.0);
    Sections.PileLength = 240.0;
    EXPECT_EQ(fn_HB_qu_at_Depth_X(240.0), 6000.0);
    EXPECT_EQ(Err.i_ErrorNumber, 0);
}

TEST(RockStrengthProfile, AnInterfaceWithoutRockIsRuntimeError30) {
    // No massive-rock node lies there: only a table in disorder reaches it.
    Rock_Pair(kSoftClay, 4.0, 0.0, kSand, 0.0, 0.0);
    const auto report = Capture_Report([] { EXPECT_EQ(fn_HB_qu_at_Depth_X(240.0), 0.0); });
    EXPECT_EQ(Err.i_ErrorNumber, 230);
    const int at = Find_Line(report, " ***** Runtime Error No. 30 *****");
    ASSERT_GE(at, 2);
    EXPECT_EQ(report[at + 5], " Soil types: 1 = cohesive, 2 = cohesionless, 3 = rock, 4= user input)");
    EXPECT_EQ(report[at + 6], " Soil type above        = 1");
    EXPECT_EQ(report[at + 7], " Soil type below        = 2");
    EXPECT_GE(Find_Line(report, "Quarn ended prematurely due to runtime error number RUN00030"), 0);
}

TEST(RockStrengthProfile, BelowTheDeepestRowIsInputError5) {
    Profile({{kMassRock, 0.0, 480.0, 0.0, 0.0}}, Strength.LayerCohesion);
    Strength.LayerRockUCS(1) = 4000.0;
    Strength.LayerRockUCS(2) = 5000.0;
    // Within 1e-6 of the last row: the last row's value.
    EXPECT_EQ(fn_HB_qu_at_Depth_X(480.0 + 5e-7), 5000.0);
    EXPECT_EQ(Err.i_ErrorNumber, 0);
    // Linear inside: 4000 + 120/480 * 1000.
    EXPECT_DOUBLE_EQ(fn_HB_qu_at_Depth_X(120.0), 4250.0);
    std::vector<std::string> messages;
    const auto report =
        Capture_Report([] { EXPECT_EQ(fn_HB_qu_at_Depth_X(480.0 + 2e-6), 0.0); }, false, &messages);
    EXPECT_EQ(Err.i_ErrorNumber, 105);
    const int r = Find_Line(report, "**** Input Data Error No. 5 ****");
    ASSERT_GE(r, 0);
    EXPECT_EQ(report[r + 3], "the input data defining pile embedment depth and values of uniaxial ");
    EXPECT_EQ(report[r + 6], "Problem:  The value for a pile station depth is 480.0000 in");
    EXPECT_EQ(report[r + 8], "uniaxial compressive strength versus depth at 480.0000 in");
    const int m = Find_Line(messages, "**** Input Data Error No. 5 ****");
    ASSERT_GE(m, 0);
    EXPECT_EQ(messages[m + 3], "between the input data defining pile embedment depth and rock ");
    EXPECT_EQ(messages[m + 11], "the maximum depth for uniaxial compressive strength or shorten the ");
}

TEST(RockStrengthProfile, RowsOfEqualDepthInsideALayerAreInputError60) {
    Profile({{kMassRock, 0.0, 0.0, 0.0, 0.0}, {kMassRock, 0.0, 480.0, 0.0, 0.0}}, Strength.LayerCohesion);
    // Rows 1 to 3 at depth 0: above the profile, row 2 is the first row at
    // or below the depth, and its segment has no thickness.
    const auto report = Capture_Report([] { EXPECT_EQ(fn_HB_qu_at_Depth_X(-1.0), 0.0); });
    EXPECT_EQ(Err.i_ErrorNumber, 160);
    const int r = Find_Line(report, "**** Input Data Error No. 60 ****");
    ASSERT_GE(r, 0);
    EXPECT_EQ(report[r + 6], "layer is zero. The depth of computation is -1.000");
    EXPECT_EQ(report[r + 8], "Solution:  Examine the program output file to find the depth in question");
}

TEST(ColumnLookups, InterfaceValuesAndTheirDefaults) {
    // Strain at half strength: 0.01 above, 0 (to be computed) below.
    Profile({{kSoftClay, 0.0, 240.0, 0.02, 0.01}, {kSoftClay, 240.0, 480.0, 0.0, 0.0}},
            Strength.LayerEpsilon50);
    EXPECT_EQ(fn_SoilCol4AtDepth(240.0), 0.01);
    Strength.LayerEpsilon50(3) = 0.03;
    EXPECT_DOUBLE_EQ(fn_SoilCol4AtDepth(240.0), 0.02);  // both given: the mean
    EXPECT_DOUBLE_EQ(fn_SoilCol4AtDepth(120.0), 0.015);
    Sections.PileLength = 240.0;
    EXPECT_EQ(fn_SoilCol4AtDepth(240.0), 0.01);  // at the tip, the upper layer's

    // J below the profile: 0 and no error.
    Profile({{kSoftClay, 0.0, 240.0, 0.5, 0.5}}, Strength.LayerJFactor);
    EXPECT_EQ(fn_SoilCol7AtDepth(300.0), 0.0);
    EXPECT_EQ(Err.i_ErrorNumber, 0);
}

TEST(ColumnLookups, FrictionAngleBelowTheProfileIsInputError4) {
    Profile({{kSand, 0.0, 240.0, 30.0, 36.0}}, Strength.LayerFrictionAngle);
    EXPECT_DOUBLE_EQ(fn_FrictionAngleAtDepth(120.0), 33.0);
    std::vector<std::string> messages;
    const auto report = Capture_Report([] { fn_FrictionAngleAtDepth(300.0); }, false, &messages);
    EXPECT_EQ(Err.i_ErrorNumber, 104);
    EXPECT_GE(Find_Line(report, "An error was detected that is related to an incompatibility                 "), 0);
    EXPECT_GE(Find_Line(messages, "An error was detected that is related to an incompatibility"), 0);
    EXPECT_GE(Find_Line(report, "Problem:  The value for a pile station depth is 25.000 feet."), 0);
    EXPECT_GE(Find_Line(messages, "Problem:  The value for a pile station depth is 25.000 feet"), 0);
}

TEST(ColumnLookups, RQDOutsideZeroToHundredIsInputError49) {
    Profile({{kWeakRock, 0.0, 240.0, 90.0, 102.0}}, Strength.LayerRQD);
    EXPECT_DOUBLE_EQ(fn_RQDAtDepth(120.0), 96.0);
    std::vector<std::string> messages;
    const auto report = Capture_Report([] { fn_RQDAtDepth(220.0); }, false, &messages);  // 101
    EXPECT_EQ(Err.i_ErrorNumber, 149);
    EXPECT_EQ(messages[0], "**** Input Data Error No. 49 ****");
    EXPECT_GE(Find_Line(report, "The interpolated value of RQD =   1.0100E+02 %"), 0);

    Profile({{kWeakRock, 0.0, 240.0, 90.0, 90.0}}, Strength.LayerRQD);
    Capture_Report([] { fn_RQDAtDepth(250.0); });
    EXPECT_EQ(Err.i_ErrorNumber, 131);
}

TEST(DepthAverages, UnitWeightFromTheGroundSurface) {
    // Ground at 24 in; 0.05 at the top of layer 1, 0.07 at its bottom (48
    // in), 0.04 through layer 2.
    Profile({{kSand, 24.0, 48.0, 0.05, 0.07}, {kSand, 48.0, 96.0, 0.04, 0.04}}, Strength.LayerUnitWeight);
    EXPECT_EQ(fn_AvgUnitWeightToDepth(23.0), 0.0);  // above the ground
    EXPECT_EQ(fn_AvgUnitWeightToDepth(24.0), 0.05); // at it: the first positive value
    EXPECT_DOUBLE_EQ(fn_AvgUnitWeightToDepth(36.0), (0.05 + 0.06) / 2.0);
    // (0.06 * 24 + 0.04 * 24) / 48
    EXPECT_DOUBLE_EQ(fn_AvgUnitWeightToDepth(72.0), (0.06 * 24.0 + 0.04 * 24.0) / 48.0);
    // Within 1e-6 * h (h = 10) of the deepest row: no error.
    fn_AvgUnitWeightToDepth(96.0 + 5.0e-6);
    EXPECT_EQ(Err.i_ErrorNumber, 0);
    std::vector<std::string> messages;
    const auto report = Capture_Report([] { fn_AvgUnitWeightToDepth(120.0); }, false, &messages);
    EXPECT_EQ(Err.i_ErrorNumber, 115);
    EXPECT_GE(Find_Line(report, "Problem:  The value for a pile nodal depth is 10.0000 ft"), 0);
    EXPECT_GE(Find_Line(messages, "Problem:  The value for a pile nodal depth is 10.0000 feet."), 0);
}

TEST(DepthAverages, StrengthAverageAndItsError) {
    Profile({{kSoftClay, 0.0, 100.0, 2.0, 4.0}}, Strength.LayerCohesion);
    EXPECT_DOUBLE_EQ(fn_AvgSoilCol2ToDepth(0.0), 2.0);   // at the ground: fn_c
    EXPECT_DOUBLE_EQ(fn_AvgSoilCol2ToDepth(50.0), 2.5);  // (2 + 3) / 2
    const auto report = Capture_Report([] { fn_AvgSoilCol2ToDepth(150.0); });
    EXPECT_EQ(Err.i_ErrorNumber, 103);
    EXPECT_GE(Find_Line(report, "          This depth is   5.0000E+01 below the deepest extent of the "), 0);
}

TEST(LayerLookups, IntactModulusInsideTheLayerOrInputError64) {
    Profile({{13, 0.0, 100.0, 1.0e6, 2.0e6}}, Strength.LayerIntactModulus);
    EXPECT_DOUBLE_EQ(fn_SoilCol19InLayer(1, 25.0), 1.25e6);
    EXPECT_DOUBLE_EQ(fn_SoilCol19InLayer(1, 100.0 + 5.0e-7), 2.0e6 + 5.0e-3);  // within 1e-6
    EXPECT_EQ(Err.i_ErrorNumber, 0);

    // An error number already recorded is neither cleared nor replaced by
    // a lookup that succeeds.
    Err.i_ErrorNumber = 160;
    fn_SoilCol19InLayer(1, 50.0);
    EXPECT_EQ(Err.i_ErrorNumber, 160);

    Err.i_ErrorNumber = 0;
    std::vector<std::string> messages;
    const auto report = Capture_Report([] { EXPECT_EQ(fn_SoilCol19InLayer(1, 100.01), 0.0); }, false,
                                       &messages);
    EXPECT_EQ(Err.i_ErrorNumber, 164);
    EXPECT_GE(Find_Line(report, "**** Input Data Error No. 64 ****"), 0);
    EXPECT_GE(Find_Line(messages, "**** Input Data Error No. 64 ****"), 0);
    EXPECT_GE(Find_Line(report, "Quarn ended prematurely due to input error number INP00064"), 0);

    // Rows not at increasing depths.
    Profile({{13, 100.0, 100.0, 1.0e6, 2.0e6}}, Strength.LayerIntactModulus);
    Capture_Report([] { fn_SoilCol19InLayer(1, 100.0); });
    EXPECT_EQ(Err.i_ErrorNumber, 164);
}

TEST(LayerLookups, RockStrainFactorAtAnInterface) {
    Profile({{kWeakRock, 0.0, 100.0, 0.0005, 0.0003}, {kWeakRock, 100.0, 200.0, 0.0002, 0.0001}},
            Strength.LayerKrm);
    EXPECT_EQ(fn_SoilCol20InLayer(100.0, 1), 0.0002);  // the lower layer's positive top value
    Strength.LayerKrm(3) = 0.0;
    EXPECT_EQ(fn_SoilCol20InLayer(100.0, 1), 0.0003);  // else the upper layer's bottom
    EXPECT_DOUBLE_EQ(fn_SoilCol20InLayer(50.0, 1), 0.0004);
    EXPECT_EQ(fn_SoilCol20InLayer(200.0, 2), 0.0001);
}

TEST(TenPointTable, FlatBeyondTheEndAndExtendedBelowTheStart) {
    Array<double, 10> values, abscissas;
    for (int k = 1; k <= 10; ++k) {
        abscissas(k) = double(k);
        values(k) = 10.0 * k;
    }
    EXPECT_EQ(fn_Interp10PointTable(30.0, 2.0, values, abscissas), 100.0);  // t = 15
    EXPECT_DOUBLE_EQ(fn_Interp10PointTable(1.0, 2.0, values, abscissas), 5.0);  // t = 0.5
    EXPECT_DOUBLE_EQ(fn_Interp10PointTable(7.5, 2.0, values, abscissas), 37.5); // t = 3.75
}

} // namespace
// Within a solve a lookup hands back its first answer at a depth; the
// answer must still follow the pile length (the tip rule), a new solve, and
// the interface flag it set. Expected values are the rules by hand: at the
// tip the upper layer's 4, elsewhere the mean of 4 and 6 between two clays.
TEST(KeptLookups, FollowThePileLengthTheSolveAndTheInterfaceFlag) {
    Profile({{kSoftClay, 0.0, 240.0, 1.0, 4.0}, {kSoftClay, 240.0, 480.0, 6.0, 8.0}},
            Strength.LayerCohesion);
    Renew_Depth_Memo();  // a solve is set up
    EXPECT_EQ(fn_c(240.0), 5.0);
    EXPECT_TRUE(PYFrame.b_AtNode);
    EXPECT_EQ(fn_c(120.0), 2.5);
    EXPECT_FALSE(PYFrame.b_AtNode);
    EXPECT_EQ(fn_c(240.0), 5.0);  // kept, with its flag
    EXPECT_TRUE(PYFrame.b_AtNode);

    Sections.PileLength = 240.0;  // the length study shortens the pile
    EXPECT_EQ(fn_c(240.0), 4.0);
    Sections.PileLength = 1000.0;
    EXPECT_EQ(fn_c(240.0), 5.0);

    // A kept answer holds only for its solve.
    Strength.LayerCohesion(3) = 8.0;
    EXPECT_EQ(fn_c(240.0), 5.0);
    Renew_Depth_Memo();
    EXPECT_EQ(fn_c(240.0), 6.0);
    EXPECT_EQ(Err.i_ErrorNumber, 0);

    // A new call of the engine keeps nothing from the last one.
    Reset_Global_Tables();
    EXPECT_EQ(DepthMemo.generation, 0u);
}

// A soil profile that ends at the pile tip reaches the last node, whose
// depth (N - 1) h may land a rounding step below it: 7.62 m in 210
// increments of sand puts the last node at 7.620000000000001 m.
TEST(SoilLookups, ProfileEndingAtTheTipReachesTheLastNode) {
    const double h = 7.62 / 210;
    ASSERT_GT(210 * h, 7.62);  // the rounding the deck meets
    const RunOutput out = Run_Fixture("soil/soil_bottom_at_tip.qin");
    EXPECT_EQ(out.result, 0);
    EXPECT_EQ(Find_Prefix(out.report, "**** Input Data Error"), -1);
}

} // namespace quarn::test
