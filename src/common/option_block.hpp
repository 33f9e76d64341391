// The options of the input's OPTIONS section, read throughout the engine.
// Only the input stage writes them; what a stage or a mode switches for its
// own runs is kept where that stage owns it.
#pragma once

namespace quarn {

struct OptionBlock {
    int IUNITS = 0;                        // 1 US customary, 2 SI (compare with i_USCS, i_SI)
    int i_Analysis_Type = 0;               // 2 EI only, 3 full; 0 pile analysis without M-phi pass
    bool b_LRFD = false;                   // LRFD combinations replace the load cases
    bool b_Layering_Correction = false;    // equivalent-depth layering correction
    bool b_Same_Soil_Type = false;         // correction also below a layer of the same type
    bool b_Opposite_Direction = false;     // p-y direction switch for batter and soil movement
    bool b_Cyclic_Loading = false;         // cyclic rather than static criteria
    double Num_Load_Cycles = 0.0;          // number of cycles of cyclic loading
    bool b_PY_Modifiers = false;           // p- and y-multipliers against depth
    int Num_PYMod_Points = 0;              // rows of the multiplier table
    bool b_Tip_Shear = false;              // shear resistance curve at the tip
    bool b_Tip_Moment = false;             // moment resistance curve at the tip
    bool b_Side_Resistance_Moment = false; // side-resistance moments along the pile
    bool b_Distributed_Load_One = false;   // one distributed-load profile for all cases
    bool b_Distributed_Load_All = false;   // one distributed-load profile per case
    bool b_Soil_Movement_One = false;      // one soil-movement profile for all cases
    bool b_Soil_Movement_All = false;      // one soil-movement profile per case
    bool ib_ComputeKmatrix_1T0F = false;   // pile-head stiffness matrix runs
    bool b_Compute_Pushover = false;       // pushover analysis
    bool b_Compute_Buckling = false;       // pile buckling analysis
    int Num_Pile_Increments = 0;           // increments of the pile; nodes = increments + 1
    int i_MaxIterations = 0;               // iteration limit of the solution loops
    double MaxDeflectionLimit = 0.0;       // deflection limit (in or m): the head's, a load case's whole pile
    double ConvergenceTolerance = 0.0;     // tolerance on the largest change of deflection
    int i_Print_PY_Curves = 0;             // 1: print p-y curves at the depths that can be printed
    bool b_Print_PY_Curves = false;        // the choice as read, which the echo shows
    int i_Extend_PY_Curves = 0;            // 1: extend printed curves to computed deflections
    bool b_Summary_Only = false;           // summary tables only
    // Node spacing of the rows of per-case tables. A file that leaves out
    // PrintSummaryOnly asks for the full report, so every node is printed.
    int i_PrintIncrement = 1;
    bool b_Narrow_Report = false;          // narrow report formats
    bool b_Compute_Shear_Capacity = false; // set by its option; no further effect
    bool b_Compute_Interaction = false;    // thrusts for section analyses are input values
    int i_Interaction_Code = 0;            // 1 AASHTO, 2 ACI318, 3 Eurocode2; no further effect

    // Which of the options a pile analysis cannot do without were given.
    bool b_Units_Given = false;
    bool b_Increments_Given = false;
    bool b_Iterations_Given = false;
    bool b_Deflection_Limit_Given = false;
    bool b_Tolerance_Given = false;
    bool b_Tolerance_Untested = false;     // read before any Units line: tested once the options are read
    bool b_Tolerance_Defaulted = false;    // none was given: the run uses the default
    double ConvergenceToleranceGiven = 0.0; // the value it replaced (0, or one read without units)

    // Verdicts of the input stage that the echo writes where it shows the values.
    bool b_Load_Cycles_Out_Of_Range = false; // cyclic with fewer than 2 or more than 5000 cycles (28)
    int i_Cross_Check_Error = 0;           // first failed check across the tables: 17 to 22, or 0
};

inline OptionBlock Opt;

} // namespace quarn
