// Elastic (type 11) and elastic-plastic (type 12) sections: a shape, E,
// the plastic moments of type 12, and the shape's dimensions, areas and
// inertias at the section's top and bottom, into the record and its two
// property rows; and the elastoplastic option line of the nonlinear types.
#include <string>

#include "common/error_state.hpp"
#include "common/output_unit.hpp"
#include "common/pile_sections.hpp"
#include "input/section_input.hpp"

namespace quarn {

namespace {

PileSection& S = Sections;

bool Read_All(std::initializer_list<double*> values) {
    for (double* v : values)
        if (!Read_Value(*v)) return false;
    return true;
}

// A member given at the top and then at the bottom of the section.
struct TopBottom {
    PerSection<double> PileSection::*top;
    PerSection<double> PileSection::*bottom;
};

constexpr TopBottom kWidths{&PileSection::Sect_Width_Top, &PileSection::Sect_Width_Bottom};
constexpr TopBottom kDepths{&PileSection::Sect_Depth_Top, &PileSection::Sect_Depth_Bottom};
constexpr TopBottom kAreas{&PileSection::Sect_Area_Top, &PileSection::Sect_Area_Bottom};
constexpr TopBottom kInertias{&PileSection::Sect_Inertia_Top, &PileSection::Sect_Inertia_Bottom};

// Each pair as two records, the top value first.
bool Read_Pairs(int s, std::initializer_list<TopBottom> pairs) {
    for (const TopBottom& p : pairs)
        if (!Read_Value((S.*p.top)(s)) || !Read_Value((S.*p.bottom)(s))) return false;
    return true;
}

// The AISC block of shapes 7 and 8, after the shape's plastic moment.
bool Read_AISC_Shape(int s, bool plastic) {
    if (!Read_Value(S.i_Sect_AISC_Kind(s))) return false;
    if (plastic) S.Sect_Plastic_Moment_Bottom(s) = S.Sect_Plastic_Moment_Top(s);
    if (!Read_Value(S.i_Sect_AISC_Index(s))) return false;
    std::string line;
    if (!Read_Option_Line(line)) return false;
    S.Sect_AISC_Type(s) = line;
    if (!Read_Option_Line(line)) return false;
    S.Sect_AISC_Name(s) = line;
    if (S.i_Sect_AISC_Kind(s) == kAISCPipeKind) {
        if (!Read_All({&S.Sect_Width_Top(s), &S.Sect_Depth_Top(s)})) return false;
        S.Sect_Depth_Bottom(s) = S.Sect_Depth_Top(s);  // one wall for the whole pipe
    } else if (!Read_All({&S.Sect_Width_Top(s), &S.Sect_Depth_Top(s),
                          &S.Sect_Flange_Thickness(s), &S.Sect_Web_Thickness(s)})) {
        return false;
    }
    return Read_All({&S.Sect_Area_Top(s), &S.Sect_Inertia_Top(s)});
}

// Steps common to both readers: the shape, E, type 12's plastic moments,
// the shape's records, the SI scaling and the two property rows.
void Read_Elastic_Shape(int s, bool plastic) {
    int& shape = S.i_Sect_Shape(s);
    if (!Read_Value(shape)) return;
    const bool known = shape >= kShapeRectangular && shape <= kShapeGeneral;
    if (known) {
        if (!Read_Value(S.Sect_Elastic_Modulus(s))) return;
        if (plastic) {
            if (!Read_Value(S.Sect_Plastic_Moment_Top(s))) return;
            switch (shape) {
            case kShapeRectangular: case kShapeCircular: case kShapePipe: case kShapePole:
            case kShapeGeneral:
                if (!Read_Value(S.Sect_Plastic_Moment_Bottom(s))) return;
                break;
            default:  // H shapes keep their bottom value; AISC shapes copy the top's
                break;
            }
        }
        bool read = true;
        switch (shape) {
        case kShapeRectangular:
        case kShapePipe:  // its depths are the wall thickness
            read = Read_Pairs(s, {kWidths, kDepths, kAreas, kInertias});
            break;
        case kShapeCircular:
        case kShapeGeneral:
            read = Read_Pairs(s, {kWidths, kAreas, kInertias});
            break;
        case kShapeHStrong:
        case kShapeHWeak:
            read = Read_All({&S.Sect_Width_Top(s), &S.Sect_Depth_Top(s),
                             &S.Sect_Flange_Thickness(s), &S.Sect_Web_Thickness(s),
                             &S.Sect_Area_Top(s), &S.Sect_Inertia_Top(s)});
            break;
        case kShapePole:
            read = Read_Pairs(s, {kWidths, kAreas, kInertias}) && Read_Value(S.Sect_Diameter(s));
            break;
        default:  // AISC shapes
            read = Read_AISC_Shape(s, plastic);
            break;
        }
        if (!read) return;
        // One area and one inertia for the whole length of a steel shape.
        if (shape == kShapeHStrong || shape == kShapeHWeak || shape == kShapeAISCStrong ||
            shape == kShapeAISCWeak) {
            S.Sect_Area_Bottom(s) = S.Sect_Area_Top(s);
            S.Sect_Inertia_Bottom(s) = S.Sect_Inertia_Top(s);
        }
        if (plastic) S.b_Sect_EP_Flag(s) = S.Sect_Plastic_Moment_Top(s) > 0.0;
    }
    // An unknown shape reads nothing more and fills the rows from the
    // record as it stands.

    for (double* v : {&S.Sect_Diameter(s), &S.Sect_Depth_Top(s), &S.Sect_Depth_Bottom(s),
                      &S.Sect_Flange_Thickness(s), &S.Sect_Web_Thickness(s),
                      &S.Sect_Width_Top(s), &S.Sect_Width_Bottom(s)})
        SI_Scale(*v, kMillimetresPerMetre);
    SI_Scale(S.Sect_Area_Top(s), kMm2PerM2);
    SI_Scale(S.Sect_Area_Bottom(s), kMm2PerM2);
    SI_Scale(S.Sect_Inertia_Top(s), kMm4PerM4);
    SI_Scale(S.Sect_Inertia_Bottom(s), kMm4PerM4);

    const int top = 2 * s - 1;
    const int bottom = 2 * s;
    Props.PropPointArea(top) = S.Sect_Area_Top(s);
    Props.PropPointArea(bottom) = S.Sect_Area_Bottom(s);
    Props.PropPointInertia(top) = S.Sect_Inertia_Top(s);
    Props.PropPointInertia(bottom) = S.Sect_Inertia_Bottom(s);
    Props.PropPointModulus(top) = S.Sect_Elastic_Modulus(s);
    Props.PropPointModulus(bottom) = S.Sect_Elastic_Modulus(s);
    if (shape == kShapePole) {
        // A pole in a drilled hole meets the soil with the hole.
        Props.PropPointDiameter(top) = S.Sect_Diameter(s);
        Props.PropPointDiameter(bottom) = S.Sect_Diameter(s);
    } else {
        Props.PropPointDiameter(top) = S.Sect_Width_Top(s);
        Props.PropPointDiameter(bottom) = S.Sect_Width_Bottom(s);
    }
    S.b_Sect_Tapered(s) = (shape == kShapeRectangular || shape == kShapeCircular ||
                           shape == kShapePipe || shape == kShapePole) &&
                          S.Sect_Inertia_Top(s) != S.Sect_Inertia_Bottom(s);
}

} // namespace

void Read_Elastic_Section_Properties() {
    const int s = Err.i_Section;
    Unit8.Line("Reading elastic section properties for Section ", I0(s));
    Read_Elastic_Shape(s, false);
}

void Read_Elastic_Plastic_Section_Properties() {
    const int s = Err.i_Section;
    Unit8.Line("Reading elastic-plastic section properties for Section ", I0(s));
    Read_Elastic_Shape(s, true);
}

void Read_Elastoplastic_Option() {
    const int s = Err.i_Section;
    Unit8.Line("Reading elastoplastic property data for Section ", I0(s));
    std::string line;
    if (!Read_Option_Line(line)) return;
    if (Is_Line(line, "Do not Compute ElastoPlastic Moment Curvature")) {
        S.b_Sect_Compute_ElastoPlastic(s) = false;
    } else if (Is_Line(line, "Compute ElastoPlastic Moment Curvature")) {
        S.b_Sect_Compute_ElastoPlastic(s) = true;
    } else {
        Raise_Input_Error_95("INPUT ERROR - Unrecognized command for elastoplastic option");
    }
}

} // namespace quarn
