// The sweep over the pile's nodes that the case solve and the analysis modes
// share: each node's moment, shear and slope in turn, with the largest
// moment and shear and the depths where they occur.
#pragma once

#include <cmath>

#include "common/maxima.hpp"
#include "common/node_arrays.hpp"
#include "solution/fd_solver.hpp"

namespace quarn {

// The largest moment and shear of a sweep and the depths of the first nodes
// where they occur.
struct NodeMaxima {
    double moment = 0.0;
    double depth_of_moment = 0.0;
    double shear = 0.0;
    double depth_of_shear = 0.0;
};

enum class Magnitude {
    Signed,    // the signed value of largest magnitude (Raise_Max), from 0
    Absolute,  // the largest magnitude, from the head's
};

// Sweeps nodes 1..i_NumNodes in order: Compute_Node_Moment_Shear_Slope(i),
// then each(i) with the node's values in Sweep, then the maxima.
template <class Each>
NodeMaxima Sweep_Node_Maxima(Magnitude kind, Each&& each) {
    NodeMaxima m;
    const NodeSweep& sw = Sweep;
    const int N = Controls.i_NumNodes;
    for (int i = 1; i <= N; ++i) {
        Compute_Node_Moment_Shear_Slope(i);
        each(i);
        if (kind == Magnitude::Signed) {
            if (Raise_Max(m.moment, sw.CurNodeMoment)) m.depth_of_moment = Nodes.NodeDepth(i);
            if (Raise_Max(m.shear, sw.CurNodeShear)) m.depth_of_shear = Nodes.NodeDepth(i);
            continue;
        }
        if (i == 1) {
            m.moment = std::fabs(sw.CurNodeMoment);
            m.shear = std::fabs(sw.CurNodeShear);
        }
        if (std::fabs(sw.CurNodeMoment) > m.moment) {
            m.moment = std::fabs(sw.CurNodeMoment);
            m.depth_of_moment = Nodes.NodeDepth(i);
        }
        if (std::fabs(sw.CurNodeShear) > m.shear) {
            m.shear = std::fabs(sw.CurNodeShear);
            m.depth_of_shear = Nodes.NodeDepth(i);
        }
    }
    return m;
}

// The same without work of its own at each node.
inline NodeMaxima Sweep_Node_Maxima(Magnitude kind) {
    return Sweep_Node_Maxima(kind, [](int) {});
}

} // namespace quarn
