// The report sections and plot records of the analysis modes, from the
// tables their runs filled; the run stages and the load-case loop call them
// after each mode.
#pragma once

namespace quarn {

// The study of pile-head deflection against pile length of load case c.
void Write_Length_Study(int c);
// The pile-head stiffness matrix from the terms of the stiffness runs.
void Write_Pile_Head_Stiffness_Matrix();
// The pushover's report section and records "Line 16", "Line 17" and
// "Line 17a", after every step has converged.
void Write_Pushover_Results();
// The buckling analysis's report section and records "Line 17a" and
// "Line 18" of the stored points; with none, runtime error 47. After a trial
// that is not finite, or with a fit whose values are not, runtime error 63
// in place of the points.
void Write_Buckling_Results();

} // namespace quarn
