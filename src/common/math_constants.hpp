// Constants that the engine keeps as globals because its routines set them
// at run time rather than at compile time.
#pragma once

#include "common/unit_constants.hpp"

namespace quarn {

struct MathConstants {
    double Pi = kPi;  // the section routines set it again
};

inline MathConstants Consts;

} // namespace quarn
