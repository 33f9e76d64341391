// The strand blocks of a prestressed section's report and the working
// state they load. Expected lines are built from the layouts' own texts and
// fields (T56, F10.0, I4, 4F14.3...), formatted by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/error_state.hpp"
#include "common/global_tables.hpp"
#include "common/model_keys.hpp"
#include "common/pile_sections.hpp"
#include "common/unit_labels.hpp"
#include "section/section_work_state.hpp"
#include "section/strand_report.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

// S aliases the global Sections table, so each test fills records of section 1 that the writer
// reads once Start has set Err.i_Section to 1.
PileSection& S = Sections;

// `label` with `rest` from column 56.
std::string At56(const std::string& label, const std::string& rest) {
    // Pads the label with spaces to 55 characters so `rest` begins in column 56, as a T56 field
    // places it; "Strand Type" (11 characters) gets 44 spaces.
    return label + std::string(55 - label.size(), ' ') + rest;
}

// Clears every global table and then sets the unit code and the length, stress and area labels
// that the writer prints; 1 picks the US set and any other value the SI set.
void Start(int units) {
    Reset_Global_Tables();
    Fill_Model_Keys();
    Err.i_Section = 1;
    SectionWork.i_SectionCode = units == 1 ? Keys.i_USCS : Keys.i_SI;
    SectionWork.Sect_Label_Length = units == 1 ? "in" : "m";
    SectionWork.Sect_Label_Stress = units == 1 ? "ksi" : "kPa";
    SectionWork.Sect_Label_Area = units == 1 ? "sq. in." : "sq. m";
    Units.Unit_Length = units == 1 ? "in " : "m  ";
}

TEST(StrandReport, PCI270InUSUnits) {
    Start(1);
    S.i_Sect_Strand_Size(1, 1) = 1;
    S.Sect_Strand_Value(1) = 270000.0;
    S.Sect_Rebar_Es(1) = 28000.0;
    S.Sect_Strand_Props(1, 1) = 200000.0;
    S.Sect_Strand_Props(2, 1) = 0.15;
    S.Sect_Strand_Cover(1) = 3.0;
    S.Num_Sect_Strands(1) = 2;
    S.b_Sect_Autoposition_Strands(1) = true;
    // The single-strand area: placed strands print it in both rows (0.153), although strand 1's
    // table area stays unset and strand 2's is 9.
    S.Sect_Strand_Work(2, 1) = 0.153;
    S.Sect_BarTab_Diameter(1, 1) = 0.5;
    S.Sect_BarTab_Diameter(2, 1) = 0.5;
    S.Sect_BarTab_Area(2, 1) = 9.0;  // a placed strand takes the first strand's area
    S.Sect_BarTab_X(1, 1) = 8.75;
    S.Sect_BarTab_X(2, 1) = -8.75;
    // Y of 0.0005 prints in the three-decimal column as 0.001, as the second geometry row expects.
    S.Sect_BarTab_Y(2, 1) = 0.0005;

    // Capture_Report runs the writer and returns its lines; the same call also loads the
    // SectionWork fields checked after the comparison.
    const auto report = Capture_Report(Write_Prestressing_Strand_Data);
    // fpu 270000 psi is divided by 1000 and printed F10.0 as "270."; Es 28000 is printed
    // unconverted.
    const std::vector<std::string> want = {
        "",
        "Prestressing Strand Details:",
        std::string(28, '-'),
        "",
        At56("Strand Type", "=    PCI 270"),
        At56("Yield Stress, fpu", "=       270. ksi     "),
        At56("Elasticity Modulus, Es", "=     28000. ksi     "),
        "Stress-strain curve defined using PCI 270 7-wire Lo-lax equation",
        "If eps > 0.0086 fpu (ksi) = 270 - 0.04/(eps-0.007)",
        At56("Number of Reinforcing Strands", "=          2"),
        At56("Cross-sectional Area of Single Strand", "=      0.153 sq. in. "),
        At56("Concrete Cover Thickness Over Strands", "=      3.000 in      "),
        "",
        "Prestressing Strand Geometry:",
        std::string(29, '-'),
        "",
        "Strand     Diameter       Area            X             Y",
        "  No.      in               sq. in        in            in",
        "------    ---------    ----------    ----------    ----------",
        "   1         0.500         0.153         8.750         0.000",
        "   2         0.500         0.153        -8.750         0.001",
    };
    EXPECT_EQ(report, want);

    const SectionWorkState& w = SectionWork;
    EXPECT_EQ(w.Rebar_Fy, 270.0);  // psi to ksi
    EXPECT_EQ(w.Rebar_Es, 28000.0);
    EXPECT_EQ(w.Prestress_Force, 200000.0);
    EXPECT_EQ(w.Prestress_Loss, 0.15);
    EXPECT_EQ(w.Rebar_Cover, 3.0);
    // In these tests the kind is the size code plus 4: size 1 gives 5, size 3 gives 7, size 6
    // gives 10.
    EXPECT_EQ(w.i_Material_Kind, 5);
    EXPECT_EQ(w.Num_Bars, 2);
    EXPECT_EQ(w.Bar_Area(2), 0.153);
    EXPECT_EQ(w.Bar_X(2), -8.75);
    EXPECT_EQ(w.Bar_Diameter(1), 0.5);
}

TEST(StrandReport, SIUnitsAndTheCable) {
    // fpu of PCI 270 in SI: 270000 psi * 6894.75729 / 1000 = 1861584.47 kPa.
    Start(2);
    S.i_Sect_Strand_Size(1, 1) = 1;
    S.Sect_Strand_Value(1) = 270000.0;
    S.Sect_Rebar_Es(1) = 193053204.0;
    S.Sect_Strand_Cover(1) = 0.075;
    S.Num_Sect_Strands(1) = 1;
    S.b_Sect_Autoposition_Strands(1) = true;
    S.Sect_Strand_Work(2, 1) = 0.0000987;
    S.Sect_BarTab_Diameter(1, 1) = 0.0127;
    S.Sect_BarTab_Area(1, 1) = 0.0000987;
    S.Sect_BarTab_X(1, 1) = 0.2;
    auto report = Capture_Report(Write_Prestressing_Strand_Data);
    EXPECT_EQ(SectionWork.Rebar_Fy, 270000.0 * 6894.75729 / 1000.0);
    // F10.0 drops the fraction, so 1861584.47 kPa prints as "1861584.".
    EXPECT_GE(Find_Line(report, At56("Yield Stress, fpu", "=   1861584. kPa     ")), 0);
    EXPECT_GE(Find_Line(report, At56("Cross-sectional Area of Single Strand", "=  0.0000987 sq. m   ")), 0);
    EXPECT_GE(Find_Line(report, At56("Concrete Cover Thickness Over Strands", "=    0.07500 m       ")), 0);
    EXPECT_GE(Find_Line(report, "  No.      m                sq. m         m             m"), 0);
    // SI geometry rows use six decimals: diameter 0.0127 shows as 0.012700 and area 0.0000987
    // rounds to 0.000099; Y stays at its reset value of 0.
    EXPECT_GE(Find_Line(report, "   1      0.012700      0.000099      0.200000      0.000000"), 0);

    // The cable's SI ultimate stress is in kPa already: unconverted.
    S.i_Sect_Strand_Size(1, 1) = 6;
    // The records of the first run stay in place; only the size code and the stored value change,
    // so the second report shows the cable with the same count and geometry.
    S.Sect_Strand_Value(1) = 2421053.0;
    report = Capture_Report(Write_Prestressing_Strand_Data);
    EXPECT_EQ(SectionWork.Rebar_Fy, 2421053.0);
    EXPECT_EQ(SectionWork.i_Material_Kind, 10);
    EXPECT_GE(Find_Line(report, At56("Strand Type", "= Cable Fiber Composite Cable (CFCC)")), 0);
    // The PCI curve text is absent from the cable's report, so only the PCI types print it.
    EXPECT_EQ(Find_Line(report, "Stress-strain curve defined using PCI 270 7-wire Lo-lax equation"), -1);
}

TEST(StrandReport, TheCableInUSUnitsIsDividedLikeTheOthers) {
    Start(1);
    S.i_Sect_Strand_Size(1, 1) = 6;
    // In US units the cable's value is divided by 1000 like the PCI grades: 351146 / 1000 =
    // 351.146.
    S.Sect_Strand_Value(1) = 351146.0;
    Capture_Report(Write_Prestressing_Strand_Data);
    EXPECT_EQ(SectionWork.Rebar_Fy, 351.146);
}

TEST(StrandReport, ManualStrandsKeepTheirAreasAndNoStrandsNoRows) {
    Start(1);
    // Autoposition is left false by the reset, so these strands count as manual and keep their own
    // table areas.
    S.i_Sect_Strand_Size(1, 1) = 3;
    S.Num_Sect_Strands(1) = 2;
    S.Sect_BarTab_Area(1, 1) = 0.442;
    S.Sect_BarTab_Area(2, 1) = 0.601;
    Capture_Report(Write_Prestressing_Strand_Data);
    EXPECT_EQ(SectionWork.Bar_Area(1), 0.442);
    EXPECT_EQ(SectionWork.Bar_Area(2), 0.601);
    EXPECT_EQ(SectionWork.i_Material_Kind, 7);

    // With no strands the geometry table ends at its dashed underline with no rows, and Num_Bars
    // drops to 0.
    S.Num_Sect_Strands(1) = 0;
    const auto report = Capture_Report(Write_Prestressing_Strand_Data);
    ASSERT_FALSE(report.empty());
    EXPECT_EQ(report.back(), "------    ---------    ----------    ----------    ----------");
    EXPECT_GE(Find_Line(report, At56("Number of Reinforcing Strands", "=          0")), 0);
    EXPECT_EQ(SectionWork.Num_Bars, 0);
}

// The single strand's area and the cover are what the program places
// strands by; strands given one by one have each their own area (in the
// geometry table) and no cover, and the two lines are left out.
TEST(StrandReport, AreaAndCoverLinesBelongToPlacedStrands) {
    // Covers placed and manual strands in both unit systems; Start clears the tables on each pass,
    // so no case sees another's records.
    struct Case {
        bool placed;
        int units;
    } cases[] = {{true, 1}, {false, 1}, {true, 2}, {false, 2}};
    for (const Case& k : cases) {
        Start(k.units);
        S.i_Sect_Strand_Size(1, 1) = 3;
        S.Num_Sect_Strands(1) = 2;
        S.b_Sect_Autoposition_Strands(1) = k.placed;
        S.Sect_Strand_Work(2, 1) = 0.442;
        S.Sect_Strand_Cover(1) = 2.5;
        S.Sect_BarTab_Area(1, 1) = 0.442;
        S.Sect_BarTab_Area(2, 1) = 0.601;
        const auto report = Capture_Report(Write_Prestressing_Strand_Data);
        // Each label must appear exactly when the strands are placed, whatever the units.
        for (const char* label :
             {"Cross-sectional Area of Single Strand", "Concrete Cover Thickness Over Strands"})
            EXPECT_EQ(Find_Prefix(report, label) >= 0, k.placed) << label << (k.placed ? ", placed" : ", manual");
    }
}

TEST(StrandReport, AnUnknownTypeKeepsTheKindAndSkipsItsLines) {
    Start(1);
    // Preloaded so the test can show that an unknown size code leaves the kind as it was.
    SectionWork.i_Material_Kind = 4;  // the previous section's PCI 250
    S.i_Sect_Strand_Size(1, 1) = 9;
    const auto report = Capture_Report(Write_Prestressing_Strand_Data);
    EXPECT_EQ(SectionWork.i_Material_Kind, 4);
    // rfind with position 0 is a prefix test: no line may start with "Strand Type".
    for (const auto& line : report) EXPECT_NE(line.rfind("Strand Type", 0), 0u) << line;
    // Index 4 holds the Strand Type line for a known type; with size 9 the curve text moves up to
    // it, so the lines between the heading and the curve text are left out, and the kept kind
    // names PCI 250.
    EXPECT_EQ(report[4], "Stress-strain curve defined using PCI 250 7-wire Lo-lax equation");
}

} // namespace
} // namespace quarn::test

namespace quarn::test {
namespace {

// The report lines that hold `text`.
std::vector<std::string> Lines_With(const std::vector<std::string>& report, const std::string& text) {
    // Lines keep report order, so comparing two results also compares order and count.
    std::vector<std::string> out;
    for (const std::string& line : report)
        if (line.find(text) != std::string::npos) out.push_back(line);
    return out;
}

// Deformed bars of sizes 1 (150 ksi) and 2 (160 ksi) alternating round a
// circle, listed from either end: the same section, so the same capacities,
// and the report names the yield stress of each size the analysis uses.
TEST(StrandReport, MixedDeformedBarsInEitherOrderAreOneSection) {
    const std::string deck = Read_Fixture("sections/mixed_deformed_strands.qin");
    std::string reversed = deck;
    const int first = 38;  // line of strand 1
    // Each row gives strand number, size code, X and Y; the eight points lie every 45 degrees on a
    // circle of radius 8 (5.656854 is 8 divided by the square root of 2), with sizes alternating.
    const std::vector<std::string> rows = {
        "1 2 5.656854 -5.656854", "2 1 -0.0 -8.0", "3 2 -5.656854 -5.656854", "4 1 -8.0 0.0",
        "5 2 -5.656854 5.656854", "6 1 0.0 8.0",   "7 2 5.656854 5.656854",   "8 1 8.0 0.0"};
    // Overwrites the eight strand lines from `first` onward with these rows, so `reversed` differs
    // from the deck only there.
    for (int k = 0; k < 8; ++k) reversed = With_Line(reversed, first + k, rows[std::size_t(k)]);
    const RunOutput a = Run_Input(deck);
    const RunOutput b = Run_Input(reversed);
    ASSERT_EQ(a.result, 0);
    ASSERT_EQ(b.result, 0);
    for (const char* text : {"0.00300000", "As fpu", "Yield Stress, fpu"}) {
        SCOPED_TRACE(text);
        const std::vector<std::string> got = Lines_With(a.report, text);
        // Required so that two empty lists cannot pass the equality below.
        EXPECT_FALSE(got.empty());
        EXPECT_EQ(got, Lines_With(b.report, text));
    }
    const std::vector<std::string> grades = {
        At56("Yield Stress, fpu, of Size Code 1", "=       150. ksi     "),
        At56("Yield Stress, fpu, of Size Code 2", "=       160. ksi     ")};
    // Exactly two yield lines, one for each size code, code 1 first.
    EXPECT_EQ(Lines_With(a.report, "Yield Stress, fpu"), grades);
    // As fpu = 4 (0.85)(150) + 4 (0.85)(160) = 1054 kips.
    EXPECT_EQ(Lines_With(a.report, "Nt = As fpu").size(), 1u);
    // The single Nt line carries the 1054 kips sum printed with a minus sign and three decimals.
    EXPECT_NE(Lines_With(a.report, "Nt = As fpu")[0].find("-1054.000 kips"), std::string::npos);
}

} // namespace
} // namespace quarn::test
