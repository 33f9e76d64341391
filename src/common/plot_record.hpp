// Plot records: numeric fields from column 1, then the record's label from a
// fixed column.
#pragma once

#include <string_view>

#include "common/output_unit.hpp"

namespace quarn {

constexpr int kPlotLabelColumn = 120;

// Ends the pending plot record with `label` starting in `column`.
inline void Plot_Label(std::string_view label, int column = kPlotLabelColumn) {
    Unit7.Line(T(column), label);
}

} // namespace quarn
