// Stress models of the bars, strands, cores, H shapes and casings.
#include "section/steel_models.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "common/error_state.hpp"
#include "common/model_keys.hpp"
#include "common/pile_sections.hpp"
#include "section/section_forces.hpp"
#include "section/section_work_state.hpp"
#include "section/slice_span.hpp"

namespace quarn {

namespace {

// The strand and special-bar laws are published in ksi.
constexpr double kKPaPerKsi = 6894.757291;
constexpr double kStrandModulus = 28500.0;    // ksi, linear branch of the strand laws
constexpr double kSpecialBarModulus = 29000.0; // ksi, smooth and deformed bars

// Material kinds (i_Material_Kind).
enum Material {
    kRebar = 2, kStrand250 = 4, kStrand270 = 5, kStrand300 = 6, kSmooth145 = 7,
    kSmooth160 = 8, kDeformed = 9, kCable = 10,
};

// Elastic-perfectly plastic over slices lo..hi of the areas given.
void Elastic_Plastic(const SliceArray& area, int lo, int hi, double E, double fy,
                     SliceArray& stress) {
    SectionWorkState& w = SectionWork;
    if (lo < 1) lo = 1;
    if (hi > w.Num_Slices) hi = w.Num_Slices;
    for (int i = lo; i <= hi; ++i) {
        if (!(area(i) > 0.0)) continue;
        double s = w.SliceStrain(i) * E;
        if (s > fy) {
            s = fy;
            w.b_Steel_Yielded = true;
        } else if (s < -fy) {
            s = -fy;
            w.b_Steel_Yielded = true;
        }
        stress(i) = s;
    }
}

// The 0-based positions of the slices of the first n whose bar area is
// above 0, top down, and their count. The areas do not change while a
// section's neutral axis is searched: the list is found again only when
// the slice count or a bar area differs from those it was last found for.
const int* Bar_Slices(int n, int& count) {
    SectionWorkState& w = SectionWork;
    const double* area = Slices(w.RebarSliceArea);
    double* seen = Slices(w.Bar_Slice_Area_Seen);
    int* index = &w.Bar_Slice_Index(1);
    if (w.Num_Bar_Slices < 0 || w.Bar_Slices_Count_Seen != n ||
        std::memcmp(area, seen, sizeof(double) * std::size_t(n)) != 0) {
        int m = 0;
        bool zero = true;
        for (int i = 0; i < n; ++i) {
            seen[i] = area[i];
            if (area[i] > 0.0) index[m++] = i;
            else if (std::bit_cast<std::uint64_t>(area[i]) != 0) zero = false;
        }
        w.Num_Bar_Slices = m;
        w.Bar_Slices_Count_Seen = n;
        w.b_Bar_Free_Areas_Zero = zero;
    }
    count = w.Num_Bar_Slices;
    return index;
}

// Reinforcing bars without strain hardening: the stress limit is tested
// on the elastic stress, then the stresses are cut at the yield stress.
void Plain_Rebar() {
    SectionWorkState& w = SectionWork;
    const double E = w.Rebar_Es;
    const double fy = w.Rebar_Fy;
    const double limit = w.Bar_Stress_Limit;
    const int n = Slice_Count();
    const double* __restrict strain = Slices(w.SliceStrain);
    const double* __restrict area = Slices(w.RebarSliceArea);
    double* __restrict stress = Slices(w.RebarSliceStress);
    bool above = false;
    bool yielded = false;
    // The elastic stress of a slice with bars and its limit test, then the
    // cut at the yield stress.
    const auto bar_slice = [&](int i) {
        double s = strain[i] * E;
        if (std::fabs(s) > limit) above = true;
        if (s > fy) s = fy;
        else if (s < -fy) s = -fy;
        else {
            stress[i] = s;
            return;
        }
        stress[i] = s;
        yielded = true;
    };
    if (fy >= 0.0) {
        // The cut leaves the 0 of a slice without bars as it is.
        int count = 0;
        const int* index = Bar_Slices(n, count);
        for (int k = 0; k < count; ++k) bar_slice(index[k]);
    } else {
        for (int i = 0; i < n; ++i) {
            if (area[i] > 0.0) {
                bar_slice(i);
                continue;
            }
            double& s = stress[i];
            if (s > fy) s = fy;
            else if (s < -fy) s = -fy;
        }
    }
    if (above) w.b_Bar_Stress_Above_Limit = true;
    if (yielded && w.Num_Bars >= 1) w.b_Steel_Yielded = true;
}

// Park's strain-hardening curve of the bars of confined sections.
void Hardening_Rebar() {
    SectionWorkState& w = SectionWork;
    const double E = w.Rebar_Es;
    const double fy = w.Rebar_Fy;
    const double ey = fy / E;
    const double esh = w.Strain_Hardening_Values(2);
    const double esu = w.Steel_Ultimate_Strain;
    const double mu = w.Strain_Hardening_Values(1);
    const double r = esu - esh;
    const double q = 30.0 * r + 1.0;
    const double m = (mu * q * q - 60.0 * r - 1.0) / (15.0 * r * r);
    for (int i = 1; i <= w.Num_Slices; ++i) {
        const double e = w.SliceStrain(i);
        const double a = std::fabs(e);
        const bool has_bars = w.RebarSliceArea(i) > 0.0;
        if (has_bars && a >= ey) w.b_Steel_Yielded = true;
        const double sign = e < 0.0 ? -1.0 : 1.0;
        double s = 0.0;
        if (a <= ey) {
            s = e * E;
        } else if (a <= esh) {
            s = sign * fy;
        } else if (a <= esu) {
            const double x = a - esh;
            s = sign * fy * ((m * x + 2.0) / (60.0 * x + 2.0) + x * (60.0 - m) / (2.0 * q * q));
        } else {
            s = sign * mu * fy;
        }
        if (has_bars) w.RebarSliceStress(i) = s;
        if (std::fabs(w.RebarSliceStress(i)) > w.Bar_Stress_Limit)
            w.b_Bar_Stress_Above_Limit = true;
    }
}

// Seven-wire strand: linear to the knee strain, then fpu - a/(e - e1),
// never beyond fpu; symmetric in tension and compression. `knee_in` says
// whether the knee strain itself lies on the compression-side linear
// branch (the 270 law) or on the curve (the 250 and 300 laws).
inline double Strand_Law(double e, double fpu, double knee, double a, double e1, bool knee_in) {
    const bool low = knee_in ? e < -knee : e <= -knee;
    if (low) {
        const double s = -fpu + a / (std::fabs(e) - e1);
        return s > -fpu ? s : -fpu;
    }
    if (e <= knee) return kStrandModulus * e;
    const double s = fpu - a / (e - e1);
    return s < fpu ? s : fpu;
}

inline double Special_Bar_Law(double e, double fy) {
    const double ey = fy / kSpecialBarModulus;
    if (e < -ey) return -fy;
    if (e <= ey) return kSpecialBarModulus * e;
    return fy;
}

// Deformed bars or cables of mixed size codes: each code's own law, the
// slice's stress the mean of its codes' stresses weighted by their areas.
double Mixed_Code_Stress(int i, double e, bool cable, bool si, double to_unit) {
    const SectionWorkState& w = SectionWork;
    double force = 0.0;
    for (int c = 0; c <= kMaxStrandCode; ++c) {
        const double a = w.RebarSliceCodeArea(i, c + 1);
        if (!(a > 0.0)) continue;
        double s = 0.0;
        if (cable) {
            double ef = 0.0;
            double fu = 0.0;
            Get_Cable_Properties(c, si, ef, fu);
            const double eu = ef > 0.0 ? fu / ef : 0.0;
            s = (e > -eu && e <= eu) ? ef * e : 0.0;
        } else {
            s = Special_Bar_Law(e, fn_DeformedBarYield(c + 1));
        }
        force += a * s * to_unit;
    }
    return force / w.RebarSliceArea(i);
}

// Plain bars at one trial depth over the slices with bars, packed side by
// side: each stress as Compute_Steel_Slice_Stresses_And_Rebar_Force finds
// it (the limit test on the elastic stress, then the cut at the yield
// stress), its force, and counts of the stresses above the limit and cut.
struct PlainBars {
    double phi, E, fy, limit;
    const double* y;
    const double* area;
    int count;
};

QUARN_WIDE_LANES
void Plain_Bars_At_Depth(const PlainBars& bars, double depth, double* __restrict stress,
                         double* __restrict force, long& above, long& yielded) {
    const double phi = bars.phi;
    const double E = bars.E;
    const double fy = bars.fy;
    const double limit = bars.limit;
    const double* __restrict y = bars.y;
    const double* __restrict area = bars.area;
    long high = 0;
    long cut = 0;
    for (int b = 0; b < bars.count; ++b) {
        const double strain = (depth - y[b]) * phi;
        const double elastic = strain * E;
        high += std::fabs(elastic) > limit;
        const bool over = elastic > fy;
        const bool under = elastic < -fy;
        cut += over;
        cut += under;
        const double s = over ? fy : (under ? -fy : elastic);
        stress[b] = s;
        force[b] = s * area[b];
    }
    above += high;
    yielded += cut;
}

// The bar forces of M depths summed in slice order, the M chains of
// additions side by side. The slices without bars add +0 in the sum over
// every slice, which changes no sum here: a sum that starts at +0 never
// becomes -0 (two terms give -0 only when both are -0), and +0 leaves any
// other sum as it is.
template <int M>
void Bar_Sums(const double (*force)[kMaxSlices], int count, double* sums) {
    double s[M] = {};
    for (int b = 0; b < count; ++b)
        for (int j = 0; j < M; ++j) s[j] += force[j][b];
    for (int j = 0; j < M; ++j) sums[j] = s[j];
}

} // namespace

double fn_DeformedBarYield(int grade) {
    switch (grade) {
    case 1: return 157.0;
    case 3:
    case 5: return 160.0;
    default: return 150.0;  // grades 2, 4, 6 and any other
    }
}

void Get_Cable_Properties(int size, bool si, double& modulus, double& rupture) {
    if (!Is_Cable_Size(size)) {
        modulus = 0.0;
        rupture = 0.0;
        return;
    }
    // The law works in ksi in US customary runs.
    const CableSize& c = Cable_Size(size);
    modulus = si ? c.ef_kpa : c.ef_ksi;
    rupture = si ? c.fu_kpa : c.fu_psi / 1000.0;
}

int fn_StrandIndex() {
    const int code = Sections.i_Sect_Strand_Size_Code(1, Err.i_Section);
    return SectionWork.i_Material_Kind == kDeformed ? code + 1 : code;
}

void Compute_Rebar_Strain_Hardening_Stresses() {
    SectionWorkState& w = SectionWork;
    w.RebarSliceStress.fill(0.0);
    if (w.b_Strain_Hardening) Hardening_Rebar();
    else Plain_Rebar();
}

namespace {

// The stress law of the strands or special bars of the current section
// (material kinds 4 to 10), in the section's stress unit.
struct StrandLaw {
    int kind = 0;
    bool si = false, mixed = false, carries = false;
    double to_unit = 1.0, fy = 0.0, ef = 0.0, eu = 0.0;

    StrandLaw() {
        const SectionWorkState& w = SectionWork;
        kind = w.i_Material_Kind;
        if (kind < kStrand250 || kind > kCable) return;  // no reinforcement
        si = w.i_SectionCode != Keys.i_USCS;
        to_unit = si && kind != kCable ? kKPaPerKsi : 1.0;
        double fu = 0.0;
        if (kind == kSmooth145) fy = 145.0;
        else if (kind == kSmooth160) fy = 160.0;
        else if (kind == kDeformed) fy = fn_DeformedBarYield(fn_StrandIndex());
        else if (kind == kCable) Get_Cable_Properties(fn_StrandIndex(), si, ef, fu);
        // A cable outside the table has no properties and carries nothing.
        if (kind == kCable && !(ef > 0.0)) return;
        eu = kind == kCable ? fu / ef : 0.0;
        mixed = w.b_Mixed_Strand_Codes && (kind == kDeformed || kind == kCable);
        carries = true;
    }

    // Stress of slice i at steel strain e.
    double Stress(int i, double e) const {
        if (mixed) return Mixed_Code_Stress(i, e, kind == kCable, si, to_unit);
        double s = 0.0;
        switch (kind) {
        case kStrand250: s = Strand_Law(e, 250.0, 0.0076, 0.04, 0.0064, false); break;
        case kStrand270: s = Strand_Law(e, 270.0, 0.0086, 0.04, 0.007, true); break;
        case kStrand300: s = Strand_Law(e, 300.0, 0.0088846, 0.0835, 0.0071, false); break;
        case kCable: s = (e > -eu && e <= eu) ? ef * e : 0.0; break;
        default: s = Special_Bar_Law(e, fy); break;
        }
        return s * to_unit;
    }

    // Force of all the strands at one uniform strain e.
    double Force(double e) const {
        const SectionWorkState& w = SectionWork;
        double sum = 0.0;
        for (int i = 1; i <= w.Num_Slices; ++i)
            if (w.RebarSliceArea(i) > 0.0) sum += Stress(i, e) * w.RebarSliceArea(i);
        return sum;
    }
};

} // namespace

void Compute_Steel_Slice_Stresses() {
    SectionWorkState& w = SectionWork;
    w.RebarSliceStress.fill(0.0);
    if (w.i_Material_Kind == kRebar) {
        Plain_Rebar();
        return;
    }
    const StrandLaw law;
    if (!law.carries) return;
    const double e_initial = w.Initial_Steel_Strain;
    for (int i = 1; i <= w.Num_Slices; ++i) {
        if (!(w.RebarSliceArea(i) > 0.0)) continue;
        w.RebarSliceStress(i) = law.Stress(i, w.SliceStrain(i) + e_initial);
    }
}

double Strand_Force_At_Strain(double strain) {
    const StrandLaw law;
    return law.carries ? law.Force(strain) : 0.0;
}

bool Strand_Strain_At_Force(double force, double& strain) {
    const StrandLaw law;
    if (!law.carries || !std::isfinite(force)) return false;
    if (force == 0.0) {
        strain = 0.0;
        return true;
    }
    // Outward from zero strain in growing steps until the force is passed,
    // then halves: every law rises from zero to its strength, and a cable
    // that breaks carries nothing past its rupture strain, where the
    // outward steps would lose it, so they start small.
    const double dir = force > 0.0 ? 1.0 : -1.0;
    double near = 0.0;
    double far = dir * 1e-6;
    constexpr int kOutward = 160;
    int k = 0;
    for (; k < kOutward && dir * law.Force(far) < dir * force; ++k) {
        near = far;
        far *= 1.1;
    }
    if (k == kOutward) return false;
    for (int j = 0; j < 200 && near != far; ++j) {
        const double mid = near + (far - near) / 2.0;
        if (mid == near || mid == far) break;
        if (dir * law.Force(mid) < dir * force) near = mid;
        else far = mid;
    }
    strain = far;
    return true;
}

void Compute_Steel_Slice_Stresses_And_Rebar_Force() {
    SectionWorkState& w = SectionWork;
    const double fy = w.Rebar_Fy;
    const int n = Slice_Count();
    int count = 0;
    const int* index = nullptr;
    if (w.i_Material_Kind == kRebar && fy >= 0.0) index = Bar_Slices(n, count);
    if (index == nullptr || !w.b_Bar_Free_Areas_Zero) {
        Compute_Steel_Slice_Stresses();
        Compute_Rebar_Force();
        return;
    }
    // Plain bars with every other slice of area +0: there the stress stays
    // +0 and so does the force, which leaves a sum as it is unless the sum
    // is 0, which it makes +0. One such addition stands for a run of them.
    const double E = w.Rebar_Es;
    const double limit = w.Bar_Stress_Limit;
    const double* __restrict strain = Slices(w.SliceStrain);
    const double* __restrict area = Slices(w.RebarSliceArea);
    double* __restrict stress = Slices(w.RebarSliceStress);
    double* __restrict force = Slices(w.RebarSliceForce);
    w.RebarSliceStress.fill(0.0);
    std::fill(force, force + n, 0.0);
    bool above = false;
    bool yielded = false;
    double sum = 0.0;
    int next = 0;
    for (int k = 0; k < count; ++k) {
        const int i = index[k];
        double s = strain[i] * E;
        if (std::fabs(s) > limit) above = true;
        if (s > fy) {
            s = fy;
            yielded = true;
        } else if (s < -fy) {
            s = -fy;
            yielded = true;
        }
        stress[i] = s;
        force[i] = s * area[i];
        if (i > next && sum == 0.0) sum += 0.0;
        sum += force[i];
        next = i + 1;
    }
    if (n > next && sum == 0.0) sum += 0.0;
    if (above) w.b_Bar_Stress_Above_Limit = true;
    if (yielded && w.Num_Bars >= 1) w.b_Steel_Yielded = true;
    w.Force_Rebar = sum;
}

bool Plain_Rebar_Batch_Applies() {
    SectionWorkState& w = SectionWork;
    if (w.i_Material_Kind != kRebar || !(w.Rebar_Fy >= 0.0)) return false;
    int count = 0;
    Bar_Slices(Slice_Count(), count);
    return w.b_Bar_Free_Areas_Zero;
}

void Compute_Rebar_Forces_At_Depths(const double* depths, int m, double* forces) {
    SectionWorkState& w = SectionWork;
    const double phi = w.MPhi_Curvature(w.i_MPhi_Point, w.i_MPhi_Thrust);
    const int n = Slice_Count();
    // The list Plain_Rebar_Batch_Applies has just found or confirmed, and
    // the centroids and areas of its slices side by side.
    const int count = w.Num_Bar_Slices;
    const int* index = &w.Bar_Slice_Index(1);
    const double* y = Slices(w.SliceCentroidY);
    const double* area = Slices(w.RebarSliceArea);
    double bar_y[kMaxSlices];
    double bar_area[kMaxSlices];
    for (int b = 0; b < count; ++b) {
        bar_y[b] = y[index[b]];
        bar_area[b] = area[index[b]];
    }

    const PlainBars bars = {phi, w.Rebar_Es, w.Rebar_Fy, w.Bar_Stress_Limit,
                            bar_y, bar_area, count};
    double stress[kMaxForceDepths][kMaxSlices];
    double force[kMaxForceDepths][kMaxSlices];
    long above = 0;
    long yielded = 0;
    for (int j = 0; j < m; ++j) {
        yielded = 0;
        Plain_Bars_At_Depth(bars, depths[j], stress[j], force[j], above, yielded);
    }
    switch (m) {
    case 1: Bar_Sums<1>(force, count, forces); break;
    case 2: Bar_Sums<2>(force, count, forces); break;
    default: Bar_Sums<3>(force, count, forces); break;
    }

    // The slice state of the last depth (+0 is all bits 0).
    double* slice_stress = Slices(w.RebarSliceStress);
    double* slice_force = Slices(w.RebarSliceForce);
    std::memset(slice_stress, 0, sizeof(double) * kMaxSlices);
    std::memset(slice_force, 0, sizeof(double) * std::size_t(n));
    for (int b = 0; b < count; ++b) {
        slice_stress[index[b]] = stress[m - 1][b];
        slice_force[index[b]] = force[m - 1][b];
    }
    if (above > 0) w.b_Bar_Stress_Above_Limit = true;
    if (yielded > 0 && w.Num_Bars >= 1) w.b_Steel_Yielded = true;
    w.Force_Rebar = forces[m - 1];
}

void Compute_Steel_Part1_Stresses() {
    SectionWorkState& w = SectionWork;
    w.SteelSliceStress.fill(0.0);
    if (!(w.Core_Wall_Thickness > 0.0)) return;
    Elastic_Plastic(w.CoreSliceArea, w.i_CoreTopSlice, w.i_CoreBottomSlice, w.Shape_E, w.Shape_Fy,
                    w.SteelSliceStress);
}

void Compute_Steel_Part2_Stresses() {
    SectionWorkState& w = SectionWork;
    w.SteelSliceStress.fill(0.0);
    if (w.i_HPTopSlice > w.i_HPBottomSlice) return;
    Elastic_Plastic(w.HPSliceArea, w.i_HPTopSlice, w.i_HPBottomSlice, w.Shape_E, w.Shape_Fy,
                    w.SteelSliceStress);
}

void Compute_Steel_Part3_Stresses() {
    SectionWorkState& w = SectionWork;
    w.CasingSliceStress.fill(0.0);
    if (!(w.Casing_Wall_Thickness > 0.0) || w.Num_Slices < 1) return;
    Elastic_Plastic(w.CasingSliceArea, 1, w.Num_Slices, w.Steel_E, w.Steel_Fy, w.CasingSliceStress);
}

} // namespace quarn
