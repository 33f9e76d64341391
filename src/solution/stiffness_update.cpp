// Nodal bending stiffness from the moment-curvature tables: after every
// solution pass the EI of each node follows its curvature along the curve
// of its section, interpolated between the two thrusts of the section's
// list that bracket the axial load; long iterations under tension are damped by averaging.
#include "solution/stiffness_update.hpp"

#include <cmath>

#include "common/error_state.hpp"
#include "common/global_tables.hpp"
#include "common/model_keys.hpp"
#include "common/mphi_tables.hpp"
#include "common/node_arrays.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/pile_sections.hpp"
#include "common/unit_constants.hpp"
#include "solution/analysis_modes.hpp"
#include "solution/fd_solver.hpp"

namespace quarn {

namespace {

// Damping acts only after this many iterations.
constexpr int kDampingFromIteration = 100;

[[maybe_unused]] const bool kYieldMarksListed = Register_Table(QUARN_TABLE(Hinges, Rebuild));

// |y''| at node i from the deflections; 0 at the tip.
double Node_Curvature(int i) {
    const int N = Controls.i_NumNodes;
    if (i >= N) return 0.0;
    const double h = Controls.IncrementLength;
    return std::fabs(Deflection(i - 1) - 2.0 * Deflection(i) + Deflection(i + 1)) / (h * h);
}

void Mark_Yielded(int i) {
    Nodes.b_NodeYielded(i) = true;
    YieldMarks& y = Hinges;
    if (!y.b_HingeFound) {
        y.b_HingeFound = true;
        y.i_FirstYieldNode = i;
        y.i_LastYieldNode = i;
    } else if (i > y.i_LastYieldNode + 1) {
        y.b_SecondHinge = true;
        y.i_SecondYieldStart = i;
    } else {
        y.i_LastYieldNode = i;
    }
}

// The first section whose bottom lies at or below depth x; the node's own
// section when the depth lies below every section.
int Table_Section(double x, int own) {
    const int sections = Sections.Num_Pile_Sections < kMaxPileSections
                             ? Sections.Num_Pile_Sections
                             : kMaxPileSections;
    for (int s = 1; s <= sections && 2 * s <= Props.Num_Diameter_Points; ++s)
        if (Props.PropPointDepth(2 * s) >= x) return s;
    return own;
}

// True when some node's stiffness comes from the tables of a section that
// has no thrust to read them at.
bool Tables_Missing() {
    for (int i = 1; i <= Controls.i_NumNodes; ++i) {
        const int s = SectionNodes.i_SectionOfNode(i);
        if (s < 1 || s > kMaxPileSections || Sections.i_Sect_Type(s) == kSectElastic) continue;
        if (Section_Thrust_Count(Table_Section(Nodes.NodeDepth(i), s)) < 1) return true;
    }
    return false;
}

void Raise_No_Thrusts() {
    for (OutputUnit* u : {&Unit6, &Unit8}) {
        u->End_Line();
        u->Line("**** Runtime Error No. 18 ****");
        u->End_Line();
        u->Line("Problem:  The pile is analysed with nonlinear bending stiffness, but no axial");
        u->Line("          thrust was given for which the sections' moment-curvature curves");
        u->Line("          could be computed.");
        u->Line("Solution: Give the load cases their axial thrusts, or analyse the pile with");
        u->Line("          ComputeEIOnly left out of the options.");
        u->End_Line();
    }
    Stop_On_Error(Runtime_Error_Code(kRuntimeErrorNoThrusts), 200 + kRuntimeErrorNoThrusts);
}

} // namespace

void Save_Previous_EI() {
    for (int i = 1; i <= Controls.i_NumNodes; ++i) Nodes.NodeEIPrevious(i) = Nodes.NodeEI(i);
}

double fn_EIFromCurvature(int i, int s, int t) {
    const MPhiTable& m = MPhi;
    const double scale = US_Run() ? kPoundsPerKip : 1.0;
    const int n = m.Num_MEI_Points(s, t) < kMaxMPhiPoints ? m.Num_MEI_Points(s, t) : kMaxMPhiPoints;
    // A curve without points keeps the node's elastic stiffness.
    if (n < 1) {
        Nodes.NodeEINonlinear(i) = PileAtX.PileEIAtX;
        return PileAtX.PileEIAtX;
    }
    const auto M = [&](int p) { return m.SectionMomentTable(s, t, p); };
    const auto phi = [&](int p) { return m.SectionCurvatureTable(s, t, p); };
    const double ei1 = m.SectionEITable(s, t, 1) * scale;
    Nodes.NodeEINonlinear(i) = ei1;
    if (M(1) >= std::fabs(Nodes.NodeMoment(i))) return ei1;
    const double curvature = Node_Curvature(i);
    if (phi(1) >= curvature) return ei1;

    const int k = m.MPhiTableColumn(s, t);
    if (m.MPhiTableFlag(s, t) > 0 && k >= 1 && k <= n && curvature >= phi(k)) Mark_Yielded(i);

    if (curvature >= phi(n)) return M(n) / curvature * scale;
    for (int p = 1; p < n; ++p) {
        if (phi(p) < curvature && curvature <= phi(p + 1)) {
            double moment = M(p);
            if (M(p + 1) != M(p))
                moment = M(p) + (M(p + 1) - M(p)) * (curvature - phi(p)) / (phi(p + 1) - phi(p));
            return moment / curvature * scale;
        }
    }
    return M(n) / curvature * scale;  // only a curvature that is not a number gets here
}

void Update_Node_Bending_Stiffness(int j, double thrust) {
    NodeArrays& nd = Nodes;
    const int N = Controls.i_NumNodes;
    Hinges.b_HingeFound = false;
    Hinges.b_SecondHinge = false;

    if (Tables_Missing()) {
        Raise_No_Thrusts();
        return;
    }
    const double P = thrust;
    const double scale = US_Run() ? kPoundsPerKip : 1.0;

    for (int i = 1; i <= N; ++i) {
        const int s = SectionNodes.i_SectionOfNode(i);
        if (s < 1 || s > kMaxPileSections) continue;
        const int type = Sections.i_Sect_Type(s);
        if (type == kSectElastic) continue;

        const int sk = Table_Section(nd.NodeDepth(i), s);
        // The caller's interval is that of the run's list; a section of
        // user curves is bracketed in its own. Either stays inside its list.
        const int thrusts = Section_Thrust_Count(sk);
        const int found = Has_Own_Thrusts(sk) ? fn_Thrust_Interval(sk, P) : j;
        const int t = found < 1 ? 1 : found > thrusts ? thrusts : found;
        nd.b_NodeYielded(i) = false;
        Compute_Node_Moment_Shear_Slope(i);
        if (US_Run()) nd.NodeMoment(i) /= kPoundsPerKip;
        const double m_abs = std::fmax(MPhi.SectionMomentTable(sk, t, 1), std::fabs(nd.NodeMoment(i)));

        if (type == kSectElasticPlastic) {
            const double mp = Capacities.NodeMomentCapacity(i) / scale;
            bool yielded = false;
            double curvature = 0.0;
            if (mp <= m_abs) {
                yielded = true;
                Mark_Yielded(i);
                curvature = Node_Curvature(i);
                if (curvature != 0.0) nd.NodeEI(i) = std::fabs(mp / curvature) * scale;
            }
            if (!yielded || curvature == 0.0) {
                nd.NodeEI(i) = PileAtX.PileEIAtX;
                nd.NodeEINonlinear(i) = PileAtX.PileEIAtX;
            }
            continue;
        }

        const double ei1 = fn_EIFromCurvature(i, sk, t);
        nd.NodeEI(i) = ei1;
        if (t < thrusts && P > Section_Thrust(sk, 1)) {
            const double ei2 = fn_EIFromCurvature(i, sk, t + 1);
            nd.NodeEI(i) = ei2 - (ei2 - ei1) * (Section_Thrust(sk, t + 1) - P) /
                                     (Section_Thrust(sk, t + 1) - Section_Thrust(sk, t));
        }
    }
}

void Damp_EI_Oscillation(int iteration, int& countdown, double thrust) {
    if (!(thrust < 0.0) || iteration <= kDampingFromIteration) return;
    if (countdown == 0) {
        for (int i = 1; i <= Controls.i_NumNodes; ++i)
            Nodes.NodeEI(i) = (Nodes.NodeEI(i) + Nodes.NodeEIPrevious(i)) * 0.5;
        countdown = 2 * Keys.i_Max_Damping_Countdown + 1;
    } else {
        --countdown;
    }
}

} // namespace quarn
