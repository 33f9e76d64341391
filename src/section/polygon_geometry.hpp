// Plane geometry of the section set-up: rotating polygons, their y range
// and area, the area of a polygon below or between horizontal lines, the
// area of a circular segment, and the slice that holds a given y. A polygon
// is a pair of 300-entry arrays, x then y, with a vertex count; its vertices
// go counter-clockwise for a positive area.
#pragma once

#include "section/section_work_state.hpp"

namespace quarn {

// Zeroes all 300 entries of the target, then rotates the first n source
// vertices by RotationMatrix into it. Source and target must differ.
void Transform_Polygon(const PolygonArray& sx, const PolygonArray& sy, PolygonArray& tx,
                       PolygonArray& ty, int n);

// Smallest and largest y of the first n vertices (vertex 1's for n < 2).
void Compute_Polygon_Y_Range(const PolygonArray& x, const PolygonArray& y, int n,
                             double& ymin, double& ymax);

// Signed shoelace area; 0 for fewer than 3 vertices or more than Num_Slices.
double fn_PolygonArea(const PolygonArray& x, const PolygonArray& y, int n);

// Area of the part of the polygon with y <= c, by clipping it into the work
// polygon ClipX/ClipY.
double fn_ClippedPolygonArea(const PolygonArray& x, const PolygonArray& y, int n, double c);

// Area of the part of the polygon between y_low and y_high.
double fn_PolygonAreaBetweenY(const PolygonArray& x, const PolygonArray& y, int n,
                              double y_low, double y_high);

// Arc cosine in radians by the arctangent rule, its argument clamped to
// -1..1 beyond 0.99 in magnitude.
double fn_ArcCos(double x);

// Area of the part of a circle of diameter d above a chord h below its top:
// 0 for h <= 0, the whole circle for h >= d. A circle of no size has none.
double fn_CircularSegmentArea(double d, double h);

// The slice (1 to Num_Slices) whose top boundary is at or above y and whose
// bottom boundary is below it; slice 1 above the top face and the last
// slice below the bottom face, so nothing outside the slices is lost.
int fn_FindSliceY(double y);

} // namespace quarn
