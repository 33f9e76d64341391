// The beam-column solution: one finite-difference pass over the nodes and
// the moments, shears and slopes derived from its deflections.
#pragma once

#include "common/error_numbers.hpp"
#include "common/fixed_array.hpp"
#include "common/node_arrays.hpp"

namespace quarn {

// One pass: deflections of every node for the present soil moduli, bending
// stiffness, thrust and loads under the pile-head condition, with the tip
// springs at the secant stiffness of their curves at the previous pass's tip
// movement (TipShear and TipMoment then hold their force and moment at this
// pass's deflections); `iteration` 1 starts a new solution. On a failure of
// the head system the deflections keep their previous values and
// i_ErrorNumber is set.
void Solve_Beam_Column_Pass(int iteration);

// The smallest pivot of the last pass's system as a symmetric elimination
// would meet it: the node pivots D(N) .. D(3) from the tip up, then the one
// or two pivots of the head nodes once the head condition has taken the
// imaginary nodes out. The system is the stiffness of the pile under its
// thrust (bending, soil springs, the thrust's softening), so a pivot at or
// below zero means it is no longer positive definite: the thrust is at or
// past the buckling load of the pile with these moduli. Infinity for a head
// condition that has no system (a code outside 1 to 5).
double Least_Stability_Pivot();

using HeadMatrix = Array<double, kHeadUnknowns, kHeadUnknowns>;
using HeadVector = Array<double, kHeadUnknowns>;

// Gauss elimination without row exchange of the first n (4 or 5) equations;
// a and b are overwritten. Raises Runtime Error 11 (small pivot) or 12 (a
// zero last pivot) and returns with x unchanged.
void Solve_Gauss_5x5(HeadMatrix& a, HeadVector& b, HeadVector& x, int n);

// Moment, shear, slope and stress of node i (nodes in increasing order: the
// shear uses the moment stored for the node above). Leaves the pile
// properties of node i in PileAtX.
void Compute_Node_Moment_Shear_Slope(int i);

// After Compute_Node_Moment_Shear_Slope(i): the running maxima, the maxima of
// the node's pile section under load case j, and the node's soil reaction.
void Track_Node_Maxima(int i, int j);

} // namespace quarn
