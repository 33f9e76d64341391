// The walk over a layer's nodes that every p-y model shares, and the printed
// table of a curve. A model gives only its curve: what it builds at a node,
// its secant modulus there and its printed block.
#pragma once

#include "common/error_state.hpp"
#include "common/node_arrays.hpp"
#include "common/option_block.hpp"
#include "common/py_frame.hpp"
#include "soil/py_dispatch.hpp"
#include "soil/py_slopes.hpp"

namespace quarn {

// How many curves a model builds at a node and how it takes their frame.
enum class PYSides {
    One,           // one curve per node
    FramePerSide,  // two at a printed depth of two-sided curves, the frame taken again for each
    FramePerNode,  // two at a printed depth of two-sided curves, on the one frame of the node
};

// The smaller of two characteristic deflections of a curve that is positive;
// 0 when neither is.
inline double Finer_Scale(double a, double b) {
    if (!(a > 0.0)) return b > 0.0 ? b : 0.0;
    return b > 0.0 && b < a ? b : a;
}

// The modulus model `m` gives at node f, stored with its load term, and the
// model's check of what was stored. False when an error was raised.
template <class Model>
bool Store_Model_Modulus(Model& m, const PYNode& f) {
    const double Es = m.Modulus(f);
    if (Failed()) return false;
    Store_PY_Modulus(f, Es);
    if constexpr (requires { m.Stored(f, Es); }) {
        m.Stored(f, Es);
        if (Failed()) return false;
    }
    return true;
}

// The slope pass at node f: the node's curve built as the analysis pass
// builds it, for its scale, then its reaction r = Es y - SoilMoveLoad at its
// deflection moved by + and - the step (PY_Slope_Step), each curve built
// afresh from the model's values before the node, since a model may carry
// values from one node to the next; the central difference into
// NodeReactionSlope(i). The node's deflection and the values the model
// carries on are those of the analysis pass. False when an error was raised.
template <class Model>
bool Slope_Of_PY_Node(Model& m, const PYNode& f) {
    const Model before = m;
    if (!m.Build(f, 1)) return false;
    const Model after = m;
    double& y_node = Nodes.NodeDeflection(f.i);
    const double y = y_node;
    const double step = PY_Slope_Step(y, f.ym * m.Scale(f), f.b);
    // The difference of the two deflections as they are represented.
    const double at[2] = {y + step, y - step};
    double r[2] = {0.0, 0.0};
    for (int k = 0; k < 2; ++k) {
        m = before;
        y_node = at[k];
        const bool ok = m.Build(f, 1) && Store_Model_Modulus(m, f);
        y_node = y;
        if (!ok) return false;
        r[k] = Nodes.NodeSoilModulus(f.i) * at[k] - Nodes.NodeSoilMoveLoad(f.i);
    }
    m = after;
    PYFrame.NodeReactionSlope(f.i) = (r[0] - r[1]) / (at[0] - at[1]);
    return true;
}

// Runs model `m` over the nodes i_LayerFirstNode..i_LayerLastNode of the
// current layer: for each node (and side) it takes the node's frame, lets the
// model build its curve there and then writes the printed curve (print pass),
// finds the slope of the node's reaction (slope pass) or stores the model's
// secant modulus (analysis pass). The model is an object with
//   bool Build(const PYNode& f, int side);  // its curve at f; false once it raised an error
//   void Print(const PYNode& f, int side);  // the printed block and table of that curve
//   double Modulus(const PYNode& f);        // the secant modulus, its guards its own; may raise an error
//   double Scale(const PYNode& f);          // the curve's characteristic deflection, without the
//                                           // y-multiplier: the deflection over which it bends
// and, when it checks what was stored, void Stored(const PYNode& f, double Es)
// (it may raise an error). A model is copied to be built again at a node, so
// it holds values, not references to the tables. False when an error ended
// the walk.
template <class Model>
bool Walk_PY_Nodes(ModelCode model, PYSides sides, Model& m) {
    for (int i = Controls.i_LayerFirstNode; i <= Controls.i_LayerLastNode; ++i) {
        const bool print = PYFrame.b_Print_Pass;
        const int n = sides != PYSides::One && print && PYFrame.Num_PY_Curve_Sides == 2 ? 2 : 1;
        PYNode f;
        if (sides == PYSides::FramePerNode && !Begin_PY_Node(model, i, f)) return false;
        for (int side = 1; side <= n; ++side) {
            if (sides != PYSides::One && print) PYFrame.i_PY_Curve_Side = side;
            if (sides != PYSides::FramePerNode && !Begin_PY_Node(model, i, f)) return false;
            if (!print && PYFrame.b_Slope_Pass) {
                if (!Slope_Of_PY_Node(m, f)) return false;
                continue;
            }
            if (!m.Build(f, side)) return false;
            if (f.print) {
                m.Print(f, side);
                continue;
            }
            if (!Store_Model_Modulus(m, f)) return false;
        }
    }
    return true;
}

// The printed table of the curve at f: its heading, the plot header and
// `points` rows at the model's default deflections deflection(j), stretched
// to the computed deflections (y_last is the last default deflection), with
// the printed resistance printed_p(y) the model gives for deflection y.
template <class Deflection, class PrintedP>
void Write_PY_Curve_Table(const PYNode& f, int points, double y_last, Deflection&& deflection,
                          PrintedP&& printed_p) {
    Write_PY_Table_Heading(Opt.IUNITS);
    Write_PY_Curve_Header(f.model, f.i, points);
    const double stretch = PY_Extension_Factor(f, y_last);
    for (int j = 1; j <= points; ++j) {
        const double y = deflection(j) * stretch;
        const double py = f.ym * y;
        const double pp = printed_p(y);
        Write_PY_Point(py, pp);
        Write_PY_Curve_Point(f.model, j, py, pp);
    }
}

} // namespace quarn
