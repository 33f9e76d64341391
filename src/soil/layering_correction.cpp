// Layering correction: in layered soil the p-y curves of a layer take, in
// place of the depth below the ground, an equivalent depth at which the
// layer's own soil reaching up to the ground surface would have built up the
// same integral of ultimate lateral resistance as the real layers above it.
// Runs once per analysis, before the first load case; fills LayerF0Integral,
// LayerF1Integral and LayerEquivTopDepth and prints them.
#include "soil/layering_correction.hpp"
#include "common/error_numbers.hpp"
#include "common/message_box.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "common/error_state.hpp"
#include "common/fixed_array.hpp"
#include "common/model_keys.hpp"
#include "soil/py_dispatch.hpp"
#include "common/node_layers.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/pile_sections.hpp"
#include "common/report_primitives.hpp"
#include "common/soil_tables.hpp"
#include "common/unit_constants.hpp"
#include "common/unit_labels.hpp"
#include "soil/clay_models.hpp"
#include "soil/sand_resistance.hpp"
#include "soil/sand_tables.hpp"
#include "soil/soil_lookups.hpp"
#include "soil/soil_services.hpp"
#include "common/pile_properties.hpp"

namespace quarn {

namespace {

constexpr double kNoFriction = 1e-10;       // a friction angle below this was not given (degrees)
constexpr double kNoResistanceAbove = 1e-14;  // an F0 below this leaves the physical depth
// The walk down the layer's own soil goes by one centimetre.
constexpr double kWalkStepInches = 0.39370078740157477;
constexpr double kWalkStepMetres = 0.01;
// The walk stops at 10 km: a layer that has not matched the resistance above
// it by then (no strength, a friction angle of almost nothing) keeps its
// physical depth.
constexpr int kMaxWalkSteps = 1000000;
constexpr int kPanels = 100;                // Simpson panels of F1; 101 points

double Active_Coefficient(double phi) { return std::pow(std::tan(kPi / 4.0 - phi / 2.0), 2); }

// ---- equivalent depth -------------------------------------------------------

// Physical depth of the top of layer L below the ground surface.
double Physical_Depth(int L) { return Depth_From(Layers.XLayerTop(L), Layers.GroundSurfaceDepth); }

// The walk of every equivalent-depth routine: pu(z, d) of the layer's soil,
// d the depth of the flow-around term, summed by the trapezoid rule from the
// ground surface down until it matches F0 of the layer; the equivalent
// depth interpolated in the last step.
template <class Resistance>
void Walk_To_Equivalent_Depth(int L, const Resistance& pu) {
    const double F0 = Layers.LayerF0Integral(L);
    const double step = US_Run() ? kWalkStepInches : kWalkStepMetres;
    // Towards the end of the walk the flow-around term moves to the layer's
    // own physical depth.
    const double z_ref = std::max(Physical_Depth(L), 0.0);
    double S = -F0;
    double z_prev = 0.0;
    double p_prev = pu(0.0, 0.0);
    for (int k = 1; k <= kMaxWalkSteps; ++k) {
        const double z = k * step;
        const double d = k == 1 ? z : std::max(z, (1.0 - std::fabs(S) / F0) * z_ref);
        const double p = pu(z, d);
        const double S_prev = S;
        S += (p_prev + p) * step / 2.0;
        if (S >= 0.0) {
            Layers.LayerEquivTopDepth(L) = z_prev - (z - z_prev) * S_prev / (S - S_prev);
            return;
        }
        z_prev = z;
        p_prev = p;
    }
}

// Sets the physical depth; true when the layers above resisted something
// and the walk is to be made.
bool Start_Equivalent_Depth(int L) {
    Layers.LayerEquivTopDepth(L) = Physical_Depth(L);
    return std::fabs(Layers.LayerF0Integral(L)) > kNoResistanceAbove;
}

enum class FrictionSoil { ReeseSand, APISand, CementedSilt };

void Raise_No_Friction_Angle(int L, FrictionSoil soil) {
    const char* problem =
        soil == FrictionSoil::ReeseSand
            ? "Problem:  A negative or zero value was input for the friction angle for Reese sand criteria."
        : soil == FrictionSoil::APISand
            ? "Problem:  A negative or zero value was input for the friction angle for API Sand criteria."
            : "Problem:  A negative or zero value was input for the friction angle for a silt.";
    for (OutputUnit* u : {&Unit8, &Unit6}) {
        u->Line(Input_Error_Title(kInputErrorSiltFriction));
        u->End_Line();
        u->Line(problem);
        u->Line("          Layer = ", I(L, 10));
        u->End_Line();
        u->Line("Solution:  Please revise and correct the input data. ");
        if (soil == FrictionSoil::CementedSilt)
            u->Line("Both cohesion and friction angle must be non-zero for the cemented silt soil.");
    }
    // Each criterion stops with the code and number it always had.
    switch (soil) {
    case FrictionSoil::ReeseSand: Stop_On_Input_Error(kInputErrorSandFriction); break;
    case FrictionSoil::APISand: Stop_On_Input_Error(kInputErrorAPISandFriction); break;
    case FrictionSoil::CementedSilt: Stop_On_Input_Error(kInputErrorSiltFriction); break;
    }
}

// Friction angle of layer L in degrees: its top row's, else its bottom
// row's; input error 10 (and a negative result) when neither was given.
double Layer_Friction_Angle(int L, FrictionSoil soil) {
    const double top = Strength.LayerFrictionAngle(2 * L - 1);
    if (top >= kNoFriction) return top;
    const double bottom = Strength.LayerFrictionAngle(2 * L);
    if (bottom >= kNoFriction) return bottom;
    Raise_No_Friction_Angle(L, soil);
    return -1.0;
}

// Soil values of the walk, taken once at the layer's top: the average
// effective unit weight down to it and the pile width there.
struct TopValues {
    double gamma = 0.0, b = 0.0;
};

bool Top_Values(int L, TopValues& v) {
    v.gamma = fn_AvgUnitWeightToDepth(Layers.XLayerTop(L));
    if (Failed()) return false;
    Compute_Pile_Properties_At_Depth(Layers.XLayerTop(L));
    v.b = PileAtX.PileWidthAtX;
    return true;
}

// ---- F1 ---------------------------------------------------------------------

// F1 of layer L with the shallow terms from equivalent depth a and the deep
// terms from physical depth z0 at the layer's top.
void Integrate_Layer(int L, double a, double z0) {
    const double top = Layers.XLayerTop(L);
    const double dx = (std::min(Sections.PileLength, Layers.XLayerBottom(L)) - top) / kPanels;
    if (Layers.GroundSurfaceDepth < 0.0 && dx < 0.0)
        Unit8.Line("An error has occurred in the computation of F1 DeltaX in the layering computations");
    const PYModel* m = Layer_PY_Model(L);

    double pu[kPanels + 1];
    for (int i = 0; i <= kPanels; ++i) {
        UltimatePoint q;
        q.i = i;
        q.x = top + i * dx;
        q.z = a + i * dx;
        q.g = z0 + i * dx;
        Compute_Pile_Properties_At_Depth(q.x < 0.0 ? 0.0 : q.x);
        q.b = PileAtX.PileWidthAtX;
        q.gamma = fn_AvgUnitWeightToDepth(q.x);
        if (Failed()) return;
        // Rock, Piedmont residual soil, elastic subgrade, frozen soil: 0.
        pu[i] = m != nullptr && m->ultimate != nullptr ? m->ultimate(L, q) : 0.0;
        if (Failed()) return;
    }
    double odd = 0.0, even = 0.0;
    for (int i = 1; i < kPanels; i += 2) odd += pu[i];
    for (int i = 2; i < kPanels; i += 2) even += pu[i];
    Layers.LayerF1Integral(L) = (dx / 3.0) * (pu[0] + pu[kPanels] + 4.0 * odd + 2.0 * even);
}

// ---- the printed table ------------------------------------------------------

void Write_Layering_Table(const Array<bool, kMaxLayerEntries>& same_type,
                          const Array<bool, kMaxLayerEntries>& below_rock) {
    const SoilLayerTable& t = Layers;
    const bool us = US_Run();
    const double length_scale = us ? kInchesPerFoot : 1.0;
    Write_Section_Heading("Layering Correction Equivalent Depths of Soil & Rock Layers");
    Unit6.Line("         Top of    Equivalent                                                ");
    Unit6.Line("          Layer     Top Depth  Same Layer  Layer is        F0          F1    ");
    Unit6.Line("Layer     Below       Below      Type As    Rock or     Integral    Integral ");
    Unit6.Line(" No.    Pile Head   Grnd Surf     Layer     is Below    for Layer   for Layer");
    if (us)
        Unit6.Line("           ft          ft         Above    Rock Layer      lbs         lbs   ");
    else
        Unit6.Line("         meters      meters       Above    Rock Layer      kN          kN    ");
    Unit6.Line("-----  ----------  ----------  ----------  ----------  ----------  ----------");
    const int n = t.i_Number_of_Layers;
    for (int L = 1; L <= n; ++L) {
        Write_Integer_In_Width(L, 3);
        Write_PY_Row_Prefix(4);
        Write_Real_In_Width(t.XLayerTop(L) / length_scale, 10);
        Write_PY_Row_Prefix(2);
        Write_Real_In_Width(t.LayerEquivTopDepth(L) / length_scale, 10);
        Write_PY_Row_Prefix(2);
        if (L == 1)
            Unit6.Put("    N.A.  ");
        else
            Unit6.Put(same_type(L) ? "    Yes   " : "    No    ");
        Write_PY_Row_Prefix(2);
        if (below_rock(L)) {
            Unit6.Put("    Yes   ", "  ", "    N.A.    ", "  ", "    N.A.    ");
            Write_Blank_Line();
            continue;
        }
        Unit6.Put("    No      ");
        Write_Real_In_Width(t.LayerF0Integral(L), 10);
        Write_PY_Row_Prefix(2);
        if (L == n)
            Unit6.Put("    N.A.  ");
        else
            Write_Real_In_Width(t.LayerF1Integral(L), 10);
        Write_Blank_Line();
    }
    Unit6.End_Line();
    Unit6.Line("Notes: The F0 integral of Layer n+1 equals the sum of the F0 and F1 integrals ");
    Unit6.Line("       for Layer n. Layering correction equivalent depths are computed only ");
    Unit6.Line("       for soil types with both shallow-depth and deep-depth expressions for ");
    Unit6.Line("       peak lateral load transfer. These soil types are soft and stiff clays, ");
    Unit6.Line("       non-liquefied sands, and cemented c-phi soil. ");
    Unit6.End_Line();
    Unit6.End_Line();
}

// Carries F0 past layer L, which has its F1.
void Carry_F0(int L) {
    if (L < kMaxLayerEntries) Layers.LayerF0Integral(L + 1) = Layers.LayerF0Integral(L) + Layers.LayerF1Integral(L);
}

} // namespace

// ---- equivalent-depth routines -----------------------------------------------

namespace {

void Equiv_Depth_Soft_Clay(int L, bool fixed_J) {
    if (!Start_Equivalent_Depth(L)) return;
    TopValues v;
    if (!Top_Values(L, v)) return;
    const double c = Strength.LayerCohesion(2 * L - 1);
    double J = DefaultJFactor;
    if (!fixed_J) {
        J = fn_SoilCol7AtDepth(Layers.XLayerTop(L));
        if (J <= 0.0) J = DefaultJFactor;
    }
    const double b = v.b, gamma = v.gamma;
    if (!Opt.b_Cyclic_Loading) {
        Walk_To_Equivalent_Depth(L, [&](double z, double) { return Soft_Clay_Form(c, b, gamma, z, J); });
        return;
    }
    const double x_r = 6.0 * c * b / (gamma * b + J * c);
    Walk_To_Equivalent_Depth(
        L, [&](double z, double) { return Cyclic_Soft_Clay(Soft_Clay_Form(c, b, gamma, z, J), z, x_r); });
}

} // namespace

void Compute_Equiv_Depth_Soft_Clay(int L) { Equiv_Depth_Soft_Clay(L, true); }
void Compute_Equiv_Depth_Soft_Clay_J(int L) { Equiv_Depth_Soft_Clay(L, false); }

void Compute_Equiv_Depth_Stiff_Clay_Water(int L) {
    if (!Start_Equivalent_Depth(L)) return;
    TopValues v;
    if (!Top_Values(L, v)) return;
    const double c_avg = fn_AvgSoilCol2ToDepth(Layers.XLayerTop(L));
    if (Failed()) return;
    const double c_top = Strength.LayerCohesion(2 * L - 1);
    const double b = v.b, gamma = v.gamma;
    const bool cyclic = Opt.b_Cyclic_Loading;
    Walk_To_Equivalent_Depth(L, [&](double z, double) {
        return Stiff_Clay_Water_Resistance(c_avg, c_top, gamma, z, b, cyclic, StiffClayRoot::Rounded).pu;
    });
}

void Compute_Equiv_Depth_Stiff_Clay_No_Water(int L) {
    if (!Start_Equivalent_Depth(L)) return;
    TopValues v;
    if (!Top_Values(L, v)) return;
    const double c = Strength.LayerCohesion(2 * L - 1);
    const double b = v.b, gamma = v.gamma;
    Walk_To_Equivalent_Depth(L, [&](double z, double) { return Soft_Clay_Form(c, b, gamma, z, 0.5); });
}

void Compute_Equiv_Depth_Reese_Sand(int L) {
    if (!Start_Equivalent_Depth(L)) return;
    const double phi_deg = Layer_Friction_Angle(L, FrictionSoil::ReeseSand);
    if (Failed()) return;
    TopValues v;
    if (!Top_Values(L, v)) return;
    const double phi = phi_deg * kRadiansPerDegree;
    const double Ka = Active_Coefficient(phi);
    const double b = v.b, gamma = v.gamma;
    const bool cyclic = Opt.b_Cyclic_Loading;
    Walk_To_Equivalent_Depth(L, [&](double z, double d) {
        double A = 0.0, B = 0.0;
        Compute_Sand_AB_Coefficients(z, b, cyclic, A, B);
        return A * std::min(Sand_Shallow_Resistance(gamma, z, b, phi, Ka, 1.0, 1.0),
                            Sand_Deep_Resistance(gamma, d, b, phi));
    });
}

void Compute_Equiv_Depth_API_Sand(int L) {
    if (!Start_Equivalent_Depth(L)) return;
    const double phi_deg = Layer_Friction_Angle(L, FrictionSoil::APISand);
    if (Failed()) return;
    TopValues v;
    if (!Top_Values(L, v)) return;
    const WedgeCoefficients w = Wedge_Coefficients(phi_deg);
    const double b = v.b, gamma = v.gamma;
    const bool cyclic = Opt.b_Cyclic_Loading;
    Walk_To_Equivalent_Depth(L, [&](double z, double d) {
        const double A = cyclic ? 0.9 : std::max(0.9, 3.0 - 0.8 * z / b);
        return A * std::min((w.C1 * z + w.C2 * b) * gamma * z, w.C3 * b * gamma * d);
    });
}

void Compute_Equiv_Depth_Cemented_Silt(int L) {
    if (!Start_Equivalent_Depth(L)) return;
    const double phi_deg = Layer_Friction_Angle(L, FrictionSoil::CementedSilt);
    if (Failed()) return;
    TopValues v;
    if (!Top_Values(L, v)) return;
    const WedgeCoefficients w = Wedge_Coefficients(phi_deg);
    const double b = v.b, gamma = v.gamma;
    Walk_To_Equivalent_Depth(L, [&](double z, double d) {
        return Silt_A(z, b) * std::min((w.C1 * z + w.C2 * b) * gamma * z, w.C3 * b * gamma * d);
    });
}

// ---- integrals -----------------------------------------------------------------

void Compute_F1(int L) {
    Integrate_Layer(L, Layers.LayerEquivTopDepth(L), Physical_Depth(L));
}

void Compute_F1_First_Layer() {
    const double z0 = Layers.GroundSurfaceDepth < 0.0 ? 0.0 : Physical_Depth(1);
    Integrate_Layer(1, 0.0, z0);
}

// ---- the driver ----------------------------------------------------------------

void Compute_Layering_Corrections() {
    SoilLayerTable& t = Layers;
    Unit8.Line("Starting computations of layering depth corrections");
    Unit8.End_Line();

    const int n = t.i_Number_of_Layers;
    assert(n <= kMaxSoilLayers);
    // One layer has nothing above it; a profile without layers has nothing
    // to correct (and no layer 1 whose integral could be taken).
    if (n <= 1) {
        t.LayerEquivTopDepth(1) = 0.0;
        return;
    }

    for (int L = 2; L <= n; ++L) t.LayerEquivTopDepth(L) = Physical_Depth(L);
    Array<bool, kMaxLayerEntries> same_type;   // same key as the layer above
    Array<bool, kMaxLayerEntries> below_rock;  // the first rock-like layer or below it
    for (int L = 1; L <= kMaxLayerEntries; ++L) {
        t.LayerF0Integral(L) = t.LayerF1Integral(L) = 0.0;
        same_type(L) = below_rock(L) = false;
    }

    for (int L = 1; L <= n; ++L) {
        const PYModel* m = Layer_PY_Model(L);
        if (m == nullptr || !m->ends_correction) continue;
        for (int k = L; k <= n; ++k) below_rock(k) = true;
        break;
    }

    t.LayerF0Integral(1) = 0.0;
    Compute_F1_First_Layer();
    if (Failed()) return;
    t.LayerF0Integral(2) = t.LayerF1Integral(1);

    for (int L = 2; L <= n; ++L) {
        // Without the option every layer keeps the physical depth set above.
        if (!Opt.b_Layering_Correction) return;
        if (below_rock(L) || !Depth_Above(t.XLayerTop(L), Sections.PileLength)) continue;
        const bool last = L == n;
        if (t.i_SoilLayer_py_Type(L) == t.i_SoilLayer_py_Type(L - 1)) {
            same_type(L) = true;
            if (!Opt.b_Same_Soil_Type) {
                // The layer continues the one above.
                t.LayerEquivTopDepth(L) = t.LayerEquivTopDepth(L - 1) + (t.XLayerBottom(L - 1) - t.XLayerTop(L - 1));
                if (!last) {
                    Compute_F1(L);
                    if (Failed()) return;
                    Carry_F0(L);
                }
                continue;
            }
        }
        const PYModel* m = Layer_PY_Model(L);
        if (m != nullptr && m->equivalent_depth != nullptr) m->equivalent_depth(L);
        if (Failed()) return;
        if (!last) {
            Compute_F1(L);
            if (Failed()) return;
        }
        Carry_F0(L);
    }

    Write_Layering_Table(same_type, below_rock);
}

} // namespace quarn
