// The plot file of a run read into the groups of records a picture
// draws. One reader follows the record layout of docs/outputs.md: each line
// is a record whose trailing label ("Line 10( 17) : ...") names it, and the
// counts of the header records say how many records follow them.
#pragma once

#include <array>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace quarn_plot {

// One line of the file split into its values and its label: the values are
// the blank-separated fields before the label (a decimal comma is read as a
// point), the name is the label's word after "Line" without its "(n)" or
// colon ("10", "10po", "17a"...).
struct Record {
    int line = 0;  // 1-based line number in the file
    std::string name;
    std::string_view label;  // from "Line" to the end, trailing blanks removed; in the text split
    std::vector<double> values;
};

// A moment-curvature curve of a section at one axial thrust.
struct SectionCurve {
    std::string header;  // the record that heads it: "4acd", "4ace", "4e", "4eb", "4f", "4fb", "4b"
    int line = 0;        // the header's line
    double thrust = 0.0;  // kips (kN)
    double moment = 0.0;  // the header's moment: capacity or last point (in-kips; kN-m)
    struct Point {
        double moment, ei, curvature;
    };
    std::vector<Point> points;
};

// The curves of one pile section, in file order.
struct Section {
    std::string count_record;  // "3a", "3b", "3c", "3d", "3e", "3f"
    int thrusts = 0;           // the count record's value
    std::vector<SectionCurve> curves;
};

// A printed p-y curve.
struct PYCurve {
    int line = 0;        // its Line 7
    double depth = 0.0;  // below the pile head (in; m)
    int direction = 0;   // 0 one curve at the depth, 1 "(+)", 2 "(-)"
    std::string model;   // the label's words naming the model
    std::vector<std::array<double, 2>> points;  // y, p
};

// One Line 10 (or Line 10po) record.
struct Node {
    double depth, y, slope, moment, shear, p, ei;
    int yielded;
};

// A load case: its completion code and, when completed, its nodes and its
// pile-length study.
struct LoadCase {
    int number = 0;
    int code = 0;  // 0 no solution, 1 completed, 2 not analysed
    int line = 0;  // its Line 9a
    std::vector<Node> nodes;
    // Line 12: pile length, head deflection, largest moment, largest shear.
    std::vector<std::array<double, 4>> length_study;
};

// One Line 15: V, M, K22, K23, K32, K33, ytop, theta.
using StiffnessLevel = std::array<double, 8>;

// One Line 17 pushover step.
struct PushoverStep {
    int step = 0;
    int head = 0;  // 4 pinned head, 5 fixed head
    double deflection, shear, max_moment, max_shear, depth_moment, depth_shear;
};

struct Buckling {
    bool made = false;
    double capacity = 0.0, a = 0.0, b = 0.0;
    // Line 18: axial thrust, head deflection, largest moment, largest shear.
    std::vector<std::array<double, 4>> points;
};

struct PlotFile {
    int analysis_type = 0;
    int units = 1;  // 1 US customary, 2 SI, 0 none given (a bending-stiffness-only input may give none)
    // An LRFD run, as its records mark it: a section counted by Line 3c, or
    // a case whose Line 11 is that of an LRFD load case. A run of elastic
    // sections whose combinations all failed carries no mark.
    bool lrfd = false;
    int sections_count = 0;
    std::vector<Section> sections;
    std::vector<PYCurve> py_curves;  // before or after the cases, in file order
    int nodes_per_case = 0;
    std::vector<LoadCase> cases;
    std::vector<StiffnessLevel> stiffness;
    bool pushover_made = false;
    std::vector<PushoverStep> pushover;
    Buckling buckling;
};

// Why a file was refused: the line (1-based) and what was wrong there.
struct ReadError {
    int line = 0;
    std::string what;
};

// Splits one line into a record, whose label stays in `text`; false (and
// `error`) when the line has no label or a field that is not a number.
bool Split_Record(std::string_view text, int line, Record& record, ReadError& error);

// Reads a plot file from `in` a line at a time; false (and `error`, naming
// the line) when it is empty, is not a plot file or is cut short.
bool Read_Plot_File(std::istream& in, PlotFile& plot, ReadError& error);
// The same from the text of a plot file.
bool Read_Plot_File(std::string_view text, PlotFile& plot, ReadError& error);

} // namespace quarn_plot
