// The section as a stack of horizontal slices: how much of every slice is
// concrete, bar, casing, core, core fill, H steel, confined core or cover,
// the slice centroids and the area totals. The slice frame (boundaries,
// thickness) and the rotated polygons come from the geometry set-up.
#pragma once

#include "common/error_numbers.hpp"

namespace quarn {

// Every slice area of the current section by its kind, and the totals.
// May raise runtime error 13; the caller tests Failed().
void Compute_Section_Slice_Areas();

// The concrete of a full circle of diameter SectionDepth.
void Compute_Concrete_Slice_Areas();
// Bars into RebarSliceArea, then netted out of the concrete. Runtime
// error 13 when Num_Bars exceeds the 300 rows of the bar table.
void Compute_Rebar_Slice_Areas();
// The casing ring into CasingSliceArea, netted out of any concrete.
void Compute_Casing_Slice_Areas();
// Core k (its centre is inner point k): the pipe ring or the whole void,
// the concrete filling a pipe, and the concrete netted of the core.
void Compute_Core_Slice_Areas(int k);
// The rotated H polygon into HPSliceArea, netted out of any concrete.
void Compute_HP_Slice_Areas();
// Depth of every slice centroid below the compression edge.
void Compute_Slice_Centroids();

} // namespace quarn
