// Unit labels of the three unit systems and the one-time conversion of US
// customary input: ft to in (x 12), psf to psi (/ 144), pcf to pci (/ 1728).
#include <gtest/gtest.h>

#include <string_view>

#include "common/control_tables.hpp"
#include "common/global_tables.hpp"
#include "common/model_keys.hpp"
#include "common/option_block.hpp"
#include "common/pile_sections.hpp"
#include "common/run_counts.hpp"
#include "common/soil_tables.hpp"
#include "common/unit_labels.hpp"
#include "driver/units.hpp"

namespace quarn::test {
namespace {

// Every test here calls this first, because Units, Layers, Strength and the other tables are
// globals shared across tests. It resets them and refills the model keys, so no label or value
// carries over from an earlier case.
void Fresh_Tables() {
    Reset_Global_Tables();
    Fill_Model_Keys();
}

// ---- labels -----------------------------------------------------------------

struct Label {
    // The field's name as text, used only to label a failed expectation.
    const char* field;
    // Reads the current text from the global Units table when it is called, so the check sees
    // whatever Set_Unit_Labels last wrote rather than the text at the time kLabels was built.
    std::string_view (*text)();
    // Full blank-padded texts for IUNITS 0 (first call), 1, 2 and 3.
    const char* by_units[4];
};

// Expands to the field's name and a captureless lambda, which converts to the plain function
// pointer Label holds. LABEL(Unit_Force), for example, gives "Unit_Force" and a lambda returning
// Units.Unit_Force.view().
#define LABEL(f) #f, [] { return Units.f.view(); }

// Each by_units column is indexed by IUNITS: 0 is all blanks of the field's width, 1 US customary,
// 2 SI, 3 symbolic F/L texts. The separator and exponent labels read the same in every system.
const Label kLabels[] = {
    {LABEL(Unit_Slash), {"/", "/", "/", "/"}},
    {LABEL(Unit_Dash), {"-", "-", "-", "-"}},
    {LABEL(Unit_Exp2), {"2", "2", "2", "2"}},
    {LABEL(Unit_Exp3), {"3", "3", "3", "3"}},
    {LABEL(Unit_Exp4), {"4", "4", "4", "4"}},
    {LABEL(Unit_Stars), {"**", "**", "**", "**"}},
    {LABEL(Unit_Length_Large), {"  ", "ft", "m ", "L "}},
    {LABEL(Unit_Length_Small), {"  ", "in", "mm", "L "}},
    {LABEL(Unit_Length), {"   ", "in ", "m  ", "L  "}},
    {LABEL(Unit_Force), {"   ", "lbs", "kN ", "F  "}},
    {LABEL(Unit_Stress), {"    ", "psi ", "kPa ", "F/L2"}},
    {LABEL(Unit_Pressure), {"    ", "psf ", "kPa ", "F/L2"}},
    {LABEL(Unit_Line_Load), {"     ", "lb/in", "kN/m ", "F/L  "}},
    {LABEL(Unit_Unit_Weight), {"     ", "pcf  ", "kN/m3", "F/L3 "}},
    {LABEL(Unit_Subgrade_Modulus), {"     ", "pci  ", "kN/m3", "F/L3 "}},
    {LABEL(Unit_Moment_Short), {"     ", "in-lb", "kN-m ", "F-L  "}},
    {LABEL(Unit_Moment), {"        ", "in-lb   ", "kN-m    ", "F-L     "}},
    {LABEL(Unit_Moment_Load), {"      ", "in-lbs", "kN-m  ", "L-F   "}},
    {LABEL(Unit_Bending_Stiffness), {"        ", "        ", "        ", "        "}},
};

#undef LABEL

// Each system gets its own fresh tables, so the blanks expected for system 0 are those of a first
// call rather than what an earlier system left.
TEST(UnitLabels, EachSystemSetsItsTexts) {
    for (int units = 0; units <= 3; ++units) {
        Fresh_Tables();
        Set_Unit_Labels(units);
        for (const Label& l : kLabels) EXPECT_EQ(l.text(), l.by_units[units]) << l.field << " " << units;
    }
}

// An IUNITS outside 0 to 3, here 7 after 2, must leave every label at its SI text and neither
// blank nor change any of them.
TEST(UnitLabels, AnotherValueLeavesTheSystemLabelsAsTheyWere) {
    Fresh_Tables();
    Set_Unit_Labels(2);
    Set_Unit_Labels(7);
    for (const Label& l : kLabels) EXPECT_EQ(l.text(), l.by_units[2]) << l.field;
}

// ---- conversion -------------------------------------------------------------

struct Value {
    // The value's description, printed when its check fails.
    const char* what;
    // Returns a reference to the value's slot in a global table, so the same entry both writes the
    // input and reads back the result.
    double& (*at)();
    double input;
    // For example, a pile length of 50.0 ft becomes 600.0 in, and a cohesion of 1440.0 psf becomes
    // 10.0 psi.
    double us;  // after the US customary conversion
};

// Wraps a table expression in a lambda returning double&, which converts to Value::at.
#define AT(expr) [] () -> double& { return expr; }

// A profile of three layers: soft clay, weak rock, vuggy limestone; a fourth
// weak-rock layer beyond the layer count is not a layer of the run.
const Value kValues[] = {
    {"pile length", AT(Sections.PileLength), 50.0, 600.0},
    {"ground surface", AT(Layers.GroundSurfaceDepth), 2.5, 30.0},
    {"top of layer 1", AT(Layers.XLayerTop(1)), 2.5, 30.0},
    {"bottom of layer 1", AT(Layers.XLayerBottom(1)), 10.0, 120.0},
    {"top of entry 80", AT(Layers.XLayerTop(80)), 1.0, 12.0},
    {"bottom of entry 80", AT(Layers.XLayerBottom(80)), 1.5, 18.0},
    {"depth of row 1", AT(Strength.LayerPointDepth(1)), 2.5, 30.0},
    {"depth of row 80", AT(Strength.LayerPointDepth(80)), 4.0, 48.0},
    {"unit-weight depth of row 80", AT(Strength.LayerUnitWeightDepth(80)), 3.0, 36.0},
    {"soft clay cohesion, top", AT(Strength.LayerCohesion(1)), 1440.0, 10.0},
    {"soft clay cohesion, bottom", AT(Strength.LayerCohesion(2)), 2880.0, 20.0},
    {"weak rock qu in psi, top", AT(Strength.LayerCohesion(3)), 500.0, 500.0},
    // Divided, then multiplied back: not 1002.9 in the last bit.
    {"weak rock qu in psi, bottom", AT(Strength.LayerCohesion(4)), 1002.9, 1002.9 / 144.0 * 144.0},
    {"vuggy limestone qu in psi, top", AT(Strength.LayerCohesion(5)), 1500.0, 1500.0},
    {"vuggy limestone qu in psi, bottom", AT(Strength.LayerCohesion(6)), 1600.0, 1600.0},
    {"cohesion of a layer beyond the count", AT(Strength.LayerCohesion(7)), 1440.0, 10.0},
    {"residual strength", AT(Strength.LayerResidualStrength(80)), 288.0, 2.0},
    {"unit weight", AT(Strength.LayerUnitWeight(1)), 115.2, 1.0 / 15.0},
    {"friction angle", AT(Strength.LayerFrictionAngle(1)), 32.0, 32.0},
    {"epsilon-50", AT(Strength.LayerEpsilon50(1)), 0.02, 0.02},
    {"subgrade k", AT(Layers.LayerSubgradeKTop(1)), 500.0, 500.0},
    {"weak rock initial modulus", AT(Layers.LayerSubgradeKTop(2)), 50000.0, 50000.0},
    {"soil movement depth, first", AT(SoilMoves.SoilMoveDepth(1, 1)), 1.0, 12.0},
    {"soil movement depth, last", AT(SoilMoves.SoilMoveDepth(100, 101)), 5.0, 60.0},
    {"pile property depth", AT(Props.PropPointDepth(40)), 7.0, 84.0},
    {"printed p-y depth 3 of 3", AT(PYOut.PYOut_Depth(3)), 4.0, 48.0},
    {"printed p-y depth 4, beyond the count", AT(PYOut.PYOut_Depth(4)), 4.0, 4.0},
    {"multiplier depth", AT(PYMods.PYModDepth(80)), 6.0, 72.0},
    {"user curve depth", AT(UserPY.UserPYCurveP(80, 0)), 9.0, 108.0},
    {"user curve p", AT(UserPY.UserPYCurveP(1, 1)), 250.0, 250.0},
    {"user curve y", AT(UserPY.UserPYCurveY(1, 1)), 0.5, 0.5},
    {"section length", AT(Sections.Sect_Length(20)), 50.0, 600.0},
    {"section top", AT(Sections.Sect_X_Top(2)), 25.0, 300.0},
    {"section bottom", AT(Sections.Sect_X_Bottom(20)), 50.0, 600.0},
};

#undef AT

// Fresh_Tables must run first, since a reset after the loop would wipe the inputs. The counts
// bound what the conversion may touch: three layers leave the fourth weak-rock entry outside the
// count, and three p-y output depths leave depth 4 at 4.0. Five diameter points are expected to
// become six once converted.
void Set_Input(int units, bool converted) {
    Fresh_Tables();
    Opt.IUNITS = units;
    Counts.b_Units_Converted = converted;
    Layers.i_Number_of_Layers = 3;
    Layers.i_SoilLayer_py_Type(1) = 1;   // SoftClay
    Layers.i_SoilLayer_py_Type(2) = 10;  // WeakRock
    Layers.i_SoilLayer_py_Type(3) = 11;  // Vuggy LS
    Layers.i_SoilLayer_py_Type(4) = 10;
    PYOut.Num_PYOutputDepths = 3;
    Sections.Num_Pile_Sections = 3;
    Props.Num_Diameter_Points = 5;
    // The counts are already in place when every value is written.
    for (const Value& v : kValues) v.at() = v.input;
}

// Only IUNITS 1 with the flag still clear converts the values. Every scenario must nonetheless end
// with b_Units_Converted set, including the SI ones whose values stay as input.
TEST(UnitConversion, OnceAndOnlyInUSCustomaryRuns) {
    struct Scenario {
        const char* name;
        int units;
        bool converted_before;
        void (*convert)();
        bool us_values;
    };
    const Scenario scenarios[] = {
        {"US customary", 1, false, [] { Convert_Input_US_Units(); }, true},
        {"US customary, converted twice", 1, false,
         [] {
             // The second call must find the flag set and leave 600.0 in as it is, rather than
             // making it 7200.0.
             Convert_Input_US_Units();
             Convert_Input_US_Units();
         },
         true},
        {"US customary, converted already", 1, true, [] { Convert_Input_US_Units(); }, false},
        {"SI through the US conversion", 2, false, [] { Convert_Input_US_Units(); }, false},
        {"SI", 2, true, [] { Convert_Input_SI_Units(); }, false},
        {"SI, flag not yet set", 2, false, [] { Convert_Input_SI_Units(); }, false},
    };
    // The weak-rock value tells a skipped division from a round trip.
    ASSERT_NE(1002.9 / 144.0 * 144.0, 1002.9);
    // Each scenario rebuilds the inputs, so the scenarios are independent of their order.
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        Set_Input(s.units, s.converted_before);
        s.convert();
        EXPECT_TRUE(Counts.b_Units_Converted);
        // The comparison is exact. The weak-rock 1002.9 differs from its divide-and-multiply round
        // trip, so a skipped conversion of that row would show here.
        for (const Value& v : kValues) EXPECT_EQ(v.at(), s.us_values ? v.us : v.input) << v.what;
        // Two property rows per section once converted.
        EXPECT_EQ(Props.Num_Diameter_Points, s.us_values ? 6 : 5);
    }
}

} // namespace
} // namespace quarn::test
