// The layering correction: equivalent depths of the layer tops, the
// integrals of ultimate resistance over the layers, the printed table and
// its errors, set straight into the tables, and one whole run through QGO.
//
// Expected equivalent depths and integrals were computed by hand, in a few
// lines of python written from the published integrands (soft clay,
// Matlock; stiff clay with free water and sand, Reese et al.; API sand),
// the trapezoid walk in 1 cm steps and Simpson's rule over 100 panels; where
// a closed form exists it is given beside the case.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/control_tables.hpp"
#include "common/error_state.hpp"
#include "common/global_tables.hpp"
#include "common/model_keys.hpp"
#include "common/node_arrays.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/pile_sections.hpp"
#include "common/result_tables.hpp"
#include "common/soil_tables.hpp"
#include "driver/pile_input.hpp"
#include "driver/units.hpp"
#include "run_helper.hpp"
#include "soil/layering_correction.hpp"
#include "soil/soil_services.hpp"

namespace quarn::test {
namespace {

constexpr int kSoftClay = 1, kStiffClayWater = 3, kSand = 6, kAPISand = 7, kLiqSand = 8, kVuggy = 11,
              kElastic = 16;
constexpr double kPsf = 1.0 / 144.0;   // psi per psf
constexpr double kPcf = 1.0 / 1728.0;  // pci per pcf

struct LayerData {
    int code;
    double top, bottom;  // below the pile head
    double c = 0.0;      // cohesion (psi or kPa), top and bottom
    double phi = 0.0;    // friction angle, degrees, top and bottom
    double gamma = 0.0;  // effective unit weight
};

struct Profile {
    int units = 1;
    double b = 24.0;         // pile width
    double length = 600.0;   // pile length
    bool correction = true;  // "UseLayeringCorrection"
    bool same_type = false;  // "UseinSoilsofSameType"
    bool cyclic = false;
    std::vector<LayerData> layers;
};

// Fresh tables holding the profile, the equivalent depths as QGO leaves
// them at the start of a run.
void Set_Profile(const Profile& p) {
    Reset_Global_Tables();
    Fill_Model_Keys();
    Opt.IUNITS = p.units;
    Set_Unit_Labels(p.units);
    Opt.b_Layering_Correction = p.correction;
    Opt.b_Same_Soil_Type = p.same_type;
    Opt.b_Cyclic_Loading = p.cyclic;
    Sections.PileLength = p.length;
    Sections.Num_Pile_Sections = 1;
    Props.Num_Diameter_Points = 2;
    Props.PropPointDepth(2) = p.length;
    Props.PropPointDiameter(1) = Props.PropPointDiameter(2) = p.b;
    Controls.IncrementLength = p.length / 100.0;
    const int n = int(p.layers.size());
    Layers.i_Number_of_Layers = n;
    Layers.GroundSurfaceDepth = n > 0 ? p.layers[0].top : 0.0;
    Layers.LayerEquivTopDepth(1) = 0.0;
    for (int L = 2; L <= kMaxSoilLayers; ++L) Layers.LayerEquivTopDepth(L) = -10000.0;
    for (int L = 1; L <= n; ++L) {
        const LayerData& d = p.layers[std::size_t(L - 1)];
        Layers.i_SoilLayer_py_Type(L) = d.code;
        Layers.XLayerTop(L) = d.top;
        Layers.XLayerBottom(L) = d.bottom;
        for (int r : {2 * L - 1, 2 * L}) {
            Strength.LayerPointDepth(r) = Strength.LayerUnitWeightDepth(r) = r % 2 ? d.top : d.bottom;
            Strength.LayerCohesion(r) = d.c;
            Strength.LayerFrictionAngle(r) = d.phi;
            Strength.LayerUnitWeight(r) = d.gamma;
        }
    }
    Strength.Num_StrengthRows = Strength.Num_UnitWeightRows = 2 * n;
}

struct Written {
    std::vector<std::string> report, messages;
};

Written Run_Correction() {
    Written w;
    w.report = Capture_Report([] { Compute_Layering_Corrections(); }, false, &w.messages);
    return w;
}

// US profiles: 24 in pile, effective unit weight 60 pcf throughout; soft
// clay of 500 psf, stiff clay of 2000 psf, sands of 35 degrees.
LayerData Soft_Clay(double top, double bottom) { return {kSoftClay, top, bottom, 500.0 * kPsf, 0.0, 60.0 * kPcf}; }
LayerData Stiff_Clay(double top, double bottom) {
    return {kStiffClayWater, top, bottom, 2000.0 * kPsf, 0.0, 60.0 * kPcf};
}
LayerData Sand(int code, double top, double bottom) { return {code, top, bottom, 0.0, 35.0, 60.0 * kPcf}; }

double Relative(double got, double want) { return std::fabs(got - want) / std::fabs(want); }

// F1 of 10 ft of soft clay over vuggy limestone of qu = 1000 psi: the
// integral of 48500 lb, except that the strength at the interface is the
// clay's plus half the rock's, c' = 500/144 + 1000/2 psi, which changes the
// last Simpson point (weight 1.2/3): pu = 3 c' b + gamma b z + 0.5 c' z at
// z = 120 against 250 + 2.569444 * 120.
const double kClayOverRockC = 500.0 * kPsf + 1000.0 / 2.0;
const double kClayOverRockF1 =
    48500.0 + 0.4 * ((3.0 * 24.0 + 0.5 * 120.0) * kClayOverRockC + 60.0 * kPcf * 24.0 * 120.0 -
                     (250.0 + (60.0 * kPcf * 24.0 + 250.0 * kPsf) * 120.0));

// ---- equivalent depths against the hand calculation ------------------------------

TEST(LayeringCorrection, EquivalentDepthOfTheSecondLayer) {
    struct Case {
        const char* what;
        Profile p;
        double F1;   // integral over layer 1 (lb or kN)
        double z_eq; // equivalent depth of layer 2's top (in or m)
    };
    Profile soft_sand{.layers = {Soft_Clay(0, 120), Sand(kSand, 120, 720)}};
    Profile sand_soft{.layers = {Sand(kSand, 0, 120), Soft_Clay(120, 720)}};
    Profile soft_sand_cyclic = soft_sand, sand_soft_cyclic = sand_soft;
    soft_sand_cyclic.cyclic = sand_soft_cyclic.cyclic = true;
    // fn_c at the interface of two clays takes their mean: (2000 + 500) / 2 psf.
    Profile stiff_soft{.layers = {Stiff_Clay(0, 120), Soft_Clay(120, 720)}};
    Profile soft_api{.layers = {Soft_Clay(0, 120), Sand(kAPISand, 120, 720)}};
    // SI: 0.6 m pile, 9 kN/m3, soft clay of 25 kPa from 0 to 3 m over sand.
    Profile si{.units = 2, .b = 0.6, .length = 15.0,
               .layers = {{kSoftClay, 0.0, 3.0, 25.0, 0.0, 9.0}, {kSand, 3.0, 18.0, 0.0, 35.0, 9.0}}};
    // Soft clay static, closed form: pu = 3 c b + (gamma b + 0.5 c) z below
    // 9 c b, so F1 = 250 * 120 + 2.569444 * 120^2 / 2 = 48500 lb; SI
    // 45 * 3 + (5.4 + 12.5) * 9 / 2 = 215.55 kN.
    const Case cases[] = {
        {"soft clay over sand", soft_sand, 48500.0, 94.0074410305713},
        {"soft clay over sand, cyclic", soft_sand_cyclic, 12154.958878646325, 58.73091367306673},
        {"sand over soft clay", sand_soft, 82518.67099426323, 174.17549324077746},
        {"sand over soft clay, cyclic", sand_soft_cyclic, 73276.317286556747, 254.40418996704773},
        {"stiff clay with free water over soft clay", stiff_soft, 27480.529029009744, 78.364329038688055},
        {"soft clay over API sand", soft_api, 48500.0, 96.75363340215587},
        {"SI soft clay over sand", si, 215.55, 2.4599227887145632},
    };
    for (const Case& c : cases) {
        Set_Profile(c.p);
        const Written w = Run_Correction();
        ASSERT_EQ(Err.i_ErrorNumber, 0) << c.what;
        EXPECT_LT(Relative(Layers.LayerF1Integral(1), c.F1), 1e-10) << c.what;
        EXPECT_EQ(Layers.LayerF0Integral(1), 0.0) << c.what;
        EXPECT_EQ(Layers.LayerF0Integral(2), Layers.LayerF1Integral(1)) << c.what;
        EXPECT_EQ(Layers.LayerF1Integral(2), 0.0) << c.what << ": the last layer has no F1";
        EXPECT_LT(Relative(Layers.LayerEquivTopDepth(2), c.z_eq), 1e-9) << c.what;
        EXPECT_EQ(Layers.LayerEquivTopDepth(1), 0.0) << c.what;
        ASSERT_GE(w.messages.size(), 2u);
        EXPECT_EQ(w.messages[0], "Starting computations of layering depth corrections");
        EXPECT_EQ(w.messages[1], "");
    }
}

// Three layers: sand, soft clay and the same soft clay again. With
// "UseinSoilsofSameType" the third layer walks the F0 of both layers above
// (82518.671 + 89464.926 lb); without it, it continues the second.
TEST(LayeringCorrection, LayersOfTheSameType) {
    const double z2 = 174.17549324077746, F1_2 = 89464.926173476779;
    struct Case {
        bool same_type;
        double z3;
    };
    for (const Case& c : {Case{true, 294.17638012015436}, Case{false, z2 + 120.0}}) {
        Profile p{.same_type = c.same_type,
                  .layers = {Sand(kSand, 0, 120), Soft_Clay(120, 240), Soft_Clay(240, 720)}};
        Set_Profile(p);
        const Written w = Run_Correction();
        ASSERT_EQ(Err.i_ErrorNumber, 0);
        EXPECT_LT(Relative(Layers.LayerEquivTopDepth(2), z2), 1e-9);
        EXPECT_LT(Relative(Layers.LayerF1Integral(2), F1_2), 1e-10) << c.same_type;
        EXPECT_LT(Relative(Layers.LayerF0Integral(3), 82518.67099426323 + F1_2), 1e-10) << c.same_type;
        EXPECT_LT(Relative(Layers.LayerEquivTopDepth(3), c.z3), 1e-9) << c.same_type;
        // The same-type column of the third row says "Yes" either way.
        const int row = Find_Line(w.report, "-----  ----------  ----------  ----------  ----------  ----------  ----------");
        ASSERT_GE(row, 0);
        ASSERT_GT(int(w.report.size()), row + 3);
        EXPECT_EQ(w.report[std::size_t(row + 2)].substr(31, 10), "    No    ");
        EXPECT_EQ(w.report[std::size_t(row + 3)].substr(31, 10), "    Yes   ");
    }
}

// Without the option, or with a single layer, or with none, every layer
// keeps its physical depth below the ground surface and nothing is printed.
TEST(LayeringCorrection, PhysicalDepthsWhenNotCorrected) {
    struct Case {
        const char* what;
        Profile p;
        std::vector<double> depths;  // LayerEquivTopDepth(1..n)
    };
    // The ground surface lies 24 in below the pile head.
    Profile off{.correction = false,
                .layers = {Soft_Clay(24, 120), Sand(kSand, 120, 300), Soft_Clay(300, 720)}};
    Profile one{.layers = {Soft_Clay(24, 720)}};
    Profile none{.layers = {}};
    const Case cases[] = {
        {"option off", off, {0.0, 96.0, 276.0}},
        {"one layer", one, {0.0}},
        {"no layer", none, {0.0}},
    };
    for (const Case& c : cases) {
        Set_Profile(c.p);
        const Written w = Run_Correction();
        ASSERT_EQ(Err.i_ErrorNumber, 0) << c.what;
        for (std::size_t L = 1; L <= c.depths.size(); ++L)
            EXPECT_EQ(Layers.LayerEquivTopDepth(int(L)), c.depths[L - 1]) << c.what << " layer " << L;
        EXPECT_TRUE(w.report.empty()) << c.what;
        EXPECT_EQ(w.messages[0], "Starting computations of layering depth corrections") << c.what;
    }
}

// A layer below the first rock-like layer, and a layer whose top lies at
// or below the pile tip, keep their physical depth and carry no F1.
TEST(LayeringCorrection, BelowRockAndBelowTheTip) {
    struct Case {
        const char* what;
        Profile p;
        std::vector<double> depths;
        double F1;  // of layer 1
    };
    Profile rock{.layers = {Soft_Clay(0, 120), {kVuggy, 120, 240, 1000.0, 0.0, 60.0 * kPcf}, Sand(kSand, 240, 720)}};
    Profile tip{.length = 120.0, .layers = {Soft_Clay(0, 120), Sand(kSand, 120, 720)}};
    const Case cases[] = {
        {"sand below vuggy limestone", rock, {0.0, 120.0, 240.0}, kClayOverRockF1},
        {"sand below the pile tip", tip, {0.0, 120.0}, 48500.0},
    };
    for (const Case& c : cases) {
        Set_Profile(c.p);
        Run_Correction();
        ASSERT_EQ(Err.i_ErrorNumber, 0) << c.what;
        for (std::size_t L = 1; L <= c.depths.size(); ++L) {
            EXPECT_EQ(Layers.LayerEquivTopDepth(int(L)), c.depths[L - 1]) << c.what << " layer " << L;
            if (L > 1) {
                EXPECT_EQ(Layers.LayerF1Integral(int(L)), 0.0) << c.what << " layer " << L;
            }
        }
        EXPECT_LT(Relative(Layers.LayerF1Integral(1), c.F1), 1e-10) << c.what;
    }
}

// F1 of single layers: closed forms and zero-resistance models.
TEST(LayeringCorrection, IntegralOfALayer) {
    struct Case {
        const char* what;
        Profile p;
        int L;
        double F1;
    };
    // Soft clay cut at a tip of 100 in: 250 * 100 + 2.569444 * 100^2 / 2.
    Profile to_tip{.length = 100.0, .layers = {Soft_Clay(0, 120), Sand(kSand, 120, 720)}};
    Profile vuggy{.layers = {{kVuggy, 0, 120, 1000.0, 0.0, 60.0 * kPcf}, Sand(kSand, 120, 720)}};
    Profile elastic{.layers = {{kElastic, 0, 120, 0.0, 0.0, 60.0 * kPcf}, Sand(kSand, 120, 720)}};
    // Liquefied sand below the first layer, SI: depth scaled by
    // gamma / 10 = 0.9, P_d = 3.81 ln 0.6 + 5.6 (python, from the Wang and
    // Reese form).
    Profile liq{.units = 2, .b = 0.6, .length = 10.0,
                .layers = {{kSoftClay, 0.0, 3.0, 25.0, 0.0, 9.0}, {kLiqSand, 3.0, 6.0, 0.0, 0.0, 9.0}}};
    const Case cases[] = {
        {"soft clay down to the tip", to_tip, 1, 25000.0 + (60.0 * kPcf * 24.0 + 250.0 * kPsf) * 5000.0},
        {"vuggy limestone", vuggy, 1, 0.0},
        {"elastic subgrade", elastic, 1, 0.0},
        {"liquefied sand, SI", liq, 2, 164.41894680532093},
    };
    for (const Case& c : cases) {
        Set_Profile(c.p);
        Layers.LayerEquivTopDepth(2) = Layers.XLayerTop(2) - Layers.GroundSurfaceDepth;
        if (c.L == 1)
            Compute_F1_First_Layer();
        else
            Compute_F1(c.L);
        ASSERT_EQ(Err.i_ErrorNumber, 0) << c.what;
        if (c.F1 == 0.0)
            EXPECT_EQ(Layers.LayerF1Integral(c.L), 0.0) << c.what;
        else
            EXPECT_LT(Relative(Layers.LayerF1Integral(c.L), c.F1), 1e-10) << c.what;
    }
}

// Clay without cohesion resists nothing: its integral is 0, not a
// division by zero, and a layer that can never match the resistance above
// it keeps its physical depth.
TEST(LayeringCorrection, ClayWithoutCohesion) {
    Profile below{.layers = {Sand(kSand, 0, 120), {kSoftClay, 120, 720, 0.0, 0.0, 60.0 * kPcf}}};
    Set_Profile(below);
    Run_Correction();
    ASSERT_EQ(Err.i_ErrorNumber, 0);
    EXPECT_EQ(Layers.LayerEquivTopDepth(2), 120.0);

    Profile above{.layers = {{kSoftClay, 0, 120, 0.0, 0.0, 60.0 * kPcf}, Sand(kSand, 120, 720)}};
    Set_Profile(above);
    Run_Correction();
    ASSERT_EQ(Err.i_ErrorNumber, 0);
    EXPECT_EQ(Layers.LayerF1Integral(1), 0.0);
    EXPECT_EQ(Layers.LayerEquivTopDepth(2), 120.0);
}

// ---- the printed table --------------------------------------------------------

// The heading centred about column 41: 59 characters from column 12.
const std::string kTitle = "           Layering Correction Equivalent Depths of Soil & Rock Layers";
const std::vector<std::string> kTableHead = {
    "         Top of    Equivalent                                                ",
    "          Layer     Top Depth  Same Layer  Layer is        F0          F1    ",
    "Layer     Below       Below      Type As    Rock or     Integral    Integral ",
    " No.    Pile Head   Grnd Surf     Layer     is Below    for Layer   for Layer",
};
const std::string kRuler = "-----  ----------  ----------  ----------  ----------  ----------  ----------";
const std::vector<std::string> kNotes = {
    "",
    "Notes: The F0 integral of Layer n+1 equals the sum of the F0 and F1 integrals ",
    "       for Layer n. Layering correction equivalent depths are computed only ",
    "       for soil types with both shallow-depth and deep-depth expressions for ",
    "       peak lateral load transfer. These soil types are soft and stiff clays, ",
    "       non-liquefied sands, and cemented c-phi soil. ",
    "",
    "",
};

// The lines from the heading's title to the end of the table's notes.
std::vector<std::string> Table_Of(const std::vector<std::string>& report) {
    const int at = Find_Line(report, kTitle);
    if (at < 0) return {};
    return std::vector<std::string>(report.begin() + at, report.end());
}

TEST(LayeringCorrection, PrintedTable) {
    struct Case {
        const char* what;
        Profile p;
        std::string units;
        std::vector<std::string> rows;
    };
    // Soft clay over sand: layer 2 at 10 ft, equivalent 94.0074 in =
    // 7.8340 ft; F1 of the clay 48500 lb. Numbers by the widths of the
    // report: 0 as F9.2, 0.1 to 1000 as F9.4, above 1000 as F9.0, each after
    // a blank.
    Profile soft_sand{.layers = {Soft_Clay(0, 120), Sand(kSand, 120, 720)}};
    // Below vuggy limestone both rows are rock rows; F1 of the clay is
    // kClayOverRockF1 = 48500 + 0.4 (132 c' + 100 - 558.333) = 74900 lb.
    Profile rock{.layers = {Soft_Clay(0, 120), {kVuggy, 120, 240, 1000.0, 0.0, 60.0 * kPcf}, Sand(kSand, 240, 720)}};
    // SI: the same layer 1 as in the hand case of 215.55 kN, equivalent
    // depth 2.4599 m.
    Profile si{.units = 2, .b = 0.6, .length = 15.0,
               .layers = {{kSoftClay, 0.0, 3.0, 25.0, 0.0, 9.0}, {kSand, 3.0, 18.0, 0.0, 35.0, 9.0}}};
    const std::string us_units = "           ft          ft         Above    Rock Layer      lbs         lbs   ";
    const std::string si_units = "         meters      meters       Above    Rock Layer      kN          kN    ";
    const Case cases[] = {
        {"soft clay over sand", soft_sand, us_units,
         {"  1          0.00        0.00      N.A.        No            0.00      48500.",
          "  2       10.0000      7.8340      No          No          48500.      N.A.  "}},
        {"below rock", rock, us_units,
         {"  1          0.00        0.00      N.A.        No            0.00      74900.",
          "  2       10.0000     10.0000      No          Yes         N.A.          N.A.    ",
          "  3       20.0000     20.0000      No          Yes         N.A.          N.A.    "}},
        {"SI", si, si_units,
         {"  1          0.00        0.00      N.A.        No            0.00    215.5500",
          "  2        3.0000      2.4599      No          No        215.5500      N.A.  "}},
    };
    for (const Case& c : cases) {
        Set_Profile(c.p);
        const Written w = Run_Correction();
        ASSERT_EQ(Err.i_ErrorNumber, 0) << c.what;
        std::vector<std::string> want = {kTitle,
                                         std::string(80, '-'), ""};
        want.insert(want.end(), kTableHead.begin(), kTableHead.end());
        want.push_back(c.units);
        want.push_back(kRuler);
        want.insert(want.end(), c.rows.begin(), c.rows.end());
        want.insert(want.end(), kNotes.begin(), kNotes.end());
        EXPECT_EQ(Table_Of(w.report), want) << c.what;
    }
}

// ---- input error 10 ---------------------------------------------------------------

TEST(LayeringCorrection, FrictionSoilWithoutFrictionAngle) {
    struct Case {
        int code;
        const char* problem;
        int number;
        const char* code_text;
        bool silt_line;
    };
    const Case cases[] = {
        {kSand, "Problem:  A negative or zero value was input for the friction angle for Reese sand criteria.",
         108, "INP00008", false},
        {kAPISand, "Problem:  A negative or zero value was input for the friction angle for API Sand criteria.",
         101, "INP00001", false},
        {15, "Problem:  A negative or zero value was input for the friction angle for a silt.", 110, "INP00010",
         true},
    };
    for (const Case& c : cases) {
        Profile p{.layers = {Soft_Clay(0, 120), {c.code, 120, 720, 0.0, 0.0, 60.0 * kPcf}}};
        Set_Profile(p);
        const Written w = Run_Correction();
        EXPECT_EQ(Err.i_ErrorNumber, c.number) << c.code;
        std::vector<std::string> box = {"**** Input Data Error No. 10 ****", "", c.problem,
                                        "          Layer =          2", "",
                                        "Solution:  Please revise and correct the input data. "};
        if (c.silt_line) box.push_back("Both cohesion and friction angle must be non-zero for the cemented silt soil.");
        for (const auto* lines : {&w.messages, &w.report}) {
            const int at = Find_Line(*lines, box[0]);
            ASSERT_GE(at, 0) << c.code;
            ASSERT_GE(int(lines->size()), at + int(box.size())) << c.code;
            EXPECT_EQ(std::vector<std::string>(lines->begin() + at, lines->begin() + at + int(box.size())), box)
                << c.code;
        }
        bool stop_line = false;
        for (const std::string& line : w.report) stop_line |= line.find(c.code_text) != std::string::npos;
        EXPECT_TRUE(stop_line) << c.code;
        EXPECT_TRUE(Table_Of(w.report).empty()) << c.code;
    }
}

// ---- a whole run ------------------------------------------------------------------

// 10 ft of soft clay (500 psf) over sand (35 degrees) around a 24 in pile of
// 100 ft under 20 kips at the free head. The correction puts the sand's top
// at an equivalent 7.83 ft instead of 10 ft, so the sand resists less near
// its top and the head deflects more.
TEST(LayeringCorrection, WholeRunClayOverSand) {
    double head[2] = {0.0, 0.0};
    for (bool correction : {false, true}) {
        TestPile p;
        p.increments = 100;
        p.tolerance = 1e-5;
        if (correction) p.extra_options = "UseLayeringCorrection YES\n";
        p.soil = "2\n1 0.0 10.0\n60.0 500.0 0.01\n60.0 500.0 0.01\n6 10.0 120.0\n60.0 35.0 0.0\n60.0 35.0 0.0\n";
        p.cases = {{1, 20000.0, 0.0, 0.0}};
        const RunOutput out = Run_Input(Pile_Input(p));
        ASSERT_EQ(out.result, 0) << correction;
        EXPECT_TRUE(Results.b_Case_Converged(1)) << correction;
        head[correction ? 1 : 0] = Results.CaseHeadDeflection(1);
        EXPECT_EQ(Find_Line(out.report, kTitle) >= 0,
                  correction);
        EXPECT_GE(Find_Line(out.messages, "Starting computations of layering depth corrections"), 0);
        EXPECT_LT(Relative(Layers.LayerEquivTopDepth(2), correction ? 94.0074410305713 : 120.0), 1e-9)
            << correction;
    }
    EXPECT_GT(head[1], head[0]);
}

} // namespace
} // namespace quarn::test
