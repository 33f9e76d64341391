// Hand-over of a section's moment-curvature curves to the shared tables.
#include "section/mphi_work.hpp"

#include "common/global_tables.hpp"
#include "common/model_keys.hpp"
#include "common/output_unit.hpp"
#include "common/plot_record.hpp"
#include "common/unit_constants.hpp"
#include "section/moment_curvature.hpp"

namespace quarn {

namespace {

// New working results are all zero bytes: fresh pages cost a call nothing
// for the part no run has written.
[[maybe_unused]] const bool kMPhiWorkListed = Register_Table(QUARN_TABLE(MPhiWork, Fresh));

} // namespace

// For each thrust, copies its thrust, point count and nominal moment into the shared tables of
// section s. It writes to Unit7 one header record, then one record per point, each followed by its
// plot label, and stores the elastoplastic fit where one was made.
void Store_Section_MPhi_Tables(int s) {
    const SectionWorkState& w = SectionWork;
    const MPhiWorkArrays& a = MPhiWork;
    const bool us = w.i_SectionCode == Keys.i_USCS;
    // Thrusts past kMaxThrusts are dropped, since every shared table is sized by it.
    const int thrusts = w.Num_Work_Thrusts < kMaxThrusts ? w.Num_Work_Thrusts : kMaxThrusts;
    const char* head = us ? "Line 4acd : Num. M-EI-Crv Points, Axial Thrust Load (kips), Nom. "
                            "Moment Cap. (in-kips), Section "
                          : "Line 4acd : Num. M-EI-Crv Points, Axial Thrust Load (kN), Nom. "
                            "Moment Cap. (kN-m), Section ";
    const char* point = us ? "Line 5acd : Moment (in-kips), EI (kip-in^2), Curvature (rad/in) "
                             "for Sect#="
                           : "Line 5acd : Moment (kN-m), EI (kN-m^2), Curvature (rad/m) for Sect#=";
    // Reset for each section, then set to 1 if any thrust's curve loses moment at its first
    // cracked point; for example crack = 4 with moment(4) < moment(3).
    MPhi.i_Softens_At_Cracking(s) = 0;
    for (int k = 1; k <= thrusts; ++k) {
        Thrusts.Thrust_Table(k) = w.Thrust_Work_List(k);
        const int n = a.Num_MPhi_Points_Done(k);
        const int crack = a.i_First_Crack_Point(k);
        if (crack > 1 && crack <= n && a.MPhi_Moment(crack, k) < a.MPhi_Moment(crack - 1, k))
            MPhi.i_Softens_At_Cracking(s) = 1;
        MPhi.Num_MEI_Points(s, k) = n;
        // Every curve gets kMaxEPPoints elastoplastic points, whether or not its fit runs below.
        MPhi.Num_EP_Points(s, k) = kMaxEPPoints;
        // In US units the stored capacity is the working value times kPoundsPerKip; the record
        // divides it back so it shows in in-kips as the heading says.
        Thrusts.NominalMomentCapacity(k, s) =
            us ? a.MPhi_Nominal_Moment(k) * kPoundsPerKip : a.MPhi_Nominal_Moment(k);

        const double shown = us ? Thrusts.NominalMomentCapacity(k, s) / kPoundsPerKip
                                : Thrusts.NominalMomentCapacity(k, s);
        Unit7.Put(I(n, 5), X(10), ES(Thrusts.Thrust_Table(k), 15, 7), ES(shown, 15, 7));
        Plot_Label_Parts(head, I0(s), ", Thrust ", I0(k));

        // Points past kMaxMPhiPoints are neither stored nor written, though the count n already
        // stored and written in the header still includes them.
        for (int p = 1; p <= n && p <= kMaxMPhiPoints; ++p) {
            MPhi.SectionMomentTable(s, k, p) = a.MPhi_Moment(p, k);
            MPhi.SectionEITable(s, k, p) = a.MPhi_EI(p, k);
            MPhi.SectionCurvatureTable(s, k, p) = w.MPhi_Curvature(p, k);
            Unit7.Put(ES(a.MPhi_Moment(p, k), 15, 7), ES(a.MPhi_EI(p, k), 15, 7),
                      ES(w.MPhi_Curvature(p, k), 15, 7));
            Plot_Label_Parts(point, I0(s), ", AxLd#=", I0(k), ", CurvPnt#=", I0(p));
        }
        MPhi.MPhiTableFlag(s, k) = 0;
        MPhi.MPhiTableColumn(s, k) = 0;
        // A curve the fit was skipped for keeps its computed points.
        if (w.b_Compute_ElastoPlastic && a.b_EP_Fitted(k)) Store_ElastoPlastic_Curve(s, k);
    }
}

} // namespace quarn
