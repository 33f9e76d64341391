// The LOADING body: the load cases and the distributed-load profiles, read
// directly into the tables. Expected values are those written in the bodies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/error_state.hpp"
#include "common/load_tables.hpp"
#include "common/option_block.hpp"
#include "common/result_tables.hpp"
#include "input/section_body.hpp"
#include "input/section_readers.hpp"

namespace quarn::test {
namespace {

// Read_Section_Body feeds the body text to the LOADING reader. BodyRun holds the messages, the
// report lines and next, the first line left unread.
BodyRun Read_Loading(const std::string& body) {
    return Read_Section_Body(body, [] { Read_Pile_Head_Loading_Data(); });
}

// Each case record gives the case number, condition type, two condition values, axial load and two
// codes.
TEST(Loading, CaseRecordsFillTheCaseTables) {
    // Fresh_Call receives the units code, as the depth test below uses it. Code 1 runs convert
    // depths from feet.
    Fresh_Call(1);
    const BodyRun out = Read_Loading(
        "3\n"
        "1, 1, 1000.0, 2000.0, 50000.0, 0, 1\n"
        "2, 5, 0.25, -0.001, 0.0, 1, 1\n"
        "3, 3, 10.0, 1.0E9, 5.0, 1, 0\n"
        "next record\n");
    EXPECT_FALSE(Failed());
    EXPECT_EQ(out.messages, std::vector<std::string>{"Reading pile head loading data"});
    EXPECT_TRUE(out.report.empty());
    EXPECT_EQ(out.next, "next record");  // "UseDistributedLoading NO": nothing more is read
    EXPECT_EQ(Cases.Num_Load_Cases, 3);

    // One row for each case, with want[0] for case 1.
    struct Expected {
        int type;
        double v1, v2, axial;
        bool length_study, active;
    };
    // Codes (0, 1): study and active; (1, 1): active only; (1, 0): inactive.
    const Expected want[] = {{1, 1000.0, 2000.0, 50000.0, true, true},
                             {5, 0.25, -0.001, 0.0, false, true},
                             {3, 10.0, 1.0e9, 5.0, false, false}};
    for (int j = 1; j <= 3; ++j) {
        SCOPED_TRACE(j);
        const Expected& w = want[j - 1];
        EXPECT_EQ(Cases.i_Case_BC_Type(j), w.type);
        EXPECT_EQ(Cases.Case_BC_Value1(j), w.v1);
        EXPECT_EQ(Cases.Case_BC_Value2(j), w.v2);
        EXPECT_EQ(Cases.Case_Axial_Load(j), w.axial);
        EXPECT_EQ(Cases.b_Case_Length_Study(j), w.length_study);
        EXPECT_EQ(Cases.b_Case_Active(j), w.active);
    }
}

// The first code decides the length study (every code but 1 asks for it), and the second code
// leaves the case inactive unless it is 1.
TEST(Loading, CodesOtherThanOneAskForTheStudyAndLeaveTheCaseInactive) {
    Fresh_Call(2);
    Read_Loading("2\n1, 7, 1.0, 2.0, 3.0, 2, 2\n2, 0, 1.0, 2.0, 3.0, -1, 0\n");
    EXPECT_FALSE(Failed());
    EXPECT_EQ(Cases.i_Case_BC_Type(1), 7);  // a condition code is stored as read
    EXPECT_EQ(Cases.i_Case_BC_Type(2), 0);
    for (int j = 1; j <= 2; ++j) {
        EXPECT_TRUE(Cases.b_Case_Length_Study(j));
        EXPECT_FALSE(Cases.b_Case_Active(j));
    }
}

// In units 1, each depth is multiplied by 12: 10.0 becomes 120.0 and 20.5 becomes 246.0. In units
// 2 they stay as read.
TEST(Loading, OneProfileDepthsAreConvertedFromFeetInUSRuns) {
    struct Run {
        int units;
        double depth2;  // depth of the second point after reading
    };
    for (const Run r : {Run{1, 120.0}, Run{2, 10.0}}) {
        SCOPED_TRACE(r.units);
        Fresh_Call(r.units);
        Opt.b_Distributed_Load_One = true;
        const BodyRun out = Read_Loading(
            "1\n1, 1, 1.0, 0.0, 0.0, 1, 1\n"
            "3\n1, 0.0, 5.0\n2, 10.0, 5.0\n3, 20.5, 2.0\nafter\n");
        EXPECT_FALSE(Failed());
        EXPECT_EQ(out.next, "after");
        EXPECT_EQ(DistLoads.Points(0), 3);
        EXPECT_EQ(DistLoads.Depth(1, 0), 0.0);
        EXPECT_EQ(DistLoads.Depth(2, 0), r.depth2);
        EXPECT_EQ(DistLoads.Depth(3, 0), r.units == 1 ? 246.0 : 20.5);
        EXPECT_EQ(DistLoads.Value(1, 0), 5.0);  // loads are never converted
        EXPECT_EQ(DistLoads.Value(3, 0), 2.0);
    }
}

// A point count of 0 or less means no profile: no point record is read and
// the count is kept as read.
TEST(Loading, OneProfileWithoutPointsClearsEveryColumn) {
    for (const char* count : {"0", "-2"}) {
        SCOPED_TRACE(count);
        Fresh_Call(1);
        Opt.b_Distributed_Load_One = true;
        // Seeding columns 0, 17 and 100 shows that the whole table is cleared, not only column 0.
        DistLoads.Depth(4, 0) = 3.0;
        DistLoads.Value(4, 0) = 3.0;
        DistLoads.Depth(50, 100) = 7.0;
        DistLoads.Value(1, 17) = 7.0;
        const BodyRun out =
            Read_Loading(std::string("1\n1, 1, 1.0, 0.0, 0.0, 1, 1\n") + count + "\n1, 5.0, 5.0\n");
        EXPECT_FALSE(Failed());
        EXPECT_EQ(out.next, "1, 5.0, 5.0");  // no point record is read
        EXPECT_EQ(DistLoads.Points(0), std::stoi(count));
        // The loops walk the flat arrays, so every stored cell is checked.
        for (double v : DistLoads.DistLoadDepth) EXPECT_EQ(v, 0.0);
        for (double v : DistLoads.DistLoadValue) EXPECT_EQ(v, 0.0);
    }
}

// With one profile per case, each case's point count is followed by its points, and case 2 is
// given an empty count.
TEST(Loading, ProfilePerCaseReadsEachCountAndItsPoints) {
    for (const char* empty : {"0", "-1"}) {
        SCOPED_TRACE(empty);
        Fresh_Call(1);
        Opt.b_Distributed_Load_All = true;
        // Column 2 is seeded to show that the empty profile overwrites earlier values.
        DistLoads.Depth(2, 2) = 9.0;
        DistLoads.Value(1, 2) = 9.0;
        const BodyRun out = Read_Loading(
            std::string("3\n1, 1, 1.0, 0.0, 0.0, 1, 1\n2, 1, 2.0, 0.0, 0.0, 1, 1\n"
                        "3, 1, 3.0, 0.0, 0.0, 1, 1\n2\n1, 0.0, 1.0\n2, 1.0, 2.0\n") +
            empty + "\n3\n1, 0.0, 3.0\n2, 2.0, 4.0\n3, 4.0, 5.0\nEND\n");
        EXPECT_FALSE(Failed());
        EXPECT_EQ(out.next, "END");
        EXPECT_EQ(DistLoads.Points(1), 2);
        EXPECT_EQ(DistLoads.Points(2), std::stoi(empty));
        EXPECT_EQ(DistLoads.Points(3), 3);
        // Depths are converted in units 1: 1.0 becomes 12.0 and 4.0 becomes 48.0.
        EXPECT_EQ(DistLoads.Depth(2, 1), 12.0);
        EXPECT_EQ(DistLoads.Value(2, 1), 2.0);
        // An empty profile of a case: two points at depth 0 with load 0.
        for (int i = 1; i <= 2; ++i) {
            EXPECT_EQ(DistLoads.Depth(i, 2), 0.0);
            EXPECT_EQ(DistLoads.Value(i, 2), 0.0);
        }
        EXPECT_EQ(DistLoads.Depth(3, 3), 48.0);
        EXPECT_EQ(DistLoads.Value(3, 3), 5.0);
        EXPECT_EQ(DistLoads.Points(0), 0);  // column 0 is not touched
    }
}

// Whole runs: a profile count below zero gives the case no distributed
// load, exactly as a count of 0 does; the echo shows the count as given.
TEST(Loading, ARunWithAProfileCountBelowZeroIsARunWithoutThatProfile) {
    // record is the line of the count in the fixture; With_Line puts "0" there.
    struct CountRun {
        const char* fixture;
        int record;  // line of the count
        const char* count;
        const char* echo;
    };
    const CountRun runs[] = {
        {"loads/dist_load_one_negative_points.qin", 46, "-2",
         "Distributed lateral load intensity defined using -2 points"},
        {"loads/dist_load_all_negative_points.qin", 47, "-1",
         "Distributed lateral load intensity for Load Case 1 defined using -1 points"},
    };
    for (const CountRun& r : runs) {
        SCOPED_TRACE(r.fixture);
        // The check confirms that the fixture holds the count as a line of its own before that
        // line is replaced.
        const std::string deck = Read_Fixture(r.fixture);
        ASSERT_NE(deck.find(std::string("\n") + r.count + "\n"), std::string::npos);
        const RunOutput zero = Run_Input(With_Line(deck, r.record, "0"));
        ASSERT_EQ(zero.result, 0);
        // The tables of the zero-count run persist until the next run starts, so its head
        // deflections can be saved as the baseline.
        const int cases = Cases.Num_Load_Cases;
        std::vector<double> expected;
        for (int j = 1; j <= cases; ++j) expected.push_back(Results.CaseHeadDeflection(j));

        const RunOutput out = Run_Input(deck);
        EXPECT_EQ(out.result, 0);
        EXPECT_TRUE(Has_Line(out.report, r.echo));
        for (int j = 1; j <= cases; ++j) {
            EXPECT_TRUE(Results.b_Case_Converged(j)) << j;
            EXPECT_EQ(Results.CaseHeadDeflection(j), expected[std::size_t(j - 1)]) << j;
        }
    }
    // The loaded case of the second deck does feel its profile.
    EXPECT_NE(Results.CaseHeadDeflection(2), Results.CaseHeadDeflection(1));
}

// Only counts beyond the room of their tables are refused.
TEST(Loading, CountsBeyondTheRoomAreRefusedBeforeAnythingIsStored) {
    struct Case {
        const char* body;
        bool one, all;
        int error;
    };
    // 101 and -1 load cases give error 93. 51 profile points give error 80, whether the run has
    // one profile or one per case.
    const Case cases[] = {
        {"101\n", false, false, 93},
        {"-1\n", false, false, 93},
        {"1\n1, 1, 1.0, 0.0, 0.0, 1, 1\n51\n", true, false, 80},
        {"1\n1, 1, 1.0, 0.0, 0.0, 1, 1\n51\n", false, true, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        Fresh_Call(1);
        Opt.b_Distributed_Load_One = c.one;
        Opt.b_Distributed_Load_All = c.all;
        // Counts preset to 4 show that nothing is stored before the refusal.
        Cases.Num_Load_Cases = 4;
        DistLoads.Points(0) = 4;
        DistLoads.Points(1) = 4;
        Read_Loading(c.body);
        EXPECT_EQ(Err.i_ErrorNumber, 100 + c.error);
        EXPECT_EQ(DistLoads.Points(0), 4);
        EXPECT_EQ(DistLoads.Points(1), 4);
        // Under error 80 the case count and one case record are read before the profile count is
        // refused, so the case count is checked only for error 93.
        if (c.error == 93) {
            EXPECT_EQ(Cases.Num_Load_Cases, 4);
        }
    }
}

// 100 cases of 50 points each fill the tables exactly. In units 2, the last depth 50.0 is stored
// as read, so the stored value is 50.0.
TEST(Loading, FullRoomIsAccepted) {
    Fresh_Call(2);
    Opt.b_Distributed_Load_All = true;
    std::string body = "100\n";
    for (int j = 1; j <= 100; ++j) body += std::to_string(j) + ", 1, 1.0, 0.0, 0.0, 1, 1\n";
    for (int j = 1; j <= 100; ++j) {
        body += "50\n";
        for (int i = 1; i <= 50; ++i) body += std::to_string(i) + ", " + std::to_string(i) + ".0, 1.0\n";
    }
    const BodyRun out = Read_Loading(body + "END\n");
    EXPECT_FALSE(Failed());
    EXPECT_EQ(out.next, "END");
    EXPECT_EQ(Cases.Num_Load_Cases, 100);
    EXPECT_EQ(DistLoads.Points(100), 50);
    EXPECT_EQ(DistLoads.Depth(50, 100), 50.0);
}

} // namespace
} // namespace quarn::test
