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

// The same with a label of parts (texts and edits) written one after the
// other: a label of numbers without a string built for it.
template <class... Parts>
void Plot_Label_Parts(const Parts&... parts) {
    Unit7.Line(T(kPlotLabelColumn), parts...);
}

} // namespace quarn
