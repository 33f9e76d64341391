// Elastic-plastic sections: the bilinear tables and the capacities of the
// nodes, against the closed forms E I, phi_y = Mp / E I and
// Mp(x) = sigma_y I(x) / c(x).
#include <gtest/gtest.h>

#include <cmath>

#include "common/mphi_tables.hpp"
#include "common/node_arrays.hpp"
#include "common/result_tables.hpp"
#include "section/section_setup.hpp"

namespace quarn::test::section {
namespace {

constexpr double kE = 29.0e6;       // psi
constexpr double kMp = 4.0e6;       // in-lb
constexpr double kMpRound = 2.0e6;  // in-lb, the round section of the fixture

// A rectangular elastic-plastic section 0 to 120 in down the pile, width
// 12 in, depth d_top at its top and d_bottom at its bottom, on nodes 1 to 11
// at 12 in spacing.
void Rectangle(double d_top, double d_bottom) {
    Fresh(kUS);
    S.i_Sect_Type(1) = kSectElasticPlastic;
    S.i_Sect_Shape(1) = 1;
    S.Sect_Elastic_Modulus(1) = kE;
    S.Sect_Inertia_Top(1) = 12.0 * d_top * d_top * d_top / 12.0;
    S.Sect_Inertia_Bottom(1) = 12.0 * d_bottom * d_bottom * d_bottom / 12.0;
    S.Sect_Plastic_Moment_Top(1) = kMp;
    S.Sect_Plastic_Moment_Bottom(1) = 2.0 * kMp;
    S.Sect_Shear_Capacity(1) = 1000.0;
    S.Sect_Shear_Capacity_Bottom(1) = 3000.0;
    S.Sect_Width_Top(1) = S.Sect_Width_Bottom(1) = 12.0;
    S.Sect_Depth_Top(1) = d_top;
    S.Sect_Depth_Bottom(1) = d_bottom;
    S.Sect_X_Top(1) = 0.0;
    S.Sect_X_Bottom(1) = 120.0;
    S.Sect_Length(1) = 120.0;
    S.b_Sect_Tapered(1) = d_top != d_bottom;
    SectionNodes.i_FirstNodeOfSection(1) = 1;
    SectionNodes.i_LastNodeOfSection(1) = 11;
    for (int i = 1; i <= 11; ++i) Nodes.NodeDepth(i) = 12.0 * (i - 1);
    Thrusts.Num_Thrust_Values = 2;
    Thrusts.Thrust_Table(2) = 100.0;
}

TEST(ElasticPlasticSection, TablesAreBilinearInKipUnits) {
    Rectangle(20.0, 20.0);
    const double ei = kE * (12.0 * 8000.0 / 12.0);  // lb-in2
    std::vector<std::string> messages;
    int s = 1;
    Capture_Report([&] { Compute_Elastic_Plastic_Section(s); }, false, &messages);
    const double phi_y = kMp / ei;
    struct Case { int p; double phi, M; } cases[] = {
        {1, phi_y / 100.0, kMp / 100.0},
        {100, phi_y, kMp},
        {101, phi_y * 1.2, (1.0 + 2e-8) * kMp},
        {150, phi_y * 11.0, (1.0 + 1e-6) * kMp},
    };
    for (int t : {1, 2}) {
        for (const Case& k : cases) {
            EXPECT_NEAR(MPhi.SectionCurvatureTable(1, t, k.p), k.phi, 1e-12 * k.phi) << k.p;
            EXPECT_NEAR(MPhi.SectionMomentTable(1, t, k.p), k.M / 1000.0, 1e-9 * k.M) << k.p;
            const double want_ei = k.p <= 100 ? ei / 1000.0 : k.M / k.phi / 1000.0;
            EXPECT_NEAR(MPhi.SectionEITable(1, t, k.p), want_ei, 1e-9 * want_ei) << k.p;
        }
        EXPECT_EQ(MPhi.Num_MEI_Points(1, t), 150);
        // Stored in pound-inches.
        EXPECT_NEAR(Thrusts.NominalMomentCapacity(t, 1), (1.0 + 1e-6) * kMp, 1e-6);
        // The bottom table of a rectangle, from its own Mp.
        EXPECT_NEAR(MPhi.SectionMomentTableBottom(1, t, 100), 2.0 * kMp / 1000.0, 1e-6);
    }
    // Same depth top and bottom: Mp_top at every node, shear of the top.
    for (int i = 1; i <= 11; ++i) {
        EXPECT_DOUBLE_EQ(Capacities.NodeMomentCapacity(i), kMp) << i;
        EXPECT_DOUBLE_EQ(Capacities.NodeMomentCapacity2(i), 1000.0) << i;
    }
    EXPECT_GE(Find_Line(messages, "Start of computing elastic-plastic stiffness and moment "
                                  "capacity of Section 1"), 0);
    EXPECT_GE(Find_Line(messages, "Completed computing elastic-plastic stiffness of Section 1"), 0);
}

TEST(ElasticPlasticSection, TaperedRectangleScalesItsCapacityWithItsModulus) {
    Rectangle(20.0, 30.0);
    int s = 1;
    Capture_Report([&] { Compute_Elastic_Plastic_Section(s); });
    // sigma_y = Mp_top c_top / I_top; at depth x the rectangle 12 wide and
    // d(x) deep carries sigma_y 12 d^2 / 6. The shear runs from 1000 to 3000.
    const double sigma_y = kMp * 10.0 / (12.0 * 8000.0 / 12.0);
    for (int i = 2; i <= 11; ++i) {
        const double x = 12.0 * (i - 1);
        const double d = 20.0 + 10.0 * x / 120.0;
        EXPECT_NEAR(Capacities.NodeMomentCapacity(i), sigma_y * 12.0 * d * d / 6.0, 1e-6 * kMp) << i;
        EXPECT_NEAR(Capacities.NodeMomentCapacity2(i), 1000.0 + 2000.0 * x / 120.0, 1e-9) << i;
    }
    EXPECT_DOUBLE_EQ(Capacities.NodeMomentCapacity(1), kMp);
}

// A tapered section of shape 1, 2, 3 or 6 carries the given plastic moment
// at its top and, below it, that moment scaled by the solid shape's section
// modulus, whatever inertia the input gives (a cracked one, half the
// shape's, must not double the capacity). Expected values are the closed
// forms of the modulus ratio: (b/b0)(D/D0)^2 for a rectangle, (D/D0)^3 for a
// solid round, and (D^4 - d^4)/D over its top value for a pipe.
TEST(ElasticPlasticSection, TaperedCapacityFollowsTheShapesModulusFromTheTopMp) {
    struct Case {
        int shape;
        double top, bottom;        // D (rectangle: depth; pipe: outside diameter)
        double inertia_factor;     // input inertia over the solid shape's
    };
    const Case cases[] = {
        {1, 20.0, 30.0, 1.0}, {1, 20.0, 30.0, 0.5},  {2, 24.0, 18.0, 1.0},
        {2, 24.0, 18.0, 0.5}, {3, 24.0, 30.0, 1.0},  {3, 24.0, 30.0, 0.35},
        {6, 20.0, 10.0, 1.0}, {6, 20.0, 10.0, 0.5},  {2, 24.0, 23.99, 0.5},
    };
    constexpr double kWall = 0.5;    // pipe wall, the same top and bottom
    constexpr double kWidth = 12.0;  // rectangle width, the same top and bottom
    const auto solid = [&](int shape, double D) {
        switch (shape) {
        case 1: return kWidth * D * D * D / 12.0;
        case 3: { const double d = D - 2.0 * kWall; return kPi / 64.0 * (D * D * D * D - d * d * d * d); }
        default: return kPi / 64.0 * D * D * D * D;
        }
    };
    const auto ratio = [&](int shape, double D, double D0) {
        switch (shape) {
        case 1: return (D / D0) * (D / D0);
        case 3: {
            const double d = D - 2.0 * kWall, d0 = D0 - 2.0 * kWall;
            return ((D * D * D * D - d * d * d * d) / D) / ((D0 * D0 * D0 * D0 - d0 * d0 * d0 * d0) / D0);
        }
        default: return (D / D0) * (D / D0) * (D / D0);
        }
    };
    for (const Case& k : cases) {
        Rectangle(20.0, 20.0);
        S.i_Sect_Shape(1) = k.shape;
        if (k.shape == 1) {
            S.Sect_Depth_Top(1) = k.top;
            S.Sect_Depth_Bottom(1) = k.bottom;
        } else {
            S.Sect_Width_Top(1) = k.top;
            S.Sect_Width_Bottom(1) = k.bottom;
            S.Sect_Depth_Top(1) = S.Sect_Depth_Bottom(1) = k.shape == 3 ? kWall : 0.0;
        }
        S.Sect_Inertia_Top(1) = k.inertia_factor * solid(k.shape, k.top);
        S.Sect_Inertia_Bottom(1) = k.inertia_factor * solid(k.shape, k.bottom);
        S.Sect_Plastic_Moment_Bottom(1) = kMp;
        S.b_Sect_Tapered(1) = true;
        int s = 1;
        Capture_Report([&] { Compute_Elastic_Plastic_Section(s); });
        const std::string name = "shape " + std::to_string(k.shape) + ", inertia x" +
                                 std::to_string(k.inertia_factor) + ", D " + std::to_string(k.bottom);
        EXPECT_DOUBLE_EQ(Capacities.NodeMomentCapacity(1), kMp) << name;
        for (int i = 2; i <= 11; ++i) {
            const double x = 12.0 * (i - 1);
            const double D = k.top + (k.bottom - k.top) * x / 120.0;
            EXPECT_NEAR(Capacities.NodeMomentCapacity(i), kMp * ratio(k.shape, D, k.top), 1e-9 * kMp)
                << name << ", node " << i;
        }
    }
}

// A section that tapers in one dimension only: a rectangle 20 in deep whose
// width runs from 12 to 18 in, and a 24-in pipe whose wall runs from 0.5 to
// 1.0 in. Its capacity below the top is the top's Mp times the modulus
// ratio, b/b0 for the rectangle and (D^4 - d^4)/(D^4 - d0^4) for the pipe
// of constant D; neither is held at the top's value because its depth or
// diameter is uniform.
TEST(ElasticPlasticSection, ASectionTaperingOnlyInWidthOrOnlyInWallScalesItsCapacity) {
    struct Case {
        int shape;
        double top, bottom;  // width (rectangle) or wall (pipe)
    };
    constexpr double kDepth = 20.0;  // rectangle depth
    constexpr double kD = 24.0;      // pipe outside diameter
    for (const Case& k : {Case{1, 12.0, 18.0}, Case{3, 0.5, 1.0}}) {
        SCOPED_TRACE("shape " + std::to_string(k.shape));
        Rectangle(kDepth, kDepth);
        S.i_Sect_Shape(1) = k.shape;
        const auto ratio = [&](double v) {
            if (k.shape == 1) return v / k.top;
            const double d = kD - 2.0 * v, d0 = kD - 2.0 * k.top;
            return (kD * kD * kD * kD - d * d * d * d) / (kD * kD * kD * kD - d0 * d0 * d0 * d0);
        };
        if (k.shape == 1) {
            S.Sect_Width_Top(1) = k.top;
            S.Sect_Width_Bottom(1) = k.bottom;
            S.Sect_Inertia_Top(1) = k.top * kDepth * kDepth * kDepth / 12.0;
            S.Sect_Inertia_Bottom(1) = k.bottom * kDepth * kDepth * kDepth / 12.0;
        } else {
            S.Sect_Width_Top(1) = S.Sect_Width_Bottom(1) = kD;
            S.Sect_Depth_Top(1) = k.top;
            S.Sect_Depth_Bottom(1) = k.bottom;
            const auto inertia = [&](double t) {
                const double d = kD - 2.0 * t;
                return kPi / 64.0 * (kD * kD * kD * kD - d * d * d * d);
            };
            S.Sect_Inertia_Top(1) = inertia(k.top);
            S.Sect_Inertia_Bottom(1) = inertia(k.bottom);
        }
        S.b_Sect_Tapered(1) = true;
        int s = 1;
        Capture_Report([&] { Compute_Elastic_Plastic_Section(s); });
        EXPECT_DOUBLE_EQ(Capacities.NodeMomentCapacity(1), kMp);
        for (int i = 2; i <= 11; ++i) {
            const double x = 12.0 * (i - 1);
            const double v = k.top + (k.bottom - k.top) * x / 120.0;
            EXPECT_NEAR(Capacities.NodeMomentCapacity(i), kMp * ratio(v), 1e-9 * kMp) << "node " << i;
        }
        EXPECT_GT(Capacities.NodeMomentCapacity(11), 1.4 * kMp);
    }
}

// End to end: the 24-in round section with half the solid inertia, tapered
// by 0.01 in, must act as its uniform twin (its capacity at the bottom is
// Mp (23.99/24)^3, 0.12 % less), not with twice the capacity.
TEST(ElasticPlasticSection, ATaperOfNothingKeepsTheUniformSectionsAnswers) {
    const std::string tapered = Read_Fixture("sections/elastic_plastic_round_taper.qin");
    ASSERT_EQ(Run_Input(With_Line(tapered, 34, "24.0")).result, 0);
    const double y_uniform = Results.CaseHeadDeflection(1);
    const double m_uniform = Results.CaseMaxMoment(1);
    ASSERT_EQ(Run_Input(tapered).result, 0);
    EXPECT_LT(std::fabs(Results.CaseHeadDeflection(1) / y_uniform - 1.0), 0.003);
    EXPECT_LT(std::fabs(Results.CaseMaxMoment(1) / m_uniform - 1.0), 0.003);
    // The uniform section yields at its plastic moment.
    EXPECT_LT(std::fabs(m_uniform / kMpRound - 1.0), 0.001);
}

// In a bending-stiffness-only run no node is assigned to the section: the
// tables are built and no node is touched.
TEST(ElasticPlasticSection, SectionWithoutNodesTouchesNone) {
    Rectangle(20.0, 20.0);
    SectionNodes.i_FirstNodeOfSection(1) = 0;
    SectionNodes.i_LastNodeOfSection(1) = 0;
    int s = 1;
    Capture_Report([&] { Compute_Elastic_Plastic_Section(s); });
    EXPECT_EQ(MPhi.Num_MEI_Points(1, 1), 150);
    for (int i = 1; i <= 11; ++i) EXPECT_EQ(Capacities.NodeMomentCapacity(i), 0.0);
}

} // namespace
} // namespace quarn::test::section
