// Axial capacities and cracking loads, confined-concrete properties and
// prestress strains with their report lines. Expected values are hand
// calculations: P0 = 0.85 f'c (Ag - As) + fy As (ACI 318), steel A fy,
// the cracking load (Es As + Ec Ac) e_cr, Mander's confinement (Mander,
// Priestley and Park 1988), the prestress after losses and the PCI Design
// Handbook's capacity estimates, each written out beside its check.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "common/mphi_tables.hpp"
#include "section/prestress.hpp"
#include "section_setup.hpp"

namespace quarn::test::section {
namespace {

// `label` with `rest` from column 56.
std::string At56(const std::string& label, const std::string& rest) {
    return label + std::string(55 - label.size(), ' ') + rest;
}

TEST(AxialCapacity, DrilledShaftByHand) {
    // D = 36 in, f'c = 4 ksi, 16 bars of 0.79 in² with fy = 60 ksi:
    // Ag = 1017.876, As = 12.64, P0 = 0.85 x 4 x 1005.236 + 60 x 12.64.
    Fresh(kUS);
    Drilled_Shaft(1, 36.0);
    Circle_Bars(1, 8, 2, 1.0, 0.79, 3.0);
    const auto report = Load(1);
    EXPECT_TRUE(Near(W.Total_Bar_Area, 12.64, 1e-12));
    EXPECT_TRUE(Near(W.Nom_Axial_Compression, 4176.202467, 1e-9));
    EXPECT_TRUE(Near(W.Nom_Axial_Tension, -758.4, 1e-12));
    // Ncr = (29000 x 12.64 + 3604.9965 x 1005.236) x (-0.00011537).
    EXPECT_TRUE(Near(W.Tension_Cracking_Load, -460.377429, 1e-8));
    EXPECT_TRUE(Near(Capacities.Sect_Nom_Axial_Compression(1), 4176202.467, 1e-9));
    EXPECT_TRUE(Near(Capacities.Sect_Nom_Axial_Tension(1), -758400.0, 1e-12));

    const std::vector<std::string> block = {
        "",
        "Axial Structural Capacities:",
        "----------------------------",
        "",
        At56("Nom. Axial Structural Capacity = 0.85 Fc Ac + Fy As", "=     4176.202 kips    "),
        At56("Tensile Load for Cracking of Concrete", "=     -460.377 kips    "),
        At56("Nominal Axial Tensile Capacity", "=     -758.400 kips    "),
        "",
    };
    const int at = Find_Line(report, "Axial Structural Capacities:");
    ASSERT_GE(at, 1);
    for (std::size_t i = 0; i < block.size(); ++i)
        EXPECT_EQ(report[std::size_t(at) - 1 + i], block[i]) << i;
}

TEST(AxialCapacity, OtherKindsByHand) {
    struct Case {
        const char* what;
        void (*build)();
        int units;
        double pn, tn, ncr;
    } cases[] = {
        // A = pi (24² - 23²)/4 = 36.91371; Pn = 36 A, Tn = -36 A, no cracking.
        {"steel pipe", [] { Steel_Pipe(1, 24.0, 0.5); }, kUS, 1328.893692, -1328.893692, 0.0},
        // SI: D = 0.6 m, t = 0.0125 m, fy = 250000 kPa: A = 0.02307107 m².
        {"steel pipe SI", [] { Steel_Pipe(1, 0.6, 0.0125, 250000.0, 200000000.0); }, kSI,
         5767.767762, -5767.767762, 0.0},
        // A = 2 x 12 x 0.65 + 10.7 x 0.4 = 19.88; fy = 50 ksi.
        {"H pile", [] { H_Pile(1, kSectHStrong, 12.0, 12.0, 0.65, 0.4); }, kUS, 994.0, -994.0, 0.0},
        // 24 x 36, f'c = 5 ksi, no bars: 0.85 x 5 x 864.
        {"rectangle without bars", [] { Rectangular_Pile(1, 24.0, 36.0, 5000.0); }, kUS, 3672.0,
         0.0, std::nan("")},
        // With four bars of 1 in²: 0.85 x 5 x 860 + 60 x 4.
        {"rectangle with bars",
         [] {
             Rectangular_Pile(1, 24.0, 36.0, 5000.0);
             Corner_Bars(1, 15.0, 1.128, 1.0);
         },
         kUS, 3895.0, -240.0, std::nan("")},
        // Casing 36 x 0.5 (fy 36 ksi), 8 bars of 0.79 inside it:
        // (Ag - Ai) 36 + 0.85 x 4 (Ai - As) + 60 As; Tn = -(36 Acas + 60 As).
        {"cased shaft",
         [] {
             Cased_Shaft(1, 36.0, 0.5);
             Circle_Bars(1, 8, 1, 1.0, 0.79, 2.0);
         },
         kUS, 5636.373056, -2386.677706, -605.237778},
        // With a filled pipe core 12 x 0.5 (fy 50 ksi): only its steel
        // ring leaves the concrete.
        {"cased shaft, filled core",
         [] {
             Cased_Shaft(1, 36.0, 0.5);
             Circle_Bars(1, 8, 1, 1.0, 0.79, 2.0);
             Pipe_Core(1, 12.0, 0.5, true);
         },
         kUS, 6478.162808, -3289.885594, -658.162680},
        // A void core takes its whole circle out of the concrete.
        {"cased shaft, void core",
         [] {
             Cased_Shaft(1, 36.0, 0.5);
             Circle_Bars(1, 8, 1, 1.0, 0.79, 2.0);
             Pipe_Core(1, 12.0, 0.5, false);
         },
         kUS, 6155.050003, -3289.885594, -618.637471},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh(c.units);
        c.build();
        const auto report = Load(1);
        EXPECT_TRUE(Near(W.Nom_Axial_Compression, c.pn, 1e-9)) << W.Nom_Axial_Compression;
        EXPECT_TRUE(Near(W.Nom_Axial_Tension, c.tn, 1e-9)) << W.Nom_Axial_Tension;
        if (!std::isnan(c.ncr)) {
            EXPECT_TRUE(Near(W.Tension_Cracking_Load, c.ncr, 1e-8)) << W.Tension_Cracking_Load;
        }
        const double to_record = c.units == kUS ? 1000.0 : 1.0;
        EXPECT_TRUE(Near(Capacities.Sect_Nom_Axial_Compression(1), c.pn * to_record, 1e-9));
        const bool steel = c.ncr == 0.0;
        EXPECT_EQ(Find_Line(report, "Axial Structural Capacities:") >= 0, true);
        bool fy_line = false, cracking_line = false;
        for (const std::string& l : report) {
            fy_line |= l.rfind("Nom. Axial Structural Capacity = Fy As ", 0) == 0;
            cracking_line |= l.rfind("Tensile Load for Cracking of Concrete", 0) == 0;
        }
        EXPECT_EQ(fy_line, steel);
        EXPECT_EQ(cracking_line, !steel);
    }
}

TEST(AxialCapacity, ThePipeLinesInSI) {
    Fresh(kSI);
    Steel_Pipe(1, 0.6, 0.0125, 250000.0, 200000000.0);
    const auto report = Load(1);
    EXPECT_TRUE(
        Has_Line(report, At56("Nom. Axial Structural Capacity = Fy As", "=     5767.768 kN      ")));
    EXPECT_TRUE(Has_Line(report, At56("Nominal Axial Tensile Capacity", "=    -5767.768 kN      ")));
}

TEST(ConfinedConcrete, SpiralShaftByHand) {
    // D = 36, cover 3, #5 spirals (0.31 in², 0.625 in) at 3 in, fyh = 60
    // ksi, f'c = 5 ksi, As = 12.64 in²: ds = 30.625, h = 1.1875,
    // rho_s = 4 x 0.31 / (30.625 x 3) = 0.0134966, ke = (1 - h/ds)² /
    // (1 - As / (pi ds²/4)) = 0.940084, f'l = 0.5 fyh rho_s ke = 0.380638,
    // f'cc = 7.244096, ecc = 0.00648819, ecu = 0.004 + 1.4 rho_s fyh 0.09 /
    // f'cc = 0.0180852, r = Ec / (Ec - f'cc/ecc) = 1.383151.
    Fresh(kUS);
    Drilled_Shaft(1, 36.0, 5000.0);
    Circle_Bars(1, 8, 2, 1.0, 0.79, 3.0);
    S.b_Sect_Confined(1) = true;
    S.i_Sect_Confinement_Ints(1, 1) = 1;
    S.i_Sect_Confinement_Ints(3, 1) = 1;
    S.Sect_Confinement_Values(1, 1) = 0.31;
    S.Sect_Confinement_Values(2, 1) = 0.625;
    S.Sect_Confinement_Values(3, 1) = 60000.0;
    S.Sect_Confinement_Values(7, 1) = 3.0;
    S.Sect_Confinement_Values(6, 1) = 0.12;  // ignored without strain hardening
    const auto report = Load(1);
    EXPECT_TRUE(Near(W.Confined_Peak_Stress, 7.2440963077, 1e-9));
    EXPECT_TRUE(Near(W.Confined_Peak_Strain, 0.00648819261541, 1e-9));
    EXPECT_TRUE(Near(W.Confined_Ultimate_Strain, 0.0180851641641, 1e-9));
    EXPECT_TRUE(Near(W.Mander_r, 1.38315131117, 1e-9));
    const std::vector<std::string> lines = {
        At56("rho_s", "=     0.013497"),     At56("ke", "=     0.940084"),
        At56("f'cc", "=        7244. psi"), At56("f'l", "=   380.638054 psi"),
        At56("Epsilon cc", "=     0.006488"), At56("Epsilon cu", "=     0.018085"),
        At56("r", "=     1.383151"),
    };
    const int at = Find_Line(report, lines[0]);
    ASSERT_GE(at, 0);
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(report[std::size_t(at) + i], lines[i]);
    // The confined values come before the capacities.
    EXPECT_GT(Find_Line(report, "Axial Structural Capacities:"), at);

    // Hoops take the factor (1 - h/ds) once; no confinement, none of it.
    S.i_Sect_Confinement_Ints(1, 1) = 2;
    Load(1);
    const double f = 1.0 - 1.1875 / 30.625;
    const double ke = f / (1.0 - 12.64 / (0.7853981633974483 * 30.625 * 30.625));
    const double fl = 0.5 * 60.0 * (4.0 * 0.31 / (30.625 * 3.0)) * ke;
    const double x = fl / 5.0;
    const double fcc = 5.0 * (2.254 * std::sqrt(1.0 + 7.94 * x) - 2.0 * x - 1.254);
    EXPECT_TRUE(Near(W.Confined_Peak_Stress, fcc, 1e-12));
}

TEST(ConfinedConcrete, StrainHardeningValuesReachTheBars) {
    Fresh(kUS);
    Drilled_Shaft(1, 36.0, 5000.0);
    Circle_Bars(1, 8, 2, 1.0, 0.79, 3.0);
    S.b_Sect_Confined(1) = true;
    S.b_Sect_Strain_Hardening(1) = true;
    S.i_Sect_Confinement_Ints(3, 1) = 1;
    S.Sect_Confinement_Values(1, 1) = 0.31;
    S.Sect_Confinement_Values(2, 1) = 0.625;
    S.Sect_Confinement_Values(3, 1) = 60000.0;
    S.Sect_Confinement_Values(4, 1) = 1.5;
    S.Sect_Confinement_Values(5, 1) = 0.008;
    S.Sect_Confinement_Values(6, 1) = 0.12;
    S.Sect_Confinement_Values(7, 1) = 3.0;
    Load(1);
    EXPECT_TRUE(W.b_Strain_Hardening);
    EXPECT_EQ(W.Strain_Hardening_Values(1), 1.5);
    EXPECT_EQ(W.Strain_Hardening_Values(2), 0.008);
    EXPECT_EQ(W.Steel_Ultimate_Strain, 0.12);
    // ecu takes esu = 0.12 now: 0.004 + 1.4 rho_s 60 x 0.12 / f'cc.
    const double rho = 4.0 * 0.31 / (30.625 * 3.0);
    EXPECT_TRUE(Near(W.Confined_Ultimate_Strain,
                     0.004 + 1.4 * rho * 60.0 * 0.12 / W.Confined_Peak_Stress, 1e-12));
}

TEST(Prestress, StrainsCapacitiesAndTheirBlock) {
    // Round pile D = 24, f'c = 6 ksi, 8 strands of 0.153 in² (PCI 270,
    // Es = 28000 ksi given), P = 200 kips with 20 % loss: Pe = 160 kips,
    // Ac = 452.389 - 1.224 = 451.165 in², Ec = 57 sqrt(6000) = 4415.2 ksi,
    // ec = Pe / (Ac Ec) = 8.03219e-5; the strands start where their law's
    // straight line (28500 ksi) gives Pe: es = -Pe / (As 28500) =
    // -0.00458663, their stress -Pe / As; Ncr = Ac Ec ecr + 28500 As (ecr +
    // es) with ecr = -(1 - sqrt(1 + fr/f'c)) 1.7 f'c / Ec, fr = -0.004
    // sqrt(6000 psi) ksi: -282.503473 kips.
    // Pn = (0.85 x 6 - 0.6 fpc) Ag, Nt = -As 270, Mn = 0.32 x 24 x As x 270.
    Fresh(kUS);
    Prestressed_Pile(1, kSectRoundPrestressed, 24.0, 8, 8.75);
    const auto loaded = Load(1);
    EXPECT_EQ(W.i_Material_Kind, 5);
    const auto report = Slice();
    EXPECT_TRUE(Near(W.Prestress_Strain, 8.03218627e-05, 1e-8));
    EXPECT_TRUE(Near(W.Initial_Steel_Strain, -0.00458662997, 1e-9));
    EXPECT_TRUE(Near(W.Prestress_Steel_Area, 1.224, 1e-12));
    EXPECT_TRUE(Near(W.Nom_Axial_Compression, 2210.925199, 1e-8));
    EXPECT_TRUE(Near(W.Nom_Axial_Tension, -330.48, 1e-12));
    EXPECT_TRUE(Near(W.Tension_Cracking_Load, -282.503473, 1e-8));
    EXPECT_TRUE(W.b_SectionSetupDone);
    EXPECT_EQ(W.PCI_Moment_Label.view(), std::string("Mn = 0.32 D As fpu ") + std::string(16, ' '));

    for (const std::string& line : {
             std::string("Computation of Loss of Prestress:"),
             At56("Initial Prestressing Force", "=      200.000 kips    "),
             At56("Fraction of Loss of Prestress", "=        0.200"),
             At56("Effective Prestressing Force After Losses", "=      160.000 kips    "),
             At56("Area of Concrete, Ac      ", "=      451.165 sq.in      "),
             At56("Area of Steel, As         ", "=        1.224 sq.in      "),
             At56("Stress in Concrete After Losses, f_pc", "=        0.355 ksi"),
             At56("Stress in Steel After Losses", "=     -130.719 ksi"),
             At56("Compressive Strain in Concrete After Losses", "=    0.0000803"),
             At56("Tensile Strain in Steel After Losses", "=   -0.0045866"),
             At56("Axial Tension Load for Cracking of Concrete", "=     -282.503 kips"),
             At56("Nom. Axial Cap., Pn = (0.85 f'c - 0.60 f_pc) Ag", "=     2210.925 kips    "),
             At56("Unfac. Axial Load Cap. N  = (0.33 f'c - 0.27 f_pc) Ag",
                  "=      852.414 kips    "),
             At56("Axial Capacity in Tension, Nt = As fpu", "=     -330.480 kips    "),
             At56("Nom. Moment Capacity, Mn = 0.32 D As fpu", "=     2538.086 in-kip"),
             std::string("of nominal moment capacity will differ from the capacity computed by "
                         "Quarn   "),
             std::string("and should be considered only as an approximate check."),
         })
        EXPECT_TRUE(Has_Line(report, line)) << line;

    // Another thrust's set-up writes no second block.
    const auto again = Slice();
    EXPECT_EQ(Find_Line(again, "Computation of Loss of Prestress:"), -1);
    // The strand block came with the section's loading; no capacity of
    // the record is stored for a prestressed section there.
    EXPECT_TRUE(Has_Line(loaded, "Prestressing Strand Details:"));
    EXPECT_EQ(Capacities.Sect_Nom_Axial_Compression(1), 0.0);
}

TEST(Prestress, TheMomentFactorByShape) {
    struct Case {
        int type;
        double chamfer, m;
        const char* label;
    } cases[] = {
        {kSectRoundPrestressedVoid, 0.0, 0.34, "Mn = 0.34 D As fpu"},
        {kSectSquarePrestressed, 0.0, 0.37, "Mn = 0.37 D As fpu"},
        {kSectOctagonalPrestressed, 0.0, 0.32, "Mn = 0.32 D As fpu"},
        {kSectSquarePrestressedVoid, 1.0, 0.38, "Mn = 0.38 D As fpu"},
        {kSectOctagonalPrestressedVoid, 0.0, 0.34, "Mn = 0.34 D As fpu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Fresh(kUS);
        Prestressed_Pile(1, c.type, 24.0, 8, 8.75);
        S.Sect_Corner_Chamfer(1) = c.chamfer;
        S.Sect_Void_Diameter(1) = c.type == kSectRoundPrestressed ? 0.0 : 8.0;
        Load(1);
        const auto report = Slice();
        EXPECT_EQ(W.PCI_Moment_Label.trimmed(), c.label);
        const double mn = c.m * 24.0 * 1.224 * 270.0;
        char value[32];
        std::snprintf(value, sizeof value, "= %12.3f in-kip", mn);
        EXPECT_TRUE(Has_Line(report, At56(std::string("Nom. Moment Capacity, ") + c.label, value)));
    }
}

TEST(Prestress, SectionsWithoutConcreteOrStrands) {
    Fresh(kUS);
    Prestressed_Pile(1, kSectRoundPrestressed, 24.0, 0, 8.75);
    Load(1);
    const auto report = Slice();
    EXPECT_EQ(Err.i_ErrorNumber, 215);
    const std::vector<std::string> box = {
        "**** Runtime Error No. 15 ****", "",
        "An error occurred in the computation of stresses due to prestressing.",
        "The computed area of steel in the section is less than 0.0.",
        "The computed value is .00000"};  // F0.5 writes no leading zero
    const int at = Find_Line(report, box[0]);
    ASSERT_GE(at, 0);
    for (std::size_t i = 0; i < box.size(); ++i) EXPECT_EQ(report[std::size_t(at) + i], box[i]);

    Fresh(kUS);
    Prestressed_Pile(1, kSectRoundPrestressed, 24.0, 8, 8.75);
    Load(1);
    Slice();
    W.ConcreteSliceArea.fill(0.0);
    W.ConcreteSliceArea(1) = -0.5;
    const auto second = Capture_Report([] { Calc_Bending_Strains_Due_To_Prestressing(); });
    EXPECT_EQ(Err.i_ErrorNumber, 214);
    EXPECT_TRUE(Has_Line(second, "The computed area of concrete in the section is less than 0.0."));
    EXPECT_TRUE(Has_Line(second, "The computed value is -.50000"));
}

} // namespace
} // namespace quarn::test::section
