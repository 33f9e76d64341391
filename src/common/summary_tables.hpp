// Layout and running maxima of the summary of pile-head responses, and the
// column choice it hands to the LRFD performance table. Set at every call of
// the summary.
#pragma once

#include "common/fixed_array.hpp"
#include "common/fixed_text.hpp"

namespace quarn {

constexpr int kSummaryPositions = 10;    // column positions of the conventional table
constexpr int kSummaryColumnCodes = 11;  // column codes 1 to 11
constexpr int kSummaryLoadTypes = 5;     // pile-head loading types 1 to 5
constexpr int kLRFDPerfPositions = 16;   // positions 1 to 15 are printed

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
    Array<int, kLRFDPerfPositions> i_LRFDPerfColumn;  // performance column code by position
    int i_LRFDPerfFieldWidth = 0;
    int i_LRFDPerfGap = 0;
};

inline PileHeadSummary Summary;

} // namespace quarn
