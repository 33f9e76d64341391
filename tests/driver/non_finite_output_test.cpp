// A run that would end normally, or with warnings, but wrote Infinity or NaN
// to its report or plot file ends with runtime error 64 instead: values out
// of all proportion reach printed quantities (a section's area, a factored
// thrust, a nominal capacity) that no load case checks.
#include <gtest/gtest.h>

#include <string>

#include "run_helper.hpp"

namespace quarn::test {
namespace {

struct NonFiniteCase {
    const char* fixture;
    const char* problem;  // the Problem line of the box: how many values
};

// non_finite_shaft_area: a shaft of diameter 1E308 in has an area of
// pi/4 x 1E616, beyond the largest double (about 1.8E308); the spacing of
// its bars, their ratio to the aggregate size and the values of the plot
// file that follow from the area overflow with it (seven values in all).
// non_finite_lrfd_factor: a resistance factor for moment of 1E-320 in
// combination 2 divides its factored thrust, 0.9 x 20,000 lb / 1E-320,
// far above 1.8E308.
// non_finite_pipe_yield: a pipe of yield stress 1E308 psi has a nominal
// moment capacity of 1E308 times its plastic modulus, infinite.
// non_finite_head_rotation: a pile of EI = 1 lb-in^2 in a soil of k = 1E-6
// pci, its head held at zero deflection and a rotation of 4E306 rad: every
// result is finite, but the largest head rotation in degrees, 4E306 x 180 /
// 3.141592654 = 2.29E308, is not; that line writes its values left-adjusted.
TEST(NonFiniteOutput, EndsTheRunWithRuntimeError64) {
    const NonFiniteCase cases[] = {
        {"values/non_finite_shaft_area.qin",
         "Problem:  7 values of the output report or the plot file are not a finite number"},
        {"values/non_finite_lrfd_factor.qin",
         "Problem:  1 value of the output report or the plot file is not a finite number"},
        {"values/non_finite_pipe_yield.qin",
         "Problem:  1 value of the output report or the plot file is not a finite number"},
        {"values/non_finite_head_rotation.qin",
         "Problem:  1 value of the output report or the plot file is not a finite number"},
    };
    for (const NonFiniteCase& c : cases) {
        SCOPED_TRACE(c.fixture);
        const RunOutput out = Run_Fixture(c.fixture);
        EXPECT_EQ(out.result, 264);
        for (const auto* lines : {&out.report, &out.messages}) {
            const int box = Find_Line(*lines, "**** Runtime Error No. 64 ****");
            ASSERT_GE(box, 1);
            ASSERT_LT(std::size_t(box) + 5, lines->size());
            EXPECT_EQ((*lines)[box + 1], "");
            EXPECT_EQ((*lines)[box + 2], c.problem);
            EXPECT_EQ((*lines)[box + 3],
                      "          (printed as Infinity or NaN). The results of this run are not valid.");
            EXPECT_GT(Find_Line(*lines, "The analysis ended due to runtime error No. 64."), box);
            EXPECT_EQ(Find_Line(*lines, "The analysis ended normally. "), -1);
        }
        EXPECT_GE(Find_Line(out.report, "Quarn ended prematurely due to runtime error number RUN00064"), 0);
    }
}

} // namespace
} // namespace quarn::test
