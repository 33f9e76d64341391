// Lookups in the soil strength profile. They run for every node of every
// layer in every iteration: linear scans of at most 80 rows, no allocation,
// no output on the normal path. Their answers are kept per solve (see
// common/depth_memo.hpp).
#include "soil/soil_lookups.hpp"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/control_tables.hpp"
#include "common/depth_memo.hpp"
#include "common/error_numbers.hpp"
#include "common/error_state.hpp"
#include "common/message_box.hpp"
#include "common/model_keys.hpp"
#include "common/node_arrays.hpp"
#include "common/node_layers.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/pile_sections.hpp"
#include "common/py_frame.hpp"
#include "common/soil_tables.hpp"
#include "common/unit_constants.hpp"
#include "common/unit_labels.hpp"
#include "soil/py_dispatch.hpp"

namespace quarn {

namespace {

// Depths closer than this (length of computation) are one depth.
constexpr double kSameDepth = 1e-6;
// A column value below this counts as not given at an interface.
constexpr double kNotGiven = 1e-20;

using Column = Array<double, kMaxStrengthRows>;

// The count read into the table is clamped to kMaxStrengthRows so no scan indexes past the column
// arrays. A count of zero or less lets every loop from row 2 end at once.
int Rows() {
    const int n = Strength.Num_StrengthRows;
    return n < kMaxStrengthRows ? n : kMaxStrengthRows;
}
// Unit weight rows are counted apart from the strength rows and pair with LayerUnitWeightDepth,
// not LayerPointDepth, so they take their own clamp.
int Unit_Weight_Rows() {
    const int n = Strength.Num_UnitWeightRows;
    return n < kMaxStrengthRows ? n : kMaxStrengthRows;
}
// Rows are numbered from 1. A layer L owns rows 2L-1 (top) and 2L (bottom), so an interface shows
// as two rows at one depth.
double Depth(int r) { return Strength.LayerPointDepth(r); }

// Straight line through (x1, y1) and (x2, y2). For example x = 5 between (0, 2) and (10, 4) gives
// 2 + 5 * 2 / 10 = 3. The caller must keep x2 different from x1, as nothing here guards the
// division.
double Interpolate(double x, double x1, double x2, double y1, double y2) {
    return y1 + (x - x1) * (y2 - y1) / (x2 - x1);
}

// The same between two depths of the profile, x below x1 by the rule of a
// depth on a node.
double Interpolate_Depth(double x, double x1, double x2, double y1, double y2) {
    return y1 + Depth_From(x, x1) * (y2 - y1) / (x2 - x1);
}

std::string_view Length_Label() { return Units.Unit_Length.trimmed(); }
// Logical values are printed as T or F in the runtime error listings.
const char* Flag(bool b) { return b ? "T" : "F"; }

// The box on the report and then on the runtime message file.
template <class Box>
void Both_Units(const Box& box) {
    // The report gets the box first, then the message file. Both have it before the caller stops
    // the run.
    box(Unit6);
    box(Unit8);
}

// Keeps every read of the layer table within 1..kMaxLayerEntries, including the neighbours named
// in error listings.
bool Layer_In_Table(int L) { return L >= 1 && L <= kMaxLayerEntries; }

// Code 0 for a layer outside the table, so listings that name layer r/2 + 1 past the end still
// print a number.
int Model_Code(int L) { return Layer_In_Table(L) ? Layers.i_SoilLayer_py_Type(L) : 0; }

std::string_view Model_Key(int L) {
    const int code = Model_Code(L);
    // A code outside the key table, such as 0 for an unset layer, prints no key instead of
    // indexing out of range.
    if (code < 1 || code > kNumSoilModelKeys) return "";
    return Keys.SoilModelKeys(code).trimmed();
}

// The class of layer L at an interface whose strength row holds
// `strength_at_interface`.
SoilClass Class_Of(int L, double strength_at_interface) {
    const SoilClass c = Layer_Soil_Class(L);
    // Layers of this class take their class from the strength row at this interface: a positive
    // strength makes them cohesive, zero or less cohesionless.
    if (c != kCohesiveWhereStrength) return c;
    return strength_at_interface > 0.0 ? kCohesive : kCohesionless;
}

// The two lookups of the strength profile: fn_c over LayerCohesion, and
// the compressive strength of massive rock over LayerRockUCS. They share the
// row search, the interface test and the layer classes; their messages and
// their rules where two layers meet differ.
enum class Profile { kStrength, kRockUCS };

void Raise_Error_5(Profile which, double x) {
    // The deepest depth is that of the last row, or 0 when the profile has no rows, so the message
    // never reads row 0.
    const int N = Rows();
    const double deepest = N >= 1 ? Depth(N) : 0.0;
    if (which == Profile::kStrength) {
        Both_Units([&](OutputUnit& u) {
            u.Line(Input_Error_Title(kInputErrorStrengthDepth));
            u.End_Line();
            u.Line("An error was detected that is related to an incompatibility between ");
            u.Line("the input data defining pile embedment depth and values of shear ");
            u.Line("strength of soil versus depth.");
            u.End_Line();
            u.Line("Problem:  The value for a pile station depth is ", F0(x, 4), " ", Length_Label());
            u.Line("          This depth is below the deepest extent of the input curve for ");
            u.Line("          shear strength of soil versus depth at ", F0(deepest, 4), " ", Length_Label());
            u.End_Line();
            u.Line("Solution: Please revise the input data by either extending the ");
            u.Line("          maximum depth for shear strength of soil or shorten the ");
            u.Line("          pile to be entirely within the defined soil layers.");
            u.End_Line();
        });
    } else {
        // The rock text differs by file, so each unit is written in turn with `report` choosing
        // the wording. The report comes first, as in Both_Units.
        for (OutputUnit* u : {&Unit6, &Unit8}) {
            const bool report = u == &Unit6;
            u->Line(Input_Error_Title(kInputErrorStrengthDepth));
            u->End_Line();
            if (report) {
                u->Line("An error was detected that is related to an incompatibility between ");
                u->Line("the input data defining pile embedment depth and values of uniaxial ");
                u->Line("compressive strength of rock versus depth.");
            } else {
                u->Line("An error was detected that is related to an incompatibility ");
                u->Line("between the input data defining pile embedment depth and rock ");
                u->Line("uniaxial compressive strength values versus depth.");
            }
            u->End_Line();
            u->Line("Problem:  The value for a pile station depth is ", F0(x, 4), " ", Length_Label());
            u->Line("This depth is below the deepest extent of the input curve for ");
            u->Line("uniaxial compressive strength versus depth at ", F0(deepest, 4), " ", Length_Label());
            u->End_Line();
            if (report) {
                u->Line("Solution:  Please revise the input data by either extending the ");
                u->Line("maximum depth for uniaxial compressive strength or shorten the ");
            } else {
                u->Line("Solution:  Please revise the input data by either extending ");
                u->Line("the maximum depth for uniaxial compressive strength or shorten the ");
            }
            u->Line("pile to be entirely within the defined soil layers.");
            u->End_Line();
        }
    }
    Stop_On_Input_Error(kInputErrorStrengthDepth);
}

void Raise_Error_60(Profile which, double x) {
    // Reached when rows r-1 and r bound a non-interface interval of zero or negative thickness.
    // Only the wording and layout of the message depend on the profile.
    const bool rock = which == Profile::kRockUCS;
    Both_Units([&](OutputUnit& u) {
        u.Line(Input_Error_Title(kInputErrorSoilDepthIncrement));
        u.End_Line();
        u.Line("An error was found in the strength of soil input data when interpolating ");
        u.Line("to obtain values of cohesion or uniaxial compressive strength.");
        u.End_Line();
        u.Line("Problem:  The depth increment between the upper and lower soil depths in a ");
        if (rock) {
            u.Line("layer is zero. The depth of computation is ", F0(x, 3));
        } else {
            u.Line("          layer is zero. The depth of computation is ", F0(x, 3), " ", Length_Label());
        }
        u.End_Line();
        if (rock) {
            u.Line("Solution:  Examine the program output file to find the depth in question");
            u.Line("and correct the soil layer depth values. ");
        } else {
            u.Line("Solution: Examine the program output file to find the depth in question");
            u.Line("          and correct the soil layer depth values. ");
        }
        u.End_Line();
    });
    Stop_On_Input_Error(kInputErrorSoilDepthIncrement);
}

// A pair of layer classes that no rule of the lookup covers.
void Raise_Error_30(Profile which, double x, int r, SoilClass above, SoilClass below, int k,
                    bool at_tip) {
    // Goes to the report only. JBOT is the row found below x; r / 2 and r / 2 + 1 turn it into
    // layer numbers by the two-rows-per-layer rule, e.g. r = 4 gives layers 2 and 3.
    OutputUnit& u = Unit6;
    u.End_Line();
    u.End_Line();
    u.Line(" ***** Runtime Error No. ", I0(kRuntimeErrorSoilLookup), " *****");
    u.End_Line();
    if (which == Profile::kStrength) {
        u.Line("Error in fn_c, please report by email to the maintainers of Quarn");
        u.End_Line();
        u.Line("X depth value for f(c) = ", F(x, 6, 2), " inches = ", F(x / kInchesPerFoot, 6, 2), " ft");
        u.Line("Soil types: 1 = cohesive, 2 = cohesionless, 3 = rock, 4 = user input p-y curve)");
        u.Line("Soil type above        = ", I0(above), " ", Model_Key(k));
        u.Line("Soil type below        = ", I0(below), " ", Model_Key(k + 1));
        u.Line("cohesionless           = ", I0(kCohesionless));
        u.Line("cohesive               = ", I0(kCohesive));
        u.Line("JBOT index             = ", I0(r), " = index number of strength value below depth in question");
        u.Line("At tip condition       = ", Flag(at_tip), ", T = true, F = false");
        u.Line("i_SoilLayer_py_Type(JBOT/2)   = ", I0(Model_Code(r / 2)));
        u.Line("i_SoilLayer_py_Type(JBOT/2+1) = ", I0(Model_Code(r / 2 + 1)));
    } else {
        u.Line(" Error in fn_HB_qu_at_Depth_X, please report this error and your data file by email to ",
               "the maintainers of Quarn");
        u.End_Line();
        u.Line(" X value for f(qu) = ", ES(x, 15, 7));
        u.Line(" Soil types: 1 = cohesive, 2 = cohesionless, 3 = rock, 4= user input)");
        u.Line(" Soil type above        = ", I0(above));
        u.Line(" Soil type below        = ", I0(below));
        u.Line(" cohesionless           = ", I0(kCohesionless));
        u.Line(" cohesive               = ", I0(kCohesive));
        u.Line(" JBOT index             = ", I0(r), " = index number of strength value below depth in question");
        u.Line(" At tip condition       = ", Flag(at_tip), ", T = true, F = false");
        u.Line(" i_SoilLayer_py_Type(JBOT/2)          = ", I0(Model_Code(r / 2)));
        u.Line(" i_SoilLayer_py_Type(JBOT/2+1)        = ", I0(Model_Code(r / 2 + 1)));
    }
    Stop_On_Runtime_Error(kRuntimeErrorSoilLookup);
}

// The interface rows of the profile and the layer table disagree.
void Raise_Internal_Error(Profile which, double x, int k, bool at_tip) {
    // A layer outside the table prints a distance of 0 rather than reading the table out of range.
    const auto distance = [](double v, int L, bool bottom) {
        if (!Layer_In_Table(L)) return 0.0;
        return std::fabs(v - (bottom ? Layers.XLayerBottom(L) : Layers.XLayerTop(L)));
    };
    const bool rock = which == Profile::kRockUCS;
    OutputUnit& u = Unit6;
    u.End_Line();
    u.End_Line();
    u.Line("Internal error in function C (undrained shear strength)");
    u.Line("The layer interface cannot be located");
    u.Line("Please contact the maintainers of Quarn for support");
    u.End_Line();
    u.Line("Elevation             = ", ES(x, 15, 7));
    // Only the interface path of Profile_At leads here, so the interface flag is printed true and
    // the middle flag false.
    u.Line(rock ? "b_XElevAtLayerInterface         = " : "b_AtInterface         = ", Flag(true));
    u.Line(rock ? "b_XElevInPileMiddle            = " : "b_InMiddle            = ", Flag(false));
    u.Line(rock ? "b_XElevAtPileTip               = " : "b_AtTip               = ", Flag(at_tip));
    u.Line("b_AtNode              = ", Flag(PYFrame.b_AtNode));
    u.Line("Layer index above     = ", I0(k));
    u.Line("Layer index below     = ", I0(k + 1));
    u.Line("DABS(X-XLayerBottom(KTOP))    = ", ES(distance(x, k, true), 15, 7));
    u.Line("DABS(X-XLayerTop(KBOT))    = ", ES(distance(x, k + 1, false), 15, 7));
    Stop_On_Error(Runtime_Error_Code(kInternalErrorResult), kInternalErrorResult);
}

// Strength at an interface between layer k (rows up to r) and k + 1 (from
// row r + 1), by the classes of the two; false when no rule covers them.
bool Strength_At_Interface(int k, int r, double& value) {
    // Row r is the bottom row of layer k and row r + 1 the top row of layer k + 1; Profile_At
    // calls this only when both lie at x. Each class is judged from its own row, so a
    // cohesive-where-strength layer may class differently above and below.
    const Column& c = Strength.LayerCohesion;
    const double ca = c(r);      // bottom of the layer above
    const double cb = c(r + 1);  // top of the layer below
    const SoilClass above = Class_Of(k, ca);
    const SoilClass below = Class_Of(k + 1, cb);
    // Between clay and rock the clay keeps its strength and gains half the
    // rock's: the rock strength would otherwise dominate the mean.
    switch (above) {
    case kCohesive:
        switch (below) {
        case kCohesive: value = (ca + cb) / 2.0; return true;
        case kCohesionless: value = ca; return true;
        // For example clay ca = 100 over rock cb = 1000 gives (200 + 1000) / 2 = 600, which is ca
        // + cb / 2.
        case kRock: value = (2.0 * ca + cb) / 2.0; return true;
        case kUserCurve:
        case kElasticSubgrade: value = ca; return true;
        case kNone:
        case kCohesiveWhereStrength: return false;
        }
        return false;
    case kCohesionless:
        // A sand layer above passes on the strength of clay or rock below. Two cohesionless layers
        // meet at zero strength, and any other class below has no rule.
        if (below == kCohesive || below == kRock) value = cb;
        else if (below == kCohesionless) value = 0.0;
        else return false;
        return true;
    case kRock:
        switch (below) {
        // The mirror of clay over rock: the clay below keeps its own value and gains half the
        // rock's.
        case kCohesive: value = (ca + 2.0 * cb) / 2.0; return true;
        case kCohesionless: value = ca; return true;
        case kRock: value = (ca + cb) / 2.0; return true;
        case kUserCurve:
        case kElasticSubgrade: value = ca; return true;
        case kNone:
        case kCohesiveWhereStrength: return false;
        }
        return false;
    case kUserCurve:
    case kElasticSubgrade:
        // User curves and elastic subgrade above are ruled only against clay or rock below, whose
        // top value is taken.
        if (below == kCohesive || below == kRock) {
            value = cb;
            return true;
        }
        return false;
    case kNone:
    case kCohesiveWhereStrength:
        return false;
    }
    return false;
}

// Compressive strength of massive rock at an interface: beside clay the
// clay's strength and half the rock's, between two rocks their mean, and
// beside any other layer the rock's own value (frozen soil, Piedmont soil
// and hybrid liquefied sand included: a legal profile, which the lookup's
// runtime error 30 would stop). Only an interface without rock has no rule.
bool Rock_UCS_At_Interface(int k, int r, double& value) {
    // Cohesion and compressive strength are mixed in the clay-and-rock rule. Rock qu(r) = 2000
    // over clay with c(r + 1) = 50 gives (100 + 2000) * 0.5 = 1050.
    const Column& c = Strength.LayerCohesion;
    const Column& qu = Strength.LayerRockUCS;
    const SoilClass above = Class_Of(k, c(r));
    const SoilClass below = Class_Of(k + 1, c(r + 1));
    if (above == kRock) {
        if (below == kCohesive) value = (2.0 * c(r + 1) + qu(r)) * 0.5;
        else if (below == kRock) value = (qu(r) + qu(r + 1)) * 0.5;
        else value = qu(r);
        return true;
    }
    // With no rock above, only rock below has a rule. Clay above gains half the rock's strength as
    // in the case above, and any other class gives the rock's own value.
    if (below == kRock) {
        value = above == kCohesive ? (2.0 * c(r) + qu(r + 1)) * 0.5 : qu(r + 1);
        return true;
    }
    return false;
}

// Column `which` of the profile at x: linear within a layer, the last row
// at the bottom of the data, the interface rules where two layers meet.
// Sets b_AtNode.
double Profile_At(Profile which, double x) {
    // b_AtNode is set before any error is raised, so it reflects this x even when the lookup
    // stops.
    const Column& v = which == Profile::kStrength ? Strength.LayerCohesion : Strength.LayerRockUCS;
    const int N = Rows();

    // Only rows 2..N-1 can mark an interface. Row 1 is the top of the profile and row N its
    // bottom, which is handled by the exact-bottom test below.
    bool at_interface = false;
    for (int r = 2; r <= N - 1; ++r)
        if (std::fabs(x - Depth(r)) <= kSameDepth) at_interface = true;
    PYFrame.b_AtNode = at_interface;

    // The first row from 2 whose depth reaches x within kSameDepth. At a pair of interface rows
    // this picks the upper one, the bottom of the layer above, which the tip and interface rules
    // rely on. A depth above row 1 still picks row 2.
    int r = 0;
    for (int k = 2; k <= N; ++k) {
        if (Depth(k) + kSameDepth >= x) {
            r = k;
            break;
        }
    }
    if (r == 0) {
        Raise_Error_5(which, x);
        return 0.0;
    }
    // A depth on the last row takes that row directly, even if it lies within tolerance of an
    // interface row.
    if (std::fabs(x - Depth(N)) <= kSameDepth) return v(N);

    if (!at_interface) {
        // Inside a layer the value runs linearly between rows r-1 and r. Equal depths there can
        // only be a bad profile, since interface pairs were caught above.
        const double dz = Depth(r) - Depth(r - 1);
        if (dz <= 0.0) {
            Raise_Error_60(which, x);
            return 0.0;
        }
        return Interpolate_Depth(x, Depth(r - 1), Depth(r), v(r - 1), v(r));
    }

    // The layer count is clamped like the row count. The search needs layer L's bottom and layer L
    // + 1's top both within kSameDepth of x, and the first such pair wins.
    const int layers = Layers.i_Number_of_Layers < kMaxSoilLayers ? Layers.i_Number_of_Layers
                                                                  : kMaxSoilLayers;
    // At the pile tip nothing lies below, so the layer beneath the interface must not enter the
    // value.
    const bool at_tip = Same_Depth(x, Sections.PileLength);
    int k = 0;
    for (int L = 1; L <= layers - 1; ++L) {
        if (std::fabs(x - Layers.XLayerBottom(L)) < kSameDepth &&
            std::fabs(x - Layers.XLayerTop(L + 1)) < kSameDepth) {
            k = L;
            break;
        }
    }
    if (k == 0) {
        Raise_Internal_Error(which, x, layers - 1, at_tip);
        return 0.0;
    }
    if (at_tip) return v(r);  // the upper layer's bottom value

    double value = 0.0;
    // Each profile has its own interface rules. A pair of classes neither covers falls through to
    // runtime error 30 with both classes shown.
    const bool ruled = which == Profile::kStrength ? Strength_At_Interface(k, r, value)
                                                   : Rock_UCS_At_Interface(k, r, value);
    if (ruled) return value;
    const Column& c = Strength.LayerCohesion;
    Raise_Error_30(which, x, r, Class_Of(k, c(r)), Class_Of(k + 1, c(r + 1)), k, at_tip);
    return 0.0;
}

// What a column lookup found below the deepest row.
struct ColumnRead {
    // The value is meaningful only when `below` is false. `below` is true when x lies deeper than
    // every row from 2 to N.
    double value = 0.0;
    bool below = false;
};

// Column v at x: exact depths take their row, an interface row pair takes
// the given value of the two (or their mean), at the pile tip with
// `tip_rule` the upper layer's value; elsewhere linear between the rows.
ColumnRead Column_At(const Column& v, double x, bool tip_rule) {
    const int N = Rows();
    int r = 0;
    // A node within a rounding step of a row stands on it (the one rule of
    // depths on nodes), at the bottom of the data too.
    for (int k = 2; k <= N; ++k) {
        if (!Depth_Above(Depth(k), x)) {
            r = k;
            break;
        }
    }
    if (r == 0) return {0.0, true};
    // The exact-bottom test comes before the pair test, so the last row never looks for a partner.
    if (Same_Depth(x, Depth(N))) return {v(N), false};
    if (Same_Depth(x, Depth(r))) {
        // A pair is two rows at exactly the same depth. A value under kNotGiven counts as absent:
        // va = 0 and vb = 30 give 30, while va = 20 and vb = 30 give their mean 25.
        if (r < N && Depth(r + 1) == Depth(r)) {
            const double va = v(r), vb = v(r + 1);
            // With `tip_rule`, the pile tip at an interface takes the upper layer's row before the
            // given-value tests.
            if (tip_rule && Same_Depth(x, Sections.PileLength)) return {va, false};
            if (va < kNotGiven) return {vb, false};
            if (vb < kNotGiven) return {va, false};
            return {(va + vb) / 2.0, false};
        }
        return {v(r), false};
    }
    return {Interpolate_Depth(x, Depth(r - 1), Depth(r), v(r - 1), v(r)), false};
}

// Trapezoid average of a column from row 1 down to x over z = x - ground.
// `found` is false when every row lies at or above x.
double Trapezoid_Average(const Column& depth, const Column& v, int N, double x, double z,
                         bool& found) {
    // Each interval from row 1 down to the last row at or above x adds its trapezoid divided by z.
    // For depths 0, 10, 20 with values 100, 120, 140, ground at 0 and x = 20, this gives 110 * 10
    // / 20 + 130 * 10 / 20 = 120.
    double sum = 0.0;
    found = false;
    for (int r = 2; r <= N; ++r) {
        if (depth(r) <= x) {
            sum += (v(r - 1) + v(r)) / 2.0 * (depth(r) - depth(r - 1)) / z;
            continue;
        }
        found = true;
        // The partial interval to x is skipped when x lies within kSameDepth of the row above it,
        // since it would add next to nothing.
        if (x - depth(r - 1) >= kSameDepth) {
            const double vx = Interpolate_Depth(x, depth(r - 1), depth(r), v(r - 1), v(r));
            sum += (v(r - 1) + vx) / 2.0 * (x - depth(r - 1)) / z;
        }
        break;
    }
    return sum;
}

// The answer of lookup `which` at x as `compute` gives it, kept for the
// solve. Besides the tables, fixed while the load cases run, an answer
// depends on the pile length (the tip rules) and on the increment length
// (how far below the data a depth may lie): a change of either drops every
// kept answer. An answer that raised an error is not kept, nor any while the
// memo is frozen; the strength lookups hand back the b_AtNode they set with
// their answer.
template <class Compute>
double Kept(DepthLookup which, double x, bool sets_at_node, Compute compute) {
    DepthMemoTable& m = DepthMemo;
    // Before the first solve no memo exists, so every call computes.
    if (m.generation == 0) return compute();  // before the first solve
    const std::uint64_t length = Depth_Bits(Sections.PileLength);
    const std::uint64_t increment = Depth_Bits(Controls.IncrementLength);
    // Pile length and increment are compared by their exact bits, so any change, however small,
    // renews the memo. While frozen the old answers stay and new ones are computed without being
    // kept.
    if (length != m.length_bits || increment != m.increment_bits) {
        if (m.b_Frozen) return compute();
        Renew_Depth_Memo();
        m.length_bits = length;
        m.increment_bits = increment;
    }
    const std::uint64_t xb = Depth_Bits(x);
    // The slot is chosen by the bits of x and the kind of lookup. Different depths can share a
    // slot, so a hit also needs the same x bits and the current generation.
    DepthMemoSlot& slot = m.Lookup(Depth_Memo_Slot(xb), static_cast<int>(which));
    if (slot.generation == m.generation && slot.x_bits == xb) {
        // A hit restores the b_AtNode that the computation set, so callers see the same flag as on
        // a fresh lookup.
        if (sets_at_node) PYFrame.b_AtNode = slot.at_node;
        return slot.value;
    }
    const double value = compute();
    // Answers from a failed computation are never stored, so a later call at that depth raises its
    // error again.
    if (Failed() || m.b_Frozen) return value;
    slot.x_bits = xb;
    slot.generation = m.generation;
    // Lookups that do not set b_AtNode store false, so a hit on them never changes the flag.
    slot.at_node = sets_at_node && PYFrame.b_AtNode;
    slot.value = value;
    return value;
}

// Declared ahead so the exported wrappers below can name them in their compute lambdas.
double Friction_Angle_At(double x);
double Avg_Unit_Weight_To(double x);
double Avg_Cohesion_To(double x);

} // namespace

double fn_c(double x) {
    // Both strength lookups go through Profile_At and differ only in the column read and their
    // messages.
    return Kept(DepthLookup::Cohesion, x, true, [x] { return Profile_At(Profile::kStrength, x); });
}

double fn_HB_qu_at_Depth_X(double x) {
    return Kept(DepthLookup::RockUCS, x, true, [x] { return Profile_At(Profile::kRockUCS, x); });
}

double fn_SoilCol4AtDepth(double x) {
    // Callers read fn_c at the same depth first, which stops the run there
    // when x lies below the profile.
    return Kept(DepthLookup::Epsilon50, x, false,
                [x] { return Column_At(Strength.LayerEpsilon50, x, true).value; });
}

// A depth below the profile yields 0 here with no message, as in fn_SoilCol4AtDepth.
double fn_SoilCol7AtDepth(double x) {
    return Kept(DepthLookup::JFactor, x, false,
                [x] { return Column_At(Strength.LayerJFactor, x, true).value; });
}

double fn_FrictionAngleAtDepth(double x) {
    // The friction-angle error is raised inside the computation, so Kept sees Failed() and keeps
    // no answer.
    return Kept(DepthLookup::FrictionAngle, x, false, [x] { return Friction_Angle_At(x); });
}

double fn_AvgUnitWeightToDepth(double x) {
    return Kept(DepthLookup::AvgUnitWeight, x, false, [x] { return Avg_Unit_Weight_To(x); });
}

double fn_AvgSoilCol2ToDepth(double x) {
    return Kept(DepthLookup::AvgCohesion, x, false, [x] { return Avg_Cohesion_To(x); });
}

namespace {

double Friction_Angle_At(double x) {
    const ColumnRead read = Column_At(Strength.LayerFrictionAngle, x, true);
    // Only a depth below every row is an error. Exact rows, interface pairs and the tip rule are
    // settled in Column_At.
    if (!read.below) return read.value;
    const bool us = US_Run();
    for (OutputUnit* u : {&Unit6, &Unit8}) {
        const bool report = u == &Unit6;
        u->End_Line();
        u->Line(Input_Error_Title(kInputErrorFrictionDepth));
        u->End_Line();
        u->Line(report ? "An error was detected that is related to an incompatibility                 "
                       : "An error was detected that is related to an incompatibility");
        u->Line("between the input data defining the embedment of the pile and");
        u->Line("the maximum depth of the soil shear strength data.");
        u->End_Line();
        // US runs keep depths in inches and print them in feet; other runs print the depth
        // unchanged as meters. Only the report's unit ends with a period.
        const std::string_view end = us ? (report ? " feet." : " feet") : (report ? " meters." : " meters");
        u->Line("Problem:  The value for a pile station depth is ", F0(us ? x / kInchesPerFoot : x, 3), end);
        u->Line("This depth is below the deepest extent of the input data for");
        u->Line("soil friction angle versus depth.");
        u->End_Line();
        u->Line("Solution:  Please revise the input data by either extending ");
        u->Line("the maximum depth for soil friction angle or shorten the ");
        u->Line("pile to correct this problem.");
        u->End_Line();
    }
    Stop_On_Input_Error(kInputErrorFrictionDepth);
    return 0.0;
}

} // namespace

double fn_RQDAtDepth(double x) {
    // RQD is not kept in the memo and reads without the tip rule. At an interface the pile tip
    // also takes the given value or the mean of the pair.
    const ColumnRead read = Column_At(Strength.LayerRQD, x, false);
    if (read.below) {
        Both_Units([&](OutputUnit& u) {
            u.Line(Input_Error_Title(kInputErrorRQDDepth));
            u.End_Line();
            u.Line("An error was detected that is related to an incompatibility");
            u.Line("between the input data defining the embedment of the pile and");
            u.Line("the maximum depth of the soil shear strength data.");
            u.End_Line();
            u.Line("Problem:  The value for a pile station depth is ", ES(x, 12, 4));
            u.Line("This depth is below the deepest extent of the input data for");
            u.Line("RQD versus depth.");
            u.End_Line();
            u.Line("Solution:  Revise the input data by either extending the ");
            u.Line("maximum depth for RQD or shorten the pile to correct this ");
            u.Line("problem.");
            u.End_Line();
        });
        Stop_On_Input_Error(kInputErrorRQDDepth);
        return 0.0;
    }
    // The range test applies to the read value, so each row can be within 0..100 and a bad value
    // still comes only from extrapolation or bad rows.
    if (read.value < 0.0 || read.value > 100.0) {
        // This message goes to the message file first, then to the report.
        for (OutputUnit* u : {&Unit8, &Unit6}) {
            u->Line(Input_Error_Title(kInputErrorWeakRockRQD));
            u->End_Line();
            u->Line("Problem:  The interpolated value of RQD used for p-y curves in weak rock ");
            u->Line("was found to be invalid because it was either less than zero or more than ");
            u->Line("100 percent.");
            u->End_Line();
            u->Line("Solution:  Check your input data and revise in the data for RQD.");
            u->End_Line();
            u->Line("The interpolated value of RQD = ", ES(read.value, 12, 4), " %");
            u->End_Line();
        }
        Stop_On_Input_Error(kInputErrorWeakRockRQD);
        return 0.0;
    }
    return read.value;
}

namespace {

double Avg_Unit_Weight_To(double x) {
    const SoilStrengthTable& t = Strength;
    const int N = Unit_Weight_Rows();
    // Depths above the ground surface average to 0. At the surface z would be zero, so that case
    // returns a single value instead of dividing.
    const double z = x - Layers.GroundSurfaceDepth;
    if (Depth_Above(x, Layers.GroundSurfaceDepth)) return 0.0;
    if (Same_Depth(x, Layers.GroundSurfaceDepth)) {
        if (N < 1) return 0.0;
        // At the surface the first positive unit weight is taken, so rows of zero at the top are
        // skipped. If no row is positive, the last row's value is used, and with no rows 0.
        for (int r = 1; r <= N; ++r)
            if (t.LayerUnitWeight(r) > 0.0) return t.LayerUnitWeight(r);
        return t.LayerUnitWeight(N);
    }
    bool found = false;
    const double sum = Trapezoid_Average(t.LayerUnitWeightDepth, t.LayerUnitWeight, N, x, z, found);
    const double deepest = N >= 1 ? t.LayerUnitWeightDepth(N) : 0.0;
    // With no row below x the sum already covers every interval. It is returned as long as x is
    // not below the deepest row.
    if (found || !Depth_Below(x, deepest)) return sum;

    const bool us = US_Run();
    for (OutputUnit* u : {&Unit8, &Unit6}) {
        const bool report = u == &Unit6;
        u->End_Line();
        u->Line(Input_Error_Title(kInputErrorUnitWeightDepth));
        u->End_Line();
        u->Line("An error was encountered due to an incompatibility between the data ");
        u->Line("defining pile penetration depth and effective unit weights versus depth. ");
        u->End_Line();
        // The unit label and its punctuation differ between the report and the message file.
        const std::string_view end = us ? (report ? " ft" : " feet.") : (report ? " m " : " meters. ");
        u->Line("Problem:  The value for a pile nodal depth is ", F0(us ? x / kInchesPerFoot : x, 4), end);
        if (report) {
            u->Line("          The pile penetration depth is below the deepest extent of the input ");
            u->Line("          data for effective unit weight versus depth.");
        } else {
            u->Line("          This depth is below the deepest extent of the input data for");
            u->Line("          effective unit weight versus depth.");
        }
        u->End_Line();
        u->Line("Solution: Please revise the input data by either extending the maximum");
        u->Line("          depth for effective unit weight or shorten the length of pile");
        u->Line("          to be within the range of defined soil layers.");
        u->End_Line();
    }
    Stop_On_Input_Error(kInputErrorUnitWeightDepth);
    return 0.0;
}

double Avg_Cohesion_To(double x) {
    const SoilStrengthTable& t = Strength;
    const int N = Rows();
    const double z = x - Layers.GroundSurfaceDepth;
    if (Depth_Above(x, Layers.GroundSurfaceDepth)) return 0.0;
    // At the ground surface the average over zero depth is the strength there, read through the
    // memoized fn_c, which also sets b_AtNode.
    if (Same_Depth(x, Layers.GroundSurfaceDepth)) return fn_c(x);
    bool found = false;
    const double sum = Trapezoid_Average(t.LayerPointDepth, t.LayerCohesion, N, x, z, found);
    const double deepest = N >= 1 ? Depth(N) : 0.0;
    if (found || !Depth_Below(x, deepest)) return sum;

    Both_Units([&](OutputUnit& u) {
        u.Line(Input_Error_Title(kInputErrorCohesionDepth));
        u.End_Line();
        u.Line("An error was detected that is related to an incompatibility");
        u.Line("between the input data defining the embedment of the pile and");
        u.Line("the maximum depth of the soil shear strength data.");
        u.End_Line();
        u.Line("Problem:  The value for a pile station depth is ", ES(x, 12, 4));
        // The message gives how far below the deepest row x lies, in the same units as x.
        u.Line("          This depth is ", ES(x - deepest, 12, 4), " below the deepest extent of the ");
        u.Line("          input data for soil shear strength versus depth.");
        u.End_Line();
        u.Line("Solution: Please revise the input data by either extending the maximum");
        u.Line("          depth for soil shear strength or shorten the pile to correct");
        u.Line("          this problem.");
        u.End_Line();
    });
    Stop_On_Input_Error(kInputErrorCohesionDepth);
    return 0.0;
}

} // namespace

double fn_SoilCol19InLayer(int L, double x) {
    // Layer L's rows are 2L-1 and 2L, e.g. L = 3 reads rows 5 and 6.
    const int top = 2 * L - 1, bottom = 2 * L;
    const bool rows_ok = L >= 1 && bottom <= kMaxStrengthRows;
    const bool increasing = rows_ok && Depth(bottom) > Depth(top);
    // A depth is accepted up to kSameDepth below the layer bottom; no lower bound against the
    // layer top is tested.
    const bool inside = rows_ok && x <= Depth(bottom) + kSameDepth;
    if (increasing && inside)
        return Interpolate_Depth(x, Depth(top), Depth(bottom), Strength.LayerIntactModulus(top),
                           Strength.LayerIntactModulus(bottom));

    const int n = kInputErrorIntactModulus;
    // Both failures go through Raise_Input_Error with input error kInputErrorIntactModulus, and
    // the message names which test failed. A failed call returns 0.
    Raise_Input_Error(n, [&](OutputUnit& u) {
        if (!increasing) {
            u.Line("Problem:  The intact rock modulus of soil layer ", I0(L),
                   " cannot be interpolated: the depth of");
            u.Line("          the bottom of the layer is not below the depth of its top.");
        } else {
            u.Line("Problem:  The intact rock modulus of soil layer ", I0(L), " is asked at ",
                   F0(x, 4), " ", Length_Label(), ",");
            u.Line("          below the bottom of the layer at ", F0(Depth(bottom), 4), " ",
                   Length_Label(), ".");
        }
        u.Line("Solution: Check the depths of the soil layers and the pile length.");
    });
    return 0.0;
}

double fn_SoilCol20InLayer(double x, int L) {
    const Column& v = Strength.LayerKrm;
    const int N = Rows();
    // Depths are compared exactly, with no tolerance. The search finds the row r with Depth(r-1) <
    // x <= Depth(r) and defaults to the last row.
    if (N < 1) return 0.0;
    int r = N;
    for (int k = 2; k <= N; ++k) {
        if (Depth(k - 1) < x && x <= Depth(k)) {
            r = k;
            break;
        }
    }
    if (x == Depth(N)) return v(N);
    // On an exact row, the pile tip takes row r. At an interface pair the lower layer's value is
    // taken when positive, otherwise the upper one's.
    if (x == Depth(r)) {
        if (x == Sections.PileLength) return v(r);
        if (r < N && Depth(r + 1) == Depth(r)) return v(r + 1) > 0.0 ? v(r + 1) : v(r);
    }
    // Off the special cases the value comes from layer L's own two rows, whatever row the search
    // found.
    const int top = 2 * L - 1, bottom = 2 * L;
    return Interpolate_Depth(x, Depth(top), Depth(bottom), v(top), v(bottom));
}

double fn_InterpLayerValue(int L, double /*unused*/, double x) {
    // Cone tip resistance is read linearly between layer L's top and bottom rows; the middle
    // argument does not enter the result.
    const int top = 2 * L - 1, bottom = 2 * L;
    return Interpolate_Depth(x, Depth(top), Depth(bottom), Strength.LayerConeTip(top),
                       Strength.LayerConeTip(bottom));
}

double fn_Interp10PointTable(double a, double b, const Array<double, 10>& values,
                             const Array<double, 10>& abscissas) {
    // The ratio a / b is the abscissa. Above the last abscissa the last value is held, while a
    // ratio below the first extrapolates from points 1 and 2.
    const double t = a / b;
    if (t > abscissas(10)) return values(10);
    int j = 10;
    // j is the first point whose abscissa exceeds t, so the abscissas must increase. With
    // abscissas(k) = k and t = 2.5, j = 3 and the value lies halfway between values(2) and
    // values(3). A t equal to abscissas(10) leaves j = 10 and gives values(10).
    for (int k = 2; k <= 10; ++k) {
        if (abscissas(k) > t) {
            j = k;
            break;
        }
    }
    return Interpolate(t, abscissas(j - 1), abscissas(j), values(j - 1), values(j));
}

} // namespace quarn
