// QGO, the one entry point: key check, per-call set-up, NAMES.DAT, the four
// files, the signature check and the hand-over to the input reader.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "common/error_numbers.hpp"
#include "common/error_state.hpp"
#include "common/global_tables.hpp"
#include "common/message_box.hpp"
#include "common/model_keys.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/run_counts.hpp"
#include "common/run_files.hpp"
#include "common/soil_tables.hpp"
#include "common/warning_register.hpp"
#include "driver/quarn_api.h"
#include "driver/run_driver.hpp"
#include "input/input_file.hpp"
#include "input/list_directed.hpp"
#include "input/read_input.hpp"

namespace quarn {

namespace {

// An error met before the four files are open: its lines go to standard
// error, then the error stop records the number.
void Early_Error(int n, std::initializer_list<const char*> lines) {
    std::fputs("\n", stderr);
    std::fprintf(stderr, "**** Runtime Error No. %s ****\n\n", Format_I0(n).c_str());
    for (const char* l : lines) std::fprintf(stderr, "%s\n", l);
    Stop_On_Runtime_Error(n);
}

std::string File_Name(const Text<kFileNameLength>& t) { return std::string(t.trimmed()); }

// True when the two names lead to one file (or would, once created).
bool Same_File(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    std::error_code ec1, ec2;
    if (fs::exists(a, ec1) && fs::exists(b, ec2)) {
        std::error_code ec;
        if (fs::equivalent(a, b, ec)) return true;
    }
    std::error_code ea, eb;
    const fs::path pa = fs::weakly_canonical(fs::absolute(a, ea), ea);
    const fs::path pb = fs::weakly_canonical(fs::absolute(b, eb), eb);
    return !ea && !eb && pa == pb;
}

} // namespace

void Read_Names_File() {
    // A regular file only, reached by no symbolic link and opened without
    // waiting: a link to a pipe would hold the run for ever, one to a device
    // would feed it without end. A folder is let through to fail its first
    // read, the error a folder of that name has always had.
    std::FILE* fp = nullptr;
    const int fd = ::open("NAMES.DAT", O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd >= 0) {
        struct stat st {};
        if (::fstat(fd, &st) == 0 && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))) fp = ::fdopen(fd, "rb");
        if (fp == nullptr) ::close(fd);
    }
    if (fp == nullptr) {
        Early_Error(kRuntimeErrorNamesFile, {"Contents of file NAMES.DAT is corrupted."});
        return;
    }
    Text<kFileNameLength>* names[4] = {&Files.Input_File_Name, &Files.Report_File_Name,
                                       &Files.Plot_File_Name, &Files.Message_File_Name};
    static const char* const kCorrupt[4] = {
        "The name of the input data file is corrupted.",
        "The name of the output report file is corrupted.",
        "The name of the plot output file is corrupted.",
        "Name of runtime message file is corrupted"};
    for (int line = 0; line < 4; ++line) {
        std::string rec;
        int c;
        // Beyond a name's length a line only runs on: what is kept stays bounded.
        while ((c = std::fgetc(fp)) != EOF && c != '\n')
            if (rec.size() <= kFileNameLength) rec.push_back(char(c));
        if (std::ferror(fp)) {
            std::fclose(fp);
            Early_Error(kRuntimeErrorInputNameLine + line, {kCorrupt[line]});
            return;
        }
        if (c == EOF && rec.empty()) break;  // a missing line keeps its name
        if (!rec.empty() && rec.back() == '\r') rec.pop_back();
        *names[line] = rec;  // cut at 256 characters
        if (c == EOF) break;
    }
    std::fclose(fp);

    static const char* const kBlank[4] = {
        "Input data filename information corrupted. No analysis was performed.",
        "Output filename information is corrupted. No analysis was performed.",
        "Plot output filename information is corrupted. No analysis was performed.",
        "Run message filename information is corrupted. No analysis performed."};
    for (int line = 0; line < 4; ++line) {
        if (names[line]->blank()) {
            Early_Error(kRuntimeErrorBlankName, {kBlank[line]});
            return;
        }
    }
}

void Open_Run_Files() {
    const std::string input = File_Name(Files.Input_File_Name);
    const std::string outputs[3] = {File_Name(Files.Report_File_Name),
                                    File_Name(Files.Plot_File_Name),
                                    File_Name(Files.Message_File_Name)};
    const char* why = nullptr;
    InputFile::OpenStatus status = InputFile::OpenStatus::Ok;
    Unit5.Open(input, &status);
    switch (status) {
    case InputFile::OpenStatus::Ok: break;
    case InputFile::OpenStatus::CannotOpen:
    case InputFile::OpenStatus::ReadFailed:
        why = "The input data file cannot be opened for reading:";
        break;
    case InputFile::OpenStatus::NotRegular:
        why = "The input data file is not a regular file (a folder, a device or a pipe):";
        break;
    case InputFile::OpenStatus::TooLarge:
        why = "The input data file is larger than 64 MiB, more than any input can hold:";
        break;
    }
    if (why != nullptr) {
        Early_Error(kRuntimeErrorInputOpen, {why, input.c_str(), "No analysis was performed."});
        return;
    }
    // Nothing is truncated while a name would write over the input or over
    // another output of the run.
    for (int i = 0; i < 3; ++i) {
        bool clash = Same_File(outputs[i], input);
        for (int j = 0; j < i && !clash; ++j) clash = Same_File(outputs[i], outputs[j]);
        if (clash) {
            Unit5.Close();
            Early_Error(kRuntimeErrorOutputOpen,
                        {"An output file name repeats the input file or another output file:",
                         outputs[i].c_str(), "No analysis was performed."});
            return;
        }
    }
    // All three are opened before any is emptied: an output that cannot be
    // created leaves the files of the last run as they were.
    OutputUnit* units[3] = {&Unit6, &Unit7, &Unit8};
    for (int i = 0; i < 3; ++i) {
        if (!units[i]->Create(outputs[i])) {
            for (int j = 0; j < i; ++j) units[j]->Abandon();
            Unit5.Close();
            Early_Error(kRuntimeErrorOutputOpen,
                        {"An output file cannot be created:", outputs[i].c_str(),
                         "No analysis was performed."});
            return;
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (!units[i]->Truncate()) {
            for (int j = 0; j < 3; ++j) units[j]->Abandon();
            Unit5.Close();
            Early_Error(kRuntimeErrorOutputOpen,
                        {"An output file cannot be emptied for writing:", outputs[i].c_str(),
                         "No analysis was performed."});
            return;
        }
    }
    const bool comma = Files.Decimal_Mode == "COMMA";
    Unit6.Set_Decimal_Comma(comma);
    Unit8.Set_Decimal_Comma(comma);
}

namespace {

void Start_Run() {
    Read_Names_File();
    if (Failed()) return;
    Open_Run_Files();
    if (Failed()) return;

    if (Unit5.Size() == 0) {
        Unit8.End_Line();
        Unit8.Line(Input_Error_Title(kInputErrorEmptyInput));
        Unit8.End_Line();
        Unit8.Line("Size of the input data file is 0 bytes. No analysis could be performed.");
        Unit8.End_Line();
        Stop_On_Input_Error(kInputErrorEmptyInput);
        return;
    }

    // The signature is the first list-directed value; a file of blanks has
    // none and is treated like a file without one. The keyword loop goes on
    // from the record after it.
    {
        ListDirectedRead first(Unit5);
        std::string sig;
        if (first.Item(sig) == ReadStatus::Ok) Files.InputSignature = sig;
    }
    if (Files.InputSignature == "QUARNP11" || Files.InputSignature == "QUARN-ST") {
        Read_Input_File();
        if (Failed()) return;
        Counts.b_Input_Read = true;
    }
    Unit8.Line("Reading of input data completed");
    Unit8.End_Line();
    // A file that is no input of this engine is not analysed at all: the
    // stages would only report the empty tables as input errors.
    if (Counts.b_Input_Read) Run_Stages();
}

} // namespace

std::int32_t Run_QGO(std::int32_t key, std::int32_t decimal, std::int32_t /*third*/) {
    const double start = Wall_Seconds();
    if (key != kInterfaceKey) return kResultWrongKey;

    Reset_Global_Tables();
    Clear_Output_Write_Failures();
    Counts.Start_Time = start;
    Counts.Section_Clock = start;
    Files.Decimal_Mode = decimal == 2 ? "COMMA" : "POINT";
    Files.Version_Text = kVersionText;
    Fill_Model_Keys();
    // The values a run starts from that are not zero (the full report is
    // the option block's own default).
    Layers.LayerEquivTopDepth(1) = 0.0;
    for (int L = 2; L <= kMaxSoilLayers; ++L) Layers.LayerEquivTopDepth(L) = -10000.0;  // not computed yet

    try {
        Start_Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quarn: internal error: %s\n", e.what());
        Err.i_ErrorNumber = kInternalErrorResult;
    } catch (...) {
        Err.i_ErrorNumber = kInternalErrorResult;
    }
    try {
        return Close_Run();
    } catch (...) {
        Unit5.Close();
        Unit6.Close();
        Unit7.Close();
        Unit8.Close();
        return kInternalErrorResult;
    }
}

} // namespace quarn

extern "C" __attribute__((visibility("default"))) int32_t QGO(int32_t key, int32_t decimal,
                                                              int32_t third) {
    try {
        return quarn::Run_QGO(key, decimal, third);
    } catch (...) {
        return quarn::kInternalErrorResult;
    }
}
