// The blocks of elastic sections (type 11) and of elastic sections with a
// plastic moment capacity (type 12): the shape, then the properties that the
// shape is given by, line by line. E times I is formed here for the report
// only.
#include <initializer_list>
#include <string>

#include "common/output_unit.hpp"
#include "common/pile_sections.hpp"
#include "common/unit_labels.hpp"
#include "report/echo_format.hpp"
#include "report/pile_echo.hpp"

namespace quarn {

namespace {

// A namespace-scope reference, so the captureless lambdas of kLines, which must convert to plain
// function pointers, can still read the section table.
const PileSection& S = Sections;

// Selects the unit text printed after a value line. Unit_Text maps each kind to the labels of the
// current run.
enum class UnitKind { LargeLength, Length, Area, Inertia, Modulus, ForcePerArea, Moment, Stiffness };

// Builds a compound unit from the run's force and length labels. With force F and length L, area
// gives "sq. L", inertia "L^4" and stiffness "F-L^2". ForcePerArea gives "F" + slash + "L^2" only
// when the pole flag is set, and the stress label otherwise.
std::string Unit_Text(UnitKind kind, bool pole_force_per_area) {
    const std::string len(Units.Unit_Length.trimmed());
    const std::string force(Units.Unit_Force.trimmed());
    switch (kind) {
    case UnitKind::LargeLength: return std::string(Units.Unit_Length_Large.trimmed());
    case UnitKind::Length: return len;
    case UnitKind::Area: return "sq. " + len;
    case UnitKind::Inertia: return len + "^4";
    case UnitKind::ForcePerArea:
        if (pole_force_per_area) return force + std::string(Units.Unit_Slash.trimmed()) + len + "^2";
        return std::string(Units.Unit_Stress.trimmed());
    case UnitKind::Modulus: return std::string(Units.Unit_Stress.trimmed());
    case UnitKind::Moment: return std::string(Units.Unit_Moment_Short.trimmed());
    case UnitKind::Stiffness: return force + "-" + len + "^2";
    }
    // Reached only for a kind outside the enumerators, which yields an empty unit.
    return {};
}

// A label, an accessor that reads the value for section s, and the unit kind to print after it.
struct ValueLine {
    const char* label;
    double (*value)(int s);
    UnitKind unit;
};

// Used by both modulus lines and by every EI product, so all of them read the same modulus.
double E(int s) { return S.Sect_Elastic_Modulus(s); }

// The value lines, numbered as the blocks below name them (entry 0 unused).
const ValueLine kLines[] = {
    {nullptr, nullptr, UnitKind::Length},
    {"   Length of section", [](int s) { return S.Sect_Length(s); }, UnitKind::LargeLength},
    {"   Width of top of section", [](int s) { return S.Sect_Width_Top(s); }, UnitKind::Length},
    {"   Width of bottom of section", [](int s) { return S.Sect_Width_Bottom(s); }, UnitKind::Length},
    {"   Top Section Depth", [](int s) { return S.Sect_Depth_Top(s); }, UnitKind::Length},
    {"   Bottom Section Depth", [](int s) { return S.Sect_Depth_Bottom(s); }, UnitKind::Length},
    {"   Wall Thickness at Top", [](int s) { return S.Sect_Depth_Top(s); }, UnitKind::Length},
    {"   Wall Thickness at Bottom", [](int s) { return S.Sect_Depth_Bottom(s); }, UnitKind::Length},
    {"   Top Area", [](int s) { return S.Sect_Area_Top(s); }, UnitKind::Area},
    {"   Bottom Area", [](int s) { return S.Sect_Area_Bottom(s); }, UnitKind::Area},
    {"   Moment of Inertia at Top", [](int s) { return S.Sect_Inertia_Top(s); }, UnitKind::Inertia},
    {"   Moment of Inertia at Bottom", [](int s) { return S.Sect_Inertia_Bottom(s); },
     UnitKind::Inertia},
    {"   Elastic Modulus", E, UnitKind::Modulus},
    {"   Flange Width", [](int s) { return S.Sect_Width_Top(s); }, UnitKind::Length},
    {"   Section Depth", [](int s) { return S.Sect_Depth_Top(s); }, UnitKind::Length},
    {"   Flange Thickness", [](int s) { return S.Sect_Flange_Thickness(s); }, UnitKind::Length},
    {"   Web Thickness", [](int s) { return S.Sect_Web_Thickness(s); }, UnitKind::Length},
    {"   Section Area", [](int s) { return S.Sect_Area_Top(s); }, UnitKind::Area},
    {"   Moment of Inertia", [](int s) { return S.Sect_Inertia_Top(s); }, UnitKind::Inertia},
    {"   Width of section", [](int s) { return S.Sect_Width_Top(s); }, UnitKind::Length},
    {"   Wall Thickness", [](int s) { return S.Sect_Depth_Top(s); }, UnitKind::Length},
    {"   Diameter of drilled hole", [](int s) { return S.Sect_Diameter(s); }, UnitKind::Length},
    {"   Diameter of pole at top of section", [](int s) { return S.Sect_Width_Top(s); },
     UnitKind::Length},
    {"   Diameter of pole at bottom of section", [](int s) { return S.Sect_Width_Bottom(s); },
     UnitKind::Length},
    {"   Area of pole at top of section", [](int s) { return S.Sect_Area_Top(s); }, UnitKind::Area},
    {"   Area of pole area at bottom of section", [](int s) { return S.Sect_Area_Bottom(s); },
     UnitKind::Area},
    {"   Moment of inertia of pole at top of section", [](int s) { return S.Sect_Inertia_Top(s); },
     UnitKind::Inertia},
    {"   Moment of inertia of pole at bottom of section",
     [](int s) { return S.Sect_Inertia_Bottom(s); }, UnitKind::Inertia},
    {"   Elastic modulus of pole", E, UnitKind::ForcePerArea},
    {"   Computed EI at top of section", [](int s) { return E(s) * S.Sect_Inertia_Top(s); },
     UnitKind::Stiffness},
    {"   Computed EI at bottom of section", [](int s) { return E(s) * S.Sect_Inertia_Bottom(s); },
     UnitKind::Stiffness},
    {"   Plastic moment capacity at top of section",
     [](int s) { return S.Sect_Plastic_Moment_Top(s); }, UnitKind::Moment},
    {"   Plastic moment capacity at bottom of section",
     [](int s) { return S.Sect_Plastic_Moment_Bottom(s); }, UnitKind::Moment},
    {"   Plastic Moment Capacity at Top", [](int s) { return S.Sect_Plastic_Moment_Top(s); },
     UnitKind::Moment},
    {"   Plastic Moment Capacity at Bottom", [](int s) { return S.Sect_Plastic_Moment_Bottom(s); },
     UnitKind::Moment},
    {"   Plastic Moment Capacity", [](int s) { return S.Sect_Plastic_Moment_Top(s); },
     UnitKind::Moment},
    {"   Top Elastic Bending Stiffness", [](int s) { return E(s) * S.Sect_Inertia_Top(s); },
     UnitKind::Stiffness},
    {"   Bot Elastic Bending Stiffness", [](int s) { return E(s) * S.Sect_Inertia_Bottom(s); },
     UnitKind::Stiffness},
    {"   Elastic Bending Stiffness", [](int s) { return E(s) * S.Sect_Inertia_Top(s); },
     UnitKind::Stiffness},
};

// Entries 0 to 38 are addressed by number from the lists in the blocks below. Inserting or
// removing an entry shifts every later number, and this count catches that. Entries 6, 7 and 20
// read the same depth accessors as entries 4 and 5, and no shape lists both pairs.
static_assert(sizeof kLines / sizeof kLines[0] == 39);

// In a list of lines: the AISC text lines, and the dimension lines that
// depend on whether the AISC shape is a pipe.
constexpr int kAISCTexts = -1;
// Negative markers, so they can never equal a table index in a list.
constexpr int kAISCDimensions = -2;

// Walks a list in order. A number prints that kLines entry through Write_Value_Line, with a blank
// before the unit. The AISC text marker prints type and name. The dimension marker recurses: a
// pipe kind gives width and wall thickness (19, 20), any other kind flange width, depth and
// thicknesses (13 to 16).
void Write_Lines(int s, std::initializer_list<int> lines, bool pole_force_per_area) {
    for (int v : lines) {
        if (v == kAISCTexts) {
            Unit6.Line("   AISC Section Type", T(56), "= ", S.Sect_AISC_Type(s).view());
            Unit6.Line("   AISC Section Name", T(56), "= ", S.Sect_AISC_Name(s).view());
        } else if (v == kAISCDimensions) {
            if (S.i_Sect_AISC_Kind(s) == kAISCPipeKind) Write_Lines(s, {19, 20}, false);
            else Write_Lines(s, {13, 14, 15, 16}, false);
        } else {
            // Listed numbers must be 1 to 38. Entry 0 has a null label and accessor and must never
            // appear in a list.
            const ValueLine& line = kLines[v];
            Write_Value_Line(line.label, line.value(s),
                             Blank_Then(Unit_Text(line.unit, pole_force_per_area)));
        }
    }
}

// A shape text is written from column 56, the same column where value lines put their "=".
void Shape_Line(const char* label, const char* text) { Unit6.Line(label, T(56), text); }

} // namespace

// The shape code picks the list of lines. An unknown code writes only the "Section s" line. The
// pole list alone passes true, so its modulus (entry 28) is labelled force per length squared,
// followed by the computed EI at top and bottom.
void Write_Elastic_Section_Block(int s) {
    constexpr const char* kShape = "   Cross-sectional Shape";
    Unit6.Line("   Section ", I0(s), " is an elastic pile");
    switch (S.i_Sect_Shape(s)) {
    case kShapeRectangular:
        Shape_Line("   Cross-sectional shape", "=     rectangular");
        Write_Lines(s, {1, 2, 3, 4, 5, 8, 9, 10, 11, 12}, false);
        break;
    case kShapeCircular:
        Shape_Line(kShape, "=   Circular Pile");
        Write_Lines(s, {1, 2, 3, 8, 9, 10, 11, 12}, false);
        break;
    case kShapePipe:
        Shape_Line(kShape, "=   Circular Pipe");
        Write_Lines(s, {1, 2, 3, 6, 7, 8, 9, 10, 11, 12}, false);
        break;
    case kShapeHStrong:
        Shape_Line(kShape, "= Strong H-Pile");
        Write_Lines(s, {1, 13, 14, 15, 16, 17, 18, 12}, false);
        break;
    case kShapeHWeak:
        Shape_Line(kShape, "=   Weak H-Pile");
        Write_Lines(s, {1, 13, 14, 15, 16, 17, 18, 12}, false);
        break;
    case kShapePole:
        Shape_Line(kShape, "= Embedded Pole");
        Write_Lines(s, {1, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30}, true);
        break;
    case kShapeAISCStrong:
        Shape_Line(kShape, "= Strong AISC Section Pile");
        Write_Lines(s, {1, kAISCTexts, kAISCDimensions, 17, 18, 12}, false);
        break;
    case kShapeAISCWeak:
        Shape_Line(kShape, "=   Weak AISC Section Pile");
        Write_Lines(s, {1, kAISCTexts, kAISCDimensions, 17, 18, 12}, false);
        break;
    case kShapeGeneral:
        Shape_Line(kShape, "=   General Section");
        Write_Lines(s, {1, 2, 3, 8, 9, 10, 11, 12}, false);
        break;
    default:
        break;
    }
}

// Adds moment capacity and bending stiffness to the elastic lists. Rectangular, circular, pipe and
// general shapes take top and bottom values (33, 34, 36, 37). H-piles take one capacity with top
// and bottom EI (35, 36, 37), and AISC shapes one capacity and one EI (35, 38). Here the pole list
// passes false, so its modulus carries the stress label.
void Write_Elastic_Plastic_Section_Block(int s) {
    constexpr const char* kShape = "   Cross-sectional Shape";
    Unit6.Line("   Section ", I0(s), " is an elastic pile with a specified moment capacity");
    switch (S.i_Sect_Shape(s)) {
    case kShapeRectangular:
        Shape_Line(kShape, "=     rectangular");
        Write_Lines(s, {1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 33, 34, 36, 37}, false);
        break;
    case kShapeCircular:
        Shape_Line(kShape, "=        Circular");
        Write_Lines(s, {1, 2, 3, 8, 9, 10, 11, 12, 33, 34, 36, 37}, false);
        break;
    case kShapePipe:
        Shape_Line(kShape, "=   Circular Pipe");
        Write_Lines(s, {1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 33, 34, 36, 37}, false);
        break;
    case kShapeHStrong:
        Shape_Line(kShape, "=   Strong H-Pile");
        Write_Lines(s, {1, 13, 14, 15, 16, 17, 18, 12, 35, 36, 37}, false);
        break;
    case kShapeHWeak:
        Shape_Line(kShape, "=     Weak H-Pile");
        Write_Lines(s, {1, 13, 14, 15, 16, 17, 18, 12, 35, 36, 37}, false);
        break;
    case kShapePole:
        Shape_Line(kShape, "=   Embedded Pole");
        Write_Lines(s, {1, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32}, false);
        break;
    case kShapeAISCStrong:
        Shape_Line(kShape, "= Strong AISC Section Pile");
        Write_Lines(s, {1, kAISCTexts, kAISCDimensions, 17, 18, 12, 35, 38}, false);
        break;
    case kShapeAISCWeak:
        Shape_Line(kShape, "=   Weak AISC Section Pile");
        Write_Lines(s, {1, kAISCTexts, kAISCDimensions, 17, 18, 12, 35, 38}, false);
        break;
    case kShapeGeneral:
        Shape_Line(kShape, "=        General Section");
        Write_Lines(s, {1, 2, 3, 8, 9, 10, 11, 12, 33, 34, 36, 37}, false);
        break;
    default:
        break;
    }
    // With no shear capacity at the top, none is taken at the bottom either.
    const bool given = S.Sect_Shear_Capacity(s) > 0.0;
    const std::string force = Blank_Then(Units.Unit_Force.trimmed());
    Write_Value_Line("   Shear Capacity at top of section", given ? S.Sect_Shear_Capacity(s) : 0.0,
                     force);
    Write_Value_Line("   Shear Capacity at bottom of section",
                     given ? S.Sect_Shear_Capacity_Bottom(s) : 0.0, force);
}

} // namespace quarn
