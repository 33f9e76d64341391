// Fixed-length, blank-padded texts. Assignment pads with blanks or cuts to the
// length; comparison ignores trailing blanks, so "END" equals "END   ".
#pragma once

#include <cstring>
#include <string>
#include <string_view>

namespace quarn {

// The text without its trailing blanks.
inline std::string_view Trim_Right(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return s.substr(0, n);
}

// The text without leading and trailing blanks.
inline std::string_view Trim_Both(std::string_view s) {
    s = Trim_Right(s);
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return s.substr(i);
}

// One blank and then `s`: a unit after a value. Built by appending, since
// " " + std::string makes g++ 12 at -O3 warn of a restrict overlap that
// cannot happen.
inline std::string Blank_Then(std::string_view s) {
    std::string r(1, ' ');
    r += s;
    return r;
}

// Equality of two texts, the shorter padded with blanks.
inline bool Same_Padded(std::string_view a, std::string_view b) {
    return Trim_Right(a) == Trim_Right(b);
}

// `s` cut or blank-padded to `n` characters.
inline std::string Padded(std::string_view s, std::size_t n) {
    std::string r(s.substr(0, n));
    r.resize(n, ' ');
    return r;
}

// N blanks, the characters of a text never assigned.
template <int N>
struct Blank_Text {
    static constexpr auto chars = [] {
        struct {
            char c[N];
        } b{};
        for (char& ch : b.c) ch = ' ';
        return b;
    }();
};

template <int N>
class Text {
    static_assert(N > 0);

public:
    // Blank. Held as zero bytes, so that a table of texts starts in zero
    // pages like the tables of numbers: its characters are read as blanks
    // until the first assignment writes them.
    constexpr Text() = default;
    Text(std::string_view s) { assign(s); }  // NOLINT: texts convert as in assignment
    Text(const char* s) { assign(s); }       // NOLINT
    Text& operator=(std::string_view s) {
        assign(s);
        return *this;
    }
    Text& operator=(const char* s) {
        assign(s);
        return *this;
    }

    void assign(std::string_view s) {
        const std::size_t n = s.size() < std::size_t(N) ? s.size() : std::size_t(N);
        std::memcpy(c_, s.data(), n);
        std::memset(c_ + n, ' ', std::size_t(N) - n);
        assigned_ = true;
    }

    static constexpr int length() { return N; }
    // All N characters, trailing blanks included.
    std::string_view view() const {
        return std::string_view(assigned_ ? c_ : Blank_Text<N>::chars.c, N);
    }
    std::string_view trimmed() const { return Trim_Right(view()); }
    bool blank() const { return trimmed().empty(); }
    char operator[](int i) const { return assigned_ ? c_[i] : ' '; }  // 0-based character access

    friend bool operator==(const Text& a, std::string_view b) { return Same_Padded(a.view(), b); }
    template <int M>
    friend bool operator==(const Text& a, const Text<M>& b) {
        return Same_Padded(a.view(), b.view());
    }

private:
    char c_[N]{};
    bool assigned_ = false;  // c_ holds the characters; else all are blanks
};

} // namespace quarn
