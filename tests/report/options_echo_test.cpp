// "Program Options and Settings" written directly from chosen options. The
// expected lines are the option texts of the report layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/global_tables.hpp"
#include "common/model_keys.hpp"
#include "common/option_block.hpp"
#include "common/run_files.hpp"
#include "driver/units.hpp"
#include "input/input_completion.hpp"
#include "report/echo_sections.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

// Pads the label with spaces to 55 characters so that rest starts in column 56; the labels used
// here are shorter than that. For example, " - Maximum number of iterations allowed" has 39
// characters, so it gets 16 spaces.
std::string At_56(const std::string& label, const std::string& rest) {
    return label + std::string(55 - label.size(), ' ') + rest;
}

// Each test starts from freshly reset global tables in US units, and TearDown resets them again so
// no option set here reaches a later test.
class OptionsEcho : public ::testing::Test {
protected:
    void SetUp() override { Start(1); }
    void TearDown() override { Reset_Global_Tables(); }

    // Tests call Start again to switch units: 1 gives the US lines and 2 the SI lines. It resets
    // the tables before filling the keys and options, so a second call discards what the test set
    // earlier.
    static void Start(int units) {
        Reset_Global_Tables();
        Fill_Model_Keys();
        Opt.IUNITS = units;
        Set_Unit_Labels(units);
        Files.Decimal_Mode = "POINT";
        Opt.i_MaxIterations = 100;
        Opt.ConvergenceTolerance = 1.0e-5;
        Opt.MaxDeflectionLimit = 100.0;
        Opt.Num_Pile_Increments = 100;
    }
    // The section's lines after its heading.
    static std::vector<std::string> Body(bool comma = false) {
        // The default tolerance is set by the input stage before the echo.
        auto lines = Capture_Report(
            [] {
                // Runs the input stage's defaulting first, because the echo reads the tolerance
                // after it has been repaired and the note depends on that repair.
                Default_Convergence_Tolerance();
                Write_Program_Options();
            },
            comma);
        // Drops the section heading's five lines, so index 0 is "Computational Options:".
        return std::vector<std::string>(lines.begin() + 5, lines.end());
    }
};

TEST_F(OptionsEcho, BendingStiffnessOnlyRunPrintsOnlyItsOptions) {
    Opt.i_Analysis_Type = Keys.i_Analysis_EI_Only;
    // A zero tolerance still gets defaulted and noted in an EI-only run, which is why the note
    // line appears below.
    Opt.ConvergenceTolerance = 0.0;  // an EI-only input has none
    const std::vector<std::string> want = {
        "Computational Options:",
        " - Compute nonlinear bending properties of pile only",
        "Engineering Units Used for Data Input and Computations:",
        " - US Customary System Units (pounds, feet, inches)",
        "",
        "Output Options:",
        " - Output files use decimal points to denote decimal symbols.",
        " - Print using wide report formats",
        "(Specified convergence tolerance of 0 reset by program to 0.000001 inches)",
        "",
        "",
        "",
        "",
    };
    EXPECT_EQ(Body(), want);
    // The defaulting changes Opt itself as well as the printed text.
    EXPECT_EQ(Opt.ConvergenceTolerance, 0.000001);
}

TEST_F(OptionsEcho, EveryAnalysisOptionOn) {
    Opt.i_Analysis_Type = Keys.i_Analysis_Full;
    Opt.b_LRFD = true;
    Opt.b_Cyclic_Loading = true;
    // 2.9 prints as 2, because the value is truncated rather than rounded.
    Opt.Num_Load_Cycles = 2.9;  // printed truncated
    Opt.b_PY_Modifiers = true;
    Opt.b_Layering_Correction = true;
    Opt.b_Distributed_Load_One = true;
    Opt.b_Distributed_Load_All = true;
    Opt.b_Soil_Movement_One = true;
    Opt.b_Soil_Movement_All = true;
    // The chained assignment turns on all three tip and side resistances at once.
    Opt.b_Tip_Shear = Opt.b_Tip_Moment = Opt.b_Side_Resistance_Moment = true;
    Opt.ib_ComputeKmatrix_1T0F = Opt.b_Compute_Pushover = Opt.b_Compute_Buckling = true;
    // Turning on summary-only swaps the full-length and printing-increment lines for the
    // summary-tables lines; compare the SI test, which leaves this off.
    Opt.b_Summary_Only = true;
    Opt.i_Print_PY_Curves = 1;
    Opt.b_Print_PY_Curves = true;  // as read
    Opt.b_Narrow_Report = true;
    // Only the "decimal commas" option text follows Decimal_Mode. Body() is called without the
    // comma flag, so the numbers below still print with points.
    Files.Decimal_Mode = "COMMA";
    const std::vector<std::string> want = {
        "Computational Options:",
        " - Use Load and Resistance Factors (LRFD) in computations",
        "Engineering Units Used for Data Input and Computations:",
        " - US Customary System Units (pounds, feet, inches)",
        "",
        "Analysis Control Options:",
        At_56(" - Maximum number of iterations allowed", "=          100"),
        At_56(" - Deflection tolerance for convergence", "=   1.0000E-05 in"),
        At_56(" - Maximum allowable deflection", "=     100.0000 in"),
        At_56(" - Number of pile increments", "=          100"),
        "",
        "Loading Type and Number of Cycles of Loading:",
        " - Cyclic loading specified",
        At_56(" - Number of cycles of loading", "=            2 cycles "),
        " - Analysis uses p-y modification factors for p-y curves",
        " - Analysis uses layering correction (Method of Georgiadis)",
        " - Layering correction is not computed if soil above is of same type",
        " - Analysis includes loading by one distributed lateral load acting on pile",
        " - Analysis includes loading by multiple distributed lateral loads acting on pile",
        " - Analysis includes loading by one lateral soil movement profile acting on pile",
        " - Analysis includes loading by multiple lateral soil movement profiles acting on pile",
        " - Analysis includes tip shear resistance for short pile or shaft",
        " - Analysis includes tip moment resistance for short pile or shaft",
        " - Analysis includes side resistance moment for short pile or shaft",
        " - Compute pile-head foundation stiffness matrix  ",
        " - Compute push-over analysis of pile for specified deflections",
        " - Compute buckling analysis of pile for specified loading",
        "",
        "Output Options:",
        " - Output files use decimal commas to denote decimal symbols.",
        " - Report only summary tables of pile-head deflection, maximum bending moment,",
        "   and maximum shear force in output report file.",
        " - p-y curves computed and reported at user-specified depths",
        " - Print using narrow report formats",
        "   (Note: Some output information is omitted from the narrow report formats)",
        "",
        "",
        "",
    };
    EXPECT_EQ(Body(), want);
}

// With SI units the lengths are echoed in metres. The 2.54 limit prints as "2,5400 m" only because
// Body(true) is used below.
TEST_F(OptionsEcho, EveryAnalysisOptionOffInSI) {
    Start(2);
    Opt.ConvergenceTolerance = 2.54e-7;
    Opt.MaxDeflectionLimit = 2.54;
    Opt.b_Layering_Correction = true;
    Opt.b_Same_Soil_Type = true;
    // The printing increment is echoed only on the full-length output path, as "= 10" at column
    // 56.
    Opt.i_PrintIncrement = 10;
    const std::vector<std::string> want = {
        "Computational Options:",
        " - Conventional Analysis",
        "Engineering Units Used for Data Input and Computations:",
        " - International System Units (kilonewtons, meters, millimeters)",
        "",
        "Analysis Control Options:",
        At_56(" - Maximum number of iterations allowed", "=          100"),
        At_56(" - Deflection tolerance for convergence", "=   2,5400E-07 m"),
        At_56(" - Maximum allowable deflection", "=       2,5400 m"),
        At_56(" - Number of pile increments", "=          100"),
        "",
        "Loading Type and Number of Cycles of Loading:",
        " - Static loading specified",
        "",
        " - Use of p-y modification factors for p-y curves not selected",
        " - Analysis uses layering correction (Method of Georgiadis)",
        " - No distributed lateral loads are entered",
        " - Loading by lateral soil movements acting on pile not selected",
        " - Input of shear resistance at the pile tip not selected",
        " - Input of moment resistance at the pile tip not selected",
        " - Input of side resistance moment along pile not selected",
        " - Computation of pile-head foundation stiffness matrix not selected",
        " - Push-over analysis of pile not selected",
        " - Buckling analysis of pile not selected",
        "",
        "Output Options:",
        " - Output files use decimal points to denote decimal symbols.",
        " - Values of pile-head deflection, bending moment, shear force, and ",
        "   soil reaction are printed for full length of pile.",
        At_56(" - Printing Increment (nodal spacing of output points)", "= 10"),
        " - No p-y curves to be computed and reported for user-specified depths",
        " - Print using wide report formats",
        "",
        "",
        "",
    };
    // The comma flag formats the digits with commas, while the option text still reports decimal
    // points because Decimal_Mode stays "POINT".
    EXPECT_EQ(Body(true), want);
}

TEST_F(OptionsEcho, ToleranceNotGivenGetsItsDefaultAndNote) {
    struct Case {
        int units;
        bool comma;
        double tolerance;  // as given
        double repaired;   // a millionth of an inch, also in metres
        std::string note;
    };
    // The second case shows that a negative tolerance is also treated as not given, yet its note
    // still says "of 0". In SI the default is a millionth of an inch in metres: 0.0254 × 0.000001
    // = 2.54E-08.
    const Case cases[] = {
        {1, false, 0.0, 0.000001,
         "(Specified convergence tolerance of 0 reset by program to 0.000001 inches)"},
        {1, true, -1.0, 0.000001,
         "(Specified convergence tolerance of 0 reset by program to 0,000001 inches)"},
        {2, false, 0.0, 0.0254 * 0.000001,
         "(Specified convergence tolerance of 0 reset by program to 2.54E-08 meters)"},
        {2, true, 0.0, 0.0254 * 0.000001,
         "(Specified convergence tolerance of 0 reset by program to 2,54E-08 meters)"},
    };
    for (const Case& c : cases) {
        Start(c.units);
        Opt.ConvergenceTolerance = c.tolerance;
        const auto body = Body(c.comma);
        SCOPED_TRACE(c.note);
        // This uses a near-equality check because the SI default is a computed product rather than
        // a literal.
        EXPECT_DOUBLE_EQ(Opt.ConvergenceTolerance, c.repaired);
        // The note follows the report-width line, then four empty lines.
        ASSERT_GE(body.size(), 5u);
        EXPECT_EQ(body[body.size() - 5], c.note);
        EXPECT_EQ(body[body.size() - 6], " - Print using wide report formats");
        // The value line shows the tolerance as given.
        std::string given = c.tolerance == 0.0 ? "  0.0000E+00" : " -1.0000E+00";
        // Index 3 is the decimal mark in both strings: "  0.0000E+00" and " -1.0000E+00" each have
        // it after three leading characters.
        if (c.comma) given[3] = ',';
        // The tolerance line is index 7: heading, analysis type, units heading, units, blank,
        // control heading, iterations, then tolerance.
        EXPECT_EQ(Find_Line(body, At_56(" - Deflection tolerance for convergence",
                                        "= " + given + (c.units == 1 ? " in" : " m"))),
                  7);
    }
    // A positive tolerance is kept and gets no note.
    Start(1);
    // A positive tolerance, however small, passes through the defaulting unchanged.
    Opt.ConvergenceTolerance = 1.0e-10;
    const auto body = Body();
    EXPECT_EQ(Opt.ConvergenceTolerance, 1.0e-10);
    // Without the note, only three empty lines follow the width line, so that line sits 4 from the
    // end.
    EXPECT_EQ(body[body.size() - 4], " - Print using wide report formats");
}

} // namespace
} // namespace quarn::test
