// One solve of one pile-head case, shared by the load-case loop and the
// analysis modes; the choices of each caller are described in the header.
#include "solution/case_solve.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "common/depth_memo.hpp"
#include "common/error_numbers.hpp"
#include "common/error_state.hpp"
#include "common/fortran_format.hpp"
#include "common/message_box.hpp"
#include "common/load_tables.hpp"
#include "common/model_keys.hpp"
#include "common/node_stiffness.hpp"
#include "common/mphi_tables.hpp"
#include "common/node_arrays.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/pile_sections.hpp"
#include "common/py_frame.hpp"
#include "common/result_tables.hpp"
#include "common/soil_tables.hpp"
#include "common/unit_constants.hpp"
#include "common/warning_register.hpp"
#include "soil/py_dispatch.hpp"
#include "soil/py_models.hpp"
#include "soil/py_slopes.hpp"
#include "solution/analysis_modes.hpp"
#include "solution/case_results.hpp"
#include "solution/fd_solver.hpp"
#include "common/node_layers.hpp"
#include "solution/node_loads.hpp"
#include "solution/node_sweep.hpp"
#include "common/pile_properties.hpp"
#include "solution/stiffness_update.hpp"

namespace quarn {

namespace {

// Start modulus of a node below the ground; every layer whose model runs
// replaces it in the first update.
constexpr double kStartSoilModulus = 50000.0;
// Iterations a load case shows in the report before its limit.
constexpr int kLastIterationsShown = 5;
// A solve must run more passes than this to count as converged, so that
// the soil springs have followed the deflections.
constexpr int kMinimumPasses = 5;

// Newton passes (see Set_Tangent_Pass). They start where
// the secant passes have contracted slowly, each step at least kSlowRatio
// of the one before, kSlowPasses times in a row after kNewtonFromPass
// passes; each refusal doubles the count asked before the next try.
constexpr int kNewtonFromPass = 10;
constexpr int kSlowPasses = 3;
constexpr double kSlowRatio = 0.8;
constexpr double kLargestRatio = 0.999;
// A tangent no softer than this share of the node's secant, for its
// bending and for its soil spring: a node on the flat top of its curve bent
// with none would leave a free hinge, and neighbouring ones a mechanism the
// pass cannot solve. Held there, a hinge whose curve is flatter still makes
// the Newton steps creep in turn, each short of the answer by the ratio of
// the two slopes; so each Newton pass that stands while they shrink slowly
// halves the share for the next, down to kSoftestTangentLimit, and each new
// chain of Newton passes, or one taken back, starts again at kSoftestTangent.
constexpr double kSoftestTangent = 0.05;
constexpr double kSoftestTangentLimit = 1e-4;
// A chord of a p-y curve is read only over a change of deflection above
// this share of the deflection, where rounding leaves it some digits.
constexpr double kSmallestChordShare = 1e-8;
// A chord this close to the secant is the secant (a straight spring's chord
// differs from it by rounding only).
constexpr double kSecantShare = 1.0 - 1e-6;
// A Newton pass moves the deflections at most this many times the
// distance the creep had still to go (its last step times r / (1 - r)).
// The secant pass after it judges it as a trust-region method judges a
// step, by the share of the predicted reduction that it achieved (Nocedal
// and Wright, Numerical Optimization, 2nd ed. 2006, algorithm 4.1): the
// Newton step foretells that the distance is gone, and the secant pass
// after it measures what is left. The step stands where it took off more
// than kLeastNewtonReduction of the distance, the share below which that
// method shrinks its region; otherwise the state before it is taken back.
constexpr double kLongestNewtonStep = 4.0;
constexpr double kLeastNewtonReduction = 0.25;
// A Newton step at least kSlowRatio of the one before must keep at least
// kNewtonKept of itself after that secant pass; and one more than
// kLongestNewtonGrowth times the one before is taken back where its secant
// pass moved the pile beyond the tolerance and at least that many times as
// far as the secant pass after the Newton pass before.
constexpr double kNewtonKept = 0.25;
constexpr double kLongestNewtonGrowth = 3.0;
// A cut Newton step that stands doubles the reach of the next, up to this
// many times its first.
constexpr double kLongestReachGrowth = 64.0;
// A Newton step stretched by the steps still to come is stretched at most
// as a ratio of this foretells.
constexpr double kLargestStretchRatio = 0.95;

// What a step that shrinks by a ratio r of the one before still has to go:
// the sum of the steps after it, r / (1 - r) of it.
double Distance_Left(double step, double r) {
    const double q = std::fmin(r, kLargestRatio);
    return step * q / (1.0 - q);
}

// The figures of one pass's iteration line.
struct IterationLine {
    int n = 0;
    double ytop = 0.0;
    double dymax = 0.0;
    int node = 0;
    double delta = 0.0;
};

IterationLine Last_Pass_Line(int n) {
    return {n, Nodes.NodeDeflection(1), Controls.MaxDeflectionChange, Controls.i_NodeOfMaxChange,
            Controls.DeflectionChangeDelta};
}

void Write_Iteration_Line(OutputUnit& u, const IterationLine& l, bool report) {
    u.Line("Iteration ", I0(l.n), ",", T(17), report ? " Y(top) =" : "Y(top) =", ES(l.ytop, 12, 4), ", dYmax =",
           ES(l.dymax, 12, 4), " at node ", I0(l.node), ", Delta dYmax =", ES(l.delta, 12, 4));
}

void Write_Iteration_Line(OutputUnit& u, int n, bool report) { Write_Iteration_Line(u, Last_Pass_Line(n), report); }

// The last iterations of a load case before its limit, on the report.
void Write_Last_Iteration(int c, int n, int limit) {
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

// Start moduli, then the rock layers that precompute their curves. The
// layer walk sits inside the node loop, so the last node's pass leaves the
// rock moduli standing over every start value.
bool Set_Start_Moduli(bool every_setup) {
    NodeArrays& nd = Nodes;
    RunControls& rc = Controls;
    const int N = rc.i_NumNodes;
    const int layers = Layers.i_Number_of_Layers < kMaxLayerEntries ? Layers.i_Number_of_Layers
                                                                    : kMaxLayerEntries;
    for (int i = 1; i <= N; ++i) {
        nd.NodeSoilModulus(i) =
            Depth_Above(nd.NodeDepthVertical(i), Layers.GroundSurfaceDepth) ? 0.0 : kStartSoilModulus;
        for (int L = 1; L <= layers; ++L) {
            if (Layers.i_TopNodeInLayer(L) == 0) continue;
            const PYModel* m = Layer_PY_Model(L);
            if (m == nullptr || m->case_setup == nullptr) continue;
            if (!every_setup && !Case_Setup_In_Modes(*m)) continue;
            rc.i_LayerFirstNode = Layers.i_TopNodeInLayer(L);
            rc.i_LayerLastNode = Layers.i_BottomNodeInLayer(L);
            m->case_setup(L);
            if (Failed()) return false;
            Mark_Layer_Below_Rock(L, *m);
        }
    }
    return true;
}

// What fails to resist in the state found: the first node whose soil
// modulus or bending stiffness is below zero, else a tip spring whose
// secant (as the judged system holds it) is below zero, else the head's
// restraint, else soil that holds the pile nowhere (a curve whose
// resistance fell to zero or below at the deflections found).
std::string Negative_Stiffness_Found() {
    const NodeArrays& nd = Nodes;
    const RunControls& rc = Controls;
    const int N = rc.i_NumNodes;
    bool held = false;
    for (int i = 1; i <= N; ++i) {
        if (nd.NodeSoilModulus(i) < 0.0) return "The soil modulus at node " + Format_I0(i) + " is below zero.";
        if (nd.NodeEI(i) < 0.0) return "The bending stiffness at node " + Format_I0(i) + " is below zero.";
        held = held || nd.NodeSoilModulus(i) > 0.0;
    }
    const TipStiffness tip = Tip_Spring_Stiffness(FDWork.YOld(N), FDWork.YOld(N - 1), rc.IncrementLength);
    if (tip.kV < 0.0) return "The stiffness of the tip shear curve is below zero at the tip deflection found.";
    if (tip.kM < 0.0) return "The stiffness of the tip moment curve is below zero at the tip rotation found.";
    if (rc.i_HeadCondition == HeadCondition::ShearRotationalStiffness && rc.HeadRotationalStiffness < 0.0)
        return "The rotational restraint of the pile head is below zero.";
    if (!held) return "No soil modulus is above zero: the soil holds the pile nowhere.";
    return "No single stiffness is below zero, yet together they do not hold the pile.";
}

// The converged state, judged by the pivots of its system under its own
// thrust (see the header): Converged when the pile stands in it.
SolveOutcome Judge_Stability() {
    const NodeArrays& nd = Nodes;
    const SolutionWork& w = FDWork;
    const int N = Controls.i_NumNodes;
    // A value that is not finite has its own error, which the caller's
    // check of the results raises.
    for (int i = 1; i <= N; ++i)
        if (!std::isfinite(nd.NodeDeflection(i)) || !std::isfinite(nd.NodeEI(i)) ||
            !std::isfinite(nd.NodeSoilModulus(i)))
            return SolveOutcome::Converged;
    const double Q = Controls.AxialThrust;
    // The tip springs at the secants the last pass held, as its soil
    // springs are.
    const TipStiffness tip = Tip_Spring_Stiffness(w.YOld(N), w.YOld(N - 1), Controls.IncrementLength);
    if (Non_Positive_Pivots(nd.NodeEI, nd.NodeSoilModulus, tip, Q) == 0) return SolveOutcome::Converged;
    // A direction not resisted without any thrust: neither the thrust nor
    // the lateral loads' softening under it are to blame.
    if (Q == 0.0 || Non_Positive_Pivots(nd.NodeEI, nd.NodeSoilModulus, tip, 0.0) > 0)
        return SolveOutcome::NegativeResistance;
    // The thrust takes the state found past stability; it is to blame when
    // it does the same to the pile at rest.
    const TipStiffness tip0 = Tip_Spring_Stiffness(0.0, 0.0, Controls.IncrementLength);
    return Non_Positive_Pivots(w.StartEI, w.StartEs, tip0, Q) > Non_Positive_Pivots(w.StartEI, w.StartEs, tip0, 0.0)
               ? SolveOutcome::PastBuckling
               : SolveOutcome::SoftenedByLoads;
}

// The moment of node i below the head and above the tip from the
// deflections, as the results give it.
double Node_Moment(int i) {
    const double h = Controls.IncrementLength;
    return Nodes.NodeEI(i) * (Deflection(i - 1) - 2.0 * Deflection(i) + Deflection(i + 1)) / (h * h);
}

// A moment above the top of its section's curve: the head moment given,
// or the node moment of a converged state (node 0 where there is none).
struct MomentAboveTop {
    int node = 0;
    bool given = false;
    double moment = 0.0;
    double top = 0.0;
};

// The given head moment (conditions with the moment given), when it
// exceeds the top of the head section's curve at the solve's thrust.
MomentAboveTop Given_Moment_Above_Top() {
    const RunControls& rc = Controls;
    MomentAboveTop m;
    if (rc.i_HeadCondition != HeadCondition::ShearMoment && rc.i_HeadCondition != HeadCondition::DeflectionMoment)
        return m;
    const ThrustInterval t = Thrust_Interval();
    const double top = Node_Moment_Top(1, t.j, t.thrust);
    if (top >= 0.0 && std::fabs(rc.HeadMoment) > top) m = {1, true, rc.HeadMoment, top};
    return m;
}

// The moment of node i may stand above the top of its curve by this share
// of the top at most: the secant a pass used is the curve's at the
// curvature of the pass before, and the stop does not accept a state whose
// moments are farther off their curves than this.
constexpr double kTopShare = 0.005;

// How far off its curve, and above the curve's top (top), the moment of a
// node bent with stiffness EI in a converged state may stand. A change of
// the deflections within the tolerance moves a curvature by at most
// 4 tol / h^2, and so the moment by EI times that; capped, that share never
// exceeds kTopShare of the top.
double Moment_Allowance(double EI, double top, bool capped) {
    const double h = Controls.IncrementLength;
    const double share = 4.0 * Opt.ConvergenceTolerance / (h * h) * std::fabs(EI);
    return capped ? std::fmin(share, kTopShare * top) : share;
}

// The first node of a converged state whose moment stands above the top of
// its curve by more than its allowance (capped or not).
MomentAboveTop Node_Moment_Above_Top(bool capped) {
    const RunControls& rc = Controls;
    const ThrustInterval t = Thrust_Interval();
    MomentAboveTop m;
    // The tip's moment is that of its spring, not of a curvature.
    for (int i = 1; i < rc.i_NumNodes; ++i) {
        const double top = Node_Moment_Top(i, t.j, t.thrust);
        if (top < 0.0) continue;
        const double M = Node_Moment(i);
        if (std::fabs(M) > top + Moment_Allowance(Nodes.NodeEI(i), top, capped)) return {i, false, M, top};
    }
    return m;
}

// Every value a solve leaves behind, back to the pile at rest.
void Reset_Solve_State() {
    NodeArrays& nd = Nodes;
    RunControls& rc = Controls;
    SolutionWork& w = FDWork;
    rc.YImaginaryAboveHead = 0.0;
    rc.YImaginaryAboveHead2 = 0.0;
    rc.TipShear = 0.0;
    rc.TipMoment = 0.0;
    rc.HeadDeflection = 0.0;
    rc.HeadShear = 0.0;
    rc.HeadMoment = 0.0;
    rc.HeadSlope = 0.0;
    rc.HeadRotationalStiffness = 0.0;
    rc.MaxDeflectionChange = 0.0;
    rc.PrevMaxDeflectionChange = 0.0;
    rc.DeflectionChangeDelta = 0.0;
    rc.MinMaxDeflectionChange = 0.0;
    rc.i_NodeOfMaxChange = 0;
    w.YOld.fill(0.0);
    nd.NodeDeflection.fill(0.0);
    nd.NodeEIPrevious.fill(0.0);
    nd.NodeMoment.fill(0.0);
    nd.NodeShear.fill(0.0);
    nd.NodeSlope.fill(0.0);
    nd.NodeSoilReaction.fill(0.0);
    nd.NodeStress.fill(0.0);
    nd.b_NodeYielded.fill(false);
    Hinges = YieldMarks{};
}

} // namespace

void Raise_Unstable_State(SolveOutcome o, std::string_view where, std::string_view outcome) {
    const int error = Instability_Error(o);
    assert(error != 0);
    if (o == SolveOutcome::MomentAboveSection) {
        MomentAboveTop m = Given_Moment_Above_Top();
        if (m.node == 0) m = Node_Moment_Above_Top(false);
        if (m.node == 0) m = Node_Moment_Above_Top(true);
        Raise_Moment_Above_Section(m.given, m.node, m.moment, m.top, Controls.AxialThrust, where, outcome);
        return;
    }
    Raise_Unstable(error, Controls.AxialThrust, !Is_Shear_Given(Controls.i_HeadCondition), where,
                   error == kRuntimeErrorNegativeResistance ? Negative_Stiffness_Found() : std::string(),
                   outcome);
}

int Instability_Error(SolveOutcome o) {
    switch (o) {
    case SolveOutcome::PastBuckling: return kRuntimeErrorPastBuckling;
    case SolveOutcome::SoftenedByLoads: return kRuntimeErrorSoftenedByLoads;
    case SolveOutcome::NegativeResistance: return kRuntimeErrorNegativeResistance;
    case SolveOutcome::MomentAboveSection: return kRuntimeErrorMomentAboveSection;
    default: return 0;
    }
}

ThrustInterval Thrust_Interval() {
    ThrustInterval t;
    t.thrust = US_Run() ? Controls.AxialThrust / kPoundsPerKip
                        : Controls.AxialThrust;
    // In the run's list; a section of user curves is bracketed in its own
    // by the stiffness update.
    t.j = fn_Thrust_Interval(0, t.thrust);
    return t;  // a thrust that is not a number, or an empty table: 0
}

void Apply_Head_Condition(HeadCondition type, double v1, double v2) {
    RunControls& rc = Controls;
    rc.i_HeadCondition = type;
    switch (type) {
    case HeadCondition::ShearMoment: rc.HeadShear = v1; rc.HeadMoment = v2; break;
    case HeadCondition::ShearSlope: rc.HeadShear = v1; rc.HeadSlope = v2; break;
    case HeadCondition::ShearRotationalStiffness:
        rc.HeadShear = v1;
        rc.HeadRotationalStiffness = v2;
        break;
    case HeadCondition::DeflectionMoment: rc.HeadDeflection = v1; rc.HeadMoment = v2; break;
    case HeadCondition::DeflectionSlope: rc.HeadDeflection = v1; rc.HeadSlope = v2; break;
    default: break;  // no head value: those of the pile at rest stand (all zero)
    }
}

bool Set_Up_Case_Solve(const CaseSetUp& s) {
    NodeArrays& nd = Nodes;
    RunControls& rc = Controls;
    const int N = rc.i_NumNodes;
    assert(N >= 4 && N + 1 <= kMaxNodes);
    // Every solve starts with nothing kept at its depths, and from the pile
    // at rest: nothing of the solve before it (its imaginary nodes above
    // the head, its tip forces and head values, its stiffness history and
    // yield marks, its iteration counts, its results) reaches this one.
    Renew_Depth_Memo();
    Reset_Solve_State();

    nd.NodeDistLoad.fill(0.0);
    if (s.loads == CaseLoads::None) nd.NodeLateralLoad.fill(0.0);
    // The soil-movement term is the p-y models' to set, solve by solve.
    nd.NodeSoilMoveLoad.fill(0.0);

    Lay_Out_Pile_Nodes(Sections.PileLength, N - 1);
    for (int i = 1; i <= N; ++i) {
        if (s.loads == CaseLoads::Profile) {
            const double q = fn_DistLoadOverIncrement(nd.NodeDepth(i), s.i_Profile);
            nd.NodeLateralLoad(i) = q;
            nd.NodeDistLoad(i) = q;
        }
        Compute_Pile_Properties_At_Depth(nd.NodeDepth(i));
        nd.NodeEI(i) = PileAtX.PileEIAtX;
        nd.NodeEINonlinear(i) = PileAtX.PileEIAtX;
        FDWork.StartEI(i) = PileAtX.PileEIAtX;
    }
    Assign_Nodes_To_Sections(N);
    Assign_Nodes_To_Layers(N);
    if (Opt.b_LRFD) {
        Compute_LRFD_Distributed_Loads();
        if (Failed()) return false;
    }

    const int c = s.i_Case;
    if (Opt.b_Soil_Movement_One && SoilMoves.Points(0) > 1) Interpolate_Soil_Movement_To_Nodes(N, 0);
    if (Opt.b_Soil_Movement_All && c >= 0 && c <= kMaxSoilMoveProfiles && SoilMoves.Points(c) > 1)
        Interpolate_Soil_Movement_To_Nodes(N, c);

    if (!s.progress.empty()) Unit8.Line(s.progress);
    nd.NodeDeflection.fill(0.0);

    if (s.loads == CaseLoads::LRFDFactored) {
        nd.NodeLateralLoad.fill(0.0);
        nd.NodeDistLoad.fill(0.0);
        for (int i = 1; i <= N; ++i) {
            const double q = fn_FactoredDistributedLoad(i, c);
            nd.NodeLateralLoad(i) = q;
            nd.NodeDistLoad(i) = q;
        }
    }

    if (!Set_Start_Moduli(s.b_Start_MassRock)) return false;

    rc.AxialThrust = s.Axial;
    rc.TipShear = 0.0;
    Apply_Head_Condition(s.i_HeadType, s.HeadValue1, s.HeadValue2);

    if (s.b_Nonlinear_EI) {
        const ThrustInterval t = Thrust_Interval();
        Update_Node_Bending_Stiffness(t.j, t.thrust);
        if (Failed()) return false;
    }
    // The first pass bends node 2 as the head; the updates after each pass
    // give it the stiffness of its own moment.
    nd.NodeEI(2) = nd.NodeEI(1);

    // An error of the start moduli is met at the test after the first pass.
    if (s.b_Start_PY_Dispatch) {
        Compute_PY_Curves_For_Layers(1);
        for (int i = 1; i <= N; ++i) FDWork.StartEs(i) = nd.NodeSoilModulus(i);
    } else {
        // The first pass keeps the start moduli; the soil at rest, which
        // the stability judgement compares with, is that of zero deflection
        // all the same, so that the blame does not hang on a start value.
        // Only a look: the curves' warnings are registered by the passes
        // that use them.
        const NodeValues start = nd.NodeSoilModulus;
        const NodeValues lateral = nd.NodeLateralLoad;
        const NodeValues movement = nd.NodeSoilMoveLoad;
        const auto warnings = std::make_unique<WarningRegister>(Warn);
        Compute_PY_Curves_For_Layers(1);
        if (Failed()) return false;
        FDWork.StartEs = nd.NodeSoilModulus;
        nd.NodeSoilModulus = start;
        nd.NodeLateralLoad = lateral;
        nd.NodeSoilMoveLoad = movement;
        Warn = *warnings;
    }
    // The pile at rest: its elastic bending stiffness (node 2 as the first
    // pass bends it) and the moduli of its soil at zero deflection.
    FDWork.StartEI(2) = FDWork.StartEI(1);
    return true;
}

namespace {

// The soil moduli and bending stiffnesses of the curves at the deflections
// of the last pass. False when an error number ends the run.
bool Update_Stiffness(const CaseIteration& it, int n) {
    Compute_PY_Curves_For_Layers(n);
    if (Failed()) return false;
    if (it.b_Nonlinear_EI) {
        const ThrustInterval t = Thrust_Interval();
        Save_Previous_EI();
        Update_Node_Bending_Stiffness(t.j, t.thrust);
        if (Failed()) return false;
    }
    return true;
}

// Whether the last pass moved no node on in the direction of its change
// `before` (the pass before), and some node at all.
bool Turns_Every_Node_Back(const NodeValues& before) {
    bool moved = false;
    for (int i = 1; i <= Controls.i_NumNodes; ++i) {
        const double change = Nodes.NodeDeflection(i) - FDWork.YOld(i);
        if (change * before(i) > 0.0) return false;
        moved = moved || change != 0.0;
    }
    return moved;
}

// Everything the bending stiffness update writes, so that a look at the
// curves can be taken back. (The p-y curves are not looked at: some models
// write to the log as they go, which no look could take back.)
struct SolveSnapshot {
    NodeArrays nodes = Nodes;
    RunControls controls = Controls;
    YieldMarks hinges = Hinges;
    PilePropertiesAtX pile = PileAtX;
    NodeSweep sweep = Sweep;
    void Restore() const {
        Nodes = nodes;
        Controls = controls;
        Hinges = hinges;
        PileAtX = pile;
        Sweep = sweep;
    }
};

// With the curves' values at the deflections of the last pass in Nodes and
// the values that pass was solved with in `used`: true when every node's
// moment lies on its moment-curvature curve within what a change of the
// deflections within the tolerance makes of it, and above the curve's top
// by no more than kTopShare of the top. (The soil reactions are not judged
// so: a p-y curve may rise without bound at zero deflection, as soft
// clay's does, where no change of the deflections bounds the change of
// its reaction.)
bool Moments_On_Curves(const NodeArrays& used) {
    const int N = Controls.i_NumNodes;
    const ThrustInterval t = Thrust_Interval();
    for (int i = 1; i < N; ++i) {
        const double top = Node_Moment_Top(i, t.j, t.thrust);
        if (top < 0.0) continue;
        const double curvature = Node_Curvature(i);
        const double moment = std::fabs(used.NodeEI(i)) * curvature;       // as the pass bent it
        const double on_curve = std::fabs(Nodes.NodeEI(i)) * curvature;    // as its curve has it
        if (std::fabs(moment - on_curve) > Moment_Allowance(used.NodeEI(i), top, false)) return false;
        if (moment > top + Moment_Allowance(used.NodeEI(i), top, true)) return false;
    }
    return true;
}

// Whether the settled state in Nodes stands as a solution as far as its
// moments go: a state with a moment above its curve's top by more than the
// tolerance allows is judged as it stands; any other only when its moments
// lie on their curves, which a look at the bending stiffness of the curves
// tells and which is taken back. The state of a look that found them off
// their curves goes to `off`. False, with `failed` set, when an error number
// ends the run.
bool Moments_Stand(const CaseIteration& it, std::unique_ptr<SolveSnapshot>& off, bool& failed) {
    failed = false;
    if (!it.b_Nonlinear_EI || Node_Moment_Above_Top(false).node != 0) return true;
    auto look = std::make_unique<SolveSnapshot>();
    const ThrustInterval t = Thrust_Interval();
    Save_Previous_EI();
    Update_Node_Bending_Stiffness(t.j, t.thrust);
    if (Failed()) {
        failed = true;
        return false;
    }
    const bool stands = Moments_On_Curves(look->nodes);
    look->Restore();
    if (!stands) off = std::move(look);
    return stands;
}

// The stiffness a tangent pass bends and supports each node with (below
// zero: the node's secant).
struct NodeSlopes {
    NodeValues ei;
    NodeValues es;
};

// A pass with stiffness `slopes` about the state in Nodes (its deflections
// and the curves' secants there): each node's moment and reaction beyond
// its slope times its curvature and deflection is held as the secant gives
// it at that state. With the slopes of the state itself this is Newton's
// pass; with those of another state, the simplified Newton pass. The
// secants are kept in `secant` for End_Tangent_Pass.
void Set_Slope_Pass(SecantValues& secant, const NodeSlopes& slopes) {
    const int N = Controls.i_NumNodes;
    const double h2 = Controls.IncrementLength * Controls.IncrementLength;
    SolutionWork& w = FDWork;
    for (int i = 1; i <= N; ++i) {
        secant.ei(i) = Nodes.NodeEI(i);
        secant.es(i) = Nodes.NodeSoilModulus(i);
        w.MomentOffset(i) = 0.0;
        w.ReactionOffset(i) = 0.0;
    }
    w.MomentOffsetAbove = 0.0;
    for (int i = 1; i <= N - 2; ++i) {
        const double S = secant.ei(i), T = slopes.ei(i);
        if (T < 0.0 || T == S) continue;
        const double curvature = (Deflection(i - 1) - 2.0 * Deflection(i) + Deflection(i + 1)) / h2;
        Nodes.NodeEI(i) = T;
        w.MomentOffset(i) = (S - T) * curvature;
        // The imaginary node above the head bends with the head's stiffness.
        if (i == 1) w.MomentOffsetAbove = (S - T) * (Deflection(-1) - 2.0 * Deflection(0) + Deflection(1)) / h2;
    }
    for (int i = 1; i <= N; ++i) {
        const double S = secant.es(i), T = slopes.es(i);
        if (T < 0.0 || T == S) continue;
        Nodes.NodeSoilModulus(i) = T;
        w.ReactionOffset(i) = (S - T) * Nodes.NodeDeflection(i);
    }
    w.b_TangentPass = true;
}

} // namespace

// A Newton pass: each node off the straight start of its moment-curvature
// curve is bent with the curve's tangent at its curvature, the rest of its
// secant moment carried as a moment the pass holds fixed; each soil spring
// likewise takes the slope of its p-y curve, the rest of its reaction held
// fixed. At the deflections the secant pass would use, both give every
// node the same moment and reaction, so a state the passes settle in is
// the same state; near it the tangent pass closes the distance a creeping
// secant pass covers only by a ratio. The head's rows hold the moments of
// nodes 1 and 2 and of the node above the head; the two tip nodes keep
// their secants (the tip's half-increment row takes node N-1's own). A
// node without a curve, or on a falling segment of it, keeps its secant.
// Returns false when no node differs from its secant.
bool Set_Tangent_Pass(SecantValues& secant, double softest) {
    const int N = Controls.i_NumNodes;
    const ThrustInterval t = Thrust_Interval();
    const SolutionWork& w = FDWork;
    NodeSlopes slopes;
    slopes.ei.fill(-1.0);
    slopes.es.fill(-1.0);
    bool any = false;
    for (int i = 1; i <= N - 2; ++i) {
        const double S = Nodes.NodeEI(i);
        const double tangent = Node_Tangent_EI(i, t.j, t.thrust);
        if (tangent < 0.0) continue;  // no curve, or a falling segment
        slopes.ei(i) = std::fmax(tangent, softest * S);
        any = any || slopes.ei(i) != S;
    }
    // The slope of a p-y curve is read as the chord between the reactions
    // of the last two passes' deflections: the models are not run at other
    // deflections (some write to the report as they go). A chord over a
    // change too small to measure, rising above the secant or falling
    // leaves the secant.
    for (int i = 1; i <= N; ++i) {
        const double S = Nodes.NodeSoilModulus(i);
        const double y = Nodes.NodeDeflection(i), y_old = w.YOld(i);
        const double dy = y - y_old;
        if (!(S > 0.0) || !(std::fabs(dy) > kSmallestChordShare * std::fabs(y))) continue;
        const double p = S * y - Nodes.NodeSoilMoveLoad(i);
        const double p_old = w.EsOld(i) * y_old - w.MoveLoadOld(i);
        const double chord = (p - p_old) / dy;
        if (!(chord > 0.0) || chord >= kSecantShare * S) continue;
        slopes.es(i) = std::fmax(chord, softest * S);
        any = true;
    }
    if (any) Set_Slope_Pass(secant, slopes);
    return any;
}

void End_Tangent_Pass(const SecantValues& secant) {
    SolutionWork& w = FDWork;
    w.b_TangentPass = false;
    w.MomentOffsetAbove = 0.0;
    for (int i = 1; i <= Controls.i_NumNodes; ++i) {
        Nodes.NodeEI(i) = secant.ei(i);
        Nodes.NodeSoilModulus(i) = secant.es(i);
        w.MomentOffset(i) = 0.0;
        w.ReactionOffset(i) = 0.0;
    }
}

namespace {

// Each node's slopes for a Newton pass at the state in Nodes: the slope of
// its moment-curvature curve at its curvature and of its p-y curve at its
// deflection, both functions of the state alone. A node without a curve,
// on a falling segment, or whose slope could not be read keeps its secant
// (-1): the pass stays positive definite, and the step it takes there is
// the secant pass's. No slope falls below `floor` times its secant. The
// side couples of the passes after it follow their friction law linearised
// about the same state.
void Node_Slopes(bool nonlinear_ei, NodeSlopes& s, double floor = 0.0) {
    const int N = Controls.i_NumNodes;
    s.ei.fill(-1.0);
    s.es.fill(-1.0);
    if (nonlinear_ei) {
        const ThrustInterval t = Thrust_Interval();
        for (int i = 1; i <= N - 2; ++i) s.ei(i) = Node_Tangent_EI(i, t.j, t.thrust);
    }
    if (Side_Couples_Act()) Set_Side_Couple_Slopes();
    if (nonlinear_ei)
        for (int i = 1; i <= N - 2; ++i)
            if (s.ei(i) >= 0.0) s.ei(i) = std::fmax(s.ei(i), floor * Nodes.NodeEI(i));
    NodeValues slope;
    if (!PY_Reaction_Slopes(slope)) return;
    for (int i = 1; i <= N; ++i)
        if (Nodes.NodeSoilModulus(i) > 0.0 && std::isfinite(slope(i)) && slope(i) >= 0.0)
            s.es(i) = std::fmax(slope(i), floor * Nodes.NodeSoilModulus(i));
}

// The iteration's unknowns: the deflection of every node, of the node below
// the tip and of the two imaginary nodes above the head.
struct PileState {
    NodeValues y;
    double above = 0.0;
    double above2 = 0.0;
};

PileState Current_State() {
    return {Nodes.NodeDeflection, Controls.YImaginaryAboveHead, Controls.YImaginaryAboveHead2};
}

// a + t (b - a), installed as the state in Nodes.
void Install_Between(const PileState& a, const PileState& b, double t) {
    const int N = Controls.i_NumNodes;
    for (int i = 1; i <= N + 1; ++i) Nodes.NodeDeflection(i) = a.y(i) + t * (b.y(i) - a.y(i));
    Controls.YImaginaryAboveHead = a.above + t * (b.above - a.above);
    Controls.YImaginaryAboveHead2 = a.above2 + t * (b.above2 - a.above2);
}

// Everything a finish may change, to go back to the state the stop accepted.
struct FinishStart {
    SolveSnapshot solve;
    SolutionWork work = FDWork;
    WarningRegister warnings = Warn;
    SoilLayerTable layers = Layers;
    PYCurveFrame frame = PYFrame;
    void Restore() const {
        solve.Restore();
        FDWork = work;
        Warn = warnings;
        Layers = layers;
        PYFrame = frame;
    }
};

// The state of the pile as the bits of its deflections, hashed (FNV-1a,
// Fowler, Noll and Vo, over 64-bit words): two passes with the same hash
// have, all but certainly, reached the very same state; a false match would
// only cost a check.
std::uint64_t State_Fingerprint() {
    std::uint64_t h = 14695981039346656037ull;
    const auto mix = [&h](double v) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        h = (h ^ bits) * 1099511628211ull;
    };
    for (int i = 1; i <= Controls.i_NumNodes + 1; ++i) mix(Nodes.NodeDeflection(i));
    mix(Controls.YImaginaryAboveHead);
    mix(Controls.YImaginaryAboveHead2);
    return h;
}

enum class Finish { Stands, Failed, Refined, RunEnded };

// What a finish that failed read of the state it set out from: Newton's
// correction there (0 where no Newton pass found one) and the part of that
// correction the rounding of the equations alone can make (0 where the
// correction is within the tolerance).
struct FinishReading {
    double correction = 0.0;
    double rounding = 0.0;
};

// A linear system solved by elimination in floating point is solved
// exactly for coefficients off by gamma_3n = 3n u / (1 - 3n u) of their
// magnitudes (u the unit roundoff; Higham, Accuracy and Stability of
// Numerical Algorithms, 2nd ed., Thm. 9.4), n the length of its longest
// sum: for a band matrix the band's width (section 9.5). Each node
// equation is a row of five terms, half bandwidth 2, so n = 3.
constexpr double kEliminationTerms = 9.0;

// Where a state's own slopes leave the Newton pass singular (several nodes
// on level parts of their curves, the soil beside them at its ultimate),
// each slope is held at no less than this share of its secant: the model
// kept safely positive definite with a condition at most about u^(-1/2)
// times the secant pass's (Dennis and Schnabel, Numerical Methods for
// Unconstrained Optimization and Nonlinear Equations, section 5.5).
const double kSingularSlopeFloor = std::sqrt(std::numeric_limits<double>::epsilon() / 2.0);

// The restricted monotonicity test of the affine covariant Newton method:
// a damped step lambda dx stands when the simplified correction at its end
// is no longer than (1 - lambda / 4) |dx| (Deuflhard, Newton Methods for
// Nonlinear Problems, Springer 2004, section 3.3.3, NLEQ-ERR).
constexpr double kMonotonicity = 0.25;

// The Newton finish of a state the stop accepted (see the header). The
// stop judges the secant passes by how fast their steps shrink, which a
// slow motion, a kink or a step that dips can fool; Newton's correction
// from the state, dx, is its distance from the answer to first order. A
// state whose correction is within the tolerance stands as it was. From
// any other the finish goes on by Newton's method damped by the
// monotonicity test, each state's step tried whole first and halved while
// it fails (Dennis and Schnabel, section 6.3), to a whole step whose
// simplified correction, with the contraction Theta it shows, puts the state
// within the tolerance (the remainder of a contraction by Theta is at most
// Theta / (1 - Theta) of its step); that state is reported through one
// secant pass, which must itself stay within the tolerance and leave the
// moments on their curves. Where the finish cannot get there within the
// passes left, the state the stop accepted stands. `local_only` allows
// whole steps only: a state from which Newton's method must be damped lies
// outside the region where the ordinary (local) method's corrections
// estimate its distance to the answer (Deuflhard, chapter 2), so such a
// check tells nothing of the state and fails.
Finish Newton_Finish(const CaseIteration& it, int& n, bool local_only, FinishReading* reading = nullptr) {
    const int limit = Opt.i_MaxIterations;
    const double tol = Opt.ConvergenceTolerance;
    const auto start = std::make_unique<FinishStart>();
    const int n_start = n;
    std::vector<IterationLine> lines;
    auto secant = std::make_unique<SecantValues>();
    auto slopes = std::make_unique<NodeSlopes>();
    auto x = std::make_unique<PileState>();
    auto newton = std::make_unique<PileState>();
    auto first_newton = std::make_unique<PileState>();
    // One pass from the state in Nodes with the stiffness set; false when it
    // found no finite state.
    const auto pass = [&](bool slope_pass, const NodeValues* load = nullptr) {
        if (n >= limit) return false;
        ++n;
        if (slope_pass) Set_Slope_Pass(*secant, *slopes);
        if (load != nullptr)
            for (int i = 1; i <= Controls.i_NumNodes; ++i) FDWork.ReactionOffset(i) -= (*load)(i);
        Solve_Beam_Column_Pass(n);
        if (slope_pass) End_Tangent_Pass(*secant);
        lines.push_back(Last_Pass_Line(n));
        return !Failed() && FDWork.i_PivotError == 0 && std::isfinite(Nodes.NodeDeflection(1)) &&
               std::isfinite(Controls.MaxDeflectionChange);
    };
    // The curves' secants at the state in Nodes, for the pass after it.
    const auto update = [&] { return Update_Stiffness(it, n + 1); };
    // Back to the state the stop accepted. An error raised at a trial state
    // of the muted passes says nothing of that state and is taken back with
    // the rest; one raised by the unmuted reporting pass ends the run, as in
    // any pass.
    const int error_start = Err.i_ErrorNumber;
    bool reporting = false;
    double floor = 0.0;  // kSingularSlopeFloor once the state's own slopes proved singular
    const auto restore = [&] {
        start->Restore();
        Err.i_ErrorNumber = error_start;
        n = n_start;
    };
    // Newton's correction carries the rounding of the equations it is
    // solved from: the first Newton pass again, under a load of each node
    // equation's rounding (gamma_k of its terms at the state, all one way),
    // moves the pile by a bound of what the arithmetic cannot tell from the
    // answer.
    const auto read_rounding = [&] {
        if (!(reading->correction > tol) || !update()) return;
        auto load = std::make_unique<NodeValues>();
        load->fill(0.0);
        const double gamma = Rounding_Gamma(kEliminationTerms);
        const double h2 = Controls.IncrementLength * Controls.IncrementLength;
        for (int i = 1; i <= Controls.i_NumNodes; ++i) (*load)(i) = gamma * Node_Equation_Size(i) / h2;
        Node_Slopes(it.b_Nonlinear_EI, *slopes, floor);
        if (!pass(true, load.get())) return;
        double moved = 0.0;
        for (int i = 1; i <= Controls.i_NumNodes; ++i)
            moved = std::fmax(moved, std::fabs(Nodes.NodeDeflection(i) - first_newton->y(i)));
        reading->rounding = moved;
    };
    const auto kept = [&](Finish result = Finish::Failed) {
        if (reporting && Failed()) return Finish::RunEnded;
        restore();
        if (result == Finish::Failed && reading != nullptr && reading->correction > 0.0) {
            const MutedOutputs muted;
            read_rounding();
            restore();
        }
        return result;
    };
    {
        const MutedOutputs muted;
        // The secants at the state, its slopes, and Newton's correction.
        *x = Current_State();
        if (!update()) return kept();
        Node_Slopes(it.b_Nonlinear_EI, *slopes, floor);
        if (!pass(true)) {
            if (Failed() || n >= limit) return kept();
            restore();
            floor = kSingularSlopeFloor;
            if (!update()) return kept();
            Node_Slopes(it.b_Nonlinear_EI, *slopes, floor);
            if (!pass(true)) return kept();
        }
        double dx = Controls.MaxDeflectionChange;
        *newton = Current_State();
        if (reading != nullptr) {
            reading->correction = dx;
            *first_newton = *newton;
        }
        bool first = true;
        double lambda = 1.0;
        for (;;) {
            // A step within the tolerance cannot be told from standing still.
            if (!first && !(lambda * dx > tol)) return kept();
            Install_Between(*x, *newton, lambda);
            if (!update() || !pass(true)) return kept();
            const double dxbar = Controls.MaxDeflectionChange;
            const double theta = dxbar / (lambda * dx);
            // Where the corrections contract by theta, the state a whole
            // step set out from lies within dx + dxbar / (1 - theta) of the
            // answer, and the step's end within dxbar / (1 - theta).
            const bool contracts = lambda == 1.0 && theta < 1.0;
            if (first && contracts && dx + dxbar / (1.0 - theta) <= tol) return kept(Finish::Stands);
            first = false;
            if (!(dxbar <= (1.0 - kMonotonicity * lambda) * dx)) {
                if (local_only) return kept();
                lambda *= 0.5;
                continue;
            }
            if (contracts && dxbar / (1.0 - theta) <= tol) break;
            // The step stands: Newton's correction from its end, where the
            // secants already are.
            Install_Between(*x, *newton, lambda);
            *x = Current_State();
            Node_Slopes(it.b_Nonlinear_EI, *slopes, floor);
            if (!pass(true)) return kept();
            dx = Controls.MaxDeflectionChange;
            *newton = Current_State();
            lambda = 1.0;
        }
    }
    // The state found, through one secant pass. Each pass of the finish
    // registered the warnings of the curves it was taken with, as every
    // pass of the solve does.
    reporting = true;
    if (!update()) return kept();
    Sweep.MaxAbsMoment = 0.0;
    Sweep.MaxAbsStress = 0.0;
    Sweep.MaxAbsShear = 0.0;
    FDWork.i_CoupleLaw = SolutionWork::CoupleLaw::Secant;
    const bool settled = pass(false) && Controls.MaxDeflectionChange <= tol;
    FDWork.i_CoupleLaw = SolutionWork::CoupleLaw::States;
    if (!settled) return kept();
    std::unique_ptr<SolveSnapshot> off;
    bool failed = false;
    if (!Moments_Stand(it, off, failed)) return kept();
    if (it.b_Log_Iterations)
        for (const IterationLine& l : lines) Write_Iteration_Line(Unit8, l, false);
    return Finish::Refined;
}

} // namespace

int Node_Of_Largest_Deflection() {
    int at = 1;
    for (int i = 2; i <= Controls.i_NumNodes; ++i)
        if (std::fabs(Nodes.NodeDeflection(i)) > std::fabs(Nodes.NodeDeflection(at))) at = i;
    return at;
}

SolveOutcome Iterate_Case_Solve(const CaseIteration& it, int& n) {
    RunControls& rc = Controls;
    const int limit = Opt.i_MaxIterations;
    int countdown = 0;
    // A head moment beyond what the head's section carries has no
    // equilibrium: the iteration would only drive the head's stiffness to
    // nothing.
    if (it.b_Nonlinear_EI && Given_Moment_Above_Top().node != 0) {
        n = 1;
        return SolveOutcome::MomentAboveSection;
    }
    // The last state whose deflections met the tolerance while its moments
    // stood off their curves.
    std::unique_ptr<SolveSnapshot> off_curves;
    // Newton passes: each is judged by the secant pass after it and taken
    // back, with the state before it, when that pass found it no nearer.
    auto secant = std::make_unique<SecantValues>();
    // Each node's change in the last secant pass counted.
    auto last_change = std::make_unique<NodeValues>();
    std::unique_ptr<SolveSnapshot> before_newton;
    std::unique_ptr<SolutionWork> work_before_newton;
    bool newton_next = false;
    bool judging = false;         // this secant pass follows a Newton pass
    int slow = 0;                 // slow secant steps in a row
    int slow_needed = kSlowPasses;
    double last_step = 0.0;       // the last secant step counted
    double last_ratio = 0.0;      // its ratio to the one before
    double distance_left = 0.0;   // the creep's own estimate before a Newton pass
    double last_judged = 0.0;     // the step of the last secant pass that let a Newton pass stand
    int countdown_before = 0;
    // How far a Newton step may reach, in distances left: a cut step that
    // stands doubles it (up to a limit), a new chain of Newton passes or a
    // step taken back starts it anew.
    double reach_factor = kLongestNewtonStep;
    bool newton_cut = false;
    // Newton steps that themselves shrink only by a ratio: the last one
    // that stood uncut and unstretched, its ratio to the one before, and
    // this one.
    double last_newton = 0.0;
    double last_newton_ratio = 0.0;
    double measured_ratio = 0.0;  // the last ratio of two Newton steps measured, across stretches
    double this_newton = 0.0;
    bool stretched = false;
    double stretched_step = 0.0;
    double newton_left = 0.0;     // the distance the last Newton step foretells
    double newton_ratio = 0.0;    // this Newton step's ratio to the last (0: none)
    double softest = kSoftestTangent;  // the share of a secant below which no tangent falls
    const auto restore = [&] {
        last_newton = 0.0;
        last_newton_ratio = 0.0;
        measured_ratio = 0.0;
        before_newton->Restore();
        FDWork = *work_before_newton;
        countdown = countdown_before;
    };
    const auto take_back = [&] {
        restore();
        softest = kSoftestTangent;
        reach_factor = kLongestNewtonStep;
        slow = 0;
        slow_needed *= 2;
        last_judged = 0.0;
    };
    // Newton's check as a second way to stop: when it may ask next, and how
    // long it waits after a check that could not end the solve.
    int next_check = 0, check_wait = 1;
    // Whether the stop has accepted a state Newton's check could not judge.
    bool unjudged = false;
    // Every state the passes have reached in this solve.
    std::vector<std::uint64_t> visited;
    for (n = 1; n <= limit; ++n) {
        Sweep.MaxAbsMoment = 0.0;
        Sweep.MaxAbsStress = 0.0;
        Sweep.MaxAbsShear = 0.0;
        const bool tangent = newton_next && Set_Tangent_Pass(*secant, softest);
        // No node to bend otherwise: an ordinary pass, with nothing to judge.
        if (newton_next && !tangent) judging = false;
        newton_next = false;
        const double y0 = rc.YImaginaryAboveHead, ym1 = rc.YImaginaryAboveHead2;
        const double yN1 = Nodes.NodeDeflection(rc.i_NumNodes + 1);
        Solve_Beam_Column_Pass(n);
        if (tangent) {
            End_Tangent_Pass(*secant);
            // A Newton pass that found no state is no verdict on the pile.
            if (Failed()) return SolveOutcome::RunEnded;
            if (FDWork.i_PivotError != 0 || !std::isfinite(Nodes.NodeDeflection(1)) ||
                !std::isfinite(rc.MaxDeflectionChange)) {
                take_back();
                judging = false;
                continue;
            }
            // A step that shrinks by a ratio of the last Newton step goes
            // on by the steps after it; one far longer than the creep's
            // distance left is cut back, along its own direction.
            const double step = rc.MaxDeflectionChange;
            double f = 1.0;
            const double ratio = last_newton > 0.0 ? step / last_newton : 0.0;
            newton_ratio = ratio;
            if (ratio >= kSlowRatio && ratio < 1.0 && last_newton_ratio >= kSlowRatio)
                f = 1.0 + Distance_Left(1.0, std::fmin(ratio, kLargestStretchRatio));
            const double reach = reach_factor * distance_left;
            newton_cut = f * step > reach;
            if (newton_cut) f = reach / step;
            stretched = f > 1.0;
            stretched_step = f * step;
            // What the Newton steps foretell is reckoned from the whole step
            // the pass asked for, at the last ratio measured (a stretch or a
            // cut leaves the next step without one of its own); a stretched
            // step is not settled before its own length is.
            if (ratio > 0.0) measured_ratio = ratio;
            const double r = std::fmin(measured_ratio, kLargestRatio);
            newton_left = r > 0.5 ? Distance_Left(step, r) : step;
            if (stretched) newton_left = std::fmax(newton_left, stretched_step);
            // The secant steps on either side of a stretch tell no ratio.
            if (stretched) last_judged = 0.0;
            this_newton = f == 1.0 ? step : 0.0;
            last_newton_ratio = f == 1.0 ? ratio : 0.0;
            if (f != 1.0) {
                const auto toward = [f](double from, double to) { return from + f * (to - from); };
                const int N = rc.i_NumNodes;
                for (int i = 1; i <= N; ++i) Nodes.NodeDeflection(i) = toward(FDWork.YOld(i), Nodes.NodeDeflection(i));
                Nodes.NodeDeflection(N + 1) = toward(yN1, Nodes.NodeDeflection(N + 1));
                rc.YImaginaryAboveHead = toward(y0, rc.YImaginaryAboveHead);
                rc.YImaginaryAboveHead2 = toward(ym1, rc.YImaginaryAboveHead2);
                rc.MaxDeflectionChange *= f;
            }
        }
        if (FDWork.i_PivotError != 0) return SolveOutcome::SingularHead;
        if (Failed()) return SolveOutcome::RunEnded;

        const double ytop = Nodes.NodeDeflection(1);
        const double dymax = rc.MaxDeflectionChange;
        const auto beyond_limit = [&] {
            const double y = it.b_Limit_Whole_Pile ? std::fabs(Nodes.NodeDeflection(Node_Of_Largest_Deflection()))
                                                   : std::fabs(ytop);
            return y >= Opt.MaxDeflectionLimit;
        };
        if (std::isnan(ytop) || std::isnan(dymax)) return SolveOutcome::NotANumber;
        // A pass that brings the pile back to the very state of an earlier
        // pass has gone round a cycle, and the passes after it may go round
        // it again: no ratio of their steps tells a distance there. The stop
        // asks Newton's check, as it does where the steps foretell the
        // tolerance.
        const std::uint64_t state = State_Fingerprint();
        const bool cycled = std::find(visited.begin(), visited.end(), state) != visited.end();
        visited.push_back(state);
        if (it.b_Log_Iterations) {
            Write_Iteration_Line(Unit8, n, false);
            rc.MinMaxDeflectionChange =
                n == 1 ? dymax : std::fmin(rc.MinMaxDeflectionChange, dymax);
            if (n > limit - kLastIterationsShown) Write_Last_Iteration(it.i_Case, n, limit);
        }

        // A secant pass after a Newton pass judges it before any verdict
        // on the state: one that left more than three quarters of the
        // creep's distance still to go takes it back, and the passes go on
        // from the state before it.
        const bool after_newton = judging && !tangent;
        if (after_newton) {
            judging = false;
            const double judged_by = stretched ? std::fmax(distance_left, stretched_step) : distance_left;
            // A Newton step no shorter than kSlowRatio of the one before,
            // whose secant pass came back to where it set out, gained
            // nothing: the two passes cycle. One far longer than the Newton
            // step before, whose secant pass moved the pile beyond the
            // tolerance and far more than the last one did, runs off, however
            // far a creep that hardly shrinks says it has to go.
            double kept = 0.0;
            for (int i = 1; i <= rc.i_NumNodes; ++i)
                kept = std::fmax(kept, std::fabs(Nodes.NodeDeflection(i) - before_newton->nodes.NodeDeflection(i)));
            const bool no_gain =
                (newton_ratio >= kSlowRatio && kept < kNewtonKept * stretched_step) ||
                (newton_ratio > kLongestNewtonGrowth && dymax > Opt.ConvergenceTolerance &&
                 !(dymax < kLongestNewtonGrowth * last_judged));
            // A Newton pass only hastens the creep: a state it took the pile
            // to beyond the deflection limit says nothing of whether the pile
            // has an answer (the limit judges the ordinary passes), so it is
            // taken back as a step that failed.
            const bool past_limit = n > it.i_DeflectionLimitAfter && beyond_limit();
            if (past_limit || !(dymax < (1.0 - kLeastNewtonReduction) * judged_by) || no_gain) {
                // A stretched step is tried again as it came.
                if (stretched) {
                    restore();
                    newton_next = judging = true;
                } else {
                    take_back();
                }
                continue;
            }
        }

        // The distance still to go: a step that shrinks by a ratio r of
        // the one before leaves about r / (1 - r) of itself; one that does
        // not shrink, as much as the slowest creep. Across Newton passes
        // the ratio is that of the secant steps after two of them in a row
        // (before the second, the creep's own).
        double left = std::fabs(dymax);
        if (!tangent && (after_newton || last_step > 0.0)) {
            double r = !after_newton ? dymax / last_step : last_judged > 0.0 ? dymax / last_judged : last_ratio;
            // Where the largest change has moved to another part of the
            // pile, the ratio of the largest changes belongs to no one
            // motion: the change at that node against its own change the
            // pass before tells how slowly the motion there dies.
            const int at = rc.i_NodeOfMaxChange;
            const double before = std::fabs((*last_change)(at));
            if (!after_newton && before > 0.0) {
                const double here = std::fabs(Nodes.NodeDeflection(at) - FDWork.YOld(at)) / before;
                // One that grows is taken as dying slowly.
                r = std::fmax(r, here < 1.0 ? here : kSlowRatio);
            }
            if (r > 0.5) left = Distance_Left(dymax, r);
            // A pass that turns every node back against its own change the
            // pass before alternates: the answer lies between its two
            // states, so its step is the distance left, however slowly it
            // shrinks (the remainder of an alternating series is within its
            // last term).
            if (!after_newton && Turns_Every_Node_Back(*last_change)) left = std::fabs(dymax);
        }
        // A Newton step tells its own distance: the secant step after it
        // may be short only because the Newton step went along the creep.
        if (after_newton) left = std::fmax(left, newton_left);
        const bool may_stop = !tangent && n > kMinimumPasses && countdown <= Keys.i_Max_Damping_Countdown;
        // A pass that moved the pile by no more than the tolerance while the
        // creep still foretells a longer way: Newton's correction from the
        // state tells its distance from the answer better than the ratio of
        // two steps does. A check that cannot end the solve doubles the wait
        // before the next (exponential backoff: over the passes left the
        // checks take a share that grows only as their logarithm). Side
        // couples are left aside: mid-way, their stick and slip states are
        // not yet the friction law the check linearises.
        bool checked = false;
        if (may_stop && !(Opt.ConvergenceTolerance >= left) && dymax <= Opt.ConvergenceTolerance &&
            n >= next_check && !Side_Couples_Act()) {
            const Finish f = Newton_Finish(it, n, true);
            if (f == Finish::RunEnded) return SolveOutcome::RunEnded;
            checked = f == Finish::Stands || f == Finish::Refined;
            if (!checked) {
                check_wait *= 2;
                next_check = n + check_wait;
            }
        }
        if (may_stop && (Opt.ConvergenceTolerance >= left || checked || cycled)) {
            bool failed = false;
            const bool stands = Moments_Stand(it, off_curves, failed);
            if (failed) return SolveOutcome::RunEnded;
            if (stands) {
                // Newton's check of the state; it may carry it on to the answer.
                FinishReading reading;
                const Finish f = checked ? Finish::Stands : Newton_Finish(it, n, false, &reading);
                if (f == Finish::RunEnded) return SolveOutcome::RunEnded;
                // A state the check cannot judge rests on the stop's own
                // estimate, the ratio of two steps, which measures the
                // slowest motion only once the faster ones have died: the
                // first stop of a solve may come as a fast motion dies and
                // hide a slow one behind it. So the first such state goes
                // on to the passes after it, which measure the ratio of
                // what remains. A later one stands where Newton's
                // correction from it is within the tolerance, or within
                // what the rounding of its equations makes of it (a tighter
                // tolerance than the arithmetic resolves); from any other
                // the passes go on, Newton's correction being the distance
                // to the answer to first order. At the last pass the
                // iterations allow, the check has no pass to read it with,
                // and the state stands as the stop accepted it.
                const bool far = reading.correction > std::fmax(Opt.ConvergenceTolerance, reading.rounding);
                if (f == Finish::Failed && (!unjudged || far) && n < limit) {
                    unjudged = true;
                } else {
                    // An equilibrium the pile cannot stand in is refused
                    // whatever its head and its thrust.
                    const SolveOutcome judged = Judge_Stability();
                    if (judged != SolveOutcome::Converged) return judged;
                    // For a load case a head that settles at or beyond the
                    // limit has no more of a solution than one that passes it
                    // while still moving.
                    if (it.b_Limit_Converged_Head && beyond_limit())
                        return SolveOutcome::DeflectionLimit;
                    // Moments above what the sections carry are no solution.
                    if (it.b_Nonlinear_EI && Node_Moment_Above_Top(true).node != 0)
                        return SolveOutcome::MomentAboveSection;
                    return SolveOutcome::Converged;
                }
            }
        }
        if (!tangent && n > it.i_DeflectionLimitAfter && beyond_limit())
            return SolveOutcome::DeflectionLimit;

        if (!Update_Stiffness(it, n)) return SolveOutcome::RunEnded;
        if (it.b_Nonlinear_EI) {
            Damp_EI_Oscillation(n, countdown, Thrust_Interval().thrust);
            if (!tangent) {
                if (after_newton) {
                    // The Newton pass stood: another follows.
                    newton_next = true;
                    if (newton_ratio >= kSlowRatio && newton_ratio < 1.0)
                        softest = std::fmax(0.5 * softest, kSoftestTangentLimit);
                    if (newton_cut) reach_factor = std::fmin(2.0 * reach_factor, kLongestReachGrowth * kLongestNewtonStep);
                    last_newton = this_newton;
                    last_judged = dymax;
                } else {
                    const double r = last_step > 0.0 ? dymax / last_step : 0.0;
                    slow = r >= kSlowRatio && r < 1.0 && n > kNewtonFromPass ? slow + 1 : 0;
                    last_ratio = std::fmin(r, kLargestRatio);
                    newton_next = slow >= slow_needed;
                    if (newton_next) {
                        softest = kSoftestTangent;
                        last_judged = 0.0;
                        last_newton = 0.0;
                        measured_ratio = 0.0;
                        reach_factor = kLongestNewtonStep;
                    }
                }
                last_step = dymax;
                for (int i = 1; i <= rc.i_NumNodes; ++i) (*last_change)(i) = Nodes.NodeDeflection(i) - FDWork.YOld(i);
                if (newton_next) {
                    distance_left = Distance_Left(dymax, last_ratio);
                    judging = true;
                    countdown_before = countdown;
                    before_newton = std::make_unique<SolveSnapshot>();
                    work_before_newton = std::make_unique<SolutionWork>(FDWork);
                }
            }
        }
    }
    // The deflections settled on the way, but the moments never came onto
    // their curves: where that state has a moment above the top of its
    // curve, it is what the iteration found, and no solution.
    if (off_curves) {
        const auto last = std::make_unique<SolveSnapshot>();
        off_curves->Restore();
        if (Node_Moment_Above_Top(true).node != 0) return SolveOutcome::MomentAboveSection;
        last->Restore();
    }
    return SolveOutcome::IterationLimit;
}

void Compute_Case_Results(int j) {
    assert(j >= 1 && j <= kMaxCaseResults);
    NodeArrays& nd = Nodes;
    NodeSweep& sw = Sweep;
    RunResults& res = Results;
    CaseNodeResults& cnr = NodeResults;
    const int N = Controls.i_NumNodes;

    sw.MaxAbsMoment = 0.0;
    sw.MaxAbsStress = 0.0;
    sw.MaxAbsShear = 0.0;
    for (int i = 1; i <= N; ++i) {
        Compute_Node_Moment_Shear_Slope(i);
        const double M = sw.CurNodeMoment;
        const double V = sw.CurNodeShear;
        Track_Node_Maxima(i, j);
        const double p = sw.CurNodeSoilReaction;

        const double y = nd.NodeDeflection(i);
        cnr.CaseNodeDeflection(i, j) = y;
        cnr.CaseNodeMoment(i, j) = M;
        cnr.CaseNodeShear(i, j) = V;
        cnr.CaseNodeSoilReaction(i, j) = p;
        cnr.CaseNodeEI(i, j) = nd.NodeEI(i);
        cnr.NodeMaxDeflection(i) =
            j == 1 ? std::fabs(y) : std::fmax(std::fabs(y), cnr.NodeMaxDeflection(i));
        if (i == 1) {
            res.CaseHeadForce(j) = V;
            res.RunHeadSlope(j) = sw.CurNodeSlope;
            res.RunHeadShear(j) = V;
            res.RunHeadMoment(j) = M;
            res.RunHeadDeflection(j) = y;
        }
    }

    res.CaseHeadDeflection(j) = nd.NodeDeflection(1);
    res.CaseHeadRotation(j) = res.RunHeadSlope(j);
    res.CaseMaxMoment(j) = sw.MaxAbsMoment;
    res.CaseMaxShear(j) = sw.MaxAbsShear;
    res.CaseDepthMaxMoment(j) = sw.DepthOfMaxMoment;
    res.CaseDepthMaxShear(j) = sw.DepthOfMaxShear;

    // Sign changes of the deflection down the pile, the point below the
    // tip included.
    int zero_points = 0;
    for (int k = 1; k <= N; ++k) {
        const double a = nd.NodeDeflection(k), b = nd.NodeDeflection(k + 1);
        if ((a > 0.0 && b < 0.0) || (a < 0.0 && b > 0.0)) ++zero_points;
    }
    res.i_CaseZeroDeflectionPoints(j) = zero_points;
}

void Find_Max_Moment_Shear(int k) {
    assert(k >= 1 && k <= kMaxRunResults);
    NodeSweep& sw = Sweep;
    RunResults& res = Results;

    Verify.MaxMomentImbalance = 0.0;
    Verify.MaxForceImbalance = 0.0;
    const NodeMaxima m = Sweep_Node_Maxima(Magnitude::Signed, [&](int i) {
        if (i <= 2) Verify.VerifyHeadValues(1) = sw.CurNodeMoment;
        if (i == 1 && k >= 1 && k <= kMaxRunResults) {
            res.RunHeadSlope(k) = sw.CurNodeSlope;
            res.RunHeadShear(k) = sw.CurNodeShear;
            res.RunHeadMoment(k) = sw.CurNodeMoment;
        }
    });
    sw.MaxAbsMoment = m.moment;
    sw.MaxAbsShear = m.shear;
    sw.DepthOfMaxMoment = m.depth_of_moment;
    sw.DepthOfMaxShear = m.depth_of_shear;
    if (k < 1 || k > kMaxRunResults) return;  // no entry for the run
    res.RunHeadDeflection(k) = Nodes.NodeDeflection(1);
    res.RunMaxMoment(k) = sw.MaxAbsMoment;
    res.RunMaxShear(k) = sw.MaxAbsShear;
    res.RunDepthMaxMoment(k) = sw.DepthOfMaxMoment;
    res.RunDepthMaxShear(k) = sw.DepthOfMaxShear;
}

} // namespace quarn
