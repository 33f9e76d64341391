// Bar and strand positions placed by the program, with the runtime errors
// 39 to 44 of impossible layouts; called by the section input readers and
// the section analysis driver.
#include "section/bar_layouts.hpp"

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/error_numbers.hpp"
#include "common/error_state.hpp"
#include "common/message_box.hpp"
#include "common/output_unit.hpp"
#include "common/unit_constants.hpp"

namespace quarn {

namespace {

constexpr double kSin60 = 0.8660254037844386;  // depth of a bar triangle of side 1
constexpr int kMaxBundles = 300;
constexpr int kMaxBarsPerBundle = 3;
// A bar diameter beyond this (in or mm) is no bar size; it is taken as 0.
constexpr double kLargestBarDiameter = 100.0;

// The Solution lines differ only by "the" for the two geometry errors.
constexpr std::string_view kSolutionPileData = "Solution: Correct the pile geometry data.";
constexpr std::string_view kSolutionData = "Solution: Correct pile geometry data.";

// The box of runtime error n on the report: title, an empty line, the
// Problem and Solution lines, an empty line; the number is stored directly.
void Layout_Error(int n, std::string_view problem) {
    const std::string title = n == kRuntimeErrorNoRoomForBars
                                  ? "**** RUNTIME ERROR NO. " + Format_I0(n) + " ****"
                                  : Runtime_Error_Title(n);
    Unit6.Line(title);
    Unit6.End_Line();
    Unit6.Line(problem);
    Unit6.Line(n <= kRuntimeErrorNegativePileSize ? kSolutionPileData : kSolutionData);
    Unit6.End_Line();
    Err.i_ErrorNumber = Runtime_Result(n);
}

// The checks on cover, counts and bar size that do not stop a layout.
void Check_Counts(double cover, int bundles, int per_bundle, double& diameter) {
    if (cover <= 0.0)
        Layout_Error(kRuntimeErrorNegativeCover, "Problem:  Clear cover over rebar is less than zero.");
    if (bundles < 1 || bundles > kMaxBundles)
        Layout_Error(kRuntimeErrorBundleCount,
                     "Problem:  Number of bar bundles is less than zero or greater than 300.");
    if (per_bundle < 1 || per_bundle > kMaxBarsPerBundle)
        Layout_Error(kRuntimeErrorBarsPerBundle,
                     "Problem:  Number of bars per bundle is less than zero or greater than 3.");
    if (std::abs(diameter) > kLargestBarDiameter) diameter = 0.0;
}

// Writes bars in table order and drops any beyond the table's room.
class BarWriter {
public:
    BarWriter(BarColumn x, BarColumn y, int room) : x_(x), y_(y), room_(room) {}
    void Put(double px, double py) {
        if (n_ >= room_) return;
        x_[std::size_t(n_)] = px;
        y_[std::size_t(n_)] = py;
        ++n_;
    }
    bool Full() const { return n_ >= room_; }

private:
    BarColumn x_, y_;
    int room_;
    int n_ = 0;
};

void Clear_Columns(BarColumn x, BarColumn y) {
    for (double& v : x) v = 0.0;
    for (double& v : y) v = 0.0;
}

// Both square strand layouts; `on_sides` puts the two strands of a
// remainder of 2 or 3 on the sides rather than in the rows.
void Square_Strand_Layout(BarColumn x, BarColumn y, double width, double cover,
                          double diameter, int count, bool on_sides, bool& ok) {
    ok = true;
    const double a = (width - diameter) / 2.0 - cover;
    BarWriter bars(x, y, count < kMaxSectionBars ? count : kMaxSectionBars);

    // Fewer than four strands make no rows: opposite corners and the centre.
    if (count < 4) {
        if (count >= 2) {
            bars.Put(-a, -a);
            bars.Put(a, a);
        }
        if (count == 1 || count == 3) bars.Put(0.0, 0.0);
        return;
    }

    const int d = count / 4;
    const int q = count % 4;
    const int per_row = q >= 2 && !on_sides ? d + 2 : d + 1;
    const int per_side = q >= 2 && on_sides ? d : d - 1;
    const auto row_x = [&](int j) { return -a + j * 2.0 * a / (per_row - 1); };
    const auto side_y = [&](int k) { return -a + k * 2.0 * a / (per_side + 1); };

    for (int j = 0; j < per_row && !bars.Full(); ++j) bars.Put(row_x(j), -a);
    for (int k = 1; k <= per_side && !bars.Full(); ++k) bars.Put(a, side_y(k));
    for (int j = per_row - 1; j >= 0 && !bars.Full(); --j) bars.Put(row_x(j), a);
    for (int k = per_side; k >= 1 && !bars.Full(); --k) bars.Put(-a, side_y(k));
    if (q == 1 || q == 3) bars.Put(0.0, 0.0);
}

} // namespace

int Rectangular_Layout_Rows(int along_width, int along_depth, int per_bundle) {
    if (along_width < 1 || along_depth < 1 || per_bundle < 1 || per_bundle > kMaxBarsPerBundle)
        return 0;
    // Inner rows hold only their two end bundles when there are more than
    // two rows and columns; the others hold a bundle in every column.
    const bool ends_only = along_depth > 2 && along_width > 2;
    long long bars = 0;
    int rows = 0;
    while (rows < along_depth && bars < kMaxSectionBars) {
        const bool inner = ends_only && rows != 0 && rows != along_depth - 1;
        bars += static_cast<long long>(inner ? 2 : along_width) * per_bundle;
        ++rows;
    }
    return rows;
}

void Compute_Circular_Rebar_Layout(BarColumn x, BarColumn y, double width, double cover,
                                   double& diameter, int bundles, int per_bundle, bool& ok) {
    if (width < diameter) {
        Layout_Error(kRuntimeErrorBarLargerThanPile,
                     "Problem:  Input value for rebar diameter is greater than pile diameter.");
        ok = false;
        return;
    }
    if (width <= 0.0) {
        Layout_Error(kRuntimeErrorNegativePileSize, "Problem:  Input pile diameter is less than zero.");
        ok = false;
        return;
    }
    ok = false;
    Check_Counts(cover, bundles, per_bundle, diameter);
    const double db = diameter;

    const double R = (width - db) / 2.0 - cover;  // radius of the bar circle
    double r = 0.0;                               // angle a bar takes on the circle
    if (R <= 0.0)
        Layout_Error(kRuntimeErrorNoRoomForBars,
                     "Problem:  Computed diameter of rebar circle is less than or equal to zero.");
    else
        r = db / R;
    // The third bar of a bundle sits inside the other two, at the apex of
    // their equilateral triangle.
    const double R3 = R - db * kSin60;

    Clear_Columns(x, y);
    if (per_bundle < 1 || per_bundle > kMaxBarsPerBundle) {  // no bundle to place
        ok = true;
        return;
    }
    BarWriter bars(x, y, kMaxSectionBars);
    for (int i = 1; i <= bundles && !bars.Full(); ++i) {
        const double theta = (i - 1) * (2.0 * kPi / bundles);
        if (per_bundle == 1) {
            if (bundles == 1) bars.Put(0.0, 0.0);
            else bars.Put(R * std::cos(theta), R * std::sin(theta));
        } else if (per_bundle == 2 || per_bundle == 3) {
            if (bundles == 1) {
                bars.Put(-db / 2.0, 0.0);
                bars.Put(db / 2.0, 0.0);
            } else {
                bars.Put(R * std::cos(theta - r / 2.0), R * std::sin(theta - r / 2.0));
                bars.Put(R * std::cos(theta + r / 2.0), R * std::sin(theta + r / 2.0));
            }
            if (per_bundle == 3) bars.Put(R3 * std::cos(theta), R3 * std::sin(theta));
        }
    }
    ok = true;
}

void Compute_Rectangular_Rebar_Layout(BarColumn x, BarColumn y, double width, double depth,
                                      double cover, double& diameter, int bundles,
                                      int along_width, int along_depth, int per_bundle, bool& ok) {
    const char* stop = nullptr;
    int stop_error = 0;
    if (width < diameter) {
        stop_error = kRuntimeErrorBarLargerThanPile;
        stop = "Problem:  Input value for rebar diameter is greater than pile width.";
    } else if (diameter > depth) {
        stop_error = kRuntimeErrorBarLargerThanPile;
        stop = "Problem:  Input value for rebar diameter is greater than pile depth.";
    } else if (width <= 0.0) {
        stop_error = kRuntimeErrorNegativePileSize;
        stop = "Problem:  Input pile width is less than zero.";
    } else if (depth <= 0.0) {
        stop_error = kRuntimeErrorNegativePileSize;
        stop = "Problem:  Input pile depth is less than zero.";
    }
    if (stop != nullptr) {
        Layout_Error(stop_error, stop);
        ok = false;
        return;
    }
    ok = false;
    Check_Counts(cover, bundles, per_bundle, diameter);
    const double db = diameter;

    // Half extents of the rectangle through the bar centres.
    const double w = (width - db) / 2.0 - cover;
    const double h = (depth - db) / 2.0 - cover;
    if (w <= 0.0)
        Layout_Error(kRuntimeErrorNoRoomForBars,
                     "Problem:  Computed width of rebar layout is less than or equal to zero.");
    if (h <= 0.0)
        Layout_Error(kRuntimeErrorNoRoomForBars,
                     "Problem:  Computed depth of rebar layout is less than or equal to zero.");

    Clear_Columns(x, y);
    const int nc = along_width;
    const int nr = along_depth;
    const int rows = Rectangular_Layout_Rows(nc, nr, per_bundle);
    if (rows == 0) {  // nothing to place
        ok = true;
        return;
    }

    // Single bars are centred on the rectangle's sides; bundles of two and
    // three are moved in by a bar so that their outer bars stay inside it,
    // and a bundle of three stands as a triangle of side db whose centroid
    // is the bundle centre.
    const double half_rows = per_bundle == 3 ? h - 2.0 * db / std::sqrt(3.0) : h;
    const double half_cols = per_bundle == 1 ? w : w - db;
    const auto row_y = [&](int j) {
        return nr < 2 ? 0.0 : -half_rows + j * (2.0 * half_rows / (nr - 1));
    };
    const auto col_x = [&](int i) {
        return nc < 2 ? 0.0 : -half_cols + i * (2.0 * half_cols / (nc - 1));
    };
    const double tri_low = db / (2.0 * std::sqrt(3.0));  // centroid to the two lower bars
    const double tri_high = db / std::sqrt(3.0);         // centroid to the upper bar

    BarWriter bars(x, y, kMaxSectionBars);
    const auto put_bundle = [&](int i, double yc) {
        const double xc = col_x(i);
        switch (per_bundle) {
        case 1:
            bars.Put(xc, yc);
            break;
        case 2:
            bars.Put(xc - db / 2.0, yc);
            bars.Put(xc + db / 2.0, yc);
            break;
        default:
            bars.Put(xc - db / 2.0, yc - tri_low);
            bars.Put(xc + db / 2.0, yc - tri_low);
            bars.Put(xc, yc + tri_high);
            break;
        }
    };
    for (int j = 0; j < rows; ++j) {
        const double yc = row_y(j);
        if (nr > 2 && nc > 2 && j != 0 && j != nr - 1) {  // an inner row: its two ends
            put_bundle(0, yc);
            put_bundle(nc - 1, yc);
        } else {
            for (int i = 0; i < nc && !bars.Full(); ++i) put_bundle(i, yc);
        }
    }
    ok = true;
}

void Compute_Square_Strand_Layout_A(BarColumn x, BarColumn y, double width, double cover,
                                    double diameter, int count, bool& ok) {
    Square_Strand_Layout(x, y, width, cover, diameter, count, false, ok);
}

void Compute_Square_Strand_Layout_B(BarColumn x, BarColumn y, double width, double cover,
                                    double diameter, int count, bool& ok) {
    Square_Strand_Layout(x, y, width, cover, diameter, count, true, ok);
}

} // namespace quarn
