// Every input deck of the tests and the shipped example, run twice in one
// process, writes the same three files byte for byte (the date and time of
// the run and the measured run times aside): a table that a call writes and
// the next call does not reset shows up as a difference here.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "run_helper.hpp"

namespace quarn::test {
namespace {

namespace fs = std::filesystem;

struct Files {
    std::int32_t result = 0;
    std::string report, plot, messages;
};

// The file's bytes with the lines that hold the clock replaced by a mark.
std::string Masked(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string bytes = ss.str();
    std::string out;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size() - 1;
        const std::string_view line(bytes.data() + start, end + 1 - start);
        const bool clock = (line.find("Date:  ") != std::string_view::npos &&
                            line.find("Time:  ") != std::string_view::npos) ||
                           line.rfind("Runtime in moment-curvature computations", 0) == 0 ||
                           line.rfind("Total runtime for analysis", 0) == 0;
        out += clock ? std::string("<clock>\n") : std::string(line);
        start = end + 1;
    }
    return out;
}

// Runs the deck in `dir`, emptied first: every run has the same working
// folder, which the report names.
Files Run_Deck(const fs::path& deck, const fs::path& dir) {
    fs::remove_all(dir);
    fs::create_directory(dir);
    fs::copy_file(deck, dir / "in.dat");
    Write_File(dir / "NAMES.DAT", "in.dat\nout.rpt\nout.plt\nout.log\n");
    Files f;
    std::string err;
    f.result = Call_In(dir, 11004, 1, &err);
    f.report = Masked(dir / "out.rpt");
    f.plot = Masked(dir / "out.plt");
    f.messages = Masked(dir / "out.log");
    return f;
}

std::vector<fs::path> Decks() {
    std::vector<fs::path> decks;
    const fs::path fixtures = QUARN_FIXTURES_DIR;
    for (const fs::path& root : {fixtures, fixtures.parent_path().parent_path() / "examples"})
        for (const auto& e : fs::recursive_directory_iterator(root))
            if (e.is_regular_file() && e.path().extension() == ".qin") decks.push_back(e.path());
    std::sort(decks.begin(), decks.end());
    return decks;
}

TEST(RepeatRuns, EveryDeckRunTwiceInOneProcessWritesTheSameFiles) {
    const std::vector<fs::path> decks = Decks();
    ASSERT_GE(decks.size(), 60u);
    TempDir tmp;
    const fs::path dir = tmp.path() / "run";
    std::vector<Files> first;
    for (const fs::path& d : decks) first.push_back(Run_Deck(d, dir));
    // The second pass in the reverse order: each deck now follows another.
    for (std::size_t k = decks.size(); k-- > 0;) {
        SCOPED_TRACE(decks[k].string());
        const Files again = Run_Deck(decks[k], dir);
        EXPECT_EQ(again.result, first[k].result);
        EXPECT_TRUE(again.report == first[k].report) << "the report differs";
        EXPECT_TRUE(again.plot == first[k].plot) << "the plot file differs";
        EXPECT_TRUE(again.messages == first[k].messages) << "the message file differs";
    }
}

} // namespace
} // namespace quarn::test
