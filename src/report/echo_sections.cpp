// The short sections of the input echo: problem title, stiffness and
// pushover controls, slope and batter, p-y modifiers, soil movements, the
// loading type, distributed loads and side resistance.
//
// A table written by one repeated output record leaves one empty line when
// it has no rows; Write_Rows keeps that.
#include <string>

#include "common/control_tables.hpp"
#include "common/error_numbers.hpp"
#include "common/error_state.hpp"
#include "common/load_tables.hpp"
#include "common/message_box.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/problem_title.hpp"
#include "common/report_primitives.hpp"
#include "common/unit_constants.hpp"
#include "common/unit_labels.hpp"
#include "report/echo_format.hpp"
#include "report/echo_sections.hpp"

namespace quarn {

namespace {

// Rows 1..n by `row`, which writes row k and ends its line; no rows leave
// one empty line.
template <class Row>
void Write_Rows(int n, Row row) {
    // A zero or negative count gives the same single empty line. The loop below would write
    // nothing for a negative count, which would leave the heads followed directly by the section's
    // trailing blank lines.
    if (n <= 0) {
        Unit6.End_Line();
        return;
    }
    // Rows are numbered from 1, the same index that the table accessors in the row writers are
    // called with.
    for (int k = 1; k <= n; ++k) row(k);
}

// Writes n empty lines on the report. A zero or negative n writes none. The sections use it for
// their closing spacing of two or three lines.
void Empty_Lines(int n) {
    for (int i = 0; i < n; ++i) Unit6.End_Line();
}

// Writes the three head lines of a soil-movement table. Each row is a 3-character point number,
// two blanks and two 15-character fields, so depth fills columns 6 to 20 and movement columns 21
// to 35. The tabs to 16 and 31 put each unit label inside its field. Depth takes the large length
// unit and movement the ordinary one.
void Write_Soil_Movement_Heads() {
    Unit6.Line("Point       Depth X     Soil Movement");
    Unit6.Line(" No.", T(16), Units.Unit_Length_Large.view(), T(31), Units.Unit_Length.view());
    Unit6.Line("-----     ----------    -------------");
}

// Profile p of the soil movements (0 for all load cases, j for case j).
void Write_Soil_Movement_Rows(int p) {
    // Each row writes depth and movement with 5 decimals. The count of points and each value come
    // from profile p, so profile 0 and a load-case profile never mix.
    Write_Rows(SoilMoves.Points(p), [p](int k) {
        Unit6.Line(I(k, 3), X(2), F(SoilMoves.Depth(k, p), 15, 5), F(SoilMoves.Movement(k, p), 15, 5));
    });
}

// The distributed-load rows are a 3-character number and two 20-character fields, so the depth
// column spans 4 to 23 and the load column 24 to 43. The tabs to 20 and 38 place the units inside
// those fields.
void Write_Dist_Load_Heads() {
    Unit6.Line("Point           Depth X            Dist. Load");
    Unit6.Line(" No.", T(20), Units.Unit_Length.trimmed(), T(38), Units.Unit_Line_Load.trimmed());
    Unit6.Line("-----          ----------          ----------");
}

// Column c of the distributed loads (0 for all load cases, j for case j).
void Write_Dist_Load_Rows(int c) {
    // Depth and intensity are written with 3 decimals, read from column c for points 1 to
    // DistLoads.Points(c).
    Write_Rows(DistLoads.Points(c), [c](int k) {
        Unit6.Line(I(k, 3), F(DistLoads.Depth(k, c), 20, 3), F(DistLoads.Value(k, c), 20, 3));
    });
}

// Writes the box on whichever unit it is given, so the same text reaches both files. The printed
// count goes through Cycles_As_Integer: 1.7 cycles prints as 1, and a value that is not a number
// prints as 0.
void Write_Cycles_Error_Box(OutputUnit& u) {
    u.End_Line();
    u.End_Line();
    u.Line(Input_Error_Title(kInputErrorCycleRange));
    u.End_Line();
    u.Line("Problem:  Cyclic loading type was specified and the number of cycles of loading");
    u.Line("are outside the valid range of 2 to 5,000.");
    u.End_Line();
    u.Line("Solution:  Either correct the number of cycles of loading to be within 2 to 5,000.");
    u.Line("or specify static loading.");
    u.Line("Number of cycles of loading = ", I0(Cycles_As_Integer(Opt.Num_Load_Cycles)));
    u.End_Line();
    u.End_Line();
}

} // namespace

// Every title line up to kTitleLines is written as stored, blank ones included, so the section
// always has the same height.
void Write_Problem_Title() {
    Write_Section_Heading("Problem Title");
    for (int k = 1; k <= kTitleLines; ++k) Unit6.Line(Title.Title_Line(k).view());
    Empty_Lines(2);
}

void Write_Stiffness_Controls() {
    const KmatrixControls& k = KmatrixCtl;
    Write_Section_Heading("Control Data for Pile-head Stiffness Computations");
    // An LRFD run analyses its load combinations, not the cases of LOADING.
    switch (k.i_Kmatrix_Basis) {
    // Methods 0 and 1 differ only in naming an LRFD load combination or a load case, and each ends
    // with an empty line.
    case 0:
        Unit6.Line(Opt.b_LRFD ? "  Computation Method 0 - Use factored loads of LRFD Load Combination 1"
                              : "  Computation Method 0 - Use loads from Load Case 1");
        Unit6.End_Line();
        break;
    case 1:
        Unit6.Line(Opt.b_LRFD
                       ? "  Computation Method 1 - Use maximum displacements computed for LRFD Load Combination 1"
                       : "  Computation Method 1 - Use maximum displacements computed for Load Case 1");
        Unit6.End_Line();
        break;
    // Method 2 prints the user's deflection limit in length units and rotation limit in radians,
    // each in 12 characters. It has no empty line after them, so the point count follows directly.
    case 2:
        Unit6.Line("  Computation Method 2 - Use user-specified maximum pile-head displacements");
        Unit6.End_Line();
        Unit6.Put("  - Maximum pile-head displacement", T(56), "= ");
        Write_Real_In_Width(k.Kmatrix_Max_Deflection, 12);
        Unit6.Line(" ", Units.Unit_Length.trimmed());
        Unit6.Put("  - Maximum pile-head rotation    ", T(56), "= ");
        Write_Real_In_Width(k.Kmatrix_Max_Rotation, 12);
        Unit6.Line(" radians");
        break;
    default:
        break;
    }
    // Printed for every basis code, including one outside 0 to 2 that wrote no method line.
    Unit6.Line("  Number of K-matrix points to generate", T(56), "= ", I(k.Num_Kmatrix_Points, 12));
    // A distribution code other than 0 or 1 writes no line here.
    if (k.i_Kmatrix_Distribution == 0)
        Unit6.Line("  Point distribution method", T(56), "= logarithmic distribution");
    else if (k.i_Kmatrix_Distribution == 1)
        Unit6.Line("  Point distribution method", T(56), "= arithmetic distribution");
    Empty_Lines(3);
}

void Write_Pushover_Controls() {
    const PushoverControls& p = PushoverCtl;
    Write_Section_Heading("Control Data for Pushover Analysis");
    // A fixity code other than 0, 1 or 2 leaves the fixity line out.
    if (p.i_Pushover_Head_Fixity == 0)
        Unit6.Line("Pile-head fixity condition", T(56), "= free head");
    else if (p.i_Pushover_Head_Fixity == 1)
        Unit6.Line("Pile-head fixity condition", T(56), "= fixed head");
    else if (p.i_Pushover_Head_Fixity == 2)
        Unit6.Line("Pile-head fixity condition", T(56), "= free and fixed head");

    // Codes below 2 generate points between a minimum and a maximum deflection, and both limits
    // are printed even for a code that matched no method line. Code 2 and above list the user's
    // own displacements instead.
    if (p.i_Pushover_Distribution < 2) {
        Unit6.Line("Number of pushover points to generate", T(56), "= ", I(p.Num_Pushover_Steps, 12));
        if (p.i_Pushover_Distribution == 0) {
            Unit6.Line("Pushover point distribution method", T(56), "=  logarithmic");
            Unit6.End_Line();
        } else if (p.i_Pushover_Distribution == 1) {
            Unit6.Line("Pushover point distribution method", T(56), "=   arithmetic");
            Unit6.End_Line();
        }
        Unit6.Put("Minimum pushover pile-head deflection", T(56), "= ");
        Write_Real_In_Width(p.Pushover_Min_Deflection, 12);
        Unit6.Line(" ", Units.Unit_Length.view());
        Unit6.Put("Maximum pushover pile-head deflection", T(56), "= ");
        Write_Real_In_Width(p.Pushover_Max_Deflection, 12);
        Unit6.Line(" ", Units.Unit_Length.view());
    } else {
        // The user table loops directly instead of calling Write_Rows, so zero steps write the
        // heads and no empty row line.
        Unit6.End_Line();
        Unit6.Line("  Number of user-defined pushover displacement values = ",
                   I0(p.Num_Pushover_Steps));
        Unit6.End_Line();
        Unit6.Line("     Point          Displacement");
        Unit6.Line("      No.", T(26), Units.Unit_Length.trimmed());
        Unit6.Line("  ------------      ------------");
        for (int k = 1; k <= p.Num_Pushover_Steps; ++k) {
            Unit6.Put(I(k, 9));
            Write_PY_Row_Prefix(11);
            Write_Real_In_Width(p.Pushover_User_Deflection(k), 12);
            Write_Blank_Line();
        }
    }
    Empty_Lines(3);
}

void Write_Slope_And_Batter() {
    // Both angles are stored in radians and each is printed twice. The degree value is
    // 180·angle/π, so 0.1 rad prints as 5.730 degrees.
    const double slope = BatterSlope.GroundSlopeAngle;
    const double batter = BatterSlope.PileBatterAngle;
    Write_Section_Heading("Ground Slope and Pile Batter Angles");
    Unit6.Line("Ground Slope Angle", T(56), "= ", F(180.0 * slope / kPi, 12, 3), " degrees");
    // The radian line carries no label and repeats the same angle under the degree line, with "="
    // again at column 56.
    Unit6.Line(T(56), "= ", F(slope, 12, 3), " radians");
    Unit6.End_Line();
    Unit6.Line("Pile Batter Angle", T(56), "= ", F(180.0 * batter / kPi, 12, 3), " degrees");
    Unit6.Line(T(56), "= ", F(batter, 12, 3), " radians");
    Empty_Lines(2);
}

void Write_PY_Modifiers() {
    // The same count drives the heading text and the rows, so the stated number of points always
    // matches the table.
    const int n = Opt.Num_PYMod_Points;
    Write_Section_Heading("p-y Modification Factors for Group Action");
    Unit6.Line("Distribution of p-y modifiers with depth defined using ", I0(n), " points");
    Unit6.End_Line();
    Unit6.Line("Point      Depth X         p-mult         y-mult");
    Unit6.Line(" No.          ", Units.Unit_Length_Large.trimmed());
    Unit6.Line("-----     ----------     ----------     ----------");
    // Each row has a 3-character number, depth in 17 characters with 3 decimals, and both
    // multipliers in 15 characters with 4 decimals.
    Write_Rows(n, [](int k) {
        Unit6.Line(I(k, 3), F(PYMods.PYModDepth(k), 17, 3), F(PYMods.PYModPMultiplier(k), 15, 4),
                   F(PYMods.PYModYMultiplier(k), 15, 4));
    });
    Empty_Lines(3);
}

void Write_Soil_Movements() {
    // The two flags are independent. When both are set, the shared profile (index 0) is written
    // first, then one profile per load case.
    if (Opt.b_Soil_Movement_One) {
        Write_Section_Heading("Lateral Soil Movements Applied to All Load Cases");
        Unit6.Line("Profile of soil movement with depth defined using ", I0(SoilMoves.Points(0)),
                   " points");
        Unit6.End_Line();
        Write_Soil_Movement_Heads();
        Write_Soil_Movement_Rows(0);
        Empty_Lines(3);
    }
    if (Opt.b_Soil_Movement_All) {
        Write_Section_Heading("Lateral Soil Movements Applied to Individual Load Cases");
        // Each case profile is closed by one empty line and the section by one more. The shared
        // profile above closes with three.
        for (int j = 1; j <= Cases.Num_Load_Cases; ++j) {
            Unit6.Line("Profile of soil movement with depth for load case ", I0(j), " defined using ",
                       I0(SoilMoves.Points(j)), " points");
            Unit6.End_Line();
            Write_Soil_Movement_Heads();
            Write_Soil_Movement_Rows(j);
            Unit6.End_Line();
        }
        Unit6.End_Line();
    }
}

void Write_Cyclic_Loading_Type() {
    Write_Section_Heading("Cyclic Loading Type");
    Unit6.Line("Cyclic loading criteria were used for computation of p-y curves for all analyses.");
    Unit6.End_Line();
    Unit6.Line("Number of cycles of loading = ", I0(Cycles_As_Integer(Opt.Num_Load_Cycles)));
    Unit6.End_Line();
    // The range test is not made here. A flag set beforehand decides, after the count has been
    // echoed, whether the box goes to the message file and then the report. Only then is the error
    // number passed to Stop_On_Input_Error.
    if (Opt.b_Load_Cycles_Out_Of_Range) {
        Message_File_Then_Report(Write_Cycles_Error_Box);
        Stop_On_Input_Error(kInputErrorCycleRange);
    }
}

// Only the text and spacing differ from the cyclic section, and there is no check.
void Write_Static_Loading_Type() {
    Write_Section_Heading("Static Loading Type");
    Unit6.Line("Static loading criteria were used when computing p-y curves for all analyses.");
    Empty_Lines(2);
}

void Write_Distributed_Loads() {
    // Same layout as the soil movements: a shared column 0 and per-case columns j, under
    // independent flags.
    if (Opt.b_Distributed_Load_One) {
        Write_Section_Heading("Distributed Lateral Loading Used For All Load Cases");
        Unit6.Line("Distributed lateral load intensity defined using ", I0(DistLoads.Points(0)),
                   " points");
        Unit6.End_Line();
        Write_Dist_Load_Heads();
        Write_Dist_Load_Rows(0);
        Empty_Lines(3);
    }
    if (Opt.b_Distributed_Load_All) {
        Write_Section_Heading("Distributed Lateral Loading for Individual Load Cases");
        for (int j = 1; j <= Cases.Num_Load_Cases; ++j) {
            Unit6.Line("Distributed lateral load intensity for Load Case ", I0(j), " defined using ",
                       I0(DistLoads.Points(j)), " points");
            Unit6.End_Line();
            // A case's table is written only when it has more than two points. A case with 0, 1 or
            // 2 points shows just its count line and an empty line. A case with 3 points gets
            // heads, three rows and two empty lines.
            if (DistLoads.Points(j) > 2) {
                Write_Dist_Load_Heads();
                Write_Dist_Load_Rows(j);
                Empty_Lines(2);
            }
        }
        Empty_Lines(2);
    }
}

// Each row is a 4-character number, two blanks, depth in 13 characters with 6 decimals, eight
// blanks, and resistance in 12 characters with 3 decimals.
void Write_Side_Resistance_Data() {
    Write_Section_Heading("Side Resistance Data along Pile");
    Unit6.Line("Point", T(13), "Depth", T(26), "Side Resistance");
    Unit6.Line(" No.", T(15), Units.Unit_Length.trimmed(), T(35), Units.Unit_Stress.trimmed());
    Unit6.Line("-----     ------------     ---------------");
    Write_Rows(SideResist.Num_Side_Resistance_Points, [](int k) {
        Unit6.Line(I(k, 4), X(2), F(SideResist.SideResistanceDepth(k), 13, 6), X(8),
                   F(SideResist.SideResistanceValue(k), 12, 3));
    });
    Empty_Lines(3);
}

} // namespace quarn
