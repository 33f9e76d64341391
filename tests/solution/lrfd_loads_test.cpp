// The factored loads and the thrust list of an LRFD run: the category sums,
// the factors, the batter split and the merged, ordered thrust list with its
// store in kips. Expected numbers are worked out by hand beside each case.
#include <gtest/gtest.h>

#include <vector>

#include "common/control_tables.hpp"
#include "common/global_tables.hpp"
#include "common/load_tables.hpp"
#include "common/model_keys.hpp"
#include "common/mphi_tables.hpp"
#include "common/option_block.hpp"
#include "common/result_tables.hpp"
#include "solution/lrfd_loads.hpp"

namespace quarn::test {
namespace {

constexpr double kPi = 3.141592653589793;

class LRFDLoadsTest : public ::testing::Test {
protected:
    void SetUp() override { Start(1); }
    void TearDown() override { Reset_Global_Tables(); }
    static void Start(int units) {
        Reset_Global_Tables();
        Fill_Model_Keys();
        Opt.IUNITS = units;
        Opt.b_LRFD = true;
    }
};

// ---------------------------------------------------------------------------
// Thrust list

TEST_F(LRFDLoadsTest, EqualThrustsAreOneEntryAndBothCombinationsPointToIt) {
    Combos.Num_LRFD_Combinations = 3;
    // 45000 / 0.9 = 50000 = 40000 / 0.8; 9000 / 0.9 = 10000 (pounds).
    const double axial[3] = {45000.0, 40000.0, 9000.0};
    const double phi[3] = {0.9, 0.8, 0.9};
    for (int c = 1; c <= 3; ++c) {
        LRFD.LRFDCombo_Axial(c) = axial[c - 1];
        Combos.LRFDCombo_PhiMoment(c) = phi[c - 1];
    }
    Form_LRFD_Thrust_List();
    EXPECT_EQ(LRFD.Num_LRFD_Axial_Values, 3);
    ASSERT_EQ(LRFD.Num_LRFD_Thrusts, 2);
    EXPECT_DOUBLE_EQ(LRFD.LRFD_Axial_Thrusts(1), 10000.0);
    EXPECT_DOUBLE_EQ(LRFD.LRFD_Axial_Thrusts(2), 50000.0);
    EXPECT_EQ(LRFD.i_LRFDCombo_Thrust(1), 2);
    EXPECT_EQ(LRFD.i_LRFDCombo_Thrust(2), 2);
    EXPECT_EQ(LRFD.i_LRFDCombo_Thrust(3), 1);
    // A US customary run stores V / (1000 phi): kips.
    Store_LRFD_Thrust_Table();
    EXPECT_EQ(Thrusts.Num_Thrust_Values, 2);
    EXPECT_DOUBLE_EQ(Thrusts.Thrust_Table(1), 10.0);
    EXPECT_DOUBLE_EQ(Thrusts.Thrust_Table(2), 50.0);
}

TEST_F(LRFDLoadsTest, ANearDuplicateThrustPointsToTheNearestKeptEntry) {
    Start(2);
    Combos.Num_LRFD_Combinations = 3;
    // Thrusts 3e-16, 0 and 7 kN: the first lies within 1e-15 of 0, is merged
    // into it and points to it; SI thrusts are stored as they are.
    const double axial[3] = {3e-16, 0.0, 7.0};
    for (int c = 1; c <= 3; ++c) {
        LRFD.LRFDCombo_Axial(c) = axial[c - 1];
        Combos.LRFDCombo_PhiMoment(c) = 1.0;
    }
    Form_LRFD_Thrust_List();
    ASSERT_EQ(LRFD.Num_LRFD_Thrusts, 2);
    EXPECT_EQ(LRFD.LRFD_Axial_Thrusts(1), 0.0);
    EXPECT_EQ(LRFD.LRFD_Axial_Thrusts(2), 7.0);
    EXPECT_EQ(LRFD.i_LRFDCombo_Thrust(1), 1);
    EXPECT_EQ(LRFD.i_LRFDCombo_Thrust(2), 1);
    EXPECT_EQ(LRFD.i_LRFDCombo_Thrust(3), 2);
    Store_LRFD_Thrust_Table();
    EXPECT_EQ(Thrusts.Thrust_Table(2), 7.0);
}

// The pushover and buckling thrusts join the combinations' thrusts in the
// sections' list, in ascending order and without repeats; the LRFD list
// keeps the combinations' thrusts alone.
TEST_F(LRFDLoadsTest, ModeThrustsJoinTheListAndTheCombinationsKeepTheirCurves) {
    struct Case {
        const char* name;
        std::vector<double> combinations;  // thrusts, kips
        std::vector<double> modes;         // pushover and buckling thrusts, kips
        std::vector<double> list;
    };
    const Case cases[] = {
        {"no mode", {10.0, 50.0}, {}, {10.0, 50.0}},
        {"pushover above", {10.0, 50.0}, {700.0}, {10.0, 50.0, 700.0}},
        {"buckling around", {10.0, 50.0}, {0.0, 30.0, 60.0}, {0.0, 10.0, 30.0, 50.0, 60.0}},
        {"a thrust the list has", {10.0, 50.0}, {50.0, 5.0}, {5.0, 10.0, 50.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(1);
        const int n = int(c.combinations.size());
        Combos.Num_LRFD_Combinations = n;
        for (int j = 1; j <= n; ++j) {
            LRFD.LRFDCombo_Axial(j) = 1000.0 * c.combinations[std::size_t(j - 1)];
            Combos.LRFDCombo_PhiMoment(j) = 1.0;
        }
        Thrusts.Num_Mode_Thrusts = int(c.modes.size());
        for (std::size_t q = 0; q < c.modes.size(); ++q) Thrusts.Mode_Thrust_Table(int(q) + 1) = c.modes[q];
        Form_LRFD_Thrust_List();
        Store_LRFD_Thrust_Table();
        ASSERT_EQ(Thrusts.Num_Thrust_Values, int(c.list.size()));
        for (std::size_t k = 0; k < c.list.size(); ++k) EXPECT_EQ(Thrusts.Thrust_Table(int(k) + 1), c.list[k]) << k;
        ASSERT_EQ(LRFD.Num_LRFD_Thrusts, n);
        for (int i = 1; i <= n; ++i)
            EXPECT_EQ(LRFD.LRFD_Axial_Thrusts(i), c.combinations[std::size_t(i - 1)]) << i;
    }
}

// ---------------------------------------------------------------------------
// The whole formation

// Two live loads (H 500 + 125 lb, M 1000 in-lb, V 3125 lb) and one dead
// load (V 2000 lb); one combination of 0.9 DL + 1.6 LL, phi 0.9, on a pile
// battered by 10 degrees. Factored: H = 1.6 x 625 = 1000 lb, M = 1600
// in-lb, V = 0.9 x 2000 + 1.6 x 3125 = 6800 lb. Turned (cos 10 deg =
// 0.98480775, sin 10 deg = 0.17364818): shear = 984.80775 + 1180.80762 =
// 2165.61537 lb, axial = -173.64818 + 6696.69270 = 6523.04452 lb; the
// thrust 6523.04452 / 0.9 = 7247.82724 lb is 7.24782724 kips.
TEST_F(LRFDLoadsTest, TheEchoKeepsTheForcesBeforeBatterAndTheThrustsInPounds) {
    LRFDLoads.Num_LRFD_Loads = 3;
    const int category[3] = {2, 2, 1};
    const double H[3] = {500.0, 125.0, 0.0};
    const double M[3] = {1000.0, 0.0, 0.0};
    const double V[3] = {3125.0, 0.0, 2000.0};
    for (int j = 1; j <= 3; ++j) {
        LRFDLoads.i_LRFDLoad_Category(j) = category[j - 1];
        LRFDLoads.LRFDLoad_HForce(j) = H[j - 1];
        LRFDLoads.LRFDLoad_Moment(j) = M[j - 1];
        LRFDLoads.LRFDLoad_Axial(j) = V[j - 1];
    }
    Combos.Num_LRFD_Combinations = 1;
    Combos.LRFDCombo_Factor(1, 1) = 0.9;
    Combos.LRFDCombo_Factor(2, 1) = 1.6;
    Combos.LRFDCombo_PhiMoment(1) = 0.9;
    BatterSlope.PileBatterAngle = 10.0 * kPi / 180.0;
    Form_LRFD_Loads();
    EXPECT_EQ(LRFD.i_LRFDCategory_Count(2), 2);
    EXPECT_DOUBLE_EQ(LRFD.LRFDCategory_HForce(2), 625.0);
    EXPECT_DOUBLE_EQ(LRFD.LRFDCombo_HForce(1), 1000.0);
    EXPECT_DOUBLE_EQ(LRFD.LRFDCombo_VForce(1), 6800.0);
    EXPECT_DOUBLE_EQ(LRFD.LRFDCombo_Moment(1), 1600.0);
    EXPECT_NEAR(LRFD.LRFDCombo_Shear(1), 2165.61537, 1e-4);
    EXPECT_NEAR(LRFD.LRFDCombo_Axial(1), 6523.04452, 1e-4);
    ASSERT_EQ(LRFD.Num_LRFD_Thrusts, 1);
    EXPECT_NEAR(LRFD.LRFD_Input_Thrusts(1), 7247.82724, 1e-4);
    EXPECT_NEAR(LRFD.LRFD_Axial_Thrusts(1), 7.24782724, 1e-7);
    EXPECT_EQ(Thrusts.Thrust_Table(1), LRFD.LRFD_Axial_Thrusts(1));
    EXPECT_EQ(Thrusts.Num_Thrust_Values, 1);
}

} // namespace
} // namespace quarn::test
