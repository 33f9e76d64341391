// The node below the head bends with the stiffness of its own moment. A
// free or pinned head carries no moment: a node 2 that bent as the head
// would stay uncracked whatever its moment and carry moments far beyond
// its section's curve.
#include <gtest/gtest.h>

#include <cmath>

#include "common/node_arrays.hpp"
#include "common/result_tables.hpp"
#include "report_lines.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

// A 42-in shaft of 7 #9 bars in soil of 1300 pci: the top of its
// moment-curvature curve is 7,561 in-kip. Pushed 3.6 in at a pinned head,
// at a fixed one, and under 1,500 kips at a free head, each case cracks
// node 2; bending as the head, node 2 carried 20.2E6 in-lb (pinned) and
// 11.9E6 in-lb (free).
TEST(NodeTwoStiffness, NoNodeCarriesMoreThanTheTopOfItsCurve) {
    const RunOutput out = Run_Fixture("values/node_two_rc_shaft.qin");
    ASSERT_EQ(out.result, 0);
    EXPECT_GE(Find_Prefix(out.report, "    0.0007544         7561."), 0);
    const double top = 7561.5e3;  // the curve's last moment, in-lb, as rounded in the report
    const int N = 61;
    const double h = 95.0 * 12.0 / 60.0;
    for (int j = 1; j <= 3; ++j) {
        SCOPED_TRACE(j);
        EXPECT_LE(Results.CaseMaxMoment(j), top);
        EXPECT_LE(std::fabs(NodeResults.CaseNodeMoment(2, j)), top);
        EXPECT_GT(std::fabs(NodeResults.CaseNodeMoment(2, j)), 0.99 * top);  // a hinge
        // Every head, the fixed one too, reports the shear its equations balance.
        // The soil takes the head shear (no thrust, no tip springs): the
        // trapezoidal sum of the soil reactions, as the node equations sum.
        double soil = 0.0;
        for (int i = 1; i <= N; ++i)
            soil += (i == 1 || i == N ? 0.5 : 1.0) * NodeResults.CaseNodeSoilReaction(i, j) * h;
        EXPECT_NEAR(-soil / Results.CaseHeadForce(j), 1.0, 1e-4);
    }
    // The pinned and the free head leave their head node elastic while
    // node 2 has cracked.
    for (int j : {1, 3}) EXPECT_LT(NodeResults.CaseNodeEI(2, j), 0.01 * NodeResults.CaseNodeEI(1, j)) << j;
}

} // namespace
} // namespace quarn::test
