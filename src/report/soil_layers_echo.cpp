// "Soil and Rock Layering Information": one block per soil layer chosen by
// its p-y model, with the layer's depths and input properties at its top
// and bottom, notes on values the p-y models will compute by default, the
// depth-limit warning of the liquefied-sand criteria and the user p-y
// curves; then the unit-weight check and the summary table. Values are
// printed as read, before the unit conversion. The layers were made
// contiguous by the run stages before the echo.
#include <cmath>
#include <string>
#include <string_view>

#include "common/fixed_text.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/pile_sections.hpp"
#include "common/report_primitives.hpp"
#include "common/soil_tables.hpp"
#include "common/unit_constants.hpp"
#include "common/unit_labels.hpp"
#include "report/echo_format.hpp"
#include "report/report_writer.hpp"
#include "report/rock_types.hpp"
#include "report/soil_echo.hpp"
#include "report/soil_model_echo.hpp"

namespace quarn {

namespace {

// A short alias of the strength table Strength, whose rows come two per layer.
const SoilStrengthTable& Str = Strength;
using Column = Array<double, kMaxStrengthRows>;

// Values this close to zero count as not given.
constexpr double kNotGiven = 1e-10;

std::string With_Blank(std::string_view unit) { return Blank_Then(Trim_Right(unit)); }

// Any run that is not US customary gets the per-0.3 m label.
std::string Blow_Count_Suffix() {
    return US_Run() ? " blows/ft" : " blows/0.3 m";
}

// The top and bottom lines of a property of rows 2L-1 and 2L.
void Write_Pair(int L, const char* top_label, const char* bottom_label, const Column& col,
                const std::string& suffix) {
    // Layer L keeps its top value in row 2L-1 and its bottom value in row 2L, so layer 3 reads
    // rows 5 and 6.
    Write_Value_Line(top_label, col(2 * L - 1), suffix);
    Write_Value_Line(bottom_label, col(2 * L), suffix);
}

void Write_Pair(const char* what, int L, const Column& col, const std::string& suffix) {
    // Builds both labels from one phrase, so "Friction angle" gives "   Friction angle at top of
    // layer" and the matching bottom label.
    const std::string top = std::string("   ") + what + " at top of layer";
    const std::string bottom = std::string("   ") + what + " at bottom of layer";
    Write_Pair(L, top.c_str(), bottom.c_str(), col, suffix);
}

// Cohesion uses the pressure unit; the rock strength below uses the stress unit.
void Cohesion(int L) { Write_Pair("Undrained cohesion", L, Str.LayerCohesion, With_Blank(Units.Unit_Pressure.view())); }
// Epsilon-50 is dimensionless, so its suffix is a single blank.
void Epsilon50(int L) { Write_Pair("Epsilon-50", L, Str.LayerEpsilon50, " "); }
void Friction(int L) { Write_Pair("Friction angle", L, Str.LayerFrictionAngle, " deg."); }
// The column is passed in because RockStrength items read LayerCohesion, while massive rock reads
// LayerRockUCS.
void Rock_Strength(int L, const Column& col) {
    Write_Pair("Uniaxial compressive strength", L, col, With_Blank(Units.Unit_Stress.view()));
}

// k at the top and bottom, from the layer table.
void Layer_Moduli(int L, const char* what, std::string_view unit) {
    // Unlike Write_Pair, this reads the per-layer top and bottom fields of the layer table, not
    // two rows of the strength table.
    const std::string top = std::string("   ") + what + " at top of layer";
    const std::string bottom = std::string("   ") + what + " at bottom of layer";
    Write_Value_Line(top, Layers.LayerSubgradeKTop(L), With_Blank(unit));
    Write_Value_Line(bottom, Layers.LayerSubgradeKBottom(L), With_Blank(unit));
}
void Subgrade_K(int L) { Layer_Moduli(L, "Subgrade k", Units.Unit_Subgrade_Modulus.view()); }

// The default notes: Epsilon-50 looks at the top row only, k needs both
// values missing.
void Note_Epsilon50(int L, bool empty_line_after) {
    // Only the top row is tested: a top value of 0.0 gives the note, while 0.005 does not,
    // whatever the bottom row holds.
    if (!(std::fabs(Str.LayerEpsilon50(2 * L - 1)) <= kNotGiven)) return;  // not a number: no note
    Unit6.Line("   NOTE: Default values for Epsilon-50 will be computed for this layer.");
    if (empty_line_after) Unit6.End_Line();
}
void Note_Subgrade_K(int L) {
    // Both ends must be missing, so a top of 0 with a bottom of 50 gives no note.
    if (std::fabs(Layers.LayerSubgradeKTop(L)) <= kNotGiven &&
        std::fabs(Layers.LayerSubgradeKBottom(L)) <= kNotGiven)
        Unit6.Line("   NOTE: Default values for subgrade k will be computed for this layer.");
}

// The warning on a liquefied-sand layer whose bottom lies deeper below the
// ground than its criteria are recommended for (judged, and registered, by
// the input stage).
void Liquefied_Depth_Warning(int L, bool hybrid) {
    if (!Layers.b_LiquefiedTooDeep(L)) return;
    // The three variants differ only in wording and line breaks; each one ends with the blank line
    // below.
    if (hybrid) {
        Unit6.Line("   Warning: The depth of this layer is deeper than the recommended depth ");
        Unit6.Line("             limit for using the p-y criteria for liquefied sand.");
        Unit6.End_Line();
        Unit6.Line("   See \"Limits and derived values of liquefied sand\" in the input guide ");
        Unit6.Line("   (docs/input-format.md) for the limitations on the use of the hybrid ");
        Unit6.Line("   liquefied sand model.");
    } else if (US_Run()) {
        Unit6.Line("   Warning : The depth of this layer is deeper than the recommended depth limit ");
        Unit6.Line("             for using the p-y criteria for liquefied sand.");
        Unit6.End_Line();
        Unit6.Line("   See \"Limits and derived values of liquefied sand\" in the input guide ");
        Unit6.Line("   (docs/input-format.md) for the limitations on the use of the liquefied sand criteria.");
    } else {
        Unit6.Line("   Warning : The depth of this layer is deeper than the recommended depth ");
        Unit6.Line("             limit for using the p-y criteria for liquefied sand.");
        Unit6.End_Line();
        Unit6.Line("   See \"Limits and derived values of liquefied sand\" in the input guide ");
        Unit6.Line("   (docs/input-format.md) for the limitations on the use of the liquefied ");
        Unit6.Line("   sand criteria.");
    }
    Unit6.End_Line();
}

void Hybrid_Liquefied_Sand(int L) {
    const int t = 2 * L - 1;
    const int b = 2 * L;
    // A residual strength that is not a number counts as given.
    if (Str.LayerResidualStrength(t) != 0.0 || Str.LayerResidualStrength(b) != 0.0)
        Write_Pair("Residual Strength", L, Str.LayerResidualStrength,
                   With_Blank(Units.Unit_Pressure.view()));
    else
        Write_Pair("SPT (N1)60-cs", L, Str.LayerSPT, Blow_Count_Suffix());
    // Epsilon-50 is echoed whichever strength pair was shown above it.
    Epsilon50(L);
    Unit6.End_Line();
    Liquefied_Depth_Warning(L, true);
    // This note needs both the top and bottom blow counts to be zero or negative.
    if (Str.LayerSPT(t) <= 0.0 && Str.LayerSPT(b) <= 0.0) {
        Unit6.Line("   Note:  Values of zero were input for SPT (N1)60-cs for this sand layer.");
        Unit6.Line("          so values of residual strength and epsilon-50 will be computed ");
        Unit6.Line("          from the correlations given in the input guide (docs/input-format.md, ");
        Unit6.Line("          \"Limits and derived values of liquefied sand\"). ");
        Unit6.End_Line();
    }
    // This note needs all four values to be positive.
    if (Str.LayerSPT(t) > 0.0 && Str.LayerSPT(b) > 0.0 && Str.LayerResidualStrength(t) > 0.0 &&
        Str.LayerResidualStrength(b) > 0.0) {
        Unit6.Line("   Note:  Non-zero values were input for both SPT blowcount and residual ");
        Unit6.Line("          shear strength. In this case, the input values for residual shear ");
        Unit6.Line("          will be used in lieu of the values of SPT blowcount in computation ");
        Unit6.Line("          of the hybrid p-y curves for the liquefied sand. ");
        Unit6.End_Line();
    }
    // Only the top row of epsilon-50 is tested.
    if (Str.LayerEpsilon50(t) > 0.0) {
        Unit6.Line("   Note:  Non-zero values were input for epsilon-50. In this case, the input ");
        Unit6.Line("          values of epsilon-50 will be used in lieu of SPT blowcount when ");
        Unit6.Line("          computing the hybrid p-y curves for liquefied sand. ");
        Unit6.End_Line();
    }
}

void Piedmont(int L) {
    const std::string stress = With_Blank(Units.Unit_Stress.view());
    // The field test type is read from the top row. Codes 1 to 4 pick the test; any other code
    // writes nothing for this item.
    switch (Str.i_LayerFieldTestType(2 * L - 1)) {
    case 1:
        Unit6.Line("   The type of field test is the Standard Penetration Test (SPT)");
        Write_Pair("SPT N60", L, Str.LayerSPT, Blow_Count_Suffix());
        break;
    case 2:
        Unit6.Line("   The type of field test is the Cone Penetration Test (CPT)");
        Write_Pair("Cone tip resistance", L, Str.LayerConeTip, stress);
        break;
    case 3:
        Unit6.Line("   The type of field test is the Dilatometer Test (DMT)");
        Write_Pair("Dilatometer modulus", L, Str.LayerDilatometerModulus, stress);
        break;
    case 4:
        Unit6.Line("   The type of field test is the Pressuremeter Test (DMT)");
        Write_Pair("Pressuremeter modulus", L, Str.LayerPressuremeterModulus, stress);
        break;
    default:
        break;
    }
}

void Massive_Rock(int L) {
    const std::string stress = With_Blank(Units.Unit_Stress.view());
    Rock_Strength(L, Str.LayerRockUCS);
    // Poisson's ratio has no unit.
    Write_Pair("Poisson's ratio", L, Str.LayerPoissonRatio, "");
    Write_Pair(L, "   Option 1: Intact rock modulus at top of layer",
               "             Intact rock modulus at bottom of layer", Str.LayerIntactModulus, stress);
    // The Geologic Strength Index is read from the top row only.
    Write_Value_Line("   Option 1: Geologic Strength Index for layer ", Str.LayerGSI(2 * L - 1), "");
    Write_Pair(L, "   Option 2: Rock mass modulus at top of layer",
               "             Rock mass modulus at bottom of layer", Str.LayerRockMassModulus, stress);
    // A rock mass modulus in the top row that is zero or negative selects Option 1; any positive
    // value selects Option 2.
    if (Str.LayerRockMassModulus(2 * L - 1) <= 0.0) {
        Unit6.Line("   Option 1 will be used to compute values of rock mass modulus for the p-y curve ");
        Unit6.Line("            in massive rock.");
    } else {
        Unit6.Line("   Option 2 will use the input value of rock mass modulus to compute the p-y curve ");
        Unit6.Line("            in massive rock.");
    }
    const int code = Str.i_LayerRockType(2 * L - 1);
    // A known code prints its rock type line. Separately, a layer flagged by the input stage gets
    // the error box.
    if (Is_Rock_Type(code)) Unit6.Line(Rock_Type_Line(code));
    if (Layers.b_RockTypeUnknown(L)) Write_Rock_Type_Error(L);
    Unit6.End_Line();
}

void User_Curve_Heads() {
    Unit6.Line("Point                y                     p     ");
    // A run that is neither US customary nor SI gets no unit line.
    if (US_Run())
        Unit6.Line(" No.              inches                lb/inch  ");
    else if (SI_Run())
        Unit6.Line(" No.              meters                  kN/m   ");
    Unit6.Line("-----          ------------          ------------");
}

// Curve c is a strength-table row, so each layer passes its rows 2L-1 and 2L.
void User_Curve_Rows(int c) {
    for (int k = 1; k <= UserPY.Num_UserPYPoints(c); ++k) {
        Write_Integer_In_Width(k, 3);
        Write_PY_Row_Prefix(12);
        Write_Real_In_Width(UserPY.UserPYCurveY(c, k), 12);
        Write_PY_Row_Prefix(10);
        Write_Real_In_Width(UserPY.UserPYCurveP(c, k), 12);
        Write_Blank_Line();
    }
}

void User_Curves(int L) {
    const std::string_view unit = Units.Unit_Length_Large.view();
    const int top = 2 * L - 1;
    const int bottom = 2 * L;
    Unit6.End_Line();
    Unit6.End_Line();
    // Entry 0 of a curve's p column holds the curve's depth; points are numbered from 1.
    Unit6.Line("User-specified p-y curve at top of layer ", I0(L), " at depth = ",
               Left_Adjusted(F(UserPY.UserPYCurveP(top, 0), 15, 4), Unit6), " ", unit);
    Unit6.End_Line();
    User_Curve_Heads();
    User_Curve_Rows(top);
    Unit6.End_Line();
    Unit6.Line("User-specified p-y curve at bottom of layer ", I0(L), " at depth = ",
               F0(UserPY.UserPYCurveP(bottom, 0), 4), " ", unit);
    Unit6.End_Line();
    User_Curve_Heads();
    User_Curve_Rows(bottom);
    Unit6.End_Line();
}

// One item of a layer block.
void Write_Echo_Item(EchoItem item, int L) {
    // Each case writes one item of a layer block.
    switch (item) {
    case EchoItem::End: break;
    case EchoItem::Cohesion: Cohesion(L); break;
    case EchoItem::Friction: Friction(L); break;
    case EchoItem::Epsilon50: Epsilon50(L); break;
    case EchoItem::JFactor: Write_Pair("p-y J factor", L, Str.LayerJFactor, " "); break;
    case EchoItem::SubgradeK: Subgrade_K(L); break;
    case EchoItem::RockStrength: Rock_Strength(L, Str.LayerCohesion); break;
    case EchoItem::RockInitialModulus:
        Layer_Moduli(L, "Initial modulus of rock", Units.Unit_Stress.view());
        break;
    case EchoItem::RQD: Write_Pair("RQD of rock", L, Str.LayerRQD, " %"); break;
    case EchoItem::Krm: Write_Pair("k rm of rock", L, Str.LayerKrm, ""); break;
    case EchoItem::ConeTip:
        Write_Pair("Cone tip resistance", L, Str.LayerConeTip, With_Blank(Units.Unit_Stress.view()));
        break;
    case EchoItem::ElasticSubgrade:
        Write_Pair("Elastic subgrade", L, Str.LayerElasticSubgrade,
                   With_Blank(Units.Unit_Subgrade_Modulus.view()));
        break;
    case EchoItem::PiedmontTest: Piedmont(L); break;
    case EchoItem::HybridLiquefiedSand: Hybrid_Liquefied_Sand(L); break;
    case EchoItem::MassiveRock: Massive_Rock(L); break;
    case EchoItem::BlankLine: Unit6.End_Line(); break;
    // The tight variant omits the blank line after the note.
    case EchoItem::NoteEpsilon50: Note_Epsilon50(L, true); break;
    case EchoItem::NoteEpsilon50Tight: Note_Epsilon50(L, false); break;
    case EchoItem::NoteSubgradeK: Note_Subgrade_K(L); break;
    case EchoItem::LiquefiedDepthWarning: Liquefied_Depth_Warning(L, false); break;
    case EchoItem::UserCurves: User_Curves(L); break;
    }
}

// The warning on a layer that holds fewer than two nodes (judged, and
// registered, by the input stage).
void Thin_Layer_Warning(int L) {
    // A need of zero means the input stage found at least two nodes in the layer, and no warning
    // is written.
    const int need = Layers.i_LayerIncrementsNeeded(L);
    if (need == 0) return;
    const int nodes = Layers.i_LayerNodes(L);
    // Chooses "node" or "nodes" by count, so one node reads "holds 1 node of the pile".
    Unit6.Line("   Warning: This layer holds ", I0(nodes), nodes == 1 ? " node" : " nodes",
               " of the pile at ", I0(Opt.Num_Pile_Increments), " increments;");
    Unit6.Line("            at least ", I0(need), " increments give it two nodes.");
}

// The title, the four lines every block starts with, then the items of the
// model's echo row. False for a layer whose model has no block.
bool Write_Layer_Block(int L) {
    // A layer with no echo entry or no title gets no block, and the caller then writes no blank
    // line for it.
    const SoilModelEcho* m = Layer_Model_Echo(L);
    if (m == nullptr || m->title == nullptr) return false;

    const std::string large = With_Blank(Units.Unit_Length_Large.view());
    const std::string weight = With_Blank(Units.Unit_Unit_Weight.view());
    Unit6.Line("Layer ", I0(L), m->title);
    Unit6.End_Line();
    Write_Value_Line("   Distance from top of pile to top of layer", Layers.XLayerTop(L), large);
    Write_Value_Line("   Distance from top of pile to bottom of layer", Layers.XLayerBottom(L), large);
    Write_Pair(L, "   Effective unit weight at top of layer", "   Effective unit weight at bottom of layer",
               Str.LayerUnitWeight, weight);
    // Items are written in row order until the End marker or the end of the row.
    for (const EchoItem item : m->items) {
        if (item == EchoItem::End) break;
        Write_Echo_Item(item, L);
    }
    // The thin-layer warning closes the block, after all the items.
    Thin_Layer_Warning(L);
    return true;
}

} // namespace

// Layers with no echo entry count as not rock.
bool Is_Rock_Layer(int L) {
    const SoilModelEcho* m = Layer_Model_Echo(L);
    return m != nullptr && m->rock;
}

void Write_Soil_Layers() {
    const int n = Layers.i_Number_of_Layers;
    // Rules of 80 dashes frame the title, which T(24) centres.
    Unit6.Line(std::string(80, '-'));
    Unit6.Line(T(24), "Soil and Rock Layering Information");
    Unit6.Line(std::string(80, '-'));
    Unit6.End_Line();
    Unit6.Line("The soil profile is modelled using ", I0(n), " layers");
    Unit6.End_Line();
    for (int L = 1; L <= n; ++L)
        if (Write_Layer_Block(L)) Unit6.End_Line();
    // Without layers there is no lowest layer to measure.
    if (n >= 1) {
        // Measures the bottom of the last layer past the pile tip: a bottom at 60 with a 50 pile
        // gives 10. The value is negative when the layers end above the tip.
        Unit6.Line(" (Depth of the lowest soil layer extends ",
                   Left_Adjusted(F(Layers.XLayerBottom(n) - Sections.PileLength, 15, 3), Unit6),
                   " ", Units.Unit_Length_Large.trimmed(), " below the pile tip)");
        Unit6.End_Line();
    }
    // The unit-weight checks run after all layer blocks. The summary table is then skipped in
    // narrow reports.
    Check_Soil_Unit_Weights();
    if (!Opt.b_Narrow_Report) Write_Soil_Property_Summary();
    Unit6.End_Line();
}

} // namespace quarn
