// Fortran-style edit descriptors for every number the engine writes.
// Each function returns the field text exactly as the GNU Fortran runtime
// writes it (rounding, asterisks on overflow, NaN and infinities, three-digit
// exponents, negative zero), with `dec` as the decimal separator. Nothing here
// depends on the process locale.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace quarn {

// Iw: integer right-aligned in w characters; w asterisks when it does not fit.
std::string Format_I(std::int64_t v, int w);
// Iw.m: at least m digits, zero-filled.
std::string Format_I(std::int64_t v, int w, int m);
// I0: the fewest characters that hold the integer.
std::string Format_I0(std::int64_t v);
// Fw.d: fixed point, d decimals, right-aligned in w characters.
std::string Format_F(double v, int w, int d, char dec = '.');
// F0.d: fixed point, d decimals, the fewest characters.
std::string Format_F0(double v, int d, char dec = '.');
// Ew.d: 0.ddddE+xx form.
std::string Format_E(double v, int w, int d, char dec = '.');
// ESw.d: d.dddE+xx form.
std::string Format_ES(double v, int w, int d, char dec = '.');
// Aw: the text cut to its first w characters, or right-aligned in w.
std::string Format_A(std::string_view s, int w);

// One item of a formatted write: a field, a text, or a position change.
struct Edit {
    enum class Kind { Text, Int, IntMin, IntZero, Fixed, FixedMin, Exp, Sci, Skip, Tab };
    Kind kind = Kind::Text;
    std::string_view text{};  // Text: the characters written (not owned)
    std::int64_t ival = 0;
    double rval = 0.0;
    int w = 0, d = 0;         // field width and decimals (or digits for Iw.m)
    int n = 0;                // Skip: blanks; Tab: column (1-based)
};

inline Edit A(std::string_view s) { return Edit{Edit::Kind::Text, s}; }
// Aw is rendered to an owned string by the caller; use Format_A.
inline Edit I(std::int64_t v, int w) { Edit e{Edit::Kind::Int}; e.ival = v; e.w = w; return e; }
inline Edit I(std::int64_t v, int w, int m) { Edit e{Edit::Kind::IntZero}; e.ival = v; e.w = w; e.d = m; return e; }
inline Edit I0(std::int64_t v) { Edit e{Edit::Kind::IntMin}; e.ival = v; return e; }
inline Edit F(double v, int w, int d) { Edit e{Edit::Kind::Fixed}; e.rval = v; e.w = w; e.d = d; return e; }
inline Edit F0(double v, int d) { Edit e{Edit::Kind::FixedMin}; e.rval = v; e.d = d; return e; }
inline Edit E(double v, int w, int d) { Edit e{Edit::Kind::Exp}; e.rval = v; e.w = w; e.d = d; return e; }
inline Edit ES(double v, int w, int d) { Edit e{Edit::Kind::Sci}; e.rval = v; e.w = w; e.d = d; return e; }
// nX: move n columns right.
inline Edit X(int n) { Edit e{Edit::Kind::Skip}; e.n = n; return e; }
// Tn: move to column n of the record.
inline Edit T(int col) { Edit e{Edit::Kind::Tab}; e.n = col; return e; }

// Fw.d, widened to the fewest characters that hold v when it does not fit
// (ES15.7 beyond 40): for a field whose value a run does not bound, which
// must never print as stars. A value that is not finite keeps Fw.d.
inline Edit F_Held(double v, int w, int d) {
    constexpr int kWidest = 40;
    if (!std::isfinite(v)) return F(v, w, d);
    for (int width = w; width <= kWidest; ++width)
        if (Format_F(v, width, d).find('*') == std::string::npos) return F(v, width, d);
    return ES(v, 15, 7);
}

// The characters of a field edit (not Skip or Tab) with `dec` as separator.
std::string Render(const Edit& e, char dec);
// The same characters appended to `out`.
void Render_Append(const Edit& e, char dec, std::string& out);

} // namespace quarn
