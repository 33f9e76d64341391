// Bars and strands placed by the program: bundles of bars on a circle or
// around a rectangle, and strands on the perimeter of a square. Coordinates
// are in the section's frame (origin at its centre, y in the bending
// direction) and in the length unit of the input; each routine fills the
// x and y columns of a bar table of 300 entries and never writes past them.
#pragma once

#include "common/error_numbers.hpp"
#include "common/pile_sections.hpp"

namespace quarn {

// The layouts' runtime errors (kRuntimeErrorBarLargerThanPile to
// kRuntimeErrorNoRoomForBars) write their box on the report only and store
// the result in i_ErrorNumber directly, without the error stop; a later
// error of the same call replaces the number of an earlier one.

// `bundles` bundles of `per_bundle` bars (1 to 3) evenly on a circle of
// radius width/2 - diameter/2 - cover, the first bundle on the +x axis and
// the others counter-clockwise. Errors 39 (bar wider than the pile) and 40
// (width not positive) return at once with `ok` false; errors 41 to 44
// (cover, counts, no room) still place the bars and leave `ok` true. A bar
// diameter above 100 in magnitude is taken as 0, in `diameter` too.
void Compute_Circular_Rebar_Layout(BarColumn x, BarColumn y, double width, double cover,
                                   double& diameter, int bundles, int per_bundle, bool& ok);

// Bundles around a rectangle of `width` (x) by `depth` (y) inside the
// cover: `along_width` bundles per row, `along_depth` rows, filled from the
// bottom row up and left to right, the inner rows holding only their end
// bundles when there are more than two rows and columns; it walks only
// the rows of Rectangular_Layout_Rows. Errors as the circular layout;
// `bundles` is only checked against 1 to 300.
void Compute_Rectangular_Rebar_Layout(BarColumn x, BarColumn y, double width, double depth,
                                      double cover, double& diameter, int bundles,
                                      int along_width, int along_depth, int per_bundle, bool& ok);

// The rows a rectangular layout of `along_width` bundles by `along_depth`
// rows walks: those from the bottom up to the one that fills the table of
// 300 bars, and none when a row can hold no bundle (no bundle along the
// width or the depth, or a bundle size outside 1 to 3). Each row walked
// places at least one bar, so a count of rows as large as the input allows
// costs no more than the bars it places.
int Rectangular_Layout_Rows(int along_width, int along_depth, int per_bundle);

// `count` strands on the perimeter of a square section of `width`, at
// half side a = width/2 - diameter/2 - cover: the bottom row left to right,
// the inner points of the right side upward, the top row right to left,
// the inner points of the left side downward, and the centre for an odd
// remainder. Layout A puts the two strands of a remainder of 2 or 3 in the
// rows, layout B on the sides. Raises no error; sets `ok` true and leaves
// the entries past the placed strands as they were.
void Compute_Square_Strand_Layout_A(BarColumn x, BarColumn y, double width, double cover,
                                    double diameter, int count, bool& ok);
void Compute_Square_Strand_Layout_B(BarColumn x, BarColumn y, double width, double cover,
                                    double diameter, int count, bool& ok);

} // namespace quarn
