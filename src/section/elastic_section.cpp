// Elastic sections: a straight moment-curvature line of the input EI for
// every thrust, so that the nodal stiffness update reads them like any
// other section.
#include <cmath>

#include "common/model_keys.hpp"
#include "common/mphi_tables.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/pile_sections.hpp"
#include "common/plot_record.hpp"
#include "common/result_tables.hpp"
#include "common/unit_constants.hpp"
#include "section/elastic_sections.hpp"
#include "section/section_analysis.hpp"

namespace quarn {

namespace {

// Any spacing gives the same straight line, since M = EI phi at every point; with ei = 2.0e6,
// point 1 lies at curvature 10 and moment 2.0e7, and point 2 at curvature 20 and moment 4.0e7.
constexpr double kCurvatureStep = 10.0;   // curvature of point p is 10 p
constexpr double kNegligible = 9.9999e-99;

// The line of stiffness ei (table units) into the top or bottom tables.
void Fill_Line(int s, int thrusts, double ei, bool bottom) {
    MPhiTable& m = MPhi;
    // Every thrust gets the same line, since the stiffness here does not depend on thrust. ei
    // arrives already divided by the unit scale, so curvature, EI, moment and the nominal capacity
    // are all in table units.
    for (int t = 1; t <= thrusts; ++t) {
        for (int p = 1; p <= kMaxMPhiPoints; ++p) {
            const double phi = kCurvatureStep * p;
            double M = phi * ei;
            // A zero ei gives zero moments; magnitudes below kNegligible are stored as exactly 0.
            if (std::fabs(M) < kNegligible) M = 0.0;
            if (bottom) {
                m.SectionCurvatureTableBottom(s, t, p) = phi;
                m.SectionEITableBottom(s, t, p) = ei;
                m.SectionMomentTableBottom(s, t, p) = M;
            } else {
                m.SectionCurvatureTable(s, t, p) = phi;
                m.SectionEITable(s, t, p) = ei;
                m.SectionMomentTable(s, t, p) = M;
            }
        }
        // The nominal capacity is only the moment of the last point, so it follows from ei, the
        // step and kMaxMPhiPoints, not from any strength of the section.
        if (bottom) {
            Thrusts.NominalMomentCapacityBottom(t, s) = m.SectionMomentTableBottom(s, t, kMaxMPhiPoints);
            m.Num_MEI_Points_Bottom(s, t) = kMaxMPhiPoints;
        } else {
            Thrusts.NominalMomentCapacity(t, s) = m.SectionMomentTable(s, t, kMaxMPhiPoints);
            m.Num_MEI_Points(s, t) = kMaxMPhiPoints;
        }
    }
}

} // namespace

int fn_ElasticThrustCount() {
    // A bending-stiffness-only LRFD run builds curves for its LRFD thrusts; every other run uses
    // the thrust list. The cap keeps the thrust index of the tables within kMaxThrusts.
    const int n = Opt.b_LRFD && Opt.i_Analysis_Type == Keys.i_Analysis_EI_Only
                      ? LRFD.Num_LRFD_Thrusts
                      : Thrusts.Num_Thrust_Values;
    return n < kMaxThrusts ? n : kMaxThrusts;
}

bool fn_ShapeVariesAlongSection(int shape) {
    // This rests on the order of the shape codes: every code up to kShapePipe varies, as do pole
    // and general sections; any other shape gets top tables only.
    return shape <= kShapePipe || shape == kShapePole || shape == kShapeGeneral;
}

void Compute_Elastic_Section_MEI(int& section) {
    const int s = section;
    const PileSection& P = Sections;
    const bool us = US_Run();
    const double scale = us ? kPoundsPerKip : 1.0;
    const double ei_top = P.Sect_Elastic_Modulus(s) * P.Sect_Inertia_Top(s) / scale;
    const double ei_bot = P.Sect_Elastic_Modulus(s) * P.Sect_Inertia_Bottom(s) / scale;
    const bool varies = fn_ShapeVariesAlongSection(P.i_Sect_Shape(s));
    const int thrusts = fn_ElasticThrustCount();

    Fill_Line(s, thrusts, ei_top, false);
    // A section that does not vary along its length gets no bottom tables here; whatever they held
    // stays.
    if (varies) Fill_Line(s, thrusts, ei_bot, true);

    Unit7.Put(I(Thrusts.Num_Thrust_Values, 5));
    Plot_Label("Line 3e : Number of axial thrusts for elastic section");
    SectionCurveLabels labels;
    labels.top_head =
        us ? "Line 4e : Num. Elas. M-EI-Crv Points, Axial Thrust Load (kips), Nom. Moment Cap. "
             "(in-kips) for linear EI pile at top of section"
           : "Line 4e : Num. Elas. M-EI-Crv Points, Axial Thrust Load (kN) , Nom. Moment Cap. "
             "(kN-m) for linear EI pile at top of section";
    labels.bot_head =
        us ? "Line 4eb : Num. Elas. M-EI-Crv Points, Axial Thrust Load (kips), Nom. Moment Cap. "
             "(in-kips) for linear EI pile at bottom of section"
           : "Line 4eb : Num. Elas. M-EI-Crv Points, Axial Thrust Load (kN) , Nom. Moment Cap. "
             "(kN-m) for linear EI pile at bottom of section";
    labels.top_point =
        us ? "Line 5e : Elastic Moment (in-kips), EI (kip-in^2), Curvature (rad/in) for Sect#="
           : "Line 5e : Elastic Moment (kN-m), EI (kN-m^2), Curvature (rad/m) for Sect#=";
    labels.bot_point =
        us ? "Line 5eb : Elastic Moment (in-kips), EI (kip-in^2), Curvature (rad/in) for Sect#="
           : "Line 5e : Elastic Moment (kN-m), EI (kN-m^2), Curvature (rad/m) for Sect#=";
    labels.point_name = ", CurvPnt#=";
    Write_Section_Curve_Records(s, thrusts, varies, scale, labels);

    Unit6.Line("Moment-curvature properties were derived from elastic section properties");
    Unit6.End_Line();
    Unit6.End_Line();
}

void Write_Section_Curve_Records(int s, int thrusts, bool varies, double scale,
                                 const SectionCurveLabels& labels) {
    MPhiTable& m = MPhi;
    for (int t = 1; t <= thrusts; ++t) {
        // The stored capacity is multiplied by scale in place, so it ends in the input unit while
        // the record shows the table value. A second call for the same fill would scale it twice.
        // Example: a table capacity of 500 in a US run is stored as 500 times pounds-per-kip and
        // still written as 500.
        Thrusts.NominalMomentCapacity(t, s) *= scale;
        Unit7.Put(I(m.Num_MEI_Points(s, t), 5), X(10), ES(Thrusts.Thrust_Table(t), 15, 7),
                  ES(Thrusts.NominalMomentCapacity(t, s) / scale, 15, 7));
        Plot_Label(labels.top_head);
        // The point count is read from thrust 1; both fill routines give every thrust the same
        // count.
        for (int p = 1; p <= m.Num_MEI_Points(s, 1); ++p) {
            Unit7.Put(ES(m.SectionMomentTable(s, t, p), 15, 7), ES(m.SectionEITable(s, t, p), 15, 7),
                      ES(m.SectionCurvatureTable(s, t, p), 15, 7));
            Plot_Label_Parts(labels.top_point, I0(s), ", AxLd#=", I0(t), labels.point_name, I0(p));
        }
        // Bottom records follow each thrust's top records, and only for sections that vary.
        if (!varies) continue;
        Thrusts.NominalMomentCapacityBottom(t, s) *= scale;
        Unit7.Put(I(m.Num_MEI_Points_Bottom(s, t), 5), X(10), ES(Thrusts.Thrust_Table(t), 15, 7),
                  ES(Thrusts.NominalMomentCapacityBottom(t, s) / scale, 15, 7));
        Plot_Label(labels.bot_head);
        for (int p = 1; p <= m.Num_MEI_Points_Bottom(s, 1); ++p) {
            Unit7.Put(ES(m.SectionMomentTableBottom(s, t, p), 15, 7),
                      ES(m.SectionEITableBottom(s, t, p), 15, 7),
                      ES(m.SectionCurvatureTableBottom(s, t, p), 15, 7));
            Plot_Label_Parts(labels.bot_point, I0(s), ", AxLd#=", I0(t), labels.point_name, I0(p));
        }
    }
}

} // namespace quarn
