// One finite-difference pass of the beam-column EI y'''' + Q y'' + Es y = W.
// The banded system is never stored: a two-term recursion is built from the
// tip upwards, the few head unknowns come from a small dense system, and
// the deflections follow by back substitution down the pile. The pass is the
// inner loop of every solution, so it allocates nothing.
#include "solution/fd_solver.hpp"

#include <cassert>
#include <cmath>
#include <limits>

#include "common/control_tables.hpp"
#include "common/error_numbers.hpp"
#include "common/error_state.hpp"
#include "common/message_box.hpp"
#include "common/node_arrays.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"

namespace quarn {

namespace {

// A pivot within this many roundings of the largest term it was formed
// from is zero as far as the arithmetic can tell (the few operations of a
// 5 x 5 elimination round it by about that much): the head is not
// restrained, most often because the soil can no longer carry the load.
// The test is relative, so that a system and the same system in other
// units, or scaled as a whole, are judged alike; an absolute floor called
// an overloaded pile singular in inches and solved its twin in metres.
// Kept tight: a nearly singular system that still converges is left to the
// judgements of the converged state, which name their cause.
constexpr double kPivotRoundings = 8.0;

// Whether pivot p is no more than the rounding of terms of magnitude up to
// `size`. A non-finite term is left to the checks for values that are not
// numbers, as are the pivots it makes.
bool Is_Rounding(double p, double size) {
    return std::isfinite(size) && std::fabs(p) <= kPivotRoundings * std::numeric_limits<double>::epsilon() * size;
}

// Column of each head unknown in the five-unknown system (shear given).
constexpr int kY3 = 1, kY2 = 2, kY1 = 3, kY0 = 4, kYm1 = 5;

// The value of a tip resistance curve of n points (abscissa x(k), ordinate
// f(k)) at u >= 0: linear between the points around u, the last ordinate
// beyond the curve. The echo requires a curve from (0, 0) with increasing
// abscissas; a curve of fewer than two points gives no resistance.
template <class Abscissa, class Ordinate>
double Tip_Curve_Value(int n, Abscissa x, Ordinate f, double u) {
    if (n < 2) return 0.0;
    for (int k = 2; k <= n; ++k)
        if (x(k) >= u) return f(k - 1) + (u - x(k - 1)) * (f(k) - f(k - 1)) / (x(k) - x(k - 1));
    return f(n);
}

int Limited(int n, int room) { return n < room ? n : room; }

// What y(N) takes from the equation of the node above the tip (bending
// stiffness Rm), the tip moment spring's share included.
double Tip_Coupling(double Rm, double Qh2, double h, double kM) { return 2.0 * Rm - Qh2 + h * kM; }

// The secant stiffness of a tip resistance curve at u >= 0, its value over
// u; at u = 0 the slope of its first segment, which starts at (0, 0).
template <class Abscissa, class Ordinate>
double Tip_Curve_Secant(int n, Abscissa x, Ordinate f, double u) {
    if (n < 2) return 0.0;
    if (u == 0.0) return (f(2) - f(1)) / (x(2) - x(1));
    return Tip_Curve_Value(n, x, f, u) / u;
}

// Tip shear per unit tip deflection; 0 without the spring.
double Tip_Shear_Stiffness(double deflection) {
    if (!Opt.b_Tip_Shear) return 0.0;
    const TipShearTable& t = TipShears;
    return Tip_Curve_Secant(
        Limited(t.Num_TipShear_Points, kMaxTipPoints), [&](int k) { return t.TipShearDeflection(k); },
        [&](int k) { return t.TipShearForce(k); }, std::fabs(deflection));
}

// Tip moment per unit tip rotation, the moment opposing the rotation; 0
// without the spring.
double Tip_Moment_Stiffness(double rotation) {
    if (!Opt.b_Tip_Moment) return 0.0;
    const TipMomentTable& t = TipMoments;
    return Tip_Curve_Secant(
        Limited(t.Num_TipMoment_Points, kMaxTipPoints), [&](int k) { return t.TipMomentRotation(k); },
        [&](int k) { return t.TipMomentValue(k); }, std::fabs(rotation));
}

void Write_Dumps(OutputUnit& u, const HeadMatrix& a, const HeadVector& b, const HeadVector& x) {
    u.End_Line();
    u.End_Line();
    u.Line("[A] matrix ");
    u.End_Line();
    for (int r = 1; r <= kHeadUnknowns; ++r) {
        for (int c = 1; c <= kHeadUnknowns; ++c)
            u.Put("A[", I0(r), ",", I0(c), "] = ", ES(a(r, c), 12, 4), X(5));
        u.End_Line();
    }
    u.End_Line();
    const struct {
        const char* title;
        const char* name;
        const HeadVector& v;
    } vectors[] = {{"{b} vector ", "b{", b}, {"{x} vector ", "x{", x}};
    for (const auto& vec : vectors) {
        u.End_Line();
        u.End_Line();
        u.Line(vec.title);
        u.End_Line();
        for (int r = 1; r <= kHeadUnknowns; ++r) u.Line(vec.name, I0(r), "} = ", ES(vec.v(r), 12, 4), X(5));
        u.End_Line();
    }
}

// Keeps a failed elimination at pivot row k (runtime error `error`) with
// the system as it stands, for its box.
void Record_Pivot_Error(int error, int k, const HeadMatrix& a, const HeadVector& b, const HeadVector& x) {
    SolutionWork& w = FDWork;
    w.i_PivotError = error;
    w.i_PivotRow = k;
    w.PivotA = a;
    w.PivotB = b;
    w.PivotX = x;
}

// The rotation of a pair of increments beyond which its side resistance
// is fully mobilised: friction made continuous over a slip small beside
// any rotation a loaded pile shows, yet finite so that the system stays
// well conditioned. Below it the couple grows in proportion.
constexpr double kSideSlipRotation = 1e-6;

// A pair's slip as the change y(j+2) - y(j) over its two increments h.
double Side_Slip(double h) { return 2.0 * h * kSideSlipRotation; }
// Changes of state after which a pair's couple follows its friction curve's
// secant (see Side_Couple_Terms).
constexpr int kMostCoupleChanges = 6;

// The side-resistance couples of a pass as a friction law: each pair either
// sticks, a stiff spring of the system that holds it within its slip, or
// slips, its full couple a load with the sign of its rotation. A pair
// sticks at the start of a solve; after a pass it slips when sticking took
// it beyond its slip (the spring would carry more than the full couple),
// and sticks again when the full couple did not keep it turning beyond its
// slip the same way. The state, not the last rotation's sign alone, picks
// the couple: a full couple that turns a pair back says the pair sticks.
// A pair that sticks is held by its friction curve's secant at the rotation
// the pass starts from, its full couple over the larger of that rotation
// and its slip: within the slip that is the spring of full couple over
// slip; a pair turned back beyond its slip takes a spring that carries no
// more than its full couple there, where the spring of the slip would hold
// it with hundreds of times that (and so threw a soft pile far past its
// answer, pass after pass).
// A pair whose balance lies at the edge of its slip can change state at
// every pass, and with the pile's other springs the passes then cycle
// through the same states without end; a pair that has changed state
// kMostCoupleChanges times takes the secant of its friction curve instead
// (its full couple over the larger of its rotation and its slip), which
// changes with the rotation without a jump and has the same solutions.
void Side_Couple_Terms(int N, double h, int iteration, const NodeValues& y_old, SolutionWork& w) {
    const NodeArrays& nd = Nodes;
    const double slip = Side_Slip(h);
    if (iteration == 1) {
        w.SideCoupleState.fill(0);
        w.SideCoupleChanges.fill(0);
    }
    w.SideCoupleStiffness.fill(0.0);
    w.SideCoupleLoad.fill(0.0);
    for (int j = 2; j + 1 < N; j += 2) {
        const double dy = y_old(j + 2) - y_old(j);
        if (w.i_CoupleLaw != SolutionWork::CoupleLaw::States) {
            // The law as a function of the rotation: c(dy) = dy / max(|dy|,
            // slip) of the full couple; its secant, or its linearisation
            // c(dy) + k (y - dy) about the state whose slope k is kept.
            const double c = dy / std::fmax(std::fabs(dy), slip);
            const bool secant = w.i_CoupleLaw == SolutionWork::CoupleLaw::Secant;
            const double k = secant ? 1.0 / std::fmax(std::fabs(dy), slip) : w.CoupleSlope(j);
            const double load = secant ? 0.0 : c - k * dy;
            for (const int i : {j, j + 1}) {
                w.SideCoupleStiffness(i) = nd.NodeSideResist4(i) * k;
                w.SideCoupleLoad(i) = nd.NodeSideResist4(i) * load;
            }
            continue;
        }
        int& state = w.SideCoupleState(j);
        const int before = state;
        if (state == 0 && std::fabs(dy) > slip)
            state = dy > 0.0 ? 1 : -1;
        else if (state != 0 && !(state * dy > slip))
            state = 0;
        int& changes = w.SideCoupleChanges(j);
        if (state != before && changes < kMostCoupleChanges) ++changes;
        if (state == 0 || changes >= kMostCoupleChanges) {
            const double k = 1.0 / std::fmax(std::fabs(dy), slip);
            w.SideCoupleStiffness(j) = nd.NodeSideResist4(j) * k;
            w.SideCoupleStiffness(j + 1) = nd.NodeSideResist4(j + 1) * k;
        } else {
            w.SideCoupleLoad(j) = state * nd.NodeSideResist4(j);
            w.SideCoupleLoad(j + 1) = state * nd.NodeSideResist4(j + 1);
        }
    }
}

} // namespace

TipStiffness Tip_Spring_Stiffness(double y_tip, double y_above, double h) {
    return {Tip_Shear_Stiffness(y_tip), Tip_Moment_Stiffness((y_tip - y_above) / h)};
}

void Eliminate_From_Tip(int N, double h, double Q, const TipStiffness& tip, const NodeValues& EI,
                        const NodeValues& Es, NodeValues& D, NodeValues& C1, NodeValues& C2,
                        const NodeValues* couple) {
    const auto R = [&](int i) { return i == 0 ? EI(1) : EI(i); };
    const double kV = tip.kV, kM = tip.kM;
    const double h2 = h * h;
    const double h3 = h2 * h;
    const double h4 = h2 * h2;
    const double Qh2 = Q * h2;

    // The tip node, whose shear is V_t = kV y(N) and moment
    // M_t = -kM (y(N) - y(N-1)) / h: its half increment balances the shear
    // (M_t - M(N-1)) / h, the thrust's share and its soil. M(N-1) is node
    // N-1's own stiffness times its curvature, the moment the results
    // print; an average with the tip's stiffness would leave the tip's
    // stiffer or softer end out of balance by the difference times that
    // curvature, a large force under a strong tip moment spring.
    const double r = 2.0 * R(N - 1);
    D(N) = r - 2.0 * Qh2 + Es(N) * h4 + 2.0 * h3 * kV + 2.0 * h * kM;
    C1(N) = (2.0 * (r - Qh2) + 2.0 * h * kM) / D(N);
    C2(N) = r / D(N);

    // The node above it, with the tip's curvature that of M_t:
    // y(N+1) = 2 y(N) - y(N-1) + h^2 M_t / R(N).
    const int m = N - 1;
    D(m) = 4.0 * R(m) + R(m - 1) - 2.0 * Qh2 - C1(N) * Tip_Coupling(R(m), Qh2, h, kM) + Es(m) * h4 + h * kM;
    double top = 2.0 * (R(m) * (1.0 - C2(N)) + R(m - 1)) - Q * (1.0 - C2(N)) * h2 - C2(N) * h * kM;
    // Only the second node of a pair can sit above the tip.
    assert(couple == nullptr || m % 2 == 1 || (*couple)(m) == 0.0);
    if (couple != nullptr && (*couple)(m) != 0.0) {
        const double k = (*couple)(m) * h4;
        D(m) -= k * C1(N);
        top -= k * (1.0 + C2(N));
    }
    C2(m) = R(m - 1) / D(m);
    C1(m) = top / D(m);

    for (int i = N - 2; i >= 1; --i) {
        D(i) = (2.0 * R(i) - Qh2) * (2.0 - C1(i + 1)) + Es(i) * h4 + R(i - 1) +
               ((1.0 - C2(i + 2)) - C1(i + 1) * (2.0 - C1(i + 2))) * R(i + 1);
        top = 2.0 * (R(i) + R(i - 1)) - (1.0 - C2(i + 1)) * Qh2 -
              (2.0 * R(i) + (2.0 - C1(i + 2)) * R(i + 1)) * C2(i + 1);
        if (couple != nullptr && (*couple)(i) != 0.0) {
            // The couple's term k (y(j+2) - y(j)) moved to the left, with
            // y(i+1) and y(i+2) replaced by the recursion below node i.
            const double k = (*couple)(i) * h4;
            if (i % 2 == 0) {  // first node of its pair: j = i
                D(i) += k * (1.0 - (C1(i + 2) * C1(i + 1) - C2(i + 2)));
                top -= k * C1(i + 2) * C2(i + 1);
            } else {  // second node: j = i - 1
                D(i) -= k * C1(i + 1);
                top -= k * (1.0 + C2(i + 1));
            }
        }
        C2(i) = R(i - 1) / D(i);
        C1(i) = top / D(i);
    }
}

void Write_Pivot_Error() {
    const SolutionWork& w = FDWork;
    const int error = w.i_PivotError;
    assert(error == kRuntimeErrorSmallPivot || error == kRuntimeErrorZeroPivot);
    const bool small = error == kRuntimeErrorSmallPivot;
    const int k = w.i_PivotRow;
    for (OutputUnit* u : {&Unit6, &Unit8}) {
        const bool report = u == &Unit6;
        u->End_Line();
        u->End_Line();
        u->Line(Runtime_Error_Title(error));
        u->End_Line();
        if (small) {
            u->Line(report ? "Problem:  Solution failed due to small pivot value in Gauss solver."
                           : "Problem:  Solution failed due to small pivot value.");
        } else {
            u->Line(report ? "Problem:  Solution failed due to a zero pivot value in Gauss solver."
                           : "Problem:  Solution failed due to a zero pivot value.");
        }
        u->Line("          Node number = ", I0(k));
        u->Line("          Pivot value = ", ES(w.PivotA(k, k), 12, 5));
        u->End_Line();
        if (small) {
            u->Line("Solution: This error usually occurs when a lateral bearing capacity failure occurs. ");
            u->Line("          Reduce the load on the pile and repeat the analysis.");
            u->Line("          You may also consider increasing pile diameter or pile length.");
        } else {
            u->Line("Solution: The pile-head conditions leave the pile head without restraint.");
            u->Line("          Check the pile-head loading and the bending stiffness at the");
            u->Line("          top of the pile, and repeat the analysis.");
        }
        Write_Dumps(*u, w.PivotA, w.PivotB, w.PivotX);
    }
}

void Stop_On_Pivot_Error() {
    Write_Pivot_Error();
    Stop_On_Runtime_Error(FDWork.i_PivotError);
}

bool Solve_Gauss_5x5(HeadMatrix& a, HeadVector& b, HeadVector& x, int n) {
    assert(n >= 1 && n <= kHeadUnknowns);
    FDWork.i_PivotError = 0;
    // size(r): the largest magnitude that has entered a(r, r), its own and
    // every product taken from it; the rounding of a(r, r) is a few units
    // of the last place of that.
    HeadVector size;
    for (int r = 1; r <= n; ++r) size(r) = std::fabs(a(r, r));
    for (int k = 1; k <= n - 1; ++k) {
        if (Is_Rounding(a(k, k), size(k))) {
            Record_Pivot_Error(kRuntimeErrorSmallPivot, k, a, b, x);
            return false;
        }
        for (int r = k + 1; r <= n; ++r) {
            if (a(r, k) == 0.0) continue;
            const double factor = a(r, k) / a(k, k);
            for (int c = k + 1; c <= n; ++c) {
                const double taken = factor * a(k, c);
                if (c == r) size(r) = std::fmax(size(r), std::fabs(taken));
                a(r, c) -= taken;
            }
            b(r) -= factor * b(k);
        }
    }
    // The last pivot takes no part in the elimination, so only a division
    // by it is left to guard.
    if (Is_Rounding(a(n, n), size(n))) {
        Record_Pivot_Error(kRuntimeErrorZeroPivot, n, a, b, x);
        return false;
    }
    x(n) = b(n) / a(n, n);
    for (int k = n - 1; k >= 1; --k) {
        double sum = 0.0;
        for (int j = k + 1; j <= n; ++j) sum += a(k, j) * x(j);
        x(k) = (b(k) - sum) / a(k, k);
    }
    return true;
}

namespace {

// The deflections y(2) and y(1) at the head and y(0), y(-1) of the
// imaginary nodes above it, from the head condition and the recursion
// coefficients of nodes 1 to 3. False after a failed elimination.
struct HeadDeflections {
    double y2 = 0.0, y1 = 0.0, y0 = 0.0, ym1 = 0.0;
};

bool Solve_Head_Deflections(double h, double Q, HeadDeflections& y) {
    const RunControls& rc = Controls;
    SolutionWork& w = FDWork;
    const double R1 = Nodes.NodeEI(1);
    const double h2 = h * h;
    const double h3 = h2 * h;
    const double Qh2 = Q * h2;
    const HeadCondition cond = rc.i_HeadCondition;
    // The moment a tangent pass holds fixed at the head (0 otherwise).
    const double c1 = w.MomentOffset(1);

    if (cond == HeadCondition::DeflectionSlope) {
        // Both head values are given: no system to solve.
        const double Yt = rc.HeadDeflection;
        const double S = rc.HeadSlope;
        y.y1 = Yt;
        y.y2 = (w.F(2) + w.C1(2) * Yt + w.C2(2) * 2.0 * h * S) / (w.C2(2) + 1.0);
        y.y0 = y.y2 - 2.0 * h * S;
        y.ym1 = (w.C1(1) * y.y0 + w.F(1) - Yt) / w.C2(1);
        return true;
    }

    HeadMatrix& A = w.HeadA;
    HeadVector& B = w.HeadB;
    A.fill(0.0);
    B.fill(0.0);
    if (cond == HeadCondition::DeflectionMoment) {
        // Unknowns y(2), y(1), y(0), y(-1).
        A(1, 1) = 1.0;
        A(1, 2) = -2.0;
        A(1, 3) = 1.0;
        B(1) = h2 * (rc.HeadMoment - c1) / R1;
        A(2, 2) = 1.0;
        B(2) = rc.HeadDeflection;
        A(3, 1) = 1.0;
        A(3, 2) = -w.C1(2);
        A(3, 3) = w.C2(2);
        B(3) = w.F(2);
        A(4, 2) = 1.0;
        A(4, 3) = -w.C1(1);
        A(4, 4) = w.C2(1);
        B(4) = w.F(1);
        if (!Solve_Gauss_5x5(A, B, w.HeadX, 4)) return false;
        y.y2 = w.HeadX(1);
        y.y1 = w.HeadX(2);
        y.y0 = w.HeadX(3);
        y.ym1 = w.HeadX(4);
        return true;
    }

    // The shear is given: unknowns y(3), y(2), y(1), y(0), y(-1). Another
    // code has no fourth equation, and the elimination stops at its zero
    // pivot.
    // The shear is the difference of the moments of node 2 and of node 0,
    // which bends as the head; d carries node 2's own stiffness and is 0
    // where it equals the head's.
    const double c = Qh2 / R1;
    const double d = Nodes.NodeEI(2) / R1 - 1.0;
    A(1, kY3) = 1.0 + d;
    A(1, kY2) = -(2.0 - c) - 2.0 * d;
    A(1, kY1) = d;
    A(1, kY0) = 2.0 - c;
    A(1, kYm1) = -1.0;
    B(1) = (2.0 * h3 * rc.HeadShear - h2 * (w.MomentOffset(2) - w.MomentOffsetAbove)) / R1;
    A(2, kY3) = 1.0;
    A(2, kY2) = -w.C1(3);
    A(2, kY1) = w.C2(3);
    B(2) = w.F(3);
    A(3, kY2) = 1.0;
    A(3, kY1) = -w.C1(2);
    A(3, kY0) = w.C2(2);
    B(3) = w.F(2);
    switch (cond) {
    case HeadCondition::ShearMoment:
        A(4, kY2) = 1.0;
        A(4, kY1) = -2.0;
        A(4, kY0) = 1.0;
        B(4) = h2 * (rc.HeadMoment - c1) / R1;
        break;
    case HeadCondition::ShearSlope:
        A(4, kY2) = 1.0;
        A(4, kY0) = -1.0;
        B(4) = 2.0 * h * rc.HeadSlope;
        break;
    case HeadCondition::ShearRotationalStiffness: {
        const double kh = h * rc.HeadRotationalStiffness / (2.0 * R1);
        A(4, kY2) = 1.0 - kh;
        A(4, kY1) = -2.0;
        A(4, kY0) = 1.0 + kh;
        B(4) = -h2 * c1 / R1;
        break;
    }
    default:
        break;
    }
    A(5, kY1) = 1.0;
    A(5, kY0) = -w.C1(1);
    A(5, kYm1) = w.C2(1);
    B(5) = w.F(1);
    if (!Solve_Gauss_5x5(A, B, w.HeadX, 5)) return false;
    y.y2 = w.HeadX(kY2);
    y.y1 = w.HeadX(kY1);
    y.y0 = w.HeadX(kY0);
    y.ym1 = w.HeadX(kYm1);
    return true;
}

} // namespace

void Set_Side_Couple_Slopes() {
    SolutionWork& w = FDWork;
    const int N = Controls.i_NumNodes;
    const double slip = Side_Slip(Controls.IncrementLength);
    w.CoupleSlope.fill(0.0);
    for (int j = 2; j + 1 < N; j += 2)
        w.CoupleSlope(j) = std::fabs(Nodes.NodeDeflection(j + 2) - Nodes.NodeDeflection(j)) > slip ? 0.0 : 1.0 / slip;
    w.i_CoupleLaw = SolutionWork::CoupleLaw::Slopes;
}

void Solve_Beam_Column_Pass(int iteration) {
    NodeArrays& nd = Nodes;
    RunControls& rc = Controls;
    SolutionWork& w = FDWork;
    const int N = rc.i_NumNodes;
    assert(N >= 4 && N + 1 <= kMaxNodes);
    const double h = rc.IncrementLength;
    const double Q = rc.AxialThrust;

    w.i_PivotError = 0;
    if (iteration == 1) rc.PrevMaxDeflectionChange = 0.0;
    for (int i = 1; i <= N; ++i) {
        w.YOld(i) = nd.NodeDeflection(i);
        w.EsOld(i) = nd.NodeSoilModulus(i);
        w.MoveLoadOld(i) = nd.NodeSoilMoveLoad(i);
    }

    // Tip springs, as secants at the previous pass's deflections. They
    // enter the system as stiffness, like the soil springs: as loads that
    // lag a pass behind, a stiff spring would make the passes diverge.
    const TipStiffness tip = Tip_Spring_Stiffness(w.YOld(N), w.YOld(N - 1), h);

    // Side-resistance couples: the side's shear resists the rotation of
    // each pair as friction does, anywhere up to its full value. Taken at
    // the sign of the last rotation, the full couple overturns a pair it
    // should only hold, and the passes flip it back and forth without end;
    // a pair that sticks is a spring of the system instead.
    const bool side = Side_Couples_Act();
    if (side) Side_Couple_Terms(N, h, iteration, w.YOld, w);

    // Every node carries the thrust.
    for (int i = 1; i <= N; ++i) nd.NodeAxialLoad(i) = Q;

    // The recursion from the tip upwards, then its load terms (sticking
    // couples are on the left, in the recursion).
    Eliminate_From_Tip(N, h, Q, tip, nd.NodeEI, nd.NodeSoilModulus, w.D, w.C1, w.C2,
                       side ? &w.SideCoupleStiffness : nullptr);
    const auto R = [](int i) { return i == 0 ? nd.NodeEI(1) : nd.NodeEI(i); };
    const double h2 = h * h;
    // A tangent pass's moments beyond stiffness times curvature load the
    // node equations by their second difference, its soil reactions
    // beyond modulus times deflection as they stand.
    const auto offset = [&](int i) {
        return i == 0 ? w.MomentOffsetAbove : i >= 1 && i <= N ? w.MomentOffset(i) : 0.0;
    };
    const auto W = [&](int i) {
        const double load = side ? nd.NodeDistLoad(i) + nd.NodeSoilMoveLoad(i) + w.SideCoupleLoad(i)
                                 : nd.NodeLateralLoad(i);
        if (!w.b_TangentPass) return load;
        return load - (offset(i - 1) - 2.0 * offset(i) + offset(i + 1)) / h2 - w.ReactionOffset(i);
    };
    const double h4 = h2 * h2;
    const double Qh2 = Q * h2;
    const auto k4 = [&](int i) { return side ? w.SideCoupleStiffness(i) * h4 : 0.0; };
    w.F(N) = W(N) * h4 / w.D(N);
    const int m = N - 1;
    double top = W(m) * h4 + w.F(N) * Tip_Coupling(R(m), Qh2, h, tip.kM);
    if (k4(m) != 0.0) top += k4(m) * w.F(N);
    w.F(m) = top / w.D(m);
    for (int i = N - 2; i >= 1; --i) {
        const double G = 2.0 * R(i) + (2.0 - w.C1(i + 2)) * R(i + 1) - Qh2;
        top = W(i) * h4 + G * w.F(i + 1) - R(i + 1) * w.F(i + 2);
        if (k4(i) != 0.0)
            top += i % 2 == 0 ? k4(i) * (w.F(i + 2) + w.C1(i + 2) * w.F(i + 1)) : k4(i) * w.F(i + 1);
        w.F(i) = top / w.D(i);
    }

    // The head and the two imaginary nodes above it.
    HeadDeflections head_y;
    if (!Solve_Head_Deflections(h, Q, head_y)) return;
    nd.NodeDeflection(1) = head_y.y1;
    nd.NodeDeflection(2) = head_y.y2;
    rc.YImaginaryAboveHead = head_y.y0;
    rc.YImaginaryAboveHead2 = head_y.ym1;

    // Down the pile.
    for (int i = 3; i <= N; ++i)
        nd.NodeDeflection(i) =
            w.F(i) + w.C1(i) * nd.NodeDeflection(i - 1) - w.C2(i) * nd.NodeDeflection(i - 2);

    // The couples this pass's equations balanced, as load terms.
    if (side) {
        nd.NodeSideTerm4.fill(0.0);
        for (int j = 2; j + 1 < N; j += 2) {
            const double dy = nd.NodeDeflection(j + 2) - nd.NodeDeflection(j);
            nd.NodeSideTerm4(j) = w.SideCoupleStiffness(j) * dy + w.SideCoupleLoad(j);
            nd.NodeSideTerm4(j + 1) = w.SideCoupleStiffness(j + 1) * dy + w.SideCoupleLoad(j + 1);
        }
        for (int i = 1; i <= N; ++i)
            nd.NodeLateralLoad(i) = nd.NodeDistLoad(i) + nd.NodeSoilMoveLoad(i) + nd.NodeSideTerm4(i);
    }

    // Largest change; a change at node 1 is reported at node 2, and a tie
    // keeps the shallower node. A change that is not a number counts as the
    // largest, so that the iteration's not-a-number test sees it even when
    // the head deflection is imposed and finite.
    const auto larger = [](double change, double max) {
        return !std::isnan(max) && (std::isnan(change) || change > max);
    };
    rc.i_NodeOfMaxChange = 2;
    const double head = std::fabs(w.YOld(1) - nd.NodeDeflection(1));
    const double second = std::fabs(w.YOld(2) - nd.NodeDeflection(2));
    rc.MaxDeflectionChange = larger(second, head) ? second : head;
    for (int i = 3; i <= N; ++i) {
        const double change = std::fabs(w.YOld(i) - nd.NodeDeflection(i));
        if (larger(change, rc.MaxDeflectionChange)) {
            rc.MaxDeflectionChange = change;
            rc.i_NodeOfMaxChange = i;
        }
    }

    // The forces of the tip springs this pass's deflections give.
    const double yN = nd.NodeDeflection(N);
    const double Mt = Opt.b_Tip_Moment ? tip.kM * (nd.NodeDeflection(N - 1) - yN) / h : 0.0;
    rc.TipShear = Opt.b_Tip_Shear ? tip.kV * yN : 0.0;
    rc.TipMoment = Mt;

    // How much the largest change moved since the last pass; the node below
    // the tip gives the tip the curvature of its moment.
    rc.DeflectionChangeDelta = std::fabs(rc.MaxDeflectionChange - rc.PrevMaxDeflectionChange);
    rc.PrevMaxDeflectionChange = rc.MaxDeflectionChange;
    nd.NodeDeflection(N + 1) = 2.0 * yN - nd.NodeDeflection(N - 1);
    if (Opt.b_Tip_Moment) nd.NodeDeflection(N + 1) += h2 * Mt / R(N);
}

int Non_Positive_Pivots(const NodeValues& EI, const NodeValues& Es, const TipStiffness& tip, double Q) {
    const RunControls& rc = Controls;
    SolutionWork& w = FDWork;
    const int N = rc.i_NumNodes;
    assert(N >= 4 && N + 1 <= kMaxNodes);
    const double h = rc.IncrementLength;
    const double q = Q * h * h;
    const double R1 = EI(1);
    NodeValues& D = w.JudgedD;
    NodeValues& C1 = w.JudgedC1;
    NodeValues& C2 = w.JudgedC2;
    Eliminate_From_Tip(N, h, Q, tip, EI, Es, D, C1, C2);

    // Below the head the node equations are symmetric (the tip row, for
    // its half increment, at half weight), and the recursion eliminates
    // them in order:
    // each pivot at or below zero is one direction in which the pile does
    // not resist (Sylvester's law of inertia).
    int count = 0;
    for (int i = 3; i <= N; ++i)
        if (!(D(i) > 0.0)) ++count;

    // The head condition gives y(0) = alpha y(1) + beta y(2) (loads aside,
    // which leave the matrix alone); with the shear given, y(-1) follows
    // from the shear with y(3) = C1(3) y(2) - C2(3) y(1) of the recursion.
    double alpha = 0.0, beta = 0.0;
    const HeadCondition cond = rc.i_HeadCondition;
    switch (cond) {
    case HeadCondition::ShearMoment:
    case HeadCondition::DeflectionMoment: alpha = 2.0; beta = -1.0; break;
    case HeadCondition::ShearSlope:
    case HeadCondition::DeflectionSlope: alpha = 0.0; beta = 1.0; break;
    case HeadCondition::ShearRotationalStiffness: {
        // The restraint's equation is node 0's: y(0) alone has the
        // stiffness (2 R1 + h k) / (4 h^3), the head's first segment with
        // the restraint k. A restraint that turns the head the other way
        // by more than that segment holds it is one more direction not
        // resisted; eliminating y(0) leaves the head nodes as before. At a
        // pivot of exactly zero y(0) cannot be eliminated, and the count
        // stands with it.
        const double k0 = 2.0 * R1 + h * rc.HeadRotationalStiffness;
        if (!(k0 > 0.0)) ++count;
        const double a = h * rc.HeadRotationalStiffness / (2.0 * R1);
        if (k0 == 0.0 || !std::isfinite(a) || 1.0 + a == 0.0) return count;
        alpha = 2.0 / (1.0 + a);
        beta = -(1.0 - a) / (1.0 + a);
        break;
    }
    default: return count;  // no system to judge
    }
    // Node 2 once y(0) is taken out; with the deflection given it is the
    // last unknown of the system.
    const double p2 = D(2) + R1 * beta;
    if (!(p2 > 0.0)) ++count;
    if (!Is_Shear_Given(cond) || p2 == 0.0) return count;

    // Node 1, with y(2) eliminated: the 2 x 2 system of the head nodes. The
    // shear row gives R1 y(-1) = R2 y(3) - (2 R2 - q) y(2) + (R2 - R1) y(1)
    // + (2 R1 - q) y(0), node 2 bending with its own stiffness R2.
    const double R2 = EI(2);
    const double G1 = 2.0 * R1 + (2.0 - C1(3)) * R2 - q;
    const double g = 4.0 * R1 - q;
    const double e = D(1) + G1 * C1(2);
    const double s21 = -D(2) * C1(2) + R1 * alpha;
    const double s12 = -G1 - g * beta + R2 * C1(3) - (2.0 * R2 - q) + (2.0 * R1 - q) * beta;
    const double s11 = e - g * alpha - R2 * C2(3) + (R2 - R1) + (2.0 * R1 - q) * alpha;
    const double p1 = s11 - s12 * s21 / p2;
    if (!(p1 > 0.0)) ++count;
    return count;
}

} // namespace quarn
