// Pile-head load cases and LRFD combinations of the input.
#pragma once

#include "common/fixed_array.hpp"

namespace quarn {

constexpr int kMaxLoadCases = 100;       // load cases a run analyses
constexpr int kCaseValueRoom = 204;      // room of the per-case value arrays
constexpr int kCaseFlagRoom = 104;       // room of the per-case flag arrays

struct LoadCase {
    int Num_Load_Cases = 0;                      // load cases of the input
    Array<bool, kCaseFlagRoom> b_Case_Active;    // case j is analysed
};

inline LoadCase Cases;

struct LRFDCombination {
    int Num_LRFD_Combinations = 0;               // combinations of the input (at most 100)
};

inline LRFDCombination Combos;

} // namespace quarn
