// The echo of a pile section given by user moment-curvature curves: the
// section, then each curve with both its columns. The reader has already
// completed the column the input did not give (curvature = M / EI, or
// EI = M / curvature), so the echo prints the curves as the section
// analysis will read them.
#include <string>
#include <string_view>

#include "common/model_keys.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/pile_sections.hpp"
#include "common/report_primitives.hpp"
#include "common/unit_constants.hpp"
#include "common/unit_labels.hpp"
#include "report/echo_format.hpp"
#include "report/pile_echo.hpp"

namespace quarn {

namespace {

const PileSection& S = Sections;

// Column heads of the two forms; the second line names the units.
struct CurveHeads {
    const char* count_label;
    const char* titles;
    const char* us_units;
    const char* si_units;
};

constexpr CurveHeads kVsEI = {
    "   Number of Moment-vs.-EI Points on Curve ",
    "   Point         Bending Moment         Bending Stiffness        Computed Curvature ",
    "    No.              in-lbs                  lb-in2                  radians/inch   ",
    "    No.            kN-meters                 kN-m2                  radians/meter   ",
};

constexpr CurveHeads kVsCurvature = {
    "   Number of Moment-vs.-Curvature Points on Curve ",
    "   Point         Bending Moment            Computed EI            Bending Curvature ",
    "    No.              in-lbs                   lb-in2                 radians/inch   ",
    "    No.            kN-meters                  kN-m2                 radians/meter   ",
};

// Curve i of section s: its count line, heads and rows of moment, EI and
// curvature.
void Write_Curve_Table(int s, int i, const CurveHeads& heads) {
    const int n = S.Num_Sect_Curve_Points(i, s);
    Unit6.Line(heads.count_label, I0(i), T(56), "= ", I(n, 15));
    Unit6.End_Line();
    Unit6.Line(heads.titles);
    if (US_Run()) Unit6.Line(heads.us_units);
    else if (SI_Run()) Unit6.Line(heads.si_units);
    Unit6.Line("   -----      --------------------     --------------------     --------------------");
    for (int j = 1; j <= n; ++j) {
        Write_PY_Row_Prefix(3);
        Write_Integer_In_Width(j, 4);
        Write_PY_Row_Prefix(7);
        Write_Real_In_Width(S.Sect_Input_Moment(j, i, s), 20);
        Write_PY_Row_Prefix(5);
        Write_Real_In_Width(S.Sect_Input_EI(j, i, s), 20);
        Write_PY_Row_Prefix(5);
        Write_Real_In_Width(S.Sect_Input_Curvature(j, i, s), 20);
        Write_Blank_Line();
    }
}

} // namespace

void Write_User_Curve_Section_Block(int s) {
    const double shear = S.Sect_Shear_Capacity(s) > 0.0 ? S.Sect_Shear_Capacity(s) : 0.0;
    const std::string force = Blank_Then(Units.Unit_Force.trimmed());
    Unit6.Line("   Section ", I0(s), " is a pile with user-defined nonlinear bending properties");
    Write_Value_Line("   Length of section", S.Sect_Length(s),
                     Blank_Then(Units.Unit_Length_Large.trimmed()));
    Write_Value_Line("   Section diameter", S.Sect_Diameter(s),
                     Blank_Then(Units.Unit_Length.trimmed()));
    Write_Value_Line("   Shear capacity of section", shear, force);
    Unit6.Line("   Number of axial thrust force values", T(56), "= ", I(S.Num_Sect_Thrusts(s), 12));
    for (int i = 1; i <= S.Num_Sect_Thrusts(s); ++i) {
        Unit6.End_Line();
        Unit6.Put("   Axial Thrust Force No. (", I0(i), ")");
        Write_Value_Line("", S.Sect_Input_Thrust(i, s), force);
        if (S.b_Sect_M_vs_EI(s)) Write_Curve_Table(s, i, kVsEI);
        if (S.b_Sect_M_vs_Curvature(s)) Write_Curve_Table(s, i, kVsCurvature);
    }
    Unit6.End_Line();
    Unit6.End_Line();
}

} // namespace quarn
