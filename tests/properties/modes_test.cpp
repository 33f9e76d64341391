// The analysis modes against load cases: every run of the pile-head
// stiffness matrix is a load case of the same head condition and values,
// and an LRFD combination with resistance factors 1 is the load case of its
// factored loads: the two agree to what the iteration leaves and the plot
// file's digits. A linear pile's matrix is also
// judged against the closed form of a beam on elastic subgrade.
#include <array>
#include <cmath>
#include <sstream>

#include "properties/checks.hpp"
#include "properties/property.hpp"

namespace quarn::test {
namespace {

constexpr double kInM = 0.0254;
constexpr double kLb = 4.4482216152605e-3;
// The relative rounding of a number of the plot file (ES15.7).
constexpr double kPrinted = 5e-8;

// A level of the stiffness matrix in US units: the head shear and moment of
// its deflection run (rotation held at 0) and of its rotation run
// (deflection held at 0), and the four terms.
struct Level {
    double V_deflected, M_deflected, V_rotated, M_rotated;
    double K22, K23, K32, K33;
};

Level Level_In_US(const std::vector<double>& r, bool si) {
    const double force = si ? 1.0 / kLb : 1.0, moment = si ? 1.0 / (kLb * kInM) : 1.0;
    const double length = si ? 1.0 / kInM : 1.0;
    Level l;
    l.K22 = r.at(2) * force / length;
    l.K23 = r.at(3) * force;
    l.K32 = r.at(4) * moment / length;
    l.K33 = r.at(5) * moment;
    const double y = r.at(6) * length, theta = r.at(7);
    l.V_deflected = r.at(0) * force;
    l.M_deflected = l.K32 * y;
    l.V_rotated = l.K23 * theta;
    l.M_rotated = r.at(1) * moment;
    return l;
}

// Whether two values agree to `leftover` and the rounding of the plot
// file's numbers they were read or formed from: `digits` printed numbers go
// into each.
bool Agree(double a, double b, int digits, double leftover) {
    return std::fabs(std::fabs(a) - std::fabs(b)) <=
           leftover + digits * kPrinted * (std::fabs(a) + std::fabs(b)) + 1e-9;
}

// Whether the soil at depth x (in) answers linearly: an elastic subgrade.
bool Linear_Soil_At(const Pile& p, double x) {
    for (const SoilLayer& L : p.layers)
        if (x >= 12.0 * L.top - 1e-6 && x <= 12.0 * L.bottom + 1e-6) return L.model == SoilModel::ElasticSubgrade;
    return true;  // above the ground: no soil
}

// What two solved states of one pile, each stopped by the iteration within
// E = 2 tolerances of its answer (so within 2 E of each other), may differ
// by in head shear and moment: a spring Es = p / y (secant, on a curve that
// bends over) moves its reaction by at most Es 2 E, and a node whose
// stiffness follows its moment its moment by EI 4 (2 E) / h^2.
struct Leftover {
    double shear = 0.0, moment = 0.0;
};
Leftover Leftover_Of(const Pile& pile, const std::vector<NodeValues>& n) {
    const double dy = 2.0 * 2.0 * pile.tolerance;
    const double h = n.back().x / double(n.size() - 1);
    const double cos_batter = std::cos(pile.batter * 3.14159265358979323846 / 180.0);
    // A linear pile is solved exactly in its second pass; otherwise the
    // deflections the iteration leaves move every spring's reaction.
    bool linear = true;
    for (const NodeValues& v : n) linear = linear && Linear_Soil_At(pile, v.x * cos_batter);
    for (const PileSection& s : pile.sections) linear = linear && !(pile.computed_stiffness && s.Has_Capacity());
    Leftover l;
    if (linear) return l;
    for (std::size_t i = 0; i < n.size(); ++i) {
        const double relative = n[i].y - Movement_At(pile, n[i].x * cos_batter);
        if (relative == 0.0) continue;
        const double weight = (i == 0 || i + 1 == n.size()) ? 0.5 * h : h;
        const double share = weight * std::fabs(n[i].p / relative) * dy;
        l.shear += share;
        l.moment += share * (n[i].x + h);
    }
    for (int s : Sections_At(pile, n.front().x))
        if (pile.computed_stiffness && pile.sections[std::size_t(s - 1)].Has_Capacity())
            l.moment += 4.0 * dy / (h * h) * std::fabs(n.front().EI);
    return l;
}

// Each run of the stiffness matrix is a load case of head condition 5 (the
// deflection and the slope given) at the values of its level and the
// thrust of load case 1: their head shears and moments agree. A level the
// matrix lacks (its run refused) has a run that is refused as a load case
// too.
//
// A curve that falls gives a pile two states: vuggy limestone's (the rock
// fails brittly) holding or failed, a concrete section's moment (a tensile
// strength given, the fall not evened out) before or after cracking. Which
// one a run finds depends on where its iteration starts, and the matrix's
// runs start from the state the run before left rather than from the soil
// at rest and the uncracked section (a cased shaft over vuggy limestone:
// head shear 1,079 kN at 6.35 mm in the matrix, 1,255 kN as a load case,
// properties/shrunk/stiffness_run_vuggy_limestone.qin; a prestressed pile:
// 14,493 lb at 0.15 in, 14,610 lb as a load case, and 15,835 lb in both
// with the fall evened out, properties/shrunk/stiffness_run_falling_curve.qin).
// Such piles are not judged.
//
// Nor are piles in massive rock: its curves depend on the pile's bending
// stiffness, and the matrix's runs keep the curves' set-up of the last load
// case, at that case's thrust, not of load case 1, whose thrust they carry
// (a drilled shaft: head shear 327,826 lb at 0.5 in in the matrix, 327,591
// lb as a load case at any tolerance, and 327,591 in the matrix too once
// the last case has load case 1's thrust,
// properties/shrunk/stiffness_run_massive_rock_seed777.qin).
//
// Open, the iteration's: a load case 15 lb (0.06 %) from its own answer at
// a 10,000 times tighter tolerance, where the matrix's run stands on it
// (properties/shrunk/stiffness_run_tolerance_seed1.qin, and
// stiffness_run_tolerance_seed777.qin: 11.6 lb of 17,507); a matrix's
// rotation run that runs out of iterations where the load case converges
// (properties/shrunk/stiffness_run_iterations_seed2.qin).
QUARN_PROPERTY(Properties, EachStiffnessMatrixRunIsALoadCase, 100, 40) {
    const Pile pile = *Stiffness_Pile();
    for (const SoilLayer& L : pile.layers)
        RC_PRE(L.model != SoilModel::VuggyLimestone && L.model != SoilModel::MassiveRock);
    for (const PileSection& s : pile.sections) RC_PRE(s.tensile_strength == 0.0);
    const PileRun run = Run_Pile(pile);
    // A run that ended before the matrix (a load case's thrust above a
    // section's capacity, for one) has no matrix to judge.
    bool computed = false;
    for (const std::string& line : run.out.plot) computed = computed || line.find("Line 14:") != std::string::npos;
    if (!computed) return;
    const Modes& m = pile.modes;
    const int n = m.kmatrix_levels;
    Pile twin = pile;
    twin.modes = {};
    twin.cases.clear();
    for (int j = 1; j <= n; ++j) {
        const double Q = pile.cases.front().thrust;
        twin.cases.push_back({5, m.kmatrix_deflection * j / n, 0.0, Q});
        twin.cases.push_back({5, 0.0, m.kmatrix_rotation * j / n, Q});
    }
    const PileRun cases = Run_Pile(twin);
    const std::string decks = run.deck + "--- its runs as load cases\n" + cases.deck;
    Require(int(run.kmatrix.size()) <= n, "the matrix has more levels than were asked", decks);
    bool judged = false;
    for (int j = 1; j <= n; ++j) {
        const CaseValues* a = cases.Case(2 * j - 1);
        const CaseValues* b = cases.Case(2 * j);
        const bool both = a != nullptr && a->solved() && b != nullptr && b->solved();
        if (j > int(run.kmatrix.size())) {
            // The matrix ends at its first run without a solution.
            Require(!both || j > int(run.kmatrix.size()) + 1,
                    "level " + std::to_string(j) + " is missing from the matrix, and both its runs are solved " +
                        "as load cases",
                    decks);
            continue;
        }
        Require(both, "level " + std::to_string(j) + " of the matrix is computed, and a run of it is refused as " +
                          "a load case",
                decks);
        const Level l = Level_In_US(run.kmatrix[std::size_t(j - 1)], pile.si);
        const NodeValues ha = In_US(a->nodes.front(), pile.si), hb = In_US(b->nodes.front(), pile.si);
        std::ostringstream s;
        s.precision(9);
        s << "level " << j << ": the matrix's runs give head shear " << l.V_deflected << " lb and moment "
          << l.M_deflected << " in-lb at deflection, " << l.V_rotated << " lb and " << l.M_rotated
          << " in-lb at rotation; the load cases " << ha.V << ", " << ha.M << ", " << hb.V << " and " << hb.M;
        const Leftover la = Leftover_Of(pile, Nodes_In_US(a->nodes, pile.si)),
                       lb = Leftover_Of(pile, Nodes_In_US(b->nodes, pile.si));
        s << " (the iteration may leave " << la.shear << " lb, " << la.moment << " in-lb, " << lb.shear
          << " lb and " << lb.moment << " in-lb)";
        Require(Agree(l.V_deflected, ha.V, 1, la.shear) && Agree(l.M_deflected, ha.M, 3, la.moment) &&
                    Agree(l.V_rotated, hb.V, 3, lb.shear) && Agree(l.M_rotated, hb.M, 1, lb.moment),
                s.str(), decks);
        judged = true;
    }
    if (judged) Judged();
}

// The head stiffnesses of a uniform elastic pile of length L in a uniform
// subgrade Es = k b, free at its tip: y'''' + 4 beta^4 y = 0 with
// beta^4 = Es / (4 EI), the head's deflection and rotation given. The
// solution is sum c_j f_j over f = e^(-t) cos t, e^(-t) sin t at t = beta x
// and the same at t = beta (L - x) (each decays from its own end, so the
// system stays well conditioned on a long pile). Returns K22, K23 (= K32)
// and K33: the head shear and moment per unit deflection and rotation.
std::array<double, 3> Beam_On_Subgrade(double EI, double Es, double L) {
    const double beta = std::pow(Es / (4.0 * EI), 0.25);
    // The n-th x-derivative of basis j at x, divided by beta^n.
    const auto d = [&](int j, int n, double x) {
        const bool head = j < 2;
        const double t = head ? beta * x : beta * (L - x);
        // (-1 + i)^n from the head's end, (1 - i)^n from the tip's.
        double re = 1.0, im = 0.0;
        for (int k = 0; k < n; ++k) {
            const double r = head ? -re - im : re + im, i = head ? re - im : im - re;
            re = r;
            im = i;
        }
        const double e = std::exp(-t), c = std::cos(t), s = std::sin(t);
        // (re + i im) e^(-t) (cos t + i sin t): its real or imaginary part.
        return j % 2 == 0 ? e * (re * c - im * s) : e * (re * s + im * c);
    };
    const auto solve = [&](double y0, double theta0) {
        // Rows: y(0), y'(0)/beta, y''(L), y'''(L); unknowns c_0..c_3.
        double a[4][5];
        for (int j = 0; j < 4; ++j) {
            a[0][j] = d(j, 0, 0.0);
            a[1][j] = d(j, 1, 0.0);
            a[2][j] = d(j, 2, L);
            a[3][j] = d(j, 3, L);
        }
        a[0][4] = y0;
        a[1][4] = theta0 / beta;
        a[2][4] = a[3][4] = 0.0;
        for (int k = 0; k < 4; ++k) {  // Gaussian elimination, partial pivoting
            int p = k;
            for (int r = k + 1; r < 4; ++r)
                if (std::fabs(a[r][k]) > std::fabs(a[p][k])) p = r;
            for (int c = 0; c < 5; ++c) std::swap(a[k][c], a[p][c]);
            for (int r = k + 1; r < 4; ++r) {
                const double f = a[r][k] / a[k][k];
                for (int c = k; c < 5; ++c) a[r][c] -= f * a[k][c];
            }
        }
        double c[4];
        for (int k = 3; k >= 0; --k) {
            c[k] = a[k][4];
            for (int j = k + 1; j < 4; ++j) c[k] -= a[k][j] * c[j];
            c[k] /= a[k][k];
        }
        double m = 0.0, v = 0.0;  // EI y''(0) and EI y'''(0)
        for (int j = 0; j < 4; ++j) {
            m += c[j] * d(j, 2, 0.0) * beta * beta * EI;
            v += c[j] * d(j, 3, 0.0) * beta * beta * beta * EI;
        }
        return std::array<double, 2>{std::fabs(v), std::fabs(m)};
    };
    const std::array<double, 2> pushed = solve(1.0, 0.0), turned = solve(0.0, 1.0);
    return {pushed[0], turned[0], turned[1]};
}

// The closed form on what it must give: a long pile's head stiffnesses are
// the semi-infinite beam's 4 EI beta^3, 2 EI beta^2 and 2 EI beta, with
// K32 = K23 by reciprocity.
TEST(Properties, TheBeamOnSubgradeOracleGivesTheLongPilesStiffness) {
    const double EI = 7.0e10, Es = 2400.0, beta = std::pow(Es / (4.0 * EI), 0.25);
    const std::array<double, 3> K = Beam_On_Subgrade(EI, Es, 20.0 / beta);
    EXPECT_NEAR(K[0] / (4.0 * EI * beta * beta * beta), 1.0, 1e-9);
    EXPECT_NEAR(K[1] / (2.0 * EI * beta * beta), 1.0, 1e-9);
    EXPECT_NEAR(K[2] / (2.0 * EI * beta), 1.0, 1e-9);
    // A short pile is a rigid body on springs: K22 = Es L, K33 = Es L^3 / 3.
    const double L = 0.1 / beta;
    const std::array<double, 3> rigid = Beam_On_Subgrade(EI, Es, L);
    EXPECT_NEAR(rigid[0] / (Es * L), 1.0, 1e-3);
    EXPECT_NEAR(rigid[1] / (Es * L * L / 2.0), 1.0, 1e-3);
    EXPECT_NEAR(rigid[2] / (Es * L * L * L / 3.0 + 0.0), 1.0, 1e-3);
}

// A uniform elastic pipe in a uniform elastic subgrade: the matrix is
// symmetric and that of the beam on elastic subgrade, to what the
// difference scheme leaves. Central differences err by C (eta)^2 with
// eta = h max(beta, 1/L), the increment against the shorter of the
// solution's length scales (its decay length, or the pile): the scheme
// moves the decay rate beta by (beta h)^2 / 12, so K22 (~ beta^3) by
// (beta h)^2 / 4; the head's shear stencil adds h^2 / 4 y''''' ((beta h)^2
// / 2) and its slope stencil h^2 / 6 y''' ((beta h)^2 / 3); at most 1.1
// (beta h)^2 together. Twice that, 2.2 eta^2, leaves room for the next
// order at eta <= 0.3, and for the tip's stencils on a short pile.
QUARN_PROPERTY(Properties, ALinearPilesStiffnessMatrixIsThatOfABeamOnElasticSubgrade, 100, 90) {
    const Pile pile = *Uniform_Linear_Pile();
    const PileRun run = Run_Pile(pile);
    Require(int(run.kmatrix.size()) == pile.modes.kmatrix_levels, "the matrix of a linear pile is incomplete",
            run.deck);
    const PileSection& s = pile.sections.front();
    const double d = s.diameter - 2.0 * s.wall;
    const double EI = s.E * 3.14159265358979323846 / 64.0 * (s.diameter * s.diameter * s.diameter * s.diameter -
                                                             d * d * d * d);
    const double Es = pile.layers.front().k[0] * s.diameter, L = 12.0 * s.length;
    const double beta = std::pow(Es / (4.0 * EI), 0.25), h = L / pile.increments;
    const double eta = h * std::max(beta, 1.0 / L), allowed = 2.2 * eta * eta;
    const std::array<double, 3> K = Beam_On_Subgrade(EI, Es, L);
    for (std::size_t j = 0; j < run.kmatrix.size(); ++j) {
        const Level l = Level_In_US(run.kmatrix[j], pile.si);
        std::ostringstream t;
        t.precision(8);
        t << "level " << j + 1 << ": K22 " << l.K22 << ", K23 " << l.K23 << ", K32 " << l.K32 << ", K33 " << l.K33
          << "; the beam on elastic subgrade's " << K[0] << ", " << K[1] << ", " << K[1] << ", " << K[2]
          << " (beta h " << beta * h << ", beta L " << beta * L << ", allowed " << allowed << " of each)";
        const auto near = [&](double a, double b) { return std::fabs(a - b) <= allowed * b; };
        Require(near(l.K22, K[0]) && near(l.K23, K[1]) && near(l.K32, K[1]) && near(l.K33, K[2]), t.str(),
                run.deck);
        Require(std::fabs(l.K23 - l.K32) <= allowed * 0.5 * (l.K23 + l.K32), "not symmetric: " + t.str(),
                run.deck);
    }
    Judged();
}

// An LRFD combination with resistance factors 1 is the load case of head
// condition 1 whose shear, moment and thrust are its factored loads,
// summed by hand (a battered pile's turned across and along its axis): the
// same completion and the same nodes.
// Open, the iteration's: properties/shrunk/lrfd_combination_cycle_seed2.qin
// and its load case, _load_case.qin: both runs' passes alternate 1.2 in
// apart; the load case's states repeat exactly, so Newton's check is asked
// and finds 5.3108 in, the combination's drift in their last bits and run
// out of iterations.
QUARN_PROPERTY(Properties, AnLrfdCombinationIsTheLoadCaseOfItsFactoredLoads, 100, 40) {
    const Pile pile = *Lrfd_Pile();
    Pile twin = pile;
    twin.modes = {};
    const PileRun run = Run_Pile(pile);
    // A combination whose thrust exceeds a section's axial capacity ends
    // an LRFD run (runtime error 26) before any is analysed; a load case
    // has no such check.
    constexpr std::int32_t kThrustAboveCapacity = 226;
    if (run.out.result == kThrustAboveCapacity) return;
    const PileRun cases = Run_Pile(twin);
    const std::string decks = run.deck + "--- its combinations as load cases\n" + cases.deck;
    bool judged = false;
    for (std::size_t c = 0; c < pile.cases.size(); ++c) {
        const int number = int(c + 1);
        const CaseValues* a = run.Case(number);
        const CaseValues* b = cases.Case(number);
        const std::string what = "combination " + std::to_string(number);
        if (a == nullptr && b == nullptr) continue;  // an input both runs refuse
        Require(a != nullptr && b != nullptr, what + " or its load case has no record", decks);
        Require(a->completion == b->completion,
                what + " has completion " + std::to_string(a->completion) + ", its load case " +
                    std::to_string(b->completion),
                decks);
        if (!a->solved()) continue;
        Require(a->nodes.size() == b->nodes.size(), what + ": the runs have different numbers of nodes", decks);
        const std::vector<NodeValues> x = Nodes_In_US(a->nodes, pile.si), z = Nodes_In_US(b->nodes, pile.si);
        const double y_scale = Largest(x, [](const NodeValues& v) { return v.y; });
        const double M_scale = Largest(x, [](const NodeValues& v) { return v.M; });
        // Each within two tolerances of the answer, unless the pile is
        // linear; the moments by what that leaves of the head's (the
        // largest a leftover bends, summed from the head).
        const Leftover l = Leftover_Of(pile, z);
        const double dy = l.shear > 0.0 || l.moment > 0.0 ? 2.0 * 2.0 * pile.tolerance : 0.0;
        for (std::size_t i = 0; i < x.size(); ++i) {
            std::ostringstream s;
            s.precision(9);
            s << what << ", node " << i + 1 << ": deflection " << x[i].y << " in, moment " << x[i].M
              << " in-lb; its load case " << z[i].y << " and " << z[i].M << " (the iteration may leave " << dy
              << " in and " << l.moment << " in-lb)";
            Require(std::fabs(x[i].y - z[i].y) <= dy + 4 * kPrinted * y_scale + 1e-12 &&
                        std::fabs(x[i].M - z[i].M) <= l.moment + 4 * kPrinted * M_scale + 1e-9,
                    s.str(), decks);
        }
        judged = true;
    }
    if (judged) Judged();
}

} // namespace
} // namespace quarn::test
