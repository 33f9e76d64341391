// The pile-head loading table, the buckling controls, the tip resistance
// curves and the printed p-y depths, written directly from tables filled by
// hand. Expected lines are the layout's texts with hand-formatted numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/control_tables.hpp"
#include "common/error_state.hpp"
#include "common/global_tables.hpp"
#include "common/load_tables.hpp"
#include "common/model_keys.hpp"
#include "common/option_block.hpp"
#include "common/pile_sections.hpp"
#include "common/soil_tables.hpp"
#include "driver/units.hpp"
#include "input/input_completion.hpp"
#include "report/echo_sections.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

// Each test starts from cleared global tables with the model keys filled and US units (1), and
// TearDown clears them again so no table carries over into the next test.
class LoadingEcho : public ::testing::Test {
protected:
    void SetUp() override { Start(1); }
    void TearDown() override { Reset_Global_Tables(); }
    // Start clears every table before it sets the units, so a test that switches to SI with
    // Start(2) loses anything it filled earlier and has to refill it afterwards.
    static void Start(int units) {
        Reset_Global_Tables();
        Fill_Model_Keys();
        Opt.IUNITS = units;
        Set_Unit_Labels(units);
    }
};

// The lines that follow every pile-head loading table, wide or narrow, ending with two blank
// lines.
const std::vector<std::string> kLegend = {
    "",
    "V = shear force applied normal to pile axis",
    "M = bending moment applied to pile head",
    "y = lateral deflection normal to pile axis",
    "S = pile slope relative to original pile batter angle",
    "R = rotational stiffness applied to pile head",
    "Values of top y vs. pile lengths can be computed only for load types with",
    "specified shear loading (Load Types 1, 2, and 3).",
    "Thrust force is assumed to be acting axially for all pile batter angles.",
    "",
    "",
};

// Cases are numbered from 1, and j must lie within Num_Load_Cases to be echoed.
void Set_Case(int j, int type, double v1, double v2, double axial, bool study, bool active) {
    Cases.i_Case_BC_Type(j) = type;
    Cases.Case_BC_Value1(j) = v1;
    Cases.Case_BC_Value2(j) = v2;
    Cases.Case_Axial_Load(j) = axial;
    Cases.b_Case_Length_Study(j) = study;
    Cases.b_Case_Active(j) = active;
}

// A row from its pieces at their fixed columns: 1-4 case, 10 type, 16 the
// first condition, 39 the second, 64 a blank and the thrust in 65-79; a
// unit that reaches column 64 ("in-lbs/rad") moves the blank and the thrust
// right, past its end.
std::string Row(int j, int type, const std::string& first, const std::string& second,
                const std::string& thrust) {
    // Case and type are single digits here. "   1" fills columns 1-4, five blanks bring the type
    // to column 10, and five more bring the first condition to column 16.
    std::string row = std::string(3, ' ') + std::to_string(j) + std::string(5, ' ') +
                      std::to_string(type) + std::string(5, ' ') + first;
    row = At(39, second, row);
    // The thrust's leading blank goes at column 64 or one past the row's end, whichever is further
    // right. For example, the 27-character "R =   1.0000E+10 in-lbs/rad" placed at 39 ends at 65,
    // so the blank moves to 66.
    return At(std::max<int>(64, int(row.size()) + 1), " " + thrust, row);
}

// Six cases give only five rows: case 5 has type 0 and is dropped, so case 6's row follows case
// 4's. Case 3 is inactive, so it answers No in the Run Analysis column.
TEST_F(LoadingEcho, PileHeadLoadingWideUS) {
    Cases.Num_Load_Cases = 6;
    Set_Case(1, 1, 1000.0, -25000.0, 50000.0, true, true);
    Set_Case(2, 2, 0.5, 0.0, 0.0, false, true);
    Set_Case(3, 3, 12.0, 1.0e10, 0.0, true, false);
    Set_Case(4, 4, 0.25, 100.0, 0.0, true, true);  // no length study for a deflection
    Set_Case(5, 0, 1.0, 1.0, 1.0, true, true);     // not a loading type: no row
    Set_Case(6, 5, 0.0, 0.001, 0.0, false, true);
    const auto report = Capture_Report([] { Write_Pile_Head_Loading(); });
    auto want = Join(Heading("Pile-head Loading and Pile-head Fixity Conditions"), {
        "Number of loads specified = 6",
        "",
        "Load    Load         Condition               Condition            Axial Thrust      "
        "Compute Top y     Run Analysis ",
        " No.    Type             1                       2                 Force, lbs      "
        "vs. Pile Length",
        "-----   ----   --------------------   -----------------------   ----------------   "
        "---------------    ------------ ",
    });
    // One pair per printed row: the length-study answer, then the run answer. Cases 4 and 6 have
    // types 4 and 5, which prescribe a deflection, so they answer N.A. even though case 4 asks for
    // a study.
    const std::string answers[5][2] = {
        {" Yes", " Yes"}, {" No", " Yes"}, {" Yes", " No"}, {" N.A.", " Yes"}, {" N.A.", " Yes"}};
    // The numbers are hand-formatted. -25000 and 50000 print without decimals, 1.0e10 prints in E
    // form, and a zero thrust prints with seven decimals.
    const std::string rows[5] = {
        Row(1, 1, "V =  1000.000000 lbs", "M =      -25000. in-lbs", "         50000."),
        Row(2, 2, "V =     0.500000 lbs", "S =       0.0000 in/in", "      0.0000000"),
        Row(3, 3, "V =    12.000000 lbs", "R =   1.0000E+10 in-lbs/rad", "      0.0000000"),
        Row(4, 4, "y =     0.250000 in", "M =   100.000000 in-lbs", "      0.0000000"),
        Row(6, 5, "y =       0.0000 in", "S =    0.0010000 in/in", "      0.0000000"),
    };
    // In the wide layout, each row continues past the thrust: 9 blanks, the length-study answer,
    // 14 blanks, then the run answer.
    for (int r = 0; r < 5; ++r)
        want.push_back(rows[r] + std::string(9, ' ') + answers[r][0] + std::string(14, ' ') +
                       answers[r][1]);
    want = Join(want, kLegend);
    EXPECT_EQ(report, want);
}

// The narrow layout in SI has no length-study or run columns, so the row and the headings stop
// after the thrust field. Here 4.0e4 prints as "40000." where 1.0e10 took E form.
TEST_F(LoadingEcho, PileHeadLoadingNarrowSIEndsAfterTheThrust) {
    Start(2);
    Opt.b_Narrow_Report = true;
    Cases.Num_Load_Cases = 1;
    Set_Case(1, 3, 250.0, 4.0e4, -1500.0, true, true);
    const auto report = Capture_Report([] { Write_Pile_Head_Loading(); });
    auto want = Join(Heading("Pile-head Loading and Pile-head Fixity Conditions"), {
        "Number of loads specified = 1",
        "",
        "Load    Load         Condition               Condition            Axial Thrust  ",
        " No.    Type             1                       2                 Force, kN    ",
        "-----   ----   --------------------   -----------------------   ----------------",
        Row(1, 3, "V =   250.000000 kN", "R =       40000. kN-m/rad", "         -1500."),
    });
    want = Join(want, kLegend);
    EXPECT_EQ(report, want);
}

// All five buckling values are set once. Each head condition then adds its own fourth line to the
// three common ones and the closing two (shear and moment, shear and slope, shear and rotational
// stiffness). Condition 3 adds nothing.
TEST_F(LoadingEcho, BucklingControlsByHeadCondition) {
    BucklingCtl.Num_Buckling_Steps = 25;
    BucklingCtl.Buckling_Head_Shear = 100.0;
    BucklingCtl.Buckling_Head_Moment = 5000.0;
    BucklingCtl.Buckling_Head_Slope = 0.002;
    BucklingCtl.Buckling_Head_RotStiffness = 2.5e9;
    BucklingCtl.Buckling_Min_Axial_Load = 0.0;
    BucklingCtl.Buckling_Max_Axial_Load = 2.0e6;
    // The count 25 is right-aligned in a 12-wide field: 10 blanks, then two digits.
    const std::string common_2 = "Number of axial loads for buckling analysis            = " +
                                 std::string(10, ' ') + "25";
    const std::string common_3 =
        "Pile-head shear force for buckling analysis            =   100.000000 lbs";
    const std::string common_5 =
        "Minimum compression load for buckling analysis         =       0.0000 lbs";
    const std::string common_6 =
        "Maximum compression load for buckling analysis         =     2000000. lbs";
    const std::vector<std::vector<std::string>> lines = {
        {"Pile-head fixity condition for pile buckling analysis  = shear and moment", common_2,
         common_3, "Pile-head moment for buckling analysis                 =        5000. in-lb",
         common_5, common_6},
        {"Pile-head fixity condition for pile buckling analysis  = shear and slope", common_2,
         common_3, "Pile-head slope for buckling analysis                  =     0.002000 radians",
         common_5, common_6},
        {"Pile-head fixity condition for pile buckling analysis  = shear and rotational stiffness",
         common_2, common_3,
         "Pile-head rotational stiffness for buckling analysis   =   2.5000E+09 in-lb/radian",
         common_5, common_6},
        {},  // any other condition: none of the lines
    };
    // Each condition captures a fresh report; the streamed value names the condition that failed.
    for (int condition = 0; condition <= 3; ++condition) {
        BucklingCtl.i_Buckling_Head_Condition = condition;
        const auto report = Capture_Report([] { Write_Buckling_Controls(); });
        auto want = Join(Heading("Control Data for Pile Buckling Analysis"), lines[condition]);
        // The three blank lines close the section whichever condition is set, including the one
        // that prints no lines.
        want = Join(want, {"", "", ""});
        EXPECT_EQ(report, want) << condition;
    }
}

// Point 1 is a zero displacement with a force of 5 and point 2 a larger pair. Both pass, so the
// error number stays 0.
TEST_F(LoadingEcho, TipCurvesThatPassTheirChecks) {
    TipShears.Num_TipShear_Points = 2;
    TipShears.TipShearDeflection(1) = 0.0;
    TipShears.TipShearForce(1) = 5.0;  // the forces are not checked
    TipShears.TipShearDeflection(2) = 0.75;
    TipShears.TipShearForce(2) = 1200.0;
    auto report = Capture_Report([] { Write_Tip_Shear_Curve(); });
    auto want = Join(Heading("Shear Resistance Curve at Pile Tip"), {
        "Point     Displacement     Tip Shear Force",
        At(36, "lbs", At(16, "in", " No.")),
        "-----     ------------     ---------------",
        "   1" + std::string(5, ' ') + "     0.000" + std::string(10, ' ') + "     5.000",
        "   2" + std::string(5, ' ') + "     0.750" + std::string(10, ' ') + "  1200.000",
        "", "", ""});
    EXPECT_EQ(report, want);
    EXPECT_EQ(Err.i_ErrorNumber, 0);

    // In metres a tip displacement of 2.54 mm (0.1 in) keeps its digits:
    // with three decimals it read 0.003, 18 % off.
    Start(2);
    // Start(2) has cleared the first curve, so point 1 is back at zero and only point 2 is filled.
    // The displacement is in metres, the force in kN.
    TipShears.Num_TipShear_Points = 2;
    TipShears.TipShearDeflection(2) = 0.00254;
    TipShears.TipShearForce(2) = 5.338;
    report = Capture_Report([] { Write_Tip_Shear_Curve(); });
    ASSERT_GE(report.size(), 3u);
    // Point 2's line comes just before the section's three closing blank lines, so it is fourth
    // from the end.
    EXPECT_EQ(report[report.size() - 4],
              "   2" + std::string(5, ' ') + "   0.00254" + std::string(10, ' ') + "     5.338");

    // The shear curve is cleared again. The moment curve lists rotations with six decimals in RAD
    // and moments with three in kN-m.
    Start(2);
    TipMoments.Num_TipMoment_Points = 2;
    TipMoments.TipMomentRotation(2) = 0.0125;
    TipMoments.TipMomentValue(2) = 80.5;
    report = Capture_Report([] { Write_Tip_Moment_Curve(); });
    want = Join(Heading("Moment Resistance Curve at Pile Tip"), {
        "Point       Rotation             Tip Moment",
        At(35, "kN-m", At(15, "RAD", " No.")),
        "-----     ------------     ---------------",
        "   1" + std::string(2, ' ') + "     0.000000" + std::string(8, ' ') + "       0.000",
        "   2" + std::string(2, ' ') + "     0.012500" + std::string(8, ' ') + "      80.500",
        "", "", ""});
    EXPECT_EQ(report, want);
    EXPECT_EQ(Err.i_ErrorNumber, 0);
}

// PrintedDepths uses a 50 ft pile whose ground surface lies 2 ft below the head. Depths fills the
// output list from index 1 and switches printing on in both flags.
class PrintedDepths : public LoadingEcho {
protected:
    void SetUp() override {
        LoadingEcho::SetUp();
        Sections.PileLength = 50.0;
        Layers.GroundSurfaceDepth = 2.0;
    }
    static void Depths(std::initializer_list<double> d) {
        int k = 0;
        for (double v : d) PYOut.PYOut_Depth(++k) = v;
        PYOut.Num_PYOutputDepths = k;
        Opt.i_Print_PY_Curves = 1;
        Opt.b_Print_PY_Curves = true;
    }
    // The input stage selects the depths; the echo lists them or writes the
    // verdict.
    static void Select_And_Write() {
        Select_PY_Output_Depths();
        Write_PY_Output_Depths();
    }
};

// The depths below the ground surface are the depths below the head minus 2 ft: 10 gives 8 and 50
// gives 48. Only curve 2 has user y-values, so only its table is printed.
TEST_F(PrintedDepths, AcceptedDepthsAreListed) {
    Depths({2.0, 10.0, 50.0});  // the ground surface and the tip are accepted
    PYOut.Num_PYOut_YValues(2) = 2;
    PYOut.PYOut_YValues(1, 2) = 0.1;
    PYOut.PYOut_YValues(2, 2) = 1.5;
    for (bool comma : {false, true}) {
        const char d = comma ? ',' : '.';
        // Turns every '.' in an expected line into the pass's decimal mark. Lines without numbers
        // are passed in unchanged.
        auto with = [d](std::string s) {
            for (char& c : s)
                if (c == '.') c = d;
            return s;
        };
        // With comma true, the expected numbers carry a decimal comma in place of the point.
        const auto report = Capture_Report([] { Select_And_Write(); }, comma);
        const auto want = Join(Heading("Specified Depths for Output of p-y Curves"), {
            "Lateral load-transfer (p-y) curves are computed and output at 3 depths.",
            "(Note that load-transfer values are computed at the specified depths and ",
            "may differ from values computed at nodal points )",
            "",
            "",
            "Depth      Depth Below Pile Head      Depth Below Ground Surface",
            At(49, "ft", At(22, "ft", " No.")),
            "-----      ---------------------      --------------------------",
            with("  1                 2.000                      0.000"),
            with("  2                10.000                      8.000"),
            with("  3                50.000                     48.000"),
            "",
            with("Depth of ground surface below top of pile = 2.0000 ft"),
            with("User-specified y-values for p-y curve 2 at 10.000 ft"),
            "",
            "Point          y-value    ",
            " No.              in",
            "-----     ----------------",
            with("  1           0.100000"),
            with("  2           1.500000"),
            "",
            "", "", ""});
        EXPECT_EQ(report, want);
        EXPECT_EQ(Opt.i_Print_PY_Curves, 1);
        EXPECT_EQ(PYOut.Num_PYOutputDepths, 3);
        // Refills the list and both print flags, so the comma pass starts from the same input as
        // the point pass.
        Depths({2.0, 10.0, 50.0});
    }
}

// An empty list raises no error but leaves zero depths and printing off. A depth above the ground
// or a negative depth gives 129. A depth below the tip gives 130. A list with both faults expects
// 129.
TEST_F(PrintedDepths, ErrorsAndTheEmptyList) {
    struct Case {
        const char* label;
        double batter_degrees;
        std::vector<double> depths;
        int error;
        int accepted;  // depths kept when no error
    };
    const std::vector<Case> cases = {
        {"none", 0.0, {}, 0, 0},
        {"above the ground", 0.0, {1.0}, 129, 0},
        {"negative", 0.0, {-1.0}, 129, 0},
        {"below the tip and above the ground", 0.0, {1.0, 60.0}, 129, 0},
        {"below the tip", 0.0, {5.0, 50.001}, 130, 0},
        // Battered 10 degrees: the vertical length is 49.24 ft.
        {"below a battered tip", 10.0, {49.5}, 130, 0},
        {"above a battered tip", 10.0, {49.2}, 0, 1},
    };
    // Calling SetUp again clears the tables and restores the 50 ft pile and 2 ft ground depth for
    // each case.
    for (const Case& c : cases) {
        SetUp();
        // The batter angle is stored in radians. At 10 degrees the tip lies 50 x cos 10 = 49.24 ft
        // down, so 49.5 is below it and 49.2 is above.
        BatterSlope.PileBatterAngle = c.batter_degrees * 3.141592653589793 / 180.0;
        int k = 0;
        for (double v : c.depths) PYOut.PYOut_Depth(++k) = v;
        PYOut.Num_PYOutputDepths = k;
        Opt.i_Print_PY_Curves = 1;
        Opt.b_Print_PY_Curves = true;
        std::vector<std::string> messages;
        const auto report = Capture_Report([] { Select_And_Write(); }, false, &messages);
        EXPECT_EQ(Err.i_ErrorNumber, c.error) << c.label;
        // Printing stays on only when at least one depth was kept.
        if (c.error == 0) {
            EXPECT_EQ(Opt.i_Print_PY_Curves, c.accepted > 0 ? 1 : 0) << c.label;
            EXPECT_EQ(PYOut.Num_PYOutputDepths, c.accepted) << c.label;
            EXPECT_GE(Find_Line(report, "Lateral load-transfer (p-y) curves are computed and "
                                        "output at " + std::to_string(c.accepted) + " depths."),
                      0)
                << c.label;
        } else {
            // The box names the error number less 100, so 129 appears as "No. 29" and 130 as "No.
            // 30".
            const std::string title =
                "**** Input Data Error No. " + std::to_string(c.error - 100) + " ****";
            EXPECT_GE(Find_Line(messages, title), 0) << c.label;
            EXPECT_GE(Find_Line(report, title), 0) << c.label;
        }
    }
}

// The message list is exactly the box. The report carries the same lines from its sixth line on.
// The box names the input point by its position (2), with its depth to two decimals, against the
// vertical tip depth.
TEST_F(PrintedDepths, BelowTipBoxNamesThePointAndTheVerticalLength) {
    BatterSlope.PileBatterAngle = 10.0 * 3.141592653589793 / 180.0;
    Depths({20.0, 49.5});
    std::vector<std::string> messages;
    const auto report = Capture_Report([] { Select_And_Write(); }, false, &messages);
    // 50 x cos(10 degrees) = 49.2404 ft.
    const std::vector<std::string> box = {
        "**** Input Data Error No. 30 ****", "", "",
        "Problem:  Printing of a p-y curve was specified below the pile tip.", "", "",
        "Solution:  Specify printing depths only for depths above the pile tip.", "", "",
        "Input Point 2 at 49.50 ft was not printed because it is below the pile tip, at 49.24 ft"};
    EXPECT_EQ(messages, box);
    EXPECT_EQ(std::vector<std::string>(report.begin() + 5, report.begin() + 5 + long(box.size())), box);
}

} // namespace
} // namespace quarn::test
