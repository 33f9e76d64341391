#include "common/fortran_format.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace quarn {
namespace {

__extension__ typedef unsigned __int128 U128;  // a GNU type; -Wpedantic knows it not

// Every writer here appends its field to `out`: the output units render into
// their pending record, so a field costs no allocation of its own.

void Stars(std::string& out, int w) { out.append(static_cast<std::size_t>(std::max(w, 0)), '*'); }

void Blanks(std::string& out, int n) { out.append(static_cast<std::size_t>(std::max(n, 0)), ' '); }

// NaN and the infinities look the same under F, E and ES. A zero width
// means "fewest characters". NaN never carries a sign; -Inf needs four.
void NonFinite(std::string& out, double v, int w) {
    const bool neg = std::signbit(v);
    if (std::isnan(v)) {
        if (w <= 0) w = 3;
        if (w < 3) return Stars(out, w);
        Blanks(out, w - 3);
        out += "NaN";
        return;
    }
    if (w <= 0) w = neg ? 4 : 3;
    if (w < 3 || (neg && w == 3)) return Stars(out, w);
    const int spelled = neg ? 9 : 8;  // "-Infinity" / "Infinity"
    if (w >= spelled) {
        Blanks(out, w - spelled);
        out += neg ? "-Infinity" : "Infinity";
        return;
    }
    Blanks(out, w - (neg ? 4 : 3));
    out += neg ? "-Inf" : "Inf";
}

bool AllZero(std::string_view digits) {
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
}

// The shared layout rule of F, E and ES: blanks, sign, an optional zero
// before the separator when nothing else stands there and there is room,
// `before`, separator, `after`, exponent. Stars when it does not fit, and
// always for a one-character field or a signed two-character one, which
// could only hold a bare separator.
void Lay(std::string& out, int w, bool neg, std::string_view before, std::string_view after,
         std::string_view exponent, char dec) {
    const int nsign = neg ? 1 : 0;
    int nblanks = w - static_cast<int>(before.size() + 1 + after.size() + exponent.size()) - nsign;
    const bool lead_zero = before.empty() && nblanks > 0;
    if (lead_zero) --nblanks;
    if (nblanks < 0 || w == 1 || (w == 2 && neg)) return Stars(out, w);

    // The field is exactly w characters: laid out on the stack, then
    // appended in one piece (a wide field grows the string instead).
    char small[128];
    const auto n = static_cast<std::size_t>(w);
    const std::size_t start = out.size();
    if (n > sizeof small) out.resize(start + n);
    char* const field = n > sizeof small ? out.data() + start : small;
    char* p = std::fill_n(field, nblanks, ' ');
    if (neg) *p++ = '-';
    if (lead_zero) *p++ = '0';
    p = std::copy(before.begin(), before.end(), p);
    *p++ = dec;
    p = std::copy(after.begin(), after.end(), p);
    std::copy(exponent.begin(), exponent.end(), p);
    if (n <= sizeof small) out.append(small, n);
}

constexpr auto kPow5 = [] {
    std::array<std::uint64_t, 28> t{};
    t[0] = 1;
    for (std::size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * 5;
    return t;
}();

constexpr auto kPow10 = [] {
    std::array<std::uint64_t, 20> t{};
    t[0] = 1;
    for (std::size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * 10;
    return t;
}();

// round(a * 10^d), the exact binary value of a rounded to nearest with ties
// to even (as std::to_chars rounds), when it can be found in integers and
// fits 64 bits: a = m 2^e, so a 10^d = m 5^d 2^(e+d), or m 2^(e+d) / 5^-d
// for d < 0, exactly. False when it cannot; the caller then asks
// std::to_chars.
bool Scaled_Integer(double a, int d, std::uint64_t& q) {
    if (d < -27 || d > 27) return false;  // 5^27 is the last power of five under 2^64
    const auto bits = std::bit_cast<std::uint64_t>(a);
    const int biased = static_cast<int>(bits >> 52 & 0x7FF);
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    int e = -1074;
    if (biased != 0) {
        m |= std::uint64_t{1} << 52;
        e = biased - 1075;
    }
    const int s = e + d;
    if (d < 0) {
        const std::uint64_t five = kPow5[static_cast<std::size_t>(-d)];
        U128 r = 0;
        if (s >= 0) {
            // m 2^s / 5^k: an odd divisor leaves no tie.
            if (s > 74) return false;  // m 2^s under 2^128
            const U128 n = static_cast<U128>(m) << s;
            r = n / five;
            if (2 * static_cast<std::uint64_t>(n - r * five) > five) ++r;
        } else {
            // m / (5^k 2^-s), ties to even.
            if (s < -64) return false;  // the divisor under 2^128
            const U128 div = static_cast<U128>(five) << -s;
            r = m / div;
            const U128 rest = m - r * div;
            if (2 * rest > div || (2 * rest == div && (r & 1) != 0)) ++r;
        }
        if ((r >> 64) != 0) return false;
        q = static_cast<std::uint64_t>(r);
        return true;
    }
    const U128 p = static_cast<U128>(m) * kPow5[static_cast<std::size_t>(d)];  // under 2^116
    if (s >= 0) {
        if (s >= 64 || (p >> (64 - s)) != 0) return false;
        q = static_cast<std::uint64_t>(p << s);
        return true;
    }
    const int k = -s;
    if (k > 116) {  // p < 2^116 <= 2^(k-1): below one half
        q = 0;
        return true;
    }
    const U128 whole = p >> k;
    const U128 rest = p - (whole << k);
    const U128 half = static_cast<U128>(1) << (k - 1);
    U128 r = whole;
    if (rest > half || (rest == half && (whole & 1) != 0)) ++r;
    if ((r >> 64) != 0) return false;
    q = static_cast<std::uint64_t>(r);
    return true;
}

// Writes the decimal digits of q so that they end just before `end`, two
// at a time; returns where they begin.
char* Digits_Before(std::uint64_t q, char* end) {
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    while (q >= 100) {
        const auto r = static_cast<std::size_t>(q % 100) * 2;
        q /= 100;
        *--end = kPairs[r + 1];
        *--end = kPairs[r];
    }
    if (q >= 10) {
        const auto r = static_cast<std::size_t>(q) * 2;
        *--end = kPairs[r + 1];
        *--end = kPairs[r];
    } else {
        *--end = static_cast<char>('0' + q);
    }
    return end;
}

// The sig significant digits of a > 0 (normal, 1 <= sig <= 18) rounded as
// std::to_chars rounds them, and the power of ten of the first: a is about
// q 10^(x - sig + 1). False when they cannot be found in integers.
bool Significant_Digits(double a, int sig, std::uint64_t& q, int& x) {
    if (sig < 1 || sig > 18) return false;
    const int biased = static_cast<int>(std::bit_cast<std::uint64_t>(a) >> 52 & 0x7FF);
    if (biased == 0) return false;
    // floor((biased - 1023) log10 2), exact over all binary exponents of a
    // double: the first digit's power, or one short.
    x = ((biased - 1023) * 78913) >> 18;
    const std::uint64_t low = kPow10[static_cast<std::size_t>(sig - 1)];
    const std::uint64_t high = kPow10[static_cast<std::size_t>(sig)];
    if (!Scaled_Integer(a, sig - 1 - x, q)) return false;
    if (q >= high) {
        // Rounded up to the next power of ten (1.000, one power higher), or
        // the power was one short: then the value is found again.
        ++x;
        if (q == high) {
            q = low;
            return true;
        }
        if (!Scaled_Integer(a, sig - 1 - x, q)) return false;
        if (q == high) {
            q = low;
            ++x;
        }
    }
    return q >= low && q < high;
}

// Fw.d, and F0.d when w <= 0.
void Fixed(std::string& out, double v, int w, int d, char dec) {
    if (!std::isfinite(v)) return NonFinite(out, v, w);
    d = std::max(d, 0);
    const bool neg = std::signbit(v);  // also for -0 and values rounding to zero
    const double a = std::fabs(v);

    // The digits of a rounded to d decimals, without a point: the last d
    // are the decimals, and there is at least one before them.
    char small[64];
    std::string large;
    std::string_view text;
    std::size_t npoint = 0;  // digits before the decimals
    std::uint64_t q = 0;
    if (Scaled_Integer(a, d, q)) {
        char* const end = small + sizeof small;
        char* p = Digits_Before(q, end);
        while (end - p < d + 1) *--p = '0';
        text = std::string_view(p, static_cast<std::size_t>(end - p));
        npoint = text.size() - static_cast<std::size_t>(d);
    } else {
        // to_chars rounds the exact binary value to nearest, ties to even.
        large.resize(static_cast<std::size_t>(d) + 330);
        const auto res = std::to_chars(large.data(), large.data() + large.size(), a,
                                       std::chars_format::fixed, d);
        if (res.ec != std::errc{}) return Stars(out, std::max(w, 1));
        large.resize(static_cast<std::size_t>(res.ptr - large.data()));
        const std::size_t point = large.find('.');
        if (point != std::string::npos) large.erase(point, 1);
        text = large;
        npoint = point == std::string::npos ? large.size() : point;
    }
    std::string_view before = text.substr(0, npoint);
    const std::string_view after = text.substr(npoint);
    if (before == "0") before = {};  // the zero before the separator is optional

    if (w <= 0) {
        const bool zero = AllZero(before) && AllZero(after);
        // A zero with no decimals still needs its "0".
        w = static_cast<int>(before.size()) + d + 1 + (neg ? 1 : 0) + (zero && d == 0 ? 1 : 0);
    }
    Lay(out, w, neg, before, after, {}, dec);
}

// Ew.d (0.ddd form) and ESw.d (d.ddd form).
void Exponential(std::string& out, double v, int w, int d, char dec, bool sci) {
    if (!std::isfinite(v)) return NonFinite(out, v, w);
    // 0.E+xx has no digit to show; gfortran stops with a run-time error.
    if (!sci && d <= 0) return Stars(out, w);
    d = std::max(d, 0);
    const bool neg = std::signbit(v);
    const double a = std::fabs(v);
    const int sig = sci ? d + 1 : d;  // significant digits

    // The digits without a point, and the power of ten of the first.
    char small[64];
    std::string large;
    char* digits = small;
    std::size_t ndigits = 0;
    int x = 0;
    std::uint64_t q = 0;
    if (a == 0.0 && sig >= 1 && sig <= 40) {
        std::fill_n(small, sig, '0');
        ndigits = static_cast<std::size_t>(sig);
    } else if (a != 0.0 && Significant_Digits(a, sig, q, x)) {
        ndigits = static_cast<std::size_t>(sig);
        Digits_Before(q, small + ndigits);  // q has exactly sig digits
    } else {
        // d.ddd...e+xx from std::to_chars, its point dropped.
        const std::size_t need = static_cast<std::size_t>(sig) + 16;
        char* const buf = need <= sizeof small ? small : (large.resize(need), large.data());
        const auto res = std::to_chars(buf, buf + need, a, std::chars_format::scientific, sig - 1);
        if (res.ec != std::errc{}) return Stars(out, w);
        const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
        const std::size_t epos = text.find('e');
        digits = buf;
        for (std::size_t i = 0; i < epos; ++i)
            if (text[i] != '.') digits[ndigits++] = text[i];  // never ahead of i
        const std::string_view etext = text.substr(epos + 1);
        std::from_chars(etext.data() + (etext.front() == '+' ? 1 : 0), etext.data() + etext.size(), x);
    }

    // Zero shows exponent 00 in both forms.
    const int e = a == 0.0 ? 0 : (sci ? x : x + 1);
    const int ae = std::abs(e);
    if (ae > 999) return Stars(out, w);

    // Two-digit exponents keep the letter; three-digit ones give it up.
    char exponent[5];
    std::size_t nexp = 0;
    if (ae <= 99) exponent[nexp++] = 'E';
    exponent[nexp++] = e < 0 ? '-' : '+';
    if (ae > 99) exponent[nexp++] = static_cast<char>('0' + ae / 100);
    exponent[nexp++] = static_cast<char>('0' + ae / 10 % 10);
    exponent[nexp++] = static_cast<char>('0' + ae % 10);

    const std::string_view all(digits, ndigits);
    const std::size_t nbefore = sci ? 1 : 0;
    Lay(out, w, neg, all.substr(0, nbefore), all.substr(nbefore), std::string_view(exponent, nexp), dec);
}

// Iw.m; m < 0 when absent, w <= 0 for I0.
void Integer(std::string& out, std::int64_t v, int w, int m) {
    // A zero with no required digits is written as blanks only.
    if (m == 0 && v == 0) return Blanks(out, std::max(w, 1));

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
    if (nblanks < 0) return Stars(out, w);

    Blanks(out, nblanks);
    if (neg) out += '-';
    out.append(static_cast<std::size_t>(nzero), '0');
    out.append(digits + 20 - n, digits + 20);
}

} // namespace

std::string Format_I(std::int64_t v, int w) {
    std::string s;
    Integer(s, v, w, -1);
    return s;
}

std::string Format_I(std::int64_t v, int w, int m) {
    std::string s;
    Integer(s, v, w, m);
    return s;
}

std::string Format_I0(std::int64_t v) {
    std::string s;
    Integer(s, v, 0, -1);
    return s;
}

std::string Format_F(double v, int w, int d, char dec) {
    std::string s;
    Fixed(s, v, w, d, dec);
    return s;
}

std::string Format_F0(double v, int d, char dec) {
    std::string s;
    Fixed(s, v, 0, d, dec);
    return s;
}

std::string Format_E(double v, int w, int d, char dec) {
    std::string s;
    Exponential(s, v, w, d, dec, false);
    return s;
}

std::string Format_ES(double v, int w, int d, char dec) {
    std::string s;
    Exponential(s, v, w, d, dec, true);
    return s;
}

std::string Format_A(std::string_view s, int w) {
    if (w <= 0) return {};
    const auto len = static_cast<std::size_t>(w);
    if (s.size() >= len) return std::string(s.substr(0, len));
    std::string out;
    Blanks(out, w - static_cast<int>(s.size()));
    out += s;
    return out;
}

void Render_Append(const Edit& e, char dec, std::string& out) {
    switch (e.kind) {
    case Edit::Kind::Text: out += e.text; return;
    case Edit::Kind::Int: return Integer(out, e.ival, e.w, -1);
    case Edit::Kind::IntMin: return Integer(out, e.ival, 0, -1);
    case Edit::Kind::IntZero: return Integer(out, e.ival, e.w, e.d);
    case Edit::Kind::Fixed: return Fixed(out, e.rval, e.w, e.d, dec);
    case Edit::Kind::FixedMin: return Fixed(out, e.rval, 0, e.d, dec);
    case Edit::Kind::Exp: return Exponential(out, e.rval, e.w, e.d, dec, false);
    case Edit::Kind::Sci: return Exponential(out, e.rval, e.w, e.d, dec, true);
    case Edit::Kind::Skip:
    case Edit::Kind::Tab: return;  // positions, not characters
    }
}

std::string Render(const Edit& e, char dec) {
    std::string s;
    Render_Append(e, dec, s);
    return s;
}

} // namespace quarn
