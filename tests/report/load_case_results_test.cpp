// The results report of a load case on node tables set by hand: the pile
// head uniformly displaced by 0.1 in on springs of 1000 lb/in^2, so that
// slopes, moments and shears are 0 and every soil reaction is -100 lb/in.
// Texts are those of the report layout; numbers follow the field rules of
// the report primitives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/error_state.hpp"
#include "common/global_tables.hpp"
#include "common/load_tables.hpp"
#include "common/model_keys.hpp"
#include "common/node_arrays.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/pile_sections.hpp"
#include "common/result_tables.hpp"
#include "driver/units.hpp"
#include "report/report_writer.hpp"
#include "run_helper.hpp"
#include "solution/case_results.hpp"

namespace quarn::test {
namespace {

// Tests the load-case results writer: the node table in its wide, narrow and side-resistance
// layouts, the head block, the summary, the plot-file records and the result tables it fills.
// Set_Up builds a uniformly displaced 11-node pile. Write runs the forming and writing steps,
// capturing the report, the messages and the plot file. Label, Wide_Row and Heading rebuild the
// expected text field by field. Every test calls Set_Up first, because it resets all global
// tables, and changes options only after that.
constexpr int N = 11;

// Loading type 1 with 1000 gives the head shear of 1000 lb. The node loop runs to N + 1 so that
// the node below the tip is set too. Setting the imaginary deflection above the head equal to the
// head deflection keeps the head slope at 0. Each soil reaction is -1000 * 0.1 = -100 lb/in, and a
// print increment of 5 lists nodes 1, 6 and 11.
void Set_Up() {
    Reset_Global_Tables();
    Fill_Model_Keys();
    Opt.IUNITS = 1;
    Set_Unit_Labels(1);
    Opt.i_Analysis_Type = 3;
    Opt.i_PrintIncrement = 5;
    Cases.Num_Load_Cases = 3;
    Cases.i_Case_BC_Type(1) = 1;
    Cases.Case_BC_Value1(1) = 1000.0;
    Sections.Num_Pile_Sections = 1;
    Sections.i_Sect_Type(1) = kSectElastic;
    Controls.i_NumNodes = N;
    Controls.IncrementLength = 12.0;
    Controls.i_HeadCondition = HeadCondition::ShearMoment;
    Controls.YImaginaryAboveHead = Controls.YImaginaryAboveHead2 = 0.1;
    for (int i = 1; i <= N + 1; ++i) {
        Nodes.NodeDepth(i) = 12.0 * (i - 1);
        Nodes.NodeDeflection(i) = 0.1;
        Nodes.NodeEI(i) = 1.0e10;
        Nodes.NodeSoilModulus(i) = 1000.0;
        SectionNodes.i_SectionOfNode(i) = 1;
    }
}

struct Output {
    std::vector<std::string> report, plot, messages;
};

// The two flags decide whether a table is written and which completion code goes into the plot
// record. The plot lines are read only after Close, so they hold everything the writer produced.
Output Write(int j, bool converged, bool analysed) {
    Output out;
    TempDir dir;
    Unit7.Open((dir.path() / "p.txt").string());
    // The solution forms the case's results before the writer writes them.
    out.report = Capture_Report(
        [&] {
            Form_Load_Case_Results(j, converged);
            Write_Load_Case_Results(j, 7, converged, analysed,
                                    Opt.b_Summary_Only ? CaseReportForm::SummaryOnly : CaseReportForm::Full);
        },
        false, &out.messages);
    Unit7.Close();
    out.plot = Read_Lines(dir.path() / "p.txt");
    return out;
}

// Each plot record carries its label from column 120 on; a shorter record yields an empty label.
std::string Label(const std::string& record) { return record.size() > 119 ? record.substr(119) : ""; }

// The fields of the table rows, by column code, as the layouts print them
// (width 10: " " and F9.2, F9.4, F9.0 or ES9.2; width 11: " " and F10.3,
// F10.5 or ES10.3).
const char* kRowUS10[] = {nullptr, "      0.00", "   0.10000", "      0.00", "      0.00", "      0.00",
                          "      0.00", "  1.00E+10", " -100.0000", "    12000.", "      0.00"};

// Joins ten fields with one blank between them and none after the last, giving 10 * 10 + 9 = 109
// characters. That length is the one the print-increment test counts.
std::string Wide_Row(const char* depth, const char* spring) {
    std::string row;
    for (int code = 1; code <= 10; ++code) {
        row += code == 1 ? depth : code == 9 ? spring : kRowUS10[code];
        if (code != 10) row += " ";
    }
    return row;
}

// Cells of a heading line, each centred in the field width (width 11: one
// blank before it) and followed by its gap.
std::string Heading(std::initializer_list<const char*> cells, int width, int gap) {
    // At width 10 a cell gets no leading blank, and at width 11 it gets one. Six cells at width 11
    // with a gap of 2 therefore take 6 * (1 + 10 + 2) = 78 characters.
    std::string line;
    for (const char* c : cells) line += std::string(std::size_t(width - 10), ' ') + c + std::string(std::size_t(gap), ' ');
    return line;
}

TEST(LoadCaseResults, ConvergedCaseReport) {
    Set_Up();
    const Output out = Write(1, true, true);
    const std::string r80(80, '-');
    std::vector<std::string> want = {
        "", "", r80, std::string(17, ' ') + "Computed Values of Pile Loading and Deflection",
        std::string(19, ' ') + "for Lateral Loading for Load Case Number 1", r80, "",
        "Pile-head conditions are Shear and Moment (Loading Type 1)", "",
        "Shear force at pile head                               =       1000.0 lbs",
        "Applied moment at pile head                            =          0.0 in-lbs",
        "Axial thrust load on pile head                         =          0.0 lbs", "",
        Heading({"   Depth  ", " Deflect. ", "  Bending ", "   Shear  ", "   Slope  ", "   Total  ",
                 "  Bending ", " Soil Res.", " Soil Spr.", " Distrib. "}, 10, 1),
        Heading({"     X    ", "     y    ", "  Moment  ", "   Force  ", "     S    ", "  Stress  ",
                 " Stiffness", "     p    ", "   Es*h   ", " Lat. Load"}, 10, 1),
        Heading({"   feet   ", "  inches  ", "  in-lbs  ", "    lbs   ", "  radians ", "   psi*   ",
                 "  lb-in^2 ", "  lb/inch ", "  lb/inch ", "  lb/inch "}, 10, 1),
        "---------- ---------- ---------- ---------- ---------- ---------- ---------- ---------- "
        "---------- ---------- ",
        // Nodes 1, 6 and 11; the end nodes carry half an increment of spring.
        Wide_Row("      0.00", "     6000."), Wide_Row("    5.0000", "    12000."),
        Wide_Row("   10.0000", "     6000."),
        "", "* The above values of total stress are combined axial and bending stresses. ", ""};
    // The size is checked first so that the slice compared next cannot overrun the report.
    ASSERT_GE(out.report.size(), want.size());
    EXPECT_EQ(std::vector<std::string>(out.report.begin(), out.report.begin() + long(want.size())), want);

    // The summary is the last part of the report. Its iteration count of 7 matches the 7 that
    // Write passes to the writer.
    const std::vector<std::string> summary = {
        "", "Output Summary for Load Case No. 1:", "",
        "Pile-head deflection             =     0.10000000 inches",
        "Computed slope at pile head      =       0.000000 radians",
        "Maximum bending moment           =       0.000000 inch-lbs",
        "Maximum shear force              =       0.000000 lbs",
        "Depth of maximum bending moment  =       0.000000 feet below pile head",
        "Depth of maximum shear force     =       0.000000 feet below pile head",
        "Number of iterations             =              7",
        "Number of zero deflection points =              0", ""};
    ASSERT_GE(out.report.size(), summary.size());
    EXPECT_EQ(std::vector<std::string>(out.report.end() - long(summary.size()), out.report.end()), summary);

    // Line 9 (case 1), Line 9a and a Line 10 for every node.
    ASSERT_EQ(out.plot.size(), 2u + N);
    // The first record holds 3 cases, 11 nodes and unit system 1, each in a five-wide field.
    EXPECT_EQ(out.plot[0].substr(0, 15), "    3   11    1");
    EXPECT_EQ(Label(out.plot[0]), "Line 9:  No. loads, No. nodes, iunits: 1 = USCS, 2 = SI");
    // Case 1 with completion code 1.
    EXPECT_EQ(out.plot[1].substr(0, 10), "    1    1");
    EXPECT_EQ(Label(out.plot[1]),
              "Line 9a:  Load Number, completion code: 0 = no solution, 1 = completed, 2 = not analyzed");
    // Gives node 1's depth, deflection, slope, moment, shear, soil reaction of -100 and EI of
    // 1E10, each in E form.
    EXPECT_EQ(out.plot[2].substr(0, 108),
              "  0.0000000E+00  1.0000000E-01  0.0000000E+00  0.0000000E+00  0.0000000E+00"
              " -1.0000000E+02  1.0000000E+10  0");
    EXPECT_EQ(Label(out.plot[2]),
              "Line 10(  1) : nodal depth(in), y(in), slope(rad), M(in-lbs), V(lbs), p(lb/in), EI(lb-in2)");
    // Index 12 is the last node record: the two header records plus nodes 1 to 10 come before it.
    EXPECT_EQ(Label(out.plot[12]).substr(0, 13), "Line 10( 11) ");

    // The result tables.
    EXPECT_TRUE(Results.b_Case_Converged(1));
    EXPECT_EQ(Results.CaseHeadDeflection(1), 0.1);
    EXPECT_EQ(Results.RunHeadDeflection(1), 0.1);
    for (int i = 1; i <= N; ++i) {
        EXPECT_EQ(NodeResults.CaseNodeDeflection(i, 1), 0.1);
        EXPECT_EQ(NodeResults.CaseNodeSoilReaction(i, 1), -100.0);
        EXPECT_EQ(NodeResults.CaseNodeEI(i, 1), 1.0e10);
        // With only one case run, each node's maximum deflection is that case's 0.1.
        EXPECT_EQ(NodeResults.NodeMaxDeflection(i), 0.1);
        EXPECT_EQ(Nodes.NodeSoilReaction(i), -100.0);
    }
}

TEST(LoadCaseResults, NarrowAndSideResistanceLayouts) {
    Set_Up();
    Opt.b_Narrow_Report = true;
    Output out = Write(2, true, true);
    // Depth, deflection, moment, shear, soil reaction, stiffness.
    const int heading = Find_Line(
        out.report, Heading({"   Depth  ", " Deflect. ", "  Bending ", "   Shear  ", " Soil Res.", "  Bending "}, 11, 2));
    ASSERT_GT(heading, 0);
    EXPECT_EQ(out.report[heading + 1],
              Heading({"     X    ", "     y    ", "  Moment  ", "   Force  ", "     p    ", " Stiffness"}, 11, 2));
    EXPECT_EQ(out.report[heading + 2],
              Heading({"   feet   ", "  inches  ", "  in-lbs  ", "    lbs   ", "  lb/inch ", "  lb-in^2 "}, 11, 2));
    std::string rule;
    for (int k = 0; k < 6; ++k) rule += "-----------  ";
    // Six runs of 11 dashes, each followed by two blanks.
    EXPECT_EQ(out.report[heading + 3], rule);
    // " " and F10.3, F10.5 or ES10.3 in 11 columns, 2 blanks after each.
    std::string row;
    for (const char* f : {"      0.000", "    0.10000", "      0.000", "      0.000", " -100.00000", "  1.000E+10"})
        row += std::string(f) + "  ";
    EXPECT_EQ(out.report[heading + 4], row);
    EXPECT_EQ(row.size(), 78u);
    // No stress note in the narrow layout.
    EXPECT_EQ(Find_Line(out.report, "* The above values of total stress are combined axial and bending stresses. "),
              -1);

    Set_Up();
    Opt.b_Side_Resistance_Moment = true;
    for (int i = 1; i <= N; ++i) {
        Nodes.NodeDistLoad(i) = 0.5;
        Nodes.NodeLateralLoad(i) = 2.5;
    }
    out = Write(2, true, true);
    std::string wide_rule;
    for (int k = 0; k < 11; ++k) wide_rule += "---------- ";
    // Finding the rule made of 11 ten-dash columns shows that side resistance adds an eleventh
    // column.
    const int at = Find_Line(out.report, wide_rule);
    ASSERT_GT(at, 0);
    // The first two heading lines end with the extra column's cells from column 111 on.
    EXPECT_EQ(out.report[at - 3].substr(110), "  Eq. DLL  ");
    EXPECT_EQ(out.report[at - 2].substr(110), " Side Res. ");
    // Column 10 has no gap after it; column 11 has its gap before it.
    EXPECT_EQ(out.report[at + 1].size(), 120u);
    EXPECT_EQ(out.report[at + 1].substr(99), "    0.5000     2.0000");
}

TEST(LoadCaseResults, PrintIncrementAndSummaryOnly) {
    // 101 nodes at an increment of 10: rows for 1, 11, ..., 101.
    Set_Up();
    Controls.i_NumNodes = 101;
    for (int i = 1; i <= 102; ++i) {
        Nodes.NodeDepth(i) = 12.0 * (i - 1);
        Nodes.NodeDeflection(i) = 0.1;
        Nodes.NodeEI(i) = 1.0e10;
        Nodes.NodeSoilModulus(i) = 1000.0;
        SectionNodes.i_SectionOfNode(i) = 1;
    }
    Opt.i_PrintIncrement = 10;
    Output out = Write(1, true, true);
    // Only table rows are 109 characters long and contain the EI field, so this count gives the
    // number of rows.
    int rows = 0;
    for (const std::string& l : out.report)
        if (l.size() == 109 && l.find("1.00E+10") != std::string::npos) ++rows;
    EXPECT_EQ(rows, 11);
    // The plot file still holds a record for every node; the print increment thins only the
    // report.
    EXPECT_EQ(out.plot.size(), 2u + 101u);

    // Summary only: no report text but the warning, every record and table.
    Set_Up();
    Opt.b_Summary_Only = true;
    // Neither the head block nor the summary appears, yet the plot records and the result tables
    // are still written.
    out = Write(1, true, true);
    EXPECT_EQ(Find_Line(out.report, "Output Summary for Load Case No. 1:"), -1);
    EXPECT_EQ(Find_Line(out.report, "Pile-head conditions are Shear and Moment (Loading Type 1)"), -1);
    EXPECT_EQ(out.plot.size(), 2u + N);
    EXPECT_EQ(NodeResults.CaseNodeDeflection(5, 1), 0.1);

    // Without the bending-stiffness option: no node table and no note.
    Set_Up();
    // With analysis type 0 the node table and its stress note are left out, while the summary
    // stays.
    Opt.i_Analysis_Type = 0;
    out = Write(1, true, true);
    EXPECT_EQ(Find_Line(out.report, "* The above values of total stress are combined axial and bending stresses. "), -1);
    EXPECT_GE(Find_Line(out.report, "Output Summary for Load Case No. 1:"), 0);
}

TEST(LoadCaseResults, CasesWithoutSolutionWriteOnlyTheirRecord) {
    struct Case {
        int j;
        bool analysed;
        const char* record;
        std::size_t records;
    };
    // Case 1 gives two records, the case-count record and then its own, while case 2 writes only
    // its own. The completion code is 0 for an analysed case with no solution and 2 for a case
    // that was not analysed.
    const Case cases[] = {{1, true, "    1    0", 2}, {2, true, "    2    0", 1}, {2, false, "    2    2", 1}};
    for (const Case& c : cases) {
        Set_Up();
        Results.CaseHeadDeflection(c.j) = 7.0;
        const Output out = Write(c.j, false, c.analysed);
        EXPECT_TRUE(out.report.empty());
        ASSERT_EQ(out.plot.size(), c.records);
        EXPECT_EQ(out.plot.back().substr(0, 10), c.record);
        EXPECT_FALSE(Results.b_Case_Converged(c.j));
        // A case with no solution leaves the result tables as they were: the preset head
        // deflection stays at 7.0 and the node deflections stay at 0.
        EXPECT_EQ(Results.CaseHeadDeflection(c.j), 7.0);
        EXPECT_EQ(NodeResults.CaseNodeDeflection(1, c.j), 0.0);
    }
}

TEST(LoadCaseResults, ZeroDeflectionPoints) {
    struct Case {
        std::vector<double> y;  // nodes 1 to 5 and the node below the tip
        int points;
    };
    // A crossing is a sign change between neighbouring nodes, and a zero on either side does not
    // count. In the third case, 1, -1, 1, 1, 1, -1 changes sign between nodes 1 and 2, 2 and 3,
    // and 5 and 6, which makes 3.
    const Case cases[] = {
        {{1.0, 0.0, -1.0, -1.0, -1.0, -1.0}, 0},  // a zero breaks no pair into a crossing
        {{1.0, -1.0, -1.0, -1.0, -1.0, -1.0}, 1},
        {{1.0, -1.0, 1.0, 1.0, 1.0, -1.0}, 3},   // the node below the tip counts too
    };
    for (const Case& c : cases) {
        Set_Up();
        Controls.i_NumNodes = 5;
        for (int i = 1; i <= 6; ++i) Nodes.NodeDeflection(i) = c.y[std::size_t(i - 1)];
        // Only five nodes are counted, so the node below the tip is node 6.
        const Output out = Write(2, true, true);
        EXPECT_GE(Find_Line(out.report, "Number of zero deflection points =              " +
                                            std::to_string(c.points)),
                  0);
    }
}

TEST(LoadCaseResults, PileHeadBlocks) {
    struct Case {
        int type;
        double v1, v2;
        std::vector<std::string> lines;
    };
    // Type 2 adds a note on whether the given slope means a fixed head: 5E-11 is reported as zero
    // and 0.002 as a rotated head. Types 3 to 5 have no blank line after the heading.
    const Case cases[] = {
        {2, 1000.0, 5.0e-11,
         {"Pile-head conditions are Shear and Pile-head Rotation (Loading Type 2)", "",
          "Shear force at pile head                               =       1000.0 lbs",
          "Rotation of pile head                                  =    5.000E-11 radians",
          "Axial load at pile head                                =          0.0 lbs", "",
          "(Zero slope for this load indicates fixed-head conditions)", ""}},
        {2, 1000.0, 0.002,
         {"Pile-head conditions are Shear and Pile-head Rotation (Loading Type 2)", "",
          "Shear force at pile head                               =       1000.0 lbs",
          "Rotation of pile head                                  =    2.000E-03 radians",
          "Axial load at pile head                                =          0.0 lbs", "",
          "(Non-zero slope for this load does indicates rotated pile-head condition)", ""}},
        {3, 1000.0, 1.0e9,
         {"Pile-head conditions are Shear and Rotational Stiffness (Loading Type 3)",
          "Shear force at pile head                               =       1000.0 lb",
          "Rotational stiffness                                   = 1000000000.0 in-lb/rad",
          "Axial load at pile head                                =          0.0 lbs", ""}},
        {4, 0.25, 5000.0,
         {"Pile-head conditions are Displacement and Moment (Loading Type 4)",
          "Displacement of pile head                              =     0.250000 inches",
          "Moment at pile head                                    =       5000.0 in-lbs",
          "Axial load at pile head                                =          0.0 lbs", ""}},
        {5, 0.25, -0.001,
         {"Pile-head conditions are Displacement and Pile-head Rotation (Loading Type 5)",
          "Displacement of pile head                              =     0.250000 inches",
          "Rotation of pile head                                  =   -1.000E-03 radians",
          "Axial load on pile head                                =          0.0 lbs", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Set_Up();
        Cases.i_Case_BC_Type(1) = c.type;
        Cases.Case_BC_Value1(1) = c.v1;
        Cases.Case_BC_Value2(1) = c.v2;
        const Output out = Write(1, true, true);
        ASSERT_GE(out.report.size(), 7 + c.lines.size());
        EXPECT_EQ(std::vector<std::string>(out.report.begin() + 7, out.report.begin() + 7 + long(c.lines.size())),
                  c.lines);
    }
}

// A rotational restraint beyond the F12.1 field of the head values (a
// stiff 1E10 in-lb/rad) is written in E form; one that fits keeps it.
TEST(LoadCaseResults, RotationalRestraintFitsItsField) {
    // Runs a whole input file through the program; a result of 0 is the run's return value.
    const RunOutput stiff = Run_Fixture("loads/rotational_restraint_1e10.qin");
    EXPECT_EQ(stiff.result, 0);
    EXPECT_GE(Find_Line(stiff.report,
                        "Rotational stiffness                                   =   1.0000E+10 in-lb/rad"),
              0);
    const RunOutput fits = Run_Fixture("loads/converged_beyond_deflection_limit.qin");
    EXPECT_GE(Find_Line(fits.report,
                        "Rotational stiffness                                   = 1000000000.0 in-lb/rad"),
              0);
}

} // namespace
} // namespace quarn::test
