// The lock of a run's outputs, its private folder and the signals that undo
// them.
#include "run_guard.hpp"
#include "text_file.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <string_view>

namespace quarn_host {

namespace fs = std::filesystem;

namespace {

// What a signal has to undo. The handler may call only async-signal-safe
// functions, so every name is laid out here before the handler can need it.
// Names are in the outputs' folder, reached through its handle.
struct SignalUndo {
    int dir_fd = -1;                                // the outputs' folder, held open
    char folder[PATH_MAX];                          // the private folder's name in it
    char files[kRunFolderFiles][PATH_MAX];          // names of what the run may leave in it
    char lock[PATH_MAX];                            // the lock file's name
    volatile sig_atomic_t folder_fd = -1;           // the folder the run made, held open, or -1
    volatile sig_atomic_t lock_fd = -1;             // held lock, or -1
    int temp_fd = -1;                               // the temporary directory, held open
    volatile sig_atomic_t names_fd = -1;            // the folder of NAMES.DAT in it, or -1
    volatile sig_atomic_t files_fd = -1;            // the engine's folder in that one, or -1
    char engine_files[kEngineFiles][PATH_MAX];      // names of the files in the engine's folder
    char temp_name[PATH_MAX];                       // the folder the engine runs in, in the temporary directory
    int record_fd = -1;                             // the private folder's record, held open while the run writes it
};

SignalUndo g_undo;
constexpr const char* kNamesFile = "NAMES.DAT";
constexpr const char* kFilesFolder = "files";
std::string g_lock_path;  // the lock file's whole path, for messages

void Copy_Name(char (&to)[PATH_MAX], const std::string& from) {
    std::snprintf(to, sizeof to, "%s", from.c_str());
}

bool Same_File(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether `name` in the folder open as `dir` is the file open as `fd`.
bool Named_In(int dir, int fd, const char* name) {
    struct stat held {}, named {};
    return ::fstat(fd, &held) == 0 && ::fstatat(dir, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           Same_File(held, named);
}

// Whether `name` in the outputs' folder is the file open as `fd`.
bool Named_Here(int fd, const char* name) { return Named_In(g_undo.dir_fd, fd, name); }

// The temporary directory, opened once (Temp_Path). -1, errno set, when it
// cannot be opened.
int Temp_Fd() {
    if (g_undo.temp_fd < 0) g_undo.temp_fd = ::open(Temp_Path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    return g_undo.temp_fd;
}

// The folder of NAMES.DAT, in the temporary directory, and what it holds.
void Remove_Names_Folder() {
    const int fd = g_undo.names_fd;
    const int files = g_undo.files_fd;
    if (files >= 0) {
        for (const char* f : g_undo.engine_files) ::unlinkat(files, f, 0);
        if (Named_In(fd, files, kFilesFolder)) ::unlinkat(fd, kFilesFolder, AT_REMOVEDIR);
    }
    ::unlinkat(fd, kNamesFile, 0);
    if (Named_In(g_undo.temp_fd, fd, g_undo.temp_name)) ::unlinkat(g_undo.temp_fd, g_undo.temp_name, AT_REMOVEDIR);
}

// Unlinks the lock while it is held, and only when the name still leads to
// the file locked and that file is still empty: data in it are someone's.
void Release_Lock(int fd) {
    struct stat held {};
    if (Named_Here(fd, g_undo.lock) && ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_size == 0)
        ::unlinkat(g_undo.dir_fd, g_undo.lock, 0);
    ::close(fd);
}

// The files go through the folder held open, so that a folder put in its
// place under the same name is left alone, and so is the name then.
void Remove_Run_Folder() {
    const int fd = g_undo.folder_fd;
    for (const char* f : g_undo.files) ::unlinkat(fd, f, 0);
    if (Named_Here(fd, g_undo.folder)) ::unlinkat(g_undo.dir_fd, g_undo.folder, AT_REMOVEDIR);
}

extern "C" void On_Signal(int sig) {
    if (g_undo.names_fd >= 0) Remove_Names_Folder();
    if (g_undo.folder_fd >= 0) Remove_Run_Folder();
    if (g_undo.lock_fd >= 0) Release_Lock(g_undo.lock_fd);
    ::_exit(128 + sig);
}

constexpr int kCaught[] = {SIGINT, SIGTERM, SIGHUP};

// A <stem>.lock that holds data or is not a regular file (a symbolic link
// included) was not left by this host.
bool Foreign_Lock(const struct stat& st) { return !S_ISREG(st.st_mode) || st.st_size != 0; }

bool All_Of(std::string_view s, const char* allowed) {
    return !s.empty() && s.find_first_not_of(allowed) == std::string_view::npos;
}

// Names of a run's private folder: "." + stem + ".quarn-" + kRunNameDigits
// hexadecimal digits, or, as earlier runs named it, digits (the pid) alone;
// with `suffix` after it the name of its probe.
bool Is_Run_Folder_Name(std::string_view name, std::string_view prefix, std::string_view suffix = {}) {
    if (name.size() <= prefix.size() + suffix.size() || name.substr(0, prefix.size()) != prefix ||
        name.substr(name.size() - suffix.size()) != suffix)
        return false;
    const std::string_view rest = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    return All_Of(rest, "0123456789") || (rest.size() == kRunNameDigits && All_Of(rest, "0123456789abcdef"));
}

// Names of a run's probe: a private folder's name with kProbeSuffix after
// it, or, as earlier runs named the probe where the first name was taken,
// with "." + digits before the suffix.
bool Is_Probe_Name(std::string_view name, std::string_view prefix) {
    if (Is_Run_Folder_Name(name, prefix, kProbeSuffix)) return true;
    const std::string_view suffix = kProbeSuffix;
    if (name.size() <= suffix.size() || name.substr(name.size() - suffix.size()) != suffix) return false;
    name.remove_suffix(suffix.size());
    const std::size_t dot = name.rfind('.');
    return dot != std::string_view::npos && dot > prefix.size() && Is_Run_Folder_Name(name.substr(0, dot), prefix) &&
           All_Of(name.substr(dot + 1), "0123456789");
}

// The folder the engine runs in is named by a draw of its own, unrelated to
// any name beside the outputs, which others may read before it is made:
// kEnginePrefix, kEngineDigits hexadecimal digits and kEngineSuffix.
constexpr const char* kEnginePrefix = ".quarn-";
constexpr std::size_t kEngineDigits = 16;

std::string Drawn_Engine_Name() {
    static std::uint64_t count = 0;
    std::uint64_t draw = 0;
    if (::getrandom(&draw, sizeof draw, GRND_NONBLOCK) != ssize_t(sizeof draw)) {
        struct timespec now {};
        ::clock_gettime(CLOCK_REALTIME, &now);
        draw = (std::uint64_t(now.tv_sec) << 32) ^ std::uint64_t(now.tv_nsec) ^
               (std::uint64_t(::getpid()) << 20) ^ (++count * 0x9E3779B97F4A7C15u);
    }
    char hex[kEngineDigits + 1];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(draw));
    return kEnginePrefix + std::string(hex) + kEngineSuffix;
}

// Whether `name` is one Drawn_Engine_Name gives: a record names nothing else.
bool Is_Engine_Name(std::string_view name) {
    const std::string_view prefix = kEnginePrefix, suffix = kEngineSuffix;
    return name.size() == prefix.size() + kEngineDigits + suffix.size() && name.substr(0, prefix.size()) == prefix &&
           name.substr(name.size() - suffix.size()) == suffix &&
           All_Of(name.substr(prefix.size(), kEngineDigits), "0123456789abcdef");
}

} // namespace

int Open_Outputs_Folder(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    g_undo.dir_fd = fd;
    return 0;
}

int Outputs_Folder() { return g_undo.dir_fd; }

int Run_Folder() { return g_undo.folder_fd; }

void Guard_Names(const fs::path& lock, const std::string (&files)[kRunFolderFiles]) {
    g_lock_path = lock.string();
    Copy_Name(g_undo.lock, lock.filename().string());
    for (int i = 0; i < kRunFolderFiles; ++i) Copy_Name(g_undo.files[i], files[i]);
}

void Guard_Engine_Names(const std::string (&files)[kEngineFiles]) {
    for (int i = 0; i < kEngineFiles; ++i) Copy_Name(g_undo.engine_files[i], files[i]);
}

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

void Ignore_Signals() {
    struct sigaction sa {};
    sa.sa_handler = SIG_IGN;
    sigemptyset(&sa.sa_mask);
    for (int s : kCaught) ::sigaction(s, &sa, nullptr);
}

SignalsHeld::SignalsHeld() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : kCaught) sigaddset(&set, s);
    ::sigprocmask(SIG_BLOCK, &set, &old_);
}

SignalsHeld::~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &old_, nullptr); }

bool Lock_Is_Foreign() {
    struct stat st {};
    return ::fstatat(g_undo.dir_fd, g_undo.lock, &st, AT_SYMLINK_NOFOLLOW) == 0 && Foreign_Lock(st);
}

LockResult Acquire_Lock(int& failed) {
    const int dir = g_undo.dir_fd;
    const char* path = g_undo.lock;
    bool told = false;
    for (;;) {
        // Signals wait from making the file to holding its lock: a signal in
        // between would leave a lock file this run made but never held.
        std::optional<SignalsHeld> signals;
        signals.emplace();
        int fd = ::openat(dir, path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        const bool made = fd >= 0;
        if (fd < 0) {
            failed = errno;
            if (errno != EEXIST) return LockResult::Failed;
            struct stat st {};
            if (::fstatat(dir, path, &st, AT_SYMLINK_NOFOLLOW) != 0) {
                failed = errno;
                if (errno == ENOENT) continue;  // removed meanwhile: make it anew
                return LockResult::Failed;
            }
            if (Foreign_Lock(st)) return LockResult::Foreign;
            fd = ::openat(dir, path, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) {
                failed = errno;
                if (errno == ENOENT) continue;
                return errno == ELOOP ? LockResult::Foreign : LockResult::Failed;
            }
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK) {
                // A lock file this run made but cannot lock goes again: left,
                // it would look like one a killed run left.
                failed = errno;
                if (made) Release_Lock(fd);
                else ::close(fd);
                return LockResult::Failed;
            }
            if (!told) {
                std::fprintf(stderr, "quarn-run: waiting for the run holding %s to end\n", g_lock_path.c_str());
                told = true;
            }
            signals.reset();  // the lock is another run's: a signal may end the wait
            int rc;
            while ((rc = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {}
            if (rc != 0) {
                failed = errno;
                ::close(fd);
                return LockResult::Failed;
            }
        }
        // The lock counts only on the file that still bears the name; one
        // that was given data meanwhile is no longer ours to take.
        struct stat held {};
        if (Named_Here(fd, path) && ::fstat(fd, &held) == 0) {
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

bool Lock_Still_Named() { return g_undo.lock_fd >= 0 && Named_Here(g_undo.lock_fd, g_undo.lock); }

void Drop_Lock() {
    SignalsHeld held;
    const int fd = g_undo.lock_fd;
    if (fd < 0) return;
    g_undo.lock_fd = -1;
    Release_Lock(fd);
}

int Refuse_Foreign_Lock() {
    std::fprintf(stderr,
                 "quarn-run: %s holds data or is not a regular file, so it is no lock file left "
                 "by quarn-run; it is left as it is: move or rename it, then run again\n",
                 g_lock_path.c_str());
    return 2;
}

namespace {

// Makes an empty file in the outputs' folder under a name of the run's own
// and removes it again: empty, or why no file could be made. Signals wait
// meanwhile: a signal's exit would leave the file (a kill does; the next run
// removes it).
std::string Probe(const std::string& prefix) {
    SignalsHeld held;
    const int dir = g_undo.dir_fd;
    int failed = EEXIST;
    for (int k = 0; k < kFolderTries && failed == EEXIST; ++k) {
        const std::string probe = Drawn_Name(prefix, kRunNameDigits) + kProbeSuffix;
        const int made = ::openat(dir, probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (made < 0) {
            failed = errno;
            continue;
        }
        failed = 0;
        ::close(made);
        ::unlinkat(dir, probe.c_str(), 0);
    }
    if (failed == EEXIST)
        return "every name this run drew to see that the folder takes new files (" + Drawn_Name(prefix, kRunNameDigits) +
               kProbeSuffix + " and the like) was taken";
    return failed == 0 ? std::string() : std::strerror(failed);
}

// Whether the folder `st` is one of this user's that nobody else may write
// in: the only kind a run holds as its private folder. Files there are made
// and unlinked by name, so a folder others may write in (even one of this
// user's, 2775 in a group's project folder, that someone renamed over the
// folder made) could have a name swapped for a link between two calls. Where
// the file system keeps no owners or modes, no folder shows as this, and the
// run is refused before it makes one (Modes_Refused).
bool Private_Here(const struct stat& st) {
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Whether the folder open as `fd` holds nothing.
bool Empty_Folder(int fd) {
    const int again = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (again < 0) return false;
    DIR* d = ::fdopendir(again);
    if (d == nullptr) {
        ::close(again);
        return false;
    }
    bool empty = true;
    while (const dirent* e = ::readdir(d))
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) empty = false;
    ::closedir(d);
    return empty;
}

// Whether the folder open as `fd` may be the one this run has just made:
// this user's and writable by nobody else, and empty.
bool Made_Here(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && Private_Here(st) && Empty_Folder(fd);
}

// Whether `kept` in the folder `fd` is the last copy of a previous output:
// not the file (or a symbolic link to the same place) that bears the
// output's name in `dfd`, which a kill before its rename leaves in place,
// nor a copy of it holding the same bytes (made where a hard link was
// refused).
bool Last_Copy(int fd, int dfd, const KeptName& k) {
    struct stat old {}, beside {};
    if (::fstatat(fd, k.kept.c_str(), &old, AT_SYMLINK_NOFOLLOW) != 0) return false;
    if (::fstatat(dfd, k.output.c_str(), &beside, AT_SYMLINK_NOFOLLOW) != 0) return true;
    if (Same_File(old, beside)) return false;
    if (S_ISREG(old.st_mode) && S_ISREG(beside.st_mode)) {
        return Same_Bytes_At(fd, k.kept, dfd, k.output) != 1;
    }
    if (!S_ISLNK(old.st_mode) || !S_ISLNK(beside.st_mode)) return true;
    char a[PATH_MAX], b[PATH_MAX];
    const ssize_t na = ::readlinkat(fd, k.kept.c_str(), a, sizeof a);
    const ssize_t nb = ::readlinkat(dfd, k.output.c_str(), b, sizeof b);
    return na < 0 || na != nb || std::string_view(a, std::size_t(na)) != std::string_view(b, std::size_t(nb));
}

// The first line of a private folder's record.
constexpr const char* kRecordHead = "quarn-run private folder";
// A record is a few short lines: one longer is none of a run's.
constexpr std::size_t kMostRecordBytes = 3 * PATH_MAX;

// The mode of `st` as chmod takes it, for a message.
std::string Mode_Text(const struct stat& st) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", unsigned(st.st_mode & 07777));
    return mode;
}

// A folder by its device and inode, as a record names it: a name alone
// may lead to another folder by then.
std::string Dev_Ino(const struct stat& st) {
    return std::to_string(std::uintmax_t(st.st_dev)) + " " + std::to_string(std::uintmax_t(st.st_ino));
}

// What the private folder's record says of the run that made it: its first
// three lines (the head, the folder's name, the outputs' folder by device
// and inode), while the folder the engine runs in is not drawn yet.
std::string g_record;

// Writes the record whole again through its handle: 0, or the errno.
int Write_Record(const std::string& text) {
    const int fd = g_undo.record_fd;
    if (::ftruncate(fd, 0) != 0) return errno;
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::pwrite(fd, text.data() + done, text.size() - done, off_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return ENOSPC;
        done += std::size_t(n);
    }
    return 0;
}

// A private folder's record, read back by a later run: `proven` when it
// shows the folder as made by a run of this user, of this stem, in this
// outputs' folder; then the temporary directory (its path and its device
// and inode) and the name of the folder the engine ran in there (empty for
// a run killed before it drew one).
struct Record {
    bool proven = false;
    std::string temp_path, temp_id, engine;
};

// Only this user can have written the record of a folder nobody else may
// write in; the name and the outputs' folder it gives tell a folder renamed
// or moved from another folder, whose run may be alive, from one left here.
Record Read_Record(int fd, const std::string& name) {
    Record r;
    struct stat st {}, out {};
    if (::fstatat(fd, kRunRecord, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != ::geteuid() || ::fstat(g_undo.dir_fd, &out) != 0)
        return r;
    std::string bytes;
    if (Read_File_At(fd, kRunRecord, bytes, kMostRecordBytes) != 0) return r;
    const std::vector<std::string> lines = Lines(bytes);
    if (lines.size() < 3 || lines[0] != kRecordHead || lines[1] != name || lines[2] != Dev_Ino(out)) return r;
    r.proven = true;
    if (lines.size() >= 6) {
        r.temp_path = lines[3];
        r.temp_id = lines[4];
        r.engine = lines[5];
    }
    return r;
}

} // namespace

// The folder the engine ran in that a killed run's record names: removed
// only in the temporary directory the record names (the same folder, by
// device and inode, whatever TMPDIR is now), when it is this user's and
// nobody else may write in it, and only the names a run writes there.
static void Remove_Stale_Names_Folder(const Record& r) {
    if (r.engine.empty() || r.temp_path.empty() || r.temp_path[0] != '/' || !Is_Engine_Name(r.engine)) return;
    const int temp = ::open(r.temp_path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (temp < 0) return;
    struct stat ts {};
    const int fd = ::fstat(temp, &ts) == 0 && Dev_Ino(ts) == r.temp_id
                       ? ::openat(temp, r.engine.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)
                       : -1;
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) == 0 && Private_Here(st)) {
        const int files = ::openat(fd, kFilesFolder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (files >= 0) {
            for (const char* f : g_undo.engine_files) ::unlinkat(files, f, 0);
            // The input's copy of a killed run of the stem may bear another
            // extension than this run's input: the stem and a dot, or the
            // stem alone.
            const std::string_view report = g_undo.engine_files[1];
            const std::string stem(report.substr(0, report.size() - 4));
            const int listed = ::openat(files, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (DIR* d = listed >= 0 ? ::fdopendir(listed) : nullptr) {
                std::vector<std::string> inputs;
                while (const dirent* e = ::readdir(d)) {
                    const std::string_view n = e->d_name;
                    if (n == stem || (n.size() > stem.size() + 1 && n.substr(0, stem.size() + 1) == stem + "."))
                        inputs.emplace_back(n);
                }
                ::closedir(d);
                for (const std::string& n : inputs) ::unlinkat(files, n.c_str(), 0);
            } else if (listed >= 0) {
                ::close(listed);
            }
            if (Named_In(fd, files, kFilesFolder)) ::unlinkat(fd, kFilesFolder, AT_REMOVEDIR);
            ::close(files);
        }
        ::unlinkat(fd, kNamesFile, 0);
        if (Named_In(temp, fd, r.engine.c_str())) ::unlinkat(temp, r.engine.c_str(), AT_REMOVEDIR);
    }
    if (fd >= 0) ::close(fd);
    ::close(temp);
}

// Holding the lock proves that none of the runs of this stem that left
// these folders here is alive. A folder is taken as one of them only when
// its record proves it (Read_Record): any other, whoever's it is and
// whatever it holds, was not made by this user's run here and is left as
// it is, neither cleared nor told, and no name it bears leads a run to
// anything in the temporary directory. Only the names a run writes are
// unlinked, so a folder holding anything else stays. Each folder is opened
// without following a symbolic link and its files are unlinked through that
// handle. A run that failed to put a previous output back, or was killed
// between its renames, left that output's last copy in its folder beside a
// new output it did not move: such a folder is the user's to copy back
// from, and stays whole. One killed after its last rename holds the
// previous outputs but no new one: nothing there is left to act on.
std::vector<LeftFolder> Remove_Stale_Folders(const std::string& prefix, const std::vector<std::string>& inner,
                                             const std::vector<KeptName>& kept,
                                             const std::vector<std::string>& unmoved) {
    std::vector<LeftFolder> left;
    const int listed = ::openat(g_undo.dir_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0) return left;
    DIR* d = ::fdopendir(listed);
    if (d == nullptr) {
        ::close(listed);
        return left;
    }
    std::vector<std::string> found, probes;
    while (const dirent* e = ::readdir(d)) {
        if (Is_Run_Folder_Name(e->d_name, prefix)) found.emplace_back(e->d_name);
        if (Is_Probe_Name(e->d_name, prefix)) probes.emplace_back(e->d_name);
    }
    ::closedir(d);
    const int dfd = g_undo.dir_fd;
    // A probe file is made empty and removed at once: one that is anything
    // else is not a run's.
    for (const std::string& name : probes) {
        struct stat st {};
        if (::fstatat(dfd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            st.st_size == 0)
            ::unlinkat(dfd, name.c_str(), 0);
    }
    for (const std::string& name : found) {
        const int fd = ::openat(dfd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        const Record record = ::fstat(fd, &st) == 0 && Private_Here(st) ? Read_Record(fd, name) : Record{};
        if (!record.proven) {
            ::close(fd);
            continue;
        }
        Remove_Stale_Names_Folder(record);
        bool cut = false;
        for (const std::string& f : unmoved) {
            struct stat there {};
            cut = cut || ::fstatat(fd, f.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0;
        }
        LeftFolder last{name, {}};
        if (cut)
            for (const KeptName& k : kept)
                if (Last_Copy(fd, dfd, k)) last.kept.push_back(k.kept);
        if (!last.kept.empty()) {
            ::close(fd);
            left.push_back(last);
            continue;
        }
        // The record goes last (`inner` ends with it): a kill meanwhile
        // leaves the folder still proven.
        for (const std::string& f : inner) ::unlinkat(fd, f.c_str(), 0);
        // Only the folder cleared goes, and only while its name leads to it.
        if (Named_Here(fd, name.c_str())) ::unlinkat(dfd, name.c_str(), AT_REMOVEDIR);
        ::close(fd);
    }
    return left;
}

std::string Temp_Path() {
    const char* env = std::getenv("TMPDIR");
    return env != nullptr && env[0] == '/' ? env : "/tmp";
}

std::string Temp_Refused() {
    struct stat st {};
    if (Temp_Fd() < 0 || ::fstat(g_undo.temp_fd, &st) != 0) return {};
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) == 0 || (st.st_mode & S_ISVTX) != 0) return {};
    return std::string("it may be written by ") + ((st.st_mode & S_IWOTH) != 0 ? "others" : "its group") +
           " and has no sticky bit, so they could rename or remove the folder the engine runs in while it runs";
}

std::string Modes_Refused(const std::string& prefix) {
    SignalsHeld held;
    const int dir = g_undo.dir_fd;
    for (int k = 0; k < kFolderTries; ++k) {
        const std::string probe = Drawn_Name(prefix, kRunNameDigits) + kProbeSuffix;
        const int made = ::openat(dir, probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (made < 0) {
            if (errno == EEXIST) continue;
            return {};  // the outputs' own checks tell a folder that takes no new file
        }
        struct stat st {};
        const bool seen = ::fstat(made, &st) == 0;
        ::close(made);
        ::unlinkat(dir, probe.c_str(), 0);
        if (!seen) return {};
        if (st.st_uid != ::geteuid())
            return "a file this run made there shows as the file of user " + std::to_string(st.st_uid) +
                   ", not this user's (" + std::to_string(::geteuid()) + ")";
        if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
            return "a file this run made there with mode 0600 shows mode " + Mode_Text(st);
        return {};
    }
    return {};
}

std::string Output_Refused(const std::string& output, const std::string& prefix, std::optional<std::string>& probed) {
    struct stat st {};
    if (::fstatat(g_undo.dir_fd, output.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) return {};
        return S_ISDIR(st.st_mode) ? "it is a folder" : "it is a pipe, a device or a socket";
    }
    if (errno != ENOENT) return std::strerror(errno);
    if (!probed) probed = Probe(prefix);
    return *probed;
}

// mkdirat makes the folder; it is then opened by its name, which someone who
// may write in the outputs' folder can have given to a folder of their own
// in between: what was opened is held only when it may be the folder made.
// What cannot be opened there is not the folder made either (this user may
// open a folder made with mode 0700), nor is a name already there (a folder
// an earlier run left, a symbolic link): both are left as they are, and
// another name is drawn. The signal handler may clean the folder only once
// it is held.
int Make_Run_Folder(const std::string& prefix, std::string& made, bool& opening) {
    SignalsHeld held;
    const int dir = g_undo.dir_fd;
    int failed = EEXIST;
    opening = false;
    for (int k = 0; k < kFolderTries; ++k) {
        const std::string folder = Drawn_Name(prefix, kRunNameDigits);
        if (::mkdirat(dir, folder.c_str(), 0700) != 0) {
            if (errno == EEXIST) continue;
            return errno;
        }
        const int fd = ::openat(dir, folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0 && errno != EACCES && errno != EPERM && errno != ENOENT && errno != ENOTDIR && errno != ELOOP) {
            // The system could not open it (no descriptor, no memory): the
            // folder stays, empty, for the next run of the stem to remove.
            opening = true;
            return errno;
        }
        if (fd < 0 || !Made_Here(fd)) {
            // Not the folder made: whoever's it is, it is left as it is.
            if (fd >= 0) ::close(fd);
            failed = kFolderNotHeld;
            continue;
        }
        Copy_Name(g_undo.folder, folder);
        g_undo.folder_fd = fd;
        made = folder;
        // The record that proves the folder this user's run's to a later
        // run of the stem here: nobody else can write it in a folder only
        // this user may write in. A failure leaves the folder to the
        // caller's clean-up.
        const int record =
            ::openat(fd, kRunRecord, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (record < 0) return errno;
        g_undo.record_fd = record;
        struct stat out {};
        if (::fstat(dir, &out) != 0) return errno;
        g_record = std::string(kRecordHead) + "\n" + folder + "\n" + Dev_Ino(out) + "\n";
        return Write_Record(g_record);
    }
    return failed;
}

// The temporary directory is $TMPDIR when that is a full path, else /tmp;
// Temp_Refused has made sure that nobody else may rename or remove what this
// user makes there. The folder is made under a name of its own draw, drawn
// again while taken (someone may have made any name first), and that name
// goes into the private folder's record before the folder is made, so that
// a run killed at any moment leaves it named where only this user may
// write. It is held only when the open folder shows it as made: this
// user's, writable by nobody else and empty; otherwise it is removed again
// and `why` tells which of these failed.
int Make_Names_Folder(bool& opening, std::string& why, std::string& made) {
    SignalsHeld held;
    opening = false;
    if (Temp_Fd() < 0) return errno;
    struct stat temp {};
    if (::fstat(g_undo.temp_fd, &temp) != 0) return errno;
    const std::string where = g_record + Temp_Path() + "\n" + Dev_Ino(temp) + "\n";
    int failed = EEXIST;
    for (int k = 0; k < kFolderTries && failed == EEXIST; ++k) {
        made = Drawn_Engine_Name();
        if (const int unwritten = Write_Record(where + made + "\n")) return unwritten;
        failed = ::mkdirat(g_undo.temp_fd, made.c_str(), 0700) == 0 ? 0 : errno;
    }
    if (failed != 0) return failed;
    Copy_Name(g_undo.temp_name, made);
    const int temp_fd = g_undo.temp_fd;
    const int fd = ::openat(temp_fd, made.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        failed = errno;
        ::unlinkat(temp_fd, made.c_str(), AT_REMOVEDIR);
        opening = true;
        return failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        why = std::strerror(errno);
    else if (!S_ISDIR(st.st_mode))
        why = "it is not a folder";
    else if (st.st_uid != ::geteuid())
        why = "it shows as the folder of user " + std::to_string(st.st_uid) + ", not this user's (" +
              std::to_string(::geteuid()) + ")";
    else if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        why = "made with mode 0700, it shows mode " + Mode_Text(st) + ": writable by " +
              ((st.st_mode & S_IWOTH) != 0 ? "others" : "its group") +
              " (a file system that keeps no modes of its own shows every folder so)";
    } else if (!Empty_Folder(fd))
        why = "it is not empty";
    else if (::fchdir(fd) != 0)
        why = std::string("it cannot be entered: ") + std::strerror(errno);
    if (!why.empty()) {
        // Nobody else may rename or remove a name here: the folder is the
        // one made, and goes again (only while empty).
        if (Named_In(temp_fd, fd, made.c_str())) ::unlinkat(temp_fd, made.c_str(), AT_REMOVEDIR);
        ::close(fd);
        return kFolderNotHeld;
    }
    g_undo.names_fd = fd;
    // Inside a folder nobody else may write in: what is made there stays
    // as made.
    if (::mkdirat(fd, kFilesFolder, 0700) != 0) return errno;
    const int files = ::openat(fd, kFilesFolder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (files < 0) {
        opening = true;
        return errno;
    }
    g_undo.files_fd = files;
    return 0;
}

int Names_Folder() { return g_undo.names_fd; }

int Engine_Folder() { return g_undo.files_fd; }

bool Engine_Folder_Still_Named() {
    struct stat names {}, files {};
    return g_undo.names_fd >= 0 && g_undo.files_fd >= 0 && ::fstat(g_undo.names_fd, &names) == 0 &&
           names.st_nlink > 0 && ::fstat(g_undo.files_fd, &files) == 0 && files.st_nlink > 0 &&
           Named_In(g_undo.temp_fd, g_undo.names_fd, g_undo.temp_name) &&
           Named_In(g_undo.names_fd, g_undo.files_fd, kFilesFolder);
}

bool Run_Folder_Still_Named() {
    struct stat held {};
    return g_undo.folder_fd >= 0 && ::fstat(g_undo.folder_fd, &held) == 0 && held.st_nlink > 0 &&
           Named_Here(g_undo.folder_fd, g_undo.folder);
}

// NAMES.DAT and its folder go with the private folder, kept or not: they
// hold nothing to copy back.
void Drop_Names_Folder() {
    const int fd = g_undo.names_fd;
    if (fd < 0) return;
    Remove_Names_Folder();
    g_undo.names_fd = -1;
    ::close(fd);
    if (g_undo.files_fd >= 0) {
        const int files = g_undo.files_fd;
        g_undo.files_fd = -1;
        ::close(files);
    }
}

// The record is written only while the folders are made.
void Close_Record() {
    if (g_undo.record_fd < 0) return;
    ::close(g_undo.record_fd);
    g_undo.record_fd = -1;
}

void Drop_Run_Folder() {
    SignalsHeld held;
    Close_Record();
    Drop_Names_Folder();
    const int fd = g_undo.folder_fd;
    if (fd < 0) return;
    Remove_Run_Folder();
    g_undo.folder_fd = -1;
    ::close(fd);
}

void Keep_Run_Folder() {
    SignalsHeld held;
    Close_Record();
    Drop_Names_Folder();
    const int fd = g_undo.folder_fd;
    if (fd < 0) return;
    g_undo.folder_fd = -1;
    ::close(fd);
}

} // namespace quarn_host
