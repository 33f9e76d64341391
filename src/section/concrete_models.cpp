// Concrete parameters, slice strains and the concrete stress models.
#include "section/concrete_models.hpp"

#include <bit>
#include <cmath>
#include <cstdint>

#include "common/model_keys.hpp"
#include "section/section_work_state.hpp"
#include "section/slice_span.hpp"

namespace quarn {

namespace {

// The published relations are in ksi; SI sections convert at their edges.
constexpr double kKPaPerKsi = 6894.757291;
constexpr double kCrushingStrain = 0.0038;  // end of the descending line
constexpr double kCrushedStressKsi = 0.001;  // small residual of crushed concrete (1 psi)
constexpr double kPostPeakDrop = 0.15;      // the line falls to 0.85 f'c at 0.0038

// The residual stress of crushed concrete in the section's stress unit: one
// stress in either unit system, so that a section crushed over hundreds of
// square inches carries the same force in kips and in kN.
double Crushed_Stress() {
    return SectionWork.i_SectionCode == Keys.i_USCS ? kCrushedStressKsi : kCrushedStressKsi * kKPaPerKsi;
}

// Stress of unconfined concrete at a tensile (or zero) strain e: the
// tension parabola up to the modulus of rupture fr; past it, or once the
// working flag is set, or with the concrete cracked by the thrust, none.
inline double Tension_Stress(double e, double fc, double e0, double fr, bool by_thrust,
                             bool& cracked) {
    if (cracked) return 0.0;
    const double r = std::fabs(e / e0);
    const double s = -fc * (2.0 * r - r * r);
    if (fr > s || by_thrust) {
        cracked = true;
        return 0.0;
    }
    return s;
}

// Stress of unconfined concrete at a compressive strain e > 0. For a
// positive e0, e / e0 rounds below 1 exactly when e < e0, so the falling
// line is found without the division.
inline double Compression_Stress(double e, double fc, double e0, bool e0_positive, double crushed) {
    if (e > kCrushingStrain) return crushed;
    if (e0_positive && !(e < e0)) return fc - (e - e0) / (kCrushingStrain - e0) * kPostPeakDrop * fc;
    const double r = e / e0;
    if (r < 1.0) return fc * (2.0 * r - r * r);
    return fc - (e - e0) / (kCrushingStrain - e0) * kPostPeakDrop * fc;
}

// The extreme tension-fibre strain of the current point, stored for the
// moment-curvature table.
double Tension_Fibre_Strain(double prestress) {
    SectionWorkState& w = SectionWork;
    const int p = w.i_MPhi_Point;
    const int k = w.i_MPhi_Thrust;
    const double et = (w.NA_Trial - w.SectionDepth) * w.MPhi_Curvature(p, k) + prestress;
    return et;
}

// Model 2 over all slices into `stress`, with the working cracked flag
// starting from the tension-fibre test. With kForces, also stress times
// `area` into `force`, summed in slice order into the value returned: the
// additions then overlap the stress arithmetic of the next slices.
template <bool kForces>
double Unconfined_Model(SliceArray& stress, const SliceArray* area = nullptr,
                        SliceArray* force = nullptr) {
    SectionWorkState& w = SectionWork;
    const double et = Tension_Fibre_Strain(w.Prestress_Strain);
    w.MPhi_Max_Tens_Strain(w.i_MPhi_Point, w.i_MPhi_Thrust) = et;
    bool cracked = et < w.Eps_Cracking;
    const double fc = w.Fc;
    const double e0 = w.Eps_Peak;
    const double fr = w.Fr_Concrete;
    const bool by_thrust = w.b_Cracked_By_Thrust;
    const bool e0_positive = e0 > 0.0;
    const double crushed = Crushed_Stress();
    const int n = Slice_Count();
    const double* __restrict strain = Slices(w.SliceStrain);
    double* __restrict out = Slices(stress);
    const double* __restrict a = kForces ? Slices(*area) : nullptr;
    double* __restrict f = kForces ? Slices(*force) : nullptr;
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const double e = strain[i];
        const double s = e <= 0.0 ? Tension_Stress(e, fc, e0, fr, by_thrust, cracked)
                                  : Compression_Stress(e, fc, e0, e0_positive, crushed);
        out[i] = s;
        if constexpr (kForces) {
            f[i] = s * a[i];
            sum += f[i];
        }
    }
    w.b_Section_Cracked = cracked;
    return sum;
}

// Model 2 at one trial depth of a section whose slice strains do not rise
// from slice to slice (centroids top down, a positive curvature): the
// crushed slices come first, then those on the falling line, on the
// parabola, and the tension side last. Each stress law runs over its own
// run of slices in one pass (strain, stress, force) without tests, so the
// compiler takes several slices at a time, and a slice's division is made
// only where its law needs it. Every value is the expression the slice
// loop of Unconfined_Model takes for it. Returns the cracked flag.
struct UnconfinedLaw {
    double fc, e0, fr;
    bool by_thrust;
    double crushed;  // see Crushed_Stress
};

struct SliceRun {
    const double* y;
    const double* area;
    double* strain;
    double* stress;
    double* force;
};

// kKeep: the strains and stresses are kept (the last depth's, for the slice
// state); without it only the forces are written.
template <bool kKeep>
QUARN_WIDE_LANES bool Unconfined_Depth(const UnconfinedLaw& law, double depth, double phi, int n,
                                       bool cracked, const SliceRun& run,
                                       const UnconfinedRuns* near, UnconfinedRuns& runs) {
    const double fc = law.fc;
    const double e0 = law.e0;
    const double fall = kCrushingStrain - e0;
    const double crushed = law.crushed;
    const double* __restrict y = run.y;
    const double* __restrict area = run.area;
    double* __restrict strain = run.strain;
    double* __restrict stress = run.stress;
    double* __restrict force = run.force;
    const auto e_at = [depth, phi, y](int i) { return (depth - y[i]) * phi; };
    // The first slice from `from` on whose strain fails `above`: by halves,
    // or walking from where a depth near this one had it.
    const auto first_not = [n, &e_at](int from, int hint, auto above) {
        if (hint < 0) {
            int lo = from;
            int hi = n;
            while (lo < hi) {
                const int mid = lo + (hi - lo) / 2;
                if (above(e_at(mid))) lo = mid + 1;
                else hi = mid;
            }
            return lo;
        }
        int i = hint < from ? from : (hint > n ? n : hint);
        if (i < n && above(e_at(i))) {
            while (i < n && above(e_at(i))) ++i;
        } else {
            while (i > from && !above(e_at(i - 1))) --i;
        }
        return i;
    };
    const int a =
        first_not(0, near ? near->line : -1, [](double e) { return e > kCrushingStrain; });
    const int b = first_not(a, near ? near->parabola : -1, [e0](double e) { return !(e < e0); });
    const int t = first_not(b, near ? near->tension : -1, [](double e) { return e > 0.0; });
    runs.line = a;
    runs.parabola = b;
    runs.tension = t;
    for (int i = 0; i < a; ++i) {
        if constexpr (kKeep) {
            strain[i] = e_at(i);
            stress[i] = crushed;
        }
        force[i] = crushed * area[i];
    }
    for (int i = a; i < b; ++i) {
        const double e = e_at(i);
        const double s = fc - (e - e0) / fall * kPostPeakDrop * fc;
        if constexpr (kKeep) {
            strain[i] = e;
            stress[i] = s;
        }
        force[i] = s * area[i];
    }
    for (int i = b; i < t; ++i) {
        const double e = e_at(i);
        const double r = e / e0;
        const double s = fc * (2.0 * r - r * r);
        if constexpr (kKeep) {
            strain[i] = e;
            stress[i] = s;
        }
        force[i] = s * area[i];
    }
    int i = t;
    for (; i < n && !cracked; ++i) {
        const double e = e_at(i);
        const double r = std::fabs(e / e0);
        const double s = -fc * (2.0 * r - r * r);
        if (law.fr > s || law.by_thrust) {
            cracked = true;
            break;
        }
        if constexpr (kKeep) {
            strain[i] = e;
            stress[i] = s;
        }
        force[i] = s * area[i];
    }
    runs.zero = i;
    std::uint64_t magnitudes = 0;
    for (; i < n; ++i) {
        const double f = 0.0 * area[i];
        if constexpr (kKeep) {
            strain[i] = e_at(i);
            stress[i] = 0.0;
        }
        force[i] = f;
        magnitudes |= std::bit_cast<std::uint64_t>(f) << 1;
    }
    runs.zero_magnitudes = magnitudes;
    return cracked;
}

// The force sums of m trial depths, each in slice order: the chains of
// additions run side by side up to the first zero stress of any of them,
// then each goes on alone to its own; the zero forces after it are not
// added.
void Slice_Order_Sums(const double* const* force, const UnconfinedRuns* runs, int m, int n,
                      double* sums) {
    int common = n;
    for (int j = 0; j < m; ++j) common = runs[j].zero < common ? runs[j].zero : common;
    double s[kMaxForceDepths] = {};
    if (m == 3) {
        const double* f0 = force[0];
        const double* f1 = force[1];
        const double* f2 = force[2];
        double s0 = 0.0;
        double s1 = 0.0;
        double s2 = 0.0;
        for (int i = 0; i < common; ++i) {
            s0 += f0[i];
            s1 += f1[i];
            s2 += f2[i];
        }
        s[0] = s0;
        s[1] = s1;
        s[2] = s2;
    } else {
        for (int j = 0; j < m; ++j)
            for (int i = 0; i < common; ++i) s[j] += force[j][i];
    }
    for (int j = 0; j < m; ++j) {
        double sum = s[j];
        const double* f = force[j];
        int i = common;
        for (; i < runs[j].zero; ++i) sum += f[i];
        // The forces left are zero stresses times the areas: zeros (all
        // bits 0 but the sign), unless an area is not finite. Zeros change
        // no sum here: a sum that starts at +0 never becomes -0 (two terms
        // give -0 only when both are -0), and a zero leaves any other sum as
        // it is.
        if (runs[j].zero_magnitudes != 0)
            for (; i < n; ++i) sum += f[i];
        sums[j] = sum;
    }
}

// The number of slices whose centroid is not at or below the one above it.
QUARN_WIDE_LANES
long Centroids_Out_Of_Order(const double* __restrict y, int n) {
    long out = 0;
    for (int i = 1; i < n; ++i) out += !(y[i - 1] <= y[i]);
    return out;
}

} // namespace

bool Unconfined_Concrete_Batch_Applies(const double* depths, int m) {
    const SectionWorkState& w = SectionWork;
    if (w.i_Concrete_Model == 1 || !(w.Eps_Peak > 0.0)) return false;
    const double phi = w.MPhi_Curvature(w.i_MPhi_Point, w.i_MPhi_Thrust);
    if (!(phi > 0.0) || !std::isfinite(phi)) return false;
    for (int j = 0; j < m; ++j)
        if (!std::isfinite(depths[j])) return false;
    // Centroids top down make the strains fall from slice to slice.
    return Centroids_Out_Of_Order(Slices(w.SliceCentroidY), Slice_Count()) == 0;
}

void Compute_Concrete_Forces_At_Depths(const double* depths, int m, double* forces) {
    SectionWorkState& w = SectionWork;
    const int p = w.i_MPhi_Point;
    const int k = w.i_MPhi_Thrust;
    const double phi = w.MPhi_Curvature(p, k);
    const double et = Tension_Fibre_Strain(w.Prestress_Strain);
    w.MPhi_Max_Tens_Strain(p, k) = et;
    const bool cracked_at_fibre = et < w.Eps_Cracking;
    const UnconfinedLaw law = {w.Fc, w.Eps_Peak, w.Fr_Concrete, w.b_Cracked_By_Thrust, Crushed_Stress()};
    const int n = Slice_Count();
    const double* __restrict y = Slices(w.SliceCentroidY);
    const double* __restrict area = Slices(w.ConcreteSliceArea);

    // Every depth but the last keeps only its forces, in scratch arrays; the
    // last works in the slice state, which it leaves as its own calls would.
    double force[kMaxForceDepths - 1][kMaxSlices];
    const double* forces_of[kMaxForceDepths];
    UnconfinedRuns runs[kMaxForceDepths];
    bool cracked = cracked_at_fibre;
    for (int j = 0; j < m; ++j) {
        const bool last = j == m - 1;
        double* __restrict e = last ? Slices(w.SliceStrain) : nullptr;
        double* __restrict s = last ? Slices(w.SliceConcreteStress) : nullptr;
        double* __restrict f = last ? Slices(w.SliceConcreteForce) : force[j];
        // The depths are close: each finds its runs from where the one
        // before found them, the first from where the last step's last
        // depth found them (the search's steps shrink as it converges).
        const UnconfinedRuns* near = j > 0 ? &runs[j - 1] : &w.Last_Unconfined_Runs;
        const SliceRun run = {y, area, e, s, f};
        cracked = last ? Unconfined_Depth<true>(law, depths[j], phi, n, cracked_at_fibre, run, near,
                                                runs[j])
                       : Unconfined_Depth<false>(law, depths[j], phi, n, cracked_at_fibre, run,
                                                 near, runs[j]);
        forces_of[j] = f;
    }
    w.Last_Unconfined_Runs = runs[m - 1];
    Slice_Order_Sums(forces_of, runs, m, n, forces);
    w.b_Section_Cracked = cracked;
    w.Force_Concrete = forces[m - 1];
}

void Compute_Mander_Park_Parameters(const int& concrete_model) {
    SectionWorkState& w = SectionWork;
    if (concrete_model == 1) {
        w.Ec_Concrete = 0.0;
        return;
    }
    const bool si = w.i_SectionCode != Keys.i_USCS;
    const double to_ksi = si ? kKPaPerKsi : 1.0;
    // Working copies in ksi: the section's own values must not pass through
    // a division and a multiplication that could change their last bit.
    const double fc = w.Fc / to_ksi;
    const double fy = w.Rebar_Fy / to_ksi;
    const double s = std::sqrt(1000.0 * fc);  // sqrt(f'c) with f'c in psi
    const double ec = 57.0 * s;
    const double fr = w.b_Fr_Given ? w.Fr_Given / to_ksi
                                   : (w.i_Material_Kind == 2 ? -0.0075 : -0.004) * s;
    const double e0 = 1.7 * fc / ec;
    const double limit = 0.6 * fy;
    w.Eps_Peak = e0;
    w.Eps_Cracking = -(1.0 - std::sqrt(1.0 + fr / fc)) * e0;
    w.Ec_Concrete = ec * to_ksi;
    // The given strength keeps its own bits rather than a round trip to ksi.
    w.Fr_Concrete = w.b_Fr_Given ? w.Fr_Given : fr * to_ksi;
    w.Bar_Stress_Limit = limit * to_ksi;
}

void Compute_Slice_Strains(double curvature, double na_depth) {
    SectionWorkState& w = SectionWork;
    const int n = Slice_Count();
    const double* __restrict y = Slices(w.SliceCentroidY);
    double* __restrict strain = Slices(w.SliceStrain);
    for (int i = 0; i < n; ++i) strain[i] = (na_depth - y[i]) * curvature;
}

void Compute_Concrete_Slice_Stresses() {
    SectionWorkState& w = SectionWork;
    if (w.i_Concrete_Model == 1) {
        for (int i = 1; i <= w.Num_Slices; ++i) w.SliceConcreteStress(i) = 0.0;
        return;
    }
    Unconfined_Model<false>(w.SliceConcreteStress);
}

void Compute_Concrete_Slice_Stresses_And_Forces() {
    SectionWorkState& w = SectionWork;
    if (w.i_Concrete_Model == 1) {
        Compute_Concrete_Slice_Stresses();
        const int n = Slice_Count();
        double sum = 0.0;
        for (int i = 1; i <= n; ++i) {
            w.SliceConcreteForce(i) = w.SliceConcreteStress(i) * w.ConcreteSliceArea(i);
            sum += w.SliceConcreteForce(i);
        }
        w.Force_Concrete = sum;
        return;
    }
    w.Force_Concrete =
        Unconfined_Model<true>(w.SliceConcreteStress, &w.ConcreteSliceArea, &w.SliceConcreteForce);
}

void Compute_Plain_Concrete_Stresses() { Unconfined_Model<false>(SectionWork.CoverConcreteStress); }

void Compute_Confined_Concrete_Stresses() {
    SectionWorkState& w = SectionWork;
    const double et = Tension_Fibre_Strain(0.0);
    w.MPhi_Max_Tens_Strain(w.i_MPhi_Point, w.i_MPhi_Thrust) = et;
    bool cracked = et < w.Eps_Cracking;
    const double fc = w.Fc;
    const double e0 = w.Eps_Peak;
    const double fr = w.Fr_Concrete;
    const bool by_thrust = w.b_Cracked_By_Thrust;
    // The core cracks in tension like unconfined concrete.
    for (int i = 1; i <= w.Num_Slices; ++i) {
        const double e = w.SliceStrain(i);
        if (e <= 0.0)
            w.ConfinedConcreteStress(i) = Tension_Stress(e, fc, e0, fr, by_thrust, cracked);
    }
    w.b_Section_Cracked = cracked;

    const double fcc = w.Confined_Peak_Stress;
    const double ecc = w.Confined_Peak_Strain;
    const double ecu = w.Confined_Ultimate_Strain;
    const double r = w.Mander_r;
    for (int i = 1; i <= w.Num_Slices; ++i) {
        const double e = w.SliceStrain(i);
        if (e <= 0.0) continue;
        if (e <= ecu) {
            const double x = e / ecc;
            w.ConfinedConcreteStress(i) = fcc * x * r / (r - 1.0 + std::pow(x, r));
        } else {
            w.ConfinedConcreteStress(i) = Crushed_Stress();
        }
    }
}

void Compute_Concrete_Slice_Stresses_Exp() {
    SectionWorkState& w = SectionWork;
    if (w.i_Core_Concrete == 1) return;
    const double et = Tension_Fibre_Strain(w.Prestress_Strain);
    if (et < w.Eps_Cracking) w.b_Section_Cracked = true;
    bool cracked = w.b_Section_Cracked;
    const double fc = w.Fc;
    const double e0 = w.Eps_Peak;
    const double fr = w.Fr_Concrete;
    for (int i = 1; i <= w.Num_Slices; ++i) {
        const double e = w.SliceStrain(i);
        double s = 0.0;
        if (e <= 0.0) {
            const bool was = cracked;
            s = Tension_Stress(e, fc, e0, fr, false, cracked);
            if (cracked && !was) w.b_Section_Cracked = true;
        } else if (e <= kCrushingStrain) {
            const double r = e / e0;
            // The parabola runs on past its peak; beyond twice the peak
            // strain it would turn to tension, which compressed fill
            // cannot carry.
            s = fc * (2.0 * r - r * r);
            if (s < 0.0) s = 0.0;
        } else {
            s = Crushed_Stress();
        }
        w.InsideCoreConcreteStress(i) = s;
    }
}

} // namespace quarn
