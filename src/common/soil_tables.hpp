// The soil and rock profile: one entry per layer, the properties against
// depth (two rows per layer, its top and its bottom) and the user-input p-y
// curves (two per layer). Filled by the SOIL LAYERS reader, converted once to
// the units of computation, read by the soil lookups and the p-y models.
#pragma once

#include "common/fixed_array.hpp"

namespace quarn {

constexpr int kMaxSoilLayers = 40;        // layers an input may give
constexpr int kMaxLayerEntries = 80;      // room of the per-layer arrays
constexpr int kMaxStrengthRows = 2 * kMaxSoilLayers;  // rows 2L-1 and 2L of layer L
constexpr int kMaxUserPYCurves = 2 * kMaxSoilLayers;  // curves 2L-1 and 2L of layer L
constexpr int kMaxUserPYPoints = 49;      // points 1..n of one user curve

struct SoilLayerTable {
    int i_Number_of_Layers = 0;                             // layers of the profile
    double GroundSurfaceDepth = 0.0;                        // ground surface below the pile head
    Array<int, kMaxLayerEntries> i_SoilLayer_py_Type;       // p-y model code, index into SoilModelKeys
    Array<double, kMaxLayerEntries> XLayerTop;              // depth of the layer's top below the head
    Array<double, kMaxLayerEntries> XLayerBottom;           // depth of the layer's bottom
    Array<double, kMaxLayerEntries> LayerSubgradeKTop;      // k (weak rock: initial modulus) at the top; 0 = default
    Array<double, kMaxLayerEntries> LayerSubgradeKBottom;   // the same at the bottom
    Array<double, kMaxLayerEntries> LayerF0Integral;        // layering correction: resistance of the layers above
    Array<double, kMaxLayerEntries> LayerF1Integral;        // layering correction: first moment of it
    Array<double, kMaxLayerEntries> LayerEquivTopDepth;     // equivalent depth of the layer's top below ground
    Array<int, kMaxLayerEntries> i_TopNodeInLayer;          // first node in the layer, 0 if none
    Array<int, kMaxLayerEntries> i_BottomNodeInLayer;       // last node in the layer, 0 if none
    Array<bool, kMaxLayerEntries> b_LayerBelowRock;         // a rock-like layer lies above
    Array<bool, kMaxLayerEntries> b_RockTypeUnknown;        // massive rock whose code names no rock type
    Array<bool, kMaxLayerEntries> b_LiquefiedTooDeep;       // liquefied sand reaching below its criteria's depth
    Array<int, kMaxLayerEntries> i_LayerNodes;              // nodes in a layer holding fewer than two, else 0
    Array<int, kMaxLayerEntries> i_LayerIncrementsNeeded;   // increments that give it two, 0 when it has them
};

inline SoilLayerTable Layers;

// Each column holds only what the layer's model reads; the others keep what
// they held.
struct SoilStrengthTable {
    int Num_StrengthRows = 0;                                   // rows of the property columns
    int Num_UnitWeightRows = 0;                                 // rows of the unit-weight columns
    Array<double, kMaxStrengthRows> LayerPointDepth;            // depth of the row, abscissa of the lookups
    Array<double, kMaxStrengthRows> LayerCohesion;              // undrained cohesion; qu of weak rock, vuggy limestone
    Array<double, kMaxStrengthRows> LayerFrictionAngle;         // degrees
    Array<double, kMaxStrengthRows> LayerEpsilon50;             // strain at half the strength; 0 = default
    Array<double, kMaxStrengthRows> LayerJFactor;               // J of soft clay with J
    Array<double, kMaxStrengthRows> LayerRQD;                   // rock quality designation, percent
    Array<double, kMaxStrengthRows> LayerSPT;                   // (N1)60-cs or N60
    Array<double, kMaxStrengthRows> LayerConeTip;               // cone tip resistance qc
    Array<double, kMaxStrengthRows> LayerDilatometerModulus;    // Piedmont, DMT
    Array<double, kMaxStrengthRows> LayerPressuremeterModulus;  // Piedmont, PMT
    Array<double, kMaxStrengthRows> LayerElasticSubgrade;       // elastic subgrade modulus
    Array<double, kMaxStrengthRows> LayerRockUCS;               // massive rock compressive strength
    Array<double, kMaxStrengthRows> LayerHoekBrownMi;           // massive rock mi, set from the rock type
    Array<double, kMaxStrengthRows> LayerGSI;                   // geological strength index
    Array<double, kMaxStrengthRows> LayerPoissonRatio;          // massive rock
    Array<double, kMaxStrengthRows> LayerRockMassModulus;       // 0 = from intact modulus and GSI
    Array<double, kMaxStrengthRows> LayerIntactModulus;         // intact rock modulus
    Array<double, kMaxStrengthRows> LayerKrm;                   // weak rock strain factor
    Array<double, kMaxStrengthRows> LayerUnitWeightDepth;       // depth of the unit-weight row
    Array<double, kMaxStrengthRows> LayerUnitWeight;            // effective unit weight
    Array<double, kMaxStrengthRows> LayerResidualStrength;      // hybrid liquefied sand
    Array<int, kMaxStrengthRows> i_LayerRockType;               // massive rock type code
    Array<int, kMaxStrengthRows> i_LayerFieldTestType;          // Piedmont: 1 SPT, 2 CPT, 3 DMT, 4 PMT
};

inline SoilStrengthTable Strength;

// Curve c = 2L-1 is at the top of layer L, c = 2L at its bottom. Point 0 of
// UserPYCurveP is the curve's depth, points 1..n its (y, p) pairs; the
// stores keep point k at column k + 1 so the accessors index as the curves do.
struct UserPYCurveTable {
    Array<double, kMaxUserPYCurves, kMaxUserPYPoints + 1> P_Store;  // point k at column k + 1
    Array<double, kMaxUserPYCurves, kMaxUserPYPoints + 1> Y_Store;  // point k at column k + 1
    Array<int, kMaxUserPYCurves> Num_UserPYPoints;                  // n of curve c

    double& UserPYCurveP(int c, int k) { return P_Store(c, k + 1); }
    double UserPYCurveP(int c, int k) const { return P_Store(c, k + 1); }
    double& UserPYCurveY(int c, int k) { return Y_Store(c, k + 1); }
    double UserPYCurveY(int c, int k) const { return Y_Store(c, k + 1); }
};

inline UserPYCurveTable UserPY;

} // namespace quarn
