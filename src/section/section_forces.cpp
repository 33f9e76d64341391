// Axial force of the section and its bending moment by material.
#include "section/section_forces.hpp"

#include "section/concrete_models.hpp"
#include "section/section_work_state.hpp"
#include "section/slice_span.hpp"
#include "section/steel_models.hpp"

namespace quarn {

namespace {

// Slices lo..hi that exist; an empty or unset range gives none.
inline int Lo(int lo) { return lo < 1 ? 1 : lo; }
// Hi clamps to Num_Slices as Lo clamps to 1, so a range past either end is cut back to the slices
// that exist, and an inverted range such as lo 5, hi 3 makes the loop below run zero times.
inline int Hi(int hi) { return hi > SectionWork.Num_Slices ? SectionWork.Num_Slices : hi; }

// force(i) = stress(i) * area(i) over slices lo..hi; returns their sum.
double Slice_Forces(const SliceArray& stress, const SliceArray& area, SliceArray& force, int lo,
                    int hi) {
    // Slices() is indexed from 0 for slice 1, so slice lo sits at offset lo - 1; a lo of 0 or
    // below starts at offset 0.
    const int first = Lo(lo) - 1;
    // The top end is clamped to Slice_Count(), the number of slices the arrays hold, and not
    // through Hi.
    const int last = hi > Slice_Count() ? Slice_Count() : hi;
    // The restrict pointers promise the compiler that stress, area and force never overlap, so a
    // caller must not pass the same array as both the force and one of the inputs.
    const double* __restrict s = Slices(stress);
    const double* __restrict a = Slices(area);
    double* __restrict f = Slices(force);
    double sum = 0.0;
    // For lo 0 and hi 3 with ten slices this runs offsets 0 to 2, which are slices 1 to 3. Force
    // entries outside the range are not written and keep whatever they held.
    for (int i = first; i < last; ++i) {
        f[i] = s[i] * a[i];
        sum += f[i];
    }
    return sum;
}

// The H shape writes its forces into SteelSliceForce, the same array the core uses, but only over
// its own slice range. Compute_HPile_Moment reads that range back.
void Compute_HPile_Force() {
    SectionWorkState& w = SectionWork;
    w.Force_HPile = Slice_Forces(w.SteelSliceStress, w.HPSliceArea, w.SteelSliceForce,
                                 w.i_HPTopSlice, w.i_HPBottomSlice);
}

// Lever arm of slice i about mid-depth.
inline double Arm(int i) { return SectionWork.SectionDepth / 2.0 - SectionWork.SliceCentroidY(i); }

// Stress times area is taken again here rather than read from a force array, so this moment
// depends only on the stresses and areas as they stand.
double Stress_Moment(const SliceArray& stress, const SliceArray& area) {
    double sum = 0.0;
    for (int i = 1; i <= SectionWork.Num_Slices; ++i) sum += stress(i) * area(i) * Arm(i);
    return sum;
}

// This moment sums the force array, so it is valid only after the matching Slice_Forces call has
// filled that range.
double Force_Moment(const SliceArray& force, int lo, int hi) {
    double sum = 0.0;
    for (int i = Lo(lo); i <= Hi(hi); ++i) sum += force(i) * Arm(i);
    return sum;
}

} // namespace

// Cover and confined concrete are each summed over every slice, and their total becomes the
// concrete force that the confined kinds add to the bars.
void Compute_Concrete_Force() {
    SectionWorkState& w = SectionWork;
    w.Force_Cover =
        Slice_Forces(w.CoverConcreteStress, w.CoverSliceArea, w.CoverSliceForce, 1, w.Num_Slices);
    w.Force_Confined = Slice_Forces(w.ConfinedConcreteStress, w.ConfinedSliceArea,
                                    w.ConfinedSliceForce, 1, w.Num_Slices);
    w.Force_Concrete = w.Force_Confined + w.Force_Cover;
}

void Compute_Rebar_Force() {
    SectionWorkState& w = SectionWork;
    w.Force_Rebar =
        Slice_Forces(w.RebarSliceStress, w.RebarSliceArea, w.RebarSliceForce, 1, w.Num_Slices);
}

void Compute_Casing_Force() {
    SectionWorkState& w = SectionWork;
    // The negated test treats a zero, negative or NaN wall thickness as no casing.
    if (!(w.Casing_Wall_Thickness > 0.0)) {
        w.Force_Casing = 0.0;
        // The casing forces are zeroed so that Compute_Casing_Moment, which sums CasingSliceForce,
        // gives 0 for a section without a casing.
        w.CasingSliceForce.fill(0.0);
        return;
    }
    w.Force_Casing =
        Slice_Forces(w.CasingSliceStress, w.CasingSliceArea, w.CasingSliceForce, 1, w.Num_Slices);
}

void Compute_Core_Force() {
    SectionWorkState& w = SectionWork;
    if (!(w.Inner_Diameter > 0.0)) {
        // No core: its moment must not sum forces an earlier section left.
        w.Force_Core = 0.0;
        // The whole array is filled with zeros, including slices outside the core range.
        w.SteelSliceForce.fill(0.0);
        return;
    }
    w.Force_Core = Slice_Forces(w.SteelSliceStress, w.CoreSliceArea, w.SteelSliceForce,
                                w.i_CoreTopSlice, w.i_CoreBottomSlice);
}

void Compute_Concrete_Force_Inside_Core() {
    SectionWorkState& w = SectionWork;
    // When i_Core_Concrete is 1 or the core is not filled, the fill carries no force and
    // InsideCoreSliceForce is not written.
    if (w.i_Core_Concrete == 1 || !w.b_Core_Filled) {
        w.Force_Inside_Core = 0.0;
        return;
    }
    w.Force_Inside_Core = Slice_Forces(w.InsideCoreConcreteStress, w.InsideCoreSliceArea,
                                       w.InsideCoreSliceForce, 1, w.Num_Slices);
}

void Compute_Axial_Thrust_Force(double na_depth) {
    SectionWorkState& w = SectionWork;
    // The curvature of the current moment-curvature point and thrust sets the slice strains about
    // na_depth, and the forces are then summed from those strains.
    Compute_Slice_Strains(w.MPhi_Curvature(w.i_MPhi_Point, w.i_MPhi_Thrust), na_depth);
    Compute_Section_Forces();
}

void Compute_Axial_Thrust_Forces(const double* depths, int m, double* totals) {
    SectionWorkState& w = SectionWork;
    const SectionKind kind = w.i_SectionType;
    // Only these four kinds, bars in unconfined concrete, can take the batched path.
    const bool bars_in_concrete = kind == SectionKind::Rectangle || kind == SectionKind::Round || kind == SectionKind::Polygon || kind == SectionKind::PolygonVoid;
    // All conditions must hold for the batch. Otherwise each depth goes through the full
    // single-depth path below.
    if (m >= 1 && m <= kMaxForceDepths && bars_in_concrete && Slice_Count() >= 1 &&
        Unconfined_Concrete_Batch_Applies(depths, m) && Plain_Rebar_Batch_Applies()) {
        double concrete[kMaxForceDepths];
        double rebar[kMaxForceDepths];
        // The batch clears the yield flag just as Compute_Section_Forces does at its start, so
        // that the flag ends up as a sequence of single calls would leave it.
        w.b_Steel_Yielded = false;
        Compute_Concrete_Forces_At_Depths(depths, m, concrete);
        Compute_Rebar_Forces_At_Depths(depths, m, rebar);
        for (int j = 0; j < m; ++j) totals[j] = concrete[j] + rebar[j];
        // The last depth's total is stored so that Total_Axial_Force matches what the last of m
        // sequential calls would leave.
        w.Total_Axial_Force = totals[m - 1];
        return;
    }
    // Each call overwrites the shared slice state, so after the loop that state belongs to
    // depths[m-1]. When m is 0 or below, totals is not written.
    for (int j = 0; j < m; ++j) {
        Compute_Axial_Thrust_Force(depths[j]);
        totals[j] = w.Total_Axial_Force;
    }
}

void Compute_Section_Forces() {
    SectionWorkState& w = SectionWork;
    // The yield flag starts lowered at every evaluation, and the stress routines of the kind may
    // raise it.
    w.b_Steel_Yielded = false;

    switch (w.i_SectionType) {
    case SectionKind::Rectangle:
    case SectionKind::Round:
    case SectionKind::Polygon:
        Compute_Concrete_Slice_Stresses_And_Forces();
        Compute_Steel_Slice_Stresses_And_Rebar_Force();
        w.Total_Axial_Force = w.Force_Concrete + w.Force_Rebar;
        break;
    case SectionKind::RectangleVoid:
        Compute_Concrete_Slice_Stresses_And_Forces();
        Compute_Steel_Slice_Stresses_And_Rebar_Force();
        // The core's steel stresses must be set before Compute_Core_Force, which multiplies
        // SteelSliceStress by the core areas.
        Compute_Steel_Part1_Stresses();
        Compute_Core_Force();
        w.Total_Axial_Force = w.Force_Concrete + w.Force_Rebar + w.Force_Core;
        break;
    case SectionKind::RoundVoid:
        Compute_Concrete_Slice_Stresses_And_Forces();
        Compute_Steel_Slice_Stresses_And_Rebar_Force();
        Compute_Steel_Part1_Stresses();
        Compute_Core_Force();
        // The fill stresses come before the fill force, which reads InsideCoreConcreteStress.
        Compute_Concrete_Slice_Stresses_Exp();
        Compute_Concrete_Force_Inside_Core();
        w.Total_Axial_Force = w.Force_Concrete + w.Force_Rebar + w.Force_Core + w.Force_Inside_Core;
        break;
    case SectionKind::Cased:
        Compute_Concrete_Slice_Stresses_And_Forces();
        // The casing stresses must come before Compute_Casing_Force reads CasingSliceStress.
        Compute_Steel_Part3_Stresses();
        Compute_Casing_Force();
        Compute_Steel_Slice_Stresses_And_Rebar_Force();
        w.Total_Axial_Force = w.Force_Concrete + w.Force_Casing + w.Force_Rebar;
        break;
    case SectionKind::CasedPipeCore:
        Compute_Concrete_Slice_Stresses_And_Forces();
        Compute_Steel_Part3_Stresses();
        Compute_Casing_Force();
        Compute_Steel_Slice_Stresses_And_Rebar_Force();
        Compute_Steel_Part1_Stresses();
        Compute_Core_Force();
        Compute_Concrete_Slice_Stresses_Exp();
        Compute_Concrete_Force_Inside_Core();
        w.Total_Axial_Force =
            w.Force_Casing + w.Force_Core + w.Force_Inside_Core + w.Force_Concrete + w.Force_Rebar;
        break;
    case SectionKind::Pipe:
        Compute_Steel_Part3_Stresses();
        Compute_Casing_Force();
        w.Total_Axial_Force = w.Force_Casing;
        break;
    case SectionKind::PolygonVoid:
        Compute_Concrete_Slice_Stresses_And_Forces();
        Compute_Steel_Slice_Stresses_And_Rebar_Force();
        w.Total_Axial_Force = w.Force_Concrete + w.Force_Rebar;
        break;
    case SectionKind::RectangleConfined:
    case SectionKind::RoundConfined:
        // The cover runs second, so its cracked flag is the one that stands.
        Compute_Confined_Concrete_Stresses();
        Compute_Plain_Concrete_Stresses();
        Compute_Rebar_Strain_Hardening_Stresses();
        Compute_Concrete_Force();
        Compute_Rebar_Force();
        w.Total_Axial_Force = w.Force_Concrete + w.Force_Rebar;
        break;
    case SectionKind::CasedHCoreStrong:
    case SectionKind::CasedHCoreWeak:
        Compute_Concrete_Slice_Stresses_And_Forces();
        Compute_Steel_Part3_Stresses();
        Compute_Casing_Force();
        Compute_Steel_Slice_Stresses_And_Rebar_Force();
        // The H stresses fill SteelSliceStress before Compute_HPile_Force sums them over the H
        // slice range.
        Compute_Steel_Part2_Stresses();
        Compute_HPile_Force();
        w.Total_Axial_Force = w.Force_Concrete + w.Force_Casing + w.Force_Rebar + w.Force_HPile;
        break;
    case SectionKind::HStrong:
    case SectionKind::HWeak:
        Compute_Steel_Part2_Stresses();
        Compute_HPile_Force();
        w.Total_Axial_Force = w.Force_HPile;
        break;
    default:  // no kind: the force keeps its value
        break;
    }
}

// The unconfined kinds read the single concrete stress and area arrays. The confined kinds use
// Compute_Concrete_Moment_Parts instead.
void Compute_Concrete_Moment() {
    SectionWorkState& w = SectionWork;
    w.Moment_Concrete = Stress_Moment(w.SliceConcreteStress, w.ConcreteSliceArea);
}

void Compute_Concrete_Moment_Parts() {
    SectionWorkState& w = SectionWork;
    double confined = 0.0;
    double cover = 0.0;
    // A single pass over the slices gives both the confined sum and the cover sum.
    for (int i = 1; i <= w.Num_Slices; ++i) {
        confined += w.ConfinedConcreteStress(i) * w.ConfinedSliceArea(i) * Arm(i);
        cover += w.CoverConcreteStress(i) * w.CoverSliceArea(i) * Arm(i);
    }
    w.Moment_Confined = confined;
    w.Moment_Cover = cover;
    w.Moment_Concrete = confined + cover;
}

void Compute_Concrete_Core_Moment() {
    SectionWorkState& w = SectionWork;
    w.Moment_Inside_Core = Stress_Moment(w.InsideCoreConcreteStress, w.InsideCoreSliceArea);
}

void Compute_Rebar_Moment() {
    SectionWorkState& w = SectionWork;
    w.Moment_Rebar = Force_Moment(w.RebarSliceForce, 1, w.Num_Slices);
}

void Compute_Core_Moment() {
    SectionWorkState& w = SectionWork;
    w.Moment_Core = Force_Moment(w.SteelSliceForce, w.i_CoreTopSlice, w.i_CoreBottomSlice);
}

void Compute_Casing_Moment() {
    SectionWorkState& w = SectionWork;
    w.Moment_Casing = Force_Moment(w.CasingSliceForce, 1, w.Num_Slices);
}

void Compute_HPile_Moment() {
    SectionWorkState& w = SectionWork;
    w.Moment_HPile = Force_Moment(w.SteelSliceForce, w.i_HPTopSlice, w.i_HPBottomSlice);
}

// The pipe's steel lives in the casing arrays, which Compute_Casing_Force fills for the Pipe kind,
// so its moment is written to Moment_Casing.
void Compute_Steel_Pipe_Moment() {
    SectionWorkState& w = SectionWork;
    w.Moment_Casing = Force_Moment(w.CasingSliceForce, 1, w.Num_Slices);
}

double fn_SectionMaterialMoment(bool& known) {
    SectionWorkState& w = SectionWork;
    // The six material moments are cleared first, so any moment not computed for the kind reads 0
    // afterwards.
    w.Moment_Concrete = 0.0;
    w.Moment_Core = 0.0;
    w.Moment_HPile = 0.0;
    w.Moment_Inside_Core = 0.0;
    w.Moment_Rebar = 0.0;
    w.Moment_Casing = 0.0;
    known = true;
    switch (w.i_SectionType) {
    case SectionKind::Rectangle:
    case SectionKind::Round:
    case SectionKind::Polygon:
    case SectionKind::PolygonVoid:
        Compute_Concrete_Moment();
        Compute_Rebar_Moment();
        return w.Moment_Concrete + w.Moment_Rebar;
    case SectionKind::RectangleVoid:
        Compute_Concrete_Moment();
        Compute_Rebar_Moment();
        Compute_Core_Moment();
        return w.Moment_Concrete + w.Moment_Rebar + w.Moment_Core;
    case SectionKind::RoundVoid:
        Compute_Concrete_Moment();
        Compute_Rebar_Moment();
        Compute_Core_Moment();
        Compute_Concrete_Core_Moment();
        return w.Moment_Concrete + w.Moment_Rebar + w.Moment_Core + w.Moment_Inside_Core;
    case SectionKind::Cased:
        Compute_Concrete_Moment();
        Compute_Rebar_Moment();
        Compute_Casing_Moment();
        return w.Moment_Concrete + w.Moment_Rebar + w.Moment_Casing;
    case SectionKind::CasedPipeCore:
        Compute_Concrete_Moment();
        Compute_Rebar_Moment();
        Compute_Casing_Moment();
        Compute_Core_Moment();
        Compute_Concrete_Core_Moment();
        return w.Moment_Concrete + w.Moment_Rebar + w.Moment_Casing + w.Moment_Core +
               w.Moment_Inside_Core;
    case SectionKind::Pipe:
        Compute_Steel_Pipe_Moment();
        return w.Moment_Casing;
    case SectionKind::RectangleConfined:
    case SectionKind::RoundConfined:
        Compute_Concrete_Moment_Parts();
        Compute_Rebar_Moment();
        return w.Moment_Concrete + w.Moment_Rebar;
    case SectionKind::CasedHCoreStrong:
    case SectionKind::CasedHCoreWeak:
        Compute_Concrete_Moment();
        Compute_Rebar_Moment();
        Compute_Casing_Moment();
        Compute_HPile_Moment();
        return w.Moment_Concrete + w.Moment_Rebar + w.Moment_Casing + w.Moment_HPile;
    case SectionKind::HStrong:
    case SectionKind::HWeak:
        Compute_HPile_Moment();
        return w.Moment_HPile;
    // A kind outside the cases leaves every moment at 0 and reports it as unknown.
    default:
        known = false;
        return 0.0;
    }
}

} // namespace quarn
