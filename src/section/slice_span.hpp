// Plain pointer views of the slice arrays for the inner loops of the
// neutral-axis search, which run a few hundred thousand times per section.
// Through the views the compiler keeps the loop's constants and the slice
// count in registers instead of reloading them after every store into the
// shared slice state; the arithmetic, and so every result bit, is the one
// the indexed form gives.
#pragma once

// The slice loops of the neutral-axis search run over several slices at a
// time where the processor has the wider vector registers (a copy of the
// function for each, chosen when the library loads): the same operations on
// each slice, so the same bits. No fused multiply-add is enabled, so no
// product and sum are contracted into one rounding.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && !defined(__AVX2__) && \
    !defined(__SANITIZE_ADDRESS__)
#define QUARN_WIDE_LANES __attribute__((target_clones("avx2", "default")))
#else
#define QUARN_WIDE_LANES
#endif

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
