// Values no soil or pile can have, refused once the input is read and again
// after the unit conversion, so that no analysis starts from them.
#pragma once

#include "common/error_numbers.hpp"

namespace quarn {

// Once the input is read and its cross-checks have passed, before anything
// is echoed or computed: layer L's top lies on layer L-1's bottom; no layer
// has a negative thickness; every value a layer's model reads, and every
// point of a user p-y curve, lies in the range the model can take, or is a
// value the model refuses itself by its own input error or reads with a
// meaning of its own (a zero or less that takes the default); every pile
// section has a finite length, width, area, moment of inertia and modulus
// above zero (a width of zero or less is input error 27), and every other
// value its form reads in its range; the ground slope and pile batter
// angles are finite in radians and between -90 and 90 degrees. A
// bending-stiffness-only run reads no soil, and its soil is not judged.
// Raises the error and returns false otherwise.
bool Check_Input_Values();

// After the unit conversion: every depth and length of the layers and the
// sections is still a finite number.
bool Check_Converted_Values();

// Whether the table of soil values has a row for the p-y model of this code.
bool Value_Checks_Know_Model(int model_code);

} // namespace quarn
