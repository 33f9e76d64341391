// A moment-curvature curve that falls where the concrete cracks: a node's
// stiffness is the curve's secant at its curvature, a function of the
// state alone, on the falling branch as anywhere.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/global_tables.hpp"
#include "common/model_keys.hpp"
#include "common/mphi_tables.hpp"
#include "common/node_arrays.hpp"
#include "common/node_stiffness.hpp"
#include "common/option_block.hpp"
#include "common/pile_sections.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

constexpr int N = 11;
constexpr double h = 12.0;
constexpr int kNode = 5;

// Curve (in-kip, rad/in): 100 at 1e-5 (cracking, EI 1e10 lb-in2), falling to
// 40 at 2e-5, then 160 at 8e-5. At 3e-5 the cracked branch carries
// 40 + 120 / 6 = 60 in-kip: EI 2e9 lb-in2.
constexpr double kUncracked = 1e10, kCrackedAt3 = 2e9;

void Set_Up(bool softens) {
    Reset_Global_Tables();
    Fill_Model_Keys();
    Opt.IUNITS = Keys.i_USCS;
    Controls.i_NumNodes = N;
    Controls.IncrementLength = h;
    const double phi[] = {1e-5, 2e-5, 8e-5};
    const double m[] = {100.0, 40.0, 160.0};
    MPhi.Num_MEI_Points(1, 1) = 3;
    for (int p = 1; p <= 3; ++p) {
        MPhi.SectionCurvatureTable(1, 1, p) = phi[p - 1];
        MPhi.SectionMomentTable(1, 1, p) = m[p - 1];
        MPhi.SectionEITable(1, 1, p) = m[p - 1] / phi[p - 1];
    }
    MPhi.i_Softens_At_Cracking(1) = softens ? 1 : 0;
}

// The node on y = (curvature / 2) x^2 with stiffness ei and the moment it
// gives (in-kip, as the update leaves it); its EI read off the curve.
double Read(double curvature, double ei) {
    for (int i = 1; i <= N + 1; ++i) {
        const double x = (i - 1) * h;
        Nodes.NodeDeflection(i) = curvature / 2.0 * x * x;
    }
    Nodes.NodeEI(kNode) = ei;
    Nodes.NodeMoment(kNode) = ei * curvature / 1000.0;
    return fn_EIFromCurvature(kNode, 1, 1);
}

TEST(Cracking, ANodeReadsItsCurveAtItsCurvatureWhateverItsStiffnessBefore) {
    for (bool softens : {true, false}) {
        SCOPED_TRACE(softens);
        Set_Up(softens);
        // At 3e-5 the curve carries 60 in-kip, whether the pass before bent
        // the node uncracked (300 in-kip) or cracked (60 in-kip): one state,
        // one stiffness, so that no pass can crack and close it in turn.
        EXPECT_DOUBLE_EQ(Read(3e-5, kUncracked), kCrackedAt3);
        EXPECT_DOUBLE_EQ(Read(3e-5, kCrackedAt3), kCrackedAt3);
        EXPECT_DOUBLE_EQ(Read(3e-5, kUncracked), kCrackedAt3);
        // Within the uncracked part of the curve it is uncracked.
        EXPECT_DOUBLE_EQ(Read(5e-6, kCrackedAt3), kUncracked);
        EXPECT_DOUBLE_EQ(Read(1e-5, kCrackedAt3), kUncracked);
    }
}

// The head deflection of a run's single load case, from the report.
double Head_Deflection(const RunOutput& r) {
    const std::string key = "Maximum pile-head deflection =";
    for (const std::string& l : r.report)
        if (l.rfind(key, 0) == 0) return std::stod(l.substr(key.size()));
    ADD_FAILURE() << "no head deflection";
    return 0.0;
}

std::string Swap(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find("\n" + from + "\n");
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at + 1, from.size(), to);
    return text;
}

// A 24-in shaft given a tensile strength of 100 psi: its curve falls from
// the cracking moment, and a stretch of nodes near it cracked and closed in
// turn without end. It is solved; its twin whose curve is held level over
// the cracked rows, and the same shaft at 150 psi, give nearly its head
// deflection (the level curve stands at the cracking moment where the
// falling one stands below it, so the two differ by a little).
TEST(Cracking, AShaftWhoseCurveFallsAtCrackingIsSolved) {
    const std::string deck = Read_Fixture("sections/tensile_strength_100.qin");
    const RunOutput r = Run_Input(deck);
    ASSERT_EQ(r.result, 0);
    const double y = Head_Deflection(r);
    const RunOutput level = Run_Input(
        Swap(deck, "Do not Adjust Softening of Moment Curvature", "Adjust Softening of Moment Curvature"));
    ASSERT_EQ(level.result, 0);
    EXPECT_NEAR(y, Head_Deflection(level), 0.001 * y);
    std::string at_150 = deck;
    const std::string strength = "Override concrete tensile strength\n100.0\n";
    const std::size_t at = at_150.find(strength);
    ASSERT_NE(at, std::string::npos);
    at_150.replace(at, strength.size(), "Override concrete tensile strength\n150.0\n");
    const RunOutput stronger = Run_Input(at_150);
    ASSERT_EQ(stronger.result, 0);
    EXPECT_NEAR(y, Head_Deflection(stronger), 0.01 * y);
}

} // namespace
} // namespace quarn::test
