// The node loop that every p-y model runs on: which node and side each model
// step sees, what is stored, and that an error raised by the model ends the
// walk before anything more is stored or built. The model here is a stub
// that records its calls; the expected call sequences follow from the
// loop's contract (nodes in order, sides within a node, print or store).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/error_state.hpp"
#include "common/node_arrays.hpp"
#include "common/option_block.hpp"
#include "common/py_frame.hpp"
#include "py_layer_setup.hpp"
#include "soil/py_node_loop.hpp"

namespace quarn::test {
namespace {

constexpr double kUntouched = -7.0;  // a modulus no step of the walk stores

// Records every call as "<step><node>.<side>" ("B" build, "P" print, "M"
// modulus, "S" stored); the step named by fail_step at node fail_node
// raises an error (Build by returning false).
struct StubModel {
    char fail_step = ' ';
    int fail_node = 0;
    std::vector<std::string> calls;
    std::vector<int> side_in_frame;  // PYFrame.i_PY_Curve_Side seen by Build

    void Note(char step, const PYNode& f, int side) {
        char text[16];
        std::snprintf(text, sizeof text, "%c%d.%d", step, f.i, side);
        calls.emplace_back(text);
    }
    bool Fails(char step, const PYNode& f) {
        if (step != fail_step || f.i != fail_node) return false;
        Err.i_ErrorNumber = 201;
        return true;
    }
    bool Build(const PYNode& f, int side) {
        Note('B', f, side);
        side_in_frame.push_back(PYFrame.i_PY_Curve_Side);
        return !Fails('B', f);
    }
    void Print(const PYNode& f, int side) { Note('P', f, side); }
    double Scale(const PYNode&) const { return 1.0; }
    double Modulus(const PYNode& f) {
        Note('M', f, 1);
        Fails('M', f);
        return 10.0 * f.i;
    }
    void Stored(const PYNode& f, double) {
        Note('S', f, 1);
        Fails('S', f);
    }
};

void Three_Nodes(bool print, int curve_sides) {
    pylayer::One_Layer(pylayer::kElastic, 1, 24.0, 240.0, 0.0, 120.0, 10.0);
    pylayer::Nodes_At({10.0, 20.0, 30.0});
    for (int i = 1; i <= 3; ++i) Nodes.NodeSoilModulus(i) = kUntouched;
    PYFrame.b_Print_Pass = print;
    PYFrame.Num_PY_Curve_Sides = curve_sides;
    PYFrame.i_PY_Curve_Side = 0;
}

struct WalkCase {
    const char* name;
    bool print;
    int curve_sides;  // PYFrame.Num_PY_Curve_Sides
    PYSides sides;
    char fail_step;
    int fail_node;
    bool completes;
    std::vector<std::string> calls;
    std::vector<double> moduli;  // nodes 1..3 afterwards
};

TEST(PYNodeLoop, StepsStoresAndStops) {
    const double u = kUntouched;
    const std::vector<WalkCase> cases = {
        {"analysis pass", false, 1, PYSides::One, ' ', 0, true,
         {"B1.1", "M1.1", "S1.1", "B2.1", "M2.1", "S2.1", "B3.1", "M3.1", "S3.1"}, {10.0, 20.0, 30.0}},
        // The analysis pass builds one curve per node even for a sided model.
        {"analysis pass, sided model", false, 2, PYSides::FramePerSide, ' ', 0, true,
         {"B1.1", "M1.1", "S1.1", "B2.1", "M2.1", "S2.1", "B3.1", "M3.1", "S3.1"}, {10.0, 20.0, 30.0}},
        {"build fails", false, 1, PYSides::One, 'B', 2, false, {"B1.1", "M1.1", "S1.1", "B2.1"}, {10.0, u, u}},
        {"modulus raises: not stored", false, 1, PYSides::One, 'M', 2, false,
         {"B1.1", "M1.1", "S1.1", "B2.1", "M2.1"}, {10.0, u, u}},
        {"check after the store raises: stored, then stops", false, 1, PYSides::One, 'S', 2, false,
         {"B1.1", "M1.1", "S1.1", "B2.1", "M2.1", "S2.1"}, {10.0, 20.0, u}},
        {"print pass, one-sided curves", true, 1, PYSides::FramePerSide, ' ', 0, true,
         {"B1.1", "P1.1", "B2.1", "P2.1", "B3.1", "P3.1"}, {u, u, u}},
        {"print pass, two sides per depth", true, 2, PYSides::FramePerNode, ' ', 0, true,
         {"B1.1", "P1.1", "B1.2", "P1.2", "B2.1", "P2.1", "B2.2", "P2.2", "B3.1", "P3.1", "B3.2", "P3.2"},
         {u, u, u}},
        {"print pass, model without sides", true, 2, PYSides::One, ' ', 0, true,
         {"B1.1", "P1.1", "B2.1", "P2.1", "B3.1", "P3.1"}, {u, u, u}},
        {"print pass, first side fails: no second side", true, 2, PYSides::FramePerSide, 'B', 1, false, {"B1.1"}, {u, u, u}},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        Three_Nodes(c.print, c.curve_sides);
        StubModel m;
        m.fail_step = c.fail_step;
        m.fail_node = c.fail_node;
        const bool completed = Walk_PY_Nodes(ModelCode::ElasticSubgrade, c.sides, m);
        EXPECT_EQ(completed, c.completes);
        EXPECT_EQ(Failed(), !c.completes);
        EXPECT_EQ(m.calls, c.calls);
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(Nodes.NodeSoilModulus(i), c.moduli[std::size_t(i - 1)]) << i;
    }
}

// The plot header of a two-sided printed curve reads the side from the
// frame: each side's build sees its own number there; a model without sides
// leaves the frame alone.
TEST(PYNodeLoop, SideInFrameDuringBuild) {
    struct Case {
        PYSides sides;
        std::vector<int> seen;
    };
    const std::vector<Case> cases = {
        {PYSides::FramePerSide, {1, 2, 1, 2, 1, 2}},
        {PYSides::FramePerNode, {1, 2, 1, 2, 1, 2}},
        {PYSides::One, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Three_Nodes(true, 2);
        StubModel m;
        ASSERT_TRUE(Walk_PY_Nodes(ModelCode::ElasticSubgrade, c.sides, m));
        EXPECT_EQ(m.side_in_frame, c.seen);
    }
}

} // namespace
} // namespace quarn::test
