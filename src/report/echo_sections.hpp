// The sections of the input echo, in the order Write_Input_Echo calls them,
// and the clock that dates the report. Every section reads the input tables
// as the reader left them, in the input units, and writes the report; those
// that check their data also write the runtime message file and may record
// an input error.
#pragma once

#include <string_view>

namespace quarn {

// Title block, banner and the list of the run's files (report and runtime
// message file).
void Write_Report_Title_Block();
// "Date and Time of Analysis", from the report clock.
void Write_Date_And_Time();
// A text of up to 256 characters in lines of 80: the first always, the
// others only when not blank.
void Write_Wrapped_Text_80(std::string_view text);

void Write_Problem_Title();
// Also sets a convergence tolerance that is not positive to its default.
void Write_Program_Options();
void Write_Stiffness_Controls();
void Write_Pushover_Controls();
void Write_Buckling_Controls();
void Write_Slope_And_Batter();
void Write_PY_Modifiers();
// The soil-movement sections its two flags ask for.
void Write_Soil_Movements();
// Cyclic loading, with input error 28 on the number of cycles.
void Write_Cyclic_Loading_Type();
void Write_Static_Loading_Type();
// The distributed-load sections its two flags ask for.
void Write_Distributed_Loads();
void Write_Pile_Head_Loading();
// Tip curves: input error 50 on their x-values.
void Write_Tip_Shear_Curve();
void Write_Tip_Moment_Curve();
void Write_Side_Resistance_Data();
// Keeps the accepted depths and sets the p-y print switch; input errors 29
// and 30.
void Write_PY_Output_Depths();

// The local date and time the report is dated with; month 0 when the clock
// cannot be read.
struct ReportClock {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
using ReportClockReader = ReportClock (*)();

// Replaces the clock (tests give a fixed date); nullptr restores the local
// time of the machine.
void Set_Report_Clock(ReportClockReader reader);

} // namespace quarn
