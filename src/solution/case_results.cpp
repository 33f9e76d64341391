// The results a load case leaves for its report, and the verification of
// its solution after the fact: the lateral-force and moment balance of every
// pile segment between two nodes.
#include "solution/case_results.hpp"

#include <cassert>
#include <cmath>

#include "common/error_state.hpp"
#include "common/load_tables.hpp"
#include "common/maxima.hpp"
#include "common/node_arrays.hpp"
#include "common/result_tables.hpp"
#include "common/summary_tables.hpp"
#include "common/unit_constants.hpp"
#include "common/warning_register.hpp"
#include "solution/fd_solver.hpp"
#include "solution/case_solve.hpp"

namespace quarn {

namespace {

// The cells of Verify.VerifyHeadValues.
constexpr int kMa = 1;  // moment of node i-1
constexpr int kMb = 2;  // moment of node i-2
constexpr int kVb = 3;  // moment gradient at node i-2
constexpr int kSb = 4;  // slope at node i-2
constexpr int kD = 5;   // working copies of the gradient and slope of this call
constexpr int kS = 6;

// Keeps the imbalance of largest magnitude and its node. An imbalance that
// is not a number is kept too (and stays), so that a failed solution is
// reported as such rather than passing the check.
void Raise_Imbalance(double& max, int& node, double v, int i) {
    if ((std::isnan(v) && !std::isnan(max)) || std::fabs(v) > std::fabs(max)) {
        max = v;
        node = i;
    }
}

} // namespace

void Form_Load_Case_Results(int j, bool converged) {
    assert(j >= 1 && j <= kMaxCaseResults);
    Results.b_Case_Converged(j) = converged;
    if (!converged) return;
    Compute_Case_Results(j);
    Sweep_Node_Equilibrium();
}

void Sweep_Node_Equilibrium() {
    const int N = Controls.i_NumNodes;
    Verify.MaxMomentImbalance = 0.0;
    Verify.MaxForceImbalance = 0.0;
    Err.i_NodeMaxMomentImbalance = 0;
    Err.i_NodeMaxForceImbalance = 0;
    for (int i = 1; i <= N; ++i) {
        if (i <= 2) Verify.VerifyHeadValues(1) = Nodes.NodeMoment(i);
        else Check_Node_Equilibrium(i);
    }
    Check_Node_Equilibrium(N + 1);
}

void Check_Node_Equilibrium(int node) {
    OutputVerification& v = Verify;
    Array<double, kVerifyCells>& cell = v.VerifyHeadValues;
    const NodeArrays& nd = Nodes;
    const RunControls& rc = Controls;
    const int i = node;
    const int N = rc.i_NumNodes;
    const double h = rc.IncrementLength;
    const double P = rc.AxialThrust;
    const auto y = Deflection;

    if (i <= 3) {
        cell(kMb) = rc.HeadMoment;
        cell(kVb) = Head_Moment_Gradient();
        cell(kSb) = (y(2) - y(0)) / (2.0 * h);
    }
    double Ma = cell(kMa);
    if (i <= N) {
        cell(kD) = (nd.NodeMoment(i) - cell(kMb)) / (2.0 * h);
        cell(kS) = (y(i) - y(i - 2)) / (2.0 * h);
    } else {
        cell(kS) = (y(N) - y(N - 1)) / h;
        cell(kD) = -P * cell(kS);
        Ma = nd.NodeMoment(N);  // the tip spring's moment
    }
    const double D = cell(kD), S = cell(kS);
    const double Mb = cell(kMb), Vb = cell(kVb), Sb = cell(kSb);

    // Load term plus soil reaction per unit length.
    const auto r = [](int k) { return nd.NodeLateralLoad(k) - nd.NodeSoilModulus(k) * nd.NodeDeflection(k); };
    double F = (Vb + P * Sb) - (D + P * S) + (h / 2.0) * (r(i - 2) + r(i - 1));
    if (i > N) F -= rc.TipShear;
    const double Mi = (Mb - Ma) + h * (Vb + P * Sb) + (h * h / 2.0) * r(i - 2) + P * (y(i - 2) - y(i - 1));

    Raise_Imbalance(v.MaxMomentImbalance, Err.i_NodeMaxMomentImbalance, Mi, i);
    Raise_Imbalance(v.MaxForceImbalance, Err.i_NodeMaxForceImbalance, F, i);

    cell(kMb) = Ma;
    cell(kMa) = i > N ? 0.0 : nd.NodeMoment(i);
    cell(kVb) = D;
    cell(kSb) = S;
}

EquilibriumJudgement Judge_Case_Equilibrium() {
    EquilibriumJudgement j;
    const int N = Controls.i_NumNodes;
    // The same sweep as the results writer's; it leaves nothing the writer
    // does not set again.
    for (int i = 1; i <= N; ++i) {
        Compute_Node_Moment_Shear_Slope(i);
        j.max_moment = std::fmax(j.max_moment, std::fabs(Sweep.CurNodeMoment));
        j.max_shear = std::fmax(j.max_shear, std::fabs(Sweep.CurNodeShear));
    }
    Sweep_Node_Equilibrium();
    if (Imbalances_Within_Tolerance(US_Run())) return j;
    const double f = kEquilibriumPercent / 100.0;
    // Written so that an imbalance that is not a number is no equilibrium.
    if (std::fabs(Verify.MaxMomentImbalance) <= f * j.max_moment &&
        std::fabs(Verify.MaxForceImbalance) <= f * j.max_shear) {
        j.verdict = CaseEquilibrium::Imbalanced;
        Register_Warning(-kWarningImbalance);
    } else {
        j.verdict = CaseEquilibrium::NoEquilibrium;
    }
    return j;
}

void Form_Pile_Head_Maxima() {
    Summary.MaxHeadDeflectionAllCases = 0.0;
    Summary.MaxHeadRotationAllCases = 0.0;
    for (int j = 1; j <= Cases.Num_Load_Cases; ++j) {
        if (!Results.b_Case_Converged(j)) continue;
        Raise_Max(Summary.MaxHeadDeflectionAllCases, Results.CaseHeadDeflection(j));
        Raise_Max(Summary.MaxHeadRotationAllCases, Results.CaseHeadRotation(j));
    }
}

} // namespace quarn
