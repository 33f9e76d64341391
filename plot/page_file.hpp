// The file a page is written to: made under a name of its own beside the
// output, written, checked, flushed to the disk and renamed into place, so
// that a failed drawing leaves an earlier page as it was and nothing else.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace quarn_plot {

class PageFile {
public:
    PageFile() = default;
    // Removes the temporary file unless it was put in place.
    ~PageFile();
    PageFile(const PageFile&) = delete;
    PageFile& operator=(const PageFile&) = delete;

    // Opens the folder of `output` and makes the temporary file in it:
    // "." + the output's name + "." + eight random hexadecimal digits +
    // ".tmp", created new (O_EXCL) and never through a symbolic link
    // (O_NOFOLLOW), drawn again while a name is taken. False and `error`
    // when it cannot be made.
    bool Open(const std::filesystem::path& output, std::string& error);
    // Writes every byte or fails; after a failure every write fails.
    bool Write(const char* data, std::size_t size);
    // Checks that every write went through, flushes the file to the disk,
    // closes it and renames it to the output: false and `error` otherwise,
    // the temporary file then removed and the output as it was.
    bool Commit(std::string& error);
    // Why a write failed ("cannot write PATH: ..."), or empty.
    std::string Write_Failure() const;
    // The temporary file's path, for messages.
    const std::filesystem::path& Temporary() const { return temporary_; }

private:
    void Drop();

    int dir_ = -1, fd_ = -1;
    int failed_ = 0;  // the errno of the first failed write
    std::filesystem::path output_, temporary_;
    std::string name_;  // the temporary file's name in its folder
};

} // namespace quarn_plot
