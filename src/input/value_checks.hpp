// Values no soil or pile can have, refused once the input is read and again
// after the unit conversion, so that no analysis starts from them.
#pragma once

#include "common/error_numbers.hpp"

namespace quarn {

// Once the input is read, before anything is echoed or computed: layer L's
// top lies on layer L-1's bottom; no layer has a negative thickness; every
// value a layer's model reads, and every point of a user p-y curve, lies in
// the range the model can take (zeros keep their meaning of "use the
// default"); every pile section has a finite length, width, area, moment of
// inertia and modulus above zero, and every other value its form reads in
// its range; the ground slope and pile batter angles are finite in radians
// and between -90 and 90 degrees.
// Raises the error and returns false otherwise.
bool Check_Input_Values();

// After the unit conversion: every depth and length of the layers and the
// sections is still a finite number.
bool Check_Converted_Values();

// Whether the soil value checks know model code `model_code`: a model they
// do not know would have its values go unchecked.
bool Value_Checks_Know_Model(int model_code);

} // namespace quarn
