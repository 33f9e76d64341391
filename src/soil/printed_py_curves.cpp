// p-y curves printed at the depths the input asks for: the layers' model
// routines run in their print pass over "nodes" placed at those depths,
// and the pile's own nodes are rebuilt afterwards.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "common/control_tables.hpp"
#include "common/depth_memo.hpp"
#include "common/error_numbers.hpp"
#include "common/error_state.hpp"
#include "common/node_arrays.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/pile_properties.hpp"
#include "common/pile_sections.hpp"
#include "common/plot_record.hpp"
#include "common/py_frame.hpp"
#include "common/report_primitives.hpp"
#include "common/result_tables.hpp"
#include "common/soil_tables.hpp"
#include "common/unit_labels.hpp"
#include "soil/py_dispatch.hpp"
#include "soil/soil_services.hpp"
#include "common/node_layers.hpp"

namespace quarn {

namespace {

// Below this the slope and the batter cancel and each depth has one curve.
constexpr double kLevelGround = 1e-14;

int Printed_Depths() { return std::clamp(PYOut.Num_PYOutputDepths, 0, kMaxPYOutputDepths); }

// Input error 23: a printed depth above the ground surface. It stops no run.
void Report_Depth_Above_Ground(int k) {
    const std::string_view unit = Units.Unit_Length.trimmed();
    for (OutputUnit* u : {&Unit6, &Unit8}) {
        u->Line("**** Input Data Error No. ", I0(kInputErrorPrintedDepthAboveGround), " (This error is non-fatal) ****");
        u->End_Line();
        u->Line("p-y curves cannot be generated at depth number ", I0(k));
        u->Line("The specified depth for the generated p-y curve is ", F0(PYOut.PYOut_Depth(k), 3), " ",
                unit);
        u->Line("This depth is above the ground surface for this soil profile.");
        u->End_Line();
        u->Line("The elevation of the ground surface is ", F0(Layers.GroundSurfaceDepth, 3), " ", unit,
                " below the top of the pile.");
        u->End_Line();
    }
    Unit7.Put(ES(PYOut.PYOut_Depth(k), 15, 7), I(0, 5));
    Plot_Label("Line 7:  p-y curve depth, no. p-y points");
}

// The largest computed deflection at depth s along the pile, from the
// envelope of the load cases at the nodes; 0 when s is outside the pile.
double Max_Deflection_Along_Pile(double s, double h) {
    const int nodes = std::min(Controls.i_NumNodes, kMaxNodes);
    const Array<double, kMaxNodes>& env = NodeResults.NodeMaxDeflection;
    for (int j = 0; j <= nodes - 2; ++j) {
        if (j * h <= s && s <= (j + 1) * h)
            return env(j + 1) + (env(j + 2) - env(j + 1)) * (s - j * h) / h;
    }
    return 0.0;
}

// Curves that the printed depths of the layers give, for Line 6.
int Count_Curves() {
    const SoilLayerTable& t = Layers;
    const int layers = std::clamp(t.i_Number_of_Layers, 0, kMaxLayerEntries);
    int count = 0;
    for (int L = 1; L <= layers; ++L) {
        if (t.i_TopNodeInLayer(L) == 0) continue;
        const PYModel* m = Layer_PY_Model(L);
        if (m == nullptr || m->routine == nullptr) continue;
        const int per_depth = PYFrame.Num_PY_Curve_Sides == 2 && m->sides ? 2 : 1;
        count += per_depth * (t.i_BottomNodeInLayer(L) - t.i_TopNodeInLayer(L) + 1);
    }
    return count;
}

// The pile's nodes from its length, and their maps to layers and sections.
void Restore_Pile_Nodes() {
    const int increments = std::min(Opt.Num_Pile_Increments, kMaxIncrements);
    if (increments <= 0) return;
    const int n = increments + 1;
    Lay_Out_Pile_Nodes(Sections.PileLength, increments);
    Assign_Nodes_To_Layers(n);
    Assign_Nodes_To_Sections(n);
}

} // namespace

void Write_PY_Curves_At_Depths(int mode) {
    // The printed curves move the nodes: nothing kept from a solve holds.
    Renew_Depth_Memo();
    PYCurveFrame& fr = PYFrame;
    fr.Num_PY_Curve_Sides = std::fabs(BatterSlope.SlopeMinusBatterAngle) > kLevelGround ? 2 : 1;
    fr.i_PY_Curve_Side = 0;

    if (mode != 1) {
        Unit8.End_Line();
        Unit8.Line("Computing p-y curves for output at user-specified depths.");
        Write_Section_Heading("p-y Curves Reported for Specified Depths");
    }

    const int depths = Printed_Depths();
    const double batter_cos = std::cos(BatterSlope.PileBatterAngle);
    for (int k = 1; k <= depths; ++k) {
        if (Depth_Above(PYOut.PYOut_Depth(k), Layers.GroundSurfaceDepth)) {
            Report_Depth_Above_Ground(k);
            Restore_Pile_Nodes();
            return;
        }
        Nodes.NodeDepthVertical(k) = PYOut.PYOut_Depth(k);
        Nodes.NodeDepth(k) = PYOut.PYOut_Depth(k) / batter_cos;
        fr.PYOutputDepth(k) = PYOut.PYOut_Depth(k);
    }
    // Only the depths are checked before the load cases; the load-case loop
    // rebuilds the nodes.
    if (mode == 1) return;

    if (mode == 2) {
        const double h = Opt.Num_Pile_Increments > 0 ? Sections.PileLength / Opt.Num_Pile_Increments : 0.0;
        for (int k = 1; k <= depths; ++k)
            fr.PYOutputMaxDeflection(k) = h > 0.0 ? Max_Deflection_Along_Pile(Nodes.NodeDepth(k), h) : 0.0;
        Controls.IncrementLength = h;
    }

    Assign_PY_Output_Depths_To_Layers(depths);
    Unit7.Put(I(Count_Curves(), 5));
    Plot_Label("Line 6 : number of output p-y curves");

    SoilLayerTable& t = Layers;
    const int layers = std::clamp(t.i_Number_of_Layers, 0, kMaxLayerEntries);
    // Only this walk prints: every solve of the run stores moduli.
    fr.b_Print_Pass = true;
    for (int L = 1; L <= layers; ++L) {
        fr.Num_RockLayersAbove = t.b_LayerBelowRock(L) ? 1 : 0;
        if (t.i_TopNodeInLayer(L) == 0) continue;
        Controls.i_LayerFirstNode = t.i_TopNodeInLayer(L);
        Controls.i_LayerLastNode = t.i_BottomNodeInLayer(L);
        if (const PYModel* m = Layer_PY_Model(L); m != nullptr && m->routine != nullptr) {
            m->routine(L);
            // The nodes stay as they are: the run ends.
            if (Failed()) {
                fr.b_Print_Pass = false;
                return;
            }
        }
        Unit6.End_Line();
        Unit6.End_Line();
    }
    fr.b_Print_Pass = false;
    Restore_Pile_Nodes();
}

} // namespace quarn
