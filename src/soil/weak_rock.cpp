// Weak rock: from the rock's compressive strength, RQD, initial modulus and
// strain factor k_rm, an initial straight line and a quarter-power curve
// that ends at the ultimate resistance. Counts as rock for the layers below.
#include "soil/weak_rock.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "common/control_tables.hpp"
#include "common/error_numbers.hpp"
#include "common/error_state.hpp"
#include "common/message_box.hpp"
#include "common/model_keys.hpp"
#include "common/node_arrays.hpp"
#include "common/node_layers.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/py_frame.hpp"
#include "common/report_primitives.hpp"
#include "common/soil_tables.hpp"
#include "common/unit_constants.hpp"
#include "common/unit_labels.hpp"
#include "common/warning_register.hpp"
#include "soil/py_dispatch.hpp"
#include "soil/py_models.hpp"
#include "soil/py_node_loop.hpp"
#include "soil/soil_lookups.hpp"

namespace quarn {

namespace {

constexpr ModelCode kKey = ModelCode::WeakRock;
constexpr int kPrintedPoints = 17;
// Strength reduction of the rock mass per percent of RQD, as a stored
// decimal rather than 1/150.
constexpr double kRQDReduction = 0.006666666667;
// The exponent of the deflection where the initial line meets the curve,
// as a decimal rather than 4/3.
constexpr double kMeetExponent = 1.333;
// Reasonable strengths of weak rock: 100 to 500 psi, 689.5 to 3447.5 kPa.
constexpr double kLowStrengthUS = 100.0, kHighStrengthUS = 500.0;
constexpr double kLowStrengthSI = 689.5, kHighStrengthSI = 3447.5;
constexpr double kMaxKrm = 0.01;                      // largest strain factor accepted
constexpr double kLowKrm = 5e-5, kHighKrm = 5e-4;     // usual range of the strain factor
// Fractions of the way from y_A to 16 y_rm of printed points 3 to 15.
constexpr double kPointFractions[13] = {0.02, 0.04, 0.06, 0.08, 0.1, 0.2, 0.3,
                                        0.4,  0.5,  0.6,  0.7,  0.8, 0.9};

bool Is_Rock_Key(int L) { return Layer_Soil_Class(L) == kRock; }

// The curve of one node.
struct RockCurve {
    double Kir = 0.0;  // initial slope
    double pur = 0.0;  // ultimate resistance
    double yrm = 0.0;  // k_rm b
    double yA = 0.0;   // where the initial line meets the quarter-power curve
};

double Resistance(const RockCurve& c, double y) {
    if (y < c.yA) return c.Kir * y;
    if (y == 0.0) {
        // Only a curve without initial line reaches the power branch at 0.
        Unit8.Line(" ERROR 3");
        return 0.0;
    }
    return std::min(c.pur, 0.5 * c.pur * std::pow(y / c.yrm, 0.25));
}

void Raise_Strength_Not_Positive(int L) {
    for (OutputUnit* u : {&Unit8, &Unit6}) {
        u->Line(Input_Error_Title(kInputErrorWeakRockStrengthInput));
        u->End_Line();
        u->Line("Problem:   The input value for compressive strength is less than or equal to zero.");
        u->End_Line();
        u->Line("Solution:  Check the input values for layer ", I0(L));
    }
    Stop_On_Input_Error(kInputErrorWeakRockStrengthInput);
}

void Raise_Strength_Zero() {
    for (OutputUnit* u : {&Unit8, &Unit6}) {
        u->Line(Input_Error_Title(kInputErrorWeakRockStrength));
        u->End_Line();
        u->Line("An error was detected when computing the p-y curve for weak rock.");
        u->Line("Problem:   The input value for the compressive strength of a weak rock was ");
        u->Line("           input as negative or zero (0).");
        u->End_Line();
        u->Line("Solution:  Check the depth values for soil layering and soil shear strength ");
        u->Line("           values and correct the input data.");
        u->End_Line();
    }
    Stop_On_Input_Error(kInputErrorWeakRockStrength);
}

void Raise_Krm_Out_Of_Range(int L, double x) {
    const std::string_view length = Units.Unit_Length.trimmed();
    for (OutputUnit* u : {&Unit8, &Unit6}) {
        u->Line(Input_Error_Title(kInputErrorWeakRockKrm));
        u->End_Line();
        u->Line("Problem:  The input value for k_rm for weak rock is less than or equal to zero ");
        u->Line("          or greater than 0.01 at depth = ", F0(x, 3), " ", length);
    }
    Unit6.Line("Solution: Check the input values for layer ", I0(L));
    Unit6.End_Line();
    Unit6.Line("The input data are:");
    Unit6.End_Line();
    Unit6.Line("   Depth        k_rm   ");
    Unit6.Line(T(4), length);
    Unit6.Line("----------   ----------");
    const int rows = std::min(Strength.Num_StrengthRows, kMaxStrengthRows);
    for (int r = 1; r <= rows; ++r) {
        Write_Real_In_Width(Strength.LayerPointDepth(r), 10);
        Write_PY_Row_Prefix(3);
        Write_Real_In_Width(Strength.LayerKrm(r), 10);
        Write_Blank_Line();
    }
    Unit6.End_Line();
    Stop_On_Input_Error(kInputErrorWeakRockKrm);
}

void Raise_No_Strain_Deflection(int L) {
    for (OutputUnit* u : {&Unit6, &Unit8}) {
        u->Line(Runtime_Error_Title(kRuntimeErrorWeakRockKrm));
        u->End_Line();
        u->Line("An error was detected when computing the p-y curve for weak rock. ");
        u->Line("Problem:  The input value for k_rm is less than or equal to zero. ");
        u->Line("Solution: Check the input values for weak rock properties in soil layer ", I0(L));
        u->End_Line();
    }
    Stop_On_Runtime_Error(kRuntimeErrorWeakRockKrm);
}

// What the printed block shows besides the curve itself.
struct RockBlock {
    double gamma = 0.0, qur = 0.0, Eir_printed = 0.0, rqd = 0.0, krm = 0.0, alpha_r = 0.0;
    double xr = 0.0, kir = 0.0;
};

void Write_Block(int L, const PYNode& f, const RockBlock& s, const RockCurve& c) {
    const bool us = US_Run();
    const std::string_view length = Units.Unit_Length.trimmed();
    const std::string_view stress = Units.Unit_Stress.trimmed();
    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.Line("p-y Curve Computed Using Weak Rock Criteria");
    Unit6.End_Line();
    Write_PY_Depth_Lines(L, f, 12);
    if (us) {
        Write_PY_Value_Line("Pile diameter", F(f.b, 12, 3), length);
        Write_PY_Value_Line("Average effective unit weight", F(s.gamma * kCubicInchesPerCubicFoot, 12, 3),
                            Units.Unit_Unit_Weight.trimmed());
    } else {
        Write_PY_Value_Line("Pile diameter", F(kMillimetresPerMetre * f.b, 12, 3),
                            Units.Unit_Length_Small.trimmed());
        Write_PY_Value_Line("Average effective unit weight", F(s.gamma, 12, 5),
                            Units.Unit_Subgrade_Modulus.trimmed());
    }
    Write_PY_Value_Line("Unconfined compressive strength", F(s.qur, 12, 3), stress);
    Write_PY_Value_Line("Eir", F(s.Eir_printed, 12, 0), stress);
    Write_PY_Value_Line("RQD", F(s.rqd, 12, 3), "%");
    Write_PY_Value_Line("k_rm", F(s.krm, 12, 5));
    Write_PY_Value_Line("Alpha_r", F(s.alpha_r, 12, 3));
    Write_PY_Value_Line("Xr", F(s.xr, 12, 3), length);
    Write_PY_Value_Line("kir", F(s.kir, 12, 0));
    Write_PY_Value_Line("Mir", ES(c.Kir, 12, 5), stress);
    Write_PY_Value_Line("Yu", F(3.0 * f.b / 80.0, 12, 5), length);
    // krm b is a fraction of a millimetre in metres: SI keeps two more decimals.
    Write_PY_Value_Line("Yrm", F(c.yrm, 12, SI_Run() ? 7 : 5), length);
    Write_PY_Value_Line("Y_A", ES(c.yA, 12, 5), length);
    Write_PY_Value_Line("Pu", F(c.pur, 12, 3), Units.Unit_Line_Load.trimmed());
    Write_PY_Value_Line("p-multiplier", F(f.pm, 12, 5));
    Write_PY_Value_Line("y-multiplier", F(f.ym, 12, 5));
}

void Print_Curve(int L, const PYNode& f, const RockBlock& s, const RockCurve& c) {
    Write_Block(L, f, s, c);
    Write_PY_Table_Heading(Opt.IUNITS);
    Write_PY_Curve_Header(kKey, f.i, kPrintedPoints);
    double y[kPrintedPoints];
    const double y16 = 16.0 * c.yrm;
    y[0] = 0.0;
    y[1] = c.yA;
    for (int j = 3; j <= 15; ++j) y[j - 1] = c.yA + kPointFractions[j - 3] * (y16 - c.yA);
    y[15] = y16;
    y[16] = 20.0 * c.yrm;
    const double stretch = PY_Extension_Factor(f, y[kPrintedPoints - 1]);
    for (int j = 1; j <= kPrintedPoints; ++j) {
        const double yj = y[j - 1] * stretch;
        const double p = Resistance(c, yj);
        Write_PY_Point(f.ym * yj, f.pm * p);
        Write_PY_Curve_Point(kKey, j, f.ym * yj, f.pm * p);
    }
    Unit6.End_Line();
}

} // namespace

double fn_WeakRockPropertyAtDepth(int L, double x) {
    const SoilLayerTable& t = Layers;
    if (t.XLayerTop(L) == t.XLayerBottom(L)) {
        Stop_On_Runtime_Error(kRuntimeErrorWeakRockThickness);
        for (OutputUnit* u : {&Unit6, &Unit8}) {
            u->Line(Runtime_Error_Title(kRuntimeErrorWeakRockThickness));
            u->End_Line();
            u->Line("Problem:  The top and bottom elevations for weak rock layer are equal.");
            u->Line("Solution: Correct the input data for elevations defining weak rock layer.");
            u->End_Line();
        }
        return 0.0;
    }
    return Across_Layer(L, x, t.LayerSubgradeKTop(L), t.LayerSubgradeKBottom(L));
}

void Compute_Weak_Rock_PY_Curve(int L) {
    struct Model {
        int L;
        bool us;
        RockBlock s;
        RockCurve c;
        bool Build(const PYNode& f, int) {
            const SoilLayerTable& t = Layers;
            s = RockBlock{};
            s.qur = fn_c(f.x);
            if (Failed()) return false;
            // A node on an interface takes a blend of the two layers' strengths:
            // it is neither checked nor warned about.
            if (!PYFrame.b_AtNode) {
                if (us) {
                    if (s.qur < kLowStrengthUS) Register_Layer_Warning(-kWarningWeakRockStrengthLowUS, L, f.x);
                    if (s.qur > kHighStrengthUS) Register_Layer_Warning(-kWarningWeakRockStrengthHighUS, L, f.x);
                }
                if (s.qur <= 0.0) {
                    Raise_Strength_Not_Positive(L);
                    return false;
                }
                if (!us) {
                    if (s.qur < kLowStrengthSI) Register_Layer_Warning(-kWarningWeakRockStrengthLowSI, L, f.x);
                    if (s.qur > kHighStrengthSI) Register_Layer_Warning(-kWarningWeakRockStrengthHighSI, L, f.x);
                }
            }
            s.rqd = fn_RQDAtDepth(f.x);
            if (Failed()) return false;
            s.Eir_printed = fn_WeakRockPropertyAtDepth(L, f.x);
            if (Failed()) return false;
            s.alpha_r = 1.0 - kRQDReduction * s.rqd;
            if (f.i > Controls.i_LayerFirstNode && s.qur < 1e-10) {
                Raise_Strength_Zero();
                return false;
            }
            s.gamma = fn_AvgUnitWeightToDepth(f.x);
            if (Failed()) return false;
            s.krm = fn_SoilCol20InLayer(f.x, L);
            if (Failed()) return false;
            if (s.krm <= 0.0 || s.krm > kMaxKrm) {
                Raise_Krm_Out_Of_Range(L, f.x);
                return false;
            }
            if (s.krm < kLowKrm) Register_Layer_Warning(-kWarningWeakRockKrmLow, L, f.x);
            if (s.krm > kHighKrm) Register_Layer_Warning(-kWarningWeakRockKrmHigh, L, f.x);

            // Depth into the rock, through the rock layers directly above;
            // the criterion's hundred-millionth keeps the top node inside
            // (summed in its order below the top).
            s.xr = Same_Depth(f.x, t.XLayerTop(L)) ? 1e-8 : f.x + 1e-8 - t.XLayerTop(L);
            for (int j = L - 1; j >= 1 && Is_Rock_Key(j); --j) s.xr += t.XLayerBottom(j) - t.XLayerTop(j);
            const double Eir = t.LayerSubgradeKTop(L) == t.LayerSubgradeKBottom(L)
                                   ? t.LayerSubgradeKTop(L)
                                   : Across_Layer(L, f.x, t.LayerSubgradeKTop(L), t.LayerSubgradeKBottom(L));
            c = RockCurve{};
            if (s.xr <= 3.0 * f.b) {
                s.kir = 100.0 + 400.0 * s.xr / (3.0 * f.b);
                c.pur = s.alpha_r * s.qur * f.b * (1.0 + 1.4 * s.xr / f.b);
            } else {
                s.kir = 500.0;
                c.pur = 5.2 * s.alpha_r * s.qur * f.b;
            }
            c.Kir = s.kir * Eir;
            c.yrm = s.krm * f.b;
            if (c.yrm <= 0.0) {
                Raise_No_Strain_Deflection(L);
                return false;
            }
            // Without a positive resistance or initial slope the curve has no
            // initial line (y_A = 0).
            if (c.Kir != 0.0) {
                const double ratio = c.pur / (2.0 * std::pow(c.yrm, 0.25) * c.Kir);
                if (ratio > 0.0)
                    c.yA = std::pow(ratio, kMeetExponent);
                else
                    Unit8.Line(" ERROR 2 BEFORE EQN 11");
            }
            return true;
        }
        double Scale(const PYNode&) const { return Finer_Scale(c.yA, c.yrm); }
        double Modulus(const PYNode& f) const {
            // At zero deflection, and on a curve without resistance, the spring
            // is the initial slope rather than 0/0. The multipliers scale the
            // initial line as they scale the rest of the curve.
            const double y = PY_Effective_Deflection(f);
            return y < c.yA || y == 0.0 || c.pur <= 0.0 ? f.pm * c.Kir / f.ym
                                                        : f.pm * Resistance(c, y) / (f.ym * y);
        }
        void Print(const PYNode& f, int) const { Print_Curve(L, f, s, c); }
    };
    Model m{L, US_Run(), {}, {}};
    Walk_PY_Nodes(kKey, PYSides::One, m);
}

} // namespace quarn
