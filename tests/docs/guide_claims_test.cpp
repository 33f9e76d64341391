// What the user's guide tells of the engine's behaviour, run as the guide
// tells it: the page on runs that do not converge (docs/convergence.md: the
// alternating and creeping solves, the estimate of runtime error 10, what
// the terminal shows of each error, a pushover past its plastic hinges and
// the deflection of each step, a load case near buckling), the examples of each section type
// (README.md), the default k, the LRFD thrusts, the
// signs of slope and batter, values a model checks itself, a head above the
// ground, input error 51 after inactive cases, a pipe wall of at most half
// its diameter and the traps of reading
// (docs/input-format.md), the stiffness matrix in soft clay
// (docs/outputs.md) and the errors guide's account of which check meets an
// input first (docs/errors.md); and what a run shows of the inputs the
// guides warn about, from a strand type outside the table to a first
// buckling trial that fails, of a section whose moment falls after cracking,
// of a summary without solutions and of a comma run. A change of the
// behaviour that leaves the guide wrong fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/warning_register.hpp"
#include "docs/doc_lines.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

std::vector<std::string> Fields(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> f;
    for (std::string w; in >> w;) f.push_back(w);
    return f;
}

// The rows of the table whose rule of dashes is the first at or after `from`.
std::vector<std::vector<std::string>> Rows_After(const std::vector<std::string>& lines, int from) {
    std::vector<std::vector<std::string>> rows;
    int i = std::max(from, 0);
    while (i < int(lines.size()) && Fields(lines[i]).empty()) ++i;
    while (i < int(lines.size()) && lines[i].find("----") == std::string::npos) ++i;
    for (++i; i < int(lines.size()) && !Fields(lines[i]).empty(); ++i) rows.push_back(Fields(lines[i]));
    return rows;
}

std::string Example(const std::string& name) { return Read_Text(std::string(QUARN_EXAMPLES_DIR) + "/" + name); }

std::string Errors_Entry(const std::string& heading);

// What `quarn-run` prints of a run of `deck`: its exit status and its
// standard error, as lines.
struct HostScreen {
    int status = -1;
    std::vector<std::string> err;
};

HostScreen Screen_Of(const std::string& deck) {
    TempDir dir;
    const std::filesystem::path input = dir.path() / "deck.qin";
    Write_File(input, deck);
    HostScreen screen;
    screen.status = Run_Host(input, dir.path() / "out.txt", dir.path() / "err.txt");
    screen.err = Read_Lines(dir.path() / "err.txt");
    return screen;
}

// ---- docs/convergence.md: the soft clay pipe whose stiffness run alternates

const char* const kAlternates = "modes/soft_clay_stiffness_alternates.qin";

struct ConvergenceCase {
    const char* what;
    const char* tolerance;   // the ConvergenceTolerance line
    const char* iterations;  // the IterationsLimit line
    const char* levels;      // the distribution line of FOUNDATION STIFFNESS
    int result;
    int step = 0;            // the run that used up its iterations
};

// The guide's pipe: with the chord of the soft clay curve below 1e-5 y50
// every run of its matrix converges, at the file's tolerance and the
// others the guide once needed, at arithmetic and at logarithmic levels.
// Warning 3042 (a cohesion above 59.85 kPa, the 60 kPa at the tip) marks a
// normal end.
TEST(ConvergenceGuide, TheSoftClayPipeConvergesAtEveryLevel) {
    const std::string deck = Read_Fixture(kAlternates);
    const ConvergenceCase cases[] = {
        {"the file as given", "2.54E-7", "200", "1          arithmetic", -3042},
        {"2.6E-7 m", "2.6E-7", "200", "1          arithmetic", -3042},
        {"2.8E-7 m", "2.8E-7", "200", "1          arithmetic", -3042},
        {"2.5E-6 m", "2.5E-6", "200", "1          arithmetic", -3042},
        {"logarithmic levels", "2.54E-7", "200", "0          logarithmic", -3042},
    };
    for (const ConvergenceCase& c : cases) {
        std::string d = Replace_Line(deck, "2.54E-7", c.tolerance);
        d = Replace_Line(d, "200", c.iterations);
        d = Replace_Line(d, "1          arithmetic", c.levels);
        const RunOutput out = Run_Input(d);
        EXPECT_EQ(out.result, c.result) << c.what;
        EXPECT_EQ(Count_Lines_Starting(out.messages, "Computing pile response for pile-head stiffness matrix case "),
                  20)
            << c.what;
        EXPECT_EQ(Find_Prefix(out.report, "A computational error occurred"), -1) << c.what;
    }
    const std::string page = Page_Text("convergence.md");
    for (const char* says : {"Soft clay curves used to alternate, and no longer do.",
                             "That line is the chord from the origin to the curve's own point at 1E-5 y50"})
        EXPECT_NE(page.find(says), std::string::npos) << says;
}

// The half rotation of run 15 as a load case of its own converges in 15
// passes; with the tangent below 1e-5 y50 it ran to its limit of 200.
TEST(ConvergenceGuide, ItsRunAsALoadCaseConverges) {
    std::string deck = Read_Fixture(kAlternates);
    deck = Replace_Line(deck, "ComputeKmatrix YES", "");
    deck = Replace_Line(deck, "1 1 150.0 0.0 500.0 1 1", "1 5 0.0 -0.00117978005 500.0 1 1");
    deck = deck.substr(0, deck.find("FOUNDATION STIFFNESS")) + "END\n";
    const RunOutput out = Run_Input(deck);
    EXPECT_EQ(out.result, -3042);
    EXPECT_EQ(Count_Lines_Starting(out.messages, "Iteration "), 15);
    EXPECT_NE(Page_Text("convergence.md").find("it converges in 15 iterations; with the tangent it ran to its "
                                               "limit of 200"),
              std::string::npos);
}

// Load case 1 of the same pile, without the matrix: a creeping case. At a
// limit of 30 the box's estimate stays at 30 or 31 whatever the tolerance;
// the case needs more, as many as the ratio of the last two falls of dYmax
// in the log foretells; with 1000 iterations its report is that of 100 but
// for the limit it echoes.
std::string Creeping_Case(const std::string& tolerance, const std::string& iterations) {
    std::string deck = Read_Fixture(kAlternates);
    deck = Replace_Line(deck, "ComputeKmatrix YES", "");
    deck = Replace_Line(deck, "2.54E-7", tolerance);
    deck = Replace_Line(deck, "200", iterations);
    return deck.substr(0, deck.find("FOUNDATION STIFFNESS")) + "END\n";
}

// The dYmax of each iteration line of the log.
std::vector<double> Changes_Of(const RunOutput& out) {
    std::vector<double> d;
    for (const std::string& l : out.messages)
        if (l.rfind("Iteration ", 0) == 0) d.push_back(std::stod(Fields(l)[7]));
    return d;
}

struct Creeping {
    const char* tolerance;
    int estimate;  // the box's, at a limit of 30
    int needed;
};

TEST(ConvergenceGuide, TheEstimateOfRuntimeError10IsBelowTheNeed) {
    const Creeping cases[] = {{"1.0E-8", 30, 35}, {"1.0E-9", 31, 40}, {"5.0E-10", 31, 42}, {"2.5E-12", 31, 55}};
    for (const Creeping& c : cases) {
        const RunOutput short_run = Run_Input(Creeping_Case(c.tolerance, "30"));
        EXPECT_EQ(short_run.result, -500) << c.tolerance;
        EXPECT_TRUE(Has_Line(short_run.report,
                             "tolerance value is " + std::to_string(c.estimate) + " iterations."))
            << c.tolerance;
        EXPECT_TRUE(Has_Line(short_run.report, "A solution may be possible by increasing the maximum number of "
                                               "iterations to above this value."))
            << c.tolerance;
        // n + ln(tolerance / d(n)) / ln(d(n) / d(n-1)): the pass at which
        // dYmax reaches the tolerance, within a pass; there dYmax r / (1 - r)
        // (r about 0.65) is not within it, and Newton's check ends the case
        // three passes later (a Newton pass, a simplified one, the pass that
        // reports), at the answer to far below the tolerance.
        const std::vector<double> d = Changes_Of(short_run);
        ASSERT_EQ(d.size(), 30u) << c.tolerance;
        const double foretold = 30.0 + std::log(std::stod(c.tolerance) / d[29]) / std::log(d[29] / d[28]);
        EXPECT_LT(std::fabs(foretold - c.needed), double(c.needed - c.estimate)) << c.tolerance;

        const RunOutput long_run = Run_Input(Creeping_Case(c.tolerance, "1000"));
        EXPECT_EQ(long_run.result, -3042) << c.tolerance;
        const std::vector<double> all = Changes_Of(long_run);
        const auto reached = std::find_if(all.begin(), all.end(),
                                          [&](double v) { return v <= std::stod(c.tolerance); });
        ASSERT_NE(reached, all.end()) << c.tolerance;
        const double reached_at = double(reached - all.begin() + 1);
        EXPECT_LT(std::fabs(reached_at - foretold), 1.5) << c.tolerance;
        EXPECT_EQ(c.needed, int(reached_at) + 3) << c.tolerance;
        ASSERT_EQ(all.size(), std::size_t(c.needed)) << c.tolerance;
        EXPECT_LT(all.back(), 1e-2 * std::stod(c.tolerance)) << c.tolerance;
        char line[80];
        std::snprintf(line, sizeof line, "Number of iterations             =%15d", c.needed);
        EXPECT_TRUE(Has_Line(long_run.report, line)) << c.tolerance;
    }
    EXPECT_NE(Errors_Entry("Runtime error 10").find("At a limit of 30 it said 30 or 31 for cases that needed " +
                                                     std::to_string(cases[0].needed) + " to " +
                                                     std::to_string(cases[3].needed)),
              std::string::npos);
    // The guide's worked figure: 38.4 passes for 5.0E-10 m.
    const std::vector<double> d = Changes_Of(Run_Input(Creeping_Case("5.0E-10", "30")));
    ASSERT_EQ(d.size(), 30u);
    EXPECT_NEAR(30.0 + std::log(5.0e-10 / d[29]) / std::log(d[29] / d[28]), 38.4, 0.05);

    // A higher limit changes no converged result. (The folder of each run
    // is a temporary one of its own.)
    const RunOutput hundred = Run_Input(Creeping_Case("1.0E-9", "100"));
    const RunOutput thousand = Run_Input(Creeping_Case("1.0E-9", "1000"));
    const std::vector<std::string> a = Clock_Masked(hundred.report), b = Clock_Masked(thousand.report);
    ASSERT_EQ(a.size(), b.size());
    int differing = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && a[i].find("quarn-test-") == std::string::npos) {
            ++differing;
            EXPECT_EQ(a[i].rfind(" - Maximum number of iterations allowed", 0), 0u) << a[i];
        }
    EXPECT_EQ(differing, 1);
    EXPECT_EQ(hundred.plot, thousand.plot);
}

// What the terminal shows of each of the three errors, as the table of
// docs/convergence.md gives it, and of runs that analysed nothing, as
// docs/errors.md gives them: the exit status and lines of standard error,
// in order.
TEST(ConvergenceGuide, TheTerminalShowsWhatEachErrorStates) {
    std::string no_case = Example("elastic_pile.qin");
    no_case = no_case.substr(0, no_case.find("LOADING\n")) + "END\n";
    struct Screen {
        const char* what;
        std::string deck;
        int status;
        std::vector<std::string> lines;  // standard error holds these, in order
    };
    const Screen cases[] = {
        {"runtime error 10", Creeping_Case("1.0E-9", "30"), 3,
         {"Load case 1 has no solution: runtime error 10",
          "The analysis failed to converge within the limit of 30 iterations."}},
        {"runtime error 45", Read_Fixture("modes/stiffness_iterations_limit.qin"), 1,
         {"A computational error occurred when computing the pile-head stiffness matrix", "Loading step = 1",
          "Quarn ended prematurely due to runtime error number RUN00045"}},
        {"runtime error 48",
         Replace_Line(Replace_Line(Read_Fixture("modes/pushover_plastic_hinge.qin"), "160", "500"), "200", "100"), 1,
         {"**** Runtime Error No. 248 ****",
          "The limit on iterations has been reached in computing pile pushover analysis."}},
        {"no load case", no_case, 3, {"quarn-run: no analysis was performed: the input gives no load case"}},
        {"LRFD without combinations", Read_Fixture("host/lrfd_without_combinations.qin"), 3,
         {"quarn-run: no analysis was performed: an LRFD run (UseLRFD YES) analyses the LRFD load "
          "combinations, and the input gives none"}},
    };
    for (const Screen& c : cases) {
        const HostScreen screen = Screen_Of(c.deck);
        EXPECT_EQ(screen.status, c.status) << c.what;
        int at = -1;
        for (const std::string& l : c.lines) {
            const auto it = std::find(screen.err.begin() + (at + 1), screen.err.end(), l);
            EXPECT_NE(it, screen.err.end()) << c.what << ": " << l;
            if (it != screen.err.end()) at = int(it - screen.err.begin());
        }
    }
    const std::string page = Page_Text("convergence.md");
    EXPECT_EQ(page.find("the terminal shows the result line only"), std::string::npos);
    for (const char* says : {"a line \"Load case n has no solution: runtime error 10\" and the box's first line",
                             "through \"Quarn ended prematurely due to runtime error number RUN00045\"",
                             "the box is repeated on the terminal"})
        EXPECT_NE(page.find(says), std::string::npos) << says;
    EXPECT_NE(Page_Text("errors.md").find("for result -502 it says why nothing was analysed"), std::string::npos);
    // The guide's entry of result -502 gives each reason as the terminal shows it.
    for (const Screen& c : cases) {
        if (c.status == 3 && c.lines.front().rfind("quarn-run: no analysis was performed: ", 0) == 0) {
            EXPECT_NE(Page_Text("errors.md").find("`" + c.lines.front() + "`"), std::string::npos) << c.what;
        }
    }
}

// ---- docs/convergence.md: the example file, run 15 and warning 3042 ------

const char* const kAlternatesExample = "soft_clay_stiffness_alternates.qin";

// The part of a deck after its five title lines.
std::string Past_Title(const std::string& deck) {
    const auto at = deck.find("\nOPTIONS\n");
    EXPECT_NE(at, std::string::npos);
    return at == std::string::npos ? deck : deck.substr(at);
}

// The deck the page shows whole in a block of code, found by the first line
// of its title; its lines as a file holds them.
std::string Page_Deck(const std::string& first_title_line) {
    const std::vector<std::string> lines = Doc_Lines("convergence.md");
    for (std::size_t i = 0; i + 3 < lines.size(); ++i) {
        if (lines[i] != "```" || lines[i + 1] != "QUARNP11" || lines[i + 3] != first_title_line) continue;
        std::string deck;
        for (std::size_t k = i + 1; k < lines.size() && lines[k] != "```"; ++k) deck += lines[k] + "\n";
        return deck;
    }
    ADD_FAILURE() << "no deck titled " << first_title_line;
    return "";
}

// The number after the last "=" of a line.
double After_Equals(const std::string& line) { return std::stod(line.substr(line.rfind('=') + 1)); }

// How many times the report says its one warning was reported; -1 if it
// says none.
int Warning_Count(const RunOutput& out) {
    const int at = Find_Prefix(out.report, "The following warning was reported ");
    return at < 0 ? -1 : std::stoi(Fields(out.report[std::size_t(at)])[5]);
}

// How many curves of soil layer 1 met the warning, by the summary's line of
// the layer; -1 if it has none.
int Layer_Warning_Times(const RunOutput& out) {
    const int at = Find_Prefix(out.report, "  Soil layer 1, ");
    if (at < 0) return -1;
    const std::vector<std::string> f = Fields(out.report[std::size_t(at)]);
    return f.size() >= 2 ? std::stoi(f[f.size() - 2]) : -1;
}

// The user runs the example file; the cases above run the fixture. Both are
// one deck, and the pushover decks the page shows whole are the ones its
// cases run.
TEST(ConvergenceGuide, ItsDecksAreTheFilesItsCasesRun) {
    EXPECT_EQ(Past_Title(Example(kAlternatesExample)), Past_Title(Read_Fixture(kAlternates)));
    const std::string page = Page_Text("convergence.md");
    EXPECT_NE(page.find("`examples/soft_clay_stiffness_alternates.qin` was such a run"), std::string::npos);
    EXPECT_EQ(page.find("tests/fixtures"), std::string::npos);
    EXPECT_EQ(Page_Deck("Pushover of a trestle pile to a plastic hinge: 24-inch steel pipe, 0.5-inch wall, 50 ksi"),
              Read_Fixture("modes/pushover_plastic_hinge.qin"));
    EXPECT_EQ(Page_Deck("Elastic-plastic 24-in pipe (type 12), Mp = Fy Z = 50 ksi x 276.17 in3 = 13,808 in-kip"),
              Read_Fixture("modes/pushover_hinge_elastic_subgrade.qin"));
}

// Arithmetic levels are k/10 of the load case's head rotation, so run 15
// (the fifth rotation level) turns the head by half of it. As load cases
// the whole rotation and the half converge.
TEST(ConvergenceGuide, Run15TurnsTheHeadByHalfItsRotation) {
    const std::string example = Example(kAlternatesExample);
    // The levels before run 15 are reported with the largest rotation.
    const RunOutput matrix = Run_Input(example);
    ASSERT_EQ(matrix.result, -3042);
    const int largest = Find_Prefix(matrix.report, "Maximum pile-head rotation   = ");
    ASSERT_GE(largest, 0);
    const std::string rotation = Fields(matrix.report[std::size_t(largest)])[4];
    EXPECT_EQ(rotation, "-0.0023595830");  // the guide's figure
    const int slope = Find_Prefix(matrix.report, "Computed slope at pile head");
    ASSERT_GE(slope, 0);
    const std::string& slope_line = matrix.report[std::size_t(slope)];
    EXPECT_NEAR(After_Equals(slope_line.substr(0, slope_line.find(" radians"))), std::stod(rotation),
                5e-9);  // load case 1's own, to its printed 8 decimals
    const auto levels =
        Rows_After(matrix.report, Find_Prefix(matrix.report, "  K[2,3] = abs(Shear Force/Top Rotation)"));
    ASSERT_EQ(levels.size(), 10u);
    for (int k = 1; k <= 10; ++k)
        EXPECT_NEAR(std::stod(levels[std::size_t(k - 1)][1]), std::fabs(std::stod(rotation)) * k / 10.0, 1e-7) << k;

    std::string one_case = Replace_Line(example, "ComputeKmatrix YES", "");
    one_case = one_case.substr(0, one_case.find("FOUNDATION STIFFNESS")) + "END\n";
    const std::string load = "1 1 150.0 0.0 500.0 1 1";
    const RunOutput whole = Run_Input(Replace_Line(one_case, load, "1 5 0.0 " + rotation + " 500.0 1 1"));
    EXPECT_EQ(whole.result, -3042);
    EXPECT_EQ(Count_Lines_Starting(whole.messages, "Iteration "), 20);
    EXPECT_TRUE(Has_Line(whole.report, "Number of iterations             =             20"));
    EXPECT_TRUE(Has_Line(whole.messages, "The convergence criteria have been met for load case 1"));

    const RunOutput half = Run_Input(Replace_Line(one_case, load, "1 5 0.0 -0.0011797915 500.0 1 1"));
    EXPECT_EQ(half.result, -3042);
    EXPECT_EQ(Count_Lines_Starting(half.messages, "Iteration "), 15);

    const std::string page = Page_Text("convergence.md");
    EXPECT_EQ(page.find("half the head rotation of the load case, -0.0023595601 rad"), std::string::npos);
    for (const char* says : {"so run 15 rotates the head by half of it, -0.00117979 rad.",
                             "The whole rotation of the load case, -0.0023595830 rad, given the same way, "
                             "converges in 20 iterations"})
        EXPECT_NE(page.find(says), std::string::npos) << says;
}

struct WarnedRun {
    const char* what;
    std::string deck;
    int result;
    int count;  // curves of the one layer that met warning 3042, by the summary
    int passes;  // the iteration lines of the log, for a load case alone
};

// The tip's 60 kPa is above the 59.85 kPa the soft clay model warns at; the
// tip node's curve meets warning 3042 in every pass of every solve (once
// more for the report of a case that does not converge), so a run of the
// example whose every solve converged ends with -3042, a normal end. The
// summary counts it once, for the one layer, and gives the layer's count
// of curves at the tip's depth.
TEST(ConvergenceGuide, EveryConvergedRunOfTheSoftClayEndsWithWarning3042) {
    const std::string example = Example(kAlternatesExample);
    std::string one_case = Replace_Line(example, "ComputeKmatrix YES", "");
    one_case = one_case.substr(0, one_case.find("FOUNDATION STIFFNESS")) + "END\n";
    const std::string load = "1 1 150.0 0.0 500.0 1 1";
    const WarnedRun cases[] = {
        {"the load case alone", one_case, -3042, 28, 28},
        {"the whole rotation", Replace_Line(one_case, load, "1 5 0.0 -0.0023595830 500.0 1 1"), -3042, 20, 20},
        {"half the rotation", Replace_Line(one_case, load, "1 5 0.0 -0.0011797915 500.0 1 1"), -3042, 15, 15},
        {"the matrix at 2.8E-7 m", Replace_Line(example, "2.54E-7", "2.8E-7"), -3042, 308, 0},
        {"the matrix at 2.5E-6 m", Replace_Line(example, "2.54E-7", "2.5E-6"), -3042, 230, 0},
    };
    for (const WarnedRun& c : cases) {
        const RunOutput out = Run_Input(c.deck);
        EXPECT_EQ(out.result, c.result) << c.what;
        EXPECT_EQ(Warning_Count(out), 1) << c.what;
        EXPECT_EQ(Layer_Warning_Times(out), c.count) << c.what;
        EXPECT_EQ(Find_Prefix(out.report, "  Soil layer 1, at 30.000 m below the pile head: "),
                  Find_Prefix(out.report, "  Soil layer 1, "))
            << c.what;
        EXPECT_GE(Find_Prefix(out.report, "defined using the soft clay criteria. The input value is greater than "
                                          "59.85 kPa."),
                  0)
            << c.what;
        const int passes = Count_Lines_Starting(out.messages, "Iteration ");
        if (c.passes > 0) {
            EXPECT_EQ(passes, c.passes) << c.what;
            EXPECT_EQ(c.count, passes + (c.result == -500 ? 1 : 0)) << c.what;
        } else {
            // The load case's passes and at least six of each of the 20
            // stiffness runs.
            EXPECT_GE(c.count, passes + 20 * 6) << c.what;
        }
    }
    // On the terminal: exit status 0 and the result line of a warned end.
    TempDir dir;
    const std::filesystem::path input = dir.path() / "soft.qin";
    Write_File(input, Replace_Line(example, "2.54E-7", "2.5E-6"));
    EXPECT_EQ(Run_Host(input, dir.path() / "out.txt", dir.path() / "err.txt"), 0);
    EXPECT_TRUE(Has_Line(Read_Lines(dir.path() / "out.txt"), "result    -3042 (ended with warning 3042)"));
    const std::vector<std::string> report = Read_Lines(dir.path() / "soft.rpt");
    const int warned = Find_Prefix(report, "The following warning was reported ");
    EXPECT_GE(warned, 0);
    EXPECT_GT(Find_Prefix(report, "The analysis ended normally.", warned), warned);

    const std::string page = Page_Text("convergence.md");
    for (const char* says : {"it ends with -3042 (\"ended with warning 3042\")",
                             "28 times for the load case alone (its 28 iterations), 308 times for the whole run at "
                             "2.8E-7 m, 230 times at 2.5E-6 m",
                             "`quarn-run` exits with status 0, and the report closes with \"The analysis ended "
                             "normally.\" after its summary of warnings"})
        EXPECT_NE(page.find(says), std::string::npos) << says;
}

// ---- docs/convergence.md: a pushover past its plastic hinges -------------

const char* const kHinge = "modes/pushover_plastic_hinge.qin";

// Fy Z of the 24-in pipe with a 0.5-in wall at 50 ksi, and its elastic EI.
const double kPlasticMoment = 50000.0 * (24.0 * 24.0 * 24.0 - 23.0 * 23.0 * 23.0) / 6.0;
const double kElasticEI = 29.0e6 * 3.14159265358979 / 64.0 * (std::pow(24.0, 4) - std::pow(23.0, 4));

// Per pushover step in the plot file: the largest moment and the head
// node's bending stiffness.
struct StepRecord {
    int step = 0;
    double max_moment = 0.0;
    double head_ei = 0.0;
};

std::vector<StepRecord> Pushover_Steps(const RunOutput& out) {
    std::vector<StepRecord> steps;
    for (const std::string& l : out.plot) {
        if (l.find("Line 9po") != std::string::npos) {
            steps.push_back({std::stoi(Fields(l)[0]), 0.0, -1.0});
        } else if (l.find("Line 10po") != std::string::npos && !steps.empty()) {
            const auto f = Fields(l);
            StepRecord& s = steps.back();
            if (s.head_ei < 0.0) s.head_ei = std::stod(f[6]);
            s.max_moment = std::max(s.max_moment, std::fabs(std::stod(f[3])));
        }
    }
    return steps;
}

int Last_Pushover_Step(const RunOutput& out) {
    return Count_Lines_Starting(out.messages, "Computing pile response for pushover case ");
}

std::string Hinge_Deck(const std::vector<std::pair<std::string, std::string>>& changes) {
    std::string deck = Read_Fixture(kHinge);
    for (const auto& [from, to] : changes) deck = Replace_Line(deck, from, to);
    return deck;
}

// The pipe pushed with a fixed head to 48 in: step 2 holds the head hinge at
// the top of the curve, just under Fy Z; step 3 forms the second, in sand
// near its ultimate resistance, and every step after it holds both at the
// top. With 500 increments every step converges too; with 100 iterations
// the creep of step 3 outlasts them.
TEST(ConvergenceGuide, APushoverPastItsPlasticHingesReachesItsLastStep) {
    const RunOutput out = Run_Fixture(kHinge);
    EXPECT_EQ(out.result, 0);
    EXPECT_EQ(Last_Pushover_Step(out), 10);
    const std::vector<StepRecord> steps = Pushover_Steps(out);
    ASSERT_EQ(steps.size(), 10u);
    EXPECT_EQ(steps[1].step, 2);
    EXPECT_GT(steps[1].max_moment, 0.99 * kPlasticMoment);
    EXPECT_LT(steps[1].max_moment, kPlasticMoment);
    EXPECT_LT(steps[1].head_ei, 0.025 * kElasticEI);  // the guide: 2 %
    for (std::size_t k = 1; k < steps.size(); ++k)
        EXPECT_NEAR(steps[k].max_moment, steps[1].max_moment, 1.0e3) << steps[k].step;
    EXPECT_GE(Find_Prefix(out.report, "Plastic Moment Capacity = Fy Z                         =       13808. in-kip"),
              0);

    const std::string fine_deck = Replace_Line(Read_Fixture(kHinge), "160", "500");
    const RunOutput fine = Run_Input(fine_deck);
    EXPECT_EQ(fine.result, 0);
    const std::vector<StepRecord> fine_steps = Pushover_Steps(fine);
    ASSERT_EQ(fine_steps.size(), 10u);
    for (std::size_t k = 1; k < fine_steps.size(); ++k)
        EXPECT_NEAR(fine_steps[k].max_moment, steps[1].max_moment, 1.0e3) << fine_steps[k].step;
    const RunOutput short_of = Run_Input(Replace_Line(fine_deck, "200", "100"));
    EXPECT_EQ(short_of.result, 248);
    EXPECT_EQ(Last_Pushover_Step(short_of), 3);
    EXPECT_TRUE(Has_Line(short_of.report, "**** Runtime Error No. 248 ****"));
    EXPECT_EQ(Pushover_Steps(short_of).size(), 2u);
}

struct HingeChange {
    const char* what;
    std::vector<std::pair<std::string, std::string>> changes;
    int result;
    int last_step;       // the step the log names last
    double above = 0.0;  // a run that ends normally: its last step's largest
                         // moment over the top of the curve, less 1 (%)
};

// The guide's table of what was tried: every change converges at every
// step; a looser tolerance lets the moments stand a little above the top of
// the curve.
TEST(ConvergenceGuide, OnlyAShorterPushOrAConvergedHingeHelps) {
    // The top of the curve at no thrust, as the report's summary gives it;
    // the head hinge of step 2 stands at it.
    const RunOutput hinge = Run_Fixture(kHinge);
    const int summary = Find_Prefix(hinge.report, "   Summary of Results for Nominal Moment Capacity for Section 1");
    ASSERT_GE(summary, 0);
    EXPECT_GT(Find_Prefix(hinge.report, "  1                0.00000000                    13714.", summary), summary);
    const double top = 13714.0e3;
    const std::vector<StepRecord> given = Pushover_Steps(hinge);
    ASSERT_EQ(given.size(), 10u);
    EXPECT_NEAR(given[1].max_moment / 1000.0, 13714.0, 0.5);

    const std::string steps10 = "0\n10\n48.0", to48 = "48.0";
    const HingeChange cases[] = {
        {"1000 iterations", {{"200", "1000"}}, 0, 10, 0.0},
        {"a limit of 1000 in", {{"100.0", "1000.0"}}, 0, 10, 0.0},
        {"1.0E-4 in", {{"1.0E-5", "1.0E-4"}}, 0, 10, 0.0},
        {"40 increments", {{"160", "40"}}, 0, 10, 0.0},
        {"500 increments", {{"160", "500"}}, 0, 10, 0.0},
        {"500 increments, 100 iterations", {{"160", "500"}, {"200", "100"}}, 248, 3},
        {"100 steps", {{steps10, "0\n100\n48.0"}}, 0, 100, 0.0},
        {"10 arithmetic steps", {{steps10, "1\n10\n48.0"}}, 0, 10, 0.0},
        {"pushed to 18 in", {{to48, "18.0"}}, 0, 10, 0.0},
        {"1.0E-4 in, 1000 iterations", {{"1.0E-5", "1.0E-4"}, {"200", "1000"}}, 0, 10, 0.0},
        {"1.0E-3 in", {{"1.0E-5", "1.0E-3"}}, 0, 10, 0.0},
        {"1.0E-2 in", {{"1.0E-5", "1.0E-2"}}, 0, 10, 0.0},
    };
    for (const HingeChange& c : cases) {
        const RunOutput out = Run_Input(Hinge_Deck(c.changes));
        EXPECT_EQ(out.result, c.result) << c.what;
        EXPECT_EQ(Last_Pushover_Step(out), c.last_step) << c.what;
        if (c.result != 0) continue;
        const std::vector<StepRecord> steps = Pushover_Steps(out);
        ASSERT_EQ(steps.size(), std::size_t(c.last_step)) << c.what;
        EXPECT_NEAR(100.0 * (steps.back().max_moment / top - 1.0), c.above, 0.05) << c.what;
    }
    // Even the loosest keeps every step's moments within 0.5 % of the top
    // of the curve, below Fy Z.
    const std::vector<StepRecord> loose = Pushover_Steps(Run_Input(Hinge_Deck({{"1.0E-5", "1.0E-2"}})));
    ASSERT_EQ(loose.size(), 10u);
    for (const StepRecord& r : loose) {
        EXPECT_LE(r.max_moment, 1.005 * (top + 0.5e3)) << r.step;  // the summary rounds the top
        EXPECT_LT(r.max_moment, kPlasticMoment) << r.step;
    }

    // The section as user curves of moment against curvature that follow the
    // pipe's to its top and then keep rising.
    std::string hardening = "-13\n80.0\n0.0\n24.0\n1\n0.0\n6\n";
    for (const char* point : {"0.0\n0.0\n", "10609000.0\n0.0001435\n", "12073000.0\n0.0001801\n",
                              "13105000.0\n0.0002717\n", "13714000.0\n0.000615\n", "15000000.0\n0.01\n"})
        hardening += point;
    std::string deck = Read_Fixture(kHinge);
    const std::string pipe = "4\n80.0\n0.0\n24.0\n0.5\n50000.0\n29000000.0\n"
                             "Do not Compute ElastoPlastic Moment Curvature\n";
    const auto at = deck.find(pipe);
    ASSERT_NE(at, std::string::npos);
    deck.replace(at, pipe.size(), hardening);
    const RunOutput hardened = Run_Input(deck);
    EXPECT_EQ(hardened.result, 0);
    EXPECT_EQ(Last_Pushover_Step(hardened), 10);
}

// With 500 increments, step 5 as a load case shows the creep: 100
// iterations run out with dYmax still 2.1E-03 in at node 192 (30.6 ft, the
// lower hinge), and 200 converge, as step 3 does. At 20.32 in the axial
// load of the input's load case would change the count.
TEST(ConvergenceGuide, ThePushoverStepAsALoadCaseShowsTheCreep) {
    const std::string given =
        Replace_Line(Replace_Line(Read_Fixture(kHinge), "ComputePushover YES", ""), "160", "500");
    const std::string deck200 = given.substr(0, given.find("PILE PUSHOVER")) + "END\n";
    const std::string deck = Replace_Line(deck200, "200", "1000");
    const std::string load = "1, 1, 10000.0, 0.0, 200000.0, 1, 1";
    // 0.25 + log10(5) 47.75 and 0.25 + log10(3) 47.75
    const std::string step5 = "1, 5, 33.62582, 0.0, 0.0, 1, 1";
    const std::string step3 = "1, 5, 23.03254, 0.0, 0.0, 1, 1";
    const RunOutput limited = Run_Input(Replace_Line(Replace_Line(deck200, "200", "100"), load, step5));
    EXPECT_EQ(limited.result, -500);
    std::vector<std::string> last;
    for (const std::string& l : limited.messages)
        if (l.rfind("Iteration ", 0) == 0) last = Fields(l);
    ASSERT_EQ(last.size(), 15u);
    EXPECT_EQ(last[1], "100,");
    EXPECT_EQ(last[10], "192,");
    EXPECT_NEAR(std::stod(last[7]), 2.1e-3, 0.05e-3);
    EXPECT_EQ(Run_Input(Replace_Line(deck200, load, step5)).result, 0);
    EXPECT_EQ(Run_Input(Replace_Line(deck200, load, step3)).result, 0);
    struct AtDeflection {
        const char* load;
        const char* iterations;
    };
    for (const AtDeflection& c : {AtDeflection{step5.c_str(), "116"}, AtDeflection{step3.c_str(), "114"},
                                  AtDeflection{"1, 5, 20.32108, 0.0, 0.0, 1, 1", "92"},
                                  AtDeflection{"1, 5, 20.32108, 0.0, 200000.0, 1, 1", "157"}}) {
        const RunOutput converged = Run_Input(Replace_Line(deck, load, c.load));
        EXPECT_EQ(converged.result, 0) << c.load;
        const int at = Find_Prefix(converged.report, "Number of iterations             =");
        ASSERT_GE(at, 0) << c.load;
        EXPECT_EQ(Fields(converged.report[std::size_t(at)]).back(), c.iterations) << c.load;
    }
    EXPECT_NE(Page_Text("convergence.md").find("the pushover's axial load"), std::string::npos);
}

// The head deflection of each pushover step, as the guides give it: n steps
// from s to L, s + (L - s) log10(k) / log10(n) or s + (L - s) (k - 1) / (n - 1),
// negated for a push the other way; the plot's "Line 10po" record of the
// head node holds it.
TEST(ConvergenceGuide, EachPushoverStepPushesTheHeadToItsDeflection) {
    struct Steps {
        const char* what;
        const char* controls;  // distribution, steps, largest, smallest, direction
        bool logarithmic;
        double sign;
    };
    const Steps cases[] = {
        {"logarithmic", "0\n10\n18.0\n0.25\n0", true, 1.0},
        {"arithmetic", "1\n10\n18.0\n0.25\n0", false, 1.0},
        {"arithmetic, negative", "1\n10\n18.0\n0.25\n1", false, -1.0},
    };
    for (const Steps& c : cases) {
        const RunOutput out = Run_Input(Hinge_Deck({{"0\n10\n48.0\n0.25\n0", c.controls}}));
        ASSERT_EQ(out.result, 0) << c.what;
        std::vector<double> head;
        for (const std::string& l : out.plot)
            if (l.find("Line 10po(  1)") != std::string::npos) head.push_back(std::stod(Fields(l)[1]));
        ASSERT_EQ(head.size(), 10u) << c.what;
        for (int k = 1; k <= 10; ++k) {
            const double f = c.logarithmic ? std::log10(double(k)) : (k - 1) / 9.0;
            EXPECT_NEAR(head[std::size_t(k - 1)], c.sign * (0.25 + 17.75 * f), 1e-6) << c.what << ", step " << k;
        }
    }
    const std::string page = Page_Text("convergence.md");
    EXPECT_NE(page.find("s + (L - s) log10(k) / log10(n)"), std::string::npos);
    EXPECT_NE(page.find("s + (L - s) (k - 1) / (n - 1)"), std::string::npos);
    EXPECT_NE(Errors_Entry("Runtime error 48").find("with 500 increments and 100 iterations it ends with runtime error 48 at step 3, 23.03 in"),
              std::string::npos);
}

struct StepMaxima {
    const char* what;
    std::vector<std::pair<std::string, std::string>> changes;
    double last;     // the largest moment of the last step, in-kip (the guide's)
    double over;     // the largest over the steps, in-kip
    int over_step;   // the step that holds it (0: several alike)
};

// Where every step converges, the guide's table gives the largest moment of
// the last step and the largest over the steps: a loose tolerance leaves an
// earlier step above the last, but none more than 0.5 % above the top of
// the curve (13,714 in-kip; 1.005 times it is 13,783), below Fy Z.
TEST(ConvergenceGuide, TheLargestMomentOverTheStepsIsNotTheLastStepsAlone) {
    const StepMaxima cases[] = {
        {"pushed to 18 in", {{"48.0", "18.0"}}, 13714.4, 13714.4, 0},
        {"1000 iterations", {{"200", "1000"}}, 13714.4, 13714.4, 0},
        {"1.0E-4 in, 1000 iterations", {{"1.0E-5", "1.0E-4"}, {"200", "1000"}}, 13714.4, 13714.4, 0},
        {"1.0E-3 in", {{"1.0E-5", "1.0E-3"}}, 13714.3, 13715.6, 3},
        {"1.0E-2 in", {{"1.0E-5", "1.0E-2"}}, 13714.3, 13723.2, 2},
    };
    for (const StepMaxima& c : cases) {
        const RunOutput out = Run_Input(Hinge_Deck(c.changes));
        ASSERT_EQ(out.result, 0) << c.what;
        const std::vector<StepRecord> steps = Pushover_Steps(out);
        ASSERT_EQ(steps.size(), 10u) << c.what;
        const auto over = std::max_element(steps.begin(), steps.end(), [](const StepRecord& a, const StepRecord& b) {
            return a.max_moment < b.max_moment;
        });
        EXPECT_NEAR(steps.back().max_moment / 1000.0, c.last, 0.5) << c.what;  // rounded to the in-kip
        EXPECT_NEAR(over->max_moment / 1000.0, c.over, 0.5) << c.what;
        if (c.over_step != 0) {
            EXPECT_EQ(over->step, c.over_step) << c.what;
        }
        const bool over_fyz = over->max_moment > kPlasticMoment;
        EXPECT_EQ(over_fyz, c.over > kPlasticMoment / 1000.0) << c.what;
    }
    const std::string page = Page_Text("convergence.md");
    for (const char* says : {"| a tolerance of 1.0E-4 in and 1000 iterations | every step converges to 48 in; the "
                             "largest moment of every step from step 2 on 13,714 in-kip |",
                             "| a tolerance of 1.0E-3 in | every step converges to 48 in; the largest moment of "
                             "every step from step 2 on 13,711 to 13,716 in-kip |",
                             "the last step 13,714 in-kip; over the steps 13,723 in-kip (step 2), 0.06 % above",
                             "| none (the input as given) | every step converges to 48 in; the largest moment of "
                             "every step from step 2 on 13,714 in-kip, at the top of the curve |"})
        EXPECT_NE(page.find(says), std::string::npos) << says;
}

// The elastic-plastic pipe of the elastic pile example in its subgrade of
// 150 pci, pushed with a fixed head. A long beam on an elastic foundation
// (Hetenyi 1946, the semi-infinite beam loaded at its end), Es = k b and
// beta = (Es / 4 EI)^(1/4): with the head fixed V = y Es / beta and the head
// moment V / (2 beta), until that moment is Mp at y = 2 beta^2 Mp / Es; then
// the head holds Mp against the push, y = 2 V beta / Es - 2 Mp beta^2 / Es,
// so V = y Es / (2 beta) + beta Mp, while the moment in the ground,
// exp(-u) (Mp (cos u + sin u) - (V / beta) sin u) at u = beta x, stays
// above -Mp.
const char* const kHingeInSubgrade = "modes/pushover_hinge_elastic_subgrade.qin";

struct HingedPile {
    double Es = 150.0 * 24.0;
    double EI = 29.0e6 * 2549.3978;
    double Mp = 50000.0 * (24.0 * 24.0 * 24.0 - 23.0 * 23.0 * 23.0) / 6.0;
    double beta = std::pow(Es / (4.0 * EI), 0.25);
    double Hinge_Deflection() const { return 2.0 * beta * beta * Mp / Es; }
    double Shear(double y) const {
        return y <= Hinge_Deflection() ? y * Es / beta : y * Es / (2.0 * beta) + beta * Mp;
    }
    // The largest moment in the ground under head shear V past the hinge.
    double Ground_Moment(double V) const {
        double m = 0.0;
        for (double u = 0.001; u < 4.0; u += 0.001)
            m = std::max(m, -std::exp(-u) * (Mp * (std::cos(u) + std::sin(u)) - V / beta * std::sin(u)));
        return m;
    }
};

// The head deflection and shear of each row of the pushover results table.
std::vector<std::pair<double, double>> Pushover_Shears(const RunOutput& out) {
    std::vector<std::pair<double, double>> rows;
    for (const auto& f : Rows_After(out.report, Find_Prefix(out.report, "Pushover    Pile-head")))
        if (f.size() >= 4) rows.emplace_back(std::stod(f[2]), std::stod(f[3]));
    return rows;
}

// Before the hinge and past it the head shear keeps to the closed form, its
// difference falling with the square of the increment length, whatever the
// steps. Node 2 bending as the head kept past the hinge an excess of 2 % at
// 120 increments that only halved with each halving of the increments.
TEST(ConvergenceGuide, TheHeadShearPastAHingeKeepsToTheClosedForm) {
    const HingedPile pile;
    EXPECT_NEAR(pile.beta, 0.010504, 5e-7);
    EXPECT_NEAR(pile.Hinge_Deflection(), 0.846, 5e-4);
    EXPECT_NEAR(2.0 * pile.beta * pile.Mp / 1000.0, 290.0, 0.5);
    // The hinge in the ground: past 3.0 in, about 3.3.
    EXPECT_LT(pile.Ground_Moment(pile.Shear(3.0)), pile.Mp);
    EXPECT_GT(pile.Ground_Moment(pile.Shear(3.35)), pile.Mp);
    EXPECT_LT(pile.Ground_Moment(pile.Shear(3.25)), pile.Mp);

    struct Fineness {
        const char* increments;
        double at2, at3;  // the guide's difference from the closed form at 2.0 and 3.0 in (%)
    };
    const Fineness runs[] = {{"120", 0.0, 0.1}, {"240", 0.0, 0.0}, {"480", 0.0, 0.0}};
    std::vector<double> at3;
    for (const Fineness& r : runs) {
        const RunOutput out = Run_Input(Replace_Line(Read_Fixture(kHingeInSubgrade), "240", r.increments));
        ASSERT_EQ(out.result, 0) << r.increments;
        const auto rows = Pushover_Shears(out);
        ASSERT_EQ(rows.size(), 12u) << r.increments;
        for (const auto& [y, V] : rows) {
            const double excess = 100.0 * (V / pile.Shear(y) - 1.0);
            EXPECT_LT(std::fabs(excess), 0.2) << r.increments << ", " << y;
            if (y == 2.0) {
                EXPECT_NEAR(excess, r.at2, 0.05) << r.increments;
            }
            if (y == 3.0) {
                EXPECT_NEAR(excess, r.at3, 0.05) << r.increments;
            }
        }
        at3.push_back(rows.back().second);
    }
    // Each halving of the increments leaves about a quarter of the
    // difference, as central differences do; two runs extrapolate to within
    // 0.01 % of the closed form.
    const double V3 = pile.Shear(3.0);
    for (int i = 0; i < 2; ++i) {
        const double ratio = (at3[std::size_t(i)] - V3) / (at3[std::size_t(i) + 1] - V3);
        EXPECT_GT(ratio, 3.2);
        EXPECT_LT(ratio, 4.8);
    }
    EXPECT_NEAR((4.0 * at3[2] - at3[1]) / 3.0 / V3, 1.0, 1.0e-4);

    // Three steps to the same deflections give the same shears as twelve.
    const auto twelve = Pushover_Shears(Run_Fixture(kHingeInSubgrade));
    const auto three = Pushover_Shears(Run_Input(Replace_Line(Read_Fixture(kHingeInSubgrade), "12\n3.0\n0.25",
                                                              "3\n3.0\n1.0")));
    ASSERT_EQ(twelve.size(), 12u);
    ASSERT_EQ(three.size(), 3u);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(three[std::size_t(k - 1)].first, double(k));
        EXPECT_EQ(three[std::size_t(k - 1)].second, twelve[std::size_t(4 * k - 1)].second) << k;
    }
    const std::string page = Page_Text("convergence.md");
    for (const char* says : {"V = y Es / (2β) + β Mp", "whether 3 steps or 12 lead to it",
                             "(4 V(finer) − V(coarser)) / 3", "| 3.0 in | 659,135 | 659,503 (0.1 %) | 659,227 (0.0 %) | "
                                                        "659,159 (0.0 %) |"})
        EXPECT_NE(page.find(says), std::string::npos) << says;
}

// ---- docs/outputs.md: K[2,3] and K[3,2] in soft clay ----------------------

// The cube-root curve has no linear range, so the two coupling terms of
// the first level differ, where the sand example's agree within 1 %.
TEST(StiffnessMatrixGuide, SoftClayCouplingTermsDifferAtTheFirstLevel) {
    const RunOutput out = Run_Input(Replace_Line(Read_Fixture(kAlternates), "2.54E-7", "2.5E-6"));
    ASSERT_EQ(out.result, -3042);
    const auto by_deflection = Rows_After(out.report, Find_Prefix(out.report, "  K[2,2] = abs(Shear Reaction/Top y)"));
    const auto by_rotation = Rows_After(out.report, Find_Prefix(out.report, "  K[2,3] = abs(Shear Force/Top Rotation)"));
    ASSERT_EQ(by_deflection.size(), 10u);
    ASSERT_EQ(by_rotation.size(), 10u);
    ASSERT_EQ(by_deflection[0].size(), 6u);
    ASSERT_EQ(by_rotation[0].size(), 6u);
    const double k32 = std::stod(by_deflection[0][5]);
    const double k23 = std::stod(by_rotation[0][4]);
    EXPECT_GT(k23 / k32, 1.3) << "K[3,2] " << k32 << ", K[2,3] " << k23;  // the guide: about 45 %
}

// ---- docs/input-format.md: the default k ----------------------------------

// A one-layer deck of the elastic pile example with a layer of the given
// model and values (records T and B alike), p-y curves printed at 10 ft.
std::string Layer_Deck(const std::string& model_line, const std::string& values, bool cyclic = false) {
    std::string deck = Example("elastic_pile.qin");
    deck = Replace_Line(deck, "16 0.0 70.0", model_line);
    deck = Replace_Line(deck, "115.0 150.0\n115.0 150.0", values + "\n" + values);
    deck = Replace_Line(deck, "END OPTIONS",
                        std::string(cyclic ? "Loading CYCLIC\n2\n" : "") + "PrintPYCurves YES\nEND OPTIONS");
    deck = deck.substr(0, deck.rfind("END")) + "DEPTHS OF PRINTED P-Y CURVES\n1\n1 10.0\nEND\n";
    return deck;
}

double Printed_K(const RunOutput& out, const std::string& label) {
    const int i = Find_Prefix(out.report, label);
    EXPECT_GE(i, 0) << label;
    if (i < 0) return -1.0;
    const auto f = Fields(out.report[std::size_t(i)]);
    return std::stod(f[f.size() - 2]);
}

struct DefaultK {
    const char* what;
    const char* model_line;
    const char* values;  // unit weight (pcf), then the model's other values
    const char* label;   // the printed line of k
    double k;            // pci, by hand from the guide's tables
};

// The AISC block: its shape index looks up nothing (two runs that differ
// only in it are identical), and a rolled shape meets the soil with its
// flange width as type 17 (10.1 in for the W14X82 of the fixture) and with
// its section depth as type 18 (14.3 in), as the elastic shapes 7 and 8 do.
TEST(InputFormatGuide, TheAISCShapeIndexIsKeptAndTheWidthFollowsTheAxis) {
    std::string body = Read_Fixture("sections/type17_aisc_strong.txt");
    body.erase(body.rfind("NEXT\n"));
    const auto deck = [&](const char* type, const char* index) {
        std::string b = body;
        b.replace(b.find("\n17\n"), 4, std::string("\n") + type + "\n");
        b.replace(b.find("\n152\n"), 5, std::string("\n") + index + "\n");
        return "QUARNP11\nTITLE\nAISC shape\n\n\n\n\nOPTIONS\nUnits USCS\nComputeEIOnly NO\n"
               "NumberPileIncrements\n100\nIterationsLimit\n200\nMaxDeflectionLimit\n100.0\n"
               "ConvergenceTolerance\n1.0E-5\nEND OPTIONS\nSECTIONS\n" +
               b + "SOIL LAYERS\n1\n16 0.0 200.0\n100.0 100.0 0\n100.0 100.0 0\n"
                   "LOADING\n1\n1, 1, 1000.0, 0.0, 100.0, 1, 1\nEND\n";
    };
    const RunOutput ten = Run_Input(deck("17", "10"));
    const RunOutput ninety_nine = Run_Input(deck("17", "99"));
    ASSERT_EQ(ten.result, 0);
    const std::vector<std::string> a = Clock_Masked(ten.report), b = Clock_Masked(ninety_nine.report);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].find("quarn-test-") == std::string::npos) {
            EXPECT_EQ(a[i], b[i]) << "line " << i + 1;
        }
    EXPECT_EQ(ten.plot, ninety_nine.plot);
    const RunOutput weak = Run_Input(deck("18", "10"));
    ASSERT_EQ(weak.result, 0);
    for (const auto& [out, width] : {std::pair{&ten, "10.1000"}, std::pair{&weak, "14.3000"}}) {
        const int table = Find_Prefix(out->report, "Pile diameters used for p-y curve computations");
        ASSERT_GE(table, 0);
        const int row = Find_Prefix(out->report, "  1             0.000", table);
        ASSERT_GT(row, table);
        const std::string& line = out->report[std::size_t(row)];
        EXPECT_EQ(line.substr(line.size() - 7), width) << line;
    }
    const std::string page = Page_Text("input-format.md");
    EXPECT_NE(page.find("two runs that differ only in the index (10 and 99, say) are identical"), std::string::npos);
    EXPECT_NE(page.find("type 17 (strong axis) with its flange width, type 18 (weak axis) with its section depth"),
              std::string::npos);
}

TEST(InputFormatGuide, DefaultKFollowsItsTablesAndTheUnitWeightLimit) {
    const DefaultK cases[] = {
        // (0.4168 35 - 8.1254) 35 - 83.664 and ((0.0166 35 - 1.55262) 35 + 58.42955) 35 - 769.18353
        {"sand, 35 deg, above the water table", "6 0.0 70.0", "120.0 35.0 0.0", "k_py", 142.527},
        {"sand, 35 deg, submerged", "6 0.0 70.0", "60.0 35.0 0.0", "k_py", 85.616},
        {"API sand, 30 deg, above", "7 0.0 70.0", "120.0 30.0 0.0", "k_py", 47.694},
        {"API sand, 40 deg, submerged", "7 0.0 70.0", "77.7 40.0 0.0", "k_py", 146.206},
        {"API sand, 50 deg, submerged", "7 0.0 70.0", "60.0 50.0 0.0", "k_py", 228.766},
        // cohesion part + friction part
        {"cemented, 1500 psf, 33 deg, submerged", "15 0.0 70.0", "77.8 1500.0 33.0 0.0 0.0",
         "k (interp. from input)", 500.0 + 60.0},
        {"cemented, 1500 psf, 33 deg, above", "15 0.0 70.0", "77.95 1500.0 33.0 0.0 0.0",
         "k (interp. from input)", 500.0 + 90.0},
        {"cemented, 500 psf, 30 deg, submerged", "15 0.0 70.0", "60.0 500.0 30.0 0.0 0.0",
         "k (interp. from input)", 250.0 + 20.0},
        {"cemented, 5000 psf, 40 deg, above", "15 0.0 70.0", "120.0 5000.0 40.0 0.0 0.0",
         "k (interp. from input)", 2000.0 + 225.0},
    };
    for (const DefaultK& c : cases) {
        const RunOutput out = Run_Input(Layer_Deck(c.model_line, c.values));
        EXPECT_EQ(Count_Lines_Starting(out.report, "   NOTE: Default values for subgrade k will be computed"), 1)
            << c.what;
        EXPECT_NEAR(Printed_K(out, c.label), c.k, 0.0005) << c.what;
    }
    // Cyclic loading takes the cyclic cohesion part: 200 + 60.
    const RunOutput cyclic = Run_Input(Layer_Deck("15 0.0 70.0", "60.0 1500.0 33.0 0.0 0.0", true));
    EXPECT_NEAR(Printed_K(cyclic, "k (interp. from input)"), 260.0, 0.0005);
}

// ---- docs/input-format.md: the LRFD thrusts --------------------------------

// The pile-head deflections of "Summary of Pile Responses for LRFD Analyses".
std::vector<double> Head_Deflections(const RunOutput& out) {
    std::vector<double> y;
    for (const auto& r : Rows_After(out.report, Find_Prefix(out.report, "Load     Pile-head")))
        y.push_back(r.size() >= 5 ? std::stod(r[4]) : 0.0);
    return y;
}

// The thrusts (lb) of "Sorted Values of Axial Thrust Forces Sorted for LRFD
// Computations", under its column heads.
std::vector<double> Thrust_List(const RunOutput& out) {
    std::vector<double> t;
    for (const auto& r : Rows_After(out.report, Find_Prefix(out.report, "Number   Factored Axial Thrust")))
        if (r.size() == 2) t.push_back(std::stod(r[1]));
    return t;
}

TEST(InputFormatGuide, LrfdThrustsAreFactoredAxialLoadsOverPhiSorted) {
    const std::string deck = Example("lrfd_drilled_shaft.qin");
    const RunOutput out = Run_Input(deck);
    ASSERT_EQ(out.result, 0);
    // By hand from the example's loads: DL 250 kips, LL 80 kips, W none;
    // 1.25 DL + 1.75 LL, 1.25 DL, 0.9 DL, 1.25 DL + 1.35 LL, each over 0.9.
    const double P[4] = {452500.0, 312500.0, 225000.0, 420500.0};
    std::vector<double> want;
    for (double p : P) want.push_back(p / 0.9);
    std::sort(want.begin(), want.end());
    const std::vector<double> list = Thrust_List(out);
    ASSERT_EQ(list.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(list[std::size_t(i)], want[std::size_t(i)], 0.0005) << i + 1;
    // Combination 1 reads Load No. 4: its factored capacity is 0.9 times the
    // nominal capacity of the fourth row of the capacity summary.
    const auto mn = Rows_After(out.report, Find_Prefix(out.report, " Load           Axial Thrust"));
    ASSERT_EQ(mn.size(), 4u);
    EXPECT_EQ(mn[3][0], "4");
    const auto perf = Rows_After(out.report, Find_Prefix(out.report, " No.   No.    for Moment"));
    ASSERT_GE(perf.size(), 1u);
    EXPECT_NEAR(std::stod(perf[0][3]), 0.9 * std::stod(mn[3][2]) * 1000.0, 1.0);

    // phi 0.75 for combination 3 moves its thrust to 225 / 0.75 = 300 kips
    // and changes the response of combinations 3 and 2, not of 1 and 4.
    const RunOutput changed = Run_Input(Replace_Line(
        deck, "3, 0.9 0.0 0.0 0.0 1.4 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0, 0.9, 0.9",
        "3, 0.9 0.0 0.0 0.0 1.4 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0, 0.75, 0.9"));
    ASSERT_EQ(changed.result, 0);
    const std::vector<double> moved = Thrust_List(changed);
    ASSERT_EQ(moved.size(), 4u);
    EXPECT_NEAR(moved[0], 300000.0, 0.0005);
    const std::vector<double> y0 = Head_Deflections(out), y1 = Head_Deflections(changed);
    ASSERT_EQ(y0.size(), 4u);
    ASSERT_EQ(y1.size(), 4u);
    EXPECT_GT(std::fabs(y1[2] - y0[2]), 0.01);  // the guide: 0.2717 to 0.2407 in
    EXPECT_GT(std::fabs(y1[1] - y0[1]), 0.001); // the guide: 0.2917 to 0.2885 in
    EXPECT_EQ(y1[0], y0[0]);
    EXPECT_EQ(y1[3], y0[3]);
}

// ---- docs/input-format.md: slope and batter, values a model checks, a head
// above the ground, input error 51 after inactive cases ---------------------

// The elastic pile example with one layer of the given model from `top`
// (ft below the head) and one free-head load case of `shear` lb; `extra`
// sections stand before LOADING.
std::string Pile_Deck(const std::string& layers, const std::string& shear, const std::string& extra = "") {
    std::string deck = Example("elastic_pile.qin");
    deck = deck.substr(0, deck.find("SOIL LAYERS\n"));
    return deck + layers + extra + "LOADING\n1\n1, 1, " + shear + ", 0.0, 0.0, 1, 1\nEND\n";
}

std::string One_Layer(const std::string& model_line, const std::string& values) {
    return "SOIL LAYERS\n1\n" + model_line + "\n" + values + "\n" + values + "\n";
}

double Head_Deflection(const RunOutput& out) {
    const int i = Find_Prefix(out.report, "Pile-head deflection             =");
    EXPECT_GE(i, 0);
    return i < 0 ? 0.0 : std::stod(Fields(out.report[std::size_t(i)])[3]);
}

struct SlopeCase {
    const char* slope;
    const char* batter;
    const char* shear;
    double deflection;  // in, as the guide's table gives it
};

// A positive slope falls in the direction of a positive shear (the pile
// deflects more), a negative one rises; a positive batter stiffens the pile
// as a negative slope would; a negative shear meets the slope mirrored.
TEST(InputFormatGuide, TheSignsOfGroundSlopeAndBatter) {
    const std::string sand = One_Layer("6 0.0 70.0", "120.0 35.0 0.0");
    const SlopeCase cases[] = {
        {"0.0", "0.0", "20000.0", 0.117},  {"20.0", "0.0", "20000.0", 0.235}, {"-20.0", "0.0", "20000.0", 0.111},
        {"0.0", "10.0", "20000.0", 0.112}, {"0.0", "-10.0", "20000.0", 0.168},
        {"20.0", "0.0", "-20000.0", -0.111}, {"-20.0", "0.0", "-20000.0", -0.235},
    };
    for (const SlopeCase& c : cases) {
        const RunOutput out = Run_Input(
            Pile_Deck(sand, c.shear, std::string("PILE BATTER AND SLOPE\n") + c.slope + "\n" + c.batter + "\n"));
        ASSERT_EQ(out.result, 0) << c.slope << " " << c.batter;
        EXPECT_NEAR(Head_Deflection(out), c.deflection, 0.0006) << c.slope << " " << c.batter << " " << c.shear;
    }
    // Stiff clay without free water: the negative slope halves it.
    const std::string clay = One_Layer("4 0.0 70.0", "120.0 2000.0 0.005");
    const double clay_y[3] = {0.045, 0.072, 0.022};
    const char* const clay_slope[3] = {"0.0", "20.0", "-20.0"};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(Head_Deflection(Run_Input(Pile_Deck(
                        clay, "20000.0", std::string("PILE BATTER AND SLOPE\n") + clay_slope[i] + "\n0.0\n"))),
                    clay_y[i], 0.0006)
            << "stiff clay, " << clay_slope[i];
    // The elastic subgrade does not use them.
    const std::string subgrade = One_Layer("16 0.0 70.0", "115.0 150.0");
    const double level = Head_Deflection(Run_Input(Pile_Deck(subgrade, "20000.0")));
    const double sloped =
        Head_Deflection(Run_Input(Pile_Deck(subgrade, "20000.0", "PILE BATTER AND SLOPE\n20.0\n10.0\n")));
    EXPECT_EQ(level, sloped);
}

// In an LRFD run a battered pile takes H cos b + P sin b across it and
// P cos b - H sin b along it: combination 1 of the LRFD example, 21,250 lb
// and 452,500 lb, at a batter of -10 degrees.
TEST(InputFormatGuide, ABatteredPileTakesTheLrfdLoadsResolved) {
    std::string deck = Example("lrfd_drilled_shaft.qin");
    deck.insert(deck.find("LRFD LOADS\n"), "PILE BATTER AND SLOPE\n0.0\n-10.0\n");
    const RunOutput out = Run_Input(deck);
    ASSERT_EQ(out.result, 0);
    const auto rows = Rows_After(out.report, Find_Prefix(out.report, "  Combination         Shear Force"));
    ASSERT_GE(rows.size(), 1u);
    const double b = -10.0 * 3.14159265358979 / 180.0, H = 21250.0, P = 452500.0;
    EXPECT_NEAR(std::stod(rows[0][1]), H * std::cos(b) + P * std::sin(b), 0.01);
    EXPECT_NEAR(std::stod(rows[0][3].substr(0, rows[0][3].find_first_not_of("0123456789.-"))),
                P * std::cos(b) - H * std::sin(b), 0.01);
}

// A negative cohesion of soft clay below the layer's top is the model's
// own input error 12, not 43; at the top node alone it runs, and that node
// takes no resistance, as with a cohesion of 0.
TEST(InputFormatGuide, ANegativeValueAModelChecksEndsWithItsNumberOrRuns) {
    const RunOutput deep = Run_Input(Pile_Deck(
        "SOIL LAYERS\n1\n1 0.0 70.0\n115.0 -100.0 0.02\n115.0 500.0 0.02\n", "20000.0"));
    EXPECT_EQ(deep.result, 112);
    // The top layer one increment (3 in) thick: only its top node is negative.
    const auto thin = [](const std::string& c) {
        return "SOIL LAYERS\n2\n1 0.0 0.25\n115.0 " + c +
               " 0.02\n115.0 500.0 0.02\n1 0.25 70.0\n115.0 500.0 0.02\n115.0 500.0 0.02\n";
    };
    const RunOutput negative = Run_Input(Pile_Deck(thin("-100.0"), "20000.0"));
    const RunOutput zero = Run_Input(Pile_Deck(thin("0.0"), "20000.0"));
    const RunOutput positive = Run_Input(Pile_Deck(thin("100.0"), "20000.0"));
    // The thin layer holds one node: the run warns of it, and only of it.
    ASSERT_EQ(negative.result, -kWarningThinLayer);
    ASSERT_EQ(zero.result, -kWarningThinLayer);
    ASSERT_EQ(positive.result, -kWarningThinLayer);
    // The soil reaction of the head node, its "Line 10(1)" record.
    const auto head_reaction = [](const RunOutput& out) {
        for (const std::string& l : out.plot)
            if (l.find("Line 10(") != std::string::npos) {
                const auto f = Fields(l);
                EXPECT_EQ(std::stod(f[0]), 0.0);
                return std::stod(f[5]);
            }
        ADD_FAILURE() << "no Line 10 record";
        return -1.0;
    };
    EXPECT_EQ(head_reaction(negative), 0.0);
    EXPECT_EQ(head_reaction(zero), 0.0);
    EXPECT_LT(head_reaction(positive), 0.0);
    EXPECT_EQ(Head_Deflection(negative), Head_Deflection(zero));

    // A layer of 1 ft, -100 psf at its top: the second node, 3 in down,
    // interpolates -100 + (bottom + 100) / 4; above zero it runs, at zero
    // it is input error 12.
    struct Second {
        const char* bottom;
        int result;
    };
    for (const Second& c : {Second{"500.0", 0}, Second{"301.0", 0}, Second{"300.0", 112}}) {
        const std::string layers = std::string("SOIL LAYERS\n2\n1 0.0 1.0\n115.0 -100.0 0.02\n115.0 ") + c.bottom +
                                   " 0.02\n1 1.0 70.0\n115.0 500.0 0.02\n115.0 500.0 0.02\n";
        EXPECT_EQ(Run_Input(Pile_Deck(layers, "20000.0")).result, c.result) << c.bottom;
    }
    EXPECT_NE(Page_Text("input-format.md")
                  .find("(the interpolated cohesion is above zero from the second node down; otherwise it is input "
                        "error 12)"),
              std::string::npos);
}

// With the head 10 ft above the ground the node at the ground takes a whole
// increment's spring: the pile is stiffer than the closed form by about the
// increment's length; with the head at the ground it is not.
TEST(InputFormatGuide, AHeadAboveTheGroundIsStifferAtCoarseIncrements) {
    // The free length e above a long beam on an elastic foundation.
    const double EI = 29.0e6 * 2549.3978, Es = 150.0 * 24.0, V = 20000.0, e = 120.0, M = V * e;
    const double beta = std::pow(Es / (4.0 * EI), 0.25);
    const double y0 = 2.0 * V * beta / Es + 2.0 * M * beta * beta / Es;
    const double theta0 = (2.0 * V * beta * beta + 4.0 * M * std::pow(beta, 3)) / Es;
    const double closed = y0 + theta0 * e + V * e * e * e / (3.0 * EI);
    EXPECT_NEAR(closed, 0.9376, 0.0001);
    const auto run = [](const std::string& top, const std::string& increments) {
        std::string deck = Pile_Deck(One_Layer("16 " + top + " 70.0", "115.0 150.0"), "20000.0");
        return Head_Deflection(Run_Input(Replace_Line(deck, "240", increments)));
    };
    struct Increment {
        const char* count;
        double error;  // the guide's, in %
    };
    const Increment rows[] = {{"120", -3.85}, {"240", -1.96}, {"360", -1.32}, {"480", -0.99}};
    for (const Increment& r : rows) EXPECT_NEAR(100.0 * (run("10.0", r.count) / closed - 1.0), r.error, 0.05) << r.count;
    // Twice the increments: the change is about the finer run's error.
    const double y120 = run("10.0", "120"), y240 = run("10.0", "240");
    EXPECT_NEAR(y240 - y120, closed - y240, 0.1 * (closed - y240));
    // The ground between two nodes: an error of its own.
    EXPECT_NEAR(100.0 * (run("10.0", "500") / closed - 1.0), 0.33, 0.05);
    // The head at the ground, 6-in increments: within 0.1 % of 2 V beta / Es.
    EXPECT_NEAR(run("0.0", "120") / (2.0 * V * beta / Es), 1.0, 0.001);
}

// A run without ComputeEIOnly NO whose first load cases are inactive: each
// writes its "not performed" block before the box of input error 51.
TEST(InputFormatGuide, InputError51FollowsTheInactiveCasesBeforeIt) {
    std::string deck = Replace_Line(Example("drilled_shaft_clay_sand.qin"), "ComputeEIOnly NO", "");
    deck = Replace_Line(deck, "2\n1, 1, 60000.0, 0.0, 150000.0, 1, 1\n2, 1, 60000.0, 1800000.0, 150000.0, 1, 1",
                        "3\n1, 1, 60000.0, 0.0, 150000.0, 1, 0\n2, 1, 60000.0, 1800000.0, 150000.0, 1, 0\n"
                        "3, 1, 60000.0, 0.0, 150000.0, 1, 1");
    const RunOutput out = Run_Input(deck);
    EXPECT_EQ(out.result, 151);
    const int box = Find_Line(out.report, "**** Input Data Error No. 51 ****");
    ASSERT_GE(box, 0);
    int last = -1;
    for (int n = 1; n <= 2; ++n) {
        const int head = Find_Prefix(out.report, "                   Lateral Loading Analysis for Load Case Number " +
                                                     std::to_string(n));
        ASSERT_GE(head, 0) << n;
        const int note = Find_Prefix(out.report, "Analysis was not performed.", head);
        ASSERT_GE(note, 0) << n;
        EXPECT_EQ(out.report[std::size_t(note)], "Analysis was not performed.") << n;
        EXPECT_GT(head, last) << n;
        last = note;
    }
    EXPECT_LT(last, box);
    EXPECT_LT(Find_Prefix(out.report, "                   Lateral Loading Analysis for Load Case Number 3"), 0);
}

// ---- docs/input-format.md: a pipe wall of at most half the diameter ---------

// The 24-in pipe of the stiffness-matrix example with a 12-in wall is the
// 24-in round bar, pi 24^2/4 = 452.389 in2; a wall of 12.01 in is refused.
TEST(InputFormatGuide, AWallOfHalfTheDiameterIsASolidBarAndAThickerOneInputError44) {
    EXPECT_NE(Page_Text("input-format.md")
                  .find("(a 24-in pipe with a 12-in wall has the cross-sectional area 452.4 in² of a 24-in "
                        "bar); a thicker wall is input error 44."),
              std::string::npos);
    const std::string pipe = "24.0\n0.5\n50000.0";
    const std::string example = Example("steel_pipe_stiffness_matrix.qin");
    const RunOutput half = Run_Input(Replace_Line(example, pipe, "24.0\n12.0\n50000.0"));
    EXPECT_EQ(half.result, 0);
    const int at = Find_Prefix(half.report, "Cross-sectional Area ");
    ASSERT_GE(at, 0);
    const std::vector<std::string> f = Fields(half.report[std::size_t(at)]);
    ASSERT_GE(f.size(), 4u);
    EXPECT_NEAR(std::stod(f[3]), 3.141592653589793 * 24.0 * 24.0 / 4.0, 1e-6);
    EXPECT_EQ(Run_Input(Replace_Line(example, pipe, "24.0\n12.01\n50000.0")).result, 144);
}

// ---- docs/input-format.md: the traps of reading ----------------------------

TEST(InputFormatGuide, AMissingLoadValueIsReportedAtALaterLine) {
    std::string deck = Example("elastic_pile.qin");
    deck = deck.substr(0, deck.find("LOADING\n")) +
           "LOADING\n3\n1 1 20000.0 0.0 0.0 1\n2 1 30000.0 0.0 0.0 1 1\n3 1 40000.0 0.0 0.0 1 1\nEND\n";
    // The value is missing on line 44; the error names line 47, END.
    std::istringstream lines(deck);
    std::string line;
    for (int n = 1; n <= 44 && std::getline(lines, line); ++n) {}
    ASSERT_EQ(line, "1 1 20000.0 0.0 0.0 1");
    const RunOutput out = Run_Input(deck);
    EXPECT_EQ(out.result, 106);
    EXPECT_GE(Find_Prefix(out.report, "Problem:  A value on line 47 of the input data file is not a"), 0);
    EXPECT_TRUE(Has_Line(out.report, "          The line reads: END"));
}

struct Misspelt {
    const char* what;
    const char* from;
    const char* to;
    int result;
    std::vector<std::string> message;  // lines of the report, as prefixes
};

TEST(InputFormatGuide, AMisspeltOptionSurfacesAsInputError99Or79) {
    const std::string deck = Layer_Deck("6 0.0 70.0", "60.0 35.0 0.0");
    const Misspelt cases[] = {
        {"PrintPYCurves with a small y", "PrintPYCurves YES", "PrintPyCurves YES", 199,
         {"***** Input Error No. 99 *****", "", "The following line is unrecognized or is out-of-order", "",
          "1 "}},
        {"IterationsLimit without its s", "IterationsLimit", "IterationLimit", 179,
         {"Problem:  The option IterationsLimit is missing from the OPTIONS section."}},
    };
    for (const Misspelt& c : cases) {
        const RunOutput out = Run_Input(Replace_Line(deck, c.from, c.to));
        EXPECT_EQ(out.result, c.result) << c.what;
        const int at = Find_Prefix(out.report, c.message[0]);
        ASSERT_GE(at, 0) << c.what;
        for (std::size_t k = 1; k < c.message.size(); ++k) {
            ASSERT_LT(std::size_t(at) + k, out.report.size()) << c.what;
            EXPECT_EQ(out.report[std::size_t(at) + k].rfind(c.message[k], 0), 0u) << c.what << ", line " << k;
        }
    }
}

// ---- docs/errors.md: which check meets an input first -----------------------

// The text of the entry whose heading starts "### <heading> —", its words
// joined by single blanks.
std::string Errors_Entry(const std::string& heading) {
    const std::vector<std::string> lines = Doc_Lines("errors.md");
    const std::string start = "### " + heading + " \u2014";
    std::string text;
    bool in = false;
    for (const std::string& l : lines) {
        if (l.rfind("## ", 0) == 0 || l.rfind("### ", 0) == 0) {
            if (in) break;
            in = l.rfind(start, 0) == 0;
        }
        if (in) {
            // The lines joined, each run of blanks one blank.
            for (const std::string& w : Fields(l)) text += w + " ";
        }
    }
    EXPECT_FALSE(text.empty()) << "no entry " << heading;
    return text;
}

std::string Errors_Heading(const std::string& heading) {
    for (const std::string& l : Doc_Lines("errors.md"))
        if (l.rfind("### " + heading + " \u2014", 0) == 0) return l;
    ADD_FAILURE() << "no entry " << heading;
    return "";
}

// The elastic pile example on the soil profile `layers` (the layer count
// line first).
std::string Profile_Deck(const std::string& layers) {
    return Replace_Line(Example("elastic_pile.qin"), "1\n16 0.0 70.0\n115.0 150.0\n115.0 150.0", layers);
}

// One layer line with its records T and B; `top` and `bottom` in ft.
std::string Layer(int model, const std::string& top, const std::string& bottom, const std::string& records) {
    return std::to_string(model) + " " + top + " " + bottom + (records.empty() ? "" : "\n" + records);
}

const char* const kClay = "110.0 500.0 0.02\n115.0 600.0 0.01";
const char* const kSand = "120.0 35.0 0.0\n120.0 35.0 0.0";
const char* const kElastic = "115.0 150.0\n115.0 150.0";
const char* const kWeakRock = "140.0 1000.0 50000.0 70.0 0.0005\n141.0 1200.0 60000.0 80.0 0.00005";
const char* const kMassiveRock = "155.0 5000.0 2 0.25 60.0 1.0E6 0.0\n156.0 5500.0 4 0.3 45.0 1.2E6 5.0E5";
const char* const kPiedmont = "110.0 1 20.0 50.0 300.0 400.0\n112.0 1 25.0 60.0 350.0 450.0";
const char* const kHybrid = "58.0 12.0 250.0 0.05\n59.0 15.0 300.0 0.04";
const char* const kUserCurves = "115.0 3\n0.0 0.0\n0.5 100.0\n2.0 250.0\n116.0 3\n0.0 0.0\n0.5 100.0\n2.0 250.0";
// Cemented c-phi soil without cohesion at its top.
const char* const kCementedNoTopCohesion = "112.0 0.0 30.0 0.01 100.0\n113.0 250.0 32.0 0.008 150.0";

std::string Two_Layers(const std::string& upper, const std::string& lower) { return "2\n" + upper + "\n" + lower; }

// A run ended by no error: a normal end, with or without warnings.
bool Ended_Without_Error(int result) { return result <= 0 && result != -500 && result != -502; }

struct FirstCheck {
    const char* what;
    std::string deck;
    int result;  // 1: ended without an error
};

void Expect_Results(const std::vector<FirstCheck>& cases) {
    for (const FirstCheck& c : cases) {
        const RunOutput out = Run_Input(c.deck);
        if (c.result == 1) {
            EXPECT_TRUE(Ended_Without_Error(out.result)) << c.what << ": " << out.result;
        } else {
            EXPECT_EQ(out.result, c.result) << c.what;
        }
    }
}

// The numbers the guide says no input file reaches, each with the input
// that would come nearest and the check that meets it first.
TEST(ErrorsGuideClaims, NumbersNoInputReachesGiveWayToTheCheckBefore) {
    const std::string short_profile = "50.0";  // the pile is 60 ft long
    const std::vector<FirstCheck> cases = {
        // The strength, friction, unit-weight and RQD lookups below the data
        // (input errors 3, 4, 5, 15, 31): the profile ends above the tip.
        {"soft clay ending above the tip", "1\n" + Layer(1, "0.0", short_profile, kClay), 118},
        {"sand ending above the tip", "1\n" + Layer(6, "0.0", short_profile, kSand), 118},
        {"weak rock ending above the tip", "1\n" + Layer(10, "0.0", short_profile, kWeakRock), 118},
        {"massive rock ending above the tip", "1\n" + Layer(13, "0.0", short_profile, kMassiveRock), 118},
        // Input errors 19 and 20: a ground surface below the head is still
        // the first unit-weight depth.
        {"ground 5 ft below the head", "1\n" + Layer(16, "5.0", "70.0", kElastic), 0},
        // Input error 60, runtime error 20, input errors 84 and 88: a layer
        // of no thickness holds no node of its own and runs.
        {"clay of no thickness", "3\n" + Layer(1, "0.0", "10.0", kClay) + "\n" + Layer(1, "10.0", "10.0", kClay) +
                                     "\n" + Layer(1, "10.0", "70.0", kClay), 0},
        {"weak rock of no thickness", "3\n" + Layer(1, "0.0", "10.0", kClay) + "\n" +
                                          Layer(10, "10.0", "10.0", kWeakRock) + "\n" +
                                          Layer(1, "10.0", "70.0", kClay), 1},
        {"massive rock of no thickness", "3\n" + Layer(1, "0.0", "10.0", kClay) + "\n" +
                                             Layer(13, "10.0", "10.0", kMassiveRock) + "\n" +
                                             Layer(1, "10.0", "70.0", kClay), 1},
        {"massive rock whose bottom is above its top", "3\n" + Layer(1, "0.0", "10.0", kClay) + "\n" +
                                                           Layer(13, "10.0", "8.0", kMassiveRock) + "\n" +
                                                           Layer(1, "8.0", "70.0", kClay), 143},
        // Input errors 83 and 87: only a node in a gap lies outside the rock.
        {"a gap above massive rock", Two_Layers(Layer(1, "0.0", "10.0", kClay), Layer(13, "12.0", "70.0", kMassiveRock)),
         142},
        // Runtime error 22: k_rm of 0 (the pile's width is above 0).
        {"weak rock of k_rm 0", "1\n" + Layer(10, "0.0", "70.0",
                                               "140.0 1000.0 50000.0 70.0 0.0\n141.0 1200.0 60000.0 80.0 0.0"), 163},
    };
    std::vector<FirstCheck> decks;
    for (const FirstCheck& c : cases) decks.push_back({c.what, Profile_Deck(c.deck), c.result});
    Expect_Results(decks);

    // Each of those entries says so, and the chapter lists them.
    const std::vector<std::string> unreached = {
        "Input error 3", "Input error 4", "Input error 5", "Input error 15", "Input error 19", "Input error 20",
        "Input error 31", "Input error 60", "Input error 83", "Input error 84", "Input error 87", "Input error 88",
        "Runtime error 13", "Runtime error 20", "Runtime error 22"};
    for (const std::string& e : unreached)
        EXPECT_NE(Errors_Entry(e).find("No input file reaches it"), std::string::npos) << e;
    EXPECT_NE(Page_Text("errors.md").find("cannot arise: input errors 3, 4, 5, 15, 19, 20, 31, 60, 83, 84, 87 and 88, and runtime "
                        "errors 4, 5, 6, 13, 20 and 22."),
              std::string::npos);
}

// Runtime error 3 from a NAMES.DAT that is a folder: its first line cannot
// be read.
TEST(ErrorsGuideClaims, ANamesFileThatIsAFolderIsRuntimeError3) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "NAMES.DAT");
    std::string err;
    EXPECT_EQ(Call_In(dir.path(), 11004, 1, &err), 203);
    EXPECT_NE(err.find("**** Runtime Error No. 3 ****"), std::string::npos) << err;
    EXPECT_NE(err.find("The name of the input data file is corrupted."), std::string::npos) << err;
    EXPECT_NE(Errors_Entry("Runtime error 3").find("is a folder"), std::string::npos);
}

// A NAMES.DAT of fewer lines is no runtime error 4, 5 or 6: the names it
// lacks stay blank, and a blank name is runtime error 17.
TEST(ErrorsGuideClaims, ANamesFileOfFewerLinesIsRuntimeError17) {
    for (const char* names : {"in.dat\n", "in.dat\nout.rpt\n", "in.dat\nout.rpt\nout.plt\n"}) {
        TempDir dir;
        Write_File(dir.path() / "in.dat", Example("elastic_pile.qin"));
        Write_File(dir.path() / "NAMES.DAT", names);
        std::string err;
        EXPECT_EQ(Call_In(dir.path(), 11004, 1, &err), 217) << names;
        EXPECT_NE(err.find("**** Runtime Error No. 17 ****"), std::string::npos) << err;
    }
    EXPECT_NE(Errors_Entry("Runtime error 4").find("a `NAMES.DAT` of fewer lines leaves the missing names blank"),
              std::string::npos);
}

// The pairs of layers the strength lookup has no rule for, and the massive
// rock that keeps its own strength beside the layers without a class.
TEST(ErrorsGuideClaims, RuntimeError30MeetsOrdinaryProfiles) {
    const std::string clay = Layer(1, "10.0", "70.0", kClay);
    const std::string frozen_top = Layer(18, "0.0", "10.0", "");
    const std::string rock_below = Layer(13, "10.0", "70.0", kMassiveRock);
    const std::string rock_above = Layer(13, "0.0", "10.0", kMassiveRock);
    const std::vector<FirstCheck> cases = {
        {"frozen soil over clay", Two_Layers(frozen_top, clay), 230},
        {"clay over frozen soil", Two_Layers(Layer(1, "0.0", "10.0", kClay), Layer(18, "10.0", "70.0", "")), 230},
        {"frozen soil over weak rock", Two_Layers(frozen_top, Layer(10, "10.0", "70.0", kWeakRock)), 230},
        {"frozen soil over cemented soil", Two_Layers(frozen_top, Layer(15, "10.0", "70.0", kCementedNoTopCohesion)),
         230},
        {"elastic subgrade over cemented soil without cohesion at its top",
         Two_Layers(Layer(16, "0.0", "10.0", kElastic), Layer(15, "10.0", "70.0", kCementedNoTopCohesion)), 230},
        {"user curves over cemented soil without cohesion at its top",
         Two_Layers(Layer(17, "0.0", "10.0", kUserCurves), Layer(15, "10.0", "70.0", kCementedNoTopCohesion)), 230},
        // The guide's way round: half a foot of elastic subgrade between.
        {"frozen soil, elastic subgrade, clay",
         "3\n" + frozen_top + "\n" + Layer(16, "10.0", "10.5", kElastic) + "\n" + Layer(1, "10.5", "70.0", kClay), 0},
        {"Piedmont soil over massive rock", Two_Layers(Layer(12, "0.0", "10.0", kPiedmont), rock_below), 1},
        {"massive rock over Piedmont soil", Two_Layers(rock_above, Layer(12, "10.0", "70.0", kPiedmont)), 1},
        {"hybrid liquefied sand over massive rock", Two_Layers(Layer(9, "0.0", "10.0", kHybrid), rock_below), 1},
        {"massive rock over hybrid liquefied sand", Two_Layers(rock_above, Layer(9, "10.0", "70.0", kHybrid)), 1},
        {"frozen soil over massive rock", Two_Layers(frozen_top, rock_below), 1},
        {"massive rock over frozen soil", Two_Layers(rock_above, Layer(18, "10.0", "70.0", "")), 1},
    };
    std::vector<FirstCheck> decks;
    for (const FirstCheck& c : cases) decks.push_back({c.what, Profile_Deck(c.deck), c.result});
    Expect_Results(decks);
    const std::string entry = Errors_Entry("Runtime error 30");
    for (const char* named : {"frozen soil (model 18) above or below a clay", "cemented c-\u03c6 soil or weak rock",
                              "elastic subgrade or user", "no cohesion at its top",
                              "Piedmont residual soil, hybrid liquefied sand or"})
        EXPECT_NE(entry.find(named), std::string::npos) << named;
    EXPECT_EQ(entry.find("internal inconsistency"), std::string::npos);
}

// Sand below a layer without weight has no overburden at its top node.
TEST(ErrorsGuideClaims, SandBelowAWeightlessLayerIsRuntimeError31) {
    const std::string sand = Layer(6, "10.0", "70.0", kSand);
    const std::vector<FirstCheck> cases = {
        {"frozen soil over sand", Profile_Deck(Two_Layers(Layer(18, "0.0", "10.0", ""), sand)), 231},
        {"weightless elastic subgrade over sand",
         Profile_Deck(Two_Layers(Layer(16, "0.0", "10.0", "0.0 150.0\n0.0 150.0"), sand)), 231},
        {"elastic subgrade over sand", Profile_Deck(Two_Layers(Layer(16, "0.0", "10.0", kElastic), sand)), 0},
        {"frozen soil over API sand",
         Profile_Deck(Two_Layers(Layer(18, "0.0", "10.0", ""), Layer(7, "10.0", "70.0", kSand))), 0},
    };
    Expect_Results(cases);
    EXPECT_NE(Errors_Entry("Runtime error 31").find("below frozen soil (model 18, which has no unit weight)"),
              std::string::npos);
}

std::string With_Slope(const std::string& deck, const std::string& slope) {
    return Replace_Line(deck, "LOADING", "PILE BATTER AND SLOPE\n" + slope + "\n0.0\nLOADING");
}

// The nets that stay ahead of a model's own number, and the model's number
// just inside them.
TEST(ErrorsGuideClaims, TheNetsThatStayComeBeforeTheModelsNumbers) {
    const std::string sand = Profile_Deck("1\n" + Layer(6, "0.0", "70.0", kSand));
    const std::string api_sand = Profile_Deck("1\n" + Layer(7, "0.0", "70.0", kSand));
    const std::string cemented =
        Profile_Deck("1\n" + Layer(15, "0.0", "70.0", "112.0 200.0 30.0 0.01 100.0\n113.0 250.0 32.0 0.008 150.0"));
    const std::vector<FirstCheck> cases = {
        {"sand under a slope of 90", With_Slope(sand, "90.0"), 146},
        {"sand under a slope of 40", With_Slope(sand, "40.0"), 109},
        {"API sand under a slope of 90", With_Slope(api_sand, "90.0"), 146},
        {"API sand under a slope of 40", With_Slope(api_sand, "40.0"), 102},
        {"cemented soil under a slope of 90", With_Slope(cemented, "90.0"), 146},
        {"cemented soil under a slope of 35", With_Slope(cemented, "35.0"), 223},
        {"cemented soil of 180 degrees where it has cohesion",
         Profile_Deck("1\n" + Layer(15, "0.0", "70.0", "112.0 0.0 180.0 0.01 100.0\n113.0 250.0 180.0 0.008 150.0")),
         143},
        {"cemented soil of 180 degrees at its top only",
         Profile_Deck("1\n" + Layer(15, "0.0", "70.0", "112.0 0.0 180.0 0.01 100.0\n113.0 250.0 32.0 0.008 150.0")),
         111},
        {"a gap between two clays",
         Profile_Deck(Two_Layers(Layer(1, "0.0", "10.0", kClay), Layer(1, "12.0", "70.0", kClay))), 142},
        {"Piedmont soil of test type 5", Read_Fixture("soil/piedmont_test_type_5.qin"), 133},
    };
    Expect_Results(cases);
    // Each net's entry says what it takes over.
    EXPECT_NE(Errors_Entry("Input error 46").find("It takes over from the slope tests"), std::string::npos);
    EXPECT_NE(Errors_Entry("Input error 42").find("It takes over from"), std::string::npos);
    EXPECT_NE(Errors_Entry("Input error 33").find("It takes over from the"), std::string::npos);
    EXPECT_NE(Errors_Entry("Input error 43").find("as a top of cohesion 0 and angle 180 under a bottom of cohesion "
                                                  "250 and angle 180 does"),
              std::string::npos);
}

// The catalogue refuses a limit below 30; the limit above 1000 is ours.
TEST(ErrorsGuideClaims, AnIterationsLimitAbove1000IsOurOwnCheck) {
    const std::string deck = Example("elastic_pile.qin");
    const std::vector<FirstCheck> cases = {
        {"29", Replace_Line(deck, "100", "29"), 181},
        {"30", Replace_Line(deck, "100", "30"), 0},
        {"1000", Replace_Line(deck, "100", "1000"), 0},
        {"1001", Replace_Line(deck, "100", "1001"), 181},
    };
    Expect_Results(cases);
    EXPECT_EQ(Errors_Heading("Input error 81"), "### Input error 81 \u2014 result 181 \u2014 own check");
    EXPECT_EQ(Errors_Heading("Runtime error 9"),
              "### Runtime error 9 \u2014 result -500 (the load case has no solution) \u2014 own check");
}

// An unknown tensile strength line is input error 99, with the concrete
// block's line before its box; the other option lines of a section are 95.
TEST(ErrorsGuideClaims, TheTensileStrengthLineIsInputError99) {
    const std::string deck = Example("drilled_shaft_clay_sand.qin");
    struct Option {
        const char* from;
        const char* to;
        int result;
        const char* line;  // the report's line before the box
    };
    const Option cases[] = {
        {"Use default concrete tensile strength", "Use default tensile strength", 199,
         "INPUT ERROR - Unrecognized command for concrete tensile strength option"},
        {"Use internal stress-strain curve for concrete", "Use internal curve", 199,
         "INPUT ERROR - Unrecognized input for concrete stress-strain option"},
        {"Confined Section", "Confined Sectin", 195, "INPUT ERROR - Unrecognized command for confined option"},
        {"Adjust Softening of Moment Curvature", "Adjust Softening", 195,
         "INPUT ERROR - Unrecognized command for adjust softening option"},
    };
    for (const Option& c : cases) {
        const RunOutput out = Run_Input(Replace_Line(deck, c.from, c.to));
        EXPECT_EQ(out.result, c.result) << c.from;
        EXPECT_GE(Find_Prefix(out.report, c.line), 0) << c.from;
    }
    EXPECT_EQ(Errors_Entry("Input error 95").find("confinement, tensile strength"), std::string::npos);
    EXPECT_NE(Errors_Entry("Input error 99").find("tensile strength line"), std::string::npos);
}

// The layouts' runtime errors 42 and 43, cemented soil's 46, the counts of
// 0 or less, the tolerance above the Units line, a stiffness-only run's
// angles and sections, and LRFD shear in a later section, as the guide
// tells them.
TEST(ErrorsGuideClaims, TheLayoutsCountsAndNetsOfTheGuide) {
    const std::string shaft = Read_Fixture("sections/shaft_bars_in_circle.qin");  // 8 bundles of 2 bars
    const std::string bundles = Replace_Line(shaft, "8", "301");
    const std::string strands = Read_Fixture("sections/round_prestressed_strands.qin");  // 8 strands
    const std::string tolerance = Read_Fixture("options/tolerance_before_units.qin");
    const std::string above_units = "ConvergenceTolerance\n10.0\nUnits USCS";
    // Cemented c-phi soil whose k falls from 100 at its top to below zero.
    const std::string k_below_zero = "110.0 1440.0 33.0 0.01 100.0\n110.0 1440.0 33.0 0.01 -100000.0";
    const std::vector<FirstCheck> cases = {
        {"301 bundles", bundles, 242},
        {"200 bundles of 2", Replace_Line(shaft, "8", "200"), 191},
        {"0 bars per bundle", Replace_Line(shaft, "2", "0"), 243},
        // A round layout of strands: up to 150 runs, 151 to 300 are more
        // than the strand table holds, above 300 the layout's own error.
        {"-1 strands", Replace_Line(strands, "8", "-1"), 242},
        {"150 strands", Replace_Line(strands, "8", "150"), 1},
        {"151 strands", Replace_Line(strands, "8", "151"), 191},
        {"300 strands", Replace_Line(strands, "8", "300"), 191},
        {"301 strands", Replace_Line(strands, "8", "301"), 242},
        {"cemented soil, k 100 at its top and negative at its bottom",
         Profile_Deck(Two_Layers(Layer(15, "0.0", "18.0", k_below_zero), Layer(16, "18.0", "70.0", kElastic))),
         246},
        {"-2 distributed-load points", Read_Fixture("loads/dist_load_one_negative_points.qin"), 1},
        {"-1 axial thrusts",
         Replace_Line(Example("elastic_pile.qin"), "LOADING", "AXIAL THRUST LOADS\n-1\nLOADING"), 1},
        {"-1 concrete curve points", Read_Fixture("sections/concrete_curve_negative_count.qin"), 1},
        {"10 in above the Units line", tolerance, 166},
        // 0.01 is in range in inches, not in metres: below a Units line the
        // nearest one above judges it, above every Units line the last one.
        {"0.01 between Units SI and Units USCS",
         Replace_Line(tolerance, above_units, "Units SI\nConvergenceTolerance\n0.01\nUnits USCS"), 168},
        {"0.01 above Units SI and Units USCS",
         Replace_Line(tolerance, above_units, "ConvergenceTolerance\n0.01\nUnits SI\nUnits USCS"), 1},
        {"0.01 above Units USCS and Units SI",
         Replace_Line(tolerance, above_units, "ConvergenceTolerance\n0.01\nUnits USCS\nUnits SI"), 168},
        {"stiffness only, slope 95",
         Replace_Line(Read_Fixture("values/own/eionly_slope_95.qin"), "-100.0", "0.0"), 1},
        {"stiffness only, negative modulus, 6000 cycles",
         Read_Fixture("values/own/eionly_negative_modulus_cycles.qin"), 144},
        {"LRFD shear of section 2", Read_Fixture("lrfd/shear_capacity_of_section_2_alone.qin"), -400},
    };
    Expect_Results(cases);
}

// What the guide tells of those changes, entry by entry.
TEST(ErrorsGuideClaims, TheGuideTellsTheLayoutsCountsAndNets) {
    struct Claim {
        const char* entry;
        const char* says;
    };
    const Claim claims[] = {
        {"Runtime error 42", "fewer than 1 or more than 300 strands"},
        {"Runtime error 42", "and 151 to 300 strands (more than the strand table's 150), are"},
        {"Runtime error 42", "1 to 150 strands (151 to 300 strands are input error 91)"},
        {"Runtime error 31", "below frozen soil use API sand (model 7), which runs there"},
        {"Runtime error 9", "[The deflection limit in each analysis](convergence.md#the-deflection-limit-in-each-analysis)"},
        {"Runtime error 45", "[The deflection limit in each analysis](convergence.md#the-deflection-limit-in-each-analysis)"},
        {"Input error 68", "against the unit system of the nearest `Units` line above it"},
        {"Runtime error 43", "(0 bars per bundle included)"},
        {"Input error 91", "would place more than 300 bars (200 bundles of 2)"},
        {"Runtime error 46", "k at its bottom is below zero under a k above zero at its top"},
        {"Input error 80", "A number of distributed-load points of 0 or less in `LOADING` is no error"},
        {"Input error 93", "`AXIAL THRUST LOADS` with a count of 0 or less is no error"},
        {"Input error 92", "a count of 0 or less reads no rows and is no error"},
        {"Input error 68", "wherever the `ConvergenceTolerance` line stands"},
        {"Input error 46", "does not use the angles and does not judge them"},
        {"Input error 44", "judges its sections too, whatever else its input holds"},
        {"Input error 44", "a wall thicker than half its outside diameter"},
        {"Input error 44", "a wall of exactly half is a solid bar and runs"},
        {"Warning 400", "Shear is judged for every section with a shear capacity, also when section 1 has none."},
    };
    for (const Claim& c : claims) EXPECT_NE(Errors_Entry(c.entry).find(c.says), std::string::npos) << c.entry;
    EXPECT_EQ(Errors_Entry("Input error 43").find("API sand or cemented"), std::string::npos);
}

// ---- docs/input-format.md and docs/errors.md: defaults of 0 or less, the
// prestressing force and strand codes, plastic moments of type 12, head
// conditions, a section out of order, a misspelt rebar layout, the internal
// concrete curve -------------------------------------------------------------

const double kCirclePi = std::acos(-1.0);

int Default_Notes(const RunOutput& out) { return Count_Lines_Starting(out.report, "   NOTE: Default values for "); }

// ε50 and k of 0 or less take the model's default; only a 0 is noted.
TEST(InputFormatGuide, AnEpsilon50OrKOfZeroOrLessTakesTheDefault) {
    const auto run = [](const std::string& model, const std::string& top, const std::string& bottom) {
        return Run_Input(Pile_Deck("SOIL LAYERS\n1\n" + model + "\n" + top + "\n" + bottom + "\n", "20000.0"));
    };
    struct Same {
        const char* what;
        std::string model, zero, negative, given;  // `given`: the default written out, or empty
        int notes;                                 // the notes a 0 prints
    };
    // Soft clay of 600 psf lies in the class of 500 to 1000 psf, whose ε50
    // is 0.01; stiff clay with free water of 1500 psf, in the class of 1000
    // to 2000 psf, takes ε50 = 0.007 and, under static loading, k = 500 pci.
    const Same cases[] = {
        {"soft clay, \u03b550", "1 0.0 70.0", "110.0 600.0 0.0", "110.0 600.0 -0.01", "110.0 600.0 0.01", 1},
        {"stiff clay with free water, \u03b550 and k", "3 0.0 70.0", "110.0 1500.0 0.0 0.0", "110.0 1500.0 -0.01 -100.0",
         "110.0 1500.0 0.007 500.0", 2},
        {"stiff clay without free water, \u03b550", "4 0.0 70.0", "110.0 1500.0 0.0", "110.0 1500.0 -0.01", "", 1},
        {"sand, k", "6 0.0 70.0", "120.0 35.0 0.0", "120.0 35.0 -50.0", "", 1},
        {"API sand, k", "7 0.0 70.0", "120.0 35.0 0.0", "120.0 35.0 -50.0", "", 1},
    };
    for (const Same& c : cases) {
        const RunOutput zero = run(c.model, c.zero, c.zero);
        const RunOutput negative = run(c.model, c.negative, c.negative);
        ASSERT_EQ(zero.result, 0) << c.what;
        ASSERT_EQ(negative.result, 0) << c.what;
        EXPECT_DOUBLE_EQ(Head_Deflection(negative), Head_Deflection(zero)) << c.what;
        EXPECT_EQ(Default_Notes(zero), c.notes) << c.what;
        EXPECT_EQ(Default_Notes(negative), 0) << c.what;
        if (!c.given.empty()) {
            const RunOutput given = run(c.model, c.given, c.given);
            EXPECT_DOUBLE_EQ(Head_Deflection(given), Head_Deflection(zero)) << c.what;
        }
    }
    // ε50 is interpolated first: 0 above 0.01 is stiffer near the top than
    // the default throughout.
    EXPECT_LT(Head_Deflection(run("1 0.0 70.0", "110.0 600.0 0.0", "110.0 600.0 0.01")),
              0.5 * Head_Deflection(run("1 0.0 70.0", "110.0 600.0 0.0", "110.0 600.0 0.0")));
    // Stiff clay with k refuses a negative top k and gives a bottom of 0 or
    // less the top's; sand refuses a negative bottom and takes a bottom of 0
    // as 0.
    EXPECT_EQ(run("5 0.0 70.0", "110.0 1500.0 0.005 -100.0", "110.0 1500.0 0.005 -100.0").result, 143);
    EXPECT_DOUBLE_EQ(Head_Deflection(run("5 0.0 70.0", "110.0 1500.0 0.005 700.0", "110.0 1500.0 0.005 -100.0")),
                     Head_Deflection(run("5 0.0 70.0", "110.0 1500.0 0.005 700.0", "110.0 1500.0 0.005 700.0")));
    EXPECT_EQ(run("6 0.0 70.0", "120.0 35.0 100.0", "120.0 35.0 -10.0").result, 143);
    EXPECT_GT(Head_Deflection(run("6 0.0 70.0", "120.0 35.0 100.0", "120.0 35.0 0.0")),
              Head_Deflection(run("6 0.0 70.0", "120.0 35.0 100.0", "120.0 35.0 100.0")));

    const std::string guide = Page_Text("input-format.md");
    for (const char* says :
         {"A value may not be negative (\u03b550, k and the residual strength excepted",
          "An \u03b550 or a k of 0 or less means \"compute the default\"",
          "A negative value takes the same default as 0, but only a 0 is announced",
          "refuses a negative one (input error 43)", "bottom of 0 is taken as 0 and a negative one is input error 43"})
        EXPECT_NE(guide.find(says), std::string::npos) << says;
    EXPECT_EQ(guide.find("and the report notes it"), std::string::npos);
    EXPECT_NE(Errors_Entry("Input error 43").find("a negative value takes the default without a word"),
              std::string::npos);
}

// The number after the "=" of the report's first line that starts with
// `label`.
double Value_After_Equals(const RunOutput& out, const std::string& label) {
    const int i = Find_Prefix(out.report, label);
    EXPECT_GE(i, 0) << label;
    if (i < 0) return 0.0;
    const std::string& l = out.report[std::size_t(i)];
    return std::stod(l.substr(l.find('=') + 1));
}

// The prestressing force is the section's total; strand codes outside the
// catalogue leave strands without area.
TEST(InputFormatGuide, ThePrestressingForceIsTheSectionsTotal) {
    // 24-in round pile, strands of type 1 and size 3 (0.5 in, 0.153 in²),
    // 200 kips initial force, 15 % lost.
    const std::string deck = Read_Fixture("sections/round_prestressed_strands.qin");
    const std::string strands = "Autoposition strands\n1\n3\n8\n200000.0";
    const double area = 0.153;
    const double gross = kCirclePi * 24.0 * 24.0 / 4.0;
    struct Force {
        const char* what;
        std::string deck;
        double strands, effective_kips;
    };
    const Force cases[] = {
        {"8 strands, 200 kips", deck, 8, 0.85 * 200.0},
        {"16 strands, 200 kips", Replace_Line(deck, strands, "Autoposition strands\n1\n3\n16\n200000.0"), 16,
         0.85 * 200.0},
        {"8 strands, 25 kips", Replace_Line(deck, strands, "Autoposition strands\n1\n3\n8\n25000.0"), 8,
         0.85 * 25.0},
    };
    for (const Force& c : cases) {
        const RunOutput out = Run_Input(c.deck);
        ASSERT_EQ(out.result, 0) << c.what;
        const double as = c.strands * area;
        EXPECT_NEAR(Value_After_Equals(out, "Area of Steel, As"), as, 0.0005) << c.what;
        EXPECT_NEAR(Value_After_Equals(out, "Stress in Concrete After Losses, f_pc"), c.effective_kips / (gross - as),
                    0.0005)
            << c.what;
        EXPECT_NEAR(Value_After_Equals(out, "Stress in Steel After Losses"), -c.effective_kips / as, 0.0005) << c.what;
    }

    // Manually positioned: 8 strands on a circle of 9 in, one of them of
    // size code 9, which type 1 does not have.
    std::string rows;
    for (int k = 0; k < 8; ++k) {
        char row[80];
        std::snprintf(row, sizeof row, "%d %d %.4f %.4f\n", k + 1, k == 2 ? 9 : 3, 9.0 * std::cos(k * kCirclePi / 4.0),
                      9.0 * std::sin(k * kCirclePi / 4.0));
        rows += row;
    }
    const std::string manual =
        Replace_Line(deck, strands + "\n0.15\n3.0\n0", "Manually-positioned strands\n1\n8\n200000.0\n0.15\n" +
                                                          rows.substr(0, rows.size() - 1));
    const RunOutput one_lost = Run_Input(manual);
    ASSERT_EQ(one_lost.result, 0);
    EXPECT_NEAR(Value_After_Equals(one_lost, "Area of Steel, As"), 7 * area, 0.0005);

    const std::vector<FirstCheck> codes = {
        {"strand type 7", Replace_Line(deck, strands, "Autoposition strands\n7\n3\n8\n200000.0"), 124},
        {"strand type -1", Replace_Line(deck, strands, "Autoposition strands\n-1\n3\n8\n200000.0"), 124},
        {"size code 8 of type 1", Replace_Line(deck, strands, "Autoposition strands\n1\n8\n8\n200000.0"), 215},
    };
    Expect_Results(codes);

    const std::string guide = Page_Text("input-format.md");
    for (const char* says : {"The prestressing force is the **total initial force on the section**",
                             "Given per strand (25000 lb) the run goes on with an eighth of that prestress",
                             "another type is refused with input error 24",
                             "leaves the strand without diameter and area"})
        EXPECT_NE(guide.find(says), std::string::npos) << says;
    EXPECT_NE(Errors_Entry("Runtime error 15").find("size code is outside the range of their strand type"),
              std::string::npos);
    EXPECT_EQ(Errors_Entry("Runtime error 10").find("strand type"), std::string::npos);
}

// A type 12 section needs its plastic moments above 0.
TEST(InputFormatGuide, AType12SectionNeedsItsPlasticMoments) {
    // The example's 24-in pipe, 1/2-in wall, as an elastic-plastic section:
    // Mp = 36 ksi times Z = (24³ − 23³)/6 in³.
    const double mp = 36000.0 * (24.0 * 24.0 * 24.0 - 23.0 * 23.0 * 23.0) / 6.0;
    const std::string pipe = Pile_Deck(One_Layer("16 0.0 70.0", "115.0 150.0"), "20000.0");
    const auto with = [&](double top, double bottom) {
        return Replace_Line(pipe, "SECTIONS\n1\n1\n11\n60.0\n3\n29000000.0",
                            "SECTIONS\n1\n1\n12\n60.0\n0.0\n0.0\n3\n29000000.0\n" + std::to_string(top) + "\n" +
                                std::to_string(bottom));
    };
    Expect_Results({
        {"Mp above 0", with(mp, mp), 0},
        {"Mp of 0 at the top", with(0.0, mp), 264},
        {"Mp of 0 at the bottom", with(mp, 0.0), 264},
        // Its one load case has no solution (runtime error 11).
        {"negative Mp", with(-mp, -mp), -500},
    });
    EXPECT_EQ(Page_Text("input-format.md").find("0 = no plastic moment"), std::string::npos);
    EXPECT_NE(Errors_Entry("Runtime error 64").find("with a plastic moment of 0 at its top or bottom"),
              std::string::npos);
}

// A pile-head condition outside 1 to 5 ends its load case in runtime error
// 11; the run goes on, so a second case with a valid condition is solved.
TEST(InputFormatGuide, AHeadConditionOutside1To5IsRuntimeError11) {
    const std::string deck = Pile_Deck(One_Layer("16 0.0 70.0", "115.0 150.0"), "20000.0");
    for (const char* code : {"0", "6", "-1"}) {
        const RunOutput out = Run_Input(Replace_Line(
            deck, "LOADING\n1\n1, 1, 20000.0, 0.0, 0.0, 1, 1",
            std::string("LOADING\n2\n1, ") + code + ", 20000.0, 0.0, 0.0, 1, 1\n2, 1, 20000.0, 0.0, 0.0, 1, 1"));
        EXPECT_EQ(out.result, -500) << code;
        EXPECT_GE(Find_Prefix(out.report, "Solution: This error usually occurs when a lateral bearing capacity"), 0)
            << code;
        EXPECT_GE(Find_Line(out.report, "The analysis ended due to runtime error No. 11."), 0) << code;
        EXPECT_GE(Find_Line(out.report, "Output Summary for Load Case No. 2:"), 0) << code;
    }
    EXPECT_NE(Page_Text("input-format.md").find("A condition outside 1 to 5 is not refused when it is read"),
              std::string::npos);
    EXPECT_NE(Errors_Entry("Runtime error 11").find("a condition code outside 1 to 5"), std::string::npos);
}

// A section numbered out of order: input error 99 without a line, its
// reason at the top of the report.
TEST(ErrorsGuideClaims, ASectionOutOfOrderShowsNoInputLine) {
    const std::string deck = Replace_Line(Example("elastic_pile.qin"), "SECTIONS\n1\n1", "SECTIONS\n1\n2");
    const RunOutput out = Run_Input(deck);
    ASSERT_EQ(out.result, 199);
    std::vector<std::string> first;
    for (const std::string& l : out.report)
        if (!Fields(l).empty() && first.size() < 4) first.push_back(l);
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[0], "SECTION DATA OUT-OF-ORDER");
    EXPECT_EQ(first[1], "Expecting section number 1, but section number 2 was found");
    EXPECT_EQ(first[2], "***** Input Error No. 99 *****");
    EXPECT_EQ(first[3], "The input line was unrecognized or is out-of-order");

    const HostScreen screen = Screen_Of(deck);
    EXPECT_EQ(screen.status, 1);
    EXPECT_NE(std::find(screen.err.begin(), screen.err.end(), "The input line was unrecognized or is out-of-order"),
              screen.err.end());
    for (const std::string& l : screen.err) EXPECT_EQ(l.find("Expecting section number"), std::string::npos) << l;

    const std::string entry = Errors_Entry("Input error 99");
    EXPECT_NE(entry.find("A section numbered out of order shows no line"), std::string::npos);
    EXPECT_NE(entry.find("\"Expecting section number 1, but section number 2 was found\""), std::string::npos);
}

// A misspelt rebar layout line is input error 95 of the option line after
// it; the terminal shows the report's lines of it.
TEST(ErrorsGuideClaims, AMisspeltRebarLayoutIsInputError95OfTheNextOption) {
    const std::string deck = Replace_Line(Example("drilled_shaft_clay_sand.qin"), "Rebar in circle", "Rebar in Circle");
    const RunOutput out = Run_Input(deck);
    EXPECT_EQ(out.result, 195);
    EXPECT_GE(Find_Prefix(out.report, "INPUT ERROR - Unrecognized command for confined option"), 0);

    const HostScreen screen = Screen_Of(deck);
    EXPECT_EQ(screen.status, 1);
    int at = -1;
    for (const char* l : {"INPUT ERROR - Unrecognized command for confined option",
                          "Quarn ended prematurely due to input error number INP00095"}) {
        const auto it = std::find(screen.err.begin() + (at + 1), screen.err.end(), std::string(l));
        EXPECT_NE(it, screen.err.end()) << l;
        if (it != screen.err.end()) at = int(it - screen.err.begin());
    }
    EXPECT_NE(Errors_Entry("Input error 95").find("A misspelt rebar layout line (`Rebar in Circle` for `Rebar in "
                                                  "circle`) raises this error too"),
              std::string::npos);
    const std::string outputs = Page_Text("outputs.md");
    EXPECT_EQ(outputs.find("it prints the result line alone"), std::string::npos);
    EXPECT_NE(outputs.find("it prints the report's lines that state the error"), std::string::npos);
}

// A row of a moment-curvature table: curvature, moment, EI, the largest
// tensile strain and the run message C.
struct MPhiRow {
    double curvature, moment, ei, tension;
    bool cracked;
};

std::vector<MPhiRow> MPhi_Rows(const RunOutput& out, const std::string& thrust_line) {
    std::vector<MPhiRow> rows;
    const int at = Find_Prefix(out.report, thrust_line);
    EXPECT_GE(at, 0) << thrust_line;
    if (at < 0) return rows;
    for (const std::vector<std::string>& f : Rows_After(out.report, at)) {
        if (f.size() < 8) break;
        rows.push_back(
            {std::stod(f[0]), std::stod(f[1]), std::stod(f[2]), std::stod(f[5]), f.size() > 8 && f[8] == "C"});
    }
    return rows;
}

// The internal concrete curve: Ec = 57000 √f'c psi, a parabola to f'c at
// 1.7 f'c/Ec whose initial slope is 2/1.7 Ec, cracking at the strain where
// the mirrored parabola reaches 7.5 √f'c.
TEST(InputFormatGuide, TheInternalConcreteCurveMakesTheUncrackedShaftStiffer) {
    // The rock socket example's 48-in shaft of 4000 psi with 20 #10 bars,
    // unconfined, under no thrust.
    std::string deck = Example("rock_socket_weak_rock.qin");
    deck = Replace_Line(deck, "29000000.0\n16", "29000000.0\n20");
    deck = Replace_Line(deck, "Confined Section", "Unconfined Section");
    const std::string thrust_400 = deck;
    deck = Replace_Line(deck, "1, 1, 100000.0, 0.0, 400000.0, 1, 1", "1, 1, 100000.0, 0.0, 0.0, 1, 1");
    deck = Replace_Line(deck, "2, 1, 100000.0, 6000000.0, 400000.0, 1, 1", "2, 1, 100000.0, 6000000.0, 0.0, 1, 1");
    const RunOutput out = Run_Input(deck);
    ASSERT_EQ(out.result, 0);

    const double fc = 4000.0, Es = 29.0e6, bar = 1.27;
    const double Ec = 57000.0 * std::sqrt(fc);
    const double e0 = 1.7 * fc / Ec;
    const double fr = 7.5 * std::sqrt(fc);
    const double cracking = e0 * (1.0 - std::sqrt(1.0 - fr / fc));
    EXPECT_NEAR(Value_After_Equals(out, "Modulus of Elasticity of Concrete"), Ec, 1.0);
    EXPECT_NEAR(Value_After_Equals(out, "Compression Strain at Peak Stress"), e0, 1e-6);
    EXPECT_NEAR(Value_After_Equals(out, "Tensile Strain at Fracture of Concrete"), -cracking, 1e-7);

    // Bars at 24 − 4 − 1.27/2 in from the axis.
    const double r = 24.0 - 4.0 - bar / 2.0;
    const double Ig = kCirclePi * std::pow(48.0, 4) / 64.0;
    const double Is = 20.0 * bar * r * r / 2.0;
    const double transformed = Ec * (Ig + (Es / Ec - 1.0) * Is) / 1000.0;  // kip-in²
    const double uncracked = (2.0 / 1.7 * Ec * (Ig - Is) + Es * Is) / 1000.0;
    EXPECT_NEAR(uncracked / transformed, 1.15, 0.005);

    const std::vector<MPhiRow> rows = MPhi_Rows(out, "Axial Thrust Force =      0.000 kips");
    ASSERT_GT(rows.size(), 10u);
    // The first curvature sees the parabola only a little flatter.
    EXPECT_NEAR(rows[0].ei / uncracked, 1.0, 0.005);
    EXPECT_NEAR(rows[0].ei / 1.220e9, 1.0, 0.0005);  // the guide's value
    // Cracking: the first row past the cracking strain is the first row C.
    const auto first_c = std::find_if(rows.begin(), rows.end(), [](const MPhiRow& m) { return m.cracked; });
    ASSERT_NE(first_c, rows.end());
    ASSERT_NE(first_c, rows.begin());
    EXPECT_LT(first_c->tension, -cracking);
    EXPECT_GE((first_c - 1)->tension, -cracking);
    EXPECT_LT(first_c->ei, (first_c - 1)->ei);
    // A compressive thrust starts the concrete up the parabola, where it is
    // flatter.
    const RunOutput pressed = Run_Input(thrust_400);
    ASSERT_EQ(pressed.result, 0);
    const std::vector<MPhiRow> pressed_rows = MPhi_Rows(pressed, "Axial Thrust Force =    400.000 kips");
    ASSERT_FALSE(pressed_rows.empty());
    EXPECT_NEAR(pressed_rows[0].ei / 1.195e9, 1.0, 0.0005);  // the guide's value

    const std::string guide = Page_Text("input-format.md");
    for (const char* says : {"Its initial slope is 2 f'c / \u03b50 = 2 Ec / 1.7 = 1.176 Ec",
                             "| their ratio | 1.15 |", "the first row of the run's table gives an EI of 1.220"})
        EXPECT_NE(guide.find(says), std::string::npos) << says;
}

// ---- docs/input-format.md, docs/errors.md, docs/convergence.md and
// docs/outputs.md: a strand type outside the table, the plastic moments of
// type 12, the shear capacity, the default notes, a matrix without its
// section, a file without END OPTIONS, two blanks in ComputeEIOnly, the
// residual strength and the depth of liquefied sand, softening, the first
// buckling trial, the summary without solutions, the decimal comma ---------

// The one section of `deck` replaced by `section` (its lines from the
// section number to the last option line).
std::string With_Section(const std::string& deck, const std::string& section) {
    const auto from = deck.find("SECTIONS\n1\n");
    const auto to = deck.find("SOIL LAYERS\n");
    EXPECT_NE(from, std::string::npos);
    EXPECT_NE(to, std::string::npos);
    return deck.substr(0, from) + "SECTIONS\n1\n" + section + deck.substr(to);
}

// A strand type outside 0 to 6 would leave the section without steel: it
// is refused, before anything is analysed, with input error 24, whatever
// the section, its options or its load; placed strands and strands given
// one by one alike.
TEST(InputFormatGuide, AStrandTypeOutsideTheTableIsRefused) {
    const std::string round = Read_Fixture("sections/round_prestressed_strands.qin");
    // The 18-in square pile of the section fixtures, 30 ft long.
    std::string square_section = Read_Fixture("sections/type07_square_prestressed.txt");
    square_section = square_section.substr(std::string("1\n").size(), square_section.find("NEXT\n") - 2);
    square_section = Replace_Line("\n" + square_section, "25.0", "30.0").substr(1);
    const std::string square_0 = With_Section(round, square_section);
    const std::string load = "1, 1, 20000.0, 0.0, 0.0, 1, 1";
    const std::string thrust = "1, 1, 20000.0, 0.0, 100000.0, 1, 1";
    const std::string manual =
        Replace_Line(round, "Autoposition strands\n1\n3\n8\n200000.0\n0.15\n3.0\n0",
                     "Manually-positioned strands\n1\n2\n200000.0\n0.15\n1 3 9.0 0.0\n2 3 -9.0 0.0");
    struct Type {
        const char* what;
        std::string deck;
        const char* from;  // the type's line as the deck has it
        int type;
        int result;
    };
    const Type cases[] = {
        {"24-in round, type 7", round, "Autoposition strands\n1", 7, 124},
        {"24-in round, type 9", round, "Autoposition strands\n1", 9, 124},
        {"24-in round, type -1", round, "Autoposition strands\n1", -1, 124},
        {"24-in round, 100 kips of thrust, type 7", Replace_Line(round, load, thrust), "Autoposition strands\n1", 7,
         124},
        {"18-in square, type 7", square_0, "Autoposition strands\n0", 7, 124},
        {"manual strands, type 9", manual, "Manually-positioned strands\n1", 9, 124},
        {"24-in round, type 6", round, "Autoposition strands\n1", 6, 0},
        {"manual strands, type 0", manual, "Manually-positioned strands\n1", 0, 0},
    };
    for (const Type& c : cases) {
        const std::string head = std::string(c.from).substr(0, std::string(c.from).find('\n') + 1);
        const RunOutput out = Run_Input(Replace_Line(c.deck, c.from, head + std::to_string(c.type)));
        if (c.result == 0) {
            EXPECT_NE(out.result, 124) << c.what;
            continue;
        }
        EXPECT_EQ(out.result, c.result) << c.what;
        EXPECT_GE(Find_Prefix(out.report, "Problem:  Pile section 1 is given prestressing strand type " +
                                              std::to_string(c.type) + "."),
                  0)
            << c.what;
    }
}

// The elastic-plastic pipe of the pushover fixture as shape `shape` with
// the plastic moments `top` and `bottom`, uniform along its 60 ft.
std::string Type12_Deck(int shape, const std::string& top, const std::string& bottom, bool pushover) {
    std::string deck = Read_Fixture(kHingeInSubgrade);
    const std::string pipe = "3\n29000000.0\n13808333.333\n13808333.333\n24.0\n24.0\n0.5\n0.5\n"
                             "36.9137136\n36.9137136\n2549.3978\n2549.3978";
    const std::string area_inertia = "36.9137136\n36.9137136\n2549.3978\n2549.3978";
    std::string records;
    switch (shape) {
    case 1: records = "24.0\n24.0\n24.0\n24.0\n" + area_inertia; break;
    case 2: records = "24.0\n24.0\n" + area_inertia; break;
    case 3: records = "24.0\n24.0\n0.5\n0.5\n" + area_inertia; break;
    case 6: records = "24.0\n24.0\n" + area_inertia + "\n36.0"; break;
    default: records = "24.0\n24.0\n" + area_inertia; break;  // 9
    }
    deck = Replace_Line(deck, pipe,
                        std::to_string(shape) + "\n29000000.0\n" + top + "\n" + bottom + "\n" + records);
    if (!pushover) {
        deck = Replace_Line(deck, "ComputePushover YES", "");
        deck = deck.substr(0, deck.find("PILE PUSHOVER")) + "END\n";
    }
    return deck;
}

double Largest_Moment(const RunOutput& out) { return Value_After_Equals(out, "Maximum bending moment  "); }

// Shapes 1, 2, 3 and 6 take the top's plastic moment where uniform; shape 9
// takes its plastic moment from the top's to the bottom's. A 0 or a
// negative value is not refused where it is read.
TEST(InputFormatGuide, Type12UsesItsBottomPlasticMomentInShape9Only) {
    // 110 kips on a free head: the elastic pile's largest moment,
    // 3,374,928 in-lb at 6.25 ft, lies above the top's 3E6 and below the
    // 3.625E6 of shape 9 there.
    const std::string shear = "1, 1, 20000.0, 0.0, 0.0, 1, 1";
    const std::string push = "1, 1, 110000.0, 0.0, 0.0, 1, 1";
    const RunOutput beam = Run_Input(Pile_Deck(One_Layer("16 0.0 70.0", "115.0 150.0"), "110000.0"));
    ASSERT_EQ(beam.result, 0);
    EXPECT_NEAR(Largest_Moment(beam), 3374928.0, 0.5);
    for (int shape : {1, 2, 3, 6, 9}) {
        const RunOutput out = Run_Input(Replace_Line(Type12_Deck(shape, "3.0E6", "9.0E6", false), shear, push));
        ASSERT_EQ(out.result, 0) << shape;
        // Read and echoed (the pole by a line of its own).
        EXPECT_GE(Find_Prefix(out.report, shape == 6 ? "   Plastic moment capacity at bottom of section        =     9000000. in-lb"
                                                     : "   Plastic Moment Capacity at Bottom                   =     9000000. in-lb"),
                  0)
            << shape;
        if (shape == 9) {
            EXPECT_NEAR(Largest_Moment(out), Largest_Moment(beam), 1.0);
            EXPECT_NEAR(Value_After_Equals(out, "Depth of maximum bending moment"), 6.25, 1e-9);
        } else {
            EXPECT_GE(Largest_Moment(out), 3.0e6) << shape;
            EXPECT_LT(Largest_Moment(out), shape == 6 ? 3.01e6 : 3.0004e6) << shape;
        }
    }
    // At the plastic moment, within what a change of the deflections
    // within the tolerance makes of it.
    EXPECT_NEAR(Largest_Moment(Run_Input(Replace_Line(Type12_Deck(3, "3.0E6", "9.0E6", false), shear, push))),
                3.0e6, 3.0e6 * 1e-4);

    struct Ends {
        int shape;
        const char* what;
        const char* top;
        const char* bottom;
        int load_case;  // the result of the load case alone
        int pushover;   // of the load case and the pushover; 1: not run
    };
    const char* mp = "13808333.333";
    const char* neg = "-13808333.333";
    std::vector<Ends> cases;
    for (int shape : {1, 2, 3}) {
        cases.push_back({shape, "0 at the top", "0.0", mp, 264, 263});
        cases.push_back({shape, "0 at the bottom", mp, "0.0", 264, 264});
        // The load case has no solution (runtime error 11) and the
        // pushover after it finds deflections that are not numbers.
        cases.push_back({shape, "negative at the top", neg, mp, -500, 228});
        cases.push_back({shape, "negative at both ends", neg, neg, -500, 228});
        cases.push_back({shape, "negative at the bottom", mp, neg, 0, 0});
    }
    cases.push_back({6, "0 at the top", "0.0", mp, 264, 1});
    cases.push_back({6, "0 at the bottom", mp, "0.0", 264, 1});
    cases.push_back({6, "negative at the top", neg, mp, -500, 1});
    cases.push_back({6, "negative at the bottom", mp, neg, 0, 1});
    cases.push_back({9, "0 at the top", "0.0", mp, 264, 263});
    // The pushover's steps are solved and its report holds the same
    // values that are not numbers as the load case's.
    cases.push_back({9, "0 at the bottom", mp, "0.0", 264, 264});
    cases.push_back({9, "negative at the top", neg, mp, -500, 248});
    // Below where the plastic moment passes 0 the section bends with a
    // negative stiffness: no pile stands there, at any thrust (runtime error
    // 69). The pushover's first step finds a state that does not stand
    // either: runtime error 69 (it was once off balance by a quarter of its
    // shear near the tip, runtime error 70, under the tip row's averaged
    // stiffness).
    cases.push_back({9, "negative at the bottom", mp, neg, -500, 269});
    for (const Ends& c : cases) {
        const RunOutput alone = Run_Input(Type12_Deck(c.shape, c.top, c.bottom, false));
        EXPECT_EQ(alone.result, c.load_case) << "shape " << c.shape << ", " << c.what;
        if (c.load_case == 0) {
            EXPECT_EQ(Count_Lines_Starting(alone.report, "***** Warning"), 0) << c.shape;
        }
        if (c.pushover == 1) continue;
        EXPECT_EQ(Run_Input(Type12_Deck(c.shape, c.top, c.bottom, true)).result, c.pushover)
            << "shape " << c.shape << ", " << c.what << ", pushover";
    }

    const std::string guide = Page_Text("input-format.md");
    for (const char* says :
         {"Only shape 9 uses the plastic moment at the bottom",
          "Shapes 1, 2, 3 and 6 read the bottom's value and echo it, and it sets only the section's curve at its "
          "bottom in the plot file; the analysis takes the top's plastic moment where they are uniform and, where "
          "they taper, the top's plastic moment scaled with the section modulus along the taper.",
          "stops at 3,000,007 in-lb as shape 1, 2 or 3, the top's plastic moment; as shape 9 it takes 3,374,928 "
          "in-lb at 6.25 ft, still elastic.",
          "a run of load cases ends with runtime error 64, and a pushover ends with runtime error 63",
          "a negative value at the top leaves every load case without a solution (runtime error 11, result -500), whatever the bottom",
          "a negative value at the bottom under a positive top is not refused: shapes 1, 2, 3 and 6 take the "
          "top's value and run without a word",
          "its load case in the subgrade above has no solution (runtime error 69) and its pushover ends at its "
          "first step with runtime error 69 too"})
        EXPECT_NE(guide.find(says), std::string::npos) << says;
    EXPECT_NE(Errors_Entry("Runtime error 11").find("with a negative plastic moment at its top ends here too"),
              std::string::npos);
    EXPECT_NE(Errors_Entry("Runtime error 28")
                  .find("with a plastic moment of 0 at its top gives such values; its pushover converges to them "
                        "and ends with runtime error 63"),
              std::string::npos);
}

// The hinge at the head of that pipe under 110 kips takes more than 200
// iterations as shapes 1, 2, 3 and 6 (shape 9 stays elastic): it converges
// within the fixture's 1000, and at 100 the case has no solution.
TEST(InputFormatGuide, Type12HingeNeedsMoreThan200Iterations) {
    const std::string shear = "1, 1, 20000.0, 0.0, 0.0, 1, 1";
    const std::string push = "1, 1, 110000.0, 0.0, 0.0, 1, 1";
    for (int shape : {1, 2, 3, 6}) {
        const std::string deck = Replace_Line(Type12_Deck(shape, "3.0E6", "9.0E6", false), shear, push);
        const RunOutput out = Run_Input(deck);
        ASSERT_EQ(out.result, 0) << shape;
        const int iterations = Count_Lines_Starting(out.messages, "Iteration ");
        EXPECT_GT(iterations, 200) << shape;
        EXPECT_LE(iterations, 1000) << shape;
        const RunOutput short_of = Run_Input(Replace_Line(deck, "IterationsLimit\n1000", "IterationsLimit\n100"));
        EXPECT_EQ(short_of.result, -500) << shape;
        EXPECT_GE(Find_Prefix(short_of.report, "  ****  Runtime Error No. 10  ****"), 0) << shape;
    }
    EXPECT_NE(Page_Text("input-format.md")
                  .find("the pile converges only after more than 200 iterations as shape 1, 2, 3 or 6, so give it an "
                        "`IterationsLimit` of 1000; with 100 its load case has no solution (runtime error 10, result "
                        "-500)."),
              std::string::npos);
}

// The elastic pile example with its pipe as a steel pipe section (type 4),
// 36 ksi, shear capacity `shear`.
std::string Steel_Pipe_Deck(const std::string& shear = "0.0") {
    return Replace_Line(Example("elastic_pile.qin"),
                        "11\n60.0\n3\n29000000.0\n24.0\n24.0\n0.5\n0.5\n36.9137136\n36.9137136\n2549.3978\n2549.3978",
                        "4\n60.0\n" + shear + "\n24.0\n0.5\n36000.0\n29000000.0\n"
                        "Do not Compute ElastoPlastic Moment Curvature");
}

// Input error 44 judges neither the shear capacity nor the plastic moments;
// a shear capacity below 0 is echoed as none.
TEST(InputFormatGuide, ANegativeShearCapacityIsTakenAsNone) {
    const RunOutput steel = Run_Input(Steel_Pipe_Deck("-5000.0"));
    EXPECT_EQ(steel.result, 0);
    EXPECT_GE(Find_Prefix(steel.report, "   Shear capacity of section                           =       0.0000 lbs"),
              0);
    const RunOutput ep = Run_Input(
        Replace_Line(Type12_Deck(3, "13808333.333", "13808333.333", false), "12\n60.0\n0.0\n0.0", "12\n60.0\n-5000.0\n-7000.0"));
    EXPECT_EQ(ep.result, 0);
    EXPECT_GE(Find_Prefix(ep.report, "   Shear Capacity at bottom of section                 =       0.0000 lbs"), 0);
    const std::string guide = Page_Text("input-format.md");
    EXPECT_EQ(guide.find("plastic moments and bar and strand positions take any value"), std::string::npos);
    EXPECT_NE(guide.find("(a shear capacity below 0 is taken as 0, none given), nor are the plastic moments of "
                         "type 12, which must be above 0 all the same"),
              std::string::npos);
}

// The report notes a default ε50 at a top of 0 and a default k at a top and
// a bottom of 0, and no other zero.
TEST(ErrorsGuideClaims, TheDefaultNotesFollowTheEndsThatDecide) {
    struct Note {
        const char* top;
        const char* bottom;
        const char* note;  // the note's start, or empty
    };
    const Note cases[] = {
        {"110.0 1500.0 0.0 500.0", "110.0 1500.0 0.007 500.0", "   NOTE: Default values for Epsilon-50"},
        {"110.0 1500.0 0.007 500.0", "110.0 1500.0 0.0 500.0", ""},
        {"110.0 1500.0 0.007 0.0", "110.0 1500.0 0.007 500.0", ""},
        {"110.0 1500.0 0.007 500.0", "110.0 1500.0 0.007 0.0", ""},
        {"110.0 1500.0 0.007 0.0", "110.0 1500.0 0.007 0.0", "   NOTE: Default values for subgrade k"},
    };
    for (const Note& c : cases) {
        const RunOutput out =
            Run_Input(Pile_Deck("SOIL LAYERS\n1\n3 0.0 70.0\n" + std::string(c.top) + "\n" + c.bottom + "\n", "20000.0"));
        ASSERT_EQ(out.result, 0) << c.top << " / " << c.bottom;
        EXPECT_EQ(Default_Notes(out), std::string(c.note).empty() ? 0 : 1) << c.top << " / " << c.bottom;
        if (!std::string(c.note).empty()) {
            EXPECT_GE(Find_Prefix(out.report, c.note), 0) << c.note;
        }
    }
    const std::string entry = Errors_Entry("Input error 43");
    EXPECT_EQ(entry.find("Only a 0 is noted"), std::string::npos);
    EXPECT_NE(entry.find("only for an \u03b550 of 0 at the layer's top and a k of 0 at its top and its bottom; a "
                         "negative value takes the default without a word, and a 0 elsewhere is taken, without a "
                         "note"),
              std::string::npos);
}

// ComputeKmatrix YES without FOUNDATION STIFFNESS: a normal end and tables
// without a row.
TEST(InputFormatGuide, AMatrixWithoutItsSectionHasNoRow) {
    const RunOutput out =
        Run_Input(Replace_Line(Example("elastic_pile.qin"), "END OPTIONS", "ComputeKmatrix YES\nEND OPTIONS"));
    EXPECT_EQ(out.result, 0);
    EXPECT_GE(Find_Prefix(out.report, "  Number of K-matrix points to generate                =            0"), 0);
    for (const char* table : {"  K[2,2] = abs(Shear Reaction/Top y)", "  K[2,3] = abs(Shear Force/Top Rotation)"}) {
        const int at = Find_Prefix(out.report, table);
        ASSERT_GE(at, 0) << table;
        EXPECT_TRUE(Rows_After(out.report, at).empty()) << table;
    }
    EXPECT_NE(Page_Text("input-format.md")
                  .find("its report saying \"Number of K-matrix points to generate = 0\" and printing the two tables "
                        "of the matrix without a row"),
              std::string::npos);
}

// A file without END OPTIONS reads its options to its end: input error 7.
TEST(InputFormatGuide, AFileWithoutEndOptionsIsInputError7) {
    const RunOutput out = Run_Input(Replace_Line(Example("elastic_pile.qin"), "END OPTIONS", ""));
    EXPECT_EQ(out.result, 107);
    EXPECT_TRUE(Has_Line(out.report, "Problem:  The input data file ended before the line END OPTIONS was read."));
    EXPECT_NE(Page_Text("input-format.md").find("A file without the line `END OPTIONS` is read as options to its end"),
              std::string::npos);
    EXPECT_NE(Errors_Entry("Input error 7").find("A file without the line `END OPTIONS` ends here too"),
              std::string::npos);
}

// `ComputeEIOnly  NO` (two blanks) on a steel pipe: the echo of one blank,
// a normal end, no section analysis and no table along the pile.
TEST(InputFormatGuide, TwoBlanksInComputeEIOnlyLeaveTheEchoAlike) {
    const std::string deck = Steel_Pipe_Deck();
    const RunOutput one = Run_Input(deck);
    const RunOutput two = Run_Input(Replace_Line(deck, "ComputeEIOnly NO", "ComputeEIOnly  NO"));
    ASSERT_EQ(one.result, 0);
    ASSERT_EQ(two.result, 0);
    const std::string analysis = "     Computations of Nominal Moment Capacity and Nonlinear Bending Stiffness";
    const int echo_end = Find_Prefix(one.report, analysis);
    ASSERT_GT(echo_end, 0);
    const std::vector<std::string> a = Clock_Masked(one.report), b = Clock_Masked(two.report);
    ASSERT_GT(b.size(), std::size_t(echo_end));
    for (int i = 0; i + 1 < echo_end; ++i)  // the echo, to the rule above that heading
        if (a[std::size_t(i)].find("quarn-test-") == std::string::npos) {
            EXPECT_EQ(a[std::size_t(i)], b[std::size_t(i)]) << "line " << i + 1;
        }
    EXPECT_LT(Find_Prefix(two.report, analysis), 0);
    const std::string table = "   Depth    Deflect.    Bending     Shear";
    EXPECT_GE(Find_Prefix(one.report, table), 0);
    EXPECT_LT(Find_Prefix(two.report, table), 0);
    EXPECT_GE(Find_Prefix(two.report, "Output Summary for Load Case No. 1:"), 0);
    EXPECT_NE(Page_Text("input-format.md")
                  .find("on a steel section gives the same echo as `ComputeEIOnly NO` and a normal end; what is "
                        "missing is the section analysis"),
              std::string::npos);
}

// The 24-in pipe of the elastic pile example in 70 ft of liquefied sand
// (code 8) or hybrid liquefied sand (code 9) under a free-head shear of 20
// kips, as one layer or split at 13 ft.
std::string Liquefied_Deck(int code, const std::string& values, bool split) {
    const std::string v = values + "\n" + values + "\n";
    const std::string c = std::to_string(code);
    return Pile_Deck(split ? "SOIL LAYERS\n2\n" + c + " 0.0 13.0\n" + v + c + " 13.0 70.0\n" + v
                           : "SOIL LAYERS\n1\n" + c + " 0.0 70.0\n" + v,
                     "20000.0");
}

// A layer below the first takes its depth from the effective stress over
// 10 kN/m³ (63.6588 pcf); so a split deposit of that weight is the deposit
// of one layer, and of any other weight is not.
TEST(InputFormatGuide, LiquefiedSandBelowTheFirstLayerTakesItsDepthFromTheStress) {
    const double one = Head_Deflection(Run_Input(Liquefied_Deck(8, "60.0", false)));
    EXPECT_NEAR(one, 3.119, 0.0005);
    for (const char* weight : {"40.0", "63.6588", "120.0"})
        EXPECT_DOUBLE_EQ(Head_Deflection(Run_Input(Liquefied_Deck(8, weight, false))), one) << weight;
    struct Split {
        const char* weight;
        double deflection;  // in, the guide's
    };
    for (const Split& c : {Split{"120.0", 1.987}, Split{"40.0", 3.705}, Split{"63.66", 3.119}}) {
        const RunOutput out = Run_Input(Liquefied_Deck(8, c.weight, true));
        EXPECT_EQ(out.result, -354) << c.weight;  // the layers reach below 6 m
        EXPECT_NEAR(Head_Deflection(out), c.deflection, 0.0005) << c.weight;
    }
    EXPECT_NEAR(Head_Deflection(Run_Input(Liquefied_Deck(8, "63.6588", true))), one, 1e-6 * one);
    // Hybrid liquefied sand keeps the same rule.
    const double hybrid = Head_Deflection(Run_Input(Liquefied_Deck(9, "63.6588 12.0 300.0 0.05", false)));
    EXPECT_NEAR(Head_Deflection(Run_Input(Liquefied_Deck(9, "63.6588 12.0 300.0 0.05", true))), hybrid,
                1e-6 * hybrid);
    EXPECT_LT(Head_Deflection(Run_Input(Liquefied_Deck(9, "120.0 12.0 300.0 0.05", true))), 0.97 * hybrid);
    EXPECT_NE(Page_Text("input-format.md")
                  .find("the same sand split into two layers at 13 ft deflects 1.987 in at 120 pcf, 3.705 in at 40 "
                        "pcf, and 3.119 in only at 63.66 pcf"),
              std::string::npos);
}

// A residual strength of 0 or less at one end only is used as given, not
// derived: the soil gives no resistance where it is 0 or less.
TEST(InputFormatGuide, AResidualStrengthOfZeroAtOneEndIsTakenAsZero) {
    const auto run = [](const std::string& top, const std::string& bottom) {
        return Run_Input(Pile_Deck("SOIL LAYERS\n1\n9 0.0 70.0\n58.0 12.0 " + top + " 0.05\n58.0 12.0 " + bottom +
                                       " 0.05\n",
                                   "20000.0"));
    };
    const auto deflection = [&run](const std::string& top, const std::string& bottom) {
        return Head_Deflection(run(top, bottom));
    };
    const double given = deflection("300.0", "300.0");
    const double top_zero = deflection("0.0", "300.0");
    EXPECT_NEAR(given, 3.165, 0.0005);
    EXPECT_NEAR(top_zero, 14.96, 0.005);
    // A negative top is no 0: the strength runs from it, weaker still.
    EXPECT_NEAR(deflection("-1.0", "300.0"), 15.37, 0.005);
    const RunOutput far_below = run("-300.0", "300.0");
    EXPECT_EQ(far_below.result, -500);
    EXPECT_GE(Find_Prefix(far_below.report, "**** Runtime Error No. 9 ****"), 0);
    // Derived from the blow count at both ends: near the given 300 psf,
    // far from the 0 at the top.
    EXPECT_LT(deflection("0.0", "0.0"), 1.1 * given);
    EXPECT_NE(Page_Text("input-format.md")
                  .find("deflects 3.165 in with 300 psf at the top and the bottom, 14.96 in with 0 at the top and "
                        "300 psf at the bottom, and 15.37 in with −1 psf at the top; with −300 psf at the top the "
                        "case has no solution (runtime error 9)"),
              std::string::npos);
}

// The 36-in shaft whose section's moment falls where it cracks: the load
// given as the head deflection its shear produced returns another solution
// without the adjustment, the same with it.
const char* const kSofteningUs = "modes/softening_shaft_us.qin";
const char* const kSofteningSi = "modes/softening_shaft_si.qin";
const char* const kNoSoftening = "Do not Adjust Softening of Moment Curvature";

struct HeadAndMoment {
    double deflection, shear, moment;
    int iterations;
};

HeadAndMoment Head_And_Moment(const RunOutput& out) {
    EXPECT_EQ(out.result, 0);
    return {Value_After_Equals(out, "Pile-head deflection  "), Value_After_Equals(out, "Maximum shear force  "),
            Largest_Moment(out), int(Value_After_Equals(out, "Number of iterations  "))};
}

// The first rows of the two tables of the stiffness matrix: K[2,2], K[3,2],
// K[2,3], K[3,3].
std::vector<double> First_Stiffness_Row(const RunOutput& out) {
    std::vector<double> k;
    for (const char* table : {"  K[2,2] = abs(Shear Reaction/Top y)", "  K[2,3] = abs(Shear Force/Top Rotation)"}) {
        const auto rows = Rows_After(out.report, Find_Prefix(out.report, table));
        EXPECT_FALSE(rows.empty()) << table;
        if (rows.empty()) return {0, 0, 0, 0};
        k.push_back(std::stod(rows[0][4]));
        k.push_back(std::stod(rows[0][5]));
    }
    return k;
}

TEST(ConvergenceGuide, WithoutTheSofteningAdjustmentTheFormOfTheLoadChoosesTheSolution) {
    const std::string us = Read_Fixture(kSofteningUs);
    const std::string shear = "1, 1, 25000.0, 0.0, 0.0, 1, 1";
    struct Form {
        const char* what;
        bool adjusted;
        HeadAndMoment by_shear;      // the guide's table
        HeadAndMoment by_deflection;
    };
    const Form cases[] = {
        {"not adjusted", false, {0.8491, 25000.0, 2425690.0, 0}, {0.8491, 23313.0, 2207355.0, 0}},
        {"adjusted", true, {0.8086, 25000.0, 2454421.0, 0}, {0.8086, 25000.0, 2454421.0, 0}},
    };
    for (const Form& c : cases) {
        const std::string deck = c.adjusted ? Replace_Line(us, kNoSoftening, "Adjust Softening of Moment Curvature") : us;
        const RunOutput by_shear = Run_Input(deck);
        const HeadAndMoment s = Head_And_Moment(by_shear);
        EXPECT_NEAR(s.deflection, c.by_shear.deflection, 0.00005) << c.what;
        EXPECT_NEAR(s.moment, c.by_shear.moment, 0.5) << c.what;
        EXPECT_LE(s.iterations, 72) << c.what;
        // The head deflection as printed, with a head moment of 0.
        const int at = Find_Prefix(by_shear.report, "Pile-head deflection  ");
        ASSERT_GE(at, 0);
        const std::string y = Fields(by_shear.report[std::size_t(at)])[3];
        const HeadAndMoment d = Head_And_Moment(Run_Input(Replace_Line(deck, shear, "1, 4, " + y + ", 0.0, 0.0, 1, 1")));
        EXPECT_NEAR(d.shear, c.by_deflection.shear, 0.5) << c.what;
        EXPECT_NEAR(d.moment, c.by_deflection.moment, 0.5) << c.what;
        EXPECT_LE(d.iterations, 72) << c.what;
        if (c.adjusted) {
            EXPECT_NEAR(d.shear / 25000.0, 1.0, 0.002) << c.what;
            EXPECT_NEAR(d.moment / s.moment, 1.0, 0.002) << c.what;
        } else {
            EXPECT_NEAR(100.0 * (1.0 - d.shear / 25000.0), 6.7, 0.05);
            EXPECT_NEAR(100.0 * (1.0 - d.moment / s.moment), 9.0, 0.05);
        }
    }
    EXPECT_EQ(Head_And_Moment(Run_Input(Replace_Line(us, kNoSoftening, "Adjust Softening of Moment Curvature")))
                  .iterations,
              36);

    // The matrix of the US and the SI twin: kN/m, kN, kN and kN-m/rad
    // converted to lb/in, lb, lb and in-lb/rad.
    const auto matrix = [](const std::string& deck, const char* tolerance, const char* to, bool adjusted) {
        std::string d = Replace_Line(deck, "END OPTIONS", "ComputeKmatrix YES\nEND OPTIONS");
        d = Replace_Line(d, tolerance, to);
        d = d.substr(0, d.rfind("END\n")) + "FOUNDATION STIFFNESS\n1\n10\n0\nEND\n";
        if (adjusted) d = Replace_Line(d, kNoSoftening, "Adjust Softening of Moment Curvature");
        return Run_Input(d);
    };
    const double lb_per_kn = 1.0 / 0.0044482216152605;
    const double to_us[] = {lb_per_kn * 0.0254, lb_per_kn, lb_per_kn, lb_per_kn / 0.0254};
    struct Twins {
        bool adjusted;
        double k23, k33;  // % the SI matrix lies above the US one
    };
    for (const Twins& c : {Twins{false, 22.0, 40.0}, Twins{true, -0.2, -0.2}}) {
        const RunOutput a = matrix(us, "1.0E-5", "1.0E-4", c.adjusted);
        const RunOutput b = matrix(Read_Fixture(kSofteningSi), "2.54E-7", "2.54E-6", c.adjusted);
        ASSERT_EQ(a.result, 0);
        ASSERT_EQ(b.result, 0);
        const std::vector<double> ku = First_Stiffness_Row(a), ks = First_Stiffness_Row(b);
        double largest = 0.0;
        for (int i = 0; i < 4; ++i) largest = std::max(largest, std::fabs(ks[i] * to_us[i] / ku[i] - 1.0));
        EXPECT_NEAR(100.0 * (ks[2] * to_us[2] / ku[2] - 1.0), c.k23, 0.5) << c.adjusted;
        EXPECT_NEAR(100.0 * (ks[3] * to_us[3] / ku[3] - 1.0), c.k33, 0.5) << c.adjusted;
        if (c.adjusted) {
            EXPECT_LT(largest, 0.005);
        }
    }
    // The level parts creep, but the Newton passes carry the matrix at
    // the input's own tolerance too.
    EXPECT_EQ(matrix(us, "1.0E-5", "1.0E-5", true).result, 0);

    const std::string page = Page_Text("convergence.md");
    for (const char* says : {"| a head shear of 25 kips | head deflection 0.8491 in, largest moment 2,425,690 in-lb | "
                             "0.8086 in, 2,454,421 in-lb |",
                             "| that head deflection | head shear 23,313 lb (6.7 % less), largest moment 2,207,355 "
                             "in-lb (9.0 % less) | 25,000 lb, 2,454,421 in-lb |",
                             "differs at the first level by 40 % in K[3,3] and 22 % in K[2,3] without the "
                             "adjustment, and by less than 0.5 % with it",
                             "the runs above took up to 72 iterations, with Newton passes (at the start of this "
                             "page)."})
        EXPECT_NE(page.find(says), std::string::npos) << says;
    EXPECT_NE(Page_Text("input-format.md")
                  .find("returns 6.7 % less head shear and 9.0 % less largest moment, and its stiffness matrices "
                        "in US customary and in SI units differ by up to 40 %"),
              std::string::npos);
}

// The buckling trials end at the first that does not converge: a first
// trial that fails is runtime error 47, though later thrusts converge.
TEST(ErrorsGuideClaims, TheBucklingTrialsEndAtTheFirstThatFails) {
    std::string deck = Replace_Line(Read_Fixture(kSofteningUs), "1000", "31");
    deck = Replace_Line(deck, "1.0E-5", "2.0E-6");
    const std::string loads = deck;
    deck = Replace_Line(deck, "END OPTIONS", "ComputePileBuckling YES\nEND OPTIONS");
    // The run's own load case at a thrust that converges.
    deck = Replace_Line(deck, "1, 1, 25000.0, 0.0, 0.0, 1, 1", "1, 1, 25000.0, 0.0, 200000.0, 1, 1");
    const auto buckling = [&](const std::string& steps, const std::string& smallest) {
        const std::string d = deck.substr(0, deck.rfind("END\n")) + "DATA PILE BUCKLING ANALYSIS\n0\n" + steps +
                              "\n25000.0\n0.0\n0.0\n0.0\n" + smallest + "\n800000.0\nEND\n";
        return Run_Input(d);
    };
    // The thrusts as load cases: 100 and 300 to 700 kips do not converge.
    std::string cases = "LOADING\n8\n";
    for (int k = 1; k <= 8; ++k) cases += std::to_string(k) + ", 1, 25000.0, 0.0, " + std::to_string(k * 100000) + ".0, 1, 1\n";
    const RunOutput as_cases =
        Run_Input(Replace_Line(loads, "LOADING\n1\n1, 1, 25000.0, 0.0, 0.0, 1, 1", cases.substr(0, cases.size() - 1)));
    EXPECT_EQ(as_cases.result, -500);
    std::vector<double> converged;
    for (const std::string& l : as_cases.report)
        if (l.rfind("Pile-head deflection  ", 0) == 0) converged.push_back(std::stod(Fields(l)[3]));
    EXPECT_EQ(Count_Lines_Starting(as_cases.report, "  ****  Runtime Error No. 10  ****"), 6);
    ASSERT_EQ(converged.size(), 2u);  // 200 and 800 kips

    const RunOutput from_100 = buckling("8", "100000.0");
    EXPECT_EQ(from_100.result, 247);
    EXPECT_GE(Find_Prefix(from_100.report, "**** Runtime Error No. 47 ****"), 0);

    // From 200 kips: the point of 200 kips, then the trial of 300 kips
    // fails and ends the trials, though 800 kips converges.
    const RunOutput from_200 = buckling("7", "200000.0");
    ASSERT_EQ(from_200.result, 0);
    const auto points = Rows_After(from_200.report, Find_Prefix(from_200.report, "   Trial          Axial"));
    ASSERT_EQ(points.size(), 1u);
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_DOUBLE_EQ(std::stod(points[i][1]), 200000.0 + 100000.0 * double(i));
        EXPECT_NEAR(std::stod(points[i][2]), converged[i], 5e-7) << i;  // to the printed digit
    }

    const std::string entry = Errors_Entry("Runtime error 47");
    for (const char* says : {"The trials run from the smallest thrust up and end at the first that does not "
                             "converge, with the points before it",
                             "ends here, while the same thrusts as load cases converge at 200 kips and at 800 kips",
                             "a smallest thrust of 200 kips (7 trials to 800 kips) gives the point of the load case "
                             "of 200 kips, to the digit, and ends at the trial of 300 kips"})
        EXPECT_NE(entry.find(says), std::string::npos) << says;
}

// The summary of item 26 leaves out the cases without a solution; with none
// its table has no row and the maxima read 0.
TEST(OutputsGuide, TheSummaryLeavesOutTheCasesWithoutSolution) {
    const std::string example = Example("elastic_pile.qin");
    const std::string summary_only = Replace_Line(example, "PrintSummaryOnly NO\n12", "PrintSummaryOnly YES");
    struct Summary {
        const char* what;
        std::string deck;
        std::size_t rows;
    };
    // At a limit of 0.3 in case 5 (0.5 in at the head) has no solution.
    const Summary cases[] = {
        {"summary only, limit 0.3 in", Replace_Line(summary_only, "100.0", "0.3"), 4},
        {"summary only, limit 0.01 in", Replace_Line(summary_only, "100.0", "0.01"), 0},
        {"full report, limit 0.01 in", Replace_Line(example, "100.0", "0.01"), 0},
    };
    for (const Summary& c : cases) {
        const RunOutput out = Run_Input(c.deck);
        EXPECT_EQ(out.result, -500) << c.what;
        const int table = Find_Prefix(out.report, "Load Load                Load");
        ASSERT_GE(table, 0) << c.what;
        const auto rows = Rows_After(out.report, table);
        EXPECT_EQ(rows.size(), c.rows) << c.what;
        for (const auto& r : rows) EXPECT_NE(r[0], "5") << c.what;
        if (c.rows == 0) {
            EXPECT_TRUE(Has_Line(out.report, "Maximum pile-head deflection = 0.0000000000 inches")) << c.what;
        }
    }
    const std::string page = Page_Text("outputs.md");
    EXPECT_EQ(page.find("the summary of item 26 still lists every case."), std::string::npos);
    EXPECT_NE(page.find("when no case has a solution the table has no row and is followed by \"Maximum pile-head "
                        "deflection = 0.0000000000 inches\""),
              std::string::npos);
}

// A run with decimal commas: texts and titles keep their points, a real
// without decimals ends in a comma, the iteration lines mix both, the plot
// file is that of a run with points, and every number agrees.
TEST(OutputsGuide, ACommaRunKeepsThePointsOfItsTexts) {
    const std::string deck = Replace_Line(Example("drilled_shaft_clay_sand.qin"),
                                          "36-inch reinforced-concrete drilled shaft, 50 ft long, in stiff clay over sand",
                                          "36-inch drilled shaft, bars of 1.128 in, 50 ft long");
    const RunOutput point = Run_Input(deck), comma = Run_Input(deck, 2);
    ASSERT_EQ(point.result, 0);
    ASSERT_EQ(comma.result, 0);
    EXPECT_GE(Find_Prefix(comma.report, "Nom. Axial Structural Capacity = 0.85 Fc Ac + Fy As    =     4026,778 kips"), 0);
    EXPECT_TRUE(Has_Line(comma.report, "Moment values interpolated at maximum compressive strain = 0.003"));
    EXPECT_GE(Find_Prefix(comma.report, "  1  V, lb     60000,  M, in-lb        0,00    150000,"), 0);
    int titled = 0;
    for (const std::string& l : comma.report) titled += l.find("bars of 1.128 in") != std::string::npos;
    EXPECT_GE(titled, 1);
    EXPECT_GE(Find_Prefix(comma.messages, "Iteration 1,    Y(top) =  1,0375E-02, dYmax =  1,0375E-02 at node 2, "),
              0);
    EXPECT_EQ(point.plot, comma.plot);
    // Every line alike once its commas and points are read alike (the
    // options echo names the decimal mark).
    for (const auto& [a, b] : {std::pair{Clock_Masked(point.report), Clock_Masked(comma.report)},
                               std::pair{Clock_Masked(point.messages), Clock_Masked(comma.messages)}}) {
        ASSERT_EQ(a.size(), b.size());
        int differing = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            std::string x = a[i], y = b[i];
            std::replace(x.begin(), x.end(), ',', '.');
            std::replace(y.begin(), y.end(), ',', '.');
            if (x != y && x.find("quarn-test-") == std::string::npos) ++differing;
        }
        EXPECT_LE(differing, 1);
    }
    const std::string page = Page_Text("outputs.md");
    for (const char* says : {"numbers inside fixed texts and the input's title lines keep their point (\"0.85 Fc "
                             "Ac\", \"maximum compressive strain = 0.003\")",
                             "a real printed without decimals ends in a bare comma (`60000,`)",
                             "`1 V, lb 60000, M, in-lb 0,00 150000,`", "`Iteration 1, Y(top) = 1,0375E-02, dYmax = "
                                                                      "1,0375E-02 at node 2, ...`"})
        EXPECT_NE(page.find(says), std::string::npos) << says;
}

// ---- README.md: the examples of each section type ---------------------------

// Every section of every example is of a type whose row of "What it
// computes" names that example; the row of the types no example has names
// none.
TEST(ReadmeGuide, NamesTheExampleOfEachSectionType) {
    const std::string readme = Read_Text(std::string(QUARN_DOCS_DIR) + "/../README.md");
    const auto row = [&](const std::string& label) {
        const auto at = readme.find("\n| pile sections: " + label);
        EXPECT_NE(at, std::string::npos) << label;
        return at == std::string::npos ? std::string() : readme.substr(at + 1, readme.find('\n', at + 1) - at - 1);
    };
    const std::vector<std::pair<int, std::string>> rows = {
        {1, "round reinforced-concrete drilled shafts"}, {4, "steel pipes"}, {11, "elastic sections"}};
    std::set<int> seen;
    for (const auto& entry : std::filesystem::directory_iterator(QUARN_EXAMPLES_DIR)) {
        if (entry.path().extension() != ".qin") continue;
        const std::string name = entry.path().filename().string();
        std::istringstream in(Read_Text(entry.path().string()));
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        const auto at = std::find(lines.begin(), lines.end(), "SECTIONS");
        ASSERT_NE(at, lines.end()) << name;
        const int count = std::stoi(*(at + 1));
        ASSERT_EQ(count, 1) << name << ": the README says no example has more than one section";
        const int type = std::stoi(*(at + 3));
        const auto r = std::find_if(rows.begin(), rows.end(), [&](const auto& p) { return p.first == type; });
        ASSERT_NE(r, rows.end()) << name << ": section type " << type << " has no row of its own";
        EXPECT_NE(row(r->second).find("`" + name + "`"), std::string::npos) << name;
        seen.insert(type);
    }
    EXPECT_EQ(seen.size(), rows.size());
    EXPECT_NE(row("rectangular and prestressed concrete,").find("| \u2013 |"), std::string::npos);
    EXPECT_NE(readme.find("| 18 soil models, 17 of them p-y models:"), std::string::npos);
}

// ---- docs/convergence.md: a load case near buckling ----------------------

// The page's deck is the fixture; each row of its table of thrusts ends as
// the table says, the solved ones with the head deflection it gives (to
// its two decimals), and the buckling analysis the page quotes fits the
// load it gives.
TEST(ConvergenceGuide, ALoadCaseNearBucklingEndsAsItsTableSays) {
    const std::string deck = Read_Fixture("modes/past_buckling_elastic_us.qin");
    EXPECT_EQ(Page_Deck("24-in elastic pipe (type 11), 80 ft, 20 ft standing free above sand; the loading line"),
              deck);
    const std::string loading = "1 1 10000.0 200000.0 700000.0 1 1";
    ASSERT_NE(deck.find(loading), std::string::npos);
    const std::vector<std::string> lines = Doc_Lines("convergence.md");
    const auto heading = std::find(lines.begin(), lines.end(), "## A load case near buckling");
    ASSERT_NE(heading, lines.end());
    int at = int(heading - lines.begin());
    while (at < int(lines.size()) && lines[std::size_t(at)] != "| thrust (kips) | the load case | head deflection (in) |")
        ++at;
    int rows = 0;
    for (at += 2; at < int(lines.size()) && lines[std::size_t(at)].rfind("| ", 0) == 0; ++at) {
        std::vector<std::string> cells;
        std::string row = lines[std::size_t(at)];
        for (std::size_t b = 1, e; (e = row.find('|', b)) != std::string::npos; b = e + 1) {
            std::string c = row.substr(b, e - b);
            c.erase(0, c.find_first_not_of(' '));
            c.erase(c.find_last_not_of(' ') + 1);
            cells.push_back(c);
        }
        ASSERT_EQ(cells.size(), 3u) << row;
        ++rows;
        SCOPED_TRACE(row);
        std::string text = deck;
        text.replace(text.find(loading), loading.size(),
                     "1 1 10000.0 200000.0 " + cells[0] + "000.0 1 1");
        const RunOutput out = Run_Input(text);
        if (cells[1] == "solved") {
            EXPECT_EQ(out.result, 0);
            const int y = Find_Prefix(out.report, "Pile-head deflection ");
            ASSERT_GE(y, 0);
            char printed[32];
            std::snprintf(printed, sizeof printed, "%.2f", After_Equals(out.report[std::size_t(y)]));
            EXPECT_EQ(printed, cells[2]);
        } else {
            EXPECT_EQ(out.result, -500);
            const std::string number = cells[1].substr(cells[1].rfind(' ') + 1);
            EXPECT_TRUE(Has_Line(out.report, "The analysis ended due to runtime error No. " + number + "."));
        }
    }
    EXPECT_EQ(rows, 9);

    std::string buckling = deck;
    buckling.replace(buckling.find(loading), loading.size(), "1 1 10000.0 200000.0 100000.0 1 1");
    buckling.replace(buckling.find("END OPTIONS"), 11, "ComputePileBuckling YES\nEND OPTIONS");
    buckling.replace(buckling.rfind("END\n"), 4,
                     "DATA PILE BUCKLING ANALYSIS\n0\n8\n10000.0\n200000.0\n0.0\n0.0\n100000.0\n1500000.0\nEND\n");
    const RunOutput out = Run_Input(buckling);
    EXPECT_TRUE(Has_Line(out.report, "Pile buckling capacity estimated from hyperbolic curve =     1033545. lbs"));
    EXPECT_TRUE(Has_Line(out.report, "Maximum axial thrust from analysis                     =      700000. lbs"));
    const std::string page = Page_Text("convergence.md");
    EXPECT_NE(page.find("hyperbolic fit puts the buckling load at 1,033,545 lb"), std::string::npos);
    EXPECT_NE(page.find("700 kips (its 900-kip trial exceeds the deflection limit)"), std::string::npos);
    // The capacity the analysis takes is the peak thrust it reached.
    const int line17a = Find_Prefix(out.plot, "    4  7.0000000E+05");
    ASSERT_GE(line17a, 0);
    EXPECT_NE(out.plot[std::size_t(line17a)].find("Line 17a:"), std::string::npos);
    EXPECT_TRUE(Has_Line(out.report, "Axial Buckling capacity is limited by the peak axial thrust reached in the "));
    EXPECT_NE(page.find("the buckling capacity it reports (plot record Line 17a) is the 700,000 lb it reached"),
              std::string::npos);
}

// The page's list of what the carried load depends on: the fixed head of
// the same pile and the steel pipe of the same size, each at the thrusts
// the page names.
TEST(ConvergenceGuide, TheFixedHeadAndTheSteelPipeEndAsThePageSays) {
    struct Row {
        const char* fixture;
        const char* line;  // the loading line; %s the thrust in kips
        const char* kips;
        int error;          // 0: solved
        double deflection;  // in, the page's, when solved
    };
    const std::string fixed = "1 2 10000.0 0.0 %s000.0 1 1";
    const std::string free = "1 1 10000.0 200000.0 %s000.0 1 1";
    const Row rows[] = {
        {"modes/past_buckling_elastic_us.qin", fixed.c_str(), "3000", 0, 1.61},
        {"modes/past_buckling_elastic_us.qin", fixed.c_str(), "5500", 68, 0.0},
        // The steps of 1 kip: the last solved and the first refused thrust
        // of the fixed and the free head.
        {"modes/past_buckling_elastic_us.qin", fixed.c_str(), "3795", 0, -1.0},
        {"modes/past_buckling_elastic_us.qin", fixed.c_str(), "4513", 68, 0.0},
        {"modes/past_buckling_elastic_us.qin", free.c_str(), "837", 0, -1.0},
        {"modes/past_buckling_elastic_us.qin", free.c_str(), "981", 68, 0.0},
        {"modes/past_buckling_steel_us.qin", free.c_str(), "500", 0, -1.0},
        {"modes/past_buckling_steel_us.qin", free.c_str(), "700", 9, 0.0},
        {"modes/past_buckling_steel_us.qin", free.c_str(), "1100", 9, 0.0},
        {"modes/past_buckling_steel_us.qin", free.c_str(), "1500", 66, 0.0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.fixture) + " at " + r.kips + " kips");
        std::string deck = Read_Fixture(r.fixture);
        const std::string given = deck.substr(deck.find("\nLOADING\n1\n") + 11);
        std::string line = r.line;
        line.replace(line.find("%s"), 2, r.kips);
        deck.replace(deck.find(given.substr(0, given.find('\n'))), given.find('\n'), line);
        const RunOutput out = Run_Input(deck);
        if (r.error == 0) {
            EXPECT_EQ(out.result, 0);
            if (r.deflection > 0.0) {
                const int y = Find_Prefix(out.report, "Pile-head deflection ");
                ASSERT_GE(y, 0);
                EXPECT_NEAR(After_Equals(out.report[std::size_t(y)]), r.deflection, 0.005);
            }
        } else if (r.error == 10) {
            // The iterations ran out short of any state to judge.
            EXPECT_EQ(out.result, -500);
            EXPECT_GE(Find_Prefix(out.report, "  ****  Runtime Error No. 10  ****"), 0);
        } else {
            EXPECT_EQ(out.result, -500);
            EXPECT_TRUE(Has_Line(out.report, "The analysis ended due to runtime error No. " +
                                                 std::to_string(r.error) + "."));
        }
    }
    const std::string page = Page_Text("convergence.md");
    EXPECT_NE(page.find("this pile's fixed head is solved at 3,000 kips (1.61 in) and refused at 5,500 kips"),
              std::string::npos);
    EXPECT_NE(page.find("solved up to 3,795 kips and refused from 4,513 kips, where the free head is solved up "
                        "to 837 kips and refused from 981 kips"),
              std::string::npos);
    EXPECT_NE(page.find("solved at 500 kips, beyond the deflection limit at 700 and at 1,100 kips, refused at "
                        "1,500 kips"),
              std::string::npos);
}

} // namespace
} // namespace quarn::test
