// The results of a solved load case are all finite numbers, or the case has
// no solution: an input value out of all proportion (a strain of 1E-320, a
// slope of 1E308) can drive a spring or a stiffness to infinity without any
// single division by zero.
#pragma once

namespace quarn {

// Runtime error of this implementation: a load case whose results are not
// all finite numbers.
constexpr int kRuntimeErrorNotFinite = 63;

// The first value of the case that is not finite, if any.
struct NonFiniteValue {
    int node = 0;               // 0: every value is finite
    const char* what = "";      // the kind of value, as the message names it
};

// Walks the nodes of the case as solved (in order, as the results writer
// does): deflections, slopes, moments, shears, soil moduli and reactions,
// bending stiffnesses.
NonFiniteValue Find_Non_Finite_Result();

} // namespace quarn
