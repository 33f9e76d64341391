// Pile properties at a depth and the node-to-section map. Expected values
// are hand computations: areas and inertias of circles, rectangles and
// pipes at the interpolated dimensions, written out beside each check.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/error_state.hpp"
#include "common/global_tables.hpp"
#include "common/model_keys.hpp"
#include "common/node_arrays.hpp"
#include "common/option_block.hpp"
#include "common/pile_sections.hpp"
#include "driver/units.hpp"
#include "input/input_file.hpp"
#include "input/section_readers.hpp"
#include "run_helper.hpp"
#include "solution/analysis_modes.hpp"
#include "common/pile_properties.hpp"

namespace quarn::test {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kE = 29000000.0;

PileSection& S = Sections;

void Fresh() {
    Reset_Global_Tables();
    Fill_Model_Keys();
}

// Section s of type `type` from depth `top` to `bottom` with the same
// width and stiffness at both rows.
void Uniform_Section(int s, int type, double top, double bottom, double width, double inertia = 0.0,
                     double modulus = 0.0, double area = 0.0) {
    S.Num_Pile_Sections = s;
    Props.Num_Diameter_Points = 2 * s;
    S.i_Sect_Type(s) = type;
    for (int r : {2 * s - 1, 2 * s}) {
        Props.PropPointDiameter(r) = width;
        Props.PropPointInertia(r) = inertia;
        Props.PropPointModulus(r) = modulus;
        Props.PropPointArea(r) = area;
    }
    Props.PropPointDepth(2 * s - 1) = top;
    Props.PropPointDepth(2 * s) = bottom;
}

// An elastic section 1 over 0 to 120 in with the given shape and its top
// and bottom members, rows as the elastic reader writes them.
void Elastic_Section(int shape, double w_top, double w_bot, double d_top, double d_bot,
                     double a_top, double a_bot, double i_top, double i_bot) {
    Uniform_Section(1, kSectElastic, 0.0, 120.0, 0.0);
    S.i_Sect_Shape(1) = shape;
    S.Sect_Elastic_Modulus(1) = kE;
    S.Sect_Width_Top(1) = w_top;
    S.Sect_Width_Bottom(1) = w_bot;
    S.Sect_Depth_Top(1) = d_top;
    S.Sect_Depth_Bottom(1) = d_bot;
    S.Sect_Area_Top(1) = a_top;
    S.Sect_Area_Bottom(1) = a_bot;
    S.Sect_Inertia_Top(1) = i_top;
    S.Sect_Inertia_Bottom(1) = i_bot;
    Props.PropPointDiameter(1) = w_top;
    Props.PropPointDiameter(2) = w_bot;
    Props.PropPointArea(1) = a_top;
    Props.PropPointArea(2) = a_bot;
    Props.PropPointInertia(1) = i_top;
    Props.PropPointInertia(2) = i_bot;
    Props.PropPointModulus(1) = kE;
    Props.PropPointModulus(2) = kE;
}

double Circle_A(double d) { return kPi / 4.0 * d * d; }
double Circle_I(double d) { return kPi / 64.0 * d * d * d * d; }

TEST(PilePropertiesAtDepth, AUniformSection) {
    Fresh();
    Uniform_Section(1, kSectDrilledShaft, 0.0, 600.0, 36.0);
    for (double x : {0.0, 300.0, 600.0, 700.0}) {
        Compute_Pile_Properties_At_Depth(x);
        EXPECT_EQ(PileAtX.PileWidthAtX, 36.0) << x;
        // A concrete section's rows hold no stiffness: its EI comes from
        // the moment-curvature tables.
        EXPECT_EQ(PileAtX.PileEIAtX, 0.0) << x;
        EXPECT_EQ(PileAtX.PileAreaAtX, 0.0) << x;
    }
}

TEST(PilePropertiesAtDepth, ABoundaryBelongsToTheSectionAbove) {
    Fresh();
    Uniform_Section(1, kSectSteelPipe, 0.0, 240.0, 36.0, 1000.0, kE, 50.0);
    Uniform_Section(2, kSectSteelPipe, 240.0, 600.0, 30.0, 800.0, kE, 40.0);
    Compute_Pile_Properties_At_Depth(240.0);
    EXPECT_EQ(PileAtX.PileWidthAtX, 36.0);
    EXPECT_EQ(PileAtX.PileEIAtX, kE * 1000.0);
    Compute_Pile_Properties_At_Depth(240.5);
    EXPECT_EQ(PileAtX.PileWidthAtX, 30.0);
    EXPECT_EQ(PileAtX.PileInertiaAtX, 800.0);
    EXPECT_EQ(PileAtX.PileAreaAtX, 40.0);
    Compute_Pile_Properties_At_Depth(120.0);
    EXPECT_EQ(PileAtX.PileWidthAtX, 36.0);
    Compute_Pile_Properties_At_Depth(600.0);
    EXPECT_EQ(PileAtX.PileWidthAtX, 30.0);
}

TEST(PilePropertiesAtDepth, StiffnessIsInterpolatedAsAProduct) {
    // A non-elastic section whose rows differ: EI from E*I of the rows.
    Fresh();
    Uniform_Section(1, kSectSteelPipe, 0.0, 100.0, 20.0, 100.0, 10.0, 4.0);
    Props.PropPointDiameter(2) = 10.0;
    Props.PropPointInertia(2) = 300.0;
    Props.PropPointModulus(2) = 20.0;
    Compute_Pile_Properties_At_Depth(25.0);
    EXPECT_EQ(PileAtX.PileWidthAtX, 17.5);
    EXPECT_EQ(PileAtX.PileInertiaAtX, 150.0);
    EXPECT_EQ(PileAtX.PileEIAtX, 1000.0 + (6000.0 - 1000.0) * 0.25);  // not 150 * 12.5
    Compute_Pile_Properties_At_Depth(100.0);
    EXPECT_EQ(PileAtX.PileEIAtX, 6000.0);
}

// The tapered circle of the elastic fixture, read and converted as a run
// does: 10 ft long, D from 24 to 12 in, areas and inertias of solid circles.
TEST(PilePropertiesAtDepth, ATaperedCircleAtItsEndsAndItsMiddle) {
    Fresh();
    Opt.IUNITS = 1;
    TempDir dir;
    Write_File(dir.path() / "body.txt", Read_Fixture("sections/type11_elastic.txt"));
    ASSERT_TRUE(Unit5.Open((dir.path() / "body.txt").string()));
    Capture_Report([] { Read_Section_Data(); });
    Unit5.Close();
    ASSERT_FALSE(Failed());
    Convert_Input_US_Units();
    ASSERT_EQ(Props.PropPointDepth(2), 120.0);

    struct Point {
        double x, width, area, inertia;
    };
    // Ends: the rows; middle: D = 18, A = pi/4 18^2 = 254.47,
    // I = pi/64 18^4 = 5153.0.
    const Point points[] = {{0.0, 24.0, 452.3893421169302, 16286.016316209487},
                            {60.0, 18.0, 254.46900494077323, 5152.9973500506585},
                            {120.0, 12.0, 113.09733552923255, 1017.8760197630929}};
    for (const Point& p : points) {
        SCOPED_TRACE(p.x);
        Compute_Pile_Properties_At_Depth(p.x);
        EXPECT_NEAR(PileAtX.PileWidthAtX, p.width, 1e-12);
        EXPECT_NEAR(PileAtX.PileAreaAtX, p.area, 1e-9);
        EXPECT_NEAR(PileAtX.PileInertiaAtX, p.inertia, 1e-9);
        EXPECT_NEAR(PileAtX.PileEIAtX, kE * p.inertia, 1e-9 * kE * p.inertia);
    }
    EXPECT_NEAR(Circle_A(18.0), 254.47, 0.005);
    EXPECT_NEAR(Circle_I(18.0), 5153.0, 0.05);
    // A quarter of the way down: D = 21.
    Compute_Pile_Properties_At_Depth(30.0);
    EXPECT_NEAR(PileAtX.PileInertiaAtX, Circle_I(21.0), 1e-9);
}

TEST(PilePropertiesAtDepth, ACircleWithAnInconsistentAreaFollowsItsEquivalentDiameter) {
    // Bottom area 200 is no circle of D 12: the width still follows the
    // width line; the area follows the line through sqrt(4A/pi): 24 at the
    // top, sqrt(800/pi) = 15.958 at the bottom, (24 + 15.958)/2 at mid-depth.
    Fresh();
    Elastic_Section(2, 24.0, 12.0, 0.0, 0.0, Circle_A(24.0), 200.0, Circle_I(24.0), Circle_I(12.0));
    Compute_Pile_Properties_At_Depth(60.0);
    EXPECT_EQ(PileAtX.PileWidthAtX, 18.0);
    const double DA = (24.0 + std::sqrt(800.0 / kPi)) / 2.0;
    EXPECT_NEAR(PileAtX.PileAreaAtX, kPi / 4.0 * DA * DA, 1e-9);
    EXPECT_NEAR(PileAtX.PileInertiaAtX, Circle_I(18.0), 1e-9);  // the inertias are a circle's
}

TEST(PilePropertiesAtDepth, ATaperedRectangleAndPipe) {
    // Rectangle 12 wide, 24 deep at the top, 12 at the bottom: at mid-depth
    // h = 18, A = 216, I = 12 * 18^3 / 12 = 5832.
    Fresh();
    Elastic_Section(1, 12.0, 12.0, 24.0, 12.0, 288.0, 144.0, 13824.0, 1728.0);
    Compute_Pile_Properties_At_Depth(60.0);
    EXPECT_EQ(PileAtX.PileWidthAtX, 12.0);
    EXPECT_NEAR(PileAtX.PileAreaAtX, 216.0, 1e-9);
    EXPECT_NEAR(PileAtX.PileInertiaAtX, 5832.0, 1e-9);
    EXPECT_NEAR(PileAtX.PileEIAtX, kE * 5832.0, 1e-3);

    // Pipe: D 24 -> 16, wall 1 -> 0.5; at mid-depth D 20, t 0.75:
    // A = pi/4 (20^2 - 18.5^2), I = pi/64 (20^4 - 18.5^4).
    const auto pa = [](double d, double t) { return kPi / 4.0 * (d * d - (d - 2 * t) * (d - 2 * t)); };
    const auto pi4 = [](double d, double t) {
        return kPi / 64.0 * (std::pow(d, 4) - std::pow(d - 2 * t, 4));
    };
    Elastic_Section(3, 24.0, 16.0, 1.0, 0.5, pa(24, 1), pa(16, 0.5), pi4(24, 1), pi4(16, 0.5));
    Compute_Pile_Properties_At_Depth(60.0);
    EXPECT_EQ(PileAtX.PileWidthAtX, 20.0);
    EXPECT_NEAR(PileAtX.PileAreaAtX, pa(20, 0.75), 1e-9);
    EXPECT_NEAR(PileAtX.PileInertiaAtX, pi4(20, 0.75), 1e-9);

    // A uniform pipe takes its rows.
    Elastic_Section(3, 24.0, 24.0, 1.0, 1.0, 70.0, 70.0, 4500.0, 4500.0);
    Compute_Pile_Properties_At_Depth(60.0);
    EXPECT_EQ(PileAtX.PileWidthAtX, 24.0);
    EXPECT_EQ(PileAtX.PileInertiaAtX, 4500.0);
    EXPECT_EQ(PileAtX.PileEIAtX, kE * 4500.0);
}

TEST(PilePropertiesAtDepth, SteelShapesAndAnEmbeddedPole) {
    Fresh();
    Elastic_Section(4, 12.0, 0.0, 14.0, 0.0, 20.0, 20.0, 600.0, 600.0);
    Compute_Pile_Properties_At_Depth(60.0);
    EXPECT_EQ(PileAtX.PileWidthAtX, 12.0);
    EXPECT_EQ(PileAtX.PileEIAtX, kE * 600.0);
    S.i_Sect_Shape(1) = 5;
    Compute_Pile_Properties_At_Depth(60.0);
    EXPECT_EQ(PileAtX.PileWidthAtX, 14.0);

    // Pole 20 -> 16 in a hole of 36: the hole is the width, area and
    // inertia along the rows.
    Elastic_Section(6, 20.0, 16.0, 0.0, 0.0, 314.0, 201.0, 7854.0, 3217.0);
    S.Sect_Diameter(1) = 36.0;
    Compute_Pile_Properties_At_Depth(30.0);
    EXPECT_EQ(PileAtX.PileWidthAtX, 36.0);
    EXPECT_EQ(PileAtX.PileAreaAtX, 314.0 + (201.0 - 314.0) * 0.25);
    EXPECT_EQ(PileAtX.PileInertiaAtX, 7854.0 + (3217.0 - 7854.0) * 0.25);
    EXPECT_EQ(PileAtX.PileEIAtX, kE * PileAtX.PileInertiaAtX);
}

// The depth in the direction of bending of a tapered section, over its
// rows at 0 and 120 in: on the straight line between its ends, and held at
// an end beyond it. A section of no length keeps its top value.
TEST(PilePropertiesAtDepth, TheDepthInBendingOfATaperedRectangleAndPole) {
    struct Case {
        int shape;
        double top, bottom;  // depth (rectangle) or pole diameter at the rows
        double x, expected;
    };
    const Case cases[] = {
        {1, 24.0, 18.0, 60.0, 21.0},   {1, 24.0, 18.0, 0.0, 24.0},    {1, 24.0, 18.0, 120.0, 18.0},
        {1, 24.0, 18.0, 130.0, 18.0},  {6, 20.0, 10.0, 30.0, 17.5},   {6, 20.0, 10.0, 90.0, 12.5},
        {6, 20.0, 10.0, 120.0, 10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("shape " + std::to_string(c.shape) + " at " + std::to_string(c.x));
        Fresh();
        if (c.shape == 1) Elastic_Section(1, 12.0, 12.0, c.top, c.bottom, 1.0, 1.0, 1.0, 2.0);
        else Elastic_Section(6, c.top, c.bottom, 0.0, 0.0, 1.0, 1.0, 1.0, 2.0);
        Compute_Pile_Properties_At_Depth(c.x);
        EXPECT_NEAR(fn_SectionDepthInBending(1, c.x), c.expected, 1e-12);
        Props.PropPointDepth(2) = 0.0;  // a section of no length
        EXPECT_EQ(fn_SectionDepthInBending(1, c.x), c.top);
    }
}

TEST(PilePropertiesAtDepth, APileWithoutSectionsHasNoProperties) {
    Fresh();
    Compute_Pile_Properties_At_Depth(10.0);
    EXPECT_EQ(PileAtX.PileWidthAtX, 0.0);
    EXPECT_EQ(PileAtX.PileEIAtX, 0.0);
}

TEST(PilePropertiesAtDepth, ElasticSections) {
    Fresh();
    S.i_Sect_Type(1) = 11;
    S.i_Sect_Type(2) = 12;
    S.i_Sect_Type(3) = 13;
    S.i_Sect_Type(4) = 0;
    EXPECT_TRUE(fn_IsElasticSection(1));
    EXPECT_TRUE(fn_IsElasticSection(2));
    EXPECT_FALSE(fn_IsElasticSection(3));
    EXPECT_FALSE(fn_IsElasticSection(4));
}

// ---- node-to-section map ----------------------------------------------------------

void Nodes_At(std::initializer_list<double> depths) {
    int j = 0;
    for (double d : depths) Nodes.NodeDepth(++j) = d;
}

TEST(SectionNodeMap, NodesOnABoundaryBelongToTheSectionAbove) {
    Fresh();
    Uniform_Section(1, kSectSteelPipe, 0.0, 240.0, 36.0);
    Uniform_Section(2, kSectSteelPipe, 240.0, 360.0, 30.0);
    Nodes_At({0.0, 120.0, 240.0, 360.0});
    Assign_Nodes_To_Sections(4);
    const int want[] = {1, 1, 1, 2};
    for (int j = 1; j <= 4; ++j) EXPECT_EQ(SectionNodes.i_SectionOfNode(j), want[j - 1]) << j;
    EXPECT_EQ(SectionNodes.i_FirstNodeOfSection(1), 1);
    EXPECT_EQ(SectionNodes.i_FirstNodeOfSection(2), 4);
    EXPECT_EQ(SectionNodes.i_LastNodeOfSection(1), 3);
    EXPECT_EQ(SectionNodes.i_LastNodeOfSection(2), 4);
}

TEST(SectionNodeMap, EveryNodeOfThreeSections) {
    // Sections 0-100, 100-250, 250-300 and a node every 25.
    Fresh();
    Uniform_Section(1, kSectSteelPipe, 0.0, 100.0, 36.0);
    Uniform_Section(2, kSectSteelPipe, 100.0, 250.0, 30.0);
    Uniform_Section(3, kSectSteelPipe, 250.0, 300.0, 24.0);
    for (int j = 1; j <= 13; ++j) Nodes.NodeDepth(j) = 25.0 * (j - 1);
    Assign_Nodes_To_Sections(13);
    for (int j = 1; j <= 13; ++j) {
        const double x = Nodes.NodeDepth(j);
        const int want = x <= 100.0 ? 1 : x <= 250.0 ? 2 : 3;
        EXPECT_EQ(SectionNodes.i_SectionOfNode(j), want) << "node " << j << " at " << x;
    }
    const int first[] = {1, 6, 12}, last[] = {5, 11, 13};
    for (int s = 1; s <= 3; ++s) {
        EXPECT_EQ(SectionNodes.i_FirstNodeOfSection(s), first[s - 1]) << s;
        EXPECT_EQ(SectionNodes.i_LastNodeOfSection(s), last[s - 1]) << s;
    }
}

TEST(SectionNodeMap, OneSectionTakesEveryEntry) {
    Fresh();
    Uniform_Section(1, kSectSteelPipe, 0.0, 100.0, 36.0);
    Nodes_At({0.0, 50.0, 100.0});
    Assign_Nodes_To_Sections(3);
    for (int j = 1; j <= kMaxNodes; ++j) ASSERT_EQ(SectionNodes.i_SectionOfNode(j), 1) << j;
    EXPECT_EQ(SectionNodes.i_FirstNodeOfSection(1), 1);
    EXPECT_EQ(SectionNodes.i_LastNodeOfSection(1), 3);
}

TEST(SectionNodeMap, ASectionWithoutNodesKeepsItsEntries) {
    // Section 2 (100-101) holds no node: its first and last nodes keep what
    // they held.
    Fresh();
    Uniform_Section(1, kSectSteelPipe, 0.0, 100.0, 36.0);
    Uniform_Section(2, kSectSteelPipe, 100.0, 101.0, 30.0);
    Uniform_Section(3, kSectSteelPipe, 101.0, 200.0, 24.0);
    SectionNodes.i_FirstNodeOfSection(2) = 77;
    SectionNodes.i_LastNodeOfSection(2) = 78;
    Nodes_At({0.0, 50.0, 100.0, 150.0, 200.0});
    Assign_Nodes_To_Sections(5);
    EXPECT_EQ(SectionNodes.i_SectionOfNode(3), 1);
    EXPECT_EQ(SectionNodes.i_SectionOfNode(4), 3);
    EXPECT_EQ(SectionNodes.i_FirstNodeOfSection(2), 77);
    EXPECT_EQ(SectionNodes.i_LastNodeOfSection(2), 78);
    EXPECT_EQ(SectionNodes.i_FirstNodeOfSection(3), 4);
    EXPECT_EQ(SectionNodes.i_LastNodeOfSection(1), 3);
}

} // namespace
} // namespace quarn::test
