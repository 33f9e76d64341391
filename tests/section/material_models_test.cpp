// Stress-strain laws of the section's materials, slice by slice. Expected
// values are computed by hand from the published equations, not by this
// code: concrete by Hognestad's parabola with Ec = 57000 sqrt(f'c) and the
// modulus of rupture 7.5 sqrt(f'c) (ACI 318, psi); confined concrete by
// Mander, Priestley and Park (1988); strain hardening by Park and Paulay's
// curve (1975); strands by the PCI Design Handbook's 250, 270 and 300 ksi
// curves; special bars and carbon-fibre cables elastic to their limits.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/model_keys.hpp"
#include "section/concrete_models.hpp"
#include "section/confined_concrete.hpp"
#include "section/steel_models.hpp"
#include "section_setup.hpp"

namespace quarn::test::section {
namespace {

struct Point {
    double strain;
    double stress;        // ksi
};

// A working state of `points` slices with those strains, every slice with
// one unit of bar area, on point 1 of thrust 1 at zero curvature.
void Strains(int units, const std::vector<Point>& points) {
    Fresh(units);
    W.i_SectionCode = units == kUS ? Keys.i_USCS : Keys.i_SI;
    W.Num_Slices = int(points.size());
    W.i_MPhi_Point = 1;
    W.i_MPhi_Thrust = 1;
    for (int i = 1; i <= W.Num_Slices; ++i) {
        W.SliceStrain(i) = points[std::size_t(i - 1)].strain;
        W.RebarSliceArea(i) = 1.0;
    }
    W.Num_Bars = 1;
}

void Expect_Stresses(const SliceArray& got, const std::vector<Point>& points, double scale = 1.0) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double want = points[i].stress * scale;
        EXPECT_TRUE(Near(got(int(i) + 1), want, 1e-9))
            << "strain " << points[i].strain << ": " << got(int(i) + 1) << " want " << want;
    }
}

// f'c = 4 ksi: Ec = 57 sqrt(4000) = 3604.9965 ksi, e0 = 1.7 f'c / Ec =
// 0.00188627, fr = -7.5 sqrt(4000) psi = -0.474342 ksi.
const std::vector<Point> kUnconfined4ksi = {
    {0.0005, 1.839530832},  {0.001, 3.116950938},   {0.0018862708850127174, 4.0},
    // Crushed concrete keeps a residual of 0.001 ksi (1 psi), the same
    // stress in SI: a section crushed over a large area carries one force.
    {0.003, 3.650819197},   {0.0038, 3.4},          {0.00380001, 0.001},
    {0.0, 0.0},             {-0.00005, -0.2092480659},
};

void Concrete_4ksi(int units, int material) {
    const double c = units == kUS ? 1.0 : kKPaPerKsi;
    W.Fc = 4.0 * c;
    W.Rebar_Fy = 60.0 * c;
    W.Rebar_Es = 29000.0 * c;
    W.i_Material_Kind = material;
    W.i_Concrete_Model = 2;
    Compute_Mander_Park_Parameters(W.i_Concrete_Model);
}

TEST(ConcreteParameters, FourKsiConcreteInBothUnitSystems) {
    Strains(kUS, {});
    Concrete_4ksi(kUS, 2);
    EXPECT_TRUE(Near(W.Ec_Concrete, 3604.9965325919525, 1e-12));
    EXPECT_TRUE(Near(W.Fr_Concrete, -0.4743416490252569, 1e-12));
    EXPECT_TRUE(Near(W.Eps_Peak, 0.0018862708850127174, 1e-12));
    EXPECT_TRUE(Near(W.Eps_Cracking, -0.00011537031245258208, 1e-9));
    EXPECT_TRUE(Near(W.Bar_Stress_Limit, 36.0, 1e-15));

    // Strands and plain concrete: 4 sqrt(f'c) psi.
    Concrete_4ksi(kUS, 5);
    EXPECT_TRUE(Near(W.Fr_Concrete, -0.004 * std::sqrt(4000.0), 1e-12));
    EXPECT_TRUE(Near(W.Eps_Cracking, -6.0623316528643884e-05, 1e-9));

    Strains(kSI, {});
    Concrete_4ksi(kSI, 2);
    EXPECT_TRUE(Near(W.Ec_Concrete, 3604.9965325919525 * kKPaPerKsi, 1e-12));
    EXPECT_TRUE(Near(W.Fr_Concrete, -0.4743416490252569 * kKPaPerKsi, 1e-12));
    EXPECT_TRUE(Near(W.Eps_Peak, 0.0018862708850127174, 1e-12));
    EXPECT_TRUE(Near(W.Eps_Cracking, -0.00011537031245258208, 1e-9));
    EXPECT_TRUE(Near(W.Bar_Stress_Limit, 36.0 * kKPaPerKsi, 1e-12));

    // A section without concrete: only Ec changes.
    W.Ec_Concrete = 5.0;
    const double e0 = W.Eps_Peak;
    Compute_Mander_Park_Parameters(1);
    EXPECT_EQ(W.Ec_Concrete, 0.0);
    EXPECT_EQ(W.Eps_Peak, e0);
}

TEST(ConcreteParameters, TheSectionsInputsComeBackBitForBit) {
    // 27580 kPa divided by 6894.757291 and multiplied back is not 27580.
    const double fc = 27580.0, fy = 413685.43746, es = 199947761.3;
    ASSERT_NE(fc / kKPaPerKsi * kKPaPerKsi, fc);
    Strains(kSI, {});
    W.Fc = fc;
    W.Rebar_Fy = fy;
    W.Rebar_Es = es;
    W.i_Material_Kind = 2;
    Compute_Mander_Park_Parameters(2);
    EXPECT_EQ(W.Fc, fc);
    EXPECT_EQ(W.Rebar_Fy, fy);
    EXPECT_EQ(W.Rebar_Es, es);
}

TEST(ConcreteModels, UnconfinedConcreteInBothUnitSystems) {
    for (int units : {kUS, kSI}) {
        SCOPED_TRACE(units);
        Strains(units, kUnconfined4ksi);
        Concrete_4ksi(units, 2);
        Compute_Concrete_Slice_Stresses();
        Expect_Stresses(W.SliceConcreteStress, kUnconfined4ksi, units == kUS ? 1.0 : kKPaPerKsi);
        EXPECT_FALSE(W.b_Section_Cracked);
        // The cover of a confined section follows the same law.
        Compute_Plain_Concrete_Stresses();
        Expect_Stresses(W.CoverConcreteStress, kUnconfined4ksi, units == kUS ? 1.0 : kKPaPerKsi);
    }
}

TEST(ConcreteModels, CrackingInTension) {
    // Beyond the cracking strain (-0.000115) a slice cracks; every later
    // slice in tension then carries nothing.
    const std::vector<Point> pts = {{0.001, 3.116950938}, {-0.00005, -0.2092480659},
                                    {-0.0002, 0.0}, {-0.00001, 0.0}, {0.0005, 1.839530832}};
    Strains(kUS, pts);
    Concrete_4ksi(kUS, 2);
    Compute_Concrete_Slice_Stresses();
    Expect_Stresses(W.SliceConcreteStress, pts);
    EXPECT_TRUE(W.b_Section_Cracked);

    // A later trial short of cracking clears the flag again.
    W.SliceStrain(3) = -0.00006;
    Compute_Concrete_Slice_Stresses();
    EXPECT_FALSE(W.b_Section_Cracked);

    // Cracked by the thrust: no tension at all.
    W.b_Cracked_By_Thrust = true;
    Compute_Concrete_Slice_Stresses();
    EXPECT_EQ(W.SliceConcreteStress(2), 0.0);
    EXPECT_TRUE(W.b_Section_Cracked);
    EXPECT_TRUE(Near(W.SliceConcreteStress(1), 3.116950938, 1e-9));

    // The extreme tension fibre beyond the cracking strain cracks the
    // section before any slice is looked at; it is stored for the table.
    W.b_Cracked_By_Thrust = false;
    W.SectionDepth = 10.0;
    W.NA_Trial = 5.0;
    W.MPhi_Curvature(1, 1) = 0.0001;  // fibre strain (5 - 10) * 0.0001
    Compute_Concrete_Slice_Stresses();
    EXPECT_EQ(W.MPhi_Max_Tens_Strain(1, 1), -0.0005);
    EXPECT_EQ(W.SliceConcreteStress(2), 0.0);

    // Without concrete nothing is computed and the flag stands.
    W.i_Concrete_Model = 1;
    W.b_Section_Cracked = false;
    Compute_Concrete_Slice_Stresses();
    for (int i = 1; i <= W.Num_Slices; ++i) EXPECT_EQ(W.SliceConcreteStress(i), 0.0);
    EXPECT_FALSE(W.b_Section_Cracked);
}

TEST(ConcreteModels, ManderConfinedConcrete) {
    // f'c = 5 ksi, f'l / f'c = 0.1: f'cc = 5 (2.254 sqrt(1.794) - 0.2 - 1.254).
    EXPECT_TRUE(Near(fn_ConfinedStrength(5.0, 0.5), 7.825070142, 1e-9));
    EXPECT_DOUBLE_EQ(fn_ConfinedStrength(5.0, 0.0), 5.0);

    // ecc = 0.002 (1 + 5 (f'cc/f'c - 1)) = 0.00765014, Ec = 57 sqrt(5000),
    // r = Ec / (Ec - f'cc/ecc) = 1.34009; ecu taken as 0.02.
    const std::vector<Point> pts = {{0.002, 5.420626686}, {0.004, 7.219324391},
                                    {0.007650140284536605, 7.825070142}, {0.012, 7.586365892},
                                    {0.021, 0.001}, {-0.00005, -0.2342781906}};
    Strains(kUS, pts);
    W.Fc = 5.0;
    W.i_Material_Kind = 2;
    Compute_Mander_Park_Parameters(2);
    W.Confined_Peak_Stress = 7.825070142;
    W.Confined_Peak_Strain = 0.007650140284536605;
    W.Mander_r = 1.340089041;
    W.Confined_Ultimate_Strain = 0.02;
    Compute_Confined_Concrete_Stresses();
    Expect_Stresses(W.ConfinedConcreteStress, pts);
}

TEST(ConcreteModels, ConcreteFillingACore) {
    // With e0 = 0.002 the parabola at 0.0038 gives 0.19 f'c; beyond twice
    // e0 it would turn to tension, and compressed fill carries none.
    const std::vector<Point> pts = {{0.001, 3.0}, {0.0038, 0.76}, {0.0039, 0.001},
                                    {0.0, 0.0}, {-0.00005, -0.1975}};
    Strains(kUS, pts);
    Concrete_4ksi(kUS, 2);
    W.Eps_Peak = 0.002;
    W.i_Core_Concrete = 2;
    Compute_Concrete_Slice_Stresses_Exp();
    Expect_Stresses(W.InsideCoreConcreteStress, pts);

    W.Eps_Peak = 0.0018;
    W.SliceStrain(2) = 0.0037;  // r = 2.06
    Compute_Concrete_Slice_Stresses_Exp();
    EXPECT_EQ(W.InsideCoreConcreteStress(2), 0.0);

    // A core without concrete leaves the array as it was.
    W.InsideCoreConcreteStress(1) = 7.0;
    W.i_Core_Concrete = 1;
    Compute_Concrete_Slice_Stresses_Exp();
    EXPECT_EQ(W.InsideCoreConcreteStress(1), 7.0);
}

// ---- steel -----------------------------------------------------------------

void Bars_60ksi(int units) {
    const double c = units == kUS ? 1.0 : kKPaPerKsi;
    W.Rebar_Fy = 60.0 * c;
    W.Rebar_Es = 29000.0 * c;
    W.Bar_Stress_Limit = 36.0 * c;
}

TEST(SteelModels, ReinforcingBarsWithAndWithoutHardening) {
    // fy = 60 ksi, Es = 29000 ksi; hardening from esh = 0.008 to esu = 0.09
    // with fsu/fy = 1.5.
    const std::vector<Point> plain = {{0.001, 29.0}, {0.003, 60.0}, {-0.003, -60.0}, {0.0, 0.0}};
    const std::vector<Point> hardening = {{0.001, 29.0},         {0.005, 60.0},
                                          {0.02, 73.92500962},   {0.05, 86.84132391},
                                          {0.09, 90.0},          {0.1, 90.0},
                                          {-0.02, -73.92500962}, {0.0, 0.0}};
    for (int units : {kUS, kSI}) {
        SCOPED_TRACE(units);
        const double c = units == kUS ? 1.0 : kKPaPerKsi;
        Strains(units, plain);
        Bars_60ksi(units);
        W.i_Material_Kind = 2;
        Compute_Steel_Slice_Stresses();
        Expect_Stresses(W.RebarSliceStress, plain, c);
        EXPECT_TRUE(W.b_Steel_Yielded);
        EXPECT_TRUE(W.b_Bar_Stress_Above_Limit);
        Compute_Rebar_Strain_Hardening_Stresses();  // without hardening: the same law
        Expect_Stresses(W.RebarSliceStress, plain, c);

        Strains(units, hardening);
        Bars_60ksi(units);
        W.b_Strain_Hardening = true;
        W.Strain_Hardening_Values(1) = 1.5;
        W.Strain_Hardening_Values(2) = 0.008;
        W.Steel_Ultimate_Strain = 0.09;
        Compute_Rebar_Strain_Hardening_Stresses();
        Expect_Stresses(W.RebarSliceStress, hardening, c);
    }
}

TEST(SteelModels, YieldAndLimitFlags) {
    struct Case {
        const char* what;
        double strain;
        bool hardening;
        bool yielded, above_limit;
    } cases[] = {
        // Exactly at fy the plain law does not yield; hardening does.
        {"plain at fy", 60.0 / 29000.0, false, false, true},
        {"hardening at ey", 60.0 / 29000.0, true, true, true},
        {"plain below the limit", 0.001, false, false, false},
        {"plain above the limit", 0.0013, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Strains(kUS, {{c.strain, 0.0}});
        Bars_60ksi(kUS);
        W.b_Strain_Hardening = c.hardening;
        W.Strain_Hardening_Values(1) = 1.5;
        W.Strain_Hardening_Values(2) = 0.008;
        W.Steel_Ultimate_Strain = 0.09;
        Compute_Rebar_Strain_Hardening_Stresses();
        EXPECT_EQ(W.b_Steel_Yielded, c.yielded);
        EXPECT_EQ(W.b_Bar_Stress_Above_Limit, c.above_limit);
    }
    // A slice without bars keeps 0 and raises nothing.
    Strains(kUS, {{0.01, 0.0}});
    Bars_60ksi(kUS);
    W.RebarSliceArea(1) = 0.0;
    Compute_Rebar_Strain_Hardening_Stresses();
    EXPECT_EQ(W.RebarSliceStress(1), 0.0);
    EXPECT_FALSE(W.b_Steel_Yielded);
    EXPECT_FALSE(W.b_Bar_Stress_Above_Limit);
}

struct StrandCase {
    const char* what;
    int material;
    int size_code;  // catalogue size code of the first strand
    std::vector<Point> points;
};

TEST(SteelModels, StrandsAndSpecialBars) {
    const StrandCase cases[] = {
        {"PCI 250", 4, 0,
         {{0.005, 142.5}, {0.0076, 216.6}, {0.0077, 219.2307692}, {0.05, 249.0825688},
          {1.0, 249.9597424}, {-0.0076, -216.6666667}, {-0.01, -238.8888889}}},
        {"PCI 270", 5, 0,
         {{0.0086, 245.1}, {0.00861, 245.1552795}, {-0.0086, -245.1}, {-0.0087, -246.4705882}}},
        {"PCI 300", 6, 0,
         {{0.0088846, 253.2111}, {0.0089, 253.6111111}, {-0.0088846, -253.2108035}}},
        {"smooth 145", 7, 0, {{-0.005, -145.0}, {0.004, 116.0}, {0.006, 145.0}}},
        {"smooth 160", 8, 0, {{0.005, 145.0}, {0.006, 160.0}, {-0.006, -160.0}}},
        // Catalogue size 0 is the 157 ksi bar; size 1 a 150 ksi one.
        {"deformed 157", 9, 0, {{0.005, 145.0}, {0.01, 157.0}}},
        {"deformed 150", 9, 1, {{0.01, 150.0}}},
        {"deformed 160", 9, 2, {{0.01, 160.0}}},
        // Cable size 3: Ef = 22480.96 ksi to rupture at fu = 351.146 ksi.
        {"cable", 10, 3, {{0.01, 224.8096}, {-0.01, -224.8096}, {0.02, 0.0}, {-0.02, 0.0}}},
        {"cable outside its table", 10, 11, {{0.01, 0.0}}},
    };
    for (const StrandCase& c : cases) {
        for (int units : {kUS, kSI}) {
            SCOPED_TRACE(std::string(c.what) + (units == kUS ? " US" : " SI"));
            Strains(units, c.points);
            W.i_Material_Kind = c.material;
            S.i_Sect_Strand_Size_Code(1, 1) = c.size_code;
            Compute_Steel_Slice_Stresses();
            // The cable's SI moduli are its own (155000000 kPa for size 3).
            double scale = units == kUS ? 1.0 : kKPaPerKsi;
            if (c.material == 10 && units == kSI) scale = 155000000.0 / 22480.96;
            Expect_Stresses(W.RebarSliceStress, c.points, scale);
            EXPECT_FALSE(W.b_Steel_Yielded);
        }
    }
}

// Strands of mixed size codes, each slice holding the areas of one or two
// codes: the slice's stress is the mean of each code's own law weighted by
// its area, whatever code the first strand has.
struct MixedCase {
    const char* what;
    int material;
    double strain;
    double area[2];  // of codes code[0] and code[1]
    int code[2];
    double stress;   // ksi, by hand
};

TEST(SteelModels, MixedCodesTakeEachCodesOwnLaw) {
    const MixedCase cases[] = {
        // Deformed bars: size 0 yields at 157 ksi, 1 at 150, 2 at 160 (Es 29000).
        {"157 alone", 9, 0.01, {0.28, 0.0}, {0, 1}, 157.0},
        {"150 alone", 9, 0.01, {0.85, 0.0}, {1, 0}, 150.0},
        {"160 alone", 9, 0.01, {0.85, 0.0}, {2, 0}, 160.0},
        {"150 and 160", 9, 0.01, {0.85, 0.85}, {1, 2}, 155.0},
        {"157 and 150 in compression", 9, -0.01, {0.28, 0.85}, {0, 1},
         -(0.28 * 157.0 + 0.85 * 150.0) / 1.13},
        {"both elastic", 9, 0.005, {0.28, 0.85}, {0, 2}, 145.0},
        // Cables: size 0 Ef 24221.42 to 362.596 ksi (strain 0.014970), size
        // 3 Ef 22480.96 to 351.146 ksi (strain 0.015620).
        {"cables elastic", 10, 0.01, {1.0, 1.0}, {0, 3}, (242.2142 + 224.8096) / 2.0},
        {"size 0 ruptured", 10, 0.0153, {1.0, 1.0}, {0, 3}, 22480.96 * 0.0153 / 2.0},
        {"size 0 ruptured alone", 10, -0.0153, {1.0, 0.0}, {0, 3}, 0.0},
    };
    for (const MixedCase& c : cases) {
        SCOPED_TRACE(c.what);
        Strains(kUS, {{c.strain, c.stress}});
        W.i_Material_Kind = c.material;
        // The first strand's code is the other one: it must not decide.
        S.i_Sect_Strand_Size_Code(1, 1) = c.area[1] > 0.0 ? c.code[1] : c.code[1] + 4;
        W.b_Mixed_Strand_Codes = true;
        W.RebarSliceCodeArea.fill(0.0);
        W.RebarSliceCodeArea(1, c.code[0] + 1) = c.area[0];
        W.RebarSliceCodeArea(1, c.code[1] + 1) = c.area[1];
        W.RebarSliceArea(1) = c.area[0] + c.area[1];
        Compute_Steel_Slice_Stresses();
        EXPECT_TRUE(Near(W.RebarSliceStress(1), c.stress, 1e-12)) << W.RebarSliceStress(1);
    }
}

TEST(SteelModels, TheInitialStrainOfStrandsIsAdded) {
    // -0.005 after losses and 0.0126 of bending: 0.0076 on the strand.
    Strains(kUS, {{0.0126, 216.6}});
    W.i_Material_Kind = 4;
    W.Initial_Steel_Strain = -0.005;
    Compute_Steel_Slice_Stresses();
    EXPECT_TRUE(Near(W.RebarSliceStress(1), 216.6, 1e-12));
    // Reinforcing bars start from their own strain.
    Strains(kUS, {{0.001, 29.0}});
    Bars_60ksi(kUS);
    W.i_Material_Kind = 2;
    W.Initial_Steel_Strain = -0.005;
    Compute_Steel_Slice_Stresses();
    EXPECT_TRUE(Near(W.RebarSliceStress(1), 29.0, 1e-12));
}

TEST(SteelModels, CoresHShapesAndCasings) {
    // Elastic-perfectly plastic with E = 29000 and fy = 36 over the
    // component's own slices; nothing without a wall.
    const std::vector<Point> pts = {{0.001, 29.0}, {0.002, 36.0}, {-0.002, -36.0}};
    Strains(kUS, pts);
    for (int i = 1; i <= 3; ++i) {
        W.CoreSliceArea(i) = 1.0;
        W.HPSliceArea(i) = 1.0;
        W.CasingSliceArea(i) = 1.0;
    }
    W.Shape_E = W.Steel_E = 29000.0;
    W.Shape_Fy = W.Steel_Fy = 36.0;
    W.i_CoreTopSlice = W.i_HPTopSlice = 1;
    W.i_CoreBottomSlice = W.i_HPBottomSlice = 3;
    W.Core_Wall_Thickness = 0.5;
    W.Casing_Wall_Thickness = 0.5;

    Compute_Steel_Part1_Stresses();
    Expect_Stresses(W.SteelSliceStress, pts);
    Compute_Steel_Part2_Stresses();
    Expect_Stresses(W.SteelSliceStress, pts);
    Compute_Steel_Part3_Stresses();
    Expect_Stresses(W.CasingSliceStress, pts);
    EXPECT_TRUE(W.b_Steel_Yielded);

    W.Core_Wall_Thickness = 0.0;
    W.Casing_Wall_Thickness = 0.0;
    Compute_Steel_Part1_Stresses();
    Compute_Steel_Part3_Stresses();
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(W.SteelSliceStress(i) + W.CasingSliceStress(i), 0.0);
    // Only the slices of the H shape's range.
    W.i_HPTopSlice = 2;
    Compute_Steel_Part2_Stresses();
    EXPECT_EQ(W.SteelSliceStress(1), 0.0);
    EXPECT_EQ(W.SteelSliceStress(2), 36.0);
}

} // namespace
} // namespace quarn::test::section
