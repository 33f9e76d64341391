// Slice areas of the sections by material, loaded from records as the
// section driver loads them. Expected values are areas by hand: circles
// pi D^2/4, rings, rectangles, H shapes 2 bf tf + (d - 2 tf) tw and the
// strips of them that a slice cuts.
#include <gtest/gtest.h>

#include <cmath>

#include "common/error_state.hpp"
#include "section/slice_areas.hpp"
#include "section_setup.hpp"

namespace quarn::test::section {
namespace {

TEST(SliceAreas, ARoundShaftSumsToItsCircle) {
    Fresh(kUS);
    Drilled_Shaft(1, 36.0);
    Load(1);
    Slice();
    const double circle = kPi * 36.0 * 36.0 / 4.0;
    EXPECT_TRUE(Near(Sum(W.ConcreteSliceArea), circle, 1e-9)) << Sum(W.ConcreteSliceArea);
    EXPECT_TRUE(Near(W.ConcreteSliceArea(1), W.ConcreteSliceArea(100), 1e-9));
    EXPECT_TRUE(Near(W.ConcreteSliceArea(50), W.ConcreteSliceArea(51), 1e-9));
    // The middle strip is nearly a rectangle 36 wide and 0.36 deep.
    EXPECT_TRUE(Near(W.ConcreteSliceArea(50), 36.0 * 0.36, 1e-4));
    EXPECT_TRUE(Near(W.TotalConcreteArea, circle, 1e-9));
    EXPECT_EQ(W.TotalRebarArea, 0.0);
    // Centroids at the middle of each slice, from the top.
    EXPECT_DOUBLE_EQ(W.SliceCentroidY(1), 0.18);
    EXPECT_NEAR(W.SliceCentroidY(100), 35.82, 1e-12);
}

TEST(SliceAreas, EveryBarIsSpreadWholeOverItsSlices) {
    Fresh(kUS);
    Drilled_Shaft(1, 36.0);
    // Slice 50 of this shaft lies between y = 0.36 and y = 0.
    Manual_Bar(1, 1, 0.2, 0.0314, 0.0, 0.18);  // inside slice 50
    Manual_Bar(1, 2, 1.0, 0.79, 5.0, 0.0);     // across the boundary at 0
    Manual_Bar(1, 3, 1.41, 1.56, -5.0, -7.3);  // across several boundaries
    Manual_Bar(1, 4, 1.0, 0.79, 0.0, 17.9);    // its top above the top face
    Manual_Bar(1, 5, 1.0, 0.79, 0.0, -17.9);   // its bottom below the bottom face
    Bar_Steel(1);
    Load(1);
    Slice();
    const double areas[] = {0.0314, 0.79, 1.56, 0.79, 0.79};
    double total = 0.0;
    for (double a : areas) total += a;
    EXPECT_TRUE(Near(Sum(W.RebarSliceArea), total, 1e-12));
    EXPECT_TRUE(Near(W.TotalRebarArea, total, 1e-12));
    EXPECT_TRUE(Near(Sum(W.ConcreteSliceArea), kPi * 36.0 * 36.0 / 4.0 - total, 1e-9));

    // One bar at a time, each alone in the section.
    for (int b = 1; b <= 5; ++b) {
        SCOPED_TRACE(b);
        W.Num_Bars = 1;
        W.Bar_Diameter(1) = S.Sect_BarTab_Diameter(b, 1);
        W.Bar_Area(1) = S.Sect_BarTab_Area(b, 1);
        W.RotBarY(1) = S.Sect_BarTab_Y(b, 1);
        Compute_Rebar_Slice_Areas();
        EXPECT_TRUE(Near(Sum(W.RebarSliceArea), areas[b - 1], 1e-12)) << Sum(W.RebarSliceArea);
        if (b == 1) {
            EXPECT_EQ(W.RebarSliceArea(50), 0.0314);
        } else if (b == 4) {
            EXPECT_TRUE(Near(W.RebarSliceArea(1) + W.RebarSliceArea(2), 0.79, 1e-12));
        } else if (b == 5) {
            EXPECT_TRUE(Near(W.RebarSliceArea(99) + W.RebarSliceArea(100), 0.79, 1e-12));
        }
    }
}

// A bar's area is the circle of equal area centred on its position: a bar
// centred on a slice boundary puts half its area on either side of it,
// whatever its nominal diameter (a 0.5-in strand of 0.153 in^2 is a circle
// of 0.441 in). Hung from its position plus half its nominal diameter, a
// strand's area sat above its position, 0.029 in off for a 0.5-in strand.
TEST(SliceAreas, EveryBarIsCentredOnItsPosition) {
    struct Case {
        double diameter, area, y;  // y on a boundary of this shaft's slices
    } cases[] = {
        {0.5, 0.153, 0.0},    // 0.5-in strand
        {0.6, 0.217, 0.36},   // 0.6-in strand
        {1.41, 1.56, -7.2},   // #11 bar
        {0.625, 0.28, 10.8},  // deformed prestressing bar, 5/8 in
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.diameter);
        Fresh(kUS);
        Drilled_Shaft(1, 36.0);
        Manual_Bar(1, 1, k.diameter, k.area, 0.0, k.y);
        Bar_Steel(1);
        Load(1);
        Slice();
        double above = 0.0;
        for (int i = 1; i <= W.Num_Slices; ++i)
            if (W.SliceBoundaryY(i) >= k.y - 1e-9) above += W.RebarSliceArea(i);
        EXPECT_NEAR(above, k.area / 2.0, 1e-9 * k.area);
        EXPECT_TRUE(Near(Sum(W.RebarSliceArea), k.area, 1e-12));
    }
}

TEST(SliceAreas, TooManyBarsStopTheRun) {
    Fresh(kUS);
    Drilled_Shaft(1, 36.0);
    Load(1);
    W.Num_Bars = kMaxSectionBars + 1;
    const auto report = Capture_Report([] { Compute_Rebar_Slice_Areas(); });
    EXPECT_EQ(Err.i_ErrorNumber, 213);
    EXPECT_GE(Find_Line(report, "**** Runtime Error No. 13 ****"), 0);
    EXPECT_EQ(Sum(W.RebarSliceArea), 0.0);
}

TEST(SliceAreas, ConfinedCircleAndRectangle) {
    Fresh(kUS);
    Drilled_Shaft(1, 36.0);
    S.b_Sect_Confined(1) = true;
    Circle_Bars(1, 8, 1, 1.0, 0.79, 3.0);
    S.i_Sect_Confinement_Ints(1, 1) = 1;
    S.i_Sect_Confinement_Ints(3, 1) = 1;
    S.Sect_Confinement_Values(1, 1) = 0.2;
    S.Sect_Confinement_Values(2, 1) = 0.5;
    S.Sect_Confinement_Values(3, 1) = 60000.0;
    S.Sect_Confinement_Values(7, 1) = 4.0;
    Load(1);
    ASSERT_EQ(W.i_SectionType, SectionKind::RoundConfined);
    Slice();
    // Core inside a cover of 3: diameter 30.
    EXPECT_TRUE(Near(Sum(W.ConfinedSliceArea), kPi * 30.0 * 30.0 / 4.0, 1e-9));
    EXPECT_TRUE(Near(Sum(W.CoverSliceArea), kPi * (36.0 * 36.0 - 30.0 * 30.0) / 4.0, 1e-9));
    EXPECT_TRUE(Near(W.TotalConcreteArea, kPi * 36.0 * 36.0 / 4.0 - 8 * 0.79, 1e-9));
    for (int i : {1, 2, 3, 8, 98, 99, 100}) EXPECT_EQ(W.ConfinedSliceArea(i), 0.0) << i;

    Fresh(kUS);
    Rectangular_Pile(1, 10.0, 20.0);
    S.b_Sect_Confined(1) = true;
    S.b_Sect_Rebar_Flag1(1) = true;
    S.Sect_Layout_Clear_Cover(1) = 2.0;
    S.i_Sect_Confinement_Ints(3, 1) = 2;
    S.i_Sect_Confinement_Ints(4, 1) = 2;
    S.i_Sect_Confinement_Ints(5, 1) = 2;
    S.Sect_Confinement_Values(1, 1) = 0.2;
    S.Sect_Confinement_Values(2, 1) = 0.5;
    S.Sect_Confinement_Values(3, 1) = 60000.0;
    S.Sect_Confinement_Values(7, 1) = 4.0;
    Load(1);
    ASSERT_EQ(W.i_SectionType, SectionKind::RectangleConfined);
    Slice();
    // Slices 0.2 deep: slices 1 to 10 are cover (2 in), the others hold a
    // core 10 - 4 = 6 wide.
    EXPECT_EQ(W.SectionYMax, 10.0);
    EXPECT_EQ(W.SectionYMin, -10.0);
    EXPECT_DOUBLE_EQ(W.SliceThickness, 0.2);
    EXPECT_NEAR(W.ConfinedSliceArea(5), 0.0, 1e-12);
    EXPECT_NEAR(W.CoverSliceArea(5), 2.0, 1e-12);
    EXPECT_NEAR(W.ConfinedSliceArea(50), 1.2, 1e-12);
    EXPECT_NEAR(W.CoverSliceArea(50), 0.8, 1e-12);
    EXPECT_TRUE(Near(Sum(W.ConfinedSliceArea), 6.0 * 16.0, 1e-12));
    EXPECT_TRUE(Near(Sum(W.CoverSliceArea), 200.0 - 96.0, 1e-12));

    // Without cover the whole strip is core.
    S.Sect_Layout_Clear_Cover(1) = 0.0;
    Load(1);
    Slice();
    EXPECT_EQ(Sum(W.CoverSliceArea), 0.0);
    EXPECT_TRUE(Near(Sum(W.ConfinedSliceArea), 200.0, 1e-12));
}

TEST(SliceAreas, RectanglesWithAndWithoutAVoid) {
    // A square prestressed pile 20 wide: every slice is 20 x 0.2.
    Fresh(kUS);
    Prestressed_Pile(1, kSectSquarePrestressed, 20.0, 8, 7.0);
    Load(1);
    ASSERT_EQ(W.i_SectionType, SectionKind::Rectangle);
    Slice();
    const double strands = 8 * 0.153;
    EXPECT_NEAR(W.ConcreteSliceArea(1), 4.0, 1e-12);
    EXPECT_TRUE(Near(Sum(W.ConcreteSliceArea) + Sum(W.RebarSliceArea), 400.0, 1e-12));
    EXPECT_TRUE(Near(Sum(W.RebarSliceArea), strands, 1e-12));

    // With a centred void of 10.
    Fresh(kUS);
    Prestressed_Pile(1, kSectSquarePrestressedVoid, 20.0, 8, 7.0);
    S.Sect_Void_Diameter(1) = 10.0;
    Load(1);
    ASSERT_EQ(W.i_SectionType, SectionKind::RectangleVoid);
    Slice();
    const double hole = kPi * 100.0 / 4.0;
    EXPECT_TRUE(Near(Sum(W.CoreSliceArea), hole, 1e-9));
    EXPECT_TRUE(Near(Sum(W.ConcreteSliceArea), 400.0 - hole - strands, 1e-9));
    EXPECT_EQ(Sum(W.InsideCoreSliceArea), 0.0);
}

TEST(SliceAreas, CasingsAndCores) {
    // Casing of 36 with a wall of 0.5; a filled pipe core of 12 x 0.5.
    Fresh(kUS);
    Cased_Shaft(1, 36.0, 0.5);
    Pipe_Core(1, 12.0, 0.5, true);
    Load(1);
    ASSERT_EQ(W.i_SectionType, SectionKind::CasedPipeCore);
    Slice();
    const double casing = kPi * (36.0 * 36.0 - 35.0 * 35.0) / 4.0;
    const double ring = kPi * (144.0 - 121.0) / 4.0;
    const double fill = kPi * 121.0 / 4.0;
    EXPECT_TRUE(Near(Sum(W.CasingSliceArea), casing, 1e-9));
    EXPECT_TRUE(Near(Sum(W.CoreSliceArea), ring, 1e-9));
    EXPECT_TRUE(Near(Sum(W.InsideCoreSliceArea), fill, 1e-9));
    EXPECT_TRUE(Near(Sum(W.ConcreteSliceArea), kPi * 36.0 * 36.0 / 4.0 - casing - 144.0 * kPi / 4.0,
                     1e-9));

    // A casing wall of 0 holds no steel; the concrete keeps its circle.
    Fresh(kUS);
    Cased_Shaft(1, 36.0, 0.0);
    Load(1);
    Slice();
    EXPECT_EQ(Sum(W.CasingSliceArea), 0.0);
    EXPECT_TRUE(Near(Sum(W.ConcreteSliceArea), kPi * 36.0 * 36.0 / 4.0, 1e-9));

    // A filled core without wall: all of it is fill.
    Fresh(kUS);
    Cased_Shaft(1, 36.0, 0.5);
    Pipe_Core(1, 12.0, 0.0, true);
    Load(1);
    Slice();
    EXPECT_NEAR(Sum(W.CoreSliceArea), 0.0, 1e-12);
    EXPECT_TRUE(Near(Sum(W.InsideCoreSliceArea), 144.0 * kPi / 4.0, 1e-9));
}

TEST(SliceAreas, HShapes) {
    // bf = 12, d = 12, tf = 0.65, tw = 0.4; slices 0.12 deep.
    const double bf = 12.0, d = 12.0, tf = 0.65, tw = 0.4;
    const double area = 2.0 * bf * tf + (d - 2.0 * tf) * tw;
    for (int type : {kSectHStrong, kSectHWeak}) {
        SCOPED_TRACE(type);
        Fresh(kUS);
        H_Pile(1, type, bf, d, tf, tw);
        Load(1);
        Slice();
        EXPECT_DOUBLE_EQ(W.SliceThickness, 0.12);
        EXPECT_EQ(W.i_HPTopSlice, 1);
        EXPECT_EQ(W.i_HPBottomSlice, 100);
        EXPECT_TRUE(Near(Sum(W.HPSliceArea), area, 1e-9)) << Sum(W.HPSliceArea);
        EXPECT_EQ(Sum(W.ConcreteSliceArea), 0.0);
        if (type == kSectHStrong) {
            // Flanges across the slices: five full flange strips, then one
            // holding 0.05 of flange and 0.07 of web.
            EXPECT_NEAR(W.HPSliceArea(1), bf * 0.12, 1e-9);
            EXPECT_NEAR(W.HPSliceArea(6), bf * 0.05 + tw * 0.07, 1e-9);
            EXPECT_NEAR(W.HPSliceArea(50), tw * 0.12, 1e-9);
            EXPECT_NEAR(W.HPSliceArea(100), bf * 0.12, 1e-9);
        } else {
            // Flanges along the slices, 2 tf wide; the web of 0.4 fills
            // slices 50 and 51 and 0.08 of slices 49 and 52.
            EXPECT_NEAR(W.HPSliceArea(1), 2.0 * tf * 0.12, 1e-9);
            EXPECT_NEAR(W.HPSliceArea(49), 2.0 * tf * 0.12 + (d - 2.0 * tf) * 0.08, 1e-9);
            EXPECT_NEAR(W.HPSliceArea(50), 2.0 * tf * 0.12 + (d - 2.0 * tf) * 0.12, 1e-9);
        }
    }
}

} // namespace
} // namespace quarn::test::section
