// Which nodes (or printed p-y depths) lie in which soil layer, and the line
// through two points that the property interpolations share.
#pragma once

namespace quarn {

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
