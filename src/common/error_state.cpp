// The error stop.
#include "common/error_state.hpp"

#include <string>

#include "common/error_numbers.hpp"
#include "common/message_box.hpp"
#include "common/output_unit.hpp"

namespace quarn {

std::string Input_Error_Code(int n) { return "INP" + Format_I(n, 5, 5); }
std::string Runtime_Error_Code(int n) { return "RUN" + Format_I(n, 5, 5); }

void Stop_On_Input_Error(int n) { Stop_On_Error(Input_Error_Code(n), Input_Result(n)); }
void Stop_On_Runtime_Error(int n) { Stop_On_Error(Runtime_Error_Code(n), Runtime_Result(n)); }

namespace {

// An input error met while the file is read concerns the line read last:
// its number follows the box on the runtime message file, and the stop
// line on the report. The read failures (a value of the wrong kind, the end
// of the file) name their line in the box itself.
void Write_Input_Line_Note(int number) {
    if (Err.Input_Line == nullptr) return;
    const int n = Error_Of_Result(number);
    if (n == kInputErrorBadValue || n == kInputErrorEndOfFile) return;
    const int line = Err.Input_Line();
    if (line <= 0) return;
    for (OutputUnit* u : {&Unit6, &Unit8}) u->Line(kInputLineNote, Format_I0(line), " of the input data file.");
}

} // namespace

void Set_Input_Line_Source(InputLineSource source) { Err.Input_Line = source; }

void Stop_On_Error(std::string_view code, int number) {
    if (Is_Input_Result(number)) {
        Unit6.End_Line();
        Unit6.End_Line();
        Unit6.Line("Quarn ended prematurely due to input error number ", code);
        Write_Input_Line_Note(number);
    } else if (Is_Runtime_Result(number)) {
        Unit6.End_Line();
        Unit6.End_Line();
        Unit6.Line("Quarn ended prematurely due to runtime error number ", code);
    }
    if (number == Input_Result(kInputErrorEmptyInput)) {
        Unit6.End_Line();
        Unit6.Line(Input_Error_Title(kInputErrorEmptyInput));
        Unit6.End_Line();
        Unit6.Line("Length of input file is 0 bytes. No analysis can be performed.");
    }
    Err.i_ErrorNumber = number;
}

} // namespace quarn
