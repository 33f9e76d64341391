// "Soil and Rock Layering Information", the unit-weight check and the
// "Summary of Input Soil Properties", from soil tables filled by hand.
//
// Every expected line is written by hand from the layout texts of the soil
// echo: labels, "= " in column 56, the value in its field and the suffix of
// the property. Numbers are formatted by hand by the field rules: in 12
// characters zero as F11.4, magnitudes up to 1000 as F11.6 (0.001 to 1e-5 as
// F11.7), above 1000 as F11.0; in the summary's 10 characters zero as F9.2,
// 0.1 to 1000 as F9.4, 0.001 to 0.1 as F9.5, above 1000 as F9.0.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/error_state.hpp"
#include "common/fixed_text.hpp"
#include "common/global_tables.hpp"
#include "common/model_keys.hpp"
#include "common/option_block.hpp"
#include "common/pile_sections.hpp"
#include "common/soil_tables.hpp"
#include "common/warning_register.hpp"
#include "driver/units.hpp"
#include "input/input_completion.hpp"
#include "report/report_writer.hpp"
#include "report/soil_echo.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

// Short alias for the strength table that the fills below write through. The entry-point test
// reads the same table as Strength after a run.
SoilStrengthTable& St = Strength;
using Column = Array<double, kMaxStrengthRows>;

// Unit-system codes passed to Start() and stored in Opt.IUNITS. Layer() and Common() switch to SI
// values and labels only for kSI.
constexpr int kUS = 1;
constexpr int kSI = 2;
// With kGeneric the unit-weight check writes a notice instead of a limit box, and the
// liquefied-sand depth limit gives no warning even for a 500-unit bottom.
constexpr int kGeneric = 3;

// A value line: `field` is the number as written in its 11 characters, then
// `suffix` as the property writes it.
std::string V(const std::string& label, const std::string& field, const std::string& suffix) {
    // At(56, …, label) puts "= " at column 56 after the label. The field is then right-aligned in
    // 12 characters, so "2000." gets 7 leading blanks and "500.000000" gets 2. `field` must be at
    // most 12 characters, because the padding count is computed as 12 minus its size.
    return At(56, "= " + std::string(12 - field.size(), ' ') + field + suffix, label);
}

// `text` right-aligned in 10 characters: a cell of the summary.
std::string C(const std::string& text) { return std::string(10 - text.size(), ' ') + text + "   "; }

// Runs before every case so that no table, warning count or option set by an earlier case reaches
// the next one. Model keys are filled after the reset, and the unit labels are set from the same
// code stored in Opt.IUNITS, so suffixes such as " psf" or " kPa" match the system.
void Start(int units) {
    Reset_Global_Tables();
    Fill_Model_Keys();
    Opt.IUNITS = units;
    Set_Unit_Labels(units);
    Opt.b_Narrow_Report = true;  // the summary has tests of its own
    // The lowest-layer line reports the last layer's bottom minus this length. With 10.0, a bottom
    // at 15.5 gives 5.5 below the tip.
    Sections.PileLength = 10.0;
}

// Layer L of model `code` from `top` to `bottom`, with unit weights that
// no check reports.
void Layer(int L, int code, double top, double bottom) {
    // The layer count is set to L on every call, so layers must be added in ascending order; the
    // last call fixes the count. For example, Layer(1,…) then Layer(2,…) leaves 2.
    Layers.i_Number_of_Layers = L;
    Layers.i_SoilLayer_py_Type(L) = code;
    Layers.XLayerTop(L) = top;
    Layers.XLayerBottom(L) = bottom;
    const bool si = Opt.IUNITS == kSI;
    // Each layer owns two rows of the strength table: 2L-1 for its top and 2L for its bottom, so
    // layer 2 uses rows 3 and 4. The weights 110/115 pcf and 18/19 kN/m3 lie inside the soil and
    // rock limits that the unit-weight tests show, so no box is written unless a case overwrites
    // them.
    St.LayerUnitWeight(2 * L - 1) = si ? 18.0 : 110.0;
    St.LayerUnitWeight(2 * L) = si ? 19.0 : 115.0;
}

// Writes a top/bottom pair for layer L into any strength column, using the same 2L-1 / 2L row
// layout as Layer(). Columns kept on Layers itself, such as subgrade k, are set directly instead.
void Rows(Column& col, int L, double top, double bottom) {
    col(2 * L - 1) = top;
    col(2 * L) = bottom;
}

// The four lines every block starts with, for the unit weights of Layer().
std::vector<std::string> Common(int units, const std::string& top, const std::string& bottom) {
    const bool si = units == kSI;
    const std::string len = si ? " m" : " ft";
    const std::string w = si ? " kN/m3" : " pcf";
    // These weight fields are the F11.6 forms of the values Layer() stores: 110 becomes
    // "110.000000" and 18 becomes "18.000000", both with the system's length and weight suffixes.
    return {V("   Distance from top of pile to top of layer", top, len),
            V("   Distance from top of pile to bottom of layer", bottom, len),
            V("   Effective unit weight at top of layer", si ? "18.000000" : "110.000000", w),
            V("   Effective unit weight at bottom of layer", si ? "19.000000" : "115.000000", w)};
}

// Concatenates the parts in order, so an expected block can be assembled from a title pair,
// Common(), property lines and shared note vectors.
std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The lines from the count line's empty line to the lowest-layer line, of
// the echo written after the input stage's verdicts, as a run writes it.
std::vector<std::string> Layer_Blocks() {
    // The echo only writes verdicts that were already reached, so the liquefied-depth judgement
    // runs first, as it does in a run. Without it, no depth warning would appear in a block.
    Judge_Liquefied_Depths();
    const auto report = Capture_Report([] { Write_Soil_Layers(); });
    // Find_Line gives the index of the exact line, or a negative value when the line is absent.
    const int count = Find_Line(report, "The soil profile is modelled using " +
                                            std::to_string(Layers.i_Number_of_Layers) + " layers");
    // Starts two lines past the count line, skipping the count line and the empty line after it.
    // It then advances to the first line that begins with " (Depth of the lowest"; rfind(…, 0) ==
    // 0 is a starts-with test.
    int end = count + 2;
    while (end < int(report.size()) && report[std::size_t(end)].rfind(" (Depth of the lowest", 0) != 0)
        ++end;
    // Returns a one-line marker, so that a missing count line shows up as a readable mismatch in
    // EXPECT_EQ.
    if (count < 0) return {"no count line"};
    // The slice includes the layer blocks and their empty lines, but not the lowest-layer line
    // itself.
    return {report.begin() + count + 2, report.begin() + end};
}

// One echo case: `what` labels failures, `units` goes to Start(), `fill` sets the tables after
// Start(), and `want` holds the expected lines from Layer_Blocks().
struct BlockCase {
    const char* what;
    int units;
    std::function<void()> fill;
    std::vector<std::string> want;
};

// Each case starts from fresh tables. It must produce exactly the expected lines and leave the
// error number at 0, which shows that the echo itself raises no error. The final reset leaves
// clean tables for the tests that follow.
void Expect_Blocks(const std::vector<BlockCase>& cases) {
    for (const BlockCase& c : cases) {
        Start(c.units);
        c.fill();
        EXPECT_EQ(Layer_Blocks(), c.want) << c.what;
        EXPECT_EQ(Err.i_ErrorNumber, 0) << c.what;
    }
    Reset_Global_Tables();
}

// Note lines compared literally. A case expects them, each followed by an empty line, only when
// its model and values call for them.
const char* kNoteE50 = "   NOTE: Default values for Epsilon-50 will be computed for this layer.";
const char* kNoteK = "   NOTE: Default values for subgrade k will be computed for this layer.";

TEST(SoilEcho, Clays) {
    Expect_Blocks({
        {"soft clay, default Epsilon-50 from the top row", kUS,
         [] {
             // Model code 1 with a zero top Epsilon-50 gives the default-Epsilon-50 note. The
             // bottom value of 0.01 prints as "0.010000" and does not stop the note.
             Layer(1, 1, 0.0, 10.0);
             Rows(St.LayerCohesion, 1, 500.0, 600.0);
             Rows(St.LayerEpsilon50, 1, 0.0, 0.01);
         },
         Join({{"Layer 1 is soft clay, p-y criteria by Matlock, 1970", ""},
               Common(kUS, "0.0000", "10.000000"),
               {V("   Undrained cohesion at top of layer", "500.000000", " psf"),
                V("   Undrained cohesion at bottom of layer", "600.000000", " psf"),
                V("   Epsilon-50 at top of layer", "0.0000", " "),
                V("   Epsilon-50 at bottom of layer", "0.010000", " "), "", kNoteE50, "", ""}})},
        {"soft clay with J in SI, a zero bottom Epsilon-50 gives no note", kSI,
         [] {
             // Model code 2 in SI prints two J-factor lines. A zero bottom Epsilon-50 produces no
             // note, because only the top value is tested for the note.
             Layer(1, 2, 2.0, 12.0);
             Rows(St.LayerCohesion, 1, 25.0, 30.0);
             Rows(St.LayerEpsilon50, 1, 0.02, 0.0);
             Rows(St.LayerJFactor, 1, 0.5, 0.25);
         },
         Join({{"Layer 1 is soft clay with user-defined J, p-y criteria by Matlock, 1970", ""},
               Common(kSI, "2.000000", "12.000000"),
               {V("   Undrained cohesion at top of layer", "25.000000", " kPa"),
                V("   Undrained cohesion at bottom of layer", "30.000000", " kPa"),
                V("   Epsilon-50 at top of layer", "0.020000", " "),
                V("   Epsilon-50 at bottom of layer", "0.0000", " "),
                V("   p-y J factor at top of layer", "0.500000", " "),
                V("   p-y J factor at bottom of layer", "0.250000", " "), "", ""}})},
        {"stiff clay with free water, both notes", kUS,
         [] {
             // Model code 3 with neither Epsilon-50 nor k given prints both as zeros and writes
             // both notes. Cohesions above 1000 use the F11.0 form, so 2000 becomes "2000.".
             Layer(1, 3, 0.0, 20.0);
             Rows(St.LayerCohesion, 1, 2000.0, 2500.0);
         },
         Join({{"Layer 1 is stiff clay with water-induced erosion", ""},
               Common(kUS, "0.0000", "20.000000"),
               {V("   Undrained cohesion at top of layer", "2000.", " psf"),
                V("   Undrained cohesion at bottom of layer", "2500.", " psf"),
                V("   Epsilon-50 at top of layer", "0.0000", " "),
                V("   Epsilon-50 at bottom of layer", "0.0000", " "),
                V("   Subgrade k at top of layer", "0.0000", " pci"),
                V("   Subgrade k at bottom of layer", "0.0000", " pci"), "", kNoteE50, "", kNoteK,
                ""}})},
        {"stiff clay without free water: its note has no empty line after it", kUS,
         [] {
             // Model code 4 has no subgrade k lines, so its only note is the Epsilon-50 one. That
             // note is followed by a single empty line, not two.
             Layer(1, 4, 0.0, 20.0);
             Rows(St.LayerCohesion, 1, 1500.0, 1800.0);
         },
         Join({{"Layer 1 is stiff clay without free water", ""}, Common(kUS, "0.0000", "20.000000"),
               {V("   Undrained cohesion at top of layer", "1500.", " psf"),
                V("   Undrained cohesion at bottom of layer", "1800.", " psf"),
                V("   Epsilon-50 at top of layer", "0.0000", " "),
                V("   Epsilon-50 at bottom of layer", "0.0000", " "), "", kNoteE50, ""}})},
        {"stiff clay with user k: one k given, no k note", kUS,
         [] {
             // Cohesion shows both field forms: 1000 is not above 1000 and prints as
             // "1000.000000", while 1200 prints as "1200.". A nonzero top k with a zero bottom k
             // produces no k note in this case, and the nonzero top Epsilon-50 suppresses the
             // Epsilon-50 note.
             Layer(1, 5, 0.0, 20.0);
             Rows(St.LayerCohesion, 1, 1000.0, 1200.0);
             Rows(St.LayerEpsilon50, 1, 0.006, 0.0);
             Layers.LayerSubgradeKTop(1) = 300.0;
         },
         Join({{"Layer 1 is stiff clay with user-defined k-value", ""},
               Common(kUS, "0.0000", "20.000000"),
               {V("   Undrained cohesion at top of layer", "1000.000000", " psf"),
                V("   Undrained cohesion at bottom of layer", "1200.", " psf"),
                V("   Epsilon-50 at top of layer", "0.006000", " "),
                V("   Epsilon-50 at bottom of layer", "0.0000", " "),
                V("   Subgrade k at top of layer", "300.000000", " pci"),
                V("   Subgrade k at bottom of layer", "0.0000", " pci"), "", ""}})},
        {"cemented silt", kUS,
         [] {
             // Model code 15 prints cohesion, friction angle, Epsilon-50 and k lines. Its nonzero
             // Epsilon-50 values give no Epsilon-50 note, while the zero k values still bring the
             // k note.
             Layer(1, 15, 0.0, 18.0);
             Rows(St.LayerCohesion, 1, 200.0, 250.0);
             Rows(St.LayerFrictionAngle, 1, 30.0, 32.0);
             Rows(St.LayerEpsilon50, 1, 0.01, 0.008);
         },
         Join({{"Layer 1 is cemented silt with cohesion and friction", ""},
               Common(kUS, "0.0000", "18.000000"),
               {V("   Undrained cohesion at top of layer", "200.000000", " psf"),
                V("   Undrained cohesion at bottom of layer", "250.000000", " psf"),
                V("   Friction angle at top of layer", "30.000000", " deg."),
                V("   Friction angle at bottom of layer", "32.000000", " deg."),
                V("   Epsilon-50 at top of layer", "0.010000", " "),
                V("   Epsilon-50 at bottom of layer", "0.008000", " "),
                V("   Subgrade k at top of layer", "0.0000", " pci"),
                V("   Subgrade k at bottom of layer", "0.0000", " pci"), "", kNoteK, ""}})},
    });
}

// The Epsilon-50 note is written when the top value is within 1e-10 of
// zero; a top value that is not a number is not within it.
TEST(SoilEcho, Epsilon50NoteOnlyForATopValueAtZero) {
    // Each case pairs a top Epsilon-50 value with whether the note is expected.
    struct Case {
        double top;
        bool note;
    };
    // The tolerance is inclusive: 1e-10 and -1e-10 count as zero, while 2e-10 does not. NaN fails
    // every comparison, so it never counts as zero and writes no note.
    const Case cases[] = {{0.0, true},   {1e-10, true},  {-1e-10, true},
                          {2e-10, false}, {0.01, false}, {std::nan(""), false}};
    for (const Case& c : cases) {
        Start(kUS);
        Layer(1, 1, 0.0, 10.0);
        // The bottom is always zero here, so the outcome depends only on the top value.
        Rows(St.LayerEpsilon50, 1, c.top, 0.0);
        const auto report = Capture_Report([] { Write_Soil_Layers(); });
        // Only the note's presence is checked; Find_Line is at least 0 exactly when the line
        // exists.
        EXPECT_EQ(Find_Line(report, kNoteE50) >= 0, c.note) << c.top;
    }
    Reset_Global_Tables();
}

TEST(SoilEcho, Sands) {
    Expect_Blocks({
        {"sand in SI", kSI,
         [] {
             // Model code 6 in SI. A k given only at the bottom (60 kN/m3) with a zero top gives
             // no k note in this case, while code 7 below, with both values zero, does give one.
             Layer(1, 6, 0.0, 15.0);
             Rows(St.LayerFrictionAngle, 1, 32.0, 34.0);
             Layers.LayerSubgradeKBottom(1) = 60.0;
         },
         Join({{"Layer 1 is sand, p-y criteria by Reese et al., 1974", ""},
               Common(kSI, "0.0000", "15.000000"),
               {V("   Friction angle at top of layer", "32.000000", " deg."),
                V("   Friction angle at bottom of layer", "34.000000", " deg."),
                V("   Subgrade k at top of layer", "0.0000", " kN/m3"),
                V("   Subgrade k at bottom of layer", "60.000000", " kN/m3"), "", ""}})},
        {"API sand with default k", kUS,
         [] {
             // Model code 7 with no k values prints both as "0.0000" and writes the default-k
             // note.
             Layer(1, 7, 0.0, 15.0);
             Rows(St.LayerFrictionAngle, 1, 35.0, 36.0);
         },
         Join({{"Layer 1 is sand, p-y criteria by API RP-2A, 1987", ""},
               Common(kUS, "0.0000", "15.000000"),
               {V("   Friction angle at top of layer", "35.000000", " deg."),
                V("   Friction angle at bottom of layer", "36.000000", " deg."),
                V("   Subgrade k at top of layer", "0.0000", " pci"),
                V("   Subgrade k at bottom of layer", "0.0000", " pci"), "", kNoteK, ""}})},
    });
}

// The US and SI texts break their lines at different words and must match the echo literally. The
// SI variant also splits the last sentence over two lines.
const std::vector<std::string> kLiquefiedWarningUS = {
    "   Warning : The depth of this layer is deeper than the recommended depth limit ",
    "             for using the p-y criteria for liquefied sand.", "",
    "   See \"Limits and derived values of liquefied sand\" in the input guide ",
    "   (docs/input-format.md) for the limitations on the use of the liquefied sand criteria.", ""};
const std::vector<std::string> kLiquefiedWarningSI = {
    "   Warning : The depth of this layer is deeper than the recommended depth ",
    "             limit for using the p-y criteria for liquefied sand.", "",
    "   See \"Limits and derived values of liquefied sand\" in the input guide ",
    "   (docs/input-format.md) for the limitations on the use of the liquefied ", "   sand criteria.", ""};
// The hybrid variant writes "Warning:" with no space before the colon and names the hybrid model
// in its last sentence.
const std::vector<std::string> kHybridWarning = {
    "   Warning: The depth of this layer is deeper than the recommended depth ",
    "             limit for using the p-y criteria for liquefied sand.", "",
    "   See \"Limits and derived values of liquefied sand\" in the input guide ",
    "   (docs/input-format.md) for the limitations on the use of the hybrid ", "   liquefied sand model.", ""};
// Expected when the SPT (N1)60-cs values are zero. The hybrid cases below pair it with H3 when
// Epsilon-50 values are also given.
const std::vector<std::string> kNoteH1 = {
    "   Note:  Values of zero were input for SPT (N1)60-cs for this sand layer.",
    "          so values of residual strength and epsilon-50 will be computed ",
    "          from the correlations given in the input guide (docs/input-format.md, ",
    "          \"Limits and derived values of liquefied sand\"). ", ""};
// Expected when both SPT blow counts and residual strength are given; the block then shows
// residual-strength lines instead of SPT lines.
const std::vector<std::string> kNoteH2 = {
    "   Note:  Non-zero values were input for both SPT blowcount and residual ",
    "          shear strength. In this case, the input values for residual shear ",
    "          will be used in lieu of the values of SPT blowcount in computation ",
    "          of the hybrid p-y curves for the liquefied sand. ", ""};
// Expected when nonzero Epsilon-50 values are given, in addition to H1 in the first hybrid case.
const std::vector<std::string> kNoteH3 = {
    "   Note:  Non-zero values were input for epsilon-50. In this case, the input ",
    "          values of epsilon-50 will be used in lieu of SPT blowcount when ",
    "          computing the hybrid p-y curves for liquefied sand. ", ""};

TEST(SoilEcho, LiquefiedSandsAndTheirDepthLimit) {
    // The limit is 6 m below the ground, 6 / 0.3048 = 19.68503937007874 ft,
    // exceeded strictly; the ground is 2 ft (or m) below the pile head.
    struct Case {
        // `warning` points to the expected warning lines, or is nullptr when the case expects
        // none.
        const char* what;
        int units;
        double bottom;
        const std::vector<std::string>* warning;  // nullptr: none
    };
    // Worked limits: in US, a bottom of 2 + 19.685… ft lies exactly 6 m below the ground and is
    // not beyond it, while 22 ft lies 20 ft below and is. In SI, 8 m lies exactly 6 m below and
    // 8.001 lies 6.001 m below. The generic case, 500, still gives nothing.
    const Case cases[] = {
        {"US at the limit", kUS, 2.0 + 19.68503937007874, nullptr},
        {"US beyond it", kUS, 22.0, &kLiquefiedWarningUS},
        {"SI at the limit", kSI, 8.0, nullptr},
        {"SI beyond it", kSI, 8.001, &kLiquefiedWarningSI},
        {"generic units are not tested", kGeneric, 500.0, nullptr},
    };
    for (const Case& c : cases) {
        Start(c.units);
        // Model code 8 starting at the ground level that the next line sets. The judged depth is
        // the bottom minus the ground depth.
        Layer(1, 8, 2.0, c.bottom);
        Layers.GroundSurfaceDepth = 2.0;
        const auto blocks = Layer_Blocks();
        // Indices 0–1 are the title and its empty line and 2–5 are the four common lines. Index 6
        // onward is compared as the tail: an empty line, the warning if any, then an empty line.
        ASSERT_GE(blocks.size(), 7u) << c.what;
        EXPECT_EQ(blocks[0], "Layer 1 is liquefiable sand, by Rollins et al., 2004") << c.what;
        std::vector<std::string> tail = {""};
        if (c.warning != nullptr) tail.insert(tail.end(), c.warning->begin(), c.warning->end());
        tail.push_back("");
        EXPECT_EQ(std::vector<std::string>(blocks.begin() + 6, blocks.end()), tail) << c.what;
        // The judgement registers the warning once per deep layer, so the count is 1 or 0.
        EXPECT_EQ(Warn.i_WarningCount(kWarningLiquefiedDepth), c.warning != nullptr ? 1 : 0) << c.what;
        // The echo only writes the verdict: a second echo counts nothing.
        Capture_Report([] { Write_Soil_Layers(); });
        EXPECT_EQ(Warn.i_WarningCount(kWarningLiquefiedDepth), c.warning != nullptr ? 1 : 0) << c.what;
    }
    Reset_Global_Tables();
}

// A whole run: a liquefied-sand layer to 7 m and a hybrid one to 14 m, both
// deeper than 6 m below the ground at the head, each with its warning in
// its block; the summary counts the one number twice and the run returns it.
TEST(SoilEcho, ARunWarnsOnceForEachDeepLiquefiedLayer) {
    // The fixture deck has two deep liquefied layers. The run returns the negated warning number
    // as its result, because the run ends with that warning reported.
    const RunOutput out = Run_Fixture("soil/liquefied_sands_too_deep.qin");
    EXPECT_EQ(out.result, -kWarningLiquefiedDepth);
    int in_blocks = 0;
    // The phrase is common to the US, SI and hybrid texts, so each deep layer's warning is counted
    // once.
    for (const std::string& line : out.report)
        if (line.find("The depth of this layer is deeper than the recommended depth") != std::string::npos)
            ++in_blocks;
    EXPECT_EQ(in_blocks, 2);
    // Both layers feed one summary entry, counted twice. Its heading sits two lines above the
    // possible-modelling-error title.
    const int summary = Find_Line(out.report, "The following warning was reported 2 times");
    ASSERT_GE(summary, 0);
    EXPECT_EQ(out.report[std::size_t(summary) + 2], "**** Warning - Possible Modelling Error ****");
    // No separate once-only entry may exist, which shows that the two layers share a single
    // warning number.
    EXPECT_LT(Find_Line(out.report, "The following warning was reported 1 times"), 0);
    // The warning points to a guide section that exists.
    EXPECT_GE(Find_Line(out.report, "See \"Limits and derived values of liquefied sand\" in the input guide "), 0);
    // Find_Prefix gives -1 when no line starts with the prefix. The warning points only to the
    // input guide.
    EXPECT_EQ(Find_Prefix(out.report, "Please consult"), -1);
    bool heading = false;
    // The guide section named in the warning must exist as a heading in the docs directory given
    // by QUARN_DOCS_DIR.
    for (const std::string& line : Read_Lines(std::filesystem::path(QUARN_DOCS_DIR) / "input-format.md"))
        heading = heading || line == "#### Limits and derived values of liquefied sand";
    EXPECT_TRUE(heading);
}

// A run the value checks end before the echo has shown no soil block: it
// warns of no deep layer either.
TEST(SoilEcho, ARunEndedBeforeTheEchoWarnsOfNoDeepLayer) {
    // The edit targets the unit weight that follows the record "8 0.0 7.0" in the fixture. The
    // assertion stops the test if the fixture's text no longer contains that pair.
    std::string deck = Read_Fixture("soil/liquefied_sands_too_deep.qin");
    const std::string weight = "8 0.0 7.0\n9.0\n";
    const std::size_t at = deck.find(weight);
    ASSERT_NE(at, std::string::npos);
    // A negative unit weight makes the value checks end the run with result 143, before any soil
    // block is echoed.
    deck.replace(at, weight.size(), "8 0.0 7.0\n-9.0\n");
    const RunOutput out = Run_Input(deck);
    EXPECT_EQ(out.result, 143);
    // Because the run ends before the echo, the depth judgement leaves no warning, so no warning
    // summary appears anywhere in the report.
    for (const std::string& line : out.report)
        EXPECT_EQ(line.find("Summary of Warning Messages"), std::string::npos) << line;
}

TEST(SoilEcho, HybridLiquefiedSand) {
    Expect_Blocks({
        {"no residual strength: blow counts; zero counts and an Epsilon-50 give H1 and H3", kUS,
         [] {
             // Model code 9 with no SPT and no residual strength shows SPT lines with zeros. The
             // zero counts bring H1 and the nonzero Epsilon-50 values bring H3; the block adds one
             // empty line after the notes.
             Layer(1, 9, 5.0, 9.0);
             Rows(St.LayerEpsilon50, 1, 0.05, 0.04);
         },
         Join({{"Layer 1 is hybrid liquefied sand, by Franke & Rollins, 2013", ""},
               Common(kUS, "5.000000", "9.000000"),
               {V("   SPT (N1)60-cs at top of layer", "0.0000", " blows/ft"),
                V("   SPT (N1)60-cs at bottom of layer", "0.0000", " blows/ft"),
                V("   Epsilon-50 at top of layer", "0.050000", " "),
                V("   Epsilon-50 at bottom of layer", "0.040000", " "), ""},
               kNoteH1, kNoteH3, {""}})},
        {"residual strength and counts both given: H2", kUS,
         [] {
             // With SPT and residual strength both given, the block lists residual strength in
             // place of SPT and writes H2. The zero Epsilon-50 values bring no H3.
             Layer(1, 9, 5.0, 9.0);
             Rows(St.LayerSPT, 1, 12.0, 15.0);
             Rows(St.LayerResidualStrength, 1, 250.0, 300.0);
         },
         Join({{"Layer 1 is hybrid liquefied sand, by Franke & Rollins, 2013", ""},
               Common(kUS, "5.000000", "9.000000"),
               {V("   Residual Strength at top of layer", "250.000000", " psf"),
                V("   Residual Strength at bottom of layer", "300.000000", " psf"),
                V("   Epsilon-50 at top of layer", "0.0000", " "),
                V("   Epsilon-50 at bottom of layer", "0.0000", " "), ""},
               kNoteH2, {""}})},
        {"SI, deep, one residual strength: its lines, the hybrid warning", kSI,
         [] {
             // A residual strength of 0 at the top and 10 at the bottom still selects the
             // residual-strength lines. The bottom at 9 m, with the ground depth left as Start()
             // leaves it, is beyond the limit and brings the hybrid warning; no H2 appears in the
             // expected lines.
             Layer(1, 9, 1.0, 9.0);
             Rows(St.LayerSPT, 1, 12.0, 15.0);
             Rows(St.LayerResidualStrength, 1, 0.0, 10.0);
         },
         Join({{"Layer 1 is hybrid liquefied sand, by Franke & Rollins, 2013", ""},
               Common(kSI, "1.000000", "9.000000"),
               {V("   Residual Strength at top of layer", "0.0000", " kPa"),
                V("   Residual Strength at bottom of layer", "10.000000", " kPa"),
                V("   Epsilon-50 at top of layer", "0.0000", " "),
                V("   Epsilon-50 at bottom of layer", "0.0000", " "), ""},
               kHybridWarning, {""}})},
        {"SI blow counts", kSI,
         [] {
             // A 3 m bottom stays within the limit. SPT values alone give SPT lines with the SI
             // suffix "blows/0.3 m" and no notes.
             Layer(1, 9, 1.0, 3.0);
             Rows(St.LayerSPT, 1, 12.0, 15.0);
         },
         Join({{"Layer 1 is hybrid liquefied sand, by Franke & Rollins, 2013", ""},
               Common(kSI, "1.000000", "3.000000"),
               {V("   SPT (N1)60-cs at top of layer", "12.000000", " blows/0.3 m"),
                V("   SPT (N1)60-cs at bottom of layer", "15.000000", " blows/0.3 m"),
                V("   Epsilon-50 at top of layer", "0.0000", " "),
                V("   Epsilon-50 at bottom of layer", "0.0000", " "), "", ""}})},
    });
}

TEST(SoilEcho, RocksLoessAndElasticSubgrade) {
    Expect_Blocks({
        {"weak rock", kUS,
         [] {
             // Model code 10 reads its compressive strength from the cohesion column and its
             // initial modulus from the subgrade k fields on Layers. 50000 prints as "50000.".
             Layer(1, 10, 0.0, 30.0);
             Rows(St.LayerCohesion, 1, 1000.0, 1200.0);
             Layers.LayerSubgradeKTop(1) = 50000.0;
             Layers.LayerSubgradeKBottom(1) = 60000.0;
             Rows(St.LayerRQD, 1, 70.0, 80.0);
             // k rm values between 0.001 and 1e-5 take the F11.7 form, so 0.0005 becomes
             // "0.0005000" and 0.00005 becomes "0.0000500". These lines carry no suffix.
             Rows(St.LayerKrm, 1, 0.0005, 0.00005);
         },
         Join({{"Layer 1 is weak rock, p-y criteria by Reese, 1997", ""},
               Common(kUS, "0.0000", "30.000000"),
               {V("   Uniaxial compressive strength at top of layer", "1000.000000", " psi"),
                V("   Uniaxial compressive strength at bottom of layer", "1200.", " psi"),
                V("   Initial modulus of rock at top of layer", "50000.", " psi"),
                V("   Initial modulus of rock at bottom of layer", "60000.", " psi"),
                V("   RQD of rock at top of layer", "70.000000", " %"),
                V("   RQD of rock at bottom of layer", "80.000000", " %"),
                V("   k rm of rock at top of layer", "0.0005000", ""),
                V("   k rm of rock at bottom of layer", "0.0000500", ""), "", ""}})},
        {"vuggy limestone in SI", kSI,
         [] {
             // Model code 11 prints only the two compressive-strength lines; 10000 and 11000 are
             // above 1000 and print as "10000." and "11000.".
             Layer(1, 11, 0.0, 30.0);
             Rows(St.LayerCohesion, 1, 10000.0, 11000.0);
         },
         Join({{"Layer 1 is strong rock (vuggy limestone)", ""}, Common(kSI, "0.0000", "30.000000"),
               {V("   Uniaxial compressive strength at top of layer", "10000.", " kPa"),
                V("   Uniaxial compressive strength at bottom of layer", "11000.", " kPa"), "",
                ""}})},
        {"loess", kUS,
         [] {
             // Model code 14 takes its values from the cone-tip column.
             Layer(1, 14, 0.0, 18.0);
             Rows(St.LayerConeTip, 1, 35.0, 40.0);
         },
         Join({{"Layer 1 is loess silt", ""}, Common(kUS, "0.0000", "18.000000"),
               {V("   Cone tip resistance at top of layer", "35.000000", " psi"),
                V("   Cone tip resistance at bottom of layer", "40.000000", " psi"), "", ""}})},
        {"elastic subgrade", kSI,
         [] {
             // Model code 16 prints the elastic subgrade column. 2000 kN/m3 prints as "2000.".
             Layer(1, 16, 0.0, 18.0);
             Rows(St.LayerElasticSubgrade, 1, 2000.0, 2500.0);
         },
         Join({{"Layer 1 is modelled using an elastic subgrade modulus", ""},
               Common(kSI, "0.0000", "18.000000"),
               {V("   Elastic subgrade at top of layer", "2000.", " kN/m3"),
                V("   Elastic subgrade at bottom of layer", "2500.", " kN/m3"), "", ""}})},
        {"massive rock, option 1, a named rock type", kUS,
         [] {
             // Model code 13 with intact modulus and GSI given and a zero top rock mass modulus.
             // The expected option line reads Option 1, the GSI is printed once from the top row,
             // and rock type 2 in both rows yields the breccia line with mi = 20.
             Layer(1, 13, 0.0, 40.0);
             Rows(St.LayerRockUCS, 1, 5000.0, 5500.0);
             Rows(St.LayerPoissonRatio, 1, 0.25, 0.3);
             Rows(St.LayerIntactModulus, 1, 1.0e6, 1.2e6);
             Rows(St.LayerGSI, 1, 60.0, 60.0);
             Layers.LayerSubgradeKTop(1) = 0.0;
             // Row 2 is the bottom row of layer 1, so only the bottom rock mass modulus line shows
             // 500000.
             St.LayerRockMassModulus(2) = 5.0e5;
             St.i_LayerRockType(1) = St.i_LayerRockType(2) = 2;
         },
         Join({{"Layer 1 is massive rock, p-y criteria by Liang et al., 2009", ""},
               Common(kUS, "0.0000", "40.000000"),
               {V("   Uniaxial compressive strength at top of layer", "5000.", " psi"),
                V("   Uniaxial compressive strength at bottom of layer", "5500.", " psi"),
                V("   Poisson's ratio at top of layer", "0.250000", ""),
                V("   Poisson's ratio at bottom of layer", "0.300000", ""),
                V("   Option 1: Intact rock modulus at top of layer", "1000000.", " psi"),
                V("             Intact rock modulus at bottom of layer", "1200000.", " psi"),
                V("   Option 1: Geologic Strength Index for layer ", "60.000000", ""),
                V("   Option 2: Rock mass modulus at top of layer", "0.0000", " psi"),
                V("             Rock mass modulus at bottom of layer", "500000.", " psi"),
                "   Option 1 will be used to compute values of rock mass modulus for the p-y curve ",
                "            in massive rock.",
                "   The rock type is (sedimentary) breccias, Hoek-Brown Material Constant mi = 20", "",
                ""}})},
        {"massive rock, option 2, a user constant", kSI,
         [] {
             // Model code 13 with only strength and rock mass modulus given. The intact modulus,
             // Poisson's ratio and GSI lines show zeros, and the expected text reads Option 2. The
             // rock type is set on the top row only, and the expected line names a user-defined
             // constant with mi = 8.
             Layer(1, 13, 0.0, 12.0);
             Rows(St.LayerRockUCS, 1, 30000.0, 30000.0);
             Rows(St.LayerRockMassModulus, 1, 4.0e5, 4.0e5);
             St.i_LayerRockType(1) = 47;
         },
         Join({{"Layer 1 is massive rock, p-y criteria by Liang et al., 2009", ""},
               Common(kSI, "0.0000", "12.000000"),
               {V("   Uniaxial compressive strength at top of layer", "30000.", " kPa"),
                V("   Uniaxial compressive strength at bottom of layer", "30000.", " kPa"),
                V("   Poisson's ratio at top of layer", "0.0000", ""),
                V("   Poisson's ratio at bottom of layer", "0.0000", ""),
                V("   Option 1: Intact rock modulus at top of layer", "0.0000", " kPa"),
                V("             Intact rock modulus at bottom of layer", "0.0000", " kPa"),
                V("   Option 1: Geologic Strength Index for layer ", "0.0000", ""),
                V("   Option 2: Rock mass modulus at top of layer", "400000.", " kPa"),
                V("             Rock mass modulus at bottom of layer", "400000.", " kPa"),
                "   Option 2 will use the input value of rock mass modulus to compute the p-y curve ",
                "            in massive rock.",
                "   The rock type is (unclassified) User-defined Hoek-Brown Material Constant mi = 8",
                "", ""}})},
    });
}

TEST(SoilEcho, PiedmontByFieldTest) {
    struct Case {
        int units, test;
        // Each case gives the unit system, the field-test type stored for the top row, and the
        // lines expected between the common lines and the two closing empty lines.
        std::vector<std::string> lines;  // after the four common lines, before the empty lines
    };
    // Types 1 to 4 select one header line and one pair of value lines each, with suffixes that
    // follow the unit system. Type 5 adds no lines at all.
    const Case cases[] = {
        {kUS, 1,
         {"   The type of field test is the Standard Penetration Test (SPT)",
          V("   SPT N60 at top of layer", "20.000000", " blows/ft"),
          V("   SPT N60 at bottom of layer", "25.000000", " blows/ft")}},
        {kSI, 1,
         {"   The type of field test is the Standard Penetration Test (SPT)",
          V("   SPT N60 at top of layer", "20.000000", " blows/0.3 m"),
          V("   SPT N60 at bottom of layer", "25.000000", " blows/0.3 m")}},
        {kUS, 2,
         {"   The type of field test is the Cone Penetration Test (CPT)",
          V("   Cone tip resistance at top of layer", "50.000000", " psi"),
          V("   Cone tip resistance at bottom of layer", "60.000000", " psi")}},
        {kSI, 3,
         {"   The type of field test is the Dilatometer Test (DMT)",
          V("   Dilatometer modulus at top of layer", "300.000000", " kPa"),
          V("   Dilatometer modulus at bottom of layer", "350.000000", " kPa")}},
        {kUS, 4,
         {"   The type of field test is the Pressuremeter Test (DMT)",
          V("   Pressuremeter modulus at top of layer", "400.000000", " psi"),
          V("   Pressuremeter modulus at bottom of layer", "450.000000", " psi")}},
        {kUS, 5, {}},
    };
    for (const Case& c : cases) {
        Start(c.units);
        Layer(1, 12, 0.0, 25.0);
        St.i_LayerFieldTestType(1) = c.test;
        // The bottom row always says type 1. For type 5 the block still shows no SPT lines, which
        // proves that the bottom row's type is ignored.
        St.i_LayerFieldTestType(2) = 1;  // only the top row's type counts
        // All four test columns are filled, so the expected lines also prove that only the
        // selected column is echoed.
        Rows(St.LayerSPT, 1, 20.0, 25.0);
        Rows(St.LayerConeTip, 1, 50.0, 60.0);
        Rows(St.LayerDilatometerModulus, 1, 300.0, 350.0);
        Rows(St.LayerPressuremeterModulus, 1, 400.0, 450.0);
        const auto want = Join({{"Layer 1 is Piedmont residual soil", ""},
                                Common(c.units, "0.0000", "25.000000"), c.lines, {"", ""}});
        EXPECT_EQ(Layer_Blocks(), want) << c.test;
    }
    Reset_Global_Tables();
}

TEST(SoilEcho, UserCurves) {
    // Column headings of a curve table. The unit line below them changes with the system, so it is
    // written per case.
    const std::string heads = "Point                y                     p     ";
    const std::string dashes = "-----          ------------          ------------";
    // US: a curve of three points at the top, none at the bottom.
    Start(kUS);
    // Model code 17. Index 0 of each curve's p column holds the depth printed in its heading;
    // curve 1 is the layer's top and curve 2 its bottom.
    Layer(1, 17, 1.5, 11.5);
    UserPY.UserPYCurveP(1, 0) = 1.5;
    UserPY.UserPYCurveP(2, 0) = 11.5;
    // Curve 1 gets three points stored at indices 1 to 3. Curve 2 keeps zero points, so its table
    // prints headings and dashes and then no rows.
    UserPY.Num_UserPYPoints(1) = 3;
    const double y[] = {0.0, 0.5, 1.0};
    const double p[] = {0.0, 100.0, 150.0};
    for (int k = 1; k <= 3; ++k) {
        UserPY.UserPYCurveY(1, k) = y[k - 1];
        UserPY.UserPYCurveP(1, k) = p[k - 1];
    }
    const std::string gap12(12, ' ');
    const std::string gap10(10, ' ');
    // Three empty lines come before the top curve's heading. Point values follow the 12-character
    // rule: y = 0 prints "0.0000" and 0.5 prints "0.500000", each after a 12- or 10-blank gap.
    auto want = Join({{"Layer 1 is modelled using user-specified p-y curves", ""},
                      Common(kUS, "1.500000", "11.500000"),
                      {"", "", "", "User-specified p-y curve at top of layer 1 at depth = 1.5000 ft", "",
                       heads, " No.              inches                lb/inch  ", dashes,
                       "  1" + gap12 + "      0.0000" + gap10 + "      0.0000",
                       "  2" + gap12 + "    0.500000" + gap10 + "  100.000000",
                       "  3" + gap12 + "    1.000000" + gap10 + "  150.000000", "",
                       "User-specified p-y curve at bottom of layer 1 at depth = 11.5000 ft", "",
                       heads, " No.              inches                lb/inch  ", dashes, "", ""}});
    EXPECT_EQ(Layer_Blocks(), want);

    // SI: the unit keeps its stored blank; the bottom depth takes the
    // shortest field, without a leading zero.
    Start(kSI);
    // Start() clears curve 1's points, so only curve 2 has a point here. Its top table is empty
    // and its bottom table has one row: y = 0.01 printed as "0.010000".
    Layer(1, 17, 0.5, 0.75);
    UserPY.UserPYCurveP(1, 0) = 0.5;
    UserPY.UserPYCurveP(2, 0) = 0.75;
    UserPY.Num_UserPYPoints(2) = 1;
    UserPY.UserPYCurveY(2, 1) = 0.01;
    UserPY.UserPYCurveP(2, 1) = 20.0;
    want = Join({{"Layer 1 is modelled using user-specified p-y curves", ""},
                 Common(kSI, "0.500000", "0.750000"),
                 {"", "", "", "User-specified p-y curve at top of layer 1 at depth = 0.5000 m ", "",
                  heads, " No.              meters                  kN/m   ", dashes, "",
                  "User-specified p-y curve at bottom of layer 1 at depth = .7500 m ", "", heads,
                  " No.              meters                  kN/m   ", dashes,
                  "  1" + gap12 + "    0.010000" + gap10 + "   20.000000", "", ""}});
    EXPECT_EQ(Layer_Blocks(), want);
    Reset_Global_Tables();
}

// Frozen soil (code 18) writes no block, so layer 2's title comes right after the count's empty
// line. The lowest line gives 27.5 − 30 = −2.5 ft.
TEST(SoilEcho, SectionFrameFrozenSoilAndTheLowestLayer) {
    // Two layers: frozen soil (no block, no empty line) and elastic
    // subgrade; the lowest layer ends 2.5 ft above the tip of a 30 ft pile.
    Start(kUS);
    Layer(1, 18, 0.0, 8.0);
    Layer(2, 16, 8.0, 27.5);
    Sections.PileLength = 30.0;
    const auto report = Capture_Report([] { Write_Soil_Layers(); });
    const std::string ruler(80, '-');
    // At least 8 lines are required so that both the first-seven and the last-three slices stay
    // inside the report.
    ASSERT_GE(report.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(report.begin(), report.begin() + 7),
              (std::vector<std::string>{ruler, At(24, "Soil and Rock Layering Information"), ruler,
                                        "", "The soil profile is modelled using 2 layers", "",
                                        "Layer 2 is modelled using an elastic subgrade modulus"}));
    // The lowest-layer line closes the layering section, followed by two empty lines.
    EXPECT_EQ(std::vector<std::string>(report.end() - 3, report.end()),
              (std::vector<std::string>{" (Depth of the lowest soil layer extends -2.500 ft below the pile tip)",
                                        "", ""}));

    // No layers: the count, no lowest-layer line, nothing read of layer 0.
    Start(kUS);
    // With zero layers, the section is the frame and the count line followed by two empty lines.
    // No lowest-layer line is written.
    const auto none = Capture_Report([] { Write_Soil_Layers(); });
    EXPECT_EQ(none, (std::vector<std::string>{ruler, At(24, "Soil and Rock Layering Information"),
                                              ruler, "", "The soil profile is modelled using 0 layers",
                                              "", ""}));
    Reset_Global_Tables();
}

// Each model's layer as the reader stores it from its input records, through
// the entry point: the block's title is written (frozen soil has none).
TEST(SoilEcho, EveryModelThroughTheEntryPoint) {
    // One fixture per model code, 1 to 18, paired with the title its block must show. Frozen soil
    // has no title, so only its count line is checked.
    const std::vector<std::pair<const char*, const char*>> fixtures = {
        {"code01_soft_clay.txt", "Layer 1 is soft clay, p-y criteria by Matlock, 1970"},
        {"code02_soft_clay_j.txt", "Layer 1 is soft clay with user-defined J, p-y criteria by Matlock, 1970"},
        {"code03_stiff_clay_free_water.txt", "Layer 1 is stiff clay with water-induced erosion"},
        {"code04_stiff_clay_no_water.txt", "Layer 1 is stiff clay without free water"},
        {"code05_stiff_clay_user_k.txt", "Layer 1 is stiff clay with user-defined k-value"},
        {"code06_sand.txt", "Layer 1 is sand, p-y criteria by Reese et al., 1974"},
        {"code07_api_sand.txt", "Layer 1 is sand, p-y criteria by API RP-2A, 1987"},
        {"code08_liquefied_sand.txt", "Layer 1 is liquefiable sand, by Rollins et al., 2004"},
        {"code09_hybrid_liquefied_sand.txt", "Layer 1 is hybrid liquefied sand, by Franke & Rollins, 2013"},
        {"code10_weak_rock.txt", "Layer 1 is weak rock, p-y criteria by Reese, 1997"},
        {"code11_vuggy_limestone.txt", "Layer 1 is strong rock (vuggy limestone)"},
        {"code12_piedmont.txt", "Layer 1 is Piedmont residual soil"},
        {"code13_massive_rock.txt", "Layer 1 is massive rock, p-y criteria by Liang et al., 2009"},
        {"code14_loess.txt", "Layer 1 is loess silt"},
        {"code15_cemented_silt.txt", "Layer 1 is cemented silt with cohesion and friction"},
        {"code16_elastic_subgrade.txt", "Layer 1 is modelled using an elastic subgrade modulus"},
        {"code17_user_py.txt", "Layer 1 is modelled using user-specified p-y curves"},
        {"code18_frozen_soil.txt", nullptr},
    };
    const std::string base = Read_Fixture("report/echo_us.qin");
    for (const auto& [fixture, title] : fixtures) {
        std::string soil = Read_Fixture(std::string("soil/") + fixture);
        // Only the records before the first "NEXT" in the fixture are used. If there is no "NEXT",
        // substr keeps the whole file.
        soil = soil.substr(0, soil.find("NEXT"));
        std::string input = base;
        // 12 is the length of "SOIL LAYERS\n". Everything from there up to "LOADING" is replaced
        // by the fixture's records, so the base deck's other sections stay as they are.
        const std::size_t from = input.find("SOIL LAYERS\n") + 12;
        input.replace(from, input.find("LOADING") - from, soil);
        const RunOutput out = Run_Input(input);
        EXPECT_GE(Find_Line(out.report, "The soil profile is modelled using 1 layers"), 0) << fixture;
        if (title != nullptr) {
            EXPECT_GE(Find_Line(out.report, title), 0) << fixture;
        }
        // The test only requires that the run does not end with result 999.
        EXPECT_NE(out.result, 999) << fixture;
        // The massive rock of the fixture is a breccia: mi = 20 in both rows
        // (the tables keep the run's values after the call).
        if (std::string(fixture) == "code13_massive_rock.txt") {
            // The strength table keeps the run's values after Run_Input returns, so the mi the run
            // stored for the breccia can be read directly. The comparison is exact: 20.0 in both
            // rows.
            EXPECT_EQ(Strength.LayerHoekBrownMi(1), 20.0);
            EXPECT_EQ(Strength.LayerHoekBrownMi(2), 20.0);
        }
    }
    Reset_Global_Tables();
}

// ---------------------------------------------------------------------------
// Unit weights

struct WeightCase {
    // `messages` are the lines expected in the runtime message file, and `report` the lines
    // expected in the report after the lowest-layer line.
    const char* what;
    int units;
    std::function<void()> fill;
    std::vector<std::string> messages;  // the runtime message file
    std::vector<std::string> report;    // the boxes on the report
};

// The report lines between the lowest-layer line's empty line and the end.
std::vector<std::string> Weight_Boxes(std::vector<std::string>& messages) {
    // The false flag keeps the decimal point, unlike the true in the decimal-comma test. The
    // messages written during the echo are collected into `messages` for the caller.
    const auto report = Capture_Report([] { Write_Soil_Layers(); }, false, &messages);
    int at = 0;
    while (at < int(report.size()) && report[std::size_t(at)].rfind(" (Depth of the lowest", 0) != 0)
        ++at;
    // If the lowest-layer line, or the empty line after it, is missing, a marker is returned
    // instead of a slice.
    if (at + 2 > int(report.size())) return {"no lowest-layer line"};
    // Skips the lowest-layer line and its empty line and drops the report's last line, leaving
    // only the boxes.
    return {report.begin() + at + 2, report.end() - 1};
}

const char* kTitle = "**** Warning - Possible Input Data Error ****";

TEST(UnitWeightCheck, BoxesByClassAndUnitSystem) {
    const std::vector<WeightCase> cases = {
        {"soil within the limits", kUS,
         [] {
             // Values just inside 20 and 140 pcf produce neither a box nor a message.
             Layer(1, 6, 0.0, 40.0);
             Rows(St.LayerUnitWeight, 1, 20.01, 139.99);
         },
         {}, {}},
        {"soil at the lower limit, in its second layer", kUS,
         [] {
             // A value equal to the lower limit, 20 pcf in layer 2, is already reported. The
             // message file writes "or" and omits the minimum line, while the report writes "to"
             // and names the layer and value.
             Layer(1, 6, 0.0, 10.0);
             Layer(2, 1, 10.0, 40.0);
             Rows(St.LayerUnitWeight, 2, 20.0, 60.0);
         },
         {"", kTitle, "", "Values entered for effective unit weights of soil were outside the limits of ",
          "20 pcf or 140 pcf.", "", "This data may be erroneous. Please check your data.", ""},
         {"", kTitle, "", "Values entered for effective unit weights of soil were outside the limits of ",
          "20 pcf to 140 pcf.", "",
          "The minimum input value, in layer   2, for effective unit weight = 20.00 pcf", "",
          "This data may be erroneous. Please check your data.", ""}},
        {"soil in SI at the upper limit; a rock layer between does not count", kSI,
         [] {
             // The soil box takes its minimum and maximum from the soil layers only. Layer 3's
             // 3.15 and 22 are both reported, while the rock layer's 25 > 23.6 kN/m3 gets a box of
             // its own, written after the soil box.
             Layer(1, 6, 0.0, 10.0);
             Layer(2, 10, 10.0, 12.0);
             Rows(St.LayerUnitWeight, 2, 25.0, 25.0);
             Layer(3, 1, 12.0, 40.0);
             Rows(St.LayerUnitWeight, 3, 22.0, 3.15);
         },
         {"", kTitle, "", "Values entered for effective unit weight of soil were outside the limits of ",
          "3.15 kN/m3 to 22 kN/m3.", "The input data may be erroneous. Please check your data.", "",
          "", kTitle, "", "Values entered for effective unit weight of rock were outside the limits of ",
          "7.9 kN/m3 to 23.6 kN/m3.", "The input data may be erroneous. Please check your data.", ""},
         {"", kTitle, "", "Values entered for effective unit weights of soil were outside the limits of ",
          "3.15 kN/m3 to 22 kN/m3.", "The input data may be erroneous. Please check your data.", "",
          "The minimum input value, in layer   3, for effective unit weight = 3.15 kN/m3", "",
          "The maximum input value, in layer   3, for effective unit weight = 22.00 kN/m3", "",
          "", kTitle, "", "Values entered for effective unit weight of rock were outside the limits of ",
          "7.9 kN/m3 to 23.6 kN/m3.", "The input data may be erroneous. Please check your data.", "",
          "The maximum input value, in layer   2, for effective unit weight = 25.00 kN/m3", ""}},
        {"rock in US: the first layer of a tie is named", kUS,
         [] {
             // Both rock layers have 150 pcf at their top. The first layer reaching the maximum,
             // layer 1, is the one named; its bottom value of 100 is in range.
             Layer(1, 13, 0.0, 10.0);
             St.i_LayerRockType(1) = 2;
             Rows(St.LayerUnitWeight, 1, 150.0, 100.0);
             Layer(2, 11, 10.0, 40.0);
             Rows(St.LayerUnitWeight, 2, 150.0, 150.0);
         },
         {"", kTitle, "", "Values entered for effective unit weight of rock were outside the limits of ",
          "50 pcf or 150 pcf.", "", "This data may be erroneous. Please check your data.", ""},
         {"", kTitle, "", "Values entered for effective unit weight of rock were outside the limits of ",
          "50 pcf to 150 pcf.", "",
          "The maximum input value, in layer   1, for effective unit weight = 150.00 pcf", "",
          "This data may be erroneous. Please check your data.", ""}},
        {"generic units: a notice per class present", kGeneric,
         [] {
             // Generic units write one notice per class present: one for the soil layer and one
             // for the rock layer, in the message file and in the report alike.
             Layer(1, 6, 0.0, 10.0);
             Layer(2, 10, 10.0, 40.0);
         },
         {"", "**** Warning ****", "", "Values of effective unit weight cannot be checked because ",
          "generic units have been selected.", "", "", "**** Warning ****", "",
          "Values of effective unit weight cannot be checked because ",
          "generic units have been selected.", ""},
         {"", "**** Warning ****", "", "Values of effective unit weight cannot be checked because ",
          "generic units have been selected.", "", "", "**** Warning ****", "",
          "Values of effective unit weight cannot be checked because ",
          "generic units have been selected.", ""}},
    };
    for (const WeightCase& c : cases) {
        Start(c.units);
        c.fill();
        std::vector<std::string> messages;
        EXPECT_EQ(Weight_Boxes(messages), c.report) << c.what;
        EXPECT_EQ(messages, c.messages) << c.what;
        // The boxes do not go through the warning register, so its count stays at 0.
        EXPECT_EQ(Warn.Num_Warnings, 0) << c.what;
    }
    Reset_Global_Tables();
}

// ---------------------------------------------------------------------------
// Summary of input soil properties

const std::string kFixedHead1 = "Layer         Soil Type          Layer      Effective   ";
const std::string kFixedHead2 = "Layer           Name             Depth       Unit Wt.   ";
const std::string kFixedUnitsUS = " Num.     (p-y Curve Type)        ft           pcf      ";
const std::string kFixedUnitsSI = " Num.     (p-y Curve Type)         m          kN/m3     ";
const std::string kFixedDashes = "-----   -------------------   ----------   ----------   ";

// The summary's heading is two empty lines, a ruler, the title starting at column 25, a ruler and
// one empty line.
std::vector<std::string> Summary_Heading() {
    const std::string ruler(80, '-');
    return {"", "", ruler, At(25, "Summary of Input Soil Properties"), ruler, ""};
}

std::string Repeat(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

// Summary cells follow the 10-character rules. A depth of 0 gives "0.00" and 10 gives "10.0000". A
// zero top E50 shows "default " and 0.01 shows "0.01000" (F9.5). Only the cohesion and E50/krm
// columns appear for soft clay alone.
TEST(SoilSummary, OneSoftClayLayer) {
    Start(kUS);
    Layer(1, 1, 0.0, 10.0);
    Rows(St.LayerCohesion, 1, 500.0, 600.0);
    Rows(St.LayerEpsilon50, 1, 0.0, 0.01);
    const auto report = Capture_Report([] { Write_Soil_Property_Summary(); });
    const auto want = Join({Summary_Heading(),
                            {kFixedHead1 + C(" Undrained") + C("    E50   "),
                             kFixedHead2 + C(" Cohesion ") + C("    or    "),
                             kFixedUnitsUS + C("    psf   ") + C("    krm   "),
                             kFixedDashes + Repeat(C("----------"), 2),
                             "  1     " + std::string("       Soft        ") + "   " + C("0.00") +
                                 C("110.0000") + C("500.0000") + C("default "),
                             std::string(8, ' ') + "       Clay        " + "   " + C("10.0000") +
                                 C("115.0000") + C("600.0000") + C("0.01000")}});
    EXPECT_EQ(report, want);
    Reset_Global_Tables();
}

// With massive rock present, the table gains eight property columns. Cells that do not apply to a
// model show "--". The last three columns print "0.00" for soft clay, and a rock mass modulus that
// was not given spans "Internally" / " Computed ".
TEST(SoilSummary, SoftClayAndMassiveRockInSI) {
    Start(kSI);
    Layer(1, 1, 0.0, 3.0);
    Rows(St.LayerCohesion, 1, 25.0, 30.0);
    Rows(St.LayerEpsilon50, 1, 0.02, 0.0);
    Layer(2, 13, 3.0, 12.0);
    Rows(St.LayerRockUCS, 2, 5000.0, 5500.0);
    Rows(St.LayerGSI, 2, 60.0, 60.0);
    Rows(St.LayerIntactModulus, 2, 1.0e6, 1.2e6);
    Rows(St.LayerHoekBrownMi, 2, 20.0, 20.0);
    Rows(St.LayerPoissonRatio, 2, 0.25, 0.3);
    const auto report = Capture_Report([] { Write_Soil_Property_Summary(); });
    const std::string dash = C("    --    ");
    const auto want = Join(
        {Summary_Heading(),
         {kFixedHead1 + C(" Undrained") + C(" Uniaxial ") + C("    E50   ") + C(" Rock Mass") +
              C(" Geologic ") + C(" Int. Rock") + C("Hoek-Brown") + C("          "),
          kFixedHead2 + C(" Cohesion ") + C("    qu    ") + C("    or    ") + C("  Modulus ") +
              C(" Strength ") + C("  Modulus ") + C(" Material ") + C(" Poisson's"),
          kFixedUnitsSI + C("    kPa   ") + C("    kPa   ") + C("    krm   ") + C("    kPa   ") +
              C("   Index  ") + C("    kPa   ") + C(" Index, mi") + C("   Ratio  "),
          kFixedDashes + Repeat(C("----------"), 8),
          "  1     " + std::string("       Soft        ") + "   " + C("0.00") + C("18.0000") +
              C("25.0000") + dash + C("0.02000") + dash + dash + C("0.00") + C("0.00") + C("0.00"),
          std::string(8, ' ') + "       Clay        " + "   " + C("3.0000") + C("19.0000") +
              C("30.0000") + dash + C("default ") + dash + dash + C("0.00") + C("0.00") + C("0.00"),
          "  2     " + std::string("      Massive      ") + "   " + C("3.0000") + C("18.0000") + dash +
              C("5000.") + dash + C("Internally") + C("60.0000") + C("1000000.") + C("20.0000") +
              C("0.2500"),
          std::string(8, ' ') + "       Rock        " + "   " + C("12.0000") + C("19.0000") + dash +
              C("5500.") + dash + C(" Computed ") + C("60.0000") + C("1200000.") + C("20.0000") +
              C("0.3000")}});
    // Values above 1000 take F9.0 ("1000000.", "5000."), and Poisson's ratio 0.25 takes F9.4
    // ("0.2500"). The soft clay's zero bottom E50 shows "default ".
    EXPECT_EQ(report, want);
    Reset_Global_Tables();
}

TEST(SoilSummary, InSituTestCellsRockMassModulusAndOtherModels) {
    // Generic units: no heading, the rows all the same.
    Start(kGeneric);
    Layer(1, 12, 0.0, 5.0);  // Piedmont: SPT at the top, no test at the bottom
    St.i_LayerFieldTestType(1) = 1;
    // Type 9 at the bottom row leaves only a three-blank gap where the in-situ cells would be. The
    // top row's type 1 gives the "SPT" cell with 20.
    St.i_LayerFieldTestType(2) = 9;
    Rows(St.LayerSPT, 1, 20.0, 25.0);
    Layer(2, 14, 5.0, 8.0);  // loess
    Rows(St.LayerConeTip, 2, 35.0, 40.0);
    // Weak rock in the summary: 1000 is not above 1000 and prints "1000.0000", 1200 prints
    // "1200.", k rm values below 0.001 print in E form ("5.00E-04"), and a zero bottom modulus
    // shows "default ".
    Layer(3, 10, 8.0, 10.0);  // weak rock
    Rows(St.LayerCohesion, 3, 1000.0, 1200.0);
    Rows(St.LayerRQD, 3, 70.0, 80.0);
    Rows(St.LayerKrm, 3, 0.0005, 0.00005);
    Layers.LayerSubgradeKTop(3) = 50000.0;
    // Massive rock with only a rock mass modulus given: the top cell prints "400000.", while the
    // expected bottom cell is blank.
    Layer(4, 13, 10.0, 12.0);  // massive rock with an input rock mass modulus
    Rows(St.LayerRockMassModulus, 4, 4.0e5, 3.0e5);
    Layer(5, 18, 12.0, 14.0);  // frozen soil: blank "Soil Type" cells
    const auto report = Capture_Report([] { Write_Soil_Property_Summary(); });
    // Columns: 3 qu, 4 RQD, 5 E50/krm, 8 rock mass, 9 GSI, 10-11 in-situ,
    // 13 to 15 for every layer.
    const std::string dash = C("    --    ");
    // The placeholder for a layer with no field test: a 13-character "--" cell followed by a
    // 10-character "--" cell.
    const std::string no_test = "    --       " + C("    --    ");
    const std::string zeros = C("0.00") + C("0.00") + C("0.00");
    const std::string blank19(19, ' ');
    const std::vector<std::string> want = {
        "  1     " + std::string("     Piedmont      ") + "   " + C("0.00") + C("110.0000") + dash +
            dash + dash + dash + dash + "    SPT      " + C("20.0000") + zeros,
        std::string(8, ' ') + "   Residual Soil   " + "   " + C("5.0000") + C("115.0000") + dash +
            dash + dash + dash + dash + "   " + zeros,
        "  2     " + std::string("       Loess       ") + "   " + C("5.0000") + C("110.0000") + dash +
            dash + dash + dash + dash + "    CPT      " + C("35.0000") + zeros,
        std::string(8, ' ') + blank19 + "   " + C("8.0000") + C("115.0000") + dash + dash + dash +
            dash + dash + "    CPT      " + C("40.0000") + zeros,
        "  3     " + std::string("       Weak        ") + "   " + C("8.0000") + C("110.0000") +
            C("1000.0000") + C("70.0000") + C("5.00E-04") + C("50000.") + dash + no_test + zeros,
        std::string(8, ' ') + "       Rock        " + "   " + C("10.0000") + C("115.0000") +
            C("1200.") + C("80.0000") + C("5.00E-05") + C("default ") + dash + no_test + zeros,
        "  4     " + std::string("      Massive      ") + "   " + C("10.0000") + C("110.0000") +
            C("0.00") + dash + dash + C("400000.") + C("0.00") + no_test + zeros,
        std::string(8, ' ') + "       Rock        " + "   " + C("12.0000") + C("115.0000") +
            C("0.00") + dash + dash + C("          ") + C("0.00") + no_test + zeros,
        "  5     " + blank19 + "   " + C("12.0000") + C("110.0000") + dash + dash + dash + dash + dash +
            no_test + zeros,
        std::string(8, ' ') + blank19 + "   " + C("14.0000") + C("115.0000") + dash + dash + dash +
            dash + dash + no_test + zeros,
    };
    EXPECT_EQ(report, want);
    Reset_Global_Tables();
}

// When the report is not narrow, Write_Soil_Layers() writes the summary itself, and the report
// then ends with an empty line. A narrow report leaves the summary out.
TEST(SoilSummary, WrittenAfterTheBlocksUnlessTheReportIsNarrow) {
    Start(kUS);
    Layer(1, 1, 0.0, 10.0);
    Opt.b_Narrow_Report = false;
    auto report = Capture_Report([] { Write_Soil_Layers(); });
    EXPECT_GE(Find_Line(report, At(25, "Summary of Input Soil Properties")), 0);
    EXPECT_EQ(report.back(), "");
    Opt.b_Narrow_Report = true;
    report = Capture_Report([] { Write_Soil_Layers(); });
    EXPECT_EQ(Find_Line(report, At(25, "Summary of Input Soil Properties")), -1);
    Reset_Global_Tables();
}

TEST(SoilEcho, DecimalComma) {
    Start(kSI);
    Layer(1, 6, 0.0, 15.5);
    Rows(St.LayerFrictionAngle, 1, 32.5, 34.0);
    Sections.PileLength = 10.0;
    // True switches the decimal separator to a comma in every fixed field. The lowest-layer line
    // shows 15.5 − 10 = 5.5 as "5,500 m".
    const auto report = Capture_Report([] { Write_Soil_Layers(); }, true);
    EXPECT_GE(Find_Line(report, V("   Friction angle at top of layer", "32,500000", " deg.")), 0);
    EXPECT_GE(Find_Line(report, V("   Distance from top of pile to bottom of layer", "15,500000", " m")), 0);
    EXPECT_GE(Find_Line(report, " (Depth of the lowest soil layer extends 5,500 m below the pile tip)"), 0);
    Reset_Global_Tables();
}

} // namespace
} // namespace quarn::test
