// The LRFD performance of the pile: every section under every combination,
// its developed moment and shear beside its factored capacities, a Pass,
// FAIL or N/A mark, and the entries of greatest capacity usage. Values are
// in units of computation (in-lb and lb, or kN-m and kN).
//
// Three kinds of entry are not judged, so that no mark claims what the run
// did not compute: a combination whose load case has no solution ("not
// analysed"), a section whose capacity this run did not compute (nodal and
// moment-curvature capacities exist only after the section pass), and a
// section without a shear capacity of its own. They show N/A, or a line of
// their own, never a FAIL.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "common/load_tables.hpp"
#include "common/model_keys.hpp"
#include "common/mphi_tables.hpp"
#include "common/node_arrays.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/pile_sections.hpp"
#include "common/report_primitives.hpp"
#include "common/result_tables.hpp"
#include "common/summary_tables.hpp"
#include "common/unit_constants.hpp"
#include "common/warning_register.hpp"
#include "report/echo_format.hpp"
#include "report/lrfd_loads.hpp"
#include "report/report_writer.hpp"

namespace quarn {

namespace {

constexpr int kWarningLRFDFailure = 400;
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
bool Elastic_Plastic(int s) { return Sections.i_Sect_Type(s) == kSectElasticPlastic; }
bool Tapered_Plastic(int s) { return Elastic_Plastic(s) && Sections.b_Sect_Tapered(s); }
bool Analysed(int j) { return Results.b_Case_Converged(j); }
bool Any_Analysed() {
    for (int j = 1; j <= Combination_Count(); ++j)
        if (Analysed(j)) return true;
    return false;
}
constexpr const char* kNoneAnalysed = "No LRFD load combination has a converged solution.";
// Nodal and per-thrust capacities come from the section pass alone.
bool Capacities_Computed() { return Opt.i_Analysis_Type == Keys.i_Analysis_Full; }

// The thrusts at which section s's nominal moment capacities stand, in
// force units of computation: the run's LRFD thrusts for a computed
// section, its own for a section of user curves.
int Capacity_Thrust_Count(int s) {
    if (Has_Own_Thrusts(s)) return Section_Thrust_Count(s);
    return std::clamp(LRFD.Num_LRFD_Thrusts, 0, kMaxThrusts);
}
double Capacity_Thrust(int s, int k) {
    const double t = Has_Own_Thrusts(s) ? Section_Thrust(s, k) : LRFD.LRFD_Axial_Thrusts(k);
    return US_Run() ? t * kPoundsPerKip : t;
}

// The node of section s with the strictly greatest |value / (phi cap)|,
// the first on ties; 0 when the section has no nodes.
template <class Value, class Capacity>
int Node_Of_Greatest_Ratio(int s, double phi, Value value, Capacity capacity) {
    const int first = SectionNodes.i_FirstNodeOfSection(s);
    const int last = std::min(SectionNodes.i_LastNodeOfSection(s), kMaxNodes);
    if (first < 1 || last < first) return 0;
    int best = first;
    double best_ratio = std::fabs(value(first) / (phi * capacity(first)));
    for (int n = first + 1; n <= last; ++n) {
        const double r = std::fabs(value(n) / (phi * capacity(n)));
        if (r > best_ratio) {
            best = n;
            best_ratio = r;
        }
    }
    return best;
}

// The factored moment capacity of section s under combination j; a
// tapered section also picks its developed moment. Sets the entry's note
// when there is nothing to judge by.
void Form_Moment_Entry(int s, int j) {
    LRFDPerf& p = Perf;
    const double phi = Combos.LRFDCombo_PhiMoment(j);
    double M = SectionMaxima.MaxMomentBySectionCase(s, j);
    double C = 0.0;
    p.i_LRFDPerf_Moment_Note(s, j) = 0;
    if (Elastic(s)) {
        p.LRFDPerf_Max_Moment(s, j) = M;
        return;
    }
    if (!Capacities_Computed()) {
        p.i_LRFDPerf_Moment_Note(s, j) = kPerfNoteNotComputed;
        p.LRFDPerf_Max_Moment(s, j) = M;
        return;
    }
    if (Tapered_Plastic(s)) {
        const int n = Node_Of_Greatest_Ratio(
            s, phi, [j](int i) { return NodeResults.CaseNodeMoment(i, j); },
            [](int i) { return Capacities.NodeMomentCapacity(i); });
        if (n == 0) {
            p.i_LRFDPerf_Moment_Note(s, j) = kPerfNoteNotComputed;
            p.LRFDPerf_Max_Moment(s, j) = M;
            return;
        }
        M = NodeResults.CaseNodeMoment(n, j);
        C = phi * Capacities.NodeMomentCapacity(n);
        p.LRFDPerf_Max_Moment_Node(s, j) = n;
    } else if (Elastic_Plastic(s)) {
        const int shape = Sections.i_Sect_Shape(s);
        if (shape == kShapeHStrong || shape == kShapeHWeak) {
            const int t = std::clamp(LRFD.i_LRFDCombo_Thrust(j), 1, kMaxThrusts);
            C = phi * Thrusts.NominalMomentCapacity(t, s);
        } else {
            // Every other shape carries its plastic moment on its nodes.
            const int n = SectionMaxima.i_NodeOfMaxMoment(s, j);
            if (n < 1 || n > kMaxNodes) {
                p.i_LRFDPerf_Moment_Note(s, j) = kPerfNoteNotComputed;
                p.LRFDPerf_Max_Moment(s, j) = M;
                return;
            }
            C = phi * Capacities.NodeMomentCapacity(n);
        }
    } else {
        const int n = Capacity_Thrust_Count(s);
        if (n < 1) {
            p.i_LRFDPerf_Moment_Note(s, j) = kPerfNoteNotComputed;
            p.LRFDPerf_Max_Moment(s, j) = M;
            return;
        }
        double T[kMaxThrusts];
        double Mn[kMaxThrusts];
        for (int k = 1; k <= n; ++k) {
            T[k - 1] = Capacity_Thrust(s, k);
            Mn[k - 1] = Thrusts.NominalMomentCapacity(k, s);
        }
        C = fn_LRFD_Interpolated_Capacity(LRFD.LRFDCombo_Axial(j), phi, n, T, Mn);
    }
    p.LRFDPhiMnCurrent = C;
    p.LRFDPerf_Moment_Capacity(s, j) = C;
    p.LRFDPerf_Max_Moment(s, j) = M;
    p.LRFDPerf_Moment_Fraction(s, j) = std::fabs(M / C);
}

void Form_Shear_Entry(int s, int j) {
    LRFDPerf& p = Perf;
    const double phi = Combos.LRFDCombo_PhiShear(j);
    double V = SectionMaxima.MaxShearBySectionCase(s, j);
    double C = 0.0;
    p.i_LRFDPerf_Shear_Note(s, j) = 0;
    p.LRFDPerf_Max_Shear(s, j) = V;
    if (Elastic(s)) return;
    if (!Sections.b_Sect_Shear_Given(s)) {
        p.i_LRFDPerf_Shear_Note(s, j) = kPerfNoteNotGiven;
        return;
    }
    if (Tapered_Plastic(s)) {
        const int n = Capacities_Computed()
                          ? Node_Of_Greatest_Ratio(
                                s, phi, [j](int i) { return NodeResults.CaseNodeShear(i, j); },
                                [](int i) { return Capacities.NodeMomentCapacity2(i); })
                          : 0;
        if (n == 0) {
            p.i_LRFDPerf_Shear_Note(s, j) = kPerfNoteNotComputed;
            return;
        }
        V = NodeResults.CaseNodeShear(n, j);
        C = phi * Capacities.NodeMomentCapacity2(n);
        p.LRFDPerf_Max_Shear_Node(s, j) = n;
    } else {
        C = phi * Sections.Sect_Shear_Capacity(s);
    }
    p.LRFDPhiVnCurrent = C;
    p.LRFDPerf_Shear_Capacity(s, j) = C;
    p.LRFDPerf_Max_Shear(s, j) = V;
    p.LRFDPerf_Shear_Fraction(s, j) = std::fabs(V / C);
}

// A fraction that is not a number stands above every other: its entry is
// a failure with nothing to compare.
double Ranked(double fraction) {
    return std::isnan(fraction) ? HUGE_VAL : fraction;
}

// The analysed entry of strictly greatest fraction, first in the order
// combination, then section; (1, 1) when no combination was analysed.
template <class Fraction>
void Find_Greatest(Fraction fraction, int& case_out, int& section_out) {
    case_out = 1;
    section_out = 1;
    bool have = false;
    double best = 0.0;
    for (int j = 1; j <= Combination_Count(); ++j) {
        if (!Analysed(j)) continue;
        for (int s = 1; s <= Section_Count(); ++s) {
            const double f = Ranked(fraction(s, j));
            if (!have || f > best) {
                have = true;
                best = f;
                case_out = j;
                section_out = s;
            }
        }
    }
}

void Form_Performance() {
    LRFDPerf& p = Perf;
    p.LRFDPerf_Moment_Capacity.fill(0.0);
    p.LRFDPerf_Max_Moment.fill(0.0);
    p.LRFDPerf_Moment_Fraction.fill(0.0);
    p.LRFDPerf_Max_Moment_Node.fill(0);
    p.LRFDPerf_Shear_Capacity.fill(0.0);
    p.LRFDPerf_Max_Shear.fill(0.0);
    p.LRFDPerf_Shear_Fraction.fill(0.0);
    p.LRFDPerf_Max_Shear_Node.fill(1);
    p.i_LRFDPerf_Moment_Note.fill(0);
    p.i_LRFDPerf_Shear_Note.fill(0);
    p.Num_LRFD_Unanalysed = 0;
    for (int j = 1; j <= Combination_Count(); ++j) {
        if (!Analysed(j)) {
            ++p.Num_LRFD_Unanalysed;
            continue;
        }
        for (int s = 1; s <= Section_Count(); ++s) {
            Form_Moment_Entry(s, j);
            Form_Shear_Entry(s, j);
        }
    }
    Find_Greatest([](int s, int j) { return Perf.LRFDPerf_Moment_Fraction(s, j); },
                  p.i_MaxMomentRatio_Case, p.i_MaxMomentRatio_Section);
    Find_Greatest([](int s, int j) { return Perf.LRFDPerf_Shear_Fraction(s, j); },
                  p.i_MaxShearRatio_Case, p.i_MaxShearRatio_Section);
}

int Column(int position) { return Summary.i_LRFDPerfColumn(position); }
bool Printed(int code) { return code >= 1 && code <= kLastCode; }

bool Shows(int code) {
    for (int p = 1; p <= kLastCode; ++p)
        if (Column(p) == code) return true;
    return false;
}

void Write_Heading() {
    const int width = Summary.i_LRFDPerfFieldWidth;
    for (int line = 0; line < 5; ++line) {
        const int text = line < 4 ? line : (SI() ? 5 : 4);
        for (int p = 1; p <= kLastCode; ++p) {
            const int code = Column(p);
            if (!Printed(code)) continue;
            if (p > 1) Write_PY_Row_Prefix(Summary.i_LRFDPerfGap);
            if (code == 1 || code == 2 || code == kNameCode)
                Unit6.Put(kCodeTexts[code - 1].line[text]);
            else
                Write_Field_By_Width_Code(kCodeTexts[code - 1].line[text], width);
        }
        Write_Blank_Line();
    }
    for (int p = 1; p <= kLastCode; ++p) {
        const int code = Column(p);
        if (!Printed(code)) continue;
        if (p > 1) Write_PY_Row_Prefix(Summary.i_LRFDPerfGap);
        const int dashes = code == 1 ? 4 : code == 2 ? 7 : code == kNameCode ? kNameWidth : width;
        Unit6.Put(std::string(std::size_t(dashes), '-'));
    }
    Write_Blank_Line();
}

void Centred(std::string_view text) { Write_Field_By_Width_Code(text, Summary.i_LRFDPerfFieldWidth); }

// A Pass or FAIL mark; every FAIL is counted and raises the warning.
void Mark(double fraction) {
    if (std::fabs(fraction) < 1.0) {
        Centred(kPass);
        return;
    }
    Centred(kFail);
    Register_Warning(-kWarningLRFDFailure);
    ++Perf.Num_LRFD_Fail_Entries;
}

void Write_Cell(int code, int s, int j) {
    const LRFDPerf& p = Perf;
    const int width = Summary.i_LRFDPerfFieldWidth;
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
    case 3: Centred(factor(Combos.LRFDCombo_PhiMoment(j))); break;
    case 4:
        if (elastic) Centred(kInfinite);
        else if (moment_na) Centred(kNA);
        else Write_Real_In_Width(p.LRFDPerf_Moment_Capacity(s, j), width);
        break;
    case 5: Write_Real_In_Width(p.LRFDPerf_Max_Moment(s, j), width); break;
    case 6:
        if (elastic || moment_na) Centred(kNA);
        else Write_Real_In_Width(p.LRFDPerf_Moment_Fraction(s, j), width);
        break;
    case 7:
        if (elastic || moment_na) Centred(kNA);
        else Mark(p.LRFDPerf_Moment_Fraction(s, j));
        break;
    case 8: Write_Real_In_Width(p.LRFDPerf_Max_Shear(s, j), width); break;
    case 9: Write_Real_In_Width(Results.CaseHeadDeflection(j), width); break;
    case 10: Write_Real_In_Width(Results.CaseHeadRotation(j), width); break;
    case kNameCode: Unit6.Put(Combos.LRFDCombo_Name(j).view().substr(0, kNameWidth)); break;
    case 12: Centred(factor(Combos.LRFDCombo_PhiShear(j))); break;
    case 13:
        if (elastic) Centred(kInfinite);
        else if (shear_na) Centred(kNA);
        else Write_Real_In_Width(p.LRFDPerf_Shear_Capacity(s, j), width);
        break;
    case 14:
        if (elastic || shear_na) Centred(kNA);
        else Write_Real_In_Width(p.LRFDPerf_Shear_Fraction(s, j), width);
        break;
    case 15:
        if (elastic || shear_na) Centred(kNA);
        else Mark(p.LRFDPerf_Shear_Fraction(s, j));
        break;
    default: break;
    }
}

void Write_Row(int s, int j) {
    for (int p = 1; p <= kLastCode; ++p) {
        const int code = Column(p);
        if (!Printed(code)) continue;
        // A combination without a solution has nothing past its numbers.
        if (!Analysed(j) && code != 1 && code != 2) {
            Write_PY_Row_Prefix(Summary.i_LRFDPerfGap);
            Unit6.Put("Not analysed: the load case of this combination has no solution.");
            break;
        }
        if (p > 1) Write_PY_Row_Prefix(Summary.i_LRFDPerfGap);
        Write_Cell(code, s, j);
    }
    Write_Blank_Line();
}

// Whether a shown N/A of the given note code stands in the table.
bool Note_Shown(int note) {
    const bool moment = Shows(4) || Shows(6) || Shows(7);
    const bool shear = Shows(13) || Shows(14) || Shows(15);
    for (int j = 1; j <= Combination_Count(); ++j) {
        if (!Analysed(j)) continue;
        for (int s = 1; s <= Section_Count(); ++s) {
            if (moment && Perf.i_LRFDPerf_Moment_Note(s, j) == note) return true;
            if (shear && Perf.i_LRFDPerf_Shear_Note(s, j) == note) return true;
        }
    }
    return false;
}

void Write_Count_Lines() {
    const LRFDPerf& p = Perf;
    Unit6.End_Line();
    const bool not_computed = Note_Shown(kPerfNoteNotComputed);
    const bool not_given = Note_Shown(kPerfNoteNotGiven);
    // The pass claim covers every entry only when every entry was judged.
    if (!Any_Analysed())
        Unit6.Line(kNoneAnalysed);
    else if (p.Num_LRFD_Fail_Entries > 0)
        Unit6.Line(I0(p.Num_LRFD_Fail_Entries), " LRFD load combinations have failed.");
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
    Value_Line("Maximum Developed Bending Moment      = ", F(p.LRFDPerf_Max_Moment(s, j), 15, 0), unit);
    const bool na = p.i_LRFDPerf_Moment_Note(s, j) != 0;
    if (Elastic(s)) Unit6.Line("Factored Moment Capacity at Node      = Infinite");
    else if (na) Unit6.Line("Factored Moment Capacity at Node      = N/A");
    else Value_Line("Factored Moment Capacity at Node      = ", F(p.LRFDPerf_Moment_Capacity(s, j), 15, 0), unit);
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

double fn_LRFD_Interpolated_Capacity(double P, double phi, int n, const double* T, const double* Mn) {
    if (P <= phi * T[0]) return phi * Mn[0];
    if (P >= phi * T[n - 1]) return phi * Mn[n - 1];
    int k = 0;
    while (k < n - 2 && !(phi * T[k + 1] >= P)) ++k;
    return phi * Mn[k] + (P - phi * T[k]) * (Mn[k + 1] - Mn[k]) / (T[k + 1] - T[k]);
}

void Write_LRFD_Performance_Table() {
    Perf.Num_LRFD_Fail_Entries = 0;
    Write_Heading();
    Form_Performance();
    for (int j = 1; j <= Combination_Count(); ++j)
        for (int s = 1; s <= Section_Count(); ++s) Write_Row(s, j);
    Write_Count_Lines();
}

void Write_Max_Capacity_Usage() {
    // Without an analysed combination there is no usage to name.
    if (!Any_Analysed()) return;
    Write_Moment_Usage();
    if (Sections.b_Sect_Shear_Given(1)) Write_Shear_Usage();
}

} // namespace quarn
