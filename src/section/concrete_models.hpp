// Concrete of the section: its derived parameters (elastic modulus,
// modulus of rupture, strain at peak stress, cracking strain, bar stress
// limit), the slice strains of a trial state, and the four concrete stress
// models (unconfined, cover, confined core, concrete filling a core). The
// stress models run inside the neutral-axis iteration: they work in place
// on the fixed slice arrays and allocate nothing.
#pragma once

#include "section/section_forces.hpp"

namespace quarn {

// Parameters of the section's concrete from f'c; model 1 is a section
// without concrete. Fc, Rebar_Fy and Rebar_Es are left exactly as they were.
void Compute_Mander_Park_Parameters(const int& concrete_model);

// SliceStrain(i) = (na_depth - SliceCentroidY(i)) * curvature.
void Compute_Slice_Strains(double curvature, double na_depth);

// The section's concrete into SliceConcreteStress (model 2: parabola to the
// peak, straight line to 0.85 f'c at 0.0038, crushed beyond; tension up to
// the modulus of rupture); model 1 gives all zeros. Sets b_Section_Cracked.
void Compute_Concrete_Slice_Stresses();
// The same, with the slice forces into SliceConcreteForce and their sum in
// slice order into Force_Concrete, in the one pass.
void Compute_Concrete_Slice_Stresses_And_Forces();
// The unconfined concrete of the current point at m trial depths (1 to
// kMaxForceDepths) at once, as m calls of Compute_Slice_Strains and
// Compute_Concrete_Slice_Stresses_And_Forces in that order give it: the
// force of depth j into forces[j]; the slice strains, stresses, forces,
// Force_Concrete, b_Section_Cracked and the tension-fibre strain as the
// last call leaves them. Only for model 2 with a positive peak strain, a
// positive curvature, finite depths and slice centroids top down
// (Unconfined_Concrete_Batch_Applies).
bool Unconfined_Concrete_Batch_Applies(const double* depths, int m);
void Compute_Concrete_Forces_At_Depths(const double* depths, int m, double* forces);
// The cover of a confined section into CoverConcreteStress, by model 2.
void Compute_Plain_Concrete_Stresses();
// The confined core into ConfinedConcreteStress, by Mander's curve.
void Compute_Confined_Concrete_Stresses();
// The concrete filling a core into InsideCoreConcreteStress.
void Compute_Concrete_Slice_Stresses_Exp();

} // namespace quarn
