// Hybrid liquefied sand: the lower envelope of the dilative power curve of
// liquefied sand and a residual-strength curve shaped like soft clay's (a
// cube-root parabola to a plateau), with the residual strength and strain
// at half strength from the input or from the corrected blow count. All
// curve arithmetic is in metres and kilonewtons; a US customary run
// converts on entry to each depth and back. How the two curves cross sets
// the printed description and the spacing of the printed points only.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "common/control_tables.hpp"
#include "common/error_state.hpp"
#include "common/model_keys.hpp"
#include "common/node_arrays.hpp"
#include "common/node_layers.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/soil_tables.hpp"
#include "common/unit_constants.hpp"
#include "common/unit_labels.hpp"
#include "soil/liquefied_sand.hpp"
#include "soil/py_dispatch.hpp"
#include "soil/py_models.hpp"
#include "soil/py_node_loop.hpp"
#include "soil/soil_lookups.hpp"

namespace quarn {

namespace {

constexpr ModelCode kModel = ModelCode::HybridLiquefiedSand;
constexpr int kPrintedPoints = 17;
// Strain at half strength from the blow count: 0.1537 e^(-0.229 N), kept
// within the range of the correlation's data.
constexpr double kLowestEpsilon50 = 0.0005, kHighestEpsilon50 = 0.05;
// Fewest blows of the residual-strength correlation; below, no strength.
constexpr double kFewestBlows = 5.0;
// Deepest normalised depth of the criterion's field tests, m.
constexpr double kDeepestTested = 6.0;

// How the dilative and the residual curves cross.
enum class Crossing { kNone = 0, kDilativeBelow = 1, kOnce = 2, kBeforeCap = 3, kTwice = 4, kDilativeOnly = 5 };

// The two curves of one depth, in metres and kilonewtons.
struct HybridCurve {
    double N = 0.0;           // (N1)60-cs at the depth
    bool Sr_from_N = false;   // residual strength from the blow count
    double Sr = 0.0;          // residual strength, psi or kPa
    bool eps_input = false;   // strain at half strength as input
    double eps50 = 0.0;
    double gamma = 0.0;       // average effective unit weight, run units
    double bm = 0.0, zn = 0.0, Pd = 0.0;
    LiquefiedSandCurve c;
    double pu_d = 0.0, yu_d = 0.0;             // dilative plateau and where it starts
    double pu_r = 0.0, y50 = 0.0, yu_r = 0.0;  // residual curve
    double y_i1 = 0.0, p_i1 = 0.0;             // where the rising dilative curve meets the parabola
    double y_i2 = 0.0;                         // where the parabola reaches the dilative plateau
    double y_i = 0.0;                          // where the dilative curve reaches the residual plateau
    Crossing crossing = Crossing::kNone;
};

double Dilative(const HybridCurve& h, double y) {
    if (y > h.yu_d) return h.pu_d;
    return h.Pd * h.c.A * std::pow(kMillimetresPerMetre * h.c.B * y, h.c.C);
}

double Residual(const HybridCurve& h, double y) {
    if (y > h.yu_r) return h.pu_r;
    return 0.5 * h.pu_r * std::cbrt(y / h.y50);
}

// p (kN/m) at y (m): the lower of the two curves.
double Hybrid(const HybridCurve& h, double y) { return std::min(Dilative(h, y), Residual(h, y)); }

// Linear in x between the two rows of `column` for layer L, placed at the
// layer's top and bottom.
double Layer_Value(const Array<double, kMaxStrengthRows>& column, int L, double x) {
    return Across_Layer(L, x, column(2 * L - 1), column(2 * L));
}

// The curves at a depth; false when a lookup raised an error.
bool Build_Curve(int L, const PYNode& f, HybridCurve& h) {
    const bool us = US_Run();
    h.gamma = fn_AvgUnitWeightToDepth(f.x);
    if (Failed()) return false;
    h.bm = us ? f.b * kMetresPerInch : f.b;
    h.Pd = Hybrid_Diameter_Factor(h.bm);

    h.N = Layer_Value(Strength.LayerSPT, L, f.x);
    const SoilStrengthTable& s = Strength;
    h.Sr_from_N = s.LayerResidualStrength(2 * L - 1) <= 0.0 && s.LayerResidualStrength(2 * L) <= 0.0;
    if (h.Sr_from_N) h.Sr = h.N < kFewestBlows ? 0.0 : Residual_Strength_From_Blow_Count(h.N, us);
    else h.Sr = Layer_Value(s.LayerResidualStrength, L, f.x);
    const double eps_read = fn_SoilCol4AtDepth(f.x);
    h.eps_input = eps_read > 0.0;
    h.eps50 = h.eps_input ? eps_read
                          : std::clamp(0.1537 * std::exp(-0.229 * h.N), kLowestEpsilon50, kHighestEpsilon50);

    // Residual curve: soft clay's ultimate resistance with the residual
    // strength, at the depth below the pile head.
    if (h.Sr > 0.0) {
        const double p = std::min((3.0 + h.gamma * f.x / h.Sr + 0.5 * f.x / f.b) * h.Sr * f.b, 9.0 * h.Sr * f.b);
        h.pu_r = us ? p / kLbInPerKNm : p;
    }
    h.y50 = 2.5 * h.eps50 * h.bm;
    h.yu_r = 8.0 * h.y50;

    // Dilative curve.
    const double z_m = us ? f.z * kMetresPerInch : f.z;
    const double gamma_kn = us ? h.gamma * kKNm3PerPci : h.gamma;
    h.zn = L == 1 ? z_m : z_m * gamma_kn / 10.0;
    h.c = Liquefied_Sand_Curve(h.zn);
    h.pu_d = h.Pd * std::min(h.c.p150, kLiquefiedSandCap);
    h.yu_d = h.c.p150 < kLiquefiedSandCap
                 ? 0.15
                 : std::pow(h.pu_d / (h.Pd * h.c.A), 1.0 / h.c.C) / h.c.B / kMillimetresPerMetre;

    // Where the curves meet.
    const double k_d = h.Pd * h.c.A * std::pow(kMillimetresPerMetre * h.c.B, h.c.C);
    h.y_i1 = std::pow(h.pu_r * std::cbrt(1.0 / h.y50) / (2.0 * k_d), 1.0 / (h.c.C - 1.0 / 3.0));
    h.p_i1 = h.Pd * h.c.A * std::pow(kMillimetresPerMetre * h.c.B * h.y_i1, h.c.C);
    h.y_i2 = h.y50 * std::pow(2.0 * h.pu_d / h.pu_r, 3);
    h.y_i = std::pow(h.pu_r / (h.Pd * h.c.A * std::pow(h.c.B, h.c.C)), 1.0 / h.c.C) / kMillimetresPerMetre;
    const bool F1 = h.yu_r > h.yu_d, F2 = h.pu_d > h.pu_r, F3 = h.y_i1 > h.yu_d;
    if (F1 && !F2 && F3) h.crossing = Crossing::kDilativeBelow;
    else if (F1 && F2 && !F3) h.crossing = Crossing::kOnce;
    else if (!F1 && F2 && F3) h.crossing = Crossing::kBeforeCap;
    else if (F1 && !F2 && !F3) h.crossing = Crossing::kTwice;
    else if (!F1 && !F2 && F3) h.crossing = Crossing::kDilativeOnly;
    else h.crossing = Crossing::kNone;
    return true;
}

// Deflections of the printed curve (m), by how the curves cross.
void Printed_Deflections(const HybridCurve& h, double (&y)[kPrintedPoints]) {
    const auto dilative_spacing = [&] {
        for (int j = 1; j <= 16; ++j) y[j - 1] = (j - 1) * h.yu_d / 15.0;
        y[16] = 1.5 * h.yu_d;
    };
    switch (h.crossing) {
    case Crossing::kTwice:
        for (int j = 1; j <= 9; ++j) y[j - 1] = (j - 1) * h.y_i1 / 8.0;
        for (int k = 1; k <= 6; ++k) y[9 + k - 1] = h.y_i1 + k * (h.y_i2 - h.y_i1) / 7.0;
        y[15] = h.y_i2;
        y[16] = 1.5 * h.y_i2;
        return;
    case Crossing::kOnce: {
        // Without residual strength nothing crosses: the dilative spacing.
        if (!(h.pu_r > 0.0)) break;
        // The share of the points below the crossing, kept within the 15
        // points before the plateau.
        const double share = std::trunc(17.0 * h.p_i1 / h.pu_r) - 1.0;
        int nf = 1;
        if (share > 15.0) nf = 15;
        else if (share >= 1.0) nf = static_cast<int>(share);
        y[0] = 0.0;
        for (int j = 2; j <= nf; ++j) y[j - 1] = (j - 1) * h.y_i1 / (nf - 1);
        for (int k = 1; k <= 15 - nf; ++k) y[nf + k - 1] = h.y_i1 + k * (h.yu_r - h.y_i1) / (16 - nf);
        y[15] = std::max(h.yu_d, h.yu_r);
        y[16] = 1.5 * y[15];
        return;
    }
    case Crossing::kBeforeCap:
        for (int j = 1; j <= 16; ++j) y[j - 1] = (j - 1) * h.y_i / 15.0;
        y[16] = 1.5 * h.y_i;
        return;
    case Crossing::kDilativeBelow:
    case Crossing::kDilativeOnly:
    case Crossing::kNone:
        break;
    }
    dilative_spacing();
}

void Write_Block(int L, const PYNode& f, const HybridCurve& h) {
    const bool us = US_Run();
    const double per_large = us ? kInchesPerFoot : 1.0;
    const double length = us ? 1.0 / kMetresPerInch : 1.0;  // m to run units
    const double force = us ? kLbInPerKNm : 1.0;             // kN/m to run units
    const std::string_view large = Units.Unit_Length_Large.trimmed();
    const std::string_view run_length = Units.Unit_Length.trimmed();
    const std::string_view line_load = Units.Unit_Line_Load.trimmed();
    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.Line("p-y Curve Computed Using the Hybrid Model for Liquefied Sand");
    Unit6.Line(std::string(60, '-'));
    Unit6.End_Line();
    Write_PY_Value_Line("Depth of top of Layer " + Format_I0(L) + " below pile head  ",
                        F(Layers.XLayerTop(L) / per_large, 12, 3), large);
    Write_PY_Value_Line("Depth of p-y curve below pile head      ", F(f.x / per_large, 12, 3), large);
    Write_PY_Value_Line("Depth of p-y curve below ground surface ", F(f.z / per_large, 12, 3), large);
    if (L > 1) Write_PY_Value_Line("Normalized depth below ground surface in meters", F(h.zn, 12, 3), "m");
    if (us)
        Write_PY_Value_Line("Pile Diameter", F(f.b, 12, 3), run_length);
    else
        Write_PY_Value_Line("Pile Diameter", F(kMillimetresPerMetre * f.b, 12, 3), Units.Unit_Length_Small.trimmed());
    Write_PY_Value_Line("Pile Diameter in meters ", F(h.bm, 12, 3), "m");
    if (us) {
        Write_PY_Value_Line("Average Effective Unit Weight", F(h.gamma, 12, 5), Units.Unit_Subgrade_Modulus.trimmed());
        Write_PY_Value_Line("Average Effective Unit Weight", F(h.gamma * kCubicInchesPerCubicFoot, 12, 3),
                            Units.Unit_Unit_Weight.trimmed());
    } else {
        Write_PY_Value_Line("Average Effective Unit Weight", F(h.gamma, 12, 3), Units.Unit_Unit_Weight.trimmed());
    }
    if (h.Sr_from_N) {
        Write_PY_Value_Line("Input value for SPT blowcount (N1)60-cs", F(h.N, 12, 1));
        Write_PY_Value_Line("Computed value for residual shear strength",
                            F(us ? h.Sr * kSquareInchesPerSquareFoot : h.Sr, 12, 4), Units.Unit_Pressure.trimmed());
    }
    Write_PY_Value_Line(h.eps_input ? "Input value for Epsilon_50" : "Value of Epsilon_50 computed from STP blowcount",
                        F(h.eps50, 12, 4));
    if (h.c.A > 0.0001) Write_PY_Value_Line("A Coefficient ", F(h.c.A, 12, 6));
    else Write_PY_Value_Line("A Coefficient ", ES(h.c.A, 12, 5));
    Write_PY_Value_Line("B Coefficient ", F(h.c.B, 12, 6));
    Write_PY_Value_Line("C Coefficient ", F(h.c.C, 12, 6));
    Write_PY_Value_Line("Diameter Factor Pd", F(h.Pd, 12, 6));
    Write_PY_Value_Line("Y50 on Residual Curve", F(h.y50 * length, 12, 5), run_length);
    Write_PY_Value_Line("Yu on Residual Curve", F(h.yu_r * length, 12, 5), run_length);
    Write_PY_Value_Line("Pu on Residual Curve", F(h.pu_r * force, 12, 3), line_load);
    Write_PY_Value_Line("Yu on Dilative Curve ", F(h.yu_d * length, 12, 5), run_length);
    Write_PY_Value_Line("Pu on Dilative Curve", F(h.pu_d * force, 12, 3), line_load);
    const std::string_view count = "Number of intersection points between curves";
    switch (h.crossing) {
    case Crossing::kTwice:
        Write_PY_Value_Line(count, I(2, 12));
        Write_PY_Value_Line("First intersection point y_1i ", F(h.y_i1 * length, 12, 5), run_length);
        Write_PY_Value_Line("First intersection point p_1i ", F(h.p_i1 * force, 12, 3), line_load);
        Write_PY_Value_Line("Second intersection point y_2i ", F(h.y_i2 * length, 12, 5), run_length);
        Write_PY_Value_Line("Second intersection point p_2i ", F(h.pu_d * force, 12, 3), line_load);
        break;
    case Crossing::kOnce:
        Write_PY_Value_Line(count, I(1, 12));
        Write_PY_Value_Line("Intersection point y_i ", F(h.y_i1 * length, 12, 5), run_length);
        Write_PY_Value_Line("Intersection point p_i ", F(h.p_i1 * force, 12, 3), line_load);
        break;
    case Crossing::kBeforeCap:
        Write_PY_Value_Line(count, I(1, 12));
        Write_PY_Value_Line("Intersection point y_i ", F(h.y_i * length, 12, 5), run_length);
        Write_PY_Value_Line("Intersection point p_i ", F(h.pu_r * force, 12, 3), line_load);
        break;
    case Crossing::kDilativeBelow:
    case Crossing::kDilativeOnly:
        Write_PY_Value_Line(count, I(0, 12));
        break;
    case Crossing::kNone:
        break;
    }
    Write_PY_Value_Line("Upper limit for Pu", F(h.pu_d * force, 12, 3), line_load);
    Write_PY_Value_Line("p-multiplier", F(f.pm, 12, 5));
    Write_PY_Value_Line("y-multiplier", F(f.ym, 12, 5));
    Unit6.End_Line();
    if (L > 1) {
        Unit6.Line("The depth of the p-y curve was normalized to the initial vertical stress divided ");
        Unit6.Line(us ? "by 63.66 pcf(10 kN/cu. m.), as recommended by Rollins, et al. (2005)"
                      : "by 10 kN/cu. m., as recommended by Rollins, et al. (2005)");
    }
    if (h.zn > kDeepestTested) {
        Unit6.Line("WARNING: The normalized depth of the p-y curve is deeper than the maximum depth ");
        Unit6.Line(us ? "of 19.69 feet (6.0 meters) recommended by Rollins, et al. (2005)"
                      : "of 6.0 meters recommended by Rollins, et al. (2005)");
    }
}

// The note after a layer's printed curves, by how its last curve's curves
// cross.
void Write_Crossing_Note(Crossing crossing) {
    switch (crossing) {
    case Crossing::kDilativeBelow:
        Unit6.Line("NOTE: The dilative curve defines the whole p-y curve for liquefied sand ");
        Unit6.Line("because it underlies the residual stress curve.");
        return;
    case Crossing::kOnce:
        Unit6.Line("NOTE: The lower section of the p-y curve is defined by dilative curve for ");
        Unit6.Line("liquefied sand and the upper section is defined by residual stress curve.");
        Unit6.Line("The intersection point of the two curves is detailed above.");
        return;
    case Crossing::kBeforeCap:
        Unit6.Line("NOTE: The dilative curve for liquefied sand intercepts the residual stress ");
        Unit6.Line(US_Run() ? "curve at a pile displacement less than 5.906 inches (150 mm)."
                            : "curve at a pile displacement less than 0.150 meters (150 mm).");
        Unit6.Line("The intersection point of the two curves is detailed above.");
        return;
    case Crossing::kTwice:
        Unit6.Line("NOTE: The dilative and residual stress curves used to compute this p-y curve ");
        Unit6.Line("cross twice and the hybrid p-y curve is defined by the lower portions of the ");
        Unit6.Line("two curves. The first section of the p-y curve is defined by the dilative ");
        Unit6.Line("curve for liquefied sand, the middle section of the p-y curve is defined by ");
        Unit6.Line("the parabolic section of the residual strength curve, and the upper section ");
        Unit6.Line("of the p-y curve is defined by the peak strength of the dilative curve for ");
        Unit6.Line("liquefied sand. The intersection points of the two curves are detailed above.");
        return;
    case Crossing::kDilativeOnly:
    case Crossing::kNone:
        return;
    }
}

} // namespace

void Compute_Hybrid_Liquefied_Sand_PY_Curve(int L) {
    struct Model {
        int L;
        double length, force;  // metres and kN/m of the curves to the run's units
        bool printed = false;
        Crossing last = Crossing::kNone;
        HybridCurve h{};
        double y[kPrintedPoints]{};
        bool Build(const PYNode& f, int) {
            h = HybridCurve{};
            if (!Build_Curve(L, f, h)) return false;
            Printed_Deflections(h, y);
            return true;
        }
        double Scale(const PYNode&) const { return h.y50 * length; }
        double Modulus(const PYNode& f) const {
            // At zero deflection the secant to the first printed point stands
            // for the initial slope, so that the first pass has soil.
            double y_run = PY_Effective_Deflection(f);
            if (y_run == 0.0) y_run = y[1] * length;
            const double p_run = Hybrid(h, y_run / length) * force;
            return y_run > 0.0 ? f.pm * p_run / (f.ym * y_run) : 0.0;
        }
        void Print(const PYNode& f, int) {
            Write_Block(L, f, h);
            Write_PY_Curve_Table(
                f, kPrintedPoints, y[kPrintedPoints - 1] * length, [&](int j) { return y[j - 1] * length; },
                [&](double y_run) { return f.pm * (Hybrid(h, y_run / length) * force); });
            Unit6.End_Line();
            printed = true;
            last = h.crossing;
        }
    };
    const bool us = US_Run();
    Model m{L, us ? 1.0 / kMetresPerInch : 1.0, us ? kLbInPerKNm : 1.0, false, Crossing::kNone, {}, {}};
    if (!Walk_PY_Nodes(kModel, PYSides::One, m)) return;
    if (m.printed) Write_Crossing_Note(m.last);
}

namespace {

// Residual strength of hybrid liquefied sand at x in layer L (psi or kPa).
double Residual_Strength(int L, double x) {
    const SoilStrengthTable& s = Strength;
    const double R_top = s.LayerResidualStrength(2 * L - 1), R_bot = s.LayerResidualStrength(2 * L);
    if (R_top > 0.0 || R_bot > 0.0) return Across_Layer(L, x, R_top, R_bot);
    const double N = Across_Layer(L, x, s.LayerSPT(2 * L - 1), s.LayerSPT(2 * L));
    const bool us = US_Run();
    if (N >= 5.0) return Residual_Strength_From_Blow_Count(N, us);
    // Below 5 blows the integral runs linearly to the value at 5 (87.93 psf).
    const double psf = 87.928907 * N / 5.0;
    return us ? psf / kSquareInchesPerSquareFoot : psf / kPsfPerKPa;
}

} // namespace

double Ultimate_Hybrid_Liquefied_Sand(int L, const UltimatePoint& q) {
    const bool us = US_Run();
    const double b = q.b, g = q.g, gamma = q.gamma;
    const double p_liq = Liquefied_Sand_Ultimate_kNm(L, q);
    const double Sr = Residual_Strength(L, q.x);
    double p_clay = std::min(9.0 * b * Sr, b * Sr * (3.0 + gamma * g / Sr + 0.5 * g / b));
    if (us) p_clay /= kLbInPerKNm;
    const double pu = std::min(p_clay, p_liq);
    return us ? pu * kLbInPerKNm : pu;
}

} // namespace quarn
