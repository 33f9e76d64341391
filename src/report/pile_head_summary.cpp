// The summary of pile-head responses after the last load case: one row per
// converged case, its "Line 13" plot record, and the largest pile-head
// deflection and rotation; in LRFD runs followed by the LRFD performance.
// The conventional table is driven by a list of column codes in print
// order, a field width and a gap, so the wide and narrow reports share it.
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/fixed_text.hpp"
#include "common/head_condition.hpp"
#include "common/load_tables.hpp"
#include "common/model_keys.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/pile_sections.hpp"
#include "common/plot_record.hpp"
#include "common/report_primitives.hpp"
#include "common/result_tables.hpp"
#include "common/summary_tables.hpp"
#include "common/unit_constants.hpp"
#include "report/echo_format.hpp"
#include "report/report_writer.hpp"

namespace quarn {

namespace {

constexpr int kSummaryPositions = 10;    // column positions of the conventional table
constexpr int kSummaryColumnCodes = 11;  // column codes 1 to 11
constexpr int kSummaryLoadTypes = 5;     // pile-head loading types 1 to 5

// Heading texts by column code: line 1, line 2, units line US, units line SI.
constexpr const char* kColumnTexts[kSummaryColumnCodes][4] = {
    {"Load", "Case", " No.", " No."},
    {"Load ", "Type ", " 1   ", " 1   "},
    {"          ", " Pile-head", "  Load 1  ", "  Load 1  "},
    {"   Load   ", "   Type   ", "    2     ", "    2     "},
    {"          ", " Pile-head", "  Load 2  ", "  Load 2  "},
    {"   Axial  ", "  Loading ", "    lbs   ", "    kN    "},
    {" Pile-head", "Deflection", "  inches  ", "  meters  "},
    {"Max Moment", "  in Pile ", "  in-lbs  ", "   kN-m   "},
    {" Max Shear", "  in Pile ", "    lbs   ", "    kN    "},
    {" Pile-head", " Rotation ", "  radians ", "  radians "},
    {"    ", "Load", "Type", "Type"},
};

// Quantity labels by pile-head loading type: Load 1 US, Load 1 SI, Load 2
// US, Load 2 SI.
constexpr const char* kLoadLabels[kSummaryLoadTypes][4] = {
    {"V, lb", "V, kN", " M, in-lb ", "  M, kN-m "},
    {"V, lb", "V, kN", "  S, rad  ", "  S, rad  "},
    {"V, lb", "V, kN", "R, in-lb/r", " R, kN-m/r"},
    {"y, in", "y, m ", " M, in-lb ", "  M, kN-m "},
    {"y, in", "y, m ", "  S, rad  ", "  S, rad  "},
};

// The wide table prints codes 1 to 7, then rotation, shear and moment (10, 9, 8). The narrow table
// prints six codes and ends with four zeros, which are skipped.
constexpr int kWideColumns[kSummaryPositions] = {1, 2, 3, 4, 5, 6, 7, 10, 9, 8};
constexpr int kNarrowColumns[kSummaryPositions] = {1, 11, 7, 10, 9, 8, 0, 0, 0, 0};

// Each of these headings is printed verbatim. Their column widths match Write_LRFD_Row: wide is
// "----" plus 7 × (2 blanks + 14) = 116 characters, and narrow is "----" plus 4 × (3 + 12) = 64.
constexpr const char* kLRFDWideUS[5] = {
    "                                                                          Maximum        Maximum                    ",
    "Load     Pile-head       Pile-head        Axial        Pile-head          Moment          Shear          Pile-Head  ",
    "Case       Shear           Moment        Loading       Deflection         in Pile        in Pile         Rotation   ",
    " No.        lbs            in-lbs          lbs           inches            in-lbs          lbs            radians   ",
    "----  --------------  --------------  --------------  --------------  --------------  --------------  --------------",
};
constexpr const char* kLRFDWideSI[5] = {
    "                                                                          Maximum        Maximum                    ",
    "Load     Pile-head       Pile-head        Axial         Pile-head         Moment          Shear          Pile-Head  ",
    "Case       Shear           Moment        Loading        Deflection        in Pile        in Pile         Rotation   ",
    " No.        kN              kN-m           kN             meters           kN-m            kN             radians   ",
    "----  --------------  --------------  --------------  --------------  --------------  --------------  --------------",
};
constexpr const char* kLRFDNarrowUS[5] = {
    "                         Maximum        Maximum                 ",
    "Load     Pile-head       Moment          Shear        Pile-Head ",
    "Case    Deflection       in Pile        in Pile       Rotation  ",
    " No.      inches         in-lbs           lbs          radians  ",
    "----   ------------   ------------   ------------   ------------",
};
constexpr const char* kLRFDNarrowSI[5] = {
    "                         Maximum        Maximum                 ",
    "Load     Pile-head       Moment          Shear        Pile-Head ",
    "Case    Deflection       in Pile        in Pile       Rotation  ",
    " No.      meters          kN-m            kN           radians  ",
    "----   ------------   ------------   ------------   ------------",
};

// The conventional table: the column code by position (0 prints nothing),
// the width of a numeric field and the blanks before every column but the
// first.
struct ConventionalLayout {
    const int* columns;
    int width;
    int gap;
};

// Narrow numeric fields are 12 wide with 3 blanks between columns; wide fields are 10 wide with 1
// blank.
ConventionalLayout Conventional_Layout() {
    if (Opt.b_Narrow_Report) return {kNarrowColumns, 12, 3};
    return {kWideColumns, 10, 1};
}

// A heading text as the table keeps it: cut or blank-padded to 10.
Text<10> Column_Text(int code, int cell) { return kColumnTexts[code - 1][cell]; }

// Defines load types 1 to 5; any run that is not SI gets the US wording.
void Write_Definitions() {
    Unit6.Line("Definitions of Pile-head Loading Conditions:");
    Unit6.End_Line();
    if (SI_Run()) {
        Unit6.Line("Load Type 1: Load 1 = Shear, V, kN, and Load 2 = Moment, M, kN-m ");
        Unit6.Line("Load Type 2: Load 1 = Shear, V, kN, and Load 2 = Slope, S, radians");
        Unit6.Line("Load Type 3: Load 1 = Shear, V, kN, and Load 2 = Rot. Stiffness, R, kN-m/rad.");
        Unit6.Line("Load Type 4: Load 1 = Top Deflection, y, m, and Load 2 = Moment, M, kN-m");
        Unit6.Line("Load Type 5: Load 1 = Top Deflection, y, m, and Load 2 = Slope, S, radians");
    } else {
        Unit6.Line("Load Type 1: Load 1 = Shear, V, lbs, and Load 2 = Moment, M, in-lbs");
        Unit6.Line("Load Type 2: Load 1 = Shear, V, lbs, and Load 2 = Slope, S, radians");
        Unit6.Line("Load Type 3: Load 1 = Shear, V, lbs, and Load 2 = Rot. Stiffness, R, in-lbs/rad.");
        Unit6.Line("Load Type 4: Load 1 = Top Deflection, y, inches, and Load 2 = Moment, M, in-lbs");
        Unit6.Line("Load Type 5: Load 1 = Top Deflection, y, inches, and Load 2 = Slope, S, radians");
    }
    Unit6.End_Line();
    Unit6.End_Line();
}

// One heading line of the conventional table: line 1 or 2 of the headings,
// 3 the units line, 4 the rule line.
void Write_Heading_Line(const ConventionalLayout& layout, int line) {
    const int width = layout.width;
    // Codes outside 1 to 11 are skipped along with their gap. The gap depends on the position, not
    // on whether an earlier column was printed.
    for (int p = 1; p <= kSummaryPositions; ++p) {
        const int code = layout.columns[p - 1];
        if (code < 1 || code > kSummaryColumnCodes) continue;
        if (p > 1) Write_PY_Row_Prefix(layout.gap);
        const Text<10> text = Column_Text(code, line == 1 ? 0 : line == 2 ? 1 : SI_Run() ? 3 : 2);
        switch (code) {
        // Codes 1 and 11 are 4 wide and code 2 is 5 wide, matching the row texts I(j,3)+" " and
        // the 5-character label. Code 4 is always 10 wide, whatever the layout width.
        case 1:
        case 11:
            Unit6.Put(line == 4 ? std::string_view("----") : text.view().substr(0, 4));
            break;
        case 2:
            Unit6.Put(line == 4 ? std::string_view("-----") : text.view().substr(0, 5));
            break;
        case 4:
            if (line == 4) Unit6.Put(std::string(10, '-'));
            else Write_Field_By_Width_Code(text.view(), 10);
            break;
        // The remaining codes take the layout width, so in the narrow table each 10-character
        // heading is fitted into a field of 12.
        default:
            if (line == 4) Unit6.Put(std::string(std::size_t(width), '-'));
            else Write_Field_By_Width_Code(text.view(), width);
            break;
        }
    }
    Write_Blank_Line();
}

// The quantity labels of a loading type outside 1 to 5 are blank.
Text<10> Load_Label(int type, bool second) {
    // The blank lengths of 5 and 10 match the widths that columns 2 and 4 print.
    if (!Is_Head_Condition(type)) return second ? "          " : "     ";
    // The label table is ordered Load 1 US, Load 1 SI, Load 2 US, Load 2 SI, unlike the units
    // cells of kColumnTexts.
    const int cell = second ? (SI_Run() ? 3 : 2) : (SI_Run() ? 1 : 0);
    return kLoadLabels[type - 1][cell];
}

// Writes one converged case in the layout's column order: its case number, loading type and
// labels, the given pile-head values, and the results of its run.
void Write_Conventional_Row(const ConventionalLayout& layout, int j) {
    const int width = layout.width;
    const int type = Cases.i_Case_BC_Type(j);
    for (int p = 1; p <= kSummaryPositions; ++p) {
        const int code = layout.columns[p - 1];
        if (code < 1 || code > kSummaryColumnCodes) continue;
        if (p > 1) Write_PY_Row_Prefix(layout.gap);
        switch (code) {
        case 1: Unit6.Put(I(j, 3), " "); break;
        case 2: Unit6.Put(Load_Label(type, false).view().substr(0, 5)); break;
        case 3: Write_Real_In_Width(Cases.Case_BC_Value1(j), width); break;
        case 4: Unit6.Put(Load_Label(type, true).view()); break;
        case 5: Write_Real_In_Width(Cases.Case_BC_Value2(j), width); break;
        case 6: Write_Real_In_Width(Cases.Case_Axial_Load(j), width); break;
        case 7: Write_Real_In_Width(Results.CaseHeadDeflection(j), width); break;
        case 8: Write_Real_In_Width(Results.CaseMaxMoment(j), width); break;
        case 9: Write_Real_In_Width(Results.CaseMaxShear(j), width); break;
        case 10: Write_Real_In_Width(Results.CaseHeadRotation(j), width); break;
        case 11: Unit6.Put(I(type, 3), " "); break;
        default: break;
        }
    }
    Write_Blank_Line();
}

// Each value gets 2 blanks and 13 (narrow) or 14 (wide) characters, after the 4-character case
// number. The wide row adds the combination's shear, moment and axial load.
void Write_LRFD_Row(int j) {
    const int width = Opt.b_Narrow_Report ? 13 : 14;
    Unit6.Put(I(j, 3), " ");
    auto value = [width](double v) {
        Write_PY_Row_Prefix(2);
        Write_Real_In_Width(v, width);
    };
    if (!Opt.b_Narrow_Report) {
        value(LRFD.LRFDCombo_Shear(j));
        value(LRFD.LRFDCombo_Moment(j));
        value(LRFD.LRFDCombo_Axial(j));
    }
    value(Results.CaseHeadDeflection(j));
    value(Results.CaseMaxMoment(j));
    value(Results.CaseMaxShear(j));
    value(Results.CaseHeadRotation(j));
    Write_Blank_Line();
}

// Writes one plot record per converged case on Unit7, in load-case order: five exponent fields 15
// wide, then the units label through Plot_Label.
void Write_Line13_Records() {
    const char* label =
        SI_Run() ? "Line 13: TopV(kN),  TopY(m),  Max Moment(kN-m),   Max Shear(kN),  Rotation(rad)"
                 : "Line 13: TopV(lbs), TopY(in), Max Moment(in-lbs), Max Shear(lbs), Rotation(rad)";
    for (int j = 1; j <= Cases.Num_Load_Cases; ++j) {
        if (!Results.b_Case_Converged(j)) continue;
        Unit7.Put(ES(Results.CaseHeadForce(j), 15, 7), ES(Results.CaseHeadDeflection(j), 15, 7),
                  ES(Results.CaseMaxMoment(j), 15, 7), ES(Results.CaseMaxShear(j), 15, 7),
                  ES(Results.CaseHeadRotation(j), 15, 7));
        Plot_Label(label);
    }
}

void Write_Largest_Head_Values() {
    // Degrees with the value of pi this line has always used.
    constexpr double kPiForDegrees = 3.141592654;
    const double rotation = Summary.MaxHeadRotationAllCases;
    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.Line("Maximum pile-head deflection = ",
               Left_Adjusted(F_Held(Summary.MaxHeadDeflectionAllCases, 15, 10), Unit6),
               SI_Run() ? " meters" : " inches");
    Unit6.Line("Maximum pile-head rotation   = ", Left_Adjusted(F_Held(rotation, 15, 10), Unit6),
               " radians = ", Left_Adjusted(F_Held(rotation * 180.0 / kPiForDegrees, 15, 6), Unit6),
               " deg. ");
}

// Writes the codes into consecutive positions starting at first and overwrites whatever was there,
// so a later call can replace the tail of a layout.
void Set_Perf_Columns(LRFDPerfLayout& layout, int first, std::initializer_list<int> codes) {
    int p = first;
    for (int code : codes) layout.column(p++) = code;
}

// The first table is always written. A narrow report adds a blank line and, only when the layout
// holds two tables, the shear table. The capacity-usage lines follow in every case.
void Write_LRFD_Performance() {
    Write_Section_Heading("LRFD Performance by Load Case Combination");
    const LRFDPerfLayouts layouts =
        LRFD_Performance_Layouts(Opt.b_Narrow_Report, Perf.b_LRFDPerf_Shear_Judged);
    Write_LRFD_Performance_Table(layouts.table[0]);
    if (Opt.b_Narrow_Report) {
        Unit6.End_Line();
        if (layouts.count > 1) Write_LRFD_Performance_Table(layouts.table[1]);
    }
    Write_Max_Capacity_Usage();
}

} // namespace

void Write_Pile_Head_Summary() {
    const ConventionalLayout layout = Conventional_Layout();
    if (Opt.b_LRFD) {
        Write_Section_Heading("Summary of Pile Responses for LRFD Analyses");
        const char* const* heading = Opt.b_Narrow_Report ? (SI_Run() ? kLRFDNarrowSI : kLRFDNarrowUS)
                                                         : (SI_Run() ? kLRFDWideSI : kLRFDWideUS);
        for (int i = 0; i < 5; ++i) Unit6.Line(heading[i]);
    } else {
        Write_Section_Heading("Summary of Pile-head Responses for Conventional Analyses");
        Write_Definitions();
        for (int line = 1; line <= 4; ++line) Write_Heading_Line(layout, line);
    }

    for (int j = 1; j <= Cases.Num_Load_Cases; ++j) {
        if (!Results.b_Case_Converged(j)) continue;
        if (Opt.b_LRFD) Write_LRFD_Row(j);
        else Write_Conventional_Row(layout, j);
    }
    Write_Line13_Records();
    Write_Largest_Head_Values();
    if (Opt.b_LRFD) Write_LRFD_Performance();
}

// Builds the column codes of the LRFD performance tables. A wide report uses one table, 1 blank
// between columns. A narrow report uses gap 4 and, when shear is judged, a second table.
LRFDPerfLayouts LRFD_Performance_Layouts(bool narrow, bool shear_judged) {
    LRFDPerfLayouts layouts;
    LRFDPerfLayout& first = layouts.table[0];
    layouts.count = 1;
    if (!narrow) {
        Set_Perf_Columns(first, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 17, 17, 17, 17});
        // Wide with shear judged: positions 1 to 7 stay 1 to 7, and from position 8 the codes
        // become 12, 13, 8, 14, 15, 9, 10, 11, 16.
        if (shear_judged) Set_Perf_Columns(first, 8, {12, 13, 8, 14, 15, 9, 10, 11, 16});
        first.gap = 1;
        return layouts;
    }
    // Narrow: 1, 2, 3, 4, 5, 7, then code 17 in the rest.
    Set_Perf_Columns(first, 1, {1, 2, 3, 4, 5, 7, 17, 17, 17, 17, 17, 17, 17, 17, 17});
    first.gap = 4;
    if (shear_judged) {
        // The moment table with the shear columns in place of the moment's.
        layouts.table[1] = first;
        // From position 3, the second table reads 12, 13, 8, 15, giving 1, 2, 12, 13, 8, 15, then
        // the 17s.
        Set_Perf_Columns(layouts.table[1], 3, {12, 13, 8, 15});
        layouts.count = 2;
    }
    return layouts;
}

} // namespace quarn
