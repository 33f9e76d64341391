// Values no soil or pile can have, refused once the input is read and again
// after the unit conversion, so that no analysis starts from them.
#pragma once

#include <vector>

#include "common/error_numbers.hpp"

namespace quarn {

// The input errors by which a p-y model refuses a value of its layer
// records itself, at the nodes that read it, where the value lies below or
// above the range the value checks give it; 0 where the model reads such a
// value with a meaning of its own, or never takes it.
struct OwnErrors {
    int below = 0;
    int above = 0;
};

// A field of a model's records that the model refuses by its own number.
struct OwnSoilCheck {
    int model_code;
    const char* field;  // as the value checks' message names it
    OwnErrors own;
};

// Once the input is read and its cross-checks have passed, before anything
// is echoed or computed: layer L's top lies on layer L-1's bottom; no layer
// has a negative thickness; every value a layer's model reads, and every
// point of a user p-y curve, lies in the range the model can take, or is a
// value the model refuses itself by its own input error or reads with a
// meaning of its own (a zero or less that takes the default); every pile
// section has a finite length, width, area, moment of inertia and modulus
// above zero (a width of zero or less is input error 27), every other
// value its form reads in its range, every pipe wall it has at most
// half the outside diameter around it, and a prestressed section's strand
// type one of the catalogue's 0 to 6 (input error 24); the ground slope and pile batter
// angles are finite in radians and between -90 and 90 degrees. A
// bending-stiffness-only run reads neither the angles nor the soil, and
// only its sections are judged.
// Raises the error and returns false otherwise.
bool Check_Input_Values();

// The soil layers' own geometry, judged before anything that depends on
// the layers (the ground surface, the depth of the profile, the printed p-y
// depths): layer L's top lies on layer L-1's bottom (input error 42) and no
// layer has a negative thickness (43). Not in a bending-stiffness-only run.
// Raises the error and returns false otherwise.
bool Check_Soil_Layer_Geometry();

// After the unit conversion: every depth and length of the layers and the
// sections is still a finite number.
bool Check_Converted_Values();

// Whether the table of soil values has a row for the p-y model of this code.
bool Value_Checks_Know_Model(int model_code);

// Every field of the table of soil values that the model of its row
// refuses by its own input error, in the table's order. The run never reads
// it: it lets a test prove each number the table names against a run.
std::vector<OwnSoilCheck> Soil_Fields_The_Models_Refuse();

} // namespace quarn
