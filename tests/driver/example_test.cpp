// The shipped example as a user runs it: a normal end and the summary of
// each of its five load cases. The values checked are those the deck itself
// sets: the head deflection of case 5 (load type 4, y = 0.5 in) and the
// head slope of case 3 (load type 2, S = 0), and the head shear of case 1
// (load type 1, V = 20000 lbs, the largest shear of a pile loaded at its
// head only).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "run_helper.hpp"

namespace quarn::test {
namespace {

namespace fs = std::filesystem;

TEST(ShippedExample, EndsNormallyWithASummaryOfEachCase) {
    const fs::path example = fs::path(QUARN_FIXTURES_DIR).parent_path().parent_path() / "examples" /
                             "elastic_pile.qin";
    std::ifstream in(example, std::ios::binary);
    ASSERT_TRUE(in);
    std::stringstream ss;
    ss << in.rdbuf();
    const RunOutput out = Run_Input(ss.str());
    EXPECT_EQ(out.result, 0);
    int summaries[6] = {};
    for (int c = 1; c <= 5; ++c) {
        summaries[c] = Find_Line(out.report, "Output Summary for Load Case No. " + std::to_string(c) + ":");
        ASSERT_GT(summaries[c], 0) << c;
        EXPECT_TRUE(c == 1 || summaries[c] > summaries[c - 1]);
    }
    EXPECT_EQ(out.report[summaries[5] + 2], "Pile-head deflection             =     0.50000000 inches");
    EXPECT_EQ(out.report[summaries[3] + 3], "Computed slope at pile head      =       0.000000 radians");
    EXPECT_EQ(out.report[summaries[1] + 5], "Maximum shear force              =         20000. lbs");
    EXPECT_GE(Find_Line(out.report, "            Summary of Pile-head Responses for Conventional Analyses"),
              0);
    for (int c = 1; c <= 5; ++c)
        EXPECT_GE(Find_Line(out.messages, "Completed Analysis for Load Case " + std::to_string(c)), 0);
}

} // namespace
} // namespace quarn::test
