// What a load case leaves after its iteration, before its results are
// written: whether it converged, and for a converged case its results and
// the check of its equilibrium.
#pragma once

namespace quarn {

// Marks load case j (1..kMaxCaseResults) converged or not in RunResults;
// a converged case also gets its case results (Compute_Case_Results) and
// the equilibrium sweep of its nodes.
void Form_Load_Case_Results(int j, bool converged);

// The force and moment balance of the segment above node i (3..N) from the
// deflections, moments, soil reactions and loads, carried from node to node
// in Verify.VerifyHeadValues; a closing call with N + 1 takes the segment
// at the tip. The imbalances of largest magnitude stay in Verify, their
// nodes in Err.
void Check_Node_Equilibrium(int node);

// The whole sweep of a solved pile: the imbalances cleared, nodes 3 to N
// and the closing call.
void Sweep_Node_Equilibrium();

// Summary.MaxHeadDeflectionAllCases and MaxHeadRotationAllCases: the signed
// head deflection and rotation of largest magnitude over the converged load
// cases (the earliest of equal magnitudes), 0 without one.
void Form_Pile_Head_Maxima();

} // namespace quarn
