// Moments, shears, slopes and stresses of the nodes from the deflections of
// a solution pass, with the beam-column sign conventions: S = y', M = EI y'',
// V = (EI y'')' + Q y', compression positive.
#include <cassert>
#include <cmath>

#include "common/error_state.hpp"
#include "common/maxima.hpp"
#include "common/node_arrays.hpp"
#include "common/pile_sections.hpp"
#include "common/result_tables.hpp"
#include "solution/fd_solver.hpp"
#include "common/pile_properties.hpp"

namespace quarn {

namespace {

// Distance from the neutral axis to the extreme fibre of node i, in the
// direction of bending (not across it, as the p-y width lies).
double Extreme_Fibre(int i) {
    return 0.5 * fn_SectionDepthInBending(SectionNodes.i_SectionOfNode(i), Nodes.NodeDepth(i));
}

} // namespace

double Head_Moment_Gradient() {
    const auto y = Deflection;
    const double h = Controls.IncrementLength;
    const double EI1 = Nodes.NodeEI(1), EI2 = Nodes.NodeEI(2);
    // The second term is 0 where node 2's stiffness equals the head's.
    return (EI1 * (y(3) - 2.0 * y(2) + 2.0 * y(0) - y(-1)) + (EI2 - EI1) * (y(1) - 2.0 * y(2) + y(3))) /
           (2.0 * h * h * h);
}

double Head_Shear() {
    const auto y = Deflection;
    const double h = Controls.IncrementLength;
    return Head_Moment_Gradient() + Controls.AxialThrust * ((y(2) - y(0)) / (2.0 * h));
}

void Compute_Node_Moment_Shear_Slope(int i) {
    NodeArrays& nd = Nodes;
    RunControls& rc = Controls;
    NodeSweep& sw = Sweep;
    const int N = rc.i_NumNodes;
    const double h = rc.IncrementLength;
    const double h2 = h * h;
    const double Q = rc.AxialThrust;
    const auto y = Deflection;
    const auto EI = [](int k) { return nd.NodeEI(k); };

    assert(i >= 1 && i <= N && N + 1 <= kMaxNodes);
    if (i < 1 || i > N) return;  // not a node of the pile

    sw.CurNodeShear = rc.TipShear;

    double M = 0.0;
    if (i == 1) {
        // A given slope is reported as given; the shear is the one the
        // solved equations balance under every head condition, the slope
        // given too: a one-sided difference of the moments below the head
        // misses the soil's total past a hinge there or under a thrust.
        const double S = rc.i_HeadCondition == HeadCondition::DeflectionSlope ? rc.HeadSlope
                                                                             : (y(2) - y(0)) / (2.0 * h);
        M = EI(1) * (y(0) - 2.0 * y(1) + y(2)) / h2;
        const double V = Head_Shear();
        sw.CurNodeMoment = M;
        sw.CurNodeShear = V;
        sw.CurNodeSlope = S;
        sw.CurNodeSlopeFD = S;
        nd.NodeMoment(1) = M;
        nd.NodeShear(1) = V;
        nd.NodeSlope(1) = S;
        // The head values the condition leaves free are the computed ones.
        const HeadCondition cond = rc.i_HeadCondition;
        if (cond == HeadCondition::DeflectionMoment || cond == HeadCondition::DeflectionSlope)
            rc.HeadShear = V;
        if (cond == HeadCondition::ShearSlope || cond == HeadCondition::ShearRotationalStiffness ||
            cond == HeadCondition::DeflectionSlope)
            rc.HeadMoment = M;
    } else if (i == N) {
        // The tip carries the moment of its spring (0 without one).
        M = rc.TipMoment;
        sw.CurNodeMoment = M;
        nd.NodeMoment(N) = M;
        nd.NodeShear(N) = rc.TipShear;
        const double S = (y(N) - y(N - 1)) / h;
        sw.CurNodeSlopeFD = S;
        nd.NodeSlope(N) = S;
    } else {
        const double S = (y(i + 1) - y(i - 1)) / (2.0 * h);
        M = EI(i) * (y(i - 1) - 2.0 * y(i) + y(i + 1)) / h2;
        sw.CurNodeMoment = M;
        nd.NodeMoment(i) = M;
        sw.CurNodeSlopeFD = S;
        nd.NodeSlope(i) = S;
        const double M_below = EI(i + 1) * (y(i) - 2.0 * y(i + 1) + y(i + 2)) / h2;
        const double V = Q * S + (M_below - nd.NodeMoment(i - 1)) / (2.0 * h);
        sw.CurNodeShear = V;
        nd.NodeShear(i) = V;
    }

    Compute_Pile_Properties_At_Depth(nd.NodeDepth(i));
    if (PileAtX.PileInertiaAtX != 0.0 && PileAtX.PileAreaAtX != 0.0) {
        sw.CurNodeStress = std::fabs(Q) / PileAtX.PileAreaAtX +
                           std::fabs(M) * Extreme_Fibre(i) / PileAtX.PileInertiaAtX;
    } else {
        sw.CurNodeStress = 0.0;
    }
    nd.NodeStress(i) = sw.CurNodeStress;
    Raise_Max(sw.MaxAbsStress, sw.CurNodeStress);
}

double Node_Soil_Reaction(int i) {
    const double y = Nodes.NodeDeflection(i);
    double p = -Nodes.NodeSoilModulus(i) * y;
    // Added only where there is a term, so that a reaction of zero keeps
    // the sign it has without movement.
    if (Nodes.NodeSoilMoveLoad(i) != 0.0) p += Nodes.NodeSoilMoveLoad(i);
    if (std::isnan(p) && y == 0.0) p = 0.0;
    return p;
}

void Track_Node_Maxima(int i, int j) {
    NodeSweep& sw = Sweep;
    const double M = sw.CurNodeMoment;
    const double V = sw.CurNodeShear;
    const int s = SectionNodes.i_SectionOfNode(i);
    const bool in_table = s >= 1 && s <= kMaxPileSections && j >= 1 && j <= kMaxCaseResults;

    if (Raise_Max(sw.MaxAbsMoment, M)) sw.DepthOfMaxMoment = Nodes.NodeDepth(i);
    if (in_table && Raise_Max(SectionMaxima.MaxMomentBySectionCase(s, j), M))
        SectionMaxima.i_NodeOfMaxMoment(s, j) = i;
    if (Raise_Max(sw.MaxAbsShear, V)) sw.DepthOfMaxShear = Nodes.NodeDepth(i);
    if (in_table && Raise_Max(SectionMaxima.MaxShearBySectionCase(s, j), V))
        SectionMaxima.i_NodeOfMaxShear(s, j) = i;

    const double p = Node_Soil_Reaction(i);
    sw.CurNodeSoilReaction = p;
    Nodes.NodeSoilReaction(i) = p;
}

} // namespace quarn
