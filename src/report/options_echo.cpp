// "Program Options and Settings": one line per option of the run, worded by
// its state, and a note on the default of a convergence tolerance that was
// not given.

#include "common/model_keys.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/report_primitives.hpp"
#include "common/run_files.hpp"
#include "common/unit_constants.hpp"
#include "common/unit_labels.hpp"
#include "report/echo_format.hpp"
#include "report/echo_sections.hpp"

namespace quarn {

namespace {

// Writes one of two fixed texts by a flag, for options that get a line whether they are on or off.
void Line_If(bool on, const char* yes, const char* no) { Unit6.Line(on ? yes : no); }

// Writes the analysis controls, the loading type and one line per load or resistance option, and
// ends with a blank line; Write_Program_Options calls it only when the run is not EI-only.
void Write_Analysis_Controls() {
    // The tolerance as the input gave it; a default is noted below.
    const double tolerance =
        Opt.b_Tolerance_Defaulted ? Opt.ConvergenceToleranceGiven : Opt.ConvergenceTolerance;
    Unit6.Line("Analysis Control Options:");
    Unit6.Line(" - Maximum number of iterations allowed", T(56), "= ", I(Opt.i_MaxIterations, 12));
    // When the tolerance was defaulted, this line shows the given value and the reset value
    // appears only in the note at the end of Write_Program_Options.
    Unit6.Line(" - Deflection tolerance for convergence", T(56), "= ", ES(tolerance, 12, 4), " ",
               Units.Unit_Length.trimmed());
    Unit6.Line(" - Maximum allowable deflection", T(56), "= ", F_Held(Opt.MaxDeflectionLimit, 12, 4), " ",
               Units.Unit_Length.trimmed());
    Unit6.Line(" - Number of pile increments", T(56), "= ", I(Opt.Num_Pile_Increments, 12));
    Unit6.End_Line();

    Unit6.Line("Loading Type and Number of Cycles of Loading:");
    // The cycle count is printed through Cycles_As_Integer. The cyclic branch adds no blank line,
    // while the static branch follows its line with one.
    if (Opt.b_Cyclic_Loading) {
        Unit6.Line(" - Cyclic loading specified");
        Unit6.Line(" - Number of cycles of loading", T(56), "= ",
                   I(Cycles_As_Integer(Opt.Num_Load_Cycles), 12), " cycles ");
    } else {
        Unit6.Line(" - Static loading specified");
        Unit6.End_Line();
    }

    Line_If(Opt.b_PY_Modifiers, " - Analysis uses p-y modification factors for p-y curves",
            " - Use of p-y modification factors for p-y curves not selected");
    // The second layering line depends on b_Same_Soil_Type being false, and it prints only when
    // the layering correction is on.
    if (Opt.b_Layering_Correction) {
        Unit6.Line(" - Analysis uses layering correction (Method of Georgiadis)");
        if (!Opt.b_Same_Soil_Type)
            Unit6.Line(" - Layering correction is not computed if soil above is of same type");
    } else {
        Unit6.Line(" - Use of layering correction not selected");
    }
    // The one-load and all-loads flags are checked separately, so both lines can print; the "none"
    // line appears only when neither flag is set.
    if (Opt.b_Distributed_Load_One)
        Unit6.Line(" - Analysis includes loading by one distributed lateral load acting on pile");
    if (Opt.b_Distributed_Load_All)
        Unit6.Line(" - Analysis includes loading by multiple distributed lateral loads acting on pile");
    if (!Opt.b_Distributed_Load_One && !Opt.b_Distributed_Load_All)
        Unit6.Line(" - No distributed lateral loads are entered");
    // Soil movement uses the same rule: each flag has its own line, and the "not selected" line
    // appears only when neither is set.
    if (Opt.b_Soil_Movement_One)
        Unit6.Line(" - Analysis includes loading by one lateral soil movement profile acting on pile");
    if (Opt.b_Soil_Movement_All)
        Unit6.Line(
            " - Analysis includes loading by multiple lateral soil movement profiles acting on pile");
    if (!Opt.b_Soil_Movement_One && !Opt.b_Soil_Movement_All)
        Unit6.Line(" - Loading by lateral soil movements acting on pile not selected");
    Line_If(Opt.b_Tip_Shear, " - Analysis includes tip shear resistance for short pile or shaft",
            " - Input of shear resistance at the pile tip not selected");
    Line_If(Opt.b_Tip_Moment, " - Analysis includes tip moment resistance for short pile or shaft",
            " - Input of moment resistance at the pile tip not selected");
    Line_If(Opt.b_Side_Resistance_Moment,
            " - Analysis includes side resistance moment for short pile or shaft",
            " - Input of side resistance moment along pile not selected");
    // The "on" text keeps its two trailing blanks.
    Line_If(Opt.ib_ComputeKmatrix_1T0F, " - Compute pile-head foundation stiffness matrix  ",
            " - Computation of pile-head foundation stiffness matrix not selected");
    Line_If(Opt.b_Compute_Pushover, " - Compute push-over analysis of pile for specified deflections",
            " - Push-over analysis of pile not selected");
    Line_If(Opt.b_Compute_Buckling, " - Compute buckling analysis of pile for specified loading",
            " - Buckling analysis of pile not selected");
    Unit6.End_Line();
}

} // namespace

// Writes the options echo in this order: heading, computational options, units, the analysis
// controls unless EI-only, output options, the defaulted-tolerance note, then three blank lines.
void Write_Program_Options() {
    const bool ei_only = Opt.i_Analysis_Type == Keys.i_Analysis_EI_Only;
    Write_Section_Heading("Program Options and Settings");

    Unit6.Line("Computational Options:");
    // "Conventional" prints only when the run is neither LRFD nor EI-only; a run with both LRFD
    // and EI-only set gets both of their lines.
    if (!Opt.b_LRFD && !ei_only) Unit6.Line(" - Conventional Analysis");
    if (Opt.b_LRFD) Unit6.Line(" - Use Load and Resistance Factors (LRFD) in computations");
    if (ei_only) Unit6.Line(" - Compute nonlinear bending properties of pile only");

    Unit6.Line("Engineering Units Used for Data Input and Computations:");
    // A run that is neither US nor SI gets no units line and no blank line after the units
    // heading.
    if (US_Run()) {
        Unit6.Line(" - US Customary System Units (pounds, feet, inches)");
        Unit6.End_Line();
    } else if (SI_Run()) {
        Unit6.Line(" - International System Units (kilonewtons, meters, millimeters)");
        Unit6.End_Line();
    }

    if (!ei_only) Write_Analysis_Controls();

    Unit6.Line("Output Options:");
    // Only a mode equal to exactly "COMMA" selects the decimal-comma text; any other value prints
    // the decimal-point text.
    Line_If(Files.Decimal_Mode == "COMMA",
            " - Output files use decimal commas to denote decimal symbols.",
            " - Output files use decimal points to denote decimal symbols.");
    // EI-only runs skip the summary, printing-increment and p-y lines, but they still get the
    // report-width line below.
    if (!ei_only) {
        if (Opt.b_Summary_Only) {
            Unit6.Line(" - Report only summary tables of pile-head deflection, maximum bending moment,");
            Unit6.Line("   and maximum shear force in output report file.");
        } else {
            Unit6.Line(" - Values of pile-head deflection, bending moment, shear force, and ");
            Unit6.Line("   soil reaction are printed for full length of pile.");
            Unit6.Line(" - Printing Increment (nodal spacing of output points)", T(56), "= ",
                       I0(Opt.i_PrintIncrement));
        }
        Line_If(Opt.b_Print_PY_Curves,
                " - p-y curves computed and reported at user-specified depths",
                " - No p-y curves to be computed and reported for user-specified depths");
    }
    if (Opt.b_Narrow_Report) {
        Unit6.Line(" - Print using narrow report formats");
        Unit6.Line("   (Note: Some output information is omitted from the narrow report formats)");
    } else {
        Unit6.Line(" - Print using wide report formats");
    }

    // The note shows the reset tolerance: in US runs as fixed 8.6 in inches, otherwise in exponent
    // form 8.2 in meters. The controls line above shows the given value instead.
    if (Opt.b_Tolerance_Defaulted) {
        if (US_Run())
            Unit6.Line("(Specified convergence tolerance of 0 reset by program to ",
                       F(Opt.ConvergenceTolerance, 8, 6), " inches)");
        else
            Unit6.Line("(Specified convergence tolerance of 0 reset by program to ",
                       ES(Opt.ConvergenceTolerance, 8, 2), " meters)");
        Unit6.End_Line();
    }
    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.End_Line();
}

} // namespace quarn
