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

// The most curves one panel draws: more (cases together, a section's
// thrusts, p-y curves) are drawn in several panels on common axes, each
// curve of a panel in a style of its own.
constexpr int kPanelCurves = 40;

// The longest page drawn, in page units: about 140 A4 sheets. The largest
// run the engine can make (100 load cases at about 420 units each, 20
// sections of 100 thrusts at about 2000 units each, 200 printed p-y curves,
// the modes) fills about half of it; a plot file that would fill more is refused, so
// that no file can make a page of unbounded size.
constexpr double kMaxPageHeight = 200000.0;

// Draws the page of `plot` on `canvas` and returns its height; `name` is
// the plot file's name for the page title.
double Draw_Page(const PlotFile& plot, std::string_view name, Canvas& canvas);
// The height of the page of `plot`, laid out without being drawn.
double Page_Height(const PlotFile& plot, std::string_view name);
// The SVG text of the page.
std::string Draw_Page(const PlotFile& plot, std::string_view name);
// The page's style sheet (CSS), which every writer follows.
std::string_view Page_Style();

} // namespace quarn_plot
