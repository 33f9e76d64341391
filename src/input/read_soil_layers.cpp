// The SOIL LAYERS section: the count, then per layer its model code and
// depths (record A) and the model's values at its top and its bottom
// (records T and B), into the layer, strength and user p-y curve tables.
#include <cassert>
#include <functional>
#include <vector>

#include "common/error_numbers.hpp"
#include "common/error_state.hpp"
#include "common/message_box.hpp"
#include "common/model_keys.hpp"
#include "common/output_unit.hpp"
#include "common/soil_tables.hpp"
#include "input/input_vocabulary.hpp"
#include "input/keyword_reader.hpp"
#include "input/list_directed.hpp"
#include "input/section_readers.hpp"

namespace quarn {

namespace {

// k (or the initial modulus of weak rock) sits in the layer table, at the
// layer's top for record T and at its bottom for record B.
double& Subgrade_K(int L, bool top) {
    return top ? Layers.LayerSubgradeKTop(L) : Layers.LayerSubgradeKBottom(L);
}

// Reads record T (top) or B (bottom) of layer L into row r.
using ValueReader = bool (*)(int L, int r, bool top);

// Checks or completes layer L after its records T and B (rows top and
// bottom); false when it raised an input error.
using LayerCheck = bool (*)(int L, int top, int bottom);

// A row names what it sets (designated initializers).
struct ModelRecord {
    ModelCode code = ModelCode::FrozenSoil;  // the model
    ValueReader read = nullptr;              // nullptr: the model has no records T and B
    LayerCheck after = nullptr;              // nullptr: nothing to check
};

// The vuggy limestone curve divides by the rock's strength.
bool Check_Vuggy_Strength(int L, int top, int bottom) {
    for (const int r : {top, bottom}) {
        const double qu = Strength.LayerCohesion(r);
        if (qu > 0.0) continue;
        Raise_Input_Error(kInputErrorVuggyStrength, [&](OutputUnit& u) {
            u.Line("Problem:  The uniaxial compressive strength of vuggy limestone layer ", I0(L),
                   " at its ", r == top ? "top" : "bottom", " is ", F0(qu, 4), ".");
            u.Line("          The vuggy limestone criteria need a strength above zero.");
            u.Line("Solution: Give the compressive strength of the rock at the top and the bottom of the layer.");
        });
        return false;
    }
    return true;
}

// A Piedmont layer of an unknown test would take a modulus of 0 and have no
// springs at all, with no message saying so: ours to name (33). Only the
// top row's type is used.
bool Check_Piedmont_Test(int L, int top, int) {
    const int type = Strength.i_LayerFieldTestType(top);
    if (type >= 1 && type <= 4) return true;
    Raise_Input_Error(kInputErrorPiedmontTest, [&](OutputUnit& u) {
        u.Line("Problem:  The field test type of Piedmont residual soil layer ", I0(L), " is ", I0(type),
               ".");
        u.Line("          The test types are 1 (SPT), 2 (CPT), 3 (DMT) and 4 (PMT).");
        u.Line("Solution: Give the type of the field test the layer's values come from.");
    });
    return false;
}

// One rock type and one GSI per massive-rock layer: the top's.
bool One_Rock_Type(int, int top, int bottom) {
    Strength.i_LayerRockType(bottom) = Strength.i_LayerRockType(top);
    Strength.LayerGSI(bottom) = Strength.LayerGSI(top);
    return true;
}

// A short name for the strength table in the value lists below.
SoilStrengthTable& S = Strength;

constexpr ModelRecord kModelRecords[] = {
    {.code = ModelCode::SoftClay, .read = [](int, int r, bool) {
         return Read_List(S.LayerUnitWeight(r), S.LayerCohesion(r), S.LayerEpsilon50(r));
     }},
    {.code = ModelCode::SoftClayJ, .read = [](int, int r, bool) {
         return Read_List(S.LayerUnitWeight(r), S.LayerCohesion(r), S.LayerEpsilon50(r),
                          S.LayerJFactor(r));
     }},
    {.code = ModelCode::StiffClayFreeWater, .read = [](int L, int r, bool top) {
         return Read_List(S.LayerUnitWeight(r), S.LayerCohesion(r), S.LayerEpsilon50(r),
                          Subgrade_K(L, top));
     }},
    {.code = ModelCode::StiffClayNoWater, .read = [](int, int r, bool) {
         return Read_List(S.LayerUnitWeight(r), S.LayerCohesion(r), S.LayerEpsilon50(r));
     }},
    {.code = ModelCode::StiffClayWithK, .read = [](int L, int r, bool top) {
         return Read_List(S.LayerUnitWeight(r), S.LayerCohesion(r), S.LayerEpsilon50(r),
                          Subgrade_K(L, top));
     }},
    {.code = ModelCode::ReeseSand, .read = [](int L, int r, bool top) {
         return Read_List(S.LayerUnitWeight(r), S.LayerFrictionAngle(r), Subgrade_K(L, top));
     }},
    {.code = ModelCode::APISand, .read = [](int L, int r, bool top) {
         return Read_List(S.LayerUnitWeight(r), S.LayerFrictionAngle(r), Subgrade_K(L, top));
     }},
    {.code = ModelCode::LiquefiedSand, .read = [](int, int r, bool) {
         return Read_List(S.LayerUnitWeight(r));
     }},
    {.code = ModelCode::HybridLiquefiedSand, .read = [](int, int r, bool) {
         return Read_List(S.LayerUnitWeight(r), S.LayerSPT(r), S.LayerResidualStrength(r),
                          S.LayerEpsilon50(r));
     }},
    {.code = ModelCode::WeakRock, .read = [](int L, int r, bool top) {
         return Read_List(S.LayerUnitWeight(r), S.LayerCohesion(r), Subgrade_K(L, top),
                          S.LayerRQD(r), S.LayerKrm(r));
     }},
    {.code = ModelCode::VuggyLimestone, .read = [](int, int r, bool) {
         return Read_List(S.LayerUnitWeight(r), S.LayerCohesion(r));
     }, .after = Check_Vuggy_Strength},
    // All four test values are read whatever the test type.
    {.code = ModelCode::Piedmont, .read = [](int, int r, bool) {
         return Read_List(S.LayerUnitWeight(r), S.i_LayerFieldTestType(r), S.LayerSPT(r),
                          S.LayerConeTip(r), S.LayerDilatometerModulus(r),
                          S.LayerPressuremeterModulus(r));
     }, .after = Check_Piedmont_Test},
    {.code = ModelCode::MassiveRock, .read = [](int, int r, bool) {
         return Read_List(S.LayerUnitWeight(r), S.LayerRockUCS(r), S.i_LayerRockType(r),
                          S.LayerPoissonRatio(r), S.LayerGSI(r), S.LayerIntactModulus(r),
                          S.LayerRockMassModulus(r));
     }, .after = One_Rock_Type},
    {.code = ModelCode::Loess, .read = [](int, int r, bool) {
         return Read_List(S.LayerUnitWeight(r), S.LayerConeTip(r));
     }},
    {.code = ModelCode::CementedSilt, .read = [](int L, int r, bool top) {
         return Read_List(S.LayerUnitWeight(r), S.LayerCohesion(r), S.LayerFrictionAngle(r),
                          S.LayerEpsilon50(r), Subgrade_K(L, top));
     }},
    {.code = ModelCode::ElasticSubgrade, .read = [](int, int r, bool) {
         return Read_List(S.LayerUnitWeight(r), S.LayerElasticSubgrade(r));
     }},
    {.code = ModelCode::UserPY, .read = nullptr},  // its curves: Read_User_Curve
    // No records T and B; the layer still takes its two rows.
    {.code = ModelCode::FrozenSoil, .read = nullptr},
};

// The model of a code, or nullptr when the code has no key or its key names
// no model ("Undefined").
const ModelRecord* Model_Of_Code(int code) {
    if (code < 1 || code > kNumSoilModelKeys) return nullptr;
    for (const ModelRecord& m : kModelRecords)
        if (static_cast<int>(m.code) == code) return &m;
    return nullptr;
}

// Record T or B of a user p-y layer (the unit weight and the point count n)
// and the n points that follow it, each y then p, into curve c = row r.
bool Read_User_Curve(int L, int r, bool top, double depth) {
    const int c = r;
    UserPY.UserPYCurveP(c, 0) = depth;
    int n = UserPY.Num_UserPYPoints(c);
    if (!Read_List(Strength.LayerUnitWeight(r), n)) return false;
    if (n < 0 || n > kMaxUserPYPoints) {
        Raise_Input_Error(kInputErrorPYPointCount, [&](OutputUnit& u) {
            u.Line("Problem:  The user-input p-y curve at the ", top ? "top" : "bottom",
                   " of soil layer ", I0(L), " is given ", I0(n), " points.");
            u.Line("          A p-y curve may have from 0 to ", I0(kMaxUserPYPoints),
                   " points.");
            u.Line("Solution: Give this p-y curve ", I0(kMaxUserPYPoints),
                   " points or fewer, and as many point records as its count says.");
        });
        return false;
    }
    UserPY.Num_UserPYPoints(c) = n;
    for (int k = 1; k <= n; ++k)
        if (!Read_List(UserPY.UserPYCurveY(c, k), UserPY.UserPYCurveP(c, k))) return false;
    // The curve's initial slope is its second point's p over y.
    if (n >= 2 && UserPY.UserPYCurveY(c, 2) == 0.0) {
        Raise_Input_Error(kInputErrorPYSecondPoint, [&](OutputUnit& u) {
            u.Line("Problem:  The second point of the user-input p-y curve at the ", top ? "top" : "bottom",
                   " of soil layer ", I0(L), " has zero deflection.");
            u.Line("          The initial slope of the curve cannot be computed.");
            u.Line("Solution: Give the points of the curve in increasing deflection, the first at zero");
            u.Line("          deflection and the second at a deflection greater than zero.");
        });
        return false;
    }
    return true;
}

} // namespace

std::vector<int> Soil_Model_Codes() {
    std::vector<int> codes;
    for (int code = 1; code <= kNumSoilModelKeys; ++code)
        if (Model_Of_Code(code) != nullptr) codes.push_back(code);
    return codes;
}

void Read_Soil_Layer_Data() {
    Unit8.Line("Reading soil layering data");

    int n = 0;
    if (!Read_List(n)) return;
    if (n < 0 || n > kMaxSoilLayers) {
        Raise_Input_Error(kInputErrorLayerCount, [&](OutputUnit& u) {
            u.Line("Problem:  The number of soil layers read is ", I0(n), ".");
            u.Line("          A soil profile may have from 0 to ", I0(kMaxSoilLayers),
                   " layers.");
            u.Line("Solution: Describe the soil profile in ", I0(kMaxSoilLayers),
                   " layers or fewer, combining layers of similar soil.");
        });
        return;
    }
    assert(2 * n <= kMaxStrengthRows && 2 * n <= kMaxUserPYCurves);

    for (int L = 1; L <= n; ++L) {
        const int top_row = 2 * L - 1;
        const int bottom_row = 2 * L;

        // Record A. A code without a model is refused before anything is
        // stored: such a layer would take no rows and leave the layer and
        // strength tables out of step.
        int code = Layers.i_SoilLayer_py_Type(L);
        double x_top = Layers.XLayerTop(L);
        double x_bottom = Layers.XLayerBottom(L);
        if (!Read_List(code, x_top, x_bottom)) return;
        const ModelRecord* model = Model_Of_Code(code);
        if (model == nullptr) {
            Raise_Input_Error(kInputErrorModelCode, [&](OutputUnit& u) {
                u.Line("Problem:  The p-y curve model code read for soil layer ", I0(L), " is ",
                       I0(code), ".");
                u.Line("          The model codes are 1 to 18.");
                u.Line("Solution: Give this soil layer the code of one of the p-y curve models.");
            });
            return;
        }
        Layers.i_SoilLayer_py_Type(L) = code;
        Layers.XLayerTop(L) = x_top;
        Layers.XLayerBottom(L) = x_bottom;

        // Records T and B.
        if (model->read != nullptr) {
            if (!model->read(L, top_row, true)) return;
            if (!model->read(L, bottom_row, false)) return;
        } else if (model->code == ModelCode::UserPY) {
            if (!Read_User_Curve(L, top_row, true, x_top)) return;
            if (!Read_User_Curve(L, bottom_row, false, x_bottom)) return;
        }
        if (model->after != nullptr && !model->after(L, top_row, bottom_row)) return;

        Strength.LayerPointDepth(top_row) = x_top;
        Strength.LayerUnitWeightDepth(top_row) = x_top;
        Strength.LayerPointDepth(bottom_row) = x_bottom;
        Strength.LayerUnitWeightDepth(bottom_row) = x_bottom;
    }

    Strength.Num_StrengthRows = 2 * n;
    Strength.Num_UnitWeightRows = 2 * n;
    Layers.i_Number_of_Layers = n;
    Layers.GroundSurfaceDepth = Layers.XLayerTop(1);
}

} // namespace quarn
