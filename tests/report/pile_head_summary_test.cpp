// The summary of pile-head responses, written directly from result tables
// filled by hand: the converged cases are set up here as the load-case
// results report stores them, so that every number of a row is known
// exactly; the whole run at the end of the file goes through that report.
// Expected rows are the layout's column texts with every number formatted
// by hand in the field width of its column.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/fixed_text.hpp"
#include "common/fortran_format.hpp"
#include "common/global_tables.hpp"
#include "common/load_tables.hpp"
#include "common/model_keys.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/pile_sections.hpp"
#include "common/result_tables.hpp"
#include "common/summary_tables.hpp"
#include "driver/units.hpp"
#include "report/report_writer.hpp"
#include "solution/case_results.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

// Holds the two outputs of one summary write: the report lines captured from the report stream,
// and the lines read back from the plot file that Unit7 was opened on.
struct Written {
    std::vector<std::string> report;
    std::vector<std::string> plot;
};

// Opens Unit7 on p.txt in a fresh temporary directory and captures what Form_Pile_Head_Maxima and
// then Write_Pile_Head_Summary put in the report. It closes the unit and only then reads the plot
// file back, so the read sees every record written. The directory lives until the function
// returns, which is after the read.
Written Summary_Output() {
    TempDir dir;
    Unit7.Open((dir.path() / "p.txt").string());
    Written w;
    w.report = Capture_Report([] {
        Form_Pile_Head_Maxima();
        Write_Pile_Head_Summary();
    });
    Unit7.Close();
    w.plot = Read_Lines(dir.path() / "p.txt");
    return w;
}

// Pads the numeric fields with blanks to 119 characters so the label starts at the 120th
// character, the position the run test checks with compare(119, ...). Five 15-character fields
// make 75 characters, so 44 blanks follow them. The fields must not be longer than 119 characters.
std::string Plot_Record(const std::string& fields, const std::string& label) {
    return fields + std::string(119 - fields.size(), ' ') + label;
}

// Writes load case j's boundary type, its two boundary values, its axial load and its converged
// flag; j counts from 1. The type picks the row's label texts, so type 1 in US units prints "V,
// lb" and " M, in-lb ".
void Set_Case(int j, int type, double v1, double v2, double axial, bool converged) {
    Cases.i_Case_BC_Type(j) = type;
    Cases.Case_BC_Value1(j) = v1;
    Cases.Case_BC_Value2(j) = v2;
    Cases.Case_Axial_Load(j) = axial;
    Results.b_Case_Converged(j) = converged;
}

// Fills the five results of case j in the order the plot record lists them: head force, head
// deflection, maximum moment, maximum shear, head rotation. The wide report table prints the same
// values in another order: deflection, rotation, shear, then moment.
void Set_Results(int j, double force, double deflection, double moment, double shear,
                 double rotation) {
    Results.CaseHeadForce(j) = force;
    Results.CaseHeadDeflection(j) = deflection;
    Results.CaseMaxMoment(j) = moment;
    Results.CaseMaxShear(j) = shear;
    Results.CaseHeadRotation(j) = rotation;
}

// Expected definitions block in US units. Its two trailing empty lines separate it from the table
// header that follows.
const std::vector<std::string> kDefinitionsUS = {
    "Definitions of Pile-head Loading Conditions:",
    "",
    "Load Type 1: Load 1 = Shear, V, lbs, and Load 2 = Moment, M, in-lbs",
    "Load Type 2: Load 1 = Shear, V, lbs, and Load 2 = Slope, S, radians",
    "Load Type 3: Load 1 = Shear, V, lbs, and Load 2 = Rot. Stiffness, R, in-lbs/rad.",
    "Load Type 4: Load 1 = Top Deflection, y, inches, and Load 2 = Moment, M, in-lbs",
    "Load Type 5: Load 1 = Top Deflection, y, inches, and Load 2 = Slope, S, radians",
    "",
    "",
};

// SI counterpart. The blank at the end of the Load Type 1 line is part of the written text and
// must stay.
const std::vector<std::string> kDefinitionsSI = {
    "Definitions of Pile-head Loading Conditions:",
    "",
    "Load Type 1: Load 1 = Shear, V, kN, and Load 2 = Moment, M, kN-m ",
    "Load Type 2: Load 1 = Shear, V, kN, and Load 2 = Slope, S, radians",
    "Load Type 3: Load 1 = Shear, V, kN, and Load 2 = Rot. Stiffness, R, kN-m/rad.",
    "Load Type 4: Load 1 = Top Deflection, y, m, and Load 2 = Moment, M, kN-m",
    "Load Type 5: Load 1 = Top Deflection, y, m, and Load 2 = Slope, S, radians",
    "",
    "",
};

// Label written from the 120th character of each converged case's plot record in US units; the SI
// label is spelled out in the SI test.
const std::string kLine13US =
    "Line 13: TopV(lbs), TopY(in), Max Moment(in-lbs), Max Shear(lbs), Rotation(rad)";

// Every test starts from cleared global tables in US units and clears them again afterwards, so
// values set by one test never reach the next.
class PileHeadSummaryTest : public ::testing::Test {
protected:
    void SetUp() override { Start(1); }
    void TearDown() override { Reset_Global_Tables(); }
    // Clears the tables before filling the model keys and unit labels. A test that calls Start(2)
    // to switch to SI therefore loses everything it set earlier, and must call it before filling
    // anything.
    static void Start(int units) {
        Reset_Global_Tables();
        Fill_Model_Keys();
        Opt.IUNITS = units;
        Set_Unit_Labels(units);
    }
};

// Four cases, three of them converged. The rows, the maxima and the plot records cover only cases
// 1, 3 and 4, although case 2 holds by far the largest results.
TEST_F(PileHeadSummaryTest, ThreeConvergedCasesWideUS) {
    Cases.Num_Load_Cases = 4;
    Set_Case(1, 1, 1000.0, 0.0, 0.0, true);
    Set_Results(1, 1000.0, 0.25, -52000.0, 1000.0, -0.003);
    Set_Case(2, 1, 9999.0, 0.0, 0.0, false);  // no solution: left out everywhere
    Set_Results(2, 9999.0, 9.0, 9.0e6, 9999.0, 0.9);
    // Type 4 puts "y, in" in the first label column, and its axial load of 20000 shows as "
    // 20000." in the axial column.
    Set_Case(3, 4, 0.5, 0.0, 20000.0, true);
    Set_Results(3, 2500.25, 0.5, 1.5e6, -2500.25, -0.01);
    // Type 2 shows "  S, rad  " as its second label, and its load 2 stays "0.00".
    Set_Case(4, 2, -2000.0, 0.0, 0.0, true);
    Set_Results(4, -2000.0, -0.5, 81234.25, -2000.0, 0.004);

    // The whole report is compared: heading, definitions, three header lines, the rule, one row
    // per converged case, two empty lines and the two maxima lines.
    const Written w = Summary_Output();
    // Columns in print order 1, 2, 3, 4, 5, 6, 7, 10, 9, 8; width 10, gap 1.
    std::vector<std::string> want =
        Join(Heading("Summary of Pile-head Responses for Conventional Analyses"), kDefinitionsUS);
    const std::string dashes(10, '-');
    // The expected rows show the field rules at work. 1000.0 keeps four decimals as " 1000.0000",
    // while 2500.25 and 81234.25, both above 1000, lose theirs ("    -2500.", "    81234."). Zero
    // is "      0.00", and rotations carry five decimals, so -0.003 is "  -0.00300".
    want = Join(want, {
        Columns({"Load", "Load ", "          ", "   Load   ", "          ", "   Axial  ",
                 " Pile-head", " Pile-head", " Max Shear", "Max Moment"}, 1),
        Columns({"Case", "Type ", " Pile-head", "   Type   ", " Pile-head", "  Loading ",
                 "Deflection", " Rotation ", "  in Pile ", "  in Pile "}, 1),
        Columns({" No.", " 1   ", "  Load 1  ", "    2     ", "  Load 2  ", "    lbs   ",
                 "  inches  ", "  radians ", "    lbs   ", "  in-lbs  "}, 1),
        Columns({"----", "-----", dashes, dashes, dashes, dashes, dashes, dashes, dashes, dashes},
                1),
        Columns({"  1 ", "V, lb", " 1000.0000", " M, in-lb ", "      0.00", "      0.00",
                 "    0.2500", "  -0.00300", " 1000.0000", "   -52000."}, 1),
        Columns({"  3 ", "y, in", "    0.5000", " M, in-lb ", "      0.00", "    20000.",
                 "    0.5000", "  -0.01000", "    -2500.", "  1500000."}, 1),
        Columns({"  4 ", "V, lb", "    -2000.", "  S, rad  ", "      0.00", "      0.00",
                 "   -0.5000", "   0.00400", "    -2000.", "    81234."}, 1),
        "",
        "",
        // -0.5 and 0.5 are of equal magnitude: the earlier case stays.
        "Maximum pile-head deflection = 0.5000000000 inches",
        // -0.01 x 180 / 3.141592654 = -0.5729578 degrees.
        "Maximum pile-head rotation   = -0.0100000000 radians = -0.572958 deg. ",
    });
    EXPECT_EQ(w.report, want);
    // The summary table keeps the signed maxima themselves, not their magnitudes: here 0.5 and
    // -0.01, both from case 3.
    EXPECT_EQ(Summary.MaxHeadDeflectionAllCases, 0.5);
    EXPECT_EQ(Summary.MaxHeadRotationAllCases, -0.01);

    // One plot record per converged case. Each value sits in a 15-character exponent field with
    // seven decimals, in the order Set_Results takes them.
    const std::vector<std::string> plot = {
        Plot_Record("  1.0000000E+03  2.5000000E-01 -5.2000000E+04  1.0000000E+03 -3.0000000E-03",
                    kLine13US),
        Plot_Record("  2.5002500E+03  5.0000000E-01  1.5000000E+06 -2.5002500E+03 -1.0000000E-02",
                    kLine13US),
        Plot_Record(" -2.0000000E+03 -5.0000000E-01  8.1234250E+04 -2.0000000E+03  4.0000000E-03",
                    kLine13US),
    };
    EXPECT_EQ(w.plot, plot);
}

// Maxima are chosen by magnitude but printed with their sign: -0.5 wins over 0.4, and 0.01 wins
// over -0.002.
TEST_F(PileHeadSummaryTest, LargestMagnitudeKeepsItsSign) {
    Cases.Num_Load_Cases = 2;
    Set_Case(1, 1, 0.0, 0.0, 0.0, true);
    Set_Results(1, 0.0, -0.5, 0.0, 0.0, 0.01);
    Set_Case(2, 1, 0.0, 0.0, 0.0, true);
    Set_Results(2, 0.0, 0.4, 0.0, 0.0, -0.002);
    const Written w = Summary_Output();
    // Guards the indexing below; the two maxima lines are always the last two lines of the report.
    ASSERT_GE(w.report.size(), 2u);
    EXPECT_EQ(w.report[w.report.size() - 2], "Maximum pile-head deflection = -0.5000000000 inches");
    // 0.01 x 180 / 3.141592654 = 0.5729578 degrees.
    EXPECT_EQ(w.report.back(), "Maximum pile-head rotation   = 0.0100000000 radians = 0.572958 deg. ");
}

// With no converged case the table stops at its rule line, both maxima stay 0 and no plot record
// is written.
TEST_F(PileHeadSummaryTest, NoConvergedCaseLeavesTheTableEmpty) {
    Cases.Num_Load_Cases = 2;
    Set_Case(1, 1, 100.0, 0.0, 0.0, false);
    Set_Case(2, 5, 0.1, 0.0, 0.0, false);
    const Written w = Summary_Output();
    // The last five lines are the rule, two empty lines and the two maxima lines, with no case row
    // between them.
    const std::vector<std::string> tail(w.report.end() - 5, w.report.end());
    const std::vector<std::string> want = {
        Columns({"----", "-----", std::string(10, '-'), std::string(10, '-'), std::string(10, '-'),
                 std::string(10, '-'), std::string(10, '-'), std::string(10, '-'),
                 std::string(10, '-'), std::string(10, '-')}, 1),
        "",
        "",
        "Maximum pile-head deflection = 0.0000000000 inches",
        "Maximum pile-head rotation   = 0.0000000000 radians = 0.000000 deg. ",
    };
    EXPECT_EQ(tail, want);
    EXPECT_TRUE(w.plot.empty());
}

// In the narrow SI layout, the load and axial columns give way to a single loading-type column,
// here showing 3. The fields widen to 12 with six decimals, so 0.012 is "    0.012000" and 12.5 is
// "   12.500000".
TEST_F(PileHeadSummaryTest, NarrowSIShowsTheLoadingType) {
    // Restarts in SI after the fixture's US start; everything this test sets comes after this
    // call.
    Start(2);
    Opt.b_Narrow_Report = true;
    Cases.Num_Load_Cases = 1;
    Set_Case(1, 3, 50.0, 1.0e4, 0.0, true);
    Set_Results(1, 50.0, 0.012, -45.75, 12.5, 0.0005);
    const Written w = Summary_Output();
    // Columns 1, 11, 7, 10, 9, 8; width 12, gap 3.
    std::vector<std::string> want =
        Join(Heading("Summary of Pile-head Responses for Conventional Analyses"), kDefinitionsSI);
    const std::string dashes(12, '-');
    want = Join(want, {
        Columns({"Load", "    ", "  Pile-head ", "  Pile-head ", "  Max Shear ", " Max Moment "}, 3),
        Columns({"Case", "Load", " Deflection ", "  Rotation  ", "   in Pile  ", "   in Pile  "}, 3),
        Columns({" No.", "Type", "   meters   ", "   radians  ", "     kN     ", "    kN-m    "}, 3),
        Columns({"----", "----", dashes, dashes, dashes, dashes}, 3),
        Columns({"  1 ", "  3 ", "    0.012000", "   0.0005000", "   12.500000", "  -45.750000"}, 3),
        "",
        "",
        "Maximum pile-head deflection = 0.0120000000 meters",
        // 0.0005 x 180 / 3.141592654 = 0.0286479 degrees.
        "Maximum pile-head rotation   = 0.0005000000 radians = 0.028648 deg. ",
    });
    EXPECT_EQ(w.report, want);
    // The SI plot record carries the same exponent fields under its own label text.
    EXPECT_EQ(w.plot, std::vector<std::string>{Plot_Record(
                          "  5.0000000E+01  1.2000000E-02 -4.5750000E+01  1.2500000E+01  5.0000000E-04",
                          "Line 13: TopV(kN),  TopY(m),  Max Moment(kN-m),   Max Shear(kN),  "
                          "Rotation(rad)")});
}

// Report rows and maxima are written with a decimal comma, while the plot file keeps the decimal
// point.
TEST_F(PileHeadSummaryTest, DecimalCommaInRowsAndMaxima) {
    Cases.Num_Load_Cases = 1;
    Set_Case(1, 1, 1000.0, 0.0, 0.0, true);
    Set_Results(1, 1000.0, 0.25, -52000.0, 1000.0, -0.003);
    TempDir dir;
    Unit7.Open((dir.path() / "p.txt").string());
    // The true second argument of Capture_Report gives the comma output seen in the expected lines
    // below.
    const auto report = Capture_Report(
        [] {
            Form_Pile_Head_Maxima();
            Write_Pile_Head_Summary();
        },
        true);
    Unit7.Close();
    const auto plot = Read_Lines(dir.path() / "p.txt");
    ASSERT_GE(report.size(), 5u);
    // The case row is fifth from the end, followed by two empty lines and the two maxima lines.
    EXPECT_EQ(report[report.size() - 5],
              Columns({"  1 ", "V, lb", " 1000,0000", " M, in-lb ", "      0,00", "      0,00",
                       "    0,2500", "  -0,00300", " 1000,0000", "   -52000,"}, 1));
    EXPECT_EQ(report[report.size() - 2], "Maximum pile-head deflection = 0,2500000000 inches");
    // -0.003 x 180 / 3.141592654 = -0.1718873 degrees.
    EXPECT_EQ(report.back(), "Maximum pile-head rotation   = -0,0030000000 radians = -0,171887 deg. ");
    // The plot file keeps the decimal point.
    ASSERT_EQ(plot.size(), 1u);
    EXPECT_EQ(plot[0].substr(0, 15), "  1.0000000E+03");
}

// Checks the LRFD layout of the summary and, through LRFD_Performance_Layouts, the column orders
// of the performance tables. It first runs wide in US units with a shear capacity given, then
// narrow in SI.
TEST_F(PileHeadSummaryTest, LRFDLayouts) {
    Opt.b_LRFD = true;
    Cases.Num_Load_Cases = 2;
    // Case 1 has no solution, so the single row and the single plot record come from case 2.
    Results.b_Case_Converged(1) = false;
    Results.b_Case_Converged(2) = true;
    // In LRFD the pile-head shear, moment and axial columns come from the combination tables. 1500
    // shows as "         1500.", 0 as "      0.000000" and 0.25 as "    0.25000000".
    LRFD.LRFDCombo_Shear(2) = 1500.0;
    LRFD.LRFDCombo_Moment(2) = 0.0;
    LRFD.LRFDCombo_Axial(2) = 0.25;
    Set_Results(2, 1500.0, 0.25, -80000.0, 1500.0, -0.002);
    Sections.b_Sect_Shear_Given(1) = true;

    // Unlike the conventional table, the LRFD heading is followed directly by the column header
    // lines; no definitions block appears.
    Written w = Summary_Output();
    std::vector<std::string> want = Join(Heading("Summary of Pile Responses for LRFD Analyses"), {
        "                                                                          Maximum        Maximum                    ",
        "Load     Pile-head       Pile-head        Axial        Pile-head          Moment          Shear          Pile-Head  ",
        "Case       Shear           Moment        Loading       Deflection         in Pile        in Pile         Rotation   ",
        " No.        lbs            in-lbs          lbs           inches            in-lbs          lbs            radians   ",
        "----  --------------  --------------  --------------  --------------  --------------  --------------  --------------",
        // Width 14: above 1000 no decimals, 0.00001 to 1000 eight.
        Columns({"  2 ", "         1500.", "      0.000000", "    0.25000000", "    0.25000000",
                 "       -80000.", "         1500.", "   -0.00200000"}, 2),
        "",
        "",
        "Maximum pile-head deflection = 0.2500000000 inches",
        // -0.002 x 180 / 3.141592654 = -0.1145916 degrees.
        "Maximum pile-head rotation   = -0.0020000000 radians = -0.114592 deg. ",
    });
    // The summary is followed by the heading of the performance table.
    want = Join(want, Heading("LRFD Performance by Load Case Combination"));
    // The performance table and the capacity usage follow (their own tests).
    ASSERT_GT(w.report.size(), want.size());
    // Only the leading part is compared, up to the performance heading; what follows that heading
    // belongs to other tests.
    EXPECT_EQ(std::vector<std::string>(w.report.begin(), w.report.begin() + long(want.size())), want);
    ASSERT_EQ(w.plot.size(), 1u);
    // Column held at each of the 16 positions of the wide table with shear. Columns 12 and 13 come
    // after 7, 14 and 15 after 8, and 16 closes the row.
    const std::vector<int> wide_with_shear = {1, 2, 3, 4, 5, 6, 7, 12, 13, 8, 14, 15, 9, 10, 11, 16};
    // By the cases checked here, a first argument of false selects the wide layout and a second of
    // true includes the shear columns.
    const LRFDPerfLayouts wide = LRFD_Performance_Layouts(false, true);
    ASSERT_EQ(wide.count, 1);
    for (int p = 1; p <= kLRFDPerfPositions; ++p)
        EXPECT_EQ(wide.table[0].column(p), wide_with_shear[std::size_t(p - 1)]) << p;
    EXPECT_EQ(wide.table[0].field_width, 12);
    EXPECT_EQ(wide.table[0].gap, 1);

    // Narrow, SI: five columns of width 13; the shear columns replace
    // positions 3 to 6 for the second performance table.
    Start(2);
    // The LRFD and narrow flags are set again because Start cleared the tables.
    Opt.b_LRFD = true;
    Opt.b_Narrow_Report = true;
    Cases.Num_Load_Cases = 1;
    Results.b_Case_Converged(1) = true;
    // A rotation of 0.0 prints as "      0.00000", and the 0.005 deflection prints as "
    // 0.0050000".
    Set_Results(1, 10.0, 0.005, 12.0, -10.0, 0.0);
    Sections.b_Sect_Shear_Given(1) = true;
    // The first run's output has been checked, so w is overwritten.
    w = Summary_Output();
    want = Join(Heading("Summary of Pile Responses for LRFD Analyses"), {
        "                         Maximum        Maximum                 ",
        "Load     Pile-head       Moment          Shear        Pile-Head ",
        "Case    Deflection       in Pile        in Pile       Rotation  ",
        " No.      meters          kN-m            kN           radians  ",
        "----   ------------   ------------   ------------   ------------",
        Columns({"  1 ", "    0.0050000", "   12.0000000", "  -10.0000000", "      0.00000"}, 2),
        "",
        "",
        "Maximum pile-head deflection = 0.0050000000 meters",
        "Maximum pile-head rotation   = 0.0000000000 radians = 0.000000 deg. ",
    });
    want = Join(want, Heading("LRFD Performance by Load Case Combination"));
    ASSERT_GT(w.report.size(), want.size());
    EXPECT_EQ(std::vector<std::string>(w.report.begin(), w.report.begin() + long(want.size())), want);

    // The narrow moment table uses six positions; every later position holds 17.
    const std::vector<int> narrow_moment = {1, 2, 3, 4, 5, 7, 17, 17, 17, 17, 17, 17, 17, 17, 17};
    const std::vector<int> narrow_shear = {1, 2, 12, 13, 8, 15, 17, 17, 17, 17, 17, 17, 17, 17, 17};
    // Narrow with shear yields two tables; the second carries columns 12, 13, 8 and 15 at
    // positions 3 to 6.
    const LRFDPerfLayouts narrow = LRFD_Performance_Layouts(true, true);
    ASSERT_EQ(narrow.count, 2);
    for (int p = 1; p <= 15; ++p) {
        EXPECT_EQ(narrow.table[0].column(p), narrow_moment[std::size_t(p - 1)]) << p;
        EXPECT_EQ(narrow.table[1].column(p), narrow_shear[std::size_t(p - 1)]) << p;
    }
    // Both narrow tables share field width 12 and gap 4.
    for (const LRFDPerfLayout& t : narrow.table) {
        EXPECT_EQ(t.field_width, 12);
        EXPECT_EQ(t.gap, 4);
    }
    // Without a shear capacity: the wide table without its shear columns,
    // the narrow moment table alone.
    const std::vector<int> wide_moment = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 17, 17, 17, 17};
    const LRFDPerfLayouts wide_only = LRFD_Performance_Layouts(false, false);
    ASSERT_EQ(wide_only.count, 1);
    for (int p = 1; p <= 15; ++p)
        EXPECT_EQ(wide_only.table[0].column(p), wide_moment[std::size_t(p - 1)]) << p;
    // Narrow without shear gives a single table.
    EXPECT_EQ(LRFD_Performance_Layouts(true, false).count, 1);
}

// A loading type of 0 leaves both label columns blank, as "     " and ten blanks. Every number,
// all zero here, still prints as "0.00".
TEST_F(PileHeadSummaryTest, ALoadingTypeOutsideOneToFiveHasBlankLabels) {
    Cases.Num_Load_Cases = 1;
    Set_Case(1, 0, 0.0, 0.0, 0.0, true);
    const Written w = Summary_Output();
    ASSERT_GE(w.report.size(), 5u);
    EXPECT_EQ(w.report[w.report.size() - 5],
              Columns({"  1 ", "     ", "      0.00", std::string(10, ' '), "      0.00", "      0.00",
                       "      0.00", "      0.00", "      0.00", "      0.00"}, 1));
}

// A whole run: an elastic pile of 100 ft (EI = 29e6 x 1000 lb-in^2) in a
// subgrade of k = 100 pci on its 24 in width, Es = 2400 lb/in^2, so
// beta = (Es / 4EI)^(1/4) = 0.011993 /in and the long-pile head deflection
// is 2 H beta / Es with a free head and H beta / Es with a fixed head.
// Three cases converge, a fourth is not active.
TEST(PileHeadSummaryRun, ThreeConvergedCasesAreListedWithTheirLargestDeflection) {
    const std::string input =
        "QUARNP11\nTITLE\nThree load cases\n\n\n\n\nOPTIONS\nUnits USCS\n"
        "NumberPileIncrements\n500\nIterationsLimit\n100\nMaxDeflectionLimit\n100.0\n"
        "ConvergenceTolerance\n1.0E-8\nEND OPTIONS\n"
        "SECTIONS\n1\n1\n11\n100.0\n9\n29000000.0\n24.0\n24.0\n100.0\n100.0\n1000.0\n1000.0\n"
        "SOIL LAYERS\n1\n16 0.0 120.0\n60.0 100.0\n60.0 100.0\n"
        "LOADING\n4\n1 1 10000.0 0.0 0.0 1 1\n2 1 -20000.0 0.0 0.0 1 1\n"
        "3 2 30000.0 0.0 0.0 1 1\n4 1 50000.0 0.0 0.0 1 0\nEND\n";
    // The remaining checks read the global result tables and need the run to have finished with
    // result 0.
    const RunOutput out = Run_Input(input);
    ASSERT_EQ(out.result, 0);
    // (2400 / 2.9e10)^(1/4) = 0.011993 per inch.
    const double beta = std::pow(2400.0 / (4.0 * 29.0e6 * 1000.0), 0.25);
    // The closed-form head deflections are 2 x 10000 x 0.011993 / 2400 = 0.09994 in and 2 x -20000
    // x 0.011993 / 2400 = -0.19988 in. The fixed-head case 3 gives 30000 x 0.011993 / 2400 =
    // 0.14991 in.
    const double closed[3] = {2.0 * 10000.0 * beta / 2400.0, 2.0 * -20000.0 * beta / 2400.0,
                              30000.0 * beta / 2400.0};
    for (int j = 1; j <= 3; ++j) {
        ASSERT_TRUE(Results.b_Case_Converged(j)) << j;
        // Each solved deflection must lie within 0.5 percent of its closed-form value.
        EXPECT_NEAR(Results.CaseHeadDeflection(j), closed[j - 1], 0.005 * std::fabs(closed[j - 1]));
    }
    EXPECT_FALSE(Results.b_Case_Converged(4));

    // The three rows follow the rule line of the table, in case order.
    const std::string rule = Columns({"----", "-----", std::string(10, '-'), std::string(10, '-'),
                                      std::string(10, '-'), std::string(10, '-'),
                                      std::string(10, '-'), std::string(10, '-'),
                                      std::string(10, '-'), std::string(10, '-')}, 1);
    // Find_Line gives the index of the first matching line, or a negative value when none matches.
    const int at = Find_Line(out.report, rule);
    ASSERT_GE(at, 0);
    // The rule, three rows, two empty lines and two maxima lines need at + 7 lines.
    ASSERT_GE(out.report.size(), std::size_t(at) + 7);
    for (int j = 1; j <= 3; ++j) {
        const std::string& row = out.report[std::size_t(at + j)];
        // Case j's number fills the first four characters as "  j ".
        EXPECT_EQ(row.substr(0, 4), "  " + std::to_string(j) + " ");
        // The deflection column (the seventh, columns 56 to 65) is the case's,
        // to the four or five decimals its field shows.
        ASSERT_GE(row.size(), 65u);
        // Widths 4 and 5 plus four columns of 10, each with a one-blank gap, give 11 + 44 = 55
        // characters before the seventh column. The tolerance of 0.00005 is half a unit in the
        // fourth decimal.
        EXPECT_NEAR(std::stod(row.substr(55, 10)), Results.CaseHeadDeflection(j), 0.00005) << row;
    }
    // The fourth line after the rule is empty, so exactly three case rows are written and case 4
    // is not among them.
    EXPECT_EQ(out.report[std::size_t(at) + 4], "");
    // Case 2 has the largest magnitude, about -0.19989 in.
    const std::string line = out.report[std::size_t(at) + 6];
    const std::string label = "Maximum pile-head deflection = ";
    ASSERT_EQ(line.rfind(label, 0), 0u) << line;
    // The line must carry the case-2 deflection in Format_F's 15-wide, 10-decimal form, with its
    // blanks trimmed.
    EXPECT_EQ(line, label + std::string(Trim_Both(Format_F(Results.CaseHeadDeflection(2), 15, 10))) +
                        " inches");
    EXPECT_NEAR(std::stod(line.substr(label.size())), closed[1], 0.005 * std::fabs(closed[1]));
    int line13 = 0;
    for (const std::string& r : out.plot)
        if (r.size() > 119 && r.compare(119, 8, "Line 13:") == 0) ++line13;
    EXPECT_EQ(line13, 3);
}

} // namespace
} // namespace quarn::test
