// A number a run produces is printed, never a run of asterisks: every field
// whose value a run does not bound has a format that holds it. The reports
// of every example and every fixture deck are scanned for a run of three
// or more '*' outside the boxes' title lines (which begin and end with
// them). Decks that push a family of fields: report/stars_minus_1000 (a
// value of -1000 fills the fixed layouts of the tables and echoes with its
// sign: loading echo, node table, summary table) and
// report/stars_head_moment (a head moment of -1E9 in-lb in the head
// conditions' F12.1).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "run_helper.hpp"

namespace quarn::test {
namespace {

namespace fs = std::filesystem;

std::string Read_All(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A value that is not a number or infinite has no digits to hold: the decks
// that make one on purpose are left out.
bool Makes_Non_Finite_Values(const std::string& name) {
    for (const char* word : {"non_finite", "not_finite", "not_a_number"})
        if (name.find(word) != std::string::npos) return true;
    return false;
}

// The report lines holding a field printed as stars.
std::vector<std::string> Star_Fields(const std::vector<std::string>& report) {
    std::vector<std::string> found;
    for (const std::string& line : report) {
        if (line.find("***") == std::string::npos) continue;
        const auto first = line.find_first_not_of(' ');
        const auto last = line.find_last_not_of(' ');
        if (line[first] == '*' && line[last] == '*') continue;  // a box title or rule
        found.push_back(line);
    }
    return found;
}

TEST(NoStars, EveryDeckPrintsItsNumbers) {
    std::vector<std::pair<std::string, fs::path>> decks;
    for (const char* dir : {QUARN_EXAMPLES_DIR, QUARN_FIXTURES_DIR})
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            if (entry.is_regular_file() && entry.path().extension() == ".qin")
                decks.emplace_back(fs::relative(entry.path(), dir).string(), entry.path());
    std::sort(decks.begin(), decks.end());
    ASSERT_GT(decks.size(), 100u);
    for (const auto& [name, path] : decks) {
        if (Makes_Non_Finite_Values(name)) continue;
        const RunOutput out = Run_Input(Read_All(path));
        for (const std::string& line : Star_Fields(out.report)) ADD_FAILURE() << name << ": " << line;
    }
}

} // namespace
} // namespace quarn::test
