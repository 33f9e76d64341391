// The signature of an input the engine did not analyse.
#include "input_signature.hpp"

#include <cstdio>
#include <string_view>

#include "text_file.hpp"

namespace quarn_host {

// The first value of the input as the engine takes it for the signature:
// after a UTF-8 byte-order mark, the first list-directed text value (blank
// records skipped; a word up to a blank, comma or slash, or a quoted text;
// "r*" before it a repeat count), of which eight characters count. Empty
// when the file gives no value.
std::string First_Value(const std::string& bytes) {
    std::string_view b(bytes);
    if (b.substr(0, 3) == "\xEF\xBB\xBF") b.remove_prefix(3);
    std::size_t i = 0;
    auto at_record_end = [&] {
        return i >= b.size() || b[i] == '\n' ||
               (b[i] == '\r' && (i + 1 == b.size() || b[i + 1] == '\n'));
    };
    for (;;) {
        while (i < b.size() && (b[i] == ' ' || b[i] == '\t')) ++i;
        if (i >= b.size()) return {};
        if (!at_record_end()) break;
        i = b.find('\n', i);
        if (i == std::string_view::npos) return {};
        ++i;
    }
    const char c = b[i];
    if (c == ',' || c == '/') return {};
    std::string tok;
    if (c == '\'' || c == '"') {
        bool closed = false;
        for (++i; i < b.size(); ++i) {
            if (b[i] == '\r' && i + 1 < b.size() && b[i + 1] == '\n') continue;
            if (b[i] == '\n') continue;  // records of a quoted text are joined
            if (b[i] == c) {
                if (i + 1 < b.size() && b[i + 1] == c) {
                    tok += c;
                    ++i;
                    continue;
                }
                closed = true;
                break;
            }
            tok += b[i];
        }
        if (!closed) return {};  // the file ends inside the text: no value
    } else {
        while (!at_record_end() && b[i] != ' ' && b[i] != '\t' && b[i] != ',' && b[i] != '/')
            tok += b[i++];
        // A repeat count is 1 to 2147483647 in digits alone.
        const std::size_t star = tok.find('*');
        if (star != std::string::npos && star > 0 && tok.find_first_not_of("0123456789") == star) {
            long long count = 0;
            for (std::size_t k = 0; k < star && count <= 2147483647LL; ++k)
                count = count * 10 + (tok[k] - '0');
            if (count >= 1 && count <= 2147483647LL) tok.erase(0, star + 1);
        }
    }
    return tok.substr(0, 8);
}

namespace {

// The text found, printable: other bytes as \xHH.
std::string Shown(const std::string& s) {
    std::string out;
    for (unsigned char ch : s) {
        if (ch >= 0x20 && ch < 0x7f) {
            out += char(ch);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", ch);
            out += hex;
        }
    }
    return out;
}

} // namespace

bool InputStart::Signed() const { return first == "QUARNP11" || first == "QUARN-ST"; }

InputStart Read_Input_Start(int dir, const std::filesystem::path& name, std::size_t limit) {
    InputStart start;
    std::string bytes;
    if (Read_File_At(dir, name, bytes, limit) != 0) return start;
    start.read = true;
    start.first = First_Value(bytes);
    // The byte-order marks: UTF-32's little-endian one begins as UTF-16's.
    const std::string_view b(bytes);
    if (b.substr(0, 4) == std::string_view("\xFF\xFE\0\0", 4) ||
        b.substr(0, 4) == std::string_view("\0\0\xFE\xFF", 4))
        start.encoding = "UTF-32";
    else if (b.substr(0, 2) == "\xFF\xFE" || b.substr(0, 2) == "\xFE\xFF")
        start.encoding = "UTF-16";
    return start;
}

void Tell_Signature(const InputStart& start) {
    std::string found;
    if (start.read && !start.Signed()) {
        found = " (found ";
        found += start.first.empty() ? "no value" : '"' + Shown(start.first) + '"';
        if (!start.encoding.empty())
            found += "; the file is " + start.encoding + " text: save it as ASCII or UTF-8";
        found += ')';
    }
    std::fprintf(stderr,
                 "quarn-run: the signature line of the input is missing or unknown: its first "
                 "line must be QUARNP11 or QUARN-ST, in capitals%s\n",
                 found.c_str());
}

} // namespace quarn_host
