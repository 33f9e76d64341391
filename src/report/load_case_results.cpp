// The results of one load case: its report (heading, pile-head conditions,
// node table, verification, output summary) and its plot records, from the
// result tables and the equilibrium sweep that the solution formed for it.
#include <cassert>
#include <cmath>
#include <string>

#include "common/error_state.hpp"
#include "common/fixed_text.hpp"
#include "common/head_condition.hpp"
#include "common/load_tables.hpp"
#include "common/model_keys.hpp"
#include "common/node_arrays.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/pile_sections.hpp"
#include "common/plot_record.hpp"
#include "common/report_primitives.hpp"
#include "common/result_tables.hpp"
#include "common/saturating.hpp"
#include "common/unit_constants.hpp"
#include "report/report_writer.hpp"

namespace quarn {

namespace {

// Printed values below this magnitude are shown as 0.
constexpr double kPrintedZero = 1e-20;
// A given slope below this magnitude is a fixed head.
constexpr double kFixedHeadSlope = 1e-10;

// The node table has 11 slot positions. Each slot holds a column code from 1 to 11, or kEmptySlot.
// kEmptySlot is 12, one past the last code, so it can never be taken for a real column.
constexpr int kTableSlots = 11;
constexpr int kEmptySlot = 12;   // a slot that prints nothing
constexpr int kColumnCodes = 11;

// Column codes of the node table.
enum Column {
    // Codes start at 1, so code k selects element k of the 1-based heading arrays and element k-1
    // of the C string arrays below. The order of the enumerators must match the order of those
    // arrays' entries.
    kDepth = 1, kDeflection, kMoment, kShear, kSlope, kStress, kStiffness, kSoilReaction,
    kSoilSpring, kDistLoad, kSideResistance
};

// The two heading lines and the US and SI unit lines of each column code.
constexpr const char* kHeading1[kColumnCodes] = {
    "   Depth  ", " Deflect. ", "  Bending ", "   Shear  ", "   Slope  ", "   Total  ",
    "  Bending ", " Soil Res.", " Soil Spr.", " Distrib. ", "  Eq. DLL "};
constexpr const char* kHeading2[kColumnCodes] = {
    "     X    ", "     y    ", "  Moment  ", "   Force  ", "     S    ", "  Stress  ",
    " Stiffness", "     p    ", "   Es*h   ", " Lat. Load", " Side Res."};
constexpr const char* kUnitsUS[kColumnCodes] = {
    "   feet   ", "  inches  ", "  in-lbs  ", "    lbs   ", "  radians ", "   psi*   ",
    "  lb-in^2 ", "  lb/inch ", "  lb/inch ", "  lb/inch ", "  lb/inch "};
constexpr const char* kUnitsSI[kColumnCodes] = {
    "  meters  ", "  meters  ", "   kN-m   ", "    kN    ", "  radians ", "   kPa*   ",
    "  kN-m^2  ", "   kN/m   ", "   kN/m   ", "   kN/m   ", "   kN/m   "};

// Layout of the node table, chosen at every call.
struct NodeTableLayout {
    // Slot s holds the code of the column printed in position s. Rows and headings both walk the
    // slots in order, so this array alone sets the column order.
    Array<int, kTableSlots> i_NodeTableColumn;  // column code by slot, 12 for an empty slot
    int i_NodeTableFieldWidth = 0;
    int i_NodeTableGap = 0;
    // These are indexed by column code (1..11), not by slot. Choose_Layout fills every code even
    // when that code is not placed in any slot.
    Array<Text<10>, kColumnCodes + 1> NodeTableHeading1;
    Array<Text<10>, kColumnCodes + 1> NodeTableHeading2;
    Array<Text<10>, kColumnCodes + 1> NodeTableUnitsUS;
    Array<Text<10>, kColumnCodes + 1> NodeTableUnitsSI;
};

// Clamps round-off such as 3e-25 to 0, so it prints as 0 rather than as a tiny E-form number. The
// clamp is applied to y, M, V, p and slope before they reach either the report or the plot
// records.
double Printed(double v) { return std::fabs(v) < kPrintedZero ? 0.0 : v; }

// Narrow form: six columns (depth, deflection, moment, shear, soil reaction, stiffness) in fields
// 11 wide with a gap of 2; the rest are empty. Wide form: codes 1 to 10 in their own order in
// fields 10 wide with a gap of 1. Slot 11 holds side resistance only when b_Side_Resistance_Moment
// is set.
void Choose_Layout(NodeTableLayout& t) {
    if (Opt.b_Narrow_Report) {
        const int narrow[kTableSlots] = {kDepth, kDeflection, kMoment, kShear, kSoilReaction,
                                         kStiffness, kEmptySlot, kEmptySlot, kEmptySlot,
                                         kEmptySlot, kEmptySlot};
        for (int s = 1; s <= kTableSlots; ++s) t.i_NodeTableColumn(s) = narrow[s - 1];
        t.i_NodeTableFieldWidth = 11;
        t.i_NodeTableGap = 2;
    } else {
        for (int s = 1; s <= 10; ++s) t.i_NodeTableColumn(s) = s;
        t.i_NodeTableColumn(11) = Opt.b_Side_Resistance_Moment ? kSideResistance : kEmptySlot;
        t.i_NodeTableFieldWidth = 10;
        t.i_NodeTableGap = 1;
    }
    for (int k = 1; k <= kColumnCodes; ++k) {
        t.NodeTableHeading1(k) = kHeading1[k - 1];
        t.NodeTableHeading2(k) = kHeading2[k - 1];
        t.NodeTableUnitsUS(k) = kUnitsUS[k - 1];
        t.NodeTableUnitsSI(k) = kUnitsSI[k - 1];
    }
}

// Writes two heading lines, the unit line for the run's system, then a dash ruler as wide as each
// field. Every non-empty slot in these lines is followed by its gap, whereas Write_Table_Row
// places the gap differently for the last columns.
void Write_Table_Heading(const NodeTableLayout& t) {
    const Array<Text<10>, kColumnCodes + 1>* lines[] = {
        &t.NodeTableHeading1, &t.NodeTableHeading2, US_Run() ? &t.NodeTableUnitsUS : &t.NodeTableUnitsSI};
    for (const auto* cells : lines) {
        for (int s = 1; s <= kTableSlots; ++s) {
            const int code = t.i_NodeTableColumn(s);
            if (code == kEmptySlot) continue;
            Write_Field_By_Width_Code((*cells)(code).view(), t.i_NodeTableFieldWidth);
            Write_PY_Row_Prefix(t.i_NodeTableGap);
        }
        Write_Blank_Line();
    }
    for (int s = 1; s <= kTableSlots; ++s) {
        if (t.i_NodeTableColumn(s) == kEmptySlot) continue;
        Unit6.Put(std::string(std::size_t(t.i_NodeTableFieldWidth), '-'));
        Write_PY_Row_Prefix(t.i_NodeTableGap);
    }
    Write_Blank_Line();
}

// The printed values of a node row.
struct NodeRow {
    double y, M, V, p;
};

// N and h are needed only for the soil-spring column: N to recognise the last node, and h as the
// increment length that turns modulus into spring.
void Write_Table_Row(const NodeTableLayout& t, int i, const NodeRow& row) {
    const NodeArrays& nd = Nodes;
    const int N = Controls.i_NumNodes;
    const double h = Controls.IncrementLength;
    for (int s = 1; s <= kTableSlots; ++s) {
        const int code = t.i_NodeTableColumn(s);
        double v = 0.0;
        switch (code) {
        case kDepth: v = US_Run() ? nd.NodeDepth(i) / kInchesPerFoot : nd.NodeDepth(i); break;
        case kDeflection: v = row.y; break;
        case kMoment: v = row.M; break;
        case kShear: v = row.V; break;
        case kSlope: v = nd.NodeSlope(i); break;
        case kStress: v = nd.NodeStress(i); break;
        case kStiffness: v = nd.NodeEI(i); break;
        case kSoilReaction: v = row.p; break;
        // With h = 12 and a soil modulus of 100, an interior node prints 1200 and node 1 or node N
        // prints 600.
        case kSoilSpring:
            // The end nodes carry half an increment of soil.
            v = (i == 1 || i == N) ? 0.5 * h * nd.NodeSoilModulus(i) : nd.NodeSoilModulus(i) * h;
            break;
        case kDistLoad: v = nd.NodeDistLoad(i); break;
        // The side-resistance term alone, without the soil-movement term.
        case kSideResistance: v = nd.NodeLateralLoad(i) - nd.NodeDistLoad(i) - nd.NodeSoilMoveLoad(i); break;
        default: continue;  // an empty slot
        }
        // Writing the gap before side resistance, and none after distributed load, keeps the same
        // spacing between those two columns as in the heading. Only the gap at the end of the line
        // is dropped.
        if (code == kSideResistance) Write_PY_Row_Prefix(t.i_NodeTableGap);
        Write_Real_In_Width(v, t.i_NodeTableFieldWidth);
        if (code != kDistLoad && code != kSideResistance) Write_PY_Row_Prefix(t.i_NodeTableGap);
    }
    Write_Blank_Line();
}

// Writes the banner of case j. LRFD runs label it as an LRFD case and add a line with the
// combination name of case j, followed by blank lines.
void Write_Case_Heading(int j) {
    const std::string ruler(80, '-');
    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.Line(ruler);
    Unit6.Line(std::string(17, ' '), "Computed Values of Pile Loading and Deflection");
    if (Opt.b_LRFD)
        Unit6.Line(std::string(17, ' '), "for Lateral Loading for LRFD Load Case Number ", I0(j));
    else
        Unit6.Line(std::string(19, ' '), "for Lateral Loading for Load Case Number ", I0(j));
    Unit6.Line(ruler);
    Unit6.End_Line();
    if (Opt.b_LRFD) {
        Unit6.End_Line();
        Unit6.Line("Load Case No. ", I0(j), ":  ", Combos.LRFDCombo_Name(j).view());
        Unit6.End_Line();
        Unit6.End_Line();
    }
}

// T(56) tabs to column 56, so the "=" lines up for every label whatever its length.
void Head_Value_Line(const char* label, const Edit& value, const char* unit) {
    Unit6.Line(label, T(56), "= ", value, " ", unit);
}

// Forces and moments in F12.1 (US) or F12.d (SI), wider for a value that
// overflows them (a moment of -1E9 in-lb, given or reached).
Edit Force_Field(double v, int si_decimals) { return F_Held(v, 12, US_Run() ? 1 : si_decimals); }

// A rotational restraint as a force, or in E form when that overflows its
// field: a stiff restraint of 1E10 in-lb/rad is a plausible value.
Edit Stiffness_Field(double v) {
    const Edit fixed = F(v, 12, US_Run() ? 1 : 3);
    // The fixed form is rendered with the report's decimal character. A value too wide for its
    // field renders with '*', and only then is the E form used instead.
    return Render(fixed, Unit6.Decimal()).find('*') == std::string::npos ? fixed : ES(v, 12, 4);
}

// Writes the pile-head block of case j. Unit words here are fixed US or SI literals, not the run's
// unit labels. Types 1 and 2 put a blank line after the title and types 3 to 5 do not. A type with
// no condition returns before the closing blank line.
void Write_Head_Conditions(int j) {
    const HeadCondition type = Head_Condition_Of(Cases.i_Case_BC_Type(j));
    const double v1 = Cases.Case_BC_Value1(j);
    const double v2 = Cases.Case_BC_Value2(j);
    const double axial = Cases.Case_Axial_Load(j);
    const bool us = US_Run();
    const char* force = us ? "lbs" : "kN";
    const char* moment = us ? "in-lbs" : "kN-m";
    const char* length = us ? "inches" : "meters";
    switch (type) {
    case HeadCondition::ShearMoment:
        Unit6.Line("Pile-head conditions are Shear and Moment (Loading Type 1)");
        Unit6.End_Line();
        Head_Value_Line("Shear force at pile head", Force_Field(v1, 3), force);
        Head_Value_Line("Applied moment at pile head", Force_Field(v2, 3), moment);
        Head_Value_Line("Axial thrust load on pile head", Force_Field(axial, 3), force);
        break;
    case HeadCondition::ShearSlope:
        Unit6.Line("Pile-head conditions are Shear and Pile-head Rotation (Loading Type 2)");
        Unit6.End_Line();
        // SI loads keep three decimals here too: one decimal of a kN left a
        // small pile's loads a few percent off.
        Head_Value_Line("Shear force at pile head", Force_Field(v1, 3), force);
        Head_Value_Line("Rotation of pile head", ES(v2, 12, 3), "radians");
        Head_Value_Line("Axial load at pile head", Force_Field(axial, 3), force);
        break;
    case HeadCondition::ShearRotationalStiffness:
        Unit6.Line("Pile-head conditions are Shear and Rotational Stiffness (Loading Type 3)");
        Head_Value_Line("Shear force at pile head", Force_Field(v1, 3), us ? "lb" : "kN");
        Head_Value_Line("Rotational stiffness", Stiffness_Field(v2), us ? "in-lb/rad" : "kN-m/rad");
        Head_Value_Line("Axial load at pile head", Force_Field(axial, 3), force);
        break;
    case HeadCondition::DeflectionMoment:
        Unit6.Line("Pile-head conditions are Displacement and Moment (Loading Type 4)");
        Head_Value_Line("Displacement of pile head", F_Held(v1, 12, 6), length);
        Head_Value_Line("Moment at pile head", Force_Field(v2, 3), moment);
        Head_Value_Line("Axial load at pile head", Force_Field(axial, 3), force);
        break;
    case HeadCondition::DeflectionSlope:
        Unit6.Line("Pile-head conditions are Displacement and Pile-head Rotation (Loading Type 5)");
        Head_Value_Line("Displacement of pile head", F_Held(v1, 12, 6), length);
        Head_Value_Line("Rotation of pile head", ES(v2, 12, 3), "radians");
        Head_Value_Line("Axial load on pile head", Force_Field(axial, 3), force);
        break;
    default:
        return;  // no block for a type without a condition
    }
    Unit6.End_Line();
    // The fixed-head note appears only for type 2. A given slope of 5e-11 is below
    // kFixedHeadSlope, so it is reported as fixed head; 1e-9 is reported as rotated.
    if (type == HeadCondition::ShearSlope) {
        Unit6.Line(std::fabs(v2) < kFixedHeadSlope
                       ? "(Zero slope for this load indicates fixed-head conditions)"
                       : "(Non-zero slope for this load does indicates rotated pile-head condition)");
        Unit6.End_Line();
    }
}

// The short note is chosen only if every section is elastic. With zero sections the loop does not
// run, all_elastic stays true, and the short note is written. The loop is also capped at
// kMaxPileSections, so a larger count never reads past the section table.
void Write_Stress_Note() {
    bool all_elastic = true;
    for (int s = 1; s <= Sections.Num_Pile_Sections && s <= kMaxPileSections; ++s)
        all_elastic = all_elastic && Sections.i_Sect_Type(s) == kSectElastic;
    Unit6.End_Line();
    if (all_elastic) {
        Unit6.Line("* The above values of total stress are combined axial and bending stresses. ");
        Unit6.End_Line();
        return;
    }
    Unit6.Line("* This analysis computed pile response using nonlinear moment-curvature rela-  ");
    Unit6.Line("  tionships. Values of total stress due to combined axial and bending stresses ");
    Unit6.Line("  are computed only for elastic sections only and do not equal the actual      ");
    Unit6.Line("  stresses in concrete and steel. Stresses in concrete and steel may be inter- ");
    Unit6.Line("  polated from the output for nonlinear bending properties relative to the     ");
    Unit6.Line("  magnitude of bending moment developed in the pile.");
    Unit6.End_Line();
}

void Summary_Real(const char* label, double v, const char* unit) {
    Unit6.Put(label);
    Write_Real_In_Width(v, 14);
    Unit6.Line(unit);
}

void Summary_Integer(const char* label, int v) {
    Unit6.Put(label);
    Write_Integer_In_Width(v, 14);
    Write_Blank_Line();
}

// per_large turns stored depths into feet for US runs; SI depths are already in metres and are
// divided by 1. The head deflection comes from node 1 of the current node arrays, while the other
// values come from the case's row in Results.
void Write_Output_Summary(int j, int iterations, int zero_points) {
    const bool us = US_Run();
    const RunResults& r = Results;
    const double per_large = us ? kInchesPerFoot : 1.0;
    const char* below = us ? " feet below pile head" : " meters below pile head";
    Unit6.End_Line();
    Unit6.Line("Output Summary for Load Case No. ", I0(j), ":");
    Unit6.End_Line();
    Summary_Real("Pile-head deflection             = ", Nodes.NodeDeflection(1), us ? " inches" : " meters");
    Summary_Real("Computed slope at pile head      = ", r.CaseHeadRotation(j), " radians");
    Summary_Real("Maximum bending moment           = ", r.CaseMaxMoment(j), us ? " inch-lbs" : " kN-m");
    Summary_Real("Maximum shear force              = ", r.CaseMaxShear(j), us ? " lbs" : " kN");
    Summary_Real("Depth of maximum bending moment  = ", r.CaseDepthMaxMoment(j) / per_large, below);
    Summary_Real("Depth of maximum shear force     = ", r.CaseDepthMaxShear(j) / per_large, below);
    Summary_Integer("Number of iterations             = ", iterations);
    Summary_Integer("Number of zero deflection points = ", zero_points);
    Unit6.End_Line();
}

// Writes one plot record per node. Its depth is as stored (inches for US runs, per the label),
// unlike the report, which prints feet. The last field is 1 when the node yielded and 0 otherwise,
// in width 3.
void Write_Line10(int i, const NodeRow& row, double slope) {
    Unit7.Put(ES(Nodes.NodeDepth(i), 15, 7), ES(row.y, 15, 7), ES(slope, 15, 7), ES(row.M, 15, 7),
              ES(row.V, 15, 7), ES(row.p, 15, 7), ES(Nodes.NodeEI(i), 15, 7),
              I(Nodes.b_NodeYielded(i) ? 1 : 0, 3));
    const char* rest = US_Run() ? ") : nodal depth(in), y(in), slope(rad), M(in-lbs), V(lbs), p(lb/in), EI(lb-in2)"
                                : ") : nodal depth(m), y(m), slope(rad), M(kN-m), V(kN), p(kN/m), EI(kN-m2)";
    Plot_Label("Line 10(" + Format_I(i, 3) + rest);
}

} // namespace

void Write_Load_Case_Results(int j, int iterations, bool converged, bool analysed,
                             CaseReportForm form) {
    assert(j >= 1 && j <= kMaxCaseResults);
    const bool full = form == CaseReportForm::Full;
    const bool table = full && Opt.i_Analysis_Type >= Keys.i_Analysis_Full;
    const NodeArrays& nd = Nodes;
    const int N = Controls.i_NumNodes;

    // The banner needs convergence as well as the full form, so an unconverged case adds nothing
    // to the report here.
    if (converged && full) Write_Case_Heading(j);
    if (j == 1) {
        Unit7.Put(I(Cases.Num_Load_Cases, 5), I(N, 5), I(Opt.IUNITS, 5));
        Plot_Label("Line 9:  No. loads, No. nodes, iunits: 1 = USCS, 2 = SI");
    }
    const char* line9a =
        "Line 9a:  Load Number, completion code: 0 = no solution, 1 = completed, 2 = not analyzed";
    if (!converged) {
        Unit7.Put(I(j, 5), I(analysed ? 0 : 2, 5));
        Plot_Label(line9a);
        return;
    }
    Unit7.Put(I(j, 5), I(1, 5));
    Plot_Label(line9a);

    if (full) Write_Head_Conditions(j);

    // The layout is rebuilt on every call from the current options; it is also needed when no
    // table is printed, because the loop still passes it to Write_Table_Row.
    NodeTableLayout layout;
    Choose_Layout(layout);
    if (table) Write_Table_Heading(layout);

    int next_printed = 1;
    for (int i = 1; i <= N; ++i) {
        const NodeRow row{Printed(nd.NodeDeflection(i)), Printed(nd.NodeMoment(i)),
                          Printed(nd.NodeShear(i)), Printed(nd.NodeSoilReaction(i))};
        Write_Line10(i, row, Printed(nd.NodeSlope(i)));
        if (i == next_printed) {
            if (table) Write_Table_Row(layout, i, row);
            next_printed = Saturating_Add(next_printed, Opt.i_PrintIncrement);
        }
    }

    // The stress note is written only when the analysis type is exactly Full and the wide layout
    // is used, the only layout that has the total-stress column.
    if (full && Opt.i_Analysis_Type == Keys.i_Analysis_Full && !Opt.b_Narrow_Report)
        Write_Stress_Note();

    // Equilibrium verification runs for every converged case in both report forms, between the
    // node table and the output summary.
    Write_Equilibrium_Verification(1, form);

    if (full) Write_Output_Summary(j, iterations, Results.i_CaseZeroDeflectionPoints(j));
}

} // namespace quarn
