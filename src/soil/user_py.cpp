// p-y curves given point by point at the top and at the bottom of a layer,
// interpolated between the two by depth.
#include <cmath>
#include <string>

#include "common/error_state.hpp"
#include "common/model_keys.hpp"
#include "common/node_arrays.hpp"
#include "common/node_layers.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/soil_tables.hpp"
#include "common/unit_constants.hpp"
#include "common/unit_labels.hpp"
#include "soil/py_dispatch.hpp"
#include "soil/py_models.hpp"
#include "soil/py_node_loop.hpp"

namespace quarn {

namespace {

constexpr ModelCode kKey = ModelCode::UserPY;
constexpr int kPrintedPoints = 17;
// Printed deflections as multiples of the pile width.
constexpr double kPrintedDeflections[kPrintedPoints] = {
    0.0,   0.0002, 0.00125, 0.0025, 0.00375, 0.005, 0.00625, 0.0075, 0.00875,
    0.01,  0.01125, 0.0125, 0.01375, 0.015, 0.04, 0.075, 0.1};
// Below this deflection the curve is entered at its initial slope.
constexpr double kZeroDeflection = 1e-14;

int Points(int c) {
    const int n = UserPY.Num_UserPYPoints(c);
    return n < kMaxUserPYPoints ? n : kMaxUserPYPoints;
}

// Second point's resistance over its deflection. The reader refuses a second
// point at zero deflection; a curve of fewer than two points has no slope.
double Initial_Slope(int c) {
    if (Points(c) < 2) return 0.0;
    return UserPY.UserPYCurveP(c, 2) / UserPY.UserPYCurveY(c, 2);
}

// Deflection of curve c's second point, where its first segment ends; 0
// for a curve of fewer than two points.
double First_Break(int c) { return Points(c) < 2 ? 0.0 : UserPY.UserPYCurveY(c, 2); }

// Value at depth x between the layer's top and bottom curves, 0 outside.
double By_Depth(double x, int L, double at_top, double at_bottom) {
    double value = 0.0;
    bool inside = false;
    Interpolate_Between_Points(x, UserPY.UserPYCurveP(2 * L - 1, 0), UserPY.UserPYCurveP(2 * L, 0),
                               at_top, at_bottom, value, inside);
    return value;
}

double Resistance(double x, int L, double y) {
    return By_Depth(x, L, fn_NodePYValueAtY(y, 2 * L - 1), fn_NodePYValueAtY(y, 2 * L));
}

void Write_Block(int L, const PYNode& f) {
    const bool us = US_Run();
    const double per_large = us ? kInchesPerFoot : 1.0;
    const std::string_view large = Units.Unit_Length_Large.trimmed();
    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.Line("p-y Curve Computed by Interpolation Between User-input Curves");
    Unit6.End_Line();
    Write_PY_Value_Line("Soil Layer Number           ", I(L, 12));
    Write_PY_Value_Line("Depth of top of Layer " + Format_I0(L) + " below pile head",
                        F(Layers.XLayerTop(L) / per_large, 12, 3), large);
    Write_PY_Value_Line("Depth of p-y curve below pile head", F(f.x / per_large, 12, 3), large);
    Write_PY_Value_Line("Depth of p-y curve below ground surface", F(f.z / per_large, 12, 3), large);
    if (us)
        Write_PY_Value_Line("Pile diameter", F(f.b, 12, 3), "in");
    else
        Write_PY_Value_Line("Pile diameter", F(kMillimetresPerMetre * f.b, 12, 3), "mm");
    Write_PY_Value_Line("p-multiplier", F(f.pm, 12, 3));
    Write_PY_Value_Line("y-multiplier", F(f.ym, 12, 3));
}

} // namespace

void Interpolate_Between_Points(double x, double x1, double x2, double y1, double y2,
                                double& value, bool& inside) {
    inside = !Depth_Above(x, x1) && !Depth_Below(x, x2);
    value = inside ? y1 + Depth_From(x, x1) * (y2 - y1) / (x2 - x1) : 0.0;
}

double fn_NodePYValueAtY(double y, int c) {
    const int n = Points(c);
    if (n < 1) return 0.0;
    const auto Y = [c](int k) { return UserPY.UserPYCurveY(c, k); };
    const auto P = [c](int k) { return UserPY.UserPYCurveP(c, k); };
    if (y == Y(1)) return P(1);
    if (y > Y(n)) return P(n);
    if (n < 2) return P(1);  // a single point: flat at its resistance
    int k = n;
    for (int j = 2; j <= n - 1; ++j) {
        if (Y(j - 1) < y && y <= Y(j)) {
            k = j;
            break;
        }
    }
    return P(k - 1) + (y - Y(k - 1)) * (P(k) - P(k - 1)) / (Y(k) - Y(k - 1));
}

void Compute_User_PY_Curve(int L) {
    struct Model {
        int L;
        bool Build(const PYNode&, int) const { return true; }
        double Scale(const PYNode&) const { return Finer_Scale(First_Break(2 * L - 1), First_Break(2 * L)); }
        double Modulus(const PYNode& f) const {
            const int top = 2 * L - 1, bottom = 2 * L;
            const double y = PY_Effective_Deflection(f);
            // The initial slope is the curve's own: the multipliers do not
            // scale it.
            return y < kZeroDeflection ? By_Depth(f.x, L, Initial_Slope(top), Initial_Slope(bottom))
                                       : f.pm * Resistance(f.x, L, y) / (f.ym * y);
        }
        void Print(const PYNode& f, int) const {
            Write_Block(L, f);
            Write_PY_Curve_Table(
                f, kPrintedPoints, kPrintedDeflections[kPrintedPoints - 1] * f.b,
                [&](int j) { return kPrintedDeflections[j - 1] * f.b; },
                [&](double y) { return f.pm * Resistance(f.x, L, y); });
        }
    };
    Model m{L};
    Walk_PY_Nodes(kKey, PYSides::One, m);
}

double Ultimate_User_PY(int L, const UltimatePoint& q) {
    const int top = 2 * L - 1, bottom = 2 * L;
    const double p_top = UserPY.UserPYCurveP(top, UserPY.Num_UserPYPoints(top));
    const double p_bot = UserPY.UserPYCurveP(bottom, UserPY.Num_UserPYPoints(bottom));
    const double d_top = UserPY.UserPYCurveP(top, 0), d_bot = UserPY.UserPYCurveP(bottom, 0);
    return p_top + Depth_From(q.x, d_top) * (p_bot - p_top) / (d_bot - d_top);
}

} // namespace quarn
