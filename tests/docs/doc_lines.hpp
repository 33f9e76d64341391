// The lines of one of the user's guides in docs/, for the tests that hold a
// guide to the code's own tables, its text as words, the whole text of a
// file, and a deck with one line replaced.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quarn::test {

inline std::vector<std::string> Doc_Lines(const std::string& name) {
    std::ifstream in(std::string(QUARN_DOCS_DIR) + "/" + name);
    EXPECT_TRUE(in.good()) << "docs/" << name << " cannot be read";
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The bytes of the file at `path`, as they stand.
inline std::string Read_Text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << path.string() << " cannot be read";
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// `text` with its one line `from` replaced by `to` (a test of a missing
// line would pass for the wrong reason).
inline std::string Replace_Line(const std::string& text, const std::string& from, const std::string& to) {
    const std::string line = "\n" + from + "\n";
    const auto at = text.find(line);
    EXPECT_NE(at, std::string::npos) << "no line " << from;
    if (at == std::string::npos) return text;
    EXPECT_EQ(text.find(line, at + 1), std::string::npos) << "the line " << from << " repeats";
    return text.substr(0, at) + "\n" + to + "\n" + text.substr(at + line.size());
}

// The text of a guide, its lines joined by single blanks.
inline std::string Page_Text(const std::string& name) {
    std::string s;
    for (const std::string& l : Doc_Lines(name)) {
        std::istringstream in(l);
        for (std::string w; in >> w;) s += w + " ";
    }
    return s;
}

} // namespace quarn::test
