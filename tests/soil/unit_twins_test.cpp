// A deck in US customary units and its exact SI twin describe the same pile
// in the same soil, so they must give the same results to rounding, also
// where a value sits on a limit of the models. The SI values here are the US
// ones converted with the exact definitions 1 lbf = 4.4482216152605 N, 1 in
// = 0.0254 m, 1 ft = 0.3048 m (1 psf = 0.0478802589803358426 kPa, 1 pci =
// 271.447137526313438 kN/m3, worked out by hand to 20 digits).
#include <gtest/gtest.h>

#include <string>

#include "common/load_tables.hpp"
#include "common/model_keys.hpp"
#include "common/result_tables.hpp"
#include "run_helper.hpp"
#include "soil/cemented_silt.hpp"
#include "soil/sand_resistance.hpp"

namespace quarn::test {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kNPerLbf = 4.4482216152605;
constexpr double kMetresPerInch = 0.0254;
constexpr double kKPaPerPsf = kNPerLbf / (12.0 * kMetresPerInch * 12.0 * kMetresPerInch) / 1000.0;
constexpr double kKNm3PerPci = kNPerLbf / (kMetresPerInch * kMetresPerInch * kMetresPerInch) / 1000.0;
// The models' SI constants (subgrade moduli) are the US ones rounded to
// about seven digits.
constexpr double kRounding = 1e-5;

// Pile-head deflections of every load case of the twins: the SI one (m)
// converted to inches is the US one.
TEST(UnitTwins, HeadDeflectionsAgree) {
    struct Twin {
        const char* us;
        const char* si;
        const char* why;
    };
    const Twin twins[] = {
        {"soil/twin_soft_clay_us.qin", "soil/twin_soft_clay_si.qin",
         "soft clay below 1e-5 y50 near the tip: one limiting modulus in both systems"},
        {"soil/twin_api_sand_gamma_us.qin", "soil/twin_api_sand_gamma_si.qin",
         "77.80 pcf is above the 0.045 pci (77.76 pcf) water-table limit of the default k"},
        {"soil/twin_cemented_c1000_us.qin", "soil/twin_cemented_c1000_si.qin",
         "1000 psf is the first cohesion class limit of the default k"},
        // Exactly on a limit: 77.76 / 1728 is 0.045000000000000005 in
        // doubles, and the average weight to a depth lands a few units in
        // the last place either side of it.
        {"soil/twin_api_sand_limit_us.qin", "soil/twin_api_sand_limit_si.qin",
         "77.76 pcf (12.215121188684105 kN/m3) is on the 0.045 pci water-table limit of API sand"},
        {"soil/twin_sand_limit_us.qin", "soil/twin_sand_limit_si.qin",
         "77.76 pcf (12.215121188684105 kN/m3) is on the 0.045 pci water-table limit of sand"},
        {"soil/twin_cemented_limit_us.qin", "soil/twin_cemented_limit_si.qin",
         "77.8829 pcf (12.23442723799081 kN/m3) is on the water-table limit of cemented c-phi soil"},
        {"soil/twin_cemented_limit_cyclic_us.qin", "soil/twin_cemented_limit_cyclic_si.qin",
         "the same under cyclic loading, whose default k is that of the cyclic column"},
        // A node on the top of a user p-y layer reads the top curve in both
        // systems, though in SI its depth lands a rounding step above it.
        {"soil/twin_user_curves_top_on_node_us.qin", "soil/twin_user_curves_top_on_node_si.qin",
         "user p-y curves from 0.75 ft (0.2286 m), on node 2"},
        {"soil/twin_user_curves_below_clay_us.qin", "soil/twin_user_curves_below_clay_si.qin",
         "user p-y curves below soft clay, their top 3.25 ft (0.9906 m) on node 5"},
    };
    for (const Twin& t : twins) {
        SCOPED_TRACE(t.why);
        const RunOutput us = Run_Fixture(t.us);
        EXPECT_EQ(us.result, 0);
        const int cases = Cases.Num_Load_Cases;
        std::vector<double> us_head;
        for (int j = 1; j <= cases; ++j) {
            EXPECT_TRUE(Results.b_Case_Converged(j));
            us_head.push_back(Results.CaseHeadDeflection(j));
        }
        const RunOutput si = Run_Fixture(t.si);
        EXPECT_EQ(si.result, 0);
        if (si.result != 0 || Cases.Num_Load_Cases != cases) continue;
        for (int j = 1; j <= cases; ++j) {
            EXPECT_TRUE(Results.b_Case_Converged(j));
            const double want = us_head[std::size_t(j - 1)];
            EXPECT_NEAR(Results.CaseHeadDeflection(j) / kMetresPerInch, want, kRounding * want)
                << "case " << j;
        }
    }
}

// A value on a limit, or a hair either side of it, falls on the same side
// in both systems: the SI default k is the US one converted. Values at the
// limit are written as a user writes the conversion, to 16 and 17 digits.
TEST(UnitTwins, DefaultKLimitsAgree) {
    Fill_Model_Keys();
    struct Value {
        double us;        // psi or pci, as the engine holds it
        std::string si;   // kPa or kN/m3; empty: us times the exact factor
    };
    auto si_of = [](const Value& v, double factor) { return v.si.empty() ? v.us * factor : std::stod(v.si); };

    // Cemented c-phi soil, cohesion classes at 1000, 2000 and 4000 psf.
    const Value cohesion[] = {
        {1000.0 / 144.0, "47.88025898033584"},   {1000.0 / 144.0, "47.880258980335846"},
        {1000.0 / 144.0, "47.880259"},           {1000.0 * (1 - 1e-9) / 144.0, ""},
        {1000.0 * (1 + 1e-9) / 144.0, ""},       {2000.0 / 144.0, "95.76051796067168"},
        {2000.0 / 144.0, "95.76051796067169"},   {2000.0 * (1 - 1e-9) / 144.0, ""},
        {4000.0 / 144.0, "191.5210359213433"},   {4000.0 / 144.0, "191.52103592134337"},
        {4000.0 * (1 - 1e-9) / 144.0, ""},
    };
    for (const Value& c : cohesion) {
        const double c_si = si_of(c, 144.0 * kKPaPerPsf);
        for (bool cyclic : {false, true}) {
            const double k_us = Cemented_Silt_Default_K(c.us, 33.0, 0.06, cyclic, true);
            const double k_si = Cemented_Silt_Default_K(c_si, 33.0, 0.06 * kKNm3PerPci, cyclic, false);
            EXPECT_NEAR(k_si, k_us * kKNm3PerPci, kRounding * k_si)
                << "c = " << c.us * 144.0 << " psf, " << c_si << " kPa, cyclic " << cyclic;
        }
    }

    // Cemented c-phi soil, water table at 0.04507112268518519 pci.
    const double silt_limit = 0.04507112268518519;
    const Value silt_weight[] = {
        {silt_limit, "12.23442723799081"}, {silt_limit, "12.2344272379908"},
        {silt_limit * (1 - 1e-9), ""},     {silt_limit * (1 + 1e-9), ""},
        {77.80 / 1728.0, ""},              {77.90 / 1728.0, ""},
        // The limit as a US deck gives it, in pcf.
        {77.8829 / 1728.0, "12.23442723799081"},
    };
    for (const Value& g : silt_weight) {
        const double g_si = si_of(g, kKNm3PerPci);
        const double k_us = Cemented_Silt_Default_K(5.0, 33.0, g.us, false, true);
        const double k_si = Cemented_Silt_Default_K(5.0 * 144.0 * kKPaPerPsf, 33.0, g_si, false, false);
        EXPECT_NEAR(k_si, k_us * kKNm3PerPci, kRounding * k_si) << "gamma = " << g.us * 1728.0 << " pcf";
    }

    // Sand and API sand, water table at 0.045 pci (77.76 pcf).
    const Value sand_weight[] = {
        {0.045, "12.2151211886841"}, {0.045, "12.215121188684105"},
        {0.045 * (1 - 1e-9), ""},    {0.045 * (1 + 1e-9), ""},
        {77.78 / 1728.0, ""},        {77.80 / 1728.0, ""},
        // The limit as a US deck gives it, in pcf: 0.045000000000000005.
        {77.76 / 1728.0, "12.215121188684105"},
    };
    for (const Value& g : sand_weight) {
        const double g_si = si_of(g, kKNm3PerPci);
        for (double phi : {25.0, 35.0, 50.0}) {
            const double k_us = fn_APISandDefaultK(phi * kPi / 180.0, g.us, Keys.i_USCS);
            const double k_si = fn_APISandDefaultK(phi * kPi / 180.0, g_si, Keys.i_SI);
            EXPECT_NEAR(k_si, k_us * kKNm3PerPci, kRounding * k_si)
                << "gamma = " << g.us * 1728.0 << " pcf, phi " << phi;
        }
    }
}

} // namespace
} // namespace quarn::test
