// The shipped examples as a user runs them: each input is copied to a
// private folder and run there by the host, which writes its report, plot
// and message files beside the input. Every example must end with exit
// status 0 and a converged summary of each of its load cases; where a
// figure can be had without this program (a closed form, a hand
// calculation, the rule by which the input asks for its steps), the report
// must show it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "run_helper.hpp"

namespace quarn::test {
namespace {

namespace fs = std::filesystem;

struct HostRun {
    int status = -1;  // the host's exit status
    std::vector<std::string> report, plot, messages;
};

// Copies examples/<name> into `dir` and runs the host on the copy.
HostRun Run_Example(const TempDir& dir, const std::string& name) {
    const fs::path input = dir.path() / name;
    fs::copy_file(fs::path(QUARN_EXAMPLES_DIR) / name, input);
    HostRun run;
    run.status = Run_Host(input, dir.path() / "host.out");
    const fs::path stem = input.parent_path() / input.stem();
    run.report = Read_Lines(stem.string() + ".rpt");
    run.plot = Read_Lines(stem.string() + ".plt");
    run.messages = Read_Lines(stem.string() + ".log");
    return run;
}

std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The index of the first line at or after `from` whose text, trimmed of
// blanks at both ends, is `text`; -1 when there is none.
int Find_Trimmed(const std::vector<std::string>& lines, const std::string& text, int from = 0) {
    for (int i = std::max(from, 0); i < int(lines.size()); ++i)
        if (Trim(lines[i]) == text) return i;
    return -1;
}

std::vector<std::string> Fields(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> f;
    for (std::string w; in >> w;) f.push_back(w);
    return f;
}

// The number printed after the last "=" of a line.
double Value_After_Equals(const std::string& line) {
    const auto eq = line.rfind('=');
    return eq == std::string::npos ? std::nan("") : std::strtod(line.c_str() + eq + 1, nullptr);
}

// A value of the output summary of load case `c`, by its label.
double Summary_Value(const std::vector<std::string>& report, int c, const std::string& label) {
    const int at = Find_Line(report, "Output Summary for Load Case No. " + std::to_string(c) + ":");
    if (at < 0) return std::nan("");
    const int line = Find_Prefix(report, label, at);
    return line < 0 || line > at + 12 ? std::nan("") : Value_After_Equals(report[line]);
}

// The rows of the table whose rule of dashes follows line `from`, up to
// the first empty line, split into fields.
std::vector<std::vector<std::string>> Table_After(const std::vector<std::string>& lines, int from) {
    std::vector<std::vector<std::string>> rows;
    int i = from;
    while (i < int(lines.size()) && Trim(lines[i]).rfind("----", 0) != 0) ++i;
    for (++i; i < int(lines.size()) && !Trim(lines[i]).empty(); ++i) rows.push_back(Fields(lines[i]));
    return rows;
}

// The largest error of rounding a number printed with the decimals of `text`.
double Half_Last_Digit(const std::string& text) {
    const auto e = text.find_first_of("Ee");
    const std::string mantissa = text.substr(0, e);
    const auto dot = mantissa.find('.');
    const int decimals = dot == std::string::npos ? 0 : int(mantissa.size() - dot - 1);
    double half = 0.5 * std::pow(10.0, -decimals);
    if (e != std::string::npos) half *= std::pow(10.0, std::atoi(text.c_str() + e + 1));
    return half;
}

// ---- every example: a normal end and a converged summary of every case ----

struct Example {
    const char* file;
    int load_cases;  // load cases, or LRFD combinations, of the input
    // The end a user sees: the host's exit status, the report's closing
    // line and the start of a line of the one warning the run draws (none
    // when null).
    int status = 0;
    const char* ending = "The analysis ended normally.";
    const char* warning = nullptr;
};

const Example kExamples[] = {
    {"elastic_pile.qin", 5},
    {"drilled_shaft_clay_sand.qin", 2},
    {"steel_pipe_stiffness_matrix.qin", 2},
    {"lrfd_drilled_shaft.qin", 4},
    {"steel_pipe_pushover_buckling.qin", 1},
    {"rock_socket_weak_rock.qin", 2},
    {"steel_pipe_si.qin", 2},
    // The guide's run whose deep node settles near 1e-5 y50: every stiffness
    // run converges; the tip's 60 kPa draws warning 3042.
    {"soft_clay_stiffness_alternates.qin", 1, 0, "The analysis ended normally.",
     "defined using the soft clay criteria. The input value is greater than 59.85 kPa."},
};

class EveryExample : public ::testing::TestWithParam<Example> {};

TEST_P(EveryExample, EndsNormallyWithEveryCaseConverged) {
    const Example& e = GetParam();
    TempDir dir;
    const HostRun run = Run_Example(dir, e.file);
    EXPECT_EQ(run.status, e.status);
    EXPECT_GE(Find_Trimmed(run.report, e.ending), 0);
    if (e.warning == nullptr) {
        EXPECT_EQ(Find_Trimmed(run.report, "Summary of Warning Messages"), -1) << "the example draws warnings";
    } else {
        // One kind of warning, and that one.
        EXPECT_GE(Find_Trimmed(run.report, "Summary of Warning Messages"), 0);
        EXPECT_EQ(Count_Lines_Starting(run.report, "The following warning was reported "), 1);
        EXPECT_GE(Find_Prefix(run.report, e.warning), 0);
    }
    EXPECT_FALSE(run.plot.empty());
    for (int c = 1; c <= e.load_cases; ++c) {
        EXPECT_GE(Find_Line(run.messages, "The convergence criteria have been met for load case " +
                                              std::to_string(c)),
                  0)
            << "load case " << c;
        EXPECT_GE(Find_Line(run.report, "Output Summary for Load Case No. " + std::to_string(c) + ":"), 0)
            << "load case " << c;
        EXPECT_TRUE(std::isfinite(Summary_Value(run.report, c, "Pile-head deflection"))) << c;
    }
    EXPECT_EQ(Find_Line(run.report,
                        "Output Summary for Load Case No. " + std::to_string(e.load_cases + 1) + ":"),
              -1);
}

INSTANTIATE_TEST_SUITE_P(Examples, EveryExample, ::testing::ValuesIn(kExamples),
                         [](const ::testing::TestParamInfo<Example>& i) {
                             std::string n = fs::path(i.param.file).stem().string();
                             n.erase(std::remove(n.begin(), n.end(), '_'), n.end());
                             return n;
                         });

// Every input in examples/ is one of the list above, so none goes unrun.
TEST(ExamplesFolder, EveryInputIsRunAsAnExample) {
    for (const auto& entry : fs::directory_iterator(QUARN_EXAMPLES_DIR)) {
        if (entry.path().extension() != ".qin") continue;
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(std::any_of(std::begin(kExamples), std::end(kExamples),
                                [&](const Example& e) { return name == e.file; }))
            << name;
    }
}

// ---- the elastic pile against the beam on an elastic foundation ----------

// A long pile of constant EI in a subgrade of constant modulus Es = k b is
// a beam on an elastic foundation (Hetenyi, Beams on Elastic Foundation,
// 1946, the semi-infinite beam loaded at its end), with
// beta = (Es / 4 EI)^(1/4):
//   free head, shear V and moment M:  y0 = 2 V beta / Es + 2 M beta^2 / Es,
//                                     slope0 = -(2 V beta^2 + 4 M beta^3) / Es;
//   fixed head, shear V:              y0 = V beta / Es, M0 = V / (2 beta);
//   rotational restraint R (M0 = R slope0): the free-head pair solved for M0.
// The values are those of examples/elastic_pile.qin: a 24-in pipe of E =
// 29E6 psi and I = 2549.3978 in^4, 60 ft long in 240 increments, k = 150 pci.
TEST(ElasticPileExample, MatchesTheBeamOnAnElasticFoundation) {
    const double E = 29.0e6, I = 2549.3978, b = 24.0, k = 150.0;
    const double L = 60.0 * 12.0, h = L / 240.0;
    const double Es = k * b;
    const double beta = std::pow(Es / (4.0 * E * I), 0.25);
    // Central differences err by about (beta h)^2; a pile of beta L = 7.6
    // differs from a semi-infinite one by about exp(-beta L).
    const double tolerance = beta * h * beta * h + std::exp(-beta * L);
    ASSERT_LT(tolerance, 0.002);

    const double V = 20000.0, M = 1.2e6, R = 1.0e9;
    const double slope_r = -2.0 * V * beta * beta / (Es + 4.0 * R * std::pow(beta, 3));
    const double M_r = R * slope_r;
    struct Expected {
        int load_case;
        const char* label;
        double value;
    };
    const Expected expected[] = {
        {1, "Pile-head deflection", 2.0 * V * beta / Es},
        {1, "Computed slope at pile head", -2.0 * V * beta * beta / Es},
        {2, "Pile-head deflection", 2.0 * V * beta / Es + 2.0 * M * beta * beta / Es},
        {2, "Computed slope at pile head", -(2.0 * V * beta * beta + 4.0 * M * std::pow(beta, 3)) / Es},
        {3, "Pile-head deflection", V * beta / Es},
        {3, "Maximum bending moment", -V / (2.0 * beta)},
        {4, "Pile-head deflection", 2.0 * V * beta / Es + 2.0 * M_r * beta * beta / Es},
        {4, "Computed slope at pile head", slope_r},
        // Case 5 pushes the head 0.5 in with no moment: V = y0 Es / (2 beta).
        {5, "Maximum shear force", 0.5 * Es / (2.0 * beta)},
    };
    TempDir dir;
    const HostRun run = Run_Example(dir, "elastic_pile.qin");
    ASSERT_EQ(run.status, 0);
    for (const Expected& x : expected) {
        const double got = Summary_Value(run.report, x.load_case, x.label);
        EXPECT_NEAR(got, x.value, tolerance * std::fabs(x.value))
            << "load case " << x.load_case << ", " << x.label;
    }
}

// ---- the drilled shaft: printed p-y curves and its axial capacity ---------

TEST(DrilledShaftExample, PrintsTheAskedCurvesAndTheHandAxialCapacity) {
    TempDir dir;
    const HostRun run = Run_Example(dir, "drilled_shaft_clay_sand.qin");
    ASSERT_EQ(run.status, 0);
    // One printed curve at each depth the input asks for, in clay above
    // 20 ft and in sand below.
    const int printed = Find_Trimmed(run.report, "p-y Curves Reported for Specified Depths");
    ASSERT_GE(printed, 0);
    const struct {
        double depth;
        const char* model;
    } curves[] = {{5.0, "p-y Curve Computed Using Static Criteria for Stiff Clay without Free Water"},
                  {15.0, "p-y Curve Computed Using Static Criteria for Stiff Clay without Free Water"},
                  {25.0, "p-y Curve in Sand for Static Loading Conditions Computed Using Reese Criteria"},
                  {40.0, "p-y Curve in Sand for Static Loading Conditions Computed Using Reese Criteria"}};
    int from = printed;
    for (const auto& c : curves) {
        const int title = Find_Trimmed(run.report, c.model, from);
        ASSERT_GE(title, 0) << c.depth;
        const int depth = Find_Prefix(run.report, "Depth of p-y curve below pile head", title);
        ASSERT_GE(depth, 0) << c.depth;
        EXPECT_DOUBLE_EQ(Value_After_Equals(run.report[depth]), c.depth);
        from = depth;
    }
    // 0.85 f'c (Ag - As) + fy As for a 36-in shaft of ten 1.00 in^2 bars,
    // in kips: 0.85 x 4 x (1017.876 - 10) + 60 x 10 = 4026.78.
    const double As = 10.0, Ag = std::numbers::pi * 18.0 * 18.0;
    const double capacity = 0.85 * 4.0 * (Ag - As) + 60.0 * As;
    const int line = Find_Prefix(run.report, "Nom. Axial Structural Capacity = 0.85 Fc Ac + Fy As");
    ASSERT_GE(line, 0);
    EXPECT_NEAR(Value_After_Equals(run.report[line]), capacity, 0.0005);
}

// ---- the LRFD check: factored loads and the pass/fail table ---------------

TEST(LrfdExample, FactorsTheLoadsAndRatesEachCombination) {
    TempDir dir;
    const HostRun run = Run_Example(dir, "lrfd_drilled_shaft.qin");
    ASSERT_EQ(run.status, 0);

    // The factored pile-head loads, by hand from the example's loads: dead
    // 10 kips, 600 in-kips, 250 kips; live 5 kips, 360 in-kips, 80 kips;
    // wind 25 kips, 1800 in-kips.
    const struct {
        double dl, ll, w;
    } factors[] = {{1.25, 1.75, 0.0}, {1.25, 0.0, 1.4}, {0.9, 0.0, 1.4}, {1.25, 1.35, 0.4}};
    const int responses = Find_Trimmed(run.report, "Summary of Pile Responses for LRFD Analyses");
    ASSERT_GE(responses, 0);
    const auto response_rows = Table_After(run.report, responses + 2);
    ASSERT_EQ(response_rows.size(), 4u);
    for (int c = 0; c < 4; ++c) {
        const auto& r = response_rows[c];
        ASSERT_GE(r.size(), 4u);
        const auto& f = factors[c];
        EXPECT_EQ(std::stoi(r[0]), c + 1);
        EXPECT_NEAR(std::stod(r[1]), f.dl * 10000.0 + f.ll * 5000.0 + f.w * 25000.0, 0.5) << c + 1;
        EXPECT_NEAR(std::stod(r[2]), f.dl * 600000.0 + f.ll * 360000.0 + f.w * 1800000.0, 0.5) << c + 1;
        EXPECT_NEAR(std::stod(r[3]), f.dl * 250000.0 + f.ll * 80000.0, 0.5) << c + 1;
    }

    // Each row of the performance table: the fraction is the moment
    // developed over the factored capacity, both as printed, to the
    // fraction's printed precision; a fraction up to 1 passes.
    const int performance = Find_Trimmed(run.report, "LRFD Performance by Load Case Combination");
    ASSERT_GE(performance, 0);
    const auto rows = Table_After(run.report, performance + 2);
    ASSERT_EQ(rows.size(), 4u);
    for (const auto& r : rows) {
        ASSERT_GE(r.size(), 7u);
        EXPECT_EQ(r[2], "0.90");
        const double capacity = std::stod(r[3]), moment = std::fabs(std::stod(r[4]));
        const double fraction = std::stod(r[5]);
        const double ratio = moment / capacity;
        const double rounding = Half_Last_Digit(r[5]) +
                                ratio * (Half_Last_Digit(r[4]) / moment + Half_Last_Digit(r[3]) / capacity);
        EXPECT_NEAR(fraction, ratio, rounding) << "load case " << r[0];
        EXPECT_EQ(r[6], fraction <= 1.0 ? "Pass" : "Fail") << "load case " << r[0];
    }
    EXPECT_GE(Find_Trimmed(run.report, "All LRFD load combinations have passed for all pile sections."), 0);
}

// ---- the pile-head stiffness matrix: symmetric where the soil is linear ---

// K[3,2] (moment per unit head deflection at zero rotation) and K[2,3]
// (shear per unit head rotation at zero deflection) are equal for a linear
// pile and soil (Maxwell-Betti). At the first level, 0.05 in and 0.0005 rad,
// the p-y curves are still near their initial slope, so the secant values
// of the two runs agree within 1 %.
TEST(StiffnessMatrixExample, IsSymmetricAtItsFirstLevel) {
    TempDir dir;
    const HostRun run = Run_Example(dir, "steel_pipe_stiffness_matrix.qin");
    ASSERT_EQ(run.status, 0);
    const int first = Find_Prefix(run.report, "  K[2,2] = abs(Shear Reaction/Top y)");
    const int second = Find_Prefix(run.report, "  K[2,3] = abs(Shear Force/Top Rotation)");
    ASSERT_GE(first, 0);
    ASSERT_GT(second, first);
    const auto by_deflection = Table_After(run.report, first);
    const auto by_rotation = Table_After(run.report, second);
    ASSERT_EQ(by_deflection.size(), 10u);
    ASSERT_EQ(by_rotation.size(), 10u);
    ASSERT_EQ(by_deflection[0].size(), 6u);
    ASSERT_EQ(by_rotation[0].size(), 6u);
    // The levels the input asks for: up to 0.5 in and 0.005 rad, the first
    // a tenth of the maximum.
    EXPECT_DOUBLE_EQ(std::stod(by_deflection[0][0]), 0.05);
    EXPECT_DOUBLE_EQ(std::stod(by_rotation[0][1]), 0.0005);
    EXPECT_DOUBLE_EQ(std::stod(by_deflection[9][0]), 0.5);
    EXPECT_DOUBLE_EQ(std::stod(by_rotation[9][1]), 0.005);
    const double k32 = std::stod(by_deflection[0][5]);
    const double k23 = std::stod(by_rotation[0][4]);
    EXPECT_NEAR(k23 / k32, 1.0, 0.01) << "K[3,2] " << k32 << ", K[2,3] " << k23;
}

// ---- pushover and buckling: the asked steps and the plastic moment --------

TEST(PushoverBucklingExample, PushesToThePlasticMomentAndStepsTheThrust) {
    TempDir dir;
    const HostRun run = Run_Example(dir, "steel_pipe_pushover_buckling.qin");
    ASSERT_EQ(run.status, 0);

    // Ten logarithmic steps from 0.25 to 12 in: step j pushes the head
    // 0.25 + log10(j) (12 - 0.25) / log10(10); pinned head, then fixed head.
    const int pushover = Find_Trimmed(run.report, "Results of Push-over Analysis");
    ASSERT_GE(pushover, 0);
    const auto steps = Table_After(run.report, Find_Prefix(run.report, "Pushover", pushover + 2));
    ASSERT_EQ(steps.size(), 20u);
    // The plastic moment of a 24 x 0.5 in pipe of 50 ksi: Fy (D^3 - Di^3) / 6.
    const double Mp = 50000.0 * (std::pow(24.0, 3) - std::pow(23.0, 3)) / 6.0;
    double largest_fixed = 0.0;
    for (int s = 0; s < 20; ++s) {
        const auto& r = steps[s];
        ASSERT_GE(r.size(), 6u);
        const int j = s % 10 + 1;
        EXPECT_EQ(r[1], s < 10 ? "Pin-head" : "Fixed-head");
        const double y = 0.25 + std::log10(double(j)) * (12.0 - 0.25);
        EXPECT_NEAR(std::stod(r[2]), y, Half_Last_Digit(r[2])) << "step " << s + 1;
        const double m = std::stod(r[4]);
        EXPECT_LE(m, Mp * (1.0 + 1.0e-3)) << "step " << s + 1;  // 1.0E-3: printed to 3 digits
        if (s >= 10) largest_fixed = std::max(largest_fixed, m);
    }
    // Pushed 12 in with its head fixed, the pile forms a hinge at the head.
    EXPECT_GT(largest_fixed, 0.9 * Mp);

    // The trials step the thrust evenly from 100 to 1500 kips in 10 steps;
    // they are reported up to the last that finds a solution.
    const int buckling = Find_Trimmed(run.report, "Results of Pile Buckling Analysis");
    ASSERT_GE(buckling, 0);
    const auto trials = Table_After(run.report, Find_Prefix(run.report, "   Trial", buckling));
    ASSERT_GE(trials.size(), 3u);
    for (const auto& r : trials) {
        ASSERT_GE(r.size(), 2u);
        const int t = std::stoi(r[0]);
        EXPECT_NEAR(std::stod(r[1]), 100000.0 + (1500000.0 - 100000.0) * (t - 1) / 9.0, 0.5) << t;
    }
    EXPECT_GE(Find_Prefix(run.report, "Pile buckling capacity estimated from hyperbolic curve ="), 0);
}

} // namespace
} // namespace quarn::test
