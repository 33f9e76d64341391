// The per-section driver of the section mechanics: from the section's
// record to the working state, the property and capacity lines of the
// report, the capacities kept in the record, the thrust list, and the
// analysis the section's type calls for.
#include "section/section_analysis.hpp"

#include <cassert>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>

#include "common/error_state.hpp"
#include "common/math_constants.hpp"
#include "common/message_box.hpp"
#include "common/model_keys.hpp"
#include "common/mphi_tables.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/pile_sections.hpp"
#include "common/result_tables.hpp"
#include "common/unit_constants.hpp"
#include "common/unit_labels.hpp"
#include "section/axial_capacity.hpp"
#include "section/bar_layouts.hpp"
#include "section/confined_concrete.hpp"
#include "section/section_work_state.hpp"
#include "section/steel_models.hpp"
#include "section/strand_report.hpp"

namespace quarn {

namespace {

constexpr double kCageOffsetNone = 1e-6;    // an offset this small is no offset
constexpr double kOctagonSide = 0.2071;     // half a side of an octagon of width 1
// The strand size code that marks carbon-fibre cables, whose size codes are then range-checked.
constexpr int kCableStrandType = 6;

// Short aliases: W for the working state, which this file writes, and P for the section records,
// which it only reads.
SectionWorkState& W = SectionWork;
const PileSection& P = Sections;

double Pow3(double v) { return v * v * v; }
double Pow4(double v) { return v * v * v * v; }

bool Is_Steel_Type(int type) {
    // This test relies on the H and AISC type codes forming one contiguous run from kSectHStrong
    // to kSectAISCWeak.
    return type == kSectSteelPipe || (type >= kSectHStrong && type <= kSectAISCWeak);
}
bool Is_Concrete_Type(int type) {
    // Concrete types are the run from rectangular to cased-with-core, plus the six prestressed
    // types. The prestressed run is the same one Is_Prestressed_Type tests.
    return (type >= kSectRectangularConcrete && type <= kSectCasedShaftWithCore) ||
           (type >= kSectRoundPrestressed && type <= kSectOctagonalPrestressedVoid);
}
bool Is_Prestressed_Type(int type) {
    return type >= kSectRoundPrestressed && type <= kSectOctagonalPrestressedVoid;
}
bool Is_AISC_Pipe(int s, int type) {
    // An AISC type counts as a pipe only when its record names the pipe kind; otherwise it is
    // treated as an H shape.
    return (type == kSectAISCStrong || type == kSectAISCWeak) &&
           P.i_Sect_AISC_Kind(s) == kAISCPipeKind;
}

// Input error 57 of section s: the Problem lines after "Section s ", then
// the Solution lines.
void Raise_Degenerate(int s, std::initializer_list<std::function<void(OutputUnit&)>> problem,
                      std::initializer_list<const char*> solution) {
    // The first Problem line carries "Problem:  Section s ", and later lines are indented to line
    // up under it. The Solution lines follow the same pattern. Each problem line is a function, so
    // it can print numbers in the output unit's own format.
    Raise_Input_Error(kInputErrorDegenerateSection, [&](OutputUnit& u) {
        bool first = true;
        for (const auto& line : problem) {
            if (first) u.Put("Problem:  Section ", I0(s), " ");
            else u.Put("          ");
            line(u);
            u.End_Line();
            first = false;
        }
        first = true;
        for (const char* line : solution) {
            u.Line(first ? "Solution: " : "          ", line);
            first = false;
        }
    });
}

// Wraps fixed text as a problem line.
std::function<void(OutputUnit&)> Text_Line(const char* text) {
    return [text](OutputUnit& u) { u.Put(text); };
}

// Inputs of section s that its analysis would divide by zero, or take the
// square root of a negative number of: refused with input error 57.
bool Section_Inputs_Usable(int s, int type, bool us) {
    // Plain and AISC pipes are checked by diameter, like round sections.
    const bool pipe = type == kSectSteelPipe || Is_AISC_Pipe(s, type);
    bool depth_ok = true;
    // Rectangular piles are sliced along Dim2. H shapes need both dimensions, since either one can
    // lie in the bending direction.
    if (type == kSectRectangularConcrete) depth_ok = P.Sect_Steel_Dim2(s) > 0.0;
    else if (type >= kSectHStrong && !pipe)
        depth_ok = P.Sect_Steel_Dim1(s) > 0.0 && P.Sect_Steel_Dim2(s) > 0.0;
    else depth_ok = P.Sect_Diameter(s) > 0.0;
    if (!depth_ok) {
        Raise_Degenerate(s, {Text_Line("has no depth in the bending direction to slice.")},
                         {"Give the dimensions of the section as values above zero."});
        return false;
    }

    if (Is_Concrete_Type(type)) {
        const double fc = P.Sect_Fc(s);
        // Written as !(fc > 0.0), the test also refuses a strength that is NaN.
        if (!(fc > 0.0)) {
            Raise_Degenerate(
                s, {Text_Line("is given a concrete strength f'c that is not above zero.")},
                {"Give the compressive strength of the concrete."});
            return false;
        }
        // The tension branch of the concrete curve must reach the modulus
        // of rupture: 7.5 sqrt(f'c) (4 sqrt(f'c) with strands) in psi, or
        // the tensile strength given, may not exceed f'c.
        if (!P.b_Sect_Default_Tensile(s) && P.Sect_Concrete_Tensile_Strength(s) > fc) {
            Raise_Degenerate(
                s,
                {Text_Line("is given a concrete tensile strength above its compressive"),
                 [fc, us](OutputUnit& u) {
                     u.Put("strength f'c = ", F0(fc, 3), us ? " psi." : " kPa.");
                 }},
                {"Check the concrete tensile strength and its unit (psi, or kPa in SI runs)."});
            return false;
        }
        // The strength in ksi. In a US run psi is divided by kPsiPerKsi; in SI, kPa are converted
        // to psi first.
        const double fc_ksi = (us ? fc : fc * kPsiPerKPa) / kPsiPerKsi;
        // The factors are 7.5 sqrt(psi), or 4 sqrt(psi) with strands, with the result expressed in
        // ksi.
        const double k = Is_Prestressed_Type(type) ? 0.004 : 0.0075;
        // The default modulus of rupture may not exceed f'c. With 7.5 sqrt(f'c), that happens
        // below 56.25 psi: for f'c = 50 psi the modulus is 53 psi, the ratio is 1.06, and 1 - 1.06
        // < 0.
        if (P.b_Sect_Default_Tensile(s) && 1.0 - k * std::sqrt(kPsiPerKsi * fc_ksi) / fc_ksi < 0.0) {
            Raise_Degenerate(
                s,
                {Text_Line("is given a concrete strength f'c below the modulus of rupture"),
                 [fc, us](OutputUnit& u) {
                     u.Put("that it implies: f'c = ", F0(fc, 3), us ? " psi." : " kPa.");
                 }},
                {"Check the concrete strength and its unit (psi, or kPa in SI runs)."});
            return false;
        }
    }

    if ((type == kSectRectangularConcrete || type == kSectDrilledShaft) && P.b_Sect_Confined(s)) {
        // Equal strains at the onset of hardening and at ultimate would leave the hardening branch
        // with no length.
        if (P.b_Sect_Strain_Hardening(s) &&
            P.Sect_Confinement_Values(6, s) == P.Sect_Confinement_Values(5, s)) {
            Raise_Degenerate(s,
                             {Text_Line("gives its bars an ultimate strain equal to their strain"),
                              Text_Line("at the onset of strain hardening.")},
                             {"Give an ultimate strain beyond the onset of strain hardening."});
            return false;
        }
        // This check covers only bars not placed by the program's layout (flag 2 clear). Such bars
        // must carry positive counts of transverse bars across both width and depth.
        if (type == kSectRectangularConcrete && !P.b_Sect_Rebar_Flag2(s) &&
            (P.i_Sect_Confinement_Ints(4, s) <= 0 || P.i_Sect_Confinement_Ints(5, s) <= 0)) {
            Raise_Degenerate(s,
                             {Text_Line("is confined without the counts of its transverse bars"),
                              Text_Line("along its width and its depth.")},
                             {"Place the bars in a rectangular layout, which gives the two",
                              "counts, or leave the section unconfined."});
            return false;
        }
    }

    // Only the first strand size is checked, and only when the section has strands.
    if (Is_Prestressed_Type(type) && P.i_Sect_Strand_Size(1, s) == kCableStrandType &&
        P.Num_Sect_Strands(s) > 0) {
        const int size = P.i_Sect_Strand_Size_Code(1, s);
        if (size < 0 || size > kMaxCableSize) {
            Raise_Degenerate(s,
                             {[size](OutputUnit& u) {
                                 u.Put("is given carbon-fibre cables of size ", I0(size),
                                       ", outside 0 to 10.");
                             }},
                             {"Give a cable size from 0 to 10."});
            return false;
        }
    }
    return true;
}

void Raise_Micropile(int s) {
    Raise_Input_Error(kInputErrorMicropile, [&](OutputUnit& u) {
        u.Line("Problem:  Section ", I0(s), " is a micropile (section type 14), which has no");
        u.Line("          description its analysis could use.");
        u.Line("Solution: Describe the micropile by another section type, such as an elastic");
        u.Line("          section.");
    });
}

// Kinds, material and concrete codes, options and steel values by type.
void Classify(int s, int type) {
    const bool confined = P.b_Sect_Confined(s);
    const bool chamfer = P.Sect_Corner_Chamfer(s) != 0.0;
    const bool aisc_pipe = Is_AISC_Pipe(s, type);
    // Records both the kind number that the property routines test and the slicing kind.
    auto set = [](int number, SectionKind kind) {
        W.i_Section_Kind_Number = number;
        W.i_SectionType = kind;
    };
    switch (type) {
    case kSectRectangularConcrete: set(1, confined ? SectionKind::RectangleConfined : SectionKind::Rectangle); break;
    case kSectDrilledShaft: set(2, confined ? SectionKind::RoundConfined : SectionKind::Round); break;
    case kSectCasedShaft: set(3, SectionKind::Cased); break;
    case kSectCasedShaftWithCore:  // the kind follows the core (property block)
        W.i_Section_Kind_Number = 4;
        break;
    case kSectSteelPipe: set(5, SectionKind::Pipe); break;
    case kSectRoundPrestressed: set(6, SectionKind::Round); break;
    case kSectRoundPrestressedVoid: set(7, SectionKind::RoundVoid); break;
    // A chamfered square becomes an eight-sided polygon; without a chamfer it stays a rectangle.
    case kSectSquarePrestressed: set(8, chamfer ? SectionKind::Polygon : SectionKind::Rectangle); break;
    case kSectSquarePrestressedVoid: set(9, chamfer ? SectionKind::PolygonVoid : SectionKind::RectangleVoid); break;
    // Octagonal piles share kind numbers 8 and 9 with the square piles, always with a polygon
    // kind.
    case kSectOctagonalPrestressed: set(8, SectionKind::Polygon); break;
    case kSectOctagonalPrestressedVoid: set(9, SectionKind::PolygonVoid); break;
    // The elastic, elastic-plastic, user-curve and micropile types set only the number. Their
    // slicing kind stays as Clear_Section_Work_State left it.
    case kSectElastic: W.i_Section_Kind_Number = 11; break;
    case kSectElasticPlastic: W.i_Section_Kind_Number = 12; break;
    case kSectUserCurves: W.i_Section_Kind_Number = 13; break;
    case kSectMicropile: W.i_Section_Kind_Number = 14; break;
    case kSectHStrong: set(15, SectionKind::HStrong); break;
    case kSectHWeak: set(16, SectionKind::HWeak); break;
    // AISC pipes take pipe kind 5, and other AISC shapes take the H kinds.
    case kSectAISCStrong: aisc_pipe ? set(5, SectionKind::Pipe) : set(15, SectionKind::HStrong); break;
    case kSectAISCWeak: aisc_pipe ? set(5, SectionKind::Pipe) : set(16, SectionKind::HWeak); break;
    default: break;
    }

    // The elasto-plastic option is read for concrete and steel types. Softening is read only for
    // concrete; other types keep the default set in Load_Pile_Section.
    if (Is_Concrete_Type(type) || Is_Steel_Type(type)) {
        W.b_Compute_ElastoPlastic = P.b_Sect_Compute_ElastoPlastic(s);
        if (Is_Concrete_Type(type)) W.b_Adjust_Softening = P.b_Sect_Adjust_Softening(s);
    }

    if (Is_Steel_Type(type)) {
        if (type == kSectSteelPipe || aisc_pipe) {
            const double D = P.Sect_Diameter(s);
            const double t = P.Sect_Wall_Thickness(s);
            // The ring area (D^2 - (D-2t)^2) pi/4. For example, D = 10 and t = 1 give 36 pi/4 ≈
            // 28.27.
            W.Steel_Area = (D * D - (D - 2.0 * t) * (D - 2.0 * t)) * kQuarterPi;
            W.Steel_Half_Depth = D / 2.0;
        } else {
            const double bf = P.Sect_Steel_Dim1(s);
            const double d = P.Sect_Steel_Dim2(s);
            const double tf = P.Sect_Flange_Thickness(s);
            const double tw = P.Sect_Web_Thickness(s);
            W.Steel_Area = 2.0 * bf * tf + (d - 2.0 * tf) * tw;
            // Strong axis: half the flange width, as the first curvature
            // step of the analysis takes it.
            const bool strong = type == kSectHStrong || type == kSectAISCStrong;
            W.Steel_Half_Depth = strong ? bf / 2.0 : d / 2.0;
        }
        // The raw inputs are kept here; Load_Steel later stores the ksi values in Steel_Fy and
        // Steel_E.
        W.Steel_Fy_Input = P.Sect_Steel_Prop1(s);
        W.Steel_E_Input = P.Sect_Steel_Prop2(s);
    }
}

// Material and concrete codes and the strain limit, after the common
// loading has set the concrete model.
void Set_Material_Codes(int type) {
    if (Is_Concrete_Type(type)) {
        // Prestressed sections keep the material kind they already have.
        if (!Is_Prestressed_Type(type)) W.i_Material_Kind = 2;  // strands: their own kind
        W.i_Concrete_Model = 2;
        W.i_Concrete_Presence = 2;
        W.i_Core_Concrete = type == kSectCasedShaftWithCore ? 2 : 1;
        // The concrete strain limit is 0.002 for prestressed sections and 0.003 otherwise.
        W.Concrete_Strain_Limit = Is_Prestressed_Type(type) ? 0.002 : 0.003;
    } else if (Is_Steel_Type(type)) {
        W.i_Material_Kind = 1;
        W.i_Concrete_Model = 1;
        W.i_Concrete_Presence = 1;
        W.i_Core_Concrete = 1;
    }
}

void Set_Unit_Labels(bool us) {
    // The section labels name the working units, kips and ksi. The report units below keep pounds
    // and psi, matching the capacities that are stored back in pounds.
    W.Sect_Label_Length = us ? "in" : "m";
    W.Sect_Label_Stress = us ? "ksi" : "kPa";
    W.Sect_Label_Force = us ? "kips" : "kN";
    W.Sect_Label_Curvature = us ? "rad/in" : "rad/m";
    W.Sect_Label_Area = us ? "sq. in." : "sq. m";
    W.Sect_Label_Inertia = us ? "in^4" : "m^4";
    Units.Unit_Force = us ? "lbs" : "kN";
    Units.Unit_Stress = us ? "psi" : "kPa";
    Units.Unit_Moment = us ? "in-kip" : "kN-m";
    Units.Unit_Bending_Stiffness = us ? "kip-in^2" : "kN-m^2";
}

double Ring_Area(double D, double t) { return kPi * (D * D - (D - 2.0 * t) * (D - 2.0 * t)) / 4.0; }
// The inertia of a ring about a diameter, pi (D^4 - (D-2t)^4)/64.
double Ring_Inertia(double D, double t) { return kPi * (Pow4(D) - Pow4(D - 2.0 * t)) / 64.0; }
double H_Area(double bf, double d, double tf, double tw) {
    return 2.0 * bf * tf + (d - 2.0 * tf) * tw;
}
double H_Inertia(double bf, double d, double tf, double tw, bool strong) {
    // Strong axis: the outer rectangle less the two voids beside the web. Weak axis: the two
    // flanges about their shared centre line plus the thin web.
    return strong ? bf * Pow3(d) / 12.0 - (bf - tw) * Pow3(d - 2.0 * tf) / 12.0
                  : 2.0 * tf * Pow3(bf) / 12.0 + (d - 2.0 * tf) * Pow3(tw) / 12.0;
}

// Bar counts and the bar steel of types 0 to 3.
void Load_Bar_Values(int s, double k) {
    W.Rebar_Cover = P.Sect_Layout_Clear_Cover(s);
    W.Bar_Area_Single = P.Sect_Bar_Area(s);
    W.Num_Bars = P.Num_Sect_Bars(s);
    W.Bars_Per_Bundle = P.i_Sect_Rebar_Layout_Ints(2, s);
    W.Num_Bundles = P.i_Sect_Rebar_Layout_Ints(7, s);
    // Bar steel stresses are divided by k, which turns psi into ksi in a US run.
    W.Rebar_Fy = P.Sect_Rebar_Fy(s) / k;
    W.Rebar_Es = P.Sect_Rebar_Es(s) / k;
    W.Max_Aggregate_Size = P.Sect_Aggregate_Size(s);
}

// The bars of types 0 to 3. A circle layout of types 1 to 3 is placed
// again here on the circle the section's kind puts it on (inside the
// casing for cased shafts), into the working state's own columns: the
// cage offset is then added once, and the record keeps its bars as read.
// False when the layout refused the circle (runtime errors 39, 40).
bool Load_Bars(int s, int type, double circle) {
    // The bar count is capped at the size of the bar table.
    const int n = W.Num_Bars < kMaxSectionBars ? W.Num_Bars : kMaxSectionBars;
    // A rectangular pile takes uniform bar areas when either layout flag is set; other types do so
    // only with the program flag.
    const bool program = type == kSectRectangularConcrete
                             ? (W.b_Bars_Placed_By_Program || W.b_Bars_Placed_Rectangular)
                             : W.b_Bars_Placed_By_Program;
    for (int i = 1; i <= n; ++i)
        W.Bar_Area(i) = program ? W.Bar_Area_Single : P.Sect_BarTab_Area(i, s);

    // Rectangular piles never enter this branch, so for them Load_Bars always returns true.
    if (type != kSectRectangularConcrete && W.b_Bars_Placed_By_Program) {
        assert(W.Bars_Per_Bundle >= 1 && W.Bars_Per_Bundle <= 3);  // the reader's layout checked it
        double diameter = P.Sect_Layout_Bar_Diameter(s);
        bool ok = false;
        // Places Num_Bars / Bars_Per_Bundle bundles on the given circle.
        Compute_Circular_Rebar_Layout(BarColumn(&W.Layout_X(1), kMaxSectionBars),
                                      BarColumn(&W.Layout_Y(1), kMaxSectionBars), circle,
                                      P.Sect_Layout_Clear_Cover(s), diameter,
                                      W.Num_Bars / W.Bars_Per_Bundle, W.Bars_Per_Bundle, ok);
        if (!ok) return false;
        // The bar pair depends on bundle size: bars 1 and 2 for single bars, 2 and 3 for pairs, 2
        // and 4 for triples. Their centre distance less one bar diameter gives the clear spacing.
        const int a = W.Bars_Per_Bundle == 1 ? 1 : 2;
        const int b = W.Bars_Per_Bundle == 1 ? 2 : W.Bars_Per_Bundle == 2 ? 3 : 4;
        const double dx = W.Layout_X(a) - W.Layout_X(b);
        const double dy = W.Layout_Y(a) - W.Layout_Y(b);
        W.Bar_Edge_Spacing = std::sqrt(dx * dx + dy * dy) - diameter;
        const double offset = P.Sect_Rebar_Last_Value(s);
        for (int i = 1; i <= n; ++i) {
            W.Bar_Diameter(i) = diameter;
            W.Bar_X(i) = W.Layout_X(i);
            // The cage offset moves every bar along y only.
            W.Bar_Y(i) = W.Layout_Y(i) + offset;
        }
        return true;
    }
    // Bars not placed on the circle come straight from the record's bar table.
    for (int i = 1; i <= n; ++i) {
        W.Bar_Diameter(i) = P.Sect_BarTab_Diameter(i, s);
        W.Bar_X(i) = P.Sect_BarTab_X(i, s);
        W.Bar_Y(i) = P.Sect_BarTab_Y(i, s);
    }
    return true;
}

// The casing of types 2 and 3.
void Load_Casing(int s, double k) {
    const double D = P.Sect_Diameter(s);
    const double t = P.Sect_Wall_Thickness(s);
    W.Nominal_Depth = D;
    W.Casing_Wall_Thickness = t;
    // The casing's area and inertia come from the ring formulas. The gross area is the full circle
    // of diameter D.
    W.Casing_Area = Ring_Area(D, t);
    W.Casing_Inertia = Ring_Inertia(D, t);
    W.Steel_Fy = P.Sect_Steel_Prop1(s) / k;
    W.Steel_E = P.Sect_Steel_Prop2(s) / k;
    W.Gross_Area = kPi * D * D / 4.0;
}

// The core of type 3: a pipe (kind 7) or an H or AISC shape (14, 15).
void Load_Core(int s, double k) {
    W.b_Core_Filled = P.b_Sect_Core_Filled(s);
    // The fill strength is f'c, already in working units, when the core is filled, and zero
    // otherwise.
    W.Core_Fill_Fc = W.b_Core_Filled ? W.Fc : 0.0;
    W.Shape_Fy = P.Sect_Core_Prop1(s) / k;
    W.Shape_E = P.Sect_Core_Prop2(s) / k;
    const int core = P.i_Sect_Core_Type(s);
    double area = 0.0;
    double inertia = 0.0;
    if (P.b_Sect_Has_Core(s)) {
        const double dc = P.Sect_Core_Dim1(s);
        const double tc = P.Sect_Core_Dim2(s);
        W.Inner_Diameter = dc;
        W.Core_Wall_Thickness = tc;
        W.Num_Inner_Points = 1;
        area = Ring_Area(dc, tc);
        inertia = Ring_Inertia(dc, tc);
        // Core types 2 and 4 take tabulated inertia and area in place of the ring values.
        if (core == 2 || core == 4) {
            inertia = P.Sect_Core_Values(1, s);
            area = P.Sect_Core_Values(2, s);
        }
        W.i_SectionType = SectionKind::CasedPipeCore;
    } else {
        const double bf = P.Sect_Steel_Dim1(s);
        const double d = P.Sect_Steel_Dim2(s);
        const double tf = P.Sect_Flange_Thickness(s);
        const double tw = P.Sect_Web_Thickness(s);
        // Core types 2 and 4 bend the H core about its weak axis. Core type 3 takes tabulated
        // inertia and area instead.
        const bool weak = core == 2 || core == 4;
        W.HP_Flange_Thickness = tf;
        W.HP_Web_Thickness = tw;
        W.HCore_Depth = d;
        W.HCore_Width = bf;
        area = H_Area(bf, d, tf, tw);
        inertia = H_Inertia(bf, d, tf, tw, !weak);
        if (core == 3) {
            inertia = P.Sect_Core_Values(1, s);
            area = P.Sect_Core_Values(2, s);
        }
        W.i_SectionType = weak ? SectionKind::CasedHCoreWeak : SectionKind::CasedHCoreStrong;
    }
    W.Core_Area = area;
    // The same area is kept both as the core area and as the shape area.
    W.Shape_Area = area;
    W.Core_Inertia = inertia;
}

// The eight vertices of a square of width D with corners chamfered by c,
// counter-clockwise from the bottom edge.
void Load_Chamfered_Square(double D, double c) {
    const double h = D / 2.0;
    // For D = 10 and c = 1, h is 5 and the first vertex is (4, -5), the right end of the bottom
    // edge. The list then climbs the right side, keeping the shoelace area positive.
    const double pts[8][2] = {{h - c, -h}, {h, c - h}, {h, h - c}, {h - c, h},
                              {c - h, h},  {-h, h - c}, {-h, c - h}, {c - h, -h}};
    for (int i = 1; i <= 8; ++i) {
        W.OutlineX(i) = pts[i - 1][0];
        W.OutlineY(i) = pts[i - 1][1];
    }
    W.Num_Polygon_Sides = 8;
}

// The regular octagon of width D, the same way round.
void Load_Octagon(double D) {
    const double h = D / 2.0;
    // Half the side of a regular octagon of width D is D(sqrt 2 - 1)/2 ≈ 0.2071 D.
    const double a = kOctagonSide * D;
    const double pts[8][2] = {{a, -h}, {h, -a}, {h, a},   {a, h},
                              {-a, h}, {-h, a}, {-h, -a}, {-a, -h}};
    for (int i = 1; i <= 8; ++i) {
        W.OutlineX(i) = pts[i - 1][0];
        W.OutlineY(i) = pts[i - 1][1];
    }
    W.Num_Polygon_Sides = 8;
    // The rotated outline starts as a copy of the outline.
    W.RotOutlineX = W.OutlineX;
    W.RotOutlineY = W.OutlineY;
}

// The steel values of types 4 and 15 to 18.
void Load_Steel(int s, double k) {
    W.Steel_Fy = P.Sect_Steel_Prop1(s) / k;
    W.Steel_E = P.Sect_Steel_Prop2(s) / k;
}

// The section's dimensions and material values for its type (stresses in
// ksi in a US run), its property block and the routines that follow it.
// False when the bars could not be placed.
bool Load_Properties(int s, int type, bool us) {
    // k turns psi into ksi in a US run and is 1 in SI.
    const double k = us ? kPsiPerKsi : 1.0;
    // Capacities are computed and stored only for types up to the steel pipe or from kSectHStrong
    // on.
    const bool capacities = type <= kSectSteelPipe || type >= kSectHStrong;
    // f'c was read in Load_Pile_Section and is scaled here, once.
    if (Is_Concrete_Type(type) || Is_Steel_Type(type)) W.Fc = W.Fc / k;
    // A tensile strength given in place of the default is the modulus of
    // rupture, stored as a tensile (negative) stress like the default.
    W.b_Fr_Given = Is_Concrete_Type(type) && !P.b_Sect_Default_Tensile(s);
    if (W.b_Fr_Given) W.Fr_Given = -P.Sect_Concrete_Tensile_Strength(s) / k;

    switch (type) {
    case kSectRectangularConcrete:
        W.Nominal_Depth = P.Sect_Steel_Dim2(s);
        W.Nominal_Width = P.Sect_Steel_Dim1(s);
        W.Gross_Area = W.Nominal_Depth * W.Nominal_Width;
        Load_Bar_Values(s, k);
        // The result is not needed here: a rectangular pile never takes the circle branch, so
        // Load_Bars cannot fail for it.
        Load_Bars(s, type, 0.0);
        break;
    case kSectDrilledShaft:
        W.Nominal_Depth = P.Sect_Diameter(s);
        W.Gross_Area = kPi * W.Nominal_Depth * W.Nominal_Depth / 4.0;
        Load_Bar_Values(s, k);
        if (!Load_Bars(s, type, W.Nominal_Depth)) return false;
        break;
    case kSectCasedShaft:
    case kSectCasedShaftWithCore:
        Load_Casing(s, k);
        if (type == kSectCasedShaftWithCore) Load_Core(s, k);
        Load_Bar_Values(s, k);
        // Cased shafts lay their bars on the circle inside the casing, of diameter D - 2t.
        if (!Load_Bars(s, type, W.Nominal_Depth - 2.0 * W.Casing_Wall_Thickness)) return false;
        break;
    case kSectSteelPipe: {
        const double D = P.Sect_Diameter(s);
        const double t = P.Sect_Wall_Thickness(s);
        W.Nominal_Depth = D;
        W.Casing_Wall_Thickness = t;
        W.Shape_Area = Ring_Area(D, t);
        W.Section_Inertia = Ring_Inertia(D, t);
        // The plastic modulus of a ring, (D^3 - (D-2t)^3)/6.
        W.Plastic_Modulus = (Pow3(D) - Pow3(D - 2.0 * t)) / 6.0;
        Load_Steel(s, k);
        break;
    }
    case kSectRoundPrestressed:
    case kSectRoundPrestressedVoid:
    case kSectSquarePrestressed:
    case kSectSquarePrestressedVoid:
    case kSectOctagonalPrestressed:
    case kSectOctagonalPrestressedVoid: {
        const double D = P.Sect_Diameter(s);
        W.Nominal_Depth = D;
        // Relies on the square and octagonal codes lying at or above kSectSquarePrestressed.
        if (type >= kSectSquarePrestressed) W.Nominal_Width = D;
        const bool hollow = type == kSectRoundPrestressedVoid ||
                            type == kSectSquarePrestressedVoid ||
                            type == kSectOctagonalPrestressedVoid;
        W.Inner_Diameter = hollow ? P.Sect_Void_Diameter(s) : 0.0;
        W.Num_Inner_Points = hollow ? 1 : 0;
        W.Max_Aggregate_Size = P.Sect_Aggregate_Size(s);
        const double chamfer = P.Sect_Corner_Chamfer(s);
        const bool square = type == kSectSquarePrestressed || type == kSectSquarePrestressedVoid;
        // A square without a chamfer keeps its rectangle kind and needs no outline.
        if (square && chamfer != 0.0) Load_Chamfered_Square(D, chamfer);
        if (type == kSectOctagonalPrestressed || type == kSectOctagonalPrestressedVoid)
            Load_Octagon(D);
        break;
    }
    case kSectHStrong:
    case kSectHWeak: {
        const double bf = P.Sect_Steel_Dim1(s);
        const double d = P.Sect_Steel_Dim2(s);
        const double tf = P.Sect_Flange_Thickness(s);
        const double tw = P.Sect_Web_Thickness(s);
        const bool strong = type == kSectHStrong;
        W.Nominal_Width = bf;
        W.Nominal_Depth = d;
        W.HP_Flange_Thickness = tf;
        W.HP_Web_Thickness = tw;
        W.Shape_Area = H_Area(bf, d, tf, tw);
        W.Section_Inertia = H_Inertia(bf, d, tf, tw, strong);
        // Strong axis: both flange areas at lever d - tf, plus the web's tw(d - 2tf)^2/4. Weak
        // axis: two flanges at tf bf^2/4 each, plus the web.
        W.Plastic_Modulus = strong ? bf * tf * (d - tf) + tw * (d - 2.0 * tf) * (d - 2.0 * tf) / 4.0
                                   : tf * bf * bf / 2.0 + (d - 2.0 * tf) * tw * tw / 4.0;
        Load_Steel(s, k);
        W.Shape_Fy = W.Steel_Fy;
        W.Shape_E = W.Steel_E;
        break;
    }
    case kSectAISCStrong:
    case kSectAISCWeak:
        // An AISC pipe is described as a ring, by its diameter and wall thickness.
        if (P.b_Sect_Has_Core(s)) {
            W.Nominal_Depth = P.Sect_Diameter(s);
            W.Casing_Wall_Thickness = P.Sect_Wall_Thickness(s);
        } else {
            W.Nominal_Depth = P.Sect_Steel_Dim2(s);
            W.Nominal_Width = P.Sect_Steel_Dim1(s);
            W.HP_Flange_Thickness = P.Sect_Flange_Thickness(s);
            W.HP_Web_Thickness = P.Sect_Web_Thickness(s);
        }
        // AISC shapes take their area, inertia and plastic modulus as tabulated in the record.
        W.Shape_Area = P.Sect_Area_Top(s);
        W.Section_Inertia = P.Sect_Inertia_Top(s);
        W.Plastic_Modulus = P.Sect_Steel_Prop0(s);
        Load_Steel(s, k);
        W.Shape_Fy = W.Steel_Fy;
        W.Shape_E = W.Steel_E;
        break;
    default:  // types 11 to 14 have no property block
        return true;
    }

    // The property block is written before the routines that compute from it.
    Write_Section_Properties();
    // Prestressed sections stop after the strand data. Their capacities come from the prestress
    // routine instead.
    if (Is_Prestressed_Type(type)) {
        Write_Prestressing_Strand_Data();
        return true;
    }
    // Confined concrete properties are computed only for the confined kinds.
    if (Is_Confined_Kind(W.i_SectionType)) Compute_Confined_Concrete_Properties();
    if (type == kSectDrilledShaft) Write_ElastoPlastic_Note();
    if (capacities) {
        Compute_Axial_Structural_Capacity();
        Compute_Axial_Tensile_Capacity();
        // Working capacities are in kips; in a US run they are stored back in the record in
        // pounds.
        const double to_record = us ? kPoundsPerKip : 1.0;
        Capacities.Sect_Nom_Axial_Compression(s) = W.Nom_Axial_Compression * to_record;
        Capacities.Sect_Nom_Axial_Tension(s) = W.Nom_Axial_Tension * to_record;
    }
    // The rebar table is written only for the bar-carrying types, from rectangular through
    // cased-with-core.
    if (type <= kSectCasedShaftWithCore) Write_Rebar_Table();
    return true;
}

// The run's thrust list; in an LRFD run that analyses the pile it holds
// the combinations' thrusts and the pushover and buckling thrusts.
void Copy_Thrust_List() {
    // An LRFD run doing only the EI analysis takes the LRFD thrust list, with no axial thrust
    // table of its own.
    if (Opt.b_LRFD && Opt.i_Analysis_Type == Keys.i_Analysis_EI_Only) {
        W.Num_Work_Thrusts = LRFD.Num_LRFD_Thrusts;
        W.Thrust_Work_List = LRFD.LRFD_Axial_Thrusts;
    } else {
        W.Num_Work_Thrusts = Thrusts.Num_Thrust_Values;
        W.Thrust_Work_List = Thrusts.Thrust_Table;
    }
    // Mode 1 is the mode Analyze_Pile_Section passes to Compute_Moment_Curvature.
    W.i_MPhi_Mode = 1;
}

} // namespace

bool Load_Pile_Section() {
    const int s = Err.i_Section;
    assert(s >= 1 && s <= kMaxPileSections);
    // Clears the working state so that nothing of the previous section remains; the defaults
    // follow.
    Clear_Section_Work_State();

    W.Num_Slices = kMaxSlices;
    W.Num_Slices_Real = kMaxSlices;
    W.Num_MPhi_Points = kMaxMPhiPoints;
    Consts.Pi = kPi;
    W.b_SectionSetupDone = false;
    W.b_Compute_ElastoPlastic = false;
    W.b_Adjust_Softening = true;
    W.i_MPhi_Row = 1;
    // At least one section is always counted.
    if (Sections.Num_Pile_Sections < 1) Sections.Num_Pile_Sections = 1;

    const int type = P.i_Sect_Type(s);
    Classify(s, type);
    W.b_Bars_Placed_By_Program = P.b_Sect_Rebar_Flag2(s);
    W.b_Bars_Placed_Rectangular = P.b_Sect_Rebar_Flag1(s);
    // An offset of magnitude 1e-6 or less counts as no offset.
    W.b_Cage_Offset = std::fabs(P.Sect_Rebar_Last_Value(s)) > kCageOffsetNone;

    // If the run is neither US nor SI, the code stays as clearing left it.
    if (US_Run()) W.i_SectionCode = Keys.i_USCS;
    else if (SI_Run()) W.i_SectionCode = Keys.i_SI;
    const bool us = W.i_SectionCode == Keys.i_USCS;
    Set_Unit_Labels(us);

    W.MPhi_Loading_Angle = 0.0;
    W.i_Concrete_Model = 2;
    W.Fc = P.Sect_Fc(s);
    // The capacities are zeroed up front, so a section refused below leaves zeros in its record.
    Capacities.Sect_Nom_Axial_Compression(s) = 0.0;
    Capacities.Sect_Nom_Axial_Tension(s) = 0.0;
    Set_Material_Codes(type);

    // A micropile is refused only after its kind number and codes have been set; none of its
    // properties are loaded.
    if (type == kSectMicropile) {
        Raise_Micropile(s);
        return false;
    }
    // Only concrete and steel types are checked here. Elastic, elastic-plastic and user-curve
    // types go straight to Load_Properties, which returns true for them.
    if ((Is_Concrete_Type(type) || Is_Steel_Type(type)) && !Section_Inputs_Usable(s, type, us))
        return false;
    if (!Load_Properties(s, type, us)) return false;
    // The thrust list is copied only for a section that loaded.
    Copy_Thrust_List();
    return true;
}

// The description used in the report. It is nullptr for steel, elastic, elastic-plastic and
// micropile types.
const char* Stiffness_From_MPhi_Name(int type) {
    switch (type) {
    case kSectRectangularConcrete: return "a rectangular concrete pile";
    case kSectDrilledShaft: return "a drilled shaft";
    case kSectCasedShaft: return "a drilled shaft with permanent casing";
    case kSectCasedShaftWithCore: return "a cased drilled shaft with a core";
    case kSectRoundPrestressed: return "a round prestressed pile";
    case kSectRoundPrestressedVoid: return "a round prestressed pile with a void";
    case kSectSquarePrestressed: return "a square prestressed pile";
    case kSectSquarePrestressedVoid: return "a square prestressed pile with a void";
    case kSectOctagonalPrestressed: return "an octagonal prestressed pile";
    case kSectOctagonalPrestressedVoid: return "an octagonal prestressed pile with a void";
    case kSectUserCurves: return "a section of user curves";
    default: return nullptr;
    }
}

void Analyze_Pile_Section() {
    // A refused section has already raised its input error and is not analysed.
    if (!Load_Pile_Section()) return;
    int s = Err.i_Section;
    switch (P.i_Sect_Type(s)) {
    case kSectElastic:
        Compute_Elastic_Section_MEI(s);
        break;
    case kSectElasticPlastic:
        Compute_Elastic_Plastic_Section(s);
        // Marks the curve as computed for elastic-plastic sections.
        MPhi.b_MPhiComputed = true;
        break;
    case kSectUserCurves:
        Convert_User_MPhi_Curves();
        break;
    default:
        // Micropiles never reach this point, since loading refuses them.
        if (Is_Concrete_Type(P.i_Sect_Type(s)) || Is_Steel_Type(P.i_Sect_Type(s)))
            Compute_Moment_Curvature(W.i_MPhi_Mode);
        break;
    }
}

} // namespace quarn
