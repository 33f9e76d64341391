// The defaults and verdicts the input stage leaves before the echo, checked
// without writing any echo: the analysis reads them whether or not the echo
// is written. Expected values follow from the rules by hand: a millionth of
// an inch is 2.54E-8 m; 50 ft x cos 10 degrees = 49.24 ft.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/control_tables.hpp"
#include "common/error_numbers.hpp"
#include "common/error_state.hpp"
#include "common/global_tables.hpp"
#include "common/model_keys.hpp"
#include "common/option_block.hpp"
#include "common/pile_sections.hpp"
#include "common/soil_tables.hpp"
#include "common/warning_register.hpp"
#include "input/input_completion.hpp"

namespace quarn::test {
namespace {

void Fresh(int units) {
    Reset_Global_Tables();
    Fill_Model_Keys();
    Opt.IUNITS = units;
}

TEST(InputCompletion, ToleranceDefaultKeepsTheGivenValue) {
    struct Case {
        int units;
        double given, used;
        bool defaulted;
    };
    const Case cases[] = {
        {1, 0.0, 1.0e-6, true},
        {1, -1.0, 1.0e-6, true},  // read before the units were named
        {2, 0.0, 2.54e-8, true},
        {1, 1.0e-5, 1.0e-5, false},
    };
    for (const Case& c : cases) {
        Fresh(c.units);
        Opt.ConvergenceTolerance = c.given;
        Default_Convergence_Tolerance();
        EXPECT_DOUBLE_EQ(Opt.ConvergenceTolerance, c.used) << c.given;
        EXPECT_EQ(Opt.b_Tolerance_Defaulted, c.defaulted) << c.given;
        if (c.defaulted) {
            EXPECT_EQ(Opt.ConvergenceToleranceGiven, c.given);
        }
    }
}

TEST(InputCompletion, PrintedDepthsAreSelectedWithoutTheEcho) {
    struct Case {
        const char* label;
        double batter_degrees;
        std::vector<double> depths;
        int error, point;     // the verdict
        int kept, print;      // depths kept and the print switch when no error
    };
    const std::vector<Case> cases = {
        {"all inside", 0.0, {2.0, 10.0, 50.0}, 0, 0, 3, 1},
        {"none given", 0.0, {}, 0, 0, 0, 0},
        {"above the ground", 0.0, {10.0, 1.0}, 29, 2, 0, 1},
        {"below the tip", 0.0, {50.001}, 30, 1, 0, 0},
        {"below a battered tip", 10.0, {49.5}, 30, 1, 0, 0},
        {"above a battered tip", 10.0, {49.2}, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        Fresh(1);
        Opt.i_Analysis_Type = Keys.i_Analysis_Full;
        Sections.PileLength = 50.0;
        Layers.GroundSurfaceDepth = 2.0;
        BatterSlope.PileBatterAngle = c.batter_degrees * 3.141592653589793 / 180.0;
        int k = 0;
        for (double d : c.depths) PYOut.PYOut_Depth(++k) = d;
        PYOut.Num_PYOutputDepths = k;
        Opt.i_Print_PY_Curves = 1;
        Opt.b_Print_PY_Curves = true;
        Select_PY_Output_Depths();
        EXPECT_EQ(PYOut.i_PYOut_Error, c.error) << c.label;
        EXPECT_EQ(PYOut.i_PYOut_Error_Point, c.point) << c.label;
        EXPECT_EQ(Opt.i_Print_PY_Curves, c.print) << c.label;
        if (c.error == 0) {
            EXPECT_EQ(PYOut.Num_PYOutputDepths, c.kept) << c.label;
        }
        if (c.error == 30) {
            EXPECT_DOUBLE_EQ(PYOut.PYOut_Tip_Depth, 50.0 * std::cos(BatterSlope.PileBatterAngle))
                << c.label;
        }
        EXPECT_TRUE(Opt.b_Print_PY_Curves) << c.label;  // the choice as read stays
        EXPECT_EQ(Err.i_ErrorNumber, 0) << c.label;     // the echo raises the verdict
    }
    // A bending-stiffness-only run prints no curves and selects nothing.
    Fresh(1);
    Opt.i_Analysis_Type = Keys.i_Analysis_EI_Only;
    PYOut.PYOut_Depth(1) = -5.0;
    PYOut.Num_PYOutputDepths = 1;
    Opt.i_Print_PY_Curves = 1;
    Select_PY_Output_Depths();
    EXPECT_EQ(PYOut.i_PYOut_Error, 0);
    EXPECT_EQ(Opt.i_Print_PY_Curves, 1);
}

TEST(InputCompletion, DiameterVerdict) {
    struct Case {
        double last;
        bool bad;
    };
    // A diameter that is not a number is not taken as zero or less.
    const Case cases[] = {{24.0, false}, {0.0, true}, {-1.0, true}, {std::nan(""), false}};
    for (const Case& c : cases) {
        Fresh(1);
        Props.Num_Diameter_Points = 2;
        Props.PropPointDiameter(1) = 24.0;
        Props.PropPointDiameter(2) = c.last;
        Check_Pile_Diameters();
        EXPECT_EQ(Props.b_DiameterNotPositive, c.bad) << c.last;
        EXPECT_EQ(Err.i_ErrorNumber, 0);
    }
}

TEST(InputCompletion, CycleRangeVerdict) {
    struct Case {
        bool cyclic;
        double cycles;
        bool out;
    };
    // 2 to 5000 cycles; a static run's count is not judged.
    const Case cases[] = {{true, 2.0, false},  {true, 5000.0, false}, {true, 1.9, true},
                          {true, 5000.01, true}, {true, 0.0, true},     {false, 0.0, false}};
    for (const Case& c : cases) {
        Fresh(1);
        Opt.b_Cyclic_Loading = c.cyclic;
        Opt.Num_Load_Cycles = c.cycles;
        Check_Load_Cycle_Range();
        EXPECT_EQ(Opt.b_Load_Cycles_Out_Of_Range, c.out) << c.cycles;
        EXPECT_EQ(Err.i_ErrorNumber, 0);
    }
}

TEST(InputCompletion, LiquefiedDepthVerdictRegistersItsWarning) {
    // The limit is 6 m below the ground, 6 / 0.3048 = 19.685 ft, exceeded
    // strictly; the ground is 2 ft (or m) below the pile head. Codes 8 and 9
    // are the two liquefied-sand models, 6 is sand.
    struct Case {
        const char* what;
        int units, code;
        double bottom;
        bool ei_only, deep;
    };
    const Case cases[] = {
        {"US at the limit", 1, 8, 2.0 + 19.68503937007874, false, false},
        {"US beyond it", 1, 8, 22.0, false, true},
        {"SI at the limit", 2, 8, 8.0, false, false},
        {"SI beyond it", 2, 8, 8.001, false, true},
        {"hybrid model beyond it", 2, 9, 8.001, false, true},
        {"sand is not judged", 2, 6, 50.0, false, false},
        {"generic units are not judged", 3, 8, 500.0, false, false},
        {"a bending-stiffness-only run analyses no soil", 1, 8, 500.0, true, false},
    };
    for (const Case& c : cases) {
        Fresh(c.units);
        Opt.i_Analysis_Type = c.ei_only ? Keys.i_Analysis_EI_Only : Keys.i_Analysis_Full;
        Layers.i_Number_of_Layers = 2;
        Layers.GroundSurfaceDepth = 2.0;
        Layers.i_SoilLayer_py_Type(1) = 1;  // soft clay above, never judged
        Layers.XLayerBottom(1) = 3.0;
        Layers.i_SoilLayer_py_Type(2) = c.code;
        Layers.XLayerBottom(2) = c.bottom;
        Judge_Liquefied_Depths();
        EXPECT_FALSE(Layers.b_LiquefiedTooDeep(1)) << c.what;
        EXPECT_EQ(Layers.b_LiquefiedTooDeep(2), c.deep) << c.what;
        EXPECT_EQ(Warn.i_WarningCount(kWarningLiquefiedDepth), c.deep ? 1 : 0) << c.what;
        EXPECT_EQ(Err.i_ErrorNumber, 0);
    }
}

// A static run counts its loading as one cycle for the models that need a
// number of cycles: stiff clay without free water raises one below 1, stiff
// clay with k one of exactly 0, liquefied sand and weak rock one of 0 or
// less. A cyclic run and a profile without those models keep the number.
TEST(InputCompletion, LoadCycleDefaults) {
    struct Case {
        std::vector<ModelCode> layers;
        bool cyclic;
        double before, after;
    };
    using M = ModelCode;
    const Case cases[] = {
        {{M::StiffClayNoWater}, false, 0.0, 1.0},
        {{M::StiffClayNoWater}, false, 0.5, 1.0},
        {{M::StiffClayNoWater}, false, 3.0, 3.0},
        {{M::StiffClayWithK}, false, 0.0, 1.0},
        {{M::StiffClayWithK}, false, 0.5, 0.5},
        {{M::StiffClayWithK}, false, -2.0, -2.0},
        {{M::LiquefiedSand}, false, 0.0, 1.0},
        {{M::LiquefiedSand}, false, -3.0, 1.0},
        {{M::WeakRock}, false, -3.0, 1.0},
        {{M::WeakRock}, false, 0.5, 0.5},
        {{M::WeakRock}, false, 5.0, 5.0},
        // The rules meet at 1, whatever the order of the layers.
        {{M::StiffClayWithK, M::WeakRock}, false, -2.0, 1.0},
        {{M::WeakRock, M::StiffClayWithK}, false, -2.0, 1.0},
        {{M::SoftClay, M::ReeseSand, M::Loess}, false, 0.0, 0.0},
        // Cyclic: fewer than 2 cycles end the run after the echo, which
        // shows the number as given.
        {{M::WeakRock, M::StiffClayNoWater}, true, 0.0, 0.0},
        {{M::StiffClayNoWater}, true, 10.0, 10.0},
    };
    for (const Case& c : cases) {
        Fresh(1);
        Layers.i_Number_of_Layers = int(c.layers.size());
        for (int L = 1; L <= Layers.i_Number_of_Layers; ++L)
            Layers.i_SoilLayer_py_Type(L) = int(c.layers[std::size_t(L - 1)]);
        Opt.b_Cyclic_Loading = c.cyclic;
        Opt.Num_Load_Cycles = c.before;
        Default_Load_Cycles();
        EXPECT_EQ(Opt.Num_Load_Cycles, c.after) << int(c.layers[0]) << " " << c.before;
    }
}

TEST(InputCompletion, TipCurveVerdicts) {
    struct Case {
        std::vector<double> x;
        int failing;
    };
    // The first x must be exactly 0 and each later one larger than the one
    // before it.
    const Case cases[] = {{{0.0, 0.5, 1.0}, 0}, {{0.1, 0.5, 1.0}, 1}, {{0.0, 0.5, 0.5}, 3},
                          {{0.0, 1.0, 0.5}, 3}, {{0.0, std::nan(""), 1.0}, 2}};
    for (const Case& c : cases) {
        for (bool given : {true, false}) {
            Fresh(1);
            Opt.b_Tip_Shear = given;
            Opt.b_Tip_Moment = given;
            const int n = int(c.x.size());
            TipShears.Num_TipShear_Points = n;
            TipMoments.Num_TipMoment_Points = n;
            for (int k = 1; k <= n; ++k) {
                TipShears.TipShearDeflection(k) = c.x[std::size_t(k - 1)];
                TipMoments.TipMomentRotation(k) = c.x[std::size_t(k - 1)];
            }
            Check_Tip_Curves();
            // A curve the run does not use is not judged.
            const int want = given ? c.failing : 0;
            EXPECT_EQ(TipShears.i_TipShear_Failing_Point, want) << c.failing;
            EXPECT_EQ(TipMoments.i_TipMoment_Failing_Point, want) << c.failing;
            EXPECT_EQ(Err.i_ErrorNumber, 0);
        }
    }
}

// One section of 10 ft over one layer from 2 ft to 30 ft; the first check
// that fails is the verdict.
TEST(InputCompletion, CrossReferenceVerdict) {
    struct Case {
        const char* label;
        void (*change)();
        int error;
    };
    const Case cases[] = {
        {"consistent", [] {}, 0},
        {"one property row", [] { Props.Num_Diameter_Points = 1; }, 17},
        {"41 property rows", [] { Props.Num_Diameter_Points = 41; }, 17},
        {"one row and a short profile",
         [] {
             Props.Num_Diameter_Points = 1;
             Sections.PileLength = 31.0;
         },
         17},
        {"pile below the profile", [] { Sections.PileLength = 31.0; }, 18},
        {"pile to the profile's bottom", [] { Sections.PileLength = 30.0; }, 0},
        {"EI only below the profile",
         [] {
             Opt.i_Analysis_Type = Keys.i_Analysis_EI_Only;
             Sections.PileLength = 31.0;
         },
         0},
        {"first unit weight below the ground", [] { Strength.LayerUnitWeightDepth(1) = 3.0; }, 19},
        {"first unit weight above the ground", [] { Strength.LayerUnitWeightDepth(1) = 1.0; }, 20},
        {"first unit weight not a number", [] { Strength.LayerUnitWeightDepth(1) = std::nan(""); }, 20},
        {"p-multipliers from above the ground",
         [] {
             Opt.b_PY_Modifiers = true;
             PYMods.PYModDepth(1) = 1.0;
         },
         21},
        {"p-multipliers from the ground",
         [] {
             Opt.b_PY_Modifiers = true;
             PYMods.PYModDepth(1) = 2.0;
         },
         0},
        {"cyclic, 1.9 cycles",
         [] {
             Opt.b_Cyclic_Loading = true;
             Opt.Num_Load_Cycles = 1.9;
         },
         22},
        {"static, no cycles", [] { Opt.Num_Load_Cycles = 0.0; }, 0},
    };
    for (const Case& c : cases) {
        Fresh(1);
        Opt.i_Analysis_Type = Keys.i_Analysis_Full;
        Props.Num_Diameter_Points = 2;
        Sections.PileLength = 10.0;
        Layers.i_Number_of_Layers = 1;
        Layers.XLayerTop(1) = 2.0;
        Layers.XLayerBottom(1) = 30.0;
        Layers.GroundSurfaceDepth = 2.0;
        Strength.LayerUnitWeightDepth(1) = 2.0;
        c.change();
        Check_Input_Cross_References();
        EXPECT_EQ(Opt.i_Cross_Check_Error, c.error) << c.label;
        EXPECT_EQ(Err.i_ErrorNumber, 0) << c.label;
    }
}

// A pending verdict keeps the value checks from the input only where the
// run's echo raises it: a bending-stiffness-only run echoes the options and
// the pile properties alone, so only the cross-checks and the diameters
// count there; its cycles, tip curves, printed depths and rock types never
// reach an error.
TEST(InputCompletion, PendingVerdictsAreThoseTheEchoRaises) {
    struct Case {
        const char* label;
        void (*set)();
        bool in_pile_analysis, in_stiffness_only_run;
    };
    const Case cases[] = {
        {"none", [] {}, false, false},
        {"cross-check", [] { Opt.i_Cross_Check_Error = kInputErrorPropertyRows; }, true, true},
        {"diameter", [] { Props.b_DiameterNotPositive = true; }, true, true},
        {"6000 cycles",
         [] {
             Opt.b_Cyclic_Loading = true;
             Opt.b_Load_Cycles_Out_Of_Range = true;
         },
         true, false},
        {"tip shear curve",
         [] {
             Opt.b_Tip_Shear = true;
             TipShears.i_TipShear_Failing_Point = 2;
         },
         true, false},
        {"tip moment curve",
         [] {
             Opt.b_Tip_Moment = true;
             TipMoments.i_TipMoment_Failing_Point = 1;
         },
         true, false},
        {"printed depth",
         [] {
             Opt.b_Print_PY_Curves = true;
             PYOut.i_PYOut_Error = kInputErrorDepthBelowTip;
         },
         true, false},
        {"rock type",
         [] {
             Layers.i_Number_of_Layers = 1;
             Layers.b_RockTypeUnknown(1) = true;
         },
         true, false},
    };
    for (const Case& c : cases) {
        for (bool stiffness_only : {false, true}) {
            Fresh(1);
            Opt.i_Analysis_Type = stiffness_only ? Keys.i_Analysis_EI_Only : Keys.i_Analysis_Full;
            c.set();
            EXPECT_EQ(Input_Verdict_Failed(), stiffness_only ? c.in_stiffness_only_run : c.in_pile_analysis)
                << c.label << (stiffness_only ? ", stiffness only" : ", pile analysis");
        }
    }
}

} // namespace
} // namespace quarn::test
