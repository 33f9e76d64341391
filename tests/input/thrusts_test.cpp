// The AXIAL THRUST bodies and the list of axial thrusts built after the
// reading. Expected lists are worked by hand from the building rules: the
// load cases' axial loads, the pushover load and every c-th buckling load,
// in kips in US customary runs, sorted, exact repeats removed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/control_tables.hpp"
#include "common/error_state.hpp"
#include "common/load_tables.hpp"
#include "common/mphi_tables.hpp"
#include "common/option_block.hpp"
#include "common/pile_sections.hpp"
#include "input/section_body.hpp"
#include "input/section_readers.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

constexpr int kFull = 3;    // "ComputeEIOnly NO"
constexpr int kEIOnly = 2;  // "ComputeEIOnly YES"

std::vector<double> Thrust_List() {
    std::vector<double> v;
    for (int k = 1; k <= Thrusts.Num_Thrust_Values; ++k) v.push_back(Thrusts.Thrust_Table(k));
    return v;
}

void Set_Case_Loads(const std::vector<double>& loads) {
    Cases.Num_Load_Cases = int(loads.size());
    for (int j = 1; j <= int(loads.size()); ++j) Cases.Case_Axial_Load(j) = loads[j - 1];
}

// A run with one pile section and the given units and analysis type.
void Start(int units, int analysis) {
    Fresh_Call(units);
    Opt.i_Analysis_Type = analysis;
    Sections.Num_Pile_Sections = 1;
}

void Set_Buckling(double lo, double hi, int steps) {
    Opt.b_Compute_Buckling = true;
    BucklingCtl.Buckling_Min_Axial_Load = lo;
    BucklingCtl.Buckling_Max_Axial_Load = hi;
    BucklingCtl.Num_Buckling_Steps = steps;
}

std::vector<double> Range(int from, int to) {  // from, from + 1, ... to
    std::vector<double> v;
    for (int k = from; k <= to; ++k) v.push_back(k);
    return v;
}

std::vector<double> Sorted(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v;
}

struct BuildCase {
    const char* name;
    std::function<void()> set_up;
    std::vector<double> want;
};

TEST(ThrustTable, ListsBuiltFromLoadCasesPushoverAndBuckling) {
    // 50 load-case thrusts and 100 buckling steps from 0 to 990: stride 2,
    // buckling values 0 + i * 2 * 990 / 99 = 20 i for i = 0 to 49.
    std::vector<double> fifty_and_fifty = Range(1001, 1050);
    for (int i = 0; i <= 49; ++i) fifty_and_fifty.push_back(0.0 + i * 2 * (990.0 - 0.0) / 99.0);
    // 95 thrusts and 11 buckling steps from 0 to 10: 5 places left, stride
    // 3 (11 / 5 rounded up), values 0, 3, 6 and 9.
    std::vector<double> ninety_five = Range(101, 195);
    for (double v : {0.0, 3.0, 6.0, 9.0}) ninety_five.push_back(v);
    // 101 buckling steps from 0 to 100 alone: stride 2, values 0, 2, ... 100.
    std::vector<double> evens;
    for (int i = 0; i <= 50; ++i) evens.push_back(2.0 * i);

    const BuildCase cases[] = {
        {"US pile analysis: pounds to kips, the repeat removed",
         [] { Start(1, kFull); Set_Case_Loads({50000.0, 100000.0, 50000.0}); }, {50.0, 100.0}},
        {"US bending stiffness only, thrust type 0: taken as given",
         [] { Start(1, kEIOnly); Set_Case_Loads({100.0, 200.0}); }, {100.0, 200.0}},
        {"US bending stiffness only, thrust type 1: taken as given",
         [] { Start(1, kEIOnly); Thrusts.i_Thrust_Input_Type = 1; Set_Case_Loads({100.0, 200.0}); },
         {100.0, 200.0}},
        {"US bending stiffness only, thrust type 2: pounds to kips",
         [] { Start(1, kEIOnly); Thrusts.i_Thrust_Input_Type = 2; Set_Case_Loads({100.0, 200.0}); },
         {0.1, 0.2}},
        {"SI: copied unscaled, sorted",
         [] { Start(2, kFull); Set_Case_Loads({100000.0, 50000.0, -2000.0}); },
         {-2000.0, 50000.0, 100000.0}},
        {"pushover load after three cases: four thrusts",
         [] {
             Start(1, kFull);
             Set_Case_Loads({30000.0, 10000.0, 20000.0});
             Opt.b_Compute_Pushover = true;
             PushoverCtl.Pushover_Axial_Load = 80000.0;
         },
         {10.0, 20.0, 30.0, 80.0}},
        {"pushover load equal to a case load: removed as a repeat",
         [] {
             Start(1, kFull);
             Set_Case_Loads({80000.0, 10000.0, 20000.0});
             Opt.b_Compute_Pushover = true;
             PushoverCtl.Pushover_Axial_Load = 80000.0;
         },
         {10.0, 20.0, 80.0}},
        {"buckling 0 to 1000 in 11 steps alone",
         [] { Start(2, kFull); Set_Case_Loads({}); Set_Buckling(0.0, 1000.0, 11); },
         {0.0, 100.0, 200.0, 300.0, 400.0, 500.0, 600.0, 700.0, 800.0, 900.0, 1000.0}},
        {"buckling in US units: pounds to kips",
         [] { Start(1, kFull); Set_Case_Loads({5000.0}); Set_Buckling(1000.0, 3000.0, 3); },
         {1.0, 2.0, 3.0, 5.0}},
        {"one buckling step: the minimum",
         [] { Start(2, kFull); Set_Case_Loads({5.0}); Set_Buckling(250.0, 900.0, 1); },
         {5.0, 250.0}},
        {"no buckling step: nothing appended",
         [] { Start(2, kFull); Set_Case_Loads({5.0}); Set_Buckling(250.0, 900.0, 0); }, {5.0}},
        {"50 thrusts and 100 buckling steps: stride 2, 50 values",
         [] {
             Start(2, kFull);
             Set_Case_Loads(Range(1001, 1050));
             Set_Buckling(0.0, 990.0, 100);
         },
         Sorted(fifty_and_fifty)},
        {"95 thrusts and 11 buckling steps: the stride fits the 5 places left",
         [] { Start(2, kFull); Set_Case_Loads(Range(101, 195)); Set_Buckling(0.0, 10.0, 11); },
         Sorted(ninety_five)},
        {"101 buckling steps alone: stride 2, 51 values",
         [] { Start(2, kFull); Set_Case_Loads({}); Set_Buckling(0.0, 100.0, 101); }, evens},
        {"100 thrusts and buckling without steps: the list is full",
         [] { Start(2, kFull); Set_Case_Loads(Range(1, 100)); Set_Buckling(0.0, 10.0, 0); },
         Range(1, 100)},
        {"LRFD: the loads' axial forces in kips",
         [] {
             Start(1, kEIOnly);
             Opt.b_LRFD = true;
             Set_Case_Loads({7.0});
             LRFDLoads.Num_LRFD_Loads = 3;
             LRFDLoads.LRFDLoad_Axial(1) = 5000.0;
             LRFDLoads.LRFDLoad_Axial(2) = 2000.0;
             LRFDLoads.LRFDLoad_Axial(3) = 5000.0;
         },
         {2.0, 5.0}},
    };
    for (const BuildCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.set_up();
        Thrusts.Thrust_Table.fill(-1.0);
        Thrusts.Num_Thrust_Values = -1;
        Build_Axial_Thrust_Table();
        EXPECT_FALSE(Failed());
        EXPECT_EQ(Thrust_List(), c.want);
        for (int k = int(c.want.size()) + 1; k <= kMaxThrusts; ++k)
            EXPECT_EQ(Thrusts.Thrust_Table(k), 0.0);
    }
}

// An LRFD run that analyses the pile keeps its pushover and buckling
// thrusts apart, in kips, and forms them once its combinations' thrusts
// stand in the list (here 5 kips); a bending-stiffness-only run has none.
TEST(ThrustTable, AnLRFDRunKeepsItsModeThrustsApart) {
    const BuildCase cases[] = {
        {"pushover and buckling",
         [] {
             Start(1, kFull);
             Set_Buckling(1000.0, 3000.0, 3);
             Opt.b_Compute_Pushover = true;
             PushoverCtl.Pushover_Axial_Load = 80000.0;
         },
         {80.0, 1.0, 2.0, 3.0}},
        {"buckling in SI", [] { Start(2, kFull); Set_Buckling(0.0, 10.0, 2); }, {0.0, 10.0}},
        {"bending stiffness only",
         [] {
             Start(1, kEIOnly);
             Opt.b_Compute_Pushover = true;
             PushoverCtl.Pushover_Axial_Load = 80000.0;
         },
         {}},
    };
    for (const BuildCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.set_up();
        Opt.b_LRFD = true;
        Combos.Num_LRFD_Combinations = 2;
        LRFDLoads.Num_LRFD_Loads = 1;
        LRFDLoads.LRFDLoad_Axial(1) = 5000.0;
        Build_Axial_Thrust_Table();
        EXPECT_FALSE(Failed());
        // The list itself holds the loads' axial forces, as before.
        EXPECT_EQ(Thrust_List(), std::vector<double>{Opt.IUNITS == 1 ? 5.0 : 5000.0});
        EXPECT_EQ(Thrusts.Num_Mode_Thrusts, 0);
        Thrusts.Thrust_Table(1) = 5.0;  // the combinations' thrust
        EXPECT_TRUE(Build_LRFD_Mode_Thrusts());
        EXPECT_FALSE(Failed());
        std::vector<double> modes;
        for (int k = 1; k <= Thrusts.Num_Mode_Thrusts; ++k) modes.push_back(Thrusts.Mode_Thrust_Table(k));
        EXPECT_EQ(modes, c.want);
    }
}

// The list's room is counted in distinct thrusts: 100 load cases or LRFD
// combinations of one thrust leave 99 places for the pushover and the
// buckling trials (they were refused as needing 101 places); a pushover
// thrust the list holds takes none.
TEST(ThrustTable, RoomIsCountedInDistinctThrusts) {
    Start(1, kFull);
    Set_Case_Loads(std::vector<double>(100, 5000.0));
    Opt.b_Compute_Pushover = true;
    PushoverCtl.Pushover_Axial_Load = 80000.0;
    Build_Axial_Thrust_Table();
    EXPECT_FALSE(Failed());
    EXPECT_EQ(Thrust_List(), (std::vector<double>{5.0, 80.0}));

    Start(1, kFull);
    Opt.b_LRFD = true;
    Combos.Num_LRFD_Combinations = 100;
    Opt.b_Compute_Pushover = true;
    PushoverCtl.Pushover_Axial_Load = 80000.0;
    Set_Buckling(0.0, 97000.0, 98);
    Thrusts.Thrust_Table.fill(0.0);
    Thrusts.Thrust_Table(1) = 5.0;  // the one thrust of the 100 combinations
    Thrusts.Num_Thrust_Values = 1;
    EXPECT_TRUE(Build_LRFD_Mode_Thrusts());
    EXPECT_FALSE(Failed());
    // The pushover, then all 98 trials (0 to 97 kips, one apart): 80 kips is
    // the pushover's already and 5 the combinations', so 97 values join.
    EXPECT_EQ(Thrusts.Num_Mode_Thrusts, 97);
    EXPECT_EQ(Thrusts.Mode_Thrust_Table(1), 80.0);

    // Full with 100 distinct case thrusts, a new pushover thrust is refused.
    Start(1, kFull);
    Set_Case_Loads(Range(1001, 1100));
    Opt.b_Compute_Pushover = true;
    PushoverCtl.Pushover_Axial_Load = 80000.0;
    Build_Axial_Thrust_Table();
    EXPECT_EQ(Err.i_ErrorNumber, 173);
}

TEST(ThrustTable, NoListWithInteractionOrWithoutSections) {
    for (int variant : {0, 1}) {
        SCOPED_TRACE(variant);
        Start(2, kFull);
        Set_Case_Loads({10.0, 20.0});
        if (variant == 0) Opt.b_Compute_Interaction = true;
        else Sections.Num_Pile_Sections = 0;
        Thrusts.Thrust_Table(1) = 7.0;
        Thrusts.Num_Thrust_Values = 1;
        Build_Axial_Thrust_Table();
        EXPECT_FALSE(Failed());
        EXPECT_EQ(Thrust_List(), std::vector<double>{7.0});
    }
}

TEST(ThrustTable, AListThatCannotFitIsAnInputError) {
    const BuildCase cases[] = {
        {"100 thrusts and a pushover load",
         [] {
             Start(2, kFull);
             Set_Case_Loads(Range(1, 100));
             Opt.b_Compute_Pushover = true;
         },
         {}},
        {"100 thrusts and buckling steps",
         [] { Start(2, kFull); Set_Case_Loads(Range(1, 100)); Set_Buckling(0.0, 1.0, 5); }, {}},
        {"100 LRFD combinations of distinct thrusts and a pushover load",
         [] {
             Start(2, kFull);
             Opt.b_LRFD = true;
             Combos.Num_LRFD_Combinations = 100;
             // The list the combinations' thrusts form: 100 distinct values,
             // standing here as the loads' forces.
             LRFDLoads.Num_LRFD_Loads = 100;
             for (int j = 1; j <= 100; ++j) LRFDLoads.LRFDLoad_Axial(j) = 1000.0 + j;
             Opt.b_Compute_Pushover = true;
         },
         {}},
        {"99 thrusts, a pushover load and buckling steps",
         [] {
             Start(2, kFull);
             Set_Case_Loads(Range(1, 99));
             Opt.b_Compute_Pushover = true;
             Set_Buckling(0.0, 1.0, 3);
         },
         {}},
    };
    for (const BuildCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.set_up();
        std::vector<std::string> messages;
        const auto report = Capture_Report(
            [] {
                Build_Axial_Thrust_Table();
                if (!Failed() && Opt.b_LRFD) Build_LRFD_Mode_Thrusts();
            },
            false, &messages);
        EXPECT_EQ(Err.i_ErrorNumber, 173);
        EXPECT_NE(Find_Line(report, "**** Input Data Error No. 73 ****"), -1);
        EXPECT_NE(Find_Line(messages, "**** Input Data Error No. 73 ****"), -1);
        EXPECT_NE(Find_Line(report, "Quarn ended prematurely due to input error number INP00073"),
                  -1);
        if (Opt.b_LRFD) EXPECT_EQ(Thrusts.Num_Mode_Thrusts, 0);
        else EXPECT_EQ(Thrusts.Num_Thrust_Values, 0);
    }
}

// ---- the AXIAL THRUST bodies ----------------------------------------------

const std::string kProgress = "Reading axial thrust force data for EI-only computations";

TEST(AxialThrustSections, ThrustsBecomeTheSortedAxialLoadsOfTheCases) {
    struct Body {
        bool with_type;
        const char* text;
        int type;  // i_Thrust_Input_Type after the reading
    };
    const Body bodies[] = {
        {false, "2\n1, 200.0\n2, 100.0\nEND\n", 0},
        // Types 0 and 2 carry three records of one unused value each.
        {true, "2\n2\n0.5\n0.6\n0.7\n1, 200.0\n2, 100.0\nEND\n", 2},
        {true, "0\n2\n0.5\n0.6\n0.7\n1, 200.0\n2, 100.0\nEND\n", 0},
        {true, "1\n2\n1, 200.0\n2, 100.0\nEND\n", 1},
        {true, "3\n2\n1, 200.0\n2, 100.0\nEND\n", 3},
    };
    for (const Body& b : bodies) {
        SCOPED_TRACE(b.text);
        Start(1, kEIOnly);
        Thrusts.Thrust_Table(3) = 9.0;
        const BodyRun out =
            Read_Section_Body(b.text, [&] { Read_Axial_Thrust_Loads(b.with_type); });
        EXPECT_FALSE(Failed());
        EXPECT_EQ(out.next, "END");
        EXPECT_EQ(out.messages, std::vector<std::string>{kProgress});
        EXPECT_EQ(Thrusts.i_Thrust_Input_Type, b.type);
        EXPECT_EQ(Thrusts.Thrust_Table(3), 0.0);  // the section clears the list
        EXPECT_EQ(Cases.Num_Load_Cases, 2);
        EXPECT_EQ(Cases.Case_Axial_Load(1), 100.0);
        EXPECT_EQ(Cases.Case_Axial_Load(2), 200.0);
    }
}

TEST(AxialThrustSections, TypeTwoThrustsInAUSRunEnterTheListInKips) {
    Start(1, kEIOnly);
    Read_Section_Body("2\n2\n0.0\n0.0\n0.0\n1, 100.0\n2, 200.0\n",
                      [] { Read_Axial_Thrust_Loads(true); });
    Build_Axial_Thrust_Table();
    EXPECT_FALSE(Failed());
    EXPECT_EQ(Thrust_List(), (std::vector<double>{0.1, 0.2}));

    Start(1, kEIOnly);
    Read_Section_Body("2\n1, 200.0\n2, 100.0\n", [] { Read_Axial_Thrust_Loads(false); });
    Build_Axial_Thrust_Table();
    EXPECT_EQ(Thrust_List(), (std::vector<double>{100.0, 200.0}));
}

// A count of 0 or less reads no rows and is no error: one case stays, with
// the axial load it had.
TEST(AxialThrustSections, NoThrustLeavesOneCaseWithItsEarlierLoad) {
    struct Body {
        bool with_type;
        const char* text;
    };
    const Body bodies[] = {
        {false, "0\nEND\n"},
        {false, "-1\nEND\n"},
        {true, "1\n-3\nEND\n"},
        {true, "2\n-3\n0.0\n0.0\n0.0\nEND\n"},  // type 2 still carries its three records
    };
    for (const Body& b : bodies) {
        SCOPED_TRACE(b.text);
        Start(1, kEIOnly);
        Cases.Case_Axial_Load(1) = 42.0;
        Cases.Num_Load_Cases = 5;
        const BodyRun out =
            Read_Section_Body(b.text, [&] { Read_Axial_Thrust_Loads(b.with_type); });
        EXPECT_FALSE(Failed());
        EXPECT_TRUE(out.messages.empty());
        EXPECT_EQ(out.next, "END");
        EXPECT_EQ(Cases.Num_Load_Cases, 1);
        EXPECT_EQ(Cases.Case_Axial_Load(1), 42.0);
    }
}

// A whole bending-stiffness-only run whose AXIAL THRUST section, after its
// LOADING section, gives a count below zero: the one case keeps the axial
// load of LOADING, 0.1 of the nominal axial capacity (type 1 or less), and
// the section is analysed for that one thrust. Only a count above the
// table's 100 is refused.
TEST(AxialThrustSections, ARunWithACountBelowZeroAnalysesTheEarlierThrust) {
    const std::string deck = Read_Fixture("loads/axial_thrust_loads_negative.qin");
    constexpr int kKeyword = 64;  // "AXIAL THRUST LOADS"
    constexpr int kCount = 65;    // its count, -1
    struct Variant {
        const char* name;
        std::string deck;
    };
    const Variant variants[] = {
        {"count -1", deck},
        {"count 0", With_Line(deck, kCount, "0")},
        {"the thrust given", With_Line(deck, kCount, "1\n1, 0.1")},
        {"AXIAL THRUST LOADING of type 1, count -3",
         With_Line(With_Line(deck, kCount, "-3"), kKeyword, "AXIAL THRUST LOADING\n1")},
    };
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.name);
        const RunOutput out = Run_Input(v.deck);
        EXPECT_EQ(out.result, 0);
        const int at =
            Find_Line(out.report, "Number of Axial Thrust Force Values Determined from Input Data = 1");
        ASSERT_GE(at, 0);
        // 0.1 of the 4176.202 kips the same report gives as the capacity.
        EXPECT_TRUE(Has_Line(
            out.report, "Nom. Axial Structural Capacity = 0.85 Fc Ac + Fy As    =     4176.202 kips    "));
        EXPECT_EQ(out.report[std::size_t(at + 5)], "      1              417.620");
    }
    EXPECT_EQ(Run_Input(With_Line(deck, kCount, "101")).result, 193);
}

// The thrust type is read by one call and not seen by the next.
TEST(AxialThrustSections, TheThrustTypeStartsEveryCallAtZero) {
    const std::string head = "QUARNP11\nOPTIONS\nUnits USCS\nComputeEIOnly YES\nEND OPTIONS\n";
    Run_Input(head + "AXIAL THRUST LOADING\n2\n1\n0.0\n0.0\n0.0\n1, 100.0\nEND\n");
    EXPECT_EQ(Thrusts.i_Thrust_Input_Type, 2);
    Run_Input(head + "AXIAL THRUST LOADS\n1\n1, 100.0\nEND\n");
    EXPECT_EQ(Thrusts.i_Thrust_Input_Type, 0);
}

} // namespace
} // namespace quarn::test
