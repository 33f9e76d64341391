// The bending stiffness of a node read off the moment-curvature curve of its
// section, and the yield marks the reading leaves: the stiffness update of
// the solution and the massive-rock p-y curve both read it.
#pragma once

namespace quarn {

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

// |y''| at node i from the deflections; 0 at the tip.
double Node_Curvature(int i);

// Marks node i yielded, in b_NodeYielded and in Hinges.
void Mark_Yielded(int i);

// EI of node i (force x length^2 of the run) from the curve of section s
// at thrust index t at the node's curvature from the deflections (the
// curve's secant there, whatever the node's stiffness before); marks the node yielded when it passes the curve's yield
// point. Also leaves the curve's initial stiffness in NodeEINonlinear(i).
double fn_EIFromCurvature(int i, int s, int t);

} // namespace quarn
