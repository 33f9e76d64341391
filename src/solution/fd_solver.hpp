// The beam-column solution: one finite-difference pass over the nodes and
// the moments, shears and slopes derived from its deflections.
#pragma once

#include "common/error_numbers.hpp"
#include "common/fixed_array.hpp"
#include "common/node_arrays.hpp"
#include "common/option_block.hpp"

namespace quarn {

// One pass: deflections of every node for the present soil moduli, bending
// stiffness, thrust and loads under the pile-head condition, with the tip
// springs at the secant stiffness of their curves at the previous pass's tip
// movement (TipShear and TipMoment then hold their force and moment at this
// pass's deflections); `iteration` 1 starts a new solution. On a failure of
// the head system the deflections keep their previous values and
// FDWork.i_PivotError names it (0 after a pass that solved): the caller
// decides what the failure ends.
void Solve_Beam_Column_Pass(int iteration);

// Whether the passes carry side-resistance couples (an LRFD run has none).
inline bool Side_Couples_Act() { return Opt.b_Side_Resistance_Moment && !Opt.b_LRFD; }

// The side-resistance couples of the passes after it as the friction law's
// linearisation about the deflections in Nodes (each pair's couple per unit
// of its full value, dy / max(|dy|, slip), with its slope there: 1 / slip
// within the slip, 0 beyond), until FDWork.i_CoupleLaw is set otherwise.
void Set_Side_Couple_Slopes();

using NodeValues = Array<double, kMaxNodes>;

// The stiffness of the tip springs in the system: the secants of their
// curves at tip deflection y_tip and rotation (y_tip - y_above) / h (at
// zero, the slope of the first segment); 0 for a spring not given.
struct TipStiffness {
    double kV = 0.0;  // tip shear per unit deflection
    double kM = 0.0;  // tip moment per unit rotation, opposing it
};
TipStiffness Tip_Spring_Stiffness(double y_tip, double y_above, double h);

// The node equations eliminated from the tip upwards, as every pass does:
// the pivots D and the coefficients C1, C2 of y(i) = F(i) + C1(i) y(i-1) -
// C2(i) y(i-2) for bending stiffness EI (its node 2 as the pass sets it,
// equal to node 1), soil moduli Es, thrust Q and the tip springs' stiffness
// `tip`, the tip moment giving the tip its curvature. With `couple`, node
// i of a side-resistance pair (j, j+1) also carries the load term
// couple(i) (y(j+2) - y(j)) on the left of its equation, so that the
// couples resist in the system as the soil springs do.
void Eliminate_From_Tip(int N, double h, double Q, const TipStiffness& tip, const NodeValues& EI,
                        const NodeValues& Es, NodeValues& D, NodeValues& C1, NodeValues& C2,
                        const NodeValues* couple = nullptr);

// The pivots at or below zero of the pile's system as a symmetric
// elimination meets them: the node pivots D(N) .. D(3) from the tip up,
// then the one or two of the head nodes once the head condition has taken
// the imaginary nodes out. The system is the stiffness of the pile for
// bending stiffness EI (node 2 equal to node 1), soil moduli Es, the tip
// springs' stiffness `tip` and thrust Q (its softening), under the head
// condition of the run controls. By the law of inertia each pivot at or
// below zero is a buckling load the thrust has crossed, or a direction in
// which the pile resists with a negative stiffness (0 for a positive
// definite system). The recursion goes to FDWork's judged arrays.
int Non_Positive_Pivots(const NodeValues& EI, const NodeValues& Es, const TipStiffness& tip, double Q);

using HeadMatrix = Array<double, kHeadUnknowns, kHeadUnknowns>;
using HeadVector = Array<double, kHeadUnknowns>;

// Gauss elimination without row exchange of the first n (4 or 5) equations;
// a and b are overwritten. A pivot that is no more than the rounding of the
// terms it was formed from (relative to them, so that the units of the
// system do not matter) stops it: false, x unchanged, and FDWork keeps
// runtime error 11 (12 for the last pivot), the row and the system as it
// stands for Write_Pivot_Error. No error number is set.
bool Solve_Gauss_5x5(HeadMatrix& a, HeadVector& b, HeadVector& x, int n);

// The box of the failed elimination FDWork keeps, on the report and then on
// the runtime message file.
void Write_Pivot_Error();

// The box, then the error stop: the failure ends the run.
void Stop_On_Pivot_Error();

// Moment, shear, slope and stress of node i (nodes in increasing order: the
// shear uses the moment stored for the node above). Leaves the pile
// properties of node i in PileAtX.
void Compute_Node_Moment_Shear_Slope(int i);

// The moment gradient at the head from the deflections: the difference of
// the moments of node 2 and of the imaginary node 0, which bends as the
// head, over two increments.
double Head_Moment_Gradient();

// The shear at the head, V = (EI y'')' + Q y', that the solved difference
// equations balance: summed down the pile with the trapezoidal rule, the
// node equations give it as the soil reactions plus the tip shear minus the
// distributed loads. Every head condition and every mode reports this
// value, and the equilibrium check starts its sweep from it.
double Head_Shear();

// The soil reaction p of node i that the node equations balance: -Es y plus
// the soil-movement load term that the p-y model of its layer put into them
// (none where the model takes no movement, or no model runs). Reporting
// -Es (y - movement) instead would count a movement the equations never
// saw. Not a number only where y is not 0.
double Node_Soil_Reaction(int i);

// After Compute_Node_Moment_Shear_Slope(i): the running maxima, the maxima of
// the node's pile section under load case j, and the node's soil reaction.
void Track_Node_Maxima(int i, int j);

} // namespace quarn
