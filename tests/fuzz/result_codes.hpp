// The result codes a call of QGO may return, for the fuzz target and the
// regression tests of what it found. Any other code is a defect: an error
// number nobody documented, or a status no path of the run frame sets.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/warning_register.hpp"

namespace quarn::fuzz {

// The decimal argument the fuzz target passes with an input of `size` bytes:
// odd sizes run with a decimal comma, so both output modes are fuzzed
// without spending a byte of the input on the choice.
inline std::int32_t Decimal_For_Size(std::size_t size) { return size % 2 == 1 ? 2 : 1; }

// Error numbers the engine raises, as result codes (input error n is
// 100 + n, runtime error n is 200 + n), each with where it is raised. A
// reader that raises a new number adds it here; a number beyond the engine's
// catalogue goes into README.md's table as well.
struct ErrorRange {
    int first, last;
    const char* source;
};

inline constexpr ErrorRange kErrorResults[] = {
    // Input errors 1..99.
    {106, 107, "list_directed.cpp, read_input.cpp: not a number, end of file (README)"},
    {125, 125, "qgo.cpp: input data file of 0 bytes"},
    {155, 156, "read_options.cpp: NumberPileIncrements below 40, above 500"},
    {165, 168, "read_options.cpp: ConvergenceTolerance out of bounds, USCS and SI"},
    {175, 175, "read_options.cpp: MaxDeflectionLimit not above zero"},
    {176, 178, "read_soil_layers.cpp: layer count, p-y point count, model code (README)"},
    {179, 179, "run_stages.cpp: a required option missing (README)"},
    {181, 181, "read_options.cpp: IterationsLimit outside 30..1000"},
    {199, 199, "read_input.cpp, read_options.cpp: line unrecognized or out of order"},
    // Runtime errors 2..99; all are met before the output files are open.
    {202, 206, "qgo.cpp: NAMES.DAT missing, one of its four lines unreadable"},
    {207, 208, "qgo.cpp: input not readable, output not creatable or names collide (README)"},
    {217, 217, "qgo.cpp: a blank name in NAMES.DAT"},
};

// The runtime errors above that end a call before any output file exists.
inline bool Is_Early_Error(std::int32_t r) { return (r >= 202 && r <= 208) || r == 217; }

// Statuses of a run without an error: a normal end, no analysis, load cases
// without solution, warnings of several numbers; and the internal error.
inline constexpr std::int32_t kStatusResults[] = {0, -502, -500, -300, 999};

inline bool Is_Documented_Result(std::int32_t r) {
    for (const ErrorRange& e : kErrorResults)
        if (r >= e.first && r <= e.last) return true;
    for (std::int32_t s : kStatusResults)
        if (r == s) return true;
    // Warnings of one number w end with -w; w must be in the catalogue.
    for (const WarningText& w : Warning_Catalogue())
        if (r == -w.number) return true;
    return false;
}

} // namespace quarn::fuzz
