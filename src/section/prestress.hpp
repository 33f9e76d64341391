// Prestressed sections: the strains that the prestressing force after
// losses leaves in the concrete and the strands, the axial capacities that
// follow, and once per section the report block with the capacity
// estimates of the PCI equations.
#pragma once

#include "common/error_numbers.hpp"

namespace quarn {

// Prestress_Strain, Initial_Steel_Strain, Prestress_Steel_Area and the
// capacities Nom_Axial_Compression, Nom_Axial_Tension and
// Tension_Cracking_Load from the slice areas; raises runtime error 14 or 15
// for a section without concrete or without strands (the caller tests
// Failed()).
void Calc_Bending_Strains_Due_To_Prestressing();

} // namespace quarn
