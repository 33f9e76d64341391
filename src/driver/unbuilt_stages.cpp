// Stages of a run that this build does not perform yet. An input that asks
// for one ends with the runtime error that says so, after the results the
// run could compute.
#include "common/message_box.hpp"
#include "common/option_block.hpp"
#include "solution/analysis_modes.hpp"

namespace quarn {

void Run_Pushover_Analysis() { Raise_Not_Built("The pushover analysis (ComputePushover)"); }
void Run_Pile_Buckling_Analysis() {
    Raise_Not_Built("The pile buckling analysis (ComputePileBuckling)");
}

} // namespace quarn
