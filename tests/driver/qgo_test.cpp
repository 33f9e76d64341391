// The entry point end to end: the key, NAMES.DAT, the four files and the
// result codes of the run frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/error_numbers.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

namespace fs = std::filesystem;

TEST(Qgo, WrongKeyReturns99AndTouchesNothing) {
    TempDir dir;
    Write_File(dir.path() / "in.dat", "QUARNP11\nEND\n");
    Write_File(dir.path() / "NAMES.DAT", "in.dat\nout.rpt\nout.plt\nout.log\n");
    EXPECT_EQ(Call_In(dir.path(), 11003, 1), kResultWrongKey);
    EXPECT_FALSE(fs::exists(dir.path() / "out.rpt"));
    EXPECT_FALSE(fs::exists(dir.path() / "out.plt"));
    EXPECT_FALSE(fs::exists(dir.path() / "out.log"));
}

TEST(Qgo, MissingNamesFileIsRuntimeError2) {
    TempDir dir;
    std::string err;
    EXPECT_EQ(Call_In(dir.path(), 11004, 1, &err), 202);
    EXPECT_NE(err.find("**** Runtime Error No. 2 ****"), std::string::npos);
    EXPECT_NE(err.find("Contents of file NAMES.DAT is corrupted."), std::string::npos);
}

struct BlankNameCase {
    const char* names;
    const char* text;
};

void PrintTo(const BlankNameCase& c, std::ostream* os) { *os << c.text; }

class BlankName : public ::testing::TestWithParam<BlankNameCase> {};

TEST_P(BlankName, IsRuntimeError17WithItsTextAndNoFileOpened) {
    TempDir dir;
    Write_File(dir.path() / "in.dat", "QUARNP11\nEND\n");
    Write_File(dir.path() / "NAMES.DAT", GetParam().names);
    std::string err;
    EXPECT_EQ(Call_In(dir.path(), 11004, 1, &err), 217);
    EXPECT_NE(err.find("**** Runtime Error No. 17 ****"), std::string::npos);
    EXPECT_NE(err.find(GetParam().text), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir.path() / "out.rpt"));
    EXPECT_FALSE(fs::exists(dir.path() / "out.log"));
}

std::string Blank_Name_Label(const ::testing::TestParamInfo<BlankNameCase>& p) {
    static const char* const kLabels[] = {"Input", "Report", "Plot", "Messages"};
    return kLabels[p.index];
}

INSTANTIATE_TEST_SUITE_P(
    Qgo, BlankName,
    ::testing::Values(
        BlankNameCase{"   \nout.rpt\nout.plt\nout.log\n",
                      "Input data filename information corrupted. No analysis was performed."},
        BlankNameCase{"in.dat\n\nout.plt\nout.log\n",
                      "Output filename information is corrupted. No analysis was performed."},
        BlankNameCase{"in.dat\nout.rpt\n   \nout.log\n",
                      "Plot output filename information is corrupted. No analysis was performed."},
        // Three lines: the fourth name keeps its blank start value.
        BlankNameCase{"in.dat\nout.rpt\nout.plt\n",
                      "Run message filename information is corrupted. No analysis performed."}),
    Blank_Name_Label);

TEST(Qgo, EmptyInputIsInputError25) {
    const RunOutput out = Run_Input("");
    EXPECT_EQ(out.result, 125);
    ASSERT_TRUE(out.messages_exists);
    const int title = Find_Line(out.messages, "**** Input Data Error No. 25 ****");
    ASSERT_GE(title, 1);
    EXPECT_EQ(out.messages[title - 1], "");
    EXPECT_EQ(out.messages[title + 1], "");
    EXPECT_EQ(out.messages[title + 2],
              "Size of the input data file is 0 bytes. No analysis could be performed.");
    EXPECT_GE(Find_Line(out.messages, "The analysis ended due to input error No. 25."), 0);
    // The report carries the error stop's lines and the closing line.
    EXPECT_GE(Find_Line(out.report, "Quarn ended prematurely due to input error number INP00025"), 0);
    EXPECT_GE(Find_Line(out.report,
                        "Length of input file is 0 bytes. No analysis can be performed."), 0);
    EXPECT_GE(Find_Line(out.report, "The analysis ended due to input error No. 25."), 0);
    // No end message after an error.
    EXPECT_EQ(Find_Line(out.messages, "No analysis was performed. "), -1);
}

TEST(Qgo, MissingInputFileIsAnOrderlyRuntimeError) {
    TempDir dir;
    Write_File(dir.path() / "NAMES.DAT", "nothere.dat\nout.rpt\nout.plt\nout.log\n");
    std::string err;
    EXPECT_EQ(Call_In(dir.path(), 11004, 1, &err), 207);
    EXPECT_NE(err.find("**** Runtime Error No. 7 ****"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir.path() / "out.rpt"));
    // The process goes on, and a later call works as a first one.
    Write_File(dir.path() / "nothere.dat", Read_Fixture("stages/no_load_cases.qin"));
    EXPECT_EQ(Call_In(dir.path(), 11004, 1), kResultNoAnalysis);
}

TEST(Qgo, OutputNamedLikeInputIsRefusedBeforeTruncation) {
    const char* cases[] = {"in.dat\nin.dat\nout.plt\nout.log\n",
                           "in.dat\nout.rpt\n./in.dat\nout.log\n",
                           "in.dat\nout.rpt\nout.rpt\nout.log\n"};
    for (const char* names : cases) {
        TempDir dir;
        const std::string input = "QUARNP11\nEND\n";
        Write_File(dir.path() / "in.dat", input);
        Write_File(dir.path() / "NAMES.DAT", names);
        std::string err;
        EXPECT_EQ(Call_In(dir.path(), 11004, 1, &err), 208) << names;
        EXPECT_NE(err.find("**** Runtime Error No. 8 ****"), std::string::npos);
        bool exists = false;
        const auto lines = Read_Lines(dir.path() / "in.dat", &exists);
        ASSERT_TRUE(exists);
        EXPECT_EQ(lines.size(), 2u) << "the input was changed";
    }
}

TEST(Qgo, UncreatableOutputIsRuntimeError8) {
    TempDir dir;
    Write_File(dir.path() / "in.dat", "QUARNP11\nEND\n");
    Write_File(dir.path() / "NAMES.DAT", "in.dat\nno/such/dir/out.rpt\nout.plt\nout.log\n");
    EXPECT_EQ(Call_In(dir.path(), 11004, 1), 208);
}

TEST(Qgo, NamesAreCutAt256CharactersAndCrlfAccepted) {
    TempDir dir;
    Write_File(dir.path() / "in.dat", "QUARN-ST\r\nTITLE\r\n\r\n\r\n\r\n\r\n\r\nEND\r\n");
    fs::create_directory(dir.path() / "sub");
    const std::string longname = "sub/" + std::string(252, 'r');  // 256 characters
    Write_File(dir.path() / "NAMES.DAT",
               "in.dat\r\n" + longname + "EXTRA\r\nout.plt\r\nout.log\r\n");
    EXPECT_EQ(Call_In(dir.path(), 11004, 1), 117);  // read through; the echo finds no pile section
    EXPECT_TRUE(fs::exists(dir.path() / longname));
}

TEST(Qgo, FileWithoutSignatureAnalysesNothing) {
    for (const char* input : {"HELLO\nEND\n", "   \n\n  \n"}) {
        const RunOutput out = Run_Input(input);
        EXPECT_EQ(out.result, kResultNoAnalysis) << input;
        ASSERT_GE(out.messages.size(), 2u);
        EXPECT_EQ(out.messages[0], "Reading of input data completed");
        EXPECT_GE(Find_Line(out.report, "No analysis was performed. "), 0);
        EXPECT_EQ(out.plot.size(), 0u);  // no stage ran
    }
}

// Runs `input` in `dir` (whose path the report and the log print) and
// returns what it wrote, the log without the two run times that end it.
RunOutput Run_In(const TempDir& dir, const std::string& input) {
    Write_File(dir.path() / "in.dat", input);
    Write_File(dir.path() / "NAMES.DAT", "in.dat\nout.rpt\nout.plt\nout.log\n");
    RunOutput out;
    out.result = Call_In(dir.path(), 11004, 1);
    out.report = Read_Lines(dir.path() / "out.rpt");
    out.plot = Read_Lines(dir.path() / "out.plt");
    out.messages = Read_Lines(dir.path() / "out.log");
    out.messages.resize(out.messages.size() >= 2 ? out.messages.size() - 2 : 0);
    return out;
}

// A UTF-8 byte-order mark before the signature, as editors save it, is no
// part of the input: the file runs as the same file without it, with LF or
// CRLF line ends. The fixture is the shipped example, which ends normally.
TEST(Qgo, AByteOrderMarkBeforeTheSignatureIsSkipped) {
    const std::string bom = "\xEF\xBB\xBF";
    const std::string with_lf = Read_Fixture("stages/byte_order_mark.qin");
    ASSERT_EQ(with_lf.substr(0, 3), bom);
    std::string with_crlf;
    for (char c : with_lf) {
        if (c == '\n') with_crlf += '\r';
        with_crlf += c;
    }
    for (const std::string& input : {with_lf, with_crlf}) {
        SCOPED_TRACE(input.find('\r') == std::string::npos ? "LF" : "CRLF");
        TempDir dir;
        const RunOutput marked = Run_In(dir, input);
        const RunOutput plain = Run_In(dir, input.substr(3));
        EXPECT_EQ(marked.result, 0);
        EXPECT_EQ(marked.result, plain.result);
        EXPECT_EQ(Clock_Masked(marked.report), Clock_Masked(plain.report));
        EXPECT_EQ(marked.plot, plain.plot);
        EXPECT_EQ(Clock_Masked(marked.messages), Clock_Masked(plain.messages));
    }
    // Another first value is still no signature, with the mark or without.
    // A mark cut short is no mark.
    for (const std::string& input :
         {bom + "HELLO\nEND\n", bom, std::string("\xEF\xBBQUARNP11\nEND\n")}) {
        EXPECT_EQ(Run_Input(input).result, kResultNoAnalysis) << input;
    }
}

TEST(Qgo, MessageFileEndsWithTheRunTimes) {
    for (int decimal : {1, 2}) {
        // Without "ComputeEIOnly" no moment-curvature pass runs.
        std::string input = Read_Fixture("stages/no_load_cases.qin");
        input.erase(input.find("ComputeEIOnly NO\n"), 17);
        const RunOutput out = Run_Input(input, decimal);
        ASSERT_GE(out.messages.size(), 2u);
        const std::string sep = decimal == 2 ? "," : ".";
        EXPECT_EQ(out.messages[out.messages.size() - 2],
                  "Runtime in moment-curvature computations = 0" + sep + "000 seconds");
        const std::string& total = out.messages.back();
        EXPECT_EQ(total.rfind("Total runtime for analysis               = ", 0), 0u) << total;
        EXPECT_NE(total.find(sep), std::string::npos);
        EXPECT_EQ(total.substr(total.size() - 8), " seconds");
    }
}

TEST(Qgo, CallsDoNotShareState) {
    // An error of one call leaves nothing behind for the next.
    EXPECT_EQ(Run_Input("").result, 125);
    EXPECT_EQ(Run_Fixture("stages/no_load_cases.qin").result, kResultNoAnalysis);
}

} // namespace
} // namespace quarn::test
