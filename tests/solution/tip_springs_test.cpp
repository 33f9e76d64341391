// Piles on tip springs end to end, against the exact solution of a beam on
// elastic foundation whose tip is held by a shear spring and a rotational
// spring: the tip moment at every increment count, and stiff or steep tip
// shear springs that must converge.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <utility>
#include <vector>

#include "common/result_tables.hpp"
#include "driver/pile_input.hpp"
#include "dense_solve.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

double Relative(double got, double want) { return std::fabs(got - want) / std::fabs(want); }

// A beam of length L on a uniform foundation Es, EI y'''' + Es y = 0, with
// y = sum of c_k u_k, u = exp((s + i) beta x) for s = +1 and -1 (real and
// imaginary parts), beta = (Es / 4EI)^(1/4). Head: shear H with moment M
// (free) or with zero slope (fixed); tip: shear EI y''' = kV y and moment
// EI y'' = -kM y', the springs resisting the tip's movement.
struct SprungBeam {
    double c[4] = {};
    double beta, EI;

    double Basis(int k, int n, double x) const {
        const std::complex<double> r = std::complex<double>(k < 2 ? 1.0 : -1.0, 1.0) * beta;
        const std::complex<double> v = std::pow(r, n) * std::exp(r * x);
        return k % 2 == 0 ? v.real() : v.imag();
    }
    double Derivative(int n, double x) const {
        double v = 0.0;
        for (int k = 0; k < 4; ++k) v += c[k] * Basis(k, n, x);
        return v;
    }
    double Deflection(double x) const { return Derivative(0, x); }

    SprungBeam(double EI_, double Es, double L, bool fixed, double H, double M, double kV, double kM)
        : beta(std::pow(Es / (4.0 * EI_), 0.25)), EI(EI_) {
        double a[4][5];
        for (int k = 0; k < 4; ++k) {
            a[0][k] = EI * Basis(k, 3, 0.0);
            a[1][k] = fixed ? Basis(k, 1, 0.0) : EI * Basis(k, 2, 0.0);
            a[2][k] = EI * Basis(k, 3, L) - kV * Basis(k, 0, L);
            a[3][k] = EI * Basis(k, 2, L) + kM * Basis(k, 1, L);
        }
        a[0][4] = H;
        a[1][4] = fixed ? 0.0 : M;
        a[2][4] = a[3][4] = 0.0;
        test::Solve_Dense_4(a, c);
    }
};

// A pile of one elastic section in a uniform elastic subgrade k (Es = k b),
// its tip curves after the soil layers.
struct SprungPile {
    double length_ft, E, inertia, area, width, k;
    const char* tip_curves;  // TIP SHEAR and TIP MOMENT sections
    const char* options;     // the options that use them

    double EI() const { return E * inertia; }
    double Es() const { return k * width; }
    TestPile Input(int increments, std::vector<LoadCaseLine> cases) const {
        TestPile p;
        p.length = length_ft;
        p.E = E;
        p.inertia = inertia;
        p.area = area;
        p.width = width;
        p.increments = increments;
        p.iterations = 100;
        p.tolerance = 1.0e-6;
        p.extra_options = options;
        p.soil = "1\n" + Elastic_Layer(0.0, length_ft + 5.0, k, k) + tip_curves;
        p.cases = std::move(cases);
        return p;
    }
};

// A 72-in shaft 20 ft long (E 3,600 ksi), k = 200 pci, on a linear tip
// moment spring of 2E8 in-lb/rad; a 24-in pipe 10 ft long (0.5-in wall),
// k = 150 pci, on a linear tip shear spring of 1E5 lb/in, which as a load
// that lags a pass behind diverges; the pipe on both springs at once. The
// exact shaft under 100 kips deflects 0.11754 in (free head) and 0.04009 in
// (fixed); the pipe under 20 kips at a free head 0.16908 in, the value
// docs/convergence.md gives.
const SprungPile kShaft = {20.0, 3.6e6, 1319167.3216, 4071.504, 72.0, 200.0,
                           "TIP MOMENT\n2\n1 0.0 0.0\n2 1.0 2.0E8\n", "UseTipMoment YES\n"};
const SprungPile kPipe = {10.0, 29.0e6, 2549.3978, 36.9137, 24.0, 150.0,
                          "TIP SHEAR\n2\n1 0.0 0.0\n2 100.0 1.0E7\n", "UseTipShear YES\n"};
const SprungPile kPipeBoth = {10.0, 29.0e6, 2549.3978, 36.9137, 24.0, 150.0,
                              "TIP SHEAR\n2\n1 0.0 0.0\n2 100.0 1.0E7\n"
                              "TIP MOMENT\n2\n1 0.0 0.0\n2 1.0 1.0E9\n",
                              "UseTipShear YES\nUseTipMoment YES\n"};

TEST(TipSprings, LinearSpringsMatchTheExactBeamAtEveryIncrementCount) {
    struct Case {
        const SprungPile& pile;
        double kV, kM;  // the springs' stiffness, lb/in and in-lb/rad
        int increments;
        double H, M;
    };
    const Case cases[] = {
        {kShaft, 0.0, 2.0e8, 60, 1.0e5, 0.0},      {kShaft, 0.0, 2.0e8, 120, 1.0e5, 0.0},
        {kShaft, 0.0, 2.0e8, 240, 1.0e5, 0.0},     {kPipe, 1.0e5, 0.0, 120, 2.0e4, 0.0},
        {kPipe, 1.0e5, 0.0, 120, -2.0e4, 0.0},     {kPipe, 1.0e5, 0.0, 60, 2.0e4, 1.2e6},
        {kPipeBoth, 1.0e5, 1.0e9, 120, 2.0e4, 0.0}, {kPipeBoth, 1.0e5, 1.0e9, 240, 2.0e4, 1.2e6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pile.options) + std::to_string(c.increments) + " increments, H " +
                     std::to_string(c.H));
        const RunOutput out =
            Run_Input(Pile_Input(c.pile.Input(c.increments, {{1, c.H, c.M, 0.0}, {2, c.H, 0.0, 0.0}})));
        ASSERT_EQ(out.result, 0);
        // The tip's moment and shear close the balance of the last increment.
        EXPECT_EQ(Find_Prefix(out.report, "**** Warning - POSSIBLE Solution ERROR 5501"), -1);
        const double L = c.pile.length_ft * 12.0;
        const int tip = c.increments + 1;
        for (int j = 1; j <= 2; ++j) {
            SCOPED_TRACE(j == 1 ? "free head" : "fixed head");
            const SprungBeam exact(c.pile.EI(), c.pile.Es(), L, j == 2, c.H, c.M, c.kV, c.kM);
            // The tip, which may stand near zero, to a fraction of the head.
            const double y0 = exact.Deflection(0.0);
            EXPECT_LT(Relative(Results.CaseHeadDeflection(j), y0), 0.002);
            EXPECT_NEAR(NodeResults.CaseNodeDeflection(tip, j), exact.Deflection(L),
                        0.002 * std::fabs(y0));
            // The tip's moment and shear are its springs', to a fraction of
            // H and of the moment H L it gives over the pile's length.
            EXPECT_NEAR(NodeResults.CaseNodeMoment(tip, j), exact.EI * exact.Derivative(2, L),
                        0.001 * std::fabs(c.H) * L);
            EXPECT_NEAR(NodeResults.CaseNodeShear(tip, j), exact.EI * exact.Derivative(3, L),
                        0.002 * std::fabs(c.H));
        }
    }
}

// A measured tip shear curve whose first segment is as stiff as the spring
// above (1E5 lb/in up to 0.1 in, then 1E4 lb more up to 1 in). The answer is
// the beam whose tip spring is the curve's secant at the tip's deflection:
// found here by bisection on that deflection.
TEST(TipSprings, ASteepFirstSegmentOfATipCurveConverges) {
    const SprungPile pile = {10.0, 29.0e6, 2549.3978, 36.9137, 24.0, 150.0,
                             "TIP SHEAR\n3\n1 0.0 0.0\n2 0.1 1.0E4\n3 1.0 2.0E4\n", "UseTipShear YES\n"};
    const auto force = [](double u) { return u <= 0.1 ? 1.0e5 * u : 1.0e4 + (u - 0.1) * 1.0e4 / 0.9; };
    const double L = 120.0, H = 2.0e4;
    const double moments[] = {0.0, 1.2e6};  // the tip on the first segment, on the second
    const RunOutput out = Run_Input(
        Pile_Input(pile.Input(120, {{1, H, moments[0], 0.0}, {1, H, moments[1], 0.0}})));
    ASSERT_EQ(out.result, 0);
    for (int j = 1; j <= 2; ++j) {
        SCOPED_TRACE(j);
        const auto beam = [&](double u) {
            return SprungBeam(pile.EI(), pile.Es(), L, false, H, moments[j - 1], force(u) / u, 0.0);
        };
        double lo = 1e-6, hi = 1.0;  // |y(L)| - u falls through zero between them
        for (int n = 0; n < 60; ++n) {
            const double u = 0.5 * (lo + hi);
            (std::fabs(beam(u).Deflection(L)) > u ? lo : hi) = u;
        }
        const SprungBeam exact = beam(lo);
        const double y0 = exact.Deflection(0.0);
        EXPECT_LT(Relative(Results.CaseHeadDeflection(j), y0), 0.002);
        EXPECT_NEAR(NodeResults.CaseNodeDeflection(121, j), exact.Deflection(L),
                    0.002 * std::fabs(y0));
    }
}

// A straight tip moment curve written with three points (the middle one on
// the line) is the same spring as the line written with two: a pile near
// its buckling load on it has the same answer. Rounding at the middle point
// made the passes of the three-point curve alternate between two states
// 5.4E-8 in apart, far within the tolerance of 1E-5 in, and the solve took
// the alternation for a creep with a thousand times its step still to go
// (runtime error 10).
TEST(TipSprings, AStraightTipCurveInThreePointsIsSolvedAsInTwo) {
    const RunOutput two = Run_Input(Read_Fixture("loads/tip_moment_line_2_points.qin"));
    ASSERT_EQ(two.result, 0);
    const double y2 = Results.CaseHeadDeflection(1);
    const RunOutput three = Run_Input(Read_Fixture("loads/tip_moment_line_3_points.qin"));
    ASSERT_EQ(three.result, 0);
    EXPECT_NEAR(Results.CaseHeadDeflection(1), y2, 2e-5);
}

// A tip whose own stiffness differs from the node above it: a 12-in pipe
// (0.5-in wall, I = 299.196 in^4) 10 ft long whose last increment of 3 in
// has a 1-in wall (I = 526.693 in^4), on tip springs of 1E9 lb/in and 1E9
// in-lb/rad, in a subgrade of 0.001 pci that holds next to nothing, under
// 1,000 lb at a free head: a cantilever. The tip springs carry the whole
// load, V = 1,000 lb and M = V L = 123,000 in-lb, and the head deflects by
// the bending of both parts, V (120^3 / (3 EI1) + (123^3 - 120^3) / (3 EI2))
// = 0.069285 in, plus the tip's rotation M / kM times L, 0.015129 in:
// 0.084415 in. (The state found was out of balance at the tip by 15 kips
// and refused when the tip row averaged the two stiffnesses.)
TEST(TipSprings, ATipOfAnotherStiffnessBalancesItsSprings) {
    const RunOutput out = Run_Fixture("stability/tip_moment_spring_stiffer_tip.qin");
    ASSERT_EQ(out.result, 0);
    const int tip = 42;
    const double V = 1000.0, L = 123.0;
    // The subgrade's share: at most 0.012 lb/in over the pile's deflection.
    EXPECT_NEAR(std::fabs(NodeResults.CaseNodeShear(tip, 1)), V, 1e-3 * V);
    EXPECT_NEAR(std::fabs(NodeResults.CaseNodeMoment(tip, 1)), V * L, 1e-3 * V * L);
    // The tip's rotation is that of its last increment: within 1 %.
    EXPECT_LT(Relative(Results.CaseHeadDeflection(1), 0.084415), 0.01);
}

} // namespace
} // namespace quarn::test
