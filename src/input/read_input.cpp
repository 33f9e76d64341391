// The keyword loop of the input data file: each keyword line names a
// section whose records follow it, up to the line "END".
#include "input/read_input.hpp"

#include <string>

#include "common/error_numbers.hpp"
#include "common/error_state.hpp"
#include "common/fixed_text.hpp"
#include "common/message_box.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/problem_title.hpp"
#include "input/input_file.hpp"
#include "input/input_vocabulary.hpp"
#include "input/keyword_reader.hpp"
#include "input/list_directed.hpp"
#include "input/section_readers.hpp"

namespace quarn {

namespace {

// Reads exactly kTitleLines records, each kept whole as text; if the file ends early, the lines
// not yet read keep their earlier values.
void Read_Title() {
    Unit8.Line("Reading title data");
    for (int k = 1; k <= kTitleLines; ++k) {
        std::string line;
        if (!Read_Text_Line(line)) return;
        Title.Title_Line(k) = line;
    }
}

// Keywords in the order they are compared; "END" ends the loop.
enum class Keyword {
    // None stands for a line that matches no keyword text; it has no entry in kKeywords.
    Title, Options, Sections, ThrustLoads, ThrustLoading, SoilLayers, TipShear, TipMoment,
    SideResistance, BatterSlope, GroupEff, LrfdLoads, LrfdFactors, Loading, SoilMovements,
    GroupEffectFactors, PrintedPY, FoundationStiffness, Pushover, Buckling, End, None
};

struct KeywordEntry {
    const char* text;
    Keyword key;
};

// Matching ignores only trailing blanks, so each text, including the two blanks in the pushover
// line, must appear in the file exactly as written here. Keyword_Lines lists these same texts.
constexpr KeywordEntry kKeywords[] = {
    {"TITLE", Keyword::Title},
    {"OPTIONS", Keyword::Options},
    {"SECTIONS", Keyword::Sections},
    {"AXIAL THRUST LOADS", Keyword::ThrustLoads},
    {"AXIAL THRUST LOADING", Keyword::ThrustLoading},
    {"SOIL LAYERS", Keyword::SoilLayers},
    {"TIP SHEAR", Keyword::TipShear},
    {"TIP MOMENT", Keyword::TipMoment},
    {"SIDE RESISTANCE", Keyword::SideResistance},
    {"PILE BATTER AND SLOPE", Keyword::BatterSlope},
    {"GROUPEFF", Keyword::GroupEff},
    {"LRFD LOADS", Keyword::LrfdLoads},
    {"LRFD FACTORS AND CASES", Keyword::LrfdFactors},
    {"LOADING", Keyword::Loading},
    {"SOIL MOVEMENTS", Keyword::SoilMovements},
    {"GROUP EFFECT FACTORS", Keyword::GroupEffectFactors},
    {"DEPTHS OF PRINTED P-Y CURVES", Keyword::PrintedPY},
    {"FOUNDATION STIFFNESS", Keyword::FoundationStiffness},
    {"PILE PUSHOVER ANALYSIS  DATA", Keyword::Pushover},
    {"DATA PILE BUCKLING ANALYSIS", Keyword::Buckling},
    {"END", Keyword::End},
};

// Returns the key of the first entry whose text matches the line. A blank line, or any other
// unmatched text, gives None.
Keyword Match_Keyword(std::string_view line) {
    for (const KeywordEntry& e : kKeywords)
        if (Same_Padded(line, e.text)) return e.key;
    return Keyword::None;
}

// Both thrust keywords share one reader and differ only by its flag. Both group-effect keywords
// share one reader. End and None read nothing, and the caller decides what follows.
void Read_Section_Body(Keyword k) {
    switch (k) {
    case Keyword::Title: Read_Title(); break;
    case Keyword::Options: Read_Analysis_Options(); break;
    case Keyword::Sections: Read_Section_Data(); break;
    case Keyword::ThrustLoads: Read_Axial_Thrust_Loads(false); break;
    case Keyword::ThrustLoading: Read_Axial_Thrust_Loads(true); break;
    case Keyword::SoilLayers: Read_Soil_Layer_Data(); break;
    case Keyword::TipShear: Read_Tip_Shear_Data(); break;
    case Keyword::TipMoment: Read_Tip_Moment_Data(); break;
    case Keyword::SideResistance: Read_Side_Resistance_Data(); break;
    case Keyword::BatterSlope: Read_Batter_And_Slope_Data(); break;
    case Keyword::GroupEff:
    case Keyword::GroupEffectFactors: Read_Group_Effect_Data(); break;
    case Keyword::LrfdLoads: Read_LRFD_Load_Data(); break;
    case Keyword::LrfdFactors: Read_LRFD_Factor_Data(); break;
    case Keyword::Loading: Read_Pile_Head_Loading_Data(); break;
    case Keyword::SoilMovements: Read_Soil_Movement_Data(); break;
    case Keyword::PrintedPY: Read_PY_Output_Depths(); break;
    case Keyword::FoundationStiffness: Read_Foundation_Stiffness_Data(); break;
    case Keyword::Pushover: Read_Pushover_Data(); break;
    case Keyword::Buckling: Read_Buckling_Data(); break;
    case Keyword::End:
    case Keyword::None: break;
    }
}

} // namespace

// The views point at string literals, so they stay valid for the whole run.
std::vector<std::string_view> Keyword_Lines() {
    std::vector<std::string_view> lines;
    for (const KeywordEntry& e : kKeywords) lines.emplace_back(e.text);
    return lines;
}

// An end of file here is always an error, because every caller still expects a line, either the
// section's closing line or END.
bool Read_Text_Line(std::string& line, std::string_view awaited) {
    std::string_view rec;
    if (!Unit5.Next_Record(rec)) {
        Raise_Input_Error(kInputErrorEndOfFile, [awaited](OutputUnit& u) {
            u.Line("Problem:  The input data file ended before the line ", awaited, " was read.");
            if (awaited == "END")
                u.Line("Solution: Complete the input data file. It must end with the line END.");
            else
                u.Line("Solution: Close the section with the line ", awaited, ".");
        });
        return false;
    }
    // Anything past kInputLineLength characters is dropped before trailing blanks are trimmed. For
    // example, the record "TITLE   " becomes "TITLE".
    line.assign(Trim_Right(rec.substr(0, kInputLineLength)));
    return true;
}

void Write_Input_Error_99_Block(OutputUnit& u, std::string_view line) {
    u.End_Line();
    u.End_Line();
    u.Line("***** Input Error No. ", I0(kInputErrorUnrecognizedLine), " *****");
    u.End_Line();
    u.Line("The following line is unrecognized or is out-of-order");
    u.End_Line();
    // A blank line would show as nothing: name it instead.
    if (line.find_first_not_of(' ') == std::string_view::npos)
        u.Line("Line ", I0(Unit5.Line_Number()), " (a blank line)");
    else
        u.Line(Padded(line, kInputLineLength));
    u.End_Line();
    u.End_Line();
}

// Writes the block to Unit6 first and then to Unit8, and only then stops on error 99.
void Raise_Input_Error_99(std::string_view line) {
    Write_Input_Error_99_Block(Unit6, line);
    Write_Input_Error_99_Block(Unit8, line);
    Stop_On_Input_Error(kInputErrorUnrecognizedLine);
}

// Reads keyword lines up to END and hands each section to its reader. It stops at the first error,
// at END, or at the end of the file.
void Read_Input_File() {
    // Every input error of the reading names the line read last.
    struct LineSource {
        // While reading runs, input errors name the line number of the last record read. The
        // destructor clears this source on every return, and copying is deleted so it is cleared
        // only once.
        LineSource() {
            Set_Input_Line_Source([] { return Unit5.Line_Number(); });
        }
        ~LineSource() { Set_Input_Line_Source(nullptr); }
        LineSource(const LineSource&) = delete;
        LineSource& operator=(const LineSource&) = delete;
    } source;
    Unit8.Line("Input of data begun");
    Unit8.End_Line();
    // Sets the default before any OPTIONS section is read, so a later "NO" line in that section
    // can clear it.
    Opt.b_Opposite_Direction = true;

    for (;;) {
        std::string line;
        if (!Read_Text_Line(line)) return;
        const Keyword k = Match_Keyword(line);
        Read_Section_Body(k);
        // Tested before End and None, so the reader's own error is reported rather than a second
        // one.
        if (Failed()) return;
        if (k == Keyword::End) break;
        // Any unmatched line, blank or out of order, ends the reading with error 99.
        if (k == Keyword::None) {
            Raise_Input_Error_99(line);
            return;
        }
    }
    // Runs only after END is reached with no error; every early return skips it.
    Build_Axial_Thrust_Table();
}

} // namespace quarn
