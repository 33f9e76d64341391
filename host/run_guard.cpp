// The lock of a run's outputs, its private folder and the signals that undo
// them.
#include "run_guard.hpp"
#include "text_file.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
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

// The temporary directory, opened once: $TMPDIR when that is a full path,
// else /tmp. -1, errno set, when it cannot be opened.
int Temp_Fd() {
    if (g_undo.temp_fd < 0) {
        const char* env = std::getenv("TMPDIR");
        const char* temp = env != nullptr && env[0] == '/' ? env : "/tmp";
        g_undo.temp_fd = ::open(temp, O_PATH | O_DIRECTORY | O_CLOEXEC);
    }
    return g_undo.temp_fd;
}

// The folder of NAMES.DAT, in the temporary directory, bears the private
// folder's name.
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

// Whether the folder `st` may be one this user made in the outputs' folder:
// a folder that gives nobody a hold the outputs' folder does not give them
// already. Owned by this user or by the outputs' folder's owner (who may do
// anything there anyway), and writable by the group only when the outputs'
// folder is, for the same group, by others only when that one is. No type of
// file system is named: one that keeps no owners or modes (an NTFS disk
// mounted for a group, a share) shows its folders all alike, so the folder
// made shows what the outputs' folder shows, while a folder someone else
// puts under the name shows their own.
bool Owned_Here(const struct stat& st) {
    struct stat out {};
    if (!S_ISDIR(st.st_mode) || ::fstat(g_undo.dir_fd, &out) != 0) return false;
    const bool owner = st.st_uid == ::geteuid() || st.st_uid == out.st_uid;
    const bool group = (st.st_mode & S_IWGRP) == 0 || ((out.st_mode & S_IWGRP) != 0 && st.st_gid == out.st_gid);
    const bool others = (st.st_mode & S_IWOTH) == 0 || (out.st_mode & S_IWOTH) != 0;
    return owner && group && others;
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
// this user's and writable by nobody else as Owned_Here judges, and empty.
bool Made_Here(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && Owned_Here(st) && Empty_Folder(fd);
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

} // namespace

// The folder of NAMES.DAT that a killed run left in the temporary directory
// under the name of its private folder: this user's, holding nothing else.
static void Remove_Stale_Names_Folder(const std::string& folder) {
    if (Temp_Fd() < 0) return;
    const std::string name = folder + kEngineSuffix;
    const int fd = ::openat(g_undo.temp_fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid()) {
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
        if (Named_In(g_undo.temp_fd, fd, name.c_str())) ::unlinkat(g_undo.temp_fd, name.c_str(), AT_REMOVEDIR);
    }
    ::close(fd);
}

// Holding the lock proves that none of the runs that left these folders is
// alive. Only the names a run writes are unlinked, so a folder holding
// anything else stays. Each folder is opened without following a symbolic
// link and its files are unlinked through that handle: a name swapped for a
// link meanwhile leads nowhere else. A run that failed to put a previous
// output back, or was killed between its renames, left that output's last
// copy in its folder beside a new output it did not move: such a folder is
// the user's to copy back from, and stays whole. One killed after its last
// rename holds the previous outputs but no new one: nothing there is left
// to act on.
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
        Remove_Stale_Names_Folder(name);
        const int fd = ::openat(dfd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        // A folder of another user, or one others may write in, is not what
        // a run of this user left (this host never holds such a one): it is
        // neither cleaned nor told as holding this user's outputs.
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !Owned_Here(st)) {
            ::close(fd);
            continue;
        }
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
        for (const std::string& f : inner) ::unlinkat(fd, f.c_str(), 0);
        // Only the folder cleared goes, and only while its name leads to it.
        if (Named_Here(fd, name.c_str())) ::unlinkat(dfd, name.c_str(), AT_REMOVEDIR);
        ::close(fd);
    }
    return left;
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
        Copy_Name(g_undo.temp_name, folder + kEngineSuffix);
        g_undo.folder_fd = fd;
        made = folder;
        return 0;
    }
    return failed;
}

// The temporary directory is $TMPDIR when that is a full path, else /tmp.
// The folder is made there under the private folder's name, and held only
// when the open folder shows it as made: this user's, writable by nobody
// else (whatever file system the outputs are on) and empty. A name taken
// there (a folder a killed run of another stem left) is not used.
int Make_Names_Folder(bool& opening) {
    SignalsHeld held;
    opening = false;
    if (Temp_Fd() < 0) return errno;
    if (::mkdirat(g_undo.temp_fd, g_undo.temp_name, 0700) != 0) return errno;
    const int fd = ::openat(g_undo.temp_fd, g_undo.temp_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        opening = true;
        return errno;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & (S_IWGRP | S_IWOTH)) != 0 || !Empty_Folder(fd) || ::fchdir(fd) != 0) {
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

void Drop_Run_Folder() {
    SignalsHeld held;
    Drop_Names_Folder();
    const int fd = g_undo.folder_fd;
    if (fd < 0) return;
    Remove_Run_Folder();
    g_undo.folder_fd = -1;
    ::close(fd);
}

void Keep_Run_Folder() {
    SignalsHeld held;
    Drop_Names_Folder();
    const int fd = g_undo.folder_fd;
    if (fd < 0) return;
    g_undo.folder_fd = -1;
    ::close(fd);
}

} // namespace quarn_host
