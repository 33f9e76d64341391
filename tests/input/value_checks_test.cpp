// Values no soil or pile can have end the run with a numbered input error
// that names the layer or the section and the field, before any analysis.
// The fixtures are the shipped example (the aggregate sizes: a drilled
// shaft deck) with one value changed; each box line below is the message
// as written for that value. 1E-320 is subnormal: the nearest double is
// 9.99988867182683E-321.
#include <gtest/gtest.h>

#include <string>

#include "run_helper.hpp"

namespace quarn::test {
namespace {

struct ValueCase {
    const char* fixture;
    int result;
    const char* problem;  // the Problem line of the box
    const char* second;   // the line after it
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.fixture; }

class ImpossibleValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ImpossibleValue, IsANumberedInputErrorBeforeTheAnalysis) {
    const ValueCase& c = GetParam();
    const RunOutput out = Run_Fixture(std::string("values/") + c.fixture);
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

INSTANTIATE_TEST_SUITE_P(
    Values, ImpossibleValue,
    ::testing::Values(
        ValueCase{"layer_gap.qin", 142,
                  "Problem:  The top of soil layer 2 is at  1.2000E+01, the bottom of soil layer 1 "
                  "at  1.0000E+01.",
                  "          Soil layers 1 and 2 leave a gap between them."},
        ValueCase{"layer_overlap.qin", 142,
                  "Problem:  The top of soil layer 2 is at  8.0000E+00, the bottom of soil layer 1 "
                  "at  1.0000E+01.",
                  "          Soil layers 1 and 2 overlap."},
        ValueCase{"layer_negative_thickness.qin", 143,
                  "Problem:  The bottom of soil layer 2, at  5.0000E+00, lies above its top, at  "
                  "1.0000E+01.",
                  "          No soil layer has a negative thickness."},
        ValueCase{"negative_unit_weight.qin", 143,
                  "Problem:  The unit weight at the top of soil layer 2 is -2.1475E+09.",
                  "          No soil has a negative unit weight."},
        ValueCase{"negative_subgrade.qin", 143,
                  "Problem:  The elastic subgrade modulus at the bottom of soil layer 2 is "
                  "-1.0000E+00.",
                  "          No soil has a negative elastic subgrade modulus."},
        // Ended normally with the pile head moving against the shear.
        ValueCase{"loess_negative_cone_tip.qin", 143,
                  "Problem:  The cone tip resistance qc at the top of soil layer 1 is -1.0000E+02.",
                  "          No soil has a negative cone tip resistance qc."},
        // Ended normally with a soil 15 times stiffer than with N60 = 20.
        ValueCase{"piedmont_negative_n60.qin", 143,
                  "Problem:  The blow count N60 at the top of soil layer 1 is -1.0000E+02.",
                  "          No soil has a negative blow count N60."},
        ValueCase{"section_zero_width.qin", 144,
                  "Problem:  The width (diameter) of pile section 1 is  0.0000E+00.",
                  "          A pile section needs a width (diameter) above zero."},
        ValueCase{"section_negative_area.qin", 144,
                  "Problem:  The cross-sectional area of pile section 1 is -3.6914E+01.",
                  "          A pile section needs a cross-sectional area above zero."},
        ValueCase{"section_negative_modulus.qin", 144,
                  "Problem:  The modulus of elasticity of pile section 1 is -2.9000E+07.",
                  "          A pile section needs a modulus of elasticity above zero."},
        ValueCase{"section_zero_modulus.qin", 144,
                  "Problem:  The modulus of elasticity of pile section 1 is  0.0000E+00.",
                  "          A pile section needs a modulus of elasticity above zero."},
        ValueCase{"section_zero_inertia.qin", 144,
                  "Problem:  The moment of inertia of pile section 1 is  0.0000E+00.",
                  "          A pile section needs a moment of inertia above zero."},
        ValueCase{"section_aggregate_tiny.qin", 144,
                  "Problem:  The maximum concrete aggregate size of pile section 1 is  9.9999-321.",
                  "          A pile section needs an aggregate size of zero (none given) or a"},
        ValueCase{"section_aggregate_negative.qin", 144,
                  "Problem:  The maximum concrete aggregate size of pile section 1 is -7.5000E-01.",
                  "          A pile section needs an aggregate size of zero (none given) or a"},
        ValueCase{"section_stiffness_underflow.qin", 144,
                  "Problem:  The bending stiffness of pile section 1, its modulus of elasticity "
                  "times its",
                  "          moment of inertia, is too small to be above zero."},
        ValueCase{"section_modulus_1e308.qin", 144,
                  "Problem:  The bending stiffness of pile section 1, its modulus of elasticity "
                  "times its",
                  "          moment of inertia, is too large to be a finite number."},
        ValueCase{"soil_depth_1e308.qin", 145,
                  "Problem:  The depth of the bottom of soil layer 2 is too large for the units of "
                  "computation.",
                  "          It is no finite number once converted."},
        ValueCase{"ground_slope_1e308.qin", 145,
                  "Problem:  The ground slope angle is too large for the units of computation.",
                  "          It is no finite number once converted to radians."},
        ValueCase{"ground_slope_minus_200.qin", 146,
                  "Problem:  The ground slope angle is -2.0000E+02 degrees.",
                  "          Neither a ground slope nor a pile batter reaches 90 degrees."},
        ValueCase{"pile_batter_90.qin", 146,
                  "Problem:  The pile batter angle is  9.0000E+01 degrees.",
                  "          Neither a ground slope nor a pile batter reaches 90 degrees."}),
    [](const ::testing::TestParamInfo<ValueCase>& p) {
        std::string n = p.param.fixture;
        n = n.substr(0, n.find('.'));
        std::string out;
        for (char ch : n) out += ch == '_' ? 'X' : ch;
        return out;
    });

} // namespace
} // namespace quarn::test
