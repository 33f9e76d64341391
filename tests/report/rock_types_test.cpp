// The rock types of massive rock, the Hoek-Brown constant mi that the input
// stage stores for each massive-rock layer, and the box the soil echo writes
// for a code that names no rock type. The mi values are those of
// the published table of intact-rock constants (Hoek and Marinos); codes 43
// to 71 stand for mi = 4 to 32.
#include <gtest/gtest.h>

#include <string>

#include "common/error_state.hpp"
#include "common/global_tables.hpp"
#include "common/model_keys.hpp"
#include "common/soil_tables.hpp"
#include "common/rock_types.hpp"
#include "input/input_completion.hpp"
#include "report/report_writer.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

// Checks how rock-type codes map to Hoek-Brown constants and report lines, and how a massive-rock
// layer's code is carried into its stored constant or into input error 35. The lookups are tested
// alone. The `RockLayers` tests fill the shared `Layers` and `Strength` tables by hand and call
// `Store_Hoek_Brown_Constants` first, then `Write_Soil_Layers`. An out-of-table code is only
// flagged at the storing step; the error number is set later, by the echo. The last test runs a
// whole deck to show that the run stops with that error once the input echo is done.
TEST(RockTypes, EachCodeHasItsConstant) {
    struct Case {
        int code, mi;
    };
    // A sample of the table: every code from 1 to 44 plus 57, 70 and 71, so both ends of the
    // user-defined span are covered.
    const Case cases[] = {
        {1, 12},  {2, 20},  {3, 7},   {4, 4},   {5, 21},  {6, 9},   {7, 18},  {8, 10},
        {9, 7},   {10, 17}, {11, 7},  {12, 6},  {13, 12}, {14, 8},  {15, 10}, {16, 26},
        {17, 28}, {18, 19}, {19, 9},  {20, 19}, {21, 29}, {22, 7},  {23, 20}, {24, 10},
        {25, 7},  {26, 19}, {27, 25}, {28, 25}, {29, 19}, {30, 25}, {31, 15}, {32, 25},
        {33, 16}, {34, 27}, {35, 32}, {36, 29}, {37, 20}, {38, 19}, {39, 25}, {40, 20},
        {41, 25}, {42, 13}, {43, 4},  {44, 5},  {57, 18}, {70, 31}, {71, 32},
    };
    for (const Case& c : cases) EXPECT_EQ(Rock_Type_Mi(c.code), c.mi) << "code " << c.code;
    // 0 and 72 sit just outside the valid codes 1 to 71.
    EXPECT_FALSE(Is_Rock_Type(0));
    EXPECT_FALSE(Is_Rock_Type(72));
}

// Codes 43 and above print "User-defined" where a named rock prints its name, but the mi still
// follows.
TEST(RockTypes, LinesNameTheClassTheRockAndTheConstant) {
    EXPECT_EQ(Rock_Type_Line(1),
              "   The rock type is (sedimentary) anhydrite, Hoek-Brown Material Constant mi = 12");
    EXPECT_EQ(Rock_Type_Line(17),
              "   The rock type is (metamorphic) gneiss, Hoek-Brown Material Constant mi = 28");
    EXPECT_EQ(Rock_Type_Line(42),
              "   The rock type is (igneous) tuff, Hoek-Brown Material Constant mi = 13");
    EXPECT_EQ(Rock_Type_Line(43), "   The rock type is (unclassified) User-defined Hoek-Brown "
                                  "Material Constant mi = 4");
    EXPECT_EQ(Rock_Type_Line(71), "   The rock type is (unclassified) User-defined Hoek-Brown "
                                  "Material Constant mi = 32");
}

// Globals are reset before and after each test so layer and strength rows set by one test cannot
// leak into the next; the model keys are refilled after the reset.
class RockLayers : public ::testing::Test {
protected:
    void SetUp() override {
        Reset_Global_Tables();
        Fill_Model_Keys();
    }
    void TearDown() override { Reset_Global_Tables(); }
};

TEST_F(RockLayers, MassiveRockLayersGetTheirConstantInBothRows) {
    // Layer 1 sand, layer 2 massive rock of code 71, layer 3 of code 43.
    Layers.i_Number_of_Layers = 3;
    // Only layers of py type 13 count as massive rock here; the sand layer keeps mi 0.
    Layers.i_SoilLayer_py_Type(1) = 6;
    Layers.i_SoilLayer_py_Type(2) = 13;
    Layers.i_SoilLayer_py_Type(3) = 13;
    // Layer n reads its code from strength row 2n-1 and gets its mi in rows 2n-1 and 2n, e.g.
    // layer 2 uses rows 3 and 4.
    Strength.i_LayerRockType(3) = 71;
    Strength.i_LayerRockType(5) = 43;
    Store_Hoek_Brown_Constants();
    EXPECT_FALSE(Layers.b_RockTypeUnknown(2));
    EXPECT_FALSE(Layers.b_RockTypeUnknown(3));
    EXPECT_EQ(Strength.LayerHoekBrownMi(1), 0.0);
    EXPECT_EQ(Strength.LayerHoekBrownMi(3), 32.0);
    EXPECT_EQ(Strength.LayerHoekBrownMi(4), 32.0);
    EXPECT_EQ(Strength.LayerHoekBrownMi(5), 4.0);
    EXPECT_EQ(Strength.LayerHoekBrownMi(6), 4.0);
}

TEST_F(RockLayers, ACodeOutsideTheTableIsInputError35NamingTheLayer) {
    for (int code : {0, 72, -3}) {
        // Each code needs fresh tables, since the error number and flags from the last pass would
        // persist.
        Reset_Global_Tables();
        Fill_Model_Keys();
        Layers.i_Number_of_Layers = 2;
        Layers.i_SoilLayer_py_Type(1) = 1;
        Layers.i_SoilLayer_py_Type(2) = 13;
        Strength.i_LayerRockType(3) = code;
        std::vector<std::string> messages;
        Store_Hoek_Brown_Constants();
        EXPECT_TRUE(Layers.b_RockTypeUnknown(2)) << code;
        EXPECT_EQ(Strength.LayerHoekBrownMi(3), 0.0) << code;
        // Storing only flags the layer; the error number stays 0 until the soil echo runs.
        EXPECT_EQ(Err.i_ErrorNumber, 0) << code;  // the echo raises it
        const auto report = Capture_Report([] { Write_Soil_Layers(); }, false, &messages);
        // The stored number is 135 while the report heading reads No. 35.
        EXPECT_EQ(Err.i_ErrorNumber, 135) << code;
        const std::string problem = "Problem:  The rock type code of massive rock layer 2 is " +
                                    std::to_string(code) + ".";
        EXPECT_GE(Find_Line(report, "**** Input Data Error No. 35 ****"), 0) << code;
        EXPECT_GE(Find_Line(report, problem), 0) << code;
        // The problem line must reach both the report and the message stream.
        EXPECT_GE(Find_Line(messages, problem), 0) << code;
    }
}

TEST(RockRuns, AnUnknownRockTypeEndsTheRunAfterTheEcho) {
    const RunOutput out = Run_Fixture("report/error35_rock_type_72.qin");
    EXPECT_EQ(out.result, 135);
    EXPECT_GE(Find_Line(out.report, "Problem:  The rock type code of massive rock layer 1 is 72."),
              0);
    // The completion message shows the echo finished before the run ended with result 135.
    EXPECT_GE(Find_Line(out.messages, "Output of input data completed"), 0);
}

} // namespace
} // namespace quarn::test
