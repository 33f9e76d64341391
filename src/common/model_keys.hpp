// The p-y model keys and the named constants compared with by name across
// the engine. Filled at the start of every call.
#pragma once

#include "common/fixed_array.hpp"
#include "common/fixed_text.hpp"

namespace quarn {

constexpr int kNumSoilModelKeys = 20;

// The model codes: the place of each model's key in SoilModelKeys. The soil
// model table (soil/py_dispatch.cpp) holds what each model is; code 19 and
// 20 name no model.
enum class ModelCode : int {
    SoftClay = 1,             // "SoftClay"
    SoftClayJ = 2,            // "SoftClyJ"
    StiffClayFreeWater = 3,   // "StfClyBW"
    StiffClayNoWater = 4,     // "StfClyAW"
    StiffClayWithK = 5,       // "StfClyAK"
    ReeseSand = 6,            // "Sand"
    APISand = 7,              // "API Sand"
    LiquefiedSand = 8,        // "Liq Sand"
    HybridLiquefiedSand = 9,  // "HyLiqSnd"
    WeakRock = 10,            // "WeakRock"
    VuggyLimestone = 11,      // "Vuggy LS"
    Piedmont = 12,            // "Piedmont"
    MassiveRock = 13,         // "MassRock"
    Loess = 14,               // "KS Loess"
    CementedSilt = 15,        // "Cem Silt"
    ElasticSubgrade = 16,     // "Elast SG"
    UserPY = 17,              // "User p-y"
    FrozenSoil = 18,          // "Frz Soil"
};

struct ModelKeys {
    Array<Text<10>, kNumSoilModelKeys> SoilModelKeys;        // key of model code k

    int i_USCS = 0;                  // IUNITS of US customary runs
    int i_SI = 0;                    // IUNITS of SI runs
    int i_Analysis_EI_Only = 0;      // "ComputeEIOnly YES"
    int i_Analysis_Full = 0;         // "ComputeEIOnly NO"
    int i_Max_Damping_Countdown = 0; // stiffness damping steps a case may still converge in
};

inline ModelKeys Keys;

// Fills the keys and constants.
void Fill_Model_Keys();

} // namespace quarn
