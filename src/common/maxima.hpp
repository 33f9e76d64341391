// The running maximum that the node sweeps keep: the signed value of
// largest magnitude, so that a report shows the sign of the extreme.
#pragma once

#include <cmath>

namespace quarn {

// Keeps in `max` the signed value of largest magnitude; the first of equal
// magnitudes stays, and a value that is not a number never replaces it.
// True when v was kept.
inline bool Raise_Max(double& max, double v) {
    if (std::fabs(v) > std::fabs(max)) {
        max = v;
        return true;
    }
    return false;
}

} // namespace quarn
