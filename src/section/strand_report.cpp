// The strands of a prestressed section: their material and table loaded
// into the working state, and their two report blocks.
#include "section/strand_report.hpp"

#include <algorithm>
#include <string>

#include "common/error_state.hpp"
#include "common/model_keys.hpp"
#include "common/output_unit.hpp"
#include "common/pile_sections.hpp"
#include "common/unit_constants.hpp"
#include "common/unit_labels.hpp"
#include "section/section_work_state.hpp"
#include "section/steel_models.hpp"

namespace quarn {

namespace {

// The catalogue's ultimate stresses are in psi.
constexpr double kPascalsPerPsi = 6894.75729;
constexpr int kCableType = 6;  // its SI fpu is in kPa already

struct StrandKind {
    const char* text;        // after "Strand Type" at column 56
    int material;            // i_Material_Kind
    const char* note[2];     // the stress-strain law, when one is printed
};

constexpr StrandKind kStrandKinds[] = {
    {"=    PCI 250", 4,
     {"Stress-strain curve defined using PCI 250 7-wire Lo-lax equation",
      "If eps > 0.0076, fps (ksi) = 250 - 0.04/(eps-0.0064)"}},
    {"=    PCI 270", 5,
     {"Stress-strain curve defined using PCI 270 7-wire Lo-lax equation",
      "If eps > 0.0086 fpu (ksi) = 270 - 0.04/(eps-0.007)"}},
    {"=    PCI 300", 6,
     {"Stress-strain curve defined using grade 300 equation",
      "If eps > 0.0088846 fpu (ksi) = 300 - (0.0835/(eps-0.0071)))"}},
    {"= Smooth 145 ksi bars", 7, {nullptr, nullptr}},
    {"= Smooth 160 ksi bars", 8, {nullptr, nullptr}},
    {"= Deformed bars (150-160 ksi)", 9, {nullptr, nullptr}},
    {"= Cable Fiber Composite Cable (CFCC)", 10, {nullptr, nullptr}},
};
constexpr int kNumStrandKinds = int(sizeof kStrandKinds / sizeof kStrandKinds[0]);

constexpr int kDeformedMaterial = 9;
constexpr int kCableMaterial = 10;

bool Code_Used(int s, int c) {
    const int n = std::clamp(Sections.Num_Sect_Strands(s), 0, kMaxSectionBars);
    for (int i = 1; i <= n; ++i)
        if (Sections.i_Sect_Strand_Size_Code(i, s) == c) return true;
    return false;
}

// Strands given one by one as deformed bars or cables of more than one
// size code: their codes, and whether they differ.
void Mark_Mixed_Codes(int s) {
    SectionWorkState& w = SectionWork;
    const PileSection& p = Sections;
    w.b_Mixed_Strand_Codes = false;
    const int n = std::clamp(p.Num_Sect_Strands(s), 0, kMaxSectionBars);
    if (p.b_Sect_Autoposition_Strands(s) || n < 2) return;
    if (w.i_Material_Kind != kDeformedMaterial && w.i_Material_Kind != kCableMaterial) return;
    bool differ = false;
    for (int i = 1; i <= n; ++i) {
        const int c = p.i_Sect_Strand_Size_Code(i, s);
        if (c < 0 || c > kMaxStrandCode) return;
        if (c != p.i_Sect_Strand_Size_Code(1, s)) differ = true;
    }
    w.b_Mixed_Strand_Codes = differ;
}

// Each code's fpu and Es as the steel laws take them.
void Code_Values(int c, bool si, double& fu, double& es) {
    const SectionWorkState& w = SectionWork;
    es = w.Rebar_Es;
    if (w.i_Material_Kind == kCableMaterial) Get_Cable_Properties(c, si, es, fu);
    else fu = fn_DeformedBarYield(c + 1) * (si ? kKPaPerKsi : 1.0);
}

// Mixed codes: the section's fpu and Es become the means of the codes'
// values weighted by their areas, so that As fpu is the sum of the strands'
// forces at fpu and the prestrain takes every strand's own modulus.
void Weigh_Mixed_Codes(int s, bool si) {
    SectionWorkState& w = SectionWork;
    double as = 0.0;
    double force = 0.0;
    double stiffness = 0.0;
    const int n = std::clamp(Sections.Num_Sect_Strands(s), 0, kMaxSectionBars);
    for (int c = 0; c <= kMaxStrandCode; ++c) {
        double a = 0.0;
        for (int i = 1; i <= n; ++i)
            if (Sections.i_Sect_Strand_Size_Code(i, s) == c) a += Sections.Sect_BarTab_Area(i, s);
        if (!(a > 0.0)) continue;
        double fu = 0.0;
        double es = 0.0;
        Code_Values(c, si, fu, es);
        as += a;
        force += a * fu;
        stiffness += a * es;
    }
    if (!(as > 0.0)) return;
    w.Rebar_Fy = force / as;
    w.Rebar_Es = stiffness / as;
}

} // namespace

void Write_Prestressing_Strand_Data() {
    const int s = Err.i_Section;
    SectionWorkState& w = SectionWork;
    const PileSection& p = Sections;
    const int code = p.i_Sect_Strand_Size(1, s);
    const bool us = w.i_SectionCode == Keys.i_USCS;
    const bool si = w.i_SectionCode == Keys.i_SI;

    w.Prestress_Force = p.Sect_Strand_Props(1, s);
    w.Prestress_Loss = p.Sect_Strand_Props(2, s);
    w.Rebar_Cover = p.Sect_Strand_Cover(s);
    w.Rebar_Es = p.Sect_Rebar_Es(s);
    w.Rebar_Fy = p.Sect_Strand_Value(s);
    if (si && code != kCableType) w.Rebar_Fy = w.Rebar_Fy * kPascalsPerPsi / kPascalsPerKPa;
    else if (us) w.Rebar_Fy = w.Rebar_Fy / kPsiPerKsi;

    const StrandKind* kind = code >= 0 && code < kNumStrandKinds ? &kStrandKinds[code] : nullptr;
    if (kind != nullptr) w.i_Material_Kind = kind->material;

    Unit6.End_Line();
    Unit6.Line("Prestressing Strand Details:");
    Unit6.Line(std::string(28, '-'));
    Unit6.End_Line();
    Mark_Mixed_Codes(s);
    if (kind != nullptr && w.b_Mixed_Strand_Codes) {
        // Each code has its own law: the values the analysis uses, per code.
        Unit6.Line("Strand Type", T(56), kind->text);
        const bool cable = w.i_Material_Kind == kCableMaterial;
        for (int c = 0; c <= kMaxStrandCode; ++c) {
            if (!Code_Used(s, c)) continue;
            double fu = 0.0;
            double es = 0.0;
            Code_Values(c, si, fu, es);
            Unit6.Line("Yield Stress, fpu, of Size Code ", I0(c), T(56), "= ", F(fu, 10, 0), X(1),
                       w.Sect_Label_Stress.view());
            if (cable)
                Unit6.Line("Elasticity Modulus, Es, of Size Code ", I0(c), T(56), "= ",
                           F(es, 10, 0), X(1), w.Sect_Label_Stress.view());
        }
        if (!cable)
            Unit6.Line("Elasticity Modulus, Es", T(56), "= ", F(w.Rebar_Es, 10, 0), X(1),
                       w.Sect_Label_Stress.view());
        Weigh_Mixed_Codes(s, si);
    } else if (kind != nullptr) {
        Unit6.Line("Strand Type", T(56), kind->text);
        Unit6.Line("Yield Stress, fpu", T(56), "= ", F(w.Rebar_Fy, 10, 0), X(1),
                   w.Sect_Label_Stress.view());
        Unit6.Line("Elasticity Modulus, Es", T(56), "= ", F(w.Rebar_Es, 10, 0), X(1),
                   w.Sect_Label_Stress.view());
    }
    // The note follows the material kind, which an unknown code leaves as
    // the previous section had it.
    for (const StrandKind& k : kStrandKinds)
        if (k.material == w.i_Material_Kind)
            for (const char* line : k.note)
                if (line != nullptr) Unit6.Line(line);

    Unit6.Line("Number of Reinforcing Strands", T(56), "= ", I(p.Num_Sect_Strands(s), 10));
    w.Num_Bars = std::clamp(p.Num_Sect_Strands(s), 0, kMaxSectionBars);
    // Strands given one by one have each their own area, listed below, and
    // no cover: the two lines belong to strands the program places.
    if (p.b_Sect_Autoposition_Strands(s)) {
        const int area_decimals = us ? 3 : 7;
        const int cover_decimals = us ? 3 : 5;
        Unit6.Line("Cross-sectional Area of Single Strand", T(56), "= ",
                   F(p.Sect_Strand_Work(2, s), 10, area_decimals), X(1), w.Sect_Label_Area.view());
        Unit6.Line("Concrete Cover Thickness Over Strands", T(56), "= ",
                   F(w.Rebar_Cover, 10, cover_decimals), X(1), w.Sect_Label_Length.view());
    }

    const std::string_view unit = Units.Unit_Length.trimmed();
    Unit6.End_Line();
    Unit6.Line("Prestressing Strand Geometry:");
    Unit6.Line(std::string(29, '-'));
    Unit6.End_Line();
    Unit6.Line("Strand     Diameter       Area            X             Y");
    Unit6.Line("  No.", T(12), unit, T(29), "sq. ", unit, T(43), unit, T(57), unit);
    Unit6.Line("------    ---------    ----------    ----------    ----------");

    const int decimals = us ? 3 : 6;
    for (int i = 1; i <= w.Num_Bars; ++i) {
        w.Bar_Diameter(i) = p.Sect_BarTab_Diameter(i, s);
        w.Bar_X(i) = p.Sect_BarTab_X(i, s);
        w.Bar_Y(i) = p.Sect_BarTab_Y(i, s);
        // Strands the program places are all of the first strand's size.
        w.Bar_Area(i) = p.b_Sect_Autoposition_Strands(s) ? p.Sect_Strand_Work(2, s)
                                                          : p.Sect_BarTab_Area(i, s);
        w.Bar_Code(i) = p.i_Sect_Strand_Size_Code(i, s);
        Unit6.Line(I(i, 4), F(w.Bar_Diameter(i), 14, decimals), F(w.Bar_Area(i), 14, decimals),
                   F(w.Bar_X(i), 14, decimals), F(w.Bar_Y(i), 14, decimals));
    }
}

} // namespace quarn
