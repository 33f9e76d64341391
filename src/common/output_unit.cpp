// Output files with the pending-record model of formatted sequential writes.
#include "common/output_unit.hpp"

#include <fcntl.h>
#include <stdio_ext.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

namespace quarn {

namespace {

// Every output is opened without following a symbolic link at its name and
// without waiting: a link put under an output's name, or a pipe, could
// otherwise have the run write into a file it never named, or hang. The
// stream is given blocking writes once open.
constexpr int kWriteFlags = O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;

std::FILE* Stream_Of(int fd) {
    const int fl = ::fcntl(fd, F_GETFL);
    if (fl != -1) ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
    std::FILE* fp = ::fdopen(fd, "wb");
    if (fp == nullptr) ::close(fd);
    return fp;
}

// The file `path` opened for writing from its start, emptied: nullptr, with
// errno set, when it cannot be.
std::FILE* Open_Afresh(const std::string& path) {
    const int fd = ::open(path.c_str(), kWriteFlags | O_CREAT | O_TRUNC, 0666);
    return fd < 0 ? nullptr : Stream_Of(fd);
}

} // namespace

bool OutputUnit::Open(const std::string& path) {
    Close();
    fp_ = Open_Afresh(path);
    if (fp_ == nullptr) return false;
    path_ = path;
    created_ = false;
    Clear_Write_Failure();
    rec_.clear();
    pos_ = 0;
    pending_ = false;
    non_finite_ = 0;
    return true;
}

bool OutputUnit::Create(const std::string& path) {
    Close();
    // Non-blocking, so that a FIFO without a reader fails instead of
    // waiting for ever; the flag is cleared once the file is open.
    constexpr int kFlags = kWriteFlags;
    bool created = false;
    int fd = ::open(path.c_str(), kFlags);
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(path.c_str(), kFlags | O_CREAT | O_EXCL, 0666);
        created = fd >= 0;
        if (fd < 0 && errno == EEXIST) fd = ::open(path.c_str(), kFlags);
    }
    if (fd < 0) return false;
    fp_ = Stream_Of(fd);
    if (fp_ == nullptr) {
        if (created) ::unlink(path.c_str());
        return false;
    }
    path_ = path;
    created_ = created;
    Clear_Write_Failure();
    rec_.clear();
    pos_ = 0;
    pending_ = false;
    non_finite_ = 0;
    return true;
}

bool OutputUnit::Truncate() {
    if (fp_ == nullptr) return false;
    struct stat st {};
    const int fd = ::fileno(fp_);
    if (::fstat(fd, &st) != 0) return false;
    // A device or a pipe has nothing to empty.
    if (!S_ISREG(st.st_mode)) return true;
    return ::ftruncate(fd, 0) == 0;
}

void OutputUnit::Abandon() {
    if (fp_ == nullptr) return;
    std::fclose(fp_);
    fp_ = nullptr;
    if (created_) ::unlink(path_.c_str());
    created_ = false;
    path_.clear();
    rec_.clear();
    pos_ = 0;
    pending_ = false;
    dec_ = '.';
}

void OutputUnit::Close() {
    if (fp_ == nullptr) return;
    // Closing is not a write: a pending record reaches the file even while muted.
    if (pending_) Write_Record();
    // A failed unit's buffer was dropped, so this only lets the descriptor go.
    errno = 0;
    const bool closed = std::fclose(fp_) == 0;
    fp_ = nullptr;
    if (!closed && !failed_) Mark_Failed(errno);
    created_ = false;
    path_.clear();
    dec_ = '.';
}

void OutputUnit::Rewind() {
    if (fp_ == nullptr) return;
    rec_.clear();
    pos_ = 0;
    pending_ = false;
    non_finite_ = 0;
    // Closed and opened again rather than reopened: a freopen that fails
    // leaves its stream allocated with nothing left to free it by. Without a
    // new stream nothing more of the run reaches the file; with one, the
    // file starts afresh and what failed before is gone from it.
    std::fclose(fp_);
    fp_ = Open_Afresh(path_);
    if (fp_ == nullptr) {
        if (!failed_) Mark_Failed(errno);
    } else {
        Clear_Write_Failure();
    }
}

bool OutputUnit::Flush() {
    if (fp_ != nullptr && !failed_) {
        errno = 0;
        if (std::fflush(fp_) != 0) Mark_Failed(errno);
    }
    return !failed_;
}

void OutputUnit::Clear_Write_Failure() {
    failed_ = false;
    failed_path_.clear();
    failed_errno_ = 0;
}

void OutputUnit::Mark_Failed(int err) {
    failed_ = true;
    failed_path_ = path_;
    failed_errno_ = err;
    // Whatever is left in the buffer would only be tried again at close.
    if (fp_ != nullptr) __fpurge(fp_);
}

// Writes `s` at the current column, over what stands there (a tab may have
// moved the column back) and past the end with blanks between.
void OutputUnit::Place(std::string_view s) {
    if (pos_ >= rec_.size()) {
        rec_.resize(pos_, ' ');
        rec_.append(s);
    } else {
        const std::size_t over = std::min(s.size(), rec_.size() - pos_);
        rec_.replace(pos_, over, s.substr(0, over));
        rec_.append(s.substr(over));
    }
    pos_ += s.size();
}

void OutputUnit::Count_If_Non_Finite(const Edit& e) {
    if (muted_ > 0) return;
    if ((e.kind == Edit::Kind::Fixed || e.kind == Edit::Kind::FixedMin ||
         e.kind == Edit::Kind::Exp || e.kind == Edit::Kind::Sci) &&
        !std::isfinite(e.rval))
        ++non_finite_;
}

void OutputUnit::Put(const Edit& e) {
    if (muted_ > 0) return;
    pending_ = true;
    switch (e.kind) {
    case Edit::Kind::Skip:
        pos_ += std::size_t(e.n > 0 ? e.n : 0);
        break;
    case Edit::Kind::Tab:
        pos_ = std::size_t(e.n > 1 ? e.n - 1 : 0);
        break;
    case Edit::Kind::Text:
        Place(e.text);
        break;
    default:
        Count_If_Non_Finite(e);
        // At the end of the record (the usual case) the field is rendered
        // straight into it; after a tab back it goes over what stands there.
        if (pos_ >= rec_.size()) {
            rec_.resize(pos_, ' ');
            Render_Append(e, dec_, rec_);
            pos_ = rec_.size();
        } else {
            field_.clear();
            Render_Append(e, dec_, field_);
            Place(field_);
        }
        break;
    }
}

void OutputUnit::End_Line() {
    if (muted_ == 0) Write_Record();
}

void OutputUnit::Write_Record() {
    if (fp_ != nullptr && !failed_) {
        rec_.push_back('\n');
        errno = 0;
        if (std::fwrite(rec_.data(), 1, rec_.size(), fp_) != rec_.size()) Mark_Failed(errno);
    }
    rec_.clear();
    pos_ = 0;
    pending_ = false;
}

} // namespace quarn
