// The p-y curve of liquefied sand, in kilonewtons per metre against a
// deflection in millimetres, shared by the two liquefied-sand models and by
// the layering correction's resistance integral of their layers.
#pragma once

namespace quarn {

// p = Pd A (B y)^C (kN/m, y in mm) at a normalised depth zn (m): the
// coefficients and the unscaled resistance at 150 mm.
struct LiquefiedSandCurve {
    double A = 0.0, B = 0.0, C = 0.0;
    double p150 = 0.0;
};

LiquefiedSandCurve Liquefied_Sand_Curve(double zn);

// The unscaled curve is capped here (kN/m).
constexpr double kLiquefiedSandCap = 15.0;

// Pile-diameter factor Pd of a pile bm metres wide. The liquefied-sand
// model scales piles up to 0.3 m by bm / 0.3; the hybrid model (and the
// resistance integral) by the same ratio times the large-pile value at
// 0.3 m, so that its two branches meet there.
double Liquefied_Sand_Diameter_Factor(double bm);
double Hybrid_Diameter_Factor(double bm);

// Residual strength of liquefied sand from the corrected blow count
// (N1)60-cs for N of 5 or more: the cubic of the correlation up to 16 and
// its value at 16 beyond; psi in US customary runs, kPa in SI runs. What a
// count below 5 gives is the caller's rule.
double Residual_Strength_From_Blow_Count(double N, bool us);

struct UltimatePoint;

// The ultimate resistance of liquefied sand (kN/m) at point q of the
// layering correction's integral of layer L; below the first layer the
// depth counts by the overburden.
double Liquefied_Sand_Ultimate_kNm(int L, const UltimatePoint& q);

} // namespace quarn
