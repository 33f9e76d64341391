// The working state of the section being analysed.
#include "section/section_work_state.hpp"

#include <memory>

namespace quarn {

// In place: the state is far too large for the stack.
void Clear_Section_Work_State() {
    std::destroy_at(&SectionWork);
    std::construct_at(&SectionWork);
}

} // namespace quarn
