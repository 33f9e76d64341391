// One solve of one pile-head case: set the pile up (nodes, loads, start
// moduli, head condition, start stiffness) and iterate solution pass, soil
// springs and bending stiffness until the deflections stop changing: the
// last change within the tolerance and, with nonlinear bending stiffness,
// where the changes shrink by a ratio r above a half, the last change times
// r / (1 - r) too, unless the last pass turned every node back against its
// change the pass before (the passes alternate, and the answer lies between
// their two states). Where they shrink slowly with nonlinear bending
// stiffness, a Newton pass (each node bent with its curve's tangent and
// each soil spring with its p-y curve's chord, the rest of each moment and
// reaction held) takes the creep most of the way; the ordinary pass after
// it judges it and takes it back when it gained too little (less than a
// quarter of the creep's distance) or carried the pile past the deflection
// limit, and a solve
// after Newton passes stops only where their own steps have settled too.
// Every state the stop accepts is then checked by
// Newton's method with the curves' own slopes at that state: it stands as
// it was where Newton's correction and the contraction of the simplified
// correction after it put it within the tolerance of the answer; otherwise
// damped Newton steps go on to such a state, reported through one secant
// pass. Where they cannot get there within the passes left, the passes go
// on from the first such state of a solve (it may be a fast motion dying
// in front of a slow one) and from any later one whose Newton correction
// exceeds both the tolerance and what the rounding of its equations makes
// of it; any other stands as accepted (so does one at the last pass the
// iterations allow). Where a state's own slopes leave
// the Newton pass singular, they are held at sqrt(u) of their secants.
// Newton's check is also a second way to stop: where a pass moved
// the pile by no more than the tolerance but the ratio still foretells a
// longer way, the state is checked with undamped Newton steps only (the
// local method), and the solve stops where they put it within the
// tolerance; a check that cannot doubles the wait before the next (side
// couples aside). The load-case loop and every analysis mode (stiffness
// matrix, length study, pushover, buckling) run through here; what differs between them is in
// CaseSetUp and CaseIteration, so that no caller repeats the iteration.
//
// What the callers choose, and why:
//  - Loads. A load case applies its distributed load (a profile, or the
//    factored LRFD loads); the length study applies the load of the case it
//    studies; the stiffness, pushover and buckling runs apply none, since a
//    load of the last case would contaminate a pile-head response.
//  - Start moduli. Every node at or below the ground starts at 50000; the
//    rock layers that precompute their curves then write theirs. The load
//    cases precompute vuggy limestone and massive rock, the modes vuggy
//    limestone only. Load cases, the length study and buckling also run the
//    p-y dispatch once before the first pass; the stiffness and pushover runs
//    start the first pass on the start moduli, and only look at the moduli
//    of that dispatch (the soil at rest) for the stability judgement.
//  - Bending stiffness. b_Nonlinear_EI calls the stiffness update before the
//    first pass and after every p-y update (save, update, damping). Without
//    moment-curvature tables (i_Analysis_Type below i_Analysis_Full) every
//    caller passes false: the nodes keep their elastic EI, since an
//    elastic-plastic node would otherwise see a zero plastic moment.
//  - Damping countdown: local to one solve, 0 at its start; a damping
//    average of an earlier solve never holds off the next one.
//  - Deflection limit: tested after pass i_DeflectionLimitAfter (10 for the
//    load cases, the length study, pushover and buckling; 5 for the
//    stiffness runs) once the convergence test has failed. A solve that
//    converges is judged against the limit only when the caller asks
//    (b_Limit_Converged_Head, the load cases: a converged head at or beyond
//    the limit is no solution either). The modes judge a converged head
//    themselves: the stiffness runs and the pushover keep it (their head
//    deflection is prescribed or a response the user asked for), the
//    buckling and length-study trials skip one beyond the limit. The load
//    cases judge the largest deflection along the pile (b_Limit_Whole_Pile):
//    a head given its deflection stays within the limit while a pile that
//    the soil cannot hold turns on without end below it.
//  - Start: every solve starts from the pile at rest; nothing of the solve
//    before it (deflections, the imaginary nodes above the head, tip
//    forces, head values, stiffness history, iteration counts) reaches it.
//  - Stability: every solve that converges, whatever its thrust, is judged
//    on the stiffness of its last pass (bending, soil springs, the head's
//    restraint, the tip springs' secants and the thrust's softening),
//    by the pivots at or below zero of its symmetric elimination: each is
//    a direction in which the pile does not resist. A state that has them
//    under its own thrust is no equilibrium a pile stands in, and the blame
//    goes where the pivots show it: some already without the thrust (a
//    negative soil modulus, bending stiffness or restraint; any at a thrust
//    of 0 or in tension), NegativeResistance; more with the thrust than
//    without, and so too for the pile at rest (its elastic bending stiffness
//    and the moduli of its soil at zero deflection, in every caller),
//    PastBuckling; more only in the state found (the lateral loads softened
//    the pile below what its thrust needs), SoftenedByLoads. All ahead of
//    the deflection limit. Only a converged state whose values are finite
//    is judged (the others keep their own error); the moduli of a pass on
//    the way there are the iteration's guess.
//  - Section capacity (nonlinear bending stiffness only): a head moment
//    given above the top of the head section's moment-curvature curve at
//    the solve's thrust ends the solve before its first pass. A state whose
//    deflections have settled counts as converged only when every node's
//    moment lies on its curve at the curvature found, within what a change
//    of the deflections within the tolerance makes of it and never more
//    than 0.5 % of the top above the top; until then the passes go on. A
//    settled state with a moment above the top by more than the
//    tolerance's share, or the last settled state of a solve that uses up
//    its passes with a moment above the top, is no solution either (after
//    the stability judgement and the deflection limit): MomentAboveSection.
//  - Failure: the solve only reports the outcome (not a number, deflection
//    limit, iterations limit, a head system without a pivot); each caller
//    writes its own message box and
//    decides whether it ends the case, the study or the run. An error
//    number left by a called routine ends the solve with RunEnded.
#pragma once

#include <string_view>

#include "common/head_condition.hpp"
#include "solution/fd_solver.hpp"

namespace quarn {

// Distributed lateral load of a solve.
enum class CaseLoads {
    None,         // no distributed load at all
    Profile,      // profile i_Profile of the distributed-load input
    LRFDFactored  // the factored loads of LRFD combination i_Case
};

struct CaseSetUp {
    int i_Case = 0;               // load case (LRFD combination) of the loads and soil movement
    CaseLoads loads = CaseLoads::None;
    int i_Profile = 0;            // distributed-load profile for CaseLoads::Profile
    bool b_Start_MassRock = false;     // precompute massive-rock layers too
    bool b_Start_PY_Dispatch = false;  // run the p-y dispatch before the first pass
    bool b_Nonlinear_EI = false;       // stiffness update before the first pass
    std::string_view progress;         // runtime message line, written after the loads (if any)
    // Pile-head condition with its two values, and the thrust.
    HeadCondition i_HeadType = HeadCondition::None;
    double HeadValue1 = 0.0;
    double HeadValue2 = 0.0;
    double Axial = 0.0;
};

struct CaseIteration {
    int i_Case = 0;                    // case number of the iteration lines
    bool b_Log_Iterations = false;     // load case: iteration lines and the last five on the report
    bool b_Nonlinear_EI = false;       // stiffness update after every p-y update
    int i_DeflectionLimitAfter = 10;   // passes before the deflection limit applies
    bool b_Limit_Converged_Head = false; // a converged head at or beyond the limit is DeflectionLimit
    bool b_Limit_Whole_Pile = false;   // the limit judges the largest deflection along the pile, not the head's
};

enum class SolveOutcome {
    Converged,
    NotANumber,      // head deflection or largest change is not a number
    DeflectionLimit, // |y(1)|, or the largest |y| (b_Limit_Whole_Pile), reached MaxDeflectionLimit
                     // (converged only with b_Limit_Converged_Head)
    IterationLimit,  // i_MaxIterations passes without convergence
    PastBuckling,    // converged under a thrust past the pile's buckling load
    SoftenedByLoads, // converged, unstable under a thrust the pile carries unloaded
    NegativeResistance, // converged, unstable without any thrust
    MomentAboveSection, // a head moment given, or a node moment converged to, above its section's curve
    SingularHead,    // a pass's head system had no pivot (runtime error 11 or 12, kept in FDWork)
    RunEnded         // a called routine left an error number
};

// The thrust of the solve in the units of the moment-curvature tables (kips
// in US customary runs) and its interval of the thrust table.
struct ThrustInterval {
    double thrust = 0.0;
    int j = 0;
};
ThrustInterval Thrust_Interval();

// Head condition `type` with its values into the run controls; a type
// outside 1 to 5 sets no head value.
void Apply_Head_Condition(HeadCondition type, double v1, double v2);

// Nodes, loads, start moduli, head condition and start stiffness for the
// PileLength and IncrementLength in force. False when an error number ends
// the run.
bool Set_Up_Case_Solve(const CaseSetUp& s);

// The runtime error of an outcome that judged the state no solution
// (PastBuckling, SoftenedByLoads, NegativeResistance, MomentAboveSection),
// else 0.
int Instability_Error(SolveOutcome o);

// The box of that error for the state the solve ended in (its thrust and
// head condition), the deflections found for <where>, then `outcome`.
void Raise_Unstable_State(SolveOutcome o, std::string_view where, std::string_view outcome);

// The iteration; n ends as the last pass (i_MaxIterations + 1 when the limit
// was used up).
SolveOutcome Iterate_Case_Solve(const CaseIteration& it, int& n);

// The node of the largest deflection of the pile (the shallowest among equals).
int Node_Of_Largest_Deflection();

// A Newton pass of the iteration, around the state in Nodes (the secant
// stiffnesses and moduli of its deflections) and FDWork (the deflections,
// moduli and soil-movement loads the last pass was solved with): it sets the
// tangents, none below `softest` times its secant, and the moments and
// reactions they hold fixed, keeping the secants in `secant` (false when no
// node differs from its secant, all put back); End_Tangent_Pass puts the
// secants back after the pass.
struct SecantValues {
    NodeValues ei;
    NodeValues es;
};
bool Set_Tangent_Pass(SecantValues& secant, double softest);
void End_Tangent_Pass(const SecantValues& secant);

// Moments, shears, soil reactions and result tables of a converged load
// case j (node arrays, CaseNodeResults, RunResults entry j, SectionCaseMaxima
// column j, running maxima).
void Compute_Case_Results(int j);

// One sweep over the nodes after a solve of run k (1..kMaxRunResults): head
// deflection, slope, shear and moment and the signed moment and shear of
// largest magnitude with their depths, into RunResults entry k.
void Find_Max_Moment_Shear(int k);

} // namespace quarn
