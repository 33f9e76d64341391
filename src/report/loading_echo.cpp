// Echo of the pile-head loading, the buckling controls, the resistance
// curves at the tip and the depths of printed p-y curves, with the check of
// the tip curves and the verdict on the printed depths.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "common/control_tables.hpp"
#include "common/error_numbers.hpp"
#include "common/error_state.hpp"
#include "common/head_condition.hpp"
#include "common/load_tables.hpp"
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
#include "report/echo_sections.hpp"

namespace quarn {

namespace {

// ---------------------------------------------------------------------------
// Pile-head loading

void Write_Loading_Table_Heading() {
    // The unit line is chosen by US_Run and then SI_Run, so a run that is neither gets only two
    // heading lines. The wide form adds the length-study and run columns that Write_Loading_Row
    // fills only when b_Narrow_Report is off.
    const bool si = SI_Run();
    if (!Opt.b_Narrow_Report) {
        Unit6.Line("Load    Load         Condition               Condition            Axial Thrust      "
                   "Compute Top y     Run Analysis ");
        if (US_Run())
            Unit6.Line(" No.    Type             1                       2                 Force, lbs      "
                       "vs. Pile Length");
        else if (si)
            Unit6.Line(" No.    Type             1                       2                 Force, kN       "
                       "vs. Pile Length");
        Unit6.Line("-----   ----   --------------------   -----------------------   ----------------   "
                   "---------------    ------------ ");
    } else {
        Unit6.Line("Load    Load         Condition               Condition            Axial Thrust  ");
        if (US_Run())
            Unit6.Line(" No.    Type             1                       2                 Force, lbs   ");
        else if (si)
            Unit6.Line(" No.    Type             1                       2                 Force, kN    ");
        Unit6.Line("-----   ----   --------------------   -----------------------   ----------------");
    }
}

// Writes the echo row of case j. The first value is labelled V (force unit) when shear is given,
// otherwise y (length unit). The second is S for a given slope, R for rotational stiffness, or M.
// The raw type code is printed, and only head-condition codes get here.
void Write_Loading_Row(int j) {
    const int code = Cases.i_Case_BC_Type(j);
    const HeadCondition type = Head_Condition_Of(code);
    const std::string force(Units.Unit_Force.trimmed());
    const std::string length(Units.Unit_Length.trimmed());
    const std::string moment(Units.Unit_Moment_Load.trimmed());
    // A slope is echoed as a ratio of two lengths, the length unit on both sides of the run's
    // slash label.
    const std::string slope = length + std::string(Units.Unit_Slash.view()) + length;
    const bool shear_given = Is_Shear_Given(type);
    const char* first = shear_given ? "V = " : "y = ";
    const std::string& first_unit = shear_given ? force : length;
    const char* second = Is_Slope_Given(type)                               ? "S = "
                         : type == HeadCondition::ShearRotationalStiffness ? "R = "
                                                                            : "M = ";
    // A rotational stiffness is a moment per radian of head rotation.
    const std::string second_unit = Is_Slope_Given(type) ? slope
                                    : type == HeadCondition::ShearRotationalStiffness ? moment + "/rad"
                                                                                       : moment;

    Unit6.Put(I(j, 4), X(5), I0(code), X(5), first);
    Write_Real_In_Width(Cases.Case_BC_Value1(j), 12);
    Unit6.Put(" ", first_unit, T(39), second);
    Write_Real_In_Width(Cases.Case_BC_Value2(j), 12);
    // The unit starts in column 56; one too long for its column ("in-lbs/rad")
    // pushes the thrust right rather than being written over.
    const int unit_end = 55 + int(second_unit.size());
    // The thrust normally starts at column 64. With a 3-character unit, unit_end is 58 and the tab
    // stays at 64. A 10-character unit such as "in-lbs/rad" gives 65, so the tab moves to 66 and
    // nothing is overwritten.
    Unit6.Put(" ", second_unit, T(std::max(64, unit_end + 1)), " ");
    Write_Real_In_Width(Cases.Case_Axial_Load(j), 15);
    if (!Opt.b_Narrow_Report) {
        // The study column shows N.A. when no shear is given, since the length study exists only
        // for shear-given types. The Run Analysis column follows b_Case_Active.
        const char* study = !shear_given ? " N.A." : Cases.b_Case_Length_Study(j) ? " Yes" : " No";
        Unit6.Put(X(9), study, X(14), Cases.b_Case_Active(j) ? " Yes" : " No");
    }
    Write_Blank_Line();
}

// ---------------------------------------------------------------------------
// Tip resistance curves

struct TipCurve {
    // unit1_column and unit2_column are the tab columns of the two unit labels in the second
    // heading line.
    const char* title;
    const char* first_heading;
    int unit1_column, unit2_column;
    const char* problem;
    // Closing line of the error box: runtime message file and report, for a
    // first point off zero and for x-values out of order.
    const char* message_first;
    const char* message_order;
    const char* report_first;
    const char* report_order;
};

const TipCurve kShearCurve = {
    "Shear Resistance Curve at Pile Tip",
    "Point     Displacement     Tip Shear Force",
    16, 36,
    "Problem:   The input data for shear resistance at the pile tip appears to be in ",
    "           increase in deflection and magnitude.",
    "           increase in deflection and magnitude.",
    "           increase in deflection and magnitude.",
    "           increase in deflection and magnitude.",
};

const TipCurve kMomentCurve = {
    "Moment Resistance Curve at Pile Tip",
    "Point       Rotation             Tip Moment",
    15, 35,
    "Problem:   The input data for moment resistance at the pile tip appears to be in ",
    "           increase in totation and magnitude.",
    "           increase in rotation and magnitude.",
    "           increase in rotation and magnitude.",
    "           increase in rotationn and magnitude.",
};

// The end of a tip curve's table: the box of input error 50 at the point k
// where its x-values fail, or, with k = 0, blank lines.
void Close_Tip_Curve(const TipCurve& c, int k) {
    // A failing point of 0 means the x-values passed, and the table just ends with three blank
    // lines.
    if (k == 0) {
        for (int i = 0; i < 3; ++i) Unit6.End_Line();
        return;
    }
    auto box = [&](OutputUnit& u, const char* closing) {
        u.Line(Input_Error_Title(kInputErrorTipCurveOrder));
        u.End_Line();
        u.Line(c.problem);
        u.Line("           error at point ", I0(k), ".");
        u.End_Line();
        u.Line("Solution:  Check that the first point is (0,0) and that the x-values sucessively ");
        u.Line(closing);
    };
    // The same box goes first to the message file (Unit8), then to the report (Unit6), each with
    // its own closing line. The error is recorded only after both boxes are written.
    box(Unit8, k == 1 ? c.message_first : c.message_order);
    box(Unit6, k == 1 ? c.report_first : c.report_order);
    Stop_On_Input_Error(kInputErrorTipCurveOrder);
}

// ---------------------------------------------------------------------------
// Depths of printed p-y curves

void Write_Below_Tip_Error(int k, double d, double vertical_length) {
    // Message_File_Then_Report receives the box writer as a lambda. The box names the failing
    // input point, its depth, and the tip depth, each with two decimals in the long length unit.
    Message_File_Then_Report([&](OutputUnit& u) {
        const std::string_view large = Units.Unit_Length_Large.trimmed();
        u.Line(Input_Error_Title(kInputErrorDepthBelowTip));
        u.End_Line();
        u.End_Line();
        u.Line("Problem:  Printing of a p-y curve was specified below the pile tip.");
        u.End_Line();
        u.End_Line();
        u.Line("Solution:  Specify printing depths only for depths above the pile tip.");
        u.End_Line();
        u.End_Line();
        u.Line("Input Point ", I0(k), " at ", F0(d, 2), " ", large,
               " was not printed because it is below the pile tip, at ", F0(vertical_length, 2), " ",
               large);
    });
    Stop_On_Input_Error(kInputErrorDepthBelowTip);
}

// Writes both boxes directly, message file first, because their line breaks differ; the report
// copy indents the second problem line. Then it records the error.
void Write_Above_Ground_Error() {
    Unit8.Line(Input_Error_Title(kInputErrorDepthAboveGround));
    Unit8.End_Line();
    Unit8.Line("Problem:  A depth above the ground surface was specified for the printing");
    Unit8.Line("of a p-y curve.");
    Unit8.End_Line();
    Unit8.Line("Solution:  Specify a depth between the ground surface and pile tip.");
    Unit8.End_Line();
    Unit6.Line(Input_Error_Title(kInputErrorDepthAboveGround));
    Unit6.End_Line();
    Unit6.Line("Problem:  A depth above the ground surface was specified for the printing ");
    Unit6.Line("          of a p-y curve.");
    Unit6.End_Line();
    Unit6.Line("Solution: Specify a depth between the ground surface and pile tip.");
    Unit6.End_Line();
    Stop_On_Input_Error(kInputErrorDepthAboveGround);
}

// Writes one block for each of the first m output depths that has user y-values. A depth whose
// count is 0 or negative gets no block. PYOut_YValues(i, k) is point i of depth k.
void Write_User_Deflections(int m) {
    const std::string_view large = Units.Unit_Length_Large.trimmed();
    for (int k = 1; k <= m; ++k) {
        const int n = PYOut.Num_PYOut_YValues(k);
        if (n <= 0) continue;
        Unit6.Line("User-specified y-values for p-y curve ", I0(k), " at ", F0(PYOut.PYOut_Depth(k), 3),
                   " ", large);
        Unit6.End_Line();
        Unit6.Line("Point          y-value    ");
        Unit6.Line(" No.              ", Units.Unit_Length.trimmed());
        Unit6.Line("-----     ----------------");
        for (int i = 1; i <= n; ++i) {
            Unit6.Put(I(i, 3), X(7));
            Write_Real_In_Width(PYOut.PYOut_YValues(i, k), 12);
            Write_Blank_Line();
        }
        Unit6.End_Line();
    }
}

} // namespace

// Num_Load_Cases counts every case, but only cases whose type is a head condition get a row. The
// stated count can therefore exceed the number of rows.
void Write_Pile_Head_Loading() {
    Write_Section_Heading("Pile-head Loading and Pile-head Fixity Conditions");
    Unit6.Line("Number of loads specified = ", I0(Cases.Num_Load_Cases));
    Unit6.End_Line();
    Write_Loading_Table_Heading();
    for (int j = 1; j <= Cases.Num_Load_Cases; ++j) {
        if (Is_Head_Condition(Cases.i_Case_BC_Type(j))) Write_Loading_Row(j);
    }
    Unit6.End_Line();
    Unit6.Line("V = shear force applied normal to pile axis");
    Unit6.Line("M = bending moment applied to pile head");
    Unit6.Line("y = lateral deflection normal to pile axis");
    Unit6.Line("S = pile slope relative to original pile batter angle");
    Unit6.Line("R = rotational stiffness applied to pile head");
    Unit6.Line("Values of top y vs. pile lengths can be computed only for load types with");
    Unit6.Line("specified shear loading (Load Types 1, 2, and 3).");
    Unit6.Line("Thrust force is assumed to be acting axially for all pile batter angles.");
    Unit6.End_Line();
    Unit6.End_Line();
}

// The control values are echoed only when the buckling head condition gives shear. Any other
// condition leaves just the heading and three blank lines. Among shear-given conditions, those
// other than shear with moment or slope are written as rotational stiffness.
void Write_Buckling_Controls() {
    const BucklingControls& b = BucklingCtl;
    const HeadCondition condition = Buckling_Head_Condition(b.i_Buckling_Head_Condition);
    const std::string_view force = Units.Unit_Force.trimmed();
    Write_Section_Heading("Control Data for Pile Buckling Analysis");
    if (Is_Shear_Given(condition)) {
        Unit6.Line("Pile-head fixity condition for pile buckling analysis  = shear and ",
                   condition == HeadCondition::ShearMoment  ? "moment"
                   : condition == HeadCondition::ShearSlope ? "slope"
                                                            : "rotational stiffness");
        Unit6.Line("Number of axial loads for buckling analysis            = ",
                   I(b.Num_Buckling_Steps, 12));
        Unit6.Put("Pile-head shear force for buckling analysis            = ");
        Write_Real_In_Width(b.Buckling_Head_Shear, 12);
        Unit6.Line(" ", force);
        if (condition == HeadCondition::ShearMoment) {
            Unit6.Put("Pile-head moment for buckling analysis                 = ");
            Write_Real_In_Width(b.Buckling_Head_Moment, 12);
            Unit6.Line(" ", Units.Unit_Moment_Short.trimmed());
        } else if (condition == HeadCondition::ShearSlope) {
            Unit6.Put("Pile-head slope for buckling analysis                  = ");
            Write_Real_In_Width(b.Buckling_Head_Slope, 12);
            Unit6.Line(" radians");
        } else {
            Unit6.Put("Pile-head rotational stiffness for buckling analysis   = ");
            Write_Real_In_Width(b.Buckling_Head_RotStiffness, 12);
            Unit6.Line(" ", Units.Unit_Moment_Short.trimmed(), "/radian");
        }
        Unit6.Put("Minimum compression load for buckling analysis         = ");
        Write_Real_In_Width(b.Buckling_Min_Axial_Load, 12);
        Unit6.Line(" ", force);
        Unit6.Put("Maximum compression load for buckling analysis         = ");
        Write_Real_In_Width(b.Buckling_Max_Axial_Load, 12);
        Unit6.Line(" ", force);
    }
    for (int i = 0; i < 3; ++i) Unit6.End_Line();
}

void Write_Tip_Shear_Curve() {
    const TipShearTable& t = TipShears;
    Write_Section_Heading(kShearCurve.title);
    Unit6.Line(kShearCurve.first_heading);
    Unit6.Line(" No.", T(kShearCurve.unit1_column), Units.Unit_Length.trimmed(),
               T(kShearCurve.unit2_column), Units.Unit_Force.trimmed());
    Unit6.Line("-----     ------------     ---------------");
    // Tip displacements of a few millimetres keep their digits in metres.
    const int decimals = SI_Run() ? 5 : 3;
    // Each row shows the point number, the tip displacement in a plain fixed field, and the tip
    // force in a held field.
    for (int k = 1; k <= t.Num_TipShear_Points; ++k)
        Unit6.Line(I(k, 4), X(5), F(t.TipShearDeflection(k), 10, decimals), X(10),
                   F_Held(t.TipShearForce(k), 10, 3));
    // A failing point of 0 closes the table quietly; any other value writes the order-error box at
    // that point.
    Close_Tip_Curve(kShearCurve, t.i_TipShear_Failing_Point);
}

void Write_Tip_Moment_Curve() {
    const TipMomentTable& t = TipMoments;
    Write_Section_Heading(kMomentCurve.title);
    Unit6.Line(kMomentCurve.first_heading);
    // The rotation unit is always the literal RAD, while the moment unit comes from the run's
    // short moment label.
    Unit6.Line(" No.", T(kMomentCurve.unit1_column), "RAD", T(kMomentCurve.unit2_column),
               Units.Unit_Moment_Short.trimmed());
    Unit6.Line("-----     ------------     ---------------");
    for (int k = 1; k <= t.Num_TipMoment_Points; ++k)
        Unit6.Line(I(k, 4), X(2), F(t.TipMomentRotation(k), 13, 6), X(8),
                   F_Held(t.TipMomentValue(k), 12, 3));
    Close_Tip_Curve(kMomentCurve, t.i_TipMoment_Failing_Point);
}

// A below-tip or above-ground error found in the depth input writes only its box and returns, with
// no depth table. The below-tip box is given the failing point's depth and the tip depth.
void Write_PY_Output_Depths() {
    Write_Section_Heading("Specified Depths for Output of p-y Curves");
    if (PYOut.i_PYOut_Error == kInputErrorDepthBelowTip) {
        const int k = PYOut.i_PYOut_Error_Point;
        Write_Below_Tip_Error(k, PYOut.PYOut_Depth(k), PYOut.PYOut_Tip_Depth);
        return;
    }
    if (PYOut.i_PYOut_Error == kInputErrorDepthAboveGround) {
        Write_Above_Ground_Error();
        return;
    }
    const int m = PYOut.Num_PYOutputDepths;
    const double ground = Layers.GroundSurfaceDepth;

    const std::string_view large = Units.Unit_Length_Large.trimmed();
    Unit6.Line("Lateral load-transfer (p-y) curves are computed and output at ", I0(m), " depths.");
    Unit6.Line("(Note that load-transfer values are computed at the specified depths and ");
    Unit6.Line("may differ from values computed at nodal points )");
    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.Line("Depth      Depth Below Pile Head      Depth Below Ground Surface");
    Unit6.Line(" No.", T(22), large, T(49), large);
    Unit6.Line("-----      ---------------------      --------------------------");
    for (int k = 1; k <= m; ++k) {
        const double d = PYOut.PYOut_Depth(k);
        // The ground-relative depth is the depth below the pile head minus the ground depth. With
        // the ground at 2.0 and a depth of 5.0, it prints 3.000.
        Unit6.Line(I(k, 3), F(d, 22, 3), F(d - ground, 27, 3));
    }
    Unit6.End_Line();
    // Left_Adjusted moves the F15.4 ground depth to the left, so the unit follows it after a
    // single blank.
    Unit6.Line("Depth of ground surface below top of pile = ", Left_Adjusted(F(ground, 15, 4), Unit6),
               " ", large);
    // User-specified y-values are listed after the depth table, for the same m depths.
    Write_User_Deflections(m);
    for (int i = 0; i < 3; ++i) Unit6.End_Line();
}

} // namespace quarn
