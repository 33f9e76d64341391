// The names of the four files of a run, the decimal mode and the version.
#pragma once

#include "common/fixed_text.hpp"

namespace quarn {

constexpr int kFileNameLength = 256;

struct RunFiles {
    Text<kFileNameLength> Input_File_Name;    // line 1 of NAMES.DAT
    Text<kFileNameLength> Report_File_Name;   // line 2
    Text<kFileNameLength> Plot_File_Name;     // line 3
    Text<kFileNameLength> Message_File_Name;  // line 4
    Text<5> Decimal_Mode;                     // "POINT" or "COMMA"
    Text<11> Version_Text;                    // printed in the title block
    Text<8> InputSignature;                   // first value of the input file
};

inline RunFiles Files;

constexpr int kInterfaceKey = 11004;
constexpr const char* kVersionText = "2019-11.004";

} // namespace quarn
