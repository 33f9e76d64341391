// Moment-curvature analyses through QGO, checked against hand and fibre
// calculations written from the equations: the elastic stiffness and plastic
// moment of a steel pipe, the axial capacity and the ACI stress-block moment
// of a drilled shaft, the curvature step schedule and stop rule, the report
// layout, the thrust errors, and the nonlinear stiffness of a pile.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "run_helper.hpp"

namespace quarn::test {
namespace {

constexpr double kPi = 3.141592653589793;

// The numbers of a plot record (before its label in column 120).
std::vector<double> Numbers(const std::string& line) {
    std::istringstream in(line.substr(0, 119));
    std::vector<double> v;
    double x = 0.0;
    while (in >> x) v.push_back(x);
    return v;
}

std::string Label(const std::string& line) { return line.size() > 119 ? line.substr(119) : ""; }

// The records whose label starts with `prefix`.
std::vector<std::vector<double>> Records(const RunOutput& r, const std::string& prefix) {
    std::vector<std::vector<double>> out;
    for (const std::string& l : r.plot)
        if (Label(l).rfind(prefix, 0) == 0) out.push_back(Numbers(l));
    return out;
}

// Points (moment, EI, curvature) of the curve of section s, thrust k.
std::vector<std::vector<double>> Curve(const RunOutput& r, int s, int k) {
    std::vector<std::vector<double>> out;
    const std::string tail = "for Sect#=" + std::to_string(s) + ", AxLd#=" + std::to_string(k) +
                             ", CurvPnt#=";
    for (const std::string& l : r.plot)
        if (Label(l).rfind("Line 5acd", 0) == 0 && Label(l).find(tail) != std::string::npos)
            out.push_back(Numbers(l));
    return out;
}

// ---- steel pipe D 24 in, t 0.5 in, Fy 36 ksi, E 29000 ksi -----------------

constexpr double kD = 24.0, kT = 0.5, kFy = 36.0, kE = 29000.0;
const double kPipeI = kPi * (std::pow(kD, 4) - std::pow(kD - 2 * kT, 4)) / 64.0;  // 2549.35 in^4
const double kPipeZ = (std::pow(kD, 3) - std::pow(kD - 2 * kT, 3)) / 6.0;        // 276.167 in^3

class PipeAndShaft : public ::testing::Test {
protected:
    static void SetUpTestSuite() { run_ = new RunOutput(Run_Fixture("section_mechanics/mphi_pipe_and_shaft.qin")); }
    static void TearDownTestSuite() { delete run_; }
    static RunOutput* run_;
};
RunOutput* PipeAndShaft::run_ = nullptr;

TEST_F(PipeAndShaft, RunEndsNormally) {
    EXPECT_EQ(run_->result, 0);
    // One thrust per section, each a curve with its count record.
    const auto counts = Records(*run_, "Line 4acd");
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(int(counts[0][0]), int(Curve(*run_, 1, 1).size()));
    EXPECT_EQ(int(counts[1][0]), int(Curve(*run_, 2, 1).size()));
}

TEST_F(PipeAndShaft, PipeIsElasticAtFirstAndReachesItsPlasticMoment) {
    const auto c = Curve(*run_, 1, 1);
    ASSERT_GE(c.size(), 2u);
    // E I = 29000 x 2549.35 = 7.393e7 kip-in2 while the pipe is elastic.
    EXPECT_NEAR(kE * kPipeI, 7.393e7, 0.001e7);
    EXPECT_NEAR(c[0][1], kE * kPipeI, 1e-3 * kE * kPipeI);
    EXPECT_NEAR(c[0][0], kE * kPipeI * c[0][2], 1e-3 * c[0][0]);
    // Nominal moment: the moment at the last point, within 1 % of Fy Z.
    EXPECT_NEAR(kFy * kPipeZ, 9942.0, 0.5);
    const double mn = Records(*run_, "Line 4acd")[0][2];
    EXPECT_NEAR(mn, kFy * kPipeZ, 0.01 * kFy * kPipeZ);
    EXPECT_DOUBLE_EQ(mn, c.back()[0]);
}

TEST_F(PipeAndShaft, PipeCurvatureFollowsItsStepSchedule) {
    const auto c = Curve(*run_, 1, 1);
    // First step: an eightieth of the curvature that strains the extreme
    // fibre (12 in out) to 1.7 times the yield strain; doubled from point
    // 40, times 4 from 80, times 6 from 120.
    const double s0 = 1.7 * kFy / kE / (kD / 2.0) / 80.0;
    struct Case { int p; double steps; } cases[] = {
        {1, 1}, {2, 2}, {39, 39}, {40, 41}, {41, 43}, {79, 119}, {80, 127}, {81, 135}};
    for (const Case& k : cases) {
        if (k.p > int(c.size())) continue;
        EXPECT_NEAR(c[k.p - 1][2], k.steps * s0, 1e-7 * k.steps * s0) << "point " << k.p;
    }
    // Stop rule: the last point is the first whose extreme fibre reaches
    // five times the yield strain.
    const double limit = 5.0 * kFy / kE;
    const std::size_t n = c.size();
    EXPECT_GE(c[n - 1][2] * kD / 2.0, limit);
    EXPECT_LT(c[n - 2][2] * kD / 2.0, limit);
    for (std::size_t i = 1; i < n; ++i) EXPECT_GT(c[i][2], c[i - 1][2]);
}

// ACI stress block of the shaft: 0.85 f'c over a depth 0.85 c, bars
// elastic-plastic, ecu = 0.003, bars in the block displace their concrete;
// c by bisection for zero axial force. Gives 9677 in-kip.
double ACI_Shaft_Moment() {
    const double R = 18.0, fc = 4.0, b1 = 0.85, ecu = 0.003, es = 29000.0, fy = 60.0;
    const double rb = 18.0 - 3.0 - 1.128 / 2.0;
    auto forces = [&](double c, double& moment) {
        const double a = b1 * c;
        const double seg = R * R * std::acos((R - a) / R) - (R - a) * std::sqrt(2 * R * a - a * a);
        const double ybar = 2.0 * std::pow(2 * R * a - a * a, 1.5) / (3.0 * seg);
        double f = 0.85 * fc * seg;
        moment = f * ybar;
        for (int i = 0; i < 12; ++i) {
            const double y = rb * std::sin(kPi / 6.0 * i);
            const double d = R - y;
            double s = std::fmax(-fy, std::fmin(fy, es * ecu * (c - d) / c));
            if (d < a) s -= 0.85 * fc;
            f += s;
            moment += s * y;
        }
        return f;
    };
    double lo = 1.0, hi = 35.0, m = 0.0;
    for (int i = 0; i < 200; ++i) {
        const double c = 0.5 * (lo + hi);
        (forces(c, m) > 0.0 ? hi : lo) = c;
    }
    return m;
}

TEST_F(PipeAndShaft, ShaftCapacitiesAgreeWithHandValues) {
    // P0 = 0.85 f'c (Ag - As) + fy As = 0.85 x 4 x (1017.876 - 12) + 60 x 12.
    const double p0 = 0.85 * 4.0 * (kPi * 36.0 * 36.0 / 4.0 - 12.0) + 60.0 * 12.0;
    EXPECT_NEAR(p0, 4139.9785, 0.0001);
    EXPECT_TRUE(Has_Line(run_->report, "Nom. Axial Structural Capacity = 0.85 Fc Ac + Fy As    =     "
                                "4139.978 kips    "));
    const double aci = ACI_Shaft_Moment();
    EXPECT_NEAR(aci, 9677.0, 1.0);
    const double mn = Records(*run_, "Line 4acd")[1][2];
    EXPECT_NEAR(mn, aci, 0.04 * aci);
}

TEST_F(PipeAndShaft, ShaftStartsWithItsTransformedStiffness) {
    const auto c = Curve(*run_, 2, 1);
    ASSERT_GE(c.size(), 2u);
    // 36 in is 1.5 steps of 24 in, which rounds to 2: 1.25e-6 / 2.
    EXPECT_NEAR(c[0][2], 6.25e-7, 1e-15);
    // Uncracked: concrete at its initial tangent 2 f'c / e0 with
    // e0 = 1.7 f'c / Ec, Ec = 57 sqrt(1000 f'c) ksi, bars at Es in place of
    // the concrete they displace.
    const double ec = 57.0 * std::sqrt(4000.0);
    const double e_tangent = 2.0 * ec / 1.7;
    const double rb = 18.0 - 3.0 - 1.128 / 2.0;
    const double bars = 12.0 * 1.0 * rb * rb / 2.0;  // sum of A y^2
    const double ig = kPi * std::pow(36.0, 4) / 64.0;
    const double ei = e_tangent * (ig - bars) + 29000.0 * bars;
    EXPECT_NEAR(c[0][1], ei, 0.01 * ei);
    for (std::size_t i = 1; i < c.size(); ++i) EXPECT_GT(c[i][2], c[i - 1][2]);
    // With the softening adjustment the moment never falls.
    for (std::size_t i = 1; i < c.size(); ++i) EXPECT_GE(c[i][0], c[i - 1][0]);
}

TEST_F(PipeAndShaft, ReportBlocksHaveTheirTexts) {
    const char* lines[] = {
        "Dimensions and Properties of Drilled Shaft (Bored Pile):",
        "--------------------------------------------------------",
        "Length of Section                                      =    40.000000 ft",
        "Shaft Diameter                                         =    36.000000 in",
        "Number of Reinforcing Bars                             =           12 bars   ",
        "Yield Stress of Reinforcing Bars                       =       60000. psi",
        "Gross Area of Shaft                                    =        1018. sq. in.",
        "Total Area of Reinforcing Steel                        =    12.000000 sq. in.",
        "Area Ratio of Steel Reinforcement                      =         1.18 percent",
        "     Bar          Bar Diam.      Bar Area          X              Y     ",
        "NOTE: The positions of the above rebars were computed by Quarn",
        // Clear spacing of neighbours 30 degrees apart on a 14.436 in
        // radius: 2 r sin 15 - 1.128 = 6.345 in.
        "Minimum spacing between any two bars not equal to zero =  6.345 inches",
        "Dimensions and Properties of Steel Pipe Pile:",
        "---------------------------------------------",
        "Outer Diameter of Pipe                                 =    24.000000 in",
        "Yield Stress of Pipe                                   =    36.000000 ksi",
        "Plastic Modulus, Z                                     =   276.166667 in^3",
        "Plastic Moment Capacity = Fy Z                         =        9942. in-kip",
        "Definition of Run Messages:",
        "   Y = part of pipe section has yielded.",
        "Axial Thrust Force =      0.000 kips    ",
        "   Summary of Results for Nominal Moment Capacity for Section 2",
        "Moment values interpolated at maximum compressive strain = 0.003",
        " Load           Axial Thrust        Nominal Mom. Cap.      Max. Comp.",
        "  No.              kips                 in-kip               Strain",
        "Number of Axial Thrust Force Values Determined from Input Data = 1",
    };
    for (const char* l : lines) EXPECT_TRUE(Has_Line(run_->report, l)) << l;
    // First bar on the +x axis of the 14.436 in circle.
    EXPECT_TRUE(Has_Line(run_->report, "      1            1.128000       1.000000      14.436000        0.00000"));
}

// The yield stress line of a steel section names its steel: a pipe (the
// AISC pipe too), an H pile on either axis, a rolled AISC shape. An H pile
// once said "of Pipe".
TEST(SteelSectionReport, TheYieldStressLineNamesTheSteel) {
    const struct {
        const char* body;
        const char* line;
    } cases[] = {
        {"type04_steel_pipe", "Yield Stress of Pipe "},
        {"type15_h_strong", "Yield Stress of H-Pile "},
        {"type16_h_weak", "Yield Stress of H-Pile "},
        {"type17_aisc_strong", "Yield Stress of Shape "},
        {"type18_aisc_weak_pipe", "Yield Stress of Pipe "},
    };
    for (const auto& c : cases) {
        std::string body = Read_Fixture(std::string("sections/") + c.body + ".txt");
        body.erase(body.rfind("NEXT\n"));
        const RunOutput out = Run_Input(
            "QUARNP11\nTITLE\nSteel section\n\n\n\n\nOPTIONS\nUnits USCS\nComputeEIOnly NO\n"
            "NumberPileIncrements\n100\nIterationsLimit\n200\nMaxDeflectionLimit\n100.0\n"
            "ConvergenceTolerance\n1.0E-5\nEND OPTIONS\nSECTIONS\n" +
            body + "SOIL LAYERS\n1\n16 0.0 200.0\n100.0 100.0 0\n100.0 100.0 0\n"
                   "LOADING\n1\n1, 1, 1000.0, 0.0, 100.0, 1, 1\nEND\n");
        ASSERT_EQ(out.result, 0) << c.body;
        int named = 0;
        for (const std::string& l : out.report)
            if (l.rfind("Yield Stress of ", 0) == 0) {
                ++named;
                EXPECT_EQ(l.rfind(c.line, 0), 0u) << c.body << ": " << l;
            }
        EXPECT_EQ(named, 1) << c.body;
    }
}

TEST_F(PipeAndShaft, TableHeadingsFollowTheSectionKind) {
    // Steel pipe: curvature, moment, stiffness, depth, total stress, message.
    const char* pipe[] = {
        "    Bending       Bending       Bending      Depth to      Max Total  Run",
        "   Curvature      Moment       Stiffness      N Axis        Stress    Msg",
        "    rad/in.       in-kip        kip-in2         in            ksi        ",
        "------------- ------------- ------------- ------------- ------------- ---",
    };
    for (const char* l : pipe) EXPECT_TRUE(Has_Line(run_->report, l)) << l;
    const char* shaft =
        "------------- ------------- ------------- ------------- ------------- ------------- "
        "------------- ------------- ---";
    EXPECT_TRUE(Has_Line(run_->report, shaft));
}

// Concrete sections start from 1.25e-6 rad/in divided by their width in
// 24 in units, rounded half away from zero.
TEST(MomentCurvature, ConcreteFirstStepFollowsTheWidth) {
    struct Case { const char* diameter; double step; } cases[] = {
        {"30.0", 1.25e-6}, {"36.0", 6.25e-7}, {"48.0", 6.25e-7}, {"60.0", 1.25e-6 / 3.0}};
    const std::string base = Read_Fixture("section_mechanics/mphi_pipe_and_shaft.qin");
    for (const Case& k : cases) {
        std::string in = base;
        const std::size_t at = in.find("\n36.0\n4000.0");
        ASSERT_NE(at, std::string::npos);
        in.replace(at + 1, 4, k.diameter);
        const RunOutput r = Run_Input(in);
        const auto c = Curve(r, 2, 1);
        ASSERT_FALSE(c.empty()) << k.diameter;
        EXPECT_NEAR(c[0][2], k.step, 1e-6 * k.step) << k.diameter;
    }
}

// A 48-in shaft whose curve ends past the crushing strain. The search for
// the neutral axis of its last point starts at mid-depth, where 19 in of
// the concrete (some 650 sq in) is crushed and keeps a residual of 1 psi,
// 0.65 kips; the slices crushing one by one leave several balances near
// the point (at 5.02 in and at 5.09 in), and the path decides which. With
// the residual 0.001 in each system's own stress unit (1 psi in US units,
// 0.15 milli-psi in SI) the SI twin ended at the other balance, its moment
// 0.02 % lower. The twins give one curve, point by point, to the plot
// file's eight digits.
TEST(MomentCurvature, ACurvePastCrushingIsOneInUSUnitsAndSI) {
    const RunOutput us = Run_Fixture("section_mechanics/mphi_shaft_crushed_us.qin");
    const RunOutput si = Run_Fixture("section_mechanics/mphi_shaft_crushed_si.qin");
    const auto a = Curve(us, 1, 1);  // in-kip, kip-in2, rad/in
    const auto b = Curve(si, 1, 1);  // kN-m, kN-m2, rad/m
    ASSERT_EQ(a.size(), b.size());
    ASSERT_GE(a.size(), 2u);
    const double kKipIn = 4.4482216152605 * 0.0254;  // kN-m per in-kip
    for (std::size_t p = 0; p < a.size(); ++p) {
        EXPECT_NEAR(b[p][0] / kKipIn, a[p][0], 1e-7 * std::fabs(a[p][0])) << "point " << p + 1;
        EXPECT_NEAR(b[p][2] * 0.0254, a[p][2], 1e-7 * a[p][2]) << "point " << p + 1;
    }
}

// ---- elastic sections ------------------------------------------------------

TEST(ElasticSection, TablesAreTheLinesOfItsTopAndBottomStiffness) {
    const RunOutput r = Run_Fixture("section_mechanics/mphi_elastic_circle.qin");
    ASSERT_EQ(r.result, 0);
    const double e = 3.0e6;
    const double top = e * 16286.016316209487 / 1000.0;  // kip-in2
    const double bottom = e * 7853.981633974483 / 1000.0;
    EXPECT_EQ(Records(r, "Line 3e")[0][0], 2.0);
    const auto heads = Records(r, "Line 4e ");
    const auto bottoms = Records(r, "Line 4eb");
    ASSERT_EQ(heads.size(), 2u);
    ASSERT_EQ(bottoms.size(), 2u);
    EXPECT_EQ(heads[0][0], 150.0);
    EXPECT_NEAR(heads[0][2], 1500.0 * top, 1e-7 * 1500.0 * top);
    EXPECT_NEAR(bottoms[1][2], 1500.0 * bottom, 1e-7 * 1500.0 * bottom);
    const auto points = Records(r, "Line 5e ");
    const auto bottom_points = Records(r, "Line 5eb");
    ASSERT_EQ(points.size(), 300u);
    ASSERT_EQ(bottom_points.size(), 300u);
    for (int p : {1, 75, 150}) {
        EXPECT_NEAR(points[p - 1][0], 10.0 * p * top, 1e-7 * 10.0 * p * top);
        EXPECT_NEAR(points[p - 1][1], top, 1e-7 * top);
        EXPECT_NEAR(points[p - 1][2], 10.0 * p, 1e-9);
        EXPECT_NEAR(bottom_points[p - 1][0], 10.0 * p * bottom, 1e-7 * 10.0 * p * bottom);
    }
    EXPECT_TRUE(Has_Line(r.report, "Moment-curvature properties were derived from elastic section properties"));
}

// ---- thrust errors -----------------------------------------------------------

TEST(MomentCurvature, ThrustsOutsideTheAxialCapacitiesEndTheRun) {
    struct Case { const char* fixture; int code; std::vector<std::string> lines; } cases[] = {
        {"section_mechanics/mphi_pipe_thrust_above_capacity.qin", 224,
         {"**** Runtime Error No. 24 ****",
          "Problem:  The axial thrust load for load case no. 2 exceeds the axial structural "
          "capacity in compression.",
          "          Axial thrust load                  =        2000.000 kips    ",
          "          Nominal axial compressive capacity =        1328.894 kips    ",
          "Solution: Change the properties of the section to increase the axial structural "
          "capacity."}},
        {"section_mechanics/mphi_pipe_thrust_below_tension.qin", 225,
         {"**** Runtime Error No. 25 ****",
          "Problem:  The axial thrust load for LRFD load case no. 1 exceeds the axial structural "
          "capacity in tension.",
          "          Axial thrust load              =       -2000.000 kips    ",
          "          Nominal axial tensile capacity =       -1328.894 kips    "}},
    };
    // Fy A of the pipe: 36 x pi (24^2 - 23^2) / 4 = 1328.894 kips.
    EXPECT_NEAR(36.0 * kPi * (24.0 * 24.0 - 23.0 * 23.0) / 4.0, 1328.894, 5e-4);
    for (const Case& k : cases) {
        const RunOutput r = Run_Fixture(k.fixture);
        EXPECT_EQ(r.result, k.code) << k.fixture;
        for (const std::string& l : k.lines) EXPECT_TRUE(Has_Line(r.report, l)) << l;
        EXPECT_TRUE(Records(r, "Line 4acd").empty());
    }
}

TEST(StiffnessUpdate, NonlinearAnalysisWithoutThrustsIsRefused) {
    const RunOutput r = Run_Fixture("section_mechanics/mphi_no_thrusts.qin");
    EXPECT_EQ(r.result, 218);
    EXPECT_TRUE(Has_Line(r.report, "**** Runtime Error No. 18 ****"));
    EXPECT_GE(Find_Line(r.messages, "**** Runtime Error No. 18 ****"), 0);
}

// ---- the pile with nonlinear bending stiffness ---------------------------------

TEST(StiffnessUpdate, CrackedShaftIsSofterThanItsElasticTwin) {
    const RunOutput r = Run_Fixture("section_mechanics/mphi_shaft_pile_nonlinear.qin");
    ASSERT_EQ(r.result, 0);
    EXPECT_GE(Find_Line(r.messages, "The convergence criteria have been met for load case 1"), 0);
    // The initial stiffness of the shaft's curve at zero thrust.
    const auto c = Curve(r, 1, 1);
    ASSERT_GE(c.size(), 3u);
    const double ei0 = c[0][1] * 1000.0;  // lb-in2
    // Moment that cracks the section: f_r I / (D/2) with f_r = 7.5 sqrt(f'c)
    // bounds it from below (the bars only stiffen it).
    const double mcr = 7.5 * std::sqrt(4000.0) * kPi * std::pow(36.0, 4) / 64.0 / 18.0;  // in-lb
    int cracked = 0, uncracked = 0;
    for (const std::string& l : r.plot) {
        if (Label(l).rfind("Line 10(", 0) != 0) continue;
        const auto v = Numbers(l);  // depth, y, slope, M, V, p, EI
        ASSERT_GE(v.size(), 7u);
        if (std::fabs(v[3]) > 1.2 * mcr) {
            EXPECT_LT(v[6], 0.5 * ei0) << "moment " << v[3];
            ++cracked;
        } else if (std::fabs(v[3]) < 0.5 * mcr) {
            // Below cracking the secant stiffness of the curve stays
            // within a percent of its initial stiffness.
            EXPECT_NEAR(v[6], ei0, 0.01 * ei0) << "moment " << v[3];
            ++uncracked;
        }
    }
    EXPECT_GT(cracked, 5);
    EXPECT_GT(uncracked, 5);

    const RunOutput elastic = Run_Fixture("section_mechanics/mphi_shaft_pile_elastic.qin");
    ASSERT_EQ(elastic.result, 0);
    const auto head = [](const RunOutput& o) {
        for (const std::string& l : o.plot)
            if (Label(l).rfind("Line 10(  1)", 0) == 0) return Numbers(l)[1];
        return 0.0;
    };
    EXPECT_GT(head(r), head(elastic));
    EXPECT_GT(head(elastic), 0.0);
}

// A 36 in shaft in elastic subgrade (k = 100 pci, Es = k b = 3600 lb/in^2)
// under a head shear of 20 kips: on its equivalent elastoplastic curve the
// moments stay far below the plateau, so every node has the curve's elastic
// stiffness EIe and the pile is the semi-infinite beam on elastic
// foundation (Hetenyi): y0 = 2 H beta / Es, beta = (Es / 4 EIe)^(1/4).
TEST(ElastoPlasticPile, RunsOnTheFittedCurve) {
    const std::string input = Read_Fixture("section_mechanics/mphi_shaft_pile_elastoplastic.qin");
    const RunOutput r = Run_Input(input);
    ASSERT_EQ(r.result, 0);
    const auto head = [](const RunOutput& o) {
        for (const std::string& l : o.plot)
            if (Label(l).rfind("Line 10(  1)", 0) == 0) return Numbers(l)[1];
        return 0.0;
    };

    // The fitted curve: one count record and four points, the first at the
    // origin with the elastic stiffness, the last two on the plateau.
    const auto count = Records(r, "Line 4ace : Num. ElastoPlastic M-EI-Crv Points Section 1, Thrust 1");
    ASSERT_EQ(count.size(), 1u);
    EXPECT_EQ(count[0][0], 4.0);
    const auto fit = Records(r, "Line 5ace");
    ASSERT_EQ(fit.size(), 4u);
    EXPECT_EQ(fit[0][0], 0.0);
    EXPECT_EQ(fit[0][2], 0.0);
    EXPECT_EQ(fit[2][0], fit[3][0]);
    const double ei = fit[0][1] * 1000.0;  // kip-in2 to lb-in2
    const double mp = fit[2][0] * 1000.0;  // in-kip to in-lb

    const double H = 20000.0, Es = 100.0 * 36.0;
    const double beta = std::pow(Es / (4.0 * ei), 0.25);
    ASSERT_GT(beta * 1200.0, 8.0);                 // long enough to be semi-infinite
    ASSERT_LT(0.3224 * H / beta, 0.5 * mp);        // the largest moment stays elastic
    const double y0 = 2.0 * H * beta / Es;
    EXPECT_NEAR(head(r), y0, 0.005 * y0);

    // The same pile on its computed curve is stiffer (uncracked at these
    // moments), so its head moves less.
    std::string computed = input;
    const std::string on = "\nCompute ElastoPlastic Moment Curvature\n";
    computed.replace(computed.find(on), on.size(), "\nDo not Compute ElastoPlastic Moment Curvature\n");
    const RunOutput c = Run_Input(computed);
    ASSERT_EQ(c.result, 0);
    EXPECT_TRUE(Records(c, "Line 5ace").empty());
    EXPECT_LT(head(c), 0.9 * head(r));
}

} // namespace
} // namespace quarn::test

namespace quarn::test {
namespace {

// ---- neutral-axis search under large thrusts ------------------------------

// Reduced plastic moment (in-kip) of an H shape on its strong axis under a
// thrust P (kips) whose plastic neutral axis lies in the tension flange:
// the tension block At = (A - P/Fy)/2 at the outer face, and the moment is
// 2 Fy At times its lever arm from the centroid.
double H_Reduced_Plastic_Moment(double bf, double d, double t, double fy, double P) {
    const double A = 2.0 * bf * t + (d - 2.0 * t) * t;
    const double at = (A - P / fy) / 2.0;
    EXPECT_LE(at, bf * t) << "the plastic neutral axis leaves the flange";
    return 2.0 * fy * at * (d / 2.0 - at / bf / 2.0);
}

// Sections whose search cycled, stalled on a flat stretch or wandered: the
// H pile (14.21 x 14.885 in, 0.805 in plates, 50 ksi) at 0.44 and 0.7 of its
// squash load ended with runtime error 16 or took a depth below the section
// out of balance (a capacity of 2E-11 in-kip); the 42 x 18 in pile at 0.5
// to 0.9 of its squash load and the square voided pile without prestress
// ended with runtime error 16; so did the 36-in square prestressed pile at
// 0.947 of its axial capacity after its 82nd point, the depths that carry
// the thrust there a window narrower than the bracket's grid. Every run
// now ends normally with a curve for
// each thrust; an H pile's capacity is its reduced plastic moment less the
// elastic core left at the stop strain (within 6 %).
TEST(NeutralAxisSearch, LargeThrustsGiveEveryThrustItsCurve) {
    struct Case {
        const char* fixture;
        int thrusts;
        double h_thrust;  // kips, for the H pile's hand capacity; 0 otherwise
    } cases[] = {
        {"section_mechanics/mphi_h_strong_044_squash.qin", 1, 750.4},
        {"section_mechanics/mphi_h_strong_070_squash.qin", 1, 1193.8},
        {"section_mechanics/mphi_rect_high_thrusts.qin", 5, 0.0},
        {"section_mechanics/mphi_square_void_no_prestress.qin", 1, 0.0},
        {"section_mechanics/mphi_square_prestressed_near_crushing.qin", 1, 0.0},
    };
    for (const Case& k : cases) {
        const RunOutput r = Run_Fixture(k.fixture);
        ASSERT_EQ(r.result, 0) << k.fixture;
        const auto curves = Records(r, "Line 4acd");
        ASSERT_EQ(int(curves.size()), k.thrusts) << k.fixture;
        for (int t = 1; t <= k.thrusts; ++t) {
            EXPECT_GE(int(Curve(r, 1, t).size()), 2) << k.fixture << " thrust " << t;
            EXPECT_GT(curves[t - 1][2], 0.0) << k.fixture << " thrust " << t;
        }
        // Under a larger thrust the concrete pile carries less moment.
        for (int t = 2; t <= k.thrusts; ++t)
            EXPECT_LT(curves[t - 1][2], curves[t - 2][2]) << k.fixture << " thrust " << t;
        if (k.h_thrust > 0.0) {
            const double mpc = H_Reduced_Plastic_Moment(14.885, 14.21, 0.805, 50.0, k.h_thrust);
            EXPECT_LE(curves[0][2], mpc) << k.fixture;
            EXPECT_GE(curves[0][2], 0.94 * mpc) << k.fixture;
        }
    }
}

} // namespace
} // namespace quarn::test

namespace quarn::test {
namespace {

// ---- prestressed sections ---------------------------------------------------

// Rows (curvature, moment, EI, neutral-axis depth, ...) of the first
// moment-curvature table of the report.
std::vector<std::vector<double>> First_Table(const RunOutput& r) {
    std::vector<std::vector<double>> rows;
    bool in = false;
    for (const std::string& l : r.report) {
        if (!in) {
            in = l.rfind("------------- -------------", 0) == 0;
            continue;
        }
        if (l.find_first_not_of(' ') == std::string::npos) break;
        rows.push_back(Numbers(l + std::string(120, ' ')));
    }
    return rows;
}

// Square prestressed piles, symmetric with their strands. Each strand's
// area is centred on its position, so the section's moment is odd in the
// curvature: the secant stiffness of the first two points agrees (hung
// from the strand's top, the strands' area sat 0.029 in off and the
// prestress gave a negative moment at zero curvature, the first point's
// stiffness 8 % below the second's). The nominal capacity is read where
// the concrete's extreme strain, curvature times neutral-axis depth (the
// slice strains already hold the precompression), reaches 0.003: the
// moment interpolated in that strain between the printed points.
TEST(PrestressedSection, MomentIsOddInCurvatureAndMnIsReadAtAConcreteStrainOf0003) {
    for (const char* fixture : {"section_mechanics/mphi_prestressed_square.qin",
                                "section_mechanics/mphi_prestressed_heavy.qin"}) {
        SCOPED_TRACE(fixture);
        const RunOutput r = Run_Fixture(fixture);
        ASSERT_EQ(r.result, 0);
        const auto curve = Curve(r, 1, 1);
        ASSERT_GE(curve.size(), 2u);
        EXPECT_NEAR(curve[0][1] / curve[1][1], 1.0, 1e-4);

        const auto rows = First_Table(r);
        ASSERT_GE(rows.size(), 2u);
        double mn = -1.0;
        for (std::size_t i = 1; i < rows.size() && mn < 0.0; ++i) {
            const double e0 = rows[i - 1][0] * rows[i - 1][3];
            const double e1 = rows[i][0] * rows[i][3];
            if (e1 >= 0.003)
                mn = rows[i - 1][1] + (rows[i][1] - rows[i - 1][1]) * (0.003 - e0) / (e1 - e0);
        }
        ASSERT_GT(mn, 0.0) << "the concrete strain never reaches 0.003";
        const auto caps = Records(r, "Line 4acd");
        ASSERT_EQ(caps.size(), 1u);
        EXPECT_NEAR(caps[0][2], mn, 2e-4 * mn);
    }
}

// ---- prestressed piles by strain compatibility -----------------------------
//
// The fibre model below is written from the published laws alone: the
// concrete parabola fc (2r - r^2) up to e0 = 1.7 fc / Ec (Ec = 57 sqrt(f'c
// psi) ksi), then a line to 0.85 fc at 0.0038, no tension once the tension
// fibre has cracked (it has, at a compressive strain of 0.003); the PCI 270
// strand law, 28500 e up to 0.0086, then 270 - 0.04 / (e - 0.007). The
// strands start where that law gives the effective force Pe, the concrete
// they displace carries nothing. The neutral axis c balances the thrust
// with the top strain 0.003 (curvature 0.003 / c), found by halves over
// 4000 strips, of width D on a square, 2 sqrt(R^2 - (y - R)^2) on a circle.
struct FibrePrestressed {
    double D, fc, a;               // in, ksi, in2 of one strand
    bool round;
    std::vector<double> strand_y;  // from the centre, towards the compressed face
    double Ec, e0, es0;

    FibrePrestressed(double depth, double fc_ksi, double area, bool circle, std::vector<double> ys, double pe)
        : D(depth), fc(fc_ksi), a(area), round(circle), strand_y(std::move(ys)),
          Ec(57.0 * std::sqrt(1000.0 * fc_ksi)), e0(1.7 * fc_ksi / Ec),
          es0(-pe / (double(strand_y.size()) * area * 28500.0)) {}  // on the law's straight line

    double Width(double y) const {
        if (!round) return D;
        const double R = D / 2.0;
        return 2.0 * std::sqrt(std::fmax(R * R - (y - R) * (y - R), 0.0));
    }
    double Concrete(double e) const {
        if (e <= 0.0) return 0.0;
        if (e < e0) return fc * (2.0 * e / e0 - (e / e0) * (e / e0));
        return fc - (e - e0) / (0.0038 - e0) * 0.15 * fc;
    }
    static double Strand(double e) {
        const double ae = std::fabs(e);
        const double s = ae <= 0.0086 ? 28500.0 * ae : std::fmin(270.0 - 0.04 / (ae - 0.007), 270.0);
        return std::copysign(s, e);
    }
    // Axial force and moment about mid-depth at neutral-axis depth c.
    void At(double c, double& N, double& M) const {
        const double phi = 0.003 / c;
        const int n = 4000;
        const double h = D / n;
        N = 0.0;
        M = 0.0;
        for (int i = 0; i < n; ++i) {
            const double y = (i + 0.5) * h;
            const double f = Concrete(phi * (c - y)) * Width(y) * h;
            N += f;
            M += f * (D / 2.0 - y);
        }
        for (double ys : strand_y) {
            const double y = D / 2.0 - ys;
            const double e = phi * (c - y);
            const double f = (Strand(es0 + e) - Concrete(e)) * a;
            N += f;
            M += f * (D / 2.0 - y);
        }
    }
    double Mn(double P) const {
        double lo = 0.01, hi = 200.0, N = 0.0, M = 0.0;
        for (int i = 0; i < 200; ++i) {
            const double c = (lo + hi) / 2.0;
            At(c, N, M);
            (N < P ? lo : hi) = c;
        }
        At(lo, N, M);
        return M;
    }
};

// The 16-in square pile, f'c 6 ksi, sixteen 0.153 in2 strands on a square
// of 10.32 in, Pe = (1 - 0.127) 330.823 kips.
FibrePrestressed Square_16() {
    std::vector<double> ys;
    const double at[] = {-5.16, -2.58, 0.0, 2.58, 5.16};
    for (double x : at)
        for (double y : at)
            if (std::fabs(x) == 5.16 || std::fabs(y) == 5.16) ys.push_back(y);
    return {16.0, 6.0, 0.153, false, ys, 330.823 * (1.0 - 0.127)};
}

// Under 315 kips of tension the neutral axis lies within a tenth of the
// depth right after cracking; the curve stopped there, at its first point
// (Mn 36.5 in-kip), and now runs on to the concrete strain of 0.003. Near
// the axial capacity the strands started at 1.8 % more than Pe (their strain
// taken from the modulus 28000 ksi given, not from their law's 28500), and
// Mn was 1.5 % low. The printed strain of the strands is where their law
// gives Pe.
TEST(PrestressedSection, NominalMomentsAgreeWithStrainCompatibility) {
    const RunOutput r = Run_Fixture("section_mechanics/mphi_prestressed_square_thrusts.qin");
    ASSERT_EQ(r.result, 0);
    const auto caps = Records(r, "Line 4acd");
    ASSERT_EQ(caps.size(), 3u);
    const FibrePrestressed fibre = Square_16();
    const double thrusts[] = {-315.0, 0.0, 1030.0};
    for (int k = 0; k < 3; ++k) {
        const double mn = fibre.Mn(thrusts[k]);
        EXPECT_NEAR(caps[k][2], mn, 3e-3 * mn) << "thrust " << thrusts[k];
    }
    bool printed = false;
    for (const std::string& l : r.report)
        if (l.rfind("Tensile Strain in Steel After Losses", 0) == 0) {
            printed = true;
            EXPECT_NEAR(std::stod(l.substr(l.find('=') + 1)), fibre.es0, 1e-7);
        }
    EXPECT_TRUE(printed);
}

// ---- a 12-in round prestressed pile in uplift -------------------------------
//
// The fibre model above on a circle of 12 in, f'c 7 ksi, four 0.167 in2
// strands on a radius of 2.51 in, Pe = 94.65 (1 - 0.143) kips. Just after
// cracking under 85 to 95 kips of tension the section has several
// balances; the curve followed the one whose moment falls to zero, and at
// -88.1 kips it ended there (13 points, Mn 6.16 in-kip), so a 100 in-kip
// head moment was refused with runtime error 71. The section carries about
// 370 in-kip at each of the three thrusts.
TEST(PrestressedSection, TensionCurvesGoOnToTheBalanceThatCarriesTheThrust) {
    const RunOutput r = Run_Fixture("section_mechanics/mphi_prestressed_round_tension.qin");
    EXPECT_EQ(r.result, 0);
    const auto caps = Records(r, "Line 4acd");
    ASSERT_EQ(caps.size(), 3u);
    const FibrePrestressed fibre(12.0, 7.0, 0.167, true, {0.0, 2.51, 0.0, -2.51}, 94.65 * (1.0 - 0.143));
    const double thrusts[] = {-95.0, -88.1, -85.0};
    for (int k = 0; k < 3; ++k) {
        const double mn = fibre.Mn(thrusts[k]);
        EXPECT_NEAR(caps[k][2], mn, 3e-3 * mn) << "thrust " << thrusts[k];
    }
    for (const std::string& l : r.report) EXPECT_EQ(l.find("ended at a compressive"), std::string::npos) << l;
}

// ---- every family from full tension to full compression -------------------
//
// Each curve either reaches the concrete strain at which its capacity is
// read or says in the report why not: it ended where no balance carried
// the thrust with a moment (then its capacity is its largest moment), or
// it ran out of points.
std::string With_Thrust_Fractions(const std::string& deck, const std::vector<double>& fractions) {
    std::istringstream in(deck);
    std::string out, l;
    bool skipping = false;
    while (std::getline(in, l)) {
        if (l.rfind("AXIAL THRUST LOADING", 0) == 0) {
            skipping = true;
            out += l + "\n1\n" + std::to_string(fractions.size()) + "\n";
            for (std::size_t i = 0; i < fractions.size(); ++i)
                out += std::to_string(i + 1) + " " + std::to_string(fractions[i]) + "\n";
            continue;
        }
        if (skipping && l.rfind("END", 0) != 0) continue;
        skipping = false;
        out += l + "\n";
    }
    return out;
}

TEST(MomentCurvature, EveryCurveFromTensionToCompressionReachesItsStrainOrSaysWhy) {
    const std::vector<double> fractions = {-0.98, -0.9, -0.75, -0.5, -0.3, -0.1, -0.02,
                                           0.02,  0.1,  0.3,   0.5,  0.75, 0.9,  0.98};
    for (const char* fixture : {"section_mechanics/mphi_prestressed_round.qin",
                                "section_mechanics/mphi_prestressed_square.qin",
                                "section_mechanics/mphi_prestressed_heavy.qin",
                                "section_mechanics/mphi_square_prestressed_near_crushing.qin",
                                "section_mechanics/mphi_rect_cracking_thrusts.qin",
                                "section_mechanics/mphi_rect_high_thrusts.qin"}) {
        SCOPED_TRACE(fixture);
        const RunOutput r = Run_Input(With_Thrust_Fractions(Read_Fixture(fixture), fractions));
        ASSERT_EQ(r.result == 0 || r.result < 0, true) << r.result;
        std::vector<std::vector<double>> rows;
        bool in = false;
        for (const std::string& l : r.report) {
            if (l.rfind(" ----         ----------------", 0) == 0) {
                in = true;
                continue;
            }
            if (!in) continue;
            if (l.find_first_not_of(' ') == std::string::npos) break;
            rows.push_back(Numbers(l + std::string(120, ' ')));
        }
        ASSERT_EQ(rows.size(), fractions.size());
        for (const auto& row : rows) {
            const int k = int(row[0]);
            const std::string ended = "axial thrust " + std::to_string(k) + " ended at a compressive";
            const std::string points = "values were calculated for moment-curvature for axial thrust " +
                                       std::to_string(k) + ".";
            bool said = false;
            for (const std::string& l : r.report)
                said = said || l.find(ended) != std::string::npos || l.find(points) != std::string::npos;
            EXPECT_GT(row[2], 0.0) << "thrust " << row[1];
            EXPECT_TRUE(row[3] >= 0.003 - 1e-12 || said) << "thrust " << row[1] << " Mn " << row[2] << " at "
                                                         << row[3] << " without a warning";
        }
    }
}

// ---- where a reinforced section cracks under thrust ------------------------
//
// The 42 x 18 in pile (f'c 8 ksi, six 1-in2 bars of 75 ksi at 3.264, 21
// and 38.736 in depth) by an independent fibre model of the uncracked
// section: concrete -f'c (2r - r^2) in tension (r = |e| / e0, e0 = 1.7
// f'c / Ec, Ec = 57 sqrt(f'c psi) ksi), the parabola and falling line in
// compression, elastic-plastic bars (29000 ksi) displacing their concrete.
// The cracking curvature is where the tension fibre of the uncracked
// balance reaches the cracking strain -(1 - sqrt(1 + fr/f'c)) e0, fr =
// -7.5 sqrt(f'c psi) psi. The first point flagged C must be the first
// curvature at or past it: the search settled on a cracked balance one
// step early at 100 and 2000 kips, the cracking moment 20 % and 2 % low.
struct FibreRectangle {
    double D = 42.0, B = 18.0, fc = 8.0;
    double Ec = 57.0 * std::sqrt(8000.0);
    double e0 = 1.7 * 8.0 / (57.0 * std::sqrt(8000.0));
    double fr = -0.0075 * std::sqrt(8000.0);
    double bars[6] = {3.264, 3.264, 21.0, 21.0, 38.736, 38.736};

    double Concrete(double e) const {
        const double r = std::fmin(std::fabs(e) / e0, 1.0);
        if (e <= 0.0) return -fc * (2.0 * r - r * r);
        if (e < e0) return fc * (2.0 * r - r * r);
        if (e > 0.0038) return 0.001;
        return fc - (e - e0) / (0.0038 - e0) * 0.15 * fc;
    }
    double Force(double c, double phi) const {
        const int n = 2000;
        const double h = D / n;
        double N = 0.0;
        for (int i = 0; i < n; ++i) N += Concrete(phi * (c - (i + 0.5) * h)) * B * h;
        for (double y : bars) {
            const double e = phi * (c - y);
            N += std::fmax(-75.0, std::fmin(75.0, 29000.0 * e)) - Concrete(e);
        }
        return N;
    }
    double Depth(double phi, double P) const {
        double lo = -2000.0, hi = 200.0;
        for (int i = 0; i < 100; ++i) {
            const double c = (lo + hi) / 2.0;
            (Force(c, phi) < P ? lo : hi) = c;
        }
        return lo;
    }
    double Cracking_Curvature(double P) const {
        const double ecr = -(1.0 - std::sqrt(1.0 + fr / fc)) * e0;
        double lo = 1e-7, hi = 1e-4;
        for (int i = 0; i < 40; ++i) {
            const double phi = (lo + hi) / 2.0;
            ((Depth(phi, P) - D) * phi < ecr ? hi : lo) = phi;
        }
        return lo;
    }
};

TEST(ReinforcedSection, FirstCrackedPointIsWhereTheUncrackedBalanceCracks) {
    const RunOutput r = Run_Fixture("section_mechanics/mphi_rect_cracking_thrusts.qin");
    ASSERT_EQ(r.result, 0);
    // Curvature and run message of every row, table by table.
    std::vector<std::vector<std::pair<double, bool>>> tables;
    bool in = false;
    for (const std::string& l : r.report) {
        if (l.rfind("------------- -------------", 0) == 0) {
            tables.emplace_back();
            in = true;
            continue;
        }
        if (!in) continue;
        if (l.find_first_not_of(' ') == std::string::npos) {
            in = false;
            continue;
        }
        const bool cracked = l.size() > 112 && l.find('C', 112) != std::string::npos;
        tables.back().emplace_back(Numbers(l + std::string(120, ' '))[0], cracked);
    }
    ASSERT_GE(tables.size(), 3u);
    const FibreRectangle fibre;
    const double thrusts[] = {0.0, 100.0, 2000.0};
    for (int k = 0; k < 3; ++k) {
        const double phi_cr = fibre.Cracking_Curvature(thrusts[k]);
        const auto& rows = tables[k];
        std::size_t p = 0;
        while (p < rows.size() && !rows[p].second) ++p;
        ASSERT_LT(p, rows.size()) << "thrust " << thrusts[k];
        ASSERT_GE(p, 1u) << "thrust " << thrusts[k];
        EXPECT_LT(rows[p - 1].first, phi_cr) << "thrust " << thrusts[k];
        EXPECT_GE(rows[p].first, phi_cr) << "thrust " << thrusts[k];
    }
}

} // namespace
} // namespace quarn::test
