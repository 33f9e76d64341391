// The working results of the moment-curvature analysis of the section being
// analysed, point p of the curve of thrust k, and the hand-over of its
// curves into the shared tables (common/mphi_tables.hpp) that the nodal
// stiffness update reads. The curvature and the extreme tension-fibre
// strain of each point live with the slice state (SectionWork), since the
// stress models read and write them while the neutral axis is searched.
#pragma once

#include "common/fixed_array.hpp"
#include "common/fixed_text.hpp"
#include "common/mphi_tables.hpp"
#include "section/section_work_state.hpp"

namespace quarn {

constexpr int kMPhiColumnSlots = 14;   // column slots of a moment-curvature table
constexpr int kMPhiColumnCodes = 16;   // heading cells, codes 1 to 14 and two blank
constexpr int kMPhiHeadingRows = 4;    // two title rows, the US and the SI unit row

using MPhiFlagArray = Array<char, kMaxMPhiPoints, kMaxThrusts>;  // run message of point p, thrust k
using ThrustArray = Array<double, kMaxThrusts>;
using ThrustIntArray = Array<int, kMaxThrusts>;

struct MPhiWorkArrays {
    MPhiArray MPhi_Moment;            // bending moment of the section
    MPhiArray MPhi_EI;                // M / curvature
    MPhiArray MPhi_NA_Depth;          // neutral-axis depth below the compression edge
    MPhiArray MPhi_Max_Comp_Strain;   // extreme compression fibre, prestrain included
    MPhiArray MPhi_Max_Conc_Stress;   // largest concrete slice stress
    MPhiArray MPhi_Max_Steel_Stress;  // bar-slice stress of largest magnitude, sign kept
    MPhiArray MPhi_Max_Casing_Stress; // casing, pipe or H slice stress of largest magnitude
    MPhiArray MPhi_Max_Core_Stress;   // core slice stress of largest magnitude
    MPhiArray MPhi_Max_Conf_Stress;   // largest confined-concrete stress (kinds 12, 13)
    MPhiArray MPhi_Max_Unconf_Stress; // largest cover-concrete stress (kinds 12, 13)
    MPhiArray MPhi_Min_Steel_Strain;  // most tensile bar strain (kinds 1 and 3 with bars)
    MPhiFlagArray MPhi_Flag_Crack;    // 'C' or blank
    MPhiFlagArray MPhi_Flag_Yield;    // 'Y', 'Z' or blank
    MPhiFlagArray MPhi_Flag_Tension;  // 'T' or blank

    ThrustIntArray Num_MPhi_Points_Done;  // points n of the curve of thrust k
    ThrustArray MPhi_Nominal_Moment;      // nominal moment capacity of thrust k
    ThrustArray MPhi_Strain_At_Mn;        // compressive strain it was taken at
    ThrustIntArray i_First_Yield_Point;   // first point with yielded steel, 0 if none
    ThrustIntArray i_First_Crack_Point;   // first point with cracked concrete, 0 if none
    ThrustArray MPhi_Cracking_Moment;     // moment at the first cracked point
    Array<double, kMaxEPPoints, kMaxThrusts> EP_Curvature;  // equivalent elastoplastic curve
    Array<double, kMaxEPPoints, kMaxThrusts> EP_EI;
    Array<double, kMaxEPPoints, kMaxThrusts> EP_Moment;
    Array<bool, kMaxThrusts> b_EP_Fitted; // the curve of thrust k was given its fit
    ThrustArray MPhi_Cracked_Inertia;     // Icr of the fit of thrust k, for the report only

    bool b_MPhi_Stop = false;         // the current point ends the curve
    bool b_MPhi_No_Balance = false;   // no depth carries the thrust at this curvature

    // Neutral-axis search of the current point.
    double NA_Start = 0.0;            // depth the next iteration starts from
    double Axial_Imbalance = 0.0;     // axial force less the thrust at the trial depth
    double Axial_Slope = 0.0;         // d(force)/d(depth) by central difference
    double NA_Step = 0.0;             // Newton step

    // Columns of the moment-curvature table of the section.
    Array<Text<10>, kMPhiColumnCodes, kMPhiHeadingRows> MPhi_Col_Head; // cell of code c, row r
    Array<int, kMPhiColumnSlots> MPhi_Col_Code;  // codes in print order, 0 an empty slot
    int MPhi_Col_Width = 0;           // width of a numeric column
    int MPhi_Col_Gap = 0;             // blanks after it
};

inline MPhiWorkArrays MPhiWork;

// The curves of every thrust of the section into the shared tables of
// section s, with their plot records, after the last thrust.
void Store_Section_MPhi_Tables(int s);

} // namespace quarn
