// Round ticks and the texts of the page: the ticks of each range worked out
// by hand from the rule (the smallest step of 1, 2 or 5 times a power of
// ten that spans the range in at most the given intervals, the ends on
// multiples of the step), their labels, and the SVG writer's escapes and
// coordinates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "axis.hpp"
#include "svg_writer.hpp"

namespace quarn::test {
namespace {

using quarn_plot::Round_Ticks;
using quarn_plot::Ticks;

struct Range {
    double lo, hi;
    int intervals;
    std::vector<std::string> labels;  // expected, low to high
    int factor;                       // the power of ten the labels leave out
    double low, high;                 // the first and last tick
};

const Range kRanges[] = {
    {0.0, 1.0, 5, {"0", "0.2", "0.4", "0.6", "0.8", "1"}, 0, 0.0, 1.0},
    // A head deflection of 2.637 in: steps of 0.5 need 6 intervals.
    {0.0, 2.637, 4, {"0", "1", "2", "3"}, 0, 0.0, 3.0},
    {-0.0123, 0.0049, 4, {"-0.015", "-0.01", "-0.005", "0", "0.005"}, 0, -0.015, 0.005},
    // A moment of 3.2E+06 in-lb: labels in millions.
    {0.0, 3.2e6, 5, {"0", "1", "2", "3", "4"}, 6, 0.0, 4e6},
    {-650.0, 30.0, 4, {"-1000", "-500", "0", "500"}, 0, -1000.0, 500.0},
    // A curvature of 3.2E-04 rad/in: labels in millionths.
    {0.0, 3.2e-4, 4, {"0", "100", "200", "300", "400"}, -6, 0.0, 4e-4},
    {2.5e4, 1.3e5, 3, {"0", "50", "100", "150"}, 3, 0.0, 1.5e5},
    // No range: zero and twice the value; nothing at all: -1 to 1.
    {5.0, 5.0, 4, {"0", "5", "10"}, 0, 0.0, 10.0},
    {0.0, 0.0, 4, {"-1", "-0.5", "0", "0.5", "1"}, 0, -1.0, 1.0},
    {-7.0, -7.0, 2, {"-20", "-10", "0"}, 0, -20.0, 0.0},
};

class AxisTicks : public ::testing::TestWithParam<Range> {};

TEST_P(AxisTicks, AreRoundAndEncloseTheRange) {
    const Range& r = GetParam();
    const Ticks t = Round_Ticks(r.lo, r.hi, r.intervals);
    std::vector<std::string> labels;
    for (int k = 0; k < t.count; ++k) labels.push_back(t.Label(k));
    EXPECT_EQ(labels, r.labels);
    EXPECT_EQ(t.factor, r.factor);
    EXPECT_EQ(t.Low(), r.low);
    EXPECT_EQ(t.High(), r.high);
    EXPECT_LE(t.count - 1, r.intervals);
}

INSTANTIATE_TEST_SUITE_P(Plot, AxisTicks, ::testing::ValuesIn(kRanges));

TEST(AxisTicks, ValuesAreTheDecimalNumbersTheLabelsShow) {
    // 3 x 0.1 in floating point is 0.30000000000000004; the tick is 0.3.
    const Ticks t = Round_Ticks(0.0, 0.9, 9);
    ASSERT_EQ(t.count, 10);
    EXPECT_EQ(t.Value(3), 0.3);
    EXPECT_EQ(t.Label(3), "0.3");
}

TEST(PageTexts, ShortNumbersKeepFourDigits) {
    const std::pair<double, const char*> cases[] = {
        {0.0, "0"}, {10000.0, "10000"}, {60000.0, "60000"}, {0.17594, "0.1759"}, {-147.66, "-147.7"},
        {1.8e6, "1.800E+06"}, {-1.8922e-6, "-1.892E-06"}, {1188888.9, "1.189E+06"}, {0.001, "0.001"},
    };
    for (const auto& [v, text] : cases) EXPECT_EQ(quarn_plot::Short_Number(v), text) << v;
}

TEST(PageTexts, CoordinatesAndEscapes) {
    EXPECT_EQ(quarn_plot::Coordinate(12.0), "12");
    EXPECT_EQ(quarn_plot::Coordinate(12.346), "12.35");
    EXPECT_EQ(quarn_plot::Coordinate(-0.001), "0");
    EXPECT_EQ(quarn_plot::Coordinate(-3.1), "-3.1");
    EXPECT_EQ(quarn_plot::Escape("a<b & \"c\" > 'd'"), "a&lt;b &amp; &quot;c&quot; &gt; &apos;d&apos;");
}

// A label may carry any bytes; a page holds only characters XML allows:
// UTF-8 text as it is, anything else as U+FFFD.
TEST(PageTexts, BytesNoXmlTextHoldsAreReplaced) {
    const std::string r = "\xEF\xBF\xBD";  // U+FFFD
    const std::pair<std::string, std::string> cases[] = {
        {"Reese\x01sand\x7f", "Reese" + r + "sand" + r},
        {"clay\xff\xfe", "clay" + r + r},
        {"tab\tok", "tab\tok"},
        {"\xC3\xA9t\xC3\xA9 \xE2\x81\xBB", "\xC3\xA9t\xC3\xA9 \xE2\x81\xBB"},  // accents and a raised minus stay
        {"\xC0\xAF", r + r},                                                   // an overlong "/"
        {"\xED\xA0\x80", r + r + r},                                           // a surrogate
        {"\xEF\xBF\xBE", r + r + r},                                           // U+FFFE
        {"cut \xE2\x81", "cut " + r + r},
        {std::string("nul\0", 4), "nul" + r},
    };
    for (const auto& [text, escaped] : cases) EXPECT_EQ(quarn_plot::Escape(text), escaped) << text;
}

// Ticks are multiples of the step, zero among them: one interval cannot
// reach across zero, two of 5 hold -1 to 3.
TEST(AxisTicks, OneIntervalAcrossZeroTakesTwo) {
    const Ticks t = Round_Ticks(-1.0, 3.0, 1);
    ASSERT_EQ(t.count, 3);
    EXPECT_EQ(t.Label(0), "-5");
    EXPECT_EQ(t.Label(1), "0");
    EXPECT_EQ(t.Label(2), "5");
    EXPECT_LT(t.Low(), t.High());
}

} // namespace
} // namespace quarn::test
