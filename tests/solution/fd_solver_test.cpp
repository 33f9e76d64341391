// The finite-difference pass and its head system, on node tables set up by
// hand: zero load, the tip springs, the change measures, and the failures
// of the elimination.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/control_tables.hpp"
#include "common/error_state.hpp"
#include "common/global_tables.hpp"
#include "common/model_keys.hpp"
#include "common/node_arrays.hpp"
#include "common/option_block.hpp"
#include "common/result_tables.hpp"
#include "dense_solve.hpp"
#include "run_helper.hpp"
#include "solution/case_results.hpp"
#include "solution/fd_solver.hpp"

namespace quarn::test {
namespace {

// N nodes 10 in apart, EI 2.9e10, Es 2400, no load.
void Set_Up(int N, HeadCondition condition) {
    Reset_Global_Tables();
    Fill_Model_Keys();
    Opt.IUNITS = 1;
    Controls.i_NumNodes = N;
    Controls.IncrementLength = 10.0;
    Controls.i_HeadCondition = condition;
    for (int i = 1; i <= N; ++i) {
        Nodes.NodeDepth(i) = (i - 1) * 10.0;
        Nodes.NodeEI(i) = 2.9e10;
        Nodes.NodeSoilModulus(i) = 2400.0;
    }
}

TEST(SolutionPass, NoLoadGivesNoDeflection) {
    Set_Up(101, HeadCondition::ShearMoment);
    Solve_Beam_Column_Pass(1);
    ASSERT_FALSE(Failed());
    for (int i = 1; i <= 102; ++i) EXPECT_EQ(Nodes.NodeDeflection(i), 0.0) << i;
    EXPECT_EQ(Controls.YImaginaryAboveHead, 0.0);
    EXPECT_EQ(Controls.YImaginaryAboveHead2, 0.0);
    EXPECT_EQ(Controls.MaxDeflectionChange, 0.0);
}

TEST(SolutionPass, ChangeMeasuresAndTheNodeBelowTheTip) {
    Set_Up(101, HeadCondition::ShearMoment);
    Controls.HeadShear = 10000.0;
    Controls.AxialThrust = 20000.0;
    Solve_Beam_Column_Pass(1);
    ASSERT_FALSE(Failed());
    const int N = 101;
    EXPECT_EQ(Nodes.NodeDeflection(N + 1), 2.0 * Nodes.NodeDeflection(N) - Nodes.NodeDeflection(N - 1));
    // From rest the largest change is the head's own deflection, which is
    // reported at node 2.
    EXPECT_EQ(Controls.MaxDeflectionChange, Nodes.NodeDeflection(1));
    EXPECT_EQ(Controls.i_NodeOfMaxChange, 2);
    EXPECT_EQ(Controls.DeflectionChangeDelta, Controls.MaxDeflectionChange);
    EXPECT_EQ(Controls.PrevMaxDeflectionChange, Controls.MaxDeflectionChange);
    for (int i = 1; i <= N; ++i) EXPECT_EQ(Nodes.NodeAxialLoad(i), 20000.0);

    // A second pass on the same springs changes nothing.
    const double first = Controls.MaxDeflectionChange;
    Solve_Beam_Column_Pass(2);
    EXPECT_LT(Controls.MaxDeflectionChange, 1e-12 * first);
    EXPECT_NEAR(Controls.DeflectionChangeDelta, first, 1e-12 * first);
}

TEST(SolutionPass, AChangeThatIsNotANumberIsTheLargest) {
    // Head deflection imposed (condition 5): the head stays finite while a
    // spring that is not a number spoils the nodes below it.
    Set_Up(101, HeadCondition::DeflectionSlope);
    Controls.HeadDeflection = 0.5;
    Nodes.NodeSoilModulus(40) = std::nan("");
    Solve_Beam_Column_Pass(1);
    ASSERT_FALSE(Failed());
    EXPECT_TRUE(std::isfinite(Nodes.NodeDeflection(1)));
    EXPECT_TRUE(std::isnan(Controls.MaxDeflectionChange));
}

// The tip springs' stiffness is the secant of their curves at the previous
// pass's tip deflection and rotation (at zero, the first segment's slope);
// the pass's own tip movement then gives their force and moment. Shear
// curve (0, 0), (0.5, 100), (1, 150); moment curve (0, 0), (0.01, 1000).
TEST(SolutionPass, TipSpringsAreSecantsOfTheirCurves) {
    struct TipCase {
        double y_tip, y_above;  // previous deflections of nodes N and N-1
        double kV, kM;          // lb/in, in-lb/rad
    };
    const TipCase cases[] = {
        {2.0, 2.0, 150.0 / 2.0, 1000.0 / 0.01},   // beyond the shear curve; no rotation
        {-0.75, -0.75, 125.0 / 0.75, 1.0e5},      // 100 + 0.25 / 0.5 * 50, either sign
        {0.25, 0.20, 50.0 / 0.25, 500.0 / 0.005}, // rotation 0.05 / 10 rad
        {0.0, 0.5, 100.0 / 0.5, 1000.0 / 0.05},   // rotation -0.05 rad, beyond the curve
    };
    const int N = 41;
    const double h = 10.0;
    for (const TipCase& c : cases) {
        SCOPED_TRACE(c.y_tip);
        Set_Up(N, HeadCondition::ShearMoment);
        Controls.HeadShear = 10000.0;
        Opt.b_Tip_Shear = true;
        Opt.b_Tip_Moment = true;
        TipShears.Num_TipShear_Points = 3;
        const double sy[] = {0.0, 0.5, 1.0}, sv[] = {0.0, 100.0, 150.0};
        for (int k = 1; k <= 3; ++k) {
            TipShears.TipShearDeflection(k) = sy[k - 1];
            TipShears.TipShearForce(k) = sv[k - 1];
        }
        TipMoments.Num_TipMoment_Points = 2;
        TipMoments.TipMomentRotation(2) = 0.01;
        TipMoments.TipMomentValue(2) = 1000.0;
        Nodes.NodeDeflection(N) = c.y_tip;
        Nodes.NodeDeflection(N - 1) = c.y_above;
        Solve_Beam_Column_Pass(1);
        ASSERT_FALSE(Failed());
        const double y = Nodes.NodeDeflection(N);
        const double rotation = (y - Nodes.NodeDeflection(N - 1)) / h;
        ASSERT_NE(y, 0.0);
        ASSERT_NE(rotation, 0.0);
        EXPECT_NEAR(Controls.TipShear / y, c.kV, 1e-9 * c.kV);
        EXPECT_NEAR(-Controls.TipMoment / rotation, c.kM, 1e-9 * c.kM);
        // The node below the tip gives the tip the curvature of its moment.
        const double curvature =
            (Nodes.NodeDeflection(N - 1) - 2.0 * y + Nodes.NodeDeflection(N + 1)) / (h * h);
        EXPECT_NEAR(Nodes.NodeEI(N) * curvature, Controls.TipMoment,
                    1e-6 * std::fabs(Controls.TipMoment));
    }
}

// Without the curves the tip gives no force or moment, however it moved.
TEST(SolutionPass, WithoutTipCurvesTheTipIsFree) {
    Set_Up(41, HeadCondition::ShearMoment);
    Nodes.NodeDeflection(41) = 3.0;
    Nodes.NodeDeflection(40) = 1.0;
    Solve_Beam_Column_Pass(1);
    EXPECT_EQ(Controls.TipShear, 0.0);
    EXPECT_EQ(Controls.TipMoment, 0.0);
}

TEST(HeadSystem, SolvesAKnownSystem) {
    Set_Up(41, HeadCondition::ShearMoment);
    HeadMatrix a;
    HeadVector b, x;
    // A system with the solution (1, -2, 3, -4, 5) and nonzero pivots.
    const double m[5][5] = {{4, 1, 0, 0, 2}, {1, 5, 1, 0, 0}, {0, 1, 6, 1, 0},
                            {2, 0, 1, 7, 1}, {0, 3, 0, 1, 8}};
    const double sol[5] = {1, -2, 3, -4, 5};
    for (int r = 1; r <= 5; ++r) {
        double s = 0.0;
        for (int c = 1; c <= 5; ++c) {
            a(r, c) = m[r - 1][c - 1];
            s += m[r - 1][c - 1] * sol[c - 1];
        }
        b(r) = s;
    }
    Solve_Gauss_5x5(a, b, x, 5);
    EXPECT_FALSE(Failed());
    for (int r = 1; r <= 5; ++r) EXPECT_NEAR(x(r), sol[r - 1], 1e-12);
}

TEST(HeadSystem, SmallPivotStopsWithItsBox) {
    Set_Up(41, HeadCondition::ShearMoment);
    HeadMatrix a;
    HeadVector b, x;
    a(1, 2) = 1.0;  // row 1 has no term of its own unknown
    for (int r = 2; r <= 5; ++r) a(r, r) = 1.0;
    b(1) = 2.0;
    x(3) = 7.0;  // the previous system's solution, printed as it stands
    std::vector<std::string> messages;
    bool solved = true;
    const auto report = Capture_Report(
        [&] {
            solved = Solve_Gauss_5x5(a, b, x, 4);
            // The elimination only records the failure; its caller stops.
            EXPECT_EQ(Err.i_ErrorNumber, 0);
            Stop_On_Pivot_Error();
        },
        false, &messages);
    EXPECT_FALSE(solved);
    EXPECT_EQ(FDWork.i_PivotError, 11);
    EXPECT_EQ(Err.i_ErrorNumber, 211);
    const std::vector<std::string> head = {
        "", "", "**** Runtime Error No. 11 ****", "",
        "Problem:  Solution failed due to small pivot value in Gauss solver.",
        "          Node number = 1", "          Pivot value =  0.00000E+00", "",
        "Solution: This error usually occurs when a lateral bearing capacity failure occurs. ",
        "          Reduce the load on the pile and repeat the analysis.",
        "          You may also consider increasing pile diameter or pile length.", "", "",
        "[A] matrix ", "",
        "A[1,1] =   0.0000E+00     A[1,2] =   1.0000E+00     A[1,3] =   0.0000E+00     "
        "A[1,4] =   0.0000E+00     A[1,5] =   0.0000E+00"};
    ASSERT_GE(report.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(report.begin(), report.begin() + long(head.size())), head);
    // Five rows whatever the size of the system, then the vectors.
    const int a_at = Find_Line(report, "[A] matrix ");
    EXPECT_EQ(report[a_at + 6].substr(0, 21), "A[5,1] =   0.0000E+00");
    EXPECT_EQ(report[a_at + 7], "");
    const int b_at = Find_Line(report, "{b} vector ");
    EXPECT_EQ(b_at, a_at + 10);
    EXPECT_EQ(report[b_at + 2], "b{1} =   2.0000E+00");
    const int x_at = Find_Line(report, "{x} vector ");
    EXPECT_EQ(report[x_at + 4], "x{3} =   7.0000E+00");
    EXPECT_GE(Find_Line(report, "Quarn ended prematurely due to runtime error number RUN00011"), 0);
    EXPECT_EQ(messages[4], "Problem:  Solution failed due to small pivot value.");
    EXPECT_GE(Find_Line(messages, "{x} vector "), 0);
}

// The elimination never tests its last pivot; a zero there is refused
// instead of dividing by it.
TEST(HeadSystem, ZeroLastPivotIsARuntimeError) {
    Set_Up(41, HeadCondition::ShearMoment);
    HeadMatrix a;
    HeadVector b, x;
    a(1, 1) = 1.0;
    a(2, 2) = 1.0;
    a(3, 3) = 1.0;
    a(3, 4) = 1.0;
    a(4, 3) = 1.0;
    a(4, 4) = 1.0;  // row 4 repeats row 3
    b(3) = 1.0;
    b(4) = 2.0;
    for (int r = 1; r <= 5; ++r) x(r) = 9.0;
    std::vector<std::string> messages;
    const auto report = Capture_Report(
        [&] {
            EXPECT_FALSE(Solve_Gauss_5x5(a, b, x, 4));
            Stop_On_Pivot_Error();
        },
        false, &messages);
    EXPECT_EQ(Err.i_ErrorNumber, 212);
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(x(r), 9.0);
    EXPECT_GE(Find_Line(report, "**** Runtime Error No. 12 ****"), 0);
    EXPECT_GE(Find_Line(report, "          Node number = 4"), 0);
    EXPECT_GE(Find_Line(report, "          Pivot value =  0.00000E+00"), 0);
    EXPECT_GE(Find_Line(report, "Quarn ended prematurely due to runtime error number RUN00012"), 0);
    EXPECT_GE(Find_Line(messages, "**** Runtime Error No. 12 ****"), 0);
}

// A pivot is zero when it is no more than the rounding of the terms it was
// formed from: a system and the same system scaled by 1E-30 or 1E30 (the
// same pile in other units) are decided alike. An absolute floor of 1E-50
// would refuse the well-posed system below at 1E-30 and solve the
// dependent ones at every scale: their pivots are rounding noise (about
// 1E-17 at scale 1, 1E13 at 1E30).
TEST(HeadSystem, ThePivotRuleIsRelativeToTheSystem) {
    struct System {
        const char* what;
        double m[5][5];
        int error;  // 0: solved
        int row;
    };
    const System systems[] = {
        {"a well-posed system with a pivot of 1E-40",
         {{1e-40, 0, 0, 0, 0}, {1, 5, 1, 0, 0}, {0, 1, 6, 1, 0}, {2, 0, 1, 7, 1}, {0, 3, 0, 1, 8}}, 0, 0},
        {"a well-posed system",
         {{4, 1, 0, 0, 2}, {1, 5, 1, 0, 0}, {0, 1, 6, 1, 0}, {2, 0, 1, 7, 1}, {0, 3, 0, 1, 8}}, 0, 0},
        {"row 2 is row 1 times 0.7",
         {{0.3, 0.1, 0.7, 0, 0}, {0.21, 0.07, 0.49, 0, 0}, {0, 1, 6, 1, 0}, {2, 0, 1, 7, 1}, {0, 3, 0, 1, 8}},
         11, 2},
        {"row 5 is the sum of rows 3 and 4 times 0.1",
         {{4, 1, 0, 0, 2}, {1, 5, 1, 0, 0}, {0.3, 1.1, 0.7, 0.9, 0.1}, {0.7, 0.3, 0.1, 0.3, 0.9},
          {0.1, 0.14, 0.08, 0.12, 0.1}},
         12, 5},
    };
    for (const System& sys : systems) {
        for (const double scale : {1.0, 1e-30, 1e30}) {
            SCOPED_TRACE(std::string(sys.what) + " scaled by " + std::to_string(scale));
            Set_Up(41, HeadCondition::ShearMoment);
            HeadMatrix a;
            HeadVector b, x;
            // b gives the solution (1, 2, 3, 4, 5).
            for (int r = 1; r <= 5; ++r)
                for (int c = 1; c <= 5; ++c) {
                    a(r, c) = sys.m[r - 1][c - 1] * scale;
                    b(r) += sys.m[r - 1][c - 1] * c * scale;
                }
            const bool solved = Solve_Gauss_5x5(a, b, x, 5);
            EXPECT_EQ(Err.i_ErrorNumber, 0);
            EXPECT_EQ(solved, sys.error == 0);
            EXPECT_EQ(FDWork.i_PivotError, sys.error);
            if (!solved) {
                EXPECT_EQ(FDWork.i_PivotRow, sys.row);
            } else {
                for (int r = 1; r <= 5; ++r) EXPECT_NEAR(x(r), r, 1e-9 * r);
            }
        }
    }
}

// A pile-head code outside 1 to 5 gives the head system no fourth
// equation: the elimination stops there and the pass keeps the previous
// deflections; it sets no error number, its caller decides.
TEST(HeadSystem, AFailedPassKeepsThePreviousDeflections) {
    Set_Up(41, HeadCondition::None);
    Controls.HeadShear = 1000.0;
    for (int i = 1; i <= 41; ++i) Nodes.NodeDeflection(i) = 0.5;
    Controls.YImaginaryAboveHead = 0.25;
    Controls.MaxDeflectionChange = 3.0;
    Capture_Report([] { Solve_Beam_Column_Pass(1); });
    EXPECT_EQ(FDWork.i_PivotError, 11);
    EXPECT_EQ(FDWork.i_PivotRow, 4);
    EXPECT_EQ(Err.i_ErrorNumber, 0);
    for (int i = 1; i <= 41; ++i) EXPECT_EQ(Nodes.NodeDeflection(i), 0.5);
    EXPECT_EQ(Controls.YImaginaryAboveHead, 0.25);
    EXPECT_EQ(Controls.MaxDeflectionChange, 3.0);
    // The next pass that solves clears it.
    Controls.i_HeadCondition = HeadCondition::ShearMoment;
    Solve_Beam_Column_Pass(2);
    EXPECT_EQ(FDWork.i_PivotError, 0);
}


// The beam-column EI y'''' + Q y'' + Es y = W written afresh in moment form,
// as one dense system over y(-1) .. y(N+2): M_j = R_j (y(j-1) - 2 y(j) +
// y(j+1)) / h^2, where the imaginary node 0 bends as the head (R_0 = R_1);
// node i balances (M_{i-1} - 2 M_i + M_{i+1}) / h^2 + Q (y(i-1) - 2 y(i) +
// y(i+1)) / h^2 + Es_i y(i) = W_i; the head gives its shear (M_2 - M_0) /
// 2h + Q (y(2) - y(0)) / 2h and a moment, a slope or M_1 = k S; the tip is
// free (M_N = 0 and no shear, node N+1 bending as the tip).
struct DensePile {
    int N = 0;
    double h = 0.0, Q = 0.0;
    std::vector<double> R, Es, W;  // of nodes 1..N (index 0 unused)
    // Side couples that stick: node i's spring on its pair's turn
    // y(j+2) - y(j), j the pair's even node (empty: none).
    std::vector<double> K;
    HeadCondition cond = HeadCondition::ShearMoment;
    double V = 0.0, M = 0.0, S = 0.0, k = 0.0;
};

// y(-1) .. y(N+2) at index i + 1; sign as Solve_Dense leaves it.
std::vector<double> Solve_Dense_Pile(const DensePile& p, int& sign) {
    const int N = p.N, n = N + 4;
    const double h = p.h, h2 = h * h;
    const auto u = [](int i) { return i + 1; };
    const auto R = [&](int j) { return j <= 1 ? p.R[1] : (j > N ? p.R[N] : p.R[j]); };
    std::vector<std::vector<double>> a(n, std::vector<double>(n, 0.0));
    std::vector<double> b(n, 0.0);
    // f times the second difference of y about node j, into row r.
    const auto curvature = [&](int row, int j, double f) {
        a[row][u(j - 1)] += f / h2;
        a[row][u(j)] -= 2.0 * f / h2;
        a[row][u(j + 1)] += f / h2;
    };
    const auto moment = [&](int row, int j, double f) { curvature(row, j, f * R(j)); };
    int r = 0;
    for (int i = 1; i <= N; ++i, ++r) {
        moment(r, i - 1, 1.0 / h2);
        moment(r, i, -2.0 / h2);
        moment(r, i + 1, 1.0 / h2);
        curvature(r, i, p.Q);
        a[r][u(i)] += p.Es[i];
        b[r] = p.W[i];
        if (!p.K.empty() && p.K[i] != 0.0) {
            const int j = i % 2 == 0 ? i : i - 1;
            a[r][u(j)] += p.K[i];
            a[r][u(j + 2)] -= p.K[i];
        }
    }
    // The shear about node j: (M_{j+1} - M_{j-1}) / 2h + Q (y(j+1) - y(j-1)) / 2h.
    const auto shear = [&](int row, int j) {
        moment(row, j + 1, 1.0 / (2.0 * h));
        moment(row, j - 1, -1.0 / (2.0 * h));
        a[row][u(j + 1)] += p.Q / (2.0 * h);
        a[row][u(j - 1)] -= p.Q / (2.0 * h);
    };
    shear(r, 1);
    b[r++] = p.V;
    switch (p.cond) {
    case HeadCondition::ShearMoment:
        moment(r, 1, 1.0);
        b[r] = p.M;
        break;
    case HeadCondition::ShearSlope:
        a[r][u(2)] = 1.0 / (2.0 * h);
        a[r][u(0)] = -1.0 / (2.0 * h);
        b[r] = p.S;
        break;
    default:  // the restraint's moment k S
        moment(r, 1, 1.0);
        a[r][u(2)] -= p.k / (2.0 * h);
        a[r][u(0)] += p.k / (2.0 * h);
        break;
    }
    ++r;
    moment(r++, N, 1.0);
    shear(r++, N);
    return Solve_Dense(a, b, sign);
}

// A pile whose node 2 bends with a stiffness of its own, in soil so stiff
// (Es rising from 1e6, 1 / beta under 2.5 spacings) that 80 spacings
// leave nothing of the head at the tip; its tables set for the engine.
DensePile Stiff_Soil_Pile(HeadCondition cond, double ratio, double Q) {
    DensePile p;
    p.N = 81;
    p.h = 6.0;
    p.Q = Q;
    p.cond = cond;
    p.R.assign(p.N + 1, 1.0e10);
    p.R[2] = ratio * 1.0e10;
    p.Es.resize(p.N + 1);
    p.W.assign(p.N + 1, 0.0);
    for (int i = 1; i <= p.N; ++i) p.Es[i] = 1.0e6 + 2.0e4 * (i - 1);
    p.W[3] = -300.0;  // loads near the head
    p.W[4] = 500.0;
    Set_Up(p.N, cond);
    Controls.IncrementLength = p.h;
    Controls.AxialThrust = Q;
    for (int i = 1; i <= p.N; ++i) {
        Nodes.NodeDepth(i) = (i - 1) * p.h;
        Nodes.NodeEI(i) = p.R[i];
        Nodes.NodeSoilModulus(i) = p.Es[i];
        Nodes.NodeLateralLoad(i) = p.W[i];
    }
    return p;
}

// Node 2 softer or stiffer than the head under each shear-given head: the
// pass gives the head and the imaginary nodes the deflections of the dense
// system in moment form, node 2 bending with R_2 throughout (its own node
// equation, those of nodes 1 and 3, and the head's shear). The differences
// telescope: with the tip free, the head shear plus the loads equal the
// soil reactions summed by the trapezoidal rule, exactly. The reported head
// shear and the segment balance of the results, formed from the dense
// deflections, give back the shear and no imbalance.
TEST(SolutionPass, NodeTwoBendsWithItsOwnStiffness) {
    struct Row {
        HeadCondition cond;
        double ratio;  // node 2's EI over the head's
        double Q;      // thrust
    };
    const Row rows[] = {
        {HeadCondition::ShearMoment, 0.3, 0.0},
        {HeadCondition::ShearMoment, 3.0, 4.0e6},
        {HeadCondition::ShearSlope, 0.3, 4.0e6},
        {HeadCondition::ShearSlope, 3.0, 0.0},
        {HeadCondition::ShearRotationalStiffness, 0.3, 4.0e6},
        {HeadCondition::ShearRotationalStiffness, 3.0, 0.0},
    };
    constexpr double kTol = 1e-9;
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << Head_Code(row.cond) << ", EI(2) " << row.ratio
                                        << " EI(1), Q " << row.Q);
        DensePile p = Stiff_Soil_Pile(row.cond, row.ratio, row.Q);
        p.V = 20000.0;
        p.M = 3.0e5;
        p.S = -0.002;
        p.k = 2.0e9;
        Controls.HeadShear = p.V;
        Controls.HeadMoment = p.M;
        Controls.HeadSlope = p.S;
        Controls.HeadRotationalStiffness = p.k;
        int sign = 0;
        const std::vector<double> y = Solve_Dense_Pile(p, sign);
        ASSERT_NE(sign, 0);
        const auto ref = [&](int i) { return y[i + 1]; };
        const double scale = std::fabs(ref(1));

        // The case tells node 2 from the head: bending as the head it would
        // move the head by far more than the tolerance.
        DensePile same = p;
        same.R[2] = p.R[1];
        const std::vector<double> y_same = Solve_Dense_Pile(same, sign);
        EXPECT_GT(std::fabs(y_same[2] - ref(1)), 1e-3 * scale);

        Solve_Beam_Column_Pass(1);
        ASSERT_FALSE(Failed());
        EXPECT_NEAR(Controls.YImaginaryAboveHead2, ref(-1), kTol * scale);
        EXPECT_NEAR(Controls.YImaginaryAboveHead, ref(0), kTol * scale);
        for (int i = 1; i <= 8; ++i) EXPECT_NEAR(Nodes.NodeDeflection(i), ref(i), kTol * scale) << i;

        const double h = p.h;
        double soil = 0.0, loads = 0.0;
        for (int i = 1; i <= p.N; ++i) {
            const double wt = i == 1 || i == p.N ? 0.5 * h : h;
            soil += wt * p.Es[i] * Nodes.NodeDeflection(i);
            loads += wt * p.W[i];
        }
        EXPECT_NEAR(soil, p.V + loads, kTol * std::fabs(p.V));

        // The dense deflections, as a pass would leave them.
        for (int i = 1; i <= p.N + 1; ++i) Nodes.NodeDeflection(i) = ref(i);
        Controls.YImaginaryAboveHead = ref(0);
        Controls.YImaginaryAboveHead2 = ref(-1);
        Controls.TipShear = 0.0;
        for (int i = 1; i <= p.N; ++i) {
            Compute_Node_Moment_Shear_Slope(i);
            if (i == 1) {
                EXPECT_NEAR(Sweep.CurNodeShear, p.V, kTol * std::fabs(p.V));
            }
        }
        Sweep_Node_Equilibrium();
        EXPECT_NEAR(Verify.MaxForceImbalance, 0.0, kTol * std::fabs(p.V));
    }
}

// A Newton pass bends nodes with other stiffnesses T and holds the rest of
// each node's moment, (S - T) times the curvature of the state it starts
// from, fixed; its soil springs take other moduli t and hold the rest of
// each reaction, (Es - t) y. From the state a pass with stiffnesses S and
// moduli Es solved, it must find that same state under every head
// condition: its moments and reactions are the same there, and so are its
// equations, head rows included. Without the held moments and reactions
// the softer nodes move the pile, so the check has teeth.
TEST(SolutionPass, ANewtonPassFromASolvedStateStaysThere) {
    struct Row {
        HeadCondition cond;
        double Q;
    };
    const Row rows[] = {
        {HeadCondition::ShearMoment, 0.0},        {HeadCondition::ShearMoment, 4.0e6},
        {HeadCondition::ShearSlope, 4.0e6},       {HeadCondition::ShearRotationalStiffness, 0.0},
        {HeadCondition::ShearRotationalStiffness, 4.0e6}, {HeadCondition::DeflectionMoment, 0.0},
        {HeadCondition::DeflectionSlope, 4.0e6},
    };
    const int N = 61;
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << Head_Code(row.cond) << ", Q " << row.Q);
        Set_Up(N, row.cond);
        for (int i = 1; i <= N; ++i) Nodes.NodeEI(i) = 2.9e10 * (1.0 + 0.6 * std::sin(0.7 * i));
        Controls.AxialThrust = row.Q;
        Controls.HeadShear = 30000.0;
        Controls.HeadMoment = -2.0e6;
        Controls.HeadSlope = -0.003;
        Controls.HeadRotationalStiffness = 3.0e9;
        Controls.HeadDeflection = 0.8;
        Nodes.NodeLateralLoad(20) = 150.0;
        Solve_Beam_Column_Pass(1);
        ASSERT_FALSE(Failed());
        std::vector<double> y(N + 3);
        for (int i = -1; i <= N + 1; ++i) y[i + 1] = Deflection(i);
        const double scale = std::fabs(y[2]);
        ASSERT_GT(scale, 0.0);

        const std::vector<double> S(Nodes.NodeEI.begin(), Nodes.NodeEI.end());
        const std::vector<double> Es(Nodes.NodeSoilModulus.begin(), Nodes.NodeSoilModulus.end());
        const auto curvature = [&](int i) { return (y[i] - 2.0 * y[i + 1] + y[i + 2]) / 100.0; };
        const auto bend_with_tangents = [&](bool hold) {
            for (int i = 1; i <= N - 2; ++i) {
                const double T = i % 3 == 0 ? 0.0 : 0.3 * S[i - 1];
                Nodes.NodeEI(i) = T;
                FDWork.MomentOffset(i) = hold ? (S[i - 1] - T) * curvature(i) : 0.0;
                if (i == 1) FDWork.MomentOffsetAbove = hold ? (S[0] - T) * curvature(0) : 0.0;
            }
            for (int i = 1; i <= N; ++i) {
                const double t = i % 4 == 0 ? 0.0 : 0.4 * Es[i - 1];
                Nodes.NodeSoilModulus(i) = t;
                FDWork.ReactionOffset(i) = hold ? (Es[i - 1] - t) * y[i + 1] : 0.0;
            }
            FDWork.b_TangentPass = true;
            Solve_Beam_Column_Pass(2);
            FDWork.b_TangentPass = false;
            FDWork.MomentOffset.fill(0.0);
            FDWork.ReactionOffset.fill(0.0);
            FDWork.MomentOffsetAbove = 0.0;
            for (int i = 1; i <= N; ++i) {
                Nodes.NodeEI(i) = S[i - 1];
                Nodes.NodeSoilModulus(i) = Es[i - 1];
            }
        };
        bend_with_tangents(true);
        ASSERT_FALSE(Failed());
        for (int i = -1; i <= N; ++i) EXPECT_NEAR(Deflection(i), y[i + 1], 1e-9 * scale) << i;

        bend_with_tangents(false);
        double moved = 0.0;
        for (int i = 1; i <= N; ++i) moved = std::fmax(moved, std::fabs(Deflection(i) - y[i + 1]));
        EXPECT_GT(moved, 1e-3 * scale);
    }
}

// Side-resistance couples in the system. A pair (j, j+1) that sticks is a
// spring: node i of it carries k(i) (y(j+2) - y(j)), k(i) its couple's
// magnitude over the slip 2 h 1e-6; one that slips carries its full couple
// with the sign of its rotation. Before the pass, every other pair turned
// (by 1 in, so it slips) and the pairs between them did not (so they
// stick). Written into the dense system in moment form (a spring's term
// moved to the left of each node's equation, a full couple as a load), the
// pass must give the same deflections at every node, under each
// shear-given head, with the first pair in the head's equations and the
// last one a spacing above the tip; without the couples, too.
TEST(SolutionPass, SideCouplesStickOrSlipInTheSystem) {
    struct Row {
        HeadCondition cond;
        double c;  // the couples' magnitude (lb/in)
        double Q;
    };
    const Row rows[] = {
        {HeadCondition::ShearMoment, 0.0, 0.0},
        {HeadCondition::ShearMoment, 40.0, 0.0},
        {HeadCondition::ShearSlope, 40.0, 2.0e5},
        {HeadCondition::ShearRotationalStiffness, 4.0, 0.0},
    };
    constexpr double kTol = 1e-9;
    const int N = 42;  // pairs (2,3) .. (40,41): the last reaches the tip
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << Head_Code(row.cond) << ", couple " << row.c << ", Q " << row.Q);
        Set_Up(N, row.cond);
        Opt.b_Side_Resistance_Moment = true;
        DensePile p;
        p.N = N;
        p.h = 10.0;
        p.Q = row.Q;
        p.cond = row.cond;
        p.V = 20000.0;
        p.M = 3.0e5;
        p.S = -0.002;
        p.k = 2.0e9;
        p.R.assign(N + 1, 2.9e10);
        p.Es.assign(N + 1, 0.0);
        p.W.assign(N + 1, 0.0);
        for (int i = 1; i <= N; ++i) p.Es[i] = 50.0 * i;  // soft: the tip moves
        Controls.AxialThrust = p.Q;
        Controls.HeadShear = p.V;
        Controls.HeadMoment = p.M;
        Controls.HeadSlope = p.S;
        Controls.HeadRotationalStiffness = p.k;
        std::vector<double> k(N + 1, 0.0), load(N + 1, 0.0);
        for (int i = 1; i <= N; ++i) {
            Nodes.NodeSoilModulus(i) = p.Es[i];
            // Even nodes 2m at 0, 0, 1, 1, 0, 0, ...: pair (2m, 2m+1) turns
            // by 0 for m odd and by +1 or -1 for m even.
            const int m = i / 2;
            Nodes.NodeDeflection(i) = ((m - 1) / 2) % 2 == 0 ? 0.0 : 1.0;
        }
        const double slip = 2.0 * p.h * 1e-6;
        for (int j = 2; j + 1 < N; j += 2) {
            const double turn = Nodes.NodeDeflection(j + 2) - Nodes.NodeDeflection(j);
            const double c = turn == 0.0 ? row.c * (1.0 + j % 3) : 100.0 * row.c;
            Nodes.NodeSideResist4(j) = c;
            Nodes.NodeSideResist4(j + 1) = -c;
            if (turn == 0.0) {
                k[j] = c / slip;
                k[j + 1] = -k[j];
            } else {
                load[j] = turn * c;
                load[j + 1] = -turn * c;
            }
        }
        int sign = 0;
        // The dense system without the couples, then with them (their
        // springs on the left, the slipping ones as loads).
        const std::vector<double> bare = Solve_Dense_Pile(p, sign);
        ASSERT_NE(sign, 0);
        DensePile with = p;
        with.W = load;
        with.K = k;
        const std::vector<double> y = Solve_Dense_Pile(with, sign);
        ASSERT_NE(sign, 0);
        const auto ref = [&](int i) { return y[std::size_t(i + 1)]; };
        double scale = 0.0;
        for (int i = 1; i <= N; ++i) scale = std::fmax(scale, std::fabs(ref(i)));
        if (row.c > 0.0) {
            // The couples matter here: they move the pile well beyond the
            // tolerance.
            double moved = 0.0;
            for (int i = 1; i <= N; ++i) moved = std::fmax(moved, std::fabs(bare[std::size_t(i + 1)] - ref(i)));
            EXPECT_GT(moved, 0.05 * scale);
        }

        Solve_Beam_Column_Pass(2);
        ASSERT_FALSE(Failed());
        for (int i = 1; i <= N; ++i) EXPECT_NEAR(Nodes.NodeDeflection(i), ref(i), kTol * scale) << i;
        EXPECT_NEAR(Controls.YImaginaryAboveHead, ref(0), kTol * scale);
        // The load terms the pass leaves are the couples it balanced.
        for (int i = 2; i + 1 <= N; ++i) {
            const int j = i % 2 == 0 ? i : i - 1;
            const double term = k[i] * (ref(j + 2) - ref(j)) + load[i];
            EXPECT_NEAR(Nodes.NodeSideTerm4(i), term, kTol * (std::fabs(k[i]) * scale + std::fabs(load[i]))) << i;
            EXPECT_EQ(Nodes.NodeLateralLoad(i), Nodes.NodeSideTerm4(i)) << i;
        }
    }
}

// A column standing free of soil on nodes held by a spring so stiff that
// they cannot move: clamped half a spacing below the first of them (the
// bending of a node stands for half a spacing on either side). Its Euler
// loads depend on the head only (Timoshenko and Gere, Theory of Elastic
// Stability, 2.1-2.3): free head pi^2 EI / (4 L^2); head free to sway but
// held against rotation pi^2 EI / L^2; head held in place and free to turn
// 20.19 EI / L^2; held in place and against rotation 4 pi^2 EI / L^2. A
// rotational restraint k at a head free to sway gives tan(mu L) = -EI mu / k
// (mu^2 = P / EI): a negative k = -EI / (2 L) buckles at mu L = 1.16556
// (tan x = 2 x), and one of -2 EI / L turns the head without any thrust.
constexpr double kPi = 3.14159265358979323846;
constexpr double kColumnEI = 1.0e10, kSpacing = 6.0;
constexpr double kColumnL = 40.5 * kSpacing;

void Set_Up_Column(HeadCondition condition, double k, double P) {
    Set_Up(121, condition);
    Controls.HeadRotationalStiffness = k;
    Controls.IncrementLength = kSpacing;
    for (int i = 1; i <= 121; ++i) {
        Nodes.NodeEI(i) = kColumnEI;
        Nodes.NodeSoilModulus(i) = i <= 40 ? 0.0 : 1.0e12;
    }
    Controls.AxialThrust = P;
}

// The judged system has no pivot at or below zero below each load (and
// under tension), one 1 % above it, and none without the thrust: the
// finite differences of 40 spacings come within 0.2 % of each load.
TEST(StabilityPivots, OneTurnsAtTheEulerLoadOfEachHead) {
    constexpr double EI = kColumnEI, L = kColumnL;
    struct HeadCase {
        HeadCondition condition;
        double euler;      // times EI / L^2
        double k = 0.0;    // rotational stiffness of condition 3
    };
    const HeadCase cases[] = {
        {HeadCondition::ShearMoment, kPi * kPi / 4.0},
        {HeadCondition::ShearRotationalStiffness, kPi * kPi / 4.0},  // no restraint
        // A restraint stiffer than the column by far holds the head
        // against rotation.
        {HeadCondition::ShearRotationalStiffness, kPi * kPi, 1.0e8 * EI / kSpacing},
        // A negative restraint weaker than the column lowers the load.
        {HeadCondition::ShearRotationalStiffness, 1.1655611852 * 1.1655611852, -EI / (2.0 * L)},
        {HeadCondition::ShearSlope, kPi * kPi},
        {HeadCondition::DeflectionMoment, 20.19},
        {HeadCondition::DeflectionSlope, 4.0 * kPi * kPi},
    };
    for (const HeadCase& c : cases) {
        const double Pcr = c.euler * EI / (L * L);
        for (double factor : {0.0, 0.99, 1.01, -1.0}) {
            SCOPED_TRACE(testing::Message() << Head_Code(c.condition) << ", k " << c.k << " at " << factor);
            Set_Up_Column(c.condition, c.k, factor * Pcr);
            Solve_Beam_Column_Pass(1);
            ASSERT_FALSE(Failed());
            EXPECT_EQ(Non_Positive_Pivots(Nodes.NodeEI, Nodes.NodeSoilModulus, {}, factor * Pcr),
                      factor < 1.0 ? 0 : 1);
            EXPECT_EQ(Non_Positive_Pivots(Nodes.NodeEI, Nodes.NodeSoilModulus, {}, 0.0), 0);
        }
    }
}

// What resists with a negative stiffness shows without any thrust, and the
// thrust is not what to blame: a restraint of -2 EI / L turns the free
// head of the column, a soil spring below zero over its embedded nodes or
// a bending stiffness below zero bends its free length. Each leaves a pivot at or
// below zero under no thrust.
TEST(StabilityPivots, ANegativeStiffnessShowsWithoutThrust) {
    constexpr double EI = kColumnEI, L = kColumnL;
    struct Row {
        const char* what;
        double k;            // head restraint
        double Es_embedded;  // soil modulus of nodes 41 to 121
        double EI_node;      // bending stiffness of nodes 10 to 20
    };
    const Row rows[] = {
        {"negative restraint", -2.0 * EI / L, 1.0e12, EI},
        {"negative soil springs", 0.0, -50.0, EI},
        {"negative bending stiffness", 0.0, 1.0e12, -EI},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Set_Up_Column(HeadCondition::ShearRotationalStiffness, r.k, 0.0);
        for (int i = 41; i <= 121; ++i) Nodes.NodeSoilModulus(i) = r.Es_embedded;
        for (int i = 10; i <= 20; ++i) Nodes.NodeEI(i) = r.EI_node;
        EXPECT_GE(Non_Positive_Pivots(Nodes.NodeEI, Nodes.NodeSoilModulus, {}, 0.0), 1);
    }
}

// A rotational restraint adds k theta^2 / 2 to the pile's energy, one
// square: a restraint taken lower can only take stiffness away, and by the
// interlacing of eigenvalues under a change of rank one it turns at most
// one direction of a pile that stands without it. So the count of a pile
// in soil, none without restraint, grows by one as k falls and then stays
// there however negative k is, past -2 EI / h too (where the restraint
// overcomes the half spacing above the head and the head's factor 1 + a
// turns negative); with every node held in place only the head turns, and
// it turns below -2 EI / h.
TEST(StabilityPivots, ARestraintBelowMinusTwoEIOverHKeepsTheCount) {
    constexpr double EI = kColumnEI, h = kSpacing;
    for (double Es : {50.0, 1.0e12}) {
        SCOPED_TRACE(testing::Message() << "Es " << Es);
        int last = 0;
        bool turned = false;
        for (double ratio : {10.0, 0.0, -0.5, -1.0, -1.5, -1.9, -1.99, -2.0, -2.01, -2.1, -3.0, -10.0, -1.0e3, -1.0e6}) {
            SCOPED_TRACE(testing::Message() << "k " << ratio << " EI/h");
            Set_Up(121, HeadCondition::ShearRotationalStiffness);
            Controls.IncrementLength = h;
            Controls.HeadRotationalStiffness = ratio * EI / h;
            for (int i = 1; i <= 121; ++i) {
                Nodes.NodeEI(i) = EI;
                Nodes.NodeSoilModulus(i) = Es;
            }
            const int count = Non_Positive_Pivots(Nodes.NodeEI, Nodes.NodeSoilModulus, {}, 0.0);
            EXPECT_LE(count, 1);
            EXPECT_GE(count, last);
            if (ratio >= 0.0) {
                EXPECT_EQ(count, 0);
            }
            if (ratio <= -2.0) {
                EXPECT_EQ(count, 1);
            }
            if (Es > 1.0e6 && ratio > -2.0) {
                EXPECT_EQ(count, 0);
            }
            turned = turned || count == 1;
            last = count;
        }
        EXPECT_TRUE(turned);
    }
}

// A tip shear spring holds the tip of a column without soil in place while
// it turns freely: under a head free to sway but held against rotation the
// column of length L = 40 spacings buckles at pi^2 EI / (4 L^2). Without
// the spring nothing holds the column: a pivot at or below zero under any
// thrust.
TEST(StabilityPivots, ATipShearSpringCountsInTheSystem) {
    constexpr double EI = kColumnEI;
    constexpr double L = 40.0 * kSpacing;
    const double Pcr = kPi * kPi / 4.0 * EI / (L * L);
    for (double factor : {0.0, 0.99, 1.01}) {
        SCOPED_TRACE(factor);
        Set_Up(41, HeadCondition::ShearSlope);
        Controls.IncrementLength = kSpacing;
        for (int i = 1; i <= 41; ++i) {
            Nodes.NodeEI(i) = EI;
            Nodes.NodeSoilModulus(i) = 0.0;
        }
        EXPECT_EQ(Non_Positive_Pivots(Nodes.NodeEI, Nodes.NodeSoilModulus, {1.0e12, 0.0}, factor * Pcr),
                  factor < 1.0 ? 0 : 1);
        EXPECT_GE(Non_Positive_Pivots(Nodes.NodeEI, Nodes.NodeSoilModulus, {}, factor * Pcr), 1);
    }
}

// A tip moment spring k on that column (tip held in place, head free to
// sway but held against rotation) buckles it at mu L with tan(mu L) =
// -EI mu / k (mu^2 = P / EI): mu L = pi / 2 without the spring, 2.02876
// (tan x = -x) for k = EI / L, pi for a spring that clamps the tip. The
// tip rotation is that of the last increment, so a clamped tip is clamped
// half an increment up: the 40 spacings come within 3 % there, 1 % else.
TEST(StabilityPivots, ATipMomentSpringCountsInTheSystem) {
    constexpr double EI = kColumnEI;
    constexpr double L = 40.0 * kSpacing;
    struct Row {
        double kM;    // tip moment per unit rotation
        double muL;   // closed form
        double band;  // how close the finite differences come
    };
    const Row rows[] = {
        {0.0, kPi / 2.0, 0.01},
        {EI / L, 2.0287578381, 0.01},
        {1.0e8 * EI / kSpacing, kPi, 0.03},
    };
    for (const Row& r : rows) {
        const double Pcr = r.muL * r.muL * EI / (L * L);
        for (double factor : {0.0, 1.0 - r.band, 1.0 + r.band}) {
            SCOPED_TRACE(testing::Message() << "k " << r.kM << " at " << factor);
            Set_Up(41, HeadCondition::ShearSlope);
            Controls.IncrementLength = kSpacing;
            for (int i = 1; i <= 41; ++i) {
                Nodes.NodeEI(i) = EI;
                Nodes.NodeSoilModulus(i) = 0.0;
            }
            EXPECT_EQ(Non_Positive_Pivots(Nodes.NodeEI, Nodes.NodeSoilModulus, {1.0e12, r.kM}, factor * Pcr),
                      factor < 1.0 ? 0 : 1);
        }
    }
}

// The lowest thrust at which the dense system of a pile in moment form is
// singular: the first change of sign of its determinant as the thrust
// grows from zero in steps of `step`, then bisected; 0 if none comes
// within 1000 steps.
double Dense_Buckling_Thrust(DensePile p, double step) {
    int sign = 0;
    const auto sign_at = [&](double Q) {
        p.Q = Q;
        Solve_Dense_Pile(p, sign);
        return sign;
    };
    const int s0 = sign_at(0.0);
    double lo = 0.0, hi = step;
    while (sign_at(hi) == s0) {
        if (hi > 1000.0 * step) return 0.0;
        lo = hi;
        hi += step;
    }
    for (int n = 0; n < 60; ++n) {
        const double mid = 0.5 * (lo + hi);
        (sign_at(mid) == s0 ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

// A column of 12 free nodes on nodes the soil holds, its node 2 softer or
// stiffer than the rest, under each shear-given head. The judged system is
// the pass's own, node 2 bending with its own stiffness in the head's
// shear row as in its node equations, so its first pivot at or below zero
// comes where the dense system in moment form turns singular: none 2 %
// below that thrust, one 2 % above. (Node 2 moves that thrust by up to a
// quarter from the uniform column's under a head held against rotation, by
// under 1 % under a free head, whose moment is small there.)
TEST(StabilityPivots, NodeTwoBucklesWithItsOwnStiffness) {
    constexpr double EI = kColumnEI, h = kSpacing;
    constexpr int N = 41, kFree = 12;
    constexpr double L = (kFree + 0.5) * h;
    struct Row {
        HeadCondition cond;
        double ratio;  // node 2's EI over the head's
        double k;      // rotational restraint of condition 3
    };
    const Row rows[] = {
        {HeadCondition::ShearMoment, 0.3, 0.0},
        {HeadCondition::ShearMoment, 3.0, 0.0},
        {HeadCondition::ShearSlope, 0.3, 0.0},
        {HeadCondition::ShearSlope, 3.0, 0.0},
        {HeadCondition::ShearRotationalStiffness, 0.3, 4.0 * EI / L},
        {HeadCondition::ShearRotationalStiffness, 3.0, 4.0 * EI / L},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << Head_Code(row.cond) << ", EI(2) " << row.ratio << " EI(1)");
        DensePile p;
        p.N = N;
        p.h = h;
        p.cond = row.cond;
        p.k = row.k;
        p.R.assign(N + 1, EI);
        p.R[2] = row.ratio * EI;
        p.Es.assign(N + 1, 1.0e12);
        p.W.assign(N + 1, 0.0);
        for (int i = 1; i <= kFree; ++i) p.Es[i] = 0.0;
        // Steps of a hundredth of the free head's Euler load, the lowest.
        const double step = 0.01 * kPi * kPi / 4.0 * EI / (L * L);
        const double Qstar = Dense_Buckling_Thrust(p, step);
        ASSERT_GT(Qstar, 0.0);

        Set_Up(N, row.cond);
        Controls.IncrementLength = h;
        Controls.HeadRotationalStiffness = row.k;
        for (int i = 1; i <= N; ++i) {
            Nodes.NodeEI(i) = p.R[i];
            Nodes.NodeSoilModulus(i) = p.Es[i];
        }
        EXPECT_EQ(Non_Positive_Pivots(Nodes.NodeEI, Nodes.NodeSoilModulus, {}, 0.98 * Qstar), 0);
        EXPECT_GE(Non_Positive_Pivots(Nodes.NodeEI, Nodes.NodeSoilModulus, {}, 1.02 * Qstar), 1);
    }
}

} // namespace
} // namespace quarn::test
