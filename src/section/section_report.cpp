// The "Dimensions and Properties" block of a section as its analysis will
// use it, and the table of its bars with their smallest clear spacing.
#include <cmath>
#include <string>

#include "common/error_state.hpp"
#include "common/model_keys.hpp"
#include "common/output_unit.hpp"
#include "common/pile_sections.hpp"
#include "common/report_primitives.hpp"
#include "common/unit_constants.hpp"
#include "common/unit_labels.hpp"
#include "section/section_analysis.hpp"
#include "section/section_report.hpp"
#include "section/section_work_state.hpp"

namespace quarn {

namespace {

// Modulus of rupture 7.5 sqrt(f'c) with f'c in psi; its SI twin in kPa.
constexpr double kRuptureUS = 7.5;
constexpr double kRuptureSI = 51.7106796825;
// Bars closer than this are taken as the same place.
constexpr double kSameBarPlace = 1e-4;
// A coordinate this small prints as zero.
constexpr double kZeroCoordinate = 9.9999e-6;

// Read-only aliases of the shared section work state and the section table. Every block below
// takes its record from the table through Err.i_Section, so the report always describes whichever
// section the driver has made current.
const SectionWorkState& W = SectionWork;
const PileSection& P = Sections;

// Any code other than Keys.i_USCS takes the SI branch of every helper.
bool US() { return W.i_SectionCode == Keys.i_USCS; }
// These are the section's blank-padded Text<8> unit labels, passed on as views.
std::string_view L() { return W.Sect_Label_Length.view(); }
std::string_view Area_Unit() { return W.Sect_Label_Area.view(); }
std::string_view Inertia_Unit() { return W.Sect_Label_Inertia.view(); }

// Label, "= " in columns 56 and 57, the value in 12 columns, the unit.
void Property(const char* label, double value, std::string_view unit) {
    Unit6.Put(label, T(56), "= ");
    Write_Real_In_Width(value, 12);
    Write_Trimmed_String(unit);
}

// A stress of the concrete-pile blocks: psi in US customary runs (the
// working ksi times 1000), the section's kPa in SI runs.
void Stress(const char* label, double ksi_or_kpa) {
    // The label comes from the run's Units in US customary runs and from the section's own stress
    // label in SI runs, so the unit always matches the number printed.
    if (US()) Property(label, ksi_or_kpa * kPsiPerKsi, Units.Unit_Stress.view());
    else Property(label, ksi_or_kpa, W.Sect_Label_Stress.view());
}

void Length_Line() {
    // The record holds the length in inches in US runs, so it is divided by kInchesPerFoot to
    // print feet: 360 in prints as 30 ft. SI lengths print as held, in metres. The unit text is
    // fixed here rather than taken from the section labels.
    const int s = Err.i_Section;
    Unit6.Put("Length of Section", T(56), "= ");
    Write_Real_In_Width(US() ? P.Sect_Length(s) / kInchesPerFoot : P.Sect_Length(s), 12);
    Write_String(US() ? " ft" : " m");
}

// Only a count of exactly 1 prints "bar", so zero prints "bars". The trailing blanks give both
// words the same width.
void Count_Line(const char* label, int count) {
    Unit6.Put(label, T(56), "= ");
    Write_Integer_In_Width(count, 12);
    Write_String(count == 1 ? " bar    " : " bars   ");
}

// The value prints in 12 columns with two decimals: 1.178 prints as 1.18.
void Percent_Line(const char* label, double value) {
    Unit6.Line(label, T(56), "= ", F(value, 12, 2), " percent");
}

// The block opens with a blank line, the title, a dash ruler of `ruler` characters and a blank
// line. A null title leaves only the ruler, which is what an out-of-range core type gets at 262.
void Heading(const char* title, int ruler) {
    Unit6.End_Line();
    if (title != nullptr) Unit6.Line(title);
    Unit6.Line(std::string(std::size_t(ruler), '-'));
    Unit6.End_Line();
}

// The sum runs over the per-bar areas, not Bar_Area_Single. The count is clamped to
// kMaxSectionBars so the array is never read past its end, and a count of zero or less gives 0.
double Bar_Steel_Area() {
    double as = 0.0;
    const int n = W.Num_Bars < kMaxSectionBars ? W.Num_Bars : kMaxSectionBars;
    for (int i = 1; i <= n; ++i) as += W.Bar_Area(i);
    return as;
}

// Both values go through Stress, so US runs print them in psi.
void Bar_Stress_Lines() {
    Stress("Yield Stress of Reinforcing Bars", W.Rebar_Fy);
    Stress("Modulus of Elasticity of Reinforcing Bars", W.Rebar_Es);
}

// Spacing and aggregate lines of a circle of bars the program placed.
void Spacing_Lines() {
    const int s = Err.i_Section;
    Property("Edge-to-Edge Bar Spacing", W.Bar_Edge_Spacing, L());
    Property("Maximum Concrete Aggregate Size", P.Sect_Aggregate_Size(s), L());
    // The ratio line is written only for a positive aggregate size, so a zero size never divides.
    // For example, a spacing of 3 with an aggregate of 0.75 prints 4.00.
    if (P.Sect_Aggregate_Size(s) > 0.0)
        Unit6.Line("Ratio of Bar Spacing to Aggregate Size", T(56), "= ",
                   F(W.Bar_Edge_Spacing / P.Sect_Aggregate_Size(s), 12, 2));
}

void Offset_Line() {
    Property("Offset of Center of Rebar Cage from Center of Pile",
             P.Sect_Rebar_Last_Value(Err.i_Section), L());
}

void Confinement_Lines() {
    const int s = Err.i_Section;
    // Unconfined sections add nothing. Confinement integer 1 equal to 1 means a spiral, and any
    // other value means a hoop.
    if (!P.b_Sect_Confined(s)) return;
    Unit6.Line("Confined Section");
    Unit6.Line(P.i_Sect_Confinement_Ints(1, s) == 1 ? "Type: Spiral" : "Type: Hoop");
    Unit6.Put("Number of Transverse Bars (per spacing)", T(56), "= ");
    Write_Integer_In_Width(P.i_Sect_Confinement_Ints(3, s), 12);
    Write_Blank_Line();
    Property("Spacing of Transverse Bars", P.Sect_Confinement_Values(7, s), L());
    // The US unit is the literal "psi", and the value prints as held in the record with no ksi
    // conversion.
    Property("Yield Stress of Transverse Bars", P.Sect_Confinement_Values(3, s),
             US() ? std::string_view("psi") : W.Sect_Label_Stress.view());
    // The total is the number of transverse bars per spacing times confinement value 1. For
    // example, 2 bars of 0.2 give 0.4.
    Property("Total Area of Confinement Steel",
             P.i_Sect_Confinement_Ints(3, s) * P.Sect_Confinement_Values(1, s), Area_Unit());
}

void Rectangular_Block() {
    const int s = Err.i_Section;
    Heading("Dimensions and Properties of Rectangular Concrete Pile:", 55);
    Length_Line();
    // Depth is the record's second steel dimension and width its first, which is the reverse of
    // their order on the lines.
    Property("Depth of Section", P.Sect_Steel_Dim2(s), L());
    Property("Width of Section", P.Sect_Steel_Dim1(s), L());
    // Cover is printed only when the program placed the bars, on either the circle or the
    // rectangle layout.
    if (W.b_Bars_Placed_By_Program || W.b_Bars_Placed_Rectangular)
        Property("Concrete Cover Thickness (to edge of long. rebar)", W.Rebar_Cover, L());
    Count_Line("Number of Reinforcing Bars", W.Num_Bars);
    Bar_Stress_Lines();
    Stress("Compressive Strength of Concrete", W.Fc);
    // A tensile strength given is printed as the input gives it (psi or kPa).
    const double rupture = W.b_Fr_Given ? -P.Sect_Concrete_Tensile_Strength(s)
                           : US()       ? -kRuptureUS * std::sqrt(kPsiPerKsi * W.Fc)
                                        : -kRuptureSI * std::sqrt(kPsiPerKsi * W.Fc / kKPaPerKsi);
    Property("Modulus of Rupture of Concrete", rupture,
             US() ? std::string_view("psi") : W.Sect_Label_Stress.view());
    // The gross area is depth times width, and the steel ratio is 100·As/gross.
    const double gross = P.Sect_Steel_Dim2(s) * P.Sect_Steel_Dim1(s);
    const double as = Bar_Steel_Area();
    Property("Gross Area of Pile", gross, Area_Unit());
    Property("Total Area of Reinforcing Steel", as, Area_Unit());
    Property("Area Ratio of Steel Reinforcement", 100.0 * as / gross, "percent");
    Confinement_Lines();
}

void Drilled_Shaft_Block() {
    const int s = Err.i_Section;
    const double D = P.Sect_Diameter(s);
    const bool placed = W.b_Bars_Placed_By_Program;
    Heading("Dimensions and Properties of Drilled Shaft (Bored Pile):", 56);
    Length_Line();
    Property("Shaft Diameter ", D, L());
    if (placed) Property("Concrete Cover Thickness (to edge of long. rebar)", W.Rebar_Cover, L());
    Count_Line("Number of Reinforcing Bars", W.Num_Bars);
    Bar_Stress_Lines();
    // The gross area is the full circle π·D²/4. For example, D = 36 in gives 1017.9 sq in, and 12
    // bars of 1.0 sq in then give 1.18 percent.
    const double gross = kPi * D * D / 4.0;
    const double as = Bar_Steel_Area();
    Property("Gross Area of Shaft", gross, Area_Unit());
    Property("Total Area of Reinforcing Steel", as, Area_Unit());
    Percent_Line("Area Ratio of Steel Reinforcement ", 100.0 * as / gross);
    // The spacing lines follow only a circle layout the program placed. Bars on a rectangle layout
    // or input by the user skip them, but the offset line is always written.
    if (placed) Spacing_Lines();
    Offset_Line();
    Confinement_Lines();
}

void Cased_Shaft_Block() {
    const int s = Err.i_Section;
    const double D = P.Sect_Diameter(s);
    const bool placed = W.b_Bars_Placed_By_Program;
    Heading("Dimensions and Properties of Drilled Shaft (Bored Pile) with Permanent Casing:", 78);
    Length_Line();
    Property("Outer Diameter of Casing", D, L());
    if (placed) Property("Concrete Cover Thickness Inside Casing", W.Rebar_Cover, L());
    Property("Casing Wall Thickness", W.Casing_Wall_Thickness, L());
    Property("Moment of Inertia of Steel Casing", W.Casing_Inertia, Inertia_Unit());
    Stress("Yield Stress of Casing", W.Steel_Fy);
    Stress("Elastic Modulus of Casing", W.Steel_E);
    Count_Line("Number of Reinforcing Bars", W.Num_Bars);
    Property("Area of Single Reinforcing Bar", W.Bar_Area_Single, Area_Unit());
    if (placed) Spacing_Lines();
    Offset_Line();
    Bar_Stress_Lines();
    const double gross = kPi * D * D / 4.0;
    const double as = Bar_Steel_Area();
    Property("Gross Area of Pile", gross, Area_Unit());
    // The concrete is what is left inside the outer diameter once the casing wall and the bars are
    // taken out.
    Property("Area of Concrete", gross - W.Casing_Area - as, Area_Unit());
    Property("Cross-sectional Area of Steel Casing", W.Casing_Area, Area_Unit());
    Property("Area of All Steel (Casing and Bars)", as + W.Casing_Area, Area_Unit());
    Percent_Line("Area Ratio of All Steel to Gross Area of Pile",
                 100.0 * (as + W.Casing_Area) / gross);
}

void Cased_Shaft_With_Core_Block() {
    const int s = Err.i_Section;
    const double D = P.Sect_Diameter(s);
    const bool placed = W.b_Bars_Placed_By_Program;
    // The pipe or H dimension lines are chosen by the core flag. The title is chosen separately by
    // the core type index, 0 for a pipe and 1 to 4 for the H and AISC axes.
    const bool pipe = P.b_Sect_Has_Core(s);
    const char* titles[] = {
        "Dimensions and Properties of Drilled Shaft (Bored Pile) with Casing and Pipe Core:",
        "Dimensions and Properties of Drilled Shaft (Bored Pile) with Casing and H Strong Axis "
        "Core/Insert:",
        "Dimensions and Properties of Drilled Shaft (Bored Pile) with Casing and H Weak Axis "
        "Core/Insert:",
        "Dimensions and Properties of Drilled Shaft (Bored Pile) with Casing and AISC Strong Axis "
        "Core/Insert:",
        "Dimensions and Properties of Drilled Shaft (Bored Pile) with Casing and AISC Weak Axis "
        "Core/Insert:"};
    const int core = P.i_Sect_Core_Type(s);
    // A core type outside 0 to 4 gets no title, only the ruler.
    Heading(core >= 0 && core <= 4 ? titles[core] : nullptr, 84);
    Length_Line();
    Property("Outside Diameter of Casing", D, L());
    if (placed) Property("Concrete Cover Thickness Inside Casing", W.Rebar_Cover, L());
    Property("Casing Wall Thickness", W.Casing_Wall_Thickness, L());
    Property("Moment of Inertia of Steel Casing", W.Casing_Inertia, Inertia_Unit());
    if (pipe) {
        Property("Outside Diameter of Core", P.Sect_Core_Dim1(s), L());
        Property("Core Wall Thickness", P.Sect_Core_Dim2(s), L());
    } else {
        Property("Width Flange of Core/Insert", P.Sect_Steel_Dim1(s), L());
        Property("Depth of Core/Insert       ", P.Sect_Steel_Dim2(s), L());
        Property("Flange Thickness of Core/Insert", P.Sect_Flange_Thickness(s), L());
        Property("Web Thickness of Core/Insert", P.Sect_Web_Thickness(s), L());
    }
    Property("Moment of Inertia of Steel Core/Insert", W.Core_Inertia, Inertia_Unit());
    Stress("Yield Stress of Casing", W.Steel_Fy);
    Stress("Elastic Modulus of Casing", W.Steel_E);
    Stress("Yield Stress of Core/Insert", W.Shape_Fy);
    Stress("Elastic Modulus of Core/Insert", W.Shape_E);
    Count_Line("Number of Reinforcing Bars", W.Num_Bars);
    const double as = Bar_Steel_Area();
    // With no bars, the area, spacing, offset and bar stress lines are all left out.
    if (W.Num_Bars >= 1) {
        Property("Area of Single Reinforcing Bar", W.Bar_Area_Single, Area_Unit());
        Property("Area of All Reinforcing Bars", as, Area_Unit());
        if (placed) Spacing_Lines();
        Offset_Line();
        Bar_Stress_Lines();
    }
    const double gross = kPi * D * D / 4.0;
    // A void core takes its whole outline out of the concrete, a filled
    // one only its steel.
    double core_out = W.Core_Area;
    // For a pipe core of 12 in outer diameter left void, π·144/4 ≈ 113.1 sq in leaves the
    // concrete. Filled, only the ring area Core_Area does. A void H core removes Shape_Area.
    if (!W.b_Core_Filled)
        core_out = pipe ? kPi * P.Sect_Core_Dim1(s) * P.Sect_Core_Dim1(s) / 4.0 : W.Shape_Area;
    Property("Gross Area of Pile", gross, Area_Unit());
    Property("Area of Concrete", gross - as - W.Casing_Area - core_out, Area_Unit());
    Property("Cross-sectional Area of Steel Casing", W.Casing_Area, Area_Unit());
    Property("Cross-sectional Area of Steel Core/Insert", W.Core_Area, Area_Unit());
    // All steel is the casing, the bars and the core steel. The core is counted at Core_Area
    // whether or not it is filled.
    const double all = W.Casing_Area + as + W.Core_Area;
    Property("Area of All Steel (Casing, Core/Insert, and Bars)", all, Area_Unit());
    Percent_Line("Area Ratio of All Steel to Gross Area", 100.0 * all / gross);
    Unit6.End_Line();
    Unit6.Line(W.b_Core_Filled ? "Note that the core is assumed to be filled with concrete."
                               : "Note that the core is assumed to be void of concrete.");
}

void Steel_Block(int type) {
    const int s = Err.i_Section;
    // An AISC type counts as a pipe only when the record's AISC kind is the pipe kind. It then
    // gets the diameter and wall lines and the pipe title.
    const bool aisc_pipe = (type == kSectAISCStrong || type == kSectAISCWeak) &&
                           P.i_Sect_AISC_Kind(s) == kAISCPipeKind;
    const bool pipe = type == kSectSteelPipe || aisc_pipe;
    const char* title = "Dimensions and Properties of Steel Pipe Pile:";
    if (aisc_pipe) title = "Dimensions and Properties of Steel AISC Pipe:";
    else if (type == kSectHStrong) title = "Dimensions and Properties of Steel H Strong Axis:";
    else if (type == kSectHWeak) title = "Dimensions and Properties of Steel H Weak Axis:";
    else if (type == kSectAISCStrong) title = "Dimensions and Properties of Steel AISC Strong Axis:";
    else if (type == kSectAISCWeak) title = "Dimensions and Properties of Steel AISC Weak Axis:";
    Heading(title, 45);
    Length_Line();
    if (pipe) {
        Property("Outer Diameter of Pipe", P.Sect_Diameter(s), L());
        Property("Pipe Wall Thickness", P.Sect_Wall_Thickness(s), L());
    } else {
        Property("Flange Width       ", P.Sect_Steel_Dim1(s), L());
        Property("Section Depth      ", P.Sect_Steel_Dim2(s), L());
        Property("Flange Thickness   ", P.Sect_Flange_Thickness(s), L());
        Property("Web Thickness      ", P.Sect_Web_Thickness(s), L());
    }
    // Steel blocks print stresses as the working values with the section's stress label, not
    // converted to psi as the concrete blocks do.
    const std::string_view stress = W.Sect_Label_Stress.view();
    // The line names the steel the block describes.
    const char* steel = "Yield Stress of Pipe";
    // H types name the H-pile, other non-pipe AISC shapes name the shape, and pipes, including
    // AISC pipes, keep the pipe label.
    if (type == kSectHStrong || type == kSectHWeak) steel = "Yield Stress of H-Pile";
    else if (!pipe) steel = "Yield Stress of Shape";
    Property(steel, W.Steel_Fy, stress);
    Property("Elastic Modulus", W.Steel_E, stress);
    Property("Cross-sectional Area", W.Shape_Area, Area_Unit());
    Property("Moment of Inertia", W.Section_Inertia, Inertia_Unit());
    Property("Elastic Bending Stiffness", W.Steel_E * W.Section_Inertia,
             Units.Unit_Bending_Stiffness.view());
    // The cubed unit is built from the trimmed length label, so "in" becomes "in^3".
    const std::string cubed = std::string(W.Sect_Label_Length.trimmed()) + "^3";
    Property("Plastic Modulus, Z", W.Plastic_Modulus, cubed);
    Property("Plastic Moment Capacity = Fy Z", W.Steel_Fy * W.Plastic_Modulus,
             Units.Unit_Moment.trimmed());
}

// "label = value unit" with the value in F10.3, as the prestressed blocks
// write their dimensions; `gap` adds the empty line that follows some.
void Dimension_Line(const char* label, double value, bool gap = false) {
    // The value prints in F10.3, followed by one blank and the run's trimmed length unit.
    Unit6.Line(label, T(56), "= ", F(value, 10, 3), X(1), Units.Unit_Length.trimmed());
    if (gap) Unit6.End_Line();
}

void Prestressed_Block(int type) {
    const int s = Err.i_Section;
    const double D = P.Sect_Diameter(s);
    switch (type) {
    case kSectRoundPrestressed:
        Heading("Dimensions and Properties of Circular Prestressed Pile:", 55);
        Length_Line();
        // Only the solid round pile prints its diameter through Property. The other kinds print
        // theirs with Dimension_Line.
        Property("Diameter", D, Units.Unit_Length.view());
        break;
    case kSectRoundPrestressedVoid:
        Heading("Dimensions and Properties of Hollow Core Circular Prestressed Pile:", 67);
        Length_Line();
        Dimension_Line("Outside Diameter", D);
        Dimension_Line("Inside Diameter ", P.Sect_Void_Diameter(s), true);
        break;
    case kSectSquarePrestressed:
        Heading("Dimensions of Square Prestressed Pile Section:", 46);
        Length_Line();
        Dimension_Line("Pile Width    ", D);
        Dimension_Line("Corner Chamfer", P.Sect_Corner_Chamfer(s), true);
        break;
    case kSectSquarePrestressedVoid:
        Heading("Dimensions and Properties of Square Prestressed Pile Section with Hollow Core:",
                78);
        Length_Line();
        Dimension_Line("Pile Width", D);
        Dimension_Line("Corner Chamfer", P.Sect_Corner_Chamfer(s), true);
        Dimension_Line("Inside Void Diameter", P.Sect_Void_Diameter(s));
        break;
    case kSectOctagonalPrestressed:
        Heading("Dimensions and Properties of Octagonal Prestressed Pile:", 56);
        Length_Line();
        Dimension_Line("Pile Width", D);
        break;
    // The only type left from the dispatch is the hollow octagonal pile, so it takes the default.
    // None of these blocks prints strands or stresses.
    default:
        Heading("Dimensions and Properties of Octagonal Prestressed Pile Section with Hollow "
                "Core:",
                81);
        Length_Line();
        Dimension_Line("Pile Width", D);
        Dimension_Line("Inside Void Diameter", P.Sect_Void_Diameter(s));
        break;
    }
}

// Clear spacing of bars i and j.
double Clear_Spacing(int i, int j) {
    const double dx = W.Bar_X(i) - W.Bar_X(j);
    const double dy = W.Bar_Y(i) - W.Bar_Y(j);
    // Half of each diameter comes off the centre distance. Bars of 1.0 diameter with centres 4.0
    // apart give 3.0, and overlapping bars give a negative value.
    return std::sqrt(dx * dx + dy * dy) - (W.Bar_Diameter(i) + W.Bar_Diameter(j)) / 2.0;
}

void Coordinate(double v) {
    // A coordinate within ±9.9999e-6 prints as 0.00000 in F12.5, so a tiny residue is not printed
    // in E or signed form.
    if (std::fabs(v) <= kZeroCoordinate) Unit6.Put(F(0.0, 12, 5));
    else Write_Real_In_Width(v, 12);
}

} // namespace

void Compute_Min_Bar_Spacing(double& spacing, int& bar_a, int& bar_b) {
    const int n = W.Num_Bars < kMaxSectionBars ? W.Num_Bars : kMaxSectionBars;
    // The bar count is clamped first. With fewer than two bars the spacing is 0, and both bar
    // numbers report the unclamped Num_Bars.
    if (n < 2) {
        spacing = 0.0;
        bar_a = W.Num_Bars;
        bar_b = W.Num_Bars;
        return;
    }
    const int per = W.Bars_Per_Bundle;
    // Bars of a program-placed layout come in consecutive bundles, and bar i belongs to bundle
    // (i-1)/per. With per = 2, bars 1 and 2 are bundle 0 and bars 3 and 4 are bundle 1.
    const bool bundled = (W.b_Bars_Placed_By_Program || W.b_Bars_Placed_Rectangular) && per > 1;
    // The seed pair is bar 1 against bar per+1, the first bar of the second bundle, so it needs
    // per+1 ≤ n. Otherwise the plain search below runs. The seed is taken without the 1e-4 test.
    if (bundled && per + 1 <= n) {
        bar_a = 1;
        bar_b = per + 1;
        spacing = Clear_Spacing(bar_a, bar_b);
        // Every ordered pair is visited, so each pair is seen twice. Because the comparison is
        // strict, the first find stands and this search always reports bar_a < bar_b.
        for (int i = 1; i <= n; ++i) {
            for (int j = 1; j <= n; ++j) {
                if ((i - 1) / per == (j - 1) / per) continue;
                const double d = Clear_Spacing(i, j);
                // Pairs that touch or overlap never replace the minimum. This includes coincident
                // bars, whose clear spacing is minus their diameter.
                if (d > kSameBarPlace && d < spacing) {
                    spacing = d;
                    bar_a = i;
                    bar_b = j;
                }
            }
        }
        return;
    }
    // The plain search seeds on bars 1 and 2, then walks the lower triangle once per pair. A later
    // minimum is therefore reported with bar_a > bar_b, for example "between bars 5 and 4".
    bar_a = 1;
    bar_b = 2;
    spacing = Clear_Spacing(1, 2);
    for (int i = 2; i <= n; ++i) {
        for (int j = 1; j < i; ++j) {
            const double d = Clear_Spacing(i, j);
            if (d > kSameBarPlace && d < spacing) {
                spacing = d;
                bar_a = i;
                bar_b = j;
            }
        }
    }
}

void Write_Section_Properties() {
    // The block is chosen by the section type of the input, not by SectionKind. All five steel
    // types share one block and all six prestressed types share another.
    const int type = P.i_Sect_Type(Err.i_Section);
    switch (type) {
    case kSectRectangularConcrete: Rectangular_Block(); break;
    case kSectDrilledShaft: Drilled_Shaft_Block(); break;
    case kSectCasedShaft: Cased_Shaft_Block(); break;
    case kSectCasedShaftWithCore: Cased_Shaft_With_Core_Block(); break;
    case kSectSteelPipe:
    case kSectHStrong:
    case kSectHWeak:
    case kSectAISCStrong:
    case kSectAISCWeak: Steel_Block(type); break;
    case kSectRoundPrestressed:
    case kSectRoundPrestressedVoid:
    case kSectSquarePrestressed:
    case kSectSquarePrestressedVoid:
    case kSectOctagonalPrestressed:
    case kSectOctagonalPrestressedVoid: Prestressed_Block(type); break;
    default: break;  // elastic, elastic-plastic, user curves, micropile: no block
    }
}

void Write_ElastoPlastic_Note() {
    if (W.b_Compute_ElastoPlastic)
        Unit6.Line("Compute Equivalent Elastoplastic (CALTRANS) Moment Curvature");
}

void Write_Rebar_Table() {
    // A section without bars writes no table at all. The rows are clamped to kMaxSectionBars, as
    // in the area sum.
    if (W.Num_Bars <= 0) return;
    const bool us = US();
    Unit6.Line("Reinforcing Bar Dimensions and Positions Used in Computations:");
    Unit6.End_Line();
    Unit6.Line("     Bar          Bar Diam.      Bar Area          X              Y     ");
    Unit6.Line(us ? "    Number         inches         sq. in.        inches         inches  "
                  : "    Number         meters         sq. m.         meters         meters  ");
    Unit6.Line("  ----------     ----------     ----------     ----------     ----------");
    const int n = W.Num_Bars < kMaxSectionBars ? W.Num_Bars : kMaxSectionBars;
    for (int i = 1; i <= n; ++i) {
        Write_Integer_In_Width(i, 7);
        Write_PY_Row_Prefix(8);
        Write_Real_In_Width(W.Bar_Diameter(i), 12);
        Write_PY_Row_Prefix(3);
        // A circle layout the program placed prints Bar_Area_Single on every row. Every other
        // layout prints each bar's own area.
        Write_Real_In_Width(W.b_Bars_Placed_By_Program ? W.Bar_Area_Single : W.Bar_Area(i), 12);
        Write_PY_Row_Prefix(3);
        Coordinate(W.Bar_X(i));
        Write_PY_Row_Prefix(3);
        Coordinate(W.Bar_Y(i));
        Write_Blank_Line();
    }
    Unit6.End_Line();
    Unit6.End_Line();
    // A program-placed layout of either kind takes precedence, so the offset note appears only for
    // bars input by the user.
    if (W.b_Bars_Placed_By_Program || W.b_Bars_Placed_Rectangular)
        Unit6.Line("NOTE: The positions of the above rebars were computed by Quarn");
    else if (W.b_Cage_Offset)
        Unit6.Line("NOTE: The positions of the above rebars were input by the user and offset "
                   "was applied");
    else
        Unit6.Line("NOTE: The positions of the above rebars were input by the user");
    Unit6.End_Line();

    // The spacing search runs only for two or more bars. Program-placed bundles exclude pairs
    // within a bundle.
    if (W.Num_Bars < 2) return;
    double spacing = 0.0;
    int a = 0;
    int b = 0;
    Compute_Min_Bar_Spacing(spacing, a, b);
    // SI spacings held in metres print in millimetres with two decimals, so 0.075 m prints as
    // 75.00 millimeters.
    if (us)
        Unit6.Line("Minimum spacing between any two bars not equal to zero = ", F_Held(spacing, 6, 3),
                   " inches");
    else
        Unit6.Line("Minimum spacing between any two bars not equal to zero = ",
                   F_Held(spacing * kMillimetresPerMetre, 6, 2), " millimeters");
    Unit6.Line("between bars ", I0(a), " and ", I0(b), ".");
    Unit6.End_Line();
    // This ratio uses the work state's Max_Aggregate_Size rather than the record value used by
    // Spacing_Lines. A size of exactly zero skips it.
    if (W.Max_Aggregate_Size != 0.0) {
        Unit6.Line("Ratio of bar spacing to maximum aggregate size = ",
                   F0(spacing / W.Max_Aggregate_Size, 2));
        Unit6.End_Line();
    }
}

} // namespace quarn
