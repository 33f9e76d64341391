// Elastic subgrade: a straight p-y line p = k b y whose subgrade modulus k
// varies linearly from the top to the bottom of the layer.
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

constexpr ModelCode kKey = ModelCode::ElasticSubgrade;
constexpr int kPrintedPoints = 17;
constexpr double kPointSpacing = 0.0125;  // of the pile width; the last point at 0.2 b

void Write_Block(int L, const PYNode& f, double k) {
    const bool us = US_Run();
    const double per_large = us ? kInchesPerFoot : 1.0;
    const std::string_view large = Units.Unit_Length_Large.trimmed();
    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.Line("p-y Curve for Elastic Subgrade");
    Unit6.End_Line();
    Write_PY_Value_Line("Soil Layer Number            ", I(L, 10));
    Write_PY_Value_Line("Depth of top of Layer " + Format_I0(L) + " below pile head",
                        F(Layers.XLayerTop(L) / per_large, 12, 3), large);
    Write_PY_Value_Line("Depth of p-y curve below pile head", F(f.x / per_large, 12, 3), large);
    Write_PY_Value_Line("Depth of p-y curve below ground surface", F(f.z / per_large, 12, 3), large);
    Write_PY_Value_Line("Pile diameter", F(f.b, 12, 3), Units.Unit_Length.trimmed());
    Write_PY_Value_Line("Elastic subgrade modulus", F(k, 12, 3), Units.Unit_Subgrade_Modulus.trimmed());
    Write_PY_Value_Line("p-multiplier", F(f.pm, 12, 5));
    Write_PY_Value_Line("y-multiplier", F(f.ym, 12, 5));
}

} // namespace

void Compute_Elastic_Subgrade_PY_Curve(int L) {
    struct Model {
        int L;
        double k_top, k_bot, d_top, d_bot;
        double k = 0.0;  // subgrade modulus at the node
        bool Build(const PYNode& f, int) {
            k = k_top + (k_bot - k_top) * Depth_From(f.x, d_top) / (d_bot - d_top);
            return true;
        }
        // A straight line has no scale of its own: the width stands for one.
        double Scale(const PYNode& f) const { return f.b; }
        double Modulus(const PYNode& f) const { return f.pm * k * f.b / f.ym; }
        void Print(const PYNode& f, int) const {
            Write_Block(L, f, k);
            Write_PY_Curve_Table(
                f, kPrintedPoints, (kPrintedPoints - 1) * kPointSpacing * f.b,
                [&](int j) { return (j - 1) * kPointSpacing * f.b; },
                [&](double y) { return f.pm * k * f.b * y; });
        }
    };
    const int top = 2 * L - 1, bottom = 2 * L;
    Model m{L, Strength.LayerElasticSubgrade(top), Strength.LayerElasticSubgrade(bottom),
            Strength.LayerPointDepth(top), Strength.LayerPointDepth(bottom)};
    Walk_PY_Nodes(kKey, PYSides::One, m);
}

} // namespace quarn
