// The keyword reader of the input data file.
#pragma once

namespace quarn {

// Reads the input data file from its first record up to "END" into the
// input tables; leaves i_ErrorNumber positive on an input error.
void Read_Input_File();

} // namespace quarn
