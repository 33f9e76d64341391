// The soil profile services the run stages call.
#pragma once

namespace quarn {

// Equivalent depths of the layer tops, once per run.
void Compute_Layering_Corrections();
// p-y curves at the requested depths; mode 0 or 1 before the load cases,
// 2 after them, extended to the computed deflections.
void Write_PY_Curves_At_Depths(int mode);

} // namespace quarn
