// Nodal bending stiffness from the moment-curvature tables: after every
// solution pass the EI of each node follows its curvature along the curve
// of its section, interpolated between the two thrusts of the section's
// list that bracket the axial load; long iterations under tension are damped by averaging.
#include "solution/stiffness_update.hpp"

#include <cmath>

#include "common/error_numbers.hpp"
#include "common/error_state.hpp"
#include "common/global_tables.hpp"
#include "common/message_box.hpp"
#include "common/model_keys.hpp"
#include "common/mphi_tables.hpp"
#include "common/node_arrays.hpp"
#include "common/node_layers.hpp"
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

// The first section whose bottom lies at or below depth x (a bottom on x
// by the one rule of depths, so that a node on a section's end reads that
// section's tables in either unit); the node's own section when the depth
// lies below every section.
int Table_Section(double x, int own) {
    const int sections = Sections.Num_Pile_Sections < kMaxPileSections
                             ? Sections.Num_Pile_Sections
                             : kMaxPileSections;
    for (int s = 1; s <= sections && 2 * s <= Props.Num_Diameter_Points; ++s)
        if (!Depth_Below(x, Props.PropPointDepth(2 * s))) return s;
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
        u->Line(Runtime_Error_Title(kRuntimeErrorNoThrusts));
        u->End_Line();
        u->Line("Problem:  The pile is analysed with nonlinear bending stiffness, but no axial");
        u->Line("          thrust was given for which the sections' moment-curvature curves");
        u->Line("          could be computed.");
        u->Line("Solution: Give the load cases their axial thrusts, or analyse the pile with");
        u->Line("          ComputeEIOnly left out of the options.");
        u->End_Line();
    }
    Stop_On_Runtime_Error(kRuntimeErrorNoThrusts);
}

// The tables a node's stiffness is read from: section sk's curves at
// thrust index t and, where the update interpolates between two thrusts
// (`two`), the weight w of curve t against t + 1.
struct NodeCurves {
    int sk = 0;
    int t = 0;
    bool two = false;
    double w = 1.0;
};

// False where the node's stiffness follows no curve of a table (an
// elastic section, a section without thrusts). An elastic-plastic
// section's tables give only its first point's moment.
bool Node_Curves(int i, int j, double thrust, NodeCurves& c) {
    const int s = SectionNodes.i_SectionOfNode(i);
    if (s < 1 || s > kMaxPileSections) return false;
    const int type = Sections.i_Sect_Type(s);
    if (type == kSectElastic) return false;
    c.sk = Table_Section(Nodes.NodeDepth(i), s);
    // The caller's interval is that of the run's list; a section of user
    // curves is bracketed in its own. Either stays inside its list.
    const int thrusts = Section_Thrust_Count(c.sk);
    if (thrusts < 1) return false;
    const int found = Has_Own_Thrusts(c.sk) ? fn_Thrust_Interval(c.sk, thrust) : j;
    c.t = found < 1 ? 1 : found > thrusts ? thrusts : found;
    c.two = c.t < thrusts && thrust > Section_Thrust(c.sk, 1);
    c.w = c.two ? (Section_Thrust(c.sk, c.t + 1) - thrust) / (Section_Thrust(c.sk, c.t + 1) - Section_Thrust(c.sk, c.t))
                : 1.0;
    return true;
}

// Elastic-plastic node i's plastic moment; below zero where it has none.
double Plastic_Moment(int i) {
    const int s = SectionNodes.i_SectionOfNode(i);
    if (s < 1 || s > kMaxPileSections || Sections.i_Sect_Type(s) != kSectElasticPlastic) return -1.0;
    const double mp = Capacities.NodeMomentCapacity(i);
    return mp > 0.0 ? mp : -1.0;
}

bool Is_Elastic_Plastic(int i) {
    const int s = SectionNodes.i_SectionOfNode(i);
    return s >= 1 && s <= kMaxPileSections && Sections.i_Sect_Type(s) == kSectElasticPlastic;
}

} // namespace

void Save_Previous_EI() {
    for (int i = 1; i <= Controls.i_NumNodes; ++i) Nodes.NodeEIPrevious(i) = Nodes.NodeEI(i);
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
        NodeCurves c;
        if (!Node_Curves(i, j, P, c)) continue;
        const int sk = c.sk, t = c.t;
        nd.b_NodeYielded(i) = false;
        Compute_Node_Moment_Shear_Slope(i);
        if (US_Run()) nd.NodeMoment(i) /= kPoundsPerKip;
        if (Is_Elastic_Plastic(i)) {
            // Yielded where the elastic moment at the node's curvature
            // reaches the plastic moment: a function of the curvature
            // alone, whatever stiffness the pass before gave the node.
            const double curvature = Node_Curvature(i);
            const double elastic = PileAtX.PileEIAtX * curvature / scale;
            const double m_abs = std::fmax(MPhi.SectionMomentTable(sk, t, 1), elastic);
            const double mp = Capacities.NodeMomentCapacity(i) / scale;
            const bool yielded = mp <= m_abs;
            if (yielded) {
                Mark_Yielded(i);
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
        if (c.two) {
            const double ei2 = fn_EIFromCurvature(i, sk, t + 1);
            nd.NodeEI(i) = ei2 - (ei2 - ei1) * (Section_Thrust(sk, t + 1) - P) /
                                     (Section_Thrust(sk, t + 1) - Section_Thrust(sk, t));
        }
    }
}

namespace {

// The largest moment of the curve of section s at thrust index t (the
// tables' units); below zero for a curve without points. Past its last
// point the update holds the curve at its last moment.
double Curve_Top(int s, int t) {
    const int n = MPhi.Num_MEI_Points(s, t) < kMaxMPhiPoints ? MPhi.Num_MEI_Points(s, t) : kMaxMPhiPoints;
    double top = -1.0;
    for (int p = 1; p <= n; ++p) top = std::fmax(top, MPhi.SectionMomentTable(s, t, p));
    return top;
}

} // namespace

double Node_Moment_Top(int i, int j, double thrust) {
    if (Is_Elastic_Plastic(i)) return Plastic_Moment(i);
    NodeCurves c;
    if (!Node_Curves(i, j, thrust, c)) return -1.0;
    const double scale = US_Run() ? kPoundsPerKip : 1.0;
    const double top1 = Curve_Top(c.sk, c.t);
    if (top1 < 0.0) return -1.0;
    if (!c.two) return top1 * scale;
    // The update interpolates the secant stiffness, so at every curvature
    // the moment lies between the two curves' moments in these weights:
    // the weighed tops bound the interpolated curve from above.
    const double top2 = Curve_Top(c.sk, c.t + 1);
    if (top2 < 0.0) return -1.0;
    return (top2 - (top2 - top1) * c.w) * scale;
}

namespace {

// The slope of the curve of section s at thrust index t at curvature
// `curvature` (the tables' units) for a node bent to `moment` (in-kip or
// kN-m) at its present stiffness: its first point's stiffness up to that
// point or where that moment stays within the first point's (a node the
// last update left uncracked is bent so until an update cracks it), each
// segment's slope beyond, 0 past its last point, where the update holds
// the curve at its last moment.
double Curve_Slope(int s, int t, double curvature, double moment) {
    const MPhiTable& m = MPhi;
    const int n = m.Num_MEI_Points(s, t) < kMaxMPhiPoints ? m.Num_MEI_Points(s, t) : kMaxMPhiPoints;
    if (n < 1) return -1.0;
    const auto M = [&](int p) { return m.SectionMomentTable(s, t, p); };
    const auto phi = [&](int p) { return m.SectionCurvatureTable(s, t, p); };
    if (curvature <= phi(1) || M(1) >= moment) return m.SectionEITable(s, t, 1);
    for (int p = 1; p < n; ++p)
        if (curvature <= phi(p + 1)) return (M(p + 1) - M(p)) / (phi(p + 1) - phi(p));
    return 0.0;
}

} // namespace

double Node_Tangent_EI(int i, int j, double thrust) {
    const double curvature = Node_Curvature(i);
    if (Is_Elastic_Plastic(i)) {
        const double mp = Plastic_Moment(i);
        const double ei = Nodes.NodeEINonlinear(i);
        if (mp < 0.0 || !(ei > 0.0)) return -1.0;
        return ei * curvature >= mp ? 0.0 : ei;
    }
    NodeCurves c;
    if (!Node_Curves(i, j, thrust, c)) return -1.0;
    const double scale = US_Run() ? kPoundsPerKip : 1.0;
    // A node whose moment at its present stiffness stays within the
    // curve's first point is bent with the first point's stiffness.
    const double moment = std::fabs(Nodes.NodeEI(i)) * curvature / scale;
    const double t1 = Curve_Slope(c.sk, c.t, curvature, moment);
    if (t1 < 0.0) return -1.0;
    if (!c.two) return t1 * scale;
    const double t2 = Curve_Slope(c.sk, c.t + 1, curvature, moment);
    if (t2 < 0.0) return -1.0;
    return (t2 - (t2 - t1) * c.w) * scale;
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
