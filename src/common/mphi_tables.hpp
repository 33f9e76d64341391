// Moment-curvature tables and capacities of the pile sections, filled by the
// section analyses and read by the nodal stiffness update and the reports.
#pragma once

#include "common/fixed_array.hpp"
#include "common/pile_sections.hpp"

namespace quarn {

constexpr int kMaxThrusts = 100;      // axial thrusts a section is analysed for
constexpr int kMaxMPhiPoints = 150;   // points of one moment-curvature curve
constexpr int kMaxNodes = 505;        // room of every per-node array
constexpr int kMaxEPPoints = 4;       // points of an equivalent elastoplastic curve

struct ThrustTables {
    int Num_Thrust_Values = 0;                 // thrusts in Thrust_Table
    Array<double, kMaxThrusts> Thrust_Table;   // ascending axial thrusts (kips or kN)
    int i_Thrust_Input_Type = 0;               // AXIAL THRUST LOADING type; <= 1: fractions
    // Nominal moment capacity at thrust t of section s (in-lb in US
    // customary runs, the section analysis value times 1000; kN-m in SI).
    Array<double, kMaxThrusts, kMaxPileSections> NominalMomentCapacity;
    // The same at the bottom of an elastic or elastic-plastic section whose
    // properties vary along it.
    Array<double, kMaxThrusts, kMaxPileSections> NominalMomentCapacityBottom;
    // The input thrusts of a bending-stiffness-only run as the first
    // moment-curvature analysis found them, so that every section starts
    // from them rather than from the list the section before it left.
    bool b_Input_Thrusts_Kept = false;
    int Num_Input_Thrusts = 0;
    Array<double, kMaxThrusts> Input_Thrust_Table;
    // A section of user curves brings its own thrusts, one per curve (kips
    // or kN); the run's list above stays that of every other section.
    Array<int, kMaxPileSections> Num_Section_Thrusts;              // curves of section s
    Array<double, kMaxThrusts, kMaxPileSections> Section_Thrust_Table; // thrust of curve t of s
    // The pushover and buckling thrusts of an LRFD run (kips or kN), which
    // join the combinations' thrusts in Thrust_Table once those are formed.
    int Num_Mode_Thrusts = 0;
    Array<double, kMaxThrusts> Mode_Thrust_Table;
};

inline ThrustTables Thrusts;

// The thrusts that the curves of section s stand for, in the order of its
// curves: its own for a section of user curves, the run's for any other.
inline bool Has_Own_Thrusts(int s) { return Sections.i_Sect_Type(s) == kSectUserCurves; }
inline int Section_Thrust_Count(int s) {
    const int n = Has_Own_Thrusts(s) ? Thrusts.Num_Section_Thrusts(s) : Thrusts.Num_Thrust_Values;
    return n < 0 ? 0 : n < kMaxThrusts ? n : kMaxThrusts;
}
inline double Section_Thrust(int s, int t) {
    return Has_Own_Thrusts(s) ? Thrusts.Section_Thrust_Table(t, s) : Thrusts.Thrust_Table(t);
}

// The interval of the thrust list of section s (0: the run's list) that
// holds thrust Q: k with thrust k <= Q < thrust k + 1, the last at or
// beyond the last thrust, 1 at or below the first; 0 for an empty list or
// a thrust that is not a number.
inline int fn_Thrust_Interval(int s, double Q) {
    const int M = s == 0 ? (Thrusts.Num_Thrust_Values < kMaxThrusts ? Thrusts.Num_Thrust_Values
                                                                    : kMaxThrusts)
                         : Section_Thrust_Count(s);
    const auto thrust = [s](int k) {
        return s == 0 ? Thrusts.Thrust_Table(k) : Section_Thrust(s, k);
    };
    for (int k = 1; k < M; ++k)
        if (thrust(k) <= Q && Q < thrust(k + 1)) return k;
    if (M >= 1 && Q >= thrust(M)) return M;
    if (M >= 1 && Q <= thrust(1)) return 1;
    return 0;
}

struct MPhiTable {
    // Point p of the curve of section s at thrust index t, in increasing curvature.
    CurveArray<double, kMaxPileSections, kMaxThrusts, kMaxMPhiPoints> SectionCurvatureTable; // rad/in or rad/m
    CurveArray<double, kMaxPileSections, kMaxThrusts, kMaxMPhiPoints> SectionMomentTable;    // in-kip or kN-m
    CurveArray<double, kMaxPileSections, kMaxThrusts, kMaxMPhiPoints> SectionEITable;        // kip-in2 or kN-m2
    Array<int, kMaxPileSections, kMaxThrusts> Num_MEI_Points;  // points stored for (s, t)
    Array<int, kMaxPileSections, kMaxThrusts> MPhiTableFlag;   // > 0: the curve has a yield point
    Array<int, kMaxPileSections, kMaxThrusts> MPhiTableColumn; // index of that yield point
    Array<int, kMaxPileSections, kMaxThrusts> Num_EP_Points;   // points of the elastoplastic curve, 4
    // Bottom of the elastic and elastic-plastic sections whose properties
    // vary along them; the moment-curvature analysis does not write these.
    CurveArray<double, kMaxPileSections, kMaxThrusts, kMaxMPhiPoints> SectionCurvatureTableBottom;
    CurveArray<double, kMaxPileSections, kMaxThrusts, kMaxMPhiPoints> SectionMomentTableBottom;
    CurveArray<double, kMaxPileSections, kMaxThrusts, kMaxMPhiPoints> SectionEITableBottom;
    Array<int, kMaxPileSections, kMaxThrusts> Num_MEI_Points_Bottom;
    // The four points of the equivalent elastoplastic curve of (s, t).
    CurveArray<double, kMaxPileSections, kMaxThrusts, kMaxEPPoints> SectionEPCurvatureTable;
    CurveArray<double, kMaxPileSections, kMaxThrusts, kMaxEPPoints> SectionEPMomentTable;
    CurveArray<double, kMaxPileSections, kMaxThrusts, kMaxEPPoints> SectionEPEITable;
    bool b_MPhiComputed = false;               // some section computed its tables
    // 1: a curve of section s falls where its concrete cracks (the moment
    // at its first cracked point below the one before), which the softening
    // adjustment would have held level.
    Array<int, kMaxPileSections> i_Softens_At_Cracking;
};

inline MPhiTable MPhi;

struct SectionCapacities {
    Array<double, kMaxPileSections> Sect_Nom_Axial_Compression; // kips or kN
    Array<double, kMaxPileSections> Sect_Nom_Axial_Tension;     // kips or kN
    Array<double, kMaxNodes> NodeMomentCapacity;   // plastic moment of an elastic-plastic section
    Array<double, kMaxNodes> NodeMomentCapacity2;  // second capacity, for the report
};

inline SectionCapacities Capacities;

} // namespace quarn
