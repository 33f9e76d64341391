// The LRFD performance of the pile: every section under every analysed
// combination, its developed moment and shear beside its factored
// capacities, and whether the entry passes. Values are in units of
// computation (in-lb and lb, or kN-m and kN).
//
// Three kinds of entry are not judged, so that no mark claims what the run
// did not compute: a combination whose load case has no solution ("not
// analysed"), a section whose capacity this run did not compute (nodal and
// moment-curvature capacities exist only after the section pass), and a
// section without a shear capacity of its own. They carry a note code and
// no judgement.
#include "solution/lrfd_performance.hpp"

#include <algorithm>
#include <cmath>

#include "common/load_tables.hpp"
#include "common/model_keys.hpp"
#include "common/mphi_tables.hpp"
#include "common/node_arrays.hpp"
#include "common/option_block.hpp"
#include "common/pile_sections.hpp"
#include "common/result_tables.hpp"
#include "common/unit_constants.hpp"
#include "common/warning_register.hpp"

namespace quarn {

namespace {

int Combination_Count() { return std::clamp(Cases.Num_Load_Cases, 0, kMaxLRFDCombinations); }
int Section_Count() { return std::clamp(Sections.Num_Pile_Sections, 0, kMaxPileSections); }

bool Elastic(int s) { return Sections.i_Sect_Type(s) == kSectElastic; }
bool Elastic_Plastic(int s) { return Sections.i_Sect_Type(s) == kSectElasticPlastic; }
bool Tapered_Plastic(int s) { return Elastic_Plastic(s) && Sections.b_Sect_Tapered(s); }
bool Analysed(int j) { return Results.b_Case_Converged(j); }

// An entry fails unless its fraction is below 1; a fraction that is not a
// number fails too.
bool Fails(double fraction) { return !(std::fabs(fraction) < 1.0); }

// Nodal and per-thrust capacities come from the section pass alone.
bool Capacities_Computed() { return Opt.i_Analysis_Type == Keys.i_Analysis_Full; }

// The thrusts at which section s's nominal moment capacities stand, in
// force units of computation: the run's LRFD thrusts for a computed
// section, its own for a section of user curves.
int Capacity_Thrust_Count(int s) {
    if (Has_Own_Thrusts(s)) return Section_Thrust_Count(s);
    return std::clamp(LRFD.Num_LRFD_Thrusts, 0, kMaxThrusts);
}
double Capacity_Thrust(int s, int k) {
    const double t = Has_Own_Thrusts(s) ? Section_Thrust(s, k) : LRFD.LRFD_Axial_Thrusts(k);
    return US_Run() ? t * kPoundsPerKip : t;
}
// The curve of section s that stands for capacity thrust k. When the
// pushover and buckling thrusts joined the run's list, the combination's
// thrust is found there by its value.
int Capacity_Curve(int s, int k) {
    if (Has_Own_Thrusts(s) || Thrusts.Num_Mode_Thrusts < 1) return k;
    const int n = Section_Thrust_Count(s);
    for (int t = 1; t <= n; ++t)
        if (Thrusts.Thrust_Table(t) == LRFD.LRFD_Axial_Thrusts(k)) return t;
    return k;
}

// The node of section s with the strictly greatest |value / (phi cap)|,
// the first on ties; 0 when the section has no nodes.
template <class Value, class Capacity>
int Node_Of_Greatest_Ratio(int s, double phi, Value value, Capacity capacity) {
    const int first = SectionNodes.i_FirstNodeOfSection(s);
    const int last = std::min(SectionNodes.i_LastNodeOfSection(s), kMaxNodes);
    if (first < 1 || last < first) return 0;
    int best = first;
    double best_ratio = std::fabs(value(first) / (phi * capacity(first)));
    for (int n = first + 1; n <= last; ++n) {
        const double r = std::fabs(value(n) / (phi * capacity(n)));
        if (r > best_ratio) {
            best = n;
            best_ratio = r;
        }
    }
    return best;
}

// The factored moment capacity of section s under combination j; a
// tapered section also picks its developed moment. Sets the entry's note
// when there is nothing to judge by.
void Form_Moment_Entry(int s, int j) {
    LRFDPerf& p = Perf;
    const double phi = Combos.LRFDCombo_PhiMoment(j);
    double M = SectionMaxima.MaxMomentBySectionCase(s, j);
    double C = 0.0;
    p.i_LRFDPerf_Moment_Note(s, j) = 0;
    if (Elastic(s)) {
        p.LRFDPerf_Max_Moment(s, j) = M;
        return;
    }
    if (!Capacities_Computed()) {
        p.i_LRFDPerf_Moment_Note(s, j) = kPerfNoteNotComputed;
        p.LRFDPerf_Max_Moment(s, j) = M;
        return;
    }
    if (Tapered_Plastic(s)) {
        const int n = Node_Of_Greatest_Ratio(
            s, phi, [j](int i) { return NodeResults.CaseNodeMoment(i, j); },
            [](int i) { return Capacities.NodeMomentCapacity(i); });
        if (n == 0) {
            p.i_LRFDPerf_Moment_Note(s, j) = kPerfNoteNotComputed;
            p.LRFDPerf_Max_Moment(s, j) = M;
            return;
        }
        M = NodeResults.CaseNodeMoment(n, j);
        C = phi * Capacities.NodeMomentCapacity(n);
        p.LRFDPerf_Max_Moment_Node(s, j) = n;
    } else if (Elastic_Plastic(s)) {
        const int shape = Sections.i_Sect_Shape(s);
        if (shape == kShapeHStrong || shape == kShapeHWeak) {
            const int t = std::clamp(LRFD.i_LRFDCombo_Thrust(j), 1, kMaxThrusts);
            C = phi * Thrusts.NominalMomentCapacity(Capacity_Curve(s, t), s);
        } else {
            // Every other shape carries its plastic moment on its nodes.
            const int n = SectionMaxima.i_NodeOfMaxMoment(s, j);
            if (n < 1 || n > kMaxNodes) {
                p.i_LRFDPerf_Moment_Note(s, j) = kPerfNoteNotComputed;
                p.LRFDPerf_Max_Moment(s, j) = M;
                return;
            }
            C = phi * Capacities.NodeMomentCapacity(n);
        }
    } else {
        const int n = Capacity_Thrust_Count(s);
        if (n < 1) {
            p.i_LRFDPerf_Moment_Note(s, j) = kPerfNoteNotComputed;
            p.LRFDPerf_Max_Moment(s, j) = M;
            return;
        }
        double T[kMaxThrusts];
        double Mn[kMaxThrusts];
        for (int k = 1; k <= n; ++k) {
            T[k - 1] = Capacity_Thrust(s, k);
            Mn[k - 1] = Thrusts.NominalMomentCapacity(Capacity_Curve(s, k), s);
        }
        C = fn_LRFD_Interpolated_Capacity(LRFD.LRFDCombo_Axial(j), phi, n, T, Mn);
    }
    p.LRFDPhiMnCurrent = C;
    p.LRFDPerf_Moment_Capacity(s, j) = C;
    p.LRFDPerf_Max_Moment(s, j) = M;
    p.LRFDPerf_Moment_Fraction(s, j) = std::fabs(M / C);
    p.b_LRFDPerf_Moment_Fails(s, j) = Fails(p.LRFDPerf_Moment_Fraction(s, j));
}

void Form_Shear_Entry(int s, int j) {
    LRFDPerf& p = Perf;
    const double phi = Combos.LRFDCombo_PhiShear(j);
    double V = SectionMaxima.MaxShearBySectionCase(s, j);
    double C = 0.0;
    p.i_LRFDPerf_Shear_Note(s, j) = 0;
    p.LRFDPerf_Max_Shear(s, j) = V;
    if (Elastic(s)) return;
    if (!Sections.b_Sect_Shear_Given(s)) {
        p.i_LRFDPerf_Shear_Note(s, j) = kPerfNoteNotGiven;
        return;
    }
    if (Tapered_Plastic(s)) {
        const int n = Capacities_Computed()
                          ? Node_Of_Greatest_Ratio(
                                s, phi, [j](int i) { return NodeResults.CaseNodeShear(i, j); },
                                [](int i) { return Capacities.NodeMomentCapacity2(i); })
                          : 0;
        if (n == 0) {
            p.i_LRFDPerf_Shear_Note(s, j) = kPerfNoteNotComputed;
            return;
        }
        V = NodeResults.CaseNodeShear(n, j);
        C = phi * Capacities.NodeMomentCapacity2(n);
        p.LRFDPerf_Max_Shear_Node(s, j) = n;
    } else {
        C = phi * Sections.Sect_Shear_Capacity(s);
    }
    p.LRFDPhiVnCurrent = C;
    p.LRFDPerf_Shear_Capacity(s, j) = C;
    p.LRFDPerf_Max_Shear(s, j) = V;
    p.LRFDPerf_Shear_Fraction(s, j) = std::fabs(V / C);
    p.b_LRFDPerf_Shear_Fails(s, j) = Fails(p.LRFDPerf_Shear_Fraction(s, j));
}

// A fraction that is not a number stands above every other: its entry is
// a failure with nothing to compare.
double Ranked(double fraction) {
    return std::isnan(fraction) ? HUGE_VAL : fraction;
}

// The analysed entry of strictly greatest fraction, first in the order
// combination, then section; (1, 1) when no combination was analysed.
template <class Fraction>
void Find_Greatest(Fraction fraction, int& case_out, int& section_out) {
    case_out = 1;
    section_out = 1;
    bool have = false;
    double best = 0.0;
    for (int j = 1; j <= Combination_Count(); ++j) {
        if (!Analysed(j)) continue;
        for (int s = 1; s <= Section_Count(); ++s) {
            const double f = Ranked(fraction(s, j));
            if (!have || f > best) {
                have = true;
                best = f;
                case_out = j;
                section_out = s;
            }
        }
    }
}

// Whether any section gives a shear capacity. Judging shear only when the
// first section gives one would let a later section overloaded in shear
// pass unmarked.
bool Any_Shear_Capacity() {
    for (int s = 1; s <= Section_Count(); ++s)
        if (Sections.b_Sect_Shear_Given(s)) return true;
    return false;
}

// The LRFD warning, once for each failing entry that the summary marks
// FAIL: every moment entry, and the shear entries when shear is judged.
void Warn_Of_Failures(int s, int j) {
    const LRFDPerf& p = Perf;
    if (p.b_LRFDPerf_Moment_Fails(s, j)) Register_Warning(-kWarningLRFDFailure);
    if (p.b_LRFDPerf_Shear_Judged && p.b_LRFDPerf_Shear_Fails(s, j))
        Register_Warning(-kWarningLRFDFailure);
}

} // namespace

double fn_LRFD_Interpolated_Capacity(double P, double phi, int n, const double* T, const double* Mn) {
    if (P <= phi * T[0]) return phi * Mn[0];
    if (P >= phi * T[n - 1]) return phi * Mn[n - 1];
    int k = 0;
    while (k < n - 2 && !(phi * T[k + 1] >= P)) ++k;
    return phi * Mn[k] + (P - phi * T[k]) * (Mn[k + 1] - Mn[k]) / (T[k + 1] - T[k]);
}

void Form_Performance() {
    LRFDPerf& p = Perf;
    p.LRFDPerf_Moment_Capacity.fill(0.0);
    p.LRFDPerf_Max_Moment.fill(0.0);
    p.LRFDPerf_Moment_Fraction.fill(0.0);
    p.LRFDPerf_Max_Moment_Node.fill(0);
    p.LRFDPerf_Shear_Capacity.fill(0.0);
    p.LRFDPerf_Max_Shear.fill(0.0);
    p.LRFDPerf_Shear_Fraction.fill(0.0);
    p.LRFDPerf_Max_Shear_Node.fill(1);
    p.i_LRFDPerf_Moment_Note.fill(0);
    p.i_LRFDPerf_Shear_Note.fill(0);
    p.b_LRFDPerf_Moment_Fails.fill(false);
    p.b_LRFDPerf_Shear_Fails.fill(false);
    p.Num_LRFD_Unanalysed = 0;
    p.Num_LRFD_Fail_Entries = 0;
    p.b_LRFDPerf_Shear_Judged = Any_Shear_Capacity();
    for (int j = 1; j <= Combination_Count(); ++j) {
        if (!Analysed(j)) {
            ++p.Num_LRFD_Unanalysed;
            continue;
        }
        for (int s = 1; s <= Section_Count(); ++s) {
            Form_Moment_Entry(s, j);
            Form_Shear_Entry(s, j);
            p.Num_LRFD_Fail_Entries +=
                int(p.b_LRFDPerf_Moment_Fails(s, j)) + int(p.b_LRFDPerf_Shear_Fails(s, j));
            Warn_Of_Failures(s, j);
        }
    }
    Find_Greatest([](int s, int j) { return Perf.LRFDPerf_Moment_Fraction(s, j); },
                  p.i_MaxMomentRatio_Case, p.i_MaxMomentRatio_Section);
    Find_Greatest([](int s, int j) { return Perf.LRFDPerf_Shear_Fraction(s, j); },
                  p.i_MaxShearRatio_Case, p.i_MaxShearRatio_Section);
}

} // namespace quarn
