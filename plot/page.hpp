// The page of a run: the panels of each load case and of each curve the
// plot file holds, laid out on one SVG page of A4 width.
#pragma once

#include <string>
#include <string_view>

#include "plot_file.hpp"

namespace quarn_plot {

// The SVG text of the page of `plot`; `name` is the plot file's name for
// the page title.
std::string Draw_Page(const PlotFile& plot, std::string_view name);

} // namespace quarn_plot
