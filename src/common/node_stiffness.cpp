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

namespace {

// What the curve readings of a solve did with a node (i_NodeCracking).
constexpr int kNeverCracked = 0, kCracked = 1, kClosed = 2, kCrackedAgain = 3;

} // namespace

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
    // A curve that falls where the concrete cracks gives a moment a little
    // below the cracking moment two curvatures. Sent back to its uncracked
    // stiffness whenever its moment falls below the cracking moment, a node
    // on the cracked branch there may have no state to settle in: the
    // passes crack and close it in turn. Cracked concrete does not close:
    // a node of such a curve that cracked, closed and cracked again in a
    // solve reads the curve at its curvature from then on, until that
    // curvature is back within the uncracked part. A node that cracks once
    // is read as before.
    int& cracking = Nodes.i_NodeCracking(i);
    const bool stays_cracked = cracking == kCrackedAgain && m.i_Softens_At_Cracking(s) == 1;
    const double curvature = Node_Curvature(i);
    if ((!stays_cracked && M(1) >= std::fabs(Nodes.NodeMoment(i))) || phi(1) >= curvature) {
        if (cracking == kCracked) cracking = kClosed;
        return ei1;
    }
    if (cracking == kNeverCracked) cracking = kCracked;
    if (cracking == kClosed) cracking = kCrackedAgain;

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
