// Every p-y model measures its depths below the ground and its layer's top
// by the one rule of a depth on a node: with the ground, a layer's top and
// bottom and a section's end on nodes, one pile must give one answer
// described in US customary units or in SI, with a layer of one soil split
// in two at a node, or with its section split in two at a node. (The
// cemented c-phi soil of the short pile below once took its depth below
// the ground a rounding step negative in metres: a negative modulus and
// runtime error 51 in SI, where the US twin solved.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "properties/piles.hpp"
#include "properties/runs.hpp"
#include "soil/model_rows.hpp"

namespace quarn::test {
namespace {

// Where the depths fall, in ft: all on nodes.
struct Layout {
    int increments;
    double length, section_end, ground, boundary, bottom;
};
// A 24-in pipe 15 ft long in 125 increments, the ground on node 51 (6 ft),
// where a node stands a rounding step off the ground in metres, the layer
// boundary on node 91 (10.8 ft), the section split on node 61 (7.2 ft).
constexpr Layout kShort = {125, 15.0, 7.2, 6.0, 10.8, 20.0};
// The same pipe 30 ft long in 60 increments for the liquefied sands, which
// do not hold the short pile: ground on node 13, boundary and section
// split on node 31 (15 ft).
constexpr Layout kLong = {60, 30.0, 15.0, 6.0, 15.0, 35.0};

// 5 kips of head shear on the pipe of its layout in the model's soil.
Pile Model_Pile(const ModelCase& m, bool si, bool split_layer, bool split_section) {
    const Layout& g = m.code == 8 || m.code == 9 ? kLong : kShort;
    Pile p;
    p.si = si;
    p.increments = g.increments;
    PileSection s;
    s.kind = SectionKind::Elastic;
    s.diameter = 24.0;
    s.wall = 0.5;
    if (split_section) {
        s.length = g.section_end;
        PileSection rest = s;
        rest.length = g.length - g.section_end;
        p.sections = {s, rest};
    } else {
        s.length = g.length;
        p.sections = {s};
    }
    SoilLayer L;
    L.model = static_cast<SoilModel>(m.code);
    L.row = m.row;
    L.py_y = m.py_y;
    L.py_p = m.py_p;
    L.top = g.ground;
    if (split_layer) {
        L.bottom = g.boundary;
        SoilLayer below = L;
        below.top = g.boundary;
        below.bottom = g.bottom;
        p.layers = {L, below};
    } else {
        L.bottom = g.bottom;
        p.layers = {L};
    }
    PileCase c;
    c.condition = 1;
    c.v1 = 5000.0;
    p.cases = {c};
    p.computed_stiffness = false;
    return p;
}

// The deflections and moments of the one case, in US units.
struct Answer {
    int result = 0;
    std::vector<NodeValues> nodes;
    std::string deck;
};
Answer Solve(const Pile& p) {
    const PileRun r = Run_Pile(p);
    Answer a{r.out.result, {}, r.deck};
    if (const CaseValues* c = r.Case(1); c != nullptr && c->solved())
        for (const NodeValues& n : c->nodes) a.nodes.push_back(In_US(n, p.si));
    return a;
}

// Node by node to `rel` of the largest deflection and moment.
void Expect_Same(const Answer& a, const Answer& b, double rel, const std::string& what) {
    // Some warnings have a number of their own in each unit system: the
    // twins agree in whether the run ended in error.
    ASSERT_EQ(a.result > 0, b.result > 0) << what << "\n" << a.deck << "--- and ---\n" << b.deck;
    ASSERT_FALSE(a.nodes.empty()) << what << ": no solution\n" << a.deck;
    ASSERT_EQ(a.nodes.size(), b.nodes.size()) << what;
    double ymax = 0.0, mmax = 0.0;
    for (const NodeValues& n : a.nodes) {
        ymax = std::max(ymax, std::fabs(n.y));
        mmax = std::max(mmax, std::fabs(n.M));
    }
    for (std::size_t i = 0; i < a.nodes.size(); ++i) {
        EXPECT_NEAR(a.nodes[i].y, b.nodes[i].y, rel * ymax) << what << ", node " << i + 1;
        EXPECT_NEAR(a.nodes[i].M, b.nodes[i].M, rel * mmax) << what << ", node " << i + 1;
    }
}

TEST(ModelTwins, EveryModelGivesOneAnswerWithItsDepthsOnNodes) {
    for (const ModelCase& m : Models()) {
        SCOPED_TRACE(m.name);
        const Answer us = Solve(Model_Pile(m, false, true, false));
        Expect_Same(us, Solve(Model_Pile(m, true, true, false)), 5e-4, "US customary against SI");
        Expect_Same(us, Solve(Model_Pile(m, false, true, true)), 1e-9, "one section against two");
        if (m.split_neutral) Expect_Same(us, Solve(Model_Pile(m, false, false, false)), 5e-4, "two layers against one");
    }
}

} // namespace
} // namespace quarn::test
