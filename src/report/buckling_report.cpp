// The report section "Results of Pile Buckling Analysis" and the records
// "Line 17a" and "Line 18", from the points and the fit the buckling analysis
// stored; the box of runtime error 47 without a point, 63 for a value that is
// not finite (the analysis records the error).
#include <cmath>
#include <string>
#include <string_view>

#include "common/control_tables.hpp"
#include "common/error_numbers.hpp"
#include "common/head_condition.hpp"
#include "common/message_box.hpp"
#include "common/mode_results.hpp"
#include "common/mphi_tables.hpp"
#include "common/output_unit.hpp"
#include "common/pile_sections.hpp"
#include "common/plot_record.hpp"
#include "common/report_primitives.hpp"
#include "common/unit_constants.hpp"
#include "common/unit_labels.hpp"
#include "report/echo_format.hpp"
#include "report/mode_reports.hpp"

namespace quarn {

namespace {

// Sections of these types have a nominal axial and moment capacity from the
// section analysis; elastic and user-curve sections have none.
bool Has_Structural_Capacity() { return Sections.i_Sect_Type(1) < kSectElastic; }

// Pads the label to column 56, writes "= " and the value in a width of 12, then the unit after a
// space; an empty unit just ends the line, which the fit parameters and R-squared rely on.
void Write_Labelled(std::string_view label, double v, std::string_view unit) {
    Unit6.Put(label, T(56), "= ");
    Write_Real_In_Width(v, 12);
    if (unit.empty()) Unit6.End_Line();
    else Unit6.Line(" ", unit);
}

// The plot record of an analysis without a point.
void Write_No_Point_Record() {
    Unit7.Put(I(0, 5), ES(0.0, 15, 7), ES(0.0, 15, 7));
    Plot_Label("Line 18: Number of buckling points computed, Vtop, Mtop");
}

// The box for runtime error 47: two blank lines, the error title, the problem and solution text,
// then the same no-point plot record as for a value that is not finite.
void Write_No_Buckling_Point_Box() {
    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.Line(Runtime_Error_Title(kRuntimeErrorNoBucklingPoint));
    Unit6.End_Line();
    Unit6.Line("Problem: No computations for pile buckling were successful.");
    Unit6.Line("         This may be due to either no pile-head loading being specified or ");
    Unit6.Line("         by specification of pile-head loading that is too high to obtain ");
    Unit6.Line("         a solution.");
    Unit6.Line("Solution: Please revise the input data for control of pile buckling analyses.");
    Unit6.End_Line();
    Write_No_Point_Record();
}

// Runtime Error 63: `what` (at `node`, 0 for none) of `where` is not a
// finite number. The analysis reports no point, as when none converged.
void Write_Buckling_Not_Finite_Box(const char* what, int node, std::string_view where) {
    // The two blank lines set this box apart from the head condition written just before it; the
    // caller returns straight after, so no table or fit follows.
    Unit6.End_Line();
    Unit6.End_Line();
    Write_Not_Finite_Box(what, node, where, "The pile buckling analysis has no solution.");
    Write_No_Point_Record();
}

void Write_Head_Condition() {
    const BucklingControls& b = BucklingCtl;
    const std::string_view force = Units.Unit_Force.trimmed();
    // The head moment is in the units of the loads; the section analysis
    // leaves Unit_Moment at its own in-kip (kN-m) for its tables.
    const std::string_view moment = Units.Unit_Moment_Short.trimmed();
    // A head condition outside the three cases writes no head lines at all, and the report goes on
    // without them.
    switch (Buckling_Head_Condition(b.i_Buckling_Head_Condition)) {
    case HeadCondition::ShearMoment:
        Unit6.Line("Pile-head Condition 0, Shear Force and Moment");
        Unit6.Line("Shear      = ", Load_Force_Field(b.Buckling_Head_Shear, 15), " ", force);
        Unit6.Line("Moment     = ", Load_Moment_Field(b.Buckling_Head_Moment, 15), " ", moment);
        break;
    case HeadCondition::ShearSlope:
        Unit6.Line("Pile-head Condition 1, Shear Force and Pile-head Slope");
        Unit6.Line("Shear      = ", Load_Force_Field(b.Buckling_Head_Shear, 15), " ", force);
        Unit6.Line("Slope      = ", F_Held(b.Buckling_Head_Slope, 15, 5));
        break;
    case HeadCondition::ShearRotationalStiffness:
        Unit6.Line("Pile-head Condition 2, Shear Force and Rotational Restraint");
        Unit6.Line("Shear      = ", Load_Force_Field(b.Buckling_Head_Shear, 15), " ", force);
        Unit6.Line("Rot. Rest. = ", ES(b.Buckling_Head_RotStiffness, 15, 7), " ", moment,
                   "/Radian");
        break;
    default:
        break;
    }
}

// Writes one row for each stored point 1 to m under headings picked by US_Run: the trial number in
// a width of 8, then the thrust and the head deflection, maximum moment and maximum shear, each in
// a width of 12 after a row prefix.
void Write_Table(int m) {
    const BucklingResults& r = Buckling;
    Unit6.End_Line();
    Unit6.Line("   Trial          Axial        Pile Head        Maximum        Maximum  ");
    Unit6.Line("   Thrust         Thrust       Deflection       Moment          Shear   ");
    Unit6.Line(US_Run() ? "   Number           lbs          inches         in-lbs           lbs    "
                        : "   Number           kN           meters          kN-m            kN     ");
    Unit6.Line("------------   ------------   ------------   ------------   ------------");
    for (int i = 1; i <= m; ++i) {
        Write_Integer_In_Width(i, 8);
        Write_PY_Row_Prefix(7);
        Write_Real_In_Width(r.BuckThrust(i), 12);
        for (double v : {r.BuckHeadDeflection(i), r.BuckMaxMoment(i), r.BuckMaxShear(i)}) {
            Write_PY_Row_Prefix(3);
            Write_Real_In_Width(v, 12);
        }
        Write_Blank_Line();
    }
}

// The largest moment of the points as a share of the nominal moment
// capacity of section 1 at the first thrust (section tables' units).
void Write_Moment_Share(int m) {
    // Only sections whose type lies below kSectElastic have a nominal moment capacity, so elastic
    // and user-curve piles get no percentage line.
    if (!Has_Structural_Capacity()) return;
    const double mn = Thrusts.NominalMomentCapacity(1, 1);
    if (mn == 0.0) return;  // no capacity to compare with
    // Keeps the signed moment with the largest magnitude, and the earlier one on a tie; for
    // moments 300, -500 and 450 it ends at -500.
    double mmax = 0.0;
    for (int i = 1; i <= m; ++i)
        if (std::fabs(Buckling.BuckMaxMoment(i)) > std::fabs(mmax)) mmax = Buckling.BuckMaxMoment(i);
    // The section analysis records its capacity in the pile's units (in-lb
    // or kN-m), the unit of the points: no conversion.
    const double p = std::fabs(100.0 * mmax / mn);
    Unit6.End_Line();
    Unit6.Line("Maximum moment is ", F(p, 6, 2), "% of the plastic moment capacity of pile section 1");
    Unit6.End_Line();
}

// Writes the fit's formula, then exactly one of three lines: too few points, no asymptote, or the
// estimated capacity pcr. After that come the peak thrust, the limit notes, a, b, y(1), R-squared
// and two fixed notes.
void Write_Fit(const BucklingFit& fit) {
    const std::string_view force = Units.Unit_Force.trimmed();
    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.Line("Hyperbolic Fit of Pile Buckling Behavior: Thrust Force = [y-y(1)]/(b+a[y-y(1)] + TF(y(1))");
    Unit6.End_Line();
    if (!fit.fitted) {
        Unit6.Line("No buckling load was found: the hyperbolic fit needs three or more points.");
    } else if (!fit.asymptote) {
        Unit6.Line("No buckling load was found: the fitted hyperbola has no asymptote.");
    } else {
        Unit6.Put("Pile buckling capacity estimated from hyperbolic curve = ");
        Write_Real_In_Width(fit.pcr, 12);
        Unit6.Line(" ", force);
    }
    Write_Labelled("Maximum axial thrust from analysis", fit.peak, force);
    // An exact equality with the maximum compression loading is the test for the structural limit;
    // if the capacity also equals the peak thrust, both notes are printed.
    if (fit.capacity == BucklingCtl.Buckling_Max_Axial_Load) {
        Unit6.End_Line();
        Unit6.Line("Axial Buckling capacity is limited by the axial structural capacity of the ");
        Unit6.Line("pile.");
        Unit6.End_Line();
    }
    if (fit.capacity == fit.peak) {
        Unit6.End_Line();
        Unit6.Line("Axial Buckling capacity is limited by the peak axial thrust reached in the ");
        Unit6.Line("buckling analysis.");
        Unit6.End_Line();
    }
    // The empty unit makes Write_Labelled end the line straight after the value.
    Write_Labelled("Fitting parameter a (slope)", fit.a, "");
    Write_Labelled("Fitting parameter b (intercept)", fit.b, "");
    // y(1) is the head deflection of the first stored point, the one taken at the minimum thrust,
    // and the fit measures every deflection from it.
    Write_Labelled("Lateral pile deflection at minimum axial thrust, y(1)",
                   Buckling.BuckHeadDeflection(1), Units.Unit_Length.trimmed());
    Write_Labelled("R-squared for fitted curve", fit.r2, "");
    Unit6.End_Line();
    Unit6.End_Line();
    for (const char* line :
         {"Note: The axial buckling capacity is a function of pile-head loading, pile-head ",
          "fixity conditions, pile embedment, pile dimensions and stiffness, and local soil",
          "conditions. It is recommended that all analyses of pile buckling be performed ",
          "using the maximum pile-head loads expected for the structure in order to compute",
          "the most conservative estimate of pile buckling capacity."})
        Unit6.Line(line);
    Unit6.End_Line();
    for (const char* line :
         {"The pile buckling capacity estimated from the hyperbolic curve fitting method ",
          "usually over-estimates the pile buckling capacity for nonlinear piles because ",
          "buckling capacity may be controlled by the development of a plastic hinge in ",
          "the pile. Please check the magnitude of maximum moment developed in the pile ",
          "and compare the value to the plastic moment capacity for the pile. If the ",
          "values are close, report the buckling capacity as the last computed value of ",
          "axial thrust for which a solution was reported. "})
        Unit6.Line(line);
    Unit6.End_Line();
}

void Write_Plot_Records(const BucklingFit& fit) {
    const BucklingResults& r = Buckling;
    Unit7.Put(I(fit.points, 5), ES(fit.capacity, 15, 7), ES(fit.a, 15, 7), ES(fit.b, 15, 7));
    Plot_Label(US_Run() ? "Line 17a: Num. Buckling points, Buckling capacity (lbs), a slope, b intercept"
                        : "Line 17a: Num. Buckling points, Buckling capacity (kN), a slope, b intercept");
    for (int i = 1; i <= fit.points; ++i) {
        Unit7.Put(ES(r.BuckThrust(i), 15, 7), ES(r.BuckHeadDeflection(i), 15, 7),
                  ES(r.BuckMaxMoment(i), 15, 7), ES(r.BuckMaxShear(i), 15, 7));
        Plot_Label(US_Run() ? "Line 18: axial thrust (lbs), Ytop (in), Max Moment (in-lb), Max Shear(lbs)"
                            : "Line 18: axial thrust (kN), Ytop (m), Max Moment (kN-m), Max Shear(kN)");
    }
}

} // namespace

// Writes the heading, the loading range and the head condition. It then stops at the first failure
// in this order: a trial that produced a value that is not finite, no converged point, a fit that
// is not finite. Only when none of these holds does it write the table, the moment share, the fit
// and the plot records.
void Write_Buckling_Results() {
    const BucklingControls& b = BucklingCtl;
    const std::string_view force = Units.Unit_Force.trimmed();
    Write_Section_Heading("Results of Pile Buckling Analysis");
    Unit6.Put("Minimum Compression Loading for Pile Buckling Analysis = ");
    Write_Real_In_Width(b.Buckling_Min_Axial_Load, 12);
    Unit6.Line(" ", force);
    Unit6.Put("Maximum Compression Loading for Pile Buckling Analysis = ");
    Write_Real_In_Width(b.Buckling_Max_Axial_Load, 12);
    Unit6.Line(" ", force);
    Write_Head_Condition();

    const BucklingNotFinite& bad = Buckling.NotFinite;
    // A trial above zero marks the trial whose value was not finite. It is tested before the point
    // count, so error 63 wins even when some points converged.
    if (bad.trial > 0) {
        std::string where = "pile buckling trial ";
        where += Format_I0(bad.trial);
        Write_Buckling_Not_Finite_Box(bad.what, bad.node, where);
        return;
    }
    // A point count of zero sends the report to the error 47 box, which still writes a plot record
    // so the plot file is never left without one.
    const int m = Buckling.Num_Buckling_Points;
    if (m == 0) {
        Write_No_Buckling_Point_Box();
        return;
    }
    // A fit that is not finite leaves the analysis without a result.
    if (const char* what = Buckling.FitNotFinite) {
        Write_Buckling_Not_Finite_Box(what, 0, "the hyperbolic fit of the pile buckling analysis");
        return;
    }
    const BucklingFit& fit = Buckling.Fit;
    Write_Table(m);
    Write_Moment_Share(m);
    Write_Fit(fit);
    Write_Plot_Records(fit);
}

} // namespace quarn
