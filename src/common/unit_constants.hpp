// The physical and unit constants of the engine, and the test of a run's
// unit system. A factor some routine rounds its own way is not one of
// these: it stays beside that routine under its own name, so that every
// result keeps its digits.
#pragma once

#include "common/model_keys.hpp"
#include "common/option_block.hpp"

namespace quarn {

// ---- angles -----------------------------------------------------------------
constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;     // kPi / 2, exactly
constexpr double kQuarterPi = 0.7853981633974483;  // kPi / 4, exactly; 45 degrees
constexpr double kRadiansPerDegree = kPi / 180.0;
constexpr double kDegreesPerRadian = 180.0 / kPi;

// ---- lengths and their powers -----------------------------------------------
constexpr double kInchesPerFoot = 12.0;
constexpr double kSquareInchesPerSquareFoot = 144.0;
constexpr double kCubicInchesPerCubicFoot = 1728.0;
constexpr double kMillimetresPerMetre = 1000.0;
constexpr double kMm2PerM2 = 1000000.0;
constexpr double kMm3PerM3 = 1000000000.0;
constexpr double kMm4PerM4 = 1000000000000.0;
constexpr double kMetresPerInch = 0.0254;
constexpr double kMillimetresPerInch = 25.4;
constexpr double kSquareMetresPerSquareInch = 0.00064516;

// ---- forces and stresses ----------------------------------------------------
constexpr double kPoundsPerKip = 1000.0;
constexpr double kPsiPerKsi = 1000.0;
constexpr double kPascalsPerKPa = 1000.0;
constexpr double kKPaPerKsi = 6894.757291;
constexpr double kPsiPerKPa = 0.145037738;
constexpr double kPsfPerKPa = 20.8854351212083;
constexpr double kKNm3PerPci = 271.4471312;         // subgrade modulus, pci to kN/m^3
constexpr double kLbInPerKNm = 5.710146660845636;   // line load, kN/m to lb/in

// ---- the unit system of the run ---------------------------------------------
inline bool US_Run() { return Opt.IUNITS == Keys.i_USCS; }
inline bool SI_Run() { return Opt.IUNITS == Keys.i_SI; }

// ---- class limits of a value --------------------------------------------------
// A value within this relative distance of a class limit lies on it: a
// weight written at the limit lands a few units in the last place to either
// side once converted to the units of computation (77.76 / 1728 is
// 0.045000000000000005) or averaged over the layers to a depth, and
// differently in the two unit systems.
constexpr double kOnLimit = 1e-12;
inline bool Beyond_Limit(double v, double limit) { return v > limit + kOnLimit * limit; }

} // namespace quarn
