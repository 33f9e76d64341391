// Mesh: a load case solved at n increments is solved at 2n, and its answer
// moves from 2n to 4n by a quarter of its move from n to 2n, as central
// differences (second order) do, once the error's part that changes with
// where a corner falls between nodes is taken out (the head deflection),
// or where there is none (a linear pile's moment); with what the iteration
// leaves.
#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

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

// ---- a reaction that steps where it changes sign --------------------------
//
// Where the pile's deflection relative to the soil passes zero, the soil's
// reaction passes from its curve's ultimate on one side to its ultimate on
// the other over a length w = 2 y_u / |theta|, y_u the deflection at which
// the curve reaches its ultimate and theta the slope of the relative
// deflection there. That is a length of the solution as the decay length
// is, and the same rule holds: the order shows once the coarse mesh
// resolves it, h <= w / 2. On a coarser mesh the reaction is a step at a
// depth the solution chooses, which no mesh places on a node: the node
// nearest it takes any value between the two ultimates, its share of the
// node sum errs by up to the jump times h / 2, and the crossing moves by a
// fraction of an increment to balance it, an error of first order that no
// linearised correction measures (a 48-in pipe turning about a point 1.7
// ft above its tip in hybrid liquefied sand that reaches its ultimate at
// 0.055 in, the slope 0.03: the crossing 1 in deeper at 312 increments than
// at 78, the head 18.91003, 18.91832 and 18.94529 in at 78, 156 and 312,
// properties/shrunk/mesh_liquefied_head_load_seed1.qin). Such cases are not
// judged for order.

// A change of sign of the soil's reaction between two nodes: its depth (in,
// where the reaction straight between them is zero) and the slope of the
// deflection relative to the soil there.
struct Crossing {
    double x, slope;
};

std::vector<Crossing> Crossings(const Pile& pile, const std::vector<NodeValues>& n) {
    // The deflection the curve reads: relative to the soil where its model
    // takes the soil's movement.
    const auto relative = [&](const NodeValues& v) {
        for (const SoilLayer& s : pile.layers)
            if (v.x >= 12.0 * s.top && v.x <= 12.0 * s.bottom)
                return Takes_Soil_Movement(s.model) ? v.y - Movement_At(pile, v.x) : v.y;
        return v.y;
    };
    std::vector<Crossing> c;
    for (std::size_t j = 0; j + 1 < n.size(); ++j) {
        if (!(n[j].p * n[j + 1].p < 0.0)) continue;
        const double t = n[j].p / (n[j].p - n[j + 1].p), dx = n[j + 1].x - n[j].x;
        c.push_back({n[j].x + t * dx, (relative(n[j + 1]) - relative(n[j])) / dx});
    }
    return c;
}

// The deflection (in) at which a printed curve first reaches its largest
// resistance: its ultimate, or its last point where it still rises.
double To_Its_Ultimate(const PrintedCurve& k, bool si) {
    double top = 0.0;
    for (double p : k.p) top = std::max(top, std::fabs(p));
    for (std::size_t j = 0; j < k.p.size(); ++j)
        if (std::fabs(k.p[j]) >= top) return std::fabs(k.y[j]) / (si ? 0.0254 : 1.0);
    return 0.0;
}

// Whether the reaction of a solved state (`nodes`, the finest mesh's, in US
// units) steps at a change of sign on the coarse increment h (in): h > w /
// 2 at a crossing, its curve's y_u read from the curves the same pile
// prints there (of both sides where it prints two, their mean).
bool Reaction_Steps(const Pile& pile, const std::vector<NodeValues>& nodes, double h) {
    const std::vector<Crossing> crossings = Crossings(pile, nodes);
    if (crossings.empty()) return false;
    Pile printing = pile;
    printing.printed_depths.clear();
    for (const Crossing& c : crossings) printing.printed_depths.push_back(c.x / 12.0);
    const PileRun run = Run_Pile(printing);
    for (const Crossing& c : crossings) {
        double sum = 0.0;
        int curves = 0;
        for (const PrintedCurve& k : run.py_curves) {
            const double depth = pile.si ? k.depth / 0.0254 : k.depth;
            if (std::fabs(depth - c.x) > 0.5 * h) continue;
            sum += To_Its_Ultimate(k, pile.si);
            ++curves;
        }
        if (curves == 0 || !(sum > 0.0) || c.slope == 0.0) continue;
        const double w = 2.0 * (sum / curves) / std::fabs(c.slope);
        if (h > kAsymptotic * w) return true;
    }
    return false;
}

// Whether a layer of stiff clay with free water lies below the first layer.
bool Mean_Cohesion_Of_Two_Nodes(const Pile& p) {
    for (std::size_t k = 1; k < p.layers.size(); ++k)
        if (p.layers[k].model == SoilModel::StiffClayFreeWater) return true;
    return false;
}

// ---- the discretisation error of a nonlinear pile -------------------------
//
// Central differences solve EI y'''' = f, f the load per length (the soil's
// reaction and the distributed load), by the node equations
// EI delta^4 y_i / h^4 = f_i. The exact solution leaves in them a residual
// r_i = (M4 * f)(x_i) - f(x_i), M4 the cubic B-spline over four increments
// (delta^4 / h^4 is that spline's average of y''''), and the head deflection
// errs by the sum of h g_i r_i, g the head deflection's influence line (the
// head's deflection under a unit point load at x_i; by Maxwell's
// reciprocity the deflection at x_i under a unit head shear). Where f is
// smooth that is C h^2. Where it is not (a p-y curve's corner, a plateau, a
// user curve's points, a layer's end, the clays' power law at zero), the
// node sum of h g_i (M4 * f)(x_i) is still the integral of f times the
// cubic spline of the g_i, which differs from g smoothly (by h^2 g'' / 6:
// the spline's spectrum vanishes at every multiple of the nodes'
// frequency), so the part of the error that changes with where the corner
// falls between nodes is the nodes' quadrature error of g f:
//   x_h - x = Q_h(g f) - I(g f) + C h^2,
// Q_h the node sum (trapezoidal) at increment h. It is O(h^2) at a corner
// (J h^2 t (1 - t) / 2 for a slope jump J at a fraction t of an increment),
// O(h) at a layer's end on a node (the node takes one layer's reaction),
// and has no constant C: three meshes cannot tell it from the smooth part.
// The finest mesh measures it for the coarser two. Its nodes hold theirs,
// so K_h = Q_h(g f) - Q_{h/4}(g f), both sums of its values, is exactly
// T_h - T_{h/4} (T the quadrature error), and
//   x_h - K_h = x + C h^2 + T_{h/4}
// for h and h/2, while x_{h/4} = x + C h^2 / 16 + T_{h/4}: the corrected
// answers converge as the scheme's order says, T_{h/4} common to all three.
// A section's curve that bends at its points does the same through the
// curvature (the discrete one averages y'' over two increments): its share
// is the quadrature error of mbar kappa, mbar the moment a unit head shear
// gives and kappa = M / EI.

// The influence lines of the head shear on the coarse mesh: the deflection
// (in per lb) and the moment (in-lb per lb) at each node under a unit
// change of the head shear, by central differences of two runs 2 % of the
// largest shear apart, at a tolerance 1,000 times tighter (what the
// iteration leaves, two tolerances a run, is then a few thousandths of the
// change, and smooth). Nothing where either run is not solved.
struct Influence {
    std::vector<double> deflection, moment;
};

constexpr double kInfluenceStep = 0.01;  // of the largest shear along the pile
constexpr double kTighter = 1000.0;
constexpr int kTightIterations = 1000;  // the most a run may have

std::optional<Influence> Head_Shear_Influence(const Pile& pile, std::size_t k, const CaseValues& solved) {
    Pile one = pile;
    one.cases = {pile.cases[k]};
    one.tolerance = pile.tolerance / kTighter;
    one.iterations = kTightIterations;
    const std::vector<NodeValues> n = Nodes_In_US(solved.nodes, pile.si);
    const double largest = Largest(n, [](const NodeValues& v) { return v.V; });
    const double dV = kInfluenceStep * std::max(std::fabs(pile.cases[k].v1), largest);
    if (!(dV > 0.0)) return std::nullopt;
    Pile up = one, down = one;
    up.cases[0].v1 += dV;
    down.cases[0].v1 -= dV;
    const PileRun a = Run_Pile(up), b = Run_Pile(down);
    const CaseValues *ca = a.Case(1), *cb = b.Case(1);
    if (ca == nullptr || cb == nullptr || !ca->solved() || !cb->solved() || ca->nodes.size() != n.size() ||
        cb->nodes.size() != n.size())
        return std::nullopt;
    const std::vector<NodeValues> na = Nodes_In_US(ca->nodes, pile.si), nb = Nodes_In_US(cb->nodes, pile.si);
    Influence g;
    for (std::size_t i = 0; i < n.size(); ++i) {
        g.deflection.push_back((na[i].y - nb[i].y) / (2.0 * dV));
        g.moment.push_back((na[i].M - nb[i].M) / (2.0 * dV));
    }
    return g;
}

// What a finer mesh measures of a coarser one's quadrature errors (in of
// head deflection): `fine` the finer mesh's nodes, `per` of its increments
// to one of the influence line's (coarse) mesh, `stride` to one of the
// coarser mesh judged. Of the soil's reaction (K, the correction, and its
// increments' shares' magnitudes), of the curvature (a section's curve),
// and the soil's shares' magnitudes about a change of sign of the
// reaction.
struct QuadratureShares {
    double soil = 0.0, section = 0.0;
    double soil_size = 0.0;  // the soil's shares' magnitudes summed
    double crossing = 0.0;
};

QuadratureShares Shares_At(const std::vector<NodeValues>& fine, const Influence& g, std::size_t per,
                           std::size_t stride) {
    const std::size_t N = fine.size() - 1;
    const double step = fine[1].x - fine[0].x;
    // The influence lines straight between coarse nodes: an error of
    // (beta h)^2 / 8 of them, smooth, a share of C.
    const auto at = [&](const std::vector<double>& v, std::size_t j) {
        const std::size_t i = j / per, r = j % per;
        return r == 0 ? v[i] : v[i] + (v[i + 1] - v[i]) * double(r) / double(per);
    };
    std::vector<double> soil(N + 1), section(N + 1);
    for (std::size_t j = 0; j <= N; ++j) {
        soil[j] = at(g.deflection, j) * fine[j].p;
        section[j] = fine[j].EI != 0.0 ? at(g.moment, j) * fine[j].M / fine[j].EI : 0.0;
    }
    // The coarser trapezoid over the increment from node a less the finer.
    const auto share = [&](const std::vector<double>& F, std::size_t a) {
        double sum = 0.0;
        for (std::size_t j = a; j < a + stride; ++j) sum += 0.5 * step * (F[j] + F[j + 1]);
        return 0.5 * step * double(stride) * (F[a] + F[a + stride]) - sum;
    };
    const auto changes_sign = [&](std::size_t a, std::size_t b) {
        for (std::size_t j = a; j < b && j < N; ++j)
            if (fine[j].p * fine[j + 1].p < 0.0) return true;
        return false;
    };
    QuadratureShares s;
    for (std::size_t a = 0; a + stride <= N; a += stride) {
        const double w = share(soil, a);
        s.soil += w;
        s.soil_size += std::fabs(w);
        s.section += share(section, a);
        // The increments the stencil reaches from a change of sign.
        if (changes_sign(a >= 2 * stride ? a - 2 * stride : 0, a + 3 * stride)) s.crossing += std::fabs(w);
    }
    return s;
}

// Open: properties/shrunk/mesh_refined_quarter_seed2.qin moves 5.40E-5 in
// from 100 to 200 increments where 5.28E-5 is allowed; its runs at 100 and
// 200 ran out of iterations until a pass back at an earlier state asked
// Newton's check.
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
    // A tip moment spring turns with the one-sided rotation (y(N) - y(N-1))
    // / h, an error of first order (a 10-ft 42-in pipe on a spring that
    // yields at 0.001 rad: head 0.1154049, 0.1152868 and 0.1152332 in at 50,
    // 100 and 200 increments, found at seed 777); side couples stick or
    // slip, a law with a jump, on pairs of increments that each mesh draws
    // anew. Neither has an order to judge: the pile is judged without them.
    pile.tip_moment = TipCurve{};
    pile.side_resistance = 0.0;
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
        const double beta_h = Coarsest_Beta_H(c, pile.si);
        if (beta_h > kAsymptotic) continue;
        // What the iteration may leave of each answer: two tolerances of
        // deflection (an iteration contracting at a rate of 2/3 or less
        // stops within them), and the moment that leftover bends: EI 4 E /
        // h^2, the moment stencil's coefficients (1, -2, 1) on a leftover
        // that is smooth on the coarse increment h (it is the difference of
        // two passes' solutions of the beam), EI the largest of the node's.
        const double E = 2.0 * pile.tolerance;
        const double h = 12.0 * pile.Length() / pile.increments;
        // Central differences err by C h^2 where the equations are smooth:
        // x_n = x + C h^2 + e_n, e_n what the iteration left (|e_n| <=
        // leftover). Then x_n - x_2n = 3/4 C h^2 + e_n - e_2n and x_2n -
        // x_4n = 3/16 C h^2 + e_2n - e_4n, so |x_4n - x_2n| <= |x_2n - x_n|
        // / 4 + 2.5 leftover: Richardson's ratio of a second-order scheme,
        // with (2 + 2 / 4) leftovers; and the plot file's digits on each
        // value. `allowance` adds what the corrections leave unknown.
        const auto judge = [&](const std::string& name, double x1, double x2, double x4, double leftover,
                               double allowance, const std::string& detail) {
            std::ostringstream s;
            s.precision(8);
            s << what << ": the " << name << " is " << x1 << ", " << x2 << " and " << x4 << " at "
              << pile.increments << ", " << twice.increments << " and " << four.increments << " increments"
              << detail;
            const double printed = kPrinted * (std::fabs(x4) + 1.25 * std::fabs(x2) + 0.25 * std::fabs(x1));
            const double allowed = 0.25 * std::fabs(x2 - x1) + 2.5 * leftover + printed + allowance;
            s << ": " << std::fabs(x4 - x2) << " moved from " << twice.increments << " to " << four.increments
              << ", allowed " << allowed << " (a quarter of " << std::fabs(x2 - x1) << ")";
            Require(std::fabs(x4 - x2) <= allowed, s.str(), decks);
        };
        const std::size_t at = Node_Of_Largest_Moment(c);
        const Answer a = Answer_Of(c, pile.si, at), b = Answer_Of(*f, pile.si, 2 * at),
                     d = Answer_Of(*ff, pile.si, 4 * at);
        // A linear pile in one subgrade from the head down has no corner
        // and no step: its moment at the coarse mesh's largest is judged as
        // it is. A step of the subgrade (the ground below the head, a
        // layer's end) is an error of first order in every answer (the
        // node there takes one side's modulus: an elastic pipe in 10-pci
        // subgrade from 0.71 ft, head 0.050539, 0.051730 and 0.052340 in at
        // 49, 98 and 196 increments, found at seed 777), which only the
        // head deflection's correction below removes.
        const bool smooth = linear && pile.layers.size() == 1 && pile.layers.front().top == 0.0;
        if (smooth) {
            double EI = 0.0;
            for (const CaseValues* k : {&c, f, ff})
                for (const NodeValues& v : Nodes_In_US(k->nodes, pile.si)) EI = std::max(EI, std::fabs(v.EI));
            judged = true;
            judge("moment at the coarse mesh's largest (in-lb)", a.moment, b.moment, d.moment,
                  EI * 4.0 * E / (h * h), 0.0, "");
        }
        // The head deflection under a given head shear, corrected by what
        // the finest mesh measures of the coarser meshes' quadrature errors
        // (above). A head given a deflection is left out: its shear (a
        // third difference) no influence line here corrects. So is stiff
        // clay with free water below the first layer: its mean cohesion
        // above a depth is the mean of the node's and the node before it,
        // so the node below its top takes the layer above's cohesion in
        // part, over one increment of any mesh: an error of first order
        // (0.4 ft of 200-psf soft clay over 1,000-psf stiff clay: at 0.6 ft
        // below the head 189 lb/in at 50 increments, 236 at 200;
        // properties/shrunk/mesh_stiff_clay_mean_cohesion.qin).
        const int condition = pile.cases[std::size_t(c.number - 1)].condition;
        if (condition > 3 || Mean_Cohesion_Of_Two_Nodes(pile)) continue;
        const std::vector<NodeValues> fourth = Nodes_In_US(ff->nodes, pile.si);
        // A reaction that steps between its ultimates at a change of sign
        // (above) is an error of first order.
        if (Reaction_Steps(pile, fourth, h)) continue;
        const std::optional<Influence> g = Head_Shear_Influence(pile, std::size_t(c.number - 1), c);
        if (!g) continue;
        const QuadratureShares at_n = Shares_At(fourth, *g, 4, 4), at_2n = Shares_At(fourth, *g, 4, 2),
                               n_by_2n = Shares_At(Nodes_In_US(f->nodes, pile.si), *g, 2, 2);
        const double x1 = a.head_deflection - at_n.soil, x2 = b.head_deflection - at_2n.soil;
        // What the corrections leave unknown, each share weighed as the
        // Richardson sum weighs it (x_2n's 5/4, x_n's 1/4):
        // - the correction's own error: the influence line is the coarse
        //   mesh's, in error as its answer is, which is at most 4/3 of its
        //   distance from 4n's (a first-order error); and the terms beyond
        //   the leading one, (beta h)^2 of it; of each increment's share, as
        //   shares of either sign need not cancel in their errors;
        // - where the meshes' reaction profiles part, so that no one profile
        //   is sampled: 2n measures n's share against its own nodes (T_n -
        //   T_2n) as 4n measures it (K_n - K_2n); their difference is
        //   allowed, on both corrected answers (3/2 of it);
        // - about a change of sign of the reaction, the correction's whole
        //   share: the clays' power laws (soft clay's p ~ y^(1/3), stiff
        //   clay's fourth root) have no bounded stiffness there, so the
        //   linear error above does not hold within the increments the
        //   stencil reaches (a 30-in pipe in soft clay and massive rock, the
        //   head 0.392862, 0.392658 and 0.392305 in at 48, 96 and 192
        //   increments: the soil's shares alone leave a move of 0.00033 in
        //   from 96 to 192, properties/shrunk/mesh_corner_seed1.qin; a 36-in
        //   pipe in stiff clay moving 1.6 in at the ground, 0.00096 in,
        //   where the measures part by 0.00016, found at seed 777);
        // - the sections' share, whole: a curvature that passes a point of
        //   a section's curve bends the pile as a corner of a p-y curve
        //   loads it, by the quadrature error of mbar kappa.
        const double relative =
            std::fabs(a.head_deflection - d.head_deflection) / std::max(std::fabs(d.head_deflection), 1e-300);
        const double epsilon = beta_h * beta_h + 4.0 / 3.0 * relative;
        const double parted = std::fabs(at_n.soil - at_2n.soil - n_by_2n.soil);
        const auto weighed = [](double at2n, double atn) { return 1.25 * std::fabs(at2n) + 0.25 * std::fabs(atn); };
        const double allowance = epsilon * weighed(at_2n.soil_size, at_n.soil_size) + 1.5 * parted +
                                 weighed(at_2n.crossing, at_n.crossing) + weighed(at_2n.section, at_n.section);
        std::ostringstream detail;
        detail.precision(8);
        detail << " corrected from " << a.head_deflection << " and " << b.head_deflection
               << " by the soil's quadrature " << at_n.soil << " and " << at_2n.soil << " (" << n_by_2n.soil
               << " the first by 2n's nodes)" << " (the allowance " << allowance << ": the correction's error "
               << epsilon << " of it, the measures' parting " << parted << ", about a change of sign "
               << at_n.crossing << " and " << at_2n.crossing << ", the sections' " << at_n.section
               << " and " << at_2n.section << ")";
        judged = true;
        judge("head deflection (in)", x1, x2, d.head_deflection, E, allowance, detail.str());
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
