// The run frame of one call of QGO.
#pragma once

#include "common/error_numbers.hpp"

#include <cstdint>

namespace quarn {

// One complete run; returns the result code.
std::int32_t Run_QGO(std::int32_t key, std::int32_t decimal, std::int32_t third);

// Reads NAMES.DAT from the current directory into RunFiles; raises Runtime
// Errors 2 to 6 and 17 (messages on standard error).
void Read_Names_File();

// Opens units 5 to 8; raises Runtime Errors 7 and 8 (messages on standard
// error) when a file cannot be opened or names collide.
void Open_Run_Files();

// The stages after the input has been read.
void Run_Stages();

// The closing lines, the run times and the closing of the four files.
// Returns the result code: 265 (runtime error 65) whenever an output file
// could not be written in full.
std::int32_t Close_Run();

// "The analysis ended due to input (runtime) error No. n." on the message
// file and the report, for the error the run holds; nothing without one.
void Write_Ended_Due_To_Error();

// Forgets the write failures of the last call's output files.
void Clear_Output_Write_Failures();

} // namespace quarn
