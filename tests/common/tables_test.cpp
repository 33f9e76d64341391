// Fixed tables, blank-padded texts and the pending-record output model.
#include <gtest/gtest.h>

#include "common/fixed_array.hpp"
#include "common/fixed_text.hpp"
#include "common/global_tables.hpp"
#include "common/math_constants.hpp"
#include "common/output_unit.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

TEST(FixedArray, OneBasedColumnMajor) {
    static Array<int, 3, 4> a;
    EXPECT_EQ(a(3, 4), 0);  // zero-initialised
    a(2, 1) = 5;
    a(1, 2) = 7;
    EXPECT_EQ(a.begin()[1], 5);  // first index varies fastest
    EXPECT_EQ(a.begin()[3], 7);
    EXPECT_EQ(decltype(a)::extent(2), 4);
}

// The last index fastest: a curve (i, j, 1..n) is n neighbouring elements,
// and every index triple has an element of its own.
TEST(FixedArray, CurveArrayLastIndexFastest) {
    static CurveArray<int, 2, 3, 4> c;
    int n = 0;
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 3; ++j)
            for (int k = 1; k <= 4; ++k) c(i, j, k) = ++n;
    for (int e = 0; e < 24; ++e) EXPECT_EQ(c.begin()[e], e + 1);
    static CurveArray<int, 3, 4> d;
    d(1, 2) = 7;
    d(2, 1) = 5;
    EXPECT_EQ(d.begin()[1], 7);
    EXPECT_EQ(d.begin()[4], 5);
}

#if QUARN_BOUNDS_CHECKS
TEST(FixedArrayDeathTest, IndexOutsideItsRangeAborts) {
    static Array<double, 5> a;
    EXPECT_DEATH(a(0) = 1.0, "outside 1..5");
    EXPECT_DEATH(a(6) = 1.0, "outside 1..5");
    static Array<int, 2, 3, 4> b;
    EXPECT_DEATH(b(1, 4, 1) = 1, "dimension 2");
    static CurveArray<int, 2, 3, 4> c;
    EXPECT_DEATH(c(1, 1, 5) = 1, "dimension 3");
    EXPECT_DEATH(c(3, 1, 1) = 1, "dimension 1");
}
#endif

TEST(FixedText, PadsCutsAndComparesAsBlankPadded) {
    Text<8> t = "END";
    EXPECT_EQ(t.view(), "END     ");
    EXPECT_TRUE(t == "END");
    EXPECT_TRUE(t == "END   ");
    EXPECT_FALSE(t == " END");
    EXPECT_FALSE(t == "end");
    t = "QUARNP11XYZ";
    EXPECT_EQ(t.view(), "QUARNP11");
    Text<3> blank;
    EXPECT_TRUE(blank.blank());
    EXPECT_EQ(Trim_Both("  a b  "), "a b");
}

TEST(OutputUnit, PendingRecordsTabsAndBreaks) {
    const auto lines = Capture_Report([] {
        Unit6.Put("ab");
        Unit6.Put("cd");                  // continues the pending record
        Unit6.End_Line();                 // ends it
        Unit6.End_Line();                 // nothing pending: an empty line
        Unit6.Line(T(5), "x", X(2), "y"); // absolute column, then a skip
        Unit6.Line("abcdef", T(3), "ZZ"); // a tab back writes over
        Unit6.Line("tail", X(4));         // a trailing skip writes no blanks
        Unit6.Put("left pending");
    });
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "abcd");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "    x  y");
    EXPECT_EQ(lines[3], "abZZef");
    EXPECT_EQ(lines[4], "tail");
    EXPECT_EQ(lines[5], "left pending");  // closing ends a pending record
}

TEST(OutputUnit, DecimalModeAppliesToRealsOnly) {
    const auto lines = Capture_Report(
        [] { Unit6.Line("1.5 ", F(2.5, 6, 2), I(3, 3), ES(1234.5, 11, 3)); }, true);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "1.5   2,50  3  1,234E+03");
}

TEST(OutputUnit, RewindDiscardsWhatWasWritten) {
    const auto lines = Capture_Report([] {
        Unit6.Line("gone");
        Unit6.Put("also gone");
        Unit6.Rewind();
        Unit6.Line("kept");
    });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "kept");
}

// The echo's batter angle in degrees reads pi before any section routine
// sets it: every run starts with it.
TEST(MathConstants, EveryRunStartsWithPi) {
    Consts.Pi = 0.0;
    Reset_Global_Tables();
    EXPECT_EQ(Consts.Pi, 3.141592653589793);  // pi rounded to the nearest double
}

} // namespace
} // namespace quarn::test
