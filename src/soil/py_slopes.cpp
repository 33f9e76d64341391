// The slopes of the soil reactions for a Newton solve (py_slopes.hpp): the
// dispatch's slope pass, run with the outputs muted and every table it
// writes put back.
#include "soil/py_slopes.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <type_traits>

#include "common/control_tables.hpp"
#include "common/depth_memo.hpp"
#include "common/error_state.hpp"
#include "common/node_arrays.hpp"
#include "common/output_unit.hpp"
#include "common/pile_sections.hpp"
#include "common/py_frame.hpp"
#include "common/soil_tables.hpp"
#include "common/warning_register.hpp"
#include "soil/py_dispatch.hpp"

namespace quarn {

namespace {

// A table's bytes, padding and all, kept to be put back exactly.
template <class T>
class KeptBytes {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    explicit KeptBytes(T& table)
        : table_(table), bytes_(std::make_unique_for_overwrite<unsigned char[]>(sizeof(T))) {
        std::memcpy(bytes_.get(), &table, sizeof(T));
    }
    void Restore() const { std::memcpy(&table_, bytes_.get(), sizeof(T)); }

private:
    T& table_;
    std::unique_ptr<unsigned char[]> bytes_;
};

// What the dispatch writes, found by reading every model routine, the
// lookups and the frame they share, and put back by Restore: the node
// arrays it stores (the deflection is moved while looking), the soil layer
// table (the marks below rock; sand and stiff clay also settle a missing
// subgrade modulus there), the frame, the pile properties at a depth, the
// node range of the layer walked, the warning register and the error
// number. The depth memo is frozen meanwhile: it hands back what it holds,
// the same bit for bit as a lookup computes it, and keeps nothing new.
struct DispatchState {
    KeptBytes<Array<double, kMaxNodes>> deflection{Nodes.NodeDeflection};
    KeptBytes<Array<double, kMaxNodes>> modulus{Nodes.NodeSoilModulus};
    KeptBytes<Array<double, kMaxNodes>> move_load{Nodes.NodeSoilMoveLoad};
    KeptBytes<Array<double, kMaxNodes>> lateral_load{Nodes.NodeLateralLoad};
    KeptBytes<SoilLayerTable> layers{Layers};
    KeptBytes<PYCurveFrame> frame{PYFrame};
    KeptBytes<PilePropertiesAtX> pile{PileAtX};
    KeptBytes<WarningRegister> warnings{Warn};
    int first_node = Controls.i_LayerFirstNode;
    int last_node = Controls.i_LayerLastNode;
    int error = Err.i_ErrorNumber;
    bool memo_frozen = DepthMemo.b_Frozen;

    void Restore() const {
        deflection.Restore();
        modulus.Restore();
        move_load.Restore();
        lateral_load.Restore();
        layers.Restore();
        frame.Restore();
        pile.Restore();
        warnings.Restore();
        Controls.i_LayerFirstNode = first_node;
        Controls.i_LayerLastNode = last_node;
        Err.i_ErrorNumber = error;
        DepthMemo.b_Frozen = memo_frozen;
    }
};

} // namespace

// Central differences (Dennis and Schnabel, Numerical Methods for
// Unconstrained Optimization and Nonlinear Equations, section 5.6): the
// difference (r(y + d) - r(y - d)) / 2d errs by d^2 |r'''| / 6 from the
// truncation and by about eps |r| / d from the rounding of r. A curve that
// bends over a deflection s has |r'''| of the order of |r| / s^3, and the
// sum is smallest at d = eps^(1/3) s. s is the curve's own characteristic
// deflection (y50 of a clay, where a sand's initial line meets its
// parabola, A pu / k z of API sand, pu / Ki of massive rock, ...), taken no
// smaller than |y| so that y + d and y - d differ from y by far more than
// its rounding.
double PY_Slope_Step(double y, double scale, double width) {
    static const double kCubeRootEpsilon = std::cbrt(std::numeric_limits<double>::epsilon());
    double s = scale;
    // A curve without resistance or initial slope has no scale: the pile
    // width, which every curve's deflections are measured against, stands in.
    if (!(s > 0.0) || !std::isfinite(s)) s = width;
    // Nor a pile without width a curve: any positive step differences a
    // reaction that is constant.
    if (!(s > 0.0) || !std::isfinite(s)) s = 1.0;
    return kCubeRootEpsilon * std::max(std::fabs(y), s);
}

bool PY_Reaction_Slopes(Array<double, kMaxNodes>& slope) {
    if (Failed()) return false;
    const int N = std::min(Controls.i_NumNodes, kMaxNodes);
    const MutedOutputs muted;
    const auto state = std::make_unique<DispatchState>();
    DepthMemo.b_Frozen = true;
    PYFrame.b_Print_Pass = false;
    PYFrame.b_Slope_Pass = true;
    // A node no model reaches keeps its modulus: its reaction is a line.
    for (int i = 1; i <= N; ++i) PYFrame.NodeReactionSlope(i) = Nodes.NodeSoilModulus(i);
    // Any pass but the first: moduli that are not a number stay so.
    Compute_PY_Curves_For_Layers(2);
    const bool looked = !Failed();
    if (looked)
        for (int i = 1; i <= N; ++i) slope(i) = PYFrame.NodeReactionSlope(i);
    state->Restore();
    return looked;
}

} // namespace quarn
