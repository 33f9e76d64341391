// Services of the keyword reader shared by the section readers.
#pragma once

#include <string>
#include <string_view>

#include "common/error_numbers.hpp"
#include "common/output_unit.hpp"

namespace quarn {

constexpr int kInputLineLength = 256;

// Takes the next record as text: its first 256 characters without trailing
// blanks. At the end of the file raises the end-of-file input error, naming
// `awaited`, the line the reader was waiting for, and returns false.
bool Read_Text_Line(std::string& line, std::string_view awaited = "END");

// The Input Error 99 block on one unit: two empty lines, the title, the
// "unrecognized" line and `line` as a 256-character text.
void Write_Input_Error_99_Block(OutputUnit& u, std::string_view line);

// Input Error 99 for `line`: the block on the report, then on the runtime
// message file, then the error stop.
void Raise_Input_Error_99(std::string_view line);

} // namespace quarn
