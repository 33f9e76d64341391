// Section analyses and reports this build does not perform yet: a section
// of user moment-curvature curves ends the run with the runtime error that
// says so, and the computed curves get neither factored capacities nor an
// equivalent elastoplastic fit.
#include "common/error_state.hpp"
#include "common/message_box.hpp"
#include "section/moment_curvature.hpp"
#include "section/section_analysis.hpp"

namespace quarn {

// Without its curves a user-curve section would keep its elastic stiffness.
void Convert_User_MPhi_Curves() {
    Raise_Not_Built("The user-input moment-curvature curves of pile section " +
                    Format_I0(Err.i_Section));
}
void Compute_ElastoPlastic_Fit(int /*k*/) {}
void Store_ElastoPlastic_Curve(int /*s*/, int /*k*/) {}
void Write_Factored_Moment_Capacities() {}
void Write_Steel_Nominal_Capacities() {}

} // namespace quarn
