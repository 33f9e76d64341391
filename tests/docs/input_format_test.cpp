// The user's guide to the input file against the reader: every keyword
// line, option line, p-y model code, section type, elastic shape and LRFD
// load category the reader knows must be documented in docs/input-format.md.
// The lists come from the readers' own tables, so a new keyword or option
// without its documentation fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/load_tables.hpp"
#include "common/model_keys.hpp"
#include "common/pile_sections.hpp"
#include "input/input_vocabulary.hpp"
#include "report_lines.hpp"

namespace quarn::test {
namespace {

std::vector<std::string> Guide_Lines() {
    std::ifstream in(std::string(QUARN_DOCS_DIR) + "/input-format.md");
    EXPECT_TRUE(in.good()) << "docs/input-format.md cannot be read";
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

int Heading_Level(const std::string& line) {
    std::size_t n = 0;
    while (n < line.size() && line[n] == '#') ++n;
    return n > 0 && n < line.size() && line[n] == ' ' ? int(n) : 0;
}

// The lines under the first heading that starts with `heading` (its "#"s
// included), up to the next heading of the same or a higher level.
std::vector<std::string> Chapter(const std::vector<std::string>& guide, std::string_view heading) {
    std::vector<std::string> body;
    int level = 0;
    for (const std::string& line : guide) {
        const int l = Heading_Level(line);
        if (level == 0) {
            if (l > 0 && line.rfind(heading, 0) == 0) level = l;
            continue;
        }
        if (l > 0 && l <= level) break;
        body.push_back(line);
    }
    EXPECT_GT(level, 0) << "no heading " << heading;
    return body;
}

// The pieces joined (appended one by one: g++ 12 warns falsely on chains of
// string additions).
std::string Join(std::initializer_list<std::string_view> pieces) {
    std::string s;
    for (std::string_view p : pieces) s.append(p);
    return s;
}

bool Has_Row(const std::vector<std::string>& lines, const std::string& start) {
    return Find_Prefix(lines, start) >= 0;
}

TEST(InputFormatGuide, GivesEveryKeywordASectionOfItsOwn) {
    const std::vector<std::string> guide = Guide_Lines();
    const std::vector<std::string_view> keywords = Keyword_Lines();
    ASSERT_FALSE(keywords.empty());
    for (std::string_view k : keywords) {
        const std::string quoted = Join({"`", k, "`"});
        bool found = false;
        for (const std::string& line : guide)
            found = found || (Heading_Level(line) == 2 && line.find(quoted) != std::string::npos);
        EXPECT_TRUE(found) << "no \"## \" heading names the keyword line " << quoted;
        EXPECT_TRUE(Has_Row(guide, Join({"| ", quoted, " |"})))
            << "the keyword table has no row for " << quoted;
    }
}

TEST(InputFormatGuide, ListsEveryOptionLineAsWritten) {
    const std::vector<std::string> options = Chapter(Guide_Lines(), "## `OPTIONS`");
    const std::vector<std::string> lines = Option_Lines();
    ASSERT_FALSE(lines.empty());
    for (const std::string& o : lines)
        EXPECT_TRUE(Has_Row(options, Join({"| `", o, "` |"})))
            << "the OPTIONS tables have no row for `" << o << "`";
}

TEST(InputFormatGuide, DescribesEveryPYModelCodeWithItsKey) {
    Fill_Model_Keys();
    const std::vector<std::string> soil = Chapter(Guide_Lines(), "## `SOIL LAYERS`");
    const std::vector<int> codes = Soil_Model_Codes();
    ASSERT_FALSE(codes.empty());
    for (int code : codes) {
        const std::string row =
            Join({"| ", std::to_string(code), " | `", Keys.SoilModelKeys(code).trimmed(), "` |"});
        EXPECT_TRUE(Has_Row(soil, row)) << "the p-y model table has no row " << row;
    }
}

// A table of codes in one chapter: every code has a row of its own.
struct CodeTable {
    const char* heading;
    std::vector<int> codes;
};

TEST(InputFormatGuide, DescribesEverySectionFormShapeAndLoadCategory) {
    const std::vector<std::string> guide = Guide_Lines();
    std::vector<int> types;
    for (int t = kSectRectangularConcrete; t <= kSectAISCWeak; ++t) types.push_back(t);
    types.push_back(-kSectUserCurves);  // curves given against curvature
    std::vector<int> shapes;
    for (int s = kShapeRectangular; s <= kShapeGeneral; ++s) shapes.push_back(s);
    std::vector<int> categories;
    for (int c = 1; c <= kNumLRFDCategories; ++c) categories.push_back(c);

    const CodeTable tables[] = {
        {"### Section types", types},
        {"### Shapes of elastic sections", shapes},
        {"## `LRFD LOADS`", categories},
    };
    for (const CodeTable& t : tables) {
        const std::vector<std::string> chapter = Chapter(guide, t.heading);
        for (int code : t.codes)
            EXPECT_TRUE(Has_Row(chapter, Join({"| ", std::to_string(code), " |"})))
                << t.heading << " has no row for code " << code;
    }
}

} // namespace
} // namespace quarn::test
