// Pile-head load cases, distributed-load profiles, LRFD loads and LRFD
// combinations of the input.
#pragma once

#include <algorithm>

#include "common/fixed_array.hpp"
#include "common/fixed_text.hpp"

namespace quarn {

constexpr int kMaxLoadCases = 100;       // load cases a run analyses
constexpr int kCaseValueRoom = 204;      // room of the per-case value arrays
constexpr int kCaseFlagRoom = 104;       // room of the per-case flag arrays

struct LoadCase {
    int Num_Load_Cases = 0;                      // load cases of the input
    Array<bool, kCaseFlagRoom> b_Case_Active;    // case j is analysed
    Array<bool, kCaseFlagRoom> b_Case_Length_Study; // case j asks for y(top) against pile length
    Array<int, kCaseValueRoom> i_Case_BC_Type;   // pile-head condition 1 to 5, stored as read
    Array<double, kCaseValueRoom> Case_BC_Value1;  // V (types 1-3) or y (types 4, 5)
    Array<double, kCaseValueRoom> Case_BC_Value2;  // M (1, 4), S (2, 5) or rotational stiffness (3)
    Array<double, kCaseValueRoom> Case_Axial_Load; // axial load on the head (lb or kN)
};

inline LoadCase Cases;

constexpr int kMaxDistLoadPoints = 50;    // points of one distributed-load profile
constexpr int kMaxDistLoadColumns = 100;  // profiles 0 (all cases) and 1..100 (one per case)
constexpr int kDistLoadCountRoom = 104;   // room of the point counts, columns 0 to 103

// Distributed lateral load against depth. Column 0 serves every case
// ("UseDistributedLoading ONE"), column j case j ("ALL"). The columns count
// from 0, so they are stored one place on and reached through the accessors.
struct DistLoadProfile {
    Array<int, kDistLoadCountRoom> Num_DistLoad_Points;  // points of column c, at c + 1
    Array<double, kMaxDistLoadPoints, kMaxDistLoadColumns + 1> DistLoadDepth; // in or m
    Array<double, kMaxDistLoadPoints, kMaxDistLoadColumns + 1> DistLoadValue; // lb/in or kN/m

    int& Points(int c) { return Num_DistLoad_Points(c + 1); }
    double& Depth(int i, int c) { return DistLoadDepth(i, c + 1); }
    double& Value(int i, int c) { return DistLoadValue(i, c + 1); }
    int Points(int c) const { return Num_DistLoad_Points(c + 1); }
    double Depth(int i, int c) const { return DistLoadDepth(i, c + 1); }
    double Value(int i, int c) const { return DistLoadValue(i, c + 1); }
};

inline DistLoadProfile DistLoads;

constexpr int kNumLRFDCategories = 13;    // DL LL EQ IM W HW Ice Hs Lr Rn Sn Tm Sp
constexpr int kMaxLRFDLoads = 100;
constexpr int kMaxLRFDCombos = 100;
constexpr int kLRFDCategoryNameLength = 30;
constexpr int kLRFDComboNameLength = 256;

// The unfactored loads of an LRFD run, each of one load category.
struct LRFDLoad {
    int Num_LRFD_Loads = 0;                          // loads of the input, 1 to 100
    Array<int, kMaxLRFDLoads> i_LRFDLoad_Category;   // category 1 to 13 of load j
    Array<double, kMaxLRFDLoads> LRFDLoad_HForce;    // horizontal pile-head force (lb or kN)
    Array<double, kMaxLRFDLoads> LRFDLoad_Moment;    // pile-head moment (in-lb or kN-m)
    Array<double, kMaxLRFDLoads> LRFDLoad_Axial;     // vertical pile-head force (lb or kN)
    Array<int, kMaxLRFDLoads> Num_LRFDLoad_DistPoints; // points of load j's profile, 0 or 2..50
    // Point i of load j's profile; depths in inches or metres as read, never converted.
    Array<double, kMaxDistLoadPoints, kMaxLRFDLoads> LRFDLoad_DistDepth;
    Array<double, kMaxDistLoadPoints, kMaxLRFDLoads> LRFDLoad_DistValue; // lb/in or kN/m
    // Names of the categories in the report of their nodal loads.
    Array<Text<kLRFDCategoryNameLength>, kNumLRFDCategories> LRFDCategory_Name;
};

inline LRFDLoad LRFDLoads;

struct LRFDCombination {
    int Num_LRFD_Combinations = 0;               // combinations of the input (at most 100)
    // Load factor of category k in combination c.
    Array<double, kNumLRFDCategories, kMaxLRFDCombos> LRFDCombo_Factor;
    Array<double, kMaxLRFDCombos> LRFDCombo_PhiMoment;  // resistance factor for moment
    Array<double, kMaxLRFDCombos> LRFDCombo_PhiShear;   // resistance factor for shear
    Array<Text<kLRFDComboNameLength>, kMaxLRFDCombos> LRFDCombo_Name; // the whole name line
};

inline LRFDCombination Combos;

// The LRFD loads and combinations of the input, as many as their tables hold.
inline int LRFD_Load_Count() { return std::clamp(LRFDLoads.Num_LRFD_Loads, 0, kMaxLRFDLoads); }
inline int LRFD_Combination_Count() {
    return std::clamp(Combos.Num_LRFD_Combinations, 0, kMaxLRFDCombos);
}

} // namespace quarn
