// Runs QGO on an input text in a private temporary directory and collects
// what it wrote.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "report_lines.hpp"

namespace quarn::test {

struct RunOutput {
    std::int32_t result = 0;
    std::vector<std::string> report;    // lines of the report file
    std::vector<std::string> plot;      // lines of the plot file
    std::vector<std::string> messages;  // lines of the runtime message file
    bool report_exists = false, plot_exists = false, messages_exists = false;
    std::string stderr_text;            // what the engine wrote on standard error
};

// A private directory, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Runs QGO from `dir` (made the current directory for the call).
std::int32_t Call_In(const std::filesystem::path& dir, std::int32_t key, std::int32_t decimal,
                     std::string* stderr_text = nullptr);

// Writes `input` as in.dat and a NAMES.DAT naming in.dat, out.rpt, out.plt
// and out.log in a fresh directory, runs QGO and reads the three outputs.
RunOutput Run_Input(const std::string& input, std::int32_t decimal = 1);

// Same, with the input taken from tests/fixtures/<name>.
RunOutput Run_Fixture(const std::string& name, std::int32_t decimal = 1);

// The deflection (the field after the depth) of every plot record whose
// line holds `record`, in order: "Line 10(" for the nodes of the load
// cases, "Line 10po" for those of the pushover steps.
std::vector<double> Record_Deflections(const RunOutput& out, const std::string& record);

// Runs the host `quarn-run` on `input` as a user does from a shell, its
// standard output written to `out` and its standard error to `err` (to
// `out` too when `err` is empty); its exit status, or -1 when it did not
// exit.
int Run_Host(const std::filesystem::path& input, const std::filesystem::path& out,
             const std::filesystem::path& err = {});

std::vector<std::string> Read_Lines(const std::filesystem::path& p, bool* exists = nullptr);
std::string Read_Fixture(const std::string& name);

// `text` with its line `line` (1-based) replaced by `value`, which may hold
// several lines; one fixture then serves a table of cases that differ in one
// record.
std::string With_Line(std::string text, int line, const std::string& value);
void Write_File(const std::filesystem::path& p, const std::string& text);

// Opens unit 6 (and unit 8) on files of a private directory, runs `body`,
// closes them and returns the report's lines (and the messages' lines).
std::vector<std::string> Capture_Report(const std::function<void()>& body, bool comma = false,
                                        std::vector<std::string>* messages = nullptr);

// The lines with those that hold the clock (the date and time of the run,
// the run times) replaced by a mark: two runs of one input compare equal
// though a second passed between them.
std::vector<std::string> Clock_Masked(std::vector<std::string> lines);

} // namespace quarn::test
