// The problem title of the input's TITLE section.
#pragma once

#include "common/fixed_array.hpp"
#include "common/fixed_text.hpp"

namespace quarn {

constexpr int kTitleLines = 5;

struct ProblemTitle {
    Array<Text<256>, kTitleLines> Title_Line;  // the five title records
};

inline ProblemTitle Title;

} // namespace quarn
