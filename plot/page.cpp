// The page: rows of panels from the top down. Each completed load case is
// a row of five depth profiles; then the printed p-y curves, the sections'
// curves, the pushover, the stiffness matrix, the length study and the
// buckling trials, each where the file holds them. Every curve is a
// polyline of the file's own values mapped linearly into its panel; its
// data- attributes say what it shows, so that a program can read it back.
#include "page.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "axis.hpp"
#include "svg_writer.hpp"

namespace quarn_plot {

namespace {

constexpr double kMargin = 20.0;
constexpr double kTickFont = 11.0;  // the style sheet's sizes, for the layout
constexpr double kCharWidth = 0.6;  // of a digit, in font sizes
constexpr double kLegendLine = 15.0;

constexpr const char* kStyle =
    "text { font-family: Helvetica, Arial, sans-serif; fill: #222; }\n"
    ".page-title { font-size: 18px; font-weight: bold; }\n"
    ".row-title { font-size: 15px; font-weight: bold; }\n"
    ".panel-title { font-size: 13px; }\n"
    ".tick-label, .legend, .note { font-size: 11px; }\n"
    ".axis-title { font-size: 11px; fill: #444; }\n"
    ".frame { fill: none; stroke: #444; stroke-width: 1; }\n"
    ".grid { stroke: #ddd; stroke-width: 0.6; }\n"
    ".zero { stroke: #888; stroke-width: 0.8; }\n"
    ".tick { stroke: #444; stroke-width: 1; }\n"
    ".ground { stroke: #8b5a2b; stroke-width: 1.2; stroke-dasharray: 6 3; }\n"
    ".mark { stroke: #b00; stroke-width: 1.2; stroke-dasharray: 5 3; }\n"
    ".mark.asymptote { stroke: #555; stroke-dasharray: 2 3; }\n"
    ".curve { fill: none; stroke-width: 1.6; stroke-linejoin: round; }\n"
    ".curve.dashed { stroke-dasharray: 6 3; }\n"
    ".curve.dotted { stroke-dasharray: 1.5 2.5; }\n"
    ".curve.dashdot { stroke-dasharray: 8 3 2 3; }\n"
    ".curve.longdash { stroke-dasharray: 12 4; }\n"
    ".curve.dashdotdot { stroke-dasharray: 8 3 2 3 2 3; }\n"

    ".yielded { stroke: #b00; stroke-width: 1.4; }\n";

// A data curve's style: its colour and its class (of dashes). The ten
// colours are drawn solid first; then dashed, dotted, dash-dotted,
// long-dashed and dash-double-dotted in the seven colours that no reference
// line is drawn in (red is the marks', brown the ground's, grey the
// asymptote's, and those lines are dashed or dotted): 45 styles, none like
// another or like a reference line. A panel holds at most kPanelCurves
// curves, so within one no style repeats.
const char* const kColours[] = {"#1f77b4", "#d62728", "#2ca02c", "#ff7f0e", "#9467bd",
                                "#8c564b", "#e377c2", "#17becf", "#7f7f7f", "#bcbd22"};
const char* const kFreeColours[] = {"#1f77b4", "#2ca02c", "#ff7f0e", "#9467bd", "#e377c2", "#17becf", "#bcbd22"};
const char* const kDashes[] = {"curve dashed", "curve dotted", "curve dashdot", "curve longdash", "curve dashdotdot"};
constexpr int kColourCount = int(sizeof kColours / sizeof kColours[0]);
constexpr int kFreeCount = int(sizeof kFreeColours / sizeof kFreeColours[0]);
constexpr int kStyleCount = kColourCount + kFreeCount * int(sizeof kDashes / sizeof kDashes[0]);
static_assert(kPanelCurves <= kStyleCount, "a panel's curves have styles of their own");

std::string Colour(int k) {
    k %= kStyleCount;
    return k < kColourCount ? kColours[k] : kFreeColours[(k - kColourCount) % kFreeCount];
}
const char* Curve_Class(int k) {
    k %= kStyleCount;
    return k < kColourCount ? "curve" : kDashes[(k - kColourCount) / kFreeCount];
}

using Points = std::vector<std::pair<double, double>>;

// The units of a run's values as the plot file holds them, and the unit a
// depth or length is shown in (feet in US units: the values stay inches,
// the scale of the axis shows feet).
struct Units {
    bool si;
    std::string length, deflection, moment, force, reaction;  // of the nodes
    std::string shown_length;
    double length_scale;  // shown length per file length
    double deflection_scale;  // shown deflection per file deflection (mm in SI)
    std::string kip, kip_moment, kip_ei, curvature;  // of the sections
    explicit Units(int units)
        : si(units == 2),
          length(Name(units, "in", "m")),
          deflection(Name(units, "in", "mm")),
          moment(Name(units, "in-lb", "kN-m")),
          force(Name(units, "lb", "kN")),
          reaction(Name(units, "lb/in", "kN/m")),
          shown_length(Name(units, "ft", "m")),
          length_scale(units == 1 ? 1.0 / 12.0 : 1.0),
          deflection_scale(units == 2 ? 1000.0 : 1.0),
          kip(Name(units, "kips", "kN")),
          kip_moment(Name(units, "in-kips", "kN-m")),
          kip_ei(Name(units, "kip-in^2", "kN-m^2")),
          curvature(Name(units, "rad/in", "rad/m")) {}
    // A run that gives no unit system is drawn without unit names.
    static std::string Name(int units, const char* us, const char* si) {
        return units == 1 ? us : units == 2 ? si : "";
    }
};

// What an axis shows: its name, the unit of its values as shown, and the
// scale from the file's values to those shown.
struct AxisSpec {
    std::string name;
    std::string unit;
    double scale = 1.0;
    bool zero = true;  // the range takes in zero
};

struct Box {
    double x, y, w, h;
};

// Round ticks of [lo, hi] (values as shown) whose labels fit `length`
// units of axis: horizontal labels side by side, vertical ones a line apart.
Ticks Fitting_Ticks(double lo, double hi, double length, bool horizontal) {
    for (int n = 8; n > 1; --n) {
        const Ticks t = Round_Ticks(lo, hi, n);
        const double spacing = length / std::max(t.count - 1, 1);
        std::size_t widest = 0;
        for (int k = 0; k < t.count; ++k) widest = std::max(widest, t.Label(k).size());
        const double need = horizontal ? widest * kCharWidth * kTickFont + 10.0 : 2.0 * kTickFont;
        if (spacing >= need) return t;
    }
    return Round_Ticks(lo, hi, 1);
}

// The unit of an axis with the power its labels leave out: "10^6 in-lb".
std::string Unit_Text(const AxisSpec& a, const Ticks& t) {
    std::string power = t.factor == 0 ? "" : "10^" + std::to_string(t.factor) + (a.unit.empty() ? "" : " ");
    return power + a.unit;
}

std::string Axis_Title(const AxisSpec& a, const Ticks& t) {
    const std::string unit = Unit_Text(a, t);
    return unit.empty() ? a.name : a.name + ", " + unit;
}

// A frame with its axes: maps the file's values into the plot area and
// draws the ticks, the grid and the titles.
class Panel {
public:
    // `area` is the plot area; the tick labels and titles go outside it.
    // `down`: the vertical values grow downward (depths). `y_labels`: the
    // vertical axis is labelled here (a row of profiles labels its first).
    Panel(Canvas& svg, Box area, const AxisSpec& x, const AxisSpec& y, std::pair<double, double> xr,
          std::pair<double, double> yr, bool down = false, bool y_labels = true)
        : svg_(svg), area_(area), xs_(x.scale), ys_(y.scale), down_(down) {
        auto range = [](const AxisSpec& a, std::pair<double, double> r) {
            double lo = r.first * a.scale, hi = r.second * a.scale;
            if (a.zero) {
                lo = std::min(lo, 0.0);
                hi = std::max(hi, 0.0);
            }
            return std::pair{lo, hi};
        };
        const auto [xlo, xhi] = range(x, xr);
        const auto [ylo, yhi] = range(y, yr);
        xt_ = Fitting_Ticks(xlo, xhi, area.w, true);
        yt_ = Fitting_Ticks(ylo, yhi, area.h, false);
        x0_ = xt_.Low();
        x1_ = xt_.High();
        y0_ = yt_.Low();
        y1_ = yt_.High();
        Draw_Axes(x, y, y_labels);
    }

    // The page coordinates of a file value.
    double X(double v) const {
        return area_.x + (v * xs_ - x0_) / (x1_ - x0_) * area_.w;
    }
    double Y(double v) const {
        const double f = (v * ys_ - y0_) / (y1_ - y0_);
        return down_ ? area_.y + f * area_.h : area_.y + area_.h - f * area_.h;
    }

    void Curve(const Points& values, int colour, Attributes attributes) {
        Points page;
        page.reserve(values.size());
        for (const auto& [x, y] : values) page.emplace_back(X(x), Y(y));
        svg_.Polyline(page, Colour(colour), attributes, Curve_Class(colour));
    }

    // A horizontal line across the area at file value `v`, of class `css`.
    void Across(double v, std::string_view css) { svg_.Line(area_.x, Y(v), area_.x + area_.w, Y(v), css); }
    // A small cross at a point of file values.
    void Cross(double x, double y, std::string_view css) {
        const double px = X(x), py = Y(y);
        svg_.Line(px - 3.5, py - 3.5, px + 3.5, py + 3.5, css);
        svg_.Line(px - 3.5, py + 3.5, px + 3.5, py - 3.5, css);
    }

    const Box& Area() const { return area_; }

private:
    void Draw_Axes(const AxisSpec& x, const AxisSpec& y, bool y_labels) {
        const Box& a = area_;
        for (int k = 0; k < xt_.count; ++k) {
            const double px = a.x + double(k) / (xt_.count - 1) * a.w;
            if (k > 0 && k < xt_.count - 1) svg_.Line(px, a.y, px, a.y + a.h, xt_.first + k == 0 ? "zero" : "grid");
            svg_.Line(px, a.y + a.h, px, a.y + a.h + 4, "tick");
            svg_.Text(px, a.y + a.h + 15, xt_.Label(k), "tick-label", Anchor::Middle);
        }
        for (int k = 0; k < yt_.count; ++k) {
            const double f = double(k) / (yt_.count - 1);
            const double py = down_ ? a.y + f * a.h : a.y + a.h - f * a.h;
            if (k > 0 && k < yt_.count - 1) svg_.Line(a.x, py, a.x + a.w, py, yt_.first + k == 0 ? "zero" : "grid");
            svg_.Line(a.x - 4, py, a.x, py, "tick");
            if (y_labels) svg_.Text(a.x - 6, py + 4, yt_.Label(k), "tick-label", Anchor::End);
        }
        svg_.Rect(a.x, a.y, a.w, a.h, "frame");
        svg_.Text(a.x + a.w / 2, a.y + a.h + 29, Axis_Title(x, xt_), "axis-title", Anchor::Middle);
        if (y_labels) {
            std::size_t widest = 0;
            for (int k = 0; k < yt_.count; ++k) widest = std::max(widest, yt_.Label(k).size());
            const double at = a.x - 10 - widest * kCharWidth * kTickFont - 4;
            svg_.Text(at, a.y + a.h / 2, Axis_Title(y, yt_), "axis-title", Anchor::Middle, -90);
        }
    }

    Canvas& svg_;
    Box area_;
    double xs_, ys_;
    bool down_;
    Ticks xt_, yt_;
    double x0_ = 0.0, x1_ = 1.0, y0_ = 0.0, y1_ = 1.0;  // the end ticks, as shown
};

std::pair<double, double> Range_Of(const std::vector<Points>& curves, bool second) {
    double lo = INFINITY, hi = -INFINITY;
    for (const Points& c : curves)
        for (const auto& p : c) {
            const double v = second ? p.second : p.first;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    if (lo > hi) lo = hi = 0.0;
    return {lo, hi};
}

// A curve of a panel with several: its values, the legend's text and what
// it shows.
struct Series {
    Points values;
    std::string legend;
    Attributes attributes;
};

// A horizontal line across a panel at a value, with its legend; one not
// `within` the panel's range is named in the legend only.
struct Mark {
    double value;
    std::string legend;
    std::string css = "mark";
    bool within = true;
};

// The layout of the page below its title: rows of one or two panels.
class Page {
public:
    Page(const PlotFile& plot, std::string_view name, Canvas& canvas) : plot_(plot), u_(plot.units), svg_(canvas) {
        svg_.Text(kMargin, 30,
                  "Results of " + std::string(name) +
                      (plot.units == 2   ? " (SI units)"
                       : plot.units == 1 ? " (US customary units)"
                                         : " (the input gives no unit system)"),
                  "page-title");
        y_ = 48;
    }

    // The height of the page drawn.
    double Finish() {
        End_Row();
        return y_ + kMargin;
    }

    void Load_Cases();
    void PY_Curves();
    void Sections();
    void Pushover();
    void Stiffness();
    void Length_Study();
    void Buckling_Trials();

private:
    // A panel of several curves with a legend on its right; `half` panels
    // go two to a row. A mark is a level across the panel (a capacity).
    void XY_Panel(const std::string& title, const AxisSpec& x, const AxisSpec& y, const std::vector<Series>& series,
                  bool half, double legend_width, const std::vector<Mark>& marks = {});
    // One panel of at most kPanelCurves curves, on the ranges given.
    void One_XY_Panel(const std::string& title, const AxisSpec& x, const AxisSpec& y,
                      const std::vector<Series>& series, bool half, double legend_width, const std::vector<Mark>& marks,
                      std::pair<double, double> xr, std::pair<double, double> yr);
    void End_Row();
    // A row of the five depth profiles of `cases` on common axes.
    // `scale`: the cases whose values set the axes (more than `cases` when
    // the cases together take several rows).
    void Profile_Row(const std::vector<const LoadCase*>& cases, bool together,
                     const std::vector<const LoadCase*>& scale);
    std::string Case_Name() const;
    void Row_Title(const std::string& title) {
        End_Row();
        svg_.Row(y_);
        titled_ = true;
        svg_.Text(kMargin, y_ + 22, title, "row-title");
        y_ += 32;
    }

    const PlotFile& plot_;
    Units u_;
    Canvas& svg_;
    double y_;               // top of the next row
    bool titled_ = false;     // a row title was the last thing drawn
    bool half_open_ = false;  // the left half of a row is taken
    double half_bottom_ = 0.0;
};

void Page::End_Row() {
    if (half_open_) {
        y_ = half_bottom_;
        half_open_ = false;
    }
}

// The curves past kPanelCurves go to further panels of the same axes, each
// titled with the curves it shows.
void Page::XY_Panel(const std::string& title, const AxisSpec& x, const AxisSpec& y, const std::vector<Series>& series,
                    bool half, double legend_width, const std::vector<Mark>& marks) {
    std::vector<Points> all;
    for (const Series& s : series) all.push_back(s.values);
    auto yr = Range_Of(all, true);
    for (const Mark& m : marks)
        if (m.within) {
            yr.first = std::min(yr.first, m.value);
            yr.second = std::max(yr.second, m.value);
        }
    const auto xr = Range_Of(all, false);
    const std::size_t n = series.size();
    if (n <= std::size_t(kPanelCurves)) return One_XY_Panel(title, x, y, series, half, legend_width, marks, xr, yr);
    for (std::size_t first = 0; first < n; first += kPanelCurves) {
        const std::size_t last = std::min(n, first + kPanelCurves);
        const std::vector<Series> part(series.begin() + std::ptrdiff_t(first), series.begin() + std::ptrdiff_t(last));
        One_XY_Panel(title + " (curves " + std::to_string(first + 1) + " to " + std::to_string(last) + " of " +
                         std::to_string(n) + ")",
                     x, y, part, half, legend_width, marks, xr, yr);
    }
}

void Page::One_XY_Panel(const std::string& title, const AxisSpec& x, const AxisSpec& y,
                        const std::vector<Series>& series, bool half, double legend_width,
                        const std::vector<Mark>& marks, std::pair<double, double> xr,
                        std::pair<double, double> yr) {
    if (!half) End_Row();
    if (!half_open_ && !titled_) svg_.Row(y_);
    titled_ = false;
    const double width = half ? kPageWidth / 2 : kPageWidth;
    const double left = half && half_open_ ? kPageWidth / 2 : 0.0;
    // Room for the legend: as wide as its longest line, and the plot area
    // as high as its lines.
    std::size_t longest = 0;
    for (const Mark& m : marks) longest = std::max(longest, m.legend.size());
    for (const Series& s : series) longest = std::max(longest, s.legend.size());
    legend_width = std::max(legend_width, double(longest) * kCharWidth * kTickFont + 36.0);
    const std::size_t entries = series.size() + marks.size();
    const double plot_h = std::max(230.0, kLegendLine * double(entries) + 10.0);
    const double top = y_;
    svg_.Text(left + kMargin, top + 18, title, "panel-title");
    const Box area{left + kMargin + 70, top + 30, width - 2 * kMargin - 80 - legend_width, plot_h};
    Panel panel(svg_, area, x, y, xr, yr);
    for (std::size_t k = 0; k < series.size(); ++k) {
        panel.Curve(series[k].values, int(k), series[k].attributes);
        const double ly = area.y + 8 + kLegendLine * double(k);
        const double lx = area.x + area.w + 12;
        svg_.Line(lx, ly - 4, lx + 18, ly - 4, Curve_Class(int(k)), Colour(int(k)));
        svg_.Text(lx + 24, ly, series[k].legend, "legend");
    }
    for (std::size_t k = 0; k < marks.size(); ++k) {
        const Mark& m = marks[k];
        if (m.within) panel.Across(m.value, m.css);
        const double ly = area.y + 8 + kLegendLine * double(series.size() + k);
        const double lx = area.x + area.w + 12;
        if (m.within) svg_.Line(lx, ly - 4, lx + 18, ly - 4, m.css);
        svg_.Text(lx + 24, ly, m.legend, "legend");
    }
    const double bottom = area.y + area.h + 40;
    if (half && !half_open_) {
        half_open_ = true;
        half_bottom_ = bottom;
    } else {
        y_ = std::max(bottom, half ? half_bottom_ : bottom);
        half_open_ = false;
    }
}

// ---- the load cases --------------------------------------------------------

// The depth of the ground as the nodes show it: the node just above the
// first that has a soil reaction in any case (the reaction is zero at the
// surface of a soil whose resistance starts from nothing), or the head when
// the first node has one. None when no node has a reaction.
std::optional<double> Ground_Depth(const PlotFile& plot) {
    std::optional<std::size_t> first;
    for (const LoadCase& c : plot.cases)
        for (std::size_t i = 0; i < c.nodes.size(); ++i)
            if (c.nodes[i].p != 0.0) {
                if (!first || i < *first) first = i;
                break;
            }
    if (!first) return std::nullopt;
    for (const LoadCase& c : plot.cases)
        if (!c.nodes.empty()) return c.nodes[*first == 0 ? 0 : *first - 1].depth;
    return std::nullopt;
}

// A value of the pile head as a title shows it: zero where it is below a
// millionth of the largest of its profile (the rounding of the solution,
// such as the moment of a free head).
double Shown_Head(double v, const LoadCase& c, double Node::*value) {
    double largest = 0.0;
    for (const Node& n : c.nodes) largest = std::max(largest, std::abs(n.*value));
    return std::abs(v) < 1e-6 * largest ? 0.0 : v;
}

// An LRFD run's cases are its load combinations.
std::string Page::Case_Name() const { return plot_.lrfd ? "LRFD combination" : "Load case"; }

void Page::Profile_Row(const std::vector<const LoadCase*>& cases, bool together,
                       const std::vector<const LoadCase*>& scale) {
    struct Quantity {
        const char* key;  // data-quantity
        std::string name;
        std::string unit;
        double scale;
        double Node::*value;
    };
    const Quantity quantities[] = {
        {"deflection", "Deflection y", u_.deflection, u_.deflection_scale, &Node::y},
        {"slope", "Slope S", "rad", 1.0, &Node::slope},
        {"moment", "Moment M", u_.moment, 1.0, &Node::moment},
        {"shear", "Shear V", u_.force, 1.0, &Node::shear},
        {"soil-reaction", "Soil reaction p", u_.reaction, 1.0, &Node::p},
    };
    // No moment capacity is drawn here: a section's capacity depends on the
    // axial thrust, and the plot file does not say which thrust a case
    // carries. A line at another thrust's capacity would read as this
    // case's; the section panels give each thrust's.
    const std::optional<double> ground = Ground_Depth(plot_);
    const double left = kMargin + 62, right = kPageWidth - kMargin - 40;
    const double gap = 44, pw = (right - left - 4 * gap) / 5, ph = 300;
    const double top = y_ + 22;
    const AxisSpec depth{"Depth below pile head", u_.shown_length, u_.length_scale, true};
    double tip = 0.0;
    bool yielded = false;
    for (const LoadCase* c : scale) tip = std::max(tip, c->nodes.back().depth);
    for (const LoadCase* c : cases)
        for (const Node& n : c->nodes) yielded = yielded || n.yielded != 0;
    for (int q = 0; q < 5; ++q) {
        const Quantity& k = quantities[q];
        double lo = 0.0, hi = 0.0;
        for (const LoadCase* c : scale)
            for (const Node& n : c->nodes) {
                lo = std::min(lo, n.*k.value);
                hi = std::max(hi, n.*k.value);
            }
        const bool moment = std::string_view(k.key) == "moment";
        const Box area{left + q * (pw + gap), top, pw, ph};
        svg_.Text(area.x + pw / 2, top - 8, k.name, "panel-title", Anchor::Middle);
        Panel panel(svg_, area, {k.name, k.unit, k.scale, true}, depth, {lo, hi}, {0.0, tip}, true, q == 0);
        if (ground) panel.Across(*ground, "ground");
        for (std::size_t j = 0; j < cases.size(); ++j) {
            const LoadCase& c = *cases[j];
            Points values;
            values.reserve(c.nodes.size());
            for (const Node& n : c.nodes) values.emplace_back(n.*k.value, n.depth);
            Attributes attributes{{"data-quantity", k.key}, {"data-case", std::to_string(c.number)},
                                  {"data-x", k.key}, {"data-y", "depth"}};
            if (together) attributes.emplace_back("data-view", "together");
            panel.Curve(values, int(j), attributes);
            if (moment)
                for (const Node& n : c.nodes)
                    if (n.yielded != 0) panel.Cross(n.moment, n.depth, "yielded");
        }
        if (ground && q == 4) svg_.Text(area.x + pw + 4, panel.Y(*ground) + 4, "ground", "note");
    }
    // The legend below the panels, in lines across the page.
    double x = left, y = top + ph + 50;
    const auto entry = [&](const std::string& text, const char* css, const std::string& colour, bool cross) {
        const double w = 30 + double(text.size()) * kCharWidth * kTickFont + 18;
        if (x + w > right + 40) {
            x = left;
            y += kLegendLine;
        }
        if (cross) {
            svg_.Line(x + 5.5, y - 7.5, x + 12.5, y - 0.5, css);
            svg_.Line(x + 5.5, y - 0.5, x + 12.5, y - 7.5, css);
        } else {
            svg_.Line(x, y - 4, x + 18, y - 4, css, colour);
        }
        svg_.Text(x + 24, y, text, "legend");
        x += w;
    };
    if (together)
        for (std::size_t j = 0; j < cases.size(); ++j) {
            const LoadCase& c = *cases[j];
            const Node& h = c.nodes.front();
            entry(Case_Name() + " " + std::to_string(c.number) + ": V = " +
                      Short_Number(Shown_Head(h.shear, c, &Node::shear)) + " " + u_.force + ", M = " +
                      Short_Number(Shown_Head(h.moment, c, &Node::moment)) + " " + u_.moment,
                  Curve_Class(int(j)), Colour(int(j)), false);
        }
    if (yielded) entry("yielded node (moment beyond the section's yield)", "yielded", "", true);
    const bool any = together || yielded;
    y_ = (any ? y + 18 : top + ph + 44);
}

void Page::Load_Cases() {
    std::vector<const LoadCase*> done;
    for (const LoadCase& c : plot_.cases)
        if (c.code == 1 && !c.nodes.empty()) done.push_back(&c);
    if (done.size() >= 2) {
        const std::string together =
            (Case_Name() == "Load case" ? "The load cases" : "The LRFD combinations") + std::string(" on common axes");
        const std::size_t n = done.size();
        for (std::size_t first = 0; first < n; first += kPanelCurves) {
            const std::size_t last = std::min(n, first + kPanelCurves);
            Row_Title(n <= std::size_t(kPanelCurves) ? together
                                                     : together + " (" + std::to_string(first + 1) + " to " +
                                                           std::to_string(last) + " of " + std::to_string(n) + ")");
            Profile_Row({done.begin() + std::ptrdiff_t(first), done.begin() + std::ptrdiff_t(last)}, true, done);
        }
    }
    for (const LoadCase& c : plot_.cases) {
        if (c.code != 1 || c.nodes.empty()) {
            End_Row();
            svg_.Row(y_);
            svg_.Text(kMargin, y_ + 20, Case_Name() + " " + std::to_string(c.number) +
                      (c.code == 0 ? ": no solution, nothing to draw" : ": not analysed, nothing to draw"),
                      "row-title");
            y_ += 30;
            continue;
        }
        const Node& head = c.nodes.front();
        Row_Title(Case_Name() + " " + std::to_string(c.number) + " - at the pile head: shear V = " +
                  Short_Number(Shown_Head(head.shear, c, &Node::shear)) + " " + u_.force + ", moment M = " +
                  Short_Number(Shown_Head(head.moment, c, &Node::moment)) + " " + u_.moment + ", deflection y = " +
                  Short_Number(Shown_Head(head.y, c, &Node::y) * u_.deflection_scale) + " " + u_.deflection);
        Profile_Row({&c}, false, {&c});
    }
}

// ---- the curves ------------------------------------------------------------

void Page::PY_Curves() {
    if (plot_.py_curves.empty()) return;
    std::vector<Series> series;
    int k = 0;
    for (const PYCurve& c : plot_.py_curves) {
        Series s;
        for (const auto& p : c.points) s.values.emplace_back(p[0], p[1]);
        s.legend = "z = " + Short_Number(c.depth * u_.length_scale) + " " + u_.shown_length +
                   (c.direction == 1 ? " (+)" : c.direction == 2 ? " (-)" : "") + ": " + c.model;
        s.attributes = {{"data-quantity", "p-y"}, {"data-curve", std::to_string(++k)},
                        {"data-x", "y"}, {"data-y", "p"}};
        series.push_back(std::move(s));
    }
    Row_Title("Printed p-y curves");
    XY_Panel("Soil resistance p against deflection y, one curve per depth below the pile head",
             {"Deflection y", u_.deflection, u_.deflection_scale}, {"Soil resistance p", u_.reaction}, series, false,
             330);
    // The curves share one deflection axis, which the longest sets; a curve
    // that ends within a quarter of it is drawn small, so the page says so.
    double longest = 0.0;
    const PYCurve* widest = nullptr;
    std::vector<double> reach;
    for (const PYCurve& c : plot_.py_curves) {
        double r = 0.0;
        for (const auto& p : c.points) r = std::max(r, std::abs(p[0]));
        reach.push_back(r);
        if (r > longest) {
            longest = r;
            widest = &c;
        }
    }
    int small = 0;
    for (double r : reach) small += r < longest / 4.0;
    if (small == 0 || widest == nullptr) return;
    svg_.Text(kMargin, y_ + 4,
              "One deflection axis for all curves, set by the longest (z = " +
                  Short_Number(widest->depth * u_.length_scale) + " " + u_.shown_length + ", to y = " +
                  Short_Number(longest * u_.deflection_scale) + " " + u_.deflection + "): " + std::to_string(small) +
                  (small == 1 ? " curve ends" : " curves end") +
                  " within a quarter of it; the report's p-y tables give each in full.",
              "note");
    y_ += 20;
}

void Page::Sections() {
    for (std::size_t s = 0; s < plot_.sections.size(); ++s) {
        const Section& sec = plot_.sections[s];
        if (sec.curves.empty()) continue;
        std::vector<Series> mphi, eim;
        int thrust = 0;
        for (const SectionCurve& c : sec.curves) {
            const bool fit = c.header == "4ace";
            const bool bottom = c.header == "4eb" || c.header == "4fb";
            if (!fit && !bottom) ++thrust;
            // A computed section's header and a user curve's give the
            // nominal moment capacity at the thrust.
            const bool capacity = (c.header == "4acd" || c.header == "4b") && c.moment > 0.0;
            const std::string legend = "P = " + Short_Number(c.thrust) + " " + u_.kip +
                                       (fit      ? ", elastoplastic fit"
                                        : bottom ? ", bottom end"
                                                 : "") +
                                       (capacity ? ", capacity " + Short_Number(c.moment) + " " + u_.kip_moment : "");
            const Attributes common = {{"data-quantity", "moment-curvature"},
                                       {"data-section", std::to_string(s + 1)},
                                       {"data-curve-line", std::to_string(c.line)}};
            Series a{{}, legend, common}, b{{}, legend, common};
            for (const auto& p : c.points) {
                a.values.emplace_back(p.curvature, p.moment);
                b.values.emplace_back(p.moment, p.ei);
            }
            a.attributes.insert(a.attributes.end(), {{"data-x", "curvature"}, {"data-y", "moment"}});
            b.attributes.insert(b.attributes.end(), {{"data-x", "moment"}, {"data-y", "ei"}});
            mphi.push_back(std::move(a));
            eim.push_back(std::move(b));
        }
        Row_Title("Section " + std::to_string(s + 1) + ": bending moment and stiffness, one curve per axial thrust P");
        XY_Panel("Moment against curvature", {"Curvature", u_.curvature}, {"Moment M", u_.kip_moment}, mphi, true,
                 150);
        XY_Panel("Bending stiffness EI against moment", {"Moment M", u_.kip_moment}, {"EI", u_.kip_ei}, eim, true,
                 150);
    }
}

void Page::Pushover() {
    if (plot_.pushover.empty()) return;
    std::vector<Series> shear, moment;
    for (const int head : {4, 5}) {
        const char* name = head == 4 ? "pinned" : "fixed";
        Series a{{}, head == 4 ? "pinned head" : "fixed head", {}}, b = a;
        for (const PushoverStep& p : plot_.pushover)
            if (p.head == head) {
                a.values.emplace_back(p.deflection, p.shear);
                b.values.emplace_back(p.deflection, p.max_moment);
            }
        if (a.values.empty()) continue;
        a.attributes = {{"data-quantity", "pushover"}, {"data-head", name}, {"data-x", "head-deflection"},
                        {"data-y", "head-shear"}};
        b.attributes = {{"data-quantity", "pushover"}, {"data-head", name}, {"data-x", "head-deflection"},
                        {"data-y", "max-moment"}};
        shear.push_back(std::move(a));
        moment.push_back(std::move(b));
    }
    Row_Title("Pushover");
    XY_Panel("Pile-head shear against head deflection", {"Head deflection", u_.deflection, u_.deflection_scale},
             {"Head shear", u_.force}, shear, true, 90);
    XY_Panel("Largest moment against head deflection", {"Head deflection", u_.deflection, u_.deflection_scale},
             {"Largest moment", u_.moment}, moment, true, 90);
}

void Page::Stiffness() {
    if (plot_.stiffness.empty()) return;
    // K22 and K32 come from the runs with zero head rotation, loaded by the
    // level's shear V; K23 and K33 from those with zero head deflection,
    // loaded by its moment M.
    struct Term {
        const char* key;
        std::size_t column, level;
        std::string unit;
    };
    const Term terms[] = {
        {"K22", 2, 0, Units::Name(plot_.units, "lb/in", "kN/m")},
        {"K32", 4, 0, Units::Name(plot_.units, "in-lb/in", "kN-m/m")},
        {"K23", 3, 1, Units::Name(plot_.units, "lb/rad", "kN/rad")},
        {"K33", 5, 1, Units::Name(plot_.units, "in-lb/rad", "kN-m/rad")},
    };
    Row_Title("Pile-head stiffness matrix against the load level");
    for (const Term& t : terms) {
        Series s{{}, t.key, {{"data-quantity", "stiffness"}, {"data-term", t.key},
                             {"data-x", t.level == 0 ? "V" : "M"}, {"data-y", t.key}}};
        for (const StiffnessLevel& l : plot_.stiffness) s.values.emplace_back(l[t.level], l[t.column]);
        XY_Panel(std::string(t.key) + " against the level's " + (t.level == 0 ? "shear V" : "moment M"),
                 {t.level == 0 ? "Shear V" : "Moment M", t.level == 0 ? u_.force : u_.moment}, {t.key, t.unit},
                 {s}, true, 50);
    }
}

void Page::Length_Study() {
    std::vector<Series> series;
    for (const LoadCase& c : plot_.cases) {
        if (c.length_study.empty()) continue;
        Series s{{}, "load case " + std::to_string(c.number),
                 {{"data-quantity", "length-study"}, {"data-case", std::to_string(c.number)},
                  {"data-x", "length"}, {"data-y", "head-deflection"}}};
        for (const auto& p : c.length_study) s.values.emplace_back(p[0], p[1]);
        series.push_back(std::move(s));
    }
    if (series.empty()) return;
    Row_Title("Pile-length study");
    XY_Panel("Pile-head deflection against pile length", {"Pile length", u_.shown_length, u_.length_scale, false},
             {"Head deflection", u_.deflection, u_.deflection_scale}, series, true, 100);
}

// The trials, the hyperbola fitted to them and two levels that are not the
// same: the buckling capacity of Line 17a (the peak thrust reached, the
// largest load or the fit, whichever holds) and the fit's asymptote, an
// extrapolation beyond the trials.
void Page::Buckling_Trials() {
    const Buckling& b = plot_.buckling;
    if (!b.made || b.points.empty()) return;
    std::vector<Series> series;
    Series s{{}, "trials", {{"data-quantity", "buckling"}, {"data-x", "head-deflection"}, {"data-y", "thrust"}}};
    for (const auto& p : b.points) s.values.emplace_back(p[1], p[0]);
    series.push_back(std::move(s));
    // The fit: thrust = U / (b + a U) + thrust(1), U = y - y(1), over the
    // trials up to the first whose deflection turns to the other side.
    const double t1 = b.points.front()[0], y1 = b.points.front()[1];
    std::size_t fitted = 1;
    while (fitted < b.points.size() && b.points[fitted][1] * y1 > 0.0) ++fitted;
    Series fit{{}, "hyperbolic fit",
               {{"data-quantity", "buckling-fit"}, {"data-x", "head-deflection"}, {"data-y", "thrust"}}};
    if (fitted >= 3) {
        const double u_end = b.points[fitted - 1][1] - y1;
        constexpr int kSteps = 40;
        for (int k = 0; k <= kSteps; ++k) {
            const double u = u_end * k / kSteps;
            const double d = b.b + b.a * u;
            // Past a pole the hyperbola is no longer the fitted branch.
            if (!(d > 0.0 || (k == 0 && d != 0.0))) break;
            const double t = u / d + t1;
            if (!std::isfinite(t) || std::abs(t) >= 1e100) break;
            fit.values.emplace_back(y1 + u, t);
        }
        if (fit.values.size() >= 2) series.push_back(std::move(fit));
    }
    double lo = INFINITY, hi = -INFINITY;
    for (const auto& p : b.points) {
        lo = std::min(lo, p[0]);
        hi = std::max(hi, p[0]);
    }
    std::vector<Mark> marks{{b.capacity, "buckling capacity (Line 17a), " + Short_Number(b.capacity) + " " + u_.force}};
    if (b.a > 0.0 && std::abs(1.0 / b.a) < 1e100) {
        const double asymptote = t1 + 1.0 / b.a;
        // An asymptote far above the trials would flatten them: it is named only.
        const bool within = asymptote <= hi + 2.0 * std::max(hi - lo, std::abs(b.capacity - lo));
        marks.push_back({asymptote,
                         "asymptote of the fit, " + Short_Number(asymptote) + " " + u_.force +
                             (within ? "" : " (above the panel)"),
                         "mark asymptote", within});
    }
    Row_Title("Buckling");
    XY_Panel("Axial thrust against pile-head deflection", {"Head deflection", u_.deflection, u_.deflection_scale, false},
             {"Axial thrust", u_.force, 1.0, false}, series, false, 60, marks);
}

} // namespace

double Draw_Page(const PlotFile& plot, std::string_view name, Canvas& canvas) {
    Page page(plot, name, canvas);
    page.Load_Cases();
    page.PY_Curves();
    page.Sections();
    page.Pushover();
    page.Stiffness();
    page.Length_Study();
    page.Buckling_Trials();
    return page.Finish();
}

namespace {

// A canvas that draws nothing: the layout alone, for the page's height.
class LayoutOnly : public Canvas {
public:
    void Line(double, double, double, double, std::string_view, std::string_view) override {}
    void Rect(double, double, double, double, std::string_view) override {}
    void Text(double, double, std::string_view, std::string_view, Anchor, double) override {}
    void Polyline(const std::vector<std::pair<double, double>>&, std::string_view, const Attributes&,
                  std::string_view) override {}
    void Begin_Group(std::string_view) override {}
    void End_Group() override {}
};

} // namespace

double Page_Height(const PlotFile& plot, std::string_view name) {
    LayoutOnly layout;
    return Draw_Page(plot, name, layout);
}

std::string Draw_Page(const PlotFile& plot, std::string_view name) {
    SvgWriter svg;
    const double height = Draw_Page(plot, name, svg);
    return svg.Document(kPageWidth, height, "Results of " + Clean_Text(name), kStyle);
}

std::string_view Page_Style() { return kStyle; }

} // namespace quarn_plot
