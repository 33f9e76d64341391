// Equilibrium: in every solved state, of a load case under any of the five
// head conditions or of a pushover step, the head shear and moment the run
// reports balance the soil reactions, the tip springs and the distributed
// load along the pile.
//
// Summing the node equations EI y'''' + Q y'' - p = w over the nodes gives
// the head shear as the tip shear less the trapezoidal sum of p + w, exactly
// for central differences; the moment follows by summing once more. The
// tolerances leave room for the last iteration's change only.
#include <cmath>
#include <sstream>

#include "properties/checks.hpp"
#include "properties/property.hpp"

namespace quarn::test {
namespace {

struct Imbalance {
    double force = 0.0, force_scale = 0.0, moment = 0.0, moment_scale = 0.0;
};

// The imbalances of a state whose nodes are in US units, under thrust Q
// (lb), with the pile's distributed load or none.
Imbalance Balance_Of(const std::vector<NodeValues>& n, const Pile& pile, double Q, bool loaded) {
    const int N = int(n.size());
    const double L = n.back().x;
    const double h = L / (N - 1);
    std::vector<double> f(std::size_t(N), 0.0), w(std::size_t(N), 0.0);
    Imbalance b;
    for (int i = 0; i < N; ++i) {
        const double a = std::max(0.0, n[i].x - 0.5 * h), e = std::min(L, n[i].x + 0.5 * h);
        w[i] = loaded ? Load_Integral(pile, a, e) / (e - a) : 0.0;
        f[i] = n[i].p + w[i];
        const double weight = (i == 0 || i == N - 1) ? 0.5 * h : h;
        b.force_scale += weight * (std::fabs(n[i].p) + std::fabs(w[i]));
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
    b.force_scale += std::fabs(n[0].V) + std::fabs(n[N - 1].V);
    b.moment = (n[N - 1].M - n[0].M) - (integral - Q * (n[N - 1].y - n[0].y));
    b.moment_scale = std::fabs(n[0].M) + std::fabs(n[N - 1].M) + integral_abs +
                     std::fabs(Q) * (std::fabs(n[N - 1].y) + std::fabs(n[0].y));
    return b;
}

std::string Describe(const std::string& state, const Imbalance& b, const std::vector<NodeValues>& n) {
    std::ostringstream s;
    s.precision(6);
    s << state << ": head shear " << n.front().V << " lb, head moment " << n.front().M << " in-lb; force imbalance "
      << b.force << " of " << b.force_scale << " lb, moment imbalance " << b.moment << " of " << b.moment_scale
      << " in-lb";
    return s.str();
}

void Check_State(const std::vector<NodeValues>& nodes, const Pile& pile, double Q, bool loaded,
                 const std::string& state, const std::string& deck) {
    const std::vector<NodeValues> n = Nodes_In_US(nodes, pile.si);
    Require(n.size() >= 5, state + ": fewer than 5 nodes in the plot file", deck);
    const Imbalance b = Balance_Of(n, pile, Q, loaded);
    Require(std::fabs(b.force) <= 1.0e-3 * b.force_scale + 1.0e-6 &&
                std::fabs(b.moment) <= 1.0e-2 * b.moment_scale + 1.0e-6,
            Describe(state, b, n), deck);
    // The tip springs act by their curves on the tip's deflection and
    // rotation; none, no shear and no moment.
    const NodeValues& tip = n.back();
    const double y = tip.y, r = (tip.y - n[n.size() - 2].y) / (tip.x - n[n.size() - 2].x);
    const double V = pile.tip_shear.x.empty() ? 0.0 : std::copysign(Curve_At(pile.tip_shear, std::fabs(y)), y);
    const double M = pile.tip_moment.x.empty() ? 0.0 : -std::copysign(Curve_At(pile.tip_moment, std::fabs(r)), r);
    std::ostringstream s;
    s << state << ": the tip carries shear " << tip.V << " lb and moment " << tip.M << " in-lb; its springs give "
      << V << " lb and " << M << " in-lb at deflection " << y << " in and rotation " << r;
    Require(std::fabs(tip.V - V) <= 1.0e-2 * (std::fabs(V) + 1.0e-3 * b.force_scale) + 1.0e-6 &&
                std::fabs(tip.M - M) <= 1.0e-2 * (std::fabs(M) + 1.0e-3 * b.moment_scale) + 1.0e-6,
            s.str(), deck);
}

// Every head condition's shear balances the soil
// (properties/shrunk/equilibrium_condition_5.qin once did not), and so does
// the tip's end under a tip moment spring where the tip node's stiffness
// differs from its neighbour's (properties/shrunk/equilibrium_tip_row.qin:
// 109 lb of 48 kips off, at any tolerance).
QUARN_PROPERTY(Properties, EquilibriumOfEverySolvedState, 12) {
    const Pile pile = *Any_Pile();
    const PileRun run = Run_Pile(pile);
    for (const CaseValues& c : run.cases) {
        if (!c.solved()) continue;
        const PileCase& lc = pile.cases.at(std::size_t(c.number - 1));
        Check_State(c.nodes, pile, lc.thrust, !pile.load_depth.empty(),
                    "load case " + std::to_string(c.number) + " (head condition " + std::to_string(lc.condition) + ")",
                    run.deck);
    }
    for (std::size_t k = 0; k < run.pushover.size(); ++k)
        Check_State(run.pushover[k], pile, pile.cases.front().thrust, false,
                    "pushover step " + std::to_string(k + 1), run.deck);
}

} // namespace
} // namespace quarn::test
