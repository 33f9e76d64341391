// The buckling trials, the structural limit of the loads, the hyperbolic fit
// against responses whose buckling load is known in closed form, and the
// report and plot records (laid out by hand from their formats).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/control_tables.hpp"
#include "common/error_state.hpp"
#include "common/global_tables.hpp"
#include "common/model_keys.hpp"
#include "common/mode_results.hpp"
#include "common/mphi_tables.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/pile_sections.hpp"
#include "common/unit_labels.hpp"
#include "common/warning_register.hpp"
#include "driver/units.hpp"
#include "report/mode_reports.hpp"
#include "run_helper.hpp"
#include "solution/buckling.hpp"

namespace quarn::test {
namespace {

// The analysis keeps its fit and verdicts, then the report writes them.
void Conclude_And_Write() {
    Conclude_Buckling_Analysis({});
    Write_Buckling_Results();
}

void Fresh(int units = 1) {
    Reset_Global_Tables();
    Fill_Model_Keys();
    Opt.IUNITS = units;
    Set_Unit_Labels(units);
    Sections.i_Sect_Type(1) = kSectElastic;
}

std::vector<std::string> Capture(const std::function<void()>& body, std::vector<std::string>& plot) {
    TempDir dir;
    Unit7.Open((dir.path() / "p.txt").string());
    std::vector<std::string> report = Capture_Report(body);
    Unit7.Close();
    plot = Read_Lines(dir.path() / "p.txt");
    return report;
}

void Point(double T, double y, double M = 0.0, double V = 0.0) {
    BucklingResults& r = Buckling;
    const int m = ++r.Num_Buckling_Points;
    r.BuckThrust(m) = T;
    r.BuckHeadDeflection(m) = y;
    r.BuckMaxMoment(m) = M;
    r.BuckMaxShear(m) = V;
}

TEST(Buckling, TrialThrustsAreEquallySpaced) {
    Fresh();
    BucklingCtl.Buckling_Min_Axial_Load = 100.0;
    BucklingCtl.Buckling_Max_Axial_Load = 500.0;
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(Buckling_Trial_Thrust(k, 5), 100.0 * k);
    // One trial runs at the minimum load rather than at 0/0.
    EXPECT_EQ(Buckling_Trial_Thrust(1, 1), 100.0);
}

TEST(Buckling, TrialCountIsClampedToTheResultsTable) {
    Fresh();
    BucklingCtl.Num_Buckling_Steps = 150;
    EXPECT_EQ(Buckling_Trial_Count(), 101);
    BucklingCtl.Num_Buckling_Steps = -3;
    EXPECT_EQ(Buckling_Trial_Count(), 0);
}

// A head deflection with a simple pole, y = A/(Pcr - T) + B, is exactly a
// hyperbola of the fit: U = y - y(1) gives U/(T - T(1)) = b + a U with
// a = 1/(Pcr - T(1)) and b = A/(Pcr - T(1))^2, so the fit returns Pcr.
TEST(Buckling, FitRecoversTheAsymptoteOfASimplePole) {
    Fresh();
    const double A = 2.0e5, B = 0.03, Pcr = 8.0e5, T1 = 1.0e5;
    BucklingCtl.Buckling_Max_Axial_Load = 7.0e5;
    for (int k = 0; k < 7; ++k) {
        const double T = T1 + 1.0e5 * k;
        Point(T, A / (Pcr - T) + B);
    }
    const BucklingFit fit = Fit_Buckling_Hyperbola();
    EXPECT_TRUE(fit.fitted);
    EXPECT_TRUE(fit.asymptote);
    EXPECT_EQ(fit.points, 7);
    EXPECT_NEAR(fit.a, 1.0 / (Pcr - T1), 1e-9 / (Pcr - T1));
    EXPECT_NEAR(fit.b, A / ((Pcr - T1) * (Pcr - T1)), 1e-9 * A / ((Pcr - T1) * (Pcr - T1)));
    EXPECT_NEAR(fit.pcr, Pcr, 1e-6 * Pcr);
    EXPECT_NEAR(fit.r2, 1.0, 1e-12);
    // The last trial reached the maximum load, which lies below Pcr.
    EXPECT_EQ(fit.peak, 7.0e5);
    EXPECT_EQ(fit.capacity, 7.0e5);
}

struct CapacityCase {
    double max_load;
    double want;  // the rule: the peak thrust when the loads went beyond it, else min(max, Pcr)
};

TEST(Buckling, CapacityRules) {
    // Points of y = 1/(1000 - T): Pcr = 1000, trials 100..400.
    const CapacityCase cases[] = {{500.0, 400.0}, {400.0, 400.0}, {300.0, 300.0}};
    for (const CapacityCase& c : cases) {
        Fresh();
        BucklingCtl.Buckling_Max_Axial_Load = c.max_load;
        for (double T : {100.0, 200.0, 300.0, 400.0}) Point(T, 1.0 / (1000.0 - T));
        const BucklingFit fit = Fit_Buckling_Hyperbola();
        EXPECT_NEAR(fit.pcr, 1000.0, 1e-6);
        EXPECT_EQ(fit.capacity, c.want) << c.max_load;
    }
}

TEST(Buckling, PointsAfterASignChangeAreLeftOut) {
    Fresh();
    BucklingCtl.Buckling_Max_Axial_Load = 600.0;
    for (double T : {100.0, 200.0, 300.0, 400.0}) Point(T, 1.0 / (1000.0 - T));
    Point(500.0, -0.5);
    Point(600.0, 0.7);
    const BucklingFit fit = Fit_Buckling_Hyperbola();
    EXPECT_EQ(fit.points, 4);
    EXPECT_EQ(fit.peak, 400.0);
    EXPECT_EQ(fit.capacity, 400.0);
    EXPECT_NEAR(fit.pcr, 1000.0, 1e-6);
}

// Fewer than three points, weights that would divide by zero, and a
// straight response (a = 0) give no buckling load and the peak thrust as
// the capacity, never 0.
TEST(Buckling, NoFitGivesThePeakThrust) {
    Fresh();
    BucklingCtl.Buckling_Max_Axial_Load = 300.0;
    Point(100.0, 1.0);
    Point(200.0, 2.0);
    Point(300.0, -1.0);
    BucklingFit fit = Fit_Buckling_Hyperbola();
    EXPECT_FALSE(fit.fitted);
    EXPECT_EQ(fit.points, 2);
    EXPECT_EQ(fit.capacity, 200.0);

    Fresh();  // both loads reduced to one capacity: every thrust equal
    BucklingCtl.Buckling_Max_Axial_Load = 100.0;
    for (int k = 0; k < 4; ++k) Point(100.0, 1.0 + 0.1 * k);
    fit = Fit_Buckling_Hyperbola();
    EXPECT_FALSE(fit.fitted);
    EXPECT_EQ(fit.capacity, 100.0);
    EXPECT_TRUE(std::isfinite(fit.a) && std::isfinite(fit.b));

    Fresh();  // y = 1 + T/1024 (exact in binary): U/(T - T1) is constant, a = 0
    BucklingCtl.Buckling_Max_Axial_Load = 512.0;
    for (double T : {128.0, 256.0, 384.0, 512.0}) Point(T, 1.0 + T / 1024.0);
    fit = Fit_Buckling_Hyperbola();
    EXPECT_TRUE(fit.fitted);
    EXPECT_FALSE(fit.asymptote);
    EXPECT_EQ(fit.a, 0.0);
    EXPECT_EQ(fit.capacity, 512.0);

    Fresh();  // a stiffening response (a < 0) has no buckling asymptote either
    BucklingCtl.Buckling_Max_Axial_Load = 400.0;
    for (double T : {100.0, 200.0, 300.0, 400.0}) Point(T, std::sqrt(T));
    fit = Fit_Buckling_Hyperbola();
    EXPECT_LT(fit.a, 0.0);
    EXPECT_FALSE(fit.asymptote);
    EXPECT_EQ(fit.capacity, 400.0);
}

// Section 1 of type 4 with a nominal axial compression capacity of 500
// kips, recorded by the section analysis in pounds as the loads are (a 36 in
// drilled shaft's 4176.2 kips stand there as 4,176,202 lb): loads above
// 500,000 lb are reduced to it, with warning 356.
TEST(Buckling, LoadsAboveTheStructuralCapacityAreReduced) {
    struct Case {
        double lo, hi, want_lo, want_hi;
        const char* word;
    };
    const Case cases[] = {
        {600000.0, 900000.0, 500000.0, 500000.0, "minimum"},
        {100000.0, 900000.0, 100000.0, 500000.0, "maximum"},
        {100000.0, 400000.0, 100000.0, 400000.0, nullptr},
    };
    for (const Case& c : cases) {
        Fresh();
        Sections.i_Sect_Type(1) = kSectSteelPipe;
        Capacities.Sect_Nom_Axial_Compression(1) = 500000.0;
        BucklingCtl.Buckling_Min_Axial_Load = c.lo;
        BucklingCtl.Buckling_Max_Axial_Load = c.hi;
        std::vector<std::string> plot;
        const std::vector<std::string> rep = Capture([] { Limit_Buckling_Loads_To_Capacity(); }, plot);
        EXPECT_EQ(BucklingCtl.Buckling_Min_Axial_Load, c.want_lo);
        EXPECT_EQ(BucklingCtl.Buckling_Max_Axial_Load, c.want_hi);
        if (c.word == nullptr) {
            EXPECT_TRUE(rep.empty());
            EXPECT_EQ(Warn.i_WarningCount(kWarningBucklingAboveCapacity), 0);
            continue;
        }
        const std::string w = c.word;
        const std::string W = w == "minimum" ? "The minimum " : "The maximum ";
        const std::vector<std::string> want = {
            "", "", "",
            "WARNING:  The " + w + " compression loading specified for the pile buckling ",
            "          analysis exceeds the structural capacity of the pile. " + W,
            "          compression loading has been reduced to the axial compression ",
            "          capacity of the pile.", ""};
        EXPECT_EQ(rep, want);
        EXPECT_EQ(Warn.i_WarningCount(kWarningBucklingAboveCapacity), 1);
    }
    // Elastic sections, and a capacity that no section analysis computed,
    // limit nothing.
    Fresh();
    Sections.i_Sect_Type(1) = kSectSteelPipe;
    BucklingCtl.Buckling_Min_Axial_Load = 600000.0;
    Limit_Buckling_Loads_To_Capacity();
    EXPECT_EQ(BucklingCtl.Buckling_Min_Axial_Load, 600000.0);
}

// The report of three points of y = 1/(1000 - T) under head condition 0;
// every value written by the report's number writer by its magnitude rule.
TEST(Buckling, ReportAndRecords) {
    Fresh();
    BucklingCtl.i_Buckling_Head_Condition = 0;
    BucklingCtl.Buckling_Head_Shear = 1000.0;
    BucklingCtl.Buckling_Head_Moment = 5000.0;
    BucklingCtl.Buckling_Min_Axial_Load = 100.0;
    BucklingCtl.Buckling_Max_Axial_Load = 300.0;
    for (double T : {100.0, 200.0, 300.0}) Point(T, 1000.0 / (1000.0 - T), -2.0 * T, 0.5 * T);
    std::vector<std::string> plot;
    const std::vector<std::string> rep = Capture([] { Conclude_And_Write(); }, plot);
    // a = 1/(1000 - 100) = 1.1111e-3, b = 1000/900^2 = 1.2346e-3, Pcr = 1000.
    const std::vector<std::string> head = {
        "",
        std::string(80, '-'),
        std::string(24, ' ') + "Results of Pile Buckling Analysis",
        std::string(80, '-'),
        "",
        "Minimum Compression Loading for Pile Buckling Analysis =   100.000000 lbs",
        "Maximum Compression Loading for Pile Buckling Analysis =   300.000000 lbs",
        "Pile-head Condition 0, Shear Force and Moment",
        "Shear      =           1000. lbs",
        "Moment     =           5000. in-lb",
        "",
        "   Trial          Axial        Pile Head        Maximum        Maximum  ",
        "   Thrust         Thrust       Deflection       Moment          Shear   ",
        "   Number           lbs          inches         in-lbs           lbs    ",
        "------------   ------------   ------------   ------------   ------------",
        "       1         100.000000       1.111111    -200.000000      50.000000",
        "       2         200.000000       1.250000    -400.000000     100.000000",
        "       3         300.000000       1.428571    -600.000000     150.000000",
        "",
        "",
        "Hyperbolic Fit of Pile Buckling Behavior: Thrust Force = [y-y(1)]/(b+a[y-y(1)] + TF(y(1))",
        "",
        "Pile buckling capacity estimated from hyperbolic curve =  1000.000000 lbs",
        "Maximum axial thrust from analysis                     =   300.000000 lbs",
        "",
        "Axial Buckling capacity is limited by the axial structural capacity of the ",
        "pile.",
        "",
        "",
        "Axial Buckling capacity is limited by the peak axial thrust reached in the ",
        "buckling analysis.",
        "",
        "Fitting parameter a (slope)                            =     0.001111",
        "Fitting parameter b (intercept)                        =     0.001235",
        "Lateral pile deflection at minimum axial thrust, y(1)  =     1.111111 in",
        "R-squared for fitted curve                             =     1.000000",
    };
    ASSERT_GT(rep.size(), head.size());
    for (std::size_t i = 0; i < head.size(); ++i) EXPECT_EQ(rep[i], head[i]) << "line " << i;
    EXPECT_EQ(rep.back(), "");
    EXPECT_EQ(rep[rep.size() - 2], "axial thrust for which a solution was reported. ");

    ASSERT_EQ(plot.size(), 4u);
    EXPECT_EQ(plot[0].substr(0, 50), "    3  3.0000000E+02  1.1111111E-03  1.2345679E-03");
    EXPECT_EQ(plot[0].substr(119), "Line 17a: Num. Buckling points, Buckling capacity (lbs), a slope, "
                                   "b intercept");
    EXPECT_EQ(plot[2], "  2.0000000E+02  1.2500000E+00 -4.0000000E+02  1.0000000E+02" +
                           std::string(59, ' ') +
                           "Line 18: axial thrust (lbs), Ytop (in), Max Moment (in-lb), Max Shear(lbs)");
    EXPECT_NEAR(Buckling.Pcr, 1000.0, 1e-9);
}

// Moment share of a steel section: Mmax -600 in-lb against Mn = 1.2 in-kip,
// which the section analysis records in the pile's unit as 1200 in-lb, is
// 50 %; Mn = 0 writes no line.
// The head values are in the units of the loads (in-lb, kN-m) also after a
// section analysis, which leaves the moment label at in-kip for its own
// tables: a US head moment of 5000 in-lb printed as 5000 in-kip was 1000
// times too large.
TEST(Buckling, HeadMomentInTheUnitsOfTheLoadsAfterASectionAnalysis) {
    struct Case {
        int units, condition;
        const char* line;
    };
    const Case cases[] = {
        {1, 0, "Moment     =           5000. in-lb"},
        {1, 2, "Rot. Rest. =   5.0000000E+03 in-lb/Radian"},
        {2, 0, "Moment     =       5000.0000 kN-m"},
        {2, 2, "Rot. Rest. =   5.0000000E+03 kN-m/Radian"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Fresh(c.units);
        Units.Unit_Moment = c.units == 1 ? "in-kip" : "kN-m";  // as a section analysis leaves it
        BucklingCtl.i_Buckling_Head_Condition = c.condition;
        BucklingCtl.Buckling_Head_Shear = 1000.0;
        BucklingCtl.Buckling_Head_Moment = 5000.0;
        BucklingCtl.Buckling_Head_RotStiffness = 5000.0;
        BucklingCtl.Buckling_Min_Axial_Load = 100.0;
        BucklingCtl.Buckling_Max_Axial_Load = 300.0;
        for (double T : {100.0, 200.0, 300.0}) Point(T, 1000.0 / (1000.0 - T));
        std::vector<std::string> plot;
        const std::vector<std::string> rep = Capture([] { Write_Buckling_Results(); }, plot);
        EXPECT_GE(Find_Line(rep, c.line), 0);
    }
}

TEST(Buckling, MomentShareOfTheCapacity) {
    for (double mn : {1200.0, 0.0}) {
        Fresh();
        Sections.i_Sect_Type(1) = kSectSteelPipe;
        Thrusts.NominalMomentCapacity(1, 1) = mn;
        BucklingCtl.Buckling_Max_Axial_Load = 300.0;
        for (double T : {100.0, 200.0, 300.0}) Point(T, 1000.0 / (1000.0 - T), -2.0 * T, 0.5 * T);
        std::vector<std::string> plot;
        const std::vector<std::string> rep = Capture([] { Conclude_And_Write(); }, plot);
        const int at = Find_Line(rep, "Maximum moment is  50.00% of the plastic moment capacity of "
                                      "pile section 1");
        if (mn > 0.0) EXPECT_GE(at, 0);
        else EXPECT_LT(at, 0);
    }
}

TEST(Buckling, NoPointIsRuntimeError47) {
    Fresh(2);
    BucklingCtl.i_Buckling_Head_Condition = 1;
    std::vector<std::string> plot;
    const std::vector<std::string> rep = Capture([] { Conclude_And_Write(); }, plot);
    const std::vector<std::string> tail = {
        "Pile-head Condition 1, Shear Force and Pile-head Slope",
        "Shear      =           0.000 kN",
        "Slope      =         0.00000",
        "",
        "",
        "**** Runtime Error No. 47 ****",
        "",
        "Problem: No computations for pile buckling were successful.",
        "         This may be due to either no pile-head loading being specified or ",
        "         by specification of pile-head loading that is too high to obtain ",
        "         a solution.",
        "Solution: Please revise the input data for control of pile buckling analyses.",
        ""};
    ASSERT_GE(rep.size(), tail.size());
    const std::vector<std::string> got(rep.end() - long(tail.size()), rep.end());
    EXPECT_EQ(got, tail);
    ASSERT_EQ(plot.size(), 1u);
    EXPECT_EQ(plot[0], "    0  0.0000000E+00  0.0000000E+00" + std::string(84, ' ') +
                           "Line 18: Number of buckling points computed, Vtop, Mtop");
    EXPECT_EQ(Err.i_ErrorNumber, 247);
}

TEST(Buckling, TwoPointsReportNoBucklingLoad) {
    Fresh(2);
    BucklingCtl.Buckling_Max_Axial_Load = 200.0;
    Point(100.0, 0.01);
    Point(200.0, 0.02);
    std::vector<std::string> plot;
    const std::vector<std::string> rep = Capture([] { Conclude_And_Write(); }, plot);
    EXPECT_GE(Find_Line(rep, "No buckling load was found: the hyperbolic fit needs three or more points."), 0);
    EXPECT_LT(Find_Line(rep, "Pile buckling capacity estimated from hyperbolic curve =         0.00 kN"), 0);
    ASSERT_EQ(plot.size(), 3u);
    EXPECT_EQ(plot[0].substr(0, 20), "    2  2.0000000E+02");
    EXPECT_EQ(plot[0].substr(119), "Line 17a: Num. Buckling points, Buckling capacity (kN), a slope, "
                                   "b intercept");
    EXPECT_EQ(plot[1].substr(119), "Line 18: axial thrust (kN), Ytop (m), Max Moment (kN-m), Max Shear(kN)");
}

// Thrusts of 1E305..4E305 lb with head deflections 1, 2, 3 and 4 + 1E-9 in:
// U/(T - T(1)) is 1E-305 at the first two points and (1 + 3.3E-10)·1E-305
// at the third, so the fitted slope a is of order 1E-315, positive and
// below 1/1.8E308, and Pcr = T(1) + 1/a overflows. Such a fit is no result:
// runtime error 63, the points stay unprinted and the plot file gets the
// record of an analysis without a point.
TEST(Buckling, AFitBeyondTheRangeOfARealIsRuntimeError63) {
    Fresh();
    BucklingCtl.Buckling_Min_Axial_Load = 1.0e305;
    BucklingCtl.Buckling_Max_Axial_Load = 4.0e305;
    Point(1.0e305, 1.0);
    Point(2.0e305, 2.0);
    Point(3.0e305, 3.0);
    Point(4.0e305, 4.0 + 1.0e-9);
    const BucklingFit fit = Fit_Buckling_Hyperbola();
    EXPECT_TRUE(fit.asymptote);
    EXPECT_GT(fit.a, 0.0);
    EXPECT_LT(fit.a, 1.0e-308);
    EXPECT_TRUE(std::isinf(fit.pcr));

    std::vector<std::string> plot;
    std::vector<std::string> messages;
    TempDir dir;
    Unit7.Open((dir.path() / "p.txt").string());
    const std::vector<std::string> rep =
        Capture_Report([] { Conclude_And_Write(); }, false, &messages);
    Unit7.Close();
    plot = Read_Lines(dir.path() / "p.txt");
    const std::vector<std::string> box = {
        "**** Runtime Error No. 63 ****",
        "",
        "Problem:  The buckling capacity of the hyperbolic fit of the pile buckling analysis is "
        "not a finite number.",
        "          The pile buckling analysis has no solution.",
        "Solution: Check the input values of the pile, the soil and the loading for",
        "          values out of all proportion."};
    const int at = Find_Line(rep, box[0]);
    ASSERT_GE(at, 2);
    EXPECT_EQ(rep[std::size_t(at) - 1], "");
    ASSERT_EQ(rep.size(), std::size_t(at) + box.size());
    EXPECT_EQ(std::vector<std::string>(rep.begin() + at, rep.end()), box);
    EXPECT_EQ(messages, box);
    for (const std::string& l : rep) EXPECT_EQ(l.find("Infinity"), std::string::npos) << l;
    ASSERT_EQ(plot.size(), 1u);
    EXPECT_EQ(plot[0], "    0  0.0000000E+00  0.0000000E+00" + std::string(84, ' ') +
                           "Line 18: Number of buckling points computed, Vtop, Mtop");
    EXPECT_EQ(Err.i_ErrorNumber, 263);
}

} // namespace
} // namespace quarn::test
