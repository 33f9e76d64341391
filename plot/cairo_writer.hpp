// The page as a picture for a report: a PDF of A4 sheets or a PNG image,
// drawn with cairo by the same code as the SVG page and in the same style.
#pragma once

#include <string>
#include <string_view>

#include "plot_file.hpp"

namespace quarn_plot {

enum class PictureFormat { Pdf, Png };

// Draws the page of `plot` (`name` for its title) into the file `path`;
// false and `error` when it cannot be written.
bool Write_Picture(const PlotFile& plot, std::string_view name, PictureFormat format, const std::string& path,
                   std::string& error);

} // namespace quarn_plot
