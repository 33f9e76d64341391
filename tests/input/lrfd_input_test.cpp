// The LRFD LOADS and LRFD FACTORS AND CASES bodies, read directly into the
// tables. Expected values are those written in the bodies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/error_state.hpp"
#include "common/load_tables.hpp"
#include "input/section_body.hpp"
#include "input/section_readers.hpp"

namespace quarn::test {
namespace {

// Runs Read_LRFD_Load_Data on `body` through Read_Section_Body, which returns the progress
// messages, the report lines and the record that follows the section.
BodyRun Read_Loads(const std::string& body) {
    return Read_Section_Body(body, [] { Read_LRFD_Load_Data(); });
}
BodyRun Read_Factors(const std::string& body) {
    return Read_Section_Body(body, [] { Read_LRFD_Factor_Data(); });
}

// The body gives the load count, then one record per load with a number, category, horizontal
// force, moment, axial force and number of profile points. Each load's point records follow it
// directly.
TEST(LRFDLoads, LoadsAndProfilesFillTheLoadTable) {
    Fresh_Call(1);
    const BodyRun out = Read_Loads(
        "2\n"
        "1, 1, 1000.0, -2000.0, 50000.0, 0\n"
        "2, 13, 10.0, 20.0, 30.0, 3\n"
        "1, 0.0, 4.0\n2, 24.0, 4.0\n3, 48.0, 0.0\n"
        "END\n");
    EXPECT_FALSE(Failed());
    EXPECT_EQ(out.messages, std::vector<std::string>{"Reading LRFD load data"});
    EXPECT_TRUE(out.report.empty());
    EXPECT_EQ(out.next, "END");  // a load without a profile reads no point record
    EXPECT_EQ(LRFDLoads.Num_LRFD_Loads, 2);
    EXPECT_EQ(LRFDLoads.i_LRFDLoad_Category(1), 1);
    EXPECT_EQ(LRFDLoads.LRFDLoad_HForce(1), 1000.0);
    EXPECT_EQ(LRFDLoads.LRFDLoad_Moment(1), -2000.0);
    EXPECT_EQ(LRFDLoads.LRFDLoad_Axial(1), 50000.0);
    EXPECT_EQ(LRFDLoads.Num_LRFDLoad_DistPoints(1), 0);
    EXPECT_EQ(LRFDLoads.i_LRFDLoad_Category(2), 13);
    EXPECT_EQ(LRFDLoads.Num_LRFDLoad_DistPoints(2), 3);
    // Depths stay in inches, as read, even in a US customary run.
    EXPECT_EQ(LRFDLoads.LRFDLoad_DistDepth(2, 2), 24.0);
    // The profile accessors take the point first and the load second, so (3, 2) is the third point
    // of load 2.
    EXPECT_EQ(LRFDLoads.LRFDLoad_DistDepth(3, 2), 48.0);
    EXPECT_EQ(LRFDLoads.LRFDLoad_DistValue(1, 2), 4.0);
    EXPECT_EQ(LRFDLoads.LRFDLoad_DistValue(3, 2), 0.0);
}

// Runs once with 50 points and once with 51, to check both sides of the point limit.
TEST(LRFDLoads, FiftyProfilePointsFitAndFiftyOneDoNot) {
    for (int m : {50, 51}) {
        SCOPED_TRACE(m);
        Fresh_Call(2);
        std::string body = "1\n1, 2, 1.0, 1.0, 1.0, " + std::to_string(m) + "\n";
        // Point i has depth i.0, so the 50th stored point reads back as a depth of 50.0.
        for (int i = 1; i <= m; ++i) body += std::to_string(i) + ", " + std::to_string(i) + ".0, 1.0\n";
        Read_Loads(body);
        if (m == 50) {
            EXPECT_FALSE(Failed());
            EXPECT_EQ(LRFDLoads.LRFDLoad_DistDepth(50, 1), 50.0);
        } else {
            EXPECT_EQ(Err.i_ErrorNumber, 180);
            // Error 180 is raised before load 1 is stored, so its point count stays 0.
            EXPECT_EQ(LRFDLoads.Num_LRFDLoad_DistPoints(1), 0);  // nothing of the load stored
        }
    }
}

// Each combination record holds its number, 13 load factors, a moment phi and a shear phi. The
// name line follows it. Combination 2 spreads its values over two lines, and combination 3 writes
// twelve zeros as the repeat count 12*0.0.
TEST(LRFDFactors, CombinationsTakeFactorsResistanceFactorsAndTheNameLine) {
    Fresh_Call(1);
    // Resistance factors: 0 and -1 stand for 0.75, 0.9 stays.
    const BodyRun out = Read_Factors(
        "3\n"
        "1, 1.25 1.75 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.5, 0.9, 0.0\n"
        "  Strength I, with blanks   \n"
        "2, 1.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
        "   -1.0, 0.85\n"
        "END\n"
        "3, 0.9, 12*0.0, 0.0, -1.0\n"
        "12345.0\n"
        "END\n");
    EXPECT_FALSE(Failed());
    EXPECT_EQ(out.messages, std::vector<std::string>{"Reading LRFD load and resistance factor data "});
    EXPECT_EQ(out.next, "END");
    EXPECT_EQ(Combos.Num_LRFD_Combinations, 3);
    EXPECT_EQ(Combos.LRFDCombo_Factor(1, 1), 1.25);
    EXPECT_EQ(Combos.LRFDCombo_Factor(2, 1), 1.75);
    EXPECT_EQ(Combos.LRFDCombo_Factor(13, 1), 0.5);
    // The factor accessor takes the factor first and the combination second: (1, 3) is the first
    // factor of combination 3.
    EXPECT_EQ(Combos.LRFDCombo_Factor(1, 3), 0.9);
    EXPECT_EQ(Combos.LRFDCombo_PhiMoment(1), 0.9);
    EXPECT_EQ(Combos.LRFDCombo_PhiShear(1), 0.75);
    EXPECT_EQ(Combos.LRFDCombo_PhiMoment(2), 0.75);
    EXPECT_EQ(Combos.LRFDCombo_PhiShear(2), 0.85);
    EXPECT_EQ(Combos.LRFDCombo_PhiMoment(3), 0.75);
    EXPECT_EQ(Combos.LRFDCombo_PhiShear(3), 0.75);
    // The whole next line, leading blanks included, even a keyword or a number.
    EXPECT_EQ(Combos.LRFDCombo_Name(1).trimmed(), "  Strength I, with blanks");
    // The line after combination 2's values is END, and it becomes the name instead of closing the
    // section.
    EXPECT_EQ(Combos.LRFDCombo_Name(2).trimmed(), "END");
    EXPECT_EQ(Combos.LRFDCombo_Name(3).trimmed(), "12345.0");
}

// Combination 1 has all 13 factors zero. Reading still goes on, so combination 2's factors and
// name are stored and the next record is END.
TEST(LRFDFactors, ZeroFactorsRaiseError72AndTheSectionIsReadToItsEnd) {
    Fresh_Call(2);
    const BodyRun out = Read_Factors(
        "2\n"
        "1, 13*0.0, 0.9, 0.75\nAll zero\n"
        "2, 1.2 1.6 11*0.0, 0.9, 0.75\nStrength I\n"
        "END\n");
    EXPECT_EQ(Err.i_ErrorNumber, 172);
    EXPECT_EQ(out.next, "END");
    EXPECT_NE(Find_Line(out.report, "The number of the LRFD load combination in error is 1"), -1);
    EXPECT_EQ(Combos.LRFDCombo_Factor(2, 2), 1.6);
    EXPECT_EQ(Combos.LRFDCombo_Name(2).trimmed(), "Strength I");
}

// Counts of 0, 101 and -4 each raise error 194. The preset count of 7 shows that a rejected count
// leaves the table's count unchanged.
TEST(LRFDFactors, ACountOutsideOneToHundredStoresNothing) {
    for (const char* body : {"0\n", "101\n", "-4\n"}) {
        SCOPED_TRACE(body);
        Fresh_Call(2);
        Combos.Num_LRFD_Combinations = 7;
        Read_Factors(body);
        EXPECT_EQ(Err.i_ErrorNumber, 194);
        EXPECT_EQ(Combos.Num_LRFD_Combinations, 7);
    }
}

} // namespace
} // namespace quarn::test
