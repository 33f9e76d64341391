// The error stop and the warning register.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/error_numbers.hpp"
#include "common/error_state.hpp"
#include "common/global_tables.hpp"
#include "common/message_box.hpp"
#include "common/model_keys.hpp"
#include "common/option_block.hpp"
#include "common/unit_labels.hpp"
#include "common/warning_register.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

struct StopCase {
    int n;
    const char* last_line;  // nullptr: no line written
};

TEST(StopOnError, WritesTheStopLineByNumber) {
    const StopCase cases[] = {
        {199, "Quarn ended prematurely due to input error number INP00099"},
        {211, "Quarn ended prematurely due to runtime error number RUN00011"},
        {999, nullptr},
    };
    for (const StopCase& c : cases) {
        Reset_Global_Tables();
        const std::string code =
            c.n < 200 ? Input_Error_Code(c.n - 100) : Runtime_Error_Code(c.n == 999 ? 999 : c.n - 200);
        const auto lines = Capture_Report([&] { Stop_On_Error(code, c.n); });
        EXPECT_EQ(Err.i_ErrorNumber, c.n);
        if (c.last_line == nullptr) {
            EXPECT_TRUE(lines.empty());
        } else {
            ASSERT_EQ(lines.size(), 3u);
            EXPECT_EQ(lines[0], "");
            EXPECT_EQ(lines[1], "");
            EXPECT_EQ(lines[2], c.last_line);
        }
    }
    EXPECT_EQ(Runtime_Error_Code(999), "RUN00999");
}

// The stops and box titles by error number: the result is 100 + n or
// 200 + n, the stop line names the code, and the title the number.
TEST(StopOnError, StopsAndTitlesOfAnErrorNumber) {
    struct Case {
        bool input;
        int n, result;
        const char* stop_line;
        const char* title;
    };
    const Case cases[] = {
        {true, kInputErrorSoftClayCohesion, 112, "Quarn ended prematurely due to input error number INP00012",
         "**** Input Data Error No. 12 ****"},
        {false, kRuntimeErrorNoThrusts, 218, "Quarn ended prematurely due to runtime error number RUN00018",
         "**** Runtime Error No. 18 ****"},
    };
    for (const Case& c : cases) {
        Reset_Global_Tables();
        const auto lines = Capture_Report([&] {
            if (c.input) Stop_On_Input_Error(c.n);
            else Stop_On_Runtime_Error(c.n);
        });
        EXPECT_EQ(Err.i_ErrorNumber, c.result);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[2], c.stop_line);
        EXPECT_EQ(c.input ? Input_Error_Title(c.n) : Runtime_Error_Title(c.n), c.title);
    }
}

TEST(WarningRegister, SummaryListsNumbersInOrderWithTextOnce) {
    Reset_Global_Tables();
    Register_Warning(-kWarningSoftClayCohesionUS);
    Register_Warning(-kWarningSoftClayCohesionUS);
    Register_Warning(-kWarningWeakRockKrmLow);
    Register_Warning(-kWarningSoftClayCohesionUS);
    EXPECT_EQ(Warn.Num_Warnings, 3);  // the count of the number just registered
    // Entry c names the latest warning whose count reached c.
    EXPECT_EQ(Warn.i_WarningList(1), -kWarningWeakRockKrmLow);
    EXPECT_EQ(Warn.i_WarningList(2), -kWarningSoftClayCohesionUS);
    EXPECT_EQ(Warn.i_WarningList(3), -kWarningSoftClayCohesionUS);

    EXPECT_EQ(Distinct_Warning_Numbers(), 2);  // 316 and 3041

    const auto lines = Capture_Report([] { Write_Warning_Summary(); });
    // The summary only writes: the register is as the stages left it.
    EXPECT_EQ(Warn.Num_Warnings, 3);
    EXPECT_EQ(Distinct_Warning_Numbers(), 2);
    EXPECT_EQ(Warn.i_WarningCount(kWarningSoftClayCohesionUS), 3);
    const std::vector<std::string> expected = {
        "",
        std::string(80, '-'),
        std::string(27, ' ') + "Summary of Warning Messages",
        std::string(80, '-'),
        "",
        "The following warning was reported 1 times",
        "",
        "***** Warning *****",
        "",
        "The input value for k_rm used by the weak rock criteria is smaller than ",
        "0.00005. This value is outside the recommended range of 0.00005 to 0.0005.",
        "Please check your input data for accuracy.",
        "",
        "The following warning was reported 3 times",
        "",
        "",
        "**** Warning ****",
        "",
        "An unreasonable input value for shear strength has been specified for a soil",
        "defined using the soft clay criteria. The input value is greater than 1250 psf. ",
        "Please check your input data for correctness.",
        "",
    };
    EXPECT_EQ(lines, expected);
}

// A warning the p-y models meet at every node in every iteration counts once
// per soil layer; its layers follow its text with their depths (ft, from the
// inches of the run) and how many curves met it.
TEST(WarningRegister, AModelsWarningCountsOncePerLayerWithItsDepths) {
    Reset_Global_Tables();
    Opt.IUNITS = Keys.i_USCS;
    Units.Unit_Length_Large = "ft";
    EXPECT_TRUE(Register_Layer_Warning(-kWarningSoftClayCohesionUS, 2, 258.0));
    EXPECT_FALSE(Register_Layer_Warning(-kWarningSoftClayCohesionUS, 2, 480.0));
    EXPECT_FALSE(Register_Layer_Warning(-kWarningSoftClayCohesionUS, 2, 246.0));
    EXPECT_TRUE(Register_Layer_Warning(-kWarningWeakRockKrmLow, 2, 300.0));
    EXPECT_TRUE(Register_Layer_Warning(-kWarningSoftClayCohesionUS, 3, 600.0));
    EXPECT_TRUE(Register_Layer_Warning(-kWarningSoftClayCohesionUS, 1, 0.0));
    EXPECT_EQ(Warn.i_WarningCount(kWarningSoftClayCohesionUS), 3);  // three layers
    EXPECT_EQ(Warn.i_WarningCount(kWarningWeakRockKrmLow), 1);
    EXPECT_EQ(Distinct_Warning_Numbers(), 2);

    const auto lines = Capture_Report([] { Write_Warning_Summary(); });
    const int soft = Find_Line(lines, "The following warning was reported 3 times");
    ASSERT_GE(soft, 0);
    const std::vector<std::string> layers = {
        "Counted once per soil layer; the p-y curves that met it, node by node in every",
        "iteration:",
        "  Soil layer 2, from 20.500 to 40.000 ft below the pile head: 3 times",
        "  Soil layer 3, at 50.000 ft below the pile head: 1 times",
        "  Soil layer 1, at 0.000 ft below the pile head: 1 times",
        "",
    };
    EXPECT_EQ(Find_Lines(lines, layers), soft + 9);  // below the count line and the text
    const int krm = Find_Line(lines, "The following warning was reported 1 times");
    ASSERT_GE(krm, 0);
    EXPECT_EQ(Find_Line(lines, "  Soil layer 2, at 25.000 ft below the pile head: 1 times"), krm + 10);
}

// A model's warning in a run: met at every node in every iteration, counted
// once per layer, its curves counted in full.
// - Soft clay, 800 psf at 20 ft to 1800 psf at 70 ft (20 psf per ft), passes
//   1250 psf below 42.5 ft: nodes every 3 in, 70 from 42.75 ft to the tip at
//   60 ft. Cut into two layers at 50 ft it counts twice, and the node on the
//   interface takes a blend of the two: it meets nothing.
// - The weak rock of the rock socket example at a qu of 600 psi, above
//   500 psi, from 15 ft: nodes every 3 in, 80 from 15.25 ft to the tip at
//   35 ft (the node at 15 ft lies on the interface).
TEST(WarningRegister, AModelsWarningInARunNamesItsLayersDepthsAndCurves) {
    const std::string clay = Read_Fixture("soil/soft_clay_warned_once_per_layer.qin");
    const std::string layer = "1 20.0 70.0\n55.0 800.0 0.01\n55.0 1800.0 0.01\n";
    ASSERT_NE(clay.find("2\n6 0.0 20.0"), std::string::npos);
    ASSERT_NE(clay.find(layer), std::string::npos);
    std::string split = clay;
    split.replace(split.find("2\n6 0.0 20.0"), 12, "3\n6 0.0 20.0");
    split.replace(split.find(layer), layer.size(),
                  "1 20.0 50.0\n55.0 800.0 0.01\n55.0 1400.0 0.01\n1 50.0 70.0\n55.0 1400.0 0.01\n55.0 1800.0 "
                  "0.01\n");
    std::ifstream in(std::string(QUARN_EXAMPLES_DIR) + "/rock_socket_weak_rock.qin");
    std::string rock((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string qu = "80.0 400.0 80000.0 50.0 0.0005\n";
    for (int n = 0; n < 2; ++n) {
        const auto at = rock.find(qu);
        ASSERT_NE(at, std::string::npos);
        rock.replace(at, qu.size(), "80.0 600.0 80000.0 50.0 0.0005\n");
    }
    struct Layer {
        const char* line;  // of the summary, up to the count
        int nodes;         // that meet it in each iteration
    };
    const struct {
        const char* what;
        std::string deck;
        int result;
        std::vector<Layer> layers;
    } cases[] = {
        {"soft clay", clay, -kWarningSoftClayCohesionUS,
         {{"  Soil layer 2, from 42.750 to 60.000 ft below the pile head: ", 70}}},
        {"soft clay in two layers", split, -kWarningSoftClayCohesionUS,
         {{"  Soil layer 2, from 42.750 to 49.750 ft below the pile head: ", 29},
          {"  Soil layer 3, from 50.250 to 60.000 ft below the pile head: ", 40}}},
        {"weak rock", rock, -kWarningWeakRockStrengthHighUS,
         {{"  Soil layer 2, from 15.250 to 35.000 ft below the pile head: ", 80}}},
    };
    for (const auto& c : cases) {
        const RunOutput out = Run_Input(c.deck);
        ASSERT_EQ(out.result, c.result) << c.what;
        int passes = 0;
        for (const std::string& l : out.messages) passes += l.rfind("Iteration ", 0) == 0;
        ASSERT_GT(passes, 1) << c.what;
        EXPECT_GE(Find_Line(out.report, "The following warning was reported " + std::to_string(c.layers.size()) +
                                            " times"),
                  0)
            << c.what;
        int at = Find_Line(out.report, "iteration:");
        ASSERT_GE(at, 0) << c.what;
        // Every node of the layer at each look at the curves: one a pass,
        // but for a pass taken back before its look.
        for (const Layer& l : c.layers) {
            const std::string row = out.report[std::size_t(++at)];
            ASSERT_EQ(row.rfind(l.line, 0), 0u) << c.what;
            const int times = std::stoi(row.substr(std::strlen(l.line)));
            EXPECT_EQ(times % l.nodes, 0) << c.what;
            EXPECT_LE(times, l.nodes * passes) << c.what;
            EXPECT_GE(times, l.nodes * (passes - passes / 10)) << c.what;
        }
    }
}

TEST(WarningRegister, CountStopsAt10000) {
    Reset_Global_Tables();
    for (int i = 0; i < 10005; ++i) Register_Warning(-kWarningVuggyStrength);
    EXPECT_EQ(Warn.i_WarningCount(kWarningVuggyStrength), 10000);
    EXPECT_EQ(Warn.Num_Warnings, 10000);
    const auto lines = Capture_Report([] { Write_Warning_Summary(); });
    EXPECT_EQ(Find_Line(lines, "The following warning was reported 10000 times"), 5);
}

TEST(WarningRegister, CatalogueFitsItsFlags) {
    EXPECT_EQ(Warning_Catalogue().size(), 34u);
    EXPECT_LE(int(Warning_Catalogue().size()), kNumCatalogueFlags);
}

// Every named warning number has one text in the catalogue and every text a
// name, in the same rising order, so a number registered by its name always
// prints its text.
TEST(WarningRegister, EveryNamedNumberHasItsTextAndEveryTextAName) {
    const auto catalogue = Warning_Catalogue();
    ASSERT_EQ(catalogue.size(), std::size(kWarnings));
    for (std::size_t e = 0; e < catalogue.size(); ++e) {
        EXPECT_EQ(catalogue[e].number, kWarnings[e]) << e;
        EXPECT_GE(kWarnings[e], 1);
        EXPECT_LE(kWarnings[e], kMaxWarningNumber);
        if (e > 0) {
            EXPECT_LT(kWarnings[e - 1], kWarnings[e]) << e;
        }
    }
}

} // namespace
} // namespace quarn::test
