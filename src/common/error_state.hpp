// The run's error number and position counters. Errors travel through
// i_ErrorNumber, not by unwinding: a routine that meets an error writes its
// message box, calls Stop_On_Error and returns; every caller tests Failed()
// after each call that can fail and returns in turn.
#pragma once

#include <string>
#include <string_view>

namespace quarn {

// While the input data file is read, the number of its line read last (0
// before the first): an input error raised then names that line on the
// report, after the stop line, and on the runtime message file, whatever
// stage wrote the box. nullptr when no file is being read.
using InputLineSource = int (*)();

struct ErrorState {
    int i_ErrorNumber = 0;            // 0, 100 + n input error, 200 + n runtime error, 999 internal
    int i_Section = 0;                // pile section being analysed
    int i_Current_Load_Case = 0;      // load case being solved
    int i_Distributed_Load_Case = 0;  // profile of distributed loads in use
    int i_CaseCounterA = 0;           // number of load cases of the run
    int i_StiffnessCase = 0;          // run of the pile-head stiffness matrix
    int i_NodeMaxMomentImbalance = 0; // node of the largest moment imbalance
    int i_NodeMaxForceImbalance = 0;  // node of the largest force imbalance
    InputLineSource Input_Line = nullptr; // the reader's line, while the file is read
};

inline ErrorState Err;

// True once an error has ended the run (or the current load case).
inline bool Failed() { return Err.i_ErrorNumber > 0; }

// Records `number` as the error of the run and writes the report's stop line
// naming `code` ("INP00025", "RUN00017"); 999 writes no line.
void Stop_On_Error(std::string_view code, int number);

void Set_Input_Line_Source(InputLineSource source);

// The line an input error raised while the file is read names after its
// box; the first words are what a reader of the outputs looks for.
inline constexpr const char* kInputLineNote = "The error was found reading line ";

// "INP000nn" for input error n, "RUN000nn" for runtime error n.
std::string Input_Error_Code(int n);
std::string Runtime_Error_Code(int n);

// The error stop of input error n (code "INP000nn", result 100 + n) and of
// runtime error n ("RUN000nn", 200 + n); n from common/error_numbers.hpp.
void Stop_On_Input_Error(int n);
void Stop_On_Runtime_Error(int n);

} // namespace quarn
