// What the section summary adds to the computed moment-curvature curves:
// the equivalent elastoplastic curve fitted to each one by equal areas
// (which then stands for the computed curve in the pile analysis), the
// factored moment capacities of sections with concrete, and the nominal
// capacity table of steel sections.
#include <cmath>

#include "common/model_keys.hpp"
#include "common/mphi_tables.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/plot_record.hpp"
#include "common/report_primitives.hpp"
#include "common/unit_constants.hpp"
#include "section/moment_curvature.hpp"
#include "section/mphi_report.hpp"
#include "section/mphi_work.hpp"
#include "section/neutral_axis.hpp"
#include "section/section_work_state.hpp"

namespace quarn {

namespace {

// Cap on the bisection for the plastic moment; the last evaluation ends the search whatever its
// residual.
constexpr int kMaxFitEvaluations = 50;
// The fit is closed when what the two curves enclose differs by less than
// this part of the area under the computed curve past yield.
constexpr double kFitTolerance = 1e-4;
// A plastic moment below this many kip-ft (kN-m) is written four columns
// narrower, after four blanks.
constexpr double kNarrowMomentBelow = 1000.0;

bool US() { return SectionWork.i_SectionCode == Keys.i_USCS; }

// Point y of the fit: the first yielded point, or for prestressed sections
// (strands have no yield the analysis marks) the first cracked point.
int Fit_Yield_Point(int k) {
    const MPhiWorkArrays& a = MPhiWork;
    // Material kinds below 3 use the first yield point, kinds 3 and above (prestressed) the first
    // cracked point; 0 means the curve never reached it.
    return SectionWork.i_Material_Kind < 3 ? a.i_First_Yield_Point(k) : a.i_First_Crack_Point(k);
}

void Write_Fit_Report(int k, double mp) {
    const SectionWorkState& w = SectionWork;
    MPhiWorkArrays& a = MPhiWork;
    Write_Moment_Curvature_Table_Heading(1, 1);
    const int width = a.MPhi_Col_Width;
    // Each fitted point is one row of curvature, moment and EI, every value followed by the column
    // gap.
    for (int p = 1; p <= kMaxEPPoints; ++p) {
        for (double v : {a.EP_Curvature(p, k), a.EP_Moment(p, k), a.EP_EI(p, k)}) {
            Write_Real_In_Width(v, width);
            Write_PY_Row_Prefix(a.MPhi_Col_Gap);
        }
        Write_Blank_Line();
    }
    Write_Blank_Line();

    const bool us = US();
    // A US run holds Mp in in-kip; dividing by inches per foot reports kip-ft, so 24000 in-kip
    // shows as 2000 kip-ft.
    const double shown = us ? mp / kInchesPerFoot : mp;
    Unit6.Put(X(5), "Mp     = ");
    if (shown < kNarrowMomentBelow) {
        // Four blanks plus a field four narrower take the same total width as the wide field.
        Unit6.Put(X(4));
        Write_Real_In_Width(shown, width - 4);
    } else {
        Write_Real_In_Width(shown, width);
    }
    Unit6.Line(us ? " kip-ft" : " kN-m  ");

    // Icr is computed and shown only when the curve has a cracking moment: the fit's elastic
    // stiffness EP_EI(1) divided by the concrete modulus.
    if (a.MPhi_Cracking_Moment(k) > 0.0) {
        a.MPhi_Cracked_Inertia(k) = a.EP_EI(1, k) / w.Ec_Concrete;
        // 12 to the fourth power, which turns in^4 into ft^4.
        const double ft4 = kInchesPerFoot * kInchesPerFoot * kInchesPerFoot * kInchesPerFoot;
        Unit6.Put(X(5), "Icr    = ");
        Write_Real_In_Width(us ? a.MPhi_Cracked_Inertia(k) / ft4 : a.MPhi_Cracked_Inertia(k), width);
        Unit6.Line(us ? " ft^4  " : " m^4   ");
    }
    const char* per = us ? " rad/in " : " rad/m ,";
    Unit6.Put(X(5), "Phi yi = ");
    // Phi yi is the fitted yield curvature Mp/EIe at the start of the plateau; Phi p is the
    // plateau's length up to the last computed curvature.
    Write_Real_In_Width(a.EP_Curvature(3, k), width);
    Unit6.Line(per);
    Unit6.Put(X(5), "Phi p  = ");
    Write_Real_In_Width(a.EP_Curvature(4, k) - a.EP_Curvature(3, k), width);
    Unit6.Line(per);
}

} // namespace

void Compute_ElastoPlastic_Fit(int k) {
    const SectionWorkState& w = SectionWork;
    MPhiWorkArrays& a = MPhiWork;
    const int n = a.Num_MPhi_Points_Done(k);
    const int y = Fit_Yield_Point(k);
    if (y < 1 || y > n) return;  // the caller fits only curves with a yield point
    const auto M = [&](int j) { return a.MPhi_Moment(j, k); };
    const auto phi = [&](int j) { return w.MPhi_Curvature(j, k); };

    // Reset first, so a curve without a cracking moment keeps no Icr from an earlier thrust.
    a.MPhi_Cracked_Inertia(k) = 0.0;
    a.EP_Curvature(1, k) = 0.0;
    a.EP_Moment(1, k) = 0.0;
    const int crack = a.i_First_Crack_Point(k);
    // A first crack point of 0, or one past the last point, gives a zero cracking moment, which
    // also leaves the Icr line out of the report.
    a.MPhi_Cracking_Moment(k) = crack >= 1 && crack <= n ? M(crack) : 0.0;

    // EIe is the secant stiffness from the origin to the yield point; the elastic branch of the
    // fit runs along it.
    const double ei_e = M(y) / phi(y);
    a.EP_Curvature(2, k) = phi(y);
    a.EP_Moment(2, k) = M(y);
    a.EP_EI(1, k) = ei_e;
    a.EP_EI(2, k) = ei_e;

    // Start and bounds of Mp over the yield point and the points from two
    // past it to the last.
    double sum = M(y), lower = M(y), upper = M(y);
    // The start value averages M(y) with M(y+2) to M(n), skipping M(y+1); with y = 5 and n = 9
    // that is the four moments M5, M7, M8 and M9, matching the divisor n - y. The smallest and
    // largest of them bound the bisection, so Mp stays within that range.
    for (int j = y + 2; j <= n; ++j) {
        sum += M(j);
        lower = std::fmin(lower, M(j));
        upper = std::fmax(upper, M(j));
    }
    // With n = y or n = y + 1 only M(y) was summed, and the divisor 1 keeps the start at M(y).
    double mp = sum / (n > y + 1 ? double(n - y) : 1.0);

    double area = 0.0;
    // Trapezoid area under the computed curve past the point after yield; it is zero when fewer
    // than two points follow the yield point, which is the case handled next.
    for (int j = y + 1; j <= n - 1; ++j) area += 0.5 * (M(j) + M(j + 1)) * (phi(j + 1) - phi(j));

    if (area == 0.0) {
        // Nothing past yield to balance: the plateau is the yield moment.
        mp = M(y);
    } else {
        for (int e = 1; e <= kMaxFitEvaluations; ++e) {
            const double phi_y = mp / ei_e;
            double f = 0.0;
            for (int j = y + 1; j <= n - 1; ++j) {
                // At each curvature the fit is the elastic line EIe phi below phi_y = Mp/EIe and
                // the plateau Mp above it; the residual compares it with the computed moment at
                // each interval's right end.
                const double elastoplastic = phi(j + 1) < phi_y ? ei_e * phi(j + 1) : mp;
                f += 0.5 * (phi(j + 1) - phi(j)) * (elastoplastic - M(j + 1));
            }
            if (std::fabs(f) / area < kFitTolerance || e == kMaxFitEvaluations) break;
            // A positive residual means the fit lies above the computed curve, so Mp moves halfway
            // down toward the lower bound, otherwise halfway up. Example: lower 800, upper 1200
            // and Mp 1000 with f > 0 give upper 1000 and Mp 900.
            if (f > 0.0) {
                upper = mp;
                mp = (mp + lower) / 2.0;
            } else {
                lower = mp;
                mp = (mp + upper) / 2.0;
            }
        }
    }

    // Point 3 starts the plateau at Mp/EIe; point 4 ends it at the last computed curvature, with
    // the secant EI Mp/phi(n).
    a.EP_Curvature(3, k) = mp / ei_e;
    a.EP_Moment(3, k) = mp;
    a.EP_EI(3, k) = ei_e;
    a.EP_Curvature(4, k) = phi(n);
    a.EP_Moment(4, k) = mp;
    a.EP_EI(4, k) = mp / a.EP_Curvature(4, k);

    if (!Opt.b_Summary_Only) Write_Fit_Report(k, mp);
}

void Store_ElastoPlastic_Curve(int s, int k) {
    const MPhiWorkArrays& a = MPhiWork;
    MPhiTable& m = MPhi;
    const bool us = US();
    Unit7.Put(I(m.Num_EP_Points(s, k), 5), X(10));
    Plot_Label_Parts("Line 4ace : Num. ElastoPlastic M-EI-Crv Points Section ", I0(s), ", Thrust ",
                     I0(k));
    const char* label = us ? "Line 5ace : Moment (in-kips), EI (kip-in^2), Curvature (rad/in) "
                             "for Sect#="
                           : "Line 5acd : Moment (kN-m), EI (kN-m^2), Curvature (rad/m) for Sect#=";
    // The fitted points go into the section's elastoplastic tables and into the plot file
    // together.
    for (int p = 1; p <= kMaxEPPoints; ++p) {
        m.SectionEPMomentTable(s, k, p) = a.EP_Moment(p, k);
        m.SectionEPEITable(s, k, p) = a.EP_EI(p, k);
        m.SectionEPCurvatureTable(s, k, p) = a.EP_Curvature(p, k);
        Unit7.Put(ES(a.EP_Moment(p, k), 15, 7), ES(a.EP_EI(p, k), 15, 7),
                  ES(a.EP_Curvature(p, k), 15, 7));
        Plot_Label_Parts(label, I0(s), ", AxLd#=", I0(k), ", CurvPnt#=", I0(p));
    }
    // The pile is analysed on the fitted curve from here on; its yield
    // point is the start of the plateau.
    m.b_MPhiComputed = true;
    // Only the first kMaxEPPoints entries of the section tables are overwritten below; this count
    // leaves later entries of the computed curve past its end.
    m.Num_MEI_Points(s, k) = kMaxEPPoints;
    m.MPhiTableFlag(s, k) = 1;
    m.MPhiTableColumn(s, k) = 3;
    for (int p = 1; p <= kMaxEPPoints; ++p) {
        m.SectionMomentTable(s, k, p) = a.EP_Moment(p, k);
        m.SectionEITable(s, k, p) = a.EP_EI(p, k);
        m.SectionCurvatureTable(s, k, p) = a.EP_Curvature(p, k);
    }
}

void Write_Factored_Moment_Capacities() {
    const SectionWorkState& w = SectionWork;
    const MPhiWorkArrays& a = MPhiWork;
    Unit6.End_Line();
    Unit6.Line("Note that the values of moment capacity in the table above are not ");
    Unit6.Line("factored by a strength reduction factor (phi-factor).");
    Unit6.End_Line();
    Unit6.Line("In ACI 318, the value of the strength reduction factor depends on whether ");
    Unit6.Line("the transverse reinforcing steel bars are tied hoops (0.65) or spirals (0.70).");
    Unit6.End_Line();
    Unit6.Line("The above values should be multiplied by the appropriate strength reduction ");
    Unit6.Line("factor to compute ultimate moment capacity according to ACI 318, Section ");
    Unit6.Line("9.3.2.2 or the value required by the design standard being followed.");
    Unit6.End_Line();
    Unit6.Line("The following table presents factored moment capacities and corresponding ");
    Unit6.Line("bending stiffnesses computed for common resistance factor values used for ");
    Unit6.Line("reinforced concrete sections.");

    Unit6.End_Line();
    Unit6.Line("Axial     Resist.       Nominal     Ult. (Fac)    Ult. (Fac)   Bend. Stiff.");
    Unit6.Line("Load      Factor      Moment Cap    Ax. Thrust    Moment Cap    at Ult Mom ");
    Unit6.Line(US() ? " No.    for Moment      in-kips        kips         in-kips      kip-in^2  "
                    : " No.    for Moment       kN-m           kN            kN-m        kN-m^2   ");
    Unit6.Line("-----  ------------  ------------  ------------  ------------  ------------");

    // Resistance factor for moment, and the factor applied to the thrust.
    struct Group {
        double phi_m, thrust_factor;
    };
    // Each group pairs a moment resistance factor with the factor applied to the thrust; with Mn =
    // 1000 and a thrust of 100, the second group prints 750 and 70.
    constexpr Group kGroups[] = {{0.65, 0.65}, {0.75, 0.70}, {0.90, 0.75}};
    // The cap keeps the thrust index within kMaxThrusts.
    const int thrusts = w.Num_Work_Thrusts < kMaxThrusts ? w.Num_Work_Thrusts : kMaxThrusts;
    int g = 0;
    for (const Group& grp : kGroups) {
        // A blank line separates the groups, none comes before the first.
        if (g++ > 0) Unit6.Line(" ");
        for (int k = 1; k <= thrusts; ++k) {
            const double mn = a.MPhi_Nominal_Moment(k);
            const double mu = grp.phi_m * mn;
            // Read along the computed curve, whatever curve the pile is
            // analysed on.
            double ei_u = 0.0;
            // ei_u is the EI of the computed curve at the factored moment mu, interpolated over
            // the points that curve reached.
            Interpolate_MPhi_Row(k, mu, ei_u, a.MPhi_Moment, a.MPhi_EI, a.Num_MPhi_Points_Done(k));
            Unit6.Put(I(k, 4), T(11), F(grp.phi_m, 5, 2), X(6));
            Write_Real_In_Width(mn, 12);
            Unit6.Put(X(2));
            Write_Real_In_Width(grp.thrust_factor * w.Thrust_Work_List(k), 12);
            Unit6.Put(X(2));
            Write_Real_In_Width(mu, 12);
            Unit6.Put(X(2));
            Write_Real_In_Width(ei_u, 12);
            Write_Blank_Line();
        }
    }
    Unit6.End_Line();
    Unit6.End_Line();
}

void Write_Steel_Nominal_Capacities() {
    const SectionWorkState& w = SectionWork;
    const MPhiWorkArrays& a = MPhiWork;
    Unit6.Line("                                            Nominal    ");
    Unit6.Line("Load               Axial                    Moment     ");
    Unit6.Line(" No.              Thrust                   Capacity    ");
    Unit6.Line(US() ? "                   kips                     in-kips    "
                    : "                    kN                       kN-m      ");
    Unit6.Line("----         ----------------          ----------------");
    const int thrusts = w.Num_Work_Thrusts < kMaxThrusts ? w.Num_Work_Thrusts : kMaxThrusts;
    for (int k = 1; k <= thrusts; ++k) {
        Unit6.Put(I(k, 3));
        Write_PY_Row_Prefix(10);
        Write_Real_In_Width(w.Thrust_Work_List(k), 16);
        Write_PY_Row_Prefix(10);
        // For steel sections this is the moment of the curve's last point, as Nominal_Moment
        // stores it when there is no concrete.
        Write_Real_In_Width(a.MPhi_Nominal_Moment(k), 16);
        Write_Blank_Line();
    }
    Unit6.End_Line();
    Unit6.Line("Note that the values in the above table are not factored by a strength");
    Unit6.Line("reduction factor for LRFD.");
    Unit6.End_Line();
    Unit6.Line("The value of the strength reduction factor depends on the provisions of the ");
    Unit6.Line("LRFD code being followed.");
    Unit6.End_Line();
    Unit6.Line("The above values should be multiplied by the appropriate strength reduction ");
    Unit6.Line("factor to compute ultimate moment capacity according to the LRFD structural ");
    Unit6.Line("design standard being followed.");
    // Four blank lines close the section's summary.
    for (int i = 0; i < 4; ++i) Unit6.End_Line();
}

} // namespace quarn
