// Section analyses this build does not perform yet: a section of user
// moment-curvature curves ends the run with the runtime error that says so.
#include "common/error_state.hpp"
#include "common/message_box.hpp"
#include "section/section_analysis.hpp"

namespace quarn {

// Without its curves a user-curve section would keep its elastic stiffness.
void Convert_User_MPhi_Curves() {
    Raise_Not_Built("The user-input moment-curvature curves of pile section " +
                    Format_I0(Err.i_Section));
}

} // namespace quarn
