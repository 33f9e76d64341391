// The echo's box for a massive-rock layer whose rock type code names no rock
// type; the input stage found it before the echo.
#pragma once

#include "common/rock_types.hpp"

namespace quarn {

// Writes the box of input error 35 for massive-rock layer L and records the
// error; the echo goes on, and the run ends after it.
void Write_Rock_Type_Error(int L);

} // namespace quarn
