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
struct SignalUndo {
    char folder[PATH_MAX];                          // the private folder
    char files[kRunFolderFiles][PATH_MAX];          // names of what the run may leave in it
    char lock[PATH_MAX];                            // the lock file
    volatile sig_atomic_t folder_fd = -1;           // the folder the run made, held open, or -1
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

bool Same_File(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The files go through the folder held open, so that a folder put in its
// place under the same name is left alone, and so is the name then.
void Remove_Run_Folder() {
    const int fd = g_undo.folder_fd;
    for (const char* f : g_undo.files) ::unlinkat(fd, f, 0);
    struct stat held {}, named {};
    if (::fstat(fd, &held) == 0 && ::lstat(g_undo.folder, &named) == 0 && Same_File(held, named))
        ::rmdir(g_undo.folder);
}

extern "C" void On_Signal(int sig) {
    if (g_undo.folder_fd >= 0) Remove_Run_Folder();
    if (g_undo.lock_fd >= 0) Release_Lock(g_undo.lock_fd, g_undo.lock);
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

// A name of the run's own: `prefix` and a draw of kRunNameDigits
// hexadecimal digits. Where the system has no random bytes to give, the
// clock, the pid and a count stand in: the name is made with mkdir's or
// open's O_EXCL, and drawn again while taken.
std::string Drawn_Name(const std::string& prefix) {
    static std::uint32_t count = 0;
    std::uint32_t draw = 0;
    if (::getrandom(&draw, sizeof draw, GRND_NONBLOCK) != ssize_t(sizeof draw)) {
        struct timespec now {};
        ::clock_gettime(CLOCK_REALTIME, &now);
        draw = std::uint32_t(now.tv_nsec) ^ (std::uint32_t(::getpid()) << 9) ^ (++count * 0x9E3779B9u);
    }
    char hex[kRunNameDigits + 1];
    std::snprintf(hex, sizeof hex, "%07x", unsigned(draw & 0x0FFFFFFFu));
    return prefix + hex;
}

} // namespace

void Guard_Names(const fs::path& lock, const std::string (&files)[kRunFolderFiles]) {
    Copy_Name(g_undo.lock, lock.string());
    for (int i = 0; i < kRunFolderFiles; ++i) Copy_Name(g_undo.files[i], files[i]);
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
    return ::lstat(g_undo.lock, &st) == 0 && Foreign_Lock(st);
}

LockResult Acquire_Lock(int& failed) {
    const char* path = g_undo.lock;
    bool told = false;
    for (;;) {
        // Signals wait from making the file to holding its lock: a signal in
        // between would leave a lock file this run made but never held.
        std::optional<SignalsHeld> signals;
        signals.emplace();
        int fd = ::open(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        const bool made = fd >= 0;
        if (fd < 0) {
            failed = errno;
            if (errno != EEXIST) return LockResult::Failed;
            struct stat st {};
            if (::lstat(path, &st) != 0) {
                failed = errno;
                if (errno == ENOENT) continue;  // removed meanwhile: make it anew
                return LockResult::Failed;
            }
            if (Foreign_Lock(st)) return LockResult::Foreign;
            fd = ::open(path, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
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
                if (made) Release_Lock(fd, path);
                else ::close(fd);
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
                failed = errno;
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

bool Lock_Still_Named() {
    struct stat held {}, named {};
    return g_undo.lock_fd >= 0 && ::fstat(g_undo.lock_fd, &held) == 0 &&
           ::lstat(g_undo.lock, &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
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

namespace {

// Makes an empty file in `dir` under a name of the run's own and removes it
// again, keeping what the system shows of it in `shown`: empty, or why no
// file could be made. Signals wait meanwhile: a signal's exit would leave
// the file (a kill does; the next run removes it).
std::string Probe(const fs::path& dir, const std::string& prefix, struct stat& shown) {
    SignalsHeld held;
    int failed = EEXIST;
    for (int k = 0; k < kFolderTries && failed == EEXIST; ++k) {
        const fs::path probe = dir / (Drawn_Name(prefix) + kProbeSuffix);
        const int made = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (made < 0) {
            failed = errno;
            continue;
        }
        failed = ::fstat(made, &shown) == 0 ? 0 : errno;
        ::close(made);
        ::unlink(probe.c_str());
    }
    if (failed == EEXIST)
        return "every name this run drew to see that the folder takes new files (" + Drawn_Name(prefix) +
               kProbeSuffix + " and the like) was taken";
    return failed == 0 ? std::string() : std::strerror(failed);
}

// What a folder this run makes in `dir` shows: its owner and modes. Some
// file systems show neither as they are (a share mounted with one owner and
// fixed modes for all, folders and files apart): a folder made with mode
// 0700 then shows another owner or modes it was not given, and a folder is
// judged against what one made here shows. The folder is made, opened and
// removed; someone who may write in `dir` can put a folder of their own under
// its name in between, so what it shows counts only where its owner is the
// one a file made here shows (a file is made and opened in one call). Where
// either cannot be made, or they disagree, what mkdir with mode 0700 gives
// on a file system that shows owners and modes stands in.
struct stat Folder_Shown(const fs::path& dir, const std::string& prefix) {
    struct stat shown {};
    shown.st_uid = ::geteuid();
    shown.st_mode = S_IFDIR | 0700;
    struct stat file {};
    if (!Probe(dir, prefix, file).empty()) return shown;
    SignalsHeld held;
    for (int k = 0; k < kFolderTries; ++k) {
        const fs::path probe = dir / (Drawn_Name(prefix) + kProbeSuffix);
        if (::mkdir(probe.c_str(), 0700) != 0) {
            if (errno == EEXIST) continue;
            return shown;
        }
        const int fd = ::open(probe.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) return shown;
        struct stat made {}, named {};
        const bool seen = ::fstat(fd, &made) == 0;
        // Only the folder opened is removed, and only while empty.
        if (seen && ::lstat(probe.c_str(), &named) == 0 && Same_File(made, named)) ::rmdir(probe.c_str());
        ::close(fd);
        if (seen && S_ISDIR(made.st_mode) && made.st_uid == file.st_uid) shown = made;
        return shown;
    }
    return shown;
}

// Whether the folder `st` may be one this user made: owned by this user and
// writable by nobody else, or, where a folder made here shows otherwise
// (`shown`, asked for once and only when needed), with its owner and no
// write bit it does not show.
bool Owned_Here(const struct stat& st, const fs::path& dir, const std::string& prefix,
                std::optional<struct stat>& shown) {
    if (!S_ISDIR(st.st_mode)) return false;
    if (st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0) return true;
    if (!shown) shown = Folder_Shown(dir, prefix);
    return st.st_uid == shown->st_uid && (st.st_mode & ~shown->st_mode & (S_IWGRP | S_IWOTH)) == 0;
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
// empty, and this user's and writable by nobody else as Owned_Here judges.
bool Made_Here(int fd, const fs::path& dir, const std::string& prefix) {
    struct stat st {};
    std::optional<struct stat> shown;
    return ::fstat(fd, &st) == 0 && Empty_Folder(fd) && Owned_Here(st, dir, prefix, shown);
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
        if (old.st_size != beside.st_size) return true;
        std::string a, b;
        return Read_File_At(fd, k.kept, a) != 0 || Read_File_At(dfd, k.output, b) != 0 || a != b;
    }
    if (!S_ISLNK(old.st_mode) || !S_ISLNK(beside.st_mode)) return true;
    char a[PATH_MAX], b[PATH_MAX];
    const ssize_t na = ::readlinkat(fd, k.kept.c_str(), a, sizeof a);
    const ssize_t nb = ::readlinkat(dfd, k.output.c_str(), b, sizeof b);
    return na < 0 || na != nb || std::string_view(a, std::size_t(na)) != std::string_view(b, std::size_t(nb));
}

} // namespace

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
std::vector<LeftFolder> Remove_Stale_Folders(const fs::path& dir, const std::string& prefix,
                                             const std::vector<std::string>& inner,
                                             const std::vector<KeptName>& kept,
                                             const std::vector<std::string>& unmoved) {
    std::vector<LeftFolder> left;
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr) return left;
    std::vector<std::string> found, probes;
    while (const dirent* e = ::readdir(d)) {
        if (Is_Run_Folder_Name(e->d_name, prefix)) found.emplace_back(e->d_name);
        if (Is_Probe_Name(e->d_name, prefix)) probes.emplace_back(e->d_name);
    }
    const int dfd = ::dirfd(d);
    // A probe file is made empty and removed at once: one that is anything
    // else is not a run's.
    for (const std::string& name : probes) {
        struct stat st {};
        if (::fstatat(dfd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            st.st_size == 0)
            ::unlinkat(dfd, name.c_str(), 0);
    }
    std::optional<struct stat> shown;
    for (const std::string& name : found) {
        const int fd = ::openat(dfd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        // A folder of another user, or one others may write in, is not what
        // a run of this user left (this host never holds such a one): it is
        // neither cleaned nor told as holding this user's outputs.
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !Owned_Here(st, dir, prefix, shown)) {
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
        ::close(fd);
        ::unlinkat(dfd, name.c_str(), AT_REMOVEDIR);
    }
    ::closedir(d);
    return left;
}

std::string Output_Refused(const fs::path& output, const fs::path& dir, const std::string& prefix,
                           std::optional<std::string>& probed) {
    struct stat st {};
    if (::lstat(output.c_str(), &st) == 0) {
        if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) return {};
        return S_ISDIR(st.st_mode) ? "it is a folder" : "it is a pipe, a device or a socket";
    }
    if (errno != ENOENT) return std::strerror(errno);
    if (!probed) probed = Probe(dir, prefix, st);
    return *probed;
}

// mkdir makes the folder; it is then opened by its name, which someone who
// may write in `dir` can have given to a folder of their own in between:
// what was opened is held only when it may be the folder made. A name
// already there (a folder an earlier run left, a symbolic link) is not the
// run's: another is drawn. The signal handler may clean the folder only once
// it is held.
int Make_Run_Folder(const fs::path& dir, const std::string& prefix, fs::path& made) {
    SignalsHeld held;
    int failed = EEXIST;
    for (int k = 0; k < kFolderTries; ++k) {
        const fs::path folder = dir / Drawn_Name(prefix);
        if (::mkdir(folder.c_str(), 0700) != 0) {
            if (errno == EEXIST) continue;
            return errno;
        }
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0 && errno != ENOENT && errno != ENOTDIR && errno != ELOOP) {
            failed = errno;
            ::rmdir(folder.c_str());
            return failed;
        }
        if (fd < 0 || !Made_Here(fd, dir, prefix)) {
            // Not the folder made: whoever's it is, it is left as it is.
            if (fd >= 0) ::close(fd);
            failed = kFolderNotHeld;
            continue;
        }
        if (::fchdir(fd) != 0) {
            failed = errno;
            ::close(fd);
            ::rmdir(folder.c_str());
            return failed;
        }
        Copy_Name(g_undo.folder, folder.string());
        g_undo.folder_fd = fd;
        made = folder;
        return 0;
    }
    return failed;
}

bool Run_Folder_Still_Named() {
    struct stat held {}, named {};
    return g_undo.folder_fd >= 0 && ::fstat(g_undo.folder_fd, &held) == 0 && held.st_nlink > 0 &&
           ::lstat(g_undo.folder, &named) == 0 && Same_File(held, named);
}

void Drop_Run_Folder() {
    SignalsHeld held;
    const int fd = g_undo.folder_fd;
    if (fd < 0) return;
    Remove_Run_Folder();
    g_undo.folder_fd = -1;
    ::close(fd);
}

void Keep_Run_Folder() {
    SignalsHeld held;
    const int fd = g_undo.folder_fd;
    if (fd < 0) return;
    g_undo.folder_fd = -1;
    ::close(fd);
}

} // namespace quarn_host
