// The page as a picture for a report: a PDF of A4 sheets or a PNG image,
// drawn with cairo by the same code as the SVG page and in the same style.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "plot_file.hpp"

namespace quarn_plot {

enum class PictureFormat { Pdf, Png };

// Where the bytes of a picture go: false when they could not all be
// written.
using ByteSink = std::function<bool(const char* data, std::size_t size)>;

// Draws the page of `plot` (`name` for its title, `height` its height in
// page units) and hands its bytes to `sink`; false and `error` when cairo
// cannot be loaded, a surface fails, or the sink takes not every byte.
bool Write_Picture(const PlotFile& plot, std::string_view name, double height, PictureFormat format,
                   const ByteSink& sink, std::string& error);

} // namespace quarn_plot
