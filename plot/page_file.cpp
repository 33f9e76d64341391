// The page's file: written as quarn-run writes its outputs, through a file
// of a random name that only this process can have made, so that nobody can
// plant a link under a name it will write, and renamed only when the disk
// has the whole page.
#include "page_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "text_file.hpp"

namespace quarn_plot {

namespace {

// Names drawn before the folder is taken to refuse every new file: a name
// taken ten times in a row is no chance.
constexpr int kNameTries = 10;
constexpr std::size_t kNameDigits = 8;

std::string Why(int failed) { return std::strerror(failed); }

} // namespace

PageFile::~PageFile() { Drop(); }

void PageFile::Drop() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (dir_ >= 0) {
        if (!name_.empty()) ::unlinkat(dir_, name_.c_str(), 0);
        ::close(dir_);
    }
    dir_ = -1;
    name_.clear();
}

bool PageFile::Open(const std::filesystem::path& output, std::string& error) {
    output_ = output;
    std::filesystem::path folder = output.parent_path();
    if (folder.empty()) folder = ".";
    dir_ = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dir_ < 0) {
        error = "cannot open the folder " + folder.string() + ": " + std::strerror(errno);
        return false;
    }
    std::string prefix(1, '.');  // appended, not added: GCC 12 warns of "." + a string
    prefix += output.filename().string();
    prefix += '.';
    for (int k = 0; k < kNameTries; ++k) {
        const std::string name = quarn_host::Drawn_Name(prefix, kNameDigits) + ".tmp";
        fd_ = ::openat(dir_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            name_ = name;
            temporary_ = folder / name;
            return true;
        }
        if (errno != EEXIST) break;
    }
    error = "cannot write a page in " + folder.string() + ": " + std::strerror(errno);
    Drop();
    return false;
}

bool PageFile::Write(const char* data, std::size_t size) {
    if (fd_ < 0 || failed_ != 0) return false;
    errno = 0;
    if (quarn_host::Write_Full(fd_, data, size)) return true;
    failed_ = errno != 0 ? errno : ENOSPC;
    return false;
}

std::string PageFile::Write_Failure() const {
    return failed_ == 0 ? "" : "cannot write " + temporary_.string() + ": " + Why(failed_);
}

bool PageFile::Commit(std::string& error) {
    const auto fail = [&](int failed) {
        error = "cannot write " + temporary_.string() + ": " + Why(failed);
        Drop();
        return false;
    };
    if (fd_ < 0) return fail(EBADF);
    if (failed_ != 0) return fail(failed_);
    // A disk that takes the bytes may still fail to keep them: only a file
    // flushed and closed without an error is the page.
    if (::fsync(fd_) != 0) return fail(errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return fail(errno);
    if (::renameat(dir_, name_.c_str(), dir_, output_.filename().c_str()) != 0) {
        const int failed = errno;
        error = "cannot rename " + temporary_.string() + " to " + output_.string() + ": " + std::strerror(failed);
        Drop();
        return false;
    }
    name_.clear();
    Drop();
    return true;
}

} // namespace quarn_plot
