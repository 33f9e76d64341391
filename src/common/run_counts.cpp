/*
 * Reads the steady clock in seconds; only differences between readings mean anything.
 */
#include "common/run_counts.hpp"

#include <chrono>

namespace quarn {

double Wall_Seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace quarn
