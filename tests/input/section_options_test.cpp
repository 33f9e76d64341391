// The option readers of a pile section, each on its own body: concrete,
// softening, confinement, the core of a cased shaft, rebar, strands with
// their catalogue, elastic and elastic-plastic sections. Expected values
// are the bodies' numbers, the catalogue's rows, or hand computations.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/error_state.hpp"
#include "common/global_tables.hpp"
#include "common/model_keys.hpp"
#include "common/option_block.hpp"
#include "common/pile_sections.hpp"
#include "common/result_tables.hpp"
#include "input/input_file.hpp"
#include "input/section_input.hpp"
#include "input/section_readers.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

// Unit codes that Fresh_Call stores in Opt.IUNITS. The SI cases expect lengths given in
// millimetres to come back in metres, so 20.0 is stored as 0.02.
constexpr int kUS = 1;
constexpr int kSI = 2;

// Holds what one reader call leaves behind. report and messages are the two line lists
// Capture_Report collected. next shows where the reader stopped, so a test can catch a reader that
// took too few or too many records.
struct BodyRun {
    std::vector<std::string> report;
    std::vector<std::string> messages;
    std::string next;  // the record after those the reader took, "<end>" at the end
};

// Fresh tables in the given units, section 1 the one being read.
void Fresh_Call(int units) {
    // Each test calls this before every read, because the tables are globals and a value from an
    // earlier case would otherwise still be there.
    Reset_Global_Tables();
    Fill_Model_Keys();
    Opt.IUNITS = units;
    // With the section index at 1, the readers name Section 1 in their messages, e.g. "Reading
    // concrete property data for Section 1".
    Err.i_Section = 1;
}

// Writes body to a file in a temporary directory, which lives until the function returns, opens it
// as Unit5 and runs reader under capture. One more record is taken only after the reader returns,
// so next is the first record the reader left unread. If the file cannot be opened, the test fails
// and an empty BodyRun comes back.
BodyRun Read_With(const std::function<void()>& reader, const std::string& body) {
    TempDir dir;
    Write_File(dir.path() / "body.txt", body);
    BodyRun out;
    if (!Unit5.Open((dir.path() / "body.txt").string())) {
        ADD_FAILURE() << "cannot open the body";
        return out;
    }
    out.report = Capture_Report(reader, false, &out.messages);
    std::string_view rec;
    out.next = Unit5.Next_Record(rec) ? std::string(rec) : "<end>";
    Unit5.Close();
    return out;
}

// Builds the nine lines of an input error 99 block, with the rejected record padded with spaces to
// 256 characters. line must be no longer than that. For example, "Input stress-strain curve for
// concrete" has 38 characters and gets 218 spaces.
std::vector<std::string> Block_99(const std::string& line) {
    return {"", "", "***** Input Error No. 99 *****", "",
            "The following line is unrecognized or is out-of-order", "",
            line + std::string(256 - line.size(), ' '), "", ""};
}

// A reference to the global Sections table, so every value a test sets or reads through S is the
// same table the readers write.
PileSection& S = Sections;

// ---- concrete ---------------------------------------------------------------

TEST(ConcreteInput, ACurveOutOfSequenceStopsAfterStoringTheRow) {
    Fresh_Call(kUS);
    // The curve rows are numbered 1, 3, 2. The second row read, numbered 3, is stored as row 2
    // before its number is checked. The reader then stops with 199 and INP00099, leaving "2 0.003
    // 4000.0" unread and row 3's stress at 0. Both outputs must hold the sequence message followed
    // by an error 99 block that echoes the curve option record.
    const BodyRun run = Read_With(Read_Concrete_Property_Data,
                                  "4000.0\n0.75\nUse default concrete tensile strength\n"
                                  "Input stress-strain curve for concrete\n3\n1 0.0 0.0\n"
                                  "3 0.002 3500.0\n2 0.003 4000.0\nNEXT\n");
    EXPECT_EQ(Err.i_ErrorNumber, 199);
    EXPECT_EQ(S.Sect_Concrete_Curve_Strain(2, 1), 0.002);  // row 2, numbered 3, is stored
    EXPECT_EQ(S.Sect_Concrete_Curve_Stress(2, 1), 3500.0);
    EXPECT_EQ(S.Sect_Concrete_Curve_Stress(3, 1), 0.0);
    EXPECT_EQ(run.next, "2 0.003 4000.0");
    std::vector<std::string> box = {
        "", "INPUT ERROR - Sequence error encountered when reading concrete stress-strain curve", "",
        "Expecting line no. 2 but line no. 3 was read", "", ""};
    const auto block = Block_99("Input stress-strain curve for concrete");
    box.insert(box.end(), block.begin(), block.end());
    EXPECT_TRUE(Has_Lines(run.report, box));
    EXPECT_TRUE(Has_Lines(run.messages, box));
    EXPECT_GE(Find_Line(run.report, "Quarn ended prematurely due to input error number INP00099"), 0);
}

// A curve count of 0 or less reads no rows and is no error; only a count
// beyond the curve's 100 points is refused (input error 92).
TEST(ConcreteInput, ACurveCountOfZeroOrLessReadsNoRows) {
    for (const char* count : {"0", "-1", "-100"}) {
        SCOPED_TRACE(count);
        Fresh_Call(kUS);
        // For each count the reader takes the option record and the count but no row, so the row
        // record is still next. The count is kept as given, negatives included, the curve flag is
        // set, and row 1 stays 0.
        const BodyRun run = Read_With(Read_Concrete_Property_Data,
                                      std::string("4000.0\n0.75\nUse default concrete tensile strength\n"
                                                  "Input stress-strain curve for concrete\n") +
                                          count + "\n1 0.001 1000.0\n");
        EXPECT_FALSE(Failed());
        EXPECT_EQ(run.next, "1 0.001 1000.0");
        EXPECT_TRUE(S.b_Sect_Input_Concrete_Curve(1));
        EXPECT_EQ(S.Num_Sect_Concrete_Curve_Points(1), std::stoi(count));
        EXPECT_EQ(S.Sect_Concrete_Curve_Stress(1, 1), 0.0);
    }
}

// The whole run with a count of -1 ends as the same run with a count of 0.
TEST(ConcreteInput, ARunWithACurveCountBelowZeroEndsNormally) {
    const std::string deck = Read_Fixture("sections/concrete_curve_negative_count.qin");
    constexpr int kCount = 34;  // the curve's count, -1
    // The fixture deck is run twice: first with With_Line putting "0" in place of record kCount,
    // then as written. The run with -1 must match the first exactly: result 0, no input data error
    // 92, a converged case 1 and the same head deflection.
    const RunOutput zero = Run_Input(With_Line(deck, kCount, "0"));
    // ASSERT so that a failed reference run never supplies the expected deflection.
    ASSERT_EQ(zero.result, 0);
    const double expected = Results.CaseHeadDeflection(1);
    const RunOutput out = Run_Input(deck);
    EXPECT_EQ(out.result, 0);
    EXPECT_EQ(Find_Line(out.report, "**** Input Data Error No. 92 ****"), -1);
    EXPECT_TRUE(Results.b_Case_Converged(1));
    EXPECT_EQ(Results.CaseHeadDeflection(1), expected);
}

TEST(ConcreteInput, UnrecognisedLinesAreInputError99) {
    // message is the first line the reader writes and echoed is the record the error 99 block
    // repeats. message_also_in_log says whether that first line also reaches the messages list,
    // which gets the error 99 block in both cases.
    struct Case {
        const char* body;
        const char* message;
        const char* echoed;
        bool message_also_in_log;
    };
    // The first body differs from an accepted tensile option only by a capital D, so the
    // comparison is case-sensitive. The second body passes the tensile option and fails on the
    // curve option.
    const Case cases[] = {
        {"4000.0\n0.75\nUse Default concrete tensile strength\n",
         "INPUT ERROR - Unrecognized command for concrete tensile strength option",
         "Use Default concrete tensile strength", false},
        {"4000.0\n0.75\nUse default concrete tensile strength\nUse internal curve\n",
         "INPUT ERROR - Unrecognized input for concrete stress-strain option", "Use internal curve",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Fresh_Call(kUS);
        const BodyRun run = Read_With(Read_Concrete_Property_Data, c.body);
        EXPECT_EQ(Err.i_ErrorNumber, 199);
        std::vector<std::string> box = {"", c.message};
        const auto block = Block_99(c.echoed);
        box.insert(box.end(), block.begin(), block.end());
        EXPECT_TRUE(Has_Lines(run.report, box));
        EXPECT_TRUE(Has_Lines(run.messages, block));
        EXPECT_EQ(Find_Line(run.messages, c.message) >= 0, c.message_also_in_log);
    }
}

TEST(ConcreteInput, SIAggregateIsInMillimetres) {
    Fresh_Call(kSI);
    // In SI, fc 30000 and the tensile strength 3000 are stored as read, while the aggregate 20.0
    // is stored as 0.02. The reader stops after the internal-curve record and logs one message.
    const BodyRun run = Read_With(Read_Concrete_Property_Data,
                                  "30000.0\n20.0\nOverride concrete tensile strength\n3000.0\n"
                                  "Use internal stress-strain curve for concrete\nNEXT\n");
    ASSERT_FALSE(Failed());
    EXPECT_EQ(run.next, "NEXT");
    EXPECT_EQ(S.Sect_Fc(1), 30000.0);
    EXPECT_EQ(S.Sect_Aggregate_Size(1), 0.02);
    EXPECT_EQ(S.Sect_Concrete_Tensile_Strength(1), 3000.0);
    EXPECT_EQ(run.messages, std::vector<std::string>{"Reading concrete property data for Section 1"});
}

// ---- softening and confinement -------------------------------------------------

TEST(ConcreteInput, OptionLinesAreComparedExactly) {
    // Each reader gets one option record. An empty message means the record must be accepted with
    // NEXT left unread. Otherwise the reader must stop with 195 and write the message followed by
    // the INP00095 ending.
    struct Case {
        std::function<void()> reader;
        const char* body;
        const char* message;  // empty: recognised
    };
    // Trailing spaces are accepted. A changed capital, a leading space or a doubled inner space is
    // refused.
    const Case cases[] = {
        {Read_Softening_Option, "Adjust Softening of Moment Curvature   \nNEXT\n", ""},
        {Read_Softening_Option, "adjust Softening of Moment Curvature\nNEXT\n",
         "INPUT ERROR - Unrecognized command for adjust softening option"},
        {Read_Confinement_Data, " Confined Section\nNEXT\n",
         "INPUT ERROR - Unrecognized command for confined option"},
        {Read_Elastoplastic_Option, "Compute ElastoPlastic Moment Curvature \nNEXT\n", ""},
        {Read_Elastoplastic_Option, "Compute  ElastoPlastic Moment Curvature\nNEXT\n",
         "INPUT ERROR - Unrecognized command for elastoplastic option"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        Fresh_Call(kUS);
        const BodyRun run = Read_With(c.reader, c.body);
        if (std::string(c.message).empty()) {
            EXPECT_FALSE(Failed());
            EXPECT_EQ(run.next, "NEXT");
        } else {
            EXPECT_EQ(Err.i_ErrorNumber, 195);
            EXPECT_TRUE(Has_Lines(run.report, {"", c.message, "", "",
                                               "Quarn ended prematurely due to input error number "
                                               "INP00095"}));
        }
    }
    // A second pass on fresh tables checks that accepted records set the section's flags. There is
    // no Fresh_Call between the two reads, so both flags sit in the same tables.
    Fresh_Call(kUS);
    Read_With(Read_Softening_Option, "Adjust Softening of Moment Curvature\n");
    EXPECT_TRUE(S.b_Sect_Adjust_Softening(1));
    Read_With(Read_Elastoplastic_Option, "Compute ElastoPlastic Moment Curvature \n");
    EXPECT_TRUE(S.b_Sect_Compute_ElastoPlastic(1));
}

TEST(ConfinementInput, RectangularBarsAddTwoCountsAndSIValuesAreScaled) {
    Fresh_Call(kSI);
    // With this flag set beforehand, the reader takes five integer records, 2, 7, 3, 4 and 5,
    // before the values.
    S.b_Sect_Rebar_Flag1(1) = true;
    const BodyRun run = Read_With(Read_Confinement_Data,
                                  "Confined Section\n2\n7\n3\n4\n5\n420000.0\n16.0\n201.0\n150.0\n"
                                  "strain hardening for longitudinal reinforcement\nNEXT\n");
    ASSERT_FALSE(Failed());
    EXPECT_EQ(run.next, "NEXT");  // no hardening values follow the wrong line
    EXPECT_TRUE(S.b_Sect_Confined(1));
    const int ints[] = {2, 7, 3, 4, 5};
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(S.i_Sect_Confinement_Ints(k, 1), ints[k - 1]) << k;
    // The values land out of reading order. The stress 420000.0 goes unscaled into value 3, 16 mm
    // into value 2 as 0.016, 201 mm² into value 1 as 0.000201, and 150 mm into value 7 as 0.15.
    EXPECT_EQ(S.Sect_Confinement_Values(3, 1), 420000.0);
    EXPECT_EQ(S.Sect_Confinement_Values(2, 1), 0.016);
    EXPECT_EQ(S.Sect_Confinement_Values(1, 1), 0.000201);
    EXPECT_EQ(S.Sect_Confinement_Values(7, 1), 0.15);
    // The lowercase hardening record is taken without error but leaves the strain-hardening flag
    // unset.
    EXPECT_FALSE(S.b_Sect_Strain_Hardening(1));
}

// ---- core of a cased shaft -------------------------------------------------------

TEST(CoreInput, EachCoreKindTakesItsRecords) {
    // H core: four dimensions, no filled line.
    Fresh_Call(kUS);
    // The H core is type 1. Its first dimension, 10.0, goes to Steel_Dim1, its fourth, 0.4, to the
    // web thickness, and the modulus to Core_Prop2. No filled record is read, and Has_Core stays
    // false.
    BodyRun run = Read_With(Read_Core_Property_Data,
                            "Steel H Strong Axis Section Core\n10.0\n12.0\n0.5\n0.4\n50000.0\n"
                            "29000000.0\nNEXT\n");
    ASSERT_FALSE(Failed());
    EXPECT_EQ(run.next, "NEXT");
    EXPECT_EQ(S.i_Sect_Core_Type(1), 1);
    EXPECT_EQ(S.Sect_Steel_Dim1(1), 10.0);
    EXPECT_EQ(S.Sect_Web_Thickness(1), 0.4);
    EXPECT_EQ(S.Sect_Core_Prop2(1), 29000000.0);
    EXPECT_FALSE(S.b_Sect_Has_Core(1));
    EXPECT_FALSE(S.b_Sect_Core_Filled(1));

    // AISC core: area, inertia and plastic modulus into values 2, 1, 3.
    Fresh_Call(kSI);
    // The SI AISC core is type 4 and keeps its name. 308 mm becomes 0.308, the area is divided by
    // 1e6, the inertia by 1e12 and the plastic modulus by 1e9.
    run = Read_With(Read_Core_Property_Data,
                    "Steel AISC Weak Axis Section Core\n1\n40\nW\nW310X97\n305.0\n308.0\n15.4\n"
                    "9.9\n12300.0\n222000000.0\n1590000.0\n345000.0\n200000000.0\nNEXT\n");
    ASSERT_FALSE(Failed());
    EXPECT_EQ(run.next, "NEXT");
    EXPECT_EQ(S.i_Sect_Core_Type(1), 4);
    EXPECT_TRUE(S.Sect_AISC_Name(1) == "W310X97");
    EXPECT_EQ(S.Sect_Steel_Dim2(1), 0.308);
    EXPECT_EQ(S.Sect_Core_Values(2, 1), 12300.0 / 1e6);
    EXPECT_EQ(S.Sect_Core_Values(1, 1), 222000000.0 / 1e12);
    EXPECT_EQ(S.Sect_Core_Values(3, 1), 1590000.0 / 1e9);
    EXPECT_FALSE(S.b_Sect_Has_Core(1));

    // AISC pipe core: the pipe's two dimensions and the filled line.
    Fresh_Call(kSI);
    // A pipe shape takes two dimensions, 500 mm and 12.7 mm, stored as 0.5 and 0.0127. It then
    // takes the filled record, which here sets Has_Core but not Core_Filled.
    run = Read_With(Read_Core_Property_Data,
                    "Steel AISC Strong Axis Section Core\n12\n3\nPipe\nPipe20XS\n500.0\n12.7\n"
                    "19500.0\n590000000.0\n3000000.0\n345000.0\n200000000.0\nCore not filled\nNEXT\n");
    ASSERT_FALSE(Failed());
    EXPECT_EQ(run.next, "NEXT");
    EXPECT_EQ(S.Sect_Core_Dim1(1), 0.5);
    EXPECT_EQ(S.Sect_Core_Dim2(1), 0.0127);
    EXPECT_TRUE(S.b_Sect_Has_Core(1));
    EXPECT_FALSE(S.b_Sect_Core_Filled(1));

    // A line that names no core is read as a pipe core.
    Fresh_Call(kUS);
    // This core is type 0. Its diameter 20.0 is stored as read, and "Core filled with concrete"
    // sets both the core flag and the filled flag. Only one message is logged.
    run = Read_With(Read_Core_Property_Data,
                    "Steel pipe section core\n20.0\n0.5\n36000.0\n29000000.0\nCore filled with concrete\n"
                    "NEXT\n");
    ASSERT_FALSE(Failed());
    EXPECT_EQ(run.next, "NEXT");
    EXPECT_EQ(S.i_Sect_Core_Type(1), 0);
    EXPECT_EQ(S.Sect_Core_Dim1(1), 20.0);
    EXPECT_TRUE(S.b_Sect_Has_Core(1));
    EXPECT_TRUE(S.b_Sect_Core_Filled(1));
    EXPECT_EQ(run.messages, std::vector<std::string>{"Reading core property data for Section 1"});
}

// ---- rebar -------------------------------------------------------------------------

TEST(RebarInput, NoRebarReadsOneLine) {
    Fresh_Call(kUS);
    const BodyRun run = Read_With(Read_Rebar_Data, "No rebar\nNEXT\n");
    ASSERT_FALSE(Failed());
    EXPECT_EQ(run.next, "NEXT");
    EXPECT_EQ(S.Num_Sect_Bars(1), 0);
}

TEST(RebarInput, AnUnknownLayoutLineReadsNothingMore) {
    Fresh_Call(kUS);
    // The first record is accepted but the lowercase layout record is not. The reader then returns
    // without an error and without writing to the report, and 60000.0 is never taken.
    const BodyRun run = Read_With(Read_Rebar_Data,
                                  "Rebar Arrangement Not Same As Section Above\nrebar in circle\n"
                                  "60000.0\nNEXT\n");
    ASSERT_FALSE(Failed());
    EXPECT_EQ(run.next, "60000.0");
    EXPECT_EQ(S.Num_Sect_Bars(1), 0);
    EXPECT_TRUE(run.report.empty());
}

TEST(RebarInput, AnUnknownFirstLineIsInputError95) {
    Fresh_Call(kUS);
    // An unrecognised first record stops the reader with 195 and the continuation message.
    const BodyRun run = Read_With(Read_Rebar_Data, "Rebar Arrangement Like Above\nNEXT\n");
    EXPECT_EQ(Err.i_ErrorNumber, 195);
    EXPECT_TRUE(Has_Lines(
        run.report,
        {"", "INPUT ERROR - Unrecognized command for rebar continuation from section above option"}));
}

TEST(RebarInput, ARectangularPileLaysItsCircleInItsDepth) {
    // 24 deep, 36 wide: the circle's width is 24, radius (24 - 1)/2 - 2.
    Fresh_Call(kUS);
    S.i_Sect_Type(1) = kSectRectangularConcrete;
    S.Sect_Steel_Dim2(1) = 24.0;
    S.Sect_Steel_Dim1(1) = 36.0;
    S.Sect_Diameter(1) = 36.0;
    // After the layout record come the yield stress, the modulus, 4 bars, 1, 0, a bar diameter of
    // 1.0, an area of 0.79, a cover of 2.0 and an offset of 0.0. Bar 1 lies at (9.5, 0). Bar 2, a
    // quarter turn on, gets its y from a trigonometric position, so it is checked within 1e-12.
    const BodyRun run = Read_With(Read_Rebar_Data,
                                  "Rebar Arrangement Not Same As Section Above\nRebar in circle\n"
                                  "60000.0\n29000000.0\n4\n1\n0\n1.0\n0.79\n2.0\n0.0\nNEXT\n");
    ASSERT_FALSE(Failed());
    EXPECT_EQ(run.next, "NEXT");
    EXPECT_EQ(S.Sect_BarTab_X(1, 1), 9.5);
    EXPECT_NEAR(S.Sect_BarTab_Y(2, 1), 9.5, 1e-12);
    EXPECT_EQ(S.Sect_BarTab_Y(1, 1), 0.0);  // offset 0: the layout's y unchanged
}

TEST(RebarInput, ManualLayoutsInSIAndTheOffsetOfLayoutManual) {
    Fresh_Call(kSI);
    // Each SI bar record holds an index, a bar number, a diameter, an area, x and y. 25 mm becomes
    // 0.025, 491 mm² becomes 0.000491 and -300 mm becomes -0.3. Neither rebar flag is set.
    BodyRun run = Read_With(Read_Rebar_Data,
                            "Rebar Arrangement Not Same As Section Above\nRebar in manual layout\n"
                            "420000.0\n200000000.0\n3\n1 11 25.0 491.0 300.0 0.0\n"
                            "2 12 25.0 491.0 -300.0 0.0\n3 13 32.0 804.0 0.0 300.0\nNEXT\n");
    ASSERT_FALSE(Failed());
    EXPECT_EQ(run.next, "NEXT");
    EXPECT_EQ(S.Num_Sect_Bars(1), 3);
    EXPECT_EQ(S.i_Sect_Bar_Number(2, 1), 12);
    EXPECT_EQ(S.Sect_BarTab_Diameter(1, 1), 0.025);
    EXPECT_EQ(S.Sect_BarTab_Area(1, 1), 0.000491);
    EXPECT_EQ(S.Sect_BarTab_X(2, 1), -0.3);
    EXPECT_EQ(S.Sect_BarTab_Y(3, 1), 0.3);
    EXPECT_FALSE(S.b_Sect_Rebar_Flag1(1) || S.b_Sect_Rebar_Flag2(1));

    Fresh_Call(kUS);
    // "layout manual" reads one extra value, 2.0, before the count. It is kept as
    // Sect_Rebar_Last_Value and added to each bar's y, turning 0 into 2 and 5 into 7, while x is
    // unchanged.
    run = Read_With(Read_Rebar_Data,
                    "Rebar Arrangement Not Same As Section Above\nRebar in layout manual\n"
                    "60000.0\n29000000.0\n2.0\n2\n1 1 1.0 0.79 10.0 0.0\n2 2 1.0 0.79 -10.0 5.0\n"
                    "NEXT\n");
    ASSERT_FALSE(Failed());
    EXPECT_EQ(run.next, "NEXT");
    EXPECT_EQ(S.Sect_Rebar_Last_Value(1), 2.0);
    EXPECT_EQ(S.Sect_BarTab_Y(1, 1), 2.0);
    EXPECT_EQ(S.Sect_BarTab_Y(2, 1), 7.0);
    EXPECT_EQ(S.Sect_BarTab_X(2, 1), -10.0);
}

TEST(RebarInput, BundlesOfTwoAroundARectangle) {
    // 20 wide, 30 deep, cover 2, bar 1: w = 7.5, h = 12.5; bundle centres
    // from -(w - db) = -6.5 to 6.5 in 2 columns, bars at the centre +- 0.5.
    Fresh_Call(kUS);
    S.Sect_Steel_Dim1(1) = 20.0;
    S.Sect_Steel_Dim2(1) = 30.0;
    const BodyRun run = Read_With(Read_Rebar_Data,
                                  "Rebar Arrangement Not Same As Section Above\n"
                                  "Rebar in Rectangular Layout\n60000.0\n29000000.0\n4\n2\n2\n2\n0\n"
                                  "1.0\n0.79\n2.0\n0.0\nNEXT\n");
    ASSERT_FALSE(Failed());
    EXPECT_EQ(run.next, "NEXT");
    // The 8 bars are stored with the bottom row, y = -12.5, first. Each bundle's pair is stored
    // side by side: -7 and -6, then 6 and 7.
    EXPECT_EQ(S.Num_Sect_Bars(1), 8);
    const double xs[] = {-7.0, -6.0, 6.0, 7.0, -7.0, -6.0, 6.0, 7.0};
    const double ys[] = {-12.5, -12.5, -12.5, -12.5, 12.5, 12.5, 12.5, 12.5};
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(S.Sect_BarTab_X(k, 1), xs[k - 1]) << k;
        EXPECT_EQ(S.Sect_BarTab_Y(k, 1), ys[k - 1]) << k;
    }
}

// ---- strands -------------------------------------------------------------------------

TEST(StrandInput, TheCatalogueInBothUnitSystems) {
    struct Case {
        int units, type, size;
        double diameter, area, fpu, es;
    };
    // Each case fills row 2 of section 1 from the catalogue. For types 1 to 5, the SI diameter and
    // area are the US values times 0.0254 and 0.00064516, and the strength stays as in US. Type 6
    // has SI rows of its own: size 10 gives 0.04, not 1.6 × 0.0254.
    const Case cases[] = {
        {kUS, 1, 3, 0.5, 0.153, 270000.0, 28000.0},
        {kSI, 1, 3, 0.5 * 0.0254, 0.153 * 0.00064516, 270000.0, 193053204.0},
        {kUS, 2, 1, 0.438, 0.115, 300000.0, 28000.0},
        {kUS, 4, 5, 1.375, 1.485, 160000.0, 29000.0},
        {kSI, 3, 0, 0.75 * 0.0254, 0.442 * 0.00064516, 145000.0, 199947761.3},
        {kUS, 5, 0, 0.625, 0.28, 157000.0, 29000.0},
        {kSI, 5, 4, 1.25 * 0.0254, 1.25 * 0.00064516, 160000.0, 199947761.3},
        {kUS, 6, 10, 1.6, 1.238, 217912.0, 21030.57},
        {kSI, 6, 10, 0.04, 0.0007087, 1502441.0, 145000000.0},
        {kSI, 6, 0, 0.005, 0.0000152, 2500000.0, 167000000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.units) + " type " + std::to_string(c.type) + " size " +
                     std::to_string(c.size));
        Fresh_Call(c.units);
        Set_Strand_Properties(2, c.type, c.size);
        EXPECT_EQ(S.Sect_BarTab_Diameter(2, 1), c.diameter);
        EXPECT_EQ(S.Sect_BarTab_Area(2, 1), c.area);
        EXPECT_EQ(S.Sect_Strand_Value(1), c.fpu);
        EXPECT_EQ(S.Sect_Rebar_Es(1), c.es);
    }
}

TEST(StrandInput, CodesOutsideTheCatalogue) {
    // A size outside the type's range keeps the row; an unknown type sets
    // nothing, and in SI the row is scaled whatever it holds.
    Fresh_Call(kUS);
    S.Sect_BarTab_Diameter(1, 1) = 2.0;
    S.Sect_BarTab_Area(1, 1) = 3.0;
    // Size 5 of type 2 changes no row value but still sets the strength to 300000, the same as
    // size 1 of type 2.
    Set_Strand_Properties(1, 2, 5);
    EXPECT_EQ(S.Sect_BarTab_Diameter(1, 1), 2.0);
    EXPECT_EQ(S.Sect_Strand_Value(1), 300000.0);
    // Type 7 changes nothing, so the strength from the previous call remains.
    Set_Strand_Properties(1, 7, 1);
    EXPECT_EQ(S.Sect_BarTab_Diameter(1, 1), 2.0);
    EXPECT_EQ(S.Sect_BarTab_Area(1, 1), 3.0);
    EXPECT_EQ(S.Sect_Strand_Value(1), 300000.0);

    Fresh_Call(kSI);
    S.Sect_BarTab_Diameter(1, 1) = 2.0;
    S.Sect_BarTab_Area(1, 1) = 3.0;
    // In SI on fresh tables, type 7 still scales the preset 2.0 and 3.0 as lengths and areas but
    // sets no strength.
    Set_Strand_Properties(1, 7, 1);
    EXPECT_EQ(S.Sect_BarTab_Diameter(1, 1), 2.0 * 0.0254);
    EXPECT_EQ(S.Sect_BarTab_Area(1, 1), 3.0 * 0.00064516);
    EXPECT_EQ(S.Sect_Strand_Value(1), 0.0);
}

TEST(StrandInput, AutopositionedStrandsInSI) {
    Fresh_Call(kSI);
    S.Sect_Diameter(1) = 0.6;
    // The cover, 75 mm, is stored as 0.075. The catalogue's type 1 size 3 supplies the work
    // values, the modulus and the strength. Bar 1 ends at x = 0.29365 - 0.075 = 0.21865.
    const BodyRun run = Read_With(Read_Prestressing_Strand_Data,
                                  "Autoposition strands\n1\n3\n8\n900.0\n0.15\n75.0\n0\nNEXT\n");
    ASSERT_FALSE(Failed());
    EXPECT_EQ(run.next, "NEXT");
    EXPECT_EQ(S.Sect_Strand_Cover(1), 0.075);
    EXPECT_EQ(S.Sect_Strand_Work(1, 1), 0.0127);
    EXPECT_EQ(S.Sect_Strand_Work(2, 1), 0.153 * 0.00064516);
    EXPECT_EQ(S.Sect_Rebar_Es(1), 193053204.0);
    EXPECT_EQ(S.Sect_Strand_Value(1), 270000.0);
    // Circle radius (0.6 - 0.0127)/2 - 0.075.
    EXPECT_NEAR(S.Sect_BarTab_X(1, 1), (0.6 - 0.0127) / 2.0 - 0.075, 1e-15);
    EXPECT_EQ(run.messages, std::vector<std::string>{"Reading prestressing strand data for Section 1"});
}

TEST(StrandInput, ManualStrandsOutOfOrderStopAfterStoringTheRow) {
    Fresh_Call(kUS);
    // The rows are numbered 1, 2, 4. The third row is stored, with its size 4 taken from the
    // catalogue, before its number is refused with 195. The message has no strand number after
    // "strand no. ", and NEXT is still unread.
    const BodyRun run = Read_With(Read_Prestressing_Strand_Data,
                                  "Manually-positioned strands\n1\n3\n150000.0\n0.2\n"
                                  "1 3 5.0 0.0\n2 3 0.0 5.0\n4 4 -5.0 0.0\nNEXT\n");
    EXPECT_EQ(Err.i_ErrorNumber, 195);
    EXPECT_EQ(S.Sect_BarTab_X(3, 1), -5.0);
    EXPECT_EQ(S.Sect_BarTab_Diameter(3, 1), 0.5);  // PCI 270 size 4
    EXPECT_EQ(S.Sect_BarTab_Area(3, 1), 0.167);
    EXPECT_EQ(run.next, "NEXT");
    EXPECT_TRUE(Has_Lines(run.report, {"INPUT ERROR - Input lines out-of-order for strand no. ", "",
                                       "",
                                       "Quarn ended prematurely due to input error number INP00095"}));
}

TEST(StrandInput, AnUnknownStrandLineIsInputError95) {
    Fresh_Call(kUS);
    // The capital S makes the autoposition record unrecognised, and the message names strand 0.
    const BodyRun run = Read_With(Read_Prestressing_Strand_Data, "Autoposition Strands\nNEXT\n");
    EXPECT_EQ(Err.i_ErrorNumber, 195);
    EXPECT_GE(Find_Line(run.report, "INPUT ERROR - Unrecognized input for strand no. 0"), 0);
}

// ---- elastic sections ---------------------------------------------------------------

struct ElasticRun {
    BodyRun run;
    // True only when no failure was flagged and the reader stopped exactly at NEXT, so a reader
    // that takes too few or too many records fails the check.
    bool ok;
};

// One section of type 11 or 12 (shear capacities 1000 and 900 for type
// 12), length 10, with the shape's records.
ElasticRun Read_Elastic(int units, int type, const std::string& records) {
    Fresh_Call(units);
    // Only type 12 gets the two shear capacity records, placed after the length.
    const std::string shear = type == 12 ? "1000.0\n900.0\n" : "";
    ElasticRun e{Read_With(Read_Section_Data, "1\n1\n" + std::to_string(type) + "\n10.0\n" + shear +
                                                   records + "NEXT\n"),
                 false};
    e.ok = !Failed() && e.run.next == "NEXT";
    return e;
}

TEST(ElasticInput, TaperedOnlyWhenTheInertiaVaries) {
    // Shape 2 reads the modulus, top and bottom widths of 24 and 12, two areas and two inertias.
    // The second call keeps the different widths but gives equal inertias and is not tapered, so
    // the taper follows the inertias. Point 2 still gets the bottom width 12.
    ElasticRun e = Read_Elastic(kUS, 11, "2\n29000000.0\n24.0\n12.0\n452.0\n113.0\n16286.0\n1018.0\n");
    ASSERT_TRUE(e.ok);
    EXPECT_TRUE(S.b_Sect_Tapered(1));
    e = Read_Elastic(kUS, 11, "2\n29000000.0\n24.0\n12.0\n452.0\n113.0\n16286.0\n16286.0\n");
    ASSERT_TRUE(e.ok);
    EXPECT_FALSE(S.b_Sect_Tapered(1));
    EXPECT_EQ(Props.PropPointDiameter(2), 12.0);
}

TEST(ElasticInput, WidthRowsFollowTheShape) {
    const std::string h = "29000000.0\n12.0\n14.0\n0.5\n0.4\n20.0\n600.0\n";
    // With the same records, shape 4 puts the first width, 12, at both points. Shape 5 puts the
    // second width, 14, at both points and an area of 20 at point 2.
    ElasticRun e = Read_Elastic(kUS, 11, "4\n" + h);
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(Props.PropPointDiameter(1), 12.0);
    EXPECT_EQ(Props.PropPointDiameter(2), 12.0);
    e = Read_Elastic(kUS, 11, "5\n" + h);
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(Props.PropPointDiameter(1), 14.0);
    EXPECT_EQ(Props.PropPointDiameter(2), 14.0);
    EXPECT_EQ(Props.PropPointArea(2), 20.0);

    // Embedded pole: the hole is the width.
    e = Read_Elastic(kUS, 11, "6\n1500000.0\n20.0\n16.0\n314.0\n201.0\n7854.0\n3217.0\n36.0\n");
    // The pole reads as tapered because its inertias, 7854 and 3217, differ. Point 2 carries the
    // modulus 1500000.0.
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(Props.PropPointDiameter(1), 36.0);
    EXPECT_EQ(Props.PropPointDiameter(2), 36.0);
    EXPECT_EQ(Props.PropPointModulus(2), 1500000.0);
    EXPECT_TRUE(S.b_Sect_Tapered(1));
}

TEST(ElasticInput, GeneralSectionAreasByType) {
    const std::string general = "9\n29000000.0\n";
    // Type 11 puts the first area, 100, at both points even though 80 is given, and puts the width
    // 20 at point 2. It is not tapered although its inertias differ.
    ElasticRun e = Read_Elastic(kUS, 11, general + "24.0\n20.0\n100.0\n80.0\n5000.0\n4000.0\n");
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(Props.PropPointArea(1), 100.0);
    EXPECT_EQ(Props.PropPointArea(2), 100.0);
    EXPECT_EQ(Props.PropPointDiameter(2), 20.0);
    EXPECT_FALSE(S.b_Sect_Tapered(1));  // a general section is never tapered

    // Type 12 reads two plastic moments before the shape's records.
    e = Read_Elastic(kUS, 12, general + "0.0\n0.0\n24.0\n20.0\n100.0\n80.0\n5000.0\n4000.0\n");
    // Type 12 keeps the two areas apart. With both plastic moments 0, the elastic-plastic flag is
    // clear. The shear capacities are the ones Read_Elastic supplied.
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(Props.PropPointArea(1), 100.0);
    EXPECT_EQ(Props.PropPointArea(2), 80.0);
    EXPECT_FALSE(S.b_Sect_EP_Flag(1));
    EXPECT_EQ(S.Sect_Shear_Capacity(1), 1000.0);
    EXPECT_EQ(S.Sect_Shear_Capacity_Bottom(1), 900.0);
}

TEST(ElasticInput, AISCShapesOfElasticPlasticSections) {
    // Shape 8 takes one plastic moment and copies it to the bottom.
    ElasticRun e = Read_Elastic(kUS, 12, "8\n29000000.0\n5000000.0\n1\n152\nW\nW14X82\n10.1\n14.3\n"
                                         "0.855\n0.51\n24.0\n881.0\n");
    // Shape 8 reads the modulus, one plastic moment, four catalogue records and the dimensions,
    // then an area of 24 and an inertia of 881. Point 1's width is the second dimension, 14.3.
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(S.Sect_Plastic_Moment_Bottom(1), 5000000.0);
    EXPECT_TRUE(S.b_Sect_EP_Flag(1));
    EXPECT_EQ(Props.PropPointDiameter(1), 14.3);  // weak axis: the depth
    EXPECT_EQ(Props.PropPointInertia(2), 881.0);

    // An AISC pipe: width and one wall.
    e = Read_Elastic(kUS, 11, "7\n29000000.0\n12\n7\nPipe\nPipe12STD\n12.75\n0.375\n14.6\n279.0\n");
    // The pipe's wall, 0.375, is stored as Sect_Depth_Bottom, and its width 12.75 and area 14.6 go
    // to point 2.
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(S.Sect_Depth_Bottom(1), 0.375);
    EXPECT_EQ(Props.PropPointDiameter(2), 12.75);
    EXPECT_EQ(Props.PropPointArea(2), 14.6);
}

TEST(ElasticInput, SIRectangleInMillimetres) {
    ElasticRun e = Read_Elastic(kSI, 11, "1\n25000000.0\n600.0\n400.0\n900.0\n900.0\n360000.0\n"
                                         "240000.0\n24300000000.0\n6480000000.0\n");
    // 600, 400 and 900 mm become 0.6, 0.4 and 0.9. 360000 mm² becomes 0.36 and 24300000000 mm⁴
    // becomes 0.0243 after dividing by 1e12, while the modulus is kept as read. The section is
    // tapered because the inertias differ.
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(S.Sect_Width_Top(1), 0.6);
    EXPECT_EQ(Props.PropPointDiameter(1), 0.6);
    EXPECT_EQ(Props.PropPointDiameter(2), 0.4);
    EXPECT_EQ(S.Sect_Depth_Top(1), 0.9);
    EXPECT_EQ(Props.PropPointArea(1), 0.36);
    EXPECT_EQ(Props.PropPointInertia(1), 0.0243);
    EXPECT_EQ(Props.PropPointModulus(1), 25000000.0);
    EXPECT_TRUE(S.b_Sect_Tapered(1));
}

TEST(ElasticInput, AnUnknownShapeReadsNoMoreRecords) {
    Fresh_Call(kUS);
    const BodyRun run = Read_With(Read_Section_Data, "1\n1\n11\n10.0\n10\n29000000.0\nNEXT\n");
    // Shape 10 is not one the reader handles. It stores the shape and the length 10.0, then
    // returns without error, leaving the modulus record unread and point 1's width at 0.
    ASSERT_FALSE(Failed());
    EXPECT_EQ(run.next, "29000000.0");
    EXPECT_EQ(S.i_Sect_Shape(1), 10);
    EXPECT_EQ(Props.PropPointDiameter(1), 0.0);
    EXPECT_EQ(S.PileLength, 10.0);
}

} // namespace
} // namespace quarn::test
