// Warnings do not stop a run: they are counted by number and listed, once
// each with its text, in the summary of warnings at the end of the report.
#pragma once

#include <cstddef>
#include <span>

#include "common/fixed_array.hpp"
#include "common/soil_tables.hpp"

namespace quarn {

constexpr int kMaxWarningNumber = 10000;    // warning numbers 1..10000
constexpr int kMaxWarningCount = 10000;     // a count stops growing here
constexpr int kNumCatalogueFlags = 51;      // printed-once flags of the catalogue

// Every warning number the engine registers, by cause; a warning is
// registered negated (Register_Warning(-kWarningSandFriction)), and a run
// that ends with one number alone returns it negated.
constexpr int kWarningSandFriction = 302;          // sand: friction angle outside 20 to 48 degrees
constexpr int kWarningAPISandFriction = 303;       // API sand: friction angle outside 20 to 48 degrees
constexpr int kWarningMPhiPoints = 305;            // moment-curvature: too many values computed
constexpr int kWarningVuggyStrength = 308;         // vuggy limestone: strength outside the tested range
constexpr int kWarningWeakRockKrmLow = 316;        // weak rock: k_rm below 0.00005
constexpr int kWarningWeakRockKrmHigh = 317;       // weak rock: k_rm above 0.0005
constexpr int kWarningRockMassRatio = 330;         // massive rock: unusual rock-mass modulus to strength
constexpr int kWarningIntactRockRatio = 331;       // massive rock: unusual intact modulus to strength
constexpr int kWarningLiquefiedDepth = 354;        // liquefied sand deeper than its criteria's limit
constexpr int kWarningUnderReinforced = 355;       // moment capacity reached below a strain of 0.003
constexpr int kWarningBucklingAboveCapacity = 356; // buckling loads above the axial capacity
constexpr int kWarningThinLayer = 357;             // a soil layer holding fewer than two nodes
constexpr int kWarningLRFDFailure = 400;           // an LRFD entry overloads its factored capacity
constexpr int kWarningSandDefaultK = 3020;         // sand: default k outside 29 to 41 degrees
constexpr int kWarningAPISandDefaultK = 3030;      // API sand: default k outside 29 to 41 degrees
constexpr int kWarningSoftClayCohesionUS = 3041;   // soft clay: cohesion above 1250 psf
constexpr int kWarningSoftClayCohesionSI = 3042;   // soft clay: cohesion above 59.85 kPa
constexpr int kWarningStiffClayWaterLowUS = 3051;  // stiff clay with free water: cohesion below 500 psf
constexpr int kWarningStiffClayWaterHighUS = 3052; // and above 8000 psf
constexpr int kWarningStiffClayWaterLowSI = 3053;  // and below 23.94 kPa
constexpr int kWarningStiffClayWaterHighSI = 3054; // and above 383.04 kPa
constexpr int kWarningStiffClayLowUS = 3061;       // stiff clay without free water: cohesion below 500 psf
constexpr int kWarningStiffClayHighUS = 3062;      // and above 8000 psf
constexpr int kWarningStiffClayLowSI = 3063;       // and below 23.94 kPa
constexpr int kWarningStiffClayHighSI = 3064;      // and above 383.04 kPa
constexpr int kWarningWeakRockStrengthLowUS = 3071;  // weak rock: strength below 100 psi
constexpr int kWarningWeakRockStrengthHighUS = 3072; // and above 500 psi
constexpr int kWarningWeakRockStrengthLowSI = 3073;  // and below 689.5 kPa
constexpr int kWarningWeakRockStrengthHighSI = 3074; // and above 3447.5 kPa
constexpr int kWarningStiffClayKLowUS = 3261;      // stiff clay with k: cohesion below 500 psf
constexpr int kWarningStiffClayKHighUS = 3262;     // and above 8000 psf
constexpr int kWarningStiffClayKLowSI = 3263;      // and below 23.94 kPa
constexpr int kWarningStiffClayKHighSI = 3264;     // and above 383.04 kPa
constexpr int kWarningImbalance = 5501;            // a load case's moment imbalance above its tolerance

// Every number above, for the check against the catalogue's texts.
inline constexpr int kWarnings[] = {
    kWarningSandFriction, kWarningAPISandFriction, kWarningMPhiPoints, kWarningVuggyStrength,
    kWarningWeakRockKrmLow, kWarningWeakRockKrmHigh, kWarningRockMassRatio, kWarningIntactRockRatio,
    kWarningLiquefiedDepth, kWarningUnderReinforced, kWarningBucklingAboveCapacity, kWarningThinLayer,
    kWarningLRFDFailure, kWarningSandDefaultK, kWarningAPISandDefaultK, kWarningSoftClayCohesionUS,
    kWarningSoftClayCohesionSI, kWarningStiffClayWaterLowUS, kWarningStiffClayWaterHighUS,
    kWarningStiffClayWaterLowSI, kWarningStiffClayWaterHighSI, kWarningStiffClayLowUS,
    kWarningStiffClayHighUS, kWarningStiffClayLowSI, kWarningStiffClayHighSI,
    kWarningWeakRockStrengthLowUS, kWarningWeakRockStrengthHighUS, kWarningWeakRockStrengthLowSI,
    kWarningWeakRockStrengthHighSI, kWarningStiffClayKLowUS, kWarningStiffClayKHighUS,
    kWarningStiffClayKLowSI, kWarningStiffClayKHighSI, kWarningImbalance};

// A warning a p-y model judges at each curve it builds is met at every node
// of its layer in every iteration: it is counted once per layer, and where
// and how often it was met is kept beside the count. A layer's model raises
// at most four such numbers (weak rock: its strength low or high, k_rm low
// or high), so four entries per layer always suffice.
constexpr int kMaxLayerWarnings = 4 * kMaxLayerEntries;

struct WarningRegister {
    Array<int, kMaxWarningNumber> i_WarningCount;  // registrations per warning number
    int Num_Warnings = 0;                          // count of the number registered last
    Array<int, kMaxWarningCount> i_WarningList;    // negated number whose count reached c
    Array<bool, kNumCatalogueFlags> b_WarningPrinted; // catalogue text already printed
    int Num_Layer_Warnings = 0;                          // entries in use below
    Array<int, kMaxLayerWarnings> i_LayerWarningNumber;  // warning number of entry e
    Array<int, kMaxLayerWarnings> i_LayerWarningLayer;   // its soil layer
    Array<int, kMaxLayerWarnings> i_LayerWarningTimes;   // curves that met it
    Array<double, kMaxLayerWarnings> LayerWarningTop;    // shallowest depth met, below the pile head
    Array<double, kMaxLayerWarnings> LayerWarningBottom; // deepest depth met
};

inline WarningRegister Warn;

// One catalogue entry: the warning number and its report lines ("" is an
// empty line).
struct WarningText {
    int number;
    const char* const* lines;
    std::size_t count;
};

std::span<const WarningText> Warning_Catalogue();

// Counts one occurrence of warning |w| (w is the negated number, e.g.
// -kWarningWeakRockKrmLow). Only the stage that judges a value registers.
void Register_Warning(int w);
// A p-y model met warning |w| in soil layer L on the curve at depth x below
// the pile head (inches or metres): the first time in that layer it counts
// one occurrence (Register_Warning); every time it adds to the layer's
// times and widens its depths. True the first time, for a model that also
// writes lines of its own.
bool Register_Layer_Warning(int w, int L, double x);
// The number of distinct warning numbers counted so far.
int Distinct_Warning_Numbers();
// Writes the summary of warnings on the report; it changes no count.
void Write_Warning_Summary();

} // namespace quarn
