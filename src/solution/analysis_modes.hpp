// The analysis modes and the steps of the beam-column solution that the run
// stages and the load-case loop call.
#pragma once

namespace quarn {

// Side-resistance couple magnitudes of the nodes, once per load case; the
// unit side resistance at a vertical depth (0 outside the table).
void Compute_Side_Resistance_Moments();
double fn_SideResistanceAtDepth(double x);
// Pile-head deflection against embedded length for load case c, into the
// rows of LengthStudy. The nodes move with each length; set_capacities(n)
// gives nodes 1 to n the capacities of the sections they then lie in.
void Compute_Deflection_Vs_Pile_Length(int c, void (*set_capacities)(int n));
void Compute_Pile_Head_Stiffness_Matrix();
// True when every step of the pushover converged: its results are written
// then (report/mode_reports.hpp).
bool Run_Pushover_Analysis();
// True when the buckling analysis ran to its end: its results (or the
// error that it has none) are written then (report/mode_reports.hpp).
bool Run_Pile_Buckling_Analysis();

} // namespace quarn
