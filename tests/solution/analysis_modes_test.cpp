// The analysis modes and side resistance end to end, on elastic piles in
// elastic subgrade whose closed forms are known (beams on elastic
// foundation, Hetenyi).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "common/control_tables.hpp"
#include "common/error_numbers.hpp"
#include "common/global_tables.hpp"
#include "common/load_tables.hpp"
#include "common/model_keys.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/result_tables.hpp"
#include "driver/units.hpp"
#include "solution/analysis_modes.hpp"
#include "driver/pile_input.hpp"
#include "report/mode_reports.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

// E = 29e6 psi, I = 1000 in^4, a 24 in pile in k = 100 pci: Es = 2400
// lb/in^2 and beta = (Es / 4EI)^(1/4) = 0.0119933 /in.
constexpr double kEI = 29.0e6 * 1000.0;
constexpr double kEs = 2400.0;
const double kBeta = std::pow(kEs / (4.0 * kEI), 0.25);

TestPile Uniform_Subgrade_Pile(double length_ft) {
    TestPile p;
    p.length = length_ft;
    p.soil = "1\n" + Elastic_Layer(0.0, length_ft + 20.0, 100.0, 100.0);
    return p;
}

// The input with more sections before its last line ("END").
std::string With_Sections(const TestPile& p, const std::string& sections) {
    std::string s = Pile_Input(p);
    return s.insert(s.size() - 4, sections);
}

// Side resistance and soil movement together, on a short stiff shaft (10
// ft, I = 1e6 in^4: beta L = 0.26) whose rotation has one sign all along,
// so that every couple keeps its sign. With elastic springs a uniform soil
// movement u only shifts the pile: y - u solves the equation the pile
// without movement solves (the couples follow the rotation, which the
// shift leaves alone). So the run with both options must give the
// deflections of the run with side resistance alone, plus u.
TEST(SideResistanceRun, SoilMovementAndSideResistanceTogether) {
    const double H = 10000.0, u = 0.5;
    TestPile p = Uniform_Subgrade_Pile(10.0);
    p.inertia = 1.0e6;
    p.increments = 40;
    p.print_increment = 10;
    p.cases = {{1, H, 0.0, 0.0}};
    const std::string side = "SIDE RESISTANCE\n2\n1, 0.0, 2.0\n2, 30.0, 2.0\n";
    const std::string movement =
        "SOIL MOVEMENTS\n2\n1, 0.0, " + Num(u) + "\n2, 30.0, " + Num(u) + "\n";

    const RunOutput plain = Run_Input(Pile_Input(p));
    ASSERT_EQ(plain.result, 0);
    const double y_plain = Results.CaseHeadDeflection(1);

    p.extra_options = "UseSideResistanceMoment YES\n";
    const RunOutput alone = Run_Input(With_Sections(p, side));
    ASSERT_EQ(alone.result, 0);
    std::vector<double> y_alone(42);
    for (int i = 1; i <= 41; ++i) y_alone[i] = NodeResults.CaseNodeDeflection(i, 1);
    // The couples resist the rotation: the head deflects less.
    EXPECT_LT(y_alone[1], 0.95 * y_plain);

    p.extra_options = "UseSideResistanceMoment YES\nUseSoilMovement ONE\n";
    const RunOutput both = Run_Input(With_Sections(p, side + movement));
    // The moved pile's moment imbalance lies above the check's 1 in-lb but
    // far within its moments: warning 5501, counted; the solution stands.
    ASSERT_EQ(both.result, -5501);
    for (int i = 1; i <= 41; ++i)
        EXPECT_NEAR(NodeResults.CaseNodeDeflection(i, 1), y_alone[i] + u, 1e-6) << i;
}


// The records of a plot file whose label starts with `label`, numbers only.
std::vector<std::vector<double>> Records(const std::vector<std::string>& plot, const std::string& label) {
    std::vector<std::vector<double>> out;
    for (const std::string& line : plot) {
        if (line.size() < 120 || line.find(label) == std::string::npos) continue;
        std::istringstream in(line.substr(0, line.find(label)));
        std::vector<double> v;
        double x = 0.0;
        while (in >> x) v.push_back(x);
        out.push_back(v);
    }
    return out;
}

double Relative(double got, double want) { return std::fabs(got - want) / std::fabs(want); }

// The pile-head stiffness of a long elastic pile (beta L = 14.4) is that of
// a semi-infinite beam: K22 = 4 EI beta^3, K23 = K32 = 2 EI beta^2 and
// K33 = 2 EI beta, whatever the level.
TEST(StiffnessMatrix, LongElasticPileMatchesTheSemiInfiniteBeam) {
    const double V0 = 10000.0, M0 = 100000.0;
    TestPile p = Uniform_Subgrade_Pile(100.0);
    p.extra_options = "ComputeKmatrix YES\n";
    p.cases = {{1, V0, M0, 0.0}, {2, 5000.0, 0.0, 0.0}};
    const RunOutput out = Run_Input(With_Sections(p, "FOUNDATION STIFFNESS\n0\n3\n0\n"));
    ASSERT_EQ(out.result, 0);
    const double K22 = 4.0 * kEI * std::pow(kBeta, 3), K23 = 2.0 * kEI * kBeta * kBeta,
                 K33 = 2.0 * kEI * kBeta;
    EXPECT_LT(Relative(K22, 200112.0), 1e-4);   // the figures the closed form gives
    EXPECT_LT(Relative(K23, 8.34266e6), 1e-4);
    EXPECT_LT(Relative(K33, 6.95611e8), 1e-4);

    ASSERT_EQ(KmatrixResults.Num_Kmatrix_Runs_Done, 6);
    const auto lines = Records(out.plot, "Line 15:");
    ASSERT_EQ(lines.size(), 3u);
    const auto count = Records(out.plot, "Line 14:");
    ASSERT_EQ(count.size(), 1u);
    EXPECT_EQ(count[0], std::vector<double>{3.0});
    // Levels: V0 / 3, then V0 / 3 + (2 V0 / 3) log10(j) / log10(3).
    const double level[3] = {1.0 / 3.0, 1.0 / 3.0 + (2.0 / 3.0) * std::log10(2.0) / std::log10(3.0), 1.0};
    for (int j = 0; j < 3; ++j) {
        const std::vector<double>& r = lines[j];
        ASSERT_EQ(r.size(), 8u);
        EXPECT_LT(Relative(r[0], V0 * level[j]), 1e-3) << j;  // |V| of the deflection run
        EXPECT_LT(Relative(r[1], M0 * level[j]), 1e-3) << j;  // |M| of the rotation run
        EXPECT_LT(Relative(r[2], K22), 0.01) << j;
        EXPECT_LT(Relative(r[3], K23), 0.01) << j;
        EXPECT_LT(Relative(r[4], K23), 0.01) << j;  // K32 = K23: the matrix is symmetric
        EXPECT_LT(Relative(r[5], K33), 0.01) << j;
        EXPECT_LT(Relative(r[6], V0 * level[j] / K22), 0.01) << j;  // the head deflection
        EXPECT_LT(Relative(r[4], r[3]), 0.01) << j;
    }
    // The generated cases: type 2 with zero slope, then type 4 at zero
    // deflection; case 1 is put back afterwards.
    EXPECT_EQ(Cases.i_Case_BC_Type(2), 2);
    EXPECT_NEAR(Cases.Case_BC_Value1(2), V0 * level[1], 1e-9);
    EXPECT_EQ(Cases.Case_BC_Value2(2), 0.0);
    EXPECT_EQ(Cases.i_Case_BC_Type(6), 4);
    EXPECT_EQ(Cases.Case_BC_Value1(6), 0.0);
    EXPECT_EQ(Cases.Case_BC_Value2(6), M0);
    EXPECT_EQ(Cases.i_Case_BC_Type(1), 1);
    EXPECT_EQ(Cases.Case_BC_Value1(1), V0);
    EXPECT_EQ(Cases.Case_BC_Value2(1), M0);
    EXPECT_EQ(Cases.Num_Load_Cases, 2);
    EXPECT_EQ(KmatrixCtl.Kmatrix_Base_Load1, V0);
    // The report names its basis and says the distributed loads stay off.
    EXPECT_GE(Find_Line(out.report, "Computations are based on the pile-head loads defined in Load Case 1"), 0);
    EXPECT_GE(Find_Line(out.report, "No distributed lateral load of the load cases acts in these computations."), 0);
    EXPECT_GE(Find_Line(out.report, "                   Computed Pile-head Stiffness Matrix Values"), 0);
    EXPECT_GE(Find_Line(out.messages, "Computing pile response for pile-head stiffness matrix case 6"), 0);
}

// One level per half runs at the full value; basis 0 with a load case 1
// without loads stands in 10 lb and 1 in-lb; basis 2 runs to the input
// deflection and rotation under deflection and slope given.
TEST(StiffnessMatrix, OneLevelAndTheStandInLoads) {
    const struct {
        const char* control;
        double v1, v2;
        int first_type, second_type;
        double first_value, second_value;
    } cases[] = {
        {"0\n1\n1\n", 0.0, 0.0, 2, 4, 10.0, 1.0},
        {"0\n1\n0\n", 2500.0, -40000.0, 2, 4, 2500.0, -40000.0},
        {"2\n1\n0\n0.25\n0.002\n", 0.0, 0.0, 5, 5, 0.25, 0.002},
    };
    for (const auto& c : cases) {
        TestPile p = Uniform_Subgrade_Pile(100.0);
        p.extra_options = "ComputeKmatrix YES\n";
        p.cases = {{1, c.v1, c.v2, 0.0}};
        const RunOutput out = Run_Input(With_Sections(p, std::string("FOUNDATION STIFFNESS\n") + c.control));
        ASSERT_EQ(out.result, 0) << c.control;
        EXPECT_EQ(Cases.i_Case_BC_Type(2), c.second_type);
        EXPECT_EQ(Cases.Case_BC_Value1(2), 0.0);
        EXPECT_EQ(Cases.Case_BC_Value2(2), c.second_value) << c.control;
        const auto lines = Records(out.plot, "Line 15:");
        ASSERT_EQ(lines.size(), 1u);
        if (c.first_type == 2) {
            EXPECT_LT(Relative(lines[0][0], std::fabs(c.first_value)), 1e-3) << c.control;
            EXPECT_LT(Relative(lines[0][1], std::fabs(c.second_value)), 1e-3) << c.control;
        } else {
            EXPECT_LT(Relative(lines[0][6], c.first_value), 1e-12) << c.control;
            EXPECT_LT(Relative(lines[0][7], c.second_value), 1e-12) << c.control;
        }
        EXPECT_LT(Relative(lines[0][2], 4.0 * kEI * std::pow(kBeta, 3)), 0.01) << c.control;
        EXPECT_LT(Relative(lines[0][5], 2.0 * kEI * kBeta), 0.01) << c.control;
    }
}

// Basis 1 with a load case 1 that did not move the head: no run has a
// deflection or rotation to divide by, and every term is "not computed".
TEST(StiffnessMatrix, AZeroDeflectionGivesNoTerm) {
    TestPile p = Uniform_Subgrade_Pile(100.0);
    p.extra_options = "ComputeKmatrix YES\n";
    p.cases = {{1, 0.0, 0.0, 0.0}};
    const RunOutput out = Run_Input(With_Sections(p, "FOUNDATION STIFFNESS\n1\n2\n1\n"));
    ASSERT_EQ(out.result, 0);
    int rows = 0;
    for (const std::string& line : out.report)
        if (line.size() == 78 && line.substr(52) == " not computed not computed") ++rows;
    EXPECT_EQ(rows, 4);
    const auto lines = Records(out.plot, "Line 15:");
    ASSERT_EQ(lines.size(), 2u);
    for (int j = 2; j <= 5; ++j) EXPECT_EQ(lines[0][j], 0.0);
}

// Runs stopped early: only the completed levels are listed, and the plot
// records pair only levels whose two runs were completed. The table rows
// have six values in fields of 13.
TEST(StiffnessMatrix, OnlyCompletedRunsAreReported) {
    Reset_Global_Tables();
    Fill_Model_Keys();
    Opt.IUNITS = 1;
    Set_Unit_Labels(1);
    KmatrixCtl.i_Kmatrix_Basis = 2;
    KmatrixResults.Num_Kmatrix_Levels = 3;
    KmatrixResults.Num_Kmatrix_Runs_Done = 2;
    for (int k = 1; k <= 6; ++k) {
        Results.RunHeadDeflection(k) = 0.5 * k;
        Results.RunHeadShear(k) = -100.0 * k;
        KmatrixResults.b_KmatrixTermComputed(k) = true;
        KmatrixResults.KmatrixShearTerm(k) = 200.0;
        KmatrixResults.KmatrixMomentTerm(k) = 0.0;
    }
    TempDir dir;
    Unit7.Open((dir.path() / "p.txt").string());
    const auto report = Capture_Report([] { Write_Pile_Head_Stiffness_Matrix(); });
    Unit7.Close();
    const auto plot = Read_Lines(dir.path() / "p.txt");
    ASSERT_EQ(plot.size(), 1u);
    EXPECT_EQ(plot[0].substr(0, 5), "    0");
    const std::string rule = "  -----------  -----------  -----------  -----------  -----------  -----------";
    const int first = Find_Line(report, rule);
    ASSERT_GT(first, 0);
    EXPECT_EQ(std::stod(report[first + 1].substr(0, 13)), 0.5);
    EXPECT_EQ(std::stod(report[first + 2].substr(0, 13)), 1.0);
    EXPECT_EQ(report[first + 1].size(), 78u);
    EXPECT_EQ(report[first + 3], "");
    int second = -1;
    for (int i = first + 1; i < int(report.size()); ++i)
        if (report[i] == rule) second = i;
    ASSERT_GT(second, first);
    // The second table's runs were never made.
    EXPECT_EQ(report[second + 1], "  Not computed: the stiffness runs ended before the runs of this table.");
    EXPECT_EQ(report[second + 2], "");
    EXPECT_EQ(second + 3, int(report.size()));
}

// The input with the pile-length study asked for every load case.
std::string With_Length_Study(const TestPile& p) {
    std::string s = Pile_Input(p);
    for (std::size_t at = s.find(", 1, 1\n"); at != std::string::npos; at = s.find(", 1, 1\n", at))
        s.replace(at, 7, ", 0, 1\n");
    return s;
}

// Head deflection of a free-free beam of length L on an elastic foundation
// under a force P at one end (Hetenyi):
//   y = (2 P beta / k) (sinh bL cosh bL - sin bL cos bL) / (sinh^2 bL - sin^2 bL).
double Finite_Beam_Head_Deflection(double P, double L) {
    const double x = kBeta * L;
    return 2.0 * P * kBeta / kEs * (std::sinh(x) * std::cosh(x) - std::sin(x) * std::cos(x)) /
           (std::sinh(x) * std::sinh(x) - std::sin(x) * std::sin(x));
}

// Ground at the head: 19 trials, from 100 ft down by 5 ft each; the 20th
// (5 ft) falls just below 5 % of the length and is not run.
TEST(LengthStudy, ElasticPileMatchesTheFiniteBeam) {
    const double H = 10000.0;
    TestPile p = Uniform_Subgrade_Pile(100.0);
    p.cases = {{1, H, 0.0, 0.0}};
    const RunOutput out = Run_Input(With_Length_Study(p));
    ASSERT_EQ(out.result, 0);
    ASSERT_EQ(LengthStudy.Num_LengthStudy_Points(1), 19);
    const auto count = Records(out.plot, "Line 11a:");
    ASSERT_EQ(count.size(), 1u);
    EXPECT_EQ(count[0], std::vector<double>{19.0});
    const auto rows = Records(out.plot, "Line 12:");
    ASSERT_EQ(rows.size(), 19u);
    for (int k = 1; k <= 19; ++k) {
        const double L = (1.0 - 0.05 * (k - 1)) * 1200.0;
        const std::vector<double>& r = rows[k - 1];
        ASSERT_EQ(r.size(), 4u);
        EXPECT_LT(Relative(r[0], L), 1e-7) << k;  // inches on the plot file
        EXPECT_LT(Relative(r[1], Finite_Beam_Head_Deflection(H, L)), 0.01) << k << " L = " << L;
        EXPECT_LT(Relative(r[3], H), 0.01) << k;  // the largest shear is the head's
    }
    // The report gives the length in feet: 100 ft first.
    const int at = Find_Line(out.report, "------------  ------------  ------------  ------------");
    ASSERT_GT(at, 0);
    EXPECT_EQ(std::stod(out.report[at + 1].substr(0, 11)), 100.0);
    EXPECT_GE(Find_Line(out.report, "            Pile-head Deflection vs. Pile Length for Load Case 1"), 0);
    EXPECT_GE(Find_Line(out.report, "Shear      =          10000. lbs"), 0);
    EXPECT_GE(Find_Line(out.messages, "Computing lateral response of pile for load case number 1, trial length 19"), 0);
    EXPECT_EQ(Find_Line(out.messages, "Computing lateral response of pile for load case number 1, trial length 20"), -1);
}

// A 600 in pile with the ground at 252 in: trial 12 (270 in) is shorter
// than 252 + 30 in, so 11 trials run.
TEST(LengthStudy, GroundBelowTheHeadEndsTheTrialsEarlier) {
    TestPile p;
    p.length = 50.0;
    p.soil = "1\n" + Elastic_Layer(21.0, 70.0, 100.0, 100.0);
    p.cases = {{1, 1000.0, 0.0, 0.0}};
    const RunOutput out = Run_Input(With_Length_Study(p));
    ASSERT_EQ(out.result, 0);
    EXPECT_EQ(LengthStudy.Num_LengthStudy_Points(1), 11);
    EXPECT_GE(Find_Line(out.messages, "Computing lateral response of pile for load case number 1, trial length 11"), 0);
    EXPECT_EQ(Find_Line(out.messages, "Computing lateral response of pile for load case number 1, trial length 12"), -1);
}

// A trial that converges beyond the deflection limit is skipped and the
// next, shorter trial runs. A 10 ft pile (beta L = 1.44) deflects more as it
// shortens; with the limit between the finite-beam head deflections of
// trials 1 (120 in) and 2 (114 in), 2.2 % from each, the load case and
// trial 1 are solutions, and trials 2 to 17 run and are skipped. Trial 18,
// an 18-in pile in 500 increments of 0.036 in, is stiffer than the solver
// can resolve against the soil (EI / h^4 is 1E13 times k b): its force
// balance is off by a third of its head shear, as the same pile given as a
// load case is refused with runtime error 70, and it ends the study.
TEST(LengthStudy, ATrialConvergedBeyondTheDeflectionLimitIsSkipped) {
    const double H = 10000.0;
    TestPile p = Uniform_Subgrade_Pile(10.0);
    p.deflection_limit =
        std::sqrt(Finite_Beam_Head_Deflection(H, 120.0) * Finite_Beam_Head_Deflection(H, 114.0));
    p.cases = {{1, H, 0.0, 0.0}};
    const RunOutput out = Run_Input(With_Length_Study(p));
    ASSERT_EQ(out.result, 0);
    EXPECT_TRUE(Results.b_Case_Converged(1));
    EXPECT_EQ(LengthStudy.Num_LengthStudy_Points(1), 1);
    EXPECT_EQ(LengthStudy.LengthStudyLength(1), 120.0);
    EXPECT_GE(Find_Line(out.messages, "Computing lateral response of pile for load case number 1, trial length 18"), 0);
    EXPECT_EQ(Find_Line(out.messages, "Computing lateral response of pile for load case number 1, trial length 19"), -1);
}

// With the ground 96 ft below the head of a 100 ft pile even the first trial
// leaves less than 5 % of the length in the ground and is not run: with no
// trial recorded the report says so and the plot file has Line 11b.
TEST(LengthStudy, NoRecordedTrial) {
    TestPile p;
    p.soil = "1\n" + Elastic_Layer(96.0, 120.0, 100.0, 100.0);
    p.cases = {{1, 10.0, 0.0, 0.0}};
    const RunOutput out = Run_Input(With_Length_Study(p));
    ASSERT_EQ(out.result, 0);
    EXPECT_EQ(Find_Line(out.messages, "Computing lateral response of pile for load case number 1, trial length 1"), -1);
    EXPECT_EQ(LengthStudy.Num_LengthStudy_Points(1), 0);
    EXPECT_GE(Find_Line(out.report, "No computations for top deflection vs. pile length were successful for this load case."), 0);
    const auto none = Records(out.plot, "Line 11b:");
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0], std::vector<double>{0.0});
    EXPECT_TRUE(Records(out.plot, "Line 12:").empty());
}

// Without the moment-curvature pass (no ComputeEIOnly option) an
// elastic-plastic section has no plastic moment at its nodes; the modes then
// keep the elastic EI = 29e6 psi x 600 in^4 and do not run the stiffness
// update (which would take every bent node for yielded at a zero plastic
// moment). So the stiffness terms are the elastic ones, and the study of
// the pile length gives the finite beam of that EI.
TEST(StiffnessMatrix, AnElasticPlasticPileWithoutMomentCurvaturePassStaysElastic) {
    TestPile p;
    p.width = 12.0;
    p.soil = "1\n" + Elastic_Layer(0.0, 120.0, 100.0, 100.0);
    p.extra_options = "ComputeKmatrix YES\n";
    p.cases = {{1, 1000.0, 0.0, 0.0}};
    std::string input = With_Length_Study(p);
    input.erase(input.find("ComputeEIOnly NO\n"), 17);
    const std::size_t from = input.find("SECTIONS\n"), to = input.find("SOIL LAYERS\n");
    input.replace(from, to - from,
                  "SECTIONS\n1\n1\n12\n100.0\n30000.0\n25000.0\n4\n29000000.0\n3000000.0\n12.0\n14.0\n"
                  "0.5\n0.4\n20.0\n600.0\n");
    input.insert(input.size() - 4, "FOUNDATION STIFFNESS\n2\n1\n0\n0.1\n0.001\n");
    const RunOutput out = Run_Input(input);
    ASSERT_EQ(out.result, 0);
    const double EI = 29.0e6 * 600.0, k = 1200.0;
    const double beta = std::pow(k / (4.0 * EI), 0.25);
    const auto lines = Records(out.plot, "Line 15:");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_LT(Relative(lines[0][2], 4.0 * EI * beta * beta * beta), 0.01);
    EXPECT_LT(Relative(lines[0][3], 2.0 * EI * beta * beta), 0.01);
    EXPECT_LT(Relative(lines[0][5], 2.0 * EI * beta), 0.01);
    EXPECT_EQ(LengthStudy.Num_LengthStudy_Points(1), 19);
    EXPECT_LT(Relative(LengthStudy.LengthStudyDeflection(1), 2.0 * 1000.0 * beta / k), 0.01);
}

// With side resistance the couples of a trial are those of its own
// spacing: a trial of the study equals a plain analysis of a pile of the
// trial's length (10 ft shaft, I = 1e6 in^4, trial 3 at 9 ft).
TEST(LengthStudy, SideResistanceCouplesFollowTheTrialSpacing) {
    TestPile p = Uniform_Subgrade_Pile(10.0);
    p.inertia = 1.0e6;
    p.increments = 40;
    p.print_increment = 10;
    p.extra_options = "UseSideResistanceMoment YES\n";
    p.cases = {{1, 10000.0, 0.0, 0.0}};
    const std::string side = "SIDE RESISTANCE\n2\n1, 0.0, 2.0\n2, 30.0, 2.0\n";
    std::string study = With_Length_Study(p);
    study.insert(study.size() - 4, side);
    const RunOutput out = Run_Input(study);
    ASSERT_EQ(out.result, 0);
    ASSERT_GE(LengthStudy.Num_LengthStudy_Points(1), 3);
    const double trial3 = LengthStudy.LengthStudyDeflection(3);
    EXPECT_EQ(LengthStudy.LengthStudyLength(3), 108.0);

    p.length = 9.0;
    const RunOutput plain = Run_Input(With_Sections(p, side));
    ASSERT_EQ(plain.result, 0);
    EXPECT_LT(Relative(trial3, Results.CaseHeadDeflection(1)), 1e-9);
}

// A soil of 100 lb/in at most (user curves): under a large head shear the
// head runs away. The stiffness runs of basis 0 then meet the deflection
// limit (runtime error 67: the matrix is reported without rows) or, with
// the limit out of reach, use up their iterations (runtime error 45).
std::string Runaway_Kmatrix_Input(double shear, int iterations, double limit, int levels) {
    TestPile p;
    p.length = 50.0;
    p.increments = 100;
    p.iterations = iterations;
    p.tolerance = 1.0e-5;
    p.deflection_limit = limit;
    const std::string curve = "115.0 3\n0.0 0.0\n0.1 100.0\n10.0 100.0\n";
    p.soil = "1\n17 0.0 60.0\n" + curve + curve;
    p.extra_options = "ComputeKmatrix YES\n";
    p.cases = {{1, shear, 0.0, 0.0}};
    return With_Sections(p, "FOUNDATION STIFFNESS\n0\n" + std::to_string(levels) + "\n0\n");
}

// The number after the "=" of a line.
double Value_After_Equals(const std::string& line) { return std::stod(line.substr(line.find('=') + 1)); }

// A matrix cut short by the deflection limit is no normal end: runtime
// error 67, whose box says the matrix is incomplete, on the report and the
// log; the run's head values named by its condition (basis 0, first half:
// condition 2, shear V0 / 2 = 100,000 lb and a slope of 0); both tables,
// none of whose runs was made, marked as not computed.
TEST(StiffnessMatrix, TheDeflectionLimitIsRuntimeError67) {
    const RunOutput out = Run_Input(Runaway_Kmatrix_Input(200000.0, 100, 100.0, 2));
    EXPECT_EQ(out.result, Runtime_Result(kRuntimeErrorStiffnessDeflectionLimit));
    const int at = Find_Line(out.report, "A computational error occurred when computing the pile-head stiffness matrix");
    ASSERT_GT(at, 0);
    EXPECT_EQ(out.report[at + 2], "Loading step = 1");
    // Iteration Count is the pass after the fifth in which the head passed
    // the limit.
    EXPECT_EQ(out.report[at + 3].rfind("Iteration Count = ", 0), 0u);
    EXPECT_GT(std::stoi(out.report[at + 3].substr(18)), 5);
    ASSERT_EQ(out.report[at + 5].rfind("Shear Force = ", 0), 0u);
    EXPECT_EQ(Value_After_Equals(out.report[at + 5]), 100000.0);
    EXPECT_EQ(out.report[at + 5].substr(out.report[at + 5].size() - 4), " lbs");
    ASSERT_EQ(out.report[at + 6].rfind("Slope       = ", 0), 0u);
    EXPECT_EQ(Value_After_Equals(out.report[at + 6]), 0.0);
    for (const auto* lines : {&out.report, &out.messages}) {
        const int box = Find_Line(*lines, "**** Runtime Error No. 67 ****");
        ASSERT_GE(box, 0);
        EXPECT_EQ(Find_Prefix(*lines, "          converged. The pile-head stiffness matrix is incomplete"), box + 4);
    }
    EXPECT_GE(Find_Line(out.report, "Quarn ended prematurely due to runtime error number RUN00067"), 0);
    EXPECT_GE(Find_Line(out.report, "The analysis ended due to runtime error No. 67."), 0);
    EXPECT_EQ(Find_Line(out.report, "The analysis ended normally."), -1);
    EXPECT_EQ(KmatrixResults.Num_Kmatrix_Runs_Done, 0);
    EXPECT_EQ(Cases.Num_Load_Cases, 1);
    const std::string none = "  Not computed: the stiffness runs ended before the runs of this table.";
    const int first = Find_Line(out.report, none);
    ASSERT_GT(first, 0);
    const std::vector<std::string> rest(out.report.begin() + first + 1, out.report.end());
    EXPECT_GE(Find_Line(rest, none), 0);
    const auto count = Records(out.plot, "Line 14:");
    ASSERT_EQ(count.size(), 1u);
    EXPECT_EQ(count[0], std::vector<double>{0.0});
}

// Basis 2 at arithmetic levels of 0.5 in (12.7 mm): the second run, which
// holds the head at 1.0 in (0.0254 m) without rotation, reaches the limit
// of 1.0 in (0.0254 m). The head values are a deflection and a slope, in
// the run's units; the first table keeps its one completed row, the second
// has none.
TEST(StiffnessMatrix, ADeflectionLimitUnderAGivenDeflectionNamesTheDeflection) {
    struct Case {
        const char* fixture;
        double deflection;
        const char* unit;
    };
    for (const Case& c : {Case{"modes/stiffness_deflection_limit_us.qin", 1.0, " in"},
                          Case{"modes/stiffness_deflection_limit_si.qin", 0.0254, " m"}}) {
        SCOPED_TRACE(c.fixture);
        const RunOutput out = Run_Fixture(c.fixture);
        EXPECT_EQ(out.result, 267);
        EXPECT_EQ(Find_Prefix(out.report, "Shear Force ="), -1);
        const int at = Find_Line(out.report, "Loading step = 2");
        ASSERT_GT(at, 0);
        const std::string& y = out.report[at + 3];
        ASSERT_EQ(y.rfind("Deflection  = ", 0), 0u) << y;
        EXPECT_NEAR(Value_After_Equals(y), c.deflection, 1e-9 * c.deflection);
        EXPECT_EQ(y.substr(y.size() - std::string(c.unit).size()), c.unit);
        const std::string& slope = out.report[at + 4];
        ASSERT_EQ(slope.rfind("Slope       = ", 0), 0u) << slope;
        EXPECT_EQ(Value_After_Equals(slope), 0.0);
        EXPECT_EQ(slope.substr(slope.size() - 8), " radians");
        EXPECT_EQ(KmatrixResults.Num_Kmatrix_Runs_Done, 1);
        const int second = Find_Prefix(out.report, "The K[2,3] and K[3,3] stiffnesses are computed");
        ASSERT_GT(second, 0);
        EXPECT_EQ(Find_Line(out.report, "  Not computed: the stiffness runs ended before the runs of this table."),
                  second + 9);
        EXPECT_EQ(Find_Line(out.report, "The analysis ended normally."), -1);
    }
}

// An elastic pile in elastic subgrade converges in six passes. The runs of
// basis 0 with two levels fix the head against rotation under V0 / 2 and V0
// (V0 = 10,000 lb): H beta / Es = 0.025 and 0.050 in on the semi-infinite
// beam. With a limit of 0.04 in between them the second run converges
// beyond it and is kept: the limit ends the runs only while a run has not
// converged, so all four runs count and no block is written.
TEST(StiffnessMatrix, ARunConvergedBeyondTheDeflectionLimitIsKept) {
    TestPile p = Uniform_Subgrade_Pile(100.0);
    p.deflection_limit = 0.04;
    p.extra_options = "ComputeKmatrix YES\n";
    p.cases = {{1, 10000.0, 0.0, 0.0}};
    EXPECT_LT(5000.0 * kBeta / kEs, p.deflection_limit);
    EXPECT_GT(10000.0 * kBeta / kEs, p.deflection_limit);
    const RunOutput out = Run_Input(With_Sections(p, "FOUNDATION STIFFNESS\n0\n2\n0\n"));
    EXPECT_EQ(out.result, kResultNoSolution);  // the free head of load case 1 (0.10 in) has no solution
    EXPECT_EQ(Find_Line(out.report, "A computational error occurred when computing the pile-head stiffness matrix"),
              -1);
    EXPECT_EQ(KmatrixResults.Num_Kmatrix_Runs_Done, 4);
    EXPECT_LT(Relative(Results.RunHeadDeflection(2), 10000.0 * kBeta / kEs), 0.005);
    EXPECT_EQ(Find_Line(out.report, "Quarn ended prematurely due to runtime error number RUN00045"), -1);
}

TEST(StiffnessMatrix, UsingUpTheIterationsIsRuntimeError45) {
    const RunOutput out = Run_Input(Runaway_Kmatrix_Input(30000.0, 30, 1.0e30, 1));
    EXPECT_EQ(out.result, 245);
    const int at = Find_Line(out.report, "A computational error occurred when computing the pile-head stiffness matrix");
    ASSERT_GT(at, 0);
    EXPECT_EQ(out.report[at + 2], "Loading step = 1");
    EXPECT_EQ(out.report[at + 3], "Iteration Count = 31");
    EXPECT_EQ(out.report[at + 5], "The analysis has reached the iterations limit. Please increase the maximum "
                                  "iterations allowed and repeat the analysis.");
    EXPECT_GE(Find_Line(out.report, "Quarn ended prematurely due to runtime error number RUN00045"), 0);
    EXPECT_GE(Find_Line(out.messages, "The analysis ended due to runtime error No. 45."), 0);
}

// SI: a load case 1 without loads stands in 0.0444822 kN and 0.0001129848
// kN-m (10 lb and 1 in-lb).
TEST(StiffnessMatrix, TheStandInLoadsOfSI) {
    TestPile p;
    p.units = "SI";
    p.length = 30.0;       // m
    p.E = 2.0e8;           // kPa
    p.inertia = 4.0e8;     // mm^4
    p.area = 1.0e5;        // mm^2
    p.width = 600.0;       // mm
    p.tolerance = 1.0e-10;
    p.soil = "1\n" + Elastic_Layer(0.0, 40.0, 20000.0, 20000.0);
    p.extra_options = "ComputeKmatrix YES\n";
    p.cases = {{1, 0.0, 0.0, 0.0}};
    const RunOutput out = Run_Input(With_Sections(p, "FOUNDATION STIFFNESS\n0\n1\n0\n"));
    ASSERT_EQ(out.result, 0);
    EXPECT_EQ(Cases.i_Case_BC_Type(2), 4);
    EXPECT_EQ(Cases.Case_BC_Value2(2), 0.0001129848);
    EXPECT_LT(Relative(std::fabs(Results.RunHeadShear(1)), 0.0444822), 1e-3);
    EXPECT_LT(Relative(std::fabs(Results.RunHeadMoment(2)), 0.0001129848), 1e-3);
    EXPECT_GE(Find_Line(out.report, "     meters       radians       kN          kN-m          kN/m        kN-m/m  "), 0);
}

} // namespace
} // namespace quarn::test

namespace quarn::test {
namespace {

// A 60-ft round pile (D 24 in, solid inertia) of three 20-ft sections in
// elastic subgrade, with a length study of its one case; `plastic` names
// the section that is elastic-plastic (type 12) with a plastic moment
// never reached, 0 for none. Every section then bends as an elastic one.
std::string Three_Section_Pile(int plastic) {
    const std::string round = "24.0\n24.0\n452.3893421169302\n452.3893421169302\n"
                              "16286.016316209487\n16286.016316209487\n";
    std::string s = "QUARNP11\nTITLE\nThree round sections\n\n\n\n\nOPTIONS\nUnits USCS\n"
                    "ComputeEIOnly NO\nNumberPileIncrements\n120\nIterationsLimit\n300\n"
                    "MaxDeflectionLimit\n100.0\nConvergenceTolerance\n1.0E-5\n"
                    "PrintSummaryOnly NO\n10\nEND OPTIONS\nSECTIONS\n3\n";
    for (int k = 1; k <= 3; ++k) {
        s += std::to_string(k) + "\n";
        if (k == plastic) s += "12\n20.0\n0\n0\n2\n29000000.0\n1.0E12\n1.0E12\n" + round;
        else s += "11\n20.0\n2\n29000000.0\n" + round;
    }
    s += "SOIL LAYERS\n1\n16 0.0 70.0\n115.0 150.0\n115.0 150.0\n";
    return s + "LOADING\n1\n1 1 20000.0 0.0 0.0 0 1\nEND\n";
}

// Each trial of the study lays the nodes out again: a node that moves into
// the elastic-plastic section takes that section's capacity, so the study
// agrees row by row with the all-elastic twin, with the plastic section at
// the head, in the middle and at the tip.
TEST(LengthStudy, AnElasticPlasticSectionBesideOthersStudiesAsAnElasticOne) {
    const RunOutput elastic = Run_Input(Three_Section_Pile(0));
    ASSERT_EQ(elastic.result, 0);
    const auto want = Records(elastic.plot, "Line 12:");
    ASSERT_GE(want.size(), 15u);
    for (int plastic : {1, 2, 3}) {
        const RunOutput out = Run_Input(Three_Section_Pile(plastic));
        ASSERT_EQ(out.result, 0) << plastic;
        const auto got = Records(out.plot, "Line 12:");
        ASSERT_EQ(got.size(), want.size()) << plastic;
        for (std::size_t k = 0; k < want.size(); ++k)
            for (std::size_t j = 0; j < want[k].size(); ++j)
                EXPECT_LT(Relative(got[k][j], want[k][j]), 1e-6)
                    << "plastic section " << plastic << ", trial " << k + 1 << ", value " << j + 1;
    }
}

// After the study the nodes stand again at the full length, each with the
// capacity of its section there: a second case, without a study, gives the
// head deflection of the all-elastic pile.
TEST(LengthStudy, TheCaseAfterAStudyStandsOnTheFullPilesCapacities) {
    const std::string one_case = "LOADING\n1\n1 1 20000.0 0.0 0.0 0 1\nEND\n";
    const std::string two_cases = "LOADING\n2\n1 1 20000.0 0.0 0.0 0 1\n2 1 20000.0 0.0 0.0 1 1\nEND\n";
    const std::string deflection = "Pile-head deflection             =";
    const RunOutput elastic = Run_Input(Three_Section_Pile(0));
    ASSERT_EQ(elastic.result, 0);
    const int at = Find_Prefix(elastic.report, deflection);
    ASSERT_GE(at, 0);
    const double want = std::stod(elastic.report[std::size_t(at)].substr(deflection.size()));
    for (int plastic : {1, 2, 3}) {
        std::string input = Three_Section_Pile(plastic);
        input.replace(input.find(one_case), one_case.size(), two_cases);
        const RunOutput out = Run_Input(input);
        ASSERT_EQ(out.result, 0) << plastic;
        const int first = Find_Prefix(out.report, deflection);
        const int second = Find_Prefix(out.report, deflection, first + 1);
        ASSERT_GE(second, 0) << plastic;
        EXPECT_LT(Relative(std::stod(out.report[std::size_t(second)].substr(deflection.size())), want), 1e-6)
            << "plastic section " << plastic;
    }
}

// An LRFD run's stiffness matrix takes its base loads (shear, moment, axial
// load) from its first combination, factored: with resistance factors of 1
// it equals the matrix of a conventional run whose load case 1 carries the
// same loads (V 56.25 kips = 1.25 x 10 + 1.75 x 25, M 1125 kip-in, P 550
// kips), for each basis. A LOADING section plays no part in the LRFD run.
TEST(StiffnessMatrix, AnLRFDRunTakesItsFirstCombinationsLoads) {
    const std::string lrfd = Read_Fixture("lrfd/stiffness_matrix_lrfd.qin");
    const std::string conventional = Read_Fixture("lrfd/stiffness_matrix_conventional.qin");
    // The basis line of FOUNDATION STIFFNESS in each fixture.
    constexpr int kLrfdBasisLine = 52, kConventionalBasisLine = 46;
    for (const std::string basis : {"0", "1", "2"}) {
        // Basis 2 reads the largest deflection and rotation after the three lines.
        const std::string extra = basis == "2" ? "0\n0.2\n0.001" : "0";
        const std::string l = With_Line(With_Line(lrfd, kLrfdBasisLine + 2, extra), kLrfdBasisLine, basis);
        const std::string v = With_Line(With_Line(conventional, kConventionalBasisLine + 2, extra),
                                        kConventionalBasisLine, basis);
        const RunOutput want = Run_Input(v);
        ASSERT_EQ(want.result, 0) << basis;
        const auto rows = Records(want.plot, "Line 15:");
        ASSERT_EQ(rows.size(), 8u) << basis;
        const std::string with_loading =
            With_Line(l, 43, "LOADING\n1\n1 1 1000.0 10000.0 0.0 1 1\nLRFD LOADS");
        for (const std::string& input : {l, with_loading}) {
            const RunOutput got = Run_Input(input);
            ASSERT_EQ(got.result, 0) << basis;
            const auto lines = Records(got.plot, "Line 15:");
            ASSERT_EQ(lines.size(), rows.size()) << basis;
            for (std::size_t k = 0; k < rows.size(); ++k)
                for (std::size_t j = 0; j < rows[k].size(); ++j)
                    EXPECT_LT(Relative(lines[k][j], rows[k][j]), 1e-4)
                        << "basis " << basis << ", level " << k + 1 << ", value " << j + 1;
            if (basis == "0") {
                EXPECT_GE(Find_Line(got.report, "Computations are based on the factored pile-head "
                                                "loads of LRFD Load Combination 1"),
                          0);
            }
            if (basis == "0") {
                EXPECT_GE(Find_Line(got.report,
                                    "  Computation Method 0 - Use factored loads of LRFD Load Combination 1"),
                          0);
            }
            if (basis == "1") {
                EXPECT_GE(Find_Line(got.report, "Computations are based on the maximum displacements "
                                                "computed in LRFD Load Combination 1"),
                          0);
                EXPECT_GE(Find_Line(got.report, "  Computation Method 1 - Use maximum displacements computed "
                                                "for LRFD Load Combination 1"),
                          0);
            }
            if (basis == "2") {
                EXPECT_GE(Find_Line(got.report,
                                    "Every run carries the factored axial load of LRFD Load Combination 1"),
                          0);
            }
            EXPECT_LT(Find_Prefix(got.report, "Computations are based on the maximum displacements "
                                              "computed in Load Case"),
                      0)
                << basis;
            EXPECT_LT(Find_Prefix(got.report, "Computations are based on the pile-head loads defined in"), 0)
                << basis;
        }
    }
}

// With a pile batter the LRFD run turns its combination's horizontal and
// vertical loads into a shear across the pile and a thrust along it (H cos b
// + P sin b and P cos b - H sin b); its stiffness matrix takes those as base
// loads, so at a batter of 10 degrees it equals the matrix of a conventional
// run of the same battered pile whose load case 1 carries the turned loads
// (H 56.25 kips, P 550 kips, M 1125 kip-in), for the bases that use them.
TEST(StiffnessMatrix, AnLRFDRunWithBatterTakesItsTurnedLoads) {
    const double b = 10.0 * std::acos(-1.0) / 180.0;
    const double H = 56250.0, P = 550000.0;
    char loading[160];
    std::snprintf(loading, sizeof loading, "1 1 %.12g 1125000.0 %.12g 1 1", H * std::cos(b) + P * std::sin(b),
                  P * std::cos(b) - H * std::sin(b));
    const std::string batter = "PILE BATTER AND SLOPE\n0.0\n10.0\n";
    const std::string lrfd = With_Line(Read_Fixture("lrfd/stiffness_matrix_lrfd.qin"), 43, batter + "LRFD LOADS");
    std::string conventional = Read_Fixture("lrfd/stiffness_matrix_conventional.qin");
    conventional = With_Line(With_Line(conventional, 44, loading), 42, batter + "LOADING");
    // The basis line of FOUNDATION STIFFNESS, three lines further down in each.
    constexpr int kLrfdBasisLine = 55, kConventionalBasisLine = 49;
    for (const std::string basis : {"0", "1"}) {
        const RunOutput want = Run_Input(With_Line(conventional, kConventionalBasisLine, basis));
        const RunOutput got = Run_Input(With_Line(lrfd, kLrfdBasisLine, basis));
        ASSERT_EQ(want.result, 0) << basis;
        ASSERT_EQ(got.result, 0) << basis;
        EXPECT_GE(Find_Line(got.report, "Factored Loads Transformed for Pile Batter by Load Combination:"), 0);
        const auto rows = Records(want.plot, "Line 15:");
        const auto lines = Records(got.plot, "Line 15:");
        ASSERT_EQ(rows.size(), 8u) << basis;
        ASSERT_EQ(lines.size(), rows.size()) << basis;
        for (std::size_t k = 0; k < rows.size(); ++k)
            for (std::size_t j = 0; j < rows[k].size(); ++j)
                EXPECT_LT(Relative(lines[k][j], rows[k][j]), 1e-4)
                    << "basis " << basis << ", level " << k + 1 << ", value " << j + 1;
    }
}

} // namespace
} // namespace quarn::test
