// Piedmont residual soil: an initial p-y modulus correlated with one of four
// field tests (SPT, CPT, DMT, PMT), a straight line up to 0.001 b, a
// logarithmic softening up to 0.0375 b and a constant resistance beyond.
// Counts as rock for the layers below; no equivalent depth and no
// soil-movement load term.
#include "soil/piedmont.hpp"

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
#include "soil/py_dispatch.hpp"
#include "soil/py_models.hpp"
#include "soil/py_node_loop.hpp"

namespace quarn {

namespace {

// Model code handed to the node walk; Begin_PY_Node stores it in each node, so Store_PY_Modulus
// and the printed headers find the Piedmont row of the model table.
constexpr ModelCode kKey = ModelCode::Piedmont;
// Number of printed rows: j = 1 gives y = 0, j = 2 to 15 give fourteen points from y1 upward, j =
// 16 gives y2 and j = 17 gives 1.05 y2.
constexpr int kPrintedPoints = 17;
// Below this effective deflection, Modulus returns the initial slope instead of p / y, which would
// divide by nearly zero.
constexpr double kZeroDeflection = 1e-14;
// Used to turn DMT and PMT moduli read in kPa back into psi before the SI coefficient is applied.
constexpr double kKPaPerPsi = 6.894757293168;
// The correlations of E_py (psi/in) with the tests: 22 N60, 0.118 qc with
// qc in kPa, 0.076 E_D, 0.235 E_M; and their SI forms.
constexpr double kSPT_US = 22.0, kSPT_SI = 151.684660449696;  // 22 * 6.894757293168
// One constant serves both unit branches of the CPT case; the SI branch only divides by metres per
// inch as well.
constexpr double kCPT = 0.813581360593824;                    // 0.118 * 6.894757293168
constexpr double kDMT_US = 0.076, kDMT_SI = 0.52400155404;     // 0.076 * 6.89475729
constexpr double kPMT_US = 0.235, kPMT_SI = 1.62026796315;     // 0.235 * 6.89475729
// The softening branch p = E_py y b (1 - c ln(1000 y / b)); p_max = 0.00811202840151955 b^2 E_py.
constexpr double kSoftening = 0.21624703162973105;
constexpr double kPMaxFactor = 0.00811202840151955;

// The value of layer L's column at depth x, linear between its two rows.
double Layer_Value(const Array<double, kMaxStrengthRows>& column, int L, double x) {
    // Layer L owns rows 2L - 1 (top) and 2L (bottom) of the strength table, e.g. L = 3 reads rows
    // 5 and 6. Depth_From gives x measured below the top row, and the value is interpolated
    // linearly between the two rows.
    const int top = 2 * L - 1, bottom = 2 * L;
    const double d_top = Strength.LayerPointDepth(top), d_bot = Strength.LayerPointDepth(bottom);
    return column(top) + Depth_From(x, d_top) / (d_bot - d_top) * (column(bottom) - column(top));
}

// Test types 1 to 4 select the SPT, cone tip, dilatometer and pressuremeter columns; any other
// type reads 0, so the initial modulus becomes 0.
double Test_Value(int L, int type, double x) {
    switch (type) {
    case 1: return Layer_Value(Strength.LayerSPT, L, x);
    case 2: return Layer_Value(Strength.LayerConeTip, L, x);
    case 3: return Layer_Value(Strength.LayerDilatometerModulus, L, x);
    case 4: return Layer_Value(Strength.LayerPressuremeterModulus, L, x);
    default: return 0.0;
    }
}

// Prints the descriptive block above a Piedmont curve table; the test name and value lines appear
// only for test types 1 to 4.
void Write_Block(int L, const PYNode& f, int type, double v, double Epy) {
    const bool us = US_Run();
    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.Line("p-y Curve Computed Using the Piedmont Residual Soil Criteria");
    Unit6.End_Line();
    Write_PY_Depth_Lines(L, f, 10);
    Write_PY_Diameter_Line(f);
    static const char* const kTests[] = {"Standard Penetration Test", "Cone Penetration Test",
                                         "Dilatometer Test", "Pressuremeter Test"};
    static const char* const kValues[] = {"SPT  N60-value", "CPT qc", "DMT Edmt", "DMT Epmt"};
    if (type >= 1 && type <= 4) {
        Unit6.Line("Type of Field Test", T(56), "= ", kTests[type - 1]);
        // SPT values are blow counts per foot or per 0.3 m; the other three tests are stresses in
        // psi or kPa.
        const char* unit = type == 1 ? (us ? "blows/ft" : "blows/0.3 m") : (us ? "psi" : "kPa");
        Write_PY_Value_Line(kValues[type - 1], F(v, 12, 3), unit);
    }
    // The modulus unit is built from the run's stress and length labels, e.g. a stress label over
    // a length label such as psi/in.
    const std::string modulus_unit =
        std::string(Units.Unit_Stress.trimmed()) + "/" + std::string(Units.Unit_Length.trimmed());
    Write_PY_Value_Line("Initial p-y Modulus from Field Tests", F(Epy, 12, 3), modulus_unit);
    Write_PY_Value_Line("p-multiplier", F(f.pm, 12, 5));
    Write_PY_Value_Line("y-multiplier", F(f.ym, 12, 5));
}

} // namespace

// The test type comes from the layer's top row (2L - 1). Example: SPT N60 = 20 in US units gives
// 22 * 20 = 440 psi/in; in SI it gives 20 * 151.68 / 0.0254 m per inch, about 119,437 kN/m3.
double fn_PiedmontInitialModulus(int L, int units, double x) {
    const int type = Strength.i_LayerFieldTestType(2 * L - 1);
    const double v = Test_Value(L, type, x);
    const bool us = units == Keys.i_USCS;
    // A unit system other than US customary or SI returns 0 before any test value is used.
    if (!us && units != Keys.i_SI) return 0.0;
    switch (type) {
    case 1: return us ? kSPT_US * v : v * kSPT_SI / kMetresPerInch;
    case 2: return us ? kCPT * v : v * kCPT / kMetresPerInch;
    // In SI, v (kPa) is divided by kKPaPerPsi and then multiplied by a coefficient that contains
    // that same factor, so the result is 0.076 v per metre-per-inch.
    case 3: return us ? kDMT_US * v : (v / kKPaPerPsi) * kDMT_SI / kMetresPerInch;
    case 4: return us ? kPMT_US * v : (v / kKPaPerPsi) * kPMT_SI / kMetresPerInch;
    default: return 0.0;
    }
}

PiedmontCurve Piedmont_Curve(double Epy, double b) {
    PiedmontCurve c;
    c.Epy = Epy;
    c.b = b;
    c.y1 = 0.001 * b;
    c.y2 = 0.0375 * b;
    c.k1 = b * Epy;
    c.pmax = kPMaxFactor * b * b * Epy;
    return c;
}

// At y = y1 the softening branch takes over, and ln(1000 y1 / b) = ln 1 = 0, so it starts at
// exactly k1 * y1. A negative y falls into the first branch and gives a negative p.
double Piedmont_Resistance(const PiedmontCurve& c, double y) {
    if (y < c.y1) return c.k1 * y;
    if (y < c.y2) return c.Epy * y * c.b * (1.0 - kSoftening * std::log(1000.0 * y / c.b));
    return c.pmax;
}

// Adapter for Walk_PY_Nodes. For each node, Build computes the modulus and curve, Modulus returns
// the secant modulus, and Print writes the block and table during the print pass.
void Compute_Piedmont_PY_Curve(int L) {
    struct Model {
        int L;
        int type;
        double Epy = 0.0;
        PiedmontCurve c;
        bool Build(const PYNode& f, int) {
            // The field-test value is read at f.x, the depth below the pile head, and converted in
            // the run's unit system.
            Epy = fn_PiedmontInitialModulus(L, Opt.IUNITS, f.x);
            c = Piedmont_Curve(Epy, f.b);
            return true;
        }
        // The deflection scale handed to the walk is the end of the initial straight line.
        double Scale(const PYNode&) const { return c.y1; }
        // Secant modulus p / y at the effective deflection, which has already been divided by ym,
        // then scaled by pm / ym; inside the initial line this equals k1 * pm / ym.
        double Modulus(const PYNode& f) const {
            const double y = PY_Effective_Deflection(f);
            // At rest the initial slope, without the p-multiplier.
            return y < kZeroDeflection ? c.k1 / f.ym : f.pm / f.ym * Piedmont_Resistance(c, y) / y;
        }
        void Print(const PYNode& f, int) const {
            Write_Block(L, f, type, Test_Value(L, type, f.x), Epy);
            // The last point lies past y2 so the table shows the constant branch. Example: b = 24
            // gives step = (0.9 - 0.024) / 14, about 0.0626 in.
            const double last = 1.05 * c.y2;
            const double step = (c.y2 - c.y1) / 14.0;
            Write_PY_Curve_Table(
                f, kPrintedPoints, last,
                [&](int j) {
                    // j = 1 keeps y = 0, so every table starts at the origin.
                    double y = 0.0;
                    if (j >= 2 && j <= 15) y = c.y1 + (j - 2) * step;
                    else if (j == 16) y = c.y2;
                    else if (j == 17) y = last;
                    return y;
                },
                [&](double y) { return f.pm * Piedmont_Resistance(c, y); });
        }
    };
    // The test type is read once per layer from its top row; Epy and the curve are filled for each
    // node by Build. The walk runs one-sided, matching the Piedmont row, which has no sides flag.
    Model m{L, Strength.i_LayerFieldTestType(2 * L - 1), 0.0, {}};
    Walk_PY_Nodes(kKey, PYSides::One, m);
}

} // namespace quarn
