// The guide to errors and warnings against the engine's catalogues: every
// input error, runtime error and warning number the engine can raise has its
// entry in docs/errors.md, under its own chapter, and every entry names a
// number that exists. The lists come from common/error_numbers.hpp and the
// warning catalogue, so a new number without its entry fails here, and so
// does an entry left behind by a number that is gone.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "common/error_numbers.hpp"
#include "common/warning_register.hpp"
#include "docs/doc_lines.hpp"

namespace quarn::test {
namespace {

std::vector<std::string> Errors_Doc_Lines() { return Doc_Lines("errors.md"); }

enum class Kind { Input, Runtime, Warning };

// One entry: "### Input error n — result r[ (...)][ — own check]", or
// "### Runtime error n ...", "### Warning n — result -n"; an entry without
// a result of its own reads "### Input error n — not fatal".
struct Entry {
    Kind kind;
    int number;
    bool has_result;
    int result;
    std::string chapter;  // the "## " heading above it
    std::vector<std::string> body;
};

std::vector<Entry> Entries() {
    const std::regex heading(
        R"(^### (Input error|Runtime error|Warning) (\d+)(?: — result (-?\d+))?(.*)$)");
    std::vector<Entry> entries;
    std::string chapter;
    bool in_entry = false;
    for (const std::string& line : Errors_Doc_Lines()) {
        if (line.rfind("## ", 0) == 0) {
            chapter = line.substr(3);
            in_entry = false;
            continue;
        }
        if (line.rfind("### ", 0) == 0) {
            std::smatch m;
            in_entry = std::regex_match(line, m, heading);
            if (!in_entry) continue;
            Entry e;
            e.kind = m[1] == "Input error" ? Kind::Input : m[1] == "Runtime error" ? Kind::Runtime : Kind::Warning;
            e.number = std::stoi(m[2]);
            e.has_result = m[3].matched;
            e.result = e.has_result ? std::stoi(m[3]) : 0;
            e.chapter = chapter;
            entries.push_back(e);
            continue;
        }
        if (in_entry) entries.back().body.push_back(line);
    }
    return entries;
}

std::set<int> Numbers_Of(const std::vector<Entry>& entries, Kind kind) {
    std::set<int> numbers;
    for (const Entry& e : entries) {
        if (e.kind == kind) {
            EXPECT_TRUE(numbers.insert(e.number).second) << "two entries for " << e.number;
        }
    }
    return numbers;
}

std::set<int> Warning_Numbers() {
    std::set<int> numbers;
    for (const WarningText& t : Warning_Catalogue()) numbers.insert(t.number);
    return numbers;
}

// Both ways: a number without an entry and an entry without a number.
void Expect_Same(const std::set<int>& catalogue, const std::set<int>& documented, const char* what) {
    for (int n : catalogue) EXPECT_TRUE(documented.contains(n)) << what << " " << n << " has no entry";
    for (int n : documented) EXPECT_TRUE(catalogue.contains(n)) << "the entry of " << what << " " << n
                                                                 << " names no number of the catalogue";
}

TEST(ErrorsGuide, HasAnEntryForEveryNumberAndNoOther) {
    const std::vector<Entry> entries = Entries();
    ASSERT_FALSE(entries.empty());
    Expect_Same(std::set<int>(std::begin(kInputErrors), std::end(kInputErrors)),
                Numbers_Of(entries, Kind::Input), "input error");
    Expect_Same(std::set<int>(std::begin(kRuntimeErrors), std::end(kRuntimeErrors)),
                Numbers_Of(entries, Kind::Runtime), "runtime error");
    Expect_Same(Warning_Numbers(), Numbers_Of(entries, Kind::Warning), "warning");
}

TEST(ErrorsGuide, GroupsEachEntryUnderItsKind) {
    const std::map<Kind, std::string> chapter = {
        {Kind::Input, "Input errors"}, {Kind::Runtime, "Runtime errors"}, {Kind::Warning, "Warnings"}};
    for (const Entry& e : Entries())
        EXPECT_EQ(e.chapter, chapter.at(e.kind)) << "entry " << e.number;
}

// The result an entry's heading gives: 100 + n, 200 + n, -w; a load case's
// errors give -500 when they end only the case; input error 23 ends nothing.
// Runtime error 70 ends a pushover or the stiffness runs too (270).
TEST(ErrorsGuide, GivesEachNumberItsResultCode) {
    const std::set<int> case_only = {kRuntimeErrorExcessiveDeflection, kRuntimeErrorNoConvergence};
    for (const Entry& e : Entries()) {
        SCOPED_TRACE(e.number);
        if (e.kind == Kind::Input && e.number == kInputErrorPrintedDepthAboveGround) {
            EXPECT_FALSE(e.has_result);
            continue;
        }
        ASSERT_TRUE(e.has_result);
        switch (e.kind) {
        case Kind::Input: EXPECT_EQ(e.result, Input_Result(e.number)); break;
        case Kind::Runtime:
            EXPECT_EQ(e.result, case_only.contains(e.number) ? -500 : Runtime_Result(e.number));
            break;
        case Kind::Warning: EXPECT_EQ(e.result, -e.number); break;
        }
    }
}

// Each entry says when the number arises and what its message or text is.
TEST(ErrorsGuide, SaysWhenEachArisesAndWhatItSays) {
    for (const Entry& e : Entries()) {
        SCOPED_TRACE(e.number);
        bool when = false, says = false;
        for (const std::string& l : e.body) {
            when = when || l.rfind("- **When:**", 0) == 0;
            says = says || l.rfind("- **Box", 0) == 0 || l.rfind("- **Text:**", 0) == 0;
        }
        EXPECT_TRUE(when);
        EXPECT_TRUE(says);
    }
}

TEST(ErrorsGuide, ExplainsTheOtherResults) {
    // Normal end, warnings of several numbers, cases without solution, no
    // analysis, a wrong interface key, an internal error.
    const std::vector<std::string> lines = Errors_Doc_Lines();
    for (int r : {0, -300, -500, -502, 99, kInternalErrorResult}) {
        const std::string heading = "### Result " + std::to_string(r);
        bool found = false;
        for (const std::string& l : lines) found = found || l == heading;
        EXPECT_TRUE(found) << "no heading " << heading;
    }
}

} // namespace
} // namespace quarn::test
