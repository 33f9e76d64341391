// Loading the input data file.
#include "input/input_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quarn {

namespace {

// Closes the descriptor on every way out of Open.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

} // namespace

bool InputFile::Open(const std::string& path, OpenStatus* why) {
    Close();
    const OpenStatus st = Load(path);
    if (why != nullptr) *why = st;
    if (st != OpenStatus::Ok) Close();
    return st == OpenStatus::Ok;
}

InputFile::OpenStatus InputFile::Load(const std::string& path) {
    // Non-blocking: opening a FIFO without a writer must not wait. The
    // type is then taken from the open file itself, not from the name; a
    // symbolic link at the name is not followed, so a link put there cannot
    // make the run read (and echo) a file its caller never named.
    Descriptor d{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW)};
    if (d.fd < 0) return OpenStatus::CannotOpen;
    struct stat st {};
    if (::fstat(d.fd, &st) != 0) return OpenStatus::CannotOpen;
    if (!S_ISREG(st.st_mode)) return OpenStatus::NotRegular;
    if (st.st_size < 0 || std::size_t(st.st_size) > kMaxInputBytes) return OpenStatus::TooLarge;

    // A file that grows while it is read is cut off by the bound as well.
    // One byte more than the size, so that the read that finds the end
    // needs no second buffer.
    std::string bytes;
    bytes.resize(std::size_t(st.st_size) + 1);
    std::size_t have = 0;
    for (;;) {
        if (have == bytes.size()) {
            if (bytes.size() > kMaxInputBytes) return OpenStatus::TooLarge;
            bytes.resize(bytes.size() + 4096 < kMaxInputBytes + 1 ? bytes.size() + 4096
                                                                  : kMaxInputBytes + 1);
        }
        const ssize_t got = ::read(d.fd, bytes.data() + have, bytes.size() - have);
        if (got < 0) {
            if (errno == EINTR) continue;
            return OpenStatus::ReadFailed;
        }
        if (got == 0) break;
        have += std::size_t(got);
    }
    if (have > kMaxInputBytes) return OpenStatus::TooLarge;
    bytes.resize(have);

    bytes_ = std::move(bytes);
    open_ = true;
    return OpenStatus::Ok;
}

void InputFile::Close() {
    bytes_.clear();
    bytes_.shrink_to_fit();
    Rewind();
    open_ = false;
}

std::string_view InputFile::Record_At(std::size_t start) const {
    std::size_t end = bytes_.find('\n', start);
    if (end == std::string::npos) end = bytes_.size();
    if (end > start && bytes_[end - 1] == '\r') --end;  // CRLF files
    // Editors that save UTF-8 may put a byte-order mark before the
    // signature; it is no part of the first record.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (start == 0 && std::string_view(bytes_).substr(0, end).starts_with(kByteOrderMark))
        start = kByteOrderMark.size();
    return std::string_view(bytes_).substr(start, end - start);
}

bool InputFile::Next_Record(std::string_view& rec) {
    if (next_ >= bytes_.size()) return false;
    current_ = next_;
    const std::size_t lf = bytes_.find('\n', next_);
    next_ = lf == std::string::npos ? bytes_.size() : lf + 1;
    ++line_;
    rec = Record_At(current_);
    return true;
}

void InputFile::Back_Record() {
    if (line_ == 0) return;
    next_ = current_;
    --line_;
    // The record before starts after the LF that ends the one before it.
    if (line_ == 0 || current_ < 2) {
        current_ = 0;
        return;
    }
    const std::size_t lf = bytes_.rfind('\n', current_ - 2);
    current_ = lf == std::string::npos ? 0 : lf + 1;
}

} // namespace quarn
