// The factored moment capacity of a moment-curvature section between its
// capacity thrusts. Expected numbers are worked out by hand beside the cases.
#include <gtest/gtest.h>

#include "solution/lrfd_performance.hpp"

namespace quarn::test {
namespace {

// ---------------------------------------------------------------------------
// Moment capacity from the interaction points

TEST(LRFDCapacity, InterpolatesPhiMnAtTheFactoredThrust) {
    const double T[3] = {100.0, 300.0, 500.0};
    const double Mn[3] = {1000.0, 2000.0, 2500.0};
    const double phi = 0.9;
    struct Case {
        double P, want;
    };
    // Halfway between phi T(1) = 90 and phi T(2) = 270 lies 180: halfway
    // between phi Mn(1) = 900 and phi Mn(2) = 1800, 1350. phi T(2..3) at
    // 360: 0.9 x 2250 = 2025. Beyond the ends the end capacities hold.
    const Case cases[] = {{180.0, 1350.0}, {360.0, 2025.0}, {90.0, 900.0}, {-50.0, 900.0},
                          {450.0, 2250.0}, {1000.0, 2250.0}, {270.0, 1800.0}};
    for (const Case& c : cases)
        EXPECT_NEAR(fn_LRFD_Interpolated_Capacity(c.P, phi, 3, T, Mn), c.want, 1e-9) << c.P;
    EXPECT_EQ(fn_LRFD_Interpolated_Capacity(5.0, phi, 1, T, Mn), 900.0);
}


} // namespace
} // namespace quarn::test
