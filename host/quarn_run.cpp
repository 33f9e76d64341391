// quarn-run: runs one input data file through the engine.
//
//   quarn-run [--comma] INPUT
//   quarn-run --help
//
// The report (.rpt), plot (.plt) and runtime message (.log) files go beside
// the input, with its stem. The input's folder is opened once, before
// anything in it is touched, and everything the run does there (the input's
// checks, the lock, the probe, the private folder, the links and the
// renames) goes through that handle.
// The engine runs in a folder of the temporary directory that nobody else
// may write in, whatever the outputs' file system, under a name of its own
// draw that the private folder's record names: NAMES.DAT is there, and
// in its folder "files" the host's copy of the input (taken through the
// outputs' folder's handle, never through a link) and the engine's outputs.
// Only when the engine returns with its outputs complete (any result but
// 265, an output that could not be written in full), that folder and the
// private folder beside the outputs (".<stem>.quarn-" and seven hexadecimal
// digits of its own draw) still there and the lock still this run's, are
// they brought into the private folder, each a new file written through a
// buffer of fixed size and flushed, the report's and the message file's
// folder lines naming the outputs' folder, and renamed into place: the
// previous ones are first linked into the private folder, and a rename that
// fails puts back those already replaced, so the set beside the input is the
// previous one or the new one (a put-back that fails too leaves the private
// folder, with the previous file in it, beside the new one it could not
// move). Nothing but the renames runs between them.
//
// The run is divided in stages: its paths, the lock, the private folder, the
// engine, the moves and the result; run_guard.cpp holds the lock, the folder,
// the probe of the outputs' folder and the signals, engine_texts.cpp what is
// read back from the outputs for the screen and the final names put in what
// the engine said, text_file.cpp the reading of a file whole.
//
// Exit status: 0 for a normal end (warnings included), 3 when no analysis
// was performed or a load case has no solution, 1 for an engine error or
// outputs that could not be written or moved into place, 2 for a usage or
// set-up error, 128 + n when ended by signal n before the outputs were in
// place.
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/error_numbers.hpp"
#include "driver/quarn_api.h"
#include "engine_texts.hpp"
#include "input_signature.hpp"
#include "run_guard.hpp"
#include "text_file.hpp"

namespace fs = std::filesystem;
using namespace quarn_host;

namespace {

constexpr std::size_t kMaxNameLength = 256;  // one line of NAMES.DAT
// The longest name of a file a folder takes (NAME_MAX on Linux's file
// systems).
constexpr std::size_t kMaxFileName = 255;
// The engine's folder in the folder it runs in, as NAMES.DAT names its files.
constexpr const char* kEngineFolder = "files/";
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

// The folder of a file as the engine takes it for its outputs' folder
// lines: the whole name up to its last part, in a field of 256 characters.
std::string Folder_Text(const fs::path& file) {
    const std::string whole = file.string();
    const std::string name = file.filename().string();
    return whole.substr(0, whole.size() - name.size()).substr(0, kMaxNameLength);
}

// That folder as the message file and the wide report print it, on a line.
std::string Folder_Line(const fs::path& file) { return Trim_Right(Folder_Text(file)); }

// That folder as the narrow report prints it: the field cut in lines of 80
// characters, the first always, the others when they hold more than blanks.
std::string Wrapped_Folder(const fs::path& file) {
    std::string field = Folder_Text(file);
    field.resize(kMaxNameLength, ' ');
    std::string lines = field.substr(0, 80) + "\n";
    for (std::size_t start : {std::size_t(80), std::size_t(160)}) {
        const std::string piece = field.substr(start, 80);
        if (!Trim_Right(piece).empty()) lines += piece + "\n";
    }
    const std::string last = Trim_Right(field.substr(240));
    if (!last.empty()) lines += last + "\n";
    return lines;
}

// The folder the outputs stand in as the run ends: the input's folder by the
// name the run was given while that name still leads to the folder the run
// holds, else (the folder was renamed or moved meanwhile) where the system
// now finds the folder held. Empty when it has no name any more.
fs::path Outputs_Folder_Now(const fs::path& given) {
    struct stat held {}, named {};
    if (::fstat(Outputs_Folder(), &held) != 0) return given;
    if (::stat(given.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino)
        return given;
    std::error_code ec;
    const fs::path now = fs::read_symlink("/proc/self/fd/" + std::to_string(Outputs_Folder()), ec);
    const std::string text = now.string();
    const std::string deleted = " (deleted)";
    if (ec || text.empty() || text[0] != '/' ||
        (text.size() > deleted.size() && text.compare(text.size() - deleted.size(), deleted.size(), deleted) == 0))
        return {};
    return now;
}

void Print_Help() {
    std::printf(
        "usage: quarn-run [--comma] INPUT\n"
        "\n"
        "Runs the input data file INPUT through the engine and writes its report (.rpt),\n"
        "plot file (.plt) and runtime messages (.log) beside it, with its stem.\n"
        "quarn-plot draws the plot file as a page (SVG, PDF or PNG): quarn-plot --help.\n"
        "\n"
        "options:\n"
        "  --comma     write reals with a decimal comma in the report and the log\n"
        "  -h, --help  print this help and exit\n"
        "\n"
        "exit status: 0 normal end (warnings included), 3 no analysis performed or a\n"
        "load case without solution, 1 engine error, or outputs not written in full\n"
        "or not moved into place, 2 usage or set-up error, 128+n ended by signal n\n"
        "before the outputs were in place.\n"
        "\n"
        "The user's guide is in the source tree: docs/input-format.md (the input data\n"
        "file), docs/outputs.md (the report, plot and message files), docs/errors.md\n"
        "(every error and warning), docs/convergence.md (runs that do not converge),\n"
        "docs/host.md (how the outputs are kept whole) and README.md.\n");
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
    std::string folder_prefix;  // ".<stem>.quarn-", the private folders' names before their draw
    fs::path folder;        // this run's private folder, once made
    std::string folder_name;  // its name in the outputs' folder
    // Names in the private folder, reached through the folder this run made.
    fs::path written[3];    // the outputs as the engine writes them
    fs::path fixed_log;     // what an earlier version left: the message file rewritten
    fs::path names_file;    // NAMES.DAT
    fs::path kept[3];       // links to the previous outputs while the new ones move
    fs::path record;        // what proves the folder this run's to a later run
    fs::path temp;          // the folder the engine runs in, in the temporary directory
    std::string engine_input;     // the input's copy as NAMES.DAT names it
    std::string engine_names[3];  // the outputs as NAMES.DAT names them
    fs::path printed;       // the message file as the engine reaches it, for its folder lines
    // What a run may leave in its private folder.
    std::string Inner(int i) const {
        const fs::path all[kRunFolderFiles] = {names_file, written[0], written[1], written[2], fixed_log,
                                               kept[0],    kept[1],    kept[2],    record};
        return all[i].string();
    }
    // A name in the private folder by its whole path, as the messages give it.
    fs::path Whole(const fs::path& name) const { return folder / name; }
};

// The input by its absolute path, refused (an exit status) when no such
// path can be had. The input itself is looked at only through its folder,
// once that is open (Check_Input).
int Find_Input(const char* input_arg, fs::path& input) {
    std::error_code ec;
    input = fs::absolute(input_arg, ec);
    if (ec) {
        // The current folder's path cannot be had (deeper than the system
        // allows, or a parent that cannot be read): the input is there, but
        // no absolute name of it can be given to the engine.
        std::fprintf(stderr,
                     "quarn-run: cannot find the full path of the input %s: %s; run from a "
                     "folder of a shorter path or give the input's full path\n",
                     input_arg, ec.message().c_str());
        return 2;
    }
    if (input.string().size() >= PATH_MAX) {
        std::fprintf(stderr,
                     "quarn-run: cannot reach the input %s: %s (its full path is longer than the system "
                     "takes); move the input to a shorter path\n",
                     input_arg, std::strerror(ENAMETOOLONG));
        return 2;
    }
    return 0;
}

// Tells why the input is refused: `failed` is the errno of its open or
// read, kNotRegularFile, or EFBIG for one larger than the engine reads.
// Returns the exit status.
int Refuse_Input(const char* input_arg, int failed) {
    if (failed == ENOENT)
        std::fprintf(stderr, "quarn-run: no such input file: %s\n", input_arg);
    else if (failed == ELOOP)
        std::fprintf(stderr,
                     "quarn-run: the input %s is a symbolic link, which a run does not follow (someone who "
                     "may write in its folder could point it at any file of yours); give the file it leads to\n",
                     input_arg);
    else if (failed == kNotRegularFile)
        std::fprintf(stderr, "quarn-run: the input %s is not a regular file (a folder, a pipe or a device)\n",
                     input_arg);
    else if (failed == EFBIG)
        std::fprintf(stderr, "quarn-run: the input file %s is larger than 64 MiB\n", input_arg);
    else
        std::fprintf(stderr, "quarn-run: cannot read the input file %s: %s\n", input_arg, std::strerror(failed));
    return 2;
}

// The input, looked at in the outputs' folder held open, by its name there
// and through no symbolic link: refused (an exit status) when it is not
// there, is a link, is not a regular file the engine can read, or is too
// large. Opened in the folder the run holds, the input is the one beside
// the outputs, whatever the path above that folder comes to lead to. It is
// looked at again as it is copied for the engine, once the lock is held.
int Check_Input(const char* input_arg, const RunPaths& p) {
    // The open does not wait: the name may have been given to a pipe.
    const int fd = ::openat(Outputs_Folder(), p.input.filename().c_str(),
                            O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return Refuse_Input(input_arg, errno);
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    if (!regular) return Refuse_Input(input_arg, kNotRegularFile);
    if (std::uintmax_t(st.st_size) > kMaxInputBytes) return Refuse_Input(input_arg, EFBIG);
    return 0;
}

// The paths of the outputs, the lock and the private folder, from the
// input's.
void Lay_Out_Paths(RunPaths& p) {
    fs::path stem = p.input;
    stem.replace_extension();
    p.dir = stem.parent_path();
    p.base = stem.filename().string();
    for (int i = 0; i < 3; ++i) p.outputs[i] = fs::path(stem).concat(kExtensions[i]);
    p.folder_prefix = "." + p.base + ".quarn-";
    for (int i = 0; i < 3; ++i) p.written[i] = p.base + kExtensions[i];
    p.fixed_log = p.base + ".log.new";
    for (int i = 0; i < 3; ++i) p.kept[i] = p.base + kExtensions[i] + ".old";
    p.names_file = "NAMES.DAT";
    p.record = kRunRecord;
    p.lock = fs::path(stem).concat(".lock");
}

// The names the engine is given must fit a line of NAMES.DAT and be read
// back as they are: 0, or the exit status of the refusal.
int Check_Name_Lengths(const RunPaths& p) {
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
    // The longest name the run makes beside the input is its probe,
    // ".<stem>.quarn-XXXXXXX.probe": it must fit the longest name a folder
    // takes, which is told first, before a make fails with another reason.
    const std::size_t probe_length = p.folder_prefix.size() + kRunNameDigits + std::strlen(kProbeSuffix);
    if (probe_length > kMaxFileName) {
        const std::size_t longest_stem = kMaxFileName - (probe_length - p.base.size());
        std::fprintf(stderr,
                     "quarn-run: the input's stem %s has %zu characters, more than the %zu the run takes: the "
                     "names it makes beside the input (.%s.quarn-XXXXXXX.probe) would pass the %zu characters a "
                     "file name may have; rename the input to a stem of at most %zu characters\n",
                     p.base.c_str(), p.base.size(), longest_stem, p.base.c_str(), kMaxFileName, longest_stem);
        return 2;
    }
    // The engine reads the input's copy in a folder of its own, by a name
    // of that folder's: it must fit a line of NAMES.DAT too.
    const std::size_t name_length = std::strlen(kEngineFolder) + p.input.filename().string().size();
    if (name_length > kMaxNameLength) {
        std::fprintf(stderr, "quarn-run: the input's name %s is longer than %zu characters; rename the input\n",
                     p.input.filename().c_str(), kMaxNameLength - std::strlen(kEngineFolder));
        return 2;
    }
    return 0;
}

// Each output replaces the name beside the input, not the file it may link
// to: only an input that is one of those names, or whose name leads through
// one of them by symbolic links, would be lost with it. 0, or the exit
// status of the refusal.
int Check_Input_Is_No_Output(const char* input_arg, const RunPaths& p) {
    const char* const roles[4] = {"report", "plot file", "message file", "lock file"};
    const fs::path names[4] = {p.outputs[0], p.outputs[1], p.outputs[2], p.lock};
    for (const fs::path& f : names) {
        if (f == p.input) {
            std::fprintf(stderr,
                         "quarn-run: the input file may not end in .rpt, .plt, .log or .lock\n");
            return 2;
        }
    }
    std::error_code ec;
    const fs::path out_dir = fs::weakly_canonical(p.dir, ec);
    fs::path step = p.input;
    for (int links = 0; !ec && links < 40; ++links) {
        const fs::path place = fs::weakly_canonical(step.parent_path(), ec) / step.filename();
        for (int i = 0; i < 4 && !ec; ++i) {
            if (place == out_dir / names[i].filename()) {
                std::fprintf(stderr,
                             "quarn-run: the input %s leads to %s, which this run replaces with its "
                             "%s; copy the input to a file of another stem\n",
                             input_arg, names[i].c_str(), roles[i]);
                return 2;
            }
        }
        if (ec || !fs::is_symlink(fs::symlink_status(step, ec))) break;
        const fs::path target = fs::read_symlink(step, ec);
        step = target.is_absolute() ? target : step.parent_path() / target;
    }
    return 0;
}

// The paths of the run, refused (an exit status) when the engine could not
// take them or they would make the run touch the input.
int Resolve_Paths(const char* input_arg, RunPaths& p) {
    if (const int refused = Find_Input(input_arg, p.input)) return refused;
    Lay_Out_Paths(p);
    if (const int refused = Check_Name_Lengths(p)) return refused;
    return Check_Input_Is_No_Output(input_arg, p);
}

// Takes the lock of the outputs: 0 once held, or the exit status.
int Take_Lock(const RunPaths& p) {
    if (Lock_Is_Foreign()) return Refuse_Foreign_Lock();
    Catch_Signals();
    // Past a file size limit a write then fails, which the engine reports
    // (runtime error 65) and the host tells, instead of the process being
    // killed with its outputs half written.
    ::signal(SIGXFSZ, SIG_IGN);
    int failed = 0;
    switch (Acquire_Lock(failed)) {
    case LockResult::Held: return 0;
    case LockResult::Foreign: return Refuse_Foreign_Lock();
    case LockResult::Failed: break;
    }
    std::fprintf(stderr, "quarn-run: cannot create or lock %s: %s\n", p.lock.c_str(), std::strerror(failed));
    return 2;
}

// Holding the lock: clears what killed runs left, checks that the outputs
// can be written, makes the private folder, the folder the engine runs in,
// its NAMES.DAT and the input's copy. 0, or the exit
// status.
int Prepare_Private_Folder(RunPaths& p) {
    std::vector<std::string> inner_names;
    for (int i = 0; i < kRunFolderFiles; ++i) inner_names.push_back(p.Inner(i));
    std::vector<KeptName> kept;
    for (int i = 0; i < 3; ++i) kept.push_back({p.kept[i].string(), p.outputs[i].filename().string()});
    std::vector<std::string> unmoved{p.written[0].string(), p.written[1].string(), p.written[2].string(),
                                     p.fixed_log.string()};
    for (const LeftFolder& f : Remove_Stale_Folders(p.folder_prefix, inner_names, kept, unmoved)) {
        std::string names;
        for (std::size_t k = 0; k < f.kept.size(); ++k)
            names += (k == 0 ? "" : k + 1 == f.kept.size() ? " and " : ", ") + f.kept[k];
        std::fprintf(stderr,
                     "quarn-run: an earlier run of this stem left previous outputs it did not put "
                     "back in %s (%s): that folder is left as it is; copy back what you need, "
                     "then remove it\n",
                     (p.dir / f.name).c_str(), names.c_str());
    }

    std::optional<std::string> probed;
    for (const fs::path& f : p.outputs) {
        const std::string refused = Output_Refused(f.filename().string(), p.folder_prefix, probed);
        if (!refused.empty()) {
            std::fprintf(stderr, "quarn-run: cannot write the output file %s: %s\n", f.c_str(),
                         refused.c_str());
            return 2;
        }
    }
    // Where the file system shows every file and folder as others' to
    // write, no folder of this run's own can be had: the run says so before
    // it makes one.
    if (const std::string refused = Modes_Refused(p.folder_prefix); !refused.empty()) {
        std::fprintf(stderr,
                     "quarn-run: cannot make a private folder of this run's own in %s: %s, so the file system "
                     "there keeps no owners or modes of its own (an NTFS or FAT disk, a share mounted for a "
                     "group) and others could write in any folder this run made there; nothing was written: "
                     "run a copy of the input in a folder on a file system that keeps them, or mount this one "
                     "so that only you may write in it\n",
                     p.dir.c_str(), refused.c_str());
        return 2;
    }
    bool opening = false;
    if (const int made = Make_Run_Folder(p.folder_prefix, p.folder_name, opening)) {
        const fs::path named = p.dir / (p.folder_prefix + std::string(kRunNameDigits, 'X'));
        if (made != kFolderNotHeld && !p.folder_name.empty())
            std::fprintf(stderr, "quarn-run: cannot write %s in the private folder %s: %s\n", p.record.c_str(),
                         (p.dir / p.folder_name).c_str(), std::strerror(made));
        else if (made == kFolderNotHeld)
            std::fprintf(stderr,
                         "quarn-run: cannot make a private folder of this run's own as %s: each of the "
                         "%d folders it made there was, once opened, another one (one this user may not "
                         "open, not this user's, writable by others, or not empty), put under its name "
                         "by someone who may write in %s; those are left as they are, and nothing was "
                         "written\n",
                         named.c_str(), kFolderTries, p.dir.c_str());
        else if (opening)
            std::fprintf(stderr, "quarn-run: cannot open the folder it made as %s: %s\n", named.c_str(),
                         std::strerror(made));
        else
            std::fprintf(stderr, "quarn-run: cannot create the folder %s: %s\n", named.c_str(),
                         std::strerror(made));
        return 2;
    }
    p.folder = p.dir / p.folder_name;
    std::string why, engine_name;
    const int engine_made = Make_Names_Folder(opening, why, engine_name);
    p.temp = fs::path(Temp_Path()) / engine_name;
    const std::string named = p.temp.string();
    if (engine_made != 0) {
        if (engine_name.empty())
            std::fprintf(stderr, "quarn-run: cannot open the temporary directory %s: %s\n", Temp_Path().c_str(),
                         std::strerror(engine_made));
        else if (engine_made == kFolderNotHeld)
            std::fprintf(stderr,
                         "quarn-run: cannot make a folder of this run's own as %s in the temporary directory: "
                         "%s; that folder was removed again and nothing was written: set TMPDIR to a folder of "
                         "your own on a file system that keeps owners and modes (mkdir -m 700 ~/tmp; export "
                         "TMPDIR=~/tmp)\n",
                         named.c_str(), why.c_str());
        else if (engine_made == EEXIST)
            std::fprintf(stderr,
                         "quarn-run: cannot make a folder of this run's own in the temporary directory %s: each "
                         "of the %d names it drew there was taken\n",
                         Temp_Path().c_str(), kFolderTries);
        else
            std::fprintf(stderr, "quarn-run: cannot %s the folder %s in the temporary directory: %s\n",
                         opening ? "open" : "create", named.c_str(), std::strerror(engine_made));
        return 2;
    }
    // The engine runs in that folder, its current one, and opens its files
    // by names within it: whatever the outputs' file system, nobody else can
    // put anything where it reads or writes, nor give it other names.
    p.engine_input = kEngineFolder + p.input.filename().string();
    for (int i = 0; i < 3; ++i) p.engine_names[i] = kEngineFolder + p.written[i].string();
    std::error_code ec;
    p.printed = fs::absolute(p.engine_names[2], ec);
    const std::string names_text = p.engine_input + '\n' + p.engine_names[0] + '\n' + p.engine_names[1] + '\n' +
                                   p.engine_names[2] + '\n';
    if (const int failed = Write_New_File_At(Names_Folder(), p.names_file, names_text)) {
        std::fprintf(stderr, "quarn-run: cannot write %s/%s: %s\n", named.c_str(), p.names_file.c_str(),
                     std::strerror(failed));
        return 2;
    }
    if (ec) {
        std::fprintf(stderr, "quarn-run: cannot find the full path of the temporary folder %s: %s\n", named.c_str(),
                     ec.message().c_str());
        return 2;
    }
    // The engine reads a copy of the input the host opened in the outputs'
    // folder held open, never a path someone could lead elsewhere meanwhile.
    bool reading = false;
    const std::string input_name = p.input.filename().string();
    if (const int failed = Copy_File_At(Outputs_Folder(), input_name, Engine_Folder(), input_name, kMaxInputBytes,
                                        CopyWay{}, &reading)) {
        if (reading) return Refuse_Input(p.input.c_str(), failed);
        std::fprintf(stderr, "quarn-run: cannot copy the input file %s to %s/%s: %s\n", p.input.c_str(),
                     named.c_str(), kEngineFolder, Read_Failure(failed).c_str());
        return 2;
    }
    return 0;
}

// What the engine writes on standard error (the box of an error met before
// its outputs are open, the files it could not write in full) names the
// files in the private folder, which is gone when the user reads it. It is
// held in a file in memory while the engine runs and then passed on with
// those names made the final ones.
class EngineErrors {
public:
    EngineErrors() {
        std::fflush(stderr);
        held_ = ::memfd_create("quarn-run-engine-errors", MFD_CLOEXEC);
        if (held_ < 0) return;
        saved_ = ::dup(STDERR_FILENO);
        if (saved_ < 0 || ::dup2(held_, STDERR_FILENO) < 0) Restore();
    }
    ~EngineErrors() { Restore(); }
    EngineErrors(const EngineErrors&) = delete;
    EngineErrors& operator=(const EngineErrors&) = delete;

    // Gives standard error back and returns what the engine wrote there.
    std::string Take_Back() {
        std::fflush(stderr);
        if (held_ < 0 || saved_ < 0) {
            Restore();
            return {};
        }
        ::dup2(saved_, STDERR_FILENO);
        std::string text;
        char buf[4096];
        ssize_t n;
        ::lseek(held_, 0, SEEK_SET);
        // The engine writes a few boxes here; more is not read.
        while (text.size() < kMostSaid && (n = ::read(held_, buf, sizeof buf)) > 0)
            text.append(buf, std::size_t(n));
        Restore();
        return text;
    }

private:
    void Restore() {
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
            saved_ = -1;
        }
        if (held_ >= 0) {
            ::close(held_);
            held_ = -1;
        }
    }
    static constexpr std::size_t kMostSaid = std::size_t(1) << 20;
    int held_ = -1;   // the file in memory
    int saved_ = -1;  // standard error as it was
};

// Calls the engine from the folder it runs in, the current one, keeping what
// it said on standard error: `said`, to be passed on once the host knows
// whether the folder was still there for the engine to write in.
std::int32_t Run_Engine(const RunPaths& p, std::int32_t decimal, std::string& said) {
    EngineErrors errors;
    const std::int32_t r = QGO(11004, decimal, 0);
    std::string written[3], outputs[3];
    for (int i = 0; i < 3; ++i) written[i] = p.engine_names[i], outputs[i] = p.outputs[i].string();
    said = Final_Names(errors.Take_Back(), written, outputs);
    // The input's copy, should the engine name it, by the input's name.
    const std::string copy[3] = {p.engine_input, p.engine_input, p.engine_input};
    const std::string input[3] = {p.input.string(), p.input.string(), p.input.string()};
    said = Final_Names(said, copy, input);
    return r;
}

// What is beside the input under an output's name once the run is over: a
// folder there is none of the run's outputs, and is left unsaid.
enum class Beside { New, Previous, None, Folder };

Beside Found_Beside(const fs::path& f) {
    struct stat st {};
    if (::fstatat(Outputs_Folder(), f.filename().c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return Beside::None;
    return S_ISDIR(st.st_mode) ? Beside::Folder : Beside::Previous;
}

// What became of the outputs.
struct Moves {
    std::vector<std::string> problems;  // why this run's outputs are not in place
    std::vector<std::string> told;      // the lines that say why the run ended as it did
    std::vector<std::string> notes;     // the host's own word on the end, after them
    bool placed = false;                // all three new outputs are in place
    bool foreign = false;               // another run of the stem may have written the outputs
    bool folder_gone = false;           // the engine's folder was removed while the engine ran
    bool kept_aside = false;            // a previous output not put back is in the private folder
    NothingAnalysed nothing;            // for a run that analysed nothing: why, by the report
    Beside beside[3] = {Beside::None, Beside::None, Beside::None};
};

// Whether `f` is in the engine's folder.
bool Exists(const fs::path& f) {
    struct stat st {};
    return ::fstatat(Engine_Folder(), f.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// Results of a run that ends before its outputs are opened, or does not
// start: the engine writes none.
bool Writes_No_Outputs(std::int32_t r) {
    if (r == quarn::kResultWrongKey || r == quarn::kInternalErrorResult) return true;
    if (!quarn::Is_Runtime_Result(r)) return false;
    const int n = quarn::Error_Of_Result(r);
    return (n >= quarn::kRuntimeErrorNamesFile && n <= quarn::kRuntimeErrorOutputOpen) ||
           n == quarn::kRuntimeErrorBlankName;
}

// The output (0 to 2) the engine names first after `said`'s line `marker`,
// or -1.
int Output_Named(const RunPaths& p, const std::string& said, const char* marker) {
    const std::size_t at = said.find(marker);
    if (at == std::string::npos) return -1;
    int first = -1;
    std::size_t first_at = std::string::npos;
    for (int i = 0; i < 3; ++i) {
        const std::size_t named = said.find(p.outputs[i].string() + '\n', at);
        if (named < first_at) first = i, first_at = named;
    }
    return first;
}

// Why output `failed` could not be made where the engine failed to make it,
// for the reason the engine does not give. The engine makes the outputs in
// turn and removes those it made when one fails, so they are made again
// here the same way (a full disk or a spent inode count fails at the same
// file) and removed. Empty when it can be made now.
std::string Why_Not_Made(const RunPaths& p, int failed) {
    std::string why;
    int made = 0;
    for (; made <= failed; ++made) {
        const int fd = ::openat(Engine_Folder(), p.written[made].c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (made == failed) why = std::strerror(errno);
            break;
        }
        ::close(fd);
    }
    for (int i = 0; i < made; ++i) ::unlinkat(Engine_Folder(), p.written[i].c_str(), 0);
    return why;
}

// An output in the folder open as `folder`, by that folder's handle.
fs::path In_Folder(int folder, const fs::path& name) {
    return fs::path("/proc/self/fd/" + std::to_string(folder)) / name;
}

// The lines that tell why the run ended as it did, from its outputs while
// they are still in the folder open as `folder` (the new files beside the
// outputs, or the engine's where they could not be brought there): an
// error's message box (or, for an error written without one, the report's
// lines that state it); the load cases without solution, each with its
// error and problem; and the summary of the warnings the run had.
std::vector<std::string> Told_Ending(const RunPaths& p, std::int32_t r, int folder) {
    const fs::path report = In_Folder(folder, p.written[0]), log = In_Folder(folder, p.written[2]);
    if (Names_Error(r)) {
        std::vector<std::string> box = Error_Box(r, log, report);
        return box.empty() ? Stated_Error(report) : box;
    }
    if (r >= 0) return {};
    std::vector<std::string> told;
    if (r == quarn::kResultNoSolution) told = Cases_Without_Solution(report);
    const std::vector<std::string> warned = Warning_Summary(report);
    told.insert(told.end(), warned.begin(), warned.end());
    return told;
}

// Keeps the previous output `f` as `kept`: a hard link, or where the system
// refuses one (a file of another user, a file system without them) a copy,
// of a symbolic link the link itself. 0, or the errno of the failure: a copy
// whose read or write fails keeps nothing, and what it left is removed.
int Keep_Previous(const fs::path& f, const fs::path& kept, const struct stat& st) {
    const int dir = Outputs_Folder(), folder = Run_Folder();
    const std::string name = f.filename().string();
    if (::linkat(dir, name.c_str(), folder, kept.c_str(), 0) == 0) return 0;
    const int refused = errno;
    if (S_ISLNK(st.st_mode)) {
        char target[PATH_MAX + 1];
        const ssize_t n = ::readlinkat(dir, name.c_str(), target, sizeof target);
        if (n < 0) return errno;
        if (std::size_t(n) >= sizeof target) return ENAMETOOLONG;
        target[n] = '\0';
        return ::symlinkat(target, folder, kept.c_str()) == 0 ? 0 : errno;
    }
    if (!S_ISREG(st.st_mode)) return refused;
    CopyWay way;
    way.set_mode = int(st.st_mode & 07777);
    return Copy_File_At(dir, name, folder, kept, kMaxOutputBytes, way);
}

// Renames the three new outputs over the previous ones. The previous ones
// are first linked into the private folder, so that a rename that fails puts
// back those already replaced and the set stays whole, previous or new.
// Everything else is done before the first rename: between the renames runs
// nothing a SIGKILL could widen the window with. A previous output that can
// be neither linked nor copied (another user's file that this one may not
// read, or one whose copy fails) is still replaced, as a rename may, but
// after those kept: a failed rename can then put back all that were
// replaced before it, and only one after another such output cannot put
// that one back.
void Place_Outputs(const RunPaths& p, const fs::path (&sources)[3], Moves& m) {
    const int dir = Outputs_Folder(), folder = Run_Folder();
    std::string names[3];  // the outputs' names in their folder
    for (int i = 0; i < 3; ++i) names[i] = p.outputs[i].filename().string();
    bool had[3];
    int unkept[3] = {0, 0, 0};  // why a previous output could not be kept
    for (int i = 0; i < 3; ++i) {
        struct stat st {};
        had[i] = ::fstatat(dir, names[i].c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
        // A folder cannot be replaced: its rename fails below.
        if (!had[i] || S_ISDIR(st.st_mode)) continue;
        unkept[i] = Keep_Previous(p.outputs[i], p.kept[i], st);
    }
    int order[3], n = 0;  // the outputs in the order of their renames
    for (int i = 0; i < 3; ++i)
        if (unkept[i] == 0) order[n++] = i;
    for (int i = 0; i < 3; ++i)
        if (unkept[i] != 0) order[n++] = i;
    int moved = 0, failed = 0;
    for (; moved < 3; ++moved) {
        const int o = order[moved];
        if (::renameat(folder, sources[o].c_str(), dir, names[o].c_str()) != 0) {
            failed = errno;
            break;
        }
    }
    if (moved == 3) {
        m.placed = true;
        for (Beside& b : m.beside) b = Beside::New;
        return;
    }
    const int stuck = order[moved];
    m.problems.push_back("cannot move the new " + p.outputs[stuck].filename().string() +
                         " into place as " + p.outputs[stuck].string() + ": " + std::strerror(failed));
    for (int k = 0; k < moved; ++k) {
        const int i = order[k];
        if (unkept[i] != 0) {
            m.problems.push_back("cannot put back the previous " + p.outputs[i].filename().string() +
                                 ": it could not be kept (" + Read_Failure(unkept[i]) + ")");
            m.beside[i] = Beside::New;
            continue;
        }
        const int back = had[i] ? ::renameat(folder, p.kept[i].c_str(), dir, names[i].c_str())
                                : ::unlinkat(dir, names[i].c_str(), 0);
        if (back != 0) {
            const int why = errno;
            m.problems.push_back(std::string("cannot ") + (had[i] ? "put back the previous " : "remove the new ") +
                                 p.outputs[i].filename().string() + ": " + std::strerror(why));
            m.beside[i] = Beside::New;
            // The private folder holds the last copy of the previous file:
            // it stays, as after a kill.
            if (had[i]) {
                m.kept_aside = true;
                m.problems.push_back("the previous " + p.outputs[i].filename().string() + " is kept as " +
                                     p.Whole(p.kept[i]).string() +
                                     ": that folder is left as it is, by this run and the next ones; "
                                     "copy the file back by hand, then remove the folder");
            }
        }
    }
}

// Why this run's outputs are gone from the folder the engine ran in: that
// folder was removed (its name may lead to another folder by now, which is
// not this run's and is left alone), or it was emptied.
std::string Gone_Outputs(const RunPaths& p, bool folder_gone) {
    std::string why = "the outputs of this run are gone: the folder it ran the engine in, " + p.temp.string() + ",";
    if (!folder_gone) return why + " was emptied while the engine ran";
    why += " was removed while the engine ran";
    struct stat st {};
    if (::lstat(p.temp.c_str(), &st) == 0) why += "; what bears its name now is not this run's and is left as it is";
    return why;
}

// Why the outputs cannot be brought beside the previous ones: the private
// folder was removed (its name may lead to another folder by now, which is
// not this run's and is left alone).
std::string Private_Folder_Gone(const RunPaths& p) {
    std::string why = "its private folder " + p.folder.string() +
                      " beside the outputs was removed while this run went on: its outputs cannot be brought there";
    struct stat st {};
    if (::fstatat(Outputs_Folder(), p.folder_name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        why += "; what bears its name now is not this run's and is left as it is";
    return why;
}

// Brings the engine's outputs into the private folder beside the outputs,
// each under its new name there, made afresh (never through a name that was
// there, nor a symbolic link), written through a buffer of fixed size and
// flushed to the disk: the files the renames then put in place. The report's
// and the message file's lines that name the folder of the files, which the
// engine printed as its own folder, name the folder the outputs stand in,
// `now`. False, with the problem told, when one cannot be brought.
bool Bring_Outputs(const RunPaths& p, const fs::path& now, Moves& m) {
    const std::string printed = Folder_Line(p.printed), final_line = Folder_Line(now / p.written[2]);
    const std::string wide = "Path to file locations:\n", narrow = "Path to file locations on this computer:\n";
    const std::vector<std::pair<std::string, std::string>> report_edits = {
        {wide + printed + "\n", wide + final_line + "\n"},
        {narrow + Wrapped_Folder(p.printed), narrow + Wrapped_Folder(now / p.written[0])}};
    const std::vector<std::pair<std::string, std::string>> log_edits = {
        {"\n" + printed + "\n", "\n" + final_line + "\n"}};
    for (int i = 0; i < 3; ++i) {
        CopyWay way;
        way.mode = 0666;
        way.sync = true;
        way.edits = i == 0 ? &report_edits : i == 2 ? &log_edits : nullptr;
        bool reading = false;
        const int failed =
            Copy_File_At(Engine_Folder(), p.written[i], Run_Folder(), p.written[i], kMaxOutputBytes, way, &reading);
        if (failed == 0) continue;
        const std::string name = p.outputs[i].filename().string();
        if (reading)
            m.problems.push_back("cannot read the new " + name + " back from the folder it ran the engine in, " +
                                 p.temp.string() + ": " + Read_Failure(failed));
        else if (!Run_Folder_Still_Named())
            m.problems.push_back(Private_Folder_Gone(p));
        else
            m.problems.push_back("cannot write the new " + name + " beside the outputs (as " +
                                 p.Whole(p.written[i]).string() + "): " + std::strerror(failed));
        return false;
    }
    return true;
}

// The outputs move into place whole, or not at all when the engine could
// not write them in full, when they are gone, or when another run of the
// stem may have written its own meanwhile; an early error writes none.
// They are taken only from the folder the engine ran in, held open: files
// under their names in a folder made anew under its name are none of this
// run's. Both folders and the lock go with it.
Moves Move_Outputs(const RunPaths& p, std::int32_t r, const std::string& said) {
    Moves m;
    SignalsHeld held;
    for (int i = 0; i < 3; ++i) m.beside[i] = Found_Beside(p.outputs[i]);
    m.folder_gone = !Engine_Folder_Still_Named();
    int present = 0;
    for (const fs::path& f : p.written) present += Exists(f) ? 1 : 0;
    std::string why_not_made;
    if (!m.folder_gone && r == quarn::Runtime_Result(quarn::kRuntimeErrorOutputOpen)) {
        const int i = Output_Named(p, said, "An output file cannot be created:");
        if (i >= 0) {
            why_not_made = Why_Not_Made(p, i);
            m.notes.push_back("the engine could not create the new " + p.outputs[i].string() +
                              (why_not_made.empty() ? "" : ": " + why_not_made));
        }
    }
    // The engine writes only in the temporary directory: a full disk it
    // meets there is not the outputs', which the engine's box names.
    if (!m.folder_gone && (r == quarn::Runtime_Result(quarn::kRuntimeErrorOutputOpen) || r == kOutputsIncomplete)) {
        for (const int full : {ENOSPC, EDQUOT}) {
            const std::string text = std::strerror(full);
            if (said.find(text) == std::string::npos && why_not_made.find(text) == std::string::npos) continue;
            m.notes.push_back("the engine writes its outputs first in the temporary directory " + Temp_Path() +
                              " (in " + p.temp.string() + "): the file system that has no room (" + text +
                              ") is that one, not the outputs' folder's, which was not written; free space there, "
                              "or set TMPDIR to a folder on a file system with room");
            break;
        }
    }
    if (!Lock_Still_Named()) {
        m.problems.push_back("the lock file " + p.lock.string() +
                             " was removed or replaced while this run went on, so another run of " +
                             "this stem may have written the outputs meanwhile: this run's outputs "
                             "are not moved into place");
        m.foreign = true;
    } else if (m.folder_gone) {
        m.problems.push_back(Gone_Outputs(p, true));
    } else if (r == kOutputsIncomplete) {
        m.problems.push_back("the outputs of this run were not written in full (the engine "
                             "names the file above)");
    } else if (present == 0) {
        if (!Writes_No_Outputs(r)) m.problems.push_back(Gone_Outputs(p, false));
    } else if (present != 3) {
        for (const fs::path& f : p.written)
            if (!Exists(f)) m.problems.push_back("the engine left no " + f.filename().string());
    } else {
        const fs::path now = Outputs_Folder_Now(p.dir);
        bool brought = false;
        if (now.empty()) {
            m.problems.push_back("the folder of the input, " + p.dir.string() +
                                 ", was removed while this run went on: its outputs have no folder to go to");
        } else if (!Run_Folder_Still_Named()) {
            m.problems.push_back(Private_Folder_Gone(p));
        } else {
            if (now != p.dir)
                m.notes.push_back("the folder of the input was moved to " + now.string() +
                                  " while this run went on: its outputs are there, and its report and message "
                                  "file name it");
            brought = Bring_Outputs(p, now, m);
        }
        const int told_from = brought ? Run_Folder() : Engine_Folder();
        m.told = Told_Ending(p, r, told_from);
        if (r == quarn::kResultNoAnalysis) m.nothing = Why_Nothing_Analysed(In_Folder(told_from, p.written[0]));
        if (m.problems.empty()) Place_Outputs(p, p.written, m);
    }
    if (m.placed) Ignore_Signals();
    if (m.kept_aside) Keep_Run_Folder();
    else Drop_Run_Folder();
    Drop_Lock();
    return m;
}

// What is beside the input under the outputs' names when this run's are not
// all in place, said of each as it is.
std::vector<std::string> Told_Set(const RunPaths& p, const Moves& m) {
    std::string names[3];
    for (int i = 0; i < 3; ++i) names[i] = p.outputs[i].filename().string();
    if (m.foreign)
        return {"the " + names[0] + ", " + names[1] + " and " + names[2] +
                " beside the input are not this run's"};
    std::vector<std::string> groups[4];  // new, previous, none, a folder
    for (int i = 0; i < 3; ++i) groups[int(m.beside[i])].push_back(names[i]);
    auto joined = [](const std::vector<std::string>& g) {
        std::string s;
        for (std::size_t k = 0; k < g.size(); ++k)
            s += (k == 0 ? "" : k + 1 == g.size() ? " and " : ", ") + g[k];
        return s;
    };
    std::vector<std::string> lines;
    if (!groups[0].empty())
        lines.push_back(joined(groups[0]) + (groups[0].size() == 1 ? " is" : " are") + " of this run");
    if (!groups[1].empty())
        lines.push_back("the previous " + joined(groups[1]) + (groups[1].size() == 1 ? " is" : " are") +
                        " kept as " + (groups[1].size() == 1 ? "it was" : "they were"));
    if (!groups[2].empty())
        lines.push_back("there " + std::string(groups[2].size() == 1 ? "is no " : "are no ") +
                        joined(groups[2]) + " (none was there before this run)");
    return lines;
}

// Why a run analysed nothing: by its report, or, when the report cannot be
// read back, a missing signature by what the host read of the input just
// before the engine ran; never by the input as it is now, which may be the
// next run's.
void Tell_Nothing_Analysed(const NothingAnalysed& nothing, const InputStart& start) {
    if (nothing.report_read ? !nothing.signed_input : start.read && !start.Signed())
        Tell_Signature(start);
    else if (!nothing.why.empty())
        std::fprintf(stderr, "quarn-run: no analysis was performed: %s\n", nothing.why.c_str());
}

// The result line, the outputs' paths and what the engine or the host has
// to say about the end; returns the exit status.
int Tell_Result(const RunPaths& p, std::int32_t r, const Moves& m, const std::string& said,
                const InputStart& start) {
    // Where the engine could not open or write an output because the
    // private folder was removed, what it says (a full disk, a file it could
    // not create) would mislead: the host says what happened instead. Any
    // other box of the engine's is its own and stays.
    const bool misled = m.folder_gone && (r == kOutputsIncomplete ||
                                          r == quarn::Runtime_Result(quarn::kRuntimeErrorOutputOpen));
    if (!misled) {
        std::fputs(said.c_str(), stderr);
        std::fflush(stderr);
    }
    const char* labels[3] = {"report", "plot", "messages"};
    if (m.placed)
        for (int i = 0; i < 3; ++i) std::printf("%-9s %s\n", labels[i], p.outputs[i].c_str());
    const char* unplaced = m.problems.empty() ? "" : "; this run's outputs were not put in place";
    std::printf("result    %d (%s%s)\n", int(r), Meaning(r).c_str(), unplaced);
    std::fflush(stdout);
    for (const std::string& l : m.told) std::fprintf(stderr, "%s\n", l.c_str());
    for (const std::string& l : m.notes) std::fprintf(stderr, "quarn-run: %s\n", l.c_str());
    if (!m.problems.empty()) {
        for (const std::string& s : m.problems) std::fprintf(stderr, "quarn-run: %s\n", s.c_str());
        for (const std::string& s : Told_Set(p, m)) std::fprintf(stderr, "quarn-run: %s\n", s.c_str());
        return 1;
    }
    if (r == quarn::kResultNoAnalysis) Tell_Nothing_Analysed(m.nothing, start);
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
    // Everything the run does beside the input, the input's own checks
    // first, goes through this handle.
    if (const int failed = Open_Outputs_Folder(p.dir)) {
        if (failed == ENOENT)
            std::fprintf(stderr, "quarn-run: no such input file: %s\n", input_arg);
        else
            std::fprintf(stderr, "quarn-run: cannot open the folder of the input, %s: %s%s\n", p.dir.c_str(),
                         std::strerror(failed),
                         failed == ENAMETOOLONG
                             ? " (its full path is longer than the system takes); move the input to a shorter path"
                             : "");
        return 2;
    }
    if (const int refused = Check_Input(input_arg, p)) return refused;
    if (const std::string refused = Temp_Refused(); !refused.empty()) {
        std::fprintf(stderr,
                     "quarn-run: the temporary directory %s cannot hold the folder the engine runs in: %s; set "
                     "TMPDIR to a folder of your own (mkdir -m 700 ~/tmp; export TMPDIR=~/tmp) or to one with "
                     "the sticky bit, as /tmp has\n",
                     Temp_Path().c_str(), refused.c_str());
        return 2;
    }
    std::string inner[kRunFolderFiles];
    for (int i = 0; i < kRunFolderFiles; ++i) inner[i] = p.Inner(i);
    Guard_Names(p.lock, inner);
    const std::string engine_files[kEngineFiles] = {p.input.filename().string(), p.written[0].string(),
                                                    p.written[1].string(), p.written[2].string()};
    Guard_Engine_Names(engine_files);

    if (const int refused = Take_Lock(p)) return refused;
    // The returns before the engine runs go through `finish`, which gives the
    // lock up; after the run, Move_Outputs gives it up.
    auto finish = [](int code) {
        Drop_Run_Folder();
        Drop_Lock();
        return code;
    };
    if (const int refused = Prepare_Private_Folder(p)) return finish(refused);
    const InputStart start = Read_Input_Start(Engine_Folder(), p.input.filename(), kMaxInputBytes);
    std::string said;
    const std::int32_t r = Run_Engine(p, decimal, said);
    // A signal that comes while the outputs move is acted on once the run has
    // said how it ended (it is dropped when the outputs are in place).
    int status = 0;
    {
        SignalsHeld held;
        const Moves m = Move_Outputs(p, r, said);
        status = Tell_Result(p, r, m, said, start);
    }
    return status;
}
