// A small writer of SVG text: the elements the page needs (lines, boxes,
// texts, polylines), the escaping of texts and attribute values, and the
// coordinates to a hundredth of a unit.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "canvas.hpp"

namespace quarn_plot {

class SvgWriter : public Canvas {
public:
    void Line(double x1, double y1, double x2, double y2, std::string_view css, std::string_view stroke = {}) override;
    void Rect(double x, double y, double w, double h, std::string_view css) override;
    void Text(double x, double y, std::string_view text, std::string_view css, Anchor anchor = Anchor::Start,
              double rotate = 0.0) override;
    void Polyline(const std::vector<std::pair<double, double>>& points, std::string_view stroke,
                  const Attributes& attributes, std::string_view css = "curve") override;
    void Begin_Group(std::string_view css) override;
    void End_Group() override;
    // The whole document, `width` by `height` units, with its style sheet
    // (A4 width on paper).
    std::string Document(double width, double height, std::string_view title, std::string_view style) const;

private:
    std::string body_;
};

// `text` with &, <, >, " and ' escaped for XML, and what no XML text may
// hold replaced (Clean_Text).
std::string Escape(std::string_view text);

// A coordinate with at most two decimals.
std::string Coordinate(double v);

} // namespace quarn_plot
