// Small helpers shared by the report sections.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/fixed_text.hpp"
#include "common/fortran_format.hpp"
#include "common/output_unit.hpp"
#include "common/report_primitives.hpp"
#include "common/unit_constants.hpp"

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
// the decimal separator of `unit`, for a line of that unit: a real that is
// not finite counts there as if it were written as a field.
inline std::string Left_Adjusted(const Edit& field, OutputUnit& unit) {
    unit.Count_If_Non_Finite(field);
    return std::string(Trim_Both(Render(field, unit.Decimal())));
}

// A load or a moment in `width` characters: whole pounds or inch-pounds in
// US customary runs. Whole kilonewtons or kilonewton-metres would leave a
// small pile's loads one digit or none, so SI runs carry decimals of at
// least the US resolution: 0.001 kN is 0.22 lb, 0.0001 kN-m is 0.89 in-lb.
// A value too large for the field widens it.
inline Edit Load_Force_Field(double value, int width) { return F_Held(value, width, SI_Run() ? 3 : 0); }
inline Edit Load_Moment_Field(double value, int width) { return F_Held(value, width, SI_Run() ? 4 : 0); }

// A value line of the echo: the label, "= " from column 56, the value in
// 12 characters and then `suffix` (usually a blank and a unit).
inline void Write_Value_Line(std::string_view label, double value, std::string_view suffix) {
    Unit6.Put(label, T(56), "= ");
    Write_Real_In_Width(value, 12);
    Unit6.Line(suffix);
}

// A message box written alike on the runtime message file and then on the
// report.
inline void Message_File_Then_Report(const std::function<void(OutputUnit&)>& box) {
    box(Unit8);
    box(Unit6);
}

} // namespace quarn
