// The pile's properties at a depth along it, from the two property rows of
// each section, and which section each node lies in.
#pragma once

namespace quarn {

// Width, moment of inertia, area and elastic bending stiffness of the pile
// at depth x along it (units of computation) into PileAtX. Linear between
// the rows of the section, except that tapered elastic sections of solid or
// hollow rectangles and circles follow their dimensions down the section.
void Compute_Pile_Properties_At_Depth(double x);

// The two faces of section s, by its type and shape: the width with which
// it meets the soil (its two property rows' width) and the depth over which
// it bends, at its top and its bottom. A steel shape meets the soil with
// one face and bends over the other: on its strong axis with the flange
// width, over the section depth; on its weak axis the other way round; a
// pipe, which has no weak axis, with and over its outside diameter.
struct SectionFaces {
    bool width_given = false;   // false: the rows keep the width the reader wrote
    double width_top = 0.0, width_bottom = 0.0;
    bool bends_over_width = true;  // the depth in bending is the width at the depth
    double depth_top = 0.0, depth_bottom = 0.0;
};
SectionFaces Section_Faces(int s);

// Depth of section s in the direction of bending at depth x along the pile
// (Section_Faces): twice the distance from the neutral axis to the extreme
// fibre, for the bending stress of a node. A tapered rectangle or pole
// follows its depth or pole diameter down the section; a section whose
// depth in bending is its width (round sections, pipes, a general section
// that gives only a width) takes PileWidthAtX, so call
// Compute_Pile_Properties_At_Depth(x) first.
double fn_SectionDepthInBending(int s, double x);

// True when section s is elastic (type 11) or elastic-plastic (type 12).
bool fn_IsElasticSection(int s);

// Assigns the first `num_nodes` nodes to the pile sections (the
// SectionNodeMap).
void Assign_Nodes_To_Sections(int num_nodes);

} // namespace quarn
