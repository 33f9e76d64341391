// Defaults and verdicts of the input that the echo shows; see the header.
#include "input/input_completion.hpp"

#include <algorithm>
#include <cmath>

#include "common/control_tables.hpp"
#include "common/error_numbers.hpp"
#include "common/model_keys.hpp"
#include "common/node_arrays.hpp"
#include "common/node_layers.hpp"
#include "common/option_block.hpp"
#include "common/pile_sections.hpp"
#include "common/rock_types.hpp"
#include "common/soil_tables.hpp"
#include "common/unit_constants.hpp"
#include "common/warning_register.hpp"

namespace quarn {

namespace {

// The tolerance a run without one gets: a millionth of an inch, and the
// same length in metres.
constexpr double kDefaultToleranceUS = 0.000001;  // inches
constexpr double kDefaultToleranceSI = 2.54e-8;   // metres

// Depth of a layer bottom below the ground beyond which the liquefied-sand
// criteria are not recommended: 6 m, in feet in US customary runs.
constexpr double kLiquefiedDepthLimitFeet = 19.68503937007874;
constexpr double kLiquefiedDepthLimitMetres = 6.0;

// The point where the x-values fail (1 when the first is not exactly zero),
// or 0 when they rise from zero.
template <class X>
int Failing_Tip_Point(int n, X x) {
    if (x(1) != 0.0) return 1;
    for (int k = 2; k <= n; ++k)
        if (!(x(k) > x(k - 1))) return k;
    return 0;
}

// The bottom of the soil profile. Without any layer there is no soil below
// the head, so the profile ends at depth 0 and any pile reaches below it.
double Profile_Bottom() {
    const int n = Layers.i_Number_of_Layers;
    return n >= 1 ? Layers.XLayerBottom(n) : 0.0;
}

// Where depth x stands against d on the pile's nodes, before the nodes are
// laid out: the increment the options give.
int Depth_Against_Nodes(double x, double d) {
    const double h = Opt.Num_Pile_Increments > 0 ? Sections.PileLength / Opt.Num_Pile_Increments : 0.0;
    return Depth_Against(x, d, h);
}

int First_Failed_Cross_Check() {
    const int rows = Props.Num_Diameter_Points;
    if (rows < 2 || rows > kMaxPropertyRows) return kInputErrorPropertyRows;
    if (Opt.i_Analysis_Type != Keys.i_Analysis_EI_Only && Depth_Against_Nodes(Sections.PileLength, Profile_Bottom()) > 0)
        return kInputErrorProfileAboveTip;
    const double first_weight_depth = Strength.LayerUnitWeightDepth(1);
    if (first_weight_depth > Layers.GroundSurfaceDepth) return kInputErrorWeightBelowGround;
    // A depth that is not a number differs from every depth.
    if (!(first_weight_depth == Layers.GroundSurfaceDepth)) return kInputErrorWeightNotAtGround;
    if (Opt.b_PY_Modifiers && Layers.GroundSurfaceDepth > PYMods.PYModDepth(1)) return kInputErrorPMultiplierDepth;
    if (Opt.b_Cyclic_Loading && Opt.Num_Load_Cycles < 2.0) return kInputErrorCycleCount;
    return 0;
}

} // namespace

void Default_Convergence_Tolerance() {
    // A tolerance is checked against its bounds when it is read, or once the
    // options are read when it came before the Units line, so only a run
    // that gave none, or gave no Units line, has one that is not positive.
    if (Opt.ConvergenceTolerance > 0.0) return;
    Opt.ConvergenceToleranceGiven = Opt.ConvergenceTolerance;
    Opt.ConvergenceTolerance = US_Run() ? kDefaultToleranceUS : kDefaultToleranceSI;
    Opt.b_Tolerance_Defaulted = true;
}

void Check_Pile_Diameters() {
    const int n = Props.Num_Diameter_Points;
    const int rows = n < kMaxPropertyRows ? n : kMaxPropertyRows;
    for (int k = 1; k <= rows; ++k)
        if (Props.PropPointDiameter(k) <= 0.0) Props.b_DiameterNotPositive = true;
}

bool User_Curves_Are_Elastic_Plastic(int s) {
    const PileSection& S = Sections;
    if (S.b_Sect_M_vs_EI(s) || !S.b_Sect_M_vs_Curvature(s)) return false;
    const int nt = S.Num_Sect_Thrusts(s);
    if (nt < 1) return false;
    for (int i = 1; i <= nt; ++i) {
        if (S.Num_Sect_Curve_Points(i, s) != 3) return false;
        const double m1 = S.Sect_Input_Moment(1, i, s);
        const double m2 = S.Sect_Input_Moment(2, i, s);
        const double m3 = S.Sect_Input_Moment(3, i, s);
        const double phi1 = S.Sect_Input_Curvature(1, i, s);
        const double phi2 = S.Sect_Input_Curvature(2, i, s);
        const double phi3 = S.Sect_Input_Curvature(3, i, s);
        // Exact comparisons: only a curve given as a straight rise and a
        // flat top is taken as elastic-perfectly-plastic.
        if (!(m1 == 0.0 && phi1 == 0.0 && m2 == m3 && phi2 != 0.0 && phi2 < phi3)) return false;
    }
    return true;
}

void Mark_Elastic_Plastic_Curves() {
    PileSection& S = Sections;
    for (int s = 1; s <= S.Num_Pile_Sections; ++s) {
        if (S.i_Sect_Type(s) == kSectElasticPlastic) S.b_Sect_MEI_Echoed(s) = true;
        else if (S.i_Sect_Type(s) == kSectUserCurves)
            S.b_Sect_MEI_Echoed(s) = User_Curves_Are_Elastic_Plastic(s);
    }
}

void Store_Hoek_Brown_Constants() {
    for (int L = 1; L <= Layers.i_Number_of_Layers; ++L) {
        if (Layers.i_SoilLayer_py_Type(L) != int(ModelCode::MassiveRock)) continue;
        const int top = 2 * L - 1;
        const int code = Strength.i_LayerRockType(top);
        if (!Is_Rock_Type(code)) {
            Layers.b_RockTypeUnknown(L) = true;
            continue;
        }
        const double mi = Rock_Type_Mi(code);
        Strength.LayerHoekBrownMi(top) = mi;
        Strength.LayerHoekBrownMi(top + 1) = mi;
    }
}

void Select_PY_Output_Depths() {
    if (Opt.i_Analysis_Type == Keys.i_Analysis_EI_Only || Opt.i_Print_PY_Curves != 1) return;
    Opt.i_Print_PY_Curves = 0;
    int m = 0;
    const double vertical_length = std::cos(BatterSlope.PileBatterAngle) * Sections.PileLength;
    const double ground = Layers.GroundSurfaceDepth;
    for (int k = 1; k <= PYOut.Num_PYOutputDepths; ++k) {
        const double d = PYOut.PYOut_Depth(k);
        if (Depth_Against_Nodes(d, ground) >= 0 && d >= 0.0 && Depth_Against_Nodes(d, vertical_length) <= 0) {
            ++m;
            PYOut.PYOut_Depth(m) = d;
            Opt.i_Print_PY_Curves = 1;
            continue;
        }
        PYOut.i_PYOut_Error = Depth_Against_Nodes(d, vertical_length) > 0 ? kInputErrorDepthBelowTip : kInputErrorDepthAboveGround;
        PYOut.i_PYOut_Error_Point = k;
        PYOut.PYOut_Tip_Depth = vertical_length;
        return;
    }
    PYOut.Num_PYOutputDepths = m;
}

void Default_Load_Cycles() {
    if (Opt.b_Cyclic_Loading) return;
    double& N = Opt.Num_Load_Cycles;
    // Every rule raises to 1, where none acts again: the order of the
    // layers does not matter.
    const int layers = std::clamp(Layers.i_Number_of_Layers, 0, kMaxLayerEntries);
    for (int L = 1; L <= layers; ++L) {
        switch (ModelCode(Layers.i_SoilLayer_py_Type(L))) {
        case ModelCode::StiffClayNoWater:
            if (N < 1.0) N = 1.0;
            break;
        case ModelCode::StiffClayWithK:
            if (N == 0.0) N = 1.0;
            break;
        case ModelCode::LiquefiedSand:
        case ModelCode::WeakRock:
            if (N <= 0.0) N = 1.0;
            break;
        default:
            break;
        }
    }
}

void Check_Load_Cycle_Range() {
    Opt.b_Load_Cycles_Out_Of_Range =
        Opt.b_Cyclic_Loading && (Opt.Num_Load_Cycles < 2.0 || Opt.Num_Load_Cycles > 5000.0);
}

void Check_Tip_Curves() {
    if (Opt.b_Tip_Shear)
        TipShears.i_TipShear_Failing_Point = Failing_Tip_Point(
            TipShears.Num_TipShear_Points, [](int k) { return TipShears.TipShearDeflection(k); });
    if (Opt.b_Tip_Moment)
        TipMoments.i_TipMoment_Failing_Point = Failing_Tip_Point(
            TipMoments.Num_TipMoment_Points, [](int k) { return TipMoments.TipMomentRotation(k); });
}

void Judge_Liquefied_Depths() {
    // A run of bending stiffness alone analyses no soil.
    if (Opt.i_Analysis_Type == Keys.i_Analysis_EI_Only) return;
    double limit = 0.0;
    if (US_Run()) limit = kLiquefiedDepthLimitFeet;
    else if (SI_Run()) limit = kLiquefiedDepthLimitMetres;
    else return;  // generic units: no depth to compare with
    const int n = std::min(Layers.i_Number_of_Layers, kMaxLayerEntries);
    for (int L = 1; L <= n; ++L) {
        const int code = Layers.i_SoilLayer_py_Type(L);
        if (code != int(ModelCode::LiquefiedSand) && code != int(ModelCode::HybridLiquefiedSand))
            continue;
        if (!(Layers.XLayerBottom(L) - Layers.GroundSurfaceDepth > limit)) continue;
        Layers.b_LiquefiedTooDeep(L) = true;
        Register_Warning(-kWarningLiquefiedDepth);
    }
}

void Judge_Thin_Layers() {
    const int n = Opt.Num_Pile_Increments;
    if (Opt.i_Analysis_Type == Keys.i_Analysis_EI_Only || n < 1 || n > kMaxIncrements) return;
    const double h = Sections.PileLength / n;
    const double c = std::cos(BatterSlope.PileBatterAngle);
    const double tip = n * h * c;  // the tip's vertical depth as the nodes place it
    const int layers = std::min(Layers.i_Number_of_Layers, kMaxLayerEntries);
    for (int L = 1; L <= layers; ++L) {
        const double top = Layers.XLayerTop(L), bottom = Layers.XLayerBottom(L);
        // The part of the layer the pile reaches; none, or none at all: no nodes asked.
        const double thickness = std::min(bottom, tip) - std::max(top, 0.0);
        if (Depth_Against(thickness, 0.0, h) <= 0) continue;
        // A node on a boundary belongs to the layer below, the tip to the
        // layer that reaches it.
        int nodes = 0;
        for (int k = 1; k <= n + 1; ++k) {
            const double x = (k - 1) * h * c;
            if (Depth_Against(x, top, h) < 0) continue;
            if (Depth_Against(x, bottom, h) < 0 || (k == n + 1 && Depth_Against(x, bottom, h) == 0)) ++nodes;
        }
        if (nodes >= 2) continue;
        // An interval of the layer's thickness holds two nodes when the
        // vertical spacing is at most half of it.
        Layers.i_LayerNodes(L) = nodes;
        Layers.i_LayerIncrementsNeeded(L) = int(std::ceil(2.0 * Sections.PileLength * c / thickness));
        Register_Warning(-kWarningThinLayer);
    }
}

void Check_Input_Cross_References() { Opt.i_Cross_Check_Error = First_Failed_Cross_Check(); }

bool Input_Verdict_Failed() {
    if (Opt.i_Cross_Check_Error != 0 || Props.b_DiameterNotPositive) return true;
    // The echo of a bending-stiffness-only run ends with the pile
    // properties: the verdicts on the loading, the soil and the printed
    // curves are never raised, and must not keep its sections unjudged.
    if (Opt.i_Analysis_Type == Keys.i_Analysis_EI_Only) return false;
    if (Opt.b_Cyclic_Loading && Opt.b_Load_Cycles_Out_Of_Range) return true;
    if (Opt.b_Tip_Shear && TipShears.i_TipShear_Failing_Point != 0) return true;
    if (Opt.b_Tip_Moment && TipMoments.i_TipMoment_Failing_Point != 0) return true;
    if (Opt.b_Print_PY_Curves && PYOut.i_PYOut_Error != 0) return true;
    for (int L = 1; L <= Layers.i_Number_of_Layers && L <= kMaxSoilLayers; ++L)
        if (Layers.b_RockTypeUnknown(L)) return true;
    return false;
}

} // namespace quarn
