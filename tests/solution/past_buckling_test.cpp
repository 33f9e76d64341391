// A load case past the pile's buckling load has no solution (runtime error
// 66); below it, under tension and in the buckling analysis the case runs
// as before. One pile, 24-in pipe, 80 ft with 20 ft standing free above
// sand, as an elastic section (type 11) and as a steel pipe (type 4), in US
// customary units and as its SI twin; the loading line sets the head and
// the thrust.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "common/error_numbers.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

constexpr double kPoundsToKN = 4.4482216152605e-3;
constexpr double kInchLbToKNm = kPoundsToKN * 0.0254;

enum class Head { Free, Fixed };

// The loading line of a case: a 10-kip shear with 200 in-kip (free head) or
// with a zero slope (fixed head, the head kept from turning), and thrust P
// (lb); in kN and kN-m for the SI twin.
std::string Loading_Line(Head head, double P, bool si) {
    const double f = si ? kPoundsToKN : 1.0;
    const double m = si ? kInchLbToKNm : 1.0;
    std::ostringstream s;
    s.precision(17);
    if (head == Head::Free) s << "1 1 " << 10000.0 * f << " " << 200000.0 * m << " " << P * f << " 1 1";
    else s << "1 2 " << 10000.0 * f << " 0.0 " << P * f << " 1 1";
    return s.str();
}

std::string Deck(const std::string& pile, Head head, double P, bool si) {
    const std::string name = "modes/past_buckling_" + pile + (si ? "_si.qin" : "_us.qin");
    const std::string text = Read_Fixture(name);
    std::istringstream in(text);
    int n = 0, loading = 0;
    for (std::string l; std::getline(in, l);) {
        ++n;
        if (l == "LOADING") loading = n;
    }
    EXPECT_GT(loading, 0) << name;
    return With_Line(text, loading + 2, Loading_Line(head, P, si));
}

// The head deflection the report gives the case (in or m).
double Head_Deflection(const RunOutput& out) {
    const int at = Find_Prefix(out.report, "Pile-head deflection ");
    EXPECT_GE(at, 0);
    if (at < 0) return std::nan("");
    const std::string& l = out.report[std::size_t(at)];
    return std::stod(l.substr(l.find('=') + 1));
}

// Past: the buckling analysis of the elastic pile fits a buckling load of
// 1.06E+06 lb (free head); a head kept from turning raises it to about
// four times that (an Euler column free to sway at its head against one
// that is free). Unloaded, the sand is stiffer than its springs under the
// head loads: the elastic pile carries 1,400 kips under a 1-lb shear, so at
// 1,100 kips (free) and 5,500 kips (fixed) it is the lateral loads that
// soften it past the thrust (runtime error 68). The steel pipe's stiffness
// falls with its moments; 1,500 kips is past even its unloaded stiffness
// (runtime error 66). Below: the elastic pile
// at 700 kips (free) and 3,000 kips (fixed), the steel pipe at 500 kips, and
// a tension of 1,100 kips, which only stiffens the pile. Each thrust is
// printed as the box names it: ES12.4 in lbs, or in kN for the twin (the
// input's value times 4.4482216 N/lb).
TEST(PastBuckling, ACaseBeyondTheBucklingLoadHasNoSolution) {
    struct Row {
        const char* pile;
        Head head;
        double P;                  // lb
        int error;                 // 0: solved
        const char* us, *si;       // the thrust in the box
    };
    const Row rows[] = {
        {"elastic", Head::Free, 700000.0, 0, "", ""},
        {"elastic", Head::Free, 1100000.0, 68, "1.1000E+06 lbs", "4.8930E+03 kN"},
        {"elastic", Head::Free, -1100000.0, 0, "", ""},
        {"elastic", Head::Fixed, 3000000.0, 0, "", ""},
        {"elastic", Head::Fixed, 5500000.0, 68, "5.5000E+06 lbs", "2.4465E+04 kN"},
        {"steel", Head::Free, 500000.0, 0, "", ""},
        {"steel", Head::Free, 1500000.0, 66, "1.5000E+06 lbs", "6.6723E+03 kN"},
    };
    for (const Row& r : rows) {
        double us_deflection = 0.0;
        for (bool si : {false, true}) {
            SCOPED_TRACE(testing::Message() << r.pile << (r.head == Head::Free ? " free " : " fixed ") << r.P
                                            << (si ? " SI" : " US"));
            const RunOutput out = Run_Input(Deck(r.pile, r.head, r.P, si));
            const std::string n = std::to_string(r.error);
            EXPECT_EQ(Has_Line(out.report, "**** Runtime Error No. 66 ****"), r.error == 66);
            EXPECT_EQ(Has_Line(out.report, "**** Runtime Error No. 68 ****"), r.error == 68);
            if (r.error != 0) {
                EXPECT_EQ(out.result, kResultNoSolution);
                EXPECT_TRUE(Has_Line(out.report, "The analysis ended due to runtime error No. " + n + "."));
                const std::string problem =
                    r.error == 66 ? std::string("Problem:  The axial thrust of   ") + (si ? r.si : r.us) +
                                        " exceeds the load the pile can carry without buckling."
                                  : std::string("          the axial thrust of   ") + (si ? r.si : r.us) +
                                        ", which the pile carries unloaded,";
                EXPECT_TRUE(Has_Line(out.report, problem)) << problem;
                EXPECT_TRUE(Has_Line(out.messages, problem)) << problem;
                EXPECT_EQ(Find_Prefix(out.report, "Pile-head deflection "), -1);
                continue;
            }
            EXPECT_EQ(out.result, 0);
            const double y = Head_Deflection(out);
            if (!si) us_deflection = y;
            else EXPECT_NEAR(y / 0.0254, us_deflection, 1e-4 * std::fabs(us_deflection));
        }
    }
}

// The buckling analysis steps its trials past the buckling load and keeps
// its own rule (it stops at the first change of sign of the head
// deflection): its trials are not refused, and its fit finds a load
// between the steel pipe's thrusts that the table solves and refuses.
TEST(PastBuckling, TheBucklingAnalysisKeepsItsTrials) {
    std::string deck = Read_Fixture("modes/past_buckling_steel_us.qin");
    const std::string at = "LOADING\n1\n1 1 10000.0 200000.0 1500000.0 1 1\n";
    ASSERT_NE(deck.find(at), std::string::npos);
    deck.replace(deck.find(at), at.size(),
                 "LOADING\n1\n1 1 10000.0 200000.0 100000.0 1 1\n"
                 "DATA PILE BUCKLING ANALYSIS\n0\n8\n10000.0\n200000.0\n0.0\n0.0\n100000.0\n1500000.0\n");
    deck.replace(deck.find("END OPTIONS"), 11, "ComputePileBuckling YES\nEND OPTIONS");
    const RunOutput out = Run_Input(deck);
    EXPECT_EQ(out.result, 0);
    EXPECT_FALSE(Has_Line(out.report, "**** Runtime Error No. 66 ****"));
    // The capacity lies between the steel pipe's thrusts of the table above:
    // 500 kips solved, 1,500 kips refused.
    const int fit = Find_Prefix(out.report, "Pile buckling capacity estimated from hyperbolic curve =");
    ASSERT_GE(fit, 0);
    const std::string& l = out.report[std::size_t(fit)];
    const double capacity = std::stod(l.substr(l.find('=') + 1));
    EXPECT_GT(capacity, 500000.0);
    EXPECT_LT(capacity, 1500000.0);
}

// A pushover step holds the head at its deflection: the pile is then held
// in place at its head (pinned: an Euler column fixed at one end and held
// at the other, 20.19 EI / L^2, eight times that of the free head; the
// fixed steps higher still). Every step of the elastic pile is solved under
// 5,000 kips; at 9,000 kips a pinned step stands past buckling (the soil
// softens as the steps push further, below what the thrust needs: runtime
// error 68) and the pushover ends, as with any step without a solution.
TEST(PastBuckling, APushoverStepPastBucklingEndsThePushover) {
    for (const double P : {5000000.0, 9000000.0}) {
        SCOPED_TRACE(P);
        std::string deck = Read_Fixture("modes/past_buckling_elastic_us.qin");
        std::ostringstream thrust;
        thrust.precision(17);
        thrust << P;
        deck.replace(deck.find("END OPTIONS"), 11, "ComputePushover YES\nEND OPTIONS");
        deck.replace(deck.rfind("END\n"), 4,
                     "PILE PUSHOVER ANALYSIS  DATA\n2\n1\n5\n10.0\n0.25\n0\n" + thrust.str() + "\nEND\n");
        const RunOutput out = Run_Input(deck);
        const bool past = P > 8.0e6;
        EXPECT_EQ(out.result, past ? Runtime_Result(kRuntimeErrorSoftenedByLoads) : 0);
        EXPECT_EQ(Has_Line(out.report, "**** Runtime Error No. 68 ****"), past);
        if (past) {
            EXPECT_GE(Find_Prefix(out.report,
                                  "Problem:  The pile cannot stand in the deflections found for pushover step "),
                      0);
        }
    }
}

// A head held at its deflection and slope (condition 5, 0.1 in and 0)
// carries far more than the free head: 20,000 kips is solved, 40,000 kips
// is past buckling even unloaded. Its box points to the runs at hand, not
// to the buckling analysis, whose head is given a shear.
TEST(PastBuckling, AHeadHeldAtItsDeflectionIsPointedToItsOwnRuns) {
    std::string deck = Read_Fixture("modes/past_buckling_elastic_us.qin");
    const std::string line = "1 1 10000.0 200000.0 700000.0 1 1";
    ASSERT_NE(deck.find(line), std::string::npos);
    deck.replace(deck.find(line), line.size(), "1 5 0.1 0.0 40000000.0 1 1");
    const RunOutput out = Run_Input(deck);
    EXPECT_EQ(out.result, kResultNoSolution);
    EXPECT_TRUE(Has_Line(out.report, "**** Runtime Error No. 66 ****"));
    EXPECT_TRUE(Has_Line(out.report, "          given deflection the pile carries more than the buckling analysis"));
    EXPECT_FALSE(Has_Line(out.report, "          pile (ComputePileBuckling YES) finds the load it can carry."));
}

// The runtime error boxes of a report in order.
std::vector<int> Runtime_Boxes(const RunOutput& out) {
    std::vector<int> found;
    const std::string title = "**** Runtime Error No. ";
    for (const std::string& l : out.report)
        if (l.rfind(title, 0) == 0) found.push_back(std::stoi(l.substr(title.size())));
    return found;
}

// Each cause of a state the pile cannot stand in has its own error, and the
// thrust is blamed only where it is the cause:
// - a 24-in pipe held by a negative rotational restraint (-1E7 in-lb/rad)
//   at 1.1 times its buckling load with the restraint (1,556 kips, from its
//   eigenvalue), as its free twin, is past buckling; at 0.9 times it is
//   solved (before, the restrained head was left unjudged and solved);
// - a type-12 pipe in soft clay whose 30-kip shear has no solution alone
//   (runtime error 9) has none at a 100-kip thrust either, and the thrust
//   is not blamed (no 66): its passes settle on a state the softened sand
//   cannot hold (runtime error 68); the pile carries 6,000 kips in its buckling
//   analysis; a 20-kip shear with 10 kips is solved;
// - hybrid liquefied sand with a negative residual strength gives springs
//   below zero: 69 under a 1-kip thrust;
// - the buckling trials of a fixed head at the ground (16-in pipe, 20 pci),
//   which buckles at 2,285 kips (eigenvalue), end below that load, as its
//   load case at 2,500 kips is refused and the one at 2,200 kips solved;
// - buckling trials whose head moves against its shear are no solution:
//   the first ends the series, which then has none (runtime error 47);
// - the tip springs hold the pile in the judged state as in the solve: a
//   24-in pipe 36 ft long, standing 20 ft free above an elastic subgrade,
//   on a tip shear spring of 5,000 lb/in is solved at 561 kips, 0.93 x its
//   buckling load with the spring (about 603 kips); with a tip moment
//   spring of 1.7E8 in-lb/rad as well (about EI / L) it buckles at about
//   752 kips and is solved at 700 kips (each is refused, 68, when its
//   spring is left out of the judged stiffness);
// - a tip moment spring that pulls (-8.7E7 in-lb/rad) under a 120-ft pipe
//   of 12 in over 6 in, meshed at 3 ft, whose soil alone holds its tip:
//   the pile's equations with the spring, factored by Cholesky, stop being
//   positive definite at 92,938 lb; a case at 92,500 lb is solved, one at
//   93,400 lb is past buckling.
TEST(PastBuckling, EachCauseHasItsOwnError) {
    struct Row {
        const char* fixture;
        int result;
        std::vector<int> boxes;  // the runtime error boxes in order
        int solved;              // load cases with results
    };
    const Row rows[] = {
        {"stability/negative_restraint.qin", kResultNoSolution, {66, 66}, 1},
        {"stability/lateral_overload.qin", kResultNoSolution, {9, 68}, 1},
        {"stability/negative_residual_hybrid.qin", kResultNoSolution, {69}, 0},
        {"stability/buckling_analysis_past_buckling.qin", kResultNoSolution, {66}, 1},
        {"stability/buckling_trials_against_shear.qin", Runtime_Result(kRuntimeErrorNoBucklingPoint), {47}, -1},
        {"stability/tip_shear_spring.qin", 0, {}, 1},
        {"stability/tip_moment_spring.qin", 0, {}, 1},
        {"stability/pulling_tip_moment_spring.qin", kResultNoSolution, {66}, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.fixture);
        const RunOutput out = Run_Input(Read_Fixture(r.fixture));
        EXPECT_EQ(out.result, r.result);
        EXPECT_EQ(Runtime_Boxes(out), r.boxes);
        if (r.solved >= 0) {
            int solved = 0;
            for (const std::string& l : out.report)
                if (l.rfind("Pile-head deflection ", 0) == 0) ++solved;
            EXPECT_EQ(solved, r.solved);
        }
    }
    // The trials that stand lie below the eigenvalue of 2,285 kips.
    const RunOutput trials = Run_Input(Read_Fixture("stability/buckling_analysis_past_buckling.qin"));
    const int peak = Find_Prefix(trials.report, "Maximum axial thrust from analysis ");
    ASSERT_GE(peak, 0);
    const std::string& l = trials.report[std::size_t(peak)];
    EXPECT_LT(std::stod(l.substr(l.find('=') + 1)), 2285000.0);
}

} // namespace
} // namespace quarn::test
