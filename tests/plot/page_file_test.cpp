// The file a page is written to: a temporary file of a random name beside
// the output, made new, renamed into place only when committed whole, and
// removed otherwise.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "page_file.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

namespace fs = std::filesystem;

std::string Read_Text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::size_t Files_In(const fs::path& dir) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
    return n;
}

// Names nobody can guess: eight random hexadecimal digits, a new draw for
// each file, none the same over a hundred.
TEST(PageFile, TemporaryNamesAreDrawnAtRandom) {
    TempDir dir;
    const fs::path output = dir.path() / "page.svg";
    std::set<std::string> names;
    const std::regex form(R"(\.page\.svg\.[0-9a-f]{8}\.tmp)");
    for (int k = 0; k < 100; ++k) {
        quarn_plot::PageFile file;
        std::string error;
        ASSERT_TRUE(file.Open(output, error)) << error;
        const std::string name = file.Temporary().filename().string();
        EXPECT_TRUE(std::regex_match(name, form)) << name;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file.Temporary())));
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 100u);
    // Each was removed when its file was dropped uncommitted.
    EXPECT_EQ(Files_In(dir.path()), 0u);
}

// A committed page replaces the earlier one and leaves nothing else; one
// dropped or failed leaves the earlier page as it was.
TEST(PageFile, OnlyAWholePageReplacesTheEarlierOne) {
    TempDir dir;
    const fs::path output = dir.path() / "page.pdf";
    Write_File(output, "earlier");
    {
        quarn_plot::PageFile file;
        std::string error;
        ASSERT_TRUE(file.Open(output, error)) << error;
        ASSERT_TRUE(file.Write("half", 4));
    }
    EXPECT_EQ(Read_Text(output), "earlier");
    EXPECT_EQ(Files_In(dir.path()), 1u);

    quarn_plot::PageFile file;
    std::string error;
    ASSERT_TRUE(file.Open(output, error)) << error;
    ASSERT_TRUE(file.Write("new page", 8));
    ASSERT_TRUE(file.Commit(error)) << error;
    EXPECT_EQ(Read_Text(output), "new page");
    EXPECT_EQ(Files_In(dir.path()), 1u);
    EXPECT_TRUE(file.Write_Failure().empty());
}

} // namespace
} // namespace quarn::test
