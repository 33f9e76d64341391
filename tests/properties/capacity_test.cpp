// Capacity: no solved state carries a moment above the top of its section's
// moment curve at the case's thrust, beyond a small tolerance; so a head
// moment above it is no solution. Sections of steel, concrete and elastic-
// plastic kinds have such a top; an elastic section has none.
#include <cmath>
#include <sstream>

#include "properties/checks.hpp"
#include "properties/property.hpp"

namespace quarn::test {
namespace {

constexpr double kTolerance = 5e-3;  // of the top of the curve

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
