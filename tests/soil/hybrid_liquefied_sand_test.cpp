// Hybrid liquefied sand. Reference values come from a short script of ours
// that evaluates the published hybrid model: the dilative power curve of
// liquefied sand (Pd = 3.81 ln b + 5.6 from 0.3 m, (b/0.3) 1.0128636 below;
// A, B, C of the normalised depth; capped at Pd 15 kN/m) and the residual
// curve 0.5 pu_r (y/y50)^(1/3) to pu_r = min((3 + g x/Sr + 0.5 x/b) Sr b,
// 9 Sr b), y50 = 2.5 eps50 b, the lower of the two; Sr and eps50 from the
// blow count by the published correlations; written here once.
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

constexpr int kHybrid = 9;
constexpr double kInch = 0.0254;

// SI: hybrid liquefied sand from 0 to 6 m, 8 kN/m3, pile width b, node at
// `depth`; input residual strength Sr (0: from N) and strain eps50 (0: from N).
void SI_Sand(double b, double depth, double N, double Sr, double eps50) {
    One_Layer(kHybrid, 2, b, 12.0, 0.0, 6.0, depth);
    Both_Rows(Strength.LayerUnitWeight, 8.0);
    Both_Rows(Strength.LayerSPT, N);
    Both_Rows(Strength.LayerResidualStrength, Sr);
    Both_Rows(Strength.LayerEpsilon50, eps50);
}

// US: the 0.6 m pile at 2 m in inches, 8 kN/m3 in pci, N = 10 for Sr and eps50.
void US_Sand() {
    One_Layer(kHybrid, 1, 0.6 / kInch, 480.0, 0.0, 240.0, 2.0 / kInch);
    Both_Rows(Strength.LayerUnitWeight, 8.0 / 271.4471312);
    Both_Rows(Strength.LayerSPT, 10.0);
}

void Layer_1() { Compute_Hybrid_Liquefied_Sand_PY_Curve(1); }
void Layer_2() { Compute_Hybrid_Liquefied_Sand_PY_Curve(2); }

TEST(HybridLiquefiedSand, ResidualStrengthAndStrainFromTheBlowCount) {
    // The cubic at N = 16: 742.485337 psf, 5.156148 psi, 35.550389 kPa; the
    // same beyond 16.
    EXPECT_LT(Relative(Residual_Strength_From_Blow_Count(16.0, true) * 144.0, 742.4853369999998), 1e-12);
    EXPECT_EQ(Residual_Strength_From_Blow_Count(20.0, true), Residual_Strength_From_Blow_Count(16.0, true));
    EXPECT_LT(Relative(Residual_Strength_From_Blow_Count(16.0, false), 35.55038871304321), 1e-12);
    EXPECT_EQ(Residual_Strength_From_Blow_Count(20.0, false), 35.55038871304321);
    // Strain from N = 10 (0.015565) and N = 0 (limited to 0.05), seen in the
    // printed block.
    for (const auto& c : {std::pair{10.0, "      0.0156"}, std::pair{0.0, "      0.0500"}}) {
        SI_Sand(0.6, 2.0, c.first, 0.0, 0.0);
        PYFrame.b_Print_Pass = true;
        const Written w = Capture_All(Layer_1);
        EXPECT_GE(Find_Line(w.report, Value_Line("Value of Epsilon_50 computed from STP blowcount", c.second)), 0)
            << c.first;
    }
}

TEST(HybridLiquefiedSand, ResistanceAgainstTheModel) {
    struct Case {
        const char* name;
        void (*setup)();
        void (*model)();
        double y[4];
        double p[4];
    };
    const Case cases[] = {
        // N = 10: Sr = 247.807 psf (11.8651 kPa), eps50 = 0.015565; pu_r = 42.82217 kN/m,
        // y50 = 0.023347 m; pu_d = 54.80632 kN/m from yu_d = 0.141151 m; one
        // crossing at y = 0.112226 m.
        {"SI, N 10", [] { SI_Sand(0.6, 2.0, 10.0, 0.0, 0.0); }, Layer_1, {0.001, 0.01, 0.05, 0.2},
         {0.0068237217153532485, 0.4471759186214539, 8.320078719859556, 42.82216748529287}},
        {"US, N 10", US_Sand, Layer_1, {0.4, 2.0, 4.0, 8.0},
         {2.62813575964298, 48.89864479759223, 172.22845121833964, 244.52088716947551}},
        // Below layer 1 the dilative curve's depth is zn = z 8/10 = 1.6 m.
        {"SI, layer 2, input Sr 20 kPa and eps50 0.01",
         [] {
             SI_Sand(0.6, 2.0, 10.0, 20.0, 0.01);
             Layers.i_Number_of_Layers = 2;
             Layers.XLayerBottom(1) = Layers.XLayerTop(2) = 1.0;
             Layers.XLayerBottom(2) = 6.0;
             Layers.i_SoilLayer_py_Type(2) = kHybrid;
             Strength.Num_StrengthRows = Strength.Num_UnitWeightRows = 4;
             const double d[] = {0.0, 1.0, 1.0, 6.0};
             for (int r = 1; r <= 4; ++r) Strength.LayerPointDepth(r) = Strength.LayerUnitWeightDepth(r) = d[r - 1];
             for (auto* col : {&Strength.LayerUnitWeight, &Strength.LayerSPT, &Strength.LayerResidualStrength,
                               &Strength.LayerEpsilon50})
                 Both_Rows(*col, (*col)(1), 2);
         },
         Layer_2, {0.002, 0.02, 0.1, 0.3},
         {0.012010194523834054, 1.0133736227597305, 22.497760334162106, 49.12807105539786}},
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

TEST(HybridLiquefiedSand, FewBlowsWithoutResidualStrengthResistNothing) {
    // N = 3 < 5 and no input Sr: pu_r = 0, the curve is p = 0; the printed
    // table is finite, at the dilative spacing yu_d / 15 = 0.00941007 m.
    SI_Sand(0.6, 2.0, 3.0, 0.0, 0.0);
    EXPECT_EQ(Modulus(Compute_Hybrid_Liquefied_Sand_PY_Curve, 0.05), 0.0);
    EXPECT_EQ(Modulus(Compute_Hybrid_Liquefied_Sand_PY_Curve, 0.0), 0.0);
    PYFrame.b_Print_Pass = true;
    const Written w = Capture_All(Layer_1);
    ASSERT_EQ(Err.i_ErrorNumber, 0);
    const auto points = Line8_Points(w.plot);
    ASSERT_EQ(points.size(), 17u);
    EXPECT_LT(Relative(points[1].y, 0.009410073919540471), 1e-6);
    for (std::size_t j = 0; j < 17; ++j) {
        EXPECT_TRUE(std::isfinite(points[j].y));
        EXPECT_EQ(points[j].p, 0.0);
        if (j > 0) {
            EXPECT_GT(points[j].y, points[j - 1].y);
        }
    }
}

TEST(HybridLiquefiedSand, EachCrossingPrintsSeventeenIncreasingDeflections) {
    struct Case {
        const char* name;
        double depth, Sr, eps50;
        const char* count;  // the intersection count line's value, nullptr: none
        double y2, y16, y17;
        const char* note;  // first line of the note after the layer, nullptr: none
    };
    // A 0.3 m pile, 8 kN/m3, input Sr and eps50; printed deflections of
    // the published spacing of each case.
    const Case cases[] = {
        {"dilative below", 0.5, 10.0, 0.05, "           0", 0.01, 0.15, 0.225,
         "NOTE: The dilative curve defines the whole p-y curve for liquefied sand "},
        {"one crossing", 0.5, 2.0, 0.05, "           1", 0.00977259695263982, 0.3, 0.45,
         "NOTE: The lower section of the p-y curve is defined by dilative curve for "},
        {"crossing before the cap", 0.5, 5.0, 0.002, "           1", 0.00922984473814962, 0.13844767107224432,
         0.20767150660836647, "NOTE: The dilative curve for liquefied sand intercepts the residual stress "},
        {"two crossings", 5.0, 10.0, 0.05, "           2", 0.00535346671569383, 0.053451100460036434,
         0.08017665069005465, "NOTE: The dilative and residual stress curves used to compute this p-y curve "},
        {"dilative only", 0.5, 10.0, 0.002, "           0", 0.01, 0.15, 0.225, nullptr},
        {"no case", 0.5, 2.0, 0.002, nullptr, 0.01, 0.15, 0.225, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SI_Sand(0.3, c.depth, 10.0, c.Sr, c.eps50);
        PYFrame.b_Print_Pass = true;
        const Written w = Capture_All(Layer_1);
        ASSERT_EQ(Err.i_ErrorNumber, 0);
        const auto points = Line8_Points(w.plot);
        ASSERT_EQ(points.size(), 17u);
        EXPECT_EQ(points[0].y, 0.0);
        for (std::size_t j = 1; j < 17; ++j) EXPECT_GT(points[j].y, points[j - 1].y) << j;
        EXPECT_LT(Relative(points[1].y, c.y2), 1e-6);
        EXPECT_LT(Relative(points[15].y, c.y16), 1e-6);
        EXPECT_LT(Relative(points[16].y, c.y17), 1e-6);
        const int count = Find_Line(w.report, "Number of intersection points between curves" +
                                                  std::string(11, ' ') + "= " + (c.count ? c.count : ""));
        EXPECT_EQ(count >= 0, c.count != nullptr);
        EXPECT_EQ(Find_Line(w.report, c.note ? c.note : "NOTE: none") >= 0, c.note != nullptr);
        EXPECT_EQ(w.plot[0].substr(119),
                  "Line 7:  p-y curve depth for hybrid model for liquefied sand, Num. points on p-y curve no. 1");
    }
}

TEST(HybridLiquefiedSand, ZeroDeflectionTakesTheSecantToTheFirstPrintedPoint) {
    // One crossing, 0.3 m pile at 0.5 m: the first point at 0.00977259695 m
    // with p = 0.011571244832958256 kN/m.
    SI_Sand(0.3, 0.5, 10.0, 2.0, 0.05);
    EXPECT_LT(Relative(Modulus(Compute_Hybrid_Liquefied_Sand_PY_Curve, 0.0),
                       0.011571244832958256 / 0.00977259695263982),
              1e-6);
}

// End to end: a pile wholly in hybrid liquefied sand converges.
TEST(HybridLiquefiedSand, WholeRunConverges) {
    const auto head = Head_Deflections_Static_Cyclic(
        "1\n9 0.0 60.0\n60.0 10.0 0.0 0.0\n60.0 10.0 0.0 0.0\n", 5000.0, [] {}, kDeepLiquefiedWarning);
    EXPECT_GT(head[0], 0.0);
    EXPECT_DOUBLE_EQ(head[1], head[0]);
}

} // namespace
} // namespace quarn::test
