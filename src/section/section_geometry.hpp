// The geometry of the current section for one moment-curvature run: its
// depth and width, the rotation for the loading angle, the outline, bars,
// cores and H shape in the bending frame, the 100 slices, and then the
// slice areas, centroids, concrete parameters and prestress strains.
#pragma once

namespace quarn {

// `loading_angle` in radians; `concrete_model` is passed on to the concrete
// parameters. The prestress set-up may raise runtime errors 14 and 15, the
// slice areas runtime error 13: the caller tests Failed().
void Initialize_EI_Vars(double loading_angle, int concrete_model);

} // namespace quarn
