// The fixed tables that every call starts from.
#include "common/model_keys.hpp"

namespace quarn {

void Fill_Model_Keys() {
    static const char* const kKeys[kNumSoilModelKeys] = {
        "SoftClay", "SoftClyJ", "StfClyBW", "StfClyAW", "StfClyAK", "Sand",     "API Sand",
        "Liq Sand", "HyLiqSnd", "WeakRock", "Vuggy LS", "Piedmont", "MassRock", "KS Loess",
        "Cem Silt", "Elast SG", "User p-y", "Frz Soil", "Undefined", "Undefined"};
    static const char* const kHeadings[kNumModelHeadings][2] = {
        {"      Soft      ", "      Clay      "}, {" API Soft Clay  ", "   w/J-factor   "},
        {"   Stiff Clay   ", "  w/Free Water  "}, {"   Stiff Clay   ", " w/o Free Water "},
        {" Stiff Clay w/o ", " Free Water w/ k"}, {"      Sand      ", " (Reese et al.) "},
        {"    API Sand    ", "      RP-2a     "}, {" Liquefied Sand ", "   by Rollins   "},
        {"Hybrid Liquefied", "      Sand      "}, {"      Weak      ", "      Rock      "},
        {"      Vuggy     ", "    Limestone   "}, {"    Piedmont    ", "    Residual    "},
        {"     Massive    ", "      Rock      "}, {"      Loess     ", "                "},
        {"    Cemented    ", "      c-phi     "}, {"     Elastic    ", "    Subgrade    "},
        {"   User-input   ", "   p-y Curve    "}};
    for (int k = 1; k <= kNumSoilModelKeys; ++k) Keys.SoilModelKeys(k) = kKeys[k - 1];
    for (int k = 1; k <= kNumSoilModelKeys; ++k) {
        Keys.SoilModelHeadings(1, k) = k <= kNumModelHeadings ? kHeadings[k - 1][0] : "";
        Keys.SoilModelHeadings(2, k) = k <= kNumModelHeadings ? kHeadings[k - 1][1] : "";
    }

    Keys.i_USCS = 1;
    Keys.i_SI = 2;
    Keys.i_Analysis_EI_Only = 2;
    Keys.i_Analysis_Full = 3;
    Keys.i_Max_Damping_Countdown = 3;
    static const int kShape[10] = {1, 2, 3, 4, 5, 6, 7, 1, 2, 3};
    static const int kType[17] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 16, 17, 14, 15, 12, 13};
    for (int i = 1; i <= 10; ++i) Keys.i_ShapeConst(i) = kShape[i - 1];
    for (int i = 1; i <= 10; ++i) Keys.i_MaterialConst(i) = i;
    for (int i = 1; i <= 17; ++i) Keys.i_SectionTypeConst(i) = kType[i - 1];
}

} // namespace quarn
