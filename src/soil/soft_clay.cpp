// Soft clay p-y curves, static and cyclic: a cube-root curve that reaches
// the ultimate resistance at 8 y50, with a cyclic branch that holds or falls
// beyond 3 y50, and a sloping-ground factor on the bearing factor. Two
// models share it: "SoftClay" with J fixed at 0.5, and "SoftClyJ" with J
// read from the layer.
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <string>

#include "common/control_tables.hpp"
#include "common/error_numbers.hpp"
#include "common/error_state.hpp"
#include "common/message_box.hpp"
#include "common/model_keys.hpp"
#include "common/node_arrays.hpp"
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

// The two soft clay models differ in where J comes from, in the order of
// their checks, in their messages and in their printed points.
enum class Variant { Fixed_J, Layer_J };

ModelCode Key_Of(Variant v) { return v == Variant::Fixed_J ? ModelCode::SoftClay : ModelCode::SoftClayJ; }

constexpr int kDefaultPoints = 17;
constexpr int kSymmetricPoints = 33;  // -y17 .. 0 .. y17 of the default points
constexpr double kMaxBearingFactor = 9.0;
constexpr double kShallowBearingFactor = 3.0;
constexpr double kSlopeTiny = 1e-20;
constexpr double kHalfRoot2 = 0.70710678119;
// 0.5 * 3^(1/3): the static curve's resistance at 3 y50, where the cyclic
// curve leaves it.
constexpr double kCyclicRatio = 0.7211247851537042;
// The cube-root curve starts vertical: its secant grows without bound as
// the deflection goes to zero. Below 1e-5 y50 the curve is replaced by its
// chord from the origin to its own point at 1e-5 y50, so p stays continuous
// there and the secant never rises with the deflection. The curve's tangent
// there (a third of that chord) would make p jump threefold at 1e-5 y50: a
// node whose balance lies inside the jump has no deflection to settle on
// and flips across it at every pass. pu / y50 is already a modulus in the
// run's own units, so the same expression holds in both unit systems.
constexpr double kTinyDeflection = 1e-5;
constexpr double kY50PerEpsilonWidth = 2.5;
constexpr double kTransitionWidths = 2.5;  // xr is never shallower than 2.5 b
// 1250 psf and 59.85 kPa: stronger than a soft clay should be.
constexpr double kHighCohesionUS = 8.680555555555555;
constexpr double kHighCohesionSI = 59.850323725416665;
// Layer bottoms below these lie above the pile head.
constexpr double kAboveHeadUS = -1e-8;
constexpr double kAboveHeadSI = -2.54e-10;

// Default strain at half strength by cohesion class: 500, 1000, 2000 and
// 4000 psf, held in psi and kPa. Not a number falls in no class: -1.
double Default_Epsilon50(double c) {
    const bool us = US_Run();
    const double limits[4] = {us ? 3.4722222222222223 : 23.94012949016667,
                              us ? 6.944444444444445 : 47.88025898033334,
                              us ? 13.88888888888889 : 95.76051796066668,
                              us ? 27.77777777777778 : 191.52103592133335};
    if (c < limits[0]) return 0.02;
    if (c < limits[1]) return 0.01;
    if (c < limits[2]) return 0.005;
    if (c < limits[3]) return 0.005;
    if (c >= limits[3]) return 0.004;
    return -1.0;
}

// What one curve (one depth, one side) is built from.
struct SoftClayCurve {
    double c = 0.0;        // undrained cohesion
    double gamma = 0.0;    // average effective unit weight to the depth
    double J = 0.0;
    double eps50 = 0.0;    // after defaulting
    double z_eq = 0.0;     // equivalent depth below the ground surface
    double xr = 0.0;       // transition depth of the cyclic curve
    double pu_flat = 0.0;  // c b Np0: flat ground, no cap
    double F = 1.0;        // sloping-ground factor of this curve
    double F_plus = 1.0;   // the factors of the two sides, as printed
    double F_minus = 1.0;
    double pu = 0.0;       // ultimate resistance of this curve
    double pc = 0.0;       // cyclic plateau, 0.72 pu
    double p_end = 0.0;    // cyclic residual beyond 15 y50
    double y50 = 0.0;
    double Es_lim = 0.0;   // secant of the curve at 1e-5 y50, used below it
    bool cyclic = false;
};

// Resistance on the curve for a deflection not below 1e-5 y50. A negative
// deflection (the symmetric printed curve) stays on the cube-root branch.
double Curve(const SoftClayCurve& s, double y) {
    const double y50 = s.y50;
    if (y <= 3.0 * y50) return 0.5 * s.pu * std::cbrt(y / y50);
    if (!s.cyclic) return y <= 8.0 * y50 ? 0.5 * s.pu * std::cbrt(y / y50) : s.pu;
    if (s.z_eq >= s.xr) return s.pc;
    if (y <= 15.0 * y50) return s.pc + (y - 3.0 * y50) * (s.p_end - s.pc) / (12.0 * y50);
    return s.p_end;
}

bool Tiny(const SoftClayCurve& s, double y) { return std::fabs(y) < kTinyDeflection * s.y50; }

// Resistance of a printed point.
double Resistance(const SoftClayCurve& s, double y) { return Tiny(s, y) ? y * s.Es_lim : Curve(s, y); }

// The derived values of the curve from its soil values (c, gamma, J, eps50
// and z_eq already set).
void Derive(const PYNode& f, int side, SoftClayCurve& s) {
    const double b = f.b, c = s.c, z = s.z_eq;
    // A layer may start at zero strength: its cohesive resistance is then 0
    // rather than the 0/0 of the bearing factor.
    const bool cohesive = !(c < kNoCohesion);
    s.xr = std::max(kTransitionWidths * b, cohesive ? 6.0 * b * c / (c * s.J + b * s.gamma) : 0.0);
    const double Np0 = cohesive ? s.gamma * z / c + kShallowBearingFactor + s.J * z / b : 0.0;
    s.pu_flat = c * b * Np0;

    const double theta = BatterSlope.SlopeMinusBatterAngle;
    const ClaySlopeFactors f12 = Clay_Slope_Factors(theta, kHalfRoot2);
    const double D = Clay_Signed_Deflection(f, side);
    if ((D > kSlopeTiny && theta > kSlopeTiny) || (D < -kSlopeTiny && theta < -kSlopeTiny))
        s.F = f12.F1;
    else if ((D > kSlopeTiny && theta < -kSlopeTiny) || (D < -kSlopeTiny && theta > kSlopeTiny))
        s.F = f12.F2;
    else
        s.F = 1.0;
    s.F_plus = theta >= kSlopeTiny ? f12.F1 : f12.F2;
    s.F_minus = theta >= kSlopeTiny ? f12.F2 : f12.F1;

    const double Np = std::fabs(theta) > kSlopeTiny ? s.F * Np0 : Np0;
    s.pu = Np >= kMaxBearingFactor ? kMaxBearingFactor * c * b : c * b * Np;
    s.pc = kCyclicRatio * s.pu;
    s.p_end = std::min(s.pc, (z / s.xr) * s.pc);
    s.y50 = kY50PerEpsilonWidth * s.eps50 * b;
    // Below 3 y50 both loadings share the cube-root branch.
    s.Es_lim = 0.5 * s.pu * std::cbrt(kTinyDeflection) / (kTinyDeflection * s.y50);
    s.cyclic = Opt.b_Cyclic_Loading;
}

void Raise_Zero_Cohesion(Variant v) {
    if (v == Variant::Fixed_J) {
        for (int pass = 0; pass < 2; ++pass) {
            OutputUnit& u = pass == 0 ? Unit8 : Unit6;
            u.Line(Input_Error_Title(kInputErrorSoftClayCohesion));
            u.End_Line();
            u.Line("An error was detected that is related to an incompatibility between the input ");
            u.Line("data defining soil layering and soil shear strength values when computing a ");
            u.Line(pass == 0 ? "p-y curve using the Matlock soft clay criteria."
                             : "p-y curve using the soft clay criteria.");
            u.End_Line();
            u.Line("Problem:  A negative or zero value of cohesion was input for a soft clay soil.");
            u.End_Line();
            u.Line("Solution:  Please check the depth values for soil layering and soil shear ");
            u.Line("strength values and revise the input data.");
            u.End_Line();
        }
        Stop_On_Input_Error(kInputErrorSoftClayCohesion);
        return;
    }
    for (OutputUnit* u : {&Unit8, &Unit6}) {
        u->Line(Input_Error_Title(kInputErrorAPISoftClayCohesion));
        u->End_Line();
        u->Line("An error was detected that is related to an incompatibility between the input ");
        u->Line("data defining soil layering and soil shear strength values when computing a ");
        u->Line("p-y curve using the API soft clay criteria.");
        u->Line("Problem:  A negative or zero value of cohesion was input for a soft clay with J.");
        u->Line("Solution: Please compare the depth values for soil layering and soil shear ");
        u->Line("          strength values and revise the input data.");
        u->End_Line();
    }
    Stop_On_Input_Error(kInputErrorAPISoftClayCohesion);
}

// A modulus that is not a number: its box on the report, and the error
// number set without the error stop.
void Raise_Not_A_Number(Variant v, bool tiny, int node) {
    const bool fixed = v == Variant::Fixed_J;
    const int number = fixed ? (tiny ? kRuntimeErrorSoftClayDefault : kRuntimeErrorSoftClayModulus)
                             : (tiny ? kRuntimeErrorAPISoftClayDefault : kRuntimeErrorAPISoftClayModulus);
    const char* clay = fixed ? "soft clay" : "API soft clay";
    // The box of 36 has its own misplaced full stop.
    Unit6.Line(number == kRuntimeErrorAPISoftClayModulus ? "**** Runtime Error No " + Format_I0(number) + ". ****"
                                                         : Runtime_Error_Title(number));
    Unit6.End_Line();
    Unit6.Line(tiny ? "The default value of soil modulus computed in " : "The computed value of soil modulus computed in ",
               clay, " is not-a-number for node number ", I0(node));
    Unit6.End_Line();
    Unit6.Line("This problem is usually due to a required soil property or a y-multiplier equal to zero.");
    Err.i_ErrorNumber = Runtime_Result(number);
}

void Register_High_Cohesion(double c, int L, double x) {
    if (US_Run()) {
        if (c > kHighCohesionUS) Register_Layer_Warning(-kWarningSoftClayCohesionUS, L, x);
    } else if (c > kHighCohesionSI) {
        Register_Layer_Warning(-kWarningSoftClayCohesionSI, L, x);
    }
}

// The soil values of the curve at node f, in the order each model reads
// and checks them. False when a lookup or a check ended the routine.
bool Soil_Values(Variant v, int L, const PYNode& f, SoftClayCurve& s) {
    s.c = fn_c(f.x);
    if (Failed()) return false;
    const bool at_interface = PYFrame.b_AtNode;
    s.gamma = fn_AvgUnitWeightToDepth(f.x);
    if (Failed()) return false;
    const bool deeper_node = f.i > Controls.i_LayerFirstNode;

    if (v == Variant::Fixed_J) {
        s.J = DefaultJFactor;
        s.eps50 = fn_SoilCol4AtDepth(f.x);
        if (Failed()) return false;
        if (s.eps50 <= 0.0) {
            s.eps50 = Default_Epsilon50(s.c);
            if (s.eps50 < 0.0) {
                Err.i_ErrorNumber = Runtime_Result(kRuntimeErrorSoftClayStrain);
                return false;
            }
        }
        if (!at_interface) Register_High_Cohesion(s.c, L, f.x);
        if (deeper_node && s.c < kNoCohesion) {
            Raise_Zero_Cohesion(v);
            return false;
        }
    } else {
        s.J = fn_SoilCol7AtDepth(f.x);
        if (Failed()) return false;
        if (deeper_node && s.c < kNoCohesion) {
            Raise_Zero_Cohesion(v);
            return false;
        }
        s.eps50 = fn_SoilCol4AtDepth(f.x);
        if (Failed()) return false;
        if (s.eps50 <= 0.0) {
            s.eps50 = Default_Epsilon50(s.c);
            if (s.eps50 < 0.0) {
                Err.i_ErrorNumber = Runtime_Result(kRuntimeErrorAPISoftClayStrain);
                return false;
            }
        }
        // This model warns only on the interface rows of the profile.
        if (at_interface) Register_High_Cohesion(s.c, L, f.x);
    }
    s.z_eq = Clay_Equivalent_Depth(L, f, US_Run() ? kAboveHeadUS : kAboveHeadSI);
    return true;
}

// ---- printed curves ----------------------------------------------------------

// The depth lines that both models print.
void Write_Depth_Lines(int L, const PYNode& f, const SoftClayCurve& s) {
    const double per_large = US_Run() ? kInchesPerFoot : 1.0;
    const std::string_view large = Units.Unit_Length_Large.trimmed();
    Write_PY_Value_Line("Soil Layer Number", I(L, 12));
    Write_PY_Value_Line("Depth of top of Layer " + Format_I0(L) + " below pile head",
                        F(Layers.XLayerTop(L) / per_large, 12, 3), large);
    Write_PY_Value_Line("Depth of p-y curve below pile head", F(f.x / per_large, 12, 3), large);
    Write_PY_Value_Line("Depth of p-y curve below ground surface", F(f.z / per_large, 12, 3), large);
    Write_PY_Value_Line("Equiv. depth of p-y curve below ground surface", F(s.z_eq / per_large, 12, 3),
                        large);
}

bool Cycles_Shown() { return Opt.Num_Load_Cycles >= 2.0; }

void Write_Soft_Clay_Block(int L, const PYNode& f, const SoftClayCurve& s, int side) {
    const bool us = US_Run();
    const std::string_view line_load = Units.Unit_Line_Load.trimmed();
    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.Line(Cycles_Shown() ? "p-y Curve Computed Using the Soft Clay Criteria for Cyclic Loading"
                              : "p-y Curve Computed Using the Soft Clay Criteria for Static Loading");
    Unit6.End_Line();
    Write_Depth_Lines(L, f, s);
    Write_Clay_Angle_Lines(Clay_Two_Sided(), side);
    Write_PY_Diameter_Line(f);
    Write_PY_Value_Line("Average effective unit weight", F(s.gamma, 12, 5),
                        Units.Unit_Subgrade_Modulus.trimmed());
    if (us)
        Write_PY_Value_Line("Average effective unit weight", F(s.gamma * kCubicInchesPerCubicFoot, 12, 3),
                            Units.Unit_Unit_Weight.trimmed());
    Write_PY_Value_Line("Undrained cohesion", F(s.c, 12, 3), Units.Unit_Stress.trimmed());
    if (us)
        Write_PY_Value_Line("Undrained cohesion", F(s.c * kSquareInchesPerSquareFoot, 12, 3),
                            Units.Unit_Pressure.trimmed());
    Write_PY_Value_Line("Epsilon_50", F(s.eps50, 12, 4));
    Write_PY_Value_Line("J (default value)", F(s.J, 12, 4));
    Write_PY_Value_Line("Transition depth Xr", F(s.xr / (us ? kInchesPerFoot : 1.0), 12, 3),
                        Units.Unit_Length_Large.trimmed());
    Write_PY_Value_Line("Static pu_s for flat ground", F(s.pu_flat, 12, 3), line_load);
    Write_PY_Value_Line("Static pu_d for flat ground", F(kMaxBearingFactor * s.c * f.b, 12, 3), line_load);
    Write_PY_Value_Line("y_50", F(s.y50, 12, 5), Units.Unit_Length.trimmed());
    Write_PY_Value_Line("p-multiplier", F(f.pm, 12, 3));
    Write_PY_Value_Line("y-multiplier", F(f.ym, 12, 3));
    if (Cycles_Shown())
        Write_PY_Value_Line("Number of cycles of loading", I(Clay_Whole_Cycles(Opt.Num_Load_Cycles), 12),
                            "cycles");
    Write_PY_Value_Line("Positive-y Sloping Ground Factor", F(s.F_plus, 12, 3));
    Write_PY_Value_Line("Negative-y Sloping Ground Factor", F(s.F_minus, 12, 3));
    Write_PY_Value_Line("Sloping Ground Factor", F(s.F, 12, 3));
    Write_PY_Value_Line("Positive-y, static pu", F(s.pu, 12, 3), line_load);
    if (Cycles_Shown()) Write_PY_Value_Line("Positive-y, cyclic pu", F(s.pc, 12, 3), line_load);
}

void Write_Soft_Clay_J_Block(int L, const PYNode& f, const SoftClayCurve& s, int side) {
    const bool us = US_Run();
    const std::string_view line_load = Units.Unit_Line_Load.trimmed();
    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.Line(Cycles_Shown() ? "p-y Curve Computed Using the Soft Clay Criteria with J for Cyclic Loading"
                              : "p-y Curve Computed Using the Soft Clay Criteria with J for Static Loading");
    Unit6.End_Line();
    Write_Depth_Lines(L, f, s);
    Write_Clay_Angle_Lines(Clay_Two_Sided(), side);
    Write_PY_Diameter_Line(f);
    if (us)
        Write_PY_Value_Line("Average effective unit weight", F(s.gamma * kCubicInchesPerCubicFoot, 12, 5),
                            Units.Unit_Unit_Weight.trimmed());
    else
        Write_PY_Value_Line("Average effective unit weight", F(s.gamma, 12, 5),
                            Units.Unit_Subgrade_Modulus.trimmed());
    if (us)
        Write_PY_Value_Line("Undrained cohesion", F(s.c * kSquareInchesPerSquareFoot, 12, 3),
                            Units.Unit_Pressure.trimmed());
    else
        Write_PY_Value_Line("Undrained cohesion", F(s.c, 12, 3), Units.Unit_Stress.trimmed());
    Write_PY_Value_Line("Epsilon_50", F(s.eps50, 12, 3));
    Write_PY_Value_Line("J parameter", F(s.J, 12, 3));
    Write_PY_Value_Line("pu_s", F(s.pu_flat, 12, 3), line_load);
    Write_PY_Value_Line("pu_d", F(kMaxBearingFactor * s.c * f.b, 12, 3), line_load);
    Write_PY_Value_Line("y_50", F(s.y50, 12, 5), Units.Unit_Length.trimmed());
    Write_PY_Value_Line("p-multiplier", F(f.pm, 12, 3));
    Write_PY_Value_Line("y-multiplier", F(f.ym, 12, 3));
    if (Cycles_Shown())
        Write_PY_Value_Line("Number of cycles of loading", I(Clay_Whole_Cycles(Opt.Num_Load_Cycles), 12));
    Write_PY_Value_Line("Positive-y Sloping Ground Factor", F(s.F_plus, 12, 3));
    Write_PY_Value_Line("Negative-y Sloping Ground Factor", F(s.F_minus, 12, 3));
    Write_PY_Value_Line("Sloping Ground Factor", F(s.F, 12, 3));
    Write_PY_Value_Line("pu_static", F(s.pu, 12, 3), line_load);
    if (Cycles_Shown()) Write_PY_Value_Line("pu_cyclic", F(s.pc, 12, 3), line_load);
}

// The 17 default deflections of the curve, in units of y50.
std::array<double, kDefaultPoints> Default_Points(Variant v, bool cyclic) {
    std::array<double, kDefaultPoints> y{};
    if (!cyclic) {
        for (int j = 2; j <= 16; ++j) {
            const double t = 2.0 * (j - 1) / 15.0;
            y[j - 1] = t * t * t;  // y16 = 8 y50, where the curve reaches pu
        }
        y[16] = 8.5;
        return y;
    }
    if (v == Variant::Layer_J) {
        constexpr std::array<double, kDefaultPoints> kCyclicJ = {
            0.0, 0.05, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.8, 1.0, 1.5, 2.0, 2.5, 3.0, 9.0, 15.0, 16.0};
        return kCyclicJ;
    }
    for (int j = 2; j <= 14; ++j) {
        const double t = (j - 1) / 14.0;
        y[j - 1] = 3.0 * t * t * t;
    }
    y[14] = 3.0;
    y[15] = 15.0;
    y[16] = 16.0;
    return y;
}

// Points of the printed curve at depth k. Soft clay honours the count of
// y-values given for the depth: up to 17 takes the first default points, 33
// the curve symmetric about the origin; any other count has no points of
// its own and gets the 17 defaults.
int Printed_Count(Variant v, int k) {
    assert(k >= 1 && k <= kMaxPYOutputDepths);
    if (v == Variant::Layer_J) return kDefaultPoints;
    const int n = PYOut.Num_PYOut_YValues(k);
    if (n <= 0) return kDefaultPoints;
    if (n == kSymmetricPoints) return kSymmetricPoints;
    return std::min(n, kDefaultPoints);
}

void Print_Curve(Variant v, int L, const PYNode& f, const SoftClayCurve& s, int side) {
    if (v == Variant::Fixed_J)
        Write_Soft_Clay_Block(L, f, s, side);
    else
        Write_Soft_Clay_J_Block(L, f, s, side);
    Write_PY_Table_Heading(Opt.IUNITS);
    const ModelCode key = Key_Of(v);
    const int n = Printed_Count(v, f.i);
    Write_PY_Curve_Header(key, f.i, n);

    const std::array<double, kDefaultPoints> base = Default_Points(v, s.cyclic);
    std::array<double, kSymmetricPoints> y{};
    if (n == kSymmetricPoints) {
        for (int j = 1; j <= kDefaultPoints; ++j) {
            y[kDefaultPoints - j] = -base[j - 1];  // y17 first, 0 in the middle
            y[kDefaultPoints + j - 2] = base[j - 1];
        }
    } else {
        for (int j = 1; j <= n; ++j) y[j - 1] = base[j - 1];
    }
    // A curve of the single point at rest has nothing to stretch.
    const double last = y[std::size_t(n - 1)] * s.y50;
    const double stretch = last > 0.0 ? PY_Extension_Factor(f, last) : 1.0;
    for (int j = 1; j <= n; ++j) {
        const double yj = y[j - 1] * s.y50 * stretch;
        const double printed_y = f.ym * yj;
        const double printed_p = f.pm * Resistance(s, yj);
        Write_PY_Point(printed_y, printed_p);
        Write_PY_Curve_Point(key, j, printed_y, printed_p);
    }
}

void Compute_Soft_Clay(Variant v, int L) {
    struct Model {
        Variant v;
        int L;
        SoftClayCurve s;
        bool Build(const PYNode& f, int side) {
            s = SoftClayCurve{};
            if (!Soil_Values(v, L, f, s)) return false;
            Derive(f, side, s);
            return true;
        }
        double Scale(const PYNode&) const { return s.y50; }
        double Modulus(const PYNode& f) const {
            const double y = PY_Effective_Deflection(f);
            const bool tiny = Tiny(s, y);
            // The multipliers scale the chord below 1e-5 y50 as they scale the
            // curve above it, so the spring meets the curve there, and the
            // solve uses the line the printed curve shows.
            const double Es = tiny ? f.pm * s.Es_lim / f.ym : f.pm * Curve(s, y) / (f.ym * y);
            if (std::isnan(Es)) Raise_Not_A_Number(v, tiny, f.i);
            return Es;
        }
        void Print(const PYNode& f, int side) const { Print_Curve(v, L, f, s, side); }
    };
    if (Clay_Slope_Angle_Out_Of_Range()) return;
    Model m{v, L, {}};
    Walk_PY_Nodes(Key_Of(v), PYSides::FramePerNode, m);
}

} // namespace

void Compute_Soft_Clay_PY_Curve(int L) { Compute_Soft_Clay(Variant::Fixed_J, L); }
void Compute_Soft_Clay_J_PY_Curve(int L) { Compute_Soft_Clay(Variant::Layer_J, L); }

// ---- ultimate resistance --------------------------------------------------

namespace {

// Cyclic soft clay keeps 0.5 * 3^(1/3) of the static resistance.
constexpr double kCyclicSoftClay = 0.7211247851537042;

} // namespace

// The soft-clay form min(c b (3 + gamma z / c + J z / b), 9 c b); a point
// without cohesion resists nothing (the limit of the form as c goes to 0).
double Soft_Clay_Form(double c, double b, double gamma, double z, double J) {
    if (c < kNoCohesion) return 0.0;
    return std::min(c * b * (3.0 + gamma * z / c + J * z / b), 9.0 * c * b);
}

// Cyclic soft clay: the static resistance times 0.72, reduced linearly above
// the transition depth x_r.
double Cyclic_Soft_Clay(double p, double z, double x_r) {
    if (z < x_r) return kCyclicSoftClay * p * z / x_r;
    return kCyclicSoftClay * p;
}

namespace {

double Ultimate_Soft_Clay_With(const UltimatePoint& q, bool fixed_J) {
    const double x = q.x, z = q.z, b = q.b, gamma = q.gamma;
    const double c = fn_c(x);
    if (Failed()) {
        Unit8.Line("An incorrect depth was input to fn_Cu_at_Depth_X for soft clay in Compute_F1");
        return 0.0;
    }
    const double J = fixed_J ? DefaultJFactor : fn_SoilCol7AtDepth(x);
    const double p = Soft_Clay_Form(c, b, gamma, z, J);
    if (!Opt.b_Cyclic_Loading) return p;
    const double x_r = 6.0 * c * b / (gamma * b + c * J);
    if (x_r == 0.0) return p;
    return Cyclic_Soft_Clay(p, z, x_r);
}

} // namespace

double Ultimate_Soft_Clay(int, const UltimatePoint& q) { return Ultimate_Soft_Clay_With(q, true); }
double Ultimate_Soft_Clay_J(int, const UltimatePoint& q) { return Ultimate_Soft_Clay_With(q, false); }

} // namespace quarn
