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
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/error_numbers.hpp"
#include "driver/quarn_api.h"
#include "engine_texts.hpp"
#include "input_signature.hpp"
#include "run_guard.hpp"

namespace fs = std::filesystem;
using namespace quarn_host;

namespace {

constexpr std::size_t kMaxNameLength = 256;  // one line of NAMES.DAT
// The largest input data file the engine reads.
constexpr std::uintmax_t kMaxInputBytes = std::uintmax_t(64) * 1024 * 1024;
// Result of a run whose report, plot or message file could not be written
// in full.
constexpr std::int32_t kOutputsIncomplete = quarn::Runtime_Result(quarn::kRuntimeErrorOutputWrite);

std::string Meaning(std::int32_t r) {
    if (r == 0) return "the analysis ended normally";
    if (r == quarn::kResultWrongKey) return "the engine refused the interface key";
    if (r == quarn::kInternalErrorResult) return "internal error";
    if (Names_Error(r))
        return (quarn::Is_Input_Result(r) ? "input error " : "runtime error ") +
               std::to_string(quarn::Error_Of_Result(r));
    if (r == quarn::kResultNoAnalysis) return "no analysis was performed";
    if (r == quarn::kResultNoSolution) return "one or more load cases have no solution";
    if (r == quarn::kResultSeveralWarnings) return "ended with warnings of more than one number";
    if (r < 0) return "ended with warning " + std::to_string(-r);
    return "unknown result";
}

// Exit status of an engine result: a script tells a normal end from no
// result at all without parsing the report.
int Exit_Status(std::int32_t r) {
    if (r == quarn::kResultNoAnalysis || r == quarn::kResultNoSolution) return 3;
    if (r == 0 || r < 0) return 0;
    return 1;
}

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

const char* const kExtensions[3] = {".rpt", ".plt", ".log"};

// Every path of a run, known before anything is touched.
struct RunPaths {
    fs::path input;         // the input, absolute
    fs::path dir;           // its folder, where the outputs go
    std::string base;       // the stem's name
    fs::path outputs[3];    // the report, plot and message files
    fs::path lock;          // <stem>.lock
    std::string folder_prefix;  // ".<stem>.quarn-", the private folders' names before the pid
    fs::path folder;        // this run's private folder
    fs::path written[3];    // the outputs as the engine writes them, in the folder
    fs::path fixed_log;     // the message file with the folder line rewritten
    fs::path names_file;    // NAMES.DAT
    // What a run may leave in its private folder.
    fs::path Inner(int i) const {
        const fs::path all[kRunFolderFiles] = {names_file, written[0], written[1], written[2], fixed_log};
        return all[i];
    }
};

// The paths of the run, refused (an exit status) when the engine could not
// take them or they would make the run touch the input.
int Resolve_Paths(const char* input_arg, RunPaths& p) {
    std::error_code ec;
    p.input = fs::absolute(input_arg, ec);
    const fs::file_status status = ec ? fs::file_status{} : fs::status(p.input, ec);
    if (ec || !fs::exists(status)) {
        std::fprintf(stderr, "quarn-run: no such input file: %s\n", input_arg);
        return 2;
    }
    if (!fs::is_regular_file(status)) {
        std::fprintf(stderr, "quarn-run: the input %s is not a regular file (a folder, a pipe or a device)\n",
                     input_arg);
        return 2;
    }
    if (fs::file_size(p.input, ec) > kMaxInputBytes || ec) {
        std::fprintf(stderr, "quarn-run: the input file %s is larger than 64 MiB\n", input_arg);
        return 2;
    }
    fs::path stem = p.input;
    stem.replace_extension();
    p.dir = stem.parent_path();
    p.base = stem.filename().string();
    for (int i = 0; i < 3; ++i) p.outputs[i] = fs::path(stem).concat(kExtensions[i]);
    p.folder_prefix = "." + p.base + ".quarn-";
    p.folder = p.dir / (p.folder_prefix + std::to_string(::getpid()));
    for (int i = 0; i < 3; ++i) p.written[i] = p.folder / (p.base + kExtensions[i]);
    p.fixed_log = p.folder / (p.base + ".log.new");
    p.names_file = p.folder / "NAMES.DAT";
    p.lock = fs::path(stem).concat(".lock");

    for (const fs::path& f : {p.input, p.outputs[0], p.outputs[1], p.outputs[2]}) {
        const std::string s = f.string();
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
        p.written[0].string().size() - std::to_string(::getpid()).size() + kWidestPid;
    if (private_length > kMaxNameLength) {
        std::fprintf(stderr,
                     "quarn-run: the outputs are written first in a folder beside them, as %s "
                     "and the like, a path of up to %zu characters, longer than %zu; move the "
                     "input to a shorter path or give it a shorter name\n",
                     p.written[0].c_str(), private_length, kMaxNameLength);
        return 2;
    }
    for (const fs::path& f : {p.outputs[0], p.outputs[1], p.outputs[2], p.lock}) {
        if (f == p.input || (fs::exists(f, ec) && fs::equivalent(f, p.input, ec))) {
            std::fprintf(stderr,
                         "quarn-run: the input file may not end in .rpt, .plt, .log or .lock\n");
            return 2;
        }
    }
    return 0;
}

// Takes the lock of the outputs: 0 once held, or the exit status.
int Take_Lock(const RunPaths& p) {
    if (Lock_Is_Foreign()) return Refuse_Foreign_Lock();
    Catch_Signals();
    // Past a file size limit a write then fails, which the engine reports
    // (runtime error 65) and the host tells, instead of the process being
    // killed with its outputs half written.
    ::signal(SIGXFSZ, SIG_IGN);
    switch (Acquire_Lock()) {
    case LockResult::Held: return 0;
    case LockResult::Foreign: return Refuse_Foreign_Lock();
    case LockResult::Failed: break;
    }
    std::fprintf(stderr, "quarn-run: cannot create or lock %s\n", p.lock.c_str());
    return 2;
}

// Holding the lock: clears what killed runs left, checks that the outputs
// can be written, makes the private folder and its NAMES.DAT. 0, or the exit
// status.
int Prepare_Private_Folder(const RunPaths& p) {
    std::vector<std::string> inner_names;
    for (int i = 0; i < kRunFolderFiles; ++i) inner_names.push_back(p.Inner(i).filename().string());
    Remove_Stale_Folders(p.dir, p.folder_prefix, inner_names);

    for (const fs::path& f : p.outputs) {
        if (!Can_Write(f)) {
            std::fprintf(stderr, "quarn-run: cannot write the output file %s\n", f.c_str());
            return 2;
        }
    }
    if (const int made = Make_Run_Folder()) {
        std::fprintf(stderr, "quarn-run: cannot create the folder %s: %s\n", p.folder.c_str(),
                     std::strerror(made));
        return 2;
    }
    const std::string names_text = p.input.string() + '\n' + p.written[0].string() + '\n' +
                                   p.written[1].string() + '\n' + p.written[2].string() + '\n';
    if (const int failed = Write_File(p.names_file, names_text)) {
        std::fprintf(stderr, "quarn-run: cannot write %s: %s\n", p.names_file.c_str(),
                     std::strerror(failed));
        return 2;
    }
    return 0;
}

// Calls the engine from the private folder: false when the folder cannot be
// entered.
bool Run_Engine(const RunPaths& p, std::int32_t decimal, std::int32_t& r) {
    std::error_code ec;
    const fs::path here = fs::current_path(ec);
    fs::current_path(p.folder, ec);
    if (ec) {
        std::fprintf(stderr, "quarn-run: cannot enter the folder %s\n", p.folder.c_str());
        return false;
    }
    r = QGO(11004, decimal, 0);
    fs::current_path(here, ec);
    return true;
}

// What became of the outputs.
struct Moves {
    std::vector<std::string> problems;  // why they were not all moved
    std::vector<std::string> box;       // the error's message box
    int moved = 0;                      // outputs moved into place
};

// The outputs move into place whole, or not at all when the engine could
// not write them in full; an early error writes none. The folder and the
// lock go with it.
Moves Move_Outputs(const RunPaths& p, std::int32_t r) {
    Moves m;
    std::error_code ec;
    SignalsHeld held;
    int present = 0;
    for (const fs::path& f : p.written) present += fs::exists(f, ec) ? 1 : 0;
    if (r == kOutputsIncomplete) {
        m.problems.push_back("the outputs of this run were not written in full (the engine "
                             "names the file above)");
    } else if (present != 0 && present != 3) {
        for (const fs::path& f : p.written)
            if (!fs::exists(f, ec)) m.problems.push_back("the engine left no " + f.filename().string());
    } else if (present == 3) {
        fs::path log_source = p.written[2];
        std::string log, fixed;
        if (!Read_File(p.written[2], log)) {
            m.problems.push_back("cannot read " + p.written[2].string());
        } else if (Fix_Folder_Line(log, Folder_Line(p.written[2]), Folder_Line(p.outputs[2]), fixed)) {
            if (const int failed = Write_File(p.fixed_log, fixed))
                m.problems.push_back("cannot write " + p.fixed_log.string() + ": " +
                                     std::strerror(failed));
            else
                log_source = p.fixed_log;
        }
        m.box = Error_Box(r, p.written[2], p.written[0]);
        const fs::path sources[3] = {p.written[0], p.written[1], log_source};
        for (; m.moved < 3 && m.problems.empty(); ++m.moved) {
            if (::rename(sources[m.moved].c_str(), p.outputs[m.moved].c_str()) != 0) {
                m.problems.push_back("cannot move the new " + p.outputs[m.moved].filename().string() +
                                     " into place as " + p.outputs[m.moved].string() + ": " +
                                     std::strerror(errno));
                break;
            }
        }
    }
    Drop_Run_Folder();
    Drop_Lock();
    return m;
}

// The result line, the outputs' paths and what the engine or the host has
// to say about the end; returns the exit status.
int Tell_Result(const RunPaths& p, std::int32_t r, const Moves& m) {
    const char* labels[3] = {"report", "plot", "messages"};
    if (m.moved == 3)
        for (int i = 0; i < 3; ++i) std::printf("%-9s %s\n", labels[i], p.outputs[i].c_str());
    std::printf("result    %d (%s)\n", int(r), Meaning(r).c_str());
    std::fflush(stdout);
    if (!m.problems.empty()) {
        for (const std::string& s : m.problems) std::fprintf(stderr, "quarn-run: %s\n", s.c_str());
        std::string names[3];
        for (int i = 0; i < 3; ++i) names[i] = p.outputs[i].filename().string();
        if (m.moved == 0) {
            std::fprintf(stderr,
                         "quarn-run: the previous %s, %s and %s (where there were any) are kept "
                         "as they were\n",
                         names[0].c_str(), names[1].c_str(), names[2].c_str());
        } else {
            std::string now = names[0], then;
            for (int i = 1; i < m.moved; ++i) now += " and " + names[i];
            for (int i = m.moved; i < 3; ++i) then += (then.empty() ? "" : " and ") + names[i];
            std::fprintf(stderr, "quarn-run: %s %s of this run, %s of the previous one\n",
                         now.c_str(), m.moved == 1 ? "is" : "are", then.c_str());
        }
        return 1;
    }
    for (const std::string& l : m.box) std::fprintf(stderr, "%s\n", l.c_str());
    if (r == quarn::kResultNoAnalysis) Tell_Signature(p.input);
    return Exit_Status(r);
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

    RunPaths p;
    if (const int refused = Resolve_Paths(input_arg, p)) return refused;
    fs::path inner[kRunFolderFiles];
    for (int i = 0; i < kRunFolderFiles; ++i) inner[i] = p.Inner(i);
    Guard_Names(p.lock, p.folder, inner);

    if (const int refused = Take_Lock(p)) return refused;
    // From here every return goes through `finish`, which gives the lock up.
    auto finish = [](int code) {
        Drop_Run_Folder();
        Drop_Lock();
        return code;
    };
    if (const int refused = Prepare_Private_Folder(p)) return finish(refused);
    std::int32_t r = 0;
    if (!Run_Engine(p, decimal, r)) return finish(2);
    const Moves m = Move_Outputs(p, r);
    return Tell_Result(p, r, m);
}
