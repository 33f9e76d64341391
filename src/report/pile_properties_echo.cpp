// "Pile Structural Properties and Geometry": the pile, the table of pile
// diameter against depth that the p-y curves use, and one block per pile
// section by its type; then the box of input error 27 when a diameter of
// that table is not positive. Values are printed as read, before the unit
// conversion.
#include <string>
#include <string_view>

#include "common/error_numbers.hpp"
#include "common/error_state.hpp"
#include "common/message_box.hpp"
#include "common/model_keys.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/pile_sections.hpp"
#include "common/report_primitives.hpp"
#include "common/soil_tables.hpp"
#include "common/unit_constants.hpp"
#include "common/unit_labels.hpp"
#include "report/echo_format.hpp"
#include "report/pile_echo.hpp"
#include "report/report_writer.hpp"

namespace quarn {

namespace {

// A short alias of the section table Sections, through which every block below reads the section
// values.
const PileSection& S = Sections;

// Trims the trailing blanks of a fixed-width unit label before Blank_Then builds the text that
// follows a value, so a padded label leaves no gap inside the line.
std::string Unit_Suffix(std::string_view unit) { return Blank_Then(Trim_Right(unit)); }

// Diameters and widths use the ordinary length unit, Unit_Length; section lengths use
// Unit_Length_Large through Length_Of_Section instead.
void Length_Line(const char* label, double value) {
    Write_Value_Line(label, value, Unit_Suffix(Units.Unit_Length.view()));
}

// Writes the section number followed by the phrase, so section 2 with " is a steel pipe pile"
// gives "   Section 2 is a steel pipe pile".
void Identification_Line(int s, const char* phrase) { Unit6.Line("   Section ", I0(s), phrase); }

// The shear capacity, 0 when none was given.
void Shear_Line(int s) {
    // A capacity that is zero, negative or not a number fails the > test and is printed as 0.
    const double v = S.Sect_Shear_Capacity(s) > 0.0 ? S.Sect_Shear_Capacity(s) : 0.0;
    Write_Value_Line("   Shear capacity of section", v, Unit_Suffix(Units.Unit_Force.view()));
}

// The AISC type and name lines, each text written whole.
void AISC_Text_Lines(int s, const char* prefix) {
    // The prefix is followed by " Type" or " Name", then T(56) aligns the "= " with the other
    // value lines of the section.
    Unit6.Line(prefix, " Type", T(56), "= ", S.Sect_AISC_Type(s).view());
    Unit6.Line(prefix, " Name", T(56), "= ", S.Sect_AISC_Name(s).view());
}

// Section lengths are printed in the large length unit, unlike the cross-section sizes.
void Length_Of_Section(int s) {
    Write_Value_Line("   Length of section", S.Sect_Length(s),
                     Unit_Suffix(Units.Unit_Length_Large.view()));
}

// Types 17 and 18: the AISC shape, or an AISC pipe.
void Write_AISC_Section_Block(int s, bool strong) {
    // The pipe kind ignores the axis flag and prints a diameter; the other kinds print a width.
    if (S.i_Sect_AISC_Kind(s) == kAISCPipeKind) {
        Identification_Line(s, " is a AISC pipe steel pile");
        Length_Of_Section(s);
        AISC_Text_Lines(s, "   AISC Section");
        Length_Line("   Pile diameter", S.Sect_Diameter(s));
    } else {
        Identification_Line(s, strong ? " is a AISC strong axis steel pile"
                                      : " is a AISC weak axis steel pile");
        Length_Of_Section(s);
        AISC_Text_Lines(s, "   AISC Section");
        // The strong axis takes Sect_Steel_Dim1 and the weak axis Sect_Steel_Dim2, the same choice
        // the H-pile cases make.
        Length_Line("   Pile width", strong ? S.Sect_Steel_Dim1(s) : S.Sect_Steel_Dim2(s));
    }
    // The shear line closes both branches, after the AISC text and the size.
    Shear_Line(s);
}

// Type 3: the kind of core names the section.
void Write_Cased_Core_Block(int s) {
    // Core codes 0, 1 to 2 and 3 to 4 pick the wording; any other code writes no identification
    // line, yet the length, diameter and shear lines still follow.
    const int core = S.i_Sect_Core_Type(s);
    if (core == 0)
        Identification_Line(s, " is a drilled shaft with casing and pipe core");
    else if (core == 1 || core == 2)
        Identification_Line(s, " is a drilled shaft with casing and H section core/insert");
    else if (core == 3 || core == 4)
        Identification_Line(s, " is a drilled shaft with casing and AISC section core/insert");
    Length_Of_Section(s);
    Length_Line("   Section Diameter", S.Sect_Diameter(s));
    Shear_Line(s);
    // Only AISC cores get the type and name lines, and here they come after the shear line rather
    // than before the size as in the type 17 and 18 blocks.
    if (core == 3 || core == 4) AISC_Text_Lines(s, "   Core/Insert AISC Section");
}

void Write_Section_Block(int s) {
    // Each case starts with the identification line and the length in the large unit. Rectangular
    // concrete sections print no size, and micropiles print a "Section type" line instead of an
    // identification line, with no shear line. A type with no case prints nothing beyond the
    // caller's "Pile Section No." header.
    switch (S.i_Sect_Type(s)) {
    case kSectRectangularConcrete:
        Identification_Line(s, " is a rectangular concrete pile");
        Length_Of_Section(s);
        Shear_Line(s);
        break;
    case kSectDrilledShaft:
        Identification_Line(s, " is a round drilled shaft, bored pile, or CIDH pile");
        Length_Of_Section(s);
        Length_Line("   Shaft Diameter", S.Sect_Diameter(s));
        Shear_Line(s);
        break;
    case kSectCasedShaft:
        Identification_Line(s, " is a drilled shaft with permanent casing");
        Length_Of_Section(s);
        Length_Line("   Casing outside diameter", S.Sect_Diameter(s));
        Shear_Line(s);
        break;
    case kSectCasedShaftWithCore:
        Write_Cased_Core_Block(s);
        break;
    case kSectSteelPipe:
        Identification_Line(s, " is a steel pipe pile");
        Length_Of_Section(s);
        Length_Line("   Pile diameter", S.Sect_Diameter(s));
        Shear_Line(s);
        break;
    case kSectRoundPrestressed:
        Identification_Line(s, " is a round prestressed concrete pile");
        Length_Of_Section(s);
        Length_Line("   Pile Diameter", S.Sect_Diameter(s));
        Shear_Line(s);
        break;
    case kSectRoundPrestressedVoid:
        Identification_Line(s, " is a circular prestressed concrete pile with void");
        Length_Of_Section(s);
        Length_Line("   Pile Diameter", S.Sect_Diameter(s));
        Length_Line("   Void Diameter", S.Sect_Void_Diameter(s));
        Shear_Line(s);
        break;
    case kSectSquarePrestressed:
        Identification_Line(s, " is a square prestressed concrete pile");
        Length_Of_Section(s);
        // Square and octagonal sections keep their width in the Sect_Diameter field.
        Length_Line("   Pile Width", S.Sect_Diameter(s));
        Length_Line("   Corner Chamfer", S.Sect_Corner_Chamfer(s));
        Shear_Line(s);
        break;
    case kSectSquarePrestressedVoid:
        Identification_Line(s, " is a square prestressed concrete pile with void");
        Length_Of_Section(s);
        Length_Line("   Pile Width", S.Sect_Diameter(s));
        Length_Line("   Void Diameter", S.Sect_Void_Diameter(s));
        Length_Line("   Corner Chamfer", S.Sect_Corner_Chamfer(s));
        Shear_Line(s);
        break;
    case kSectOctagonalPrestressed:
        Identification_Line(s, " is an octagonal prestressed concrete pile");
        Length_Of_Section(s);
        Length_Line("   Pile Width", S.Sect_Diameter(s));
        Shear_Line(s);
        break;
    case kSectOctagonalPrestressedVoid:
        Identification_Line(s, " is an octagonal prestressed concrete pile with void");
        Length_Of_Section(s);
        Length_Line("   Pile Width", S.Sect_Diameter(s));
        Length_Line("   Void Diameter", S.Sect_Void_Diameter(s));
        Shear_Line(s);
        break;
    // These three types have blocks of their own; nothing else is written for them here.
    case kSectElastic:
        Write_Elastic_Section_Block(s);
        break;
    case kSectElasticPlastic:
        Write_Elastic_Plastic_Section_Block(s);
        break;
    case kSectUserCurves:
        Write_User_Curve_Section_Block(s);
        break;
    case kSectMicropile:
        Unit6.Line("   Section type", T(56), "= Micropile");
        Length_Of_Section(s);
        Length_Line("   Section Width", S.Sect_Diameter(s));
        break;
    case kSectHStrong:
        Identification_Line(s, " is a H strong axis steel pile");
        Length_Of_Section(s);
        Length_Line("   Pile width", S.Sect_Steel_Dim1(s));
        Shear_Line(s);
        break;
    case kSectHWeak:
        Identification_Line(s, " is a H weak axis steel pile");
        Length_Of_Section(s);
        Length_Line("   Pile width", S.Sect_Steel_Dim2(s));
        Shear_Line(s);
        break;
    case kSectAISCStrong:
        Write_AISC_Section_Block(s, true);
        break;
    case kSectAISCWeak:
        Write_AISC_Section_Block(s, false);
        break;
    default:
        break;  // a type without a block
    }
}

// What the equivalent elastoplastic fit of a section does to the run: in a
// pile analysis it replaces the section's computed moment-curvature curves,
// so every node of the section is bent by the fit; a bending-stiffness-only
// run only reports it.
void Write_Elastoplastic_Use(int s) {
    // Sections without the flag get nothing. For an analysis type other than full or EI-only,
    // flagged sections get nothing either.
    if (!S.b_Sect_Compute_ElastoPlastic(s)) return;
    if (Opt.i_Analysis_Type == Keys.i_Analysis_Full) {
        Unit6.Line("   Compute ElastoPlastic Moment Curvature: the pile analysis takes the");
        Unit6.Line("   bending stiffness of this section from its equivalent elastoplastic");
        Unit6.Line("   curve, in place of its computed moment-curvature curve.");
    } else if (Opt.i_Analysis_Type == Keys.i_Analysis_EI_Only) {
        Unit6.Line("   Compute ElastoPlastic Moment Curvature: the equivalent elastoplastic");
        Unit6.Line("   curve is reported after each moment-curvature table of this section.");
    }
}

// The heading states the count read from the input, even when more rows exist than the table can
// hold.
void Write_Diameter_Table() {
    const int n = Props.Num_Diameter_Points;
    const bool si = SI_Run();
    Unit6.Line("Pile diameters used for p-y curve computations are defined using ", I0(n),
               " points.");
    Unit6.End_Line();
    Unit6.Line("p-y curves are computed using pile diameter values interpolated with depth over ");
    Unit6.Line("the length of the pile. A summary of values of pile diameter vs. depth follows.");
    Unit6.End_Line();
    Unit6.Line("            Depth Below           Pile    ");
    Unit6.Line("Point        Pile Head          Diameter  ");
    // A run that is neither US customary nor SI gets no unit line under the headings.
    if (US_Run()) Unit6.Line(" No.            feet             inches   ");
    else if (si) Unit6.Line("               meters         millimeters ");
    Unit6.Line("-----      -------------     -------------");
    // A count beyond the table is input error 17 of the echo's checks;
    // only the rows that exist are listed.
    const int rows = n < kMaxPropertyRows ? n : kMaxPropertyRows;
    for (int k = 1; k <= rows; ++k) {
        Write_Integer_In_Width(k, 3);
        Write_PY_Row_Prefix(8);
        // Depths are printed as stored, with three decimals in a field of 10.
        Unit6.Put(F(Props.PropPointDepth(k), 10, 3));
        Write_PY_Row_Prefix(5);
        // In SI runs the diameter is scaled by kMillimetresPerMetre to match the millimetre
        // heading, so 0.6 prints as 600.00. Other runs print the stored value with four decimals.
        if (si) Unit6.Line(F(Props.PropPointDiameter(k) * kMillimetresPerMetre, 13, 2));
        else Unit6.Line(F(Props.PropPointDiameter(k), 13, 4));
    }
}

// Takes the output unit so the same box can go to both the report and the runtime message file.
void Write_Diameter_Error_Box(OutputUnit& u) {
    u.End_Line();
    u.Line(Input_Error_Title(kInputErrorPileDiameter));
    u.End_Line();
    u.Line("Problem:  Zero values for one of the following values were entered for ");
    u.Line("          one or more values of pile diameter.");
    u.End_Line();
    u.Line("Solution: NONE of these values may be zero. Correct the pile property ");
    u.Line("          data in your input data.");
    u.End_Line();
}

} // namespace

// Writes the pile header lines, the diameter table, one block per section and, when the diameter
// flag is set, the error box.
void Write_Pile_Properties() {
    Write_Section_Heading("Pile Structural Properties and Geometry");
    // Values are printed as read, in the input units, before any conversion.
    Unit6.Line("Number of pile sections defined ", T(56), "= ", I(S.Num_Pile_Sections, 12));
    Unit6.Line("Total length of pile ", T(56), "= ", F(S.PileLength, 12, 3), " ",
               Units.Unit_Length_Large.view());
    Unit6.Line("Depth of ground surface below top of pile", T(56), "= ",
               F(Layers.GroundSurfaceDepth, 12, 4), " ", Units.Unit_Length_Large.trimmed());
    Unit6.End_Line();
    Write_Diameter_Table();
    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.Line("Input Structural Properties for Pile Sections:");
    Unit6.Line("----------------------------------------------");
    // Sections are numbered from 1. Each one gets its header, its type block and then its
    // elastoplastic note.
    for (int s = 1; s <= S.Num_Pile_Sections; ++s) {
        Unit6.End_Line();
        Unit6.Line("Pile Section No. ", I0(s), ":");
        Unit6.End_Line();
        Write_Section_Block(s);
        Write_Elastoplastic_Use(s);
    }
    // The diameter check comes after every section is echoed, so the echo is complete before the
    // run stops.
    if (Props.b_DiameterNotPositive) {
        // Report first, then the runtime message file.
        Write_Diameter_Error_Box(Unit6);
        Write_Diameter_Error_Box(Unit8);
        // The return skips the three closing blank lines that a run without this error gets.
        Stop_On_Input_Error(kInputErrorPileDiameter);
        return;
    }
    // Three blank lines separate this section from the next one of the echo.
    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.End_Line();
}

} // namespace quarn
