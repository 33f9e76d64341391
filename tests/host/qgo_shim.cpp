// Preloaded into the host by host_test.sh, this QGO stands in front of the
// engine's: it runs the engine and then does what the test asks, so that the
// host meets, on demand, what is otherwise hard to bring about at a chosen
// moment: a signal while the engine's outputs are only half way to their
// place, a failed write (result 265), an output path taken by a folder, an
// early error that writes no output, a signal as the host makes its private
// folder, removes the file it made to probe an output or takes its lock, a
// message file with lines the engine does not write today, a read that
// fails, a private folder removed or made anew while the engine runs.
// A PATTERN is matched (fnmatch) against the whole path a call names: a
// relative path is taken from the current folder, or from the folder whose
// handle an *at call is given.
//   QUARN_SHIM_BLANK_NAMES  empty NAMES.DAT before the engine reads it
//   QUARN_SHIM_STOP         stop the process (SIGSTOP) before returning
//   QUARN_SHIM_MKDIR=PATH   make the folder PATH before returning
//   QUARN_SHIM_RESULT=N     return N instead of the engine's result
//   QUARN_SHIM_TERM_AT_MKDIR  raise SIGTERM as the host makes a folder
//   QUARN_SHIM_SWAP_AT_MKDIR=DIR  once the host has made its first private
//                             folder, exchange it with the folder DIR, as
//                             someone who may write beside the outputs could
//                             before the host opens it
//   QUARN_SHIM_SWAP_EVERY     with QUARN_SHIM_SWAP_AT_MKDIR, exchange every
//                             private folder the host makes, each with a folder
//                             DIR made anew holding a file "planted"
//   QUARN_SHIM_DIR_MODE=MODE  every folder the host makes shows the octal
//                             MODE, as on a share mounted with fixed modes for
//                             folders (and others for files)
//   QUARN_SHIM_TEMP_DIR_MODE=MODE  the folders the host makes in the temporary
//                             directory show the octal MODE
//   QUARN_SHIM_TAKE_TEMP_NAME  as the host makes its first folder in the
//                             temporary directory, make one of that name first,
//                             as someone who guessed the name would
//   QUARN_SHIM_FILE_MODE=MODE  every file the host makes outside the temporary
//                             directory shows the octal MODE, as on a disk
//                             mounted with fixed modes
//   QUARN_SHIM_LINK_AT_CREATE=PATTERN:TARGET  once the host has made a file
//                             matching PATTERN, put a symbolic link to TARGET
//                             under its name, as someone who may write in its
//                             folder could
//   QUARN_SHIM_UNLINK_FOLDER_AT_CREATE=PATTERN  as the host makes a file
//                             matching PATTERN, remove the folder it goes in,
//                             with what it holds
//   QUARN_SHIM_PLANT_NAMES=FILE  as the host enters the folder the engine runs
//                             in, put a symbolic link NAMES.DAT to FILE in it
//   QUARN_SHIM_TERM_AT_UNLINK=PATTERN  raise SIGTERM as the host unlinks a path
//   QUARN_SHIM_KILL_AT_UNLINK=PATTERN  raise SIGKILL as the host unlinks a path
//   QUARN_SHIM_TERM_AT_FLOCK  raise SIGTERM as the host locks a file
//   QUARN_SHIM_FAIL_FLOCK     locking a file fails (ENOLCK)
//   QUARN_SHIM_LOG_APPEND=TEXT  add the line TEXT to the message file
//   QUARN_SHIM_REMOVE_FOLDER  remove the files NAMES.DAT names, NAMES.DAT and
//                             the folder the engine runs in (in the temporary
//                             directory) before returning
//   QUARN_SHIM_REMOVE_FOLDER_AT_REOPEN  the same as the engine reopens an
//                             output to start it afresh (so that its reopen fails)
//   QUARN_SHIM_REPLACE_FOLDER  remove the folder the engine runs in before
//                             returning and make a folder of its name holding
//                             files under the outputs' names
//   QUARN_SHIM_LINK_FOLDER=DIR  before the engine runs, move the folder it runs
//                             in aside (its name + ".moved") and put a symbolic
//                             link to DIR under its name
//   QUARN_SHIM_LINK_FOLDER_AT_REOPEN=DIR  the same as the engine reopens an
//                             output to start it afresh
//   QUARN_SHIM_READ_FAIL=PATTERN  reading a file opened by a matching path
//                             fails (EIO)
//   QUARN_SHIM_UNLINK=PATH    unlink PATH before returning
//   QUARN_SHIM_UNLINK_FOLDER=PATTERN  remove the folders that match the glob
//                             PATTERN, with the files they hold, before returning
//   QUARN_SHIM_DENY=PATTERN   opening a path that matches PATTERN fails (EACCES),
//                             through open, openat or fopen
//   QUARN_SHIM_DENY_ONCE=PATTERN  the first open of a path that matches PATTERN
//                             fails (EACCES), as for a folder of another user
//                             put under the name
//   QUARN_SHIM_SWAP_OUTPUTS=FOLDER:DIR  at the host's first rename, move FOLDER
//                             aside (its name + ".moved") and put a symbolic
//                             link to DIR under its name, as someone who may
//                             write in the folder above FOLDER could
//   QUARN_SHIM_NOSPACE=PATTERN  creating a path that matches PATTERN fails (ENOSPC)
//   QUARN_SHIM_FAIL_RENAME=N  the host's Nth rename fails (EPERM)
//   QUARN_SHIM_FAIL_RENAME_FROM=N  the host's Nth rename and every one after it
//                             fail (EPERM)
//   QUARN_SHIM_KILL_AT_RENAME=N  raise SIGKILL as the host makes its Nth rename
//   QUARN_SHIM_TERM_AT_RENAME=N  raise SIGTERM as the host makes its Nth rename
//   QUARN_SHIM_NO_LINKS       every hard link is refused (EPERM), as for a file
//                             of another user
//   QUARN_SHIM_KILL_AT_FSYNC=N  raise SIGKILL as the host flushes its Nth file
//                             (the new outputs, as it brings them beside the
//                             previous ones)
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <glob.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
bool Matches(const char* variable, const char* path);

// The whole path `path` names from the folder `dirfd` (AT_FDCWD: the
// current folder, left for Matches to add).
const char* Whole_Path(int dirfd, const char* path, char (&whole)[8192]) {
    if (dirfd == AT_FDCWD || path[0] == '/') return path;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
    const ssize_t n = readlink(link, whole, sizeof whole - 2);
    if (n < 0) return path;
    whole[n] = '\0';
    std::strncat(whole, "/", sizeof whole - std::strlen(whole) - 1);
    std::strncat(whole, path, sizeof whole - std::strlen(whole) - 1);
    return whole;
}

// The folder the engine runs in, in the temporary directory: the current
// one, as the host made it. Its files are in a folder "files" of it, which
// NAMES.DAT names them by.
std::string Private_Folder() {
    char here[4096];
    if (getcwd(here, sizeof here) == nullptr) return {};
    return here;
}

// The files NAMES.DAT names, NAMES.DAT and the folder the engine runs in
// are removed, as someone clearing the temporary directory would.
void Remove_Private_Folder() {
    char line[1024];
    const std::string folder = Private_Folder();
    if (folder.empty()) return;
    if (std::FILE* names = std::fopen("NAMES.DAT", "rb")) {
        for (int k = 0; k < 4 && std::fgets(line, sizeof line, names) != nullptr; ++k) {
            line[std::strcspn(line, "\r\n")] = '\0';
            ::unlink((folder + "/" + line).c_str());
        }
        std::fclose(names);
    }
    rmdir((folder + "/files").c_str());
    ::unlink((folder + "/NAMES.DAT").c_str());
    rmdir(folder.c_str());
}

// Removes the folder `folder` with the files it holds, as a clean-up would.
void Remove_With_Files(const std::string& folder) {
    glob_t found{};
    if (glob((folder + "/*").c_str(), GLOB_PERIOD, nullptr, &found) == 0)
        for (std::size_t k = 0; k < found.gl_pathc; ++k) ::unlink(found.gl_pathv[k]);
    globfree(&found);
    rmdir(folder.c_str());
}

// The private folder, the current one, moved aside and a symbolic link to
// the folder the variable names put under its name, once, as someone who
// may write in the outputs' folder could.
void Link_Private_Folder(const char* variable) {
    static bool done = false;
    const char* target = std::getenv(variable);
    if (target == nullptr || done) return;
    done = true;
    char here[4096], aside[4200];
    const std::string folder = Private_Folder();
    if (folder.empty()) return;
    std::snprintf(here, sizeof here, "%s", folder.c_str());
    std::snprintf(aside, sizeof aside, "%s.moved", here);
    // The real rename: the host's renames are counted apart.
    using Entry = int (*)(const char*, const char*);
    const auto real = reinterpret_cast<Entry>(dlsym(RTLD_NEXT, "rename"));
    if (real != nullptr && real(here, aside) == 0) symlink(target, here);
}
} // namespace

extern "C" __attribute__((visibility("default"))) std::int32_t QGO(std::int32_t key,
                                                                 std::int32_t decimal,
                                                                 std::int32_t third) {
    using Entry = std::int32_t (*)(std::int32_t, std::int32_t, std::int32_t);
    const auto engine = reinterpret_cast<Entry>(dlsym(RTLD_NEXT, "QGO"));
    if (engine == nullptr) std::abort();
    if (std::getenv("QUARN_SHIM_BLANK_NAMES") != nullptr) {
        if (std::FILE* f = std::fopen("NAMES.DAT", "wb")) std::fclose(f);
    }
    Link_Private_Folder("QUARN_SHIM_LINK_FOLDER");
    std::int32_t r = engine(key, decimal, third);
    if (const char* dir = std::getenv("QUARN_SHIM_MKDIR")) mkdir(dir, 0777);
    if (const char* text = std::getenv("QUARN_SHIM_LOG_APPEND")) {
        // The message file is the fourth name of NAMES.DAT.
        char line[1024] = "";
        if (std::FILE* names = std::fopen("NAMES.DAT", "rb")) {
            for (int k = 0; k < 4; ++k)
                if (std::fgets(line, sizeof line, names) == nullptr) line[0] = '\0';
            std::fclose(names);
        }
        line[std::strcspn(line, "\r\n")] = '\0';
        if (std::FILE* log = std::fopen(line, "ab")) {
            std::fprintf(log, "%s\n", text);
            std::fclose(log);
        }
    }
    if (std::getenv("QUARN_SHIM_REMOVE_FOLDER") != nullptr) Remove_Private_Folder();
    if (std::getenv("QUARN_SHIM_REPLACE_FOLDER") != nullptr) {
        // The outputs' names, from NAMES.DAT, before the folder goes.
        char lines[4][1024] = {};
        if (std::FILE* names = std::fopen("NAMES.DAT", "rb")) {
            for (auto& l : lines)
                if (std::fgets(l, sizeof l, names) != nullptr) l[std::strcspn(l, "\r\n")] = '\0';
            std::fclose(names);
        }
        const std::string here = Private_Folder();
        Remove_Private_Folder();
        mkdir(here.c_str(), 0700);
        mkdir((here + "/files").c_str(), 0700);
        for (int k = 1; k < 4; ++k) {
            // The folder made anew is reached by its name: the current
            // folder is the one removed.
            char whole[8192];
            std::snprintf(whole, sizeof whole, "%s/%s", here.c_str(), lines[k]);
            if (std::FILE* f = std::fopen(whole, "wb")) {
                std::fputs("not an output of this run\n", f);
                std::fclose(f);
            }
        }
    }
    if (const char* path = std::getenv("QUARN_SHIM_UNLINK")) ::unlink(path);
    if (const char* pattern = std::getenv("QUARN_SHIM_UNLINK_FOLDER")) {
        glob_t found{};
        if (glob(pattern, 0, nullptr, &found) == 0)
            for (std::size_t k = 0; k < found.gl_pathc; ++k) Remove_With_Files(found.gl_pathv[k]);
        globfree(&found);
    }
    if (std::getenv("QUARN_SHIM_STOP") != nullptr) raise(SIGSTOP);
    if (const char* n = std::getenv("QUARN_SHIM_RESULT")) r = std::int32_t(std::atoi(n));
    return r;
}

// The host makes its private folder in the folder it holds open.
extern "C" __attribute__((visibility("default"))) int mkdirat(int dirfd, const char* name, mode_t mode) {
    using Entry = int (*)(int, const char*, mode_t);
    const auto real = reinterpret_cast<Entry>(dlsym(RTLD_NEXT, "mkdirat"));
    if (real == nullptr) std::abort();
    char buffer[8192];
    const char* path = Whole_Path(dirfd, name, buffer);
    if (std::getenv("QUARN_SHIM_TERM_AT_MKDIR") != nullptr && std::strstr(path, ".quarn-") != nullptr)
        raise(SIGTERM);
    const char* temp = std::getenv("TMPDIR");
    const bool in_temp =
        temp != nullptr && std::strncmp(path, temp, std::strlen(temp)) == 0 && path[std::strlen(temp)] == '/';
    static bool taken = false;
    if (in_temp && !taken && std::getenv("QUARN_SHIM_TAKE_TEMP_NAME") != nullptr) {
        taken = true;
        real(dirfd, name, 0700);
    }
    const int made = real(dirfd, name, mode);
    // The folder of NAMES.DAT in the temporary directory is left as made, but
    // for its mode: what the others stand for happens beside the outputs.
    if (in_temp) {
        if (const char* shown = std::getenv("QUARN_SHIM_TEMP_DIR_MODE"); shown != nullptr && made == 0)
            ::fchmodat(dirfd, name, mode_t(std::strtol(shown, nullptr, 8)), 0);
        return made;
    }
    if (const char* shown = std::getenv("QUARN_SHIM_DIR_MODE"); shown != nullptr && made == 0)
        ::fchmodat(dirfd, name, mode_t(std::strtol(shown, nullptr, 8)), 0);
    static int swaps = 0;
    const char* other = std::getenv("QUARN_SHIM_SWAP_AT_MKDIR");
    const bool every = std::getenv("QUARN_SHIM_SWAP_EVERY") != nullptr;
    if (made == 0 && other != nullptr && (every || swaps == 0) && std::strstr(path, ".quarn-") != nullptr) {
        ++swaps;
        using Rename = int (*)(const char*, const char*);
        const auto move = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
        char aside[4200];
        if (every) {
            mkdir(other, 0755);
            std::snprintf(aside, sizeof aside, "%s/planted", other);
            if (std::FILE* f = std::fopen(aside, "wb")) std::fclose(f);
        }
        // Three renames stand in for one exchange, which not every file
        // system takes; the host does nothing in between.
        std::snprintf(aside, sizeof aside, "%s.swapping", other);
        if (move == nullptr || move(path, aside) != 0 || move(other, path) != 0 || move(aside, other) != 0)
            std::abort();
        // The host's own folder, now under DIR, goes aside for the next one.
        std::snprintf(aside, sizeof aside, "%s.made.%d", other, swaps);
        if (every && move(other, aside) != 0) std::abort();
    }
    return made;
}

extern "C" __attribute__((visibility("default"))) int fchdir(int fd) {
    using Entry = int (*)(int);
    const auto real = reinterpret_cast<Entry>(dlsym(RTLD_NEXT, "fchdir"));
    if (real == nullptr) std::abort();
    const int r = real(fd);
    if (const char* file = std::getenv("QUARN_SHIM_PLANT_NAMES"); file != nullptr && r == 0)
        symlink(file, "NAMES.DAT");
    return r;
}

extern "C" __attribute__((visibility("default"))) int unlink(const char* path) {
    using Entry = int (*)(const char*);
    const auto real = reinterpret_cast<Entry>(dlsym(RTLD_NEXT, "unlink"));
    if (real == nullptr) std::abort();
    if (Matches("QUARN_SHIM_TERM_AT_UNLINK", path)) raise(SIGTERM);
    if (Matches("QUARN_SHIM_KILL_AT_UNLINK", path)) raise(SIGKILL);
    return real(path);
}

// The host unlinks names through the folders it holds open.
extern "C" __attribute__((visibility("default"))) int unlinkat(int dirfd, const char* name, int flags) {
    using Entry = int (*)(int, const char*, int);
    const auto real = reinterpret_cast<Entry>(dlsym(RTLD_NEXT, "unlinkat"));
    if (real == nullptr) std::abort();
    char buffer[8192];
    const char* path = Whole_Path(dirfd, name, buffer);
    if (Matches("QUARN_SHIM_TERM_AT_UNLINK", path)) raise(SIGTERM);
    if (Matches("QUARN_SHIM_KILL_AT_UNLINK", path)) raise(SIGKILL);
    return real(dirfd, name, flags);
}

extern "C" __attribute__((visibility("default"))) int flock(int fd, int operation) {
    using Entry = int (*)(int, int);
    const auto real = reinterpret_cast<Entry>(dlsym(RTLD_NEXT, "flock"));
    if (real == nullptr) std::abort();
    if (std::getenv("QUARN_SHIM_TERM_AT_FLOCK") != nullptr) raise(SIGTERM);
    if (std::getenv("QUARN_SHIM_FAIL_FLOCK") != nullptr) {
        errno = ENOLCK;
        return -1;
    }
    return real(fd, operation);
}

namespace {

bool Matches(const char* variable, const char* path) {
    const char* pattern = std::getenv(variable);
    if (pattern == nullptr) return false;
    char whole[8192];
    // A folder reached by a handle ("/proc/self/fd/N/name") by its path.
    if (std::strncmp(path, "/proc/self/fd/", 14) == 0) {
        const char* rest = std::strchr(path + 14, '/');
        if (rest != nullptr) {
            const std::string link(path, std::size_t(rest - path));
            const ssize_t n = readlink(link.c_str(), whole, sizeof whole - 1);
            if (n > 0) {
                whole[n] = '\0';
                std::strncat(whole, rest, sizeof whole - std::strlen(whole) - 1);
                return fnmatch(pattern, whole, 0) == 0;
            }
        }
    }
    if (path[0] != '/' && getcwd(whole, sizeof whole - 1) != nullptr) {
        std::strncat(whole, "/", sizeof whole - std::strlen(whole) - 1);
        std::strncat(whole, path, sizeof whole - std::strlen(whole) - 1);
        path = whole;
    }
    return fnmatch(pattern, path, 0) == 0;
}

// Descriptors opened by a path of QUARN_SHIM_READ_FAIL: reading them fails.
constexpr int kMostFds = 4096;
bool g_read_fails[kMostFds];

// Counts the host's renames; at the first, exchanges the outputs' folder
// for a link as QUARN_SHIM_SWAP_OUTPUTS asks.
int Count_Renames() {
    static int n = 0;
    if (const char* swap = std::getenv("QUARN_SHIM_SWAP_OUTPUTS"); swap != nullptr && n == 0) {
        char folder[4096], aside[4200];
        std::snprintf(folder, sizeof folder, "%s", swap);
        char* colon = std::strchr(folder, ':');
        if (colon == nullptr) std::abort();
        *colon = '\0';
        std::snprintf(aside, sizeof aside, "%s.moved", folder);
        using Rename = int (*)(const char*, const char*);
        const auto move = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
        if (move == nullptr || move(folder, aside) != 0 || symlink(colon + 1, folder) != 0) std::abort();
    }
    return ++n;
}

} // namespace

// An open by `path` (the whole path of `name` in `dirfd`) as the test asks.
int Open_At(int dirfd, const char* name, int flags, mode_t mode) {
    using Entry = int (*)(int, const char*, int, ...);
    const auto real = reinterpret_cast<Entry>(dlsym(RTLD_NEXT, "openat"));
    if (real == nullptr) std::abort();
    // The engine starts an output afresh by opening it again, emptied.
    if ((flags & O_TRUNC) != 0 && std::getenv("QUARN_SHIM_REMOVE_FOLDER_AT_REOPEN") != nullptr)
        Remove_Private_Folder();
    if ((flags & O_TRUNC) != 0) Link_Private_Folder("QUARN_SHIM_LINK_FOLDER_AT_REOPEN");
    char buffer[8192];
    const char* path = Whole_Path(dirfd, name, buffer);
    static bool denied_once = false;
    if (Matches("QUARN_SHIM_DENY", path) || (!denied_once && Matches("QUARN_SHIM_DENY_ONCE", path))) {
        denied_once = denied_once || Matches("QUARN_SHIM_DENY_ONCE", path);
        errno = EACCES;
        return -1;
    }
    struct stat st {};
    if ((flags & O_CREAT) != 0 && Matches("QUARN_SHIM_NOSPACE", path) &&
        fstatat(dirfd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
        errno = ENOSPC;
        return -1;
    }
    if ((flags & O_CREAT) != 0 && Matches("QUARN_SHIM_UNLINK_FOLDER_AT_CREATE", path)) {
        // The folder the file goes in, by the same handle or path.
        const std::string whole = path;
        Remove_With_Files(whole.substr(0, whole.rfind('/')));
    }
    const int fd = real(dirfd, name, flags, mode);
    if (fd >= 0 && fd < kMostFds) g_read_fails[fd] = Matches("QUARN_SHIM_READ_FAIL", path);
    const char* temp = std::getenv("TMPDIR");
    const bool in_temp = temp != nullptr && std::strncmp(path, temp, std::strlen(temp)) == 0;
    if (const char* shown = std::getenv("QUARN_SHIM_FILE_MODE");
        shown != nullptr && fd >= 0 && (flags & O_CREAT) != 0 && !in_temp)
        ::fchmod(fd, mode_t(std::strtol(shown, nullptr, 8)));
    if (const char* swap = std::getenv("QUARN_SHIM_LINK_AT_CREATE"); swap != nullptr && fd >= 0 && (flags & O_CREAT) != 0) {
        const std::string both = swap;
        const std::size_t colon = both.rfind(':');
        const std::string pattern = both.substr(0, colon), target = both.substr(colon + 1);
        if (fnmatch(pattern.c_str(), path, 0) == 0) {
            const std::string link = std::string(path) + ".planting";
            using Rename = int (*)(const char*, const char*);
            const auto move = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
            if (move == nullptr || symlink(target.c_str(), link.c_str()) != 0 || move(link.c_str(), path) != 0)
                std::abort();
        }
    }
    return fd;
}

extern "C" __attribute__((visibility("default"))) int open(const char* path, int flags, ...) {
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0) {
        va_list args;
        va_start(args, flags);
        mode = mode_t(va_arg(args, int));
        va_end(args);
    }
    return Open_At(AT_FDCWD, path, flags, mode);
}

extern "C" __attribute__((visibility("default"))) int openat(int dirfd, const char* path, int flags, ...) {
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0) {
        va_list args;
        va_start(args, flags);
        mode = mode_t(va_arg(args, int));
        va_end(args);
    }
    return Open_At(dirfd, path, flags, mode);
}

extern "C" __attribute__((visibility("default"))) ssize_t read(int fd, void* buf, size_t count) {
    using Entry = ssize_t (*)(int, void*, size_t);
    const auto real = reinterpret_cast<Entry>(dlsym(RTLD_NEXT, "read"));
    if (real == nullptr) std::abort();
    if (fd >= 0 && fd < kMostFds && g_read_fails[fd]) {
        errno = EIO;
        return -1;
    }
    return real(fd, buf, count);
}

extern "C" __attribute__((visibility("default"))) int close(int fd) {
    using Entry = int (*)(int);
    const auto real = reinterpret_cast<Entry>(dlsym(RTLD_NEXT, "close"));
    if (real == nullptr) std::abort();
    if (fd >= 0 && fd < kMostFds) g_read_fails[fd] = false;
    return real(fd);
}

// Streams opened by name.
static FILE* Open_Stream(const char* entry, const char* path, const char* mode) {
    using Entry = FILE* (*)(const char*, const char*);
    const auto real = reinterpret_cast<Entry>(dlsym(RTLD_NEXT, entry));
    if (real == nullptr) std::abort();
    if (Matches("QUARN_SHIM_DENY", path)) {
        errno = EACCES;
        return nullptr;
    }
    return real(path, mode);
}

extern "C" __attribute__((visibility("default"))) FILE* fopen(const char* path, const char* mode) {
    return Open_Stream("fopen", path, mode);
}

extern "C" __attribute__((visibility("default"))) FILE* fopen64(const char* path, const char* mode) {
    return Open_Stream("fopen64", path, mode);
}

// The host renames from the private folder into the outputs' folder, both
// held open.
extern "C" __attribute__((visibility("default"))) int renameat(int from_dir, const char* from, int to_dir,
                                                              const char* to) {
    using Entry = int (*)(int, const char*, int, const char*);
    const auto real = reinterpret_cast<Entry>(dlsym(RTLD_NEXT, "renameat"));
    if (real == nullptr) std::abort();
    const int n = Count_Renames();
    const char* fail = std::getenv("QUARN_SHIM_FAIL_RENAME");
    const char* fail_from = std::getenv("QUARN_SHIM_FAIL_RENAME_FROM");
    if ((fail != nullptr && std::atoi(fail) == n) || (fail_from != nullptr && n >= std::atoi(fail_from))) {
        errno = EPERM;
        return -1;
    }
    const char* kill = std::getenv("QUARN_SHIM_KILL_AT_RENAME");
    if (kill != nullptr && std::atoi(kill) == n) raise(SIGKILL);
    const char* term = std::getenv("QUARN_SHIM_TERM_AT_RENAME");
    if (term != nullptr && std::atoi(term) == n) raise(SIGTERM);
    return real(from_dir, from, to_dir, to);
}

extern "C" __attribute__((visibility("default"))) int linkat(int from_dir, const char* from, int to_dir,
                                                            const char* to, int flags) {
    using Entry = int (*)(int, const char*, int, const char*, int);
    const auto real = reinterpret_cast<Entry>(dlsym(RTLD_NEXT, "linkat"));
    if (real == nullptr) std::abort();
    if (std::getenv("QUARN_SHIM_NO_LINKS") != nullptr) {
        errno = EPERM;
        return -1;
    }
    return real(from_dir, from, to_dir, to, flags);
}

// The same calls by path, as an earlier host made them.
extern "C" __attribute__((visibility("default"))) int rename(const char* from, const char* to) {
    return renameat(AT_FDCWD, from, AT_FDCWD, to);
}

extern "C" __attribute__((visibility("default"))) int link(const char* from, const char* to) {
    return linkat(AT_FDCWD, from, AT_FDCWD, to, 0);
}

extern "C" __attribute__((visibility("default"))) int mkdir(const char* path, mode_t mode) {
    return mkdirat(AT_FDCWD, path, mode);
}

extern "C" __attribute__((visibility("default"))) int fsync(int fd) {
    using Entry = int (*)(int);
    const auto real = reinterpret_cast<Entry>(dlsym(RTLD_NEXT, "fsync"));
    if (real == nullptr) std::abort();
    static int n = 0;
    const char* kill = std::getenv("QUARN_SHIM_KILL_AT_FSYNC");
    if (kill != nullptr && std::atoi(kill) == ++n) raise(SIGKILL);
    return real(fd);
}
