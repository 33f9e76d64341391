// The small control sections of the input: resistance curves at the tip,
// side resistance, ground slope and pile batter, group-action multipliers,
// depths of printed p-y curves, and the controls of the pile-head
// stiffness, pushover and buckling analyses.
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "common/control_tables.hpp"
#include "common/error_numbers.hpp"
#include "common/error_state.hpp"
#include "common/message_box.hpp"
#include "common/model_keys.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/unit_constants.hpp"
#include "input/count_checks.hpp"
#include "input/list_directed.hpp"
#include "input/section_readers.hpp"

namespace quarn {

namespace {

// Printed depths closer than this (in the input's length unit) are one depth.
constexpr double kSameDepth = 0.000001;

// Reads a count of rows and checks it against the table's room.
bool Read_Row_Count(int& n, int room, std::string_view section, std::string_view what) {
    if (!Read_List(n)) return false;
    return Count_In_Range(n, 0, room, kInputErrorRowCount, section, what);
}

// The count of points or steps of an analysis control. Above the room the
// message names the maximum; the count is refused either way, since the
// analyses keep their steps in tables of that room.
bool Read_Step_Count(int& n, std::string_view problem, std::string_view noun) {
    if (!Read_List(n)) return false;
    if (n >= 0 && n <= kMaxAnalysisSteps) return true;
    // This box has its own title; the stop line names the error number.
    for (OutputUnit* u : {&Unit6, &Unit8}) {
        u->Line("**** INPUT ERROR ****");
        u->End_Line();
        if (n > kMaxAnalysisSteps)
            u->Line(problem, I0(n), " and exceeds the maximum of ", I0(kMaxAnalysisSteps));
        else
            u->Line(problem, I0(n), " and is below the minimum of 0");
        u->Line("Solution: Give from 0 to ", I0(kMaxAnalysisSteps), " ", noun, ".");
    }
    Stop_On_Input_Error(kInputErrorStepCount);
    return false;
}

// A code of an analysis mode's controls from 0 to `last`. Another code
// would run the mode on what the tables happen to hold (the stiffness runs
// on load case 1's own loads, reported as the matrix; the buckling trials
// with the head shear as another boundary value): input error 47 naming
// the control. (Other codes of the pushover controls push nothing:
// zero steps are reported.)
bool Mode_Code_Known(int code, int last, std::string_view what,
                     std::initializer_list<std::string_view> meaning) {
    if (code >= 0 && code <= last) return true;
    Raise_Input_Error(kInputErrorModeCode, [&](OutputUnit& u) {
        u.Line("Problem:  The ", what, " is ", I0(code), ".");
        for (std::string_view m : meaning) u.Line("          ", m);
        u.Line("Solution: Give one of these codes.");
    });
    return false;
}

// Exchanges printed-curve records a and b whole.
void Swap_PY_Records(int a, int b) {
    std::swap(PYOut.PYOut_Depth(a), PYOut.PYOut_Depth(b));
    std::swap(PYOut.Num_PYOut_YValues(a), PYOut.Num_PYOut_YValues(b));
    std::swap(PYOut.i_PYOut_Flag(a), PYOut.i_PYOut_Flag(b));
    for (int m = 1; m <= kMaxPYOutYValues; ++m)
        std::swap(PYOut.PYOut_YValues(m, a), PYOut.PYOut_YValues(m, b));
}

// Record `to` becomes a copy of record `from`.
void Copy_PY_Record(int to, int from) {
    PYOut.PYOut_Depth(to) = PYOut.PYOut_Depth(from);
    PYOut.Num_PYOut_YValues(to) = PYOut.Num_PYOut_YValues(from);
    PYOut.i_PYOut_Flag(to) = PYOut.i_PYOut_Flag(from);
    for (int m = 1; m <= kMaxPYOutYValues; ++m)
        PYOut.PYOut_YValues(m, to) = PYOut.PYOut_YValues(m, from);
}

// Sorts the first n records by depth, ascending, exchanging whole records;
// records of equal depth keep their order.
void Sort_PY_Records(int n) {
    for (int k = 2; k <= n; ++k)
        for (int j = k; j > 1 && PYOut.PYOut_Depth(j) < PYOut.PYOut_Depth(j - 1); --j)
            Swap_PY_Records(j, j - 1);
}

// Removes every record whose depth lies within kSameDepth of an earlier
// kept record, the later records moving up.
void Merge_Near_PY_Depths() {
    int& n = PYOut.Num_PYOutputDepths;
    for (int k = 1; k <= n; ++k) {
        int j = k + 1;
        while (j <= n) {
            if (std::fabs(PYOut.PYOut_Depth(j) - PYOut.PYOut_Depth(k)) < kSameDepth) {
                for (int r = j; r < n; ++r) Copy_PY_Record(r, r + 1);
                --n;
            } else {
                ++j;
            }
        }
    }
}

} // namespace

void Read_Tip_Shear_Data() {
    int n = 0;
    if (!Read_Row_Count(n, kMaxTipPoints, "TIP SHEAR", "points of the tip shear curve")) return;
    TipShears.Num_TipShear_Points = n;
    if (n < 1) return;
    Unit8.Line("Reading tip shear data");
    for (int i = 1; i <= n; ++i) {
        int row = 0;  // read and not used
        if (!Read_List(row, TipShears.TipShearDeflection(i), TipShears.TipShearForce(i))) return;
    }
}

void Read_Tip_Moment_Data() {
    int n = 0;
    if (!Read_Row_Count(n, kMaxTipPoints, "TIP MOMENT", "points of the tip moment curve")) return;
    TipMoments.Num_TipMoment_Points = n;
    if (n < 1) return;
    Unit8.Line("Reading tip moment data");
    for (int i = 1; i <= n; ++i) {
        int row = 0;
        if (!Read_List(row, TipMoments.TipMomentRotation(i), TipMoments.TipMomentValue(i))) return;
    }
}

void Read_Side_Resistance_Data() {
    int n = 0;
    if (!Read_Row_Count(n, kMaxSidePoints, "SIDE RESISTANCE", "rows of side resistance")) return;
    SideResist.Num_Side_Resistance_Points = n;
    if (n < 1) return;
    Unit8.Line("Reading Side Resistance Data");
    for (int i = 1; i <= n; ++i) {
        int row = 0;
        if (!Read_List(row, SideResist.SideResistanceDepth(i), SideResist.SideResistanceValue(i)))
            return;
    }
    // Side-resistance depths are not touched by the unit conversion.
    if (US_Run())
        for (int i = 1; i <= n; ++i) SideResist.SideResistanceDepth(i) *= kInchesPerFoot;
}

void Read_Batter_And_Slope_Data() {
    Unit8.Line("Reading pile batter and ground slope angles");
    double slope = 0.0;
    double batter = 0.0;
    if (!Read_List(slope)) return;
    if (!Read_List(batter)) return;
    BatterSlope.GroundSlopeAngle = slope * kPi / 180.0;
    BatterSlope.PileBatterAngle = batter * kPi / 180.0;
    BatterSlope.SlopeMinusBatterAngle = BatterSlope.GroundSlopeAngle - BatterSlope.PileBatterAngle;
}

void Read_Group_Effect_Data() {
    int n = 0;
    if (!Read_Row_Count(n, kMaxPYModPoints, "GROUPEFF or GROUP EFFECT FACTORS",
                        "rows of p- and y-multipliers"))
        return;
    Opt.Num_PYMod_Points = n;
    if (!Opt.b_PY_Modifiers) return;
    Unit8.Line("Reading p-y multiplier data");
    for (int j = 1; j <= n; ++j) {
        int row = 0;
        if (!Read_List(row, PYMods.PYModDepth(j), PYMods.PYModPMultiplier(j),
                       PYMods.PYModYMultiplier(j)))
            return;
    }
}

void Read_PY_Output_Depths() {
    PYOut.Num_PYOut_YValues.fill(0);
    PYOut.PYOut_YValues.fill(0.0);
    PYOut.i_PYOut_Flag.fill(0);

    if (Opt.b_Print_PY_Curves) {
        Unit8.Line("Reading p-y output depths and optional y-values data");
        int n = 0;
        if (!Read_Row_Count(n, kMaxPYOutputDepths, "DEPTHS OF PRINTED P-Y CURVES",
                            "depths of printed p-y curves"))
            return;
        PYOut.Num_PYOutputDepths = n;
        for (int k = 1; k <= n; ++k) {
            int row = 0;
            if (!Read_List(row, PYOut.PYOut_Depth(k))) return;
            PYOut.i_PYOut_Flag(k) = 0;
        }
    }

    Sort_PY_Records(PYOut.Num_PYOutputDepths);
    Merge_Near_PY_Depths();
}

void Read_Foundation_Stiffness_Data() {
    KmatrixControls& k = KmatrixCtl;
    if (!Read_List(k.i_Kmatrix_Basis)) return;
    // The section is read whether or not the matrix is asked for; a basis
    // that no run uses harms nothing.
    if (Opt.ib_ComputeKmatrix_1T0F &&
        !Mode_Code_Known(k.i_Kmatrix_Basis, 2, "basis of the pile-head stiffness matrix",
                         {"It is 0 (the pile-head loads of load case 1), 1 (the largest",
                          "displacements of load case 1) or 2 (the deflection and rotation",
                          "given)."}))
        return;
    int n = 0;
    if (!Read_Step_Count(n, "Problem:  The number of point for K matrix  = ",
                         "points for the K matrix")) return;
    k.Num_Kmatrix_Points = n;
    if (!Read_List(k.i_Kmatrix_Distribution)) return;
    if (k.i_Kmatrix_Basis == 2) {
        if (!Read_List(k.Kmatrix_Max_Deflection)) return;
        if (!Read_List(k.Kmatrix_Max_Rotation)) return;
    }
}

void Read_Pushover_Data() {
    if (!Opt.b_Compute_Pushover) return;
    PushoverControls& p = PushoverCtl;
    if (!Read_List(p.i_Pushover_Head_Fixity)) return;
    if (!Read_List(p.i_Pushover_Distribution)) return;
    p.i_Pushover_Option = 0;
    int n = 0;
    if (!Read_Step_Count(n, "Problem:  The number of pushover steps = ", "pushover steps")) return;
    p.Num_Pushover_Steps = n;
    if (p.i_Pushover_Distribution == 0 || p.i_Pushover_Distribution == 1) {
        if (!Read_List(p.Pushover_Max_Deflection)) return;
        if (!Read_List(p.Pushover_Min_Deflection)) return;
        if (!Read_List(p.i_Pushover_Option)) return;
    } else if (p.i_Pushover_Distribution == 2) {
        for (int s = 1; s <= n; ++s)
            if (!Read_List(p.Pushover_User_Deflection(s))) return;
    }
    Read_List(p.Pushover_Axial_Load);
}

void Read_Buckling_Data() {
    if (!Opt.b_Compute_Buckling) return;
    BucklingControls& b = BucklingCtl;
    if (!Read_List(b.i_Buckling_Head_Condition)) return;
    if (!Mode_Code_Known(b.i_Buckling_Head_Condition, 2,
                         "pile-head condition of the pile buckling analysis",
                         {"It is 0 (shear and moment), 1 (shear and slope) or 2 (shear and",
                          "rotational restraint)."}))
        return;
    int n = 0;
    if (!Read_Step_Count(n, "Problem:  The number of pile buckling steps = ",
                         "pile buckling steps")) return;
    b.Num_Buckling_Steps = n;
    for (double* v : {&b.Buckling_Head_Shear, &b.Buckling_Head_Moment, &b.Buckling_Head_Slope,
                      &b.Buckling_Head_RotStiffness, &b.Buckling_Min_Axial_Load,
                      &b.Buckling_Max_Axial_Load})
        if (!Read_List(*v)) return;
}

} // namespace quarn
