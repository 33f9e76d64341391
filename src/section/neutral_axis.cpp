// Neutral-axis search and section moment of one point of a curve.
#include "section/neutral_axis.hpp"

#include <cmath>

#include "common/error_numbers.hpp"
#include "common/error_state.hpp"
#include "common/message_box.hpp"
#include "common/model_keys.hpp"
#include "common/output_unit.hpp"
#include "section/mphi_tables.hpp"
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

} // namespace

double fn_AxialForceImbalance(double y, double T) { return Axial_Force_At(y) - T; }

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
    w.NA_Trial = D / 2.0;

    double y = D / 2.0;
    a.NA_Start = y;
    double best_y = y;
    double best_f = 0.0;
    for (int i = 1;; ++i) {
        // The force at the depth, then below and above it: three
        // evaluations in this order, made side by side.
        const double depths[3] = {y, y - h, y + h};
        double forces[3];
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
        if (i == 1 || std::fabs(best_f) > std::fabs(f)) {
            best_y = y;
            best_f = f;
        }
        const double dy = g != 0.0 ? -f / g : kFlatStep;
        a.NA_Step = dy;
        const double y_new = y + dy;
        w.NA_Trial = y_new;
        a.NA_Start = y_new;
        if (i >= kMaxNeutralAxisIterations) {
            Raise_Neutral_Axis_Error();
            return;
        }
        if (std::fabs(dy) > tolerance) {
            y = y_new;
            continue;
        }
        // Converged steps at a depth worse than an earlier one: start again
        // from the best depth met so far.
        if (std::fabs(f) > std::fabs(best_f)) {
            y = best_y;
            continue;
        }
        a.MPhi_NA_Depth(p, row) = y_new;
        return;
    }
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
    result = Y(j, row) + (x - X(j, row)) * (Y(j + 1, row) - Y(j, row)) / (X(j + 1, row) - X(j, row));
}

} // namespace quarn
