// The results a load case leaves for its report, and the verification of
// its solution after the fact: the lateral-force and moment balance of every
// pile segment between two nodes.
#include "solution/case_results.hpp"

#include <cassert>
#include <cmath>
#include <limits>
#include <string>

#include "common/error_numbers.hpp"
#include "common/error_state.hpp"
#include "common/fortran_format.hpp"
#include "common/message_box.hpp"
#include "common/load_tables.hpp"
#include "common/maxima.hpp"
#include "common/node_arrays.hpp"
#include "common/result_tables.hpp"
#include "common/summary_tables.hpp"
#include "common/unit_constants.hpp"
#include "common/unit_labels.hpp"
#include "common/warning_register.hpp"
#include "solution/fd_solver.hpp"
#include "solution/case_solve.hpp"

namespace quarn {

namespace {

// The cells of Verify.VerifyHeadValues.
constexpr int kMa = 1;  // moment of node i-1
constexpr int kMb = 2;  // moment of node i-2
constexpr int kVb = 3;  // shear at node i-2: moment gradient plus thrust times slope
// Cell 4 is free: the thrust's share of the shear is carried in kVb.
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

// The sum of the magnitudes of the terms of node i's equation (in moment
// units: the equation over h^2), as the solve writes it: the bending terms
// R(k) y(k) of the moments it differences, the thrust's, its soil spring's
// and its load's, the tip springs' at the tip. Whatever a floating-point
// solve leaves as an imbalance is measured against this.
double Node_Equation_Size(int i) {
    const NodeArrays& nd = Nodes;
    const RunControls& rc = Controls;
    const int N = rc.i_NumNodes;
    const double h = rc.IncrementLength;
    const double h2 = h * h;
    const auto R = [&](int k) { return std::fabs(nd.NodeEI(k < 1 ? 1 : k > N ? N : k)); };
    const auto y = [&](int k) { return k < -1 || k > N + 1 ? 0.0 : std::fabs(Deflection(k)); };
    double s = (R(i - 1) * y(i - 2) + 2.0 * (R(i - 1) + R(i)) * y(i - 1) + (R(i - 1) + 4.0 * R(i) + R(i + 1)) * y(i) +
                2.0 * (R(i) + R(i + 1)) * y(i + 1) + R(i + 1) * y(i + 2)) /
               h2;
    s += std::fabs(rc.AxialThrust) * (y(i - 1) + 2.0 * y(i) + y(i + 1));
    s += h2 * (std::fabs(nd.NodeSoilModulus(i)) * y(i) + std::fabs(nd.NodeLateralLoad(i)));
    if (i == N) s += 2.0 * (std::fabs(rc.TipMoment) + h * std::fabs(rc.TipShear));
    return s;
}

double Rounding_Gamma(double k) {
    const double ku = k * (std::numeric_limits<double>::epsilon() / 2.0);
    return ku / (1.0 - ku);
}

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
        // The head's shear is the one its results report.
        cell(kMb) = rc.HeadMoment;
        cell(kVb) = Head_Shear();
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
    const double Mb = cell(kMb), Vb = cell(kVb);
    const double V = D + P * S;

    // Load term plus soil reaction per unit length.
    const auto r = [](int k) { return nd.NodeLateralLoad(k) - nd.NodeSoilModulus(k) * nd.NodeDeflection(k); };
    double F = Vb - V + (h / 2.0) * (r(i - 2) + r(i - 1));
    if (i > N) F -= rc.TipShear;
    const double Mi = (Mb - Ma) + h * Vb + (h * h / 2.0) * r(i - 2) + P * (y(i - 2) - y(i - 1));

    Raise_Imbalance(v.MaxMomentImbalance, Err.i_NodeMaxMomentImbalance, Mi, i);
    Raise_Imbalance(v.MaxForceImbalance, Err.i_NodeMaxForceImbalance, F, i);

    cell(kMb) = Ma;
    cell(kMa) = i > N ? 0.0 : nd.NodeMoment(i);
    cell(kVb) = V;
}

EquilibriumJudgement Judge_Equilibrium() {
    EquilibriumJudgement j;
    const int N = Controls.i_NumNodes;
    // The same sweep as the results writer's; it leaves nothing the writer
    // does not set again.
    const double h = Controls.IncrementLength;
    double size = 0.0;  // the largest node equation's terms, see Node_Equation_Size
    for (int i = 1; i <= N; ++i) {
        size = std::fmax(size, Node_Equation_Size(i));
        Compute_Node_Moment_Shear_Slope(i);
        j.max_moment = std::fmax(j.max_moment, std::fabs(Sweep.CurNodeMoment));
        j.max_shear = std::fmax(j.max_shear, std::fabs(Sweep.CurNodeShear));
        // The soil reaction and the distributed load each by itself: a pile
        // carried sideways by a uniform load has them equal and opposite,
        // and nothing else to be judged against.
        const double soil = Nodes.NodeSoilModulus(i) * Nodes.NodeDeflection(i);
        j.max_load = std::fmax(j.max_load, h * std::fmax(std::fabs(soil), std::fabs(Nodes.NodeLateralLoad(i))));
    }
    j.max_load = std::fmax(j.max_load, std::fabs(Controls.TipShear));
    Sweep_Node_Equilibrium();
    // Each imbalance against the pile's own forces and moments, not against
    // a fixed amount: a pile whose moments are a fraction of an inch-pound
    // is judged as one of a million. A force enters the moment balance of an
    // increment times its length. Written so that an imbalance that is not
    // a number is no equilibrium.
    //
    // Nor below what the arithmetic of the solve leaves: an elimination of n
    // unknowns in floating point solves its equations to within
    // gamma_3n = 3 n u / (1 - 3 n u) of the magnitudes of their terms (the
    // backward error of LU, Higham, Accuracy and Stability of Numerical
    // Algorithms, Thm. 9.4; u the unit roundoff), and an imbalance is a
    // node equation's residual over h^2 (moment) or h^3 (force). A pile
    // that moves far and bends nothing (carried by moving soil) has moments
    // that are that rounding alone, which its own scale cannot judge.
    const double f = kEquilibriumPercent / 100.0;
    // A size beyond every number excuses nothing.
    const double rounding = std::isfinite(size) ? Rounding_Gamma(3.0 * double(N + 2)) * size : 0.0;
    const double force_scale = std::fmax(j.max_shear, j.max_load);
    const double moment_scale = std::fmax(j.max_moment, h * force_scale);
    if (!(std::fabs(Verify.MaxMomentImbalance) <= std::fmax(f * moment_scale, rounding) &&
          std::fabs(Verify.MaxForceImbalance) <= std::fmax(f * force_scale, rounding / h))) {
        j.verdict = CaseEquilibrium::NoEquilibrium;
    } else if (!Imbalances_Within_Tolerance(US_Run())) {
        j.verdict = CaseEquilibrium::Imbalanced;
    }
    return j;
}

EquilibriumJudgement Judge_Case_Equilibrium() {
    const EquilibriumJudgement j = Judge_Equilibrium();
    if (j.verdict == CaseEquilibrium::Imbalanced) Register_Warning(-kWarningImbalance);
    return j;
}

void Raise_No_Equilibrium(const EquilibriumJudgement& j, std::string_view where, std::string_view outcome) {
    const std::string force(Units.Unit_Force.trimmed());
    const std::string moment =
        std::string(Units.Unit_Length.trimmed()) + std::string(Units.Unit_Dash.trimmed()) + force;
    for (OutputUnit* u : {&Unit6, &Unit8}) {
        u->End_Line();
        u->Line(Runtime_Error_Title(kRuntimeErrorNoEquilibrium));
        u->End_Line();
        u->Line("Problem:  The deflections found for ", where, " are no equilibrium of the pile.");
        u->Line("          The moment balance is off by ", ES(Verify.MaxMomentImbalance, 12, 4), " ",
                moment, " at node ", I0(Err.i_NodeMaxMomentImbalance), ",");
        u->Line("          the force balance by         ", ES(Verify.MaxForceImbalance, 12, 4), " ",
                force, " at node ", I0(Err.i_NodeMaxForceImbalance), ";");
        u->Line("          the largest moment found is  ", ES(j.max_moment, 12, 4), " ", moment, ",");
        u->Line("          the largest shear found is   ", ES(j.max_shear, 12, 4), " ", force, ",");
        u->Line("          the largest soil reaction or distributed load on an increment");
        u->Line("          is                           ", ES(j.max_load, 12, 4), " ", force, ".");
        u->Line("          A solution is off by no more than ", I0(kEquilibriumPercent),
                " percent of the larger force, and");
        u->Line("          of the largest moment or that force times the increment length.");
        u->Line("          ", outcome);
        u->Line("Solution: A head moment beyond what the pile's section can carry (see its");
        u->Line("          moment-curvature curve), or a bending stiffness out of all scale with");
        u->Line("          the soil, leaves such a state: reduce the head moment or strengthen");
        u->Line("          the section near the head; check the bending stiffness given.");
    }
    // Recorded without the stop line: each caller decides what it ends.
    Err.i_ErrorNumber = Runtime_Result(kRuntimeErrorNoEquilibrium);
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
