// The box of input error 35, written where the echo shows the layer.
#include "report/rock_types.hpp"

#include "common/fortran_format.hpp"
#include "common/message_box.hpp"
#include "common/output_unit.hpp"
#include "common/soil_tables.hpp"

namespace quarn {

// The rock type code is read from the layer's top row, 2L-1.
void Write_Rock_Type_Error(int L) {
    const int code = Strength.i_LayerRockType(2 * L - 1);
    // The callback writes the problem and solution lines to each output unit the error box is
    // given.
    Raise_Input_Error(kInputErrorRockType, [&](OutputUnit& u) {
        u.Line("Problem:  The rock type code of massive rock layer ", I0(L), " is ", I0(code), ".");
        u.Line("          The rock type codes are ", I0(kFirstRockType), " to ", I0(kLastRockType),
               ".");
        u.Line("Solution: Give the layer the code of its rock type, or of the Hoek-Brown");
        u.Line("          constant mi of its rock (codes 43 to 71 for mi = 4 to 32).");
    });
}

} // namespace quarn
