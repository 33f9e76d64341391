// The per-node arrays of the pile and the scalars of the current solution.
// Node 1 is the pile head, node i_NumNodes (at most 501) the tip.
#pragma once

#include "common/fixed_array.hpp"
#include "common/load_tables.hpp"
#include "common/mphi_tables.hpp"

namespace quarn {

constexpr int kMaxIncrements = 500;

struct NodeArrays {
    Array<double, kMaxNodes> NodeDepth;       // depth along the pile below the head
    Array<double, kMaxNodes> NodeDeflection;  // lateral deflection
    Array<double, kMaxNodes> NodeLateralLoad; // load term W of the solver (force/length)
    Array<double, kMaxNodes> NodeDistLoad;    // distributed load of the case, kept through it
    Array<double, kMaxNodes> SoilMovementAtNode; // free-field soil movement of the case
    // Distributed load of LRFD category k at node i (force/length).
    Array<double, kMaxNodes, kNumLRFDCategories> CategoryNodeLoad;
};

inline NodeArrays Nodes;

struct RunControls {
    int i_NumNodes = 0;            // nodes of the pile
    double IncrementLength = 0.0;  // length of one increment
};

inline RunControls Controls;

} // namespace quarn
