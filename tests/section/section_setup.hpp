// Pile-section records for the tests of the section mechanics, and the
// steps that load one into the working state and slice it. Dimensions are
// in inches and stresses in psi (US customary) unless a test says SI.
#pragma once

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "common/error_state.hpp"
#include "common/global_tables.hpp"
#include "common/model_keys.hpp"
#include "common/option_block.hpp"
#include "common/pile_sections.hpp"
#include "run_helper.hpp"
#include "section/section_analysis.hpp"
#include "section/section_geometry.hpp"
#include "section/section_work_state.hpp"

namespace quarn {

// A failed comparison of kinds names the kind's number, not its bytes.
inline void PrintTo(SectionKind k, std::ostream* os) { *os << "kind " << static_cast<int>(k); }

} // namespace quarn

namespace quarn::test::section {

constexpr int kUS = 1;
constexpr int kSI = 2;
constexpr double kPi = 3.141592653589793;
constexpr double kKPaPerKsi = 6894.757291;

inline PileSection& S = Sections;
inline SectionWorkState& W = SectionWork;

// A new call of the engine in the given unit system, on section 1.
inline void Fresh(int units) {
    Reset_Global_Tables();
    Fill_Model_Keys();
    Opt.IUNITS = units;
    Err.i_Section = 1;
    Sections.Num_Pile_Sections = 1;
}

// |got - want| within `rel` of |want| (or of 1 when want is 0).
inline bool Near(double got, double want, double rel) {
    const double scale = want == 0.0 ? 1.0 : std::fabs(want);
    return std::fabs(got - want) <= rel * scale;
}

// ---- records ---------------------------------------------------------------

inline void Concrete(int s, double fc) {
    S.Sect_Fc(s) = fc;
    S.b_Sect_Default_Tensile(s) = true;  // "Use default concrete tensile strength"
    S.Sect_Aggregate_Size(s) = 0.75;
    S.b_Sect_Adjust_Softening(s) = true;
}

inline void Bar_Steel(int s, double fy = 60000.0, double es = 29000000.0) {
    S.Sect_Rebar_Fy(s) = fy;
    S.Sect_Rebar_Es(s) = es;
}

// Bundles of bars on a circle that the program places.
inline void Circle_Bars(int s, int bundles, int per_bundle, double diameter, double area,
                        double cover, double offset = 0.0) {
    S.b_Sect_Rebar_Flag2(s) = true;
    S.i_Sect_Rebar_Layout_Ints(7, s) = bundles;
    S.i_Sect_Rebar_Layout_Ints(2, s) = per_bundle;
    S.Num_Sect_Bars(s) = bundles * per_bundle;
    S.Sect_Layout_Bar_Diameter(s) = diameter;
    S.Sect_Bar_Area(s) = area;
    S.Sect_Layout_Clear_Cover(s) = cover;
    S.Sect_Rebar_Last_Value(s) = offset;
    Bar_Steel(s);
}

// Bar k of a table the user gives.
inline void Manual_Bar(int s, int k, double diameter, double area, double x, double y) {
    if (S.Num_Sect_Bars(s) < k) S.Num_Sect_Bars(s) = k;
    S.Sect_BarTab_Diameter(k, s) = diameter;
    S.Sect_BarTab_Area(k, s) = area;
    S.Sect_BarTab_X(k, s) = x;
    S.Sect_BarTab_Y(k, s) = y;
}

// Four bars, one in each corner of a square of half side a.
inline void Corner_Bars(int s, double a, double diameter, double area) {
    Manual_Bar(s, 1, diameter, area, a, a);
    Manual_Bar(s, 2, diameter, area, -a, a);
    Manual_Bar(s, 3, diameter, area, -a, -a);
    Manual_Bar(s, 4, diameter, area, a, -a);
    Bar_Steel(s);
}

inline void Rectangular_Pile(int s, double width, double depth, double fc = 4000.0) {
    S.i_Sect_Type(s) = kSectRectangularConcrete;
    S.Sect_Steel_Dim1(s) = width;
    S.Sect_Steel_Dim2(s) = depth;
    S.Sect_Diameter(s) = width;
    Concrete(s, fc);
}

inline void Drilled_Shaft(int s, double D, double fc = 4000.0) {
    S.i_Sect_Type(s) = kSectDrilledShaft;
    S.Sect_Diameter(s) = D;
    Concrete(s, fc);
}

inline void Cased_Shaft(int s, double D, double t, double fc = 4000.0) {
    S.i_Sect_Type(s) = kSectCasedShaft;
    S.Sect_Diameter(s) = D;
    S.Sect_Wall_Thickness(s) = t;
    S.Sect_Steel_Prop1(s) = 36000.0;
    S.Sect_Steel_Prop2(s) = 29000000.0;
    Concrete(s, fc);
}

// A cased shaft with a pipe core of outer diameter dc and wall tc.
inline void Pipe_Core(int s, double dc, double tc, bool filled) {
    S.i_Sect_Type(s) = kSectCasedShaftWithCore;
    S.i_Sect_Core_Type(s) = 0;
    S.b_Sect_Has_Core(s) = true;
    S.Sect_Core_Dim1(s) = dc;
    S.Sect_Core_Dim2(s) = tc;
    S.Sect_Core_Prop1(s) = 50000.0;
    S.Sect_Core_Prop2(s) = 29000000.0;
    S.b_Sect_Core_Filled(s) = filled;
}

// A cased shaft with an H core of core type 1 (strong) or 2 (weak).
inline void H_Core(int s, int core, double bf, double d, double tf, double tw) {
    S.i_Sect_Type(s) = kSectCasedShaftWithCore;
    S.i_Sect_Core_Type(s) = core;
    S.b_Sect_Has_Core(s) = false;
    S.Sect_Steel_Dim1(s) = bf;
    S.Sect_Steel_Dim2(s) = d;
    S.Sect_Flange_Thickness(s) = tf;
    S.Sect_Web_Thickness(s) = tw;
    S.Sect_Core_Prop1(s) = 50000.0;
    S.Sect_Core_Prop2(s) = 29000000.0;
}

inline void Steel_Pipe(int s, double D, double t, double fy = 36000.0, double E = 29000000.0) {
    S.i_Sect_Type(s) = kSectSteelPipe;
    S.Sect_Diameter(s) = D;
    S.Sect_Wall_Thickness(s) = t;
    S.Sect_Steel_Prop1(s) = fy;
    S.Sect_Steel_Prop2(s) = E;
}

// Types 15 and 16 (and 17, 18 with their AISC values).
inline void H_Pile(int s, int type, double bf, double d, double tf, double tw,
                   double fy = 50000.0, double E = 29000000.0) {
    S.i_Sect_Type(s) = type;
    S.Sect_Steel_Dim1(s) = bf;
    S.Sect_Steel_Dim2(s) = d;
    S.Sect_Flange_Thickness(s) = tf;
    S.Sect_Web_Thickness(s) = tw;
    S.Sect_Steel_Prop1(s) = fy;
    S.Sect_Steel_Prop2(s) = E;
    S.Sect_Area_Top(s) = 2.0 * bf * tf + (d - 2.0 * tf) * tw;
    S.Sect_Inertia_Top(s) = 1000.0;
    S.Sect_Steel_Prop0(s) = 100.0;
}

// A prestressed pile of type 5 to 10 with n PCI 270 strands of 0.153 in²
// on a circle of radius r (the first on the +x axis).
inline void Prestressed_Pile(int s, int type, double D, int n, double r, double force = 200000.0,
                             double loss = 0.2, double fc = 6000.0) {
    S.i_Sect_Type(s) = type;
    S.Sect_Diameter(s) = D;
    Concrete(s, fc);
    S.i_Sect_Strand_Size(1, s) = 1;
    S.Sect_Strand_Value(s) = 270000.0;
    S.Sect_Rebar_Es(s) = 28000.0;
    S.Sect_Strand_Props(1, s) = force;
    S.Sect_Strand_Props(2, s) = loss;
    S.Sect_Strand_Cover(s) = 3.0;
    S.Num_Sect_Strands(s) = n;
    S.b_Sect_Autoposition_Strands(s) = true;
    S.Sect_Strand_Work(1, s) = 0.5;
    S.Sect_Strand_Work(2, s) = 0.153;
    for (int k = 1; k <= n; ++k) {
        const double a = 2.0 * kPi * (k - 1) / n;
        S.i_Sect_Strand_Size_Code(k, s) = 3;
        S.Sect_BarTab_Diameter(k, s) = 0.5;
        S.Sect_BarTab_Area(k, s) = 0.153;
        S.Sect_BarTab_X(k, s) = r * std::cos(a);
        S.Sect_BarTab_Y(k, s) = r * std::sin(a);
    }
}

// ---- steps -----------------------------------------------------------------

// Loads section s (its lines go to a captured report, returned).
inline std::vector<std::string> Load(int s, bool* ok = nullptr) {
    Err.i_Section = s;
    bool loaded = false;
    auto lines = Capture_Report([&] { loaded = Load_Pile_Section(); });
    if (ok != nullptr) *ok = loaded;
    return lines;
}

// Slices the loaded section at loading angle 0, on point 1 of thrust 1.
inline std::vector<std::string> Slice() {
    auto lines = Capture_Report([] { Initialize_EI_Vars(0.0, W.i_Concrete_Model); });
    W.i_MPhi_Point = 1;
    W.i_MPhi_Thrust = 1;
    return lines;
}

// Sum of a slice array over the slices.
inline double Sum(const SliceArray& a) {
    double s = 0.0;
    for (int i = 1; i <= W.Num_Slices; ++i) s += a(i);
    return s;
}

} // namespace quarn::test::section
