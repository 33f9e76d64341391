// The SOIL MOVEMENTS section: free-field lateral soil movement against
// depth, one profile for all load cases or one per case. SI movements are
// given in millimetres and kept in metres; depths are converted with the
// rest of the input.
#include "common/control_tables.hpp"
#include "common/error_numbers.hpp"
#include "common/error_state.hpp"
#include "common/load_tables.hpp"
#include "common/message_box.hpp"
#include "common/model_keys.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/unit_constants.hpp"
#include "input/count_checks.hpp"
#include "input/list_directed.hpp"
#include "input/section_readers.hpp"

namespace quarn {

namespace {

// Input Data Error 53, on the runtime message file and then on the report.
void Raise_Error_53(int m) {
    for (OutputUnit* u : {&Unit8, &Unit6}) {
        u->Line(Input_Error_Title(kInputErrorMovementLines));
        u->End_Line();
        u->Line("Number of lines specified for soil movement data = ", I0(m));
        u->Line("The number of lines of soil movement data cannot be less than 2 or exceed 100.");
        u->End_Line();
    }
    Stop_On_Input_Error(kInputErrorMovementLines);
}

// The count and points of profile p; false after an error.
bool Read_Profile(int p) {
    int m = 0;
    if (!Read_List(m)) return false;
    if (m < 2 || m > kMaxSoilMovePoints) {
        Raise_Error_53(m);
        return false;
    }
    SoilMoves.Points(p) = m;
    for (int i = 1; i <= m; ++i) {
        int point = 0;  // read and not used
        if (!Read_List(point, SoilMoves.Depth(i, p), SoilMoves.Movement(i, p))) return false;
    }
    if (SI_Run())
        for (int i = 1; i <= m; ++i) SoilMoves.Movement(i, p) /= kMillimetresPerMetre;
    return true;
}

} // namespace

void Read_Soil_Movement_Data() {
    if (Opt.b_Soil_Movement_One) {
        Unit8.Line("Reading soil movement data");
        Read_Profile(0);
    } else if (Opt.b_Soil_Movement_All) {
        Unit8.Line("Reading multiple soil movement profile data");
        // One profile per load case known at this point of the file.
        const int n = Cases.Num_Load_Cases;
        if (!Count_In_Range(n, 0, kMaxSoilMoveProfiles, kInputErrorCaseCount, "SOIL MOVEMENTS",
                            "soil movement profiles, one per load case"))
            return;
        for (int j = 1; j <= n; ++j)
            if (!Read_Profile(j)) return;
    }
}

} // namespace quarn
