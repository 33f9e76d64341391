// Integer arithmetic on counts read from the input: a count may be any
// value an int holds (a print increment of 2147483647), so sums and products
// of such counts stop at the bounds of int instead of overflowing.
#pragma once

#include <climits>

namespace quarn {

inline int Saturating_Add(int a, int b) {
    int r = 0;
    if (!__builtin_add_overflow(a, b, &r)) return r;
    return b > 0 ? INT_MAX : INT_MIN;
}

inline int Saturating_Mul(int a, int b) {
    int r = 0;
    if (!__builtin_mul_overflow(a, b, &r)) return r;
    return (a > 0) == (b > 0) ? INT_MAX : INT_MIN;
}

} // namespace quarn
