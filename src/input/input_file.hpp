// The input data file (unit 5), held as its bytes and read record by record
// from a cursor. A record is a line without its LF or CRLF ending; a UTF-8
// byte-order mark at the start of the file is no part of the first record.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quarn {

// The largest input data file the engine reads. A deck is a few kilobytes;
// the bound keeps a wrong name (a device, a disk image) from taking the
// machine's memory.
constexpr std::size_t kMaxInputBytes = std::size_t(64) * 1024 * 1024;

class InputFile {
public:
    enum class OpenStatus { Ok, CannotOpen, NotRegular, TooLarge, ReadFailed };

    // Reads the whole file: a regular file of at most kMaxInputBytes bytes.
    // False otherwise, with the reason in `why` when given.
    bool Open(const std::string& path, OpenStatus* why = nullptr);
    void Close();
    bool Is_Open() const { return open_; }
    // Size of the file in bytes.
    std::size_t Size() const { return bytes_.size(); }

    // Back to the first record.
    void Rewind() {
        next_ = 0;
        line_ = 0;
        current_ = 0;
    }
    // Takes the next record; false at the end of the file.
    bool Next_Record(std::string_view& rec);
    // Puts the last record taken back, so the next read takes it again.
    void Back_Record();
    bool At_End() const { return next_ >= bytes_.size(); }
    // Number (1-based) of the last record taken; 0 before the first.
    int Line_Number() const { return line_; }
    // The last record taken ("" before the first).
    std::string_view Current_Record() const {
        return line_ == 0 ? std::string_view() : Record_At(current_);
    }

private:
    std::string_view Record_At(std::size_t start) const;
    OpenStatus Load(const std::string& path);

    // No index of the records: a file of empty lines takes no more memory
    // than its bytes.
    std::string bytes_;
    std::size_t next_ = 0;     // offset of the next record
    std::size_t current_ = 0; // offset of the last record taken
    int line_ = 0;             // records taken
    bool open_ = false;
};

inline InputFile Unit5;

} // namespace quarn
