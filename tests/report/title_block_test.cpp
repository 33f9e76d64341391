// The title block, the list of the run's files and the date and time, each
// written directly with fixed inputs. Expected lines are the layout's texts
// with the columns and names worked out by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/fixed_text.hpp"
#include "common/global_tables.hpp"
#include "common/model_keys.hpp"
#include "common/option_block.hpp"
#include "common/run_files.hpp"
#include "report/echo_sections.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

// Each test starts from freshly reset global tables and model keys with fixed file names; TearDown
// puts back the machine clock and resets the tables again, so a clock, option or name set in one
// test cannot leak into the next.
class TitleBlock : public ::testing::Test {
protected:
    void SetUp() override {
        Reset_Global_Tables();
        Fill_Model_Keys();
        Files.Version_Text = kVersionText;
        // The blank inside "shaft 1.inp" checks that a name containing a space is written whole,
        // not cut at the blank.
        Files.Input_File_Name = "/data/piles/shaft 1.inp";
        Files.Report_File_Name = "/data/results/shaft1.rpt";
        Files.Plot_File_Name = "/data/results/shaft1.plt";
        // The message file name has no extension; its directory, "/var/log/quarn/", is the path
        // that the message file's copy of the list shows.
        Files.Message_File_Name = "/var/log/quarn/shaft1";
    }
    void TearDown() override {
        // Passing nullptr makes the date block read the machine clock again, as the last test
        // relies on.
        Set_Report_Clock(nullptr);
        Reset_Global_Tables();
    }
};

TEST_F(TitleBlock, BannerIsCentredOnColumn41) {
    struct Case {
        const char* version;
        int column;  // 41 - (27 + length) / 2, the division truncating
    };
    // The banner text before the version is 27 characters long, so "2019-11.004" (11 characters)
    // gives 41 - 38 / 2 = 41 - 19 = 22, and the empty version gives 41 - 13 = 28.
    const Case cases[] = {{"2019-11.004", 22}, {"1.0", 26}, {"12", 27}, {"", 28}};
    for (const Case& c : cases) {
        Files.Version_Text = c.version;
        const auto report = Capture_Report([] { Write_Report_Title_Block(); });
        // ASSERT stops the case before report[2] is read from a block that came out too short.
        ASSERT_GE(report.size(), 9u);
        // Columns count from 1, so the version banner (third line, after the ruler and a blank)
        // starts with column - 1 blanks.
        EXPECT_EQ(report[2], std::string(std::size_t(c.column - 1), ' ') +
                                 "Quarn for Windows, Version " + c.version)
            << c.version;
    }
}

TEST_F(TitleBlock, WideLayoutListsTheFilesOnBothFiles) {
    std::vector<std::string> messages;
    // The third argument gathers the lines written to the runtime message file alongside the
    // report.
    const auto report = Capture_Report([] { Write_Report_Title_Block(); }, false, &messages);
    const std::string ruler(80, '=');
    const std::vector<std::string> want = {
        ruler,
        "",
        std::string(21, ' ') + "Quarn for Windows, Version 2019-11.004",
        "",
        std::string(17, ' ') + "Analysis of Individual Piles and Drilled Shafts",
        std::string(16, ' ') + "Subjected to Lateral Loading Using the p-y Method",
        "",
        ruler,
        "",
        "",
        std::string(80, '-'),
        std::string(29, ' ') + "Files Used for Analysis",
        std::string(80, '-'),
        "",
        "Path to file locations:",
        "/data/piles/",
        "",
        "Name of input data file:      ",
        "shaft 1.inp",
        "",
        "Name of output report file:   ",
        "shaft1.rpt",
        "",
        "Name of plot output file:     ",
        "shaft1.plt",
        "",
        "Name of runtime message file: ",
        "shaft1",
        "",
        "",
    };
    // In the wide layout the path line is the input file's directory with a trailing slash, each
    // name follows its label without its directory, and the block ends with two blank lines.
    EXPECT_EQ(report, want);
    // The runtime message file names the directory of the message file.
    const std::vector<std::string> want_messages = {
        "File Path and Names Used for Analysis:",
        "",
        "Path to file locations:       ",
        "/var/log/quarn/",
        "",
        "Name of input data file:      ",
        "shaft 1.inp",
        "",
        "Name of output report file:  ",
        "shaft1.rpt",
        "",
        "Name of plot output file:     ",
        "shaft1.plt",
        "",
        "Name of runtime message file: ",
        "shaft1",
        "",
        "",
    };
    EXPECT_EQ(messages, want_messages);
}

TEST_F(TitleBlock, ARelativeNameIsTakenFromTheCurrentDirectory) {
    Files.Input_File_Name = "in.dat";
    const auto report = Capture_Report([] { Write_Report_Title_Block(); });
    // Find_Line gives a negative index when the line is missing, which the ASSERT catches before
    // any indexing.
    const int at = Find_Line(report, "Path to file locations:");
    ASSERT_GE(at, 0);
    // The lines after the label are path, blank, label, name, so the name sits four lines below it
    // and keeps no directory prefix.
    EXPECT_EQ(report[std::size_t(at) + 1], std::filesystem::current_path().string() + "/");
    EXPECT_EQ(report[std::size_t(at) + 4], "in.dat");
}

TEST_F(TitleBlock, NarrowLayoutWrapsLongNamesAt80Columns) {
    Opt.b_Narrow_Report = true;
    const std::string base(95, 'b');  // 95 + ".rpt" = 99 characters: two lines
    Files.Report_File_Name = "/r/" + base + ".rpt";
    std::vector<std::string> messages;
    const auto report = Capture_Report([] { Write_Report_Title_Block(); }, false, &messages);
    // Index 14 is where the path label starts, after the banner and the file heading.
    const std::vector<std::string> tail(report.begin() + 14, report.end());
    // The 99-character name splits into 80 'b's, which need no padding, and 15 'b's plus ".rpt",
    // padded to 80. Unlike the wide layout, the report block here ends on the last padded name
    // with no blank lines after it.
    const std::vector<std::string> want = {
        "Path to file locations on this computer:",
        Padded("/data/piles/", 80),
        "",
        "Name of the input data file:      ",
        Padded("shaft 1.inp", 80),
        "",
        "Name of the output report file:   ",
        base.substr(0, 80),
        Padded(base.substr(80) + ".rpt", 80),
        "",
        "Name of the plot output file:     ",
        Padded("shaft1.plt", 80),
        "",
        "Name of the runtime message file: ",
        Padded("shaft1", 80),
    };
    EXPECT_EQ(tail, want);
    // The message file neither wraps nor pads, so the whole 99-character name stays on one line.
    const std::vector<std::string> want_messages = {
        "File Path and Names Used for Analysis:",
        "",
        "Path to file locations on this computer:       ",
        "/var/log/quarn/",
        "",
        "Name of the input data file:      ",
        "shaft 1.inp",
        "",
        "Name of the output report file:  ",
        base + ".rpt",
        "",
        "Name of the plot output file:     ",
        "shaft1.plt",
        "",
        "Name of the runtime message file: ",
        "shaft1",
        "",
        "",
    };
    EXPECT_EQ(messages, want_messages);
}

TEST(WrappedText, WritesEightyColumnPiecesThatAreNotBlank) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const std::string a(80, 'a'), b(80, 'b'), c(80, 'c'), d(16, 'd');
    // Only four pieces are written: a + b + c + d + "cut" is 259 characters, and the "cut" past 3
    // * 80 + 16 = 256 never appears.
    const Case cases[] = {
        {"", {std::string(80, ' ')}},
        {"short", {Padded("short", 80)}},
        {a, {a}},
        {a + "b", {a, Padded("b", 80)}},
        // A blank second piece is left out; the third is not.
        {a + std::string(80, ' ') + c, {a, c}},
        // The last 16 characters are written without their trailing blanks.
        {a + b + c + "dd", {a, b, c, "dd"}},
        {a + b + c + d + "cut", {a, b, c, d}},
    };
    for (const Case& k : cases) {
        const auto report = Capture_Report([&k] { Write_Wrapped_Text_80(k.text); });
        EXPECT_EQ(report, k.lines) << k.text.size();
    }
}

// These fixed readers feed Set_Report_Clock, and a default ReportClock stands for a clock that
// gives no date.
ReportClock Ninth_Of_March() { return ReportClock{2024, 3, 9, 9, 7, 5}; }
ReportClock New_Years_Eve() { return ReportClock{1999, 12, 31, 23, 59, 59}; }
ReportClock No_Clock() { return ReportClock{}; }

TEST_F(TitleBlock, DateAndTimeFromTheClock) {
    const std::vector<std::string> heading = {
        "", std::string(80, '-'), std::string(28, ' ') + "Date and Time of Analysis",
        std::string(80, '-'), ""};
    struct Case {
        ReportClockReader clock;
        std::vector<std::string> after_heading;
    };
    // "Date:" from column 16, "Time:" from column 51; the hour blank-filled,
    // minutes and seconds zero-filled.
    const Case cases[] = {
        {Ninth_Of_March,
         {std::string(15, ' ') + "Date:  March 9, 2024" + std::string(15, ' ') + "Time:   9:07:05",
          "", ""}},
        {New_Years_Eve,
         {std::string(15, ' ') + "Date:  December 31, 1999" + std::string(11, ' ') +
              "Time:  23:59:59",
          "", ""}},
        {No_Clock, {}},
    };
    // With no date, the heading is still written but neither the date line nor the two blank lines
    // after it. In the March case, 15 blanks, the 20-character date text and 15 more blanks fill
    // 50 columns, so "Time:" starts in column 51.
    for (const Case& c : cases) {
        Set_Report_Clock(c.clock);
        const auto report = Capture_Report([] { Write_Date_And_Time(); });
        std::vector<std::string> want = heading;
        want.insert(want.end(), c.after_heading.begin(), c.after_heading.end());
        EXPECT_EQ(report, want);
    }
}

TEST_F(TitleBlock, TheMachineClockGivesAPlausibleDate) {
    Set_Report_Clock(nullptr);
    const auto report = Capture_Report([] { Write_Date_And_Time(); });
    // Eight lines are the five heading lines, the date line and two blanks. The date line is 65
    // long: 50 columns, then "Time:  " and the eight-character hh:mm:ss.
    ASSERT_EQ(report.size(), 8u);
    // Only fixed positions are checked, since the date text length changes with the month while
    // "Time:" stays in column 51.
    EXPECT_EQ(report[5].substr(0, 22), std::string(15, ' ') + "Date:  ");
    EXPECT_EQ(report[5].substr(50, 7), "Time:  ");
    EXPECT_EQ(report[5].size(), 65u);
}

} // namespace
} // namespace quarn::test
