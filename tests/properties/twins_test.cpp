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

// Whether a clay layer's cohesion, straight from its top to its bottom,
// is 500, 1,000, 2,000 or 4,000 psf at one of the pile's nodes. The clays'
// default strains and moduli step there, and each model keeps its own SI
// limits (the psf ones converted at their criterion's factor, a few
// millionths of a kPa apart): a cohesion right on a limit may fall in
// different classes in the two units. A soft clay of 800 to 1,400 psf over
// 7 to 20 ft has 1,000 psf at 11 1/3 ft, a node of 60 increments over
// 20 ft: its default strain is 0.01 in US units and 0.005 in SI, and the
// heads differ by 0.13 %.
bool Cohesion_On_A_Class_Limit(const Pile& p) {
    const double h = p.Length() / p.increments;
    for (const SoilLayer& L : p.layers) {
        if (L.model != SoilModel::SoftClay && L.model != SoilModel::StiffClay) continue;
        for (int i = 0; i <= p.increments; ++i) {
            const double x = i * h;
            if (x < L.top - 1e-9 || x > L.bottom + 1e-9) continue;
            const double c = L.cohesion[0] + (L.cohesion[1] - L.cohesion[0]) * (x - L.top) / (L.bottom - L.top);
            for (const double limit : {500.0, 1000.0, 2000.0, 4000.0})
                if (std::fabs(c - limit) <= 1e-6 * limit) return true;
        }
    }
    return false;
}

// A pile gives one answer in US units and in SI (properties/shrunk/
// unit_twins_us.qin and _si.qin once put a layer's end on a node in
// different layers; a section's end on a node once read different tables,
// and an elastic-plastic section's end node lost its capacity in SI).
QUARN_PROPERTY(Properties, USAndSITwinsAgree, 8) {
    Pile us = *Any_Pile();
    RC_PRE(!Cohesion_On_A_Class_Limit(us));
    us.si = false;
    Pile si = us;
    si.si = true;
    const PileRun a = Run_Pile(us), b = Run_Pile(si);
    const std::string decks = a.deck + "--- and its SI twin ---\n" + b.deck;
    Require(a.cases.size() == b.cases.size(), "the twins have different numbers of case records", decks);
    for (std::size_t k = 0; k < a.cases.size(); ++k) {
        const int number = a.cases[k].number;
        const std::string what = "load case " + std::to_string(number);
        // A long run with a tolerance tighter than the default looks past
        // where the iteration stops; a case it cannot bring that far is the
        // iteration's, not the units'.
        if (us.tolerance < Pile{}.tolerance && (a.Iterations_Ran_Out(number) || b.Iterations_Ran_Out(number)))
            continue;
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
