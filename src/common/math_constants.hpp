// Constants that the engine keeps as globals because its routines set them
// at run time rather than at compile time.
#pragma once

namespace quarn {

struct MathConstants {
    double Pi = 0.0;  // set by the input echo and again by the section routines
};

inline MathConstants Consts;

} // namespace quarn
