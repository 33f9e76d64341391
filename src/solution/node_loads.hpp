// Loads given along the pile as depth profiles, turned into values at the
// nodes: the distributed lateral load of a load case, the LRFD category
// loads and their factored sum, and the free-field soil movement.
#pragma once

namespace quarn {

// The integral of the distributed-load profile of column `profile` (0: all
// cases, j: case j) over the tributary interval of the node at depth x,
// from max(0, x - h/2) to min(PileLength, x + h/2). Force.
double DistLoad_Tributary_Integral(double x, int profile);

// The average distributed load of the node at depth x: the tributary
// integral divided by h, or by h/2 at the head (x = 0) and the tip
// (x = PileLength). Force per length.
double fn_DistLoadOverIncrement(double x, int profile);

// CategoryNodeLoad of nodes 1 to i_NumNodes from the profiles of the LRFD
// loads, and the report table of every category that loads the pile.
void Compute_LRFD_Distributed_Loads();

// The distributed load of node i under combination c: the category loads
// weighted by the combination's load factors.
double fn_FactoredDistributedLoad(int i, int c);

// SoilMovementAtNode of nodes 1 to n from soil-movement profile `profile`
// (0: all cases, j: case j).
void Interpolate_Soil_Movement_To_Nodes(int n, int profile);

} // namespace quarn
