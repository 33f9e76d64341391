// What the soil echo writes for each p-y model: the title of its layer
// block, the lines of its input values, its "Soil Type" cell and its cells
// of the summary table. One row per model code, as the input reader keeps
// one row per model: the soil model table (soil/py_dispatch.cpp) holds what
// a model computes, this row what its echo shows, and the echo writers read
// this row and never a model key.
#pragma once

#include "common/model_keys.hpp"

namespace quarn {

// One part of a layer block after its depths and unit weights, in order.
enum class EchoItem : unsigned char {
    End = 0,               // no more items
    Cohesion,              // undrained cohesion at the top and bottom
    Friction,              // friction angle
    Epsilon50,
    JFactor,
    SubgradeK,             // k from the layer table
    RockStrength,          // uniaxial compressive strength, from the cohesion column
    RockInitialModulus,    // initial modulus of rock, from the k columns of the layer table
    RQD,
    Krm,
    ConeTip,
    ElasticSubgrade,
    PiedmontTest,          // the field test and its two values
    HybridLiquefiedSand,   // residual strength or blow count, Epsilon-50 and the notes
    MassiveRock,           // strength, moduli, GSI, the option and the rock type
    BlankLine,
    NoteEpsilon50,         // the default note of Epsilon-50, then a blank line
    NoteEpsilon50Tight,    // the same note without the blank line
    NoteSubgradeK,         // the default note of k
    LiquefiedDepthWarning, // the depth-limit warning of the liquefied-sand criteria
    UserCurves,            // the two user p-y curves of the layer
};

// One cell of a layer's rows in the summary table; each belongs to one
// column (soil_summary.cpp).
enum class SummaryCell : unsigned char {
    End = 0,                   // no more cells
    Cohesion,                  // undrained cohesion
    FrictionAngle,
    RockUCS,                   // qu from the rock column
    RockStrengthFromCohesion,  // qu from the cohesion column
    RQD,
    Krm,
    Epsilon50,                 // "default" for a value of zero
    JFactor,
    SubgradeK,                 // kpy, "default" for a value of zero
    RockMassFromSubgradeK,     // rock mass modulus from the k columns, "default" for zero
    RockMassModulus,           // the input rock mass modulus, or "Internally Computed"
    GSI,
    PiedmontTest,              // the field test and its value
    LoessConeTip,              // "CPT" and the cone tip resistance
    HybridBlowCount,           // "(N1)60-cs" and the blow count
    ElasticSubgrade,
    IntactModulus,
    HoekBrownMi,
    PoissonRatio,
};

constexpr int kMaxEchoItems = 8;
constexpr int kMaxSummaryCells = 6;

// A row names what it sets (designated initializers); what it leaves out
// takes the value given here.
struct SoilModelEcho {
    ModelCode code = ModelCode::FrozenSoil;
    const char* title = nullptr;               // after "Layer n"; nullptr: the layer has no block
    const char* type_1 = nullptr;              // "Soil Type" cell, line 1 (nullptr: blank)
    const char* type_2 = nullptr;              // and line 2
    bool rock = false;                         // its unit weights are checked as rock's
    EchoItem items[kMaxEchoItems] = {};        // ends at the first End
    SummaryCell cells[kMaxSummaryCells] = {};  // ends at the first End
};

// The echo of model code `code`, or nullptr for a code that names no model.
const SoilModelEcho* Find_Soil_Model_Echo(int code);

// The echo of layer L's model, or nullptr.
const SoilModelEcho* Layer_Model_Echo(int L);

} // namespace quarn
