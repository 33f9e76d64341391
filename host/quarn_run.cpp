// quarn-run: runs one input data file through the engine.
//
//   quarn-run [--comma] INPUT
//   quarn-run --help
//
// The report (.rpt), plot (.plt) and runtime message (.log) files go beside
// the input, with its stem. The engine reads NAMES.DAT from its current
// directory and writes the files NAMES.DAT names, so the call is made from a
// private folder beside the outputs, ".<stem>.quarn-<pid>", which holds
// NAMES.DAT and the three outputs under their final names while the engine
// writes them. Only when the engine returns with its outputs complete (any
// result but 265, an output that could not be written in full) are they
// renamed into place, each replacing the previous file at once: a run that
// is killed, or whose disk fills, leaves the previous outputs whole. The log
// names the folder of its files; that one line is set to the final folder
// before the log is moved.
//
// Two runs writing the same outputs would mix them: for the whole run the
// host holds an exclusive lock on a lock file beside them (<stem>.lock), and
// a second run of the same stem waits until the first has ended. The host
// removes only a lock file it made or an empty one it took over; a <stem>.lock
// that holds data or is not a regular file is someone else's, and the run
// stops before touching anything. Holding the lock, a run removes what a
// killed run of the same stem left beside the outputs.
//
// SIGINT, SIGTERM and SIGHUP remove the private folder and the lock and end
// the run with 128 + the signal number. The engine runs in this thread, so
// the handler only unlinks names prepared beforehand in fixed buffers.
//
// Exit status: 0 for a normal end (warnings included), 3 when no analysis
// was performed or a load case has no solution, 1 for an engine error or
// outputs that could not be written or moved into place, 2 for a usage or
// set-up error, 128 + n when ended by signal n.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/error_numbers.hpp"
#include "driver/quarn_api.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxNameLength = 256;  // one line of NAMES.DAT
// The largest input data file the engine reads.
constexpr std::uintmax_t kMaxInputBytes = std::uintmax_t(64) * 1024 * 1024;
// Result of a run whose report, plot or message file could not be written
// in full.
constexpr std::int32_t kOutputsIncomplete = quarn::Runtime_Result(quarn::kRuntimeErrorOutputWrite);

// True when r is the result of an input or a runtime error; error 0 is
// none.
bool Names_Error(std::int32_t r) {
    return (quarn::Is_Input_Result(r) || quarn::Is_Runtime_Result(r)) && quarn::Error_Of_Result(r) > 0;
}

std::string Meaning(std::int32_t r) {
    if (r == 0) return "the analysis ended normally";
    if (r == 99) return "the engine refused the interface key";
    if (r == quarn::kInternalErrorResult) return "internal error";
    if (Names_Error(r))
        return (quarn::Is_Input_Result(r) ? "input error " : "runtime error ") +
               std::to_string(quarn::Error_Of_Result(r));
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

// ---------------------------------------------------------------------------
// What a signal has to undo. The handler may call only async-signal-safe
// functions, so every name is laid out here before the handler can need it.

constexpr int kRunFolderFiles = 5;  // NAMES.DAT, .rpt, .plt, .log, the log rewritten

struct SignalUndo {
    char folder[PATH_MAX];                          // the private folder
    char files[kRunFolderFiles][PATH_MAX];          // what the run may leave in it
    char lock[PATH_MAX];                            // the lock file
    volatile sig_atomic_t folder_made = 0;          // the run made the folder
    volatile sig_atomic_t lock_fd = -1;             // held lock, or -1
};

SignalUndo g_undo;

void Copy_Name(char (&to)[PATH_MAX], const std::string& from) {
    std::snprintf(to, sizeof to, "%s", from.c_str());
}

// Unlinks the lock while it is held, and only when the name still leads to
// the file locked and that file is still empty: data in it are someone's.
void Release_Lock(int fd, const char* path) {
    struct stat held {}, named {};
    if (::fstat(fd, &held) == 0 && ::lstat(path, &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino && S_ISREG(held.st_mode) && held.st_size == 0)
        ::unlink(path);
    ::close(fd);
}

void Remove_Run_Folder() {
    for (const char* f : g_undo.files) ::unlink(f);
    ::rmdir(g_undo.folder);
}

extern "C" void On_Signal(int sig) {
    if (g_undo.folder_made) Remove_Run_Folder();
    if (g_undo.lock_fd >= 0) Release_Lock(g_undo.lock_fd, g_undo.lock);
    ::_exit(128 + sig);
}

constexpr int kCaught[] = {SIGINT, SIGTERM, SIGHUP};

// A signal ignored when the host started (nohup, a background job) stays
// ignored, as the caller asked.
void Catch_Signals() {
    struct sigaction sa {};
    sa.sa_handler = On_Signal;
    sigemptyset(&sa.sa_mask);
    for (int s : kCaught) sigaddset(&sa.sa_mask, s);
    for (int s : kCaught) {
        struct sigaction old {};
        if (::sigaction(s, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        ::sigaction(s, &sa, nullptr);
    }
}

// Holds the caught signals back for its lifetime: what is done meanwhile
// (moving the outputs into place, removing the folder and the lock) is done
// whole, and a signal that came is acted on afterwards.
class SignalsHeld {
public:
    SignalsHeld() {
        sigset_t set;
        sigemptyset(&set);
        for (int s : kCaught) sigaddset(&set, s);
        ::sigprocmask(SIG_BLOCK, &set, &old_);
    }
    ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &old_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t old_;
};

// ---------------------------------------------------------------------------
// The lock of a run's outputs.

enum class LockResult { Held, Foreign, Failed };

// A <stem>.lock that holds data or is not a regular file (a symbolic link
// included) was not left by this host.
bool Foreign_Lock(const struct stat& st) { return !S_ISREG(st.st_mode) || st.st_size != 0; }

// Takes the lock file g_undo.lock: made here, or an empty one left by an
// earlier run, waiting while another run holds it.
LockResult Acquire_Lock() {
    const char* path = g_undo.lock;
    bool told = false;
    for (;;) {
        // Signals wait from making the file to holding its lock: a signal in
        // between would leave a lock file this run made but never held.
        std::optional<SignalsHeld> signals;
        signals.emplace();
        int fd = ::open(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno != EEXIST) return LockResult::Failed;
            struct stat st {};
            if (::lstat(path, &st) != 0) {
                if (errno == ENOENT) continue;  // removed meanwhile: make it anew
                return LockResult::Failed;
            }
            if (Foreign_Lock(st)) return LockResult::Foreign;
            fd = ::open(path, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) {
                if (errno == ENOENT) continue;
                return errno == ELOOP ? LockResult::Foreign : LockResult::Failed;
            }
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK) {
                ::close(fd);
                return LockResult::Failed;
            }
            if (!told) {
                std::fprintf(stderr, "quarn-run: waiting for the run holding %s to end\n", path);
                told = true;
            }
            signals.reset();  // the lock is another run's: a signal may end the wait
            int rc;
            while ((rc = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {}
            if (rc != 0) {
                ::close(fd);
                return LockResult::Failed;
            }
        }
        // The lock counts only on the file that still bears the name; one
        // that was given data meanwhile is no longer ours to take.
        struct stat held {}, named {};
        if (::fstat(fd, &held) == 0 && ::lstat(path, &named) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
            if (Foreign_Lock(held)) {
                ::close(fd);
                return LockResult::Foreign;
            }
            g_undo.lock_fd = fd;
            return LockResult::Held;
        }
        ::close(fd);
    }
}

void Drop_Lock() {
    SignalsHeld held;
    const int fd = g_undo.lock_fd;
    if (fd < 0) return;
    g_undo.lock_fd = -1;
    Release_Lock(fd, g_undo.lock);
}

int Refuse_Foreign_Lock() {
    std::fprintf(stderr,
                 "quarn-run: %s holds data or is not a regular file, so it is no lock file left "
                 "by quarn-run; it is left as it is: move or rename it, then run again\n",
                 g_undo.lock);
    return 2;
}

// ---------------------------------------------------------------------------
// The private folder of a run, beside the outputs.

// Names of a run's private folder: "." + stem + ".quarn-" + digits.
bool Is_Run_Folder_Name(std::string_view name, std::string_view prefix) {
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return false;
    for (char c : name.substr(prefix.size()))
        if (c < '0' || c > '9') return false;
    return true;
}

// Removes what killed runs of this stem left: holding the lock proves that
// none of them is alive. Only the names a run writes are unlinked, so a
// folder holding anything else stays. Each folder is opened without
// following a symbolic link and its files are unlinked through that handle:
// a name swapped for a link meanwhile leads nowhere else.
void Remove_Stale_Folders(const fs::path& dir, const std::string& prefix,
                          const std::vector<std::string>& inner) {
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr) return;
    std::vector<std::string> found;
    while (const dirent* e = ::readdir(d))
        if (Is_Run_Folder_Name(e->d_name, prefix)) found.emplace_back(e->d_name);
    const int dfd = ::dirfd(d);
    for (const std::string& name : found) {
        const int fd = ::openat(dfd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        for (const std::string& f : inner) ::unlinkat(fd, f.c_str(), 0);
        ::close(fd);
        ::unlinkat(dfd, name.c_str(), AT_REMOVEDIR);
    }
    ::closedir(d);
}

void Drop_Run_Folder() {
    SignalsHeld held;
    if (!g_undo.folder_made) return;
    Remove_Run_Folder();
    g_undo.folder_made = 0;
}

// ---------------------------------------------------------------------------

// Opens an output for writing without emptying it; a file made only for the
// probe is removed again.
bool Can_Write(const fs::path& p) {
    const int fd = ::open(p.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd >= 0) {
        struct stat st {};
        const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
        ::close(fd);
        return regular;
    }
    if (errno != ENOENT) return false;
    // A signal between making the probe and removing it would leave an empty
    // output that no run wrote.
    SignalsHeld held;
    const int made = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (made < 0) return false;
    ::close(made);
    ::unlink(p.c_str());
    return true;
}

bool Read_File(const fs::path& p, std::string& bytes) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    bytes = s.str();
    return !in.bad();
}

std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string Trim_Right(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
    return s;
}

// The folder of a file as the message file prints it: the whole name up to
// its last part, in a field of 256 characters.
std::string Folder_Line(const fs::path& file) {
    const std::string whole = file.string();
    const std::string name = file.filename().string();
    return Trim_Right(whole.substr(0, whole.size() - name.size()).substr(0, kMaxNameLength));
}

// The message file written in the private folder names that folder as the
// place of the run's files; `fixed` gets its bytes with that line naming the
// folder of the outputs instead. False when the line is not there.
bool Fix_Folder_Line(const std::string& log, const std::string& written, const std::string& final,
                     std::string& fixed) {
    std::size_t start = 0;
    while (start < log.size()) {
        std::size_t end = log.find('\n', start);
        if (end == std::string::npos) end = log.size();
        if (log.compare(start, end - start, written) == 0) {
            fixed = log.substr(0, start) + final + log.substr(end);
            return true;
        }
        start = end + 1;
    }
    return false;
}

// Writes a file whole: 0, or the errno of what failed (a full disk, a file
// size limit), for the message.
int Write_File(const fs::path& p, const std::string& bytes) {
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int failed = n < 0 ? errno : ENOSPC;
            ::close(fd);
            return failed;
        }
        done += std::size_t(n);
    }
    return ::close(fd) == 0 ? 0 : errno;
}

// The first value of the input as the engine takes it for the signature:
// after a UTF-8 byte-order mark, the first list-directed text value (blank
// records skipped; a word up to a blank, comma or slash, or a quoted text;
// "r*" before it a repeat count), of which eight characters count. Empty
// when the file gives no value.
std::string First_Value(const std::string& bytes) {
    std::string_view b(bytes);
    if (b.substr(0, 3) == "\xEF\xBB\xBF") b.remove_prefix(3);
    std::size_t i = 0;
    auto at_record_end = [&] {
        return i >= b.size() || b[i] == '\n' ||
               (b[i] == '\r' && (i + 1 == b.size() || b[i + 1] == '\n'));
    };
    for (;;) {
        while (i < b.size() && (b[i] == ' ' || b[i] == '\t')) ++i;
        if (i >= b.size()) return {};
        if (!at_record_end()) break;
        i = b.find('\n', i);
        if (i == std::string_view::npos) return {};
        ++i;
    }
    const char c = b[i];
    if (c == ',' || c == '/') return {};
    std::string tok;
    if (c == '\'' || c == '"') {
        bool closed = false;
        for (++i; i < b.size(); ++i) {
            if (b[i] == '\r' && i + 1 < b.size() && b[i + 1] == '\n') continue;
            if (b[i] == '\n') continue;  // records of a quoted text are joined
            if (b[i] == c) {
                if (i + 1 < b.size() && b[i + 1] == c) {
                    tok += c;
                    ++i;
                    continue;
                }
                closed = true;
                break;
            }
            tok += b[i];
        }
        if (!closed) return {};  // the file ends inside the text: no value
    } else {
        while (!at_record_end() && b[i] != ' ' && b[i] != '\t' && b[i] != ',' && b[i] != '/')
            tok += b[i++];
        // A repeat count is 1 to 2147483647 in digits alone.
        const std::size_t star = tok.find('*');
        if (star != std::string::npos && star > 0 && tok.find_first_not_of("0123456789") == star) {
            long long count = 0;
            for (std::size_t k = 0; k < star && count <= 2147483647LL; ++k)
                count = count * 10 + (tok[k] - '0');
            if (count >= 1 && count <= 2147483647LL) tok.erase(0, star + 1);
        }
    }
    return tok.substr(0, 8);
}

// The text found, printable: other bytes as \xHH.
std::string Shown(const std::string& s) {
    std::string out;
    for (unsigned char ch : s) {
        if (ch >= 0x20 && ch < 0x7f) {
            out += char(ch);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", ch);
            out += hex;
        }
    }
    return out;
}

void Tell_Signature(const fs::path& input) {
    std::string bytes;
    if (!Read_File(input, bytes)) return;
    const std::string first = First_Value(bytes);
    if (first == "QUARNP11" || first == "QUARN-ST") return;
    std::string found = first.empty() ? "no value" : "\"" + Shown(first) + "\"";
    if (bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') ||
                              (bytes[0] == '\xFE' && bytes[1] == '\xFF')))
        found += "; the file is UTF-16 text: save it as ASCII or UTF-8";
    std::fprintf(stderr,
                 "quarn-run: the signature line of the input is missing or unknown: its first "
                 "line must be QUARNP11 or QUARN-ST, in capitals (found %s)\n",
                 found.c_str());
}

// The words between the stars of a box title, in capitals with single
// blanks ("RUNTIME ERROR NO. 10"); empty when the line is no title.
std::string Title_Words(const std::string& line) {
    const std::string t = Trim_Right(line);
    const std::size_t a = t.find_first_not_of(' ');
    if (a == std::string::npos || t.size() < a + 8 || t.compare(a, 4, "****") != 0 ||
        t.compare(t.size() - 4, 4, "****") != 0)
        return {};
    const std::size_t b = t.find_first_not_of('*', a);
    if (b == std::string::npos) return {};  // a row of stars
    std::string words;
    for (std::size_t k = b; k <= t.find_last_not_of('*'); ++k) {
        const char c = t[k];
        if (c == ' ') {
            if (!words.empty() && words.back() != ' ') words += ' ';
        } else {
            words += char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        }
    }
    if (!words.empty() && words.back() == ' ') words.pop_back();
    return words;
}

// The message box of the error that ended the run, as the message file (or,
// for the errors written only there, the report) holds it: its title, then
// the lines of the box up to the empty line after its Solution, up to two
// empty lines in a box without Problem and Solution lines, or up to a line
// of stars (the next title) or the line that ends the run. A title names the error and its
// number, in capitals in some boxes, some runtime errors giving the result
// code as their number; a few boxes have a title without a number, taken
// when no box names the number. Empty when the result is no error or no
// box is found: some runtime errors write none.
std::vector<std::string> Error_Box(std::int32_t r, const fs::path& log, const fs::path& report) {
    if (!Names_Error(r)) return {};
    const bool input = quarn::Is_Input_Result(r);
    const std::string kind = input ? "INPUT DATA ERROR NO. " : "RUNTIME ERROR NO. ";
    const int n = quarn::Error_Of_Result(r);
    // A few input boxes say "Input Error No. n" (a line the reader cannot
    // place, the massive-rock layer checks).
    const std::string numbered[3] = {kind + std::to_string(n), kind + std::to_string(r),
                                     input ? "INPUT ERROR NO. " + std::to_string(n) : kind + std::to_string(n)};
    const std::string unnumbered = input ? "INPUT ERROR" : "RUNTIME ERROR";
    // The report, which may be large, is read only when the log lacks the box.
    std::vector<std::string> files[2];
    bool read[2] = {false, false};
    for (bool with_number : {true, false}) {
        for (int f = 0; f < 2; ++f) {
            std::vector<std::string>& lines = files[f];
            if (!read[f]) {
                std::string bytes;
                if (Read_File(f == 0 ? log : report, bytes)) lines = Lines(bytes);
                read[f] = true;
            }
            std::size_t title = lines.size();
            for (std::size_t k = lines.size(); k-- > 0;) {
                const std::string words = Title_Words(lines[k]);
                if (with_number ? words == numbered[0] || words == numbered[1] || words == numbered[2]
                                : words == unnumbered) {
                    title = k;
                    break;
                }
            }
            if (title == lines.size()) continue;
            std::vector<std::string> box{Trim_Right(lines[title])};
            bool problem = false, solution = false, text = false;
            for (std::size_t k = title + 1; k < lines.size(); ++k) {
                const std::string l = Trim_Right(lines[k]);
                const std::size_t a = l.find_first_not_of(' ');
                if (l.rfind("The analysis ended due to", 0) == 0 ||
                    (a != std::string::npos && l.compare(a, 4, "****") == 0))
                    break;  // the next box's title, or a row of stars
                if (l.empty() && (solution || (!problem && text && box.back().empty()))) break;
                box.push_back(l);
                problem = problem || l.rfind("Problem:", 0) == 0;
                solution = solution || l.rfind("Solution:", 0) == 0;
                text = text || !l.empty();
            }
            while (box.back().empty()) box.pop_back();
            return box;
        }
    }
    return {};
}

void Print_Help() {
    std::printf(
        "usage: quarn-run [--comma] INPUT\n"
        "\n"
        "Runs the input data file INPUT through the engine and writes its report (.rpt),\n"
        "plot file (.plt) and runtime messages (.log) beside it, with its stem.\n"
        "\n"
        "options:\n"
        "  --comma     write reals with a decimal comma in the report and the log\n"
        "  -h, --help  print this help and exit\n"
        "\n"
        "exit status: 0 normal end (warnings included), 3 no analysis performed or a\n"
        "load case without solution, 1 engine error, or outputs not written in full\n"
        "or not moved into place, 2 usage or set-up error, 128+n ended by signal n.\n"
        "\n"
        "The user's guide is in the source tree: docs/input-format.md (the input data\n"
        "file), docs/outputs.md (the report, plot and message files) and README.md.\n");
}

int Usage() {
    std::fprintf(stderr, "usage: quarn-run [--comma] INPUT   (quarn-run --help for more)\n");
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
            Print_Help();
            return std::fflush(stdout) == 0 ? 0 : 1;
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
    const fs::path dir = stem.parent_path();
    const std::string base = stem.filename().string();
    const char* const extensions[3] = {".rpt", ".plt", ".log"};
    fs::path outputs[3];
    for (int i = 0; i < 3; ++i) outputs[i] = fs::path(stem).concat(extensions[i]);
    const std::string folder_prefix = "." + base + ".quarn-";
    const fs::path folder = dir / (folder_prefix + std::to_string(::getpid()));
    fs::path written[3];
    for (int i = 0; i < 3; ++i) written[i] = folder / (base + extensions[i]);
    const fs::path fixed_log = folder / (base + ".log.new");
    const fs::path names_file = folder / "NAMES.DAT";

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
    // The engine is given the names in the private folder, which are longer
    // by a name holding the pid. The pid's width varies from run to run, so
    // the widest is counted: a path is refused or taken alike every time.
    constexpr std::size_t kWidestPid = 7;  // pids reach at most 4194304
    const std::size_t private_length =
        written[0].string().size() - std::to_string(::getpid()).size() + kWidestPid;
    if (private_length > kMaxNameLength) {
        std::fprintf(stderr,
                     "quarn-run: the outputs are written first in a folder beside them, as %s "
                     "and the like, a path of up to %zu characters, longer than %zu; move the "
                     "input to a shorter path or give it a shorter name\n",
                     written[0].c_str(), private_length, kMaxNameLength);
        return 2;
    }
    const fs::path lock_path = fs::path(stem).concat(".lock");
    for (const fs::path& p : {outputs[0], outputs[1], outputs[2], lock_path}) {
        if (p == input || (fs::exists(p, ec) && fs::equivalent(p, input, ec))) {
            std::fprintf(stderr,
                         "quarn-run: the input file may not end in .rpt, .plt, .log or .lock\n");
            return 2;
        }
    }

    Copy_Name(g_undo.lock, lock_path.string());
    Copy_Name(g_undo.folder, folder.string());
    const fs::path inner[kRunFolderFiles] = {names_file, written[0], written[1], written[2],
                                             fixed_log};
    for (int i = 0; i < kRunFolderFiles; ++i) Copy_Name(g_undo.files[i], inner[i].string());

    struct stat lock_st {};
    if (::lstat(lock_path.c_str(), &lock_st) == 0 && Foreign_Lock(lock_st))
        return Refuse_Foreign_Lock();

    Catch_Signals();
    // Past a file size limit a write then fails, which the engine reports
    // (runtime error 65) and the host tells, instead of the process being
    // killed with its outputs half written.
    ::signal(SIGXFSZ, SIG_IGN);
    switch (Acquire_Lock()) {
    case LockResult::Held: break;
    case LockResult::Foreign: return Refuse_Foreign_Lock();
    case LockResult::Failed:
        std::fprintf(stderr, "quarn-run: cannot create or lock %s\n", lock_path.c_str());
        return 2;
    }
    // From here every return goes through `finish`, which gives the lock up.
    auto finish = [](int code) {
        Drop_Run_Folder();
        Drop_Lock();
        return code;
    };

    std::vector<std::string> inner_names;
    for (const fs::path& p : inner) inner_names.push_back(p.filename().string());
    Remove_Stale_Folders(dir, folder_prefix, inner_names);

    for (const fs::path& p : outputs) {
        if (!Can_Write(p)) {
            std::fprintf(stderr, "quarn-run: cannot write the output file %s\n", p.c_str());
            return finish(2);
        }
    }

    // A name that is already there (a symbolic link, someone's folder) is not
    // the run's: the signal handler may clean the folder only once mkdir made it.
    int made;
    {
        SignalsHeld held;
        made = ::mkdir(folder.c_str(), 0700) == 0 ? 0 : errno;
        if (made == 0) g_undo.folder_made = 1;
    }
    if (made != 0) {
        std::fprintf(stderr, "quarn-run: cannot create the folder %s: %s\n", folder.c_str(),
                     std::strerror(made));
        return finish(2);
    }
    const std::string names_text = input.string() + '\n' + written[0].string() + '\n' +
                              written[1].string() + '\n' + written[2].string() + '\n';
    if (const int failed = Write_File(names_file, names_text)) {
        std::fprintf(stderr, "quarn-run: cannot write %s: %s\n", names_file.c_str(),
                     std::strerror(failed));
        return finish(2);
    }

    const fs::path here = fs::current_path(ec);
    fs::current_path(folder, ec);
    if (ec) {
        std::fprintf(stderr, "quarn-run: cannot enter the folder %s\n", folder.c_str());
        return finish(2);
    }
    const std::int32_t r = QGO(11004, decimal, 0);
    fs::current_path(here, ec);

    // The outputs move into place whole, or not at all when the engine could
    // not write them in full; an early error writes none.
    std::vector<std::string> problems;
    std::vector<std::string> box;
    int moved = 0;  // outputs moved into place
    {
        SignalsHeld held;
        int present = 0;
        for (const fs::path& p : written) present += fs::exists(p, ec) ? 1 : 0;
        if (r == kOutputsIncomplete) {
            problems.push_back("the outputs of this run were not written in full (the engine "
                               "names the file above)");
        } else if (present != 0 && present != 3) {
            for (const fs::path& p : written)
                if (!fs::exists(p, ec)) problems.push_back("the engine left no " + p.filename().string());
        } else if (present == 3) {
            fs::path log_source = written[2];
            std::string log, fixed;
            if (!Read_File(written[2], log)) {
                problems.push_back("cannot read " + written[2].string());
            } else if (Fix_Folder_Line(log, Folder_Line(written[2]), Folder_Line(outputs[2]), fixed)) {
                if (const int failed = Write_File(fixed_log, fixed))
                    problems.push_back("cannot write " + fixed_log.string() + ": " +
                                       std::strerror(failed));
                else
                    log_source = fixed_log;
            }
            box = Error_Box(r, written[2], written[0]);
            const fs::path sources[3] = {written[0], written[1], log_source};
            for (; moved < 3 && problems.empty(); ++moved) {
                if (::rename(sources[moved].c_str(), outputs[moved].c_str()) != 0) {
                    problems.push_back("cannot move the new " + outputs[moved].filename().string() +
                                       " into place as " + outputs[moved].string() + ": " +
                                       std::strerror(errno));
                    break;
                }
            }
        }
        Drop_Run_Folder();
        Drop_Lock();
    }

    const char* labels[3] = {"report", "plot", "messages"};
    if (moved == 3)
        for (int i = 0; i < 3; ++i) std::printf("%-9s %s\n", labels[i], outputs[i].c_str());
    std::printf("result    %d (%s)\n", int(r), Meaning(r).c_str());
    std::fflush(stdout);
    if (!problems.empty()) {
        for (const std::string& p : problems) std::fprintf(stderr, "quarn-run: %s\n", p.c_str());
        std::string names[3];
        for (int i = 0; i < 3; ++i) names[i] = outputs[i].filename().string();
        if (moved == 0) {
            std::fprintf(stderr,
                         "quarn-run: the previous %s, %s and %s (where there were any) are kept "
                         "as they were\n",
                         names[0].c_str(), names[1].c_str(), names[2].c_str());
        } else {
            std::string now = names[0], then;
            for (int i = 1; i < moved; ++i) now += " and " + names[i];
            for (int i = moved; i < 3; ++i) then += (then.empty() ? "" : " and ") + names[i];
            std::fprintf(stderr, "quarn-run: %s %s of this run, %s of the previous one\n",
                         now.c_str(), moved == 1 ? "is" : "are", then.c_str());
        }
        return 1;
    }
    for (const std::string& l : box) std::fprintf(stderr, "%s\n", l.c_str());
    if (r == -502) Tell_Signature(input);
    return Exit_Status(r);
}
