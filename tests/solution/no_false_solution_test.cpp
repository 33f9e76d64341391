// States that are no solution end without one, whatever the run would
// otherwise have printed: a head moment above the top of the head
// section's moment-curvature curve, a restraint or a tip spring that turns
// the pile without any thrust, and a mode's blame, which is the same in
// both unit systems.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/error_numbers.hpp"
#include "common/result_tables.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

// The lines of the first box of runtime error n on the report, from its
// title to the next empty line after its Problem.
std::vector<std::string> Box(const RunOutput& out, int n, int from = 0) {
    const std::string title = "**** Runtime Error No. " + std::to_string(n) + " ****";
    std::vector<std::string> box;
    int at = -1;
    for (int i = from; i < int(out.report.size()); ++i)
        if (out.report[std::size_t(i)] == title) {
            at = i;
            break;
        }
    if (at < 0) return box;
    for (int i = at; i < int(out.report.size()) && i < at + 16; ++i) box.push_back(out.report[std::size_t(i)]);
    return box;
}

bool Box_Has(const std::vector<std::string>& box, const std::string& text) {
    for (const std::string& l : box)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

int Count(const RunOutput& out, const std::string& line) {
    int n = 0;
    for (const std::string& l : out.report) n += l == line;
    return n;
}

// An elastic-plastic pile (type 12) of plastic moment Mp = 1,476,123 in-lb
// as input: a head moment of 3 Mp (condition 1) or 1.5 Mp (condition 4)
// has no equilibrium, 0.5 Mp has one. The box names the moment given and
// Mp, the top of the curve.
TEST(MomentAboveSection, AHeadMomentAboveThePlasticMomentHasNoSolution) {
    const RunOutput out = Run_Fixture("stability/head_moment_above_plastic_moment.qin");
    EXPECT_EQ(out.result, kResultNoSolution);
    EXPECT_FALSE(Results.b_Case_Converged(1));
    EXPECT_FALSE(Results.b_Case_Converged(2));
    EXPECT_TRUE(Results.b_Case_Converged(3));
    EXPECT_EQ(Count(out, "**** Runtime Error No. 71 ****"), 2);
    const std::vector<std::string> box = Box(out, kRuntimeErrorMomentAboveSection);
    EXPECT_TRUE(Box_Has(box, "Problem:  The pile-head moment of   4.4284E+06 in-lbs given for load case 1"));
    EXPECT_TRUE(Box_Has(box, "  1.4761E+06 in-lbs, the top of its moment-curvature curve at"));
    EXPECT_TRUE(Box_Has(box, "The load case has no solution."));
    EXPECT_TRUE(Has_Line(out.report, "The analysis ended due to runtime error No. 71."));
    // The case after them is solved at its own moment.
    EXPECT_NEAR(Results.RunHeadMoment(3), 738061.5, 1.0);
}

// A 24-in shaft with 9 #9 bars carries about 5.5E6 in-lb under its thrust
// of 265 kips (its moment-curvature table); given 11.5E6 in-lb at a head
// held at 0.39 in (condition 4), it once "converged" with a head slope of
// -4.5E16 rad. Nothing of the case is reported as a result.
TEST(MomentAboveSection, AShaftGivenTwiceItsMomentHasNoSolution) {
    const RunOutput out = Run_Fixture("values/head_moment_beyond_capacity.qin");
    EXPECT_EQ(out.result, kResultNoSolution);
    for (const auto* lines : {&out.report, &out.messages}) {
        const int box = Find_Line(*lines, "**** Runtime Error No. 71 ****");
        ASSERT_GE(box, 0);
        EXPECT_EQ((*lines)[std::size_t(box) + 2],
                  "Problem:  The pile-head moment of   1.1500E+07 in-lbs given for load case 1");
    }
    const std::vector<std::string> box = Box(out, kRuntimeErrorMomentAboveSection);
    double capacity = 0.0;
    for (const std::string& l : box) {
        const std::size_t at = l.find(" in-lbs, the top of its moment-curvature curve");
        if (at != std::string::npos) capacity = std::stod(l.substr(0, at));
    }
    EXPECT_GT(capacity, 5.0e6);
    EXPECT_LT(capacity, 6.0e6);
    EXPECT_EQ(Find_Prefix(out.report, "Output Summary for Load Case No. 1"), -1);
}

// A 24 x 0.5 in steel pipe of Fy 50 ksi: Z = (24^3 - 23^3) / 6 = 276.17
// in^3, Fy Z = 13,808,333 in-lb. Its moment-curvature curve rises towards
// Fy Z without reaching it, so a head moment of 1.05 Fy Z lies above its
// top; the capacity the box names is the curve's, within 2 % below Fy Z.
TEST(MomentAboveSection, AHeadMomentAboveThePipesCurveHasNoSolution) {
    const RunOutput out = Run_Fixture("stability/head_moment_above_pipe_curve.qin");
    EXPECT_EQ(out.result, kResultNoSolution);
    EXPECT_FALSE(Results.b_Case_Converged(1));
    const std::vector<std::string> box = Box(out, kRuntimeErrorMomentAboveSection);
    ASSERT_FALSE(box.empty());
    const double FyZ = 50000.0 * (24.0 * 24.0 * 24.0 - 23.0 * 23.0 * 23.0) / 6.0;
    double capacity = 0.0;
    for (const std::string& l : box) {
        const std::size_t at = l.find(" in-lbs, the top of its moment-curvature curve");
        if (at != std::string::npos) capacity = std::stod(l.substr(0, at));
    }
    EXPECT_LT(capacity, FyZ);
    EXPECT_GT(capacity, 0.98 * FyZ);
}

// A rotational restraint of the free head below -2 EI/h (h = 16 in, 2 EI/h
// = 9.24E9 in-lb/rad) overcomes even the half increment above the head:
// like -9.0E9, -1.0E10 and -1.0E12 turn the pile under any thrust.
TEST(NegativeResistance, ARestraintBelowMinusTwoEIOverHIsRefused) {
    const RunOutput out = Run_Fixture("stability/restraint_below_minus_2ei_over_h.qin");
    EXPECT_EQ(out.result, kResultNoSolution);
    for (int c = 1; c <= 3; ++c) EXPECT_FALSE(Results.b_Case_Converged(c)) << c;
    EXPECT_EQ(Count(out, "**** Runtime Error No. 69 ****"), 3);
    EXPECT_EQ(Count(out, "          The rotational restraint of the pile head is below zero."), 3);
}

// A tip shear curve of negative force pulls the tip away: refused under a
// thrust and without one, with the tip curve named.
TEST(NegativeResistance, ANegativeTipCurveIsNamedAtAnyThrust) {
    const RunOutput out = Run_Fixture("stability/negative_tip_shear_curve.qin");
    EXPECT_EQ(out.result, kResultNoSolution);
    EXPECT_FALSE(Results.b_Case_Converged(1));
    EXPECT_FALSE(Results.b_Case_Converged(2));
    EXPECT_EQ(Count(out, "          The stiffness of the tip shear curve is below zero at the tip deflection found."), 2);
}

// A linear pile (elastic pipe in elastic subgrade) pushed under a thrust
// past its buckling load: its soil does not soften, so the thrust is to
// blame (66), in US customary units and in SI alike.
TEST(PushoverBlame, TheTwinsBlameTheThrust) {
    for (const char* deck : {"stability/pushover_past_buckling_us.qin", "stability/pushover_past_buckling_si.qin"}) {
        SCOPED_TRACE(deck);
        const RunOutput out = Run_Fixture(deck);
        EXPECT_EQ(out.result, Runtime_Result(kRuntimeErrorPastBuckling));
        EXPECT_EQ(Count(out, "          The deflections found for pushover step 1"), 1);
        EXPECT_EQ(Count(out, "**** Runtime Error No. 68 ****"), 0);
    }
}

} // namespace
} // namespace quarn::test
