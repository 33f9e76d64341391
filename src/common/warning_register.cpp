// Counting warnings and the summary of warnings.
#include "common/warning_register.hpp"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "common/fortran_format.hpp"
#include "common/model_keys.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/report_primitives.hpp"
#include "common/unit_constants.hpp"
#include "common/unit_labels.hpp"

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

bool Register_Layer_Warning(int w, int L, double x) {
    const int k = std::abs(w);
    WarningRegister& r = Warn;
    for (int e = 1; e <= r.Num_Layer_Warnings; ++e) {
        if (r.i_LayerWarningNumber(e) != k || r.i_LayerWarningLayer(e) != L) continue;
        // Unlike the register's counts, these run to the true total.
        if (r.i_LayerWarningTimes(e) < std::numeric_limits<int>::max()) ++r.i_LayerWarningTimes(e);
        r.LayerWarningTop(e) = std::min(r.LayerWarningTop(e), x);
        r.LayerWarningBottom(e) = std::max(r.LayerWarningBottom(e), x);
        return false;
    }
    Register_Warning(w);
    assert(r.Num_Layer_Warnings < kMaxLayerWarnings);  // four numbers per layer at most
    if (r.Num_Layer_Warnings >= kMaxLayerWarnings) return true;
    const int e = ++r.Num_Layer_Warnings;
    r.i_LayerWarningNumber(e) = k;
    r.i_LayerWarningLayer(e) = L;
    r.i_LayerWarningTimes(e) = 1;
    r.LayerWarningTop(e) = x;
    r.LayerWarningBottom(e) = x;
    return true;
}

int Distinct_Warning_Numbers() {
    int distinct = 0;
    for (int k = 1; k <= kMaxWarningNumber; ++k)
        if (Warn.i_WarningCount(k) > 0) ++distinct;
    return distinct;
}

namespace {

// A depth in as few characters as F.3 takes with its leading zero (0.000,
// where F0.3 would write .000).
Edit Depth(double v) {
    const std::string wide = Format_F(v, 24, 3);
    return F(v, int(wide.size() - wide.find_first_not_of(' ')), 3);
}

// Where the p-y models met warning k: a line per soil layer, in the order
// the layers first met it, with its depths in ft or m and how many curves
// met it there (each node in each iteration, and each printed curve).
void Write_Layers_Of_Warning(int k) {
    const WarningRegister& r = Warn;
    const bool us = Opt.IUNITS == Keys.i_USCS;
    const double per_unit = us ? kInchesPerFoot : 1.0;
    const std::string_view unit = Units.Unit_Length_Large.trimmed();
    bool any = false;
    for (int e = 1; e <= r.Num_Layer_Warnings; ++e) {
        if (r.i_LayerWarningNumber(e) != k) continue;
        if (!any) {
            Unit6.Line("Counted once per soil layer; the p-y curves that met it, node by node in every");
            Unit6.Line("iteration:");
            any = true;
        }
        const double top = r.LayerWarningTop(e) / per_unit, bottom = r.LayerWarningBottom(e) / per_unit;
        Unit6.Put("  Soil layer ", I0(r.i_LayerWarningLayer(e)), ", ");
        if (r.LayerWarningTop(e) == r.LayerWarningBottom(e))
            Unit6.Put("at ", Depth(top), " ", unit);
        else
            Unit6.Put("from ", Depth(top), " to ", Depth(bottom), " ", unit);
        Unit6.Put(" below the pile head: ", I0(r.i_LayerWarningTimes(e)), " times");
        Unit6.End_Line();
    }
    if (any) Unit6.End_Line();
}

} // namespace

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
        Write_Layers_Of_Warning(k);
    }
}

} // namespace quarn
