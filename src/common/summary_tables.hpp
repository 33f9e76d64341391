// Layout and maxima of the summary of pile-head responses. The layout is set
// at every call of the summary, the maxima by the step before it.
#pragma once

#include "common/fixed_array.hpp"
#include "common/fixed_text.hpp"

namespace quarn {

constexpr int kSummaryPositions = 10;    // column positions of the conventional table
constexpr int kSummaryColumnCodes = 11;  // column codes 1 to 11
constexpr int kSummaryLoadTypes = 5;     // pile-head loading types 1 to 5

struct PileHeadSummary {
    double MaxHeadDeflectionAllCases = 0.0;  // signed head deflection of largest magnitude
    double MaxHeadRotationAllCases = 0.0;    // signed head rotation of largest magnitude
    Array<int, kSummaryPositions> i_SummaryTableColumn;  // column code by position; 0 prints nothing
    int i_SummaryTableFieldWidth = 0;        // width of a numeric field
    int i_SummaryTableGap = 0;               // blanks before every column but the first
    Array<Text<10>, kSummaryColumnCodes> SummaryTableHeading1;  // by column code
    Array<Text<10>, kSummaryColumnCodes> SummaryTableHeading2;
    Array<Text<10>, kSummaryColumnCodes> SummaryTableUnitsUS;
    Array<Text<10>, kSummaryColumnCodes> SummaryTableUnitsSI;
    Array<Text<10>, kSummaryLoadTypes> Load1LabelUS;  // by pile-head loading type
    Array<Text<10>, kSummaryLoadTypes> Load2LabelUS;
    Array<Text<10>, kSummaryLoadTypes> Load1LabelSI;
    Array<Text<10>, kSummaryLoadTypes> Load2LabelSI;
};

inline PileHeadSummary Summary;

} // namespace quarn
