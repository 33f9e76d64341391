// What a load case leaves after its iteration, before its results are
// written: whether it converged, and for a converged case its results and
// the check of its equilibrium.
#pragma once

#include <string_view>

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

// The sum of the magnitudes of the terms of node i's equation (over h^2,
// in moment units) at the state in Nodes, the scale of what a
// floating-point solve leaves as its imbalance.
double Node_Equation_Size(int i);

// gamma_k = k u / (1 - k u), u the unit roundoff: the share of its terms'
// magnitudes by which k roundings in a row can move a sum (Higham, Accuracy
// and Stability of Numerical Algorithms, 2nd ed., section 3.1).
double Rounding_Gamma(double k);

// The whole sweep of a solved pile: the imbalances cleared, nodes 3 to N
// and the closing call.
void Sweep_Node_Equilibrium();

// The verdict on the equilibrium of a converged solve, judged after the
// check for values that are not finite, each imbalance against the pile's
// own scale: NoEquilibrium when the largest force imbalance exceeds
// kEquilibriumPercent of the larger of the largest shear and the largest
// load on an increment (a soil reaction or distributed load times the
// increment length, or the tip shear), or the largest moment imbalance that
// share of the larger of the largest moment and that force times the
// increment length, and exceeds what the arithmetic of the solve leaves
// (its node equations' terms rounded, see Judge_Equilibrium); that is,
// when the deflections are no
// solution of the pile's equations at all (a head moment beyond what the
// section carries drives its stiffness towards zero; a stiffness out of all
// scale with the soil leaves the solver rounding); otherwise Balanced within
// the tolerance of the report's verification, Imbalanced above it (the
// report's warning 5501).
enum class CaseEquilibrium { Balanced, Imbalanced, NoEquilibrium };
constexpr int kEquilibriumPercent = 10;

struct EquilibriumJudgement {
    CaseEquilibrium verdict = CaseEquilibrium::Balanced;
    double max_moment = 0.0;  // largest |moment| of the nodes
    double max_shear = 0.0;   // largest |shear| of the nodes
    double max_load = 0.0;    // largest soil reaction or distributed load on an increment, or tip shear
};

// Moments and shears of the nodes and the equilibrium sweep of the solved
// pile (the imbalances in Verify, their nodes in Err), and the verdict. The
// load cases, pushover steps, stiffness runs, buckling and length-study
// trials are all judged by it.
EquilibriumJudgement Judge_Equilibrium();

// The same for a load case, which registers warning 5501 when Imbalanced.
EquilibriumJudgement Judge_Case_Equilibrium();

// The box of runtime error 70 on the report and then on the runtime message
// file for a judgement of NoEquilibrium: "The deflections found for <where>
// are no equilibrium of the pile.", the imbalances against the largest
// moment and shear, then `outcome` (what the error ends); the error number
// recorded without the stop line.
void Raise_No_Equilibrium(const EquilibriumJudgement& j, std::string_view where, std::string_view outcome);

// Summary.MaxHeadDeflectionAllCases and MaxHeadRotationAllCases: the signed
// head deflection and rotation of largest magnitude over the converged load
// cases (the earliest of equal magnitudes), 0 without one.
void Form_Pile_Head_Maxima();

} // namespace quarn
