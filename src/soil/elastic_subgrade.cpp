// Elastic subgrade: a straight p-y line p = k b y whose subgrade modulus k
// varies linearly from the top to the bottom of the layer.
#include <string>

#include "common/error_state.hpp"
#include "common/model_keys.hpp"
#include "common/node_arrays.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/soil_tables.hpp"
#include "common/unit_constants.hpp"
#include "common/unit_labels.hpp"
#include "soil/py_dispatch.hpp"
#include "soil/py_models.hpp"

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
    const int top = 2 * L - 1, bottom = 2 * L;
    const double k_top = Strength.LayerElasticSubgrade(top);
    const double k_bot = Strength.LayerElasticSubgrade(bottom);
    const double d_top = Strength.LayerPointDepth(top);
    const double d_bot = Strength.LayerPointDepth(bottom);

    for (int i = Controls.i_LayerFirstNode; i <= Controls.i_LayerLastNode; ++i) {
        PYNode f;
        if (!Begin_PY_Node(kKey, i, f)) return;
        const double k = k_top + (k_bot - k_top) * (f.x - d_top) / (d_bot - d_top);
        if (!f.print) {
            Store_PY_Modulus(f, f.pm * k * f.b / f.ym);
            continue;
        }
        Write_Block(L, f, k);
        Write_PY_Table_Heading(Opt.IUNITS);
        Write_PY_Curve_Header(kKey, i, kPrintedPoints);
        const double last = (kPrintedPoints - 1) * kPointSpacing * f.b;
        const double stretch = PY_Extension_Factor(f, last);
        for (int j = 1; j <= kPrintedPoints; ++j) {
            const double y = (j - 1) * kPointSpacing * f.b * stretch;
            const double printed_y = f.ym * y;
            const double printed_p = f.pm * k * f.b * y;
            Write_PY_Point(printed_y, printed_p);
            Write_PY_Curve_Point(kKey, j, printed_y, printed_p);
        }
    }
}

} // namespace quarn
