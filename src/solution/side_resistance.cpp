// Side-resistance moments of a drilled shaft: the vertical shear that the
// shaft's side mobilises when it rotates resists the rotation. Over every
// pair of increments the moment is turned into a couple of equal and
// opposite lateral load terms on two adjacent nodes; the solution pass
// makes each pair a friction couple against its rotation.
#include <cassert>
#include <cmath>

#include "common/control_tables.hpp"
#include "common/error_state.hpp"
#include "common/node_arrays.hpp"
#include "common/node_layers.hpp"
#include "common/option_block.hpp"
#include "solution/analysis_modes.hpp"
#include "common/pile_properties.hpp"

namespace quarn {

namespace {

// Half the perimeter of the shaft over its width: the side that shears.
constexpr double kHalfPerimeterPerWidth = 1.570796327;
// 1/pi: the lever 2b/pi of the side shear over half the perimeter.
constexpr double kOneOverPi = 0.31830988614222805;

} // namespace

double fn_SideResistanceAtDepth(double x) {
    const SideResistanceTable& t = SideResist;
    const int n = t.Num_Side_Resistance_Points < kMaxSidePoints ? t.Num_Side_Resistance_Points
                                                                : kMaxSidePoints;
    if (n < 1) return 0.0;
    const auto d = [](int k) { return t.SideResistanceDepth(k); };
    const auto v = [](int k) { return t.SideResistanceValue(k); };
    // The last pair reads the table at the tip, where a table ending at the
    // tip must be read, in feet or in metres.
    if (Depth_Above(x, d(1)) || Depth_Below(x, d(n))) return 0.0;
    if (Same_Depth(x, d(1))) return v(1);
    if (Same_Depth(x, d(n))) return v(n);
    for (int k = 2; k <= n; ++k) {
        if (d(k) > x) return v(k - 1) + (v(k) - v(k - 1)) / (d(k) - d(k - 1)) * (x - d(k - 1));
    }
    return v(n);  // not reached: x < d(n) here
}

void Compute_Side_Resistance_Moments() {
    NodeArrays& nd = Nodes;
    RunControls& rc = Controls;
    nd.NodeSideResist4.fill(0.0);
    rc.i_SideResistanceOption = 1;
    const int N = rc.i_NumNodes;
    if (Opt.b_LRFD || !Opt.b_Side_Resistance_Moment || N < 3) return;
    assert(N + 1 <= kMaxNodes);

    const double h = rc.IncrementLength;
    const double cos_batter = std::cos(BatterSlope.PileBatterAngle);
    for (int i = 3; i < N; i += 2) {
        // Unit side resistance at nodes i-1, i, i+1 and i+2.
        const double sr1 = fn_SideResistanceAtDepth((i - 2) * h * cos_batter);
        const double sr2 = fn_SideResistanceAtDepth((i - 1) * h * cos_batter);
        const double sr3 = fn_SideResistanceAtDepth(i * h * cos_batter);
        const double sr4 = fn_SideResistanceAtDepth((i + 1) * h * cos_batter);
        Compute_Pile_Properties_At_Depth((i - 1) * h);
        if (Failed()) return;
        const double b = PileAtX.PileWidthAtX;
        const double S = ((sr1 + sr2 + sr3 + sr4) * 0.5 + sr2 + sr3) * 0.25 + (sr2 + sr3) * 0.5;
        // Side shear over one increment on half the perimeter, times its
        // lever 2b/pi, as a pair of load terms per length one spacing apart:
        // S b^2 / h in all.
        double C = S * h * kHalfPerimeterPerWidth * b;
        C = (2.0 * C * kOneOverPi * b / h) / h;
        nd.NodeSideResist4(i - 1) += C;
        nd.NodeSideResist4(i) -= C;
    }
}

} // namespace quarn
