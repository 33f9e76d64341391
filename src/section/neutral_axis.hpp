// One point of a moment-curvature curve: the neutral-axis depth that
// balances the thrust at the point's curvature, then the section's moment,
// stiffness and extreme-fibre strains there; and the reading of a computed
// curve at a given abscissa.
#pragma once

#include "common/error_numbers.hpp"
#include "section/section_work_state.hpp"

namespace quarn {

constexpr int kMaxNeutralAxisIterations = 1000;
// Plain Newton steps before the bracketed search takes over; a search that
// ends in balance needs far fewer.
constexpr int kNewtonIterations = 50;

// Axial force of the section at neutral-axis depth y less the thrust T.
double fn_AxialForceImbalance(double y, double T);

// Newton search, by central differences, for the depth at which the axial
// force of the section bent to MPhi_Curvature(p, row) equals
// Thrust_Work_List(row), p = i_MPhi_Point; stores MPhi_NA_Depth(p, row).
// Newton that has not ended in balance after kNewtonIterations, or that
// ends on a flat stretch out of balance, hands over to a search that keeps
// the balance bracketed. When no depth tried carries the thrust (the
// section has lost it at this curvature), b_MPhi_No_Balance is set and,
// past the first point, nothing is stored and no error raised. Otherwise
// raises runtime error 16 after 1000 iterations and stores nothing.
void Find_Neutral_Axis(int& row);

// Under axial tension a section just cracked has several balances at one
// curvature, and the one a search follows may carry the thrust only with
// a moment falling to zero, while another (the cracks open through, the
// strands carrying the thrust, or a compression zone formed again)
// carries it with a positive moment. Searches every depth from far above
// the section to far below it at MPhi_Curvature(p, row) for the cracked
// balances, and leaves the point's depth and slice state at the one of
// largest positive moment. False, with nothing stored, when there is none.
bool Find_Carrying_Balance(int& row);

// MPhi_Moment, MPhi_EI, MPhi_Max_Comp_Strain and MPhi_Max_Tens_Strain of
// point i_MPhi_Point from the slice state the search left.
void Compute_Section_Moment(int& row);

// Y at X = x along the n points of row `row`, linear between the points
// that bracket x, the last value from the last interval on, extrapolated
// below the first point. A row of one point gives its value, of none 0.
void Interpolate_MPhi_Row(int row, double x, double& result, const MPhiArray& X,
                          const MPhiArray& Y, int n);

} // namespace quarn
