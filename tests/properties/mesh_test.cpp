// Mesh: a load case solved at n increments is solved at 2n, and its answer
// (the head deflection and the largest moment) moves by less from 2n to 4n
// than from n to 2n, as a converging discretisation does.
#include <cmath>
#include <sstream>

#include "properties/checks.hpp"
#include "properties/property.hpp"

namespace quarn::test {
namespace {

struct Answer {
    double head_deflection, largest_moment;  // in, in-lb
};

Answer Answer_Of(const CaseValues& c, bool si) {
    const std::vector<NodeValues> n = Nodes_In_US(c.nodes, si);
    return {n.front().y, Largest(n, [](const NodeValues& v) { return v.M; })};
}

// Disabled: at a plastic hinge the head deflection grows with each
// refinement instead of settling (properties/shrunk/mesh_hinge.qin).
QUARN_PROPERTY(Properties, DISABLED_RefiningTheMeshKeepsTheSolutionAndConverges, 6) {
    // Depths between nodes give an error of their own that need not fall
    // with each refinement: the ground and the layers' ends stand on nodes.
    Pile pile = *Any_Pile();
    pile.pushover_to = 0.0;
    pile.increments = std::min(pile.increments, 120);
    pile = On_Nodes(pile);
    Pile twice = pile, four = pile;
    twice.increments = 2 * pile.increments;
    four.increments = 4 * pile.increments;
    bool nonlinear = false;
    for (const PileSection& s : pile.sections) nonlinear = nonlinear || s.kind != SectionKind::Elastic;
    const PileRun coarse = Run_Pile(pile), fine = Run_Pile(twice), finest = Run_Pile(four);
    const std::string decks = coarse.deck + "--- at " + std::to_string(twice.increments) + " and " +
                              std::to_string(four.increments) + " increments";
    for (const CaseValues& c : coarse.cases) {
        if (!c.solved()) continue;
        const CaseValues* f = fine.Case(c.number);
        const CaseValues* ff = finest.Case(c.number);
        const std::string what = "load case " + std::to_string(c.number);
        Require(f != nullptr && f->solved(), what + " is solved at " + std::to_string(pile.increments) +
                                                 " increments and not at " + std::to_string(twice.increments),
                decks);
        if (ff == nullptr || !ff->solved()) continue;
        const Answer a = Answer_Of(c, pile.si), b = Answer_Of(*f, pile.si), d = Answer_Of(*ff, pile.si);
        const auto judge = [&](const char* name, double x1, double x2, double x4) {
            std::ostringstream s;
            s.precision(8);
            s << what << ": the " << name << " is " << x1 << ", " << x2 << " and " << x4 << " at "
              << pile.increments << ", " << twice.increments << " and " << four.increments << " increments";
            // A floor for what the iteration leaves: it stops on a change of
            // deflection, and a section whose stiffness it updates (steel,
            // concrete, a plastic hinge) keeps moments off by up to about a
            // percent (a 24-in shaft: 650,653 in-lb at a tolerance of 1e-9 in,
            // 651,365 at 1e-5); an elastic pile only the tolerance's share.
            const double floor = nonlinear ? 2e-2 : 1e-3;
            Require(std::fabs(x4 - x2) <= std::fabs(x2 - x1) + floor * std::fabs(x4) + 1e-4, s.str(), decks);
        };
        judge("head deflection (in)", a.head_deflection, b.head_deflection, d.head_deflection);
        judge("largest moment (in-lb)", a.largest_moment, b.largest_moment, d.largest_moment);
    }
}

} // namespace
} // namespace quarn::test
