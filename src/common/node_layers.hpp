// Where the nodes stand, which nodes (or printed p-y depths) lie in which
// soil layer, and the line through two points that the property
// interpolations share.
#pragma once

namespace quarn {

// Where a depth stands against another: -1 above it, 0 at it, +1 below it.
// Two depths within a millionth of the increment `h` are one depth: a node
// computed as (i - 1) h and a boundary given in feet or in metres differ by
// a rounding step, and a pile described in either unit must place every
// node alike. Every comparison that decides where a node (or a depth it
// is read at) stands against the ground, a layer, a section end, a profile
// point or a table row takes this one rule.
int Depth_Against(double x, double d, double h);

// The same against the run's present increment (IncrementLength).
int Depth_Against(double x, double d);
inline bool Same_Depth(double x, double d) { return Depth_Against(x, d) == 0; }
inline bool Depth_Above(double x, double d) { return Depth_Against(x, d) < 0; }
inline bool Depth_Below(double x, double d) { return Depth_Against(x, d) > 0; }

// How far depth x lies below depth d (negative above it), by the same
// rule: exactly 0 where the two are one depth. Every depth a model
// measures from the ground or a layer's top takes it so, or a node on the
// top would stand a rounding step into the soil in one unit system and a
// rounding step above it in the other.
inline double Depth_From(double x, double d) { return Same_Depth(x, d) ? 0.0 : x - d; }

// A value given at the top and the bottom of layer L, linear in depth
// between them, at depth x (the depth below the top by the rule above).
double Across_Layer(int L, double x, double top_value, double bottom_value);

// The nodes of a pile `length` long in `increments` equal increments:
// i_NumNodes and IncrementLength of the run controls, node i at (i - 1)
// increments down the pile, the last exactly at `length` (the product may
// miss it by a rounding), and their vertical depths under the pile batter
// (of the product, the tip's too).
// Every stage that places the nodes (the run, a case solve, a trial of the
// length study, the printed p-y curves) places them so.
void Lay_Out_Pile_Nodes(double length, int increments);

// i_TopNodeInLayer and i_BottomNodeInLayer of every layer from the vertical
// depths of nodes 1 to n. A node on a layer boundary belongs to the lower
// layer; nodes above the ground surface belong to no layer; a layer holding
// no node gets 0 in both.
void Assign_Nodes_To_Layers(int n);

// The same for the n printed p-y depths that stand in NodeDepthVertical.
void Assign_PY_Output_Depths_To_Layers(int n);

// Slope and intercept of the line through (x1, y1) and (x2, y2); slope 0 and
// intercept y1 when the ordinates are equal, whatever the abscissas.
void Compute_Line_Slope_Intercept(double x1, double x2, double y1, double y2, double& slope,
                                  double& intercept);

} // namespace quarn
