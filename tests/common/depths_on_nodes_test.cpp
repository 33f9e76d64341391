// A depth on a node is one depth in any unit: a node computed as (i - 1) h
// and a boundary given in feet or in metres may differ by a rounding step,
// and a pile described in either unit must place every node alike. The
// twins here are one pile in US customary and SI units (1 ft = 0.3048 m,
// 1 lbf = 4.4482216152605 N exactly), so their answers must agree to
// rounding.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "common/control_tables.hpp"
#include "common/global_tables.hpp"
#include "common/load_tables.hpp"
#include "common/model_keys.hpp"
#include "common/node_arrays.hpp"
#include "common/node_layers.hpp"
#include "common/option_block.hpp"
#include "common/pile_sections.hpp"
#include "common/soil_tables.hpp"
#include "common/warning_register.hpp"
#include "input/input_completion.hpp"
#include "common/result_tables.hpp"
#include "run_helper.hpp"
#include "solution/analysis_modes.hpp"

namespace quarn::test {
namespace {

constexpr double kMetresPerInch = 0.0254;
constexpr double kKPaPerPsi = 6.894757293168361;

// One tolerance, relative to the increment: a millionth of it.
TEST(DepthsOnNodes, OneToleranceRelativeToTheIncrement) {
    struct Case {
        double x, d, h;
        int want;
        const char* why;
    };
    const Case cases[] = {
        {72.0, 72.0, 8.0, 0, "the same depth"},
        {72.0 + 4e-6, 72.0, 8.0, 0, "half a millionth of the increment below"},
        {72.0 - 4e-6, 72.0, 8.0, 0, "half a millionth of the increment above"},
        {72.0 + 2e-5, 72.0, 8.0, 1, "two millionths of the increment below"},
        {72.0 - 2e-5, 72.0, 8.0, -1, "two millionths of the increment above"},
        {1.8288000000000002, 1.8288, 0.2032, 0, "a rounding step in metres"},
        {9 * (9.144 / 45), 1.8288000000000002, 9.144 / 45, 0, "node 10 of 45 against 6 ft in metres"},
        {1.0 + 1e-12, 1.0, 0.0, 1, "no increment yet: exact"},
    };
    for (const Case& c : cases) EXPECT_EQ(Depth_Against(c.x, c.d, c.h), c.want) << c.why;
}

// Twin decks: the head deflection of every load case, SI in metres
// converted to inches, is the US one.
TEST(DepthsOnNodes, TwinDecksAgree) {
    struct Twin {
        const char* us;
        const char* si;
        const char* why;
    };
    const Twin twins[] = {
        {"depths/ground-at-node-us.qin", "depths/ground-at-node-si.qin",
         "the ground on node 10: the node takes its soil in both (once 0.0770 in against 0.0932)"},
        {"depths/ground-node-fixed-head-us.qin", "depths/ground-node-fixed-head-si.qin",
         "the ground on node 19 under thrusts near buckling: once the SI twin was refused"},
        {"depths/two_sections_to_soil_bottom_us.qin", "depths/two_sections_to_soil_bottom_si.qin",
         "4.4 ft and 8.8 ft sum a rounding step past the 13.2 ft soil bottom: once input error 18"},
        {"depths/section-end-at-node-us.qin", "depths/section-end-at-node-si.qin",
         "a steel pipe's end on node 13: once its node bent with the elastic pipe below in SI, "
         "0.05129 in against 0.05161"},
        {"depths/cemented-top-at-node-us.qin", "depths/cemented-top-at-node-si.qin",
         "cemented c-phi soil from node 51: its depth below its top a rounding step negative in "
         "metres, once a negative modulus and runtime error 51 in SI"},
        {"soil/twin_cemented_c1000_us.qin", "soil/twin_cemented_c1000_si.qin",
         "cemented c-phi soil from the head, on node 1"},
    };
    for (const Twin& t : twins) {
        SCOPED_TRACE(t.why);
        const RunOutput us = Run_Fixture(t.us);
        std::vector<double> us_head;
        std::vector<bool> us_converged;
        for (int j = 1; j <= Cases.Num_Load_Cases; ++j) {
            us_converged.push_back(Results.b_Case_Converged(j));
            us_head.push_back(Results.CaseHeadDeflection(j));
        }
        const RunOutput si = Run_Fixture(t.si);
        EXPECT_EQ(si.result, us.result);
        ASSERT_EQ(std::size_t(Cases.Num_Load_Cases), us_head.size());
        ASSERT_FALSE(us_head.empty());
        for (int j = 1; j <= Cases.Num_Load_Cases; ++j) {
            const std::size_t k = std::size_t(j - 1);
            EXPECT_EQ(Results.b_Case_Converged(j), us_converged[k]) << "case " << j;
            if (!us_converged[k]) continue;
            EXPECT_NEAR(Results.CaseHeadDeflection(j) / kMetresPerInch, us_head[k], 5e-4 * std::fabs(us_head[k]))
                << "case " << j;
        }
    }
}

// A 24-in pipe with a 0.75-in wall (I = 3,705.456 in^4, E = 29,000 ksi):
// elastic-plastic for 60 ft over 30 ft of the same pipe elastic, 60
// increments, a small load far below its plastic moment. Node 41 stands on
// the end of the elastic-plastic part and bends with its EI, 1.07458E11
// lb-in^2 (308.37 kN-m^2), in both units; in SI it once lost its moment
// capacity and took a stiffness of 0, a hinge at zero moment.
TEST(DepthsOnNodes, AnElasticPlasticSectionsEndNodeKeepsItsStiffness) {
    const double EI = 29.0e6 * 3705.4563795623731;  // lb-in^2
    const double to_si = 4.4482216152605e-3 * 0.0254 * 0.0254;
    for (const bool si : {false, true}) {
        SCOPED_TRACE(si ? "SI" : "US");
        const RunOutput out =
            Run_Fixture(si ? "depths/elastic-plastic-end-at-node-si.qin" : "depths/elastic-plastic-end-at-node-us.qin");
        ASSERT_EQ(out.result, 0);
        const double want = si ? EI * to_si : EI;
        EXPECT_NEAR(Nodes.NodeEI(41), want, 1e-6 * want);
    }
}

// The sections' sum is the pile length; a soil bottom a rounding step above
// it reaches the tip.
TEST(DepthsOnNodes, SectionsSummingToTheSoilBottomAreAccepted) {
    for (const char* deck : {"depths/two_sections_to_soil_bottom_us.qin", "depths/two_sections_to_soil_bottom_si.qin"}) {
        const RunOutput out = Run_Fixture(deck);
        EXPECT_EQ(out.result, 0) << deck;
    }
}

// The side-resistance couple of the last pair reads the table at the tip's
// depth, n h: with the table ending at the tip it takes the last row, in
// inches (58 ft in 42 increments: 42 h is 696.0000000000001 in) and in
// metres alike, and the twins read the same values at every node.
TEST(DepthsOnNodes, SideResistanceTableEndingAtTheTip) {
    const int n = 42;
    struct Unit {
        double length, side1, side2;
    };
    const Unit us{58.0 * 12.0, 5.0, 10.0};
    const Unit si{17.6784, 5.0 * kKPaPerPsi, 10.0 * kKPaPerPsi};
    ASSERT_GT(n * (us.length / n), us.length);  // the rounding the deck meets
    for (const Unit* u : {&us, &si}) {
        Reset_Global_Tables();
        Controls.IncrementLength = u->length / n;
        SideResist.Num_Side_Resistance_Points = 2;
        SideResist.SideResistanceDepth(1) = 0.0;
        SideResist.SideResistanceDepth(2) = u->length;
        SideResist.SideResistanceValue(1) = u->side1;
        SideResist.SideResistanceValue(2) = u->side2;
        const double h = Controls.IncrementLength;
        EXPECT_EQ(fn_SideResistanceAtDepth(n * h), u->side2);
        for (int k = 0; k <= n; ++k) {
            const double v = fn_SideResistanceAtDepth(k * h);
            // Linear from 5 psi at the head to 10 psi at the tip.
            const double psi = u == &us ? v : v / kKPaPerPsi;
            EXPECT_NEAR(psi, 5.0 + 5.0 * k / n, 1e-9) << "node " << k + 1;
        }
    }
    Reset_Global_Tables();
}

} // namespace
} // namespace quarn::test

namespace quarn::test {
namespace {

// A layer the pile reaches with fewer than two nodes is named with its node
// count and the increments that give it two: 2 L / t for a layer t thick
// on a pile L long, since an interval of t holds two nodes once the
// increment is at most t / 2. A 60 ft pile in 40 increments has nodes every
// 1.5 ft.
TEST(DepthsOnNodes, ThinLayersAreJudgedWithTheIncrementsTheyNeed) {
    struct Layer {
        double top, bottom;
        int nodes, need;
    };
    const Layer layers[] = {
        {0.0, 10.0, 0, 0},   // nodes at 0 to 9 ft
        {10.0, 11.0, 1, 120},  // 10.5 ft only: 2 x 60 / 1
        {11.0, 12.0, 0, 120},  // none: 12 ft is the next layer's
        {12.0, 12.5, 1, 240},  // 12 ft, on its top: 2 x 60 / 0.5
        {12.5, 13.4, 0, 134},  // none: 2 x 60 / 0.9 = 133.3
        {13.4, 60.0, 0, 0},
        {60.0, 70.0, 0, 0},  // below the tip: no node asked
    };
    Reset_Global_Tables();
    Fill_Model_Keys();
    Opt.i_Analysis_Type = Keys.i_Analysis_Full;
    Opt.Num_Pile_Increments = 40;
    Sections.PileLength = 60.0;
    Layers.i_Number_of_Layers = int(std::size(layers));
    for (int L = 1; L <= Layers.i_Number_of_Layers; ++L) {
        Layers.XLayerTop(L) = layers[L - 1].top;
        Layers.XLayerBottom(L) = layers[L - 1].bottom;
    }
    Judge_Thin_Layers();
    int warned = 0;
    for (int L = 1; L <= Layers.i_Number_of_Layers; ++L) {
        EXPECT_EQ(Layers.i_LayerIncrementsNeeded(L), layers[L - 1].need) << "layer " << L;
        if (layers[L - 1].need == 0) continue;
        ++warned;
        EXPECT_EQ(Layers.i_LayerNodes(L), layers[L - 1].nodes) << "layer " << L;
    }
    EXPECT_EQ(Warn.i_WarningCount(kWarningThinLayer), warned);
    Reset_Global_Tables();
}

} // namespace
} // namespace quarn::test
