// A property over random inputs as one GoogleTest test. The seed and the
// number of cases come from the environment, so that a long run can ask
// for more than CI's few:
//   QUARN_PROPERTY_SEED   the seed (default a fixed one: CI runs the same cases)
//   QUARN_PROPERTY_CASES  cases per property (default: the property's own few)
// A failure is shrunk to the smallest input that still fails, and its input
// file is printed.
//
// A property that skips or refuses every pile proves nothing: each property
// calls Judged() for every pile it judged (a solved state checked), and
// fails when fewer than its share of the cases run were judged.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include <rapidcheck.h>

namespace quarn::test {

constexpr std::uint64_t kDefaultPropertySeed = 20261213;

inline rc::detail::TestParams Property_Params(int ci_cases) {
    rc::detail::TestParams params;
    params.seed = kDefaultPropertySeed;
    params.maxSuccess = ci_cases;
    params.maxSize = 100;
    if (const char* s = std::getenv("QUARN_PROPERTY_SEED"); s != nullptr && *s != '\0')
        params.seed = std::strtoull(s, nullptr, 10);
    if (const char* n = std::getenv("QUARN_PROPERTY_CASES"); n != nullptr && *n != '\0')
        params.maxSuccess = std::atoi(n);
    return params;
}

// The piles judged in the property being run.
inline int& Judged_Piles() {
    static int judged = 0;
    return judged;
}

// Counts a pile the property judged.
inline void Judged() { ++Judged_Piles(); }

template <typename Testable>
void Check_Property(Testable&& testable, int ci_cases, int judged_percent) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    rc::detail::TestMetadata metadata;
    metadata.id = std::string(info->test_suite_name()) + "/" + info->name();
    metadata.description = info->name();
    const rc::detail::TestParams params = Property_Params(ci_cases);
    // RapidCheck prints its own configuration once, with a seed of its own
    // unless told one: told ours, it prints the seed these runs use.
    setenv("RC_PARAMS", ("seed=" + std::to_string(params.seed)).c_str(), 0);
    Judged_Piles() = 0;
    const auto result =
        rc::detail::checkProperty(rc::detail::toProperty(std::forward<Testable>(testable)), metadata, params);
    if (!result.template is<rc::detail::SuccessResult>()) {
        std::ostringstream ss;
        rc::detail::printResultMessage(result, ss);
        FAIL() << "seed " << params.seed << ", " << params.maxSuccess << " cases\n" << ss.str();
    }
    // Only a passing run counts: a failing one stopped early.
    const int wanted = (params.maxSuccess * judged_percent + 99) / 100;
    EXPECT_GE(Judged_Piles(), wanted) << "seed " << params.seed << ": " << Judged_Piles() << " of "
                                      << params.maxSuccess << " piles judged; the property needs "
                                      << judged_percent << " %";
}

} // namespace quarn::test

// A property named Suite.Name over `ci_cases` random inputs in CI, of which
// at least `judged_percent` % must be judged.
#define QUARN_PROPERTY(Suite, Name, ci_cases, judged_percent)                      \
    void Quarn_Property_##Suite##_##Name();                                       \
    TEST(Suite, Name) {                                                            \
        ::quarn::test::Check_Property(&Quarn_Property_##Suite##_##Name, ci_cases, judged_percent); \
    }                                                                              \
    void Quarn_Property_##Suite##_##Name()
