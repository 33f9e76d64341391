// The solve's own quality: a case it calls solved stands where the same
// run at a far tighter tolerance puts it, and a case it refuses is refused
// there too.
//
// The iteration stops once no deflection changed by more than the
// tolerance in a pass. For an iteration that contracts, the distance left
// to the answer is about the last change times r / (1 - r), r the rate of
// contraction: within two tolerances while the rate is at most 2/3. A run
// 1,000 times tighter (with 1,000 passes allowed) stands within 0.002
// tolerances of the same answer, so the two runs' deflections may differ
// by two tolerances and no more.
#include <cmath>
#include <sstream>

#include "properties/checks.hpp"
#include "properties/property.hpp"

namespace quarn::test {
namespace {

constexpr double kTighter = 1000.0;
constexpr int kTightIterations = 1000;  // the most a run may have
constexpr double kPrinted = 5e-8;       // the relative rounding of the plot file's numbers

Pile Tight(Pile p) {
    p.tolerance /= kTighter;
    p.iterations = kTightIterations;
    return p;
}

// Its two tolerances are the claim, not to be widened. Open, the
// iteration's: properties/shrunk/tight_run_refuses.qin (a 10-ft cased
// shaft in tension under 34 kips: 55.9 in, the tight run's passes moving
// it by up to 2E-5 in to the last of its 1,000) and
// tight_run_three_tolerances_seed1.qin (54.8 in, stopped 3 tolerances from
// the tight run's answer). tight_run_cycles_seed2.qin (three states over
// and over, 2E-8 to 5E-8 in apart) and tight_run_stalls_seed777.qin (a
// cycle of 17 passes, steps up to 9E-6 in) pass since a pass back at an
// earlier state asks Newton's check.
QUARN_PROPERTY(Properties, ASolvedCaseStandsWithinTwoTolerancesOfTheTightRun, 100, 50) {
    Pile pile = *Any_Pile();
    pile.pushover_to = 0.0;
    const PileRun run = Run_Pile(pile), tight = Run_Pile(Tight(pile));
    const std::string decks = run.deck + "--- and at a tolerance " + std::to_string(int(kTighter)) + " times tighter";
    bool judged = false;
    for (const CaseValues& c : run.cases) {
        if (!c.solved()) continue;
        judged = true;
        const std::string what = "load case " + std::to_string(c.number);
        const CaseValues* t = tight.Case(c.number);
        Require(t != nullptr && t->solved(), what + " is solved and has no solution at the tighter tolerance", decks);
        const std::vector<NodeValues> a = Nodes_In_US(c.nodes, pile.si), b = Nodes_In_US(t->nodes, pile.si);
        Require(a.size() == b.size(), what + ": the runs have different numbers of nodes", decks);
        for (std::size_t i = 0; i < a.size(); ++i) {
            const double allowed = 2.0 * pile.tolerance + kPrinted * (std::fabs(a[i].y) + std::fabs(b[i].y));
            std::ostringstream s;
            s.precision(10);
            s << what << ": node " << i + 1 << " deflects " << a[i].y << " in, at the tighter tolerance " << b[i].y
              << " in: " << std::fabs(a[i].y - b[i].y) / pile.tolerance << " tolerances apart";
            Require(std::fabs(a[i].y - b[i].y) <= allowed, s.str(), decks);
        }
    }
    if (judged) Judged();
}

// A case the run refuses (no solution) has none at the tighter tolerance
// either: a refusal judges the pile, not where the iteration stopped.
// Open, the iteration's: properties/shrunk/refused_solved_tight_seed2.qin,
// refused_solved_tight_seed777.qin, refused_solved_tight_seed1.qin and
// refused_solved_tight_chain_seed2.qin (runtime error 10 at 300 passes
// since a Newton pass stands where it took off a quarter of the distance).
QUARN_PROPERTY(Properties, ARefusedCaseIsRefusedByTheTightRun, 100, 10) {
    Pile pile = *Any_Pile();
    pile.pushover_to = 0.0;
    const PileRun run = Run_Pile(pile);
    bool refused = false;
    for (const CaseValues& c : run.cases) refused = refused || c.completion == 0;
    if (!refused) return;
    const PileRun tight = Run_Pile(Tight(pile));
    const std::string decks = run.deck + "--- and at a tolerance " + std::to_string(int(kTighter)) + " times tighter";
    for (const CaseValues& c : run.cases) {
        if (c.completion != 0) continue;
        const CaseValues* t = tight.Case(c.number);
        Require(t != nullptr && !t->solved(),
                "load case " + std::to_string(c.number) + " has no solution and is solved at the tighter tolerance",
                decks);
    }
    Judged();
}

} // namespace
} // namespace quarn::test
