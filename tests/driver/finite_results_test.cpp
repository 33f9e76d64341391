// A solved load case whose results are not all finite numbers is a case
// without a solution, never a printed result.
#include <gtest/gtest.h>

#include <string>

#include "common/error_numbers.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

bool Has_Non_Finite_Text(const std::vector<std::string>& lines) {
    for (const std::string& l : lines)
        if (l.find("Infinity") != std::string::npos || l.find("NaN") != std::string::npos)
            return true;
    return false;
}

// Soft clay with E50 = 1E-320 below 10 ft: y50 = 2.5 E50 b is about 1E-318
// inches, so the first p-y curve of the clay is a wall and its secant
// modulus overflows at the first node in the clay. With 240 increments on
// 60 ft the nodes are 0.25 ft apart: node 41 is at 10 ft.
TEST(FiniteResults, ACaseWithAnInfiniteSoilModulusHasNoSolution) {
    const RunOutput out = Run_Fixture("values/soft_clay_e50_1e-320.qin");
    EXPECT_EQ(out.result, kResultNoSolution);
    EXPECT_FALSE(Has_Non_Finite_Text(out.report));
    EXPECT_FALSE(Has_Non_Finite_Text(out.plot));
    for (int c = 1; c <= 5; ++c) {
        SCOPED_TRACE(c);
        const std::string header =
            std::string(19, ' ') + "Lateral Loading Analysis for Load Case Number " + std::to_string(c);
        const int h = Find_Line(out.report, header);
        ASSERT_GT(h, 0);
        const std::vector<std::string> box = {
            std::string(80, '-'),
            "",
            "**** Runtime Error No. 63 ****",
            "",
            "Problem:  The soil modulus at node 41 of load case " + std::to_string(c) +
                " is not a finite number.",
            "          The load case has no solution.",
            "Solution: Check the input values of the pile, the soil and the loading for",
            "          values out of all proportion.",
            "",
            "The analysis ended due to runtime error No. 63.",
        };
        ASSERT_LE(std::size_t(h) + 1 + box.size(), out.report.size());
        EXPECT_EQ(std::vector<std::string>(out.report.begin() + h + 1,
                                           out.report.begin() + h + 1 + long(box.size())),
                  box);
        // The plot file records the case as without solution.
        const std::string code = (c < 10 ? "    " : "   ") + std::to_string(c) + "    0";
        bool recorded = false;
        for (const std::string& l : out.plot) recorded = recorded || l.rfind(code + " ", 0) == 0;
        EXPECT_TRUE(recorded);
    }
    EXPECT_EQ(Find_Line(out.report, "Output Summary for Load Case No. 1:"), -1);
}

// Under a thrust the stability of a state is judged only when its values
// are finite: the same cases with 100 kips keep runtime error 63, and no
// box blames the thrust, the lateral loads or a negative stiffness.
TEST(FiniteResults, AThrustLeavesANonFiniteStateToItsOwnError) {
    std::string deck = Read_Fixture("values/soft_clay_e50_1e-320.qin");
    // Each loading line ends with its thrust of 0.
    const std::string zero = ", 0.0, 1, 1\n", thrust = ", 100000.0, 1, 1\n";
    int lines = 0;
    for (std::size_t at = deck.find(zero, deck.find("LOADING")); at != std::string::npos;
         at = deck.find(zero, at + thrust.size())) {
        deck.replace(at, zero.size(), thrust);
        ++lines;
    }
    ASSERT_EQ(lines, 5);
    const RunOutput out = Run_Input(deck);
    EXPECT_EQ(out.result, kResultNoSolution);
    int boxes = 0;
    for (const std::string& l : out.report) {
        boxes += l == "**** Runtime Error No. 63 ****";
        EXPECT_NE(l.rfind("**** Runtime Error No. 6", 0) == 0 && l != "**** Runtime Error No. 63 ****", true) << l;
    }
    EXPECT_EQ(boxes, 5);
}

} // namespace
} // namespace quarn::test
