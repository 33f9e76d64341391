/*
 * Reads a pile's run back from its plot file, record by record, in file order. Each record's label
 * picks the list its numbers join. A record belongs to the most recent opening record before it
 * (section, section curve, p-y curve, load case, pushover step), so one that comes before its
 * opener is dropped. Per-case searches of the report and conversion of SI node values back to US
 * units work alongside.
 */
#include "properties/runs.hpp"

#include <cstdlib>
#include <sstream>

namespace quarn::test {

namespace {

// Metres per inch and kN per pound-force, the exact factors that turn an SI run's node values back
// to US units.
constexpr double kInM = 0.0254;
constexpr double kLb = 4.4482216152605e-3;

bool Starts(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

} // namespace

// Everything from the first "Line " on is the label. Each word before it is read with strtod, so a
// word that is no number counts as 0. A line without "Line " has an empty label and is numbers
// throughout.
PlotRecord Parse_Plot_Line(const std::string& line) {
    PlotRecord r;
    // The label starts in column 120, or 123 for a few records; a label
    // never starts with a digit, a sign or a point.
    std::size_t at = line.find("Line ");
    if (at == std::string::npos) at = line.size();
    r.label = line.substr(at);
    std::istringstream in(line.substr(0, at));
    for (std::string w; in >> w;) r.values.push_back(std::strtod(w.c_str(), nullptr));
    return r;
}

const CaseValues* PileRun::Case(int number) const {
    for (const CaseValues& c : cases)
        if (c.number == number) return &c;
    return nullptr;
}

bool PileRun::Iterations_Ran_Out(int number) const { return Case_Reports(number, "Runtime Error No. 10 "); }

// A heading line sets the current case and is never tested against `text` itself. Lines before the
// first heading belong to case 0.
bool PileRun::Case_Reports(int number, const std::string& text) const {
    const std::string heading = "Lateral Loading Analysis for Load Case Number ";
    int current = 0;
    for (const std::string& line : out.report) {
        if (const std::size_t at = line.find(heading); at != std::string::npos)
            current = std::atoi(line.c_str() + at + heading.size());
        else if (current == number && line.find(text) != std::string::npos)
            return true;
    }
    return false;
}

PileRun Run_Pile(const Pile& p) {
    PileRun run;
    run.deck = Deck(p);
    run.out = Run_Input(run.deck);
    SectionCurve* curve = nullptr;
    int section = 0;
    for (const std::string& line : run.out.plot) {
        const PlotRecord r = Parse_Plot_Line(line);
        const std::string& l = r.label;
        if (Starts(l, "Line 3")) {
            ++section;
            curve = nullptr;
        } else if ((Starts(l, "Line 4acd") || Starts(l, "Line 4e ") || Starts(l, "Line 4f ") ||
                    Starts(l, "Line 4b")) && r.values.size() >= 2) {
            // The record's second number is the thrust and its third the capacity, 0 when missing.
            run.curves.push_back({section, r.values[1], r.values.size() >= 3 ? r.values[2] : 0.0, {}, {}, {}});
            curve = &run.curves.back();
        } else if (Starts(l, "Line 4")) {
            curve = nullptr;  // a bottom end's or an equivalent curve
        } else if (curve != nullptr && Starts(l, "Line 5") && !r.values.empty()) {
            curve->moments.push_back(r.values[0]);
            curve->EI.push_back(r.values.size() >= 2 ? r.values[1] : 0.0);
            curve->curvatures.push_back(r.values.size() >= 3 ? r.values[2] : 0.0);
        } else if (Starts(l, "Line 7:") && !r.values.empty()) {
            run.py_curves.push_back({r.values[0], {}, {}});
        } else if (Starts(l, "Line 8(") && !run.py_curves.empty() && r.values.size() >= 2) {
            run.py_curves.back().y.push_back(r.values[0]);
            run.py_curves.back().p.push_back(r.values[1]);
        } else if (Starts(l, "Line 9a") && r.values.size() >= 2) {
            run.cases.push_back({int(r.values[0]), int(r.values[1]), {}});
        } else if (Starts(l, "Line 10(") && !run.cases.empty() && r.values.size() >= 7) {
            const auto& v = r.values;
            run.cases.back().nodes.push_back({v[0], v[1], v[2], v[3], v[4], v[5], v[6]});
        } else if (Starts(l, "Line 9po")) {
            run.pushover.emplace_back();
        } else if (Starts(l, "Line 10po") && !run.pushover.empty() && r.values.size() >= 7) {
            const auto& v = r.values;
            run.pushover.back().push_back({v[0], v[1], v[2], v[3], v[4], v[5], v[6]});
        } else if (Starts(l, "Line 13")) {
            run.closing.push_back(r.values);
        } else if (Starts(l, "Line 15")) {
            run.kmatrix.push_back(r.values);
        } else if (Starts(l, "Line 17a") || Starts(l, "Line 18: Number")) {
            run.buckling_fit = r.values;  // the second: an analysis without a point
        } else if (Starts(l, "Line 18:")) {
            run.buckling_points.push_back(r.values);
        }
    }
    return run;
}

// E.g. a depth of 1 m gives 1 / 0.0254 = 39.37 in, and a shear of 1 kN gives 224.8 lb. The slope,
// in rad, is unchanged.
NodeValues In_US(const NodeValues& n, bool si) {
    if (!si) return n;
    return {n.x / kInM, n.y / kInM, n.S, n.M / (kLb * kInM), n.V / kLb, n.p * kInM / kLb,
            n.EI / (kLb * kInM * kInM)};
}

} // namespace quarn::test
