// The equivalent elastoplastic fit of a computed curve, the factored moment
// capacities of a section with concrete and the nominal capacity table of a
// steel section, on curves set by hand. Expected values are worked by hand
// from the equal-area rule and the report layouts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "section/moment_curvature.hpp"
#include "section/mphi_work.hpp"
#include "section/section_setup.hpp"

namespace quarn::test::section {
namespace {

MPhiWorkArrays& A = MPhiWork;

// Thrust 1 of a reinforced section (bars, round) with the curve
// (curvature, moment) and its yield and crack points.
void Curve(int units, const std::vector<double>& phi, const std::vector<double>& m, int yield,
           int crack, bool summary_only = true) {
    Fresh(units);
    W.i_SectionCode = units;
    W.i_SectionType = SectionKind::Round;
    W.i_Material_Kind = 2;
    W.i_Concrete_Presence = 2;
    W.Num_Work_Thrusts = 1;
    Opt.b_Summary_Only = summary_only;
    const int n = int(phi.size());
    for (int p = 1; p <= n; ++p) {
        W.MPhi_Curvature(p, 1) = phi[std::size_t(p - 1)];
        A.MPhi_Moment(p, 1) = m[std::size_t(p - 1)];
        A.MPhi_EI(p, 1) = m[std::size_t(p - 1)] / phi[std::size_t(p - 1)];
    }
    A.Num_MPhi_Points_Done(1) = n;
    A.i_First_Yield_Point(1) = yield;
    A.i_First_Crack_Point(1) = crack;
}

// Yield at point 2 (EIe = 200 / 0.002 = 1e5). With the plateau Mp reached
// before point 4 (Mp / EIe < 0.006), the measure the fit closes,
// f = sum over j = 3, 4 of (phi(j+1) - phi(j)) / 2 (Mp - M(j+1)),
// is 0.001 (Mp - 280) + 0.001 (Mp - 310): zero at Mp = 295. The area past
// yield is A = 0.5 (250 + 280) 0.002 + 0.5 (280 + 310) 0.002 = 1.12, so
// |f| / A < 1e-4 puts Mp within 1.12e-4 / 0.002 = 0.056 of 295.
TEST(ElastoPlasticFit, ClosesTheEqualAreaBalance) {
    const std::vector<double> phi = {0.001, 0.002, 0.004, 0.006, 0.008};
    const std::vector<double> m = {100.0, 200.0, 250.0, 280.0, 310.0};
    Curve(kUS, phi, m, 2, 1);
    Compute_ElastoPlastic_Fit(1);
    const double mp = A.EP_Moment(3, 1);
    EXPECT_NEAR(mp, 295.0, 0.056);
    const double f = 0.001 * (mp - 280.0) + 0.001 * (mp - 310.0);
    EXPECT_LT(std::fabs(f) / 1.12, 1e-4);

    const double want[4][3] = {{0.0, 0.0, 1e5},
                               {0.002, 200.0, 1e5},
                               {mp / 1e5, mp, 1e5},
                               {0.008, mp, mp / 0.008}};
    for (int p = 1; p <= 4; ++p) {
        EXPECT_NEAR(A.EP_Curvature(p, 1), want[p - 1][0], 1e-15) << p;
        EXPECT_NEAR(A.EP_Moment(p, 1), want[p - 1][1], 1e-12) << p;
        EXPECT_NEAR(A.EP_EI(p, 1), want[p - 1][2], 1e-6) << p;
    }
    EXPECT_EQ(A.MPhi_Cracking_Moment(1), 100.0);
}

// A curve that yields at the point before its last has nothing past yield
// to balance: the plateau is the yield moment.
TEST(ElastoPlasticFit, YieldBeforeTheLastPointKeepsTheYieldMoment) {
    Curve(kUS, {0.001, 0.002, 0.003}, {100.0, 200.0, 210.0}, 2, 0);
    Compute_ElastoPlastic_Fit(1);
    const double want[4][3] = {{0.0, 0.0, 1e5},
                               {0.002, 200.0, 1e5},
                               {0.002, 200.0, 1e5},
                               {0.003, 200.0, 200.0 / 0.003}};
    for (int p = 1; p <= 4; ++p) {
        EXPECT_DOUBLE_EQ(A.EP_Curvature(p, 1), want[p - 1][0]) << p;
        EXPECT_DOUBLE_EQ(A.EP_Moment(p, 1), want[p - 1][1]) << p;
        EXPECT_DOUBLE_EQ(A.EP_EI(p, 1), want[p - 1][2]) << p;
    }
    EXPECT_EQ(A.MPhi_Cracking_Moment(1), 0.0);
}

// Prestressed sections take the first cracked point as their yield point.
TEST(ElastoPlasticFit, PrestressedSectionsYieldWhereTheyCrack) {
    Curve(kUS, {0.001, 0.002, 0.003}, {100.0, 150.0, 160.0}, 3, 1);
    W.i_Material_Kind = 4;
    Compute_ElastoPlastic_Fit(1);
    EXPECT_DOUBLE_EQ(A.EP_Curvature(2, 1), 0.001);
    EXPECT_DOUBLE_EQ(A.EP_EI(1, 1), 1e5);
}

// The report part, in the standard report (columns 13 wide, gap 1). With
// EIe = 10368 Ec the cracked inertia EIe / Ec is 10368 in^4 = 0.5 ft^4.
TEST(ElastoPlasticFit, ReportsThePlateauInKipFeet) {
    const double ec = 3000.0;  // ksi
    const double ei = 10368.0 * ec;
    const double phi1 = 6000.0 / ei;  // 1.929e-4 rad/in
    Curve(kUS, {phi1, phi1 + 0.001}, {6000.0, 6500.0}, 1, 1, false);
    W.Ec_Concrete = ec;
    const auto report = Capture_Report([] { Compute_ElastoPlastic_Fit(1); });
    // 6000 in-kip = 500 kip-ft, below 1000: four blanks, then a field of
    // 9 (F8.3 after a blank).
    EXPECT_GE(Find_Line(report, std::string("     Mp     = ") + "    " + "  500.000" + " kip-ft"), 0);
    EXPECT_GE(Find_Line(report, std::string("     Icr    = ") + "    0.5000000" + " ft^4  "), 0);
    EXPECT_GE(Find_Line(report, std::string("     Phi yi = ") + "    0.0001929" + " rad/in "), 0);
    EXPECT_GE(Find_Line(report, std::string("     Phi p  = ") + "    0.0010000" + " rad/in "), 0);
    EXPECT_GE(Find_Line(report, "Equivalent Elastoplastic (CALTRANS) Moment Curvature "), 0);
    EXPECT_NEAR(A.MPhi_Cracked_Inertia(1), 10368.0, 1e-9);
}

// In SI a plateau of 1500 kN-m is written in the full field; a section
// that never cracked writes no Icr line.
TEST(ElastoPlasticFit, ReportsSIPlateauInKilonewtonMetres) {
    Curve(kSI, {0.001, 0.002}, {1500.0, 1600.0}, 1, 0, false);
    const auto report = Capture_Report([] { Compute_ElastoPlastic_Fit(1); });
    EXPECT_GE(Find_Line(report, std::string("     Mp     = ") + "        1500." + " kN-m  "), 0);
    for (const std::string& l : report) EXPECT_EQ(l.find("Icr"), std::string::npos) << l;
    EXPECT_GE(Find_Line(report, std::string("     Phi p  = ") + "    0.0010000" + " rad/m ,"), 0);
}

// Factored rows: Mn = 300 in-kip at a thrust of 100 kips; the stiffness at
// the factored moment is read along the computed curve (M, EI) = (100, 1e5),
// (200, 8e4), (300, 5e4): 195 in-kip lies in the first interval, EI = 1e5 -
// 95 x 200 = 81000; 225 and 270 lie in the last interval, which gives its
// end value 5e4. Fields by hand: I4, column 11, F5.2, 6X, then 12-wide reals
// (F11.6 below 1000, F11.0 above, after one blank) two blanks apart.
TEST(FactoredCapacities, ThreeGroupsOfFactors) {
    Curve(kUS, {0.001, 0.0025, 0.006}, {100.0, 200.0, 300.0}, 2, 1, false);
    A.MPhi_EI(1, 1) = 1e5;
    A.MPhi_EI(2, 1) = 8e4;
    A.MPhi_EI(3, 1) = 5e4;
    A.MPhi_Nominal_Moment(1) = 300.0;
    W.Thrust_Work_List(1) = 100.0;
    // The fitted curve in the shared table must not be what is read.
    MPhi.SectionEITable(1, 1, 1) = 1.0;
    const auto report = Capture_Report(Write_Factored_Moment_Capacities);
    const std::string lead = "   1      ";
    const std::string mn = "  300.000000";
    const std::vector<std::string> rows = {
        lead + " 0.65" + "      " + mn + "  " + "   65.000000" + "  " + "  195.000000" + "  " +
            "      81000.",
        lead + " 0.75" + "      " + mn + "  " + "   70.000000" + "  " + "  225.000000" + "  " +
            "      50000.",
        lead + " 0.90" + "      " + mn + "  " + "   75.000000" + "  " + "  270.000000" + "  " +
            "      50000."};
    const int heading = Find_Line(
        report, "Axial     Resist.       Nominal     Ult. (Fac)    Ult. (Fac)   Bend. Stiff.");
    ASSERT_GE(heading, 0);
    EXPECT_EQ(report[std::size_t(heading + 2)],
              " No.    for Moment      in-kips        kips         in-kips      kip-in^2  ");
    const int first = Find_Line(report, rows[0]);
    ASSERT_EQ(first, heading + 4);
    EXPECT_EQ(report[std::size_t(first + 1)], " ");
    EXPECT_EQ(report[std::size_t(first + 2)], rows[1]);
    EXPECT_EQ(report[std::size_t(first + 3)], " ");
    EXPECT_EQ(report[std::size_t(first + 4)], rows[2]);
    EXPECT_GE(Find_Line(report, "reinforced concrete sections."), 0);
}

// Steel: one row per thrust, I3, 10 blanks, 16-wide reals (F15.8 for 0,
// F15.0 above 1000, after one blank).
TEST(FactoredCapacities, SteelSectionsGetTheNominalTable) {
    Curve(kSI, {0.001, 0.002}, {100.0, 200.0}, 1, 0, false);
    W.Thrust_Work_List(1) = 0.0;
    A.MPhi_Nominal_Moment(1) = 6000.0;
    const auto report = Capture_Report(Write_Steel_Nominal_Capacities);
    const int units = Find_Line(report, "                    kN                       kN-m      ");
    ASSERT_GE(units, 0);
    EXPECT_EQ(report[std::size_t(units + 1)], "----         ----------------          ----------------");
    EXPECT_EQ(report[std::size_t(units + 2)], "  1" + std::string(10, ' ') + "      0.00000000" +
                                                  std::string(10, ' ') + "           6000.");
    EXPECT_GE(Find_Line(report, "design standard being followed."), 0);
}

} // namespace
} // namespace quarn::test::section
