// Random piles for the property tests: what a pile is (held in US customary
// units), the input file that describes it in either unit system, and the
// generators of its families.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include <rapidcheck.h>

namespace quarn::test {

enum class SectionKind { Elastic, ElasticPlastic, SteelPipe, DrilledShaft };

// One pile section; lengths in ft, dimensions in in, stresses in psi.
struct PileSection {
    SectionKind kind = SectionKind::Elastic;
    double length = 40.0;
    double diameter = 24.0;
    double wall = 0.5;            // pipes (elastic, elastic-plastic, steel)
    double E = 29.0e6;
    double fy = 36000.0;          // steel pipe
    double plastic_moment = 0.0;  // elastic-plastic, in-lb
    double fc = 4000.0;           // drilled shaft
    int bars = 8;                 // drilled shaft, #8 bars
};

// p-y model codes the generators use; any other code of the input file
// takes its values from the layer's `row`.
enum class SoilModel { SoftClay = 1, StiffClay = 4, Sand = 6, ApiSand = 7, ElasticSubgrade = 16 };

// A value of a layer's row in US customary units and the factor that
// gives it in SI.
struct RowValue {
    double us = 0.0;
    double si_factor = 1.0;
    bool whole = false;  // a code or a type, written as a whole number
};

// SI factors of the rows' values, from the exact foot, inch and pound-force.
constexpr double kSIPcf = 4.4482216152605e-3 / (0.3048 * 0.3048 * 0.3048);  // pcf -> kN/m^3
constexpr double kSIPsf = 4.4482216152605e-3 / (0.3048 * 0.3048);           // psf -> kPa
constexpr double kSIPsi = 4.4482216152605e-3 / (0.0254 * 0.0254);           // psi -> kPa
constexpr double kSIPci = 4.4482216152605e-3 / (0.0254 * 0.0254 * 0.0254);  // pci -> kN/m^3

// One soil layer, depths in ft below the head; unit weight in pcf, cohesion
// in psf, friction angle in degrees, k in pci; the values at its top and
// bottom.
struct SoilLayer {
    SoilModel model = SoilModel::ElasticSubgrade;
    double top = 0.0, bottom = 0.0;
    double gamma[2] = {110.0, 110.0};
    double cohesion[2] = {1000.0, 1000.0};
    double phi[2] = {32.0, 32.0};
    double k[2] = {100.0, 100.0};
    double eps50 = 0.0;  // clays' strain at half strength; 0: the model's default by cohesion
    std::vector<RowValue> row;  // the values of both rows of any other model, in input order
};

// A load case: the head condition 1 to 5 with its two values (lb, in-lb,
// in, rad, in-lb/rad) and the thrust (lb).
struct PileCase {
    int condition = 1;
    double v1 = 0.0, v2 = 0.0, thrust = 0.0;
};

// A curve through (0, 0) and the given points, x increasing: deflection
// (in) against force (lb) at the tip, or rotation against moment (in-lb).
struct TipCurve {
    std::vector<double> x, value;
};

struct Pile {
    bool si = false;
    int increments = 100;
    std::vector<PileSection> sections;
    std::vector<SoilLayer> layers;      // the first layer's top is the ground
    std::vector<PileCase> cases;
    TipCurve tip_shear, tip_moment;     // empty: not used
    std::vector<double> load_depth, load;  // distributed load (ft, lb/in); empty: none
    bool computed_stiffness = true;     // the moment-curvature pass (ComputeEIOnly NO)
    double deflection_limit = 100.0;    // in
    double tolerance = 1.0e-5;          // the iteration's convergence tolerance, in
    int iterations = 300;               // its limit
    double pushover_to = 0.0;           // in; above 0: a pushover of both heads to it, in 3 steps
    double side_resistance = 0.0;       // psi, uniform from the ground to the tip; 0: none
    double soil_movement = 0.0;         // in, the same at every depth; 0: none

    double Length() const;
};

// The input file of the pile in its unit system (SI values converted from
// the US ones).
std::string Deck(const Pile& p);

// A pile of any section kind in 1 to 3 layers, 1 to 3 load cases of any
// head condition, with or without thrust, tip springs and a distributed
// load, at 40 to 200 increments, in either unit system. The environment's
// QUARN_PROPERTY_TOLERANCE (in) replaces the default convergence tolerance
// and allows 1,000 iterations: a long run sets it tight to look past where
// the iteration stops.
rc::Gen<Pile> Any_Pile();

// A linear pile: elastic sections in elastic subgrade, linear tip springs of
// either sign, one load case.
rc::Gen<Pile> Linear_Pile();

// An integer from lo to hi, drawn evenly whatever the size RapidCheck has
// reached, and shrinking towards lo.
rc::Gen<int> Uniform(int lo, int hi);

// The pile with its ground and layer boundaries moved to the nearest node.
Pile On_Nodes(Pile p);

// What a failure prints: the input file.
void showValue(const Pile& p, std::ostream& os);

} // namespace quarn::test
