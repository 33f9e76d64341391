// libFuzzer target of the whole engine. Each input becomes the input data
// file of one run: it is written as in.dat in a private directory whose
// NAMES.DAT names in.dat, out.rpt, out.plt and out.log, and QGO(11004, ...)
// runs there. After the call it checks what a host relies on:
//   - the result code is documented (result_codes.hpp);
//   - when the output files were opened, the runtime message file ends with
//     the two run-time lines, and when they were not, the code says why;
//   - no file descriptor is left open and the current directory is unchanged;
//   - nothing but the three outputs was created, in.dat and NAMES.DAT are
//     unchanged, and nothing appeared beside the run directory.
// A failed check aborts, which libFuzzer reports as a crash with its input.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "driver/quarn_api.h"
#include "fuzz/result_codes.hpp"

namespace {

namespace fs = std::filesystem;

constexpr const char* kNames = "in.dat\nout.rpt\nout.plt\nout.log\n";
constexpr const char* kOutputs[] = {"out.rpt", "out.plt", "out.log"};

std::string g_outer;  // private directory holding only the run directory
std::string g_run;    // the run directory, current for the whole process

// Leaves nothing behind; libFuzzer keeps the failing input itself.
void Remove_Run_Files() {
    if (g_outer.empty() || g_run.empty()) return;
    for (const char* n : {"NAMES.DAT", "in.dat", "out.rpt", "out.plt", "out.log"})
        std::remove((g_run + "/" + n).c_str());
    rmdir(g_run.c_str());
    rmdir(g_outer.c_str());
}

[[noreturn]] void Fail(const char* fmt, ...) {
    std::fflush(stdout);
    std::fputs("qgo_fuzz: ", stderr);
    va_list ap;
    va_start(ap, fmt);
    std::vfprintf(stderr, fmt, ap);
    va_end(ap);
    std::fputc('\n', stderr);
    Remove_Run_Files();
    std::abort();
}

bool Write_Whole(const char* name, const void* data, std::size_t size) {
    std::FILE* fp = std::fopen(name, "wb");
    if (fp == nullptr) return false;
    const bool ok = std::fwrite(data, 1, size, fp) == size;
    return std::fclose(fp) == 0 && ok;
}

// The whole file; false when it does not exist.
bool Read_Whole(const char* name, std::string& out) {
    std::FILE* fp = std::fopen(name, "rb");
    if (fp == nullptr) return false;
    out.clear();
    char buf[65536];
    std::size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, fp)) > 0) out.append(buf, got);
    std::fclose(fp);
    return true;
}

// Names in a directory, without "." and "..", sorted.
std::vector<std::string> List(const std::string& dir) {
    std::vector<std::string> names;
    DIR* d = opendir(dir.c_str());
    if (d == nullptr) Fail("cannot list %s", dir.c_str());
    while (const dirent* e = readdir(d)) {
        const std::string_view n = e->d_name;
        if (n != "." && n != "..") names.emplace_back(n);
    }
    closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

int Open_Descriptors() {
    // The listing's own descriptor is among the entries; it is there on
    // every count alike.
    return int(List("/proc/self/fd").size());
}

std::string Current_Directory() {
    std::error_code ec;
    const fs::path p = fs::current_path(ec);
    return ec ? std::string() : p.string();
}

bool Exists(const char* name) {
    struct stat st;
    return stat(name, &st) == 0;
}

// The last two lines of the runtime message file: the run times, each
// "<label> = <seconds> seconds".
void Check_Closing_Lines(const std::string& log) {
    static constexpr std::string_view kMPhi = "Runtime in moment-curvature computations = ";
    static constexpr std::string_view kTotal = "Total runtime for analysis               = ";
    static constexpr std::string_view kSeconds = " seconds";
    std::vector<std::string_view> lines;
    std::string_view rest = log;
    if (rest.empty() || rest.back() != '\n') Fail("the runtime message file does not end a line");
    rest.remove_suffix(1);
    for (;;) {
        const std::size_t nl = rest.find('\n');
        lines.push_back(rest.substr(0, nl));
        if (nl == std::string_view::npos) break;
        rest.remove_prefix(nl + 1);
    }
    if (lines.size() < 2) Fail("the runtime message file has fewer than two lines");
    const std::string_view a = lines[lines.size() - 2];
    const std::string_view b = lines.back();
    auto shaped = [](std::string_view l, std::string_view label) {
        return l.size() > label.size() + kSeconds.size() && l.substr(0, label.size()) == label &&
               l.substr(l.size() - kSeconds.size()) == kSeconds;
    };
    if (!shaped(a, kMPhi) || !shaped(b, kTotal))
        Fail("the runtime message file does not end with the run times:\n%.*s\n%.*s",
             int(a.size()), a.data(), int(b.size()), b.data());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    std::string tmpl = (fs::temp_directory_path() / "quarn-fuzz-XXXXXX").string();
    if (mkdtemp(tmpl.data()) == nullptr) Fail("mkdtemp failed");
    g_outer = tmpl;
    g_run = g_outer + "/run";
    if (mkdir(g_run.c_str(), 0700) != 0) Fail("cannot make %s", g_run.c_str());
    if (chdir(g_run.c_str()) != 0) Fail("cannot enter %s", g_run.c_str());
    g_run = Current_Directory();  // as the engine would see it
    std::atexit(Remove_Run_Files);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // NAMES.DAT is rewritten too: a defect that changed it would otherwise
    // show in every later run instead of the one that caused it.
    if (!Write_Whole("NAMES.DAT", kNames, std::string_view(kNames).size()) ||
        !Write_Whole("in.dat", data, size))
        Fail("cannot write the run's files");
    for (const char* n : kOutputs) std::remove(n);

    const std::int32_t decimal = quarn::fuzz::Decimal_For_Size(size);
    const int fds_before = Open_Descriptors();
    const std::int32_t r = QGO(11004, decimal, 0);
    const int fds_after = Open_Descriptors();

    if (!quarn::fuzz::Is_Documented_Result(r))
        Fail("undocumented result code %d: a new error number goes into "
             "tests/fuzz/result_codes.hpp (and docs/errors.md)", int(r));
    if (fds_after != fds_before)
        Fail("%d file descriptors open before the call, %d after", fds_before, fds_after);
    if (Current_Directory() != g_run) Fail("the call changed the current directory");

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string text;
    if (!Read_Whole("NAMES.DAT", text) || text != kNames) Fail("NAMES.DAT was changed");
    if (!Read_Whole("in.dat", text) || text != input) Fail("the input data file was changed");

    const bool opened = Exists("out.log");
    if (opened) {
        if (!Exists("out.rpt") || !Exists("out.plt"))
            Fail("out.log exists without the other outputs");
        if (!Read_Whole("out.log", text)) Fail("cannot read out.log");
        Check_Closing_Lines(text);
    } else if (!quarn::fuzz::Is_Early_Error(r)) {
        Fail("no runtime message file, yet result %d", int(r));
    }

    for (const std::string& n : List(g_run)) {
        if (n != "NAMES.DAT" && n != "in.dat" && n != "out.rpt" && n != "out.plt" && n != "out.log")
            Fail("the call created %s in its directory", n.c_str());
    }
    const std::vector<std::string> beside = List(g_outer);
    if (beside.size() != 1 || beside[0] != "run") Fail("the call wrote beside its directory");
    return 0;
}
