// A value that a p-y model or a stage of the run refuses by its own input
// error ends the run with that error, not with the value checks' 43 or 44;
// a value the model reads with a meaning of its own runs. The value checks
// come after the input's cross-checks, judge only what the run reads, and
// input error 51 waits for the errors raised before the first solution
// pass. Each deck of tests/fixtures/values/own names on its third line how
// it ends.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/error_numbers.hpp"
#include "common/result_tables.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

struct OwnDeck {
    const char* deck;  // tests/fixtures/values/own/<deck>.qin
    int result;
};

void PrintTo(const OwnDeck& d, std::ostream* os) { *os << d.deck; }

class OwnNumber : public ::testing::TestWithParam<OwnDeck> {};

TEST_P(OwnNumber, EndsAsTheDeckSays) {
    const OwnDeck& d = GetParam();
    const RunOutput out = Run_Fixture(std::string("values/own/") + d.deck + ".qin");
    EXPECT_EQ(out.result, d.result);
    if (d.result > 100) {
        EXPECT_GE(Find_Line(out.report, "The analysis ended due to input error No. " +
                                            std::to_string(d.result - 100) + "."),
                  0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Decks, OwnNumber,
    ::testing::Values(
        // The models' own checks and slope tests on one layer are the cases
        // of SoilValueTheModelRefuses (value_ranges_test.cpp); here the
        // layering correction meets a sand's own check first.
        OwnDeck{"layering_sand_phi_neg", 108},
        // The pile properties' check of the widths.
        OwnDeck{"elastic_width0", 127},
        // A bar diameter above 100 is taken as 0: a normal end with the
        // section's warning.
        OwnDeck{"shaft_db150", -305},
        // The cross-checks first; a bending-stiffness-only run reads neither
        // the soil nor the angles, and its sections are judged whatever
        // verdict its short echo never raises (here 6000 load cycles).
        OwnDeck{"order_piedmont_n60_err18", 118}, OwnDeck{"eionly_massrock_nu05", 0},
        OwnDeck{"eionly_slope_95", 0}, OwnDeck{"eionly_negative_modulus_cycles", 144},
        // The errors before the first solution pass keep their numbers.
        OwnDeck{"e51_layering_108", 108}, OwnDeck{"e51_massrock_82", 182},
        OwnDeck{"e51_apisand_101", 101}, OwnDeck{"e51_weakrock_62", 162}),
    [](const ::testing::TestParamInfo<OwnDeck>& p) { return std::string(p.param.deck); });

// The places a model's check skips: the first node of a layer and a node on
// a layer interface read a cohesion, a friction angle or a rock strength
// below zero as none; with values above zero below them the run reaches its
// result, as the model's own rule for those places gives it.
TEST(OwnNumber, TheNodesAModelDoesNotCheckReachAResult) {
    for (const char* deck : {"api_sand_phi_neg_first_node", "weak_rock_qu_neg_interface",
                             "soft_clay_c_neg_first_node"}) {
        SCOPED_TRACE(deck);
        const RunOutput out = Run_Fixture(std::string("values/own/") + deck + ".qin");
        EXPECT_LE(out.result, 0);
        EXPECT_NE(out.result, kResultNoSolution);
        EXPECT_NE(out.result, kResultNoAnalysis);
        EXPECT_TRUE(Results.b_Case_Converged(1));
        EXPECT_TRUE(std::isfinite(Results.CaseHeadDeflection(1)));
    }
    // Cemented c-phi soil takes a cohesion below zero at the top of a layer
    // as it takes a cohesion of 0 there: the heads agree but for the
    // cohesions interpolated below the top, 1 psf apart at most of the
    // layer's 1000 psf.
    const RunOutput zero = Run_Fixture("values/own/cemented_c_zero_interface.qin");
    EXPECT_EQ(zero.result, 0);
    const double zero_head = Results.CaseHeadDeflection(1);
    const RunOutput negative = Run_Fixture("values/own/cemented_c_neg_interface.qin");
    EXPECT_EQ(negative.result, 0);
    EXPECT_TRUE(Results.b_Case_Converged(1));
    EXPECT_NEAR(Results.CaseHeadDeflection(1), zero_head, 1e-4 * zero_head);
}

// The API sand deck without the moment-curvature pass, its friction angle
// of 0 (the model's own input error 1) replaced by `phi` degrees.
RunOutput Run_E51_API_Sand(const std::string& phi) {
    std::string deck = Read_Fixture("values/own/e51_apisand_101.qin");
    const std::string layer = "115.0 0.0 0.0\n115.0 0.0 0.0\n";
    const std::size_t at = deck.find(layer);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos)
        deck.replace(at, layer.size(), "115.0 " + phi + " 0.0\n115.0 " + phi + " 0.0\n");
    return Run_Input(deck);
}

// Input error 51 still ends a run without the moment-curvature pass whose
// soil raises no error of its own.
TEST(OwnNumber, MissingStiffnessIsStillInputError51) {
    const RunOutput out = Run_E51_API_Sand("35.0");
    EXPECT_EQ(out.result, 151);
    EXPECT_GE(Find_Line(out.report, "The analysis ended due to input error No. 51."), 0);
}

// Before input error 51 the p-y curves are formed once, at the start
// deflections: a friction angle of 15 degrees, below the range of the default
// k, warns once at each of the 101 nodes of 100 increments, not twice: each
// warning counts once for its one layer, whose line gives the 101 curves.
TEST(OwnNumber, CurvesBeforeInputError51AreFormedOnce) {
    const RunOutput out = Run_E51_API_Sand("15.0");
    EXPECT_EQ(out.result, 151);
    int counts = 0, layers = 0;
    for (const std::string& line : out.report) {
        if (line.rfind("  Soil layer 1, ", 0) == 0) {
            EXPECT_EQ(line.substr(line.rfind(": ")), ": 101 times");
            ++layers;
        }
        if (line.rfind("The following warning was reported", 0) != 0) continue;
        EXPECT_EQ(line, "The following warning was reported 1 times");
        ++counts;
    }
    EXPECT_GE(counts, 1);
    EXPECT_EQ(layers, counts);
}

} // namespace
} // namespace quarn::test
