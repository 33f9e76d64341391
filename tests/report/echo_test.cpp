// The input echo through the entry point: the whole echo of a minimal US
// customary input and of an SI input against golden texts, the cross-checks
// of the echo and the checks of its sections, each giving its input error.
//
// The golden texts (fixtures/report/*.golden) were written line by line from
// the report layout's own texts: headings, labels, column positions and the
// number forms computed by hand from the fixtures' values, not taken from a
// run of this code.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "common/fixed_text.hpp"
#include "report/echo_sections.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

namespace fs = std::filesystem;

ReportClock Fixed_Clock() { return ReportClock{2024, 3, 9, 9, 7, 5}; }

// Runs `input` with the clock fixed, in a private directory whose path (with
// its trailing separator) is returned in `dir_text`.
RunOutput Run_Dated(const std::string& input, int decimal, std::string& dir_text) {
    TempDir dir;
    Write_File(dir.path() / "in.dat", input);
    Write_File(dir.path() / "NAMES.DAT", "in.dat\nout.rpt\nout.plt\nout.log\n");
    Set_Report_Clock(Fixed_Clock);
    RunOutput out;
    out.result = Call_In(dir.path(), 11004, decimal);
    Set_Report_Clock(nullptr);
    out.report = Read_Lines(dir.path() / "out.rpt");
    out.plot = Read_Lines(dir.path() / "out.plt");
    out.messages = Read_Lines(dir.path() / "out.log");
    dir_text = fs::canonical(dir.path()).string() + "/";
    return out;
}

std::vector<std::string> Golden(const std::string& name, const std::string& dir_text) {
    std::vector<std::string> lines;
    const std::string text = Read_Fixture(name);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end - start);
        if (line == "<directory>") line = dir_text;
        if (line == "<directory padded to 80>") line = Padded(dir_text, 80);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

void Expect_Echo(const std::vector<std::string>& report, const std::vector<std::string>& golden) {
    ASSERT_GE(report.size(), golden.size());
    for (std::size_t i = 0; i < golden.size(); ++i)
        EXPECT_EQ(report[i], golden[i]) << "report line " << i + 1;
}

TEST(EchoGolden, MinimalUSCustomaryInput) {
    std::string dir;
    const RunOutput out = Run_Dated(Read_Fixture("report/echo_us.qin"), 1, dir);
    ASSERT_LT(dir.size(), 80u);
    Expect_Echo(out.report, Golden("report/echo_us.golden", dir));
    EXPECT_GE(Find_Line(out.messages, "Output of input data completed"), 0);
}

TEST(EchoGolden, SIInputWithNarrowReport) {
    std::string dir;
    const RunOutput out = Run_Dated(Read_Fixture("report/echo_si.qin"), 1, dir);
    ASSERT_LT(dir.size(), 80u);
    Expect_Echo(out.report, Golden("report/echo_si.golden", dir));
}

TEST(EchoGolden, DecimalCommaReachesEveryReal) {
    std::string dir;
    const RunOutput out = Run_Dated(Read_Fixture("report/echo_si.qin"), 2, dir);
    std::vector<std::string> golden = Golden("report/echo_si.golden", dir);
    ASSERT_GE(out.report.size(), golden.size());
    // The lines of the golden text that hold reals, with the comma.
    int changed = 0;
    for (std::size_t i = 0; i < golden.size(); ++i) {
        std::string want = golden[i];
        const bool real_line = want.find("Output files use decimal") == std::string::npos &&
                               want.find("Version") == std::string::npos &&
                               want.find("Time:") == std::string::npos;
        for (std::size_t k = 1; real_line && k + 1 < want.size(); ++k)
            if (want[k] == '.' && std::isdigit(static_cast<unsigned char>(want[k - 1])) &&
                (std::isdigit(static_cast<unsigned char>(want[k + 1])) || want[k + 1] == ' ')) {
                want[k] = ',';
                ++changed;
            }
        if (want.find("decimal points to denote") != std::string::npos)
            want = " - Output files use decimal commas to denote decimal symbols.";
        EXPECT_EQ(out.report[i], want) << "report line " << i + 1;
    }
    // Tolerance, limit, four angles, six numbers of the two load rows; pile
    // length and ground depth, four numbers of the diameter table, eight of
    // the section (its modulus as a whole number with a point: "200000000.");
    // eight of the soil layer and the depth below the tip.
    EXPECT_EQ(changed, 35);
}

TEST(EchoGolden, FileListOnTheRuntimeMessageFile) {
    std::string dir;
    for (const char* narrow : {"", "PrintNarrowReport YES\n"}) {
        std::string input = Read_Fixture("report/echo_us.qin");
        input.insert(input.find("END OPTIONS"), narrow);
        const RunOutput out = Run_Dated(input, 1, dir);
        const bool is_narrow = *narrow != '\0';
        const std::vector<std::string> want = {
            "Output of input data begun",
            "",
            "File Path and Names Used for Analysis:",
            "",
            is_narrow ? "Path to file locations on this computer:       " : "Path to file locations:       ",
            dir,
            "",
            is_narrow ? "Name of the input data file:      " : "Name of input data file:      ",
            "in.dat",
            "",
            is_narrow ? "Name of the output report file:  " : "Name of output report file:  ",
            "out.rpt",
            "",
            is_narrow ? "Name of the plot output file:     " : "Name of plot output file:     ",
            "out.plt",
            "",
            is_narrow ? "Name of the runtime message file: " : "Name of runtime message file: ",
            "out.log",
            "",
            "",
            "Output of input data completed",
            "",
        };
        const int first = Find_Line(out.messages, "Output of input data begun");
        ASSERT_GE(first, 0);
        ASSERT_GE(out.messages.size(), first + want.size());
        for (std::size_t i = 0; i < want.size(); ++i)
            EXPECT_EQ(out.messages[first + i], want[i]) << narrow << " line " << i;
    }
}

// ---------------------------------------------------------------------------
// Input errors of the echo through the entry point

struct ErrorFixture {
    const char* fixture;
    int result;
    std::vector<std::string> report;    // consecutive lines of the box on the report
    std::vector<std::string> messages;  // the same on the runtime message file
};

// Where `run` starts as consecutive lines of `lines`, or -1.
const std::vector<std::string> kBox28 = {
    "",
    "",
    "**** Input Data Error No. 28 ****",
    "",
    "Problem:  Cyclic loading type was specified and the number of cycles of loading",
    "are outside the valid range of 2 to 5,000.",
    "",
    "Solution:  Either correct the number of cycles of loading to be within 2 to 5,000.",
    "or specify static loading.",
};

std::vector<std::string> Box_28(const char* cycles) {
    std::vector<std::string> box = kBox28;
    box.push_back(std::string("Number of cycles of loading = ") + cycles);
    box.push_back("");
    box.push_back("");
    return box;
}

const std::vector<std::string> kBox22 = {
    "**** Input Data Error No. 22 ****",
    "",
    "Loading was specified as cyclic, but the number of cycles of ",
    "loading was specified as            1 (must range from 2 to 5000).",
    "",
};

std::vector<ErrorFixture> Error_Fixtures() {
    std::vector<ErrorFixture> f;
    f.push_back({"report/error17_no_section.qin", 117,
                 {"", "", "**** Input Data Error No. 17 ****", "",
                  "The number of points to define the pile properties is 2 to 40, not the input "
                  "value of 0",
                  ""},
                 {}});
    // Pile of 10 ft, soil to 8 ft.
    f.push_back({"report/error18_short_profile.qin", 118,
                 {"**** Input Data Error No. 18 ****", "",
                  "Problem: The depth at the bottom of the lowermost soil layer is   8.0000E+00",
                  "         This depth is higher than the tip of the pile at   1.0000E+01.",
                  "Solution: Increase the depth of the soil profile or shorten the pile length.", ""},
                 {}});
    // Soil and ground surface from 2 ft, p-y modifiers from 1 ft.
    f.push_back({"report/error21_modifiers_above_ground.qin", 121,
                 {"**** Input Data Error No. 21 ****", "",
                  "Problem:  The depth for the first data for p-multipliers is ",
                  "          located at   1.0000E+00 below the top of the pile.",
                  "          The ground surface is located at   2.0000E+00.",
                  "Solution: Correct the input data so that the first depth for ",
                  "          the p-multiplier data is the same as the elevation as the ",
                  "          ground surface.", ""},
                 {}});
    f.push_back({"report/error22_cycles_1_9.qin", 122, kBox22, {}});
    f.push_back({"report/error28_cycles_above_5000.qin", 128, Box_28("5000"), {}});
    // Pile of 10 ft, ground at 2 ft, a depth at 1 ft.
    f.push_back({"report/error29_depth_above_ground.qin", 129,
                 {"**** Input Data Error No. 29 ****", "",
                  "Problem:  A depth above the ground surface was specified for the printing ",
                  "          of a p-y curve.", "",
                  "Solution: Specify a depth between the ground surface and pile tip.", ""},
                 {"**** Input Data Error No. 29 ****", "",
                  "Problem:  A depth above the ground surface was specified for the printing",
                  "of a p-y curve.", "",
                  "Solution:  Specify a depth between the ground surface and pile tip.", ""}});
    // Depths 5 and 12 ft on a pile of 10 ft.
    f.push_back({"report/error30_depth_below_tip.qin", 130,
                 {"**** Input Data Error No. 30 ****", "", "",
                  "Problem:  Printing of a p-y curve was specified below the pile tip.", "", "",
                  "Solution:  Specify printing depths only for depths above the pile tip.", "", "",
                  "Input Point 2 at 12.00 ft was not printed because it is below the pile tip, at "
                  "10.00 ft"},
                 {}});
    // Tip shear points (0, 0), (0.5, 100), (0.5, 200): x does not rise at point 3.
    f.push_back({"report/error50_tip_shear.qin", 150,
                 {"**** Input Data Error No. 50 ****", "",
                  "Problem:   The input data for shear resistance at the pile tip appears to be in ",
                  "           error at point 3.", "",
                  "Solution:  Check that the first point is (0,0) and that the x-values sucessively ",
                  "           increase in deflection and magnitude."},
                 {}});
    // Tip moment points (0.001, 0), ...: the first point is off zero.
    f.push_back({"report/error50_tip_moment_first.qin", 150,
                 {"**** Input Data Error No. 50 ****", "",
                  "Problem:   The input data for moment resistance at the pile tip appears to be in ",
                  "           error at point 1.", "",
                  "Solution:  Check that the first point is (0,0) and that the x-values sucessively ",
                  "           increase in rotation and magnitude."},
                 {"**** Input Data Error No. 50 ****", "",
                  "Problem:   The input data for moment resistance at the pile tip appears to be in ",
                  "           error at point 1.", "",
                  "Solution:  Check that the first point is (0,0) and that the x-values sucessively ",
                  "           increase in totation and magnitude."}});
    // Tip moment points (0, 0), (0.01, 10), (0.005, 20): out of order at point 3.
    f.push_back({"report/error50_tip_moment_order.qin", 150,
                 {"**** Input Data Error No. 50 ****", "",
                  "Problem:   The input data for moment resistance at the pile tip appears to be in ",
                  "           error at point 3.", "",
                  "Solution:  Check that the first point is (0,0) and that the x-values sucessively ",
                  "           increase in rotationn and magnitude."},
                 {"**** Input Data Error No. 50 ****", "",
                  "Problem:   The input data for moment resistance at the pile tip appears to be in ",
                  "           error at point 3.", "",
                  "Solution:  Check that the first point is (0,0) and that the x-values sucessively ",
                  "           increase in rotation and magnitude."}});
    return f;
}

TEST(EchoErrors, EachFixtureGivesItsNumberAndText) {
    for (const ErrorFixture& f : Error_Fixtures()) {
        SCOPED_TRACE(f.fixture);
        const RunOutput out = Run_Fixture(f.fixture);
        EXPECT_EQ(out.result, f.result);
        const std::vector<std::string>& on_messages = f.messages.empty() ? f.report : f.messages;
        const int in_report = Find_Lines(out.report, f.report);
        const int in_messages = Find_Lines(out.messages, on_messages);
        EXPECT_GE(in_report, 0);
        EXPECT_GE(in_messages, 0);
        // The report's box is followed by the stop line of the error.
        const std::string stop = "Quarn ended prematurely due to input error number INP" +
                                 std::string(f.result < 110 ? "0000" : "000") +
                                 std::to_string(f.result - 100);
        if (in_report >= 0) {
            const std::size_t after = std::size_t(in_report) + f.report.size();
            ASSERT_GE(out.report.size(), after + 3);
            EXPECT_EQ(out.report[after], "");
            EXPECT_EQ(out.report[after + 1], "");
            EXPECT_EQ(out.report[after + 2], stop);
        }
        // A failed cross-check ends the echo before its closing line.
        const bool cross_check = f.result >= 117 && f.result <= 122;
        EXPECT_EQ(Find_Line(out.messages, "Output of input data completed") >= 0, !cross_check);
    }
}

TEST(EchoErrors, CyclesBelowTwoGiveBothBoxesAndEndWith22) {
    const RunOutput out = Run_Fixture("report/error22_cycles_1_9.qin");
    EXPECT_EQ(out.result, 122);
    const int box28 = Find_Lines(out.report, Box_28("1"));
    const int box22 = Find_Lines(out.report, kBox22);
    ASSERT_GE(box28, 0);
    ASSERT_GE(box22, 0);
    EXPECT_LT(box28, box22);
    // Error 28 records its stop and the echo goes on to the cross-checks.
    EXPECT_GE(Find_Line(out.report, "Quarn ended prematurely due to input error number INP00028"),
              box28);
    EXPECT_GE(Find_Lines(out.messages, Box_28("1")), 0);
    EXPECT_GE(Find_Lines(out.messages, kBox22), 0);
    EXPECT_GE(Find_Line(out.report, "Number of cycles of loading = 1"), 0);
    // The options echo truncates the cycles in its own line.
    EXPECT_GE(Find_Line(out.report,
                        " - Number of cycles of loading                         =            1 "
                        "cycles "),
              0);
}

TEST(EchoErrors, CyclesAboveTheRangeEndTheRunAfterTheEcho) {
    const RunOutput out = Run_Fixture("report/error28_cycles_above_5000.qin");
    EXPECT_EQ(out.result, 128);
    EXPECT_GE(Find_Line(out.messages, "Output of input data completed"), 0);
    EXPECT_EQ(Find_Line(out.report, "**** Input Data Error No. 22 ****"), -1);
}

} // namespace
} // namespace quarn::test
