// Mesh: a load case solved at n increments is solved at 2n, and its answer
// (the head deflection, and the moment at the depth of the coarse mesh's
// largest) moves from 2n to 4n by a quarter of its move from n to 2n, as
// central differences (second order) do, and what the iteration leaves.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "properties/checks.hpp"
#include "properties/property.hpp"

namespace quarn::test {
namespace {

// The relative rounding of a number of the plot file (ES15.7).
constexpr double kPrinted = 5e-8;

struct Answer {
    double head_deflection, moment;  // in, in-lb
};

// The head deflection and the moment at node `at` (0-based) of a solved
// case.
Answer Answer_Of(const CaseValues& c, bool si, std::size_t at) {
    const std::vector<NodeValues> n = Nodes_In_US(c.nodes, si);
    return {n.front().y, at < n.size() ? n[at].M : NAN};
}

// The coarse node (0-based) of the largest moment. The moment is judged
// there, at one depth in every mesh: the largest over the nodes samples a
// peak between them, nearer or farther as the nodes fall (a 24-in pipe:
// 370,314, 369,914 and 371,922 in-lb at 40, 80 and 160 increments, the
// peak's depth on none of the nodes of 80).
std::size_t Node_Of_Largest_Moment(const CaseValues& c) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < c.nodes.size(); ++i)
        if (std::fabs(c.nodes[i].M) > std::fabs(c.nodes[at].M)) at = i;
    return at;
}

// Whether every node of a solved case keeps its moment off the flat
// stretches of its section's curve at the case's thrust, by `margin` of
// their moment: `margin` short of the top, and off a plateau below it (a
// concrete section's cracking moment, its fall evened out); false where a
// section with a top has no curve at that thrust to tell.
bool Off_The_Flats(const PileRun& run, const Pile& pile, const CaseValues& c, double margin) {
    constexpr double kInM = 0.0254, kLb = 4.4482216152605e-3;
    const double thrust = pile.cases.at(std::size_t(c.number - 1)).thrust;
    const double t = pile.si ? thrust * kLb : thrust / 1000.0;  // the curves' kN or kips
    const double to_in_lb = pile.si ? 1.0 / (kLb * kInM) : 1000.0;
    for (const NodeValues& n : Nodes_In_US(c.nodes, pile.si)) {
        for (int s : Sections_At(pile, n.x)) {
            if (!pile.sections[std::size_t(s - 1)].Has_Capacity()) continue;
            const SectionCurve* curve = nullptr;
            for (const SectionCurve& k : run.curves)
                if (k.section == s && std::fabs(k.thrust - t) <= 1e-3 * std::max(1.0, std::fabs(t))) curve = &k;
            if (curve == nullptr || curve->moments.empty()) return false;
            const std::vector<double>& m = curve->moments;
            double top = 0.0;
            for (double v : m) top = std::max(top, std::fabs(v) * to_in_lb);
            const double M = std::fabs(n.M);
            if (M > (1.0 - margin) * top) return false;
            for (std::size_t k = 0; k + 1 < m.size(); ++k) {
                const double flat = std::fabs(m[k]) * to_in_lb;
                if (std::fabs(m[k + 1]) * to_in_lb <= flat * (1.0 + 1e-3) && std::fabs(M - flat) <= margin * flat)
                    return false;
            }
        }
    }
    return true;
}

// Whether the sands' default k changes column inside layer `k`: it is
// read above the water table while the average effective unit weight from
// the ground to the depth exceeds 0.045 pci (77.76 pcf) and below it
// otherwise, so it steps where that average crosses the limit, at a depth
// the nodes need not fall on.
bool Default_K_Steps_Inside(const Pile& p, std::size_t k) {
    constexpr double kLimitPcf = 0.045 * 1728.0;
    const double ground = p.layers.front().top;
    const auto above = [&](double x) {
        double weight = 0.0;  // pcf ft from the ground down to x
        for (const SoilLayer& s : p.layers) {
            if (x <= s.top) break;
            const double to = std::min(x, s.bottom);
            const double g = s.gamma[0] + (s.gamma[1] - s.gamma[0]) * (to - s.top) / (s.bottom - s.top);
            weight += 0.5 * (s.gamma[0] + g) * (to - s.top);
        }
        return weight / (x - ground) > kLimitPcf;
    };
    const SoilLayer& s = p.layers[k];
    const double bottom = std::min(s.bottom, p.Length());
    if (bottom <= s.top) return false;
    const bool at_top = above(s.top + 1e-6 * (bottom - s.top));
    for (int j = 1; j <= 64; ++j)
        if (above(s.top + (bottom - s.top) * j / 64.0) != at_top) return true;
    return false;
}

// A state whose moment reaches the top of its curve somewhere has a
// plastic hinge, and no mesh limit: the hinge's rotation gathers in one
// increment, so its head deflection grows as the increments shrink
// (properties/shrunk/mesh_hinge.qin: 0.822, 1.053, 1.603 and 2.381 in at
// 40, 80, 160 and 320 increments). A moment on the plateau of a cracked
// section is the same (properties/shrunk/mesh_cracking.qin: the largest
// moment 1,528,766, 1,529,541 and 1,568,710 in-lb at 50, 100 and 200
// increments, on a plateau at 1,523,786). Only states 5 % off them are
// judged.
constexpr double kOffTheFlats = 0.05;

// Whether a layer's p-y curve falls: vuggy limestone fails brittly at a
// deflection of 0.0024 b and keeps only the overburden's resistance
// beyond. The pile then has two states, the rock holding or failed, and
// which one a mesh finds is no discretisation error (an HP14x117 in 3.75 ft
// of it: head 0.077, 0.053 and 1.93 in at 44, 88 and 176 increments,
// properties/shrunk/mesh_vuggy_limestone.qin). Such piles are not judged.
bool A_Curve_Falls(const Pile& p) {
    for (const SoilLayer& L : p.layers)
        if (L.model == SoilModel::VuggyLimestone) return true;
    return false;
}

// The order of a scheme shows once the mesh resolves the solution's
// shortest length, the decay length 1 / beta of a beam on springs, beta =
// (Es / 4 EI)^(1/4): the error's next term stands to its leading one as
// (beta h)^2, at most a quarter at beta h <= 1/2. A coarser mesh is not yet
// judged (an HP pile in weak rock at beta h = 1.42: its head moved 0.000148
// in from 48 to 96 increments and 0.000231 from 96 to 192, at any
// tolerance, properties/shrunk/mesh_coarse_for_weak_rock_seed777.qin).
constexpr double kAsymptotic = 0.5;

// The largest beta h over the nodes of a solved case, Es = p / y the
// secant of each node's spring.
double Coarsest_Beta_H(const CaseValues& c, bool si) {
    const std::vector<NodeValues> n = Nodes_In_US(c.nodes, si);
    const double h = n.back().x / double(n.size() - 1);
    double largest = 0.0;
    for (const NodeValues& v : n)
        if (v.y != 0.0 && v.EI > 0.0) largest = std::max(largest, std::pow(std::fabs(v.p / v.y) / (4.0 * v.EI), 0.25) * h);
    return largest;
}

QUARN_PROPERTY(Properties, RefiningTheMeshKeepsTheSolutionAndConverges, 100, 20) {
    // Depths between nodes give an error of their own that need not fall
    // with each refinement: the ground and the layers' ends stand on nodes.
    Pile pile = *Any_Pile();
    pile.pushover_to = 0.0;
    RC_PRE(!A_Curve_Falls(pile));
    // Section ends too (every section is a multiple of 5 ft long): between
    // nodes, the joint's stiffness step converges in steps (30-in pipes
    // joined at 10 ft of 55: head 1.42184, 1.42235 and 1.42705 in at 40, 80
    // and 160 increments).
    const int fives = int(std::lround(pile.Length() / 5.0));
    pile.increments = std::max(1, std::min(pile.increments, 120) / fives) * fives;
    pile = On_Nodes(pile);
    // And the distributed load's ends: a load that stops between nodes is
    // an error of first order (a 30-in pipe under a load ending at 48 ft of
    // 60: head 0.155568, 0.155528 and 0.155669 in at 48, 96 and 192
    // increments, at any tolerance, properties/shrunk/mesh_load_end_seed1.qin).
    // Every mesh puts them on its nodes: 4n's nodes hold n's.
    const double step = pile.Length() / pile.increments;  // ft
    for (std::size_t k = 0; k < pile.load_depth.size(); ++k) {
        pile.load_depth[k] = std::round(pile.load_depth[k] / step) * step;
        if (k > 0) pile.load_depth[k] = std::max(pile.load_depth[k], pile.load_depth[k - 1] + step);
    }
    // So do the clays' default strains, which step with the cohesion (at
    // 500, 1,000, 2,000 and 4,000 psf) inside a layer, between nodes: a
    // 48-in pipe's head moment went 24,989, 25,059 and 25,162 kip-in at 50,
    // 100 and 200 increments, and 22,724, 22,852 and 22,919 with a strain
    // given (properties/shrunk/mesh_cohesion_step.qin).
    // The default k of stiff clay with free water and of cemented c-phi
    // soil steps with the cohesion too: such a layer is given a k.
    for (SoilLayer& s : pile.layers) {
        s.eps50 = s.model == SoilModel::SoftClay || s.model == SoilModel::SoftClayJ ? 0.01 : 0.005;
        const bool stepping_k = s.model == SoilModel::StiffClayFreeWater || s.model == SoilModel::CementedSilt;
        if (stepping_k && s.k[0] <= 0.0) s.k[0] = s.k[1] = 500.0;
    }
    // And so does the sands' default k where it changes column inside a
    // layer: an API sand under 80-pcf sand, 70 pcf itself, stepped from
    // 186 to 108 pci 4.83 ft below the ground, and its pipe's head went
    // 0.487292, 0.487691 and 0.488806 in at 40, 80 and 160 increments;
    // with 76-pcf sand above, no step, 0.493814, 0.494639 and 0.495055
    // (properties/shrunk/mesh_sand_seed99.qin). Such a layer is given a k.
    for (std::size_t k = 0; k < pile.layers.size(); ++k) {
        SoilLayer& s = pile.layers[k];
        const bool sand = s.model == SoilModel::Sand || s.model == SoilModel::ApiSand;
        if (sand && s.k[0] <= 0.0 && Default_K_Steps_Inside(pile, k)) s.k[0] = s.k[1] = 100.0;
    }
    Pile twice = pile, four = pile;
    twice.increments = 2 * pile.increments;
    four.increments = 4 * pile.increments;
    // Linear: elastic sections in elastic subgrade, without the tip
    // springs' and the side couples' corners.
    bool linear = pile.tip_shear.x.empty() && pile.tip_moment.x.empty() && pile.side_resistance == 0.0;
    for (const PileSection& s : pile.sections) linear = linear && !s.Has_Capacity();
    for (const SoilLayer& s : pile.layers) linear = linear && s.model == SoilModel::ElasticSubgrade;
    const PileRun coarse = Run_Pile(pile), fine = Run_Pile(twice), finest = Run_Pile(four);
    const std::string decks = coarse.deck + "--- at " + std::to_string(twice.increments) + " and " +
                              std::to_string(four.increments) + " increments";
    bool judged = false;
    for (const CaseValues& c : coarse.cases) {
        if (!c.solved() || !Off_The_Flats(coarse, pile, c, kOffTheFlats)) continue;
        const CaseValues* f = fine.Case(c.number);
        const CaseValues* ff = finest.Case(c.number);
        const std::string what = "load case " + std::to_string(c.number);
        // A finer mesh may need more passes than the limit allows (the
        // iteration creeps): that is the iteration's limit, not the mesh's.
        if (f != nullptr && !f->solved() && fine.Iterations_Ran_Out(c.number)) continue;
        Require(f != nullptr && f->solved(), what + " is solved at " + std::to_string(pile.increments) +
                                                 " increments and not at " + std::to_string(twice.increments),
                decks);
        if (ff == nullptr || !ff->solved() || !Off_The_Flats(fine, twice, *f, kOffTheFlats) ||
            !Off_The_Flats(finest, four, *ff, kOffTheFlats))
            continue;
        if (Coarsest_Beta_H(c, pile.si) > kAsymptotic) continue;
        const std::size_t at = Node_Of_Largest_Moment(c);
        const Answer a = Answer_Of(c, pile.si, at), b = Answer_Of(*f, pile.si, 2 * at),
                     d = Answer_Of(*ff, pile.si, 4 * at);
        // What the iteration may leave of each answer: two tolerances of
        // deflection (an iteration contracting at a rate of 2/3 or less
        // stops within them), and the moment that leftover bends: EI 4 E /
        // h^2, the moment stencil's coefficients (1, -2, 1) on a leftover
        // that is smooth on the coarse increment h (it is the difference of
        // two passes' solutions of the beam), EI the largest of the node's.
        const double E = 2.0 * pile.tolerance;
        const double h = 12.0 * pile.Length() / pile.increments;
        double EI = 0.0;
        for (const CaseValues* k : {&c, f, ff})
            for (const NodeValues& v : Nodes_In_US(k->nodes, pile.si)) EI = std::max(EI, std::fabs(v.EI));
        const auto judge = [&](const char* name, double x1, double x2, double x4, double leftover) {
            std::ostringstream s;
            s.precision(8);
            s << what << ": the " << name << " is " << x1 << ", " << x2 << " and " << x4 << " at "
              << pile.increments << ", " << twice.increments << " and " << four.increments << " increments";
            // Central differences err by C h^2 where the equations are
            // smooth: x_n = x + C h^2 + e_n, e_n what the iteration left
            // (|e_n| <= leftover). Then x_n - x_2n = 3/4 C h^2 + e_n - e_2n
            // and x_2n - x_4n = 3/16 C h^2 + e_2n - e_4n, so |x_4n - x_2n|
            // <= |x_2n - x_n| / 4 + 2.5 leftover, Richardson's ratio r of a
            // second-order scheme, with (2 + 2 r) leftovers. A linear pile
            // is judged so. A p-y curve
            // lowers the order where it is not smooth: soft clay's p ~
            // y^(1/3) is infinitely stiff where the deflection changes sign,
            // a plateau or a user curve's corner bends where the deflection
            // passes it (an elastic pipe in soft clay moved 0.000824 in, then
            // 0.000487, at 40, 80 and 160 increments: a ratio of 0.59,
            // properties/shrunk/mesh_soft_clay_order.qin). A nonlinear pile
            // is held to convergence alone, a ratio of 1, with the same
            // leftover; the plot file's digits on each value. Open: a
            // corner's error C h^2 has a C that changes with where the
            // corner falls between nodes, so even that fails at times (a
            // 30-in pipe in three clays at beta h = 0.21: head 0.162147,
            // 0.162017 and 0.162245 in at 48, 96 and 192 increments, at any
            // tolerance, properties/shrunk/mesh_soft_clay_seed2.qin; and
            // mesh_corner_seed777.qin, mesh_corner_seed1.qin).
            const double ratio = linear ? 0.25 : 1.0;
            const double printed =
                kPrinted * (std::fabs(x4) + std::fabs(x2) + ratio * (std::fabs(x2) + std::fabs(x1)));
            const double allowed = ratio * std::fabs(x2 - x1) + (2.0 + 2.0 * ratio) * leftover + printed;
            s << ": " << std::fabs(x4 - x2) << " moved from " << twice.increments << " to " << four.increments
              << ", allowed " << allowed << " (" << ratio << " of " << std::fabs(x2 - x1) << ")";
            Require(std::fabs(x4 - x2) <= allowed, s.str(), decks);
        };
        judged = true;
        judge("head deflection (in)", a.head_deflection, b.head_deflection, d.head_deflection, E);
        judge("moment at the coarse mesh's largest (in-lb)", a.moment, b.moment, d.moment, EI * 4.0 * E / (h * h));
    }
    if (judged) Judged();
}

// A case solved at n increments is solved at 2n, with no allowance for a
// finer mesh that runs out of passes: the iteration's limit is the solve's
// to meet. States near the flats of their curves are left out, as above
// (a hinge's moment is sampled anew by each mesh). Open, the iteration's:
// a case that runs out of iterations at 160 increments
// (properties/shrunk/mesh_2n_runs_out_seed2.qin).
QUARN_PROPERTY(Properties, ACaseSolvedAtNIncrementsIsSolvedAt2N, 100, 30) {
    Pile pile = *Any_Pile();
    pile.pushover_to = 0.0;
    RC_PRE(!A_Curve_Falls(pile));
    pile.increments = std::min(pile.increments, 120);
    pile = On_Nodes(pile);
    Pile twice = pile;
    twice.increments = 2 * pile.increments;
    const PileRun coarse = Run_Pile(pile);
    bool any = false;
    for (const CaseValues& c : coarse.cases) any = any || (c.solved() && Off_The_Flats(coarse, pile, c, kOffTheFlats));
    if (!any) return;
    const PileRun fine = Run_Pile(twice);
    const std::string decks = coarse.deck + "--- at " + std::to_string(twice.increments) + " increments";
    for (const CaseValues& c : coarse.cases) {
        if (!c.solved() || !Off_The_Flats(coarse, pile, c, kOffTheFlats)) continue;
        const CaseValues* f = fine.Case(c.number);
        Require(f != nullptr && f->solved(),
                "load case " + std::to_string(c.number) + " is solved at " + std::to_string(pile.increments) +
                    " increments and not at " + std::to_string(twice.increments) +
                    (fine.Iterations_Ran_Out(c.number) ? " (it ran out of iterations)" : ""),
                decks);
    }
    Judged();
}

} // namespace
} // namespace quarn::test
