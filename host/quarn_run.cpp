// quarn-run: runs one input data file through the engine.
//
//   quarn-run [--comma] INPUT
//
// The engine reads NAMES.DAT from its current directory, so the call is made
// from a private temporary directory that holds only NAMES.DAT; the report
// (.rpt), plot (.plt) and runtime message (.log) files are written beside
// the input, with its stem. Exit status: 0 for a normal end (warnings
// included), 3 when no analysis was performed or a load case has no
// solution, 1 for an engine error, 2 for a usage or set-up error.
//
// Two runs writing the same outputs would mix them: for the whole run the
// host holds an exclusive lock on a lock file beside them (<stem>.lock), and
// a second run of the same stem waits until the first has ended. The lock
// file is removed when the run ends.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "driver/quarn_api.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxNameLength = 256;  // one line of NAMES.DAT
// The largest input data file the engine reads.
constexpr std::uintmax_t kMaxInputBytes = std::uintmax_t(64) * 1024 * 1024;

std::string Meaning(std::int32_t r) {
    if (r == 0) return "the analysis ended normally";
    if (r == 99) return "the engine refused the interface key";
    if (r == 999) return "internal error";
    if (r > 100 && r < 200) return "input error " + std::to_string(r - 100);
    if (r > 200 && r < 300) return "runtime error " + std::to_string(r - 200);
    if (r == -502) return "no analysis was performed";
    if (r == -500) return "one or more load cases have no solution";
    if (r == -300) return "ended with warnings of more than one number";
    if (r < 0) return "ended with warning " + std::to_string(-r);
    return "unknown result";
}

// Exit status of an engine result: a script tells a normal end from no
// result at all without parsing the report.
int Exit_Status(std::int32_t r) {
    if (r == -502 || r == -500) return 3;
    if (r == 0 || r < 0) return 0;
    return 1;
}

// The exclusive lock of a run's outputs, held until the object goes.
class OutputLock {
public:
    ~OutputLock() {
        if (fd_ < 0) return;
        // Removed while still held: a run waiting on this file finds it
        // gone and locks the one the next creator makes.
        ::unlink(path_.c_str());
        ::close(fd_);
    }
    // False when the lock file cannot be made or locked.
    bool Acquire(const fs::path& path) {
        path_ = path.string();
        bool told = false;
        for (;;) {
            const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
            if (fd < 0) return false;
            if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
                if (errno != EWOULDBLOCK) {
                    ::close(fd);
                    return false;
                }
                if (!told) {
                    std::fprintf(stderr, "quarn-run: waiting for the run holding %s to end\n",
                                 path_.c_str());
                    told = true;
                }
                int rc;
                while ((rc = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {}
                if (rc != 0) {
                    ::close(fd);
                    return false;
                }
            }
            // The lock counts only on the file that still bears the name.
            struct stat held {}, named {};
            if (::fstat(fd, &held) == 0 && ::stat(path_.c_str(), &named) == 0 &&
                held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
                fd_ = fd;
                return true;
            }
            ::close(fd);
        }
    }

private:
    std::string path_;
    int fd_ = -1;
};

// Opens an output for writing without emptying it, as the engine will; a
// file made only for the probe is removed again.
bool Can_Write(const fs::path& p) {
    const int fd = ::open(p.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd >= 0) {
        struct stat st {};
        const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
        ::close(fd);
        return regular;
    }
    if (errno != ENOENT) return false;
    const int made = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (made < 0) return false;
    ::close(made);
    ::unlink(p.c_str());
    return true;
}

int Usage() {
    std::fprintf(stderr, "usage: quarn-run [--comma] INPUT\n"
                         "  --comma  write reals with a decimal comma in the report and log\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::int32_t decimal = 1;
    const char* input_arg = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--comma") == 0) {
            decimal = 2;
        } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            Usage();
            return 0;
        } else if (input_arg == nullptr) {
            input_arg = argv[i];
        } else {
            return Usage();
        }
    }
    if (input_arg == nullptr) return Usage();

    std::error_code ec;
    const fs::path input = fs::absolute(input_arg, ec);
    const fs::file_status status = ec ? fs::file_status{} : fs::status(input, ec);
    if (ec || !fs::exists(status)) {
        std::fprintf(stderr, "quarn-run: no such input file: %s\n", input_arg);
        return 2;
    }
    if (!fs::is_regular_file(status)) {
        std::fprintf(stderr, "quarn-run: the input %s is not a regular file (a folder, a pipe or a device)\n",
                     input_arg);
        return 2;
    }
    if (fs::file_size(input, ec) > kMaxInputBytes || ec) {
        std::fprintf(stderr, "quarn-run: the input file %s is larger than 64 MiB\n", input_arg);
        return 2;
    }
    fs::path stem = input;
    stem.replace_extension();
    const fs::path outputs[3] = {fs::path(stem).concat(".rpt"), fs::path(stem).concat(".plt"),
                                 fs::path(stem).concat(".log")};
    for (const fs::path& p : {input, outputs[0], outputs[1], outputs[2]}) {
        const std::string s = p.string();
        if (s.size() > kMaxNameLength || s.find_first_of("\r\n") != std::string::npos) {
            std::fprintf(stderr,
                         "quarn-run: the path %s is longer than %zu characters or holds a line "
                         "break; move the input to a shorter path\n",
                         s.c_str(), kMaxNameLength);
            return 2;
        }
        // The engine drops trailing blanks of a name: it would read another file.
        if (!s.empty() && s.back() == ' ') {
            std::fprintf(stderr, "quarn-run: the path %s ends in a blank; rename the input\n",
                         s.c_str());
            return 2;
        }
    }
    const fs::path lock_path = fs::path(stem).concat(".lock");
    for (const fs::path& p : {outputs[0], outputs[1], outputs[2], lock_path}) {
        if (p == input || (fs::exists(p, ec) && fs::equivalent(p, input, ec))) {
            std::fprintf(stderr,
                         "quarn-run: the input file may not end in .rpt, .plt, .log or .lock\n");
            return 2;
        }
    }

    OutputLock lock;
    if (!lock.Acquire(lock_path)) {
        std::fprintf(stderr, "quarn-run: cannot create or lock %s\n", lock_path.c_str());
        return 2;
    }
    for (const fs::path& p : outputs) {
        if (!Can_Write(p)) {
            std::fprintf(stderr, "quarn-run: cannot write the output file %s\n", p.c_str());
            return 2;
        }
    }

    std::string tmpl = (fs::temp_directory_path(ec) / "quarn-run-XXXXXX").string();
    if (mkdtemp(tmpl.data()) == nullptr) {
        std::fprintf(stderr, "quarn-run: cannot create a temporary directory\n");
        return 2;
    }
    const fs::path work = tmpl;
    {
        std::ofstream names(work / "NAMES.DAT", std::ios::binary);
        names << input.string() << '\n'
              << outputs[0].string() << '\n'
              << outputs[1].string() << '\n'
              << outputs[2].string() << '\n';
        if (!names) {
            std::fprintf(stderr, "quarn-run: cannot write NAMES.DAT\n");
            fs::remove_all(work, ec);
            return 2;
        }
    }

    const fs::path here = fs::current_path(ec);
    fs::current_path(work, ec);
    if (ec) {
        std::fprintf(stderr, "quarn-run: cannot enter the temporary directory\n");
        fs::remove_all(work, ec);
        return 2;
    }
    const std::int32_t r = QGO(11004, decimal, 0);
    fs::current_path(here, ec);
    fs::remove_all(work, ec);

    const char* labels[3] = {"report", "plot", "messages"};
    for (int i = 0; i < 3; ++i) {
        if (fs::exists(outputs[i]))
            std::printf("%-9s %s\n", labels[i], outputs[i].c_str());
    }
    std::printf("result    %d (%s)\n", int(r), Meaning(r).c_str());
    return Exit_Status(r);
}
