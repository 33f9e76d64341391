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

// The verdict on the equilibrium of a converged load case, judged after the
// check for values that are not finite: Balanced within the tolerance of the
// report's verification; Imbalanced above it but by no more than
// kEquilibriumPercent of the pile's largest moment and of its largest shear
// (warning 5501, registered here); NoEquilibrium beyond that, when the
// deflections are no solution of the pile's equations at all (a head moment
// beyond what the section carries drives its stiffness towards zero; a
// stiffness out of all scale with the soil leaves the solver rounding).
enum class CaseEquilibrium { Balanced, Imbalanced, NoEquilibrium };
constexpr int kEquilibriumPercent = 10;

struct EquilibriumJudgement {
    CaseEquilibrium verdict = CaseEquilibrium::Balanced;
    double max_moment = 0.0;  // largest |moment| of the nodes
    double max_shear = 0.0;   // largest |shear| of the nodes
};

// Moments and shears of the nodes and the equilibrium sweep of the solved
// pile (the imbalances in Verify, their nodes in Err), and the verdict.
EquilibriumJudgement Judge_Case_Equilibrium();

// Summary.MaxHeadDeflectionAllCases and MaxHeadRotationAllCases: the signed
// head deflection and rotation of largest magnitude over the converged load
// cases (the earliest of equal magnitudes), 0 without one.
void Form_Pile_Head_Maxima();

} // namespace quarn
