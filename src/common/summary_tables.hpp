// The maxima over all load cases that the summary of pile-head responses
// shows; formed by the step before it.
#pragma once

namespace quarn {

struct PileHeadSummary {
    double MaxHeadDeflectionAllCases = 0.0;  // signed head deflection of largest magnitude
    double MaxHeadRotationAllCases = 0.0;    // signed head rotation of largest magnitude
};

inline PileHeadSummary Summary;

} // namespace quarn
