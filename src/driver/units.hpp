// Unit labels of the run and the one-time conversion of the input to the
// units of computation.
#pragma once

namespace quarn {

// Labels for IUNITS 1 (US customary), 2 (SI) or 3 (generic F and L). Any
// value sets the six common labels (slash, dash, exponents, stars); a value
// other than 1 to 3 sets nothing else.
void Set_Unit_Labels(int units);

// Converts the input tables read in feet and pounds per square (cubic) foot
// to inches and pounds per square (cubic) inch, once; does nothing when the
// input is converted already, and in SI runs only marks it converted.
void Convert_Input_US_Units();

// SI input is read in the units of computation: only marks it converted.
void Convert_Input_SI_Units();

} // namespace quarn
