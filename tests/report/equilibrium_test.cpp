// The equilibrium check of a load case: the verification line for a sound
// solution, the warning for a disturbed one, in both unit systems, and the
// limit of the moment imbalance.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/error_state.hpp"
#include "common/global_tables.hpp"
#include "common/model_keys.hpp"
#include "common/node_arrays.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/result_tables.hpp"
#include "driver/units.hpp"
#include "report/report_writer.hpp"
#include "run_helper.hpp"
#include "solution/case_results.hpp"
#include "solution/fd_solver.hpp"

namespace quarn::test {
namespace {

// Tests the equilibrium verification written after a load case's results: the single verification
// line when the moment imbalance is within its limit, and the warning block in the report and in
// the messages when it is not, in both unit systems. There are two routes to the check.
// Solved_Pile and Results_Of_Case solve a real pile and then run the full form-and-write path.
// Check_With_Head_Moment leaves the solver out: it calls the node check directly on a tiny model,
// so the imbalance is known exactly. All state lives in global tables (Opt, Controls, Nodes,
// Verify, Err), so every setup begins with Fresh before any value is assigned.
const std::string kWithin =
    "Output Verification: Computed forces and moments are within specified convergence limits.";

// Resets all global tables and then sets the unit system: 1 gives the US labels and 2 gives SI.
// IUNITS is assigned before Set_Unit_Labels reads it, and anything set before this call would be
// cleared by the reset.
void Fresh(int units) {
    Reset_Global_Tables();
    Fill_Model_Keys();
    Opt.IUNITS = units;
    Set_Unit_Labels(units);
}

// A 100 ft elastic pile in a subgrade of 2400 lb/in^2 under a head shear of
// 10 kips, solved by one pass.
void Solved_Pile() {
    // 101 nodes 12 in apart give depths from 0 to 1200 in, which is the 100 ft pile of the comment
    // above.
    Fresh(1);
    const int N = 101;
    Controls.i_NumNodes = N;
    Controls.IncrementLength = 12.0;
    Controls.i_HeadCondition = HeadCondition::ShearMoment;
    Controls.HeadShear = 10000.0;
    for (int i = 1; i <= N; ++i) {
        Nodes.NodeDepth(i) = 12.0 * (i - 1);
        Nodes.NodeEI(i) = 2.9e10;
        Nodes.NodeSoilModulus(i) = 2400.0;
    }
    // A single pass is enough for a pile that is elastic throughout, so the deflections it leaves
    // are already balanced.
    Solve_Beam_Column_Pass(1);
}

// Holds the report lines and, separately, the lines sent to the message output.
struct Output {
    std::vector<std::string> report, messages;
};

// Forms the results of case 1 from the current node tables and writes them, capturing the report
// text and the messages. The temporary plot file on unit 7 has to be open because the writer also
// emits records there, and it is closed before the directory goes out of scope. The report form
// follows Opt.b_Summary_Only, so the options must be set before this call.
Output Results_Of_Case() {
    Output out;
    TempDir dir;
    Unit7.Open((dir.path() / "p.txt").string());
    out.report = Capture_Report(
        [] {
            Form_Load_Case_Results(1, true);
            Write_Load_Case_Results(1, 6, true, true,
                                    Opt.b_Summary_Only ? CaseReportForm::SummaryOnly : CaseReportForm::Full);
        },
        false, &out.messages);
    Unit7.Close();
    return out;
}

TEST(Equilibrium, ASolvedPileIsWithinTheLimits) {
    Solved_Pile();
    const Output out = Results_Of_Case();
    // The line must sit after the first report line and have a blank line on each side, which
    // makes the neighbours checked below valid indices.
    const int at = Find_Line(out.report, kWithin);
    ASSERT_GT(at, 0);
    EXPECT_EQ(out.report[at - 1], "");
    EXPECT_EQ(out.report[at + 1], "");
    EXPECT_TRUE(out.messages.empty());
    // A solved elastic pile keeps the moment imbalance within 1.0.
    EXPECT_LE(std::fabs(Verify.MaxMomentImbalance), 1.0);
}

TEST(Equilibrium, ADisturbedNodeGivesTheWarning) {
    Solved_Pile();
    // Nudging one node by 0.01 in after the solve upsets the finite-difference balance at that
    // node without running the solver again.
    Nodes.NodeDeflection(40) += 0.01;
    const Output out = Results_Of_Case();
    EXPECT_EQ(Find_Line(out.report, kWithin), -1);
    // The report carries warning 5501, while the messages carry the shorter number 550.
    EXPECT_GE(Find_Line(out.report, "**** Warning - POSSIBLE Solution ERROR 5501 ****"), 0);
    EXPECT_GE(Find_Line(out.messages, "**** Warning - POSSIBLE Solution ERROR 550 ****"), 0);
    // The imbalance is found in the segments around the disturbed node.
    EXPECT_GE(Err.i_NodeMaxMomentImbalance, 39);
    EXPECT_LE(Err.i_NodeMaxMomentImbalance, 42);
    EXPECT_GT(std::fabs(Verify.MaxMomentImbalance), 1.0);
    // No warning is registered and no error recorded.
    EXPECT_EQ(Err.i_ErrorNumber, 0);
}

// A deflection that is not a number must not pass the check.
TEST(Equilibrium, ANotANumberImbalanceIsOverTheLimit) {
    Solved_Pile();
    // A NaN deflection spreads into the maximum imbalance, and any comparison with NaN is false,
    // so the check has to count that case as over the limit rather than within it.
    Nodes.NodeDeflection(50) = std::numeric_limits<double>::quiet_NaN();
    const Output out = Results_Of_Case();
    EXPECT_EQ(Find_Line(out.report, kWithin), -1);
    EXPECT_GE(Find_Line(out.report, "**** Warning - POSSIBLE Solution ERROR 5501 ****"), 0);
    EXPECT_TRUE(std::isnan(Verify.MaxMomentImbalance));
}

// Five nodes at rest, 1 in apart, no stiffness or springs, and a head
// moment m: the first segment has the moment imbalance m and the force
// imbalance m / 2 (the moment gradient (0 - m) / 2h), the others less.
Output Check_With_Head_Moment(int units, double m) {
    // With five nodes 1 in apart, the moment m at the head and 0 below it give the first checked
    // node a moment imbalance of m and a force imbalance of (0 - m) / (2 * 1), whose size is m /
    // 2. For m = 1 that is 0.5, the force printed in the warning below.
    Fresh(units);
    Controls.i_NumNodes = 5;
    Controls.IncrementLength = 1.0;
    Controls.HeadMoment = m;
    Output out;
    out.report = Capture_Report(
        [] {
            Verify.VerifyHeadValues(1) = 0.0;  // the moment of node 2
            // Checks the four nodes 3 to 6, which record the largest imbalance in Verify and the
            // node where it occurs in Err.
            for (int i = 3; i <= 6; ++i) Check_Node_Equilibrium(i);
            // A first argument of 1 makes the check print its line or its warning; the last test
            // shows that 0 prints nothing.
            Write_Equilibrium_Verification(1, CaseReportForm::Full);
        },
        false, &out.messages);
    return out;
}

TEST(Equilibrium, TheMomentImbalanceLimitIsInclusive) {
    // An imbalance exactly equal to the 1.0 limit still passes, so the limit is inclusive.
    Output out = Check_With_Head_Moment(1, 1.0);
    EXPECT_EQ(Verify.MaxMomentImbalance, 1.0);
    EXPECT_EQ(out.report, (std::vector<std::string>{"", kWithin, ""}));
    EXPECT_TRUE(out.messages.empty());
    // The closing call leaves the carried moments at 0.
    EXPECT_EQ(Verify.VerifyHeadValues(1), 0.0);
    EXPECT_EQ(Verify.VerifyHeadValues(2), 0.0);

    // Just past the limit, the report's six decimals show 1.000000 in-lbs, while the messages give
    // the E form and name node 3 as the place of the maximum.
    out = Check_With_Head_Moment(1, 1.0000001);
    const std::vector<std::string> report = {
        "", "", "**** Warning - POSSIBLE Solution ERROR 5501 ****", "",
        "Problem: The force and moment imbalances may be too large for a good solution.", "",
        "The cause of the imbalance may be due to extreme changes in magnitude",
        "of nonlinear bending stiffness within three nodal points of the top of the pile",
        "which may affect the finite difference computation of shear force.", "",
        "Solution: Please examine curves and printed output for deflection, moment, ",
        "shear force, and number of iterations to determine if computed values are ",
        "reasonable. If the shear force shows large changes, increase the number of ",
        "pile increments and repeat the analysis.", "",
        "Maximum internal moment imbalance for pile        =     1.000000 in-lbs",
        "Maximum internal lateral force imbalance for pile =     0.500000 lbs"};
    EXPECT_EQ(out.report, report);
    const std::vector<std::string> messages = {
        "", "", "**** Warning - POSSIBLE Solution ERROR 550 ****", "",
        "Force and moment imbalances may be too large for a good solution.", "",
        "The cause of the imbalance may be due to extreme changes in magnitude",
        "of nonlinear bending stiffness within three nodal points of the top of the pile",
        "which may affect the finite difference computation of shear force.", "",
        "Please examine curves and printed output for deflection, moment, shear force,",
        "and number of iterations to determine if computed values are reasonable.",
        "If the shear force shows large changes, increase the number of nodal points",
        "(pile increments) and repeat the analysis.", "",
        "Maximum internal moment imbalance for pile solution         =  1.00000E+00 in-lbs at node 3",
        "Maximum internal lateral force imbalance for pile  solution =  5.00000E-01 lbs at node 3"};
    EXPECT_EQ(out.messages, messages);
}

TEST(Equilibrium, SIWarningTextsAndLimit) {
    // The SI limit comes from the value in the inline comment: 0.0001 kN-m passes and 0.0002
    // fails. The SI report uses its own wording and capitalisation and puts a blank line after
    // each maximum.
    Output out = Check_With_Head_Moment(2, 0.0001);  // within 0.00011298 kN-m
    EXPECT_EQ(out.report, (std::vector<std::string>{"", kWithin, ""}));

    out = Check_With_Head_Moment(2, 0.0002);
    const std::vector<std::string> report = {
        "", "", "**** Warning - Possible Solution Error 5501 ****", "",
        "Force and moment imbalances may be too large for a good solution.", "",
        "The cause of the imbalance may be due to extreme changes in magnitude",
        "of nonlinear bending stiffness within the top three nodal points of the pile",
        "which may affect the finite difference computation of shear force.", "",
        "Please examine curves and printed output for deflection, moment, shear force,",
        "and number of iterations to determine if computed values are reasonable.",
        "If the shear force shows large changes, increase the number of nodal points",
        "(pile increments) and repeat the analysis.", "",
        "Maximum internal moment imbalance for pile        =    0.0002000 kN-m", "",
        "Maximum internal lateral force imbalance for pile =    0.0001000 kN", ""};
    // The force imbalance is half the moment: 0.0002 / 2 = 0.0001 kN.
    EXPECT_EQ(out.report, report);
    // The size is checked first so that reading the third message cannot go out of range.
    ASSERT_GE(out.messages.size(), 3u);
    EXPECT_EQ(out.messages[2], "**** Warning - Possible Solution Error 550 ****");
    EXPECT_EQ(out.messages.back(),
              "Maximum internal lateral force imbalance for pile  solution =  1.00000E-04 kN at node 3");
}

TEST(Equilibrium, SummaryOnlyAndStiffnessRunsPrintOnlyTheWarning) {
    // Pass 0 tests summary-only output and pass 1 tests the stiffness option. In both, a sound
    // solution writes no verification line, yet a disturbed one still writes the warning. The
    // options are set again after each Solved_Pile because its Fresh call resets the tables.
    for (int which = 0; which < 2; ++which) {
        Solved_Pile();
        Opt.b_Summary_Only = which == 0;
        Opt.ib_ComputeKmatrix_1T0F = which == 1;
        Output out = Results_Of_Case();
        EXPECT_EQ(Find_Line(out.report, kWithin), -1);
        Solved_Pile();
        Opt.b_Summary_Only = which == 0;
        Opt.ib_ComputeKmatrix_1T0F = which == 1;
        Nodes.NodeDeflection(40) += 0.01;
        out = Results_Of_Case();
        EXPECT_GE(Find_Line(out.report, "**** Warning - POSSIBLE Solution ERROR 5501 ****"), 0);
    }
    // Switch 0 leaves the warning out.
    Fresh(1);
    Controls.i_NumNodes = 5;
    Controls.IncrementLength = 1.0;
    // A head moment of 5 gives an imbalance of 5, well over the limit, so the empty report below
    // is due to the switch alone.
    Controls.HeadMoment = 5.0;
    // Called without the message argument, so only the report text is captured here.
    const auto report = Capture_Report([] {
        Verify.VerifyHeadValues(1) = 0.0;
        for (int i = 3; i <= 6; ++i) Check_Node_Equilibrium(i);
        Write_Equilibrium_Verification(0, CaseReportForm::Full);
    });
    EXPECT_TRUE(report.empty());
}

} // namespace
} // namespace quarn::test
