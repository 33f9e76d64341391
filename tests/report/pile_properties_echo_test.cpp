// "Pile Structural Properties and Geometry": the general lines, the diameter
// table, the block of each section type family and the check of the
// diameters (input error 27), written from tables filled by hand.
//
// Every expected line is written by hand from the section's layout texts:
// labels, "= " in column 56, the value in a 12-character field and the unit.
// The numbers are formatted by hand by the field rules: zero as F11.4,
// magnitudes up to 1000 as F11.6, above 1000 as F11.0, from 1e9 on as
// ES11.4 (each after one blank).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/error_state.hpp"
#include "common/fixed_text.hpp"
#include "common/global_tables.hpp"
#include "common/model_keys.hpp"
#include "common/option_block.hpp"
#include "common/pile_sections.hpp"
#include "common/soil_tables.hpp"
#include "driver/units.hpp"
#include "input/input_completion.hpp"
#include "report/report_writer.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

// Short alias of the global section table. Every block test fills section 1 through it, and
// Reset_Global_Tables in Start clears what the previous case left.
PileSection& S = Sections;

// A value line: `field` is the number as written in its 11 characters
// (right-aligned here), then a blank and the unit.
std::string V(const std::string& label, const std::string& field, const std::string& unit) {
    // Places "= " at column 56 after the label, then the field right-aligned to 12 characters, a
    // blank and the unit. For example, "20.000000" gets three leading blanks. The field must be at
    // most 12 characters long.
    return At(56, "= " + std::string(12 - field.size(), ' ') + field + " " + unit, label);
}

// A text line after "= ", the 256-character text written whole.
std::string Text256(const std::string& label, const std::string& text) {
    // The text is padded to 256 characters, so these expected lines end in that field's blanks;
    // "W" is followed by 255 of them.
    return At(56, "= " + Padded(text, 256), label);
}

// Clears the tables, sets the unit code and its labels, and then sets up one section and two
// diameter rows of 24.0, so the diameter table has positive values to list.
void Start(int units) {
    Reset_Global_Tables();
    Fill_Model_Keys();
    Opt.IUNITS = units;
    Set_Unit_Labels(units);
    // One section over rows of a positive diameter.
    S.Num_Pile_Sections = 1;
    Props.Num_Diameter_Points = 2;
    Props.PropPointDiameter(1) = Props.PropPointDiameter(2) = 24.0;
}

// The lines of section 1's block: after "Pile Section No. 1:" and its empty
// line, before the three empty lines that close the section.
std::vector<std::string> Section_Block() {
    const auto report = Capture_Report([] { Write_Pile_Properties(); });
    const int at = Find_Line(report, "Pile Section No. 1:");
    if (at < 0 || report.size() < std::size_t(at) + 5) return {"no block"};
    return {report.begin() + at + 2, report.end() - 3};
}

// One case for Expect_Blocks: a label for failure messages, the unit code, the filling of section
// 1, and the expected block lines.
struct BlockCase {
    const char* what;
    int units;
    std::function<void()> fill;
    std::vector<std::string> want;
};

// Runs each case from a fresh Start, so no case sees the previous case's fields. Each case must
// produce its block and leave the error number at 0. The final reset leaves the tables clear for
// the next test.
void Expect_Blocks(const std::vector<BlockCase>& cases) {
    for (const BlockCase& c : cases) {
        Start(c.units);
        c.fill();
        EXPECT_EQ(Section_Block(), c.want) << c.what;
        EXPECT_EQ(Err.i_ErrorNumber, 0) << c.what;
    }
    Reset_Global_Tables();
}

// Unit codes as stored in Opt.IUNITS; 1 gives the feet and inches and 2 the metres seen in the
// expected blocks.
constexpr int kUS = 1;
constexpr int kSI = 2;

// In the expected lines, 150 is written as "150.000000" and 2500, being above 1000, as "2500.". An
// unset shear capacity and a negative one are both written as "0.0000".
TEST(PileEcho, ConcreteShaftsAndRectangularPiles) {
    Expect_Blocks({
        {"rectangular", kUS,
         [] {
             // Type 0 writes only the identification, length and shear capacity lines, with no
             // diameter line.
             S.i_Sect_Type(1) = 0;
             S.Sect_Length(1) = 20.0;
             S.Sect_Shear_Capacity(1) = 150.0;
         },
         {"   Section 1 is a rectangular concrete pile",
          V("   Length of section", "20.000000", "ft"),
          V("   Shear capacity of section", "150.000000", "lbs")}},
        {"drilled shaft in SI, negative shear", kSI,
         [] {
             S.i_Sect_Type(1) = 1;
             S.Sect_Length(1) = 12.0;
             S.Sect_Diameter(1) = 0.9;
             // The negative capacity is written in the zero format "0.0000".
             S.Sect_Shear_Capacity(1) = -5.0;
         },
         {"   Section 1 is a round drilled shaft, bored pile, or CIDH pile",
          V("   Length of section", "12.000000", "m"), V("   Shaft Diameter", "0.900000", "m"),
          V("   Shear capacity of section", "0.0000", "kN")}},
        {"cased shaft", kUS,
         [] {
             S.i_Sect_Type(1) = 2;
             S.Sect_Length(1) = 30.0;
             S.Sect_Diameter(1) = 36.0;
         },
         {"   Section 1 is a drilled shaft with permanent casing",
          V("   Length of section", "30.000000", "ft"),
          V("   Casing outside diameter", "36.000000", "in"),
          V("   Shear capacity of section", "0.0000", "lbs")}},
        {"cased shaft with a pipe core", kUS,
         [] {
             // Type 3 is identified by its core type: core 0 writes the pipe text and core 2 the H
             // text, while core 4 adds AISC texts and core 5 writes no identification line at all.
             S.i_Sect_Type(1) = 3;
             S.i_Sect_Core_Type(1) = 0;
             S.Sect_Length(1) = 30.0;
             S.Sect_Diameter(1) = 36.0;
             S.Sect_Shear_Capacity(1) = 2500.0;
         },
         {"   Section 1 is a drilled shaft with casing and pipe core",
          V("   Length of section", "30.000000", "ft"), V("   Section Diameter", "36.000000", "in"),
          V("   Shear capacity of section", "2500.", "lbs")}},
        {"cased shaft with an H core", kUS,
         [] {
             S.i_Sect_Type(1) = 3;
             S.i_Sect_Core_Type(1) = 2;
             S.Sect_Length(1) = 30.0;
             S.Sect_Diameter(1) = 36.0;
         },
         {"   Section 1 is a drilled shaft with casing and H section core/insert",
          V("   Length of section", "30.000000", "ft"), V("   Section Diameter", "36.000000", "in"),
          V("   Shear capacity of section", "0.0000", "lbs")}},
        {"cased shaft with an AISC core: its texts after the shear line", kUS,
         [] {
             // For the AISC core, the type and name lines come after the shear line, not after the
             // diameter.
             S.i_Sect_Type(1) = 3;
             S.i_Sect_Core_Type(1) = 4;
             S.Sect_Length(1) = 30.0;
             S.Sect_Diameter(1) = 36.0;
             S.Sect_AISC_Type(1) = "W";
             S.Sect_AISC_Name(1) = "W14X82";
         },
         {"   Section 1 is a drilled shaft with casing and AISC section core/insert",
          V("   Length of section", "30.000000", "ft"), V("   Section Diameter", "36.000000", "in"),
          V("   Shear capacity of section", "0.0000", "lbs"),
          Text256("   Core/Insert AISC Section Type", "W"),
          Text256("   Core/Insert AISC Section Name", "W14X82")}},
        {"core code 5: no identification line", kUS,
         [] {
             S.i_Sect_Type(1) = 3;
             S.i_Sect_Core_Type(1) = 5;
             S.Sect_Length(1) = 30.0;
             S.Sect_Diameter(1) = 36.0;
         },
         {V("   Length of section", "30.000000", "ft"), V("   Section Diameter", "36.000000", "in"),
          V("   Shear capacity of section", "0.0000", "lbs")}},
        {"micropile: no section number, no shear line", kUS,
         [] {
             // Type 14 writes "Section type = Micropile" in place of the numbered line, and writes
             // no shear line although a capacity of 100 is set.
             S.i_Sect_Type(1) = 14;
             S.Sect_Length(1) = 10.0;
             S.Sect_Diameter(1) = 8.0;
             S.Sect_Shear_Capacity(1) = 100.0;
         },
         {At(56, "= Micropile", "   Section type"), V("   Length of section", "10.000000", "ft"),
          V("   Section Width", "8.000000", "in")}},
        {"a type without a block", kUS, [] { S.i_Sect_Type(1) = 19; }, {}},
    });
}

// For prestressed types 5 to 10, the void types add a void diameter line and the square ones a
// corner chamfer line. In the SI square case, 400 kN shows six decimals as "400.000000".
TEST(PileEcho, PrestressedPiles) {
    Expect_Blocks({
        {"round", kUS,
         [] {
             S.i_Sect_Type(1) = 5;
             S.Sect_Length(1) = 40.0;
             S.Sect_Diameter(1) = 24.0;
         },
         {"   Section 1 is a round prestressed concrete pile",
          V("   Length of section", "40.000000", "ft"), V("   Pile Diameter", "24.000000", "in"),
          V("   Shear capacity of section", "0.0000", "lbs")}},
        {"round with void", kUS,
         [] {
             S.i_Sect_Type(1) = 6;
             S.Sect_Length(1) = 40.0;
             S.Sect_Diameter(1) = 36.0;
             S.Sect_Void_Diameter(1) = 26.0;
         },
         {"   Section 1 is a circular prestressed concrete pile with void",
          V("   Length of section", "40.000000", "ft"), V("   Pile Diameter", "36.000000", "in"),
          V("   Void Diameter", "26.000000", "in"), V("   Shear capacity of section", "0.0000", "lbs")}},
        {"square", kUS,
         [] {
             S.i_Sect_Type(1) = 7;
             S.Sect_Length(1) = 40.0;
             S.Sect_Diameter(1) = 18.0;
             S.Sect_Corner_Chamfer(1) = 0.75;
         },
         {"   Section 1 is a square prestressed concrete pile",
          V("   Length of section", "40.000000", "ft"), V("   Pile Width", "18.000000", "in"),
          V("   Corner Chamfer", "0.750000", "in"), V("   Shear capacity of section", "0.0000", "lbs")}},
        {"square with void in SI", kSI,
         [] {
             // Type 8 carries both extra lines: the void diameter first, then the chamfer.
             S.i_Sect_Type(1) = 8;
             S.Sect_Length(1) = 12.0;
             S.Sect_Diameter(1) = 0.6;
             S.Sect_Void_Diameter(1) = 0.3;
             S.Sect_Corner_Chamfer(1) = 0.02;
             S.Sect_Shear_Capacity(1) = 400.0;
         },
         {"   Section 1 is a square prestressed concrete pile with void",
          V("   Length of section", "12.000000", "m"), V("   Pile Width", "0.600000", "m"),
          V("   Void Diameter", "0.300000", "m"), V("   Corner Chamfer", "0.020000", "m"),
          V("   Shear capacity of section", "400.000000", "kN")}},
        {"octagonal", kUS,
         [] {
             S.i_Sect_Type(1) = 9;
             S.Sect_Length(1) = 40.0;
             S.Sect_Diameter(1) = 24.0;
         },
         {"   Section 1 is an octagonal prestressed concrete pile",
          V("   Length of section", "40.000000", "ft"), V("   Pile Width", "24.000000", "in"),
          V("   Shear capacity of section", "0.0000", "lbs")}},
        {"octagonal with void", kUS,
         [] {
             S.i_Sect_Type(1) = 10;
             S.Sect_Length(1) = 40.0;
             S.Sect_Diameter(1) = 24.0;
             S.Sect_Void_Diameter(1) = 11.0;
         },
         {"   Section 1 is an octagonal prestressed concrete pile with void",
          V("   Length of section", "40.000000", "ft"), V("   Pile Width", "24.000000", "in"),
          V("   Void Diameter", "11.000000", "in"), V("   Shear capacity of section", "0.0000", "lbs")}},
    });
}

// Steel types: pipe 4, H piles 15 and 16, AISC 17 and 18. The width line reads Dim1 for a strong
// axis and Dim2 for a weak one, so 10 and 12 become the two H widths and 10.1 and 14.3 the AISC
// ones.
TEST(PileEcho, SteelPipesHAndAISCPiles) {
    Expect_Blocks({
        {"steel pipe in SI", kSI,
         [] {
             S.i_Sect_Type(1) = 4;
             S.Sect_Length(1) = 20.0;
             S.Sect_Diameter(1) = 0.61;
         },
         {"   Section 1 is a steel pipe pile", V("   Length of section", "20.000000", "m"),
          V("   Pile diameter", "0.610000", "m"), V("   Shear capacity of section", "0.0000", "kN")}},
        {"H strong axis: its flange width", kUS,
         [] {
             // Dim2 of 12 is set but does not appear for the strong axis.
             S.i_Sect_Type(1) = 15;
             S.Sect_Length(1) = 50.0;
             S.Sect_Steel_Dim1(1) = 10.0;
             S.Sect_Steel_Dim2(1) = 12.0;
         },
         {"   Section 1 is a H strong axis steel pile", V("   Length of section", "50.000000", "ft"),
          V("   Pile width", "10.000000", "in"), V("   Shear capacity of section", "0.0000", "lbs")}},
        {"H weak axis: its depth", kUS,
         [] {
             S.i_Sect_Type(1) = 16;
             S.Sect_Length(1) = 50.0;
             S.Sect_Steel_Dim1(1) = 10.0;
             S.Sect_Steel_Dim2(1) = 12.0;
         },
         {"   Section 1 is a H weak axis steel pile", V("   Length of section", "50.000000", "ft"),
          V("   Pile width", "12.000000", "in"), V("   Shear capacity of section", "0.0000", "lbs")}},
        {"AISC strong axis", kUS,
         [] {
             S.i_Sect_Type(1) = 17;
             S.i_Sect_AISC_Kind(1) = 1;
             S.Sect_Length(1) = 40.0;
             S.Sect_AISC_Type(1) = "W";
             S.Sect_AISC_Name(1) = "W14X82";
             S.Sect_Steel_Dim1(1) = 10.1;
             S.Sect_Steel_Dim2(1) = 14.3;
             S.Sect_Shear_Capacity(1) = 90000.0;
         },
         {"   Section 1 is a AISC strong axis steel pile", V("   Length of section", "40.000000", "ft"),
          Text256("   AISC Section Type", "W"), Text256("   AISC Section Name", "W14X82"),
          V("   Pile width", "10.100000", "in"), V("   Shear capacity of section", "90000.", "lbs")}},
        {"AISC weak axis", kUS,
         [] {
             S.i_Sect_Type(1) = 18;
             S.i_Sect_AISC_Kind(1) = 1;
             S.Sect_Length(1) = 40.0;
             S.Sect_AISC_Type(1) = "W";
             S.Sect_AISC_Name(1) = "W14X82";
             S.Sect_Steel_Dim1(1) = 10.1;
             S.Sect_Steel_Dim2(1) = 14.3;
         },
         {"   Section 1 is a AISC weak axis steel pile", V("   Length of section", "40.000000", "ft"),
          Text256("   AISC Section Type", "W"), Text256("   AISC Section Name", "W14X82"),
          V("   Pile width", "14.300000", "in"), V("   Shear capacity of section", "0.0000", "lbs")}},
        {"AISC pipe of either axis", kUS,
         [] {
             S.i_Sect_Type(1) = 17;
             // AISC kind 12 prints the section diameter, 12.75, as "Pile diameter", and the Dim1
             // of 99 set here does not appear.
             S.i_Sect_AISC_Kind(1) = 12;
             S.Sect_Length(1) = 40.0;
             S.Sect_AISC_Type(1) = "PIPE";
             S.Sect_AISC_Name(1) = "Pipe12STD";
             S.Sect_Diameter(1) = 12.75;
             S.Sect_Steel_Dim1(1) = 99.0;
         },
         {"   Section 1 is a AISC pipe steel pile", V("   Length of section", "40.000000", "ft"),
          Text256("   AISC Section Type", "PIPE"), Text256("   AISC Section Name", "Pipe12STD"),
          V("   Pile diameter", "12.750000", "in"), V("   Shear capacity of section", "0.0000", "lbs")}},
    });
}

// E = 29e6 psi, I = 1000 at the top and 800 at the bottom: E I = 2.9e10 and
// 2.32e10 lb-in^2.
void Elastic(int type, int shape) {
    // Fills every field that any elastic shape below reads, so each shape's expected block shows
    // only the lines its own layout picks. A product such as 29e6 x 1000 = 2.9e10 is at least 1e9,
    // so it prints in the exponent format as "2.9000E+10".
    S.i_Sect_Type(1) = type;
    S.i_Sect_Shape(1) = shape;
    S.Sect_Length(1) = 30.0;
    S.Sect_Elastic_Modulus(1) = 29.0e6;
    S.Sect_Width_Top(1) = 14.0;
    S.Sect_Width_Bottom(1) = 12.0;
    S.Sect_Depth_Top(1) = 0.5;
    S.Sect_Depth_Bottom(1) = 0.375;
    S.Sect_Flange_Thickness(1) = 0.6;
    S.Sect_Web_Thickness(1) = 0.45;
    S.Sect_Area_Top(1) = 20.0;
    S.Sect_Area_Bottom(1) = 15.0;
    S.Sect_Inertia_Top(1) = 1000.0;
    S.Sect_Inertia_Bottom(1) = 800.0;
    S.Sect_Diameter(1) = 30.0;
    S.Sect_Plastic_Moment_Top(1) = 4.0e6;
    S.Sect_Plastic_Moment_Bottom(1) = 3.5e6;
    S.Sect_AISC_Type(1) = "HP";
    S.Sect_AISC_Name(1) = "HP14X73";
}

// Type-11 blocks by shape code. Shape 1 writes rectangular and shape 3 a circular pipe, using the
// depths as wall thicknesses. Shape 5 writes a weak H-pile with top values only, and shape 6 an
// embedded pole with computed EI. Shapes 7 and 8 write AISC shapes, and a shape outside 1 to 9
// gives the identification line alone.
TEST(PileEcho, ElasticSections) {
    Expect_Blocks({
        {"rectangular, its shape line in lower case", kUS, [] { Elastic(11, 1); },
         {"   Section 1 is an elastic pile", At(56, "=     rectangular", "   Cross-sectional shape"),
          V("   Length of section", "30.000000", "ft"), V("   Width of top of section", "14.000000", "in"),
          V("   Width of bottom of section", "12.000000", "in"),
          V("   Top Section Depth", "0.500000", "in"), V("   Bottom Section Depth", "0.375000", "in"),
          V("   Top Area", "20.000000", "sq. in"), V("   Bottom Area", "15.000000", "sq. in"),
          V("   Moment of Inertia at Top", "1000.000000", "in^4"),
          V("   Moment of Inertia at Bottom", "800.000000", "in^4"),
          V("   Elastic Modulus", "29000000.", "psi")}},
        {"circular pipe", kUS, [] { Elastic(11, 3); },
         {"   Section 1 is an elastic pile", At(56, "=   Circular Pipe", "   Cross-sectional Shape"),
          V("   Length of section", "30.000000", "ft"), V("   Width of top of section", "14.000000", "in"),
          V("   Width of bottom of section", "12.000000", "in"),
          V("   Wall Thickness at Top", "0.500000", "in"),
          V("   Wall Thickness at Bottom", "0.375000", "in"), V("   Top Area", "20.000000", "sq. in"),
          V("   Bottom Area", "15.000000", "sq. in"),
          V("   Moment of Inertia at Top", "1000.000000", "in^4"),
          V("   Moment of Inertia at Bottom", "800.000000", "in^4"),
          V("   Elastic Modulus", "29000000.", "psi")}},
        {"weak H-pile", kUS, [] { Elastic(11, 5); },
         {"   Section 1 is an elastic pile", At(56, "=   Weak H-Pile", "   Cross-sectional Shape"),
          V("   Length of section", "30.000000", "ft"), V("   Flange Width", "14.000000", "in"),
          V("   Section Depth", "0.500000", "in"), V("   Flange Thickness", "0.600000", "in"),
          V("   Web Thickness", "0.450000", "in"), V("   Section Area", "20.000000", "sq. in"),
          V("   Moment of Inertia", "1000.000000", "in^4"), V("   Elastic Modulus", "29000000.", "psi")}},
        {"embedded pole: modulus in force per square length", kUS, [] { Elastic(11, 6); },
         {"   Section 1 is an elastic pile", At(56, "= Embedded Pole", "   Cross-sectional Shape"),
          V("   Length of section", "30.000000", "ft"),
          V("   Diameter of drilled hole", "30.000000", "in"),
          V("   Diameter of pole at top of section", "14.000000", "in"),
          V("   Diameter of pole at bottom of section", "12.000000", "in"),
          V("   Area of pole at top of section", "20.000000", "sq. in"),
          V("   Area of pole area at bottom of section", "15.000000", "sq. in"),
          V("   Moment of inertia of pole at top of section", "1000.000000", "in^4"),
          V("   Moment of inertia of pole at bottom of section", "800.000000", "in^4"),
          V("   Elastic modulus of pole", "29000000.", "lbs/in^2"),
          V("   Computed EI at top of section", "2.9000E+10", "lbs-in^2"),
          V("   Computed EI at bottom of section", "2.3200E+10", "lbs-in^2")}},
        {"embedded pole in SI", kSI,
         [] {
             // For the SI embedded pole, EI = 2e7 x 0.002 = 40000 and 2e7 x 0.001 = 20000. Both
             // lie above 1000 and below 1e9, so they print as "40000." and "20000.".
             Elastic(11, 6);
             S.Sect_Elastic_Modulus(1) = 2.0e7;
             S.Sect_Inertia_Top(1) = 0.002;
             S.Sect_Inertia_Bottom(1) = 0.001;
         },
         {"   Section 1 is an elastic pile", At(56, "= Embedded Pole", "   Cross-sectional Shape"),
          V("   Length of section", "30.000000", "m"),
          V("   Diameter of drilled hole", "30.000000", "m"),
          V("   Diameter of pole at top of section", "14.000000", "m"),
          V("   Diameter of pole at bottom of section", "12.000000", "m"),
          V("   Area of pole at top of section", "20.000000", "sq. m"),
          V("   Area of pole area at bottom of section", "15.000000", "sq. m"),
          V("   Moment of inertia of pole at top of section", "0.002000", "m^4"),
          V("   Moment of inertia of pole at bottom of section", "0.0010000", "m^4"),
          V("   Elastic modulus of pole", "20000000.", "kN/m^2"),
          V("   Computed EI at top of section", "40000.", "kN-m^2"),
          V("   Computed EI at bottom of section", "20000.", "kN-m^2")}},
        {"AISC pipe: width and wall instead of flange and web", kUS,
         [] {
             Elastic(11, 7);
             // AISC kind 12 with shape 7 replaces the flange and web lines with a width and a wall
             // thickness, the wall taken from the top depth of 0.5.
             S.i_Sect_AISC_Kind(1) = 12;
         },
         {"   Section 1 is an elastic pile",
          At(56, "= Strong AISC Section Pile", "   Cross-sectional Shape"),
          V("   Length of section", "30.000000", "ft"), Text256("   AISC Section Type", "HP"),
          Text256("   AISC Section Name", "HP14X73"), V("   Width of section", "14.000000", "in"),
          V("   Wall Thickness", "0.500000", "in"), V("   Section Area", "20.000000", "sq. in"),
          V("   Moment of Inertia", "1000.000000", "in^4"), V("   Elastic Modulus", "29000000.", "psi")}},
        {"weak AISC shape", kUS, [] { Elastic(11, 8); },
         {"   Section 1 is an elastic pile",
          At(56, "=   Weak AISC Section Pile", "   Cross-sectional Shape"),
          V("   Length of section", "30.000000", "ft"), Text256("   AISC Section Type", "HP"),
          Text256("   AISC Section Name", "HP14X73"), V("   Flange Width", "14.000000", "in"),
          V("   Section Depth", "0.500000", "in"), V("   Flange Thickness", "0.600000", "in"),
          V("   Web Thickness", "0.450000", "in"), V("   Section Area", "20.000000", "sq. in"),
          V("   Moment of Inertia", "1000.000000", "in^4"), V("   Elastic Modulus", "29000000.", "psi")}},
        {"a shape outside 1 to 9", kUS, [] { Elastic(11, 10); }, {"   Section 1 is an elastic pile"}},
    });
}

// Type 12 adds plastic moments, bending stiffnesses and top and bottom shear capacities to the
// type-11 layouts. After the blocks, Mark_Elastic_Plastic_Curves is checked to flag the type-12
// sections and not a type-11 one.
TEST(PileEcho, ElasticPlasticSectionsAndTheirFlag) {
    Expect_Blocks({
        {"strong H-pile: bottom stiffness from the bottom inertia", kUS,
         [] {
             Elastic(12, 4);
             // With the bottom inertia at 0 the bottom stiffness line shows "0.0000", while the
             // top one is 29e6 x 1000 = 2.9e10.
             S.Sect_Inertia_Bottom(1) = 0.0;
             S.Sect_Shear_Capacity(1) = 60000.0;
             S.Sect_Shear_Capacity_Bottom(1) = 50000.0;
         },
         {"   Section 1 is an elastic pile with a specified moment capacity",
          At(56, "=   Strong H-Pile", "   Cross-sectional Shape"),
          V("   Length of section", "30.000000", "ft"), V("   Flange Width", "14.000000", "in"),
          V("   Section Depth", "0.500000", "in"), V("   Flange Thickness", "0.600000", "in"),
          V("   Web Thickness", "0.450000", "in"), V("   Section Area", "20.000000", "sq. in"),
          V("   Moment of Inertia", "1000.000000", "in^4"), V("   Elastic Modulus", "29000000.", "psi"),
          V("   Plastic Moment Capacity", "4000000.", "in-lb"),
          V("   Top Elastic Bending Stiffness", "2.9000E+10", "lbs-in^2"),
          V("   Bot Elastic Bending Stiffness", "0.0000", "lbs-in^2"),
          V("   Shear Capacity at top of section", "60000.", "lbs"),
          V("   Shear Capacity at bottom of section", "50000.", "lbs")}},
        {"general section in SI without a top shear capacity", kSI,
         [] {
             // Shape 9 lists plastic moments at top and bottom, 900 and 800 kN-m, and stiffnesses
             // of 2e7 x 0.002 = 40000 and 2e7 x 0.001 = 20000 kN-m^2.
             Elastic(12, 9);
             S.Sect_Elastic_Modulus(1) = 2.0e7;
             S.Sect_Inertia_Top(1) = 0.002;
             S.Sect_Inertia_Bottom(1) = 0.001;
             S.Sect_Plastic_Moment_Top(1) = 900.0;
             S.Sect_Plastic_Moment_Bottom(1) = 800.0;
             S.Sect_Shear_Capacity_Bottom(1) = 500.0;
         },
         {"   Section 1 is an elastic pile with a specified moment capacity",
          At(56, "=        General Section", "   Cross-sectional Shape"),
          V("   Length of section", "30.000000", "m"), V("   Width of top of section", "14.000000", "m"),
          V("   Width of bottom of section", "12.000000", "m"), V("   Top Area", "20.000000", "sq. m"),
          V("   Bottom Area", "15.000000", "sq. m"), V("   Moment of Inertia at Top", "0.002000", "m^4"),
          V("   Moment of Inertia at Bottom", "0.0010000", "m^4"),
          V("   Elastic Modulus", "20000000.", "kPa"),
          V("   Plastic Moment Capacity at Top", "900.000000", "kN-m"),
          V("   Plastic Moment Capacity at Bottom", "800.000000", "kN-m"),
          V("   Top Elastic Bending Stiffness", "40000.", "kN-m^2"),
          V("   Bot Elastic Bending Stiffness", "20000.", "kN-m^2"),
          V("   Shear Capacity at top of section", "0.0000", "kN"),
          V("   Shear Capacity at bottom of section", "0.0000", "kN")}},
        {"embedded pole: modulus in the stress unit, plastic moments", kUS, [] { Elastic(12, 6); },
         {"   Section 1 is an elastic pile with a specified moment capacity",
          At(56, "=   Embedded Pole", "   Cross-sectional Shape"),
          V("   Length of section", "30.000000", "ft"),
          V("   Diameter of drilled hole", "30.000000", "in"),
          V("   Diameter of pole at top of section", "14.000000", "in"),
          V("   Diameter of pole at bottom of section", "12.000000", "in"),
          V("   Area of pole at top of section", "20.000000", "sq. in"),
          V("   Area of pole area at bottom of section", "15.000000", "sq. in"),
          V("   Moment of inertia of pole at top of section", "1000.000000", "in^4"),
          V("   Moment of inertia of pole at bottom of section", "800.000000", "in^4"),
          V("   Elastic modulus of pole", "29000000.", "psi"),
          V("   Computed EI at top of section", "2.9000E+10", "lbs-in^2"),
          V("   Computed EI at bottom of section", "2.3200E+10", "lbs-in^2"),
          V("   Plastic moment capacity at top of section", "4000000.", "in-lb"),
          V("   Plastic moment capacity at bottom of section", "3500000.", "in-lb"),
          V("   Shear Capacity at top of section", "0.0000", "lbs"),
          V("   Shear Capacity at bottom of section", "0.0000", "lbs")}},
        {"strong AISC shape", kUS, [] { Elastic(12, 7); },
         {"   Section 1 is an elastic pile with a specified moment capacity",
          At(56, "= Strong AISC Section Pile", "   Cross-sectional Shape"),
          V("   Length of section", "30.000000", "ft"), Text256("   AISC Section Type", "HP"),
          Text256("   AISC Section Name", "HP14X73"), V("   Flange Width", "14.000000", "in"),
          V("   Section Depth", "0.500000", "in"), V("   Flange Thickness", "0.600000", "in"),
          V("   Web Thickness", "0.450000", "in"), V("   Section Area", "20.000000", "sq. in"),
          V("   Moment of Inertia", "1000.000000", "in^4"), V("   Elastic Modulus", "29000000.", "psi"),
          V("   Plastic Moment Capacity", "4000000.", "in-lb"),
          V("   Elastic Bending Stiffness", "2.9000E+10", "lbs-in^2"),
          V("   Shear Capacity at top of section", "0.0000", "lbs"),
          V("   Shear Capacity at bottom of section", "0.0000", "lbs")}},
        {"a shape outside 1 to 9 keeps its shear lines", kUS, [] { Elastic(12, 0); },
         {"   Section 1 is an elastic pile with a specified moment capacity",
          V("   Shear Capacity at top of section", "0.0000", "lbs"),
          V("   Shear Capacity at bottom of section", "0.0000", "lbs")}},
    });
    // Every type-12 section is marked, whatever its shape; a type-11 one is not.
    for (int shape : {0, 4, 9}) {
        // Each shape, including 0 which has no shape lines, is marked once
        // Mark_Elastic_Plastic_Curves runs over the type-12 section.
        Start(kUS);
        Elastic(12, shape);
        Mark_Elastic_Plastic_Curves();
        EXPECT_TRUE(S.b_Sect_MEI_Echoed(1)) << shape;
    }
    // A type-11 section with the same shape 4 stays unmarked.
    Start(kUS);
    Elastic(11, 4);
    Mark_Elastic_Plastic_Curves();
    EXPECT_FALSE(S.b_Sect_MEI_Echoed(1));
    Reset_Global_Tables();
}

TEST(PileEcho, GeneralLinesAndTheDiameterTable) {
    // Two sections, SI: 0.61 m is listed as 610.00 millimetres.
    Start(kSI);
    // The section count, pile length and ground depth feed the three general lines: 2 as an
    // integer, 25.5 as "25.500 m " with a trailing blank, and 1.25 as "1.2500 m".
    S.Num_Pile_Sections = 2;
    S.PileLength = 25.5;
    Layers.GroundSurfaceDepth = 1.25;
    Props.Num_Diameter_Points = 4;
    // Depth 10 appears twice, so the diameter steps from 0.61 to 0.4 there. The table lists each
    // row as given, with depth in metres and diameter in millimetres.
    const double depth[] = {0.0, 10.0, 10.0, 25.5};
    const double width[] = {0.61, 0.61, 0.4, 0.4};
    for (int r = 1; r <= 4; ++r) {
        Props.PropPointDepth(r) = depth[r - 1];
        Props.PropPointDiameter(r) = width[r - 1];
    }
    // With both sections of type 19, each section gets only its heading between two empty lines,
    // and the report ends in three empty lines.
    S.i_Sect_Type(1) = S.i_Sect_Type(2) = 19;  // no blocks
    const auto report = Capture_Report([] { Write_Pile_Properties(); });
    const std::string ruler(80, '-');
    const std::vector<std::string> want = {
        "", ruler, At(22, "Pile Structural Properties and Geometry"), ruler, "",
        At(56, "=            2", "Number of pile sections defined "),
        At(56, "=       25.500 m ", "Total length of pile "),
        At(56, "=       1.2500 m", "Depth of ground surface below top of pile"),
        "",
        "Pile diameters used for p-y curve computations are defined using 4 points.",
        "",
        "p-y curves are computed using pile diameter values interpolated with depth over ",
        "the length of the pile. A summary of values of pile diameter vs. depth follows.",
        "",
        "            Depth Below           Pile    ",
        "Point        Pile Head          Diameter  ",
        "               meters         millimeters ",
        "-----      -------------     -------------",
        "  1             0.000            610.00",
        "  2            10.000            610.00",
        "  3            10.000            400.00",
        "  4            25.500            400.00",
        "", "",
        "Input Structural Properties for Pile Sections:",
        "----------------------------------------------",
        "", "Pile Section No. 1:", "",
        "", "Pile Section No. 2:", "",
        "", "", "",
    };
    EXPECT_EQ(report, want);
    // The echo leaves the section counter to the section analysis.
    EXPECT_EQ(Err.i_Section, 0);

    // US customary: 24 in is listed as 24.0000 under "inches".
    Start(kUS);
    // Only row 2's depth is set; row 1 keeps the depth left by Start's reset, written as "0.000".
    Props.PropPointDepth(2) = 10.0;
    S.i_Sect_Type(1) = 19;
    const auto us = Capture_Report([] { Write_Pile_Properties(); });
    EXPECT_GE(Find_Line(us, " No.            feet             inches   "), 0);
    EXPECT_GE(Find_Line(us, "  1             0.000           24.0000"), 0);
    EXPECT_GE(Find_Line(us, "  2            10.000           24.0000"), 0);
    Reset_Global_Tables();
}

// Zero and negative last diameters must give the error box; a NaN and a small positive value must
// not.
TEST(PileEcho, ANonPositiveDiameterIsInputError27AfterAllBlocks) {
    const std::vector<std::string> box = {
        "", "**** Input Data Error No. 27 ****", "",
        "Problem:  Zero values for one of the following values were entered for ",
        "          one or more values of pile diameter.", "",
        "Solution: NONE of these values may be zero. Correct the pile property ",
        "          data in your input data.", ""};
    struct Case {
        const char* what;
        double last;
        bool error;
    };
    const Case cases[] = {{"zero", 0.0, true},
                          {"negative", -1.0, true},
                          {"not a number", std::nan(""), false},
                          {"positive", 0.001, false}};
    for (const Case& c : cases) {
        Start(kUS);
        // Section 1 has no block and section 2 is rectangular, so the only shear line in the
        // report is section 2's, and the box must follow it directly.
        S.Num_Pile_Sections = 2;
        S.i_Sect_Type(1) = 19;  // no block
        Props.Num_Diameter_Points = 4;
        Props.PropPointDiameter(3) = 24.0;
        // Rows 1 and 2 keep Start's 24.0, row 3 is set to 24.0, and only row 4 varies between
        // cases.
        Props.PropPointDiameter(4) = c.last;
        S.i_Sect_Type(2) = 0;
        S.Sect_Length(2) = 5.0;
        std::vector<std::string> messages;
        // The input stage judges the diameters; the echo writes the verdict.
        const auto report = Capture_Report(
            [] {
                // Check_Pile_Diameters runs before Write_Pile_Properties, which only writes the
                // verdict the check stored. The third argument of Capture_Report collects the
                // messages, and false keeps the decimal point.
                Check_Pile_Diameters();
                Write_Pile_Properties();
            },
            false, &messages);
        // The stored error number reads 127 in exactly the cases that write the "No. 27" box.
        EXPECT_EQ(Err.i_ErrorNumber, c.error ? 127 : 0) << c.what;
        if (!c.error) continue;
        // The box follows the last block, without the three closing lines.
        const int shear = Find_Line(report, V("   Shear capacity of section", "0.0000", "lbs"));
        ASSERT_GE(shear, 0);
        // The box takes the place of the three empty lines that otherwise close the last section,
        // and the same nine lines open the message list.
        EXPECT_EQ(std::vector<std::string>(report.begin() + shear + 1,
                                           report.begin() + shear + 1 + long(box.size())),
                  box);
        EXPECT_EQ(std::vector<std::string>(messages.begin(), messages.begin() + long(box.size())),
                  box);
    }
    Reset_Global_Tables();
}

// With the decimal comma, the SI diameter table lists 0.9 m as "900,00" millimetres at depth
// "12,000", and the shaft diameter line reads "0,900000".
TEST(PileEcho, DecimalComma) {
    Start(kSI);
    S.i_Sect_Type(1) = 1;
    S.Sect_Length(1) = 12.0;
    S.Sect_Diameter(1) = 0.9;
    Props.PropPointDiameter(1) = Props.PropPointDiameter(2) = 0.9;
    Props.PropPointDepth(2) = 12.0;
    const auto report = Capture_Report([] { Write_Pile_Properties(); }, true);
    EXPECT_GE(Find_Line(report, "  2            12,000            900,00"), 0);
    EXPECT_GE(Find_Line(report, V("   Shaft Diameter", "0,900000", "m")), 0);
    Reset_Global_Tables();
}

} // namespace
} // namespace quarn::test
