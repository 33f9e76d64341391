// The load-case loop end to end: elastic piles in elastic subgrade against
// the closed forms of a beam on elastic foundation, the five pile-head
// conditions, and the cases that end without a solution.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "common/error_numbers.hpp"
#include "common/result_tables.hpp"
#include "common/run_counts.hpp"
#include "driver/pile_input.hpp"
#include "dense_solve.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

constexpr double kPi = 3.141592653589793;

// E = 29e6 psi, I = 1000 in^4 and a subgrade of k = 100 pci on a 24 in pile
// (Es = k b = 2400 lb/in^2): beta = (Es / 4EI)^(1/4) = 0.011993 /in.
constexpr double kEI = 29.0e6 * 1000.0;
constexpr double kEs = 2400.0;
const double kBeta = std::pow(kEs / (4.0 * kEI), 0.25);

TestPile Uniform_Subgrade_Pile(double length_ft) {
    TestPile p;
    p.length = length_ft;
    p.soil = "1\n" + Elastic_Layer(0.0, length_ft + 20.0, 100.0, 100.0);
    return p;
}

double Relative(double got, double want) { return std::fabs(got - want) / std::fabs(want); }

// Semi-infinite beam on elastic foundation (Hetenyi): free head under
// shear H, y0 = 2 H beta / Es and the largest moment 0.3224 H / beta at
// x = pi / (4 beta); free head under moment M, y0 = 2 M beta^2 / Es; fixed
// head under H, y0 = H beta / Es and head moment -H / (2 beta).
TEST(LoadCaseLoop, LongElasticPileMatchesTheSemiInfiniteBeam) {
    const double H = 10000.0, M = 100000.0;
    TestPile p = Uniform_Subgrade_Pile(100.0);  // beta L = 14.4
    p.cases = {{1, H, 0.0, 0.0}, {1, 0.0, M, 0.0}, {2, H, 0.0, 0.0}};
    const RunOutput out = Run_Input(Pile_Input(p));
    ASSERT_EQ(out.result, 0);
    const double h = 1200.0 / 500.0;
    const double tol = 0.005;

    EXPECT_LT(Relative(Results.CaseHeadDeflection(1), 2.0 * H * kBeta / kEs), tol);
    EXPECT_LT(Relative(Results.CaseMaxMoment(1), 0.3224 * H / kBeta), tol);
    EXPECT_LE(std::fabs(Results.CaseDepthMaxMoment(1) - kPi / (4.0 * kBeta)), h);

    EXPECT_LT(Relative(Results.CaseHeadDeflection(2), 2.0 * M * kBeta * kBeta / kEs), tol);

    EXPECT_LT(Relative(Results.CaseHeadDeflection(3), H * kBeta / kEs), tol);
    EXPECT_LT(Relative(Results.RunHeadMoment(3), -H / (2.0 * kBeta)), tol);
    EXPECT_NEAR(Results.CaseHeadRotation(3), 0.0, 1e-12);

    // Every case converged in the fewest passes the test allows.
    for (int j = 1; j <= 3; ++j) EXPECT_TRUE(Results.b_Case_Converged(j));
    EXPECT_GE(Find_Line(out.report, "Number of iterations             =              6"), 0);
    EXPECT_EQ(Counts.Num_Cases_Attempted, 3);
    EXPECT_EQ(Counts.Num_Cases_Converged, 3);
}

// Exact deflection of a free-free beam of length L on elastic foundation
// under a head shear H: y = sum of C_k u_k with u = exp((s + i) beta x) for
// s = +1 and -1 (real and imaginary parts), and the four end conditions
// y''(0) = 0, EI y'''(0) = H, y''(L) = 0, y'''(L) = 0 solved here.
struct FiniteBeam {
    double c[4];
    double beta, L;

    static std::complex<double> Root(int k) { return {k < 2 ? 1.0 : -1.0, 1.0}; }
    // n-th derivative of basis function k at x.
    double Basis(int k, int n, double x) const {
        const std::complex<double> r = Root(k) * beta;
        const std::complex<double> v = std::pow(r, n) * std::exp(r * x);
        return k % 2 == 0 ? v.real() : v.imag();
    }
    double Deflection(double x) const {
        double y = 0.0;
        for (int k = 0; k < 4; ++k) y += c[k] * Basis(k, 0, x);
        return y;
    }

    FiniteBeam(double beta_, double L_, double H, double EI) : beta(beta_), L(L_) {
        double a[4][5];
        const int der[4] = {2, 3, 2, 3};
        const double at[4] = {0.0, 0.0, L, L};
        const double rhs[4] = {0.0, H / EI, 0.0, 0.0};
        for (int r = 0; r < 4; ++r) {
            for (int k = 0; k < 4; ++k) a[r][k] = Basis(k, der[r], at[r]);
            a[r][4] = rhs[r];
        }
        test::Solve_Dense_4(a, c);
    }
};

TEST(LoadCaseLoop, ShortElasticPileMatchesTheFiniteBeam) {
    const double H = 10000.0;
    TestPile p = Uniform_Subgrade_Pile(10.0);  // beta L = 1.44
    p.cases = {{1, H, 0.0, 0.0}};
    const RunOutput out = Run_Input(Pile_Input(p));
    ASSERT_EQ(out.result, 0);
    const FiniteBeam exact(kBeta, 120.0, H, kEI);
    EXPECT_LT(kBeta * 120.0, 2.0);
    EXPECT_LT(Relative(NodeResults.CaseNodeDeflection(1, 1), exact.Deflection(0.0)), 0.005);
    EXPECT_LT(Relative(NodeResults.CaseNodeDeflection(501, 1), exact.Deflection(120.0)), 0.005);
    EXPECT_LT(Relative(NodeResults.CaseNodeDeflection(251, 1), exact.Deflection(60.0)), 0.005);
}

// Es = nh x with nh = k_bottom b / L = 200 * 24 / 1200 = 4 lb/in^3 and
// T = (EI / nh)^(1/5) = 93.8 in, L / T = 12.8: a long pile, whose head
// deflection is Ay H T^3 / EI (Ay = 2.435) under H and By M T^2 / EI
// (By = 1.623) under M (Matlock and Reese).
TEST(LoadCaseLoop, ModulusGrowingWithDepthGivesTheLongPileCoefficients) {
    const double H = 10000.0, M = 1.0e6;
    TestPile p;
    p.length = 100.0;
    p.soil = "1\n" + Elastic_Layer(0.0, 100.0, 0.0, 200.0);
    p.cases = {{1, H, 0.0, 0.0}, {1, 0.0, M, 0.0}};
    const RunOutput out = Run_Input(Pile_Input(p));
    ASSERT_EQ(out.result, 0);
    const double T = std::pow(kEI / 4.0, 0.2);
    EXPECT_LT(Relative(Results.CaseHeadDeflection(1), 2.435 * H * T * T * T / kEI), 0.01);
    EXPECT_LT(Relative(Results.CaseHeadDeflection(2), 1.623 * M * T * T / kEI), 0.01);
}

// Each condition as the finite differences impose it, under an axial
// thrust: the head values the results hold are those that were given
// (type 3: the moment is k times the slope).
TEST(LoadCaseLoop, EveryPileHeadConditionHoldsAtTheHead) {
    struct Condition {
        LoadCaseLine line;
        double y, S, M, V;  // given values; NaN where the condition gives none
    };
    const double none = std::nan("");
    const double Q = 50000.0;
    const Condition cases[] = {
        {{1, 8000.0, 250000.0, Q}, none, none, 250000.0, 8000.0},
        {{2, 8000.0, -0.0005, Q}, none, -0.0005, none, 8000.0},
        {{3, 8000.0, 2.0e8, Q}, none, none, none, 8000.0},
        {{4, 0.05, 150000.0, Q}, 0.05, none, 150000.0, none},
        {{5, 0.05, -0.0004, Q}, 0.05, -0.0004, none, none},
    };
    TestPile p = Uniform_Subgrade_Pile(100.0);
    for (const Condition& c : cases) p.cases.push_back(c.line);
    const RunOutput out = Run_Input(Pile_Input(p));
    ASSERT_EQ(out.result, 0);
    const auto near = [](double got, double want) {
        return std::fabs(got - want) <= 1e-6 * std::fmax(1.0, std::fabs(want));
    };
    for (int j = 1; j <= 5; ++j) {
        SCOPED_TRACE(j);
        const Condition& c = cases[j - 1];
        EXPECT_TRUE(Results.b_Case_Converged(j));
        if (!std::isnan(c.y)) {
            EXPECT_PRED2(near, Results.RunHeadDeflection(j), c.y);
        }
        if (!std::isnan(c.S)) {
            EXPECT_PRED2(near, Results.RunHeadSlope(j), c.S);
        }
        if (!std::isnan(c.M)) {
            EXPECT_PRED2(near, Results.RunHeadMoment(j), c.M);
        }
        if (!std::isnan(c.V)) {
            EXPECT_PRED2(near, Results.RunHeadShear(j), c.V);
        }
    }
    // Type 3: M = k S at the head.
    EXPECT_PRED2(near, Results.RunHeadMoment(3), 2.0e8 * Results.RunHeadSlope(3));
    // The deflections differ from case to case: every condition moved the head.
    EXPECT_GT(Results.RunHeadDeflection(1), 0.0);
    EXPECT_GT(Results.RunHeadDeflection(3), 0.0);
}

// A user curve that resists at most 100 lb/in over a 50 ft pile carries
// about 60 kips: a head shear of 200 kips has no equilibrium and the head
// runs away, while 5 kips is carried.
std::string Weak_User_Soil() {
    std::string curve = "115.0 3\n0.0 0.0\n0.1 100.0\n10.0 100.0\n";
    return "1\n17 0.0 60.0\n" + curve + curve;
}

TEST(LoadCaseLoop, ExcessiveDeflectionEndsOnlyItsCase) {
    TestPile p;
    p.length = 50.0;
    p.increments = 100;
    p.tolerance = 1.0e-5;
    p.soil = Weak_User_Soil();
    p.cases = {{1, 200000.0, 0.0, 0.0}, {1, 5000.0, 0.0, 0.0}};
    const RunOutput out = Run_Input(Pile_Input(p));
    EXPECT_EQ(out.result, kResultNoSolution);

    // The error comes after iteration 11, not before, though the head
    // passed the limit of 100 in earlier.
    const auto iteration_line = [&](int n) {
        const std::string head = "Iteration " + std::to_string(n) + ",";
        for (std::size_t k = 0; k < out.messages.size(); ++k)
            if (out.messages[k].rfind(head, 0) == 0) return int(k);
        return -1;
    };
    const int it10 = iteration_line(10), it11 = iteration_line(11);
    ASSERT_GT(it10, 0);
    EXPECT_GT(std::stod(out.messages[it10].substr(24, 12)), 100.0);
    EXPECT_EQ(Find_Line(out.messages, "**** Runtime Error No. 9 ****"), it11 + 3);
    EXPECT_EQ(iteration_line(12), -1);
    const int box = Find_Line(out.report, "**** Runtime Error No. 9 ****");
    ASSERT_GT(box, 0);
    EXPECT_EQ(out.report[box + 4],
              "Problem:  The computed deflection is larger than the specified deflection iteration limit.");
    EXPECT_EQ(out.report[box + 7].rfind("          The specified deflection iteration limit is      1.0000E+02 in ", 0),
              0u);
    EXPECT_GE(Find_Line(out.report, "Quarn ended prematurely due to runtime error number RUN00009"), 0);
    EXPECT_GE(Find_Line(out.report, "The analysis ended due to runtime error No. 9."), 0);
    EXPECT_GE(Find_Line(out.messages, "The analysis ended due to runtime error No. 9."), 0);
    // The box's header names the case.
    EXPECT_GE(Find_Line(out.report, std::string(19, ' ') + "Lateral Loading Analysis for Load Case Number 1"), 0);

    // The next case ran and converged.
    EXPECT_FALSE(Results.b_Case_Converged(1));
    EXPECT_TRUE(Results.b_Case_Converged(2));
    EXPECT_GE(Find_Line(out.report, "Output Summary for Load Case No. 2:"), 0);
    EXPECT_EQ(Find_Line(out.report, "Output Summary for Load Case No. 1:"), -1);
    EXPECT_EQ(Counts.Num_Cases_Attempted, 2);
    EXPECT_EQ(Counts.Num_Cases_Converged, 1);
    EXPECT_GE(Find_Line(out.messages, "The analysis ended with one or more load cases with no solution. "), 0);
}

// Case 1 of the fixture (a head shear of 2.0E7 lb on a soil that carries
// far less) settles within six passes with its head beyond the limit of
// 100 in; converging so early does not make it a solution: it ends as a
// head that passes the limit after pass 10 does, and cases 2 to 5 run on.
TEST(LoadCaseLoop, ACaseConvergedBeyondTheDeflectionLimitHasNoSolution) {
    const RunOutput out = Run_Fixture("loads/converged_beyond_deflection_limit.qin");
    EXPECT_EQ(out.result, kResultNoSolution);
    const int it6 = Find_Line(out.messages, "Computing lateral response of pile for load number 1") + 6;
    ASSERT_GT(it6, 5);
    ASSERT_EQ(out.messages[it6].rfind("Iteration 6,", 0), 0u);
    EXPECT_EQ(out.messages[it6 + 1].rfind("Iteration 7,", 0), std::string::npos);
    EXPECT_EQ(Find_Line(out.messages, "**** Runtime Error No. 9 ****"), it6 + 3);
    // The box gives the converged head deflection, the one of the last pass.
    const std::string ytop = out.messages[it6].substr(24, 12);
    EXPECT_GT(std::stod(ytop), 100.0);
    const int box = Find_Line(out.report, "**** Runtime Error No. 9 ****");
    ASSERT_GT(box, 0);
    EXPECT_EQ(out.report[box + 6], "          The computed deflection of the pile head is " + ytop + " in ");
    EXPECT_EQ(out.report[box + 7], "          The specified deflection iteration limit is      1.0000E+02 in ");
    EXPECT_GE(Find_Line(out.report, "Quarn ended prematurely due to runtime error number RUN00009"), 0);
    EXPECT_GE(Find_Line(out.report, "The analysis ended due to runtime error No. 9."), 0);
    EXPECT_GE(Find_Line(out.messages, "The analysis ended due to runtime error No. 9."), 0);
    EXPECT_EQ(Find_Line(out.messages, "The convergence criteria have been met for load case 1"), -1);

    EXPECT_FALSE(Results.b_Case_Converged(1));
    EXPECT_EQ(Find_Line(out.report, "Output Summary for Load Case No. 1:"), -1);
    for (int c = 2; c <= 5; ++c) EXPECT_TRUE(Results.b_Case_Converged(c)) << c;
    EXPECT_EQ(Counts.Num_Cases_Attempted, 5);
    EXPECT_EQ(Counts.Num_Cases_Converged, 4);
    // The summary's largest head deflection is that of a solved case, which
    // the field holds (case 5 is given a head deflection of 0.5 in).
    EXPECT_GE(Find_Line(out.report, "Maximum pile-head deflection = 0.5000000000 inches"), 0);
    EXPECT_GE(Find_Line(out.messages, "The analysis ended with one or more load cases with no solution. "), 0);
}

// A head held at its deflection and given a moment: the clay's reactions
// must carry the moment about the head, at most the integral of pu x over
// the pile. Soft clay of c = 200 psf and 50 pcf around a 30-in pipe 10 ft
// long has pu = c b (3 + gamma' x / c + J x / b) (J = 0.5), which stays
// below 9 c b down to the tip, so the clay holds at most
// c b (1.5 L^2 + (gamma' / c + J / b) L^3 / 3) about the head (1.8E6 in-lb).
// Past it the pile turns on below its held head without end; the limit on
// the head alone never saw it, and case 3 once ended "converged" with
// deflections of 1E9 in. Each such case now ends with runtime error 9 at
// the pile's largest deflection; the one below the bound is solved.
TEST(LoadCaseLoop, APileTurningBelowItsHeldHeadPassesTheDeflectionLimit) {
    const double c = 200.0 / 144.0, gamma = 50.0 / 1728.0, b = 30.0, J = 0.5, L = 120.0;
    const double held = c * b * (1.5 * L * L + (gamma / c + J / b) * L * L * L / 3.0);
    ASSERT_NEAR(held, 1.8e6, 1.0);
    const RunOutput out = Run_Fixture("loads/held_head_pile_runs_away.qin");
    EXPECT_EQ(out.result, kResultNoSolution);
    EXPECT_TRUE(Results.b_Case_Converged(1));  // 0.9 of the bound
    EXPECT_GE(Find_Line(out.report, "Maximum bending moment           =       1620000. inch-lbs"), 0);
    int boxes = 0;
    for (int box = Find_Prefix(out.report, "**** Runtime Error No. 9 ****"); box >= 0;
         box = Find_Prefix(out.report, "**** Runtime Error No. 9 ****", box + 1)) {
        ++boxes;
        EXPECT_EQ(out.report[std::size_t(box) + 6], "          The computed deflection of the pile head is   5.0000E-02 in ");
        const std::string& l = out.report[std::size_t(box) + 8];
        const std::string head = "          The largest computed deflection, at node ";
        ASSERT_EQ(l.rfind(head, 0), 0u) << l;
        EXPECT_GE(std::fabs(std::stod(l.substr(l.find(", is ") + 5, 12))), 100.0) << l;
    }
    EXPECT_EQ(boxes, 2);  // 1.05 and 1.08 of the bound
    EXPECT_FALSE(Results.b_Case_Converged(2));
    EXPECT_FALSE(Results.b_Case_Converged(3));
    EXPECT_EQ(Find_Line(out.report, "Output Summary for Load Case No. 3:"), -1);
}

TEST(LoadCaseLoop, ACaseThatUsesUpItsIterationsGetsTheNonConvergenceReport) {
    TestPile p;
    p.length = 50.0;
    p.increments = 100;
    p.iterations = 30;
    p.tolerance = 1.0e-5;
    p.deflection_limit = 1.0e30;
    p.soil = Weak_User_Soil();
    // Half the runaway load: the head still creeps away, but slowly.
    p.cases = {{1, 30000.0, 0.0, 0.0}};
    const RunOutput out = Run_Input(Pile_Input(p));
    EXPECT_EQ(out.result, kResultNoSolution);

    // The last five iterations, announced when iteration 26 begins.
    const int announce = Find_Line(out.report, "Analysis Case 1 has failed to converge within 30 iterations.");
    ASSERT_GT(announce, 0);
    EXPECT_EQ(out.report[announce + 2],
              "The following lines are a few of the results from the last five iterations.");
    for (int k = 0; k < 5; ++k) {
        const std::string& line = out.report[announce + 4 + k];
        EXPECT_EQ(line.substr(0, 25), "Iteration " + std::to_string(26 + k) + ",    Y(top) =");
    }

    const int box = Find_Line(out.report, "  ****  Runtime Error No. 10  ****  ");
    ASSERT_GT(box, announce);
    EXPECT_EQ(out.report[box + 3], "The analysis failed to converge within the limit of 30 iterations.");
    // The head creeps by far more than the recommended tolerance, which is
    // above the one given: advice on the iterations and on the capacity.
    EXPECT_GE(Find_Line(out.report, "A solution may be possible by increasing the maximum number of "
                                    "iterations to above this value."),
              0);
    EXPECT_GE(Find_Line(out.report, "may be obtained by raising the maximum number of iterations to 1000."), 0);
    // Nothing of the box on the runtime message file, and no error number.
    EXPECT_EQ(Find_Line(out.messages, "  ****  Runtime Error No. 10  ****  "), -1);
    EXPECT_EQ(Find_Line(out.messages, "The analysis ended due to runtime error No. 10."), -1);
    EXPECT_FALSE(Results.b_Case_Converged(1));
}

// A head shear of 1E308 lb overflows the head system (a pile without
// bending stiffness did the same, but is now refused as input): not-a-number
// deflections end the case, not the run.
TEST(LoadCaseLoop, NotANumberResultsEndOnlyTheirCase) {
    TestPile p = Uniform_Subgrade_Pile(100.0);
    p.cases = {{1, 1.0e308, 0.0, 0.0}, {1, 5000.0, 0.0, 0.0}};
    const RunOutput out = Run_Input(Pile_Input(p));
    EXPECT_EQ(out.result, kResultNoSolution);
    const int header = Find_Line(out.report, std::string(19, ' ') + "Lateral Loading Analysis for Load Case Number 1");
    ASSERT_GT(header, 0);
    const std::vector<std::string> box = {
        std::string(80, '-'), "", "**** Runtime Error No. 28 ****", "",
        "An error has occured when computing pile-top deflection.",
        "Top deflection is Not-A-Number after iteration 1", "",
        "The analysis ended due to runtime error No. 28.", ""};
    EXPECT_EQ(std::vector<std::string>(out.report.begin() + header + 1, out.report.begin() + header + 10), box);
    EXPECT_GE(Find_Line(out.messages, "Iteration 1, computed deflection Y is not-a-number at node 1"), 0);
    EXPECT_GE(Find_Line(out.messages, "The analysis ended due to runtime error No. 28."), 0);
    // No stop line: the number is recorded directly and cleared after the case.
    EXPECT_EQ(Find_Line(out.report, "Quarn ended prematurely due to runtime error number RUN00028"), -1);
    // Case 2 is solved and reported.
    EXPECT_GE(Find_Line(out.report, std::string(19, ' ') + "for Lateral Loading for Load Case Number 2"), 0);
    EXPECT_EQ(Counts.Num_Cases_Attempted, 2);
    EXPECT_EQ(Counts.Num_Cases_Converged, 1);
}

// One pile in US customary and in SI units (1 in = 0.0254 m exactly), three
// free-head cases on a 30-in pipe in soft clay; case 3 (23,438 lb and
// 5,062,500 in-lb) overloads the soil, whose moduli collapse until the
// head system has no pivot. In either unit that case alone fails with
// runtime error 11 and the run goes on: result -500, cases 1 and 2 solved
// alike. (Once the US twin ended the run with result 211 while the SI twin
// passed the pivot, the noise of a cancellation, and ended the case with
// runtime error 9.)
TEST(LoadCaseLoop, AnOverloadEndsOnlyItsCaseInEitherUnit) {
    constexpr double kMetresPerInch = 0.0254;
    std::vector<double> us_head;
    for (const char* deck : {"loads/overload_case_us.qin", "loads/overload_case_si.qin"}) {
        SCOPED_TRACE(deck);
        const RunOutput out = Run_Fixture(deck);
        EXPECT_EQ(out.result, kResultNoSolution);
        const int header =
            Find_Line(out.report, std::string(19, ' ') + "Lateral Loading Analysis for Load Case Number 3");
        ASSERT_GT(header, 0);
        EXPECT_EQ(out.report[header + 5], "**** Runtime Error No. 11 ****");
        EXPECT_GT(Find_Line(out.report, "The analysis ended due to runtime error No. 11."), header);
        EXPECT_GE(Find_Line(out.messages, "**** Runtime Error No. 11 ****"), 0);
        // No stop line: the case ends, not the run.
        EXPECT_EQ(Find_Line(out.report, "Quarn ended prematurely due to runtime error number RUN00011"), -1);
        EXPECT_GE(Find_Line(out.messages, "The analysis ended with one or more load cases with no solution. "), 0);
        EXPECT_EQ(Counts.Num_Cases_Attempted, 3);
        EXPECT_EQ(Counts.Num_Cases_Converged, 2);
        EXPECT_FALSE(Results.b_Case_Converged(3));
        const bool si = us_head.size() == 2;
        for (int c = 1; c <= 2; ++c) {
            ASSERT_TRUE(Results.b_Case_Converged(c)) << c;
            const double y = Results.CaseHeadDeflection(c);
            if (!si) {
                us_head.push_back(y);
                EXPECT_GT(y, 0.1);  // a deflection worth comparing
            } else {
                EXPECT_NEAR(y / kMetresPerInch, us_head[std::size_t(c - 1)], 5e-4 * us_head[std::size_t(c - 1)]) << c;
            }
        }
    }
}

TEST(LoadCaseLoop, AnInactiveCaseIsReportedAndNotAttempted) {
    TestPile p = Uniform_Subgrade_Pile(100.0);
    p.cases = {{1, 10000.0, 0.0, 0.0, false}, {1, 10000.0, 0.0, 0.0}};
    const RunOutput out = Run_Input(Pile_Input(p));
    EXPECT_EQ(out.result, 0);
    const int header = Find_Line(out.report, std::string(19, ' ') + "Lateral Loading Analysis for Load Case Number 1");
    ASSERT_GT(header, 2);
    EXPECT_EQ(out.report[header - 1], std::string(80, '-'));
    EXPECT_EQ(out.report[header + 1], std::string(80, '-'));
    EXPECT_EQ(out.report[header + 2], "");
    EXPECT_EQ(out.report[header + 3], "Analysis was not performed.");
    EXPECT_EQ(Counts.Num_Cases_Attempted, 1);
    EXPECT_EQ(Counts.Num_Cases_Converged, 1);
    // Case 1's plot record says "not analysed".
    bool found = false;
    for (const std::string& r : out.plot)
        if (r.rfind("    1    2", 0) == 0 && r.find("Line 9a:") != std::string::npos) found = true;
    EXPECT_TRUE(found);
}

TEST(LoadCaseLoop, ProgressLinesOfACase) {
    TestPile p = Uniform_Subgrade_Pile(100.0);
    p.cases = {{1, 10000.0, 0.0, 0.0}};
    const RunOutput out = Run_Input(Pile_Input(p));
    ASSERT_EQ(out.result, 0);
    const int start = Find_Line(out.messages, "Computing lateral response of pile for load number 1");
    ASSERT_GE(start, 0);
    // "Iteration 1," then "Y(top) =" from column 17.
    const std::string& first = out.messages[start + 1];
    EXPECT_EQ(first.substr(0, 16), "Iteration 1,    ");
    EXPECT_EQ(first.substr(16, 8), "Y(top) =");
    EXPECT_NE(first.find(", dYmax ="), std::string::npos);
    EXPECT_NE(first.find(" at node "), std::string::npos);
    EXPECT_NE(first.find(", Delta dYmax ="), std::string::npos);
    const int met = Find_Line(out.messages, "The convergence criteria have been met for load case 1");
    EXPECT_EQ(met, start + 8);  // six iterations and an empty line
    EXPECT_GE(Find_Line(out.messages, "Completed Analysis for Load Case 1"), met);
    bool line11 = false;
    for (const std::string& r : out.plot)
        line11 = line11 || (r.rfind("    0", 0) == 0 && r.size() > 119 &&
                            r.substr(119) == "Line 11: Num. points on Ytop vs. Length curve for load case 1");
    EXPECT_TRUE(line11);
}

} // namespace
} // namespace quarn::test

namespace quarn::test {
namespace {

// A summary-only run reports its cases without their tables until the first
// pile-length study; from there on every case is reported in full.
TEST(LoadCaseLoop, SummaryOnlyHoldsUntilTheFirstLengthStudy) {
    const std::string heading = std::string(17, ' ') + "Computed Values of Pile Loading and Deflection";
    for (const bool study : {false, true}) {
        TestPile p = Uniform_Subgrade_Pile(50.0);
        p.extra_options = "PrintSummaryOnly YES\n";
        p.cases = {{1, 1000.0, 0.0, 0.0}, {1, 2000.0, 0.0, 0.0}, {1, 3000.0, 0.0, 0.0}};
        p.cases[1].length_study = study;
        const RunOutput out = Run_Input(Pile_Input(p));
        ASSERT_EQ(out.result, 0) << study;
        int headings = 0;
        for (const std::string& l : out.report) headings += l == heading ? 1 : 0;
        // Without a study no case has its tables; with one on case 2, case 3 has.
        EXPECT_EQ(headings, study ? 1 : 0);
        EXPECT_EQ(LengthStudy.Num_LengthStudy_Points(2) > 0, study);
    }
}

} // namespace
} // namespace quarn::test
