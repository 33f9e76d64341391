// The pile buckling analysis: the axial thrust is stepped from a minimum to
// a maximum compression load under a fixed head shear; a hyperbola fitted to
// the thrust against the growth of the head deflection estimates the load at
// which the deflection grows without bound. (The fit and the verdicts are
// kept in Buckling, common/mode_results.hpp.)
#pragma once

#include "common/mode_results.hpp"

namespace quarn {

// Number of trials: the input's count clamped to the results table.
int Buckling_Trial_Count();

// Thrust of trial k of n between the minimum and the maximum load; a single
// trial runs at the minimum load.
double Buckling_Trial_Thrust(int k, int n);

// Reduces the minimum and maximum loads to the axial compression capacity
// of pile section 1 when that section has one (types below 11), with the
// report's warning and warning 356.
void Limit_Buckling_Loads_To_Capacity();

// Stores the converged trial at thrust `thrust` as the next point: the head
// deflection, the signed moment and shear of largest magnitude and the head
// shear, from a sweep over the nodes.
void Store_Buckling_Point(double thrust);

// The hyperbola of BucklingFit, fitted to the stored points.
BucklingFit Fit_Buckling_Hyperbola();

// Keeps what the report shows of the analysis in Buckling: the trial `bad`
// that is not finite, if any; otherwise, with points, the fit, the name of
// its first value that is not finite (if any), and else Pcr, a and b. A
// trial or fit that is not finite records runtime error 63, no point 47.
void Conclude_Buckling_Analysis(const BucklingNotFinite& bad);

} // namespace quarn
