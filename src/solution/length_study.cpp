// Pile-head deflection against pile length: a converged load case solved
// again on piles shortened by 5 % of the input length per trial, down to
// 5 % of it below the ground surface, recording the head deflection and
// the largest moment and shear of every trial that converges within the
// limits. It shows how short the pile may become before its head
// deflection grows.
#include <cassert>
#include <cmath>
#include <string>

#include "common/error_state.hpp"
#include "common/load_tables.hpp"
#include "common/model_keys.hpp"
#include "common/node_arrays.hpp"
#include "common/node_layers.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/pile_properties.hpp"
#include "common/pile_sections.hpp"
#include "common/result_tables.hpp"
#include "common/soil_tables.hpp"
#include "solution/analysis_modes.hpp"
#include "solution/case_results.hpp"
#include "solution/case_solve.hpp"
#include "solution/fd_solver.hpp"
#include "solution/finite_results.hpp"
#include "solution/node_sweep.hpp"

namespace quarn {

namespace {

constexpr int kMaxTrials = 20;
constexpr double kStep = 0.05;  // each trial is 5 % of the input length shorter
constexpr int kDeflectionLimitAfter = 10;

// Row p of the study from the converged trial.
void Record_Trial(int p) {
    LengthStudyTable& t = LengthStudy;
    const int N = Controls.i_NumNodes;
    Verify.MaxMomentImbalance = 0.0;
    Verify.MaxForceImbalance = 0.0;
    const NodeMaxima m = Sweep_Node_Maxima(Magnitude::Signed);
    t.LengthStudyMaxMoment(p) = m.moment;
    t.LengthStudyMaxShear(p) = m.shear;
    t.LengthStudyLength(p) = Nodes.NodeDepth(N);
    t.LengthStudyDeflection(p) = Nodes.NodeDeflection(1);
}

enum class Trial { Recorded, Skipped, Ended, RunEnded };

Trial Solve_Trial(int c, int k) {
    const std::string progress = "Computing lateral response of pile for load case number " +
                                 Format_I0(c) + ", trial length " + Format_I0(k);
    const bool nonlinear = Opt.i_Analysis_Type >= Keys.i_Analysis_Full;
    CaseSetUp s;
    s.i_Case = c;
    s.loads = CaseLoads::Profile;
    s.i_Profile = Err.i_Distributed_Load_Case;
    s.b_Start_MassRock = false;
    s.b_Start_PY_Dispatch = true;
    s.b_Nonlinear_EI = nonlinear;
    s.progress = progress;
    s.i_HeadType = Head_Condition_Of(Cases.i_Case_BC_Type(c));
    s.HeadValue1 = Cases.Case_BC_Value1(c);
    s.HeadValue2 = Cases.Case_BC_Value2(c);
    s.Axial = Cases.Case_Axial_Load(c);
    if (!Set_Up_Case_Solve(s)) return Trial::RunEnded;

    CaseIteration it;
    it.i_Case = c;
    it.b_Nonlinear_EI = nonlinear;
    it.i_DeflectionLimitAfter = kDeflectionLimitAfter;
    int n = 0;
    switch (Iterate_Case_Solve(it, n)) {
    case SolveOutcome::Converged:
        break;
    case SolveOutcome::RunEnded:
        return Trial::RunEnded;
    default:
        // Not converged, at or beyond the deflection limit while
        // iterating, not a number, a head system without a pivot (the
        // shorter pile overloaded), or past buckling: the shorter piles
        // will not do better.
        return Trial::Ended;
    }
    // A trial that converged to values that are not finite (a spring of
    // infinite modulus at one of its nodes) has no solution either, and
    // ends the study as a trial that is not a number does.
    if (Find_Non_Finite_Result().node != 0) return Trial::Ended;
    // So does a trial whose deflections are no equilibrium of the pile.
    if (Judge_Equilibrium().verdict == CaseEquilibrium::NoEquilibrium) return Trial::Ended;
    // A trial that settled beyond the deflection limit, or met the tolerance
    // only as an equality, is left out; the next, shorter trial still runs.
    if (!(std::fabs(Nodes.NodeDeflection(1)) <= Opt.MaxDeflectionLimit) ||
        !(std::fabs(Controls.MaxDeflectionChange) < Opt.ConvergenceTolerance))
        return Trial::Skipped;
    return Trial::Recorded;
}

// The pile and spacing of length `length`, with the side-resistance couples
// of that spacing: they are formed for the spacing of the pile solved. The
// nodes move with the spacing, so each elastic-plastic node takes the
// capacity of the depth it now stands at, before the stiffness update of
// the trial reads it.
void Set_Pile_Length(double length, void (*set_capacities)(int n)) {
    Sections.PileLength = length;
    Lay_Out_Pile_Nodes(length, Opt.Num_Pile_Increments);
    Compute_Side_Resistance_Moments();
    if (Failed()) return;
    const int N = Controls.i_NumNodes;
    Assign_Nodes_To_Sections(N);
    set_capacities(N);
}

} // namespace

void Compute_Deflection_Vs_Pile_Length(int c, void (*set_capacities)(int n)) {
    assert(c >= 1 && c <= kMaxCaseResults);
    assert(set_capacities != nullptr);
    LengthStudyTable& t = LengthStudy;
    const double L0 = Sections.PileLength;
    t.Num_LengthStudy_Points(c) = 0;
    int count = 0;

    for (int k = 1; k <= kMaxTrials; ++k) {
        Nodes.NodeLateralLoad.fill(0.0);
        Nodes.NodeDeflection.fill(0.0);
        // The factor first, then the product: the stop rule at the ground
        // depends on the rounding of this order.
        const double factor = 1.0 - kStep * (k - 1);
        const double Lk = factor * L0;
        Controls.TipShear = 0.0;
        Sweep.MaxAbsMoment = 0.0;
        Sweep.MaxAbsStress = 0.0;
        Sweep.MaxAbsShear = 0.0;
        if (Layers.GroundSurfaceDepth + kStep * L0 > Lk) break;

        Set_Pile_Length(Lk, set_capacities);
        if (Failed()) return;
        const Trial trial = Solve_Trial(c, k);
        if (trial == Trial::RunEnded) return;
        if (trial == Trial::Ended) break;
        if (trial == Trial::Skipped || count >= kMaxLengthStudyPoints) continue;
        ++count;
        Record_Trial(count);
    }
    t.Num_LengthStudy_Points(c) = count;

    Set_Pile_Length(L0, set_capacities);
}

} // namespace quarn
