// Input tables of soil movements, printed p-y depths, group-action
// multipliers, the resistance curves at the tip and along the side, the
// batter and slope angles, and the controls of the pile-head stiffness,
// pushover and buckling analyses.
#pragma once

#include "common/fixed_array.hpp"

namespace quarn {

constexpr int kMaxSoilMovePoints = 100;
constexpr int kMaxSoilMoveProfiles = 100;  // profiles 0 (all cases) to 100 (one per case)
constexpr int kMaxPYOutputDepths = 100;
constexpr int kMaxPYOutYValues = 50;       // deflections a printed depth may carry
constexpr int kMaxPYModPoints = 80;

struct SoilMovementTable {
    // Depth of point i of profile p (p = 0 to 100) is SoilMoveDepth(i, p + 1);
    // the accessors below hide the offset.
    Array<double, kMaxSoilMovePoints, kMaxSoilMoveProfiles + 1> SoilMoveDepth;
    Array<double, kMaxSoilMovePoints, kMaxSoilMoveProfiles + 1> SoilMoveValue; // in or m
    Array<int, kMaxSoilMoveProfiles + 1> Num_SoilMove_Points;  // points of profile p, at p + 1

    int& Points(int p) { return Num_SoilMove_Points(p + 1); }
    double& Depth(int i, int p) { return SoilMoveDepth(i, p + 1); }
    double& Movement(int i, int p) { return SoilMoveValue(i, p + 1); }
    int Points(int p) const { return Num_SoilMove_Points(p + 1); }
    double Depth(int i, int p) const { return SoilMoveDepth(i, p + 1); }
    double Movement(int i, int p) const { return SoilMoveValue(i, p + 1); }
};

inline SoilMovementTable SoilMoves;

// Records of the printed p-y curves; the members of record k are taken
// together wherever records are reordered.
struct PYOutputRecord {
    int Num_PYOutputDepths = 0;                   // printed p-y curves
    Array<double, kMaxPYOutputDepths> PYOut_Depth;// vertical depth of printed curve k
    Array<double, kMaxPYOutYValues, kMaxPYOutputDepths> PYOut_YValues; // deflection m of record k
    Array<int, kMaxPYOutputDepths> Num_PYOut_YValues; // 0: the model's default points
    Array<int, kMaxPYOutputDepths> i_PYOut_Flag;      // 0 as read
    // The depth that ended the selection of the printed depths, if any.
    int i_PYOut_Error = 0;                        // 0, kInputErrorDepthAboveGround or kInputErrorDepthBelowTip
    int i_PYOut_Error_Point = 0;                  // its input point
    double PYOut_Tip_Depth = 0.0;                 // vertical depth of the tip it was held against
};

inline PYOutputRecord PYOut;

// The row count is Num_PYMod_Points of the options.
struct PYModifierTable {
    Array<double, kMaxPYModPoints> PYModDepth;    // depth of multiplier row j
    Array<double, kMaxPYModPoints> PYModPMultiplier;  // p-multiplier at that depth
    Array<double, kMaxPYModPoints> PYModYMultiplier;  // y-multiplier at that depth
};

inline PYModifierTable PYMods;

constexpr int kMaxTipPoints = 52;   // points of each tip curve
constexpr int kMaxSidePoints = 52;  // rows of the side-resistance table

struct TipShearTable {
    int Num_TipShear_Points = 0;
    Array<double, kMaxTipPoints> TipShearDeflection;  // lateral tip deflection of point i
    Array<double, kMaxTipPoints> TipShearForce;       // tip shear at that deflection
    int i_TipShear_Failing_Point = 0;  // first point out of order (1: not at zero), or 0 (error 50)
};

inline TipShearTable TipShears;

struct TipMomentTable {
    int Num_TipMoment_Points = 0;
    Array<double, kMaxTipPoints> TipMomentRotation;  // tip rotation of point i (radians)
    Array<double, kMaxTipPoints> TipMomentValue;     // tip moment at that rotation
    int i_TipMoment_Failing_Point = 0;  // first point out of order (1: not at zero), or 0 (error 50)
};

inline TipMomentTable TipMoments;

struct SideResistanceTable {
    int Num_Side_Resistance_Points = 0;
    Array<double, kMaxSidePoints> SideResistanceDepth;  // below the head, in or m once read
    Array<double, kMaxSidePoints> SideResistanceValue;  // unit side resistance, as read
};

inline SideResistanceTable SideResist;

struct BatterAndSlope {
    double GroundSlopeAngle = 0.0;       // radians
    double PileBatterAngle = 0.0;        // radians; vertical depth = depth along pile x cos
    double SlopeMinusBatterAngle = 0.0;  // radians, signed
};

inline BatterAndSlope BatterSlope;

// Points or steps of the stiffness, pushover and buckling runs.
constexpr int kMaxAnalysisSteps = 101;

struct KmatrixControls {
    int i_Kmatrix_Basis = 0;           // 0 loads, 1 displacements of case 1; 2 the maxima below
    int Num_Kmatrix_Points = 0;
    int i_Kmatrix_Distribution = 0;    // 0 logarithmic, 1 arithmetic
    double Kmatrix_Max_Deflection = 0.0;
    double Kmatrix_Max_Rotation = 0.0; // radians
    // Load case 1's two head values and axial load, kept by the run stages
    // around the stiffness runs, which overwrite the case.
    double Kmatrix_Base_Load1 = 0.0;
    double Kmatrix_Base_Load2 = 0.0;
    double Kmatrix_Base_Axial = 0.0;
    // In an LRFD run the combination whose factored loads are the base
    // instead (load case 1 is then not analysed); 0 otherwise.
    int i_Kmatrix_Base_Combination = 0;
};

inline KmatrixControls KmatrixCtl;

struct PushoverControls {
    int i_Pushover_Head_Fixity = 0;    // 0 pinned, 1 fixed, 2 both
    int i_Pushover_Distribution = 0;   // 0 logarithmic, 1 arithmetic, 2 user list
    int Num_Pushover_Steps = 0;
    double Pushover_Max_Deflection = 0.0;
    double Pushover_Min_Deflection = 0.0;
    int i_Pushover_Option = 0;         // 1: deflections applied in the negative direction
    Array<double, kMaxAnalysisSteps> Pushover_User_Deflection;  // the user list
    double Pushover_Axial_Load = 0.0;  // lb or kN
};

inline PushoverControls PushoverCtl;

struct BucklingControls {
    int i_Buckling_Head_Condition = 0; // 0 shear and moment, 1 shear and slope, 2 shear and k
    int Num_Buckling_Steps = 0;
    double Buckling_Head_Shear = 0.0;
    double Buckling_Head_Moment = 0.0;
    double Buckling_Head_Slope = 0.0;        // radians
    double Buckling_Head_RotStiffness = 0.0; // moment per radian
    double Buckling_Min_Axial_Load = 0.0;    // lb or kN
    double Buckling_Max_Axial_Load = 0.0;    // lb or kN
};

inline BucklingControls BucklingCtl;

} // namespace quarn
