// The rock types a massive-rock layer names by code, each with the
// Hoek-Brown material constant mi of intact rock of that type.
#pragma once

#include <string>

namespace quarn {

constexpr int kFirstRockType = 1;
constexpr int kLastRockType = 71;

// True for the codes that name a rock type.
inline bool Is_Rock_Type(int code) { return code >= kFirstRockType && code <= kLastRockType; }

// A massive-rock layer whose code names no rock type would have no
// friction in its rock.
constexpr int kInputErrorRockType = 35;

// mi of rock type `code` (1 to 71).
int Rock_Type_Mi(int code);

// The echo's line naming rock type `code` (1 to 71) and its mi.
std::string Rock_Type_Line(int code);

} // namespace quarn
