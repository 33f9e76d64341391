// Section analyses and reports this build does not perform yet: user
// moment-curvature curves are not converted, and the computed curves get
// neither factored capacities nor an equivalent elastoplastic fit.
#include "section/moment_curvature.hpp"
#include "section/section_analysis.hpp"

namespace quarn {

void Convert_User_MPhi_Curves() {}
void Compute_ElastoPlastic_Fit(int /*k*/) {}
void Store_ElastoPlastic_Curve(int /*s*/, int /*k*/) {}
void Write_Factored_Moment_Capacities() {}
void Write_Steel_Nominal_Capacities() {}

} // namespace quarn
