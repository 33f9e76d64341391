// What the properties judge a solved state by, from the nodes the plot file
// holds, in US customary units (in, lb, in-lb).
#pragma once

#include <algorithm>
#include <cmath>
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

} // namespace quarn::test
