// Stages of a run that this build does not perform yet. An input that asks
// for one ends with the runtime error that says so, after the results the
// run could compute.
#include "common/load_tables.hpp"
#include "common/message_box.hpp"
#include "common/option_block.hpp"
#include "solution/analysis_modes.hpp"

namespace quarn {

void Compute_Side_Resistance_Moments() {
    if (Opt.b_Side_Resistance_Moment)
        Raise_Not_Built("The side-resistance moment along the pile (UseSideResistanceMoment)");
}
void Compute_Deflection_Vs_Pile_Length(int c) {
    Raise_Not_Built("The top deflection against pile length of load case " + Format_I0(c));
}
void Compute_Pile_Head_Stiffness_Matrix() {
    Raise_Not_Built("The pile-head stiffness matrix (ComputeKmatrix)");
}
void Write_Pile_Head_Stiffness_Matrix() {}

} // namespace quarn
