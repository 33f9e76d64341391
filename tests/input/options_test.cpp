// The OPTIONS section: its body read directly into Opt, and whole runs
// through QGO for the limits of the numeric options and their messages.
// Expected texts and values are those of the option lines and messages
// themselves; nothing here is copied from the engine's output.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/error_numbers.hpp"
#include "common/error_state.hpp"
#include "common/global_tables.hpp"
#include "common/model_keys.hpp"
#include "common/option_block.hpp"
#include "common/result_tables.hpp"
#include "input/input_file.hpp"
#include "input/section_readers.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

const std::string kProgress = "Reading analysis options";

// ---------------------------------------------------------------------------
// The body read directly

struct BodyOutput {
    std::vector<std::string> report;
    std::vector<std::string> messages;
};

// Fresh tables as at the start of a call; the keyword loop sets the
// direction switch before any section is read.
void Start_Call() {
    Reset_Global_Tables();
    Fill_Model_Keys();
    Opt.b_Opposite_Direction = true;
}

// Reads `body` as the records after an "OPTIONS" line. Unit 5 stays open,
// so a test can see which record comes next.
BodyOutput Read_Body(const std::string& body) {
    TempDir dir;
    Write_File(dir.path() / "body.dat", body);
    EXPECT_TRUE(Unit5.Open((dir.path() / "body.dat").string()));
    BodyOutput out;
    out.report = Capture_Report([] { Read_Analysis_Options(); }, false, &out.messages);
    return out;
}

// The record after those the section read, or "<eof>".
std::string Next_Record() {
    std::string_view rec;
    return Unit5.Next_Record(rec) ? std::string(rec) : std::string("<eof>");
}

class OptionsBody : public ::testing::Test {
protected:
    void SetUp() override { Start_Call(); }
    void TearDown() override {
        Unit5.Close();
        Reset_Global_Tables();
    }
};

TEST_F(OptionsBody, EveryOptionLineSetsItsFields) {
    const BodyOutput out = Read_Body(Read_Fixture("options/every_option.txt"));
    EXPECT_FALSE(Failed());
    EXPECT_EQ(out.messages, std::vector<std::string>{kProgress});
    EXPECT_TRUE(out.report.empty());
    EXPECT_EQ(Next_Record(), "END");  // the section ends at "END OPTIONS"

    EXPECT_EQ(Opt.IUNITS, 2);
    EXPECT_TRUE(Opt.b_LRFD);
    EXPECT_TRUE(Opt.b_Layering_Correction);
    EXPECT_TRUE(Opt.b_Same_Soil_Type);
    EXPECT_FALSE(Opt.b_Opposite_Direction);
    EXPECT_EQ(Opt.i_Analysis_Type, 3);
    EXPECT_TRUE(Opt.b_Cyclic_Loading);
    EXPECT_EQ(Opt.Num_Load_Cycles, 100.0);
    EXPECT_TRUE(Opt.b_PY_Modifiers);
    EXPECT_EQ(Opt.Num_PYMod_Points, 1);
    EXPECT_TRUE(Opt.b_Tip_Shear);
    EXPECT_TRUE(Opt.b_Tip_Moment);
    EXPECT_TRUE(Opt.b_Side_Resistance_Moment);
    EXPECT_FALSE(Opt.b_Distributed_Load_One);
    EXPECT_TRUE(Opt.b_Distributed_Load_All);
    EXPECT_TRUE(Opt.b_Soil_Movement_One);
    EXPECT_FALSE(Opt.b_Soil_Movement_All);
    EXPECT_TRUE(Opt.ib_ComputeKmatrix_1T0F);
    EXPECT_TRUE(Opt.b_Compute_Pushover);
    EXPECT_TRUE(Opt.b_Compute_Buckling);
    EXPECT_EQ(Opt.Num_Pile_Increments, 120);
    EXPECT_EQ(Opt.i_MaxIterations, 250);
    EXPECT_EQ(Opt.MaxDeflectionLimit, 2.54);
    EXPECT_EQ(Opt.ConvergenceTolerance, 2.54e-7);
    EXPECT_EQ(Opt.i_Print_PY_Curves, 1);
    EXPECT_TRUE(Opt.b_Print_PY_Curves);
    EXPECT_EQ(Opt.i_Extend_PY_Curves, 1);
    EXPECT_FALSE(Opt.b_Summary_Only);
    EXPECT_EQ(Opt.i_PrintIncrement, 5);
    EXPECT_TRUE(Opt.b_Narrow_Report);
    EXPECT_TRUE(Opt.b_Compute_Shear_Capacity);
    EXPECT_TRUE(Opt.b_Compute_Interaction);
    EXPECT_EQ(Opt.i_Interaction_Code, 3);

    EXPECT_TRUE(Opt.b_Units_Given);
    EXPECT_TRUE(Opt.b_Increments_Given);
    EXPECT_TRUE(Opt.b_Iterations_Given);
    EXPECT_TRUE(Opt.b_Deflection_Limit_Given);
    EXPECT_TRUE(Opt.b_Tolerance_Given);
}

TEST_F(OptionsBody, YesAndNoLinesSetAndClearTheirFlag) {
    struct Switch {
        const char* name;
        bool* flag;
    };
    const Switch switches[] = {
        {"UseLRFD", &Opt.b_LRFD},
        {"UseLayeringCorrection", &Opt.b_Layering_Correction},
        {"UseinSoilsofSameType", &Opt.b_Same_Soil_Type},
        {"UseOpppositeDirectionLoadforBatterandSoilMovement", &Opt.b_Opposite_Direction},
        {"UseTipShear", &Opt.b_Tip_Shear},
        {"UseTipMoment", &Opt.b_Tip_Moment},
        {"UseSideResistanceMoment", &Opt.b_Side_Resistance_Moment},
        {"ComputeKmatrix", &Opt.ib_ComputeKmatrix_1T0F},
        {"ComputePushover", &Opt.b_Compute_Pushover},
        {"ComputePileBuckling", &Opt.b_Compute_Buckling},
        {"PrintNarrowReport", &Opt.b_Narrow_Report},
        {"ComputeShearCapacity", &Opt.b_Compute_Shear_Capacity},
        {"PrintPYCurves", &Opt.b_Print_PY_Curves},
        {"UsePYModifiers", &Opt.b_PY_Modifiers},
    };
    for (const Switch& s : switches) {
        SCOPED_TRACE(s.name);
        for (bool yes : {true, false, true}) {
            Read_Body(std::string(s.name) + (yes ? " YES" : " NO") + "\nEND OPTIONS\n");
            EXPECT_FALSE(Failed());
            EXPECT_EQ(*s.flag, yes);
            Unit5.Close();
        }
    }
}

// Bodies (without their "END OPTIONS") and what they leave in Opt.
struct BodyCase {
    const char* body;
    std::function<void()> check;
    std::function<void()> before = [] {};
};

TEST_F(OptionsBody, OptionLinesSetTheirFields) {
    const BodyCase cases[] = {
        {"Units USCS\n", [] { EXPECT_EQ(Opt.IUNITS, 1); EXPECT_TRUE(Opt.b_Units_Given); }},
        {"Units SI\n", [] { EXPECT_EQ(Opt.IUNITS, 2); EXPECT_TRUE(Opt.b_Units_Given); }},
        {"Units SI\nUnits USCS\n", [] { EXPECT_EQ(Opt.IUNITS, 1); }},  // the later line wins
        {"Units SI      \n", [] { EXPECT_EQ(Opt.IUNITS, 2); }},        // trailing blanks
        {"ComputeEIOnly YES\n", [] { EXPECT_EQ(Opt.i_Analysis_Type, 2); }},
        {"ComputeEIOnly NO\n", [] { EXPECT_EQ(Opt.i_Analysis_Type, 3); }},
        {"Loading CYCLIC\n  15\n",
         [] { EXPECT_TRUE(Opt.b_Cyclic_Loading); EXPECT_EQ(Opt.Num_Load_Cycles, 15.0); }},
        {"Loading CYCLIC\n 2.5E3\nLoading STATIC\n",
         [] { EXPECT_FALSE(Opt.b_Cyclic_Loading); EXPECT_EQ(Opt.Num_Load_Cycles, 2500.0); }},
        {"UsePYModifiers YES\n",
         [] { EXPECT_TRUE(Opt.b_PY_Modifiers); EXPECT_EQ(Opt.Num_PYMod_Points, 1); }},
        // As after a multiplier section of 7 rows: NO sets the count back.
        {"UsePYModifiers NO\n",
         [] { EXPECT_FALSE(Opt.b_PY_Modifiers); EXPECT_EQ(Opt.Num_PYMod_Points, 0); },
         [] { Opt.b_PY_Modifiers = true; Opt.Num_PYMod_Points = 7; }},
        {"UseDistributedLoading ONE\n",
         [] { EXPECT_TRUE(Opt.b_Distributed_Load_One); EXPECT_FALSE(Opt.b_Distributed_Load_All); }},
        {"UseDistributedLoading ONE\nUseDistributedLoading ALL\n",
         [] { EXPECT_FALSE(Opt.b_Distributed_Load_One); EXPECT_TRUE(Opt.b_Distributed_Load_All); }},
        {"UseDistributedLoading ALL\nUseDistributedLoading NO\n",
         [] { EXPECT_FALSE(Opt.b_Distributed_Load_One); EXPECT_FALSE(Opt.b_Distributed_Load_All); }},
        {"UseSoilMovement ALL\nUseSoilMovement ONE\n",
         [] { EXPECT_TRUE(Opt.b_Soil_Movement_One); EXPECT_FALSE(Opt.b_Soil_Movement_All); }},
        {"UseSoilMovement ALL\n",
         [] { EXPECT_FALSE(Opt.b_Soil_Movement_One); EXPECT_TRUE(Opt.b_Soil_Movement_All); }},
        {"UseSoilMovement ONE\nUseSoilMovement NO\n",
         [] { EXPECT_FALSE(Opt.b_Soil_Movement_One); EXPECT_FALSE(Opt.b_Soil_Movement_All); }},
        // Values beyond the first on a value record are skipped.
        {"NumberPileIncrements\n 120 7 x\nIterationsLimit\n 40\n",
         [] {
             EXPECT_EQ(Opt.Num_Pile_Increments, 120);
             EXPECT_TRUE(Opt.b_Increments_Given);
             EXPECT_EQ(Opt.i_MaxIterations, 40);
             EXPECT_TRUE(Opt.b_Iterations_Given);
         }},
        {"MaxDeflectionLimit\n 100.0\n",
         [] { EXPECT_EQ(Opt.MaxDeflectionLimit, 100.0); EXPECT_TRUE(Opt.b_Deflection_Limit_Given); }},
        {"Units USCS\nConvergenceTolerance\n 1.0E-5\n",
         [] { EXPECT_EQ(Opt.ConvergenceTolerance, 1.0e-5); EXPECT_TRUE(Opt.b_Tolerance_Given); }},
        // No unit system yet: the tolerance is taken untested.
        {"ConvergenceTolerance\n 5.0\n",
         [] { EXPECT_EQ(Opt.ConvergenceTolerance, 5.0); EXPECT_TRUE(Opt.b_Tolerance_Given); }},
        {"PrintPYCurves YES\n",
         [] { EXPECT_EQ(Opt.i_Print_PY_Curves, 1); EXPECT_TRUE(Opt.b_Print_PY_Curves); }},
        {"PrintPYCurves YES\nPrintPYCurves NO\n",
         [] { EXPECT_EQ(Opt.i_Print_PY_Curves, 0); EXPECT_FALSE(Opt.b_Print_PY_Curves); }},
        {"PrintSummaryOnly YES\n",
         [] { EXPECT_TRUE(Opt.b_Summary_Only); }},
        {"PrintSummaryOnly YES\nPrintSummaryOnly NO\n 10\n",
         [] {
             EXPECT_FALSE(Opt.b_Summary_Only);
             EXPECT_EQ(Opt.i_PrintIncrement, 10);
         }},
        {"ComputeInteraction YES\nAASHTO\n",
         [] { EXPECT_TRUE(Opt.b_Compute_Interaction); EXPECT_EQ(Opt.i_Interaction_Code, 1); }},
        {"ComputeInteraction YES\n  ACI318  other words\n",
         [] { EXPECT_TRUE(Opt.b_Compute_Interaction); EXPECT_EQ(Opt.i_Interaction_Code, 2); }},
        {"ComputeInteraction YES\n'Eurocode2'\n",
         [] { EXPECT_TRUE(Opt.b_Compute_Interaction); EXPECT_EQ(Opt.i_Interaction_Code, 3); }},
        {"ComputeInteraction YES\nAASHTO\nComputeInteraction NO\n",
         [] { EXPECT_FALSE(Opt.b_Compute_Interaction); EXPECT_EQ(Opt.i_Interaction_Code, 1); }},
    };
    for (const BodyCase& c : cases) {
        SCOPED_TRACE(c.body);
        Start_Call();
        c.before();
        const BodyOutput out = Read_Body(std::string(c.body) + "END OPTIONS\nNEXT\n");
        EXPECT_FALSE(Failed());
        EXPECT_TRUE(out.report.empty());
        EXPECT_EQ(out.messages, std::vector<std::string>{kProgress});
        EXPECT_EQ(Next_Record(), "NEXT");
        c.check();
        Unit5.Close();
    }
}

// Lines that name no option, read inside the section, change nothing and
// write nothing.
TEST_F(OptionsBody, LinesThatNameNoOptionAreSkippedSilently) {
    const char* const lines[] = {
        "",
        "     ",
        " Units SI",
        "units si",
        "UNITS SI",
        "Units  SI",
        "UseOppositeDirectionLoadforBatterandSoilMovement NO",  // two p's
        "UseLRFD",
        "UseLRFD yes",
        "UseLRFD MAYBE",
        "ExtendPYCurvesMaximumDisp NO",
        "ComputeInteraction",
        " END OPTIONS",
        "END OPTION",
        "OPTIONS",
        "END",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(std::string("[") + line + "]");
        Start_Call();
        const BodyOutput out = Read_Body(std::string(line) + "\nEND OPTIONS\nNEXT\n");
        EXPECT_FALSE(Failed());
        EXPECT_TRUE(out.report.empty());
        EXPECT_EQ(out.messages, std::vector<std::string>{kProgress});
        EXPECT_EQ(Next_Record(), "NEXT");
        EXPECT_EQ(Opt.IUNITS, 0);
        EXPECT_FALSE(Opt.b_Units_Given);
        EXPECT_FALSE(Opt.b_LRFD);
        EXPECT_TRUE(Opt.b_Opposite_Direction);
        EXPECT_FALSE(Opt.b_Compute_Interaction);
        Unit5.Close();
    }
}

TEST_F(OptionsBody, ExtendPYCurvesIsClearedAtTheStartOfEverySection) {
    Opt.i_Extend_PY_Curves = 1;
    Read_Body("END OPTIONS\n");
    EXPECT_EQ(Opt.i_Extend_PY_Curves, 0);
    Unit5.Close();

    // Two sections in one file, each with the line, then a third without it.
    Read_Body("ExtendPYCurvesMaximumDisp YES\nEND OPTIONS\n"
              "ExtendPYCurvesMaximumDisp YES\nEND OPTIONS\n"
              "Units SI\nEND OPTIONS\n");
    EXPECT_EQ(Opt.i_Extend_PY_Curves, 1);
    std::vector<std::string> messages;
    Capture_Report([] { Read_Analysis_Options(); }, false, &messages);
    EXPECT_EQ(Opt.i_Extend_PY_Curves, 1);
    Capture_Report([] { Read_Analysis_Options(); }, false, &messages);
    EXPECT_EQ(Opt.i_Extend_PY_Curves, 0);
    EXPECT_EQ(Opt.IUNITS, 2);
    EXPECT_FALSE(Failed());
}

// An error ends the section at once: the records after it stay unread.
TEST_F(OptionsBody, AnErrorStopsTheReadingAtOnce) {
    struct Case {
        const char* body;
        int error;
        const char* next;  // the record read after the section returned
    };
    const Case cases[] = {
        {"NumberPileIncrements\n39\nUnits SI\nEND OPTIONS\n", 155, "Units SI"},
        {"IterationsLimit\n1001\nUnits SI\nEND OPTIONS\n", 181, "Units SI"},
        {"ComputeInteraction YES\nEUROCODE2\nUnits SI\nEND OPTIONS\n", 199, "Units SI"},
        // The end of the file inside the section, and a value that is no number.
        {"Units SI\n", 107, "<eof>"},
        {"MaxDeflectionLimit\n", 107, "<eof>"},
        {"NumberPileIncrements\n1.5E2\nUnits SI\nEND OPTIONS\n", 106, "Units SI"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        Start_Call();
        Read_Body(c.body);
        EXPECT_EQ(Err.i_ErrorNumber, c.error);
        EXPECT_EQ(Next_Record(), c.next);
        Unit5.Close();
    }
}

// ---------------------------------------------------------------------------
// Whole runs through QGO

// A file that gives every option a pile analysis needs, then `lines` (a
// later line wins), one elastic pile section of 10 in a layer 40 deep, and
// no load case. `units` is the unit line or "".
std::string Options_File(const std::string& units, const std::string& lines) {
    return "QUARNP11\nOPTIONS\n" + units +
           "NumberPileIncrements\n100\nIterationsLimit\n100\nMaxDeflectionLimit\n100.0\n"
           "ConvergenceTolerance\n1.0E-5\n" +
           lines +
           "END OPTIONS\nSECTIONS\n1\n1\n11\n10.0\n2\n29000000.0\n24.0\n24.0\n452.4\n452.4\n"
           "16286.0\n16286.0\nSOIL LAYERS\n1\n6 0.0 40.0\n115.0 32.0 0.0\n62.6 34.0 60.0\nEND\n";
}

const std::string kUS = "Units USCS\n";
const std::string kSI = "Units SI\n";
const std::string kNone;  // the unit line comes among `lines`

// A complete input without load cases analyses nothing.
constexpr int kNoAnalysis = kResultNoAnalysis;

struct LimitCase {
    const char* label;
    const std::string* units;
    const char* lines;
    int result;  // 100 + error, or kNoAnalysis when the value is accepted
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.label; }

class OptionsLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(OptionsLimit, GivesItsResult) {
    const LimitCase& c = GetParam();
    const RunOutput out = Run_Input(Options_File(*c.units, c.lines));
    EXPECT_EQ(out.result, c.result);
    EXPECT_GE(Find_Line(out.messages, kProgress), 0);
    if (c.result == kNoAnalysis) {
        // Nothing of an input error on either file. (The unit-weight check
        // may warn of a possible input data error: the SI soil of this file
        // weighs as much as the US one.)
        for (const auto* lines : {&out.report, &out.messages})
            for (const std::string& l : *lines) {
                EXPECT_EQ(l.find("Input Data Error No."), std::string::npos) << l;
                EXPECT_EQ(l.find("INPUT ERROR"), std::string::npos) << l;
            }
    }
}

std::string Label(const ::testing::TestParamInfo<LimitCase>& p) { return p.param.label; }

INSTANTIATE_TEST_SUITE_P(
    Options, OptionsLimit,
    ::testing::Values(
        LimitCase{"Increments39", &kUS, "NumberPileIncrements\n39\n", 155},
        LimitCase{"Increments40", &kUS, "NumberPileIncrements\n40\n", kNoAnalysis},
        LimitCase{"Increments500", &kUS, "NumberPileIncrements\n500\n", kNoAnalysis},
        LimitCase{"Increments501", &kUS, "NumberPileIncrements\n501\n", 156},
        LimitCase{"Iterations29", &kUS, "IterationsLimit\n29\n", 181},
        LimitCase{"Iterations30", &kUS, "IterationsLimit\n30\n", kNoAnalysis},
        LimitCase{"Iterations1000", &kUS, "IterationsLimit\n1000\n", kNoAnalysis},
        LimitCase{"Iterations1001", &kUS, "IterationsLimit\n1001\n", 181},
        LimitCase{"DeflectionZero", &kUS, "MaxDeflectionLimit\n0\n", 175},
        LimitCase{"DeflectionNegative", &kSI, "MaxDeflectionLimit\n-2.54\n", 175},
        LimitCase{"DeflectionTiny", &kUS, "MaxDeflectionLimit\n1.0E-30\n", kNoAnalysis},
        // US customary tolerances, in inches: 1E-10 to 0.1.
        LimitCase{"USToleranceBelow", &kUS, "ConvergenceTolerance\n0.99E-10\n", 165},
        LimitCase{"USToleranceZero", &kUS, "ConvergenceTolerance\n0.0\n", 165},
        LimitCase{"USToleranceLowest", &kUS, "ConvergenceTolerance\n1.0E-10\n", kNoAnalysis},
        LimitCase{"USToleranceHighest", &kUS, "ConvergenceTolerance\n0.1\n", kNoAnalysis},
        LimitCase{"USToleranceAbove", &kUS, "ConvergenceTolerance\n0.1000001\n", 166},
        // SI tolerances, in metres: 2.5E-12 to 0.00254.
        LimitCase{"SIToleranceBelow", &kSI, "ConvergenceTolerance\n2.49E-12\n", 167},
        LimitCase{"SIToleranceLowest", &kSI, "ConvergenceTolerance\n2.5E-12\n", kNoAnalysis},
        LimitCase{"SIToleranceHighest", &kSI, "ConvergenceTolerance\n0.00254\n", kNoAnalysis},
        LimitCase{"SIToleranceAbove", &kSI, "ConvergenceTolerance\n0.0025401\n", 168},
        // An inch-sized tolerance is too large in metres, and the reverse.
        LimitCase{"SIToleranceInInches", &kSI, "ConvergenceTolerance\n0.01\n", 168},
        LimitCase{"USToleranceInMetres", &kUS, "ConvergenceTolerance\n2.54E-11\n", 165},
        // The unit line in force when the tolerance is read decides.
        LimitCase{"UnitsChangedAfterTolerance", &kSI,
                  "Units USCS\nConvergenceTolerance\n0.05\nUnits SI\n", kNoAnalysis},
        LimitCase{"InteractionLowerCase", &kUS, "ComputeInteraction YES\naci318\n", 199},
        LimitCase{"InteractionACI318", &kUS, "ComputeInteraction YES\nACI318\n", kNoAnalysis},
        LimitCase{"InteractionAASHTO", &kSI, "ComputeInteraction YES\nAASHTO\n", kNoAnalysis},
        LimitCase{"InteractionEurocode2", &kUS, "ComputeInteraction YES\nEurocode2\n",
                  kNoAnalysis},
        LimitCase{"MisspeltOptionSkipped", &kUS,
                  "UseOppositeDirectionLoadforBatterandSoilMovement NO\n", kNoAnalysis},
        LimitCase{"BlankLineSkipped", &kUS, "\n", kNoAnalysis},
        // Skipped, so the SI bound of 0.00254 m is not applied to 0.05 in.
        LimitCase{"LeadingBlankSkipped", &kUS, "  Units SI\nConvergenceTolerance\n0.05\n",
                  kNoAnalysis},
        // A tolerance read before any unit line is tested once the options
        // are read, against the bounds of the system the last unit line names.
        LimitCase{"USToleranceAboveUnitsLine", &kNone, "ConvergenceTolerance\n10.0\nUnits USCS\n", 166},
        LimitCase{"USToleranceZeroAboveUnitsLine", &kNone, "ConvergenceTolerance\n0.0\nUnits USCS\n",
                  165},
        LimitCase{"SIToleranceAboveUnitsLine", &kNone, "ConvergenceTolerance\n0.01\nUnits SI\n", 168},
        LimitCase{"SIToleranceSmallAboveUnitsLine", &kNone,
                  "ConvergenceTolerance\n1.0E-13\nUnits SI\n", 167},
        LimitCase{"ToleranceAboveUnitsLineInBounds", &kNone,
                  "ConvergenceTolerance\n0.05\nUnits USCS\n", kNoAnalysis},
        // It is judged once the options are read, against the unit system
        // the run then has: after the errors of every other option line; a
        // later tolerance read in a known unit system takes its place.
        LimitCase{"ErrorBetweenToleranceAndUnitsComesFirst", &kNone,
                  "ConvergenceTolerance\n10.0\nNumberPileIncrements\n39\nUnits USCS\n", 155},
        LimitCase{"ErrorAfterUnitsComesFirst", &kNone,
                  "ConvergenceTolerance\n10.0\nUnits USCS\nNumberPileIncrements\n39\n", 155},
        LimitCase{"LaterToleranceBelowUnitsTakesItsPlace", &kNone,
                  "ConvergenceTolerance\n10.0\nUnits USCS\nConvergenceTolerance\n1.0E-5\n", kNoAnalysis},
        LimitCase{"LaterToleranceReplacesAnUntestedOne", &kNone,
                  "ConvergenceTolerance\n10.0\nConvergenceTolerance\n1.0E-5\nUnits USCS\n",
                  kNoAnalysis},
        // The last unit line decides: 0.05 is inches in a US run, far too
        // many metres in an SI one.
        LimitCase{"LastUnitsLineSI", &kNone, "ConvergenceTolerance\n0.05\nUnits USCS\nUnits SI\n", 168},
        LimitCase{"LastUnitsLineUS", &kNone, "ConvergenceTolerance\n0.05\nUnits SI\nUnits USCS\n",
                  kNoAnalysis}),
    Label);

// "ConvergenceTolerance" in a file without any unit line is not tested.
// What the run makes of a file without units is not this section's matter.
TEST(OptionsTolerance, NoTestWithoutAUnitSystem) {
    for (const char* value : {"1.0E-30", "0.0", "-1.0", "50.0"}) {
        SCOPED_TRACE(value);
        const RunOutput out =
            Run_Input(Options_File("", std::string("ConvergenceTolerance\n") + value + "\n"));
        for (int n = 165; n <= 168; ++n) EXPECT_NE(out.result, n);
        // The echo's note on a tolerance that is not positive is no test.
        for (const auto* lines : {&out.report, &out.messages})
            for (const std::string& l : *lines) {
                EXPECT_EQ(l.find("value for convergence tolerance"), std::string::npos) << l;
                EXPECT_EQ(l.find("value of convergence tolerance"), std::string::npos) << l;
            }
    }
}

// The message boxes, with their exact texts.
struct MessageCase {
    const char* label;
    const std::string* units;
    const char* lines;
    int result;
    std::vector<std::string> report;    // consecutive lines of the report
    std::vector<std::string> messages;  // consecutive lines of the message file
};

void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.label; }

class OptionsMessage : public ::testing::TestWithParam<MessageCase> {};

// Where `run` starts as consecutive lines of `lines`, or -1.
TEST_P(OptionsMessage, IsWrittenWhereItBelongs) {
    const MessageCase& c = GetParam();
    const RunOutput out = Run_Input(Options_File(*c.units, c.lines));
    EXPECT_EQ(out.result, c.result);

    const int at = Find_Lines(out.report, c.report);
    EXPECT_GE(at, 0) << "report box missing";
    const std::string stop = "Quarn ended prematurely due to input error number INP000" +
                             std::to_string(c.result - 100);
    EXPECT_GT(Find_Line(out.report, stop), at);

    if (!c.messages.empty()) {
        EXPECT_GE(Find_Lines(out.messages, c.messages), 0) << "log box missing";
    }
    // Lines of the report box that the message file does not carry.
    for (const std::string& l : c.report) {
        if (l.empty() || Find_Line(c.messages, l) >= 0) continue;
        EXPECT_EQ(Find_Line(out.messages, l), -1) << l;
    }
}

std::string Message_Label(const ::testing::TestParamInfo<MessageCase>& p) { return p.param.label; }

const std::vector<std::string> kBox55 = {
    "**** Input Data Error No. 55 ****", "",
    "Problem:  The number of pile increments is less than 40.", "",
    "Solution: Increase the number of pile increments to more than 40, preferably more than "
    "100 increments."};
const std::vector<std::string> kBox56 = {
    "**** Input Data Error No. 56 ****", "",
    "Problem:  The number of pile increments is more than 500.", "",
    "Solution: Limit the number of pile increments to 500 or less."};
const std::vector<std::string> kBox75 = {
    "", "**** Input Data Error No. 75 ****", "",
    "Problem:  Input value for limiting pile deflection cannot be less than or equal to zero.",
    "Solution: Enter a value greater than zero. The recommended value is 100 inches or 2.54 "
    "meters.",
    ""};
const std::vector<std::string> kBox65 = {
    "", "**** Input Data Error No. 65 ****", "",
    "Input value for convergence tolerance is too small (less than 1E-10 inches).",
    "The recommended value for convergence tolerance is 0.00001 inches.", ""};
const std::vector<std::string> kBox66 = {
    "", "**** Input Data Error No. 66 ****", "",
    "Input value for convergence tolerance is too large (more than 0.1 inches). ",
    "The recommended value for convergence tolerance is 0.00001 inches.", ""};
const std::vector<std::string> kBox67 = {
    "", "**** Input Data Error No. 67 ****", "",
    "Input value for convergence tolerance is too small (less than 2.5E-12 meters). ",
    "The recommended value for convergence tolerance is 2.54E-7 meters.", ""};
const std::vector<std::string> kBox68 = {
    "", "**** Input Data Error No. 68 ****", "",
    "Input value of convergence tolerance too large (more than 2.54E-3 meters). ",
    "The recommended value for convergence tolerance is 2.54E-7 meters.", ""};

std::vector<std::string> Box81(const std::string& problem) {
    return {"***** Input Data Error No. 81 *****", "", problem,
            "Solution:  Correct input value to be between 30 and 1000 iterations.", "", ""};
}

// The unrecognised-line block around the option line, printed 256 wide.
std::vector<std::string> Block99(const std::string& line) {
    return {"", "", "***** Input Error No. 99 *****", "",
            "The following line is unrecognized or is out-of-order", "",
            line + std::string(256 - line.size(), ' '), "", ""};
}

std::vector<std::string> Report99(const std::string& line) {
    std::vector<std::string> r = {"INPUT ERROR - Unrecognized command for interaction code option"};
    for (const std::string& l : Block99(line)) r.push_back(l);
    return r;
}

INSTANTIATE_TEST_SUITE_P(
    Options, OptionsMessage,
    ::testing::Values(
        MessageCase{"Error55", &kUS, "NumberPileIncrements\n39\n", 155, kBox55, kBox55},
        MessageCase{"Error56", &kSI, "NumberPileIncrements\n501\n", 156, kBox56, kBox56},
        MessageCase{"Error81Below", &kUS, "IterationsLimit\n29\n", 181,
                    Box81("Problem: Input value for iterations limit = 29 and is less than 30 "
                          "iterations"),
                    {}},
        MessageCase{"Error81Negative", &kUS, "IterationsLimit\n-5\n", 181,
                    Box81("Problem: Input value for iterations limit = -5 and is less than 30 "
                          "iterations"),
                    {}},
        MessageCase{"Error81Above", &kSI, "IterationsLimit\n12345\n", 181,
                    Box81("Problem: Input value for iterations limit = 12345 and is more than "
                          "1,000 iterations"),
                    {}},
        MessageCase{"Error75", &kUS, "MaxDeflectionLimit\n0.0\n", 175, kBox75, kBox75},
        MessageCase{"Error65", &kUS, "ConvergenceTolerance\n1.0E-11\n", 165, kBox65, kBox65},
        MessageCase{"Error66", &kUS, "ConvergenceTolerance\n0.5\n", 166, kBox66, kBox66},
        MessageCase{"Error67", &kSI, "ConvergenceTolerance\n1.0E-13\n", 167, kBox67, kBox67},
        MessageCase{"Error68", &kSI, "ConvergenceTolerance\n0.003\n", 168, kBox68, kBox68},
        // The same boxes when the tolerance stands above the unit line.
        MessageCase{"Error66AboveUnitsLine", &kNone, "ConvergenceTolerance\n0.5\nUnits USCS\n", 166,
                    kBox66, kBox66},
        MessageCase{"Error67AboveUnitsLine", &kNone, "ConvergenceTolerance\n1.0E-13\nUnits SI\n",
                    167, kBox67, kBox67},
        MessageCase{"Error99Interaction", &kUS, "ComputeInteraction YES\naci318\n", 199,
                    Report99("ComputeInteraction YES"), Block99("ComputeInteraction YES")},
        // The line as read: its trailing blanks are gone, its case kept.
        MessageCase{"Error99QuotedCode", &kSI, "ComputeInteraction YES   \n'ACI 318'\n", 199,
                    Report99("ComputeInteraction YES"), Block99("ComputeInteraction YES")}),
    Message_Label);

// A whole run whose tolerance stands above its unit line: a tolerance of
// 10 inches is input error 66, as it is below the line, and is not taken to
// stop every case after a few iterations; one within the bounds runs.
TEST(OptionsTolerance, AToleranceAboveTheUnitsLineIsTestedAgainstItsBounds) {
    const std::string deck = Read_Fixture("options/tolerance_before_units.qin");
    constexpr int kValue = 17;  // the tolerance, 10.0
    constexpr int kUnits = 18;  // "Units USCS"
    const RunOutput out = Run_Input(deck);
    EXPECT_EQ(out.result, 166);
    EXPECT_TRUE(Has_Lines(out.messages, kBox66));
    EXPECT_TRUE(Has_Lines(out.report, kBox66));
    EXPECT_EQ(Find_Line(out.report, "Computed Values of Pile Loading and Deflection"), -1);

    EXPECT_EQ(Run_Input(With_Line(deck, kUnits, "Units SI")).result, 168);

    const RunOutput fine = Run_Input(With_Line(deck, kValue, "1.0E-5"));
    EXPECT_EQ(fine.result, 0);
    EXPECT_TRUE(Results.b_Case_Converged(1));
}

} // namespace
} // namespace quarn::test
