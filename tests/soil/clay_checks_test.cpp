// What the five clay models do alike: the slope angle they cannot take, a
// layer starting at zero strength, printed curves that agree with the
// analysis, two-sided curves on sloping ground and the extension of printed
// curves to the computed deflections.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "soil/clay_layer.hpp"

namespace quarn::test::clay {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr int kClayCodes[] = {kSoftClay, kSoftClayJ, kStiffClayWater, kStiffClayNoWater, kStiffClayWithK};

bool Soft(int code) { return code == kSoftClay || code == kSoftClayJ; }

// A layer of the model in either unit system: soft clay of 500 psf (25 kPa),
// stiff clay of 1500 psf (75 kPa) with k 500 pci (135000 kN/m3).
ClayLayer Layer_For(int code, int units, bool cyclic = false) {
    ClayLayer s = Soft(code) ? (units == 1 ? Uniform(code, 1, 24.0, 500.0 * kPsf, 0.03, 0.02, 120.0)
                                           : Uniform(code, 2, 0.6, 25.0, 8.0, 0.01, 3.0))
                             : (units == 1 ? Uniform(code, 1, 24.0, 1500.0 * kPsf, 0.04, 0.007, 60.0)
                                           : Uniform(code, 2, 0.6, 75.0, 10.0, 0.007, 1.5));
    s.k_top = s.k_bottom = units == 1 ? 500.0 : 135000.0;
    if (cyclic) {
        s.cyclic = true;
        s.cycles = 100.0;
    }
    return s;
}

void Set_Slope(double slope_degrees, double batter_degrees) {
    BatterSlope.GroundSlopeAngle = slope_degrees * kPi / 180.0;
    BatterSlope.PileBatterAngle = batter_degrees * kPi / 180.0;
    BatterSlope.SlopeMinusBatterAngle = BatterSlope.GroundSlopeAngle - BatterSlope.PileBatterAngle;
}

// At 45 degrees the sloping-ground factor of the clay criteria divides by
// cos 90 = 0, beyond it turns negative: input error 59, in both passes.
TEST(ClayModels, SlopeOf45DegreesOrMoreIsAnInputError) {
    struct Case {
        double slope, batter;
        bool print;
        const char* angle;  // as the message shows it; nullptr: no error
    };
    const Case cases[] = {
        {50.0, 5.0, false, "45.000"}, {-60.0, 0.0, false, "-60.000"}, {45.0, 0.0, true, "45.000"},
        {44.9, 0.0, false, nullptr},  {20.0, -20.0, false, nullptr},
    };
    for (int code : kClayCodes) {
        for (const Case& c : cases) {
            Set_Up(Layer_For(code, 1));
            Set_Slope(c.slope, c.batter);
            PYFrame.b_Print_Pass = c.print;
            PYFrame.Num_PY_Curve_Sides = 2;
            Nodes.NodeDeflection(1) = 0.1;
            std::vector<std::string> messages, plot;
            TempDir dir;
            Unit7.Open((dir.path() / "p.txt").string());
            const auto report = Capture_Report([&] { Run_Model(code); }, false, &messages);
            Unit7.Close();
            if (c.angle == nullptr) {
                EXPECT_EQ(Err.i_ErrorNumber, 0) << code << " slope " << c.slope;
                continue;
            }
            EXPECT_EQ(Err.i_ErrorNumber, 159) << code << " slope " << c.slope;
            const std::vector<std::string> box = {
                "",
                "**** Input Data Error No. 59 ****",
                "",
                std::string("Problem:  The ground slope angle less the pile batter angle is ") + c.angle + " degrees.",
                "          The clay p-y criteria account for sloping ground only for ",
                "          effective slope angles smaller than 45 degrees.",
                "Solution: Please revise the ground slope angle or the pile batter angle."};
            EXPECT_EQ(messages, box);
            std::vector<std::string> want = box;
            want.insert(want.end(), {"", "", "Quarn ended prematurely due to input error number INP00059"});
            EXPECT_EQ(report, want);
        }
    }
}

// A profile starting at zero strength at the ground surface: the first node
// of the layer resists nothing, without a not-a-number, in both passes.
TEST(ClayModels, ZeroCohesionAtTheFirstNodeResistsNothing) {
    for (int code : kClayCodes) {
        for (double y : {0.0, 0.5}) {
            ClayLayer s = Layer_For(code, 1);
            s.c_top = 0.0;
            s.nodes = {0.0, 120.0};
            Set_Up(s);
            Nodes.NodeDeflection(1) = Nodes.NodeDeflection(2) = y;
            Run_Model(code);
            EXPECT_EQ(Err.i_ErrorNumber, 0) << code;
            EXPECT_EQ(Nodes.NodeSoilModulus(1), 0.0) << code << " y " << y;
            EXPECT_TRUE(std::isfinite(Nodes.NodeSoilModulus(2))) << code << " y " << y;
            EXPECT_GT(Nodes.NodeSoilModulus(2), 0.0) << code << " y " << y;
        }
        ClayLayer s = Layer_For(code, 1);
        s.c_top = 0.0;
        s.nodes = {0.0};
        const auto report = Print(s);
        EXPECT_EQ(Err.i_ErrorNumber, 0) << code;
        for (const std::string& line : report) {
            EXPECT_EQ(line.find("NaN"), std::string::npos) << code << ": " << line;
            EXPECT_EQ(line.find("Not-a-Number"), std::string::npos) << code << ": " << line;
        }
    }
}

// Every point of a printed curve is the curve the analysis uses: at each
// printed deflection, the analysis pass gives the printed resistance. Without free water the analysis takes
// the secant at 2e-5 b below that deflection, so points there are skipped.
TEST(ClayModels, PrintedCurveMatchesTheAnalysis) {
    for (int code : kClayCodes) {
        for (int units : {1, 2}) {
            for (bool cyclic : {false, true}) {
                const ClayLayer s = Layer_For(code, units, cyclic);
                Set_Up(s);
                PYFrame.b_Print_Pass = true;
                std::vector<std::string> plot;
                Capture_All([&] { Run_Model(code); }, plot);
                ASSERT_EQ(Err.i_ErrorNumber, 0);
                const auto points = Line8_Points(plot);
                ASSERT_EQ(points.size(), 17u) << code;
                PYFrame.b_Print_Pass = false;  // the analysis pass from here
                int compared = 0;
                for (std::size_t j = 1; j < points.size(); ++j) {
                    const double y = points[j].y;
                    if (code == kStiffClayNoWater && y < 2e-5 * s.b) continue;
                    // The plot record rounds y to 8 digits; a point on a
                    // joint of two segments may round across it.
                    double closest = HUGE_VAL;
                    for (double f : {1.0 - 6e-8, 1.0, 1.0 + 6e-8})
                        closest = std::min(closest, std::fabs(P_At(code, y * f) - points[j].p));
                    EXPECT_LE(closest, 1e-6 * std::fabs(points[j].p) + 1e-9)
                        << code << (units == 1 ? " US" : " SI") << (cyclic ? " cyclic" : " static") << " point "
                        << j + 1;
                    ++compared;
                }
                EXPECT_GE(compared, 15) << code;
            }
        }
    }
}

// On sloping ground each printed depth gives a (+) and a (-) curve, with
// their directions and factors: at 10 degrees F1 = 1 / (1 + tan 10) =
// 0.850 for positive deflection and F2 = cos 10 / (sqrt 2 cos 55) = 1.214
// for negative.
TEST(ClayModels, TwoSidedPrintedCurves) {
    struct Case {
        int code;
        const char* line7;  // one-sided text after "Line 7:  "
    };
    const Case cases[] = {
        {kSoftClay, "Soft clay p-y curve depth (in), no. p-y points on curve no. "},
        {kSoftClayJ, "API soft clay p-y curve depth (in), no. p-y points on curve no. "},
        {kStiffClayWater, "Stiff clay with free water p-y curve depth (in), no. p-y points on curve no. "},
        {kStiffClayNoWater, "Stiff clay w/o free water p-y curve depth (in), no. p-y points on curve no. "},
        {kStiffClayWithK, "Stiff clay w/o free water with k p-y curve depth (in), no. p-y points on curve no. "},
    };
    for (const Case& c : cases) {
        Set_Up(Layer_For(c.code, 1));
        Set_Slope(10.0, 0.0);
        PYFrame.Num_PY_Curve_Sides = 2;
        PYFrame.b_Print_Pass = true;
        std::vector<std::string> plot;
        const auto report = Capture_All([&] { Run_Model(c.code); }, plot);
        ASSERT_EQ(plot.size(), 36u) << c.code;
        EXPECT_EQ(plot[0].substr(15, 10), "   17    1");
        EXPECT_EQ(Label(plot[0]), std::string("Line 7:  (+) ") + c.line7 + "1");
        EXPECT_EQ(plot[18].substr(15, 10), "   17    2");
        EXPECT_EQ(Label(plot[18]), std::string("Line 7:  (-) ") + c.line7 + "2");
        std::vector<std::string> directions, factors;
        for (const std::string& line : report) {
            if (line.rfind("Direction of movement", 0) == 0) directions.push_back(line.substr(55));
            if (line.rfind("Sloping Ground Factor ", 0) == 0) factors.push_back(line.substr(57));
        }
        EXPECT_EQ(directions, (std::vector<std::string>{"=     Positive", "=     Negative"})) << c.code;
        EXPECT_EQ(factors, (std::vector<std::string>{"       0.850", "       1.214"})) << c.code;
    }
}

// Extended printed curves end at the largest computed deflection when it
// passes the last default point, every point stretched alike; the cyclic
// curve of stiff clay with free water keeps its points. Last default
// points: soft clay 8.5 y50 = 10.2 in; stiff clay with free water 19 As y50
// = 1.88539 in (cyclic 1.9 yp = 0.77301 in); without free water 20 y50 =
// 8.4 in.
TEST(ClayModels, ExtendedPrintedCurves) {
    struct Case {
        int code;
        bool cyclic;
        double largest, last;
    };
    const Case cases[] = {
        {kSoftClay, false, 20.4, 20.4},          {kSoftClay, false, 5.0, 10.2},
        {kSoftClayJ, false, 20.4, 20.4},         {kStiffClayWater, false, 5.0, 5.0},
        {kStiffClayWater, false, 1.0, 1.8853945005}, {kStiffClayWater, true, 5.0, 0.7730117452},
        {kStiffClayNoWater, false, 12.0, 12.0},  {kStiffClayWithK, false, 4.0, 8.4},
    };
    for (const Case& c : cases) {
        Set_Up(Layer_For(c.code, 1, c.cyclic));
        Opt.b_Cyclic_Loading = c.cyclic;
        // A static run without cycles, as the input completion hands it on.
        if (c.code == kStiffClayNoWater || c.code == kStiffClayWithK) {
            Opt.Num_Load_Cycles = 0.0;
            Default_Load_Cycles();
        }
        PYFrame.b_Print_Pass = true;
        Opt.i_Extend_PY_Curves = 1;
        PYFrame.PYOutputMaxDeflection(1) = c.largest;
        std::vector<std::string> plot;
        Capture_All([&] { Run_Model(c.code); }, plot);
        const auto points = Line8_Points(plot);
        ASSERT_EQ(points.size(), 17u);
        EXPECT_NEAR(points[16].y, c.last, 1e-6 * c.last) << c.code << " largest " << c.largest;
    }
}

} // namespace
} // namespace quarn::test::clay
