// Report field writers.
#include "common/report_primitives.hpp"

#include <array>
#include <cmath>
#include <string>

#include "common/fixed_text.hpp"
#include "common/output_unit.hpp"

namespace quarn {

namespace {

// 10^k as std::pow gives it, for the k the report widths use: the bounds of
// the layouts are these very doubles, found once instead of three times a field.
constexpr int kPowLow = -40, kPowHigh = 40;

double Power_Of_Ten(int k) {
    static const auto table = [] {
        std::array<double, kPowHigh - kPowLow + 1> t{};
        for (int i = kPowLow; i <= kPowHigh; ++i) t[std::size_t(i - kPowLow)] = std::pow(10.0, i);
        return t;
    }();
    if (k < kPowLow || k > kPowHigh) return std::pow(10.0, k);
    return table[std::size_t(k - kPowLow)];
}

// Blanks to write from, so that a run of blanks needs no string of its own.
constexpr std::string_view kBlanks =
    "                                                                ";

void Put_Blanks(int n) {
    if (n <= 0) return;
    if (std::size_t(n) <= kBlanks.size())
        Unit6.Put(kBlanks.substr(0, std::size_t(n)));
    else
        Unit6.Put(std::string(std::size_t(n), ' '));
}

} // namespace

void Write_Real_In_Width(double value, int width) {
    const int n = width;
    double v = value;
    const double a = std::fabs(v);
    if (a < 1e-12) v = 0.0;
    const double big = Power_Of_Ten(n - 3) - 1.0;
    const double mid = Power_Of_Ten(9 - n);
    const double small = Power_Of_Ten(7 - n);
    const int w = n - 1;
    auto dec = [](int d) { return d > 0 ? d : 0; };

    // The fixed layouts fill their field, so that a negative value at the
    // top of one (-1000 with its decimals) has no room for its sign: such a
    // value widens its field rather than print as stars.
    if (v == 0.0 || a < 1e-25) {
        Unit6.Put(" ", F(v, w, dec(n - 8)));
    } else if (a > big) {
        Unit6.Put(" ", ES(v, w, dec(n - 8)));
    } else if (a > 1000.0 && a <= big) {
        Unit6.Put(" ", F_Held(v, w, 0));
    } else if (a > mid && a <= 1000.0) {
        Unit6.Put(" ", F_Held(v, w, dec(n - 6)));
    } else if (a >= small && a <= mid) {
        Unit6.Put(" ", F_Held(v, w, dec(n - 5)));
    } else if (a < small) {
        Unit6.Put(" ", ES(v, w, dec(n - 8)));
    } else {
        // Only a NaN fails every test above.
        constexpr std::string_view nan = "  Not-a-Number";
        Unit6.Count_Non_Finite();
        if (n <= 14) {
            Unit6.Put(nan.substr(0, std::size_t(n > 0 ? n : 0)));
        } else {
            Put_Blanks(n - 14);
            Unit6.Put(nan);
        }
    }
}

void Write_Integer_In_Width(int value, int width) {
    const int w = (width < 1 || width > 16) ? 10 : width;
    Unit6.Put(I(value, w));
}

void Write_Field_By_Width_Code(std::string_view text, int code) {
    if (code < 10 || code > 20) return;
    const int surplus = code - 10;
    const int left = (surplus + 1) / 2;
    const int right = surplus / 2;
    Unit6.Put(kBlanks.substr(0, std::size_t(left)), Padded(text, 10),
              kBlanks.substr(0, std::size_t(right)));
}

void Write_PY_Row_Prefix(int n) { Put_Blanks(n); }

void Write_Blank_Line() { Unit6.End_Line(); }

void Write_String(std::string_view text) { Unit6.Line(text); }

void Write_Trimmed_String(std::string_view text) { Unit6.Line(" ", Trim_Right(text)); }

void Write_Section_Heading(std::string_view title) {
    const int len = int(title.size());
    const int col = 41 - len / 2;
    const std::string ruler(80, '-');
    Unit6.End_Line();
    Unit6.Line(ruler);
    Unit6.Line(T(col), title);
    Unit6.Line(ruler);
    Unit6.End_Line();
}

} // namespace quarn
