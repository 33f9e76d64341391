// The rock types a massive-rock layer names by code, each with the
// Hoek-Brown material constant mi of intact rock of that type.
#pragma once

#include "common/error_numbers.hpp"

#include <string>

namespace quarn {

constexpr int kFirstRockType = 1;
constexpr int kLastRockType = 71;

// True for the codes that name a rock type.
inline bool Is_Rock_Type(int code) { return code >= kFirstRockType && code <= kLastRockType; }

// mi of rock type `code` (1 to 71).
int Rock_Type_Mi(int code);

// The echo's line naming rock type `code` (1 to 71) and its mi.
std::string Rock_Type_Line(int code);

} // namespace quarn
