// The carbon-fibre composite cables by size code, 0 to 10, in both unit
// systems: the one table that the strand input (diameter, area, printed
// fpu and modulus) and the section's cable law read, so that the fpu a
// section prints is the one its analysis uses.
#pragma once

#include <cassert>

namespace quarn {

constexpr int kMaxCableSize = 10;

struct CableSize {
    double fu_psi;   // rupture stress, psi
    double ef_ksi;   // elastic modulus, ksi
    double d_in;     // diameter, in
    double a_in2;    // area, in^2
    double fu_kpa;   // rupture stress, kPa
    double ef_kpa;   // elastic modulus, kPa
    double d_m;      // diameter, m
    double a_m2;     // area, m^2
};

// Each row's two unit systems are one cable (1 ksi = 6894.757 kPa).
inline constexpr CableSize kCableSizes[kMaxCableSize + 1] = {
    {362596, 24221.42, 0.2, 0.0236, 2500000, 167000000, 0.005, 0.0000152},
    {354435, 22480.96, 0.3, 0.0482, 2443730, 155000000, 0.0075, 0.0000311},
    {353813, 22480.96, 0.4, 0.0896, 2439446, 155000000, 0.0105, 0.0000578},
    {351146, 22480.96, 0.5, 0.1178, 2421053, 155000000, 0.0125, 0.000076},
    {338758, 22480.96, 0.6, 0.1792, 2335640, 155000000, 0.0152, 0.0001156},
    {335959, 22480.96, 0.7, 0.2342, 2316347, 155000000, 0.0172, 0.0001511},
    {222270, 19870.26, 0.8, 0.3196, 1532493, 137000000, 0.0205, 0.0002062},
    {222294, 19870.26, 1.0, 0.4723, 1532655, 137000000, 0.0255, 0.0003047},
    {214845, 19870.26, 1.1, 0.6216, 1481297, 137000000, 0.0285, 0.000401},
    {206322, 18419.88, 1.4, 0.9164, 1422530, 127000000, 0.0355, 0.0005912},
    {217912, 21030.57, 1.6, 1.238, 1502441, 145000000, 0.04, 0.0007087},
};

inline bool Is_Cable_Size(int size) { return size >= 0 && size <= kMaxCableSize; }

// The row of cable size `size` (0 to 10).
inline const CableSize& Cable_Size(int size) {
    assert(Is_Cable_Size(size));
    return kCableSizes[size];
}

} // namespace quarn
