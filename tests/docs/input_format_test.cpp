// The user's guide to the input file against the reader: every keyword
// line, option line, p-y model code, section type, elastic shape and LRFD
// load category the reader knows must be documented in docs/input-format.md.
// The lists come from the readers' own tables, so a new keyword or option
// without its documentation fails here. The guide's snippets, put together
// as a reader of the guide would, must make files that run.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/load_tables.hpp"
#include "common/model_keys.hpp"
#include "common/pile_sections.hpp"
#include "docs/doc_lines.hpp"
#include "input/input_vocabulary.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

std::vector<std::string> Guide_Lines() { return Doc_Lines("input-format.md"); }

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

// ---- the guide's own snippets make runnable files ----------------------------

// The code blocks of a chapter, each as its lines between the fences.
std::vector<std::vector<std::string>> Code_Blocks(const std::vector<std::string>& chapter) {
    std::vector<std::vector<std::string>> blocks;
    bool inside = false;
    for (const std::string& line : chapter) {
        if (line.rfind("```", 0) == 0) {
            inside = !inside;
            if (inside) blocks.emplace_back();
            continue;
        }
        if (inside) blocks.back().push_back(line);
    }
    return blocks;
}

std::string Joined_Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text.append(l).append("\n");
    return text;
}

// The file a reader of the guide assembles from its snippets: the start of
// "The shape of a file" up to END OPTIONS (with `extra` options before that
// line), the 36-in drilled shaft of the section example, the soil layers
// example, then `loads` and END.
std::string Deck_From_Guide(const std::string& extra_options, const std::string& loads) {
    const std::vector<std::string> guide = Guide_Lines();
    const std::vector<std::vector<std::string>> shape = Code_Blocks(Chapter(guide, "## The shape of a file"));
    const std::vector<std::vector<std::string>> section =
        Code_Blocks(Chapter(guide, "### Example: a 36-in drilled shaft"));
    const std::vector<std::vector<std::string>> soil = Code_Blocks(Chapter(guide, "## `SOIL LAYERS`"));
    EXPECT_FALSE(shape.empty() || section.empty() || soil.empty()) << "a snippet is missing";
    if (shape.empty() || section.empty() || soil.empty()) return {};
    std::vector<std::string> head;
    for (const std::string& l : shape.front()) {
        if (l == "END OPTIONS") {
            if (!extra_options.empty()) head.push_back(extra_options);
            head.push_back(l);
            break;
        }
        head.push_back(l);
    }
    std::string deck = Joined_Lines(head);
    deck += Joined_Lines(section.front());
    deck += Joined_Lines(soil.back());
    return deck + loads + "END\n";
}

int Count_Containing(const std::vector<std::string>& lines, std::string_view text) {
    int n = 0;
    for (const std::string& l : lines) n += l.find(text) != std::string::npos ? 1 : 0;
    return n;
}

// The load line of the LOADING chapter (its snippet's second line, under
// the names of its fields) as the one load case of a file.
TEST(InputFormatGuide, ItsSnippetsMakeAPileAnalysisThatRuns) {
    const std::vector<std::vector<std::string>> blocks =
        Code_Blocks(Chapter(Guide_Lines(), "## `LOADING`"));
    ASSERT_FALSE(blocks.empty());
    const std::vector<std::string>& loading = blocks.front();
    ASSERT_EQ(loading.size(), 2u);
    const RunOutput out = Run_Input(Deck_From_Guide("", "LOADING\n1\n" + loading[1] + "\n"));
    EXPECT_EQ(out.result, 0);
    EXPECT_EQ(Count_Containing(out.report, "The analysis ended normally."), 1);
    EXPECT_EQ(Count_Containing(out.report, "Output Summary for Load Case No. 1:"), 1);
    // Nonlinear bending stiffness: the moment-curvature pass ran.
    EXPECT_EQ(Count_Containing(out.report, "Summary of Results for Nominal Moment Capacity"), 1);
}

TEST(InputFormatGuide, ItsLrfdSnippetMakesAnLrfdCheckThatRuns) {
    const std::vector<std::vector<std::string>> blocks =
        Code_Blocks(Chapter(Guide_Lines(), "## `LRFD FACTORS AND CASES`"));
    ASSERT_FALSE(blocks.empty());
    const RunOutput out = Run_Input(Deck_From_Guide("UseLRFD YES", Joined_Lines(blocks.front())));
    EXPECT_EQ(out.result, 0);
    EXPECT_EQ(Count_Containing(out.report, "LRFD Performance by Load Case Combination"), 1);
    // Both combinations of the snippet are rated, each in a row of its own.
    EXPECT_EQ(Count_Containing(out.report, "All LRFD load combinations have passed"), 1);
    int rated = 0;
    for (const std::string& l : out.report)
        rated += l.find(" Pass ") != std::string::npos && l.find("Strength I") != std::string::npos;
    EXPECT_EQ(rated, 2);
}

} // namespace
} // namespace quarn::test
