// EI of a node from the moment-curvature curve of its section; see the
// header.
#include "common/node_stiffness.hpp"

#include <cmath>

#include "common/global_tables.hpp"
#include "common/mphi_tables.hpp"
#include "common/node_arrays.hpp"
#include "common/pile_sections.hpp"
#include "common/unit_constants.hpp"

namespace quarn {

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
    // The secant of the curve at the node's curvature, a function of the
    // curvature alone: a node is uncracked up to the curve's first point
    // whatever stiffness the pass before gave it, so that the iteration's
    // map has one value at each state (a node cracked and reclosed by the
    // passes in turn would otherwise have two). Where the curve falls after
    // cracking the falling branch is read as it stands.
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

} // namespace quarn
