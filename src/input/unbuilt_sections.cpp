// Section bodies this build does not read yet. Their records meet the
// keyword loop as lines, so a file that holds such a section ends with
// Input Error 99 on the section's first record.
#include "input/section_readers.hpp"

namespace quarn {


} // namespace quarn
