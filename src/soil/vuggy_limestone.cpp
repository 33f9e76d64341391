// Vuggy limestone (strong rock): two straight lines in terms of the rock's
// shear strength s_u = q_u / 2 up to the failure deflection 0.0024 b, then
// the residual resistance of the overburden after the brittle failure of
// the rock. Counts as rock for the layers below; entered with the node's own
// deflection and without the soil-movement load term.
#include <cmath>
#include <string>
#include <string_view>

#include "common/control_tables.hpp"
#include "common/error_state.hpp"
#include "common/model_keys.hpp"
#include "common/node_arrays.hpp"
#include "common/node_layers.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/soil_tables.hpp"
#include "common/unit_constants.hpp"
#include "common/unit_labels.hpp"
#include "common/warning_register.hpp"
#include "soil/py_dispatch.hpp"
#include "soil/py_models.hpp"
#include "soil/py_node_loop.hpp"
#include "soil/soil_lookups.hpp"
#include "soil/vuggy_limestone.hpp"

namespace quarn {

namespace {

constexpr ModelCode kKey = ModelCode::VuggyLimestone;
constexpr int kPrintedPoints = 17;
constexpr double kZeroDeflection = 1e-14;
// The strengths the criterion was drawn from: q_u of 1000 to 2500 psi
// (s_u from 500 psi), the same in kPa.
constexpr double kLowShearUS = 500.0, kHighStrengthUS = 2500.0;
constexpr double kLowShearSI = 3447.38, kHighStrengthSI = 17236.89;

void Write_Block(int L, const PYNode& f, double su) {
    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.Line("p-y Curve for Vuggy Limestone (Strong Rock) Criteria");
    Unit6.End_Line();
    Write_PY_Depth_Lines(L, f, 12);
    Write_PY_Diameter_Line(f);
    Write_PY_Value_Line("Uniaxial compressive strength", F(2.0 * su, 12, 3), Units.Unit_Stress.trimmed());
    Write_PY_Value_Line("p-multiplier", F(f.pm, 12, 5));
    Write_PY_Value_Line("y-multiplier", F(f.ym, 12, 5));
}

} // namespace

VuggyCurve Vuggy_Limestone_Curve(double qu, double gamma, double b, double z) {
    VuggyCurve c;
    c.su = qu / 2.0;
    c.b = b;
    c.ys = 0.0004 * b;
    c.yf = c.ys + (b * c.su - 0.8 * b * c.su) / (100.0 * c.su);
    c.residual = 0.5 * gamma * b * z;
    return c;
}

double Vuggy_Limestone_Resistance(const VuggyCurve& c, double y) {
    if (y < c.ys) return 2000.0 * c.su * y;
    if (y <= c.yf) return 0.8 * c.b * c.su + 100.0 * c.su * (y - c.ys);
    return c.residual;
}

void Compute_Vuggy_Limestone_PY_Curve(int L) {
    struct Model {
        int L;
        bool us;
        VuggyCurve c;
        bool Build(const PYNode& f, int) {
            const double qu = fn_c(f.x);
            if (Failed()) return false;
            const double gamma = fn_AvgUnitWeightToDepth(f.x);
            if (Failed()) return false;
            c = Vuggy_Limestone_Curve(qu, gamma, f.b, f.z);
            if (Depth_Below(f.x, Layers.XLayerTop(L))) {
                const bool outside = us ? c.su < kLowShearUS || qu > kHighStrengthUS
                                        : c.su < kLowShearSI || qu > kHighStrengthSI;
                if (outside) Register_Layer_Warning(-kWarningVuggyStrength, L, f.x);
            }
            return true;
        }
        double Scale(const PYNode&) const { return c.ys; }
        double Modulus(const PYNode& f) const {
            // The rock ignores soil movement: its own deflection enters.
            const double y = std::fabs(Nodes.NodeDeflection(f.i)) / f.ym;
            return y < kZeroDeflection ? 2000.0 * c.su / f.ym
                                       : f.pm * Vuggy_Limestone_Resistance(c, y) / (f.ym * y);
        }
        void Print(const PYNode& f, int) const {
            Write_Block(L, f, c.su);
            const double step = (c.yf - c.ys) / 15.0;
            Write_PY_Curve_Table(
                f, kPrintedPoints, c.yf,
                [&](int j) {
                    double y = 0.0;
                    if (j == 2) y = c.ys;
                    else if (j >= 3 && j <= 16) y = c.ys + (j - 2) * step;
                    else if (j == 17) y = c.yf;
                    return y;
                },
                [&](double y) { return f.pm * Vuggy_Limestone_Resistance(c, y); });
        }
    };
    Model m{L, US_Run(), {}};
    Walk_PY_Nodes(kKey, PYSides::One, m);
}

} // namespace quarn
