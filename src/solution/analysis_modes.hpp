// The beam-column solution as the run stages call it.
#pragma once

namespace quarn {

// Assigns the first `num_nodes` nodes to the pile sections.
void Assign_Nodes_To_Sections(int num_nodes);
// The load-case loop over cases 1 to i_CaseCounterA.
void Run_Load_Case_Loop();
// Nodal bending stiffness from the moment-curvature tables, for thrust
// interval j of the thrust table and the thrust in the tables' units; the
// stiffness of the previous iteration; its damping, which sets `countdown`.
void Update_Node_Bending_Stiffness(int j, double thrust);
void Save_Previous_EI();
void Damp_EI_Oscillation(int iteration, int& countdown, double thrust);
// Side-resistance couple magnitudes of the nodes, once per load case; the
// unit side resistance at a vertical depth (0 outside the table).
void Compute_Side_Resistance_Moments();
double fn_SideResistanceAtDepth(double x);
// Pile-head deflection against embedded length for load case c.
void Compute_Deflection_Vs_Pile_Length(int c);
void Compute_Pile_Head_Stiffness_Matrix();
void Write_Pile_Head_Stiffness_Matrix();
void Run_Pushover_Analysis();
void Run_Pile_Buckling_Analysis();

} // namespace quarn
