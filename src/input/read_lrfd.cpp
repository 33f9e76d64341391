// The LRFD LOADS and LRFD FACTORS AND CASES sections: unfactored loads by
// category, each with an optional distributed-load profile, and the load
// combinations with their factors, resistance factors and names.
#include <string>

#include "common/error_numbers.hpp"
#include "common/error_state.hpp"
#include "common/load_tables.hpp"
#include "common/output_unit.hpp"
#include "input/count_checks.hpp"
#include "input/keyword_reader.hpp"
#include "input/list_directed.hpp"
#include "input/section_readers.hpp"

namespace quarn {

namespace {

// A resistance factor of 0 or less stands for the usual 0.75.
constexpr double kDefaultResistanceFactor = 0.75;

// The LRFD boxes go to the report only: two empty lines, the title, an
// empty line, the lines `body` writes, two empty lines; then the stop.
template <class Body>
void Raise_LRFD_Error(int n, Body body) {
    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.Line("***** Input Data Error No. ", I0(n), " *****");
    Unit6.End_Line();
    body();
    Unit6.End_Line();
    Unit6.End_Line();
    Stop_On_Input_Error(n);
}

// Load j's record and its profile points; false after an error.
bool Read_LRFD_Load(int j) {
    int number = 0;
    int category = 0;
    double hforce = 0.0, moment = 0.0, axial = 0.0;
    int m = 0;
    if (!Read_List(number, category, hforce, moment, axial, m)) return false;
    if (number != j) {
        Raise_LRFD_Error(kInputErrorLRFDLoadOrder, [&] {
            Unit6.Line("Input appears to be out-of-order for LRFD loading");
            Unit6.End_Line();
            Unit6.Line("Input load number is ", I0(number), " and the expected load number is ",
                       I0(j));
        });
        return false;
    }
    // A load of no category would silently add nothing to the pile.
    if (category < 1 || category > kNumLRFDCategories) {
        Raise_Input_Error(kInputErrorLRFDCategory, [&](OutputUnit& u) {
            u.Line("Problem:  The load category of LRFD load number ", I0(j), " is ",
                   I0(category), ".");
            u.Line("          The load categories are numbered 1 to ", I0(kNumLRFDCategories),
                   ".");
            u.Line("Solution: Give the load the number of one of the load categories.");
        });
        return false;
    }
    if (m == 1 || m < 0 || m > 100) {
        Raise_LRFD_Error(kInputErrorUnrecognizedOption, [&] {
            Unit6.Line("Number of distributed load points for LRFD load number ", I0(j),
                       " is outside of the valid range of 0 or 2 to 100.");
            Unit6.End_Line();
            Unit6.Line("The input number of distributed load points is ", I0(m));
        });
        return false;
    }
    // The range above admits 100 points, but a profile holds 50.
    if (!Count_In_Range(m, 0, kMaxDistLoadPoints, kInputErrorRowCount, "LRFD LOADS",
                        "points of the distributed-load profile of LRFD load " + Format_I0(j)))
        return false;

    LRFDLoads.i_LRFDLoad_Category(j) = category;
    LRFDLoads.LRFDLoad_HForce(j) = hforce;
    LRFDLoads.LRFDLoad_Moment(j) = moment;
    LRFDLoads.LRFDLoad_Axial(j) = axial;
    LRFDLoads.Num_LRFDLoad_DistPoints(j) = m;
    for (int i = 1; i <= m; ++i) {
        int point = 0;
        if (!Read_List(point, LRFDLoads.LRFDLoad_DistDepth(i, j),
                       LRFDLoads.LRFDLoad_DistValue(i, j)))
            return false;
        if (point != i) {
            Raise_LRFD_Error(kInputErrorLRFDPointOrder, [&] {
                Unit6.Line("Input appears to be out-of-order for LRFD distributed load ", I0(j));
                Unit6.End_Line();
                Unit6.Line("Input distributed load point is ", I0(point));
                Unit6.Line(" and the expected point number is ", I0(i));
            });
            return false;
        }
    }
    return true;
}

} // namespace

void Read_LRFD_Load_Data() {
    Unit8.Line("Reading LRFD load data");

    int n = 0;
    if (!Read_List(n)) return;
    if (n < 1 || n > kMaxLRFDLoads) {
        Raise_LRFD_Error(kInputErrorLRFDLoadCount, [&] {
            Unit6.Line("Number of LRFD loads specified is ", I0(n));
            Unit6.Line("This is outside of the valid range to 1 to 100");
        });
        return;
    }
    LRFDLoads.Num_LRFD_Loads = n;
    for (int j = 1; j <= n; ++j)
        if (!Read_LRFD_Load(j)) return;
}

void Read_LRFD_Factor_Data() {
    Unit8.Line("Reading LRFD load and resistance factor data ");

    int n = 0;
    if (!Read_List(n)) return;
    if (n < 1 || n > kMaxLRFDCombos) {
        Raise_LRFD_Error(kInputErrorLRFDComboCount, [&] {
            Unit6.Line("Number of LRFD load combinations outside of the valid range of 1 to 100.");
            Unit6.End_Line();
            Unit6.Line("Number of LRFD load combinations input is ", I0(n));
        });
        return;
    }
    Combos.Num_LRFD_Combinations = n;

    for (int c = 1; c <= n; ++c) {
        int number = 0;  // read and not used
        auto f = [c](int k) -> double& { return Combos.LRFDCombo_Factor(k, c); };
        static_assert(kNumLRFDCategories == 13, "one factor per category on the record");
        if (!Read_List(number, f(1), f(2), f(3), f(4), f(5), f(6), f(7), f(8), f(9), f(10),
                       f(11), f(12), f(13), Combos.LRFDCombo_PhiMoment(c),
                       Combos.LRFDCombo_PhiShear(c)))
            return;
        std::string name;
        if (!Read_Text_Line(name)) return;
        Combos.LRFDCombo_Name(c) = name;

        if (Combos.LRFDCombo_PhiMoment(c) <= 0.0)
            Combos.LRFDCombo_PhiMoment(c) = kDefaultResistanceFactor;
        if (Combos.LRFDCombo_PhiShear(c) <= 0.0)
            Combos.LRFDCombo_PhiShear(c) = kDefaultResistanceFactor;

        // The section is read to its end; the keyword loop stops after it.
        double sum = 0.0;
        for (int k = 1; k <= kNumLRFDCategories; ++k) sum += Combos.LRFDCombo_Factor(k, c);
        if (sum <= 0.0) {
            Raise_LRFD_Error(kInputErrorLRFDFactorsZero, [&] {
                Unit6.Line("All input load factors for LRFD analysis are zero.");
                Unit6.End_Line();
                Unit6.Line("The number of the LRFD load combination in error is ", I0(c));
            });
        }
    }
}

} // namespace quarn
