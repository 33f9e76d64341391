// The pile buckling analysis: the axial thrust is stepped from a minimum to
// a maximum compression load under a fixed head shear; a hyperbola fitted to
// the thrust against the growth of the head deflection estimates the load at
// which the deflection grows without bound.
#pragma once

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

// The hyperbola T = U/(b + aU) + T(1), U = y - y(1), fitted to the stored
// points up to the first change of sign of the head deflection.
struct BucklingFit {
    int points = 0;          // m', the points the fit may use
    bool fitted = false;     // three points or more, two with distinct weights' abscissas
    bool asymptote = false;  // a > 0: the hyperbola levels off at Pcr
    double a = 0.0, b = 0.0, r2 = 0.0, pcr = 0.0;
    double peak = 0.0;       // T(m'), the largest thrust of those points
    double capacity = 0.0;   // the buckling capacity reported
};

BucklingFit Fit_Buckling_Hyperbola();

// A trial that converged to a value that is not a finite number.
struct BucklingNotFinite {
    int trial = 0;          // 0: every trial run was finite
    const char* what = "";  // the value, as the message names it
    int node = 0;           // its node, 0 for a value of the trial itself
};

// The report section and the records "Line 17a" and "Line 18" of the
// stored points; with none, Runtime Error 47. After a trial `bad` that is
// not finite, or with a fit whose values are not, Runtime Error 63 in place
// of the points.
void Write_Buckling_Results(const BucklingNotFinite& bad = {});

} // namespace quarn
