// Sand by the API criteria: p = A pu tanh(k z y / (A pu)), with pu from the
// coefficients C1, C2 and C3 on level ground and from the sloping-ground
// wedge of the Reese et al. criteria where slope and batter do not cancel.
// Also the default subgrade modulus of sand, which both sand models use.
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
#include "soil/py_dispatch.hpp"
#include "soil/py_models.hpp"
#include "soil/py_node_loop.hpp"
#include "soil/sand_resistance.hpp"
#include "soil/sand_tables.hpp"
#include "soil/soil_lookups.hpp"

namespace quarn {

namespace {

// Model code under which this file's curve headers, curve points and node walk are keyed.
constexpr ModelCode kKey = ModelCode::APISand;
// The printed curve runs j = 1..17, from y = 0 out to 16 steps.
constexpr int kPrintedPoints = 17;
constexpr double kK0 = 0.4;                // earth pressure coefficient at rest
// Build raises the sloping-ground branch only above this, and a friction angle below it stops the
// run past a layer's first node.
constexpr double kZeroAngle = 1e-10;       // friction angle or slope taken as none (radians)
// Modulus returns the initial slope k z for effective deflections under this, which keeps the
// secant from 0/0 at y = 0.
constexpr double kZeroDeflection = 1e-14;  // below this the curve is entered at k z
// Signs inside this band count as no direction when Build chooses the wedge factor D.
constexpr double kSignThreshold = 1e-14;   // deflection and slope count as signed beyond it
// Resistance returns 0 above this depth, so a node at the ground surface resists nothing whatever
// A, pu and k are.
constexpr double kAtGround = 1e-10;        // depth below the ground with no resistance
// Default k is computed in pci and scaled by this for SI runs.
constexpr double kPciToKNPerCubicMetre = 271.4471378;
// Sand heavier than 0.045 pci (77.76 pcf) takes the default k above the
// water table; a weight on the limit is below it. The SI limit is the same
// weight, at 271.447137526313 kN/m3 per pci: a deck and its SI twin take
// the same column, at the limit too.
constexpr double kDryUnitWeightUS = 0.045;
// 0.045 times 271.447137526313 gives 12.2151211886841, the same limit in kN/m3.
constexpr double kDryUnitWeightSI = 12.21512118868411;
// Spacing of the printed points where the curve has no initial slope.
constexpr double kFlatSpacingUS = 0.05;     // in
// 0.05 in is 1.27 mm, so both unit systems print the same spacing when k z is zero.
constexpr double kFlatSpacingSI = 0.00127;  // m

// Used for the ground slope in the slope error and for the friction angle in the default k.
double Degrees(double radians) { return radians / kRadiansPerDegree; }

// The hyperbolic-tangent curve; with no ultimate resistance the curve is
// flat at 0 (the limit of the formula), not 0/0.
double Resistance(double A, double pu, double kz, double z, double y) {
    // Tested before A pu, so a node at the ground returns 0 even when pu is also zero.
    if (z < kAtGround) return 0.0;
    const double Apu = A * pu;
    if (Apu == 0.0) return 0.0;
    // Initial slope is kz and the curve levels at A pu; e.g. A pu = 90, kz = 50, y = 1 gives 90
    // tanh(0.5556) = 90 × 0.5047 ≈ 45.4.
    return Apu * std::tanh(kz * y / Apu);
}

// Writes the message to Unit8 then Unit6 before stopping; Build returns false right after the
// call.
void Raise_Zero_Friction_Angle(int L) {
    for (OutputUnit* u : {&Unit8, &Unit6}) {
        u->Line(Input_Error_Title(kInputErrorAPISandFriction));
        u->End_Line();
        u->Line("An error was detected in the input data when computing a p-y.");
        u->Line("curve using the API sand criteria for layer ", I0(L), ".");
        u->End_Line();
        u->Line("Problem:  A zero was input for the friction angle for sand.");
        u->End_Line();
        u->Line("Solution:  Check the friction angle values and revise the ");
        u->Line("data to correct this problem.");
    }
    Stop_On_Input_Error(kInputErrorAPISandFriction);
}

// The general message goes to both units; the extra lines appear only when the ground slope alone
// exceeds the friction angle, since batter can also cause the failure.
void Raise_Slope_Too_Steep(int L, double phi_deg) {
    for (OutputUnit* u : {&Unit8, &Unit6}) {
        u->Line(Input_Error_Title(kInputErrorAPISandSlope));
        u->Line("An error was detected in the input data when computing a p-y curve using the ");
        u->Line("API criteria for sand for layer ", I0(L), ".");
        u->Line("Problem:  The combined angles of pile batter and ground slope can not be ");
        u->Line("          greater than the internal friction angle of the sand.");
        u->Line("Solution: Set the combined values for pile batter and ground slope angle to ");
        u->Line("          be less than the angle of friction.");
    }
    // GroundSlopeAngle is in radians, so it is converted before comparing with the friction angle
    // in degrees.
    const double slope_deg = Degrees(BatterSlope.GroundSlopeAngle);
    if (slope_deg > phi_deg) {
        for (OutputUnit* u : {&Unit6, &Unit8}) {
            u->Line("In this case, for layer ", I0(L), " the ground slope angle is ", F0(slope_deg, 2),
                    " degrees ");
            u->Line("and is greater than the friction angle of ", F0(phi_deg, 2), " degrees. ");
            u->Line("The friction angle of this soil must be higher than the ground slope angle in "
                    "order to run.");
        }
    }
    Stop_On_Input_Error(kInputErrorAPISandSlope);
}

// What the printed block shows besides the curve itself.
struct APISandBlock {
    // Build resets this to zero at every node before filling it, so nothing carries over between
    // nodes.
    double H = 0.0, phi_deg = 0.0, gamma = 0.0, k = 0.0, A = 0.0;
    double C1 = 0.0, C2 = 0.0, C3 = 0.0, pus = 0.0, pud = 0.0, pu = 0.0;
};

// US runs print depths in feet (inches divided by 12) and the unit weight per cubic foot; SI runs
// print metres and the diameter in millimetres.
void Write_Block(int L, const PYNode& f, const APISandBlock& s, int side) {
    const bool us = US_Run();
    const double per_large = us ? kInchesPerFoot : 1.0;
    const std::string_view large = Units.Unit_Length_Large.trimmed();
    const std::string_view line_load = Units.Unit_Line_Load.trimmed();
    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.Line(Opt.b_Cyclic_Loading ? "p-y Curve Computed Using API Sand Criteria for Cyclic Loading"
                                    : "p-y Curve Computed Using API Sand Criteria for Static Loading");
    Unit6.End_Line();
    Write_PY_Value_Line("Soil Layer Number        ", I(L, 12));
    Write_PY_Value_Line("Depth of top of Layer " + Format_I0(L) + " below pile head  ",
                        F(Layers.XLayerTop(L) / per_large, 12, 3), large);
    Write_PY_Value_Line("Depth of p-y curve below pile head", F(f.x / per_large, 12, 3), large);
    Write_PY_Value_Line("Depth of p-y curve below ground surface", F(f.z / per_large, 12, 3), large);
    if (us) {
        Write_PY_Value_Line("Equiv. depth of p-y curve below ground surface", F(s.H / per_large, 12, 3),
                            large);
        Write_PY_Value_Line("Pile diameter              ", F(f.b, 12, 3), Units.Unit_Length.trimmed());
        Write_PY_Value_Line("Average effective unit weight", F(s.gamma * kCubicInchesPerCubicFoot, 12, 3),
                            Units.Unit_Unit_Weight.trimmed());
    } else {
        Write_PY_Value_Line("Equivalent depth of p-y curve below ground surface", F(s.H, 12, 3), large);
        Write_PY_Value_Line("Pile diameter              ", F(kMillimetresPerMetre * f.b, 12, 3),
                            Units.Unit_Length_Small.trimmed());
        Write_PY_Value_Line("Average effective unit weight", F(s.gamma, 12, 5),
                            Units.Unit_Unit_Weight.trimmed());
    }
    // The slope lines show which side is printed only when the frame has two curve sides.
    Write_Sand_Slope_Lines(PYFrame.Num_PY_Curve_Sides == 2, side);
    Write_PY_Value_Line("Angle of friction          ", F(s.phi_deg, 12, 3), "degrees");
    Write_PY_Value_Line("A                          ", F(s.A, 12, 5));
    Write_PY_Value_Line("k_py                       ", F(s.k, 12, 3), Units.Unit_Subgrade_Modulus.trimmed());
    Write_PY_Value_Line("C1                         ", F(s.C1, 12, 5));
    Write_PY_Value_Line("C2                         ", F(s.C2, 12, 5));
    Write_PY_Value_Line("C3                         ", F(s.C3, 12, 5));
    Write_PY_Value_Line("Pus                        ", F(s.pus, 12, 3), line_load);
    Write_PY_Value_Line("Pud                        ", F(s.pud, 12, 3), line_load);
    Write_PY_Value_Line("Pu                         ", F(s.pu, 12, 3), line_load);
    Write_PY_Value_Line("p-multiplier               ", F(f.pm, 12, 5));
    Write_PY_Value_Line("y-multiplier               ", F(f.ym, 12, 5));
    Unit6.End_Line();
    // Only the note differs; the depth actually used was chosen by Sand_Equivalent_Depth in Build.
    if (PYFrame.Num_RockLayersAbove > 0) {
        Unit6.Line("This layer is below one or more layers of rock. In this case, the ");
        Unit6.Line("layering correction is not used and the true depth below the ground ");
        Unit6.Line("surface is used when computing the p-y curve. ");
    } else {
        Unit6.Line("This p-y curve is computed using the equivalent depth.");
    }
}

// Prints the block, then 17 points at equal deflection steps, with y scaled by ym and p by pm.
void Print_Curve(int L, const PYNode& f, const APISandBlock& s, int side, bool default_k) {
    Write_Block(L, f, s, side);
    Write_PY_Table_Heading(Opt.IUNITS);
    Write_PY_Curve_Header(kKey, f.i, kPrintedPoints);
    // With the step (pi/8) A pu / kz, A pu = 90 and kz = 50 give a step of 0.707 and a last point
    // of 11.3, where tanh(2 pi) is within 0.0001 of 1.
    const double kz = s.k * f.z;
    // The last default point lies at 2 pi A pu / (k z), where the curve is
    // practically flat.
    const double step = kz == 0.0 ? (US_Run() ? kFlatSpacingUS : kFlatSpacingSI)
                                  : (kPi / 8.0) * s.A * s.pu / kz;
    // The factor is taken for the span of the 16 default steps and stretches every point by the
    // same amount, keeping the spacing even.
    const double stretch = PY_Extension_Factor(f, (kPrintedPoints - 1) * step);
    for (int j = 1; j <= kPrintedPoints; ++j) {
        const double y = (j - 1) * step * stretch;
        const double p = Resistance(s.A, s.pu, kz, f.z, y);
        // The same scaled pair goes to the printed table and to the curve store under kKey and
        // index j.
        Write_PY_Point(f.ym * y, f.pm * p);
        Write_PY_Curve_Point(kKey, j, f.ym * y, f.pm * p);
    }
    // default_k was set in Build when the layer's top k was not above zero.
    if (default_k) {
        Unit6.End_Line();
        Unit6.Line("The above p-y curve was computed using the internal default value of k.");
        Unit6.End_Line();
    }
}

} // namespace

// phi is in radians. Below 27.6423 degrees k is linear from 0; above 45 it is constant. The joins
// are continuous: the dry polynomial gives 10.206 at 27.6423 and 394.713 at 45, and the wet cubic
// gives 228.766 at 45.
double fn_APISandDefaultK(double phi, double gamma, int units) {
    const double deg = phi / kRadiansPerDegree;
    // Any units code other than SI takes the pci branch.
    const bool si = units == Keys.i_SI;
    const bool above_water = Beyond_Limit(gamma, si ? kDryUnitWeightSI : kDryUnitWeightUS);
    double k = 0.0;
    if (deg < 27.6423)
        k = (above_water ? 10.206780684071944 : 10.206825192482938) * deg / 27.6423;
    else if (deg <= 45.0)
        k = above_water ? (0.4168 * deg - 8.1254) * deg - 83.664
                        : ((0.0166 * deg - 1.55262) * deg + 58.42955) * deg - 769.18353;
    else
        k = above_water ? 394.71299999999997 : 228.76571999999987;
    // The polynomials give pci, so only SI runs are scaled.
    return si ? k * kPciToKNPerCubicMetre : k;
}

// The Model's Build, Scale, Modulus and Print are driven by Walk_PY_Nodes with one frame per curve
// side; D lives in the Model so it can outlast a single node.
void Compute_API_Sand_PY_Curve(int L) {
    struct Model {
        int L;
        bool cyclic;
        // slope keeps the sign of slope minus batter for the direction tests, and theta is its
        // size for the wedge.
        double slope, theta;
        // The direction factor of sloping ground stays as it was for the
        // point before when the deflection gives no direction.
        double D = 0.0;
        APISandBlock s;
        bool default_k = false;  // the layer asks for the default subgrade modulus
        // Returns false when a lookup fails or an input error has been raised, so no curve is
        // built for that node.
        bool Build(const PYNode& f, int side) {
            SoilLayerTable& t = Layers;
            s = APISandBlock{};
            s.gamma = fn_AvgUnitWeightToDepth(f.x);
            if (Failed()) return false;
            s.phi_deg = fn_FrictionAngleAtDepth(f.x);
            if (Failed()) return false;
            const double phi = s.phi_deg * kRadiansPerDegree;

            // The warning only flags angles outside 20 to 48 degrees; the computation goes on.
            if (s.phi_deg < 20.0 || s.phi_deg > 48.0) Register_Layer_Warning(-kWarningAPISandFriction, L, f.x);
            default_k = false;
            if (t.LayerSubgradeKTop(L) <= 0.0) {
                t.LayerSubgradeKTop(L) = 0.0;
                t.LayerSubgradeKBottom(L) = 0.0;
                default_k = true;
                if (s.phi_deg < 29.0 || s.phi_deg > 41.0) Register_Layer_Warning(-kWarningAPISandDefaultK, L, f.x);
            }
            // Equal ends take the value as is; otherwise Across_Layer gives k at f.x between top
            // and bottom.
            if (t.LayerSubgradeKTop(L) == t.LayerSubgradeKBottom(L))
                s.k = t.LayerSubgradeKTop(L);
            else
                s.k = Across_Layer(L, f.x, t.LayerSubgradeKTop(L), t.LayerSubgradeKBottom(L));
            // The first node of a layer usually lies at its top, where a zero
            // angle does no harm.
            if (f.i > Controls.i_LayerFirstNode && phi < kZeroAngle) {
                Raise_Zero_Friction_Angle(L);
                return false;
            }

            // At phi = 30 degrees: alpha = 15, beta = 60, tan beta = 1.732, Ka = tan² 30 = 0.333.
            const double alpha = phi / 2.0;
            const double beta = kPi / 4.0 + phi / 2.0;
            const double Ka = std::pow(std::tan(kPi / 4.0 - phi / 2.0), 2);
            const double tb = std::tan(beta), ta = std::tan(alpha), tp = std::tan(phi);
            // H feeds the shallow wedge and A, while the deep resistance uses the true depth z.
            s.H = Sand_Equivalent_Depth(L, f.x, f.z);

            // C1 does not depend on the slope, so both branches share it.
            s.C1 = tb * (tb * tb * ta + kK0 * (tp * std::sin(beta) * (1.0 / std::cos(alpha) + 1.0) - ta));
            if (theta > kZeroAngle) {
                // cos² theta minus cos² phi drops to zero as theta reaches phi, so this stops a
                // wedge steeper than the friction angle.
                if (std::cos(theta) * std::cos(theta) - std::cos(phi) * std::cos(phi) < 1e-10) {
                    Raise_Slope_Too_Steep(L, s.phi_deg);
                    return false;
                }
                const double Ka_slope = Sloping_Active_Coefficient(theta, phi);
                // tt is the slope's wedge term; e.g. theta = 10 and phi = 30 give 0.176 × 1.732 =
                // 0.305, so D is 1.305 or 0.695.
                const double tt = std::tan(theta) * tb;
                // Printing has no solved deflection, so side 2 is taken as negative and other
                // sides as positive. The analysis subtracts soil movement only under the
                // opposite-direction option.
                const double yd = f.print ? (side == 2 ? -1.0 : 1.0)
                                          : Nodes.NodeDeflection(f.i) -
                                              (Opt.b_Opposite_Direction ? Nodes.SoilMovementAtNode(f.i) : 0.0);
                // Deflection with the slope's sign gives 1 + tt and against it 1 - tt. A
                // deflection exactly zero with a positive slope gives 1 + tt. Any other case keeps
                // D from the previous node, and D is 0 at the first.
                if ((yd > kSignThreshold && slope > kSignThreshold) ||
                    (yd < -kSignThreshold && slope < kSignThreshold))
                    D = 1.0 + tt;
                else if ((yd > kSignThreshold && slope < kSignThreshold) ||
                         (yd < -kSignThreshold && slope > kSignThreshold))
                    D = 1.0 - tt;
                else if (yd == 0.0 && slope > kSignThreshold)
                    D = 1.0 + tt;
                double f1 = 1.0, g = 1.0;
                if (D > 1e-20) Sand_Slope_Factors(D, tt, f1, g);
                s.pus = Sand_Shallow_Resistance(s.gamma, s.H, f.b, phi, Ka_slope, f1, g);
                s.pud = Sand_Deep_Resistance(s.gamma, f.z, f.b, phi);
                // A wedge with no resisting factor takes the deep value, so pu is pud.
                if (D <= 1e-10) s.pus = s.pud;
                // In this branch C2 and C3 are only printed; the resistances come from the helpers
                // above.
                s.C2 = tb * tb - Ka_slope;
                s.C3 = std::pow(tb, 6) + kK0 * tp * std::pow(tb, 4) - Ka_slope;
            } else {
                // Level ground at phi = 30 gives C2 = 3 - 0.333 = 2.667 and C3 = 27 + 0.4 × 0.577
                // × 9 - 0.333 = 28.745.
                s.C2 = tb * tb - Ka;
                s.C3 = std::pow(tb, 6) + kK0 * tp * std::pow(tb, 4) - Ka;
                s.pus = (s.C1 * s.H + s.C2 * f.b) * s.gamma * s.H;
                s.pud = s.C3 * f.b * s.gamma * f.z;
            }
            s.pu = std::min(s.pus, s.pud);
            // deep picks which depth enters A, the true depth z or the equivalent depth H.
            const bool deep = s.pud < s.pus;
            // A zero k, from a blank layer, is replaced only after phi and gamma are known.
            if (s.k == 0.0) s.k = fn_APISandDefaultK(phi, s.gamma, Opt.IUNITS);
            // For static loading, depth/b = 1 gives A = 2.2, and depth/b of 2.625 or more gives
            // the floor 0.9.
            s.A = cyclic ? 0.9 : std::max(0.9, 3.0 - 0.8 * (deep ? f.z : s.H) / f.b);
            return true;
        }
        // The tanh bends over A pu / (k z).
        double Scale(const PYNode& f) const { return s.A * s.pu / (s.k * f.z); }
        double Modulus(const PYNode& f) const {
            const double y = PY_Effective_Deflection(f);
            const double kz = s.k * f.z;
            // Secant modulus: pm times p over ym times y, so the multipliers apply here as in the
            // printed curve.
            return y < kZeroDeflection ? kz : Resistance(s.A, s.pu, kz, f.z, y) * f.pm / (y * f.ym);
        }
        void Print(const PYNode& f, int side) const { Print_Curve(L, f, s, side, default_k); }
    };
    // Slope minus batter; one value serves every node of the layer.
    const double slope = BatterSlope.SlopeMinusBatterAngle;
    // D starts at 0, so a first node with no direction gives pus = pud.
    Model m{L, Opt.b_Cyclic_Loading, slope, std::fabs(slope), 0.0, {}, false};
    Walk_PY_Nodes(kKey, PYSides::FramePerSide, m);
}

// Returns 0 if the friction-angle lookup fails. Otherwise A times the smaller of the shallow wedge
// at q.z and the deep term built on q.g.
double Wedge_Resistance(const UltimatePoint& q, double A) {
    const double phi_deg = fn_FrictionAngleAtDepth(q.x);
    if (Failed()) return 0.0;
    const WedgeCoefficients w = Wedge_Coefficients(phi_deg);
    return A * std::min((w.C1 * q.z + w.C2 * q.b) * q.gamma * q.z, w.C3 * q.b * q.gamma * q.g);
}

// A follows Build's rule with q.g standing for the depth, so A is 0.9 under cyclic loading.
double Ultimate_API_Sand(int, const UltimatePoint& q) {
    return Wedge_Resistance(q, Opt.b_Cyclic_Loading ? 0.9 : std::max(0.9, 3.0 - 0.8 * q.g / q.b));
}

} // namespace quarn
