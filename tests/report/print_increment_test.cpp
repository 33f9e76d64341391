// A print increment as large as an int holds: the node tables print the
// head row only (the next row would be node 2147483648, past every pile),
// and the count of printed rows does not overflow on the way there.
#include <gtest/gtest.h>

#include <string>

#include "run_helper.hpp"

namespace quarn::test {
namespace {

TEST(PrintIncrement, TheLargestIncrementPrintsTheHeadRowOnly) {
    const RunOutput out = Run_Fixture("values/print_increment_max.qin");
    EXPECT_EQ(out.result, 0);
    const std::string ruler =
        "---------- ---------- ---------- ---------- ---------- ---------- ---------- ---------- "
        "---------- ---------- ";
    int tables = 0;
    for (std::size_t k = 0; k + 2 < out.report.size(); ++k) {
        if (out.report[k] != ruler) continue;
        ++tables;
        // The head row at depth 0.00, then the end of the table.
        EXPECT_EQ(out.report[k + 1].substr(0, 10), "      0.00") << k;
        EXPECT_EQ(out.report[k + 2], "") << k;
    }
    EXPECT_EQ(tables, 5);  // one per load case of the deck
}

} // namespace
} // namespace quarn::test
