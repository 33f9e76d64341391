// Stiff clay above the water table: a quarter-power static curve that
// reaches the ultimate resistance at 16 y50, and a cyclic curve stretched by
// the logarithm of the number of cycles. Two models share it:
// "StfClyAW" with a limiting modulus at small deflection, and "StfClyAK"
// bounded by an initial line k z with k given per layer or defaulted.
#include <algorithm>
#include <cmath>
#include <string>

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
#include "common/soil_tables.hpp"
#include "common/unit_constants.hpp"
#include "common/unit_labels.hpp"
#include "common/warning_register.hpp"
#include "soil/clay_models.hpp"
#include "soil/py_dispatch.hpp"
#include "soil/py_models.hpp"
#include "soil/py_node_loop.hpp"
#include "soil/soil_lookups.hpp"

namespace quarn {

namespace {

enum class Variant { No_K, With_K };

ModelCode Key_Of(Variant v) { return v == Variant::No_K ? ModelCode::StiffClayNoWater : ModelCode::StiffClayWithK; }

constexpr int kPrintedPoints = 17;
constexpr double kSlopeTiny = 1e-20;
constexpr double kHalfRoot2 = 0.70710678119;
constexpr double kAboveHead = -1e-8;
constexpr double kY50PerEpsilonWidth = 2.5;
constexpr double kPeakY50s = 16.0;  // the static curve reaches pu at 16 y50
// Without k: below 2e-5 b the node takes the static curve's secant there.
constexpr double kSmallDeflectionWidths = 2e-5;
// With k: below this deflection the node takes the initial slope k z.
constexpr double kZeroDeflection = 1e-14;

// Cohesion class: 0 below 1000 psf, 1 below 2000 psf, 2 below 4000 psf, 3
// otherwise (limits in psi and kPa). The kPa limits are the psi limits at
// 6.894757 kPa/psi, 2e-6 to 8e-6 kPa below those of stiff clay with free
// water (psf at 0.04788025898 kPa/psf): on purpose, each model keeps the
// conversion of its own form of the criterion, so a cohesion right at a
// limit stays in the class it has always had in each.
int Cohesion_Class(double c) {
    const bool us = US_Run();
    if (c < (us ? 6.944444444444445 : 47.88025694)) return 0;
    if (c < (us ? 13.88888888888889 : 95.76051388)) return 1;
    if (c < (us ? 27.77777777777778 : 191.5210278)) return 2;
    return 3;
}

double Default_Epsilon50(double c) {
    constexpr double kEps[4] = {0.011, 0.007, 0.005, 0.004};
    return kEps[Cohesion_Class(c)];
}

double Default_K(double c) {
    constexpr double kStaticUS[4] = {250.0, 500.0, 1000.0, 2000.0};
    constexpr double kCyclicUS[4] = {100.0, 200.0, 400.0, 800.0};
    constexpr double kStaticSI[4] = {67861.8, 135723.6, 271447.2, 542894.4};
    constexpr double kCyclicSI[4] = {27144.71, 54289.4, 108578.9, 217157.7};
    const int k = Cohesion_Class(c);
    if (US_Run()) return Opt.b_Cyclic_Loading ? kCyclicUS[k] : kStaticUS[k];
    return Opt.b_Cyclic_Loading ? kCyclicSI[k] : kStaticSI[k];
}

struct StiffClayCurve {
    double c = 0.0;
    double gamma = 0.0;
    double eps50 = 0.0;
    double z_eq = 0.0;
    double k = 0.0;        // with k: subgrade modulus used
    double Es_i = 0.0;     // with k: initial slope k z
    double F = 1.0;        // sloping-ground factor
    double pu_s = 0.0;     // shallow ultimate resistance, before the factor
    double pu_d = 0.0;     // deep ultimate resistance
    double pu = 0.0;
    double y50 = 0.0;
    double log_cycles = 0.0;  // log10 N
    bool cyclic = false;
};

// p on the static curve, or on the cyclic one with deflections stretched by
// 1 + 0.6 log10 N; with k both stay under the initial line.
double Resistance(Variant v, const StiffClayCurve& s, double y) {
    const double pu = s.pu;
    if (!s.cyclic) {
        if (y > kPeakY50s * s.y50) return pu;
        const double p = 0.5 * pu * std::pow(y / s.y50, 0.25);
        return v == Variant::With_K ? std::min(p, s.Es_i * y) : p;
    }
    const double p = 0.5 * pu * std::pow(y / ((1.0 + 0.6 * s.log_cycles) * s.y50), 0.25);
    if (v == Variant::With_K) return std::min({pu, p, s.Es_i * y});
    return std::min(pu, p);
}

void Raise_Zero_Cohesion(Variant v) {
    if (v == Variant::No_K) {
        for (OutputUnit* u : {&Unit6, &Unit8}) {
            u->Line(Input_Error_Title(kInputErrorStiffClayCohesion));
            u->End_Line();
            u->Line("An error was detected in the input data.");
            u->Line("Problem:  Zero was input for cohesion of stiff clay without free water.");
            u->End_Line();
            u->Line("Solution: Please check the values of soil shear strength and revise the input data.");
            u->End_Line();
        }
    } else {
        for (OutputUnit* u : {&Unit8, &Unit6}) {
            u->Line(Input_Error_Title(kInputErrorStiffClayCohesion));
            u->End_Line();
            u->Line("An error was detected in the input data.");
            u->Line("Problem:  Zero was input for cohesion of stiff clay without free water.");
            u->End_Line();
            u->Line("Solution:  Please check the values of soil shear strength and revise ");
            u->Line("the input data.");
            u->End_Line();
        }
    }
    Stop_On_Input_Error(kInputErrorStiffClayCohesion);
}

// The warning numbers of each variant: below and above the range, in psf
// and in kPa.
struct CohesionWarnings {
    int low_us, high_us, low_si, high_si;
};
constexpr CohesionWarnings kNoKWarnings = {kWarningStiffClayLowUS, kWarningStiffClayHighUS,
                                           kWarningStiffClayLowSI, kWarningStiffClayHighSI};
constexpr CohesionWarnings kWithKWarnings = {kWarningStiffClayKLowUS, kWarningStiffClayKHighUS,
                                             kWarningStiffClayKLowSI, kWarningStiffClayKHighSI};

// 500 and 8000 psf, 23.94 and 383.04 kPa: outside what a stiff clay is.
void Register_Unusual_Cohesion(Variant v, double c, int L, double x) {
    const CohesionWarnings& w = v == Variant::No_K ? kNoKWarnings : kWithKWarnings;
    if (US_Run()) {
        if (c < 3.4722222222222223) Register_Layer_Warning(-w.low_us, L, x);
        if (c > 55.55555555555556) Register_Layer_Warning(-w.high_us, L, x);
    } else {
        if (c < 23.94) Register_Layer_Warning(-w.low_si, L, x);
        if (c > 383.04) Register_Layer_Warning(-w.high_si, L, x);
    }
}

// Subgrade modulus at x in layer L, the bottom value taken from the top when
// not given, the class default when the top is exactly 0.
double Subgrade_Modulus(int L, double x, double c) {
    SoilLayerTable& t = Layers;
    const double kt = t.LayerSubgradeKTop(L);
    double kb = t.LayerSubgradeKBottom(L);
    if (kb <= 0.0) {
        kb = kt;
        t.LayerSubgradeKBottom(L) = kt;
    }
    if (kt == 0.0) return Default_K(c);
    if (kt == kb) return kt;
    return Across_Layer(L, x, kt, kb);
}

bool Build_Curve(Variant v, int L, const PYNode& f, int side, StiffClayCurve& s) {
    s.c = fn_c(f.x);
    if (Failed()) return false;
    const bool at_interface = PYFrame.b_AtNode;
    if (f.i > Controls.i_LayerFirstNode && s.c < kNoCohesion) {
        Raise_Zero_Cohesion(v);
        return false;
    }
    if (!at_interface) Register_Unusual_Cohesion(v, s.c, L, f.x);
    if (L == 1) {
        // Read only for its check that the strength profile reaches x.
        fn_AvgSoilCol2ToDepth(f.x);
        if (Failed()) return false;
    }
    s.gamma = fn_AvgUnitWeightToDepth(f.x);
    if (Failed()) return false;
    s.eps50 = fn_SoilCol4AtDepth(f.x);
    if (Failed()) return false;
    if (s.eps50 <= 0.0) s.eps50 = Default_Epsilon50(s.c);
    s.z_eq = Clay_Equivalent_Depth(L, f, kAboveHead);
    if (v == Variant::With_K) {
        s.k = Subgrade_Modulus(L, f.x, s.c);
        s.Es_i = s.k * f.z;
    }

    const double b = f.b, c = s.c, z = s.z_eq;
    s.pu_s = 3.0 * c * b + s.gamma * b * z + 0.5 * c * z;
    s.pu_d = 9.0 * c * b;
    const double theta = BatterSlope.SlopeMinusBatterAngle;
    s.F = Stiff_Clay_Slope_Factor(Clay_Signed_Deflection(f, side), theta,
                                  Clay_Slope_Factors(theta, kHalfRoot2));
    const double pu_s = std::fabs(theta) > kSlopeTiny ? s.F * s.pu_s : s.pu_s;
    // A layer starting at zero strength resists nothing there.
    s.pu = c < kNoCohesion ? 0.0 : std::min(pu_s, s.pu_d);
    s.y50 = kY50PerEpsilonWidth * s.eps50 * b;
    s.cyclic = Opt.b_Cyclic_Loading;
    s.log_cycles = std::log10(Opt.Num_Load_Cycles);
    return true;
}

void Write_Depth_Line(std::string_view label, double depth) {
    const double per_large = US_Run() ? kInchesPerFoot : 1.0;
    Write_PY_Value_Line(label, F(depth / per_large, 12, 3), Units.Unit_Length_Large.trimmed());
}

void Write_Resistance_Lines(const PYNode& f, const StiffClayCurve& s, int y50_decimals) {
    const std::string_view line_load = Units.Unit_Line_Load.trimmed();
    Write_PY_Value_Line("Pct", F(s.F * s.pu_s, 12, 3), line_load);
    Write_PY_Value_Line("Pcd", F(s.pu_d, 12, 3), line_load);
    Write_PY_Value_Line("Pu", F(s.pu, 12, 3), line_load);
    Write_PY_Value_Line("y50", F(s.y50, 12, y50_decimals), Units.Unit_Length.trimmed());
    Write_PY_Value_Line("p-multiplier", F(f.pm, 12, 5));
    Write_PY_Value_Line("y-multiplier", F(f.ym, 12, 5));
    Write_PY_Value_Line("Sloping Ground Factor", F(s.F, 12, 3));
}

void Write_No_K_Block(int L, const PYNode& f, const StiffClayCurve& s, int side) {
    const bool us = US_Run();
    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.Line(s.cyclic ? "p-y Curve Computed Using Cyclic Criteria for Stiff Clay without Free Water"
                        : "p-y Curve Computed Using Static Criteria for Stiff Clay without Free Water");
    Unit6.End_Line();
    Write_PY_Value_Line("Soil Layer Number", I(L, 12));
    Write_Depth_Line("Depth of p-y curve below pile head", f.x);
    Write_Depth_Line("Depth of p-y curve below ground surface", f.z);
    Write_Depth_Line("Depth of top of layer " + Format_I0(L) + " below pile head", Layers.XLayerTop(L));
    // Where the deep resistance governs, the depth itself is shown.
    Write_Depth_Line("Equiv. depth of p-y curve below ground surface", s.pu == s.pu_d ? f.z : s.z_eq);
    Write_PY_Diameter_Line(f);
    Write_Clay_Angle_Lines(Clay_Two_Sided(), side);
    Write_PY_Value_Line("Undrained cohesion", F(s.c, 12, 3), Units.Unit_Stress.trimmed());
    if (us)
        Write_PY_Value_Line("Undrained cohesion", F(s.c * kSquareInchesPerSquareFoot, 12, 3),
                            Units.Unit_Pressure.trimmed());
    Write_PY_Value_Line("Average effective unit weight", F(s.gamma, 12, 5),
                        Units.Unit_Subgrade_Modulus.trimmed());
    if (us)
        Write_PY_Value_Line("Average effective unit weight", F(s.gamma * kCubicInchesPerCubicFoot, 12, 3),
                            Units.Unit_Unit_Weight.trimmed());
    Write_PY_Value_Line("Epsilon-50", F(s.eps50, 12, 5));
    Write_Resistance_Lines(f, s, 5);
    if (s.cyclic) Write_PY_Value_Line("Number of cycles of loading", F(Opt.Num_Load_Cycles, 12, 0), "cycles");
}

void Write_With_K_Block(int L, const PYNode& f, const StiffClayCurve& s, int side) {
    const bool us = US_Run();
    const bool cyc = s.cyclic;
    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.Line(cyc ? "p-y Curve Computed Using Cyclic Criteria for Stiff Clay without Free Water"
                   : "p-y Curve Computed Using Static Criteria for Stiff Clay without Free Water");
    Unit6.Line("with Option of Defining Initial k");
    Unit6.End_Line();
    Write_PY_Value_Line("Soil Layer Number", I(L, 12));
    Write_Depth_Line("Depth of top of Layer " + Format_I0(L) + " below pile head", Layers.XLayerTop(L));
    Write_Depth_Line("Depth of p-y curve below pile head", f.x);
    Write_Depth_Line("Depth of p-y curve below ground surface", f.z);
    Write_Depth_Line(cyc ? "Equivalent Depth of p-y curve" : "Equivalent depth of p-y curve", s.z_eq);
    Write_PY_Diameter_Line(f);
    if (us)
        Write_PY_Value_Line("Undrained cohesion", F(s.c * kSquareInchesPerSquareFoot, 12, 3),
                            Units.Unit_Pressure.trimmed());
    else
        Write_PY_Value_Line("Undrained cohesion", F(s.c, 12, 3), Units.Unit_Stress.trimmed());
    const char* weight = cyc ? "Average Eff. Unit Weight" : "Average eff. unit weight";
    if (us)
        Write_PY_Value_Line(weight, F(s.gamma * kCubicInchesPerCubicFoot, 12, 3), Units.Unit_Unit_Weight.trimmed());
    else
        Write_PY_Value_Line(weight, F(s.gamma, 12, 5), Units.Unit_Subgrade_Modulus.trimmed());
    Write_Clay_Angle_Lines(Clay_Two_Sided(), side);
    Write_PY_Value_Line(cyc ? "kpy" : "k_py", F(s.k, 12, 0), Units.Unit_Subgrade_Modulus.trimmed());
    Write_PY_Value_Line(cyc ? "Epsilon-50" : "Epsilon_50", F(s.eps50, 12, 5));
    // y50 is a few millimetres: SI keeps two more decimals of a metre.
    Write_Resistance_Lines(f, s, SI_Run() ? 5 : 3);
    if (cyc)
        Write_PY_Value_Line("Number of Cycles of Loading", I(Clay_Whole_Cycles(Opt.Num_Load_Cycles), 12),
                            "cycles");
}

void Print_Curve(Variant v, int L, const PYNode& f, const StiffClayCurve& s, int side) {
    if (v == Variant::No_K)
        Write_No_K_Block(L, f, s, side);
    else
        Write_With_K_Block(L, f, s, side);
    Write_PY_Table_Heading(Opt.IUNITS);
    const ModelCode key = Key_Of(v);
    Write_PY_Curve_Header(key, f.i, kPrintedPoints);
    // Points at p/pu = t = 0, 1/15, ... 1 of the static curve for one
    // cycle, stretched by the cycles, and one beyond at 1.25 times the last.
    const double reach = (kPeakY50s + 9.6 * s.log_cycles) * s.y50;
    const double last = 1.25 * reach;
    const double stretch = last > 0.0 ? PY_Extension_Factor(f, last) : 1.0;
    for (int j = 1; j <= kPrintedPoints; ++j) {
        const double t = (j - 1) / 15.0;
        const double y = (j < kPrintedPoints ? t * t * t * t * reach : last) * stretch;
        const double printed_y = f.ym * y;
        const double printed_p = f.pm * Resistance(v, s, y);
        Write_PY_Point(printed_y, printed_p);
        Write_PY_Curve_Point(key, j, printed_y, printed_p);
    }
}

void Compute_Stiff_Clay(Variant v, int L) {
    struct Model {
        Variant v;
        int L;
        StiffClayCurve s;
        bool Build(const PYNode& f, int side) {
            s = StiffClayCurve{};
            return Build_Curve(v, L, f, side, s);
        }
        double Scale(const PYNode&) const { return s.y50; }
        double Modulus(const PYNode& f) const {
            const double y = PY_Effective_Deflection(f);
            if (v == Variant::No_K && y < kSmallDeflectionWidths * f.b) {
                // The secant of the static curve at 2e-5 b.
                const double Es_lim =
                    (0.5 * s.pu / s.y50) * std::pow(s.y50 / (kSmallDeflectionWidths * f.b), 0.75);
                return (f.pm / f.ym) * Es_lim;
            }
            if (v == Variant::With_K && y < kZeroDeflection) return s.Es_i;
            return (f.pm / f.ym) * Resistance(v, s, y) / std::fabs(y);
        }
        void Print(const PYNode& f, int side) const { Print_Curve(v, L, f, s, side); }
    };
    // A static run's number of cycles was raised by the input completion
    // for a profile with this model (Default_Load_Cycles).
    if (Clay_Slope_Angle_Out_Of_Range()) return;
    Model m{v, L, {}};
    Walk_PY_Nodes(Key_Of(v), PYSides::FramePerNode, m);
}

} // namespace

void Compute_Stiff_Clay_No_Water_PY_Curve(int L) { Compute_Stiff_Clay(Variant::No_K, L); }
void Compute_Stiff_Clay_With_K_PY_Curve(int L) { Compute_Stiff_Clay(Variant::With_K, L); }

double Ultimate_Stiff_Clay_No_Water(int, const UltimatePoint& q) {
    const double c = fn_c(q.x);
    if (Failed()) return 0.0;
    return Soft_Clay_Form(c, q.b, q.gamma, q.z, 0.5);
}

} // namespace quarn
