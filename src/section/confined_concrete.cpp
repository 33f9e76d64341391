// Confined concrete properties by Mander's model.
#include "section/confined_concrete.hpp"

#include <algorithm>
#include <cmath>

#include "common/error_state.hpp"
#include "common/model_keys.hpp"
#include "common/output_unit.hpp"
#include "common/pile_sections.hpp"
#include "common/report_primitives.hpp"
#include "common/unit_constants.hpp"
#include "common/unit_labels.hpp"
#include "section/section_work_state.hpp"

namespace quarn {

namespace {

// Ultimate strain of the transverse steel when the bars do not harden.
constexpr double kDefaultUltimateStrain = 0.09;
// 57000 sqrt(f'c) in psi, for f'c in kPa: converted to psi and back.
constexpr double kModulusSI = 393001.165710576;

// Writes the label, then "= " from column 56 and the value in a field of 12; each caller ends the
// line itself, with a unit or a blank line.
void Value_Line(const char* label, double value) {
    Unit6.Put(label, T(56), "= ");
    Write_Real_In_Width(value, 12);
}

} // namespace

// Mander's confined strength with x = fl / fc. With fl = 0 the bracket is 2.254 - 1.254 = 1, so
// fcc = fc; with x = 0.1 it is 2.254 * 1.3394 - 0.2 - 1.254 ≈ 1.565, so fcc ≈ 1.565 fc.
double fn_ConfinedStrength(double fc, double fl) {
    const double x = fl / fc;
    return fc * (2.254 * std::sqrt(1.0 + 7.94 * x) - 2.0 * x - 1.254);
}

// Finds the confinement ratio rho and effectiveness ke for the section type, then the lateral
// pressure, fcc, ecc, ecu and r. Compute_Confined_Concrete_Stresses reads these four from the work
// state. The routine then writes them to the report.
void Compute_Confined_Concrete_Properties() {
    SectionWorkState& w = SectionWork;
    const PileSection& p = Sections;
    const int s = Err.i_Section;
    const bool us = w.i_SectionCode == Keys.i_USCS;

    double as = 0.0;
    // The sum stops at kMaxSectionBars even when Num_Bars is larger.
    for (int i = 1; i <= w.Num_Bars && i <= kMaxSectionBars; ++i) as += w.Bar_Area(i);
    w.Total_Bar_Area = as;

    // USCS input in psi becomes ksi here; SI values are used in the section's own unit.
    const double fc = us ? p.Sect_Fc(s) / kPsiPerKsi : p.Sect_Fc(s);
    const double fyh = us ? p.Sect_Confinement_Values(3, s) / kPsiPerKsi
                          : p.Sect_Confinement_Values(3, s);
    const double asp = p.Sect_Confinement_Values(1, s);
    const double db = p.Sect_Confinement_Values(2, s);
    const double spacing = p.Sect_Confinement_Values(7, s);
    const int n = p.i_Sect_Confinement_Ints(3, s);
    const double c = p.Sect_Layout_Clear_Cover(s);
    const double B = p.Sect_Steel_Dim1(s);
    const double H = p.Sect_Steel_Dim2(s);
    const double D = p.Sect_Diameter(s);
    // For example, spacing 6, n = 1 and db = 0.5 give h = 2.75.
    const double h = (spacing - n * db) / 2.0;  // half the clear spacing

    double rho = 0.0;
    double ke = 0.0;
    bool circular = false;
    double ds = 0.0;
    // bc and dc are the core sides from B and H, less twice the cover and plus one tie diameter.
    // They are used in both ke and rho.
    if (p.i_Sect_Type(s) == kSectRectangularConcrete && !p.b_Sect_Rebar_Flag2(s)) {
        const double nx = p.i_Sect_Confinement_Ints(4, s);
        const double ny = p.i_Sect_Confinement_Ints(5, s);
        const double bc = B + db - 2.0 * c;
        const double dc = H + db - 2.0 * c;
        ke = (1.0 - (2.0 * (nx + ny) / 6.0) / nx / ny) * (1.0 - h / bc) * (1.0 - h / dc) /
             (1.0 - as / (bc * dc));
        rho = (nx / bc) * n * asp / spacing + n * asp * (ny / dc) / spacing;
    } else if (p.i_Sect_Type(s) == kSectRectangularConcrete) {
        circular = true;
        ds = db - 2.0 * c + std::min(H, D);
    } else if (p.i_Sect_Type(s) == kSectDrilledShaft) {
        circular = true;
        ds = db - 2.0 * c + D;
    }
    // Section types matched by none of the branches keep rho = ke = 0, so fl = 0 and fcc = fc. The
    // strains then come out as ecc = 0.002 and ecu = 0.004.
    if (circular) {
        const double f = 1.0 - h / ds;
        ke = f / (1.0 - as / (kQuarterPi * ds * ds));
        if (p.i_Sect_Confinement_Ints(1, s) == 1) ke *= f;  // spirals
        rho = 4.0 * n * asp / (ds * spacing);
    }

    const double fl = 0.5 * fyh * rho * ke;
    const double fcc = fn_ConfinedStrength(fc, fl);
    w.b_Strain_Hardening = p.b_Sect_Strain_Hardening(s);
    w.Steel_Ultimate_Strain = p.Sect_Confinement_Values(6, s);
    w.Strain_Hardening_Values(1) = p.Sect_Confinement_Values(4, s);
    w.Strain_Hardening_Values(2) = p.Sect_Confinement_Values(5, s);
    // Without strain hardening, the steel ultimate strain is taken as 0.09.
    const double esu = w.b_Strain_Hardening ? w.Steel_Ultimate_Strain : kDefaultUltimateStrain;
    const double ecu = 0.004 + 1.4 * rho * fyh * esu / fcc;
    const double ecc = 0.002 * (1.0 + 5.0 * (fcc / fc - 1.0));
    const double ec = us ? 57.0 * std::sqrt(kPsiPerKsi * fc) : kModulusSI * std::sqrt(kPsiPerKPa * fc);
    // r = Ec / (Ec - Esec) with Esec = fcc / ecc. Ec is in ksi for USCS and in kPa for SI.
    const double r = ec / (ec - fcc / ecc);
    w.Confined_Peak_Stress = fcc;
    w.Confined_Peak_Strain = ecc;
    w.Confined_Ultimate_Strain = ecu;
    w.Mander_r = r;

    Value_Line("rho_s", rho);
    Write_Blank_Line();
    Value_Line("ke", ke);
    Write_Blank_Line();
    // USCS stresses go back to psi for the report under the output stress unit; SI stresses keep
    // the section's stress label.
    const double to_report = us ? kPsiPerKsi : 1.0;
    const std::string_view unit = us ? Units.Unit_Stress.view() : w.Sect_Label_Stress.view();
    Value_Line("f'cc", to_report * fcc);
    Write_Trimmed_String(unit);
    Value_Line("f'l", to_report * fl);
    Write_Trimmed_String(unit);
    Value_Line("Epsilon cc", ecc);
    Write_Blank_Line();
    Value_Line("Epsilon cu", ecu);
    Write_Blank_Line();
    Value_Line("r", r);
    Write_Blank_Line();
}

} // namespace quarn
