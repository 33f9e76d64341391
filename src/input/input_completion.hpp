// What the run completes and judges in its input before the values are
// checked and the echo written: defaults, the constants a code stands for,
// the printed depths that can be printed, and the verdicts that the echo
// writes where it shows the values (the input errors these raise end the
// run after the echo, the warnings are registered here). None of them
// writes a line.
#pragma once

namespace quarn {

// A run that gave no convergence tolerance gets the default of a millionth
// of an inch (2.54E-8 m); b_Tolerance_Defaulted and the value it replaced
// are kept for the echo.
void Default_Convergence_Tolerance();

// Props.b_DiameterNotPositive: some row of the property table has a diameter
// of zero or less (input error 27). A diameter that is not a number is not.
void Check_Pile_Diameters();

// True when the curves of section s are all of three points that rise from
// the origin to a yield moment and keep it to a larger curvature, given as
// moment against curvature.
bool User_Curves_Are_Elastic_Plastic(int s);

// b_Sect_MEI_Echoed of every pile section: its moment-curvature tables keep
// their given points as an elastic-perfectly-plastic curve. Every type-12
// section, and a type-13 section whose curves are all such.
void Mark_Elastic_Plastic_Curves();

// The Hoek-Brown mi of the rock type of every massive-rock layer, in both
// rows of LayerHoekBrownMi; a code that names no rock type leaves the rows
// as they are and marks the layer (input error 35).
void Store_Hoek_Brown_Constants();

// A pile analysis that prints p-y curves keeps the depths between the ground
// surface and the vertical depth of the tip, in their order, and prints
// curves only when one is left. A depth above the ground or below the tip
// ends the selection and is kept as the verdict (input error 29 or 30).
void Select_PY_Output_Depths();

// The number of cycles of a static run whose profile holds a model that
// counts its loading as one cycle at least: raised to 1 when below 1 for
// stiff clay without free water, when exactly 0 for stiff clay with k, and
// when 0 or less for liquefied sand and weak rock. A cyclic run keeps its
// number as given: with fewer than 2 cycles it ends after the echo, which
// shows that number, and from 2 on no rule raises it.
void Default_Load_Cycles();

// Opt.b_Load_Cycles_Out_Of_Range: a cyclic run gives fewer than 2 or more
// than 5000 cycles (input error 28).
void Check_Load_Cycle_Range();

// The first point of each tip curve where the x-values fail: 1 when the
// first is not exactly zero, else the first that does not rise; 0 when the
// curve rises from zero (input error 50).
void Check_Tip_Curves();

// Layers.b_LiquefiedTooDeep of every liquefied-sand layer (either model)
// whose bottom lies more than 6 m below the ground, in US customary or SI
// runs of a pile analysis, each registering the depth warning that the echo
// writes in its block.
void Judge_Liquefied_Depths();

// Layers.i_LayerNodes and i_LayerIncrementsNeeded of every layer the pile
// reaches that holds fewer than two of its nodes, in a pile analysis, each
// registering the thin-layer warning that the echo writes in its block: the
// soil of such a layer is felt at one depth or none, and the answer jumps
// as the increments change.
void Judge_Thin_Layers();

// Opt.i_Cross_Check_Error: the first failed check across the input tables,
// in this order, or 0: the count of property rows outside 2 to 40 (17),
// a soil profile that ends above the tip (18), the first unit-weight depth
// below (19) or otherwise off (20) the ground surface, p-multipliers that
// start above the ground (21), cyclic loading of fewer than 2 cycles (22).
void Check_Input_Cross_References();

// True when one of the verdicts above will end the run in the echo; the
// value checks leave such an input to the echo and its error. The short
// echo of a bending-stiffness-only run raises only the cross-checks and
// the diameters; its other verdicts count for nothing there.
bool Input_Verdict_Failed();

} // namespace quarn
