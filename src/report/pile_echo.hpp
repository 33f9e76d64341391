// The blocks of the pile-section echo that Write_Pile_Properties writes for
// the elastic, elastic-plastic and user-curve sections.
#pragma once

namespace quarn {

// Type 11: the shape and the elastic properties as given.
void Write_Elastic_Section_Block(int s);
// Type 12: the same with the plastic moments and shear capacities; marks
// the section in b_Sect_MEI_Echoed.
void Write_Elastic_Plastic_Section_Block(int s);
// Type 13: the section and its curves, completed by the reader; sets
// b_Sect_MEI_Echoed when every curve is elastic-perfectly-plastic.
void Write_User_Curve_Section_Block(int s);

// True when the curves of section s are all of three points that rise from
// the origin to a yield moment and keep it to a larger curvature, given as
// moment against curvature.
bool User_Curves_Are_Elastic_Plastic(int s);

} // namespace quarn
