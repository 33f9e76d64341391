// The per-node arrays of the pile and the scalars of the current solution.
// Node 1 is the pile head, node i_NumNodes (at most 501) the tip. Units of
// computation: in and lb (US customary runs) or m and kN (SI runs).
#pragma once

#include "common/fixed_array.hpp"
#include "common/head_condition.hpp"
#include "common/load_tables.hpp"
#include "common/mphi_tables.hpp"

namespace quarn {

constexpr int kMaxIncrements = 500;
constexpr int kHeadUnknowns = 5;  // room of the pile-head system: y(3), y(2), y(1), y(0), y(-1)

// The plastic moments of elastic-plastic sections at the nodes live with
// the section capacities (Capacities.NodeMomentCapacity, mphi_tables.hpp).
struct NodeArrays {
    Array<double, kMaxNodes> NodeDepth;          // depth along the pile below the head
    Array<double, kMaxNodes> NodeDepthVertical;  // vertical depth below the head
    Array<double, kMaxNodes> NodeDeflection;     // y; element N+1 = 2 y(N) - y(N-1)
    Array<double, kMaxNodes> NodeSoilModulus;    // secant soil modulus Es (force/length^2)
    Array<double, kMaxNodes> NodeEI;             // bending stiffness the solver uses
    // W = NodeDistLoad + NodeSoilMoveLoad + NodeSideTerm4, kept apart so
    // that neither the p-y models nor the pass drop another's term.
    Array<double, kMaxNodes> NodeLateralLoad;    // load term W of the solver (force/length)
    Array<double, kMaxNodes> NodeDistLoad;       // distributed load of the case, kept through it
    Array<double, kMaxNodes> NodeAxialLoad;      // axial thrust Q at the node
    Array<double, kMaxNodes> NodeMoment;         // bending moment M
    Array<double, kMaxNodes> NodeShear;          // shear V
    Array<double, kMaxNodes> NodeSlope;          // slope S (radians)
    Array<double, kMaxNodes> NodeSoilReaction;   // p = NodeSoilMoveLoad - Es y, as solved
    Array<double, kMaxNodes> NodeStress;         // combined axial and bending stress
    Array<double, kMaxNodes> NodeEINonlinear;    // first-point EI of the last M-phi lookup
    Array<double, kMaxNodes> NodeEIPrevious;     // EI of the previous iteration
    Array<double, kMaxNodes> NodeSideResist4;    // magnitude of the side-resistance couple term
    Array<double, kMaxNodes> NodeSideTerm4;      // its signed value in the current pass
    Array<bool, kMaxNodes> b_NodeYielded;        // the stiffness update found the section yielded
    Array<double, kMaxNodes> SoilMovementAtNode; // free-field soil movement of the case
    Array<double, kMaxNodes> NodeSoilMoveLoad;   // soil-movement load term Es x movement
    // Distributed load of LRFD category k at node i (force/length).
    Array<double, kMaxNodes, kNumLRFDCategories> CategoryNodeLoad;
};

inline NodeArrays Nodes;

// The ground surface depth lives in the soil layer table
// (Layers.GroundSurfaceDepth), the number of load cycles in the options, the
// damping countdown limit with the named constants (Keys), and the
// equilibrium cells with the output verification (Verify).
struct RunControls {
    int i_NumNodes = 0;                    // N, nodes of the pile (or printed p-y depths)
    double IncrementLength = 0.0;          // node spacing h
    double AxialThrust = 0.0;              // Q, compression positive
    double MaxDeflectionChange = 0.0;      // largest |y_new - y_old| of the last pass
    double PrevMaxDeflectionChange = 0.0;  // the same of the pass before
    double DeflectionChangeDelta = 0.0;    // |MaxDeflectionChange - its previous value|
    double MinMaxDeflectionChange = 0.0;   // smallest MaxDeflectionChange of the case
    int i_NodeOfMaxChange = 0;             // node of MaxDeflectionChange
    HeadCondition i_HeadCondition = HeadCondition::None; // pile-head boundary condition
    double HeadDeflection = 0.0;           // given y(1) (conditions 4, 5)
    double HeadShear = 0.0;                // given V (1 to 3); computed after 4 and 5
    double HeadMoment = 0.0;               // given M (1, 4); computed after 2, 3 and 5
    double HeadSlope = 0.0;                // given S (2, 5)
    double HeadRotationalStiffness = 0.0;  // M per radian of head rotation (3)
    double TipShear = 0.0;                 // from the tip shear curve, 0 without one
    double TipMoment = 0.0;                // from the tip moment curve, 0 without one
    double YImaginaryAboveHead = 0.0;      // y(0), one spacing above the head
    double YImaginaryAboveHead2 = 0.0;     // y(-1), two spacings above the head
    int i_LayerFirstNode = 0;              // node range of the layer a p-y routine works on
    int i_LayerLastNode = 0;
    Array<int, 2> i_PushoverCounts;        // step counts of the pushover analysis
    int i_SideResistanceOption = 0;        // pair layout of the side-resistance couples (1)
};

inline RunControls Controls;

// Deflection y(i) for i = -1 .. N+1: the two imaginary nodes above the head
// are kept in RunControls, the others in NodeDeflection.
inline double Deflection(int i) {
    if (i == 0) return Controls.YImaginaryAboveHead;
    if (i == -1) return Controls.YImaginaryAboveHead2;
    return Nodes.NodeDeflection(i);
}

// The node last processed by Compute_Node_Moment_Shear_Slope and the
// running maxima of one sweep over the nodes (signed values of largest
// magnitude). Callers reset the maxima before a sweep.
struct NodeSweep {
    double CurNodeMoment = 0.0;        // moment of the node
    double CurNodeShear = 0.0;         // shear of the node
    double CurNodeSlopeFD = 0.0;       // slope of the node
    double CurNodeSlope = 0.0;         // slope of the pile head, set at node 1 only
    double CurNodeStress = 0.0;        // combined axial and bending stress
    double CurNodeSoilReaction = 0.0;  // soil reaction p of the node
    double MaxAbsMoment = 0.0;
    double DepthOfMaxMoment = 0.0;
    double MaxAbsShear = 0.0;
    double DepthOfMaxShear = 0.0;
    double MaxAbsStress = 0.0;
};

inline NodeSweep Sweep;

// Work data of the finite-difference pass, rebuilt by every pass; the
// head system keeps its values until the next pass overwrites them (a
// failed elimination prints them as they stand).
struct SolutionWork {
    Array<double, kMaxNodes> C1;    // y(i) = C1(i) y(i-1) - C2(i) y(i-2) + F(i)
    Array<double, kMaxNodes> C2;
    Array<double, kMaxNodes> D;     // pivot of the node equation
    Array<double, kMaxNodes> F;
    Array<double, kMaxNodes> YOld;  // deflections before the pass
    // The soil moduli and soil-movement loads the pass was solved with.
    Array<double, kMaxNodes> EsOld;
    Array<double, kMaxNodes> MoveLoadOld;
    Array<double, kHeadUnknowns, kHeadUnknowns> HeadA;  // head system, column by column
    Array<double, kHeadUnknowns> HeadB;                 // its right-hand side
    Array<double, kHeadUnknowns> HeadX;                 // its solution
    // The last failed elimination of the head system, kept for its box.
    int i_PivotError = 0;  // runtime error 11 or 12; 0 when the last elimination solved
    int i_PivotRow = 0;    // row of the failed pivot
    Array<double, kHeadUnknowns, kHeadUnknowns> PivotA;  // the system as it stood at the failure
    Array<double, kHeadUnknowns> PivotB;
    Array<double, kHeadUnknowns> PivotX;                 // the solution of the system before it
    Array<double, kMaxNodes> StartEI;  // bending stiffness before the first pass of a solve
    Array<double, kMaxNodes> StartEs;  // soil moduli before the first pass of a solve
    Array<double, kMaxNodes> JudgedC1;  // the recursion of a judged system (stability)
    Array<double, kMaxNodes> JudgedC2;
    Array<double, kMaxNodes> JudgedD;
    // Side-resistance pairs (j, j+1): the state of each pair, kept on
    // node j (0 sticks, +1 or -1 slips with that sign of y(j+2) - y(j)),
    // how often it has changed in the solve, the stiffness of a sticking
    // (or chattering) pair's terms per unit y(j+2) - y(j), and the load
    // terms of a slipping pair.
    Array<int, kMaxNodes> SideCoupleState;
    Array<int, kMaxNodes> SideCoupleChanges;
    Array<double, kMaxNodes> SideCoupleStiffness;
    Array<double, kMaxNodes> SideCoupleLoad;
    // How a pass takes the couples: by the pairs' states (the iteration),
    // as the friction law's secant at the rotation the pass starts from, or
    // linearised about another state whose slopes per unit couple
    // CoupleSlope holds (a Newton pass and its simplified passes).
    enum class CoupleLaw { States, Secant, Slopes };
    CoupleLaw i_CoupleLaw = CoupleLaw::States;
    Array<double, kMaxNodes> CoupleSlope;
    // A tangent pass: the moment each node carries beyond its stiffness
    // times its curvature and the soil reaction beyond its modulus times
    // its deflection (0 in a plain pass), and whether any is set.
    Array<double, kMaxNodes> MomentOffset;
    Array<double, kMaxNodes> ReactionOffset;
    double MomentOffsetAbove = 0.0;  // that of the imaginary node above the head
    bool b_TangentPass = false;
};

inline SolutionWork FDWork;

} // namespace quarn
