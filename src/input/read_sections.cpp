// The SECTIONS block: the pile as a stack of sections from the head down.
// Each section gives its number, type and length, then the records of its
// type and the option blocks of its materials; the reader fills the
// section's record and its two rows of the pile property table, and sums
// the pile length.
#include <cassert>
#include <initializer_list>
#include <span>
#include <string>

#include "common/error_numbers.hpp"
#include "common/error_state.hpp"
#include "common/model_keys.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/pile_properties.hpp"
#include "common/pile_sections.hpp"
#include "common/unit_constants.hpp"
#include "input/keyword_reader.hpp"
#include "input/section_input.hpp"
#include "input/section_readers.hpp"

namespace quarn {

// ---- services of the section option readers --------------------------------

bool SI_Section_Input() { return SI_Run(); }

void SI_Scale(double& v, double per_metre_unit) {
    if (SI_Section_Input()) v /= per_metre_unit;
}

bool Read_Option_Line(std::string& line) { return Read_Text_Line(line); }

void Raise_Input_Error_95(std::string_view text) {
    Unit6.End_Line();
    Unit6.Line(text);
    Stop_On_Input_Error(kInputErrorUnrecognizedOption);
}

namespace {

PileSection& S = Sections;

double Pow3(double v) { return v * v * v; }
double Pow4(double v) { return v * v * v * v; }

// Reads each value from a record of its own, as a section dimension of the
// given unit (divided to metres in SI runs).
bool Read_Scaled(double per_metre_unit, std::initializer_list<double*> values) {
    for (double* v : values) {
        if (!Read_Value(*v)) return false;
        SI_Scale(*v, per_metre_unit);
    }
    return true;
}
bool Read_Lengths(std::initializer_list<double*> values) { return Read_Scaled(kMillimetresPerMetre, values); }

// Each value from a record of its own, as read (stresses, moduli, forces).
bool Read_Values(std::initializer_list<double*> values) {
    for (double* v : values)
        if (!Read_Value(*v)) return false;
    return true;
}

bool Read_Shear_Capacity(int s) {
    if (!Read_Value(S.Sect_Shear_Capacity(s))) return false;
    S.b_Sect_Shear_Given(s) = S.Sect_Shear_Capacity(s) > 0.0;
    return true;
}

// Casing or pipe: outside diameter, wall, yield stress, modulus.
bool Read_Casing(int s) {
    return Read_Lengths({&S.Sect_Diameter(s), &S.Sect_Wall_Thickness(s)}) &&
           Read_Values({&S.Sect_Steel_Prop1(s), &S.Sect_Steel_Prop2(s)});
}

// The AISC shape of types 17 and 18: kind, index, the type and name lines,
// then the pipe's or the shape's dimensions, area, inertia and plastic
// modulus.
bool Read_AISC_Block(int s) {
    if (!Read_Value(S.i_Sect_AISC_Kind(s))) return false;
    if (!Read_Value(S.i_Sect_AISC_Index(s))) return false;
    std::string line;
    if (!Read_Option_Line(line)) return false;
    S.Sect_AISC_Type(s) = line;
    if (!Read_Option_Line(line)) return false;
    S.Sect_AISC_Name(s) = line;
    if (S.i_Sect_AISC_Kind(s) == kAISCPipeKind) {
        S.b_Sect_Has_Core(s) = true;
        if (!Read_Lengths({&S.Sect_Diameter(s), &S.Sect_Wall_Thickness(s)})) return false;
    } else {
        if (!Read_Lengths({&S.Sect_Steel_Dim1(s), &S.Sect_Steel_Dim2(s),
                           &S.Sect_Flange_Thickness(s), &S.Sect_Web_Thickness(s)}))
            return false;
    }
    return Read_Scaled(kMm2PerM2, {&S.Sect_Area_Top(s)}) &&
           Read_Scaled(kMm4PerM4, {&S.Sect_Inertia_Top(s)}) &&
           Read_Scaled(kMm3PerM3, {&S.Sect_Steel_Prop0(s)});
}

// Counts of a user curve beyond the curve arrays.
void Raise_Curve_Count_Error(int s, int n, const char* what, int room) {
    Raise_Input_Error(kInputErrorCurveCount, [&](OutputUnit& u) {
        u.Line("Problem:  Section ", I0(s), " is given ", I0(n), " ", what, ".");
        u.Line("          A section may have from 0 to ", I0(room), " of them.");
        u.Line("Solution: Give the section ", I0(room), " or fewer, and as many records as the count says.");
    });
}

// Type 13: the curves of moment against EI (form 13) or against curvature
// (form -13), one per axial thrust, each value a record of its own. The
// column the input does not give is completed point by point, and a curve
// given against curvature that starts at the origin takes the EI of its
// second point for its first, as the input echo completes it. A curve
// needs two points (or one of non-zero moment), a positive EI at every
// point (form 13), and a curvature at every point but its origin (-13).
bool Read_User_Curves(int s) {
    int nt = 0;
    if (!Read_Value(nt)) return false;
    if (nt < 0 || nt > kMaxSectionThrusts) {
        Raise_Curve_Count_Error(s, nt, "axial thrust values for moment-curvature curves",
                                kMaxSectionThrusts);
        return false;
    }
    S.Num_Sect_Thrusts(s) = nt;
    const bool vs_ei = S.b_Sect_M_vs_EI(s);
    for (int i = 1; i <= nt; ++i) {
        if (!Read_Value(S.Sect_Input_Thrust(i, s))) return false;
        int np = 0;
        if (!Read_Value(np)) return false;
        if (np < 0 || np > kMaxSectionCurvePoints) {
            Raise_Input_Error(kInputErrorCurveCount, [&](OutputUnit& u) {
                u.Line("Problem:  The curve of axial thrust no. ", I0(i), " of section ", I0(s),
                       " is given ", I0(np), " points.");
                u.Line("          A curve may have from 0 to ", I0(kMaxSectionCurvePoints),
                       " points.");
                u.Line("Solution: Give the curve ", I0(kMaxSectionCurvePoints),
                       " points or fewer, and as many point records as its count says.");
            });
            return false;
        }
        S.Num_Sect_Curve_Points(i, s) = np;
        for (int j = 1; j <= np; ++j) {
            double& m = S.Sect_Input_Moment(j, i, s);
            double& ei = S.Sect_Input_EI(j, i, s);
            double& phi = S.Sect_Input_Curvature(j, i, s);
            if (!Read_Value(m)) return false;
            if (vs_ei) {
                if (!Read_Value(ei)) return false;
                // A stiffness of 0 leaves the head system singular.
                if (!(ei > 0.0)) {
                    Raise_Input_Error(kInputErrorCurveStiffness, [&](OutputUnit& u) {
                        u.Line("Problem:  Point ", I0(j), " of the curve of axial thrust no. ",
                               I0(i), " of section ", I0(s), " has a bending stiffness EI");
                        u.Line("          that is not above zero.");
                        u.Line("Solution: Give every point of a moment-EI curve a positive EI.");
                    });
                    return false;
                }
                phi = m / ei;
            } else {
                if (!Read_Value(phi)) return false;
                // Only the origin of a curve may lie at zero curvature.
                if (phi == 0.0 && !(j == 1 && m == 0.0)) {
                    Raise_Input_Error(kInputErrorCurveCurvature, [&](OutputUnit& u) {
                        u.Line("Problem:  Point ", I0(j), " of the curve of axial thrust no. ",
                               I0(i), " of section ", I0(s), " has zero curvature.");
                        u.Line("          Only a first point of zero moment may have zero curvature.");
                        u.Line("Solution: Give the point its curvature.");
                    });
                    return false;
                }
                ei = phi != 0.0 ? m / phi : 0.0;
            }
        }
        // The conversion resamples a curve interval by interval: it needs
        // two points, or one of non-zero moment that it starts from zero.
        if (np < 2 && !(np == 1 && S.Sect_Input_Moment(1, i, s) != 0.0)) {
            Raise_Input_Error(kInputErrorCurveCount, [&](OutputUnit& u) {
                u.Line("Problem:  The curve of axial thrust no. ", I0(i), " of section ", I0(s),
                       np == 1 ? " has one point, at zero moment." : " has no points.");
                u.Line("          A curve needs two points, or one point of non-zero moment.");
                u.Line("Solution: Give the curve at least two points.");
            });
            return false;
        }
        if (!vs_ei && np >= 2 && S.Sect_Input_EI(1, i, s) == 0.0)
            S.Sect_Input_EI(1, i, s) = S.Sect_Input_EI(2, i, s);
    }
    return true;
}

// The records of a type after its length, up to its option blocks.
bool Read_Type_Records(int s, int type) {
    switch (type) {
    case kSectRectangularConcrete:
        // Depth first, then width; the width also stands as the diameter.
        if (!Read_Shear_Capacity(s)) return false;
        if (!Read_Lengths({&S.Sect_Steel_Dim2(s), &S.Sect_Steel_Dim1(s)})) return false;
        S.Sect_Diameter(s) = S.Sect_Steel_Dim1(s);
        return true;
    case kSectDrilledShaft:
    case kSectRoundPrestressed:
    case kSectOctagonalPrestressed:
        return Read_Shear_Capacity(s) && Read_Lengths({&S.Sect_Diameter(s)});
    case kSectCasedShaft:
    case kSectSteelPipe:
        return Read_Shear_Capacity(s) && Read_Casing(s);
    case kSectCasedShaftWithCore:
        if (!Read_Shear_Capacity(s) || !Read_Casing(s)) return false;
        Read_Core_Property_Data();
        return !Failed();
    case kSectRoundPrestressedVoid:
    case kSectOctagonalPrestressedVoid:
        return Read_Shear_Capacity(s) &&
               Read_Lengths({&S.Sect_Diameter(s), &S.Sect_Void_Diameter(s)});
    case kSectSquarePrestressed:
        return Read_Shear_Capacity(s) &&
               Read_Lengths({&S.Sect_Diameter(s), &S.Sect_Corner_Chamfer(s)});
    case kSectSquarePrestressedVoid:
        return Read_Shear_Capacity(s) &&
               Read_Lengths({&S.Sect_Diameter(s), &S.Sect_Void_Diameter(s),
                             &S.Sect_Corner_Chamfer(s)});
    case kSectElastic:
        Read_Elastic_Section_Properties();
        return !Failed();
    case kSectElasticPlastic:
        if (!Read_Shear_Capacity(s) || !Read_Value(S.Sect_Shear_Capacity_Bottom(s))) return false;
        Read_Elastic_Plastic_Section_Properties();
        return !Failed();
    case kSectUserCurves:
        return Read_Shear_Capacity(s) && Read_Lengths({&S.Sect_Diameter(s)}) &&
               Read_User_Curves(s);
    case kSectMicropile:
        return Read_Shear_Capacity(s);
    case kSectHStrong:
    case kSectHWeak:
        return Read_Shear_Capacity(s) &&
               Read_Lengths({&S.Sect_Steel_Dim1(s), &S.Sect_Steel_Dim2(s),
                             &S.Sect_Flange_Thickness(s), &S.Sect_Web_Thickness(s)}) &&
               Read_Values({&S.Sect_Steel_Prop1(s), &S.Sect_Steel_Prop2(s)});
    case kSectAISCStrong:
    case kSectAISCWeak:
        return Read_Shear_Capacity(s) && Read_AISC_Block(s) &&
               Read_Values({&S.Sect_Steel_Prop1(s), &S.Sect_Steel_Prop2(s)});
    default:
        assert(false && "a type outside 0..18 reads no records");
        return true;
    }
}

// The option blocks of a type, in the order they follow its records.
using OptionReader = void (*)();

std::span<const OptionReader> Options_Of_Type(int type) {
    static constexpr OptionReader kBarsConfined[] = {
        Read_Concrete_Property_Data, Read_Rebar_Data, Read_Confinement_Data,
        Read_Elastoplastic_Option, Read_Softening_Option};
    static constexpr OptionReader kBarsCased[] = {
        Read_Concrete_Property_Data, Read_Rebar_Data, Read_Elastoplastic_Option,
        Read_Softening_Option};
    static constexpr OptionReader kStrands[] = {
        Read_Concrete_Property_Data, Read_Prestressing_Strand_Data, Read_Elastoplastic_Option,
        Read_Softening_Option};
    static constexpr OptionReader kSteel[] = {Read_Elastoplastic_Option};
    switch (type) {
    case kSectRectangularConcrete:
    case kSectDrilledShaft:
        return kBarsConfined;
    case kSectCasedShaft:
    case kSectCasedShaftWithCore:
        return kBarsCased;
    case kSectRoundPrestressed:
    case kSectRoundPrestressedVoid:
    case kSectSquarePrestressed:
    case kSectSquarePrestressedVoid:
    case kSectOctagonalPrestressed:
    case kSectOctagonalPrestressedVoid:
        return kStrands;
    case kSectSteelPipe:
    case kSectHStrong:
    case kSectHWeak:
    case kSectAISCStrong:
    case kSectAISCWeak:
        return kSteel;
    default:
        return {};
    }
}

void Set_Width_Rows(int s, double top, double bottom) {
    Props.PropPointDiameter(2 * s - 1) = top;
    Props.PropPointDiameter(2 * s) = bottom;
}

// Inertia, modulus and area of both rows of a steel section.
void Set_Steel_Rows(int s, double inertia, double area) {
    for (int r : {2 * s - 1, 2 * s}) {
        Props.PropPointInertia(r) = inertia;
        Props.PropPointModulus(r) = S.Sect_Steel_Prop2(s);
        Props.PropPointArea(r) = area;
    }
}

// Type 11 takes one area for the whole section where the shape has one, or
// where it is a general section.
void Finish_Elastic_Rows(int s, int type) {
    if (type == kSectElastic) {
        switch (S.i_Sect_Shape(s)) {
        case kShapeHStrong: case kShapeHWeak: case kShapeAISCStrong: case kShapeAISCWeak:
        case kShapeGeneral:
            Props.PropPointArea(2 * s) = Props.PropPointArea(2 * s - 1);
            break;
        default:
            break;
        }
    }
}

// Adds the section to the pile length and fills its two property rows.
// Concrete and user-curve sections give the width only: their stiffness
// comes from the moment-curvature tables.
void Fill_Property_Rows(int s, int type) {
    const int top = 2 * s - 1;
    const int bottom = 2 * s;
    const double x_top = S.PileLength;
    S.PileLength += S.Sect_Length(s);
    Props.PropPointDepth(top) = x_top;
    Props.PropPointDepth(bottom) = S.PileLength;
    if (type == kSectRectangularConcrete || type == kSectElastic || type == kSectElasticPlastic) {
        S.Sect_X_Top(s) = x_top;
        S.Sect_X_Bottom(s) = S.PileLength;
    }

    const double b = S.Sect_Steel_Dim1(s);  // flange width
    const double d = S.Sect_Steel_Dim2(s);  // section depth
    const double tf = S.Sect_Flange_Thickness(s);
    const double tw = S.Sect_Web_Thickness(s);
    const double h_area = 2.0 * b * tf + tw * (d - 2.0 * tf);
    // The width that meets the soil, chosen beside the depth over which the
    // section bends (Section_Faces); an elastic section of unknown shape
    // keeps the width its reader wrote.
    const SectionFaces faces = Section_Faces(s);
    if (faces.width_given) Set_Width_Rows(s, faces.width_top, faces.width_bottom);
    switch (type) {
    case kSectRectangularConcrete:
        break;
    case kSectSteelPipe: {
        const double D = S.Sect_Diameter(s);
        const double Di = D - 2.0 * S.Sect_Wall_Thickness(s);
        Set_Steel_Rows(s, (Pow4(D) - Pow4(Di)) * kPi / 64.0, (D * D - Di * Di) * kPi / 4.0);
        break;
    }
    case kSectHStrong:
        Set_Steel_Rows(s, b * Pow3(d) / 12.0 - (b - tw) * Pow3(d - 2.0 * tf) / 12.0, h_area);
        break;
    case kSectHWeak:
        Set_Steel_Rows(s, 2.0 * tf * Pow3(b) / 12.0 + (d - 2.0 * tf) * Pow3(tw) / 12.0, h_area);
        break;
    case kSectAISCStrong:
    case kSectAISCWeak:
        Set_Steel_Rows(s, S.Sect_Inertia_Top(s), S.Sect_Area_Top(s));
        break;
    case kSectElastic:
    case kSectElasticPlastic:
        Finish_Elastic_Rows(s, type);
        break;
    default:  // concrete, prestressed and user-curve sections: the width only
        break;
    }
}

void Raise_Out_Of_Order(int expected, int found) {
    Unit6.Line("SECTION DATA OUT-OF-ORDER");
    Unit6.End_Line();
    Unit6.Line("Expecting section number ", I0(expected), ", but section number ", I0(found),
               " was found");
    for (OutputUnit* u : {&Unit6, &Unit8}) {
        u->End_Line();
        u->End_Line();
        u->Line("***** Input Error No. ", I0(kInputErrorUnrecognizedLine), " *****");
        u->End_Line();
        u->Line("The input line was unrecognized or is out-of-order");
        u->End_Line();
        u->End_Line();
    }
    Stop_On_Input_Error(kInputErrorUnrecognizedLine);
}

// Reads section s from its number on. False when the run is to stop.
bool Read_One_Section(int s) {
    Unit8.Line("Reading section properties for Section ", I0(s));
    // Nothing of an earlier section in this place, from this run or an
    // earlier one, may stand in the members this section's type leaves.
    Clear_Section_Record(s);
    Clear_Property_Rows(s);

    int number = 0;
    if (!Read_Value(number)) return false;
    if (number != s) {
        Raise_Out_Of_Order(s, number);
        return false;
    }

    int type = 0;
    if (!Read_Value(type)) return false;
    if (type == kSectUserCurves || type == -kSectUserCurves) {
        S.b_Sect_User_Curves(s) = true;
        S.b_Sect_M_vs_EI(s) = type == kSectUserCurves;
        S.b_Sect_M_vs_Curvature(s) = type == -kSectUserCurves;
        type = kSectUserCurves;
    }
    S.i_Sect_Type(s) = type;
    // An unknown type reads nothing more; what follows is read as the next
    // section, whose number check then usually fails.
    if (type < kSectRectangularConcrete || type > kSectAISCWeak) return true;

    if (!Read_Value(S.Sect_Length(s))) return false;
    if (!Read_Type_Records(s, type)) return false;
    for (OptionReader read : Options_Of_Type(type)) {
        read();
        if (Failed()) return false;
    }
    // A micropile has no records that describe it: it adds no length and
    // no property rows.
    if (type != kSectMicropile) Fill_Property_Rows(s, type);
    return true;
}

} // namespace

void Read_Section_Data() {
    int n = 0;
    if (!Read_Value(n)) return;
    if (n < 0 || n > kMaxPileSections) {
        Raise_Input_Error(kInputErrorSectionCount, [&](OutputUnit& u) {
            u.Line("Problem:  The number of pile sections read is ", I0(n), ".");
            u.Line("          A pile may have from 0 to ", I0(kMaxPileSections), " sections.");
            u.Line("Solution: Describe the pile in ", I0(kMaxPileSections),
                   " sections or fewer, combining sections of similar properties.");
        });
        return;
    }
    S.Num_Pile_Sections = n;
    S.PileLength = 0.0;
    Props.PropPointDepth(1) = 0.0;
    Props.Num_Diameter_Points = 2 * n;
    Err.i_Section = 1;

    for (int s = 1; s <= n; ++s) {
        Err.i_Section = s;
        if (!Read_One_Section(s)) return;
    }
}

} // namespace quarn
