// The report section "Results of Push-over Analysis" and the plot records
// "Line 16", "Line 17" and "Line 17a", from the steps the pushover analysis
// stored.
#include <string>
#include <string_view>

#include "common/control_tables.hpp"
#include "common/head_condition.hpp"
#include "common/load_tables.hpp"
#include "common/mode_results.hpp"
#include "common/mphi_tables.hpp"
#include "common/node_arrays.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/plot_record.hpp"
#include "common/report_primitives.hpp"
#include "common/unit_constants.hpp"
#include "common/unit_labels.hpp"
#include "report/mode_reports.hpp"

namespace quarn {

namespace {

// A pinned head: given deflection and zero moment.
constexpr HeadCondition kPinnedCondition = HeadCondition::DeflectionMoment;

// Report columns of the results table: headings of three lines, 10
// characters each.
struct Column {
    // The first two heading lines, shared by both unit systems.
    const char* line1;
    const char* line2;
    // The third heading line carries the unit, chosen by whether the run is US customary or SI.
    // The fourth line is always ten dashes.
    const char* us;
    const char* si;
};

// Column c of the table uses entry c-1, in the same order as the cases of Write_Row. A narrow
// report shows the first 6 columns, a wide report 8, and 10 when moment-curvature results exist.
constexpr Column kColumns[10] = {
    {"Pushover  ", "  Point   ", " Number   ", " Number   "},
    {" Pile-head", "  Fixity  ", " Condition", " Condition"},
    {" Pile-head", "Deflection", "  inches  ", "  meters  "},
    {" Pile-head", "   Shear  ", "    lbs   ", "    kN    "},
    {"Max Moment", "  in Pile ", "in-lb(abs)", "kN-m (abs)"},
    {" Max Shear", "  in Pile ", " lbs (abs)", " kN (abs) "},
    {" Depth to ", "Max Moment", "   feet   ", "  meters  "},
    {" Depth to ", " Max Shear", "   feet   ", "  meters  "},
    {"  Run     ", "  Msg     ", "          ", "          "},
    {" Depth to ", " P. Hinge ", "   feet   ", "  meters  "},
};

// A depth in the table's unit: feet in US customary runs.
double Table_Depth(double x) { return US_Run() ? x / kInchesPerFoot : x; }

// Row k is the overall step index, so in the second group of a two-group run k continues after the
// last pinned-head step.
void Write_Row(int k, int columns, int gap) {
    const PushoverResults& r = Pushover;
    const std::string sep(std::size_t(gap), ' ');
    for (int c = 1; c <= columns; ++c) {
        // The hinge depth stands only in the row of a step that marked one.
        if (c == 10 && r.i_PushHingeNumber(k) == 0) break;
        // The gap goes before every column but the first, matching the heading lines.
        if (c > 1) Unit6.Put(sep);
        switch (c) {
        // A width-5 number plus five blanks fills the 10-character column.
        case 1: Unit6.Put(I(k, 5), "     "); break;
        case 2:
            // A case whose boundary type maps to the deflection-and-moment condition prints as
            // pinned; any other condition prints as fixed.
            Unit6.Put(Head_Condition_Of(Cases.i_Case_BC_Type(k)) == kPinnedCondition ? " Pin-head " : "Fixed-head");
            break;
        case 3: Write_Real_In_Width(r.PushHeadDeflection(k), 10); break;
        case 4: Write_Real_In_Width(r.PushHeadShear(k), 10); break;
        case 5: Write_Real_In_Width(r.PushMaxMoment(k), 10); break;
        case 6: Write_Real_In_Width(r.PushMaxShear(k), 10); break;
        // Depths pass through Table_Depth, so in a US run 120 inches prints as 10 feet. The forces
        // and moments are printed as stored.
        case 7: Write_Real_In_Width(Table_Depth(r.PushDepthMaxMoment(k)), 10); break;
        case 8: Write_Real_In_Width(Table_Depth(r.PushDepthMaxShear(k)), 10); break;
        // The run message is padded to the column width of 10.
        case 9: Unit6.Put(Padded(r.PushHingeLabel(k).view(), 10)); break;
        case 10: Write_Real_In_Width(Table_Depth(r.PushHingeDepth(k)), 10); break;
        default: break;
        }
    }
    Write_Blank_Line();
}

// The plot record carries the step, the raw boundary-condition code and six values in ES(15,7).
// Its depths are written as stored, without Table_Depth.
void Write_Line_17(int k) {
    const PushoverResults& r = Pushover;
    Unit7.Put(I(k, 5), I(Cases.i_Case_BC_Type(k), 5));
    for (double v : {r.PushHeadDeflection(k), r.PushHeadShear(k), r.PushMaxMoment(k),
                     r.PushMaxShear(k), r.PushDepthMaxMoment(k), r.PushDepthMaxShear(k)})
        Unit7.Put(ES(v, 15, 7));
    // The label names the head shear "Top M"; hosts read the record by
    // position, so the label stays as they know it.
    Plot_Label(US_Run() ? "Line 17: point#, BC#, Top Y(in), Top M(in-lb), Mmax(in-lb), PO Shear(lb), "
                      "X Mmax(ft), X MaxV(ft"
                    : "Line 17: point#, BC#, Top Y(m), Top M(kN-m), Mmax(kN-m), PO Shear(kN), "
                      "X Mmax(m), X MaxV(m)");
}

// Rows first..last of group g, each with its Line 17, then the group's
// hinge records.
void Write_Group(int first, int last, int g, int columns, int gap) {
    // Every table row is paired with its plot record, so the report and the plot file list the
    // same steps.
    for (int k = first; k <= last; ++k) {
        Write_Row(k, columns, gap);
        Write_Line_17(k);
    }
    if (Pushover.i_FirstHingeStep(g) > 0) {
        Unit7.Put(I(Pushover.i_FirstHingeStep(g), 5));
        Plot_Label("Line 17a: yieldpoint#");
    }
    if (Pushover.i_SecondHingeStep(g) > 0) {
        Unit7.Put(I(Pushover.i_SecondHingeStep(g), 5));
        Plot_Label("Line 17a: yieldsecondpoint#");
    }
}

// Writes the label, aligns the "= " at column 56, then the value in a width of 12 and the unit
// after one blank.
void Write_Value_Line(const char* label, double v, std::string_view unit) {
    Unit6.Put(label, T(56), "= ");
    Write_Real_In_Width(v, 12);
    Unit6.Line(" ", unit);
}

} // namespace

void Write_Pushover_Results() {
    const PushoverControls& p = PushoverCtl;
    Write_Section_Heading("Results of Push-over Analysis");
    Unit6.Line("Computation Methods Used for Push-over Analyses:");
    // Fixity codes 0, 1 and 2 mean pinned, fixed and both; any other code prints no method line.
    switch (p.i_Pushover_Head_Fixity) {
    case 0: Unit6.Line(" - Computations use pinned-head conditions"); break;
    case 1: Unit6.Line(" - Computations use fixed-head conditions"); break;
    case 2: Unit6.Line(" - Computations use both pinned-head and fixed-head conditions"); break;
    default: break;
    }
    switch (p.i_Pushover_Distribution) {
    case 0: Unit6.Line(" - Computations use a logarithmic distribution of pile-head deflections"); break;
    case 1: Unit6.Line(" - Computations use an arithmetic distribution of pile-head deflections"); break;
    case 2: Unit6.Line(" - Computations use user-defined pile-head deflections"); break;
    default: break;
    }
    Unit6.End_Line();
    // The steps push the bare pile head; a distributed load left from the
    // last load case would bias the head shear.
    Unit6.Line("No distributed lateral load of the load cases acts in these computations.");
    Unit6.End_Line();

    Unit6.Line("Number of push-over steps", T(56), "= ", I(Pushover.i_PushoverStepsPlanned, 12));
    Write_Value_Line("Minimum pushover deflection", p.Pushover_Min_Deflection,
                     Units.Unit_Length.trimmed());
    Write_Value_Line("Maximum pushover deflection", p.Pushover_Max_Deflection,
                     Units.Unit_Length.trimmed());
    Write_Value_Line("Axial thrust force for pushover analysis", p.Pushover_Axial_Load,
                     Units.Unit_Force.trimmed());
    Unit6.End_Line();

    // With 10-character columns, a narrow table is 6×10 plus 5 gaps of 4, or 80 characters. A wide
    // table is 109 characters with 10 columns or 87 with 8.
    const int columns = Opt.b_Narrow_Report ? 6 : MPhi.b_MPhiComputed ? 10 : 8;
    const int gap = Opt.b_Narrow_Report ? 4 : 1;
    const std::string sep(std::size_t(gap), ' ');
    // Four heading lines: two of text, one of units and one of dashes.
    for (int line = 1; line <= 4; ++line) {
        for (int c = 1; c <= columns; ++c) {
            if (c > 1) Unit6.Put(sep);
            const Column& col = kColumns[c - 1];
            Unit6.Put(line == 1   ? col.line1
                      : line == 2 ? col.line2
                      : line == 3 ? (US_Run() ? col.us : col.si)
                                  : "----------");
        }
        Write_Blank_Line();
    }

    const int c1 = Controls.i_PushoverCounts(1);
    const int c2 = Controls.i_PushoverCounts(2);
    Unit7.Put(I(c1, 5), I(c2, 5), I(p.i_Pushover_Head_Fixity, 5));
    Plot_Label("Line 16: # pinned-head pushover steps computed, # fixed-head pushover steps "
               "computed, pushover BC type");

    // With both fixities, the pinned steps 1 to c1 form group 1 and the fixed steps c1+1 to c1+c2
    // form group 2. A fixed-only run numbers its steps from 1 with c2.
    switch (p.i_Pushover_Head_Fixity) {
    case 0: Write_Group(1, c1, 1, columns, gap); break;
    case 1: Write_Group(1, c2, 1, columns, gap); break;
    case 2:
        Write_Group(1, c1, 1, columns, gap);
        Write_Group(c1 + 1, c1 + c2, 2, columns, gap);
        break;
    default: break;
    }
}

} // namespace quarn
