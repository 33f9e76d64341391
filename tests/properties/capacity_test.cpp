// Capacity: no solved state carries a moment above the top of its section's
// moment curve at the case's thrust, beyond what the iteration's tolerance
// leaves; so a head moment above it is no solution. Every section but the
// elastic ones has such a top.
#include <cmath>
#include <sstream>

#include "properties/checks.hpp"
#include "properties/property.hpp"

namespace quarn::test {
namespace {

// How far above its curve's top a solved node may stand (in-lb): the
// iteration stops once no deflection changed by more than the tolerance,
// and such a change moves a node's curvature by at most 4 tol / h^2 and its
// moment by that times its stiffness; and the plot file's eight digits.
double Allowance(const Pile& pile, const NodeValues& n, double top) {
    const double h = 12.0 * pile.Length() / pile.increments;
    return 4.0 * pile.tolerance / (h * h) * std::fabs(n.EI) + 1e-7 * top;
}

// The head moments of the second run are drawn continuously from 0.9 to
// 1.1 of the top of the head section's curve, so that a capacity read a
// little high shows as a solved head moment above it
// (properties/shrunk/capacity.qin was solved), or as one above it that the
// iteration refuses for want of passes rather than for the moment.
QUARN_PROPERTY(Properties, NoMomentAboveTheTopOfItsCurve, 100, 30) {
    Pile pile = *Any_Pile();
    pile.pushover_to = 0.0;
    RC_PRE(pile.sections.front().Has_Capacity());
    // The curves of the first run give the head moments of the second one.
    const PileRun first = Run_Pile(pile);
    for (PileCase& c : pile.cases) {
        const std::optional<double> top = Top_Of_Curve(first, pile.si, 1, c.thrust);
        if (!top || *Uniform(0, 3) == 0) continue;
        if (c.condition != 1 && c.condition != 4) {
            c.condition = 1;
            c.v1 = 0.0;
        }
        c.v2 = *top * (0.9 + 0.2 * *Uniform(0, 10000) / 10000.0) * (*Uniform(0, 1) == 0 ? -1.0 : 1.0);
    }
    const PileRun run = Run_Pile(pile);
    bool judged = false;
    for (const CaseValues& c : run.cases) {
        // A head moment given above the top of the head section's curve
        // has no solution, and the case says so, whatever the iteration
        // would have made of it. Within the plot file's digits of the top
        // it is not judged.
        const PileCase& given = pile.cases.at(std::size_t(c.number - 1));
        const std::optional<double> head_top = Top_Of_Curve(run, pile.si, 1, given.thrust);
        if ((given.condition == 1 || given.condition == 4) && head_top &&
            std::fabs(given.v2) > *head_top * (1.0 + 1e-6)) {
            std::ostringstream what;
            what.precision(8);
            what << "load case " << c.number << " is given a head moment of " << given.v2
                 << " in-lb, above the top of its curve, " << *head_top
                 << " in-lb, and is not refused as a moment the head section cannot carry";
            Require(!c.solved() && run.Case_Reports(c.number, "given for load case"), what.str(), run.deck);
            judged = true;
        }
        if (!c.solved()) continue;
        const double thrust = pile.cases.at(std::size_t(c.number - 1)).thrust;
        const std::vector<NodeValues> n = Nodes_In_US(c.nodes, pile.si);
        for (std::size_t i = 0; i < n.size(); ++i) {
            double top = 0.0;
            bool limited = true;
            for (int s : Sections_At(pile, n[i].x)) {
                const std::optional<double> t = Top_Of_Curve(run, pile.si, s, thrust);
                if (!pile.sections[std::size_t(s - 1)].Has_Capacity() || !t) limited = false;
                else top = std::max(top, *t);
            }
            if (!limited) continue;
            judged = true;
            std::ostringstream what;
            what.precision(8);
            what << "load case " << c.number << " is solved with a moment of " << n[i].M << " in-lb at node " << i + 1
                 << " (depth " << n[i].x / 12.0 << " ft), above the top of its curve, " << top << " in-lb";
            Require(std::fabs(n[i].M) <= top + Allowance(pile, n[i], top), what.str(), run.deck);
        }
    }
    if (judged) Judged();
}

} // namespace
} // namespace quarn::test
