// What the properties judge a solved state by, from the nodes the plot file
// holds, in US customary units (in, lb, in-lb).
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <rapidcheck.h>

#include "properties/piles.hpp"
#include "properties/runs.hpp"

namespace quarn::test {

// Fails the property with `what` and the input file it was found on.
inline void Require(bool holds, const std::string& what, const std::string& deck) {
    if (!holds) RC_FAIL(what + "\n--- input file ---\n" + deck);
}

inline std::vector<NodeValues> Nodes_In_US(const std::vector<NodeValues>& nodes, bool si) {
    std::vector<NodeValues> us;
    for (const NodeValues& n : nodes) us.push_back(In_US(n, si));
    return us;
}

// The largest magnitude of a member over the nodes.
template <typename F>
double Largest(const std::vector<NodeValues>& nodes, F member) {
    double m = 0.0;
    for (const NodeValues& n : nodes) m = std::max(m, std::fabs(member(n)));
    return m;
}

// The value of a curve through (0, 0) and its points at u >= 0, straight
// between points and flat beyond the last.
inline double Curve_At(const TipCurve& c, double u) {
    double x0 = 0.0, v0 = 0.0;
    for (std::size_t k = 0; k < c.x.size(); ++k) {
        if (u <= c.x[k]) return v0 + (c.value[k] - v0) * (u - x0) / (c.x[k] - x0);
        x0 = c.x[k];
        v0 = c.value[k];
    }
    return v0;
}

// The pile's distributed load (lb/in) averaged over [a, b] (in) and
// integrated: the profile is straight between its points and nothing
// outside them.
inline double Load_Integral(const Pile& p, double a, double b) {
    double sum = 0.0;
    for (std::size_t k = 0; k + 1 < p.load_depth.size(); ++k) {
        const double d0 = 12.0 * p.load_depth[k], d1 = 12.0 * p.load_depth[k + 1];
        const double lo = std::max(a, d0), hi = std::min(b, d1);
        if (hi <= lo || d1 <= d0) continue;
        const auto q = [&](double x) { return p.load[k] + (p.load[k + 1] - p.load[k]) * (x - d0) / (d1 - d0); };
        sum += (hi - lo) * 0.5 * (q(lo) + q(hi));
    }
    return sum;
}

// The top of section s's curve (1-based) at the thrust (lb), in-lb; none
// when the run wrote no curve at that thrust.
inline std::optional<double> Top_Of_Curve(const PileRun& run, bool si, int s, double thrust) {
    constexpr double kInM = 0.0254, kLb = 4.4482216152605e-3;
    const double t = si ? thrust * kLb : thrust / 1000.0;  // kN or kips
    for (const SectionCurve& c : run.curves) {
        if (c.section != s || std::fabs(c.thrust - t) > 1e-3 * std::max(1.0, std::fabs(t))) continue;
        double top = 0.0;
        for (double m : c.moments) top = std::max(top, std::fabs(m));
        return si ? top / (kLb * kInM) : top * 1000.0;
    }
    return std::nullopt;
}

// The sections (1-based) a node at depth x (in) stands in: two on their
// common end.
inline std::vector<int> Sections_At(const Pile& p, double x) {
    std::vector<int> s;
    double top = 0.0;
    for (std::size_t k = 0; k < p.sections.size(); ++k) {
        const double bottom = top + 12.0 * p.sections[k].length;
        if (x >= top - 1e-6 && x <= bottom + 1e-6) s.push_back(int(k + 1));
        top = bottom;
    }
    return s;
}

// The soil movement at depth x (in) below the head.
inline double Movement_At(const Pile& p, double x) {
    if (p.soil_movement != 0.0) return p.soil_movement;
    if (p.movement_depth.empty()) return 0.0;
    const double d0 = 12.0 * p.movement_depth.front(), d1 = 12.0 * p.movement_depth.back();
    if (x <= d0) return p.movement.front();
    if (x >= d1) return p.movement.back();
    return p.movement.front() + (p.movement.back() - p.movement.front()) * (x - d0) / (d1 - d0);
}

// Whether a model's curves load the pile with the soil's movement: those of
// vuggy limestone, Piedmont soil, massive rock and loess do not, so soil
// moving through them leaves the pile as it would be without it.
inline bool Takes_Soil_Movement(SoilModel m) {
    return m != SoilModel::VuggyLimestone && m != SoilModel::Piedmont && m != SoilModel::MassiveRock &&
           m != SoilModel::Loess;
}

} // namespace quarn::test
