// Liquefied sand: the empirical power curve p = Pd A (B y)^C of piles in
// liquefied sand (kN/m against y in mm), whose coefficients follow a depth
// normalised to metres of 10 kN/m3 overburden, capped at 15 kN/m before
// the pile-diameter factor. One curve per depth; no equivalent depth.
#include "soil/liquefied_sand.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "common/control_tables.hpp"
#include "common/error_state.hpp"
#include "common/model_keys.hpp"
#include "common/node_arrays.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/soil_tables.hpp"
#include "common/unit_constants.hpp"
#include "common/unit_labels.hpp"
#include "soil/py_dispatch.hpp"
#include "soil/py_models.hpp"
#include "soil/py_node_loop.hpp"
#include "soil/soil_lookups.hpp"

namespace quarn {

namespace {

constexpr ModelCode kModel = ModelCode::LiquefiedSand;
constexpr int kPrintedPoints = 17;
// 10 kN/m3 in lb/in3: the unit weight that makes a stress in kPa a depth in
// metres.
constexpr double kTenKNm3InPci = 0.0368396;
// lb/in per kN/m, as this model stores it.
// This model's own rounding of the kN/m to lb/in factor.
constexpr double kModelLbInPerKNm = 5.710147152;
// Deflection of the unscaled curve's reference point, mm.
constexpr double kReferenceDeflection = 150.0;
// Deepest normalised depth of the criterion's field tests, m.
constexpr double kDeepestTested = 6.0;
// Printed deflections of a curve that does not reach the cap.
constexpr double kFixedUS[kPrintedPoints] = {0.0, 0.125, 0.25, 0.375, 0.5, 1.0, 1.5, 2.0, 2.5,
                                             3.0, 3.5, 4.0, 4.5, 5.0, 5.5, 5.905511811023622,
                                             6.200787401574804};
constexpr double kFixedSI[kPrintedPoints] = {0.0, 0.003, 0.0065, 0.01, 0.0125, 0.015, 0.03, 0.045, 0.06,
                                             0.075, 0.09, 0.1, 0.115, 0.125, 0.14, 0.15, 0.1575};

// The curve of one depth, in the run's units where it says so.
struct LiqCurve {
    bool us = true;
    double gamma = 0.0;  // average effective unit weight (pci or kN/m3)
    double bm = 0.0;     // pile width, m
    double zn = 0.0;     // normalised depth, m
    double Pd = 0.0;
    LiquefiedSandCurve c;
    double pmax = 0.0;   // run units
    double Yu = 0.0;     // run units
    bool capped = false;
};

double Resistance(const LiqCurve& q, double y) {
    if (q.us)
        return std::min(q.pmax, kModelLbInPerKNm * q.Pd * q.c.A * std::pow(kMillimetresPerInch * y * q.c.B, q.c.C));
    return std::min(q.pmax, q.Pd * q.c.A * std::pow(kMillimetresPerMetre * y * q.c.B, q.c.C));
}

// Deflections of the printed curve (run units).
void Printed_Deflections(const LiqCurve& q, double (&y)[kPrintedPoints]) {
    if (q.capped) {
        for (int j = 1; j <= 16; ++j) y[j - 1] = (j - 1) * q.Yu / 15.0;
        y[16] = 1.05 * q.Yu;
        return;
    }
    const double* fixed = q.us ? kFixedUS : kFixedSI;
    for (int j = 0; j < kPrintedPoints; ++j) y[j] = fixed[j];
}

void Write_Block(int L, const PYNode& f, const LiqCurve& q) {
    const bool us = q.us;
    const double per_large = us ? kInchesPerFoot : 1.0;
    const std::string_view large = Units.Unit_Length_Large.trimmed();
    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.Line("p-y Curve Computed Using Liquefied Sand Criteria");
    Unit6.End_Line();
    Unit6.End_Line();
    Write_PY_Value_Line("Depth of top of Layer " + Format_I0(L) + " below pile head  ",
                        F(Layers.XLayerTop(L) / per_large, 12, 3), large);
    Write_PY_Value_Line("Depth of p-y curve below pile head      ", F(f.x / per_large, 12, 3), large);
    Write_PY_Value_Line("Depth of p-y curve below ground surface ", F(f.z / per_large, 12, 3), large);
    if (L > 1) Write_PY_Value_Line("Normalized depth below ground surface in meters*", F(q.zn, 12, 3), "m");
    if (us)
        Write_PY_Value_Line("Pile diameter", F(f.b, 12, 3), Units.Unit_Length.trimmed());
    else
        Write_PY_Value_Line("Pile diameter", F(kMillimetresPerMetre * f.b, 12, 3), Units.Unit_Length_Small.trimmed());
    Write_PY_Value_Line("Pile diameter in meters ", F(q.bm, 12, 3), "m");
    if (us)
        Write_PY_Value_Line("Average effective unit weight ", F(q.gamma * kCubicInchesPerCubicFoot, 12, 3),
                            Units.Unit_Unit_Weight.trimmed());
    else
        Write_PY_Value_Line("Average effective unit weight", F(q.gamma, 12, 5), Units.Unit_Unit_Weight.trimmed());
    Write_PY_Value_Line("A ", F(q.c.A, 12, 5));
    Write_PY_Value_Line("B ", F(q.c.B, 12, 5));
    Write_PY_Value_Line("C ", F(q.c.C, 12, 5));
    Write_PY_Value_Line("Pd", F(q.Pd, 12, 5));
    Write_PY_Value_Line("Upper limit on P", F(q.pmax, 12, 3), Units.Unit_Line_Load.trimmed());
    Write_PY_Value_Line("Yu ", F(q.Yu, 12, 5), Units.Unit_Length.trimmed());
    Write_PY_Value_Line("p-multiplier", F(f.pm, 12, 5));
    Write_PY_Value_Line("y-multiplier", F(f.ym, 12, 5));
    Unit6.End_Line();
    if (L > 1) {
        Unit6.Line("The depth of the p-y curve was equated to the initial vertical stress divided ");
        Unit6.Line("by 10 kN/m3, as recommended by Rollins, et al. (2005)");
    }
    if (q.zn > kDeepestTested) {
        Unit6.Line("NOTE: The normalized depth of the p-y curve is deeper than the depth of ");
        Unit6.Line("6.0 meters recommended by Rollins, et al. (2005)");
    }
}

} // namespace

LiquefiedSandCurve Liquefied_Sand_Curve(double zn) {
    LiquefiedSandCurve c;
    const double t = zn + 1.0;
    c.A = 3e-7 * std::pow(t, 6.05);
    c.B = 2.8 * std::pow(t, 0.11);
    c.C = 2.85 * std::pow(t, -0.41);
    c.p150 = c.A * std::pow(kReferenceDeflection * c.B, c.C);
    return c;
}

double Liquefied_Sand_Diameter_Factor(double bm) {
    return bm > 0.3 ? 3.81 * std::log(bm) + 5.6 : bm / 0.3;
}

double Hybrid_Diameter_Factor(double bm) {
    // 1.0128636155181834 is 3.81 ln 0.3 + 5.6.
    return bm >= 0.3 ? 3.81 * std::log(bm) + 5.6 : (bm / 0.3) * 1.0128636155181834;
}

double Residual_Strength_From_Blow_Count(double N, bool us) {
    // The cubic at N = 16, in psi and kPa.
    if (N > 16.0) return us ? 5.15614817361111 : 35.55038871304321;
    const double psf = ((0.083467 * N + 2.000777) * N - 12.642774) * N + 90.689977;
    return us ? psf / kSquareInchesPerSquareFoot : psf / kPsfPerKPa;
}

void Compute_Liquefied_Sand_PY_Curve(int L) {
    struct Model {
        int L;
        bool us;
        LiqCurve q;
        double y[kPrintedPoints];
        bool Build(const PYNode& f, int) {
            q = LiqCurve{};
            q.us = us;
            q.gamma = fn_AvgUnitWeightToDepth(f.x);
            if (Failed()) return false;

            q.bm = us ? f.b * kMetresPerInch : f.b;
            q.Pd = Liquefied_Sand_Diameter_Factor(q.bm);
            // Below the first layer the depth counts by the overburden.
            if (L == 1) q.zn = us ? f.z * kMetresPerInch : f.z;
            else q.zn = us ? (q.gamma * f.z / kTenKNm3InPci) * kMetresPerInch : f.z * q.gamma / 10.0;
            q.c = Liquefied_Sand_Curve(q.zn);
            q.pmax = q.Pd * std::min(q.c.p150, kLiquefiedSandCap) * (us ? kModelLbInPerKNm : 1.0);
            double Yu_mm = kReferenceDeflection;
            if (!(q.c.p150 < kLiquefiedSandCap)) {
                Yu_mm = std::pow(kLiquefiedSandCap / q.c.A, 1.0 / q.c.C) / q.c.B;
                q.capped = true;
            }
            q.Yu = Yu_mm / (us ? kMillimetresPerInch : kMillimetresPerMetre);
            Printed_Deflections(q, y);
            return true;
        }
        double Scale(const PYNode&) const { return q.Yu; }
        double Modulus(const PYNode& f) const {
            // At zero deflection the curve's secant to its first printed
            // point stands for its initial slope: the power curve starts
            // flat, and a pile wholly in liquefied sand would otherwise
            // start with no soil at all.
            double y_eff = PY_Effective_Deflection(f);
            if (y_eff == 0.0) y_eff = y[1];
            return f.pm * Resistance(q, y_eff) / (f.ym * y_eff);
        }
        void Print(const PYNode& f, int) const {
            Write_Block(L, f, q);
            Write_PY_Curve_Table(
                f, kPrintedPoints, y[kPrintedPoints - 1], [&](int j) { return y[j - 1]; },
                [&](double yj) { return f.pm * Resistance(q, yj); });
            Unit6.End_Line();
        }
    };
    Model m{L, US_Run(), {}, {}};
    Walk_PY_Nodes(kModel, PYSides::One, m);
}

// ---- ultimate resistance --------------------------------------------------

namespace {

// Resistance of liquefied sand in kN/m for a width b_m (m) at z_m.
double Liquefied_Sand_kNm(double b_m, double z_m) {
    return Hybrid_Diameter_Factor(b_m) * std::min(Liquefied_Sand_Curve(z_m).p150, kLiquefiedSandCap);
}

} // namespace

// Liquefied sand is formulated in metres and kilonewtons: p in kN/m.
double Liquefied_Sand_Ultimate_kNm(int L, const UltimatePoint& q) {
    const bool us = US_Run();
    const double b_m = us ? q.b * kMetresPerInch : q.b;
    const double g_m = us ? q.g * kMetresPerInch : q.g;
    const double gamma_m = us ? q.gamma * kKNm3PerPci : q.gamma;
    // Below the first layer the depth counts by the overburden.
    const double z_m = L == 1 ? g_m : g_m * gamma_m / 10.0;
    return Liquefied_Sand_kNm(b_m, z_m);
}

double Ultimate_Liquefied_Sand(int L, const UltimatePoint& q) {
    const double p_liq = Liquefied_Sand_Ultimate_kNm(L, q);
    return US_Run() ? p_liq * kLbInPerKNm : p_liq;
}

} // namespace quarn
