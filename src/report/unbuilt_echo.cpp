// Report sections that this build does not write yet; each writes nothing,
// so the echo and the summary keep their order around them, except the one
// without which an LRFD run has no loads.
#include "common/message_box.hpp"
#include "report/report_writer.hpp"

namespace quarn {

// Without the factored loads and thrusts of the combinations an LRFD run
// would analyse zero loads.
void Write_LRFD_Loading_Groups() { Raise_Not_Built("An LRFD analysis (UseLRFD YES)"); }
void Write_LRFD_Performance_Table() {}
void Write_Max_Capacity_Usage() {}

} // namespace quarn
