// The page of a run: the panels of each load case and of each curve the
// plot file holds, laid out on one SVG page of A4 width.
#pragma once

#include <string>
#include <string_view>

#include "canvas.hpp"
#include "plot_file.hpp"

namespace quarn_plot {

// The page units across a page: an A4 width.
constexpr double kPageWidth = 1000.0;

// Draws the page of `plot` on `canvas` and returns its height; `name` is
// the plot file's name for the page title.
double Draw_Page(const PlotFile& plot, std::string_view name, Canvas& canvas);
// The SVG text of the page.
std::string Draw_Page(const PlotFile& plot, std::string_view name);
// The page's style sheet (CSS), which every writer follows.
std::string_view Page_Style();

} // namespace quarn_plot
