// Section geometry set-up: the bending frame, the polygons of the section
// and the slice boundaries, then everything the stress models read.
#include "section/section_geometry.hpp"

#include <cmath>

#include "common/error_state.hpp"
#include "section/concrete_models.hpp"
#include "section/polygon_geometry.hpp"
#include "section/prestress.hpp"
#include "section/section_work_state.hpp"
#include "section/slice_areas.hpp"

namespace quarn {

namespace {

// Bars are rotated with Transform_Polygon, so the bar capacity must equal the polygon capacity.
static_assert(kMaxSectionBars == kPolygonRoom, "bars rotate as polygons");

constexpr int kHPoints = 12;

// The outline rectangle of kinds 1, 2 and 12, from its bottom-left corner.
void Build_Rectangle() {
    SectionWorkState& w = SectionWork;
    const double W = w.SectionWidth;
    const double D = w.SectionDepth;
    // The corners run counter-clockwise about the origin. For example, W 24 and D 36 give
    // (-12,-18), (12,-18), (12,18) and (-12,18).
    w.OutlineX(1) = -W / 2.0; w.OutlineY(1) = -D / 2.0;
    w.OutlineX(2) = W / 2.0;  w.OutlineY(2) = -D / 2.0;
    w.OutlineX(3) = W / 2.0;  w.OutlineY(3) = D / 2.0;
    w.OutlineX(4) = -W / 2.0; w.OutlineY(4) = D / 2.0;
    w.Num_Polygon_Sides = 4;
}

// The twelve corners of an H of depth d (between the outer flange faces)
// and flange width b: flanges across the bending direction for the strong
// axis, along it for the weak axis.
void Build_H(double d, double b, bool strong) {
    SectionWorkState& w = SectionWork;
    const double tf = w.HP_Flange_Thickness;
    const double tw = w.HP_Web_Thickness;
    // In the strong-axis case, the flanges lie at y = ±d/2 and span b in x, with a web tw wide
    // about x = 0 between them.
    const double strong_pts[kHPoints][2] = {
        {-b / 2, -d / 2},       {b / 2, -d / 2},        {b / 2, -d / 2 + tf},
        {tw / 2, -d / 2 + tf},  {tw / 2, d / 2 - tf},   {b / 2, d / 2 - tf},
        {b / 2, d / 2},         {-b / 2, d / 2},        {-b / 2, d / 2 - tf},
        {-tw / 2, d / 2 - tf},  {-tw / 2, -d / 2 + tf}, {-b / 2, -d / 2 + tf}};
    // The weak-axis points are the strong-axis outline with x and y swapped, so the flanges stand
    // at x = ±d/2.
    const double weak_pts[kHPoints][2] = {
        {-d / 2, -b / 2},       {-d / 2 + tf, -b / 2},  {-d / 2 + tf, -tw / 2},
        {d / 2 - tf, -tw / 2},  {d / 2 - tf, -b / 2},   {d / 2, -b / 2},
        {d / 2, b / 2},         {d / 2 - tf, b / 2},    {d / 2 - tf, tw / 2},
        {-d / 2 + tf, tw / 2},  {-d / 2 + tf, b / 2},   {-d / 2, b / 2}};
    const double (*pts)[2] = strong ? strong_pts : weak_pts;
    for (int i = 1; i <= kHPoints; ++i) {
        w.HPileX(i) = pts[i - 1][0];
        w.HPileY(i) = pts[i - 1][1];
    }
    w.Num_HPile_Points = kHPoints;
    // The H outline is rotated into the bending frame.
    Transform_Polygon(w.HPileX, w.HPileY, w.RotHPileX, w.RotHPileY, kHPoints);
}

void Rotate_Outline() {
    SectionWorkState& w = SectionWork;
    Transform_Polygon(w.OutlineX, w.OutlineY, w.RotOutlineX, w.RotOutlineY, w.Num_Polygon_Sides);
}

void Rotate_Bars() {
    SectionWorkState& w = SectionWork;
    Transform_Polygon(w.Bar_X, w.Bar_Y, w.RotBarX, w.RotBarY, w.Num_Bars);
}

void Rotate_Inner_Points(int n) {
    SectionWorkState& w = SectionWork;
    Transform_Polygon(w.InnerPointX, w.InnerPointY, w.RotInnerX, w.RotInnerY, n);
}

// Slices from the top of the rotated outline down to its bottom.
void Polygon_Frame() {
    SectionWorkState& w = SectionWork;
    Compute_Polygon_Y_Range(w.RotOutlineX, w.RotOutlineY, w.Num_Polygon_Sides, w.SectionYMin,
                            w.SectionYMax);
    w.SectionDepth = w.SectionYMax - w.SectionYMin;
    // Boundary 0 lies at the top, SectionYMax, and each later boundary steps down one slice
    // thickness. For example, a depth of 36 over 100 slices gives a thickness of 0.36.
    w.SliceThickness = std::fabs(w.SectionDepth) / w.Num_Slices_Real;
    for (int i = 0; i <= w.Num_Slices; ++i)
        w.SliceBoundaryY(i) = w.SectionYMax - i * w.SliceThickness;
}

// Slices over a depth L centred on the section's centre.
void Centred_Frame(double L) {
    SectionWorkState& w = SectionWork;
    w.SliceThickness = L / w.Num_Slices_Real;
    // The boundaries run from L/2 at index 0 down to -L/2 at index Num_Slices, symmetric about 0.
    for (int i = 0; i <= w.Num_Slices; ++i) w.SliceBoundaryY(i) = L / 2.0 - i * w.SliceThickness;
}

// Depth of the rotated H in the bending direction.
void H_Depth() {
    SectionWorkState& w = SectionWork;
    double lo = 0.0;
    double hi = 0.0;
    Compute_Polygon_Y_Range(w.RotHPileX, w.RotHPileY, w.Num_HPile_Points, lo, hi);
    // Only SectionDepth changes here. The slice frame of the H kinds is still taken from the
    // nominal size.
    w.SectionDepth = hi - lo;
}

} // namespace

void Initialize_EI_Vars(double loading_angle, int concrete_model) {
    SectionWorkState& w = SectionWork;
    const SectionKind kind = w.i_SectionType;

    w.SectionDepth = w.Nominal_Depth;
    // For every kind other than the rectangles, the width is set to the depth.
    w.SectionWidth = (kind == SectionKind::Rectangle || kind == SectionKind::RectangleVoid || kind == SectionKind::RectangleConfined) ? w.Nominal_Width : w.Nominal_Depth;

    const double s = std::sin(loading_angle);
    const double c = std::cos(loading_angle);
    // The matrix is [c, -s; s, c], a rotation by loading_angle. std::sin and std::cos take the
    // angle in radians.
    w.RotationMatrix(1, 1) = c;
    w.RotationMatrix(2, 1) = s;
    w.RotationMatrix(1, 2) = -s;
    w.RotationMatrix(2, 2) = c;

    switch (kind) {
    case SectionKind::Rectangle:
    case SectionKind::RectangleVoid:
    case SectionKind::RectangleConfined:
        Build_Rectangle();
        Rotate_Outline();
        Rotate_Bars();
        // The rectangular void rotates only its first inner point.
        if (kind == SectionKind::RectangleVoid) Rotate_Inner_Points(1);
        Polygon_Frame();
        break;
    case SectionKind::Round:
    case SectionKind::RoundConfined:
        Rotate_Bars();
        Centred_Frame(w.SectionDepth);
        break;
    case SectionKind::RoundVoid:
    case SectionKind::CasedPipeCore:
        Rotate_Bars();
        Rotate_Inner_Points(1);
        Centred_Frame(w.Nominal_Depth);
        break;
    case SectionKind::Cased:
        Rotate_Bars();
        Centred_Frame(w.Nominal_Depth);
        break;
    case SectionKind::Pipe:
        w.SectionDepth = w.Nominal_Depth;
        Centred_Frame(w.Nominal_Depth);
        break;
    case SectionKind::Polygon:
    case SectionKind::PolygonVoid:
        Rotate_Outline();
        Rotate_Bars();
        // The polygon void rotates all of its inner points, and only when it has any.
        if (kind == SectionKind::PolygonVoid && w.Num_Inner_Points > 0) Rotate_Inner_Points(w.Num_Inner_Points);
        Polygon_Frame();
        break;
    case SectionKind::CasedHCoreStrong:
    case SectionKind::CasedHCoreWeak:
        Build_H(w.HCore_Depth, w.HCore_Width, kind == SectionKind::CasedHCoreStrong);
        Rotate_Bars();
        Centred_Frame(w.Nominal_Depth);
        break;
    case SectionKind::HStrong:
        Build_H(w.Nominal_Depth, w.Nominal_Width, true);
        H_Depth();
        Centred_Frame(w.Nominal_Depth);
        break;
    case SectionKind::HWeak:
        // Bent about its weak axis the shape is sliced across its flanges.
        Build_H(w.Nominal_Depth, w.Nominal_Width, false);
        H_Depth();
        // The weak-axis H is sliced over its nominal width rather than its depth.
        Centred_Frame(w.Nominal_Width);
        break;
    default:  // no kind: no geometry
        break;
    }

    // If the slice areas fail, the centroids, the confinement parameters and the prestress strains
    // are all skipped.
    Compute_Section_Slice_Areas();
    if (Failed()) return;
    Compute_Slice_Centroids();
    Compute_Mander_Park_Parameters(concrete_model);
    // Prestress bending strains are computed only when i_Material_Kind is 3 or more and only on
    // the first moment-curvature row.
    if (w.i_Material_Kind >= 3 && w.i_MPhi_Row == 1) Calc_Bending_Strains_Due_To_Prestressing();
}

} // namespace quarn
