// Steel of the section for the slice strains of a trial state: the bars or
// strands by their material, the bars of confined sections with optional
// strain hardening, the steel core, the H shape and the casing or pipe
// wall. Each routine zeroes its whole stress array first; a slice without
// steel keeps stress 0. They raise b_Steel_Yielded and
// b_Bar_Stress_Above_Limit, never clear them, and allocate nothing.
#pragma once

#include "common/cable_sizes.hpp"

namespace quarn {

// Bars of confined sections (kinds 12, 13): elastic-perfectly plastic, or
// Park's strain-hardening curve.
void Compute_Rebar_Strain_Hardening_Stresses();
// Bars or strands of every other concrete section, by i_Material_Kind.
void Compute_Steel_Slice_Stresses();
// Steel core (pipe insert) over its slices, into SteelSliceStress.
void Compute_Steel_Part1_Stresses();
// H shape over its slices, into SteelSliceStress.
void Compute_Steel_Part2_Stresses();
// Casing or pipe wall, into CasingSliceStress.
void Compute_Steel_Part3_Stresses();

// The uniform strain at which the strands or special bars of the current
// section (material kinds 4 to 10) carry `force` in all by their own
// stress law (force in kips or kN: the law's stresses times the slice
// areas). False when no strain gives it (no strands, or a force beyond
// their strength).
bool Strand_Strain_At_Force(double force, double& strain);
// Their force at one uniform strain (0 without strands).
double Strand_Force_At_Strain(double strain);

// Compute_Steel_Slice_Stresses, then the bar forces and their sum in slice
// order into Force_Rebar as Compute_Rebar_Force gives them; plain bars
// take both in one pass over the slices that hold bars.
void Compute_Steel_Slice_Stresses_And_Rebar_Force();

// Plain bars at m trial depths of the current point (1 to
// kMaxForceDepths) at once, as m calls of Compute_Slice_Strains and
// Compute_Steel_Slice_Stresses_And_Rebar_Force in that order give them:
// the force of depth j into forces[j]; the bar stresses, forces,
// Force_Rebar and b_Steel_Yielded as the last call leaves them (the
// caller clears b_Steel_Yielded first); b_Bar_Stress_Above_Limit raised if
// any depth raises it. The slice strains are not written. Only for plain
// bars with a yield stress of 0 or more whose every other slice has bar
// area +0 (Plain_Rebar_Batch_Applies, which finds the slices with bars:
// call it first, with the slice state as the computation will see it).
bool Plain_Rebar_Batch_Applies();
void Compute_Rebar_Forces_At_Depths(const double* depths, int m, double* forces);
// Strand and bar kinds that take their properties from an index: the
// yield stress (ksi) of the deformed bar of a grade, and the modulus and
// rupture stress of the carbon-fibre cable of a size (ksi in US customary
// sections, kPa in SI; both 0 for an index outside 0 to 10).
double fn_DeformedBarYield(int grade);
void Get_Cable_Properties(int size, bool si, double& modulus, double& rupture);

// The grade or size index of the current section's bars of kinds 9 and
// 10, from the catalogue size code of its first strand: deformed-bar grades
// count from 1, cable sizes from 0.
int fn_StrandIndex();

} // namespace quarn
