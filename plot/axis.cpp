// Round ticks: the step is the smallest of 1, 2, 5 times a power of ten
// that is at least the range over the number of intervals.
#include "axis.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace quarn_plot {

namespace {

double Power_Of_Ten(int e) { return std::pow(10.0, e); }

// The decimal text of n * 10^shift.
std::string Decimal(long long n, int shift) {
    const bool negative = n < 0;
    std::string digits = std::to_string(negative ? -n : n);
    if (n == 0) return "0";
    if (shift >= 0) {
        digits.append(std::size_t(shift), '0');
    } else {
        const std::size_t places = std::size_t(-shift);
        if (digits.size() <= places) digits = std::string(places - digits.size() + 1, '0') + digits;
        const std::size_t whole = digits.size() - places;
        std::string text = digits.substr(0, whole);
        text += '.';
        text.append(digits, whole);
        digits = text;
        while (digits.back() == '0') digits.pop_back();
        if (digits.back() == '.') digits.pop_back();
    }
    return negative ? std::string("-") + digits : digits;
}

} // namespace

double Ticks::Value(int k) const {
    // The power applied last and as a division for negative exponents keeps
    // 0.1 * 3 from becoming 0.30000000000000004.
    const double n = double((first + k) * mantissa);
    return exponent >= 0 ? n * Power_Of_Ten(exponent) : n / Power_Of_Ten(-exponent);
}

std::string Ticks::Label(int k) const { return Decimal((first + k) * mantissa, exponent - factor); }

Ticks Round_Ticks(double lo, double hi, int intervals) {
    if (lo > hi) std::swap(lo, hi);
    if (hi - lo <= 1e-12 * std::max(std::abs(lo), std::abs(hi))) {
        if (lo == 0.0 && hi == 0.0) {
            lo = -1.0;
            hi = 1.0;
        } else {
            const double v = std::abs(lo) > std::abs(hi) ? lo : hi;
            lo = std::min(0.0, 2.0 * v);
            hi = std::max(0.0, 2.0 * v);
        }
    }
    intervals = std::max(intervals, 1);
    const double raw = (hi - lo) / intervals;
    const int exponent = int(std::floor(std::log10(raw)));
    Ticks t;
    // From the step just below the raw one up: the first that fits.
    for (int e = exponent - 1; e <= exponent + 2 && t.count == 0; ++e) {
        for (const int mantissa : {1, 2, 5}) {
            const double step = mantissa * Power_Of_Ten(e);
            // A hair of tolerance: a range of exactly 4 steps is 4 steps.
            const long long first = (long long)std::floor(lo / step + 1e-9);
            const long long last = (long long)std::ceil(hi / step - 1e-9);
            if (last - first <= intervals) {
                t.first = first;
                t.count = int(last - first + 1);
                t.mantissa = mantissa;
                t.exponent = e;
                break;
            }
        }
    }
    // One interval cannot hold both signs (ticks are multiples of the step
    // and one of them is zero): such a range takes two.
    if (t.count == 0) return Round_Ticks(lo, hi, intervals + 1);
    const double top = std::max(std::abs(t.Low()), std::abs(t.High()));
    if (top >= 1e4 || top < 1e-2) t.factor = 3 * int(std::floor(std::log10(top) / 3.0));
    return t;
}

std::string Short_Number(double v) {
    if (v == 0.0) return "0";
    char buffer[64];
    // Four significant digits: rounded in E notation, then written plainly
    // when the number reads well that way.
    auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, 3);
    const double a = std::abs(v);
    if (a >= 1e-3 && a < 1e5) {
        double rounded = 0.0;
        std::from_chars(buffer, r.ptr, rounded);
        r = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::general, 6);
    }
    std::string s(buffer, r.ptr);
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

} // namespace quarn_plot
