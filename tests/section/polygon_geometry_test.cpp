// Polygon and circle geometry of the section set-up: areas of polygons and
// of their parts below or between lines, circular segments, rotation and
// the slice search. Expected values are areas of squares and circles by
// hand (a segment of a circle of radius 1 cut at its centre is pi/2).
#include <gtest/gtest.h>

#include <cmath>

#include "section/polygon_geometry.hpp"
#include "section_setup.hpp"

namespace quarn::test::section {
namespace {

struct Poly {
    PolygonArray x, y;
    int n = 0;
    void Add(double px, double py) {
        ++n;
        x(n) = px;
        y(n) = py;
    }
};

Poly Unit_Square() {
    Poly p;
    p.Add(0, 0);
    p.Add(1, 0);
    p.Add(1, 1);
    p.Add(0, 1);
    return p;
}

// A frame of n = 100 slices over a depth of 10 centred on 0.
void Frame() {
    Fresh(kUS);
    W.Num_Slices = 100;
    W.Num_Slices_Real = 100.0;
    for (int i = 0; i <= 100; ++i) W.SliceBoundaryY(i) = 5.0 - i * 0.1;
}

TEST(PolygonGeometry, AreasOfTheUnitSquareAndItsParts) {
    Frame();
    const Poly sq = Unit_Square();
    struct Case {
        const char* what;
        double got, want;
    } cases[] = {
        {"whole square", fn_PolygonArea(sq.x, sq.y, 4), 1.0},
        {"below 0.25", fn_ClippedPolygonArea(sq.x, sq.y, 4, 0.25), 0.25},
        {"between 0.25 and 0.75", fn_PolygonAreaBetweenY(sq.x, sq.y, 4, 0.25, 0.75), 0.5},
        {"all above the line", fn_ClippedPolygonArea(sq.x, sq.y, 4, -0.5), 0.0},
        {"all below the line", fn_ClippedPolygonArea(sq.x, sq.y, 4, 2.0), 1.0},
        {"line through two vertices", fn_ClippedPolygonArea(sq.x, sq.y, 4, 1.0), 1.0},
        {"line through the bottom edge", fn_ClippedPolygonArea(sq.x, sq.y, 4, 0.0), 0.0},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.got, c.want, 1e-14) << c.what;
}

TEST(PolygonGeometry, ClockwiseAndDegeneratePolygons) {
    Frame();
    Poly cw;
    cw.Add(0, 0);
    cw.Add(0, 1);
    cw.Add(1, 1);
    cw.Add(1, 0);
    EXPECT_DOUBLE_EQ(fn_PolygonArea(cw.x, cw.y, 4), -1.0);
    Poly two;
    two.Add(0, 0);
    two.Add(1, 1);
    EXPECT_EQ(fn_PolygonArea(two.x, two.y, 2), 0.0);
}

TEST(PolygonGeometry, AClippedVertexOnTheLineIsKeptOnce) {
    Frame();
    // A diamond whose left and right vertices lie on the line y = 0: the
    // part below is the lower triangle, of area 1.
    Poly d;
    d.Add(0, -1);
    d.Add(1, 0);
    d.Add(0, 1);
    d.Add(-1, 0);
    EXPECT_NEAR(fn_ClippedPolygonArea(d.x, d.y, 4, 0.0), 1.0, 1e-14);
    EXPECT_NEAR(fn_PolygonAreaBetweenY(d.x, d.y, 4, -0.5, 0.5), 1.5, 1e-14);
}

TEST(PolygonGeometry, CircularSegments) {
    struct Case {
        double d, h, want;
    } cases[] = {
        {2.0, 1.0, kPi / 2.0},              // half the circle
        {2.0, 2.0, kPi},                    // the whole circle
        {2.0, 3.0, kPi},                    // a chord below the circle
        {2.0, -1.0, 0.0},                   // a chord above it
        {2.0, 0.0, 0.0},
        // Radius 1 cut 0.5 below the top: acos(0.5) = pi/3, area pi/3 - sin(2pi/3)/2.
        {2.0, 0.5, kPi / 3.0 - std::sqrt(3.0) / 4.0},
        {0.0, 0.5, 0.0},                    // a circle of no size
    };
    for (const Case& c : cases)
        EXPECT_NEAR(fn_CircularSegmentArea(c.d, c.h), c.want, 1e-14) << c.d << " " << c.h;
    EXPECT_NEAR(fn_ArcCos(0.5), kPi / 3.0, 1e-15);
    EXPECT_NEAR(fn_ArcCos(-0.5), 2.0 * kPi / 3.0, 1e-15);
    EXPECT_DOUBLE_EQ(fn_ArcCos(0.0), kPi / 2.0);
    EXPECT_DOUBLE_EQ(fn_ArcCos(1.5), 0.0);
    EXPECT_DOUBLE_EQ(fn_ArcCos(-1.5), kPi);
}

TEST(PolygonGeometry, SliceSearch) {
    Frame();
    struct Case {
        double y;
        int slice;
    } cases[] = {
        {5.0, 1},                     // the top face
        {4.95, 1},
        {W.SliceBoundaryY(1), 2},     // a boundary belongs to the slice below it
        {W.SliceBoundaryY(37), 38},
        {0.05, 50},
        {-4.95, 100},
        {-5.0, 100},                  // the bottom face
        {7.0, 1},                     // above the section: its first slice
        {-7.0, 100},                  // below it: its last
    };
    for (const Case& c : cases) EXPECT_EQ(fn_FindSliceY(c.y), c.slice) << c.y;
}

TEST(PolygonGeometry, RotationZeroesTheRestOfTheTarget) {
    Frame();
    Poly sq = Unit_Square();
    PolygonArray tx, ty;
    tx.fill(9.0);
    ty.fill(9.0);
    // A quarter turn: (x, y) goes to (-y, x).
    W.RotationMatrix(1, 1) = 0.0;
    W.RotationMatrix(2, 1) = 1.0;
    W.RotationMatrix(1, 2) = -1.0;
    W.RotationMatrix(2, 2) = 0.0;
    Transform_Polygon(sq.x, sq.y, tx, ty, 4);
    EXPECT_EQ(tx(3), -1.0);
    EXPECT_EQ(ty(3), 1.0);
    EXPECT_EQ(tx(2), 0.0);
    EXPECT_EQ(ty(2), 1.0);
    for (int i = 5; i <= kPolygonRoom; ++i) ASSERT_TRUE(tx(i) == 0.0 && ty(i) == 0.0) << i;
    double lo = 0.0, hi = 0.0;
    Compute_Polygon_Y_Range(tx, ty, 4, lo, hi);
    EXPECT_EQ(lo, 0.0);
    EXPECT_EQ(hi, 1.0);
}

} // namespace
} // namespace quarn::test::section
