// Piles in each clay model, run end to end from an input file: every case
// converges, under static and under cyclic loading, in US customary and SI
// units, and the layer's springs are those of its clay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "common/option_block.hpp"
#include "common/result_tables.hpp"
#include "driver/pile_input.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

// One clay layer from the ground surface to 120 ft (36 m), its records at
// the top and the bottom as the model reads them: unit weight, cohesion,
// eps50 and, by model, J or k.
std::string Clay_Soil(int code, bool si) {
    const double bottom = si ? 36.0 : 120.0;
    const char* top_record[] = {"",
                                "60.0 300.0 0.005",          // soft clay, psf
                                "60.0 300.0 0.005 0.25",     // with J
                                "60.0 1000.0 0.007 500.0",   // free water, k in pci
                                "60.0 1000.0 0.007",         // without free water
                                "60.0 1000.0 0.007 0.0"};    // with k, defaulted
    const char* bottom_record[] = {"",
                                   "60.0 1200.0 0.005",
                                   "60.0 1200.0 0.005 0.5",
                                   "60.0 3000.0 0.005 1000.0",
                                   "60.0 3000.0 0.005",
                                   "60.0 3000.0 0.005 0.0"};
    const char* top_si[] = {"",
                            "9.0 15.0 0.005",
                            "9.0 15.0 0.005 0.25",
                            "9.0 50.0 0.007 135000.0",
                            "9.0 50.0 0.007",
                            "9.0 50.0 0.007 0.0"};
    const char* bottom_si[] = {"",
                               "9.0 55.0 0.005",
                               "9.0 55.0 0.005 0.5",
                               "9.0 140.0 0.005 270000.0",
                               "9.0 140.0 0.005",
                               "9.0 140.0 0.005 0.0"};
    return "1\n" + std::to_string(code) + " 0.0 " + Num(bottom) + "\n" + (si ? top_si : top_record)[code] +
           "\n" + (si ? bottom_si : bottom_record)[code] + "\n";
}

TestPile Clay_Pile(int code, bool si, bool cyclic) {
    TestPile p;
    p.increments = 100;
    // A node near the zero crossing of the deflection may keep stepping
    // across the small-deflection limit of its curve, by a few millionths of
    // an inch. The tolerance, 1e-5 in (2.54e-7 m) in both unit systems, lies
    // above that.
    p.tolerance = si ? 2.54e-7 : 1e-5;
    p.soil = Clay_Soil(code, si);
    if (cyclic) p.extra_options = "Loading CYCLIC\n100\n";
    if (si) {
        // A 610 mm steel pile 30 m long with the inertia of 1000 in^4.
        p.units = "SI";
        p.length = 30.0;
        p.E = 2.0e8;
        p.inertia = 4.162e8;
        p.area = 64516.0;
        p.width = 610.0;
        p.deflection_limit = 2.5;
        p.cases = {{1, 90.0, 0.0, 0.0}, {2, 90.0, 0.0, 0.0}};
    } else {
        p.cases = {{1, 20000.0, 0.0, 0.0}, {2, 20000.0, 0.0, 0.0}};
    }
    return p;
}

TEST(ClayPiles, EveryModelConvergesStaticAndCyclic) {
    const char* names[] = {"", "soft clay", "soft clay with J", "stiff clay with free water",
                           "stiff clay without free water", "stiff clay with k"};
    for (int code = 1; code <= 5; ++code) {
        for (bool si : {false, true}) {
            double head[2] = {0.0, 0.0};
            for (bool cyclic : {false, true}) {
                const RunOutput out = Run_Input(Pile_Input(Clay_Pile(code, si, cyclic)));
                const std::string what = std::string(names[code]) + (si ? " SI" : " US") +
                                         (cyclic ? " cyclic" : " static");
                ASSERT_EQ(out.result, 0) << what;
                EXPECT_GE(Find_Line(out.report, "The analysis ended normally. "), 0) << what;
                for (int j = 1; j <= 2; ++j) {
                    EXPECT_TRUE(Results.b_Case_Converged(j)) << what << " case " << j;
                    EXPECT_TRUE(std::isfinite(Results.CaseHeadDeflection(j))) << what << " case " << j;
                    EXPECT_GT(Results.CaseHeadDeflection(j), 0.0) << what << " case " << j;
                }
                // The fixed head deflects less than the free one.
                EXPECT_LT(Results.CaseHeadDeflection(2), Results.CaseHeadDeflection(1)) << what;
                head[cyclic ? 1 : 0] = Results.CaseHeadDeflection(1);
            }
            // Cyclic springs of these clays are softer than the static ones.
            EXPECT_GT(head[1], head[0]) << names[code] << (si ? " SI" : " US");
        }
    }
}

// Without free water the number of cycles of a static run becomes 1 and
// stays so; with k it does too.
TEST(ClayPiles, StaticRunSetsTheCyclesOfStiffClayWithoutFreeWater) {
    for (int code : {4, 5}) {
        const RunOutput out = Run_Input(Pile_Input(Clay_Pile(code, false, false)));
        ASSERT_EQ(out.result, 0);
        EXPECT_EQ(Opt.Num_Load_Cycles, 1.0) << code;
    }
}

// Curves printed at 10 and 20 ft below the head in a whole run, by the
// model of the layer. At 10 ft the soft clay has c = 375 psf (2.6042 psi),
// g = 60 pcf: pu = c b (3 + g z / c + 0.5 z / b) = 62.5 (3 + 1.6 + 2.5) =
// 443.75 lb/in, reached at the 16th point, 8 y50 = 8 (2.5 0.005 24) = 2.4 in.
TEST(ClayPiles, CurvesPrintedAtRequestedDepths) {
    const char* titles[] = {"",
                            "p-y Curve Computed Using the Soft Clay Criteria for Static Loading",
                            "p-y Curve Computed Using the Soft Clay Criteria with J for Static Loading",
                            "p-y Curve Computed Using Static Criteria for Stiff Clay with Free Water",
                            "p-y Curve Computed Using Static Criteria for Stiff Clay without Free Water",
                            "p-y Curve Computed Using Static Criteria for Stiff Clay without Free Water"};
    for (int code = 1; code <= 5; ++code) {
        TestPile p = Clay_Pile(code, false, false);
        p.extra_options = "PrintPYCurves YES\n";
        std::string input = Pile_Input(p);
        input.insert(input.rfind("END\n"), "DEPTHS OF PRINTED P-Y CURVES\n2\n1 10.0\n2 20.0\n");
        const RunOutput out = Run_Input(input);
        ASSERT_EQ(out.result, 0) << code;
        int blocks = 0, points = 0;
        std::string line6;
        for (const std::string& line : out.report) blocks += line == titles[code];
        for (const std::string& r : out.plot) {
            if (r.size() > 126 && r.compare(119, 7, "Line 8(") == 0) ++points;
            if (r.size() > 125 && r.compare(119, 6, "Line 6") == 0) line6 = r.substr(0, 5);
        }
        EXPECT_EQ(blocks, 2) << code;
        EXPECT_EQ(points, 34) << code;
        EXPECT_EQ(line6, "    2") << code;
        if (code == 1) {
            const auto at = std::find_if(out.plot.begin(), out.plot.end(), [](const std::string& r) {
                return r.size() > 130 && r.compare(119, 11, "Line 8(16):") == 0;
            });
            ASSERT_NE(at, out.plot.end());
            EXPECT_NEAR(std::strtod(at->substr(0, 15).c_str(), nullptr), 2.4, 1e-6);
            EXPECT_NEAR(std::strtod(at->substr(15, 15).c_str(), nullptr), 443.75, 1e-4);
        }
    }
}

} // namespace
} // namespace quarn::test
