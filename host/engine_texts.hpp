// What the host reads back from the engine's outputs for the screen: the
// message box of the error that ended a run, the lines that state an error
// written without a box, the summary of warnings.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quarn_host {

// True when r is the result of an input or a runtime error; error 0 is
// none.
bool Names_Error(std::int32_t r);

// The message box of the error that ended the run, as the message file (or,
// for the errors written only there, the report) holds it; empty when the
// result is no error or no box is found.
std::vector<std::string> Error_Box(std::int32_t r, const std::filesystem::path& log,
                                   const std::filesystem::path& report);

// For an error that writes no message box: the report's lines that state
// it, the paragraphs just above the line on which the engine says it ended
// prematurely, and that line. Empty when the report holds no such line.
std::vector<std::string> Stated_Error(const std::filesystem::path& report);

// The lines of the report's summary of warnings (each warning's count and
// text); empty when the report has no summary.
std::vector<std::string> Warning_Summary(const std::filesystem::path& report);

// For a run in which load cases have no solution: per such case, a line
// naming it and the runtime error that ended it, then the line of that
// error's box that states the problem. Empty when the report names none.
std::vector<std::string> Cases_Without_Solution(const std::filesystem::path& report);

// Why a run analysed nothing, as its report shows what the engine read:
// the report is the run's own, written from the one reading of the input
// the engine made, so an input changed since cannot alter the verdict.
struct NothingAnalysed {
    bool report_read = false;  // the report could be read back
    bool signed_input = false; // the engine took the input's signature and read it
    std::string why;           // for an input read: no load case given, none
                               // active, or an LRFD run without combinations
};
NothingAnalysed Why_Nothing_Analysed(const std::filesystem::path& report);

// What the engine wrote on standard error, with each output it names by
// `written[i]`, the name NAMES.DAT gave it in the engine's folder, named
// `final_names[i]` instead: on a line of its own or before a colon and the
// reason, after the line's indent.
std::string Final_Names(const std::string& text, const std::string (&written)[3],
                        const std::string (&final_names)[3]);

} // namespace quarn_host
