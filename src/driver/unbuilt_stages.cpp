// Stages of a run that this build does not perform yet; each does nothing
// visible, so a run goes through its stages in order around them.
#include "report/report_writer.hpp"
#include "section/section_analysis.hpp"
#include "soil/soil_services.hpp"
#include "solution/analysis_modes.hpp"

namespace quarn {

void Compute_Side_Resistance_Moments() {}
void Compute_Deflection_Vs_Pile_Length(int /*c*/) {}
void Compute_Pile_Head_Stiffness_Matrix() {}
void Write_Pile_Head_Stiffness_Matrix() {}
void Run_Pushover_Analysis() {}
void Run_Pile_Buckling_Analysis() {}

} // namespace quarn
