// The deflection limit in the analysis modes, each mode by its own rule, on
// the fixtures tests/fixtures/modes/deflection_limit_*.qin: an elastic pile
// (EI = 2.9e10 lb-in^2, 24 in wide) in elastic subgrade of 100 pci, where
// every solve converges. A converged stiffness run is kept and a converged
// pushover step is a result, whatever their head deflection; a converged
// buckling or length-study trial beyond the limit is skipped and the next
// trial runs. Only a solve that passes the limit while still iterating
// ends a mode's runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/mode_results.hpp"
#include "common/result_tables.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

int Count_Prefix(const std::vector<std::string>& lines, const std::string& prefix) {
    int n = 0;
    for (const std::string& l : lines) n += l.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

int Count_Labels(const std::vector<std::string>& plot, const std::string& label) {
    int n = 0;
    for (const std::string& l : plot) n += l.find(label) != std::string::npos ? 1 : 0;
    return n;
}

struct LimitCase {
    const char* fixture;
    const char* progress;  // the message line that starts each run or trial
    int runs;              // runs or trials solved
    int kept;              // runs, steps or points kept
};

// Stiffness matrix, basis 2 with two levels: the head held at 0.5 and 1.0 in,
// then rotated by 0.0005 and 0.001 rad; the limit of 0.8 in lies between the
// deflection levels, so the second run converges beyond it and is kept.
// Pushover, pinned head at 1.2 and 2.4 in with a limit of 2.0 in: both steps
// are results. Buckling, ten trials from 0 to 0.9 Pcr (Pcr = 2 sqrt(Es EI))
// under a head shear of 10,000 lb with a limit of 0.2 in: the head
// deflection grows as sqrt(1 - P/(2 Pcr))/(1 - P/Pcr) times that of P = 0
// (0.1 in), 0.173 in at 0.5 Pcr and 0.209 in at 0.6 Pcr, so trials 1 to 6
// are stored and 7 to 10 skipped. Length study of a 10 ft pile (beta L =
// 1.44) under 10,000 lb with the limit between the head deflections of the
// first two trials: trial 1 is stored, the shorter piles deflect more and
// are skipped down to trial 17; trial 18, an 18-in pile too stiff for the
// solver to resolve against the soil, is no equilibrium (its load-case twin
// is refused with runtime error 70) and ends the study.
TEST(ModeDeflectionLimit, EachModeKeepsItsOwnRule) {
    const LimitCase cases[] = {
        {"modes/deflection_limit_kmatrix.qin", "Computing pile response for pile-head stiffness matrix case ",
         4, 4},
        {"modes/deflection_limit_pushover.qin", "Computing pile response for pushover case ", 2, 2},
        {"modes/deflection_limit_buckling.qin", "Computing lateral response of pile buckling trial ", 10, 6},
        {"modes/deflection_limit_length_study.qin",
         "Computing lateral response of pile for load case number 1, trial length ", 18, 1},
    };
    for (const LimitCase& c : cases) {
        const RunOutput out = Run_Fixture(c.fixture);
        EXPECT_EQ(out.result, 0) << c.fixture;
        EXPECT_EQ(Count_Prefix(out.messages, c.progress), c.runs) << c.fixture;
        EXPECT_EQ(Find_Line(out.report, "A computational error occurred when computing the pile-head stiffness matrix"),
                  -1)
            << c.fixture;
        EXPECT_GE(Find_Line(out.report, "The analysis ended normally. "), 0) << c.fixture;
    }
    // What each kept, run by run.
    Run_Fixture(cases[0].fixture);
    EXPECT_EQ(KmatrixResults.Num_Kmatrix_Runs_Done, cases[0].kept);
    EXPECT_NEAR(Results.RunHeadDeflection(2), 1.0, 1e-9);  // the level beyond the limit

    const RunOutput push = Run_Fixture(cases[1].fixture);
    EXPECT_EQ(Count_Labels(push.plot, "Line 9po:"), cases[1].kept);
    EXPECT_GE(Find_Line(push.report, std::string(26, ' ') + "Results of Push-over Analysis"), 0);

    Run_Fixture(cases[2].fixture);
    ASSERT_EQ(Buckling.Num_Buckling_Points, cases[2].kept);
    for (int k = 1; k <= cases[2].kept; ++k) EXPECT_LT(Buckling.BuckHeadDeflection(k), 0.2) << k;

    Run_Fixture(cases[3].fixture);
    EXPECT_EQ(LengthStudy.Num_LengthStudy_Points(1), cases[3].kept);
    EXPECT_EQ(LengthStudy.LengthStudyLength(1), 120.0);
}

} // namespace
} // namespace quarn::test
