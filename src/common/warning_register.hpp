// Warnings do not stop a run: they are counted by number and listed, once
// each with its text, in the summary of warnings at the end of the report.
#pragma once

#include <cstddef>
#include <span>

#include "common/fixed_array.hpp"

namespace quarn {

constexpr int kMaxWarningNumber = 10000;    // warning numbers 1..10000
constexpr int kMaxWarningCount = 10000;     // a count stops growing here
constexpr int kNumCatalogueFlags = 51;      // printed-once flags of the catalogue

struct WarningRegister {
    Array<int, kMaxWarningNumber> i_WarningCount;  // registrations per warning number
    int Num_Warnings = 0;                          // latest count, then distinct numbers
    Array<int, kMaxWarningCount> i_WarningList;    // negated number whose count reached c
    Array<bool, kNumCatalogueFlags> b_WarningPrinted; // catalogue text already printed
};

inline WarningRegister Warn;

// One catalogue entry: the warning number and its report lines ("" is an
// empty line).
struct WarningText {
    int number;
    const char* const* lines;
    std::size_t count;
};

std::span<const WarningText> Warning_Catalogue();

// Counts one occurrence of warning |w| (w is the negated number, e.g. -316).
void Register_Warning(int w);
// Writes the summary of warnings on the report and sets Num_Warnings to the
// number of distinct warning numbers counted.
void Write_Warning_Summary();

} // namespace quarn
