// The section driver up to its analysis: the internal kinds of every
// section type, the options, unit labels and thrust list it takes, the
// bars it places, the inputs it refuses, and whole runs through QGO. The
// kinds are the table of section types; bar positions are worked by hand
// on their circle.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "common/mphi_tables.hpp"
#include "common/result_tables.hpp"
#include "common/unit_labels.hpp"
#include "section_setup.hpp"

namespace quarn::test::section {
namespace {

struct KindCase {
    const char* what;
    void (*build)();
    int kind_number;
    SectionKind kind;
    int material, model, presence, core_concrete;
    double strain_limit;
};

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

void AISC_Pipe(int s, int type) {
    Steel_Pipe(s, 24.0, 0.5);
    S.i_Sect_Type(s) = type;
    S.i_Sect_AISC_Kind(s) = kAISCPipeKind;
    S.b_Sect_Has_Core(s) = true;
    S.Sect_Area_Top(s) = 36.9;
}

const KindCase kKinds[] = {
    {"rectangular", [] { Rectangular_Pile(1, 24.0, 36.0); }, 1, SectionKind::Rectangle, 2, 2, 2, 1, 0.003},
    {"rectangular confined",
     [] {
         Rectangular_Pile(1, 24.0, 36.0);
         Confine(1);
     },
     1, SectionKind::RectangleConfined, 2, 2, 2, 1, 0.003},
    {"drilled shaft", [] { Drilled_Shaft(1, 36.0); }, 2, SectionKind::Round, 2, 2, 2, 1, 0.003},
    {"drilled shaft confined",
     [] {
         Drilled_Shaft(1, 36.0);
         Confine(1);
     },
     2, SectionKind::RoundConfined, 2, 2, 2, 1, 0.003},
    {"cased shaft", [] { Cased_Shaft(1, 36.0, 0.5); }, 3, SectionKind::Cased, 2, 2, 2, 1, 0.003},
    {"pipe core",
     [] {
         Cased_Shaft(1, 36.0, 0.5);
         Pipe_Core(1, 12.0, 0.5, true);
     },
     4, SectionKind::CasedPipeCore, 2, 2, 2, 2, 0.003},
    {"H strong core",
     [] {
         Cased_Shaft(1, 36.0, 0.5);
         H_Core(1, 1, 10.0, 10.0, 0.5, 0.4);
     },
     4, SectionKind::CasedHCoreStrong, 2, 2, 2, 2, 0.003},
    {"H weak core",
     [] {
         Cased_Shaft(1, 36.0, 0.5);
         H_Core(1, 2, 10.0, 10.0, 0.5, 0.4);
     },
     4, SectionKind::CasedHCoreWeak, 2, 2, 2, 2, 0.003},
    {"AISC strong core",
     [] {
         Cased_Shaft(1, 36.0, 0.5);
         H_Core(1, 3, 10.0, 10.0, 0.5, 0.4);
     },
     4, SectionKind::CasedHCoreStrong, 2, 2, 2, 2, 0.003},
    {"AISC weak core",
     [] {
         Cased_Shaft(1, 36.0, 0.5);
         H_Core(1, 4, 10.0, 10.0, 0.5, 0.4);
     },
     4, SectionKind::CasedHCoreWeak, 2, 2, 2, 2, 0.003},
    {"steel pipe", [] { Steel_Pipe(1, 24.0, 0.5); }, 5, SectionKind::Pipe, 1, 1, 1, 1, 0.0},
    {"round prestressed", [] { Prestressed_Pile(1, 5, 24.0, 8, 8.75); }, 6, SectionKind::Round, 5, 2, 2, 1, 0.002},
    {"round hollow", [] { Prestressed_Pile(1, 6, 24.0, 8, 8.75); }, 7, SectionKind::RoundVoid, 5, 2, 2, 1, 0.002},
    {"square", [] { Prestressed_Pile(1, 7, 24.0, 8, 8.75); }, 8, SectionKind::Rectangle, 5, 2, 2, 1, 0.002},
    {"square chamfered",
     [] {
         Prestressed_Pile(1, 7, 24.0, 8, 8.75);
         S.Sect_Corner_Chamfer(1) = 1.0;
     },
     8, SectionKind::Polygon, 5, 2, 2, 1, 0.002},
    {"square hollow", [] { Prestressed_Pile(1, 8, 24.0, 8, 8.75); }, 9, SectionKind::RectangleVoid, 5, 2, 2, 1, 0.002},
    {"square hollow chamfered",
     [] {
         Prestressed_Pile(1, 8, 24.0, 8, 8.75);
         S.Sect_Corner_Chamfer(1) = 1.0;
     },
     9, SectionKind::PolygonVoid, 5, 2, 2, 1, 0.002},
    {"octagonal", [] { Prestressed_Pile(1, 9, 24.0, 8, 8.75); }, 8, SectionKind::Polygon, 5, 2, 2, 1, 0.002},
    {"octagonal hollow", [] { Prestressed_Pile(1, 10, 24.0, 8, 8.75); }, 9, SectionKind::PolygonVoid, 5, 2, 2, 1, 0.002},
    {"elastic", [] { S.i_Sect_Type(1) = kSectElastic; }, 11, SectionKind::None, 0, 2, 0, 0, 0.0},
    {"elastic-plastic", [] { S.i_Sect_Type(1) = kSectElasticPlastic; }, 12, SectionKind::None, 0, 2, 0, 0, 0.0},
    {"user curves", [] { S.i_Sect_Type(1) = kSectUserCurves; }, 13, SectionKind::None, 0, 2, 0, 0, 0.0},
    {"H strong", [] { H_Pile(1, kSectHStrong, 12.0, 12.0, 0.65, 0.4); }, 15, SectionKind::HStrong, 1, 1, 1, 1, 0.0},
    {"H weak", [] { H_Pile(1, kSectHWeak, 12.0, 12.0, 0.65, 0.4); }, 16, SectionKind::HWeak, 1, 1, 1, 1, 0.0},
    {"AISC strong", [] { H_Pile(1, kSectAISCStrong, 12.0, 12.0, 0.65, 0.4); },
     15, SectionKind::HStrong, 1, 1, 1, 1, 0.0},
    {"AISC weak", [] { H_Pile(1, kSectAISCWeak, 12.0, 12.0, 0.65, 0.4); }, 16, SectionKind::HWeak, 1, 1, 1, 1, 0.0},
    {"AISC pipe, strong", [] { AISC_Pipe(1, kSectAISCStrong); }, 5, SectionKind::Pipe, 1, 1, 1, 1, 0.0},
    {"AISC pipe, weak", [] { AISC_Pipe(1, kSectAISCWeak); }, 5, SectionKind::Pipe, 1, 1, 1, 1, 0.0},
};

TEST(SectionDriver, KindsOfEverySectionType) {
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.what);
        Fresh(kUS);
        c.build();
        bool ok = false;
        Load(1, &ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(Err.i_ErrorNumber, 0);
        EXPECT_EQ(W.i_Section_Kind_Number, c.kind_number);
        EXPECT_EQ(W.i_SectionType, c.kind);
        EXPECT_EQ(W.i_Material_Kind, c.material);
        EXPECT_EQ(W.i_Concrete_Model, c.model);
        EXPECT_EQ(W.i_Concrete_Presence, c.presence);
        EXPECT_EQ(W.i_Core_Concrete, c.core_concrete);
        EXPECT_EQ(W.Concrete_Strain_Limit, c.strain_limit);
        EXPECT_EQ(W.Num_Slices, 100);
        EXPECT_EQ(W.Num_MPhi_Points, 150);
        EXPECT_EQ(W.i_MPhi_Mode, 1);
    }
}

TEST(SectionDriver, ValuesOfTheSteelShapes) {
    // Strong-axis H: half the flange width is the first step's fibre
    // distance; weak axis half the depth. A = 2 bf tf + (d - 2 tf) tw.
    Fresh(kUS);
    H_Pile(1, kSectHStrong, 14.0, 12.0, 0.6, 0.4);
    Load(1);
    EXPECT_DOUBLE_EQ(W.Steel_Half_Depth, 7.0);
    EXPECT_DOUBLE_EQ(W.Steel_Area, 2.0 * 14.0 * 0.6 + 10.8 * 0.4);
    EXPECT_DOUBLE_EQ(W.Shape_Area, W.Steel_Area);
    EXPECT_EQ(W.Steel_Fy_Input, 50000.0);
    EXPECT_EQ(W.Steel_Fy, 50.0);
    EXPECT_EQ(W.Shape_E, 29000.0);
    // I = bf d³/12 - (bf - tw)(d - 2tf)³/12, Z = bf tf (d - tf) + tw (d - 2tf)²/4.
    EXPECT_NEAR(W.Section_Inertia, 14.0 * 1728.0 / 12.0 - 13.6 * std::pow(10.8, 3) / 12.0, 1e-9);
    EXPECT_NEAR(W.Plastic_Modulus, 14.0 * 0.6 * 11.4 + 0.4 * 10.8 * 10.8 / 4.0, 1e-12);

    Fresh(kUS);
    H_Pile(1, kSectHWeak, 14.0, 12.0, 0.6, 0.4);
    Load(1);
    EXPECT_DOUBLE_EQ(W.Steel_Half_Depth, 6.0);
    EXPECT_NEAR(W.Section_Inertia, 2.0 * 0.6 * 2744.0 / 12.0 + 10.8 * 0.064 / 12.0, 1e-9);

    // Pipe: A = (D² - (D - 2t)²) pi/4 both ways, Z = (D³ - (D - 2t)³)/6.
    Fresh(kUS);
    Steel_Pipe(1, 24.0, 0.5);
    Load(1);
    EXPECT_TRUE(Near(W.Steel_Area, kPi * 47.0 / 4.0, 1e-14));
    EXPECT_TRUE(Near(W.Shape_Area, kPi * 47.0 / 4.0, 1e-14));
    EXPECT_EQ(W.Steel_Half_Depth, 12.0);
    EXPECT_TRUE(Near(W.Plastic_Modulus, (13824.0 - 12167.0) / 6.0, 1e-14));
    EXPECT_EQ(W.Casing_Wall_Thickness, 0.5);
}

TEST(SectionDriver, OptionsAndUnitLabels) {
    Fresh(kUS);
    Drilled_Shaft(1, 36.0);
    S.b_Sect_Compute_ElastoPlastic(1) = true;
    S.b_Sect_Adjust_Softening(1) = false;
    Load(1);
    EXPECT_TRUE(W.b_Compute_ElastoPlastic);
    EXPECT_FALSE(W.b_Adjust_Softening);
    EXPECT_EQ(W.Sect_Label_Force.view(), "kips    ");
    EXPECT_EQ(W.Sect_Label_Curvature.view(), "rad/in  ");
    EXPECT_EQ(W.Sect_Label_Inertia.view(), "in^4    ");
    EXPECT_EQ(Units.Unit_Force.view(), "lbs");
    EXPECT_EQ(Units.Unit_Stress.view(), "psi ");
    EXPECT_EQ(Units.Unit_Moment.view(), "in-kip  ");
    EXPECT_EQ(Units.Unit_Bending_Stiffness.view(), "kip-in^2");

    // A steel section keeps the softening adjustment on.
    Fresh(kSI);
    Steel_Pipe(1, 0.6, 0.0125, 250000.0, 200000000.0);
    S.b_Sect_Compute_ElastoPlastic(1) = true;
    Load(1);
    EXPECT_TRUE(W.b_Compute_ElastoPlastic);
    EXPECT_TRUE(W.b_Adjust_Softening);
    EXPECT_EQ(W.Sect_Label_Length.view(), "m       ");
    EXPECT_EQ(W.Sect_Label_Stress.view(), "kPa     ");
    EXPECT_EQ(W.Sect_Label_Area.view(), "sq. m   ");
    EXPECT_EQ(Units.Unit_Force.view(), "kN ");
    EXPECT_EQ(Units.Unit_Stress.view(), "kPa ");
    EXPECT_EQ(Units.Unit_Moment.view(), "kN-m    ");
    EXPECT_EQ(Units.Unit_Bending_Stiffness.view(), "kN-m^2  ");
    // SI stresses stay in kPa.
    EXPECT_EQ(W.Steel_Fy, 250000.0);
}

// The run's list; an LRFD run that analyses the pile keeps there its
// combinations' thrusts with its pushover and buckling thrusts, a
// bending-stiffness-only LRFD run has only its LRFD list.
TEST(SectionDriver, TheThrustList) {
    struct Case {
        bool lrfd, ei_only, run_list;
    };
    for (const Case& c : {Case{false, false, true}, Case{true, false, true}, Case{true, true, false}}) {
        SCOPED_TRACE(std::to_string(c.lrfd) + " " + std::to_string(c.ei_only));
        Fresh(kUS);
        Steel_Pipe(1, 24.0, 0.5);
        Opt.b_LRFD = c.lrfd;
        if (c.ei_only) Opt.i_Analysis_Type = Keys.i_Analysis_EI_Only;
        Thrusts.Num_Thrust_Values = 2;
        LRFD.Num_LRFD_Thrusts = 3;
        for (int k = 1; k <= kMaxThrusts; ++k) {
            Thrusts.Thrust_Table(k) = k;
            LRFD.LRFD_Axial_Thrusts(k) = -k;
        }
        Load(1);
        EXPECT_EQ(W.Num_Work_Thrusts, c.run_list ? 2 : 3);
        EXPECT_EQ(W.Thrust_Work_List(1), c.run_list ? 1.0 : -1.0);
        EXPECT_EQ(W.Thrust_Work_List(100), c.run_list ? 100.0 : -100.0);
    }
}

TEST(SectionDriver, BarsOnACircleAreOffsetOnce) {
    // 8 bars of 1 in on a circle in a shaft of 36 with 3 of cover: radius
    // 36/2 - 0.5 - 3 = 14.5; bar i at the angle 45 (i - 1) degrees. A cased
    // shaft 36 x 0.5 places them inside its casing: radius 14.
    struct Case {
        const char* what;
        bool cased;
        double radius;
    } cases[] = {{"drilled shaft", false, 14.5}, {"cased shaft", true, 14.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh(kUS);
        if (c.cased) Cased_Shaft(1, 36.0, 0.5);
        else Drilled_Shaft(1, 36.0);
        Circle_Bars(1, 8, 1, 1.0, 0.79, 3.0, 1.5);
        // What the reader left in the table: its own layout, offset.
        for (int k = 1; k <= 8; ++k) Manual_Bar(1, k, 1.0, 0.79, 99.0, 99.0 + k);
        std::vector<unsigned char> before(sizeof(PileSection));
        std::memcpy(before.data(), &Sections, sizeof(PileSection));
        Load(1);
        EXPECT_TRUE(W.b_Cage_Offset);
        for (int i = 1; i <= 8; ++i) {
            const double a = (i - 1) * kPi / 4.0;
            EXPECT_NEAR(W.Bar_X(i), c.radius * std::cos(a), 1e-12) << i;
            EXPECT_NEAR(W.Bar_Y(i), c.radius * std::sin(a) + 1.5, 1e-12) << i;
            EXPECT_EQ(W.Bar_Diameter(i), 1.0);
            EXPECT_EQ(W.Bar_Area(i), 0.79);
        }
        // Clear spacing of neighbours: the chord 2 R sin(22.5 deg) less a bar.
        EXPECT_NEAR(W.Bar_Edge_Spacing, 2.0 * c.radius * std::sin(kPi / 8.0) - 1.0, 1e-12);
        EXPECT_EQ(std::memcmp(before.data(), &Sections, sizeof(PileSection)), 0);
    }

    // An offset of 1e-6 counts as none, though it is added.
    Fresh(kUS);
    Drilled_Shaft(1, 36.0);
    Circle_Bars(1, 8, 1, 1.0, 0.79, 3.0, 1e-6);
    Load(1);
    EXPECT_FALSE(W.b_Cage_Offset);
    EXPECT_NEAR(W.Bar_Y(1), 1e-6, 1e-15);

    // Bars the user places keep their table's positions and areas.
    Fresh(kUS);
    Drilled_Shaft(1, 36.0);
    Manual_Bar(1, 1, 1.128, 1.0, 3.0, 4.0);
    Manual_Bar(1, 2, 1.41, 1.56, -3.0, -4.0);
    Bar_Steel(1);
    Load(1);
    EXPECT_EQ(W.Num_Bars, 2);
    EXPECT_EQ(W.Bar_Y(2), -4.0);
    EXPECT_EQ(W.Bar_Area(2), 1.56);
    EXPECT_EQ(W.Bar_Diameter(1), 1.128);
}

TEST(SectionDriver, ARefusedCircleLeavesTheSectionUnloaded) {
    // A casing of 4 x 1.5 leaves a circle of 1 for bars of 1.5: runtime
    // error 39, and neither properties nor capacities follow.
    Fresh(kUS);
    Cased_Shaft(1, 4.0, 1.5);
    Circle_Bars(1, 4, 1, 1.5, 1.56, 0.5);
    bool ok = true;
    const auto report = Load(1, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(Err.i_ErrorNumber, 239);
    EXPECT_GE(Find_Line(report, "**** Runtime Error No. 39 ****"), 0);
    EXPECT_EQ(Find_Line(report, "Axial Structural Capacities:"), -1);
}

TEST(SectionDriver, AMicropileIsAnInputError) {
    Fresh(kUS);
    S.i_Sect_Type(1) = kSectMicropile;
    std::vector<std::string> messages;
    bool ok = true;
    Err.i_Section = 1;
    const auto report = Capture_Report([&] { ok = Load_Pile_Section(); }, false, &messages);
    EXPECT_FALSE(ok);
    EXPECT_EQ(Err.i_ErrorNumber, 158);
    const std::vector<std::string>* both[] = {&report, &messages};
    for (const std::vector<std::string>* lines : both)
        EXPECT_GE(Find_Line(*lines, "**** Input Data Error No. 58 ****"), 0);
}

TEST(SectionDriver, InputsThatWouldDivideByZeroAreRefused) {
    struct Case {
        const char* what;
        void (*build)();
    } cases[] = {
        {"shaft without diameter", [] { Drilled_Shaft(1, 0.0); }},
        {"rectangle without depth", [] { Rectangular_Pile(1, 24.0, 0.0); }},
        {"H without flange width", [] { H_Pile(1, kSectHWeak, 0.0, 12.0, 0.6, 0.4); }},
        {"concrete without strength", [] { Drilled_Shaft(1, 36.0, 0.0); }},
        {"prestressed concrete without strength",
         [] { Prestressed_Pile(1, 5, 24.0, 8, 8.75, 2e5, 0.2, -1.0); }},
        // 7.5 sqrt(50) = 53 psi of rupture against 50 psi of strength.
        {"concrete weaker than its rupture", [] { Drilled_Shaft(1, 36.0, 50.0); }},
        // A tensile strength given above f'c.
        {"concrete weaker than its given tensile strength",
         [] {
             Drilled_Shaft(1, 36.0, 4000.0);
             S.b_Sect_Default_Tensile(1) = false;
             S.Sect_Concrete_Tensile_Strength(1) = 4000.5;
         }},
        {"hardening without a range",
         [] {
             Drilled_Shaft(1, 36.0);
             Confine(1);
             S.b_Sect_Strain_Hardening(1) = true;
             S.Sect_Confinement_Values(5, 1) = 0.01;
             S.Sect_Confinement_Values(6, 1) = 0.01;
         }},
        {"confined rectangle without transverse counts",
         [] {
             Rectangular_Pile(1, 24.0, 36.0);
             Confine(1);
             S.i_Sect_Confinement_Ints(4, 1) = 0;
         }},
        {"cable outside its table",
         [] {
             Prestressed_Pile(1, 5, 24.0, 8, 8.75);
             S.i_Sect_Strand_Size(1, 1) = 6;
             S.i_Sect_Strand_Size_Code(1, 1) = 11;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh(kUS);
        c.build();
        std::vector<std::string> messages;
        bool ok = true;
        const auto report = Capture_Report([&] { ok = Load_Pile_Section(); }, false, &messages);
        EXPECT_FALSE(ok);
        EXPECT_EQ(Err.i_ErrorNumber, 157);
        const std::vector<std::string>* both[] = {&report, &messages};
        for (const std::vector<std::string>* lines : both) {
            const int at = Find_Line(*lines, "**** Input Data Error No. 57 ****");
            ASSERT_GE(at, 0);
            EXPECT_EQ((*lines)[std::size_t(at) + 2].rfind("Problem:  Section 1 ", 0), 0u);
        }
        EXPECT_EQ(Find_Line(report, "Axial Structural Capacities:"), -1);
    }
    // The tension branch reaches the rupture stress from 56.25 psi on, and
    // from the tensile strength given on.
    for (double given : {-1.0, 40.0, 50.0}) {
        SCOPED_TRACE(given);
        Fresh(kUS);
        Drilled_Shaft(1, 36.0, given < 0.0 ? 60.0 : 50.0);
        S.b_Sect_Default_Tensile(1) = given < 0.0;
        S.Sect_Concrete_Tensile_Strength(1) = given;
        Load(1);
        EXPECT_EQ(Err.i_ErrorNumber, 0);
        EXPECT_FALSE(std::isnan(W.Eps_Cracking));
    }
}

TEST(SectionDriver, FewerThanOneSectionIsRaisedToOne) {
    Fresh(kUS);
    Sections.Num_Pile_Sections = 0;
    Steel_Pipe(1, 24.0, 0.5);
    Load(1);
    EXPECT_EQ(Sections.Num_Pile_Sections, 1);
}

// ---- whole runs --------------------------------------------------------------

TEST(SectionRuns, BendingStiffnessOnlyRuns) {
    struct Case {
        const char* fixture;
        int result;
        const char* line;  // a report line the run writes
    } cases[] = {
        {"section_mechanics/shaft_and_pipe.qin", 0,
         "Nom. Axial Structural Capacity = Fy As                 =     1328.894 kips    "},
        // A micropile gives the property table no diameter: the echo stops
        // the run before its section is analysed (error 58 is met only by a
        // section pass without the echo, tested above).
        {"section_mechanics/micropile.qin", 127, "**** Input Data Error No. 27 ****"},
        {"section_mechanics/shaft_without_strength.qin", 157, "**** Input Data Error No. 57 ****"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        const RunOutput out = Run_Fixture(c.fixture);
        EXPECT_EQ(out.result, c.result);
        EXPECT_GE(Find_Line(out.report, c.line), 0);
    }
}

} // namespace
} // namespace quarn::test::section
