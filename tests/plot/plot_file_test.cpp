// The reader of quarn-plot against a small plot file written here record by
// record as docs/outputs.md lays them out (values from column 1, the label
// from column 120): every record kind lands where it belongs, a decimal
// comma reads as a point, and a file cut short, empty or of another kind is
// refused at the line at fault.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "plot_file.hpp"

namespace quarn::test {
namespace {

using quarn_plot::PlotFile;
using quarn_plot::Read_Plot_File;
using quarn_plot::ReadError;

// One record: its fields, blanks up to column 119, its label.
std::string Record(const std::string& fields, const std::string& label) {
    // The fields fill the columns before the label; a label always starts at column 120 (index
    // 119) because shorter fields are padded with blanks up to it.
    std::string line = fields;
    // Fields of 119 characters or more get no padding, so their label follows them directly.
    if (line.size() < 119) line.append(119 - line.size(), ' ');
    return line + label + "\n";
}

// A pile run with one section (a computed curve and its elastoplastic
// fit), one printed p-y curve, two load cases (the first with a length
// study, the second without solution) of three nodes, a stiffness matrix of
// one level, a pushover of one pinned and one fixed step, and buckling.
std::vector<std::string> Sample_Lines() {
    const std::string node = ") : nodal depth(in), y(in), slope(rad), M(in-lbs), V(lbs), p(lb/in), EI(lb-in2)";
    std::vector<std::string> r = {
        Record("    3    1    1", "Line 1 : i_Analysis_Type, IUNITS, ib_ComputeKmatrix_1T0F"),
        Record("    1", "Line 2 : Total number of sections"),
        Record("    1", "Line 3a : Number of axial thrusts for conventional analysis"),
        Record("    2            1.0000000E+02  5.0000000E+03",
               "Line 4acd : Num. M-EI-Crv Points, Axial Thrust Load (kips), Nom. Moment Cap. (in-kips), Section 1, Thrust 1"),
        Record("  1.0000000E+03  2.0000000E+06  5.0000000E-04", "Line 5acd : Moment (in-kips), EI (kip-in^2), Curvature (rad/in) for Sect#=1, AxLd#=1, CurvPnt#=1"),
        Record("  4.0000000E+03  1.0000000E+06  4.0000000E-03", "Line 5acd : Moment (in-kips), EI (kip-in^2), Curvature (rad/in) for Sect#=1, AxLd#=1, CurvPnt#=2"),
        Record("    1          ", "Line 4ace : Num. ElastoPlastic M-EI-Crv Points Section 1, Thrust 1"),
        Record("  3.5000000E+03  1.5000000E+06  2.3333333E-03", "Line 5ace : Moment (in-kips), EI (kip-in^2), Curvature (rad/in) for Sect#=1, AxLd#=1, CurvPnt#=1"),
        Record("    1", "Line 6 : number of output p-y curves"),
        Record("  1.2000000E+02    2", "Line 7:  Reese sand p-y curve depth (in), no. p-y points on curve no. 1"),
        Record("  0.0000000E+00  0.0000000E+00", "Line 8(1): y(in), p(lb/in), for sand"),
        Record("  5.0000000E-01  7.5000000E+02", "Line 8(2): y(in), p(lb/in), for sand"),
        Record("    2    3    1", "Line 9:  No. loads, No. nodes, iunits: 1 = USCS, 2 = SI"),
        Record("    1    1", "Line 9a:  Load Number, completion code: 0 = no solution, 1 = completed, 2 = not analyzed"),
        Record("  0.0000000E+00  2.0000000E-01 -1.0000000E-03  0.0000000E+00  1.0000000E+04  0.0000000E+00  3.0000000E+10  0",
               "Line 10(  1" + node),
        Record("  1.2000000E+02  5.0000000E-02 -5.0000000E-04  6.0000000E+05  2.0000000E+03 -8.0000000E+01  3.0000000E+10  1",
               "Line 10(  2" + node),
        Record("  2.4000000E+02  0.0000000E+00  0.0000000E+00  0.0000000E+00  0.0000000E+00  0.0000000E+00  3.0000000E+10  0",
               "Line 10(  3" + node),
        Record("    2", "Line 11a: Num. points on Ytop vs. pile length curve for load case 1"),
        Record("  2.4000000E+02  2.0000000E-01  6.0000000E+05  1.0000000E+04", "Line 12: pile length (in), Ytop (in), Max Moment(in-lb), Max Shear(lbs)"),
        Record("  1.8000000E+02  2.5000000E-01  6.1000000E+05  1.0000000E+04", "Line 12: pile length (in), Ytop (in), Max Moment(in-lb), Max Shear(lbs)"),
        Record("    2    0", "Line 9a:  Load Number, completion code: 0 = no solution, 1 = completed, 2 = not analyzed"),
        Record("  1.0000000E+04  2.0000000E-01  6.0000000E+05  1.0000000E+04 -1.0000000E-03", "Line 13: TopV(lbs), TopY(in), Max Moment(in-lbs), Max Shear(lbs), Rotation(rad)"),
        Record("    1", "Line 14: Number of stiffness matrix K-values computed"),
        Record("  1.0000000E+04  2.0000000E+06  5.0000000E+04  6.0000000E+06  7.0000000E+06  8.0000000E+08  2.0000000E-01  2.5000000E-03",
               "   Line 15: V, M, K22, K23, K32, K33, ytop, theta"),
        Record("    1    1    2", "Line 16po: # pinned-head pushover steps computed, # fixed-head pushover steps computed, pushover BC type"),
        Record("    1    1", "Line 9po:  Load Number, completion code: 0 = no solution, 1 = completed"),
    };
    for (int step = 1; step <= 2; ++step) {
        // Every pushover node here has depth 0, so the depths stay equal and none is above the one
        // before it.
        if (step == 2) r.push_back(Record("    2    1", "Line 9po:  Load Number, completion code: 0 = no solution, 1 = completed"));
        for (int i = 1; i <= 3; ++i)
            r.push_back(Record("  0.0000000E+00  1.0000000E-01  0.0000000E+00  0.0000000E+00  0.0000000E+00  0.0000000E+00  3.0000000E+10  0",
                               "Line 10po(  " + std::to_string(i) + node));
    }
    const std::vector<std::string> tail = {
        Record("    1    1    2", "Line 16: # pinned-head pushover steps computed, # fixed-head pushover steps computed, pushover BC type"),
        Record("    1    4  5.0000000E-01  1.1000000E+04  1.2000000E+06  1.3000000E+04  1.4400000E+02  1.6800000E+02",
               "Line 17: point#, BC#, Top Y(in), Top M(in-lb), Mmax(in-lb), PO Shear(lb), X Mmax(ft), X MaxV(ft"),
        Record("    1", "Line 17a: yieldpoint#"),
        Record("    2    5  5.0000000E-01  2.1000000E+04  2.2000000E+06  2.3000000E+04  0.0000000E+00  2.4000000E+01",
               "Line 17: point#, BC#, Top Y(in), Top M(in-lb), Mmax(in-lb), PO Shear(lb), X Mmax(ft), X MaxV(ft"),
        Record("    2  9.0000000E+05  1.0000000E-06  2.0000000E-07", "Line 17a: Num. Buckling points, Buckling capacity (lbs), a slope, b intercept"),
        Record("  1.0000000E+05  2.0000000E-01  6.0000000E+05 -1.0000000E+04", "Line 18: axial thrust (lbs), Ytop (in), Max Moment (in-lb), Max Shear(lbs)"),
        Record("  5.0000000E+05  4.0000000E-01  9.0000000E+05 -2.0000000E+04", "Line 18: axial thrust (lbs), Ytop (in), Max Moment (in-lb), Max Shear(lbs)"),
    };
    // The tail goes after the pushover steps so the records keep the order the reader expects; the
    // sample ends with 40 records.
    r.insert(r.end(), tail.begin(), tail.end());
    return r;
}

// Every record already ends in a newline, so concatenation alone gives the file's text.
std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l;
    return text;
}

// The sample with the decimal points of its values (not of its labels)
// made commas.
std::string With_Commas(const std::vector<std::string>& lines) {
    // Each record is taken by copy, so the caller's lines keep their points.
    std::string text;
    for (std::string l : lines) {
        // Only the first 119 characters, the value columns, are changed; "  1.0000000E+02" becomes
        // "  1,0000000E+02", while labels such as "Num. M-EI-Crv" keep their points.
        for (std::size_t i = 0; i < 119 && i < l.size(); ++i)
            if (l[i] == '.') l[i] = ',';
        text += l;
    }
    return text;
}

// ---- each record kind, where the reader puts it ----------------------------

struct Kind {
    // The name printed when the value read differs.
    const char* record;
    // Reaches into the parsed file; counts and sizes are cast to double so one table holds every
    // kind.
    std::function<double(const PlotFile&)> read;
    double expected;  // the value the sample's record holds
};

const Kind kKinds[] = {
    {"Line 1 analysis type", [](const PlotFile& p) { return p.analysis_type; }, 3},
    {"Line 1 units", [](const PlotFile& p) { return p.units; }, 1},
    {"Line 2", [](const PlotFile& p) { return p.sections_count; }, 1},
    {"Line 3a", [](const PlotFile& p) { return p.sections.at(0).thrusts; }, 1},
    {"Line 4acd thrust", [](const PlotFile& p) { return p.sections.at(0).curves.at(0).thrust; }, 100},
    {"Line 4acd capacity", [](const PlotFile& p) { return p.sections.at(0).curves.at(0).moment; }, 5000},
    {"Line 5acd moment", [](const PlotFile& p) { return p.sections.at(0).curves.at(0).points.at(1).moment; }, 4000},
    {"Line 5acd EI", [](const PlotFile& p) { return p.sections.at(0).curves.at(0).points.at(1).ei; }, 1e6},
    {"Line 5acd curvature", [](const PlotFile& p) { return p.sections.at(0).curves.at(0).points.at(1).curvature; }, 4e-3},
    {"Line 4ace points", [](const PlotFile& p) { return double(p.sections.at(0).curves.at(1).points.size()); }, 1},
    {"Line 4ace thrust of its curve", [](const PlotFile& p) { return p.sections.at(0).curves.at(1).thrust; }, 100},
    {"Line 5ace moment", [](const PlotFile& p) { return p.sections.at(0).curves.at(1).points.at(0).moment; }, 3500},
    {"Line 6", [](const PlotFile& p) { return double(p.py_curves.size()); }, 1},
    {"Line 7 depth", [](const PlotFile& p) { return p.py_curves.at(0).depth; }, 120},
    {"Line 8 y", [](const PlotFile& p) { return p.py_curves.at(0).points.at(1)[0]; }, 0.5},
    {"Line 8 p", [](const PlotFile& p) { return p.py_curves.at(0).points.at(1)[1]; }, 750},
    {"Line 9 cases", [](const PlotFile& p) { return double(p.cases.size()); }, 2},
    {"Line 9 nodes", [](const PlotFile& p) { return p.nodes_per_case; }, 3},
    {"Line 9a completed", [](const PlotFile& p) { return p.cases.at(0).code; }, 1},
    {"Line 9a no solution", [](const PlotFile& p) { return p.cases.at(1).code; }, 0},
    {"Line 9a without nodes", [](const PlotFile& p) { return double(p.cases.at(1).nodes.size()); }, 0},
    {"Line 10 depth", [](const PlotFile& p) { return p.cases.at(0).nodes.at(1).depth; }, 120},
    {"Line 10 deflection", [](const PlotFile& p) { return p.cases.at(0).nodes.at(1).y; }, 0.05},
    {"Line 10 slope", [](const PlotFile& p) { return p.cases.at(0).nodes.at(1).slope; }, -5e-4},
    {"Line 10 moment", [](const PlotFile& p) { return p.cases.at(0).nodes.at(1).moment; }, 6e5},
    {"Line 10 shear", [](const PlotFile& p) { return p.cases.at(0).nodes.at(1).shear; }, 2000},
    {"Line 10 soil reaction", [](const PlotFile& p) { return p.cases.at(0).nodes.at(1).p; }, -80},
    {"Line 10 EI", [](const PlotFile& p) { return p.cases.at(0).nodes.at(1).ei; }, 3e10},
    {"Line 10 yield flag", [](const PlotFile& p) { return p.cases.at(0).nodes.at(1).yielded; }, 1},
    {"Line 11a", [](const PlotFile& p) { return double(p.cases.at(0).length_study.size()); }, 2},
    {"Line 12 length", [](const PlotFile& p) { return p.cases.at(0).length_study.at(1)[0]; }, 180},
    {"Line 12 head deflection", [](const PlotFile& p) { return p.cases.at(0).length_study.at(1)[1]; }, 0.25},
    {"Line 14", [](const PlotFile& p) { return double(p.stiffness.size()); }, 1},
    {"Line 15 V", [](const PlotFile& p) { return p.stiffness.at(0)[0]; }, 1e4},
    {"Line 15 K22", [](const PlotFile& p) { return p.stiffness.at(0)[2]; }, 5e4},
    {"Line 15 K33", [](const PlotFile& p) { return p.stiffness.at(0)[5]; }, 8e8},
    {"Line 15 theta", [](const PlotFile& p) { return p.stiffness.at(0)[7]; }, 2.5e-3},
    {"Line 16po", [](const PlotFile& p) { return p.pushover_made; }, 1},
    {"Line 16 and 17", [](const PlotFile& p) { return double(p.pushover.size()); }, 2},
    {"Line 17 head condition", [](const PlotFile& p) { return p.pushover.at(1).head; }, 5},
    {"Line 17 head deflection", [](const PlotFile& p) { return p.pushover.at(1).deflection; }, 0.5},
    {"Line 17 head shear", [](const PlotFile& p) { return p.pushover.at(1).shear; }, 2.1e4},
    {"Line 17 largest moment", [](const PlotFile& p) { return p.pushover.at(1).max_moment; }, 2.2e6},
    {"Line 17a buckling capacity", [](const PlotFile& p) { return p.buckling.capacity; }, 9e5},
    {"Line 17a a", [](const PlotFile& p) { return p.buckling.a; }, 1e-6},
    {"Line 18 thrust", [](const PlotFile& p) { return p.buckling.points.at(1)[0]; }, 5e5},
    {"Line 18 head deflection", [](const PlotFile& p) { return p.buckling.points.at(1)[1]; }, 0.4},
};

class RecordKinds : public ::testing::TestWithParam<Kind> {};

// Both the point and the comma spelling of the same file must parse to the same value.
TEST_P(RecordKinds, LandWhereTheyBelongWithAPointOrAComma) {
    const Kind& k = GetParam();
    // The two texts are built anew for every kind; an ASSERT failure on the first text ends the
    // test before the comma text is tried.
    for (const std::string& text : {Join(Sample_Lines()), With_Commas(Sample_Lines())}) {
        PlotFile plot;
        ReadError error;
        // On a refusal the message names the reader's line and reason, so a broken sample is found
        // at its record.
        ASSERT_TRUE(Read_Plot_File(text, plot, error)) << "line " << error.line << ": " << error.what;
        EXPECT_DOUBLE_EQ(k.read(plot), k.expected) << k.record;
    }
}

// One test per entry of kKinds.
INSTANTIATE_TEST_SUITE_P(PlotReader, RecordKinds, ::testing::ValuesIn(kKinds));

TEST(PlotReader, SectionFamiliesOfAnElasticSectionTakeTheirBottomEnd) {
    // An elastic section of varying shape: top and bottom curves; in SI the
    // bottom points are labelled "Line 5e".
    std::vector<std::string> lines = Sample_Lines();
    lines[2] = Record("    1", "Line 3e : Number of axial thrusts for elastic section");
    lines[3] = Record("    2            1.0000000E+02  5.0000000E+03", "Line 4e : Num. Elas. M-EI-Crv Points ...");
    lines[4] = Record("  1.0000000E+03  2.0000000E+06  5.0000000E-04", "Line 5e : Elastic Moment");
    lines[5] = Record("  2.0000000E+03  2.0000000E+06  1.0000000E-03", "Line 5e : Elastic Moment");
    lines[6] = Record("    1            1.0000000E+02  2.5000000E+03", "Line 4eb : Num. Elas. M-EI-Crv Points ...");
    lines[7] = Record("  1.0000000E+03  1.0000000E+06  1.0000000E-03", "Line 5e : Elastic Moment");
    PlotFile plot;
    ReadError error;
    ASSERT_TRUE(Read_Plot_File(Join(lines), plot, error)) << "line " << error.line << ": " << error.what;
    ASSERT_EQ(plot.sections.at(0).curves.size(), 2u);
    // The second curve keeps its header's tag, and its point carries the bottom EI of 1e6, not the
    // top's 2e6.
    EXPECT_EQ(plot.sections[0].curves[1].header, "4eb");
    EXPECT_DOUBLE_EQ(plot.sections[0].curves[1].points.at(0).ei, 1e6);
}

TEST(PlotReader, ABendingStiffnessOnlyRunEndsWithItsSections) {
    const std::vector<std::string> all = Sample_Lines();
    std::vector<std::string> lines(all.begin(), all.begin() + 8);
    // Analysis type 2, with the stiffness-matrix flag 0, is what lets the file end after its
    // sections.
    lines[0] = Record("    2    1    0", "Line 1 : i_Analysis_Type, IUNITS, ib_ComputeKmatrix_1T0F");
    PlotFile plot;
    ReadError error;
    ASSERT_TRUE(Read_Plot_File(Join(lines), plot, error)) << "line " << error.line << ": " << error.what;
    EXPECT_EQ(plot.sections.size(), 1u);
    EXPECT_TRUE(plot.cases.empty());
}

// An LRFD run is told by a section counted by Line 3c or, where its
// sections are elastic (no Line 3c), by the Line 11 of an LRFD load case.
TEST(PlotReader, AnLrfdRunIsToldByWhatMarksIt) {
    const auto lrfd_case = [](std::vector<std::string> l) {
        l[17] = Record("    0", "Line 11: Num. points on Ytop vs. Length curve for LRFD load case 1");
        l.erase(l.begin() + 18, l.begin() + 20);
        return l;
    };
    const auto sections_3c = [](std::vector<std::string> l) {
        l[2] = Record("    1", "Line 3c : Number of axial thrusts for LRFD analyses");
        return l;
    };
    // Each case gives a copy of the sample, as modified, and whether the reader must mark it LRFD.
    const struct {
        const char* what;
        std::vector<std::string> lines;
        bool lrfd;
    } cases[] = {
        {"a pile run", Sample_Lines(), false},
        {"sections of Line 3c", sections_3c(Sample_Lines()), true},
        {"an LRFD load case's Line 11", lrfd_case(Sample_Lines()), true},
        {"both", lrfd_case(sections_3c(Sample_Lines())), true},
    };
    // Either mark alone, or both together, must set lrfd; the plain sample must not.
    for (const auto& c : cases) {
        PlotFile plot;
        ReadError error;
        ASSERT_TRUE(Read_Plot_File(Join(c.lines), plot, error)) << c.what << ": line " << error.line << ": " << error.what;
        EXPECT_EQ(plot.lrfd, c.lrfd) << c.what;
    }
}

// ---- refused files ------------------------------------------------------

struct Malformed {
    const char* what;
    std::function<std::string(std::vector<std::string>)> make;
    // One-based, as the reader reports it: record index k is line k + 1.
    int line;              // the line the message must name
    // Matched as a substring of error.what, so the rest of the message may vary.
    const char* message;   // a part of the message
};

// Each make receives a fresh sample and returns the text to read.
const Malformed kMalformed[] = {
    {"empty", [](std::vector<std::string>) { return std::string(); }, 1, "empty"},
    {"a report", [](std::vector<std::string>) { return std::string("1\n   Quarn report\n"); }, 1, "not a plot file"},
    {"a plot file without its first record",
     [](std::vector<std::string> l) { return Join({l.begin() + 1, l.end()}); }, 1, "not a plot file"},
    {"cut short between records",
     [](std::vector<std::string> l) { return Join({l.begin(), l.begin() + 15}); }, 16, "cut short: expected Line 10"},
    {"cut short in a record",
     [](std::vector<std::string> l) {
         l.resize(16);
         l[15] = l[15].substr(0, 40);
         return Join(l);
     },
     16, "no record label"},
    {"cut short before the buckling records",
     [](std::vector<std::string> l) { return Join({l.begin(), l.end() - 3}); }, int(Sample_Lines().size()) - 2,
     "cut short: expected Line 17a or Line 18"},
    {"a field that is no number",
     [](std::vector<std::string> l) {
         l[4][3] = 'x';
         return Join(l);
     },
     5, "is not a number"},
    {"a record of too few values",
     [](std::vector<std::string> l) {
         l[14].replace(0, 15, std::string(15, ' '));
         return Join(l);
     },
     15, "Line 10 holds 7 values"},
    {"a count that is not whole",
     [](std::vector<std::string> l) {
         l[12] = Record("    2.5  3    1", "Line 9:  No. loads, No. nodes, iunits");
         return Join(l);
     },
     13, "not a whole number"},
    {"a record out of its place",
     [](std::vector<std::string> l) {
         std::swap(l[17], l[18]);
         return Join(l);
     },
     18, "found Line 12"},
    {"a section curve header of too few values",
     [](std::vector<std::string> l) {
         // The header keeps its point count and thrust but loses its capacity, so it holds 2
         // values.
         l[3] = Record("    5  1.0", "Line 4acd : Num. M-EI-Crv Points, Axial Thrust Load (kips)");
         return Join(l);
     },
     4, "Line 4acd holds 2 values"},
    {"a lone Line 7 of one value",
     [](std::vector<std::string> l) {
         l[8] = Record("  1.2000000E+01", "Line 7:  depth above the ground");
         l.erase(l.begin() + 9, l.begin() + 12);
         return Join(l);
     },
     9, "Line 7 holds 1 values"},
    {"a Line 16po of two values",
     [](std::vector<std::string> l) {
         l[24] = Record("    1    1", "Line 16po: # pinned-head pushover steps computed");
         return Join(l);
     },
     25, "Line 16po holds 2 values"},
    {"the largest double",
     [](std::vector<std::string> l) {
         l[14].replace(15, 15, " 1.7976931348623157E+308 ");
         return Join(l);
     },
     15, "out of the range"},
    {"a value of 1E+100",
     [](std::vector<std::string> l) {
         // The replacement text starts with two blanks, which keep it apart from the depth field
         // before it.
         l[14].replace(15, 15, "  1.0000000E+100");
         return Join(l);
     },
     15, "out of the range"},
    {"a subnormal value",
     [](std::vector<std::string> l) {
         l[9].replace(0, 15, "  1.0000000E-310");
         return Join(l);
     },
     10, "out of the range"},
    {"a node above the one before it",
     [](std::vector<std::string> l) {
         // The third node's depth of 60 is less than the second node's 120.
         l[16].replace(0, 15, "  6.0000000E+01");
         return Join(l);
     },
     17, "above the node before it"},
    {"a pushover step's node above the one before it",
     [](std::vector<std::string> l) {
         // The second node of the first pushover step gets depth -1, less than the first node's 0.
         l[27].replace(0, 15, " -1.0000000E+00");
         return Join(l);
     },
     28, "above the node before it"},
    // A bending-stiffness-only run writes every section it counts: one that
    // holds fewer was cut short (or stopped by an input error after Line 2).
    {"a bending-stiffness-only file cut short between sections",
     [](std::vector<std::string> l) {
         l[0] = Record("    2    1    0", "Line 1 : i_Analysis_Type, IUNITS, ib_ComputeKmatrix_1T0F");
         l[1] = Record("    2", "Line 2 : Total number of sections");
         return Join({l.begin(), l.begin() + 8});
     },
     9, "cut short: expected Line 3a or Line 3b or Line 3c or Line 3d or Line 3e or Line 3f (the count of the axial "
        "thrusts of section 2 of 2)"},
    {"a run stopped after Line 2",
     [](std::vector<std::string> l) {
         l[0] = Record("    2    1    0", "Line 1 : i_Analysis_Type, IUNITS, ib_ComputeKmatrix_1T0F");
         return Join({l.begin(), l.begin() + 2});
     },
     3, "cut short: expected Line 3a"},
    {"a pile run whose sections stop before the count of Line 2",
     [](std::vector<std::string> l) {
         l[1] = Record("    2", "Line 2 : Total number of sections");
         return Join(l);
     },
     9, "expected Line 3a or Line 3b or Line 3c or Line 3d or Line 3e or Line 3f (the count of the axial thrusts of "
        "section 2 of 2), found Line 6"},
    {"a section cut short between its thrusts",
     [](std::vector<std::string> l) {
         l[0] = Record("    2    1    0", "Line 1 : i_Analysis_Type, IUNITS, ib_ComputeKmatrix_1T0F");
         l[2] = Record("    2", "Line 3a : Number of axial thrusts for conventional analysis");
         return Join({l.begin(), l.begin() + 8});
     },
     9, "cut short: expected Line 4acd (the curve of axial thrust 2 of 2 of section 1)"},
    {"a section of more curves than thrusts",
     [](std::vector<std::string> l) {
         l.insert(l.begin() + 8, l.begin() + 3, l.begin() + 6);
         return Join(l);
     },
     9, "Line 4acd: a curve past the 1 axial thrusts of its section's Line 3a"},
    {"a record after the last",
     [](std::vector<std::string> l) { return Join(l) + l[1]; }, int(Sample_Lines().size()) + 1,
     "after the last record"},
};

class MalformedPlotFile : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedPlotFile, IsRefusedAtTheLineAtFault) {
    const Malformed& m = GetParam();
    PlotFile plot;
    ReadError error;
    // Each case checks three things: the refusal, the line number, and a part of the message.
    EXPECT_FALSE(Read_Plot_File(m.make(Sample_Lines()), plot, error)) << m.what;
    EXPECT_EQ(error.line, m.line) << m.what << ": " << error.what;
    EXPECT_NE(error.what.find(m.message), std::string::npos) << m.what << ": " << error.what;
}

INSTANTIATE_TEST_SUITE_P(PlotReader, MalformedPlotFile, ::testing::ValuesIn(kMalformed));

} // namespace
} // namespace quarn::test
