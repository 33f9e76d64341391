// The report writer as the run stages and the load-case loop call it.
#pragma once

namespace quarn {

// The title block and the echo of the input, in the input units.
void Write_Input_Echo();
// The summary of pile-head results over all load cases.
void Write_Pile_Head_Summary();
// The results of load case `c` after its iteration (report, plot records
// and result tables); only a converged case gets report text and results.
void Write_Load_Case_Results(int c, int iterations, bool converged, bool analysed);
// The report section and plot records of the pile-length study of case c.
void Write_Length_Study(int c);
// The force and moment balance of the segment above node i (3..N), then a
// closing call with N + 1 that reports it; switch 1 enables the warning.
void Check_Node_Equilibrium(int node, int warning_switch);

// Echo sections of the pile, the soil profile and the LRFD loading groups,
// and the LRFD part of the summary.
void Write_Pile_Properties();
void Write_Soil_Layers();
void Write_LRFD_Loading_Groups();
void Write_LRFD_Performance_Table();
void Write_Max_Capacity_Usage();

} // namespace quarn
