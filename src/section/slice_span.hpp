// Plain pointer views of the slice arrays for the inner loops of the
// neutral-axis search, which run a few hundred thousand times per section.
// Through the views the compiler keeps the loop's constants and the slice
// count in registers instead of reloading them after every store into the
// shared slice state; the arithmetic, and so every result bit, is the one
// the indexed form gives.
#pragma once

#include "section/section_work_state.hpp"

namespace quarn {

// The slice count of the current section; with index checks on, a count
// beyond the slice arrays stops here as an indexed access would.
inline int Slice_Count() {
    const int n = SectionWork.Num_Slices;
    if (n >= 1) (void)SectionWork.SliceStrain(n);
    return n;
}

// Element i - 1 of a view is slice i.
inline double* Slices(SliceArray& a) { return a.begin(); }
inline const double* Slices(const SliceArray& a) { return a.begin(); }

} // namespace quarn
