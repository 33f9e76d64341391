// Output files with the pending-record model of formatted sequential writes.
#include "common/output_unit.hpp"

#include <algorithm>

namespace quarn {

bool OutputUnit::Open(const std::string& path) {
    Close();
    fp_ = std::fopen(path.c_str(), "wb");
    if (fp_ == nullptr) return false;
    path_ = path;
    rec_.clear();
    pos_ = 0;
    pending_ = false;
    return true;
}

void OutputUnit::Close() {
    if (fp_ == nullptr) return;
    if (pending_) End_Line();
    std::fclose(fp_);
    fp_ = nullptr;
    path_.clear();
    dec_ = '.';
}

void OutputUnit::Rewind() {
    if (fp_ == nullptr) return;
    rec_.clear();
    pos_ = 0;
    pending_ = false;
    std::FILE* again = std::freopen(path_.c_str(), "wb", fp_);
    fp_ = again;
}

// Writes `s` at the current column, over what stands there (a tab may have
// moved the column back) and past the end with blanks between.
void OutputUnit::Place(std::string_view s) {
    if (pos_ > rec_.size()) rec_.resize(pos_, ' ');
    const std::size_t over = std::min(s.size(), rec_.size() - pos_);
    rec_.replace(pos_, over, s.substr(0, over));
    rec_.append(s.substr(over));
    pos_ += s.size();
}

void OutputUnit::Put(const Edit& e) {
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
        Place(Render(e, dec_));
        break;
    }
}

void OutputUnit::End_Line() {
    if (fp_ != nullptr) {
        rec_.push_back('\n');
        std::fwrite(rec_.data(), 1, rec_.size(), fp_);
    }
    rec_.clear();
    pos_ = 0;
    pending_ = false;
}

} // namespace quarn
