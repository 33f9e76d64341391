// The p-y dispatch: every layer's secant soil moduli from its model, and the
// frame that every model routine shares (the curve depth, pile width and
// multipliers of a node, the soil-movement load term, the printed table and
// the plot records of a printed curve).
#pragma once

#include <string_view>

#include "common/fortran_format.hpp"
#include "common/model_keys.hpp"

namespace quarn {

// Recomputes NodeSoilModulus of the nodes of every layer by the layer's
// model; `iteration` 1 (the first call of a solution) also turns moduli
// that are not a number into 0.
void Compute_PY_Curves_For_Layers(int iteration);

// ---- the soil model table ----------------------------------------------------
//
// One row per model code: everything the rest of the engine asks about how
// a model computes. No other file compares model keys. A model also has a
// row in the input reader's table (its records), in the value checks' (the
// ranges of its values) and in the echo's (its lines of the report); adding
// a model is adding its four rows and its routine in its own file, and
// tests/soil/model_table_test.cpp finds every model code in all four.

// How the strength profile joins a layer to its neighbours at an interface.
// The numbers are the ones the internal-error box of fn_c prints.
enum SoilClass : int {
    kNone = 0,
    kCohesive = 1,
    kCohesionless = 2,
    kRock = 3,
    kUserCurve = 4,
    kElasticSubgrade = 5,
    kCohesiveWhereStrength = 6,  // cohesive where the strength at the interface is positive
};

// How the dispatch marks layers below rock after the model ran.
enum class RockRole {
    Soil,        // marked when rock lies above
    Rock,        // marked when rock lies above, then counts as rock
    RockMarked,  // counts as rock and is always marked itself
    Unmarked,    // neither marked nor counted
};

// One point of the integral of ultimate resistance of a layer (layering
// correction).
struct UltimatePoint {
    int i = 0;
    double x = 0.0;      // depth below the pile head, for the lookups
    double z = 0.0;      // equivalent depth, for the shallow terms
    double g = 0.0;      // physical depth below the ground, for the deep terms
    double b = 0.0;      // pile width
    double gamma = 0.0;  // average effective unit weight down to x
};

// Plot labels of a printed curve: Line 7 one-sided (US, SI), Line 7
// two-sided where it is not the one-sided text with "(+) " or "(-) " after
// "Line 7:  ", and the closing text of Line 8 (US, SI; nullptr when the
// model writes it by its loading type).
struct PYLabels {
    const char* line7_us = nullptr;
    const char* line7_si = nullptr;
    const char* line7_two_us = nullptr;
    const char* line7_two_si = nullptr;
    const char* line8_us = nullptr;
    const char* line8_si = nullptr;
};

// A row names what it sets (designated initializers); what it leaves out
// takes the value given here.
struct PYModel {
    ModelCode code = ModelCode::FrozenSoil;
    const char* key = nullptr;                 // its text in SoilModelKeys
    void (*routine)(int L) = nullptr;          // nullptr: the layer keeps its start moduli
    SoilClass soil_class = kNone;              // joins at interfaces of the strength profile
    RockRole rock = RockRole::Unmarked;        // marks of the dispatch
    bool sides = false;                        // two curves per printed depth on sloping ground or a battered pile
    bool movement_term = false;                // forms the soil-movement load term
    bool strength_in_psi = false;              // its strength column is given in psi, never converted
    bool ends_correction = false;              // no equivalent depth from this layer down
    void (*equivalent_depth)(int L) = nullptr; // its equivalent depth; nullptr: the physical depth
    double (*ultimate)(int L, const UltimatePoint& q) = nullptr;  // pu for F1; nullptr: 0
    void (*case_setup)(int L) = nullptr;       // run for its layers at the start of every load case
    PYLabels labels = {};                      // nullptr each: no such label
};

// The model of model code `code`, or nullptr for a code that names none.
const PYModel* Find_PY_Model(int code);
inline const PYModel* Find_PY_Model(ModelCode code) { return Find_PY_Model(static_cast<int>(code)); }
// The model of layer L, or nullptr.
const PYModel* Layer_PY_Model(int L);
// The soil class of layer L (kNone for a layer without model).
SoilClass Layer_Soil_Class(int L);

// Whether the set-up of model `m` also runs at the start of the analysis
// modes' runs (stiffness matrix, length study, pushover, buckling); the load
// cases run every model's set-up.
bool Case_Setup_In_Modes(const PYModel& m);

// After the routine of layer L's model `m` ran in a walk over the layers:
// marks the layer below rock and counts rock as its row says.
void Mark_Layer_Below_Rock(int L, const PYModel& m);

// The rows of the table, for the tests that check them against the keys.
int Num_PY_Models();
const PYModel& PY_Model_Row(int n);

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
    ModelCode model = ModelCode::FrozenSoil;
    int i = 0;
    bool print = false;   // print pass
    bool extend = false;  // printed curves extend to the computed deflections
    double x = 0.0;       // curve depth below the pile head (vertical)
    double z = 0.0;       // depth below the ground surface
    double b = 0.0;       // pile width
    double pm = 1.0;      // p-multiplier
    double ym = 1.0;      // y-multiplier
};

// The depth, width and multipliers of node i of a layer of `model`. False
// when a lookup raised an error: the routine returns.
bool Begin_PY_Node(ModelCode model, int i, PYNode& f);

// Deflection at which the curve of node i is entered: |y - soil movement| / ym.
double PY_Effective_Deflection(const PYNode& f);

// Stores Es of node i and, for a model with a movement term (its row of the
// table) while soil movements are in use, the node's load term from the
// movement.
void Store_PY_Modulus(const PYNode& f, double Es);

// The factor that stretches a printed curve whose last default deflection
// is y_last to the largest computed deflection at its depth; 1 when the
// curve is not extended.
double PY_Extension_Factor(const PYNode& f, double y_last);

// A value line of a report block: the label, "= " at column 56, the value
// and, when given, one blank and the unit.
void Write_PY_Value_Line(std::string_view label, const Edit& value, std::string_view unit = {});

// The head lines of a printed model block: the layer number (in a field of
// `layer_width`), the depth of the layer top and the curve's depths below
// the pile head and the ground (feet in US runs, the length unit in SI).
void Write_PY_Depth_Lines(int L, const PYNode& f, int layer_width);
// "Pile diameter" in the length unit (US) or in millimetres (SI).
void Write_PY_Diameter_Line(const PYNode& f);

// Plot records of printed curve k of `model`: Line 7 before its points, then
// Line 8 for point j.
void Write_PY_Curve_Header(ModelCode model, int k, int points);
void Write_PY_Curve_Point(ModelCode model, int j, double y, double p);
// The same for the model whose key is `key` (it must name a model).
void Write_PY_Curve_Header(std::string_view key, int k, int points);
void Write_PY_Curve_Point(std::string_view key, int j, double y, double p);

} // namespace quarn
