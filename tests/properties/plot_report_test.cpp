// The plot file holds the report's numbers: for each solved load case the
// nodal table of the report against the plot file's nodes (Line 10), and
// the report's summary of the case against the plot file's closing record
// of it (Line 13) and its nodes. The report prints fewer digits; numbers
// agree to its last digit.
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "properties/checks.hpp"
#include "properties/property.hpp"

namespace quarn::test {
namespace {

std::vector<double> Numbers(const std::string& line) {
    std::vector<double> v;
    std::istringstream in(line);
    for (std::string w; in >> w;) {
        char* end = nullptr;
        const double d = std::strtod(w.c_str(), &end);
        if (end != w.c_str()) v.push_back(d);
    }
    return v;
}

// The value after '=' of the first report line from `from` that starts with
// `label`.
double Summary_Value(const std::vector<std::string>& report, int from, const std::string& label) {
    const int at = Find_Prefix(report, label, from);
    if (at < 0) return NAN;
    const std::string& l = report[std::size_t(at)];
    const std::size_t eq = l.find('=');
    return eq == std::string::npos ? NAN : std::strtod(l.c_str() + eq + 1, nullptr);
}

// Whether a printed number agrees with a plot value: within what the
// printed digits can hold (3 significant digits at least) of it, or of the
// largest magnitude of its column for a small number of fixed decimals.
bool Agrees(double printed, double plotted, double column) {
    return std::fabs(printed - plotted) <= 5e-3 * std::fabs(plotted) + 1e-4 * column + 1e-12;
}

QUARN_PROPERTY(Properties, ThePlotFileHoldsTheReportsNumbers, 100, 50) {
    Pile pile = *Any_Pile();
    pile.pushover_to = 0.0;
    const PileRun run = Run_Pile(pile);
    const std::vector<std::string>& report = run.out.report;
    const double per_foot = pile.si ? 1.0 : 12.0;  // the report's depths in ft or m, the plot's in in or m
    std::size_t closing = 0;
    bool judged = false;
    for (const CaseValues& c : run.cases) {
        if (!c.solved()) continue;
        judged = true;
        const std::string what = "load case " + std::to_string(c.number);
        const int summary = Find_Line(report, "Output Summary for Load Case No. " + std::to_string(c.number) + ":");
        Require(summary >= 0, what + " is solved in the plot file and has no summary in the report", run.deck);
        // The nodal table: the rows under the last rule of dashes before the
        // summary.
        int rule = summary;
        while (rule > 0 && report[std::size_t(rule)].rfind("---------- ----------", 0) != 0) --rule;
        std::vector<std::vector<double>> rows;
        for (int i = rule + 1; i < int(report.size()) && !report[std::size_t(i)].empty(); ++i)
            rows.push_back(Numbers(report[std::size_t(i)]));
        Require(rows.size() == c.nodes.size(),
                what + ": the report's table has " + std::to_string(rows.size()) + " rows for " +
                    std::to_string(c.nodes.size()) + " nodes",
                run.deck);
        // Depth, deflection, moment, shear, slope, EI and soil reaction.
        struct Column {
            const char* name;
            int index;
            double NodeValues::*member;
            double factor;
        };
        const Column columns[] = {{"depth", 0, &NodeValues::x, per_foot}, {"deflection", 1, &NodeValues::y, 1.0},
                                  {"moment", 2, &NodeValues::M, 1.0},     {"shear", 3, &NodeValues::V, 1.0},
                                  {"slope", 4, &NodeValues::S, 1.0},      {"bending stiffness", 6, &NodeValues::EI, 1.0},
                                  {"soil reaction", 7, &NodeValues::p, 1.0}};
        for (const Column& col : columns) {
            const double largest = Largest(c.nodes, [&](const NodeValues& n) { return n.*col.member; });
            for (std::size_t i = 0; i < rows.size(); ++i) {
                Require(rows[i].size() >= 8, what + ": a row of the report's table has fewer than 8 numbers", run.deck);
                const double printed = rows[i][std::size_t(col.index)] * col.factor;
                std::ostringstream s;
                s.precision(8);
                s << what << ", node " << i + 1 << ": the report's " << col.name << " is " << printed
                  << ", the plot file's " << c.nodes[i].*col.member;
                Require(Agrees(printed, c.nodes[i].*col.member, largest), s.str(), run.deck);
            }
        }
        // The summary against the closing record and the nodes.
        Require(closing < run.closing.size() && run.closing[closing].size() >= 5,
                what + " has no closing record (Line 13) in the plot file", run.deck);
        const std::vector<double>& line13 = run.closing[closing++];
        const double M_max = Largest(c.nodes, [](const NodeValues& n) { return n.M; });
        const double V_max = Largest(c.nodes, [](const NodeValues& n) { return n.V; });
        struct Item {
            const char* label;
            double plot, nodes, column;
        };
        // The closing record's head shear is the head node's.
        std::ostringstream v;
        v.precision(8);
        v << what << ": the closing record's head shear is " << line13[0] << ", its head node's " << c.nodes.front().V;
        Require(Agrees(line13[0], c.nodes.front().V, std::fabs(c.nodes.front().V)), v.str(), run.deck);
        const Item items[] = {
            {"Pile-head deflection ", line13[1], c.nodes.front().y, std::fabs(c.nodes.front().y)},
            {"Computed slope at pile head ", line13[4], c.nodes.front().S, std::fabs(c.nodes.front().S)},
            {"Maximum bending moment ", line13[2], NAN, M_max},
            {"Maximum shear force ", line13[3], NAN, V_max}};
        for (const Item& it : items) {
            const double printed = Summary_Value(report, summary, it.label);
            std::ostringstream s;
            s.precision(8);
            s << what << ": the report's \"" << it.label << "\" is " << printed << ", the plot file's closing record "
              << it.plot << (std::isnan(it.nodes) ? "" : ", its head node " + std::to_string(it.nodes));
            Require(Agrees(printed, it.plot, it.column) && (std::isnan(it.nodes) || Agrees(printed, it.nodes, it.column)),
                    s.str(), run.deck);
        }
        std::ostringstream s;
        s.precision(8);
        s << what << ": the closing record's largest moment " << line13[2] << " and shear " << line13[3]
          << " are not the largest of its nodes, " << M_max << " and " << V_max;
        Require(Agrees(std::fabs(line13[2]), M_max, M_max) && Agrees(std::fabs(line13[3]), V_max, V_max), s.str(),
                run.deck);
    }
    if (judged) Judged();
}

} // namespace
} // namespace quarn::test
