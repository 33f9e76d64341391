// Stability: a linear pile (elastic sections in elastic subgrade, straight
// tip springs of either sign) has a solution exactly when its thrust is
// below the buckling load of its nodes; a pile that the springs alone make
// unstable has none at any thrust.
//
// The buckling load comes from an eigenvalue solve written here: the
// pile's difference equations, with its nodes' stiffnesses and soil springs
// as a run reports them, form A(Q) y = 0 over y(-1) .. y(N), A(Q) = A0 - Q B;
// the smallest eigenvalue of A0 y = Q B y is found by inverse iteration on a
// dense factorisation.
#include <cmath>
#include <sstream>
#include <utility>

#include "dense_solve.hpp"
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
            const double r = R(N) + R(N - 1);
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

// P factored once as L U with partial pivoting, for many solves.
struct Factored {
    Matrix lu;
    std::vector<std::size_t> row;  // the pivot row of each step

    explicit Factored(Matrix a) : lu(std::move(a)), row(lu.size()) {
        const std::size_t n = lu.size();
        for (std::size_t c = 0; c < n; ++c) {
            std::size_t p = c;
            for (std::size_t r = c + 1; r < n; ++r)
                if (std::fabs(lu[r][c]) > std::fabs(lu[p][c])) p = r;
            row[c] = p;
            std::swap(lu[p], lu[c]);
            if (lu[c][c] == 0.0) continue;
            for (std::size_t r = c + 1; r < n; ++r) {
                const double f = lu[r][c] / lu[c][c];
                lu[r][c] = f;
                if (f != 0.0)
                    for (std::size_t k = c + 1; k < n; ++k) lu[r][k] -= f * lu[c][k];
            }
        }
    }
    std::vector<double> Solve(std::vector<double> b) const {
        const std::size_t n = lu.size();
        // The rows were exchanged whole, multipliers with them: all the
        // exchanges first, then L.
        for (std::size_t c = 0; c < n; ++c) std::swap(b[row[c]], b[c]);
        for (std::size_t c = 0; c < n; ++c)
            for (std::size_t r = c + 1; r < n; ++r) b[r] -= lu[r][c] * b[c];
        for (std::size_t r = n; r-- > 0;) {
            for (std::size_t k = r + 1; k < n; ++k) b[r] -= lu[r][k] * b[k];
            b[r] = lu[r][r] == 0.0 ? 0.0 : b[r] / lu[r][r];
        }
        return b;
    }
};

// The smallest eigenvalue mu of P y = mu S y, by inverse iteration; +inf
// when S y never leaves the null space of S.
double Smallest_Eigenvalue(const Matrix& P, const Matrix& S) {
    const std::size_t n = P.size();
    const Factored f(P);
    // A start that no difference operator takes to zero.
    std::vector<double> x(n);
    for (std::size_t k = 0; k < n; ++k) x[k] = 1.0 + 0.37 * double(k * k) / double(n);
    double mu = INFINITY;
    for (int it = 0; it < 5000; ++it) {
        std::vector<double> b(n, 0.0);
        for (std::size_t r = 0; r < n; ++r)
            for (std::size_t k = 0; k < n; ++k) b[r] += S[r][k] * x[k];
        const std::vector<double> next = f.Solve(b);
        double xx = 0.0, xn = 0.0, nn = 0.0;
        for (std::size_t k = 0; k < n; ++k) {
            xx += x[k] * x[k];
            xn += x[k] * next[k];
            nn += next[k] * next[k];
        }
        if (nn == 0.0 || xn == 0.0) return INFINITY;
        const double m = xx / xn;
        for (std::size_t k = 0; k < n; ++k) x[k] = next[k] / std::sqrt(nn);
        if (std::fabs(m - mu) <= 1e-12 * std::fabs(m)) return m;
        mu = m;
    }
    return mu;
}

// Both matrices with each row divided by the largest entry of P's row:
// rows of like size pivot fairly, and the eigenvalues stay.
void Scale_Rows(Matrix& P, Matrix& S) {
    for (std::size_t r = 0; r < P.size(); ++r) {
        double m = 0.0;
        for (double v : P[r]) m = std::max(m, std::fabs(v));
        if (m == 0.0) continue;
        for (double& v : P[r]) v /= m;
        for (double& v : S[r]) v /= m;
    }
}

Matrix Minus(const Matrix& a, const Matrix& b) {
    Matrix d = a;
    for (std::size_t r = 0; r < a.size(); ++r)
        for (std::size_t k = 0; k < a.size(); ++k) d[r][k] -= b[r][k];
    return d;
}

// The lowest buckling load of the column with its tip springs (lb): -inf
// when the springs alone make it unstable, +inf when no thrust buckles it.
double Buckling_Load(const Column& c, double kV, double kM) {
    // The springs that pull (negative) act on the rows of the last two
    // nodes alone: whole = held - E P, with held the column and the springs
    // that hold it, E those two rows of the identity and P the pull's two
    // rows. The pull, scaled up from nothing by s, makes the column
    // singular where 1 / s is an eigenvalue of the 2 x 2 matrix P held^-1 E:
    // unstable when one is real and at or above 1.
    const Matrix held = Equations(c, 0.0, std::max(kV, 0.0), std::max(kM, 0.0));
    const Matrix whole = Equations(c, 0.0, kV, kM);
    const Matrix pull = Minus(held, whole);
    const std::size_t rows[2] = {std::size_t(c.N - 2), std::size_t(c.N - 1)};
    double S[2][2] = {};
    for (int j = 0; j < 2; ++j) {
        std::vector<double> e(held.size(), 0.0);
        e[rows[j]] = 1.0;
        Matrix h = held;
        int sign = 0;
        const std::vector<double> z = Solve_Dense(h, e, sign);
        for (int i = 0; i < 2; ++i)
            for (std::size_t k = 0; k < z.size(); ++k) S[i][j] += pull[rows[i]][k] * z[k];
    }
    const double half_trace = 0.5 * (S[0][0] + S[1][1]);
    const double det = S[0][0] * S[1][1] - S[0][1] * S[1][0];
    const double disc = half_trace * half_trace - det;
    if (disc >= 0.0 && half_trace + std::sqrt(disc) >= 1.0) return -INFINITY;
    Matrix A0 = whole;
    Matrix B = Minus(whole, Equations(c, 1.0, kV, kM));
    Scale_Rows(A0, B);
    return Smallest_Eigenvalue(A0, B);
}

// The column of a solved run of the pile (nodes in US units): each node's
// bending stiffness and soil spring Es = -p / y (its neighbours' where it
// does not move).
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

// A pile that a pulling tip spring makes unstable has no solution, at zero
// thrust too (properties/shrunk/stability.qin was solved).
QUARN_PROPERTY(Properties, ALinearPileIsSolvedExactlyBelowItsBucklingLoad, 8) {
    Pile pile = *Linear_Pile();
    // The nodes' stiffnesses and springs, from the pile without thrust and
    // without tip springs, which always stands.
    Pile bare = pile;
    bare.tip_shear = {};
    bare.tip_moment = {};
    const PileRun reference = Run_Pile(bare);
    Require(!reference.cases.empty() && reference.cases.front().solved(),
            "the pile without thrust and tip springs has no solution", reference.deck);
    const Column column = Column_Of(pile, Nodes_In_US(reference.cases.front().nodes, pile.si));
    const double kV = Stiffness(pile.tip_shear), kM = Stiffness(pile.tip_moment);
    const double Pcr = Buckling_Load(column, kV, kM);
    // A thrust well below or above the buckling load, or any thrust when
    // the springs alone make the pile unstable.
    const int step = *Uniform(0, 20);
    const double ratio = step < 10 ? 0.5 + 0.05 * step : 1.05 + 0.05 * (step - 10);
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
}

} // namespace
} // namespace quarn::test
