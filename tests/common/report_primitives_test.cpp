// Report field writers against hand-built fields.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "common/output_unit.hpp"
#include "common/report_primitives.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

std::string Field(double v, int width, bool comma = false) {
    const auto lines = Capture_Report(
        [&] {
            Write_Real_In_Width(v, width);
            Write_Blank_Line();
        },
        comma);
    return lines.empty() ? std::string("<none>") : lines[0];
}

struct RealCase {
    double value;
    int width;
    const char* expected;
};

TEST(WriteRealInWidth, PicksTheLayoutByMagnitude) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const RealCase cases[] = {
        {0.0, 12, "      0.0000"},       // zero as F11.4
        {1.0e-13, 12, "      0.0000"},    // below 1e-12 counts as zero
        {2.5, 12, "    2.500000"},        // F11.6
        {-1234.4, 12, "      -1234."},    // F11.0
        {3.0e10, 12, "  3.0000E+10"},     // ES11.4 above 10^9 - 1
        {999999999.0, 12, "  999999999."},// the largest F11.0 value
        {5.0e-6, 12, "  5.0000E-06"},     // ES11.4 below 10^-5
        {0.0005, 12, "   0.0005000"},     // F11.7
        {0.001, 12, "   0.0010000"},      // 10^-3 itself is F11.7
        {1000.0, 12, " 1000.000000"},     // 1000 itself is F11.6
        {-1000.0, 12, " -1000.000000"},   // -1000 does not fit F11.6: F12.6
        {nan, 12, "  Not-a-Numb"},        // first 12 characters
        {nan, 14, "  Not-a-Number"},
        {nan, 16, "    Not-a-Number"},
        {12.5, 15, "   12.500000000"},    // width 15: F14.9
        {0.0, 10, "      0.00"},         // width 10: F9.2
    };
    for (const RealCase& c : cases)
        EXPECT_EQ(Field(c.value, c.width), c.expected) << c.value << " in " << c.width;
}

// The layout bounds at other widths n: above 10^(n-3) - 1 ES, above 1000 F
// with no decimals, above 10^(9-n) F(n-6), from 10^(7-n) F(n-5), below ES,
// each in n - 1 characters after one blank. Fields worked by hand.
TEST(WriteRealInWidth, BoundsAtOtherWidths) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const RealCase cases[] = {
        {9999999.0, 10, "  9999999."},          // 10^7 - 1 itself: F9.0
        {10000000.0, 10, "  1.00E+07"},         // above it: ES9.2
        {1000.0, 10, " 1000.0000"},             // F9.4 fills the field
        {-1000.0, 10, " -1000.0000"},           // and the sign widens it to F10.4
        {0.25, 10, "    0.2500"},               // above 10^-1: F9.4
        {0.05, 10, "   0.05000"},               // F9.5
        {0.000999, 10, "  9.99E-04"},           // below 10^-3: ES9.2
        {1.0e12, 15, "  1.0000000E+12"},        // above 10^12 - 1: ES14.7
        {999999999999.0, 15, "  999999999999."},// F14.0
        {1.5e-8, 15, "   0.0000000150"},        // F14.10
        {9.5e-9, 15, "  9.5000000E-09"},        // ES14.7
        {999.99999951, 12, " 1000.000000"},     // rounds up into four digits
        {-999.99999951, 12, " -1000.000000"},   // which the sign joins in F12.6
        {-0.0, 12, "      0.0000"},             // a zero loses its sign
        {-1.0e-13, 12, "      0.0000"},
        {-2.5, 12, "   -2.500000"},
        {nan, 20, "        Not-a-Number"},
    };
    for (const RealCase& c : cases)
        EXPECT_EQ(Field(c.value, c.width), c.expected) << c.value << " in " << c.width;
    EXPECT_EQ(Field(nan, 80), std::string(68, ' ').append("Not-a-Number"));
}

// Long runs of blanks, and a field written back over a record by a tab.
TEST(ReportPrimitives, LongPrefixesAndFieldsAfterATabBack) {
    const auto lines = Capture_Report([] {
        Write_PY_Row_Prefix(70);
        Write_String("x");
        Write_PY_Row_Prefix(0);
        Write_PY_Row_Prefix(-3);
        Write_String("y");
        Unit6.Line("abcdefgh", T(3), I(42, 3), T(12), F(1.5, 4, 1));
    });
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::string(70, ' ').append("x"));
    EXPECT_EQ(lines[1], "y");
    EXPECT_EQ(lines[2], "ab 42fgh    1.5");
}

// What the end of a run checks: every value written that is not finite,
// whether as an edit (Infinity, NaN) or spelled out as "Not-a-Number".
TEST(OutputUnit, CountsTheValuesThatAreNotFinite) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    int count = -1;
    Capture_Report([&] {
        Write_Real_In_Width(nan, 12);
        Write_Real_In_Width(2.5, 12);
        Write_Real_In_Width(inf, 12);
        Unit6.Line(F(-inf, 10, 2), ES(nan, 12, 4), E(1.0, 12, 4), F0(inf, 2), F(0.5, 6, 2));
        count = Unit6.Non_Finite_Count();
    });
    EXPECT_EQ(count, 5);
}

TEST(WriteRealInWidth, DecimalComma) { EXPECT_EQ(Field(2.5, 12, true), "    2,500000"); }

TEST(ReportPrimitives, IntegersAndWidthCodes) {
    const auto lines = Capture_Report([] {
        Write_Integer_In_Width(42, 5);
        Write_Blank_Line();
        Write_Integer_In_Width(42, 20);  // taken as I10
        Write_Blank_Line();
        for (int code : {9, 10, 11, 12, 13, 20, 21}) {
            Write_Field_By_Width_Code("abc", code);
            Unit6.Put("|");
        }
        Write_Blank_Line();
        Write_PY_Row_Prefix(3);
        Write_String("x  ");
        Write_Trimmed_String("text   ");
    });
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "   42");
    EXPECT_EQ(lines[1], "        42");
    // Codes 9 and 21 write nothing; the odd blank goes to the left.
    EXPECT_EQ(lines[2], "|abc       | abc       | abc        |  abc        |     abc            ||");
    EXPECT_EQ(lines[3], "   x  ");
    EXPECT_EQ(lines[4], " text");
}

TEST(ReportPrimitives, SectionHeadingCentresTheTitle) {
    const std::string ruler(80, '-');
    const std::string title71(71, 't');
    const auto lines = Capture_Report([&] {
        Unit6.Put("pending");
        Write_Section_Heading("Summary of Warning Messages");
        Write_Section_Heading(title71);
    });
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "pending");  // the heading's break ends the pending line
    EXPECT_EQ(lines[1], ruler);
    EXPECT_EQ(lines[2], std::string(27, ' ') + "Summary of Warning Messages");  // column 28
    EXPECT_EQ(lines[3], ruler);
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5], "");  // nothing pending: the break is an empty line
    EXPECT_EQ(lines[7], std::string(5, ' ') + title71);  // column 6
}

} // namespace
} // namespace quarn::test
