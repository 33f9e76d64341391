// The material laws a run prints, judged against the published equations
// they come from, computed here: the p-y curves of the clays against
// Matlock's and Welch and Reese's criteria, and of API sand against its
// hyperbolic tangent on Reese's wedge. A law's constant a little off
// changes every pile consistently, which no balance of a solved state
// shows; only the law itself does.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "properties/checks.hpp"
#include "properties/property.hpp"

namespace quarn::test {
namespace {

constexpr double kInM = 0.0254;
constexpr double kLbInPerKNm = 0.0254 / 4.4482216152605e-3;  // kN/m -> lb/in

// The layer a depth x (in below the head) stands in; none at a layer's
// boundary, where the two layers may each print their own curve.
const SoilLayer* Layer_At(const Pile& p, double x) {
    for (const SoilLayer& s : p.layers) {
        const double top = 12.0 * s.top, bottom = 12.0 * s.bottom;
        if (std::fabs(x - top) < 1e-6 * bottom || std::fabs(x - bottom) < 1e-6 * bottom) return nullptr;
        if (x > top && x < bottom) return &s;
    }
    return nullptr;
}

// A printed curve inside one layer, in US units: its depth x (in below the
// head), the layer and its points (in, lb/in).
struct LayerCurve {
    double x = 0.0;
    const SoilLayer* layer = nullptr;
    std::vector<double> y, p;
};

// The run's printed curves that stand inside a layer, with points.
std::vector<LayerCurve> Curves_In_Layers(const Pile& pile, const PileRun& run) {
    std::vector<LayerCurve> curves;
    for (const PrintedCurve& curve : run.py_curves) {
        LayerCurve c;
        c.x = pile.si ? curve.depth / kInM : curve.depth;
        c.layer = Layer_At(pile, c.x);
        if (c.layer == nullptr || curve.y.empty()) continue;
        for (std::size_t k = 0; k < curve.y.size(); ++k) {
            c.y.push_back(pile.si ? curve.y[k] / kInM : curve.y[k]);
            c.p.push_back(pile.si ? curve.p[k] * kLbInPerKNm : curve.p[k]);
        }
        curves.push_back(std::move(c));
    }
    return curves;
}

// The effective overburden stress (psi) at depth x (in below the head):
// the layers' unit weights over their thicknesses above it.
double Overburden(const Pile& p, double x) {
    double sigma = 0.0;
    for (const SoilLayer& s : p.layers) {
        const double top = 12.0 * s.top, bottom = std::min(12.0 * s.bottom, x);
        if (bottom > top) sigma += s.gamma[0] / 1728.0 * (bottom - top);
    }
    return sigma;
}

// The resistance (lb/in) at deflection y (in) of the clay curve at depth x
// (in below the head), as the criteria publish it: the ultimate resistance
// the lesser of (3 + gamma' z / c + J z / b) c b and 9 c b, J = 0.5;
// y50 = 2.5 eps50 b; soft clay (Matlock) p = pu / 2 (y / y50)^(1/3) to
// 8 y50, stiff clay without free water (Welch and Reese) the fourth root
// to 16 y50; pu beyond.
double Clay_Law(const Pile& p, const SoilLayer& s, double x, double y) {
    const double b = p.Width_At(x);
    const double z = x - 12.0 * p.layers.front().top;
    const double t = (x - 12.0 * s.top) / (12.0 * (s.bottom - s.top));
    const double c = (s.cohesion[0] + (s.cohesion[1] - s.cohesion[0]) * t) / 144.0;
    const double pu = std::min(3.0 * c * b + Overburden(p, x) * b + 0.5 * c * z, 9.0 * c * b);
    const double y50 = 2.5 * s.eps50 * b;
    if (s.model == SoilModel::SoftClay) return y <= 8.0 * y50 ? 0.5 * pu * std::cbrt(y / y50) : pu;
    return y <= 16.0 * y50 ? 0.5 * pu * std::pow(y / y50, 0.25) : pu;
}

// Every printed point of a clay curve lies on its published law, to the
// printed digits (1e-5 of the curve's ultimate resistance). Below a
// thousandth of y50 the curves leave their laws on purpose (their secant
// would grow without bound) and are not judged there.
QUARN_PROPERTY(Properties, PrintedClayCurvesFollowTheirLaws, 100, 90) {
    const Pile pile = *Clay_Curves_Pile();
    const PileRun run = Run_Pile(pile);
    // Warnings (a negative result) leave the curves as they are.
    Require(run.out.result <= 0, "the run ended with error " + std::to_string(run.out.result), run.deck);
    int judged = 0;
    for (const LayerCurve& c : Curves_In_Layers(pile, run)) {
        const double x = c.x;
        const SoilLayer* s = c.layer;
        const double b = pile.Width_At(x), y50 = 2.5 * s->eps50 * b;
        const double pu = Clay_Law(pile, *s, x, 1.0e3 * y50);
        for (std::size_t k = 0; k < c.y.size(); ++k) {
            const double y = c.y[k], pv = c.p[k];
            if (y < 1e-3 * y50) continue;
            const double law = Clay_Law(pile, *s, x, y);
            std::ostringstream what;
            what.precision(8);
            what << (s->model == SoilModel::SoftClay ? "soft" : "stiff") << " clay's curve at " << x / 12.0
                 << " ft below the head gives " << pv << " lb/in at " << y << " in, its law " << law
                 << " lb/in (pu " << pu << " lb/in, y50 " << y50 << " in)";
            Require(std::fabs(pv - law) <= 1e-5 * pu, what.str(), run.deck);
        }
        ++judged;
    }
    if (judged > 0) Judged();
}

// ---- API sand -------------------------------------------------------------

constexpr double kPi = std::numbers::pi;

// The API sand curve at depth x (in below the head), as the criteria publish
// it: p = A pu tanh(k z y / (A pu)), z below the ground; pu the lesser of
// the wedge's (C1 z + C2 b) gamma' z and the flow's C3 b gamma' z, gamma' z
// the effective overburden stress; A 0.9 under cyclic loading, else
// 3 - 0.8 z / b but no less than 0.9. The coefficients are Reese's wedge
// with alpha = phi / 2, beta = 45 deg + phi / 2, K0 = 0.4 and Rankine's Ka:
// the wedge's terms in z^2 and z b, and the flow's Ka (tan^8 beta - 1) +
// K0 tan phi tan^4 beta.
struct SandLaw {
    double A = 0.0, pu = 0.0, kz = 0.0;
    double operator()(double y) const { return A * pu * std::tanh(kz * y / (A * pu)); }
};

SandLaw Api_Sand_Law(const Pile& p, const SoilLayer& s, double x) {
    const double b = p.Width_At(x);
    const double z = x - 12.0 * p.layers.front().top;
    const double t = (x - 12.0 * s.top) / (12.0 * (s.bottom - s.top));
    const double phi = (s.phi[0] + (s.phi[1] - s.phi[0]) * t) * kPi / 180.0;
    const double alpha = phi / 2.0, beta = kPi / 4.0 + phi / 2.0, K0 = 0.4;
    const double Ka = std::pow(std::tan(kPi / 4.0 - phi / 2.0), 2);
    const double tb = std::tan(beta), ta = std::tan(alpha), tp = std::tan(phi), tbp = std::tan(beta - phi);
    // The wedge: gamma' z [K0 z tan phi sin beta / (tan(beta - phi) cos alpha)
    //   + tan beta / tan(beta - phi) (b + z tan beta tan alpha)
    //   + K0 z tan beta (tan phi sin beta - tan alpha) - Ka b].
    const double C1 = K0 * tp * std::sin(beta) / (tbp * std::cos(alpha)) + tb / tbp * tb * ta +
                      K0 * tb * (tp * std::sin(beta) - ta);
    const double C2 = tb / tbp - Ka;
    const double C3 = Ka * (std::pow(tb, 8) - 1.0) + K0 * tp * std::pow(tb, 4);
    const double sigma = Overburden(p, x);
    const double k = s.k[0] + (s.k[1] - s.k[0]) * t;
    SandLaw law;
    law.pu = std::min((C1 * z + C2 * b) * sigma, C3 * b * sigma);
    law.A = p.cycles > 0 ? 0.9 : std::max(3.0 - 0.8 * z / b, 0.9);
    law.kz = k * z;
    return law;
}

// Every printed point of an API sand curve lies on its published law, to
// the printed digits (1e-5 of the curve's A pu).
QUARN_PROPERTY(Properties, PrintedApiSandCurvesFollowTheirLaw, 100, 90) {
    const Pile pile = *Api_Sand_Curves_Pile();
    const PileRun run = Run_Pile(pile);
    // Warnings (a negative result) leave the curves as they are.
    Require(run.out.result <= 0, "the run ended with error " + std::to_string(run.out.result), run.deck);
    int judged = 0;
    for (const LayerCurve& c : Curves_In_Layers(pile, run)) {
        const SandLaw law = Api_Sand_Law(pile, *c.layer, c.x);
        for (std::size_t k = 0; k < c.y.size(); ++k) {
            const double y = c.y[k], pv = c.p[k];
            std::ostringstream what;
            what.precision(8);
            what << "API sand's curve at " << c.x / 12.0 << " ft below the head gives " << pv << " lb/in at " << y
                 << " in, its law " << law(y) << " lb/in (A " << law.A << ", pu " << law.pu << " lb/in, k z "
                 << law.kz << " lb/in2)";
            Require(std::fabs(pv - law(y)) <= 1e-5 * law.A * law.pu, what.str(), run.deck);
        }
        ++judged;
    }
    if (judged > 0) Judged();
}

// ---- Reese sand -----------------------------------------------------------

// Reese, Cox and Koop's sand curve at depth z (in) below the ground: the
// initial line k z y, then the parabola C y^(1/n) from where it meets the
// line (yk) to ym = b / 60, the straight line to (yu, pu) at yu = 3 b / 80,
// and pu beyond; pm = B ps, pu = A ps, ps the lesser of the wedge's and
// the flow's resistance (the same wedge as API sand's, alpha = phi / 2,
// beta = 45 deg + phi / 2, K0 = 0.4). The parabola is fixed by passing
// through (ym, pm) with the straight line's slope m = (pu - pm) / (yu - ym)
// there: n = pm / (m ym), C = pm / ym^(1/n); it meets the initial line at
// yk = (C / k z)^(n / (n - 1)). Below yk the line is the lower of the two,
// beyond it the parabola (n > 1): the curve is the lesser of k z y and
// the parabola, line and cap, whatever the order of yk, ym and yu.
struct ReeseSandLaw {
    double kz = 0.0, ps = 0.0, A = 0.0, B = 0.0, b = 0.0;
    double operator()(double y) const {
        const double pu = A * ps, pm = B * ps, ym = b / 60.0, yu = 3.0 * b / 80.0;
        const double m = (pu - pm) / (yu - ym);
        const double n = pm / (m * ym), C = pm / std::pow(ym, 1.0 / n);
        const double branch = y <= ym ? C * std::pow(y, 1.0 / n) : y <= yu ? pm + m * (y - ym) : pu;
        return std::min(kz * y, branch);
    }
};

// The wedge's and the flow's resistances of Reese's sand at depth z (in)
// below the ground, width b (in), friction angle phi (rad), effective
// overburden sigma = gamma' z (psi):
//   pst = gamma' z [K0 z tan phi sin beta / (tan(beta - phi) cos alpha)
//         + tan beta / tan(beta - phi) (b + z tan beta tan alpha)
//         + K0 z tan beta (tan phi sin beta - tan alpha) - Ka b],
//   psd = Ka b gamma' z (tan^8 beta - 1) + K0 b gamma' z tan phi tan^4 beta.
double Reese_Sand_Ps(double z, double b, double phi, double sigma) {
    const double alpha = phi / 2.0, beta = kPi / 4.0 + phi / 2.0, K0 = 0.4;
    const double Ka = std::pow(std::tan(kPi / 4.0 - phi / 2.0), 2);
    const double tb = std::tan(beta), ta = std::tan(alpha), tp = std::tan(phi), tbp = std::tan(beta - phi);
    const double pst = sigma * (K0 * z * tp * std::sin(beta) / (tbp * std::cos(alpha)) + tb / tbp * (b + z * tb * ta) +
                                K0 * z * tb * (tp * std::sin(beta) - ta) - Ka * b);
    const double psd = Ka * b * sigma * (std::pow(tb, 8) - 1.0) + K0 * b * sigma * tp * std::pow(tb, 4);
    return std::min(pst, psd);
}

// The A and B each of the run's Reese sand blocks gives, in the order of its
// printed curves.
std::vector<std::pair<double, double>> Reported_A_B(const PileRun& run) {
    std::vector<std::pair<double, double>> ab;
    const auto value = [](const std::string& line) { return std::strtod(line.c_str() + line.find('=') + 1, nullptr); };
    for (const std::string& line : run.out.report) {
        if (line.rfind("p-y Curve in Sand for", 0) == 0 && line.find("Reese Criteria") != std::string::npos)
            ab.emplace_back(NAN, NAN);
        else if (!ab.empty() && (line.rfind("A (static)", 0) == 0 || line.rfind("A (cyclic)", 0) == 0))
            ab.back().first = value(line);
        else if (!ab.empty() && (line.rfind("B (static)", 0) == 0 || line.rfind("B (cyclic)", 0) == 0))
            ab.back().second = value(line);
    }
    return ab;
}

// Every printed point of a Reese sand curve lies on its published law, to
// the printed digits (1e-5 of A ps). A and B are read from Reese's figures
// of them against z / b, constant from z / b = 5 on (0.88 and 0.50
// static, 0.88 and 0.55 cyclic): there they are the law's; shallower, the
// figures' curves are the run's to read, and its block's A and B (four
// decimals) are taken, the law judged at the four corners of their
// rounding.
QUARN_PROPERTY(Properties, PrintedReeseSandCurvesFollowTheirLaw, 100, 90) {
    const Pile pile = *Reese_Sand_Curves_Pile();
    const PileRun run = Run_Pile(pile);
    // Warnings (a negative result) leave the curves as they are.
    Require(run.out.result <= 0, "the run ended with error " + std::to_string(run.out.result), run.deck);
    const std::vector<std::pair<double, double>> ab = Reported_A_B(run);
    Require(ab.size() == run.py_curves.size(),
            "the report holds " + std::to_string(ab.size()) + " Reese sand blocks for " +
                std::to_string(run.py_curves.size()) + " printed curves",
            run.deck);
    const bool cyclic = pile.cycles > 0;
    int judged = 0;
    for (std::size_t k = 0; k < run.py_curves.size(); ++k) {
        const PrintedCurve& curve = run.py_curves[k];
        const double x = pile.si ? curve.depth / kInM : curve.depth;
        const SoilLayer& s = pile.layers.front();
        if (x <= 12.0 * s.top) continue;
        const double b = pile.Width_At(x), z = x - 12.0 * s.top;
        const double t = (x - 12.0 * s.top) / (12.0 * (s.bottom - s.top));
        const double phi = (s.phi[0] + (s.phi[1] - s.phi[0]) * t) * kPi / 180.0;
        const double sigma = s.gamma[0] / 1728.0 * z;
        ReeseSandLaw law{s.k[0] * z, Reese_Sand_Ps(z, b, phi, sigma), 0.88, cyclic ? 0.55 : 0.50, b};
        double rounding = 0.0;
        if (z < 5.0 * b) {
            law.A = ab[k].first;
            law.B = ab[k].second;
            rounding = 5e-5;
        }
        for (std::size_t j = 0; j < curve.y.size(); ++j) {
            const double y = pile.si ? curve.y[j] / kInM : curve.y[j];
            const double pv = pile.si ? curve.p[j] * kLbInPerKNm : curve.p[j];
            double lo = INFINITY, hi = -INFINITY;
            for (double dA : {-rounding, rounding})
                for (double dB : {-rounding, rounding}) {
                    ReeseSandLaw l = law;
                    l.A += dA;
                    l.B += dB;
                    lo = std::min(lo, l(y));
                    hi = std::max(hi, l(y));
                }
            const double allowed = 1e-5 * law.A * law.ps;
            std::ostringstream what;
            what.precision(8);
            what << "Reese sand's curve at " << x / 12.0 << " ft below the head gives " << pv << " lb/in at " << y
                 << " in, its law " << law(y) << " lb/in (A " << law.A << ", B " << law.B << ", ps " << law.ps
                 << " lb/in, k z " << law.kz << " lb/in2)";
            Require(pv >= lo - allowed && pv <= hi + allowed, what.str(), run.deck);
        }
        ++judged;
    }
    if (judged > 0) Judged();
}

// ---- weak rock ------------------------------------------------------------

// Reese's weak rock curve at depth xr (in) into the rock: the ultimate
// resistance pur = alpha_r qur b (1 + 1.4 xr / b) down to xr = 3 b and
// 5.2 alpha_r qur b below, alpha_r = 1 - (2/3) RQD / 100; the initial
// slope Kir = kir Eir, kir = 100 + 400 xr / (3 b) down to 3 b and 500
// below; yrm = krm b. Then p = Kir y up to yA = [pur / (2 yrm^(1/4)
// Kir)]^1.333 (the exponent as the criterion gives it), p = pur / 2
// (y / yrm)^(1/4) beyond, and pur from 16 yrm on, where the power reaches
// it.
struct WeakRockLaw {
    double Kir = 0.0, pur = 0.0, yrm = 0.0, yA = 0.0;
    double Line(double y) const { return Kir * y; }
    double Power(double y) const { return std::min(pur, 0.5 * pur * std::pow(y / yrm, 0.25)); }
};

WeakRockLaw Weak_Rock_Law(const SoilLayer& s, double xr, double b) {
    const double alpha_r = 1.0 - 2.0 / 3.0 * s.rqd / 100.0;
    const double qur = s.strength[0];
    WeakRockLaw law;
    const bool shallow = xr <= 3.0 * b;
    law.pur = shallow ? alpha_r * qur * b * (1.0 + 1.4 * xr / b) : 5.2 * alpha_r * qur * b;
    law.Kir = (shallow ? 100.0 + 400.0 * xr / (3.0 * b) : 500.0) * s.rock_modulus;
    law.yrm = s.krm * b;
    law.yA = std::pow(law.pur / (2.0 * std::pow(law.yrm, 0.25) * law.Kir), 1.333);
    return law;
}

// Every printed point of a weak rock curve lies on its published law, to
// the printed digits (1e-5 of pur); a point printed at yA itself (to its
// eight digits) may stand on either branch, which part there by the
// exponent's rounding.
QUARN_PROPERTY(Properties, PrintedWeakRockCurvesFollowTheirLaw, 100, 90) {
    const Pile pile = *Weak_Rock_Curves_Pile();
    const PileRun run = Run_Pile(pile);
    // Warnings (a negative result) leave the curves as they are.
    Require(run.out.result <= 0, "the run ended with error " + std::to_string(run.out.result), run.deck);
    int judged = 0;
    for (const LayerCurve& c : Curves_In_Layers(pile, run)) {
        const double b = pile.Width_At(c.x), xr = c.x - 12.0 * c.layer->top;
        const WeakRockLaw law = Weak_Rock_Law(*c.layer, xr, b);
        for (std::size_t k = 0; k < c.y.size(); ++k) {
            const double y = c.y[k], pv = c.p[k];
            const double allowed = 1e-5 * law.pur;
            const bool on_line = std::fabs(pv - law.Line(y)) <= allowed;
            const bool on_power = std::fabs(pv - law.Power(y)) <= allowed;
            const bool at_yA = std::fabs(y - law.yA) <= 1e-6 * law.yA;
            const bool holds = at_yA ? on_line || on_power : y < law.yA ? on_line : on_power;
            std::ostringstream what;
            what.precision(8);
            what << "weak rock's curve at " << c.x / 12.0 << " ft below the head gives " << pv << " lb/in at " << y
                 << " in, its law " << (y < law.yA ? law.Line(y) : law.Power(y)) << " lb/in (pur " << law.pur
                 << " lb/in, Kir " << law.Kir << " psi, yrm " << law.yrm << " in, yA " << law.yA << " in)";
            Require(holds, what.str(), run.deck);
        }
        ++judged;
    }
    if (judged > 0) Judged();
}

// ---- steel sections -------------------------------------------------------

constexpr double kInLb = 4.4482216152605e-3 * 0.0254;  // in-lb -> kN-m

// The moment (in-lb) of an elastic, perfectly plastic steel (E, Fy in psi)
// over a band of width w (in) at distances a to b (0 <= a <= b, in) on both
// sides of the neutral axis, at curvature phi (rad/in): the stress E phi y,
// no more than Fy.
double Band_Moment(double E, double Fy, double phi, double w, double a, double b) {
    const double yy = Fy / (E * phi);  // where the steel yields
    const auto F = [&](double c) {     // the moment of y from 0 to c, per width
        return c <= yy ? E * phi * c * c * c / 3.0 : E * phi * yy * yy * yy / 3.0 + Fy * (c * c - yy * yy) / 2.0;
    };
    return 2.0 * w * (F(b) - F(a));
}

// The same for a pipe of outer radius R and inner r. A thin ring of radius
// rho carries rho^2 drho times the integral of sigma(rho sin t) sin t over
// the circle: pi E phi rho while it is elastic, 4 (E phi rho (a/2 -
// sin 2a / 4) + Fy cos a) once yielded beyond sin a = yy / rho. Simpson's
// rule over rho, split where the rings start to yield.
double Pipe_Moment(double E, double Fy, double phi, double R, double r) {
    const double yy = Fy / (E * phi);
    const auto ring = [&](double rho) {
        if (rho <= yy) return rho * rho * kPi * E * phi * rho;
        const double a = std::asin(yy / rho);
        return rho * rho * 4.0 * (E * phi * rho * (a / 2.0 - std::sin(2.0 * a) / 4.0) + Fy * std::cos(a));
    };
    const auto simpson = [&](double lo, double hi) {
        if (hi <= lo) return 0.0;
        const int n = 2000;
        const double h = (hi - lo) / n;
        double sum = ring(lo) + ring(hi);
        for (int k = 1; k < n; ++k) sum += (k % 2 == 1 ? 4.0 : 2.0) * ring(lo + k * h);
        return sum * h / 3.0;
    };
    const double split = std::clamp(yy, r, R);
    return simpson(r, split) + simpson(split, R);
}

// The moment (in-lb) of a steel section at curvature phi (rad/in), without
// thrust, by its plates; and its plastic moment Fy Z, the limit of the
// moment as the curvature grows.
double Steel_Moment(const PileSection& s, double phi) {
    if (s.kind == SectionKind::SteelPipe) return Pipe_Moment(s.E, s.fy, phi, s.diameter / 2.0, s.diameter / 2.0 - s.wall);
    const double bf = s.diameter, d = s.depth, tf = s.flange, tw = s.web, h = d - 2.0 * tf;
    if (s.weak_axis)  // two flanges tf thick across bf, the web h long across tw
        return Band_Moment(s.E, s.fy, phi, 2.0 * tf, 0.0, bf / 2.0) + Band_Moment(s.E, s.fy, phi, h, 0.0, tw / 2.0);
    return Band_Moment(s.E, s.fy, phi, bf, h / 2.0, d / 2.0) + Band_Moment(s.E, s.fy, phi, tw, 0.0, h / 2.0);
}

double Plastic_Moment(const PileSection& s) {
    if (s.kind == SectionKind::SteelPipe) {
        const double D = s.diameter, d = D - 2.0 * s.wall;
        return s.fy * (D * D * D - d * d * d) / 6.0;
    }
    const double bf = s.diameter, d = s.depth, tf = s.flange, tw = s.web, h = d - 2.0 * tf;
    return s.fy * (s.weak_axis ? tf * bf * bf / 2.0 + h * tw * tw / 4.0 : bf * tf * (d - tf) + tw * h * h / 4.0);
}

// How far the run's curve may stand from the law (in-lb): the section is
// cut into 100 slices across its depth, each judged at its middle. Where a
// slice holds an edge at which the width jumps by w, the part of width w
// is misplaced by up to half a slice, where sigma y changes by at most
// 2 Fy per inch: an error of w h Fy h. A pipe's width has a cusp at its
// inner and outer faces, a jump of 2 sqrt(2 rho h) within one slice. And
// the law's own Simpson sum and the plot file's eight digits, 1e-5 of Fy Z.
double Slicing_Allowance(const PileSection& s, double Mp) {
    double depth = 0.0, jumps = 0.0;
    if (s.kind == SectionKind::SteelPipe) {
        depth = s.diameter;
        const double h = depth / 100.0, R = s.diameter / 2.0, r = R - s.wall;
        jumps = 2.0 * 2.0 * std::sqrt(2.0 * R * h) + 2.0 * 2.0 * std::sqrt(2.0 * r * h);
    } else if (s.weak_axis) {
        depth = s.diameter;
        jumps = 2.0 * (s.depth - 2.0 * s.flange);
    } else {
        depth = s.depth;
        jumps = 2.0 * (s.diameter - s.web);
    }
    const double h = depth / 100.0;
    return s.fy * jumps * h * h + 1e-5 * Mp;
}

// A steel section's moment-curvature curve without thrust follows the
// elastic-plastic law of its plates: E I phi until the extreme fibre yields
// at Fy S, then rising towards Fy Z, never above it; and the nominal
// moment capacity the run gives is the curve's top, between the law at the
// curve's last curvature and Fy Z.
QUARN_PROPERTY(Properties, SteelSectionsBendByTheirElasticPlasticLaw, 100, 90) {
    const Pile pile = *Steel_Pile();
    const PileSection& s = pile.sections.front();
    const PileRun run = Run_Pile(pile);
    Require(run.out.result <= 0, "the run ended with error " + std::to_string(run.out.result), run.deck);
    const double Mp = Plastic_Moment(s), allowed = Slicing_Allowance(s, Mp);
    const double to_in_lb = pile.si ? 1.0 / kInLb : 1000.0;
    bool judged = false;
    for (const SectionCurve& c : run.curves) {
        if (c.section != 1 || c.thrust != 0.0 || c.moments.empty()) continue;
        double phi_last = 0.0;
        for (std::size_t k = 0; k < c.moments.size(); ++k) {
            const double phi = pile.si ? c.curvatures[k] * kInM : c.curvatures[k];
            const double M = c.moments[k] * to_in_lb, law = Steel_Moment(s, phi);
            phi_last = std::max(phi_last, phi);
            std::ostringstream what;
            what.precision(8);
            what << "at curvature " << phi << " rad/in the curve gives " << M << " in-lb, the law " << law
                 << " in-lb (Fy Z " << Mp << " in-lb, allowed " << allowed << " in-lb)";
            Require(std::fabs(M - law) <= allowed, what.str(), run.deck);
        }
        const double capacity = c.capacity * to_in_lb, last = Steel_Moment(s, phi_last);
        std::ostringstream what;
        what.precision(8);
        what << "the nominal moment capacity is " << capacity << " in-lb; the law gives " << last
             << " in-lb at the curve's last curvature, Fy Z " << Mp << " in-lb (allowed " << allowed << " in-lb)";
        Require(capacity <= Mp + allowed && capacity >= last - allowed, what.str(), run.deck);
        judged = true;
    }
    if (judged) Judged();
}

} // namespace
} // namespace quarn::test

namespace quarn::test {
namespace {

// The p-y curves printed in US units and in SI for one pile are one curve:
// each point of the SI run, converted back with the exact foot, inch and
// pound-force, on the US run's point, to 2e-5 of the curve's largest
// deflection and resistance. The factors a model rounds its own way are
// good to 5e-7 (10 kN/m3 in pci to 0.0368396), the plot file to eight
// digits: the twins stand 4e-7 apart at most, and a unit constant rounded
// in its fourth digit (2e-4) shows. Hybrid liquefied sand below the first
// layer reads both its overburden and its residual strength through such
// constants.
QUARN_PROPERTY(Properties, PrintedCurvesAreOneInUSUnitsAndSI, 100, 90) {
    Pile us = *Liquefied_Curves_Pile();
    us.si = false;
    Pile si = us;
    si.si = true;
    const PileRun a = Run_Pile(us), b = Run_Pile(si);
    const std::string decks = a.deck + "--- and its SI twin ---\n" + b.deck;
    Require(a.out.result <= 0 && b.out.result <= 0,
            "the twins ended with results " + std::to_string(a.out.result) + " and " + std::to_string(b.out.result),
            decks);
    Require(a.py_curves.size() == b.py_curves.size(), "the twins print different numbers of p-y curves", decks);
    for (std::size_t c = 0; c < a.py_curves.size(); ++c) {
        const PrintedCurve &x = a.py_curves[c], &y = b.py_curves[c];
        Require(x.y.size() == y.y.size(), "curve " + std::to_string(c + 1) + " has different numbers of points", decks);
        double largest = 0.0, farthest = 0.0;
        for (double p : x.p) largest = std::max(largest, std::fabs(p));
        for (double d : x.y) farthest = std::max(farthest, std::fabs(d));
        for (std::size_t k = 0; k < x.y.size(); ++k) {
            const double ys = y.y[k] / kInM, ps = y.p[k] * kLbInPerKNm;
            std::ostringstream what;
            what.precision(9);
            what << "curve " << c + 1 << " at " << x.depth / 12.0 << " ft, point " << k + 1 << ": " << x.y[k]
                 << " in, " << x.p[k] << " lb/in in US units; " << ys << " in, " << ps << " lb/in in SI";
            Require(std::fabs(ys - x.y[k]) <= 2e-5 * farthest &&
                        std::fabs(ps - x.p[k]) <= 2e-5 * largest,
                    what.str(), decks);
        }
    }
    if (!a.py_curves.empty()) Judged();
}

} // namespace
} // namespace quarn::test
