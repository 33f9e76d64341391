// The loading groups of an LRFD run: the echo of the unfactored loads and
// the combinations, the factored pile-head loads of every combination and
// the thrust list the sections are analysed for, as formed before the echo.
// The echo runs before the unit conversion, so everything here is in input
// units (pounds and inch-pounds, or kN and kN-m).
#include <algorithm>
#include <cmath>
#include <string>

#include "common/control_tables.hpp"
#include "common/load_tables.hpp"
#include "common/math_constants.hpp"
#include "common/model_keys.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/report_primitives.hpp"
#include "common/result_tables.hpp"
#include "common/unit_constants.hpp"
#include "report/report_writer.hpp"

namespace quarn {

namespace {

// A resistance factor that is not positive is shown as this one.
constexpr double kDefaultPhi = 0.75;

// Names of the load categories in the loads table and in the totals table,
// and the marks of the factored-load line, in category order.
constexpr const char* kGroupNames[kNumLRFDCategories] = {
    "Dead Load   (DL)", "Live Load   (LL)", "Earthquake  (EQ)", "Impact Load (IM)",
    "Wind Load    (W)", "Water Load  (HW)", "Ice Load   (Ice)", "Horiz. Soil (Hs)",
    "Live Roof   (Lr)", "Rain Load   (Rn)", "Snow Load   (Sn)", "Temperature (Tm)",
    "Special     (Sp)"};
// Each totals name is 17 characters wide, filling the 17-dash Type column of the totals table
// exactly. Category k uses entry k - 1, as the other two tables do.
constexpr const char* kTotalNames[kNumLRFDCategories] = {
    "Dead Loads   (DL)", "Live Loads   (LL)", "Earthquake   (EQ)", "Impact Load  (IM)",
    "Wind Loads    (W)", "Water Loads  (HW)", "Ice Loads   (Ice)", "Horiz. Soil  (Hs)",
    "Live Roof    (Lr)", "Rain Loads   (Rn)", "Snow Loads   (Sn)", "Temperature  (Tm)",
    "Special      (Sp)"};
// Each mark is appended directly after its factor on the factored-load line, so the spaces are
// part of the text: "*W " is padded to three characters and "*Ice" takes four.
constexpr const char* kMarks[kNumLRFDCategories] = {"*DL", "*LL", "*EQ", "*IM", "*W ", "*HW", "*Ice",
                                                    "*Hs", "*Lr", "*Rn", "*Sn", "*Tm", "*Sp"};

// Used only by the factored-totals heading, where a run for which neither US_Run() nor SI() holds
// gets no unit line at all.
bool SI() { return SI_Run(); }

std::string Dashes(std::size_t n) { return std::string(n, '-'); }

// A title line followed by a line of as many dashes.
void Underlined(const std::string& title) {
    // The dash line is built from title.size(), so it is exactly as long as the title text above
    // it.
    Unit6.Line(title);
    Unit6.Line(Dashes(title.size()));
}

// The heading count is Num_LRFD_Loads, while the rows run from 1 to LRFD_Load_Count(). Each row
// prints the group number, its category name, the three unfactored pile-head loads and the number
// of distributed points.
void Write_Loads_Table() {
    const LRFDLoad& L = LRFDLoads;
    Unit6.Line("Number of Loading Groups = ", I0(L.Num_LRFD_Loads));
    Unit6.End_Line();
    Unit6.Line("Load           Load        Horiz. Force    Moment      Axial Force   Number of  ");
    Unit6.Line(US_Run() ? "Group          Type            lbs         in-lbs          lbs       Dist. Lds. "
                        : "Group          Type            kN           kN-m           kN        Dist. Lds. ");
    Unit6.Line("-----  -----------------  ------------  ------------  ------------  ------------");
    for (int j = 1; j <= LRFD_Load_Count(); ++j) {
        Unit6.Put(I(j, 4));
        // The category is 1-based. A value outside 1 to kNumLRFDCategories writes no type name and
        // no spacer, so it never indexes past the name table.
        const int k = L.i_LRFDLoad_Category(j);
        if (k >= 1 && k <= kNumLRFDCategories) Unit6.Put(X(4), kGroupNames[k - 1]);
        // Three fields of width 14 with 2 decimals sit under the 12-dash columns, each preceded by
        // two blanks. The point count uses width 9.
        Unit6.Line(F(L.LRFDLoad_HForce(j), 14, 2), F(L.LRFDLoad_Moment(j), 14, 2),
                   F(L.LRFDLoad_Axial(j), 14, 2), I(L.Num_LRFDLoad_DistPoints(j), 9));
    }
}

// Only groups with at least one distributed point get a block. Each block holds its own heading
// and the depth–value pairs of that group, indexed as (point, group).
void Write_Distributed_Loads() {
    const LRFDLoad& L = LRFDLoads;
    for (int j = 1; j <= LRFD_Load_Count(); ++j) {
        const int points = L.Num_LRFDLoad_DistPoints(j);
        if (points < 1) continue;
        Unit6.End_Line();
        Unit6.End_Line();
        Unit6.Line("Number of Distributed Loading Points Input for Load Group ", I0(j), " = ",
                   I0(points));
        Unit6.End_Line();
        Unit6.Line("Point           Depth          Distributed Load");
        Unit6.Line(US_Run() ? "                  in               lb/inch   "
                            : "                  m                kN/m      ");
        Unit6.Line("-----     ----------------     ----------------");
        // The tables hold 50 points per load, whatever count was read.
        for (int i = 1; i <= std::min(points, kMaxDistLoadPoints); ++i)
            Unit6.Line(I(i, 4), F(L.LRFDLoad_DistDepth(i, j), 21, 2),
                       F(L.LRFDLoad_DistValue(i, j), 21, 2));
    }
}

// All thirteen categories are listed even when their count is zero. The sums and counts are read
// from the LRFD table as they were gathered before this echo; they are not recomputed here.
void Write_Category_Totals() {
    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.Line("Totals of Loads by Load Type for LRFD Analyses:");
    Unit6.Line("----------------------------------------------------------");
    Unit6.End_Line();
    Unit6.Line("Number of Defined Load Cases = ", I0(LRFDLoads.Num_LRFD_Loads));
    Unit6.End_Line();
    Unit6.Line("This table presents the sum of pile-head loads for each load type.");
    Unit6.End_Line();
    Unit6.Line("      Load         Horiz. Force     Moment      Axial Force    Number of ");
    Unit6.Line(US_Run() ? "      Type              lbs         in-lbs         lbs           Loads   "
                        : "      Type              kN           kN-M           kN           Loads   ");
    Unit6.Line("-----------------  ------------  ------------  ------------  ------------");
    for (int k = 1; k <= kNumLRFDCategories; ++k)
        Unit6.Line(kTotalNames[k - 1], F(LRFD.LRFDCategory_HForce(k), 14, 2),
                   F(LRFD.LRFDCategory_Moment(k), 14, 2), F(LRFD.LRFDCategory_Axial(k), 14, 2),
                   I(LRFD.i_LRFDCategory_Count(k), 10));
    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.End_Line();
}

// A narrow report stops after the combination count, so the factor table only appears in wide
// reports. The two phi columns follow the thirteen category factors.
void Write_Factor_Summary() {
    // The rule is 77 dashes, as long as the title line between the two rules.
    const std::string rule(77, '-');
    Unit6.Line(rule);
    Unit6.Line("     Load and Resistance Factors by Load Combinations for LRFD Analyses      ");
    Unit6.Line(rule);
    Unit6.End_Line();
    Unit6.Line("Number of Factored Load Combinations = ", I0(Combos.Num_LRFD_Combinations));
    Unit6.End_Line();
    if (Opt.b_Narrow_Report) return;
    Unit6.Line("Summary of Load and Resistance Factors:");
    Unit6.Line("---------------------------------------");
    Unit6.End_Line();
    Unit6.Line(" No.    DL     LL     EQ     IM    Wind   Watr    Ice   Soil   Roof   Rain   Snow"
               "   Temp   Spec   M Rf   V Rf   Name");
    // One rule under the number, each of the fifteen factors and the name.
    std::string under = "----";
    // Each " ------" is 7 characters, matching an F(f, 7, 2) field. The leading "----" covers the
    // I(c, 3) number plus its one blank.
    for (int k = 1; k <= kNumLRFDCategories + 2; ++k) under += " ------";
    Unit6.Line(under, "   ", Dashes(30));
    for (int c = 1; c <= LRFD_Combination_Count(); ++c) {
        Unit6.Put(I(c, 3), X(1));
        for (int k = 1; k <= kNumLRFDCategories; ++k) {
            // A factor that is zero, negative or not a number fails the f > 0.0 test. It then
            // prints as "    -- ", also 7 characters wide, so the columns stay aligned.
            const double f = Combos.LRFDCombo_Factor(k, c);
            if (f > 0.0) Unit6.Put(F(f, 7, 2));
            else Unit6.Put("    -- ");
        }
        // The phi values are printed here as stored, even when they are not positive.
        // Write_Factored_Loads substitutes kDefaultPhi for those.
        Unit6.Line(F(Combos.LRFDCombo_PhiMoment(c), 7, 2), F(Combos.LRFDCombo_PhiShear(c), 7, 2),
                   X(3), Combos.LRFDCombo_Name(c).view());
    }
}

// For each combination this prints the resistance factors, a symbolic sum of the positive factors
// times their categories, and the three factored pile-head loads.
void Write_Factored_Loads() {
    const std::string rule(78, '-');
    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.Line(rule);
    Unit6.Line(std::string(18, ' '), "Computed Factored Loads for LRFD Analyses");
    Unit6.Line(rule);
    Unit6.End_Line();
    const char* force = US_Run() ? " lbs" : " kN";
    const char* moment = US_Run() ? " in-lbs" : " kN-m";
    for (int c = 1; c <= LRFD_Combination_Count(); ++c) {
        // A stored phi that is not positive (or is NaN) is replaced by kDefaultPhi. For example, a
        // stored 0.0 is shown as 0.750.
        const double phi_m = Combos.LRFDCombo_PhiMoment(c) > 0.0 ? Combos.LRFDCombo_PhiMoment(c)
                                                                 : kDefaultPhi;
        const double phi_v = Combos.LRFDCombo_PhiShear(c) > 0.0 ? Combos.LRFDCombo_PhiShear(c)
                                                                : kDefaultPhi;
        Unit6.Line("Factored Load Combination No. ", I0(c));
        Unit6.Line("---------------------------------");
        Unit6.End_Line();
        Unit6.Line("Load Combination Name = ", Combos.LRFDCombo_Name(c).view());
        Unit6.End_Line();
        Unit6.Line("Structural Resistance Factor for Flexure = ", F(phi_m, 5, 3));
        Unit6.Line("Structural Resistance Factor for Shear   = ", F(phi_v, 5, 3));
        Unit6.End_Line();
        Unit6.Put("Factored Load = ");
        // For example, factors DL 1.25 and LL 1.75 with all others zero give "Factored Load =
        // 1.25*DL + 1.75*LL". The " +" separator depends on k > 1, not on whether an earlier term
        // was written.
        for (int k = 1; k <= kNumLRFDCategories; ++k) {
            const double f = Combos.LRFDCombo_Factor(k, c);
            if (!(f > 0.0)) continue;
            if (k > 1) Unit6.Put(" +");
            Unit6.Put(F(f, 5, 2), kMarks[k - 1]);
        }
        // Ends the factored-load line that the loop built with Put.
        Unit6.Line(" ");
        Unit6.End_Line();
        // The factored loads are read from the LRFD table and are in input units. The unit suffix
        // is chosen once, before the loop.
        Unit6.Line("Factored Horizontal Force = ", F(LRFD.LRFDCombo_HForce(c), 24, 2), force);
        Unit6.Line("Factored Vertical Force   = ", F(LRFD.LRFDCombo_VForce(c), 24, 2), force);
        Unit6.Line("Factored Moment           = ", F(LRFD.LRFDCombo_Moment(c), 24, 2), moment);
        Unit6.End_Line();
    }
}

// In wide mode each row gains a combination-name column, and the heading and rule widen to match
// it.
void Write_Factored_Totals() {
    const bool wide = !Opt.b_Narrow_Report;
    Unit6.End_Line();
    Unit6.Line("Totals of Factored Loads by Load Combination:");
    Unit6.Line("---------------------------------------------");
    Unit6.End_Line();
    Unit6.End_Line();
    if (wide) {
        Unit6.Line("      Load             Factored           Factored           Factored      ");
        Unit6.Line("   Combination       Horiz. Force          Moment           Vert. Force     Load "
                   "Combination Name  ");
        // Writes the unit line only when the run is US or SI.
        if (US_Run())
            Unit6.Line("     Number               lbs              in-lbs               lbs        ");
        else if (SI())
            Unit6.Line("     Number               kN                kN-m                kN         ");
    } else {
        Unit6.Line("      Load             Factored           Factored           Factored    ");
        Unit6.Line("   Combination       Horiz. Force          Moment           Vert. Force  ");
        if (US_Run())
            Unit6.Line("     Number               lbs              in-lbs               lbs      ");
        else if (SI())
            Unit6.Line("     Number               kN                kN-m                kN       ");
    }
    // There are four 16-dash columns separated by three blanks. Wide mode appends 22 dashes under
    // the name heading.
    const std::string rule =
        "----------------   ----------------   ----------------   ----------------";
    if (wide) Unit6.Line(rule, "   ", Dashes(22));
    else Unit6.Line(rule);
    for (int c = 1; c <= LRFD_Combination_Count(); ++c) {
        // I(c, 9) plus X(7) fill the first 16-character column. Each F(..., 19, 2) field is the
        // 3-blank gap plus a 16-character column.
        Unit6.Put(I(c, 9), X(7), F(LRFD.LRFDCombo_HForce(c), 19, 2),
                  F(LRFD.LRFDCombo_Moment(c), 19, 2), F(LRFD.LRFDCombo_VForce(c), 19, 2));
        if (wide) Unit6.Put(X(3), Combos.LRFDCombo_Name(c).view());
        Unit6.End_Line();
    }
}

// The angle is in radians; it is printed as degrees through 180/pi. For example, 0.1745 rad prints
// as 10.000 degrees with cos 0.9848 and sin 0.1736. The shear and axial values in the table are
// read from the LRFD table, not computed here from c and s.
void Write_Batter_Transformation(double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    Unit6.End_Line();
    Unit6.End_Line();
    Underlined("Factored Loads Transformed for Pile Batter by Load Combination:");
    Unit6.End_Line();
    Unit6.Line("Horizontal and vertical loads are transformed into transverse shear and axial loads");
    Unit6.Line("using the following:");
    Unit6.End_Line();
    // The label reads "Pile PileBatter" as written. The value is the same angle converted to
    // degrees with three decimals.
    Unit6.Line("Pile PileBatter = ", F(180.0 * angle / Consts.Pi, 7, 3), " degrees");
    Unit6.End_Line();
    Unit6.Line("Transformation Matrix and Equations:");
    Unit6.End_Line();
    Unit6.Line("   T(1,1) =  Cos(PileBatter) = ", F(c, 8, 4), "   T(1,2) = Sin(PileBatter) = ",
               F(s, 8, 4));
    Unit6.End_Line();
    Unit6.Line("   T(2,1) = -Sin(PileBatter) = ", F(-s, 8, 4), "   T(2,2) = Cos(PileBatter) = ",
               F(c, 8, 4));
    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.Line("   Shear Force = T(1,1) * Horiz. Force + T(1,2) * Vertical Force");
    Unit6.Line("   Axial Force = T(2,1) * Horiz. Force + T(2,2) * Vertical Force");
    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.Line("      Load             Factored           Factored          Factored");
    Unit6.Line("  Combination         Shear Force          Moment          Axial Force      Load "
               "Combination Name  ");
    Unit6.Line("----------------   ----------------   ----------------   ----------------   ",
               Dashes(22));
    for (int j = 1; j <= LRFD_Combination_Count(); ++j) {
        // The columns are the combination number, then shear, moment and axial force, then the
        // combination name.
        Unit6.Line(I(j, 9), X(7), F(LRFD.LRFDCombo_Shear(j), 19, 2),
                   F(LRFD.LRFDCombo_Moment(j), 19, 2), F(LRFD.LRFDCombo_Axial(j), 19, 2),
                   Combos.LRFDCombo_Name(j).view());
    }
}

// The count and every value come from the LRFD thrust table: entries 1 to Num_LRFD_Thrusts,
// printed with three decimals.
void Write_Thrust_List() {
    Unit6.End_Line();
    Unit6.End_Line();
    Underlined("Sorted Values of Axial Thrust Forces Sorted for LRFD Computations:");
    Unit6.End_Line();
    Unit6.Line("Number of Unique Axial Thrust Values = ", I0(LRFD.Num_LRFD_Thrusts));
    Unit6.End_Line();
    Unit6.Line("Number   Factored Axial Thrust");
    Unit6.Line("------   ---------------------");
    for (int i = 1; i <= LRFD.Num_LRFD_Thrusts; ++i)
        Unit6.Line(I(i, 4), F(LRFD.LRFD_Input_Thrusts(i), 16, 3));
}

} // namespace

// The sections run in a fixed order under one heading: loads, distributed loads, category totals,
// factor summary, factored loads, factored totals, the batter transform when needed, and the
// thrusts.
void Write_LRFD_Loading_Groups() {
    Write_Section_Heading("Loading Groups for LRFD Analysis");

    Write_Loads_Table();
    Write_Distributed_Loads();
    Write_Category_Totals();
    Write_Factor_Summary();
    Write_Factored_Loads();
    Write_Factored_Totals();
    // The batter transform is printed only for a battered run, and takes the pile batter angle in
    // radians.
    if (LRFD.b_LRFD_Battered) Write_Batter_Transformation(BatterSlope.PileBatterAngle);
    Write_Thrust_List();
}

} // namespace quarn
