// The stages of a run after its input has been read.
#include "driver/run_driver.hpp"

namespace quarn {

void Run_Stages() {}

} // namespace quarn
