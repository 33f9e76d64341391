// Massive rock. Reference values come from a short script of ours that
// evaluates the published massive-rock criterion step by step (Hoek-Brown
// constants m_b, s, a; the tangent friction angle and cohesion at the
// wedge and deep confining stresses; the wedge resistance from C1..C5; the
// flow-around resistance; K_i from the rock-mass modulus and EI; the
// hyperbola p = y / (y / p_u + 1 / K_i)), written here once.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/warning_register.hpp"
#include "driver/pile_input.hpp"
#include "soil/massive_rock.hpp"
#include "soil/py_layer_setup.hpp"
#include "soil/py_models.hpp"

namespace quarn::test {
namespace {

using namespace pylayer;

constexpr int kMassRock = 13;

struct Rock {
    double ucs, mi, gsi, nu, Ei, Em, gamma;
};

void Rock_Rows(int L, const Rock& r) {
    Both_Rows(Strength.LayerRockUCS, r.ucs, L);
    Both_Rows(Strength.LayerGSI, r.gsi, L);
    Both_Rows(Strength.LayerPoissonRatio, r.nu, L);
    Both_Rows(Strength.LayerIntactModulus, r.Ei, L);
    Both_Rows(Strength.LayerRockMassModulus, r.Em, L);
    Both_Rows(Strength.LayerUnitWeight, r.gamma, L);
    Strength.LayerHoekBrownMi(2 * L - 1) = r.mi;
}

// The rock of the figures: sigma_ci 5000 psi, m_i 10, GSI 50, nu
// 0.25, E_i 1e6 psi, E_m 0, 0.08 pci.
constexpr Rock kUSRock = {5000.0, 10.0, 50.0, 0.25, 1.0e6, 0.0, 0.08};

// US: b = 24 in, rock from the ground surface to 240 in, node at `depth`,
// EI = 1e11 lb-in^2 (also the elastic stiffness of the pile).
void US_Rock(const Rock& r = kUSRock, double depth = 60.0) {
    One_Layer(kMassRock, 1, 24.0, 480.0, 0.0, 240.0, depth);
    Rock_Rows(1, r);
    Props.PropPointInertia(1) = Props.PropPointInertia(2) = 1.0e4;
    Props.PropPointModulus(1) = Props.PropPointModulus(2) = 1.0e7;
    Nodes.NodeEINonlinear(1) = 1.0e11;
}

// SI: b = 0.6 m, sigma_ci 34474 kPa, E_i 6.8948e6 kPa, 12.5 kN/m3, node 1.5 m
// into the rock at the ground surface, EI = 2.87e5 kN-m2.
void SI_Rock() {
    One_Layer(kMassRock, 2, 0.6, 12.0, 0.0, 6.0, 1.5);
    Rock_Rows(1, {34474.0, 10.0, 50.0, 0.25, 6.8948e6, 0.0, 12.5});
    Nodes.NodeEINonlinear(1) = 2.87e5;
}

// Sand (0.06 pci) from 0 to 120 in over the US rock from 120 to 480 in;
// node 1 at `depth`.
void Rock_Under_Sand(double depth) {
    US_Rock(kUSRock, depth);
    Layers.i_Number_of_Layers = 2;
    Layers.XLayerBottom(1) = 120.0;
    Layers.i_SoilLayer_py_Type(1) = kSand;
    Layers.i_SoilLayer_py_Type(2) = kMassRock;
    Layers.XLayerTop(2) = 120.0;
    Layers.XLayerBottom(2) = 480.0;
    Strength.Num_StrengthRows = Strength.Num_UnitWeightRows = 4;
    const double d[] = {0.0, 120.0, 120.0, 480.0};
    for (int r = 1; r <= 4; ++r) Strength.LayerPointDepth(r) = Strength.LayerUnitWeightDepth(r) = d[r - 1];
    Rock_Rows(1, {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.06});
    Rock_Rows(2, kUSRock);
}

void Layer_2() { Compute_Massive_Rock_PY_Curve(2); }
void Layer_1() { Compute_Massive_Rock_PY_Curve(1); }

TEST(MassiveRock, ResistanceAgainstTheCriterion) {
    struct Case {
        const char* name;
        void (*setup)();
        void (*model)();
        double y[4];
        double p[4];
    };
    const Case cases[] = {
        // m_b 1.67677, s 0.0038659, a 0.5; phi_w 59.6945 deg, c_w 42.1838 psi,
        // p_us 133062; phi_d 58.2075 deg, p_ud 13195.9 (deep controls);
        // E_m 100156 psi, K_i 166130 psi.
        {"US, 60 in into rock at the ground surface", [] { US_Rock(); }, Layer_1, {0.001, 0.01, 0.1, 1.0},
         {164.06471470454034, 1475.5389706985704, 7354.307928878338, 12224.886315028396}},
        // p_us 22458.6, p_ud 2188.62 kN/m, K_i 1147929 kPa.
        {"SI, 1.5 m into rock", SI_Rock, Layer_1, {0.0001, 0.001, 0.01, 0.1},
         {109.0720909960791, 752.988186524539, 1838.1627356438376, 2147.6767787205417}},
        // GSI 20 (a = 0.55) and an input rock-mass modulus of 2e5 psi.
        {"US, GSI 20, input rock-mass modulus", [] { US_Rock({5000.0, 10.0, 20.0, 0.25, 1.0e6, 2.0e5, 0.08}); },
         Layer_1, {0.001, 0.01, 0.1, 1.0},
         {263.5379862358218, 2029.2861334344507, 6149.660503164267, 7716.451286500137}},
        // At the rock surface under 120 in of sand: q_0 = 7.2 psi, H = 0;
        // the wedge controls, p_us 9682.73 < p_ud 13736.2.
        {"US, at the rock surface under sand", [] { Rock_Under_Sand(120.0); }, Layer_2, {0.001, 0.01, 0.1, 1.0},
         {163.3279313185174, 1418.0090389727113, 6117.315918113099, 9149.46455263928}},
        // 12 in into the rock: sigma_3 of the wedge 7.52 psi at 124 in.
        {"US, 12 in into the rock under sand", [] { Rock_Under_Sand(132.0); }, Layer_2, {0.001, 0.01, 0.1, 1.0},
         {164.1741223332304, 1484.4358939800507, 7580.763211346596, 12863.644646446079}},
        // No weight: the wedge's tension term C5 is 0, not infinity times 0.
        {"US, no effective weight", [] { US_Rock({5000.0, 10.0, 50.0, 0.25, 1.0e6, 0.0, 0.0}); }, Layer_1,
         {0.001, 0.01, 0.1, 1.0},
         {163.8600638069476, 1459.1490934719075, 6964.409524959457, 11184.078855689986}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setup();
        for (int k = 0; k < 4; ++k) {
            Nodes.NodeDeflection(1) = c.y[k];
            c.model();
            ASSERT_EQ(Err.i_ErrorNumber, 0);
            EXPECT_LT(Relative(Nodes.NodeSoilModulus(1) * c.y[k], c.p[k]), 1e-9) << c.y[k];
        }
    }
}

TEST(MassiveRock, HoekBrownExponentAndConstants) {
    // a = max(0.5, 0.65 - GSI/200); m_b = m_i e^((GSI-100)/28), s = e^((GSI-100)/9).
    const double cases[][2] = {{20.0, 0.55}, {30.0, 0.5}, {50.0, 0.5}, {80.0, 0.5}};
    for (const auto& c : cases) {
        MassiveRockCurve r;
        r.sigma_ci = 5000.0;
        r.mi = 10.0;
        r.GSI = c[0];
        r.nu = 0.25;
        r.Ei = 1.0e6;
        r.EI = 1.0e11;
        r.gamma = 0.08;
        r.b = 24.0;
        r.z = r.H = 60.0;
        r.sigma3_w = 1.6;
        Compute_Massive_Rock_Curve(r);
        EXPECT_DOUBLE_EQ(r.a, c[1]) << c[0];
        EXPECT_DOUBLE_EQ(r.mb, 10.0 * std::exp((c[0] - 100.0) / 28.0));
        EXPECT_DOUBLE_EQ(r.s, std::exp((c[0] - 100.0) / 9.0));
    }
}

TEST(MassiveRock, ZeroDeflectionTakesTheInitialSlopeWithoutThePMultiplier) {
    US_Rock();
    Multipliers(0.5, 2.0);
    // K_i / ym = 166130.20899266104 / 2.
    EXPECT_LT(Relative(Modulus(Compute_Massive_Rock_PY_Curve, 0.0), 166130.20899266104 / 2.0), 1e-9);
}

TEST(MassiveRock, AStiffnessThatIsNotANumberFallsBackToTheElasticOne) {
    US_Rock();
    Nodes.NodeEINonlinear(1) = std::numeric_limits<double>::quiet_NaN();
    // The elastic EI of the pile is 1e11 lb-in^2, that of the first case.
    EXPECT_LT(Relative(Modulus(Compute_Massive_Rock_PY_Curve, 0.0), 166130.20899266104), 1e-9);
}

TEST(MassiveRock, ModulusRatioWarnings) {
    struct Case {
        const char* name;
        double Ei, Em;
        int warning;  // 0: none
    };
    const Case cases[] = {
        {"intact 350 sigma_ci", 350.0 * 5000.0, 0.0, 0},
        {"intact 400 sigma_ci", 400.0 * 5000.0, 0.0, 331},
        {"intact 70 sigma_ci", 70.0 * 5000.0, 0.0, 331},
        {"mass 5 sigma_ci", 1.0e6, 5.0 * 5000.0, 330},
        {"mass 100 sigma_ci", 1.0e6, 100.0 * 5000.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        US_Rock({5000.0, 10.0, 50.0, 0.25, c.Ei, c.Em, 0.08});
        Modulus(Compute_Massive_Rock_PY_Curve, 0.1);
        EXPECT_EQ(Err.i_ErrorNumber, 0);
        EXPECT_EQ(Warn.i_WarningCount(kWarningRockMassRatio), c.warning == kWarningRockMassRatio ? 1 : 0);
        EXPECT_EQ(Warn.i_WarningCount(kWarningIntactRockRatio), c.warning == kWarningIntactRockRatio ? 1 : 0);
    }
}

TEST(MassiveRock, InputErrorsOfTheLayer) {
    struct Case {
        const char* name;
        void (*setup)();
        int error;
        std::vector<std::string> lines;  // from the title on, report
    };
    const Case cases[] = {
        {"Poisson's ratio 0.5", [] { US_Rock({5000.0, 10.0, 50.0, 0.5, 1.0e6, 0.0, 0.08}); }, 186,
         {"***** Input Error No. 86 *****", "",
          "The interpolated value for Poisson's ratio is greater than or equal to 0.5 for layer 1.", "",
          "Interpolated value of Poisson's ratio =  5.000E-01", "Please revise the input data for this layer.", ""}},
        {"Poisson's ratio 0", [] { US_Rock({5000.0, 10.0, 50.0, 0.0, 1.0e6, 0.0, 0.08}); }, 185,
         {"***** Input Error No. 85 *****", "",
          "The interpolated value for Poisson's ratio is less than or equal to zero for layer 1.", "",
          "Interpolated value of Poisson's ratio =  0.000E+00", "Please revise the input data for this layer.", ""}},
        {"rock-mass modulus below 0", [] { US_Rock({5000.0, 10.0, 50.0, 0.25, 1.0e6, -1.0, 0.08}); }, 189,
         {"***** Input Error No. 89 *****", "",
          "The interpolated value for rock mass modulus is less than zero for layer 1.", "",
          "Interpolated value of rock mass modulus = -1.000E+00", "Please revise the input data for this layer.", ""}},
        // A second rock layer below holds the profile at the node's depth.
        {"node below the layer", [] {
             Rock_Under_Sand(240.001);
             Layers.i_SoilLayer_py_Type(1) = kMassRock;
             Layers.XLayerBottom(1) = Layers.XLayerTop(2) = 240.0;
             const double d[] = {0.0, 240.0, 240.0, 480.0};
             for (int r = 1; r <= 4; ++r) Strength.LayerPointDepth(r) = Strength.LayerUnitWeightDepth(r) = d[r - 1];
             Rock_Rows(1, kUSRock);
         },
         183,
         {"***** Input Error No. 83 *****", "",
          "The nodal point depth is out-of-range for Poisson's ratio for layer 1.", "",
          "Top depth of layer         = ,.000 in", "Bottom depth of layer      = ,240.000 in",
          "Nodal point depth of layer = ,240.001 in", "Please revise the input data for this layer.", ""}},
        {"layer without thickness", [] {
             US_Rock(kUSRock, 0.0);
             Strength.LayerPointDepth(2) = 0.0;
         },
         184,
         {"***** Input Error No. 84 *****", "",
          "The depth range for Poisson's ratio is less than or equal to zero for layer 1.", "",
          "Top depth of layer         = ,.000 in", "Bottom depth of layer      = ,.000 in", "",
          "Please revise the input data for this layer.", ""}},
        {"no modulus", [] { US_Rock({5000.0, 10.0, 50.0, 0.25, 0.0, 0.0, 0.08}); }, 182,
         {"**** Input Data Error No. 82 ****", "",
          "Problem:  The input values for Intact Rock Modulus and Rock Mass Modulus ",
          "          for massive rock properties are both equal to zero.", "",
          "Solution: Correct the input data so that the input data for either Option ",
          "          1 or 2 input is valid."}},
        {"no compressive strength", [] { US_Rock({0.0, 10.0, 50.0, 0.25, 1.0e6, 0.0, 0.08}); }, 136,
         {"**** Input Data Error No. 36 ****", "",
          "Problem:  The uniaxial compressive strength of the massive rock of soil layer 1",
          "          is .000 psi at the depth 60.000 in.",
          "          The rock-mass strength criterion needs a strength above zero.",
          "Solution: Give the massive rock of this layer a compressive strength above zero."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setup();
        std::vector<std::string> messages;
        const auto report = Capture_Report([] { Modulus(Compute_Massive_Rock_PY_Curve, 0.1); }, false, &messages);
        EXPECT_EQ(Err.i_ErrorNumber, c.error);
        for (const std::vector<std::string>* lines : {&report, static_cast<const std::vector<std::string>*>(&messages)}) {
            const int at = Find_Line(*lines, c.lines.front());
            ASSERT_GE(at, 0);
            for (std::size_t k = 1; k < c.lines.size(); ++k) {
                std::string want = c.lines[k];
                // The message file's copy of error 82 words its problem apart.
                if (lines != &report && c.error == 182 && k == 2)
                    want = "Problem:  The input values for Intact Rock Modulus, and Rock Mass Modulus ";
                EXPECT_EQ((*lines)[std::size_t(at) + k], want) << k;
            }
        }
    }
}

TEST(MassiveRock, DepthChecksAllowTheLookupTolerance) {
    // A node 1e-7 below the layer's bottom is on the bottom; so are
    // Poisson's ratio 0.49 and the rock-mass modulus there.
    US_Rock({5000.0, 10.0, 50.0, 0.49, 1.0e6, 0.0, 0.08}, 240.0 + 1e-7);
    Modulus(Compute_Massive_Rock_PY_Curve, 0.1);
    EXPECT_EQ(Err.i_ErrorNumber, 0);
    EXPECT_GT(Nodes.NodeSoilModulus(1), 0.0);
}

TEST(MassiveRock, PrintedCurveLiesAtTheFixedFractionsOfTheUltimate) {
    US_Rock();
    PYFrame.b_Print_Pass = true;
    const Written w = Capture_All([] { Compute_Massive_Rock_PY_Curve(1); });
    ASSERT_EQ(Err.i_ErrorNumber, 0);
    EXPECT_GE(Find_Line(w.report, "p-y Curve Computed Using the Criteria for Massive Rock by Liang, et al., 2009"), 0);
    EXPECT_GE(Find_Line(w.report, Value_Line("p_u (deep conditions control)", "   13195.924 lb/in")), 0);
    EXPECT_GE(Find_Line(w.report, Value_Line("K_i", "  166130.209 psi")), 0);
    EXPECT_GE(Find_Line(w.report, Value_Line("Effective friction in degrees for p_us", "      59.694 deg")), 0);
    EXPECT_GE(Find_Line(w.report, Value_Line("Hoek-Brown Material Index, mi", "        10")), 0);
    EXPECT_GE(Find_Line(w.report, "Computation Option 1: Rock mass modulus value computed internally."), 0);
    const auto points = Line8_Points(w.plot);
    ASSERT_EQ(points.size(), 17u);
    // p / p_u at each point (point 17: 1.2 times point 16's deflection).
    const double pu = 13195.923851711901, Ki = 166130.20899266104, y_ref = pu / Ki;
    const double r[] = {0.0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.85, 0.9, 0.915, 0.93, 0.94, 0.95, 0.96};
    for (int j = 0; j < 16; ++j) {
        EXPECT_LT(std::fabs(points[std::size_t(j)].p - r[j] * pu), 1e-6 * pu) << j + 1;
        EXPECT_LT(std::fabs(points[std::size_t(j)].y - y_ref * r[j] / (1.0 - r[j])), 1e-6 * y_ref) << j + 1;
    }
    const double y17 = 1.2 * 24.0 * y_ref;
    EXPECT_LT(Relative(points[16].y, y17), 1e-6);
    EXPECT_LT(Relative(points[16].p, y17 / (y17 / pu + 1.0 / Ki)), 1e-6);
}

TEST(MassiveRock, PrintedCurveWithoutStiffnessIsANote) {
    US_Rock();
    Props.PropPointModulus(1) = Props.PropPointModulus(2) = 0.0;
    Nodes.NodeEINonlinear(1) = 0.0;
    SectionNodes.i_FirstNodeOfSection(1) = 1;
    PYFrame.b_Print_Pass = true;
    const Written w = Capture_All([] { Compute_Massive_Rock_PY_Curve(1); });
    ASSERT_EQ(Err.i_ErrorNumber, 0);
    EXPECT_GE(Find_Line(w.report, "NOTE: No bending stiffness of the pile is available at this depth, so the"), 0);
    EXPECT_TRUE(Line8_Points(w.plot).empty());
    ASSERT_EQ(w.plot.size(), 1u);
    EXPECT_EQ(w.plot[0].substr(15, 5), "    0");
}


// End to end: a 40 ft pile wholly in massive rock (rock type 1, anhydrite,
// m_i 12) under a head shear converges, static and cyclic alike (the
// criterion has no cyclic form).
TEST(MassiveRock, WholeRunConverges) {
    const std::string rock = "155.0 5000.0 1 0.25 50.0 1.0E6 0.0\n";
    const auto head = Head_Deflections_Static_Cyclic("1\n13 0.0 60.0\n" + rock + rock, 50000.0,
                                                     [] { EXPECT_EQ(Strength.LayerHoekBrownMi(1), 12.0); });
    EXPECT_GT(head[0], 0.0);
    EXPECT_DOUBLE_EQ(head[1], head[0]);
}

// End to end: a pile through 10 ft of sand into massive rock converges,
// static and cyclic (the cyclic sand is the softer).
TEST(MassiveRock, WholeRunThroughSandIntoRockConverges) {
    const std::string sand = "110.0 32.0 0.0\n";
    const std::string rock = "155.0 5000.0 1 0.25 50.0 1.0E6 0.0\n";
    const auto head = Head_Deflections_Static_Cyclic("2\n6 0.0 10.0\n" + sand + sand + "13 10.0 60.0\n" + rock + rock,
                                                     50000.0);
    EXPECT_GT(head[0], 0.0);
    EXPECT_GE(head[1], head[0]);
}

// End to end with a printed curve at 10 ft: the block and 17 points,
// Line 6 counting it.
TEST(MassiveRock, WholeRunPrintsItsCurve) {
    TestPile p;
    p.length = 40.0;
    p.increments = 100;
    p.extra_options = "PrintPYCurves YES\n";
    const std::string rock = "155.0 5000.0 1 0.25 50.0 1.0E6 0.0\n";
    p.soil = "1\n13 0.0 60.0\n" + rock + rock;
    p.cases = {{1, 50000.0, 0.0, 0.0}};
    std::string input = Pile_Input(p);
    input.insert(input.rfind("END\n"), "DEPTHS OF PRINTED P-Y CURVES\n1\n1 10.0\n");
    const RunOutput out = Run_Input(input);
    ASSERT_EQ(out.result, 0);
    EXPECT_GE(Find_Line(out.report, "p-y Curve Computed Using the Criteria for Massive Rock by Liang, et al., 2009"), 0);
    EXPECT_EQ(Line8_Points(out.plot).size(), 17u);
}

// End to end: a compressive strength of 0 ends the run with input error 36.
TEST(MassiveRock, WholeRunWithoutStrengthIsInputError36) {
    const RunOutput out = Run_Fixture("soil/error36_massive_rock_no_strength.qin");
    EXPECT_EQ(out.result, 136);
    EXPECT_GE(Find_Line(out.report, "**** Input Data Error No. 36 ****"), 0);
    EXPECT_GE(Find_Line(out.messages, "**** Input Data Error No. 36 ****"), 0);
}

} // namespace
} // namespace quarn::test
