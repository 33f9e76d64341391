// The input errors of counts beyond the room of their tables.
#include "input/count_checks.hpp"

#include "common/error_state.hpp"

namespace quarn {

void Raise_Input_Error(int error, const std::function<void(OutputUnit&)>& body) {
    for (OutputUnit* u : {&Unit6, &Unit8}) {
        u->End_Line();
        u->Line("**** Input Data Error No. ", I0(error), " ****");
        u->End_Line();
        body(*u);
    }
    Stop_On_Error(Input_Error_Code(error), 100 + error);
}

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
