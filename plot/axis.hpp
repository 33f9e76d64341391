// Round tick values for an axis: steps of 1, 2 or 5 times a power of ten,
// the first and last tick enclosing the data, and their labels written
// from whole numbers so that no rounding shows ("0.3", not
// "0.30000000000000004").
#pragma once

#include <string>

namespace quarn_plot {

struct Ticks {
    // Tick k (0-based) is (first + k) * mantissa * 10^exponent.
    long long first = 0;
    int count = 0;     // ticks, both ends included
    int mantissa = 1;  // 1, 2 or 5
    int exponent = 0;
    // Labels are the values divided by 10^factor (factor a multiple of 3,
    // 0 when the numbers read well as they are); the axis title says so.
    int factor = 0;

    double Value(int k) const;
    double Low() const { return Value(0); }
    double High() const { return Value(count - 1); }
    std::string Label(int k) const;
};

// The ticks of the roundest step that covers [lo, hi] in at most
// `intervals` steps (1 or more; a range across zero takes at least 2). An
// empty range is widened to hold zero and twice its value (or -1 to 1 at
// zero). The ends are finite and below 1E+300 in magnitude.
Ticks Round_Ticks(double lo, double hi, int intervals);

// A number for a title or legend: four significant digits, E notation
// outside 0.001 to 100000.
std::string Short_Number(double v);

} // namespace quarn_plot
