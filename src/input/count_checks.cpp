// The input errors of counts beyond the room of their tables.
#include "input/count_checks.hpp"

#include "common/error_state.hpp"

namespace quarn {

bool Count_In_Range(int n, int lo, int hi, int error, std::string_view section,
                    std::string_view what) {
    if (n >= lo && n <= hi) return true;
    Raise_Input_Error(error, [&](OutputUnit& u) {
        u.Line("Problem:  The ", section, " section gives ", I0(n), " ", what, ".");
        u.Line("          The number may be from ", I0(lo), " to ", I0(hi), ".");
        u.Line("Solution: Correct the count, and give as many records as it says.");
    });
    return false;
}

} // namespace quarn
