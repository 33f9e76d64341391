// The report of a load case that used up its iterations: the figures of the
// last pass, an estimate of the iterations a solution would need, and advice
// on the iterations limit and the convergence tolerance.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "common/error_numbers.hpp"
#include "common/model_keys.hpp"
#include "common/mphi_tables.hpp"
#include "common/node_arrays.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/pile_sections.hpp"
#include "common/unit_constants.hpp"
#include "common/unit_labels.hpp"
#include "driver/load_case_loop.hpp"

namespace quarn {

namespace {

// Largest iterations limit the input allows.
constexpr std::int64_t kMostIterations = 1000;
// Recommended upper limit of the tolerance: 0.0001 in, or 2.54E-6 m.
constexpr double kToleranceLimitUS = 0.0001;
constexpr double kToleranceLimitSI = 2.54e-6;
// Estimates from here on do not fit the 64-bit count the report prints.
constexpr double kLargestCount = 9223372036854775808.0;  // 2^63

void Value_Line(const char* label, double v, std::string_view unit) {
    Unit6.Line(label, ES(v, 12, 4), " ", unit);
}

void Tolerance_Advice(bool us, bool estimate, double dymax, std::string_view unit) {
    OutputUnit& u = Unit6;
    u.Line("The current value for convergence tolerance is less than the recommended upper limit of ");
    u.Line(us ? "0.0001 inches, so a solution is possible if the convergence tolerance is raised to a value "
              : "0.00000254 meters, so a solution is possible if the convergence tolerance is raised to a value ");
    u.Line("greater than ", ES(dymax, 12, 4), " ", unit, ".");
    u.End_Line();
    if (us)
        u.Line("It is recommended that the convergence tolerance not be raised above 0.0001 inches.");
    else if (estimate)
        u.Line("It is recommended that the convergence tolerance not be raised above 0.00000254 meters.");
    else
        u.Line("It is recommended that the convergence tolerance not be raised above 2.54E-6 meters.");
    u.End_Line();
}

// A section whose moment falls where its concrete cracks gives a moment
// near the cracking moment two curvatures, and the passes can alternate
// between them whatever the iterations limit or the tolerance: the
// softening adjustment holds the moment level there instead.
void Softening_Advice() {
    OutputUnit& u = Unit6;
    const int n = std::clamp(Sections.Num_Pile_Sections, 0, kMaxPileSections);
    for (int s = 1; s <= n; ++s) {
        if (MPhi.i_Softens_At_Cracking(s) != 1) continue;
        u.End_Line();
        u.Line("The moment-curvature curve of pile section ", I0(s),
               " falls where its concrete cracks, so a moment near");
        u.Line("the cracking moment belongs to two curvatures and the iterations can alternate");
        u.Line("between them. Give the section \"Adjust Softening of Moment Curvature\" in the");
        u.Line("input: its moment then stays level over the cracked rows.");
    }
}

void Write_Convergence_Advice(int c);

} // namespace

void Write_Nonconvergence_Report(int c) {
    Write_Convergence_Advice(c);
    Softening_Advice();
}

namespace {

void Write_Convergence_Advice(int c) {
    OutputUnit& u = Unit6;
    const RunControls& rc = Controls;
    const bool us = US_Run();
    const std::int64_t L = Opt.i_MaxIterations;
    const double dymax = rc.MaxDeflectionChange;
    const double delta = rc.DeflectionChangeDelta;
    const double tol = Opt.ConvergenceTolerance;
    const double t = us ? kToleranceLimitUS : kToleranceLimitSI;
    const std::string_view unit = Units.Unit_Length.trimmed();

    Write_Case_Header(c);
    u.End_Line();
    u.End_Line();
    u.Line(std::string(36, '-'));
    u.Line("  ****  Runtime Error No. ", I0(kRuntimeErrorNoConvergence), "  ****  ");
    u.Line(std::string(36, '-'));
    u.End_Line();
    u.Line("The analysis failed to converge within the limit of ", I0(L), " iterations.");
    u.End_Line();
    Value_Line("Maximum change in nodal deflections                      = ", dymax, unit);
    u.End_Line();
    Value_Line("Maximum change in nodal deflections from prior iteration = ", delta, unit);
    u.End_Line();
    Value_Line("Minimum change in nodal deflections in all iterations    = ", rc.MinMaxDeflectionChange,
               unit);
    u.End_Line();
    Value_Line("Specified convergence tolerance on nodal deflections     = ", tol, unit);
    u.End_Line();
    u.End_Line();
    u.Line(std::string(77, '-'));
    u.Line("         Analysis of Convergence Performance and Recommendations for         ");
    u.Line("         Modification of Iterations Limit and Convergence Tolerance          ");
    u.Line(std::string(77, '-'));
    u.End_Line();
    u.Line("The following recommendations are made on the basis of an analysis of ");
    u.Line("convergence performance for the last analysis. ");
    u.End_Line();

    const double est = std::fabs(double(L) + (dymax - tol) / delta);
    // An estimate that is not a finite count (no change between the last
    // two passes, for instance) cannot be turned into a number of iterations.
    if (!(est < kLargestCount)) {
        u.Line("The estimated number of iterations needed to obtain a solution cannot be computed.");
        u.Line("for the current convergence limit values.");
        u.End_Line();
        if (tol < t && dymax < t) Tolerance_Advice(us, false, dymax, unit);
        return;
    }

    const std::int64_t N = std::int64_t(est);
    u.Line("The estimated number of iterations needed to obtain a solution for the current convergence ");
    u.Line("tolerance value is ", I0(N), " iterations.");
    u.End_Line();

    if (tol < t) {
        if (N < kMostIterations) {
            u.Line("A solution may be possible by increasing the maximum number of iterations to above this value.");
        } else if (N > kMostIterations) {
            u.Line(us ? "The estimated number of iterations required to obtain a solution is greater than 1000, so a "
                      : "The estimated number of iterations required to obtain a solution is greater than 1,000, so a ");
            u.Line("solution can only be obtained if the convergence tolerance is increased in value.");
            u.End_Line();
        }
        if (dymax < t) Tolerance_Advice(us, true, dymax, unit);
    }
    if (dymax >= t) {
        if (N < kMostIterations && L < kMostIterations) {
            u.Line("The analysis of convergence performance found that it is not likely that a ");
            u.Line("solution can be obtained by changing the solution criteria for this problem. ");
            u.Line("However, the maximum number of iterations is less than 1000, so a solution ");
            u.Line("may be obtained by raising the maximum number of iterations to 1000.");
            u.End_Line();
        } else if (L >= kMostIterations || N > kMostIterations) {
            u.Line("The analysis of convergence performance found that it is not possible to obtain a ");
            u.Line("solution by changing the solution criteria for this problem. This indicates that  ");
            u.Line("the pile may be loaded above its structural and/or geotechnical capacity.");
        }
    }
}

} // namespace

} // namespace quarn
