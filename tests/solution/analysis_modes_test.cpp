// The analysis modes and side resistance end to end, on elastic piles in
// elastic subgrade whose closed forms are known (beams on elastic
// foundation, Hetenyi).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/result_tables.hpp"
#include "driver/pile_input.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

// E = 29e6 psi, I = 1000 in^4, a 24 in pile in k = 100 pci: Es = 2400
// lb/in^2 and beta = (Es / 4EI)^(1/4) = 0.0119933 /in.
constexpr double kEI = 29.0e6 * 1000.0;
constexpr double kEs = 2400.0;
const double kBeta = std::pow(kEs / (4.0 * kEI), 0.25);

TestPile Uniform_Subgrade_Pile(double length_ft) {
    TestPile p;
    p.length = length_ft;
    p.soil = "1\n" + Elastic_Layer(0.0, length_ft + 20.0, 100.0, 100.0);
    return p;
}

// The input with more sections before its last line ("END").
std::string With_Sections(const TestPile& p, const std::string& sections) {
    std::string s = Pile_Input(p);
    return s.insert(s.size() - 4, sections);
}

// Side resistance and soil movement together, on a short stiff shaft (10
// ft, I = 1e6 in^4: beta L = 0.26) whose rotation has one sign all along,
// so that every couple keeps its sign. With elastic springs a uniform soil
// movement u only shifts the pile: y - u solves the equation the pile
// without movement solves (the couples follow the rotation, which the
// shift leaves alone). So the run with both options must give the
// deflections of the run with side resistance alone, plus u.
TEST(SideResistanceRun, SoilMovementAndSideResistanceTogether) {
    const double H = 10000.0, u = 0.5;
    TestPile p = Uniform_Subgrade_Pile(10.0);
    p.inertia = 1.0e6;
    p.increments = 40;
    p.print_increment = 10;
    p.cases = {{1, H, 0.0, 0.0}};
    const std::string side = "SIDE RESISTANCE\n2\n1, 0.0, 2.0\n2, 30.0, 2.0\n";
    const std::string movement =
        "SOIL MOVEMENTS\n2\n1, 0.0, " + Num(u) + "\n2, 30.0, " + Num(u) + "\n";

    const RunOutput plain = Run_Input(Pile_Input(p));
    ASSERT_EQ(plain.result, 0);
    const double y_plain = Results.CaseHeadDeflection(1);

    p.extra_options = "UseSideResistanceMoment YES\n";
    const RunOutput alone = Run_Input(With_Sections(p, side));
    ASSERT_EQ(alone.result, 0);
    std::vector<double> y_alone(42);
    for (int i = 1; i <= 41; ++i) y_alone[i] = NodeResults.CaseNodeDeflection(i, 1);
    // The couples resist the rotation: the head deflects less.
    EXPECT_LT(y_alone[1], 0.95 * y_plain);

    p.extra_options = "UseSideResistanceMoment YES\nUseSoilMovement ONE\n";
    const RunOutput both = Run_Input(With_Sections(p, side + movement));
    ASSERT_EQ(both.result, 0);
    for (int i = 1; i <= 41; ++i)
        EXPECT_NEAR(NodeResults.CaseNodeDeflection(i, 1), y_alone[i] + u, 1e-6) << i;
}

} // namespace
} // namespace quarn::test
