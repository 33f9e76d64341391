// What the input guide, the output guide and the errors guide say of the
// things a new user meets first, run as they say it: the elastoplastic fit
// that the pile analysis then uses, the report without a PrintSummaryOnly
// line, the closing line of a run ended by an error after warnings, the
// unit-weight warning, a soil layer given bottom first, LRFD sections left
// unused by a misspelt option, the convergence rule, the first depth of the
// p-multipliers, the line number of an input error met while the file is
// read, and where stiff clay's curve starts. A change of the behaviour that
// leaves a guide wrong fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "docs/doc_lines.hpp"
#include "run_helper.hpp"
#include "soil/clay_layer.hpp"

namespace quarn::test {
namespace {

std::string Example(const std::string& name) { return Read_Text(std::string(QUARN_EXAMPLES_DIR) + "/" + name); }

void Expect_Page_Says(const std::string& page, const std::vector<std::string>& says) {
    const std::string text = Page_Text(page);
    for (const std::string& s : says) EXPECT_NE(text.find(s), std::string::npos) << page << ": " << s;
}

// The 1-based number of the line `line` of `deck`, which must stand once.
int Line_Number_Of(const std::string& deck, const std::string& line) {
    std::istringstream in(deck);
    int n = 0, found = 0;
    for (std::string l; std::getline(in, l);) {
        ++n;
        if (l == line) {
            EXPECT_EQ(found, 0) << "the line " << line << " repeats";
            found = n;
        }
    }
    EXPECT_GT(found, 0) << "no line " << line;
    return found;
}

// The value after "=" on the first report line that starts with `label`.
double Value_After(const RunOutput& out, const std::string& label) {
    const int i = Find_Prefix(out.report, label);
    EXPECT_GE(i, 0) << label;
    if (i < 0) return 0.0;
    const std::string& l = out.report[std::size_t(i)];
    return std::stod(l.substr(l.find('=') + 1));
}

double Head_Deflection(const RunOutput& out) { return Value_After(out, "Pile-head deflection             ="); }

// The elastic pipe of the examples (240 increments, elastic subgrade of
// 150 pci) under one free-head shear of `shear` lb.
std::string Pipe_Deck(const std::string& shear = "20000.0") {
    std::string deck = Example("elastic_pile.qin");
    deck = deck.substr(0, deck.find("LOADING\n"));
    return deck + "LOADING\n1\n1, 1, " + shear + ", 0.0, 0.0, 1, 1\nEND\n";
}

// What `quarn-run` says on standard error of a run of `deck`, as one text.
std::string Screen_Of(const std::string& deck) {
    TempDir dir;
    const std::filesystem::path input = dir.path() / "deck.qin";
    Write_File(input, deck);
    Run_Host(input, dir.path() / "out.txt", dir.path() / "err.txt");
    std::string text;
    for (const std::string& l : Read_Lines(dir.path() / "err.txt")) text += l + "\n";
    return text;
}

// The lines with the clock and the run's private folder masked: two runs of
// one input compare equal.
std::vector<std::string> Without_Paths(std::vector<std::string> lines) {
    lines = Clock_Masked(lines);
    for (std::string& l : lines)
        if (l.rfind("/tmp/", 0) == 0 || l.find("quarn-test-") != std::string::npos) l = "<folder>";
    return lines;
}

const char* const kNoteStart = "The error was found reading line ";

std::string Line_Note(int line) {
    return kNoteStart + std::to_string(line) + " of the input data file.";
}

} // namespace

// ---- Compute ElastoPlastic Moment Curvature changes the analysis ----------

// The fit replaces the section's curve for the pile: the 36-in shaft of the
// examples under a small head shear, which leaves the section uncracked,
// deflects more with the fit (its straight part is the secant to first
// yield); the echo of the section says which curve is used.
TEST(ElastoplasticGuide, TheFitIsTheCurveThePileIsAnalysedWith) {
    std::string deck = Example("drilled_shaft_clay_sand.qin");
    deck = Replace_Line(deck, "1, 1, 60000.0, 0.0, 150000.0, 1, 1", "1, 1, 5000.0, 0.0, 150000.0, 1, 1");
    const std::string fitted = Replace_Line(deck, "Do not Compute ElastoPlastic Moment Curvature",
                                            "Compute ElastoPlastic Moment Curvature");
    const RunOutput own = Run_Input(deck);
    const RunOutput fit = Run_Input(fitted);
    ASSERT_EQ(own.result, 0);
    ASSERT_EQ(fit.result, 0);
    const std::vector<std::string> says = {
        "   Compute ElastoPlastic Moment Curvature: the pile analysis takes the",
        "   bending stiffness of this section from its equivalent elastoplastic",
        "   curve, in place of its computed moment-curvature curve."};
    EXPECT_TRUE(Has_Lines(fit.report, says));
    EXPECT_EQ(Find_Prefix(own.report, "   Compute ElastoPlastic Moment Curvature:"), -1);
    EXPECT_GT(Head_Deflection(fit), 1.5 * Head_Deflection(own));

    // A bending-stiffness-only run only reports the fit.
    std::string ei_only = Replace_Line(fitted, "ComputeEIOnly NO", "ComputeEIOnly YES");
    ei_only = ei_only.substr(0, ei_only.find("SOIL LAYERS\n")) + "AXIAL THRUST LOADS\n1\n1 0.0\nEND\n";
    const RunOutput reported = Run_Input(ei_only);
    EXPECT_TRUE(Has_Lines(reported.report,
                          {"   Compute ElastoPlastic Moment Curvature: the equivalent elastoplastic",
                           "   curve is reported after each moment-curvature table of this section."}));

    Expect_Page_Says("input-format.md",
                     {"**analyses the pile with it in place of the computed curve**: every node of the section "
                      "takes its bending stiffness from the fit",
                      "so under working loads the pile deflects more with the fit than without it",
                      "A bending-stiffness-only run (`ComputeEIOnly YES`) only reports the fit."});
    Expect_Page_Says("outputs.md", {"and the pile analysis uses that curve, not the table above it, for the "
                                    "section's bending stiffness"});
}

// ---- PrintSummaryOnly left out: the full report, every node ---------------

TEST(PrintIncrementGuide, WithoutTheLineEveryNodeIsPrinted) {
    const std::string given = Pipe_Deck();
    const std::string every = Replace_Line(given, "12", "1");
    const std::string left_out = Replace_Line(every, "PrintSummaryOnly NO\n1", "");
    const RunOutput a = Run_Input(every);
    const RunOutput b = Run_Input(left_out);
    ASSERT_EQ(a.result, 0);
    ASSERT_EQ(b.result, 0);
    EXPECT_EQ(Without_Paths(a.report), Without_Paths(b.report));
    EXPECT_TRUE(Has_Line(b.report, "   soil reaction are printed for full length of pile."));
    EXPECT_TRUE(Has_Line(b.report, " - Printing Increment (nodal spacing of output points) = 1"));
    // Every node has its row, where an increment of 12 prints one in 12.
    const RunOutput twelve = Run_Input(given);
    EXPECT_EQ(b.report.size(), twelve.report.size() + 240 - 20);
    Expect_Page_Says("input-format.md",
                     {"Without a `PrintSummaryOnly` line the report is full and prints every node",
                      "| `PrintSummaryOnly YES` | summary tables only | full report, a row for every node |"});
}

// ---- the closing line after an error, with warnings ------------------------

// A soil layer too thin to hold two nodes (warning 357 in the echo), then
// input error 79 (no MaxDeflectionLimit) after it: the error's closing line
// stands before the summary of warnings, which ends the report.
TEST(ClosingLineGuide, AfterAnErrorTheSummaryOfWarningsFollows) {
    std::string deck = Replace_Line(Pipe_Deck(), "1\n16 0.0 70.0\n115.0 150.0\n115.0 150.0",
                                    "2\n16 0.0 0.1\n115.0 150.0\n115.0 150.0\n16 0.1 70.0\n115.0 150.0\n115.0 150.0");
    deck = Replace_Line(deck, "MaxDeflectionLimit\n100.0", "");
    const RunOutput out = Run_Input(deck);
    ASSERT_EQ(out.result, 179);
    const int closing = Find_Line(out.report, "The analysis ended due to input error No. 79.");
    int summary = -1;
    for (std::size_t i = 0; i < out.report.size() && summary < 0; ++i)
        if (out.report[i].find("Summary of Warning Messages") != std::string::npos) summary = int(i);
    ASSERT_GE(closing, 0);
    ASSERT_GE(summary, 0);
    EXPECT_LT(closing, summary);
    int last = int(out.report.size()) - 1;
    while (last >= 0 && out.report[std::size_t(last)].find_first_not_of(' ') == std::string::npos) --last;
    EXPECT_GT(last, summary);
    Expect_Page_Says("outputs.md", {"It is the last non-empty line of the report, except after an error in a run "
                                    "that had raised warnings: the error's closing line then comes first and the "
                                    "\"Summary of Warning Messages\" follows it to the end of the report."});
}

// ---- the unit-weight check: a box, not a counted warning ------------------

// The box only warns: the result stays 0 (frozen soil, which reads no unit
// weight, shows it too, and its decks are sound). The values at and beyond
// the limits give the box, those inside do not; the guide lists it.
TEST(UnitWeightGuide, OutsideTheLimitsIsABoxNotACount) {
    struct Case {
        const char* what;
        const char* values;
        bool box;
    };
    const Case cases[] = {
        {"10 pcf", "10.0 150.0\n10.0 150.0", true},
        {"140 pcf, the limit itself", "140.0 150.0\n140.0 150.0", true},
        {"139 pcf", "139.0 150.0\n139.0 150.0", false},
        {"20 pcf at the bottom only", "115.0 150.0\n20.0 150.0", true},
    };
    for (const Case& c : cases) {
        const RunOutput out = Run_Input(Replace_Line(Pipe_Deck(), "115.0 150.0\n115.0 150.0", c.values));
        EXPECT_EQ(out.result, 0) << c.what;
        EXPECT_EQ(Has_Line(out.report, "Values entered for effective unit weights of soil were outside the limits of "),
                  c.box)
            << c.what;
    }
    Expect_Page_Says("errors.md", {"The effective unit weight check", "it is not counted"});
}

// ---- a layer given bottom first --------------------------------------------

// The layer's own geometry is judged before the printed p-y depths and the
// depth of the profile that depend on it.
TEST(LayerGeometryGuide, ALayerBottomFirstIsInputError43WhateverDependsOnIt) {
    const std::string swapped = Replace_Line(Pipe_Deck(), "16 0.0 70.0", "16 70.0 0.0");
    std::string printed = Replace_Line(swapped, "END OPTIONS", "PrintPYCurves YES\nEND OPTIONS");
    printed = Replace_Line(printed, "END", "DEPTHS OF PRINTED P-Y CURVES\n2\n1 2.0\n2 10.0\nEND");
    for (const std::string& deck : {swapped, printed}) {
        const RunOutput out = Run_Input(deck);
        EXPECT_EQ(out.result, 143);
        EXPECT_GE(Find_Prefix(out.report, "Problem:  The bottom of soil layer 1, at  0.0000E+00, lies above its top"),
                  0);
    }
    // The curves printed with the layers given right.
    std::string right = Replace_Line(Pipe_Deck(), "END OPTIONS", "PrintPYCurves YES\nEND OPTIONS");
    right = Replace_Line(right, "END", "DEPTHS OF PRINTED P-Y CURVES\n2\n1 2.0\n2 10.0\nEND");
    EXPECT_EQ(Run_Input(right).result, 0);
    Expect_Page_Says("errors.md", {"the soil layers' own geometry"});
}

// ---- LRFD sections without UseLRFD YES -------------------------------------

TEST(LRFDGuide, AMisspeltUseLRFDSaysTheSectionsWereNotUsed) {
    const std::string deck = Replace_Line(Example("lrfd_drilled_shaft.qin"), "UseLRFD YES", "UseLRFD  YES");
    const RunOutput out = Run_Input(deck);
    EXPECT_EQ(out.result, -502);
    const std::vector<std::string> note = {
        "The LRFD loads and load combinations of the input were read but not used:",
        "LRFD combinations are analysed only under the option line UseLRFD YES",
        "(written exactly so, with one blank), which the OPTIONS section lacks."};
    EXPECT_TRUE(Has_Lines(out.report, note));
    EXPECT_TRUE(Has_Lines(out.messages, note));
    const std::string screen = Screen_Of(deck);
    EXPECT_NE(screen.find("no analysis was performed: the input gives no load case; its LRFD sections were read "
                          "but not used, as its OPTIONS lack the line UseLRFD YES"),
              std::string::npos)
        << screen;
    // Spelt right, the combinations are analysed; an input without LRFD
    // sections and without cases says nothing of LRFD.
    EXPECT_NE(Run_Input(Example("lrfd_drilled_shaft.qin")).result, -502);
    std::string none = Pipe_Deck();
    none = none.substr(0, none.find("LOADING\n")) + "END\n";
    const RunOutput plain = Run_Input(none);
    EXPECT_EQ(plain.result, -502);
    EXPECT_EQ(Find_Prefix(plain.report, "The LRFD loads"), -1);
    Expect_Page_Says("input-format.md", {"that the LRFD loads and load combinations were read but not used, and "
                                         "`quarn-run` names the missing `UseLRFD YES` line."});
}

// ---- the convergence rule --------------------------------------------------

// A linear pile on a linear subgrade changes nothing after its second pass,
// and converges at the sixth, the first that may.
TEST(ConvergenceRuleGuide, NoCaseConvergesBeforeItsSixthIteration) {
    const RunOutput out = Run_Input(Pipe_Deck());
    ASSERT_EQ(out.result, 0);
    EXPECT_EQ(Count_Lines_Starting(out.messages, "Iteration "), 6);
    Expect_Page_Says("input-format.md",
                     {"a case converges at the first iteration from the sixth on whose change is at or below it; "
                      "with nonlinear bending stiffness the change must also show the pile within the tolerance "
                      "of where the iterations are heading",
                      "[When a run does not converge](convergence.md)"});
    Expect_Page_Says("convergence.md", {"The solve has converged at the first pass from the sixth on"});
}

// ---- input error 21: the first depth of the p-multipliers ------------------

// A first row below the ground: the soil above it takes multipliers of 1.0
// (the same pile with a table from the ground, 1.0 down to the first row,
// then its values); a first row above the ground is input error 21.
TEST(PMultiplierGuide, AFirstRowBelowTheGroundLeavesTheSoilAboveItAlone) {
    const auto with_table = [](const std::string& rows) {
        std::string deck = Replace_Line(Pipe_Deck(), "END OPTIONS", "UsePYModifiers YES\nEND OPTIONS");
        return Replace_Line(deck, "SOIL LAYERS", "GROUPEFF\n" + rows + "SOIL LAYERS");
    };
    const RunOutput below = Run_Input(with_table("2\n1 3.0 0.5 1.0\n2 70.0 0.5 1.0\n"));
    const RunOutput twin =
        Run_Input(with_table("4\n1 0.0 1.0 1.0\n2 3.0 1.0 1.0\n3 3.0 0.5 1.0\n4 70.0 0.5 1.0\n"));
    const RunOutput all_half = Run_Input(with_table("2\n1 0.0 0.5 1.0\n2 70.0 0.5 1.0\n"));
    const RunOutput plain = Run_Input(Pipe_Deck());
    ASSERT_EQ(below.result, 0);
    ASSERT_EQ(twin.result, 0);
    EXPECT_NEAR(Head_Deflection(below), Head_Deflection(twin), 1e-12);
    // Neither the table's first row carried up to the ground nor no table.
    EXPECT_LT(Head_Deflection(below), 0.99 * Head_Deflection(all_half));
    EXPECT_GT(Head_Deflection(below), 1.01 * Head_Deflection(plain));
    EXPECT_EQ(Run_Input(with_table("2\n1 -5.0 0.5 1.0\n2 70.0 0.5 1.0\n")).result, 121);
    Expect_Page_Says("input-format.md", {"a first depth above the ground surface is input error 21; a first depth "
                                         "below it is accepted without a word, and the soil above the first row "
                                         "takes multipliers of 1.0."});
    Expect_Page_Says("errors.md", {"lies above the ground surface (the top of the first soil layer). A first depth "
                                   "below the ground surface is no error"});
}

// ---- the line number of an input error met while the file is read ----------

TEST(InputLineGuide, AnErrorMetWhileReadingNamesItsLine) {
    const std::string deck = Pipe_Deck();
    struct Case {
        const char* what;
        std::string deck;
        std::string line;  // the line the error is met on, as the deck holds it
        int result;
    };
    const std::string typo = Replace_Line(deck, "SOIL LAYERS", "SOIL LAYER");
    const std::string increments = Replace_Line(deck, "240", "30");
    const std::string layers = Replace_Line(deck, "SOIL LAYERS\n1", "SOIL LAYERS\n41");
    const std::string model = Replace_Line(deck, "16 0.0 70.0", "21 0.0 70.0");
    const Case cases[] = {
        {"a misspelt keyword (99)", typo, "SOIL LAYER", 199},
        {"too few increments (55)", increments, "30", 155},
        {"too many layers (76)", layers, "41", 176},
        {"a model code without a model (78)", model, "21 0.0 70.0", 178},
    };
    for (const Case& c : cases) {
        const RunOutput out = Run_Input(c.deck);
        ASSERT_EQ(out.result, c.result) << c.what;
        const std::string note = Line_Note(Line_Number_Of(c.deck, c.line));
        EXPECT_EQ(Count_Lines_Starting(out.report, note), 1) << c.what;
        EXPECT_EQ(Count_Lines_Starting(out.messages, note), 1) << c.what;
    }
    const std::string screen = Screen_Of(typo);
    EXPECT_NE(screen.find(Line_Note(Line_Number_Of(typo, "SOIL LAYER"))), std::string::npos) << screen;
    // A value of the wrong kind names its line in its box; an error found
    // once the file is read concerns a layer, not a line.
    for (const std::string& d : {Replace_Line(deck, "240", "2x0"), Replace_Line(deck, "16 0.0 70.0", "16 70.0 0.0")}) {
        const RunOutput out = Run_Input(d);
        EXPECT_TRUE(out.result == 106 || out.result == 143) << out.result;
        EXPECT_EQ(Count_Lines_Starting(out.report, kNoteStart), 0) << out.result;
    }
    Expect_Page_Says("input-format.md", {"Every input error met while the file is read ends its message with that "
                                         "line, naming the line read last"});
    // In the report the line follows the stop line.
    const RunOutput out = Run_Input(typo);
    const int stop = Find_Line(out.report, "Quarn ended prematurely due to input error number INP00099");
    ASSERT_GE(stop, 0);
    EXPECT_EQ(out.report[std::size_t(stop) + 1], Line_Note(Line_Number_Of(typo, "SOIL LAYER")));
    Expect_Page_Says("outputs.md", {"\"Quarn ended prematurely due to input error number INP000nn\" and, for an "
                                    "error met while the file is read, \"The error was found reading line n of the "
                                    "input data file.\""});
}

// ---- where stiff clay's curve starts ---------------------------------------

// Without free water, below 2/100,000 of the width the spring is the chord to
// the static curve's own point there: p = 0.5 pu (y / y50)^0.25 at y = 2e-5 b.
TEST(StiffClayGuide, WithoutFreeWaterTheCurveStartsOnItsChordAt2E5Widths) {
    using namespace clay;
    // b = 24 in, c = 1500 psf, 0.04 pci, eps50 0.007, at 60 in: pu = min(3 c b +
    // g b z + 0.5 c z, 9 c b) = 1120.1 lb/in, y50 = 2.5 eps50 b = 0.42 in.
    ClayLayer s = Uniform(kStiffClayNoWater, 1, 24.0, 1500.0 * kPsf, 0.04, 0.007, 60.0);
    Set_Up(s);
    const double b = 24.0, y_start = 2e-5 * b, y50 = 2.5 * 0.007 * b;
    const double c = 1500.0 * kPsf, pu = std::min(3.0 * c * b + 0.04 * b * 60.0 + 0.5 * c * 60.0, 9.0 * c * b);
    const double chord = 0.5 * pu * std::pow(y_start / y50, 0.25) / y_start;
    for (double y : {1e-12, 1e-7, 0.5 * y_start}) EXPECT_NEAR(Modulus_At(kStiffClayNoWater, y), chord, 1e-9 * chord);
    // At and past the start, the curve itself.
    EXPECT_NEAR(Modulus_At(kStiffClayNoWater, 4.0 * y_start),
                0.5 * pu * std::pow(4.0 * y_start / y50, 0.25) / (4.0 * y_start), 1e-9 * chord);
    Expect_Page_Says("input-format.md",
                     {"stiff clay without free water (code 4): the chord from the origin to the static curve's own "
                      "point at a deflection of 2/100,000 of the pile width b"});
}

} // namespace quarn::test
