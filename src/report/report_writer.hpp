// The report writer as the run stages and the load-case loop call it.
#pragma once

namespace quarn {

// The title block and the echo of the input, in the input units.
void Write_Input_Echo();
// The summary of pile-head results over all load cases.
void Write_Pile_Head_Summary();
// The report and plot records of load case `c` after its iteration, from
// the results the solution formed for it; only a converged case gets report
// text and results.
void Write_Load_Case_Results(int c, int iterations, bool converged, bool analysed);
// The verification line of a solved pile, or with switch 1 the warning on
// its largest force and moment imbalances.
void Write_Equilibrium_Verification(int warning_switch);

// Echo sections of the pile, the soil profile and the LRFD loading groups,
// and the LRFD part of the summary.
void Write_Pile_Properties();
void Write_Soil_Layers();
void Write_LRFD_Loading_Groups();
void Write_LRFD_Performance_Table();
void Write_Max_Capacity_Usage();

} // namespace quarn
