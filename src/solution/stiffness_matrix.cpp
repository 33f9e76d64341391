// The pile-head stiffness matrix: 2n pile-head cases, n pushing the head
// sideways without rotation (K22, K32) and n rotating it without
// deflection (K23, K33), each level solved with the full nonlinear
// iteration of the one case solve, then the head reactions per unit
// deflection or rotation.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>
#include <string_view>

#include "common/control_tables.hpp"
#include "common/error_numbers.hpp"
#include "common/error_state.hpp"
#include "common/load_tables.hpp"
#include "common/message_box.hpp"
#include "common/model_keys.hpp"
#include "common/node_arrays.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/pile_sections.hpp"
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

namespace quarn {

namespace {

// Head loads of basis 0 that stand in for a zero load of case 1: 10 lb and
// 1 in-lb, or the same in kN and kN-m.
constexpr double kSmallLoad = 1e-7;
constexpr double kStandInShearUS = 10.0;
constexpr double kStandInShearSI = 0.0444822;
constexpr double kStandInMomentUS = 1.0;
constexpr double kStandInMomentSI = 0.0001129848;
// The stiffness runs test the deflection limit after this many passes.
constexpr int kDeflectionLimitAfter = 5;

// The n values of one half rising to `max`.
void Level_Values(int n, double max, int distribution, double* out) {
    const double first = max / n;
    out[1] = first;
    for (int j = 2; j <= n; ++j) {
        if (distribution == 0)
            out[j] = first + (max - first) * std::log10(double(j)) / std::log10(double(n));
        else
            out[j] = out[j - 1] + max / n;
    }
}

void Set_Case(int k, HeadCondition type, double v1, double v2, double axial) {
    Cases.i_Case_BC_Type(k) = Head_Code(type);
    Cases.Case_BC_Value1(k) = v1;
    Cases.Case_BC_Value2(k) = v2;
    Cases.Case_Axial_Load(k) = axial;
}

// The 2n cases of the runs into load cases 1..2n.
void Generate_Cases(int n) {
    const KmatrixControls& kc = KmatrixCtl;
    const bool us = US_Run();
    const double axial = kc.Kmatrix_Base_Axial;
    double first_max = 0.0, second_max = 0.0;
    HeadCondition first_type = HeadCondition::None, second_type = HeadCondition::None;
    switch (kc.i_Kmatrix_Basis) {
    case 0:
        first_max = kc.Kmatrix_Base_Load1;
        second_max = kc.Kmatrix_Base_Load2;
        if (std::fabs(first_max) < kSmallLoad) first_max = us ? kStandInShearUS : kStandInShearSI;
        if (std::fabs(second_max) < kSmallLoad) second_max = us ? kStandInMomentUS : kStandInMomentSI;
        first_type = HeadCondition::ShearSlope;
        second_type = HeadCondition::DeflectionMoment;
        break;
    case 1:
        first_max = Results.CaseHeadDeflection(1);
        second_max = Results.CaseHeadRotation(1);
        first_type = second_type = HeadCondition::DeflectionSlope;
        break;
    case 2:
        first_max = kc.Kmatrix_Max_Deflection;
        second_max = kc.Kmatrix_Max_Rotation;
        first_type = second_type = HeadCondition::DeflectionSlope;
        break;
    default:
        return;  // no case: the runs use what the load-case tables hold
    }
    double first[kMaxAnalysisSteps + 1] = {};
    double second[kMaxAnalysisSteps + 1] = {};
    Level_Values(n, first_max, kc.i_Kmatrix_Distribution, first);
    Level_Values(n, second_max, kc.i_Kmatrix_Distribution, second);
    for (int j = 1; j <= n; ++j) {
        // Shear or deflection, with zero slope.
        Set_Case(j, first_type, first[j], 0.0, axial);
        // Zero deflection, with moment or slope.
        Set_Case(n + j, second_type, 0.0, second[j], axial);
    }
}

void Write_Error_Lines(int k, int iteration) {
    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.Line("A computational error occurred when computing the pile-head stiffness matrix");
    Unit6.End_Line();
    Unit6.Line("Loading step = ", I0(k));
    Unit6.Line("Iteration Count = ", I0(iteration));
    Unit6.End_Line();
}

void Raise_Iterations_Limit(int k, int iteration) {
    Write_Error_Lines(k, iteration);
    Unit6.Line("The analysis has reached the iterations limit. Please increase the maximum iterations allowed and repeat the analysis.");
    Stop_On_Runtime_Error(kRuntimeErrorStiffnessIterations);
}

// A given head value of run k: its label, the value and its unit.
void Head_Value_Line(const char* label, double value, std::string_view unit) {
    Unit6.Put(label);
    Write_Real_In_Width(value, 15);
    Unit6.Line(" ", unit);
}

// Runtime Error 67: run k met the deflection limit. The matrix lacks this
// run and those after it, so the run ends with an error rather than as a
// normal end; the runs completed before it are still reported.
void Raise_Deflection_Limit(int k, int iteration) {
    Write_Error_Lines(k, iteration);
    // The two values the case gives at the head, named as its condition names them.
    const HeadCondition c = Head_Condition_Of(Cases.i_Case_BC_Type(k));
    const std::string moment(Units.Unit_Moment_Load.trimmed());
    if (Is_Shear_Given(c)) Head_Value_Line("Shear Force = ", Cases.Case_BC_Value1(k), Units.Unit_Force.trimmed());
    else Head_Value_Line("Deflection  = ", Cases.Case_BC_Value1(k), Units.Unit_Length.trimmed());
    if (Is_Slope_Given(c)) Head_Value_Line("Slope       = ", Cases.Case_BC_Value2(k), "radians");
    else if (c == HeadCondition::ShearRotationalStiffness)
        Head_Value_Line("Rot. Stiff. = ", Cases.Case_BC_Value2(k), moment + "/rad");
    else Head_Value_Line("Moment      = ", Cases.Case_BC_Value2(k), moment);
    for (OutputUnit* u : {&Unit6, &Unit8}) {
        u->End_Line();
        u->Line(Runtime_Error_Title(kRuntimeErrorStiffnessDeflectionLimit));
        u->End_Line();
        u->Line("Problem:  The pile-head deflection of pile-head stiffness matrix case ", I0(k));
        u->Line("          reached the deflection limit (MaxDeflectionLimit) before the case");
        u->Line("          converged. The pile-head stiffness matrix is incomplete: it lacks");
        u->Line("          this case and those after it.");
        u->Line("Solution: Reduce the largest deflection and rotation of the stiffness matrix");
        u->Line("          (or the loads of the load case it is based on), or raise");
        u->Line("          MaxDeflectionLimit if the pile can take that deflection.");
    }
    Stop_On_Runtime_Error(kRuntimeErrorStiffnessDeflectionLimit);
}

void Raise_Not_A_Number(int iteration) {
    Unit6.Line(Runtime_Error_Title(kRuntimeErrorNotANumber));
    Unit6.End_Line();
    Unit6.Line("An error has occured in computing pile-head stiffness matrix.");
    Unit6.Line("Either top deflection or the maximum change in deflection is not-a-number ");
    Unit6.Line("after iteration ", I0(iteration), " in the pile-head stiffness computations.");
    // Set without the stop line; the run ends.
    Err.i_ErrorNumber = Runtime_Result(kRuntimeErrorNotANumber);
}

// Runtime Error 63 of run k: `what` (at `node`, 0 for a value of the run
// itself) is not a finite number. The levels completed before it are still
// reported.
void Raise_Not_Finite_Run(int k, const char* what, int node) {
    Unit6.End_Line();
    Unit6.End_Line();
    std::string where = "pile-head stiffness matrix case ";
    where += Format_I0(k);
    Raise_Not_Finite(what, node, where, "The case has no solution and the stiffness computations end.");
}

// Solves run k; false when the runs end (an error, or the deflection limit).
bool Solve_Run(int k) {
    Err.i_StiffnessCase = k;
    Sweep.MaxAbsMoment = 0.0;
    Sweep.MaxAbsStress = 0.0;
    Sweep.MaxAbsShear = 0.0;
    Unit8.Line("Computing pile response for pile-head stiffness matrix case ", I0(k));

    const bool nonlinear = Opt.i_Analysis_Type >= Keys.i_Analysis_Full;
    CaseSetUp s;
    s.i_Case = 0;
    s.loads = CaseLoads::None;
    s.b_Start_MassRock = false;
    s.b_Start_PY_Dispatch = false;
    s.b_Nonlinear_EI = nonlinear;
    s.i_HeadType = Head_Condition_Of(Cases.i_Case_BC_Type(k));
    s.HeadValue1 = Cases.Case_BC_Value1(k);
    s.HeadValue2 = Cases.Case_BC_Value2(k);
    s.Axial = Cases.Case_Axial_Load(k);
    if (!Set_Up_Case_Solve(s)) return false;

    CaseIteration it;
    it.b_Nonlinear_EI = nonlinear;
    it.i_DeflectionLimitAfter = kDeflectionLimitAfter;
    int n = 0;
    const SolveOutcome o = Iterate_Case_Solve(it, n);
    switch (o) {
    case SolveOutcome::Converged: {
        const NonFiniteValue bad = Find_Non_Finite_Result();
        if (bad.node != 0) {
            Raise_Not_Finite_Run(k, bad.what, bad.node);
            return false;
        }
        const EquilibriumJudgement eq = Judge_Equilibrium();
        if (eq.verdict == CaseEquilibrium::NoEquilibrium) {
            Unit6.End_Line();
            Unit6.End_Line();
            Raise_No_Equilibrium(eq, "pile-head stiffness matrix case " + Format_I0(k),
                                 "The case has no solution and the stiffness computations end.");
            return false;
        }
        Find_Max_Moment_Shear(k);
        return true;
    }
    case SolveOutcome::NotANumber:
        Raise_Not_A_Number(n);
        return false;
    case SolveOutcome::DeflectionLimit:
        // Met in the last allowed pass it counts as the iterations limit.
        if (n >= Opt.i_MaxIterations) Raise_Iterations_Limit(k, n);
        else Raise_Deflection_Limit(k, n);
        return false;
    case SolveOutcome::IterationLimit:
        Raise_Iterations_Limit(k, n);
        return false;
    case SolveOutcome::PastBuckling:
    case SolveOutcome::SoftenedByLoads:
    case SolveOutcome::NegativeResistance:
    case SolveOutcome::MomentAboveSection:
        Unit6.End_Line();
        Unit6.End_Line();
        Raise_Unstable_State(o, "pile-head stiffness matrix case " + Format_I0(k),
                             "The case has no solution and the stiffness computations end.");
        return false;
    case SolveOutcome::SingularHead:
        Stop_On_Pivot_Error();
        return false;
    case SolveOutcome::RunEnded:
        break;
    }
    return false;
}

// The terms of run k from its head results.
void Stiffness_Terms(int k, int n) {
    StiffnessMatrixResults& kr = KmatrixResults;
    const RunResults& r = Results;
    const double divisor = k <= n ? r.RunHeadDeflection(k) : r.RunHeadSlope(k);
    kr.b_KmatrixTermComputed(k) = divisor != 0.0 && !std::isnan(divisor);
    if (!kr.b_KmatrixTermComputed(k)) {
        kr.KmatrixShearTerm(k) = 0.0;
        kr.KmatrixMomentTerm(k) = 0.0;
        return;
    }
    kr.KmatrixShearTerm(k) = std::fabs(r.RunHeadShear(k) / divisor);
    kr.KmatrixMomentTerm(k) = std::fabs(r.RunHeadMoment(k) / divisor);
}

// The head values and terms of run k are finite numbers; otherwise Runtime
// Error 63 (a finite head shear over a head deflection far too small for it
// divides to infinity).
bool Run_Values_Finite(int k, int n) {
    const StiffnessMatrixResults& kr = KmatrixResults;
    const RunResults& r = Results;
    const bool first = k <= n;
    const char* what = First_Non_Finite({{"pile-head deflection", r.RunHeadDeflection(k)},
                                         {"pile-head rotation", r.RunHeadSlope(k)},
                                         {"pile-head shear", r.RunHeadShear(k)},
                                         {"pile-head moment", r.RunHeadMoment(k)},
                                         {first ? "stiffness K[2,2]" : "stiffness K[2,3]",
                                          kr.KmatrixShearTerm(k)},
                                         {first ? "stiffness K[3,2]" : "stiffness K[3,3]",
                                          kr.KmatrixMomentTerm(k)}});
    if (what == nullptr) return true;
    Raise_Not_Finite_Run(k, what, 0);
    return false;
}

} // namespace

void Compute_Pile_Head_Stiffness_Matrix() {
    if (!Opt.ib_ComputeKmatrix_1T0F) return;
    StiffnessMatrixResults& kr = KmatrixResults;
    // Each half fits the run results: 2n <= 202.
    const int n = std::clamp(KmatrixCtl.Num_Kmatrix_Points, 0, kMaxAnalysisSteps);
    kr.Num_Kmatrix_Levels = n;
    kr.Num_Kmatrix_Runs_Done = 0;
    if (n < 1) return;

    const int kept_cases = Cases.Num_Load_Cases;
    Generate_Cases(n);
    Cases.Num_Load_Cases = 2 * n;
    // The pile of the input: a length study may have left another.
    Sections.PileLength = Counts.Kept_Pile_Length;
    Controls.IncrementLength = Sections.PileLength / Opt.Num_Pile_Increments;
    Compute_Side_Resistance_Moments();
    for (int k = 1; k <= 2 * n && !Failed(); ++k) {
        if (!Solve_Run(k)) break;
        Stiffness_Terms(k, n);
        if (!Run_Values_Finite(k, n)) break;
        kr.Num_Kmatrix_Runs_Done = k;
    }
    Cases.Num_Load_Cases = kept_cases;
}

} // namespace quarn
