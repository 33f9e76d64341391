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

namespace quarn::test {
namespace {

struct ModelCase {
    int code;
    const char* name;
    std::vector<RowValue> row;  // its values, the unit weight first
    bool split_neutral;         // a layer split in two is the same soil
    std::vector<double> py_y = {}, py_p = {};  // user p-y curves (in, lb/in), the same at every depth
};

// Values inside each criterion's usual range. Below the first layer the
// two liquefied sands take their depth from the effective stress divided
// by 10 kN/m3, not from the ground, so a layer of theirs split in two is
// another deposit unless it weighs 10 kN/m3 (the head moves 7 to 10 %):
// their twins are the units and the section only.
const std::vector<ModelCase>& Models() {
    static const std::vector<ModelCase> models = {
        {1, "soft clay", {{110.0, kSIPcf}, {800.0, kSIPsf}, {0.01, 1.0}}, true},
        {2, "soft clay with J", {{110.0, kSIPcf}, {800.0, kSIPsf}, {0.01, 1.0}, {0.5, 1.0}}, true},
        {3, "stiff clay in free water", {{60.0, kSIPcf}, {2000.0, kSIPsf}, {0.005, 1.0}, {500.0, kSIPci}}, true},
        {4, "stiff clay without free water", {{120.0, kSIPcf}, {2000.0, kSIPsf}, {0.005, 1.0}}, true},
        {5, "stiff clay with k", {{120.0, kSIPcf}, {2000.0, kSIPsf}, {0.005, 1.0}, {500.0, kSIPci}}, true},
        {6, "sand", {{115.0, kSIPcf}, {35.0, 1.0}, {90.0, kSIPci}}, true},
        {7, "API sand", {{115.0, kSIPcf}, {35.0, 1.0}, {0.0, kSIPci}}, true},
        {8, "liquefied sand", {{55.0, kSIPcf}}, false},
        {9, "hybrid liquefied sand", {{58.0, kSIPcf}, {12.0, 1.0}, {0.0, kSIPsf}, {0.0, 1.0}}, false},
        {10, "weak rock", {{140.0, kSIPcf}, {1000.0, kSIPsi}, {100000.0, kSIPsi}, {50.0, 1.0}, {0.0005, 1.0}}, true},
        {11, "vuggy limestone", {{140.0, kSIPcf}, {1500.0, kSIPsi}}, true},
        {12, "Piedmont residual soil",
         {{120.0, kSIPcf}, {1.0, 1.0, true}, {20.0, 1.0}, {1000.0, kSIPsi}, {2000.0, kSIPsi}, {1500.0, kSIPsi}}, true},
        {13, "massive rock",
         {{150.0, kSIPcf}, {5000.0, kSIPsi}, {10.0, 1.0, true}, {0.25, 1.0}, {50.0, 1.0}, {1.0e6, kSIPsi}, {0.0, kSIPsi}},
         true},
        {14, "loess", {{100.0, kSIPcf}, {300.0, kSIPsi}}, true},
        {15, "cemented c-phi soil", {{115.0, kSIPcf}, {1000.0, kSIPsf}, {30.0, 1.0}, {0.004, 1.0}, {0.0, kSIPci}}, true},
        {16, "elastic subgrade", {{115.0, kSIPcf}, {500.0, kSIPci}}, true},
        // The same curve at every depth: a layer split in two is the same soil.
        {17, "user p-y curves", {}, true, {0.0, 0.2, 1.0}, {0.0, 400.0, 600.0}},
    };
    return models;
}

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
