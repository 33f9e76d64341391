// The weak rock p-y model's own lookup.
#pragma once

namespace quarn {

// Initial modulus of the rock of layer L at depth x, linear between the
// layer's top and bottom values. A layer whose top and bottom depths are
// equal raises runtime error 20 and gives 0.
double fn_WeakRockPropertyAtDepth(int L, double x);

} // namespace quarn
