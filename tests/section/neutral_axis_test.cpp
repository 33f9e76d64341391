// Reading a computed curve at a given abscissa, and the neutral-axis search
// on a steel pipe whose balanced depth is known by symmetry.
#include <gtest/gtest.h>

#include <cmath>

#include "run_helper.hpp"
#include "section/mphi_tables.hpp"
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

} // namespace
} // namespace quarn::test::section
