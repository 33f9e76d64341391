// The head shear every head condition reports is the one its solved
// equations balance. Summed over the pile with the trapezoidal rule, the
// node equations say V(head) + sum of (p + q) h - V(tip spring) = 0, with p
// the soil reaction and q the distributed load per unit length: the
// independent value each case is held to. A head held at its deflection and
// slope (condition 5) used to report a one-sided difference of the moments
// below it, off by up to a quarter past a hinge or under a large thrust.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/node_arrays.hpp"
#include "common/result_tables.hpp"
#include "driver/pile_input.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

// The soil reactions and distributed loads of converged case j, summed as
// the node equations sum them, and the gross amount they are made of.
struct LoadSum {
    double net = 0.0;    // sum of (p + q) h, trapezoidal
    double gross = 0.0;  // sum of (|p| + |q|) h
};

LoadSum Trapezoidal_Loads(int j, double h) {
    LoadSum s;
    const int N = Controls.i_NumNodes;
    for (int i = 1; i <= N; ++i) {
        const double w = (i == 1 || i == N) ? 0.5 * h : h;
        const double p = NodeResults.CaseNodeSoilReaction(i, j);
        const double q = Nodes.NodeDistLoad(i);
        s.net += w * (p + q);
        s.gross += w * (std::fabs(p) + std::fabs(q));
    }
    return s;
}

// Every converged case of the run just made: its head shear against the
// soil reactions and loads (no tip springs in these piles).
void Expect_Head_Shear_Balanced(int cases, double h, double tolerance, const std::string& what) {
    for (int j = 1; j <= cases; ++j) {
        SCOPED_TRACE(what + ", case " + std::to_string(j));
        ASSERT_TRUE(Results.b_Case_Converged(j));
        const LoadSum s = Trapezoidal_Loads(j, h);
        EXPECT_NEAR(Results.CaseHeadForce(j), -s.net, tolerance * s.gross);
    }
}

// Generated elastic piles in elastic subgrade, every head condition, with
// and without thrust and a distributed load: the shear is balanced to the
// solver's rounding.
TEST(HeadShear, EveryConditionBalancesTheSoilOnGeneratedPiles) {
    std::mt19937 gen(62);
    const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(gen); };
    for (int pile = 1; pile <= 6; ++pile) {
        TestPile p;
        p.length = uniform(30.0, 90.0);
        p.width = uniform(12.0, 36.0);
        p.inertia = uniform(300.0, 6000.0);
        p.area = uniform(20.0, 80.0);
        p.increments = 200;
        p.tolerance = 1.0e-7;
        const double k_top = uniform(20.0, 200.0);
        p.soil = "1\n" + Elastic_Layer(0.0, 1.5 * p.length, k_top, uniform(k_top, 400.0));
        // A thrust of up to a fifth of the buckling load of the pile in its
        // top subgrade, 2 sqrt(k b EI).
        const double pcr = 2.0 * std::sqrt(k_top * p.width * p.E * p.inertia);
        const double Q = pile % 2 == 0 ? uniform(0.0, 0.2) * pcr : 0.0;
        const double V = uniform(5.0e3, 5.0e4);
        const double y = uniform(0.05, 0.5);
        p.cases = {{1, V, uniform(-1.0, 1.0) * V * 60.0, Q},
                   {2, V, uniform(-0.002, 0.002), Q},
                   {3, V, uniform(1.0e8, 1.0e11), Q},
                   {4, y, uniform(-1.0, 1.0) * V * 60.0, Q},
                   {5, y, uniform(-0.004, 0.0), Q}};
        std::string deck;
        if (pile % 3 == 0) {
            // A uniform distributed load over the top third, for every case.
            p.extra_options = "UseDistributedLoading ONE\n";
            const double q = uniform(10.0, 100.0);
            deck = Pile_Input(p);
            deck.insert(deck.rfind("END\n"), "3\n1, 0.0, " + Num(q) + "\n2, " + Num(p.length / 3.0) + ", " +
                                                 Num(q) + "\n3, " + Num(p.length / 3.0 + 0.01) + ", 0.0\n");
        } else {
            deck = Pile_Input(p);
        }
        const RunOutput out = Run_Input(deck);
        ASSERT_EQ(out.result, 0) << "pile " << pile;
        Expect_Head_Shear_Balanced(5, p.length * 12.0 / p.increments, 1.0e-6, "pile " + std::to_string(pile));
    }
}

// Nonlinear piles where the one-sided difference went wrong: hinges at the
// head and node 2 over a stiff layer (433 kips reported, 1,572 kips in the
// soil), a 48-in pipe under 1,439 kips, and the convergence guide's pipe
// under 300 kips. Every case balances within the solver's tolerance.
TEST(HeadShear, HingesAndThrustBalanceTheSoil) {
    struct Deck {
        const char* fixture;
        double length_ft;
        int increments;
    };
    const Deck decks[] = {{"head_shear/fixed_head_hinges_stiff_top_layer.qin", 97.04660910353036, 40},
                          {"head_shear/pipe_head_hinge_thrust.qin", 59.522833299096824, 106},
                          {"head_shear/guide_pipe_300_kips.qin", 60.0, 480}};
    for (const Deck& d : decks) {
        const RunOutput out = Run_Fixture(d.fixture);
        // Solved, perhaps with a warning of the soil's input.
        ASSERT_LE(out.result, 0) << d.fixture;
        ASSERT_NE(out.result, -500) << d.fixture;
        Expect_Head_Shear_Balanced(3, d.length_ft * 12.0 / d.increments, 1.0e-5, d.fixture);
    }
}

// The twin of a head held at its deflection and slope: the same pile given
// the shear condition 5 reported and the same slope (condition 2) deflects
// as much. The one-sided shear of the 48-in pipe moved it by a quarter.
TEST(HeadShear, ShearAndSlopeGiveBackTheHeldDeflection) {
    struct Twin {
        const char* fixture;
        std::string held;  // the condition-5 line of the deck
        double tolerance;  // relative, against the solver's convergence
    };
    const Twin twins[] = {
        {"head_shear/pipe_head_hinge_thrust.qin",
         "1 5 3.9411932909218454 0.00352674576806496 1439448.196763791 1 1", 2.0e-4},
        {"head_shear/guide_pipe_300_kips.qin", "1 5 2.0 0.0 300000.0 1 1", 1.0e-5},
        {"head_shear/fixed_head_hinges_stiff_top_layer.qin", "1 5 3.1382508 0.0 0.0 1 1", 1.0e-4},
    };
    for (const Twin& t : twins) {
        SCOPED_TRACE(t.fixture);
        std::string deck = Read_Fixture(t.fixture);
        const std::size_t loading = deck.find("LOADING\n");
        ASSERT_NE(loading, std::string::npos);
        deck = deck.substr(0, loading) + "LOADING\n1\n" + t.held + "\nEND\n";
        // Solved (the 48-in pipe's soil input has a warning of its own).
        const int held = Run_Input(deck).result;
        ASSERT_TRUE(held == 0 || held == -3041) << held;
        const double y = Results.CaseHeadDeflection(1);
        const double V = Results.CaseHeadForce(1);
        // "1 5 y S Q ..." becomes "1 2 V S Q ...".
        std::istringstream in(t.held);
        std::vector<std::string> f;
        for (std::string w; in >> w;) f.push_back(w);
        ASSERT_GE(f.size(), 5u);
        char shear[64];
        std::snprintf(shear, sizeof shear, "%.17g", V);
        std::string twin_line = f[0] + " 2 " + shear + " " + f[3];
        for (std::size_t k = 4; k < f.size(); ++k) twin_line += " " + f[k];
        const RunOutput twin = Run_Input(deck.substr(0, loading) + "LOADING\n1\n" + twin_line + "\nEND\n");
        ASSERT_TRUE(twin.result == 0 || twin.result == -3041) << twin_line;
        EXPECT_NEAR(Results.CaseHeadDeflection(1), y, t.tolerance * std::fabs(y)) << twin_line;
    }
}

} // namespace
} // namespace quarn::test
