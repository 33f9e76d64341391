// The working state of the section being analysed.
#include "section/section_work_state.hpp"

#include <memory>

#include "common/global_tables.hpp"

namespace quarn {

namespace {

// A new state is all zero bytes: fresh pages cost a call nothing for the
// part no run has written.
void Reset_Section_Work_State() { Fresh_Table(SectionWork); }

[[maybe_unused]] const bool kSectionWorkReset = Register_Table_Reset(&Reset_Section_Work_State);

} // namespace

// In place: the state is far too large for the stack.
void Clear_Section_Work_State() {
    std::destroy_at(&SectionWork);
    std::construct_at(&SectionWork);
}

} // namespace quarn
