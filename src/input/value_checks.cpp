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
#include "common/pile_sections.hpp"
#include "common/soil_tables.hpp"
#include "common/unit_constants.hpp"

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
// massive-rock criterion refuses a ratio of 0 at a node, so 0 is out too.
constexpr ValueRange kPoissonRatio{0.0, 0.5, true, true, "above 0 and below 0.5"};
constexpr ValueRange kFraction{0.0, 1.0, false, false, "from 0 to 1"};
constexpr ValueRange kOneOrAbove{1.0, kNoBound, false, false, "of 1 or above"};
// The weak-rock criterion takes k_rm above 0 and up to 0.01 (its usual
// values are 5e-5 to 5e-4); it has no default for a zero.
constexpr ValueRange kStrainFactorKrm{0.0, 0.01, true, false, "above 0 and at most 0.01"};

bool Inside(const ValueRange& r, double v) {
    if (std::isnan(v)) return false;
    const bool above_low = r.low_open ? v > r.low : v >= r.low;
    const bool below_high = r.high_open ? v < r.high : v <= r.high;
    return above_low && below_high;
}

// ---- soil layers ------------------------------------------------------------

// A value of records T and B: `value` gives it for layer L and strength
// row r (2L-1 the top, 2L the bottom).
struct SoilField {
    const char* name;
    double (*value)(int L, int r);
    ValueRange range;
};

constexpr SoilField kUnitWeight{"unit weight", [](int, int r) { return Strength.LayerUnitWeight(r); },
                                kZeroOrAbove};
constexpr SoilField kCohesion{"undrained cohesion", [](int, int r) { return Strength.LayerCohesion(r); },
                              kZeroOrAbove};
constexpr SoilField kEpsilon50{"strain factor E50", [](int, int r) { return Strength.LayerEpsilon50(r); },
                               kZeroOrAbove};
// k (or the initial modulus of weak rock) sits in the layer table.
double Layer_K(int L, int r) {
    return r % 2 == 1 ? Layers.LayerSubgradeKTop(L) : Layers.LayerSubgradeKBottom(L);
}

constexpr SoilField kSubgradeK{"subgrade modulus k", Layer_K, kZeroOrAbove};
constexpr SoilField kFriction{"friction angle", [](int, int r) { return Strength.LayerFrictionAngle(r); },
                              kFrictionAngle};
constexpr SoilField kRockStrength{"compressive strength of rock",
                                  [](int, int r) { return Strength.LayerCohesion(r); }, kZeroOrAbove};
constexpr SoilField kConeTip{"cone tip resistance qc", [](int, int r) { return Strength.LayerConeTip(r); },
                             kZeroOrAbove};

// Zeros that ask for a default (E50, k, the residual strength of hybrid
// liquefied sand, the rock mass modulus) lie inside every range below.
constexpr SoilField kClayFields[] = {kUnitWeight, kCohesion, kEpsilon50};
constexpr SoilField kSoftClayJFields[] = {
    kUnitWeight, kCohesion, kEpsilon50,
    {"J factor", [](int, int r) { return Strength.LayerJFactor(r); }, kZeroOrAbove}};
constexpr SoilField kClayKFields[] = {kUnitWeight, kCohesion, kEpsilon50, kSubgradeK};
constexpr SoilField kSandFields[] = {kUnitWeight, kFriction, kSubgradeK};
constexpr SoilField kUnitWeightOnly[] = {kUnitWeight};
constexpr SoilField kHybridFields[] = {
    kUnitWeight,
    {"blow count (N1)60-cs", [](int, int r) { return Strength.LayerSPT(r); }, kZeroOrAbove},
    {"residual strength", [](int, int r) { return Strength.LayerResidualStrength(r); }, kZeroOrAbove},
    kEpsilon50};
constexpr SoilField kWeakRockFields[] = {
    kUnitWeight, kRockStrength,
    {"initial modulus of rock", Layer_K, kZeroOrAbove},
    {"rock quality designation RQD", [](int, int r) { return Strength.LayerRQD(r); }, kPercent},
    {"strain factor krm", [](int, int r) { return Strength.LayerKrm(r); }, kStrainFactorKrm}};
constexpr SoilField kVuggyFields[] = {kUnitWeight, kRockStrength};
// All four test values are read whatever the test type.
constexpr SoilField kPiedmontFields[] = {
    kUnitWeight,
    {"blow count N60", [](int, int r) { return Strength.LayerSPT(r); }, kZeroOrAbove},
    kConeTip,
    {"dilatometer modulus", [](int, int r) { return Strength.LayerDilatometerModulus(r); }, kZeroOrAbove},
    {"pressuremeter modulus", [](int, int r) { return Strength.LayerPressuremeterModulus(r); },
     kZeroOrAbove}};
// The wedge of massive rock divides by the effective unit weight.
constexpr SoilField kMassiveRockFields[] = {
    {"unit weight", [](int, int r) { return Strength.LayerUnitWeight(r); }, kAboveZero},
    {"compressive strength of rock", [](int, int r) { return Strength.LayerRockUCS(r); }, kZeroOrAbove},
    {"Poisson's ratio", [](int, int r) { return Strength.LayerPoissonRatio(r); }, kPoissonRatio},
    {"geological strength index GSI", [](int, int r) { return Strength.LayerGSI(r); }, kIndex100},
    {"intact rock modulus", [](int, int r) { return Strength.LayerIntactModulus(r); }, kZeroOrAbove},
    {"rock mass modulus", [](int, int r) { return Strength.LayerRockMassModulus(r); }, kZeroOrAbove}};
constexpr SoilField kLoessFields[] = {kUnitWeight, kConeTip};
constexpr SoilField kCementedSiltFields[] = {kUnitWeight, kCohesion, kFriction, kEpsilon50, kSubgradeK};
constexpr SoilField kElasticSubgradeFields[] = {
    kUnitWeight,
    {"elastic subgrade modulus", [](int, int r) { return Strength.LayerElasticSubgrade(r); }, kZeroOrAbove}};

struct ModelFields {
    ModelCode code;
    std::span<const SoilField> fields;
};

// The values each model reads; a frozen-soil layer reads none, the points
// of user p-y curves are checked on their own.
constexpr ModelFields kModelFields[] = {
    {ModelCode::SoftClay, kClayFields},
    {ModelCode::SoftClayJ, kSoftClayJFields},
    {ModelCode::StiffClayFreeWater, kClayKFields},
    {ModelCode::StiffClayNoWater, kClayFields},
    {ModelCode::StiffClayWithK, kClayKFields},
    {ModelCode::ReeseSand, kSandFields},
    {ModelCode::APISand, kSandFields},
    {ModelCode::LiquefiedSand, kUnitWeightOnly},
    {ModelCode::HybridLiquefiedSand, kHybridFields},
    {ModelCode::WeakRock, kWeakRockFields},
    {ModelCode::VuggyLimestone, kVuggyFields},
    {ModelCode::Piedmont, kPiedmontFields},
    {ModelCode::MassiveRock, kMassiveRockFields},
    {ModelCode::Loess, kLoessFields},
    {ModelCode::CementedSilt, kCementedSiltFields},
    {ModelCode::ElasticSubgrade, kElasticSubgradeFields},
    {ModelCode::UserPY, kUnitWeightOnly},
};

std::span<const SoilField> Fields_Of_Model(int code) {
    for (const ModelFields& m : kModelFields)
        if (static_cast<int>(m.code) == code) return m.fields;
    return {};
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

bool Check_Soil_Layer_Values(int layers) {
    const SoilLayerTable& t = Layers;
    for (int L = 1; L <= layers; ++L) {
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
        const int code = t.i_SoilLayer_py_Type(L);
        for (bool top : {true, false}) {
            const int r = top ? 2 * L - 1 : 2 * L;
            for (const SoilField& f : Fields_Of_Model(code)) {
                const double v = f.value(L, r);
                if (!Inside(f.range, v)) {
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
    {"concrete tensile strength", [](int s) { return PS.Sect_Concrete_Tensile_Strength(s); },
     Tensile_Given, kZeroOrAbove},
    {"yield stress of the bars", [](int s) { return PS.Sect_Rebar_Fy(s); }, Reinforced, kAboveZero},
    {"modulus of elasticity of the bars", [](int s) { return PS.Sect_Rebar_Es(s); }, Reinforced,
     kAboveZero},
    {"bar diameter", [](int s) { return PS.Sect_Layout_Bar_Diameter(s); }, Generated_Bars, kAboveZero},
    {"bar area", [](int s) { return PS.Sect_Bar_Area(s); }, Generated_Bars, kAboveZero},
    {"clear cover over the bars", [](int s) { return PS.Sect_Layout_Clear_Cover(s); }, Generated_Bars,
     kZeroOrAbove},
    {"transverse bar area", [](int s) { return PS.Sect_Confinement_Values(1, s); }, Confined, kAboveZero},
    {"transverse bar diameter", [](int s) { return PS.Sect_Confinement_Values(2, s); }, Confined,
     kAboveZero},
    {"yield stress of the transverse bars", [](int s) { return PS.Sect_Confinement_Values(3, s); },
     Confined, kAboveZero},
    {"spacing of the transverse bars", [](int s) { return PS.Sect_Confinement_Values(7, s); }, Confined,
     kAboveZero},
    // No bar steel breaks below its yield stress.
    {"ratio of ultimate to yield stress of the bars",
     [](int s) { return PS.Sect_Confinement_Values(4, s); }, Hardening, kOneOrAbove},
    {"strain at the onset of strain hardening", [](int s) { return PS.Sect_Confinement_Values(5, s); },
     Hardening, kZeroOrAbove},
    {"ultimate strain of the bars", [](int s) { return PS.Sect_Confinement_Values(6, s); }, Hardening,
     kAboveZero},
    {"wall thickness of the casing or pipe", [](int s) { return PS.Sect_Wall_Thickness(s); }, Casing,
     kAboveZero},
    {"yield stress of the casing or pipe", [](int s) { return PS.Sect_Steel_Prop1(s); }, Casing,
     kAboveZero},
    {"modulus of elasticity of the casing or pipe", [](int s) { return PS.Sect_Steel_Prop2(s); }, Casing,
     kAboveZero},
    {"outside diameter of the pipe core", [](int s) { return PS.Sect_Core_Dim1(s); }, Pipe_Core,
     kAboveZero},
    {"wall thickness of the pipe core", [](int s) { return PS.Sect_Core_Dim2(s); }, Pipe_Core, kAboveZero},
    {"flange width of the core", [](int s) { return PS.Sect_Steel_Dim1(s); }, Shape_Core, kAboveZero},
    {"depth of the core", [](int s) { return PS.Sect_Steel_Dim2(s); }, Shape_Core, kAboveZero},
    {"flange thickness", [](int s) { return PS.Sect_Flange_Thickness(s); }, Shape_Dimensions, kAboveZero},
    {"web thickness", [](int s) { return PS.Sect_Web_Thickness(s); }, Shape_Dimensions, kAboveZero},
    {"area of the core", [](int s) { return PS.Sect_Core_Values(2, s); }, Aisc_Core, kAboveZero},
    {"moment of inertia of the core", [](int s) { return PS.Sect_Core_Values(1, s); }, Aisc_Core,
     kAboveZero},
    {"plastic modulus of the core", [](int s) { return PS.Sect_Core_Values(3, s); }, Aisc_Core, kAboveZero},
    {"yield stress of the core", [](int s) { return PS.Sect_Core_Prop1(s); }, Core, kAboveZero},
    {"modulus of elasticity of the core", [](int s) { return PS.Sect_Core_Prop2(s); }, Core, kAboveZero},
    {"wall thickness of the AISC pipe", [](int s) { return PS.Sect_Wall_Thickness(s); },
     [](int s) { return Aisc_Pile(s) && Aisc_Pipe(s); }, kAboveZero},
    {"plastic modulus", [](int s) { return PS.Sect_Steel_Prop0(s); }, Aisc_Pile, kAboveZero},
    {"yield stress of the steel", [](int s) { return PS.Sect_Steel_Prop1(s); }, Steel_Pile, kAboveZero},
    {"void diameter", [](int s) { return PS.Sect_Void_Diameter(s); }, With_Void, kAboveZero},
    {"corner chamfer", [](int s) { return PS.Sect_Corner_Chamfer(s); }, Square, kZeroOrAbove},
    {"prestressing force", [](int s) { return PS.Sect_Strand_Props(1, s); }, Prestressed, kZeroOrAbove},
    {"fraction of the prestress lost", [](int s) { return PS.Sect_Strand_Props(2, s); }, Prestressed,
     kFraction},
    {"concrete cover over the strands", [](int s) { return PS.Sect_Strand_Cover(s); }, Placed_Strands,
     kZeroOrAbove},
    {"depth (or wall thickness) at the top", [](int s) { return PS.Sect_Depth_Top(s); },
     [](int s) { return Elastic_Depths(s) || Elastic_H(s) || Elastic_Aisc(s); }, kAboveZero},
    {"depth (or wall thickness) at the bottom", [](int s) { return PS.Sect_Depth_Bottom(s); },
     Elastic_Depths, kAboveZero},
    {"width of the shape", [](int s) { return PS.Sect_Width_Top(s); },
     [](int s) { return Elastic_H(s) || Elastic_Aisc(s); }, kAboveZero},
    {"flange thickness", [](int s) { return PS.Sect_Flange_Thickness(s); }, Elastic_Flanges, kAboveZero},
    {"web thickness", [](int s) { return PS.Sect_Web_Thickness(s); }, Elastic_Flanges, kAboveZero},
    {"pole width at the top", [](int s) { return PS.Sect_Width_Top(s); }, Elastic_Pole, kAboveZero},
    {"pole width at the bottom", [](int s) { return PS.Sect_Width_Bottom(s); }, Elastic_Pole, kAboveZero},
};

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
    // The rows of the section's top and bottom.
    for (int r : {2 * s - 1, 2 * s}) {
        if (!Positive(Props.PropPointDiameter(r))) {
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
    if (stiffness_given && !Check_Stiffness_Rows(s)) return false;
    for (const SectionField& f : kSectionFields) {
        if (!f.given(s)) continue;
        const double v = f.value(s);
        if (!Inside(f.range, v)) {
            Raise_Section_Value(s, f.name, v, f.range);
            return false;
        }
    }
    return Check_Bar_Table(s);
}

} // namespace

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

bool Check_Input_Values() {
    if (!Check_Angles()) return false;
    const int layers = Layers.i_Number_of_Layers < kMaxSoilLayers ? Layers.i_Number_of_Layers
                                                                  : kMaxSoilLayers;
    if (!Check_Soil_Layer_Values(layers)) return false;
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

namespace quarn {

// A model with a row, or frozen soil, which reads no value to check.
bool Value_Checks_Know_Model(int model_code) {
    if (model_code == static_cast<int>(ModelCode::FrozenSoil)) return true;
    for (const ModelFields& m : kModelFields)
        if (static_cast<int>(m.code) == model_code) return true;
    return false;
}

} // namespace quarn
