// The control sections: tip curves, side resistance, batter and slope,
// group-action multipliers, printed p-y depths and the controls of the
// stiffness, pushover and buckling analyses, read directly into their
// tables. Expected values are those written in the bodies, converted by hand.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/control_tables.hpp"
#include "common/error_state.hpp"
#include "common/option_block.hpp"
#include "input/section_body.hpp"
#include "input/section_readers.hpp"

namespace quarn::test {
namespace {

using Lines = std::vector<std::string>;

// One case of the first table: the reader to run, the body it is fed, the progress lines it must
// emit and a check of the tables it fills.
struct CurveCase {
    const char* name;
    // Handed to Fresh_Call before the body is read; the two side-resistance cases show its effect:
    // with 1 a depth of 2.5 is stored as 30, with 2 it stays 2.5.
    int units;
    std::function<void()> reader;
    const char* body;
    // Compared whole with what the run collected, so an empty list requires the reader to emit no
    // progress line at all, as in the zero-point tip shear and the stiffness cases.
    Lines messages;
    // Runs after the reader returns and reads the global tables directly.
    std::function<void()> check;
};

// Each body ends in END after the reader's own records; it must be the first line left unread, so
// a reader that takes one record too many or too few fails the case.
TEST(ControlSections, TipCurvesAndSideResistance) {
    const CurveCase cases[] = {
        {"tip shear", 1, [] { Read_Tip_Shear_Data(); }, "2\n1, 0.0, 0.0\n2, 0.5, 3000.0\nEND\n",
         {"Reading tip shear data"},
         [] {
             // Point accessors are numbered from 1, so index 2 is the second row read.
             EXPECT_EQ(TipShears.Num_TipShear_Points, 2);
             EXPECT_EQ(TipShears.TipShearDeflection(2), 0.5);
             EXPECT_EQ(TipShears.TipShearForce(2), 3000.0);
         }},
        {"tip shear without points", 1, [] { Read_Tip_Shear_Data(); }, "0\nEND\n", {},
         [] { EXPECT_EQ(TipShears.Num_TipShear_Points, 0); }},
        {"tip moment", 2, [] { Read_Tip_Moment_Data(); }, "2\n1, 0.0, 0.0\n2, 0.01, 250.0\nEND\n",
         {"Reading tip moment data"},
         [] {
             EXPECT_EQ(TipMoments.Num_TipMoment_Points, 2);
             EXPECT_EQ(TipMoments.TipMomentRotation(2), 0.01);
             EXPECT_EQ(TipMoments.TipMomentValue(2), 250.0);
         }},
        // 2.5 ft is 30 in; the values are used as read.
        {"side resistance, US", 1, [] { Read_Side_Resistance_Data(); },
         "2\n1, 2.5, 1.5\n2, 10.0, 4.0\nEND\n", {"Reading Side Resistance Data"},
         [] {
             EXPECT_EQ(SideResist.Num_Side_Resistance_Points, 2);
             // 2.5 x 12 = 30 and 10 x 12 = 120, while the resistance 1.5 on the same row is not
             // scaled.
             EXPECT_EQ(SideResist.SideResistanceDepth(1), 30.0);
             EXPECT_EQ(SideResist.SideResistanceDepth(2), 120.0);
             EXPECT_EQ(SideResist.SideResistanceValue(1), 1.5);
         }},
        {"side resistance, SI", 2, [] { Read_Side_Resistance_Data(); },
         "1\n1, 2.5, 1.5\nEND\n", {"Reading Side Resistance Data"},
         [] { EXPECT_EQ(SideResist.SideResistanceDepth(1), 2.5); }},
        {"batter and slope", 1, [] { Read_Batter_And_Slope_Data(); }, "10.0\n5.0\nEND\n",
         {"Reading pile batter and ground slope angles"},
         [] {
             // The first record is the ground slope and the second the batter, both in degrees; 10
             // x pi / 180 is about 0.1745 and 5 degrees about 0.0873, and their difference is
             // stored as a third value.
             const double slope = 10.0 * 3.141592653589793 / 180.0;
             const double batter = 5.0 * 3.141592653589793 / 180.0;
             EXPECT_EQ(BatterSlope.GroundSlopeAngle, slope);
             EXPECT_EQ(BatterSlope.PileBatterAngle, batter);
             EXPECT_EQ(BatterSlope.SlopeMinusBatterAngle, slope - batter);
         }},
        {"foundation stiffness, basis 1: three records", 1,
         [] { Read_Foundation_Stiffness_Data(); }, "1\n20\n1\nEND\n", {},
         [] {
             // Basis 1 takes three records, namely basis, point count and distribution, and leaves
             // END next.
             EXPECT_EQ(KmatrixCtl.i_Kmatrix_Basis, 1);
             EXPECT_EQ(KmatrixCtl.Num_Kmatrix_Points, 20);
             EXPECT_EQ(KmatrixCtl.i_Kmatrix_Distribution, 1);
         }},
        {"foundation stiffness, basis 2: five records", 1,
         [] { Read_Foundation_Stiffness_Data(); }, "2\n101\n0\n1.5\n0.02\nEND\n", {},
         [] {
             // Basis 2 takes two more after the distribution 0: the largest deflection 1.5 and the
             // largest rotation 0.02.
             EXPECT_EQ(KmatrixCtl.Num_Kmatrix_Points, 101);
             EXPECT_EQ(KmatrixCtl.Kmatrix_Max_Deflection, 1.5);
             EXPECT_EQ(KmatrixCtl.Kmatrix_Max_Rotation, 0.02);
         }},
    };
    // The whole table of cases runs within one test, and SCOPED_TRACE puts the case name on any
    // failure inside the loop.
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh_Call(c.units);
        // out.next is the first line the reader left unread, out.messages its progress lines and
        // out.report any further output, which must stay empty here.
        const BodyRun out = Read_Section_Body(c.body, c.reader);
        EXPECT_FALSE(Failed());
        EXPECT_EQ(out.next, "END");
        EXPECT_EQ(out.messages, c.messages);
        EXPECT_TRUE(out.report.empty());
        c.check();
    }
}

// The options hook sets Opt flags after the reset, and whether the reader reads its rows depends
// on those flags, so the line left unread differs from case to case.
TEST(ControlSections, OptionDependentBodies) {
    struct Case {
        const char* name;
        std::function<void()> options;
        std::function<void()> reader;
        const char* body;
        // "END" when the whole body was taken, otherwise the line at which the reader stopped.
        const char* next;
        Lines messages;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"multipliers read", [] { Opt.b_PY_Modifiers = true; }, [] { Read_Group_Effect_Data(); },
         "2\n1, 0.0, 0.5, 1.0\n2, 20.0, 0.8, 1.2\nEND\n", "END", {"Reading p-y multiplier data"},
         [] {
             // The multiplier count is kept in Opt, not in PYMods.
             EXPECT_EQ(Opt.Num_PYMod_Points, 2);
             EXPECT_EQ(PYMods.PYModDepth(2), 20.0);
             EXPECT_EQ(PYMods.PYModPMultiplier(2), 0.8);
             EXPECT_EQ(PYMods.PYModYMultiplier(2), 1.2);
         }},
        // Without the option the count replaces the 0 and no row is read.
        {"multipliers not used", [] {}, [] { Read_Group_Effect_Data(); },
         "2\n1, 0.0, 0.5, 1.0\n", "1, 0.0, 0.5, 1.0", {},
         [] {
             // With the option off the count 2 is still taken, but the row is left as the next
             // line and depth 1 stays 0.
             EXPECT_EQ(Opt.Num_PYMod_Points, 2);
             EXPECT_EQ(PYMods.PYModDepth(1), 0.0);
         }},
        {"pushover, user list of 4 steps", [] { Opt.b_Compute_Pushover = true; },
         [] { Read_Pushover_Data(); }, "1\n2\n4\n0.1\n0.2\n0.4\n0.8\n300.0\nEND\n", "END", {},
         [] {
             // Record order for distribution 2: fixity, distribution, step count, one deflection
             // per step, then the axial load; the option is left at 0.
             EXPECT_EQ(PushoverCtl.i_Pushover_Head_Fixity, 1);
             EXPECT_EQ(PushoverCtl.i_Pushover_Distribution, 2);
             EXPECT_EQ(PushoverCtl.Num_Pushover_Steps, 4);
             EXPECT_EQ(PushoverCtl.Pushover_User_Deflection(1), 0.1);
             EXPECT_EQ(PushoverCtl.Pushover_User_Deflection(4), 0.8);
             EXPECT_EQ(PushoverCtl.Pushover_Axial_Load, 300.0);
             EXPECT_EQ(PushoverCtl.i_Pushover_Option, 0);
         }},
        {"pushover, arithmetic steps", [] { Opt.b_Compute_Pushover = true; },
         [] { Read_Pushover_Data(); }, "2\n1\n30\n5.0\n0.01\n1\n-40.0\nEND\n", "END", {},
         [] {
             // Distribution 1 reads fixity, distribution, steps, largest and smallest deflection,
             // the option and then the load, so -40.0 lands in the axial load.
             EXPECT_EQ(PushoverCtl.Num_Pushover_Steps, 30);
             EXPECT_EQ(PushoverCtl.Pushover_Max_Deflection, 5.0);
             EXPECT_EQ(PushoverCtl.Pushover_Min_Deflection, 0.01);
             EXPECT_EQ(PushoverCtl.i_Pushover_Option, 1);
             EXPECT_EQ(PushoverCtl.Pushover_Axial_Load, -40.0);
         }},
        {"pushover, another distribution: three records and the load",
         [] { Opt.b_Compute_Pushover = true; PushoverCtl.i_Pushover_Option = 1; },
         [] { Read_Pushover_Data(); }, "0\n3\n10\n75.0\nEND\n", "END", {},
         [] {
             // The option was preset to 1 and comes back 0, so distribution 3 resets it while
             // reading only fixity, distribution, steps and load.
             EXPECT_EQ(PushoverCtl.i_Pushover_Option, 0);
             EXPECT_EQ(PushoverCtl.Pushover_Axial_Load, 75.0);
         }},
        {"pushover not computed: nothing read", [] {}, [] { Read_Pushover_Data(); }, "0\n", "0",
         {}, [] {}},
        {"buckling", [] { Opt.b_Compute_Buckling = true; }, [] { Read_Buckling_Data(); },
         "2\n11\n100.0\n200.0\n0.001\n1.0E8\n0.0\n1000.0\nEND\n", "END", {},
         [] {
             // Eight records in this order: head condition, steps, head shear, moment, slope,
             // rotational stiffness, smallest and largest axial load.
             const BucklingControls& b = BucklingCtl;
             EXPECT_EQ(b.i_Buckling_Head_Condition, 2);
             EXPECT_EQ(b.Num_Buckling_Steps, 11);
             EXPECT_EQ(b.Buckling_Head_Shear, 100.0);
             EXPECT_EQ(b.Buckling_Head_Moment, 200.0);
             EXPECT_EQ(b.Buckling_Head_Slope, 0.001);
             EXPECT_EQ(b.Buckling_Head_RotStiffness, 1.0e8);
             EXPECT_EQ(b.Buckling_Min_Axial_Load, 0.0);
             EXPECT_EQ(b.Buckling_Max_Axial_Load, 1000.0);
         }},
        {"buckling not computed: nothing read", [] {}, [] { Read_Buckling_Data(); }, "2\n", "2",
         {}, [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All these bodies are read with units 1, so no value here is scaled.
        Fresh_Call(1);
        c.options();
        const BodyRun out = Read_Section_Body(c.body, c.reader);
        EXPECT_FALSE(Failed());
        EXPECT_EQ(out.next, c.next);
        EXPECT_EQ(out.messages, c.messages);
        c.check();
    }
}

// Depths come back in ascending order, and a depth close to one already kept is dropped: in the
// first body 5.0000001 merges into 5.0.
TEST(PrintedPYDepths, SortedAndNearDepthsMerged) {
    struct Case {
        const char* body;
        std::vector<double> want;
    };
    const Case cases[] = {
        {"4\n1, 20.0\n2, 5.0\n3, 5.0000001\n4, 10.0\nEND\n", {5.0, 10.0, 20.0}},
        // Each depth is compared with the kept one: 5.0000015 is 1.5e-6 from 5.
        {"3\n1, 5.0000015\n2, 5.0000009\n3, 5.0\nEND\n", {5.0, 5.0000015}},
        {"3\n1, 7.0\n2, 7.0\n3, 7.0\nEND\n", {7.0}},
        {"0\nEND\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        Fresh_Call(1);
        // The y-value tables are filled first so that the checks below can show the reader emptied
        // them.
        Opt.b_Print_PY_Curves = true;
        Opt.i_Print_PY_Curves = 1;
        PYOut.Num_PYOut_YValues(2) = 3;
        PYOut.PYOut_YValues(3, 2) = 0.5;
        PYOut.i_PYOut_Flag(100) = 1;
        const BodyRun out = Read_Section_Body(c.body, [] { Read_PY_Output_Depths(); });
        EXPECT_FALSE(Failed());
        EXPECT_EQ(out.next, "END");
        EXPECT_EQ(out.messages, Lines{"Reading p-y output depths and optional y-values data"});
        std::vector<double> got;
        // Only the first Num_PYOutputDepths entries count; the rest of the table is not compared.
        for (int k = 1; k <= PYOut.Num_PYOutputDepths; ++k) got.push_back(PYOut.PYOut_Depth(k));
        EXPECT_EQ(got, c.want);
        // Every record starts without y-values.
        for (int v : PYOut.Num_PYOut_YValues) EXPECT_EQ(v, 0);
        for (double v : PYOut.PYOut_YValues) EXPECT_EQ(v, 0.0);
        for (int v : PYOut.i_PYOut_Flag) EXPECT_EQ(v, 0);
    }
}

// With printing off the body's count line is left unread, yet the reader still clears the y-value
// counts and sorts the depths already stored: 8 and 3 become 3 and 8.
TEST(PrintedPYDepths, WithoutPrintingTheRecordsAreClearedAndNothingIsRead) {
    Fresh_Call(1);
    PYOut.Num_PYOutputDepths = 2;
    PYOut.PYOut_Depth(1) = 8.0;
    PYOut.PYOut_Depth(2) = 3.0;
    PYOut.Num_PYOut_YValues(1) = 4;
    const BodyRun out = Read_Section_Body("1\n1, 2.0\n", [] { Read_PY_Output_Depths(); });
    EXPECT_FALSE(Failed());
    EXPECT_EQ(out.next, "1");
    EXPECT_TRUE(out.messages.empty());
    EXPECT_EQ(PYOut.Num_PYOut_YValues(1), 0);
    // The depths standing in the table are still sorted.
    EXPECT_EQ(PYOut.PYOut_Depth(1), 3.0);
    EXPECT_EQ(PYOut.PYOut_Depth(2), 8.0);
}

// A count beyond the room stores nothing; the steps' box keeps its own text.
TEST(ControlSections, RefusedCountsLeaveTheTablesAsTheyWere) {
    struct Case {
        const char* name;
        std::function<void()> options;
        std::function<void()> reader;
        const char* body;
        int error;
        std::function<void()> check;
    };
    // Both too-large counts (53, 81, 101, 150, 102) and negative ones (-1, -5) are refused; the
    // point tables report 180 and the step or point counts of the analysis controls 174.
    const Case cases[] = {
        {"tip shear", [] {}, [] { Read_Tip_Shear_Data(); }, "53\n", 180,
         [] { EXPECT_EQ(TipShears.Num_TipShear_Points, 9); }},
        {"side resistance", [] {}, [] { Read_Side_Resistance_Data(); }, "-1\n", 180,
         [] { EXPECT_EQ(SideResist.Num_Side_Resistance_Points, 9); }},
        {"multipliers", [] {}, [] { Read_Group_Effect_Data(); }, "81\n", 180,
         [] { EXPECT_EQ(Opt.Num_PYMod_Points, 9); }},
        {"printed depths", [] { Opt.b_Print_PY_Curves = true; }, [] { Read_PY_Output_Depths(); },
         "101\n", 180, [] { EXPECT_EQ(PYOut.Num_PYOutputDepths, 9); }},
        {"stiffness points", [] {}, [] { Read_Foundation_Stiffness_Data(); }, "1\n150\n0\n", 174,
         [] { EXPECT_EQ(KmatrixCtl.Num_Kmatrix_Points, 9); }},
        {"pushover steps", [] { Opt.b_Compute_Pushover = true; }, [] { Read_Pushover_Data(); },
         "0\n2\n102\n", 174, [] { EXPECT_EQ(PushoverCtl.Num_Pushover_Steps, 9); }},
        {"buckling steps", [] { Opt.b_Compute_Buckling = true; }, [] { Read_Buckling_Data(); },
         "0\n-5\n", 174, [] { EXPECT_EQ(BucklingCtl.Num_Buckling_Steps, 9); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh_Call(1);
        c.options();
        // Every count is set to 9 after the reset and the options, so an unchanged 9 shows the
        // refused count was never stored.
        TipShears.Num_TipShear_Points = 9;
        SideResist.Num_Side_Resistance_Points = 9;
        Opt.Num_PYMod_Points = 9;
        PYOut.Num_PYOutputDepths = 9;
        KmatrixCtl.Num_Kmatrix_Points = 9;
        PushoverCtl.Num_Pushover_Steps = 9;
        BucklingCtl.Num_Buckling_Steps = 9;
        // The run's output is not examined; only the error number and the untouched count are
        // checked.
        Read_Section_Body(c.body, c.reader);
        EXPECT_EQ(Err.i_ErrorNumber, c.error);
        c.check();
    }
}

} // namespace
} // namespace quarn::test
