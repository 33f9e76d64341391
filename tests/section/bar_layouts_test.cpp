// Bar and strand layouts: the worked examples of the layouts (hand
// geometry: radii, spacings and corners computed from the inputs), the
// placing order, the 300-entry room of the tables, and the runtime errors
// 39 to 44 with their boxes, each raised by a case of its own.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "common/error_state.hpp"
#include "common/global_tables.hpp"
#include "section/bar_layouts.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

constexpr double kTol = 1e-12;

// Two bar columns of 300 entries, filled with `fill` to see what is written.
struct Table {
    std::array<double, kMaxSectionBars> x{}, y{};
    explicit Table(double fill = 0.0) {
        x.fill(fill);
        y.fill(fill);
    }
    BarColumn X() { return BarColumn(x); }
    BarColumn Y() { return BarColumn(y); }
};

using Points = std::vector<std::pair<double, double>>;

void Expect_Points(const Table& t, const Points& want, double tol = kTol) {
    for (std::size_t k = 0; k < want.size(); ++k) {
        EXPECT_NEAR(t.x[k], want[k].first, tol) << "bar " << k + 1;
        EXPECT_NEAR(t.y[k], want[k].second, tol) << "bar " << k + 1;
    }
}

void Expect_Untouched_From(const Table& t, std::size_t first, double fill) {
    for (std::size_t k = first; k < t.x.size(); ++k) {
        ASSERT_EQ(t.x[k], fill) << "entry " << k + 1;
        ASSERT_EQ(t.y[k], fill) << "entry " << k + 1;
    }
}

class Layouts : public ::testing::Test {
protected:
    void SetUp() override { Reset_Global_Tables(); }
};

// ---- circular layout ---------------------------------------------------------

TEST_F(Layouts, FourSingleBarsOnACircle) {
    // D 24, cover 2, bar 1: R = (24 - 1)/2 - 2 = 9.5, the first bar on +x.
    Table t(5.0);
    double db = 1.0;
    bool ok = false;
    const auto report = Capture_Report(
        [&] { Compute_Circular_Rebar_Layout(t.X(), t.Y(), 24.0, 2.0, db, 4, 1, ok); });
    EXPECT_TRUE(ok);
    EXPECT_EQ(Err.i_ErrorNumber, 0);
    EXPECT_TRUE(report.empty());
    Expect_Points(t, {{9.5, 0.0}, {0.0, 9.5}, {-9.5, 0.0}, {0.0, -9.5}});
    Expect_Untouched_From(t, 4, 0.0);  // the layout clears its tables
}

TEST_F(Layouts, BundlesOfTwoAndThreeOnACircle) {
    // Two bars of a bundle lie db/R radians apart on the circle; the third
    // lies db*sqrt(3)/2 nearer the centre, at the bundle's angle.
    const double R = 9.5, r = 1.0 / 9.5, R3 = R - std::sqrt(3.0) / 2.0;
    Table t;
    double db = 1.0;
    bool ok = false;
    Compute_Circular_Rebar_Layout(t.X(), t.Y(), 24.0, 2.0, db, 4, 3, ok);
    EXPECT_TRUE(ok);
    Points want;
    for (int i = 0; i < 4; ++i) {
        const double th = i * 3.141592653589793 / 2.0;
        want.push_back({R * std::cos(th - r / 2), R * std::sin(th - r / 2)});
        want.push_back({R * std::cos(th + r / 2), R * std::sin(th + r / 2)});
        want.push_back({R3 * std::cos(th), R3 * std::sin(th)});
    }
    Expect_Points(t, want);
    EXPECT_NEAR(std::hypot(t.x[5], t.y[5]), 9.5 - std::sqrt(3.0) / 2.0, kTol);
    // The two outer bars of a bundle are one bar diameter apart (a chord of
    // angle db/R, very nearly db).
    EXPECT_NEAR(std::hypot(t.x[1] - t.x[0], t.y[1] - t.y[0]), 2 * R * std::sin(r / 2), kTol);
    Expect_Untouched_From(t, 12, 0.0);
}

TEST_F(Layouts, OneBundleSitsAtTheCentre) {
    Table t;
    double db = 1.0;
    bool ok = false;
    Compute_Circular_Rebar_Layout(t.X(), t.Y(), 24.0, 2.0, db, 1, 1, ok);
    Expect_Points(t, {{0.0, 0.0}});
    Compute_Circular_Rebar_Layout(t.X(), t.Y(), 24.0, 2.0, db, 1, 2, ok);
    Expect_Points(t, {{-0.5, 0.0}, {0.5, 0.0}});
    EXPECT_TRUE(ok);
}

TEST_F(Layouts, AnOversizedBarDiameterIsTakenAsZero) {
    // db 150 in a pile of 400 is taken as 0, in the caller's variable too:
    // R = 400/2 - 2 = 198.
    Table t;
    double db = 150.0;
    bool ok = false;
    Compute_Circular_Rebar_Layout(t.X(), t.Y(), 400.0, 2.0, db, 4, 1, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(db, 0.0);
    Expect_Points(t, {{198.0, 0.0}, {0.0, 198.0}});
}

TEST_F(Layouts, NoBarIsWrittenPastTheTable) {
    // 300 bundles of 3 pass the layout's own checks but would need 900
    // entries: the first 300 bars are placed, the rest dropped.
    Table t;
    double db = 1.0;
    bool ok = false;
    Compute_Circular_Rebar_Layout(t.X(), t.Y(), 100.0, 2.0, db, 300, 3, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(Err.i_ErrorNumber, 0);
    EXPECT_NE(t.x[299], 0.0);  // bar 300: the third of bundle 100

    Table r;
    Compute_Rectangular_Rebar_Layout(r.X(), r.Y(), 500.0, 500.0, 2.0, db, 10, 200, 200, 1, ok);
    EXPECT_TRUE(ok);
    EXPECT_NE(r.x[299], 0.0);
}

// ---- rectangular layout ---------------------------------------------------------

TEST_F(Layouts, TenSingleBarsAroundARectangle) {
    // W 20, D 30, cover 2, bar 1: w = 7.5, h = 12.5; 4 bundles a row, 3 rows,
    // the middle row holding only its end bars.
    Table t(5.0);
    double db = 1.0;
    bool ok = false;
    Compute_Rectangular_Rebar_Layout(t.X(), t.Y(), 20.0, 30.0, 2.0, db, 10, 4, 3, 1, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(Err.i_ErrorNumber, 0);
    const Points want = {{-7.5, -12.5}, {-2.5, -12.5}, {2.5, -12.5}, {7.5, -12.5}, {-7.5, 0.0},
                         {7.5, 0.0},    {-7.5, 12.5},  {-2.5, 12.5}, {2.5, 12.5},  {7.5, 12.5}};
    for (std::size_t k = 0; k < want.size(); ++k) {
        EXPECT_EQ(t.x[k], want[k].first) << k + 1;
        EXPECT_EQ(t.y[k], want[k].second) << k + 1;
    }
    Expect_Untouched_From(t, 10, 0.0);
}

TEST_F(Layouts, OneRowOrOneColumn) {
    Table t;
    double db = 1.0;
    bool ok = false;
    Compute_Rectangular_Rebar_Layout(t.X(), t.Y(), 20.0, 30.0, 2.0, db, 3, 3, 1, 1, ok);
    Expect_Points(t, {{-7.5, 0.0}, {0.0, 0.0}, {7.5, 0.0}});
    Compute_Rectangular_Rebar_Layout(t.X(), t.Y(), 20.0, 30.0, 2.0, db, 3, 1, 3, 1, ok);
    Expect_Points(t, {{0.0, -12.5}, {0.0, 0.0}, {0.0, 12.5}});
    // No row at all: nothing placed, the layout still succeeds.
    Compute_Rectangular_Rebar_Layout(t.X(), t.Y(), 20.0, 30.0, 2.0, db, 3, 3, 0, 1, ok);
    EXPECT_TRUE(ok);
    Expect_Untouched_From(t, 0, 0.0);
}

// The rows a rectangular layout walks, counted by hand: rows are filled
// from the bottom until the 300 bars of the table are placed; inner rows of
// more than two rows and columns hold their two end bundles.
TEST_F(Layouts, ARectangularLayoutWalksOnlyTheRowsThatPlaceBars) {
    constexpr int kMany = 2147483647;
    struct Case {
        int along_width, along_depth, per_bundle, rows;
        const char* count;
    };
    const Case cases[] = {
        {0, kMany, 1, 0, "no bundle along the width: nothing to place"},
        {-3, 5, 1, 0, "a negative count along the width"},
        {4, 0, 1, 0, "no row"},
        {4, 3, 4, 0, "no bundle of four bars"},
        {4, 3, 1, 3, "4 + 2 + 4 = 10 bars, every row"},
        {1, 400, 1, 300, "one bar a row"},
        {4, kMany, 1, 149, "4 + 148 inner rows x 2 = 300"},
        {3, kMany, 2, 75, "6 + 74 inner rows x 4 = 302"},
        {2, kMany, 3, 50, "two columns: 6 bars in every row, 50 x 6 = 300"},
        {1000, kMany, 1, 1, "the bottom row alone fills the table"},
        {kMany, kMany, 3, 1, "the bottom row alone, its bars beyond an int"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rectangular_Layout_Rows(c.along_width, c.along_depth, c.per_bundle), c.rows)
            << c.count;

    // The layout itself: nothing placed without a column; with four
    // columns the 300th bar is the right end of inner row 148.
    Table t(5.0);
    double db = 1.0;
    bool ok = false;
    Compute_Rectangular_Rebar_Layout(t.X(), t.Y(), 20.0, 30.0, 2.0, db, 10, 0, kMany, 1, ok);
    EXPECT_TRUE(ok);
    Expect_Untouched_From(t, 0, 0.0);
    Compute_Rectangular_Rebar_Layout(t.X(), t.Y(), 20.0, 30.0, 2.0, db, 300, 4, kMany, 1, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(t.x[298], -7.5);
    EXPECT_EQ(t.x[299], 7.5);
}

// A section whose layout has no bar along the width and 2^31 - 1 rows
// reports exactly what the same section with one row reports.
TEST_F(Layouts, ManyRowsWithoutAColumnReportAsOneRow) {
    const std::string many = Read_Fixture("sections/rect_no_columns_many_rows.qin");
    const int rows_line = 41;
    const RunOutput a = Run_Input(many);
    const RunOutput b = Run_Input(With_Line(many, rows_line, "1"));
    EXPECT_EQ(a.result, b.result);
    const std::vector<std::string> ra = Clock_Masked(a.report), rb = Clock_Masked(b.report);
    ASSERT_EQ(ra.size(), rb.size());
    // Each run has a folder of its own.
    for (std::size_t i = 0; i < ra.size(); ++i) {
        if (ra[i].find("quarn-test-") == std::string::npos) {
            EXPECT_EQ(ra[i], rb[i]) << "line " << i + 1;
        }
    }
    EXPECT_EQ(a.plot, b.plot);
}

TEST_F(Layouts, BundlesOfThreeAroundARectangleAreTriangles) {
    // One bundle of three in the middle: a triangle of side db about (0, 0).
    Table t;
    double db = 1.0;
    bool ok = false;
    Compute_Rectangular_Rebar_Layout(t.X(), t.Y(), 20.0, 30.0, 2.0, db, 1, 1, 1, 3, ok);
    const double lo = 1.0 / (2.0 * std::sqrt(3.0)), hi = 1.0 / std::sqrt(3.0);
    Expect_Points(t, {{-0.5, -lo}, {0.5, -lo}, {0.0, hi}});
    EXPECT_NEAR(std::hypot(t.x[2] - t.x[0], t.y[2] - t.y[0]), 1.0, kTol);

    // Two rows: from -h3 to h3, h3 = 12.5 - 2/sqrt(3); columns from
    // -(w - db) = -6.5 to 6.5.
    Compute_Rectangular_Rebar_Layout(t.X(), t.Y(), 20.0, 30.0, 2.0, db, 4, 2, 2, 3, ok);
    const double h3 = 12.5 - 2.0 / std::sqrt(3.0);
    Expect_Points(t, {{-7.0, -h3 - lo}, {-6.0, -h3 - lo}, {-6.5, -h3 + hi}, {6.0, -h3 - lo},
                      {7.0, -h3 - lo}, {6.5, -h3 + hi}, {-7.0, h3 - lo}});
}

// ---- square strand layouts -------------------------------------------------------------

// Width 24, cover 1.5, strand 1: half side a = 11.5 - 1.5 = 10.
struct Square {
    Table t{7.0};
    bool ok = false;
    void A(int n) { Compute_Square_Strand_Layout_A(t.X(), t.Y(), 24.0, 1.5, 1.0, n, ok); }
    void B(int n) { Compute_Square_Strand_Layout_B(t.X(), t.Y(), 24.0, 1.5, 1.0, n, ok); }
};

TEST_F(Layouts, EightStrandsAtCornersAndMidSides) {
    const Points eight = {{-10, -10}, {0, -10}, {10, -10}, {10, 0},
                          {10, 10},   {0, 10},  {-10, 10}, {-10, 0}};
    for (bool layout_b : {false, true}) {
        SCOPED_TRACE(layout_b ? "B" : "A");
        Square q;
        if (layout_b) q.B(8);
        else q.A(8);
        EXPECT_TRUE(q.ok);
        Expect_Points(q.t, eight);
        Expect_Untouched_From(q.t, 8, 7.0);  // the layouts do not clear

        Square c;
        if (layout_b) c.B(9);
        else c.A(9);
        Points nine = eight;
        nine.push_back({0.0, 0.0});
        Expect_Points(c.t, nine);
        Expect_Untouched_From(c.t, 9, 7.0);
    }
}

TEST_F(Layouts, TwelveStrands) {
    const double g = 10.0 / 3.0;
    Square q;
    q.A(12);
    Expect_Points(q.t, {{-10, -10}, {-g, -10}, {g, -10}, {10, -10}, {10, -g}, {10, g},
                        {10, 10}, {g, 10}, {-g, 10}, {-10, 10}, {-10, g}, {-10, -g}});
}

TEST_F(Layouts, TenStrandsDifferBetweenTheLayouts) {
    // A: rows of four, one point at mid-height on each side.
    const double g = 10.0 / 3.0;
    Square a;
    a.A(10);
    Expect_Points(a.t, {{-10, -10}, {-g, -10}, {g, -10}, {10, -10}, {10, 0},
                        {10, 10}, {g, 10}, {-g, 10}, {-10, 10}, {-10, 0}});
    // B: rows of three, two points on each side at -10/3 and 10/3.
    Square b;
    b.B(10);
    Expect_Points(b.t, {{-10, -10}, {0, -10}, {10, -10}, {10, -g}, {10, g},
                        {10, 10}, {0, 10}, {-10, 10}, {-10, g}, {-10, -g}});
    // Eleven: the same and the centre.
    Square c;
    c.B(11);
    EXPECT_EQ(c.t.x[10], 0.0);
    EXPECT_EQ(c.t.y[10], 0.0);
    Expect_Untouched_From(c.t, 11, 7.0);
}

TEST_F(Layouts, FewerThanFourStrandsMakeNoRows) {
    for (bool layout_b : {false, true}) {
        SCOPED_TRACE(layout_b ? "B" : "A");
        const Points want[] = {{}, {{0, 0}}, {{-10, -10}, {10, 10}}, {{-10, -10}, {10, 10}, {0, 0}}};
        for (int n = 0; n <= 3; ++n) {
            Square q;
            if (layout_b) q.B(n);
            else q.A(n);
            EXPECT_TRUE(q.ok);
            Expect_Points(q.t, want[n]);
            Expect_Untouched_From(q.t, std::size_t(n), 7.0);
        }
    }
}

// ---- runtime errors 39 to 44 ----------------------------------------------------------

struct ErrorCase {
    const char* name;
    bool rectangular;
    double width, depth, cover, db;
    int bundles, per_bundle;
    int error;
    bool ok;  // the flag after the call
    const char* title;
    const char* problem;
    const char* solution;
};

constexpr const char* kSolutionThe = "Solution: Correct the pile geometry data.";
constexpr const char* kSolution = "Solution: Correct pile geometry data.";

TEST_F(Layouts, EachRuntimeErrorHasItsBox) {
    const ErrorCase cases[] = {
        {"39 circle", false, 24, 0, 2, 30, 4, 1, 39, false, "**** Runtime Error No. 39 ****",
         "Problem:  Input value for rebar diameter is greater than pile diameter.", kSolutionThe},
        {"39 width", true, 24, 36, 2, 30, 4, 1, 39, false, "**** Runtime Error No. 39 ****",
         "Problem:  Input value for rebar diameter is greater than pile width.", kSolutionThe},
        {"39 depth", true, 36, 24, 2, 30, 4, 1, 39, false, "**** Runtime Error No. 39 ****",
         "Problem:  Input value for rebar diameter is greater than pile depth.", kSolutionThe},
        {"40 circle", false, -24, 0, 2, -30, 4, 1, 40, false, "**** Runtime Error No. 40 ****",
         "Problem:  Input pile diameter is less than zero.", kSolutionThe},
        {"40 width", true, 0, 36, 2, 0, 4, 1, 40, false, "**** Runtime Error No. 40 ****",
         "Problem:  Input pile width is less than zero.", kSolutionThe},
        {"40 depth", true, 36, -1, 2, -2, 4, 1, 40, false, "**** Runtime Error No. 40 ****",
         "Problem:  Input pile depth is less than zero.", kSolutionThe},
        {"41", false, 24, 0, 0, 1, 4, 1, 41, true, "**** Runtime Error No. 41 ****",
         "Problem:  Clear cover over rebar is less than zero.", kSolution},
        {"42", true, 20, 30, 2, 1, 301, 1, 42, true, "**** Runtime Error No. 42 ****",
         "Problem:  Number of bar bundles is less than zero or greater than 300.", kSolution},
        {"43", false, 24, 0, 2, 1, 4, 4, 43, true, "**** Runtime Error No. 43 ****",
         "Problem:  Number of bars per bundle is less than zero or greater than 3.", kSolution},
        {"44 circle", false, 24, 0, 12, 1, 4, 1, 44, true, "**** RUNTIME ERROR NO. 44 ****",
         "Problem:  Computed diameter of rebar circle is less than or equal to zero.", kSolution},
        {"44 width", true, 10, 30, 5, 1, 4, 1, 44, true, "**** RUNTIME ERROR NO. 44 ****",
         "Problem:  Computed width of rebar layout is less than or equal to zero.", kSolution},
        {"44 depth", true, 30, 10, 5, 1, 4, 1, 44, true, "**** RUNTIME ERROR NO. 44 ****",
         "Problem:  Computed depth of rebar layout is less than or equal to zero.", kSolution},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reset_Global_Tables();
        Table t(5.0);
        double db = c.db;
        bool ok = !c.ok;
        const auto report = Capture_Report([&] {
            if (c.rectangular)
                Compute_Rectangular_Rebar_Layout(t.X(), t.Y(), c.width, c.depth, c.cover, db,
                                                 c.bundles, 2, 2, c.per_bundle, ok);
            else
                Compute_Circular_Rebar_Layout(t.X(), t.Y(), c.width, c.cover, db, c.bundles,
                                              c.per_bundle, ok);
        });
        EXPECT_EQ(Err.i_ErrorNumber, 200 + c.error);
        EXPECT_EQ(ok, c.ok);
        // The box alone, on the report: no stop line (the number is stored
        // directly).
        const std::vector<std::string> box = {c.title, "", c.problem, c.solution, ""};
        EXPECT_EQ(report, box);
        // Errors 39 and 40 return before anything is placed; the others
        // still compute the positions.
        EXPECT_EQ(t.x[0] == 5.0, !c.ok);
    }
}

TEST_F(Layouts, ALaterErrorReplacesTheNumber) {
    // Cover 0 and 4 bars per bundle: 41, then 43.
    Table t;
    double db = 1.0;
    bool ok = false;
    const auto report = Capture_Report(
        [&] { Compute_Circular_Rebar_Layout(t.X(), t.Y(), 24.0, 0.0, db, 4, 4, ok); });
    EXPECT_EQ(Err.i_ErrorNumber, 243);
    EXPECT_EQ(Find_Line(report, "**** Runtime Error No. 41 ****"), 0);
    EXPECT_EQ(Find_Line(report, "**** Runtime Error No. 43 ****"), 5);
    EXPECT_TRUE(ok);
}

} // namespace
} // namespace quarn::test
