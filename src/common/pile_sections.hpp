// The pile sections in order down the pile, and the pile property rows.
#pragma once

#include "common/fixed_array.hpp"

namespace quarn {

constexpr int kMaxPileSections = 20;
constexpr int kMaxPropertyRows = 2 * kMaxPileSections;

struct PileSection {
    int Num_Pile_Sections = 0;                   // sections of the pile
    double PileLength = 0.0;                     // total length (ft or m on input, in or m after)
    Array<double, kMaxPileSections> Sect_Length; // length of section s along the pile
    Array<double, kMaxPileSections> Sect_X_Top;  // depth of the section's top
    Array<double, kMaxPileSections> Sect_X_Bottom; // depth of the section's bottom
};

inline PileSection Sections;

// Two rows per section, its top and its bottom.
struct PilePropertyTable {
    int Num_Diameter_Points = 0;                      // rows in use
    Array<double, kMaxPropertyRows> PropPointDepth;   // depth along the pile of row r
};

inline PilePropertyTable Props;

} // namespace quarn
