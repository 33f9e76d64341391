// Side-resistance moments: the unit side resistance at a depth, the couple
// magnitudes of the node pairs (a uniform resistance v on a shaft of width b
// gives every pair 2 v b^2 / h: the side shear over half the perimeter,
// pi b / 2, on two increments with the lever 2b / pi), and their effect on a
// short rigid shaft, checked against a rigid-body calculation by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/control_tables.hpp"
#include "common/error_state.hpp"
#include "common/global_tables.hpp"
#include "common/model_keys.hpp"
#include "common/node_arrays.hpp"
#include "common/option_block.hpp"
#include "common/pile_sections.hpp"
#include "common/result_tables.hpp"
#include "common/unit_constants.hpp"
#include "solution/analysis_modes.hpp"
#include "solution/fd_solver.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

void Fresh() {
    Reset_Global_Tables();
    Fill_Model_Keys();
    Opt.IUNITS = 1;
}

void Table(std::initializer_list<std::pair<double, double>> rows) {
    int n = 0;
    for (const auto& [d, v] : rows) {
        ++n;
        SideResist.SideResistanceDepth(n) = d;
        SideResist.SideResistanceValue(n) = v;
    }
    SideResist.Num_Side_Resistance_Points = n;
}

// One elastic section of width b over the whole pile.
void Shaft(double length, double b, double EI) {
    Sections.Num_Pile_Sections = 1;
    Sections.i_Sect_Type(1) = kSectElastic;
    Props.Num_Diameter_Points = 2;
    for (int r : {1, 2}) {
        Props.PropPointDiameter(r) = b;
        Props.PropPointInertia(r) = 1.0;
        Props.PropPointModulus(r) = EI;
        Props.PropPointArea(r) = 1.0;
    }
    Props.PropPointDepth(1) = 0.0;
    Props.PropPointDepth(2) = length;
}

void Nodes_Of(int N, double h) {
    Controls.i_NumNodes = N;
    Controls.IncrementLength = h;
    for (int i = 1; i <= N; ++i) {
        Nodes.NodeDepth(i) = (i - 1) * h;
        Nodes.NodeDepthVertical(i) = (i - 1) * h;
    }
}

// Passes with the moduli and stiffness fixed until a pass moves no node by
// more than `share` of the head's deflection (or kPassLimit passes): the
// passes the pairs need to settle whether they stick or slip. Returns the
// passes run.
constexpr int kPassLimit = 500;
int Passes_To_Rest(double share = 1e-12) {
    for (int n = 1; n <= kPassLimit; ++n) {
        Solve_Beam_Column_Pass(n);
        if (Failed()) return kPassLimit;
        if (n > 1 && Controls.MaxDeflectionChange <= share * std::fabs(Nodes.NodeDeflection(1))) return n;
    }
    return kPassLimit;
}

TEST(SideResistance, UnitResistanceAtADepth) {
    Fresh();
    Table({{12.0, 10.0}, {24.0, 20.0}, {48.0, 50.0}});
    const struct {
        double x, want;
    } cases[] = {{0.0, 0.0},   {11.999, 0.0}, {12.0, 10.0}, {18.0, 15.0},
                 {24.0, 20.0}, {36.0, 35.0},  {48.0, 50.0}, {48.001, 0.0}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(fn_SideResistanceAtDepth(c.x), c.want) << c.x;
    SideResist.Num_Side_Resistance_Points = 0;
    EXPECT_EQ(fn_SideResistanceAtDepth(12.0), 0.0);
}

TEST(SideResistance, UniformResistanceGivesEveryPairTwoVBSquaredOverH) {
    const struct {
        int N;
        double h, b, v;
    } cases[] = {{101, 12.0, 36.0, 7.0}, {501, 2.4, 48.0, 0.5}, {41, 3.0, 36.0, 0.2}};
    for (const auto& c : cases) {
        Fresh();
        Opt.b_Side_Resistance_Moment = true;
        const double L = (c.N - 1) * c.h;
        Shaft(L, c.b, 1e10);
        Table({{0.0, c.v}, {L + c.h, c.v}});
        Nodes_Of(c.N, c.h);
        Compute_Side_Resistance_Moments();
        ASSERT_FALSE(Failed());
        EXPECT_EQ(Controls.i_SideResistanceOption, 1);
        const double C = 2.0 * c.v * c.b * c.b / c.h;
        EXPECT_EQ(Nodes.NodeSideResist4(1), 0.0);
        EXPECT_EQ(Nodes.NodeSideResist4(c.N), 0.0);
        // The last pair's second node lies above the tip: (N-3, N-2) for odd N.
        EXPECT_EQ(Nodes.NodeSideResist4(c.N - 1), 0.0);
        for (int j = 2; j + 1 < c.N; j += 2) {
            EXPECT_NEAR(Nodes.NodeSideResist4(j), C, 1e-12 * C) << c.N << " " << j;
            EXPECT_NEAR(Nodes.NodeSideResist4(j + 1), -C, 1e-12 * C) << c.N << " " << j;
        }
    }
}

TEST(SideResistance, NoPairsWithoutTheOptionInLRFDOrOnThreeNodes) {
    const struct {
        bool option, lrfd;
        int N;
    } cases[] = {{false, false, 41}, {true, true, 41}, {true, false, 3}};
    for (const auto& c : cases) {
        Fresh();
        Opt.b_Side_Resistance_Moment = c.option;
        Opt.b_LRFD = c.lrfd;
        Shaft(120.0, 36.0, 1e10);
        Table({{0.0, 5.0}, {200.0, 5.0}});
        Nodes_Of(c.N, 120.0 / (c.N - 1));
        Nodes.NodeSideResist4(2) = 99.0;  // left from before: cleared
        Compute_Side_Resistance_Moments();
        for (int i = 1; i <= c.N + 1; ++i) EXPECT_EQ(Nodes.NodeSideResist4(i), 0.0) << c.N;
    }
}

// Depths outside the table give no term: only pairs whose four depths
// reach into the table carry one.
TEST(SideResistance, PairsOutsideTheTableGetNoTerm) {
    Fresh();
    Opt.b_Side_Resistance_Moment = true;
    Shaft(120.0, 36.0, 1e10);
    Table({{60.0, 4.0}, {120.0, 4.0}});
    Nodes_Of(41, 3.0);
    Compute_Side_Resistance_Moments();
    // Pair (j, j+1) reads the depths of nodes j .. j+3; the table starts at
    // node 21 (60 in). Up to pair (16, 17) all four lie above it.
    for (int j = 2; j <= 16; j += 2) EXPECT_EQ(Nodes.NodeSideResist4(j), 0.0) << j;
    const double b2h = 36.0 * 36.0 / 3.0;
    // (18, 19): only its fourth depth, 0.125 v; (20, 21): 0.875 v + 0.875 v
    // + 0.125 v; (22, 23) on: all four, 2 v.
    EXPECT_NEAR(Nodes.NodeSideResist4(18), 0.125 * 4.0 * b2h, 1e-9);
    EXPECT_NEAR(Nodes.NodeSideResist4(20), 1.875 * 4.0 * b2h, 1e-9);
    EXPECT_NEAR(Nodes.NodeSideResist4(22), 2.0 * 4.0 * b2h, 1e-9);
    EXPECT_NEAR(Nodes.NodeSideResist4(23), -2.0 * 4.0 * b2h, 1e-9);
}

// A shaft b wide of N nodes h apart, so stiff (EI 1e14) that it moves as
// a rigid body, in soil of modulus k whose side resists with v (when
// `side`), pushed by a head shear H with no moment; its couples computed.
void Rigid_Shaft_Pushed(bool side, int N, double h, double b, double k, double v, double H) {
    const double L = (N - 1) * h;
    Fresh();
    Opt.b_Side_Resistance_Moment = side;
    Shaft(L, b, 1e14);
    Table({{0.0, v}, {L, v}});
    Nodes_Of(N, h);
    for (int i = 1; i <= N; ++i) {
        Nodes.NodeEI(i) = 1e14;
        Nodes.NodeSoilModulus(i) = k;
    }
    Controls.i_HeadCondition = HeadCondition::ShearMoment;
    Controls.HeadShear = H;
    Compute_Side_Resistance_Moments();
}

// A short shaft, stiff enough to stay straight (beta L = 0.15), 120 in long
// in 40 increments, springs k = 1000 lb/in^2, free head under H = 1000 lb.
// As a rigid body with the springs lumped on the nodes (h/2 at the two end
// nodes, h elsewhere), y = a + t x satisfies
//   sum w k (a + t x) = H   and   sum w k (a + t x) x = Mc,
// where Mc is the moment of the couples: each of the pairs (2,3) .. (38,39)
// has +C and -C (C = 2 v b^2 / h) on nodes one spacing apart, turned
// against the rotation, so its moment about the head is C h^2.
TEST(SideResistance, ARigidShaftDeflectsLessWithTheCouples) {
    const int N = 41;
    const double L = 120.0, h = 3.0, b = 36.0, k = 1000.0, H = 1000.0, v = 0.2;
    double ytop[2] = {0.0, 0.0};
    for (int on = 0; on <= 1; ++on) {
        Rigid_Shaft_Pushed(on == 1, N, h, b, k, v, H);
        // The couples slip with the rotation of the pass before.
        ASSERT_LT(Passes_To_Rest(), kPassLimit);
        ytop[on] = Nodes.NodeDeflection(1);

        double s0 = 0.0, s1 = 0.0, s2 = 0.0;
        for (int i = 1; i <= N; ++i) {
            const double w = (i == 1 || i == N) ? h / 2.0 : h;
            const double x = (i - 1) * h;
            s0 += w * k;
            s1 += w * k * x;
            s2 += w * k * x * x;
        }
        const double C = 2.0 * v * b * b / h;
        const double Mc = on == 1 ? 19.0 * C * h * h : 0.0;
        const double det = s0 * s2 - s1 * s1;
        const double a = (H * s2 - s1 * Mc) / det;
        const double t = (s0 * Mc - s1 * H) / det;
        ASSERT_LT(t, 0.0);  // the head moves most: the couples keep their sign
        EXPECT_NEAR(Nodes.NodeDeflection(1), a, 0.005 * a) << on;
        EXPECT_NEAR(Nodes.NodeDeflection(N), a + t * L, 0.005 * a) << on;
    }
    EXPECT_LT(ytop[1], 0.7 * ytop[0]);
}

// A shaft whose side can hold it against turning: the couples' limit,
// 19 pairs of 2 v b^2 h each, is 2.5 times the moment H L / 2 that the
// springs need about the head to stand still, so the pairs never slip. The
// shaft then moves without turning, a = H / sum(w k) as a rigid body, and
// the couples carry the springs' moment about the head, each within its
// limit. Taken at the sign of the rotation of the pass before, the full
// couples turned the shaft back and forth without end.
TEST(SideResistance, ASideThatCanHoldTheShaftKeepsItFromTurning) {
    const int N = 41;
    const double L = 120.0, h = 3.0, b = 36.0, k = 1000.0, H = 1000.0, v = 1.0;
    Rigid_Shaft_Pushed(true, N, h, b, k, v, H);
    ASSERT_LT(Passes_To_Rest(), kPassLimit);
    const double sum_wk = k * L;  // h/2 at the two end nodes, h elsewhere
    const double a = H / sum_wk;
    const double needed = a * k * L * L / 2.0;  // the springs' moment about the head
    ASSERT_LT(needed, 0.5 * 19.0 * 2.0 * v * b * b * h);
    EXPECT_NEAR(Nodes.NodeDeflection(1), a, 0.005 * a);
    EXPECT_NEAR(Nodes.NodeDeflection(N), a, 0.005 * a);
    double held = 0.0;
    for (int j = 2; j + 1 < N; j += 2) {
        EXPECT_LT(std::fabs(Nodes.NodeSideTerm4(j)), Nodes.NodeSideResist4(j)) << j;
        EXPECT_EQ(Nodes.NodeSideTerm4(j + 1), -Nodes.NodeSideTerm4(j)) << j;
        held += Nodes.NodeSideTerm4(j) * h * h;  // +term on j, -term one spacing below
    }
    EXPECT_NEAR(std::fabs(held), needed, 0.01 * needed);
}

// A tiny side resistance against none, on a long elastic pile (EI 1e10,
// Es 1000, lambda L = 15) under a head shear H. By reciprocity a couple of
// moment m at depth x moves the head by m times the rotation that a unit
// head shear gives at x; on a long beam on elastic foundation (Hetenyi)
// that rotation is 2 lambda^2 / k exp(-lambda x) (cos lambda x + sin
// lambda x), at most 2 lambda^2 / k, at the head. Each couple opposes the
// rotation, so the head moves back by the sum of m |theta(x)| / H times H:
// between 0 and 2 lambda^2 / k times the sum of the couples' limits, and
// near that sum over the pairs, which all slip but where the rotation
// passes through zero.
TEST(SideResistance, ATinyResistanceMovesTheHeadByItsHandValue) {
    const int N = 201;
    const double h = 6.0, L = (N - 1) * h, b = 24.0, EI = 1e10, k = 1000.0, H = 10000.0, v = 0.01;
    double ytop[2] = {0.0, 0.0};
    for (int on = 0; on <= 1; ++on) {
        Fresh();
        Opt.b_Side_Resistance_Moment = on == 1;
        Shaft(L, b, EI);
        Table({{0.0, v}, {L + h, v}});
        Nodes_Of(N, h);
        for (int i = 1; i <= N; ++i) {
            Nodes.NodeEI(i) = EI;
            Nodes.NodeSoilModulus(i) = k;
        }
        Controls.i_HeadCondition = HeadCondition::ShearMoment;
        Controls.HeadShear = H;
        Compute_Side_Resistance_Moments();
        ASSERT_LT(Passes_To_Rest(), kPassLimit) << on;
        ytop[on] = Nodes.NodeDeflection(1);
    }
    const double lambda = std::pow(k / (4.0 * EI), 0.25);
    EXPECT_NEAR(ytop[0], 2.0 * H * lambda / k, 0.01 * ytop[0]);  // Hetenyi's head deflection
    const double m = 2.0 * v * b * b * h;  // each pair's limit, C h^2
    double bound = 0.0, expected = 0.0;
    for (int j = 2; j + 1 < N; j += 2) {
        const double x = (j - 0.5) * h;  // the pair's middle
        bound += m * 2.0 * lambda * lambda / k;
        expected += m * 2.0 * lambda * lambda / k * std::exp(-lambda * x) *
                    std::fabs(std::cos(lambda * x) + std::sin(lambda * x));
    }
    const double back = ytop[0] - ytop[1];
    EXPECT_GT(back, 0.0);
    EXPECT_LE(back, bound);
    EXPECT_NEAR(back, expected, 0.1 * expected);
}

// An elastic 24-in pipe with 5 psi of side resistance under a 10-kip head
// shear, without thrust and with 100 kips: both cases are solved (the full
// couples at the sign of the last rotation flipped it pass after pass).
TEST(SideResistance, APipeWithFivePsiOfSideResistanceIsSolved) {
    const RunOutput out = Run_Fixture("loads/side_resistance_5_psi.qin");
    EXPECT_EQ(out.result, 0);
    for (const std::string& l : out.report) EXPECT_EQ(l.find("Runtime Error"), std::string::npos) << l;
    int completed = 0;
    for (const std::string& l : out.messages) completed += l.rfind("Completed Analysis for Load Case", 0) == 0;
    EXPECT_EQ(completed, 2);
}

// Side resistance and soil movement together: the pass rebuilds the load
// term from the distributed load, the soil-movement term of the p-y models
// and the signed couples, dropping none of them.
// The couples of sticking pairs hold the deep nodes of a pile in soft clay
// near 1E-5 y50, where the clay's spring once stepped threefold: the nodes
// flipped across the step at every pass, and the case that converges in
// 26 passes without side resistance ran to its limit with it. Each case now
// converges in a few dozen passes.
TEST(SideResistance, DeepNodesInSoftClayNearItsFloorSettle) {
    const RunOutput out = Run_Fixture("loads/side_resistance_soft_clay_floor.qin");
    EXPECT_EQ(out.result, 0);
    int completed = 0;
    for (const std::string& l : out.messages) completed += l.rfind("Completed Analysis for Load Case", 0) == 0;
    EXPECT_EQ(completed, 3);
    for (const std::string& l : out.report) {
        if (l.rfind("Number of iterations  ", 0) == 0) {
            EXPECT_LT(std::stoi(l.substr(l.rfind(' ') + 1)), 50) << l;
        }
    }
}

// An H pile about its weak axis in liquefied sand under a 15.75-kip shear
// on a stiff rotational restraint, solved at a head deflection of about
// 39 in without side resistance. With 0.01 psi the passes turn a pair back
// beyond its slip; held by the spring of its slip it carried hundreds of
// times its full couple, threw the pile's Newton steps ever further, and
// the head passed 10,000 in. The couples only resist: the pile must be
// solved with them, and deflect no more than without them.
TEST(SideResistance, APairTurnedBackBeyondItsSlipDoesNotThrowThePile) {
    const std::string deck = Read_Fixture("loads/side_resistance_turned_back.qin");
    const auto solved = [](const RunOutput& out) {
        int completed = 0;
        for (const std::string& l : out.messages) completed += l.rfind("Completed Analysis for Load Case", 0) == 0;
        for (const std::string& l : out.report) EXPECT_EQ(l.find("Runtime Error"), std::string::npos) << l;
        return completed == 1;
    };
    const std::string on = "UseSideResistanceMoment YES";
    const std::size_t at = deck.find(on);
    ASSERT_NE(at, std::string::npos);
    std::string without = deck;
    without.replace(at, on.size(), "UseSideResistanceMoment NO");
    ASSERT_TRUE(solved(Run_Input(without)));
    const double free_head = Results.CaseHeadDeflection(1);
    ASSERT_TRUE(solved(Run_Input(deck)));
    const double held = Results.CaseHeadDeflection(1);
    EXPECT_GT(held, 0.0);
    EXPECT_LE(held, free_head);
}

// Case 2 of this pipe settles at 92.725 in (92.72537 at a tolerance 1,000
// times tighter), 7 in inside the deflection limit of 100 in. In SI units
// a Newton pass of its creep overshot past the limit, and the case ended
// with runtime error 9 while its US twin was solved: a step that only
// hastens the passes is taken back there, as one that failed its judge.
TEST(SideResistance, ANewtonPassPastTheDeflectionLimitIsTakenBack) {
    const auto case2 = [](const char* fixture) {
        const RunOutput out = Run_Fixture(fixture);
        EXPECT_LE(out.result, 0) << fixture;  // a warning ends a run normally
        EXPECT_TRUE(Results.b_Case_Converged(2)) << fixture;
        return Results.CaseHeadDeflection(2);
    };
    const double us = case2("loads/twin_newton_pass_past_the_limit_us.qin");
    const double si = case2("loads/twin_newton_pass_past_the_limit_si.qin") / kMetresPerInch;
    EXPECT_NEAR(us, 92.72537, 2.0e-5);
    EXPECT_NEAR(si, 92.72537, 2.0e-5);
}

TEST(SideResistance, ThePassKeepsTheSoilMovementTerm) {
    Fresh();
    Opt.b_Side_Resistance_Moment = true;
    Opt.b_Soil_Movement_One = true;
    const int N = 21;
    Nodes_Of(N, 6.0);
    for (int i = 1; i <= N; ++i) {
        Nodes.NodeEI(i) = 1e10;
        Nodes.NodeSoilModulus(i) = 500.0;
        Nodes.NodeDistLoad(i) = 0.5;
        Nodes.NodeSoilMoveLoad(i) = 3.0 + i;
        Nodes.NodeSideResist4(i) = i % 2 == 0 ? 10.0 : -10.0;
        Nodes.NodeDeflection(i) = 1.0 - 0.05 * i;  // falling: every pair turns one way
    }
    Nodes.NodeSideResist4(1) = Nodes.NodeSideResist4(N) = 0.0;
    Controls.i_HeadCondition = HeadCondition::ShearMoment;
    Solve_Beam_Column_Pass(2);
    ASSERT_FALSE(Failed());
    for (int i = 1; i <= N; ++i) {
        const double side = (i == 1 || i >= N - 1) ? 0.0 : (i % 2 == 0 ? -10.0 : 10.0);
        EXPECT_EQ(Nodes.NodeSideTerm4(i), side) << i;
        EXPECT_EQ(Nodes.NodeLateralLoad(i), 0.5 + (3.0 + i) + side) << i;
    }
}

} // namespace
} // namespace quarn::test
