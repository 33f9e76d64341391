// The result codes the fuzz target of QGO accepts (result_codes.hpp),
// against the entries of this implementation's own error numbers that
// docs/errors.md gives a host: a number the engine raises beyond its
// catalogue is marked own in both.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "fuzz/result_codes.hpp"

namespace quarn::test {
namespace {

// Result codes of the entries "### Input error n — result r ... — own check"
// and "### Runtime error n ... — own check".
std::set<int> Documented_Own_Codes() {
    std::ifstream in(std::string(QUARN_DOCS_DIR) + "/errors.md");
    EXPECT_TRUE(in) << "docs/errors.md not found";
    const std::regex entry(R"(^### (Input|Runtime) error (\d+) .*— own check$)");
    std::set<int> codes;
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_search(line, m, entry))
            codes.insert((m[1] == "Input" ? 100 : 200) + std::stoi(m[2]));
    }
    return codes;
}

TEST(FuzzResultCodes, OwnErrorNumbersAreThoseOfTheErrorsGuide) {
    std::set<int> own;
    for (const fuzz::ErrorRange& e : fuzz::kErrorResults)
        if (e.own)
            for (int r = e.first; r <= e.last; ++r) own.insert(r);
    const std::set<int> documented = Documented_Own_Codes();
    EXPECT_FALSE(documented.empty());
    EXPECT_EQ(own, documented);
}

TEST(FuzzResultCodes, RangesAreErrorsOfTheirKind) {
    for (const fuzz::ErrorRange& e : fuzz::kErrorResults) {
        SCOPED_TRACE(e.source);
        EXPECT_LE(e.first, e.last);
        const bool input = e.first >= 101 && e.last <= 199;
        const bool runtime = e.first >= 202 && e.last <= 299;
        EXPECT_TRUE(input || runtime);
    }
}

TEST(FuzzResultCodes, EachCodeHasOneRow) {
    // A code in two rows names two sources, and a stale row hides which
    // file raises it.
    std::set<int> seen;
    for (const fuzz::ErrorRange& e : fuzz::kErrorResults) {
        SCOPED_TRACE(e.source);
        for (int r = e.first; r <= e.last; ++r) EXPECT_TRUE(seen.insert(r).second) << r;
    }
}

// The results of the catalogue of error numbers: 100 + n, 200 + n for every
// number but those that never end a run.
std::set<int> Catalogue_Results() {
    const std::set<int> no_input(std::begin(fuzz::kInputErrorsWithoutResult),
                                 std::end(fuzz::kInputErrorsWithoutResult));
    const std::set<int> no_runtime(std::begin(fuzz::kRuntimeErrorsWithoutResult),
                                   std::end(fuzz::kRuntimeErrorsWithoutResult));
    std::set<int> codes;
    for (int n : kInputErrors)
        if (!no_input.contains(n)) codes.insert(Input_Result(n));
    for (int n : kRuntimeErrors)
        if (!no_runtime.contains(n)) codes.insert(Runtime_Result(n));
    return codes;
}

TEST(FuzzResultCodes, RangesHoldExactlyTheNumbersOfTheCatalogue) {
    // Both ways: a number raised but missing from the list of results, and
    // a listed result the catalogue does not name, are each a fault.
    std::set<int> listed;
    for (const fuzz::ErrorRange& e : fuzz::kErrorResults)
        for (int r = e.first; r <= e.last; ++r) listed.insert(r);
    const std::set<int> catalogue = Catalogue_Results();
    for (int r : catalogue) EXPECT_TRUE(listed.contains(r)) << "not in kErrorResults: " << r;
    for (int r : listed) EXPECT_TRUE(catalogue.contains(r)) << "not in common/error_numbers.hpp: " << r;
}

TEST(FuzzResultCodes, CatalogueNamesEachNumberOnce) {
    std::set<int> input, runtime;
    for (int n : kInputErrors) {
        EXPECT_TRUE(n >= 1 && n <= 99) << n;
        EXPECT_TRUE(input.insert(n).second) << "input error " << n << " twice";
    }
    for (int n : kRuntimeErrors) {
        EXPECT_TRUE(n >= 1 && n <= 99) << n;
        EXPECT_TRUE(runtime.insert(n).second) << "runtime error " << n << " twice";
    }
}

TEST(FuzzResultCodes, StatusesAndWarningsAreAcceptedAndOthersAreNot) {
    for (int r : {0, kResultNoAnalysis, kResultNoSolution, kResultSeveralWarnings, kInternalErrorResult,
                  -kWarningWeakRockKrmLow, -kWarningSoftClayCohesionUS, 125, 199, 217})
        EXPECT_TRUE(fuzz::Is_Documented_Result(r)) << r;
    // 99 (wrong key) cannot come from the target's call; 100 and 200 name
    // no error; 126 and 301 are numbers no code raises; -301 is no warning.
    for (int r : {kResultWrongKey, 100, 200, 126, 301, -301, -1, 1000})
        EXPECT_FALSE(fuzz::Is_Documented_Result(r)) << r;
}

} // namespace
} // namespace quarn::test
