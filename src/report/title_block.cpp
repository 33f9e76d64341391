// The first lines of every report: the title block with the banner, the
// files of the run (also on the runtime message file) and the date and time
// of the analysis.
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "common/fixed_text.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/report_primitives.hpp"
#include "common/run_files.hpp"
#include "report/echo_sections.hpp"

namespace quarn {

namespace {

// Split_File_Name cuts the drive part to 3 characters and the directory, base and extension parts
// to 256 each. Write_Wrapped_Text_80 pads its text to the same 256.
constexpr std::size_t kDriveLength = 3;      // room of the drive part
constexpr std::size_t kNamePartLength = 256; // room of the other parts
// Write_Banner uses this length of the fixed text printed before the version to centre the whole
// banner line.
constexpr int kBannerFixedLength = 27;       // "Quarn for Windows, Version "

// If std::time fails or localtime_r gives nothing, a default-constructed ReportClock is returned.
// tm_year counts from 1900 and tm_mon from 0, so they are shifted to a calendar year and a month
// from 1 to 12.
ReportClock Local_Clock() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    if (now == std::time_t(-1) || localtime_r(&now, &t) == nullptr) return ReportClock{};
    return ReportClock{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

// Set_Report_Clock installs this reader. While it is null, Write_Date_And_Time reads Local_Clock
// instead.
ReportClockReader g_clock = nullptr;

// A file name in its four parts. A relative name is taken from the current
// directory, where the run opened it, so the directory printed is where the
// file lies.
struct FileNameParts {
    std::string drive;      // root name (empty where the system has none)
    std::string directory;  // everything between the drive and the file name
    std::string base;       // file name without its extension
    std::string extension;  // with its leading dot
};

// std::filesystem::absolute joins a relative name to the current directory; if it reports an
// error, the name is split as given. The directory is the whole path with the root name cut from
// the front and the file name from the back. On POSIX, "/runs/a.dat" gives drive "", directory
// "/runs/", base "a" and extension ".dat". Each part is then cut to its room.
FileNameParts Split_File_Name(const Text<kFileNameLength>& name) {
    namespace fs = std::filesystem;
    const fs::path given(std::string(name.trimmed()));
    std::error_code ec;
    fs::path full = fs::absolute(given, ec);
    if (ec) full = given;
    const std::string whole = full.string();
    const std::string drive = full.root_name().string();
    const std::string file = full.filename().string();
    FileNameParts parts;
    parts.drive = drive.substr(0, kDriveLength);
    parts.directory =
        whole.substr(drive.size(), whole.size() - drive.size() - file.size()).substr(0, kNamePartLength);
    parts.base = full.stem().string().substr(0, kNamePartLength);
    parts.extension = full.extension().string().substr(0, kNamePartLength);
    return parts;
}

// Trimmed base name directly followed by the trimmed extension.
std::string Name_And_Extension(const FileNameParts& p) {
    return std::string(Trim_Right(p.base)) + std::string(Trim_Right(p.extension));
}

// Each entry holds one run file's name and four labels: the wide and narrow wordings for the
// report and for the runtime message file, which differ only in trailing blanks.
struct FileEntry {
    const Text<kFileNameLength>* name;
    const char* wide_report_label;
    const char* wide_message_label;
    const char* narrow_report_label;
    const char* narrow_message_label;
};

// Rows are in printed order: input, report, plot, then runtime message file.
const FileEntry kFiles[4] = {
    {&Files.Input_File_Name, "Name of input data file:      ", "Name of input data file:      ",
     "Name of the input data file:      ", "Name of the input data file:      "},
    {&Files.Report_File_Name, "Name of output report file:   ", "Name of output report file:  ",
     "Name of the output report file:   ", "Name of the output report file:  "},
    {&Files.Plot_File_Name, "Name of plot output file:     ", "Name of plot output file:     ",
     "Name of the plot output file:     ", "Name of the plot output file:     "},
    {&Files.Message_File_Name, "Name of runtime message file: ", "Name of runtime message file: ",
     "Name of the runtime message file: ", "Name of the runtime message file: "},
};

void Write_Banner() {
    const std::string ruler(80, '=');
    const std::string_view version = Files.Version_Text.trimmed();
    // Integer division centres the banner about column 41 of the 80-character ruler. For a
    // 4-character version, 41 - (27 + 4) / 2 = 41 - 15 = 26.
    const int column = 41 - (kBannerFixedLength + int(version.size())) / 2;
    Unit6.Line(ruler);
    Unit6.End_Line();
    Unit6.Line(T(column), "Quarn for Windows, Version ", version);
    Unit6.End_Line();
    Unit6.Line(T(18), "Analysis of Individual Piles and Drilled Shafts");
    Unit6.Line(T(17), "Subjected to Lateral Loading Using the p-y Method");
    Unit6.End_Line();
    Unit6.Line(ruler);
    Unit6.End_Line();
}

// The report shows the input file's directory without its drive. The message file shows the drive
// and directory of the message file itself. Both then list the four names, each as base plus
// extension with trailing blanks trimmed, re-splitting every name.
void Write_Wide_File_List() {
    const FileNameParts input = Split_File_Name(Files.Input_File_Name);
    Write_Section_Heading("Files Used for Analysis");
    Unit6.Line("Path to file locations:");
    Unit6.Line(Trim_Right(input.directory));
    for (const FileEntry& f : kFiles) {
        Unit6.End_Line();
        Unit6.Line(f.wide_report_label);
        Unit6.Line(Name_And_Extension(Split_File_Name(*f.name)));
    }
    Unit6.End_Line();
    Unit6.End_Line();

    const FileNameParts messages = Split_File_Name(Files.Message_File_Name);
    Unit8.Line("File Path and Names Used for Analysis:");
    Unit8.End_Line();
    Unit8.Line("Path to file locations:       ");
    Unit8.Line(Trim_Right(messages.drive), Trim_Right(messages.directory));
    for (const FileEntry& f : kFiles) {
        Unit8.End_Line();
        Unit8.Line(f.wide_message_label);
        Unit8.Line(Name_And_Extension(Split_File_Name(*f.name)));
    }
    Unit8.End_Line();
    Unit8.End_Line();
}

// Unlike the wide list, the report path and names go through Write_Wrapped_Text_80, so long ones
// go on over more 80-column lines. The message file's header line is written before any report
// line.
void Write_Narrow_File_List() {
    const FileNameParts input = Split_File_Name(Files.Input_File_Name);
    Write_Section_Heading("Files Used for Analysis");
    Unit8.Line("File Path and Names Used for Analysis:");
    Unit6.Line("Path to file locations on this computer:");
    Write_Wrapped_Text_80(input.directory);
    Write_Blank_Line();
    for (int k = 0; k < 4; ++k) {
        const FileNameParts p = Split_File_Name(*kFiles[k].name);
        Unit6.Line(kFiles[k].narrow_report_label);
        // The extension keeps its trailing blanks here, as its field holds them.
        const std::string text =
            (std::string(Trim_Right(p.base)) + Padded(p.extension, kNamePartLength))
                .substr(0, kNamePartLength);
        Write_Wrapped_Text_80(text);
        // Blank lines go only between the four entries, not after the last one.
        if (k < 3) Write_Blank_Line();
    }

    // The message file gets the same drive-and-directory form as the wide list, with the narrow
    // labels.
    const FileNameParts messages = Split_File_Name(Files.Message_File_Name);
    Unit8.End_Line();
    Unit8.Line("Path to file locations on this computer:       ");
    Unit8.Line(Trim_Right(messages.drive), Trim_Right(messages.directory));
    for (const FileEntry& f : kFiles) {
        Unit8.End_Line();
        Unit8.Line(f.narrow_message_label);
        Unit8.Line(Name_And_Extension(Split_File_Name(*f.name)));
    }
    Unit8.End_Line();
    Unit8.End_Line();
}

} // namespace

// Passing nullptr sends Write_Date_And_Time back to Local_Clock.
void Set_Report_Clock(ReportClockReader reader) { g_clock = reader; }

// The text is padded to 256 and printed in 80-column pieces. The first piece is always printed,
// even if blank. Columns 80 to 159 and 160 to 239 are printed only when not all blank. The 16
// characters from 240 on are printed trimmed, only if anything is left. A 100-character directory
// therefore gives one line of 80 and one of the other 20 plus blanks.
void Write_Wrapped_Text_80(std::string_view text) {
    const std::string t = Padded(text, kNamePartLength);
    const std::string_view v(t);
    Unit6.Line(v.substr(0, 80));
    for (std::size_t start : {std::size_t(80), std::size_t(160)}) {
        const std::string_view piece = v.substr(start, 80);
        if (!Trim_Right(piece).empty()) Unit6.Line(piece);
    }
    const std::string_view last = Trim_Right(v.substr(240));
    if (!last.empty()) Unit6.Line(last);
}

// The banner is always written first; Opt.b_Narrow_Report then picks the narrow file list over the
// wide one.
void Write_Report_Title_Block() {
    Write_Banner();
    if (Opt.b_Narrow_Report) Write_Narrow_File_List();
    else Write_Wide_File_List();
}

void Write_Date_And_Time() {
    static const char* const kMonths[12] = {"January", "February", "March",     "April",
                                            "May",     "June",     "July",      "August",
                                            "September", "October", "November", "December"};
    const ReportClock c = g_clock != nullptr ? g_clock() : Local_Clock();
    Write_Section_Heading("Date and Time of Analysis");
    // A month outside 1 to 12 would index outside kMonths, so in that case only the heading is
    // written.
    if (c.month < 1 || c.month > 12) return;
    Unit6.Line(X(15), "Date:  ", kMonths[c.month - 1], " ", I0(c.day), ", ", I(c.year, 4), T(51),
               "Time:  ", I(c.hour, 2), ":", I(c.minute, 2, 2), ":", I(c.second, 2, 2));
    Unit6.End_Line();
    Unit6.End_Line();
}

} // namespace quarn
