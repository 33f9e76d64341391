// Sand by the API criteria and the default subgrade modulus of sand.
// Reference values are hand calculations from the published criterion
// (C1, C2, C3, A = max(0.9, 3 - 0.8 z/b), p = A pu tanh(k z y / (A pu)))
// and, on sloping ground, from the wedge resistance of the Reese et al.
// criteria with its slope factors; made once with a desk calculator script.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/result_tables.hpp"
#include "common/warning_register.hpp"
#include "driver/pile_input.hpp"
#include "soil/py_layer_setup.hpp"
#include "soil/py_models.hpp"
#include "soil/sand_resistance.hpp"

namespace quarn::test {
namespace {

using namespace pylayer;

constexpr double kPciToSI = 271.4471378;  // kN/m3 per pci

// US customary: b = 24 in, phi = 35 deg, gamma' = 0.0365 pci (submerged),
// k defaulted, in a layer from 0 to 600 in, node at `depth`.
void US_API(double depth = 36.0, double k = 0.0) {
    One_Layer(kAPISand, 1, 24.0, 720.0, 0.0, 600.0, depth);
    Both_Rows(Strength.LayerUnitWeight, 0.0365);
    Both_Rows(Strength.LayerFrictionAngle, 35.0);
    Layers.LayerSubgradeKTop(1) = Layers.LayerSubgradeKBottom(1) = k;
}

// SI: the same pile and sand in metres and kilonewtons (b = 0.6096 m,
// gamma' = 0.0365 pci in kN/m3, node at 0.9144 m).
void SI_API() {
    One_Layer(kAPISand, 2, 0.6096, 18.0, 0.0, 15.0, 0.9144);
    Both_Rows(Strength.LayerUnitWeight, 0.0365 * kPciToSI);
    Both_Rows(Strength.LayerFrictionAngle, 35.0);
}

// SI with k = 30000 kN/m3 given: b = 0.6 m, gamma' = 17 kN/m3, z = 1.5 m.
void SI_API_Given_K() {
    One_Layer(kAPISand, 2, 0.6, 18.0, 0.0, 15.0, 1.5);
    Both_Rows(Strength.LayerUnitWeight, 17.0);
    Both_Rows(Strength.LayerFrictionAngle, 35.0);
    Layers.LayerSubgradeKTop(1) = Layers.LayerSubgradeKBottom(1) = 30000.0;
}

// At 36 in: default k 85.61622 pci (submerged), pus = 248.341 < pud =
// 1696.430 lb/in, A = 3 - 0.8 * 36/24 = 1.8 static, 0.9 cyclic. At 480 in
// the flow-around resistance governs and A = 0.9.
TEST(APISand, ResistanceAgainstTheCriterion) {
    struct Case {
        const char* name;
        void (*setup)();
        bool cyclic;
        double y[3];
        double p[3];
    };
    const Case cases[] = {
        {"US static", [] { US_API(); }, false, {0.01, 0.1, 0.5},
         {30.773087909040235, 267.16421268281573, 446.109936144198}},
        {"US cyclic", [] { US_API(); }, true, {0.01, 0.1, 0.5},
         {30.6279380167, 196.849323583, 223.50678501}},
        {"US static, deep resistance", [] { US_API(480.0); }, false, {0.01, 0.1, 0.5},
         {410.902039158, 4054.64788267, 15583.428559}},
        {"SI static", SI_API, false, {0.000254, 0.00254, 0.0127},
         {5.38919350171, 46.7876231054, 78.1258213677}},
        {"SI static, k given", SI_API_Given_K, false, {0.0005, 0.002, 0.01},
         {22.3631079849, 82.1025217435, 164.475990397}},
    };
    for (const Case& c : cases) {
        for (int j = 0; j < 3; ++j) {
            SCOPED_TRACE(std::string(c.name) + " y = " + std::to_string(c.y[j]));
            c.setup();
            Opt.b_Cyclic_Loading = c.cyclic;
            const double Es = Modulus(Compute_API_Sand_PY_Curve, c.y[j]);
            EXPECT_LT(Relative(Es * c.y[j], c.p[j]), 1e-9);
            EXPECT_EQ(Err.i_ErrorNumber, 0);
        }
    }
}

TEST(APISand, DefaultSubgradeModulus) {
    struct Case {
        double phi, gamma;
        int units;
        double k;
    };
    const Case cases[] = {
        {35.0, 0.07, 1, 142.527},                      // above the water table
        {35.0, 0.035, 1, 85.61622},                    // submerged
        {35.0, 0.045, 1, 85.61622},                    // 0.045 pci exactly is submerged
        {35.0, 19.0, 2, 142.527 * kPciToSI},           // SI, above the water table
        {35.0, 12.215121188684105, 2, 85.61622 * kPciToSI},  // SI, 0.045 pci exactly: submerged
        {27.6423, 0.035, 1, 10.2068251925},            // the polynomial from 27.6423
        {27.6423, 0.07, 1, 10.2067806841},
        {20.0, 0.035, 1, 7.38493192859},               // the line through the origin
        {20.0, 0.07, 1, 7.38489972547},
        {45.0, 0.035, 1, 228.76572},                   // the polynomial meets the constant
        {45.0, 0.07, 1, 394.713},
        {50.0, 0.035, 1, 228.76571999999987},
        {50.0, 0.07, 1, 394.71299999999997},
        {50.0, 19.0, 2, 107143.7141024514},
    };
    for (const Case& c : cases) {
        Fill_Model_Keys();
        const double k = fn_APISandDefaultK(c.phi * kPi / 180.0, c.gamma, c.units);
        EXPECT_NEAR(k, c.k, 1e-9 * c.k) << c.phi << " " << c.gamma << " " << c.units;
    }
}

TEST(APISand, FrictionAngleWarnings) {
    struct Case {
        double phi, k;
        int w303, w3030;
    };
    const Case cases[] = {
        {35.0, 100.0, 0, 0}, {35.0, 0.0, 0, 0}, {19.0, 100.0, 1, 0},
        {28.0, 0.0, 0, 1},   {50.0, 0.0, 1, 1}, {42.0, 0.0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("phi " + std::to_string(c.phi) + " k " + std::to_string(c.k));
        US_API(36.0, c.k);
        Both_Rows(Strength.LayerFrictionAngle, c.phi);
        Written w = Capture_All([] { Modulus(Compute_API_Sand_PY_Curve, 0.2); });
        EXPECT_EQ(Warn.i_WarningCount(kWarningAPISandFriction), c.w303);
        EXPECT_EQ(Warn.i_WarningCount(kWarningAPISandDefaultK), c.w3030);
        EXPECT_TRUE(w.messages.empty());  // no box
        EXPECT_EQ(Err.i_ErrorNumber, 0);
    }
}

// A zero friction angle is input error 1 at the second node of the layer;
// the first node is not tested.
TEST(APISand, ZeroFrictionAngleIsInputError1BelowTheFirstNode) {
    US_API();
    Both_Rows(Strength.LayerFrictionAngle, 0.0);
    Nodes_At({36.0});
    Written w = Capture_All([] { Compute_API_Sand_PY_Curve(1); });
    EXPECT_EQ(Err.i_ErrorNumber, 0);

    US_API();
    Both_Rows(Strength.LayerFrictionAngle, 0.0);
    Nodes_At({36.0, 48.0});
    w = Capture_All([] { Compute_API_Sand_PY_Curve(1); });
    EXPECT_EQ(Err.i_ErrorNumber, 101);
    std::vector<std::string> box = {
        "**** Input Data Error No. 1 ****", "",
        "An error was detected in the input data when computing a p-y.",
        "curve using the API sand criteria for layer 1.", "",
        "Problem:  A zero was input for the friction angle for sand.", "",
        "Solution:  Check the friction angle values and revise the ",
        "data to correct this problem."};
    EXPECT_EQ(w.messages, box);
    box.insert(box.end(), {"", "", "Quarn ended prematurely due to input error number INP00001"});
    EXPECT_EQ(w.report, box);
}

TEST(APISand, SlopeSteeperThanTheFrictionAngleIsInputError2) {
    const std::vector<std::string> box = {
        "**** Input Data Error No. 2 ****",
        "An error was detected in the input data when computing a p-y curve using the ",
        "API criteria for sand for layer 1.",
        "Problem:  The combined angles of pile batter and ground slope can not be ",
        "          greater than the internal friction angle of the sand.",
        "Solution: Set the combined values for pile batter and ground slope angle to ",
        "          be less than the angle of friction."};
    const std::vector<std::string> ground = {
        "In this case, for layer 1 the ground slope angle is 40.00 degrees ",
        "and is greater than the friction angle of 35.00 degrees. ",
        "The friction angle of this soil must be higher than the ground slope angle in order to run."};
    struct Case {
        double slope_deg, batter_deg;
        bool ground_lines;
    };
    for (const Case& c : {Case{40.0, 0.0, true}, Case{20.0, -20.0, false}}) {
        SCOPED_TRACE(c.slope_deg);
        US_API();
        BatterSlope.GroundSlopeAngle = c.slope_deg * kPi / 180.0;
        BatterSlope.PileBatterAngle = c.batter_deg * kPi / 180.0;
        BatterSlope.SlopeMinusBatterAngle = BatterSlope.GroundSlopeAngle - BatterSlope.PileBatterAngle;
        Written w = Capture_All([] { Modulus(Compute_API_Sand_PY_Curve, 0.2); });
        EXPECT_EQ(Err.i_ErrorNumber, 102);
        std::vector<std::string> want = box;
        if (c.ground_lines) want.insert(want.end(), ground.begin(), ground.end());
        EXPECT_EQ(w.messages, want);
        want.insert(want.end(), {"", "", "Quarn ended prematurely due to input error number INP00002"});
        EXPECT_EQ(w.report, want);
    }
}

// Sloping ground of 10 degrees, k = 100 pci, y = 0.3 in: D = 1 + t or
// 1 - t (t = tan 10 tan 62.5 = 0.33872) by the signs of deflection and
// slope; a node with no direction keeps the D of the point before it in
// the same call, and the first point of a call starts from D = 0, where the
// flow-around resistance replaces the wedge.
TEST(APISand, SlopingGroundDirectionFactor) {
    struct Case {
        const char* name;
        double slope_deg;
        std::vector<double> depths, deflections;
        double p_last;  // p of the last node at y = 0.3
    };
    const Case cases[] = {
        {"with the slope", 10.0, {36.0}, {0.3}, 300.850190527},
        {"against the slope", 10.0, {36.0}, {-0.3}, 890.35682626},
        {"no direction, first point", -10.0, {48.0}, {0.0}, 1348.31902816},
        {"no direction after D = 1 + t", -10.0, {36.0, 48.0}, {-0.3, 0.0}, 367.777312888},
        {"no direction after D = 1 - t", -10.0, {36.0, 48.0}, {0.3, 0.0}, 1169.13847958},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        US_API(36.0, 100.0);
        BatterSlope.SlopeMinusBatterAngle = c.slope_deg * kPi / 180.0;
        Nodes_At(c.depths);
        // The direction is the deflection itself; the curve is entered at
        // |deflection - movement| = 0.3.
        Opt.b_Opposite_Direction = false;
        const int n = int(c.depths.size());
        for (int i = 1; i <= n; ++i) {
            Nodes.NodeDeflection(i) = c.deflections[std::size_t(i - 1)];
            Nodes.SoilMovementAtNode(i) = Nodes.NodeDeflection(i) == 0.0 ? 0.3 : 0.0;
        }
        Compute_API_Sand_PY_Curve(1);
        EXPECT_LT(Relative(Nodes.NodeSoilModulus(n) * 0.3, c.p_last), 1e-9);
    }
}

// Zero deflection gives k z whatever the multipliers; at the ground surface
// p is 0 and the printed points lie 0.05 in apart.
TEST(APISand, ZeroDeflectionAndTheGroundSurface) {
    US_API(36.0, 100.0);
    Multipliers(0.5, 2.0);
    EXPECT_DOUBLE_EQ(Modulus(Compute_API_Sand_PY_Curve, 0.0), 3600.0);
    US_API(36.0, 100.0);
    Multipliers(0.5, 2.0);
    // Entered at 0.2 / 2 = 0.1 in.
    const double p = 1.8 * 248.3413817060018 * std::tanh(3600.0 * 0.1 / (1.8 * 248.3413817060018));
    EXPECT_NEAR(Modulus(Compute_API_Sand_PY_Curve, 0.2), 0.5 * p / 0.2, 1e-9);

    US_API(0.0, 100.0);
    EXPECT_EQ(Modulus(Compute_API_Sand_PY_Curve, 0.4), 0.0);
    PYFrame.b_Print_Pass = true;
    Written w = Capture_All([] { Compute_API_Sand_PY_Curve(1); });
    const auto points = Line8_Points(w.plot);
    ASSERT_EQ(points.size(), 17u);
    for (std::size_t j = 0; j < 17; ++j) {
        EXPECT_NEAR(points[j].y, 0.05 * double(j), 1e-9);
        EXPECT_EQ(points[j].p, 0.0);
    }
}

// Without unit weight there is no ultimate resistance: the curve is flat at
// 0 (the limit of A pu tanh(k z y / (A pu))), not 0/0, in both passes.
TEST(APISand, NoUltimateResistanceGivesAFlatCurve) {
    US_API(36.0, 100.0);
    Both_Rows(Strength.LayerUnitWeight, 0.0);
    EXPECT_EQ(Modulus(Compute_API_Sand_PY_Curve, 0.2), 0.0);
    PYFrame.b_Print_Pass = true;
    Written w = Capture_All([] { Compute_API_Sand_PY_Curve(1); });
    const auto points = Line8_Points(w.plot);
    ASSERT_EQ(points.size(), 17u);
    for (const PlotPoint& q : points) EXPECT_EQ(q.p, 0.0);
    EXPECT_EQ(Find_Line(w.report, "  Not-a-Number          Not-a-Number"), -1);
}

std::string Row(double y, double p) { return Fmt("  %12.5f", y) + Fmt("      %12.5f", p); }

// Every line of the printed block and curve of the US case: 17 points
// (pi / 8) A pu / (k z) = 0.0569538 in apart.
TEST(APISand, PrintedBlockAndCurve) {
    US_API();
    PYFrame.b_Print_Pass = true;
    Written w = Capture_All([] { Compute_API_Sand_PY_Curve(1); });
    std::vector<std::string> want = {
        "", "", "p-y Curve Computed Using API Sand Criteria for Static Loading", "",
        Value_Line("Soil Layer Number", "           1"),
        Value_Line("Depth of top of Layer 1 below pile head", "       0.000 ft"),
        Value_Line("Depth of p-y curve below pile head", "       3.000 ft"),
        Value_Line("Depth of p-y curve below ground surface", "       3.000 ft"),
        Value_Line("Equiv. depth of p-y curve below ground surface", "       3.000 ft"),
        Value_Line("Pile diameter", "      24.000 in"),
        Value_Line("Average effective unit weight", "      63.072 pcf"),
        Value_Line("Ground slope angle", "       0.000 degrees"),
        Value_Line("Pile batter angle", "       0.000 degrees"),
        Value_Line("Effective slope angle", "       0.000 degrees"),
        Value_Line("Angle of friction", "      35.000 degrees"),
        Value_Line("A", "     1.80000"),
        Value_Line("k_py", "      85.616 pci"),
        Value_Line("C1", "     2.97045"),
        Value_Line("C2", "     3.41918"),
        Value_Line("C3", "    53.79345"),
        Value_Line("Pus", "     248.341 lb/in"),
        Value_Line("Pud", "    1696.430 lb/in"),
        Value_Line("Pu", "     248.341 lb/in"),
        Value_Line("p-multiplier", "     1.00000"),
        Value_Line("y-multiplier", "     1.00000"),
        "",
        "This p-y curve is computed using the equivalent depth.",
        "", "   y, inches         p, lbs/in   ", "---------------   ---------------"};
    const double p[17] = {0.0,       167.04250, 293.14951, 369.61423, 409.98038, 429.73991,
                          439.05467, 443.36764, 445.34805, 446.25392, 446.66756, 446.85627,
                          446.94235, 446.98159, 446.99949, 447.00765, 447.01137};
    for (int j = 0; j < 17; ++j) want.push_back(Row(0.05695382986059132 * j, p[j]));
    want.insert(want.end(), {"", "The above p-y curve was computed using the internal default value of k.", ""});
    EXPECT_EQ(w.report, want);
    ASSERT_EQ(w.plot.size(), 18u);
    EXPECT_EQ(w.plot[0].substr(0, 20), "  3.6000000E+01   17");
    EXPECT_EQ(w.plot[0].substr(119), "Line 7:  API sand p-y curve depth (in), no. p-y points on curve no. 1");
    EXPECT_EQ(w.plot[17].substr(119), "Line 8(17): y(in), p(lb/in), for API sand");
}

TEST(APISand, PrintedBlockInSIUnits) {
    SI_API_Given_K();
    PYFrame.b_Print_Pass = true;
    Written w = Capture_All([] { Compute_API_Sand_PY_Curve(1); });
    EXPECT_GE(Find_Line(w.report, Value_Line("Equivalent depth of p-y curve below ground surface", "       1.500 m")), 0);
    EXPECT_GE(Find_Line(w.report, Value_Line("Pile diameter", "     600.000 mm")), 0);
    EXPECT_GE(Find_Line(w.report, Value_Line("Average effective unit weight", "    17.00000 kN/m3")), 0);
    EXPECT_GE(Find_Line(w.report, Value_Line("k_py", "   30000.000 kN/m3")), 0);
    EXPECT_GE(Find_Line(w.report, "   y, meters          p, kN/m    "), 0);
    // The last point at 2 pi A pu / (k z) = 0.0231686 m, p = A pu tanh(2 pi)
    // with A = 1, pu = 165.9331 kN/m.
    EXPECT_EQ(w.report.back(), Row(0.02316863, 165.93194909));
    EXPECT_EQ(w.plot[0].substr(119), "Line 7:  API sand p-y curve depth (m), no. p-y points on curve no. 1");
    EXPECT_EQ(w.plot[17].substr(119), "Line 8(17): y(m),  p(kN/m),  for API sand");
}

TEST(APISand, PrintedCurveMatchesTheAnalysis) {
    US_API();
    Multipliers(0.7, 1.5);
    PYFrame.b_Print_Pass = true;
    Written w = Capture_All([] { Compute_API_Sand_PY_Curve(1); });
    const auto points = Line8_Points(w.plot);
    ASSERT_EQ(points.size(), 17u);
    PYFrame.b_Print_Pass = false;
    for (std::size_t j = 1; j < points.size(); ++j) {
        const double Es = Modulus(Compute_API_Sand_PY_Curve, points[j].y);
        EXPECT_LT(Relative(Es * points[j].y, points[j].p), 1e-6) << j;
    }
}

// A pile in API sand end to end, static and cyclic: cyclic loading takes
// A = 0.9 near the surface and lets the head move more.
TEST(APISand, PileConvergesStaticAndCyclic) {
    const auto head = Head_Deflections_Static_Cyclic(
        "1\n7 0.0 60.0\n63.072 35.0 0.0\n63.072 35.0 0.0\n", 20000.0);
    EXPECT_GT(head[0], 0.0);
    EXPECT_GT(head[1], head[0]);
}

} // namespace
} // namespace quarn::test
