// Which nodes lie in which soil layer, and the line through two points.
#include <gtest/gtest.h>

#include "common/global_tables.hpp"
#include "common/node_arrays.hpp"
#include "common/soil_tables.hpp"
#include "common/node_layers.hpp"

namespace quarn::test {
namespace {

// 11 nodes at 0, 10, ..., 100 and layers given by their tops and bottoms.
void Set_Up(std::initializer_list<std::pair<double, double>> layers) {
    Reset_Global_Tables();
    for (int i = 1; i <= 11; ++i) Nodes.NodeDepthVertical(i) = 10.0 * (i - 1);
    int L = 0;
    for (const auto& [top, bottom] : layers) {
        ++L;
        Layers.XLayerTop(L) = top;
        Layers.XLayerBottom(L) = bottom;
    }
    Layers.i_Number_of_Layers = L;
}

struct Expected {
    int top, bottom;
};

void Expect_Map(std::initializer_list<Expected> want) {
    int L = 0;
    for (const Expected& e : want) {
        ++L;
        EXPECT_EQ(Layers.i_TopNodeInLayer(L), e.top) << "layer " << L;
        EXPECT_EQ(Layers.i_BottomNodeInLayer(L), e.bottom) << "layer " << L;
    }
}

TEST(NodeLayers, NodesOnABoundaryBelongToTheLowerLayer) {
    // Boundaries at 30 (on node 4) and 55 (between nodes 6 and 7).
    Set_Up({{0.0, 30.0}, {30.0, 55.0}, {55.0, 120.0}});
    Assign_Nodes_To_Layers(11);
    Expect_Map({{1, 3}, {4, 6}, {7, 11}});
}

TEST(NodeLayers, ALayerBetweenTwoNodesHoldsNone) {
    Set_Up({{0.0, 31.0}, {31.0, 38.0}, {38.0, 100.0}});
    Assign_Nodes_To_Layers(11);
    Expect_Map({{1, 4}, {0, 0}, {5, 11}});
}

TEST(NodeLayers, NodesAboveTheGroundBelongToNoLayer) {
    Set_Up({{25.0, 60.0}, {60.0, 100.0}});
    Assign_Nodes_To_Layers(11);
    Expect_Map({{4, 6}, {7, 11}});
}

TEST(NodeLayers, TheScanStopsAtTheLayerThatReachesTheTip) {
    Set_Up({{0.0, 200.0}, {200.0, 300.0}});
    Assign_Nodes_To_Layers(11);
    Expect_Map({{1, 11}, {0, 0}});
}

TEST(NodeLayers, PrintedDepthsAreMappedTheSameWay) {
    Set_Up({{0.0, 30.0}, {30.0, 100.0}});
    Nodes.NodeDepthVertical(1) = 5.0;
    Nodes.NodeDepthVertical(2) = 30.0;
    Nodes.NodeDepthVertical(3) = 70.0;
    Assign_PY_Output_Depths_To_Layers(3);
    Expect_Map({{1, 1}, {2, 3}});
}

TEST(LineSlopeIntercept, ThroughTwoPointsOrFlat) {
    double s = -1.0, c = -1.0;
    Compute_Line_Slope_Intercept(2.0, 6.0, 1.0, 9.0, s, c);
    EXPECT_EQ(s, 2.0);
    EXPECT_EQ(c, -3.0);
    // Equal ordinates: flat at y1, also when the abscissas are equal.
    Compute_Line_Slope_Intercept(4.0, 4.0, 7.0, 7.0, s, c);
    EXPECT_EQ(s, 0.0);
    EXPECT_EQ(c, 7.0);
}

} // namespace
} // namespace quarn::test
