// Sand by the Reese et al. criteria. Reference values are hand calculations
// from the criteria's published equations (wedge and flow-around
// resistances, the tabulated A and B, the parabola through (ym, pm)), made
// once with a few lines of a desk calculator script and written here.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/warning_register.hpp"
#include "driver/pile_input.hpp"
#include "common/result_tables.hpp"
#include "soil/py_layer_setup.hpp"
#include "soil/py_models.hpp"
#include "soil/sand_resistance.hpp"

namespace quarn::test {
namespace {

using namespace pylayer;

// US customary: b = 24 in, phi = 35 deg, gamma' = 0.0625 pci (108 pcf),
// k = 100 pci, a node 60 in below the ground in a layer from 0 to 240 in.
void US_Sand(double k = 100.0) {
    One_Layer(kSand, 1, 24.0, 480.0, 0.0, 240.0, 60.0);
    Both_Rows(Strength.LayerUnitWeight, 0.0625);
    Both_Rows(Strength.LayerFrictionAngle, 35.0);
    Layers.LayerSubgradeKTop(1) = Layers.LayerSubgradeKBottom(1) = k;
}

// The US sand in a layer to 600 in, node at 480 in.
void US_Deep_Sand() {
    US_Sand();
    Sections.PileLength = Props.PropPointDepth(2) = 720.0;
    Layers.XLayerBottom(1) = Strength.LayerPointDepth(2) = Strength.LayerUnitWeightDepth(2) = 600.0;
    Nodes_At({480.0});
}

// SI: b = 0.6 m, phi = 35 deg, gamma' = 17 kN/m3, k = 27000 kN/m3, a node
// 1.5 m below the ground in a layer from 0 to 6 m.
void SI_Sand() {
    One_Layer(kSand, 2, 0.6, 12.0, 0.0, 6.0, 1.5);
    Both_Rows(Strength.LayerUnitWeight, 17.0);
    Both_Rows(Strength.LayerFrictionAngle, 35.0);
    Layers.LayerSubgradeKTop(1) = Layers.LayerSubgradeKBottom(1) = 27000.0;
}

// p = Es y at deflections on the initial line, the parabola, the straight
// part and beyond the ultimate resistance. US: Pst = 976.0771 lb/in
// governs (Psd = 4841.41); H/b = 2.5 gives A, B = 1.23, 0.86 static and
// 0.98, 0.77 cyclic; ym = 0.4 in, yu = 0.9 in.
TEST(ReeseSand, ResistanceAgainstTheCriteria) {
    struct Case {
        const char* name;
        void (*setup)();
        bool cyclic;
        double y[5];
        double p[5];
    };
    const Case cases[] = {
        {"US static", [] { US_Sand(); }, false, {0.05, 0.2, 0.5, 0.8, 1.5},
         {300.0, 661.259994884, 911.656008175, 1128.34512361, 1200.57482875}},
        {"US cyclic", [] { US_Sand(); }, true, {0.05, 0.2, 0.5, 0.8, 1.5},
         {300.0, 646.093803179, 792.574602396, 915.560316561, 956.555554616}},
        // At 480 in the flow-around resistance governs (Psd = 38731.29 <
        // Pst = 45236.26 lb/in), A, B = 0.88, 0.5, and yk = 0.40886 in lies
        // just beyond ym.
        {"US static, deep", [] { US_Deep_Sand(); }, false, {0.05, 0.2, 0.5, 0.8, 1.5},
         {2400.0, 9600.0, 22309.2209589, 31139.9542551, 34083.5320205}},
        {"SI static", SI_Sand, false, {0.001, 0.005, 0.012, 0.02, 0.04},
         {40.5, 112.41419913, 152.525711415, 191.818671013, 204.097720888}},
        {"SI cyclic", SI_Sand, true, {0.001, 0.005, 0.012, 0.02, 0.04},
         {40.5, 109.83594654, 133.343844314, 155.645253815, 162.614444285}},
    };
    for (const Case& c : cases) {
        for (int j = 0; j < 5; ++j) {
            SCOPED_TRACE(std::string(c.name) + " y = " + std::to_string(c.y[j]));
            c.setup();
            Opt.b_Cyclic_Loading = c.cyclic;
            const double Es = Modulus(Compute_Reese_Sand_PY_Curve, c.y[j]);
            EXPECT_LT(Relative(Es * c.y[j], c.p[j]), 1e-9);
            EXPECT_EQ(Err.i_ErrorNumber, 0);
        }
    }
}

// At zero deflection the modulus is k z, whatever the multipliers; away from
// it pm p(y / ym) / y. At the ground surface every p is 0.
TEST(ReeseSand, ZeroDeflectionMultipliersAndTheGroundSurface) {
    struct Case {
        const char* name;
        double depth, pm, ym, y, Es;
    };
    const Case cases[] = {
        {"zero deflection", 60.0, 1.0, 1.0, 0.0, 6000.0},
        {"zero deflection with multipliers", 60.0, 0.5, 2.0, 0.0, 6000.0},
        {"entered at y / ym", 60.0, 0.5, 2.0, 1.0, 0.5 * 911.656008175 / 1.0},
        {"ground surface, deflected", 0.0, 1.0, 1.0, 0.3, 0.0},
        {"ground surface, at rest", 0.0, 1.0, 1.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        US_Sand();
        Nodes_At({c.depth});
        Multipliers(c.pm, c.ym);
        EXPECT_NEAR(Modulus(Compute_Reese_Sand_PY_Curve, c.y), c.Es, 1e-9 * (1.0 + c.Es));
    }
}

// A top k of 0 asks for the default of the friction angle, above the water
// table here: (0.4168 * 35 - 8.1254) * 35 - 83.664 = 142.527 pci, so Es at
// rest is 142.527 * 60. Both k entries of the layer become 0.
TEST(ReeseSand, DefaultSubgradeModulus) {
    US_Sand(0.0);
    Layers.LayerSubgradeKBottom(1) = 250.0;
    EXPECT_NEAR(Modulus(Compute_Reese_Sand_PY_Curve, 0.0), 142.527 * 60.0, 1e-9);
    EXPECT_EQ(Layers.LayerSubgradeKTop(1), 0.0);
    EXPECT_EQ(Layers.LayerSubgradeKBottom(1), 0.0);

    // k varies linearly through the layer when given: 100 at 0, 300 at 240.
    US_Sand();
    Layers.LayerSubgradeKBottom(1) = 300.0;
    EXPECT_NEAR(Modulus(Compute_Reese_Sand_PY_Curve, 0.0), 150.0 * 60.0, 1e-9);
}

const std::vector<std::string> kAngleBox = {
    "**** Warning ****",
    "An unreasonable value for friction angle was input for a Reese sand layer. ",
    "The input value is either smaller than 20 degrees or higher than 48 degrees.",
    "The input data should be checked for correctness.",
    "The input value for friction angle was used in computations."};

TEST(ReeseSand, FrictionAngleWarnings) {
    struct Case {
        double phi, k;
        int w302, w3020;
    };
    const Case cases[] = {
        {35.0, 0.0, 0, 0}, {30.0, 0.0, 0, 0}, {28.0, 0.0, 0, 1},
        {19.0, 0.0, 1, 1}, {19.0, 100.0, 1, 0}, {49.0, 100.0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("phi " + std::to_string(c.phi) + " k " + std::to_string(c.k));
        US_Sand(c.k);
        Both_Rows(Strength.LayerFrictionAngle, c.phi);
        Written w = Capture_All([] { Modulus(Compute_Reese_Sand_PY_Curve, 0.2); });
        EXPECT_EQ(Warn.i_WarningCount(kWarningSandFriction), c.w302);
        EXPECT_EQ(Warn.i_WarningCount(kWarningSandDefaultK), c.w3020);
        EXPECT_EQ(w.messages, c.w302 ? kAngleBox : std::vector<std::string>{});
        EXPECT_EQ(Err.i_ErrorNumber, 0);
    }
}

TEST(ReeseSand, ZeroFrictionAngleIsInputError8) {
    US_Sand();
    Both_Rows(Strength.LayerFrictionAngle, 0.0);
    Written w = Capture_All([] { Modulus(Compute_Reese_Sand_PY_Curve, 0.2); });
    EXPECT_EQ(Err.i_ErrorNumber, 108);
    const std::vector<std::string> box = {
        "**** Input Data Error No. 8 ****",
        "An error was detected in the input data for friction angle.",
        "Problem:  Zero was input for the friction angle for a sand when computing ",
        "          a p-y curve using the Reese et al. criteria.",
        "Solution: Check values of soil strength values and revise the input data."};
    EXPECT_EQ(w.messages, box);
    EXPECT_EQ(Find_Line(w.report, "**** Input Data Error No. 8 ****"), -1);
    EXPECT_GE(Find_Line(w.report, "Quarn ended prematurely due to input error number INP00008"), 0);
}

// A slope steeper than the friction angle is input error 9; the lines that
// name the ground slope follow only when the ground itself is too steep.
TEST(ReeseSand, SlopeSteeperThanTheFrictionAngleIsInputError9) {
    const std::vector<std::string> box = {
        "**** Input Data Error No. 9 ****",
        "An error was found in the input data when computing a p-y curve using the ",
        "Reese sand criteria for layer 1.",
        "Problem:  The angle of the ground slope can not be greater than the ",
        "          friction angle of the sand because the slope would be unstable.",
        "Solution: Set the value for slope angle to be less than the angle of friction."};
    const std::vector<std::string> ground = {
        "In this case, the ground slope angle for layer 1 is 40.00 degrees ",
        "and is greater than the sand's friction angle of 35.00 degrees. ",
        "The friction angle of this sand must be higher than the ground slope angle."};
    struct Case {
        double slope_deg, batter_deg;
        bool ground_lines;
    };
    for (const Case& c : {Case{40.0, 0.0, true}, Case{20.0, -20.0, false}}) {
        SCOPED_TRACE(c.slope_deg);
        US_Sand();
        BatterSlope.GroundSlopeAngle = c.slope_deg * kPi / 180.0;
        BatterSlope.PileBatterAngle = c.batter_deg * kPi / 180.0;
        BatterSlope.SlopeMinusBatterAngle = BatterSlope.GroundSlopeAngle - BatterSlope.PileBatterAngle;
        Written w = Capture_All([] { Modulus(Compute_Reese_Sand_PY_Curve, 0.2); });
        EXPECT_EQ(Err.i_ErrorNumber, 109);
        std::vector<std::string> want = box;
        if (c.ground_lines) want.insert(want.end(), ground.begin(), ground.end());
        EXPECT_EQ(w.messages, want);
        want.push_back("");
        want.push_back("");
        want.push_back("Quarn ended prematurely due to input error number INP00009");
        EXPECT_EQ(w.report, want);
    }
}

// A modulus that is not a number sets runtime error 31 (at a deflection) or
// 32 (at rest) without the error stop: a unit weight of 0 leaves the
// parabola undefined; a layer of no thickness whose k varies leaves k so.
TEST(ReeseSand, ModulusNotANumberIsRuntimeError31Or32) {
    const std::vector<std::string> tail = {
        "This problem is usually due to a required soil property being left equal to zero ",
        "or the combined effect of pile batter and ground slope exceeding the friction ",
        "angle of one of the sand layers.",
        "In this case, for layer 1 the ground slope angle is 40.00 degrees ",
        "and is greater than the friction angle of 35.00 degrees. ",
        "The friction angle of this soil must be higher than the ground slope angle in order to run."};
    struct Case {
        int number;
        const char* depth_line;
    };
    for (const Case& c : {Case{31, "node number 1. Depth of node below pile head = 5.000 ft"},
                          Case{32, "node number 1. Nodal depth below pile head = 5.000 ft"}}) {
        SCOPED_TRACE(c.number);
        US_Sand();
        // A slope and a batter that cancel: no slope error, but the ground
        // is steeper than the sand.
        BatterSlope.GroundSlopeAngle = BatterSlope.PileBatterAngle = 40.0 * kPi / 180.0;
        double y = 0.1;
        if (c.number == 31) {
            Both_Rows(Strength.LayerUnitWeight, 0.0);
        } else {
            Layers.XLayerTop(1) = Layers.XLayerBottom(1) = 60.0;
            Layers.LayerSubgradeKBottom(1) = 200.0;
            y = 0.0;
        }
        Written w = Capture_All([y] { Modulus(Compute_Reese_Sand_PY_Curve, y); });
        EXPECT_EQ(Err.i_ErrorNumber, 200 + c.number);
        std::vector<std::string> want = {
            "**** Runtime Error No. " + std::to_string(c.number) + " ****",
            "The computed value of soil modulus computed in Reese Sand is not-a-number for ", c.depth_line};
        want.insert(want.end(), tail.begin(), tail.end());
        EXPECT_EQ(w.report, want);
        EXPECT_TRUE(w.messages.empty());
    }
}

// Sloping ground of 10 degrees: D = 1 + t when the pile moves the way the
// slope is signed, 1 - t the other way (t = tan 10 tan 62.5), so the two
// directions take different wedge resistances: Pst = 647.733 and
// 3063.408 lb/in, p(0.5) = 604.983 and 2861.223, pu = 796.711 and 3767.992.
TEST(ReeseSand, SlopingGroundByDirection) {
    struct Case {
        double y, p;
    };
    for (const Case& c : {Case{0.5, 604.9825045}, Case{-0.5, 2861.223172}, Case{1.5, 796.7114353},
                          Case{-1.5, 3767.991971}, Case{0.05, 272.3098922}}) {
        SCOPED_TRACE(c.y);
        US_Sand();
        BatterSlope.GroundSlopeAngle = BatterSlope.SlopeMinusBatterAngle = 10.0 * kPi / 180.0;
        const double Es = Modulus(Compute_Reese_Sand_PY_Curve, c.y);
        EXPECT_LT(Relative(Es * std::fabs(c.y), c.p), 1e-9);
    }
}

TEST(ReeseSand, SlopingGroundPrintsBothSides) {
    US_Sand();
    BatterSlope.GroundSlopeAngle = BatterSlope.SlopeMinusBatterAngle = 10.0 * kPi / 180.0;
    PYFrame.b_Print_Pass = true;
    PYFrame.Num_PY_Curve_Sides = 2;
    Written w = Capture_All([] { Compute_Reese_Sand_PY_Curve(1); });
    ASSERT_EQ(w.plot.size(), 36u);
    EXPECT_EQ(w.plot[0].substr(0, 25), "  6.0000000E+01   17    1");
    EXPECT_EQ(w.plot[0].substr(119), "Line 7:  (+) Reese sand p-y curve depth (in), no. p-y points on curve no. 1");
    EXPECT_EQ(w.plot[18].substr(0, 25), "  6.0000000E+01   17    2");
    EXPECT_EQ(w.plot[18].substr(119), "Line 7:  (-) Reese sand p-y curve depth (in), no. p-y points on curve no. 2");
    EXPECT_EQ(w.plot[17].substr(15, 15), "  7.9671144E+02");
    EXPECT_EQ(w.plot[35].substr(15, 15), "  3.7679920E+03");
    EXPECT_EQ(w.plot[35].substr(119), "Line 8(17): y(in), p(lb/in), for sand");
    const std::string direction = std::string("Direction of movement") + std::string(34, ' ');
    EXPECT_GE(Find_Line(w.report, direction + "=     Positive"), 0);
    EXPECT_GE(Find_Line(w.report, direction + "=     Negative"), 0);
    EXPECT_GE(Find_Line(w.report, Value_Line("Effective slope angle", "      10.000 degrees")), 0);
}

std::string Row(double y, double p) { return Fmt("  %12.5f", y) + Fmt("      %12.5f", p); }

// The printed block and curve of the US case, every line.
TEST(ReeseSand, PrintedBlockAndCurve) {
    US_Sand();
    PYFrame.b_Print_Pass = true;
    Nodes.NodeSoilModulus(1) = -1.0;
    Written w = Capture_All([] { Compute_Reese_Sand_PY_Curve(1); });
    std::vector<std::string> want = {
        "", "", "p-y Curve in Sand for Static Loading Conditions Computed Using Reese Criteria", "",
        Value_Line("Soil Layer Number", "           1"),
        Value_Line("Depth of top of Layer 1 below pile head", "       0.000 ft"),
        Value_Line("Depth of p-y curve below pile head", "       5.000 ft"),
        Value_Line("Depth of p-y curve below ground surface", "       5.000 ft"),
        Value_Line("Equiv. depth of p-y curve below ground surface", "       5.000 ft"),
        Value_Line("Ground slope angle", "       0.000 degrees"),
        Value_Line("Pile batter angle", "       0.000 degrees"),
        Value_Line("Effective slope angle", "       0.000 degrees"),
        Value_Line("Pile Diameter", "      24.000 in"),
        Value_Line("Angle of Friction", "      35.000 degrees"),
        Value_Line("Average Effective Unit Weight", "     108.000 pcf"),
        Value_Line("k_py", "     100.000 pci"),
        Value_Line("K active", "       0.271"),
        Value_Line("K passive", "       3.690"),
        Value_Line("K0", "       0.400"),
        Value_Line("Pst", "     976.077 lb/in"),
        Value_Line("Psd", "    4841.411 lb/in"),
        Value_Line("Ps = Pst (shallow controls)", "     976.077 lb/in"),
        Value_Line("A (static)", "      1.2300"),
        Value_Line("B (static)", "      0.8600"),
        Value_Line("C = Pm/(Ym^(1/n))", "   1150.6625"),
        Value_Line("n = Pm/(m Ym)", "      2.9054"),
        Value_Line("m = (Pu-Pm)/(Yu-Ym)", "    722.2971"),
        Value_Line("Yk = [c/(kx)]^(n/(n-1))", "      0.0806 in"),
        Value_Line("Pk", "     483.664 lb/in"),
        Value_Line("Ym = b/60", "      0.4000"),
        Value_Line("Pm = B ps", "     839.426"),
        Value_Line("Yu = 3b/80", "      0.9000"),
        Value_Line("Pu = A Ps", "    1200.575"),
        Value_Line("Maximum Es value", "    6000.000 lb/in/in"),
        Value_Line("p-multiplier", "     1.00000"),
        Value_Line("y-multiplier", "     1.00000"),
        "",
        "This p-y curve is computed using the equivalent depth.",
        "This curve has the normal shape where Yk < Ym < Yu.",
        "", "   y, inches         p, lbs/in   ", "---------------   ---------------"};
    // Normal shape: 0, yk, ten points to ym, ym, 13b/480, yu, 1.2 yu, 1.4 yu.
    const double y[17] = {0, 0.0806106019, 0.1096460017, 0.1386814016, 0.1677168014, 0.1967522012,
                          0.225787601, 0.2548230009, 0.2838584007, 0.3128938005, 0.3419292003,
                          0.3709646002, 0.4, 0.65, 0.9, 1.08, 1.26};
    const double p[17] = {0, 483.6636114, 537.6837222, 582.9651803, 622.3834669, 657.5441985,
                          689.4464833, 718.75949, 745.9560247, 771.3840344, 795.3079283,
                          817.933916, 839.426303, 1020.000566, 1200.574829, 1200.574829, 1200.574829};
    for (int j = 0; j < 17; ++j) want.push_back(Row(y[j], p[j]));
    want.push_back("");
    EXPECT_EQ(w.report, want);
    EXPECT_EQ(Nodes.NodeSoilModulus(1), -1.0);  // the print pass sets no modulus
    ASSERT_EQ(w.plot.size(), 18u);
    EXPECT_EQ(w.plot[0].substr(0, 20), "  6.0000000E+01   17");
    EXPECT_EQ(w.plot[0].substr(119), "Line 7:  Reese sand p-y curve depth (in), no. p-y points on curve no. 1");
    EXPECT_EQ(w.plot[16].substr(0, 30), "  1.0800000E+00  1.2005748E+03");
}

TEST(ReeseSand, PrintedBlockInSIUnitsAndDeepResistance) {
    SI_Sand();
    PYFrame.b_Print_Pass = true;
    Written w = Capture_All([] { Compute_Reese_Sand_PY_Curve(1); });
    for (const std::string& line :
         {Value_Line("Depth of p-y curve below pile head", "       1.500 m"),
          Value_Line("Pile Diameter", "     600.000 mm"),
          Value_Line("Average Effective Unit Weight", "      17.000 kN/m3"),
          Value_Line("k_py", "   27000.000 kN/m3"),
          Value_Line("Pst", "     165.933 kN/m"),
          // Pm = 0.86 x 165.933, Pu = 1.23 x 165.933, ym = 0.01 m, yu =
          // 0.0225 m: m = 4911.62, n = 2.905405, C = 696.3115 and yk =
          // (C / (27000 x 1.5))^(n / (n - 1)) = 0.0020381 m, to the micrometre
          // (a tenth of a millimetre left it 2 % off).
          Value_Line("Yk = [c/(kx)]^(n/(n-1))", "    0.002038 m"),
          Value_Line("Maximum Es value", "   40500.000 kN/m/m"),
          std::string("   y, meters          p, kN/m    ")})
        EXPECT_GE(Find_Line(w.report, line), 0) << line;
    EXPECT_EQ(w.plot[0].substr(119), "Line 7:  Reese sand p-y curve depth (m), no. p-y points on curve no. 1");
    EXPECT_EQ(w.plot[17].substr(119), "Line 8(17): y(m),  p(kN/m),  for sand");

    US_Deep_Sand();
    PYFrame.b_Print_Pass = true;
    w = Capture_All([] { Compute_Reese_Sand_PY_Curve(1); });
    EXPECT_GE(Find_Line(w.report, Value_Line("Ps = Psd (deep controls)", "   38731.286 lb/in")), 0);
    EXPECT_GE(Find_Line(w.report, "This curve has a tri-linear shape because Ym < Yk < Yu."), 0);
}

// The other two shapes: k = 30 pci puts yk between ym and yu (tri-linear,
// first point where the initial line meets the line to (yu, pu)); k = 10
// pci puts it beyond yu (bi-linear, points to yp = pu / (k z)).
TEST(ReeseSand, TriLinearAndBiLinearCurves) {
    struct Case {
        double k;
        const char* shape;
        double y[17], p[17];
    };
    const Case cases[] = {
        {30.0, "This curve has a tri-linear shape because Ym < Yk < Yu.",
         {0, 0.5054631988, 0.5358121835, 0.5661611682, 0.5965101529, 0.6268591376, 0.6572081224,
          0.6875571071, 0.7179060918, 0.7482550765, 0.7786040612, 0.8089530459, 0.8393020306,
          0.8696510153, 0.9, 1.08, 1.26},
         {0, 909.8337579, 937.5230427, 959.4440249, 981.3650071, 1003.285989, 1025.206971,
          1047.127954, 1069.048936, 1090.969918, 1112.8909, 1134.811882, 1156.732864, 1178.653847,
          1200.574829, 1200.574829, 1200.574829}},
        {10.0, "This curve has a bi-linear shape because Ym < Yu < Yk.",
         {0, 0.1429255749, 0.2858511497, 0.4287767246, 0.5717022994, 0.7146278743, 0.8575534491,
          1.000479024, 1.143404599, 1.286330174, 1.429255749, 1.572181323, 1.715106898, 1.858032473,
          2.000958048, 2.401149658, 2.801341267},
         {0, 85.75534491, 171.5106898, 257.2660347, 343.0213796, 428.7767246, 514.5320695,
          600.2874144, 686.0427593, 771.7981042, 857.5534491, 943.308794, 1029.064139, 1114.819484,
          1200.574829, 1200.574829, 1200.574829}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        US_Sand(c.k);
        PYFrame.b_Print_Pass = true;
        Written w = Capture_All([] { Compute_Reese_Sand_PY_Curve(1); });
        const int at = Find_Line(w.report, c.shape);
        ASSERT_GE(at, 0);
        ASSERT_EQ(w.report.size(), std::size_t(at) + 4 + 17 + 1);  // heading of 3 lines
        for (int j = 0; j < 17; ++j) EXPECT_EQ(w.report[std::size_t(at + 4 + j)], Row(c.y[j], c.p[j])) << j;
    }
}

// Around k = pm / (ym z) = 34.9760959596 pci, yk and ym tie: whichever way
// the rounding goes, the curve has one shape and 17 finite points.
TEST(ReeseSand, CharacteristicDeflectionsAtATie) {
    double k = 34.9760959596133;
    for (int step = 0; step < 8; ++step, k = std::nextafter(k, 0.0)) {
        US_Sand(k);
        PYFrame.b_Print_Pass = true;
        Written w = Capture_All([] { Compute_Reese_Sand_PY_Curve(1); });
        int shapes = 0;
        for (const std::string& line : w.report) shapes += line.rfind("This curve has", 0) == 0;
        EXPECT_EQ(shapes, 1);
        const auto points = Line8_Points(w.plot);
        ASSERT_EQ(points.size(), 17u);
        for (const PlotPoint& q : points) EXPECT_TRUE(std::isfinite(q.y) && std::isfinite(q.p));
    }
}

// Extension to a largest deflection of 2.52 in, twice the last default
// point: every printed deflection doubles.
TEST(ReeseSand, PrintedCurveExtendedToTheComputedDeflection) {
    US_Sand();
    PYFrame.b_Print_Pass = true;
    Opt.i_Extend_PY_Curves = 1;
    PYFrame.PYOutputMaxDeflection(1) = 2.52;
    Written w = Capture_All([] { Compute_Reese_Sand_PY_Curve(1); });
    const auto points = Line8_Points(w.plot);
    ASSERT_EQ(points.size(), 17u);
    EXPECT_NEAR(points[12].y, 0.8, 1e-7);
    EXPECT_NEAR(points[12].p, 1128.34512361, 1e-4);  // pm + m (0.8 - ym)
    EXPECT_NEAR(points[16].y, 2.52, 1e-7);
}

// The printed curve and the analysis pass agree at every printed point,
// with multipliers.
TEST(ReeseSand, PrintedCurveMatchesTheAnalysis) {
    US_Sand();
    Multipliers(0.7, 1.5);
    PYFrame.b_Print_Pass = true;
    Written w = Capture_All([] { Compute_Reese_Sand_PY_Curve(1); });
    const auto points = Line8_Points(w.plot);
    ASSERT_EQ(points.size(), 17u);
    PYFrame.b_Print_Pass = false;
    for (std::size_t j = 1; j < points.size(); ++j) {
        const double Es = Modulus(Compute_Reese_Sand_PY_Curve, points[j].y);
        EXPECT_LT(Relative(Es * points[j].y, points[j].p), 1e-6) << j;
    }
}

// The depth of the shallow resistance: from the first layer's top when the
// first layers lie above the pile head, the true depth below rock, else the
// layer's equivalent top depth plus the depth into the layer.
TEST(ReeseSand, DepthOfTheShallowResistance) {
    struct Case {
        const char* name;
        int L;
        double bottom1, rock_above, H;
    };
    const Case cases[] = {
        {"first layer", 1, 60.0, 0, 120.0 - (-12.0)},
        {"first layer above the head", 2, -6.0, 0, 120.0 - (-12.0)},
        {"below rock", 2, 60.0, 1, 120.0 - (-12.0)},
        {"equivalent depth", 2, 60.0, 0, 30.0 + 120.0 - 60.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        US_Sand();
        Layers.XLayerTop(1) = Layers.GroundSurfaceDepth = -12.0;
        Layers.XLayerBottom(1) = c.bottom1;
        Layers.XLayerTop(2) = 60.0;
        Layers.XLayerBottom(2) = 240.0;
        Layers.LayerEquivTopDepth(2) = 30.0;
        PYFrame.Num_RockLayersAbove = int(c.rock_above);
        EXPECT_DOUBLE_EQ(Sand_Equivalent_Depth(c.L, 120.0, 132.0), c.H);
    }
}

TEST(ReeseSand, BelowRockTheCurveSaysSo) {
    US_Sand();
    PYFrame.b_Print_Pass = true;
    PYFrame.Num_RockLayersAbove = 1;
    Written w = Capture_All([] { Compute_Reese_Sand_PY_Curve(1); });
    const int at = Find_Line(w.report, "This layer is below one or more layers of rock. In this case, the layering ");
    ASSERT_GE(at, 0);
    EXPECT_EQ(w.report[std::size_t(at + 1)],
              "correction is not used and the true depth below the ground surface is used ");
    EXPECT_EQ(w.report[std::size_t(at + 2)], "when computing the p-y curve. ");
    EXPECT_EQ(Find_Line(w.report, "This p-y curve is computed using the equivalent depth."), -1);
}

// A defaulted k prints its note under the curve.
TEST(ReeseSand, DefaultKNoteUnderThePrintedCurve) {
    US_Sand(0.0);
    PYFrame.b_Print_Pass = true;
    Written w = Capture_All([] { Compute_Reese_Sand_PY_Curve(1); });
    EXPECT_EQ(w.report.back(), "The above p-y curve was computed using internal default values of k.");
    EXPECT_GE(Find_Line(w.report, Value_Line("k_py", "     142.527 pci")), 0);
}

// The polynomial form of A and B: its constant terms at the surface, its
// value at r = 2 (the polynomials evaluated by hand), constants below 4.5 b.
TEST(ReeseSand, PolynomialCoefficients) {
    struct Case {
        double r;
        bool cyclic;
        double A, B;
    };
    const Case cases[] = {
        {0.0, false, 2.8640755231, 2.231503527},
        {0.0, true, 0.69106991751, 0.51513983583},
        {2.0, false, 1.46011277275, 1.06210958554},
        {2.0, true, 1.02720977671, 0.849871767982},
        {4.6, false, 0.88, 0.5},
        {4.6, true, 0.88, 0.55},
    };
    for (const Case& c : cases) {
        double A = 0.0, B = 0.0;
        Compute_Sand_AB_Coefficients(24.0 * c.r, 24.0, c.cyclic, A, B);
        EXPECT_NEAR(A, c.A, 1e-10) << c.r << c.cyclic;
        EXPECT_NEAR(B, c.B, 1e-10) << c.r << c.cyclic;
    }
}

// A pile in sand end to end: it converges under static and cyclic loading,
// and the cyclic criteria, softer near the surface, let the head move more.
TEST(ReeseSand, PileConvergesStaticAndCyclic) {
    const auto head = Head_Deflections_Static_Cyclic(
        "1\n6 0.0 60.0\n108.0 35.0 100.0\n108.0 35.0 100.0\n", 20000.0);
    EXPECT_GT(head[0], 0.0);
    EXPECT_GT(head[1], head[0]);
}

} // namespace
} // namespace quarn::test
