// Whole runs whose load or control sections hold an input error: the
// numbered messages of the LRFD and soil-movement sections with their exact
// texts, and the counts that the tables have no room for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/section_body.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

using Lines = std::vector<std::string>;

// The stop code is padded to five digits: 6 gives "INP00006" and 53 gives "INP00053". The two
// empty lines come before it.
Lines Stop_Line(int n) {
    const std::string code = n < 10 ? "INP0000" + std::to_string(n) : "INP000" + std::to_string(n);
    return {"", "", "Quarn ended prematurely due to input error number " + code};
}

// a is taken by value, so the caller's lists are left unchanged and the joined copy is returned.
Lines Joined(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The LRFD boxes: two empty lines, the title, an empty line, the body, two
// empty lines; on the report only.
Lines LRFD_Box(int n, const Lines& body) {
    // The title uses five asterisks on each side, unlike the four of the error 53 box, and the
    // stop line follows directly after the two closing empty lines.
    Lines box = {"", "", "***** Input Data Error No. " + std::to_string(n) + " *****", ""};
    box.insert(box.end(), body.begin(), body.end());
    box.insert(box.end(), {"", ""});
    return Joined(box, Stop_Line(n));
}

// report_block and message_block must each appear as consecutive lines, checked with Has_Lines.
struct ExactError {
    const char* fixture;
    int error;
    Lines report_block;   // consecutive lines of the report
    Lines message_block;  // consecutive lines of the runtime message file; empty: none
};

TEST(LoadInputErrors, EachErrorWritesItsExactText) {
    // The error 53 box ends with an empty line and appears on both outputs; only the report copy
    // gets the stop line joined after it.
    const Lines box53_one = {"**** Input Data Error No. 53 ****", "",
                             "Number of lines specified for soil movement data = 1",
                             "The number of lines of soil movement data cannot be less than 2 "
                             "or exceed 100.",
                             ""};
    // The copy changes only the count line at index 2, from 1 to 101.
    Lines box53_many = box53_one;
    box53_many[2] = "Number of lines specified for soil movement data = 101";

    // Counts of 0 and 101 sit just outside the accepted range of 1 to 100, and a one-point profile
    // is neither 0 nor 2 to 100.
    const ExactError cases[] = {
        {"loads/lrfd_loads_count_0.qin", 98,
         LRFD_Box(98, {"Number of LRFD loads specified is 0",
                       "This is outside of the valid range to 1 to 100"}),
         {}},
        {"loads/lrfd_loads_count_101.qin", 98,
         LRFD_Box(98, {"Number of LRFD loads specified is 101",
                       "This is outside of the valid range to 1 to 100"}),
         {}},
        {"loads/lrfd_load_out_of_order.qin", 97,
         LRFD_Box(97, {"Input appears to be out-of-order for LRFD loading", "",
                       "Input load number is 2 and the expected load number is 1"}),
         {}},
        {"loads/lrfd_profile_one_point.qin", 95,
         LRFD_Box(95, {"Number of distributed load points for LRFD load number 1 is outside of "
                       "the valid range of 0 or 2 to 100.",
                       "", "The input number of distributed load points is 1"}),
         {}},
        {"loads/lrfd_point_out_of_order.qin", 96,
         LRFD_Box(96, {"Input appears to be out-of-order for LRFD distributed load 1", "",
                       "Input distributed load point is 3", " and the expected point number is 2"}),
         {}},
        {"loads/lrfd_combinations_count_0.qin", 94,
         LRFD_Box(94, {"Number of LRFD load combinations outside of the valid range of 1 to 100.",
                       "", "Number of LRFD load combinations input is 0"}),
         {}},
        {"loads/lrfd_factors_all_zero.qin", 72,
         LRFD_Box(72, {"All input load factors for LRFD analysis are zero.", "",
                       "The number of the LRFD load combination in error is 1"}),
         {}},
        {"loads/soil_movement_one_point.qin", 53, Joined(box53_one, Stop_Line(53)), box53_one},
        {"loads/soil_movement_101_points.qin", 53, Joined(box53_many, Stop_Line(53)),
         box53_many},
    };
    for (const ExactError& c : cases) {
        SCOPED_TRACE(c.fixture);
        const RunOutput out = Run_Fixture(c.fixture);
        // The run result is 100 plus the error number, for example 198 for error 98.
        EXPECT_EQ(out.result, 100 + c.error);
        EXPECT_TRUE(Has_Lines(out.report, c.report_block));
        // An empty message_block means the five-asterisk title must be absent from the runtime
        // message file.
        if (c.message_block.empty()) {
            const std::string title = "***** Input Data Error No. " + std::to_string(c.error) + " *****";
            EXPECT_EQ(Find_Line(out.messages, title), -1);  // the LRFD boxes are on the report only
        } else {
            EXPECT_TRUE(Has_Lines(out.messages, c.message_block));
        }
    }
}

// Error 72 is raised for every offending combination, and the section is
// read to its end.
TEST(LoadInputErrors, ZeroFactorsOfTwoCombinationsRaiseTwoErrors) {
    // Repeat counts give each of the three combinations 13 values before the trailing 0.9 and
    // 0.75: combination 1 has 13 zeros, combination 2 has 1.0 and 12 zeros, and combination 3 has
    // -1.0, 0.5 and 11 zeros. Each combination is followed by its name line.
    const std::string input =
        "QUARNP11\nOPTIONS\nUnits SI\nUseLRFD YES\nEND OPTIONS\n"
        "LRFD FACTORS AND CASES\n3\n"
        "1, 13*0.0, 0.9, 0.75\nZero\n"
        "2, 1.0 12*0.0, 0.9, 0.75\nDead\n"
        "3, -1.0 0.5 11*0.0, 0.9, 0.75\nNegative sum\n"
        "END\n";
    const RunOutput out = Run_Input(input);
    // Although two combinations are flagged, the run ends with a single result, 172, which is 100
    // plus 72.
    EXPECT_EQ(out.result, 172);
    const Lines line1 = {"The number of the LRFD load combination in error is 1"};
    const Lines line3 = {"The number of the LRFD load combination in error is 3"};
    EXPECT_TRUE(Has_Lines(out.report, line1));
    EXPECT_TRUE(Has_Lines(out.report, line3));
    // Combination 2, with a nonzero factor, is not named, so the check is made per combination.
    EXPECT_EQ(Find_Line(out.report, "The number of the LRFD load combination in error is 2"), -1);
}

// Here one block is expected on both the report and the runtime message file.
struct RoomError {
    const char* fixture;
    int error;
    Lines block;  // on the report and on the runtime message file
};

// Some cases check only the Problem line, which is enough to pin the count named in the message.
// Limits differ by table: 100 load cases, 50 profile points, 52 curve points, 80 group rows and
// 101 steps.
TEST(LoadInputErrors, CountsBeyondTheRoomOfTheirTablesAreNumberedErrors) {
    const RoomError cases[] = {
        {"loads/loading_101_cases.qin", 93,
         {"**** Input Data Error No. 93 ****", "",
          "Problem:  The LOADING section gives 101 load cases.",
          "          The number may be from 0 to 100."}},
        {"loads/loading_negative_cases.qin", 93,
         {"Problem:  The LOADING section gives -1 load cases."}},
        {"loads/axial_thrust_loads_101.qin", 93,
         {"Problem:  The AXIAL THRUST LOADS section gives 101 axial thrusts.",
          "          The number may be from 0 to 100."}},
        {"loads/dist_load_one_51_points.qin", 80,
         {"**** Input Data Error No. 80 ****", "",
          "Problem:  The LOADING section gives 51 points of the distributed-load profile.",
          "          The number may be from 0 to 50."}},
        {"loads/dist_load_all_51_points.qin", 80,
         {"Problem:  The LOADING section gives 51 points of the distributed-load profile of "
          "load case 2."}},
        {"loads/lrfd_profile_51_points.qin", 80,
         {"Problem:  The LRFD LOADS section gives 51 points of the distributed-load profile of "
          "LRFD load 1.",
          "          The number may be from 0 to 50."}},
        {"loads/lrfd_category_14.qin", 69,
         {"**** Input Data Error No. 69 ****", "",
          "Problem:  The load category of LRFD load number 2 is 14."}},
        {"loads/lrfd_category_0.qin", 69,
         {"Problem:  The load category of LRFD load number 1 is 0."}},
        {"loads/tip_shear_53_points.qin", 80,
         {"Problem:  The TIP SHEAR section gives 53 points of the tip shear curve.",
          "          The number may be from 0 to 52."}},
        {"loads/tip_shear_negative_points.qin", 80,
         {"Problem:  The TIP SHEAR section gives -1 points of the tip shear curve."}},
        {"loads/tip_moment_53_points.qin", 80,
         {"Problem:  The TIP MOMENT section gives 53 points of the tip moment curve.",
          "          The number may be from 0 to 52."}},
        {"loads/side_resistance_53_rows.qin", 80,
         {"Problem:  The SIDE RESISTANCE section gives 53 rows of side resistance.",
          "          The number may be from 0 to 52."}},
        {"loads/groupeff_81_rows.qin", 80,
         {"Problem:  The GROUPEFF or GROUP EFFECT FACTORS section gives 81 rows of p- and "
          "y-multipliers.",
          "          The number may be from 0 to 80."}},
        // The count is checked even when the rows are not read.
        {"loads/group_effect_factors_81_rows.qin", 80,
         {"Problem:  The GROUPEFF or GROUP EFFECT FACTORS section gives 81 rows of p- and "
          "y-multipliers."}},
        {"loads/printed_depths_101.qin", 80,
         {"Problem:  The DEPTHS OF PRINTED P-Y CURVES section gives 101 depths of printed p-y "
          "curves.",
          "          The number may be from 0 to 100."}},
        {"loads/foundation_stiffness_150_points.qin", 74,
         {"**** INPUT ERROR ****", "",
          "Problem:  The number of point for K matrix  = 150 and exceeds the maximum of 101"}},
        {"loads/pushover_102_steps.qin", 74,
         {"**** INPUT ERROR ****", "",
          "Problem:  The number of pushover steps = 102 and exceeds the maximum of 101"}},
        {"loads/buckling_102_steps.qin", 74,
         {"**** INPUT ERROR ****", "",
          "Problem:  The number of pile buckling steps = 102 and exceeds the maximum of 101"}},
        {"loads/buckling_negative_steps.qin", 74,
         {"Problem:  The number of pile buckling steps = -1 and is below the minimum of 0"}},
        // Codes of the analysis modes' controls. Buckling condition 3 solved
        // the trials with the head shear as a deflection, and 2147483647
        // overflowed the head condition; stiffness basis 3 ran the matrix on
        // load case 1's own loads.
        {"loads/buckling_head_condition_3.qin", 47,
         {"**** Input Data Error No. 47 ****", "",
          "Problem:  The pile-head condition of the pile buckling analysis is 3.",
          "          It is 0 (shear and moment), 1 (shear and slope) or 2 (shear and",
          "          rotational restraint).",
          "Solution: Give one of these codes."}},
        {"loads/buckling_head_condition_max.qin", 47,
         {"Problem:  The pile-head condition of the pile buckling analysis is 2147483647."}},
        {"loads/foundation_stiffness_basis_3.qin", 47,
         {"Problem:  The basis of the pile-head stiffness matrix is 3.",
          "          It is 0 (the pile-head loads of load case 1), 1 (the largest",
          "          displacements of load case 1) or 2 (the deflection and rotation",
          "          given)."}},
    };
    // Each case needs its block on both outputs and the stop line of its own error number on the
    // report.
    for (const RoomError& c : cases) {
        SCOPED_TRACE(c.fixture);
        const RunOutput out = Run_Fixture(c.fixture);
        EXPECT_EQ(out.result, 100 + c.error);
        EXPECT_TRUE(Has_Lines(out.report, c.block));
        EXPECT_TRUE(Has_Lines(out.messages, c.block));
        EXPECT_TRUE(Has_Lines(out.report, Stop_Line(c.error)));
    }
}

// The FOUNDATION STIFFNESS section is read whether or not the matrix is
// asked for; a basis that no run uses is no error: this elastic pile in
// sand without "ComputeKmatrix YES" ends normally.
TEST(ModeCodes, AnUnusedStiffnessBasisIsNotChecked) {
    // The result 0 and the normal-end line show that the whole run finished, not merely that the
    // message was missing.
    const RunOutput out = Run_Fixture("loads/foundation_stiffness_basis_3_unused.qin");
    EXPECT_EQ(out.result, 0);
    EXPECT_EQ(Find_Line(out.report, "Problem:  The basis of the pile-head stiffness matrix is 3."), -1);
    EXPECT_GE(Find_Line(out.report, "The analysis ended normally. "), 0);
}

} // namespace
} // namespace quarn::test
