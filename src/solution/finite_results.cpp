// The check of a solve for results that are not finite numbers, and the
// message of runtime error 63.
#include "solution/finite_results.hpp"

#include <cmath>

#include "common/error_state.hpp"
#include "common/node_arrays.hpp"
#include "common/output_unit.hpp"
#include "solution/fd_solver.hpp"

namespace quarn {

NonFiniteValue Find_Non_Finite_Result() {
    const NodeArrays& nd = Nodes;
    const NodeSweep& sw = Sweep;
    const int N = Controls.i_NumNodes;
    // The imaginary nodes above the head and below the tip enter the
    // moments and shears of the nodes beside them.
    for (int i : {-1, 0, N + 1})
        if (!std::isfinite(Deflection(i))) return {i < 1 ? 1 : N, "deflection"};
    for (int i = 1; i <= N; ++i) {
        if (!std::isfinite(nd.NodeDeflection(i))) return {i, "deflection"};
        if (!std::isfinite(nd.NodeEI(i))) return {i, "bending stiffness"};
        if (!std::isfinite(nd.NodeSoilModulus(i))) return {i, "soil modulus"};
    }
    // The same sweep as the results writer's; it leaves nothing the writer
    // does not set again.
    for (int i = 1; i <= N; ++i) {
        Compute_Node_Moment_Shear_Slope(i);
        if (!std::isfinite(sw.CurNodeSlopeFD)) return {i, "slope"};
        if (!std::isfinite(sw.CurNodeMoment)) return {i, "bending moment"};
        if (!std::isfinite(sw.CurNodeShear)) return {i, "shear force"};
        if (!std::isfinite(Node_Soil_Reaction(i))) return {i, "soil reaction"};
    }
    return {};
}

const char* First_Non_Finite(std::initializer_list<NamedValue> values) {
    for (const NamedValue& v : values)
        if (!std::isfinite(v.value)) return v.what;
    return nullptr;
}

} // namespace quarn
