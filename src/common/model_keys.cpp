// The fixed tables that every call starts from.
#include "common/model_keys.hpp"

namespace quarn {

// Must run before any lookup by model code or comparison with these constants, which start at 0.
void Fill_Model_Keys() {
    static const char* const kKeys[kNumSoilModelKeys] = {
        "SoftClay", "SoftClyJ", "StfClyBW", "StfClyAW", "StfClyAK", "Sand",     "API Sand",
        "Liq Sand", "HyLiqSnd", "WeakRock", "Vuggy LS", "Piedmont", "MassRock", "KS Loess",
        "Cem Silt", "Elast SG", "User p-y", "Frz Soil", "Undefined", "Undefined"};
    // SoilModelKeys counts from 1 and kKeys from 0, so code 6 reads kKeys[5], "Sand"; codes 19 and
    // 20 get "Undefined".
    for (int k = 1; k <= kNumSoilModelKeys; ++k) Keys.SoilModelKeys(k) = kKeys[k - 1];

    Keys.i_USCS = 1;
    Keys.i_SI = 2;
    Keys.i_Analysis_EI_Only = 2;
    Keys.i_Analysis_Full = 3;
    Keys.i_Max_Damping_Countdown = 3;
}

} // namespace quarn
