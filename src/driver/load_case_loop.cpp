// The load-case loop: for every load case the pile is set up (node depths,
// loads, stiffness, start moduli, pile-head condition), then a solution pass
// and a recomputation of the soil springs alternate until the deflections
// stop changing. Two failures end only the case (the deflection limit and a
// result that is not a number); every other error ends the run.
#include <cmath>
#include <string>

#include "common/control_tables.hpp"
#include "common/error_state.hpp"
#include "common/load_tables.hpp"
#include "common/model_keys.hpp"
#include "common/mphi_tables.hpp"
#include "common/node_arrays.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/pile_sections.hpp"
#include "common/plot_record.hpp"
#include "common/py_frame.hpp"
#include "common/result_tables.hpp"
#include "common/run_counts.hpp"
#include "common/soil_tables.hpp"
#include "common/unit_labels.hpp"
#include "driver/load_case_loop.hpp"
#include "report/report_writer.hpp"
#include "soil/py_dispatch.hpp"
#include "soil/py_models.hpp"
#include "solution/analysis_modes.hpp"
#include "solution/fd_solver.hpp"
#include "solution/finite_results.hpp"
#include "solution/node_layers.hpp"
#include "solution/node_loads.hpp"
#include "solution/pile_properties.hpp"

namespace quarn {

namespace {

// Start modulus of a node below the ground; every layer whose model runs
// replaces it in the first update.
constexpr double kStartSoilModulus = 50000.0;
constexpr double kPoundsPerKip = 1000.0;
constexpr int kRuntimeErrorExcessiveDeflection = 9;
constexpr int kRuntimeErrorNotANumber = 28;
// Iterations a case shows in the report before its limit.
constexpr int kLastIterationsShown = 5;
// A case must run more passes than this to count as converged, so that
// the soil springs have followed the deflections.
constexpr int kMinimumPasses = 5;
// The deflection limit is tested only after this many passes.
constexpr int kDeflectionLimitFrom = 10;

std::string Ruler(int n) { return std::string(std::size_t(n), '-'); }

// A line on the runtime message file and then on the report, each with an
// empty line before and after it.
void Message_And_Report_Line(const std::string& text) {
    for (OutputUnit* u : {&Unit8, &Unit6}) {
        u->End_Line();
        u->Line(text);
        u->End_Line();
    }
}

// The thrust of the case in the units of the moment-curvature tables, and
// the interval of the thrust table that holds it.
struct ThrustInterval {
    double thrust = 0.0;
    int j = 0;
};

ThrustInterval Thrust_Interval() {
    ThrustInterval t;
    t.thrust = Opt.IUNITS == Keys.i_USCS ? Controls.AxialThrust / kPoundsPerKip
                                         : Controls.AxialThrust;
    const ThrustTables& tt = Thrusts;
    const int M = tt.Num_Thrust_Values < kMaxThrusts ? tt.Num_Thrust_Values : kMaxThrusts;
    const double Q = t.thrust;
    for (int k = 1; k < M; ++k) {
        if (tt.Thrust_Table(k) <= Q && Q < tt.Thrust_Table(k + 1)) {
            t.j = k;
            return t;
        }
    }
    if (M >= 1 && Q >= tt.Thrust_Table(M)) t.j = M;
    else if (M >= 1 && Q <= tt.Thrust_Table(1)) t.j = 1;
    return t;  // a thrust that is not a number, or an empty table: 0
}

void Write_Iteration_Line(OutputUnit& u, int n, bool report) {
    const RunControls& rc = Controls;
    u.Line("Iteration ", I0(n), ",", T(17), report ? " Y(top) =" : "Y(top) =",
           ES(Nodes.NodeDeflection(1), 12, 4), ", dYmax =", ES(rc.MaxDeflectionChange, 12, 4),
           " at node ", I0(rc.i_NodeOfMaxChange), ", Delta dYmax =",
           ES(rc.DeflectionChangeDelta, 12, 4));
}

void Raise_Excessive_Deflection(int c) {
    const double ytop = Nodes.NodeDeflection(1);
    const std::string_view unit = Units.Unit_Length.view();
    Write_Case_Header(c);
    for (OutputUnit* u : {&Unit6, &Unit8}) {
        u->End_Line();
        u->End_Line();
        u->Line("**** Runtime Error No. 9 ****");
        u->End_Line();
        u->Line("An error in the analysis was detected by the program. ");
        u->End_Line();
        u->Line("Problem:  The computed deflection is larger than the specified deflection iteration limit.");
        u->End_Line();
        u->Line("          The computed deflection of the pile head is ", ES(ytop, 12, 4), " ", unit);
        u->Line("          The specified deflection iteration limit is    ",
                ES(Opt.MaxDeflectionLimit, 12, 4), " ", unit);
        u->Line("          This error may be due to overloading the pile or bad input data.");
        u->End_Line();
        u->Line("Solution: Please check input values for pile loading and soil properties for accuracy ");
        if (u == &Unit8) u->End_Line();
        u->Line("          and/or increase the diameter and/or length of the pile if necessary.");
        u->End_Line();
    }
    Stop_On_Error(Runtime_Error_Code(kRuntimeErrorExcessiveDeflection),
                  200 + kRuntimeErrorExcessiveDeflection);
}

void Raise_Not_A_Number(int c, int n) {
    Write_Case_Header(c);
    Unit6.Line("**** Runtime Error No. 28 ****");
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
    Err.i_ErrorNumber = 200 + kRuntimeErrorNotANumber;
}

// A converged case whose results are not all finite numbers has no
// solution: nothing of it is printed as a result.
bool Raise_If_Not_Finite(int c) {
    const NonFiniteValue bad = Find_Non_Finite_Result();
    if (bad.node == 0) return false;
    --Counts.Num_Cases_Converged;
    Write_Case_Header(c);
    for (OutputUnit* u : {&Unit6, &Unit8}) {
        u->Line("**** Runtime Error No. ", I0(kRuntimeErrorNotFinite), " ****");
        u->End_Line();
        u->Line("Problem:  The ", bad.what, " at node ", I0(bad.node), " of load case ", I0(c),
                " is not a finite number.");
        u->Line("          The load case has no solution.");
        u->Line("Solution: Check the input values of the pile, the soil and the loading for");
        u->Line("          values out of all proportion.");
    }
    // Recorded without the stop line: the case ends, not the run.
    Err.i_ErrorNumber = 200 + kRuntimeErrorNotFinite;
    return true;
}

// A case without solution (after Runtime Error 9 or 28, the iterations
// limit, or an inactive case): the error that ended it is named and
// cleared, and its results are handed on as not converged.
void End_Without_Solution(int c, int n, bool active) {
    const int e = Err.i_ErrorNumber;
    if (e >= 100 && e <= 199)
        Message_And_Report_Line("The analysis ended due to input error No. " + Format_I0(e - 100) + ".");
    else if (e >= 200 && e <= 299)
        Message_And_Report_Line("The analysis ended due to runtime error No. " + Format_I0(e - 200) +
                                ".");
    Err.i_ErrorNumber = 0;
    Write_Load_Case_Results(c, n, false, active);
}

// Steps 2 to 15 of the set-up of active case c. False when an error ended
// the run.
bool Set_Up_Case(int c) {
    NodeArrays& nd = Nodes;
    RunControls& rc = Controls;
    const int N = rc.i_NumNodes;

    Sections.PileLength = Counts.Kept_Pile_Length;
    rc.IncrementLength = Sections.PileLength / Opt.Num_Pile_Increments;

    Err.i_Distributed_Load_Case = Opt.b_Distributed_Load_All ? c : 0;
    nd.NodeDistLoad.fill(0.0);
    Compute_Side_Resistance_Moments();
    if (Failed()) return false;

    const double cos_batter = std::cos(BatterSlope.PileBatterAngle);
    for (int i = 1; i <= N; ++i) {
        nd.NodeDepth(i) = (i - 1) * rc.IncrementLength;
        nd.NodeDepthVertical(i) = nd.NodeDepth(i) * cos_batter;
        if (!Opt.b_LRFD) {
            const double q = fn_DistLoadOverIncrement(nd.NodeDepth(i), Err.i_Distributed_Load_Case);
            nd.NodeLateralLoad(i) = q;
            nd.NodeDistLoad(i) = q;
        }
        Compute_Pile_Properties_At_Depth(nd.NodeDepth(i));
        nd.NodeEI(i) = PileAtX.PileEIAtX;
        nd.NodeEINonlinear(i) = PileAtX.PileEIAtX;
    }
    // The tip stands exactly at the pile length; its vertical depth keeps
    // the value computed above.
    if (nd.NodeDepth(N) != Sections.PileLength) nd.NodeDepth(N) = Sections.PileLength;

    Assign_Nodes_To_Sections(N);
    Assign_Nodes_To_Layers(N);
    if (Opt.b_LRFD) {
        Compute_LRFD_Distributed_Loads();
        if (Failed()) return false;
    }

    if (Opt.b_Soil_Movement_One && SoilMoves.Points(0) > 1) Interpolate_Soil_Movement_To_Nodes(N, 0);
    if (Opt.b_Soil_Movement_All && c <= kMaxSoilMoveProfiles && SoilMoves.Points(c) > 1)
        Interpolate_Soil_Movement_To_Nodes(N, c);

    Unit8.Line("Computing lateral response of pile for load number ", I0(c));
    nd.NodeDeflection.fill(0.0);

    if (Opt.b_LRFD) {
        nd.NodeLateralLoad.fill(0.0);
        nd.NodeDistLoad.fill(0.0);
        for (int i = 1; i <= N; ++i) {
            const double q = fn_FactoredDistributedLoad(i, c);
            nd.NodeLateralLoad(i) = q;
            nd.NodeDistLoad(i) = q;
        }
    }

    // Start moduli; the rock layers that precompute their moduli do so for
    // every node, so the last pass of this loop leaves theirs standing.
    const int layers = Layers.i_Number_of_Layers < kMaxLayerEntries ? Layers.i_Number_of_Layers
                                                                    : kMaxLayerEntries;
    for (int i = 1; i <= N; ++i) {
        nd.NodeSoilModulus(i) =
            Layers.GroundSurfaceDepth > nd.NodeDepthVertical(i) ? 0.0 : kStartSoilModulus;
        for (int L = 1; L <= layers; ++L) {
            if (Layers.i_TopNodeInLayer(L) == 0) continue;
            const int code = Layers.i_SoilLayer_py_Type(L);
            if (code < 1 || code > kNumSoilModelKeys) continue;
            const auto& key = Keys.SoilModelKeys(code);
            const bool vuggy = key == "Vuggy LS";
            if (!vuggy && !(key == "MassRock")) continue;
            rc.i_LayerFirstNode = Layers.i_TopNodeInLayer(L);
            rc.i_LayerLastNode = Layers.i_BottomNodeInLayer(L);
            if (vuggy) Compute_Vuggy_Limestone_PY_Curve(L);
            else Compute_Massive_Rock_PY_Curve(L);
            if (Failed()) return false;
            if (PYFrame.Num_RockLayersAbove > 0) Layers.b_LayerBelowRock(L) = true;
            ++PYFrame.Num_RockLayersAbove;
        }
    }

    if (!Opt.b_LRFD) {
        rc.AxialThrust = Cases.Case_Axial_Load(c);
        rc.i_HeadCondition = Cases.i_Case_BC_Type(c);
        rc.TipShear = 0.0;
        const double v1 = Cases.Case_BC_Value1(c);
        const double v2 = Cases.Case_BC_Value2(c);
        switch (rc.i_HeadCondition) {
        case 1: rc.HeadShear = v1; rc.HeadMoment = v2; break;
        case 2: rc.HeadShear = v1; rc.HeadSlope = v2; break;
        case 3: rc.HeadShear = v1; rc.HeadRotationalStiffness = v2; break;
        case 4: rc.HeadDeflection = v1; rc.HeadMoment = v2; break;
        case 5: rc.HeadDeflection = v1; rc.HeadSlope = v2; break;
        default: break;  // no head value: those of the previous case stand
        }
    } else {
        rc.i_HeadCondition = 1;
        rc.AxialThrust = LRFD.LRFDCombo_Axial(c);
        rc.TipShear = 0.0;
        rc.HeadShear = LRFD.LRFDCombo_Shear(c);
        rc.HeadMoment = LRFD.LRFDCombo_Moment(c);
    }

    if (Opt.i_Analysis_Type >= Keys.i_Analysis_Full) {
        const ThrustInterval t = Thrust_Interval();
        Update_Node_Bending_Stiffness(t.j, t.thrust);
        if (Failed()) return false;
    }

    // An error of the start moduli is met at the test after the first pass.
    Compute_PY_Curves_For_Layers(1);
    return true;
}

enum class Outcome { Converged, NoSolution, RunEnded };

// The iteration of case c; n ends as the number of the last pass (the
// limit + 1 when the limit was used up).
Outcome Iterate_Case(int c, int& n) {
    RunControls& rc = Controls;
    const int limit = Opt.i_MaxIterations;
    int countdown = 0;
    for (n = 1; n <= limit; ++n) {
        Sweep.MaxAbsMoment = 0.0;
        Sweep.MaxAbsStress = 0.0;
        Sweep.MaxAbsShear = 0.0;
        Solve_Beam_Column_Pass(n);
        if (Failed()) return Outcome::RunEnded;

        const double ytop = Nodes.NodeDeflection(1);
        const double dymax = rc.MaxDeflectionChange;
        if (std::isnan(ytop) || std::isnan(dymax)) {
            Raise_Not_A_Number(c, n);
            return Outcome::NoSolution;
        }
        Write_Iteration_Line(Unit8, n, false);
        rc.MinMaxDeflectionChange = n == 1 ? dymax : std::fmin(rc.MinMaxDeflectionChange, dymax);

        if (n > limit - kLastIterationsShown) {
            if (n == limit - kLastIterationsShown + 1) {
                Unit6.End_Line();
                Unit6.End_Line();
                Unit6.Line("Analysis Case ", I0(c), " has failed to converge within ", I0(limit),
                           " iterations.");
                Unit6.End_Line();
                Unit6.Line("The following lines are a few of the results from the last five iterations.");
                Unit6.End_Line();
            }
            Write_Iteration_Line(Unit6, n, true);
        }

        if (Opt.ConvergenceTolerance >= std::fabs(dymax) && n > kMinimumPasses &&
            countdown <= Keys.i_Max_Damping_Countdown) {
            ++Counts.Num_Cases_Converged;
            return Outcome::Converged;
        }
        if (n > kDeflectionLimitFrom && std::fabs(ytop) >= Opt.MaxDeflectionLimit) {
            Raise_Excessive_Deflection(c);
            return Outcome::NoSolution;
        }

        Compute_PY_Curves_For_Layers(n);
        if (Failed()) return Outcome::RunEnded;
        if (Opt.i_Analysis_Type >= Keys.i_Analysis_Full) {
            const ThrustInterval t = Thrust_Interval();
            Save_Previous_EI();
            Update_Node_Bending_Stiffness(t.j, t.thrust);
            Damp_EI_Oscillation(n, countdown, t.thrust);
            if (Failed()) return Outcome::RunEnded;
        }
    }
    Write_Nonconvergence_Report(c);
    return Outcome::NoSolution;
}

// After a converged case: its results and, when asked, the pile-length
// study. False when an error ended the run.
bool Finish_Converged_Case(int c, int n) {
    Unit8.End_Line();
    Unit8.Line("The convergence criteria have been met for load case ", I0(c));
    if (c <= kMaxCaseResults)
        for (int s = 1; s <= kMaxPileSections; ++s) SectionMaxima.MaxMomentBySectionCase(s, c) = 0.0;
    Write_Load_Case_Results(c, n, true, true);

    if (!Opt.b_LRFD) {
        if (Cases.b_Case_Length_Study(c)) {
            Unit8.End_Line();
            Unit8.Line("Computing top deflection vs. pile embedment length for load case ", I0(c), ".");
            Compute_Deflection_Vs_Pile_Length(c);
            if (Failed()) return false;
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

void Run_Load_Case_Loop() {
    int n = 0;  // an inactive case hands on what the case before it left
    for (int c = 1; c <= Err.i_CaseCounterA; ++c) {
        Err.i_Current_Load_Case = c;
        if (!Cases.b_Case_Active(c)) {
            Write_Case_Header(c);
            Unit6.Line("Analysis was not performed.");
            Unit6.End_Line();
            End_Without_Solution(c, n, false);
            continue;
        }

        ++Counts.Num_Cases_Attempted;
        Err.i_ErrorNumber = 0;
        n = 1;
        if (!Set_Up_Case(c)) return;

        switch (Iterate_Case(c, n)) {
        case Outcome::RunEnded:
            return;
        case Outcome::Converged:
            if (Raise_If_Not_Finite(c)) {
                End_Without_Solution(c, n, true);
                break;
            }
            if (!Finish_Converged_Case(c, n)) return;
            break;
        case Outcome::NoSolution:
            End_Without_Solution(c, n, true);
            break;
        }
    }
}

} // namespace quarn
