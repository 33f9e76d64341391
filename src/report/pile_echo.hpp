// The blocks of the pile-section echo that Write_Pile_Properties writes for
// the elastic, elastic-plastic and user-curve sections.
#pragma once

namespace quarn {

// Type 11: the shape and the elastic properties as given.
void Write_Elastic_Section_Block(int s);
// Type 12: the same with the plastic moments and shear capacities.
void Write_Elastic_Plastic_Section_Block(int s);
// Type 13: the section and its curves, completed by the reader.
void Write_User_Curve_Section_Block(int s);

} // namespace quarn
