// Concrete confined by spirals or hoops (Mander's model): the effective
// lateral confining stress, the confined strength and strains, and the
// exponent of the confined curve, written on the report.
#pragma once

namespace quarn {

// For a confined rectangular pile or drilled shaft (section types 0 and 1):
// Confined_Peak_Stress, Confined_Peak_Strain, Confined_Ultimate_Strain,
// Mander_r, and the strain-hardening values of the longitudinal bars.
void Compute_Confined_Concrete_Properties();

// Mander's confined strength f'cc for f'c and an effective lateral
// confining stress f'l, in the same stress unit.
double fn_ConfinedStrength(double fc, double fl);

} // namespace quarn
