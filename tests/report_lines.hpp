// Lookups in the lines a run wrote (report, plot or messages), and the
// layout pieces the tests build their expected report lines from.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace quarn::test {

// The index of the first line equal to `text`, or -1.
inline int Find_Line(const std::vector<std::string>& lines, const std::string& text) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == text) return int(i);
    return -1;
}

inline bool Has_Line(const std::vector<std::string>& lines, const std::string& text) {
    return Find_Line(lines, text) >= 0;
}

// The index of the first line at or after `from` that starts with `prefix`,
// or -1.
inline int Find_Prefix(const std::vector<std::string>& lines, const std::string& prefix,
                       int from = 0) {
    for (int i = from > 0 ? from : 0; i < int(lines.size()); ++i)
        if (lines[std::size_t(i)].rfind(prefix, 0) == 0) return i;
    return -1;
}

inline int Count_Lines_Starting(const std::vector<std::string>& lines, const std::string& start) {
    int n = 0;
    for (const std::string& l : lines) n += l.rfind(start, 0) == 0;
    return n;
}

// The index where `block` first stands as consecutive lines, or -1; an
// empty block stands at 0.
inline int Find_Lines(const std::vector<std::string>& lines,
                      const std::vector<std::string>& block) {
    for (std::size_t i = 0; i + block.size() <= lines.size(); ++i) {
        bool same = true;
        for (std::size_t k = 0; k < block.size() && same; ++k) same = lines[i + k] == block[k];
        if (same) return int(i);
    }
    return -1;
}

inline bool Has_Lines(const std::vector<std::string>& lines,
                      const std::vector<std::string>& block) {
    return Find_Lines(lines, block) >= 0;
}

// `text` starting in column `column` (1-based) of `line`, which is cut or
// padded with blanks to reach it.
inline std::string At(int column, const std::string& text, std::string line = "") {
    line.resize(std::size_t(column - 1), ' ');
    return line + text;
}

// A section heading of the report: a blank line, a rule of 80 dashes, the
// title centred, a rule and a blank line.
inline std::vector<std::string> Heading(const std::string& title) {
    return {"", std::string(80, '-'), At(41 - int(title.size()) / 2, title), std::string(80, '-'),
            ""};
}

inline std::vector<std::string> Join(std::vector<std::string> a,
                                     const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Pieces joined with `gap` blanks between them.
inline std::string Columns(const std::vector<std::string>& pieces, int gap) {
    std::string line;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) line += std::string(std::size_t(gap), ' ');
        line += pieces[i];
    }
    return line;
}

} // namespace quarn::test
