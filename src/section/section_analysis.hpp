// The section mechanics as the run stages call them, and the analyses the
// section driver hands a section to.
#pragma once

#include "common/error_numbers.hpp"

namespace quarn {

// Analyses pile section i_Section: loads it (Load_Pile_Section), then runs
// its moment-curvature analysis, its elastic or elastic-plastic section
// routine, or the conversion of its user curves.
void Analyze_Pile_Section();

// The section driver up to its analysis: clears the working state, maps
// the section's type to the internal kinds, loads its dimensions,
// materials and bars, switches the report's unit labels, writes the
// property, confinement, strand and capacity lines, stores the nominal
// axial capacities in the section's record and copies the thrust list.
// False when the section is not to be analysed: an input error (57, 58)
// or a bar layout that could not be placed (runtime errors 39, 40).
bool Load_Pile_Section();

// What a section of type `type` (0 to 18) is called in a message, when its
// bending stiffness comes only from the moment-curvature pass of a pile
// analysis: concrete, prestressed and user-curve sections, whose input
// holds no modulus and inertia. Null for the types that give their EI in
// the input (elastic, elastic-plastic, steel) and for the micropile, which
// has no analysis either way.
const char* Stiffness_From_MPhi_Name(int type);

// The analyses and the property report of a section.
void Compute_Moment_Curvature(int& mode);
void Compute_Elastic_Section_MEI(int& section);
void Compute_Elastic_Plastic_Section(int& section);
// The capacities of nodes 1 to n of every elastic-plastic section, cleared
// and set again for the nodes as they now lie in the node map (a shorter
// pile lays them out anew).
void Set_Elastic_Plastic_Node_Capacities(int n);
void Convert_User_MPhi_Curves();
// "Dimensions and Properties" block of the section types that have one,
// the elastoplastic note that follows the confined-concrete values of a
// drilled shaft, and the table of bar positions.
void Write_Section_Properties();
void Write_ElastoPlastic_Note();
void Write_Rebar_Table();

} // namespace quarn
