// The SOIL MOVEMENTS body, read directly into the soil-movement table.
// Expected values are those written in the bodies; 25 mm is 0.025 m.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/control_tables.hpp"
#include "common/error_state.hpp"
#include "common/load_tables.hpp"
#include "common/option_block.hpp"
#include "input/section_body.hpp"
#include "input/section_readers.hpp"

namespace quarn::test {
namespace {

// Runs the soil-movement reader over body through Read_Section_Body, which returns the captured
// output and the next unread record.
BodyRun Read_Movements(const std::string& body) {
    return Read_Section_Body(body, [] { Read_Soil_Movement_Data(); });
}

TEST(SoilMovements, OneProfileInMillimetresIsKeptInMetres) {
    struct Run {
        int units;
        double movement;  // the first movement after reading
    };
    // With units 2 the 25 in the body is stored as 0.025, and with units 1 it stays 25.0.
    for (const Run r : {Run{2, 0.025}, Run{1, 25.0}}) {
        SCOPED_TRACE(r.units);
        Fresh_Call(r.units);
        // With the one-profile option, the single profile is stored at index 0.
        Opt.b_Soil_Movement_One = true;
        const BodyRun out = Read_Movements("2\n1, 0.0, 25.0\n2, 3.5, 0.0\nEND\n");
        EXPECT_FALSE(Failed());
        EXPECT_EQ(out.messages, std::vector<std::string>{"Reading soil movement data"});
        EXPECT_EQ(out.next, "END");
        EXPECT_EQ(SoilMoves.Points(0), 2);
        EXPECT_EQ(SoilMoves.Movement(1, 0), r.movement);
        EXPECT_EQ(SoilMoves.Movement(2, 0), 0.0);
        EXPECT_EQ(SoilMoves.Depth(2, 0), 3.5);  // depths are converted with the rest of the input
    }
}

// With one profile per load case, profiles 1 to 3 are filled from the three counted groups, and
// profile 0 is left at zero points.
TEST(SoilMovements, ProfilePerCaseReadsOneProfilePerLoadCase) {
    Fresh_Call(2);
    Opt.b_Soil_Movement_All = true;
    Cases.Num_Load_Cases = 3;
    const BodyRun out = Read_Movements(
        "2\n1, 0.0, 10.0\n2, 5.0, 0.0\n"
        "3\n1, 0.0, 20.0\n2, 2.0, 10.0\n3, 6.0, 0.0\n"
        "2\n1, 1.0, 30.0\n2, 4.0, 5.0\n"
        "END\n");
    EXPECT_FALSE(Failed());
    EXPECT_EQ(out.messages, std::vector<std::string>{"Reading multiple soil movement profile data"});
    EXPECT_EQ(out.next, "END");
    EXPECT_EQ(SoilMoves.Points(0), 0);
    EXPECT_EQ(SoilMoves.Points(1), 2);
    EXPECT_EQ(SoilMoves.Points(2), 3);
    EXPECT_EQ(SoilMoves.Points(3), 2);
    // 10 in the body becomes 0.010 with units 2.
    EXPECT_EQ(SoilMoves.Movement(1, 1), 0.010);
    EXPECT_EQ(SoilMoves.Movement(2, 2), 0.010);
    EXPECT_EQ(SoilMoves.Depth(3, 2), 6.0);
    EXPECT_EQ(SoilMoves.Movement(2, 3), 0.005);
}

// The second profile's count of 101 is over 100. The error is stored as 153 (100 plus 53), and the
// next record left unread is the third profile's "2", so the reader stopped right after the bad
// count.
TEST(SoilMovements, AnErrorInTheSecondProfileStopsBeforeTheThird) {
    Fresh_Call(1);
    Opt.b_Soil_Movement_All = true;
    Cases.Num_Load_Cases = 3;
    const BodyRun out = Read_Movements(
        "2\n1, 0.0, 1.0\n2, 5.0, 0.0\n"
        "101\n"
        "2\n1, 0.0, 1.0\n2, 5.0, 0.0\n");
    EXPECT_EQ(Err.i_ErrorNumber, 153);
    EXPECT_EQ(out.next, "2");
    EXPECT_EQ(SoilMoves.Points(2), 0);
    EXPECT_EQ(SoilMoves.Points(3), 0);
    // The box goes to the runtime message file first, then to the report.
    const std::vector<std::string> box = {
        "**** Input Data Error No. 53 ****", "",
        "Number of lines specified for soil movement data = 101",
        "The number of lines of soil movement data cannot be less than 2 or exceed 100.", ""};
    EXPECT_TRUE(Has_Lines(out.messages, box));
    EXPECT_TRUE(Has_Lines(out.report, box));
}

// A load-case count above the table's room is refused with 193 before any profile is read.
TEST(SoilMovements, MoreProfilesThanTheTableHoldsAreRefused) {
    Fresh_Call(1);
    Opt.b_Soil_Movement_All = true;
    Cases.Num_Load_Cases = 101;  // more than any input can give
    const BodyRun out = Read_Movements("2\n1, 0.0, 1.0\n2, 5.0, 0.0\n");
    EXPECT_EQ(Err.i_ErrorNumber, 193);
    EXPECT_EQ(out.next, "2");
    EXPECT_EQ(SoilMoves.Points(1), 0);
}

// Without either soil-movement option the reader takes no records and writes no progress message.
TEST(SoilMovements, WithoutTheOptionNothingIsRead) {
    Fresh_Call(1);
    const BodyRun out = Read_Movements("2\n1, 0.0, 1.0\n");
    EXPECT_FALSE(Failed());
    EXPECT_TRUE(out.messages.empty());
    EXPECT_EQ(out.next, "2");
}

} // namespace
} // namespace quarn::test
