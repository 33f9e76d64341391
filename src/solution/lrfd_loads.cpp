// The factored pile-head loads of every LRFD combination and the thrust
// list the sections are analysed for. They are formed before the unit
// conversion, so everything here is in input units (pounds and inch-pounds,
// or kN and kN-m) until the thrust list is stored.
#include "solution/lrfd_loads.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "common/control_tables.hpp"
#include "common/load_tables.hpp"
#include "common/mphi_tables.hpp"
#include "common/option_block.hpp"
#include "common/result_tables.hpp"
#include "common/unit_constants.hpp"

namespace quarn {

namespace {

// Below this batter (radians) the loads stay horizontal and vertical.
constexpr double kNoBatter = 1e-6;
// Thrusts closer than this are one thrust of the list.
constexpr double kSameThrust = 1e-15;

} // namespace

void Sum_LRFD_Categories() {
    const LRFDLoad& L = LRFDLoads;
    for (int j = 1; j <= LRFD_Load_Count(); ++j) {
        const int k = L.i_LRFDLoad_Category(j);
        if (k < 1 || k > kNumLRFDCategories) continue;  // the reader refuses such a load
        LRFD.LRFDCategory_HForce(k) += L.LRFDLoad_HForce(j);
        LRFD.LRFDCategory_Moment(k) += L.LRFDLoad_Moment(j);
        LRFD.LRFDCategory_Axial(k) += L.LRFDLoad_Axial(j);
        ++LRFD.i_LRFDCategory_Count(k);
    }
}

void Factor_LRFD_Combination(int c) {
    double shear = 0.0;
    double moment = 0.0;
    double axial = 0.0;
    // Every category counts, also one whose factor is 0 or less.
    for (int k = 1; k <= kNumLRFDCategories; ++k) {
        const double f = Combos.LRFDCombo_Factor(k, c);
        shear += f * LRFD.LRFDCategory_HForce(k);
        moment += f * LRFD.LRFDCategory_Moment(k);
        axial += f * LRFD.LRFDCategory_Axial(k);
    }
    LRFD.LRFDCombo_HForce(c) = shear;
    LRFD.LRFDCombo_VForce(c) = axial;
    LRFD.LRFDCombo_Shear(c) = shear;
    LRFD.LRFDCombo_Moment(c) = moment;
    LRFD.LRFDCombo_Axial(c) = axial;
}

void Apply_Pile_Batter(int c, double angle) {
    const double cs = std::cos(angle);
    const double sn = std::sin(angle);
    const double H = LRFD.LRFDCombo_Shear(c);
    const double V = LRFD.LRFDCombo_Axial(c);
    LRFD.LRFDCombo_Shear(c) = cs * H + sn * V;
    LRFD.LRFDCombo_Axial(c) = -sn * H + cs * V;
}

void Form_LRFD_Thrust_List() {
    LRFDTables& t = LRFD;
    const int n = LRFD_Combination_Count();
    t.Num_LRFD_Axial_Values = n;
    auto thrust_of = [](int c) { return LRFD.LRFDCombo_Axial(c) / Combos.LRFDCombo_PhiMoment(c); };
    for (int i = 1; i <= n; ++i) t.LRFD_Axial_Thrusts(i) = thrust_of(i);
    for (int i = 1; i < n; ++i)
        for (int k = i + 1; k <= n; ++k)
            if (t.LRFD_Axial_Thrusts(k) < t.LRFD_Axial_Thrusts(i))
                std::swap(t.LRFD_Axial_Thrusts(i), t.LRFD_Axial_Thrusts(k));
    int m = n;
    for (int i = 1; i <= m; ++i) {
        int k = i + 1;
        while (k <= m) {
            if (std::fabs(t.LRFD_Axial_Thrusts(k) - t.LRFD_Axial_Thrusts(i)) < kSameThrust) {
                for (int q = k; q < m; ++q) t.LRFD_Axial_Thrusts(q) = t.LRFD_Axial_Thrusts(q + 1);
                t.LRFD_Axial_Thrusts(m) = 0.0;
                --m;
            } else {
                ++k;
            }
        }
    }
    t.Num_LRFD_Thrusts = m;
    // A thrust merged into a near-equal one points to the nearest kept entry
    // (the equal one when there is one); the first of equally near wins.
    for (int c = 1; c <= n; ++c) {
        const double want = thrust_of(c);
        int best = 1;
        for (int i = 2; i <= m; ++i)
            if (std::fabs(t.LRFD_Axial_Thrusts(i) - want) <
                std::fabs(t.LRFD_Axial_Thrusts(best) - want))
                best = i;
        t.i_LRFDCombo_Thrust(c) = m >= 1 ? best : 0;
    }
}

void Store_LRFD_Thrust_Table() {
    LRFD.LRFD_Input_Thrusts = LRFD.LRFD_Axial_Thrusts;
    if (US_Run())
        for (int i = 1; i <= LRFD.Num_LRFD_Thrusts; ++i) LRFD.LRFD_Axial_Thrusts(i) /= kPoundsPerKip;
    Thrusts.Thrust_Table = LRFD.LRFD_Axial_Thrusts;
    Thrusts.Num_Thrust_Values = LRFD.Num_LRFD_Thrusts;
    Join_LRFD_Mode_Thrusts();
}

void Join_LRFD_Mode_Thrusts() {
    ThrustTables& tt = Thrusts;
    const int modes = std::clamp(tt.Num_Mode_Thrusts, 0, kMaxThrusts);
    if (modes == 0) return;
    // The reader left room for one thrust per combination.
    assert(tt.Num_Thrust_Values + modes <= kMaxThrusts);
    int n = tt.Num_Thrust_Values;
    for (int q = 1; q <= modes; ++q) {
        const double v = tt.Mode_Thrust_Table(q);
        int at = 1;
        while (at <= n && tt.Thrust_Table(at) < v) ++at;
        if (at <= n && tt.Thrust_Table(at) == v) continue;  // a thrust the list has
        for (int k = n; k >= at; --k) tt.Thrust_Table(k + 1) = tt.Thrust_Table(k);
        tt.Thrust_Table(at) = v;
        ++n;
    }
    tt.Num_Thrust_Values = n;
}

void Form_LRFD_Loads() {
    LRFDTables& t = LRFD;
    t.LRFDCategory_HForce.fill(0.0);
    t.LRFDCategory_Moment.fill(0.0);
    t.LRFDCategory_Axial.fill(0.0);
    t.i_LRFDCategory_Count.fill(0);
    t.LRFDCombo_HForce.fill(0.0);
    t.LRFDCombo_VForce.fill(0.0);
    t.LRFDCombo_Shear.fill(0.0);
    t.LRFDCombo_Moment.fill(0.0);
    t.LRFDCombo_Axial.fill(0.0);

    Sum_LRFD_Categories();
    for (int c = 1; c <= LRFD_Combination_Count(); ++c) Factor_LRFD_Combination(c);
    const double angle = BatterSlope.PileBatterAngle;
    t.b_LRFD_Battered = std::fabs(angle) > kNoBatter;
    if (t.b_LRFD_Battered)
        for (int c = 1; c <= LRFD_Combination_Count(); ++c) Apply_Pile_Batter(c, angle);
    Form_LRFD_Thrust_List();
    Store_LRFD_Thrust_Table();
}

} // namespace quarn
