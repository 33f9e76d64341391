// Values no soil or pile can have end the run with a numbered input error
// that names the layer or the section and the field, before any analysis.
// Each case is a base deck that runs to its end (a steel pipe in two
// layers; a drilled shaft for the aggregate sizes) with one value changed;
// each box line below is the message as written for that value. 1E-320 is
// subnormal: the nearest double is 9.99988867182683E-321.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "run_helper.hpp"

namespace quarn::test {
namespace {

// Lines `line` on of the base deck (1-based), which read `was`, replaced by
// `now`; both may hold several lines.
struct Substitution {
    int line;
    const char* was;
    const char* now;
};

struct ValueCase {
    const char* name;
    const char* base;  // a deck of tests/fixtures/values
    std::vector<Substitution> changes;
    int result;
    const char* problem;  // the Problem line of the box
    const char* second;   // the line after it
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// The base deck with the case's changes; a change whose lines do not read
// as it says fails the test.
std::string Deck_Of(const ValueCase& c) {
    std::vector<std::string> deck = Split(Read_Fixture(std::string("values/") + c.base));
    for (auto it = c.changes.rbegin(); it != c.changes.rend(); ++it) {
        const std::vector<std::string> was = Split(it->was);
        const auto from = deck.begin() + (it->line - 1);
        EXPECT_LE(std::size_t(it->line - 1) + was.size(), deck.size());
        EXPECT_EQ(std::vector<std::string>(from, from + long(was.size())), was)
            << c.name << ": line " << it->line << " of " << c.base;
        const std::vector<std::string> now = Split(it->now);
        deck.insert(deck.erase(from, from + long(was.size())), now.begin(), now.end());
    }
    std::string text;
    for (const std::string& l : deck) text += l + "\n";
    return text;
}

class ImpossibleValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ImpossibleValue, IsANumberedInputErrorBeforeTheAnalysis) {
    const ValueCase& c = GetParam();
    const RunOutput out = Run_Input(Deck_Of(c));
    EXPECT_EQ(out.result, c.result);
    const std::string title = "**** Input Data Error No. " + std::to_string(c.result - 100) + " ****";
    for (const auto* lines : {&out.report, &out.messages}) {
        const int box = Find_Line(*lines, title);
        ASSERT_GE(box, 1);
        EXPECT_EQ((*lines)[box - 1], "");
        EXPECT_EQ((*lines)[box + 1], "");
        EXPECT_EQ((*lines)[box + 2], c.problem);
        EXPECT_EQ((*lines)[box + 3], c.second);
    }
    // Nothing was computed: no load case was started.
    EXPECT_EQ(Find_Line(out.messages, "Computing lateral response of pile for load number 1"), -1);
    EXPECT_GE(Find_Line(out.report, "The analysis ended due to input error No. " +
                                        std::to_string(c.result - 100) + "."),
              0);
}

// The pipe deck as it is runs to its end: each error below is the changed
// value's.
TEST(ImpossibleValue, TheBaseDeckRunsToItsEnd) {
    EXPECT_EQ(Run_Fixture("values/pipe_base.qin").result, 0);
}

// Lines of pipe_base.qin: 28 the modulus of elasticity, 29 the width, 34
// the area, 35 and 36 the moment of inertia at the top and at the bottom,
// 52 to 54 the second layer (model, top, bottom; unit weight and modulus at
// its top; at its bottom).
INSTANTIATE_TEST_SUITE_P(
    Values, ImpossibleValue,
    ::testing::Values(
        ValueCase{"layer_gap", "pipe_base.qin", {{52, "16 10.0 70.0", "16 12.0 70.0"}}, 142,
                  "Problem:  The top of soil layer 2 is at  1.2000E+01, the bottom of soil layer 1 "
                  "at  1.0000E+01.",
                  "          Soil layers 1 and 2 leave a gap between them."},
        ValueCase{"layer_overlap", "pipe_base.qin", {{52, "16 10.0 70.0", "16 8.0 70.0"}}, 142,
                  "Problem:  The top of soil layer 2 is at  8.0000E+00, the bottom of soil layer 1 "
                  "at  1.0000E+01.",
                  "          Soil layers 1 and 2 overlap."},
        // A third layer below keeps the profile down to the tip: the profile
        // that ends above it is input error 18 of the cross-checks first.
        ValueCase{"layer_negative_thickness", "pipe_base.qin",
                  {{38, "2", "3"},
                   {52, "16 10.0 70.0\n60.0 150.0\n60.0 300.0",
                    "16 10.0 5.0\n60.0 150.0\n60.0 300.0\n16 5.0 70.0\n60.0 150.0\n60.0 300.0"}},
                  143,
                  "Problem:  The bottom of soil layer 2, at  5.0000E+00, lies above its top, at  "
                  "1.0000E+01.",
                  "          No soil layer has a negative thickness."},
        // A unit weight below the smallest 32-bit integer.
        ValueCase{"negative_unit_weight", "pipe_base.qin",
                  {{53, "60.0 150.0", "-2147483649.0 150.0"}}, 143,
                  "Problem:  The unit weight at the top of soil layer 2 is -2.1475E+09.",
                  "          No soil has a negative unit weight."},
        ValueCase{"negative_subgrade", "pipe_base.qin", {{54, "60.0 300.0", "60.0 -1.0"}}, 143,
                  "Problem:  The elastic subgrade modulus at the bottom of soil layer 2 is "
                  "-1.0000E+00.",
                  "          No soil has a negative elastic subgrade modulus."},
        // Ended normally with the pile head moving against the shear.
        ValueCase{"loess_negative_cone_tip", "loess_negative_cone_tip.qin", {}, 143,
                  "Problem:  The cone tip resistance qc at the top of soil layer 1 is -1.0000E+02.",
                  "          No soil has a negative cone tip resistance qc."},
        // Ended normally with a soil 15 times stiffer than with N60 = 20.
        ValueCase{"piedmont_negative_n60", "piedmont_negative_n60.qin", {}, 143,
                  "Problem:  The blow count N60 at the top of soil layer 1 is -1.0000E+02.",
                  "          No soil has a negative blow count N60."},
        // A width of zero or less is the pile properties' own error.
        ValueCase{"section_zero_width", "pipe_base.qin", {{29, "24.0", "0.0"}}, 127,
                  "Problem:  Zero values for one of the following values were entered for ",
                  "          one or more values of pile diameter."},
        ValueCase{"section_negative_area", "pipe_base.qin", {{34, "36.9137136", "-36.9137136"}}, 144,
                  "Problem:  The cross-sectional area of pile section 1 is -3.6914E+01.",
                  "          A pile section needs a cross-sectional area above zero."},
        ValueCase{"section_negative_modulus", "pipe_base.qin",
                  {{28, "29000000.0", "-29000000.0"}}, 144,
                  "Problem:  The modulus of elasticity of pile section 1 is -2.9000E+07.",
                  "          A pile section needs a modulus of elasticity above zero."},
        ValueCase{"section_zero_modulus", "pipe_base.qin", {{28, "29000000.0", "0.0"}}, 144,
                  "Problem:  The modulus of elasticity of pile section 1 is  0.0000E+00.",
                  "          A pile section needs a modulus of elasticity above zero."},
        ValueCase{"section_zero_inertia", "pipe_base.qin", {{36, "2549.3978", "0.0"}}, 144,
                  "Problem:  The moment of inertia of pile section 1 is  0.0000E+00.",
                  "          A pile section needs a moment of inertia above zero."},
        // A drilled shaft whose aggregate size is too small to divide the
        // bar spacing by.
        ValueCase{"section_aggregate_tiny", "section_aggregate_tiny.qin", {}, 144,
                  "Problem:  The maximum concrete aggregate size of pile section 1 is  9.9999-321.",
                  "          A pile section needs an aggregate size of zero (none given) or a"},
        ValueCase{"section_aggregate_negative", "section_aggregate_tiny.qin",
                  {{28, "1.0E-320", "-0.75"}}, 144,
                  "Problem:  The maximum concrete aggregate size of pile section 1 is -7.5000E-01.",
                  "          A pile section needs an aggregate size of zero (none given) or a"},
        ValueCase{"section_stiffness_underflow", "pipe_base.qin",
                  {{28, "29000000.0", "1.0E-200"}, {35, "2549.3978\n2549.3978", "1.0E-200\n1.0E-200"}},
                  144,
                  "Problem:  The bending stiffness of pile section 1, its modulus of elasticity "
                  "times its",
                  "          moment of inertia, is too small to be above zero."},
        // 1E308 psi: the bending stiffness is no finite number.
        ValueCase{"section_modulus_1e308", "pipe_base.qin", {{28, "29000000.0", "1.0E308"}}, 144,
                  "Problem:  The bending stiffness of pile section 1, its modulus of elasticity "
                  "times its",
                  "          moment of inertia, is too large to be a finite number."},
        // 1E308 ft, beyond the largest number in inches.
        ValueCase{"soil_depth_1e308", "pipe_base.qin", {{52, "16 10.0 70.0", "16 10.0 1.0E308"}},
                  145,
                  "Problem:  The depth of the bottom of soil layer 2 is too large for the units of "
                  "computation.",
                  "          It is no finite number once converted."},
        // The second layer sand, under a slope.
        ValueCase{"ground_slope_1e308", "pipe_base.qin",
                  {{52, "16 10.0 70.0\n60.0 150.0\n60.0 300.0",
                    "6 10.0 70.0\n60.0 30.0 0.0\n60.0 32.0 0.0\nPILE BATTER AND SLOPE\n1.0E308\n0.0"}},
                  145,
                  "Problem:  The ground slope angle is too large for the units of computation.",
                  "          It is no finite number once converted to radians."},
        ValueCase{"ground_slope_minus_200", "pipe_base.qin",
                  {{52, "16 10.0 70.0\n60.0 150.0\n60.0 300.0",
                    "6 10.0 70.0\n60.0 30.0 0.0\n60.0 32.0 0.0\nPILE BATTER AND SLOPE\n-200.0\n0.0"}},
                  146,
                  "Problem:  The ground slope angle is -2.0000E+02 degrees.",
                  "          Neither a ground slope nor a pile batter reaches 90 degrees."},
        ValueCase{"pile_batter_90", "pipe_base.qin",
                  {{52, "16 10.0 70.0\n60.0 150.0\n60.0 300.0",
                    "6 10.0 70.0\n60.0 30.0 0.0\n60.0 32.0 0.0\nPILE BATTER AND SLOPE\n0.0\n90.0"}},
                  146,
                  "Problem:  The pile batter angle is  9.0000E+01 degrees.",
                  "          Neither a ground slope nor a pile batter reaches 90 degrees."}),
    [](const ::testing::TestParamInfo<ValueCase>& p) {
        const std::string n = p.param.name;
        std::string out;
        for (char ch : n) out += ch == '_' ? 'X' : ch;
        return out;
    });

} // namespace
} // namespace quarn::test
