// The beam-column solution as the run stages call it.
#pragma once

namespace quarn {

// Assigns the first `num_nodes` nodes to the pile sections.
void Assign_Nodes_To_Sections(int num_nodes);
// The load-case loop over cases 1 to i_CaseCounterA.
void Run_Load_Case_Loop();
void Compute_Pile_Head_Stiffness_Matrix();
void Write_Pile_Head_Stiffness_Matrix();
void Run_Pushover_Analysis();
void Run_Pile_Buckling_Analysis();

} // namespace quarn
