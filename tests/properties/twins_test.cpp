// Two runs that describe one pile must give one answer: a load case after
// any other cases of its run; the pile in US customary units and
// in SI, every depth that falls on a node included.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "properties/checks.hpp"
#include "properties/property.hpp"

namespace quarn::test {
namespace {

// Whether two solutions of one case agree, node by node, to `rel` of the
// largest magnitude of each quantity (with a floor for a quantity that is
// nowhere large); the first difference is described in `why`. Two runs that
// each stopped within `left` (in) of the answer may differ by twice that in
// deflection, and in soil reaction by the soil's secant modulus times it:
// in stiff rock a tolerance's worth of deflection is a large reaction.
bool Same_Answer(const std::vector<NodeValues>& a, const std::vector<NodeValues>& b, double rel,
                 std::string& why, const Pile* pile = nullptr, double left = 0.0) {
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
            double iteration = 0.0;
            if (pile != nullptr && q.member == &NodeValues::y) iteration = 2.0 * left;
            if (pile != nullptr && q.member == &NodeValues::p) {
                for (const NodeValues* n : {&a[i], &b[i]}) {
                    const double relative = n->y - Movement_At(*pile, n->x);
                    if (relative != 0.0) iteration = std::max(iteration, 2.0 * left * std::fabs(n->p / relative));
                }
            }
            if (d > rel * scale + q.floor + iteration) {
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

// A case gives what it gives after any other cases: nothing of one case's
// solve (its imaginary nodes, its cracking marks, its hinges) passes to the
// next (properties/shrunk/independence.qin once did not). The run is
// compared with the same cases in reverse order, so that both run with the
// same thrusts: the sections' curves are computed at the thrusts of all the
// cases of a run, and a case alone would read its stiffness from other
// curves (a shaft in massive rock under 10 kips: head 0.00030729 in alone
// and with a case of no thrust, 0.00030746 in beside a third of 20 kips).
// Concrete whose moment falls after cracking is where marks matter most.
QUARN_PROPERTY(Properties, ACaseGivesOneAnswerInAnyOrder, 100, 50) {
    Pile pile = *Any_Pile();
    RC_PRE(pile.cases.size() >= 2);
    pile.pushover_to = 0.0;
    Pile reversed = pile;
    std::reverse(reversed.cases.begin(), reversed.cases.end());
    const PileRun run = Run_Pile(pile), back = Run_Pile(reversed);
    const std::string decks = run.deck + "--- and with its cases in reverse order";
    const int n = int(pile.cases.size());
    bool judged = false;
    for (int k = 1; k <= n; ++k) {
        const CaseValues* a = run.Case(k);
        const CaseValues* b = back.Case(n + 1 - k);
        // A run that an error ends (a thrust above the section's axial
        // capacity ends it at that case) has no records of the cases left.
        if ((a == nullptr && run.out.result > 0) || (b == nullptr && back.out.result > 0)) continue;
        Require(a != nullptr && b != nullptr, "a case has no record in the plot file", decks);
        const std::string what = "load case " + std::to_string(k);
        Require(a->completion == b->completion,
                what + " has completion " + std::to_string(a->completion) + " in the order given and " +
                    std::to_string(b->completion) + " in reverse order",
                decks);
        std::string why;
        const bool same = !a->solved() ||
                          Same_Answer(Nodes_In_US(a->nodes, pile.si), Nodes_In_US(b->nodes, pile.si), 1e-4, why);
        Require(same, what + " differs between the order given and the reverse order: " + why, decks);
        judged = judged || a->solved();
    }
    if (judged) Judged();
}

// Whether a clay layer's cohesion, straight from its top to its bottom,
// is 500, 1,000, 2,000 or 4,000 psf at one of the pile's nodes. The clays'
// default strains and moduli step there, and each model keeps its own SI
// limits (the psf ones converted at their criterion's factor, a few
// millionths of a kPa apart): a cohesion right on a limit may fall in
// different classes in the two units. A soft clay of 800 to 1,400 psf over
// 7 to 20 ft has 1,000 psf at 11 1/3 ft, a node of 60 increments over
// 20 ft: its default strain is 0.01 in US units and 0.005 in SI, and the
// heads differ by 0.13 %. Every clay whose defaults step so is left aside
// (a stiff clay with free water of 2,500 to 5,000 psf has 4,000 psf on a
// node, and its default k steps there: 2.7 % apart at the head).
bool Cohesion_On_A_Class_Limit(const Pile& p) {
    const double h = p.Length() / p.increments;
    for (const SoilLayer& L : p.layers) {
        if (!Clay_Like(L.model)) continue;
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

// Whether the twins' case `number` agrees: the same completion, and the
// same answer within what each run's iteration leaves (two tolerances);
// the difference described in `why`.
bool Twins_Agree(const PileRun& a, const PileRun& b, const Pile& us, int number, std::string& why) {
    const CaseValues* x = a.Case(number);
    const CaseValues* y = b.Case(number);
    if (x == nullptr || y == nullptr) {
        why = "a twin has no record of it";
        return false;
    }
    if (x->completion != y->completion) {
        why = "completion " + std::to_string(x->completion) + " in US units and " + std::to_string(y->completion) +
              " in SI";
        return false;
    }
    return !x->solved() ||
           Same_Answer(Nodes_In_US(x->nodes, false), Nodes_In_US(y->nodes, true), 1e-3, why, &us, 2.0 * us.tolerance);
}

// A pile gives one answer in US units and in SI (properties/shrunk/
// unit_twins_us.qin and _si.qin once put a layer's end on a node in
// different layers; a section's end on a node once read different tables,
// an elastic-plastic section's end node lost its capacity in SI, and a
// node on the top of a user p-y layer read no curve in SI,
// unit_twins_user_curves_us.qin and _si.qin).
//
// Where the twins part, the iteration may be to blame: each run stops where
// its own path met the tolerance, and today's solve can stop far from the
// answer (a cased shaft in weak rock: 53 tolerances apart at one node, and
// neither twin converges at a tolerance 1,000 times tighter). The twins are
// then run again 1,000 times tighter: a case that either cannot bring that
// far is the solve's (the solve-quality properties judge it); otherwise the
// tight twins must agree.
//
// Open, found by the long run: twins over vuggy limestone, whose brittle
// fall leaves two states, stand in different ones (head 1.7015 and 1.7474
// in, unit_twins_vuggy_limestone_seed777_us.qin and _si.qin); a 48-in shaft
// in weak rock whose moment reaches the flat top of its curve, which its SI
// twin computes 0.02 % lower (665.088 against 665.226 kN-m), deflects 1.3 %
// less in SI (unit_twins_weak_rock_hinge_seed2_us.qin and _si.qin). Also
// open, found by the long run of 15 December 2026, each pair apart at the
// tight tolerance too: sand over vuggy limestone over liquefied sand, whose
// brittle fall may again leave two states (head 7.0315 in against 6.8637
// in, unit_twins_sand_vuggy_liquefied_seed1_us.qin and _si.qin: the US
// twin has stood in the other state since a Newton pass stands where it
// took off a quarter of the creep's distance); weak rock, hybrid liquefied
// sand and massive rock (the moment at node 82, -9,270 against -20,031
// in-lb, unit_twins_massive_rock_seed2_us.qin and _si.qin); weak rock, soft
// clay and an elastic subgrade (0.82912 against 0.83128 in at node 2,
// unit_twins_weak_rock_seed777_us.qin and _si.qin).
QUARN_PROPERTY(Properties, USAndSITwinsAgree, 100, 50) {
    Pile us = *Any_Pile();
    RC_PRE(!Cohesion_On_A_Class_Limit(us));
    us.si = false;
    Pile si = us;
    si.si = true;
    const PileRun a = Run_Pile(us), b = Run_Pile(si);
    const std::string decks = a.deck + "--- and its SI twin ---\n" + b.deck;
    Require(a.cases.size() == b.cases.size(), "the twins have different numbers of case records", decks);
    std::vector<int> parted;
    bool judged = false;
    for (const CaseValues& c : a.cases) {
        std::string why;
        if (!Twins_Agree(a, b, us, c.number, why)) parted.push_back(c.number);
        judged = judged || c.solved();
    }
    if (!parted.empty()) {
        Pile tight_us = us, tight_si = si;
        for (Pile* p : {&tight_us, &tight_si}) {
            p->tolerance /= 1000.0;
            p->iterations = 1000;
        }
        const PileRun ta = Run_Pile(tight_us), tb = Run_Pile(tight_si);
        for (const int number : parted) {
            if (ta.Iterations_Ran_Out(number) || tb.Iterations_Ran_Out(number)) continue;
            std::string why;
            const bool agree = Twins_Agree(ta, tb, tight_us, number, why);
            Require(agree,
                    "load case " + std::to_string(number) + " differs between US units and SI, also at a tolerance " +
                        "1,000 times tighter: " + why,
                    decks);
        }
    }
    if (judged) Judged();
}

} // namespace
} // namespace quarn::test
