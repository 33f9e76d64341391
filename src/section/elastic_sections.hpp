// What the elastic and elastic-plastic sections share: the number of
// thrusts their tables are built for and the shapes that get bottom tables.
// (Compute_Elastic_Section_MEI and Compute_Elastic_Plastic_Section are
// declared with the section driver.)
#pragma once

namespace quarn {

// The LRFD thrusts in LRFD runs, else the thrust list; at most 100.
int fn_ElasticThrustCount();

// Rectangles, circles, pipes, embedded poles and general sections vary
// along their length; H and AISC shapes do not.
bool fn_ShapeVariesAlongSection(int shape);

} // namespace quarn
