// Equilibrium: in every solved state, of a load case under any of the five
// head conditions or of a pushover step, the head shear and moment the run
// reports balance the soil reactions, the side couples, the tip springs and
// the distributed load along the pile.
//
// Summing the node equations EI y'''' + Q y'' - p = w over the nodes gives
// the head shear as the tip shear less the trapezoidal sum of p + w, exactly
// for central differences; the moment follows by summing once more.
//
// What a solved state may leave unbalanced comes from the solve's own
// tolerance: the iteration stops once no deflection changed by more than
// it, and the last pass solved the equations with the springs of the pass
// before. On a p-y curve that bends over, a change dy of deflection moves
// the reaction of a secant spring Es = p / y by at most Es dy, and a node's
// moment by at most EI 4 dy / h^2 where its stiffness follows its moment;
// the plot file's eight digits add their rounding.
#include <cmath>
#include <sstream>

#include "properties/checks.hpp"
#include "properties/property.hpp"

namespace quarn::test {
namespace {

// A pair of increments whose side rotates by less than this (rad) takes a
// share of its couple in proportion; beyond it the whole couple.
constexpr double kSideSlipRotation = 1e-6;
// The relative rounding of a number of the plot file (ES15.7).
constexpr double kPrinted = 5e-8;

struct Imbalance {
    double force = 0.0, force_allowed = 0.0, moment = 0.0, moment_allowed = 0.0;
};

// Whether the soil at depth x (in) answers linearly: an elastic subgrade.
bool Linear_Soil_At(const Pile& p, double x) {
    for (const SoilLayer& L : p.layers)
        if (x >= 12.0 * L.top - 1e-6 && x <= 12.0 * L.bottom + 1e-6) return L.model == SoilModel::ElasticSubgrade;
    return true;  // above the ground: no soil
}

// The unit side resistance at depth x (in) of the pile's table: from the
// ground to a foot below the tip.
double Side_Resistance_At(const Pile& p, double x) {
    const double ground = 12.0 * p.layers.front().top;
    return x >= ground - 1e-6 * std::max(1.0, ground) && x <= 12.0 * (p.Length() + 1.0) ? p.side_resistance : 0.0;
}

// The imbalances of a state whose nodes are in US units, under thrust Q
// (lb), with the pile's distributed load or none, and what the solve may
// leave of them.
Imbalance Balance_Of(const std::vector<NodeValues>& n, const Pile& pile, double Q, bool loaded) {
    const int N = int(n.size());
    const double L = n.back().x;
    const double h = L / (N - 1);
    const double tol = pile.tolerance;
    std::vector<double> f(std::size_t(N), 0.0), w(std::size_t(N), 0.0);
    Imbalance b;
    double force_scale = 0.0, soil_force = 0.0, soil_moment = 0.0;
    const double cos_batter = std::cos(pile.batter * 3.14159265358979323846 / 180.0);
    for (int i = 0; i < N; ++i) {
        const double a = std::max(0.0, n[i].x - 0.5 * h), e = std::min(L, n[i].x + 0.5 * h);
        w[i] = loaded ? Load_Integral(pile, a, e) / (e - a) : 0.0;
        f[i] = n[i].p + w[i];
        const double weight = (i == 0 || i == N - 1) ? 0.5 * h : h;
        force_scale += weight * (std::fabs(n[i].p) + std::fabs(w[i]));
        const double relative = n[i].y - Movement_At(pile, n[i].x * cos_batter);
        if (!Linear_Soil_At(pile, n[i].x * cos_batter) && std::fabs(relative) > 0.0) {
            const double share = weight * std::fabs(n[i].p / relative) * tol;
            soil_force += share;
            soil_moment += share * (L - n[i].x + h);
        }
    }
    // The side couples, a pair of opposite loads on nodes a and a + 1 for
    // a = 1, 3, ...: the whole couple against a pair's rotation beyond its
    // slip, a share in proportion within it. A rotation known only to the
    // tolerance (and the printed digits) leaves the share between bounds.
    double couple_moment = 0.0;
    if (pile.side_resistance > 0.0) {
        const double slip = 2.0 * h * kSideSlipRotation;
        for (int a = 1; a + 2 < N; a += 2) {
            double v[4];
            for (int k = 0; k < 4; ++k) v[k] = a + k < N ? Side_Resistance_At(pile, (a + k) * h * cos_batter) : 0.0;
            const double S = ((v[0] + v[1] + v[2] + v[3]) * 0.5 + v[1] + v[2]) * 0.25 + (v[1] + v[2]) * 0.5;
            const double width = pile.Width_At((a + 1) * h);
            const double C = S * width * width / h;  // lb/in on each node
            const double dy = n[a + 2].y - n[a].y;
            const double known = 2.0 * tol + kPrinted * (std::fabs(n[a + 2].y) + std::fabs(n[a].y));
            const auto share = [&](double r) { return std::clamp(r / slip, -1.0, 1.0); };
            const double lo = share(dy - known), hi = share(dy + known);
            f[a] += 0.5 * (lo + hi) * C;
            f[a + 1] -= 0.5 * (lo + hi) * C;
            couple_moment += 0.5 * (hi - lo) * C * h * h;
        }
    }
    // The shear between nodes j and j + 1, from the head down.
    double D = n[0].V + 0.5 * h * f[0], integral = 0.0, integral_abs = 0.0;
    for (int j = 0; j + 1 < N; ++j) {
        if (j > 0) D += h * f[j];
        integral += h * D;
        integral_abs += h * std::fabs(D);
    }
    const double tip_shear = D + 0.5 * h * f[N - 1];
    b.force = n[N - 1].V - tip_shear;
    force_scale += std::fabs(n[0].V) + std::fabs(n[N - 1].V);
    b.moment = (n[N - 1].M - n[0].M) - (integral - Q * (n[N - 1].y - n[0].y));
    const double moment_scale = std::fabs(n[0].M) + std::fabs(n[N - 1].M) + integral_abs +
                                std::fabs(Q) * (std::fabs(n[N - 1].y) + std::fabs(n[0].y));
    // The moments at the ends move with their stiffness where it follows
    // the moment, by EI 4 dy / h^2.
    double stiffness_moment = 0.0;
    for (const NodeValues* e : {&n.front(), &n.back()}) {
        bool follows = false;
        for (int s : Sections_At(pile, e->x))
            follows = follows || (pile.computed_stiffness && pile.sections[std::size_t(s - 1)].Has_Capacity());
        if (follows) stiffness_moment += 4.0 * tol / (h * h) * std::fabs(e->EI);
    }
    b.force_allowed = soil_force + N * kPrinted * force_scale + 1e-9;
    b.moment_allowed = soil_moment + couple_moment + stiffness_moment + std::fabs(Q) * 2.0 * tol +
                       N * kPrinted * moment_scale + 1e-9;
    return b;
}

std::string Describe(const std::string& state, const Imbalance& b, const std::vector<NodeValues>& n) {
    std::ostringstream s;
    s.precision(6);
    s << state << ": head shear " << n.front().V << " lb, head moment " << n.front().M << " in-lb; force imbalance "
      << b.force << " lb (allowed " << b.force_allowed << "), moment imbalance " << b.moment << " in-lb (allowed "
      << b.moment_allowed << ")";
    return s.str();
}

// The largest slope of a tip curve between its points.
double Steepest(const TipCurve& c) {
    double x0 = 0.0, v0 = 0.0, k = 0.0;
    for (std::size_t j = 0; j < c.x.size(); ++j) {
        k = std::max(k, std::fabs((c.value[j] - v0) / (c.x[j] - x0)));
        x0 = c.x[j];
        v0 = c.value[j];
    }
    return k;
}

void Check_State(const std::vector<NodeValues>& nodes, const Pile& pile, double Q, bool loaded,
                 const std::string& state, const std::string& deck) {
    const std::vector<NodeValues> n = Nodes_In_US(nodes, pile.si);
    Require(n.size() >= 5, state + ": fewer than 5 nodes in the plot file", deck);
    const Imbalance b = Balance_Of(n, pile, Q, loaded);
    Require(std::fabs(b.force) <= b.force_allowed && std::fabs(b.moment) <= b.moment_allowed, Describe(state, b, n),
            deck);
    // The tip springs act by their curves on the tip's deflection and
    // rotation; none, no shear and no moment. The last pass moved the
    // deflection by the tolerance at most, and the rotation by twice it
    // over an increment.
    const NodeValues& tip = n.back();
    const NodeValues& above = n[n.size() - 2];
    const double h = tip.x - above.x;
    const double y = tip.y, r = (tip.y - above.y) / h;
    const double V = pile.tip_shear.x.empty() ? 0.0 : std::copysign(Curve_At(pile.tip_shear, std::fabs(y)), y);
    const double M = pile.tip_moment.x.empty() ? 0.0 : -std::copysign(Curve_At(pile.tip_moment, std::fabs(r)), r);
    const double dy = pile.tolerance + kPrinted * std::fabs(y);
    const double dr = (2.0 * pile.tolerance + kPrinted * (std::fabs(tip.y) + std::fabs(above.y))) / h;
    const double V_allowed = (pile.tip_shear.x.empty() ? 0.0 : Steepest(pile.tip_shear) * dy) +
                             kPrinted * (std::fabs(V) + std::fabs(tip.V)) + 1e-9;
    const double M_allowed = (pile.tip_moment.x.empty() ? 0.0 : Steepest(pile.tip_moment) * dr) +
                             kPrinted * (std::fabs(M) + std::fabs(tip.M)) + 1e-9;
    std::ostringstream s;
    s << state << ": the tip carries shear " << tip.V << " lb and moment " << tip.M << " in-lb; its springs give "
      << V << " lb and " << M << " in-lb at deflection " << y << " in and rotation " << r;
    Require(std::fabs(tip.V - V) <= V_allowed && std::fabs(tip.M - M) <= M_allowed, s.str(), deck);
}

// Every head condition's shear balances the soil
// (properties/shrunk/equilibrium_condition_5.qin once did not), and so does
// the tip's end under a tip moment spring where the tip node's stiffness
// differs from its neighbour's (properties/shrunk/equilibrium_tip_row.qin:
// 109 lb of 48 kips off, at any tolerance).
QUARN_PROPERTY(Properties, EquilibriumOfEverySolvedState, 100, 50) {
    const Pile pile = *Any_Pile();
    const PileRun run = Run_Pile(pile);
    bool judged = !run.pushover.empty();
    for (const CaseValues& c : run.cases) {
        if (!c.solved()) continue;
        judged = true;
        const PileCase& lc = pile.cases.at(std::size_t(c.number - 1));
        Check_State(c.nodes, pile, lc.thrust, !pile.load_depth.empty(),
                    "load case " + std::to_string(c.number) + " (head condition " + std::to_string(lc.condition) + ")",
                    run.deck);
    }
    for (std::size_t k = 0; k < run.pushover.size(); ++k)
        Check_State(run.pushover[k], pile, pile.cases.front().thrust, false,
                    "pushover step " + std::to_string(k + 1), run.deck);
    if (judged) Judged();
}

// The same balance on a short pile on a stiff tip moment spring, where
// the tip node and its neighbour bend alike but their sections' curves
// give them different stiffnesses: the tip's row must balance the moment
// its neighbour prints.
QUARN_PROPERTY(Properties, EquilibriumAtTheTipOfAPileOnSprings, 100, 50) {
    const Pile pile = *Tip_Spring_Pile();
    const PileRun run = Run_Pile(pile);
    bool judged = false;
    for (const CaseValues& c : run.cases) {
        if (!c.solved()) continue;
        judged = true;
        const PileCase& lc = pile.cases.at(std::size_t(c.number - 1));
        Check_State(c.nodes, pile, lc.thrust, false, "load case " + std::to_string(c.number), run.deck);
    }
    if (judged) Judged();
}

} // namespace
} // namespace quarn::test
