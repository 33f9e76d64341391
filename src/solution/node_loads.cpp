// Loads on the nodes. Each node carries the load of its tributary interval,
// half an increment on either side, cut at the head and the tip; a profile
// is linear between its points and zero outside them.
#include "solution/node_loads.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "common/control_tables.hpp"
#include "common/load_tables.hpp"
#include "common/node_arrays.hpp"
#include "common/node_layers.hpp"
#include "common/output_unit.hpp"
#include "common/pile_sections.hpp"
#include "common/unit_labels.hpp"

namespace quarn {

namespace {

// Report names of the LRFD load categories, in category order.
constexpr const char* kCategoryNames[kNumLRFDCategories] = {
    "Dead Loads",  "Live Loads",        "Earthquake Loads",          "Impact Loads",
    "Wind Loads",  "Water Loads",       "Ice Loads",                 "Horizontal Soil Pressures",
    "Live Roof Loads", "Rain Loads",    "Snow Loads",                "Temperature Loads",
    "Special Loads"};

// Soil-movement points closer than this (length of computation) are a step.
constexpr double kSameMovementDepth = 0.00001;

// A load profile: n points (depth(k), value(k)), k = 1..n, in ascending depth.
template <class Depth, class Value>
struct Profile {
    int n;
    Depth depth;
    Value value;
};

template <class Depth, class Value>
Profile<Depth, Value> Make_Profile(int n, Depth d, Value q) {
    return {n, d, q};
}

double Interpolate(double x, double x1, double x2, double y1, double y2) {
    return y1 + (x - x1) * (y2 - y1) / (x2 - x1);
}

// The integral of the profile from a to b (a < b), exact for a profile
// linear between its points. Two points at one depth make a step: the part
// of the interval below the step takes the lower value.
template <class P>
double Integral_Over(const P& p, double a, double b) {
    const int n = p.n;
    if (n < 1) return 0.0;
    if (p.depth(1) >= b || a > p.depth(n)) return 0.0;

    // Start: the first point at or below a; a profile that begins inside
    // the interval starts at its first point.
    int k = 1;
    double s = 0.0;
    if (a < p.depth(1)) {
        a = p.depth(1);
        s = p.value(1);
    } else {
        while (p.depth(k) < a) ++k;  // ends at n at the latest, since a <= depth(n)
        s = a == p.depth(k) ? p.value(k)
                            : Interpolate(a, p.depth(k - 1), p.depth(k), p.value(k - 1),
                                          p.value(k));
    }
    if (a == p.depth(k) && k < n && p.depth(k + 1) == p.depth(k)) {
        ++k;
        s = p.value(k);
    }

    // End: the first point at or below b, or the last point.
    int m = n;
    double e = 0.0;
    if (b > p.depth(n)) {
        b = p.depth(n);
        e = p.value(n);
    } else {
        m = 1;
        while (p.depth(m) < b) ++m;
        e = b == p.depth(m) ? p.value(m)
                            : Interpolate(b, p.depth(m - 1), p.depth(m), p.value(m - 1),
                                          p.value(m));
    }

    if (m == k) return (b - a) * (s + e) / 2.0;
    double sum = (p.depth(k) - a) * (s + p.value(k)) / 2.0;
    for (int j = k; j < m - 1; ++j)
        sum += (p.depth(j + 1) - p.depth(j)) * (p.value(j) + p.value(j + 1)) / 2.0;
    sum += (b - p.depth(m - 1)) * (p.value(m - 1) + e) / 2.0;
    return sum;
}

// The tributary interval of the node at depth x.
double Interval_Top(double x) { return std::max(0.0, x - Controls.IncrementLength / 2.0); }
double Interval_Bottom(double x) {
    return std::min(Sections.PileLength, x + Controls.IncrementLength / 2.0);
}

void Write_Category_Table(int k) {
    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.Line("Distributed Lateral Loads for LRFD:");
    Unit6.Line("-----------------------------------");
    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.Line("Sums of Distributed Lateral Load Per Unit Length due to ",
               LRFDLoads.LRFDCategory_Name(k).view());
    Unit6.End_Line();
    Unit6.Line("   Depth     Distributed Load");
    Unit6.Line(T(5), Units.Unit_Length.view(), T(19), Units.Unit_Line_Load.trimmed());
    Unit6.Line("----------   ----------------");
    for (int i = 1; i <= Controls.i_NumNodes; ++i) {
        const double q = Nodes.CategoryNodeLoad(i, k);
        if (q != 0.0) Unit6.Line(F(Nodes.NodeDepth(i), 10, 2), X(3), F(q, 10, 2));
    }
    Unit6.End_Line();
    Unit6.End_Line();
}

} // namespace

double DistLoad_Tributary_Integral(double x, int profile) {
    assert(profile >= 0 && profile <= kMaxDistLoadColumns);
    const auto p = Make_Profile(
        std::min(DistLoads.Points(profile), kMaxDistLoadPoints),
        [profile](int k) { return DistLoads.Depth(k, profile); },
        [profile](int k) { return DistLoads.Value(k, profile); });
    return Integral_Over(p, Interval_Top(x), Interval_Bottom(x));
}

double fn_DistLoadOverIncrement(double x, int profile) {
    const double h = Controls.IncrementLength;
    const bool end_node = x == 0.0 || x == Sections.PileLength;
    return DistLoad_Tributary_Integral(x, profile) / (end_node ? h / 2.0 : h);
}

void Compute_LRFD_Distributed_Loads() {
    for (int k = 1; k <= kNumLRFDCategories; ++k)
        LRFDLoads.LRFDCategory_Name(k) = kCategoryNames[k - 1];
    Nodes.CategoryNodeLoad.fill(0.0);

    const int N = Controls.i_NumNodes;
    assert(N <= kMaxNodes);
    for (int k = 1; k <= kNumLRFDCategories; ++k) {
        for (int j = 1; j <= LRFDLoads.Num_LRFD_Loads; ++j) {
            const int points = std::min(LRFDLoads.Num_LRFDLoad_DistPoints(j), kMaxDistLoadPoints);
            if (LRFDLoads.i_LRFDLoad_Category(j) != k || points < 1) continue;
            const auto p = Make_Profile(
                points, [j](int q) { return LRFDLoads.LRFDLoad_DistDepth(q, j); },
                [j](int q) { return LRFDLoads.LRFDLoad_DistValue(q, j); });
            for (int i = 1; i <= N; ++i) {
                const double x = Nodes.NodeDepth(i);
                Nodes.CategoryNodeLoad(i, k) +=
                    Integral_Over(p, Interval_Top(x), Interval_Bottom(x));
            }
        }
    }

    const double h = Controls.IncrementLength;
    for (int k = 1; k <= kNumLRFDCategories; ++k)
        for (int i = 1; i <= N; ++i)
            Nodes.CategoryNodeLoad(i, k) /= (i == 1 || i == N) ? h / 2.0 : h;

    for (int k = 1; k <= kNumLRFDCategories; ++k) {
        bool loaded = false;
        for (int i = 1; i <= N; ++i) loaded = loaded || Nodes.CategoryNodeLoad(i, k) != 0.0;
        if (loaded) Write_Category_Table(k);
    }
}

double fn_FactoredDistributedLoad(int i, int c) {
    double sum = 0.0;
    for (int k = 1; k <= kNumLRFDCategories; ++k)
        sum += Combos.LRFDCombo_Factor(k, c) * Nodes.CategoryNodeLoad(i, k);
    return sum;
}

void Interpolate_Soil_Movement_To_Nodes(int n, int profile) {
    if (n < 1) return;
    assert(n <= kMaxNodes && profile >= 0 && profile <= kMaxSoilMoveProfiles);
    const int m = std::min(SoilMoves.Points(profile), kMaxSoilMovePoints);
    // The search below needs two points; callers pass only such profiles.
    if (m < 2) {
        for (int i = 1; i <= n; ++i) Nodes.SoilMovementAtNode(i) = 0.0;
        return;
    }
    auto d = [profile](int k) { return SoilMoves.Depth(k, profile); };
    auto u = [profile](int k) { return SoilMoves.Movement(k, profile); };

    int k = 2;  // node depths increase, so the search resumes where it stopped
    for (int i = 1; i <= n; ++i) {
        const double x = Nodes.NodeDepth(i);
        if (Depth_Above(x, d(1)) || Depth_Below(x, d(m))) {
            Nodes.SoilMovementAtNode(i) = 0.0;
            continue;
        }
        while (k < m && Depth_Above(d(k), x)) ++k;
        Nodes.SoilMovementAtNode(i) = std::fabs(d(k) - d(k - 1)) < kSameMovementDepth
                                          ? (u(k - 1) + u(k)) / 2.0
                                          : Interpolate(x, d(k - 1), d(k), u(k - 1), u(k));
    }
}

} // namespace quarn
