// The input data file (unit 5), held as its records. A record is a line
// without its LF or CRLF ending.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quarn {

class InputFile {
public:
    // Reads the whole file. False when it cannot be opened or read.
    bool Open(const std::string& path);
    void Close();
    bool Is_Open() const { return open_; }
    // Size of the file in bytes.
    std::size_t Size() const { return size_; }

    // Back to the first record.
    void Rewind() { next_ = 0; }
    // Takes the next record; false at the end of the file.
    bool Next_Record(std::string_view& rec);
    // Puts the last record taken back, so the next read takes it again.
    void Back_Record() {
        if (next_ > 0) --next_;
    }
    bool At_End() const { return next_ >= records_.size(); }
    // Number (1-based) of the last record taken; 0 before the first.
    int Line_Number() const { return int(next_); }
    // The last record taken ("" before the first).
    std::string_view Current_Record() const {
        return next_ == 0 ? std::string_view() : std::string_view(records_[next_ - 1]);
    }

private:
    std::vector<std::string> records_;
    std::size_t next_ = 0;
    std::size_t size_ = 0;
    bool open_ = false;
};

inline InputFile Unit5;

} // namespace quarn
