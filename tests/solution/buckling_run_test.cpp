// The buckling analysis end to end on an elastic pile in uniform elastic
// subgrade, against the closed form of a semi-infinite beam-column on an
// elastic foundation, EI y'''' + P y'' + Es y = 0.
//
// With lambda^2 = sqrt(Es/EI) the decaying roots r satisfy |r|^2 = lambda^2
// and Re r = -alpha, alpha^2 = (lambda^2 - P/(2 EI))/2. A free head under a
// shear H (M = 0) then deflects y0 = 2 H alpha / (lambda^2 (EI lambda^2 - P)),
// which grows without bound at P = EI lambda^2 = sqrt(Es EI); a head fixed
// against rotation deflects y0 = H / (2 EI lambda^2 alpha), whose singularity
// at alpha = 0, P = 2 sqrt(Es EI), is a square root, not a simple pole.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/mode_results.hpp"
#include "driver/pile_input.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

constexpr double kEI = 29.0e6 * 1000.0;
constexpr double kEs = 2400.0;  // k = 100 pci on a 24 in pile
constexpr double kH = 10000.0;
const double kLambda2 = std::sqrt(kEs / kEI);
const double kPcrFree = kEI * kLambda2;  // sqrt(Es EI) = 8.34266e6 lb

double Alpha(double P) { return std::sqrt((kLambda2 - P / (2.0 * kEI)) / 2.0); }
double Free_Head_Deflection(double P) { return 2.0 * kH * Alpha(P) / (kLambda2 * (kEI * kLambda2 - P)); }
double Fixed_Head_Deflection(double P) { return kH / (2.0 * kEI * kLambda2 * Alpha(P)); }

// The least-squares hyperbola of the fit, written here from its definition
// (U = y - y1, W = U/(T - T1), W = b + a U, Pcr = T1 + 1/a), applied to the
// closed-form deflections: what the fit can at best return.
double Fit_Pcr(const std::vector<double>& T, const std::vector<double>& y) {
    const std::size_t n = T.size() - 1;
    std::vector<double> U(n), W(n);
    double ub = 0.0, wb = 0.0;
    for (std::size_t j = 0; j < n; ++j) {
        U[j] = y[j + 1] - y[0];
        W[j] = U[j] / (T[j + 1] - T[0]);
        ub += U[j] / n;
        wb += W[j] / n;
    }
    double sxy = 0.0, sxx = 0.0;
    for (std::size_t j = 0; j < n; ++j) {
        sxy += (U[j] - ub) * (W[j] - wb);
        sxx += (U[j] - ub) * (U[j] - ub);
    }
    return T[0] + sxx / sxy;
}

std::string Buckling_Input(int condition, double tmin, double tmax, int steps,
                           double deflection_limit = 100.0) {
    TestPile p;
    p.soil = "1\n" + Elastic_Layer(0.0, 120.0, 100.0, 100.0);
    p.cases = {{1, kH, 0.0, 0.0}};
    p.deflection_limit = deflection_limit;
    p.extra_options = "ComputePileBuckling YES\n";
    std::string s = Pile_Input(p);
    const std::string data = "DATA PILE BUCKLING ANALYSIS\n" + std::to_string(condition) + "\n" +
                             std::to_string(steps) + "\n" + Num(kH) + "\n0.0\n0.0\n0.0\n" +
                             Num(tmin) + "\n" + Num(tmax) + "\n";
    s.insert(s.rfind("END\n"), data);
    return s;
}

double Relative(double got, double want) { return std::fabs(got - want) / std::fabs(want); }

// Trials from 0 to 0.9 sqrt(Es EI): the finite-difference head deflections
// follow the closed form, and the fitted Pcr is the fit of the closed form
// (0.5 % above sqrt(Es EI) over this range: the response is a simple pole
// whose residue 2 H alpha / lambda^2 falls slowly with the thrust).
TEST(BucklingRun, FreeHeadTendsToTheBucklingLoadOfTheBeamColumn) {
    const int steps = 10;
    const double tmax = std::stod(Num(0.9 * kPcrFree));  // as the input carries it
    const RunOutput out = Run_Input(Buckling_Input(0, 0.0, tmax, steps));
    ASSERT_EQ(out.result, 0);
    ASSERT_EQ(Buckling.Num_Buckling_Points, steps);
    std::vector<double> T, y;
    for (int k = 1; k <= steps; ++k) {
        T.push_back(tmax * (k - 1) / (steps - 1));
        y.push_back(Free_Head_Deflection(T.back()));
        EXPECT_DOUBLE_EQ(Buckling.BuckThrust(k), T.back());
        EXPECT_LT(Relative(Buckling.BuckHeadDeflection(k), y.back()), 0.005) << "trial " << k;
    }
    const double closed_fit = Fit_Pcr(T, y);
    EXPECT_LT(Relative(closed_fit, 8.3838e6), 1e-4);  // the fit of the closed form
    EXPECT_LT(Relative(Buckling.Pcr, closed_fit), 0.001);
    EXPECT_LT(Relative(Buckling.Pcr, kPcrFree), 0.01);
    EXPECT_GE(Find_Line(out.report, "Pile-head Condition 0, Shear Force and Moment"), 0);
}

// Fixed head: the fit assumes a simple pole but the deflection has a
// square-root singularity at 2 sqrt(Es EI), so the fit lies well above it
// (27 % over 0..0.45 of it, from the fit of the closed form). The trials
// stay below sqrt(Es EI): the pile's free tip in uniform soil buckles there
// as a free head does, and a trial past that load ends the stepping.
TEST(BucklingRun, FixedHeadShowsTheBiasOfTheSimplePole) {
    const int steps = 10;
    const double pcr = 2.0 * kPcrFree;
    const double tmax = std::stod(Num(0.45 * pcr));
    const RunOutput out = Run_Input(Buckling_Input(1, 0.0, tmax, steps));
    ASSERT_EQ(out.result, 0);
    ASSERT_EQ(Buckling.Num_Buckling_Points, steps);
    std::vector<double> T, y;
    for (int k = 1; k <= steps; ++k) {
        T.push_back(tmax * (k - 1) / (steps - 1));
        y.push_back(Fixed_Head_Deflection(T.back()));
        EXPECT_LT(Relative(Buckling.BuckHeadDeflection(k), y.back()), 0.005) << "trial " << k;
    }
    const double closed_fit = Fit_Pcr(T, y);
    EXPECT_LT(Relative(closed_fit, 1.26664 * pcr), 1e-4);
    EXPECT_LT(Relative(Buckling.Pcr, closed_fit), 0.001);
}

// Past the free tip's buckling load sqrt(Es EI) the trials of the fixed
// head end, though its head deflection has no pole there: the last trial
// kept lies below that load.
TEST(BucklingRun, TrialsEndAtTheBucklingLoadOfTheFreeTip) {
    const double tmax = std::stod(Num(1.9 * kPcrFree));
    const RunOutput out = Run_Input(Buckling_Input(1, 0.0, tmax, 10));
    ASSERT_EQ(out.result, 0);
    ASSERT_GE(Buckling.Num_Buckling_Points, 2);
    EXPECT_LT(Buckling.BuckThrust(Buckling.Num_Buckling_Points), kPcrFree);
    EXPECT_GT(Buckling.BuckThrust(Buckling.Num_Buckling_Points), 0.8 * kPcrFree);
}

TEST(BucklingRun, ThrustsOfFiveTrials) {
    const RunOutput out = Run_Input(Buckling_Input(0, 100.0, 500.0, 5));
    ASSERT_EQ(out.result, 0);
    int lines = 0;
    for (const std::string& l : out.plot) {
        if (l.size() < 120 || l.compare(119, 8, "Line 18:") != 0) continue;
        ++lines;
        EXPECT_EQ(l.substr(0, 15), "  " + std::to_string(lines) + ".0000000E+02");
    }
    EXPECT_EQ(lines, 5);
    EXPECT_GE(Find_Line(out.messages, "Computing lateral response of pile buckling trial 5"), 0);
}

// A trial whose converged head deflection is beyond the limit is skipped
// and the next trial runs. With a limit of 0.2 in and trials at 0, 0.1, ...
// 0.9 sqrt(Es EI): y(P)/y(0) = sqrt(1 - P/(2 Pcr))/(1 - P/Pcr) is 1.732 at
// 0.5 Pcr (0.173 in) and 2.092 at 0.6 Pcr (0.209 in), so the first six
// trials are stored and the last four run and are skipped.
TEST(BucklingRun, ATrialBeyondTheDeflectionLimitIsSkipped) {
    const double tmax = std::stod(Num(0.9 * kPcrFree));
    const RunOutput out = Run_Input(Buckling_Input(0, 0.0, tmax, 10, 0.2));
    ASSERT_EQ(out.result, 0);
    ASSERT_EQ(Buckling.Num_Buckling_Points, 6);
    for (int k = 1; k <= 6; ++k) {
        EXPECT_DOUBLE_EQ(Buckling.BuckThrust(k), tmax * (k - 1) / 9.0);
        EXPECT_LT(Buckling.BuckHeadDeflection(k), 0.2);
    }
    EXPECT_GE(Find_Line(out.messages, "Computing lateral response of pile buckling trial 10"), 0);
}

// A head shear that pushes every trial beyond the deflection limit stores
// no point: Runtime Error No. 47.
TEST(BucklingRun, NoStoredPointIsRuntimeError47) {
    const RunOutput out = Run_Input(Buckling_Input(0, 100.0, 500.0, 3, 0.01));
    EXPECT_EQ(out.result, 247);
    EXPECT_GE(Find_Line(out.report, "**** Runtime Error No. 47 ****"), 0);
    EXPECT_GE(Find_Line(out.messages, "The analysis ended due to runtime error No. 47."), 0);
}

} // namespace
} // namespace quarn::test

namespace quarn::test {
namespace {

// A uniform load q along the whole of a free pile in uniform subgrade moves
// it sideways without bending, y = q / Es, whatever the thrust: a buckling
// trial carries the distributed load as a load case does.
TEST(BucklingRun, TrialsCarryTheDistributedLoad) {
    const double q = 24.0;  // lb/in
    TestPile p;
    p.soil = "1\n" + Elastic_Layer(0.0, 120.0, 100.0, 100.0);
    p.cases = {{1, 0.0, 0.0, 0.0}};
    p.extra_options = "ComputePileBuckling YES\nUseDistributedLoading ONE\n";
    std::string s = Pile_Input(p);
    s.insert(s.rfind("END\n"), "2\n1, 0.0, " + Num(q) + "\n2, 100.0, " + Num(q) + "\n" +
                                   "DATA PILE BUCKLING ANALYSIS\n0\n3\n0.0\n0.0\n0.0\n0.0\n" +
                                   Num(1.0e5) + "\n" + Num(3.0e5) + "\n");
    const RunOutput out = Run_Input(s);
    ASSERT_EQ(out.result, 0);
    ASSERT_EQ(Buckling.Num_Buckling_Points, 3);
    for (int k = 1; k <= 3; ++k)
        EXPECT_NEAR(Buckling.BuckHeadDeflection(k), q / kEs, 0.01 * q / kEs) << "trial " << k;
}

// In an LRFD run the trials carry no distributed load: the category loads
// are factored only by a combination, and a trial belongs to none. The
// same pile as above under the trials' head shear alone follows the closed
// form within 0.5 %. The run's dead load, 1.25 x 8 = 10 lb/in over the top
// a = 240 in in its combination, would add (q / Es)(1 + e^(-beta a)(sin
// beta a - cos beta a)) = 0.00445 in, 4.5 % of the 0.0999 in of the head
// shear at the lowest thrust (the head deflection of the semi-infinite beam
// under a load at x is (2 beta / Es) e^(-beta x) cos(beta x)).
TEST(BucklingRun, LRFDTrialsCarryNoDistributedLoad) {
    std::string s = Read_Fixture("lrfd/elastic_distributed_load.qin");
    s.replace(s.find("END OPTIONS"), 11, "ComputePileBuckling YES\nEND OPTIONS");
    s.insert(s.rfind("END\n"), "DATA PILE BUCKLING ANALYSIS\n0\n3\n" + Num(kH) +
                                   "\n0.0\n0.0\n0.0\n" + Num(0.1 * kPcrFree) + "\n" +
                                   Num(0.3 * kPcrFree) + "\n");
    const RunOutput out = Run_Input(s);
    ASSERT_EQ(out.result, 0);
    ASSERT_EQ(Buckling.Num_Buckling_Points, 3);
    for (int k = 1; k <= 3; ++k) {
        const double y = Free_Head_Deflection(Buckling.BuckThrust(k));
        EXPECT_LT(Relative(Buckling.BuckHeadDeflection(k), y), 0.005) << "trial " << k;
    }
}

// A 12 in steel pipe, 0.5 in wall, Fy = 36 ksi (section type 4) in a
// run with the moment-curvature pass: its plastic moment is Fy Z = 36 ksi x
// (12^3 - 11^3)/6 in^3 = 2,382,000 in-lb, which the nominal moment capacity
// of a steel section approaches. Under H = 50,000 lb the largest moment of
// the trials, about 0.32 H / beta = 1.2e6 in-lb, is some 50 % of it, and
// the report must say so whatever unit the section tables keep.
TEST(BucklingRun, MomentShareOfAPipe) {
    const double Mp = 36000.0 * (12.0 * 12.0 * 12.0 - 11.0 * 11.0 * 11.0) / 6.0;
    EXPECT_NEAR(Mp, 2382000.0, 1.0);
    TestPile p;
    p.length = 40.0;
    p.soil = "1\n" + Elastic_Layer(0.0, 60.0, 100.0, 100.0);
    p.cases = {{1, 1000.0, 0.0, 0.0}};
    p.tolerance = 1.0e-5;
    p.extra_options = "ComputePileBuckling YES\n";
    std::string s = Pile_Input(p);
    const std::size_t from = s.find("SECTIONS\n");
    s.replace(from, s.find("SOIL LAYERS\n") - from,
              "SECTIONS\n1\n1\n4\n40.0\n20000.0\n12.0\n0.5\n36000.0\n29000000.0\n"
              "Do not Compute ElastoPlastic Moment Curvature\n");
    s.insert(s.rfind("END\n"), "DATA PILE BUCKLING ANALYSIS\n0\n3\n50000.0\n0.0\n0.0\n0.0\n"
                               "100000.0\n300000.0\n");
    const RunOutput out = Run_Input(s);
    ASSERT_EQ(out.result, 0);
    ASSERT_EQ(Buckling.Num_Buckling_Points, 3);
    double mmax = 0.0;
    for (int i = 1; i <= 3; ++i) mmax = std::fmax(mmax, std::fabs(Buckling.BuckMaxMoment(i)));
    const std::string head = "Maximum moment is ";
    std::string line;
    for (const std::string& r : out.report)
        if (r.rfind(head, 0) == 0) line = r;
    ASSERT_FALSE(line.empty());
    const double shown = std::stod(line.substr(head.size(), 6));
    EXPECT_GT(shown, 30.0) << line;
    EXPECT_LT(Relative(shown, 100.0 * mmax / Mp), 0.03) << line;
}

// A least or largest compression load of the buckling analysis above the
// section's axial capacity (900,000 kips against a 36-in shaft) ends the
// run with runtime error 49 or 50, whose box names the load it judges.
TEST(BucklingRun, LoadsAboveTheAxialCapacityAreRuntimeErrors49And50) {
    const std::string deck = Read_Fixture("modes/buckling_loads_above_capacity.qin");
    struct Case {
        int least_line;  // the least load's line (74), or 0 to keep it
        int result;
        const char* which;
    };
    for (const Case& c : {Case{0, 250, "maximum"}, Case{74, 249, "minimum"}}) {
        const RunOutput out = Run_Input(c.least_line == 0 ? deck : With_Line(deck, c.least_line, "900000000"));
        EXPECT_EQ(out.result, c.result) << c.which;
        EXPECT_GE(Find_Line(out.report, std::string("Problem:  The input value for ") + c.which +
                                            " compression load for buckling analysis exceeds the axial "
                                            "structural capacity in compression."),
                  0)
            << c.which;
    }
}

} // namespace
} // namespace quarn::test
