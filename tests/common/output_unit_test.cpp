// An output file whose write, flush or close fails: the unit says so, names
// the file and the error, and writes nothing more to it.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "common/output_unit.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

namespace fs = std::filesystem;

// An 80-character line: 1000 of them are more than any stdio buffer holds.
const std::string kLine(80, 'x');

struct FullDeviceCase {
    const char* label;
    int lines;           // lines written before the flush or close
    bool flush;          // Flush before Close
    bool failed_early;   // the failure shows before any flush
};

// /dev/full takes every write into the buffer and refuses it at the device
// with ENOSPC: a few lines fail only at the flush or the close, many lines
// already while they are written.
TEST(OutputUnitWrite, AWriteFlushOrCloseThatFailsMarksTheUnit) {
    const FullDeviceCase cases[] = {
        {"one line, close", 1, false, false},
        {"one line, flush", 1, true, false},
        {"an unended record, close", 0, false, false},
        {"1000 lines", 1000, false, true},
    };
    for (const FullDeviceCase& c : cases) {
        SCOPED_TRACE(c.label);
        OutputUnit u;
        ASSERT_TRUE(u.Open("/dev/full"));
        for (int i = 0; i < c.lines; ++i) u.Line(kLine);
        if (c.lines == 0) u.Put("pending");
        EXPECT_EQ(u.Write_Failed(), c.failed_early);
        if (c.flush) {
            EXPECT_FALSE(u.Flush());
            EXPECT_TRUE(u.Write_Failed());
        }
        u.Close();
        EXPECT_TRUE(u.Write_Failed());
        EXPECT_EQ(u.Failed_Path(), "/dev/full");
        EXPECT_EQ(u.Failed_Errno(), ENOSPC);
        // The mark belongs to that file: the next one starts without it.
        TempDir dir;
        ASSERT_TRUE(u.Open((dir.path() / "next.txt").string()));
        EXPECT_FALSE(u.Write_Failed());
        EXPECT_EQ(u.Failed_Path(), "");
        u.Line(kLine);
        EXPECT_TRUE(u.Flush());
        u.Close();
        EXPECT_FALSE(u.Write_Failed());
        EXPECT_EQ(Read_Lines(dir.path() / "next.txt"), std::vector<std::string>{kLine});
    }
}

// A file that takes every byte is never marked, up to its close.
TEST(OutputUnitWrite, AFileWrittenInFullIsNotMarked) {
    TempDir dir;
    OutputUnit u;
    ASSERT_TRUE(u.Create((dir.path() / "whole.txt").string()));
    ASSERT_TRUE(u.Truncate());
    for (int i = 0; i < 1000; ++i) u.Line(kLine);
    EXPECT_TRUE(u.Flush());
    u.Put("last");
    u.Close();
    EXPECT_FALSE(u.Write_Failed());
    EXPECT_EQ(u.Failed_Errno(), 0);
    EXPECT_EQ(Read_Lines(dir.path() / "whole.txt").size(), 1001u);
}

// Under a file size limit (SIGXFSZ ignored, so the write fails with EFBIG
// instead of ending the process) the file stops at the limit. Once it has
// failed the unit writes nothing more: after the limit is lifted again, the
// lines that follow and what was left in the buffer never reach the file,
// which would otherwise go on past a hole of lost lines. Run in a child, so
// the limit binds no other test.
TEST(OutputUnitWrite, AFailedUnitWritesNothingMore) {
    TempDir dir;
    const fs::path file = dir.path() / "limited.txt";
    constexpr rlim_t kLimit = 8192;
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim{};
        getrlimit(RLIMIT_FSIZE, &lim);
        const rlimit saved = lim;
        lim.rlim_cur = kLimit;
        if (setrlimit(RLIMIT_FSIZE, &lim) != 0) _exit(10);
        OutputUnit u;
        if (!u.Open(file.string())) _exit(11);
        for (int i = 0; i < 200 && !u.Write_Failed(); ++i) u.Line(kLine);
        if (!u.Write_Failed() || u.Failed_Errno() != EFBIG) _exit(12);
        if (setrlimit(RLIMIT_FSIZE, &saved) != 0) _exit(13);
        for (int i = 0; i < 200; ++i) u.Line(kLine);
        if (u.Flush()) _exit(14);
        u.Close();
        _exit(u.Write_Failed() ? 0 : 15);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(fs::file_size(file), kLimit);
}

// While muted a unit drops what is written to it and changes nothing of
// itself: the record pending before goes on after, the count of non-finite
// reals stays, and a unit that failed stays failed. Mutes nest.
TEST(OutputUnitMute, DropsWritesAndChangesNothing) {
    TempDir dir;
    const fs::path path = dir.path() / "muted.txt";
    OutputUnit u;
    ASSERT_TRUE(u.Open(path.string()));
    u.Put("kept ", F(std::nan(""), 6, 1));
    EXPECT_EQ(u.Non_Finite_Count(), 1);
    {
        OutputUnit::Mute outer(u);
        {
            OutputUnit::Mute inner(u);
            u.Put("dropped");
        }
        EXPECT_TRUE(u.Muted());
        u.Line("dropped ", ES(std::nan(""), 12, 4));
        u.End_Line();
        u.Count_Non_Finite();
        u.Count_If_Non_Finite(F(std::nan(""), 6, 1));
        EXPECT_TRUE(u.Pending());
    }
    EXPECT_FALSE(u.Muted());
    EXPECT_EQ(u.Non_Finite_Count(), 1);
    u.Line(" and on");
    u.Close();
    EXPECT_EQ(Read_Lines(path), (std::vector<std::string>{"kept    NaN and on"}));

    OutputUnit full;
    ASSERT_TRUE(full.Open("/dev/full"));
    for (int i = 0; i < 1000; ++i) full.Line(kLine);
    ASSERT_TRUE(full.Write_Failed());
    {
        OutputUnit::Mute mute(full);
        full.Line(kLine);
    }
    EXPECT_TRUE(full.Write_Failed());
    EXPECT_EQ(full.Failed_Errno(), ENOSPC);
}

} // namespace
} // namespace quarn::test
