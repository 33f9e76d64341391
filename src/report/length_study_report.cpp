// The report section and plot records of the study of pile-head deflection
// against pile length of one load case, from the rows the study recorded.
#include <string>

#include "common/head_condition.hpp"
#include "common/load_tables.hpp"
#include "common/model_keys.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/plot_record.hpp"
#include "common/report_primitives.hpp"
#include "common/result_tables.hpp"
#include "common/unit_constants.hpp"
#include "common/unit_labels.hpp"
#include "report/echo_format.hpp"
#include "report/mode_reports.hpp"

namespace quarn {

namespace {

// A value line: label, value, and the unit after one blank (if any).
void Value_Line(const char* label, const Edit& value, const std::string& unit) {
    // An empty unit, as the slope lines pass, drops the separating blank as well, so the value
    // ends the line with no trailing space.
    if (unit.empty()) Unit6.Line(label, value);
    else Unit6.Line(label, value, " ", unit);
}

// Writes the boundary-condition block of case c: a title, a blank line, two value lines chosen by
// head condition, then the axial load. A type that maps to none of the five conditions returns at
// the first switch, so it writes nothing, not even the axial load. Any condition added to one
// switch must also be added to the other.
void Write_Head_Condition(int c) {
    const double v1 = Cases.Case_BC_Value1(c);
    const double v2 = Cases.Case_BC_Value2(c);
    const double axial = Cases.Case_Axial_Load(c);
    // Unit labels are trimmed once here so that each value line has exactly one blank between the
    // value and its unit.
    const std::string force(Units.Unit_Force.trimmed());
    const std::string length(Units.Unit_Length.trimmed());
    const std::string moment(Units.Unit_Moment_Load.trimmed());
    const char* title = nullptr;
    switch (Head_Condition_Of(Cases.i_Case_BC_Type(c))) {
    case HeadCondition::ShearMoment: title = "Boundary Condition Type 1, Shear and Moment"; break;
    case HeadCondition::ShearSlope: title = "Boundary Condition Type 2, Shear and Slope"; break;
    case HeadCondition::ShearRotationalStiffness: title = "Boundary Condition Type 3, Shear and Rotational Restraint"; break;
    case HeadCondition::DeflectionMoment: title = "Boundary Condition Type 4, Deflection and Moment"; break;
    case HeadCondition::DeflectionSlope: title = "Boundary Condition Type 5, Deflection and Slope"; break;
    default: return;  // no lines for a type without a condition
    }
    Unit6.Line(title);
    Unit6.End_Line();
    switch (Head_Condition_Of(Cases.i_Case_BC_Type(c))) {
    case HeadCondition::ShearMoment:
        Value_Line("Shear      = ", Load_Force_Field(v1, 15), force);
        Value_Line("Moment     = ", Load_Moment_Field(v2, 15), moment);
        break;
    case HeadCondition::ShearSlope:
        Value_Line("Shear      = ", Load_Force_Field(v1, 15), force);
        Value_Line("Slope      = ", F_Held(v2, 15, 5), "");
        break;
    case HeadCondition::ShearRotationalStiffness:
        Value_Line("Shear      = ", Load_Force_Field(v1, 15), force);
        // The restraint's unit is built from the trimmed moment unit with "/Radian" appended. It
        // is printed in E form with 7 decimals, while the other values use the load or held fixed
        // fields.
        Value_Line("Rot. Rest. = ", ES(v2, 15, 7), moment + "/Radian");
        break;
    case HeadCondition::DeflectionMoment:
        Value_Line("Deflection = ", F_Held(v1, 15, 5), length);
        Value_Line("Moment     = ", Load_Moment_Field(v2, 15), moment);
        break;
    // Only DeflectionSlope reaches this default, because the first switch has already returned for
    // every type outside the five conditions.
    default:
        Value_Line("Deflection = ", F_Held(v1, 15, 5), length);
        Value_Line("Slope      = ", F_Held(v2, 15, 5), "");
        break;
    }
    Value_Line("Axial Load = ", Load_Force_Field(axial, 15), force);
}

} // namespace

// Writes case c's study to the report (Unit6) and to the plot file (Unit7). m is the number of
// recorded points. A case number outside 1..kMaxCaseResults counts as zero points, so the table is
// never read out of range and the "no computations" branch is taken instead.
void Write_Length_Study(int c) {
    const LengthStudyTable& t = LengthStudy;
    const bool us = US_Run();
    const int m = c >= 1 && c <= kMaxCaseResults ? t.Num_LengthStudy_Points(c) : 0;
    const std::string ruler(80, '-');

    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.Line(ruler);
    Unit6.Line(std::string(12, ' '), "Pile-head Deflection vs. Pile Length for Load Case ", I0(c));
    Unit6.Line(ruler);
    Unit6.End_Line();
    Write_Head_Condition(c);

    if (m > 0) {
        Unit6.End_Line();
        Unit6.End_Line();
        Unit6.Line("    Pile       Pile Head       Maximum       Maximum");
        Unit6.Line("   Length      Deflection      Moment         Shear ");
        Unit6.Line(us ? "    feet         inches        in-lbs          lbs "
                      : "   meters        meters         kN-m           kN  ");
        Unit6.Line("------------  ------------  ------------  ------------");
        for (int p = 1; p <= m; ++p) {
            // Only the length is converted for US runs: it is stored in inches and divided by
            // kInchesPerFoot to match the "feet" heading. Deflection, moment and shear print as
            // stored, matching the inches, in-lbs and lbs units.
            Write_Real_In_Width(us ? t.LengthStudyLength(p) / kInchesPerFoot : t.LengthStudyLength(p), 11);
            Write_Real_In_Width(t.LengthStudyDeflection(p), 14);
            Write_Real_In_Width(t.LengthStudyMaxMoment(p), 14);
            Write_Real_In_Width(t.LengthStudyMaxShear(p), 14);
            Write_Blank_Line();
        }
        Unit7.Put(I(m, 5));
        Plot_Label("Line 11a: Num. points on Ytop vs. pile length curve for load case " + Format_I0(c));
        const char* label = us ? "Line 12: pile length (in), Ytop (in), Max Moment(in-lb), Max Shear(lbs)"
                               : "Line 12: pile length (m), Ytop (m), Max Moment(kN-m), Max Shear(kN)";
        for (int p = 1; p <= m; ++p) {
            Unit7.Put(ES(t.LengthStudyLength(p), 15, 7), ES(t.LengthStudyDeflection(p), 15, 7),
                      ES(t.LengthStudyMaxMoment(p), 15, 7), ES(t.LengthStudyMaxShear(p), 15, 7));
            Plot_Label(label);
        }
        return;
    }
    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.Line("No computations for top deflection vs. pile length were successful for this load case.");
    Unit6.End_Line();
    // Even with no points, a count record of 0 is written, labelled 11b rather than 11a. So this
    // function writes exactly one count record for every case, successful or not.
    Unit7.Put(I(0, 5));
    Plot_Label("Line 11b: Num. points on Ytop vs. pile length curve for load case " + Format_I0(c));
}

} // namespace quarn
