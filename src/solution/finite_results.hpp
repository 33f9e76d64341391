// The results of a solve are all finite numbers, or the solve has no
// solution: an input value out of all proportion (a strain of 1E-320, a
// slope of 1E308, a pushover deflection of 1E300) can drive a spring, a
// moment or a stiffness to infinity without any single division by zero.
// The load cases and the analysis modes share the check and its message.
#pragma once

#include <initializer_list>

#include "common/message_box.hpp"  // Raise_Not_Finite

namespace quarn {

// The first value of the solve that is not finite, if any.
struct NonFiniteValue {
    int node = 0;               // 0: every value is finite
    const char* what = "";      // the kind of value, as the message names it
};

// Walks the nodes of the solve as solved (in order, as the results writer
// does): deflections, slopes, moments, shears, soil moduli and reactions,
// bending stiffnesses.
NonFiniteValue Find_Non_Finite_Result();

// A value a mode derives from the nodes (a stiffness term, a step's head
// shear), with the name its message gives it.
struct NamedValue {
    const char* what;
    double value;
};

// The name of the first of `values` that is not finite, or nullptr.
const char* First_Non_Finite(std::initializer_list<NamedValue> values);

} // namespace quarn
