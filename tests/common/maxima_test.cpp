// The running maximum of the node sweeps keeps the signed value of largest
// magnitude: the reports print the extreme moment and shear with its sign,
// the first node of equal magnitudes gives its depth, and a value that is
// not a number never displaces a real one.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "common/maxima.hpp"

namespace quarn::test {
namespace {

TEST(RaiseMax, KeepsSignedValueOfLargestMagnitude) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double max, v;
        bool kept;
        double after;
    };
    const std::vector<Case> cases = {
        {0.0, 3.0, true, 3.0},     // from the start value
        {3.0, -4.0, true, -4.0},   // a negative extreme keeps its sign
        {-4.0, 4.0, false, -4.0},  // equal magnitude: the first stays
        {-4.0, 1.0, false, -4.0},
        {2.0, nan, false, 2.0},    // not a number is never kept
    };
    for (const Case& c : cases) {
        double max = c.max;
        EXPECT_EQ(Raise_Max(max, c.v), c.kept) << c.max << " " << c.v;
        EXPECT_EQ(max, c.after) << c.max << " " << c.v;
    }
}

} // namespace
} // namespace quarn::test
