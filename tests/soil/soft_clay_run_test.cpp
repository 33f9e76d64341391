// A whole run of a pile in soft clay whose deep node settles near 1e-5 y50,
// where the spring below that deflection meets the curve above it. With the
// curve's tangent below it the node flipped between 3.24E-7 and 5.83E-7 m
// at every pass and the case had no solution (runtime error 10).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "run_helper.hpp"

namespace quarn::test {
namespace {

const char* const kFixture = "soil/soft_clay_floor_rotation.qin";

// The deflection of every node, from the plot file's node records.
int Iteration_Lines(const RunOutput& out) {
    int n = 0;
    for (const std::string& l : out.messages) n += l.rfind("Iteration ", 0) == 0;
    return n;
}

bool Has(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& l : lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

// The case converges well within its limit, and ends with only the warning
// of the tip's 60 kPa.
TEST(SoftClayRun, ANodeNear1e5Y50Settles) {
    const RunOutput out = Run_Fixture(kFixture);
    EXPECT_EQ(out.result, -3042);
    EXPECT_TRUE(Has(out.messages, "The convergence criteria have been met for load case 1"));
    EXPECT_LE(Iteration_Lines(out), 30);
}

// What it settles on is the solution: the same pile solved to a tolerance a
// thousand times finer lies within the deck's tolerance (2.54E-7 m) of it
// at every node.
TEST(SoftClayRun, ItSettlesWithinItsToleranceOfTheSolution) {
    const std::string deck = Read_Fixture(kFixture);
    const std::string tolerance = "\n2.54E-7\n";
    const auto at = deck.find(tolerance);
    ASSERT_NE(at, std::string::npos);
    std::string fine = deck;
    fine.replace(at, tolerance.size(), "\n2.54E-10\n");
    const RunOutput a = Run_Input(deck), b = Run_Input(fine);
    ASSERT_EQ(a.result, -3042);
    ASSERT_EQ(b.result, -3042);
    const std::vector<double> ya = Record_Deflections(a, "Line 10("), yb = Record_Deflections(b, "Line 10(");
    ASSERT_EQ(ya.size(), 101u);
    ASSERT_EQ(yb.size(), ya.size());
    for (std::size_t i = 0; i < ya.size(); ++i) EXPECT_NEAR(ya[i], yb[i], 2.54e-7) << "node " << i + 1;
}

} // namespace
} // namespace quarn::test
