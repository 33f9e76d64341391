// The node-to-layer maps. Node depths increase down the pile, so one scan
// of the layers from the top places every node.
#include "common/node_layers.hpp"

#include <cassert>
#include <cmath>

#include "common/control_tables.hpp"
#include "common/node_arrays.hpp"
#include "common/soil_tables.hpp"

namespace quarn {

namespace {

// A millionth of an increment: far above the rounding of a depth in feet
// or metres, far below any distance a deck means.
constexpr double kSameDepthPerIncrement = 1e-6;

} // namespace

int Depth_Against(double x, double d, double h) {
    const double tol = kSameDepthPerIncrement * std::fabs(h);
    if (x < d - tol) return -1;
    if (x > d + tol) return 1;
    return 0;
}

int Depth_Against(double x, double d) { return Depth_Against(x, d, Controls.IncrementLength); }

double Across_Layer(int L, double x, double top_value, double bottom_value) {
    const SoilLayerTable& t = Layers;
    return top_value + Depth_From(x, t.XLayerTop(L)) * (bottom_value - top_value) /
                           (t.XLayerBottom(L) - t.XLayerTop(L));
}

void Lay_Out_Pile_Nodes(double length, int increments) {
    assert(increments >= 1 && increments + 1 <= kMaxNodes);
    RunControls& rc = Controls;
    NodeArrays& nd = Nodes;
    const int n = increments + 1;
    rc.i_NumNodes = n;
    rc.IncrementLength = length / increments;
    const double c = std::cos(BatterSlope.PileBatterAngle);
    for (int i = 1; i <= n; ++i) {
        nd.NodeDepth(i) = (i - 1) * rc.IncrementLength;
        nd.NodeDepthVertical(i) = nd.NodeDepth(i) * c;
    }
    // The tip stands exactly at the pile length; its vertical depth keeps
    // the value of the product, which the soil lookups at the tip were
    // built on.
    nd.NodeDepth(n) = length;
}

void Assign_Nodes_To_Layers(int n) {
    assert(n >= 0 && n <= kMaxNodes);
    SoilLayerTable& t = Layers;
    t.i_TopNodeInLayer.fill(0);
    t.i_BottomNodeInLayer.fill(0);
    if (n < 1) return;

    const int layers = t.i_Number_of_Layers < kMaxLayerEntries ? t.i_Number_of_Layers
                                                               : kMaxLayerEntries;
    const auto depth = [](int k) { return Nodes.NodeDepthVertical(k); };
    int last = 0;  // last layer holding a node
    for (int L = 1; L <= layers; ++L) {
        int k = n;
        for (int j = 1; j <= n; ++j) {
            if (!Depth_Above(depth(j), t.XLayerTop(L))) {
                k = j;
                break;
            }
        }
        if (Depth_Below(depth(k), t.XLayerBottom(L))) continue;
        t.i_TopNodeInLayer(L) = k;
        last = L;
        if (!Depth_Above(t.XLayerBottom(L), depth(n))) break;  // this layer reaches the tip
    }
    if (last == 0) return;  // no layer holds a node: nothing to compute

    t.i_BottomNodeInLayer(last) = n;
    for (int L = 1; L < last; ++L) {
        if (t.i_TopNodeInLayer(L) == 0) continue;
        for (int below = L + 1; below <= last; ++below) {
            if (t.i_TopNodeInLayer(below) != 0) {
                t.i_BottomNodeInLayer(L) = t.i_TopNodeInLayer(below) - 1;
                break;
            }
        }
    }
}

void Assign_PY_Output_Depths_To_Layers(int n) { Assign_Nodes_To_Layers(n); }

void Compute_Line_Slope_Intercept(double x1, double x2, double y1, double y2, double& slope,
                                  double& intercept) {
    if (y1 != y2) {
        slope = (y2 - y1) / (x2 - x1);
        intercept = y2 - slope * x2;
    } else {
        slope = 0.0;
        intercept = y1;
    }
}

} // namespace quarn
