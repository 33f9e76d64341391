// The run stages and the closing lines, end to end.
#include <gtest/gtest.h>

#include <string>

#include "common/error_numbers.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

std::string Plot_Label_Of(const std::string& record) {
    return record.size() >= 119 ? record.substr(119) : std::string();
}

TEST(RunStages, PileAnalysisWithoutLoadCasesAnalysesNothing) {
    const RunOutput out = Run_Fixture("stages/no_load_cases.qin");
    EXPECT_EQ(out.result, kResultNoAnalysis);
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

// Two liquefied-sand layers deeper than their criteria's limit (warning
// 354, twice) over a soft clay of 70 to 80 kPa, above the 59.85 kPa of
// warning 3042 (once for each of its nodes): the closing lines count two
// numbers, list both in the summary and end the run with the status of
// several warnings, after a normal end of the analysis.
TEST(RunStages, WarningsOfTwoNumbersEndTheRunWithTheirStatus) {
    const RunOutput out = Run_Fixture("soil/several_warnings.qin");
    EXPECT_EQ(out.result, kResultSeveralWarnings);
    const int liquefied = Find_Line(out.report, "The following warning was reported 2 times");
    ASSERT_GE(liquefied, 0);
    EXPECT_EQ(out.report[std::size_t(liquefied) + 2], "**** Warning - Possible Modelling Error ****");
    int summaries = 0;
    for (const std::string& line : out.report)
        if (line.rfind("The following warning was reported ", 0) == 0) ++summaries;
    EXPECT_EQ(summaries, 2);
    EXPECT_GE(Find_Line(out.report, "defined using the soft clay criteria. The input value is greater than 59.85 kPa. "),
              liquefied);
    EXPECT_GE(Find_Line(out.messages, "The analysis ended with one or more warning messages. See the output "
                                      "report file for more details."),
              0);
    EXPECT_GE(Find_Line(out.messages, "The analysis ended normally. "), 0);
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

// A drilled shaft, or a section of user moment-EI curves, has no bending
// stiffness but the one the moment-curvature pass gives it; a misspelt or
// missing option line leaves the run without that pass.
TEST(RunStages, SectionWithoutItsMomentCurvaturePassIsAnInputError) {
    struct Case {
        const char* fixture;
        const char* problem;
    };
    const Case cases[] = {
        {"stages/shaft_option_misspelt.qin", "Problem:  Pile section 1 (section type 1) is a drilled shaft."},
        {"stages/user_mei_curves_option_missing.qin",
         "Problem:  Pile section 1 (section type 13) is a section of user curves."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        const RunOutput out = Run_Fixture(c.fixture);
        EXPECT_EQ(out.result, 151);
        for (const auto* lines : {&out.report, &out.messages}) {
            const int at = Find_Line(*lines, "**** Input Data Error No. 51 ****");
            ASSERT_GE(at, 0);
            ASSERT_GE(lines->size(), std::size_t(at) + 7);
            const auto line = [&](int k) { return (*lines)[std::size_t(at + k)]; };
            EXPECT_EQ(line(2), c.problem);
            EXPECT_EQ(line(3), "          Its bending stiffness comes from the moment-curvature analysis, which");
            EXPECT_EQ(line(4), "          the run makes only with the option line ComputeEIOnly NO.");
            EXPECT_EQ(line(5), "Solution: Add the line ComputeEIOnly NO to the OPTIONS section, spelled exactly");
        }
        EXPECT_GE(Find_Line(out.messages, "The analysis ended due to input error No. 51."), 0);
        for (const std::string& line : out.messages)
            EXPECT_EQ(line.find("not-a-number"), std::string::npos) << line;
    }
}

// Every section type in a pile analysis without the option line: the
// concrete, prestressed and user-curve sections, whose input gives no
// modulus and inertia, are refused by name; elastic, elastic-plastic and
// steel sections carry their own stiffness and run as before. (The
// micropile is refused for its zero diameter, input error 27.)
TEST(RunStages, WithoutTheOptionOnlySectionsWithTheirOwnStiffnessRun) {
    struct Case {
        const char* body;  // tests/fixtures/sections/<body>.txt
        const char* units;
        int result;
        const char* problem;  // the Problem line of input error 51, after "Pile section 1 "
    };
    const Case cases[] = {
        {"type00_rectangular_concrete", "USCS", 151, "(section type 0) is a rectangular concrete pile."},
        {"type01_drilled_shaft", "USCS", 151, "(section type 1) is a drilled shaft."},
        {"type01_drilled_shaft_si", "SI", 151, "(section type 1) is a drilled shaft."},
        {"type02_cased_shaft", "USCS", 151, "(section type 2) is a drilled shaft with permanent casing."},
        {"type03_cased_shaft_pipe_core", "USCS", 151, "(section type 3) is a cased drilled shaft with a core."},
        {"type04_steel_pipe", "USCS", 0, nullptr},
        {"type04_steel_pipe_si", "SI", 0, nullptr},
        {"type05_round_prestressed", "USCS", 151, "(section type 5) is a round prestressed pile."},
        {"type06_round_prestressed_void", "USCS", 151,
         "(section type 6) is a round prestressed pile with a void."},
        {"type07_square_prestressed", "USCS", 151, "(section type 7) is a square prestressed pile."},
        {"type08_square_prestressed_void", "USCS", 151,
         "(section type 8) is a square prestressed pile with a void."},
        {"type09_octagonal_prestressed", "USCS", 151, "(section type 9) is an octagonal prestressed pile."},
        {"type10_octagonal_prestressed_void", "USCS", 151,
         "(section type 10) is an octagonal prestressed pile with a void."},
        {"type11_elastic", "USCS", 0, nullptr},
        {"type12_elastic_plastic", "USCS", 0, nullptr},
        {"type13_user_curves", "USCS", 151, "(section type -13) is a section of user curves."},
        {"type14_micropile", "USCS", 127, nullptr},
        {"type15_h_strong", "USCS", 0, nullptr},
        {"type16_h_weak", "USCS", 0, nullptr},
        {"type17_aisc_strong", "USCS", 0, nullptr},
        {"type18_aisc_weak_pipe", "USCS", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // The section body without the NEXT line its reader test ends with,
        // in a deep elastic subgrade of 100 pci (kN/m3), under a small shear
        // and thrust: a subgrade of 0 would let the head pass the deflection
        // limit.
        std::string body = Read_Fixture(std::string("sections/") + c.body + ".txt");
        const std::size_t next = body.rfind("NEXT\n");
        if (next != std::string::npos && next + 5 == body.size()) body.erase(next);
        const std::string input = std::string("QUARNP11\nTITLE\nNo ComputeEIOnly line\n\n\n\n\nOPTIONS\nUnits ") +
                                  c.units +
                                  "\nNumberPileIncrements\n100\nIterationsLimit\n200\nMaxDeflectionLimit\n100.0\n"
                                  "ConvergenceTolerance\n1.0E-5\nEND OPTIONS\nSECTIONS\n" +
                                  body +
                                  "SOIL LAYERS\n1\n16 0.0 200.0\n100.0 100.0 0\n100.0 100.0 0\n"
                                  "LOADING\n1\n1, 1, 1000.0, 0.0, 100.0, 1, 1\nEND\n";
        const RunOutput out = Run_Input(input);
        EXPECT_EQ(out.result, c.result);
        if (c.problem != nullptr) {
            EXPECT_GE(Find_Line(out.report, std::string("Problem:  Pile section 1 ") + c.problem), 0);
        }
    }
}

} // namespace
} // namespace quarn::test
