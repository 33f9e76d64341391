// The run stages and the closing lines, end to end.
#include <gtest/gtest.h>

#include <string>

#include "run_helper.hpp"

namespace quarn::test {
namespace {

std::string Plot_Label_Of(const std::string& record) {
    return record.size() >= 119 ? record.substr(119) : std::string();
}

TEST(RunStages, PileAnalysisWithoutLoadCasesAnalysesNothing) {
    const RunOutput out = Run_Fixture("stages/no_load_cases.qin");
    EXPECT_EQ(out.result, -502);
    ASSERT_GE(out.messages.size(), 4u);
    EXPECT_EQ(out.messages[out.messages.size() - 4], "No analysis was performed. ");
    EXPECT_EQ(out.messages[out.messages.size() - 3], "");
    EXPECT_EQ(out.messages[out.messages.size() - 2].rfind("Runtime in moment-curvature computations = ", 0),
              0u);
    EXPECT_EQ(out.messages.back().rfind("Total runtime for analysis               = ", 0), 0u);
    EXPECT_GE(Find_Line(out.report, "No analysis was performed. "), 0);

    // Line 1 with the analysis type, units and matrix flag; Line 2 with the
    // one pile section; Line 3e of its elastic section, for no thrust; then
    // the empty-block records of the stages the run did not compute.
    ASSERT_EQ(out.plot.size(), 6u);
    EXPECT_EQ(out.plot[0].substr(0, 15), "    3    1    0");
    EXPECT_EQ(Plot_Label_Of(out.plot[0]), "Line 1 : i_Analysis_Type, IUNITS, ib_ComputeKmatrix_1T0F");
    EXPECT_EQ(out.plot[1].substr(0, 5), "    1");
    EXPECT_EQ(Plot_Label_Of(out.plot[1]), "Line 2 : Total number of sections");
    EXPECT_EQ(out.plot[2], std::string("    0") + std::string(114, ' ') +
                               "Line 3e : Number of axial thrusts for elastic section");
    EXPECT_EQ(out.plot[3], std::string("    0") + std::string(114, ' ') +
                               "Line 6 : number of output p-y curves");
    EXPECT_EQ(out.plot[4].substr(0, 15), "    0    0    0");
    EXPECT_EQ(Plot_Label_Of(out.plot[4]), "Line 16: Number pushover steps computed, pushover BC type");
    EXPECT_EQ(out.plot[5].substr(0, 35), "    0  0.0000000E+00  0.0000000E+00");
    EXPECT_EQ(Plot_Label_Of(out.plot[5]), "Line 18: Number of buckling points computed, Vtop, Mtop");
}

TEST(RunStages, BendingStiffnessOnlyRunEndsNormally) {
    const RunOutput out = Run_Fixture("stages/ei_only_one_section.qin");
    EXPECT_EQ(out.result, 0);
    EXPECT_GE(Find_Line(out.messages, "The analysis ended normally. "), 0);
    ASSERT_EQ(out.plot.size(), 3u);
    EXPECT_EQ(out.plot[0].substr(0, 15), "    2    2    0");
    EXPECT_EQ(Plot_Label_Of(out.plot[2]), "Line 3e : Number of axial thrusts for elastic section");
}

struct MissingCase {
    const char* drop;     // option line left out (with its value record)
    const char* named;    // option the message names
};

TEST(RunStages, PileAnalysisWithoutARequiredOptionIsAnInputError) {
    const MissingCase cases[] = {
        {"Units USCS", "Units USCS or Units SI"},
        {"NumberPileIncrements", "NumberPileIncrements"},
        {"IterationsLimit", "IterationsLimit"},
        {"MaxDeflectionLimit", "MaxDeflectionLimit"},
        {"ConvergenceTolerance", "ConvergenceTolerance"},
    };
    const std::string full = Read_Fixture("stages/no_load_cases.qin");
    for (const MissingCase& c : cases) {
        std::string input = full;
        const std::size_t at = input.find(std::string(c.drop) + "\n");
        ASSERT_NE(at, std::string::npos);
        std::size_t end = input.find('\n', at) + 1;
        if (std::string(c.drop) != "Units USCS") end = input.find('\n', end) + 1;  // its value
        input.erase(at, end - at);
        const RunOutput out = Run_Input(input);
        EXPECT_EQ(out.result, 179) << c.drop;
        EXPECT_GE(Find_Line(out.report, std::string("Problem:  The option ") + c.named +
                                            " is missing from the OPTIONS section."),
                  0)
            << c.drop;
        EXPECT_GE(Find_Line(out.messages, "The analysis ended due to input error No. 79."), 0);
    }
}

} // namespace
} // namespace quarn::test
