// Elastic-plastic sections: elastic with EI = E I up to the plastic moment
// Mp, then Mp at any larger curvature. The nodes of the section get their
// moment and shear capacities, and the section a bilinear curve for every
// thrust.
#include <cassert>
#include <cmath>
#include <string>

#include "common/model_keys.hpp"
#include "common/mphi_tables.hpp"
#include "common/node_arrays.hpp"
#include "common/node_layers.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/pile_sections.hpp"
#include "common/plot_record.hpp"
#include "common/unit_constants.hpp"
#include "section/elastic_sections.hpp"
#include "section/section_analysis.hpp"

namespace quarn {

namespace {

constexpr int kElasticPoints = 100;     // points up to the plastic moment
constexpr double kPlasticStep = 5.0;    // plastic point k lies at phi_y (1 + k/5)
// The plastic branch rises two parts in 10^8 per point, so that the
// curvature of every point is found again from its moment.
constexpr double kPlasticRise = 2e-08;
constexpr double kNegligible = 9.9999e-99;

// A quantity given at the top and the bottom of section s, at depth x.
struct Linear {
    double top, bot;
    double at(double x, double x_bot, double length) const {
        return bot + (x - x_bot) * (bot - top) / length;
    }
    bool varies() const { return top != bot; }
};

// The bilinear curve of stiffness ei and plastic moment mp (pile units)
// into the top or bottom tables of section s for every thrust.
void Fill_Curve(int s, int thrusts, double ei, double mp, double scale, bool bottom) {
    MPhiTable& m = MPhi;
    const double phi_y = mp / ei;
    for (int t = 1; t <= thrusts; ++t) {
        for (int p = 1; p <= kMaxMPhiPoints; ++p) {
            double phi = 0.0;
            double M = 0.0;
            double EI = 0.0;
            if (p <= kElasticPoints) {
                phi = p * phi_y / kElasticPoints;
                M = phi * ei;
                if (std::fabs(M) < kNegligible) M = 0.0;
                EI = ei;
            } else {
                const int k = p - kElasticPoints;
                phi = phi_y * (1.0 + k / kPlasticStep);
                M = (1.0 + kPlasticRise * k) * mp;
                EI = M / phi;
            }
            if (bottom) {
                m.SectionCurvatureTableBottom(s, t, p) = phi;
                m.SectionEITableBottom(s, t, p) = EI / scale;
                m.SectionMomentTableBottom(s, t, p) = M / scale;
            } else {
                m.SectionCurvatureTable(s, t, p) = phi;
                m.SectionEITable(s, t, p) = EI / scale;
                m.SectionMomentTable(s, t, p) = M / scale;
            }
        }
        if (bottom) {
            Thrusts.NominalMomentCapacityBottom(t, s) =
                m.SectionMomentTableBottom(s, t, kMaxMPhiPoints);
            m.Num_MEI_Points_Bottom(s, t) = kMaxMPhiPoints;
        } else {
            Thrusts.NominalMomentCapacity(t, s) = m.SectionMomentTable(s, t, kMaxMPhiPoints);
            m.Num_MEI_Points(s, t) = kMaxMPhiPoints;
        }
    }
}

// Section modulus I / c of the solid shape at depth D, wall t and width b
// (0 for the shapes whose capacity does not follow their dimensions).
double Solid_Modulus(int shape, double D, double t, double b) {
    switch (shape) {
    case kShapeRectangular:
        return b * D * D / 6.0;
    case kShapeCircular:
    case kShapePole:
        return kPi / 32.0 * D * D * D;
    case kShapePipe: {
        const double d_in = D - 2.0 * t;
        return kPi / 32.0 * (D * D * D * D - d_in * d_in * d_in * d_in) / D;
    }
    default:
        return 0.0;
    }
}

// Moment and shear capacities of nodes first to last of section s.
void Set_Node_Capacities(int s, int first, int last) {
    const PileSection& P = Sections;
    const int shape = P.i_Sect_Shape(s);
    const double x_bot = P.Sect_X_Bottom(s);
    const double L = P.Sect_Length(s);
    const Linear mp{P.Sect_Plastic_Moment_Top(s), P.Sect_Plastic_Moment_Bottom(s)};
    const Linear v{P.Sect_Shear_Capacity(s), P.Sect_Shear_Capacity_Bottom(s)};
    // Depth D, wall t and width b by shape.
    Linear D{0.0, 0.0};
    Linear t{0.0, 0.0};
    Linear b{0.0, 0.0};
    if (shape == kShapeRectangular) {
        D = {P.Sect_Depth_Top(s), P.Sect_Depth_Bottom(s)};
        b = {P.Sect_Width_Top(s), P.Sect_Width_Bottom(s)};
    } else if (shape == kShapeCircular || shape == kShapePipe || shape == kShapePole) {
        D = {P.Sect_Width_Top(s), P.Sect_Width_Bottom(s)};
        if (shape == kShapePipe) t = {P.Sect_Depth_Top(s), P.Sect_Depth_Bottom(s)};
    }
    // A tapered solid shape scales the given plastic moment with its own
    // section modulus, so the top keeps exactly Mp whatever inertia the input
    // gives (a cracked or effective one is not the shape's).
    const bool tapers = D.varies() || t.varies() || b.varies();
    const double modulus_top = Solid_Modulus(shape, D.top, t.top, b.top);

    for (int i = first; i <= last; ++i) {
        // Nodes are assigned only in a pile analysis; a section without
        // nodes has no capacities to set.
        if (i < 1 || i > kMaxNodes) continue;
        if (i == 1) {
            Capacities.NodeMomentCapacity(1) = mp.top;
            Capacities.NodeMomentCapacity2(1) = v.top;
            continue;
        }
        // The one rule of depths, as the node map's: a node on the
        // section's end, a rounding step past it in one unit, is the
        // section's in both.
        const double x = Nodes.NodeDepth(i);
        if (!Depth_Below(x, P.Sect_X_Top(s)) || Depth_Below(x, x_bot)) continue;
        Capacities.NodeMomentCapacity2(i) = P.b_Sect_Tapered(s) ? v.at(x, x_bot, L) : v.top;
        double capacity = mp.top;
        switch (shape) {
        case kShapeRectangular:
        case kShapeCircular:
        case kShapePipe:
        case kShapePole:
            if (tapers && modulus_top > 0.0)
                capacity = mp.top *
                           (Solid_Modulus(shape, D.at(x, x_bot, L), t.at(x, x_bot, L), b.at(x, x_bot, L)) /
                            modulus_top);
            break;
        case kShapeHStrong:
        case kShapeHWeak:
            break;
        default:  // AISC shapes and general sections: Mp along the section
            capacity = mp.at(x, x_bot, L);
            break;
        }
        Capacities.NodeMomentCapacity(i) = capacity;
    }
}

} // namespace

void Set_Elastic_Plastic_Node_Capacities(int n) {
    assert(n >= 0 && n <= kMaxNodes);
    Capacities.NodeMomentCapacity.fill(0.0);
    Capacities.NodeMomentCapacity2.fill(0.0);
    for (int s = 1; s <= Sections.Num_Pile_Sections && s <= kMaxPileSections; ++s) {
        if (Sections.i_Sect_Type(s) != kSectElasticPlastic) continue;
        // The nodes from the node map itself: a pile shorter than the input
        // leaves the first and last nodes of the sections it no longer
        // reaches as they were.
        int first = 0, last = -1;
        for (int i = 1; i <= n; ++i) {
            if (SectionNodes.i_SectionOfNode(i) != s) continue;
            if (first == 0) first = i;
            last = i;
        }
        Set_Node_Capacities(s, first, last);
    }
}

void Compute_Elastic_Plastic_Section(int& section) {
    const int s = section;
    const PileSection& P = Sections;
    const bool us = US_Run();
    const double scale = us ? kPoundsPerKip : 1.0;

    Unit8.Line("Start of computing elastic-plastic stiffness and moment capacity of Section ",
               I0(s));
    const double E = P.Sect_Elastic_Modulus(s);
    const double ei_top = E * P.Sect_Inertia_Top(s);
    const double ei_bot = E * P.Sect_Inertia_Bottom(s);
    Set_Node_Capacities(s, SectionNodes.i_FirstNodeOfSection(s), SectionNodes.i_LastNodeOfSection(s));

    const bool varies = fn_ShapeVariesAlongSection(P.i_Sect_Shape(s));
    const int thrusts = fn_ElasticThrustCount();
    Fill_Curve(s, thrusts, ei_top, P.Sect_Plastic_Moment_Top(s), scale, false);
    if (varies) Fill_Curve(s, thrusts, ei_bot, P.Sect_Plastic_Moment_Bottom(s), scale, true);

    Unit7.Put(I(Thrusts.Num_Thrust_Values, 5));
    Plot_Label("Line 3f : Number of axial thrusts for elastic-plastic section");
    SectionCurveLabels labels;
    labels.top_head =
        us ? "Line 4f : Num. Elas-Plas Points, Axial Thrust Load (kips), Nom. Moment Cap. "
             "(in-kip) at top of section"
           : "Line 4f : Num. Elas-Plas Points, Axial Thrust Load (kN), Nom. Moment Cap. (kN-m) "
             "at top of section";
    labels.bot_head =
        us ? "Line 4fb : Num. Elas-Plas Points, Axial Thrust Load (kips), Nom. Moment Cap. "
             "(in-kip) at bottom of section"
           : "Line 4fb : Num. Elas-Plas Points, Axial Thrust Load (kN), Nom. Moment Cap. (kN-m) "
             "at bottom of section";
    labels.top_point =
        us ? "Line 5f : Elas-Plas Moment (in-kip), EI (kip-in^2), Curvature (rad/in) for Sect#="
           : "Line 5f : Elas-Plas Moment (kN-m), EI (kN-m^2), Curvature (rad/m) for Sect#=";
    labels.bot_point =
        us ? "Line 5fb : Elas-Plas Moment (in-kip), EI (kip-in^2), Curvature (rad/in) for Sect#="
           : "Line 5fb: Elas-Plas Moment (kN-m), EI (kN-m^2), Curvature (rad/m) for Sect#=";
    labels.point_name = ", Pnt#=";
    Write_Section_Curve_Records(s, thrusts, varies, scale, labels);

    Unit6.Line("Moment-curvature properties were derived from elastic-plastic section properties");
    Unit6.End_Line();
    Unit6.End_Line();
    Unit8.Line("Completed computing elastic-plastic stiffness of Section ", I0(s));
}

} // namespace quarn
