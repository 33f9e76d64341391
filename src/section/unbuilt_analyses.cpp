// Section analyses and reports this build does not perform yet: a section
// of user moment-curvature curves ends the run with the runtime error that
// says so, and the computed curves get neither factored capacities nor an
// equivalent elastoplastic fit; a pile analysis that asks for the fit ends
// with that error too, rather than running on the computed curve.
#include "common/error_state.hpp"
#include "common/message_box.hpp"
#include "common/model_keys.hpp"
#include "common/option_block.hpp"
#include "section/moment_curvature.hpp"
#include "section/section_analysis.hpp"

namespace quarn {

// Without its curves a user-curve section would keep its elastic stiffness.
void Convert_User_MPhi_Curves() {
    Raise_Not_Built("The user-input moment-curvature curves of pile section " +
                    Format_I0(Err.i_Section));
}
void Compute_ElastoPlastic_Fit(int /*k*/) {}
void Store_ElastoPlastic_Curve(int s, int /*k*/) {
    if (Opt.i_Analysis_Type != Keys.i_Analysis_Full || Failed()) return;
    Raise_Not_Built("The option Compute ElastoPlastic Moment Curvature of pile section " +
                    Format_I0(s));
}
void Write_Factored_Moment_Capacities() {}
void Write_Steel_Nominal_Capacities() {}

} // namespace quarn
