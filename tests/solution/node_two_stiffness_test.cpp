// The node below the head bends with the stiffness of its own moment. A
// free or pinned head carries no moment: a node 2 that bent as the head
// would stay uncracked whatever its moment and carry moments far beyond
// its section's curve.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/node_arrays.hpp"
#include "common/result_tables.hpp"
#include "report_lines.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

// A 42-in shaft of 7 #9 bars in soil of 1300 pci: the top of its
// moment-curvature curve is 7,561 in-kip. Pushed 3.6 in at a pinned head,
// at a fixed one, and under 1,500 kips at a free head, each case cracks
// node 2; bending as the head, node 2 carried 20.2E6 in-lb (pinned) and
// 11.9E6 in-lb (free).
TEST(NodeTwoStiffness, NoNodeCarriesMoreThanTheTopOfItsCurve) {
    const RunOutput out = Run_Fixture("values/node_two_rc_shaft.qin");
    ASSERT_EQ(out.result, 0);
    EXPECT_GE(Find_Prefix(out.report, "    0.0007544         7561."), 0);
    const double top = 7561.5e3;  // the curve's last moment, in-lb, as rounded in the report
    const int N = 61;
    const double h = 95.0 * 12.0 / 60.0;
    for (int j = 1; j <= 3; ++j) {
        SCOPED_TRACE(j);
        EXPECT_LE(Results.CaseMaxMoment(j), top);
        EXPECT_LE(std::fabs(NodeResults.CaseNodeMoment(2, j)), top);
        EXPECT_GT(std::fabs(NodeResults.CaseNodeMoment(2, j)), 0.99 * top);  // a hinge
        // Every head, the fixed one too, reports the shear its equations balance.
        // The soil takes the head shear (no thrust, no tip springs): the
        // trapezoidal sum of the soil reactions, as the node equations sum.
        double soil = 0.0;
        for (int i = 1; i <= N; ++i)
            soil += (i == 1 || i == N ? 0.5 : 1.0) * NodeResults.CaseNodeSoilReaction(i, j) * h;
        EXPECT_NEAR(-soil / Results.CaseHeadForce(j), 1.0, 1e-4);
    }
    // The pinned and the free head leave their head node elastic while
    // node 2 has cracked.
    for (int j : {1, 3}) EXPECT_LT(NodeResults.CaseNodeEI(2, j), 0.01 * NodeResults.CaseNodeEI(1, j)) << j;
}

// The option value on the line after `option` replaced by `value`.
std::string With_Option(std::string deck, const std::string& option, const std::string& value) {
    const auto at = deck.find(option + "\n");
    EXPECT_NE(at, std::string::npos) << option;
    if (at == std::string::npos) return deck;
    const auto start = at + option.size() + 1;
    return deck.replace(start, deck.find('\n', start) - start, value);
}

// The same shaft at twice and four times the increments: its hinge below
// the head creeps (the secant stiffness of node 2 falls by a nearly fixed
// share of what is left at every pass) and needed 73 to 101 passes at 120
// increments and more than 200 at 240. Every case now converges within the
// 200 iterations of the input at every mesh, and the answer at 240
// increments is the one the same solve reaches at a tolerance a thousand
// times tighter: the faster way does not move the solution.
TEST(NodeTwoStiffness, TheCreepingHingeConvergesAtEveryMesh) {
    const std::string deck = Read_Fixture("values/node_two_rc_shaft.qin");
    for (const char* increments : {"120", "240"}) {
        SCOPED_TRACE(increments);
        const RunOutput out = Run_Input(With_Option(deck, "NumberPileIncrements", increments));
        ASSERT_EQ(out.result, 0);
    }
    const std::string fine = With_Option(deck, "NumberPileIncrements", "240");
    Run_Input(fine);
    double moment[4], shear[4];
    for (int j = 1; j <= 3; ++j) {
        moment[j] = Results.CaseMaxMoment(j);
        shear[j] = Results.CaseMaxShear(j);
    }
    const RunOutput tight =
        Run_Input(With_Option(With_Option(fine, "ConvergenceTolerance", "1.0E-8"), "IterationsLimit", "1000"));
    ASSERT_EQ(tight.result, 0);
    for (int j = 1; j <= 3; ++j) {
        SCOPED_TRACE(j);
        EXPECT_NEAR(moment[j] / Results.CaseMaxMoment(j), 1.0, 1e-4);
        EXPECT_NEAR(shear[j] / Results.CaseMaxShear(j), 1.0, 1e-4);
    }
}

// A creeping solve must stop only where it has settled, not where a step
// merely looks short: after a Newton pass, the secant pass moves little
// because the Newton step went along the creep; in a pushover step, the
// largest change moves from the sand to the head hinge, whose own motion
// dies far more slowly than the sand's did. Each deck's deflections (the
// heads of its load cases, every node of its pushover steps) at its own
// tolerance stand within twice that tolerance of the same run at a
// tolerance a thousand times tighter (the softening shaft, whose Newton
// steps were once stretched just before it stopped 12 tolerances short;
// the drilled shaft in clay and sand, whose second case creeps; the pipe
// pushed past its hinges, all ten steps; the one pushover step, which
// stopped 30 tolerances short; the shaft held at its head, whose Newton and
// secant passes once cycled, each undoing the other, to the iterations
// limit, while a side-resistance couple stuck in one and slipped in the
// next; the pipe whose side couple near the head stuck, slipped one way and
// the other in a cycle of twelve plain passes, to the iterations limit; the
// shaft near its capacity whose plain passes barely shrank, so that every
// Newton step was judged against a distance of 85 in and stood while they
// grew threefold each, until the head passed the deflection limit).
TEST(NodeTwoStiffness, ACreepingSolveStopsNearItsAnswer) {
    std::ifstream in(std::string(QUARN_EXAMPLES_DIR) + "/drilled_shaft_clay_sand.qin");
    const std::string shaft((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string softening = Read_Fixture("modes/softening_shaft_us.qin");
    const std::string plain = "Do not Adjust Softening of Moment Curvature\n";
    ASSERT_NE(softening.find(plain), std::string::npos);
    softening.replace(softening.find(plain), plain.size(), "Adjust Softening of Moment Curvature\n");
    // The deflections compared: the heads of the load cases (no record), or
    // every node record of the given kind.
    const struct {
        const char* what;
        std::string deck;
        const char* record;
    } decks[] = {
        {"softening shaft", softening, nullptr},
        {"drilled shaft in clay and sand", shaft, nullptr},
        {"pipe pushed past its hinges", Read_Fixture("modes/pushover_plastic_hinge.qin"), "Line 10po"},
        // At 180 and 360 increments a step ran out of its 200 passes
        // (runtime error 48) while Newton passes that took off a quarter
        // of the creep's distance were taken back.
        {"pipe pushed past its hinges, 180 increments",
         With_Option(Read_Fixture("modes/pushover_plastic_hinge.qin"), "NumberPileIncrements", "180"), "Line 10po"},
        {"pipe pushed past its hinges, 360 increments",
         With_Option(Read_Fixture("modes/pushover_plastic_hinge.qin"), "NumberPileIncrements", "360"), "Line 10po"},
        {"one pushover step", Read_Fixture("modes/pushover_step_creep_moves.qin"), "Line 10po"},
        // Its head is given its deflection.
        {"shaft held at its head with side resistance", Read_Fixture("loads/side_resistance_newton_cycle.qin"),
         "Line 10("},
        {"pipe with a chattering side couple", Read_Fixture("loads/side_resistance_chattering_pair.qin"), "Line 10("},
        {"shaft whose Newton steps ran off", Read_Fixture("loads/side_resistance_newton_runs_off.qin"), nullptr},
        // The passes stand still 20 and 15 tolerances short, which only
        // Newton's check at the stop sees.
        {"pile on tip curves whose passes stood still", Read_Fixture("loads/newton_check_slow_stop.qin"),
         "Line 10("},
        // So do these, 100 tolerances short: the check takes its side
        // couples as their friction law.
        {"pile with side resistance whose passes stood still", Read_Fixture("loads/newton_check_side_resistance.qin"),
         "Line 10("},
        // Case 4 creeps and ran out of its 100 passes with dYmax within the
        // tolerance; Newton's check, asked there, ends it.
        {"pipe whose creep Newton's check ends", Read_Fixture("loads/newton_check_ends_a_creep.qin"), nullptr},
        // Its first stop came at pass 7, as a fast motion died, 13
        // tolerances short of the answer a slow one was still moving to.
        {"shaft whose first stop hid a slow motion", Read_Fixture("loads/first_stop_hides_a_slow_motion.qin"),
         "Line 10("},
        // A later state the check could not judge stood as the stop
        // accepted it: case 1 26 tolerances short, Newton's correction
        // from it 40 tolerances.
        {"piles whose Newton correction lay beyond the tolerance",
         Read_Fixture("loads/newton_correction_beyond_tolerance.qin"), "Line 10("},
        // The check's Newton pass with the state's own slopes found no
        // finite state (level curves beside soil at its ultimate), so its
        // case stood 14 tolerances short, unjudged.
        {"pile whose Newton pass at the stop was singular", Read_Fixture("loads/newton_pass_singular_at_the_stop.qin"),
         "Line 10("},
        // At 1E-8 in Newton's correction from the state the passes settle
        // in is the rounding of its equations, 2.3E-8 in: it stands.
        {"pile whose tight tolerance is below its rounding", Read_Fixture("loads/tolerance_below_the_rounding.qin"),
         "Line 10("},
    };
    const auto deflections = [](const RunOutput& out, const char* record) {
        if (record != nullptr) return Record_Deflections(out, record);
        // "Pile-head deflection  = <value> in" of each load case.
        std::vector<double> y;
        for (const std::string& l : out.report)
            if (l.rfind("Pile-head deflection ", 0) == 0) y.push_back(std::stod(l.substr(l.find('=') + 1)));
        return y;
    };
    for (const auto& d : decks) {
        SCOPED_TRACE(d.what);
        // A warning (a result below 0) ends a run normally.
        const RunOutput given = Run_Input(d.deck);
        ASSERT_LE(given.result, 0);
        const std::vector<double> at_tolerance = deflections(given, d.record);
        const RunOutput tight =
            Run_Input(With_Option(With_Option(d.deck, "ConvergenceTolerance", "1.0E-8"), "IterationsLimit", "1000"));
        ASSERT_EQ(tight.result, given.result);
        const std::vector<double> answer = deflections(tight, d.record);
        ASSERT_EQ(at_tolerance.size(), answer.size());
        ASSERT_FALSE(answer.empty());
        for (std::size_t k = 0; k < answer.size(); ++k) EXPECT_NEAR(at_tolerance[k], answer[k], 2.0e-5) << k + 1;
    }
}

} // namespace
} // namespace quarn::test
