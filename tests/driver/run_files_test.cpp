// The files of a run at its edges: outputs that cannot all be opened, input
// data files that are not regular files or are too large.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "input/input_file.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

namespace fs = std::filesystem;

const char* const kNames = "in.dat\nout.rpt\nout.plt\nout.log\n";

std::string Read_All(const fs::path& p) {
    std::string text;
    for (const std::string& l : Read_Lines(p)) text += l + "\n";
    return text;
}

// One output cannot be created (a folder of its name): the files of the
// previous run stay as they were, and a file the failed call made is gone.
TEST(RunFiles, AnUncreatableOutputTruncatesNoOther) {
    const char* const outputs[3] = {"out.rpt", "out.plt", "out.log"};
    for (int bad = 0; bad < 3; ++bad) {
        TempDir dir;
        Write_File(dir.path() / "in.dat", Read_Fixture("stages/no_load_cases.qin"));
        Write_File(dir.path() / "NAMES.DAT", kNames);
        for (int i = 0; i < 3; ++i) {
            if (i == bad) fs::create_directory(dir.path() / outputs[i]);
            // The report of the last run is kept; the plot file never existed.
            else if (i == 0) Write_File(dir.path() / outputs[i], "last report\n");
        }
        std::string err;
        EXPECT_EQ(Call_In(dir.path(), 11004, 1, &err), 208) << outputs[bad];
        EXPECT_NE(err.find("An output file cannot be created:"), std::string::npos);
        if (bad != 0) {
            EXPECT_EQ(Read_All(dir.path() / "out.rpt"), "last report\n") << outputs[bad];
        }
        if (bad != 1) {
            EXPECT_FALSE(fs::exists(dir.path() / "out.plt")) << outputs[bad];
        }
        if (bad != 2) {
            EXPECT_FALSE(fs::exists(dir.path() / "out.log")) << outputs[bad];
        }
    }
}

// Makes a file unwritable even for root, where the file system allows it:
// the immutable flag, taken off again when the guard goes.
class Immutable {
public:
    explicit Immutable(const fs::path& p) : path_(p) { set_ = Flag(true); }
    ~Immutable() {
        if (set_) Flag(false);
    }
    Immutable(const Immutable&) = delete;
    Immutable& operator=(const Immutable&) = delete;
    bool set() const { return set_; }

private:
    bool Flag(bool on) const {
        const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (ok) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return ok;
    }
    fs::path path_;
    bool set_ = false;
};

// A read-only message file: the same. Permissions do not bind root, so a
// root run makes the file immutable instead (skipped where it cannot).
TEST(RunFiles, AReadOnlyMessageFileTruncatesNoOther) {
    TempDir dir;
    Write_File(dir.path() / "in.dat", Read_Fixture("stages/no_load_cases.qin"));
    Write_File(dir.path() / "NAMES.DAT", kNames);
    Write_File(dir.path() / "out.rpt", "last report\n");
    Write_File(dir.path() / "out.plt", "last plot\n");
    Write_File(dir.path() / "out.log", "last log\n");
    fs::permissions(dir.path() / "out.log", fs::perms::owner_read);
    std::optional<Immutable> guard;
    if (geteuid() == 0) {
        guard.emplace(dir.path() / "out.log");
        if (!guard->set()) GTEST_SKIP() << "root, and no immutable flag on this file system";
    }
    EXPECT_EQ(Call_In(dir.path(), 11004, 1), 208);
    EXPECT_EQ(Read_All(dir.path() / "out.rpt"), "last report\n");
    EXPECT_EQ(Read_All(dir.path() / "out.plt"), "last plot\n");
    EXPECT_EQ(Read_All(dir.path() / "out.log"), "last log\n");
}

struct BadInputCase {
    const char* label;
    const char* reason;  // the line of the message that says why
};

// The input named in NAMES.DAT is a folder, a FIFO without a writer, a
// character device or a file above 64 MiB: runtime error 7 with the reason,
// at once (no wait on the FIFO, no endless read of the device), no output.
TEST(RunFiles, AnInputThatIsNoRegularFileOrTooLargeIsRuntimeError7) {
    const BadInputCase cases[] = {
        {"folder", "The input data file is not a regular file (a folder, a device or a pipe):"},
        {"fifo", "The input data file is not a regular file (a folder, a device or a pipe):"},
        {"device", "The input data file is not a regular file (a folder, a device or a pipe):"},
        {"large", "The input data file is larger than 64 MiB, more than any input can hold:"},
    };
    for (const BadInputCase& c : cases) {
        TempDir dir;
        const fs::path in = dir.path() / "in.dat";
        const std::string label = c.label;
        std::string names = kNames;
        if (label == "folder") {
            fs::create_directory(in);
        } else if (label == "fifo") {
            ASSERT_EQ(mkfifo(in.c_str(), 0600), 0);
        } else if (label == "device") {
            names = "/dev/zero\nout.rpt\nout.plt\nout.log\n";
        } else {
            // 64 MiB and one byte, sparse: the size alone refuses it.
            Write_File(in, "QUARNP11\n");
            fs::resize_file(in, kMaxInputBytes + 1);
        }
        Write_File(dir.path() / "NAMES.DAT", names);
        std::string err;
        EXPECT_EQ(Call_In(dir.path(), 11004, 1, &err), 207) << label;
        EXPECT_NE(err.find("**** Runtime Error No. 7 ****"), std::string::npos) << label;
        EXPECT_NE(err.find(c.reason), std::string::npos) << label << ": " << err;
        EXPECT_NE(err.find("No analysis was performed."), std::string::npos) << label;
        EXPECT_FALSE(fs::exists(dir.path() / "out.rpt")) << label;
        EXPECT_FALSE(fs::exists(dir.path() / "out.log")) << label;
    }
}

// A symbolic link at any name the engine opens is not followed, whatever it
// leads to: NAMES.DAT (here to a names file, or to a FIFO that would hold
// the run), the input (to a good input) and each output (to a file that
// stands for one of the caller's own). The run stops with that name's
// error at once, and what a link leads to is left as it was.
TEST(RunFiles, ALinkAtANameTheEngineOpensIsNotFollowed) {
    struct LinkCase {
        const char* name;    // the name made a link
        const char* target;  // what it leads to, in the folder
        int result;
    };
    const LinkCase cases[] = {
        {"NAMES.DAT", "names.txt", 202},
        {"NAMES.DAT", "fifo", 202},
        {"in.dat", "good.dat", 207},
        {"out.rpt", "own.txt", 208},
        {"out.plt", "own.txt", 208},
        {"out.log", "own.txt", 208},
    };
    for (const LinkCase& c : cases) {
        TempDir dir;
        const std::string label = std::string(c.name) + " -> " + c.target;
        Write_File(dir.path() / "good.dat", Read_Fixture("stages/no_load_cases.qin"));
        Write_File(dir.path() / "in.dat", Read_Fixture("stages/no_load_cases.qin"));
        Write_File(dir.path() / "names.txt", kNames);
        Write_File(dir.path() / "own.txt", "the caller's own file\n");
        ASSERT_EQ(mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
        if (std::string(c.name) != "NAMES.DAT") Write_File(dir.path() / "NAMES.DAT", kNames);
        fs::remove(dir.path() / c.name);
        fs::create_symlink(c.target, dir.path() / c.name);
        std::string err;
        EXPECT_EQ(Call_In(dir.path(), 11004, 1, &err), c.result) << label;
        EXPECT_EQ(Read_All(dir.path() / "own.txt"), "the caller's own file\n") << label;
        EXPECT_TRUE(fs::is_symlink(dir.path() / c.name)) << label;
    }
}

// A file of exactly 64 MiB is read.
TEST(RunFiles, AnInputOf64MiBIsRead) {
    TempDir dir;
    const fs::path in = dir.path() / "in.dat";
    Write_File(in, "QUARNP11\n");
    fs::resize_file(in, kMaxInputBytes);  // sparse: zero bytes after the first line
    InputFile f;
    InputFile::OpenStatus why = InputFile::OpenStatus::CannotOpen;
    ASSERT_TRUE(f.Open(in.string(), &why));
    EXPECT_EQ(why, InputFile::OpenStatus::Ok);
    EXPECT_EQ(f.Size(), kMaxInputBytes);
    std::string_view rec;
    ASSERT_TRUE(f.Next_Record(rec));
    EXPECT_EQ(rec, "QUARNP11");
}

// Records: LF and CRLF endings, empty lines, a last line without its LF,
// one step back, the current record.
TEST(RunFiles, RecordsOfTheInputFile) {
    TempDir dir;
    const fs::path in = dir.path() / "in.dat";
    Write_File(in, "one\r\n\ntwo\n\r\nlast");
    InputFile f;
    ASSERT_TRUE(f.Open(in.string()));
    EXPECT_EQ(f.Size(), 16u);
    const char* const expected[] = {"one", "", "two", "", "last"};
    std::string_view rec;
    for (const char* e : expected) {
        ASSERT_TRUE(f.Next_Record(rec));
        EXPECT_EQ(rec, e);
        EXPECT_EQ(f.Current_Record(), e);
    }
    EXPECT_EQ(f.Line_Number(), 5);
    EXPECT_TRUE(f.At_End());
    EXPECT_FALSE(f.Next_Record(rec));
    f.Back_Record();
    EXPECT_EQ(f.Line_Number(), 4);
    EXPECT_EQ(f.Current_Record(), "");
    ASSERT_TRUE(f.Next_Record(rec));
    EXPECT_EQ(rec, "last");
    f.Rewind();
    EXPECT_EQ(f.Current_Record(), "");
    ASSERT_TRUE(f.Next_Record(rec));
    EXPECT_EQ(rec, "one");
    f.Back_Record();
    EXPECT_EQ(f.Line_Number(), 0);
    ASSERT_TRUE(f.Next_Record(rec));
    ASSERT_TRUE(f.Next_Record(rec));
    f.Back_Record();
    EXPECT_EQ(f.Current_Record(), "one");
    ASSERT_TRUE(f.Next_Record(rec));
    EXPECT_EQ(rec, "");
    f.Close();
    EXPECT_FALSE(f.Is_Open());
    EXPECT_EQ(f.Size(), 0u);
}

} // namespace
} // namespace quarn::test
