// Reading and writing a file whole and splitting it into lines: what the
// host needs to read back the engine's outputs and the input's first value,
// and to write NAMES.DAT, and to copy the input, the outputs and a kept
// previous output.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace quarn_host {

// What a read returns, instead of an errno, for a name that is no regular
// file (a pipe, a device, a folder): such a file is not read at all.
constexpr int kNotRegularFile = -1;

// The most the host reads of an output, the engine's or a previous one: far
// above what the engine writes for its largest input, and a bound on what a
// file put under an output's name can make the host take into memory.
constexpr std::size_t kMaxOutputBytes = std::size_t(1) << 30;

// The whole of a regular file of at most `limit` bytes: 0, or the errno of
// what failed (EFBIG for a longer file, of which no more than `limit` + 1
// bytes are read), or kNotRegularFile. A read that fails part way (an I/O
// error) is a failure, not a shorter file. The file is opened without
// waiting (a pipe put under its name would hold the run until someone
// writes to it) and judged by what was opened; a symbolic link is followed
// only when `follow_links` is set.
int Read_File(const std::filesystem::path& p, std::string& bytes, std::size_t limit, bool follow_links = false);
// The same for `p` in the folder open as `dir`, not through a symbolic link.
int Read_File_At(int dir, const std::filesystem::path& p, std::string& bytes, std::size_t limit);
// Why a read failed, for a message: the errno's text, or that the file is
// not a regular one.
std::string Read_Failure(int failed);

// Writes `size` bytes to `fd`, again after a short write or an interrupt:
// false (errno set, or 0 when a write took nothing: a full disk) when not
// all of them could be written.
bool Write_Full(int fd, const char* buf, std::size_t size);

// A name of the caller's own: `prefix` and `digits` (1 to 8) hexadecimal
// digits drawn at random. Where the system has no random bytes to give, the
// clock, the pid and a count stand in: the name is made with mkdir's or
// open's O_EXCL, and drawn again while taken.
std::string Drawn_Name(const std::string& prefix, std::size_t digits);

// Makes the file `p` in the folder open as `dir` and writes it whole: 0, or
// the errno of what failed (a full disk, a file size limit), for the
// message. The name must be new (O_EXCL, never through a symbolic link):
// nothing that was there is written through.
int Write_New_File_At(int dir, const std::filesystem::path& p, const std::string& bytes);

// How a copy is made: the mode the new file is created with (the umask
// applies), the mode it is then given whole (`set_mode`, when not -1: set
// on the open descriptor, never by the name, which someone may have made a
// link meanwhile), whether it is flushed to the disk before it is closed,
// and an edit of its head: the first of `edits`' texts found in the first
// kEditedHead bytes is replaced by its pair, once.
struct CopyWay {
    unsigned mode = 0600;
    int set_mode = -1;
    bool sync = false;
    const std::vector<std::pair<std::string, std::string>>* edits = nullptr;
};
// Where an edit is looked for: the engine writes the lines it is for first.
constexpr std::size_t kEditedHead = 65536;

// Copies the regular file `from` in the folder open as `from_dir` to the new
// file `to` in `to_dir` (O_EXCL, never through a symbolic link), through
// buffers of fixed size, so that no file's size sets the memory a copy
// takes: 0, or the errno of what failed (EFBIG past `limit` bytes, or
// kNotRegularFile); `reading` tells whether it was the read of `from` (or
// its open) that failed. A copy that fails leaves no file `to`.
int Copy_File_At(int from_dir, const std::filesystem::path& from, int to_dir, const std::filesystem::path& to,
                 std::size_t limit, const CopyWay& way = {}, bool* reading = nullptr);
// Whether two regular files hold the same bytes, compared through buffers
// of fixed size: 1 or 0, or -1 when either cannot be read.
int Same_Bytes_At(int dir_a, const std::filesystem::path& a, int dir_b, const std::filesystem::path& b);

// The lines of a text, without their line ends.
std::vector<std::string> Lines(const std::string& bytes);

// The text without its trailing blanks, tabs and carriage returns.
std::string Trim_Right(std::string s);

} // namespace quarn_host
