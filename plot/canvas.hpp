// What a page is drawn on: lines, boxes, texts and polylines in the page's
// units (1000 across an A4 width, y down), each of a class of the page's
// style sheet. The SVG writer and the cairo writer (PDF, PNG) take the same
// calls, so a page is drawn by one code whatever it is written as.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quarn_plot {

enum class Anchor { Start, Middle, End };

// Extra attributes of an element: name, value. An SVG keeps them for a
// program that reads the page; a picture has no use for them.
using Attributes = std::vector<std::pair<std::string, std::string>>;

class Canvas {
public:
    virtual ~Canvas() = default;
    // A line from (x1, y1) to (x2, y2) of CSS class `css`, in the colour
    // `stroke` when one is given.
    virtual void Line(double x1, double y1, double x2, double y2, std::string_view css,
                      std::string_view stroke = {}) = 0;
    virtual void Rect(double x, double y, double w, double h, std::string_view css) = 0;
    // A text at (x, y) (its baseline), turned by `rotate` degrees about
    // that point. A "^" in `text` raises the digits and minus sign after
    // it: "10^6 in-lb", "kip-in^2".
    virtual void Text(double x, double y, std::string_view text, std::string_view css, Anchor anchor = Anchor::Start,
                      double rotate = 0.0) = 0;
    virtual void Polyline(const std::vector<std::pair<double, double>>& points, std::string_view stroke,
                          const Attributes& attributes, std::string_view css = "curve") = 0;
    virtual void Begin_Group(std::string_view css) = 0;
    virtual void End_Group() = 0;
    // A row of the page starts at `y`: a sheet of paper may end above it.
    virtual void Row(double y) { (void)y; }
};

// `text` as a page shows it: "^" and the digits after it as superscripts,
// and every byte that is no character XML allows (controls, bytes of no
// UTF-8 sequence) as U+FFFD. A label may carry anything.
std::string Shown_Text(std::string_view text);
// The second step alone.
std::string Clean_Text(std::string_view text);

} // namespace quarn_plot
