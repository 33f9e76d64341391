// What the host reads back from the engine's outputs for the screen.
#include "engine_texts.hpp"

#include <cstddef>
#include <utility>

#include "common/error_numbers.hpp"
#include "common/error_state.hpp"
#include "text_file.hpp"

namespace quarn_host {

namespace fs = std::filesystem;

bool Names_Error(std::int32_t r) {
    return (quarn::Is_Input_Result(r) || quarn::Is_Runtime_Result(r)) && quarn::Error_Of_Result(r) > 0;
}

namespace {

// The words between the stars of a box title, in capitals with single
// blanks ("RUNTIME ERROR NO. 10"); empty when the line is no title.
std::string Title_Words(const std::string& line) {
    const std::string t = Trim_Right(line);
    const std::size_t a = t.find_first_not_of(' ');
    if (a == std::string::npos || t.size() < a + 8 || t.compare(a, 4, "****") != 0 ||
        t.compare(t.size() - 4, 4, "****") != 0)
        return {};
    const std::size_t b = t.find_first_not_of('*', a);
    if (b == std::string::npos) return {};  // a row of stars
    std::string words;
    for (std::size_t k = b; k <= t.find_last_not_of('*'); ++k) {
        const char c = t[k];
        if (c == ' ') {
            if (!words.empty() && words.back() != ' ') words += ' ';
        } else {
            words += char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        }
    }
    if (!words.empty() && words.back() == ' ') words.pop_back();
    return words;
}

} // namespace

// The message box of the error that ended the run, as the message file (or,
// for the errors written only there, the report) holds it: its title, then
// the lines of the box up to the empty line after its Solution, up to two
// empty lines in a box without Problem and Solution lines, or up to a line
// of stars (the next title) or the line that ends the run. A title names the error and its
// number, in capitals in some boxes, some runtime errors giving the result
// code as their number; a few boxes have a title without a number, taken
// when no box names the number. Empty when the result is no error or no
// box is found: some runtime errors write none.
std::vector<std::string> Error_Box(std::int32_t r, const fs::path& log, const fs::path& report) {
    if (!Names_Error(r)) return {};
    const bool input = quarn::Is_Input_Result(r);
    const std::string kind = input ? "INPUT DATA ERROR NO. " : "RUNTIME ERROR NO. ";
    const int n = quarn::Error_Of_Result(r);
    // A few input boxes say "Input Error No. n" (a line the reader cannot
    // place, the massive-rock layer checks).
    const std::string numbered[3] = {kind + std::to_string(n), kind + std::to_string(r),
                                     input ? "INPUT ERROR NO. " + std::to_string(n) : kind + std::to_string(n)};
    const std::string unnumbered = input ? "INPUT ERROR" : "RUNTIME ERROR";
    // The report, which may be large, is read only when the log lacks the box.
    std::vector<std::string> files[2];
    bool read[2] = {false, false};
    for (bool with_number : {true, false}) {
        for (int f = 0; f < 2; ++f) {
            std::vector<std::string>& lines = files[f];
            if (!read[f]) {
                std::string bytes;
                if (Read_File(f == 0 ? log : report, bytes, kMaxOutputBytes) == 0) lines = Lines(bytes);
                read[f] = true;
            }
            std::size_t title = lines.size();
            for (std::size_t k = lines.size(); k-- > 0;) {
                const std::string words = Title_Words(lines[k]);
                if (with_number ? words == numbered[0] || words == numbered[1] || words == numbered[2]
                                : words == unnumbered) {
                    title = k;
                    break;
                }
            }
            if (title == lines.size()) continue;
            std::vector<std::string> box{Trim_Right(lines[title])};
            bool problem = false, solution = false, text = false;
            std::size_t k = title + 1;
            for (; k < lines.size(); ++k) {
                const std::string l = Trim_Right(lines[k]);
                const std::size_t a = l.find_first_not_of(' ');
                if (l.rfind("The analysis ended due to", 0) == 0 ||
                    (a != std::string::npos && l.compare(a, 4, "****") == 0))
                    break;  // the next box's title, or a row of stars
                if (l.empty() && (solution || (!problem && text && box.back().empty()))) break;
                box.push_back(l);
                problem = problem || l.rfind("Problem:", 0) == 0;
                solution = solution || l.rfind("Solution:", 0) == 0;
                text = text || !l.empty();
            }
            while (box.back().empty()) box.pop_back();
            // An input error met while the file was read names its line
            // after the box (in the report, after the stop line).
            while (k < lines.size() && (Trim_Right(lines[k]).empty() ||
                                        lines[k].rfind("Quarn ended prematurely", 0) == 0))
                ++k;
            if (k < lines.size() && lines[k].rfind(quarn::kInputLineNote, 0) == 0) box.push_back(Trim_Right(lines[k]));
            return box;
        }
    }
    return {};
}

namespace {

std::string Trim_Left(const std::string& s) {
    const std::size_t a = s.find_first_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a);
}

// A heading's rule, a row of stars or a box title: where the lines of one
// statement end.
bool Is_Rule(const std::string& l) {
    const std::string t = Trim_Left(l);
    return t.rfind("----", 0) == 0 || t.rfind("****", 0) == 0;
}

// The lines without their right blanks, runs of empty lines made one and
// none at either end.
std::vector<std::string> Tidy(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& l : lines) {
        std::string t = Trim_Right(l);
        if (t.empty() && (out.empty() || out.back().empty())) continue;
        out.push_back(std::move(t));
    }
    while (!out.empty() && out.back().empty()) out.pop_back();
    return out;
}

std::vector<std::string> Read_Lines(const fs::path& p) {
    std::string bytes;
    if (Read_File(p, bytes, kMaxOutputBytes) != 0) return {};
    return Lines(bytes);
}

} // namespace

std::vector<std::string> Stated_Error(const fs::path& report) {
    const std::vector<std::string> lines = Read_Lines(report);
    std::size_t end = lines.size();
    for (std::size_t k = lines.size(); k-- > 0;) {
        if (lines[k].rfind("Quarn ended prematurely due to", 0) == 0) {
            end = k;
            break;
        }
    }
    if (end == lines.size()) return {};
    // Upwards from that line to two empty lines in a row, a rule or a box:
    // the engine leaves two empty lines before what it says of an error, and
    // single ones within it. A long run of lines is a table, not a statement.
    constexpr std::size_t kMostLines = 24;
    std::size_t first = end;
    while (first > 0 && Trim_Right(lines[first - 1]).empty()) --first;
    std::size_t blanks = 0;
    for (std::size_t k = first; k-- > 0 && end - k <= kMostLines;) {
        if (Is_Rule(lines[k])) break;
        if (Trim_Right(lines[k]).empty()) {
            if (++blanks == 2) break;
            continue;
        }
        blanks = 0;
        first = k;
    }
    return Tidy(std::vector<std::string>(lines.begin() + std::ptrdiff_t(first),
                                         lines.begin() + std::ptrdiff_t(end) + 1));
}

std::vector<std::string> Warning_Summary(const fs::path& report) {
    const std::vector<std::string> lines = Read_Lines(report);
    std::size_t k = lines.size();
    while (k-- > 0)
        if (Trim_Left(Trim_Right(lines[k])) == "Summary of Warning Messages") break;
    if (k == std::size_t(-1)) return {};
    ++k;
    if (k < lines.size() && Is_Rule(lines[k])) ++k;  // the heading's lower rule
    std::vector<std::string> summary;
    for (; k < lines.size(); ++k) {
        // The closing line of the run, or the next heading.
        if (lines[k].rfind("The analysis ended", 0) == 0 || lines[k].rfind("No analysis was performed", 0) == 0 ||
            Trim_Left(lines[k]).rfind("----", 0) == 0)
            break;
        summary.push_back(lines[k]);
    }
    std::vector<std::string> out = Tidy(summary);
    if (!out.empty() && out.front().empty()) out.erase(out.begin());
    return out;
}

namespace {

constexpr const char* kCaseHeader = "Lateral Loading Analysis for Load Case Number ";

// The case number of a load case's header line, or empty.
std::string Case_Of_Header(const std::string& line) {
    const std::string t = Trim_Left(Trim_Right(line));
    const std::string head = kCaseHeader;
    return t.rfind(head, 0) == 0 ? t.substr(head.size()) : std::string();
}

} // namespace

// Each case the loop could not solve has its header, then the box of the
// runtime error that ended it (9, 10, 11, 12, 28, 30, 66, 70), up to the next case's header.
// The box states its problem on a "Problem:" line; the boxes without one
// state it on their first line of text.
std::vector<std::string> Cases_Without_Solution(const fs::path& report) {
    const std::vector<std::string> lines = Read_Lines(report);
    const std::string title = "RUNTIME ERROR NO. ";
    std::vector<std::string> told;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string c = Case_Of_Header(lines[k]);
        if (c.empty()) continue;
        std::size_t j = k + 1;
        std::string error;
        for (; j < lines.size() && Case_Of_Header(lines[j]).empty(); ++j) {
            const std::string words = Title_Words(lines[j]);
            if (words.rfind(title, 0) == 0) {
                error = words.substr(title.size());
                break;
            }
        }
        if (error.empty()) continue;  // an inactive case, or one solved
        std::string problem;
        for (++j; j < lines.size() && Case_Of_Header(lines[j]).empty(); ++j) {
            const std::string l = Trim_Right(lines[j]);
            if (l.rfind("Quarn ended prematurely", 0) == 0 || l.rfind("The analysis ended", 0) == 0) break;
            if (l.rfind("Problem:", 0) == 0) {
                problem = l;
                break;
            }
            // The box's problem is stated before its "Solution:" line and
            // before the title of any box that follows.
            if (l.rfind("Solution:", 0) == 0 || Trim_Left(l).rfind("****", 0) == 0) break;
            if (problem.empty() && !l.empty() && !Is_Rule(l)) problem = l;
        }
        told.push_back("Load case " + c + " has no solution: runtime error " + error);
        if (!problem.empty()) told.push_back(problem);
    }
    return told;
}

// A report whose input was read opens with the echo of the input, which
// holds the heading of the program options; one whose signature the engine
// refused holds only the closing lines. An LRFD run analyses its factored
// load combinations, every one of them, so it analyses nothing only when
// the echo counts none; the LOADING section's cases play no part in it.
NothingAnalysed Why_Nothing_Analysed(const fs::path& report) {
    NothingAnalysed n;
    // A report that cannot be read back tells nothing: better no reason than
    // "no load case" for a file that gave two.
    std::string bytes;
    if (Read_File(report, bytes, kMaxOutputBytes) != 0) return n;
    n.report_read = true;
    const std::vector<std::string> lines = Lines(bytes);
    int inactive = 0;
    bool lrfd_without_combinations = false;
    bool lrfd_unused = false;  // LRFD sections read without UseLRFD YES
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string t = Trim_Left(Trim_Right(lines[k]));
        if (t == "Program Options and Settings") n.signed_input = true;
        if (t == "Number of Factored Load Combinations = 0") lrfd_without_combinations = true;
        if (t.rfind("The LRFD loads and load combinations of the input were read but not used", 0) == 0)
            lrfd_unused = true;
        if (Case_Of_Header(lines[k]).empty()) continue;
        for (std::size_t j = k + 1; j < lines.size() && j <= k + 3; ++j)
            if (Trim_Right(lines[j]) == "Analysis was not performed.") ++inactive;
    }
    if (!n.signed_input) return n;
    const std::string rule = " (a case is analysed when the last value of its line is 1)";
    if (lrfd_without_combinations)
        n.why = "an LRFD run (UseLRFD YES) analyses the LRFD load combinations, and the input gives none";
    else if (inactive == 0 && lrfd_unused)
        n.why = "the input gives no load case; its LRFD sections were read but not used, as its "
                "OPTIONS lack the line UseLRFD YES (written exactly so, with one blank)";
    else if (inactive == 0)
        n.why = "the input gives no load case";
    else if (inactive == 1)
        n.why = "the input's one load case is not active" + rule;
    else
        n.why = "none of the input's " + std::to_string(inactive) + " load cases is active" + rule;
    return n;
}

// The engine names an output on standard error by the name NAMES.DAT gives
// it, on a line of its own (an output it could not create) or before a colon
// and the reason (one it could not write in full): those names are made the
// final files'.
std::string Final_Names(const std::string& text, const std::string (&written)[3],
                        const std::string (&final_names)[3]) {
    std::string out;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        std::string line = text.substr(start, end - start);
        start = end;
        // The name stands after the line's indent; a stem may begin with
        // blanks of its own, so each place within the indent is tried.
        bool named = false;
        for (std::size_t lead = 0; !named && lead < line.size(); ++lead) {
            for (int i = 0; i < 3; ++i) {
                const std::string& name = written[i];
                const std::size_t after = lead + name.size();
                if (line.compare(lead, name.size(), name) == 0 &&
                    (after == line.size() || line[after] == '\n' || line[after] == ':')) {
                    line.replace(lead, name.size(), final_names[i]);
                    named = true;
                    break;
                }
            }
            if (line[lead] != ' ') break;
        }
        out += line;
    }
    return out;
}

} // namespace quarn_host
