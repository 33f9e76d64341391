// One layer's values for every p-y model, inside each criterion's usual
// range, for the tests that run every model on a pile.
#pragma once

#include <vector>

#include "properties/piles.hpp"

namespace quarn::test {

struct ModelCase {
    int code;
    const char* name;
    std::vector<RowValue> row;  // its values, the unit weight first
    bool split_neutral;         // a layer split in two is the same soil
    std::vector<double> py_y = {}, py_p = {};  // user p-y curves (in, lb/in), the same at every depth
};

// Values inside each criterion's usual range. Below the first layer the
// two liquefied sands take their depth from the effective stress divided
// by 10 kN/m3, not from the ground, so a layer of theirs split in two is
// another deposit unless it weighs 10 kN/m3 (the head moves 7 to 10 %):
// their twins are the units and the section only.
inline const std::vector<ModelCase>& Models() {
    static const std::vector<ModelCase> models = {
        {1, "soft clay", {{110.0, kSIPcf}, {800.0, kSIPsf}, {0.01, 1.0}}, true},
        {2, "soft clay with J", {{110.0, kSIPcf}, {800.0, kSIPsf}, {0.01, 1.0}, {0.5, 1.0}}, true},
        {3, "stiff clay in free water", {{60.0, kSIPcf}, {2000.0, kSIPsf}, {0.005, 1.0}, {500.0, kSIPci}}, true},
        {4, "stiff clay without free water", {{120.0, kSIPcf}, {2000.0, kSIPsf}, {0.005, 1.0}}, true},
        {5, "stiff clay with k", {{120.0, kSIPcf}, {2000.0, kSIPsf}, {0.005, 1.0}, {500.0, kSIPci}}, true},
        {6, "sand", {{115.0, kSIPcf}, {35.0, 1.0}, {90.0, kSIPci}}, true},
        {7, "API sand", {{115.0, kSIPcf}, {35.0, 1.0}, {0.0, kSIPci}}, true},
        {8, "liquefied sand", {{55.0, kSIPcf}}, false},
        {9, "hybrid liquefied sand", {{58.0, kSIPcf}, {12.0, 1.0}, {0.0, kSIPsf}, {0.0, 1.0}}, false},
        {10, "weak rock", {{140.0, kSIPcf}, {1000.0, kSIPsi}, {100000.0, kSIPsi}, {50.0, 1.0}, {0.0005, 1.0}}, true},
        {11, "vuggy limestone", {{140.0, kSIPcf}, {1500.0, kSIPsi}}, true},
        {12, "Piedmont residual soil",
         {{120.0, kSIPcf}, {1.0, 1.0, true}, {20.0, 1.0}, {1000.0, kSIPsi}, {2000.0, kSIPsi}, {1500.0, kSIPsi}}, true},
        {13, "massive rock",
         {{150.0, kSIPcf}, {5000.0, kSIPsi}, {10.0, 1.0, true}, {0.25, 1.0}, {50.0, 1.0}, {1.0e6, kSIPsi}, {0.0, kSIPsi}},
         true},
        {14, "loess", {{100.0, kSIPcf}, {300.0, kSIPsi}}, true},
        {15, "cemented c-phi soil", {{115.0, kSIPcf}, {1000.0, kSIPsf}, {30.0, 1.0}, {0.004, 1.0}, {0.0, kSIPci}}, true},
        {16, "elastic subgrade", {{115.0, kSIPcf}, {500.0, kSIPci}}, true},
        // The same curve at every depth: a layer split in two is the same soil.
        {17, "user p-y curves", {}, true, {0.0, 0.2, 1.0}, {0.0, 400.0, 600.0}},
    };
    return models;
}

} // namespace quarn::test
