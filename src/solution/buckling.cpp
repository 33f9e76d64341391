// The pile buckling analysis: the trial thrusts, the structural limit of the
// loads, the stored points and the hyperbolic fit of thrust against the
// growth of head deflection. Its report section and plot records are written
// by report/buckling_report.cpp.
#include "solution/buckling.hpp"

#include <cmath>
#include <string>
#include <string_view>

#include "common/control_tables.hpp"
#include "common/error_numbers.hpp"
#include "common/load_tables.hpp"
#include "common/error_state.hpp"
#include "common/message_box.hpp"
#include "common/model_keys.hpp"
#include "common/mode_results.hpp"
#include "common/mphi_tables.hpp"
#include "common/node_arrays.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/pile_sections.hpp"
#include "common/plot_record.hpp"
#include "common/result_tables.hpp"
#include "common/run_counts.hpp"
#include "common/report_primitives.hpp"
#include "common/unit_constants.hpp"
#include "common/unit_labels.hpp"
#include "common/warning_register.hpp"
#include "solution/analysis_modes.hpp"
#include "solution/case_results.hpp"
#include "solution/case_solve.hpp"
#include "solution/fd_solver.hpp"
#include "solution/finite_results.hpp"

namespace quarn {

namespace {

// The load-case count the analysis runs under.
constexpr int kBucklingLoadCases = 20;

// Sections of these types have a nominal axial and moment capacity from the
// section analysis; elastic and user-curve sections have none.
bool Has_Structural_Capacity() { return Sections.i_Sect_Type(1) < kSectElastic; }

void Write_Load_Warning(bool minimum) {
    for (int b = 0; b < 3; ++b) Unit6.End_Line();
    Unit6.Line(minimum ? "WARNING:  The minimum compression loading specified for the pile buckling "
                       : "WARNING:  The maximum compression loading specified for the pile buckling ");
    Unit6.Line(minimum ? "          analysis exceeds the structural capacity of the pile. The minimum "
                       : "          analysis exceeds the structural capacity of the pile. The maximum ");
    Unit6.Line("          compression loading has been reduced to the axial compression ");
    Unit6.Line("          capacity of the pile.");
    Unit6.End_Line();
    Register_Warning(-kWarningBucklingAboveCapacity);
}


// The fit's values that the report and the plot file show: the name of the
// first that is not finite, or nullptr. A slope a that is positive but
// below 1/DBL_MAX puts the asymptote beyond every finite thrust.
const char* Non_Finite_Fit_Value(const BucklingFit& fit) {
    return First_Non_Finite({{"buckling capacity", fit.asymptote ? fit.pcr : 0.0},
                             {"buckling capacity", fit.capacity},
                             {"maximum axial thrust", fit.peak},
                             {"fitting parameter a", fit.a},
                             {"fitting parameter b", fit.b},
                             {"R-squared", fit.r2}});
}

// Trial k of n at thrust `thrust` on the one case solve. False when the
// stepping ends (the deflection limit met while iterating, the iterations
// limit, a result that is not a number, which never converges, a head
// system without a pivot (an overload, as in a load case), a state
// the pile cannot stand in under its thrust, a head that moves against its
// shear; a
// converged result that is not finite, recorded in `bad`) or an error
// number ends the run (one that resists with a negative stiffness without
// any thrust, runtime error 69, among them).
bool Run_Trial(int k, int n, bool& run_ended, BucklingNotFinite& bad) {
    const BucklingControls& b = BucklingCtl;
    Sections.PileLength = Counts.Kept_Pile_Length;
    Controls.IncrementLength = Sections.PileLength / Opt.Num_Pile_Increments;
    const double thrust = Buckling_Trial_Thrust(k, n);
    const bool nonlinear = Opt.i_Analysis_Type >= Keys.i_Analysis_Full;

    // Unlike the pushover and stiffness runs, a buckling trial loads the
    // pile as a load case does: the thrust acts with the distributed load
    // of the profile in use. An LRFD run has no such profile, and a trial
    // belongs to no combination whose factors could weigh the category
    // loads (its head loads are given as they act), so it carries none.
    CaseSetUp s;
    s.loads = Opt.b_LRFD ? CaseLoads::None : CaseLoads::Profile;
    s.i_Profile = Err.i_Distributed_Load_Case;
    s.b_Start_PY_Dispatch = true;
    s.b_Nonlinear_EI = nonlinear;
    const std::string progress = "Computing lateral response of pile buckling trial " + Format_I0(k);
    s.progress = progress;
    s.i_HeadType = Buckling_Head_Condition(b.i_Buckling_Head_Condition);
    s.HeadValue1 = b.Buckling_Head_Shear;
    s.HeadValue2 = s.i_HeadType == HeadCondition::ShearMoment  ? b.Buckling_Head_Moment
                   : s.i_HeadType == HeadCondition::ShearSlope ? b.Buckling_Head_Slope
                                                               : b.Buckling_Head_RotStiffness;
    s.Axial = thrust;
    Cases.Case_BC_Value1(k) = s.HeadValue1;
    Cases.Case_BC_Value2(k) = s.HeadValue2;
    if (!Set_Up_Case_Solve(s)) {
        run_ended = true;
        return false;
    }

    CaseIteration it;
    it.i_Case = k;
    it.b_Nonlinear_EI = nonlinear;
    it.i_DeflectionLimitAfter = 10;
    // A trial the pile cannot stand in (past its buckling load, for one)
    // ends the stepping as a trial without a solution does.
    int iterations = 0;
    switch (const SolveOutcome o = Iterate_Case_Solve(it, iterations)) {
    case SolveOutcome::Converged: break;
    case SolveOutcome::RunEnded: run_ended = true; return false;
    case SolveOutcome::NegativeResistance:
        // No thrust is to blame, so no trial of any thrust can stand: the
        // analysis ends with the cause named rather than with no points.
        Unit6.End_Line();
        Unit6.End_Line();
        Raise_Unstable_State(o, "pile buckling trial " + Format_I0(k), "The buckling analysis has no solution.");
        run_ended = true;
        return false;
    default: return false;
    }
    const NonFiniteValue node_value = Find_Non_Finite_Result();
    if (node_value.node != 0) {
        bad = {k, node_value.what, node_value.node};
        return false;
    }
    // Deflections that are no equilibrium of the pile are no solution
    // either, and end the stepping as a trial without one does.
    if (Judge_Equilibrium().verdict == CaseEquilibrium::NoEquilibrium) return false;
    // A head that moves against its shear stands in no equilibrium of its
    // loads: no solution, and the stepping ends there.
    if (b.Buckling_Head_Shear * Nodes.NodeDeflection(1) < 0.0) return false;
    // A converged trial beyond the deflection limit, or one that met the
    // tolerance only as an equality, is left out; the next trial still runs.
    if (std::fabs(Nodes.NodeDeflection(1)) <= Opt.MaxDeflectionLimit &&
        std::fabs(Controls.MaxDeflectionChange) < Opt.ConvergenceTolerance) {
        Store_Buckling_Point(thrust);
        const BucklingResults& r = Buckling;
        const int m = r.Num_Buckling_Points;
        const char* what = First_Non_Finite({{"axial thrust", r.BuckThrust(m)},
                                             {"pile-head deflection", r.BuckHeadDeflection(m)},
                                             {"maximum moment", r.BuckMaxMoment(m)},
                                             {"pile-head shear", r.BuckHeadShear(m)},
                                             {"maximum shear", r.BuckMaxShear(m)}});
        if (what != nullptr) {
            bad = {k, what, 0};
            return false;
        }
    }
    return true;
}

} // namespace

bool Run_Pile_Buckling_Analysis() {
    if (!Opt.b_Compute_Buckling) return false;
    const int kept_cases = Cases.Num_Load_Cases;
    Cases.Num_Load_Cases = kBucklingLoadCases;
    Limit_Buckling_Loads_To_Capacity();

    Buckling.Num_Buckling_Points = 0;
    const int n = Buckling_Trial_Count();
    bool run_ended = false;
    BucklingNotFinite bad;
    for (int k = 1; k <= n; ++k)
        if (!Run_Trial(k, n, run_ended, bad)) break;
    if (run_ended) return false;
    Cases.Num_Load_Cases = kept_cases;
    Conclude_Buckling_Analysis(bad);
    return true;
}

int Buckling_Trial_Count() {
    const int n = BucklingCtl.Num_Buckling_Steps;
    return n < 0 ? 0 : n > kMaxAnalysisSteps ? kMaxAnalysisSteps : n;
}

double Buckling_Trial_Thrust(int k, int n) {
    const double lo = BucklingCtl.Buckling_Min_Axial_Load;
    const double hi = BucklingCtl.Buckling_Max_Axial_Load;
    if (n <= 1) return lo;  // (k - 1)/(n - 1) would be 0/0
    return lo + (hi - lo) * (k - 1) / (n - 1);
}

void Limit_Buckling_Loads_To_Capacity() {
    if (!Has_Structural_Capacity()) return;
    BucklingControls& b = BucklingCtl;
    // The section analysis records the capacity in the loads' unit (pounds
    // or kN), so the two compare as they stand.
    const double cap = Capacities.Sect_Nom_Axial_Compression(1);
    // A capacity of 0 was never computed (no section analysis in this
    // run); it limits nothing.
    if (!(cap > 0.0)) return;
    if (b.Buckling_Min_Axial_Load > cap) {
        Write_Load_Warning(true);
        b.Buckling_Min_Axial_Load = cap;
        b.Buckling_Max_Axial_Load = cap;
    } else if (b.Buckling_Max_Axial_Load > cap) {
        Write_Load_Warning(false);
        b.Buckling_Max_Axial_Load = cap;
    }
}

void Store_Buckling_Point(double thrust) {
    BucklingResults& r = Buckling;
    if (r.Num_Buckling_Points >= kMaxBucklingResults) return;  // the table is full
    const int m = ++r.Num_Buckling_Points;
    // The run-results entry m serves as the sweep's scratch: the load cases
    // have been reported before the buckling analysis runs.
    Find_Max_Moment_Shear(m);
    r.BuckThrust(m) = thrust;
    r.BuckHeadDeflection(m) = Nodes.NodeDeflection(1);
    r.BuckMaxMoment(m) = Results.RunMaxMoment(m);
    r.BuckHeadShear(m) = Results.RunHeadShear(m);
    r.BuckMaxShear(m) = Results.RunMaxShear(m);
}

BucklingFit Fit_Buckling_Hyperbola() {
    const BucklingResults& r = Buckling;
    BucklingFit fit;
    const int m = r.Num_Buckling_Points;
    if (m < 1) return fit;
    const auto T = [&](int i) { return r.BuckThrust(i); };
    const auto y = [&](int i) { return r.BuckHeadDeflection(i); };

    // Points after the head deflection changes sign belong to another
    // branch of the response and are left out.
    int mp = m;
    for (int i = 2; i <= m; ++i) {
        if (y(i) * y(1) <= 0.0) {
            mp = i - 1;
            break;
        }
    }
    fit.points = mp;
    fit.peak = T(mp);
    fit.capacity = fit.peak;
    if (mp < 3) return fit;

    // Weights of points whose thrust equals T(1) would divide by zero; such
    // points tell nothing of the growth with thrust and are left out.
    double su = 0.0, sw = 0.0;
    int n = 0;
    for (int j = 1; j < mp; ++j) {
        if (T(j + 1) == T(1)) continue;
        const double u = y(j + 1) - y(1);
        su += u;
        sw += u / (T(j + 1) - T(1));
        ++n;
    }
    if (n < 2) return fit;
    const double ubar = su / n, wbar = sw / n;
    double sxy = 0.0, sxx = 0.0, syy = 0.0;
    for (int j = 1; j < mp; ++j) {
        if (T(j + 1) == T(1)) continue;
        const double u = y(j + 1) - y(1);
        const double w = u / (T(j + 1) - T(1));
        sxy += (u - ubar) * (w - wbar);
        sxx += (u - ubar) * (u - ubar);
        syy += (w - wbar) * (w - wbar);
    }
    fit.fitted = true;
    fit.a = sxy / sxx;
    if (std::isnan(fit.a)) fit.a = 0.0;
    fit.b = wbar - fit.a * ubar;
    if (std::isnan(fit.b)) fit.b = 1.0;
    fit.r2 = sxy * sxy / (sxx * syy);
    if (std::isnan(fit.r2)) fit.r2 = 0.0;

    // Only a > 0 levels the hyperbola off at a thrust above T(1); with a <= 0
    // the thrust grows without bound or falls below T(1), and no buckling load
    // follows from the fit.
    fit.asymptote = fit.a > 0.0 && std::isfinite(fit.a);
    if (!fit.asymptote) return fit;
    fit.pcr = T(1) + 1.0 / fit.a;
    const double max_load = BucklingCtl.Buckling_Max_Axial_Load;
    fit.capacity = max_load > fit.peak ? fit.peak : std::fmin(max_load, fit.pcr);
    return fit;
}


void Conclude_Buckling_Analysis(const BucklingNotFinite& bad) {
    BucklingResults& r = Buckling;
    r.NotFinite = bad;
    // Recorded without the stop line; the report writes the box.
    if (bad.trial > 0) {
        Err.i_ErrorNumber = Runtime_Result(kRuntimeErrorNotFinite);
        return;
    }
    if (r.Num_Buckling_Points == 0) {
        Err.i_ErrorNumber = Runtime_Result(kRuntimeErrorNoBucklingPoint);
        return;
    }
    // A fit that is not finite leaves the analysis without a result.
    r.Fit = Fit_Buckling_Hyperbola();
    r.FitNotFinite = Non_Finite_Fit_Value(r.Fit);
    if (r.FitNotFinite != nullptr) {
        Err.i_ErrorNumber = Runtime_Result(kRuntimeErrorNotFinite);
        return;
    }
    r.Pcr = r.Fit.pcr;
    r.FitSlope = r.Fit.a;
    r.FitIntercept = r.Fit.b;
}

} // namespace quarn
