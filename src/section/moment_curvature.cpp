// Moment-curvature analysis of the current section: for every thrust the
// curvature is stepped, the neutral axis found and the moment summed until
// the section fails; the curve gives the nominal moment capacity, the
// report its tables, and the shared tables the pile's nonlinear stiffness.
#include "section/moment_curvature.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/control_tables.hpp"
#include "common/error_numbers.hpp"
#include "common/error_state.hpp"
#include "common/message_box.hpp"
#include "common/model_keys.hpp"
#include "common/mphi_tables.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/pile_sections.hpp"
#include "common/plot_record.hpp"
#include "common/result_tables.hpp"
#include "common/unit_constants.hpp"
#include "common/unit_labels.hpp"
#include "common/warning_register.hpp"
#include "section/mphi_report.hpp"
#include "section/mphi_work.hpp"
#include "section/neutral_axis.hpp"
#include "section/section_analysis.hpp"
#include "section/section_forces.hpp"
#include "section/section_geometry.hpp"
#include "section/section_work_state.hpp"
#include "section/slice_span.hpp"
#include "section/steel_models.hpp"

namespace quarn {

namespace {

// First curvature step of a concrete section 24 in (0.6096 m) wide or less;
// wider sections divide it by their width in 24 in units.
constexpr double kBaseStepUS = 1.25e-6;                 // rad/in
constexpr double kBaseStepSI = 4.9212598425196856e-05;  // rad/m
constexpr double kStepWidth = 24.0;                     // in
// Strains that end a curve: crushing of concrete, and for steel five times
// the yield strain (less the axial strain).
constexpr double kCrushingStrain = 0.0038;
constexpr double kSteelStopFactor = 5.0;
// The first step of a steel section: an eightieth of the curvature at which
// the extreme fibre reaches 1.7 times the yield strain.
constexpr double kSteelStepFactor = 1.7;
constexpr double kSteelStepDivisor = 80.0;
// ACI tension-controlled section: bar strain beyond 0.005 in tension with
// the concrete at 0.003.
constexpr double kTensionControlledStrain = -0.005;
// Prestressed sections are flagged where the neutral axis lies above a
// tenth of the depth. Under axial tension that happens right after
// cracking, long before the section's capacity, so the flag ends a curve
// only once the concrete has reached the strain at which the nominal
// moment is read.
constexpr double kShallowAxisFraction = 0.1;

SectionWorkState& W = SectionWork;
MPhiWorkArrays& MW = MPhiWork;

bool Has_Concrete() { return W.i_Concrete_Presence != 1; }
bool Is_Confined() { return Is_Confined_Kind(W.i_SectionType); }

// The kinds whose points are flagged tension-controlled: the plain
// rectangular, round and cased sections with bars (not the polygons, the
// confined sections, the H cores or the steel sections).
bool Flags_Tension_Control(SectionKind kind) {
    switch (kind) {
    case SectionKind::Rectangle:
    case SectionKind::RectangleVoid:
    case SectionKind::Round:
    case SectionKind::RoundVoid:
    case SectionKind::Cased:
    case SectionKind::CasedPipeCore: return true;
    default: return false;
    }
}
bool Is_Prestressed() { return W.i_Material_Kind >= 3; }

double Steel_Input_Scale() { return W.i_SectionCode == Keys.i_USCS ? kPoundsPerKip : 1.0; }
double Steel_Fy() { return W.Steel_Fy_Input / Steel_Input_Scale(); }
double Steel_Es() { return W.Steel_E_Input / Steel_Input_Scale(); }

// The first curvature step of a concrete section: its width in 24 in units,
// rounded to the nearest whole number (halves away from zero).
double Concrete_Base_Step() {
    const double width = Sections.Sect_Diameter(Err.i_Section);
    const bool us = W.i_SectionCode == Keys.i_USCS;
    const double units = us ? width / kStepWidth : width / kMetresPerInch / kStepWidth;
    const double n = std::round(units);
    const double divisor = n > 1.0 ? n : 1.0;
    return (us ? kBaseStepUS : kBaseStepSI) / divisor;
}

double Steel_Base_Step(double P) {
    const double fy = Steel_Fy();
    const double es = Steel_Es();
    return (kSteelStepFactor * fy / es - P / (W.Steel_Area * es)) / W.Steel_Half_Depth /
           kSteelStepDivisor;
}

// ---- thrust checks ----------------------------------------------------------

struct ThrustError {
    int n;
    const char* problem;      // text before the thrust's position
    const char* problem_end;  // text after it
    const char* first;        // label of the thrust line
    const char* second;       // label of the capacity line
};

constexpr const char* kCapacitySolution =
    "Solution: Change the properties of the section to increase the axial structural capacity.";
constexpr const char* kBucklingSolution =
    "Solution: Enter a value smaller than the structural capacity or change the properties of "
    "the section to increase the axial structural capacity.";

const ThrustError kThrustErrors[] = {
    {kRuntimeErrorThrustAboveCompression, "Problem:  The axial thrust load for load case no. ",
     " exceeds the axial structural capacity in compression.",
     "          Axial thrust load                  = ",
     "          Nominal axial compressive capacity = "},
    {kRuntimeErrorThrustBelowTension, "Problem:  The axial thrust load for LRFD load case no. ",
     " exceeds the axial structural capacity in tension.",
     "          Axial thrust load              = ", "          Nominal axial tensile capacity = "},
    {kRuntimeErrorLRFDThrustAboveCompression,
     "Problem:  The axial thrust loading for LRFD load case no. ",
     " exceeds the nominal axial compression capacity.",
     "          Factored axial thrust loading      = ",
     "          Nominal axial compression capacity = "},
    {kRuntimeErrorLRFDThrustBelowTension, "Problem:  The axial thrust load for LRFD load case no. ",
     " exceeds the nominal axial tension capacity.",
     "          Factored axial thrust load     = ", "          Nominal axial tensile capacity = "},
    {kRuntimeErrorBucklingMinAboveCompression,
     "Problem:  The input value for minimum compression load for buckling analysis exceeds the "
     "axial structural capacity in compression.",
     nullptr, "          Minimum Compression Load, Buckling = ",
     "          Nominal axial compressive capacity = "},
    {kRuntimeErrorBucklingMaxAboveCompression,
     "Problem:  The input value for maximum compression load for buckling analysis exceeds the "
     "axial structural capacity in compression.",
     nullptr, "          Maximum Compression Load, Buckling = ",
     "          Nominal axial compressive capacity = "},
};

// The message of thrust error n for the thrust at position k of the list,
// then the error stop.
void Raise_Thrust_Error(int n, int k, double thrust, double capacity) {
    const ThrustError* e = nullptr;
    for (const ThrustError& t : kThrustErrors)
        if (t.n == n) e = &t;
    const std::string_view force = W.Sect_Label_Force.view();
    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.Line(Runtime_Error_Title(n));
    Unit6.End_Line();
    if (e->problem_end != nullptr) Unit6.Line(e->problem, I0(k), e->problem_end);
    else Unit6.Line(e->problem);
    Unit6.Line(e->first, F(thrust, 15, 3), " ", force);
    Unit6.Line(e->second, F(capacity, 15, 3), " ", force);
    Unit6.End_Line();
    Unit6.Line(n >= kRuntimeErrorBucklingMinAboveCompression ? kBucklingSolution
                                                             : kCapacitySolution);
    Unit6.End_Line();
    Stop_On_Runtime_Error(n);
}

void Thrust_Count_Record(int count, const char* label) {
    Unit7.Put(I(count, 5));
    Plot_Label(label);
}

// Bending stiffness only: the thrusts as fractions of the capacities when
// the input gives them so, then only those strictly inside the capacities.
void Select_EI_Only_Thrusts() {
    ThrustTables& tt = Thrusts;
    // Every section starts from the input thrusts, whatever the section
    // before it kept of them.
    if (!tt.b_Input_Thrusts_Kept) {
        tt.b_Input_Thrusts_Kept = true;
        tt.Num_Input_Thrusts = W.Num_Work_Thrusts;
        tt.Input_Thrust_Table = W.Thrust_Work_List;
    } else {
        W.Num_Work_Thrusts = tt.Num_Input_Thrusts;
        W.Thrust_Work_List = tt.Input_Thrust_Table;
    }
    const int before = W.Num_Work_Thrusts < kMaxThrusts ? W.Num_Work_Thrusts : kMaxThrusts;
    if (tt.i_Thrust_Input_Type <= 1) {
        for (int k = 1; k <= kMaxThrusts; ++k) {
            const double f = W.Thrust_Work_List(k);
            W.Thrust_Work_List(k) =
                f < 0.0 ? std::fabs(f) * W.Nom_Axial_Tension : f * W.Nom_Axial_Compression;
        }
    }
    int kept = 0;
    for (int k = 1; k <= before; ++k) {
        const double P = W.Thrust_Work_List(k);
        if (P > W.Nom_Axial_Tension && P < W.Nom_Axial_Compression) W.Thrust_Work_List(++kept) = P;
    }
    for (int k = kept + 1; k <= kMaxThrusts; ++k) W.Thrust_Work_List(k) = 0.0;
    W.Num_Work_Thrusts = kept;
    tt.Num_Thrust_Values = kept;
    if (kept < before) {
        Unit6.End_Line();
        Unit6.Line("The following computations were performed only for the axial thrust values "
                   "in the valid range.");
    }
    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.Line("Input Axial Thrust Forces:");
    Unit6.Line("--------------------------");
    Unit6.End_Line();
    Unit6.Line("Number of Axial Thrust Force Values Determined from Input Data = ", I0(kept));
    Unit6.End_Line();
    Thrust_Count_Record(kept, "Line 3d : Number of axial thrusts for EI-only computations");
}

// The thrusts of a pile analysis must lie within the axial capacities. An
// LRFD run judges its combinations' thrusts by their place in its LRFD
// list, then its pushover and buckling thrusts as any other run does.
void Check_Pile_Thrusts() {
    const int count = Thrusts.Num_Thrust_Values < kMaxThrusts ? Thrusts.Num_Thrust_Values
                                                              : kMaxThrusts;
    const double pn = W.Nom_Axial_Compression;
    const double nt = W.Nom_Axial_Tension;
    if (Opt.b_LRFD) {
        const int combos = std::clamp(LRFD.Num_LRFD_Thrusts, 0, kMaxThrusts);
        for (int k = 1; k <= combos; ++k) {
            const double P = LRFD.LRFD_Axial_Thrusts(k);
            if (P > pn) return Raise_Thrust_Error(kRuntimeErrorLRFDThrustAboveCompression, k, P, pn);
            if (P < nt) return Raise_Thrust_Error(kRuntimeErrorLRFDThrustBelowTension, k, P, nt);
        }
    }
    if (!Opt.b_LRFD || Thrusts.Num_Mode_Thrusts > 0) {
        if (Opt.b_Compute_Buckling) {
            const double scale = W.i_SectionCode == Keys.i_USCS ? kPoundsPerKip : 1.0;
            const double lo = BucklingCtl.Buckling_Min_Axial_Load / scale;
            const double hi = BucklingCtl.Buckling_Max_Axial_Load / scale;
            if (lo > pn)
                return Raise_Thrust_Error(kRuntimeErrorBucklingMinAboveCompression, 0, lo, pn);
            if (hi > pn)
                return Raise_Thrust_Error(kRuntimeErrorBucklingMaxAboveCompression, 0, hi, pn);
        }
        for (int k = 1; k <= count; ++k) {
            const double P = W.Thrust_Work_List(k);
            if (P > pn) return Raise_Thrust_Error(kRuntimeErrorThrustAboveCompression, k, P, pn);
            if (P < nt) return Raise_Thrust_Error(kRuntimeErrorThrustBelowTension, k, P, nt);
        }
    }
    Unit6.End_Line();
    Unit6.End_Line();
    if (Opt.b_LRFD) {
        Unit6.Line("Number of Axial Thrust Force Values Determined from LRFD Pile-head Loadings = ",
                   I0(W.Num_Work_Thrusts));
        Unit6.End_Line();
        Thrust_Count_Record(Thrusts.Num_Thrust_Values,
                            "Line 3c : Number of axial thrusts for LRFD analyses");
        return;
    }
    Unit6.Line("Number of Axial Thrust Force Values Determined from Pile-head Loadings = ",
               I0(W.Num_Work_Thrusts));
    Unit6.End_Line();
    Thrust_Count_Record(Thrusts.Num_Thrust_Values,
                        "Line 3a : Number of axial thrusts for conventional analysis");
}

void Write_Thrust_List() {
    Unit6.Line("   Number     Axial Thrust Force");
    Unit6.Line(T(20), W.Sect_Label_Force.trimmed());
    Unit6.Line("   ------     ------------------");
    for (int k = 1; k <= W.Num_Work_Thrusts; ++k)
        Unit6.Line(I(k, 7), X(9), F(W.Thrust_Work_List(k), 12, 3));
}

// ---- one curve ----------------------------------------------------------------

// Cracked state at the start of the curve of thrust P: concrete in enough
// axial tension starts cracked, with the bars (or strands) stretched by the
// whole thrust; every other curve starts uncracked.
void Start_Curve_State(int k, double P) {
    MW.b_MPhi_Stop = false;
    W.b_Steel_Yielded = false;
    W.b_Bar_Stress_Above_Limit = false;
    MW.i_First_Yield_Point(k) = 0;
    MW.i_First_Crack_Point(k) = 0;
    const bool cracked = Has_Concrete() && P < 0.0 && P < W.Tension_Cracking_Load;
    W.b_Section_Cracked = cracked;
    W.b_Cracked_By_Thrust = cracked;
    if (cracked) {
        if (W.Total_Bar_Area > 0.0) W.Initial_Steel_Strain = P / W.Total_Bar_Area / W.Rebar_Es;
        if (W.Prestress_Steel_Area > 0.0) {
            // Strands stretched by the whole thrust, by their own law.
            double e = P / W.Prestress_Steel_Area / W.Rebar_Es;
            if (Is_Prestressed()) Strand_Strain_At_Force(P, e);
            W.Initial_Steel_Strain = e;
        }
    }
}

// The slice value a running comparison from slice 1 keeps: the first slice
// whose key(value) is the largest key, passing over keys that are not
// numbers after slice 1 (a first key that is not a number stands). The
// largest key comes from four running maxima side by side (a maximum does
// not depend on the order it is taken in), then the first slice that has
// it: no chain of dependent comparisons through all the slices.
template <class Key>
double First_Largest(const SliceArray& v, Key key) {
    const double first = v(1);
    const int n = Slice_Count();
    const double k0 = key(first);
    if (n < 2 || std::isnan(k0)) return first;
    const double* x = Slices(v);
    double lane[4] = {k0, k0, k0, k0};
    int i = 1;
    for (; i + 4 <= n; i += 4)
        for (int j = 0; j < 4; ++j) {
            const double k = key(x[i + j]);
            lane[j] = k > lane[j] ? k : lane[j];
        }
    for (; i < n; ++i) {
        const double k = key(x[i]);
        lane[0] = k > lane[0] ? k : lane[0];
    }
    double top = lane[0];
    for (int j = 1; j < 4; ++j) top = lane[j] > top ? lane[j] : top;
    for (i = 0; key(x[i]) != top; ++i) {
    }
    return x[i];
}

// Largest signed value of `v` over the slices.
double Largest(const SliceArray& v) {
    return First_Largest(v, [](double x) { return x; });
}

// Value of largest magnitude, sign kept; the first of equal magnitudes.
double Largest_Magnitude(const SliceArray& v) {
    return First_Largest(v, [](double x) { return std::fabs(x); });
}

// The stress columns of point p from the slice state of its search.
void Record_Point_Maxima(int p, int k) {
    const SectionKind kind = W.i_SectionType;
    MW.MPhi_Min_Steel_Strain(p, k) = 0.0;
    switch (kind) {
    case SectionKind::Cased:
        MW.MPhi_Max_Conc_Stress(p, k) = Largest(W.SliceConcreteStress);
        MW.MPhi_Max_Steel_Stress(p, k) = Largest_Magnitude(W.RebarSliceStress);
        MW.MPhi_Max_Casing_Stress(p, k) = Largest_Magnitude(W.CasingSliceStress);
        break;
    case SectionKind::CasedPipeCore:
    case SectionKind::CasedHCoreStrong:
    case SectionKind::CasedHCoreWeak:
        MW.MPhi_Max_Conc_Stress(p, k) = Largest(W.SliceConcreteStress);
        MW.MPhi_Max_Steel_Stress(p, k) = Largest_Magnitude(W.RebarSliceStress);
        MW.MPhi_Max_Casing_Stress(p, k) = Largest_Magnitude(W.CasingSliceStress);
        MW.MPhi_Max_Core_Stress(p, k) = Largest_Magnitude(W.SteelSliceStress);
        break;
    case SectionKind::Pipe:
        MW.MPhi_Max_Conc_Stress(p, k) = Largest(W.SliceConcreteStress);
        MW.MPhi_Max_Steel_Stress(p, k) = Largest_Magnitude(W.RebarSliceStress);
        MW.MPhi_Max_Casing_Stress(p, k) = Largest_Magnitude(W.CasingSliceStress);
        break;
    case SectionKind::RectangleConfined:
    case SectionKind::RoundConfined:
        MW.MPhi_Max_Conf_Stress(p, k) = Largest(W.ConfinedConcreteStress);
        MW.MPhi_Max_Unconf_Stress(p, k) = Largest(W.CoverConcreteStress);
        MW.MPhi_Max_Steel_Stress(p, k) = Largest_Magnitude(W.RebarSliceStress);
        break;
    case SectionKind::HStrong:
    case SectionKind::HWeak:
        MW.MPhi_Max_Casing_Stress(p, k) = Largest_Magnitude(W.SteelSliceStress);
        break;
    default: {
        // Bars or strands in concrete (kinds 1, 2, 3, 5, 10, 11): the two
        // columns their table shows; the bar strain only with bars.
        MW.MPhi_Max_Conc_Stress(p, k) = Largest(W.SliceConcreteStress);
        MW.MPhi_Max_Steel_Stress(p, k) = Largest_Magnitude(W.RebarSliceStress);
        if ((kind == SectionKind::Rectangle || kind == SectionKind::Round) && W.i_Material_Kind == 2 && W.Num_Bars > 0) {
            const double phi = W.MPhi_Curvature(p, k);
            const double c = MW.MPhi_NA_Depth(p, k);
            const double half = W.SectionDepth / 2.0;
            const int bars = W.Num_Bars < kMaxSectionBars ? W.Num_Bars : kMaxSectionBars;
            double lowest = phi * (W.RotBarY(1) + c - half);
            for (int i = 2; i <= bars; ++i) {
                const double e = phi * (W.RotBarY(i) + c - half);
                if (e < lowest) lowest = e;
            }
            MW.MPhi_Min_Steel_Strain(p, k) = lowest;
        }
        break;
    }
    }
}

// Run messages and the stop test of point p.
void Judge_Point(int p, int k, double P) {
    MW.MPhi_Flag_Crack(p, k) = W.b_Section_Cracked ? 'C' : ' ';
    MW.MPhi_Flag_Yield(p, k) = W.b_Steel_Yielded ? 'Y' : ' ';
    MW.MPhi_Flag_Tension(p, k) = ' ';
    const double comp = MW.MPhi_Max_Comp_Strain(p, k);
    if (Flags_Tension_Control(W.i_SectionType) && MW.MPhi_Min_Steel_Strain(p, k) < kTensionControlledStrain &&
        comp >= kNominalMomentStrain)
        MW.MPhi_Flag_Tension(p, k) = 'T';

    bool stop = false;
    if (Has_Concrete()) {
        const double limit = Is_Confined() ? W.Confined_Ultimate_Strain : kCrushingStrain;
        stop = comp >= limit;
        if (Is_Prestressed() && MW.MPhi_NA_Depth(p, k) < kShallowAxisFraction * W.SectionDepth) {
            MW.MPhi_Flag_Yield(p, k) = 'Z';
            // The strain Nominal_Moment reads: the curvature's alone.
            if (W.MPhi_Curvature(p, k) * MW.MPhi_NA_Depth(p, k) >= kNominalMomentStrain)
                stop = true;
        }
    } else {
        const double es = Steel_Es();
        const double limit = kSteelStopFactor * Steel_Fy() / es - P / (W.Steel_Area * es);
        const double strain =
            std::fmax(std::fabs(comp), std::fabs(W.MPhi_Max_Tens_Strain(p, k)));
        stop = strain >= limit;
    }
    if (MW.MPhi_Moment(p, k) <= 0.0) stop = true;
    MW.b_MPhi_Stop = stop;
}

// The balance found for point p of thrust k has no moment left: the
// curve would end there (a curve whose softening is adjusted keeps the
// moment of the point before).
bool Loses_Moment(int p, int k) {
    bool known = false;
    const double M = fn_SectionMaterialMoment(known);
    if (!known) return false;
    const double before = p > 1 ? MW.MPhi_Moment(p - 1, k) : M;
    return (W.b_Adjust_Softening && before > M ? before : M) <= 0.0;
}

// The strain at which Nominal_Moment reads the capacity: the concrete's
// own extreme strain, for a prestressed section the curvature's alone.
double Capacity_Strain(int i, int k) {
    return Is_Prestressed() ? W.MPhi_Curvature(i, k) * MW.MPhi_NA_Depth(i, k) : MW.MPhi_Max_Comp_Strain(i, k);
}

bool Reaches_Nominal_Strain(int k, int n) {
    for (int i = 1; i <= n; ++i)
        if (Capacity_Strain(i, k) >= kNominalMomentStrain) return true;
    return false;
}

// The nominal moment capacity of thrust k from its n points. A curve that
// ended early, where no balance carried the thrust with a moment, takes
// the largest moment it reached, with its strain.
void Nominal_Moment(int k, int n, double P, bool ended_early) {
    if (!Has_Concrete()) {
        MW.MPhi_Nominal_Moment(k) = n >= 1 ? MW.MPhi_Moment(n, k) : 0.0;
        return;
    }
    const auto M = [k](int i) { return MW.MPhi_Moment(i, k); };
    // The capacity is read at the concrete's own extreme strain. The slice
    // strains of a prestressed section already hold its precompression, so
    // there that strain is the curvature's alone, not the printed strain
    // that adds the prestrain once more.
    const auto e = [k](int i) { return Capacity_Strain(i, k); };
    // A curve of fewer than two points has no interval to interpolate in.
    if (n < 2) {
        MW.MPhi_Nominal_Moment(k) = n == 1 ? M(1) : 0.0;
        MW.MPhi_Strain_At_Mn(k) = n == 1 ? e(1) : 0.0;
        if (P > 0.0 || (ended_early && n == 1)) Register_Warning(-kWarningUnderReinforced);
        return;
    }
    int i = n - 1;
    for (int j = 1; j <= n - 1; ++j) {
        if (e(j + 1) >= kNominalMomentStrain) {
            i = j;
            break;
        }
    }
    if (i > W.Num_MPhi_Points - 1) i = W.Num_MPhi_Points - 1;
    if (e(i + 1) >= kNominalMomentStrain && M(i + 1) > 0.0) {
        MW.MPhi_Nominal_Moment(k) =
            M(i) + (M(i + 1) - M(i)) * (kNominalMomentStrain - e(i)) / (e(i + 1) - e(i));
        MW.MPhi_Strain_At_Mn(k) = kNominalMomentStrain;
    } else {
        MW.MPhi_Nominal_Moment(k) = M(i);
        MW.MPhi_Strain_At_Mn(k) = e(i);
        if (ended_early) {
            int top = 1;
            for (int j = 2; j <= n; ++j)
                if (M(j) > M(top)) top = j;
            MW.MPhi_Nominal_Moment(k) = M(top);
            MW.MPhi_Strain_At_Mn(k) = e(top);
        }
        if (P > 0.0 || ended_early) Register_Warning(-kWarningUnderReinforced);
    }
}

// Why a curve ended before its concrete reached the strain at which the
// capacity is read.
enum class EarlyEnd {
    None,
    NoMoment,    // no balance carried the thrust with a positive moment
    OutOfPoints  // a tensile thrust's curve used all its points
};

// The note of a curve of n points that ended early.
void Write_Early_End_Warning(int k, int n, EarlyEnd why) {
    Unit6.End_Line();
    Unit6.Line("Warning: The moment-curvature curve for axial thrust ", I0(k), " ended at a compressive");
    const Edit strain = F0(n >= 1 ? Capacity_Strain(n, k) : 0.0, 8);
    if (why == EarlyEnd::NoMoment) {
        Unit6.Line("strain of ", strain, ", before 0.003, where no balance of the section carried");
        Unit6.Line("the thrust with a positive moment.");
    } else {
        Unit6.Line("strain of ", strain, ", before 0.003, when all ", I0(n), " points of the curve had been");
        Unit6.Line("computed.");
    }
    Unit6.Line("The nominal moment capacity of this thrust is the largest moment of the curve.");
    Unit6.End_Line();
}

void Write_Point_Count_Warning(int k) {
    Unit6.End_Line();
    Unit6.Line("Warning: ", I0(W.Num_MPhi_Points),
               " values were calculated for moment-curvature for axial thrust ", I0(k), ".");
    Unit6.End_Line();
    Unit6.Line("This usually indicates that the pile is too weak or is under-reinforced,");
    Unit6.Line("where all reinforcing steel has yielded.");
    Unit6.Line("The input data should be examined and the amount of steel reinforcement ");
    Unit6.Line("should be increased if necessary.");
    Unit6.End_Line();
}

// The curve of thrust k. False when the neutral-axis search failed; the
// curve then ends at its last converged point.
bool Compute_Curve(int k, double base_step) {
    const double P = W.Thrust_Work_List(k);
    Start_Curve_State(k, P);
    MW.MPhi_NA_Depth(1, k) = 0.0;
    Write_Moment_Curvature_Table_Heading(1, 0);

    const double s0 = Has_Concrete() ? base_step : Steel_Base_Step(P);
    const SectionKind kind = W.i_SectionType;
    double step = s0;
    bool was_yielded = false;
    bool was_cracked = W.b_Section_Cracked;
    int n = 0;
    bool ok = true;
    EarlyEnd early = EarlyEnd::None;  // ended by a lost balance or moment, not by a strain
    const int last = std::min(W.Num_MPhi_Points, kMaxMPhiPoints);
    for (int p = 1; p <= last; ++p) {
        W.i_MPhi_Point = p;
        if (p == 1) {
            W.MPhi_Curvature(1, k) = s0;
        } else {
            if ((p == 15 || p == 30) && Is_Confined_Kind(kind)) step *= 2.0;
            if (p == 40) step *= 2.0;
            if (p == 80) step *= 4.0;
            if (p == 120) step *= 6.0;
            W.MPhi_Curvature(p, k) = W.MPhi_Curvature(p - 1, k) + step;
        }
        int row = k;
        Find_Neutral_Axis(row);
        if (Failed()) {
            ok = false;
            break;
        }
        // Where the balance searched for has lost the thrust or its moment,
        // the curve goes on to a cracked balance that carries the thrust
        // with a positive moment, at this curvature or a larger one; where
        // there is none up to the last point, it ends at the point before.
        bool carried = !MW.b_MPhi_No_Balance && !Loses_Moment(p, k);
        if (!carried && P < 0.0 && Has_Concrete()) {
            const double phi = W.MPhi_Curvature(p, k);
            for (int q = p; q <= last && !carried; ++q) {
                if (q > p) W.MPhi_Curvature(p, k) += step;
                carried = Find_Carrying_Balance(row);
            }
            if (!carried) {
                // None: the point stands as its own search left it.
                W.MPhi_Curvature(p, k) = phi;
                Find_Neutral_Axis(row);
                if (Failed()) {
                    ok = false;
                    break;
                }
            }
        }
        if (!carried && MW.b_MPhi_No_Balance) {
            if (Has_Concrete()) early = EarlyEnd::NoMoment;
            break;
        }
        if (W.b_Steel_Yielded && !was_yielded) MW.i_First_Yield_Point(k) = p;
        if (W.b_Section_Cracked && !was_cracked) MW.i_First_Crack_Point(k) = p;
        was_yielded = W.b_Steel_Yielded;
        was_cracked = W.b_Section_Cracked;

        Record_Point_Maxima(p, k);
        Compute_Section_Moment(row);
        Judge_Point(p, k, P);
        n = p;
        if (MW.MPhi_Moment(p, k) <= 0.0 && Has_Concrete()) early = EarlyEnd::NoMoment;
        if (MW.b_MPhi_Stop) break;
    }
    MW.Num_MPhi_Points_Done(k) = n;
    // A compressive thrust's curve that uses all its points has warning
    // 305; a tensile thrust's has the note of an early end. An early end
    // counts only short of the strain at which the capacity is read.
    if (early == EarlyEnd::None && ok && n == last && P < 0.0 && Has_Concrete()) early = EarlyEnd::OutOfPoints;
    if (early != EarlyEnd::None && n >= 1 && Reaches_Nominal_Strain(k, n)) early = EarlyEnd::None;
    Nominal_Moment(k, n, P, early != EarlyEnd::None);

    if (!Opt.b_Summary_Only) {
        for (int p = 1; p <= n; ++p) Write_Moment_Curvature_Row(p, k);
        if (early != EarlyEnd::None) Write_Early_End_Warning(k, n, early);
        if (Has_Concrete() && !Is_Confined() && n == W.Num_MPhi_Points && P >= 0.0) {
            Write_Point_Count_Warning(k);
            Register_Warning(-kWarningMPhiPoints);
        }
    }

    // The fit needs a second point and a yield point (for prestressed
    // sections the first cracked point); without them the computed curve
    // stays the section's curve.
    MW.b_EP_Fitted(k) = false;
    if (W.b_Compute_ElastoPlastic) {
        const int y = Is_Prestressed() ? MW.i_First_Crack_Point(k) : MW.i_First_Yield_Point(k);
        if (n >= 2 && y >= 1) {
            MW.b_EP_Fitted(k) = true;
            Compute_ElastoPlastic_Fit(k);
        }
    }
    return ok;
}

void Write_Nominal_Moment_Summary(int s) {
    const std::string ruler(80, '-');
    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.Line(ruler);
    Unit6.Line(X(3), "Summary of Results for Nominal Moment Capacity for Section ", I0(s));
    Unit6.Line(ruler);
    Unit6.End_Line();
    if (!Has_Concrete()) {
        Write_Steel_Nominal_Capacities();
        return;
    }
    Unit6.Line("Moment values interpolated at maximum compressive strain = 0.003");
    Unit6.Line("or maximum developed moment if pile fails at smaller strains.");
    Unit6.End_Line();
    Unit6.Line(" Load           Axial Thrust        Nominal Mom. Cap.      Max. Comp.");
    Unit6.Line("  No.", T(20), W.Sect_Label_Force.trimmed(), T(41), Units.Unit_Moment.trimmed(),
               T(62), "Strain");
    Unit6.Line(" ----         ----------------     ------------------     ------------");
    for (int k = 1; k <= W.Num_Work_Thrusts; ++k)
        Unit6.Line(I(k, 4), F(W.Thrust_Work_List(k), 22, 3), F(MW.MPhi_Nominal_Moment(k), 22, 3),
                   F(MW.MPhi_Strain_At_Mn(k), 21, 8));
    Write_Factored_Moment_Capacities();
}

} // namespace

void Compute_Moment_Curvature(int& /*mode*/) {
    const int s = Err.i_Section;
    W.i_MPhi_Thrust = 1;
    W.i_MPhi_Point = 1;
    Initialize_EI_Vars(W.MPhi_Loading_Angle, W.i_Concrete_Model);
    if (Failed()) return;
    if (Is_Prestressed()) {
        const double scale = W.i_SectionCode == Keys.i_USCS ? kPoundsPerKip : 1.0;
        Capacities.Sect_Nom_Axial_Compression(s) = W.Nom_Axial_Compression * scale;
        Capacities.Sect_Nom_Axial_Tension(s) = W.Nom_Axial_Tension * scale;
    }
    if (Has_Concrete()) Write_Concrete_Properties();

    const double base_step = Has_Concrete() ? Concrete_Base_Step() : 0.0;

    if (Opt.i_Analysis_Type == Keys.i_Analysis_EI_Only) {
        Select_EI_Only_Thrusts();
    } else if (Opt.i_Analysis_Type == Keys.i_Analysis_Full) {
        Check_Pile_Thrusts();
        if (Failed()) return;
    }
    if (W.Num_Work_Thrusts > kMaxThrusts) W.Num_Work_Thrusts = kMaxThrusts;

    Write_Thrust_List();
    Write_Run_Message_Definitions(1);
    MW.MPhi_Max_Steel_Stress.fill(0.0);

    const int thrusts = W.Num_Work_Thrusts;
    for (int k = 1; k <= thrusts; ++k) {
        W.i_MPhi_Thrust = k;
        if (k > 1 && W.Thrust_Work_List(k) != W.Thrust_Work_List(k - 1)) {
            W.i_MPhi_Point = 1;
            Initialize_EI_Vars(W.MPhi_Loading_Angle, W.i_Concrete_Model);
            if (Failed()) return;
        }
        const bool ok = Compute_Curve(k, base_step);
        // A failed search ends the analysis once the curve is reported; after
        // the last thrust the tables and the summary are still completed.
        if (!ok && k < thrusts) return;
    }

    Store_Section_MPhi_Tables(s);
    Write_Nominal_Moment_Summary(s);
    Unit6.End_Line();
    Unit6.End_Line();
}

} // namespace quarn
