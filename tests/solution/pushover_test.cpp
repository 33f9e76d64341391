// The pushover steps, the hinge marks of the per-step sweep and the report
// and plot records, each against values worked out by hand from the rules
// of the analysis (the record layouts are written here from their field
// widths and labels).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/control_tables.hpp"
#include "common/error_state.hpp"
#include "common/global_tables.hpp"
#include "common/load_tables.hpp"
#include "common/model_keys.hpp"
#include "common/mode_results.hpp"
#include "common/mphi_tables.hpp"
#include "common/node_arrays.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/pile_sections.hpp"
#include "common/unit_labels.hpp"
#include "driver/units.hpp"
#include "report/mode_reports.hpp"
#include "run_helper.hpp"
#include "solution/pushover.hpp"
#include "solution/stiffness_update.hpp"

namespace quarn::test {
namespace {

void Fresh(int units = 1) {
    Reset_Global_Tables();
    Fill_Model_Keys();
    Opt.IUNITS = units;
    Set_Unit_Labels(units);
}

void Controls_For(int dist, int m, double ymin, double ymax, int option = 0, int fixity = 0) {
    PushoverControls& p = PushoverCtl;
    p.i_Pushover_Distribution = dist;
    p.Num_Pushover_Steps = m;
    p.Pushover_Min_Deflection = ymin;
    p.Pushover_Max_Deflection = ymax;
    p.i_Pushover_Option = option;
    p.i_Pushover_Head_Fixity = fixity;
}

// Plot and report lines of `body`, with unit 7 opened beside the report.
std::vector<std::string> Capture(const std::function<void()>& body, std::vector<std::string>& plot) {
    TempDir dir;
    Unit7.Open((dir.path() / "p.txt").string());
    std::vector<std::string> report = Capture_Report(body);
    Unit7.Close();
    plot = Read_Lines(dir.path() / "p.txt");
    return report;
}

struct DeflectionCase {
    int dist, m, option;
    double ymin, ymax;
    std::vector<double> want;  // by hand
};

// log10(2)/log10(4) = 1/2 and log10(3)/log10(4) = 0.7924813; the
// arithmetic steps are equal; one arithmetic step stands at the minimum.
TEST(Pushover, StepDeflectionsFollowTheDistribution) {
    const DeflectionCase cases[] = {
        {0, 4, 0, 0.1, 1.0, {0.1, 0.55, 0.1 + 0.9 * 0.79248125036057812, 1.0}},
        {0, 4, 1, 0.1, 1.0, {-0.1, -0.55, -(0.1 + 0.9 * 0.79248125036057812), -1.0}},
        {1, 4, 0, 0.0, 3.0, {0.0, 1.0, 2.0, 3.0}},
        {1, 3, 1, 1.0, 2.0, {-1.0, -1.5, -2.0}},
        {1, 1, 0, 0.25, 2.0, {0.25}},
        {0, 1, 0, 0.25, 2.0, {0.25}},
    };
    for (const DeflectionCase& c : cases) {
        Fresh();
        Controls_For(c.dist, c.m, c.ymin, c.ymax, c.option);
        for (int j = 1; j <= c.m; ++j)
            EXPECT_NEAR(Pushover_Step_Deflection(j, c.m), c.want[std::size_t(j - 1)], 1e-12)
                << "distribution " << c.dist << " step " << j;
    }
}

TEST(Pushover, UserDeflectionsAreNeverNegated) {
    Fresh();
    Controls_For(2, 3, 0.0, 0.0, 1);
    PushoverCtl.Pushover_User_Deflection(1) = 0.5;
    PushoverCtl.Pushover_User_Deflection(2) = -0.2;
    PushoverCtl.Pushover_User_Deflection(3) = 2.0;
    EXPECT_EQ(Pushover_Step_Deflection(1, 3), 0.5);
    EXPECT_EQ(Pushover_Step_Deflection(2, 3), -0.2);
    EXPECT_EQ(Pushover_Step_Deflection(3, 3), 2.0);
}

TEST(Pushover, BothFixitiesRunTwiceTheStepsWithTheSameDeflections) {
    Fresh();
    Controls_For(1, 3, 1.0, 3.0, 0, 2);
    const PushoverPlan plan = Generate_Pushover_Steps();
    EXPECT_EQ(plan.m, 3);
    EXPECT_EQ(plan.steps, 6);
    EXPECT_EQ(plan.pinned, 3);
    EXPECT_EQ(plan.fixed, 3);
    for (int j = 1; j <= 3; ++j) {
        EXPECT_EQ(Cases.i_Case_BC_Type(j), 4);
        EXPECT_EQ(Cases.i_Case_BC_Type(3 + j), 5);
        EXPECT_EQ(Cases.Case_BC_Value1(j), double(j));
        EXPECT_EQ(Cases.Case_BC_Value1(3 + j), double(j));
        EXPECT_EQ(Cases.Case_BC_Value2(j), 0.0);
        EXPECT_EQ(Cases.Case_BC_Value2(3 + j), 0.0);
    }
}

struct PlanCase {
    int fixity, dist, m;
    int steps, pinned, fixed;
};

TEST(Pushover, PlansAreClampedToTheStepTables) {
    const PlanCase cases[] = {
        {0, 1, 5, 5, 5, 0},      {1, 1, 5, 5, 0, 5},     {2, 0, 5, 10, 5, 5},
        {2, 1, 150, 202, 101, 101},  // more steps than a group holds
        {0, 3, 5, 0, 0, 0},      // no such distribution: nothing to push
        {3, 1, 5, 0, 0, 0},      // no such fixity
    };
    for (const PlanCase& c : cases) {
        Fresh();
        Controls_For(c.dist, c.m, 0.0, 1.0, 0, c.fixity);
        const PushoverPlan plan = Generate_Pushover_Steps();
        EXPECT_EQ(plan.steps, c.steps) << c.fixity << " " << c.dist << " " << c.m;
        EXPECT_EQ(plan.pinned, c.pinned);
        EXPECT_EQ(plan.fixed, c.fixed);
    }
    // Fixed-head steps of both fixities all have condition 5.
    Fresh();
    Controls_For(1, 150, 0.0, 1.0, 0, 2);
    Generate_Pushover_Steps();
    EXPECT_EQ(Cases.i_Case_BC_Type(202), 5);
    EXPECT_EQ(Cases.Case_BC_Value1(202), 1.0);
}

TEST(Pushover, StepCountsRecord) {
    Fresh();
    PushoverCtl.i_Pushover_Head_Fixity = 2;
    std::vector<std::string> plot;
    Capture([] { Write_Pushover_Step_Counts(PushoverPlan{4, 8, 4, 4}); }, plot);
    ASSERT_EQ(plot.size(), 1u);
    EXPECT_EQ(plot[0], "    4    4    2" + std::string(104, ' ') +
                           "Line 16po: # pinned-head pushover steps computed, # fixed-head "
                           "pushover steps computed, pushover BC type");
}

// A pile of 11 nodes 10 in apart on y = c x^3 (c = 1e-6) with EI = 1e9:
// the second difference of a cubic is exact, so the moment of interior node
// i is EI 6 c x_i, largest at node 10 (x = 90 in): 5.4e5 in-lb.
constexpr int kN = 11;
constexpr double kH = 10.0, kC = 1e-6, kEI = 1e9;

void Cubic_Pile() {
    Controls.i_NumNodes = kN;
    Controls.IncrementLength = kH;
    Controls.i_HeadCondition = HeadCondition::DeflectionMoment;
    for (int i = 1; i <= kN; ++i) {
        const double x = (i - 1) * kH;
        Nodes.NodeDepth(i) = x;
        Nodes.NodeDeflection(i) = kC * x * x * x;
        Nodes.NodeEI(i) = kEI;
        SectionNodes.i_SectionOfNode(i) = 1;
    }
    Nodes.NodeDeflection(kN + 1) = 2.0 * Nodes.NodeDeflection(kN) - Nodes.NodeDeflection(kN - 1);
    Controls.YImaginaryAboveHead = kC * -1000.0;
    Controls.YImaginaryAboveHead2 = kC * -8000.0;
    Sections.i_Sect_Type(1) = kSectElasticPlastic;
}

void Yield(std::initializer_list<int> nodes, bool second) {
    for (int i = 1; i <= kN; ++i) Nodes.b_NodeYielded(i) = false;
    for (int i : nodes) Nodes.b_NodeYielded(i) = true;
    Hinges.b_HingeFound = nodes.size() > 0;
    Hinges.b_SecondHinge = second;
}

TEST(Pushover, TheSweepFindsTheLargestMomentAndItsDepth) {
    Fresh();
    Cubic_Pile();
    Yield({}, false);
    Track_Plastic_Hinges(1, 1);
    EXPECT_NEAR(Pushover.PushMaxMoment(1), kEI * 6.0 * kC * 90.0, 1e-6);
    EXPECT_EQ(Pushover.PushDepthMaxMoment(1), 90.0);
    EXPECT_EQ(Pushover.PushHeadDeflection(1), 0.0);
    // Head moment EI (y(0) - 2 y(1) + y(2))/h^2 = EI c (-1000 + 1000)/100 = 0.
    EXPECT_NEAR(Pushover.PushHeadMoment(1), 0.0, 1e-9);
    EXPECT_TRUE(Pushover.PushHingeLabel(1).blank());
    EXPECT_EQ(Pushover.i_PushHingeNumber(1), 0);
}

// The hinge marks over a group's steps: no yielding, the first hinge, the
// same hinge again, a yielded node next to it (no second hinge), a second
// yielded zone apart from it; then the other group starts afresh.
TEST(Pushover, HingesAreMarkedOncePerGroup) {
    Fresh();
    Cubic_Pile();
    struct Step {
        std::initializer_list<int> yielded;
        bool second;
        const char* label;
        int number;
        double depth;
    };
    const Step steps[] = {
        {{}, false, "       ", 0, 0.0},
        {{5}, false, "PHinge1", 1, 40.0},
        {{5}, false, "P.Hinge", 0, 0.0},
        {{5, 6}, true, "P.Hinge", 0, 0.0},   // 6 widens the hinge at 5
        {{5, 6, 9}, true, "PHinge2", 2, 80.0},
        {{5, 6, 9}, true, "P.Hinge", 0, 0.0},
    };
    int k = 0;
    for (const Step& s : steps) {
        ++k;
        Yield(s.yielded, s.second);
        Pushover.PushHingeLabel(k) = "";
        Track_Plastic_Hinges(k, 1);
        EXPECT_EQ(std::string(Pushover.PushHingeLabel(k).view()), s.label) << "step " << k;
        EXPECT_EQ(Pushover.i_PushHingeNumber(k), s.number) << "step " << k;
        EXPECT_EQ(Pushover.PushHingeDepth(k), s.depth) << "step " << k;
    }
    EXPECT_EQ(Pushover.i_FirstHingeNode(1), 5);
    EXPECT_EQ(Pushover.i_SecondHingeNode(1), 9);
    EXPECT_EQ(Pushover.i_FirstHingeStep(1), 2);
    EXPECT_EQ(Pushover.i_SecondHingeStep(1), 5);

    // Group 2 has found nothing yet: its first yielded step marks its first
    // hinge at node 5 and, node 9 lying apart, its second in the same sweep.
    // The label keeps the second; the group keeps the step of each, so the
    // first hinge's record is not lost.
    Yield({5, 6, 9}, true);
    Track_Plastic_Hinges(7, 2);
    EXPECT_EQ(std::string(Pushover.PushHingeLabel(7).view()), "PHinge2");
    EXPECT_EQ(Pushover.i_FirstHingeStep(2), 7);
    EXPECT_EQ(Pushover.i_SecondHingeStep(2), 7);
    EXPECT_EQ(Pushover.i_FirstHingeNode(2), 5);
}

// The first hinge's zone may grow by more than one node upwards between two
// steps while a second zone appears further down: the top of the first zone
// (node 3, two above the hinge at 5) is no second hinge; the second hinge
// is the separate zone at node 9 (depth 80).
TEST(Pushover, AFirstHingeZoneGrowingUpwardsIsNoSecondHinge) {
    Fresh();
    Cubic_Pile();
    Yield({5}, false);
    Track_Plastic_Hinges(1, 1);
    EXPECT_EQ(std::string(Pushover.PushHingeLabel(1).view()), "PHinge1");
    Yield({3, 4, 5, 6, 9}, true);
    Pushover.PushHingeLabel(2) = "";
    Track_Plastic_Hinges(2, 1);
    EXPECT_EQ(std::string(Pushover.PushHingeLabel(2).view()), "PHinge2");
    EXPECT_EQ(Pushover.i_PushHingeNumber(2), 2);
    EXPECT_EQ(Pushover.i_SecondHingeNode(1), 9);
    EXPECT_EQ(Pushover.PushHingeDepth(2), 80.0);
}

TEST(Pushover, StepRecordsOfTheNodes) {
    Fresh();
    Cubic_Pile();
    Yield({5}, false);
    Nodes.NodeSoilModulus(3) = 100.0;
    std::vector<std::string> plot;
    Capture([] { Write_Pushover_Load_Results(3); }, plot);
    ASSERT_EQ(plot.size(), std::size_t(1 + kN));
    EXPECT_EQ(plot[0], "    3    1" + std::string(109, ' ') +
                           "Line 9po:  Load Number, completion code: 0 = no solution, 1 = completed");
    // Node 3: x = 20, y = 8e-3, slope (y4 - y2)/2h = (27e-3 - 1e-3)/20 = 1.3e-3,
    // M = EI 6 c x = 1.2e5, V = (M4 - M2)/2h = EI 6 c = 6000, p = -Es y = -0.8.
    const std::string want3 = "  2.0000000E+01  8.0000000E-03  1.3000000E-03  1.2000000E+05"
                              "  6.0000000E+03 -8.0000000E-01  1.0000000E+09  0";
    EXPECT_EQ(plot[3].substr(0, 119), want3 + std::string(119 - want3.size(), ' '));
    EXPECT_EQ(plot[3].substr(119), "Line 10po(  3) : nodal depth(in), y(in), slope(rad), M(in-lbs), "
                                   "V(lbs), p(lb/in), EI(lb-in2)");
    EXPECT_EQ(plot[5].substr(105, 3), "  1");  // node 5 has yielded
    // Node 1 deflects 0: written as 0, not as a tiny number.
    EXPECT_EQ(plot[1].substr(15, 15), "  0.0000000E+00");
}

TEST(Pushover, StepRecordsOfAnSIRunNameSIUnits) {
    Fresh(2);
    Cubic_Pile();
    std::vector<std::string> plot;
    Capture([] { Write_Pushover_Load_Results(1); }, plot);
    ASSERT_GE(plot.size(), 2u);
    EXPECT_EQ(plot[1].substr(119), "Line 10po(  1) : nodal depth(m), y(m),  slope(rad), M(kN-m), "
                                   "V(kN), p(kN/m), EI(kN-m2)");
}

// Two pinned-head steps, the second with the first hinge; the report and
// records laid out by hand from the column table (10 characters a column,
// a gap of 1) and the record formats.
TEST(Pushover, ResultsReportAndRecords) {
    Fresh();
    Controls_For(1, 2, 0.5, 1.0, 0, 0);
    PushoverCtl.Pushover_Axial_Load = 1000.0;
    Generate_Pushover_Steps();  // also records the steps per fixity for the report
    Controls.i_PushoverCounts(1) = 2;
    MPhi.b_MPhiComputed = true;
    PushoverResults& r = Pushover;
    r.PushHeadDeflection(1) = 0.5;
    r.PushHeadShear(1) = 2000.0;
    r.PushMaxMoment(1) = 150000.0;
    r.PushMaxShear(1) = 2500.0;
    r.PushDepthMaxMoment(1) = 60.0;
    r.PushDepthMaxShear(1) = 120.0;
    r.PushHeadDeflection(2) = 1.0;
    r.PushHeadShear(2) = 3000.0;
    r.PushMaxMoment(2) = 200000.0;
    r.PushMaxShear(2) = 3500.0;
    r.PushDepthMaxMoment(2) = 72.0;
    r.PushDepthMaxShear(2) = 0.0;
    r.PushHingeLabel(2) = "PHinge1";
    r.i_PushHingeNumber(2) = 1;
    r.PushHingeDepth(2) = 72.0;
    r.i_FirstHingeStep(1) = 2;

    std::vector<std::string> plot;
    const std::vector<std::string> rep = Capture([] { Write_Pushover_Results(); }, plot);
    const std::vector<std::string> want = {
        "",
        std::string(80, '-'),
        std::string(26, ' ') + "Results of Push-over Analysis",
        std::string(80, '-'),
        "",
        "Computation Methods Used for Push-over Analyses:",
        " - Computations use pinned-head conditions",
        " - Computations use an arithmetic distribution of pile-head deflections",
        "",
        "No distributed lateral load of the load cases acts in these computations.",
        "",
        "Number of push-over steps                              =            2",
        "Minimum pushover deflection                            =     0.500000 in",
        "Maximum pushover deflection                            =     1.000000 in",
        "Axial thrust force for pushover analysis               =  1000.000000 lbs",
        "",
        "Pushover    Pile-head  Pile-head  Pile-head Max Moment  Max Shear  Depth to   Depth to    Run       Depth to ",
        "  Point      Fixity   Deflection    Shear     in Pile    in Pile  Max Moment  Max Shear   Msg       P. Hinge ",
        " Number     Condition   inches       lbs    in-lb(abs)  lbs (abs)    feet       feet                  feet   ",
        "---------- ---------- ---------- ---------- ---------- ---------- ---------- ---------- ---------- ----------",
        "    1       Pin-head      0.5000      2000.    150000.      2500.     5.0000    10.0000           ",
        "    2       Pin-head      1.0000      3000.    200000.      3500.     6.0000       0.00 PHinge1        6.0000",
    };
    ASSERT_EQ(rep.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(rep[i], want[i]) << "line " << i;

    ASSERT_EQ(plot.size(), 4u);
    EXPECT_EQ(plot[0], "    2    0    0" + std::string(104, ' ') +
                           "Line 16: # pinned-head pushover steps computed, # fixed-head pushover "
                           "steps computed, pushover BC type");
    EXPECT_EQ(plot[2], "    2    4  1.0000000E+00  3.0000000E+03  2.0000000E+05  3.5000000E+03"
                       "  7.2000000E+01  0.0000000E+00" + std::string(19, ' ') +
                           "Line 17: point#, BC#, Top Y(in), Top M(in-lb), Mmax(in-lb), PO Shear(lb), "
                           "X Mmax(ft), X MaxV(ft");
    EXPECT_EQ(plot[3], "    2" + std::string(114, ' ') + "Line 17a: yieldpoint#");
}

TEST(Pushover, NarrowReportShowsSixColumns) {
    Fresh();
    Controls_For(0, 1, 0.5, 1.0, 0, 1);
    Opt.b_Narrow_Report = true;
    Generate_Pushover_Steps();
    Controls.i_PushoverCounts(2) = 1;
    Pushover.PushHeadDeflection(1) = 0.5;
    std::vector<std::string> plot;
    const std::vector<std::string> rep = Capture([] { Write_Pushover_Results(); }, plot);
    ASSERT_GE(rep.size(), 21u);
    EXPECT_EQ(rep[6], " - Computations use fixed-head conditions");
    EXPECT_EQ(rep[7], " - Computations use a logarithmic distribution of pile-head deflections");
    EXPECT_EQ(rep[16], "Pushover       Pile-head     Pile-head     Pile-head    Max Moment     Max Shear");
    EXPECT_EQ(rep[19], "----------    ----------    ----------    ----------    ----------    ----------");
    EXPECT_EQ(rep[20].substr(0, 24), "    1         Fixed-head");
}

TEST(Pushover, ErrorBoxes) {
    Fresh();
    std::vector<std::string> plot;
    std::vector<std::string> rep = Capture([] { Raise_Pushover_Not_A_Number(4, 12); }, plot);
    const std::vector<std::string> want28 = {
        "", "", "**** Runtime Error No. 28 ****", "",
        "An error has occured during pushover analysis.",
        "Either top deflection or maximum change in deflection is not-a-number ",
        "after iteration 12 for pushover analysis.", "", "The pushover analysis step is 4"};
    EXPECT_EQ(rep, want28);
    EXPECT_EQ(Err.i_ErrorNumber, 228);

    Fresh();
    rep = Capture([] { Raise_Pushover_Limit(101); }, plot);
    const std::vector<std::string> want48 = {
        "", "", "", "**** Runtime Error No. 248 ****", "",
        "The limit on iterations has been reached in computing pile pushover analysis. ",
        "Please increase the maximum number of iterations to 1000 in the Program Options ",
        "and Settings and repeat the analysis.", ""};
    EXPECT_EQ(rep, want48);
    EXPECT_EQ(Err.i_ErrorNumber, 248);

    Fresh();
    rep = Capture([] { Raise_Pushover_Limit(1001); }, plot);
    ASSERT_EQ(rep.size(), 8u);
    EXPECT_EQ(rep[5], "The limit of 1000 iterations has been reached. Please increase the convergence");
    EXPECT_EQ(rep[6], "tolerance in the Program Options and Settings and repeat the analysis.");
}

} // namespace
} // namespace quarn::test
