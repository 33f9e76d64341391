// Sand by the Reese et al. criteria: an initial straight line of slope k z,
// a parabola, a straight line to the ultimate resistance and a constant
// resistance beyond, for static or cyclic loading, on level or sloping
// ground. Also the wedge and flow-around resistances that API sand shares.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "common/control_tables.hpp"
#include "common/depth_memo.hpp"
#include "common/error_numbers.hpp"
#include "common/error_state.hpp"
#include "common/fixed_array.hpp"
#include "common/message_box.hpp"
#include "common/model_keys.hpp"
#include "common/node_arrays.hpp"
#include "common/node_layers.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/pile_sections.hpp"
#include "common/py_frame.hpp"
#include "common/report_primitives.hpp"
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

// The model code under which the node walk takes its frame and the plot records of this model are
// written.
constexpr ModelCode kKey = ModelCode::ReeseSand;
// Default_Deflections fills y[0] to y[16], so every printed curve has 17 rows whatever its shape.
constexpr int kPrintedPoints = 17;
constexpr double kK0 = 0.4;                 // earth pressure coefficient at rest
constexpr double kZeroAngle = 1e-10;        // friction angle or slope taken as none (radians)
constexpr double kLevelGround = 1e-15;      // below this the slope changes no factor
constexpr double kZeroDeflection = 1e-14;   // below this the curve is entered at k z
constexpr double kSignThreshold = 1e-14;    // deflection and slope count as positive above it

// Chosen in Build by where yk falls: Normal when yk <= ym, TriLinear when ym < yk <= yu, BiLinear
// when yk > yu.
enum class Shape { Normal, TriLinear, BiLinear };

// One p-y curve of the criteria.
struct SandCurve {
    double kz = 0.0;  // slope of the initial line, k z
    double pu = 0.0, pm = 0.0;  // ultimate resistance and resistance at ym
    double ym = 0.0, yu = 0.0;  // b / 60 and 3 b / 80
    double m = 0.0;             // slope of the straight part
    double n = 0.0, C = 0.0;    // the parabola p = C y^(1/n)
    double yk = 0.0, pk = 0.0;  // where the initial line meets the parabola
    Shape shape = Shape::Normal;
};

// p by the branch that y falls in, before the cap of the initial line.
double Branch_Resistance(const SandCurve& c, double y) {
    // The initial line is taken only below both yk and ym, so in a tri-linear curve a deflection
    // between ym and yk already takes the straight part. At y == ym exactly the parabola is used,
    // and C ym^(1/n) equals pm there. n is 0 only for a node at the ground surface, where the
    // exponent 1/n cannot be formed and the resistance is 0.
    if (y <= c.yk && y < c.ym) return c.kz * y;
    if (y > c.ym) return y > c.yu ? c.pu : c.pm + c.m * (y - c.ym);
    return c.n == 0.0 ? 0.0 : c.C * std::pow(y, 1.0 / c.n);
}

double Resistance(const SandCurve& c, double y) {
    // Capping by k z y keeps the curve from rising above its initial line. At the ground surface k
    // z is 0, so every deflection gives 0.
    return std::min(Branch_Resistance(c, y), c.kz * y);
}

// The 17 default deflections of the printed curve by its shape.
void Default_Deflections(const SandCurve& c, double b, double (&y)[kPrintedPoints]) {
    // Row 0 is always the origin. The others are spread so that each shape's breaks are printed
    // points.
    y[0] = 0.0;
    switch (c.shape) {
    case Shape::Normal:
        // Normal: yk, ten points evenly spaced between yk and ym, then ym. With ym = 8b/480 and yu
        // = 18b/480, the row 13b/480 is their midpoint, followed by yu, 1.2 yu and 1.4 yu.
        y[1] = c.yk;
        for (int i = 3; i <= 12; ++i) y[i - 1] = c.yk + (i - 2) * (c.ym - c.yk) / 11.0;
        y[12] = c.ym;
        y[13] = 13.0 * b / 480.0;
        y[14] = c.yu;
        y[15] = 1.2 * c.yu;
        y[16] = 1.4 * c.yu;
        break;
    case Shape::TriLinear: {
        // Where the initial line meets the line from (yk, pk) to (yu, pu).
        const double m2 = (c.pu - c.pk) / (c.yu - c.yk);
        // Setting k z y equal to pu + m2 (y - yu) gives y = (pu - m2 yu) / (kz - m2). Thirteen
        // equal steps then run from there to yu.
        const double ystar = (c.pu - m2 * c.yu) / (c.kz - m2);
        y[1] = ystar;
        for (int i = 3; i <= 14; ++i) y[i - 1] = ystar + (i - 2) * (c.yu - ystar) / 13.0;
        y[14] = c.yu;
        y[15] = 1.2 * c.yu;
        y[16] = 1.4 * c.yu;
        break;
    }
    case Shape::BiLinear: {
        // yp is where the initial line reaches pu. Fourteen equal steps end at yp, then 1.2 yp and
        // 1.4 yp.
        const double yp = c.pu / c.kz;
        for (int i = 2; i <= 15; ++i) y[i - 1] = (i - 1) * yp / 14.0;
        y[15] = 1.2 * yp;
        y[16] = 1.4 * yp;
        break;
    }
    }
}

// The inverse of the kRadiansPerDegree conversion that Build applies to the friction angle.
double Degrees(double radians) { return radians / kRadiansPerDegree; }

// Only the runtime-message file gets this box, unlike the slope error, which writes its box to
// both files.
void Raise_Zero_Friction_Angle() {
    Unit8.Line(Input_Error_Title(kInputErrorSandFriction));
    Unit8.Line("An error was detected in the input data for friction angle.");
    Unit8.Line("Problem:  Zero was input for the friction angle for a sand when computing ");
    Unit8.Line("          a p-y curve using the Reese et al. criteria.");
    Unit8.Line("Solution: Check values of soil strength values and revise the input data.");
    Stop_On_Input_Error(kInputErrorSandFriction);
}

// The check that trips this compares the effective angle (slope minus batter) with phi. The extra
// lines compare the ground slope alone, so they can be absent when batter caused the error.
void Raise_Slope_Too_Steep(int L, double phi_deg) {
    for (OutputUnit* u : {&Unit8, &Unit6}) {
        u->Line(Input_Error_Title(kInputErrorSandSlope));
        u->Line("An error was found in the input data when computing a p-y curve using the ");
        u->Line("Reese sand criteria for layer ", I0(L), ".");
        u->Line("Problem:  The angle of the ground slope can not be greater than the ");
        u->Line("          friction angle of the sand because the slope would be unstable.");
        u->Line("Solution: Set the value for slope angle to be less than the angle of friction.");
    }
    const double slope_deg = Degrees(BatterSlope.GroundSlopeAngle);
    if (slope_deg > phi_deg) {
        for (OutputUnit* u : {&Unit6, &Unit8}) {
            u->Line("In this case, the ground slope angle for layer ", I0(L), " is ", F0(slope_deg, 2),
                    " degrees ");
            u->Line("and is greater than the sand's friction angle of ", F0(phi_deg, 2), " degrees. ");
            u->Line("The friction angle of this sand must be higher than the ground slope angle.");
        }
    }
    Stop_On_Input_Error(kInputErrorSandSlope);
}

// The log's lines come with the first count in the layer, as the summary's
// line of the layer does.
void Warn_Unreasonable_Friction_Angle(int L, double x) {
    if (!Register_Layer_Warning(-kWarningSandFriction, L, x)) return;
    Unit8.Line("**** Warning ****");
    Unit8.Line("An unreasonable value for friction angle was input for a Reese sand layer. ");
    Unit8.Line("The input value is either smaller than 20 degrees or higher than 48 degrees.");
    Unit8.Line("The input data should be checked for correctness.");
    Unit8.Line("The input value for friction angle was used in computations.");
}

// Runtime errors 31 (at a deflection) and 32 (at zero deflection): the
// number is set without the error stop's line.
void Raise_Modulus_Not_A_Number(int L, int i, double x, double phi_deg, bool at_zero) {
    // Error 32 is chosen when Modulus took the initial slope because the deflection was near zero.
    // In a US run the depth is divided by inches per foot for printing.
    const int n = at_zero ? kRuntimeErrorSandModulusAtZero : kRuntimeErrorSandModulus;
    const bool us = US_Run();
    Unit6.Line(Runtime_Error_Title(n));
    Unit6.Line("The computed value of soil modulus computed in Reese Sand is not-a-number for ");
    Unit6.Line("node number ", I0(i),
               at_zero ? ". Nodal depth below pile head = " : ". Depth of node below pile head = ",
               F0(us ? x / kInchesPerFoot : x, 3), " ",
               us ? Units.Unit_Length_Large.trimmed() : Units.Unit_Length.trimmed());
    Unit6.Line("This problem is usually due to a required soil property being left equal to zero ");
    Unit6.Line("or the combined effect of pile batter and ground slope exceeding the friction ");
    Unit6.Line("angle of one of the sand layers.");
    const double slope_deg = Degrees(BatterSlope.GroundSlopeAngle);
    if (slope_deg > phi_deg) {
        Unit6.Line("In this case, for layer ", I0(L), " the ground slope angle is ", F0(slope_deg, 2),
                   " degrees ");
        Unit6.Line("and is greater than the friction angle of ", F0(phi_deg, 2), " degrees. ");
        Unit6.Line("The friction angle of this soil must be higher than the ground slope angle in "
                   "order to run.");
    }
    // Failed() now holds, so Store_Model_Modulus returns false after Stored and the walk ends.
    Err.i_ErrorNumber = Runtime_Result(n);
}

// What the printed block shows besides the curve itself.
struct SandBlock {
    // H is the equivalent depth of the curve, and phi_deg is the friction angle in degrees. The
    // rest are the block's printed intermediate values, kept from Build for Print.
    double H = 0.0, phi_deg = 0.0, gamma = 0.0, k = 0.0;
    double Ka = 0.0, Kp = 0.0, Pst = 0.0, Psd = 0.0, Ps = 0.0, A = 0.0, B = 0.0;
};

void Write_Block(int L, const PYNode& f, const SandBlock& s, const SandCurve& c, int side) {
    const bool us = US_Run();
    // In US runs depths are held in the length unit and printed in the large unit, and unit weight
    // is held per cubic inch and printed per cubic foot.
    const double per_large = us ? kInchesPerFoot : 1.0;
    const std::string_view large = Units.Unit_Length_Large.trimmed();
    const std::string_view length = Units.Unit_Length.trimmed();
    const std::string_view line_load = Units.Unit_Line_Load.trimmed();
    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.Line(Opt.b_Cyclic_Loading
                   ? "p-y Curve in Sand for Cyclic Loading Conditions Computed Using Reese Criteria"
                   : "p-y Curve in Sand for Static Loading Conditions Computed Using Reese Criteria");
    Unit6.End_Line();
    Write_PY_Value_Line("Soil Layer Number          ", I(L, 12));
    Write_PY_Value_Line("Depth of top of Layer " + Format_I0(L) + " below pile head  ",
                        F(Layers.XLayerTop(L) / per_large, 12, 3), large);
    Write_PY_Value_Line("Depth of p-y curve below pile head     ", F(f.x / per_large, 12, 3), large);
    Write_PY_Value_Line("Depth of p-y curve below ground surface", F(f.z / per_large, 12, 3), large);
    Write_PY_Value_Line("Equiv. depth of p-y curve below ground surface", F(s.H / per_large, 12, 3),
                        large);
    Write_Sand_Slope_Lines(PYFrame.Num_PY_Curve_Sides == 2, side);
    if (us)
        Write_PY_Value_Line("Pile Diameter           ", F(f.b, 12, 3), length);
    else
        Write_PY_Value_Line("Pile Diameter           ", F(kMillimetresPerMetre * f.b, 12, 3),
                            Units.Unit_Length_Small.trimmed());
    Write_PY_Value_Line("Angle of Friction          ", F(s.phi_deg, 12, 3), "degrees");
    Write_PY_Value_Line("Average Effective Unit Weight",
                        F(us ? s.gamma * kCubicInchesPerCubicFoot : s.gamma, 12, 3),
                        Units.Unit_Unit_Weight.trimmed());
    Write_PY_Value_Line("k_py                       ", F(s.k, 12, 3),
                        Units.Unit_Subgrade_Modulus.trimmed());
    Write_PY_Value_Line("K active                   ", F(s.Ka, 12, 3));
    Write_PY_Value_Line("K passive                  ", F(s.Kp, 12, 3));
    Write_PY_Value_Line("K0                         ", F(kK0, 12, 3));
    Write_PY_Value_Line("Pst                        ", F(s.Pst, 12, 3), line_load);
    Write_PY_Value_Line("Psd                        ", F(s.Psd, 12, 3), line_load);
    // On a tie the label says deep controls, which is harmless because Ps is the minimum either
    // way.
    Write_PY_Value_Line(s.Psd > s.Pst ? "Ps = Pst (shallow controls)" : "Ps = Psd (deep controls)   ",
                        F(s.Ps, 12, 3), line_load);
    const bool cyclic = Opt.b_Cyclic_Loading;
    Write_PY_Value_Line(cyclic ? "A (cyclic)       " : "A (static)       ", F(s.A, 12, 4));
    Write_PY_Value_Line(cyclic ? "B (cyclic)       " : "B (static)       ", F(s.B, 12, 4));
    Write_PY_Value_Line("C = Pm/(Ym^(1/n))      ", F(c.C, 12, 4));
    Write_PY_Value_Line("n = Pm/(m Ym)          ", F(c.n, 12, 4));
    Write_PY_Value_Line("m = (Pu-Pm)/(Yu-Ym)    ", F(c.m, 12, 4));
    // Yk is a fraction of a millimetre in metres: SI keeps two more decimals.
    Write_PY_Value_Line("Yk = [c/(kx)]^(n/(n-1))", F(c.yk, 12, SI_Run() ? 6 : 4), length);
    Write_PY_Value_Line("Pk                     ", F(c.pk, 12, 3), line_load);
    Write_PY_Value_Line("Ym = b/60              ", F(c.ym, 12, 4));
    Write_PY_Value_Line("Pm = B ps              ", F(c.pm, 12, 3));
    Write_PY_Value_Line("Yu = 3b/80             ", F(c.yu, 12, 4));
    Write_PY_Value_Line("Pu = A Ps              ", F(c.pu, 12, 3));
    Write_PY_Value_Line("Maximum Es value       ", F(c.kz, 12, 3),
                        std::string(line_load) + "/" + std::string(length));
    Write_PY_Value_Line("p-multiplier           ", F(f.pm, 12, 5));
    Write_PY_Value_Line("y-multiplier           ", F(f.ym, 12, 5));
    Unit6.End_Line();
    // Matches Sand_Equivalent_Depth, which returns the physical depth when rock lies above.
    if (PYFrame.Num_RockLayersAbove > 0) {
        Unit6.Line("This layer is below one or more layers of rock. In this case, the layering ");
        Unit6.Line("correction is not used and the true depth below the ground surface is used ");
        Unit6.Line("when computing the p-y curve. ");
    } else {
        Unit6.Line("This p-y curve is computed using the equivalent depth.");
    }
    switch (c.shape) {
    case Shape::Normal: Unit6.Line("This curve has the normal shape where Yk < Ym < Yu."); break;
    case Shape::TriLinear: Unit6.Line("This curve has a tri-linear shape because Ym < Yk < Yu."); break;
    case Shape::BiLinear: Unit6.Line("This curve has a bi-linear shape because Ym < Yu < Yk."); break;
    }
}

// The model builds its table here, not through Write_PY_Curve_Table, because it applies the
// p-multiplier to p and may move its last two rows.
void Print_Curve(int L, const PYNode& f, const SandBlock& s, const SandCurve& c, int side,
                 bool default_k) {
    Write_Block(L, f, s, c, side);
    Write_PY_Table_Heading(Opt.IUNITS);
    Write_PY_Curve_Header(kKey, f.i, kPrintedPoints);
    double y[kPrintedPoints] = {};
    Default_Deflections(c, f.b, y);
    const double stretch = PY_Extension_Factor(f, y[kPrintedPoints - 1]);
    // Where the initial line would cut the last two points, they are put on
    // the ultimate resistance instead.
    const double yp = c.pu / c.kz;
    for (int j = 1; j <= kPrintedPoints; ++j) {
        double yj = y[j - 1] * stretch;
        const double branch = Branch_Resistance(c, yj);
        double p = std::min(branch, c.kz * yj);
        // The swap happens only at rows 16 and 17, and only when the initial line lies below the
        // branch value there. Row 16 goes to yp = pu / kz and row 17 to 1.025 yu + yp, both at pu.
        // Neither is stretched.
        if (c.kz * yj < branch && (j == 16 || j == 17)) {
            yj = j == 16 ? yp : c.yu + 0.025 * c.yu + yp;
            p = c.pu;
        }
        Write_PY_Point(f.ym * yj, f.pm * p);
        Write_PY_Curve_Point(kKey, j, f.ym * yj, f.pm * p);
    }
    // default_k was set by Build when the layer's subgrade modulus top was 0 or less.
    if (default_k)
        Unit6.Line("The above p-y curve was computed using internal default values of k.");
    else
        Unit6.End_Line();
}

} // namespace

double Sand_Equivalent_Depth(int L, double x, double z) {
    const SoilLayerTable& t = Layers;
    // A profile whose first layers lie above the pile head is measured from
    // the top of the first layer.
    if (L == 1 || t.XLayerBottom(1) < -1e-8 || t.XLayerBottom(2) < -1e-8) return Depth_From(x, t.XLayerTop(1));
    // Below rock the layering correction is dropped and the physical depth below the ground is
    // used, as the printed block states.
    if (PYFrame.Num_RockLayersAbove > 0) return z;
    // At the top exactly its equivalent depth; elsewhere summed in the
    // criterion's order.
    return Same_Depth(x, t.XLayerTop(L)) ? t.LayerEquivTopDepth(L) : t.LayerEquivTopDepth(L) + x - t.XLayerTop(L);
}

double Sloping_Active_Coefficient(double theta, double phi) {
    const double c = std::cos(theta);
    // This is the active coefficient for ground inclined at theta. At theta = 0 it becomes (1 -
    // sin phi) / (1 + sin phi), the level Ka. Build checks cos^2 theta - cos^2 phi before calling,
    // so the root is real.
    const double root = std::sqrt(c * c - std::cos(phi) * std::cos(phi));
    return c * (c - root) / (c + root);
}

// The wedge and flow resistances are asked at every node of every
// iteration with the same depth-only arguments: their values are kept for
// the solve (common/depth_memo.hpp).
double Sand_Shallow_Resistance(double gamma, double H, double b, double phi, double Ka, double f1,
                               double g) {
    std::array<double, 1> Pst;
    // The memo key holds all seven arguments, so each slope factor or Ka gets its own entry.
    Kept_Formula(DepthMemo.SandShallow, {gamma, H, b, phi, Ka, f1, g}, Pst, [&](std::array<double, 1>& out) {
        // The wedge angles are alpha = phi/2 and beta = 45 degrees + phi/2. For phi = 30 degrees
        // they are alpha = 15 and beta = 60, with beta - phi = 30. f1 scales the at-rest terms and
        // g the width and wedge terms; f1 = g = 1 is level ground.
        const double alpha = phi / 2.0;
        const double beta = kPi / 4.0 + phi / 2.0;
        const double tb = std::tan(beta), ta = std::tan(alpha), tp = std::tan(phi);
        const double tbp = std::tan(beta - phi);
        out[0] = gamma * H *
                 (kK0 * H * tp * std::sin(beta) * f1 / (tbp * std::cos(alpha)) +
                  (tb / tbp) * (b * g + H * tb * ta * g * g) +
                  kK0 * H * tb * (tp * std::sin(beta) - ta) * f1 - Ka * b);
    });
    return Pst[0];
}

// t is tan(theta) tan(beta), and D is 1 + t or 1 - t. Example with t = 0.2: D = 1.2 gives r = 1/6,
// f1 = 0.935 and g = 0.833, while D = 0.8 gives f1 = 1.625 and g = 1.5.
void Sand_Slope_Factors(double D, double t, double& f1, double& g) {
    if (D > 1.0) {
        const double r = t / D;
        f1 = 4.0 * r * r * r - 3.0 * r * r + 1.0;
        g = 1.0 / D;
    } else {
        f1 = 3.0 * t / (D * (1.0 + t)) + 1.0;
        g = (1.0 + t) / D;
    }
}

double Sand_Deep_Resistance(double gamma, double z, double b, double phi) {
    std::array<double, 1> Psd;
    // The flow-around resistance uses the level Ka computed afresh from phi and the depth it is
    // given. Build passes the physical depth f.z and Ultimate passes q.g, never the equivalent
    // depth.
    Kept_Formula(DepthMemo.SandDeep, {gamma, z, b, phi}, Psd, [&](std::array<double, 1>& out) {
        const double beta = kPi / 4.0 + phi / 2.0;
        const double Ka = std::pow(std::tan(kPi / 4.0 - phi / 2.0), 2);
        const double tb4 = std::pow(std::tan(beta), 4);
        out[0] = b * gamma * z * (Ka * (tb4 * tb4 - 1.0) + kK0 * std::tan(phi) * tb4);
    });
    return Psd[0];
}

void Compute_Sand_AB_Coefficients(double x, double b, bool cyclic, double& A, double& B) {
    // r is depth over width. Beyond 4.5 widths A and B are constants. Below that, polynomials in r
    // are used; the static A gives 2.864 at r = 0 and about 0.883 at r = 4.5, close to the
    // constant 0.88.
    const double r = x / b;
    if (!cyclic) {
        if (r > 4.5) {
            A = 0.88;
            B = 0.5;
            return;
        }
        A = ((0.0045936285796 * r + 0.074871794968) * r - 0.870099479427) * r + 2.8640755231;
        B = (((0.0025501165889 * r - 0.024445998838) * r + 0.15396620175) * r - 0.81524631159) * r +
            2.231503527;
        return;
    }
    // The cyclic fit at r = 0 gives A = 0.691 and B = 0.515. Past r = 4.5, B is 0.55 against 0.5
    // for static loading.
    if (r > 4.5) {
        A = 0.88;
        B = 0.55;
        return;
    }
    A = (((0.085777777176 - 0.006414918343 * r) * r - 0.39451281907) * r + 0.66530380578) * r +
        0.69106991751;
    B = (((0.031137529453 - 0.00022843825948 * r) * r - 0.25846270511) * r + 0.56156876456) * r +
        0.51513983583;
}

void Write_Sand_Slope_Lines(bool two_sided, int side) {
    const BatterAndSlope& a = BatterSlope;
    Write_PY_Value_Line("Ground slope angle         ", F(Degrees(a.GroundSlopeAngle), 12, 3), "degrees");
    Write_PY_Value_Line("Pile batter angle          ", F(Degrees(a.PileBatterAngle), 12, 3), "degrees");
    Write_PY_Value_Line("Effective slope angle      ", F(Degrees(a.SlopeMinusBatterAngle), 12, 3),
                        "degrees");
    // Side 2 is labelled Negative, matching Build, which takes a deflection of -1 for side 2 in
    // the print pass.
    if (two_sided)
        Unit6.Line("Direction of movement      ", T(56),
                   side == 2 ? "=     Negative" : "=     Positive");
}

void Compute_Reese_Sand_PY_Curve(int L) {
    // The walk copies this model to build a node again for the slope pass, so it holds values
    // only. L and the loading flag are fixed for the layer.
    struct Model {
        int L;
        bool cyclic;
        // slope is the signed effective angle (slope minus batter); its sign picks the wedge side.
        // theta is its magnitude, used in every formula.
        double slope, theta;
        SandBlock s;
        bool default_k = false;  // the layer asks for the default subgrade modulus
        // The parabola of a node above the ground keeps the values of the
        // node before it.
        SandCurve c;
        bool at_zero = false;  // the modulus is the initial slope
        bool Build(const PYNode& f, int side) {
            SoilLayerTable& t = Layers;
            s = SandBlock{};
            s.gamma = fn_AvgUnitWeightToDepth(f.x);
            if (Failed()) return false;
            s.phi_deg = fn_FrictionAngleAtDepth(f.x);
            if (Failed()) return false;
            const double phi = s.phi_deg * kRadiansPerDegree;

            // Subgrade modulus; a top value of 0 or less asks for the default.
            default_k = false;
            // Writing 0 back into the layer table makes a negative top also read as the default on
            // every later node and pass.
            if (t.LayerSubgradeKTop(L) <= 0.0) {
                t.LayerSubgradeKTop(L) = 0.0;
                t.LayerSubgradeKBottom(L) = 0.0;
                default_k = true;
                s.k = fn_APISandDefaultK(phi, s.gamma, Opt.IUNITS);
            } else if (t.LayerSubgradeKTop(L) != t.LayerSubgradeKBottom(L)) {
                s.k = Across_Layer(L, f.x, t.LayerSubgradeKTop(L), t.LayerSubgradeKBottom(L));
            } else {
                s.k = t.LayerSubgradeKTop(L);
            }

            // An angle below 1e-10 radians stops the input, so none of the tangent formulas below
            // see phi = 0.
            if (phi < kZeroAngle) {
                Raise_Zero_Friction_Angle();
                return false;
            }
            // The logged warning covers friction angles outside 20 to 48 degrees. A default k
            // outside 29 to 41 degrees is only registered, with no lines.
            if (s.phi_deg < 20.0 || s.phi_deg > 48.0) Warn_Unreasonable_Friction_Angle(L, f.x);
            if (default_k && (s.phi_deg < 29.0 || s.phi_deg > 41.0)) Register_Layer_Warning(-kWarningSandDefaultK, L, f.x);

            const double beta = kPi / 4.0 + phi / 2.0;
            std::array<double, 3> angle;
            // The memo key is phi and theta. It holds level Ka, Kp and cos^2 theta - cos^2 phi;
            // the last is under 1e-10 once theta reaches phi, e.g. both 30 degrees.
            Kept_Formula(DepthMemo.SandAngle, {phi, theta}, angle, [&](std::array<double, 3>& out) {
                out[0] = std::pow(std::tan(kPi / 4.0 - phi / 2.0), 2);
                out[1] = std::pow(std::tan(kPi / 4.0 + phi / 2.0), 2);
                out[2] = std::cos(theta) * std::cos(theta) - std::cos(phi) * std::cos(phi);
            });
            s.Ka = angle[0];
            s.Kp = angle[1];
            if (angle[2] < 1e-10) {
                Raise_Slope_Too_Steep(L, s.phi_deg);
                return false;
            }
            // For theta between 1e-15 and 1e-10 the slope factors below apply while Ka stays
            // level.
            const double Ka_slope = theta > kZeroAngle ? Sloping_Active_Coefficient(theta, phi) : s.Ka;

            s.H = Sand_Equivalent_Depth(L, f.x, f.z);
            s.Pst = Sand_Shallow_Resistance(s.gamma, s.H, f.b, phi, Ka_slope, 1.0, 1.0);

            // On sloping ground the wedge grows when the pile moves into the
            // slope's rise and shrinks when it moves down the slope.
            double D = 1.0;
            if (theta > kLevelGround) {
                const double tt = std::tan(theta) * std::tan(beta);
                // The print pass takes +1 for side 1 and -1 for side 2. The analysis pass takes
                // the node deflection, less the soil movement when b_Opposite_Direction is set.
                // The y-multiplier is not applied.
                const double yd = f.print ? (side == 2 ? -1.0 : 1.0)
                                          : Nodes.NodeDeflection(f.i) -
                                              (Opt.b_Opposite_Direction ? Nodes.SoilMovementAtNode(f.i) : 0.0);
                // A deflection at or below 1e-14 counts as not positive. With slope 10 degrees and
                // phi 35, tt = 0.176 x 1.921 = 0.339, so D is 1.339 moving with the slope's sign
                // and 0.661 against it.
                D = (yd > kSignThreshold) == (slope > kSignThreshold) ? 1.0 + tt : 1.0 - tt;
                if (D > 1e-20) {
                    double f1 = 1.0, g = 1.0;
                    Sand_Slope_Factors(D, tt, f1, g);
                    s.Pst = Sand_Shallow_Resistance(s.gamma, s.H, f.b, phi, Ka_slope, f1, g);
                }
            }
            s.Psd = Sand_Deep_Resistance(s.gamma, f.z, f.b, phi);
            if (D <= 1e-10 && theta > kZeroAngle) s.Pst = s.Psd;
            s.Ps = std::min(s.Pst, s.Psd);

            std::array<double, 2> AB;
            // A and B are read at the equivalent depth H. The loading flag enters the memo key as
            // 1 or 0.
            Kept_Formula(DepthMemo.SandAB, {s.H, f.b, cyclic ? 1.0 : 0.0}, AB, [&](std::array<double, 2>& out) {
                out[0] = Table_A(s.H, f.b, cyclic);
                out[1] = Table_B(s.H, f.b, cyclic);
            });
            s.A = AB[0];
            s.B = AB[1];
            // The initial slope uses the physical depth. For example k = 90 at z = 60 gives kz =
            // 5400.
            c.kz = s.k * f.z;
            c.pu = s.A * s.Ps;
            c.pm = s.B * s.Ps;
            // For a width b = 24 these are ym = 0.4 and yu = 0.9.
            c.ym = f.b / 60.0;
            c.yu = 3.0 * f.b / 80.0;
            c.m = (c.pu - c.pm) / (c.yu - c.ym);
            if (f.z > 0.0) {
                // n and C make the parabola pass through (ym, pm) with slope m there. Solving C
                // y^(1/n) = kz y gives yk. Example: pm = 1000 and m = 400 give n = 6.25, C = 1158,
                // and with kz = 5400, yk = 0.16 < ym, so the shape is Normal.
                c.n = c.pm / (c.m * c.ym);
                std::array<double, 3> parabola;
                Kept_Formula(DepthMemo.SandParabola, {c.pm, c.ym, c.n, c.kz}, parabola,
                             [&](std::array<double, 3>& out) {
                                 const double C = c.pm / std::pow(c.ym, 1.0 / c.n);
                                 const double yk = std::pow(C / c.kz, c.n / (c.n - 1.0));
                                 out[0] = C;
                                 out[1] = yk;
                                 out[2] = C * std::pow(yk, 1.0 / c.n);
                             });
                c.C = parabola[0];
                c.yk = parabola[1];
                c.pk = parabola[2];
            } else if (f.z == 0.0) {
                // At the ground surface the parabola is dropped: yk = 0 gives the Normal shape,
                // and Branch_Resistance returns 0 on its parabola.
                c.n = c.C = c.yk = c.pk = 0.0;
            } else {
                // Above the ground, 2b exceeds yu = 3b/80, so the shape is always BiLinear.
                c.yk = 2.0 * f.b;
            }
            // A tie of the characteristic deflections goes to the first shape
            // of the list; a deflection that is not a number gives the last.
            if (c.yk <= c.ym)
                c.shape = Shape::Normal;
            else if (c.yk <= c.yu)
                c.shape = Shape::TriLinear;
            else
                c.shape = Shape::BiLinear;
            return true;
        }
        // The slope step uses the smaller positive of yk and ym, the deflection over which this
        // curve bends first.
        double Scale(const PYNode&) const { return Finer_Scale(c.yk, c.ym); }
        double Modulus(const PYNode& f) {
            const double y = PY_Effective_Deflection(f);
            // at_zero is kept for Stored, which runs right after Modulus and picks the error
            // number by it.
            at_zero = y < kZeroDeflection;
            // Below 1e-14 the secant would divide by zero, so the initial slope k z is used.
            // Otherwise the secant is pm p(y) over ym y at the effective deflection.
            return at_zero ? c.kz : Resistance(c, y) * f.pm / (y * f.ym);
        }
        void Stored(const PYNode& f, double Es) const {
            // A modulus that is not a number raises runtime error 31 or 32 here. The walk then
            // stops at this node.
            if (std::isnan(Es)) Raise_Modulus_Not_A_Number(L, f.i, f.x, s.phi_deg, at_zero);
        }
        void Print(const PYNode& f, int side) const { Print_Curve(L, f, s, c, side, default_k); }
    };
    const double slope = BatterSlope.SlopeMinusBatterAngle;
    // The aggregate fields follow the member order L, cyclic, slope, theta, s, default_k, c and
    // at_zero. The walk's result is not used here, since an error stays in i_ErrorNumber for the
    // dispatch.
    Model m{L, Opt.b_Cyclic_Loading, slope, std::fabs(slope), {}, false, {}, false};
    Walk_PY_Nodes(kKey, PYSides::FramePerSide, m);
}

double Ultimate_Reese_Sand(int, const UltimatePoint& q) {
    const double x = q.x, z = q.z, b = q.b, gamma = q.gamma;
    // This is the layering correction's pu: the shallow wedge at equivalent depth q.z with level
    // Ka and no slope factors, the flow term at physical depth q.g, and A from the polynomial fit.
    const double phi_deg = fn_FrictionAngleAtDepth(x);
    if (Failed()) return 0.0;
    // A point below the pile tip is only logged; its resistance is still computed and returned.
    if (x > Sections.PileLength)
        Unit8.Line("Xpnt falls below the pile tip for point ", I0(q.i), " at ", F0(x, 4), " ",
                   Units.Unit_Length.trimmed());
    const double phi = phi_deg * kRadiansPerDegree;
    const double Ka = std::pow(std::tan(kPi / 4.0 - phi / 2.0), 2);
    double A = 0.0, B = 0.0;
    Compute_Sand_AB_Coefficients(z, b, Opt.b_Cyclic_Loading, A, B);
    return A * std::min(Sand_Shallow_Resistance(gamma, z, b, phi, Ka, 1.0, 1.0),
                        Sand_Deep_Resistance(gamma, q.g, b, phi));
}

} // namespace quarn
