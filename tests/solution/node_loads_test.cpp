// Loads on the nodes. Expected values are integrals of the load profiles
// over each node's tributary interval worked by hand (a profile is linear
// between its points), divided by the interval's nominal length.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "common/control_tables.hpp"
#include "common/global_tables.hpp"
#include "common/load_tables.hpp"
#include "common/node_arrays.hpp"
#include "common/pile_sections.hpp"
#include "common/unit_labels.hpp"
#include "run_helper.hpp"
#include "solution/node_loads.hpp"

namespace quarn::test {
namespace {

// A pile of length L in n increments, nodes at (i - 1) h.
void Place_Nodes(double L, int n) {
    Reset_Global_Tables();
    Sections.PileLength = L;
    Controls.IncrementLength = L / n;
    Controls.i_NumNodes = n + 1;
    for (int i = 1; i <= n + 1; ++i) Nodes.NodeDepth(i) = (i - 1) * Controls.IncrementLength;
}

void Set_Profile(int column, const std::vector<std::pair<double, double>>& points) {
    DistLoads.Points(column) = int(points.size());
    for (int i = 1; i <= int(points.size()); ++i) {
        DistLoads.Depth(i, column) = points[i - 1].first;
        DistLoads.Value(i, column) = points[i - 1].second;
    }
}

struct ProfileCase {
    const char* name;
    double L;
    int increments;
    int column;
    std::vector<std::pair<double, double>> points;
    std::vector<double> integral;  // tributary integral of each node
    std::vector<double> nodal;     // average load of each node
};

TEST(NodeLoads, DistributedLoadOverTheTributaryInterval) {
    const double w = 3.5;
    const double q = 8.0;
    const ProfileCase cases[] = {
        // Uniform w over the whole pile, h = 12: w h = 42 inside, w h / 2 = 21
        // at the head and the tip; the average is w everywhere.
        {"uniform load over the whole pile", 120.0, 10, 0, {{0.0, w}, {120.0, w}},
         {21.0, 42.0, 42.0, 42.0, 42.0, 42.0, 42.0, 42.0, 42.0, 42.0, 21.0},
         std::vector<double>(11, w)},
        // 10 over 0 to 100 with h = 10: the head node has 50 over 5.
        {"constant profile of ten", 100.0, 10, 3, {{0.0, 10.0}, {100.0, 10.0}},
         {50.0, 100.0, 100.0, 100.0, 100.0, 100.0, 100.0, 100.0, 100.0, 100.0, 50.0},
         std::vector<double>(11, 10.0)},
        // q from 20 to 40: the nodes at 20 and 40 have half their interval
        // covered (5 q over h = 10), the node at 30 all of it.
        {"load on part of the pile", 100.0, 10, 0, {{20.0, q}, {40.0, q}},
         {0.0, 0.0, 5 * q, 10 * q, 5 * q, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
         {0.0, 0.0, q / 2, q, q / 2, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}},
        // A step at 10 from 0 to 5: the interval 5 to 15 carries 5 on 10 to 15.
        {"step at a node", 40.0, 4, 1, {{10.0, 0.0}, {10.0, 5.0}, {30.0, 5.0}},
         {0.0, 25.0, 50.0, 25.0, 0.0}, {0.0, 2.5, 5.0, 2.5, 0.0}},
        // A step inside an interval and one at an interval's top.
        {"steps inside and at the edge", 40.0, 4, 0,
         {{0.0, 0.0}, {10.0, 0.0}, {10.0, 5.0}, {15.0, 5.0}, {15.0, 1.0}, {40.0, 1.0}},
         {0.0, 25.0, 10.0, 10.0, 5.0}, {0.0, 2.5, 1.0, 1.0, 1.0}},
        // q(x) = x: the integral of x from a to b is (b^2 - a^2) / 2.
        {"linear profile", 40.0, 4, 0, {{0.0, 0.0}, {40.0, 40.0}},
         {12.5, 100.0, 200.0, 300.0, 187.5}, {2.5, 10.0, 20.0, 30.0, 37.5}},
        {"no points", 40.0, 4, 0, {}, {0.0, 0.0, 0.0, 0.0, 0.0}, {0.0, 0.0, 0.0, 0.0, 0.0}},
        {"one point", 40.0, 4, 0, {{10.0, 7.0}}, {0.0, 0.0, 0.0, 0.0, 0.0},
         {0.0, 0.0, 0.0, 0.0, 0.0}},
    };
    for (const ProfileCase& c : cases) {
        SCOPED_TRACE(c.name);
        Place_Nodes(c.L, c.increments);
        Set_Profile(c.column, c.points);
        for (int i = 1; i <= Controls.i_NumNodes; ++i) {
            SCOPED_TRACE(i);
            const double x = Nodes.NodeDepth(i);
            EXPECT_DOUBLE_EQ(DistLoad_Tributary_Integral(x, c.column), c.integral[i - 1]);
            EXPECT_DOUBLE_EQ(fn_DistLoadOverIncrement(x, c.column), c.nodal[i - 1]);
        }
    }
}

TEST(NodeLoads, OnlyTheNamedColumnIsUsed) {
    Place_Nodes(40.0, 4);
    Set_Profile(0, {{0.0, 1.0}, {40.0, 1.0}});
    Set_Profile(100, {{0.0, 9.0}, {40.0, 9.0}});
    EXPECT_DOUBLE_EQ(fn_DistLoadOverIncrement(20.0, 0), 1.0);
    EXPECT_DOUBLE_EQ(fn_DistLoadOverIncrement(20.0, 100), 9.0);
    EXPECT_DOUBLE_EQ(fn_DistLoadOverIncrement(20.0, 50), 0.0);
}

void Set_LRFD_Load(int j, int category, const std::vector<std::pair<double, double>>& points) {
    LRFDLoads.Num_LRFD_Loads = std::max(LRFDLoads.Num_LRFD_Loads, j);
    LRFDLoads.i_LRFDLoad_Category(j) = category;
    LRFDLoads.Num_LRFDLoad_DistPoints(j) = int(points.size());
    for (int i = 1; i <= int(points.size()); ++i) {
        LRFDLoads.LRFDLoad_DistDepth(i, j) = points[i - 1].first;
        LRFDLoads.LRFDLoad_DistValue(i, j) = points[i - 1].second;
    }
}

TEST(NodeLoads, LRFDCategoryLoadsAndTheirReport) {
    Place_Nodes(40.0, 4);  // nodes at 0, 10, 20, 30, 40
    Units.Unit_Length = "in";
    Units.Unit_Line_Load = "lb/in";
    // Dead: 2 over the whole pile, plus 4 from 20 down (2, 4 and 4 at the
    // nodes 20, 30, 40). Wind: q(x) = x (2.5, 10, 20, 30, 37.5). A load of
    // Live with a single point adds nothing; Snow loads below the head only.
    Set_LRFD_Load(1, 1, {{0.0, 2.0}, {40.0, 2.0}});
    Set_LRFD_Load(2, 2, {{0.0, 1.0}});
    Set_LRFD_Load(3, 11, {{25.0, 6.0}, {40.0, 6.0}});
    Set_LRFD_Load(4, 1, {{20.0, 4.0}, {40.0, 4.0}});
    Set_LRFD_Load(5, 5, {{0.0, 0.0}, {40.0, 40.0}});
    Set_LRFD_Load(6, 3, {});

    const auto report = Capture_Report([] { Compute_LRFD_Distributed_Loads(); });

    const std::vector<double> dead = {2.0, 2.0, 4.0, 6.0, 6.0};
    const std::vector<double> wind = {2.5, 10.0, 20.0, 30.0, 37.5};
    // Snow: 6 on 25 to 35 at node 30 (60 / 10) and on 35 to 40 at the tip (30 / 5).
    const std::vector<double> snow = {0.0, 0.0, 0.0, 6.0, 6.0};
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(Nodes.CategoryNodeLoad(i, 1), dead[i - 1]);
        EXPECT_DOUBLE_EQ(Nodes.CategoryNodeLoad(i, 5), wind[i - 1]);
        EXPECT_DOUBLE_EQ(Nodes.CategoryNodeLoad(i, 11), snow[i - 1]);
        for (int k : {2, 3, 4, 6, 7, 8, 9, 10, 12, 13}) EXPECT_EQ(Nodes.CategoryNodeLoad(i, k), 0.0);
    }
    EXPECT_EQ(LRFDLoads.LRFDCategory_Name(8).trimmed(), "Horizontal Soil Pressures");

    auto heading = [](const std::string& name) {
        return std::vector<std::string>{
            "", "", "Distributed Lateral Loads for LRFD:", "-----------------------------------",
            "", "", "Sums of Distributed Lateral Load Per Unit Length due to " + name, "",
            "   Depth     Distributed Load", "    in            lb/in",
            "----------   ----------------"};
    };
    std::vector<std::string> want = heading("Dead Loads                    ");
    for (const char* row : {"      0.00         2.00", "     10.00         2.00",
                            "     20.00         4.00", "     30.00         6.00",
                            "     40.00         6.00", "", ""})
        want.push_back(row);
    for (const std::string& line : heading("Wind Loads                    ")) want.push_back(line);
    for (const char* row : {"      0.00         2.50", "     10.00        10.00",
                            "     20.00        20.00", "     30.00        30.00",
                            "     40.00        37.50", "", ""})
        want.push_back(row);
    for (const std::string& line : heading("Snow Loads                    ")) want.push_back(line);
    for (const char* row : {"     30.00         6.00", "     40.00         6.00", "", ""})
        want.push_back(row);
    EXPECT_EQ(report, want);

    // The factored load of a node: 1.25 x 6 (dead) + 1.75 x 30 (wind) at node 4.
    Combos.LRFDCombo_Factor(1, 2) = 1.25;
    Combos.LRFDCombo_Factor(5, 2) = 1.75;
    EXPECT_DOUBLE_EQ(fn_FactoredDistributedLoad(4, 2), 1.25 * 6.0 + 1.75 * 30.0);
}

TEST(NodeLoads, FactoredLoadSumsTheCategoriesWithTheirFactors) {
    Reset_Global_Tables();
    Nodes.CategoryNodeLoad(7, 1) = 2.0;
    Nodes.CategoryNodeLoad(7, 2) = 4.0;
    Nodes.CategoryNodeLoad(7, 3) = 100.0;  // factor 0 in this combination
    Combos.LRFDCombo_Factor(1, 5) = 1.25;
    Combos.LRFDCombo_Factor(2, 5) = 1.75;
    EXPECT_DOUBLE_EQ(fn_FactoredDistributedLoad(7, 5), 9.5);
    EXPECT_EQ(fn_FactoredDistributedLoad(7, 4), 0.0);
}

TEST(NodeLoads, SoilMovementInterpolatedToTheNodes) {
    Reset_Global_Tables();
    const std::vector<double> depths = {0.0, 10.0, 10.000002, 20.0, 30.0, 40.0};
    for (int i = 1; i <= int(depths.size()); ++i) Nodes.NodeDepth(i) = depths[i - 1];

    // Profile 0: 1.0 at 0 falling to 0 at 20.
    SoilMoves.Points(0) = 2;
    SoilMoves.Depth(1, 0) = 0.0;
    SoilMoves.Movement(1, 0) = 1.0;
    SoilMoves.Depth(2, 0) = 20.0;
    SoilMoves.Movement(2, 0) = 0.0;
    Interpolate_Soil_Movement_To_Nodes(6, 0);
    const std::vector<double> want0 = {1.0, 0.5, 1.0 - 10.000002 / 20.0, 0.0, 0.0, 0.0};
    for (int i = 1; i <= 6; ++i) EXPECT_DOUBLE_EQ(Nodes.SoilMovementAtNode(i), want0[i - 1]) << i;

    // Profile 3: its first two points 0.000004 apart give their mean between
    // them; nodes above the first point and below the last get nothing.
    SoilMoves.Points(3) = 3;
    SoilMoves.Depth(1, 3) = 10.0;
    SoilMoves.Movement(1, 3) = 2.0;
    SoilMoves.Depth(2, 3) = 10.000004;
    SoilMoves.Movement(2, 3) = 4.0;
    SoilMoves.Depth(3, 3) = 30.0;
    SoilMoves.Movement(3, 3) = 0.0;
    Interpolate_Soil_Movement_To_Nodes(6, 3);
    const double at20 = 4.0 + (20.0 - 10.000004) * (0.0 - 4.0) / (30.0 - 10.000004);
    const std::vector<double> want3 = {0.0, 3.0, 3.0, at20, 0.0, 0.0};
    for (int i = 1; i <= 6; ++i) EXPECT_DOUBLE_EQ(Nodes.SoilMovementAtNode(i), want3[i - 1]) << i;

    // No node: nothing is touched.
    Nodes.SoilMovementAtNode(1) = -7.0;
    Interpolate_Soil_Movement_To_Nodes(0, 3);
    EXPECT_EQ(Nodes.SoilMovementAtNode(1), -7.0);
}

} // namespace
} // namespace quarn::test
