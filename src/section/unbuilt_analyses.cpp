// Section analyses and reports this build does not perform yet: a section
// is loaded, its capacities written and stored, and no curve is computed.
#include "section/section_analysis.hpp"

namespace quarn {

void Compute_Moment_Curvature(int& /*mode*/) {}
void Compute_Elastic_Section_MEI(int& /*section*/) {}
void Compute_Elastic_Plastic_Section(int& /*section*/) {}
void Convert_User_MPhi_Curves() {}
void Write_Section_Properties() {}
void Write_ElastoPlastic_Note() {}
void Write_Rebar_Table() {}

} // namespace quarn
