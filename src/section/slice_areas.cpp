// Slice areas of the section by material, and the slice centroids.
#include "section/slice_areas.hpp"

#include <cmath>

#include "common/error_numbers.hpp"
#include "common/error_state.hpp"
#include "common/message_box.hpp"
#include "common/output_unit.hpp"
#include "common/unit_constants.hpp"
#include "section/polygon_geometry.hpp"
#include "section/section_work_state.hpp"

namespace quarn {

namespace {

// Spreads a circle of diameter d whose top is at y_top over the slices it
// crosses, handing each slice's part to `add`; the parts sum to `full`
// (the circle's area, or the area a bar of that equivalent circle has).
// The cumulative area above each boundary is kept in SliceWorkArea.
template <class Add>
void Spread_Circle(double d, double y_top, double full, Add add) {
    SectionWorkState& w = SectionWork;
    // Slice numbers grow downward, so the top edge's slice k1 is at or above the bottom edge's
    // slice k2.
    const int k1 = fn_FindSliceY(y_top);
    const int k2 = fn_FindSliceY(y_top - d);
    // A circle inside one slice puts all of `full` there, with no segment calls.
    if (k1 == k2) {
        add(k1, full);
        return;
    }
    w.SliceWorkArea.fill(0.0);
    // SliceWorkArea(k) is the circle's area above the bottom boundary of slice k: the segment cut
    // at depth y_top - SliceBoundaryY(k) below the top.
    for (int k = k1; k <= k2 - 1; ++k)
        w.SliceWorkArea(k) = fn_CircularSegmentArea(d, y_top - w.SliceBoundaryY(k));
    // The bottom slice takes `full` as its cumulative value, so the last difference is the
    // remainder and the parts add up to `full`. E.g. a circle over slices 3 to 5 with cumulative
    // 0.2 and 0.9 and full 1.2 gives 0.2, 0.7 and 0.3.
    w.SliceWorkArea(k2) = full;
    add(k1, w.SliceWorkArea(k1));
    for (int k = k1 + 1; k <= k2; ++k) add(k, w.SliceWorkArea(k) - w.SliceWorkArea(k - 1));
}

// Subtracts `part` from the concrete of every slice.
void Net_Concrete(const SliceArray& part) {
    SectionWorkState& w = SectionWork;
    for (int i = 1; i <= w.Num_Slices; ++i) w.ConcreteSliceArea(i) -= part(i);
}

void Raise_Too_Many_Bars(int n) {
    const int e = kRuntimeErrorTooManyBars;
    // Control comes back after the stop: Compute_Rebar_Slice_Areas returns at once, and
    // Compute_Section_Slice_Areas tests Failed().
    Unit6.Line(Runtime_Error_Title(e));
    Unit6.End_Line();
    Unit6.Line("Problem:  The section has ", I0(n), " bars or strands, more than the ",
               I0(kMaxSectionBars), " that its slices can take.");
    Unit6.Line("Solution: Give the section ", I0(kMaxSectionBars), " bars or strands or fewer.");
    Unit6.End_Line();
    Stop_On_Runtime_Error(e);
}

void Rectangular_Concrete() {
    SectionWorkState& w = SectionWork;
    for (int i = 1; i <= w.Num_Slices; ++i)
        w.ConcreteSliceArea(i) = w.SectionDepth * w.SectionWidth / w.Num_Slices_Real;
}

void Polygonal_Concrete() {
    SectionWorkState& w = SectionWork;
    const double t = w.SliceThickness;
    for (int i = 1; i <= w.Num_Slices; ++i) {
        // Slice i spans from i - 1 to i thicknesses below SectionYMax, and the rotated outline's
        // area between those heights is its concrete.
        const double y_top = w.SectionYMax - (i - 1) * t;
        const double y_bottom = w.SectionYMax - i * t;
        w.ConcreteSliceArea(i) = fn_PolygonAreaBetweenY(w.RotOutlineX, w.RotOutlineY,
                                                        w.Num_Polygon_Sides, y_bottom, y_top);
    }
}

// Kind 12: the core inside the cover takes the full width less twice the
// cover; the rest of each strip is cover.
void Confined_Rectangle() {
    SectionWorkState& w = SectionWork;
    const double W = w.SectionWidth;
    const double c = w.Rebar_Cover;
    const double Wc = W - 2.0 * c;
    // The core band runs from one cover below the top to one cover above the bottom.
    const double y_ct = w.SectionYMax - c;
    const double y_cb = w.SectionYMin + c;
    for (int i = 1; i <= w.Num_Slices; ++i) {
        const double y_t = w.SliceBoundaryY(i - 1);
        const double y_b = w.SliceBoundaryY(i);
        const double gross = W * (y_t - y_b);
        double core = 0.0;
        // The three branches are a slice at or above the core top, a slice wholly in the band, and
        // a slice reaching below the core bottom. E.g. W 12 and c 2 (Wc 8), with a slice from 0.5
        // above to 0.5 below y_ct, give core 8 x 0.5 = 4 and cover 12 - 4 = 8.
        if (y_t > y_ct) {
            core = y_b >= y_ct ? 0.0 : Wc * (y_ct - y_b);
        } else if (y_b >= y_cb) {
            core = Wc * (y_t - y_b);
        } else {
            core = y_t <= y_cb ? 0.0 : Wc * (y_t - y_cb);
        }
        w.ConfinedSliceArea(i) = core;
        w.CoverSliceArea(i) = gross - core;
        // Here the concrete is the whole strip, core plus cover.
        w.ConcreteSliceArea(i) = gross;
    }
}

// Kind 13: cumulative gross and core areas down the slices, differenced.
void Confined_Circle() {
    SectionWorkState& w = SectionWork;
    const double D = w.SectionDepth;
    const double c = w.Rebar_Cover;
    const double Dc = D - 2.0 * c;
    const double t = w.SliceThickness;
    double g_above = 0.0;
    double k_above = 0.0;
    for (int i = 1; i <= w.Num_Slices; ++i) {
        // G is the full circle's area from the top edge down to the bottom of slice i.
        const double G = fn_CircularSegmentArea(D, i * t);
        double K = 0.0;
        // Tests against ±(D/2 - c) put the circle's centre at y = 0. The core circle starts one
        // cover below the top, so its segment depth is i·t - c, and below its bottom the whole
        // core counts.
        if (w.SliceBoundaryY(i) > D / 2.0 - c) K = 0.0;
        else if (w.SliceBoundaryY(i) >= -(D / 2.0 - c)) K = fn_CircularSegmentArea(Dc, i * t - c);
        else K = kPi * Dc * Dc / 4.0;
        const double g = G - g_above;
        const double core = K - k_above;
        g_above = G;
        k_above = K;
        w.ConfinedSliceArea(i) = core;
        // Unlike the rectangle, the concrete here is the core alone: the cover is kept apart and
        // Form_Totals adds it back for this kind, while bars are netted out of the core figure
        // only.
        w.ConcreteSliceArea(i) = core;
        w.CoverSliceArea(i) = g - core;
    }
}

void Form_Totals() {
    SectionWorkState& w = SectionWork;
    double concrete = 0.0;
    double rebar = 0.0;
    for (int i = 1; i <= w.Num_Slices; ++i) concrete += w.ConcreteSliceArea(i);
    // Only this kind keeps its cover outside ConcreteSliceArea, so the cover is added to the total
    // here.
    if (w.i_SectionType == SectionKind::RoundConfined)
        for (int i = 1; i <= w.Num_Slices; ++i) concrete += w.CoverSliceArea(i);
    for (int i = 1; i <= w.Num_Slices; ++i) rebar += w.RebarSliceArea(i);
    w.TotalConcreteArea = concrete;
    w.TotalRebarArea = rebar;
}

} // namespace

void Compute_Concrete_Slice_Areas() {
    SectionWorkState& w = SectionWork;
    double above = 0.0;
    for (int i = 1; i <= w.Num_Slices; ++i) {
        // C is the circle's area above the bottom of slice i; each slice takes the growth in C, so
        // the parts add up to the last C.
        const double C = fn_CircularSegmentArea(w.SectionDepth, i * w.SliceThickness);
        w.ConcreteSliceArea(i) = C - above;
        above = C;
    }
}

void Compute_Rebar_Slice_Areas() {
    SectionWorkState& w = SectionWork;
    // The array is cleared first, so an error or a negative bar count leaves no bar area from an
    // earlier section.
    w.RebarSliceArea.fill(0.0);
    if (w.Num_Bars > kMaxSectionBars) {
        Raise_Too_Many_Bars(w.Num_Bars);
        return;
    }
    if (w.Num_Bars < 0) return;
    auto add = [](int k, double part) { w.RebarSliceArea(k) += part; };
    // The mark is the last prestressed section's: only strands of kinds 9
    // and 10 read it.
    const bool mixed = w.b_Mixed_Strand_Codes && (w.i_Material_Kind == 9 || w.i_Material_Kind == 10);
    if (mixed) w.RebarSliceCodeArea.fill(0.0);
    for (int b = 1; b <= w.Num_Bars; ++b) {
        const double area = w.Bar_Area(b);
        if (mixed) {
            // Code areas go in column code + 1, so code 0 fills column 1. They come on top of the
            // total in RebarSliceArea, which each bar also gets below.
            const int c = w.Bar_Code(b) + 1;
            auto add_code = [c](int k, double part) { w.RebarSliceCodeArea(k, c) += part; };
            // This is the diameter of the circle whose area equals the bar's: an area of 0.31
            // gives about 0.628, half of it above the bar's y and half below.
            const double d = std::sqrt(4.0 * area / kPi);
            const double top = w.RotBarY(b) + d / 2.0;
            const int k = fn_FindSliceY(top);
            if (k == fn_FindSliceY(top - d)) add_code(k, area);
            else Spread_Circle(d, top, area, add_code);
        }
        // The circle of the bar's area, centred on its position: hung from
        // the nominal diameter instead, a strand's area would sit off its
        // position and the prestress would bend the section.
        const double db = std::sqrt(4.0 * area / kPi);
        const double y_top = w.RotBarY(b) + db / 2.0;
        const double y_bottom = y_top - db;
        const int k = fn_FindSliceY(y_top);
        if (k == fn_FindSliceY(y_bottom)) add(k, area);
        else Spread_Circle(db, y_top, area, add);
    }
    // Bar areas come off ConcreteSliceArea, which must already hold the kind's concrete.
    Net_Concrete(w.RebarSliceArea);
}

void Compute_Casing_Slice_Areas() {
    SectionWorkState& w = SectionWork;
    w.CasingSliceArea.fill(0.0);
    const double D = w.SectionDepth;
    const double tc = w.Casing_Wall_Thickness;
    // A wall of 0 or less leaves no casing area.
    if (tc > 0.0) {
        // The outer circle, topped at D/2, less the inner circle one wall lower, leaves the ring.
        // E.g. D 24 and tc 0.5 give π/4 x (576 - 529) ≈ 36.9.
        Spread_Circle(D, D / 2.0, kPi * D * D / 4.0,
                      [](int k, double part) { w.CasingSliceArea(k) += part; });
        const double d = D - 2.0 * tc;
        Spread_Circle(d, D / 2.0 - tc, kPi * d * d / 4.0,
                      [](int k, double part) { w.CasingSliceArea(k) -= part; });
    }
    // Netting is skipped when i_Concrete_Presence is 1.
    if (w.i_Concrete_Presence != 1) Net_Concrete(w.CasingSliceArea);
}

void Compute_Core_Slice_Areas(int k) {
    SectionWorkState& w = SectionWork;
    // Both arrays and the top and bottom slice indices are reset on each call. After several cores
    // they describe only the last one, while the concrete keeps every core's netting.
    w.CoreSliceArea.fill(0.0);
    w.InsideCoreSliceArea.fill(0.0);
    const double dc = w.Inner_Diameter;
    const double y_top = w.RotInnerY(k) + dc / 2.0;
    w.i_CoreTopSlice = fn_FindSliceY(y_top);
    w.i_CoreBottomSlice = fn_FindSliceY(y_top - dc);
    Spread_Circle(dc, y_top, kPi * dc * dc / 4.0,
                  [](int j, double part) { w.CoreSliceArea(j) += part; });
    // The whole circle leaves the concrete, whether the core is a void or a pipe.
    Net_Concrete(w.CoreSliceArea);

    const double tw = w.Core_Wall_Thickness;
    if (tw <= 0.0 && !w.b_Core_Filled) return;  // a void (or solid) core: the whole circle
    // The inner circle is one wall in from each side. E.g. dc 10 and tw 0.5 give d 9 and a ring of
    // π/4 x (100 - 81) ≈ 14.9.
    const double d = dc - 2.0 * tw;
    const bool fill = w.i_Core_Concrete != 1;
    // The inner circle is taken off the core to leave the ring, and is recorded as fill when
    // i_Core_Concrete is not 1. With tw 0 and a filled core the ring is 0 and the fill is the
    // whole circle.
    Spread_Circle(d, y_top - tw, kPi * d * d / 4.0, [fill](int j, double part) {
        w.CoreSliceArea(j) -= part;
        if (fill) w.InsideCoreSliceArea(j) += part;
    });
    // A core that is not filled keeps no fill area, whatever i_Core_Concrete says.
    if (!w.b_Core_Filled) w.InsideCoreSliceArea.fill(0.0);
}

void Compute_HP_Slice_Areas() {
    SectionWorkState& w = SectionWork;
    w.HPSliceArea.fill(0.0);
    double bottom = 0.0;
    double top = 0.0;
    // bottom and top come back as the lowest and highest y of the rotated H outline.
    Compute_Polygon_Y_Range(w.RotHPileX, w.RotHPileY, w.Num_HPile_Points, bottom, top);
    w.i_HPTopSlice = fn_FindSliceY(top);
    w.i_HPBottomSlice = fn_FindSliceY(bottom);
    // Slice k lies between boundary k below and k - 1 above. Slices outside the range keep 0.
    for (int k = w.i_HPTopSlice; k <= w.i_HPBottomSlice; ++k)
        w.HPSliceArea(k) = fn_PolygonAreaBetweenY(w.RotHPileX, w.RotHPileY, w.Num_HPile_Points,
                                                  w.SliceBoundaryY(k), w.SliceBoundaryY(k - 1));
    // A steel pile has no concrete to net (as for a pipe's wall).
    if (w.i_Concrete_Presence != 1) Net_Concrete(w.HPSliceArea);
}

void Compute_Slice_Centroids() {
    SectionWorkState& w = SectionWork;
    if (w.i_SectionType == SectionKind::None) return;
    const double D = w.SectionDepth;
    // Centroids are measured down from the top, slice i's at (i - 0.5)·D/N. D 20 over 40 slices
    // gives 0.25, 0.75, 1.25 and so on.
    w.SliceCentroidY(1) = D / (2.0 * w.Num_Slices);
    for (int i = 1; i <= w.Num_Slices - 1; ++i)
        w.SliceCentroidY(i + 1) = w.SliceCentroidY(i) + D / w.Num_Slices;
}

void Compute_Section_Slice_Areas() {
    SectionWorkState& w = SectionWork;
    const SectionKind kind = w.i_SectionType;
    // Each kind with concrete sets it before its bars, casing, cores or H steel, since these are
    // netted out of ConcreteSliceArea.
    switch (kind) {
    case SectionKind::Rectangle:
    case SectionKind::RectangleVoid:
        Rectangular_Concrete();
        Compute_Rebar_Slice_Areas();
        // After the bar count error the cores are not placed.
        if (Failed()) return;
        if (kind == SectionKind::RectangleVoid) Compute_Core_Slice_Areas(1);
        break;
    case SectionKind::Round:
    case SectionKind::RoundVoid:
        Compute_Concrete_Slice_Areas();
        Compute_Rebar_Slice_Areas();
        if (Failed()) return;
        if (kind == SectionKind::RoundVoid) Compute_Core_Slice_Areas(1);
        break;
    case SectionKind::Cased:
    case SectionKind::CasedPipeCore:
        Compute_Concrete_Slice_Areas();
        Compute_Casing_Slice_Areas();
        Compute_Rebar_Slice_Areas();
        if (Failed()) return;
        if (kind == SectionKind::CasedPipeCore) Compute_Core_Slice_Areas(1);
        break;
    case SectionKind::Pipe:
        // A pipe gets only its casing; no concrete areas are set here.
        Compute_Casing_Slice_Areas();
        break;
    case SectionKind::Polygon:
    case SectionKind::PolygonVoid:
        Polygonal_Concrete();
        Compute_Rebar_Slice_Areas();
        if (Failed()) return;
        if (kind == SectionKind::PolygonVoid)
            for (int k = 1; k <= w.Num_Inner_Points; ++k) Compute_Core_Slice_Areas(k);
        break;
    case SectionKind::RectangleConfined:
        Confined_Rectangle();
        Compute_Rebar_Slice_Areas();
        // The confined kinds have no early test; the test after the switch catches a bar count
        // error.
        break;
    case SectionKind::RoundConfined:
        Confined_Circle();
        Compute_Rebar_Slice_Areas();
        break;
    case SectionKind::CasedHCoreStrong:
    case SectionKind::CasedHCoreWeak:
        Compute_Concrete_Slice_Areas();
        Compute_Casing_Slice_Areas();
        Compute_Rebar_Slice_Areas();
        if (Failed()) return;
        Compute_HP_Slice_Areas();
        break;
    case SectionKind::HStrong:
    case SectionKind::HWeak:
        Compute_HP_Slice_Areas();
        break;
    default:  // no kind: no slices
        return;
    }
    if (Failed()) return;
    // Steel kinds skip the totals.
    if (!Is_Steel_Kind(kind)) Form_Totals();
}

} // namespace quarn
