// The pushover and buckling analyses of an LRFD run read moment-curvature
// curves at their own thrusts, as those of a conventional run do: an LRFD
// run whose one combination (factors 1) carries the loads of a load case
// gives the same mode results as the conventional run of that case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/result_tables.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

// The plot records of the pushover and buckling results (Lines 16 to 18).
std::vector<std::string> Mode_Records(const std::vector<std::string>& plot) {
    std::vector<std::string> lines;
    for (const std::string& l : plot)
        if (l.size() > 126 && (l.compare(119, 6, "Line 1") == 0) &&
            (l[125] == '6' || l[125] == '7' || l[125] == '8'))
            lines.push_back(l);
    return lines;
}

// The run without the mode: its option line and its data block (the last
// block before END) taken out.
std::string Without(std::string text, const std::string& option, const std::string& block) {
    const std::size_t at = text.find(option + "\n");
    if (at != std::string::npos) text.erase(at, option.size() + 1);
    const std::size_t from = text.find(block);
    if (from != std::string::npos) text.erase(from, text.rfind("END\n") - from);
    return text;
}

struct ModeTwin {
    const char* mode;
    const char* conventional;
    const char* lrfd;
    const char* option;     // the option line of the mode
    const char* block;      // the keyword of its data block
    std::string own_thrust; // a row of the LRFD run's thrust list, from the mode
};

// A 24-in pipe pushed at 700 kips (its combination: 200 kips); a 36-in
// shaft whose buckling trials run at 100 to 900 kips in 4 steps.
const ModeTwin kTwins[] = {
    {"pushover", "modes/twin_conventional_pushover.qin", "modes/twin_lrfd_pushover.qin",
     "ComputePushover YES", "PILE PUSHOVER ANALYSIS", "      2              700.000"},
    {"buckling", "modes/twin_conventional_buckling.qin", "modes/twin_lrfd_buckling.qin",
     "ComputePileBuckling YES", "DATA PILE BUCKLING ANALYSIS", "      5              900.000"},
};

TEST(LRFDModes, ResultsEqualThoseOfTheConventionalTwin) {
    for (const ModeTwin& t : kTwins) {
        SCOPED_TRACE(t.mode);
        const RunOutput conventional = Run_Fixture(t.conventional);
        const RunOutput lrfd = Run_Fixture(t.lrfd);
        ASSERT_EQ(conventional.result, 0);
        ASSERT_EQ(lrfd.result, 0);
        const std::vector<std::string> want = Mode_Records(conventional.plot);
        ASSERT_GE(want.size(), 2u);
        EXPECT_EQ(Mode_Records(lrfd.plot), want);
        // The section's curves include one at the mode's own thrust.
        EXPECT_TRUE(Has_Line(lrfd.report, t.own_thrust));
    }
}

// The combinations' capacities stay at their own thrusts when the mode's
// thrusts join the list (the buckling thrusts of 100 kips and up stand on
// both sides of the combination's 200 kips).
TEST(LRFDModes, CombinationCapacitiesIgnoreTheModeThrusts) {
    for (const ModeTwin& t : kTwins) {
        SCOPED_TRACE(t.mode);
        const std::string text = Read_Fixture(t.lrfd);
        ASSERT_EQ(Run_Input(Without(text, t.option, t.block)).result, 0);
        const double alone = Perf.LRFDPerf_Moment_Capacity(1, 1);
        ASSERT_EQ(Run_Input(text).result, 0);
        EXPECT_GT(alone, 0.0);
        EXPECT_EQ(Perf.LRFDPerf_Moment_Capacity(1, 1), alone);
    }
}

} // namespace
} // namespace quarn::test
