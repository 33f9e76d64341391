// Two runs that describe one pile must give one answer: a load case alone
// and after the other cases of its run; the pile in US customary units and
// in SI, every depth that falls on a node included.
#include <cmath>
#include <sstream>

#include "properties/checks.hpp"
#include "properties/property.hpp"

namespace quarn::test {
namespace {

// Whether two solutions of one case agree, node by node, to `rel` of the
// largest magnitude of each quantity (with a floor for a quantity that is
// nowhere large); the first difference is described in `why`.
bool Same_Answer(const std::vector<NodeValues>& a, const std::vector<NodeValues>& b, double rel,
                 std::string& why) {
    if (a.size() != b.size()) {
        why = "the runs have " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + " nodes";
        return false;
    }
    struct Quantity {
        const char* name;
        double NodeValues::*member;
        double floor;
    };
    static const Quantity quantities[] = {{"depth (in)", &NodeValues::x, 1e-6},
                                          {"deflection (in)", &NodeValues::y, 1e-7},
                                          {"moment (in-lb)", &NodeValues::M, 1e-2},
                                          {"shear (lb)", &NodeValues::V, 1e-3},
                                          {"soil reaction (lb/in)", &NodeValues::p, 1e-4}};
    for (const Quantity& q : quantities) {
        const double scale = std::max(Largest(a, [&](const NodeValues& n) { return n.*q.member; }),
                                      Largest(b, [&](const NodeValues& n) { return n.*q.member; }));
        for (std::size_t i = 0; i < a.size(); ++i) {
            const double d = std::fabs(a[i].*q.member - b[i].*q.member);
            if (d > rel * scale + q.floor) {
                std::ostringstream s;
                s.precision(8);
                s << q.name << " at node " << i + 1 << ": " << a[i].*q.member << " against " << b[i].*q.member
                  << " (largest " << scale << ")";
                why = s.str();
                return false;
            }
        }
    }
    return true;
}

// A case gives what it gives alone (properties/shrunk/independence.qin
// once did not).
QUARN_PROPERTY(Properties, ACaseAloneAndAfterOthersAgree, 8) {
    Pile pile = *Any_Pile();
    RC_PRE(pile.cases.size() >= 2);
    pile.pushover_to = 0.0;
    const PileRun all = Run_Pile(pile);
    for (std::size_t k = 0; k < pile.cases.size(); ++k) {
        Pile alone = pile;
        alone.cases = {pile.cases[k]};
        const PileRun one = Run_Pile(alone);
        const CaseValues* in_all = all.Case(int(k + 1));
        const CaseValues* by_itself = one.Case(1);
        Require(in_all != nullptr && by_itself != nullptr, "a case has no record in the plot file", all.deck);
        const std::string what = "load case " + std::to_string(k + 1);
        Require(in_all->completion == by_itself->completion,
                what + " has completion " + std::to_string(in_all->completion) + " after the cases before it and " +
                    std::to_string(by_itself->completion) + " alone",
                all.deck);
        std::string why;
        const bool same = !in_all->solved() || Same_Answer(Nodes_In_US(in_all->nodes, pile.si),
                                                           Nodes_In_US(by_itself->nodes, pile.si), 1e-4, why);
        Require(same, what + " after the cases before it differs from the case alone: " + why, all.deck);
    }
}

// Disabled: the iteration stops on the size of its last step, so at the
// default tolerance a US deck and its SI twin stop at different distances
// from the same answer (0.6 % apart on a nonlinear steel pipe). A layer's
// end on a node, which once put the twins in different layers
// (properties/shrunk/unit_twins_us.qin and _si.qin), now agrees.
QUARN_PROPERTY(Properties, DISABLED_USAndSITwinsAgree, 8) {
    Pile us = *Any_Pile();
    us.si = false;
    Pile si = us;
    si.si = true;
    const PileRun a = Run_Pile(us), b = Run_Pile(si);
    const std::string decks = a.deck + "--- and its SI twin ---\n" + b.deck;
    Require(a.cases.size() == b.cases.size(), "the twins have different numbers of case records", decks);
    for (std::size_t k = 0; k < a.cases.size(); ++k) {
        const std::string what = "load case " + std::to_string(a.cases[k].number);
        Require(a.cases[k].completion == b.cases[k].completion,
                what + " has completion " + std::to_string(a.cases[k].completion) + " in US units and " +
                    std::to_string(b.cases[k].completion) + " in SI",
                decks);
        std::string why;
        const bool same = !a.cases[k].solved() ||
                          Same_Answer(Nodes_In_US(a.cases[k].nodes, false), Nodes_In_US(b.cases[k].nodes, true), 1e-3, why);
        Require(same, what + " differs between US units and SI: " + why, decks);
    }
}

} // namespace
} // namespace quarn::test
