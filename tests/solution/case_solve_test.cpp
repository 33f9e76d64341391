// The one case solve and its node sweep, against the closed form of a long
// elastic beam on an elastic foundation (Hetenyi): under a head shear H with
// a free head, beta = (k / 4EI)^(1/4), y(0) = 2 H beta / k, the largest
// moment H / beta * exp(-pi/4) sin(pi/4) at depth pi / (4 beta), and the
// largest shear H at the head.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "common/error_state.hpp"
#include "common/global_tables.hpp"
#include "common/model_keys.hpp"
#include "common/node_arrays.hpp"
#include "common/option_block.hpp"
#include "common/result_tables.hpp"
#include "solution/case_solve.hpp"
#include "solution/fd_solver.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double EI = 2.9e10;  // 29e6 psi x 1000 in^4
constexpr double k = 2400.0;   // lb/in^2
constexpr double H = 10000.0;  // lb
constexpr double h = 2.4;      // 100 ft in 500 increments

void Solved_Pile(HeadCondition condition, double v1, double v2) {
    Reset_Global_Tables();
    Fill_Model_Keys();
    const int N = 501;
    Controls.i_NumNodes = N;
    Controls.IncrementLength = h;
    Apply_Head_Condition(condition, v1, v2);
    for (int i = 1; i <= N; ++i) {
        Nodes.NodeDepth(i) = h * (i - 1);
        Nodes.NodeEI(i) = EI;
        Nodes.NodeSoilModulus(i) = k;
    }
    Solve_Beam_Column_Pass(1);
}

TEST(CaseSolve, FindMaxMomentShearOfAFreeHeadPile) {
    Solved_Pile(HeadCondition::ShearMoment, H, 0.0);
    Find_Max_Moment_Shear(7);
    const double beta = std::pow(k / (4.0 * EI), 0.25);
    const double y0 = 2.0 * H * beta / k;
    const double mmax = H / beta * std::exp(-kPi / 4.0) * std::sin(kPi / 4.0);
    EXPECT_NEAR(Results.RunHeadDeflection(7), y0, 0.01 * y0);
    EXPECT_NEAR(std::fabs(Results.RunMaxMoment(7)), mmax, 0.01 * mmax);
    EXPECT_NEAR(Results.RunDepthMaxMoment(7), kPi / (4.0 * beta), h);
    EXPECT_NEAR(std::fabs(Results.RunMaxShear(7)), H, 0.01 * H);
    EXPECT_EQ(Results.RunDepthMaxShear(7), 0.0);
    EXPECT_NEAR(Results.RunHeadShear(7), H, 0.01 * H);
    EXPECT_NEAR(Results.RunHeadMoment(7), 0.0, 1e-6 * mmax);
    // The head slope of the free head, 2 H beta^2 / k, opposite to y.
    EXPECT_NEAR(std::fabs(Results.RunHeadSlope(7)), 2.0 * H * beta * beta / k,
                0.01 * 2.0 * H * beta * beta / k);
    // Other entries are not touched.
    EXPECT_EQ(Results.RunHeadDeflection(6), 0.0);
    EXPECT_EQ(Results.RunHeadDeflection(8), 0.0);
}

// A fixed head (deflection and zero slope) under y0: head moment and shear
// of the closed form, H = 4 EI beta^3 y0 and M = 2 EI beta^2 y0.
TEST(CaseSolve, FindMaxMomentShearOfAFixedHeadPile) {
    const double y0 = 0.5;
    Solved_Pile(HeadCondition::DeflectionSlope, y0, 0.0);
    Find_Max_Moment_Shear(1);
    const double beta = std::pow(k / (4.0 * EI), 0.25);
    const double shear = 4.0 * EI * beta * beta * beta * y0;
    const double moment = 2.0 * EI * beta * beta * y0;
    EXPECT_NEAR(std::fabs(Results.RunHeadShear(1)), shear, 0.01 * shear);
    EXPECT_NEAR(std::fabs(Results.RunHeadMoment(1)), moment, 0.01 * moment);
    // The largest moment of a fixed head is the head moment.
    EXPECT_NEAR(std::fabs(Results.RunMaxMoment(1)), moment, 0.01 * moment);
    EXPECT_EQ(Results.RunDepthMaxMoment(1), 0.0);
    EXPECT_EQ(Results.RunHeadDeflection(1), y0);
}

TEST(CaseSolve, HeadConditionsSetTheirOwnValues) {
    Reset_Global_Tables();
    const struct {
        HeadCondition type;
        double RunControls::*first;
        double RunControls::*second;
    } cases[] = {{HeadCondition::ShearMoment, &RunControls::HeadShear, &RunControls::HeadMoment},
                 {HeadCondition::ShearSlope, &RunControls::HeadShear, &RunControls::HeadSlope},
                 {HeadCondition::ShearRotationalStiffness, &RunControls::HeadShear, &RunControls::HeadRotationalStiffness},
                 {HeadCondition::DeflectionMoment, &RunControls::HeadDeflection, &RunControls::HeadMoment},
                 {HeadCondition::DeflectionSlope, &RunControls::HeadDeflection, &RunControls::HeadSlope}};
    for (const auto& c : cases) {
        Controls = RunControls{};
        Apply_Head_Condition(c.type, 3.0, 4.0);
        EXPECT_EQ(Controls.i_HeadCondition, c.type);
        EXPECT_EQ(Controls.*c.first, 3.0) << Head_Code(c.type);
        EXPECT_EQ(Controls.*c.second, 4.0) << Head_Code(c.type);
    }
    // Another type keeps the values of the solve before.
    Apply_Head_Condition(HeadCondition::None, 8.0, 9.0);
    EXPECT_EQ(Controls.HeadDeflection, 3.0);
    EXPECT_EQ(Controls.HeadSlope, 4.0);
}

// A Newton pass's soil springs: each takes the chord of its p-y curve
// between the last two passes, (p - p_old) / (y - y_old) with p = Es y less
// the soil-movement load, never below the floor's share of its secant (5 %,
// or the 0.5 % of a creeping chain of Newton passes), and keeps its secant
// where the chord rises to it or falls; the rest of its reaction, (Es - t) y,
// is held. From the state a secant pass solved, under soil moving at some
// nodes, the pass must find that same state, and put the secants back after
// it; without the held reactions it moves the pile.
TEST(CaseSolve, ANewtonPassOnTheSoilChordsKeepsTheSolvedState) {
    Reset_Global_Tables();
    Fill_Model_Keys();
    const int N = 61;
    Controls.i_NumNodes = N;
    Controls.IncrementLength = 10.0;
    Apply_Head_Condition(HeadCondition::ShearMoment, 30000.0, -1.0e6);
    std::vector<double> S(N + 1, 0.0), move(N + 1, 0.0);
    for (int i = 1; i <= N; ++i) {
        Nodes.NodeDepth(i) = 10.0 * (i - 1);
        Nodes.NodeEI(i) = 2.9e10;
        S[i] = i <= 8 ? 0.0 : 2400.0 * (1.0 + 0.5 * std::cos(0.3 * i));
        Nodes.NodeSoilModulus(i) = S[i];
        // Soil moving at the upper nodes, as a load Es times its movement.
        move[i] = i > 8 && i < 30 ? S[i] * 0.05 * std::sin(0.2 * i) : 0.0;
        Nodes.NodeSoilMoveLoad(i) = move[i];
        Nodes.NodeLateralLoad(i) = move[i];
    }
    Solve_Beam_Column_Pass(1);
    ASSERT_FALSE(Failed());
    std::vector<double> y(N + 2);
    for (int i = 1; i <= N + 1; ++i) y[i] = Nodes.NodeDeflection(i);
    const double scale = std::fabs(y[1]);
    ASSERT_GT(scale, 0.0);

    // The pass before: each node 1 % nearer rest, its reaction there set so
    // that the chord is the share c of the secant.
    const double shares[] = {0.3, 0.7, 0.01, 1.2, -0.2};
    std::vector<double> chord(N + 1, 0.0);
    const auto set_previous = [&] {
        for (int i = 1; i <= N; ++i) {
            const double y_old = 0.99 * y[i];
            chord[i] = shares[i % 5] * S[i];
            const double p = S[i] * y[i] - move[i];
            const double p_old = p - chord[i] * (y[i] - y_old);
            FDWork.YOld(i) = y_old;
            FDWork.MoveLoadOld(i) = move[i];
            FDWork.EsOld(i) = y_old != 0.0 ? (p_old + move[i]) / y_old : S[i];
        }
    };
    double floor = 0.05;
    const auto expected_tangent = [&](int i) {
        if (!(chord[i] > 0.0) || chord[i] >= S[i]) return S[i];
        return std::fmax(chord[i], floor * S[i]);
    };

    for (const auto& [hold, softest] : {std::pair{true, 0.05}, std::pair{false, 0.05}, std::pair{true, 0.005}}) {
        SCOPED_TRACE(hold ? "reactions held" : "reactions not held");
        SCOPED_TRACE(softest);
        floor = softest;
        set_previous();
        SecantValues secant;
        ASSERT_TRUE(Set_Tangent_Pass(secant, softest));
        for (int i = 9; i <= N; ++i) {
            EXPECT_NEAR(Nodes.NodeSoilModulus(i), expected_tangent(i), 1e-6 * S[i]) << i;
            EXPECT_NEAR(FDWork.ReactionOffset(i), (S[i] - expected_tangent(i)) * y[i], 1e-6 * S[i] * scale) << i;
        }
        if (!hold) FDWork.ReactionOffset.fill(0.0);
        Solve_Beam_Column_Pass(2);
        End_Tangent_Pass(secant);
        ASSERT_FALSE(Failed());
        for (int i = 1; i <= N; ++i) EXPECT_EQ(Nodes.NodeSoilModulus(i), S[i]) << i;
        double moved = 0.0;
        for (int i = 1; i <= N + 1; ++i) moved = std::fmax(moved, std::fabs(Nodes.NodeDeflection(i) - y[i]));
        if (hold) {
            EXPECT_LT(moved, 1e-9 * scale);
        } else {
            EXPECT_GT(moved, 1e-3 * scale);
        }
        for (int i = 1; i <= N + 1; ++i) Nodes.NodeDeflection(i) = y[i];
    }
}

// At 1E-8 in the passes of this pile go round three states for ever, their
// steps 2E-8 to 5E-8 in: no ratio of steps shrinks, and the case ran out of
// its 1,000 iterations. A pass back at an earlier state hands it to Newton's
// check, whose correction there (1.3E-7 in) is within what the rounding of
// the equations makes of it; the case is solved, within two of the deck's
// own tolerance of 1E-5 in of the answer at that tolerance, as a solve
// 1,000 times tighter must be.
TEST(CaseSolve, PassesThatGoRoundACycleAreHandedToNewtonsCheck) {
    const std::string tight = Read_Fixture("loads/passes_go_round_a_cycle.qin");
    const RunOutput out = Run_Input(tight);
    ASSERT_EQ(out.result, -357);  // the thin layer's warning alone
    ASSERT_TRUE(Results.b_Case_Converged(1));
    const double at_tight = Results.CaseHeadDeflection(1);
    std::string deck = tight;
    const std::string option = "ConvergenceTolerance\n1e-08\n";
    ASSERT_NE(deck.find(option), std::string::npos);
    deck.replace(deck.find(option), option.size(), "ConvergenceTolerance\n1e-05\n");
    ASSERT_EQ(Run_Input(deck).result, -357);
    ASSERT_TRUE(Results.b_Case_Converged(1));
    EXPECT_NEAR(Results.CaseHeadDeflection(1), at_tight, 2e-5);
}

} // namespace
} // namespace quarn::test
