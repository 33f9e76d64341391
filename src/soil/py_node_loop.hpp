// The walk over a layer's nodes that every p-y model shares, and the printed
// table of a curve. A model gives only its curve: what it builds at a node,
// its secant modulus there and its printed block.
#pragma once

#include "common/error_state.hpp"
#include "common/node_arrays.hpp"
#include "common/option_block.hpp"
#include "common/py_frame.hpp"
#include "soil/py_dispatch.hpp"

namespace quarn {

// How many curves a model builds at a node and how it takes their frame.
enum class PYSides {
    One,           // one curve per node
    FramePerSide,  // two at a printed depth of two-sided curves, the frame taken again for each
    FramePerNode,  // two at a printed depth of two-sided curves, on the one frame of the node
};

// Runs model `m` over the nodes i_LayerFirstNode..i_LayerLastNode of the
// current layer: for each node (and side) it takes the node's frame, lets the
// model build its curve there and then writes the printed curve (print pass)
// or stores the model's secant modulus (analysis pass). The model is an
// object with
//   bool Build(const PYNode& f, int side);  // its curve at f; false once it raised an error
//   void Print(const PYNode& f, int side);  // the printed block and table of that curve
//   double Modulus(const PYNode& f);        // the secant modulus, its guards its own; may raise an error
// and, when it checks what was stored, void Stored(const PYNode& f, double Es)
// (it may raise an error). False when an error ended the walk.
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
            if (!m.Build(f, side)) return false;
            if (f.print) {
                m.Print(f, side);
                continue;
            }
            const double Es = m.Modulus(f);
            if (Failed()) return false;
            Store_PY_Modulus(f, Es);
            if constexpr (requires { m.Stored(f, Es); }) {
                m.Stored(f, Es);
                if (Failed()) return false;
            }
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
