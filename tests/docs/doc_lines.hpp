// The lines of one of the user's guides in docs/, for the tests that hold a
// guide to the code's own tables, and the whole text of a file.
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

} // namespace quarn::test
