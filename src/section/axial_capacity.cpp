// Axial compression and tension capacities of a section.
#include "section/axial_capacity.hpp"

#include <cmath>
#include <string>

#include "common/model_keys.hpp"
#include "common/output_unit.hpp"
#include "common/unit_constants.hpp"
#include "section/section_work_state.hpp"

namespace quarn {

namespace {

// 7.5 sqrt(f'c) and 57000 sqrt(f'c) with f'c in psi, expressed for f'c in
// ksi (US customary) or in kPa converted to psi and back (SI).
constexpr double kRuptureUS = -0.0075;
// Both US factors are the psi coefficients divided by 1000, which turns the root of f'c in psi
// into ksi. The rupture factors are negative, so Fr_Concrete carries the tension sign used by
// Nom_Axial_Tension.
constexpr double kModulusUS = 57.0;
constexpr double kRuptureSI = -51.71067969876;
constexpr double kModulusSI = 393001.165710576;

// A section with any other code takes the SI branches.
bool Is_US() { return SectionWork.i_SectionCode == Keys.i_USCS; }

// Area inside the outer face and inside the casing.
double Gross_Circle() {
    // The outer face is taken as a circle of diameter Nominal_Depth; only round and cased paths
    // use this area.
    const double D = SectionWork.Nominal_Depth;
    return kPi * D * D / 4.0;
}
double Inside_Casing() {
    // For example, D = 36 and a wall of 0.5 give d = 35.
    const double d = SectionWork.Nominal_Depth - 2.0 * SectionWork.Casing_Wall_Thickness;
    return kPi * d * d / 4.0;
}

void Write_Force_Line(const char* label, double value) {
    Unit6.Line(label, T(56), "= ", F(value, 12, 3), X(1), SectionWork.Sect_Label_Force.view());
}

} // namespace

// This must run before Compute_Axial_Tensile_Capacity, which reads the Total_Bar_Area stored here.
// Round sections whose i_Material_Kind is not 2, and unlisted kinds, return without a line and
// leave Nom_Axial_Compression as it was.
void Compute_Axial_Structural_Capacity() {
    SectionWorkState& w = SectionWork;
    Unit6.End_Line();
    Unit6.Line("Axial Structural Capacities:");
    Unit6.Line(std::string(28, '-'));
    Unit6.End_Line();

    double as = 0.0;
    // Only the first kMaxSectionBars bars are summed, even if Num_Bars is larger.
    for (int i = 1; i <= w.Num_Bars && i <= kMaxSectionBars; ++i) as += w.Bar_Area(i);
    w.Total_Bar_Area = as;

    const double fc = w.Fc;
    const double fy = w.Rebar_Fy;
    const double ag = Gross_Circle();
    const double ai = Inside_Casing();
    // This is the yield force of the casing ring between the outer face and the casing's inside,
    // shared by all cased kinds.
    const double cased = (ag - ai) * w.Steel_Fy;
    bool concrete_line = true;
    switch (w.i_SectionType) {
    case SectionKind::Rectangle:
    case SectionKind::RectangleConfined:
        // For a 24 by 24 section with bar area 8, fc = 4 and fy = 60: 0.85·4·(576 − 8) + 60·8 =
        // 1931.2 + 480 = 2411.2.
        w.Nom_Axial_Compression = 0.85 * fc * (w.Nominal_Width * w.Nominal_Depth - as) + fy * as;
        break;
    case SectionKind::Round:
    case SectionKind::RoundConfined:
        if (w.i_Material_Kind != 2) return;
        w.Nom_Axial_Compression = 0.85 * fc * (ag - as) + fy * as;
        break;
    case SectionKind::Cased:
        w.Nom_Axial_Compression = cased + 0.85 * fc * (ai - as) + fy * as;
        break;
    case SectionKind::CasedPipeCore: {
        const double dc = w.Inner_Diameter;
        // A filled core takes only the shape's steel area from the concrete; an empty one takes
        // the whole circle of Inner_Diameter.
        const double ac = w.b_Core_Filled ? w.Shape_Area : kPi * dc * dc / 4.0;
        w.Nom_Axial_Compression =
            cased + w.Shape_Fy * w.Shape_Area + fy * as + 0.85 * fc * (ai - ac - as);
        break;
    }
    case SectionKind::CasedHCoreStrong:
    case SectionKind::CasedHCoreWeak:
        w.Nom_Axial_Compression =
            cased + w.Shape_Fy * w.Shape_Area + 0.85 * fc * (ai - w.Shape_Area - as) + fy * as;
        break;
    case SectionKind::Pipe:
    case SectionKind::HStrong:
    case SectionKind::HWeak:
        w.Nom_Axial_Compression = w.Shape_Area * w.Steel_Fy;
        concrete_line = false;
        break;
    default:
        return;
    }
    Write_Force_Line(concrete_line ? "Nom. Axial Structural Capacity = 0.85 Fc Ac + Fy As"
                                   : "Nom. Axial Structural Capacity = Fy As",
                     w.Nom_Axial_Compression);
}

// This reads Total_Bar_Area from Compute_Axial_Structural_Capacity, so it must run after it.
// Tensile results come out negative.
void Compute_Axial_Tensile_Capacity() {
    SectionWorkState& w = SectionWork;
    const double fc = w.Fc;
    // A steel section has no concrete; its f'c of 0 would make these values
    // 0/0, and nothing reads them.
    if (fc > 0.0) {
        if (Is_US()) {
            w.Fr_Concrete = kRuptureUS * std::sqrt(kPsiPerKsi * fc);
            w.Ec_Concrete = kModulusUS * std::sqrt(kPsiPerKsi * fc);
        } else {
            w.Fr_Concrete = kRuptureSI * std::sqrt(kPsiPerKPa * fc);
            w.Ec_Concrete = kModulusSI * std::sqrt(kPsiPerKPa * fc);
        }
        // A given Fr replaces the computed one, while Ec_Concrete stays as computed.
        if (w.b_Fr_Given) w.Fr_Concrete = w.Fr_Given;
        w.Eps_Peak = 1.7 * fc / w.Ec_Concrete;
        // For fc = 4 ksi: Fr ≈ −0.474, Ec ≈ 3605 and Eps_Peak ≈ 0.00189. Then √(1 − 0.1186) ≈
        // 0.9388, so Eps_Cracking ≈ −0.0612·0.00189 ≈ −0.000115. The root needs Fr/fc of at least
        // −1.
        w.Eps_Cracking = -(1.0 - std::sqrt(1.0 + w.Fr_Concrete / fc)) * w.Eps_Peak;
    }

    const double as = w.Total_Bar_Area;
    const double fy = w.Rebar_Fy;
    const double es = w.Rebar_Es;
    const double ec = w.Ec_Concrete;
    const double eps_cr = w.Eps_Cracking;
    const double D = w.Nominal_Depth;
    const double ag = Gross_Circle();
    // The load is zeroed first, so steel shapes, which skip the cracking line, keep 0.
    w.Tension_Cracking_Load = 0.0;
    bool cracking = true;
    switch (w.i_SectionType) {
    case SectionKind::Rectangle:
    case SectionKind::RectangleConfined: {
        const double ac = w.Nominal_Width * D - as;
        w.Tension_Cracking_Load = (es * as + ec * ac) * eps_cr;
        w.Nom_Axial_Tension = -fy * as;
        break;
    }
    case SectionKind::Round:
    case SectionKind::RoundConfined: {
        // As in compression, this returns before any line is written and leaves Nom_Axial_Tension
        // unchanged.
        if (w.i_Material_Kind != 2) return;
        const double ac = ag - as;
        w.Tension_Cracking_Load = (es * as + ec * ac) * eps_cr;
        w.Nom_Axial_Tension = -fy * as;
        break;
    }
    case SectionKind::Cased: {
        const double d = D - 2.0 * w.Casing_Wall_Thickness;
        // Casing_Area is stored in SectionWork, and its ring is taken out of the concrete area.
        w.Casing_Area = kPi * (D * D - d * d) / 4.0;
        const double acas = w.Casing_Area;
        const double ac = ag - acas - as;
        w.Tension_Cracking_Load = (w.Steel_E * acas + es * as + ec * ac) * eps_cr;
        w.Nom_Axial_Tension = -(w.Steel_Fy * acas + fy * as);
        break;
    }
    case SectionKind::CasedPipeCore:
    case SectionKind::CasedHCoreStrong:
    case SectionKind::CasedHCoreWeak: {
        const double d = D - 2.0 * w.Casing_Wall_Thickness;
        w.Casing_Area = kPi * (D * D - d * d) / 4.0;
        const double acas = w.Casing_Area;
        const double dc = w.Inner_Diameter;
        // An unfilled pipe core leaves concrete only between the casing and the core: the circle
        // of D minus the core circle, the casing and the bars. Other cores take the shape's steel
        // area out of the gross circle.
        const double ac = (w.i_SectionType == SectionKind::CasedPipeCore && !w.b_Core_Filled)
                              ? kPi * (D * D - dc * dc) / 4.0 - acas - as
                              : ag - w.Shape_Area - acas - as;
        w.Tension_Cracking_Load =
            (w.Shape_E * w.Shape_Area + w.Steel_E * acas + es * as + ec * ac) * eps_cr;
        w.Nom_Axial_Tension = -(w.Shape_Fy * w.Shape_Area + w.Steel_Fy * acas + fy * as);
        break;
    }
    case SectionKind::Pipe:
    case SectionKind::HStrong:
    case SectionKind::HWeak:
        w.Nom_Axial_Tension = -w.Shape_Area * w.Steel_Fy;
        cracking = false;
        break;
    default:
        return;
    }
    if (cracking)
        Write_Force_Line("Tensile Load for Cracking of Concrete", w.Tension_Cracking_Load);
    // This line is written on every path that reaches here, including steel shapes.
    Write_Force_Line("Nominal Axial Tensile Capacity", w.Nom_Axial_Tension);
    Unit6.End_Line();
}

} // namespace quarn
