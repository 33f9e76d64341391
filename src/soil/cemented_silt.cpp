// Cemented c-phi soil (cemented silt): a frictional resistance from the sand
// wedge and flow-around mechanisms and a cohesive one from the clay wedge.
// The curve rises along k z_eq to the peak 1.5 Pu,phi + Pu,c at b/60 and moves
// to the residual A Pu,phi at 3b/80, where the cohesion is lost; where the
// initial line meets the rest decides one of three shapes. Two-sided on
// sloping ground, with the equivalent depth and the soil-movement term.
#include "soil/cemented_silt.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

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
#include "soil/clay_models.hpp"
#include "soil/py_dispatch.hpp"
#include "soil/py_models.hpp"
#include "soil/py_node_loop.hpp"
#include "soil/sand_resistance.hpp"
#include "soil/sand_tables.hpp"
#include "soil/soil_lookups.hpp"

namespace quarn {

namespace {

constexpr ModelCode kKey = ModelCode::CementedSilt;
constexpr int kPrintedPoints = 17;
constexpr double kHalfRoot2 = 0.7071067811865476;
constexpr double kK0 = 0.4;                // earth pressure coefficient at rest
constexpr double kNoCohesionHere = 1e-10;  // cohesion below this is none
constexpr double kNoFriction = 1e-10;      // radians
constexpr double kLevel = 1e-20;           // slope angle of level ground (radians)
constexpr double kSlopedActive = 1e-10;    // above it the wedge's active coefficient is the slope's
constexpr double kSideSign = 1e-14;        // sign threshold of the wedge factor D
constexpr double kZeroDeflection = 1e-14;
constexpr double kTie = 1e-12;             // relative rounding of a tie between deflections

// What a curve needs besides its shape, and what its block prints.
struct SiltValues {
    double gamma = 0.0, c = 0.0, phi_deg = 0.0, k = 0.0;
    double z_eq = 0.0, A = 0.0, B = 0.0;
    double Pu_phi = 0.0, Pu_c = 0.0;
};

// ---- errors ---------------------------------------------------------------

void Both_Units(const std::function<void(OutputUnit&)>& box) {
    box(Unit8);
    box(Unit6);
}

void Raise_No_Cohesion(int L, double x, double c) {
    Both_Units([&](OutputUnit& u) {
        u.Line(Input_Error_Title(kInputErrorSiltCohesion));
        u.End_Line();
        u.Line("Problem:  A negative or zero value of cohesion was input for Layer ", I0(L), ",");
        u.Line("          a soil defined as cemented silt.");
        u.End_Line();
        u.Line("          Layer = ", I0(L), ", Depth = ", F0(x, 3), " ", Units.Unit_Length.trimmed(),
               ", c = ", F0(c, 4), " ", Units.Unit_Stress.trimmed());
        u.End_Line();
        u.Line("Solution: Please revise and correct the input data. ");
        u.Line("          Both cohesion and friction angle should be non-zero for cemented silt.");
    });
    Stop_On_Input_Error(kInputErrorSiltCohesion);
}

void Raise_No_Friction() {
    Both_Units([](OutputUnit& u) {
        u.Line(Input_Error_Title(kInputErrorSiltFriction));
        u.End_Line();
        u.Line("Problem:  A negative or zero value was input for the friction angle for a silt.");
        u.End_Line();
        u.Line("Solution:  Please revise and correct the input data. ");
        u.Line("Both cohesion and friction angle must be non-zero for the cemented silt soil.");
    });
    Stop_On_Input_Error(kInputErrorSiltFriction);
}

void Raise_Slope_Above_Friction(int L) {
    Both_Units([&](OutputUnit& u) {
        u.Line(Runtime_Error_Title(kRuntimeErrorSiltSlope));
        u.End_Line();
        u.Line("A runtime error occurred due to the input ground slope angle being greater ");
        u.Line("than the angle of friction for cemented silt for layer ", I0(L), ".");
        u.End_Line();
        u.Line("Problem:  The angle of the ground slope can not be greater than the angle of ");
        u.Line("          friction for cemented silt.");
        u.End_Line();
        u.Line("Solution: Set the value for slope angle to be less than the angle of friction ");
        u.Line("          or convert the layer into an equivalent strength clay layer.");
        u.End_Line();
    });
    Stop_On_Runtime_Error(kRuntimeErrorSiltSlope);
}

void Raise_Slope_At_Friction(int L) {
    Both_Units([&](OutputUnit& u) {
        u.Line(Input_Error_Title(kInputErrorSiltSlope));
        u.End_Line();
        u.Line("An error was detected in the input data when computing a p-y.");
        u.Line("curve using the criteria for silt for layer ", I0(L), ".");
        u.End_Line();
        u.Line("Problem:  The angle of the ground slope can not be greater ");
        u.Line("than the internal friction angle of cohesionless silt.");
        u.End_Line();
        u.Line("Solution:  Set the value for slope angle to be less than ");
        u.Line("the angle of friction.");
        u.End_Line();
    });
    Stop_On_Input_Error(kInputErrorSiltSlope);
}

void Raise_Negative_Modulus(int L, int i, double x, double Es) {
    Both_Units([&](OutputUnit& u) {
        u.Line(Runtime_Error_Title(kRuntimeErrorNegativeModulus));
        u.End_Line();
        u.Line("Problem:  The soil modulus of cemented c-phi soil layer ", I0(L), " at node ", I0(i),
               ", depth ", F0(x, 3), " ", Units.Unit_Length.trimmed(), ", is negative: ", ES(Es, 12, 5));
        u.Line("Solution: Check the subgrade modulus, unit weight and strength input of the layer.");
        u.End_Line();
    });
    Stop_On_Runtime_Error(kRuntimeErrorNegativeModulus);
}

// ---- the printed block ------------------------------------------------------

// Depth lines: feet in US runs, metres in SI runs.
void Depth_Line(std::string_view label, double d) {
    Write_PY_Value_Line(label, F(US_Run() ? d / kInchesPerFoot : d, 12, 3), Units.Unit_Length_Large.trimmed());
}

// Lines 2 to 5 of the block.
void Write_Layer_Lines(int L, const PYNode& f) {
    Write_PY_Value_Line("Soil Layer Number", I(L, 12));
    Depth_Line("Depth of top of Layer " + Format_I0(L) + " below pile head", Layers.XLayerTop(L));
    Depth_Line("Depth of p-y curve below pile head", f.x);
    Depth_Line("Depth of p-y curve below ground surface", f.z);
}

// Lines 8 to 15.
void Write_Soil_Lines(const PYNode& f, const SiltValues& s) {
    const bool us = US_Run();
    Depth_Line("Equiv. depth of p-y curve below ground surface", s.z_eq);
    if (us)
        Write_PY_Value_Line("Pile diameter", F(f.b, 12, 3), Units.Unit_Length.trimmed());
    else
        Write_PY_Value_Line("Pile diameter", F(f.b * kMillimetresPerMetre, 12, 3), Units.Unit_Length_Small.trimmed());
    Write_PY_Value_Line("Avg. eff. unit weight to depth", F(s.gamma, 12, 5), Units.Unit_Subgrade_Modulus.trimmed());
    if (us)
        Write_PY_Value_Line("Average Effective Unit Weight", F(s.gamma * kCubicInchesPerCubicFoot, 12, 3),
                            Units.Unit_Unit_Weight.trimmed());
    Write_PY_Value_Line("Undrained cohesion", F(s.c, 12, 3), Units.Unit_Stress.trimmed());
    if (us)
        Write_PY_Value_Line("Undrained cohesion", F(s.c * kSquareInchesPerSquareFoot, 12, 3),
                            Units.Unit_Pressure.trimmed());
    Write_PY_Value_Line("Angle of friction, phi", F(s.phi_deg, 12, 3), "degrees");
    Write_PY_Value_Line("k (interp. from input)", F(s.k, 12, 3), Units.Unit_Subgrade_Modulus.trimmed());
}

// Lines 20 to 28.
void Write_Curve_Lines(const PYNode& f, const SiltValues& s, const SiltCurve& c) {
    const std::string_view length = Units.Unit_Length.trimmed();
    const std::string_view line_load = Units.Unit_Line_Load.trimmed();
    Write_PY_Value_Line("x/B ratio", F(s.z_eq / f.b, 12, 3));
    Write_PY_Value_Line("A parameter = fn(x/B)", F(s.A, 12, 5));
    Write_PY_Value_Line("B parameter = fn(x/B)", F(s.B, 12, 5));
    Write_PY_Value_Line("ym = b/60", F(c.ym, 12, 5), length);
    Write_PY_Value_Line("yu = 3b/80", F(c.yu, 12, 5), length);
    Write_PY_Value_Line("Pu,phi", F(s.Pu_phi, 12, 3), line_load);
    Write_PY_Value_Line("Pu,c", F(s.Pu_c, 12, 3), line_load);
    Write_PY_Value_Line("Pm = 1.5 Pu,phi + 1.0 Pu,c", F(c.pm, 12, 3), line_load);
    Write_PY_Value_Line("Pu = A Pu,phi", F(c.pu, 12, 3), line_load);
}

void Raise_No_Shape(int L, const PYNode& f, const SiltValues& s, const SiltCurve& c) {
    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.Line(Runtime_Error_Title(kRuntimeErrorSiltCurveShape));
    Unit6.End_Line();
    Unit6.Line("Problem:  The curve shape could not be determined for cemented c-phi soil p-y curve.");
    Unit6.Line("Solution: Check the input data for the cemented c-phi soil layers.");
    Unit6.End_Line();
    Write_Layer_Lines(L, f);
    Write_Soil_Lines(f, s);
    Write_Curve_Lines(f, s, c);
    Unit8.Line(Runtime_Error_Title(kRuntimeErrorSiltCurveShape));
    Unit8.Line("Problem:  The curve shape could not be determined for cemented c-phi soil p-y curve.");
    Unit8.Line("Solution: Check the input data for the cemented c-phi soil layers.");
    Stop_On_Runtime_Error(kRuntimeErrorSiltCurveShape);
}

void Write_Block(int L, const PYNode& f, const SiltValues& s, const SiltCurve& c, bool two_sided, int side) {
    const std::string_view length = Units.Unit_Length.trimmed();
    const std::string_view line_load = Units.Unit_Line_Load.trimmed();
    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.Line(Opt.b_Cyclic_Loading ? "p-y Curve Computed Using the Cyclic Criteria for Cemented Silt"
                                    : "p-y Curve Computed Using the Static Criteria for Cemented Silt");
    Unit6.End_Line();
    Write_Layer_Lines(L, f);
    Depth_Line("Equiv. depth of top of Layer " + Format_I0(L) + " below pile head",
               Layers.GroundSurfaceDepth + Layers.LayerEquivTopDepth(L));
    Depth_Line("Equiv. depth of top of Layer " + Format_I0(L) + " below ground surface",
               Layers.LayerEquivTopDepth(L));
    Write_Soil_Lines(f, s);
    Write_Sand_Slope_Lines(two_sided, side);
    Write_Curve_Lines(f, s, c);
    switch (c.type) {
    case 1:
        Unit6.Line("This is a type 1 curve, including the parabolic section, with Yk < Ym < Yu.");
        Write_PY_Value_Line("Slope m from point m to point u", F_Held(c.m, 12, 5));
        Write_PY_Value_Line("Parabola exponent n", F(c.n, 12, 5));
        Write_PY_Value_Line("S", F(c.C, 12, 5));
        // yk is a fraction of a millimetre in metres: SI keeps two more decimals.
        Write_PY_Value_Line("yk", F(c.yk, 12, SI_Run() ? 7 : 5), length);
        Write_PY_Value_Line("Pk", F(c.pk, 12, 3), line_load);
        break;
    case 2:
        Unit6.Line("This is a type 2 (tri-linear) curve with Ym < Ymu < Yu.");
        Write_PY_Value_Line("Ymu", F(c.ymu, 12, 5), length);
        Write_PY_Value_Line("Pmu", F(c.pmu, 12, 5), line_load);
        break;
    default:
        Unit6.Line("This is a type 3 (bi-linear) curve with Yu < Yur.");
        Write_PY_Value_Line("Yur", F(c.yur, 12, 5), length);
        Write_PY_Value_Line("Pur", F(c.pu, 12, 5), line_load);
        break;
    }
    Write_PY_Value_Line("p-multiplier", F(f.pm, 12, 5));
    Write_PY_Value_Line("y-multiplier", F(f.ym, 12, 5));
}

// The 17 default deflections of the printed curve by its shape.
void Default_Deflections(const SiltCurve& c, double (&y)[kPrintedPoints]) {
    switch (c.type) {
    case 1:
        y[0] = 0.0;
        y[1] = c.yk;
        for (int j = 3; j <= 14; ++j) y[j - 1] = c.yk + (j - 2) * (c.ym - c.yk) / 13.0;
        y[14] = c.ym;
        y[15] = c.yu;
        y[16] = 1.05 * c.yu;
        break;
    case 2:
        for (int j = 1; j <= 14; ++j) y[j - 1] = (j - 1) * c.ymu / 14.0;
        y[14] = c.ymu;
        y[15] = c.yu;
        y[16] = 1.05 * c.yu;
        break;
    default:
        for (int j = 1; j <= 16; ++j) y[j - 1] = (j - 1) * c.yur / 15.0;
        y[16] = 1.05 * c.yur;
        break;
    }
}

// k of layer L at x: the table's (a zero bottom value takes the top's, in
// the table), or the default when the top is not above zero.
double Subgrade_K(int L, double x, const SiltValues& s) {
    SoilLayerTable& t = Layers;
    if (t.LayerSubgradeKTop(L) <= 0.0)
        return Cemented_Silt_Default_K(s.c, s.phi_deg, s.gamma, Opt.b_Cyclic_Loading, US_Run());
    if (t.LayerSubgradeKBottom(L) == 0.0) t.LayerSubgradeKBottom(L) = t.LayerSubgradeKTop(L);
    if (t.LayerSubgradeKTop(L) == t.LayerSubgradeKBottom(L)) return t.LayerSubgradeKTop(L);
    return Across_Layer(L, x, t.LayerSubgradeKTop(L), t.LayerSubgradeKBottom(L));
}

// The frictional resistance: the smaller of the wedge (with the slope's
// factors on sloping ground) and the flow-around resistance. The outer
// factor takes the true depth z, the wedge terms the equivalent depth.
double Frictional_Resistance(double gamma, double z, double z_eq, double b, double phi, double theta,
                             double theta_s, double yd) {
    const double alpha = phi / 2.0;
    const double beta = kQuarterPi + phi / 2.0;
    const double tb = std::tan(beta), ta = std::tan(alpha), tp = std::tan(phi);
    const double tbp = std::tan(beta - phi);
    const double Ka = std::pow(std::tan(kQuarterPi - alpha), 2);
    const double Psd = Sand_Deep_Resistance(gamma, z, b, phi);
    double Pst = 0.0;
    if (theta <= kLevel) {
        Pst = gamma * z *
              (kK0 * z_eq * tp * std::sin(beta) / (tbp * std::cos(alpha)) + (tb / tbp) * (b + z_eq * tb * ta) +
               kK0 * z_eq * tb * (tp * std::sin(beta) - ta) - Ka * b);
    } else {
        const double Ka_theta = theta > kSlopedActive ? Sloping_Active_Coefficient(theta, phi) : Ka;
        const double t = tb * std::tan(theta);
        double D = 1.0;
        if (yd != kSideSign && theta_s != kSideSign) D = (yd > kSideSign) == (theta_s > kSideSign) ? 1.0 + t : 1.0 - t;
        // The wedge has no resistance when the slope leaves it none.
        if (D <= 1e-20) return Psd;
        const double r = t / D;
        const double f1 = 4.0 * r * r * r - 3.0 * r * r + 1.0;
        const double g = 1.0 / D;
        Pst = gamma * z *
              (kK0 * z_eq * tp * std::sin(beta) * f1 / (tbp * std::cos(alpha)) +
               (tb / tbp) * (b * g + z_eq * tb * ta * g * g) + kK0 * z_eq * tb * (tp * std::sin(beta) - ta) * f1 -
               Ka_theta * b);
    }
    return std::min(Pst, Psd);
}

// The cohesive resistance; a point without cohesion resists nothing (the
// form's limit, rather than 0 times infinity).
double Cohesive_Resistance(double c, double gamma, double z, double z_eq, double b, double theta, double theta_s,
                           double yd) {
    if (c <= 0.0) return 0.0;
    double N = z_eq * DefaultJFactor / b + 3.0 + gamma * z / c;
    if (theta > kLevel) {
        const bool same = (yd > kLevel && theta_s > kLevel) || (yd < kLevel && theta_s < kLevel);
        const bool opposite = (yd > kLevel && theta_s < kLevel) || (yd < kLevel && theta_s > kLevel);
        if (same) N *= 1.0 / (1.0 + std::tan(theta));
        else if (opposite) N *= kHalfRoot2 * std::cos(theta) / std::cos(theta + kQuarterPi);
    }
    return std::min(c * b * N, 9.0 * c * b);
}

// p at y, where a value negative only by the rounding of the terms that
// form it (pm, pu and k z y, which cancel where the curve has no
// resistance) is none: a few roundings of the largest term, far below any
// resistance a soil offers.
double Resistance_Or_None(const SiltCurve& c, double y) {
    constexpr double kRoundings = 64.0;
    const double p = Cemented_Silt_Resistance(c, y);
    if (p >= 0.0) return p;
    const double scale = std::max({std::fabs(c.pm), std::fabs(c.pu), std::fabs(c.kz * y)});
    return -p <= kRoundings * std::numeric_limits<double>::epsilon() * scale ? 0.0 : p;
}

} // namespace

double fn_SlopeBetweenPoints(double a1, double a2, double a3, double a4) { return (a4 - a2) / (a1 - a3); }

double Cemented_Silt_Default_K(double c, double phi_deg, double gamma, bool cyclic, bool us) {
    // Cohesion classes (psi, kPa) and their static and cyclic parts. The
    // limits are 1000, 2000 and 4000 psf in both unit systems: in kPa at
    // 0.0478802589803358426 kPa per psf, cut (not rounded up) at 16 digits,
    // so that a round value in psf and its SI twin share a class.
    static const double kCohesionUS[3] = {6.944444444444445, 13.88888888888889, 27.77777777777778};
    static const double kCohesionSI[3] = {47.88025898033584, 95.76051796067168, 191.5210359213433};
    static const double kStaticUS[4] = {250.0, 500.0, 1000.0, 2000.0};
    static const double kStaticSI[4] = {67861.8, 135723.6, 271447.2, 542894.4};
    static const double kCyclicUS[4] = {100.0, 200.0, 400.0, 800.0};
    static const double kCyclicSI[4] = {27144.71, 54289.4, 108578.9, 217157.7};
    // Friction parts above and below the water table, told apart by the unit
    // weight: above 77.8829 pcf, in kN/m3 at 271.447137526313 kN/m3 per pci.
    // A weight on the limit, to the last few digits of its conversion or of
    // its average to the depth, counts as below it in both unit systems.
    static const double kDryWeightUS = 0.04507112268518519, kDryWeightSI = 12.23442723799081;
    static const double kDryUS[3] = {25.0, 90.0, 225.0}, kWetUS[3] = {20.0, 60.0, 125.0};
    static const double kDrySI[3] = {6786.18, 24430.24, 61075.6}, kWetSI[3] = {5428.94, 16286.83, 33930.9};
    const double* limits = us ? kCohesionUS : kCohesionSI;
    int ci = 0;
    while (ci < 3 && c >= limits[ci]) ++ci;
    const double cohesion_part = cyclic ? (us ? kCyclicUS : kCyclicSI)[ci] : (us ? kStaticUS : kStaticSI)[ci];
    const int fi = phi_deg <= 30.0 ? 0 : phi_deg <= 36.0 ? 1 : 2;
    const bool dry = Beyond_Limit(gamma, us ? kDryWeightUS : kDryWeightSI);
    const double friction_part = dry ? (us ? kDryUS : kDrySI)[fi] : (us ? kWetUS : kWetSI)[fi];
    return cohesion_part + friction_part;
}

SiltCurve Cemented_Silt_Curve(double Pu_phi, double Pu_c, double A, double kz, double b) {
    SiltCurve c;
    c.kz = kz;
    c.ym = b / 60.0;
    c.yu = 3.0 * b / 80.0;
    c.pm = 1.5 * Pu_phi + Pu_c;
    c.pu = A * Pu_phi;
    c.m = (c.pu - c.pm) / (c.yu - c.ym);
    c.n = c.pm / (std::fabs(c.m) * c.ym);
    // A curve without resistance (n 0 or not a number) has no parabola.
    if (!(c.n > 0.0)) c.n = 0.0;
    c.C = c.n == 0.0 ? 0.0 : c.pm / std::pow(c.ym, 1.0 / c.n);
    if (kz == 0.0)
        c.yk = 0.0;
    else if (std::isinf(c.n))
        c.yk = c.pm / kz;  // a flat parabola: the exponent n / (n - 1) tends to 1
    else
        c.yk = std::pow(c.C / kz, c.n / (c.n - 1.0));
    c.pk = kz * c.yk;
    c.ymu = fn_SlopeBetweenPoints(kz, 0.0, c.m, c.pm - c.m * c.ym);
    c.pmu = kz * c.ymu;
    c.yur = fn_SlopeBetweenPoints(kz, 0.0, 0.0, c.pu);
    // The shape by the criterion's tests, in their order.
    if (c.ym <= c.ymu && c.ymu < c.yu)
        c.type = c.yur >= c.yu ? 3 : 2;
    else if (c.yur >= c.yu)
        c.type = 3;
    else if (0.0 <= c.yk && c.yk < c.ym)
        c.type = 1;
    else
        c.type = 0;
    // A tie of the characteristic deflections (to the rounding of the
    // quotients that give them) goes to the first shape of the list that
    // fits it, as with sand: the tied shapes are the same curve, and a legal
    // curve must not fall between two.
    const auto near = [](double u, double v) { return std::fabs(u - v) <= kTie * std::fabs(v); };
    if (near(c.ymu, c.ym) || near(c.ymu, c.yu) || near(c.yur, c.yu) || near(c.yk, c.ym)) {
        const double below = 1.0 - kTie, above = 1.0 + kTie;
        const bool meets_line = c.ym * below <= c.ymu && c.ymu <= c.yu * above;
        if (0.0 <= c.yk && c.yk <= c.ym * above)
            c.type = 1;
        else if (meets_line && c.yur <= c.yu * above)
            c.type = 2;
        else if (c.yur >= c.yu * below)
            c.type = 3;
    }
    return c;
}

double Cemented_Silt_Resistance(const SiltCurve& c, double y) {
    switch (c.type) {
    case 1:
        if (y < c.yk) return c.kz * y;
        if (y <= c.ym) return c.n == 0.0 ? 0.0 : c.C * std::pow(y, 1.0 / c.n);
        if (y <= c.yu) return c.pm + c.m * (y - c.ym);
        return c.pu;
    case 2:
        if (y < c.ymu) return c.kz * y;
        if (y < c.yu) return c.pmu + c.m * (y - c.ymu);
        return c.pu;
    case 3:
        return y < c.yur ? c.kz * y : c.pu;
    default:
        return 0.0;
    }
}

void Compute_Cemented_Silt_PY_Curve(int L) {
    struct Model {
        int L;
        bool cyclic;
        double theta_s, theta;
        SiltValues s;
        SiltCurve c;
        bool Build(const PYNode& f, int side) {
            s = SiltValues{};
            s.gamma = fn_AvgUnitWeightToDepth(f.x);
            if (Failed()) return false;
            s.c = fn_c(f.x);
            if (Failed()) return false;
            if (s.c < kNoCohesionHere && Depth_Below(f.x, Layers.XLayerTop(L))) {
                Raise_No_Cohesion(L, f.x, s.c);
                return false;
            }
            s.phi_deg = fn_FrictionAngleAtDepth(f.x);
            if (Failed()) return false;
            const double phi = s.phi_deg * kPi / 180.0;
            if (phi < kNoFriction) {
                Raise_No_Friction();
                return false;
            }
            s.k = Subgrade_K(L, f.x, s);
            s.z_eq = Sand_Equivalent_Depth(L, f.x, f.z);
            s.A = Table_A(s.z_eq, f.b, cyclic);
            s.B = Table_B(s.z_eq, f.b, cyclic);
            if (phi < theta) {
                Raise_Slope_Above_Friction(L);
                return false;
            }
            const double cos_t = std::cos(theta), cos_p = std::cos(phi);
            if (cos_t * cos_t - cos_p * cos_p < 1e-10 && s.c <= 0.0) {
                Raise_Slope_At_Friction(L);
                return false;
            }

            const double yd = f.print ? (side == 2 ? -1.0 : 1.0)
                                      : Nodes.NodeDeflection(f.i) -
                                          (Opt.b_Opposite_Direction ? Nodes.SoilMovementAtNode(f.i) : 0.0);
            s.Pu_phi = Frictional_Resistance(s.gamma, f.z, s.z_eq, f.b, phi, theta, theta_s, yd);
            s.Pu_c = Cohesive_Resistance(s.c, s.gamma, f.z, s.z_eq, f.b, theta, theta_s, yd);
            c = Cemented_Silt_Curve(s.Pu_phi, s.Pu_c, s.A, s.k * s.z_eq, f.b);
            if (c.type == 0) {
                Raise_No_Shape(L, f, s, c);
                return false;
            }
            return true;
        }
        double Scale(const PYNode&) const { return Finer_Scale(c.yk, c.ym); }
        double Modulus(const PYNode& f) const {
            const double y = PY_Effective_Deflection(f);
            const double Es = y >= kZeroDeflection ? f.pm * Resistance_Or_None(c, y) / (y * f.ym) : c.kz;
            if (Es < 0.0) Raise_Negative_Modulus(L, f.i, f.x, Es);
            return Es;
        }
        void Print(const PYNode& f, int side) const {
            Write_Block(L, f, s, c, PYFrame.Num_PY_Curve_Sides == 2, side);
            double y[kPrintedPoints];
            Default_Deflections(c, y);
            Write_PY_Curve_Table(
                f, kPrintedPoints, y[kPrintedPoints - 1], [&](int j) { return y[j - 1]; },
                [&](double yj) { return f.pm * Cemented_Silt_Resistance(c, yj); });
        }
    };
    const double theta_s = BatterSlope.SlopeMinusBatterAngle;
    Model m{L, Opt.b_Cyclic_Loading, theta_s, std::fabs(theta_s), {}, {}};
    Walk_PY_Nodes(kKey, PYSides::FramePerSide, m);
}

double Ultimate_Cemented_Silt(int, const UltimatePoint& q) { return Wedge_Resistance(q, Silt_A(q.z, q.b)); }

} // namespace quarn
