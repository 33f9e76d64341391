// Section bodies this build does not read yet. Their records meet the
// keyword loop as lines, so a file that holds such a section ends with
// Input Error 99 on the section's first record.
#include "input/section_readers.hpp"

namespace quarn {

void Read_Section_Data() {}
void Read_LRFD_Load_Data() {}
void Read_LRFD_Factor_Data() {}
void Read_Pile_Head_Loading_Data() {}
void Read_Soil_Movement_Data() {}
void Read_Axial_Thrust_Loads(bool /*with_type*/) {}
void Read_Tip_Shear_Data() {}
void Read_Tip_Moment_Data() {}
void Read_Side_Resistance_Data() {}
void Read_Batter_And_Slope_Data() {}
void Read_Group_Effect_Data() {}
void Read_PY_Output_Depths() {}
void Read_Foundation_Stiffness_Data() {}
void Read_Pushover_Data() {}
void Read_Buckling_Data() {}
void Build_Axial_Thrust_Table() {}

} // namespace quarn
