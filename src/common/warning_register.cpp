// Counting warnings and the summary of warnings.
#include "common/warning_register.hpp"

#include <cstdlib>

#include "common/output_unit.hpp"
#include "common/report_primitives.hpp"

namespace quarn {

void Register_Warning(int w) {
    const int k = std::abs(w);
    if (k < 1 || k > kMaxWarningNumber) return;  // no such warning number
    int c = Warn.i_WarningCount(k);
    if (c >= kMaxWarningCount) {
        Warn.Num_Warnings = c;
        return;
    }
    ++c;
    Warn.i_WarningCount(k) = c;
    Warn.Num_Warnings = c;
    Warn.i_WarningList(c) = w;
}

int Distinct_Warning_Numbers() {
    int distinct = 0;
    for (int k = 1; k <= kMaxWarningNumber; ++k)
        if (Warn.i_WarningCount(k) > 0) ++distinct;
    return distinct;
}

void Write_Warning_Summary() {
    Write_Section_Heading("Summary of Warning Messages");
    const auto catalogue = Warning_Catalogue();
    for (int k = 1; k <= kMaxWarningNumber; ++k) {
        const int count = Warn.i_WarningCount(k);
        if (count <= 0) continue;
        Unit6.Line("The following warning was reported ", I0(count), " times");
        Unit6.End_Line();
        for (std::size_t e = 0; e < catalogue.size(); ++e) {
            const WarningText& t = catalogue[e];
            const int flag = int(e) + 1;
            if (t.number != k || Warn.b_WarningPrinted(flag)) continue;
            for (std::size_t i = 0; i < t.count; ++i) Unit6.Line(t.lines[i]);
            Warn.b_WarningPrinted(flag) = true;
        }
    }
}

} // namespace quarn
