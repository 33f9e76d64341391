// LRFD: the echo of the loading groups with the factored loads and thrust
// list formed before it, the performance table with its marks and warning
// 400, the capacity-usage summary, and a whole LRFD run against a
// conventional run of the same factored loads. Expected report lines are written by hand from the
// layout texts and column rules; numbers are worked out by hand (or by the
// short calculation given beside them).
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "common/error_numbers.hpp"
#include "common/global_tables.hpp"
#include "common/load_tables.hpp"
#include "common/model_keys.hpp"
#include "common/mphi_tables.hpp"
#include "common/node_arrays.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/pile_sections.hpp"
#include "common/result_tables.hpp"
#include "common/control_tables.hpp"
#include "common/math_constants.hpp"
#include "common/warning_register.hpp"
#include "driver/units.hpp"
#include "solution/lrfd_loads.hpp"
#include "solution/lrfd_performance.hpp"
#include "report/report_writer.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

constexpr double kPi = 3.141592653589793;

class LRFDTest : public ::testing::Test {
protected:
    void SetUp() override { Start(1); }
    void TearDown() override { Reset_Global_Tables(); }
    static void Start(int units) {
        Reset_Global_Tables();
        Fill_Model_Keys();
        Opt.IUNITS = units;
        Opt.b_LRFD = true;
        Set_Unit_Labels(units);
        Consts.Pi = kPi;
    }
};

// A 10-character piece centred in a field of 12.
std::string C12(const std::string& ten) { return " " + ten + " "; }

void Set_Combination(int c, double phi_m, double phi_v, std::vector<double> factors) {
    for (std::size_t k = 0; k < factors.size(); ++k) Combos.LRFDCombo_Factor(int(k) + 1, c) = factors[k];
    Combos.LRFDCombo_PhiMoment(c) = phi_m;
    Combos.LRFDCombo_PhiShear(c) = phi_v;
}

// ---------------------------------------------------------------------------
// Loading-groups echo

// One live load H = 625 lb, M = 1000 in-lb, V = 3125 lb; one combination
// without dead load and 1.6 on live load: H = 1000, M = 1600, V = 5000.
void Set_Live_Load_Combination() {
    LRFDLoads.Num_LRFD_Loads = 1;
    LRFDLoads.i_LRFDLoad_Category(1) = 2;
    LRFDLoads.LRFDLoad_HForce(1) = 625.0;
    LRFDLoads.LRFDLoad_Moment(1) = 1000.0;
    LRFDLoads.LRFDLoad_Axial(1) = 3125.0;
    Combos.Num_LRFD_Combinations = 1;
    Set_Combination(1, 0.9, 0.75, {0.0, 1.6});
    Combos.LRFDCombo_Name(1) = "Strength I";
}

TEST_F(LRFDTest, ATenDegreeBatterTurnsTheFactoredLoads) {
    Set_Live_Load_Combination();
    BatterSlope.PileBatterAngle = 10.0 * kPi / 180.0;
    Form_LRFD_Loads();
    const auto report = Capture_Report([] { Write_LRFD_Loading_Groups(); });
    // The dead-load factor is 0: the line goes on directly with " +".
    EXPECT_GE(Find_Line(report, "Factored Load =  + 1.60*LL "), 0);
    EXPECT_GE(Find_Line(report, "Factored Horizontal Force =                  1000.00 lbs"), 0);
    EXPECT_GE(Find_Line(report, "Factored Vertical Force   =                  5000.00 lbs"), 0);
    EXPECT_GE(Find_Line(report, "Factored Moment           =                  1600.00 in-lbs"), 0);
    EXPECT_GE(Find_Line(report, "Pile PileBatter =  10.000 degrees"), 0);
    // cos 10 deg = 0.98481, sin 10 deg = 0.17365.
    EXPECT_GE(Find_Line(report, "   T(1,1) =  Cos(PileBatter) =   0.9848   T(1,2) = Sin(PileBatter) =   0.1736"), 0);
    EXPECT_GE(Find_Line(report, "   T(2,1) = -Sin(PileBatter) =  -0.1736   T(2,2) = Cos(PileBatter) =   0.9848"), 0);
    // shear = cos H + sin V = 984.8078 + 868.2409 = 1853.0486;
    // axial = -sin H + cos V = -173.6482 + 4924.0388 = 4750.3906.
    const double shear = 1853.0486413468598;
    const double axial = 4750.390587394109;
    EXPECT_NEAR(LRFD.LRFDCombo_Shear(1), shear, 1e-9);
    EXPECT_NEAR(LRFD.LRFDCombo_Axial(1), axial, 1e-9);
    EXPECT_DOUBLE_EQ(LRFD.LRFDCombo_Moment(1), 1600.0);
    EXPECT_TRUE(LRFD.b_LRFD_Battered);
    const std::string row = "        1       " + std::string(12, ' ') + "1853.05" +
                            std::string(12, ' ') + "1600.00" + std::string(12, ' ') + "4750.39" +
                            std::string(Combos.LRFDCombo_Name(1).view());
    EXPECT_GE(Find_Line(report, row), 0);
    // The thrust is the turned axial force over phi = 0.9: 5278.212 lb,
    // stored as 5.278212 kips.
    EXPECT_GE(Find_Line(report, "   1        5278.212"), 0);
    EXPECT_NEAR(Thrusts.Thrust_Table(1), axial / 0.9 / 1000.0, 1e-12);
    EXPECT_EQ(Thrusts.Num_Thrust_Values, 1);
}

TEST_F(LRFDTest, WithoutBatterTheLoadsStayHorizontalAndVertical) {
    Set_Live_Load_Combination();
    BatterSlope.PileBatterAngle = 1e-6;  // at the limit: no batter
    Opt.b_Narrow_Report = true;
    Form_LRFD_Loads();
    const auto report = Capture_Report([] { Write_LRFD_Loading_Groups(); });
    EXPECT_LT(Find_Line(report, "Factored Loads Transformed for Pile Batter by Load Combination:"), 0);
    EXPECT_EQ(LRFD.LRFDCombo_Shear(1), 1000.0);
    EXPECT_EQ(LRFD.LRFDCombo_Axial(1), 5000.0);
    EXPECT_FALSE(LRFD.b_LRFD_Battered);
    // Narrow: no summary of factors, and the totals have no name column.
    EXPECT_LT(Find_Line(report, "Summary of Load and Resistance Factors:"), 0);
    EXPECT_GE(Find_Line(report, "        1                   1000.00            1600.00            5000.00"), 0);
    EXPECT_GE(Find_Line(report, "   Combination       Horiz. Force          Moment           Vert. Force  "), 0);
}

TEST_F(LRFDTest, TheLoadsTableNamesEachCategoryAndSumsThem) {
    Start(2);
    LRFDLoads.Num_LRFD_Loads = 2;
    LRFDLoads.i_LRFDLoad_Category(1) = 1;
    LRFDLoads.LRFDLoad_HForce(1) = 10.0;
    LRFDLoads.i_LRFDLoad_Category(2) = 1;
    LRFDLoads.LRFDLoad_HForce(2) = 2.4;
    LRFDLoads.LRFDLoad_Axial(2) = 100.0;
    LRFDLoads.Num_LRFDLoad_DistPoints(2) = 2;
    LRFDLoads.LRFDLoad_DistDepth(2, 2) = 3.0;
    LRFDLoads.LRFDLoad_DistValue(2, 2) = 1.5;
    Combos.Num_LRFD_Combinations = 1;
    Set_Combination(1, 0.9, 0.75, {1.25});
    Combos.LRFDCombo_Name(1) = "Service";
    Form_LRFD_Loads();
    const auto report = Capture_Report([] { Write_LRFD_Loading_Groups(); });
    EXPECT_GE(Find_Line(report, "   1    Dead Load   (DL)         10.00          0.00          0.00        0"), 0);
    EXPECT_GE(Find_Line(report, "Number of Distributed Loading Points Input for Load Group 2 = 2"), 0);
    EXPECT_GE(Find_Line(report, "   2                 3.00                 1.50"), 0);
    // Dead loads: 10 + 2.4 = 12.4 kN of 2 loads; factored 1.25 x 12.4 = 15.5.
    EXPECT_GE(Find_Line(report, "Dead Loads   (DL)         12.40          0.00        100.00         2"), 0);
    EXPECT_GE(Find_Line(report, "Factored Load =  1.25*DL "), 0);
    EXPECT_GE(Find_Line(report, "Factored Horizontal Force =                    15.50 kN"), 0);
    std::string factors = "  1    1.25";  // I3, one blank, F7.2
    for (int k = 2; k <= 13; ++k) factors += "    -- ";
    factors += "   0.90   0.75   " + std::string(Combos.LRFDCombo_Name(1).view());
    EXPECT_GE(Find_Line(report, factors), 0) << factors;
}

// ---------------------------------------------------------------------------
// Performance table

// Two sections: 1 a moment-curvature section with a shear capacity of
// 10000 lb, 2 an elastic one; two combinations, the second without a
// converged solution.
void Set_Two_Sections() {
    Opt.i_Analysis_Type = Keys.i_Analysis_Full;
    Cases.Num_Load_Cases = 2;
    Sections.Num_Pile_Sections = 2;
    Sections.i_Sect_Type(1) = 1;
    Sections.Sect_Shear_Capacity(1) = 10000.0;
    Sections.b_Sect_Shear_Given(1) = true;
    Sections.i_Sect_Type(2) = kSectElastic;
    LRFD.Num_LRFD_Thrusts = 2;
    LRFD.LRFD_Axial_Thrusts(1) = 10.0;  // kips
    LRFD.LRFD_Axial_Thrusts(2) = 30.0;
    Thrusts.NominalMomentCapacity(1, 1) = 1.0e6;  // in-lb
    Thrusts.NominalMomentCapacity(2, 1) = 2.0e6;
    Set_Combination(1, 0.9, 0.75, {1.0});
    Set_Combination(2, 0.9, 0.75, {1.0});
    Combos.LRFDCombo_Name(1) = "Strength I";
    Combos.LRFDCombo_Name(2) = "Extreme";
    // Combination 1: P = 18000 lb = 0.9 x 20 kips, halfway: phi Mn = 0.9 x
    // 1.5e6 = 1350000 in-lb, developed exactly that; shear 7500 lb against
    // 0.75 x 10000 = 7500. Both fractions are exactly 1.0.
    LRFD.LRFDCombo_Axial(1) = 18000.0;
    Results.b_Case_Converged(1) = true;
    Results.CaseHeadDeflection(1) = 0.1;
    Results.CaseHeadRotation(1) = -0.002;
    SectionMaxima.MaxMomentBySectionCase(1, 1) = 1350000.0;
    SectionMaxima.MaxShearBySectionCase(1, 1) = 7500.0;
    SectionMaxima.MaxMomentBySectionCase(2, 1) = -25000.0;
    SectionMaxima.MaxShearBySectionCase(2, 1) = 300.0;
    Results.b_Case_Converged(2) = false;
}

LRFDPerfLayout Wide_Columns(bool shear) {
    const std::vector<int> codes = shear ? std::vector<int>{1, 2, 3, 4, 5, 6, 7, 12, 13, 8, 14, 15, 9, 10, 11, 16}
                                         : std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 17, 17, 17, 17, 17};
    LRFDPerfLayout layout;
    for (int p = 1; p <= kLRFDPerfPositions; ++p) layout.column(p) = codes[std::size_t(p - 1)];
    layout.field_width = 12;
    layout.gap = 1;
    return layout;
}

TEST_F(LRFDTest, WideTableWithShearMarksAFractionOfOneAsFail) {
    Set_Two_Sections();
    const LRFDPerfLayout layout = Wide_Columns(true);
    Form_Performance();
    const auto report = Capture_Report([&layout] {
        Write_LRFD_Performance_Table(layout);
        Write_Max_Capacity_Usage();
    });
    const std::string b12(12, ' ');
    const std::string d12(12, '-');
    const std::string name1 = std::string(Combos.LRFDCombo_Name(1).view().substr(0, 45));
    // Codes 1, 2, 3, 4, 5, 6, 7, 12, 13, 8, 14, 15, 9, 10, 11; width 12, gap 1.
    // The name column's heading is 44 blanks on every line but the fourth,
    // whose title and the rule under it are 45 wide.
    const std::vector<std::string> want = {
        Columns({"    ", "       ", b12, C12(" Factored "), C12("  Maximum "), C12("Fact. Mom."),
                 C12(" Pass/Fail"), b12, C12(" Factored "), C12("  Maximum "), C12("Fac. Shear"),
                 C12(" Pass/Fail"), b12, b12, std::string(44, ' ')}, 1),
        Columns({"Load", "       ", C12("Resistance"), C12("  Moment  "), C12("  Moment  "),
                 C12(" Fraction "), C12(" for LRFD "), C12("Resistance"), C12("   Shear  "),
                 C12("   Shear  "), C12(" Fraction "), C12(" for LRFD "), C12(" Pile-top "),
                 C12(" Pile-top "), std::string(44, ' ')}, 1),
        Columns({"Case", "Section", C12("  Factor  "), C12(" Capacity "), C12(" Developed"),
                 C12(" Developed"), C12("  Moment  "), C12("  Factor  "), C12(" Capacity "),
                 C12(" Developed"), C12(" Developed"), C12("   Shear  "), C12("Deflection"),
                 C12(" Rotation "), std::string(44, ' ')}, 1),
        Columns({" No.", "  No.  ", C12("for Moment"), C12("of Section"), C12("in Section"),
                 C12("in Section"), C12("of Section"), C12(" for Shear"), C12("of Section"),
                 C12("in Section"), C12("in Section"), C12("in Section"), C12(" Developed"),
                 C12(" Developed"), "        Name of Load Case Combination        "}, 1),
        Columns({"    ", "       ", b12, C12("  in-lbs  "), C12("  in-lbs  "), b12, b12, b12,
                 C12("    lbs   "), C12("    lbs   "), b12, b12, C12("  inches  "),
                 C12("  Radians "), std::string(44, ' ')}, 1),
        Columns({"----", "-------", d12, d12, d12, d12, d12, d12, d12, d12, d12, d12, d12, d12,
                 std::string(45, '-')}, 1),
        // Numbers by magnitude in width 12: above 1000 F11.0, 0.001 to 1000 F11.6.
        Columns({"  1 ", "   1   ", C12("   0.90   "), "    1350000.", "    1350000.",
                 "    1.000000", C12("   FAIL   "), C12("   0.75   "), "       7500.",
                 "       7500.", "    1.000000", C12("   FAIL   "), "    0.100000", "   -0.002000",
                 name1}, 1),
        Columns({"    ", "   2   ", C12("   0.90   "), C12(" Infinite "), "     -25000.",
                 C12("    N/A   "), C12("    N/A   "), C12("   0.75   "), C12(" Infinite "),
                 "  300.000000", C12("    N/A   "), C12("    N/A   "), "    0.100000",
                 "   -0.002000", name1}, 1),
        "  2     1    Not analysed: the load case of this combination has no solution.",
        "        2    Not analysed: the load case of this combination has no solution.",
        "",
        "2 LRFD load combinations have failed.",
        "1 LRFD load combinations were not analysed: their load cases have no solution.",
        "",
        "",
        "The load case and pile section with the greatest level of developed moment ",
        "capacity:",
        "",
        "LRFD Load Case No.                    = 1",
        "Pile Section No.                      = 1",
        "Maximum Developed Bending Moment      = 1350000. in-lbs",
        "Factored Moment Capacity at Node      = 1350000. in-lbs",
        "Fraction of Allowable Moment Capacity = 1.0000",
        "",
        "",
        "The load case and pile section with the greatest level of developed shear ",
        "capacity:",
        "",
        "LRFD Load Case No.                    = 1",
        "Pile Section No.                      = 1",
        "Node Number of Maximum Shear Force    = 1",
        "Depth of Maximum Developed Shear      = 0.00 ft",
        "Maximum Developed Shear Force         = 7500.00 lbs",
        "Factored Shear Capacity at Node       = 7500.00 lbs",
        "Fraction of Allowable Shear Capacity  = 1.0000",
    };
    EXPECT_EQ(report, want);
    EXPECT_EQ(Warn.i_WarningCount(kWarningLRFDFailure), 2);
    EXPECT_EQ(Perf.Num_LRFD_Fail_Entries, 2);
    EXPECT_TRUE(Perf.b_LRFDPerf_Moment_Fails(1, 1));
    EXPECT_TRUE(Perf.b_LRFDPerf_Shear_Fails(1, 1));
    EXPECT_DOUBLE_EQ(Perf.LRFDPerf_Moment_Capacity(1, 1), 1350000.0);
}

TEST_F(LRFDTest, NarrowReportGivesAMomentAndAShearTableEachWithItsCount) {
    Set_Two_Sections();
    Opt.b_Narrow_Report = true;
    Form_Performance();
    const auto report = Capture_Report([] { Write_Pile_Head_Summary(); });
    int counts = 0;
    for (const std::string& line : report)
        if (line == "1 LRFD load combinations have failed.") ++counts;
    EXPECT_EQ(counts, 2);
    // The shear table's heading (codes 1, 2, 12, 13, 8, 15; gap 4).
    EXPECT_GE(Find_Line(report, Columns({" No.", "  No.  ", C12(" for Shear"), C12("of Section"),
                                         C12("in Section"), C12("in Section")}, 4)), 0);
    EXPECT_EQ(Warn.i_WarningCount(kWarningLRFDFailure), 2);
}

// The heading of the shear usage, and its line of section 2.
const char* const kShearUsage = "The load case and pile section with the greatest level of developed shear ";
const char* const kUsageOfSection2 = "Pile Section No.                      = 2";

// The judgement registers the LRFD warning once for each FAIL mark the
// summary writes, and writing the summary, once or twice, registers none.
// Section 2 becomes a moment-curvature section whose moment passes (25000
// against 1350000 in-lb) and, where it has a shear capacity of 100 lb,
// whose shear fails (300 lb against 0.75 x 100). Shear is judged, with its
// columns and FAIL marks, wherever some section has a shear capacity: with
// section 1's own (section 1's moment and shear fail too), with section 2's
// alone (section 1's shear is N/A), and not at all without either.
TEST_F(LRFDTest, TheJudgementRegistersOneWarningPerFailMarkAndTheSummaryNone) {
    struct Case {
        const char* what;
        bool narrow, shear_of_1, shear_of_2;
        int marks;
    };
    const Case cases[] = {
        {"wide, both sections' shear", false, true, true, 3},
        {"narrow, both sections' shear", true, true, true, 3},
        {"wide, section 2's shear alone", false, false, true, 2},
        {"narrow, section 2's shear alone", true, false, true, 2},
        {"wide, no shear capacity", false, false, false, 1},
        {"narrow, no shear capacity", true, false, false, 1},
    };
    for (const Case& c : cases) {
        Start(1);
        Set_Two_Sections();
        Opt.b_Narrow_Report = c.narrow;
        Sections.b_Sect_Shear_Given(1) = c.shear_of_1;
        Sections.i_Sect_Type(2) = 1;
        Sections.Sect_Shear_Capacity(2) = c.shear_of_2 ? 100.0 : 0.0;
        Sections.b_Sect_Shear_Given(2) = c.shear_of_2;
        Thrusts.NominalMomentCapacity(1, 2) = 1.0e6;
        Thrusts.NominalMomentCapacity(2, 2) = 2.0e6;
        Form_Performance();
        EXPECT_EQ(Perf.b_LRFDPerf_Shear_Fails(2, 1), c.shear_of_2) << c.what;
        EXPECT_FALSE(Perf.b_LRFDPerf_Moment_Fails(2, 1)) << c.what;
        EXPECT_EQ(Perf.b_LRFDPerf_Shear_Judged, c.shear_of_1 || c.shear_of_2) << c.what;
        EXPECT_EQ(Warn.i_WarningCount(kWarningLRFDFailure), c.marks) << c.what;
        for (int pass = 1; pass <= 2; ++pass) {
            const auto report = Capture_Report([] { Write_Pile_Head_Summary(); });
            int fails = 0;
            for (const std::string& line : report)
                for (std::size_t at = line.find("   FAIL   "); at != std::string::npos;
                     at = line.find("   FAIL   ", at + 1))
                    ++fails;
            EXPECT_EQ(fails, c.marks) << c.what << " pass " << pass;
            EXPECT_EQ(Warn.i_WarningCount(kWarningLRFDFailure), c.marks) << c.what << " pass " << pass;
            // The shear usage stands beside the shear columns.
            const int usage = Find_Line(report, kShearUsage);
            EXPECT_EQ(usage >= 0, c.shear_of_1 || c.shear_of_2) << c.what;
            if (c.shear_of_2 && !c.shear_of_1 && usage >= 0) {
                EXPECT_EQ(report[std::size_t(usage + 4)], kUsageOfSection2) << c.what;
            }
        }
    }
}

TEST_F(LRFDTest, UnjudgedSectionsShowNAWithANoteAndNoPassClaim) {
    Set_Two_Sections();
    // Section 2 becomes a moment-curvature section without a shear capacity,
    // in a run without the section pass: no capacity to judge either by.
    Sections.i_Sect_Type(2) = 1;
    Opt.i_Analysis_Type = 0;
    SectionMaxima.MaxMomentBySectionCase(1, 1) = 1.0;
    SectionMaxima.MaxShearBySectionCase(1, 1) = 1.0;
    const LRFDPerfLayout layout = Wide_Columns(true);
    Form_Performance();
    const auto report = Capture_Report([&layout] { Write_LRFD_Performance_Table(layout); });
    EXPECT_GE(Find_Line(report, "All judged LRFD load combinations and pile sections have passed."), 0);
    EXPECT_LT(Find_Line(report, "All LRFD load combinations have passed for all pile sections."), 0);
    EXPECT_GE(Find_Line(report, "N/A: the capacity of this section is computed only with nonlinear "
                                "bending stiffness (ComputeEIOnly NO)."), 0);
    EXPECT_GE(Find_Line(report, "N/A in the shear columns: the input gives this section no shear capacity."), 0);
    EXPECT_EQ(Warn.i_WarningCount(kWarningLRFDFailure), 0);
    // Section 1's shear is judged from the input: 1 / 7500 passes.
    EXPECT_NEAR(Perf.LRFDPerf_Shear_Fraction(1, 1), 1.0 / 7500.0, 1e-15);
}

TEST_F(LRFDTest, ASectionOfUserCurvesReadsItsCapacityAtItsOwnThrusts) {
    Set_Two_Sections();
    // Section 1 of user curves at 5 and 15 kips with Mn 1e6 and 3e6 in-lb;
    // the run's list (10, 30 kips) would put P = 9000 lb = 0.9 x 10 kips
    // below its first thrust. Its own list puts P / 0.9 = 10 kips halfway:
    // 0.9 x 2e6 = 1.8e6 in-lb.
    Sections.i_Sect_Type(1) = kSectUserCurves;
    Thrusts.Num_Section_Thrusts(1) = 2;
    Thrusts.Section_Thrust_Table(1, 1) = 5.0;
    Thrusts.Section_Thrust_Table(2, 1) = 15.0;
    Thrusts.NominalMomentCapacity(1, 1) = 1.0e6;
    Thrusts.NominalMomentCapacity(2, 1) = 3.0e6;
    LRFD.LRFDCombo_Axial(1) = 9000.0;
    Form_Performance();
    EXPECT_NEAR(Perf.LRFDPerf_Moment_Capacity(1, 1), 1.8e6, 1e-6);
}

TEST_F(LRFDTest, ElasticPlasticShapesTakeTheirCapacityFromNodeOrThrust) {
    // H-piles (4, 5) read the nominal capacity at the combination's thrust
    // (position 2: 3e6 in-lb); every other shape the plastic moment of the
    // node of greatest moment (node 3: 2e6 in-lb). phi = 0.9.
    struct Case {
        int shape;
        double want;
    };
    const Case cases[] = {{4, 2.7e6}, {5, 2.7e6}, {1, 1.8e6}, {2, 1.8e6}, {3, 1.8e6},
                          {6, 1.8e6}, {7, 1.8e6}, {9, 1.8e6}};
    for (const Case& c : cases) {
        Start(1);
        Set_Two_Sections();
        Sections.i_Sect_Type(1) = kSectElasticPlastic;
        Sections.i_Sect_Shape(1) = c.shape;
        LRFD.i_LRFDCombo_Thrust(1) = 2;
        Thrusts.NominalMomentCapacity(2, 1) = 3.0e6;
        SectionMaxima.i_NodeOfMaxMoment(1, 1) = 3;
        Capacities.NodeMomentCapacity(3) = 2.0e6;
        Form_Performance();
        EXPECT_NEAR(Perf.LRFDPerf_Moment_Capacity(1, 1), c.want, 1e-6) << c.shape;
    }
}

TEST_F(LRFDTest, WithoutAConvergedCombinationNothingIsClaimed) {
    Set_Two_Sections();
    Results.b_Case_Converged(1) = false;
    const LRFDPerfLayout layout = Wide_Columns(true);
    Form_Performance();
    const auto report = Capture_Report([&layout] {
        Write_LRFD_Performance_Table(layout);
        Write_Max_Capacity_Usage();
    });
    const std::vector<std::string> tail(report.end() - 2, report.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"", "No LRFD load combination has a converged solution."}));
    EXPECT_EQ(Warn.i_WarningCount(kWarningLRFDFailure), 0);
}

TEST_F(LRFDTest, ATaperedSectionReportsItsNodeOfGreatestUsage) {
    Opt.i_Analysis_Type = Keys.i_Analysis_Full;
    Cases.Num_Load_Cases = 1;
    Sections.Num_Pile_Sections = 1;
    Sections.i_Sect_Type(1) = kSectElasticPlastic;
    Sections.i_Sect_Shape(1) = 1;
    Sections.b_Sect_Tapered(1) = true;
    SectionNodes.i_FirstNodeOfSection(1) = 1;
    SectionNodes.i_LastNodeOfSection(1) = 3;
    Set_Combination(1, 1.0, 1.0, {1.0});
    Results.b_Case_Converged(1) = true;
    // Ratios 900/1000 = 0.9, 100/800, 100/600: node 1 stays the greatest.
    const double cap[3] = {1000.0, 800.0, 600.0};
    const double mom[3] = {900.0, 100.0, 100.0};
    for (int i = 1; i <= 3; ++i) {
        Capacities.NodeMomentCapacity(i) = cap[i - 1];
        NodeResults.CaseNodeMoment(i, 1) = mom[i - 1];
        Nodes.NodeDepth(i) = (i - 1) * 12.0;
    }
    const LRFDPerfLayout layout = Wide_Columns(false);
    Form_Performance();
    const auto report = Capture_Report([&layout] {
        Write_LRFD_Performance_Table(layout);
        Write_Max_Capacity_Usage();
    });
    const std::vector<std::string> tail(report.end() - 7, report.end());
    const std::vector<std::string> want = {
        "LRFD Load Case No.                    = 1",
        "Pile Section No.                      = 1  (Note this section is tapered)",
        "Node Number of Max. Developed Moment  = 1",
        "Depth of Maximum Developed Moment     = 0.00 ft",
        "Maximum Developed Bending Moment      = 900. in-lbs",
        "Factored Moment Capacity at Node      = 1000. in-lbs",
        "Fraction of Allowable Moment Capacity = 0.9000",
    };
    EXPECT_EQ(tail, want);
    EXPECT_EQ(Perf.LRFDPerf_Max_Moment_Node(1, 1), 1);
}

TEST_F(LRFDTest, TheUsageSummaryGivesTheNumbersOfAnyMomentCurvatureSection) {
    Cases.Num_Load_Cases = 1;
    Sections.Num_Pile_Sections = 1;
    Sections.i_Sect_Type(1) = 1;
    Results.b_Case_Converged(1) = true;
    Perf.LRFDPerf_Max_Moment(1, 1) = 12345.0;
    Perf.LRFDPerf_Moment_Capacity(1, 1) = 15431.25;
    Perf.LRFDPerf_Moment_Fraction(1, 1) = 0.8;
    const auto report = Capture_Report([] { Write_Max_Capacity_Usage(); });
    const std::vector<std::string> want = {
        "", "",
        "The load case and pile section with the greatest level of developed moment ",
        "capacity:",
        "",
        "LRFD Load Case No.                    = 1",
        "Pile Section No.                      = 1",
        // F15.0: the whole number and the point.
        "Maximum Developed Bending Moment      = 12345. in-lbs",
        "Factored Moment Capacity at Node      = 15431. in-lbs",
        "Fraction of Allowable Moment Capacity = 0.8000",
    };
    EXPECT_EQ(report, want);
}

// ---------------------------------------------------------------------------
// Whole runs

// An elastic pile (EI = 29e6 x 1000 lb-in^2, 100 ft) in a subgrade of
// Es = 2400 lb/in^2: two LRFD combinations analysed, and the same pile
// with their factored loads as conventional load cases, give the same
// pile-head deflections and moments. Both agree with the long-pile closed
// form y = 2 beta (H + beta M) / Es, beta = (Es / 4 EI)^(1/4).
TEST(LRFDRun, TwoCombinationsMatchTheConventionalRunOfTheirFactoredLoads) {
    const RunOutput lrfd = Run_Fixture("lrfd/elastic_two_combinations.qin");
    ASSERT_EQ(lrfd.result, 0);
    double y[2], m[2];
    for (int j = 1; j <= 2; ++j) {
        ASSERT_TRUE(Results.b_Case_Converged(j));
        y[j - 1] = Results.CaseHeadDeflection(j);
        m[j - 1] = Results.CaseMaxMoment(j);
    }
    // Factored: 1.25 DL + 1.75 LL = 8500 lb, 125000 in-lb, 42500 lb;
    // 0.9 DL = 3600 lb, 90000 in-lb, 18000 lb.
    std::string input = Read_Fixture("lrfd/elastic_two_combinations.qin");
    input.replace(input.find("UseLRFD YES"), 11, "UseLRFD NO");
    input.replace(input.find("LRFD LOADS"), input.find("END\n", input.find("LRFD LOADS")) -
                                                input.find("LRFD LOADS"),
                  "LOADING\n2\n1 1 8500.0 125000.0 42500.0 1 1\n2 1 3600.0 90000.0 18000.0 1 1\n");
    const RunOutput conventional = Run_Input(input);
    ASSERT_EQ(conventional.result, 0);
    const double beta = std::pow(2400.0 / (4.0 * 29.0e6 * 1000.0), 0.25);
    const double H[2] = {8500.0, 3600.0};
    const double M[2] = {125000.0, 90000.0};
    for (int j = 1; j <= 2; ++j) {
        EXPECT_DOUBLE_EQ(Results.CaseHeadDeflection(j), y[j - 1]) << j;
        EXPECT_DOUBLE_EQ(Results.CaseMaxMoment(j), m[j - 1]) << j;
        const double closed = 2.0 * beta * (H[j - 1] + beta * M[j - 1]) / 2400.0;
        EXPECT_NEAR(y[j - 1], closed, 0.005 * closed) << j;
    }
    // The thrust list of the run: 18000 / 0.9 = 20000 and 42500 / 0.9 =
    // 47222.222 lb.
    EXPECT_GE(Find_Line(lrfd.report, "   1       20000.000"), 0);
    EXPECT_GE(Find_Line(lrfd.report, "   2       47222.222"), 0);
    EXPECT_GE(Find_Line(lrfd.report, "All LRFD load combinations have passed for all pile sections."), 0);
    // The summary row of combination 1 carries its factored loads (width
    // 14, above 1000 without decimals).
    bool row = false;
    for (const std::string& line : lrfd.report)
        row = row || line.rfind("  1            8500.         125000.          42500.", 0) == 0;
    EXPECT_TRUE(row);
}

// Soft clay, 30 iterations and a tolerance of 1e-10 in: neither combination
// converges, no row claims anything, and the run ends with cases without
// solution.
TEST(LRFDRun, CombinationsWithoutSolutionAreNotJudged) {
    const RunOutput out = Run_Fixture("lrfd/soft_clay_no_solution.qin");
    EXPECT_EQ(out.result, kResultNoSolution);
    EXPECT_GE(Find_Line(out.report, "No LRFD load combination has a converged solution."), 0);
    EXPECT_GE(Find_Line(out.report, "  1     1    Not analysed: the load case of this combination has no solution."), 0);
    EXPECT_LT(Find_Line(out.report, "All LRFD load combinations have passed for all pile sections."), 0);
}

// A factored distributed load: 1.25 x 8 lb/in over the top 240 in, with
// 1.25 x 1000 lb at the head, against the conventional run of 10 lb/in over
// the top 20 ft and 1250 lb.
TEST(LRFDRun, AFactoredDistributedLoadActsAsTheConventionalOne) {
    const RunOutput lrfd = Run_Fixture("lrfd/elastic_distributed_load.qin");
    ASSERT_EQ(lrfd.result, 0);
    ASSERT_TRUE(Results.b_Case_Converged(1));
    const double y = Results.CaseHeadDeflection(1);
    const double m = Results.CaseMaxMoment(1);
    EXPECT_GE(Find_Line(lrfd.report, "Distributed Lateral Loads for LRFD:"), 0);

    std::string input = Read_Fixture("lrfd/elastic_distributed_load.qin");
    input.replace(input.find("UseLRFD YES"), 11, "UseLRFD NO\nUseDistributedLoading ONE");
    const std::size_t from = input.find("LRFD LOADS");
    input.replace(from, input.find("END\n", from) - from,
                  "LOADING\n1\n1 1 1250.0 0.0 0.0 1 1\n2\n1 0.0 10.0\n2 20.0 10.0\n");
    const RunOutput conventional = Run_Input(input);
    ASSERT_EQ(conventional.result, 0);
    ASSERT_TRUE(Results.b_Case_Converged(1));
    EXPECT_NEAR(Results.CaseHeadDeflection(1), y, 1e-9 * std::fabs(y));
    EXPECT_NEAR(Results.CaseMaxMoment(1), m, 1e-9 * std::fabs(m));
    // The distributed load adds to the head shear alone: more deflection
    // than 2 beta H / Es = 2 x 0.0119929 x 1250 / 2400 = 0.01249 in.
    EXPECT_GT(y, 0.0125);
}

// An elastic-plastic H-pile (Mp = 3e7 in-lb, shear capacity 1000 lb) with
// nonlinear bending stiffness, under 1.25 x 4000 = 5000 lb: the shear uses
// 5000 / (0.75 x 1000) = 6.6667 of its factored capacity and fails, the
// moment passes: the long-pile moment 0.3224 H / beta with beta = (1200 /
// (4 x 29e6 x 600))^(1/4) = 0.011459 /in is about 140700 in-lb, a fraction
// of 140700 / (0.9 x 3e7) = 0.0052.
TEST(LRFDRun, AnOverloadedShearFailsWithWarning400) {
    const RunOutput out = Run_Fixture("lrfd/h_pile_shear_failure.qin");
    EXPECT_EQ(out.result, -kWarningLRFDFailure);
    EXPECT_GE(Find_Line(out.report, "1 LRFD load combinations have failed."), 0);
    EXPECT_GE(Find_Line(out.report, "Fraction of Allowable Shear Capacity  = 6.6667"), 0);
    EXPECT_GE(Find_Line(out.report, "Factored Shear Capacity at Node       = 750.00 lbs"), 0);
    EXPECT_GE(Find_Line(out.report, "Fraction of Allowable Moment Capacity = 0.0052"), 0);
    EXPECT_GE(Find_Line(out.report, "**** Warning - Failure for One or More LRFD Load Cases ****"), 0);
    EXPECT_NEAR(Perf.LRFDPerf_Max_Moment(1, 1), 140700.0, 0.02 * 140700.0);
}

// A steel pipe of two sections under 1.25 x 10000 lb, section 1 without a
// shear capacity and section 2 with one of 1 lb: section 2's shear, judged
// against 0.75 x 1 = 0.75 lb, fails and warns, with the shear columns and
// the shear usage as a shear capacity of section 1 would bring them;
// section 1's shear is N/A.
TEST(LRFDRun, AShearCapacityOfALaterSectionAloneIsJudged) {
    const RunOutput out = Run_Fixture("lrfd/shear_capacity_of_section_2_alone.qin");
    EXPECT_EQ(out.result, -kWarningLRFDFailure);
    EXPECT_DOUBLE_EQ(Perf.LRFDPerf_Shear_Capacity(2, 1), 0.75);
    EXPECT_DOUBLE_EQ(Perf.LRFDPerf_Shear_Fraction(2, 1),
                     std::fabs(Perf.LRFDPerf_Max_Shear(2, 1)) / 0.75);
    EXPECT_TRUE(Perf.b_LRFDPerf_Shear_Fails(2, 1));
    EXPECT_EQ(Perf.i_LRFDPerf_Shear_Note(1, 1), kPerfNoteNotGiven);
    EXPECT_GE(Find_Line(out.report, "1 LRFD load combinations have failed."), 0);
    EXPECT_LT(Find_Line(out.report, "All LRFD load combinations have passed for all pile sections."), 0);
    EXPECT_GE(Find_Line(out.report,
                        "N/A in the shear columns: the input gives this section no shear capacity."),
              0);
    EXPECT_GE(Find_Line(out.report, "**** Warning - Failure for One or More LRFD Load Cases ****"), 0);
    // The wide table's shear columns, and section 2's row with its FAIL.
    int heading = -1, row = -1;
    for (std::size_t i = 0; i < out.report.size(); ++i) {
        if (out.report[i].find(" for Shear ") != std::string::npos) heading = int(i);
        const std::string& line = out.report[i];
        if (line.rfind("        2  ", 0) == 0 && line.find("   FAIL   ") != std::string::npos) row = int(i);
    }
    EXPECT_GE(heading, 0);
    EXPECT_GT(row, heading);
    const int usage = Find_Line(out.report, kShearUsage);
    ASSERT_GE(usage, 0);
    EXPECT_EQ(out.report[std::size_t(usage + 4)], kUsageOfSection2);
}

// Combinations 2 and 3 are the same (1.25 DL), above combination 1 (0.9
// DL): their moment and shear fractions tie, and each usage block names
// combination 2, the first met. The shear fractions: 1.25 x 4000 / (0.75 x
// 1000) = 6.6667 in US customary units, 1.25 x 17.8 / (0.75 x 4.448) =
// 6.6697 in SI.
TEST(LRFDRun, EqualCombinationsNameTheFirstInBothUsageBlocks) {
    const struct {
        const char* fixture;
        const char* shear_fraction;
    } cases[] = {
        {"lrfd/h_pile_equal_combinations_us.qin", "Fraction of Allowable Shear Capacity  = 6.6667"},
        {"lrfd/h_pile_equal_combinations_si.qin", "Fraction of Allowable Shear Capacity  = 6.6697"},
    };
    for (const auto& c : cases) {
        const RunOutput out = Run_Fixture(c.fixture);
        EXPECT_EQ(out.result, -kWarningLRFDFailure) << c.fixture;
        // A tie, not a near tie.
        EXPECT_EQ(Perf.LRFDPerf_Shear_Fraction(1, 2), Perf.LRFDPerf_Shear_Fraction(1, 3)) << c.fixture;
        EXPECT_EQ(Perf.LRFDPerf_Moment_Fraction(1, 2), Perf.LRFDPerf_Moment_Fraction(1, 3)) << c.fixture;
        EXPECT_EQ(Perf.i_MaxMomentRatio_Case, 2) << c.fixture;
        EXPECT_EQ(Perf.i_MaxShearRatio_Case, 2) << c.fixture;
        const int moment = Find_Line(out.report, "The load case and pile section with the greatest level of developed moment ");
        const int shear = Find_Line(out.report, "The load case and pile section with the greatest level of developed shear ");
        ASSERT_GT(moment, 0) << c.fixture;
        ASSERT_GT(shear, moment) << c.fixture;
        EXPECT_EQ(out.report[moment + 3], "LRFD Load Case No.                    = 2") << c.fixture;
        EXPECT_EQ(out.report[shear + 3], "LRFD Load Case No.                    = 2") << c.fixture;
        EXPECT_GT(Find_Line(out.report, c.shear_fraction), shear) << c.fixture;
    }
}

// A drilled shaft with nonlinear bending stiffness: combination 1 is
// 1.25 x 100000 + 1.75 x 50000 = 212500 lb, its thrust 212500 / 0.9 =
// 236.111 kips; combination 2 is 0.9 x 100000 = 90000 lb, thrust 100 kips.
// Each sits on a thrust of the list, so its factored capacity is 0.9 times
// the nominal capacity the section analysis reports for that thrust (its
// "Line 4acd" record, in-kips).
TEST(LRFDRun, AMomentCurvatureSectionIsJudgedAtItsCombinationsThrust) {
    const RunOutput out = Run_Fixture("lrfd/drilled_shaft_two_combinations.qin");
    ASSERT_EQ(out.result, 0);
    EXPECT_GE(Find_Line(out.report, "   1      100000.000"), 0);
    EXPECT_GE(Find_Line(out.report, "   2      236111.111"), 0);
    double mn[2] = {0.0, 0.0};
    for (const std::string& r : out.plot) {
        if (r.size() < 120 || r.compare(119, 9, "Line 4acd") != 0) continue;
        const int k = r.back() == '1' ? 0 : 1;
        mn[k] = std::stod(r.substr(30, 15));
    }
    ASSERT_GT(mn[0], 0.0);
    ASSERT_GT(mn[1], 0.0);
    EXPECT_NEAR(Perf.LRFDPerf_Moment_Capacity(1, 1), 0.9 * mn[1] * 1000.0, 1e-6 * 0.9 * mn[1] * 1000.0);
    EXPECT_NEAR(Perf.LRFDPerf_Moment_Capacity(1, 2), 0.9 * mn[0] * 1000.0, 1e-6 * 0.9 * mn[0] * 1000.0);
    EXPECT_EQ(LRFD.i_LRFDCombo_Thrust(1), 2);
    EXPECT_EQ(LRFD.i_LRFDCombo_Thrust(2), 1);
}

// In SI a moment capacity above 1,000 kN-m keeps its decimals in the
// performance table, as the developed moments beside it and the usage
// summary do: the table's capacity and developed moment agree with the
// summary's to the summary's four decimals (a capacity of 1362.80 kN-m
// once printed as "1363.").
TEST(LRFDRun, AnSIMomentCapacityAboveAThousandKeepsItsDecimals) {
    const RunOutput out = Run_Fixture("lrfd/si_large_moment_capacity.qin");
    ASSERT_EQ(out.result, 0);
    const int heading = Find_Prefix(out.report, "                    LRFD Performance by Load Case Combination");
    ASSERT_GT(heading, 0);
    const int row = Find_Prefix(out.report, "  1     1 ", heading);
    ASSERT_GT(row, heading);
    std::istringstream cells(out.report[std::size_t(row)]);
    std::string combination, section, factor, capacity, developed;
    cells >> combination >> section >> factor >> capacity >> developed;
    const auto summary = [&](const std::string& label) {
        const int at = Find_Prefix(out.report, label, row);
        EXPECT_GT(at, row) << label;
        const std::string& line = out.report[std::size_t(at)];
        return line.substr(label.size(), line.find(' ', label.size()) - label.size());
    };
    const std::string cap = summary("Factored Moment Capacity at Node      = ");
    const std::string dev = summary("Maximum Developed Bending Moment      = ");
    ASSERT_GT(std::stod(cap), 1000.0);
    // The summary rounds to 4 decimals; the table keeps at least as many.
    EXPECT_NEAR(std::stod(capacity), std::stod(cap), 0.50001e-4) << capacity;
    EXPECT_GE(capacity.size() - capacity.find('.') - 1, 4u) << capacity;
    EXPECT_NEAR(std::stod(developed), std::stod(dev), 0.50001e-4) << developed;
}

} // namespace
} // namespace quarn::test
