// The defaults and verdicts the input stage leaves before the echo, checked
// without writing any echo: the analysis reads them whether or not the echo
// is written. Expected values follow from the rules by hand: a millionth of
// an inch is 2.54E-8 m; 50 ft x cos 10 degrees = 49.24 ft.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/control_tables.hpp"
#include "common/error_state.hpp"
#include "common/global_tables.hpp"
#include "common/model_keys.hpp"
#include "common/option_block.hpp"
#include "common/pile_sections.hpp"
#include "common/soil_tables.hpp"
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

} // namespace
} // namespace quarn::test
