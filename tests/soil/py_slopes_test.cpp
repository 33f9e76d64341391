// The slopes of the soil reactions that a Newton solve takes from the p-y
// curves. Expected slopes are the derivatives of the published laws, written
// out here: soft clay p = 0.5 pu (y / y50)^(1/3), so dp/dy = p / 3y up to
// 8 y50 and 0 beyond; API sand p = A pu tanh(k z y / A pu), so dp/dy =
// k z / cosh^2(k z y / A pu), with pu from the published C1, C2, C3; an
// elastic subgrade's slope is k b; a user curve's is the slope of the
// segment it is on, and at a point between two segments the mean of the
// two (the central difference straddles the kink).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "common/depth_memo.hpp"
#include "common/fixed_array.hpp"
#include "common/global_tables.hpp"
#include "common/warning_register.hpp"
#include "properties/runs.hpp"
#include "soil/clay_layer.hpp"
#include "soil/model_rows.hpp"
#include "soil/py_dispatch.hpp"
#include "soil/py_layer_setup.hpp"
#include "soil/py_slopes.hpp"

namespace quarn::test {
namespace {

using NodeSlopes = Array<double, kMaxNodes>;

// The nodes 1..N all in layer 1, as the node assignment of a solve puts them.
void All_Nodes_In_Layer_1() {
    Layers.i_TopNodeInLayer(1) = 1;
    Layers.i_BottomNodeInLayer(1) = Controls.i_NumNodes;
}

// dr/dy of node 1 at deflection y, by the look.
double Slope_At(double y) {
    All_Nodes_In_Layer_1();
    Nodes.NodeDeflection(1) = y;
    NodeSlopes slope;
    slope.fill(0.0);
    EXPECT_TRUE(PY_Reaction_Slopes(slope));
    EXPECT_EQ(Err.i_ErrorNumber, 0);
    return slope(1);
}

void Expect_Slope(double got, double want, const std::string& what) {
    EXPECT_NEAR(got, want, 1e-7 * std::max(std::fabs(want), 1e-12)) << what;
}

// ---- soft clay ---------------------------------------------------------------

// US: b = 24 in, c = 500 psf, gamma' = 0.03 pci, eps50 = 0.02, node at 120 in:
// y50 = 2.5 eps50 b = 1.2 in, pu = c b (3 + gamma' z / c + J z / b) with J
// = 0.5 (below 9 c b).
struct SoftClayLaw {
    double pu, y50;
    // dp/dy at y of the static curve.
    double Slope(double y) const {
        const double a = std::fabs(y);
        if (a > 8.0 * y50) return 0.0;
        return 0.5 * pu * std::cbrt(a / y50) / (3.0 * a);
    }
};

SoftClayLaw Soft_Clay_Law(double b, double c, double gamma, double eps50, double z) {
    const double pu = std::min(c * b * (3.0 + gamma * z / c + 0.5 * z / b), 9.0 * c * b);
    return {pu, 2.5 * eps50 * b};
}

TEST(PYReactionSlopes, SoftClayFollowsTheCubeRootLaw) {
    const double c_us = 500.0 * clay::kPsf;
    const SoftClayLaw us = Soft_Clay_Law(24.0, c_us, 0.03, 0.02, 120.0);
    // SI: b = 0.6 m, c = 25 kPa, gamma' = 8 kN/m3, eps50 = 0.01, node at 3 m.
    const SoftClayLaw si = Soft_Clay_Law(0.6, 25.0, 8.0, 0.01, 3.0);
    struct Case {
        const char* what;
        bool si;
        double y;
        double slope;
    };
    const Case cases[] = {
        {"a quarter of y50", false, 0.3, us.Slope(0.3)},
        {"at y50", false, 1.2, us.Slope(1.2)},
        {"near 8 y50", false, 9.0, us.Slope(9.0)},
        {"a negative deflection", false, -2.0, us.Slope(2.0)},
        {"on the plateau beyond 8 y50", false, 12.0, 0.0},
        {"SI", true, 0.01, si.Slope(0.01)},
    };
    for (const Case& k : cases) {
        clay::Set_Up(k.si ? clay::Uniform(clay::kSoftClay, 2, 0.6, 25.0, 8.0, 0.01, 3.0)
                          : clay::Uniform(clay::kSoftClay, 1, 24.0, c_us, 0.03, 0.02, 120.0));
        Expect_Slope(Slope_At(k.y), k.slope, k.what);
    }
}

// A node's slope is that of its own curve at its own deflection, whatever
// the other nodes' deflections.
TEST(PYReactionSlopes, EachNodeByItsOwnDeflection) {
    const double c = 500.0 * clay::kPsf;
    const SoftClayLaw deep = Soft_Clay_Law(24.0, c, 0.03, 0.02, 120.0);
    for (double y1 : {0.0, 0.4, -6.0}) {
        clay::ClayLayer s = clay::Uniform(clay::kSoftClay, 1, 24.0, c, 0.03, 0.02, 60.0);
        s.nodes = {60.0, 120.0};
        clay::Set_Up(s);
        All_Nodes_In_Layer_1();
        Nodes.NodeDeflection(1) = y1;
        Nodes.NodeDeflection(2) = 2.0;
        NodeSlopes slope;
        ASSERT_TRUE(PY_Reaction_Slopes(slope));
        Expect_Slope(slope(2), deep.Slope(2.0), "node 1 at " + std::to_string(y1));
    }
}

// The step of the central difference: eps^(1/3) times the larger of |y|
// and the curve's scale, the width standing in for a scale that is none.
TEST(PYReactionSlopes, StepFromTheCurvesScale) {
    const double r = std::cbrt(std::numeric_limits<double>::epsilon());
    struct Case {
        double y, scale, width, step;
    };
    const Case cases[] = {
        {0.0, 1.2, 24.0, r * 1.2},  {-5.0, 1.2, 24.0, r * 5.0},
        {0.3, 0.0, 24.0, r * 24.0}, {0.3, std::numeric_limits<double>::infinity(), 24.0, r * 24.0},
        {0.3, std::nan(""), 0.6, r * 0.6},
    };
    for (const Case& k : cases)
        EXPECT_DOUBLE_EQ(PY_Slope_Step(k.y, k.scale, k.width), k.step) << k.y << " " << k.scale;
}

// The p-multiplier scales the resistance and the y-multiplier the
// deflection: p(y) = pm P(y / ym), so dp/dy = (pm / ym) P'(y / ym). A soil
// movement m shifts the curve: r(y) = p(y - m).
TEST(PYReactionSlopes, MultipliersAndSoilMovementShiftAndScaleTheLaw) {
    const double c = 500.0 * clay::kPsf;
    const SoftClayLaw law = Soft_Clay_Law(24.0, c, 0.03, 0.02, 120.0);
    clay::Set_Up(clay::Uniform(clay::kSoftClay, 1, 24.0, c, 0.03, 0.02, 120.0));
    pylayer::Multipliers(0.7, 1.5);
    Expect_Slope(Slope_At(2.0), 0.7 / 1.5 * law.Slope(2.0 / 1.5), "pm 0.7, ym 1.5");

    clay::Set_Up(clay::Uniform(clay::kSoftClay, 1, 24.0, c, 0.03, 0.02, 120.0));
    Opt.b_Soil_Movement_One = true;
    Nodes.SoilMovementAtNode(1) = 0.5;
    Expect_Slope(Slope_At(2.0), law.Slope(1.5), "soil movement 0.5 in");
    Expect_Slope(Slope_At(-1.0), law.Slope(1.5), "soil movement 0.5 in, moving against it");
}

// ---- API sand ------------------------------------------------------------------

// b = 24 in, phi = 35 deg, gamma' = 0.0365 pci, k = 100 pci given, layer
// from the ground at the pile head: the published coefficients with
// beta = 45 + phi/2, alpha = phi/2, K0 = 0.4.
struct APISandLaw {
    double A, pu, kz;
    double Slope(double y) const {
        const double ch = std::cosh(kz * y / (A * pu));
        return kz / (ch * ch);
    }
};

APISandLaw API_Sand_Law(double z, bool cyclic) {
    const double b = 24.0, gamma = 0.0365, k = 100.0, K0 = 0.4;
    const double deg = pylayer::kPi / 180.0;
    const double phi = 35.0 * deg, alpha = phi / 2.0, beta = 45.0 * deg + phi / 2.0;
    const double Ka = std::pow(std::tan(45.0 * deg - phi / 2.0), 2);
    const double tb = std::tan(beta), tbp = std::tan(beta - phi);
    const double C1 = tb * tb * std::tan(alpha) / tbp +
                      K0 * (std::tan(phi) * std::sin(beta) / (std::cos(alpha) * tbp) +
                            tb * (std::tan(phi) * std::sin(beta) - std::tan(alpha)));
    const double C2 = tb / tbp - Ka;
    const double C3 = Ka * (std::pow(tb, 8) - 1.0) + K0 * std::tan(phi) * std::pow(tb, 4);
    const double pu = std::min((C1 * z + C2 * b) * gamma * z, C3 * b * gamma * z);
    const double A = cyclic ? 0.9 : std::max(0.9, 3.0 - 0.8 * z / b);
    return {A, pu, k * z};
}

TEST(PYReactionSlopes, APISandFollowsTheTanhLaw) {
    struct Case {
        const char* what;
        double z;
        bool cyclic;
        double y;
    };
    const Case cases[] = {
        {"static, on the initial slope", 36.0, false, 0.01},
        {"static, bending", 36.0, false, 0.1},
        {"static, near the top", 36.0, false, 0.5},
        {"cyclic", 36.0, true, 0.1},
        {"static, flow around the pile at depth", 480.0, false, 1.0},
        {"a negative deflection", 36.0, false, -0.1},
    };
    for (const Case& k : cases) {
        pylayer::One_Layer(pylayer::kAPISand, 1, 24.0, 720.0, 0.0, 600.0, k.z);
        pylayer::Both_Rows(Strength.LayerUnitWeight, 0.0365);
        pylayer::Both_Rows(Strength.LayerFrictionAngle, 35.0);
        Layers.LayerSubgradeKTop(1) = Layers.LayerSubgradeKBottom(1) = 100.0;
        Opt.b_Cyclic_Loading = k.cyclic;
        Expect_Slope(Slope_At(k.y), API_Sand_Law(k.z, k.cyclic).Slope(k.y), k.what);
    }
}

// ---- elastic subgrade and user curves -------------------------------------------

// k from 500 pci at the layer's top (0) to 1500 pci at its bottom (240 in):
// 1000 pci at 120 in, a slope of k b = 24000 lb/in2 at any deflection.
TEST(PYReactionSlopes, ElasticSubgradeIsItsModulus) {
    for (double y : {0.0, 0.05, -3.0}) {
        pylayer::One_Layer(pylayer::kElastic, 1, 24.0, 480.0, 0.0, 240.0, 120.0);
        Strength.LayerElasticSubgrade(1) = 500.0;
        Strength.LayerElasticSubgrade(2) = 1500.0;
        Expect_Slope(Slope_At(y), 24000.0, "y = " + std::to_string(y));
    }
}

// One curve at the layer's top and bottom: (0, 0), (0.5, 100), (2, 250),
// (5, 300) in and lb/in: segment slopes 200, 100 and 50/3, flat beyond 5 in.
void User_Curve_Layer() {
    pylayer::One_Layer(17, 1, 24.0, 480.0, 0.0, 240.0, 120.0);
    const double y[] = {0.0, 0.5, 2.0, 5.0}, p[] = {0.0, 100.0, 250.0, 300.0};
    for (int c = 1; c <= 2; ++c) {
        UserPY.Num_UserPYPoints(c) = 4;
        UserPY.UserPYCurveP(c, 0) = c == 1 ? 0.0 : 240.0;
        for (int k = 1; k <= 4; ++k) {
            UserPY.UserPYCurveY(c, k) = y[k - 1];
            UserPY.UserPYCurveP(c, k) = p[k - 1];
        }
    }
}

TEST(PYReactionSlopes, UserCurveIsItsSegmentSlope) {
    struct Case {
        double y, slope;
    };
    const Case cases[] = {
        {0.25, 200.0}, {1.0, 100.0}, {3.0, 50.0 / 3.0}, {-1.0, 100.0}, {6.0, 0.0},
        {0.5, 150.0},  // between two segments: the mean of their slopes
        {2.0, (100.0 + 50.0 / 3.0) / 2.0},
    };
    for (const Case& k : cases) {
        User_Curve_Layer();
        Expect_Slope(Slope_At(k.y), k.slope, "y = " + std::to_string(k.y));
    }
}

// ---- no trace ------------------------------------------------------------------

// The bytes of every global table.
struct TableBytes {
    std::vector<std::vector<unsigned char>> bytes;
    TableBytes() {
        for (const TableEntry& t : Every_Table()) {
            const auto* p = static_cast<const unsigned char*>(t.table);
            bytes.emplace_back(p, p + t.size);
        }
    }
    // The names of the tables whose bytes differ from these.
    std::vector<std::string> Changed() const {
        std::vector<std::string> changed;
        std::size_t n = 0;
        for (const TableEntry& t : Every_Table()) {
            if (std::memcmp(t.table, bytes[n].data(), t.size) != 0) changed.emplace_back(t.name);
            ++n;
        }
        return changed;
    }
    // Puts back the tables that differ (those the dispatch writes hold
    // numbers only).
    void Restore() const {
        std::size_t n = 0;
        for (const TableEntry& t : Every_Table()) {
            if (std::memcmp(t.table, bytes[n].data(), t.size) != 0)
                std::memcpy(t.table, bytes[n].data(), t.size);
            ++n;
        }
    }
};

void Reset_Warnings() {
    for (const TableEntry& t : Every_Table())
        if (std::string(t.name) == "quarn::Warn") t.reset();
}

// The three files and the warning register after `body`, run with the
// files open and a report record left pending before it.
struct Trace {
    std::vector<std::string> report, plot, messages;
    std::unique_ptr<WarningRegister> warnings;
};

Trace Run_Traced(const std::function<void()>& body) {
    TempDir dir;
    Unit6.Open((dir.path() / "r.txt").string());
    Unit7.Open((dir.path() / "p.txt").string());
    Unit8.Open((dir.path() / "m.txt").string());
    Unit6.Put("a record pending, ");
    body();
    Unit6.Line("ended after");
    Unit6.Close();
    Unit7.Close();
    Unit8.Close();
    Trace t{Read_Lines(dir.path() / "r.txt"), Read_Lines(dir.path() / "p.txt"),
            Read_Lines(dir.path() / "m.txt"), std::make_unique<WarningRegister>(Warn)};
    return t;
}

// Every model in one profile of 3-ft layers, each soil's own values (a
// Reese sand of 19 degrees and a soft clay of 1500 psf, which warn, and
// whose first warning writes lines of its own), on a 24-in pipe loaded
// until the soil yields; once static on level ground, once under 5 cycles
// on a 10-degree slope with 0.5 in of soil movement.
Pile Every_Model_Pile(bool sloping) {
    Pile p;
    p.increments = 80;
    PileSection s;
    s.length = 3.0 * double(Models().size());
    p.sections = {s};
    double top = 0.0;
    for (const ModelCase& m : Models()) {
        SoilLayer L;
        L.model = static_cast<SoilModel>(m.code);
        L.row = m.row;
        if (m.code == 6) L.row[1] = {19.0, 1.0};
        if (m.code == 1) L.row[1] = {1500.0, kSIPsf};
        L.py_y = m.py_y;
        L.py_p = m.py_p;
        L.top = top;
        L.bottom = top += 3.0;
        p.layers.push_back(L);
    }
    p.layers.back().bottom += 10.0;  // below the tip
    PileCase c;
    c.condition = 1;
    c.v1 = 60000.0;
    p.cases = {c};
    p.computed_stiffness = false;
    if (sloping) {
        p.cycles = 5;
        p.slope = 10.0;
        p.soil_movement = 0.5;
    }
    return p;
}

// After a run of a pile in every model, its tables as its solve left them:
// the look changes no byte of any table, writes nothing and registers no
// warning, and the files and warnings of a dispatch after it are those of
// the dispatch alone, byte for byte.
TEST(PYReactionSlopes, LeavesNoTrace) {
    for (bool sloping : {false, true}) {
        SCOPED_TRACE(sloping ? "cyclic, sloping ground, soil movement" : "static, level ground");
        const PileRun run = Run_Pile(Every_Model_Pile(sloping));
        ASSERT_LE(run.out.result, 0) << run.deck;
        ASSERT_GT(Controls.i_NumNodes, 0);
        // Warnings met afresh, so that the first of each writes its lines,
        // and a depth memo that holds nothing yet, so that an answer kept
        // while looking would show.
        Reset_Warnings();
        Renew_Depth_Memo();
        DepthMemo.slope_kept = false;
        const TableBytes before;
        NodeSlopes slope;
        slope.fill(0.0);
        const Trace looked = Run_Traced([&] {
            const int non_finite = Unit6.Non_Finite_Count();
            EXPECT_TRUE(PY_Reaction_Slopes(slope));
            EXPECT_EQ(before.Changed(), std::vector<std::string>{});
            EXPECT_TRUE(Unit6.Pending());
            EXPECT_EQ(Unit6.Non_Finite_Count(), non_finite);
            Compute_PY_Curves_For_Layers(2);
        });
        before.Restore();
        const Trace plain = Run_Traced([] { Compute_PY_Curves_For_Layers(2); });
        EXPECT_EQ(looked.report, plain.report);
        EXPECT_EQ(looked.plot, plain.plot);
        EXPECT_EQ(looked.messages, plain.messages);
        EXPECT_EQ(std::memcmp(looked.warnings.get(), plain.warnings.get(), sizeof(WarningRegister)), 0);
        // The dispatch alone warns and writes the lines of its first warning.
        EXPECT_GT(plain.warnings->i_WarningCount(kWarningSandFriction), 0);
        EXPECT_FALSE(plain.messages.empty());
        // Every slope is a number, as the dispatch's moduli are.
        for (int i = 1; i <= Controls.i_NumNodes; ++i) EXPECT_TRUE(std::isfinite(slope(i))) << "node " << i;
    }
}

// A look that meets an error (a deeper node of a soft clay without
// cohesion) returns false, leaves the slopes as they were, clears the error
// number and leaves no trace.
TEST(PYReactionSlopes, AnErrorIsClearedAndLeavesTheSlopes) {
    clay::ClayLayer s = clay::Uniform(clay::kSoftClay, 1, 24.0, 0.0, 0.03, 0.02, 60.0);
    s.nodes = {60.0, 120.0};
    clay::Set_Up(s);
    All_Nodes_In_Layer_1();
    const TableBytes before;
    NodeSlopes slope;
    slope.fill(-7.0);
    const Trace t = Run_Traced([&] { EXPECT_FALSE(PY_Reaction_Slopes(slope)); });
    EXPECT_EQ(Err.i_ErrorNumber, 0);
    EXPECT_EQ(before.Changed(), std::vector<std::string>{});
    for (int i = 1; i <= 2; ++i) EXPECT_EQ(slope(i), -7.0);
    EXPECT_EQ(t.report, std::vector<std::string>{"a record pending, ended after"});
    EXPECT_TRUE(t.plot.empty());
    EXPECT_TRUE(t.messages.empty());
    // The same dispatch raises the error, with its box.
    Compute_PY_Curves_For_Layers(2);
    EXPECT_GT(Err.i_ErrorNumber, 0);
}

} // namespace
} // namespace quarn::test
