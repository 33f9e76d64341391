// The numbers the guides quote from a run, read again from the same run.
// A page that tells the user to check a number against the report must give
// the number the report gives: each row holds the page's words around its
// numbers ("{}" for each), the run, how each number is read from its report
// and the digits the page gives it. A change of behaviour that leaves a
// page's number behind fails here, naming the page and its words.
// (docs/convergence.md holds its numbers to its runs in guide_claims_test.)
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "docs/doc_lines.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

// The text of a guide, its lines joined by single blanks.
std::string Page_Words(const std::string& name) {
    std::string s;
    for (const std::string& l : Doc_Lines(name)) {
        std::istringstream in(l);
        for (std::string w; in >> w;) s += w + " ";
    }
    return s;
}

std::vector<std::string> Fields(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> f;
    for (std::string w; in >> w;) f.push_back(w);
    return f;
}

// Field `column` of row `row` (from 1) of the table whose rule of dashes is
// the first after the line that starts with `heading`.
double Cell(const RunOutput& out, const std::string& heading, int row, int column) {
    int i = Find_Prefix(out.report, heading);
    EXPECT_GE(i, 0) << heading;
    if (i < 0) return NAN;
    while (i < int(out.report.size()) && out.report[std::size_t(i)].find("----") == std::string::npos) ++i;
    const int at = i + row;
    if (at >= int(out.report.size())) return NAN;
    const std::vector<std::string> f = Fields(out.report[std::size_t(at)]);
    EXPECT_GT(int(f.size()), column) << heading << " row " << row;
    return int(f.size()) > column ? std::stod(f[std::size_t(column)]) : NAN;
}

double Head_Deflection(const RunOutput& out) {
    const int i = Find_Prefix(out.report, "Pile-head deflection             =");
    EXPECT_GE(i, 0);
    return i < 0 ? NAN : std::stod(Fields(out.report[std::size_t(i)])[3]);
}

// A number as the guides write it: `decimals` digits after the point and,
// when `grouped`, its thousands set apart by commas (13,558.655).
std::string Written(double v, int decimals, bool grouped) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    const std::string s = buf;
    if (!grouped) return s;
    const std::size_t sign = s[0] == '-' ? 1 : 0;
    std::size_t point = s.find('.');
    if (point == std::string::npos) point = s.size();
    std::string out = s.substr(0, sign);
    for (std::size_t k = sign; k < point; ++k) {
        if (k > sign && (point - k) % 3 == 0) out += ',';
        out += s[k];
    }
    return out + s.substr(point);
}

// ---- the runs -------------------------------------------------------------------

std::string Example(const std::string& name) { return Read_Text(std::string(QUARN_EXAMPLES_DIR) + "/" + name); }

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "no text " << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The elastic pile example with its soil replaced by one layer of `layer`
// (its model line, then the values of its top and bottom) and one free-head
// case of 20 kips; `extra` stands before LOADING.
std::string Pile_Deck(const std::string& layer, const std::string& extra = "") {
    std::string deck = Example("elastic_pile.qin");
    deck = deck.substr(0, deck.find("SOIL LAYERS\n"));
    return deck + "SOIL LAYERS\n1\n" + layer + extra + "LOADING\n1\n1, 1, 20000.0, 0.0, 0.0, 1, 1\nEND\n";
}

const char* const kSand = "6 0.0 70.0\n120.0 35.0 0.0\n120.0 35.0 0.0\n";
const char* const kStiffClay = "4 0.0 70.0\n120.0 2000.0 0.005\n120.0 2000.0 0.005\n";
const char* const kSubgradeBelowTen = "16 10.0 70.0\n115.0 150.0\n115.0 150.0\n";

std::string Sloped(const char* layer, const char* slope, const char* batter) {
    return Pile_Deck(layer, std::string("PILE BATTER AND SLOPE\n") + slope + "\n" + batter + "\n");
}

std::string Increments(const std::string& deck, const char* n) { return Replaced(deck, "\n240\n", std::string("\n") + n + "\n"); }

const char* const kPhi75From = "3, 0.9 0.0 0.0 0.0 1.4 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0, 0.9, 0.9";
const char* const kPhi75To = "3, 0.9 0.0 0.0 0.0 1.4 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0, 0.75, 0.9";

// Every run a row names, made once.
const RunOutput& Run_Of(const std::string& deck) {
    static std::map<std::string, RunOutput> runs;
    auto at = runs.find(deck);
    if (at == runs.end()) at = runs.emplace(deck, Run_Input(deck)).first;
    return at->second;
}

// The head deflection of the pile of `examples/elastic_pile.qin` with its
// head 10 ft above an elastic subgrade of 150 pci under 20 kips, by the
// closed form of a free length e above a long beam on an elastic
// foundation (Hetenyi 1946): y = y0 + theta0 e + V e^3 / (3 EI).
double Free_Length_Deflection() {
    const double EI = 29.0e6 * 2549.3978, Es = 150.0 * 24.0, V = 20000.0, e = 120.0, M = V * e;
    const double beta = std::pow(Es / (4.0 * EI), 0.25);
    const double y0 = 2.0 * V * beta / Es + 2.0 * M * beta * beta / Es;
    const double theta0 = (2.0 * V * beta * beta + 4.0 * M * std::pow(beta, 3)) / Es;
    return y0 + theta0 * e + V * e * e * e / (3.0 * EI);
}

// ---- the quotes ------------------------------------------------------------------

struct Number {
    std::function<double()> read;
    int decimals;
    bool grouped = false;
};

struct Quote {
    const char* page;
    std::string words;  // the page's words, "{}" for each number
    std::vector<Number> numbers;
};

// The LRFD example's combination c: its head deflection in the summary of
// pile responses.
double Lrfd_Deflection(const std::string& deck, int c) {
    return Cell(Run_Of(deck), "Load     Pile-head", c, 4);
}

std::vector<Quote> Quotes() {
    const std::string lrfd = Example("lrfd_drilled_shaft.qin");
    const std::string phi75 = Replaced(lrfd, kPhi75From, kPhi75To);
    const std::string above = Pile_Deck(kSubgradeBelowTen);
    const std::string alternates =
        Replaced(Example("soft_clay_stiffness_alternates.qin"), "2.54E-7", "2.5E-6");
    const auto deflection = [](std::string deck) { return [deck] { return Head_Deflection(Run_Of(deck)); }; };
    const auto thrust = [lrfd](int n) {
        return [lrfd, n] { return Cell(Run_Of(lrfd), "Number   Factored Axial Thrust", n, 1) / 1000.0; };
    };
    const auto error = [above](const char* n) {
        return [above, n] {
            return 100.0 * (Head_Deflection(Run_Of(Increments(above, n))) / Free_Length_Deflection() - 1.0);
        };
    };
    return {
        // docs/input-format.md: the LRFD example.
        {"input-format.md", "| 1, Strength I | 452,500 lb | {} kips | 4 |", {{thrust(4), 3}}},
        {"input-format.md", "| 2, Strength III | 312,500 lb | {} kips | 2 |", {{thrust(2), 3}}},
        {"input-format.md", "| 3, Strength III, minimum dead load | 225,000 lb | {} kips | 1 |", {{thrust(1), 3}}},
        {"input-format.md", "| 4, Strength V | 420,500 lb | {} kips | 3 |", {{thrust(3), 3}}},
        {"input-format.md",
         "for combination 1, 0.90 × {} in-kips (Load No. 4) = {} in-lb.",
         {{[lrfd] { return Cell(Run_Of(lrfd), " Load           Axial Thrust", 4, 2); }, 3, true},
          {[lrfd] { return Cell(Run_Of(lrfd), " No.   No.    for Moment", 1, 3); }, 0, true}}},
        {"input-format.md",
         "moves its pile-head deflection from {} to {} in, and that of combination 2 (312.5 kips, between the "
         "first two thrusts) from {} to {} in.",
         {{[lrfd] { return Lrfd_Deflection(lrfd, 3); }, 4},
          {[phi75] { return Lrfd_Deflection(phi75, 3); }, 4},
          {[lrfd] { return Lrfd_Deflection(lrfd, 2); }, 4},
          {[phi75] { return Lrfd_Deflection(phi75, 2); }, 4}}},
        // docs/input-format.md: ground slope and pile batter.
        {"input-format.md", "| 0 | 0 | {} in |", {{deflection(Sloped(kSand, "0.0", "0.0")), 3}}},
        {"input-format.md", "| 20 | 0 | {} in |", {{deflection(Sloped(kSand, "20.0", "0.0")), 3}}},
        {"input-format.md", "| -20 | 0 | {} in |", {{deflection(Sloped(kSand, "-20.0", "0.0")), 3}}},
        {"input-format.md", "| 0 | 10 | {} in |", {{deflection(Sloped(kSand, "0.0", "10.0")), 3}}},
        {"input-format.md", "| 0 | -10 | {} in |", {{deflection(Sloped(kSand, "0.0", "-10.0")), 3}}},
        {"input-format.md",
         "the same pile deflects {} in in level ground, {} in at a slope of 20 and {} in at -20.",
         {{deflection(Sloped(kStiffClay, "0.0", "0.0")), 3},
          {deflection(Sloped(kStiffClay, "20.0", "0.0")), 3},
          {deflection(Sloped(kStiffClay, "-20.0", "0.0")), 3}}},
        // docs/input-format.md: a pile head above the ground.
        {"input-format.md", "deflects {} in at the head by the closed form", {{Free_Length_Deflection, 4}}},
        {"input-format.md", "| 6 in | 120 | {} in | {} % |",
         {{deflection(Increments(above, "120")), 4}, {error("120"), 1}}},
        {"input-format.md", "| 3 in | 240 | {} in | {} % |",
         {{deflection(Increments(above, "240")), 4}, {error("240"), 1}}},
        {"input-format.md", "| 2 in | 360 | {} in | {} % |",
         {{deflection(Increments(above, "360")), 4}, {error("360"), 1}}},
        {"input-format.md", "| 1.5 in | 480 | {} in | {} % |",
         {{deflection(Increments(above, "480")), 4}, {error("480"), 1}}},
        // docs/outputs.md: the coupling terms of the soft clay matrix.
        {"outputs.md", "gives K[3,2] = {} kN-m/m and K[2,3] = {} kN/rad.",
         {{[alternates] { return Cell(Run_Of(alternates), "  K[2,2] = abs(Shear Reaction/Top y)", 1, 5); }, 0, true},
          {[alternates] { return Cell(Run_Of(alternates), "  K[2,3] = abs(Shear Force/Top Rotation)", 1, 4); }, 0,
           true}}},
    };
}

TEST(QuotedNumbers, EachPageGivesTheNumbersOfItsRuns) {
    std::map<std::string, std::string> pages;
    for (const Quote& q : Quotes()) {
        if (!pages.count(q.page)) pages[q.page] = Page_Words(q.page);
        std::string want = q.words;
        for (const Number& n : q.numbers) {
            const auto at = want.find("{}");
            ASSERT_NE(at, std::string::npos) << q.words;
            want.replace(at, 2, Written(n.read(), n.decimals, n.grouped));
        }
        ASSERT_EQ(want.find("{}"), std::string::npos) << q.words;
        EXPECT_NE(pages[q.page].find(want), std::string::npos)
            << "docs/" << q.page << " should say, as its run gives it:\n  " << want;
    }
}

// The summary of warnings docs/errors.md shows is that of its run, line by
// line (the report's trailing blanks aside).
TEST(QuotedNumbers, TheErrorsGuidesSummaryOfWarningsIsItsRuns) {
    const std::vector<std::string> page = Doc_Lines("errors.md");
    std::vector<std::string> block;
    for (std::size_t i = 0; i < page.size(); ++i) {
        if (page[i] != "    The following warning was reported 1 times") continue;
        for (std::size_t k = i; k < page.size() && (page[k].empty() || page[k].rfind("    ", 0) == 0); ++k)
            block.push_back(page[k].empty() ? "" : page[k].substr(4));
        break;
    }
    while (!block.empty() && block.back().empty()) block.pop_back();
    ASSERT_GT(block.size(), 8u);
    const RunOutput out = Run_Input(Read_Fixture("soil/soft_clay_warned_once_per_layer.qin"));
    ASSERT_EQ(out.result, -3041);
    std::vector<std::string> report;
    for (const std::string& l : out.report) report.push_back(l.substr(0, l.find_last_not_of(' ') + 1));
    EXPECT_GE(Find_Lines(report, block), 0) << "docs/errors.md shows a summary its run does not give";
}

// The writing of a number, by hand.
TEST(QuotedNumbers, NumbersAreWrittenAsThePagesWriteThem) {
    EXPECT_EQ(Written(13558.6104, 3, true), "13,558.610");
    EXPECT_EQ(Written(12202749.0, 0, true), "12,202,749");
    EXPECT_EQ(Written(-3.86, 1, false), "-3.9");
    EXPECT_EQ(Written(176637.2, 0, true), "176,637");
    EXPECT_EQ(Written(999.0, 0, true), "999");
    EXPECT_EQ(Written(-1234.5, 1, true), "-1,234.5");
}

} // namespace
} // namespace quarn::test
