// The factored loads and the thrust list of an LRFD run, formed from the
// loads and combinations as read, before the echo shows them (callable one
// by one so that each step can be checked alone).
#pragma once

namespace quarn {

// Every step below in its order: the category sums, each combination's
// factored loads, the batter split when the pile is battered, the thrust
// list and its store as the section analyses' thrust table. An LRFD run
// that analyses the pile forms them once, before its echo.
void Form_LRFD_Loads();

// Adds every LRFD load to the sums and the count of its category.
void Sum_LRFD_Categories();
// The factored pile-head shear, moment and axial force of combination c
// from the category sums: the horizontal and vertical forces as they are,
// kept also as the combination's forces before any batter.
void Factor_LRFD_Combination(int c);
// Turns combination c's horizontal and vertical forces into the shear
// across and the force along a pile battered by `angle` radians.
void Apply_Pile_Batter(int c, double angle);
// The ascending list of the combinations' axial force / flexure factor,
// near-equal values merged, and each combination's position in it.
void Form_LRFD_Thrust_List();
// The thrust list in kips (US customary) or kN, as the section analyses'
// thrust table with the pushover and buckling thrusts joined to it; the
// list in lb or kN is kept for the echo.
void Store_LRFD_Thrust_Table();
// Inserts the pushover and buckling thrusts of the run in ascending order
// into the section analyses' thrust table; a thrust it holds already is
// not repeated.
void Join_LRFD_Mode_Thrusts();

} // namespace quarn
