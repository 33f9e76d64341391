// The working state of the section being analysed.
#include "section/section_work_state.hpp"

#include <memory>

#include "common/global_tables.hpp"

namespace quarn {

namespace {

// Fresh pages cost a call nothing for the part no run has written.
[[maybe_unused]] const bool kSectionWorkListed = Register_Table(QUARN_TABLE(SectionWork, Fresh));

} // namespace

// In place: the state is far too large for the stack.
void Clear_Section_Work_State() {
    std::destroy_at(&SectionWork);
    std::construct_at(&SectionWork);
}

} // namespace quarn
