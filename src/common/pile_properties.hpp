// The pile's properties at a depth along it, from the two property rows of
// each section, and which section each node lies in.
#pragma once

namespace quarn {

// Width, moment of inertia, area and elastic bending stiffness of the pile
// at depth x along it (units of computation) into PileAtX; the second
// dimension too where the depth lies inside a section, or in an embedded
// pole. Linear between the rows of the section, except that tapered
// elastic sections of solid or hollow rectangles and circles follow their
// dimensions down the section.
void Compute_Pile_Properties_At_Depth(double x);

// True when section s is elastic (type 11) or elastic-plastic (type 12).
bool fn_IsElasticSection(int s);

// Assigns the first `num_nodes` nodes to the pile sections (the
// SectionNodeMap).
void Assign_Nodes_To_Sections(int num_nodes);

} // namespace quarn
