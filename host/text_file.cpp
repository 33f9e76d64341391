// Reading and writing a file whole, and splitting a text into lines.
#include "text_file.hpp"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace quarn_host {

namespace {

// Reads the open file `fd` whole, when it is a regular file of at most
// `limit` bytes, and closes it.
int Read_Open_File(int fd, std::string& bytes, std::size_t limit) {
    bytes.clear();
    struct stat st {};
    const int unfit = ::fstat(fd, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : kNotRegularFile;
    if (unfit != 0) {
        ::close(fd);
        return unfit;
    }
    // Opened without waiting; a regular file is then read as any other.
    const int fl = ::fcntl(fd, F_GETFL);
    if (fl != -1) ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
    char buf[65536];
    // The size fstat gave can change under the read: the bound is on what is
    // read, one byte past the limit telling a longer file.
    for (;;) {
        const std::size_t room = limit + 1 - bytes.size();
        const ssize_t n = ::read(fd, buf, room < sizeof buf ? room : sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int failed = errno;
            ::close(fd);
            bytes.clear();
            return failed;
        }
        bytes.append(buf, std::size_t(n));
        if (bytes.size() > limit) {
            ::close(fd);
            bytes.clear();
            return EFBIG;
        }
    }
    ::close(fd);
    return 0;
}

} // namespace

// O_NONBLOCK makes the open of a pipe return at once; on a regular file it
// changes nothing.
int Read_File(const std::filesystem::path& p, std::string& bytes, std::size_t limit, bool follow_links) {
    bytes.clear();
    const int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (follow_links ? 0 : O_NOFOLLOW));
    if (fd < 0) return errno;
    return Read_Open_File(fd, bytes, limit);
}

int Read_File_At(int dir, const std::filesystem::path& p, std::string& bytes, std::size_t limit) {
    bytes.clear();
    const int fd = ::openat(dir, p.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return errno;
    return Read_Open_File(fd, bytes, limit);
}

namespace {

// The regular file `p` in `dir` opened for reading (never through a link,
// without waiting, then blocking): the descriptor, or -1 with `failed` set.
int Open_Regular_At(int dir, const std::filesystem::path& p, int& failed, struct stat& st) {
    const int fd = ::openat(dir, p.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        failed = errno;
        return -1;
    }
    failed = ::fstat(fd, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : kNotRegularFile;
    if (failed != 0) {
        ::close(fd);
        return -1;
    }
    const int fl = ::fcntl(fd, F_GETFL);
    if (fl != -1) ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
    return fd;
}

// Reads up to `size` bytes, fewer only at the end of the file: the count,
// or -1 with errno set.
ssize_t Read_Full(int fd, char* buf, std::size_t size) {
    std::size_t have = 0;
    while (have < size) {
        const ssize_t n = ::read(fd, buf + have, size - have);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        have += std::size_t(n);
    }
    return ssize_t(have);
}

constexpr std::size_t kCopyBuffer = 65536;

} // namespace

int Copy_File_At(int from_dir, const std::filesystem::path& from, int to_dir, const std::filesystem::path& to,
                 std::size_t limit, const CopyWay& way, bool* reading) {
    int failed = 0;
    bool read_side = true;
    struct stat st {};
    const int in = Open_Regular_At(from_dir, from, failed, st);
    if (reading != nullptr) *reading = true;
    if (in < 0) return failed;
    if (std::uintmax_t(st.st_size) > limit) {
        ::close(in);
        return EFBIG;
    }
    const int out = ::openat(to_dir, to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, way.mode);
    if (out < 0) {
        failed = errno;
        ::close(in);
        if (reading != nullptr) *reading = false;
        return failed;
    }
    static char buf[kCopyBuffer];
    std::size_t copied = 0;
    bool head = way.edits != nullptr;
    for (;;) {
        const ssize_t n = Read_Full(in, buf, head ? kEditedHead : sizeof buf);
        if (n < 0) {
            failed = errno;
            break;
        }
        if (n == 0) break;
        copied += std::size_t(n);
        if (copied > limit) {
            failed = EFBIG;
            break;
        }
        bool written = false;
        if (head) {
            head = false;
            std::string text(buf, std::size_t(n));
            for (const auto& [find, put] : *way.edits) {
                const std::size_t at = text.find(find);
                if (at == std::string::npos) continue;
                text.replace(at, find.size(), put);
                read_side = false;
                written = true;
                if (!Write_Full(out, text.data(), text.size())) failed = errno != 0 ? errno : EIO;
                break;
            }
            if (failed != 0) break;
        }
        if (!written) {
            read_side = false;
            if (!Write_Full(out, buf, std::size_t(n))) {
                failed = errno != 0 ? errno : EIO;
                break;
            }
        }
        read_side = true;
    }
    ::close(in);
    // A mode the file system refuses leaves the copy with the one it was
    // made with, no wider: the copy is kept all the same.
    if (failed == 0 && way.set_mode >= 0) (void)::fchmod(out, mode_t(way.set_mode));
    if (failed == 0 && way.sync && ::fsync(out) != 0) {
        failed = errno;
        read_side = false;
    }
    if (::close(out) != 0 && failed == 0) {
        failed = errno;
        read_side = false;
    }
    if (failed != 0) ::unlinkat(to_dir, to.c_str(), 0);
    if (reading != nullptr) *reading = failed == 0 || read_side;
    return failed;
}

int Same_Bytes_At(int dir_a, const std::filesystem::path& a, int dir_b, const std::filesystem::path& b) {
    int failed = 0;
    struct stat sa {}, sb {};
    const int fa = Open_Regular_At(dir_a, a, failed, sa);
    if (fa < 0) return -1;
    const int fb = Open_Regular_At(dir_b, b, failed, sb);
    if (fb < 0) {
        ::close(fa);
        return -1;
    }
    int same = sa.st_size == sb.st_size ? 1 : 0;
    static char ba[kCopyBuffer], bb[kCopyBuffer];
    while (same == 1) {
        const ssize_t na = Read_Full(fa, ba, sizeof ba);
        const ssize_t nb = Read_Full(fb, bb, sizeof bb);
        if (na < 0 || nb < 0) {
            same = -1;
            break;
        }
        if (na != nb || std::memcmp(ba, bb, std::size_t(na)) != 0) same = 0;
        if (na == 0) break;
    }
    ::close(fa);
    ::close(fb);
    return same;
}

std::string Read_Failure(int failed) {
    return failed == kNotRegularFile ? "it is not a regular file" : std::strerror(failed);
}

bool Write_Full(int fd, const char* buf, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, buf + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

std::string Drawn_Name(const std::string& prefix, std::size_t digits) {
    assert(digits >= 1 && digits <= 8);
    static std::uint32_t count = 0;
    std::uint32_t draw = 0;
    if (::getrandom(&draw, sizeof draw, GRND_NONBLOCK) != ssize_t(sizeof draw)) {
        struct timespec now {};
        ::clock_gettime(CLOCK_REALTIME, &now);
        draw = std::uint32_t(now.tv_nsec) ^ (std::uint32_t(::getpid()) << 9) ^ (++count * 0x9E3779B9u);
    }
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", unsigned(draw));
    return prefix + (hex + (8 - digits));
}

int Write_New_File_At(int dir, const std::filesystem::path& p, const std::string& bytes) {
    const int fd = ::openat(dir, p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    errno = 0;
    if (!Write_Full(fd, bytes.data(), bytes.size())) {
        const int failed = errno != 0 ? errno : ENOSPC;  // a write of nothing: the disk is full
        ::close(fd);
        return failed;
    }
    return ::close(fd) == 0 ? 0 : errno;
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

} // namespace quarn_host
