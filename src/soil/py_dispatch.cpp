// The p-y dispatch, the soil model table and the frame of the model
// routines. This is the only file that knows every model.
#include "soil/py_dispatch.hpp"

#include <cassert>
#include <cmath>
#include <string>

#include "common/control_tables.hpp"
#include "common/error_state.hpp"
#include "common/model_keys.hpp"
#include "common/node_arrays.hpp"
#include "common/node_layers.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/plot_record.hpp"
#include "common/py_frame.hpp"
#include "common/report_primitives.hpp"
#include "common/soil_tables.hpp"
#include "common/unit_constants.hpp"
#include "common/unit_labels.hpp"
#include "common/pile_properties.hpp"
#include "soil/layering_correction.hpp"
#include "soil/py_models.hpp"

namespace quarn {

namespace {

using MC = ModelCode;
using RR = RockRole;

// One row per model code, in code order; what a row leaves out is false or
// nullptr (see PYModel). A new model is a row here, one in each of the
// input reader's, the value checks' and the echo's tables (a test finds
// every code in all four), and its routine in its own file.
constexpr PYModel kModels[] = {
    {.code = MC::SoftClay, .key = "SoftClay", .routine = Compute_Soft_Clay_PY_Curve,
     .soil_class = kCohesive, .rock = RR::Soil, .sides = true, .movement_term = true,
     .equivalent_depth = Compute_Equiv_Depth_Soft_Clay, .ultimate = Ultimate_Soft_Clay,
     .labels = {.line7_us = "Line 7:  Soft clay p-y curve depth (in), no. p-y points on curve no. ",
                .line7_si = "Line 7:  Soft clay p-y curve depth (m), no. p-y points on curve no. ",
                .line8_us = "): y(in), p(lb/in), for soft clay",
                .line8_si = "): y(m),  p(kN/m),  for soft clay"}},
    {.code = MC::SoftClayJ, .key = "SoftClyJ", .routine = Compute_Soft_Clay_J_PY_Curve,
     .soil_class = kCohesive, .rock = RR::Soil, .sides = true, .movement_term = true,
     .equivalent_depth = Compute_Equiv_Depth_Soft_Clay_J, .ultimate = Ultimate_Soft_Clay_J,
     .labels = {.line7_us = "Line 7:  API soft clay p-y curve depth (in), no. points on p-y curve no. ",
                .line7_si = "Line 7:  API soft clay p-y curve depth (m), no. points on p-y curve no. ",
                .line7_two_us = "Line 7:  (+) API soft clay p-y curve depth (in), no. p-y points on curve no. ",
                .line7_two_si = "Line 7:  (+) API soft clay p-y curve depth (m), no. p-y points on curve no. ",
                .line8_us = "): y(in), p(lb/in), for API soft clay",
                .line8_si = "): y(m),  p(kN/m),  for API soft clay"}},
    // Its Line 8 names the loading type (Write_PY_Curve_Point).
    {.code = MC::StiffClayFreeWater, .key = "StfClyBW",
     .routine = Compute_Stiff_Clay_Free_Water_PY_Curve, .soil_class = kCohesive, .rock = RR::Soil,
     .sides = true, .movement_term = true, .equivalent_depth = Compute_Equiv_Depth_Stiff_Clay_Water,
     .ultimate = Ultimate_Stiff_Clay_Water,
     .labels = {.line7_us = "Line 7:  Stiff clay with free water p-y curve depth (in), no. p-y points on curve no. ",
                .line7_si = "Line 7:  Stiff clay with free water p-y curve depth (m), no. p-y points on curve no. "}},
    {.code = MC::StiffClayNoWater, .key = "StfClyAW",
     .routine = Compute_Stiff_Clay_No_Water_PY_Curve, .soil_class = kCohesive, .rock = RR::Soil,
     .sides = true, .movement_term = true,
     .equivalent_depth = Compute_Equiv_Depth_Stiff_Clay_No_Water,
     .ultimate = Ultimate_Stiff_Clay_No_Water,
     .labels = {.line7_us = "Line 7:  Stiff clay w/o free water p-y curve depth (in), no. p-y points on curve no. ",
                .line7_si = "Line 7:  Stiff clay w/o free water p-y curve depth (m), no. p-y points on curve no. ",
                .line8_us = "): y(in), p(lb/in), for stiff clay w/o water",
                .line8_si = "): y(m),  p(kN/m),  for stiff clay w/o water"}},
    {.code = MC::StiffClayWithK, .key = "StfClyAK", .routine = Compute_Stiff_Clay_With_K_PY_Curve,
     .soil_class = kCohesive, .rock = RR::Soil, .sides = true, .movement_term = true,
     .equivalent_depth = Compute_Equiv_Depth_Stiff_Clay_No_Water,
     .ultimate = Ultimate_Stiff_Clay_No_Water,
     .labels = {.line7_us = "Line 7:  Stiff clay w/o free water with k p-y curve depth (in), no. p-y points on curve no. ",
                .line7_si = "Line 7:  Stiff clay w/o free water with k p-y curve depth (m), no. p-y points on curve no. ",
                .line8_us = "): y(in), p(lb/in), for stiff clay w/o water with k",
                .line8_si = "): y(m),  p(kN/m),  for stiff clay w/o water with k"}},
    {.code = MC::ReeseSand, .key = "Sand", .routine = Compute_Reese_Sand_PY_Curve,
     .soil_class = kCohesionless, .rock = RR::Soil, .sides = true, .movement_term = true,
     .equivalent_depth = Compute_Equiv_Depth_Reese_Sand, .ultimate = Ultimate_Reese_Sand,
     .labels = {.line7_us = "Line 7:  Reese sand p-y curve depth (in), no. p-y points on curve no. ",
                .line7_si = "Line 7:  Reese sand p-y curve depth (m), no. p-y points on curve no. ",
                .line8_us = "): y(in), p(lb/in), for sand",
                .line8_si = "): y(m),  p(kN/m),  for sand"}},
    {.code = MC::APISand, .key = "API Sand", .routine = Compute_API_Sand_PY_Curve,
     .soil_class = kCohesionless, .rock = RR::Soil, .sides = true, .movement_term = true,
     .equivalent_depth = Compute_Equiv_Depth_API_Sand, .ultimate = Ultimate_API_Sand,
     .labels = {.line7_us = "Line 7:  API sand p-y curve depth (in), no. p-y points on curve no. ",
                .line7_si = "Line 7:  API sand p-y curve depth (m), no. p-y points on curve no. ",
                .line8_us = "): y(in), p(lb/in), for API sand",
                .line8_si = "): y(m),  p(kN/m),  for API sand"}},
    {.code = MC::LiquefiedSand, .key = "Liq Sand", .routine = Compute_Liquefied_Sand_PY_Curve,
     .soil_class = kCohesionless, .rock = RR::Soil, .movement_term = true,
     .ultimate = Ultimate_Liquefied_Sand,
     .labels = {.line7_us = "Line 7:  p-y curve depth in liquefied sand, no. p-y points on curve no. ",
                .line7_si = "Line 7:  p-y curve depth in liquefied sand, no. p-y points on curve no. ",
                .line8_us = "): y(in), p(lb/in), for liquefied sand",
                .line8_si = "): y(m),  p(kN/m),  for liquefied sand"}},
    {.code = MC::HybridLiquefiedSand, .key = "HyLiqSnd",
     .routine = Compute_Hybrid_Liquefied_Sand_PY_Curve, .soil_class = kCohesionless,
     .rock = RR::Soil, .movement_term = true, .ultimate = Ultimate_Hybrid_Liquefied_Sand,
     .labels = {.line7_us = "Line 7:  p-y curve depth for hybrid model for liquefied sand, Num. points on p-y curve no. ",
                .line7_si = "Line 7:  p-y curve depth for hybrid model for liquefied sand, Num. points on p-y curve no. ",
                .line8_us = "): y(in), p(lb/in), hybrid model for liquefied sand",
                .line8_si = "): y(m), p(kN/m), hybrid model for liquefied sand"}},
    {.code = MC::WeakRock, .key = "WeakRock", .routine = Compute_Weak_Rock_PY_Curve,
     .soil_class = kRock, .rock = RR::RockMarked, .movement_term = true, .strength_in_psi = true,
     .ends_correction = true,
     .labels = {.line7_us = "Line 7:  Weak rock p-y curve depth (in), no. p-y points on curve no. ",
                .line7_si = "Line 7:  Weak rock p-y curve depth (m), no. p-y points on curve no. ",
                .line8_us = "): y(in), p(lb/in), for weak rock",
                .line8_si = "): y(m),  p(kN/m),  for weak rock"}},
    {.code = MC::VuggyLimestone, .key = "Vuggy LS", .routine = Compute_Vuggy_Limestone_PY_Curve,
     .soil_class = kRock, .rock = RR::Rock, .strength_in_psi = true, .ends_correction = true,
     .case_setup = Compute_Vuggy_Limestone_PY_Curve,
     .labels = {.line7_us = "Line 7:  Vuggy limestone p-y curve depth (in), no. p-y points on curve no. ",
                .line7_si = "Line 7:  Vuggy limestone p-y curve depth (m), no. p-y points on curve no. ",
                .line8_us = "): y(in), p(lb/in), for vuggy limestone rock",
                .line8_si = "): y(m),  p(kN/m),  for vuggy limestone rock"}},
    {.code = MC::Piedmont, .key = "Piedmont", .routine = Compute_Piedmont_PY_Curve,
     .soil_class = kCohesionless, .rock = RR::Rock, .ends_correction = true,
     .labels = {.line7_us = "Line 7:  Piedmont residual p-y curve depth (in), no. p-y points on curve no. ",
                .line7_si = "Line 7:  Piedmont residual p-y curve depth (m), no. p-y points on curve no. ",
                .line8_us = "): y(in), p(lb/in), for Piedmont residual soil",
                .line8_si = "): y(m),  p(kN/m),  for Piedmont residual soil"}},
    // Massive rock sets up its moduli at the start of every load case.
    {.code = MC::MassiveRock, .key = "MassRock", .routine = Compute_Massive_Rock_PY_Curve,
     .soil_class = kRock, .rock = RR::Rock, .ends_correction = true,
     .case_setup = Compute_Massive_Rock_PY_Curve,
     .labels = {.line7_us = "Line 7:  Massive rock p-y curve depth (in) , no. p-y points on curve no. ",
                .line7_si = "Line 7:  Massive rock p-y curve depth (m), no. p-y points on curve no. ",
                .line8_us = "): y (in), p (lb/in), for Massive Rock",
                .line8_si = "): y (m),  p (kN/m),  for Massive Rock"}},
    {.code = MC::Loess, .key = "KS Loess", .routine = Compute_Loess_PY_Curve,
     .soil_class = kCohesionless, .rock = RR::Soil, .ultimate = Ultimate_Loess,
     .labels = {.line7_us = "Line 7:  Loess p-y curve depth (in), no. p-y points on curve no. ",
                .line7_si = "Line 7:  Loess p-y curve depth (m), no. p-y points on curve no. ",
                .line8_us = "): y(in), p(lb/in), for Loess",
                .line8_si = "): y(m),  p(kN/m),  for Loess"}},
    {.code = MC::CementedSilt, .key = "Cem Silt", .routine = Compute_Cemented_Silt_PY_Curve,
     .soil_class = kCohesiveWhereStrength, .rock = RR::Soil, .sides = true, .movement_term = true,
     .equivalent_depth = Compute_Equiv_Depth_Cemented_Silt, .ultimate = Ultimate_Cemented_Silt,
     .labels = {.line7_us = "Line 7:  Cemented silt p-y curve depth (in), no. p-y points on curve no. ",
                .line7_si = "Line 7:  Cemented silt p-y curve depth (m), no. p-y points on curve no. ",
                .line8_us = "): y(in), p(lb/in), for cemented c-phi",
                .line8_si = "): y(m),  p(kN/m),  for cemented c-phi"}},
    {.code = MC::ElasticSubgrade, .key = "Elast SG", .routine = Compute_Elastic_Subgrade_PY_Curve,
     .soil_class = kElasticSubgrade, .rock = RR::Rock, .movement_term = true,
     .labels = {.line7_us = "Line 7:  elastic subgrade p-y curve depth (in) , no. p-y points on curve no. ",
                .line7_si = "Line 7:  elastic subgrade p-y curve depth (m), no. p-y points on curve no. ",
                .line8_us = "): y(in), p(lb/in), for elastic subgrade",
                .line8_si = "): y(m),  p(kN/m),  for elastic subgrade"}},
    {.code = MC::UserPY, .key = "User p-y", .routine = Compute_User_PY_Curve,
     .soil_class = kUserCurve, .rock = RR::Unmarked, .movement_term = true,
     .ultimate = Ultimate_User_PY,
     .labels = {.line7_us = "Line 7:  User-input p-y curve depth (in), no. p-y points on curve no. ",
                .line7_si = "Line 7:  User-input p-y curve depth (m), no. p-y points on curve no. ",
                .line8_us = "): y(in), p(lb/in), for user-input p-y curve",
                .line8_si = "): y(m),  p(kN/m),  for user-input p-y curve"}},
    // Frozen soil has no curves: its nodes keep the start moduli.
    {.code = MC::FrozenSoil, .key = "Frz Soil", .soil_class = kNone, .rock = RR::Unmarked,
     .ends_correction = true},
};

// Row count; it also bounds the codes that Find_PY_Model and Model_Of accept.
constexpr int kNumModels = static_cast<int>(sizeof kModels / sizeof kModels[0]);

// The rows in code order, so a code finds its row by index.
constexpr bool Rows_In_Code_Order() {
    // Model codes start at 1, so row n must hold code n + 1. The static_assert below stops the
    // build if a row is out of order or missing.
    for (int n = 0; n < kNumModels; ++n)
        if (static_cast<int>(kModels[n].code) != n + 1) return false;
    return true;
}
static_assert(Rows_In_Code_Order(), "the model table is indexed by model code");

// Linear search on the exact key text. An unknown key fires the assert; in builds without asserts
// it quietly yields FrozenSoil.
ModelCode Code_Of_Key(std::string_view key) {
    for (const PYModel& m : kModels)
        if (key == m.key) return m.code;
    assert(false && "a key of the model table");
    return ModelCode::FrozenSoil;
}

const PYModel& Model_Of(ModelCode code) {
    // The code's integer value minus one is the row index, which the static_assert above
    // guarantees.
    const int n = static_cast<int>(code);
    assert(n >= 1 && n <= kNumModels);
    return kModels[n - 1];
}

// p or y multiplier of the group-action table at x from column `mult`.
double Multiplier_At(double x, const Array<double, kMaxPYModPoints>& mult) {
    // Returns 1 when modifiers are off, the table has fewer than two rows, or x lies outside the
    // table depths. Example: rows at depths 0 and 10 with multipliers 0.5 and 1.0 give 0.5 + 4 *
    // 0.5 / 10 = 0.7 at x = 4.
    const PYModifierTable& t = PYMods;
    // The row count read from the input is capped at the table's capacity.
    const int n = Opt.Num_PYMod_Points < kMaxPYModPoints ? Opt.Num_PYMod_Points : kMaxPYModPoints;
    if (!Opt.b_PY_Modifiers || n < 2) return 1.0;
    // A node a rounding step off a row stands on it, in feet as in metres.
    if (Depth_Above(x, t.PYModDepth(1)) || Depth_Below(x, t.PYModDepth(n))) return 1.0;
    // j starts at n so that a depth no row test stops at uses the last interval.
    int j = n;
    for (int k = 2; k <= n; ++k) {
        if (Depth_Against(x, t.PYModDepth(k)) <= 0) {
            j = k;
            break;
        }
    }
    // At the deepest row's depth, row j's value is returned without interpolation.
    if (Same_Depth(x, t.PYModDepth(n))) return mult(j);
    if (Same_Depth(x, t.PYModDepth(j))) {
        // A depth given twice is a step; the deeper row rules at it.
        if (j < n && t.PYModDepth(j + 1) == t.PYModDepth(j)) return mult(j + 1);
        return mult(j);
    }
    // Linear interpolation between rows j - 1 and j; the loop started at k = 2, so j - 1 is at
    // least 1.
    const double x1 = t.PYModDepth(j - 1), x2 = t.PYModDepth(j);
    return mult(j - 1) + (x - x1) * (mult(j) - mult(j - 1)) / (x2 - x1);
}

// One value of a printed p-y row in 12 characters.
void Write_PY_Value(double value) {
    // Chooses a 12-character format by magnitude. Below 1e-12 the value prints as zero; above 1e8
    // in exponent form; above 1e5 with no decimals; above 0.001 with five decimals; down to 1e-5
    // with eight; smaller in exponent form. Example: 0.0005 prints with eight decimals.
    double v = value;
    const double a = std::fabs(v);
    if (a < 1e-12) v = 0.0;
    if (v == 0.0 || a < 1e-25) Unit6.Put(" ", F(v, 11, 5));
    else if (a > 99999999.99) Unit6.Put(ES(v, 12, 5));
    else if (a > 99999.99999) Unit6.Put(" ", F(v, 11, 0));
    else if (a > 0.001) Unit6.Put(" ", F(v, 11, 5));
    else if (a >= 1e-5) Unit6.Put(" ", F(v, 11, 8));
    else if (a < 1e-5) Unit6.Put(ES(v, 12, 5));
    else {
        // Only NaN reaches this branch, since every comparison above is false for it; it is
        // printed as text and counted by the output unit.
        Unit6.Put("Not-a-Number");
        Unit6.Count_Non_Finite();
    }
}

} // namespace

// Codes below 1 or above the table size give nullptr, which callers treat as a layer without a
// routine.
const PYModel* Find_PY_Model(int code) {
    if (code < 1 || code > kNumModels) return nullptr;
    return &kModels[code - 1];
}

// Layer numbers outside 1 to kMaxLayerEntries give nullptr before the layer table is read.
const PYModel* Layer_PY_Model(int L) {
    if (L < 1 || L > kMaxLayerEntries) return nullptr;
    return Find_PY_Model(Layers.i_SoilLayer_py_Type(L));
}

SoilClass Layer_Soil_Class(int L) {
    const PYModel* m = Layer_PY_Model(L);
    return m == nullptr ? kNone : m->soil_class;
}

int Num_PY_Models() { return kNumModels; }
// Row access by 1-based position, for callers that walk the whole table with Num_PY_Models.
const PYModel& PY_Model_Row(int n) {
    assert(n >= 1 && n <= kNumModels);
    return kModels[n - 1];
}

// Only vuggy limestone precomputes its moduli for the modes; massive rock's
// set-up belongs to the load cases alone.
bool Case_Setup_In_Modes(const PYModel& m) { return m.code == ModelCode::VuggyLimestone; }

// Num_RockLayersAbove counts rock layers met so far in the top-down walk. RockMarked marks the
// layer itself and counts it. Rock and Soil layers are marked only when a rock layer lies above,
// and only Rock adds to the count. Example: sand, weak rock, clay, massive rock gives marks false,
// true, true, true and a final count of 2. Marks are only ever set here, never cleared.
void Mark_Layer_Below_Rock(int L, const PYModel& m) {
    PYCurveFrame& fr = PYFrame;
    switch (m.rock) {
    case RockRole::Unmarked: break;
    case RockRole::RockMarked:
        ++fr.Num_RockLayersAbove;
        Layers.b_LayerBelowRock(L) = true;
        break;
    case RockRole::Rock:
        if (fr.Num_RockLayersAbove > 0) Layers.b_LayerBelowRock(L) = true;
        ++fr.Num_RockLayersAbove;
        break;
    case RockRole::Soil:
        if (fr.Num_RockLayersAbove > 0) Layers.b_LayerBelowRock(L) = true;
        break;
    }
}

// Runs each layer's routine top-down over its own node range. The layer-node globals and a
// one-sided frame are reset before each routine, because routines read them.
void Compute_PY_Curves_For_Layers(int iteration) {
    PYCurveFrame& fr = PYFrame;
    SoilLayerTable& t = Layers;
    fr.Num_RockLayersAbove = 0;
    // The layer count is capped at the table capacity.
    const int layers = t.i_Number_of_Layers < kMaxLayerEntries ? t.i_Number_of_Layers
                                                               : kMaxLayerEntries;
    for (int L = 1; L <= layers; ++L) {
        if (t.i_TopNodeInLayer(L) == 0) continue;  // the layer holds no node
        Controls.i_LayerFirstNode = t.i_TopNodeInLayer(L);
        Controls.i_LayerLastNode = t.i_BottomNodeInLayer(L);
        fr.i_PY_Curve_Side = 0;
        fr.Num_PY_Curve_Sides = 1;
        const PYModel* m = Layer_PY_Model(L);
        // No routine: the start moduli stay, no mark.
        if (m == nullptr || m->routine == nullptr) continue;
        m->routine(L);
        // Every model is tested, the user curves too: an error of theirs
        // must end the run like any other.
        if (Failed()) return;
        // The rock mark is set only after the layer's routine has run.
        Mark_Layer_Below_Rock(L, *m);
    }
    // Only on the first iteration, any NaN modulus left by a routine is set to zero across all
    // nodes before the solve uses it.
    if (iteration == 1) {
        for (int i = 1; i <= Controls.i_NumNodes; ++i)
            if (std::isnan(Nodes.NodeSoilModulus(i))) Nodes.NodeSoilModulus(i) = 0.0;
    }
}

// Both multipliers share one lookup and differ only in the table column.
double fn_PMultiplierAtDepth(double x) { return Multiplier_At(x, PYMods.PYModPMultiplier); }
double fn_YMultiplierAtDepth(double x) { return Multiplier_At(x, PYMods.PYModYMultiplier); }

// Units 1 and 2 add a blank line and a labelled heading; any other value prints only the dashed
// rule.
void Write_PY_Table_Heading(int units) {
    if (units == 1) {
        Unit6.End_Line();
        Unit6.Line("   y, inches         p, lbs/in   ");
    } else if (units == 2) {
        Unit6.End_Line();
        Unit6.Line("   y, meters          p, kN/m    ");
    }
    Unit6.Line("---------------   ---------------");
}

// One printed row: the deflection and then the resistance, each in a 12-character field after its
// prefix.
void Write_PY_Point(double y, double p) {
    Write_PY_Row_Prefix(2);
    Write_PY_Value(y);
    Write_PY_Row_Prefix(6);
    Write_PY_Value(p);
    Write_Blank_Line();
}

// In the print pass, i indexes a printed depth and x comes from the frame; otherwise x is the
// node's vertical depth. Pile properties are taken at the along-pile depth NodeDepth(i). Returns
// false on failure, so callers must skip the node.
bool Begin_PY_Node(ModelCode model, int i, PYNode& f) {
    f.model = model;
    f.i = i;
    f.print = PYFrame.b_Print_Pass;
    // Curves are stretched only when printing and only if the input asks for it.
    f.extend = f.print && Opt.i_Extend_PY_Curves != 0;
    f.x = f.print ? PYFrame.PYOutputDepth(i) : Nodes.NodeDepthVertical(i);
    // A node on the ground stands exactly at depth 0 below it.
    f.z = Depth_From(f.x, Layers.GroundSurfaceDepth);
    Compute_Pile_Properties_At_Depth(Nodes.NodeDepth(i));
    if (Failed()) return false;
    f.b = PileAtX.PileWidthAtX;
    f.pm = fn_PMultiplierAtDepth(f.x);
    f.ym = fn_YMultiplierAtDepth(f.x);
    return !Failed();
}

// Pile deflection relative to the soil movement, as a magnitude, divided by the y-multiplier.
// Example: deflection 0.5, movement 0.1, ym 2 gives 0.2.
double PY_Effective_Deflection(const PYNode& f) {
    return std::fabs(Nodes.NodeDeflection(f.i) - Nodes.SoilMovementAtNode(f.i)) / f.ym;
}

// The modulus is always stored. Only models whose row sets movement_term, and only when soil
// movement is on, also recompute the soil-movement load Es times movement and the node's total
// lateral load.
void Store_PY_Modulus(const PYNode& f, double Es) {
    Nodes.NodeSoilModulus(f.i) = Es;
    if (Model_Of(f.model).movement_term && (Opt.b_Soil_Movement_One || Opt.b_Soil_Movement_All)) {
        Nodes.NodeSoilMoveLoad(f.i) = Es * Nodes.SoilMovementAtNode(f.i);
        Nodes.NodeLateralLoad(f.i) =
            Nodes.NodeDistLoad(f.i) + Nodes.NodeSoilMoveLoad(f.i) + Nodes.NodeSideTerm4(f.i);
    }
}

// Stretch factor for the printed curve: the largest deflection found along the pile over the
// curve's last y. Example: 2.0 over 0.5 gives 4. The negated test also returns 1 when y_last is
// NaN.
double PY_Extension_Factor(const PYNode& f, double y_last) {
    // A curve whose last point is at zero deflection cannot be stretched.
    if (!f.extend || !(y_last > 0.0)) return 1.0;
    const double largest = PYFrame.PYOutputMaxDeflection(f.i);
    return largest > y_last ? largest / y_last : 1.0;
}

// The label is followed by a tab to column 56 and "= ", so all value lines align; the unit is
// added only when non-empty.
void Write_PY_Value_Line(std::string_view label, const Edit& value, std::string_view unit) {
    Unit6.Put(label, T(56), "= ", value);
    if (!unit.empty()) Unit6.Put(" ", unit);
    Unit6.End_Line();
}

// US depths are held in inches and printed in feet, e.g. x = 240 becomes 20.000; SI depths print
// in the base length unit. The layer-top line always uses the large length label.
void Write_PY_Depth_Lines(int L, const PYNode& f, int layer_width) {
    const bool us = US_Run();
    const double per_large = us ? kInchesPerFoot : 1.0;
    const std::string_view large = Units.Unit_Length_Large.trimmed();
    const std::string_view depth_unit = us ? large : Units.Unit_Length.trimmed();
    Write_PY_Value_Line("Soil Layer Number", I(L, layer_width));
    Write_PY_Value_Line("Depth of top of Layer " + Format_I0(L) + " below pile head",
                        F(Layers.XLayerTop(L) / per_large, 12, 3), large);
    Write_PY_Value_Line("Depth of p-y curve below pile head", F(f.x / per_large, 12, 3), depth_unit);
    Write_PY_Value_Line("Depth of p-y curve below ground surface", F(f.z / per_large, 12, 3), depth_unit);
}

// SI widths are held in metres and printed in millimetres with the small length label.
void Write_PY_Diameter_Line(const PYNode& f) {
    if (US_Run())
        Write_PY_Value_Line("Pile diameter", F(f.b, 12, 3), Units.Unit_Length.trimmed());
    else
        Write_PY_Value_Line("Pile diameter", F(f.b * kMillimetresPerMetre, 12, 3),
                            Units.Unit_Length_Small.trimmed());
}

// Writes the depth and point count to the plot record. On a two-sided curve it adds the side
// number and a (+) or (-) label; the curve number is 2(k - 1) + s, e.g. k = 3, s = 2 gives 6.
void Write_PY_Curve_Header(ModelCode model, int k, int points) {
    const PYModel& m = Model_Of(model);
    const PYLabels* l = &m.labels;
    assert(l->line7_us != nullptr);
    const bool si = SI_Run();
    const bool two_sided = m.sides && PYFrame.Num_PY_Curve_Sides == 2;
    Unit7.Put(ES(PYOut.PYOut_Depth(k), 15, 7), I(points, 5));
    if (!two_sided) {
        Plot_Label(std::string(si ? l->line7_si : l->line7_us) + Format_I0(k));
        return;
    }
    const int s = PYFrame.i_PY_Curve_Side;
    Unit7.Put(I(s, 5));
    const std::string_view prefix = "Line 7:  ";
    std::string label;
    if (l->line7_two_us != nullptr) {
        label = si ? l->line7_two_si : l->line7_two_us;
        // A row with its own two-sided labels carries "(+) " after the prefix; side 2 overwrites
        // those four characters.
        if (s == 2) label.replace(prefix.size(), 4, "(-) ");
    } else {
        label = si ? l->line7_si : l->line7_us;
        label.insert(prefix.size(), s == 2 ? "(-) " : "(+) ");
    }
    Plot_Label(label + Format_I0(2 * (k - 1) + s));
}

void Write_PY_Curve_Point(ModelCode model, int j, double y, double p) {
    const PYLabels* l = &Model_Of(model).labels;
    const bool si = SI_Run();
    std::string text;
    if (l->line8_us != nullptr) {
        text = si ? l->line8_si : l->line8_us;
    } else {
        const char* kind = Opt.b_Cyclic_Loading ? "cyclic" : "static";
        text = std::string(si ? "): y(m),  p(kN/m),  for " : "): y(in), p(lb/in), for ") + kind +
               " stiff clay w/free water";
    }
    Unit7.Put(ES(y, 15, 7), ES(p, 15, 7));
    Plot_Label("Line 8(" + Format_I0(j) + text);
}

} // namespace quarn

namespace quarn {

// Overloads by key resolve the code with a linear search on each call, then share the code-based
// writers.
void Write_PY_Curve_Header(std::string_view key, int k, int points) {
    Write_PY_Curve_Header(Code_Of_Key(key), k, points);
}

void Write_PY_Curve_Point(std::string_view key, int j, double y, double p) {
    Write_PY_Curve_Point(Code_Of_Key(key), j, y, p);
}

} // namespace quarn
