// What the clay p-y models (soft clay with and without J, stiff clay with
// and without free water) share, and the coefficients of the stiff clay
// criterion that the layering correction reads too.
#pragma once

#include <cstdint>

#include "common/error_numbers.hpp"
#include "soil/py_dispatch.hpp"

namespace quarn {

// J of the soft clay criterion: fixed for "SoftClay", and what the
// layering correction takes where a "SoftClyJ" layer gives none.
constexpr double DefaultJFactor = 0.5;

// Empirical coefficients of the stiff clay criterion with free water
// against a = equivalent depth / pile width: As for static, Ac for cyclic
// loading.
double fn_StiffClayAs(double a);
double fn_StiffClayAc(double a);

// The ultimate resistance of stiff clay with free water at depth z below
// the ground for a pile of width b: the wedge near the surface,
// 2 ca b + 2.83 ca z + gamma b z with ca the mean cohesion above z (times
// the sloping-ground factor F), bounded by the flow around the pile,
// 11 c b with c the cohesion at z; a point without cohesion resists
// nothing. pu is the residual resistance the static or cyclic curve falls
// to: pc times a factor of As and Ac at z / b. The model's curves, the
// layering correction's integral and its equivalent depth all take it.
//
// The static factor holds 0.5 sqrt(6 As). The curve writes it so, which
// meets its third segment exactly at 18 As y50; the layering correction
// takes sqrt(1.5) to the ten digits the criterion prints, 1.224744872, and
// its equivalent depths and integrals keep the values they always had.
enum class StiffClayRoot { Curve, Rounded };
struct StiffClayWaterResistance {
    double As = 0.0, Ac = 0.0;
    double pct = 0.0;  // the wedge, before the factor
    double pcd = 0.0;  // the flow around the pile
    double pc = 0.0;   // the smaller of the two
    double pu = 0.0;   // the residual resistance
};
StiffClayWaterResistance Stiff_Clay_Water_Resistance(double ca, double c, double gamma, double z, double b,
                                                     bool cyclic, StiffClayRoot root, double F = 1.0);

// ---- shared by the clay model routines --------------------------------------

// Cohesion below this is no cohesion: the first node of a layer may have it
// (a profile starting at zero strength), and then resists nothing.
constexpr double kNoCohesion = 1e-10;

// The soft-clay form min(c b (3 + gamma z / c + J z / b), 9 c b); a point
// without cohesion resists nothing (the limit of the form as c goes to 0).
double Soft_Clay_Form(double c, double b, double gamma, double z, double J);

// Cyclic soft clay: the static resistance times 0.72, reduced linearly above
// the transition depth x_r.
double Cyclic_Soft_Clay(double p, double z, double x_r);

// Raises input error 59 for the run's slope-minus-batter angle when it is
// 45 degrees or more either way. True when the error was raised.
bool Clay_Slope_Angle_Out_Of_Range();

// The equivalent depth below the ground surface that replaces z in the
// ultimate resistance of layer L; `above_head` is the depth below which a
// layer bottom counts as lying above the pile head.
double Clay_Equivalent_Depth(int L, const PYNode& f, double above_head);

// The signed deflection that picks the side of a curve on sloping ground:
// the node's deflection (less the soil movement when the direction option
// asks for it), or +1 and -1 for sides 1 and 2 of a printed curve.
double Clay_Signed_Deflection(const PYNode& f, int side);

// Sloping-ground factors at the effective slope angle theta: F1 on the side
// the slope falls towards, F2 on the other. `half_root2` is 1/sqrt(2) to the
// digits the criterion was published with.
struct ClaySlopeFactors {
    double F1 = 1.0;
    double F2 = 1.0;
};
ClaySlopeFactors Clay_Slope_Factors(double theta, double half_root2);

// The stiff clay rule for the factor of one curve: a deflection of 0 counts
// as negative, and exactly 1e-20 in the deflection or the angle gives 1.
double Stiff_Clay_Slope_Factor(double D, double theta, const ClaySlopeFactors& s);

// Number of load cycles as the whole number a report line shows.
std::int64_t Clay_Whole_Cycles(double cycles);

// Report lines of a clay block: the ground slope, pile batter and effective
// slope angles in degrees and, for a two-sided curve, the direction of
// movement of `side`.
void Write_Clay_Angle_Lines(bool two_sided, int side);

// A printed curve is two-sided on sloping ground or a battered pile.
bool Clay_Two_Sided();

} // namespace quarn
