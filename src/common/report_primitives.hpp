// Field writers that every report table is built from. A row is a prefix of
// blanks, fields written without ending the line, then Write_Blank_Line.
#pragma once

#include <string_view>

namespace quarn {

// value in `width` characters, the layout chosen by its magnitude; a value
// its layout cannot hold (a negative one rounding to -1000) takes the few
// more characters it needs instead of stars.
void Write_Real_In_Width(double value, int width);
// value in Iw; a width outside 1..16 is taken as 10.
void Write_Integer_In_Width(int value, int width);
// The 10 characters of `text` centred in a field of `code` (10..20)
// characters, the odd blank on the left; another code writes nothing.
void Write_Field_By_Width_Code(std::string_view text, int code);
// n blanks.
void Write_PY_Row_Prefix(int n);
// Ends the pending line, or writes an empty line when none is pending.
void Write_Blank_Line();
// The text with all its characters, then the end of the line.
void Write_String(std::string_view text);
// One blank and the text without trailing blanks, then the end of the line.
void Write_Trimmed_String(std::string_view text);
// A line break, a ruler of 80 dashes, the title centred about column 41, a
// ruler and an empty line.
void Write_Section_Heading(std::string_view title);

} // namespace quarn
