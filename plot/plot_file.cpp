// The reader of the plot file: lines split into records, then the records
// taken in the order the engine writes them (docs/outputs.md, "The records
// in order"), each header's count saying how many records follow it. A file
// that ends before the last group, holds a record out of its place or a
// field that is no number is refused at its line.
#include "plot_file.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <istream>
#include <sstream>
#include <utility>

namespace quarn_plot {

namespace {

// A count above this is no count of the engine's tables (the largest, the
// nodes of a pile, is a few thousand): the file is not a plot file.
constexpr double kMaxCount = 1e6;

std::string Describe(const Record& r) { return "Line " + r.name; }

// A text of the file as a message may show it: printable ASCII, anything
// else as "?", and at most 40 characters.
std::string Printable(std::string_view text) {
    std::string out;
    for (const char c : text.substr(0, 40)) out += c >= ' ' && c <= '~' ? c : '?';
    if (text.size() > 40) out += "...";
    return out;
}

// The engine writes every real with a two-digit exponent: a magnitude below
// 1E+100, and zero or at least 1E-99. A value outside is no result of a run,
// and would make ranges and ticks beyond what a page can hold.
constexpr double kLargest = 1e100, kSmallest = 1e-99;

// Reads a whole field as a real of the engine's range; a decimal comma is
// taken for a point.
bool Parse_Real(std::string_view field, double& value) {
    std::string pointed;
    if (field.find(',') != std::string_view::npos) {
        pointed = field;
        std::replace(pointed.begin(), pointed.end(), ',', '.');
        field = pointed;
    }
    const char* end = field.data() + field.size();
    const auto [ptr, ec] = std::from_chars(field.data(), end, value);
    return ec == std::errc() && ptr == end;
}

bool In_Range(double v) {
    const double a = std::abs(v);
    return a == 0.0 || (a >= kSmallest && a < kLargest);
}

// The records of a stream one at a time: each line is split when the
// reader first looks at it, into a record that a Take hands out and that
// stays valid (with its line, which holds its label) until the next Take;
// the file is never held whole.
class Reader {
public:
    Reader(std::istream& in, ReadError& error) : in_(in), error_(error) {}

    // The next record, or null at the end of the file or at a line that
    // does not split (whose error is then the reader's).
    const Record* Peek() {
        if (has_next_) return &next_;
        if (failed_ || !std::getline(in_, next_line_)) return nullptr;
        ReadError split;
        if (!Split_Record(next_line_, ++line_, next_, split)) {
            if (line_ == 1) split.what += ": not a plot file";
            Fail(split.line, std::move(split.what));
            failed_ = true;
            return nullptr;
        }
        has_next_ = true;
        return &next_;
    }
    int Lines() const { return line_; }
    bool Peek_Is(std::string_view name) { return Peek() != nullptr && next_.name == name; }
    bool At_End() { return Peek() == nullptr && !failed_; }
    bool Failed() const { return failed_; }

    // Takes the next record, which must be one of `names` with between
    // `least` and `most` values; `what` says what was expected, for the
    // message.
    const Record* Take(std::initializer_list<std::string_view> names, std::size_t least, std::size_t most,
                       const std::string& what) {
        const Record* r = Peek();
        auto expected = [&] {
            std::string e;
            for (std::string_view n : names)
                if (!n.empty()) e += std::string(e.empty() ? "" : " or ") + "Line " + std::string(n);
            return e;
        };
        if (r == nullptr) {
            Fail(line_ + 1, "the file ends here, cut short: expected " + expected() + " (" + what + ")");
            return nullptr;
        }
        bool known = false;
        for (std::string_view n : names) known = known || r->name == n;
        if (!known) {
            Fail(r->line, "expected " + expected() + " (" + what + "), found " + Describe(*r));
            return nullptr;
        }
        if (r->values.size() < least || r->values.size() > most) {
            Fail(r->line, Describe(*r) + " holds " + std::to_string(r->values.size()) + " values, expected " +
                              std::to_string(least) + (most > least ? " to " + std::to_string(most) : ""));
            return nullptr;
        }
        // The buffers of the record taken before are kept for the next line;
        // the label is found again in its line, which a short line keeps
        // inside the string object itself.
        const std::size_t label_at = std::size_t(next_.label.data() - next_line_.data());
        std::swap(taken_, next_);
        std::swap(taken_line_, next_line_);
        taken_.label = std::string_view(taken_line_).substr(label_at, taken_.label.size());
        has_next_ = false;
        return &taken_;
    }

    // Value `k` of `r` as a whole number from `least` to kMaxCount.
    bool Whole(const Record& r, std::size_t k, int least, int& value) {
        const double v = r.values[k];
        if (v != std::floor(v) || v < least || v > kMaxCount) {
            Fail(r.line, Describe(r) + ": value " + std::to_string(k + 1) + " is not a whole number of " +
                             std::to_string(least) + " or more");
            return false;
        }
        value = int(v);
        return true;
    }

    bool Fail(int line, std::string what) {
        if (error_.what.empty()) error_ = {line, std::move(what)};
        return false;
    }

private:
    std::istream& in_;
    int line_ = 0;  // the lines split so far
    std::string next_line_, taken_line_;
    Record next_, taken_;
    bool has_next_ = false, failed_ = false;
    ReadError& error_;
};

// The records that head a section's curves, after its count record, and the
// names their points may carry (in SI some points of a bottom end or a fit
// are labelled with the name of the top end's or the computed curve's).
struct CurveFamily {
    char kind;  // of the count record: 'c' for 3a, 3c and 3d, else its letter
    std::string_view header;
    std::size_t values;  // the header's values: count, thrust, moment; a fit has its count only
    std::string_view points[2];
};

const CurveFamily kFamilies[] = {
    {'c', "4acd", 3, {"5acd", ""}}, {'c', "4ace", 1, {"5ace", "5acd"}}, {'e', "4e", 3, {"5e", ""}},
    {'e', "4eb", 3, {"5eb", "5e"}}, {'f', "4f", 3, {"5f", ""}},         {'f', "4fb", 3, {"5fb", ""}},
    {'b', "4b", 3, {"5b", ""}},
};

// The family of a thrust's own curve in a section of `kind`: the first
// listed; the others (a fit, a bottom end) follow a curve of it.
const CurveFamily& Own_Family(char kind) {
    for (const CurveFamily& f : kFamilies)
        if (f.kind == kind) return f;
    return kFamilies[0];
}

// The family of the next record when it heads a curve of a section of
// `kind`, else null.
const CurveFamily* Next_Family(Reader& in, char kind) {
    for (const CurveFamily& f : kFamilies)
        if (f.kind == kind && in.Peek_Is(f.header)) return &f;
    return nullptr;
}

bool Read_Section(Reader& in, PlotFile& plot) {
    const Record* count = in.Take({"3a", "3b", "3c", "3d", "3e", "3f"}, 1, 1,
                                  "the count of a section's axial thrusts");
    if (count == nullptr) return false;
    Section s;
    s.count_record = count->name;
    if (!in.Whole(*count, 0, 0, s.thrusts)) return false;
    const char letter = s.count_record[1];
    const char kind = letter == 'a' || letter == 'd' ? 'c' : letter;
    if (letter == 'c') plot.lrfd = true;
    // The curves of each thrust: its own, then a fit or a bottom end of it.
    int thrusts = 0;
    while (const CurveFamily* family = Next_Family(in, kind)) {
        const CurveFamily& f = *family;
        const Record* head = in.Take({f.header}, f.values, f.values, "a curve header");
        if (head == nullptr) return false;
        SectionCurve curve;
        curve.header = head->name;
        curve.line = head->line;
        int n = 0;
        if (!in.Whole(*head, 0, 0, n)) return false;
        if (f.values == 3) {
            curve.thrust = head->values[1];
            curve.moment = head->values[2];
        } else if (!s.curves.empty()) {
            curve.thrust = s.curves.back().thrust;  // a fit belongs to the curve before it
        }
        if (&f == &Own_Family(kind) && ++thrusts > s.thrusts)
            return in.Fail(head->line, Describe(*head) + ": a curve past the " + std::to_string(s.thrusts) +
                                           " axial thrusts of its section's Line " + s.count_record);
        for (int p = 1; p <= n; ++p) {
            const Record* r = in.Take({f.points[0], f.points[1]}, 3, 3,
                                      "point " + std::to_string(p) + " of " + std::to_string(n) + " of the curve of line " +
                                          std::to_string(curve.line));
            if (r == nullptr) return false;
            curve.points.push_back({r->values[0], r->values[1], r->values[2]});
        }
        s.curves.push_back(std::move(curve));
    }
    // A section holds the curves of every thrust it counts: fewer is a file
    // cut short (or a record out of place), refused where the next is due.
    if (thrusts < s.thrusts) {
        const CurveFamily& f = Own_Family(kind);
        in.Take({f.header}, f.values, f.values,
                "the curve of axial thrust " + std::to_string(thrusts + 1) + " of " + std::to_string(s.thrusts) +
                    " of section " + std::to_string(plot.sections.size() + 1));
        return false;
    }
    plot.sections.push_back(std::move(s));
    return true;
}

// The model's words of a Line 7 label: between "Line 7:" and " p-y curve".
std::string Model_Of(std::string_view label) {
    std::string text(label.substr(label.find(':') + 1));
    const auto b = text.find_first_not_of(' ');
    text = b == std::string::npos ? "" : text.substr(b);
    const auto end = text.find(" p-y curve");
    return end == std::string::npos ? text.substr(0, text.find(',')) : text.substr(0, end);
}

// Line 6 and its curves, or the single Line 7 of a depth above the ground.
bool Read_PY_Curves(Reader& in, PlotFile& plot) {
    if (in.Peek_Is("7")) {
        const Record* r = in.Take({"7"}, 2, 2, "a printed depth above the ground");
        int n = 0;
        if (r == nullptr || !in.Whole(*r, 1, 0, n)) return false;
        if (n != 0) return in.Fail(r->line, "Line 7 without Line 6 must have 0 points");
        return true;
    }
    const Record* count = in.Take({"6"}, 1, 1, "the number of printed p-y curves");
    int curves = 0;
    if (count == nullptr || !in.Whole(*count, 0, 0, curves)) return false;
    for (int k = 1; k <= curves; ++k) {
        const Record* head = in.Take({"7"}, 2, 3, "p-y curve " + std::to_string(k) + " of " + std::to_string(curves));
        if (head == nullptr) return false;
        PYCurve c;
        c.line = head->line;
        c.depth = head->values[0];
        c.model = Model_Of(head->label);
        int n = 0;
        if (!in.Whole(*head, 1, 0, n)) return false;
        if (head->values.size() == 3 && !in.Whole(*head, 2, 1, c.direction)) return false;
        for (int j = 1; j <= n; ++j) {
            const Record* r = in.Take({"8"}, 2, 2,
                                      "point " + std::to_string(j) + " of " + std::to_string(n) + " of the p-y curve of line " +
                                          std::to_string(c.line));
            if (r == nullptr) return false;
            c.points.push_back({r->values[0], r->values[1]});
        }
        plot.py_curves.push_back(std::move(c));
    }
    return true;
}

// Node `i` of `n`; its depth may not be above that of the node before it,
// `above` (the nodes run down the pile), which then becomes its own.
bool Read_Node(Reader& in, std::string_view name, int i, int n, const std::string& of, double& above, Node* node) {
    const Record* r = in.Take({name}, 8, 8, "node " + std::to_string(i) + " of " + std::to_string(n) + " of " + of);
    if (r == nullptr) return false;
    const std::vector<double>& v = r->values;
    if (i > 1 && v[0] < above)
        return in.Fail(r->line, Describe(*r) + ": node " + std::to_string(i) + " of " + of +
                                    " is above the node before it (the nodes run down the pile)");
    above = v[0];
    int yielded = 0;
    if (!in.Whole(*r, 7, 0, yielded)) return false;
    if (node != nullptr) *node = {v[0], v[1], v[2], v[3], v[4], v[5], v[6], yielded};
    return true;
}

bool Read_Load_Cases(Reader& in, PlotFile& plot) {
    const Record* head = in.Take({"9"}, 3, 3, "the numbers of load cases and nodes");
    int cases = 0, units = 0;
    if (head == nullptr || !in.Whole(*head, 0, 0, cases) || !in.Whole(*head, 1, 1, plot.nodes_per_case) ||
        !in.Whole(*head, 2, 1, units))
        return false;
    for (int c = 1; c <= cases; ++c) {
        const Record* r = in.Take({"9a"}, 2, 2, "load case " + std::to_string(c) + " of " + std::to_string(cases));
        LoadCase lc;
        if (r == nullptr || !in.Whole(*r, 0, 1, lc.number) || !in.Whole(*r, 1, 0, lc.code)) return false;
        lc.line = r->line;
        if (lc.code == 1) {
            const std::string of = "load case " + std::to_string(lc.number);
            lc.nodes.resize(std::size_t(plot.nodes_per_case));
            double above = 0.0;
            for (int i = 1; i <= plot.nodes_per_case; ++i)
                if (!Read_Node(in, "10", i, plot.nodes_per_case, of, above, &lc.nodes[std::size_t(i - 1)])) return false;
            const Record* study = in.Take({"11", "11a", "11b"}, 1, 1, "the pile-length study of " + of);
            int m = 0;
            if (study == nullptr || !in.Whole(*study, 0, 0, m)) return false;
            if (study->name != "11a" && m != 0) return in.Fail(study->line, Describe(*study) + " must hold 0");
            if (study->label.find("LRFD") != std::string_view::npos) plot.lrfd = true;
            for (int p = 1; p <= m; ++p) {
                const Record* s = in.Take({"12"}, 4, 4,
                                          "trial length " + std::to_string(p) + " of " + std::to_string(m) + " of " + of);
                if (s == nullptr) return false;
                lc.length_study.push_back({s->values[0], s->values[1], s->values[2], s->values[3]});
            }
        }
        plot.cases.push_back(std::move(lc));
    }
    while (in.Peek_Is("13"))
        if (in.Take({"13"}, 5, 5, "a pile-head summary") == nullptr) return false;
    return true;
}

bool Read_Stiffness(Reader& in, PlotFile& plot) {
    const Record* head = in.Take({"14"}, 1, 1, "the number of stiffness levels");
    int m = 0;
    if (head == nullptr || !in.Whole(*head, 0, 0, m)) return false;
    for (int k = 1; k <= m; ++k) {
        const Record* r = in.Take({"15"}, 8, 8, "stiffness level " + std::to_string(k) + " of " + std::to_string(m));
        if (r == nullptr) return false;
        StiffnessLevel level;
        for (std::size_t j = 0; j < level.size(); ++j) level[j] = r->values[j];
        plot.stiffness.push_back(level);
    }
    return true;
}

// The steps at which plastic hinges formed ("Line 17a: yieldpoint#"), which
// follow the steps of a head fixity; the buckling header shares their name.
bool Skip_Hinge_Records(Reader& in) {
    while (in.Peek_Is("17a") && in.Peek()->label.find("yield") != std::string_view::npos)
        if (in.Take({"17a"}, 1, 1, "a plastic hinge step") == nullptr) return false;
    return true;
}

bool Read_Pushover(Reader& in, PlotFile& plot) {
    if (in.Peek_Is("16po")) {
        const Record* head = in.Take({"16po"}, 3, 3, "the pushover steps");
        int pinned = 0, fixed = 0, type = 0;
        if (head == nullptr || !in.Whole(*head, 0, 0, pinned) || !in.Whole(*head, 1, 0, fixed) || !in.Whole(*head, 2, 0, type))
            return false;
        for (int k = 1; k <= pinned + fixed; ++k) {
            const std::string of = "pushover step " + std::to_string(k) + " of " + std::to_string(pinned + fixed);
            if (in.Take({"9po"}, 2, 2, of) == nullptr) return false;
            double above = 0.0;
            for (int i = 1; i <= plot.nodes_per_case; ++i)
                if (!Read_Node(in, "10po", i, plot.nodes_per_case, of, above, nullptr)) return false;
        }
        plot.pushover_made = true;
    }
    const Record* head = in.Take({"16"}, 3, 3, "the pushover summary");
    int pinned = 0, fixed = 0;
    if (head == nullptr || !in.Whole(*head, 0, 0, pinned) || !in.Whole(*head, 1, 0, fixed)) return false;
    for (int k = 1; k <= pinned + fixed; ++k) {
        // A group's hinge records follow its steps.
        if (!Skip_Hinge_Records(in)) return false;
        const Record* r = in.Take({"17"}, 8, 8, "pushover point " + std::to_string(k) + " of " + std::to_string(pinned + fixed));
        PushoverStep s;
        if (r == nullptr || !in.Whole(*r, 0, 1, s.step) || !in.Whole(*r, 1, 0, s.head)) return false;
        const std::vector<double>& v = r->values;
        s.deflection = v[2];
        s.shear = v[3];
        s.max_moment = v[4];
        s.max_shear = v[5];
        s.depth_moment = v[6];
        s.depth_shear = v[7];
        plot.pushover.push_back(s);
    }
    return Skip_Hinge_Records(in);
}

bool Read_Buckling(Reader& in, PlotFile& plot) {
    if (in.Peek_Is("18")) return in.Take({"18"}, 3, 3, "the buckling placeholder") != nullptr;
    const Record* head = in.Take({"17a", "18"}, 4, 4, "the buckling points");
    int n = 0;
    if (head == nullptr || !in.Whole(*head, 0, 0, n)) return false;
    Buckling& b = plot.buckling;
    b.made = true;
    b.capacity = head->values[1];
    b.a = head->values[2];
    b.b = head->values[3];
    for (int k = 1; k <= n; ++k) {
        const Record* r = in.Take({"18"}, 4, 4, "buckling point " + std::to_string(k) + " of " + std::to_string(n));
        if (r == nullptr) return false;
        b.points.push_back({r->values[0], r->values[1], r->values[2], r->values[3]});
    }
    return true;
}

} // namespace

bool Split_Record(std::string_view text, int line, Record& record, ReadError& error) {
    record.line = line;
    record.values.clear();
    const auto at = text.find("Line");
    if (at == std::string_view::npos) {
        error = {line, text.empty() ? "an empty line, not a plot record" : "no record label (\"Line ...\") on this line"};
        return false;
    }
    std::string_view label = text.substr(at);
    while (!label.empty() && (label.back() == ' ' || label.back() == '\r')) label.remove_suffix(1);
    record.label = label;
    std::size_t b = 4;
    while (b < label.size() && label[b] == ' ') ++b;
    std::size_t e = b;
    while (e < label.size() && label[e] != ' ' && label[e] != ':' && label[e] != '(') ++e;
    record.name = Printable(label.substr(b, e - b));
    if (record.name.empty()) {
        error = {line, "the record label names no record"};
        return false;
    }
    const std::string_view fields = text.substr(0, at);
    std::size_t i = 0;
    while (i < fields.size()) {
        if (fields[i] == ' ') {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < fields.size() && fields[j] != ' ') ++j;
        double v = 0.0;
        const bool number = Parse_Real(fields.substr(i, j - i), v);
        if (!number || !In_Range(v)) {
            std::string what = "\"";
            what.append(Printable(fields.substr(i, j - i)));
            error = {line, what + "\" of Line " + record.name +
                               (number ? " is out of the range of a result (1E-99 to 1E+99 in magnitude, or 0)"
                                       : " is not a number")};
            return false;
        }
        record.values.push_back(v);
        i = j;
    }
    return true;
}

bool Read_Plot_File(std::string_view text, PlotFile& plot, ReadError& error) {
    std::istringstream in{std::string(text)};
    return Read_Plot_File(in, plot, error);
}

bool Read_Plot_File(std::istream& stream, PlotFile& plot, ReadError& error) {
    plot = {};
    error = {};
    Reader in(stream, error);
    if (in.Peek() == nullptr) {
        if (in.Lines() == 0) error = {1, "the file is empty, not a plot file"};
        return false;
    }
    if (!in.Peek_Is("1")) return in.Fail(1, "not a plot file: its first record is no Line 1");
    const Record* first = in.Take({"1"}, 3, 3, "the run's first record");
    if (first == nullptr || !in.Whole(*first, 0, 0, plot.analysis_type) || !in.Whole(*first, 1, 0, plot.units))
        return false;
    if (plot.units > 2) return in.Fail(first->line, "Line 1: units must be 1 (US customary), 2 (SI) or 0 (none given)");
    const Record* second = in.Take({"2"}, 1, 1, "the number of pile sections");
    if (second == nullptr || !in.Whole(*second, 0, 0, plot.sections_count)) return false;
    while (in.Peek() != nullptr && in.Peek()->name.size() == 2 && in.Peek()->name[0] == '3')
        if (!Read_Section(in, plot)) return false;
    // A run with the moment-curvature pass (and a bending-stiffness-only run)
    // writes every section it counts; one that stopped before (an input
    // error) wrote fewer, or none.
    if ((plot.analysis_type != 0 || !plot.sections.empty()) && int(plot.sections.size()) < plot.sections_count) {
        in.Take({"3a", "3b", "3c", "3d", "3e", "3f"}, 1, 1,
                "the count of the axial thrusts of section " + std::to_string(plot.sections.size() + 1) + " of " +
                    std::to_string(plot.sections_count));
        return false;
    }
    // A bending-stiffness-only run ends with its sections.
    if (plot.analysis_type != 2) {
        if ((in.Peek_Is("6") || in.Peek_Is("7")) && !Read_PY_Curves(in, plot)) return false;
        // A run without a load case to analyse goes on to the modes.
        if (in.Peek_Is("9") && !Read_Load_Cases(in, plot)) return false;
        if ((in.Peek_Is("6") || in.Peek_Is("7")) && !Read_PY_Curves(in, plot)) return false;
        if (in.Peek_Is("14") && !Read_Stiffness(in, plot)) return false;
        if (!Read_Pushover(in, plot) || !Read_Buckling(in, plot)) return false;
    }
    if (in.At_End()) return true;
    if (!in.Failed()) in.Fail(in.Peek()->line, "Line " + in.Peek()->name + " after the last record of the run");
    return false;
}

} // namespace quarn_plot
