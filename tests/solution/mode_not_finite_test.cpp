// An analysis mode whose solve converges to values that are not finite
// numbers prints none of them: the pile-head stiffness, pushover and
// buckling analyses end with runtime error 63, and a pile-length trial of
// that kind ends the study as a trial that is not a number does. Before the
// check the three mode fixtures printed Infinity or NaN and ended normally,
// and the length study reported trials held by an infinite spring.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/warning_register.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

bool Has_Non_Finite_Text(const std::vector<std::string>& lines) {
    for (const std::string& l : lines)
        if (l.find("Infinity") != std::string::npos || l.find("NaN") != std::string::npos ||
            l.find("Not-a-Num") != std::string::npos)
            return true;
    return false;
}

bool Ends_With(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

struct ModeCase {
    const char* fixture;
    const char* problem_end;  // the end of the Problem line: the solve it names
    const char* outcome;      // the line after it
    const char* written;      // a line the mode still writes on the report
    const char* not_written;  // a line it no longer writes
};

// The deflections stay finite (below 1.8E308) in every fixture; what leaves
// the range of a real is EI times differences of them in the moments and
// shears, EI = 2.9E7 psi x 1000 in^4 = 2.9E10 lb-in^2:
// - pushover_not_finite: one pinned-head step of 1E300 in.
// - stiffness_not_finite: input deflection 1 in and rotation 1E300 rad at two
//   levels; the two deflection cases (0.5 and 1 in) complete and stay in the
//   report, the first rotation case (case 3, 5E299 rad) is the failing one.
// - buckling_not_finite: a head shear of 5E304 lb; EI times the second
//   differences of deflections of about 5E299 in, the moment times h^2 =
//   144 in^2, passes 1.8E308 before the division by h^2. The window is
//   narrow (4.5E304 lb stays finite, 5.5E304 lb gives a result that is not
//   a number and no trial), which is why the Problem line is matched by
//   the solve it names, not by its node.
TEST(ModeNotFinite, EachModeEndsWithRuntimeError63) {
    const std::string ruler(80, '-');
    const ModeCase cases[] = {
        {"modes/pushover_not_finite.qin", " of pushover step 1 is not a finite number.",
         "          The pushover analysis has no solution.",
         "Computing pile response for pushover case 1",
         "                          Results of Push-over Analysis"},
        {"modes/stiffness_not_finite.qin",
         " of pile-head stiffness matrix case 3 is not a finite number.",
         "          The case has no solution and the stiffness computations end.",
         "                   Computed Pile-head Stiffness Matrix Values",
         "Computing pile response for pile-head stiffness matrix case 4"},
        {"modes/buckling_not_finite.qin", " of pile buckling trial 1 is not a finite number.",
         "          The pile buckling analysis has no solution.",
         "                        Results of Pile Buckling Analysis",
         "   Trial          Axial        Pile Head        Maximum        Maximum  "},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.fixture);
        const RunOutput out = Run_Fixture(c.fixture);
        EXPECT_EQ(out.result, 263);
        EXPECT_FALSE(Has_Non_Finite_Text(out.report));
        EXPECT_FALSE(Has_Non_Finite_Text(out.plot));
        EXPECT_FALSE(Has_Non_Finite_Text(out.messages));
        for (const std::vector<std::string>* lines : {&out.report, &out.messages}) {
            const int at = Find_Line(*lines, "**** Runtime Error No. 63 ****");
            ASSERT_GE(at, 0);
            ASSERT_GT(lines->size(), std::size_t(at) + 5);
            const auto line = [&](int k) { return (*lines)[std::size_t(at + k)]; };
            EXPECT_EQ(line(1), "");
            EXPECT_EQ(line(2).rfind("Problem:  The ", 0), 0u) << line(2);
            EXPECT_TRUE(Ends_With(line(2), c.problem_end)) << line(2);
            EXPECT_EQ(line(3), c.outcome);
            EXPECT_EQ(line(4), "Solution: Check the input values of the pile, the soil and the loading for");
            EXPECT_EQ(line(5), "          values out of all proportion.");
            EXPECT_GE(Find_Line(*lines, "The analysis ended due to runtime error No. 63."), at);
        }
        EXPECT_TRUE(Find_Line(out.report, c.written) >= 0 ||
                    Find_Line(out.messages, c.written) >= 0);
        EXPECT_LT(Find_Line(out.report, c.not_written), 0);
        EXPECT_LT(Find_Line(out.messages, c.not_written), 0);
        // The load case itself was finite and stays reported.
        EXPECT_LT(Find_Line(out.report, "The analysis ended normally. "), 0);
        EXPECT_GE(Find_Line(out.report, "Output Summary for Load Case No. 1:"), 0);
    }
}

// A 60 ft pile of 240 increments (0.25 ft) studied for length, in soft clay
// with a layer from 9.97 to 9.98 ft whose E50 is 1E-320: there the tangent
// the clay takes at zero deflection, a multiple of pu/y50 with y50 =
// 2.5 E50 b = 6E-319 in, is infinite, and every trial starts from zero. The
// full pile has nodes at 9.75 and 10 ft and misses the layer; the 57 ft
// trial (h = 0.2375 ft) has node 43 at 9.975 ft in it, and converged with
// that infinite spring pinning the pile. Before the check the study went
// on through 17 lengths, some of them pinned; now trial 2 ends it.
TEST(ModeNotFinite, ALengthTrialThatIsNotFiniteEndsTheStudy) {
    const RunOutput out = Run_Fixture("modes/length_study_not_finite.qin");
    // The 0.01 ft layer holds no node: the run warns of it, and only of it.
    EXPECT_EQ(out.result, -kWarningThinLayer);
    EXPECT_GE(Find_Line(out.report, "The analysis ended normally. "), 0);
    EXPECT_FALSE(Has_Non_Finite_Text(out.report));
    EXPECT_FALSE(Has_Non_Finite_Text(out.plot));
    const int head = Find_Line(out.report, "------------  ------------  ------------  ------------");
    ASSERT_GT(head, 0);
    ASSERT_GT(out.report.size(), std::size_t(head) + 2);
    EXPECT_EQ(out.report[std::size_t(head) + 1].substr(0, 11), "   60.00000");
    EXPECT_EQ(out.report[std::size_t(head) + 2], "");
    bool one_point = false;
    for (const std::string& l : out.plot)
        one_point = one_point || (l.rfind("    1 ", 0) == 0 &&
                                  l.find("Line 11a: Num. points on Ytop vs. pile length curve "
                                         "for load case 1") != std::string::npos);
    EXPECT_TRUE(one_point);
}

} // namespace
} // namespace quarn::test
