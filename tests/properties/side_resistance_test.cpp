// Side resistance: the shear on the side of a turning pile resists its
// rotation as friction does, up to a limit and never beyond what holds the
// pile still. Such a couple can only add to the pile's resistance, so
// every case that has a solution without it keeps one with it; and a pile
// carried by soil that moves as one body, which does not turn, takes no
// couple at all.
#include <cmath>
#include <sstream>

#include "properties/checks.hpp"
#include "properties/property.hpp"

namespace quarn::test {
namespace {

// The unit side resistances the cases are drawn from (psi): from a trace
// to a drilled shaft's full side shear.
double Any_Side_Resistance() {
    static const double values[] = {0.01, 0.1, 1.0, 5.0};
    return values[*Uniform(0, 3)];
}

QUARN_PROPERTY(Properties, SideResistanceKeepsEverySolution, 8) {
    Pile pile = *Any_Pile();
    pile.pushover_to = 0.0;
    const PileRun without = Run_Pile(pile);
    Pile with = pile;
    with.side_resistance = Any_Side_Resistance();
    // The couples move a slowly contracting iteration's path a little: a
    // case that crept to its answer just inside its limit may want a few
    // passes more. What must hold is that a solution remains, so the run
    // with couples has the input's largest limit.
    with.iterations = 1000;
    const PileRun run = Run_Pile(with);
    for (const CaseValues& c : without.cases) {
        if (!c.solved()) continue;
        const CaseValues* s = run.Case(c.number);
        std::ostringstream what;
        what << "load case " << c.number << " is solved without side resistance and not with "
             << with.side_resistance << " psi";
        Require(s != nullptr && s->solved(), what.str(), run.deck);
    }
}

// Soil that moves by u at every depth, a head free of load: the pile moves
// by u without bending or turning, in any soil and with any section, and
// the side is not sheared.
QUARN_PROPERTY(Properties, SoilMovingAsOneBodyCarriesThePileWithoutTurning, 8) {
    Pile pile = *Any_Pile();
    pile.pushover_to = 0.0;
    pile.tip_shear = {};
    pile.tip_moment = {};
    pile.load_depth.clear();
    pile.load.clear();
    pile.cases = {PileCase{}};  // shear and moment 0, no thrust
    pile.cases.front().condition = *rc::gen::element(1, 2, 3);
    pile.cases.front().v2 = pile.cases.front().condition == 3 ? 1.0e9 : 0.0;
    pile.soil_movement = 0.1 * *Uniform(1, 20);
    pile.side_resistance = Any_Side_Resistance();
    const PileRun run = Run_Pile(pile);
    const CaseValues* c = run.Case(1);
    Require(c != nullptr && c->solved(), "the pile carried by the soil has no solution", run.deck);
    const double u = pile.soil_movement;
    for (const NodeValues& n : Nodes_In_US(c->nodes, pile.si)) {
        std::ostringstream s;
        s << "at " << n.x << " in the pile moves by " << n.y << " in and turns by " << n.S
          << " rad; the soil moves by " << u << " in";
        Require(std::fabs(n.y - u) <= 1e-4 * u && std::fabs(n.S) <= 1e-6, s.str(), run.deck);
    }
}

} // namespace
} // namespace quarn::test
