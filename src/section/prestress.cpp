// Prestress strains and the PCI capacity estimates of a prestressed section.
#include "section/prestress.hpp"

#include <string>
#include <string_view>

#include "common/error_numbers.hpp"
#include "common/error_state.hpp"
#include "common/message_box.hpp"
#include "common/model_keys.hpp"
#include "common/output_unit.hpp"
#include "common/pile_sections.hpp"
#include "common/unit_constants.hpp"
#include "common/unit_labels.hpp"
#include "section/section_work_state.hpp"
#include "section/steel_models.hpp"

namespace quarn {

namespace {

// US customary forces are in pounds against areas times ksi.

struct PciMoment {
    // The factor of D As fpu that gives the nominal moment.
    double m;
    // The equation text for the report. A null label marks a type that has no PCI factor.
    const char* label;
};

// The factor m of Mn = m D As fpu by the section type.
PciMoment Pci_Moment(int type) {
    // A type outside the six prestressed types gets factor 0 and no label. The moment estimate
    // then comes out 0, and the label already stored in the working state is kept.
    switch (type) {
    case kSectRoundPrestressed: return {0.32, "Mn = 0.32 D As fpu "};
    case kSectRoundPrestressedVoid: return {0.34, "Mn = 0.34 D As fpu"};
    case kSectSquarePrestressed: return {0.37, "Mn = 0.37 D As fpu"};
    case kSectSquarePrestressedVoid: return {0.38, "Mn = 0.38 D As fpu"};
    case kSectOctagonalPrestressed: return {0.32, "Mn = 0.32 D As fpu"};
    case kSectOctagonalPrestressedVoid: return {0.34, "Mn = 0.34 D As fpu"};
    default: return {0.0, nullptr};
    }
}

// Writes the error block, then stops through Stop_On_Runtime_Error. The caller tests Failed() to
// learn whether to go on.
void Raise_Area_Error(int n, const char* what, double value) {
    Unit6.Line(Runtime_Error_Title(n));
    Unit6.End_Line();
    Unit6.Line("An error occurred in the computation of stresses due to prestressing.");
    Unit6.Line("The computed area of ", what, " in the section is less than 0.0.");
    Unit6.Line("The computed value is ", F0(value, 5));
    Stop_On_Runtime_Error(n);
}

// Writes the label, then "= " at column 56 and the value. The unit follows one space later, and
// only when one is given.
void Line(std::string_view label, const Edit& value, std::string_view unit = {}) {
    if (unit.empty()) Unit6.Line(label, T(56), "= ", value);
    else Unit6.Line(label, T(56), "= ", value, X(1), unit);
}

} // namespace

void Calc_Bending_Strains_Due_To_Prestressing() {
    SectionWorkState& w = SectionWork;
    // The prestress state belongs to the first moment-curvature point.
    w.i_MPhi_Point = 1;

    double ac = 0.0;
    double as = 0.0;
    for (int i = 1; i <= w.Num_Slices; ++i) ac += w.ConcreteSliceArea(i);
    for (int i = 1; i <= w.Num_Slices; ++i) as += w.RebarSliceArea(i);
    w.Prestress_Steel_Area = as;
    // Slice strains start at zero, so the prestress state does not start from strains already in
    // the slices.
    for (int i = 1; i <= w.Num_Slices; ++i) w.SliceStrain(i) = 0.0;

    // A zero area would divide by zero in eps_c below. If stopping leaves Failed() unset, the
    // computation carries on.
    if (ac <= 0.0) {
        Raise_Area_Error(kRuntimeErrorNoConcreteArea, "concrete", ac);
        if (Failed()) return;
    }
    if (as <= 0.0) {
        Raise_Area_Error(kRuntimeErrorNoStrandArea, "steel", as);
        if (Failed()) return;
    }

    const bool us = w.i_SectionCode == Keys.i_USCS;
    // k turns pound forces into kips, to match areas times ksi.
    const double k = us ? kPoundsPerKip : 1.0;
    const double P = w.Prestress_Force;
    const double L = w.Prestress_Loss;
    const double pe = (1.0 - L) * P;
    const double ec = w.Ec_Concrete;
    const double es = w.Rebar_Es;
    const double fc = w.Fc;
    const double fpu = w.Rebar_Fy;
    // The compression strain in the concrete from the effective force. For example, P = 400000 lb,
    // a loss of 0.2, Ac = 100 sq in and Ec = 4000 ksi give pe = 320000 and eps_c =
    // 320000/(1000*100*4000) = 0.0008.
    const double eps_c = pe / (k * ac * ec);
    // The strands start where their own stress law gives the effective
    // force: the modulus given for the section need not be the slope of
    // that law, and a strain from it would start them at another force.
    double eps_s = -pe / (k * as * es);
    // When the strand law gives no strain for this force, eps_s keeps the linear estimate, and the
    // steel stress is then taken from that estimate too.
    const bool by_law = Strand_Strain_At_Force(-pe / k, eps_s);
    const double fs = by_law ? -pe / (k * as) : eps_s * es;
    const double ag = ac + as;
    const double eps_cr = w.Eps_Cracking;
    w.Prestress_Strain = eps_c;
    w.Initial_Steel_Strain = eps_s;
    // Pn = (0.85 f'c - 0.60 f_pc) Ag, where f_pc = eps_c Ec; the report prints this same line.
    w.Nom_Axial_Compression = (0.85 * fc - 0.6 * eps_c * ec) * ag;
    const double strands_at_cracking =
        by_law ? Strand_Force_At_Strain(eps_cr + eps_s) : (eps_cr + eps_s) * as * es;
    w.Tension_Cracking_Load = ac * ec * eps_cr + strands_at_cracking;
    // The full strand area at fpu, stored negative as a tension.
    w.Nom_Axial_Tension = -as * fpu;
    // The unfactored axial capacity, used only in the report.
    const double N = (0.33 * fc - 0.27 * eps_c * ec) * ag;

    const PciMoment pci = Pci_Moment(Sections.i_Sect_Type(Err.i_Section));
    if (pci.label != nullptr) w.PCI_Moment_Label = pci.label;
    // Mn = m D As fpu, with SectionDepth taken as D.
    const double mn = pci.m * w.SectionDepth * as * fpu;

    // The values above are refreshed on every call. The report block below is written once per
    // section; the flag that stops it is set at the block's end.
    if (w.b_SectionSetupDone) return;

    const std::string_view force = w.Sect_Label_Force.view();
    const std::string_view stress = w.Sect_Label_Stress.trimmed();
    // Square inches are shown with fewer decimals than square metres.
    const int area_decimals = us ? 3 : 6;
    const std::string area_unit = " sq." + std::string(w.Sect_Label_Length.view());
    Unit6.End_Line();
    Unit6.Line("Computation of Loss of Prestress:");
    Unit6.Line("---------------------------------");
    Unit6.End_Line();
    // Forces are shown divided by k, so in kips in a US run.
    Line("Initial Prestressing Force", F(P / k, 12, 3), force);
    Line("Fraction of Loss of Prestress", F(L, 12, 3));
    Line("Effective Prestressing Force After Losses", F(pe / k, 12, 3), force);
    Unit6.Line("Area of Concrete, Ac      ", T(56), "= ", F(ac, 12, area_decimals), area_unit);
    Unit6.Line("Area of Steel, As         ", T(56), "= ", F(as, 12, area_decimals), area_unit);
    Line("Stress in Concrete After Losses, f_pc", F(eps_c * ec, 12, 3), stress);
    Line("Stress in Steel After Losses", F(fs, 12, 3), stress);
    Line("Compressive Strain in Concrete After Losses", F(eps_c, 12, 7));
    Line("Tensile Strain in Steel After Losses", F(eps_s, 12, 7));
    Line("Axial Tension Load for Cracking of Concrete", F(w.Tension_Cracking_Load, 12, 3),
         w.Sect_Label_Force.trimmed());
    Unit6.End_Line();
    Unit6.Line("Estimated Structural Capacities Computed Using PCI Equations:");
    Unit6.Line("-------------------------------------------------------------");
    Unit6.End_Line();
    Line("Nom. Axial Cap., Pn = (0.85 f'c - 0.60 f_pc) Ag", F(w.Nom_Axial_Compression, 12, 3),
         force);
    Line("Unfac. Axial Load Cap. N  = (0.33 f'c - 0.27 f_pc) Ag", F(N, 12, 3), force);
    Line("Axial Capacity in Tension, Nt = As fpu", F(w.Nom_Axial_Tension, 12, 3), force);
    Unit6.Line("Nom. Moment Capacity, ", w.PCI_Moment_Label.trimmed(), T(56), "= ", F(mn, 12, 3),
               X(1), Units.Unit_Moment.trimmed());
    Unit6.End_Line();
    for (const char* note :
         {"Note:  The estimate of nominal moment capacity is based on equations that    ",
          "assume compressive strength of concrete is 6,000 psi (41.4 MPa), the value   ",
          "of prestress after losses is 700 psi (4.83 MPa), and axial thrust force is   ",
          "zero. When input values for these factors are different, the estimated value ",
          "of nominal moment capacity will differ from the capacity computed by Quarn   ",
          "and should be considered only as an approximate check."})
        Unit6.Line(note);
    Unit6.End_Line();
    w.b_SectionSetupDone = true;
}

} // namespace quarn
