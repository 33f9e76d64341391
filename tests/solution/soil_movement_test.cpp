// A pile in soil that moves 0.1 in as one body, in one layer of each kind of
// p-y model. Where the model loads its nodes with the movement, the pile
// rides along; where it does not (vuggy limestone, Piedmont soil, massive
// rock, loess), nothing loads the pile and it stays where it is. Either way
// the soil reactions reported are the ones the node equations balanced:
// summed down the pile they give back the head shear. The reactions of the
// models without the term were once taken against the moving soil, while
// their equations never saw it: 0.1 in of movement, a pile at rest, and a
// soil reaction all along it that balanced nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "run_helper.hpp"

namespace quarn::test {
namespace {

constexpr const char* kFixture = "soil_movement/pile_in_moving_soil.qin";
// The fixture's one layer, replaced by each case's.
constexpr const char* kFixtureLayer = "16 0.0 40.0\n60.0 200.0\n60.0 200.0\n";
constexpr int kNodes = 61;             // 60 increments
constexpr double kIncrement = 6.0;     // 30 ft / 60, in
constexpr double kMovement = 0.1;      // in, at every depth
constexpr double kHeadShear = 1000.0;  // lb, load case 2

// One "Line 10(" plot record: depth, deflection and soil reaction.
struct NodeRecord {
    double x = 0.0, y = 0.0, p = 0.0;
};

std::vector<NodeRecord> Node_Records(const RunOutput& out) {
    std::vector<NodeRecord> nodes;
    for (const std::string& l : out.plot) {
        if (l.find("Line 10(") == std::string::npos) continue;
        std::istringstream in(l);
        NodeRecord n;
        double slope = 0.0, moment = 0.0, shear = 0.0;
        in >> n.x >> n.y >> slope >> moment >> shear >> n.p;
        nodes.push_back(n);
    }
    return nodes;
}

// The soil reactions summed down the pile as the node equations sum them
// (trapezoidal rule; no distributed load, no tip springs).
double Soil_Force(const std::vector<NodeRecord>& nodes, int first, int count) {
    double sum = 0.0;
    for (int k = 0; k < count; ++k) {
        const double w = (k == 0 || k == count - 1) ? 0.5 * kIncrement : kIncrement;
        sum += w * nodes[std::size_t(first + k)].p;
    }
    return sum;
}

struct ModelCase {
    const char* name;
    const char* layer;     // the SOIL LAYERS record of a layer 0 to 40 ft
    bool takes_movement;   // the pile rides along with the soil
};

const ModelCase kModels[] = {
    {"soft clay", "1 0.0 40.0\n110.0 500.0 0.02\n110.0 500.0 0.02\n", true},
    {"sand", "6 0.0 40.0\n60.0 32.0 0.0\n60.0 32.0 0.0\n", true},
    {"weak rock", "10 0.0 40.0\n140.0 1000.0 100000.0 50.0 0.0005\n140.0 1000.0 100000.0 50.0 0.0005\n", true},
    {"elastic subgrade", "16 0.0 40.0\n60.0 200.0\n60.0 200.0\n", true},
    {"vuggy limestone", "11 0.0 40.0\n140.0 1000.0\n140.0 1000.0\n", false},
    {"Piedmont", "12 0.0 40.0\n110.0 1 20.0 500.0 2000.0 1000.0\n110.0 1 20.0 500.0 2000.0 1000.0\n", false},
    {"massive rock", "13 0.0 40.0\n150.0 5000.0 50 0.25 50.0 1000000.0 0.0\n150.0 5000.0 50 0.25 50.0 1000000.0 0.0\n",
     false},
    {"loess", "14 0.0 40.0\n100.0 200.0\n100.0 200.0\n", false},
};

TEST(SoilMovement, ReportedReactionsAreTheSolvedOnesInEveryModel) {
    const std::string fixture = Read_Fixture(kFixture);
    const std::size_t at = fixture.find(kFixtureLayer);
    ASSERT_NE(at, std::string::npos);
    for (const ModelCase& m : kModels) {
        SCOPED_TRACE(m.name);
        std::string deck = fixture;
        deck.replace(at, std::string(kFixtureLayer).size(), m.layer);
        const RunOutput out = Run_Input(deck);
        ASSERT_LE(out.result, 0);
        const std::vector<NodeRecord> nodes = Node_Records(out);
        ASSERT_EQ(nodes.size(), std::size_t(2 * kNodes));

        // Case 1, no head load: the pile moves by the soil's 0.1 in where
        // the model takes the movement, else by nothing (to the solver's
        // tolerance and the plot's seven digits).
        const double expected = m.takes_movement ? kMovement : 0.0;
        for (int k = 0; k < kNodes; ++k)
            EXPECT_NEAR(nodes[std::size_t(k)].y, expected, 1e-5 * kMovement) << "at " << nodes[std::size_t(k)].x << " in";
        // Nothing loads the head, so the soil carries no net force.
        EXPECT_NEAR(Soil_Force(nodes, 0, kNodes), 0.0, 1e-3 * kHeadShear);

        // Case 2, 1,000 lb at the head: the soil resists it all.
        EXPECT_NEAR(Soil_Force(nodes, kNodes, kNodes), -kHeadShear, 1e-3 * kHeadShear);
    }
}

} // namespace
} // namespace quarn::test
