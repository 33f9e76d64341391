// Counts read from the input are checked against the room of their tables
// before anything is stored, so that no reader writes past a fixed table.
#pragma once

#include <functional>
#include <string_view>

#include "common/error_numbers.hpp"
#include "common/message_box.hpp"

namespace quarn {

// True when lo <= n <= hi. Otherwise raises input error `error`, whose box
// names the section, what was counted and the range, and returns false.
bool Count_In_Range(int n, int lo, int hi, int error, std::string_view section,
                    std::string_view what);

} // namespace quarn
