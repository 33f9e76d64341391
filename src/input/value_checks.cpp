// Values no soil or pile can have. A negative unit weight or modulus, or a
// layer profile with a gap, would otherwise reach the p-y models and the
// solution and come back as results that are not numbers, or as an answer
// that points against the load.
#include "input/value_checks.hpp"

#include <cassert>
#include <cmath>
#include <string_view>

#include "common/control_tables.hpp"
#include "common/message_box.hpp"
#include "common/pile_sections.hpp"
#include "common/soil_tables.hpp"
#include "common/unit_constants.hpp"

namespace quarn {

namespace {

// One column of the strength table with the name the messages give it.
struct SoilColumn {
    Array<double, kMaxStrengthRows> SoilStrengthTable::*column;
    const char* name;
};

constexpr SoilColumn kNonNegativeColumns[] = {
    {&SoilStrengthTable::LayerUnitWeight, "unit weight"},
    {&SoilStrengthTable::LayerCohesion, "strength (cohesion or compressive strength)"},
    {&SoilStrengthTable::LayerFrictionAngle, "friction angle"},
    {&SoilStrengthTable::LayerEpsilon50, "strain factor E50"},
    {&SoilStrengthTable::LayerElasticSubgrade, "elastic subgrade modulus"},
    {&SoilStrengthTable::LayerRockUCS, "compressive strength of rock"},
    {&SoilStrengthTable::LayerResidualStrength, "residual strength"},
};

const char* Place(bool top) { return top ? "top" : "bottom"; }

void Raise_Soil_Value(int L, bool top, const char* field, double v) {
    Raise_Input_Error(kInputErrorSoilValue, [&](OutputUnit& u) {
        u.Line("Problem:  The ", field, " at the ", Place(top), " of soil layer ", I0(L),
               " is", ES(v, 12, 4), ".");
        u.Line("          No soil has a negative ", field, ".");
        u.Line("Solution: Give this value as zero or above; a zero takes the default where");
        u.Line("          the p-y model has one.");
    });
}

void Raise_Section_Value(int s, const char* field, double v) {
    Raise_Input_Error(kInputErrorSectionValue, [&](OutputUnit& u) {
        u.Line("Problem:  The ", field, " of pile section ", I0(s), " is", ES(v, 12, 4), ".");
        u.Line("          A pile section needs a ", field, " above zero.");
        u.Line("Solution: Give this section a ", field, " above zero.");
    });
}

bool Positive(double v) { return v > 0.0 && std::isfinite(v); }

bool Check_Soil_Layer_Values(int layers) {
    const SoilLayerTable& t = Layers;
    const SoilStrengthTable& st = Strength;
    for (int L = 1; L <= layers; ++L) {
        if (L >= 2 && t.XLayerTop(L) != t.XLayerBottom(L - 1)) {
            const double top = t.XLayerTop(L), above = t.XLayerBottom(L - 1);
            Raise_Input_Error(kInputErrorLayerContact, [&](OutputUnit& u) {
                u.Line("Problem:  The top of soil layer ", I0(L), " is at", ES(top, 12, 4),
                       ", the bottom of soil layer ", I0(L - 1), " at", ES(above, 12, 4), ".");
                u.Line("          Soil layers ", I0(L - 1), " and ", I0(L),
                       top > above ? " leave a gap between them." : " overlap.");
                u.Line("Solution: Give every soil layer below the first the depth of the bottom");
                u.Line("          of the layer above it as its top.");
            });
            return false;
        }
        if (t.XLayerBottom(L) < t.XLayerTop(L)) {
            const double top = t.XLayerTop(L), bottom = t.XLayerBottom(L);
            Raise_Input_Error(kInputErrorSoilValue, [&](OutputUnit& u) {
                u.Line("Problem:  The bottom of soil layer ", I0(L), ", at", ES(bottom, 12, 4),
                       ", lies above its top, at", ES(top, 12, 4), ".");
                u.Line("          No soil layer has a negative thickness.");
                u.Line("Solution: Give the depth of the layer's top first, then that of its bottom.");
            });
            return false;
        }
        for (bool top : {true, false}) {
            const int r = top ? 2 * L - 1 : 2 * L;
            for (const SoilColumn& c : kNonNegativeColumns) {
                const double v = (st.*c.column)(r);
                if (v < 0.0) {
                    Raise_Soil_Value(L, top, c.name, v);
                    return false;
                }
            }
            const double k = top ? t.LayerSubgradeKTop(L) : t.LayerSubgradeKBottom(L);
            if (k < 0.0) {
                Raise_Soil_Value(L, top, "subgrade modulus k", k);
                return false;
            }
        }
    }
    return true;
}

bool Check_Section_Values(int s, int type) {
    if (type == kSectMicropile) return true;  // it has no records that describe it
    const PileSection& p = Sections;
    assert(s >= 1 && s <= kMaxPileSections);
    if (!Positive(p.Sect_Length(s))) {
        Raise_Section_Value(s, "length", p.Sect_Length(s));
        return false;
    }
    // The rows of the section's top and bottom.
    for (int r : {2 * s - 1, 2 * s}) {
        if (!Positive(Props.PropPointDiameter(r))) {
            Raise_Section_Value(s, "width (diameter)", Props.PropPointDiameter(r));
            return false;
        }
    }
    // Zero means none was given. A size so small that the bar spacing over
    // it overflows has no meaning either.
    const double agg = p.Sect_Aggregate_Size(s);
    if (agg < 0.0 || !std::isfinite(agg) || (agg > 0.0 && !std::isfinite(1.0 / agg))) {
        Raise_Input_Error(kInputErrorSectionValue, [&](OutputUnit& u) {
            u.Line("Problem:  The maximum concrete aggregate size of pile section ", I0(s), " is",
                   ES(agg, 12, 4), ".");
            u.Line("          A pile section needs an aggregate size of zero (none given) or a");
            u.Line("          size above zero that the bar spacing can be divided by.");
            u.Line("Solution: Give this section's aggregate size in the units of the input.");
        });
        return false;
    }
    // Steel and elastic sections give their stiffness with the input (or
    // from dimensions of the input); the others take it from their
    // moment-curvature analysis.
    const bool stiffness_given = type == kSectSteelPipe || type == kSectElastic ||
                                 type == kSectElasticPlastic || type == kSectHStrong ||
                                 type == kSectHWeak || type == kSectAISCStrong ||
                                 type == kSectAISCWeak;
    if (!stiffness_given) return true;
    const struct {
        const Array<double, kMaxPropertyRows>& row;
        const char* name;
    } kStiffness[] = {{Props.PropPointArea, "cross-sectional area"},
                      {Props.PropPointInertia, "moment of inertia"},
                      {Props.PropPointModulus, "modulus of elasticity"}};
    for (int r : {2 * s - 1, 2 * s}) {
        for (const auto& k : kStiffness) {
            if (!Positive(k.row(r))) {
                Raise_Section_Value(s, k.name, k.row(r));
                return false;
            }
        }
        // Each finite and above zero, their product need not be.
        const double ei = Props.PropPointModulus(r) * Props.PropPointInertia(r);
        if (!Positive(ei)) {
            Raise_Input_Error(kInputErrorSectionValue, [&](OutputUnit& u) {
                u.Line("Problem:  The bending stiffness of pile section ", I0(s),
                       ", its modulus of elasticity times its");
                u.Line("          moment of inertia, is too ",
                       ei > 0.0 ? "large to be a finite number." : "small to be above zero.");
                u.Line("Solution: Check the modulus of elasticity and the moment of inertia of this");
                u.Line("          section and their units.");
            });
            return false;
        }
    }
    return true;
}

} // namespace

// The angles are read in degrees and kept in radians.
bool Check_Angles() {
    const struct {
        double value;
        const char* name;
    } angles[] = {{BatterSlope.GroundSlopeAngle, "ground slope angle"},
                  {BatterSlope.PileBatterAngle, "pile batter angle"}};
    // 90 degrees as the reader converts it: exactly the bound's double.
    const double right_angle = 90.0 * kPi / 180.0;
    for (const auto& a : angles) {
        if (!std::isfinite(a.value)) {
            Raise_Input_Error(kInputErrorNotFinite, [&](OutputUnit& u) {
                u.Line("Problem:  The ", a.name, " is too large for the units of computation.");
                u.Line("          It is no finite number once converted to radians.");
                u.Line("Solution: Give the angle in degrees, between -90 and 90.");
            });
            return false;
        }
        // A batter of 90 degrees lays the pile flat (every node at the depth
        // of the head); a slope of 90 degrees or more is a wall or an overhang.
        if (std::abs(a.value) >= right_angle) {
            const double degrees = a.value * 180.0 / kPi;
            Raise_Input_Error(kInputErrorAngleRange, [&](OutputUnit& u) {
                u.Line("Problem:  The ", a.name, " is", ES(degrees, 12, 4), " degrees.");
                u.Line("          Neither a ground slope nor a pile batter reaches 90 degrees.");
                u.Line("Solution: Give the angle in degrees, between -90 and 90.");
            });
            return false;
        }
    }
    return true;
}

bool Check_Input_Values() {
    if (!Check_Angles()) return false;
    const int layers = Layers.i_Number_of_Layers < kMaxSoilLayers ? Layers.i_Number_of_Layers
                                                                  : kMaxSoilLayers;
    if (!Check_Soil_Layer_Values(layers)) return false;
    const int sections = Sections.Num_Pile_Sections < kMaxPileSections
                             ? Sections.Num_Pile_Sections
                             : kMaxPileSections;
    for (int s = 1; s <= sections; ++s)
        if (!Check_Section_Values(s, Sections.i_Sect_Type(s))) return false;
    return true;
}

bool Check_Converted_Values() {
    const auto raise = [](std::string_view what, int n, const char* field) {
        Raise_Input_Error(kInputErrorNotFinite, [&](OutputUnit& u) {
            u.Line("Problem:  The ", field, " of ", what, " ", I0(n),
                   " is too large for the units of computation.");
            u.Line("          It is no finite number once converted.");
            u.Line("Solution: Check this value of the input; a pile or a soil profile is");
            u.Line("          shorter by many orders of magnitude.");
        });
    };
    for (int L = 1; L <= Layers.i_Number_of_Layers && L <= kMaxSoilLayers; ++L) {
        if (!std::isfinite(Layers.XLayerTop(L)) || !std::isfinite(Strength.LayerPointDepth(2 * L - 1))) {
            raise("soil layer", L, "depth of the top");
            return false;
        }
        if (!std::isfinite(Layers.XLayerBottom(L)) || !std::isfinite(Strength.LayerPointDepth(2 * L))) {
            raise("soil layer", L, "depth of the bottom");
            return false;
        }
    }
    // The other depths the conversion scales; rows not given hold zero.
    for (int pr = 0; pr <= kMaxSoilMoveProfiles; ++pr) {
        for (int i = 1; i <= kMaxSoilMovePoints; ++i) {
            if (!std::isfinite(SoilMoves.Depth(i, pr))) {
                raise("soil movement point", i, "depth");
                return false;
            }
        }
    }
    for (int i = 1; i <= kMaxPYModPoints; ++i) {
        if (!std::isfinite(PYMods.PYModDepth(i))) {
            raise("p-y modifier row", i, "depth");
            return false;
        }
    }
    for (int k = 1; k <= kMaxPYOutputDepths; ++k) {
        if (!std::isfinite(PYOut.PYOut_Depth(k))) {
            raise("printed p-y curve", k, "depth");
            return false;
        }
    }
    const PileSection& p = Sections;
    for (int s = 1; s <= p.Num_Pile_Sections && s <= kMaxPileSections; ++s) {
        if (!std::isfinite(p.Sect_Length(s)) || !std::isfinite(Props.PropPointDepth(2 * s))) {
            raise("pile section", s, "length (or the pile length down to its bottom)");
            return false;
        }
    }
    return true;
}

} // namespace quarn
