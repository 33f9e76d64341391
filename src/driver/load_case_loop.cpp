// The load-case loop: for every load case the one case solve of the
// solution sets the pile up (node depths, loads, stiffness, start moduli,
// pile-head condition) and alternates solution passes and soil springs
// until the deflections stop changing. A failure of the solve ends only the
// case (the deflection limit, a result that is not a number, a head system
// without a pivot, a state the pile cannot stand in); an error of the input
// or of a model ends the run.
#include <cmath>
#include <string>

#include "common/error_numbers.hpp"
#include "common/error_state.hpp"
#include "common/load_tables.hpp"
#include "common/message_box.hpp"
#include "common/model_keys.hpp"
#include "common/node_arrays.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/pile_sections.hpp"
#include "common/plot_record.hpp"
#include "common/result_tables.hpp"
#include "common/run_counts.hpp"
#include "common/unit_labels.hpp"
#include "driver/load_case_loop.hpp"
#include "driver/run_driver.hpp"
#include "report/mode_reports.hpp"
#include "report/report_writer.hpp"
#include "section/section_analysis.hpp"
#include "soil/py_dispatch.hpp"
#include "solution/analysis_modes.hpp"
#include "solution/case_results.hpp"
#include "solution/case_solve.hpp"
#include "solution/fd_solver.hpp"
#include "solution/finite_results.hpp"

namespace quarn {

namespace {

std::string Ruler(int n) { return std::string(std::size_t(n), '-'); }

void Raise_Excessive_Deflection(int c) {
    const double ytop = Nodes.NodeDeflection(1);
    const int at = Node_Of_Largest_Deflection();
    const std::string_view unit = Units.Unit_Length.view();
    Write_Case_Header(c);
    for (OutputUnit* u : {&Unit6, &Unit8}) {
        u->End_Line();
        u->End_Line();
        u->Line(Runtime_Error_Title(kRuntimeErrorExcessiveDeflection));
        u->End_Line();
        u->Line("An error in the analysis was detected by the program. ");
        u->End_Line();
        u->Line("Problem:  The computed deflection is larger than the specified deflection iteration limit.");
        u->End_Line();
        u->Line("          The computed deflection of the pile head is ", ES(ytop, 12, 4), " ", unit);
        u->Line("          The specified deflection iteration limit is    ",
                ES(Opt.MaxDeflectionLimit, 12, 4), " ", unit);
        // A head given its deflection stays within the limit while the
        // pile below it runs away.
        if (at != 1)
            u->Line("          The largest computed deflection, at node ", I0(at), ", is ",
                    ES(Nodes.NodeDeflection(at), 12, 4), " ", unit);
        u->Line("          This error may be due to overloading the pile or bad input data.");
        u->End_Line();
        u->Line("Solution: Please check input values for pile loading and soil properties for accuracy ");
        if (u == &Unit8) u->End_Line();
        u->Line("          and/or increase the diameter and/or length of the pile if necessary.");
        u->End_Line();
    }
    Stop_On_Runtime_Error(kRuntimeErrorExcessiveDeflection);
}

void Raise_Not_A_Number(int c, int n) {
    Write_Case_Header(c);
    Unit6.Line(Runtime_Error_Title(kRuntimeErrorNotANumber));
    Unit6.End_Line();
    if (std::isnan(Nodes.NodeDeflection(1))) {
        Unit6.Line("An error has occured when computing pile-top deflection.");
        Unit6.Line("Top deflection is Not-A-Number after iteration ", I0(n));
    } else {
        Unit6.Line("An error has occured when computing maximum change in deflections.");
        Unit6.Line("Maximum change in deflection is Not-A-Number after iteration ", I0(n));
    }
    for (int i = 1; i <= Controls.i_NumNodes; ++i) {
        if (std::isnan(Nodes.NodeDeflection(i)))
            Unit8.Line("Iteration ", I0(n), ", computed deflection Y is not-a-number at node ", I0(i));
        if (std::isnan(Nodes.NodeSoilModulus(i)))
            Unit8.Line("Iteration ", I0(n), ", computed soil modulus Es is not-a-number at node ", I0(i));
        if (std::isnan(Nodes.NodeEI(i)))
            Unit8.Line("Iteration ", I0(n), ", computed EI is not-a-number at node ", I0(i));
    }
    // Recorded without the stop line: the case ends, not the run.
    Err.i_ErrorNumber = Runtime_Result(kRuntimeErrorNotANumber);
}

// A converged case whose results are not all finite numbers has no
// solution: nothing of it is printed as a result.
bool Raise_If_Not_Finite(int c) {
    const NonFiniteValue bad = Find_Non_Finite_Result();
    if (bad.node == 0) return false;
    --Counts.Num_Cases_Converged;
    Write_Case_Header(c);
    std::string where = "load case ";
    where += Format_I0(c);
    // Recorded without the stop line: the case ends, not the run.
    Raise_Not_Finite(bad.what, bad.node, where, "The load case has no solution.");
    return true;
}

// A converged case whose deflections are no equilibrium of the pile has no
// solution (after the check for values that are not finite, whose error
// comes first): the box gives the imbalances against the pile's own largest
// moment and shear.
bool Raise_If_No_Equilibrium(int c) {
    const EquilibriumJudgement j = Judge_Case_Equilibrium();
    if (j.verdict != CaseEquilibrium::NoEquilibrium) return false;
    --Counts.Num_Cases_Converged;
    Write_Case_Header(c);
    Raise_No_Equilibrium(j, "load case " + Format_I0(c), "The load case has no solution.");
    return true;
}

// A case without solution (after Runtime Error 9, 11, 12, 28, 63, 66 or 70, the iterations
// limit, or an inactive case): the error that ended it is named and
// cleared, and its results are handed on as not converged.
void End_Without_Solution(int c, int n, bool active, CaseReportForm form) {
    Write_Ended_Due_To_Error();
    Err.i_ErrorNumber = 0;
    Form_Load_Case_Results(c, false);
    Write_Load_Case_Results(c, n, false, active, form);
}

// Sets up active case c: the pile length and node spacing, the load profile
// and side-resistance moments, then the solve with the case's head condition
// and thrust (an LRFD combination's shear, moment and thrust). False when an
// error ended the run.
bool Set_Up_Case(int c) {
    RunControls& rc = Controls;
    Sections.PileLength = Counts.Kept_Pile_Length;
    rc.IncrementLength = Sections.PileLength / Opt.Num_Pile_Increments;

    Err.i_Distributed_Load_Case = Opt.b_Distributed_Load_All ? c : 0;
    Compute_Side_Resistance_Moments();
    if (Failed()) return false;

    const std::string progress = "Computing lateral response of pile for load number " + Format_I0(c);
    CaseSetUp s;
    s.i_Case = c;
    s.loads = Opt.b_LRFD ? CaseLoads::LRFDFactored : CaseLoads::Profile;
    s.i_Profile = Err.i_Distributed_Load_Case;
    s.b_Start_MassRock = true;
    s.b_Start_PY_Dispatch = true;
    s.b_Nonlinear_EI = Opt.i_Analysis_Type >= Keys.i_Analysis_Full;
    s.progress = progress;
    if (!Opt.b_LRFD) {
        s.i_HeadType = Head_Condition_Of(Cases.i_Case_BC_Type(c));
        s.HeadValue1 = Cases.Case_BC_Value1(c);
        s.HeadValue2 = Cases.Case_BC_Value2(c);
        s.Axial = Cases.Case_Axial_Load(c);
    } else {
        s.i_HeadType = HeadCondition::ShearMoment;
        s.HeadValue1 = LRFD.LRFDCombo_Shear(c);
        s.HeadValue2 = LRFD.LRFDCombo_Moment(c);
        s.Axial = LRFD.LRFDCombo_Axial(c);
    }
    return Set_Up_Case_Solve(s);
}

enum class Outcome { Converged, NoSolution, RunEnded };

// The iteration of case c; n ends as the number of the last pass (the
// limit + 1 when the limit was used up).
Outcome Iterate_Case(int c, int& n) {
    CaseIteration it;
    it.i_Case = c;
    it.b_Log_Iterations = true;
    it.b_Nonlinear_EI = Opt.i_Analysis_Type >= Keys.i_Analysis_Full;
    it.i_DeflectionLimitAfter = 10;
    it.b_Limit_Converged_Head = true;
    it.b_Limit_Whole_Pile = true;
    const SolveOutcome o = Iterate_Case_Solve(it, n);
    switch (o) {
    case SolveOutcome::Converged:
        ++Counts.Num_Cases_Converged;
        return Outcome::Converged;
    case SolveOutcome::NotANumber:
        Raise_Not_A_Number(c, n);
        return Outcome::NoSolution;
    case SolveOutcome::DeflectionLimit:
        Raise_Excessive_Deflection(c);
        return Outcome::NoSolution;
    case SolveOutcome::IterationLimit:
        Write_Nonconvergence_Report(c);
        return Outcome::NoSolution;
    case SolveOutcome::SingularHead:
        // Most often an overload: the case fails as one that passes the
        // deflection limit does, and the next case still runs.
        Write_Case_Header(c);
        Write_Pivot_Error();
        // Recorded without the stop line: the case ends, not the run.
        Err.i_ErrorNumber = Runtime_Result(FDWork.i_PivotError);
        return Outcome::NoSolution;
    case SolveOutcome::PastBuckling:
    case SolveOutcome::SoftenedByLoads:
    case SolveOutcome::NegativeResistance:
    case SolveOutcome::MomentAboveSection:
        Write_Case_Header(c);
        Raise_Unstable_State(o, "load case " + Format_I0(c), "The load case has no solution.");
        return Outcome::NoSolution;
    case SolveOutcome::RunEnded:
        break;
    }
    return Outcome::RunEnded;
}

// After a converged case: its results and, when asked, the pile-length
// study. False when an error ended the run.
bool Finish_Converged_Case(int c, int n, CaseReportForm& form) {
    Unit8.End_Line();
    Unit8.Line("The convergence criteria have been met for load case ", I0(c));
    if (c <= kMaxCaseResults)
        for (int s = 1; s <= kMaxPileSections; ++s) SectionMaxima.MaxMomentBySectionCase(s, c) = 0.0;
    Form_Load_Case_Results(c, true);
    Write_Load_Case_Results(c, n, true, true, form);

    if (!Opt.b_LRFD) {
        if (Cases.b_Case_Length_Study(c)) {
            Unit8.End_Line();
            Unit8.Line("Computing top deflection vs. pile embedment length for load case ", I0(c), ".");
            // From the first study on, every case is reported in full,
            // whatever the input chose.
            form = CaseReportForm::Full;
            Compute_Deflection_Vs_Pile_Length(c, Set_Elastic_Plastic_Node_Capacities);
            if (Failed()) return false;
            Write_Length_Study(c);
        } else {
            Unit7.Put("    0");
            Plot_Label("Line 11: Num. points on Ytop vs. Length curve for load case " + Format_I0(c));
        }
    } else {
        Unit7.Put("    0");
        Plot_Label("Line 11: Num. points on Ytop vs. Length curve for LRFD load case " + Format_I0(c));
    }

    Unit8.End_Line();
    Unit8.Line("Completed Analysis for Load Case ", I0(c));
    Unit8.End_Line();
    return true;
}

} // namespace

void Write_Case_Header(int c) {
    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.Line(Ruler(80));
    Unit6.Line(std::string(19, ' '), "Lateral Loading Analysis for Load Case Number ", I0(c));
    Unit6.Line(Ruler(80));
    Unit6.End_Line();
}

int Section_Without_Stiffness() {
    if (!Counts.b_Input_Read || Opt.i_Analysis_Type == Keys.i_Analysis_Full) return 0;
    for (int s = 1; s <= Sections.Num_Pile_Sections; ++s)
        if (Stiffness_From_MPhi_Name(Sections.i_Sect_Type(s)) != nullptr) return s;
    return 0;
}

void Check_Stiffness_Sources() {
    const int s = Section_Without_Stiffness();
    if (s == 0) return;
    const int type = Sections.i_Sect_Type(s);
    const int given = type == kSectUserCurves && Sections.b_Sect_M_vs_Curvature(s) ? -type : type;
    Raise_Input_Error(kInputErrorStiffnessNeedsMPhi, [&](OutputUnit& u) {
        u.Line("Problem:  Pile section ", I0(s), " (section type ", I0(given), ") is ",
               Stiffness_From_MPhi_Name(type), ".");
        u.Line("          Its bending stiffness comes from the moment-curvature analysis, which");
        u.Line("          the run makes only with the option line ComputeEIOnly NO.");
        u.Line("Solution: Add the line ComputeEIOnly NO to the OPTIONS section, spelled exactly");
        u.Line("          so, with one blank between the two words.");
    });
}

void Run_Load_Case_Loop() {
    int n = 0;  // an inactive case hands on what the case before it left
    CaseReportForm form = Opt.b_Summary_Only ? CaseReportForm::SummaryOnly : CaseReportForm::Full;
    for (int c = 1; c <= Err.i_CaseCounterA; ++c) {
        Err.i_Current_Load_Case = c;
        if (!Cases.b_Case_Active(c)) {
            Write_Case_Header(c);
            Unit6.Line("Analysis was not performed.");
            Unit6.End_Line();
            End_Without_Solution(c, n, false, form);
            continue;
        }

        ++Counts.Num_Cases_Attempted;
        Err.i_ErrorNumber = 0;
        n = 1;
        if (!Set_Up_Case(c)) return;
        // The set-up has run the p-y curves at the start deflections: an
        // error of theirs keeps its number ahead of the missing stiffness.
        if (Section_Without_Stiffness() != 0) {
            if (!Failed()) Check_Stiffness_Sources();
            return;
        }

        switch (Iterate_Case(c, n)) {
        case Outcome::RunEnded:
            return;
        case Outcome::Converged:
            if (Raise_If_Not_Finite(c) || Raise_If_No_Equilibrium(c)) {
                End_Without_Solution(c, n, true, form);
                break;
            }
            if (!Finish_Converged_Case(c, n, form)) return;
            break;
        case Outcome::NoSolution:
            End_Without_Solution(c, n, true, form);
            break;
        }
    }
}

} // namespace quarn
