// A load case that converges to deflections that are no equilibrium of the
// pile has no solution (runtime error 70); one whose imbalance is above the
// tolerance but small against its own moments and shears is solved and
// counted as warning 5501.
#include <gtest/gtest.h>

#include <string>

#include "common/node_arrays.hpp"
#include "common/result_tables.hpp"
#include "run_helper.hpp"
#include "solution/case_results.hpp"

namespace quarn::test {
namespace {

struct Refused {
    const char* fixture;
    const char* why;
};

// (A head moment beyond the section, which reached this check too, is now
// refused before the solve, with runtime error 71.)
// stiff_pile_ei_7e15: a 10-ft pile of EI 7.4E15 lb-in^2 in k b = 3600
// lb/in^2 under 20 kips is rigid: y0 = 4 H / (k b L) = 0.18519 in; the
// solver, rounding its equations, ends 17 % off (0.153 in) with a largest
// shear of 304 kips for a load of 20.
TEST(NoEquilibrium, ConvergedStateOffByMuchIsNoSolution) {
    const Refused cases[] = {
        {"values/stiff_pile_ei_7e15.qin", "a stiffness out of scale with the soil"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.why);
        const RunOutput out = Run_Fixture(c.fixture);
        EXPECT_EQ(out.result, -500);
        for (const auto* lines : {&out.report, &out.messages}) {
            const int box = Find_Line(*lines, "**** Runtime Error No. 70 ****");
            ASSERT_GE(box, 0);
            EXPECT_EQ((*lines)[std::size_t(box) + 2],
                      "Problem:  The deflections found for load case 1 are no equilibrium of the pile.");
            EXPECT_GE(Find_Line(*lines, "          A solution is off by no more than 10 percent of the larger force, and"),
                      box);
            EXPECT_GE(Find_Line(*lines, "The analysis ended due to runtime error No. 70."), box);
        }
        // Nothing of the case is reported as a result.
        EXPECT_EQ(Find_Prefix(out.report, "Output Summary for Load Case No. 1"), -1);
        EXPECT_EQ(Find_Prefix(out.report, "**** Warning - POSSIBLE Solution ERROR 5501"), -1);
    }
}

// The twin of stiff_pile_ei_7e15 with a stiffness a hundred times smaller,
// still rigid against the soil: the head deflects the closed form's 0.18519
// in; its moment imbalance of some 40 in-lb (rounding, against a largest
// moment of 356,000) is above the 1 in-lb of the check, so the case stands
// with warning 5501, counted like every other warning.
TEST(NoEquilibrium, SmallImbalanceIsCountedAsWarning5501) {
    const RunOutput out = Run_Fixture("values/stiff_pile_ei_7e13.qin");
    EXPECT_EQ(out.result, -5501);
    EXPECT_NEAR(Results.CaseHeadDeflection(1), 4.0 * 20000.0 / (150.0 * 24.0 * 120.0), 1e-4);
    EXPECT_GE(Find_Line(out.report, "**** Warning - POSSIBLE Solution ERROR 5501 ****"), 0);
    const int summary = Find_Line(out.report, "The following warning was reported 1 times");
    ASSERT_GE(summary, 0);
    EXPECT_EQ(out.report[std::size_t(summary) + 3], "**** Warning - Possible Solution Error 5501 ****");
    EXPECT_GE(Find_Line(out.messages, "The analysis ended with one or more warning messages. See the output "
                                      "report file for more details."),
              0);
}

// floating_pile_moving_soil: a 10-ft pile free at its head in liquefied
// sand that moves 0.2 in as one body moves with it and bends nothing (the
// soil pushes only where the pile lags it). Its moments of 1E-3 in-lb are
// the rounding of moments formed from terms of 3E11 in-lb (EI 1.5E11
// lb-in^2 over h^2 = 1.44 in^2, times 0.2 in): an imbalance of 8E-4 in-lb
// there is the solve's arithmetic, not a fault of the state, though it is
// most of the pile's own largest moment.
TEST(NoEquilibrium, AnImbalanceAtTheRoundingOfTheSolveIsNoFault) {
    const RunOutput out = Run_Fixture("values/floating_pile_moving_soil.qin");
    EXPECT_EQ(out.result, 0);
    EXPECT_EQ(Find_Line(out.report, "**** Runtime Error No. 70 ****"), -1);
    ASSERT_TRUE(Results.b_Case_Converged(1));
    // The pile moves with the soil, to what the iteration's tolerance of
    // 1E-5 in leaves.
    EXPECT_NEAR(Results.CaseHeadDeflection(1), 0.2, 5e-5);
}

// At 400 increments Newton's correction from the state the passes settle
// in is 1.3E-4 in, beyond the 1E-5 in tolerance, but the rounding of those
// terms alone can make far more of it: the state stands, where passes that
// went on from it would run to the iterations limit.
TEST(NoEquilibrium, ACorrectionWithinTheRoundingOfTheEquationsStands) {
    std::string deck = Read_Fixture("values/floating_pile_moving_soil.qin");
    const std::string mesh = "NumberPileIncrements\n";
    const auto at = deck.find(mesh);
    ASSERT_NE(at, std::string::npos);
    const auto start = at + mesh.size();
    deck.replace(start, deck.find('\n', start) - start, "400");
    const RunOutput out = Run_Input(deck);
    EXPECT_EQ(out.result, 0);
    EXPECT_TRUE(Results.b_Case_Converged(1));
}

// The same pile, solved, with a lateral force that nothing balances put on
// one node: 0.1 lb is far below anything a pile of this size notices, yet
// a thousand times the rounding of its terms, and no equilibrium; 1E-3 lb
// is at their rounding and is not judged.
TEST(NoEquilibrium, AForceNothingBalancesIsNoEquilibriumHoweverSmall) {
    const RunOutput out = Run_Fixture("values/floating_pile_moving_soil.qin");
    ASSERT_EQ(out.result, 0);
    const double h = Controls.IncrementLength;
    const int node = Controls.i_NumNodes / 2;
    const double load = Nodes.NodeLateralLoad(node);
    const struct {
        double force;  // lb, on one increment
        CaseEquilibrium verdict;
    } cases[] = {{0.1, CaseEquilibrium::NoEquilibrium}, {-0.1, CaseEquilibrium::NoEquilibrium},
                 {1e-3, CaseEquilibrium::Balanced}};
    for (const auto& c : cases) {
        Nodes.NodeLateralLoad(node) = load + c.force / h;
        EXPECT_EQ(Judge_Equilibrium().verdict, c.verdict) << c.force << " lb";
    }
}

} // namespace
} // namespace quarn::test

namespace quarn::test {
namespace {

// The analysis modes are judged as the load cases are. The elastic-plastic
// pipe of shape 9 whose plastic moment runs from 13,808 in-kip at the top to
// -13,808 at the tip passes 0 on the way. Its first pushover step and first
// stiffness run once converged with a force balance off by 20,627 lb
// against a largest shear of 85,772 lb (24 %) and ended with runtime error
// 70 (result 270); that state leaned on the tip row's averaged stiffness.
// With the tip row bending node N-1 by its own stiffness, the state found is
// judged as not standing at all (the load case alike), runtime error 69,
// result 269: still a mode judged by the load case's rules, by its other
// judgement.
TEST(NoEquilibrium, ModesAreJudgedAsLoadCasesAre) {
    struct Mode {
        const char* fixture;
        const char* where;
        const char* outcome;
    };
    const Mode modes[] = {
        {"modes/no_equilibrium_pushover.qin", "pushover step 1", "The pushover analysis has no solution."},
        {"modes/no_equilibrium_kmatrix.qin", "pile-head stiffness matrix case 1",
         "The case has no solution and the stiffness computations end."},
    };
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.fixture);
        const RunOutput out = Run_Fixture(m.fixture);
        EXPECT_EQ(out.result, 269);
        for (const auto* lines : {&out.report, &out.messages}) {
            // The load case's box comes first, then the mode's.
            const int first = Find_Line(*lines, "**** Runtime Error No. 69 ****");
            ASSERT_GE(first, 0);
            int box = -1;
            for (std::size_t i = std::size_t(first) + 1; i < lines->size() && box < 0; ++i)
                if ((*lines)[i] == "**** Runtime Error No. 69 ****") box = int(i);
            ASSERT_GE(box, 0);
            EXPECT_EQ((*lines)[std::size_t(box) + 3], std::string("          a negative stiffness, or none, at the "
                                                                  "deflections found for ") +
                                                          m.where + ":");
            EXPECT_GE(Find_Line(*lines, std::string("          ") + m.outcome), box);
        }
    }
}

} // namespace
} // namespace quarn::test
