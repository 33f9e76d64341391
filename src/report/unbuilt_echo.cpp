// Report sections that this build does not write yet; each writes nothing,
// so the echo keeps its order around them.
#include "report/report_writer.hpp"

namespace quarn {

void Write_Pile_Properties() {}
void Write_Soil_Layers() {}

} // namespace quarn
