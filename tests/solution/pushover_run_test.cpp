// The pushover analysis end to end: an elastic pile in uniform elastic
// subgrade against the semi-infinite beam on elastic foundation, and an
// elastic-plastic steel pipe (Mp = Fy Z) against an independent solution on
// the elastic-perfectly-plastic moment-curvature law.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "common/mode_results.hpp"
#include "driver/pile_input.hpp"
#include "report_lines.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kEs = 2400.0;  // k = 100 pci on a 24 in pile

double Relative(double got, double want) { return std::fabs(got - want) / std::fabs(want); }

// The pushover block: head fixity, distribution, steps, then for a user
// list one deflection a record, else max, min and the direction option;
// last the axial load.
std::string Pushover_Block(int fixity, int dist, const std::vector<double>& values, int steps) {
    std::string s = "PILE PUSHOVER ANALYSIS  DATA\n" + std::to_string(fixity) + "\n" +
                    std::to_string(dist) + "\n" + std::to_string(steps) + "\n";
    for (double v : values) s += Num(v) + "\n";
    if (dist < 2) s += "0\n";  // deflections in the positive direction
    return s + "0.0\n";
}

std::string With_Pushover(TestPile p, const std::string& block) {
    p.extra_options += "ComputePushover YES\n";
    std::string s = Pile_Input(p);
    s.insert(s.rfind("END\n"), block);
    return s;
}

TestPile Elastic_Pile() {
    TestPile p;
    p.soil = "1\n" + Elastic_Layer(0.0, 120.0, 100.0, 100.0);
    p.cases = {{1, 1000.0, 0.0, 0.0}};
    return p;
}

int Count_Labels(const std::vector<std::string>& plot, const std::string& label) {
    int n = 0;
    for (const std::string& l : plot)
        if (l.size() >= 119 + label.size() && l.compare(119, label.size(), label) == 0) ++n;
    return n;
}

// Semi-infinite beam on elastic foundation, head pushed to y0: pinned head
// (M = 0) takes V = Es y0 / (2 beta), fixed head (slope 0) V = Es y0 / beta,
// beta = (Es / 4EI)^(1/4). Both fixities run 2m solutions on the same
// deflections, arithmetic 0.5, 1.0, 1.5 in.
TEST(PushoverRun, ElasticPileFollowsTheBeamOnElasticFoundation) {
    const double beta = std::pow(kEs / (4.0 * 29.0e6 * 1000.0), 0.25);
    const RunOutput out =
        Run_Input(With_Pushover(Elastic_Pile(), Pushover_Block(2, 1, {1.5, 0.5}, 3)));
    ASSERT_EQ(out.result, 0);
    EXPECT_EQ(Count_Labels(out.plot, "Line 9po:"), 6);
    EXPECT_EQ(Count_Labels(out.plot, "Line 10po("), 6 * 501);
    EXPECT_EQ(Count_Labels(out.plot, "Line 17:"), 6);
    for (int k = 1; k <= 6; ++k) {
        const double y0 = 0.5 * ((k - 1) % 3 + 1);
        EXPECT_DOUBLE_EQ(Pushover.PushHeadDeflection(k), y0);
        const double want = k <= 3 ? kEs * y0 / (2.0 * beta) : kEs * y0 / beta;
        EXPECT_LT(Relative(Pushover.PushHeadShear(k), want), 0.01) << "step " << k;
    }
    const int at = Find_Line(out.report, std::string(80, '-'));
    EXPECT_GE(at, 0);
    EXPECT_GE(Find_Line(out.report, " - Computations use both pinned-head and fixed-head conditions"), 0);
    int po = -1, sixteen = -1;
    for (std::size_t i = 0; i < out.plot.size(); ++i) {
        if (out.plot[i].compare(0, 15, "    3    3    2") != 0) continue;
        if (out.plot[i].find("Line 16po:") != std::string::npos) po = int(i);
        if (out.plot[i].find("Line 16:") != std::string::npos) sixteen = int(i);
    }
    EXPECT_GE(po, 0);       // planned, before the steps
    EXPECT_GT(sixteen, po); // completed, after them
}

// A pushover step sets the head deflection, so a step that converges is a
// result wherever its head stands. With a limit of 1.0 in the elastic
// pile's steps at 0.5, 1.0 and 1.5 in, pinned and then fixed, converge in
// six passes, the second of each at the limit and the third beyond it: all
// six are results.
TEST(PushoverRun, AStepConvergedAtOrBeyondTheDeflectionLimitIsAResult) {
    TestPile p = Elastic_Pile();
    p.deflection_limit = 1.0;
    const RunOutput out = Run_Input(With_Pushover(p, Pushover_Block(2, 1, {1.5, 0.5}, 3)));
    EXPECT_EQ(out.result, 0);
    EXPECT_EQ(Count_Labels(out.plot, "Line 9po:"), 6);
    EXPECT_EQ(Find_Line(out.report, "**** Runtime Error No. 248 ****"), -1);
    EXPECT_GE(Find_Line(out.messages, "Computing pile response for pushover case 6"), 0);
    EXPECT_GE(Find_Line(out.report, std::string(26, ' ') + "Results of Push-over Analysis"), 0);
}

// A steel pipe, 24 in by 0.5 in: I = pi (24^4 - 23^4)/64 = 2549.35 in^4,
// Z = (24^3 - 23^3)/6 = 276.167 in^3, Mp = 36 ksi Z = 9.942e6 in-lb, in the
// same subgrade: beta = 0.00949141 /in. A pinned head pushed to y0 bends the
// elastic pile at most 0.3224 V / beta = 0.3224 Es y0 / (2 beta^2), so the
// first hinge forms at y0 = 2.315 in.
//
// Beyond it the moment cannot pass Mp, and in a Winkler soil a zone of
// constant moment Mp would carry no soil reaction; the plastic curvature
// gathers at a point xh where M = Mp and V = 0. Below xh the pile is a
// semi-infinite beam under Mp alone (y(xh) = 2 Mp beta^2 / Es = 0.74637 in);
// above it a beam with y(0) = y0, M(0) = 0, M(xh) = Mp, V(xh) = 0. The
// head shears of that solution, from a short script of those conditions on
// the four exponential-trigonometric solutions of EI y'''' + Es y = 0:
//   y0 = 3 in: xh = 75.66 in, V = 331,380 lb
//   y0 = 4 in: xh = 68.03 in, V = 381,065 lb
//   y0 = 6 in: xh = 57.95 in, V = 465,076 lb
TEST(PushoverRun, ElasticPlasticPipeFormsItsHingeAtThePlasticMoment) {
    const double E = 29.0e6, D = 24.0, t = 0.5, d = D - 2.0 * t;
    const double I = kPi * (std::pow(D, 4) - std::pow(d, 4)) / 64.0;
    const double A = kPi * (D * D - d * d) / 4.0;
    const double Mp = 36000.0 * (D * D * D - d * d * d) / 6.0;
    const double beta = std::pow(kEs / (4.0 * E * I), 0.25);

    TestPile p = Elastic_Pile();
    p.iterations = 500;
    // The secant stiffness of a yielded node wanders by about 1e-4 in
    // between passes near the hinge; a tighter tolerance is not met.
    p.tolerance = 1.0e-4;
    std::string input = With_Pushover(
        p, Pushover_Block(0, 2, {1.0, 2.0, 2.2, 2.4, 3.0, 4.0, 6.0}, 7));
    std::string section = "SECTIONS\n1\n1\n12\n100.0\n0.0\n0.0\n3\n" + Num(E) + "\n" + Num(Mp) +
                          "\n" + Num(Mp) + "\n";
    for (double v : {D, D, t, t, A, A, I, I}) section += Num(v) + "\n";
    const std::size_t from = input.find("SECTIONS\n");
    input.replace(from, input.find("SOIL LAYERS\n") - from, section);
    const RunOutput out = Run_Input(input);
    ASSERT_EQ(out.result, 0);

    const double elastic_yield = Mp / (0.3224 * kEs / (2.0 * beta * beta));
    EXPECT_NEAR(elastic_yield, 2.315, 0.001);
    const double y0[] = {1.0, 2.0, 2.2, 2.4, 3.0, 4.0, 6.0};
    const double after[] = {331380.0, 381065.0, 465076.0};
    const double hinge[] = {75.66, 68.03, 57.95};
    for (int k = 1; k <= 7; ++k) {
        const double y = y0[k - 1];
        EXPECT_DOUBLE_EQ(Pushover.PushHeadDeflection(k), y);
        if (k <= 3) {
            EXPECT_LT(Relative(Pushover.PushHeadShear(k), kEs * y / (2.0 * beta)), 0.01) << k;
            EXPECT_LT(Pushover.PushMaxMoment(k), Mp) << k;
            EXPECT_TRUE(Pushover.PushHingeLabel(k).blank()) << k;
        } else {
            // The moment is held at Mp up to the change of the last pass.
            EXPECT_LT(Relative(Pushover.PushMaxMoment(k), Mp), 0.005) << k;
        }
        if (k >= 5) {
            EXPECT_LT(Relative(Pushover.PushHeadShear(k), after[k - 5]), 0.03) << k;
            EXPECT_NEAR(Pushover.PushDepthMaxMoment(k), hinge[k - 5], 2.0 * 2.4) << k;
        }
    }
    EXPECT_EQ(std::string(Pushover.PushHingeLabel(4).view()), "PHinge1");
    EXPECT_EQ(Pushover.i_PushHingeNumber(4), 1);
    for (int k = 5; k <= 7; ++k) EXPECT_EQ(std::string(Pushover.PushHingeLabel(k).view()), "P.Hinge");
    // The hinge of y0 = 2.4 lies near pi/(4 beta) = 82.7 in, where the
    // elastic moment peaks. Its first yielded node may lie wherever the
    // moment comes within the solve's 0.5 % of Mp: near the peak the moment
    // of e^-bx sin bx falls as 1 - (b dx)^2, so within dx = sqrt(0.005) / b
    // (7.45 in) of it.
    EXPECT_NEAR(Pushover.PushHingeDepth(4), kPi / (4.0 * beta), std::sqrt(0.005) / beta);
    int yieldpoint = -1;
    for (const std::string& l : out.plot)
        if (l.find("Line 17a: yieldpoint#") != std::string::npos) yieldpoint = std::stoi(l.substr(0, 5));
    EXPECT_EQ(yieldpoint, 4);
}

// A fixed head pushed 6.11 and 6.35 in, just past the hinge at its head (a
// 24-in pipe with a 0.5-in wall at 50 ksi under 200 kips, 400 increments):
// the head node alone holds the hinge, and its secant stiffness creeps down
// the top of the curve by about 1 % of its distance a pass. Carried ahead,
// both steps converge within the deck's 200 iterations (without the carry
// the second step uses them up: runtime error 48), each with its largest
// moment at the head, at the top of the curve at 200 kips (13,474 in-kip in
// the report's summary) within its creep.
TEST(PushoverRun, AHingeAtTheHeadConvergesWithinItsIterations) {
    const RunOutput out = Run_Fixture("modes/pushover_head_hinge_creep.qin");
    ASSERT_EQ(out.result, 0);
    const int summary = Find_Prefix(out.report, "   Summary of Results for Nominal Moment Capacity for Section 1");
    ASSERT_GE(summary, 0);
    EXPECT_GT(Find_Prefix(out.report, "  1            200.0000000000                    13474.", summary), summary);
    for (int k = 1; k <= 2; ++k) {
        EXPECT_LT(Relative(Pushover.PushMaxMoment(k), 13474.0e3), 0.002) << k;
        EXPECT_EQ(Pushover.PushDepthMaxMoment(k), 0.0) << k;
    }
    EXPECT_GT(Pushover.PushHeadShear(2), Pushover.PushHeadShear(1));
    // The head node is the hinge; node 2 bends stiffer, and far stiffer once
    // the push has gone past the hinge (step 1, solved from the pile at rest,
    // settles with the head at 0.57 of node 2).
    const auto ei = [](const std::string& record) {
        std::istringstream in(record);
        double v = 0.0;
        for (int f = 1; f <= 7; ++f) in >> v;  // depth, y, slope, M, V, p, EI
        return v;
    };
    std::vector<double> head_ei, node2_ei;
    for (const std::string& l : out.plot) {
        if (l.find("Line 10po(  1)") != std::string::npos) head_ei.push_back(ei(l));
        if (l.find("Line 10po(  2)") != std::string::npos) node2_ei.push_back(ei(l));
    }
    ASSERT_EQ(head_ei.size(), 2u);
    ASSERT_EQ(node2_ei.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) EXPECT_LT(head_ei[k], node2_ei[k]) << k;
    EXPECT_LT(head_ei[1], 0.5 * node2_ei[1]);
}

} // namespace
} // namespace quarn::test
