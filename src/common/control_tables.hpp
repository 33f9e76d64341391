// Input tables of soil movements, printed p-y depths and group-action
// multipliers.
#pragma once

#include "common/fixed_array.hpp"

namespace quarn {

constexpr int kMaxSoilMovePoints = 100;
constexpr int kMaxSoilMoveProfiles = 100;  // profiles 0 (all cases) to 100 (one per case)
constexpr int kMaxPYOutputDepths = 100;
constexpr int kMaxPYModPoints = 80;

struct SoilMovementTable {
    // Depth of point i of profile p (p = 0 to 100) is SoilMoveDepth(i, p + 1).
    Array<double, kMaxSoilMovePoints, kMaxSoilMoveProfiles + 1> SoilMoveDepth;
};

inline SoilMovementTable SoilMoves;

struct PYOutputRecord {
    int Num_PYOutputDepths = 0;                   // printed p-y curves
    Array<double, kMaxPYOutputDepths> PYOut_Depth;// vertical depth of printed curve k
};

inline PYOutputRecord PYOut;

struct PYModifierTable {
    Array<double, kMaxPYModPoints> PYModDepth;    // depth of multiplier row j
};

inline PYModifierTable PYMods;

} // namespace quarn
