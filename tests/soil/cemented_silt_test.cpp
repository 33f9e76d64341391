// Cemented c-phi soil. Expected values come from a short script written
// from the published cemented-silt criterion (the sand wedge and flow-around
// resistances for Pu,phi, the clay wedge min(c b N, 9 c b) for Pu,c, the
// peak 1.5 Pu,phi + Pu,c at b/60, the residual A Pu,phi at 3b/80, the three
// shapes); the SI case is the US soil converted, and its p values are the US
// ones times 0.1751268 kN/m per lb/in, an independent check of the SI
// constants.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/result_tables.hpp"
#include "driver/pile_input.hpp"
#include "run_helper.hpp"
#include "soil/cemented_silt.hpp"
#include "soil/py_layer_setup.hpp"
#include "soil/py_models.hpp"

namespace quarn::test {
namespace {

using namespace pylayer;
constexpr int kSilt = 15;

// c = 10 psi, phi = 33 degrees, gamma' = 0.06 pci, b = 24 in, a layer from 0
// to 240 in with k top `k` (0: the default), node at x (US); or the same
// soil in SI.
void Layer(int units, double x, double k = 0.0) {
    if (units == 1) {
        One_Layer(kSilt, 1, 24.0, 480.0, 0.0, 240.0, x);
        Both_Rows(Strength.LayerCohesion, 10.0);
        Both_Rows(Strength.LayerUnitWeight, 0.06);
    } else {
        One_Layer(kSilt, 2, 0.6096, 12.0, 0.0, 6.096, x);
        Both_Rows(Strength.LayerCohesion, 10.0 * 6.894757293168);
        Both_Rows(Strength.LayerUnitWeight, 0.06 * 271.4471312);
    }
    Both_Rows(Strength.LayerFrictionAngle, 33.0);
    Layers.LayerSubgradeKTop(1) = Layers.LayerSubgradeKBottom(1) = k;
}

TEST(CementedSilt, ResistanceAgainstTheCriterion) {
    struct Case {
        const char* name;
        int units;
        double x, k;
        bool cyclic;
        double y, p;
    };
    const Case cases[] = {
        // z = 120 in, default k 590 pci: type 1, yk = 0.019664 in.
        {"type 1, initial line", 1, 120.0, 0.0, false, 0.01, 708.0},
        {"type 1, parabola", 1, 120.0, 0.0, false, 0.1, 2929.863014859996},
        {"type 1, parabola", 1, 120.0, 0.0, false, 0.3, 4843.123377519495},
        {"type 1, falling line", 1, 120.0, 0.0, false, 0.5, 4892.5452267449045},
        {"type 1, falling line", 1, 120.0, 0.0, false, 0.8, 2997.032709049334},
        {"type 1, residual", 1, 120.0, 0.0, false, 1.2, 2365.195203150811},
        // z = 24 in: A = 2.11 at x/B = 1.
        {"type 1, one diameter down", 1, 24.0, 0.0, false, 0.2, 811.9469453762304},
        {"type 1, one diameter down", 1, 24.0, 0.0, false, 1.0, 407.53289362692254},
        // k = 50 pci: tri-linear, ymu = 0.65364 in.
        {"type 2, initial line", 1, 120.0, 50.0, false, 0.5, 3000.0},
        {"type 2, falling line", 1, 120.0, 50.0, false, 0.8, 2997.0327090493347},
        {"type 2, residual", 1, 120.0, 50.0, false, 1.0, 2365.195203150811},
        // k = 5 pci: bi-linear, yur = 3.942 in.
        {"type 3, initial line", 1, 120.0, 5.0, false, 3.0, 1800.0},
        {"type 3, residual", 1, 120.0, 5.0, false, 5.0, 2365.195203150811},
        // Cyclic at one diameter, k 590 given: A = 1.07.
        {"cyclic", 1, 24.0, 590.0, true, 0.3, 963.4882252377802},
        {"cyclic", 1, 24.0, 590.0, true, 1.2, 206.6636000856906},
        // SI: default k 135723.6 + 24430.24 kN/m3.
        {"SI, initial line", 2, 3.048, 0.0, false, 0.000254, 123.98982169728},
        {"SI, parabola", 2, 3.048, 0.0, false, 0.00762, 848.1608543038528},
        {"SI, falling line", 2, 3.048, 0.0, false, 0.02032, 524.8608423111509},
        {"SI, residual", 2, 3.048, 0.0, false, 0.03048, 414.2091410144411},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.y));
        Layer(c.units, c.x, c.k);
        Opt.b_Cyclic_Loading = c.cyclic;
        const double Es = Modulus(Compute_Cemented_Silt_PY_Curve, c.y);
        EXPECT_EQ(Err.i_ErrorNumber, 0);
        EXPECT_LT(Relative(Es * c.y, c.p), 1e-7);
    }
}

TEST(CementedSilt, DefaultSubgradeModulus) {
    // c = 10 psi static: 500; phi 33, gamma' 0.06 > 0.0451: 90.
    EXPECT_EQ(Cemented_Silt_Default_K(10.0, 33.0, 0.06, false, true), 590.0);
    EXPECT_EQ(Cemented_Silt_Default_K(10.0, 33.0, 0.06, true, true), 290.0);
    EXPECT_EQ(Cemented_Silt_Default_K(5.0, 30.0, 0.04, false, true), 270.0);
    EXPECT_EQ(Cemented_Silt_Default_K(30.0, 40.0, 0.05, false, true), 2225.0);
    EXPECT_EQ(Cemented_Silt_Default_K(68.95, 33.0, 16.3, false, false), 135723.6 + 24430.24);
    // The default stays out of the layer table; a zero bottom k takes the top's.
    Layer(1, 120.0);
    Modulus(Compute_Cemented_Silt_PY_Curve, 0.1);
    EXPECT_EQ(Layers.LayerSubgradeKTop(1), 0.0);
    Layer(1, 120.0, 300.0);
    Layers.LayerSubgradeKBottom(1) = 0.0;
    // At rest the spring is k z_eq, whatever the multipliers.
    Multipliers(0.5, 2.0);
    EXPECT_DOUBLE_EQ(Modulus(Compute_Cemented_Silt_PY_Curve, 0.0), 300.0 * 120.0);
    EXPECT_EQ(Layers.LayerSubgradeKBottom(1), 300.0);
}

TEST(CementedSilt, LinesMeet) {
    // y = 2x and y = -x + 3 meet at x = 1; y = 4x and y = 8 at x = 2.
    EXPECT_DOUBLE_EQ(fn_SlopeBetweenPoints(2.0, 0.0, -1.0, 3.0), 1.0);
    EXPECT_DOUBLE_EQ(fn_SlopeBetweenPoints(4.0, 0.0, 0.0, 8.0), 2.0);
}

// A tie of the characteristic deflections takes the first shape of the
// list that fits it rather than none. Here the initial line reaches pu
// exactly at yu (kz = pu / yu), where it also meets the falling line, but
// the quotient pu / kz rounds to just below yu, so the strict tests would
// find no shape: the tri-linear shape takes it (the bi-linear one is the
// same curve). With kz = pm / ym the line meets the parabola at ym: type 1.
TEST(CementedSilt, TiesTakeTheFirstShape) {
    const double b = 24.0, Pphi = 4637.947998023579, Pc = 781.3915866190102, A = 0.9;
    const double yu = 3.0 * b / 80.0, ym = b / 60.0, pu = A * Pphi, pm = 1.5 * Pphi + Pc;
    const SiltCurve at_yu = Cemented_Silt_Curve(Pphi, Pc, A, pu / yu, b);
    EXPECT_EQ(at_yu.type, 2);
    EXPECT_NEAR(Cemented_Silt_Resistance(at_yu, 0.5 * yu), 0.5 * pu, 1e-9 * pu);
    EXPECT_NEAR(Cemented_Silt_Resistance(at_yu, 2.0 * yu), pu, 1e-9 * pu);
    const SiltCurve at_ym = Cemented_Silt_Curve(Pphi, Pc, A, pm / ym, b);
    EXPECT_EQ(at_ym.type, 1);
    EXPECT_NEAR(Cemented_Silt_Resistance(at_ym, ym), pm, 1e-9 * pm);
    // At the ground surface (kz = 0) with cohesion but no friction
    // resistance the line of slope m ends at yu exactly: the parabola's
    // shape, as the criterion's tests give it without rounding.
    const SiltCurve surface = Cemented_Silt_Curve(0.0, 720.0, 2.83, 0.0, 24.0);
    EXPECT_EQ(surface.type, 1);
    EXPECT_NEAR(Cemented_Silt_Resistance(surface, 0.4), 720.0, 1e-9);
    // No cohesion and no friction resistance: no resistance, never 0/0.
    const SiltCurve none = Cemented_Silt_Curve(0.0, 0.0, 2.83, 0.0, 24.0);
    EXPECT_NE(none.type, 0);
    EXPECT_EQ(Cemented_Silt_Resistance(none, 0.1), 0.0);
}

// A layer over a cemented silt at the ground surface without cohesion: the
// top node resists by friction only.
TEST(CementedSilt, ZeroCohesionAtTheLayerTop) {
    Layer(1, 0.0);
    Both_Rows(Strength.LayerCohesion, 0.0);
    const double Es = Modulus(Compute_Cemented_Silt_PY_Curve, 0.1);
    EXPECT_EQ(Err.i_ErrorNumber, 0);
    EXPECT_FALSE(std::isnan(Es));
    EXPECT_GE(Es, 0.0);
}

TEST(CementedSilt, ErrorsOfTheCriterion) {
    struct Case {
        const char* fixture;
        int result;
        const char* line;  // a line of its box on the report
    };
    const Case cases[] = {
        {"soil/silt_no_cohesion.qin", 148, "          a soil defined as cemented silt."},
        {"soil/silt_no_friction.qin", 110,
         "Problem:  A negative or zero value was input for the friction angle for a silt."},
        {"soil/silt_slope_above_friction.qin", 223, "than the angle of friction for cemented silt for layer 1."},
        {"soil/silt_slope_at_friction.qin", 111, "curve using the criteria for silt for layer 1."},
        // A bottom k below zero under a top above zero is the model's to
        // read: interpolated, the initial slope falls below zero and no
        // curve shape fits it.
        {"soil/silt_no_shape.qin", 246, "**** Runtime Error No. 46 ****"},
        {"soil/silt_negative_modulus.qin", 251,
         "Solution: Check the subgrade modulus, unit weight and strength input of the layer."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        const RunOutput out = Run_Fixture(c.fixture);
        EXPECT_EQ(out.result, c.result);
        bool found = false;
        for (const std::string& l : out.report)
            if (l == c.line) found = true;
        EXPECT_TRUE(found);
    }
}

// No curve shape fits a subgrade modulus below zero: runtime error 46.
TEST(CementedSilt, NoShapeForANegativeSubgradeModulus) {
    Layer(1, 120.0, 100.0);
    Layers.LayerSubgradeKBottom(1) = -100000.0;
    Capture_Report([] { Modulus(Compute_Cemented_Silt_PY_Curve, 0.1); });
    EXPECT_EQ(Err.i_ErrorNumber, 246);
    Err.i_ErrorNumber = 0;
}

TEST(CementedSilt, PrintedCurve) {
    Layer(1, 120.0);
    PYFrame.b_Print_Pass = true;
    const Written w = Capture_All([] { Compute_Cemented_Silt_PY_Curve(1); });
    EXPECT_EQ(Err.i_ErrorNumber, 0);
    const std::vector<std::string> want = {
        "", "", "p-y Curve Computed Using the Static Criteria for Cemented Silt", "",
        Value_Line("Soil Layer Number", "           1"),
        Value_Line("Depth of top of Layer 1 below pile head", "       0.000 ft"),
        Value_Line("Depth of p-y curve below pile head", "      10.000 ft"),
        Value_Line("Depth of p-y curve below ground surface", "      10.000 ft"),
        Value_Line("Equiv. depth of top of Layer 1 below pile head", "       0.000 ft"),
        Value_Line("Equiv. depth of top of Layer 1 below ground surface", "       0.000 ft"),
        Value_Line("Equiv. depth of p-y curve below ground surface", "      10.000 ft"),
        Value_Line("Pile diameter", "      24.000 in"),
        Value_Line("Avg. eff. unit weight to depth", "     0.06000 pci"),
        Value_Line("Average Effective Unit Weight", "     103.680 pcf"),
        Value_Line("Undrained cohesion", "      10.000 psi"),
        Value_Line("Undrained cohesion", "    1440.000 psf"),
        Value_Line("Angle of friction, phi", "      33.000 degrees"),
        Value_Line("k (interp. from input)", "     590.000 pci"),
    };
    const std::vector<std::string> head(w.report.begin(), w.report.begin() + long(want.size()));
    EXPECT_EQ(head, want);
    bool type1 = false;
    for (const std::string& l : w.report)
        if (l == "This is a type 1 curve, including the parabolic section, with Yk < Ym < Yu.") type1 = true;
    EXPECT_TRUE(type1);
    const auto points = Line8_Points(w.plot);
    ASSERT_EQ(points.size(), 17u);
    EXPECT_NEAR(points[1].y, 0.019664343244449562, 1e-9);  // yk
    EXPECT_NEAR(points[14].y, 0.4, 1e-9);                  // ym
    EXPECT_NEAR(points[15].y, 0.9, 1e-9);                  // yu
    EXPECT_NEAR(points[16].y, 0.945, 1e-9);
    EXPECT_NEAR(points[16].p, 2365.195203150811, 1e-4);
    EXPECT_EQ(w.plot[0].substr(119), "Line 7:  Cemented silt p-y curve depth (in), no. p-y points on curve no. 1");
    EXPECT_EQ(w.plot[1].substr(119), "Line 8(1): y(in), p(lb/in), for cemented c-phi");
}

// Sloping ground: two printed curves per depth, and the side the pile
// moves towards the slope's rise resists more.
TEST(CementedSilt, SlopingGroundHasTwoSides) {
    Layer(1, 120.0);
    BatterSlope.GroundSlopeAngle = BatterSlope.SlopeMinusBatterAngle = 10.0 * kPi / 180.0;
    PYFrame.Num_PY_Curve_Sides = 2;
    PYFrame.b_Print_Pass = true;
    const Written w = Capture_All([] { Compute_Cemented_Silt_PY_Curve(1); });
    EXPECT_EQ(Err.i_ErrorNumber, 0);
    const auto points = Line8_Points(w.plot);
    ASSERT_EQ(points.size(), 34u);
    EXPECT_NE(points[16].p, points[33].p);
    int directions = 0;
    for (const std::string& l : w.report)
        if (l.rfind("Direction of movement", 0) == 0) ++directions;
    EXPECT_EQ(directions, 2);
}

// Sloping ground in the analysis pass: the wedge factors D = 1 +- tan(beta)
// tan(theta), the slope's active coefficient and the cohesion's factor F by
// the sign of the deflection against the slope. Expected values from a short
// script of our own written from the criterion's equations (same soil as
// above, z = 120 in, default k 590 pci, effective slope 10 degrees):
// deflection with the slope Pu,phi = 1786.82, Pu,c = 1269.03; against it
// Pu,phi = 4737.44, Pu,c = 1812.37; both type 1 curves.
TEST(CementedSilt, SlopingGroundResistanceBySide) {
    struct Case {
        double y, p;
    };
    const Case with_slope[] = {{0.01, 668.5874456336265}, {0.1, 2025.991343061783},
                               {0.5, 3473.8987795251796}, {1.2, 1572.4057789188007}};
    const Case against_slope[] = {{0.01, 708.0}, {0.1, 4940.725776284972},
                                  {0.5, 7968.616173034139}, {1.2, 4168.949115565766}};
    for (const double sign : {1.0, -1.0}) {
        for (const Case& c : sign > 0.0 ? with_slope : against_slope) {
            SCOPED_TRACE(std::to_string(sign) + " " + std::to_string(c.y));
            Layer(1, 120.0);
            BatterSlope.GroundSlopeAngle = BatterSlope.SlopeMinusBatterAngle = 10.0 * kPi / 180.0;
            const double Es = Modulus(Compute_Cemented_Silt_PY_Curve, sign * c.y);
            EXPECT_EQ(Err.i_ErrorNumber, 0);
            EXPECT_LT(Relative(Es * c.y, c.p), 1e-9);
        }
    }
}

TEST(CementedSilt, PileConvergesStaticAndCyclic) {
    const auto head = Head_Deflections_Static_Cyclic(
        "1\n15 0.0 60.0\n110.0 1440.0 33.0 0.01 0.0\n110.0 1440.0 33.0 0.01 0.0\n", 20000.0);
    EXPECT_GT(head[0], 0.0);
    EXPECT_GT(head[1], head[0]);
}

} // namespace
} // namespace quarn::test
