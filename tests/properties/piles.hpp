// Random piles for the property tests: what a pile is (held in US customary
// units), the input file that describes it in either unit system, and the
// generators of its families.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include <rapidcheck.h>

namespace quarn::test {

enum class SectionKind {
    Elastic,         // a pipe of constant EI
    Tapered,         // an elastic pipe whose diameter changes from top to bottom
    ElasticPlastic,  // an elastic pipe with a plastic moment
    SteelPipe,
    DrilledShaft,    // round reinforced concrete
    CasedShaft,      // a drilled shaft in a permanent steel casing
    Prestressed,     // round, square or octagonal prestressed concrete
    HPile,           // a steel H pile, either axis
    Rolled,          // a rolled wide-flange shape of the steel tables, either axis
    UserCurve        // moment against curvature given by the user
};

// One pile section; lengths in ft, dimensions in in, stresses in psi.
struct PileSection {
    SectionKind kind = SectionKind::Elastic;
    double length = 40.0;
    double diameter = 24.0;       // also the width of a square or octagonal pile, an H pile's flange
    double bottom_diameter = 0.0; // tapered: at the bottom
    double wall = 0.5;            // pipes (elastic, elastic-plastic, steel) and casings
    double E = 29.0e6;
    double fy = 36000.0;          // steel
    double plastic_moment = 0.0;  // elastic-plastic, in-lb
    double fc = 4000.0;           // concrete
    int bars = 8;                 // drilled shaft, #8 bars
    // Concrete: a tensile strength given (psi) and the moment left to fall
    // where it cracks; 0: the default strength, the fall evened out.
    double tensile_strength = 0.0;
    int shape = 0;                // prestressed: 5 round, 7 square, 9 octagonal
    int strands = 8;              // prestressed: 0.5-in 270-ksi strands
    bool weak_axis = false;       // H piles and rolled shapes
    double depth = 0.0, flange = 0.0, web = 0.0;           // H and rolled: depth, flange and web thickness
    double area = 0.0, inertia = 0.0, plastic_modulus = 0.0;  // rolled, about the axis bent
    std::vector<double> curve_moment, curve_curvature;     // user curve (in-lb, rad/in)

    // The width the soil meets at a fraction t (0 top, 1 bottom) of the
    // section.
    double Width(double t) const;
    // Whether its moment curve has a top: every kind but the elastic ones.
    bool Has_Capacity() const;
};

// p-y model codes.
enum class SoilModel {
    SoftClay = 1, SoftClayJ = 2, StiffClayFreeWater = 3, StiffClay = 4, StiffClayK = 5, Sand = 6, ApiSand = 7,
    LiquefiedSand = 8, HybridLiquefiedSand = 9, WeakRock = 10, VuggyLimestone = 11, Piedmont = 12,
    MassiveRock = 13, Loess = 14, CementedSilt = 15, ElasticSubgrade = 16, UserPy = 17
};

// Whether a model's curves take the clays' default strain, stepping with the
// cohesion.
bool Clay_Like(SoilModel m);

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
// in psf, friction angle in degrees, k in pci, strengths and moduli in psi;
// the values at its top and bottom.
struct SoilLayer {
    SoilModel model = SoilModel::ElasticSubgrade;
    double top = 0.0, bottom = 0.0;
    double gamma[2] = {110.0, 110.0};
    double cohesion[2] = {1000.0, 1000.0};
    double phi[2] = {32.0, 32.0};
    double k[2] = {100.0, 100.0};
    double eps50 = 0.0;  // clays' strain at half strength; 0: the model's default by cohesion
    // Rocks, loess, Piedmont soil and hybrid liquefied sand: qu, UCS, a
    // cone's qc (psi) or a blow count, at the top and the bottom.
    double strength[2] = {0.0, 0.0};
    double J = 0.5;                       // soft clay with a J
    double rock_modulus = 0.0;            // weak rock's Eir, massive rock's intact modulus (psi)
    double rqd = 50.0, krm = 5e-4;        // weak rock
    int rock_type = 50;                   // massive rock: 43 to 71 give the Hoek-Brown mi directly
    double poisson = 0.25, gsi = 50.0;    // massive rock
    int test_type = 1;                    // Piedmont: SPT, CPT, DMT or PMT
    double piedmont[4] = {20.0, 800.0, 4000.0, 2000.0};  // N60, qc, dilatometer and pressuremeter moduli (psi)
    std::vector<double> py_y, py_p;       // user p-y curve (in, lb/in), the same at both ends
    std::vector<RowValue> row;  // given: the values of both rows, in input order, in place of those above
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

// An LRFD load: its category (1 to 13), shear (lb), moment (in-lb) and
// axial load (lb), unfactored.
struct LrfdLoad {
    int category = 1;
    double shear = 0.0, moment = 0.0, axial = 0.0;
};

// The analysis modes a pile may ask for; all off by default.
struct Modes {
    // The pile-head stiffness matrix at given displacements: levels per
    // half (0: none), rising in equal steps to the largest head deflection
    // (in) and rotation (rad).
    int kmatrix_levels = 0;
    double kmatrix_deflection = 0.0, kmatrix_rotation = 0.0;
    // A buckling analysis: trials (0: none) from the smallest to the largest
    // thrust (lb) under the head condition 0 (shear and moment), 1 (shear
    // and slope) or 2 (shear and rotational stiffness) and its two values.
    int buckling_steps = 0, buckling_condition = 0;
    double buckling_shear = 0.0, buckling_value2 = 0.0, buckling_min = 0.0, buckling_max = 0.0;
    // LRFD: the loads and each combination's 13 load factors (resistance
    // factors 1), in place of the load cases; empty: no LRFD.
    std::vector<LrfdLoad> lrfd_loads;
    std::vector<std::vector<double>> lrfd_factors;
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
    std::vector<double> movement_depth, movement;  // a soil-movement profile (ft, in) in its place
    double slope = 0.0, batter = 0.0;   // degrees: the ground's slope and the pile's batter
    int cycles = 0;                     // cyclic loading of so many cycles; 0: static loading
    Modes modes;                        // the analysis modes run after the load cases
    std::vector<double> printed_depths;  // ft below the head where p-y curves are printed; empty: none

    double Length() const;
    // The width the soil meets at depth x (in) below the head.
    double Width_At(double x) const;
};

// The input file of the pile in its unit system (SI values converted from
// the US ones).
std::string Deck(const Pile& p);

// A pile of 1 to 3 sections of any family and sizes in 1 to 3 layers of any
// p-y model, 1 to 3 load cases of any head condition under compression,
// tension or no thrust, with or without tip springs, a distributed load,
// side resistance, soil movement, a sloping ground or a batter, at 40 to
// 200 increments, in either unit system. The environment's
// QUARN_PROPERTY_TOLERANCE (in) replaces the default convergence tolerance
// and allows 1,000 iterations: a long run sets it tight to look past where
// the iteration stops.
rc::Gen<Pile> Any_Pile();

// A linear pile: elastic sections in elastic subgrade, linear tip springs of
// either sign, one load case.
rc::Gen<Pile> Linear_Pile();

// A pile of Any_Pile's with the pile-head stiffness matrix at given
// displacements, of 1 to 3 levels a half; no pushover and no distributed
// load (the matrix's runs carry none).
rc::Gen<Pile> Stiffness_Pile();

// One elastic pipe in one elastic subgrade of one modulus from the head
// down, no tip springs and no thrust, meshed so that beta h (beta the
// beam-on-elastic-subgrade's (k b / 4 EI)^(1/4)) lies between 0.03 and
// 0.3, with the stiffness matrix at given displacements.
rc::Gen<Pile> Uniform_Linear_Pile();

// A pile of Any_Pile's in an LRFD run: 1 to 3 loads of any category, 1 to
// 3 combinations of any load factors and resistance factors 1; its load
// cases are the combinations' factored loads (Factored_Case), which the
// LRFD run does not read. No pushover, distributed load or side resistance.
rc::Gen<Pile> Lrfd_Pile();

// An elastic pile in 1 to 3 layers of soft clay and stiff clay without free
// water, every value drawn continuously and the strain at half strength
// given, with p-y curves printed at 1 to 5 depths in the soil: the piles
// whose printed curves are judged against their published laws.
rc::Gen<Pile> Clay_Curves_Pile();

// A steel pile of one section, a pipe, an H pile or a wide-flange shape
// bent about either axis, its sizes and yield stress drawn continuously,
// under one load case without thrust: the piles whose moment-curvature
// curves are judged against the elastic-plastic law of their plates. A
// wide-flange shape's area, inertia and plastic modulus are its plates'
// (no fillets), so that its law is known here exactly.
rc::Gen<Pile> Steel_Pile();

// An elastic pile in 2 or 3 layers, the first of soft clay or sand, those
// below of hybrid liquefied sand, blow counts and unit weights
// drawn continuously, with p-y curves printed at 1 to 5 depths below the
// first layer: the piles whose curves in US units and in SI are compared
// at the digits of the unit constants.
rc::Gen<Pile> Liquefied_Curves_Pile();

// An elastic pipe in 1 to 3 layers of API sand, static or cyclic, every
// value drawn continuously (k given, not defaulted), with p-y curves printed
// at 1 to 5 depths.
rc::Gen<Pile> Api_Sand_Curves_Pile();

// An elastic pipe in one layer of Reese sand, static or cyclic, every value
// drawn continuously (the friction angle varying across the layer, k
// given), with p-y curves printed at 1 to 5 depths.
rc::Gen<Pile> Reese_Sand_Curves_Pile();

// An elastic pipe in one layer of weak rock, its strength, initial modulus,
// RQD and strain factor k_rm drawn continuously, with p-y curves printed at
// 1 to 5 depths.
rc::Gen<Pile> Weak_Rock_Curves_Pile();

// A short pile of one section whose curve has a top, standing on a stiff
// tip moment spring (and often a tip shear spring) in soft elastic
// subgrade, under heavy head loads: the tip node bends as much as its
// neighbour and is cracked or yielded apart from it, so the tip's balance
// depends on which stiffness its row takes.
rc::Gen<Pile> Tip_Spring_Pile();

// One section of each family, and one layer of each p-y model: the
// generators Any_Pile draws from.
rc::Gen<PileSection> Any_Section(double D, double length);
rc::Gen<SoilLayer> Any_Layer(SoilModel model, double scale);

// An integer from lo to hi, drawn evenly whatever the size RapidCheck has
// reached, and shrinking towards lo.
rc::Gen<int> Uniform(int lo, int hi);

// The pile with its ground and layer boundaries moved to the nearest node.
Pile On_Nodes(Pile p);

// The pile's factored head loads of LRFD combination c (0-based) as a load
// case of head condition 1.
PileCase Factored_Case(const Pile& p, std::size_t c);

// What a failure prints: the input file.
void showValue(const Pile& p, std::ostream& os);

} // namespace quarn::test
