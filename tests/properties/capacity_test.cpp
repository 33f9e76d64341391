// Capacity: no solved state carries a moment above the top of its section's
// moment curve at the case's thrust, beyond a small tolerance; so a head
// moment above it is no solution. Sections of steel, concrete and elastic-
// plastic kinds have such a top; an elastic section has none.
#include <cmath>
#include <optional>
#include <sstream>

#include "properties/checks.hpp"
#include "properties/property.hpp"

namespace quarn::test {
namespace {

constexpr double kInM = 0.0254;
constexpr double kLb = 4.4482216152605e-3;
constexpr double kTolerance = 5e-3;  // of the top of the curve

bool Has_Capacity(SectionKind k) { return k != SectionKind::Elastic; }

// The top of section s's curve (1-based) at the thrust (lb), in-lb; none
// when the run wrote no curve at that thrust.
std::optional<double> Top_Of_Curve(const PileRun& run, bool si, int s, double thrust) {
    const double t = si ? thrust * kLb : thrust / 1000.0;  // kN or kips
    for (const SectionCurve& c : run.curves) {
        if (c.section != s || std::fabs(c.thrust - t) > 1e-3 * std::max(1.0, std::fabs(t))) continue;
        double top = 0.0;
        for (double m : c.moments) top = std::max(top, std::fabs(m));
        return si ? top / (kLb * kInM) : top * 1000.0;
    }
    return std::nullopt;
}

// The sections (1-based) a node at depth x (in) stands in: two on their
// common end.
std::vector<int> Sections_At(const Pile& p, double x) {
    std::vector<int> s;
    double top = 0.0;
    for (std::size_t k = 0; k < p.sections.size(); ++k) {
        const double bottom = top + 12.0 * p.sections[k].length;
        if (x >= top - 1e-6 && x <= bottom + 1e-6) s.push_back(int(k + 1));
        top = bottom;
    }
    return s;
}

// A head moment above the top of the curve is no solution, and no solved
// node stands above its curve (properties/shrunk/capacity.qin was solved).
QUARN_PROPERTY(Properties, NoMomentAboveTheTopOfItsCurve, 10) {
    Pile pile = *Any_Pile();
    pile.si = false;
    pile.pushover_to = 0.0;
    RC_PRE(Has_Capacity(pile.sections.front().kind));
    pile.si = *Uniform(0, 1) == 1;
    // The curves of the first run give the head moments of the second one,
    // around the head section's top.
    const PileRun first = Run_Pile(pile);
    for (PileCase& c : pile.cases) {
        if (c.condition != 1 && c.condition != 4) continue;
        const std::optional<double> top = Top_Of_Curve(first, pile.si, 1, c.thrust);
        if (!top || *Uniform(0, 1) == 0) continue;
        c.v2 = *top * (0.5 + 0.05 * *Uniform(0, 20)) * (*Uniform(0, 1) == 0 ? -1.0 : 1.0);
    }
    const PileRun run = Run_Pile(pile);
    for (const CaseValues& c : run.cases) {
        if (!c.solved()) continue;
        const double thrust = pile.cases.at(std::size_t(c.number - 1)).thrust;
        const std::vector<NodeValues> n = Nodes_In_US(c.nodes, pile.si);
        for (std::size_t i = 0; i < n.size(); ++i) {
            double top = 0.0;
            bool limited = true;
            for (int s : Sections_At(pile, n[i].x)) {
                const std::optional<double> t = Top_Of_Curve(run, pile.si, s, thrust);
                if (!Has_Capacity(pile.sections[std::size_t(s - 1)].kind) || !t) limited = false;
                else top = std::max(top, *t);
            }
            if (!limited) continue;
            std::ostringstream what;
            what.precision(8);
            what << "load case " << c.number << " is solved with a moment of " << n[i].M << " in-lb at node " << i + 1
                 << " (depth " << n[i].x / 12.0 << " ft), above the top of its curve, " << top << " in-lb";
            Require(std::fabs(n[i].M) <= top * (1.0 + kTolerance), what.str(), run.deck);
        }
    }
}

} // namespace
} // namespace quarn::test
