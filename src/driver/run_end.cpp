// The closing lines of every call, the run times and the result code.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/error_numbers.hpp"
#include "common/error_state.hpp"
#include "common/fixed_text.hpp"
#include "common/load_tables.hpp"
#include "common/message_box.hpp"
#include "common/option_block.hpp"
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

// An option line is matched exactly and a misspelt one is skipped, so a file
// whose UseLRFD YES line is mistyped reads its LRFD sections and analyses
// none of them: the nothing analysed is then said to come from there.
void Write_Unused_LRFD_Note() {
    if (Opt.b_LRFD || (LRFD_Load_Count() == 0 && LRFD_Combination_Count() == 0)) return;
    for (OutputUnit* u : {&Unit8, &Unit6}) {
        u->End_Line();
        u->Line("The LRFD loads and load combinations of the input were read but not used:");
        u->Line("LRFD combinations are analysed only under the option line UseLRFD YES");
        u->Line("(written exactly so, with one blank), which the OPTIONS section lacks.");
    }
}

// t in F15.3, left-adjusted and trimmed.
std::string Seconds_Text(double t) {
    return std::string(Trim_Both(Render(F(t, 15, 3), Unit8.Decimal())));
}

void Raise_Non_Finite_Output(int count) {
    for (OutputUnit* u : {&Unit8, &Unit6}) {
        u->End_Line();
        u->Line(Runtime_Error_Title(kRuntimeErrorNonFiniteOutput));
        u->End_Line();
        u->Line("Problem:  ", I0(count), count == 1 ? " value" : " values",
                " of the output report or the plot file", count == 1 ? " is" : " are",
                " not a finite number");
        u->Line("          (printed as Infinity or NaN). The results of this run are not valid.");
        u->Line("Solution: Check the input values of the pile, the sections, the soil and the");
        u->Line("          loading for values out of all proportion.");
    }
    Stop_On_Runtime_Error(kRuntimeErrorNonFiniteOutput);
}

OutputUnit* const kOutputs[3] = {&Unit6, &Unit7, &Unit8};

// Raises runtime error 65 for the output files that failed and are not named
// yet (`named` is per unit of kOutputs). Its box goes on standard error and
// on those of the log and the report that are still open and whole; a file
// that failed may be either of them.
void Raise_Output_Write_Failure(bool named[3]) {
    std::vector<std::string> files;
    for (int i = 0; i < 3; ++i) {
        if (!kOutputs[i]->Write_Failed() || named[i]) continue;
        named[i] = true;
        files.push_back("          " + kOutputs[i]->Failed_Path() + ": " +
                        std::strerror(kOutputs[i]->Failed_Errno()));
    }
    if (files.empty()) return;

    std::vector<std::string> lines = {
        "Problem:  An output file could not be written in full (a write, flush or close",
        "          failed: a full disk, a file size limit). The outputs of this run are",
        files.size() == 1 ? "          incomplete. The file that failed:"
                          : "          incomplete. The files that failed:"};
    lines.insert(lines.end(), files.begin(), files.end());
    const int before = Err.i_ErrorNumber;
    if (Is_Input_Result(before))
        lines.push_back("          The analysis had already ended due to input error No. " +
                        Format_I0(Error_Of_Result(before)) + ".");
    else if (Is_Runtime_Result(before) && before != Runtime_Result(kRuntimeErrorOutputWrite))
        lines.push_back("          The analysis had already ended due to runtime error No. " +
                        Format_I0(Error_Of_Result(before)) + ".");
    else if (before == kInternalErrorResult)
        lines.push_back("          The analysis had already ended due to an internal error.");
    lines.push_back("Solution: Free space on the disk, or raise the limit on the size of a file,");
    lines.push_back("          and run the analysis again.");

    for (OutputUnit* u : {&Unit8, &Unit6}) {
        if (!u->Is_Open() || u->Write_Failed()) continue;
        u->End_Line();
        u->Line(Runtime_Error_Title(kRuntimeErrorOutputWrite));
        u->End_Line();
        for (const std::string& l : lines) u->Line(l);
    }
    std::fputs("\n", stderr);
    std::fprintf(stderr, "**** Runtime Error No. %s ****\n\n", Format_I0(kRuntimeErrorOutputWrite).c_str());
    for (const std::string& l : lines) std::fprintf(stderr, "%s\n", l.c_str());
    std::fflush(stderr);
    if (before != Runtime_Result(kRuntimeErrorOutputWrite))
        Stop_On_Runtime_Error(kRuntimeErrorOutputWrite);
}

// Hands what the three outputs buffered to their files, so that a failure
// shows now, while the others can still carry its message.
void Flush_Outputs() {
    for (OutputUnit* u : kOutputs) u->Flush();
}

} // namespace

void Write_Ended_Due_To_Error() {
    const int n = Err.i_ErrorNumber;
    if (Is_Input_Result(n))
        Message_And_Report_Line("The analysis ended due to input error No. " +
                                Format_I0(Error_Of_Result(n)) + ".");
    else if (Is_Runtime_Result(n))
        Message_And_Report_Line("The analysis ended due to runtime error No. " +
                                Format_I0(Error_Of_Result(n)) + ".");
}

void Clear_Output_Write_Failures() {
    for (OutputUnit* u : kOutputs) u->Clear_Write_Failure();
}

std::int32_t Close_Run() {
    // Never a normal end, or a warning, with Infinity or NaN in the results.
    const int non_finite = Unit6.Non_Finite_Count() + Unit7.Non_Finite_Count();
    if (Err.i_ErrorNumber == 0 && non_finite > 0) Raise_Non_Finite_Output(non_finite);
    // A file cut short is found before the closing lines, so that they
    // name the error; one that fails on the closing lines or at its close is
    // named on what is left: the other files, or standard error alone.
    bool named[3] = {false, false, false};
    Flush_Outputs();
    Raise_Output_Write_Failure(named);
    Write_Ended_Due_To_Error();

    // The warnings' status: minus the one number counted, or that of several.
    const int warned = Distinct_Warning_Numbers();
    if (warned > 0) {
        Unit8.End_Line();
        Unit8.End_Line();
        Unit8.Line("The analysis ended with one or more warning messages. See the output report "
                   "file for more details.");
        Unit8.End_Line();
        Unit8.End_Line();
        Write_Warning_Summary();
        if (warned == 1) {
            for (int k = 1; k <= kMaxWarningNumber; ++k)
                if (Warn.i_WarningCount(k) > 0) Counts.Status = -k;
        } else {
            Counts.Status = kResultSeveralWarnings;
        }
    }

    if (Err.i_ErrorNumber == 0) {
        // A pile analysis that attempted no load case analysed nothing, even
        // when the input holds no load case at all.
        if (!Counts.b_EI_Only_Run && Counts.Num_Cases_Attempted == 0) {
            Write_Unused_LRFD_Note();
            Message_And_Report_Line("No analysis was performed. ");
            Counts.Status = kResultNoAnalysis;
        } else if (Counts.Num_Cases_Converged == Err.i_CaseCounterA) {
            Message_And_Report_Line("The analysis ended normally. ");
        } else if (Counts.Num_Cases_Attempted == 0) {
            Message_And_Report_Line("No analysis was performed. ");
            Counts.Status = kResultNoAnalysis;
        } else if (Counts.Num_Cases_Attempted == Counts.Num_Cases_Converged) {
            Message_And_Report_Line("The analysis ended normally. ");
        } else {
            Message_And_Report_Line("The analysis ended with one or more load cases with no solution. ");
            Counts.Status = kResultNoSolution;
        }
    }

    const double now = Wall_Seconds();
    Unit8.Line("Runtime in moment-curvature computations = ",
               Seconds_Text(Counts.Section_Clock - Counts.Start_Time), " seconds");
    Unit8.Line("Total runtime for analysis               = ", Seconds_Text(now - Counts.Start_Time),
               " seconds");

    Flush_Outputs();
    Raise_Output_Write_Failure(named);
    Unit5.Close();
    Unit6.Close();
    Unit7.Close();
    Unit8.Close();
    Raise_Output_Write_Failure(named);
    return Err.i_ErrorNumber > 0 ? Err.i_ErrorNumber : Counts.Status;
}

} // namespace quarn
