/*
 * Gives each test a private temporary directory, runs the engine entry QGO there, and reads back
 * the report, plot and message files it wrote. Run_Input writes the input and a NAMES.DAT of file
 * names, then calls Call_In, which switches the current directory and standard error for the call.
 * After that, Read_Lines collects each output. Capture_Report does the same for units 6 and 8
 * around any code, and Clock_Masked blanks the lines that hold the clock so two runs compare
 * equal. Because Call_In changes process-wide state, the calls must not overlap.
 */
#include "run_helper.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "common/output_unit.hpp"
#include "driver/quarn_api.h"

namespace quarn::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
    // mkdtemp replaces the six X's in place, so the template must be a writable string passed
    // through data().
    std::string tmpl = (fs::temp_directory_path() / "quarn-test-XXXXXX").string();
    if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

TempDir::~TempDir() {
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

std::int32_t Call_In(const fs::path& dir, std::int32_t key, std::int32_t decimal,
                     std::string* stderr_text) {
    const fs::path here = fs::current_path();
    fs::current_path(dir);
    // Standard error goes to a file for the call, so tests can read it.
    const fs::path errfile = dir / "stderr.txt";
    // The flush sends text buffered for the real stderr there before the swap, and the flush after
    // QGO pushes the engine's own buffered output into the file before the original descriptor is
    // restored.
    std::fflush(stderr);
    const int saved = dup(fileno(stderr));
    FILE* ef = std::fopen(errfile.c_str(), "w");
    dup2(fileno(ef), fileno(stderr));
    const std::int32_t r = QGO(key, decimal, 0);
    std::fflush(stderr);
    dup2(saved, fileno(stderr));
    close(saved);
    std::fclose(ef);
    fs::current_path(here);
    if (stderr_text != nullptr) {
        std::ifstream in(errfile, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        *stderr_text = ss.str();
    }
    fs::remove(errfile);
    return r;
}

std::vector<std::string> Read_Lines(const fs::path& p, bool* exists) {
    std::vector<std::string> lines;
    std::ifstream in(p, std::ios::binary);
    // A file that does not open gives an empty vector with exists false.
    if (exists != nullptr) *exists = bool(in);
    std::string l;
    while (std::getline(in, l)) lines.push_back(l);
    return lines;
}

void Write_File(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

std::vector<double> Record_Deflections(const RunOutput& out, const std::string& record) {
    std::vector<double> y;
    for (const std::string& l : out.plot) {
        // A line matches if `record` appears anywhere in it. A line whose first two fields do not
        // parse as numbers yields 0.0.
        if (l.find(record) == std::string::npos) continue;
        std::istringstream in(l);
        double depth = 0.0, deflection = 0.0;
        in >> depth >> deflection;
        y.push_back(deflection);
    }
    return y;
}

std::string Read_Fixture(const std::string& name) {
    std::ifstream in(fs::path(QUARN_FIXTURES_DIR) / name, std::ios::binary);
    if (!in) throw std::runtime_error("missing fixture " + name);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string With_Line(std::string text, int line, const std::string& value) {
    std::size_t at = 0;
    for (int k = 1; k < line; ++k) {
        at = text.find('\n', at);
        if (at == std::string::npos) throw std::runtime_error("no line " + std::to_string(line));
        ++at;
    }
    const std::size_t end = text.find('\n', at);
    return text.replace(at, (end == std::string::npos ? text.size() : end) - at, value);
}

RunOutput Run_Input(const std::string& input, std::int32_t decimal) {
    TempDir dir;
    Write_File(dir.path() / "in.dat", input);
    // The names are read in this order: input, report, plot, messages. They match the three reads
    // below.
    Write_File(dir.path() / "NAMES.DAT", "in.dat\nout.rpt\nout.plt\nout.log\n");
    RunOutput out;
    out.result = Call_In(dir.path(), 11004, decimal, &out.stderr_text);
    out.report = Read_Lines(dir.path() / "out.rpt", &out.report_exists);
    out.plot = Read_Lines(dir.path() / "out.plt", &out.plot_exists);
    out.messages = Read_Lines(dir.path() / "out.log", &out.messages_exists);
    return out;
}

RunOutput Run_Fixture(const std::string& name, std::int32_t decimal) {
    return Run_Input(Read_Fixture(name), decimal);
}

int Run_Host(const fs::path& input, const fs::path& out, const fs::path& err) {
    const auto quoted = [](const std::string& s) { return "'" + s + "'"; };
    const std::string command = quoted(QUARN_HOST) + " " + quoted(input.string()) + " >" + quoted(out.string()) +
                                (err.empty() ? std::string(" 2>&1") : " 2>" + quoted(err.string()));
    const int raw = std::system(command.c_str());
    // system returns -1 when no shell could run, and WIFEXITED is false when the host was killed
    // by a signal; both cases give -1.
    return raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::vector<std::string> Capture_Report(const std::function<void()>& body, bool comma,
                                        std::vector<std::string>* messages) {
    TempDir dir;
    Unit6.Open((dir.path() / "r.txt").string());
    Unit8.Open((dir.path() / "m.txt").string());
    Unit6.Set_Decimal_Comma(comma);
    Unit8.Set_Decimal_Comma(comma);
    body();
    // Closing the units before reading makes their buffered lines reach the files.
    Unit6.Close();
    Unit8.Close();
    if (messages != nullptr) *messages = Read_Lines(dir.path() / "m.txt");
    return Read_Lines(dir.path() / "r.txt");
}

std::vector<std::string> Clock_Masked(std::vector<std::string> lines) {
    for (std::string& line : lines) {
        // A line is masked when it holds both "Date:  " and "Time:  ", or starts with one of the
        // two runtime labels.
        const bool clock =
            (line.find("Date:  ") != std::string::npos && line.find("Time:  ") != std::string::npos) ||
            line.rfind("Runtime in moment-curvature computations", 0) == 0 ||
            line.rfind("Total runtime for analysis", 0) == 0;
        if (clock) line = "<clock>";
    }
    return lines;
}

} // namespace quarn::test
