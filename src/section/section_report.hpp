// The property block and the bar table of a section (Write_Section_Properties,
// Write_ElastoPlastic_Note and Write_Rebar_Table are declared with the
// section driver), and the spacing search of the bar table.
#pragma once

namespace quarn {

// The smallest clear spacing between two bars of the current section that
// exceeds 1e-4, and the two bars; bars of one bundle of a layout the
// program placed are not compared with each other. With fewer than two
// bars the spacing is 0 and both bar numbers are Num_Bars.
void Compute_Min_Bar_Spacing(double& spacing, int& bar_a, int& bar_b);

} // namespace quarn
