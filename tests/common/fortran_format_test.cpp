// The formatter is checked against text written by gfortran itself:
// tests/fixtures/format/gfortran_table.txt was made by make_table.f90 beside
// it, a program compiled with gfortran on the development machine and run
// once (re-run with `gfortran make_table.f90 && ./a.out > gfortran_table.txt`).
// Each line is `descriptor|value|field|`; a real is carried as its 16-hex-digit
// bit pattern, so both sides format the very same double.
#include "common/fortran_format.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quarn {
namespace {

struct Row {
    int line = 0;
    std::string desc, value, expected;
};

std::vector<Row> LoadTable() {
    std::ifstream in(std::string(QUARN_FIXTURES_DIR) + "/format/gfortran_table.txt");
    std::vector<Row> rows;
    std::string s;
    for (int line = 1; std::getline(in, s); ++line) {
        if (s.empty()) continue;
        const auto a = s.find('|');
        const auto b = s.find('|', a + 1);
        const auto c = s.rfind('|');
        if (a == std::string::npos || b == std::string::npos || c <= b) {
            ADD_FAILURE() << "bad table line " << line << ": " << s;
            continue;
        }
        rows.push_back({line, s.substr(0, a), s.substr(a + 1, b - a - 1), s.substr(b + 1, c - b - 1)});
    }
    return rows;
}

int ToInt(std::string_view s) {
    int v = -1;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    EXPECT_TRUE(r.ec == std::errc{} && r.ptr == s.data() + s.size()) << "number: " << s;
    return v;
}

double FromBits(std::string_view hex) {
    std::uint64_t bits = 0;
    const auto r = std::from_chars(hex.data(), hex.data() + hex.size(), bits, 16);
    EXPECT_TRUE(hex.size() == 16 && r.ec == std::errc{} && r.ptr == hex.data() + hex.size())
        << "bit pattern: " << hex;
    return std::bit_cast<double>(bits);
}

std::int64_t FromDecimal(std::string_view s) {
    std::int64_t v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    EXPECT_TRUE(r.ec == std::errc{} && r.ptr == s.data() + s.size()) << "integer: " << s;
    return v;
}

// Formats one row the way its descriptor says; `kind` gets the descriptor's
// family (I, I.m, I0, F, F0, E, ES, A) for the coverage check.
std::string FormatRow(const Row& row, std::string& kind) {
    std::string_view d = row.desc;
    std::string letters;
    while (!d.empty() && std::isalpha(static_cast<unsigned char>(d.front()))) {
        letters += d.front();
        d.remove_prefix(1);
    }
    const auto dot = d.find('.');
    const int w = ToInt(d.substr(0, dot));
    const bool has_d = dot != std::string_view::npos;
    const int dd = has_d ? ToInt(d.substr(dot + 1)) : 0;

    if (letters == "I") {
        const std::int64_t v = FromDecimal(row.value);
        kind = has_d ? "Iw.m" : w == 0 ? "I0" : "Iw";
        if (has_d) return Format_I(v, w, dd);
        return w == 0 ? Format_I0(v) : Format_I(v, w);
    }
    if (letters == "A") {
        kind = "Aw";
        return Format_A(row.value, w);
    }
    const double v = FromBits(row.value);
    if (letters == "F") {
        kind = w == 0 ? "F0.d" : "Fw.d";
        return w == 0 ? Format_F0(v, dd) : Format_F(v, w, dd);
    }
    if (letters == "E" || letters == "ES") {
        kind = letters + "w.d";
        return letters == "E" ? Format_E(v, w, dd) : Format_ES(v, w, dd);
    }
    ADD_FAILURE() << "unknown descriptor " << row.desc;
    return {};
}

TEST(FortranFormat, MatchesGfortranTable) {
    const std::vector<Row> rows = LoadTable();
    ASSERT_GT(rows.size(), 1000u) << "table missing or cut short under " << QUARN_FIXTURES_DIR;

    std::set<std::string> kinds;
    for (const Row& row : rows) {
        std::string kind;
        const std::string got = FormatRow(row, kind);
        kinds.insert(kind);
        EXPECT_EQ(got, row.expected) << "line " << row.line << ": " << row.desc << " of " << row.value;
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"Iw", "Iw.m", "I0", "Fw.d", "F0.d", "Ew.d", "ESw.d", "Aw"}));
}

// Fixed fields take their digits from exact integer arithmetic while
// round(|v| 10^d) fits 64 bits and d <= 27, and from std::to_chars beyond.
// Both must give the digits std::to_chars gives: the correctly rounded
// decimals of the exact binary value, ties to even. The values sit on the
// edges of that fast path (the 2^64 limit, d = 27 and 28, subnormals,
// exact ties, powers of ten and their neighbours).
TEST(FortranFormat, FixedDigitsAgreeWithToChars) {
    std::vector<double> values = {0.0, 0.5, 1.5, 2.5, 0.125, 0.375, 1.0e-5, 0.1, 0.7,
                                  5.0e-324, 2.2250738585072014e-308, 1.0e-300,
                                  1.8446744073709552e19, 1.8446744073709550e19,
                                  9.999999999999999e18, 1.0e19, 9007199254740993.0,
                                  1.0e22, 1.0e23, 1.7976931348623157e308, 123456.789};
    for (int k = -27; k <= 27; ++k) {
        const double p = std::pow(10.0, k);
        values.push_back(p);
        values.push_back(std::nextafter(p, 0.0));
        values.push_back(std::nextafter(p, 2.0 * p));
        values.push_back(0.5 * p);   // a tie at d = -k - 1 when exact
        values.push_back(1.5 * p);
        values.push_back(18446744073709551615.0 * p);  // near the 2^64 limit at d = -k
    }
    std::vector<char> buf(800);
    for (const double v : values) {
        for (const int d : {0, 1, 2, 5, 9, 17, 18, 19, 20, 26, 27, 28, 30}) {
            const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v,
                                         std::chars_format::fixed, d);
            ASSERT_TRUE(r.ec == std::errc{});
            std::string expected(buf.data(), r.ptr);
            if (d == 0) expected += '.';  // Fw.0 keeps its separator
            const int w = static_cast<int>(expected.size());
            EXPECT_EQ(Format_F(v, w, d), expected) << v << " to " << d << " decimals";
            std::string negative(1, '-');
            negative += expected;
            EXPECT_EQ(Format_F(-v, w + 1, d), negative) << -v << " to " << d;
        }
    }
}

// ES fields likewise take their digits from integers when they can (up to
// 18 significant digits, the scaled value under 2^64), else from
// std::to_chars; both must agree with std::to_chars's scientific digits.
// Values near powers of ten check the round-up into the next power
// (9.99995 to four decimals is 1.0000 one power higher).
TEST(FortranFormat, ScientificDigitsAgreeWithToChars) {
    std::vector<double> values = {1.0, 0.5, 2.5, 0.125, 1.0e-5, 0.1, 123456.789,
                                  9.99995e9, 0.99995, 1.8446744073709552e19};
    for (int k = -60; k <= 60; k += 3) {
        const double p = std::pow(10.0, k);
        for (const double f : {1.0, 9.5, 9.95, 9.99995, 9.9999999999, 1.25, 3.0})
            values.push_back(f * p);
        values.push_back(std::nextafter(p, 0.0));
        values.push_back(std::nextafter(p, 2.0 * p));
    }
    std::vector<char> buf(100);
    for (const double v : values) {
        for (const int d : {0, 1, 2, 4, 7, 12, 16, 17, 18, 20}) {
            const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v,
                                         std::chars_format::scientific, d);
            ASSERT_TRUE(r.ec == std::errc{});
            std::string expected(buf.data(), r.ptr);  // d.ddde+xx, |xx| < 100 here
            if (d == 0) expected.insert(1, 1, '.');   // ESw.0 keeps its separator
            expected[expected.find('e')] = 'E';
            const int w = static_cast<int>(expected.size());
            EXPECT_EQ(Format_ES(v, w, d), expected) << v << " to " << d << " decimals";
        }
    }
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Decimal-comma mode changes only the separator.
TEST(FortranFormat, DecimalComma) {
    struct Case {
        Edit edit;
        std::string_view expected;
    };
    const Case cases[] = {
        {F(2.5, 12, 6), "    2,500000"},
        {F(-1234.5678, 10, 3), " -1234,568"},
        {F0(-0.5, 3), "-,500"},
        {F0(12.0, 0), "12,"},
        {ES(12345.678, 12, 4), "  1,2346E+04"},
        {ES(1.0e100, 11, 4), " 1,0000+100"},
        {E(0.001, 12, 4), "  0,1000E-02"},
        {E(-1.0, 10, 4), "-,1000E+01"},
        {F(-kInf, 5, 2), " -Inf"},
        {ES(kNaN, 6, 1), "   NaN"},
    };
    for (const Case& c : cases) EXPECT_EQ(Render(c.edit, ','), c.expected);
    EXPECT_EQ(Format_F(2.5, 12, 6, ','), "    2,500000");
}

TEST(FortranFormat, RenderEachKind) {
    struct Case {
        Edit edit;
        std::string_view expected;
    };
    const Case cases[] = {
        {A("  abc "), "  abc "},
        {I(42, 5), "   42"},
        {I(-42, 2), "**"},
        {I(7, 5, 3), "  007"},
        {I(0, 5, 0), "     "},
        {I0(-12), "-12"},
        {F(2.5, 6, 2), "  2.50"},
        {F0(0.25, 3), ".250"},
        {E(1234.56, 11, 4), " 0.1235E+04"},
        {ES(1234.56, 11, 4), " 1.2346E+03"},
        {X(3), ""},
        {T(10), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Render(c.edit, '.'), c.expected);
}

TEST(FortranFormat, AwOutsideTheTable) {
    EXPECT_EQ(Format_A("", 3), "   ");
    EXPECT_EQ(Format_A("abc", 0), "");
}

// gfortran stops with a run-time error for Ew.0, so there is no reference
// text; the field is filled with asterisks like any field that cannot be written.
TEST(FortranFormat, EWithNoDecimalsIsAsterisks) {
    EXPECT_EQ(Format_E(12.0, 8, 0), "********");
}

} // namespace
} // namespace quarn
