// The pushover analysis: step generation, the per-step sweep that finds the
// step's maxima and plastic hinges, and the step records of the plot file.
// The report section and the summary records are written by
// report/pushover_report.cpp.
#include "solution/pushover.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/control_tables.hpp"
#include "common/error_numbers.hpp"
#include "common/error_state.hpp"
#include "common/load_tables.hpp"
#include "common/message_box.hpp"
#include "common/model_keys.hpp"
#include "common/mode_results.hpp"
#include "common/mphi_tables.hpp"
#include "common/node_arrays.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/pile_sections.hpp"
#include "common/plot_record.hpp"
#include "common/report_primitives.hpp"
#include "common/result_tables.hpp"
#include "common/run_counts.hpp"
#include "common/unit_constants.hpp"
#include "common/unit_labels.hpp"
#include "solution/analysis_modes.hpp"
#include "solution/case_results.hpp"
#include "solution/case_solve.hpp"
#include "solution/fd_solver.hpp"
#include "solution/finite_results.hpp"
#include "solution/node_sweep.hpp"
#include "solution/stiffness_update.hpp"

namespace quarn {

namespace {

// A pinned head: given deflection and zero moment; a fixed head: given
// deflection and zero slope.
constexpr HeadCondition kPinnedCondition = HeadCondition::DeflectionMoment;
constexpr HeadCondition kFixedCondition = HeadCondition::DeflectionSlope;
// Node values below this magnitude are written as 0 in the step records.
constexpr double kPlotZero = 1e-20;
// Iteration counts at or above this get the advice on the tolerance.
constexpr int kIterationAdviceLimit = 1000;

double Plot_Value(double v) { return std::fabs(v) < kPlotZero ? 0.0 : v; }

int Clamped_Steps() {
    const int m = PushoverCtl.Num_Pushover_Steps;
    return m < 0 ? 0 : m > kMaxAnalysisSteps ? kMaxAnalysisSteps : m;
}

// True when every node from i to the first hinge node has yielded: node i
// lies in the yielded zone of the first hinge.
bool Joined_To_First_Hinge(int i, int first) {
    if (first < 1) return false;
    const int lo = std::min(i, first), hi = std::max(i, first);
    for (int j = lo; j <= hi; ++j)
        if (!Nodes.b_NodeYielded(j)) return false;
    return true;
}

// Solves step k of group g on the one case solve. False when an error
// ended the pushover (its message written).
bool Run_Step(int k, int g) {
    PushoverResults& r = Pushover;
    r.PushHingeLabel(k) = "";
    r.i_PushHingeNumber(k) = 0;
    r.PushHingeDepth(k) = 0.0;
    Unit8.Line("Computing pile response for pushover case ", I0(k));

    // Every step pushes the whole pile, whatever length a pile-length study
    // of the last load case left.
    Sections.PileLength = Counts.Kept_Pile_Length;
    Controls.IncrementLength = Sections.PileLength / Opt.Num_Pile_Increments;
    const bool nonlinear = Opt.i_Analysis_Type >= Keys.i_Analysis_Full;
    CaseSetUp s;
    s.loads = CaseLoads::None;
    s.b_Nonlinear_EI = nonlinear;
    s.i_HeadType = Head_Condition_Of(Cases.i_Case_BC_Type(k));
    s.HeadValue1 = Cases.Case_BC_Value1(k);
    s.HeadValue2 = 0.0;
    s.Axial = PushoverCtl.Pushover_Axial_Load;
    if (!Set_Up_Case_Solve(s)) return false;

    CaseIteration it;
    it.i_Case = k;
    it.b_Nonlinear_EI = nonlinear;
    it.i_DeflectionLimitAfter = 10;
    int n = 0;
    const SolveOutcome o = Iterate_Case_Solve(it, n);
    switch (o) {
    case SolveOutcome::Converged: break;
    case SolveOutcome::NotANumber: Raise_Pushover_Not_A_Number(k, n); return false;
    case SolveOutcome::DeflectionLimit:
    case SolveOutcome::IterationLimit: Raise_Pushover_Limit(n); return false;
    case SolveOutcome::PastBuckling:
    case SolveOutcome::SoftenedByLoads:
    case SolveOutcome::NegativeResistance:
    case SolveOutcome::MomentAboveSection:
        Unit6.End_Line();
        Unit6.End_Line();
        Raise_Unstable_State(o, "pushover step " + Format_I0(k), "The pushover analysis has no solution.");
        return false;
    case SolveOutcome::SingularHead: Stop_On_Pivot_Error(); return false;
    case SolveOutcome::RunEnded: return false;
    }

    // A step that converged to values that are not finite has no solution:
    // nothing of it reaches the plot file or the results table.
    const NonFiniteValue bad = Find_Non_Finite_Result();
    if (bad.node != 0) {
        Raise_Pushover_Not_Finite(k, bad.what, bad.node);
        return false;
    }
    // Nor has a step whose deflections are no equilibrium of the pile.
    const EquilibriumJudgement eq = Judge_Equilibrium();
    if (eq.verdict == CaseEquilibrium::NoEquilibrium) {
        Unit6.End_Line();
        Unit6.End_Line();
        Raise_No_Equilibrium(eq, "pushover step " + Format_I0(k), "The pushover analysis has no solution.");
        return false;
    }
    ++Controls.i_PushoverCounts(s.i_HeadType == kPinnedCondition ? 1 : 2);
    Verify.MaxMomentImbalance = 0.0;
    Verify.MaxForceImbalance = 0.0;
    Track_Plastic_Hinges(k, g);
    const char* what = First_Non_Finite({{"pile-head deflection", r.PushHeadDeflection(k)},
                                         {"pile-head shear", r.PushHeadShear(k)},
                                         {"maximum moment", r.PushMaxMoment(k)},
                                         {"maximum shear", r.PushMaxShear(k)}});
    if (what != nullptr) {
        Raise_Pushover_Not_Finite(k, what, 0);
        return false;
    }
    Write_Pushover_Load_Results(k);
    return true;
}

} // namespace

bool Run_Pushover_Analysis() {
    if (!Opt.b_Compute_Pushover) return false;
    const PushoverPlan plan = Generate_Pushover_Steps();
    Write_Pushover_Step_Counts(plan);
    Controls.i_PushoverCounts.fill(0);
    PushoverResults& r = Pushover;
    for (int g = 1; g <= kPushoverGroups; ++g) {
        r.b_FirstHingeFound(g) = false;
        r.b_SecondHingeFound(g) = false;
        r.i_FirstHingeStep(g) = 0;
        r.i_SecondHingeStep(g) = 0;
    }
    const int kept_cases = Cases.Num_Load_Cases;
    Cases.Num_Load_Cases = plan.steps;
    bool done = true;
    for (int k = 1; k <= plan.steps && done; ++k) done = Run_Step(k, k <= plan.m ? 1 : 2);
    Cases.Num_Load_Cases = kept_cases;
    return done;
}

double Pushover_Step_Deflection(int j, int m) {
    const PushoverControls& p = PushoverCtl;
    const double ymin = p.Pushover_Min_Deflection;
    const double ymax = p.Pushover_Max_Deflection;
    double y = 0.0;
    switch (p.i_Pushover_Distribution) {
    case 0:
        y = j <= 1 ? ymin : ymin + std::log10(double(j)) * (ymax - ymin) / std::log10(double(m));
        break;
    case 1:
        // One step stands at the smallest deflection: (j - 1)/(m - 1) is 0/0.
        y = m <= 1 ? ymin : ymin + (j - 1) * (ymax - ymin) / (m - 1);
        break;
    case 2:
        return p.Pushover_User_Deflection(j);
    default:
        return 0.0;
    }
    return p.i_Pushover_Option == 1 ? -y : y;
}

PushoverPlan Generate_Pushover_Steps() {
    const PushoverControls& p = PushoverCtl;
    PushoverPlan plan;
    const int fixity = p.i_Pushover_Head_Fixity;
    const int dist = p.i_Pushover_Distribution;
    if (fixity < 0 || fixity > 2 || dist < 0 || dist > 2) return plan;  // nothing to push
    const int m = Clamped_Steps();
    plan.m = m;
    Pushover.i_PushoverStepsPlanned = m;
    plan.steps = fixity == 2 ? 2 * m : m;
    plan.pinned = fixity == 1 ? 0 : m;
    plan.fixed = fixity == 0 ? 0 : m;
    for (int j = 1; j <= m; ++j) {
        const double y = Pushover_Step_Deflection(j, m);
        Cases.i_Case_BC_Type(j) = Head_Code(fixity == 1 ? kFixedCondition : kPinnedCondition);
        Cases.Case_BC_Value1(j) = y;
        Cases.Case_BC_Value2(j) = 0.0;
        if (fixity == 2) {
            Cases.i_Case_BC_Type(m + j) = Head_Code(kFixedCondition);
            Cases.Case_BC_Value1(m + j) = y;
            Cases.Case_BC_Value2(m + j) = 0.0;
        }
    }
    return plan;
}

void Write_Pushover_Step_Counts(const PushoverPlan& plan) {
    Unit7.Put(I(plan.pinned, 5), I(plan.fixed, 5), I(PushoverCtl.i_Pushover_Head_Fixity, 5));
    Plot_Label("Line 16po: # pinned-head pushover steps computed, # fixed-head pushover steps "
               "computed, pushover BC type");
}

void Track_Plastic_Hinges(int k, int g) {
    PushoverResults& r = Pushover;
    const NodeSweep& sw = Sweep;
    const NodeMaxima m = Sweep_Node_Maxima(Magnitude::Absolute, [&](int i) {
        if (i <= 2) Verify.VerifyHeadValues(1) = sw.CurNodeMoment;
        if (i == 1) {
            r.PushHeadMoment(k) = sw.CurNodeMoment;
            r.PushHeadDeflection(k) = Nodes.NodeDeflection(1);
            r.PushHeadShear(k) = sw.CurNodeShear;
        }
        if (!Hinges.b_HingeFound) return;
        if (r.PushHingeLabel(k).blank()) r.PushHingeLabel(k) = "P.Hinge";
        const bool yielded = Nodes.b_NodeYielded(i);
        if (!r.b_FirstHingeFound(g)) {
            if (yielded) {
                r.PushHingeLabel(k) = "PHinge1";
                r.i_PushHingeNumber(k) = 1;
                r.PushHingeDepth(k) = Nodes.NodeDepth(i);
                r.b_FirstHingeFound(g) = true;
                r.i_FirstHingeNode(g) = i;
                r.i_LastYieldedNode(g) = i;
                r.i_FirstHingeStep(g) = k;
            }
        } else if (!r.b_SecondHingeFound(g) && Hinges.b_SecondHinge && yielded) {
            // A yielded node next to the last one widens the first hinge; so
            // does one joined to the first hinge node through yielded nodes,
            // as when that zone has grown upwards by more than one node.
            if (std::abs(i - r.i_LastYieldedNode(g)) > 1 &&
                !Joined_To_First_Hinge(i, r.i_FirstHingeNode(g))) {
                r.PushHingeLabel(k) = "PHinge2";
                r.i_PushHingeNumber(k) = 2;
                r.PushHingeDepth(k) = Nodes.NodeDepth(i);
                r.b_SecondHingeFound(g) = true;
                r.i_SecondHingeNode(g) = i;
                r.i_SecondHingeStep(g) = k;
            } else {
                r.i_LastYieldedNode(g) = i;
            }
        }
    });
    r.PushMaxMoment(k) = m.moment;
    r.PushDepthMaxMoment(k) = m.depth_of_moment;
    r.PushMaxShear(k) = m.shear;
    r.PushDepthMaxShear(k) = m.depth_of_shear;
}

void Write_Pushover_Load_Results(int k) {
    Unit7.Put(I(k, 5), I(1, 5));
    Plot_Label("Line 9po:  Load Number, completion code: 0 = no solution, 1 = completed");
    const char* const units =
        US_Run() ? ") : nodal depth(in), y(in), slope(rad), M(in-lbs), V(lbs), p(lb/in), EI(lb-in2)"
                 : ") : nodal depth(m), y(m),  slope(rad), M(kN-m), V(kN), p(kN/m), EI(kN-m2)";
    for (int i = 1; i <= Controls.i_NumNodes; ++i) {
        Compute_Node_Moment_Shear_Slope(i);
        // Case 0 leaves the per-section maxima of the load cases alone; the
        // call gives the node's soil reaction by the rule of the results.
        Track_Node_Maxima(i, 0);
        Unit7.Put(ES(Nodes.NodeDepth(i), 15, 7), ES(Plot_Value(Nodes.NodeDeflection(i)), 15, 7),
                  ES(Plot_Value(Nodes.NodeSlope(i)), 15, 7),
                  ES(Plot_Value(Sweep.CurNodeMoment), 15, 7),
                  ES(Plot_Value(Sweep.CurNodeShear), 15, 7),
                  ES(Plot_Value(Sweep.CurNodeSoilReaction), 15, 7), ES(Nodes.NodeEI(i), 15, 7),
                  I(Nodes.b_NodeYielded(i) ? 1 : 0, 3));
        Plot_Label("Line 10po(" + Format_I(i, 3) + units);
    }
}

void Raise_Pushover_Not_A_Number(int k, int it) {
    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.Line(Runtime_Error_Title(kRuntimeErrorNotANumber));
    Unit6.End_Line();
    Unit6.Line("An error has occured during pushover analysis.");
    Unit6.Line("Either top deflection or maximum change in deflection is not-a-number ");
    Unit6.Line("after iteration ", I0(it), " for pushover analysis.");
    Unit6.End_Line();
    Unit6.Line("The pushover analysis step is ", I0(k));
    Err.i_ErrorNumber = Runtime_Result(kRuntimeErrorNotANumber);
}

void Raise_Pushover_Not_Finite(int k, const char* what, int node) {
    Unit6.End_Line();
    Unit6.End_Line();
    std::string where = "pushover step ";
    where += Format_I0(k);
    Raise_Not_Finite(what, node, where, "The pushover analysis has no solution.");
}

void Raise_Pushover_Limit(int count) {
    for (int b = 0; b < 3; ++b) Unit6.End_Line();
    // The box names the result code of the error, not its number.
    Unit6.Line(Runtime_Error_Title(Runtime_Result(kRuntimeErrorPushoverLimit)));
    Unit6.End_Line();
    if (count < kIterationAdviceLimit) {
        Unit6.Line("The limit on iterations has been reached in computing pile pushover analysis. ");
        Unit6.Line("Please increase the maximum number of iterations to 1000 in the Program Options ");
        Unit6.Line("and Settings and repeat the analysis.");
    } else {
        Unit6.Line("The limit of 1000 iterations has been reached. Please increase the convergence");
        Unit6.Line("tolerance in the Program Options and Settings and repeat the analysis.");
    }
    Unit6.End_Line();
    Err.i_ErrorNumber = Runtime_Result(kRuntimeErrorPushoverLimit);
}

} // namespace quarn
