// Loading the input data file.
#include "input/input_file.hpp"

#include <cstdio>

namespace quarn {

bool InputFile::Open(const std::string& path) {
    Close();
    std::FILE* fp = std::fopen(path.c_str(), "rb");
    if (fp == nullptr) return false;
    std::string bytes;
    char buf[65536];
    std::size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, fp)) > 0) bytes.append(buf, got);
    const bool bad = std::ferror(fp) != 0;
    std::fclose(fp);
    if (bad) return false;

    size_ = bytes.size();
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::size_t stop = end;
        if (stop > start && bytes[stop - 1] == '\r') --stop;  // CRLF files
        records_.emplace_back(bytes, start, stop - start);
        start = end + 1;
    }
    open_ = true;
    return true;
}

void InputFile::Close() {
    records_.clear();
    next_ = 0;
    size_ = 0;
    open_ = false;
}

bool InputFile::Next_Record(std::string_view& rec) {
    if (next_ >= records_.size()) return false;
    rec = records_[next_++];
    return true;
}

} // namespace quarn
