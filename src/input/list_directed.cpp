// List-directed value scanning.
#include "input/list_directed.hpp"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <limits>

#include "common/error_state.hpp"
#include "common/message_box.hpp"
#include "common/output_unit.hpp"

namespace quarn {

namespace {

// Only space and tab are blanks. A slash also ends an unquoted token, so "5/" reads 5 and then the
// slash ends the statement.
bool Is_Blank(char c) { return c == ' ' || c == '\t'; }
bool Is_Separator(char c) { return Is_Blank(c) || c == ',' || c == '/'; }
bool Is_Digit(char c) { return c >= '0' && c <= '9'; }

// Takes an optional sign and at least one digit, nothing else: "+7" and "-0" pass, while "", "-",
// "1.0" and "1e3" fail.
bool Parse_Int(std::string_view s, int& out) {
    if (s.empty()) return false;
    std::size_t i = 0;
    bool neg = false;
    if (s[0] == '+' || s[0] == '-') {
        neg = s[0] == '-';
        i = 1;
    }
    if (i >= s.size()) return false;
    long long v = 0;
    for (; i < s.size(); ++i) {
        if (!Is_Digit(s[i])) return false;
        v = v * 10 + (s[i] - '0');
        // Stopping just past 2147483648 keeps the long long from overflowing on a long run of
        // digits, yet still lets -2147483648 through.
        if (v > 2147483648LL) return false;
    }
    if (neg) v = -v;
    // Example: "-2147483648" builds 2147483648, which negates to the int minimum and is kept.
    // "2147483648" builds the same magnitude and is refused here.
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) return false;
    out = int(v);
    return true;
}

// [sign] digits [. digits] [exponent], at least one digit in the mantissa;
// the exponent is a letter E, D or Q with an optional signed integer, or a
// sign and an integer alone.
bool Parse_Real(std::string_view s, double& out) {
    std::string norm;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) norm += s[i++];
    int digits = 0;
    while (i < s.size() && Is_Digit(s[i])) { norm += s[i++]; ++digits; }
    if (i < s.size() && s[i] == '.') {
        norm += s[i++];
        while (i < s.size() && Is_Digit(s[i])) { norm += s[i++]; ++digits; }
    }
    if (digits == 0) return false;
    // Anything after the mantissa must be an exponent. "2.5D3" becomes "2.5e3" and "2.5-3" becomes
    // "2.5e-3" in norm, while "2.5x" and "2.5E" fail.
    if (i < s.size()) {
        const char c = s[i];
        if (c == 'e' || c == 'E' || c == 'd' || c == 'D' || c == 'q' || c == 'Q') ++i;
        else if (c != '+' && c != '-') return false;
        norm += 'e';
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) norm += s[i++];
        int edigits = 0;
        while (i < s.size() && Is_Digit(s[i])) { norm += s[i++]; ++edigits; }
        if (edigits == 0 || i != s.size()) return false;
    }
    double v = 0.0;
    const char* b = norm.data();
    const char* e = b + norm.size();
    // std::from_chars takes a leading minus but not a plus, so a plus kept in norm is stepped
    // over.
    if (*b == '+') ++b;
    auto res = std::from_chars(b, e, v);
    // On overflow strtod returns a value of magnitude HUGE_VAL, and on underflow one far below 1,
    // so the size of the result tells the two cases apart.
    if (res.ec == std::errc::result_out_of_range) {
        // Underflow reads as zero; overflow is no number the engine can use.
        v = std::strtod(norm.c_str(), nullptr);
        if (std::abs(v) > 1.0) return false;
    } else if (res.ec != std::errc() || res.ptr != e) {
        return false;
    }
    out = v;
    return true;
}

} // namespace

// The record number is taken at each load, so after a failed load it still names the last record
// read.
bool ListDirectedRead::Load_Record() {
    if (!in_.Next_Record(rec_)) return false;
    pos_ = 0;
    line_ = in_.Line_Number();
    return true;
}

ListDirectedRead::Next ListDirectedRead::Advance(bool text_item) {
    // Once a slash is met, every later item of the statement returns Done and keeps its value.
    if (done_) return Next::Done;
    // Each further copy of an r*value hands back tok_ unchanged from the call that read it.
    if (repeat_left_ > 0) {
        --repeat_left_;
        return repeat_null_ ? Next::Null : Next::Value;
    }
    // The first call of a statement always loads a new record, so whatever the previous statement
    // left on its record is skipped.
    if (!started_) {
        started_ = true;
        if (!Load_Record()) return Next::End;
    }
    for (;;) {
        while (pos_ < rec_.size() && Is_Blank(rec_[pos_])) ++pos_;
        if (pos_ >= rec_.size()) {
            // The end of a record separates values like a blank.
            if (!Load_Record()) return Next::End;
            continue;
        }
        const char c = rec_[pos_];
        if (c == ',') {
            ++pos_;
            // A comma with no value since the previous comma is a null, as with a leading comma or
            // the second comma of ",,". A comma that follows a value across a record end belongs
            // to that value and is skipped.
            if (!after_value_) return Next::Null;
            after_value_ = false;
            continue;
        }
        if (c == '/') {
            done_ = true;
            return Next::Done;
        }
        break;
    }

    tok_.clear();
    const char c = rec_[pos_];
    // Quotes are special only for text items. For a number, a quote stays in the token and the
    // parse fails.
    if (text_item && (c == '\'' || c == '"')) {
        // A quoted text; a doubled quote stands for one. It may go on over
        // records, which are joined without a break.
        const char q = c;
        ++pos_;
        for (;;) {
            if (pos_ >= rec_.size()) {
                if (!Load_Record()) return Next::End;
                continue;
            }
            const char ch = rec_[pos_++];
            if (ch == q) {
                if (pos_ < rec_.size() && rec_[pos_] == q) {
                    tok_ += q;
                    ++pos_;
                    continue;
                }
                break;
            }
            tok_ += ch;
        }
    } else {
        // An unquoted token runs to the next blank, comma or slash.
        const std::size_t start = pos_;
        while (pos_ < rec_.size() && !Is_Separator(rec_[pos_])) ++pos_;
        tok_.assign(rec_.substr(start, pos_ - start));
        // r*value and r*: a repeat count of digits before the star.
        const std::size_t star = tok_.find('*');
        if (star != std::string::npos && star > 0) {
            int r = 0;
            // The count must be unsigned digits greater than zero. With "0*5" or "-2*5" the whole
            // token is kept, and it then fails as a number.
            if (Parse_Int(std::string_view(tok_).substr(0, star), r) && r > 0 &&
                tok_[0] != '+' && tok_[0] != '-') {
                std::string rest = tok_.substr(star + 1);
                repeat_null_ = rest.empty();
                // Example: "3*2.5" returns 2.5 now and leaves repeat_left_ at 2 for the next two
                // items, while "2*" gives two nulls.
                repeat_left_ = r - 1;
                tok_ = rest;
                // A value's separator follows as usual.
                while (pos_ < rec_.size() && Is_Blank(rec_[pos_])) ++pos_;
                if (pos_ < rec_.size() && rec_[pos_] == ',') ++pos_;
                // After a repeat, a comma met on a later record counts as a null, not as the
                // repeat's own separator.
                after_value_ = false;
                return repeat_null_ ? Next::Null : Next::Value;
            }
        }
    }
    // One comma after a value belongs to it.
    while (pos_ < rec_.size() && Is_Blank(rec_[pos_])) ++pos_;
    if (pos_ < rec_.size() && rec_[pos_] == ',') {
        ++pos_;
        after_value_ = false;
    } else {
        // With no comma here, a comma that turns up after a record end is taken as this value's
        // separator rather than as a null.
        after_value_ = true;
    }
    return Next::Value;
}

// Reads one item: `parse` turns the token into the value; a null value or
// an ended statement leaves `v` as it was.
template <class T, class Parse>
ReadStatus ListDirectedRead::Scan(T& v, bool text_item, Parse parse) {
    // have_value_ tells the Text<N> overload whether s was filled. It stays false for nulls,
    // slashes and failures.
    have_value_ = false;
    switch (Advance(text_item)) {
    case Next::End: return ReadStatus::EndOfFile;
    case Next::Null:
    case Next::Done: return ReadStatus::Ok;
    case Next::Value: break;
    }
    // Parsing into a temporary leaves v untouched when the token is bad.
    T x{};
    if (!parse(tok_, x)) {
        bad_token_ = tok_;
        return ReadStatus::BadValue;
    }
    v = x;
    have_value_ = true;
    return ReadStatus::Ok;
}

ReadStatus ListDirectedRead::Item(int& v) { return Scan(v, false, Parse_Int); }

ReadStatus ListDirectedRead::Item(double& v) { return Scan(v, false, Parse_Real); }

ReadStatus ListDirectedRead::Item(std::string& v) {
    // Any token is a valid text, so a text item never fails with BadValue.
    return Scan(v, true, [](std::string_view tok, std::string& out) {
        out.assign(tok);
        return true;
    });
}

void Report_Read_Failure(ReadStatus st, std::string_view token, int line,
                         std::string_view record) {
    // Any status other than EndOfFile is reported as a bad value. If the statement never loaded a
    // record, the line reported is 0.
    if (st == ReadStatus::EndOfFile) {
        Raise_Input_Error(kInputErrorEndOfFile, [&](OutputUnit& u) {
            u.Line("Problem:  The input data file ended before all of its data were read.");
            u.Line("          The last line read is line ", I0(line), ".");
            u.Line("Solution: Complete the input data file. It must end with the line END.");
        });
    } else {
        Raise_Input_Error(kInputErrorBadValue, [&](OutputUnit& u) {
            u.Line("Problem:  A value on line ", I0(line), " of the input data file is not a ");
            u.Line("          number of the kind expected: \"", token, "\"");
            u.Line("          The line reads: ", record);
            u.Line("Solution: Correct the value on that line of the input data file.");
        });
    }
}

} // namespace quarn
