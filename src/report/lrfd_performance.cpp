// The LRFD performance of the pile, as the performance table holds it after
// the last load case: every section under every combination, its developed
// moment and shear beside its factored capacities, a Pass, FAIL or N/A mark,
// and the entries of greatest capacity usage. Values are in units of
// computation (in-lb and lb, or kN-m and kN).
//
// An entry that was not judged (its combination not analysed, its capacity
// not computed by this run, or no shear capacity given) shows N/A, or a
// line of its own, never a FAIL.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "common/load_tables.hpp"
#include "common/node_arrays.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/pile_sections.hpp"
#include "common/report_primitives.hpp"
#include "common/result_tables.hpp"
#include "common/unit_constants.hpp"
#include "report/echo_format.hpp"
#include "report/report_writer.hpp"

namespace quarn {

namespace {

constexpr int kLastCode = 15;   // codes above print nothing
constexpr int kNameCode = 11;
constexpr int kNameWidth = 45;

constexpr const char* kBlank10 = "          ";
// The name column's heading is one blank narrower than its title line.
constexpr const char* kBlank44 = "                                            ";
constexpr const char* kInfinite = " Infinite ";
constexpr const char* kNA = "    N/A   ";
constexpr const char* kPass = "   Pass   ";
constexpr const char* kFail = "   FAIL   ";

// Heading pieces by code: lines 1 to 4, units US, units SI.
struct CodeTexts {
    const char* line[6];
};
const CodeTexts kCodeTexts[kLastCode] = {
    {{"    ", "Load", "Case", " No.", "    ", "    "}},
    {{"       ", "       ", "Section", "  No.  ", "       ", "       "}},
    {{kBlank10, "Resistance", "  Factor  ", "for Moment", kBlank10, kBlank10}},
    {{" Factored ", "  Moment  ", " Capacity ", "of Section", "  in-lbs  ", "   kN-m   "}},
    {{"  Maximum ", "  Moment  ", " Developed", "in Section", "  in-lbs  ", "   kN-m   "}},
    {{"Fact. Mom.", " Fraction ", " Developed", "in Section", kBlank10, kBlank10}},
    {{" Pass/Fail", " for LRFD ", "  Moment  ", "of Section", kBlank10, kBlank10}},
    {{"  Maximum ", "   Shear  ", " Developed", "in Section", "    lbs   ", "    kN    "}},
    {{kBlank10, " Pile-top ", "Deflection", " Developed", "  inches  ", "  meters  "}},
    {{kBlank10, " Pile-top ", " Rotation ", " Developed", "  Radians ", "  Radians "}},
    {{kBlank44, kBlank44, kBlank44, "        Name of Load Case Combination        ", kBlank44, kBlank44}},
    {{kBlank10, "Resistance", "  Factor  ", " for Shear", kBlank10, kBlank10}},
    {{" Factored ", "   Shear  ", " Capacity ", "of Section", "    lbs   ", "    kN    "}},
    {{"Fac. Shear", " Fraction ", " Developed", "in Section", kBlank10, kBlank10}},
    {{" Pass/Fail", " for LRFD ", "   Shear  ", "in Section", kBlank10, kBlank10}},
};

bool SI() { return SI_Run(); }
int Combination_Count() { return std::clamp(Cases.Num_Load_Cases, 0, kMaxLRFDCombinations); }
int Section_Count() { return std::clamp(Sections.Num_Pile_Sections, 0, kMaxPileSections); }

bool Elastic(int s) { return Sections.i_Sect_Type(s) == kSectElastic; }
bool Analysed(int j) { return Results.b_Case_Converged(j); }
bool Any_Analysed() {
    for (int j = 1; j <= Combination_Count(); ++j)
        if (Analysed(j)) return true;
    return false;
}
constexpr const char* kNoneAnalysed = "No LRFD load combination has a converged solution.";

bool Printed(int code) { return code >= 1 && code <= kLastCode; }

bool Shows(const LRFDPerfLayout& L, int code) {
    for (int p = 1; p <= kLastCode; ++p)
        if (L.column(p) == code) return true;
    return false;
}

void Write_Heading(const LRFDPerfLayout& L) {
    const int width = L.field_width;
    for (int line = 0; line < 5; ++line) {
        const int text = line < 4 ? line : (SI() ? 5 : 4);
        for (int p = 1; p <= kLastCode; ++p) {
            const int code = L.column(p);
            if (!Printed(code)) continue;
            if (p > 1) Write_PY_Row_Prefix(L.gap);
            if (code == 1 || code == 2 || code == kNameCode)
                Unit6.Put(kCodeTexts[code - 1].line[text]);
            else
                Write_Field_By_Width_Code(kCodeTexts[code - 1].line[text], width);
        }
        Write_Blank_Line();
    }
    for (int p = 1; p <= kLastCode; ++p) {
        const int code = L.column(p);
        if (!Printed(code)) continue;
        if (p > 1) Write_PY_Row_Prefix(L.gap);
        const int dashes = code == 1 ? 4 : code == 2 ? 7 : code == kNameCode ? kNameWidth : width;
        Unit6.Put(std::string(std::size_t(dashes), '-'));
    }
    Write_Blank_Line();
}

void Centred(std::string_view text, int width) { Write_Field_By_Width_Code(text, width); }

// The Pass or FAIL mark of a judged entry; every FAIL written is counted in
// `marked` (the warning of each was registered where the entry was judged).
void Mark(bool fails, int& marked, int width) {
    if (!fails) {
        Centred(kPass, width);
        return;
    }
    Centred(kFail, width);
    ++marked;
}

// A moment of the table. The number writer gives a value above 1000 no
// decimals, which in kN-m drops the digits the kN-m beside it keep (a
// capacity of 1362.80 kN-m read "1363."): in SI such a moment keeps the
// decimals its field has room for, at most the six of a smaller one.
void Write_Moment(double v, int width) {
    const double a = std::fabs(v);
    if (!SI() || !(a > 1000.0)) {
        Write_Real_In_Width(v, width);
        return;
    }
    int digits = 4;
    while (digits < width && a >= std::pow(10.0, digits)) ++digits;
    // A blank before the field, the point and the sign.
    int decimals = std::min(width - 6, width - 2 - digits - (v < 0.0 ? 1 : 0));
    // Rounding up to the next power of ten takes one more digit.
    if (decimals >= 0 && std::round(a * std::pow(10.0, decimals)) >= std::pow(10.0, digits + decimals))
        --decimals;
    if (decimals < 1) {
        Write_Real_In_Width(v, width);
        return;
    }
    Unit6.Put(" ", F(v, width - 1, decimals));
}

void Write_Cell(int code, int s, int j, int& marked, int width) {
    const LRFDPerf& p = Perf;
    const bool elastic = Elastic(s);
    const bool moment_na = p.i_LRFDPerf_Moment_Note(s, j) != 0;
    const bool shear_na = p.i_LRFDPerf_Shear_Note(s, j) != 0;
    auto factor = [](double phi) { return Render(F(phi, 7, 2), Unit6.Decimal()) + "   "; };
    switch (code) {
    case 1:
        if (s == 1) Unit6.Put(I(j, 3), X(1));
        else Unit6.Put("    ");
        break;
    case 2: Unit6.Put(I(s, 4), X(3)); break;
    case 3: Centred(factor(Combos.LRFDCombo_PhiMoment(j)), width); break;
    case 4:
        if (elastic) Centred(kInfinite, width);
        else if (moment_na) Centred(kNA, width);
        else Write_Moment(p.LRFDPerf_Moment_Capacity(s, j), width);
        break;
    case 5: Write_Moment(p.LRFDPerf_Max_Moment(s, j), width); break;
    case 6:
        if (elastic || moment_na) Centred(kNA, width);
        else Write_Real_In_Width(p.LRFDPerf_Moment_Fraction(s, j), width);
        break;
    case 7:
        if (elastic || moment_na) Centred(kNA, width);
        else Mark(p.b_LRFDPerf_Moment_Fails(s, j), marked, width);
        break;
    case 8: Write_Real_In_Width(p.LRFDPerf_Max_Shear(s, j), width); break;
    case 9: Write_Real_In_Width(Results.CaseHeadDeflection(j), width); break;
    case 10: Write_Real_In_Width(Results.CaseHeadRotation(j), width); break;
    case kNameCode: Unit6.Put(Combos.LRFDCombo_Name(j).view().substr(0, kNameWidth)); break;
    case 12: Centred(factor(Combos.LRFDCombo_PhiShear(j)), width); break;
    case 13:
        if (elastic) Centred(kInfinite, width);
        else if (shear_na) Centred(kNA, width);
        else Write_Real_In_Width(p.LRFDPerf_Shear_Capacity(s, j), width);
        break;
    case 14:
        if (elastic || shear_na) Centred(kNA, width);
        else Write_Real_In_Width(p.LRFDPerf_Shear_Fraction(s, j), width);
        break;
    case 15:
        if (elastic || shear_na) Centred(kNA, width);
        else Mark(p.b_LRFDPerf_Shear_Fails(s, j), marked, width);
        break;
    default: break;
    }
}

void Write_Row(const LRFDPerfLayout& L, int s, int j, int& marked) {
    for (int p = 1; p <= kLastCode; ++p) {
        const int code = L.column(p);
        if (!Printed(code)) continue;
        // A combination without a solution has nothing past its numbers.
        if (!Analysed(j) && code != 1 && code != 2) {
            Write_PY_Row_Prefix(L.gap);
            Unit6.Put("Not analysed: the load case of this combination has no solution.");
            break;
        }
        if (p > 1) Write_PY_Row_Prefix(L.gap);
        Write_Cell(code, s, j, marked, L.field_width);
    }
    Write_Blank_Line();
}

// Whether a shown N/A of the given note code stands in the table.
bool Note_Shown(const LRFDPerfLayout& L, int note) {
    const bool moment = Shows(L, 4) || Shows(L, 6) || Shows(L, 7);
    const bool shear = Shows(L, 13) || Shows(L, 14) || Shows(L, 15);
    for (int j = 1; j <= Combination_Count(); ++j) {
        if (!Analysed(j)) continue;
        for (int s = 1; s <= Section_Count(); ++s) {
            if (moment && Perf.i_LRFDPerf_Moment_Note(s, j) == note) return true;
            if (shear && Perf.i_LRFDPerf_Shear_Note(s, j) == note) return true;
        }
    }
    return false;
}

// `failed`: the FAIL marks of the table just written.
void Write_Count_Lines(const LRFDPerfLayout& L, int failed) {
    const LRFDPerf& p = Perf;
    Unit6.End_Line();
    const bool not_computed = Note_Shown(L, kPerfNoteNotComputed);
    const bool not_given = Note_Shown(L, kPerfNoteNotGiven);
    // The pass claim covers every entry only when every entry was judged.
    if (!Any_Analysed())
        Unit6.Line(kNoneAnalysed);
    else if (failed > 0)
        Unit6.Line(I0(failed), " LRFD load combinations have failed.");
    else if (p.Num_LRFD_Unanalysed == 0 && !not_computed && !not_given)
        Unit6.Line("All LRFD load combinations have passed for all pile sections.");
    else
        Unit6.Line("All judged LRFD load combinations and pile sections have passed.");
    if (p.Num_LRFD_Unanalysed > 0 && Any_Analysed())
        Unit6.Line(I0(p.Num_LRFD_Unanalysed),
                   " LRFD load combinations were not analysed: their load cases have no solution.");
    if (not_computed)
        Unit6.Line("N/A: the capacity of this section is computed only with nonlinear bending "
                   "stiffness (ComputeEIOnly NO).");
    if (not_given)
        Unit6.Line("N/A in the shear columns: the input gives this section no shear capacity.");
}

// A value after its label, left-adjusted, then its unit.
void Value_Line(const char* label, const Edit& field, const char* unit) {
    Unit6.Line(label, Left_Adjusted(field, Unit6), unit);
}

void Section_Line(int s) {
    Unit6.Put("Pile Section No.                      = ", I0(s));
    if (Sections.b_Sect_Tapered(s)) Unit6.Put("  (Note this section is tapered)");
    Unit6.End_Line();
}

void Depth_Line(const char* label, int n, const char* si_unit) {
    const double depth = Nodes.NodeDepth(std::clamp(n, 1, kMaxNodes));
    if (US_Run()) Value_Line(label, F(depth / kInchesPerFoot, 15, 2), " ft");
    else Value_Line(label, F(depth, 15, 2), si_unit);
}

void Write_Moment_Usage() {
    const LRFDPerf& p = Perf;
    const int j = p.i_MaxMomentRatio_Case;
    const int s = p.i_MaxMomentRatio_Section;
    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.Line("The load case and pile section with the greatest level of developed moment ");
    Unit6.Line("capacity:");
    Unit6.End_Line();
    Unit6.Line("LRFD Load Case No.                    = ", I0(j));
    Section_Line(s);
    if (!Analysed(j)) {
        Unit6.Line("Not analysed: the load case of this combination has no solution.");
        return;
    }
    const int n = p.LRFDPerf_Max_Moment_Node(s, j);
    if (n != 0) {
        Unit6.Line("Node Number of Max. Developed Moment  = ", I0(n));
        Depth_Line("Depth of Maximum Developed Moment     = ", n, " m");
    }
    const char* unit = US_Run() ? " in-lbs" : " kN-m";
    Value_Line("Maximum Developed Bending Moment      = ", Load_Moment_Field(p.LRFDPerf_Max_Moment(s, j), 15),
               unit);
    const bool na = p.i_LRFDPerf_Moment_Note(s, j) != 0;
    if (Elastic(s)) Unit6.Line("Factored Moment Capacity at Node      = Infinite");
    else if (na) Unit6.Line("Factored Moment Capacity at Node      = N/A");
    else Value_Line("Factored Moment Capacity at Node      = ",
                    Load_Moment_Field(p.LRFDPerf_Moment_Capacity(s, j), 15), unit);
    if (Elastic(s) || na) Unit6.Line("Fraction of Allowable Moment Capacity = N/A");
    else Value_Line("Fraction of Allowable Moment Capacity = ", F(p.LRFDPerf_Moment_Fraction(s, j), 10, 4), "");
}

void Write_Shear_Usage() {
    const LRFDPerf& p = Perf;
    const int j = p.i_MaxShearRatio_Case;
    const int s = p.i_MaxShearRatio_Section;
    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.Line("The load case and pile section with the greatest level of developed shear ");
    Unit6.Line("capacity:");
    Unit6.End_Line();
    Unit6.Line("LRFD Load Case No.                    = ", I0(j));
    Section_Line(s);
    if (!Analysed(j)) {
        Unit6.Line("Not analysed: the load case of this combination has no solution.");
        return;
    }
    const int n = p.LRFDPerf_Max_Shear_Node(s, j);
    Unit6.Line("Node Number of Maximum Shear Force    = ", I0(n));
    Depth_Line("Depth of Maximum Developed Shear      = ", n, " m ");
    const char* unit = US_Run() ? " lbs" : " kN ";
    Value_Line("Maximum Developed Shear Force         = ", F(p.LRFDPerf_Max_Shear(s, j), 15, 2), unit);
    const bool na = p.i_LRFDPerf_Shear_Note(s, j) != 0;
    if (Elastic(s)) Unit6.Line("Factored Shear Capacity at Node       = Infinite");
    else if (na) Unit6.Line("Factored Shear Capacity at Node       = N/A");
    else Value_Line("Factored Shear Capacity at Node       = ", F(p.LRFDPerf_Shear_Capacity(s, j), 15, 2), unit);
    if (Elastic(s) || na) Unit6.Line("Fraction of Allowable Shear Capacity  = N/A");
    else Value_Line("Fraction of Allowable Shear Capacity  = ", F(p.LRFDPerf_Shear_Fraction(s, j), 10, 4), "");
}

} // namespace

void Write_LRFD_Performance_Table(const LRFDPerfLayout& layout) {
    int failed = 0;
    Write_Heading(layout);
    for (int j = 1; j <= Combination_Count(); ++j)
        for (int s = 1; s <= Section_Count(); ++s) Write_Row(layout, s, j, failed);
    Write_Count_Lines(layout, failed);
}

void Write_Max_Capacity_Usage() {
    // Without an analysed combination there is no usage to name.
    if (!Any_Analysed()) return;
    Write_Moment_Usage();
    if (Perf.b_LRFDPerf_Shear_Judged) Write_Shear_Usage();
}

} // namespace quarn
