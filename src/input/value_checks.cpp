// Values no soil or pile can have. A negative unit weight or modulus, or a
// layer profile with a gap, would otherwise reach the p-y models and the
// solution and come back as results that are not numbers, or as an answer
// that points against the load.
#include "input/value_checks.hpp"

#include <cassert>
#include <cmath>
#include <limits>
#include <span>
#include <string_view>

#include "common/control_tables.hpp"
#include "common/message_box.hpp"
#include "common/model_keys.hpp"
#include "common/option_block.hpp"
#include "common/pile_sections.hpp"
#include "common/soil_tables.hpp"
#include "common/unit_constants.hpp"
#include "common/unit_labels.hpp"

namespace quarn {

namespace {

// A range of values: the bounds, whether each bound itself lies outside,
// and how the messages state it. Not a number lies outside every range.
struct ValueRange {
    double low, high;
    bool low_open, high_open;
    const char* text;
};

constexpr double kNoBound = std::numeric_limits<double>::infinity();

constexpr ValueRange kZeroOrAbove{0.0, kNoBound, false, false, "of zero or above"};
constexpr ValueRange kAboveZero{0.0, kNoBound, true, false, "above zero"};
// tan(45 + phi/2) of the wedge grows without bound as phi reaches 90 degrees.
constexpr ValueRange kFrictionAngle{0.0, 90.0, false, true, "from 0 to below 90 degrees"};
constexpr ValueRange kPercent{0.0, 100.0, false, false, "from 0 to 100 percent"};
constexpr ValueRange kIndex100{0.0, 100.0, false, false, "from 0 to 100"};
// An isotropic elastic solid keeps a positive bulk modulus below 0.5; the
// massive-rock criterion refuses the rest itself, at every node.
constexpr ValueRange kPoissonRatio{0.0, 0.5, true, true, "above 0 and below 0.5"};
constexpr ValueRange kFraction{0.0, 1.0, false, false, "from 0 to 1"};
constexpr ValueRange kOneOrAbove{1.0, kNoBound, false, false, "of 1 or above"};
// The weak-rock criterion takes k_rm above 0 and up to 0.01 (its usual
// values are 5e-5 to 5e-4) and refuses the rest itself.
constexpr ValueRange kStrainFactorKrm{0.0, 0.01, true, false, "above 0 and at most 0.01"};

bool Inside(const ValueRange& r, double v) {
    if (std::isnan(v)) return false;
    const bool above_low = r.low_open ? v > r.low : v >= r.low;
    const bool below_high = r.high_open ? v < r.high : v <= r.high;
    return above_low && below_high;
}

// ---- soil layers ------------------------------------------------------------

// A value of records T and B: `value` gives it for layer L and strength
// row r (2L-1 the top, 2L the bottom). The table refuses what lies outside
// `range` unless `model_takes` says the model deals with it itself: by its
// own input error (`own.below` for a value below the range, `own.above`
// for one above it) at the nodes that read it, or, where that is 0, by a
// meaning of its own (a default, "none"). The nodes a model's check skips
// (the first node of a layer, a node on an interface) read such a value by
// the model's rule for that place (a cohesion below zero gives no
// resistance there), and the run reaches its result.
struct SoilField {
    const char* name;
    double (*value)(int L, int r);
    ValueRange range;
    bool (*model_takes)(int L, int r, double v) = nullptr;
    OwnErrors own{};
};

// The models read every angle as the run holds it, in radians.
constexpr double kNoAngle = 1e-10;   // friction angle taken as none
constexpr double kNoSlope = 1e-10;   // cos^2 of slope minus cos^2 of friction angle taken as none

double Friction_Radians(double degrees) { return degrees * kRadiansPerDegree; }
double Effective_Slope() { return std::fabs(BatterSlope.SlopeMinusBatterAngle); }
// The slope tests of the sands and cemented c-phi soil: the wedge behind a
// slope as steep as the friction angle (or 180 degrees minus it) has no
// active pressure.
bool Slope_Steeper_Than(double phi) {
    const double ct = std::cos(Effective_Slope()), cp = std::cos(phi);
    return ct * ct - cp * cp < kNoSlope;
}
bool Top(int r) { return r % 2 == 1; }
double Cohesion_Row(int r) { return Strength.LayerCohesion(r); }

bool Negative(int, int, double v) { return v < 0.0; }
bool Any_Sign(int, int, double v) { return v <= 0.0; }
bool Sand_Takes_Friction(int, int, double v) {
    const double phi = Friction_Radians(v);
    return phi < kNoAngle || Slope_Steeper_Than(phi);
}
// API sand tests the slope only on sloping ground.
bool API_Sand_Takes_Friction(int, int, double v) {
    const double phi = Friction_Radians(v);
    return phi < kNoAngle || (Effective_Slope() > kNoAngle && Slope_Steeper_Than(phi));
}
// Cemented c-phi soil tests the slope only where it has no cohesion.
bool Silt_Takes_Friction(int, int r, double v) {
    const double phi = Friction_Radians(v);
    return phi < kNoAngle || (Cohesion_Row(r) <= 0.0 && Slope_Steeper_Than(phi));
}
// A top k of 0 or less asks for the default at every depth of the layer;
// below a top above zero the values between are interpolated.
bool Default_K_From_Top(int L, int r, double v) {
    return v <= 0.0 && (Top(r) || Layers.LayerSubgradeKTop(L) <= 0.0);
}
// A bottom k of 0 or less is the top's; only a top of exactly 0 asks for
// the default.
bool Bottom_K_From_Top(int, int r, double v) { return !Top(r) && v <= 0.0; }
bool RQD_Outside(int, int, double v) { return v < 0.0 || v > 100.0; }
bool Krm_Outside(int, int, double v) { return v <= 0.0 || v > 0.01; }
bool Poisson_Outside(int, int, double v) { return v <= 0.0 || v >= 0.5; }
// Without a rock mass modulus the intact modulus must be above zero.
bool No_Rock_Modulus(int, int r, double v) { return v < 0.0 && Strength.LayerRockMassModulus(r) <= 0.0; }

double Layer_K(int L, int r) {
    return Top(r) ? Layers.LayerSubgradeKTop(L) : Layers.LayerSubgradeKBottom(L);
}

// Any finite value is read with its meaning.
constexpr ValueRange kAnyNumber{-std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                                false, false, "that is a finite number"};

constexpr SoilField kUnitWeight{.name = "unit weight",
                                .value = [](int, int r) { return Strength.LayerUnitWeight(r); },
                                .range = kZeroOrAbove};
// A cohesion below zero: no resistance at the first node of the layer, the
// clay's own error below it.
constexpr SoilField Clay_Cohesion(int own_error) {
    return {.name = "undrained cohesion",
            .value = [](int, int r) { return Cohesion_Row(r); },
            .range = kZeroOrAbove,
            .model_takes = Negative,
            .own = {.below = own_error}};
}
// 0 or less: the default of the clay.
constexpr SoilField kEpsilon50{.name = "strain factor E50",
                               .value = [](int, int r) { return Strength.LayerEpsilon50(r); },
                               .range = kAnyNumber,
                               .model_takes = Any_Sign};
// Below the range the model's test of an angle of zero; above it, where
// `model_takes` lets it through, the model's slope test.
constexpr SoilField Friction(bool (*model_takes)(int, int, double), OwnErrors own) {
    return {.name = "friction angle",
            .value = [](int, int r) { return Strength.LayerFrictionAngle(r); },
            .range = kFrictionAngle,
            .model_takes = model_takes,
            .own = own};
}
constexpr SoilField Subgrade_K(bool (*model_takes)(int, int, double)) {
    return {.name = "subgrade modulus k",
            .value = Layer_K,
            .range = kZeroOrAbove,
            .model_takes = model_takes};
}
constexpr SoilField kConeTip{.name = "cone tip resistance qc",
                             .value = [](int, int r) { return Strength.LayerConeTip(r); },
                             .range = kZeroOrAbove};

constexpr SoilField kSoftClayFields[] = {kUnitWeight, Clay_Cohesion(kInputErrorSoftClayCohesion), kEpsilon50};
constexpr SoilField kSoftClayJFields[] = {
    kUnitWeight, Clay_Cohesion(kInputErrorAPISoftClayCohesion), kEpsilon50,
    {.name = "J factor",
     .value = [](int, int r) { return Strength.LayerJFactor(r); },
     .range = kZeroOrAbove}};
// Any k of 0 or less: the bottom takes the top's, the top the default.
constexpr SoilField kStiffClayFreeWaterFields[] = {kUnitWeight,
                                                   Clay_Cohesion(kInputErrorStiffClayWaterCohesion),
                                                   kEpsilon50, Subgrade_K(Any_Sign)};
constexpr SoilField kStiffClayNoWaterFields[] = {kUnitWeight, Clay_Cohesion(kInputErrorStiffClayCohesion),
                                                 kEpsilon50};
constexpr SoilField kStiffClayWithKFields[] = {kUnitWeight, Clay_Cohesion(kInputErrorStiffClayCohesion),
                                               kEpsilon50, Subgrade_K(Bottom_K_From_Top)};
constexpr SoilField kSandFields[] = {
    kUnitWeight,
    Friction(Sand_Takes_Friction, {.below = kInputErrorSandFriction, .above = kInputErrorSandSlope}),
    Subgrade_K(Default_K_From_Top)};
constexpr SoilField kAPISandFields[] = {
    kUnitWeight,
    Friction(API_Sand_Takes_Friction,
             {.below = kInputErrorAPISandFriction, .above = kInputErrorAPISandSlope}),
    Subgrade_K(Default_K_From_Top)};
constexpr SoilField kUnitWeightOnly[] = {kUnitWeight};
constexpr SoilField kHybridFields[] = {
    kUnitWeight,
    {.name = "blow count (N1)60-cs",
     .value = [](int, int r) { return Strength.LayerSPT(r); },
     .range = kZeroOrAbove},
    // 0 or less at both ends: the strength from the blow count; at a node
    // where it is 0 or less, no residual curve.
    {.name = "residual strength",
     .value = [](int, int r) { return Strength.LayerResidualStrength(r); },
     .range = kAnyNumber,
     .model_takes = Any_Sign},
    kEpsilon50};
constexpr SoilField kWeakRockFields[] = {
    kUnitWeight,
    // Refused off an interface by the rock's own check; a node on an
    // interface takes a blend of the two layers' strengths.
    {.name = "compressive strength of rock",
     .value = [](int, int r) { return Cohesion_Row(r); },
     .range = kZeroOrAbove,
     .model_takes = Negative,
     .own = {.below = kInputErrorWeakRockStrengthInput}},
    {.name = "initial modulus of rock", .value = Layer_K, .range = kZeroOrAbove},
    {.name = "rock quality designation RQD",
     .value = [](int, int r) { return Strength.LayerRQD(r); },
     .range = kPercent,
     .model_takes = RQD_Outside,
     .own = {.below = kInputErrorWeakRockRQD, .above = kInputErrorWeakRockRQD}},
    {.name = "strain factor krm",
     .value = [](int, int r) { return Strength.LayerKrm(r); },
     .range = kStrainFactorKrm,
     .model_takes = Krm_Outside,
     .own = {.below = kInputErrorWeakRockKrm, .above = kInputErrorWeakRockKrm}}};
// A strength of 0 or less is input error 32 of the reader.
constexpr SoilField kVuggyFields[] = {
    kUnitWeight,
    {.name = "compressive strength of rock",
     .value = [](int, int r) { return Cohesion_Row(r); },
     .range = kZeroOrAbove}};
// All four test values are read whatever the test type.
constexpr SoilField kPiedmontFields[] = {
    kUnitWeight,
    {.name = "blow count N60",
     .value = [](int, int r) { return Strength.LayerSPT(r); },
     .range = kZeroOrAbove},
    kConeTip,
    {.name = "dilatometer modulus",
     .value = [](int, int r) { return Strength.LayerDilatometerModulus(r); },
     .range = kZeroOrAbove},
    {.name = "pressuremeter modulus",
     .value = [](int, int r) { return Strength.LayerPressuremeterModulus(r); },
     .range = kZeroOrAbove}};
// The wedge of massive rock divides by the effective unit weight. Poisson's
// ratio and the rock mass modulus are checked at every node that reads them.
constexpr SoilField kMassiveRockFields[] = {
    {.name = "unit weight",
     .value = [](int, int r) { return Strength.LayerUnitWeight(r); },
     .range = kAboveZero},
    {.name = "compressive strength of rock",
     .value = [](int, int r) { return Strength.LayerRockUCS(r); },
     .range = kZeroOrAbove},
    {.name = "Poisson's ratio",
     .value = [](int, int r) { return Strength.LayerPoissonRatio(r); },
     .range = kPoissonRatio,
     .model_takes = Poisson_Outside,
     .own = {.below = kInputErrorPoissonNotPositive, .above = kInputErrorPoissonTooLarge}},
    {.name = "geological strength index GSI",
     .value = [](int, int r) { return Strength.LayerGSI(r); },
     .range = kIndex100},
    {.name = "intact rock modulus",
     .value = [](int, int r) { return Strength.LayerIntactModulus(r); },
     .range = kZeroOrAbove,
     .model_takes = No_Rock_Modulus,
     .own = {.below = kInputErrorNoRockModulus}},
    {.name = "rock mass modulus",
     .value = [](int, int r) { return Strength.LayerRockMassModulus(r); },
     .range = kZeroOrAbove,
     .model_takes = Negative,
     .own = {.below = kInputErrorMassModulusNegative}}};
constexpr SoilField kLoessFields[] = {kUnitWeight, kConeTip};
// Cemented c-phi soil reads no E50. A cohesion of 0 or less at the top of
// the layer gives no cohesive resistance there.
constexpr SoilField kCementedSiltFields[] = {
    kUnitWeight,
    {.name = "undrained cohesion",
     .value = [](int, int r) { return Cohesion_Row(r); },
     .range = kZeroOrAbove,
     .model_takes = Negative,
     .own = {.below = kInputErrorSiltCohesion}},
    // With a cohesion above zero the model makes no slope test, so an angle
    // of 90 or more is ours (43), also where the layer's top node, without
    // cohesion, would meet that test (11): no soil has such an angle.
    Friction(Silt_Takes_Friction, {.below = kInputErrorSiltFriction, .above = kInputErrorSiltSlope}),
    // A top k of 0 or less takes the default; below a top above zero a
    // bottom of 0 is the top's and one below 0 is interpolated towards, and
    // where the initial slope then leaves no curve shape the model raises
    // its own runtime error 46.
    Subgrade_K(Any_Sign)};
constexpr SoilField kElasticSubgradeFields[] = {
    kUnitWeight,
    {.name = "elastic subgrade modulus",
     .value = [](int, int r) { return Strength.LayerElasticSubgrade(r); },
     .range = kZeroOrAbove}};

struct ModelFields {
    ModelCode code;
    std::span<const SoilField> fields;
};

// The values each model reads; a frozen-soil layer reads none, the points
// of user p-y curves are checked on their own.
constexpr ModelFields kModelFields[] = {
    {.code = ModelCode::SoftClay, .fields = kSoftClayFields},
    {.code = ModelCode::SoftClayJ, .fields = kSoftClayJFields},
    {.code = ModelCode::StiffClayFreeWater, .fields = kStiffClayFreeWaterFields},
    {.code = ModelCode::StiffClayNoWater, .fields = kStiffClayNoWaterFields},
    {.code = ModelCode::StiffClayWithK, .fields = kStiffClayWithKFields},
    {.code = ModelCode::ReeseSand, .fields = kSandFields},
    {.code = ModelCode::APISand, .fields = kAPISandFields},
    {.code = ModelCode::LiquefiedSand, .fields = kUnitWeightOnly},
    {.code = ModelCode::HybridLiquefiedSand, .fields = kHybridFields},
    {.code = ModelCode::WeakRock, .fields = kWeakRockFields},
    {.code = ModelCode::VuggyLimestone, .fields = kVuggyFields},
    {.code = ModelCode::Piedmont, .fields = kPiedmontFields},
    {.code = ModelCode::MassiveRock, .fields = kMassiveRockFields},
    {.code = ModelCode::Loess, .fields = kLoessFields},
    {.code = ModelCode::CementedSilt, .fields = kCementedSiltFields},
    {.code = ModelCode::ElasticSubgrade, .fields = kElasticSubgradeFields},
    {.code = ModelCode::UserPY, .fields = kUnitWeightOnly},
    {.code = ModelCode::FrozenSoil, .fields = {}},
};

const ModelFields* Model_Row(int code) {
    for (const ModelFields& m : kModelFields)
        if (static_cast<int>(m.code) == code) return &m;
    return nullptr;
}

std::span<const SoilField> Fields_Of_Model(int code) {
    const ModelFields* m = Model_Row(code);
    return m == nullptr ? std::span<const SoilField>{} : m->fields;
}

bool Refused(const SoilField& f, int L, int r, double v) {
    if (Inside(f.range, v)) return false;
    // The models' checks and meanings are for numbers: an infinite value
    // interpolates to not a number between the layer's top and bottom.
    return f.model_takes == nullptr || !std::isfinite(v) || !f.model_takes(L, r, v);
}

const char* Place(bool top) { return top ? "top" : "bottom"; }

void Raise_Soil_Value(int L, bool top, const SoilField& f, double v) {
    const bool non_negative = f.range.low == 0.0 && !f.range.low_open && f.range.high == kNoBound;
    Raise_Input_Error(kInputErrorSoilValue, [&](OutputUnit& u) {
        u.Line("Problem:  The ", f.name, " at the ", Place(top), " of soil layer ", I0(L),
               " is", ES(v, 12, 4), ".");
        if (non_negative) {
            u.Line("          No soil has a negative ", f.name, ".");
            u.Line("Solution: Give this value as zero or above; a zero takes the default where");
            u.Line("          the p-y model has one.");
        } else {
            u.Line("          The p-y model of this layer takes a ", f.name, " ", f.range.text, ".");
            u.Line("Solution: Give this value ", f.range.text, ".");
        }
    });
}

// Curves 2L-1 and 2L of a user p-y layer: every point at a deflection and
// a resistance of zero or above, the side of the curve the model reads.
bool Check_User_Curves(int L) {
    for (bool top : {true, false}) {
        const int c = top ? 2 * L - 1 : 2 * L;
        const int n = UserPY.Num_UserPYPoints(c);
        for (int k = 1; k <= n && k <= kMaxUserPYPoints; ++k) {
            const struct {
                const char* name;
                double v;
            } point[] = {{"deflection y", UserPY.UserPYCurveY(c, k)},
                         {"soil resistance p", UserPY.UserPYCurveP(c, k)}};
            for (const auto& p : point) {
                if (Inside(kZeroOrAbove, p.v)) continue;
                Raise_Input_Error(kInputErrorSoilValue, [&](OutputUnit& u) {
                    u.Line("Problem:  The ", p.name, " of point ", I0(k),
                           " of the p-y curve at the ", Place(top), " of soil layer ", I0(L),
                           " is", ES(p.v, 12, 4), ".");
                    u.Line("          A user-input p-y curve has its points at deflections and soil");
                    u.Line("          resistances of zero or above.");
                    u.Line("Solution: Give the points of the curve from zero deflection on, with their");
                    u.Line("          soil resistance, both zero or above.");
                });
                return false;
            }
        }
    }
    return true;
}

// Layer L's own geometry: its top on the bottom of the layer above, its
// bottom not above its top.
bool Check_Layer_Geometry(int L) {
    const SoilLayerTable& t = Layers;
    // A gap or an overlap is ours to name (42): the run would close a
    // gap without a word, and massive rock below one would end in the
    // Poisson's-ratio lookup's errors (83, 84), which blame the rock.
    if (L >= 2 && t.XLayerTop(L) != t.XLayerBottom(L - 1)) {
        const double top = t.XLayerTop(L), above = t.XLayerBottom(L - 1);
        Raise_Input_Error(kInputErrorLayerContact, [&](OutputUnit& u) {
            u.Line("Problem:  The top of soil layer ", I0(L), " is at", ES(top, 12, 4),
                   ", the bottom of soil layer ", I0(L - 1), " at", ES(above, 12, 4), ".");
            u.Line("          Soil layers ", I0(L - 1), " and ", I0(L),
                   top > above ? " leave a gap between them." : " overlap.");
            u.Line("Solution: Give every soil layer below the first the depth of the bottom");
            u.Line("          of the layer above it as its top.");
        });
        return false;
    }
    if (t.XLayerBottom(L) < t.XLayerTop(L)) {
        const double top = t.XLayerTop(L), bottom = t.XLayerBottom(L);
        Raise_Input_Error(kInputErrorSoilValue, [&](OutputUnit& u) {
            u.Line("Problem:  The bottom of soil layer ", I0(L), ", at", ES(bottom, 12, 4),
                   ", lies above its top, at", ES(top, 12, 4), ".");
            u.Line("          No soil layer has a negative thickness.");
            u.Line("Solution: Give the depth of the layer's top first, then that of its bottom.");
        });
        return false;
    }
    return true;
}

bool Check_Soil_Layer_Values(int layers) {
    const SoilLayerTable& t = Layers;
    for (int L = 1; L <= layers; ++L) {
        if (!Check_Layer_Geometry(L)) return false;
        const int code = t.i_SoilLayer_py_Type(L);
        for (bool top : {true, false}) {
            const int r = top ? 2 * L - 1 : 2 * L;
            for (const SoilField& f : Fields_Of_Model(code)) {
                const double v = f.value(L, r);
                if (Refused(f, L, r, v)) {
                    Raise_Soil_Value(L, top, f, v);
                    return false;
                }
            }
        }
        if (code == static_cast<int>(ModelCode::UserPY) && !Check_User_Curves(L)) return false;
    }
    return true;
}

// ---- pile sections -----------------------------------------------------------

void Raise_Section_Value(int s, const char* field, double v, const ValueRange& range = kAboveZero) {
    Raise_Input_Error(kInputErrorSectionValue, [&](OutputUnit& u) {
        u.Line("Problem:  The ", field, " of pile section ", I0(s), " is", ES(v, 12, 4), ".");
        u.Line("          A pile section needs a ", field, " ", range.text, ".");
        u.Line("Solution: Give this section a ", field, " ", range.text, ".");
    });
}

bool Positive(double v) { return v > 0.0 && std::isfinite(v); }

PileSection& PS = Sections;

bool Type_In(int s, std::initializer_list<int> types) {
    for (int t : types)
        if (PS.i_Sect_Type(s) == t) return true;
    return false;
}
bool Shape_In(int s, std::initializer_list<int> shapes) {
    if (!Type_In(s, {kSectElastic, kSectElasticPlastic})) return false;
    for (int k : shapes)
        if (PS.i_Sect_Shape(s) == k) return true;
    return false;
}
bool Concrete(int s) {
    return Type_In(s, {kSectRectangularConcrete, kSectDrilledShaft, kSectCasedShaft,
                       kSectCasedShaftWithCore, kSectRoundPrestressed, kSectRoundPrestressedVoid,
                       kSectSquarePrestressed, kSectSquarePrestressedVoid, kSectOctagonalPrestressed,
                       kSectOctagonalPrestressedVoid});
}
bool Reinforced(int s) {
    return Type_In(s, {kSectRectangularConcrete, kSectDrilledShaft, kSectCasedShaft,
                       kSectCasedShaftWithCore}) &&
           PS.Num_Sect_Bars(s) > 0;
}
bool Generated_Bars(int s) { return Reinforced(s) && (PS.b_Sect_Rebar_Flag1(s) || PS.b_Sect_Rebar_Flag2(s)); }
bool Confined(int s) {
    return Type_In(s, {kSectRectangularConcrete, kSectDrilledShaft}) && PS.b_Sect_Confined(s);
}
bool Hardening(int s) { return Confined(s) && PS.b_Sect_Strain_Hardening(s); }
bool Tensile_Given(int s) { return Concrete(s) && !PS.b_Sect_Default_Tensile(s); }
bool Casing(int s) { return Type_In(s, {kSectCasedShaft, kSectCasedShaftWithCore, kSectSteelPipe}); }
bool Steel_Pile(int s) { return Type_In(s, {kSectHStrong, kSectHWeak, kSectAISCStrong, kSectAISCWeak}); }
bool Core(int s) { return Type_In(s, {kSectCasedShaftWithCore}); }
bool Aisc_Pipe(int s) { return PS.i_Sect_AISC_Kind(s) == kAISCPipeKind; }
// A pipe core, the pipe of an AISC core included, is read into the core's
// own dimensions; a shape core into those of an H or AISC pile.
bool Pipe_Core(int s) { return Core(s) && PS.b_Sect_Has_Core(s); }
bool Shape_Core(int s) { return Core(s) && !PS.b_Sect_Has_Core(s); }
bool Aisc_Core(int s) { return Core(s) && PS.i_Sect_Core_Type(s) >= 3; }
bool Shape_Dimensions(int s) {
    return Type_In(s, {kSectHStrong, kSectHWeak}) ||
           (Type_In(s, {kSectAISCStrong, kSectAISCWeak}) && !Aisc_Pipe(s)) || Shape_Core(s);
}
bool Aisc_Pile(int s) { return Type_In(s, {kSectAISCStrong, kSectAISCWeak}); }
bool Prestressed(int s) {
    return Type_In(s, {kSectRoundPrestressed, kSectRoundPrestressedVoid, kSectSquarePrestressed,
                       kSectSquarePrestressedVoid, kSectOctagonalPrestressed,
                       kSectOctagonalPrestressedVoid});
}
bool Placed_Strands(int s) { return Prestressed(s) && PS.b_Sect_Autoposition_Strands(s); }
bool With_Void(int s) {
    return Type_In(s, {kSectRoundPrestressedVoid, kSectSquarePrestressedVoid, kSectOctagonalPrestressedVoid});
}
bool Square(int s) { return Type_In(s, {kSectSquarePrestressed, kSectSquarePrestressedVoid}); }
bool Elastic_Depths(int s) { return Shape_In(s, {kShapeRectangular, kShapePipe}); }
bool Elastic_H(int s) { return Shape_In(s, {kShapeHStrong, kShapeHWeak}); }
bool Elastic_Aisc(int s) { return Shape_In(s, {kShapeAISCStrong, kShapeAISCWeak}); }
bool Elastic_Flanges(int s) { return Elastic_H(s) || (Elastic_Aisc(s) && !Aisc_Pipe(s)); }
bool Elastic_Pole(int s) { return Shape_In(s, {kShapePole}); }

// A value of a section's records, read when `given` holds for the section.
// The width, area, inertia and modulus that reach the pile property rows
// are checked before these; the shear capacity (0 or less: none given), the
// plastic moments (0 or less: elastic), the cage offset and the bar and
// strand positions take any sign. The concrete strength f'c and the depth
// of a rectangular pile or a steel shape pile in the bending direction are
// refused, when not above zero, by the section analysis (input error 57).
struct SectionField {
    const char* name;
    double (*value)(int s);
    bool (*given)(int s);
    ValueRange range;
};

constexpr SectionField kSectionFields[] = {
    {.name = "concrete tensile strength",
     .value = [](int s) { return PS.Sect_Concrete_Tensile_Strength(s); },
     .given = Tensile_Given,
     .range = kZeroOrAbove},
    {.name = "yield stress of the bars",
     .value = [](int s) { return PS.Sect_Rebar_Fy(s); },
     .given = Reinforced,
     .range = kAboveZero},
    {.name = "modulus of elasticity of the bars",
     .value = [](int s) { return PS.Sect_Rebar_Es(s); },
     .given = Reinforced,
     .range = kAboveZero},
    // The layout takes a diameter above 100 as 0 and leaves the bars their
    // given diameter, which the bar table checks.
    {.name = "bar diameter",
     .value = [](int s) { return PS.Sect_Layout_Bar_Diameter(s); },
     .given = Generated_Bars,
     .range = kZeroOrAbove},
    {.name = "bar area",
     .value = [](int s) { return PS.Sect_Bar_Area(s); },
     .given = Generated_Bars,
     .range = kAboveZero},
    {.name = "clear cover over the bars",
     .value = [](int s) { return PS.Sect_Layout_Clear_Cover(s); },
     .given = Generated_Bars,
     .range = kZeroOrAbove},
    {.name = "transverse bar area",
     .value = [](int s) { return PS.Sect_Confinement_Values(1, s); },
     .given = Confined,
     .range = kAboveZero},
    {.name = "transverse bar diameter",
     .value = [](int s) { return PS.Sect_Confinement_Values(2, s); },
     .given = Confined,
     .range = kAboveZero},
    {.name = "yield stress of the transverse bars",
     .value = [](int s) { return PS.Sect_Confinement_Values(3, s); },
     .given = Confined,
     .range = kAboveZero},
    {.name = "spacing of the transverse bars",
     .value = [](int s) { return PS.Sect_Confinement_Values(7, s); },
     .given = Confined,
     .range = kAboveZero},
    // No bar steel breaks below its yield stress.
    {.name = "ratio of ultimate to yield stress of the bars",
     .value = [](int s) { return PS.Sect_Confinement_Values(4, s); },
     .given = Hardening,
     .range = kOneOrAbove},
    {.name = "strain at the onset of strain hardening",
     .value = [](int s) { return PS.Sect_Confinement_Values(5, s); },
     .given = Hardening,
     .range = kZeroOrAbove},
    {.name = "ultimate strain of the bars",
     .value = [](int s) { return PS.Sect_Confinement_Values(6, s); },
     .given = Hardening,
     .range = kAboveZero},
    {.name = "wall thickness of the casing or pipe",
     .value = [](int s) { return PS.Sect_Wall_Thickness(s); },
     .given = Casing,
     .range = kAboveZero},
    {.name = "yield stress of the casing or pipe",
     .value = [](int s) { return PS.Sect_Steel_Prop1(s); },
     .given = Casing,
     .range = kAboveZero},
    {.name = "modulus of elasticity of the casing or pipe",
     .value = [](int s) { return PS.Sect_Steel_Prop2(s); },
     .given = Casing,
     .range = kAboveZero},
    {.name = "outside diameter of the pipe core",
     .value = [](int s) { return PS.Sect_Core_Dim1(s); },
     .given = Pipe_Core,
     .range = kAboveZero},
    {.name = "wall thickness of the pipe core",
     .value = [](int s) { return PS.Sect_Core_Dim2(s); },
     .given = Pipe_Core,
     .range = kAboveZero},
    {.name = "flange width of the core",
     .value = [](int s) { return PS.Sect_Steel_Dim1(s); },
     .given = Shape_Core,
     .range = kAboveZero},
    {.name = "depth of the core",
     .value = [](int s) { return PS.Sect_Steel_Dim2(s); },
     .given = Shape_Core,
     .range = kAboveZero},
    {.name = "flange thickness",
     .value = [](int s) { return PS.Sect_Flange_Thickness(s); },
     .given = Shape_Dimensions,
     .range = kAboveZero},
    {.name = "web thickness",
     .value = [](int s) { return PS.Sect_Web_Thickness(s); },
     .given = Shape_Dimensions,
     .range = kAboveZero},
    {.name = "area of the core",
     .value = [](int s) { return PS.Sect_Core_Values(2, s); },
     .given = Aisc_Core,
     .range = kAboveZero},
    {.name = "moment of inertia of the core",
     .value = [](int s) { return PS.Sect_Core_Values(1, s); },
     .given = Aisc_Core,
     .range = kAboveZero},
    {.name = "plastic modulus of the core",
     .value = [](int s) { return PS.Sect_Core_Values(3, s); },
     .given = Aisc_Core,
     .range = kAboveZero},
    {.name = "yield stress of the core",
     .value = [](int s) { return PS.Sect_Core_Prop1(s); },
     .given = Core,
     .range = kAboveZero},
    {.name = "modulus of elasticity of the core",
     .value = [](int s) { return PS.Sect_Core_Prop2(s); },
     .given = Core,
     .range = kAboveZero},
    {.name = "wall thickness of the AISC pipe",
     .value = [](int s) { return PS.Sect_Wall_Thickness(s); },
     .given = [](int s) { return Aisc_Pile(s) && Aisc_Pipe(s); },
     .range = kAboveZero},
    {.name = "plastic modulus",
     .value = [](int s) { return PS.Sect_Steel_Prop0(s); },
     .given = Aisc_Pile,
     .range = kAboveZero},
    {.name = "yield stress of the steel",
     .value = [](int s) { return PS.Sect_Steel_Prop1(s); },
     .given = Steel_Pile,
     .range = kAboveZero},
    {.name = "void diameter",
     .value = [](int s) { return PS.Sect_Void_Diameter(s); },
     .given = With_Void,
     .range = kAboveZero},
    {.name = "corner chamfer",
     .value = [](int s) { return PS.Sect_Corner_Chamfer(s); },
     .given = Square,
     .range = kZeroOrAbove},
    {.name = "prestressing force",
     .value = [](int s) { return PS.Sect_Strand_Props(1, s); },
     .given = Prestressed,
     .range = kZeroOrAbove},
    {.name = "fraction of the prestress lost",
     .value = [](int s) { return PS.Sect_Strand_Props(2, s); },
     .given = Prestressed,
     .range = kFraction},
    {.name = "concrete cover over the strands",
     .value = [](int s) { return PS.Sect_Strand_Cover(s); },
     .given = Placed_Strands,
     .range = kZeroOrAbove},
    {.name = "depth (or wall thickness) at the top",
     .value = [](int s) { return PS.Sect_Depth_Top(s); },
     .given = [](int s) { return Elastic_Depths(s) || Elastic_H(s) || Elastic_Aisc(s); },
     .range = kAboveZero},
    {.name = "depth (or wall thickness) at the bottom",
     .value = [](int s) { return PS.Sect_Depth_Bottom(s); },
     .given = Elastic_Depths,
     .range = kAboveZero},
    {.name = "width of the shape",
     .value = [](int s) { return PS.Sect_Width_Top(s); },
     .given = [](int s) { return Elastic_H(s) || Elastic_Aisc(s); },
     .range = kAboveZero},
    {.name = "flange thickness",
     .value = [](int s) { return PS.Sect_Flange_Thickness(s); },
     .given = Elastic_Flanges,
     .range = kAboveZero},
    {.name = "web thickness",
     .value = [](int s) { return PS.Sect_Web_Thickness(s); },
     .given = Elastic_Flanges,
     .range = kAboveZero},
    {.name = "pole width at the top",
     .value = [](int s) { return PS.Sect_Width_Top(s); },
     .given = Elastic_Pole,
     .range = kAboveZero},
    {.name = "pole width at the bottom",
     .value = [](int s) { return PS.Sect_Width_Bottom(s); },
     .given = Elastic_Pole,
     .range = kAboveZero},
};

// A pipe wall and the outside diameter around it, read when `given` holds
// for the section. A wall or a diameter not above zero is left to the range
// checks of the fields, which name it.
struct WallField {
    const char* wall;      // as the message names it
    const char* diameter;  // the outside diameter, likewise
    double (*thickness)(int s);
    double (*outside)(int s);
    bool (*given)(int s);
};

bool Elastic_Pipe(int s) { return Shape_In(s, {kShapePipe}); }

constexpr WallField kWallFields[] = {
    {.wall = "wall thickness of the casing or pipe",
     .diameter = "outside diameter of the casing or pipe",
     .thickness = [](int s) { return PS.Sect_Wall_Thickness(s); },
     .outside = [](int s) { return PS.Sect_Diameter(s); },
     .given = Casing},
    {.wall = "wall thickness of the pipe core",
     .diameter = "outside diameter of the pipe core",
     .thickness = [](int s) { return PS.Sect_Core_Dim2(s); },
     .outside = [](int s) { return PS.Sect_Core_Dim1(s); },
     .given = Pipe_Core},
    {.wall = "wall thickness of the AISC pipe",
     .diameter = "outside diameter of the AISC pipe",
     .thickness = [](int s) { return PS.Sect_Wall_Thickness(s); },
     .outside = [](int s) { return PS.Sect_Diameter(s); },
     .given = [](int s) { return Aisc_Pile(s) && Aisc_Pipe(s); }},
    {.wall = "wall thickness at the top",
     .diameter = "diameter at the top",
     .thickness = [](int s) { return PS.Sect_Depth_Top(s); },
     .outside = [](int s) { return PS.Sect_Width_Top(s); },
     .given = Elastic_Pipe},
    {.wall = "wall thickness at the bottom",
     .diameter = "diameter at the bottom",
     .thickness = [](int s) { return PS.Sect_Depth_Bottom(s); },
     .outside = [](int s) { return PS.Sect_Width_Bottom(s); },
     .given = Elastic_Pipe},
    // The AISC pipe of an elastic section: its area and inertia are given,
    // but its echo shows the wall.
    {.wall = "wall thickness of the AISC pipe",
     .diameter = "outside diameter of the AISC pipe",
     .thickness = [](int s) { return PS.Sect_Depth_Top(s); },
     .outside = [](int s) { return PS.Sect_Width_Top(s); },
     .given = [](int s) { return Elastic_Aisc(s) && Aisc_Pipe(s); }},
};

// A wall of half the outside diameter leaves no bore: the pipe is a solid
// bar. A thicker one gives an inside diameter below zero, whose square the
// ring's area and inertia then take away as if it were a bore. Twice the
// wall is exact, so a wall of exactly half passes.
bool Check_Walls(int s) {
    for (const WallField& f : kWallFields) {
        if (!f.given(s)) continue;
        const double t = f.thickness(s), d = f.outside(s);
        if (!(Positive(t) && Positive(d)) || !(2.0 * t > d)) continue;
        // SI dimensions are held in metres from the reading on; the message
        // gives them in the millimetres of the input.
        const double k = SI_Run() ? kMillimetresPerMetre : 1.0;
        const std::string_view unit = Units.Unit_Length_Small.trimmed();
        Raise_Input_Error(kInputErrorSectionValue, [&](OutputUnit& u) {
            u.Line("Problem:  The ", f.wall, " of pile section ", I0(s), " is", ES(k * t, 12, 4), " ",
                   unit, ",");
            u.Line("          more than half the ", f.diameter, ",", ES(k * d, 12, 4), " ", unit, ".");
            u.Line("          A wall of half the diameter already fills the pipe (a solid bar).");
            u.Line("Solution: Give this section a ", f.wall, " of at most half");
            u.Line("          the ", f.diameter, ".");
        });
        return false;
    }
    return true;
}

// The bars of a manual layout, each with its diameter and area.
bool Check_Bar_Table(int s) {
    if (!Reinforced(s)) return true;
    for (int k = 1; k <= PS.Num_Sect_Bars(s) && k <= kMaxSectionBars; ++k) {
        const struct {
            const char* name;
            double v;
        } bar[] = {{"diameter", PS.Sect_BarTab_Diameter(k, s)}, {"area", PS.Sect_BarTab_Area(k, s)}};
        for (const auto& b : bar) {
            if (Inside(kAboveZero, b.v)) continue;
            Raise_Input_Error(kInputErrorSectionValue, [&](OutputUnit& u) {
                u.Line("Problem:  The ", b.name, " of bar ", I0(k), " of pile section ", I0(s), " is",
                       ES(b.v, 12, 4), ".");
                u.Line("          A reinforcing bar needs a ", b.name, " above zero.");
                u.Line("Solution: Give every bar of this section a ", b.name, " above zero.");
            });
            return false;
        }
    }
    return true;
}

// The strand type of a prestressed section: a type the catalogue does not
// hold gives its strands neither a size nor a stress-strain law, and the
// section would be analysed as plain concrete.
bool Check_Strand_Type(int s) {
    if (!Prestressed(s)) return true;
    const int type = PS.i_Sect_Strand_Size(1, s);
    if (type >= kFirstStrandType && type <= kLastStrandType) return true;
    Raise_Input_Error(kInputErrorStrandType, [&](OutputUnit& u) {
        u.Line("Problem:  Pile section ", I0(s), " is given prestressing strand type ", I0(type), ".");
        u.Line("          The strand types are ", I0(kFirstStrandType), " to ", I0(kLastStrandType),
               ".");
        u.Line("Solution: Give this section a strand type from ", I0(kFirstStrandType), " to ",
               I0(kLastStrandType), ".");
    });
    return false;
}

// Area, inertia and modulus of the rows of a section that gives its
// stiffness with the input, and their product.
bool Check_Stiffness_Rows(int s) {
    const struct {
        const Array<double, kMaxPropertyRows>& row;
        const char* name;
    } kStiffness[] = {{Props.PropPointArea, "cross-sectional area"},
                      {Props.PropPointInertia, "moment of inertia"},
                      {Props.PropPointModulus, "modulus of elasticity"}};
    for (int r : {2 * s - 1, 2 * s}) {
        for (const auto& k : kStiffness) {
            if (!Positive(k.row(r))) {
                Raise_Section_Value(s, k.name, k.row(r));
                return false;
            }
        }
        // Each finite and above zero, their product need not be.
        const double ei = Props.PropPointModulus(r) * Props.PropPointInertia(r);
        if (!Positive(ei)) {
            Raise_Input_Error(kInputErrorSectionValue, [&](OutputUnit& u) {
                u.Line("Problem:  The bending stiffness of pile section ", I0(s),
                       ", its modulus of elasticity times its");
                u.Line("          moment of inertia, is too ",
                       ei > 0.0 ? "large to be a finite number." : "small to be above zero.");
                u.Line("Solution: Check the modulus of elasticity and the moment of inertia of this");
                u.Line("          section and their units.");
            });
            return false;
        }
    }
    return true;
}

bool Check_Section_Values(int s, int type) {
    if (type == kSectMicropile) return true;  // it has no records that describe it
    const PileSection& p = Sections;
    assert(s >= 1 && s <= kMaxPileSections);
    if (!Positive(p.Sect_Length(s))) {
        Raise_Section_Value(s, "length", p.Sect_Length(s));
        return false;
    }
    // The rows of the section's top and bottom; a width of 0 or less is
    // input error 27 of the pile properties, which comes first.
    for (int r : {2 * s - 1, 2 * s}) {
        if (!Positive(Props.PropPointDiameter(r)) && !(Props.PropPointDiameter(r) <= 0.0)) {
            Raise_Section_Value(s, "width (diameter)", Props.PropPointDiameter(r));
            return false;
        }
    }
    // Zero means none was given. A size so small that the bar spacing over
    // it overflows has no meaning either.
    const double agg = p.Sect_Aggregate_Size(s);
    if (agg < 0.0 || !std::isfinite(agg) || (agg > 0.0 && !std::isfinite(1.0 / agg))) {
        Raise_Input_Error(kInputErrorSectionValue, [&](OutputUnit& u) {
            u.Line("Problem:  The maximum concrete aggregate size of pile section ", I0(s), " is",
                   ES(agg, 12, 4), ".");
            u.Line("          A pile section needs an aggregate size of zero (none given) or a");
            u.Line("          size above zero that the bar spacing can be divided by.");
            u.Line("Solution: Give this section's aggregate size in the units of the input.");
        });
        return false;
    }
    // Steel and elastic sections give their stiffness with the input (or
    // from dimensions of the input); the others take it from their
    // moment-curvature analysis.
    const bool stiffness_given = type == kSectSteelPipe || type == kSectElastic ||
                                 type == kSectElasticPlastic || type == kSectHStrong ||
                                 type == kSectHWeak || type == kSectAISCStrong ||
                                 type == kSectAISCWeak;
    // A wall of the whole diameter or more leaves a computed area of zero or
    // less: the wall is named first, as it is what was given.
    if (!Check_Walls(s)) return false;
    if (stiffness_given && !Check_Stiffness_Rows(s)) return false;
    for (const SectionField& f : kSectionFields) {
        if (!f.given(s)) continue;
        const double v = f.value(s);
        if (!Inside(f.range, v)) {
            Raise_Section_Value(s, f.name, v, f.range);
            return false;
        }
    }
    if (!Check_Strand_Type(s)) return false;
    return Check_Bar_Table(s);
}

// The angles are read in degrees and kept in radians.
bool Check_Angles() {
    const struct {
        double value;
        const char* name;
    } angles[] = {{BatterSlope.GroundSlopeAngle, "ground slope angle"},
                  {BatterSlope.PileBatterAngle, "pile batter angle"}};
    // 90 degrees as the reader converts it: exactly the bound's double.
    const double right_angle = 90.0 * kPi / 180.0;
    for (const auto& a : angles) {
        if (!std::isfinite(a.value)) {
            Raise_Input_Error(kInputErrorNotFinite, [&](OutputUnit& u) {
                u.Line("Problem:  The ", a.name, " is too large for the units of computation.");
                u.Line("          It is no finite number once converted to radians.");
                u.Line("Solution: Give the angle in degrees, between -90 and 90.");
            });
            return false;
        }
        // A batter of 90 degrees lays the pile flat (every node at the depth
        // of the head); a slope of 90 degrees or more is a wall or an overhang.
        // No pile stands in such ground, so this comes ahead of the slope
        // tests of sand (9), API sand (2) and cemented c-phi soil (runtime
        // error 23), whose messages would blame the friction angle.
        if (std::abs(a.value) >= right_angle) {
            const double degrees = a.value * 180.0 / kPi;
            Raise_Input_Error(kInputErrorAngleRange, [&](OutputUnit& u) {
                u.Line("Problem:  The ", a.name, " is", ES(degrees, 12, 4), " degrees.");
                u.Line("          Neither a ground slope nor a pile batter reaches 90 degrees.");
                u.Line("Solution: Give the angle in degrees, between -90 and 90.");
            });
            return false;
        }
    }
    return true;
}

} // namespace

bool Value_Checks_Know_Model(int model_code) { return Model_Row(model_code) != nullptr; }

std::vector<OwnSoilCheck> Soil_Fields_The_Models_Refuse() {
    std::vector<OwnSoilCheck> rows;
    for (const ModelFields& m : kModelFields)
        for (const SoilField& f : m.fields)
            if (f.own.below != 0 || f.own.above != 0)
                rows.push_back({.model_code = static_cast<int>(m.code), .field = f.name, .own = f.own});
    return rows;
}

static int Judged_Layers() {
    return Layers.i_Number_of_Layers < kMaxSoilLayers ? Layers.i_Number_of_Layers : kMaxSoilLayers;
}

bool Check_Soil_Layer_Geometry() {
    // A bending-stiffness-only run never reads the soil.
    if (Opt.i_Analysis_Type == Keys.i_Analysis_EI_Only) return true;
    for (int L = 1; L <= Judged_Layers(); ++L)
        if (!Check_Layer_Geometry(L)) return false;
    return true;
}

bool Check_Input_Values() {
    const int layers = Judged_Layers();
    // A bending-stiffness-only run reads neither the angles nor the soil.
    const bool pile_analysis = Opt.i_Analysis_Type != Keys.i_Analysis_EI_Only;
    if (pile_analysis && !Check_Angles()) return false;
    if (pile_analysis && !Check_Soil_Layer_Values(layers)) return false;
    const int sections = Sections.Num_Pile_Sections < kMaxPileSections
                             ? Sections.Num_Pile_Sections
                             : kMaxPileSections;
    for (int s = 1; s <= sections; ++s)
        if (!Check_Section_Values(s, Sections.i_Sect_Type(s))) return false;
    return true;
}

bool Check_Converted_Values() {
    const auto raise = [](std::string_view what, int n, const char* field) {
        Raise_Input_Error(kInputErrorNotFinite, [&](OutputUnit& u) {
            u.Line("Problem:  The ", field, " of ", what, " ", I0(n),
                   " is too large for the units of computation.");
            u.Line("          It is no finite number once converted.");
            u.Line("Solution: Check this value of the input; a pile or a soil profile is");
            u.Line("          shorter by many orders of magnitude.");
        });
    };
    for (int L = 1; L <= Layers.i_Number_of_Layers && L <= kMaxSoilLayers; ++L) {
        if (!std::isfinite(Layers.XLayerTop(L)) || !std::isfinite(Strength.LayerPointDepth(2 * L - 1))) {
            raise("soil layer", L, "depth of the top");
            return false;
        }
        if (!std::isfinite(Layers.XLayerBottom(L)) || !std::isfinite(Strength.LayerPointDepth(2 * L))) {
            raise("soil layer", L, "depth of the bottom");
            return false;
        }
    }
    // The other depths the conversion scales; rows not given hold zero.
    for (int pr = 0; pr <= kMaxSoilMoveProfiles; ++pr) {
        for (int i = 1; i <= kMaxSoilMovePoints; ++i) {
            if (!std::isfinite(SoilMoves.Depth(i, pr))) {
                raise("soil movement point", i, "depth");
                return false;
            }
        }
    }
    for (int i = 1; i <= kMaxPYModPoints; ++i) {
        if (!std::isfinite(PYMods.PYModDepth(i))) {
            raise("p-y modifier row", i, "depth");
            return false;
        }
    }
    for (int k = 1; k <= kMaxPYOutputDepths; ++k) {
        if (!std::isfinite(PYOut.PYOut_Depth(k))) {
            raise("printed p-y curve", k, "depth");
            return false;
        }
    }
    const PileSection& p = Sections;
    for (int s = 1; s <= p.Num_Pile_Sections && s <= kMaxPileSections; ++s) {
        if (!std::isfinite(p.Sect_Length(s)) || !std::isfinite(Props.PropPointDepth(2 * s))) {
            raise("pile section", s, "length (or the pile length down to its bottom)");
            return false;
        }
    }
    return true;
}

} // namespace quarn
