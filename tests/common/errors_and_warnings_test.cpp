// The error stop and the warning register.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "common/error_numbers.hpp"
#include "common/error_state.hpp"
#include "common/global_tables.hpp"
#include "common/message_box.hpp"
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
