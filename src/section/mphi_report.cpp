// Headings and fixed blocks of the moment-curvature report of a section.
#include "section/mphi_report.hpp"

#include <string>

#include "common/model_keys.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/report_primitives.hpp"
#include "common/unit_constants.hpp"
#include "common/unit_labels.hpp"
#include "section/mphi_work.hpp"

namespace quarn {

namespace {

// Heading_Row, the dash row and Write_Moment_Curvature_Row all look for this code and write
// exactly three characters for it, with no gap after, in place of a numeric field.
constexpr int kRunMessageCode = 9;     // the three run-message characters
// A numeric column is written as its width followed by its gap. The narrow report widens both but
// lists only five codes.
constexpr int kStandardWidth = 13;
constexpr int kStandardGap = 1;
constexpr int kNarrowWidth = 16;
constexpr int kNarrowGap = 3;

// Heading cells of codes 1 to 14: two title rows, the US and the SI unit.
constexpr const char* kHeads[14][4] = {
    {"  Bending ", " Curvature", "  rad/in. ", "   rad/m  "},
    {"  Bending ", "  Moment  ", "  in-kip  ", "   kN-m   "},
    {"  Bending ", " Stiffness", "  kip-in2 ", "   kN-m2  "},
    {" Depth to ", "  N Axis  ", "    in    ", "    m     "},
    {" Max Comp ", "  Strain  ", "   in/in  ", "   m/m    "},
    {" Max Tens ", "  Strain  ", "   in/in  ", "    m/m   "},
    {" Max Conc ", "  Stress  ", "    ksi   ", "    kPa   "},
    {" Max Steel", "  Stress  ", "    ksi   ", "    kPa   "},
    {"Run       ", "Msg       ", "          ", "          "},
    {"Max Casing", "  Stress  ", "    ksi   ", "    kPa   "},
    {" Max Core ", "  Stress  ", "    ksi   ", "    kPa   "},
    {" Max Total", "  Stress  ", "    ksi   ", "    kPa   "},
    {" Max Conf ", "  Stress  ", "    ksi   ", "    kPa   "},
    {" Max Conc ", "  Stress  ", "    ksi   ", "    kPa   "},
};

// Column sets of the standard report by section kind.
constexpr int kBarColumns[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
// Cased sections add code 10 for casing stress, and core sections also add code 11. Each set still
// ends with code 9, so the run-message flags are the last column of every layout.
constexpr int kCasingColumns[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 9};
constexpr int kCoreColumns[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 9};
// Steel sections leave out the strain and concrete-stress codes. They use code 12, which
// Column_Value maps to the casing stress but which is headed "Max Total Stress".
constexpr int kSteelColumns[] = {1, 2, 3, 4, 12, 9};
// Confined sections swap the single concrete-stress code 7 for code 13 (confined) and code 14
// (unconfined).
constexpr int kConfinedColumns[] = {1, 2, 3, 4, 5, 6, 13, 14, 8, 9};
constexpr int kNarrowColumns[] = {1, 2, 3, 4, 9};

// Every slot is cleared before the set is written. Otherwise a shorter set chosen after a longer
// one would leave stale codes in its tail. Slots past N stay 0 and every writer skips them.
template <std::size_t N>
void Set_Columns(const int (&codes)[N]) {
    MPhiWorkArrays& a = MPhiWork;
    a.MPhi_Col_Code.fill(0);
    for (std::size_t i = 0; i < N; ++i) a.MPhi_Col_Code(int(i) + 1) = codes[i];
}

// The width and gap are reset to the standard values on each call. The narrow-report option takes
// priority over the section kind.
void Choose_Columns() {
    const SectionWorkState& w = SectionWork;
    MPhiWorkArrays& a = MPhiWork;
    a.MPhi_Col_Gap = kStandardGap;
    a.MPhi_Col_Width = kStandardWidth;
    if (Opt.b_Narrow_Report) {
        a.MPhi_Col_Width = kNarrowWidth;
        a.MPhi_Col_Gap = kNarrowGap;
        Set_Columns(kNarrowColumns);
        return;
    }
    switch (w.i_SectionType) {
    case SectionKind::Cased: Set_Columns(kCasingColumns); break;
    case SectionKind::CasedPipeCore:
    case SectionKind::CasedHCoreStrong:
    case SectionKind::CasedHCoreWeak: Set_Columns(kCoreColumns); break;
    case SectionKind::Pipe:
    case SectionKind::HStrong:
    case SectionKind::HWeak: Set_Columns(kSteelColumns); break;
    case SectionKind::RectangleConfined:
    case SectionKind::RoundConfined: Set_Columns(kConfinedColumns); break;
    default: Set_Columns(kBarColumns); break;  // bars or strands in concrete
    }
}

// One heading row: the cells of `row` (1 to 4), "Run"/"Msg"/blanks for the
// run-message column.
void Heading_Row(int row, int slots, const char* message_cell) {
    const MPhiWorkArrays& a = MPhiWork;
    // `slots` bounds how many column slots are read. The elastoplastic heading passes 3, the full
    // heading kMPhiColumnSlots.
    for (int i = 1; i <= slots; ++i) {
        const int code = a.MPhi_Col_Code(i);
        if (code == 0) continue;
        // The message cell is the three-character "Run", "Msg" or blank text, so the flag column
        // lines up with its heading.
        if (code == kRunMessageCode) {
            Unit6.Put(message_cell);
            continue;
        }
        // Headings are indexed by code and row. Rows 1 and 2 are titles, row 3 the US unit and row
        // 4 the SI unit.
        Write_Field_By_Width_Code(a.MPhi_Col_Head(code, row).view(), a.MPhi_Col_Width);
        Write_PY_Row_Prefix(a.MPhi_Col_Gap);
    }
    Write_Blank_Line();
}

// Curvature (code 1) and tensile strain (code 6) come from SectionWork, and the other codes from
// MPhiWork. An unknown code prints 0.0. Code 9 never reaches here because every caller handles it
// first.
double Column_Value(int code, int p, int k) {
    const MPhiWorkArrays& a = MPhiWork;
    switch (code) {
    case 1: return SectionWork.MPhi_Curvature(p, k);
    case 2: return a.MPhi_Moment(p, k);
    case 3: return a.MPhi_EI(p, k);
    case 4: return a.MPhi_NA_Depth(p, k);
    case 5: return a.MPhi_Max_Comp_Strain(p, k);
    case 6: return SectionWork.MPhi_Max_Tens_Strain(p, k);
    case 7: return a.MPhi_Max_Conc_Stress(p, k);
    case 8: return a.MPhi_Max_Steel_Stress(p, k);
    case 10:
    case 12: return a.MPhi_Max_Casing_Stress(p, k);
    case 11: return a.MPhi_Max_Core_Stress(p, k);
    case 13: return a.MPhi_Max_Conf_Stress(p, k);
    case 14: return a.MPhi_Max_Unconf_Stress(p, k);
    default: return 0.0;
    }
}

// The label is followed by a tab to column 56, "= " and a 12-wide real. Callers end the line with
// a unit string or a blank line.
void Value_Line(const char* label, double value) {
    Unit6.Put(label, T(56), "= ");
    Write_Real_In_Width(value, 12);
}

} // namespace

// Only flag 1 writes anything, and summary-only output suppresses it. A concrete presence of 1,
// the same value that skips the concrete properties, gets just the pipe-yield message.
void Write_Run_Message_Definitions(int flag) {
    if (flag != 1 || Opt.b_Summary_Only) return;
    if (SectionWork.i_Concrete_Presence == 1) {
        Unit6.End_Line();
        Unit6.Line("Definition of Run Messages:");
        Unit6.End_Line();
        Unit6.Line(X(3), "Y = part of pipe section has yielded.");
        return;
    }
    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.Line("Definitions of Run Messages and Notes:");
    Unit6.Line("--------------------------------------");
    Unit6.End_Line();
    Unit6.Line("  C = concrete in section has cracked in tension.");
    Unit6.Line("  Y = stress in reinforcing steel has reached yield stress.");
    Unit6.Line("  T = ACI 318 criteria for tension-controlled section met, tensile strain in ");
    Unit6.Line("      reinforcement exceeds 0.005 while simultaneously compressive strain in ");
    Unit6.Line("      concrete more than 0.003. See ACI 318, Section 10.3.4.");
    Unit6.Line("  Z = depth of tensile zone in concrete section is less than 10 percent of ");
    Unit6.Line("      section depth.");
    Unit6.End_Line();
    Unit6.Line("Bending Stiffness (EI) = Computed Bending Moment / Curvature.");
    Unit6.Line("Position of neutral axis is measured from edge of compression side of pile.");
    Unit6.Line("Compressive stresses and strains are positive in sign.");
    Unit6.Line("Tensile stresses and strains are negative in sign.");
}

void Write_Concrete_Properties() {
    const SectionWorkState& w = SectionWork;
    if (w.i_Concrete_Presence == 1) return;
    Unit6.End_Line();
    Unit6.Line("Concrete Properties:");
    Unit6.Line("--------------------");
    Unit6.End_Line();
    // The heading is printed for every section with concrete, but the values appear only when the
    // concrete model is 2.
    if (w.i_Concrete_Model != 2) return;

    // In US units each stress is multiplied by kPsiPerKsi and labelled with the unit table's
    // stress label. In other units the factor is 1 and the section's own stress label is used.
    const bool us = w.i_SectionCode == Keys.i_USCS;
    const double k = us ? kPsiPerKsi : 1.0;
    const std::string_view stress = us ? Units.Unit_Stress.view() : w.Sect_Label_Stress.view();
    Value_Line("Compressive Strength of Concrete", w.Fc * k);
    Write_Trimmed_String(stress);
    Value_Line("Modulus of Elasticity of Concrete", w.Ec_Concrete * k);
    Write_Trimmed_String(stress);
    // Material kind 2 selects the plain wording, and any other kind selects the prestressed
    // wording.
    Value_Line(w.i_Material_Kind == 2 ? "Modulus of Rupture of Concrete"
                                      : "Modulus of Rupture of Prestressed Concrete",
               w.Fr_Concrete * k);
    Write_Trimmed_String(stress);
    Value_Line("Compression Strain at Peak Stress", w.Eps_Peak);
    Write_Blank_Line();
    Value_Line("Tensile Strain at Fracture of Concrete", w.Eps_Cracking);
    Write_Blank_Line();
    Value_Line("Maximum Coarse Aggregate Size", w.Max_Aggregate_Size);
    Write_Trimmed_String(w.Sect_Label_Length.view());
}

// The mode argument is unused. Fit 1 prints the elastoplastic title. Any other value prints the
// thrust at index i_MPhi_Thrust in the section's force units.
void Write_Moment_Curvature_Table_Heading(int /*mode*/, int fit) {
    if (Opt.b_Summary_Only) return;
    const SectionWorkState& w = SectionWork;
    MPhiWorkArrays& a = MPhiWork;
    if (fit == 1) {
        Unit6.End_Line();
        Unit6.Line("Equivalent Elastoplastic (CALTRANS) Moment Curvature ");
        Unit6.End_Line();
    } else {
        Unit6.End_Line();
        Unit6.End_Line();
        Unit6.Line("Axial Thrust Force = ", F(w.Thrust_Work_List(w.i_MPhi_Thrust), 10, 3), " ",
                   w.Sect_Label_Force.view());
        Unit6.End_Line();
    }
    // The heading table is rebuilt on every call: codes 1 to 14 take their cells from kHeads and
    // any higher code gets blanks. This, and Choose_Columns, must run before the heading rows,
    // which read both tables.
    for (int code = 1; code <= kMPhiColumnCodes; ++code)
        for (int row = 1; row <= kMPhiHeadingRows; ++row)
            a.MPhi_Col_Head(code, row) = code <= 14 ? kHeads[code - 1][row - 1] : "";
    Choose_Columns();
    Write_Moment_Curvature_Heading_Rows(fit);
}

void Write_Moment_Curvature_Heading_Rows(int fit) {
    const MPhiWorkArrays& a = MPhiWork;
    // Fit 1 writes only the first three slots. Every column set begins with curvature, moment and
    // stiffness, so those three are what the fitted curve shows.
    const int slots = fit == 1 ? 3 : kMPhiColumnSlots;
    const bool us = SectionWork.i_SectionCode == Keys.i_USCS;
    Heading_Row(1, slots, "Run");
    Heading_Row(2, slots, "Msg");
    // The third heading row is the unit row for the section's unit system. The blank message cell
    // keeps the flag column aligned.
    Heading_Row(us ? 3 : 4, slots, "   ");
    for (int i = 1; i <= slots; ++i) {
        const int code = a.MPhi_Col_Code(i);
        if (code == 0) continue;
        if (code == kRunMessageCode) {
            Unit6.Put("---");
            continue;
        }
        // Each dash run matches its column's width, and "---" matches the three flag characters.
        Unit6.Put(std::string(std::size_t(a.MPhi_Col_Width), '-'));
        Write_PY_Row_Prefix(a.MPhi_Col_Gap);
    }
    Write_Blank_Line();
}

// Writes point p of thrust k across all slots. The flag cell holds the crack, yield and tension
// characters in that order, matching the run-message definitions.
void Write_Moment_Curvature_Row(int p, int k) {
    const MPhiWorkArrays& a = MPhiWork;
    for (int i = 1; i <= kMPhiColumnSlots; ++i) {
        const int code = a.MPhi_Col_Code(i);
        if (code == 0) continue;
        if (code == kRunMessageCode) {
            const char flags[3] = {a.MPhi_Flag_Crack(p, k), a.MPhi_Flag_Yield(p, k),
                                   a.MPhi_Flag_Tension(p, k)};
            Unit6.Put(std::string_view(flags, 3));
            continue;
        }
        Write_Real_In_Width(Column_Value(code, p, k), a.MPhi_Col_Width);
        Write_PY_Row_Prefix(a.MPhi_Col_Gap);
    }
    Write_Blank_Line();
}

} // namespace quarn
