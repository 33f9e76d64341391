// The echo row of every p-y model. A new model adds one row here.
#include "report/soil_model_echo.hpp"

#include "common/soil_tables.hpp"

namespace quarn {

namespace {

using MC = ModelCode;
using E = EchoItem;
using S = SummaryCell;

// Columns: code, block title, the two lines of the "Soil Type" cell, rock,
// the items of the layer block, the cells of the summary rows.
constexpr SoilModelEcho kEchoes[] = {
    {MC::SoftClay, " is soft clay, p-y criteria by Matlock, 1970",
     "       Soft        ", "       Clay        ", false,
     {E::Cohesion, E::Epsilon50, E::BlankLine, E::NoteEpsilon50},
     {S::Cohesion, S::Epsilon50}},
    {MC::SoftClayJ, " is soft clay with user-defined J, p-y criteria by Matlock, 1970",
     "     Soft Clay     ", "with User-defined J", false,
     {E::Cohesion, E::Epsilon50, E::JFactor, E::BlankLine, E::NoteEpsilon50},
     {S::Cohesion, S::JFactor}},
    {MC::StiffClayFreeWater, " is stiff clay with water-induced erosion",
     "    Stiff Clay     ", "  with Free Water  ", false,
     {E::Cohesion, E::Epsilon50, E::SubgradeK, E::BlankLine, E::NoteEpsilon50, E::NoteSubgradeK},
     {S::Cohesion, S::Epsilon50, S::SubgradeK}},
    {MC::StiffClayNoWater, " is stiff clay without free water",
     "    Stiff Clay     ", "  w/o Free Water   ", false,
     {E::Cohesion, E::Epsilon50, E::BlankLine, E::NoteEpsilon50Tight},
     {S::Cohesion, S::Epsilon50}},
    {MC::StiffClayWithK, " is stiff clay with user-defined k-value",
     "  Stiff Clay w/o   ", "Free Water, using k", false,
     {E::Cohesion, E::Epsilon50, E::SubgradeK, E::BlankLine, E::NoteEpsilon50Tight, E::NoteSubgradeK},
     {S::Cohesion, S::Epsilon50, S::SubgradeK}},
    {MC::ReeseSand, " is sand, p-y criteria by Reese et al., 1974",
     "       Sand        ", "  (Reese, et al.)  ", false,
     {E::Friction, E::SubgradeK, E::BlankLine, E::NoteSubgradeK},
     {S::FrictionAngle, S::SubgradeK}},
    {MC::APISand, " is sand, p-y criteria by API RP-2A, 1987",
     "       API         ", "       Sand        ", false,
     {E::Friction, E::SubgradeK, E::BlankLine, E::NoteSubgradeK},
     {S::FrictionAngle, S::SubgradeK}},
    {MC::LiquefiedSand, " is liquefiable sand, by Rollins et al., 2004",
     "     Liquefied     ", "       Sand        ", false,
     {E::BlankLine, E::LiquefiedDepthWarning},
     {}},
    {MC::HybridLiquefiedSand, " is hybrid liquefied sand, by Franke & Rollins, 2013",
     "     Liq. Sand     ", "    Hybrid Model   ", false,
     {E::HybridLiquefiedSand},
     {S::Cohesion, S::Epsilon50, S::HybridBlowCount}},
    {MC::WeakRock, " is weak rock, p-y criteria by Reese, 1997",
     "       Weak        ", "       Rock        ", true,
     {E::RockStrength, E::RockInitialModulus, E::RQD, E::Krm, E::BlankLine},
     {S::RockStrengthFromCohesion, S::RQD, S::Krm, S::RockMassFromSubgradeK}},
    {MC::VuggyLimestone, " is strong rock (vuggy limestone)",
     "    Strong Rock    ", " (Vuggy Limestone) ", true,
     {E::RockStrength, E::BlankLine},
     {S::RockStrengthFromCohesion}},
    {MC::Piedmont, " is Piedmont residual soil",
     "     Piedmont      ", "   Residual Soil   ", false,
     {E::PiedmontTest, E::BlankLine},
     {S::PiedmontTest}},
    {MC::MassiveRock, " is massive rock, p-y criteria by Liang et al., 2009",
     "      Massive      ", "       Rock        ", true,
     {E::MassiveRock},
     {S::RockUCS, S::RockMassModulus, S::GSI, S::IntactModulus, S::HoekBrownMi, S::PoissonRatio}},
    {MC::Loess, " is loess silt",
     "       Loess       ", "                   ", false,
     {E::ConeTip, E::BlankLine},
     {S::LoessConeTip}},
    {MC::CementedSilt, " is cemented silt with cohesion and friction",
     "     Cemented      ", "       Silt        ", false,
     {E::Cohesion, E::Friction, E::Epsilon50, E::SubgradeK, E::BlankLine, E::NoteEpsilon50Tight,
      E::NoteSubgradeK},
     {S::Cohesion, S::FrictionAngle, S::Epsilon50, S::SubgradeK}},
    {MC::ElasticSubgrade, " is modelled using an elastic subgrade modulus",
     "      Elastic      ", "      Subgrade     ", false,
     {E::ElasticSubgrade, E::BlankLine},
     {S::ElasticSubgrade}},
    {MC::UserPY, " is modelled using user-specified p-y curves",
     "     User Input    ", "     p-y Curves    ", false,
     {E::BlankLine, E::UserCurves},
     {}},
    // Frozen soil has neither a block nor a "Soil Type" cell.
    {MC::FrozenSoil, nullptr, nullptr, nullptr, false, {}, {}},
};

constexpr int kNumEchoes = static_cast<int>(sizeof kEchoes / sizeof kEchoes[0]);

constexpr bool Rows_In_Code_Order() {
    for (int n = 0; n < kNumEchoes; ++n)
        if (static_cast<int>(kEchoes[n].code) != n + 1) return false;
    return true;
}
static_assert(Rows_In_Code_Order(), "the echo rows are indexed by model code");

} // namespace

const SoilModelEcho* Find_Soil_Model_Echo(int code) {
    if (code < 1 || code > kNumEchoes) return nullptr;
    return &kEchoes[code - 1];
}

const SoilModelEcho* Layer_Model_Echo(int L) {
    if (L < 1 || L > kMaxLayerEntries) return nullptr;
    return Find_Soil_Model_Echo(Layers.i_SoilLayer_py_Type(L));
}

} // namespace quarn
