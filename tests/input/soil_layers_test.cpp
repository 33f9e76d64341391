// The SOIL LAYERS body: the records each model takes, the rows they fill,
// and the input errors of counts and codes the tables have no room for.
// Expected values are the numbers written in the fixtures.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/error_state.hpp"
#include "common/global_tables.hpp"
#include "common/model_keys.hpp"
#include "common/soil_tables.hpp"
#include "input/input_file.hpp"
#include "input/keyword_reader.hpp"
#include "input/section_readers.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

struct BodyRun {
    std::vector<std::string> report;
    std::vector<std::string> messages;
    std::string next;  // the record after those the reader took, "<end>" at the end
};

// Reads `body` (the records after the SOIL LAYERS line) with the reader.
BodyRun Read_Body(const std::string& body) {
    TempDir dir;
    Write_File(dir.path() / "body.txt", body);
    BodyRun out;
    // Unit5 is the unit the reader takes its records from. If it cannot open the body, the test is
    // marked failed and an empty run is returned, so the caller's checks fail on empty fields
    // instead of reading a stale unit.
    if (!Unit5.Open((dir.path() / "body.txt").string())) {
        ADD_FAILURE() << "cannot open the body";
        return out;
    }
    // The reader runs inside Capture_Report, which returns the report lines written during the
    // call and collects the runtime messages into out.messages.
    out.report = Capture_Report([] { Read_Soil_Layer_Data(); }, false, &out.messages);
    std::string_view rec;
    // One more record is pulled after the reader returns, to see where it stopped. A reader that
    // took too few records leaves one of the layer's own records here, and one that took too many
    // swallows the expected next keyword.
    out.next = Unit5.Next_Record(rec) ? std::string(rec) : "<end>";
    // Unit5 is shared by every call, so it is closed here and the next Read_Body can open a fresh
    // body on it.
    Unit5.Close();
    return out;
}

// Each case starts from reset tables, so a value left by an earlier case cannot pass for one this
// reading wrote. The model keys are filled again after the reset.
void Fresh_Tables() {
    Reset_Global_Tables();
    Fill_Model_Keys();
}

// ---- every model code: which values go where ------------------------------

constexpr double kUntouched = -7.0;  // put in every cell before the reading

using DoubleColumn = Array<double, kMaxStrengthRows> SoilStrengthTable::*;
using IntColumn = Array<int, kMaxStrengthRows> SoilStrengthTable::*;

// Pairs a printable column name with a pointer to a SoilStrengthTable member. The loops below can
// then write and read every property column the same way, and name the column when a check fails.
struct NamedDouble {
    const char* name;
    DoubleColumn col;
};
struct NamedInt {
    const char* name;
    IntColumn col;
};

// The property columns (the depth columns are checked on their own).
const NamedDouble kDoubleColumns[] = {
    {"LayerCohesion", &SoilStrengthTable::LayerCohesion},
    {"LayerFrictionAngle", &SoilStrengthTable::LayerFrictionAngle},
    {"LayerEpsilon50", &SoilStrengthTable::LayerEpsilon50},
    {"LayerJFactor", &SoilStrengthTable::LayerJFactor},
    {"LayerRQD", &SoilStrengthTable::LayerRQD},
    {"LayerSPT", &SoilStrengthTable::LayerSPT},
    {"LayerConeTip", &SoilStrengthTable::LayerConeTip},
    {"LayerDilatometerModulus", &SoilStrengthTable::LayerDilatometerModulus},
    {"LayerPressuremeterModulus", &SoilStrengthTable::LayerPressuremeterModulus},
    {"LayerElasticSubgrade", &SoilStrengthTable::LayerElasticSubgrade},
    {"LayerRockUCS", &SoilStrengthTable::LayerRockUCS},
    {"LayerHoekBrownMi", &SoilStrengthTable::LayerHoekBrownMi},
    {"LayerGSI", &SoilStrengthTable::LayerGSI},
    {"LayerPoissonRatio", &SoilStrengthTable::LayerPoissonRatio},
    {"LayerRockMassModulus", &SoilStrengthTable::LayerRockMassModulus},
    {"LayerIntactModulus", &SoilStrengthTable::LayerIntactModulus},
    {"LayerKrm", &SoilStrengthTable::LayerKrm},
    {"LayerUnitWeight", &SoilStrengthTable::LayerUnitWeight},
    {"LayerResidualStrength", &SoilStrengthTable::LayerResidualStrength},
};
// The integer columns are set with int(v), so kUntouched becomes -7. Widened back to double it
// reads -7.0 and still compares equal to kUntouched.
const NamedInt kIntColumns[] = {
    {"i_LayerRockType", &SoilStrengthTable::i_LayerRockType},
    {"i_LayerFieldTestType", &SoilStrengthTable::i_LayerFieldTestType},
};

// A cell of layer 1: row 1 is its top, row 2 its bottom; the column "k"
// stands for LayerSubgradeKTop (row 1) and LayerSubgradeKBottom (row 2).
struct Cell {
    const char* column;
    // 1 for the layer's top record, 2 for its bottom record.
    int row;
    double value;
};

// Sets every tracked cell of rows 1 and 2 to v before the reading. Any cell the model does not
// write still holds v afterwards, which is how All_Cells tells written cells from untouched ones.
void Fill_Cells(double v) {
    for (int r = 1; r <= 2; ++r) {
        // The member pointer selects the column of the global Strength table, and the call
        // operator indexes it by row, starting at 1.
        for (const auto& c : kDoubleColumns) (Strength.*c.col)(r) = v;
        for (const auto& c : kIntColumns) (Strength.*c.col)(r) = int(v);
    }
    // The subgrade k of a layer is held in Layers per layer, not per row. Layer 1's top and bottom
    // values therefore stand in for rows 1 and 2 of the "k" column.
    Layers.LayerSubgradeKTop(1) = v;
    Layers.LayerSubgradeKBottom(1) = v;
}

// Every cell of the layer with its value after the reading.
std::vector<Cell> All_Cells() {
    std::vector<Cell> all;
    for (int r = 1; r <= 2; ++r) {
        // Integer columns are widened to double, so one Cell type and one comparison serve both
        // kinds of column.
        for (const auto& c : kDoubleColumns) all.push_back({c.name, r, (Strength.*c.col)(r)});
        for (const auto& c : kIntColumns) all.push_back({c.name, r, double((Strength.*c.col)(r))});
    }
    // Listed last, under the shared name "k", matching the names used in ModelCase.cells.
    all.push_back({"k", 1, Layers.LayerSubgradeKTop(1)});
    all.push_back({"k", 2, Layers.LayerSubgradeKBottom(1)});
    return all;
}

struct ModelCase {
    const char* fixture;
    int code;
    // Expected depths of the layer's top and bottom. The top is also expected as the ground
    // surface depth and as the first row of both depth columns.
    double top, bottom;
    std::vector<Cell> cells;  // the cells the model writes; all others keep kUntouched
};

// Reads one fixture per model code, 1 to 18, each holding a single layer and then a NEXT record.
// For each one it checks the layer's code, depths and row counts, and the value of every tracked
// cell.
TEST(SoilLayers, EachModelTakesItsRecordsIntoItsColumns) {
    const ModelCase cases[] = {
        {"code01_soft_clay.txt", 1, 0.0, 10.0,
         {{"LayerUnitWeight", 1, 110.0}, {"LayerCohesion", 1, 500.0}, {"LayerEpsilon50", 1, 0.02},
          {"LayerUnitWeight", 2, 115.0}, {"LayerCohesion", 2, 600.0}, {"LayerEpsilon50", 2, 0.01}}},
        {"code02_soft_clay_j.txt", 2, 2.0, 12.0,
         {{"LayerUnitWeight", 1, 105.0}, {"LayerCohesion", 1, 400.0}, {"LayerEpsilon50", 1, 0.02},
          {"LayerJFactor", 1, 0.5}, {"LayerUnitWeight", 2, 108.0}, {"LayerCohesion", 2, 450.0},
          {"LayerEpsilon50", 2, 0.015}, {"LayerJFactor", 2, 0.25}}},
        {"code03_stiff_clay_free_water.txt", 3, 0.0, 20.0,
         {{"LayerUnitWeight", 1, 125.0}, {"LayerCohesion", 1, 2000.0}, {"LayerEpsilon50", 1, 0.005},
          {"k", 1, 500.0}, {"LayerUnitWeight", 2, 126.0}, {"LayerCohesion", 2, 2500.0},
          {"LayerEpsilon50", 2, 0.004}, {"k", 2, 1000.0}}},
        {"code04_stiff_clay_no_water.txt", 4, 0.0, 20.0,
         {{"LayerUnitWeight", 1, 120.0}, {"LayerCohesion", 1, 1500.0}, {"LayerEpsilon50", 1, 0.007},
          {"LayerUnitWeight", 2, 121.0}, {"LayerCohesion", 2, 1800.0}, {"LayerEpsilon50", 2, 0.0}}},
        {"code05_stiff_clay_user_k.txt", 5, 0.0, 20.0,
         {{"LayerUnitWeight", 1, 122.0}, {"LayerCohesion", 1, 1000.0}, {"LayerEpsilon50", 1, 0.006},
          {"k", 1, 300.0}, {"LayerUnitWeight", 2, 123.0}, {"LayerCohesion", 2, 1200.0},
          {"LayerEpsilon50", 2, 0.0}, {"k", 2, 0.0}}},
        {"code06_sand.txt", 6, 0.0, 15.0,
         {{"LayerUnitWeight", 1, 115.0}, {"LayerFrictionAngle", 1, 32.0}, {"k", 1, 0.0},
          {"LayerUnitWeight", 2, 62.6}, {"LayerFrictionAngle", 2, 34.0}, {"k", 2, 60.0}}},
        {"code07_api_sand.txt", 7, 0.0, 15.0,
         {{"LayerUnitWeight", 1, 118.0}, {"LayerFrictionAngle", 1, 35.0}, {"k", 1, 90.0},
          {"LayerUnitWeight", 2, 57.6}, {"LayerFrictionAngle", 2, 36.0}, {"k", 2, 125.0}}},
        {"code08_liquefied_sand.txt", 8, 5.0, 9.0,
         {{"LayerUnitWeight", 1, 60.0}, {"LayerUnitWeight", 2, 61.0}}},
        {"code09_hybrid_liquefied_sand.txt", 9, 5.0, 9.0,
         {{"LayerUnitWeight", 1, 58.0}, {"LayerSPT", 1, 12.0}, {"LayerResidualStrength", 1, 250.0},
          {"LayerEpsilon50", 1, 0.05}, {"LayerUnitWeight", 2, 59.0}, {"LayerSPT", 2, 15.0},
          {"LayerResidualStrength", 2, 300.0}, {"LayerEpsilon50", 2, 0.04}}},
        {"code10_weak_rock.txt", 10, 0.0, 30.0,
         {{"LayerUnitWeight", 1, 140.0}, {"LayerCohesion", 1, 1000.0}, {"k", 1, 50000.0},
          {"LayerRQD", 1, 70.0}, {"LayerKrm", 1, 0.0005}, {"LayerUnitWeight", 2, 141.0},
          {"LayerCohesion", 2, 1200.0}, {"k", 2, 60000.0}, {"LayerRQD", 2, 80.0},
          {"LayerKrm", 2, 0.00005}}},
        {"code11_vuggy_limestone.txt", 11, 0.0, 30.0,
         {{"LayerUnitWeight", 1, 150.0}, {"LayerCohesion", 1, 1500.0},
          {"LayerUnitWeight", 2, 151.0}, {"LayerCohesion", 2, 1600.0}}},
        {"code12_piedmont.txt", 12, 0.0, 25.0,
         {{"LayerUnitWeight", 1, 110.0}, {"i_LayerFieldTestType", 1, 1}, {"LayerSPT", 1, 20.0},
          {"LayerConeTip", 1, 50.0}, {"LayerDilatometerModulus", 1, 300.0},
          {"LayerPressuremeterModulus", 1, 400.0}, {"LayerUnitWeight", 2, 112.0},
          {"i_LayerFieldTestType", 2, 3}, {"LayerSPT", 2, 25.0}, {"LayerConeTip", 2, 60.0},
          {"LayerDilatometerModulus", 2, 350.0}, {"LayerPressuremeterModulus", 2, 450.0}}},
        // The bottom record's rock type 4 and GSI 45 give way to the top's.
        {"code13_massive_rock.txt", 13, 0.0, 40.0,
         {{"LayerUnitWeight", 1, 155.0}, {"LayerRockUCS", 1, 5000.0}, {"i_LayerRockType", 1, 2},
          {"LayerPoissonRatio", 1, 0.25}, {"LayerGSI", 1, 60.0}, {"LayerIntactModulus", 1, 1.0e6},
          {"LayerRockMassModulus", 1, 0.0}, {"LayerUnitWeight", 2, 156.0},
          {"LayerRockUCS", 2, 5500.0}, {"i_LayerRockType", 2, 2}, {"LayerPoissonRatio", 2, 0.3},
          {"LayerGSI", 2, 60.0}, {"LayerIntactModulus", 2, 1.2e6},
          {"LayerRockMassModulus", 2, 5.0e5}}},
        {"code14_loess.txt", 14, 0.0, 18.0,
         {{"LayerUnitWeight", 1, 100.0}, {"LayerConeTip", 1, 35.0},
          {"LayerUnitWeight", 2, 101.0}, {"LayerConeTip", 2, 40.0}}},
        {"code15_cemented_silt.txt", 15, 0.0, 18.0,
         {{"LayerUnitWeight", 1, 112.0}, {"LayerCohesion", 1, 200.0},
          {"LayerFrictionAngle", 1, 30.0}, {"LayerEpsilon50", 1, 0.01}, {"k", 1, 100.0},
          {"LayerUnitWeight", 2, 113.0}, {"LayerCohesion", 2, 250.0},
          {"LayerFrictionAngle", 2, 32.0}, {"LayerEpsilon50", 2, 0.008}, {"k", 2, 150.0}}},
        {"code16_elastic_subgrade.txt", 16, 0.0, 18.0,
         {{"LayerUnitWeight", 1, 120.0}, {"LayerElasticSubgrade", 1, 2000.0},
          {"LayerUnitWeight", 2, 121.0}, {"LayerElasticSubgrade", 2, 2500.0}}},
        {"code17_user_py.txt", 17, 1.5, 11.5,
         {{"LayerUnitWeight", 1, 115.0}, {"LayerUnitWeight", 2, 116.0}}},
        // Only record A; the layer still takes its two rows.
        {"code18_frozen_soil.txt", 18, 0.0, 8.0, {}},
    };
    for (const ModelCase& c : cases) {
        SCOPED_TRACE(c.fixture);
        Fresh_Tables();
        // The cells are filled after Fresh_Tables, so the reset cannot overwrite the marker
        // values.
        Fill_Cells(kUntouched);
        const BodyRun run = Read_Body(Read_Fixture(std::string("soil/") + c.fixture));
        ASSERT_FALSE(Failed());
        EXPECT_EQ(run.next, "NEXT");  // exactly the layer's records were taken
        EXPECT_EQ(Layers.i_Number_of_Layers, 1);
        EXPECT_EQ(Layers.i_SoilLayer_py_Type(1), c.code);
        EXPECT_EQ(Layers.XLayerTop(1), c.top);
        EXPECT_EQ(Layers.XLayerBottom(1), c.bottom);
        EXPECT_EQ(Layers.GroundSurfaceDepth, c.top);
        // One layer gives two strength rows and two unit-weight rows, its top and its bottom.
        EXPECT_EQ(Strength.Num_StrengthRows, 2);
        EXPECT_EQ(Strength.Num_UnitWeightRows, 2);
        EXPECT_EQ(Strength.LayerPointDepth(1), c.top);
        EXPECT_EQ(Strength.LayerPointDepth(2), c.bottom);
        EXPECT_EQ(Strength.LayerUnitWeightDepth(1), c.top);
        EXPECT_EQ(Strength.LayerUnitWeightDepth(2), c.bottom);
        // For each cell the expected value is the one listed for that column and row, or
        // kUntouched if none is listed. For code 8, LayerUnitWeight row 1 expects 60.0, while
        // LayerCohesion row 1 expects -7.0. If a column and row were listed twice, the later entry
        // would win.
        for (const Cell& got : All_Cells()) {
            double want = kUntouched;
            for (const Cell& e : c.cells)
                if (std::string_view(e.column) == got.column && e.row == got.row) want = e.value;
            EXPECT_EQ(got.value, want) << got.column << " row " << got.row;
        }
    }
}

// Code 17 reads a user p-y curve at the layer's top and at its bottom. The comment below counts
// the fixture's records: the layer line, then for each end a unit-weight record and its point
// records.
TEST(SoilLayers, UserCurvesTakeTheirPointsAndDepths) {
    Fresh_Tables();
    // 1 + 1 + 3 + 1 + 5 records after the count.
    const BodyRun run = Read_Body(Read_Fixture("soil/code17_user_py.txt"));
    ASSERT_FALSE(Failed());
    EXPECT_EQ(run.next, "NEXT");
    // c is the curve's index, 1 for the top of layer 1 and 2 for its bottom.
    struct Curve {
        int c;
        double depth;
        std::vector<std::pair<double, double>> yp;
    };
    const Curve curves[] = {
        {1, 1.5, {{0.0, 0.0}, {0.5, 100.0}, {2.0, 250.0}}},
        {2, 11.5, {{0.0, 0.0}, {0.1, 50.0}, {0.4, 150.0}, {1.0, 300.0}, {3.0, 420.0}}},
    };
    for (const Curve& cv : curves) {
        SCOPED_TRACE(cv.c);
        EXPECT_EQ(UserPY.Num_UserPYPoints(cv.c), int(cv.yp.size()));
        // Index 0 of the p column holds the curve's depth (1.5 at the top, 11.5 at the bottom), so
        // the points themselves start at index 1.
        EXPECT_EQ(UserPY.UserPYCurveP(cv.c, 0), cv.depth);
        for (std::size_t k = 1; k <= cv.yp.size(); ++k) {
            EXPECT_EQ(UserPY.UserPYCurveY(cv.c, int(k)), cv.yp[k - 1].first);
            EXPECT_EQ(UserPY.UserPYCurveP(cv.c, int(k)), cv.yp[k - 1].second);
        }
        // The slot one past the last point stays 0.0, so the reader wrote no more points than it
        // counted.
        EXPECT_EQ(UserPY.UserPYCurveP(cv.c, int(cv.yp.size()) + 1), 0.0);
    }
    // One layer has only two curves, so curve 3 holds no points.
    EXPECT_EQ(UserPY.Num_UserPYPoints(3), 0);
}

TEST(SoilLayers, ProgressLineComesFirst) {
    Fresh_Tables();
    const BodyRun run = Read_Body(Read_Fixture("soil/code08_liquefied_sand.txt"));
    ASSERT_FALSE(run.messages.empty());
    EXPECT_EQ(run.messages[0], "Reading soil layering data");
    // A clean reading writes exactly one runtime message and nothing to the report.
    EXPECT_EQ(run.messages.size(), 1u);
    EXPECT_TRUE(run.report.empty());
}

// Two layers, then a second SOIL LAYERS section of one layer over them.
TEST(SoilLayers, ProfileRowsAndASecondSection) {
    // Two layers, sand from 3 to 15 and soft clay from 15 to 40, followed by NEXT.
    Fresh_Tables();
    const BodyRun first = Read_Body(
        "2\n"
        "6 3.0 15.0\n115.0 30.0 0.0\n116.0 31.0 0.0\n"
        "1 15.0 40.0\n110.0 500.0 0.02\n112.0 700.0 0.01\n"
        "NEXT\n");
    ASSERT_FALSE(Failed());
    EXPECT_EQ(first.next, "NEXT");
    // Each layer adds a top row and a bottom row. The depth 15.0 therefore appears twice, as row 2
    // (the sand's bottom) and row 3 (the clay's top), as the depths array below shows.
    EXPECT_EQ(Strength.Num_StrengthRows, 4);
    EXPECT_EQ(Strength.Num_UnitWeightRows, 4);
    EXPECT_EQ(Layers.i_Number_of_Layers, 2);
    EXPECT_EQ(Layers.GroundSurfaceDepth, 3.0);  // pile head 3 above the ground
    const double depths[] = {3.0, 15.0, 15.0, 40.0};
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(Strength.LayerPointDepth(r), depths[r - 1]) << r;
        EXPECT_EQ(Strength.LayerUnitWeightDepth(r), depths[r - 1]) << r;
    }
    // Row 2 is the sand's bottom record, whose second value is the friction angle 31.0.
    EXPECT_EQ(Strength.LayerFrictionAngle(2), 31.0);
    EXPECT_EQ(Strength.LayerCohesion(3), 500.0);
    EXPECT_EQ(Strength.LayerCohesion(4), 700.0);

    // No Fresh_Tables call comes before this second read. The new one-layer profile writes over
    // layer 1 and rows 1 and 2, and nothing clears what lies beyond them.
    const BodyRun second = Read_Body("1\n4 0.0 20.0\n120.0 900.0 0.005\n121.0 950.0 0.004\nNEXT\n");
    ASSERT_FALSE(Failed());
    EXPECT_EQ(second.next, "NEXT");
    EXPECT_EQ(Layers.i_Number_of_Layers, 1);
    EXPECT_EQ(Strength.Num_StrengthRows, 2);
    EXPECT_EQ(Layers.GroundSurfaceDepth, 0.0);
    EXPECT_EQ(Layers.i_SoilLayer_py_Type(1), 4);
    EXPECT_EQ(Strength.LayerCohesion(1), 900.0);
    EXPECT_EQ(Strength.LayerFrictionAngle(1), 30.0);  // not a column of stiff clay
    // Rows and layers the new profile does not reach keep what they held.
    EXPECT_EQ(Layers.i_SoilLayer_py_Type(2), 1);
    EXPECT_EQ(Strength.LayerCohesion(3), 500.0);
    EXPECT_EQ(Strength.LayerPointDepth(4), 40.0);
}

// A body of n liquefied-sand layers of 1 each, or of one user curve of n
// points at the top and one at the bottom.
std::string Sand_Layers(int n) {
    // Layer L of the body spans L-1 to L with unit weights 60 and 61. For n = 2 the body is 2,
    // then "8 0.0 1.0", 60.0, 61.0, then "8 1.0 2.0", 60.0, 61.0, then NEXT.
    std::string s = std::to_string(n) + "\n";
    for (int L = 1; L <= n; ++L)
        s += "8 " + std::to_string(L - 1) + ".0 " + std::to_string(L) + ".0\n60.0\n61.0\n";
    return s + "NEXT\n";
}
// One code-17 layer from 0 to 10. For each end a record "115.0 n" is followed by n point records
// (k, 10k); with n = 2 these are "1.0 10.0" and "2.0 20.0". A count of 0 or less writes no point
// records.
std::string User_Curve(int n_top, int n_bottom) {
    std::string s = "1\n17 0.0 10.0\n";
    for (int n : {n_top, n_bottom}) {
        s += "115.0 " + std::to_string(n) + "\n";
        for (int k = 1; k <= n; ++k) s += std::to_string(k) + ".0 " + std::to_string(10 * k) + ".0\n";
    }
    return s + "NEXT\n";
}

// Forty layers and 49 points per curve are read without error. The error cases below go one past
// each: 41 layers and 50 points.
TEST(SoilLayers, TheLargestCountsFit) {
    Fresh_Tables();
    BodyRun run = Read_Body(Sand_Layers(40));
    ASSERT_FALSE(Failed());
    EXPECT_EQ(run.next, "NEXT");
    EXPECT_EQ(Layers.i_Number_of_Layers, 40);
    EXPECT_EQ(Strength.Num_StrengthRows, 80);
    // Row 79 is layer 40's top record, whose depth is 39.0. Row 80 is that layer's bottom.
    EXPECT_EQ(Strength.LayerPointDepth(79), 39.0);
    EXPECT_EQ(Strength.LayerPointDepth(80), 40.0);
    EXPECT_EQ(Strength.LayerUnitWeight(80), 61.0);

    Fresh_Tables();
    run = Read_Body(User_Curve(49, 0));
    ASSERT_FALSE(Failed());
    EXPECT_EQ(run.next, "NEXT");
    EXPECT_EQ(UserPY.Num_UserPYPoints(1), 49);
    EXPECT_EQ(UserPY.UserPYCurveY(1, 49), 49.0);
    EXPECT_EQ(UserPY.UserPYCurveP(1, 49), 490.0);
    EXPECT_EQ(UserPY.Num_UserPYPoints(2), 0);
    // The bottom curve has no points, yet its depth of 10.0 is still stored at index 0.
    EXPECT_EQ(UserPY.UserPYCurveP(2, 0), 10.0);
}

// ---- counts and codes the tables have no room or model for ----------------

struct ErrorCase {
    const char* name;
    std::string body;
    int error;             // input error number
    const char* problem;   // the Problem line, naming the value read
};

TEST(SoilLayerErrors, CountsAndCodesWithoutRoomAreRefused) {
    // A complete soft-clay layer, used as layer 1 so that the refused code falls on layer 2.
    const std::string layer_1 = "1 0.0 10.0\n110.0 500.0 0.02\n115.0 600.0 0.01\n";
    const ErrorCase cases[] = {
        {"41 layers", Sand_Layers(41), kInputErrorLayerCount,
         "Problem:  The number of soil layers read is 41."},
        {"-1 layers", "-1\nNEXT\n", kInputErrorLayerCount,
         "Problem:  The number of soil layers read is -1."},
        {"50 points at the top", User_Curve(50, 0), kInputErrorPYPointCount,
         "Problem:  The user-input p-y curve at the top of soil layer 1 is given 50 points."},
        {"50 points at the bottom", User_Curve(2, 50), kInputErrorPYPointCount,
         "Problem:  The user-input p-y curve at the bottom of soil layer 1 is given 50 points."},
        {"-1 points", User_Curve(-1, 0), kInputErrorPYPointCount,
         "Problem:  The user-input p-y curve at the top of soil layer 1 is given -1 points."},
        {"code 0", "1\n0 0.0 10.0\n110.0 500.0 0.02\n115.0 600.0 0.01\nNEXT\n",
         kInputErrorModelCode, "Problem:  The p-y curve model code read for soil layer 1 is 0."},
        {"code 19", "1\n19 0.0 10.0\n110.0 500.0 0.02\n115.0 600.0 0.01\nNEXT\n",
         kInputErrorModelCode, "Problem:  The p-y curve model code read for soil layer 1 is 19."},
        {"code 20", "1\n20 0.0 10.0\n110.0 500.0 0.02\n115.0 600.0 0.01\nNEXT\n",
         kInputErrorModelCode, "Problem:  The p-y curve model code read for soil layer 1 is 20."},
        {"code 21", "1\n21 0.0 10.0\n110.0 500.0 0.02\n115.0 600.0 0.01\nNEXT\n",
         kInputErrorModelCode, "Problem:  The p-y curve model code read for soil layer 1 is 21."},
        {"code 19 in layer 2", "2\n" + layer_1 + "19 10.0 20.0\n110.0 500.0 0.02\nNEXT\n",
         kInputErrorModelCode, "Problem:  The p-y curve model code read for soil layer 2 is 19."},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh_Tables();
        const BodyRun run = Read_Body(c.body);
        // The stored error number is 100 plus the input error number.
        EXPECT_EQ(Err.i_ErrorNumber, 100 + c.error);
        const std::string title = "**** Input Data Error No. " + std::to_string(c.error) + " ****";
        // Both the report and the runtime messages must carry the same box: a blank line, the
        // title, a blank line, the Problem line, then at at + 4 a line that starts with "Solution:
        // ".
        for (const auto* lines : {&run.report, &run.messages}) {
            const int at = Find_Line(*lines, title);
            // at must be at least 1 so that the blank line before the title can be indexed.
            ASSERT_GE(at, 1);
            EXPECT_EQ((*lines)[at - 1], "");
            EXPECT_EQ((*lines)[at + 1], "");
            EXPECT_EQ((*lines)[at + 2], c.problem);
            // Checked before indexing at + 4, which would otherwise read past the end.
            ASSERT_GT(lines->size(), std::size_t(at + 4));
            // rfind with start 0 matches only at position 0, so this checks the line's prefix.
            EXPECT_EQ((*lines)[at + 4].rfind("Solution: ", 0), 0u);
        }
        // The stop line names the error number after "INP000" and must come after the box in the
        // report.
        const int stop = Find_Line(run.report, "Quarn ended prematurely due to input error number INP000" +
                                                   std::to_string(c.error));
        EXPECT_GT(stop, Find_Line(run.report, title));
        // Nothing of the refused count or code reached the tables, and the
        // counts of the profile were not set.
        EXPECT_EQ(Layers.i_Number_of_Layers, 0);
        EXPECT_EQ(Strength.Num_StrengthRows, 0);
        EXPECT_EQ(Strength.Num_UnitWeightRows, 0);
        // Whatever was read before the refusal, each curve's point count stays within 0 and
        // kMaxUserPYPoints.
        for (int c2 = 1; c2 <= 2; ++c2) {
            EXPECT_LE(UserPY.Num_UserPYPoints(c2), kMaxUserPYPoints);
            EXPECT_GE(UserPY.Num_UserPYPoints(c2), 0);
        }
        // The last point slot of curve 1 stays 0.0, so no point of a refused curve reached it.
        EXPECT_EQ(UserPY.UserPYCurveY(1, kMaxUserPYPoints), 0.0);
    }
}

TEST(SoilLayerErrors, RefusedValuesAreNotStored) {
    Fresh_Tables();
    // Layer 1 is read whole; layer 2's code 20 is refused before any of its values are stored.
    Read_Body("2\n1 0.0 10.0\n110.0 500.0 0.02\n115.0 600.0 0.01\n20 10.0 20.0\nNEXT\n");
    EXPECT_EQ(Err.i_ErrorNumber, 100 + kInputErrorModelCode);
    EXPECT_EQ(Layers.i_SoilLayer_py_Type(1), 1);
    // Layer 2's code and top keep the zeros left by the reset.
    EXPECT_EQ(Layers.i_SoilLayer_py_Type(2), 0);
    EXPECT_EQ(Layers.XLayerTop(2), 0.0);

    Fresh_Tables();
    Read_Body(User_Curve(50, 0));
    EXPECT_EQ(Err.i_ErrorNumber, 100 + kInputErrorPYPointCount);
    EXPECT_EQ(UserPY.Num_UserPYPoints(1), 0);
    EXPECT_EQ(UserPY.UserPYCurveY(1, 1), 0.0);  // no point record was read

    Fresh_Tables();
    Read_Body(Sand_Layers(41));
    EXPECT_EQ(Err.i_ErrorNumber, 100 + kInputErrorLayerCount);
    EXPECT_EQ(Layers.i_SoilLayer_py_Type(1), 0);  // no layer record was read
}

// ---- through the entry point ------------------------------------------------

TEST(SoilLayersRun, TheBodyEndsWhereTheNextKeywordBegins) {
    // Read through to the input echo, which finds no pile section.
    const int read_through = 117;
    struct RunCase {
        std::string body;
        int result;
    };
    // Two fixtures that read cleanly, one layer count that is too large, and one bad model code.
    // The last body ends right after the bad layer line, with no records for the layer.
    const RunCase cases[] = {
        {Read_Fixture("soil/code13_massive_rock.txt"), read_through},
        {Read_Fixture("soil/code17_user_py.txt"), read_through},
        {Sand_Layers(41), 100 + kInputErrorLayerCount},
        {"1\n19 0.0 10.0\n", 100 + kInputErrorModelCode},
    };
    for (const RunCase& c : cases) {
        std::string body = c.body;
        // Trailing NEXT records are cut so that END follows each body directly. A body without
        // NEXT, like the last case, is kept whole.
        body.erase(body.rfind("NEXT\n") == std::string::npos ? body.size() : body.rfind("NEXT\n"));
        // The full input: the opening line, the SOIL LAYERS keyword, the body, and END.
        const RunOutput out = Run_Input("QUARNP11\nSOIL LAYERS\n" + body + "END\n");
        EXPECT_EQ(out.result, c.result) << body;
        // The progress line is written even when the reading then fails.
        EXPECT_GE(Find_Line(out.messages, "Reading soil layering data"), 0);
    }
}

} // namespace
} // namespace quarn::test
