// The report of a case that used up its iterations, for the estimates and
// advice paragraphs of the table of cases (unit system, tolerance and last
// change against the recommended limit, the estimated iterations).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/error_state.hpp"
#include "common/global_tables.hpp"
#include "common/model_keys.hpp"
#include "common/node_arrays.hpp"
#include "common/option_block.hpp"
#include "driver/load_case_loop.hpp"
#include "driver/units.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

struct Figures {
    int units;        // 1 US customary, 2 SI
    int limit;        // iterations limit L
    double tol;
    double dymax;     // last largest change
    double delta;     // its change from the pass before
    double min_dymax;
};

std::vector<std::string> Report_Of(const Figures& f, std::vector<std::string>* messages = nullptr) {
    Reset_Global_Tables();
    Fill_Model_Keys();
    Opt.IUNITS = f.units;
    Set_Unit_Labels(f.units);
    Opt.i_MaxIterations = f.limit;
    Opt.ConvergenceTolerance = f.tol;
    Controls.MaxDeflectionChange = f.dymax;
    Controls.DeflectionChangeDelta = f.delta;
    Controls.MinMaxDeflectionChange = f.min_dymax;
    return Capture_Report([] { Write_Nonconvergence_Report(1); }, false, messages);
}

// The lines after "The following recommendations ..." and its empty line.
std::vector<std::string> Advice(const std::vector<std::string>& report) {
    const int at = Find_Line(report, "convergence performance for the last analysis. ");
    if (at < 0) return {};
    return std::vector<std::string>(report.begin() + at + 2, report.end());
}

// The first case of the table: est = |100 + (5e-5 - 1e-5) / 1e-6| = 140.
TEST(NonConvergenceReport, WholeBoxWithAnEstimateBelow1000) {
    std::vector<std::string> messages;
    const auto report = Report_Of({1, 100, 1.0e-5, 5.0e-5, 1.0e-6, 2.0e-5}, &messages);
    const std::string r80(80, '-'), r36(36, '-'), r77(77, '-');
    const std::vector<std::string> want = {
        "", "", r80, std::string(19, ' ') + "Lateral Loading Analysis for Load Case Number 1", r80, "",
        "", "", r36, "  ****  Runtime Error No. 10  ****  ", r36, "",
        "The analysis failed to converge within the limit of 100 iterations.", "",
        "Maximum change in nodal deflections                      =   5.0000E-05 in", "",
        "Maximum change in nodal deflections from prior iteration =   1.0000E-06 in", "",
        "Minimum change in nodal deflections in all iterations    =   2.0000E-05 in", "",
        "Specified convergence tolerance on nodal deflections     =   1.0000E-05 in", "", "",
        r77,
        "         Analysis of Convergence Performance and Recommendations for         ",
        "         Modification of Iterations Limit and Convergence Tolerance          ",
        r77, "",
        "The following recommendations are made on the basis of an analysis of ",
        "convergence performance for the last analysis. ", "",
        "The estimated number of iterations needed to obtain a solution for the current convergence ",
        "tolerance value is 140 iterations.", "",
        "A solution may be possible by increasing the maximum number of iterations to above this value.",
        "The current value for convergence tolerance is less than the recommended upper limit of ",
        "0.0001 inches, so a solution is possible if the convergence tolerance is raised to a value ",
        "greater than   5.0000E-05 in.", "",
        "It is recommended that the convergence tolerance not be raised above 0.0001 inches.", ""};
    EXPECT_EQ(report, want);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Err.i_ErrorNumber, 0);
}

struct AdviceCase {
    const char* name;
    Figures f;
    std::vector<std::string> advice;  // the lines after the recommendations' preamble
};

TEST(NonConvergenceReport, AdviceByTheTableOfCases) {
    const std::string est_line =
        "The estimated number of iterations needed to obtain a solution for the current convergence ";
    const std::vector<std::string> not_possible = {
        "The analysis of convergence performance found that it is not possible to obtain a ",
        "solution by changing the solution criteria for this problem. This indicates that  ",
        "the pile may be loaded above its structural and/or geotechnical capacity."};
    const AdviceCase cases[] = {
        // est = 100 + 1.99e-4 / (1.99e-4 / 1900.5) = 2000.5: the SI text of
        // the iterations advice, then the capacity advice "not possible".
        {"SI, N = 2000",
         {2, 100, 1.0e-6, 2.0e-4, 1.99e-4 / 1900.5, 1.0e-4},
         {est_line, "tolerance value is 2000 iterations.", "",
          "The estimated number of iterations required to obtain a solution is greater than 1,000, so a ",
          "solution can only be obtained if the convergence tolerance is increased in value.", "",
          not_possible[0], not_possible[1], not_possible[2]}},
        // est = 1000.5: neither the iterations nor the capacity advice.
        {"N = 1000 with L < 1000",
         {1, 100, 1.0e-5, 2.0e-4, 1.9e-4 / 900.5, 1.0e-4},
         {est_line, "tolerance value is 1000 iterations.", ""}},
        // L = 1000 and a last change above the limit: "not possible".
        {"L = 1000", {1, 1000, 1.0e-5, 2.0e-4, 1.0, 1.0e-4},
         {est_line, "tolerance value is 1000 iterations.", "", not_possible[0], not_possible[1],
          not_possible[2]}},
        // est = |100 + (1e-6 - 1e-5) / 1e-10| = 89900: the magnitude counts.
        {"negative ratio", {1, 100, 1.0e-5, 1.0e-6, 1.0e-10, 1.0e-6},
         {est_line, "tolerance value is 89900 iterations.", "",
          "The estimated number of iterations required to obtain a solution is greater than 1000, so a ",
          "solution can only be obtained if the convergence tolerance is increased in value.", "",
          "The current value for convergence tolerance is less than the recommended upper limit of ",
          "0.0001 inches, so a solution is possible if the convergence tolerance is raised to a value ",
          "greater than   1.0000E-06 in.", "",
          "It is recommended that the convergence tolerance not be raised above 0.0001 inches.", ""}},
        // A tolerance above the recommended limit and a change below it.
        {"tol and dymax both within", {1, 100, 0.001, 5.0e-5, 1.0e-6, 5.0e-5},
         {est_line, "tolerance value is 850 iterations.", ""}},
        // 0 / 0: no estimate; SI with small values gives the advice that
        // ends "2.54E-6 meters.".
        {"no estimate", {2, 100, 1.0e-6, 1.0e-6, 0.0, 1.0e-6},
         {"The estimated number of iterations needed to obtain a solution cannot be computed.",
          "for the current convergence limit values.", "",
          "The current value for convergence tolerance is less than the recommended upper limit of ",
          "0.00000254 meters, so a solution is possible if the convergence tolerance is raised to a value ",
          "greater than   1.0000E-06 m.", "",
          "It is recommended that the convergence tolerance not be raised above 2.54E-6 meters.", ""}},
        // An infinite estimate is no count either.
        {"infinite estimate", {1, 100, 1.0e-5, 2.0e-4, 0.0, 1.0e-4},
         {"The estimated number of iterations needed to obtain a solution cannot be computed.",
          "for the current convergence limit values.", ""}},
    };
    for (const AdviceCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Advice(Report_Of(c.f)), c.advice);
    }
}

} // namespace
} // namespace quarn::test

namespace quarn::test {
namespace {

// The line of `text` equal to `from`, replaced by `to`.
std::string Swap_Line(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find("\n" + from + "\n");
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at + 1, from.size(), to);
    return text;
}

// The 36-in shaft whose moment falls from 2303 to 477 in-kip where its
// concrete cracks, held to a tolerance of 1E-9 in at 30 iterations: its box
// names the section and the softening adjustment. With the adjustment the
// moment stays level there, and the box does not name it.
TEST(NonConvergenceReport, ASectionThatSoftensAtCrackingIsNamed) {
    const std::string deck = Swap_Line(
        Swap_Line(Read_Fixture("modes/softening_shaft_us.qin"), "1000", "30"), "1.0E-5", "1.0E-9");
    const std::string advice =
        "The moment-curvature curve of pile section 1 falls where its concrete cracks, so a "
        "moment near";
    for (bool adjusted : {false, true}) {
        SCOPED_TRACE(adjusted);
        const RunOutput r =
            Run_Input(adjusted ? Swap_Line(deck, "Do not Adjust Softening of Moment Curvature",
                                           "Adjust Softening of Moment Curvature")
                               : deck);
        ASSERT_EQ(r.result, -500);
        ASSERT_EQ(Count_Lines_Starting(r.report, "  ****  Runtime Error No. 10  ****"), 1);
        const int at = Find_Line(r.report, advice);
        if (adjusted) {
            EXPECT_EQ(at, -1);
            continue;
        }
        ASSERT_GE(at, 0);
        EXPECT_EQ(r.report[at + 2],
                  "between them. Give the section \"Adjust Softening of Moment Curvature\" in the");
    }
}

} // namespace
} // namespace quarn::test
