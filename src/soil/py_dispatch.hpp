// The p-y dispatch: every layer's secant soil moduli from its model, and the
// frame that every model routine shares (the curve depth, pile width and
// multipliers of a node, the soil-movement load term, the printed table and
// the plot records of a printed curve).
#pragma once

#include <string_view>

#include "common/fortran_format.hpp"

namespace quarn {

// Recomputes NodeSoilModulus of the nodes of every layer by the layer's
// model; `iteration` 1 (the first call of a solution) also turns moduli
// that are not a number into 0.
void Compute_PY_Curves_For_Layers(int iteration);

// A model of the key table: its routine and its properties.
struct PYModel {
    const char* key;
    void (*routine)(int L);
    bool sides;          // two curves per printed depth on sloping ground or a battered pile
    bool rock_like;      // counts as rock for the layers below
    bool movement_term;  // forms the soil-movement load term
};

// The model of model code `code`, or nullptr for a key without a routine.
const PYModel* Find_PY_Model(int code);

// Group-action multipliers at vertical depth x; 1.0 when not in use.
double fn_PMultiplierAtDepth(double x);
double fn_YMultiplierAtDepth(double x);

// The heading of a printed p-y table for unit system `units`.
void Write_PY_Table_Heading(int units);
// One row of a printed p-y table.
void Write_PY_Point(double y, double p);

// ---- the frame of a model routine -----------------------------------------

// One node of the layer, or printed depth k = i in the print pass.
struct PYNode {
    int i = 0;
    bool print = false;   // print pass
    bool extend = false;  // printed curves extend to the computed deflections
    double x = 0.0;       // curve depth below the pile head (vertical)
    double z = 0.0;       // depth below the ground surface
    double b = 0.0;       // pile width
    double pm = 1.0;      // p-multiplier
    double ym = 1.0;      // y-multiplier
};

// The depth, width and multipliers of node i. False when a lookup raised an
// error: the routine returns.
bool Begin_PY_Node(int i, PYNode& f);

// Deflection at which the curve of node i is entered: |y - soil movement| / ym.
double PY_Effective_Deflection(const PYNode& f);

// Stores Es of node i and, for a model with a movement term while soil
// movements are in use, the node's load term from the movement.
void Store_PY_Modulus(const PYNode& f, double Es, bool movement_term);

// The factor that stretches a printed curve whose last default deflection
// is y_last to the largest computed deflection at its depth; 1 when the
// curve is not extended.
double PY_Extension_Factor(const PYNode& f, double y_last);

// A value line of a report block: the label, "= " at column 56, the value
// and, when given, one blank and the unit.
void Write_PY_Value_Line(std::string_view label, const Edit& value, std::string_view unit = {});

// Plot records of printed curve k of the model of `key`: Line 7 before its
// points, then Line 8 for point j.
void Write_PY_Curve_Header(std::string_view key, int k, int points);
void Write_PY_Curve_Point(std::string_view key, int j, double y, double p);

} // namespace quarn
