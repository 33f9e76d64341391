// What the elastic and elastic-plastic sections share: the number of
// thrusts their tables are built for and the shapes that get bottom tables.
// (Compute_Elastic_Section_MEI and Compute_Elastic_Plastic_Section are
// declared with the section driver.)
#pragma once

#include <string>

namespace quarn {

// The LRFD thrusts in a bending-stiffness-only LRFD run, else the thrust
// list; at most 100.
int fn_ElasticThrustCount();

// Rectangles, circles, pipes, embedded poles and general sections vary
// along their length; H and AISC shapes do not.
bool fn_ShapeVariesAlongSection(int shape);

// Labels of the plot records of one section's curves: the header of a
// thrust and the start of a point's label, at the top and the bottom, and
// the point counter after the thrust (", CurvPnt#=" or ", Pnt#=").
struct SectionCurveLabels {
    std::string top_head, bot_head, top_point, bot_point;
    const char* point_name;
};

// The plot records of section s's curves for the first `thrusts` thrusts
// (the bottom ones when the section varies along its length); the stored
// nominal capacities are multiplied by `scale` and written divided by it.
void Write_Section_Curve_Records(int s, int thrusts, bool varies, double scale,
                                 const SectionCurveLabels& labels);

} // namespace quarn
