// The nodal bending-stiffness update against a hand-made curve: on a
// parabola y = a x^2 every node has the curvature 2a and the moment EI 2a,
// so each rule of the lookup is met by choosing a and the EI it starts from.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/error_state.hpp"
#include "common/global_tables.hpp"
#include "common/model_keys.hpp"
#include "common/mphi_tables.hpp"
#include "common/node_arrays.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/pile_sections.hpp"
#include "run_helper.hpp"
#include "solution/analysis_modes.hpp"
#include "solution/stiffness_update.hpp"

namespace quarn::test {
namespace {

constexpr int N = 11;
constexpr double h = 12.0;
constexpr int kNode = 5;  // an interior node

// Curve of thrust 1 (kip, in): curvature 1e-5, 2e-5, 4e-5 with moments
// 100, 150, 160 in-kip; the curve of thrust 2 carries twice the moments.
void Curves() {
    const double phi[] = {1e-5, 2e-5, 4e-5};
    const double m[] = {100.0, 150.0, 160.0};
    for (int t = 1; t <= 2; ++t) {
        MPhi.Num_MEI_Points(1, t) = 3;
        for (int p = 1; p <= 3; ++p) {
            MPhi.SectionCurvatureTable(1, t, p) = phi[p - 1];
            MPhi.SectionMomentTable(1, t, p) = t * m[p - 1];
            MPhi.SectionEITable(1, t, p) = t * m[p - 1] / phi[p - 1];
        }
    }
    Thrusts.Num_Thrust_Values = 2;
    Thrusts.Thrust_Table(1) = 0.0;
    Thrusts.Thrust_Table(2) = 100.0;
}

// The pile: one section of type `type`, nodes on y = (curvature/2) x^2, each
// starting from EI `ei` (lb-in2).
void Set_Up(double curvature, double ei, int type = kSectDrilledShaft) {
    Reset_Global_Tables();
    Fill_Model_Keys();
    Opt.IUNITS = Keys.i_USCS;
    Controls.i_NumNodes = N;
    Controls.IncrementLength = h;
    const double a = curvature / 2.0;
    for (int i = 1; i <= N; ++i) {
        Nodes.NodeDepth(i) = (i - 1) * h;
        Nodes.NodeDeflection(i) = a * Nodes.NodeDepth(i) * Nodes.NodeDepth(i);
        Nodes.NodeEI(i) = ei;
        SectionNodes.i_SectionOfNode(i) = 1;
    }
    Nodes.NodeDeflection(N + 1) = 2.0 * Nodes.NodeDeflection(N) - Nodes.NodeDeflection(N - 1);
    Controls.YImaginaryAboveHead = a * h * h;
    Controls.YImaginaryAboveHead2 = a * 4.0 * h * h;
    Sections.Num_Pile_Sections = 1;
    Sections.i_Sect_Type(1) = type;
    Props.Num_Diameter_Points = 2;
    Props.PropPointDepth(2) = (N - 1) * h;
    for (int r = 1; r <= 2; ++r) {
        Props.PropPointDiameter(r) = 24.0;
        Props.PropPointArea(r) = 100.0;
        Props.PropPointInertia(r) = 1000.0;
        Props.PropPointModulus(r) = 3.0e6;  // elastic EI 3e9 lb-in2
    }
    Curves();
}

TEST(StiffnessUpdate, NodeFollowsItsCurveByTheLookupRules) {
    struct Case {
        const char* what;
        double curvature, ei_start;
        int t;
        double P, want;  // want in lb-in2
    } cases[] = {
        // 5e9 x 1e-5 = 5e4 in-lb = 50 in-kip, below the first moment.
        {"moment below the first point", 1e-5, 5e9, 1, 0.0, 1e10},
        // A moment above the first point at a curvature below it.
        {"curvature below the first point", 5e-6, 2e13, 1, 0.0, 1e10},
        // 150 + 10 x (3e-5 - 2e-5) / 2e-5 = 155 in-kip at 3e-5.
        {"between two points", 3e-5, 1e13, 1, 0.0, 155.0 / 3e-5 * 1000.0},
        // The last moment over the curvature.
        {"beyond the last point", 8e-5, 1e13, 1, 0.0, 160.0 / 8e-5 * 1000.0},
        // A quarter of the way to thrust 2, whose EI is twice: 1.25 times.
        {"between two thrusts", 3e-5, 1e13, 1, 25.0, 1.25 * 155.0 / 3e-5 * 1000.0},
        // At or above the last thrust its curve alone.
        {"at the last thrust", 3e-5, 1e13, 2, 100.0, 310.0 / 3e-5 * 1000.0},
        {"beyond the last thrust", 3e-5, 1e13, 2, 500.0, 310.0 / 3e-5 * 1000.0},
        // A caller's interval past the list is read as its last curve.
        {"interval past the list", 3e-5, 1e13, 7, 500.0, 310.0 / 3e-5 * 1000.0},
    };
    for (const Case& k : cases) {
        Set_Up(k.curvature, k.ei_start);
        Update_Node_Bending_Stiffness(k.t, k.P);
        ASSERT_FALSE(Failed()) << k.what;
        EXPECT_NEAR(Nodes.NodeEI(kNode), k.want, 1e-9 * k.want) << k.what;
        // The moment is left in in-kip.
        EXPECT_NEAR(Nodes.NodeMoment(kNode), k.ei_start * k.curvature / 1000.0,
                    1e-9 * k.ei_start * k.curvature) << k.what;
        // The curve's initial stiffness, in lb-in2, of the last curve read.
        EXPECT_GT(Nodes.NodeEINonlinear(kNode), 0.0) << k.what;
    }
}

// The tangent a Newton pass bends a node with: the slope of the same curve
// at the node's curvature, weighed between thrusts as the secant is, so
// that tangent and secant give one moment function of the curvature.
TEST(StiffnessUpdate, TheTangentIsTheSlopeOfTheCurveTheSecantReads) {
    struct Case {
        const char* what;
        double curvature, ei;  // ei: the node's present (secant) stiffness
        int t;
        double P, want;        // want in lb-in2
    } cases[] = {
        // (150 - 100) / (2e-5 - 1e-5) in-kip on the first segment.
        {"first segment", 1.5e-5, 8.33e9, 1, 0.0, 5e6 * 1000.0},
        // (160 - 150) / (4e-5 - 2e-5) on the second.
        {"second segment", 3e-5, 5.17e9, 1, 0.0, 5e5 * 1000.0},
        // Held at its last moment beyond the last point.
        {"beyond the last point", 8e-5, 2e9, 1, 0.0, 0.0},
        // The straight start, and a node read as uncracked because its
        // moment at its stiffness stays within the first point's.
        {"curvature below the first point", 5e-6, 1e10, 1, 0.0, 1e10},
        {"moment within the first point", 1.5e-5, 5e9, 1, 0.0, 1e10},
        // A quarter of the way to thrust 2, whose slopes are twice.
        {"between two thrusts", 3e-5, 1.2e10, 1, 25.0, 1.25 * 5e5 * 1000.0},
    };
    for (const Case& k : cases) {
        Set_Up(k.curvature, k.ei);
        EXPECT_NEAR(Node_Tangent_EI(kNode, k.t, k.P), k.want, 1e-6 * (k.want + 1.0)) << k.what;
    }
    // The secant's own moment function: M(phi) = EI(phi) phi has the
    // tangent's slope between two curvatures of one segment.
    Set_Up(2.5e-5, 1e13);
    Update_Node_Bending_Stiffness(1, 0.0);
    const double m1 = Nodes.NodeEI(kNode) * 2.5e-5;
    Set_Up(3.5e-5, 1e13);
    Update_Node_Bending_Stiffness(1, 0.0);
    const double m2 = Nodes.NodeEI(kNode) * 3.5e-5;
    EXPECT_NEAR((m2 - m1) / 1e-5, Node_Tangent_EI(kNode, 1, 0.0), 1e-6 * 5e8);
    // No curve, no tangent.
    Set_Up(3e-5, 1e13, kSectElastic);
    EXPECT_LT(Node_Tangent_EI(kNode, 1, 0.0), 0.0);
    // An elastic-plastic node (Mp 200 in-kip, elastic EI 3e9 lb-in2): its
    // elastic EI below the plastic moment (90 in-kip at 3e-5), none past
    // it (300 in-kip at 1e-4).
    Set_Up(3e-5, 3e9, kSectElasticPlastic);
    for (int i = 1; i <= N; ++i) Capacities.NodeMomentCapacity(i) = 200000.0;
    Update_Node_Bending_Stiffness(1, 0.0);
    EXPECT_DOUBLE_EQ(Node_Tangent_EI(kNode, 1, 0.0), 3e9);
    for (int i = 1; i <= N + 1; ++i) Nodes.NodeDeflection(i) *= 1e-4 / 3e-5;
    EXPECT_EQ(Node_Tangent_EI(kNode, 1, 0.0), 0.0);
}

TEST(StiffnessUpdate, ElasticSectionsKeepTheirStiffness) {
    Set_Up(3e-5, 1e13, kSectElastic);
    Update_Node_Bending_Stiffness(1, 0.0);
    for (int i = 1; i <= N; ++i) EXPECT_EQ(Nodes.NodeEI(i), 1e13);
}

TEST(StiffnessUpdate, ElasticPlasticNodesTurnToTheirPlasticMoment) {
    // Mp = 200 in-kip at every node; the elastic EI of the properties,
    // 3e9 lb-in2, at curvature 1e-4 gives 300 in-kip, beyond it: EI = Mp /
    // phi, whatever stiffness the node had before (here 1e13). The tip has
    // no curvature and keeps the elastic EI of the properties.
    Set_Up(1e-4, 1e13, kSectElasticPlastic);
    for (int i = 1; i <= N; ++i) Capacities.NodeMomentCapacity(i) = 200000.0;
    Update_Node_Bending_Stiffness(1, 0.0);
    EXPECT_NEAR(Nodes.NodeEI(kNode), 200.0 / 1e-4 * 1000.0, 1.0);
    EXPECT_TRUE(Nodes.b_NodeYielded(kNode));
    EXPECT_DOUBLE_EQ(Nodes.NodeEI(N), 3.0e9);
    // Below the plastic moment the elastic EI.
    Set_Up(3e-5, 1e9, kSectElasticPlastic);
    for (int i = 1; i <= N; ++i) Capacities.NodeMomentCapacity(i) = 200000.0;
    Update_Node_Bending_Stiffness(1, 0.0);
    EXPECT_DOUBLE_EQ(Nodes.NodeEI(kNode), 3.0e9);
    EXPECT_FALSE(Nodes.b_NodeYielded(kNode));
}

TEST(StiffnessUpdate, YieldPointMarksTheNodesPastIt) {
    // Yield at point 2 (curvature 2e-5): every node but the tip passes it.
    Set_Up(3e-5, 1e13);
    MPhi.MPhiTableFlag(1, 1) = 1;
    MPhi.MPhiTableColumn(1, 1) = 2;
    Update_Node_Bending_Stiffness(1, 0.0);
    for (int i = 1; i < N; ++i) EXPECT_TRUE(Nodes.b_NodeYielded(i)) << i;
    EXPECT_FALSE(Nodes.b_NodeYielded(N));
    EXPECT_TRUE(Hinges.b_HingeFound);
    EXPECT_EQ(Hinges.i_FirstYieldNode, 1);
    EXPECT_EQ(Hinges.i_LastYieldNode, N - 1);
    EXPECT_FALSE(Hinges.b_SecondHinge);
    // Short of the yield curvature nothing is marked.
    Set_Up(1.5e-5, 1e13);
    MPhi.MPhiTableFlag(1, 1) = 1;
    MPhi.MPhiTableColumn(1, 1) = 2;
    Update_Node_Bending_Stiffness(1, 0.0);
    EXPECT_FALSE(Hinges.b_HingeFound);
}

TEST(StiffnessUpdate, DampingActsOnlyInLongTensionIterations) {
    struct Case { int iteration; double P; int countdown_in, countdown_out; bool averaged; } cases[] = {
        {150, 0.0, 0, 0, false},    // no tension
        {150, 10.0, 0, 0, false},   // compression
        {100, -10.0, 0, 0, false},  // not yet past iteration 100
        {101, -10.0, 0, 7, true},   // 2 x 3 + 1 iterations held off
        {102, -10.0, 7, 6, false},
    };
    for (const Case& k : cases) {
        Set_Up(3e-5, 4e9);
        Nodes.NodeEIPrevious.fill(2e9);
        int countdown = k.countdown_in;
        Damp_EI_Oscillation(k.iteration, countdown, k.P);
        EXPECT_EQ(countdown, k.countdown_out) << k.iteration;
        EXPECT_EQ(Nodes.NodeEI(kNode), k.averaged ? 3e9 : 4e9) << k.iteration;
    }
    Set_Up(3e-5, 4e9);
    Save_Previous_EI();
    EXPECT_EQ(Nodes.NodeEIPrevious(kNode), 4e9);
}

TEST(StiffnessUpdate, EmptyThrustListIsRuntimeError18) {
    struct Case { int type; bool error; } cases[] = {{kSectDrilledShaft, true}, {kSectElastic, false}};
    for (const Case& k : cases) {
        Set_Up(3e-5, 1e13, k.type);
        Thrusts.Num_Thrust_Values = 0;
        Capture_Report([] { Update_Node_Bending_Stiffness(0, 0.0); });
        EXPECT_EQ(Err.i_ErrorNumber, k.error ? 218 : 0) << k.type;
        EXPECT_EQ(Nodes.NodeEI(kNode), 1e13);
    }
}

// ---- a section of user curves has its own thrusts ------------------------------

// Two sections on the parabola: section 1 (nodes 1 to 6, down to 60 in)
// of type `upper`, section 2 (nodes 7 to 11) a drilled shaft on the run's
// thrusts 0 and 100 kips. As a user-curve section, section 1 has the
// thrusts 0 and 1000 kips, its second curve carrying three times the
// moments of its first.
void Set_Up_Two_Sections(int upper, double curvature) {
    Set_Up(curvature, 1e13);
    Sections.Num_Pile_Sections = 2;
    Sections.i_Sect_Type(1) = upper;
    Sections.i_Sect_Type(2) = kSectDrilledShaft;
    Props.Num_Diameter_Points = 4;
    Props.PropPointDepth(2) = 5 * h;
    Props.PropPointDepth(3) = 5 * h;
    Props.PropPointDepth(4) = (N - 1) * h;
    for (int r = 3; r <= 4; ++r) {
        Props.PropPointDiameter(r) = 24.0;
        Props.PropPointArea(r) = 100.0;
        Props.PropPointInertia(r) = 1000.0;
        Props.PropPointModulus(r) = 3.0e6;
    }
    for (int i = 7; i <= N; ++i) SectionNodes.i_SectionOfNode(i) = 2;
    // Section 2 takes the curves Curves() gave section 1 (run's list).
    for (int t = 1; t <= 2; ++t) {
        MPhi.Num_MEI_Points(2, t) = 3;
        for (int p = 1; p <= 3; ++p) {
            MPhi.SectionCurvatureTable(2, t, p) = MPhi.SectionCurvatureTable(1, t, p);
            MPhi.SectionMomentTable(2, t, p) = MPhi.SectionMomentTable(1, t, p);
            MPhi.SectionEITable(2, t, p) = MPhi.SectionEITable(1, t, p);
        }
    }
    if (upper == kSectUserCurves) {
        Thrusts.Num_Section_Thrusts(1) = 2;
        Thrusts.Section_Thrust_Table(1, 1) = 0.0;
        Thrusts.Section_Thrust_Table(2, 1) = 1000.0;
        for (int p = 1; p <= 3; ++p) {
            MPhi.SectionMomentTable(1, 2, p) = 3.0 * MPhi.SectionMomentTable(1, 1, p);
            MPhi.SectionEITable(1, 2, p) = 3.0 * MPhi.SectionEITable(1, 1, p);
        }
    }
}

TEST(StiffnessUpdate, UserCurveSectionsAreBracketedInTheirOwnThrusts) {
    // Thrust 25 kips, curvature 3e-5: 155 in-kip on the first curve.
    Set_Up_Two_Sections(kSectElastic, 3e-5);
    Update_Node_Bending_Stiffness(1, 25.0);
    ASSERT_FALSE(Failed());
    double alone[N + 1] = {};
    for (int i = 7; i < N; ++i) alone[i] = Nodes.NodeEI(i);
    // Section 2 on the run's list: a quarter of the way to thrust 2.
    EXPECT_NEAR(alone[8], 1.25 * 155.0 / 3e-5 * 1000.0, 1e-3);

    Set_Up_Two_Sections(kSectUserCurves, 3e-5);
    Update_Node_Bending_Stiffness(1, 25.0);
    ASSERT_FALSE(Failed());
    // Section 1: 25 of 1000 kips towards a curve of 465 in-kip there,
    // 155 + 0.025 x 310 = 162.75 in-kip.
    // (Nodes 1 and 2 meet the head's own rule of the moment pass.)
    for (int i = 3; i <= 5; ++i)
        EXPECT_NEAR(Nodes.NodeEI(i), 162.75 / 3e-5 * 1000.0, 1e-3) << i;
    // Section 2 the same as beside an elastic section.
    for (int i = 7; i < N; ++i) EXPECT_EQ(Nodes.NodeEI(i), alone[i]) << i;
}

TEST(StiffnessUpdate, ThrustListsAreCheckedPerSection) {
    // The run's list empty: a user-curve section above an elastic one
    // reads its own curves.
    Set_Up_Two_Sections(kSectUserCurves, 3e-5);
    Sections.i_Sect_Type(2) = kSectElastic;
    Thrusts.Num_Thrust_Values = 0;
    Update_Node_Bending_Stiffness(0, 0.0);
    EXPECT_FALSE(Failed());
    EXPECT_NEAR(Nodes.NodeEI(3), 155.0 / 3e-5 * 1000.0, 1e-3);

    // A user-curve section without curves has nothing to read.
    Set_Up_Two_Sections(kSectUserCurves, 3e-5);
    Thrusts.Num_Section_Thrusts(1) = 0;
    Capture_Report([] { Update_Node_Bending_Stiffness(1, 25.0); });
    EXPECT_EQ(Err.i_ErrorNumber, 218);
}

} // namespace
} // namespace quarn::test