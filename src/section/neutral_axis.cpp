// Neutral-axis search and section moment of one point of a curve.
#include "section/neutral_axis.hpp"

#include <algorithm>
#include <cmath>

#include "common/error_numbers.hpp"
#include "common/error_state.hpp"
#include "common/message_box.hpp"
#include "common/model_keys.hpp"
#include "common/output_unit.hpp"
#include "section/mphi_work.hpp"
#include "section/section_forces.hpp"

namespace quarn {

namespace {

// Half the central-difference interval and the depth tolerance: 1e-7 in
// and 1e-6 in, or their metric equivalents.
constexpr double kStepUS = 1e-7;
constexpr double kToleranceUS = 1e-6;
constexpr double kStepSI = 2.54e-9;
constexpr double kToleranceSI = 2.54e-8;
// Step taken when the force does not change with the depth; the same in
// both unit systems.
constexpr double kFlatStep = 1e-8;

// Axial force of the section with its neutral axis at depth y. The trial
// depth that the concrete models' tension-fibre test reads stays where the
// search put it, so the three evaluations of one step share it.
double Axial_Force_At(double y) {
    Compute_Axial_Thrust_Force(y);
    return SectionWork.Total_Axial_Force;
}

void Raise_Neutral_Axis_Error() {
    Unit6.Line(Runtime_Error_Title(kRuntimeErrorNeutralAxis));
    Unit6.End_Line();
    Unit6.Line("Location of neutral axis was not found within 1,000 iterations.");
    Unit6.Line("Convergence for location of neutral axis is not possible.");
    Stop_On_Runtime_Error(kRuntimeErrorNeutralAxis);
}

// The depths on either side of the balance met so far: `lo` where the
// force falls short of the thrust (f < 0), `hi` where it reaches it.
struct Bracket {
    double lo = 0.0, f_lo = 0.0, hi = 0.0, f_hi = 0.0;
    bool has_lo = false, has_hi = false;

    void Add(double y, double f) {
        if (f < 0.0) {
            if (!has_lo || f > f_lo) lo = y, f_lo = f;
            has_lo = true;
        } else {
            if (!has_hi || f < f_hi) hi = y, f_hi = f;
            has_hi = true;
        }
    }
    // A depth inside a closed bracket takes the place of the end whose side
    // it is on.
    void Narrow(double y, double f) {
        if (f < 0.0) lo = y, f_lo = f;
        else hi = y, f_hi = f;
    }
    bool Closed() const { return has_lo && has_hi; }
    bool Holds(double y) const { return (y - lo) * (y - hi) < 0.0; }
};

// Force less the thrust at one probe depth, the tension-fibre test read at
// that depth too.
double Probe(double y, double T) {
    SectionWork.NA_Trial = y;
    return Axial_Force_At(y) - T;
}

// Probes away from mid-depth until the force changes side: geometrically
// outward in the direction the known side calls for (the balance of a
// small curvature under a large thrust lies far below the section), then
// across a grid from a depth above the section to twice its depth, where
// a softening section may reach the thrust over a short stretch only.
void Close_Bracket(Bracket& b, double D, double T) {
    constexpr int kDoublings = 60;
    constexpr int kGridSteps = 90;
    const double sign = b.has_lo ? 1.0 : -1.0;
    for (int k = 0; k < kDoublings && !b.Closed(); ++k) {
        const double y = D / 2.0 + sign * D * std::ldexp(1.0, k);
        b.Add(y, Probe(y, T));
    }
    for (int k = 0; k <= kGridSteps && !b.Closed(); ++k) {
        const double y = -D + 3.0 * D * k / kGridSteps;
        b.Add(y, Probe(y, T));
    }
}

} // namespace

double fn_AxialForceImbalance(double y, double T) { return Axial_Force_At(y) - T; }

namespace {

// The force and its central-difference slope at y, as one Newton iteration
// evaluates them: at y, then below and above it; the slice state is left
// at y + h.
void Evaluate_Step(double y, double h, double T, double& f, double& g) {
    const double depths[3] = {y, y - h, y + h};
    double forces[3];
    Compute_Axial_Thrust_Forces(depths, 3, forces);
    f = forces[0] - T;
    g = (forces[2] - forces[1]) / (2.0 * h);
    MPhiWork.Axial_Imbalance = f;
    MPhiWork.Axial_Slope = g;
}

void Store_Depth(double y_new) {
    SectionWorkState& w = SectionWork;
    MPhiWork.NA_Step = y_new - w.NA_Trial;
    w.NA_Trial = y_new;
    MPhiWork.NA_Start = y_new;
    MPhiWork.MPhi_NA_Depth(w.i_MPhi_Point, w.i_MPhi_Thrust) = y_new;
}

enum class SearchEnd { Found, NoBalance, Failed };

// No point of the curve of thrust `row` has cracked yet, nor its thrust.
bool Uncracked_So_Far(int row) {
    return MPhiWork.i_First_Crack_Point(row) == 0 && !SectionWork.b_Cracked_By_Thrust;
}

// Safeguarded Newton from iteration i on: a Newton step is taken only when
// it lands inside the bracket and at least halves the step before last;
// otherwise the bracket is halved, which ends flat stretches (every slice
// yielded, the slope zero) and cycles alike. A depth is accepted only where
// a Newton step is shorter than the tolerance, that is where the imbalance
// is within the slope times the tolerance.
SearchEnd Bracketed_Search(Bracket& b, int i, double D, double T, double h, double tolerance,
                           double* last_y = nullptr) {
    if (!b.Closed()) Close_Bracket(b, D, T);
    if (!b.Closed()) return SearchEnd::NoBalance;
    double y = std::fabs(b.f_lo) < std::fabs(b.f_hi) ? b.lo : b.hi;
    double step = std::fabs(b.hi - b.lo);
    double step_before = step;
    for (; i < kMaxNeutralAxisIterations; ++i) {
        SectionWork.NA_Trial = y;
        if (last_y != nullptr) *last_y = y;
        double f = 0.0;
        double g = 0.0;
        Evaluate_Step(y, h, T, f, g);
        if (!std::isfinite(f) || !std::isfinite(g)) return SearchEnd::Failed;
        if (f == 0.0 || (g != 0.0 && std::fabs(f / g) <= tolerance)) {
            Store_Depth(g != 0.0 ? y - f / g : y);
            return SearchEnd::Found;
        }
        b.Narrow(y, f);
        // Both ends within the tolerance and still out of balance: the force
        // jumps across the thrust there.
        if (std::fabs(b.hi - b.lo) <= tolerance) return SearchEnd::Failed;
        const double newton = g != 0.0 ? y - f / g : y;
        const bool take_newton =
            g != 0.0 && b.Holds(newton) && std::fabs(2.0 * f) <= std::fabs(step_before * g);
        step_before = step;
        const double y_next = take_newton ? newton : b.lo + (b.hi - b.lo) / 2.0;
        step = std::fabs(y_next - y);
        y = y_next;
        MPhiWork.NA_Start = y;
    }
    return SearchEnd::Failed;
}

// Near crushing the force jumps down wherever a slice passes the crushing
// strain, and the depths that carry the thrust can form a window narrower
// than the coarse grid's steps (under an inch of a 36-in pile), or the
// bracket closes on a jump beside one. A grid of a thousandth of the depth
// from above the section to twice its depth finds the windows; the one
// nearest `prefer` (the depth of the point before) is searched first.
SearchEnd Fine_Grid_Search(int i, double D, double T, double h, double tolerance,
                           double prefer, double* last_y) {
    constexpr int kFineSteps = 3000;
    constexpr int kMaxWindows = 64;
    struct Window {
        double lo, f_lo, hi, f_hi, distance;
    };
    Window windows[kMaxWindows];
    int found = 0;
    double y0 = -D;
    double f0 = Probe(y0, T);
    for (int k = 1; k <= kFineSteps && found < kMaxWindows; ++k) {
        const double y1 = -D + 3.0 * D * k / kFineSteps;
        const double f1 = Probe(y1, T);
        if (std::isfinite(f0) && std::isfinite(f1) && (f0 < 0.0) != (f1 < 0.0))
            windows[found++] = {y0, f0, y1, f1, std::fabs((y0 + y1) / 2.0 - prefer)};
        y0 = y1;
        f0 = f1;
    }
    if (found == 0) return SearchEnd::NoBalance;
    std::stable_sort(windows, windows + found,
                     [](const Window& l, const Window& r) { return l.distance < r.distance; });
    for (int q = 0; q < found; ++q) {
        Bracket b;
        b.Add(windows[q].lo, windows[q].f_lo);
        b.Add(windows[q].hi, windows[q].f_hi);
        if (Bracketed_Search(b, i, D, T, h, tolerance, last_y) == SearchEnd::Found)
            return SearchEnd::Found;
    }
    return SearchEnd::Failed;
}

// Until the tension fibre of a curve has cracked, the section keeps the
// balance it has uncracked: cracking lifts the force (the concrete's
// tension is lost), so a curvature whose uncracked balance exists may have
// a second, cracked one at a shallower depth, and a search that settles
// there cracks the section one or two steps early, below its cracking
// moment. With the balance found cracked (the slice state the search left
// says so; its last evaluation was at `y_last`, the tension fibre read at
// `trial_last`): the shallowest uncracked
// depth, by halves on the cracked state, and if the force there falls
// short of the thrust, the uncracked balance below it.
void Prefer_Uncracked_Balance(int i, double D, double T, double h, double tolerance,
                              double y_last, double trial_last) {
    SectionWorkState& w = SectionWork;
    MPhiWorkArrays& a = MPhiWork;
    if (!w.b_Section_Cracked) return;
    const double y = a.MPhi_NA_Depth(w.i_MPhi_Point, w.i_MPhi_Thrust);
    const double trial = w.NA_Trial, start = a.NA_Start, step = a.NA_Step;
    const double imbalance = a.Axial_Imbalance, slope = a.Axial_Slope;
    const auto cracked_at = [&](double d) {
        Probe(d, T);
        return w.b_Section_Cracked;
    };
    // A depth far enough below the section leaves no fibre in tension.
    double sound = y;
    for (int k = 0; k < 60 && cracked_at(sound); ++k) sound = y + D * std::ldexp(1.0, k);
    bool found = false;
    if (!cracked_at(sound)) {
        double broken = y;
        for (int k = 0; k < 200; ++k) {
            const double mid = broken + (sound - broken) / 2.0;
            if (mid == broken || mid == sound) break;
            (cracked_at(mid) ? broken : sound) = mid;
        }
        const double f_sound = Probe(sound, T);
        if (f_sound < 0.0 && !w.b_Section_Cracked) {
            Bracket b;
            b.Add(sound, f_sound);
            for (int k = 0; k < 60 && !b.Closed(); ++k) {
                const double d = sound + D * std::ldexp(1.0, k);
                b.Add(d, Probe(d, T));
            }
            found = b.Closed() && Bracketed_Search(b, i, D, T, h, tolerance) == SearchEnd::Found &&
                    !w.b_Section_Cracked;
        }
    }
    if (found) return;
    // No uncracked balance: the cracked one stands, with the slice state
    // its search left (the same evaluation again).
    w.NA_Trial = trial_last;
    double f = 0.0;
    double g = 0.0;
    Evaluate_Step(y_last, h, T, f, g);
    a.MPhi_NA_Depth(w.i_MPhi_Point, w.i_MPhi_Thrust) = y;
    w.NA_Trial = trial;
    a.NA_Start = start;
    a.NA_Step = step;
    a.Axial_Imbalance = imbalance;
    a.Axial_Slope = slope;
}

} // namespace

void Find_Neutral_Axis(int& row) {
    SectionWorkState& w = SectionWork;
    MPhiWorkArrays& a = MPhiWork;
    const double D = w.SectionDepth;
    const double T = w.Thrust_Work_List(row);
    const int p = w.i_MPhi_Point;
    const bool us = w.i_SectionCode == Keys.i_USCS;
    const double h = us ? kStepUS : kStepSI;
    const double tolerance = us ? kToleranceUS : kToleranceSI;

    a.b_MPhi_Stop = false;
    a.b_MPhi_No_Balance = false;
    w.NA_Trial = D / 2.0;

    double y = D / 2.0;
    a.NA_Start = y;
    double best_y = y;
    double best_f = 0.0;
    Bracket bracket;
    int i = 1;
    for (;; ++i) {
        // The force at the depth, then below and above it: three
        // evaluations in this order, made side by side.
        const double depths[3] = {y, y - h, y + h};
        double forces[3];
        const double trial = w.NA_Trial;
        Compute_Axial_Thrust_Forces(depths, 3, forces);
        const double f = forces[0] - T;
        a.Axial_Imbalance = f;
        const double below = forces[1];
        const double above = forces[2];
        const double g = (above - below) / (2.0 * h);
        a.Axial_Slope = g;
        // A force that is not a number would pass every test below and be
        // stored as a depth: the axis cannot be found.
        if (!std::isfinite(f) || !std::isfinite(g)) {
            Raise_Neutral_Axis_Error();
            return;
        }
        bracket.Add(y, f);
        if (i == 1 || std::fabs(best_f) > std::fabs(f)) {
            best_y = y;
            best_f = f;
        }
        const double dy = g != 0.0 ? -f / g : kFlatStep;
        a.NA_Step = dy;
        const double y_new = y + dy;
        w.NA_Trial = y_new;
        a.NA_Start = y_new;
        if (std::fabs(dy) > tolerance) {
            if (i >= kNewtonIterations) break;
            y = y_new;
            continue;
        }
        // Converged steps at a depth worse than an earlier one: start again
        // from the best depth met so far.
        if (std::fabs(f) > std::fabs(best_f)) {
            if (i >= kNewtonIterations) break;
            y = best_y;
            continue;
        }
        // A short step on a flat stretch is no balance: the slope is zero
        // wherever every slice has yielded.
        if (g == 0.0 && f != 0.0) break;
        a.MPhi_NA_Depth(p, row) = y_new;
        if (Uncracked_So_Far(row))
            Prefer_Uncracked_Balance(i + 1, D, T, h, tolerance, y, trial);
        return;
    }
    double last_y = 0.0;
    SearchEnd end = Bracketed_Search(bracket, i + 1, D, T, h, tolerance, &last_y);
    if (end != SearchEnd::Found) {
        const double prefer = p > 1 ? a.MPhi_NA_Depth(p - 1, row) : D / 2.0;
        const SearchEnd again = Fine_Grid_Search(i + 1, D, T, h, tolerance, prefer, &last_y);
        // A balance the fine grid cannot find either leaves the first verdict.
        if (again == SearchEnd::Found) end = again;
    }
    if (end == SearchEnd::Found && Uncracked_So_Far(row))
        Prefer_Uncracked_Balance(i + 1, D, T, h, tolerance, last_y, last_y);
    switch (end) {
    case SearchEnd::Found: return;
    case SearchEnd::NoBalance:
        a.b_MPhi_No_Balance = true;
        // The first point has no earlier one for the curve to end at.
        if (p > 1) return;
        break;
    case SearchEnd::Failed: break;
    }
    Raise_Neutral_Axis_Error();
}

bool Find_Carrying_Balance(int& row) {
    SectionWorkState& w = SectionWork;
    MPhiWorkArrays& a = MPhiWork;
    const double D = w.SectionDepth;
    const double T = w.Thrust_Work_List(row);
    const bool us = w.i_SectionCode == Keys.i_USCS;
    const double h = us ? kStepUS : kStepSI;
    const double tolerance = us ? kToleranceUS : kToleranceSI;
    // Every depth from far above the section (the whole section in
    // tension, the strands alone carrying the thrust) to far below it
    // (the whole section in compression): the grid of a thousandth of the
    // depth over the section and its neighbours, then outward by doublings,
    // as Close_Bracket goes.
    constexpr int kFineSteps = 3000;
    constexpr int kDoublings = 40;
    constexpr int kGrid = kFineSteps + 1 + 2 * kDoublings;
    double grid[kGrid];
    int n = 0;
    for (int k = kDoublings - 1; k >= 0; --k) grid[n++] = -D - D * std::ldexp(1.0, k);
    for (int k = 0; k <= kFineSteps; ++k) grid[n++] = -D + 3.0 * D * k / kFineSteps;
    for (int k = 0; k < kDoublings; ++k) grid[n++] = 2.0 * D + D * std::ldexp(1.0, k);

    a.b_MPhi_No_Balance = false;
    double best_lo = 0.0, best_hi = 0.0, best_f_lo = 0.0, best_f_hi = 0.0, best_M = 0.0;
    bool found = false;
    double y0 = grid[0];
    double f0 = Probe(y0, T);
    for (int k = 1; k < n; ++k) {
        const double y1 = grid[k];
        const double f1 = Probe(y1, T);
        if (std::isfinite(f0) && std::isfinite(f1) && (f0 < 0.0) != (f1 < 0.0)) {
            Bracket b;
            b.Add(y0, f0);
            b.Add(y1, f1);
            if (Bracketed_Search(b, 1, D, T, h, tolerance) == SearchEnd::Found && w.b_Section_Cracked) {
                bool known = false;
                const double M = fn_SectionMaterialMoment(known);
                if (known && M > 0.0 && (!found || M > best_M)) {
                    found = true;
                    best_M = M;
                    best_lo = y0, best_f_lo = f0, best_hi = y1, best_f_hi = f1;
                }
            }
        }
        y0 = y1;
        f0 = f1;
    }
    if (!found) return false;
    // The chosen balance again, so that the slice state is its own.
    Bracket b;
    b.Add(best_lo, best_f_lo);
    b.Add(best_hi, best_f_hi);
    return Bracketed_Search(b, 1, D, T, h, tolerance) == SearchEnd::Found;
}

void Compute_Section_Moment(int& row) {
    SectionWorkState& w = SectionWork;
    MPhiWorkArrays& a = MPhiWork;
    const int p = w.i_MPhi_Point;
    const double phi = w.MPhi_Curvature(p, row);
    const double c = a.MPhi_NA_Depth(p, row);
    const double D = w.SectionDepth;
    const SectionKind kind = w.i_SectionType;

    bool known = false;
    double M = fn_SectionMaterialMoment(known);
    if (!known) return;
    // Steel pipes and H piles keep the falling branch of their curve.
    if (!Is_Steel_Kind(kind) && w.b_Adjust_Softening && p > 1 && a.MPhi_Moment(p - 1, row) > M)
        M = a.MPhi_Moment(p - 1, row);
    a.MPhi_Moment(p, row) = M;
    a.MPhi_EI(p, row) = M / phi;
    a.MPhi_Max_Comp_Strain(p, row) =
        w.i_Concrete_Presence == 1 ? phi * c : w.Prestress_Strain + phi * c;
    w.MPhi_Max_Tens_Strain(p, row) = phi * (c - D);
}

void Interpolate_MPhi_Row(int row, double x, double& result, const MPhiArray& X,
                          const MPhiArray& Y, int n) {
    if (n > kMaxMPhiPoints) n = kMaxMPhiPoints;
    if (n < 2) {
        result = n == 1 ? Y(1, row) : 0.0;
        return;
    }
    int j = n - 1;
    for (int m = 1; m + 1 <= n; ++m) {
        if (x <= X(m + 1, row)) {
            j = m;
            break;
        }
    }
    if (j + 1 == n) {
        result = Y(n, row);
        return;
    }
    // Two points of one abscissa (a curve whose first points share their
    // moment) have no line through them: the first point's value.
    if (X(j + 1, row) == X(j, row)) {
        result = Y(j, row);
        return;
    }
    result = Y(j, row) + (x - X(j, row)) * (Y(j + 1, row) - Y(j, row)) / (X(j + 1, row) - X(j, row));
}

} // namespace quarn
