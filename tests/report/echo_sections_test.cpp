// The short echo sections and the cross-checks of the echo, written directly
// from tables filled by hand. Expected lines are the layout's texts with the
// numbers formatted by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/control_tables.hpp"
#include "common/error_state.hpp"
#include "common/global_tables.hpp"
#include "common/load_tables.hpp"
#include "common/model_keys.hpp"
#include "common/option_block.hpp"
#include "common/pile_sections.hpp"
#include "common/problem_title.hpp"
#include "common/run_files.hpp"
#include "common/soil_tables.hpp"
#include "driver/units.hpp"
#include "input/input_completion.hpp"
#include "report/echo_sections.hpp"
#include "report/report_writer.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

// Fixture that gives each test fresh global tables, with the model keys filled and units code 1
// selected. Tests that need another unit system, or a clean state partway through, call Start
// again.
class EchoSections : public ::testing::Test {
protected:
    // Every test begins with units code 1. SideResistanceTable switches to code 2 by calling
    // Start, which resets the tables first, so nothing from the first start is kept.
    void SetUp() override { Start(1); }
    // Every writer under test reads the shared global tables directly. Resetting them after each
    // test keeps one test's values out of the next.
    void TearDown() override { Reset_Global_Tables(); }
    // The tables are reset before the keys are filled and the units are stored, so the reset never
    // clears the keys or labels that were just set.
    static void Start(int units) {
        Reset_Global_Tables();
        Fill_Model_Keys();
        Opt.IUNITS = units;
        // The labels follow the stored code, and the expected lines depend on them: "in" and
        // "lb/in" under code 1, "m" and "kPa" under code 2.
        Set_Unit_Labels(units);
    }
};

TEST_F(EchoSections, ProblemTitleLinesAreWrittenWhole) {
    Title.Title_Line(1) = "Pier 7";
    const auto report = Capture_Report([] { Write_Problem_Title(); });
    std::vector<std::string> want = Heading("Problem Title");
    // Each title line is padded to 256 characters. "Pier 7" has 6 characters, so 250 spaces follow
    // it.
    want.push_back("Pier 7" + std::string(250, ' '));
    for (int k = 2; k <= 5; ++k) want.push_back(std::string(256, ' '));
    want.push_back("");
    want.push_back("");
    EXPECT_EQ(report, want);
}

TEST_F(EchoSections, StiffnessControlsWithUserMaxima) {
    // Basis code 2 selects the wording for user-specified maxima, and distribution code 1 prints
    // "arithmetic distribution".
    KmatrixCtl.i_Kmatrix_Basis = 2;
    KmatrixCtl.Num_Kmatrix_Points = 20;
    KmatrixCtl.i_Kmatrix_Distribution = 1;
    KmatrixCtl.Kmatrix_Max_Deflection = 0.5;
    KmatrixCtl.Kmatrix_Max_Rotation = 0.01;
    const auto report = Capture_Report([] { Write_Stiffness_Controls(); });
    // The values share one column and use six decimals: 0.5 prints as 0.500000 and 0.01 as
    // 0.010000. The point count is printed as an integer, right-aligned.
    const auto want = Join(Heading("Control Data for Pile-head Stiffness Computations"), {
        "  Computation Method 2 - Use user-specified maximum pile-head displacements",
        "",
        At(56, "=     0.500000 in", "  - Maximum pile-head displacement"),
        At(56, "=     0.010000 radians", "  - Maximum pile-head rotation    "),
        At(56, "=           20", "  Number of K-matrix points to generate"),
        At(56, "= arithmetic distribution", "  Point distribution method"),
        "", "", ""});
    EXPECT_EQ(report, want);
}

TEST_F(EchoSections, PushoverWithUserDisplacementsOrGeneratedPoints) {
    // Fixity code 2 is echoed as "free and fixed head".
    PushoverCtl.i_Pushover_Head_Fixity = 2;
    PushoverCtl.i_Pushover_Distribution = 3;  // 2 or more: the user list
    PushoverCtl.Num_Pushover_Steps = 2;
    PushoverCtl.Pushover_User_Deflection(1) = 0.25;
    // The large value prints as "2000.", a whole number with a point, while 0.25 keeps the
    // six-decimal form "0.250000".
    PushoverCtl.Pushover_User_Deflection(2) = 2000.0;
    auto report = Capture_Report([] { Write_Pushover_Controls(); });
    auto want = Join(Heading("Control Data for Pushover Analysis"), {
        At(56, "= free and fixed head", "Pile-head fixity condition"),
        "",
        "  Number of user-defined pushover displacement values = 2",
        "",
        "     Point          Displacement",
        At(26, "in", "      No."),
        "  ------------      ------------",
        "        1" + std::string(11, ' ') + "    0.250000",
        "        2" + std::string(11, ' ') + "       2000.",
        "", "", ""});
    EXPECT_EQ(report, want);

    // A code of -1 generates points and names no distribution method; the
    // unit keeps its stored blank.
    PushoverCtl.i_Pushover_Head_Fixity = 5;
    // With a negative code the points are generated, so the user-list count line and its table are
    // not written.
    PushoverCtl.i_Pushover_Distribution = -1;
    PushoverCtl.Num_Pushover_Steps = 10;
    PushoverCtl.Pushover_Min_Deflection = 0.0;
    PushoverCtl.Pushover_Max_Deflection = 4.0;
    report = Capture_Report([] { Write_Pushover_Controls(); });
    // With fixity code 5 no fixity line appears at all. The generated form writes the point count
    // and the two deflection limits instead of a table.
    want = Join(Heading("Control Data for Pushover Analysis"), {
        At(56, "=           10", "Number of pushover points to generate"),
        At(56, "=       0.0000 in ", "Minimum pushover pile-head deflection"),
        At(56, "=     4.000000 in ", "Maximum pushover pile-head deflection"),
        "", "", ""});
    EXPECT_EQ(report, want);
}

TEST_F(EchoSections, SlopeAndBatterInDegreesAndRadians) {
    // Angles are stored in radians. Each is echoed twice: first converted to degrees with three
    // decimals, then as stored.
    BatterSlope.GroundSlopeAngle = 0.5;
    BatterSlope.PileBatterAngle = -0.1;
    const auto report = Capture_Report([] { Write_Slope_And_Batter(); });
    // 0.5 x 180 / pi = 28.6479; -0.1 x 180 / pi = -5.7296.
    const auto want = Join(Heading("Ground Slope and Pile Batter Angles"), {
        At(56, "=       28.648 degrees", "Ground Slope Angle"),
        At(56, "=        0.500 radians"),
        "",
        At(56, "=       -5.730 degrees", "Pile Batter Angle"),
        At(56, "=       -0.100 radians"),
        "", ""});
    EXPECT_EQ(report, want);
}

TEST_F(EchoSections, PYModifiersTableAndAnEmptyOne) {
    // The number of rows comes from the option block, not from the modifier table, so this count
    // decides how many rows are written.
    Opt.Num_PYMod_Points = 2;
    PYMods.PYModDepth(1) = 0.0;
    PYMods.PYModPMultiplier(1) = 0.8;
    PYMods.PYModYMultiplier(1) = 1.0;
    PYMods.PYModDepth(2) = 12.5;
    PYMods.PYModPMultiplier(2) = 0.65;
    PYMods.PYModYMultiplier(2) = 1.25;
    // Column heads shared by both runs. The depth unit "ft" comes from units code 1.
    const std::vector<std::string> heads = {
        "Point      Depth X         p-mult         y-mult",
        " No.          ft",
        "-----     ----------     ----------     ----------"};
    auto report = Capture_Report([] { Write_PY_Modifiers(); });
    auto want = Join(Heading("p-y Modification Factors for Group Action"),
                     {"Distribution of p-y modifiers with depth defined using 2 points", ""});
    want = Join(want, heads);
    // Depth prints with three decimals and the multipliers with four, e.g. 0.65 as 0.6500. Three
    // empty lines follow the table.
    want = Join(want, {"  1            0.000         0.8000         1.0000",
                       "  2           12.500         0.6500         1.2500", "", "", ""});
    EXPECT_EQ(report, want);

    // No rows: the repeated record leaves one empty line.
    Opt.Num_PYMod_Points = 0;
    // The same section is written again with zero rows and unchanged table contents.
    report = Capture_Report([] { Write_PY_Modifiers(); });
    want = Join(Heading("p-y Modification Factors for Group Action"),
                {"Distribution of p-y modifiers with depth defined using 0 points", ""});
    want = Join(want, heads);
    // Four empty lines here, against three after a filled table: the record repeated zero times
    // still leaves one empty line before the closing three.
    want = Join(want, {"", "", "", ""});
    EXPECT_EQ(report, want);
}

TEST_F(EchoSections, SoilMovementsForAllCasesAndPerCase) {
    // With both flags on and two load cases, the all-cases section is written first and the
    // per-case section second.
    Opt.b_Soil_Movement_One = true;
    Opt.b_Soil_Movement_All = true;
    Cases.Num_Load_Cases = 2;
    // Profile for all cases, then those of cases 1 and 2.
    const double depth[3] = {0.0, 1.0, 2.0};
    // Each profile has 2 points: point 1 at depth[p] moving 0.1(p+1), point 2 at 10+p with no
    // movement. Case 2, for example, gets 2.0/0.3 and 12.0/0.0.
    for (int p = 0; p <= 2; ++p) {
        SoilMoves.Points(p) = 2;
        SoilMoves.Depth(1, p) = depth[p];
        SoilMoves.Movement(1, p) = 0.1 * (p + 1);
        SoilMoves.Depth(2, p) = 10.0 + p;
        SoilMoves.Movement(2, p) = 0.0;
    }
    const auto report = Capture_Report([] { Write_Soil_Movements(); });
    // Units as stored: "ft" in columns 16-17, "in " in columns 31-33.
    const std::vector<std::string> heads = {"Point       Depth X     Soil Movement",
                                            At(31, "in ", At(16, "ft", " No.")),
                                            "-----     ----------    -------------"};
    auto want = Join(Heading("Lateral Soil Movements Applied to All Load Cases"),
                     {"Profile of soil movement with depth defined using 2 points", ""});
    want = Join(want, heads);
    want = Join(want, {"  1          0.00000        0.10000", "  2         10.00000        0.00000",
                       "", "", ""});
    // The all-cases table closes with three empty lines before the per-case heading.
    want = Join(want, Heading("Lateral Soil Movements Applied to Individual Load Cases"));
    want = Join(want, {"Profile of soil movement with depth for load case 1 defined using 2 points", ""});
    want = Join(want, heads);
    // A per-case table ends with a single empty line, and only the last case adds the closing one,
    // so case 2 ends with two empty lines.
    want = Join(want, {"  1          1.00000        0.20000", "  2         11.00000        0.00000", ""});
    want = Join(want, {"Profile of soil movement with depth for load case 2 defined using 2 points", ""});
    want = Join(want, heads);
    want = Join(want, {"  1          2.00000        0.30000", "  2         12.00000        0.00000", "",
                       ""});
    EXPECT_EQ(report, want);
}

TEST_F(EchoSections, CyclicLoadingChecksTheRealNumberOfCycles) {
    struct Case {
        double cycles;
        const char* printed;
        bool error;
    };
    const Case cases[] = {{2.0, "2", false},      {5000.0, "5000", false}, {1.9, "1", true},
                          {5000.01, "5000", true}, {0.0, "0", true},       {1.0e12, "2147483647", true}};
    for (const Case& c : cases) {
        // Start runs again for each case, so the error number and report state of one case do not
        // carry into the next.
        Start(1);
        Opt.b_Cyclic_Loading = true;
        Opt.Num_Load_Cycles = c.cycles;
        // Collects the lines written to the runtime message file, which are compared against the
        // error box alone.
        std::vector<std::string> messages;
        const auto report = Capture_Report(
            [] {
                // The check runs before the section writer. On a failure, the box therefore
                // follows the section's own lines in the report.
                Check_Load_Cycle_Range();
                Write_Cyclic_Loading_Type();
            },
            false, &messages);
        auto want = Join(Heading("Cyclic Loading Type"),
                         {"Cyclic loading criteria were used for computation of p-y curves for all "
                          "analyses.",
                          "", std::string("Number of cycles of loading = ") + c.printed, ""});
        const std::vector<std::string> box = {
            "", "", "**** Input Data Error No. 28 ****", "",
            "Problem:  Cyclic loading type was specified and the number of cycles of loading",
            "are outside the valid range of 2 to 5,000.", "",
            "Solution:  Either correct the number of cycles of loading to be within 2 to 5,000.",
            "or specify static loading.", std::string("Number of cycles of loading = ") + c.printed,
            "", ""};
        if (c.error) {
            // On failure the report gets the box, two empty lines and the stop line naming the
            // error as INP00028. The message file gets only the box.
            want = Join(want, box);
            want = Join(want, {"", "", "Quarn ended prematurely due to input error number INP00028"});
        }
        EXPECT_EQ(report, want) << c.cycles;
        EXPECT_EQ(messages, c.error ? box : std::vector<std::string>{}) << c.cycles;
        // Error 28 is recorded as 128, that is 100 plus the box number; a passing value leaves 0.
        EXPECT_EQ(Err.i_ErrorNumber, c.error ? 128 : 0) << c.cycles;
    }
}

TEST_F(EchoSections, DistributedLoadsForAllCasesAndPerCase) {
    Opt.b_Distributed_Load_One = true;
    Opt.b_Distributed_Load_All = true;
    Cases.Num_Load_Cases = 2;
    // Column 0 holds the all-cases load, and columns 1 and 2 hold load cases 1 and 2.
    DistLoads.Points(0) = 1;
    DistLoads.Depth(1, 0) = 24.0;
    DistLoads.Value(1, 0) = 15.5;
    DistLoads.Points(1) = 2;  // two points: the announcing line only
    DistLoads.Points(2) = 3;
    // Case 2 has three points: depths 12, 24 and 36 with loads -1.25, -2.5 and -3.75.
    for (int i = 1; i <= 3; ++i) {
        DistLoads.Depth(i, 2) = 12.0 * i;
        DistLoads.Value(i, 2) = -1.25 * i;
    }
    const auto report = Capture_Report([] { Write_Distributed_Loads(); });
    const std::vector<std::string> heads = {"Point           Depth X            Dist. Load",
                                            At(38, "lb/in", At(20, "in", " No.")),
                                            "-----          ----------          ----------"};
    auto want = Join(Heading("Distributed Lateral Loading Used For All Load Cases"),
                     {"Distributed lateral load intensity defined using 1 points", ""});
    want = Join(want, heads);
    want = Join(want, {"  1              24.000              15.500", "", "", ""});
    want = Join(want, Heading("Distributed Lateral Loading for Individual Load Cases"));
    // Case 1, with 2 points, gets only its announcing line and an empty line, with no table. Case
    // 2, with 3 points, gets the heads and its rows.
    want = Join(want, {"Distributed lateral load intensity for Load Case 1 defined using 2 points", "",
                       "Distributed lateral load intensity for Load Case 2 defined using 3 points", ""});
    want = Join(want, heads);
    // Depths and loads print with three decimals. Four empty lines follow the last table.
    want = Join(want, {"  1              12.000              -1.250",
                       "  2              24.000              -2.500",
                       "  3              36.000              -3.750", "", "", "", ""});
    EXPECT_EQ(report, want);
}

TEST_F(EchoSections, SideResistanceTable) {
    // Units code 2 makes the heads read "m" and "kPa". Depth prints with six decimals and
    // resistance with three, so 125.25 becomes 125.250.
    Start(2);
    SideResist.Num_Side_Resistance_Points = 2;
    SideResist.SideResistanceDepth(1) = 0.0;
    SideResist.SideResistanceValue(1) = 10.0;
    SideResist.SideResistanceDepth(2) = 7.5;
    SideResist.SideResistanceValue(2) = 125.25;
    const auto report = Capture_Report([] { Write_Side_Resistance_Data(); });
    const auto want = Join(Heading("Side Resistance Data along Pile"), {
        At(26, "Side Resistance", At(13, "Depth", "Point")),
        At(35, "kPa", At(15, "m", " No.")),
        "-----     ------------     ---------------",
        "   1       0.000000" + std::string(8, ' ') + "      10.000",
        "   2       7.500000" + std::string(8, ' ') + "     125.250",
        "", "", ""});
    EXPECT_EQ(report, want);
}

// ---------------------------------------------------------------------------
// The cross-checks of the echo, with tables filled by hand

class CrossChecks : public EchoSections {
protected:
    // Each cross-check test starts from an input that passes every check: the file names for the
    // file list, and a pile consistent with its soil profile.
    void SetUp() override {
        EchoSections::SetUp();
        Files.Version_Text = kVersionText;
        Files.Input_File_Name = "/p/in.dat";
        Files.Report_File_Name = "/p/out.rpt";
        Files.Plot_File_Name = "/p/out.plt";
        Files.Message_File_Name = "/p/out.log";
        Opt.ConvergenceTolerance = 1.0e-5;
        // One section of 10 ft over one layer from 2 ft to 30 ft; every row
        // of the property table has a diameter (a zero one is an input error).
        Props.Num_Diameter_Points = 2;
        // Every row gets a diameter, not just the two counted. Cases that raise the count to 40
        // therefore never meet a zero diameter.
        for (int r = 1; r <= kMaxPropertyRows; ++r) Props.PropPointDiameter(r) = 24.0;
        // The tip at 10 ft lies inside the single layer, which runs from 2 ft to 30 ft.
        Sections.PileLength = 10.0;
        Layers.i_Number_of_Layers = 1;
        Layers.XLayerTop(1) = 2.0;
        Layers.XLayerBottom(1) = 30.0;
        // The ground at 2 ft matches the layer top and the first unit-weight depth, so both
        // unit-weight checks pass.
        Layers.GroundSurfaceDepth = 2.0;
        Strength.LayerUnitWeightDepth(1) = 2.0;
    }
    // Runs the echo; returns the report and sets `messages`.
    static std::vector<std::string> Echo(std::vector<std::string>& messages) {
        return Capture_Report(
            [] {
                // The cross-references are checked before the echo is written. A failure ends the
                // echo before "Output of input data completed", which is how the tests detect it.
                Check_Input_Cross_References();
                Write_Input_Echo();
            },
            false, &messages);
    }
};

// Each case moves one value of the passing base onto or just across a boundary. The expected
// number is 100 plus the box number, e.g. 118 for box 18, or 0 for a pass.
TEST_F(CrossChecks, EachCheckAtItsBoundary) {
    struct Case {
        const char* label;
        void (*change)();
        int error;  // 0: passes
    };
    const Case cases[] = {
        {"tip at the bottom of the lowest layer", [] { Sections.PileLength = 30.0; }, 0},
        {"tip 0.001 below it", [] { Sections.PileLength = 30.001; }, 118},
        {"no layer at all", [] { Layers.i_Number_of_Layers = 0; }, 118},
        {"pile of 20 sections", [] { Props.Num_Diameter_Points = 40; }, 0},
        {"no pile section", [] { Props.Num_Diameter_Points = 0; }, 117},
        {"first unit weight below the ground", [] { Strength.LayerUnitWeightDepth(1) = 3.0; }, 119},
        {"first unit weight above the ground", [] { Strength.LayerUnitWeightDepth(1) = 1.0; }, 120},
        {"first unit weight not a number",
         [] { Strength.LayerUnitWeightDepth(1) = std::numeric_limits<double>::quiet_NaN(); }, 120},
        {"modifiers from above the ground",
         [] {
             // The modifier depth is checked only when the modifiers option is on. The case
             // without modifiers sets the same 1 ft depth and passes.
             Opt.b_PY_Modifiers = true;
             PYMods.PYModDepth(1) = 1.0;
         },
         121},
        {"modifiers from below the ground",
         [] {
             Opt.b_PY_Modifiers = true;
             // 3 ft lies below the 2 ft ground and passes, so only modifier depths above the
             // ground fail.
             PYMods.PYModDepth(1) = 3.0;
         },
         0},
        {"modifier depth without modifiers", [] { PYMods.PYModDepth(1) = 1.0; }, 0},
        // The first failing check wins.
        {"short profile and modifiers above the ground",
         [] {
             // The 40 ft tip is below the 30 ft profile. Error 118 is reported, not 121, because
             // the profile check comes first.
             Sections.PileLength = 40.0;
             Opt.b_PY_Modifiers = true;
             PYMods.PYModDepth(1) = 1.0;
         },
         118},
        // A bending-stiffness-only run checks only the property rows.
        {"EI only with a short profile",
         [] {
             // In a bending-stiffness-only run a profile shorter than the pile passes, while a
             // missing section still gives 117.
             Opt.i_Analysis_Type = Keys.i_Analysis_EI_Only;
             Sections.PileLength = 40.0;
         },
         0},
        {"EI only without a section",
         [] {
             Opt.i_Analysis_Type = Keys.i_Analysis_EI_Only;
             Props.Num_Diameter_Points = 0;
         },
         117},
    };
    for (const Case& c : cases) {
        // The changes alter the globals, so SetUp runs for each case to restore the passing base.
        SetUp();
        c.change();
        std::vector<std::string> messages;
        Echo(messages);
        EXPECT_EQ(Err.i_ErrorNumber, c.error) << c.label;
        // The closing line appears exactly when no error was recorded.
        EXPECT_EQ(Find_Line(messages, "Output of input data completed") >= 0, c.error == 0) << c.label;
    }
}

TEST_F(CrossChecks, BoxesOfTheUnitWeightAndProfileChecks) {
    struct Case {
        void (*change)();
        std::vector<std::string> box;
    };
    const Case cases[] = {
        {[] { Strength.LayerUnitWeightDepth(1) = 3.0; },
         {"**** Input Data Error No. 19 ****", "",
          "The depth of the first point of the data for effective unit",
          "is located at       3.0000 below the top of the pile.",
          "The ground surface is located at       2.0000.",
          "The first point for the effective unit weight should be located",
          "at the same elevation as the ground surface.", ""}},
        {[] { Strength.LayerUnitWeightDepth(1) = 1.5; },
         {"**** Input Data Error No. 20 ****", "",
          "Problem:  The first depth of the soil profile is located at 1.5000",
          "          below the top of the pile.",
          "          The ground surface is elevation is located at 2.0000.",
          "Solution: Correct the input data so that the first depth of the soil profile ",
          "          data is be located at the same elevation as the ground surface.", ""}},
        // Without layers the profile ends at the pile head.
        {[] { Layers.i_Number_of_Layers = 0; },
         {"**** Input Data Error No. 18 ****", "",
          "Problem: The depth at the bottom of the lowermost soil layer is   0.0000E+00",
          "         This depth is higher than the tip of the pile at   1.0000E+01.",
          "Solution: Increase the depth of the soil profile or shorten the pile length.", ""}},
    };
    for (const Case& c : cases) {
        SetUp();
        c.change();
        std::vector<std::string> messages;
        const auto report = Echo(messages);
        // Guards the tail slice below against a message file shorter than the box.
        ASSERT_GE(messages.size(), c.box.size());
        // The box closes the message file's echo and, before the stop line,
        // the report's.
        EXPECT_EQ(std::vector<std::string>(messages.end() - long(c.box.size()), messages.end()), c.box);
        // In the report the box is followed by two empty lines and the stop line. The box is
        // therefore sought just before the last three lines.
        ASSERT_GE(report.size(), c.box.size() + 3);
        EXPECT_EQ(std::vector<std::string>(report.end() - long(c.box.size()) - 3, report.end() - 3),
                  c.box);
    }
}

TEST_F(CrossChecks, SectionOrderFollowsTheOptions) {
    // All options are switched on, so every optional section is written and their titles must come
    // out in the listed order.
    Opt.ib_ComputeKmatrix_1T0F = Opt.b_Compute_Pushover = Opt.b_Compute_Buckling = true;
    Opt.b_PY_Modifiers = true;
    // A modifier depth equal to the 2 ft ground passes its check.
    PYMods.PYModDepth(1) = 2.0;
    Opt.b_Soil_Movement_One = Opt.b_Soil_Movement_All = true;
    Opt.b_Cyclic_Loading = true;
    // Ten cycles lie inside 2 to 5000, so the cyclic section adds no error box.
    Opt.Num_Load_Cycles = 10.0;
    Opt.b_Distributed_Load_One = Opt.b_Distributed_Load_All = true;
    Opt.b_Tip_Shear = Opt.b_Tip_Moment = Opt.b_Side_Resistance_Moment = true;
    Opt.i_Print_PY_Curves = 1;
    Opt.b_Print_PY_Curves = true;
    const std::vector<std::string> order = {
        "Files Used for Analysis",
        "Date and Time of Analysis",
        "Problem Title",
        "Program Options and Settings",
        "Pile Structural Properties and Geometry",
        "Control Data for Pile-head Stiffness Computations",
        "Control Data for Pushover Analysis",
        "Control Data for Pile Buckling Analysis",
        "Ground Slope and Pile Batter Angles",
        "Soil and Rock Layering Information",
        "Summary of Input Soil Properties",
        "p-y Modification Factors for Group Action",
        "Lateral Soil Movements Applied to All Load Cases",
        "Lateral Soil Movements Applied to Individual Load Cases",
        "Cyclic Loading Type",
        "Distributed Lateral Loading Used For All Load Cases",
        "Distributed Lateral Loading for Individual Load Cases",
        "Pile-head Loading and Pile-head Fixity Conditions",
        "Shear Resistance Curve at Pile Tip",
        "Moment Resistance Curve at Pile Tip",
        "Side Resistance Data along Pile",
        "Specified Depths for Output of p-y Curves",
    };
    std::vector<std::string> messages;
    const auto report = Echo(messages);
    std::vector<std::string> titles;
    // A title is any line framed by two lines of 80 dashes. It is trimmed before the comparison.
    for (std::size_t i = 1; i + 1 < report.size(); ++i)
        if (report[i - 1] == std::string(80, '-') && report[i + 1] == std::string(80, '-'))
            titles.push_back(std::string(Trim_Both(report[i])));
    EXPECT_EQ(titles, order);
    EXPECT_EQ(Err.i_ErrorNumber, 0);

    // An LRFD run leaves the pile-head loading to the LRFD groups, which
    // write nothing yet; a bending-stiffness-only run stops after the options.
    SetUp();
    // LRFD replaces the pile-head loading section, while the static loading type is still written.
    Opt.b_LRFD = true;
    auto lrfd = Echo(messages);
    // Titles are centred on column 41. The 49-character title starts at 41 - 24 = 17, since 49/2
    // is 24 in integer division.
    EXPECT_EQ(Find_Line(lrfd, At(41 - 49 / 2, "Pile-head Loading and Pile-head Fixity Conditions")), -1);
    EXPECT_GE(Find_Line(lrfd, At(41 - 19 / 2, "Static Loading Type")), 0);
    SetUp();
    // A bending-stiffness-only run writes no section after the options, yet the message file still
    // reaches the closing line.
    Opt.i_Analysis_Type = Keys.i_Analysis_EI_Only;
    auto ei_only = Echo(messages);
    EXPECT_EQ(Find_Line(ei_only, At(41 - 35 / 2, "Ground Slope and Pile Batter Angles")), -1);
    EXPECT_GE(Find_Line(messages, "Output of input data completed"), 0);
}

} // namespace
} // namespace quarn::test
