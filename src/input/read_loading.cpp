// The LOADING section: the pile-head load cases and, when the options ask
// for them, the distributed lateral loads along the pile. Depths of the
// distributed loads are converted from feet here, on reading, and never by
// the unit conversion.
#include <string>

#include "common/error_state.hpp"
#include "common/load_tables.hpp"
#include "common/model_keys.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/unit_constants.hpp"
#include "input/count_checks.hpp"
#include "input/list_directed.hpp"
#include "input/section_readers.hpp"

namespace quarn {

namespace {

// The point count and points of column c of the distributed-load profiles.
// `what` names the profile in the count's error. A count of 0 or less
// means no profile: it reads no point records, is kept as read, and
// `on_empty` says what the column becomes. Only a count beyond the
// column's room is refused.
bool Read_Dist_Load_Column(int c, const std::string& what, void (*on_empty)(int c)) {
    int m = 0;
    if (!Read_List(m)) return false;
    if (m > 0 &&
        !Count_In_Range(m, 0, kMaxDistLoadPoints, kInputErrorRowCount, "LOADING", what))
        return false;
    DistLoads.Points(c) = m;
    if (m <= 0) {
        on_empty(c);
        return true;
    }
    for (int i = 1; i <= m; ++i) {
        int point = 0;  // read and not used
        if (!Read_List(point, DistLoads.Depth(i, c), DistLoads.Value(i, c))) return false;
    }
    if (US_Run())
        for (int i = 1; i <= m; ++i) DistLoads.Depth(i, c) *= kInchesPerFoot;
    return true;
}

// With one profile for all cases, an empty profile clears every column.
void Clear_All_Columns(int) {
    DistLoads.DistLoadDepth.fill(0.0);
    DistLoads.DistLoadValue.fill(0.0);
}

// With a profile per case, an empty one is two points of zero load at the head.
void Zero_Two_Points(int c) {
    for (int i = 1; i <= 2; ++i) {
        DistLoads.Depth(i, c) = 0.0;
        DistLoads.Value(i, c) = 0.0;
    }
}

} // namespace

void Read_Pile_Head_Loading_Data() {
    Unit8.Line("Reading pile head loading data");

    int n = 0;
    if (!Read_List(n)) return;
    if (!Count_In_Range(n, 0, kMaxLoadCases, kInputErrorCaseCount, "LOADING", "load cases"))
        return;
    Cases.Num_Load_Cases = n;

    for (int j = 1; j <= n; ++j) {
        int number = 0;  // read and not used
        int length_code = 0;
        int active_code = 0;
        if (!Read_List(number, Cases.i_Case_BC_Type(j), Cases.Case_BC_Value1(j),
                       Cases.Case_BC_Value2(j), Cases.Case_Axial_Load(j), length_code,
                       active_code))
            return;
        // A length-study code of 0 asks for the study; 1 declines it.
        Cases.b_Case_Length_Study(j) = length_code != 1;
        Cases.b_Case_Active(j) = active_code == 1;
    }

    if (Opt.b_Distributed_Load_One) {
        Read_Dist_Load_Column(0, "points of the distributed-load profile", Clear_All_Columns);
    } else if (Opt.b_Distributed_Load_All) {
        for (int j = 1; j <= n; ++j) {
            const std::string what =
                "points of the distributed-load profile of load case " + Format_I0(j);
            if (!Read_Dist_Load_Column(j, what, Zero_Two_Points)) return;
        }
    }
}

} // namespace quarn
