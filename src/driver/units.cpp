// Unit labels and the conversion of the input in US customary runs.
#include "driver/units.hpp"

#include <algorithm>

#include "common/control_tables.hpp"
#include "common/model_keys.hpp"
#include "common/option_block.hpp"
#include "common/pile_sections.hpp"
#include "common/run_counts.hpp"
#include "common/soil_tables.hpp"
#include "common/unit_constants.hpp"
#include "common/unit_labels.hpp"
#include "soil/py_dispatch.hpp"

namespace quarn {

namespace {

template <int... Dims>
void Multiply(Array<double, Dims...>& a, double factor) {
    // Every element of the array is scaled, used or not, so no count of used rows is needed here.
    for (double& v : a) v *= factor;
}

// A true division: multiplying by the reciprocal can differ in the last bit.
template <int... Dims>
void Divide(Array<double, Dims...>& a, double divisor) {
    for (double& v : a) v /= divisor;
}

// Weak rock and vuggy limestone give their strength qu in psi, in the
// cohesion column that is otherwise read in psf.
bool Strength_Given_In_Psi(int L) {
    // A layer with no p-y model is taken as giving its strength in psf.
    const PYModel* m = Layer_PY_Model(L);
    return m != nullptr && m->strength_in_psi;
}

} // namespace

void Set_Unit_Labels(int units) {
    UnitLabels& u = Units;
    u.Unit_Slash = "/";
    u.Unit_Dash = "-";
    u.Unit_Exp2 = "2";
    u.Unit_Exp3 = "3";
    u.Unit_Exp4 = "4";
    u.Unit_Stars = "**";
    // In US runs lengths are computed in inches, which is why Unit_Length is "in" while
    // Unit_Length_Large keeps the feet of the input.
    if (units == 1) {
        u.Unit_Length_Large = "ft";
        u.Unit_Length_Small = "in";
        u.Unit_Length = "in";
        u.Unit_Force = "lbs";
        u.Unit_Stress = "psi";
        u.Unit_Pressure = "psf";
        u.Unit_Line_Load = "lb/in";
        u.Unit_Unit_Weight = "pcf";
        u.Unit_Subgrade_Modulus = "pci";
        u.Unit_Moment_Short = "in-lb";
        u.Unit_Moment = "in-lb";
        u.Unit_Moment_Load = "in-lbs";
    } else if (units == 2) {
        u.Unit_Length_Large = "m";
        u.Unit_Length_Small = "mm";
        u.Unit_Length = "m";
        u.Unit_Force = "kN";
        u.Unit_Stress = "kPa";
        u.Unit_Pressure = "kPa";
        u.Unit_Line_Load = "kN/m";
        u.Unit_Unit_Weight = "kN/m3";
        u.Unit_Subgrade_Modulus = "kN/m3";
        u.Unit_Moment_Short = "kN-m";
        u.Unit_Moment = "kN-m";
        u.Unit_Moment_Load = "kN-m";
    } else if (units == 3) {
        u.Unit_Length_Large = "L";
        u.Unit_Length_Small = "L";
        u.Unit_Length = "L";
        u.Unit_Force = "F";
        u.Unit_Stress = "F/L2";
        u.Unit_Pressure = "F/L2";
        u.Unit_Line_Load = "F/L";
        u.Unit_Unit_Weight = "F/L3";
        u.Unit_Subgrade_Modulus = "F/L3";
        u.Unit_Moment_Short = "F-L";
        u.Unit_Moment = "F-L";
        u.Unit_Moment_Load = "L-F";
    }
}

void Convert_Input_US_Units() {
    // This guard makes the conversion one-time: a second pass would multiply every depth by the
    // factor again, for example turning 50 ft into 7200 in instead of 600 in.
    if (Counts.b_Units_Converted) return;
    // Runs that are not US customary are only marked, so that a later call also returns at the
    // guard.
    if (!US_Run()) {
        Counts.b_Units_Converted = true;
        return;
    }

    Sections.PileLength *= kInchesPerFoot;
    Layers.GroundSurfaceDepth *= kInchesPerFoot;
    Multiply(Layers.XLayerTop, kInchesPerFoot);
    Multiply(Layers.XLayerBottom, kInchesPerFoot);
    Multiply(Strength.LayerPointDepth, kInchesPerFoot);
    Multiply(Strength.LayerUnitWeightDepth, kInchesPerFoot);
    // Cohesion goes from psf to psi by the square-inch factor: 1440 psf becomes 10 psi.
    Divide(Strength.LayerCohesion, kSquareInchesPerSquareFoot);
    Divide(Strength.LayerResidualStrength, kSquareInchesPerSquareFoot);
    // Unit weight goes from pcf to pci by the cubic-inch factor.
    Divide(Strength.LayerUnitWeight, kCubicInchesPerCubicFoot);
    // Back to psi after the division, rather than skipping these rows: the
    // round trip can move the last bit, and later stages see that value.
    for (int L = 1; L <= std::min(Layers.i_Number_of_Layers, kMaxSoilLayers); ++L) {
        if (!Strength_Given_In_Psi(L)) continue;
        Strength.LayerCohesion(2 * L - 1) *= kSquareInchesPerSquareFoot;
        Strength.LayerCohesion(2 * L) *= kSquareInchesPerSquareFoot;
    }
    Multiply(SoilMoves.SoilMoveDepth, kInchesPerFoot);
    Multiply(Props.PropPointDepth, kInchesPerFoot);
    // Only the used output depths are converted, and never more than the table holds.
    for (int k = 1; k <= std::min(PYOut.Num_PYOutputDepths, kMaxPYOutputDepths); ++k)
        PYOut.PYOut_Depth(k) *= kInchesPerFoot;
    Multiply(PYMods.PYModDepth, kInchesPerFoot);
    // Column 0 of every user curve slot is converted, whether or not that curve is used.
    for (int c = 1; c <= kMaxUserPYCurves; ++c) UserPY.UserPYCurveP(c, 0) *= kInchesPerFoot;
    Multiply(Sections.Sect_Length, kInchesPerFoot);
    Multiply(Sections.Sect_X_Top, kInchesPerFoot);
    Multiply(Sections.Sect_X_Bottom, kInchesPerFoot);

    // The property table gets two rows per pile section, so 3 sections give 6 rows. The
    // cross-checks require between 2 and kMaxPropertyRows rows.
    Props.Num_Diameter_Points = 2 * Sections.Num_Pile_Sections;
    Counts.b_Units_Converted = true;
}

void Convert_Input_SI_Units() { Counts.b_Units_Converted = true; }

} // namespace quarn
