// The maxima over all load cases that the pile-head summary shows, formed
// without the summary. Expected values are read off the rows by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/global_tables.hpp"
#include "common/load_tables.hpp"
#include "common/result_tables.hpp"
#include "common/summary_tables.hpp"
#include "solution/case_results.hpp"

namespace quarn::test {
namespace {

// One load case's convergence flag with the head deflection and rotation that the test writes into
// the result tables.
struct Row {
    bool converged;
    double deflection, rotation;
};

// Deflection and rotation are checked separately: each expects the signed value of largest
// magnitude among converged cases. For example, 0.25 and -0.5 give -0.5, and a tie (0.5 against
// -0.5) keeps the earlier 0.5. A NaN never replaces a value, and with no converged case both stay
// 0.
TEST(PileHeadMaxima, SignedLargestMagnitudeOfTheConvergedCases) {
    const double nan = std::nan("");
    struct Case {
        const char* label;
        std::vector<Row> rows;
        double deflection, rotation;
    };
    const Case cases[] = {
        {"the sign stays", {{true, 0.25, -0.003}, {true, -0.5, 0.001}}, -0.5, -0.003},
        {"equal magnitudes: the earlier case", {{true, 0.5, -0.01}, {true, -0.5, 0.01}}, 0.5, -0.01},
        {"a case without a solution is left out", {{true, 0.1, 0.001}, {false, 9.0, 0.9}}, 0.1, 0.001},
        {"no converged case", {{false, 1.0, 1.0}}, 0.0, 0.0},
        {"not a number never replaces", {{true, 0.2, 0.002}, {true, nan, nan}}, 0.2, 0.002},
    };
    for (const Case& c : cases) {
        Reset_Global_Tables();
        Summary.MaxHeadDeflectionAllCases = 7.0;  // left from elsewhere: formed afresh
        Summary.MaxHeadRotationAllCases = 7.0;
        Cases.Num_Load_Cases = int(c.rows.size());
        // Case numbers run from 1, so row j-1 of the vector fills case j.
        for (int j = 1; j <= Cases.Num_Load_Cases; ++j) {
            const Row& r = c.rows[std::size_t(j - 1)];
            Results.b_Case_Converged(j) = r.converged;
            Results.CaseHeadDeflection(j) = r.deflection;
            Results.CaseHeadRotation(j) = r.rotation;
        }
        Form_Pile_Head_Maxima();
        EXPECT_EQ(Summary.MaxHeadDeflectionAllCases, c.deflection) << c.label;
        EXPECT_EQ(Summary.MaxHeadRotationAllCases, c.rotation) << c.label;
    }
    // Leaves the shared tables reset, so that these rows do not carry into later tests.
    Reset_Global_Tables();
}

} // namespace
} // namespace quarn::test
