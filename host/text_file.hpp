// Reading a file whole and splitting it into lines: what the host needs to
// read back the engine's outputs and the input's first value.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quarn_host {

// The whole of a file: 0, or the errno of what failed. A read that fails
// part way (an I/O error) is a failure, not a shorter file.
int Read_File(const std::filesystem::path& p, std::string& bytes);

// The lines of a text, without their line ends.
std::vector<std::string> Lines(const std::string& bytes);

// The text without its trailing blanks, tabs and carriage returns.
std::string Trim_Right(std::string s);

} // namespace quarn_host
