// List-directed reading of the input data file. One statement starts on a
// new record, takes its values from that record and the following ones as
// needed, and skips whatever its last record holds beyond its values. Values
// are separated by blanks or commas; a comma right after a separator is a null
// value (the item keeps what it had); a slash ends the statement early;
// r*value repeats a value and r* gives r null values. Integers are digits with
// an optional sign; reals may have a decimal point and an E or D exponent;
// texts are the first word of the record or a quoted text.
#pragma once

#include <string>
#include <string_view>

#include "common/error_numbers.hpp"
#include "common/fixed_text.hpp"
#include "input/input_file.hpp"

namespace quarn {

enum class ReadStatus { Ok, BadValue, EndOfFile };

class ListDirectedRead {
public:
    // The statement takes its first value from the next record of `in`.
    explicit ListDirectedRead(InputFile& in) : in_(in) {}
    ~ListDirectedRead() = default;
    ListDirectedRead(const ListDirectedRead&) = delete;
    ListDirectedRead& operator=(const ListDirectedRead&) = delete;

    ReadStatus Item(int& v);
    ReadStatus Item(double& v);
    ReadStatus Item(std::string& v);
    template <int N>
    ReadStatus Item(Text<N>& v) {
        std::string s;
        const ReadStatus st = Item(s);
        if (st == ReadStatus::Ok && have_value_) v = s;
        return st;
    }

    // The token that made the last item fail, and its record number.
    std::string_view Bad_Token() const { return bad_token_; }
    int Line_Number() const { return line_; }

private:
    enum class Next { Value, Null, Done, End };
    template <class T, class Parse>
    ReadStatus Scan(T& v, bool text_item, Parse parse);
    // Finds the next value; on Value, tok_ holds its text.
    Next Advance(bool text_item);
    bool Load_Record();

    InputFile& in_;
    std::string_view rec_;
    std::size_t pos_ = 0;
    bool started_ = false;
    bool done_ = false;           // a slash ended the statement
    bool after_value_ = false;    // a value was read since the last comma
    int repeat_left_ = 0;         // values still to give from r*value
    bool repeat_null_ = false;
    std::string tok_;
    std::string bad_token_;
    bool have_value_ = false;
    int line_ = 0;
};

// Reads one statement of values. A token that is not a value of its item's
// kind, or the end of the file, is reported as an input error (message box
// naming the record number and the text found, then the error stop); false
// is returned then.
template <class... Items>
bool Read_List(Items&... items);

// Raises the input error of a failed list-directed read.
void Report_Read_Failure(ReadStatus st, std::string_view token, int line, std::string_view record);

template <class... Items>
bool Read_List(Items&... items) {
    ListDirectedRead r(Unit5);
    ReadStatus st = ReadStatus::Ok;
    ((st == ReadStatus::Ok ? (st = r.Item(items), 0) : 0), ...);
    if (st == ReadStatus::Ok) return true;
    Report_Read_Failure(st, r.Bad_Token(), r.Line_Number(), Unit5.Current_Record());
    return false;
}

} // namespace quarn
