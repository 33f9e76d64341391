// The report writer as the run stages and the load-case loop call it.
#pragma once

#include "common/fixed_array.hpp"

namespace quarn {

constexpr int kLRFDPerfPositions = 16;  // positions 1 to 15 are printed

// The columns of one LRFD performance table: the column code by position (a
// code outside 1 to 15 prints nothing), the width of a numeric field and
// the blanks before every column but the first.
struct LRFDPerfLayout {
    Array<int, kLRFDPerfPositions> column;
    int field_width = 12;
    int gap = 1;
};

// The LRFD performance tables of the summary, in print order: a wide report
// has one, with the shear columns when shear is judged (some section has a
// shear capacity); a narrow one the moment table and, when shear is
// judged, the shear table.
struct LRFDPerfLayouts {
    LRFDPerfLayout table[2];
    int count = 0;
};
LRFDPerfLayouts LRFD_Performance_Layouts(bool narrow, bool shear_judged);

// The title block and the echo of the input, in the input units.
void Write_Input_Echo();
// The summary of pile-head results over all load cases.
void Write_Pile_Head_Summary();
// How a load case is reported: the summary tables only, or in full. The
// load-case loop owns the form in force; it starts as the input chose.
enum class CaseReportForm { Full, SummaryOnly };
// The report and plot records of load case `c` after its iteration, from
// the results the solution formed for it; only a converged case gets report
// text and results.
void Write_Load_Case_Results(int c, int iterations, bool converged, bool analysed,
                             CaseReportForm form);
// The verification line of a solved pile (full form only), or with switch 1
// the warning on its largest force and moment imbalances.
void Write_Equilibrium_Verification(int warning_switch, CaseReportForm form);

// Echo sections of the pile, the soil profile and the LRFD loading groups,
// and the LRFD part of the summary.
void Write_Pile_Properties();
void Write_Soil_Layers();
void Write_LRFD_Loading_Groups();
void Write_LRFD_Performance_Table(const LRFDPerfLayout& layout);
void Write_Max_Capacity_Usage();

} // namespace quarn
