// The echo row of every p-y model. A new model adds one row here, beside
// its rows of the model table, the reader and the value checks.
#include "report/soil_model_echo.hpp"

#include "common/soil_tables.hpp"

namespace quarn {

namespace {

using MC = ModelCode;
using E = EchoItem;
using S = SummaryCell;

// One row per model code, in code order; what a row leaves out is empty
// or false (see SoilModelEcho).
constexpr SoilModelEcho kEchoes[] = {
    {.code = MC::SoftClay, .title = " is soft clay, p-y criteria by Matlock, 1970",
     .type_1 = "       Soft        ", .type_2 = "       Clay        ",
     .items = {E::Cohesion, E::Epsilon50, E::BlankLine, E::NoteEpsilon50},
     .cells = {S::Cohesion, S::Epsilon50}},
    {.code = MC::SoftClayJ,
     .title = " is soft clay with user-defined J, p-y criteria by Matlock, 1970",
     .type_1 = "     Soft Clay     ", .type_2 = "with User-defined J",
     .items = {E::Cohesion, E::Epsilon50, E::JFactor, E::BlankLine, E::NoteEpsilon50},
     .cells = {S::Cohesion, S::JFactor}},
    {.code = MC::StiffClayFreeWater, .title = " is stiff clay with water-induced erosion",
     .type_1 = "    Stiff Clay     ", .type_2 = "  with Free Water  ",
     .items = {E::Cohesion, E::Epsilon50, E::SubgradeK, E::BlankLine, E::NoteEpsilon50,
               E::NoteSubgradeK},
     .cells = {S::Cohesion, S::Epsilon50, S::SubgradeK}},
    {.code = MC::StiffClayNoWater, .title = " is stiff clay without free water",
     .type_1 = "    Stiff Clay     ", .type_2 = "  w/o Free Water   ",
     .items = {E::Cohesion, E::Epsilon50, E::BlankLine, E::NoteEpsilon50Tight},
     .cells = {S::Cohesion, S::Epsilon50}},
    {.code = MC::StiffClayWithK, .title = " is stiff clay with user-defined k-value",
     .type_1 = "  Stiff Clay w/o   ", .type_2 = "Free Water, using k",
     .items = {E::Cohesion, E::Epsilon50, E::SubgradeK, E::BlankLine, E::NoteEpsilon50Tight,
               E::NoteSubgradeK},
     .cells = {S::Cohesion, S::Epsilon50, S::SubgradeK}},
    {.code = MC::ReeseSand, .title = " is sand, p-y criteria by Reese et al., 1974",
     .type_1 = "       Sand        ", .type_2 = "  (Reese, et al.)  ",
     .items = {E::Friction, E::SubgradeK, E::BlankLine, E::NoteSubgradeK},
     .cells = {S::FrictionAngle, S::SubgradeK}},
    {.code = MC::APISand, .title = " is sand, p-y criteria by API RP-2A, 1987",
     .type_1 = "       API         ", .type_2 = "       Sand        ",
     .items = {E::Friction, E::SubgradeK, E::BlankLine, E::NoteSubgradeK},
     .cells = {S::FrictionAngle, S::SubgradeK}},
    {.code = MC::LiquefiedSand, .title = " is liquefiable sand, by Rollins et al., 2004",
     .type_1 = "     Liquefied     ", .type_2 = "       Sand        ",
     .items = {E::BlankLine, E::LiquefiedDepthWarning}},
    {.code = MC::HybridLiquefiedSand,
     .title = " is hybrid liquefied sand, by Franke & Rollins, 2013",
     .type_1 = "     Liq. Sand     ", .type_2 = "    Hybrid Model   ",
     .items = {E::HybridLiquefiedSand},
     .cells = {S::Cohesion, S::Epsilon50, S::HybridBlowCount}},
    {.code = MC::WeakRock, .title = " is weak rock, p-y criteria by Reese, 1997",
     .type_1 = "       Weak        ", .type_2 = "       Rock        ", .rock = true,
     .items = {E::RockStrength, E::RockInitialModulus, E::RQD, E::Krm, E::BlankLine},
     .cells = {S::RockStrengthFromCohesion, S::RQD, S::Krm, S::RockMassFromSubgradeK}},
    {.code = MC::VuggyLimestone, .title = " is strong rock (vuggy limestone)",
     .type_1 = "    Strong Rock    ", .type_2 = " (Vuggy Limestone) ", .rock = true,
     .items = {E::RockStrength, E::BlankLine},
     .cells = {S::RockStrengthFromCohesion}},
    {.code = MC::Piedmont, .title = " is Piedmont residual soil",
     .type_1 = "     Piedmont      ", .type_2 = "   Residual Soil   ",
     .items = {E::PiedmontTest, E::BlankLine},
     .cells = {S::PiedmontTest}},
    {.code = MC::MassiveRock, .title = " is massive rock, p-y criteria by Liang et al., 2009",
     .type_1 = "      Massive      ", .type_2 = "       Rock        ", .rock = true,
     .items = {E::MassiveRock},
     .cells = {S::RockUCS, S::RockMassModulus, S::GSI, S::IntactModulus, S::HoekBrownMi,
               S::PoissonRatio}},
    {.code = MC::Loess, .title = " is loess silt",
     .type_1 = "       Loess       ", .type_2 = "                   ",
     .items = {E::ConeTip, E::BlankLine},
     .cells = {S::LoessConeTip}},
    {.code = MC::CementedSilt, .title = " is cemented silt with cohesion and friction",
     .type_1 = "     Cemented      ", .type_2 = "       Silt        ",
     .items = {E::Cohesion, E::Friction, E::Epsilon50, E::SubgradeK, E::BlankLine,
               E::NoteEpsilon50Tight, E::NoteSubgradeK},
     .cells = {S::Cohesion, S::FrictionAngle, S::Epsilon50, S::SubgradeK}},
    {.code = MC::ElasticSubgrade, .title = " is modelled using an elastic subgrade modulus",
     .type_1 = "      Elastic      ", .type_2 = "      Subgrade     ",
     .items = {E::ElasticSubgrade, E::BlankLine},
     .cells = {S::ElasticSubgrade}},
    {.code = MC::UserPY, .title = " is modelled using user-specified p-y curves",
     .type_1 = "     User Input    ", .type_2 = "     p-y Curves    ",
     .items = {E::BlankLine, E::UserCurves}},
    // Frozen soil has neither a block nor a "Soil Type" cell.
    {.code = MC::FrozenSoil},
};

// Derived from the table, so a new row raises it. With the rows shown it is 18, and codes 1 to 18
// are the only ones Find_Soil_Model_Echo accepts.
constexpr int kNumEchoes = static_cast<int>(sizeof kEchoes / sizeof kEchoes[0]);

// Checked while compiling: row n, counted from 0, must carry model code n + 1. A missing, repeated
// or misplaced row then breaks the build instead of making Find_Soil_Model_Echo hand one model's
// echo to another model.
constexpr bool Rows_In_Code_Order() {
    for (int n = 0; n < kNumEchoes; ++n)
        if (static_cast<int>(kEchoes[n].code) != n + 1) return false;
    return true;
}
static_assert(Rows_In_Code_Order(), "the echo rows are indexed by model code");

} // namespace

// Direct lookup by position, which the check above makes valid. Code 1 gives kEchoes[0], the soft
// clay row, and code 18 gives the frozen-soil row, whose title and Soil Type lines are nullptr and
// whose items and cells begin with End. Any code below 1 or above the row count, 0 included, gives
// nullptr, which the summary writers treat as a blank Soil Type cell with no property cells.
const SoilModelEcho* Find_Soil_Model_Echo(int code) {
    if (code < 1 || code > kNumEchoes) return nullptr;
    // The table has static storage, so the returned pointer stays valid for the whole run and
    // callers never free it.
    return &kEchoes[code - 1];
}

// Two checks in turn. The layer number must lie within 1 to kMaxLayerEntries, not within the count
// of layers in use. Then the model code stored for that layer goes through Find_Soil_Model_Echo,
// so a layer whose code names no model also yields nullptr.
const SoilModelEcho* Layer_Model_Echo(int L) {
    // A layer number out of range returns here, before the layer table is read, so the table is
    // never indexed with it.
    if (L < 1 || L > kMaxLayerEntries) return nullptr;
    return Find_Soil_Model_Echo(Layers.i_SoilLayer_py_Type(L));
}

} // namespace quarn
