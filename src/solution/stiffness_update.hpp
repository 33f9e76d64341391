// The nodal bending stiffness of a pile analysis with nonlinear bending
// stiffness, from the moment-curvature tables of the sections, and the
// yield marks it leaves for the pushover analysis.
#pragma once

namespace quarn {

// A nonlinear pile analysis whose thrust list is empty has no curve to
// read the stiffness of its nodes from.
constexpr int kRuntimeErrorNoThrusts = 18;

// Which nodes the last update found yielded: the first run of consecutive
// yielded nodes, and where a second run starts.
struct YieldMarks {
    bool b_HingeFound = false;     // some node has yielded
    bool b_SecondHinge = false;    // a yielded node apart from the first run
    int i_FirstYieldNode = 0;      // first node of the first run
    int i_LastYieldNode = 0;       // last node of the first run
    int i_SecondYieldStart = 0;    // the last such node apart from it
};

inline YieldMarks Hinges;

// Nodal bending stiffness from the moment-curvature tables, for thrust
// interval j of the thrust table and the thrust in the tables' units; the
// stiffness of the previous iteration; its damping, which sets `countdown`.
void Update_Node_Bending_Stiffness(int j, double thrust);
void Save_Previous_EI();
void Damp_EI_Oscillation(int iteration, int& countdown, double thrust);

// EI of node i (force x length^2 of the run) from the curve of section s
// at thrust index t, for the node's moment and its curvature from the
// deflections; marks the node yielded when it passes the curve's yield
// point. Also leaves the curve's initial stiffness in NodeEINonlinear(i).
double fn_EIFromCurvature(int i, int s, int t);

} // namespace quarn
