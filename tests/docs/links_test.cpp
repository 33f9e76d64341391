// The links of the README and the guides: every relative link leads to a
// file that exists, and every "#anchor" to a heading of its page, by the
// anchors a Markdown viewer makes of headings (lower case, punctuation
// dropped, blanks made hyphens, a repeated heading numbered -1, -2...).
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "docs/doc_lines.hpp"

namespace quarn::test {
namespace {

namespace fs = std::filesystem;

// The anchor of a heading's text.
std::string Anchor_Of(const std::string& heading) {
    // Punctuation outside ASCII that the guides use: dashes, middle dot.
    static const std::vector<std::string> dropped = {"\u2014", "\u2013", "\u00b7"};
    std::string text = heading;
    for (const std::string& d : dropped)
        for (auto at = text.find(d); at != std::string::npos; at = text.find(d)) text.erase(at, d.size());
    std::string anchor;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x80 || std::isalnum(c) || c == '_' || c == '-')
            anchor += char(std::tolower(c));
        else if (c == ' ')
            anchor += '-';
    }
    return anchor;
}

// The anchors of a page's headings, fenced code left out.
std::set<std::string> Anchors_Of(const fs::path& page) {
    std::set<std::string> anchors;
    std::map<std::string, int> seen;
    std::istringstream in(Read_Text(page));
    bool fenced = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("```", 0) == 0) fenced = !fenced;
        if (fenced) continue;
        std::size_t n = 0;
        while (n < line.size() && line[n] == '#') ++n;
        if (n == 0 || n > 6 || n >= line.size() || line[n] != ' ') continue;
        std::string text = line.substr(n + 1);
        while (!text.empty() && text.back() == ' ') text.pop_back();
        const std::string base = Anchor_Of(text);
        const int k = seen[base]++;
        anchors.insert(k == 0 ? base : base + "-" + std::to_string(k));
    }
    return anchors;
}

std::vector<fs::path> Pages() {
    const fs::path docs = QUARN_DOCS_DIR;
    const fs::path root = docs.parent_path();
    std::vector<fs::path> pages = {root / "README.md", root / "examples" / "README.md"};
    for (const auto& e : fs::directory_iterator(docs))
        if (e.path().extension() == ".md") pages.push_back(e.path());
    return pages;
}

TEST(GuideLinks, LeadToFilesAndHeadingsThatExist) {
    const std::regex link(R"(\]\(([^()\s]+)\))");
    int checked = 0;
    for (const fs::path& page : Pages()) {
        const std::string text = Read_Text(page);
        for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it) {
            const std::string target = (*it)[1];
            if (target.rfind("http://", 0) == 0 || target.rfind("https://", 0) == 0) continue;
            const auto hash = target.find('#');
            const std::string file = target.substr(0, hash);
            const fs::path to = file.empty() ? page : page.parent_path() / file;
            SCOPED_TRACE(page.filename().string() + ": " + target);
            ++checked;
            ASSERT_TRUE(fs::exists(to)) << "no file " << to;
            if (hash == std::string::npos) continue;
            EXPECT_TRUE(Anchors_Of(to).contains(target.substr(hash + 1))) << "no heading of that anchor";
        }
    }
    EXPECT_GT(checked, 20);
}

// The anchors themselves: a heading with code, an em dash, a Greek letter.
TEST(GuideLinks, AnchorsFollowTheViewersRule) {
    EXPECT_EQ(Anchor_Of("Input error 27 \u2014 result 127"), "input-error-27--result-127");
    EXPECT_EQ(Anchor_Of("`PILE PUSHOVER ANALYSIS  DATA`"), "pile-pushover-analysis--data");
    EXPECT_EQ(Anchor_Of("`TIP SHEAR`, `TIP MOMENT`, `SIDE RESISTANCE`"), "tip-shear-tip-moment-side-resistance");
    EXPECT_EQ(Anchor_Of("The default k of sand, API sand and cemented c-\u03c6 soil"),
              "the-default-k-of-sand-api-sand-and-cemented-c-\u03c6-soil");
}

} // namespace
} // namespace quarn::test
