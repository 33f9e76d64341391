// Report sections that this build does not write yet; each writes nothing,
// so the echo and the summary keep their order around them.
#include "report/report_writer.hpp"

namespace quarn {

void Write_Pile_Properties() {}
void Write_Soil_Layers() {}
void Write_LRFD_Loading_Groups() {}
void Write_LRFD_Performance_Table() {}
void Write_Max_Capacity_Usage() {}

} // namespace quarn
