// The soil model table: every row sits at its code and carries the key the
// key table gives that code, and the properties of each model are the ones
// its criterion and the dispatch rules call for (written out here by hand,
// one row per model, so a slip in the table shows).
#include <gtest/gtest.h>

#include <string>

#include "common/global_tables.hpp"
#include "common/model_keys.hpp"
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

} // namespace
} // namespace quarn::test
