// Reading a computed curve at a given abscissa, and the neutral-axis search
// on a steel pipe whose balanced depth is known by symmetry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "run_helper.hpp"
#include "section/mphi_work.hpp"
#include "section/neutral_axis.hpp"
#include "section/section_setup.hpp"

namespace quarn::test::section {
namespace {

// Row 3 of X = 1, 2, 4, 8 and Y = 10, 20, 40, 80 (Y = 10 X).
void Four_Points(MPhiArray& X, MPhiArray& Y) {
    const double xs[] = {1, 2, 4, 8};
    for (int p = 1; p <= 4; ++p) {
        X(p, 3) = xs[p - 1];
        Y(p, 3) = 10.0 * xs[p - 1];
    }
}

TEST(InterpolateMPhiRow, ReadsTheCurveAsItsRulesSay) {
    static MPhiArray X, Y;
    Four_Points(X, Y);
    struct Case { double x; int n; double want; } cases[] = {
        {3.0, 4, 30.0},    // inside: linear
        {0.5, 4, 5.0},     // below the first point: extrapolated from the first interval
        {6.0, 4, 80.0},    // in the last interval: its last value
        {9.0, 4, 80.0},    // beyond the last point
        {1.5, 2, 20.0},    // two points: always the second value
        {3.0, 1, 10.0},    // one point: its value
        {3.0, 0, 0.0},     // no point
    };
    for (const Case& k : cases) {
        double r = -1.0;
        Interpolate_MPhi_Row(3, k.x, r, X, Y, k.n);
        EXPECT_DOUBLE_EQ(r, k.want) << "x " << k.x << ", n " << k.n;
    }
}

// A steel pipe under zero thrust is symmetric about its centre: the axis
// lies at mid-depth, and under a compressive thrust it moves down.
TEST(FindNeutralAxis, PipeBalancesAtMidDepthWithoutThrust) {
    Fresh(kUS);
    Steel_Pipe(1, 24.0, 0.5);
    ASSERT_TRUE(Load_Pile_Section());
    Initialize_EI_Vars(0.0, W.i_Concrete_Model);
    ASSERT_FALSE(Failed());
    W.Thrust_Work_List(1) = 0.0;
    W.Thrust_Work_List(2) = 300.0;
    for (int k : {1, 2}) {
        W.i_MPhi_Thrust = k;
        W.i_MPhi_Point = 1;
        W.MPhi_Curvature(1, k) = 1.0e-4;
        int row = k;
        Find_Neutral_Axis(row);
        ASSERT_FALSE(Failed());
        // The force found at the stored depth is the thrust.
        EXPECT_NEAR(fn_AxialForceImbalance(MPhiWork.MPhi_NA_Depth(1, k), W.Thrust_Work_List(k)), 0.0,
                    1e-3);
    }
    EXPECT_NEAR(MPhiWork.MPhi_NA_Depth(1, 1), 12.0, 1e-6);
    EXPECT_GT(MPhiWork.MPhi_NA_Depth(1, 2), 12.0);
}

// A curvature that is not a number gives forces that are not numbers: the
// search stops with its runtime error instead of storing such a depth.
TEST(FindNeutralAxis, AForceThatIsNotANumberStopsTheSearch) {
    Fresh(kUS);
    Steel_Pipe(1, 24.0, 0.5);
    ASSERT_TRUE(Load_Pile_Section());
    Initialize_EI_Vars(0.0, W.i_Concrete_Model);
    ASSERT_FALSE(Failed());
    W.Thrust_Work_List(1) = 0.0;
    W.i_MPhi_Thrust = 1;
    W.i_MPhi_Point = 1;
    W.MPhi_Curvature(1, 1) = std::nan("");
    int row = 1;
    Capture_Report([&] { Find_Neutral_Axis(row); });
    EXPECT_EQ(Err.i_ErrorNumber, 216);
}

// Axial force (kips) of an H shape bent about its strong axis, elastic -
// perfectly plastic, by strips of 1e-4 in: strain phi (c - y) at depth y
// below the compression edge, flanges of width bf and thickness tf, web tw.
double H_Strip_Force(double c, double phi, double bf, double d, double tf, double tw, double fy,
                     double E) {
    const int n = int(std::lround(d / 1e-4));
    const double dy = d / n;
    double force = 0.0;
    for (int i = 0; i < n; ++i) {
        const double y = (i + 0.5) * dy;
        const double b = (y < tf || y > d - tf) ? bf : tw;
        const double stress = std::clamp(E * phi * (c - y), -fy, fy);
        force += stress * b * dy;
    }
    return force;
}

// The depth at which that force is P, by bisection over a wide bracket.
double H_Strip_Depth(double P, double phi, double bf, double d, double tf, double tw, double fy,
                     double E) {
    double lo = -20.0 * d;
    double hi = 20.0 * d;
    for (int i = 0; i < 200 && hi - lo > 1e-9; ++i) {
        const double mid = (lo + hi) / 2.0;
        (H_Strip_Force(mid, phi, bf, d, tf, tw, fy, E) < P ? lo : hi) = mid;
    }
    return (lo + hi) / 2.0;
}

// A 14.21 x 14.885 in H pile on its strong axis (flanges and web 0.805 in,
// 50 ksi; squash load Py = 1705.4 kips) under large thrusts. Newton from
// mid-depth cycles across the balance at 0.44 Py, and at 0.7 Py it stalled
// on the flat stretch below the section, where every slice has yielded,
// and took a depth out of balance. Every depth found must balance the
// thrust and lie where the strip integration puts it.
TEST(FindNeutralAxis, HPileUnderLargeThrustsBalancesLikeTheStripIntegration) {
    constexpr double bf = 14.885, d = 14.21, t = 0.805, fy = 50.0, E = 29000.0;
    const double py = fy * (2.0 * bf * t + (d - 2.0 * t) * t);
    struct Case {
        double fraction;  // of the squash load
        double phi;       // rad/in
    } cases[] = {
        {0.44, 6.687e-4}, {0.44, 3.0e-4}, {0.44, 1.5e-3},
        {0.70, 2.0e-4},   {0.70, 6.0e-4}, {0.70, 1.5e-3},
        {0.30, 1.0e-3},   {0.85, 1.0e-3},
    };
    for (const Case& k : cases) {
        Fresh(kUS);
        H_Pile(1, kSectHStrong, bf, d, t, t);
        ASSERT_TRUE(Load_Pile_Section());
        Initialize_EI_Vars(0.0, W.i_Concrete_Model);
        ASSERT_FALSE(Failed());
        const double P = k.fraction * py;
        W.Thrust_Work_List(1) = P;
        W.i_MPhi_Thrust = 1;
        W.i_MPhi_Point = 1;
        W.MPhi_Curvature(1, 1) = k.phi;
        int row = 1;
        Capture_Report([&] { Find_Neutral_Axis(row); });
        ASSERT_FALSE(Failed()) << k.fraction << " Py at " << k.phi;
        const double c = MPhiWork.MPhi_NA_Depth(1, 1);
        EXPECT_NEAR(fn_AxialForceImbalance(c, P), 0.0, 1e-3 * py) << k.fraction << " Py at " << k.phi;
        EXPECT_NEAR(c, H_Strip_Depth(P, k.phi, bf, d, t, t, fy, E), 0.01 * d)
            << k.fraction << " Py at " << k.phi;
    }
}

} // namespace
} // namespace quarn::test::section
