// Counts and clocks of one call that decide its end message and run times.
#pragma once

namespace quarn {

struct RunCounts {
    int Num_Cases_Attempted = 0;  // active load cases begun
    int Num_Cases_Converged = 0;  // load cases whose iteration converged
    double Start_Time = 0.0;      // wall clock at the start of the call, seconds
    double Section_Clock = 0.0;   // wall clock when the last section pass ended
    double Kept_Pile_Length = 0.0;// pile length each load case starts from
    int Status = 0;               // result when no error ended the run
    bool b_EI_Only_Run = false;   // the bending-stiffness-only stage ran
    bool b_Input_Read = false;    // the signature was accepted and the input read
    bool b_Units_Converted = false; // the input is in the units of computation
};

inline RunCounts Counts;

// Wall-clock seconds, millisecond resolution or better.
double Wall_Seconds();

} // namespace quarn
