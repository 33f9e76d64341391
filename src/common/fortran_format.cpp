#include "common/fortran_format.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <system_error>

namespace quarn {
namespace {

std::string Stars(int w) { return std::string(static_cast<std::size_t>(std::max(w, 0)), '*'); }

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(std::max(n, 0)), ' '); }

// NaN and the infinities look the same under F, E and ES. A zero width
// means "fewest characters". NaN never carries a sign; -Inf needs four.
std::string NonFinite(double v, int w) {
    const bool neg = std::signbit(v);
    if (std::isnan(v)) {
        if (w <= 0) w = 3;
        if (w < 3) return Stars(w);
        return Blanks(w - 3) + "NaN";
    }
    if (w <= 0) w = neg ? 4 : 3;
    if (w < 3 || (neg && w == 3)) return Stars(w);
    const int spelled = neg ? 9 : 8;  // "-Infinity" / "Infinity"
    if (w >= spelled) return Blanks(w - spelled) + (neg ? "-Infinity" : "Infinity");
    return Blanks(w - (neg ? 4 : 3)) + (neg ? "-Inf" : "Inf");
}

// Scratch room of n characters for to_chars: on the stack when it fits, so
// a number written costs no allocation.
class Scratch {
public:
    explicit Scratch(std::size_t n) : size_(n) {
        if (n > sizeof small_) big_ = std::make_unique<char[]>(n);
    }
    char* begin() { return big_ ? big_.get() : small_; }
    char* end() { return begin() + size_; }

private:
    char small_[512];
    std::unique_ptr<char[]> big_;
    std::size_t size_;
};

bool AllZero(std::string_view digits) {
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
}

// The shared layout rule of F, E and ES: blanks, sign, an optional zero
// before the separator when nothing else stands there and there is room,
// `before`, separator, `after`, exponent. Stars when it does not fit, and
// always for a one-character field or a signed two-character one, which
// could only hold a bare separator.
std::string Lay(int w, bool neg, std::string_view before, std::string_view after,
                std::string_view exponent, char dec) {
    const int nsign = neg ? 1 : 0;
    int nblanks = w - static_cast<int>(before.size() + 1 + after.size() + exponent.size()) - nsign;
    const bool lead_zero = before.empty() && nblanks > 0;
    if (lead_zero) --nblanks;
    if (nblanks < 0 || w == 1 || (w == 2 && neg)) return Stars(w);

    std::string out;
    out.reserve(static_cast<std::size_t>(w));
    out.append(static_cast<std::size_t>(nblanks), ' ');
    if (neg) out += '-';
    if (lead_zero) out += '0';
    out += before;
    out += dec;
    out += after;
    out += exponent;
    return out;
}

// Fw.d, and F0.d when w <= 0.
std::string Fixed(double v, int w, int d, char dec) {
    if (!std::isfinite(v)) return NonFinite(v, w);
    d = std::max(d, 0);
    const bool neg = std::signbit(v);  // also for -0 and values rounding to zero

    // to_chars rounds the exact binary value to nearest, ties to even.
    Scratch buf(static_cast<std::size_t>(d) + 330);
    const auto res = std::to_chars(buf.begin(), buf.end(), std::fabs(v), std::chars_format::fixed, d);
    if (res.ec != std::errc{}) return Stars(std::max(w, 1));
    const std::string_view text(buf.begin(), static_cast<std::size_t>(res.ptr - buf.begin()));
    const std::size_t point = text.find('.');
    std::string_view before = text.substr(0, point);
    const std::string_view after = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    if (before == "0") before = {};  // the zero before the separator is optional

    if (w <= 0) {
        const bool zero = AllZero(before) && AllZero(after);
        // A zero with no decimals still needs its "0".
        w = static_cast<int>(before.size()) + d + 1 + (neg ? 1 : 0) + (zero && d == 0 ? 1 : 0);
    }
    return Lay(w, neg, before, after, {}, dec);
}

// Ew.d (0.ddd form) and ESw.d (d.ddd form).
std::string Exponential(double v, int w, int d, char dec, bool sci) {
    if (!std::isfinite(v)) return NonFinite(v, w);
    // 0.E+xx has no digit to show; gfortran stops with a run-time error.
    if (!sci && d <= 0) return Stars(w);
    d = std::max(d, 0);
    const bool neg = std::signbit(v);
    const double a = std::fabs(v);
    const int sig = sci ? d + 1 : d;  // significant digits

    Scratch buf(static_cast<std::size_t>(sig) + 16);
    const auto res = std::to_chars(buf.begin(), buf.end(), a, std::chars_format::scientific, sig - 1);
    if (res.ec != std::errc{}) return Stars(w);
    const std::string_view text(buf.begin(), static_cast<std::size_t>(res.ptr - buf.begin()));
    const std::size_t epos = text.find('e');
    const std::string_view mantissa = text.substr(0, epos);
    Scratch digit_room(mantissa.size());
    std::size_t ndigits = 0;
    for (const char c : mantissa)
        if (c != '.') digit_room.begin()[ndigits++] = c;
    const std::string_view digits(digit_room.begin(), ndigits);
    int x = 0;
    const std::string_view etext = text.substr(epos + 1);
    std::from_chars(etext.data() + (etext.front() == '+' ? 1 : 0), etext.data() + etext.size(), x);

    // Zero shows exponent 00 in both forms.
    const int e = a == 0.0 ? 0 : (sci ? x : x + 1);
    const int ae = std::abs(e);
    if (ae > 999) return Stars(w);

    // Two-digit exponents keep the letter; three-digit ones give it up.
    char exponent[4];
    std::size_t nexp = 0;
    if (ae <= 99) exponent[nexp++] = 'E';
    exponent[nexp++] = e < 0 ? '-' : '+';
    if (ae > 99) exponent[nexp++] = static_cast<char>('0' + ae / 100);
    exponent[nexp++] = static_cast<char>('0' + ae / 10 % 10);
    exponent[nexp++] = static_cast<char>('0' + ae % 10);

    const std::size_t nbefore = sci ? 1 : 0;
    return Lay(w, neg, digits.substr(0, nbefore), digits.substr(nbefore),
               std::string_view(exponent, nexp), dec);
}

// Iw.m; m < 0 when absent, w <= 0 for I0.
std::string Integer(std::int64_t v, int w, int m) {
    // A zero with no required digits is written as blanks only.
    if (m == 0 && v == 0) return Blanks(std::max(w, 1));

    const bool neg = v < 0;
    // Unsigned negation also holds the most negative value.
    std::uint64_t mag = neg ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    char digits[20];
    int n = 0;
    do {
        digits[19 - n++] = static_cast<char>('0' + mag % 10);
        mag /= 10;
    } while (mag != 0);

    const int nsign = neg ? 1 : 0;
    const int nzero = m > n ? m - n : 0;
    if (w <= 0) w = nsign + nzero + n;
    const int nblanks = w - (nsign + nzero + n);
    if (nblanks < 0) return Stars(w);

    std::string out = Blanks(nblanks);
    if (neg) out += '-';
    out.append(static_cast<std::size_t>(nzero), '0');
    out.append(digits + 20 - n, digits + 20);
    return out;
}

} // namespace

std::string Format_I(std::int64_t v, int w) { return Integer(v, w, -1); }

std::string Format_I(std::int64_t v, int w, int m) { return Integer(v, w, m); }

std::string Format_I0(std::int64_t v) { return Integer(v, 0, -1); }

std::string Format_F(double v, int w, int d, char dec) { return Fixed(v, w, d, dec); }

std::string Format_F0(double v, int d, char dec) { return Fixed(v, 0, d, dec); }

std::string Format_E(double v, int w, int d, char dec) { return Exponential(v, w, d, dec, false); }

std::string Format_ES(double v, int w, int d, char dec) { return Exponential(v, w, d, dec, true); }

std::string Format_A(std::string_view s, int w) {
    if (w <= 0) return {};
    const auto len = static_cast<std::size_t>(w);
    if (s.size() >= len) return std::string(s.substr(0, len));
    return Blanks(w - static_cast<int>(s.size())) + std::string(s);
}

std::string Render(const Edit& e, char dec) {
    switch (e.kind) {
    case Edit::Kind::Text: return std::string(e.text);
    case Edit::Kind::Int: return Format_I(e.ival, e.w);
    case Edit::Kind::IntMin: return Format_I0(e.ival);
    case Edit::Kind::IntZero: return Format_I(e.ival, e.w, e.d);
    case Edit::Kind::Fixed: return Format_F(e.rval, e.w, e.d, dec);
    case Edit::Kind::FixedMin: return Format_F0(e.rval, e.d, dec);
    case Edit::Kind::Exp: return Format_E(e.rval, e.w, e.d, dec);
    case Edit::Kind::Sci: return Format_ES(e.rval, e.w, e.d, dec);
    case Edit::Kind::Skip:
    case Edit::Kind::Tab: return {};  // positions, not characters
    }
    return {};
}

} // namespace quarn
