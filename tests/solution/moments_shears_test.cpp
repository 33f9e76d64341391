// Moments, shears, slopes and stresses from given deflections. A parabola
// y = a x^2 has y' = 2 a x, EI y'' = 2 a EI and y''' = 0, and the central
// differences are exact for it, so every value is known by hand. The
// numbers are powers of two, so that equal moments are equal to the bit.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/global_tables.hpp"
#include "common/model_keys.hpp"
#include "common/node_arrays.hpp"
#include "common/option_block.hpp"
#include "common/pile_sections.hpp"
#include "common/result_tables.hpp"
#include "solution/fd_solver.hpp"

namespace quarn::test {
namespace {

constexpr int N = 11;
constexpr double h = 8.0;
constexpr double a = 1.0 / 8192.0;
constexpr double EI = 1073741824.0;  // 2^30, so that EI y'' = 2^18
constexpr double Q = 1000.0;

// The parabola on nodes 1..N+1 and on the two imaginary nodes above the head.
void Set_Up(HeadCondition condition) {
    Reset_Global_Tables();
    Fill_Model_Keys();
    Controls.i_NumNodes = N;
    Controls.IncrementLength = h;
    Controls.AxialThrust = Q;
    Controls.i_HeadCondition = condition;
    Controls.TipShear = 75.0;
    const auto y = [](double x) { return a * x * x; };
    for (int i = 1; i <= N; ++i) {
        Nodes.NodeDepth(i) = (i - 1) * h;
        Nodes.NodeDeflection(i) = y((i - 1) * h);
        Nodes.NodeEI(i) = EI;
    }
    // Below the tip, the solver's extrapolation: zero curvature there.
    Nodes.NodeDeflection(N + 1) = 2.0 * Nodes.NodeDeflection(N) - Nodes.NodeDeflection(N - 1);
    Controls.YImaginaryAboveHead = y(-h);
    Controls.YImaginaryAboveHead2 = y(-2.0 * h);
    // One section of the pile: width 24, area 100, inertia 1000.
    Sections.Num_Pile_Sections = 1;
    Props.Num_Diameter_Points = 2;
    Props.PropPointDepth(2) = (N - 1) * h;
    for (int r = 1; r <= 2; ++r) {
        Props.PropPointDiameter(r) = 24.0;
        Props.PropPointArea(r) = 100.0;
        Props.PropPointInertia(r) = 1000.0;
        Props.PropPointModulus(r) = EI / 1000.0;
    }
    for (int i = 1; i <= N; ++i) SectionNodes.i_SectionOfNode(i) = 1;
}

TEST(MomentsShears, ParabolaGivesItsExactValues) {
    Set_Up(HeadCondition::ShearMoment);
    Controls.HeadShear = 123.0;
    Controls.HeadMoment = 456.0;
    const double M = 2.0 * a * EI;
    for (int i = 1; i <= N; ++i) {
        SCOPED_TRACE(i);
        Compute_Node_Moment_Shear_Slope(i);
        const double x = (i - 1) * h;
        if (i < N) {
            EXPECT_NEAR(Nodes.NodeMoment(i), M, 1e-9 * M);
            EXPECT_NEAR(Nodes.NodeSlope(i), 2.0 * a * x, 1e-12);
            // V = Q S + (M(i+1) - M(i-1)) / 2h with equal moments, except
            // at node N-1, whose lower neighbour has the tip's zero curvature.
            const double dM = i == N - 1 ? (0.0 - M) / (2.0 * h) : 0.0;
            EXPECT_NEAR(Nodes.NodeShear(i), Q * 2.0 * a * x + dM, 1e-6);
            // Stress |Q| / A + |M| c / I with c = 12.
            EXPECT_NEAR(Sweep.CurNodeStress, Q / 100.0 + M * 12.0 / 1000.0, 1e-6);
        } else {
            EXPECT_EQ(Nodes.NodeMoment(N), 0.0);
            EXPECT_EQ(Nodes.NodeShear(N), 75.0);
            EXPECT_EQ(Sweep.CurNodeShear, 75.0);
            EXPECT_NEAR(Nodes.NodeSlope(N), a * (2.0 * x - h), 1e-12);  // backward difference
            EXPECT_NEAR(Sweep.CurNodeStress, Q / 100.0, 1e-9);
        }
    }
    EXPECT_NEAR(Sweep.CurNodeSlope, 0.0, 1e-15);  // the head's, kept from node 1
    EXPECT_NEAR(Sweep.MaxAbsStress, Q / 100.0 + 2.0 * a * EI * 12.0 / 1000.0, 1e-6);
    // Condition 1 writes neither head value back.
    EXPECT_EQ(Controls.HeadShear, 123.0);
    EXPECT_EQ(Controls.HeadMoment, 456.0);
}

TEST(MomentsShears, HeadValuesWrittenBackByCondition) {
    struct Case {
        HeadCondition condition;
        bool shear_back, moment_back;
    };
    const Case cases[] = {{HeadCondition::ShearMoment, false, false}, {HeadCondition::ShearSlope, false, true}, {HeadCondition::ShearRotationalStiffness, false, true},
                          {HeadCondition::DeflectionMoment, true, false},  {HeadCondition::DeflectionSlope, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Head_Code(c.condition));
        Set_Up(c.condition);
        Controls.HeadShear = -1.0;
        Controls.HeadMoment = -2.0;
        Controls.HeadSlope = 0.003;
        Compute_Node_Moment_Shear_Slope(1);
        EXPECT_EQ(Controls.HeadShear, c.shear_back ? Nodes.NodeShear(1) : -1.0);
        EXPECT_EQ(Controls.HeadMoment, c.moment_back ? Nodes.NodeMoment(1) : -2.0);
        if (c.condition == HeadCondition::DeflectionSlope) {
            // The given slope itself is reported.
            EXPECT_EQ(Nodes.NodeSlope(1), 0.003);
            EXPECT_EQ(Sweep.CurNodeSlope, 0.003);
        } else {
            EXPECT_NEAR(Nodes.NodeSlope(1), 0.0, 1e-15);
        }
        // Under every condition the shear is that of the deflections, the
        // one their equations balance: y''' = 0 and y'(0) = 0 for the
        // parabola, whatever slope the condition names.
        EXPECT_NEAR(Nodes.NodeShear(1), 0.0, 1e-6);
    }
}

TEST(MomentsShears, MaximaKeepTheFirstOfEqualMagnitudes) {
    Set_Up(HeadCondition::ShearMoment);
    Sweep.MaxAbsMoment = 0.0;
    Sweep.MaxAbsShear = 0.0;
    for (int i = 1; i <= N; ++i) {
        Compute_Node_Moment_Shear_Slope(i);
        Track_Node_Maxima(i, 3);
    }
    // Nodes 1 to N-1 carry the same moment: node 1 holds it.
    EXPECT_NEAR(Sweep.MaxAbsMoment, 2.0 * a * EI, 1e-6);
    EXPECT_EQ(Sweep.DepthOfMaxMoment, 0.0);
    EXPECT_EQ(SectionMaxima.i_NodeOfMaxMoment(1, 3), 1);
    EXPECT_NEAR(SectionMaxima.MaxMomentBySectionCase(1, 3), 2.0 * a * EI, 1e-6);
    // The largest shear is at node N-1, where the moment drops to the tip's 0.
    EXPECT_EQ(SectionMaxima.i_NodeOfMaxShear(1, 3), N - 1);
    EXPECT_EQ(Sweep.DepthOfMaxShear, (N - 2) * h);
}

TEST(MomentsShears, SoilReactionOfNodes) {
    Set_Up(HeadCondition::ShearMoment);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The movement counts where the p-y model put its load term Es u into
    // the node's equation, and only there.
    struct Case {
        double y, Es, movement;
        bool moving, term;
        double p;  // NaN: stays not a number
    };
    const Case cases[] = {
        {0.5, 2000.0, 0.0, false, false, -1000.0},
        {0.5, 2000.0, 0.2, true, true, -600.0},     // -2000 (0.5 - 0.2)
        {0.5, 2000.0, 0.2, true, false, -1000.0},   // a model without the term
        {0.0, nan, 0.0, false, false, 0.0},  // not a number at zero deflection: 0
        {0.1, nan, 0.0, false, false, nan},
    };
    for (const Case& c : cases) {
        Nodes.NodeDeflection(4) = c.y;
        Nodes.NodeSoilModulus(4) = c.Es;
        Nodes.SoilMovementAtNode(4) = c.movement;
        Nodes.NodeSoilMoveLoad(4) = c.term ? c.Es * c.movement : 0.0;
        Opt.b_Soil_Movement_One = c.moving;
        Track_Node_Maxima(4, 1);
        if (std::isnan(c.p)) {
            EXPECT_TRUE(std::isnan(Nodes.NodeSoilReaction(4)));
        } else {
            EXPECT_EQ(Nodes.NodeSoilReaction(4), c.p);
            EXPECT_EQ(Sweep.CurNodeSoilReaction, c.p);
        }
    }
}

} // namespace
} // namespace quarn::test
