// The pieces every clay p-y model uses alike: the equivalent depth, the
// sloping-ground factors and the angle lines of their report blocks.
#include <cmath>
#include <cstdint>

#include "common/control_tables.hpp"
#include "common/depth_memo.hpp"
#include "common/error_state.hpp"
#include "common/message_box.hpp"
#include "common/node_arrays.hpp"
#include "common/node_layers.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/py_frame.hpp"
#include "common/soil_tables.hpp"
#include "common/unit_constants.hpp"
#include "soil/clay_models.hpp"

namespace quarn {

namespace {

// An angle given as 50 - 5 degrees may land a rounding below 45 degrees in
// radians; it is 45 degrees all the same.
constexpr double kAngleRounding = 1e-12;

} // namespace

bool Clay_Slope_Angle_Out_Of_Range() {
    const double theta = BatterSlope.SlopeMinusBatterAngle;
    if (!(std::fabs(theta) >= kQuarterPi - kAngleRounding)) return false;
    Raise_Input_Error(kInputErrorClaySlope, [&](OutputUnit& u) {
        u.Line("Problem:  The ground slope angle less the pile batter angle is ",
               F0(theta * kDegreesPerRadian, 3), " degrees.");
        u.Line("          The clay p-y criteria account for sloping ground only for ");
        u.Line("          effective slope angles smaller than 45 degrees.");
        u.Line("Solution: Please revise the ground slope angle or the pile batter angle.");
    });
    return true;
}

double Clay_Equivalent_Depth(int L, const PYNode& f, double above_head) {
    const SoilLayerTable& t = Layers;
    if (L == 1) return f.z;
    // A first or second layer ending above the pile head: depths count from
    // the top of the profile.
    if (t.XLayerBottom(1) < above_head || t.XLayerBottom(2) < above_head) return Depth_From(f.x, t.XLayerTop(1));
    // Below rock the layering correction does not reach.
    if (PYFrame.Num_RockLayersAbove > 0) return f.z;
    return Depth_From(f.x, t.XLayerTop(L)) + t.LayerEquivTopDepth(L);
}

double Clay_Signed_Deflection(const PYNode& f, int side) {
    if (f.print) return side == 2 ? -1.0 : 1.0;
    const double y = Nodes.NodeDeflection(f.i);
    return Opt.b_Opposite_Direction ? y - Nodes.SoilMovementAtNode(f.i) : y;
}

ClaySlopeFactors Clay_Slope_Factors(double theta, double half_root2) {
    // Asked at every node of every iteration with the same angle: the last
    // answer is kept.
    DepthMemoTable& m = DepthMemo;
    const std::uint64_t tb = Depth_Bits(theta), rb = Depth_Bits(half_root2);
    ClaySlopeFactors s;
    if (m.slope_kept && m.slope_theta_bits == tb && m.slope_root_bits == rb) {
        s.F1 = m.slope_F1;
        s.F2 = m.slope_F2;
        return s;
    }
    const double a = std::fabs(theta);
    s.F1 = 1.0 / (1.0 + std::tan(a));
    s.F2 = std::cos(a) * half_root2 / std::cos(a + kQuarterPi);
    if (m.b_Frozen) return s;
    m.slope_kept = true;
    m.slope_theta_bits = tb;
    m.slope_root_bits = rb;
    m.slope_F1 = s.F1;
    m.slope_F2 = s.F2;
    return s;
}

double Stiff_Clay_Slope_Factor(double D, double theta, const ClaySlopeFactors& s) {
    constexpr double kTiny = 1e-20;
    if (D == kTiny || theta == kTiny) return 1.0;
    if (D > kTiny) return theta > kTiny ? s.F1 : s.F2;
    return theta > kTiny ? s.F2 : s.F1;
}

std::int64_t Clay_Whole_Cycles(double cycles) {
    constexpr double kLargest = 2147483647.0;
    if (std::isnan(cycles)) return 0;
    if (cycles >= kLargest) return std::int64_t(kLargest);
    if (cycles <= -kLargest) return -std::int64_t(kLargest);
    return std::int64_t(std::trunc(cycles));
}

void Write_Clay_Angle_Lines(bool two_sided, int side) {
    Write_PY_Value_Line("Ground slope angle", F(BatterSlope.GroundSlopeAngle * kDegreesPerRadian, 12, 3),
                        "degrees");
    Write_PY_Value_Line("Pile batter angle", F(BatterSlope.PileBatterAngle * kDegreesPerRadian, 12, 3),
                        "degrees");
    Write_PY_Value_Line("Effective slope angle",
                        F(BatterSlope.SlopeMinusBatterAngle * kDegreesPerRadian, 12, 3), "degrees");
    if (two_sided)
        Unit6.Line("Direction of movement", T(56), side == 2 ? "=     Negative" : "=     Positive");
}

bool Clay_Two_Sided() { return PYFrame.Num_PY_Curve_Sides == 2; }

} // namespace quarn
