// A small writer of SVG text: the elements the page needs (lines, boxes,
// texts, polylines), the escaping of texts and attribute values, and the
// coordinates to a hundredth of a unit.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quarn_plot {

enum class Anchor { Start, Middle, End };

// Extra attributes of an element: name, value (escaped when written).
using Attributes = std::vector<std::pair<std::string, std::string>>;

class SvgWriter {
public:
    // A line from (x1, y1) to (x2, y2) of CSS class `css`, in the colour
    // `stroke` when one is given.
    void Line(double x1, double y1, double x2, double y2, std::string_view css, std::string_view stroke = {});
    void Rect(double x, double y, double w, double h, std::string_view css);
    // A text at (x, y) (its baseline), turned by `rotate` degrees about
    // that point. A "^" in `text` raises the digits and minus sign after
    // it: "10^6 in-lb", "kip-in^2".
    void Text(double x, double y, std::string_view text, std::string_view css, Anchor anchor = Anchor::Start,
              double rotate = 0.0);
    void Polyline(const std::vector<std::pair<double, double>>& points, std::string_view stroke,
                  const Attributes& attributes, std::string_view css = "curve");
    void Begin_Group(std::string_view css);
    void End_Group();
    // The whole document, `width` by `height` units, with its style sheet
    // (A4 width on paper).
    std::string Document(double width, double height, std::string_view title, std::string_view style) const;

private:
    std::string body_;
};

// `text` with &, <, >, " and ' escaped for XML.
std::string Escape(std::string_view text);

// A coordinate with at most two decimals.
std::string Coordinate(double v);

} // namespace quarn_plot
