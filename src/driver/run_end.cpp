// The closing lines of every call, the run times and the result code.
#include <string>

#include "common/error_state.hpp"
#include "common/fixed_text.hpp"
#include "common/output_unit.hpp"
#include "common/run_counts.hpp"
#include "common/warning_register.hpp"
#include "driver/run_driver.hpp"
#include "input/input_file.hpp"

namespace quarn {

namespace {

// A line on the runtime message file and then on the report, each with an
// empty line before and after it.
void Message_And_Report_Line(const std::string& text) {
    for (OutputUnit* u : {&Unit8, &Unit6}) {
        u->End_Line();
        u->Line(text);
        u->End_Line();
    }
}

// t in F15.3, left-adjusted and trimmed.
std::string Seconds_Text(double t) {
    return std::string(Trim_Both(Render(F(t, 15, 3), Unit8.Decimal())));
}

// Runtime error of this implementation: a run that would end without an
// error wrote a value that is not a finite number to its report or plot
// file. Whatever gave it, such a run has no result to trust.
constexpr int kRuntimeErrorNonFiniteOutput = 64;

void Raise_Non_Finite_Output(int count) {
    for (OutputUnit* u : {&Unit8, &Unit6}) {
        u->End_Line();
        u->Line("**** Runtime Error No. ", I0(kRuntimeErrorNonFiniteOutput), " ****");
        u->End_Line();
        u->Line("Problem:  ", I0(count), count == 1 ? " value" : " values",
                " of the output report or the plot file", count == 1 ? " is" : " are",
                " not a finite number");
        u->Line("          (printed as Infinity or NaN). The results of this run are not valid.");
        u->Line("Solution: Check the input values of the pile, the sections, the soil and the");
        u->Line("          loading for values out of all proportion.");
    }
    Stop_On_Error(Runtime_Error_Code(kRuntimeErrorNonFiniteOutput), 200 + kRuntimeErrorNonFiniteOutput);
}

} // namespace

std::int32_t Close_Run() {
    // Never a normal end, or a warning, with Infinity or NaN in the results.
    const int non_finite = Unit6.Non_Finite_Count() + Unit7.Non_Finite_Count();
    if (Err.i_ErrorNumber == 0 && non_finite > 0) Raise_Non_Finite_Output(non_finite);
    const int n = Err.i_ErrorNumber;
    if (n >= 100 && n <= 199)
        Message_And_Report_Line("The analysis ended due to input error No. " + Format_I0(n - 100) + ".");
    else if (n >= 200 && n <= 299)
        Message_And_Report_Line("The analysis ended due to runtime error No. " + Format_I0(n - 200) +
                                ".");

    if (Warn.Num_Warnings > 0) {
        Unit8.End_Line();
        Unit8.End_Line();
        Unit8.Line("The analysis ended with one or more warning messages. See the output report "
                   "file for more details.");
        Unit8.End_Line();
        Unit8.End_Line();
        Write_Warning_Summary();
        if (Warn.Num_Warnings == 1) {
            for (int k = 1; k <= kMaxWarningNumber; ++k)
                if (Warn.i_WarningCount(k) > 0) Counts.Status = -k;
        } else if (Warn.Num_Warnings > 1) {
            Counts.Status = -300;
        }
    }

    if (Err.i_ErrorNumber == 0) {
        // A pile analysis that attempted no load case analysed nothing, even
        // when the input holds no load case at all.
        if (!Counts.b_EI_Only_Run && Counts.Num_Cases_Attempted == 0) {
            Message_And_Report_Line("No analysis was performed. ");
            Counts.Status = -502;
        } else if (Counts.Num_Cases_Converged == Err.i_CaseCounterA) {
            Message_And_Report_Line("The analysis ended normally. ");
        } else if (Counts.Num_Cases_Attempted == 0) {
            Message_And_Report_Line("No analysis was performed. ");
            Counts.Status = -502;
        } else if (Counts.Num_Cases_Attempted == Counts.Num_Cases_Converged) {
            Message_And_Report_Line("The analysis ended normally. ");
        } else {
            Message_And_Report_Line("The analysis ended with one or more load cases with no solution. ");
            Counts.Status = -500;
        }
    }

    const double now = Wall_Seconds();
    Unit8.Line("Runtime in moment-curvature computations = ",
               Seconds_Text(Counts.Section_Clock - Counts.Start_Time), " seconds");
    Unit8.Line("Total runtime for analysis               = ", Seconds_Text(now - Counts.Start_Time),
               " seconds");

    Unit5.Close();
    Unit6.Close();
    Unit7.Close();
    Unit8.Close();
    return Err.i_ErrorNumber > 0 ? Err.i_ErrorNumber : Counts.Status;
}

} // namespace quarn
