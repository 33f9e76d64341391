// The keyword loop of the input file, through the entry point.
#include <gtest/gtest.h>

#include <string>

#include "common/problem_title.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

// A file read through to the end without pile sections ends with input
// error 17 of the input echo.
constexpr int kReadThrough = 117;

struct LoopCase {
    const char* input;
    int result;
    const char* bad_line;  // the line Input Error 99 prints, or nullptr
    bool blank = false;    // the line is blank: its number is printed instead
};

TEST(KeywordLoop, ComparesKeywordsExactly) {
    const LoopCase cases[] = {
        {"QUARNP11\nEND\n", kReadThrough, nullptr},
        {"QUARNP11\nTITLE   \nt1\nt2\nt3\nt4\nt5\nEND\n", kReadThrough, nullptr},
        {"QUARNP11\n TITLE\nt1\nt2\nt3\nt4\nt5\nEND\n", 199, " TITLE"},
        {"QUARNP11\ntitle\nEND\n", 199, "title"},
        // A blank line would print as nothing: its line number is named.
        {"QUARNP11\nTITLE\nt1\nt2\nt3\nt4\nt5\n\nEND\n", 199, "Line 8 (a blank line)", true},
        {"QUARNP11\nTITLE\nt1\nt2\nt3\nt4\nt5\n   \nEND\n", 199, "Line 8 (a blank line)", true},
        {"QUARNP11\nPILE PUSHOVER ANALYSIS DATA\nEND\n", 199, "PILE PUSHOVER ANALYSIS DATA"},
        // A title line that reads END is a title line.
        {"QUARN-ST\nTITLE\nEND\nEND\nEND\nEND\nEND\nEND\n", kReadThrough, nullptr},
        {"  QUARNP11  \r\nEND\r\n", kReadThrough, nullptr},
    };
    for (const LoopCase& c : cases) {
        const RunOutput out = Run_Input(c.input);
        EXPECT_EQ(out.result, c.result) << c.input;
        if (c.bad_line == nullptr) continue;
        const std::string padded =
            c.blank ? c.bad_line : std::string(c.bad_line) + std::string(256 - std::string(c.bad_line).size(), ' ');
        for (const auto* lines : {&out.report, &out.messages}) {
            const int title = Find_Line(*lines, "***** Input Error No. 99 *****");
            ASSERT_GE(title, 2) << c.input;
            EXPECT_EQ((*lines)[title - 1], "");
            EXPECT_EQ((*lines)[title - 2], "");
            EXPECT_EQ((*lines)[title + 2], "The following line is unrecognized or is out-of-order");
            EXPECT_EQ((*lines)[title + 4], padded);
        }
        EXPECT_GE(Find_Line(out.report, "Quarn ended prematurely due to input error number INP00099"), 0);
    }
}

// A file that ends before its line END says so; one whose OPTIONS section
// lacks END OPTIONS reads every later line as an option line, END included,
// and names END OPTIONS as the line missing.
TEST(KeywordLoop, TheEndOfTheFileNamesTheLineAwaited) {
    struct Case {
        const char* input;
        const char* awaited;
        const char* solution;
    };
    const Case cases[] = {
        {"QUARNP11\nTITLE\nt1\nt2\nt3\nt4\nt5\n", "END",
         "Solution: Complete the input data file. It must end with the line END."},
        {"QUARNP11\nOPTIONS\nUnits USCS\nSECTIONS\nEND\n", "END OPTIONS",
         "Solution: Close the section with the line END OPTIONS."},
    };
    for (const Case& c : cases) {
        const RunOutput out = Run_Input(c.input);
        EXPECT_EQ(out.result, 107) << c.input;
        for (const auto* lines : {&out.report, &out.messages}) {
            const int title = Find_Line(*lines, "**** Input Data Error No. 7 ****");
            ASSERT_GE(title, 0) << c.input;
            EXPECT_EQ((*lines)[std::size_t(title) + 2],
                      std::string("Problem:  The input data file ended before the line ") + c.awaited + " was read.");
            EXPECT_EQ((*lines)[std::size_t(title) + 3], c.solution);
        }
    }
}

TEST(KeywordLoop, TitleStoresFiveRecords) {
    // The run resets the tables only at the start of the next call.
    Run_Input("QUARNP11\nTITLE\nFirst line\n\n  third  \nEND\nfifth\nEND\n");
    EXPECT_EQ(Title.Title_Line(1), "First line");
    EXPECT_TRUE(Title.Title_Line(2).blank());
    EXPECT_EQ(Title.Title_Line(3).view().substr(0, 9), "  third  ");
    EXPECT_EQ(Title.Title_Line(4), "END");
    EXPECT_EQ(Title.Title_Line(5), "fifth");
}

struct BadInputCase {
    const char* input;
    int result;
    const char* text;  // a line of the message
};

TEST(KeywordLoop, UnreadableValuesAndEarlyEndAreInputErrors) {
    const BadInputCase cases[] = {
        {"QUARNP11\nOPTIONS\nNumberPileIncrements\nabc\nEND OPTIONS\nEND\n", 106,
         "          number of the kind expected: \"abc\""},
        {"QUARNP11\nOPTIONS\nUnits USCS\n", 107, "**** Input Data Error No. 7 ****"},
        {"QUARNP11\nTITLE\nonly one line\n", 107, "**** Input Data Error No. 7 ****"},
        {"QUARNP11\n", 107, "**** Input Data Error No. 7 ****"},
        {"QUARNP11\nOPTIONS\nIterationsLimit\n", 107, "**** Input Data Error No. 7 ****"},
    };
    for (const BadInputCase& c : cases) {
        const RunOutput out = Run_Input(c.input);
        EXPECT_EQ(out.result, c.result) << c.input;
        EXPECT_GE(Find_Line(out.report, c.text), 0) << c.input;
        EXPECT_GE(Find_Line(out.messages, c.text), 0) << c.input;
        ASSERT_GE(out.messages.size(), 2u);
        EXPECT_EQ(out.messages.back().rfind("Total runtime for analysis", 0), 0u);
    }
}

} // namespace
} // namespace quarn::test
