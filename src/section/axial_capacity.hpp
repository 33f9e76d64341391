// Nominal axial capacities of reinforced-concrete, cased and steel
// sections, and the concrete values that set the cracking load: written on
// the report after the section's property block.
#pragma once

namespace quarn {

// Total_Bar_Area and Nom_Axial_Compression by the section's kind, with the
// "Axial Structural Capacities:" lines.
void Compute_Axial_Structural_Capacity();

// Fr_Concrete, Ec_Concrete, Eps_Peak and Eps_Cracking from f'c, then
// Tension_Cracking_Load and Nom_Axial_Tension by kind, with their lines.
void Compute_Axial_Tensile_Capacity();

} // namespace quarn
