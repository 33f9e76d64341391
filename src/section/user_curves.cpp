// Sections given by the user's own curves of moment, bending stiffness and
// curvature, one curve per axial thrust: each curve is resampled into the
// section's moment-curvature tables, which the nodal stiffness update then
// reads like computed ones, at the section's own thrusts.
#include <cassert>

#include "common/error_state.hpp"
#include "common/fixed_array.hpp"
#include "common/model_keys.hpp"
#include "common/mphi_tables.hpp"
#include "common/output_unit.hpp"
#include "common/pile_sections.hpp"
#include "common/plot_record.hpp"
#include "common/unit_constants.hpp"
#include "section/section_analysis.hpp"
#include "section/section_work_state.hpp"

namespace quarn {

namespace {

constexpr int kWorkPoints = kMaxMPhiPoints + 1;  // a curve's points and the zero point before it

// One curve after the optional zero point (moments and EI in kip units).
struct CurveWork {
    Array<double, kWorkPoints> MEI_Work_Moment;
    Array<double, kWorkPoints> MEI_Work_Curvature;
    Array<double, kWorkPoints> MEI_Work_EI;
};

// Curvature of a table point: M / EI, or where the stiffness is zero (a
// point of zero moment) the curvature the input gave it.
double Curvature_Of(double m, double ei, double input_curvature) {
    return ei != 0.0 ? m / ei : input_curvature;
}

// The table of curve t of section s from its input points; returns the
// number of points stored.
int Resample_Curve(int s, int t, double scale, CurveWork& w) {
    const PileSection& P = Sections;
    MPhiTable& m = MPhi;
    const int n = P.Num_Sect_Curve_Points(t, s) < kMaxSectionCurvePoints
                      ? P.Num_Sect_Curve_Points(t, s)
                      : kMaxSectionCurvePoints;
    // A curve that starts above zero moment starts from the origin, with
    // the stiffness of its first point.
    const int z = P.Sect_Input_Moment(1, t, s) != 0.0 ? 1 : 0;
    if (z == 1) {
        w.MEI_Work_Moment(1) = 0.0;
        w.MEI_Work_EI(1) = P.Sect_Input_EI(1, t, s) / scale;
        w.MEI_Work_Curvature(1) = 0.0;
    }
    for (int j = 1; j <= n; ++j) {
        w.MEI_Work_Moment(j + z) = P.Sect_Input_Moment(j, t, s) / scale;
        w.MEI_Work_EI(j + z) = P.Sect_Input_EI(j, t, s) / scale;
        w.MEI_Work_Curvature(j + z) = P.Sect_Input_Curvature(j, t, s);
    }
    const int intervals = n + z - 1;
    // The reader refuses a curve without an interval.
    assert(intervals >= 1);
    if (intervals < 1) return 0;
    const int k = (kMaxMPhiPoints - n) / intervals;

    auto store = [&](int p, double moment, double ei, double input_curvature) {
        m.SectionMomentTable(s, t, p) = moment;
        m.SectionEITable(s, t, p) = ei;
        m.SectionCurvatureTable(s, t, p) = Curvature_Of(moment, ei, input_curvature);
    };
    if (k < 1) {
        // No room in between: the input points as they are.
        for (int j = 1; j <= n; ++j)
            store(j, P.Sect_Input_Moment(j, t, s) / scale, P.Sect_Input_EI(j, t, s) / scale,
                  P.Sect_Input_Curvature(j, t, s));
        return n;
    }
    int p = 0;
    for (int i = 1; i <= intervals; ++i) {
        double moment = w.MEI_Work_Moment(i);
        double ei = w.MEI_Work_EI(i);
        store(++p, moment, ei, w.MEI_Work_Curvature(i));
        const double dm = (w.MEI_Work_Moment(i + 1) - w.MEI_Work_Moment(i)) / k;
        const double dei = (w.MEI_Work_EI(i + 1) - w.MEI_Work_EI(i)) / k;
        for (int q = 1; q < k; ++q) {
            moment += dm;
            ei += dei;
            store(++p, moment, ei, 0.0);
        }
    }
    const int last = intervals + 1;
    store(++p, w.MEI_Work_Moment(last), w.MEI_Work_EI(last), w.MEI_Work_Curvature(last));
    return p;
}

void Write_Curve_Records(int s, int nt, bool us) {
    const MPhiTable& m = MPhi;
    const char* head = us ? "Line 4b : Input M-EI Num. M-EI-Crv Points, Axial Thrust Load (kips), "
                            "Nom. Moment Cap. (in-kips), Section "
                          : "Line 4b : Input M-EI Num. M-EI-Crv Points, Axial Thrust Load (kN), "
                            "Nom. Moment Cap. (kN-m), Section ";
    const char* point = us ? "Line 5b : Input M-EI Moment(in-lbs), EI (lb-in2), Curvature (rad/in) "
                             "for Sect#="
                           : "Line 5b : Input M-EI Moment (kN-m),  EI A(kN-m2), Curvature (rad/m)  "
                             "for Sect#=";
    for (int t = 1; t <= nt; ++t) {
        const int n = m.Num_MEI_Points(s, t);
        const double capacity = Thrusts.NominalMomentCapacity(t, s) / (us ? kPoundsPerKip : 1.0);
        Unit7.Put(I(n, 5), X(10), ES(Thrusts.Section_Thrust_Table(t, s), 15, 7),
                  ES(capacity, 15, 7));
        Plot_Label_Parts(head, I0(s));
        for (int p = 1; p <= n && p <= kMaxMPhiPoints; ++p) {
            Unit7.Put(ES(m.SectionMomentTable(s, t, p), 15, 7), ES(m.SectionEITable(s, t, p), 15, 7),
                      ES(m.SectionCurvatureTable(s, t, p), 15, 7));
            Plot_Label_Parts(point, I0(s), ", AxLd#=", I0(t), ", CurvPnt#=", I0(p));
        }
    }
}

} // namespace

void Convert_User_MPhi_Curves() {
    const int s = Err.i_Section;
    const PileSection& P = Sections;
    MPhiTable& m = MPhi;
    ThrustTables& tt = Thrusts;
    const bool us = SectionWork.i_SectionCode == Keys.i_USCS;
    const double scale = us ? kPoundsPerKip : 1.0;
    const int nt = P.Num_Sect_Thrusts(s) < kMaxSectionThrusts ? P.Num_Sect_Thrusts(s)
                                                              : kMaxSectionThrusts;

    Unit7.Put(I(nt, 5));
    Plot_Label("Line 3b : Number of axial thrusts for input M-EI section");
    // The section's own list: the run's list stays that of the other
    // sections, so a user section changes nothing of theirs.
    tt.Num_Section_Thrusts(s) = nt;

    CurveWork work;
    for (int t = 1; t <= nt; ++t) {
        tt.Section_Thrust_Table(t, s) = P.Sect_Input_Thrust(t, s) / scale;
        const int stored = Resample_Curve(s, t, scale, work);
        m.Num_MEI_Points(s, t) = stored;

        if (t == 1) {
            Unit6.Line("Moment-Curvature properties for Section ", I0(s),
                       " were determined from input nonlinear ");
            Unit6.Line("M-EI properties. Bending stiffness values for computations will be "
                       "determined by ");
            Unit6.Line("interpolation along and in between curves using curvature and axial "
                       "thrust values. ");
            Unit6.End_Line();
        }

        double largest = m.SectionMomentTable(s, t, 1);
        for (int p = 2; p <= stored; ++p)
            if (m.SectionMomentTable(s, t, p) > largest) largest = m.SectionMomentTable(s, t, p);
        tt.NominalMomentCapacity(t, s) = largest * scale;

        if (P.b_Sect_MEI_Echoed(s)) {
            // Elastic-perfectly-plastic input: its three points stand, and
            // the second is where the section yields.
            m.b_MPhiComputed = true;
            m.Num_MEI_Points(s, t) = 3;
            m.MPhiTableFlag(s, t) = 1;
            m.MPhiTableColumn(s, t) = 2;
            for (int p = 1; p <= 3; ++p) {
                m.SectionMomentTable(s, t, p) = P.Sect_Input_Moment(p, t, s) / scale;
                m.SectionEITable(s, t, p) = P.Sect_Input_EI(p, t, s) / scale;
                m.SectionCurvatureTable(s, t, p) = P.Sect_Input_Curvature(p, t, s);
            }
        } else {
            m.MPhiTableFlag(s, t) = 0;
            m.MPhiTableColumn(s, t) = 0;
        }
    }
    Write_Curve_Records(s, nt, us);
}

} // namespace quarn
