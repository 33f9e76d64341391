// Small helpers shared by the report sections.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "common/fixed_text.hpp"
#include "common/fortran_format.hpp"
#include "common/output_unit.hpp"

namespace quarn {

// The number of load cycles truncated toward zero, as the echo prints it.
// The real is compared with the range of a 4-byte integer before it is
// converted: a value beyond it (or not a number) has no integer of its own.
inline std::int64_t Cycles_As_Integer(double cycles) {
    constexpr double kLargest = 2147483647.0;
    constexpr double kSmallest = -2147483648.0;
    if (std::isnan(cycles)) return 0;
    if (cycles >= kLargest) return std::int64_t(kLargest);
    if (cycles <= kSmallest) return std::int64_t(kSmallest);
    return std::int64_t(std::trunc(cycles));
}

// A field formatted to text, left-adjusted and without trailing blanks, with
// the decimal separator of `unit`.
inline std::string Left_Adjusted(const Edit& field, const OutputUnit& unit) {
    return std::string(Trim_Both(Render(field, unit.Decimal())));
}

// A message box written alike on the runtime message file and then on the
// report.
inline void Message_File_Then_Report(const std::function<void(OutputUnit&)>& box) {
    box(Unit8);
    box(Unit6);
}

} // namespace quarn
