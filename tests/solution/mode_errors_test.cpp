// The runtime errors of the pile-head stiffness, pushover and buckling
// analyses, each raised by a fixture of tests/fixtures/modes.
#include <gtest/gtest.h>

#include <string>

#include "run_helper.hpp"

namespace quarn::test {
namespace {

struct ErrorCase {
    const char* fixture;
    int result;
    const char* title;   // the first line of the box on the report
    const char* detail;  // a line of its text
    const char* ended;   // the closing error line
};

// pushover_deflection_limit: an elastic-plastic pipe pushed to 2.4 in, past
// its yield, with a deflection limit of 2 in: the hinge keeps the step
// iterating beyond pass 10. pushover_not_a_number: a deflection of 1e308 in
// overflows the solution. buckling_no_point: a head shear that deflects
// every trial beyond a limit of 0.01 in, so no trial is stored.
// stiffness_iterations_limit: a pile on a user curve of 100 lb/in plateau
// under a head shear of 30,000 lb that no level can carry, within 30
// iterations and without a deflection limit.
TEST(ModeErrors, EachIsRaisedByItsFixture) {
    const ErrorCase cases[] = {
        {"modes/pushover_deflection_limit.qin", 248, "**** Runtime Error No. 248 ****",
         "The limit on iterations has been reached in computing pile pushover analysis. ",
         "The analysis ended due to runtime error No. 48."},
        {"modes/pushover_not_a_number.qin", 228, "**** Runtime Error No. 28 ****",
         "after iteration 1 for pushover analysis.",
         "The analysis ended due to runtime error No. 28."},
        {"modes/buckling_no_point.qin", 247, "**** Runtime Error No. 47 ****",
         "Problem: No computations for pile buckling were successful.",
         "The analysis ended due to runtime error No. 47."},
        {"modes/stiffness_iterations_limit.qin", 245,
         "A computational error occurred when computing the pile-head stiffness matrix",
         "The analysis has reached the iterations limit. Please increase the maximum iterations "
         "allowed and repeat the analysis.",
         "The analysis ended due to runtime error No. 45."},
    };
    for (const ErrorCase& c : cases) {
        const RunOutput out = Run_Fixture(c.fixture);
        EXPECT_EQ(out.result, c.result) << c.fixture;
        const int at = Find_Line(out.report, c.title);
        EXPECT_GE(at, 0) << c.fixture;
        EXPECT_GT(Find_Line(out.report, c.detail), at) << c.fixture;
        EXPECT_GE(Find_Line(out.report, c.ended), 0) << c.fixture;
        EXPECT_GE(Find_Line(out.messages, c.ended), 0) << c.fixture;
        // A failed pushover writes no results section.
        EXPECT_LT(Find_Line(out.report, std::string(26, ' ') + "Results of Push-over Analysis"), 0);
    }
}

} // namespace
} // namespace quarn::test
