// The plausibility check of the effective unit weights, once over the soil
// layers and once over the rock layers: a warning box on the runtime
// message file and the report when the smallest or largest value reaches a
// limit. It only warns; the run goes on with the values as entered.
#include <string>

#include "common/fortran_format.hpp"
#include "common/model_keys.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/soil_tables.hpp"
#include "common/unit_constants.hpp"
#include "report/soil_echo.hpp"

namespace quarn {

namespace {

// IUNITS of a run in generic units (F and L), whose values have no limits.
constexpr int kGenericUnits = 3;

// The extremes of the unit weights of one class of layers, with the first
// layer at which each occurs.
struct Extremes {
    double min = 0.0, max = 0.0;
    int min_layer = 0, max_layer = 0;
};

Extremes Scan(int first, bool rock) {
    Extremes e;
    e.min = e.max = Strength.LayerUnitWeight(2 * first - 1);
    e.min_layer = e.max_layer = first;
    for (int L = first; L <= Layers.i_Number_of_Layers; ++L) {
        if (Is_Rock_Layer(L) != rock) continue;
        for (int r : {2 * L - 1, 2 * L}) {
            const double v = Strength.LayerUnitWeight(r);
            if (v > e.max) {
                e.max = v;
                e.max_layer = L;
            }
            if (v < e.min) {
                e.min = v;
                e.min_layer = L;
            }
        }
    }
    return e;
}

// The texts of one class of layers in one unit system.
struct BoxTexts {
    const char* outside;        // "Values entered for ... were outside the limits of "
    const char* limits_report;  // the limits as the report words them
    const char* limits_log;     // and as the runtime message file does
    double lower, upper;
};

constexpr BoxTexts kSoilUS = {
    "Values entered for effective unit weights of soil were outside the limits of ",
    "20 pcf to 140 pcf.", "20 pcf or 140 pcf.", 20.0, 140.0};
constexpr BoxTexts kRockUS = {
    "Values entered for effective unit weight of rock were outside the limits of ",
    "50 pcf to 150 pcf.", "50 pcf or 150 pcf.", 50.0, 150.0};
constexpr BoxTexts kSoilSI = {
    "Values entered for effective unit weights of soil were outside the limits of ",
    "3.15 kN/m3 to 22 kN/m3.", nullptr, 3.15, 22.0};
constexpr BoxTexts kRockSI = {
    "Values entered for effective unit weight of rock were outside the limits of ",
    "7.9 kN/m3 to 23.6 kN/m3.", nullptr, 7.9, 23.6};
// The message file words the SI soil limits of one weight, not of weights.
constexpr const char* kSoilSIOutsideLog =
    "Values entered for effective unit weight of soil were outside the limits of ";

void Title(OutputUnit& u) {
    u.End_Line();
    u.Line("**** Warning - Possible Input Data Error ****");
    u.End_Line();
}

void Value_Lines(const Extremes& e, const BoxTexts& t, const char* unit) {
    if (e.min <= t.lower) {
        Unit6.Line("The minimum input value, in layer ", I(e.min_layer, 3),
                   ", for effective unit weight = ", F0(e.min, 2), unit);
        Unit6.End_Line();
    }
    if (e.max >= t.upper) {
        Unit6.Line("The maximum input value, in layer ", I(e.max_layer, 3),
                   ", for effective unit weight = ", F0(e.max, 2), unit);
        Unit6.End_Line();
    }
}

void Check_Class(int first, bool rock) {
    const bool us = US_Run();
    const bool si = SI_Run();
    if (!us && !si) {
        if (Opt.IUNITS != kGenericUnits) return;
        for (OutputUnit* u : {&Unit8, &Unit6}) {
            u->End_Line();
            u->Line("**** Warning ****");
            u->End_Line();
            u->Line("Values of effective unit weight cannot be checked because ");
            u->Line("generic units have been selected.");
            u->End_Line();
        }
        return;
    }
    const Extremes e = Scan(first, rock);
    const BoxTexts& t = us ? (rock ? kRockUS : kSoilUS) : (rock ? kRockSI : kSoilSI);
    if (!(e.min <= t.lower || e.max >= t.upper)) return;
    const char* unit = us ? " pcf" : " kN/m3";
    if (us) {
        Title(Unit8);
        Unit8.Line(t.outside);
        Unit8.Line(t.limits_log);
        Unit8.End_Line();
        Unit8.Line("This data may be erroneous. Please check your data.");
        Unit8.End_Line();
        Title(Unit6);
        Unit6.Line(t.outside);
        Unit6.Line(t.limits_report);
        Unit6.End_Line();
        Value_Lines(e, t, unit);
        Unit6.Line("This data may be erroneous. Please check your data.");
        Unit6.End_Line();
        return;
    }
    Title(Unit8);
    Unit8.Line(rock ? t.outside : kSoilSIOutsideLog);
    Unit8.Line(t.limits_report);
    Unit8.Line("The input data may be erroneous. Please check your data.");
    Unit8.End_Line();
    Title(Unit6);
    Unit6.Line(t.outside);
    Unit6.Line(t.limits_report);
    Unit6.Line("The input data may be erroneous. Please check your data.");
    Unit6.End_Line();
    Value_Lines(e, t, unit);
}

} // namespace

void Check_Soil_Unit_Weights() {
    int first_soil = 0;
    int first_rock = 0;
    for (int L = 1; L <= Layers.i_Number_of_Layers; ++L) {
        int& first = Is_Rock_Layer(L) ? first_rock : first_soil;
        if (first == 0) first = L;
    }
    if (first_soil > 0) Check_Class(first_soil, false);
    if (first_rock > 0) Check_Class(first_rock, true);
}

} // namespace quarn
