// The soil model table: every row sits at its code and carries the key the
// key table gives that code, and the properties of each model are the ones
// its criterion and the dispatch rules call for (written out here by hand,
// one row per model, so a slip in the table shows).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/global_tables.hpp"
#include "common/model_keys.hpp"
#include "input/input_vocabulary.hpp"
#include "input/value_checks.hpp"
#include "report/soil_model_echo.hpp"
#include "soil/py_dispatch.hpp"

namespace quarn::test {
namespace {

struct Expected {
    int code;
    const char* key;
    bool sides, movement_term, equivalent_depth, rock_counts, ends_correction;
};

// sides / movement term / equivalent depth / counts as rock below / ends the
// layering correction.
constexpr Expected kExpected[] = {
    {1, "SoftClay", true, true, true, false, false},
    {2, "SoftClyJ", true, true, true, false, false},
    {3, "StfClyBW", true, true, true, false, false},
    {4, "StfClyAW", true, true, true, false, false},
    {5, "StfClyAK", true, true, true, false, false},
    {6, "Sand", true, true, true, false, false},
    {7, "API Sand", true, true, true, false, false},
    {8, "Liq Sand", false, true, false, false, false},
    {9, "HyLiqSnd", false, true, false, false, false},
    {10, "WeakRock", false, true, false, true, true},
    {11, "Vuggy LS", false, false, false, true, true},
    {12, "Piedmont", false, false, false, true, true},
    {13, "MassRock", false, false, false, true, true},
    {14, "KS Loess", false, false, false, false, false},
    {15, "Cem Silt", true, true, true, false, false},
    {16, "Elast SG", false, true, false, true, false},
    {17, "User p-y", false, true, false, false, false},
    {18, "Frz Soil", false, false, false, false, true},
};

TEST(ModelTable, EveryRowAtItsCodeWithItsKeyAndProperties) {
    Reset_Global_Tables();
    Fill_Model_Keys();
    ASSERT_EQ(Num_PY_Models(), 18);
    for (const Expected& e : kExpected) {
        SCOPED_TRACE(e.key);
        const PYModel* m = Find_PY_Model(e.code);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(static_cast<int>(m->code), e.code);
        EXPECT_EQ(std::string(m->key), e.key);
        EXPECT_EQ(std::string(Keys.SoilModelKeys(e.code).trimmed()), e.key);
        EXPECT_EQ(m->sides, e.sides);
        EXPECT_EQ(m->movement_term, e.movement_term);
        EXPECT_EQ(m->equivalent_depth != nullptr, e.equivalent_depth);
        const bool counts = m->rock == RockRole::Rock || m->rock == RockRole::RockMarked;
        EXPECT_EQ(counts, e.rock_counts);
        EXPECT_EQ(m->ends_correction, e.ends_correction);
        EXPECT_EQ(m->routine == nullptr, e.code == 18);
    }
    // The two codes that name no model.
    EXPECT_EQ(Find_PY_Model(19), nullptr);
    EXPECT_EQ(Find_PY_Model(20), nullptr);
    EXPECT_EQ(Find_PY_Model(0), nullptr);
}

// The echo keeps one row per model beside the table: a model without one
// would print no block and a blank "Soil Type" cell, and the unit-weight
// check must sort a layer as rock exactly when its model is of the rock
// class that the strength profile joins as rock.
TEST(ModelTable, EveryModelHasItsEchoRowAndTheSameIdeaOfRock) {
    for (int n = 1; n <= Num_PY_Models(); ++n) {
        const PYModel& m = PY_Model_Row(n);
        SCOPED_TRACE(m.key);
        const SoilModelEcho* e = Find_Soil_Model_Echo(static_cast<int>(m.code));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->code, m.code);
        EXPECT_EQ(e->rock, m.soil_class == kRock);
        // Only frozen soil, which has no curves, has no block.
        EXPECT_EQ(e->title == nullptr, m.routine == nullptr);
    }
    EXPECT_EQ(Find_Soil_Model_Echo(19), nullptr);
    EXPECT_EQ(Find_Soil_Model_Echo(0), nullptr);
}

// A model's facts sit in four tables in three folders: how it computes (the
// model table), which records it reads (the input reader), the ranges of its
// values (the value checks) and its lines of the report (the echo). Every
// code whose key names a model has a row in all four, and a code whose key
// is "Undefined" in none, so that no model goes unread, unchecked or
// unechoed without a failing test.
TEST(ModelTable, EveryModelCodeHasItsRowInAllFourTables) {
    Reset_Global_Tables();
    Fill_Model_Keys();
    const std::vector<int> read = Soil_Model_Codes();
    const auto reads = [&read](int code) { return std::find(read.begin(), read.end(), code) != read.end(); };
    int models = 0;
    for (int code = 1; code <= kNumSoilModelKeys; ++code) {
        const std::string key(Keys.SoilModelKeys(code).trimmed());
        SCOPED_TRACE(std::to_string(code) + " " + key);
        if (key == "Undefined") {
            EXPECT_EQ(Find_PY_Model(code), nullptr);
            EXPECT_FALSE(reads(code));
            EXPECT_FALSE(Value_Checks_Know_Model(code));
            EXPECT_EQ(Find_Soil_Model_Echo(code), nullptr);
            continue;
        }
        ++models;
        const PYModel* m = Find_PY_Model(code);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(static_cast<int>(m->code), code);
        EXPECT_TRUE(reads(code));
        EXPECT_TRUE(Value_Checks_Know_Model(code));
        const SoilModelEcho* e = Find_Soil_Model_Echo(code);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(static_cast<int>(e->code), code);
    }
    // Codes 1 to 18 name models, 19 and 20 are "Undefined".
    EXPECT_EQ(models, 18);
    EXPECT_EQ(models, Num_PY_Models());
    EXPECT_EQ(int(read.size()), models);
}

} // namespace
} // namespace quarn::test
