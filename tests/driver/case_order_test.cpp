// Every load case starts from the pile at rest: what a case gives does not
// depend on the cases run before it. Each case of a small set, among them
// one without solution and cases that give the head a moment, a deflection
// and a thrust, is run alone and then in every order of the set; it must
// give the same result in each.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/result_tables.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

// A 24 x 0.5 in steel pipe (Fy 65 ksi) of 40 ft in sand, with its
// moment-curvature curves: the stiffness of every node follows its moment.
std::string Pipe_In_Sand(const std::vector<std::string>& cases) {
    std::string s =
        "QUARNP11\nTITLE\nCase order\n\n\n\n\nOPTIONS\nUnits USCS\nComputeEIOnly NO\n"
        "NumberPileIncrements\n100\nIterationsLimit\n500\nMaxDeflectionLimit\n100.0\n"
        "ConvergenceTolerance\n1e-05\nPrintSummaryOnly NO\n1\nEND OPTIONS\n"
        "SECTIONS\n1\n1\n4\n40.0\n0.0\n24.0\n0.5\n65000.0\n29000000.0\n"
        "Do not Compute ElastoPlastic Moment Curvature\n"
        "SOIL LAYERS\n1\n6 0.0 40.0\n115.0 35.0 0.0\n115.0 35.0 0.0\n";
    s += "LOADING\n";
    s += std::to_string(cases.size());
    s += "\n";
    for (std::size_t j = 0; j < cases.size(); ++j) {
        s += std::to_string(j + 1);
        s += ' ';
        s += cases[j];
        s += " 1 1\n";
    }
    s += "END\n";
    return s;
}

// What a case gives: whether it converged, and its head and largest values.
struct CaseOutcome {
    bool converged = false;
    double deflection = 0.0, slope = 0.0, moment = 0.0, shear = 0.0, max_moment = 0.0;
};

CaseOutcome Outcome_Of(int j) {
    CaseOutcome o;
    o.converged = Results.b_Case_Converged(j);
    if (!o.converged) return o;
    o.deflection = Results.CaseHeadDeflection(j);
    o.slope = Results.CaseHeadRotation(j);
    o.moment = Results.RunHeadMoment(j);
    o.shear = Results.RunHeadShear(j);
    o.max_moment = Results.CaseMaxMoment(j);
    return o;
}

void Expect_Same(const CaseOutcome& got, const CaseOutcome& alone, const std::string& where) {
    ASSERT_EQ(got.converged, alone.converged) << where;
    // The same solve from the same start gives the same numbers, to the
    // last bit.
    EXPECT_EQ(got.deflection, alone.deflection) << where;
    EXPECT_EQ(got.slope, alone.slope) << where;
    EXPECT_EQ(got.moment, alone.moment) << where;
    EXPECT_EQ(got.shear, alone.shear) << where;
    EXPECT_EQ(got.max_moment, alone.max_moment) << where;
}

TEST(CaseOrder, EveryCaseGivesInAnyOrderWhatItGivesAlone) {
    // Shear far beyond the pile (no solution: the head passes the deflection
    // limit); a deflection with a head moment; a shear with a head moment;
    // a fixed head under a thrust.
    const std::vector<std::string> cases = {"1 5000000.0 0.0 0.0", "4 0.0468 2000000.0 0.0",
                                            "1 50000.0 1000000.0 0.0", "2 100000.0 0.0 200000.0"};
    std::vector<CaseOutcome> alone;
    for (const std::string& c : cases) {
        Run_Input(Pipe_In_Sand({c}));
        alone.push_back(Outcome_Of(1));
    }
    ASSERT_FALSE(alone[0].converged);
    for (std::size_t k = 1; k < cases.size(); ++k) ASSERT_TRUE(alone[k].converged) << "case " << k + 1;

    std::vector<int> order = {0, 1, 2, 3};
    do {
        std::vector<std::string> deck;
        std::string where = "order";
        for (int k : order) {
            deck.push_back(cases[std::size_t(k)]);
            where += ' ';
            where += std::to_string(k + 1);
        }
        Run_Input(Pipe_In_Sand(deck));
        for (std::size_t j = 0; j < order.size(); ++j)
            Expect_Same(Outcome_Of(int(j) + 1), alone[std::size_t(order[std::size_t(j)])],
                        where + ", case " + std::to_string(order[std::size_t(j)] + 1));
    } while (std::next_permutation(order.begin(), order.end()));
}

} // namespace
} // namespace quarn::test
