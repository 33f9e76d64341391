// A run whose outputs could not all be written in full ends with runtime
// error 65 (result 265), whatever else it would have ended with: its box
// names the file that failed on standard error and on those of the report
// and the log that can still be written.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/error_numbers.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

namespace fs = std::filesystem;

std::string Example_Input() {
    std::ifstream in(fs::path(QUARN_FIXTURES_DIR).parent_path().parent_path() / "examples" /
                         "elastic_pile.qin",
                     std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct Outputs {
    std::int32_t result = 0;
    std::string err;  // standard error
    std::vector<std::string> report, plot, messages;
};

// Runs `input` with the outputs named in `names` (report, plot, log), from
// a fresh directory.
Outputs Run_Named(const TempDir& dir, const std::string& input, const std::string names[3]) {
    Write_File(dir.path() / "in.dat", input);
    Write_File(dir.path() / "NAMES.DAT", "in.dat\n" + names[0] + "\n" + names[1] + "\n" + names[2] + "\n");
    Outputs out;
    out.result = Call_In(dir.path(), 11004, 1, &out.err);
    // /dev/full reads as endless zeros: only the files of the directory.
    std::vector<std::string>* lines[3] = {&out.report, &out.plot, &out.messages};
    for (int i = 0; i < 3; ++i)
        if (names[i] != "/dev/full") *lines[i] = Read_Lines(dir.path() / names[i]);
    return out;
}

// Checks the box of runtime error 65 in `lines`, starting at its title,
// with the file lines and the line on an earlier error given.
void Expect_Box(const std::vector<std::string>& lines, std::size_t at,
                const std::vector<std::string>& files, const std::string& earlier) {
    std::vector<std::string> want = {
        "**** Runtime Error No. 65 ****",
        "",
        "Problem:  An output file could not be written in full (a write, flush or close",
        "          failed: a full disk, a file size limit). The outputs of this run are",
        files.size() == 1 ? "          incomplete. The file that failed:"
                          : "          incomplete. The files that failed:"};
    for (const std::string& f : files) want.push_back("          " + f);
    if (!earlier.empty()) want.push_back("          " + earlier);
    want.push_back("Solution: Free space on the disk, or raise the limit on the size of a file,");
    want.push_back("          and run the analysis again.");
    ASSERT_LE(at + want.size(), lines.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(lines[at + i], want[i]) << i;
}

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t lf; (lf = text.find('\n', start)) != std::string::npos; start = lf + 1)
        lines.push_back(text.substr(start, lf - start));
    return lines;
}

struct FullDeviceCase {
    const char* label;
    const char* fixture;   // "" for the shipped example
    int full;              // the output named /dev/full: 0 report, 1 plot, 2 log
    std::int32_t before;   // the result of the run with every output whole
    const char* earlier;   // the box's line on an earlier error, or ""
};

// One output is /dev/full, which refuses every byte with ENOSPC. The example
// ends normally (0) and no_load_cases analyses nothing (-502); the input
// error ends the run early (122), after the report's title block and the
// plot file's first record, and the box recalls it.
TEST(OutputWrite, AnOutputThatRefusesItsBytesIsRuntimeError65) {
    const FullDeviceCase cases[] = {
        {"report of the example", "", 0, 0, ""},
        {"plot file of the example", "", 1, 0, ""},
        {"log of the example", "", 2, 0, ""},
        {"report of no analysis", "stages/no_load_cases.qin", 0, kResultNoAnalysis, ""},
        {"report of an input error", "report/error22_cycles_1_9.qin", 0, 122,
         "The analysis had already ended due to input error No. 22."},
        {"plot file of an input error", "report/error22_cycles_1_9.qin", 1, 122,
         "The analysis had already ended due to input error No. 22."},
    };
    for (const FullDeviceCase& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string input =
            std::string(c.fixture).empty() ? Example_Input() : Read_Fixture(c.fixture);
        TempDir dir;
        std::string names[3] = {"out.rpt", "out.plt", "out.log"};
        ASSERT_EQ(Run_Named(dir, input, names).result, c.before);
        names[c.full] = "/dev/full";
        const Outputs out = Run_Named(dir, input, names);
        EXPECT_EQ(out.result, 265);
        const std::vector<std::string> files = {"/dev/full: No space left on device"};
        // Standard error: an empty line, then the box.
        const std::vector<std::string> err = Split(out.err);
        ASSERT_GE(err.size(), 2u);
        EXPECT_EQ(err[0], "");
        Expect_Box(err, 1, files, c.earlier);
        // The report and the log that were written carry it too, and end
        // the run with it.
        if (c.full != 0) {
            const int box = Find_Line(out.report, "**** Runtime Error No. 65 ****");
            ASSERT_GE(box, 0);
            Expect_Box(out.report, std::size_t(box), files, c.earlier);
            EXPECT_GT(Find_Line(out.report, "Quarn ended prematurely due to runtime error number RUN00065"),
                      box);
            EXPECT_GT(Find_Line(out.report, "The analysis ended due to runtime error No. 65."), box);
            EXPECT_EQ(Find_Line(out.report, "The analysis ended normally. "), -1);
        }
        if (c.full != 2) {
            const int box = Find_Line(out.messages, "**** Runtime Error No. 65 ****");
            ASSERT_GE(box, 0);
            Expect_Box(out.messages, std::size_t(box), files, c.earlier);
            EXPECT_GT(Find_Line(out.messages, "The analysis ended due to runtime error No. 65."), box);
        }
    }
}

// An output the run never writes to is whole: a file without a signature
// writes nothing to the plot file, so /dev/full there fails nothing.
TEST(OutputWrite, AnOutputNeverWrittenToDoesNotFail) {
    TempDir dir;
    const std::string names[3] = {"out.rpt", "/dev/full", "out.log"};
    const Outputs out = Run_Named(dir, "HELLO\nEND\n", names);
    EXPECT_EQ(out.result, kResultNoAnalysis);
    EXPECT_EQ(out.err, "");
}

// The disk-full case with ordinary files: a limit on the size of a file
// (as `ulimit -f` sets; SIGXFSZ ignored, so a write fails with EFBIG rather
// than ending the process) that the example's report (about 34 kB) and
// plot file (about 325 kB) pass and its log (about 5 kB) does not. Without
// the check the run reported 0 with both files cut at the limit. Run in a
// child, so the limit binds no other test; the child sends back the result
// and what went to standard error.
TEST(OutputWrite, AFileSizeLimitIsRuntimeError65NamingTheFilesCut) {
    constexpr rlim_t kLimit = 16384;
    TempDir dir;
    Write_File(dir.path() / "in.dat", Example_Input());
    Write_File(dir.path() / "NAMES.DAT", "in.dat\nout.rpt\nout.plt\nout.log\n");
    int pipefd[2];
    ASSERT_EQ(pipe(pipefd), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(pipefd[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim{};
        getrlimit(RLIMIT_FSIZE, &lim);
        lim.rlim_cur = kLimit;
        if (setrlimit(RLIMIT_FSIZE, &lim) != 0) _exit(10);
        std::string err;
        const std::int32_t r = Call_In(dir.path(), 11004, 1, &err);
        const std::string reply = std::to_string(r) + "\n" + err;
        if (write(pipefd[1], reply.data(), reply.size()) != ssize_t(reply.size())) _exit(11);
        _exit(0);
    }
    close(pipefd[1]);
    std::string reply;
    char buf[4096];
    for (ssize_t got; (got = read(pipefd[0], buf, sizeof buf)) > 0;) reply.append(buf, std::size_t(got));
    close(pipefd[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    std::vector<std::string> lines = Split(reply);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "265");
    const std::vector<std::string> files = {"out.rpt: File too large", "out.plt: File too large"};
    EXPECT_EQ(lines[1], "");
    Expect_Box(lines, 2, files, "");
    EXPECT_EQ(fs::file_size(dir.path() / "out.rpt"), kLimit);
    EXPECT_EQ(fs::file_size(dir.path() / "out.plt"), kLimit);
    const std::vector<std::string> log = Read_Lines(dir.path() / "out.log");
    const int box = Find_Line(log, "**** Runtime Error No. 65 ****");
    ASSERT_GE(box, 0);
    Expect_Box(log, std::size_t(box), files, "");
    EXPECT_GT(Find_Line(log, "The analysis ended due to runtime error No. 65."), box);
    EXPECT_EQ(Find_Line(log, "The analysis ended normally. "), -1);
}

} // namespace
} // namespace quarn::test
