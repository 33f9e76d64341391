// Axial force and bending moment of the section at a trial state: the
// stress models run in the order the section's kind sets, their stresses
// times the slice areas are summed material by material, and the material
// moments are taken about mid-depth (positive for compression above it).
#pragma once

namespace quarn {

// Total_Axial_Force (compression positive) of the section bent to
// MPhi_Curvature(i_MPhi_Point, i_MPhi_Thrust) about neutral-axis depth
// na_depth below the compression edge; leaves the slice stresses and
// forces of every material of the kind. A kind outside 1 to 17 computes
// nothing.
void Compute_Axial_Thrust_Force(double na_depth);
// Total_Axial_Force at m trial depths (1 to kMaxForceDepths) of the current
// point into totals[0..m-1], bit for bit as m calls of
// Compute_Axial_Thrust_Force in that order give them, and the slice state
// as the last call leaves it (b_Bar_Stress_Above_Limit raised if any call
// raised it). Sections of bars in unconfined concrete evaluate the depths
// side by side in one pass over the slices; every other kind makes the
// calls.
constexpr int kMaxForceDepths = 3;
void Compute_Axial_Thrust_Forces(const double* depths, int m, double* totals);

// The same for the slice strains as they stand in SliceStrain.
void Compute_Section_Forces();

// Material forces, each one pass over its slices.
void Compute_Concrete_Force();            // confined and cover concrete
void Compute_Rebar_Force();
void Compute_Casing_Force();
void Compute_Core_Force();
void Compute_Concrete_Force_Inside_Core();

// Material moments from the stresses and forces of the last
// Compute_Axial_Thrust_Force.
void Compute_Concrete_Moment();
void Compute_Concrete_Moment_Parts();     // confined and cover concrete
void Compute_Concrete_Core_Moment();      // concrete filling a core
void Compute_Rebar_Moment();
void Compute_Core_Moment();
void Compute_Casing_Moment();
void Compute_HPile_Moment();
void Compute_Steel_Pipe_Moment();

// The moment of the section: the material moments cleared, those of the
// section's kind computed and summed in the kind's order (concrete, bars,
// casing, core, core fill, H shape as the kind has them). A kind outside
// 1 to 17 gives 0 and `known` false.
double fn_SectionMaterialMoment(bool& known);

} // namespace quarn
