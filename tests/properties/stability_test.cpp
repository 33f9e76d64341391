// Stability: a linear pile (elastic sections in elastic subgrade, straight
// tip springs of either sign) has a solution exactly when its thrust is
// below the buckling load of its nodes; a pile that the springs alone make
// unstable has none at any thrust.
//
// The buckling load comes from an eigenvalue solve written here: the
// pile's difference equations, with its nodes' stiffnesses and soil springs
// as a run reports them, form A(Q) y = 0 over y(-1) .. y(N); with the head
// rows solved, the rest is the symmetric matrix of the pile's energy, and the
// buckling load is the least thrust at which a dense Cholesky factorisation
// of it fails (the engine judges by the pivots of its recursion from the
// tip instead).
#include <cmath>
#include <sstream>
#include <utility>

#include "properties/checks.hpp"
#include "properties/property.hpp"

namespace quarn::test {
namespace {

using Matrix = std::vector<std::vector<double>>;

// The nodes of the pile as the difference equations see them (US units).
struct Column {
    int N = 0;
    double h = 0.0;
    std::vector<double> R, Es;  // 1..N
    int condition = 1;
    double rotational_stiffness = 0.0;
};

// The equations' matrix at thrust Q with tip springs kV (lb/in) and kM
// (in-lb/rad). Unknown k is y(k - 1), from y(-1) to y(N); the rows are the
// node equations 1..N and the two head conditions.
Matrix Equations(const Column& c, double Q, double kV, double kM) {
    const int N = c.N, n = N + 2;
    const double h = c.h, qh = Q * h * h, h4 = h * h * h * h;
    Matrix a(std::size_t(n), std::vector<double>(std::size_t(n), 0.0));
    const auto u = [](int node) { return std::size_t(node + 1); };
    const auto R = [&](int i) { return c.R[std::size_t(std::max(i, 1))]; };
    for (int i = 1; i <= N; ++i) {
        auto& row = a[std::size_t(i - 1)];
        if (i <= N - 2) {
            row[u(i - 2)] += R(i - 1);
            row[u(i - 1)] -= 2 * R(i - 1) + 2 * R(i) - qh;
            row[u(i)] += R(i - 1) + 4 * R(i) + R(i + 1) - 2 * qh + c.Es[std::size_t(i)] * h4;
            row[u(i + 1)] -= 2 * R(i) + 2 * R(i + 1) - qh;
            row[u(i + 2)] += R(i + 1);
        } else if (i == N - 1) {
            // The tip's moment is its spring's, M_t = -kM (y(N) - y(N-1)) / h:
            // y(N+1) = 2 y(N) - y(N-1) + h^2 M_t / R(N).
            row[u(i - 2)] += R(i - 1);
            row[u(i - 1)] -= 2 * R(i - 1) + 2 * R(i) - qh;
            row[u(i)] += R(i - 1) + 4 * R(i) - 2 * qh + c.Es[std::size_t(i)] * h4 + h * kM;
            row[u(i + 1)] -= 2 * R(i) - qh + h * kM;
        } else {
            // The tip, with the shear and moment of its springs.
            const double r = 2 * R(N - 1);
            row[u(N - 2)] += r;
            row[u(N - 1)] -= 2 * (r - qh);
            row[u(N)] += r - 2 * qh + c.Es[std::size_t(N)] * h4 + 2 * h * h * h * kV;
            row[u(N)] += 2 * h * kM;
            row[u(N - 1)] -= 2 * h * kM;
        }
    }
    auto& first = a[std::size_t(N)];
    auto& second = a[std::size_t(N + 1)];
    const double R1 = R(1), cq = Q * h * h / R1;
    const auto shear = [&](std::vector<double>& row) {
        row[u(3)] += 1;
        row[u(2)] -= 2 - cq;
        row[u(0)] += 2 - cq;
        row[u(-1)] -= 1;
    };
    const auto moment = [&](std::vector<double>& row) {
        row[u(2)] += 1;
        row[u(1)] -= 2;
        row[u(0)] += 1;
    };
    const auto slope = [&](std::vector<double>& row) {
        row[u(2)] += 1;
        row[u(0)] -= 1;
    };
    switch (c.condition) {
    case 1: shear(first); moment(second); break;
    case 2: shear(first); slope(second); break;
    case 3: {
        shear(first);
        const double t = h * c.rotational_stiffness / (2 * R1);
        second[u(2)] += 1 - t;
        second[u(1)] -= 2;
        second[u(0)] += 1 + t;
        break;
    }
    case 4: first[u(1)] = 1; moment(second); break;
    default: first[u(1)] = 1; slope(second); break;
    }
    return a;
}

// The equations left once the head rows have given the unknowns they fix
// (y(-1) and y(0), or with the deflection given y(1) and y(0); y(-1) then
// stands in node 1's row alone, which goes with it), over y(1) or y(2) to
// y(N). A node at an end carries half an increment, so its row is halved:
// the rows are then those of the pile's energy, a symmetric matrix (with
// uniform stiffness at the ends, as these piles have), positive definite
// exactly where the pile stands. `asymmetry` is its largest departure from
// symmetry over its largest entry.
Matrix Reduced(const Column& c, double Q, double kV, double kM, double& asymmetry) {
    const Matrix a = Equations(c, Q, kV, kM);
    const int N = c.N;
    const bool deflection_given = c.condition >= 4;
    const std::size_t h0 = std::size_t(N), h1 = std::size_t(N + 1);  // the head rows
    const std::size_t u0 = deflection_given ? 2 : 0, u1 = 1;        // the unknowns they give
    const int first = deflection_given ? 2 : 1;
    const std::size_t n = std::size_t(N - first + 1);
    const double det = a[h0][u0] * a[h1][u1] - a[h0][u1] * a[h1][u0];
    Matrix S(n, std::vector<double>(n, 0.0));
    double largest = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::vector<double>& row = a[std::size_t(first - 1) + i];
        const double half = (i == 0 && !deflection_given) || i + 1 == n ? 0.5 : 1.0;
        for (std::size_t j = 0; j < n; ++j) {
            const std::size_t k = std::size_t(first + 1) + j;  // unknown y(first + j)
            const double x0 = (a[h1][u1] * a[h0][k] - a[h0][u1] * a[h1][k]) / det;
            const double x1 = (a[h0][u0] * a[h1][k] - a[h1][u0] * a[h0][k]) / det;
            S[i][j] = half * (row[k] - row[u0] * x0 - row[u1] * x1);
            largest = std::max(largest, std::fabs(S[i][j]));
        }
    }
    asymmetry = 0.0;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < i; ++j) asymmetry = std::max(asymmetry, std::fabs(S[i][j] - S[j][i]));
    asymmetry /= largest;
    return S;
}

// Whether a symmetric matrix is positive definite: its Cholesky
// factorisation runs to the end on positive pivots.
bool Positive_Definite(Matrix S) {
    const std::size_t n = S.size();
    for (std::size_t k = 0; k < n; ++k) {
        if (!(S[k][k] > 0.0)) return false;
        const double d = std::sqrt(S[k][k]);
        for (std::size_t r = k; r < n; ++r) S[r][k] /= d;
        for (std::size_t j = k + 1; j < n; ++j)
            for (std::size_t r = j; r < n; ++r) S[r][j] -= S[r][k] * S[j][k];
    }
    return true;
}

// The lowest buckling load of the column with its tip springs (lb): -inf
// when it does not stand without thrust (tip springs that pull harder than
// the pile holds), +inf when no thrust buckles it. `asymmetry`: the
// largest of its equations' (see Reduced).
//
// The buckling load is the least thrust at which the pile's equations stop
// being positive definite. Not the eigenvalue of least modulus of
// A0 y = Q B y: that pencil is not symmetric (the head rows are boundary
// conditions on imaginary nodes), and its eigenvalue of least modulus may
// be complex or negative; neither is a load the pile buckles under (inverse
// iteration once "buckled" a short stiff pipe under 760 kips of tension).
// Nor the first sign change of det A(Q): two buckling loads close together
// (two stretches of a long pile that buckle alike) leave the sign alone.
double Buckling_Load(const Column& c, double kV, double kM, double& asymmetry) {
    double a = 0.0;
    asymmetry = 0.0;
    const auto stands = [&](double Q) {
        const bool pd = Positive_Definite(Reduced(c, Q, kV, kM, a));
        asymmetry = std::max(asymmetry, a);
        return pd;
    };
    if (!stands(0.0)) return -INFINITY;
    double below = 0.0;
    for (double Q = 100.0; Q < 1.0e12; Q *= 1.5) {
        if (stands(Q)) {
            below = Q;
            continue;
        }
        double above = Q;
        while (above - below > 1e-10 * above) {
            const double mid = 0.5 * (below + above);
            (stands(mid) ? below : above) = mid;
        }
        return 0.5 * (below + above);
    }
    return INFINITY;
}

// The column of a solved run of the pile (nodes in US units): each node's
// bending stiffness and soil spring Es = -p / y (its neighbours' where it
// does not move). The run must move every node: a deflection below the
// plot file's smallest number prints as 0, and a neighbour's modulus in
// its place is another pile (a deep tip on a pulling moment spring took
// the modulus of 10 ft higher and buckled at a sixth of its load).
Column Column_Of(const Pile& pile, const std::vector<NodeValues>& n) {
    Column c;
    c.N = int(n.size());
    c.h = n.back().x / (c.N - 1);
    c.R.assign(std::size_t(c.N + 1), 0.0);
    c.Es.assign(std::size_t(c.N + 1), 0.0);
    std::vector<bool> known(std::size_t(c.N + 1), false);
    for (int i = 1; i <= c.N; ++i) {
        const NodeValues& v = n[std::size_t(i - 1)];
        c.R[std::size_t(i)] = v.EI;
        if (v.y != 0.0) {
            c.Es[std::size_t(i)] = -v.p / v.y;
            known[std::size_t(i)] = true;
        }
    }
    // A node whose deflection prints as 0 (far down a long pile) takes the
    // modulus of the nearest node that moved: averaging with neighbours not
    // yet filled would halve the springs of the last nodes.
    for (int i = 1; i <= c.N; ++i) {
        if (known[std::size_t(i)]) continue;
        for (int d = 1; d < c.N; ++d) {
            if (i - d >= 1 && known[std::size_t(i - d)]) {
                c.Es[std::size_t(i)] = c.Es[std::size_t(i - d)];
                break;
            }
            if (i + d <= c.N && known[std::size_t(i + d)]) {
                c.Es[std::size_t(i)] = c.Es[std::size_t(i + d)];
                break;
            }
        }
    }
    c.condition = pile.cases.front().condition;
    c.rotational_stiffness = pile.cases.front().v2;
    return c;
}

// The slope of a straight tip curve.
double Stiffness(const TipCurve& t) { return t.x.empty() ? 0.0 : t.value.front() / t.x.front(); }

// The oracle on columns it must know: a column of length L clamped at its
// tip (stiff tip springs, no soil) buckles at Euler's load c EI / L^2, with
// c = pi^2 / 4 under a free head, pi^2 under a head held from turning
// (free to sway), 20.19 (4.4934^2) under a pinned head, 4 pi^2 under a
// clamped one. The tip's rotation is a one-sided difference, an error of
// order h / L: about 1 % at 100 increments.
TEST(Properties, TheBucklingOracleGivesEulersLoads) {
    constexpr double kPi = 3.14159265358979323846;
    const struct {
        int condition;
        double c;
    } columns[] = {{1, kPi * kPi / 4.0}, {2, kPi * kPi}, {4, 4.4934094579 * 4.4934094579}, {5, 4.0 * kPi * kPi}};
    for (const auto& column : columns) {
        for (const int increments : {50, 100}) {
            Column c;
            c.N = increments + 1;
            c.condition = column.condition;
            const double L = 240.0, EI = 29.0e6 * 300.0;
            c.h = L / increments;
            c.R.assign(std::size_t(c.N + 1), EI);
            c.Es.assign(std::size_t(c.N + 1), 0.0);
            double asymmetry = 0.0;
            const double Pcr = Buckling_Load(c, 1.0e4 * EI / (L * L * L), 1.0e4 * EI / L, asymmetry);
            EXPECT_NEAR(Pcr / (column.c * EI / (L * L)), 1.0, 3.0 / increments)
                << "head condition " << column.condition << ", " << increments << " increments";
            EXPECT_LT(asymmetry, 1e-12);
        }
    }
}

// The buckling load of a linear pile under its load case's head condition
// (see Buckling_Load), from the nodes' stiffnesses and springs of the pile
// run without thrust and without tip springs, which always stands. That
// run carries a uniform load along the whole pile and nothing at its head,
// so that every node moves by about load / Es (a head load's deflection
// dies out down a long pile, below what the plot file prints).
double Buckling_Load_Of(const Pile& pile) {
    Pile bare = pile;
    bare.tip_shear = {};
    bare.tip_moment = {};
    bare.cases = {PileCase{}};  // shear and moment 0, no thrust
    bare.load_depth = {0.0, bare.Length()};
    bare.load = {1.0, 1.0};
    const PileRun reference = Run_Pile(bare);
    Require(!reference.cases.empty() && reference.cases.front().solved(),
            "the pile without thrust and tip springs has no solution", reference.deck);
    const Column column = Column_Of(pile, Nodes_In_US(reference.cases.front().nodes, pile.si));
    double asymmetry = 0.0;
    const double Pcr = Buckling_Load(column, Stiffness(pile.tip_shear), Stiffness(pile.tip_moment), asymmetry);
    Require(asymmetry < 1e-9, "the pile's equations are not symmetric: the buckling load cannot be judged",
            reference.deck);
    return Pcr;
}

// A pile that a pulling tip spring makes unstable has no solution, at zero
// thrust too (properties/shrunk/stability.qin was solved). The oracle once
// found a pile on a tip moment spring of -6.7e7 in-lb/rad unstable at rest
// that stands to 11,600 lb: it had read the tip's soil off a node higher up
// (properties/shrunk/stability_tip_moment_seed1.qin).
QUARN_PROPERTY(Properties, ALinearPileIsSolvedExactlyBelowItsBucklingLoad, 100, 100) {
    Pile pile = *Linear_Pile();
    const double kV = Stiffness(pile.tip_shear), kM = Stiffness(pile.tip_moment);
    const double Pcr = Buckling_Load_Of(pile);
    // A thrust drawn continuously around the buckling load (so that a
    // judgement a few percent off it shows) or anywhere from half of it to
    // 1.5 times it, or any thrust when the springs alone make the pile
    // unstable. Close to it the two judgements may part by the rounding of
    // the stiffnesses and springs the oracle reads (eight digits, Es = p / y
    // from two of them: 1e-7): a margin of a hundred times that is kept.
    const int step = *Uniform(0, 20);
    const double u = *Uniform(0, 100000) / 100000.0;
    double ratio = *Uniform(0, 1) == 0 ? 0.9 + 0.2 * u : 0.5 + u;
    if (std::fabs(ratio - 1.0) < 1e-5) ratio = 1.0 + std::copysign(1e-5, ratio - 1.0);
    pile.cases.front().thrust = std::isfinite(Pcr) ? ratio * Pcr : 1000.0 * step;
    const PileRun run = Run_Pile(pile);
    Require(!run.cases.empty(), "the run has no load case record", run.deck);
    const bool below = pile.cases.front().thrust < Pcr;
    std::ostringstream s;
    s.precision(8);
    s << "thrust " << pile.cases.front().thrust << " lb against a buckling load of " << Pcr << " lb (tip springs "
      << kV << " lb/in, " << kM << " in-lb/rad): the case is " << (run.cases.front().solved() ? "" : "not ")
      << "solved";
    Require(run.cases.front().solved() == below, s.str(), run.deck);
    Judged();
}

// The buckling analysis of a linear pile steps its thrust from the
// smallest to the largest and stops at its first trial without a solution:
// the points it reports are exactly its trials below the buckling load, and
// the capacity it reports (the last of them where it stopped short of the
// largest thrust, else the fit's, no more than the largest) is below the
// buckling load. Its head carries a shear alone (no moment), so only the
// shear works on the pile: below the buckling load the head moves with it,
// and every solved trial is a point.
//
// A 120-ft pipe on a tip moment spring of -8.7e7 in-lb/rad buckles at
// 92,938 lb, where the engine's load case stops; the oracle, reading the
// tip's soil off a node 10 ft higher, said 14,461 lb
// (properties/shrunk/buckling_mode_tip_moment_seed777.qin).
QUARN_PROPERTY(Properties, TheBucklingAnalysisOfALinearPileStopsAtItsBucklingLoad, 100, 60) {
    Pile pile = *Linear_Pile();
    // Its three head conditions: shear and moment, shear and slope, shear
    // and rotational stiffness (load case conditions 1, 2 and 3).
    const int condition = *Uniform(0, 2);
    PileCase& c = pile.cases.front();
    c.condition = condition + 1;
    c.v1 = 1000.0;
    c.v2 = condition == 2 ? 1.0e6 * std::pow(10.0, *Uniform(0, 5)) : 0.0;
    c.thrust = 0.0;
    const double Pcr = Buckling_Load_Of(pile);
    // Springs that alone make the pile unstable leave no trial standing,
    // and the analysis ends as a load case does (judged above).
    if (!(Pcr > 0.0)) return;
    Modes& m = pile.modes;
    m.buckling_steps = *Uniform(2, 20);
    m.buckling_condition = condition;
    m.buckling_shear = c.v1;
    m.buckling_value2 = c.v2;
    const double reach = std::isfinite(Pcr) && Pcr > 0.0 ? Pcr : 1.0e5;
    m.buckling_min = reach * *Uniform(0, 50) / 100.0;
    m.buckling_max = reach * (0.5 + *Uniform(0, 150) / 100.0);
    if (m.buckling_max <= m.buckling_min) m.buckling_max = 2.0 * m.buckling_min + 1000.0;
    const PileRun run = Run_Pile(pile);
    // A trial within the rounding of the stiffnesses the oracle reads (see
    // above) may go either way.
    const int n = m.buckling_steps;
    int below = 0, either = 0;
    for (int k = 1; k <= n; ++k) {
        const double T = m.buckling_min + (m.buckling_max - m.buckling_min) * (k - 1) / (n - 1);
        if (std::fabs(T - Pcr) <= 1e-5 * std::fabs(Pcr)) ++either;
        else if (T < Pcr) ++below;
        else break;
    }
    Require(!run.buckling_fit.empty(), "the buckling analysis wrote no result record", run.deck);
    const int points = int(std::lround(run.buckling_fit.front()));
    std::ostringstream s;
    s.precision(8);
    s << n << " trials from " << m.buckling_min << " to " << m.buckling_max << " lb against a buckling load of "
      << Pcr << " lb (tip springs " << Stiffness(pile.tip_shear) << " lb/in, " << Stiffness(pile.tip_moment)
      << " in-lb/rad): " << below << " trials below it (" << either << " on it), " << points << " points reported";
    Require(points >= below && points <= below + either, s.str(), run.deck);
    Require(int(run.buckling_points.size()) == points, s.str() + "; the plot file lists " +
                                                           std::to_string(run.buckling_points.size()),
            run.deck);
    if (points > 0 && run.buckling_fit.size() >= 2) {
        const double capacity = run.buckling_fit[1] / (pile.si ? 4.4482216152605e-3 : 1.0);
        Require(capacity <= Pcr * (1.0 + 1e-5), s.str() + "; capacity reported " + std::to_string(capacity) + " lb",
                run.deck);
    }
    Judged();
}

} // namespace
} // namespace quarn::test
