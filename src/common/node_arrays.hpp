// The per-node arrays of the pile and the scalars of the current solution.
// Node 1 is the pile head, node i_NumNodes (at most 501) the tip.
#pragma once

#include "common/fixed_array.hpp"
#include "common/mphi_tables.hpp"

namespace quarn {

constexpr int kMaxIncrements = 500;

struct NodeArrays {
    Array<double, kMaxNodes> NodeDepth;       // depth along the pile below the head
    Array<double, kMaxNodes> NodeDeflection;  // lateral deflection
};

inline NodeArrays Nodes;

struct RunControls {
    int i_NumNodes = 0;            // nodes of the pile
    double IncrementLength = 0.0;  // length of one increment
};

inline RunControls Controls;

} // namespace quarn
