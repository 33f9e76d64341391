// Stiff clay below free water ("StfClyBW"): a static curve of four segments
// and a cyclic curve of three, both bounded by the initial line k z, and the
// empirical coefficients As and Ac of the criterion against depth.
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
#include "common/report_primitives.hpp"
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

constexpr ModelCode kKey = ModelCode::StiffClayFreeWater;
constexpr int kPrintedPoints = 17;
constexpr double kSlopeTiny = 1e-20;
constexpr double kHalfRoot2 = 0.7071067811865476;
// Below this deflection the node takes the initial slope k z.
constexpr double kZeroDeflection = 1e-14;
constexpr double kAboveHead = -1e-8;

// Cohesion class: 0 below 1000 psf, 1 below 2000 psf, 2 below 4000 psf,
// 3 from 4000 psf on (limits in psi and kPa). The kPa limits are the psf
// limits at 0.04788025898 kPa/psf; stiff clay without free water converts
// its psi limits at 6.894757 kPa/psi instead and lands 2e-6 to 8e-6 kPa
// lower. The two differ on purpose: each model keeps the conversion of its
// own form of the criterion, so a cohesion right at a limit stays in the
// class it has always had in each.
int Cohesion_Class(double c) {
    const bool us = US_Run();
    if (c < (us ? 6.944444444444445 : 47.88025898033334)) return 0;
    if (c < (us ? 13.88888888888889 : 95.76051796066668)) return 1;
    if (c < (us ? 27.77777777777778 : 191.52103592133335)) return 2;
    return 3;
}

double Default_Epsilon50(double c) {
    constexpr double kEps[4] = {0.011, 0.007, 0.005, 0.004};
    return kEps[Cohesion_Class(c)];
}

// Default subgrade modulus by cohesion class and loading.
double Default_K(double c) {
    constexpr double kStaticUS[4] = {250.0, 500.0, 1000.0, 2000.0};
    constexpr double kCyclicUS[4] = {100.0, 200.0, 400.0, 800.0};
    constexpr double kStaticSI[4] = {67861.775, 135723.55, 271447.1, 542894.2};
    constexpr double kCyclicSI[4] = {27144.71, 54289.42, 108578.84, 217157.68};
    const int k = Cohesion_Class(c);
    if (US_Run()) return Opt.b_Cyclic_Loading ? kCyclicUS[k] : kStaticUS[k];
    return Opt.b_Cyclic_Loading ? kCyclicSI[k] : kStaticSI[k];
}

struct StiffClayCurve {
    double c = 0.0;       // cohesion at the curve depth
    double ca = 0.0;      // average cohesion above it
    double gamma = 0.0;   // average effective unit weight
    double k = 0.0;       // subgrade modulus used
    double eps50 = 0.0;
    double z_eq = 0.0;
    double As = 0.0, Ac = 0.0;
    double Es_i = 0.0;    // initial slope k z
    double F = 1.0;       // sloping-ground factor
    double pct = 0.0;     // shallow ultimate resistance, before the factor
    double pcd = 0.0;     // deep ultimate resistance
    double pc = 0.0;
    double y50 = 0.0;
    double p_res = 0.0;   // residual resistance of the curve
    bool cyclic = false;
};

double Static_Curve(const StiffClayCurve& s, double y) {
    const double pc = s.pc, y50 = s.y50, Asy50 = s.As * s.y50;
    if (y <= Asy50) return 0.5 * pc * std::sqrt(y / y50);
    if (y <= 6.0 * Asy50)
        return 0.5 * pc * std::sqrt(y / y50) - 0.055 * pc * std::pow(y / Asy50 - 1.0, 1.25);
    if (y <= 18.0 * Asy50)
        return 0.5 * pc * std::sqrt(6.0 * s.As) - 0.411 * pc - 0.0625 * pc * (y - 6.0 * Asy50) / y50;
    return s.p_res;
}

double Cyclic_Curve(const StiffClayCurve& s, double y) {
    const double pc = s.pc, y50 = s.y50, yp = 4.1 * s.As * s.y50;
    if (y <= 0.6 * yp) return s.Ac * pc * (1.0 - std::pow(std::fabs((y - 0.45 * yp) / (0.45 * yp)), 2.5));
    if (y <= 1.8 * yp) return 0.936 * s.Ac * pc - 0.085 * pc * (y - 0.6 * yp) / y50;
    return 0.936 * s.Ac * pc - 0.102 * pc * yp / y50;
}

// Both curves stay below the initial line.
double Resistance(const StiffClayCurve& s, double y) {
    const double p = s.cyclic ? Cyclic_Curve(s, y) : Static_Curve(s, y);
    return std::min(p, s.Es_i * y);
}

void Raise_Zero_Cohesion() {
    for (OutputUnit* u : {&Unit6, &Unit8}) {
        u->Line(Input_Error_Title(kInputErrorStiffClayWaterCohesion));
        u->End_Line();
        u->Line("An error was detected in the input data used to compute p-y curves in ");
        u->Line("stiff clay with free water.");
        u->End_Line();
        u->Line("Problem:  A zero was input for the cohesion of a stiff clay. ");
        u->End_Line();
        u->Line("Solution:  Check and compare the values of shear strength and revise the ");
        u->Line("input so that the strength values are correct for the soil type specified.");
        u->End_Line();
    }
    Stop_On_Input_Error(kInputErrorStiffClayWaterCohesion);
}

// 500 and 8000 psf, 23.94 and 383.04 kPa: outside what a stiff clay is.
void Register_Unusual_Cohesion(double c, int L, double x) {
    if (US_Run()) {
        if (c < 3.4722222222222223) Register_Layer_Warning(-kWarningStiffClayWaterLowUS, L, x);
        if (c > 55.55555555555556) Register_Layer_Warning(-kWarningStiffClayWaterHighUS, L, x);
    } else {
        if (c < 23.940129) Register_Layer_Warning(-kWarningStiffClayWaterLowSI, L, x);
        if (c > 383.04206667) Register_Layer_Warning(-kWarningStiffClayWaterHighSI, L, x);
    }
}

// Subgrade modulus at x in layer L: linear between the layer's two values,
// the bottom one taken from the top when not given, the class default when
// the top is not given.
double Subgrade_Modulus(int L, double x, double c) {
    SoilLayerTable& t = Layers;
    const double kt = t.LayerSubgradeKTop(L);
    double kb = t.LayerSubgradeKBottom(L);
    if (kb <= 0.0) {
        kb = kt;
        t.LayerSubgradeKBottom(L) = kt;
    }
    if (kt <= 0.0) return Default_K(c);
    if (kt == kb) return kt;
    return Across_Layer(L, x, kt, kb);
}

// The cohesion of the previous evaluation in one call of the routine.
struct PreviousCohesion {
    bool seen = false;
    double c = 0.0;
};

// The soil values and the derived values of the curve.
bool Build_Curve(int L, const PYNode& f, int side, PreviousCohesion& prev, StiffClayCurve& s) {
    s.c = fn_c(f.x);
    if (Failed()) return false;
    const bool at_interface = PYFrame.b_AtNode;
    if (f.i > Controls.i_LayerFirstNode && s.c < kNoCohesion) {
        Raise_Zero_Cohesion();
        return false;
    }
    if (!at_interface) Register_Unusual_Cohesion(s.c, L, f.x);
    s.gamma = fn_AvgUnitWeightToDepth(f.x);
    if (Failed()) return false;
    // The mean cohesion above the depth: integrated from the surface in the
    // first layer; below it, the mean of this and the previous evaluation.
    if (L == 1) {
        s.ca = fn_AvgSoilCol2ToDepth(f.x);
        if (Failed()) return false;
    } else {
        s.ca = prev.seen ? (prev.c + s.c) / 2.0 : s.c;
    }
    prev.seen = true;
    prev.c = s.c;
    s.k = Subgrade_Modulus(L, f.x, s.c);
    s.eps50 = fn_SoilCol4AtDepth(f.x);
    if (Failed()) return false;
    if (s.eps50 <= 0.0) s.eps50 = Default_Epsilon50(s.c);

    const double b = f.b;
    s.z_eq = Clay_Equivalent_Depth(L, f, kAboveHead);
    s.Es_i = s.k * f.z;

    const double theta = BatterSlope.SlopeMinusBatterAngle;
    s.F = Stiff_Clay_Slope_Factor(Clay_Signed_Deflection(f, side), theta,
                                  Clay_Slope_Factors(theta, kHalfRoot2));
    s.cyclic = Opt.b_Cyclic_Loading;
    const StiffClayWaterResistance r = Stiff_Clay_Water_Resistance(
        s.ca, s.c, s.gamma, s.z_eq, b, s.cyclic, StiffClayRoot::Curve,
        std::fabs(theta) > kSlopeTiny ? s.F : 1.0);
    s.As = r.As;
    s.Ac = r.Ac;
    s.pct = r.pct;
    s.pcd = r.pcd;
    s.pc = r.pc;
    s.p_res = r.pu;
    s.y50 = s.eps50 * b;
    return true;
}

void Write_Block(int L, const PYNode& f, const StiffClayCurve& s, int side) {
    const bool us = US_Run();
    const bool cyc = s.cyclic;
    const double per_large = us ? kInchesPerFoot : 1.0;
    const std::string_view large = Units.Unit_Length_Large.trimmed();
    const std::string_view depth_unit = us ? large : Units.Unit_Length.trimmed();
    const std::string_view strength_unit = us ? Units.Unit_Pressure.trimmed() : Units.Unit_Stress.trimmed();
    const double strength_scale = us ? kSquareInchesPerSquareFoot : 1.0;
    const std::string_view line_load = Units.Unit_Line_Load.trimmed();
    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.Line(cyc ? "p-y Curve Computed Using Cyclic Criteria for Stiff Clay with Free Water"
                   : "p-y Curve Computed Using Static Criteria for Stiff Clay with Free Water");
    Unit6.End_Line();
    Write_PY_Depth_Lines(L, f, 12);
    Write_PY_Value_Line(cyc ? "Equivalent Depth of p-y curve" : "Equivalent depth of p-y curve",
                        F(s.z_eq / per_large, 12, 3), depth_unit);
    Write_PY_Diameter_Line(f);
    Write_PY_Value_Line(cyc ? "c (at curve depth)" : "Undrained cohesion at curve depth",
                        F(s.c * strength_scale, 12, 3), strength_unit);
    Write_PY_Value_Line("Average cohesion between ground surface and depth",
                        F(s.ca * strength_scale, 12, cyc && !us ? 3 : 5), strength_unit);
    if (us)
        Write_PY_Value_Line("Average Eff. Unit Weight", F(s.gamma * kCubicInchesPerCubicFoot, 12, 3),
                            Units.Unit_Unit_Weight.trimmed());
    else
        Write_PY_Value_Line("Average Eff. Unit Weight", F(s.gamma, 12, 5),
                            Units.Unit_Subgrade_Modulus.trimmed());
    Write_Clay_Angle_Lines(Clay_Two_Sided(), side);
    Write_PY_Value_Line("k", F(s.k, 12, 3), Units.Unit_Subgrade_Modulus.trimmed());
    Write_PY_Value_Line("Epsilon50", F(s.eps50, 12, 5));
    // y50 is a few millimetres: SI keeps two more decimals of a metre.
    Write_PY_Value_Line("y50", F(s.y50, 12, SI_Run() ? 5 : 3), Units.Unit_Length.trimmed());
    Write_PY_Value_Line("As", F(s.As, 12, us ? 5 : 3));
    Write_PY_Value_Line(cyc ? "Ac" : "Ac (not used)", F(s.Ac, 12, 5));
    Write_PY_Value_Line("pct", F(s.F * s.pct, 12, 3), line_load);
    Write_PY_Value_Line("pcd", F(s.pcd, 12, 3), line_load);
    Write_PY_Value_Line("pc", F(s.pc, 12, 3), line_load);
    Write_PY_Value_Line("pu", F(s.p_res, 12, 3), line_load);
    Write_PY_Value_Line("p-multiplier", F(f.pm, 12, 5));
    Write_PY_Value_Line("y-multiplier", F(f.ym, 12, 5));
    Write_PY_Value_Line("Sloping Ground Factor", F(s.F, 12, 3));
    if (cyc)
        Write_PY_Value_Line("Number of Cycles of Loading", I(Clay_Whole_Cycles(Opt.Num_Load_Cycles), 12),
                            "cycles");
}

void Print_Curve(int L, const PYNode& f, const StiffClayCurve& s, int side) {
    Write_Block(L, f, s, side);
    Write_PY_Table_Heading(Opt.IUNITS);
    Write_PY_Curve_Header(kKey, f.i, kPrintedPoints);
    // Static points in units of As y50 (0 to 6 in steps of 0.5, then 10, 14,
    // 18 and 19); cyclic points in units of yp.
    constexpr double kStatic[4] = {10.0, 14.0, 18.0, 19.0};
    constexpr double kCyclic[4] = {1.0, 1.4, 1.8, 1.9};
    const double unit = s.cyclic ? 4.1 * s.As * s.y50 : s.As * s.y50;
    const double step = s.cyclic ? 0.05 : 0.5;
    const double* tail = s.cyclic ? kCyclic : kStatic;
    const double last = tail[3] * unit;
    // The cyclic curve keeps its points: it holds its residual beyond 1.8 yp.
    const double stretch = s.cyclic || !(last > 0.0) ? 1.0 : PY_Extension_Factor(f, last);
    for (int j = 1; j <= kPrintedPoints; ++j) {
        const double y = (j <= 13 ? (j - 1) * step : tail[j - 14]) * unit * stretch;
        const double printed_y = f.ym * y;
        const double printed_p = f.pm * Resistance(s, y);
        if (s.cyclic) {
            Write_PY_Row_Prefix(3);
            Write_Real_In_Width(printed_y, 12);
            Write_PY_Row_Prefix(5);
            Write_Real_In_Width(printed_p, 12);
            Write_Blank_Line();
        } else {
            Write_PY_Point(printed_y, printed_p);
        }
        Write_PY_Curve_Point(kKey, j, printed_y, printed_p);
    }
}

} // namespace

double fn_StiffClayAs(double a) {
    if (a > 3.3) return 0.6;
    return std::min(0.6, 0.2345 + 0.2958796 * a - 0.0786111 * a * a + 0.0068981 * a * a * a);
}

double fn_StiffClayAc(double a) {
    if (a > 1.5) return 0.3;
    return std::min(0.3, 0.2 + 0.153333 * a - 0.075 * a * a + 0.011667 * a * a * a);
}

StiffClayWaterResistance Stiff_Clay_Water_Resistance(double ca, double c, double gamma, double z, double b,
                                                     bool cyclic, StiffClayRoot root, double F) {
    StiffClayWaterResistance r;
    r.As = fn_StiffClayAs(z / b);
    r.Ac = fn_StiffClayAc(z / b);
    r.pct = (gamma * b + 2.83 * ca) * z + 2.0 * ca * b;
    r.pcd = 11.0 * c * b;
    // A layer starting at zero strength resists nothing there.
    r.pc = c < kNoCohesion ? 0.0 : std::min(F * r.pct, r.pcd);
    if (cyclic) r.pu = (0.936 * r.Ac - 0.4182 * r.As) * r.pc;
    else if (root == StiffClayRoot::Curve) r.pu = (0.5 * std::sqrt(6.0 * r.As) - 0.411 - 0.75 * r.As) * r.pc;
    else r.pu = r.pc * (1.224744872 * std::sqrt(r.As) - 0.411 - 0.75 * r.As);
    return r;
}

double Ultimate_Stiff_Clay_Water(int, const UltimatePoint& q) {
    const double c = fn_c(q.x);
    if (Failed()) return 0.0;
    return Stiff_Clay_Water_Resistance(c, c, q.gamma, q.z, q.b, Opt.b_Cyclic_Loading, StiffClayRoot::Rounded).pu;
}

void Compute_Stiff_Clay_Free_Water_PY_Curve(int L) {
    struct Model {
        int L;
        PreviousCohesion prev;
        StiffClayCurve s;
        bool Build(const PYNode& f, int side) {
            s = StiffClayCurve{};
            return Build_Curve(L, f, side, prev, s);
        }
        double Scale(const PYNode&) const { return s.y50; }
        double Modulus(const PYNode& f) const {
            const double y = PY_Effective_Deflection(f);
            // At zero deflection the initial line, without the multipliers.
            const double Es = y < kZeroDeflection ? s.Es_i : f.pm * Resistance(s, y) / (std::fabs(y) * f.ym);
            if (!s.cyclic && std::isnan(Es)) Unit8.Line("Not-a-Number error in stiff clay with water at line 502");
            return Es;
        }
        void Print(const PYNode& f, int side) const { Print_Curve(L, f, s, side); }
    };
    if (Clay_Slope_Angle_Out_Of_Range()) return;
    Model m{L, {}, {}};
    Walk_PY_Nodes(kKey, PYSides::FramePerNode, m);
}

} // namespace quarn
