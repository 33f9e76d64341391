// Results of the load cases, written by the results report and read by the
// summaries, the stiffness runs and the printed p-y curves; and the LRFD
// tables of the echo.
#pragma once

#include <cmath>

#include "common/fixed_array.hpp"
#include "common/mphi_tables.hpp"
#include "common/pile_sections.hpp"

namespace quarn {

constexpr int kMaxRunResults = 204;      // load cases or stiffness runs
constexpr int kMaxCaseResults = 100;     // load cases with per-node results
constexpr int kMaxLRFDCombinations = 100;

struct RunResults {
    Array<double, kMaxRunResults> RunHeadDeflection;   // pile-head deflection of entry k
    Array<double, kMaxRunResults> RunHeadSlope;        // pile-head slope
    Array<double, kMaxRunResults> RunHeadMoment;       // moment at the head
    Array<double, kMaxRunResults> RunHeadShear;        // shear at the head
    Array<double, kMaxRunResults> CaseHeadDeflection;  // pile-head deflection of case j
    Array<double, kMaxRunResults> CaseHeadRotation;    // pile-head slope of case j (radians)
    Array<double, kMaxRunResults> CaseHeadForce;       // shear at the head of case j
    Array<double, kMaxRunResults> CaseMaxMoment;       // signed moment of largest magnitude
    Array<double, kMaxRunResults> CaseMaxShear;        // signed shear of largest magnitude
    Array<double, kMaxRunResults> CaseDepthMaxMoment;  // its depth
    Array<double, kMaxRunResults> CaseDepthMaxShear;   // its depth
    Array<bool, kMaxRunResults> b_Case_Converged;      // case j converged (set for every case)
    Array<int, kMaxRunResults> i_CaseZeroDeflectionPoints;  // sign changes of y down the pile
    Array<double, kMaxRunResults> RunMaxMoment;        // signed moment of largest magnitude, run k
    Array<double, kMaxRunResults> RunMaxShear;         // signed shear of largest magnitude
    Array<double, kMaxRunResults> RunDepthMaxMoment;   // their depths
    Array<double, kMaxRunResults> RunDepthMaxShear;
};

inline RunResults Results;

struct CaseNodeResults {
    Array<double, kMaxNodes, kMaxCaseResults> CaseNodeDeflection;   // y of node i, case j
    Array<double, kMaxNodes, kMaxCaseResults> CaseNodeMoment;
    Array<double, kMaxNodes, kMaxCaseResults> CaseNodeShear;
    Array<double, kMaxNodes, kMaxCaseResults> CaseNodeSoilReaction; // p
    Array<double, kMaxNodes, kMaxCaseResults> CaseNodeEI;           // EI at the end of the case
    Array<double, kMaxNodes> NodeMaxDeflection;  // envelope of |y| over the cases written
};

inline CaseNodeResults NodeResults;

struct SectionCaseMaxima {
    Array<double, kMaxPileSections, kMaxCaseResults> MaxMomentBySectionCase; // signed
    Array<double, kMaxPileSections, kMaxCaseResults> MaxShearBySectionCase;  // signed
    Array<int, kMaxPileSections, kMaxCaseResults> i_NodeOfMaxMoment;
    Array<int, kMaxPileSections, kMaxCaseResults> i_NodeOfMaxShear;
};

inline SectionCaseMaxima SectionMaxima;

// The pile-head stiffness matrix: which runs were completed and the terms
// computed from them (runs 1..n give K22 and K32, runs n+1..2n K23 and K33).
// A term whose run has zero head deflection or rotation is not computed.
struct StiffnessMatrixResults {
    int Num_Kmatrix_Levels = 0;                   // n, levels of each half
    int Num_Kmatrix_Runs_Done = 0;                // runs 1.. completed, in order
    Array<double, kMaxRunResults> KmatrixShearTerm;   // K22 (k <= n) or K23 (k > n) of run k
    Array<double, kMaxRunResults> KmatrixMomentTerm;  // K32 or K33
    Array<bool, kMaxRunResults> b_KmatrixTermComputed;  // the run's divisor is not zero
};

inline StiffnessMatrixResults KmatrixResults;

// Pile-head deflection against pile length: one row per recorded trial of
// the last study, and the rows each load case's study recorded.
constexpr int kMaxLengthStudyPoints = 100;

struct LengthStudyTable {
    Array<double, kMaxLengthStudyPoints> LengthStudyLength;      // pile length of the trial
    Array<double, kMaxLengthStudyPoints> LengthStudyDeflection;  // pile-head deflection
    Array<double, kMaxLengthStudyPoints> LengthStudyMaxMoment;   // signed, largest magnitude
    Array<double, kMaxLengthStudyPoints> LengthStudyMaxShear;    // signed, largest magnitude
    Array<int, kMaxCaseResults> Num_LengthStudy_Points;          // rows of case c's study
};

inline LengthStudyTable LengthStudy;

constexpr int kVerifyCells = 6;

// The equilibrium check walks the pile segment by segment; its cells carry
// the values of the two nodes above the segment from one call to the next:
// 1 the moment of node i-1 (the first cell is zeroed before each node
// sweep), 2 the moment of node i-2, 3 the moment gradient and 4 the slope
// at node i-2, 5 and 6 working copies of the current gradient and slope.
struct OutputVerification {
    Array<double, kVerifyCells> VerifyHeadValues;
    double MaxForceImbalance = 0.0;   // signed imbalances of largest magnitude
    double MaxMomentImbalance = 0.0;
};

inline OutputVerification Verify;

// Moment imbalance a good solution stays within: 1 in-lb, or the same
// moment in kN-m. Written so that a force imbalance that is not a number is
// over the limit.
constexpr double kMomentImbalanceToleranceUS = 1.0;
constexpr double kMomentImbalanceToleranceSI = 0.00011298;
inline bool Imbalances_Within_Tolerance(bool us) {
    const double tol = us ? kMomentImbalanceToleranceUS : kMomentImbalanceToleranceSI;
    return std::fabs(Verify.MaxMomentImbalance) <= tol && !std::isnan(Verify.MaxForceImbalance);
}

constexpr int kLRFDCategoryRoom = 100;   // room of the per-category sums (13 used)

// The factored loads of the LRFD combinations and the thrust list of an
// LRFD run, formed before the echo of the loading groups in input units
// (the thrust list stored in kips or kN).
struct LRFDTables {
    Array<double, kLRFDCategoryRoom> LRFDCategory_HForce;  // sum of the horizontal forces of category k
    Array<double, kLRFDCategoryRoom> LRFDCategory_Moment;  // sum of the moments
    Array<double, kLRFDCategoryRoom> LRFDCategory_Axial;   // sum of the vertical forces
    Array<int, kLRFDCategoryRoom> i_LRFDCategory_Count;    // loads of category k
    Array<double, kMaxLRFDCombinations> LRFDCombo_HForce;  // factored horizontal force of combination c
    Array<double, kMaxLRFDCombinations> LRFDCombo_VForce;  // factored vertical force (both before batter)
    Array<double, kMaxLRFDCombinations> LRFDCombo_Shear;   // factored pile-head shear of combination c
    Array<double, kMaxLRFDCombinations> LRFDCombo_Moment;  // factored pile-head moment
    Array<double, kMaxLRFDCombinations> LRFDCombo_Axial;   // factored axial force
    bool b_LRFD_Battered = false;                          // the shear and axial force are split for the batter
    Array<double, kMaxThrusts> LRFD_Axial_Thrusts;         // ascending, near-equal merged
    Array<double, kMaxThrusts> LRFD_Input_Thrusts;         // the same in lb or kN, as echoed
    int Num_LRFD_Axial_Values = 0;                         // entries before the merge
    int Num_LRFD_Thrusts = 0;                              // entries kept
    Array<int, kMaxLRFDCombinations> i_LRFDCombo_Thrust;   // position of combination c's thrust
};

inline LRFDTables LRFD;

constexpr int kPerfNoteNotComputed = 1;  // the run computed no capacity for the section
constexpr int kPerfNoteNotGiven = 2;     // the section's input gives no shear capacity

// The LRFD performance of pile section s under combination j, in units of
// computation, and the entries of greatest moment and shear usage.
struct LRFDPerf {
    Array<double, kMaxPileSections, kMaxLRFDCombinations> LRFDPerf_Max_Moment;      // developed, signed
    Array<double, kMaxPileSections, kMaxLRFDCombinations> LRFDPerf_Moment_Capacity; // phi Mn
    Array<double, kMaxPileSections, kMaxLRFDCombinations> LRFDPerf_Moment_Fraction; // |M / phi Mn|
    Array<double, kMaxPileSections, kMaxLRFDCombinations> LRFDPerf_Max_Shear;       // developed, signed
    Array<double, kMaxPileSections, kMaxLRFDCombinations> LRFDPerf_Shear_Capacity;  // phi Vn
    Array<double, kMaxPileSections, kMaxLRFDCombinations> LRFDPerf_Shear_Fraction;  // |V / phi Vn|
    Array<int, kMaxPileSections, kMaxLRFDCombinations> LRFDPerf_Max_Moment_Node;    // 0: no node scan
    Array<int, kMaxPileSections, kMaxLRFDCombinations> LRFDPerf_Max_Shear_Node;     // 1 unless scanned
    // Why an entry has no capacity to judge it by (N/A with a note): one
    // of the kPerfNote codes below, 0 for an entry that is judged.
    Array<int, kMaxPileSections, kMaxLRFDCombinations> i_LRFDPerf_Moment_Note;
    Array<int, kMaxPileSections, kMaxLRFDCombinations> i_LRFDPerf_Shear_Note;
    int i_MaxMomentRatio_Case = 1;
    int i_MaxMomentRatio_Section = 1;
    int i_MaxShearRatio_Case = 1;
    int i_MaxShearRatio_Section = 1;
    // The pass/fail judgement of a judged entry: its fraction is not below 1.
    Array<bool, kMaxPileSections, kMaxLRFDCombinations> b_LRFDPerf_Moment_Fails;
    Array<bool, kMaxPileSections, kMaxLRFDCombinations> b_LRFDPerf_Shear_Fails;
    // Some section has a shear capacity of its own: the summary shows the
    // shear columns and the shear usage, and marks each shear FAIL.
    bool b_LRFDPerf_Shear_Judged = false;
    int Num_LRFD_Fail_Entries = 0;        // judged entries that fail, moment and shear
    int Num_LRFD_Unanalysed = 0;          // combinations without a converged solution
    double LRFDPhiMnCurrent = 0.0;        // factored capacities of the entry being formed
    double LRFDPhiVnCurrent = 0.0;
};

inline LRFDPerf Perf;

} // namespace quarn
