// Liquefied sand. Reference values come from a short script of ours that
// evaluates the published power curve of liquefied sand (A = 3e-7 (zn+1)^6.05,
// B = 2.8 (zn+1)^0.11, C = 2.85 (zn+1)^-0.41, Pd = 3.81 ln b + 5.6 above
// 0.3 m, p = Pd A (B y)^C with y in mm, capped at Pd 15 kN/m), written here
// once; in US units p is multiplied by 5.710147152 lb/in per kN/m.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "driver/pile_input.hpp"
#include "soil/liquefied_sand.hpp"
#include "soil/py_layer_setup.hpp"
#include "soil/py_models.hpp"

namespace quarn::test {
namespace {

using namespace pylayer;

constexpr int kLiqSand = 8;
constexpr double kInch = 0.0254;

// SI: b = 0.6 m, liquefied sand from 0 to 6 m, 8 kN/m3, node at `depth`.
void SI_Sand(double depth = 2.0) {
    One_Layer(kLiqSand, 2, 0.6, 12.0, 0.0, 6.0, depth);
    Both_Rows(Strength.LayerUnitWeight, 8.0);
}

// US: the same pile and depth in inches, 0.0295 pci.
void US_Sand(double depth = 2.0 / kInch) {
    One_Layer(kLiqSand, 1, 0.6 / kInch, 480.0, 0.0, 240.0, depth);
    Both_Rows(Strength.LayerUnitWeight, 0.0295);
}

// Two layers of liquefied sand touching at `split`; node 1 in layer 2.
void Second_Layer(double split) {
    Layers.i_Number_of_Layers = 2;
    Layers.XLayerBottom(1) = split;
    Layers.i_SoilLayer_py_Type(2) = kLiqSand;
    Layers.XLayerTop(2) = split;
    Layers.XLayerBottom(2) = Strength.LayerPointDepth(2);
    Strength.Num_StrengthRows = Strength.Num_UnitWeightRows = 4;
    const double rows[] = {0.0, split, split, Strength.LayerPointDepth(2)};
    for (int r = 1; r <= 4; ++r) Strength.LayerPointDepth(r) = Strength.LayerUnitWeightDepth(r) = rows[r - 1];
    Both_Rows(Strength.LayerUnitWeight, Strength.LayerUnitWeight(1), 2);
}

void Layer_1() { Compute_Liquefied_Sand_PY_Curve(1); }
void Layer_2() { Compute_Liquefied_Sand_PY_Curve(2); }

TEST(LiquefiedSand, ResistanceAgainstTheCriterion) {
    struct Case {
        const char* name;
        void (*setup)();
        void (*model)();
        double y[4];
        double p[4];
    };
    const Case cases[] = {
        // zn = 2: Pd 3.653754, A 2.310494e-4, B 3.159667, C 1.816457; p150 =
        // 16.75168 is capped: pmax 54.80632 kN/m from Yu = 141.1511 mm.
        {"SI, layer 1, 2 m", [] { SI_Sand(); }, Layer_1, {0.05, 0.1, 0.15, 0.2},
         {8.320078719859552, 29.304580482088028, 54.80631560177362, 54.80631560177362}},
        {"US, layer 1, 2 m", [] { US_Sand(); }, Layer_1, {0.05 / kInch, 0.1 / kInch, 0.15 / kInch, 0.2 / kInch},
         {47.50887380662183, 167.33346678034974, 312.9521269450808, 312.9521269450808}},
        // Below layer 1 the depth is the overburden over 10 kN/m3: zn = 1.6;
        // p150 = 13.4459 is not capped.
        {"SI, layer 2, 2 m", [] { SI_Sand(); Second_Layer(1.0); }, Layer_2, {0.05, 0.1, 0.15, 0.2},
         {5.919559932346858, 22.497760334162106, 49.12807105539786, 49.12807105539786}},
        // zn = (0.0295 z / 0.0368396) 0.0254 = 1.601537.
        {"US, layer 2, 2 m", [] { US_Sand(); Second_Layer(40.0); }, Layer_2,
         {0.05 / kInch, 0.1 / kInch, 0.15 / kInch, 0.2 / kInch},
         {33.847081313744454, 128.59691907258093, 280.76229812337664, 280.76229812337664}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setup();
        for (int k = 0; k < 4; ++k) {
            Nodes.NodeDeflection(1) = c.y[k];
            c.model();
            ASSERT_EQ(Err.i_ErrorNumber, 0);
            EXPECT_LT(Relative(Nodes.NodeSoilModulus(1) * c.y[k], c.p[k]), 1e-6) << c.y[k];
        }
    }
}

TEST(LiquefiedSand, DiameterFactorAndCurveCoefficients) {
    EXPECT_DOUBLE_EQ(Liquefied_Sand_Diameter_Factor(0.3), 1.0);
    EXPECT_DOUBLE_EQ(Liquefied_Sand_Diameter_Factor(0.2), 0.2 / 0.3);
    EXPECT_DOUBLE_EQ(Liquefied_Sand_Diameter_Factor(0.6), 3.81 * std::log(0.6) + 5.6);
    // The hybrid rule joins its branches at 0.3 m.
    EXPECT_DOUBLE_EQ(Hybrid_Diameter_Factor(0.3), 1.0128636155181834);
    EXPECT_DOUBLE_EQ(Hybrid_Diameter_Factor(0.2), 0.2 / 0.3 * 1.0128636155181834);
    // At the ground surface: A 3e-7, B 2.8, C 2.85, p150 = 3e-7 420^2.85.
    const LiquefiedSandCurve c = Liquefied_Sand_Curve(0.0);
    EXPECT_DOUBLE_EQ(c.A, 3e-7);
    EXPECT_DOUBLE_EQ(c.B, 2.8);
    EXPECT_DOUBLE_EQ(c.C, 2.85);
    EXPECT_LT(Relative(c.p150, 3e-7 * std::pow(420.0, 2.85)), 1e-12);
    const LiquefiedSandCurve d = Liquefied_Sand_Curve(2.0);
    EXPECT_LT(Relative(d.A, 2.310494e-4), 1e-6);
    EXPECT_LT(Relative(d.B, 3.159667), 1e-6);
    EXPECT_LT(Relative(d.C, 1.816457), 1e-6);
    EXPECT_LT(Relative(d.p150, 16.75168), 1e-6);
}

TEST(LiquefiedSand, ZeroDeflectionTakesTheSecantToTheFirstPrintedPoint) {
    // 0.5 m, not capped: the first point is at 3 mm, p(3 mm) / 0.003 =
    // 0.8046181926181556 kN/m2; 2 m, capped: at Yu / 15, 42.551831123967936.
    const double cases[][2] = {{0.5, 0.8046181926181556}, {2.0, 42.551831123967936}};
    for (const auto& c : cases) {
        SI_Sand(c[0]);
        EXPECT_LT(Relative(Modulus(Compute_Liquefied_Sand_PY_Curve, 0.0), c[1]), 1e-9) << c[0];
    }
    // With multipliers the secant is that of the printed point (ym y, pm p).
    SI_Sand(0.5);
    Multipliers(0.5, 2.0);
    EXPECT_LT(Relative(Modulus(Compute_Liquefied_Sand_PY_Curve, 0.0), 0.8046181926181556 * 0.5 / 2.0), 1e-9);
}

TEST(LiquefiedSand, PrintedCurve) {
    struct Case {
        const char* name;
        double depth;
        std::vector<double> y;  // first, second and last printed deflections (m)
    };
    // Not capped at 0.5 m: the fixed deflections; capped at 2 m: Yu / 15
    // apart and 1.05 Yu last, Yu = 0.14115110879310708 m.
    const double Yu = 0.14115110879310708;
    const Case cases[] = {{"fixed", 0.5, {0.0, 0.003, 0.1575}}, {"capped", 2.0, {0.0, Yu / 15.0, 1.05 * Yu}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SI_Sand(c.depth);
        PYFrame.b_Print_Pass = true;
        const Written w = Capture_All([] { Compute_Liquefied_Sand_PY_Curve(1); });
        ASSERT_EQ(Err.i_ErrorNumber, 0);
        EXPECT_GE(Find_Line(w.report, "p-y Curve Computed Using Liquefied Sand Criteria"), 0);
        const auto points = Line8_Points(w.plot);
        ASSERT_EQ(points.size(), 17u);
        EXPECT_NEAR(points[0].y, c.y[0], 1e-9);
        EXPECT_LT(Relative(points[1].y, c.y[1]), 1e-6);
        EXPECT_LT(Relative(points[16].y, c.y[2]), 1e-6);
        for (std::size_t j = 1; j < 17; ++j) EXPECT_GT(points[j].y, points[j - 1].y);
        EXPECT_EQ(w.plot[0].substr(119), "Line 7:  p-y curve depth in liquefied sand, no. p-y points on curve no. 1");
    }
    SI_Sand(2.0);
    PYFrame.b_Print_Pass = true;
    const Written w = Capture_All([] { Compute_Liquefied_Sand_PY_Curve(1); });
    EXPECT_GE(Find_Line(w.report, Value_Line("Upper limit on P", "      54.806 kN/m")), 0);
    EXPECT_GE(Find_Line(w.report, Value_Line("Yu ", "     0.14115 m")), 0);
    EXPECT_GE(Find_Line(w.report, Value_Line("Pd", "     3.65375")), 0);
}

// End to end: a pile wholly in liquefied sand converges, its first pass
// already with soil springs.
TEST(LiquefiedSand, WholeRunConvergesFromItsFirstPass) {
    const auto head = Head_Deflections_Static_Cyclic(
        "1\n8 0.0 60.0\n60.0\n60.0\n", 5000.0, [] { EXPECT_GT(Nodes.NodeSoilModulus(50), 0.0); },
        kDeepLiquefiedWarning);
    EXPECT_GT(head[0], 0.0);
    EXPECT_DOUBLE_EQ(head[1], head[0]);
}

} // namespace
} // namespace quarn::test
