// The lock of a run's outputs, its private folder and the signals that undo
// them.
#include "run_guard.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <optional>
#include <string_view>

namespace quarn_host {

namespace fs = std::filesystem;

namespace {

// What a signal has to undo. The handler may call only async-signal-safe
// functions, so every name is laid out here before the handler can need it.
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

// A <stem>.lock that holds data or is not a regular file (a symbolic link
// included) was not left by this host.
bool Foreign_Lock(const struct stat& st) { return !S_ISREG(st.st_mode) || st.st_size != 0; }

// Names of a run's private folder: "." + stem + ".quarn-" + digits.
bool Is_Run_Folder_Name(std::string_view name, std::string_view prefix) {
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return false;
    for (char c : name.substr(prefix.size()))
        if (c < '0' || c > '9') return false;
    return true;
}

} // namespace

void Guard_Names(const fs::path& lock, const fs::path& folder,
                 const fs::path (&files)[kRunFolderFiles]) {
    Copy_Name(g_undo.lock, lock.string());
    Copy_Name(g_undo.folder, folder.string());
    for (int i = 0; i < kRunFolderFiles; ++i) Copy_Name(g_undo.files[i], files[i].string());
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

// Holding the lock proves that none of the runs that left these folders is
// alive. Only the names a run writes are unlinked, so a folder holding
// anything else stays. Each folder is opened without following a symbolic
// link and its files are unlinked through that handle: a name swapped for a
// link meanwhile leads nowhere else.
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

// A name that is already there (a symbolic link, someone's folder) is not
// the run's: the signal handler may clean the folder only once mkdir made it.
int Make_Run_Folder() {
    SignalsHeld held;
    if (::mkdir(g_undo.folder, 0700) != 0) return errno;
    g_undo.folder_made = 1;
    return 0;
}

void Drop_Run_Folder() {
    SignalsHeld held;
    if (!g_undo.folder_made) return;
    Remove_Run_Folder();
    g_undo.folder_made = 0;
}

} // namespace quarn_host
