// Loess: a hyperbolic-type curve whose ultimate resistance comes from the
// cone tip resistance, halved at the pile head and reduced with the number
// of load cycles. One-sided, no equivalent depth, no soil-movement load term.
#include "soil/loess.hpp"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/error_numbers.hpp"
#include "common/error_state.hpp"
#include "common/message_box.hpp"
#include "common/model_keys.hpp"
#include "common/node_arrays.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/soil_tables.hpp"
#include "common/unit_constants.hpp"
#include "common/unit_labels.hpp"
#include "soil/py_dispatch.hpp"
#include "soil/py_models.hpp"
#include "soil/py_node_loop.hpp"
#include "soil/soil_lookups.hpp"

namespace quarn {

namespace {

constexpr ModelCode kKey = ModelCode::Loess;
constexpr int kPrintedPoints = 17;
// The criterion was fitted for 1 to 10 cycles; a little beyond 10 passes.
constexpr double kMaxCycles = 10.1;
// Printed deflections in reference deflections.
constexpr double kPointMultiples[kPrintedPoints] = {0.0, 0.25, 0.5, 0.75, 1.0, 1.5, 2.0, 3.0, 4.0,
                                                    6.0, 8.0, 12.0, 16.0, 23.0, 30.0, 40.0, 50.0};

void Raise_Too_Many_Cycles(int L, double N) {
    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.Line(Input_Error_Title(kInputErrorLoessCycles));
    Unit6.End_Line();
    Unit6.Line("Problem: Soil layer ", I0(L),
               " is a loess and the input value for the number of cycles of loading = ", F(N, 12, 1));
    Unit6.Line("This value is greater than 10. The soil model for loess is valid only for 1 to 10 cycles of loading. ");
    Unit6.Line("Solution: Revise the input data so that the number of cycles of loading is in the range of 1 to 10.");
    Unit6.End_Line();
    Stop_On_Input_Error(kInputErrorLoessCycles);
}

void Write_Block(int L, const PYNode& f, double x_p, const LoessCurve& c, double N) {
    const std::string_view stress = Units.Unit_Stress.trimmed();
    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.Line("p-y Curve for Loess");
    Unit6.End_Line();
    Write_PY_Depth_Lines(L, f, 10);
    Write_PY_Diameter_Line(f);
    Write_PY_Value_Line(x_p >= 2.0 * f.b ? "Cone tip resistance" : "Depth Adj. Cone tip resistance",
                        F(c.qc_a, 12, 3), stress);
    Write_PY_Value_Line("Initial Modulus, Ei", F(c.Ei, 12, 3), stress);
    Write_PY_Value_Line("p_u0", F(c.pu0, 12, 3), stress);
    Write_PY_Value_Line("p_u", F(c.pu, 12, 3), Units.Unit_Line_Load.trimmed());
    Write_PY_Value_Line("Number of Cycles of Loading", I(static_cast<std::int64_t>(N), 12), "cycles");
    Write_PY_Value_Line("p-multiplier", F(f.pm, 12, 5));
    Write_PY_Value_Line("y-multiplier", F(f.ym, 12, 5));
}

} // namespace

double Loess_Cycles() { return Opt.b_Cyclic_Loading ? Opt.Num_Load_Cycles : 1.0; }

LoessCurve Loess_Curve(double qc, double x_p, double b, double N, int units) {
    LoessCurve c;
    // Half the cone resistance at the pile head, all of it from 2 b down.
    c.qc_a = x_p >= 2.0 * b ? qc : qc * (0.5 + 0.5 * x_p / (2.0 * b));
    c.pu0 = 0.409 * c.qc_a;
    c.pu = b * c.pu0 / (1.0 + 0.24 * std::log10(std::fabs(N)));
    c.yref = units == Keys.i_USCS ? 0.117 : 0.0029718;
    c.Ei = c.pu / c.yref;
    return c;
}

double Loess_Resistance(const LoessCurve& c, double y) {
    const double r = y / c.yref;
    return c.Ei * y / (1.0 + (1.0 + 0.1 * std::exp(-r)) * r);
}

void Compute_Loess_PY_Curve(int L) {
    struct Model {
        int L;
        double N;
        double x_p = 0.0;
        LoessCurve c;
        bool Build(const PYNode& f, int) {
            const double qc = fn_InterpLayerValue(L, Opt.IUNITS, f.x);
            // The depth along the pile sets the reduction near the head.
            x_p = f.print ? f.x : Nodes.NodeDepth(f.i);
            c = Loess_Curve(qc, x_p, f.b, N, Opt.IUNITS);
            return true;
        }
        double Scale(const PYNode&) const { return c.yref; }
        double Modulus(const PYNode& f) const {
            const double y = PY_Effective_Deflection(f);
            // At rest the initial slope rather than 0/0.
            return y > 0.0 ? f.pm / f.ym * Loess_Resistance(c, y) / y : f.pm / f.ym * c.Ei;
        }
        void Print(const PYNode& f, int) const {
            Write_Block(L, f, x_p, c, N);
            Write_PY_Curve_Table(
                f, kPrintedPoints, kPointMultiples[kPrintedPoints - 1] * c.yref,
                [&](int j) { return kPointMultiples[j - 1] * c.yref; },
                [&](double y) { return f.pm * Loess_Resistance(c, y); });
        }
    };
    const double N = Loess_Cycles();
    if (std::fabs(N) > kMaxCycles) {
        Raise_Too_Many_Cycles(L, N);
        return;
    }
    Model m{L, N, 0.0, {}};
    Walk_PY_Nodes(kKey, PYSides::One, m);
}

double Ultimate_Loess(int L, const UltimatePoint& q) {
    const double x = q.x, b = q.b;
    double qc = fn_InterpLayerValue(L, Opt.IUNITS, x);
    // Half the cone resistance at the pile head, all of it from 2 b down.
    if (x < 2.0 * b) qc *= 0.5 + 0.5 * x / (2.0 * b);
    // One cycle under static loading, as the loess curves take it.
    return 0.409 * qc * b / (1.0 + 0.24 * std::log(std::fabs(Loess_Cycles())));
}

} // namespace quarn
