// Axial force and bending moment of whole sections at a trial state.
// Expected values by hand: a uniform strain on a section symmetric about
// its mid-depth bends nothing; a uniform strain e gives each material its
// stress times its area (concrete by Hognestad's parabola, steel E e); an
// elastic pipe bent to a curvature phi carries M = E I phi.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "section/section_forces.hpp"
#include "section/steel_models.hpp"
#include "section_setup.hpp"

namespace quarn::test::section {
namespace {

void Confine(int s) {
    S.b_Sect_Confined(s) = true;
    S.i_Sect_Confinement_Ints(3, s) = 1;
    S.i_Sect_Confinement_Ints(4, s) = 2;
    S.i_Sect_Confinement_Ints(5, s) = 2;
    S.Sect_Confinement_Values(1, s) = 0.31;
    S.Sect_Confinement_Values(2, s) = 0.625;
    S.Sect_Confinement_Values(3, s) = 60000.0;
    S.Sect_Confinement_Values(7, s) = 3.0;
}

// Bar and strand areas are those of their diameters: the bars are spread
// from their top as circles of the diameter of their area, so only such a
// bar has its area centred on its centre.
constexpr double kBarArea = 0.7853981633974483;  // a bar of 1 in
constexpr double kCornerArea = 0.7853981633974483 * 1.128 * 1.128;

void Round_Strands(int s) {
    for (int k = 1; k <= S.Num_Sect_Strands(s); ++k)
        S.Sect_BarTab_Diameter(k, s) = std::sqrt(4.0 * S.Sect_Strand_Work(2, s) / kPi);
}

struct SectionCase {
    const char* what;
    void (*build)();
    SectionKind kind;
};

const SectionCase kSections[] = {
    {"rectangular",
     [] {
         Rectangular_Pile(1, 24.0, 36.0);
         Corner_Bars(1, 9.0, 1.128, kCornerArea);
     },
     SectionKind::Rectangle},
    {"square with a void",
     [] {
         Prestressed_Pile(1, kSectSquarePrestressedVoid, 24.0, 8, 8.75);
         Round_Strands(1);
         S.Sect_Void_Diameter(1) = 8.0;
     },
     SectionKind::RectangleVoid},
    {"drilled shaft",
     [] {
         Drilled_Shaft(1, 36.0);
         Circle_Bars(1, 8, 2, 1.0, kBarArea, 3.0);
     },
     SectionKind::Round},
    {"round prestressed",
     [] {
         Prestressed_Pile(1, kSectRoundPrestressed, 24.0, 8, 8.75);
         Round_Strands(1);
     },
     SectionKind::Round},
    {"round hollow prestressed",
     [] {
         Prestressed_Pile(1, kSectRoundPrestressedVoid, 24.0, 8, 8.75);
         Round_Strands(1);
         S.Sect_Void_Diameter(1) = 10.0;
     },
     SectionKind::RoundVoid},
    {"cased shaft",
     [] {
         Cased_Shaft(1, 36.0, 0.5);
         Circle_Bars(1, 8, 1, 1.0, kBarArea, 2.0);
     },
     SectionKind::Cased},
    {"cased shaft, filled pipe core",
     [] {
         Cased_Shaft(1, 36.0, 0.5);
         Circle_Bars(1, 8, 1, 1.0, kBarArea, 2.0);
         Pipe_Core(1, 12.0, 0.5, true);
     },
     SectionKind::CasedPipeCore},
    {"steel pipe", [] { Steel_Pipe(1, 24.0, 0.5); }, SectionKind::Pipe},
    {"octagonal",
     [] {
         Prestressed_Pile(1, kSectOctagonalPrestressed, 24.0, 8, 8.75);
         Round_Strands(1);
     },
     SectionKind::Polygon},
    {"chamfered square with a void",
     [] {
         Prestressed_Pile(1, kSectSquarePrestressedVoid, 24.0, 8, 8.75);
         Round_Strands(1);
         S.Sect_Void_Diameter(1) = 8.0;
         S.Sect_Corner_Chamfer(1) = 1.5;
     },
     SectionKind::PolygonVoid},
    {"confined rectangle",
     [] {
         Rectangular_Pile(1, 24.0, 36.0);
         Corner_Bars(1, 9.0, 1.128, kCornerArea);
         S.Sect_Layout_Clear_Cover(1) = 2.0;
         Confine(1);
     },
     SectionKind::RectangleConfined},
    {"confined shaft",
     [] {
         Drilled_Shaft(1, 36.0);
         Circle_Bars(1, 8, 2, 1.0, kBarArea, 3.0);
         Confine(1);
     },
     SectionKind::RoundConfined},
    {"cased shaft, H strong core",
     [] {
         Cased_Shaft(1, 36.0, 0.5);
         H_Core(1, 1, 10.0, 10.0, 0.5, 0.4);
     },
     SectionKind::CasedHCoreStrong},
    {"cased shaft, H weak core",
     [] {
         Cased_Shaft(1, 36.0, 0.5);
         H_Core(1, 2, 10.0, 10.0, 0.5, 0.4);
     },
     SectionKind::CasedHCoreWeak},
    {"H strong", [] { H_Pile(1, kSectHStrong, 12.0, 12.0, 0.65, 0.4); }, SectionKind::HStrong},
    {"H weak", [] { H_Pile(1, kSectHWeak, 12.0, 12.0, 0.65, 0.4); }, SectionKind::HWeak},
};

// The loaded, sliced section under a uniform strain.
void Uniform(double strain) {
    for (int i = 1; i <= W.Num_Slices; ++i) W.SliceStrain(i) = strain;
    Compute_Section_Forces();
}

TEST(SectionForces, AUniformStrainBendsNoKindOfSection) {
    for (const SectionCase& c : kSections) {
        SCOPED_TRACE(c.what);
        Fresh(kUS);
        c.build();
        Load(1);
        ASSERT_EQ(W.i_SectionType, c.kind);
        Slice();
        ASSERT_EQ(Err.i_ErrorNumber, 0);
        Uniform(0.0005);
        EXPECT_GT(W.Total_Axial_Force, 0.0);
        bool known = false;
        const double m = fn_SectionMaterialMoment(known);
        EXPECT_TRUE(known);
        EXPECT_LE(std::fabs(m), 1e-9 * W.Total_Axial_Force * W.SectionDepth) << m;
        if (Is_Confined_Kind(c.kind)) {
            EXPECT_EQ(W.Force_Concrete, W.Force_Confined + W.Force_Cover);
            EXPECT_EQ(W.Moment_Concrete, W.Moment_Confined + W.Moment_Cover);
        }
    }
}

TEST(SectionForces, AUniformStrainByHand) {
    // e = 0.001: concrete of f'c = 4 ksi at 3.116951 ksi, steel at
    // 29000 x 0.001 = 29 ksi. Pipe 24 x 0.5: A = 36.91371; H: A = 19.88;
    // shaft 36: Ag = 1017.876 with 16 bars of 0.79; casing 36 x 0.5:
    // 55.76327 in² of steel. The prestressed pile (f'c = 6 ksi, 4.070133
    // ksi) has its strands at 0.001 - 0.00458663, where -0.00458663 =
    // -Pe / (As 28500) is the strain at which their law gives Pe = 160 kips:
    // 28500 x -0.00358663 (Pe (28500/28000 - 1) = 2.857143 kips more than
    // when they started at -Pe / (As 28000)).
    struct Case {
        const char* what;
        void (*build)();
        double force;
    } cases[] = {
        {"steel pipe", [] { Steel_Pipe(1, 24.0, 0.5); }, 1070.497696711},
        {"H pile", [] { H_Pile(1, kSectHWeak, 12.0, 12.0, 0.65, 0.4); }, 576.52},
        {"shaft without bars", [] { Drilled_Shaft(1, 36.0); }, 3172.669614566},
        {"shaft with bars",
         [] {
             Drilled_Shaft(1, 36.0);
             Circle_Bars(1, 8, 2, 1.0, 0.79, 3.0);
         },
         3499.831354709},
        {"cased shaft",
         [] {
             Cased_Shaft(1, 36.0, 0.5);
             Circle_Bars(1, 8, 1, 1.0, 0.79, 2.0);
         },
         4779.573927584},
        {"round prestressed", [] { Prestressed_Pile(1, kSectRoundPrestressed, 24.0, 8, 8.75); },
         1711.186803767},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh(kUS);
        c.build();
        Load(1);
        Slice();
        Uniform(0.001);
        EXPECT_TRUE(Near(W.Total_Axial_Force, c.force, 1e-8)) << W.Total_Axial_Force;
    }
}

TEST(SectionForces, AnElasticPipeBends) {
    // phi = 1e-6 about mid-depth: no axial force, M = E I phi with
    // I = pi (24^4 - 23^4)/64 = 2549.398; the slices miss only their own
    // small inertias.
    Fresh(kUS);
    Steel_Pipe(1, 24.0, 0.5);
    Load(1);
    Slice();
    W.MPhi_Curvature(1, 1) = 1e-6;
    Compute_Axial_Thrust_Force(12.0);
    EXPECT_NEAR(W.Total_Axial_Force, 0.0, 1e-9);
    bool known = false;
    EXPECT_TRUE(Near(fn_SectionMaterialMoment(known), 73.931247179, 1e-3));
    EXPECT_FALSE(W.b_Steel_Yielded);
    // Far enough to yield the whole wall: A fy in compression.
    W.MPhi_Curvature(1, 1) = 0.0;
    Uniform(0.01);
    EXPECT_TRUE(W.b_Steel_Yielded);
    EXPECT_TRUE(Near(W.Total_Axial_Force, kPi * 47.0 / 4.0 * 36.0, 1e-9));
}

TEST(SectionForces, NoSectionInheritsFromTheOneBefore) {
    // A hollow prestressed pile analysed first must leave nothing that the
    // shaft after it reads: the shaft's state equals the shaft's alone.
    auto build = [] {
        Fresh(kUS);
        Sections.Num_Pile_Sections = 2;
        Prestressed_Pile(1, kSectRoundPrestressedVoid, 24.0, 8, 8.75);
        S.Sect_Void_Diameter(1) = 10.0;
        Cased_Shaft(2, 36.0, 0.5);
        Circle_Bars(2, 8, 2, 1.0, 0.79, 3.0);
    };
    // The extreme fibre at (21 - 36) x 1e-5 = -0.00015 is just past the
    // cracking strain (-0.000115); the pile's prestress (about 1e-4) would
    // keep it short of it.
    auto trial = [] {
        W.MPhi_Curvature(1, 1) = 1e-5;
        W.NA_Trial = 21.0;
        Compute_Axial_Thrust_Force(21.0);
        bool known = false;
        return fn_SectionMaterialMoment(known);
    };
    build();
    Err.i_Section = 2;
    Capture_Report([] { Analyze_Pile_Section(); });
    Slice();
    const double m_alone = trial();
    const SliceArray concrete = W.SliceConcreteStress;
    const double f_alone = W.Total_Axial_Force;
    const bool cracked_alone = W.b_Section_Cracked;
    EXPECT_TRUE(cracked_alone);

    build();
    Err.i_Section = 1;
    Capture_Report([] { Analyze_Pile_Section(); });
    Slice();
    trial();
    Err.i_Section = 2;
    Capture_Report([] { Analyze_Pile_Section(); });
    Slice();
    EXPECT_EQ(trial(), m_alone);
    EXPECT_EQ(W.Total_Axial_Force, f_alone);
    EXPECT_EQ(W.b_Section_Cracked, cracked_alone);
    for (int i = 1; i <= 100; ++i) ASSERT_EQ(W.SliceConcreteStress(i), concrete(i)) << i;
    EXPECT_EQ(W.Prestress_Strain, 0.0);
    EXPECT_EQ(W.Initial_Steel_Strain, 0.0);
    EXPECT_EQ(W.Inner_Diameter, 0.0);
}

// The neutral-axis search asks for the force at three depths at a time;
// sections of bars in unconfined concrete then take the depths side by
// side in one pass. The reference is the force of each depth on its own,
// in the same order: the totals and the state left must be the same to the
// last bit, for every kind of section, from whole compression (crushed
// slices, the falling line) to whole tension (every slice cracked, a sum of
// zeros), with the concrete cracked by the thrust or not, and for the
// curvatures the side-by-side pass leaves to the one-by-one path (0 and
// negative).
TEST(SectionForces, DepthsSideBySideGiveTheForcesOfEachDepth) {
    const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    const auto same = [&bits](const SliceArray& a, const SliceArray& b) {
        for (int i = 1; i <= kMaxSlices; ++i)
            if (bits(a(i)) != bits(b(i))) return false;
        return true;
    };
    static SectionWorkState start;
    static SectionWorkState one_by_one;
    for (const SectionCase& c : kSections) {
        SCOPED_TRACE(c.what);
        Fresh(kUS);
        c.build();
        Load(1);
        Slice();
        ASSERT_EQ(Err.i_ErrorNumber, 0);
        const double D = W.SectionDepth;
        for (const double phi : {2e-4, 4e-5, 5e-6, 1e-6, 0.0, -1e-4}) {
            for (const double at : {-0.2, 0.0, 0.3, 0.5, 0.77, 1.0, 1.4}) {
                // The tension-fibre test reads the depth the search last
                // stepped to: below the depth asked, the fibre
                // passes it while slices above the fibre crack.
                for (const double trial : {0.0, 0.3}) {
                for (const bool by_thrust : {false, true}) {
                    for (int m = 1; m <= kMaxForceDepths; ++m) {
                        SCOPED_TRACE(testing::Message() << "phi " << phi << " at " << at << " trial "
                                                        << trial << " by thrust " << by_thrust
                                                        << " m " << m);
                        W.MPhi_Curvature(1, 1) = phi;
                        W.NA_Trial = (at + trial) * D;
                        W.b_Cracked_By_Thrust = by_thrust;
                        W.b_Bar_Stress_Above_Limit = false;
                        const double depths[3] = {at * D, at * D - 1e-7, at * D + 1e-7};
                        start = W;
                        double want[3] = {};
                        for (int j = 0; j < m; ++j) {
                            Compute_Axial_Thrust_Force(depths[j]);
                            want[j] = W.Total_Axial_Force;
                        }
                        one_by_one = W;
                        W = start;
                        double got[3] = {};
                        Compute_Axial_Thrust_Forces(depths, m, got);
                        for (int j = 0; j < m; ++j) EXPECT_EQ(bits(got[j]), bits(want[j])) << j;
                        const SectionWorkState& o = one_by_one;
                        EXPECT_EQ(bits(W.Total_Axial_Force), bits(o.Total_Axial_Force));
                        EXPECT_EQ(bits(W.Force_Concrete), bits(o.Force_Concrete));
                        EXPECT_EQ(bits(W.Force_Rebar), bits(o.Force_Rebar));
                        EXPECT_EQ(bits(W.MPhi_Max_Tens_Strain(1, 1)),
                                  bits(o.MPhi_Max_Tens_Strain(1, 1)));
                        EXPECT_TRUE(same(W.SliceStrain, o.SliceStrain));
                        EXPECT_TRUE(same(W.SliceConcreteStress, o.SliceConcreteStress));
                        EXPECT_TRUE(same(W.SliceConcreteForce, o.SliceConcreteForce));
                        EXPECT_TRUE(same(W.RebarSliceStress, o.RebarSliceStress));
                        EXPECT_TRUE(same(W.RebarSliceForce, o.RebarSliceForce));
                        EXPECT_EQ(W.b_Section_Cracked, o.b_Section_Cracked);
                        EXPECT_EQ(W.b_Steel_Yielded, o.b_Steel_Yielded);
                        EXPECT_EQ(W.b_Bar_Stress_Above_Limit, o.b_Bar_Stress_Above_Limit);
                    }
                }
                }
            }
        }
    }
}

} // namespace
} // namespace quarn::test::section

namespace quarn::test::section {
namespace {

// A section without core (inner diameter 0) has no core force and no core
// moment, whatever forces an earlier section left in the steel slices.
TEST(SectionForces, NoCoreSumsNoStaleForces) {
    SectionWorkState& w = SectionWork;
    w.SteelSliceForce.fill(123.0);
    w.Num_Slices = 10;
    w.SectionDepth = 20.0;
    w.SliceCentroidY(1) = 1.0;  // a lever arm of 9 for the one core slice
    w.Inner_Diameter = 0.0;
    w.i_CoreTopSlice = 1;
    w.i_CoreBottomSlice = 1;
    Compute_Core_Force();
    Compute_Core_Moment();
    EXPECT_EQ(w.Force_Core, 0.0);
    EXPECT_EQ(w.Moment_Core, 0.0);
}

// The bar stresses and the bar force follow the bar areas when these change
// between two trial states of the same slice count (the slices holding bars
// are found once and kept while the areas stay). By hand, E = 29000 ksi,
// fy = 60 ksi: e = 0.001 gives 29 ksi, e = -0.003 gives -87, cut to -60.
TEST(SectionForces, BarSlicesFollowTheBarAreas) {
    Clear_Section_Work_State();
    SectionWorkState& w = SectionWork;
    w.Num_Slices = 4;
    w.i_Material_Kind = 2;
    w.Num_Bars = 1;
    w.Rebar_Es = 29000.0;
    w.Rebar_Fy = 60.0;
    w.Bar_Stress_Limit = 36.0;
    const double strain[] = {0.001, 0.001, -0.001, -0.003};
    for (int i = 1; i <= 4; ++i) w.SliceStrain(i) = strain[i - 1];
    struct Step {
        double area[4];
        double stress[4];
        double force;
        bool yielded;
    } steps[] = {
        {{1.0, 0.0, 0.0, 0.0}, {29.0, 0.0, 0.0, 0.0}, 29.0, false},
        {{0.0, 0.0, 2.0, 1.0}, {0.0, 0.0, -29.0, -60.0}, -118.0, true},
        {{0.0, 0.0, 2.0, 0.0}, {0.0, 0.0, -29.0, 0.0}, -58.0, false},
    };
    // Each step twice: the stresses and the force apart, and in one pass.
    for (const Step& st : steps) {
        for (int pass = 1; pass <= 2; ++pass) {
            SCOPED_TRACE(pass);
            for (int i = 1; i <= 4; ++i) w.RebarSliceArea(i) = st.area[i - 1];
            w.b_Steel_Yielded = false;
            if (pass == 1) {
                Compute_Steel_Slice_Stresses();
                Compute_Rebar_Force();
            } else {
                Compute_Steel_Slice_Stresses_And_Rebar_Force();
            }
            for (int i = 1; i <= 4; ++i) {
                EXPECT_DOUBLE_EQ(w.RebarSliceStress(i), st.stress[i - 1]) << i;
                EXPECT_DOUBLE_EQ(w.RebarSliceForce(i), st.stress[i - 1] * st.area[i - 1]) << i;
            }
            EXPECT_DOUBLE_EQ(w.Force_Rebar, st.force);
            EXPECT_EQ(w.b_Steel_Yielded, st.yielded);
        }
    }
    // A slice without bars whose area is negative has the force -0: the
    // one pass then gives way to the sum over every slice, with the same.
    w.RebarSliceArea(1) = -0.5;
    Compute_Steel_Slice_Stresses_And_Rebar_Force();
    EXPECT_DOUBLE_EQ(w.Force_Rebar, -58.0);
    EXPECT_TRUE(std::signbit(w.RebarSliceForce(1)));
}

} // namespace
} // namespace quarn::test::section
