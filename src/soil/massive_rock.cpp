// Massive rock p-y curves. The rock mass is described by the generalized
// Hoek-Brown criterion; at each depth it is replaced by the friction angle
// and cohesion of the tangent to its envelope, once at the confining stress
// of a wedge at a third of the socket depth and once at the depth itself.
// Counts as rock for the layers below. The load-case set-up runs it too,
// before the first solution pass, for its starting moduli.
#include "soil/massive_rock.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>

#include "common/control_tables.hpp"
#include "common/error_numbers.hpp"
#include "common/error_state.hpp"
#include "common/message_box.hpp"
#include "common/model_keys.hpp"
#include "common/node_arrays.hpp"
#include "common/node_layers.hpp"
#include "common/node_stiffness.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/pile_sections.hpp"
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

constexpr ModelCode kModel = ModelCode::MassiveRock;
constexpr int kPrintedPoints = 17;
// Depths closer than this (length of computation) are one depth.
constexpr double kSameDepth = 1e-6;
// Below this deflection the spring is the curve's initial slope.
constexpr double kZeroDeflection = 1e-14;
// Largest shear stress on the pile-rock interface, tau_max = k sqrt(sigma_ci):
// 5.4194 for psi, 14.23025 for kPa.
constexpr double kTauMaxUS = 5.4194, kTauMaxSI = 14.23025;
// The reference pile width of the initial-slope correlation: 1 ft, 0.3048 m.
constexpr double kRefWidthUS = 12.0, kRefWidthSI = 0.3048;
// Usual ratios of the moduli to the compressive strength.
constexpr double kLowMassRatio = 10.0, kHighMassRatio = 350.0;
constexpr double kLowIntactRatio = 75.0, kHighIntactRatio = 350.0;

// Printed point j lies where p = r_j p_u, at y_ref r_j / (1 - r_j); the
// table holds the divisors (1 - r_j) / r_j as stored doubles, point 1 is at
// 0 and points 3, 9 and 17 are formed apart (see Printed_Deflections).
constexpr double kDivisors[kPrintedPoints + 1] = {
    0.0, 0.0, 9.0, 0.0, 2.3333333333333335, 1.5, 1.0, 0.6666666666666667, 0.4285714285714286,
    0.0, 0.17647058823529416, 0.11111111111111116, 0.09289617486338786, 0.07526881720430101,
    0.06382978723404253, 0.05263157894736836, 0.04166666666666674, 0.04166666666666674};

RockEquivalent Equivalent_At(double sigma3, const MassiveRockCurve& r) {
    RockEquivalent e;
    const double sci = r.sigma_ci;
    e.sigma1 = sigma3 + sci * std::pow(r.mb * sigma3 / sci + r.s, r.a);
    const double delta = e.sigma1 - sigma3;
    e.sigma_n = sigma3 + delta * delta / (2.0 * delta + 0.5 * r.mb * sci);
    e.tau = (e.sigma_n - sigma3) * std::sqrt(1.0 + r.mb * sci / (2.0 * delta));
    e.phi = kHalfPi - std::asin(2.0 * e.tau / delta);
    e.c = e.tau - e.sigma_n * std::tan(e.phi);
    return e;
}

// ---- the values of one layer at one depth ------------------------------------

// The depths of a layer's two rows, with the value of `column` linear
// between them.
struct LayerLine {
    double top = 0.0, bottom = 0.0;
    double v_top = 0.0, v_bottom = 0.0;
    double At(double x) const { return v_top + (x - top) * (v_bottom - v_top) / (bottom - top); }
};

LayerLine Line_Of(const Array<double, kMaxStrengthRows>& column, int L) {
    const SoilStrengthTable& t = Strength;
    return {t.LayerPointDepth(2 * L - 1), t.LayerPointDepth(2 * L), column(2 * L - 1), column(2 * L)};
}

// A depth line of the input errors: the label, the depth and the unit.
void Depth_Line(OutputUnit& u, std::string_view label, double v) {
    u.Line(label, F0(v, 3), " ", Units.Unit_Length.trimmed());
}

// Input errors 83 to 89: the box on the report and on the runtime message
// file; the error number is set without the error stop's line.
void Raise_Layer_Error(int n, const char* problem, int L, const std::function<void(OutputUnit&)>& data) {
    for (OutputUnit* u : {&Unit6, &Unit8}) {
        u->End_Line();
        u->End_Line();
        u->Line("***** Input Error No. ", I0(n), " *****");
        u->End_Line();
        u->Line(problem, I0(L), ".");
        u->End_Line();
        data(*u);
        u->Line("Please revise the input data for this layer.");
        u->End_Line();
    }
    Err.i_ErrorNumber = Input_Result(n);
}

// The interpolated value of a layer line at x, with the depth checks of its
// error numbers: outside the layer (by more than kSameDepth), a layer
// without thickness. False when an error was raised.
bool Checked_Line_Value(const LayerLine& line, double x, int L, int outside, int no_range,
                        const char* what, double& value) {
    const auto top_bottom = [&](OutputUnit& u) {
        Depth_Line(u, "Top depth of layer         = ,", line.top);
        Depth_Line(u, "Bottom depth of layer      = ,", line.bottom);
    };
    if (x < line.top - kSameDepth || x > line.bottom + kSameDepth) {
        const std::string problem = std::string("The nodal point depth is out-of-range for ") + what + " for layer ";
        Raise_Layer_Error(outside, problem.c_str(), L, [&](OutputUnit& u) {
            top_bottom(u);
            Depth_Line(u, "Nodal point depth of layer = ,", x);
        });
        return false;
    }
    if (line.bottom - line.top <= 0.0) {
        const std::string problem =
            std::string("The depth range for ") + what + " is less than or equal to zero for layer ";
        Raise_Layer_Error(no_range, problem.c_str(), L, [&](OutputUnit& u) {
            top_bottom(u);
            u.End_Line();
        });
        return false;
    }
    value = line.At(x);
    return true;
}

void Raise_Value_Error(int n, const char* problem, int L, const char* label, double v) {
    Raise_Layer_Error(n, problem, L, [&](OutputUnit& u) { u.Line(label, ES(v, 10, 3)); });
}

void Raise_No_Modulus() {
    for (OutputUnit* u : {&Unit6, &Unit8}) {
        const bool report = u == &Unit6;
        u->Line(Input_Error_Title(kInputErrorNoRockModulus));
        u->End_Line();
        u->Line(report ? "Problem:  The input values for Intact Rock Modulus and Rock Mass Modulus "
                       : "Problem:  The input values for Intact Rock Modulus, and Rock Mass Modulus ");
        u->Line("          for massive rock properties are both equal to zero.");
        u->End_Line();
        u->Line("Solution: Correct the input data so that the input data for either Option ");
        u->Line("          1 or 2 input is valid.");
    }
    Err.i_ErrorNumber = Input_Result(kInputErrorNoRockModulus);
}

void Raise_No_Strength(int L, double x, double sigma_ci) {
    Raise_Input_Error(kInputErrorRockStrength, [&](OutputUnit& u) {
        u.Line("Problem:  The uniaxial compressive strength of the massive rock of soil layer ", I0(L));
        u.Line("          is ", F0(sigma_ci, 3), " ", Units.Unit_Stress.trimmed(), " at the depth ",
               F0(x, 3), " ", Units.Unit_Length.trimmed(), ".");
        u.Line("          The rock-mass strength criterion needs a strength above zero.");
        u.Line("Solution: Give the massive rock of this layer a compressive strength above zero.");
    });
}

// Bending stiffness of the pile for the curve of node i. The analysis pass
// reads the node's current stiffness; one that is not a number gives way to
// the node's elastic stiffness (a stiffness of 0 would leave the rock
// without a spring). The print pass takes the first node of the section
// that holds the printed depth, or that section's first moment-curvature
// point.
double Pile_Stiffness(const PYNode& f) {
    if (!f.print) {
        const double EI = Nodes.NodeEINonlinear(f.i);
        return std::isnan(EI) ? PileAtX.PileEIAtX : EI;
    }
    const int sections = std::min(Sections.Num_Pile_Sections, kMaxPileSections);
    int s = sections;
    for (int k = 1; k <= sections; ++k) {
        if (Props.PropPointDepth(2 * k) >= f.x) {
            s = k;
            break;
        }
    }
    if (s < 1) return PileAtX.PileEIAtX;
    const int first = SectionNodes.i_FirstNodeOfSection(s);
    const double EI = first >= 1 && first <= kMaxNodes ? Nodes.NodeEINonlinear(first) : 0.0;
    if (EI > 0.0) return EI;
    return fn_EIFromCurvature(f.i, s, 1);
}

// ---- the printed curve -----------------------------------------------------

void Value_Line_W12(std::string_view label, double v, std::string_view unit) {
    Unit6.Put(label, T(56), "= ");
    Write_Real_In_Width(v, 12);
    Unit6.Put(unit);
    Unit6.End_Line();
}

void Write_Block(int L, const PYNode& f, const MassiveRockCurve& r) {
    const bool us = r.us;
    const std::string_view length = Units.Unit_Length.trimmed();
    const std::string_view stress = Units.Unit_Stress.trimmed();
    const std::string_view line_load = Units.Unit_Line_Load.trimmed();
    const std::string stress_whole = Blank_Then(Units.Unit_Stress.view());
    const std::string line_load_whole = Blank_Then(Units.Unit_Line_Load.view());
    const double to_degrees = 180.0 / kPi;

    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.Line("p-y Curve Computed Using the Criteria for Massive Rock by Liang, et al., 2009");
    Unit6.End_Line();
    Write_PY_Depth_Lines(L, f, 10);
    Write_PY_Diameter_Line(f);
    Value_Line_W12("Bending Stiffness of pile (Initial)", r.EI, us ? " lb-in^2" : " kN-m^2");
    Write_PY_Value_Line("Uniaxial compressive strength", F(r.sigma_ci, 12, 3), stress);
    Write_PY_Value_Line("Average Effective Unit Weight",
                        F(us ? r.gamma * kCubicInchesPerCubicFoot : r.gamma, 12, 3),
                        Units.Unit_Unit_Weight.trimmed());
    Write_PY_Value_Line("Poisson's Ratio", F(r.nu, 12, 4));
    Write_PY_Value_Line("Hoek-Brown Material Index, mi", I(static_cast<long long>(r.mi), 10));
    Write_PY_Value_Line("Geological Strength Index, GSI", F(r.GSI, 12, 3));
    Value_Line_W12("Intact Rock Modulus", r.Ei, stress_whole);
    Write_PY_Value_Line("Blast damage factor", F(0.0, 12, 3));
    Write_PY_Value_Line("m_b", F(r.mb, 12, 3));
    Value_Line_W12("a", r.a, "");
    Value_Line_W12("s", r.s, "");
    Value_Line_W12(r.Em > 0.0 ? "Rock Mass Modulus (from input)" : "Rock Mass Modulus (computed)",
                   r.Em_used, stress_whole);
    Write_PY_Value_Line("H_socket", F(r.H, 12, 3), length);
    Write_PY_Value_Line("Effective overburden stress at rock surface", F(r.q0, 12, 3), stress);
    Write_PY_Value_Line("Sigma at H_socket/3 for p_us", F(r.sigma3_w, 12, 3), stress);
    Write_PY_Value_Line("Sigma_1 for p_us", F(r.w.sigma1, 12, 3), stress);
    Write_PY_Value_Line("Sigma_n for p_us", F(r.w.sigma_n, 12, 3), stress);
    Write_PY_Value_Line("Tau for p_us", F(r.w.tau, 12, 3), stress);
    Write_PY_Value_Line("Effective friction in radians for p_us", F(r.w.phi, 12, 3), "rad");
    Write_PY_Value_Line("Effective friction in degrees for p_us", F(r.w.phi * to_degrees, 12, 3), "deg");
    Write_PY_Value_Line("Effective cohesion for p_us", F(r.w.c, 12, 3), stress);
    Write_PY_Value_Line("Theta in radians for p_us", F(r.theta, 12, 3), "rad");
    Write_PY_Value_Line("Beta in radians for p_us", F(r.beta, 12, 3), "rad");
    Write_PY_Value_Line("Ka for p_us", F(r.Ka, 12, 3));
    Write_PY_Value_Line("Ko for p_us", F(r.Ko, 12, 3));
    Write_PY_Value_Line("Zo for p_us", F(r.z0, 12, 3));
    Value_Line_W12("C1", r.C1, line_load_whole);
    Value_Line_W12("C2", r.C2, line_load_whole);
    Value_Line_W12("C3", r.C3, line_load_whole);
    Value_Line_W12("C4", r.C4, line_load_whole);
    Value_Line_W12("C5", r.C5, line_load_whole);
    Write_PY_Value_Line("Sigma_3 used for p_ud", F(r.sigma3_d, 12, 3), stress);
    Write_PY_Value_Line("Sigma_1 for p_ud", F(r.d.sigma1, 12, 3), stress);
    Write_PY_Value_Line("Effective friction angle in radians for p_ud", F(r.d.phi, 12, 3), "rad");
    Write_PY_Value_Line("Effective friction angle in degrees for p_ud", F(r.d.phi * to_degrees, 12, 3), "deg");
    Write_PY_Value_Line("Effective cohesion for p_ud", F(r.d.c, 12, 3), stress);
    Write_PY_Value_Line("Ka for p_ud", F(r.Kad, 12, 3));
    Write_PY_Value_Line("P_active", F(r.p_active, 12, 3), stress);
    Write_PY_Value_Line("Maximum interface shear stress, Tau_max", F(r.tau_max, 12, 3), stress);
    Write_PY_Value_Line("p_us", F(r.p_us, 12, 3), line_load);
    Write_PY_Value_Line("p_ud", F(r.p_ud, 12, 3), line_load);
    Write_PY_Value_Line(r.p_ud > r.p_us ? "p_u (shallow conditions control)" : "p_u (deep conditions control)",
                        F(r.p_u, 12, 3), line_load);
    Write_PY_Value_Line("K_i", F(r.K_i, 12, 3), stress);
    Write_PY_Value_Line("p-multiplier", F(f.pm, 12, 5));
    Write_PY_Value_Line("y-multiplier", F(f.ym, 12, 5));
    Unit6.End_Line();
    Unit6.Line(r.Em > 0.0 ? "Computation Option 2: Input value for rock mass modulus used in computations."
                          : "Computation Option 1: Rock mass modulus value computed internally.");
}

// The default deflections of the printed points from y_ref = p_u / K_i.
void Printed_Deflections(double y_ref, double (&y)[kPrintedPoints]) {
    for (int j = 1; j <= kPrintedPoints; ++j) {
        if (j == 1) y[0] = 0.0;
        else if (j == 3) y[2] = 0.25 * y_ref;
        else if (j == 9) y[8] = 4.0 * y_ref;
        else if (j == 17) y[16] = 1.2 * y_ref / kDivisors[17];
        else y[j - 1] = y_ref / kDivisors[j];
    }
}

void Print_Curve(int L, const PYNode& f, const MassiveRockCurve& r) {
    Write_Block(L, f, r);
    if (!(r.K_i > 0.0)) {
        // Without a bending stiffness the curve has no initial slope, and its
        // points would lie at infinite deflections.
        Unit6.End_Line();
        Unit6.Line("NOTE: No bending stiffness of the pile is available at this depth, so the");
        Unit6.Line("      p-y curve of the massive rock has no initial slope and is not printed.");
        Write_PY_Curve_Header(kModel, f.i, 0);
        return;
    }
    Write_PY_Table_Heading(Opt.IUNITS);
    Write_PY_Curve_Header(kModel, f.i, kPrintedPoints);
    double y[kPrintedPoints];
    Printed_Deflections(r.p_u / r.K_i, y);
    const double stretch = PY_Extension_Factor(f, y[kPrintedPoints - 1]);
    for (int j = 1; j <= kPrintedPoints; ++j) {
        const double yj = y[j - 1] * stretch;
        const double p = Massive_Rock_Resistance(r, yj);
        Write_PY_Point(f.ym * yj, f.pm * p);
        Write_PY_Curve_Point(kModel, j, f.ym * yj, f.pm * p);
    }
}

} // namespace

void Compute_Massive_Rock_Curve(MassiveRockCurve& r) {
    r.mb = r.mi * std::exp((r.GSI - 100.0) / 28.0);
    r.s = std::exp((r.GSI - 100.0) / 9.0);
    r.a = std::max(0.5, 0.65 - r.GSI / 200.0);

    // Wedge near the rock surface.
    r.w = Equivalent_At(r.sigma3_w, r);
    const double phi = r.w.phi, c = r.w.c, H = r.H, b = r.b, g = r.gamma, q0 = r.q0;
    r.theta = phi / 2.0;
    r.beta = kQuarterPi + phi / 2.0;
    r.Ka = std::pow(std::tan(kQuarterPi - phi / 2.0), 2);
    r.Ko = 1.0 - std::sin(phi);
    r.sigma_v = q0 + 0.5 * g * H;
    r.z0 = 2.0 * c / (g * std::sqrt(r.Ka)) - q0 / g;
    const double tb = std::tan(r.beta), tt = std::tan(r.theta);
    r.C1 = (H * tb / std::cos(r.theta)) * (r.Ko * r.sigma_v * std::tan(phi) + c);
    const double Fc = (2.0 * H * tb * tt + b) * c;
    r.C2 = ((b * (q0 + g * H) + H * (2.0 * q0 + g * H) * tb * tt) * tb +
            2.0 * r.C1 * std::cos(r.theta) * std::cos(r.beta) + Fc) /
           (std::sin(r.beta) - std::tan(phi) * std::cos(r.beta));
    r.C3 = Fc / std::cos(r.beta) + r.C2 * std::tan(phi);
    r.C4 = H * tb * r.Ko * r.sigma_v / std::cos(r.theta);
    // Without weight the tension depth z0 is infinite and the term vanishes.
    r.C5 = g > 0.0 ? std::max(0.0, (H - r.z0) * r.Ko * b * g) : 0.0;
    r.p_us = (2.0 * r.C1 * std::cos(r.theta) + r.C3) * std::sin(r.beta) + r.C2 * std::cos(r.beta) -
             2.0 * r.C4 * std::sin(r.theta) - r.C5;

    // Flow around the pile at depth.
    r.sigma3_d = std::max(0.0, g * r.z);
    r.d = Equivalent_At(r.sigma3_d, r);
    r.Kad = std::pow(std::tan(kQuarterPi - r.d.phi / 2.0), 2);
    r.p_active = std::max(0.0, r.sigma3_d * r.Kad - 2.0 * r.d.c * std::sqrt(r.Kad));
    r.tau_max = (r.us ? kTauMaxUS : kTauMaxSI) * std::sqrt(r.sigma_ci);
    r.p_ud = b * (kQuarterPi * r.d.sigma1 - r.p_active + 2.0 * r.tau_max / 3.0);
    r.p_u = std::min(r.p_us, r.p_ud);

    // Initial slope.
    r.Em_used = r.Em > 0.0 ? r.Em : (r.Ei / 100.0) * std::exp(r.GSI / 21.7);
    const double D_ref = r.us ? kRefWidthUS : kRefWidthSI;
    r.K_i = (b / D_ref) * r.Em_used * std::exp(-2.0 * r.nu) *
            std::pow(r.EI / (r.Em_used * std::pow(b, 4)), 0.284);
}

double Massive_Rock_Resistance(const MassiveRockCurve& r, double y) {
    if (y <= 0.0) return 0.0;
    return y / (y / r.p_u + 1.0 / r.K_i);
}

void Compute_Massive_Rock_PY_Curve(int L) {
    struct Model {
        int L;
        MassiveRockCurve r;
        bool Build(const PYNode& f, int) {
            const SoilLayerTable& t = Layers;
            const int top = 2 * L - 1;
            r = MassiveRockCurve{};
            r.us = US_Run();
            r.b = f.b;
            r.z = f.z;
            r.EI = Pile_Stiffness(f);
            if (Failed()) return false;
            r.gamma = fn_AvgUnitWeightToDepth(f.x);
            if (Failed()) return false;
            r.sigma_ci = fn_HB_qu_at_Depth_X(f.x);
            if (Failed()) return false;
            if (!(r.sigma_ci > 0.0)) {
                Raise_No_Strength(L, f.x, r.sigma_ci);
                return false;
            }

            if (!Checked_Line_Value(Line_Of(Strength.LayerPoissonRatio, L), f.x, L, kInputErrorPoissonOutside,
                                    kInputErrorPoissonNoRange, "Poisson's ratio", r.nu))
                return false;
            if (r.nu <= 0.0) {
                Raise_Value_Error(kInputErrorPoissonNotPositive,
                                  "The interpolated value for Poisson's ratio is less than or equal to zero for layer ",
                                  L, "Interpolated value of Poisson's ratio = ", r.nu);
                return false;
            }
            if (r.nu >= 0.5) {
                Raise_Value_Error(
                    kInputErrorPoissonTooLarge, "The interpolated value for Poisson's ratio is greater than or equal to 0.5 for layer ", L,
                    "Interpolated value of Poisson's ratio = ", r.nu);
                return false;
            }
            r.Ei = fn_SoilCol19InLayer(L, f.x);
            if (Failed()) return false;
            if (!Checked_Line_Value(Line_Of(Strength.LayerRockMassModulus, L), f.x, L, kInputErrorMassModulusOutside,
                                    kInputErrorMassModulusNoRange, "rock mass modulus",
                                    r.Em))
                return false;
            if (r.Em < 0.0) {
                Raise_Value_Error(kInputErrorMassModulusNegative, "The interpolated value for rock mass modulus is less than zero for layer ", L,
                                  "Interpolated value of rock mass modulus = ", r.Em);
                return false;
            }
            if (r.Em > 0.0) {
                const double ratio = r.Em / r.sigma_ci;
                if (ratio < kLowMassRatio || ratio > kHighMassRatio) Register_Layer_Warning(-kWarningRockMassRatio, L, f.x);
            } else {
                const double ratio = r.Ei / r.sigma_ci;
                if (ratio < kLowIntactRatio || ratio > kHighIntactRatio) Register_Layer_Warning(-kWarningIntactRockRatio, L, f.x);
            }
            if (!(r.Ei > 0.0) && !(r.Em > 0.0)) {
                Raise_No_Modulus();
                return false;
            }

            r.mi = Strength.LayerHoekBrownMi(top);
            r.GSI = Strength.LayerGSI(top);
            r.H = Depth_From(Nodes.NodeDepth(f.i), t.XLayerTop(L));
            const double ground = t.GroundSurfaceDepth;
            const double gamma_top = fn_AvgUnitWeightToDepth(t.XLayerTop(L));
            if (Failed()) return false;
            r.q0 = std::max(0.0, gamma_top * Depth_From(t.XLayerTop(L), ground));
            const double d_w = t.XLayerTop(L) + r.H / 3.0;
            const double gamma_w = fn_AvgUnitWeightToDepth(d_w);
            if (Failed()) return false;
            r.sigma3_w = std::max(0.0, gamma_w * Depth_From(d_w, ground));
            Compute_Massive_Rock_Curve(r);
            return true;
        }
        // The hyperbola bends over pu / Ki.
        double Scale(const PYNode&) const { return r.p_u / r.K_i; }
        double Modulus(const PYNode& f) const {
            const double y = PY_Effective_Deflection(f);
            return y < kZeroDeflection ? r.K_i / f.ym : f.pm * Massive_Rock_Resistance(r, y) / (f.ym * y);
        }
        void Print(const PYNode& f, int) const { Print_Curve(L, f, r); }
    };
    Model m{L, {}};
    Walk_PY_Nodes(ModelCode::MassiveRock, PYSides::One, m);
}

} // namespace quarn
