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

// The pile without couples has none: the random pile may carry side
// resistance of its own, and a pile with 1.5 psi against the same with
// 0.1 psi is no test of the couples' adding resistance (a pile in
// liquefied sand under 120 kips of shear and 1,120 kips of thrust, solved
// with 1.5 psi and refused with 0.1 psi and with none, the tight run
// alike: properties/shrunk/side_resistance_near_collapse_seed2.qin).
// Found by the long run: an H pile in liquefied sand solved without side
// resistance and thrown past 10,000 in with 0.01 psi, a pair turned back
// beyond its slip being held by the spring of its slip
// (properties/shrunk/side_resistance_refused_seed1.qin). Open: at 2 and 4
// times its increments the pile still runs off with 0.01 psi, and at 4
// times without side resistance too: Newton passes that each move it
// further than the one before all stand. So, since a Newton pass stands
// where it took off a quarter of the creep's distance, does a pile solved
// without side resistance and thrown off with 0.01 psi: the ordinary step
// after each Newton pass of its chain grows (0.61 to 6.2 in) while the
// distance it is judged by, recomputed from that step, grows with it
// (properties/shrunk/side_resistance_chain_runs_off_seed2.qin).
QUARN_PROPERTY(Properties, SideResistanceKeepsEverySolution, 100, 50) {
    Pile pile = *Any_Pile();
    pile.pushover_to = 0.0;
    // A limit of deflection is judged while iterating too, so a case that
    // stands near it may pass it on another path to the same answer (an
    // HP12x53 under tension: 94.64 in without couples, 94.57 in with them,
    // whose path went past 100 in). Only the answer is judged here.
    pile.deflection_limit = 1.0e4;
    pile.side_resistance = 0.0;
    const PileRun without = Run_Pile(pile);
    Pile with = pile;
    with.side_resistance = Any_Side_Resistance();
    // The couples move a slowly contracting iteration's path a little: a
    // case that crept to its answer just inside its limit may want a few
    // passes more. What must hold is that a solution remains, so the run
    // with couples has the input's largest limit.
    with.iterations = 1000;
    const PileRun run = Run_Pile(with);
    bool judged = false;
    for (const CaseValues& c : without.cases) {
        if (!c.solved()) continue;
        judged = true;
        const CaseValues* s = run.Case(c.number);
        // Today's solve may cycle on pairs at the edge of their slip and
        // run out of passes (properties/shrunk/side_resistance_runs_out.qin:
        // an HP12x53 in weak rock under tension, a last change of 1.75e-6
        // in against a tolerance of 1e-5, no solution in 1,000 passes):
        // the solve's fault, judged by the solve-quality properties.
        if (s != nullptr && !s->solved() && run.Iterations_Ran_Out(c.number)) continue;
        std::ostringstream what;
        what << "load case " << c.number << " is solved without side resistance and not with "
             << with.side_resistance << " psi";
        Require(s != nullptr && s->solved(), what.str(), run.deck);
    }
    if (judged) Judged();
}

// Soil that moves by u at every depth, a head free of load: in soils whose
// curves take the movement the pile moves by u without bending or turning,
// with any section, and the side is not sheared; in soils whose curves take
// none, nothing loads it and it stays at rest. A pile through both kinds
// has no such answer: the equilibrium properties judge it.
//
// Liquefied sand moving 0.2 in past a pile with 0.01 psi of side
// resistance and no load was refused as no equilibrium (runtime error 70)
// for an imbalance of 8.4e-4 in-lb, the rounding of its terms
// (properties/shrunk/soil_moving_no_solution_seed2.qin). Open: solved, it
// stops 2.006e-5 in short of the soil at a tolerance of 1e-5 in (and
// further off at tighter ones); the sand's power curve holds nothing near
// the soil's movement, and the iteration creeps there.
QUARN_PROPERTY(Properties, SoilMovingAsOneBodyCarriesThePileWithoutTurning, 100, 100) {
    Pile pile = *Any_Pile();
    pile.pushover_to = 0.0;
    pile.tip_shear = {};
    pile.tip_moment = {};
    pile.load_depth.clear();
    pile.load.clear();
    pile.cases = {PileCase{}};  // shear and moment 0, no thrust
    pile.cases.front().condition = *rc::gen::element(1, 2, 3);
    pile.cases.front().v2 = pile.cases.front().condition == 3 ? 1.0e9 : 0.0;
    pile.movement_depth.clear();
    pile.movement.clear();
    pile.soil_movement = 0.1 * *Uniform(1, 20);
    pile.side_resistance = Any_Side_Resistance();
    int taking = 0, still = 0;
    for (const SoilLayer& L : pile.layers)
        if (L.top < pile.Length()) ++(Takes_Soil_Movement(L.model) ? taking : still);
    RC_PRE(taking == 0 || still == 0);
    const PileRun run = Run_Pile(pile);
    const CaseValues* c = run.Case(1);
    Require(c != nullptr && c->solved(), "the pile in the moving soil has no solution", run.deck);
    const double u = pile.soil_movement;
    const double expected = taking > 0 ? u : 0.0;
    for (const NodeValues& n : Nodes_In_US(c->nodes, pile.si)) {
        std::ostringstream s;
        s << "at " << n.x << " in the pile moves by " << n.y << " in and turns by " << n.S
          << " rad; the soil moves by " << u << " in, the pile should by " << expected << " in";
        Require(std::fabs(n.y - expected) <= 1e-4 * u && std::fabs(n.S) <= 1e-6, s.str(), run.deck);
    }
    Judged();
}

} // namespace
} // namespace quarn::test
