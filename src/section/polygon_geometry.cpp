// Polygon and circle geometry of the section set-up.
#include "section/polygon_geometry.hpp"

#include <cassert>
#include <cmath>

#include "common/unit_constants.hpp"

namespace quarn {

namespace {

// Clipped vertices closer than 1e-4 to a kept one are the same vertex met
// twice (a vertex on the clipping line).
constexpr double kSameVertexSquared = 1e-8;

// Signed area by the shoelace sum over the closed ring, vertex n pairing back with vertex 1. The
// counter-clockwise unit square (0,0), (1,0), (1,1), (0,1) sums to 2, giving an area of 1.
double Shoelace(const PolygonArray& x, const PolygonArray& y, int n) {
    if (n < 3 || n > SectionWork.Num_Slices) return 0.0;
    double sum = 0.0;
    for (int i = 1; i <= n; ++i) {
        const int j = i == n ? 1 : i + 1;
        sum += x(i) * y(j) - x(j) * y(i);
    }
    return 0.5 * sum;
}

// Appends a vertex to the work polygon; a polygon has no room beyond 300.
void Append(int& m, double px, double py) {
    // Vertices past the room are dropped, so an overfull ring is cut short instead of being
    // written out of bounds.
    if (m >= kPolygonRoom) return;
    ++m;
    SectionWork.ClipX(m) = px;
    SectionWork.ClipY(m) = py;
}

// One edge a -> b of the clipping at y = c.
void Clip_Polygon_Edge(const PolygonArray& x, const PolygonArray& y, int a, int b, double c,
                       int& m) {
    // This is one step of clipping against the half-plane y <= c. An edge adds its end vertex when
    // that end is inside, and the crossing point when the edge enters or leaves. Each vertex is
    // therefore written once, as the end of the edge before it. Only the first edge written, while
    // m is still 0, also adds its start.
    const bool a_in = y(a) <= c;
    const bool b_in = y(b) <= c;
    auto crossing_x = [&] {
        if (x(b) == x(a)) return x(a);
        // This runs only when one end is in and the other out, so y(b) differs from y(a) and the
        // slope is not zero. A vertical edge crosses at its own x.
        return x(a) + (c - y(a)) / ((y(b) - y(a)) / (x(b) - x(a)));
    };
    if (a_in && b_in) {
        if (m == 0) Append(m, x(a), y(a));
        Append(m, x(b), y(b));
    } else if (a_in) {
        if (m == 0) Append(m, x(a), y(a));
        Append(m, crossing_x(), c);
    } else if (b_in) {
        Append(m, crossing_x(), c);
        Append(m, x(b), y(b));
    }
}

} // namespace

void Transform_Polygon(const PolygonArray& sx, const PolygonArray& sy, PolygonArray& tx,
                       PolygonArray& ty, int n) {
    // The target is zeroed before the source is read, so sharing arrays would wipe the vertices
    // being rotated.
    assert(&sx != &tx && &sy != &ty);
    tx.fill(0.0);
    ty.fill(0.0);
    const Array<double, 2, 2>& R = SectionWork.RotationMatrix;
    const int m = n < kPolygonRoom ? n : kPolygonRoom;
    for (int i = 1; i <= m; ++i) {
        tx(i) = R(1, 1) * sx(i) + R(1, 2) * sy(i);
        ty(i) = R(2, 1) * sx(i) + R(2, 2) * sy(i);
    }
}

void Compute_Polygon_Y_Range(const PolygonArray& x, const PolygonArray& y, int n,
                             double& ymin, double& ymax) {
    (void)x;
    ymin = y(1);
    ymax = y(1);
    const int m = n < kPolygonRoom ? n : kPolygonRoom;
    for (int i = 2; i <= m; ++i) {
        if (y(i) < ymin) ymin = y(i);
        if (y(i) > ymax) ymax = y(i);
    }
}

double fn_PolygonArea(const PolygonArray& x, const PolygonArray& y, int n) {
    return Shoelace(x, y, n);
}

double fn_ClippedPolygonArea(const PolygonArray& x, const PolygonArray& y, int n, double c) {
    SectionWorkState& w = SectionWork;
    const int nv = n < kPolygonRoom ? n : kPolygonRoom;
    int m = 0;
    for (int a = 1; a <= nv; ++a) Clip_Polygon_Edge(x, y, a, a == nv ? 1 : a + 1, c, m);

    // The last edge closes back on vertex 1 and adds it again. Dropping that copy keeps the ring
    // from ending on its own start.
    if (m > 0 && w.ClipX(m) == w.ClipX(1) && w.ClipY(m) == w.ClipY(1)) --m;

    // The vertices are compacted in place, keeping each one that lies no nearer than 1e-4 to a
    // vertex already kept. Since kept never passes i, no vertex is overwritten before it is read.
    int kept = 0;
    for (int i = 1; i <= m; ++i) {
        bool repeat = false;
        for (int j = 1; j <= kept && !repeat; ++j) {
            const double dx = w.ClipX(i) - w.ClipX(j);
            const double dy = w.ClipY(i) - w.ClipY(j);
            repeat = dx * dx + dy * dy < kSameVertexSquared;
        }
        if (repeat) continue;
        ++kept;
        w.ClipX(kept) = w.ClipX(i);
        w.ClipY(kept) = w.ClipY(i);
    }
    return Shoelace(w.ClipX, w.ClipY, kept);
}

double fn_PolygonAreaBetweenY(const PolygonArray& x, const PolygonArray& y, int n,
                              double y_low, double y_high) {
    // The area below y_high less the area below y_low. A y_low above y_high gives a negative area.
    const double upper = fn_ClippedPolygonArea(x, y, n, y_high);
    return upper - fn_ClippedPolygonArea(x, y, n, y_low);
}

double fn_ArcCos(double x) {
    double b = x;
    // The clamp applies only beyond ±1, so a rounding overshoot such as 1.0000001 still gives 0 or
    // pi.
    if (std::fabs(b) > 1.0) {
        if (b > 0.99) b = 1.0;
        if (b < -0.99) b = -1.0;
    }
    // Near a zero argument the tangent ratio would divide by zero, so the angle pi/2 is returned
    // directly.
    if (std::fabs(b) < 1e-12) return kPi / 2.0;
    const double t = std::sqrt(std::fabs(1.0 - b * b)) / b;
    if (b > 0.0) return std::atan(t);
    // For a negative argument the arctangent falls in -pi/2..0, and adding pi moves it into
    // pi/2..pi.
    return std::atan(t) + kPi;
}

double fn_CircularSegmentArea(double d, double h) {
    // A circle of no size (a bar without area) would divide by zero below.
    if (!(d > 0.0)) return 0.0;
    // With d = 2 and h = 1 the argument is 0, alpha is pi/2 and theta is pi, giving pi/2, half the
    // circle. h = d gives an argument of -1, theta 2 pi and the whole circle pi d^2/4. h <= 0
    // clamps the argument to 1 and gives 0.
    const double alpha = fn_ArcCos(1.0 - h / (d / 2.0));
    const double theta = 2.0 * alpha;
    return d * d / 8.0 * (theta - std::sin(theta));
}

int fn_FindSliceY(double y) {
    const SectionWorkState& w = SectionWork;
    const int n = w.Num_Slices;
    assert(n >= 1 && n <= kMaxSlices);
    // Boundaries run downward from SliceBoundaryY(0) at the top. A y above it goes to slice 1, and
    // a y lying on a boundary belongs to the slice above that boundary.
    if (y > w.SliceBoundaryY(0)) return 1;
    for (int k = 1; k <= n - 1; ++k)
        if (w.SliceBoundaryY(k) < y && y <= w.SliceBoundaryY(k - 1)) return k;
    // Any y at or below the last inner boundary falls to slice n.
    return n;
}

} // namespace quarn
