// The moment-curvature analysis of the current section over its thrusts
// (Compute_Moment_Curvature, declared with the section driver), and what it
// leaves to the factored capacities and the equivalent elastoplastic fit.
#pragma once

#include "common/error_numbers.hpp"

namespace quarn {

// Strain of the extreme compression fibre at which the nominal moment
// capacity of a section with concrete is read.
constexpr double kNominalMomentStrain = 0.003;

// The equivalent elastoplastic fit of the curve of thrust k, with its
// report part. Called only for a curve of at least two points with a yield
// point (the first cracked point of prestressed sections).
void Compute_ElastoPlastic_Fit(int k);
// Its plot records and its four points into the shared tables of section s,
// in place of the computed curve.
void Store_ElastoPlastic_Curve(int s, int k);
// The notes and the table of factored moment capacities of a section with
// concrete, after its nominal capacities; the nominal capacity table and
// notes of a steel section.
void Write_Factored_Moment_Capacities();
void Write_Steel_Nominal_Capacities();

} // namespace quarn
