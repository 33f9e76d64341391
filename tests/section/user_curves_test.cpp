// Sections of user curves: the resampling of each curve into the section's
// tables, worked by hand from its points; and piles of such sections
// through QGO against the beam on elastic foundation and against the same
// pile with an elastic section of the same stiffness.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "common/mphi_tables.hpp"
#include "driver/pile_input.hpp"
#include "section/section_setup.hpp"

namespace quarn::test::section {
namespace {

MPhiTable& M = MPhi;

// Section 1 of type 13 with curve t of the given points (moment, EI), the
// curvature completed as M / EI, at thrust `thrust` (lb or kN).
void User_Curve(int t, double thrust, int n, double (*moment)(int), double (*ei)(int)) {
    S.i_Sect_Type(1) = kSectUserCurves;
    S.b_Sect_User_Curves(1) = true;
    S.b_Sect_M_vs_EI(1) = true;
    if (S.Num_Sect_Thrusts(1) < t) S.Num_Sect_Thrusts(1) = t;
    S.Sect_Input_Thrust(t, 1) = thrust;
    S.Num_Sect_Curve_Points(t, 1) = n;
    for (int j = 1; j <= n; ++j) {
        S.Sect_Input_Moment(j, t, 1) = moment(j);
        S.Sect_Input_EI(j, t, 1) = ei(j);
        S.Sect_Input_Curvature(j, t, 1) = moment(j) / ei(j);
    }
}

void Fresh_User(int units) {
    Fresh(units);
    W.i_SectionCode = units;
    // The run's list, which the section must leave alone.
    Thrusts.Num_Thrust_Values = 1;
    Thrusts.Thrust_Table(1) = 7.0;
}

// Ten points M = 1e5 j in-lb, EI = 1e9 - 5e7 (j - 1) lb-in2: a zero point
// is added before them (m = 10 intervals), k = (150 - 10) div 10 = 14
// points per interval, 10 x 14 + 1 = 141 points. In kip units input point
// j is table point 14 j + 1 (M = 100 j, EI = 1e6 - 5e4 (j - 1)); between
// them moment and EI step by a fourteenth of the interval.
TEST(UserCurveSections, ACurveAboveZeroIsResampledFromTheOrigin) {
    Fresh_User(kUS);
    User_Curve(
        1, 50000.0, 10, [](int j) { return 1e5 * j; }, [](int j) { return 1e9 - 5e7 * (j - 1); });
    const auto report = Capture_Report(Convert_User_MPhi_Curves);
    ASSERT_FALSE(Failed());
    ASSERT_EQ(M.Num_MEI_Points(1, 1), 141);
    EXPECT_EQ(M.SectionMomentTable(1, 1, 1), 0.0);
    EXPECT_EQ(M.SectionEITable(1, 1, 1), 1e6);
    EXPECT_EQ(M.SectionCurvatureTable(1, 1, 1), 0.0);
    // The first interval keeps the first point's EI.
    EXPECT_NEAR(M.SectionMomentTable(1, 1, 2), 100.0 / 14.0, 1e-12);
    EXPECT_NEAR(M.SectionCurvatureTable(1, 1, 2), 100.0 / 14.0 / 1e6, 1e-18);
    for (int j = 1; j <= 10; ++j) {
        const int p = 14 * j + 1;
        const double m = 100.0 * j, ei = 1e6 - 5e4 * (j - 1);
        EXPECT_NEAR(M.SectionMomentTable(1, 1, p), m, 1e-9 * m) << j;
        EXPECT_NEAR(M.SectionEITable(1, 1, p), ei, 1e-9 * ei) << j;
        EXPECT_NEAR(M.SectionCurvatureTable(1, 1, p), m / ei, 1e-9 * m / ei) << j;
    }
    // Point 20 is 5/14 of the way from input point 1 to input point 2.
    const double m20 = 100.0 + 5.0 * 100.0 / 14.0, ei20 = 1e6 - 5.0 * 5e4 / 14.0;
    EXPECT_NEAR(M.SectionMomentTable(1, 1, 20), m20, 1e-9 * m20);
    EXPECT_NEAR(M.SectionEITable(1, 1, 20), ei20, 1e-9 * ei20);
    EXPECT_NEAR(M.SectionCurvatureTable(1, 1, 20), m20 / ei20, 1e-9 * m20 / ei20);

    // Capacity: the largest moment, 1000 in-kip, stored in in-lb.
    EXPECT_NEAR(Thrusts.NominalMomentCapacity(1, 1), 1e6, 1e-6);
    EXPECT_EQ(M.MPhiTableFlag(1, 1), 0);
    EXPECT_EQ(M.MPhiTableColumn(1, 1), 0);
    EXPECT_FALSE(M.b_MPhiComputed);
    // The section's own thrust in kips; the run's list untouched.
    EXPECT_EQ(Thrusts.Num_Section_Thrusts(1), 1);
    EXPECT_EQ(Thrusts.Section_Thrust_Table(1, 1), 50.0);
    EXPECT_EQ(Section_Thrust_Count(1), 1);
    EXPECT_EQ(Section_Thrust(1, 1), 50.0);
    EXPECT_EQ(Thrusts.Num_Thrust_Values, 1);
    EXPECT_EQ(Thrusts.Thrust_Table(1), 7.0);

    const int note = Find_Line(report, "Moment-Curvature properties for Section 1 were determined "
                                       "from input nonlinear ");
    ASSERT_GE(note, 0);
    EXPECT_EQ(report[std::size_t(note + 1)],
              "M-EI properties. Bending stiffness values for computations will be determined by ");
    EXPECT_EQ(report[std::size_t(note + 2)],
              "interpolation along and in between curves using curvature and axial thrust values. ");
    EXPECT_EQ(report[std::size_t(note + 3)], "");
}

// 100 points from zero moment (SI, no scaling): m = 99, k = 50 div 99 = 0,
// the points are copied; a second curve of 150 points is copied too, and
// the note is written once.
TEST(UserCurveSections, LongCurvesAreCopied) {
    Fresh_User(kSI);
    User_Curve(
        1, 10.0, 100, [](int j) { return 2.0 * (j - 1); }, [](int) { return 4000.0; });
    User_Curve(
        2, 20.0, 150, [](int j) { return 3.0 * j; }, [](int j) { return 5000.0 - j; });
    const auto report = Capture_Report(Convert_User_MPhi_Curves);
    ASSERT_EQ(M.Num_MEI_Points(1, 1), 100);
    EXPECT_EQ(M.SectionMomentTable(1, 1, 100), 198.0);
    EXPECT_EQ(M.SectionEITable(1, 1, 100), 4000.0);
    EXPECT_EQ(M.SectionCurvatureTable(1, 1, 100), 198.0 / 4000.0);
    EXPECT_EQ(Thrusts.NominalMomentCapacity(1, 1), 198.0);
    ASSERT_EQ(M.Num_MEI_Points(1, 2), 150);
    EXPECT_EQ(M.SectionMomentTable(1, 2, 1), 3.0);
    EXPECT_EQ(M.SectionEITable(1, 2, 150), 4850.0);
    EXPECT_EQ(Thrusts.NominalMomentCapacity(2, 1), 450.0);
    EXPECT_EQ(Section_Thrust(1, 2), 20.0);
    int notes = 0;
    for (const std::string& l : report) notes += l.rfind("Moment-Curvature properties", 0) == 0;
    EXPECT_EQ(notes, 1);
}

// An elastic-perfectly-plastic curve (0, 0), (1e-3, 5e5), (1e-2, 5e5)
// (curvature, in-lb) as the echo completes and flags it: n = 3, k = 73,
// 147 resampled points whose largest moment, 500 in-kip, is the capacity;
// then the three input points stand, the yield point second.
TEST(UserCurveSections, ElasticPerfectlyPlasticCurvesKeepTheirThreePoints) {
    Fresh_User(kUS);
    S.i_Sect_Type(1) = kSectUserCurves;
    S.b_Sect_M_vs_Curvature(1) = true;
    S.Num_Sect_Thrusts(1) = 1;
    S.Num_Sect_Curve_Points(1, 1) = 3;
    const double phi[] = {0.0, 1e-3, 1e-2}, m[] = {0.0, 5e5, 5e5}, ei[] = {5e8, 5e8, 5e7};
    for (int j = 1; j <= 3; ++j) {
        S.Sect_Input_Curvature(j, 1, 1) = phi[j - 1];
        S.Sect_Input_Moment(j, 1, 1) = m[j - 1];
        S.Sect_Input_EI(j, 1, 1) = ei[j - 1];
    }
    S.b_Sect_MEI_Echoed(1) = true;
    Capture_Report(Convert_User_MPhi_Curves);
    ASSERT_EQ(M.Num_MEI_Points(1, 1), 3);
    EXPECT_EQ(Thrusts.NominalMomentCapacity(1, 1), 5e5);
    EXPECT_EQ(M.MPhiTableFlag(1, 1), 1);
    EXPECT_EQ(M.MPhiTableColumn(1, 1), 2);
    EXPECT_TRUE(M.b_MPhiComputed);
    for (int p = 1; p <= 3; ++p) {
        EXPECT_EQ(M.SectionCurvatureTable(1, 1, p), phi[p - 1]) << p;
        EXPECT_EQ(M.SectionMomentTable(1, 1, p), m[p - 1] / 1000.0) << p;
        EXPECT_EQ(M.SectionEITable(1, 1, p), ei[p - 1] / 1000.0) << p;
    }
}

// A point of zero moment past the origin (EI 0 in the moment-curvature
// form) keeps its input curvature instead of 0 / 0.
TEST(UserCurveSections, AZeroStiffnessPointKeepsItsCurvature) {
    Fresh_User(kSI);
    S.i_Sect_Type(1) = kSectUserCurves;
    S.Num_Sect_Thrusts(1) = 1;
    S.Num_Sect_Curve_Points(1, 1) = 150;
    for (int j = 1; j <= 150; ++j) {
        S.Sect_Input_Curvature(j, 1, 1) = 0.001 * j;
        S.Sect_Input_Moment(j, 1, 1) = j < 150 ? 10.0 * j : 0.0;
        S.Sect_Input_EI(j, 1, 1) = S.Sect_Input_Moment(j, 1, 1) / (0.001 * j);
    }
    Capture_Report(Convert_User_MPhi_Curves);
    EXPECT_EQ(M.SectionCurvatureTable(1, 1, 150), 0.15);
    EXPECT_EQ(M.SectionCurvatureTable(1, 1, 149), 149.0 * 10.0 / (149.0 * 10.0 / 0.149));
}

// ---- piles of user-curve sections -----------------------------------------------

// A 24 in section of constant EI 2.9e10 lb-in2 at thrusts 0 and 1000 kips,
// given as moment against EI: (1e6, 2.9e10), (1e7, 2.9e10).
std::string User_Section(int number, double length_ft) {
    return std::to_string(number) + "\n13\n" + Num(length_ft) + "\n0.0\n24.0\n2\n" +
           "0.0\n2\n1.0E6\n2.9E10\n1.0E7\n2.9E10\n" + "1.0E6\n2\n1.0E6\n2.9E10\n1.0E7\n2.9E10\n";
}

std::string Options() {
    return "QUARNP11\nTITLE\nUser curves\n\n\n\n\nOPTIONS\nUnits USCS\nComputeEIOnly NO\n"
           "NumberPileIncrements\n500\nIterationsLimit\n100\nMaxDeflectionLimit\n100.0\n"
           "ConvergenceTolerance\n1.0E-8\nEND OPTIONS\n";
}

std::string Soil_And_Load(double length_ft, double shear) {
    return "SOIL LAYERS\n1\n" + Elastic_Layer(0.0, length_ft + 20.0, 100.0, 100.0) +
           "LOADING\n1\n1, 1, " + Num(shear) + ", 0.0, 0.0, 1, 1\nEND\n";
}

double Head_Deflection(const RunOutput& r) {
    for (const std::string& l : r.plot)
        if (l.size() > 119 && l.compare(119, 12, "Line 10(  1)") == 0) {
            std::istringstream in(l.substr(0, 119));
            double depth = 0.0, y = 0.0;
            in >> depth >> y;
            return y;
        }
    return std::nan("");
}

// Semi-infinite beam on elastic foundation (Hetenyi), Es = k b = 100 x 24
// = 2400 lb/in2, EI = 2.9e10: beta = (Es / 4 EI)^(1/4) = 0.011993 /in and
// y0 = 2 H beta / Es under a head shear H of 10 kips (largest moment
// 0.3224 H / beta = 2.7e5 in-lb, inside the curve).
TEST(UserCurvePile, MatchesTheBeamOnElasticFoundation) {
    const RunOutput r =
        Run_Input(Options() + "SECTIONS\n1\n" + User_Section(1, 100.0) + Soil_And_Load(100.0, 1e4));
    ASSERT_EQ(r.result, 0);
    const double beta = std::pow(2400.0 / (4.0 * 2.9e10), 0.25);
    const double y0 = 2.0 * 1e4 * beta / 2400.0;
    EXPECT_NEAR(Head_Deflection(r), y0, 0.005 * y0);
    EXPECT_GE(Find_Line(r.report, "Moment-Curvature properties for Section 1 were determined from "
                                  "input nonlinear "),
              0);
}

// The same stiffness as an elastic section (general shape, E I = 2.9e7 x
// 1000) above a drilled shaft: the shaft keeps the load cases' one thrust
// and the pile deflects the same.
TEST(UserCurvePile, LeavesTheOtherSectionsAlone) {
    const std::string shaft =
        "2\n1\n20.0\n0.0\n36.0\n4000.0\n0.75\nUse default concrete tensile strength\n"
        "Use internal stress-strain curve for concrete\nRebar Arrangement Not Same As Section Above\n"
        "Rebar in circle\n60000.0\n29000000.0\n12\n1\n0\n1.128\n1.0\n3.0\n0.0\nUnconfined Section\n"
        "1\n0\n1\n60000.0\n0.5\n0.2\n6.0\nNo strain hardening\n"
        "Do not Compute ElastoPlastic Moment Curvature\nAdjust Softening of Moment Curvature\n";
    const std::string elastic = "1\n11\n" + Num(80.0) + "\n9\n2.9E7\n24.0\n24.0\n100.0\n100.0\n" +
                                "1000.0\n1000.0\n";
    const RunOutput a =
        Run_Input(Options() + "SECTIONS\n2\n" + elastic + shaft + Soil_And_Load(100.0, 1e4));
    const RunOutput b = Run_Input(Options() + "SECTIONS\n2\n" + User_Section(1, 80.0) + shaft +
                                  Soil_And_Load(100.0, 1e4));
    ASSERT_EQ(a.result, 0);
    ASSERT_EQ(b.result, 0);
    int shaft_curves = 0;
    for (const std::string& l : b.plot)
        shaft_curves += l.size() > 119 && l.compare(119, 9, "Line 4acd") == 0;
    EXPECT_EQ(shaft_curves, 1);
    const double ya = Head_Deflection(a), yb = Head_Deflection(b);
    EXPECT_NEAR(yb, ya, 1e-9 * std::fabs(ya));
}

// An elastic-perfectly-plastic curve given against curvature, (0, 0),
// (1e-4, 2.9e6), (1e-2, 2.9e6) (rad/in, in-lb) at one thrust: the echo
// flags it, the table keeps its three points with the yield point second,
// and below the plateau the pile is the beam of EI = 2.9e6 / 1e-4 = 2.9e10
// on elastic foundation.
TEST(UserCurvePile, ElasticPerfectlyPlasticCurveKeepsItsThreePoints) {
    const std::string section = "1\n-13\n100.0\n0.0\n24.0\n1\n0.0\n3\n"
                                "0.0\n0.0\n2.9E6\n1.0E-4\n2.9E6\n1.0E-2\n";
    const RunOutput r =
        Run_Input(Options() + "SECTIONS\n1\n" + section + Soil_And_Load(100.0, 1e4));
    ASSERT_EQ(r.result, 0);
    EXPECT_TRUE(S.b_Sect_MEI_Echoed(1));
    EXPECT_EQ(M.Num_MEI_Points(1, 1), 3);
    EXPECT_EQ(M.MPhiTableFlag(1, 1), 1);
    EXPECT_EQ(M.MPhiTableColumn(1, 1), 2);
    EXPECT_EQ(M.SectionEITable(1, 1, 1), 2.9e7);  // the echo's EI of point 2, in kip-in2
    EXPECT_EQ(M.SectionMomentTable(1, 1, 2), 2900.0);
    int point_records = 0;
    for (const std::string& l : r.plot)
        point_records += l.size() > 119 && l.compare(119, 9, "Line 5b :") == 0;
    EXPECT_EQ(point_records, 3);
    const double beta = std::pow(2400.0 / (4.0 * 2.9e10), 0.25);
    const double y0 = 2.0 * 1e4 * beta / 2400.0;
    EXPECT_NEAR(Head_Deflection(r), y0, 0.005 * y0);
}

// A bad point ends the run where the section is read.
TEST(UserCurvePile, BadPointsAreInputErrors) {
    const struct {
        const char* fixture;
        int result;
        const char* problem;
    } cases[] = {
        {"sections/type13_zero_ei.qin", 138,
         "Problem:  Point 2 of the curve of axial thrust no. 1 of section 1 has a bending stiffness EI"},
        {"sections/type13_zero_curvature.qin", 139,
         "Problem:  Point 2 of the curve of axial thrust no. 1 of section 1 has zero curvature."},
    };
    for (const auto& c : cases) {
        const RunOutput r = Run_Fixture(c.fixture);
        EXPECT_EQ(r.result, c.result) << c.fixture;
        EXPECT_GE(Find_Line(r.report, c.problem), 0) << c.fixture;
        EXPECT_GE(Find_Line(r.messages, c.problem), 0) << c.fixture;
    }
}

} // namespace
} // namespace quarn::test::section
