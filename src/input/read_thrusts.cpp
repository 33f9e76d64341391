// The axial thrusts for which the pile sections are analysed: the AXIAL
// THRUST sections of a bending-stiffness-only run, and the list built after
// the whole file is read from the load cases' axial loads and the axial
// loads of the pushover and buckling analyses.
#include <algorithm>
#include <cassert>

#include "common/control_tables.hpp"
#include "common/error_state.hpp"
#include "common/load_tables.hpp"
#include "common/model_keys.hpp"
#include "common/mphi_tables.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/pile_sections.hpp"
#include "common/unit_constants.hpp"
#include "input/count_checks.hpp"
#include "input/list_directed.hpp"
#include "input/section_readers.hpp"

namespace quarn {

namespace {

// The thrust list as it is built: a value it holds already takes no
// second place, so its count is the number of distinct thrusts, the
// places they need in the section analyses' list.
struct ThrustList {
    double value[kMaxThrusts] = {};
    int count = 0;
    bool Has(double v) const { return std::find(value, value + count, v) != value + count; }
    void Append(double v) {
        if (Has(v)) return;
        assert(count < kMaxThrusts);
        value[count++] = v;
    }
};

// US customary thrusts go to the list in kips, except in a
// bending-stiffness-only run whose thrusts are fractions of the section's
// capacities (thrust type 1 or less).
double Scaled(double v) {
    if (!US_Run()) return v;
    if (Opt.i_Analysis_Type == Keys.i_Analysis_EI_Only && Thrusts.i_Thrust_Input_Type <= 1)
        return v;
    return v / kPoundsPerKip;
}

// Input error 73: the distinct thrusts due do not fit in the list.
void Raise_Thrust_Room_Error(int due) {
    Raise_Input_Error(kInputErrorThrustRoom, [&](OutputUnit& u) {
        u.Line("Problem:  The axial thrusts of the load cases, the pushover analysis and the");
        u.Line("          pile buckling analysis take at least ", I0(due),
               " different values, one place each");
        u.Line("          in the list of axial thrusts, which holds ", I0(kMaxThrusts), ".");
        u.Line("Solution: Give fewer load cases, or fewer pushover or buckling thrusts.");
    });
}

// Sorts the list ascending, keeps the first of values exactly equal and
// puts the result in Thrust_Table.
void Store_Sorted_Unique(ThrustList& list) {
    std::sort(list.value, list.value + list.count);
    int kept = 0;
    for (int k = 0; k < list.count; ++k) {
        const double v = list.value[k];
        bool repeat = false;
        for (int q = 1; q <= kept; ++q)
            if (Thrusts.Thrust_Table(q) == v) repeat = true;
        if (!repeat) Thrusts.Thrust_Table(++kept) = v;
    }
    Thrusts.Num_Thrust_Values = kept;
}

// The list of an LRFD run: the loads' axial forces. A run that analyses the
// pile replaces it by the factored thrusts of its combinations.
void Build_LRFD_Thrust_List() {
    Thrusts.Thrust_Table.fill(0.0);
    Thrusts.Num_Thrust_Values = 0;
    ThrustList list;
    const int n = LRFDLoads.Num_LRFD_Loads;
    assert(n <= kMaxLRFDLoads && kMaxLRFDLoads <= kMaxThrusts);
    for (int j = 1; j <= n; ++j) {
        const double v = LRFDLoads.LRFDLoad_Axial(j);
        list.Append(US_Run() ? v / kPoundsPerKip : v);
    }
    Store_Sorted_Unique(list);
}

// Appends the pushover thrust and the buckling thrusts to `list`, which
// holds the run's other thrusts; false after input error 73.
bool Append_Mode_Thrusts(ThrustList& list) {
    if (Opt.b_Compute_Pushover) {
        const double v = Scaled(PushoverCtl.Pushover_Axial_Load);
        if (!list.Has(v) && list.count >= kMaxThrusts) {
            Raise_Thrust_Room_Error(list.count + 1);
            return false;
        }
        list.Append(v);
    }

    const int b = BucklingCtl.Num_Buckling_Steps;
    if (Opt.b_Compute_Buckling && b > 0) {
        const int k = list.count;
        const int room = kMaxThrusts - k;
        if (room < 1) {
            Raise_Thrust_Room_Error(k + 1);
            return false;
        }
        // Every c-th step of the buckling range; c is the smallest stride
        // whose values fit in the room left.
        const int c = k + b > kMaxThrusts ? (b + room - 1) / room : 1;
        const int m = (b + c - 1) / c;
        assert(m >= 1 && m <= room);
        const double lo = BucklingCtl.Buckling_Min_Axial_Load;
        const double hi = BucklingCtl.Buckling_Max_Axial_Load;
        for (int i = 0; i < m; ++i) {
            const double v = b <= 1 ? lo : lo + double(i * c) * (hi - lo) / double(b - 1);
            list.Append(Scaled(v));
        }
    }
    return true;
}

// The list of a run that is not LRFD, from the load cases' axial loads and
// the pushover and buckling axial loads.
void Build_Case_Thrust_List() {
    Thrusts.Thrust_Table.fill(0.0);
    Thrusts.Num_Thrust_Values = 0;
    const int n = Cases.Num_Load_Cases;
    assert(n >= 0 && n <= kMaxLoadCases);  // the readers refuse more

    ThrustList list;
    for (int j = 1; j <= n; ++j) list.Append(Scaled(Cases.Case_Axial_Load(j)));
    if (!Append_Mode_Thrusts(list)) return;
    Store_Sorted_Unique(list);
}

} // namespace

bool Build_LRFD_Mode_Thrusts() {
    Thrusts.Mode_Thrust_Table.fill(0.0);
    Thrusts.Num_Mode_Thrusts = 0;
    if (Opt.b_Compute_Interaction || Opt.i_Analysis_Type == Keys.i_Analysis_EI_Only) return true;
    // The combinations' thrusts first: each distinct one takes one place.
    ThrustList list;
    const int formed = std::clamp(Thrusts.Num_Thrust_Values, 0, kMaxThrusts);
    for (int k = 1; k <= formed; ++k) list.Append(Thrusts.Thrust_Table(k));
    const int ahead = list.count;
    if (!Append_Mode_Thrusts(list)) return false;
    for (int k = ahead; k < list.count; ++k) Thrusts.Mode_Thrust_Table(k - ahead + 1) = list.value[k];
    Thrusts.Num_Mode_Thrusts = list.count - ahead;
    return true;
}

void Read_Axial_Thrust_Loads(bool with_type) {
    Thrusts.Thrust_Table.fill(0.0);
    const char* section = with_type ? "AXIAL THRUST LOADING" : "AXIAL THRUST LOADS";

    if (with_type && !Read_List(Thrusts.i_Thrust_Input_Type)) return;

    int n = 0;
    if (!Read_List(n)) return;
    // A count of 0 or less gives no thrust rows and is no error; only a
    // count beyond the case table's room is refused.
    if (n > 0 &&
        !Count_In_Range(n, 0, kMaxLoadCases, kInputErrorCaseCount, section, "axial thrusts"))
        return;

    // Types 0 and 2 carry three further values, not used.
    if (with_type && (Thrusts.i_Thrust_Input_Type == 0 || Thrusts.i_Thrust_Input_Type == 2)) {
        for (int r = 1; r <= 3; ++r) {
            double unused = 0.0;
            if (!Read_List(unused)) return;
        }
    }

    if (n >= 1) {
        Unit8.Line("Reading axial thrust force data for EI-only computations");
        Cases.Num_Load_Cases = n;
        for (int j = 1; j <= n; ++j) {
            int row = 0;  // read and not used
            if (!Read_List(row, Cases.Case_Axial_Load(j))) return;
        }
    } else {
        // No thrust: one case, whose axial load keeps its earlier value.
        Cases.Num_Load_Cases = 1;
    }
    auto& a = Cases.Case_Axial_Load;
    std::sort(&a(1), &a(1) + Cases.Num_Load_Cases);
}

// Runs after "END". The section analyses take this list only when the
// thrusts are not input values, some pile section was read and the run is
// not LRFD; an LRFD run gets its loads' axial forces here, which the LRFD
// echo replaces by the factored thrusts when the pile is analysed, and its
// pushover and buckling thrusts, which join them then.
void Build_Axial_Thrust_Table() {
    if (Opt.b_Compute_Interaction) return;
    if (Opt.b_LRFD) {
        // The pushover and buckling thrusts of a pile analysis wait for the
        // combinations' thrusts (Build_LRFD_Mode_Thrusts).
        Build_LRFD_Thrust_List();
        Thrusts.Mode_Thrust_Table.fill(0.0);
        Thrusts.Num_Mode_Thrusts = 0;
        return;
    }
    if (Sections.Num_Pile_Sections < 1) return;
    Build_Case_Thrust_List();
}

} // namespace quarn
