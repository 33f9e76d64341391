/*
 * Draws random piles for the property tests and writes each one as an input deck. Every pile is
 * held in US customary units (ft, in, lb, psi). Deck converts values to SI only as it writes them,
 * through Writer, when the pile's si flag is set. The generators run inside rc::gen::exec and draw
 * integers through Pick and Chance, so the same draws rebuild the same pile. Layer_Of,
 * Section_Of_Family and Layers supply the parts. Factored_Case and Lrfd_Pile turn LRFD
 * combinations into condition-1 load cases, so that a combination and its load case can be
 * compared. Deck writes its blocks in a fixed order: options, sections, soil, tip curves, side
 * resistance, batter, loading, LRFD, pushover, modes, movements, printed depths.
 */
#include "properties/piles.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace quarn::test {

namespace {

constexpr double kPi = 3.14159265358979323846;

// US customary to SI, from the exact foot, inch and pound-force.
constexpr double kFt = 0.3048;                    // ft -> m
constexpr double kInMm = 25.4;                    // in -> mm
constexpr double kInM = 0.0254;                   // in -> m
constexpr double kLb = 4.4482216152605e-3;        // lb -> kN
constexpr double kPsi = kSIPsi;                   // psi -> kPa
constexpr double kInLb = kLb * kInM;              // in-lb -> kN-m
constexpr double kPcf = kSIPcf;                   // pcf -> kN/m^3
constexpr double kPsf = kSIPsf;                   // psf -> kPa
constexpr double kPci = kSIPci;                   // pci -> kN/m^3
constexpr double kLbIn = kLb / kInM;              // lb/in -> kN/m

// Formats with 17 significant digits, so any double read back from the deck is bit for bit the
// value written. For example, 2 prints as "2" and becomes "2.0", while 1e20 prints as "1e+20" and
// already carries an exponent, so it is left as it is.
std::string Num(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    std::string s = buf;
    // A real is written with a point, so it is never read as a count.
    if (s.find_first_of(".eE") == std::string::npos) s += ".0";
    return s;
}

// Writes values in the pile's unit system, each converted by its factor.
struct Writer {
    // When set, every value goes out multiplied by its factor; when clear, it goes out as the US
    // value.
    bool si;
    std::string text;
    void Line(const std::string& l) { text += l + "\n"; }
    // Returns the formatted value without writing a line, so several values can share one row. For
    // example, a 10 ft length with kFt gives 3.048 in SI and 10.0 in US units.
    std::string V(double us, double factor) const { return Num(si ? us * factor : us); }
    void Value(double us, double factor) { Line(V(us, factor)); }
    // The same value is written for both ends, so the property does not vary along the section.
    void Pair(double us, double factor) {  // a top and a bottom value
        Value(us, factor);
        Value(us, factor);
    }
};

// Area of an annulus with inner diameter D − 2·wall. A wall of D/2 makes the inner diameter 0 and
// gives the solid circle. For example, D 24 and wall 0.75 give an inner diameter of 22.5.
double Area(double D, double wall) {
    const double d = D - 2.0 * wall;
    return kPi / 4.0 * (D * D - d * d);
}
// Second moment of the same annulus, (π/64)(D⁴ − d⁴), in in⁴.
double Inertia(double D, double wall) {
    const double d = D - 2.0 * wall;
    return kPi / 64.0 * (D * D * D * D - d * d * d * d);
}

// Writes diameter, wall, area and inertia in that order, each for both ends. Area converts by mm
// per in squared and inertia by its fourth power, so SI decks carry mm² and mm⁴.
void Write_Pipe_Shape(Writer& w, const PileSection& s) {
    w.Pair(s.diameter, kInMm);
    w.Pair(s.wall, kInMm);
    w.Pair(Area(s.diameter, s.wall), kInMm * kInMm);
    w.Pair(Inertia(s.diameter, s.wall), kInMm * kInMm * kInMm * kInMm);
}

// The concrete's records: strength, aggregate, tensile strength, curve.
void Write_Concrete(Writer& w, const PileSection& s) {
    w.Value(s.fc, kPsi);
    // A fixed 0.75 in, converted like every other length.
    w.Value(0.75, kInMm);
    // Only a positive tensile strength writes the override and its value; zero or less writes the
    // default line. Write_Softening makes its choice by the same test, so the two records agree.
    if (s.tensile_strength > 0.0) {
        w.Line("Override concrete tensile strength");
        w.Value(s.tensile_strength, kPsi);
    } else {
        w.Line("Use default concrete tensile strength");
    }
    w.Line("Use internal stress-strain curve for concrete");
}

// A circle of #8 bars 3 in inside the concrete's face.
void Write_Bars(Writer& w, const PileSection& s) {
    // Every value here except the bar count is fixed: 60,000 psi, 29e6 psi, 1.0 in, 0.79 in² and
    // 3.0 in. The count comes from s.bars.
    w.Line("Rebar Arrangement Not Same As Section Above");
    w.Line("Rebar in circle");
    w.Value(60000.0, kPsi);
    w.Value(29.0e6, kPsi);
    w.Line(std::to_string(s.bars));
    w.Line("1");
    w.Line("0");
    w.Value(1.0, kInMm);
    w.Value(0.79, kInMm * kInMm);
    w.Value(3.0, kInMm);
    w.Value(0.0, kInMm);
}

// The softening line: a tensile strength given leaves the fall after
// cracking in the curve.
void Write_Softening(Writer& w, const PileSection& s) {
    // With a tensile strength given, the curve's fall after cracking is left as it is. Without
    // one, it is adjusted.
    w.Line("Do not Compute ElastoPlastic Moment Curvature");
    w.Line(s.tensile_strength > 0.0 ? "Do not Adjust Softening of Moment Curvature"
                                    : "Adjust Softening of Moment Curvature");
}

// The section's diameter field carries the flange width here, and depth, flange and web the other
// three dimensions.
void Write_Flanged(Writer& w, const PileSection& s) {
    w.Value(s.diameter, kInMm);
    w.Value(s.depth, kInMm);
    w.Value(s.flange, kInMm);
    w.Value(s.web, kInMm);
}

// Writes the section number, then a kind code and that kind's records. Every kind writes its
// length in ft, converted by kFt. Elastic and Tapered share the code "11". They differ only in
// that a tapered section writes two diameters and the area and inertia of each.
void Write_Section(Writer& w, int number, const PileSection& s) {
    w.Line(std::to_string(number));
    switch (s.kind) {
    case SectionKind::Elastic:
        w.Line("11");
        w.Value(s.length, kFt);
        w.Line("3");
        w.Value(s.E, kPsi);
        Write_Pipe_Shape(w, s);
        break;
    case SectionKind::Tapered: {
        w.Line("11");
        w.Value(s.length, kFt);
        w.Line("3");
        w.Value(s.E, kPsi);
        const double D[2] = {s.diameter, s.bottom_diameter};
        for (double d : D) w.Value(d, kInMm);
        // One wall thickness is written for both ends; only the diameter tapers.
        for (int e = 0; e < 2; ++e) w.Value(s.wall, kInMm);
        for (double d : D) w.Value(Area(d, s.wall), kInMm * kInMm);
        for (double d : D) w.Value(Inertia(d, s.wall), kInMm * kInMm * kInMm * kInMm);
        break;
    }
    case SectionKind::ElasticPlastic:
        w.Line("12");
        w.Value(s.length, kFt);
        // A zero pair in the shear-capacity position.
        w.Pair(0.0, kLb);  // no shear capacity given
        w.Line("3");
        w.Value(s.E, kPsi);
        // The plastic moment is written for both ends, converted to kN-m in SI.
        w.Pair(s.plastic_moment, kInLb);
        Write_Pipe_Shape(w, s);
        break;
    case SectionKind::SteelPipe:
        w.Line("4");
        w.Value(s.length, kFt);
        w.Value(0.0, kLb);
        w.Value(s.diameter, kInMm);
        w.Value(s.wall, kInMm);
        w.Value(s.fy, kPsi);
        w.Value(s.E, kPsi);
        w.Line("Do not Compute ElastoPlastic Moment Curvature");
        break;
    case SectionKind::DrilledShaft:
        w.Line("1");
        w.Value(s.length, kFt);
        w.Value(0.0, kLb);
        w.Value(s.diameter, kInMm);
        Write_Concrete(w, s);
        Write_Bars(w, s);
        w.Line("Unconfined Section");
        w.Line("1");
        w.Line("0");
        w.Line("1");
        w.Value(60000.0, kPsi);
        w.Value(0.5, kInMm);
        w.Value(0.2, kInMm * kInMm);
        w.Value(6.0, kInMm);
        w.Line("No strain hardening");
        Write_Softening(w, s);
        break;
    case SectionKind::CasedShaft:
        w.Line("2");
        w.Value(s.length, kFt);
        w.Value(0.0, kLb);
        w.Value(s.diameter, kInMm);
        w.Value(s.wall, kInMm);
        w.Value(s.fy, kPsi);
        w.Value(s.E, kPsi);
        Write_Concrete(w, s);
        Write_Bars(w, s);
        Write_Softening(w, s);
        break;
    case SectionKind::Prestressed:
        w.Line(std::to_string(s.shape));
        w.Value(s.length, kFt);
        w.Value(0.0, kLb);
        w.Value(s.diameter, kInMm);
        // Only shape 7 carries the chamfer record, so the records after it shift by one line for
        // that shape.
        if (s.shape == 7) w.Value(1.0, kInMm);  // corner chamfer
        Write_Concrete(w, s);
        w.Line("Autoposition strands");
        w.Line("1");  // 270 ksi seven-wire
        w.Line("3");  // 0.5 in, 0.153 in2
        w.Line(std::to_string(s.strands));
        // Strands × 0.7 × 270,000 psi × 0.153 in². For example, 10 strands give 189,000 × 0.153 ×
        // 10 = 289,170 lb.
        w.Value(s.strands * 0.7 * 270000.0 * 0.153, kLb);  // the total initial force
        w.Line("0.2");
        w.Value(3.0, kInMm);
        w.Line("0");  // in a circle
        Write_Softening(w, s);
        break;
    case SectionKind::HPile:
        // The weak_axis flag selects between two codes; the dimension records that follow are the
        // same for both.
        w.Line(s.weak_axis ? "16" : "15");
        w.Value(s.length, kFt);
        w.Value(0.0, kLb);
        Write_Flanged(w, s);
        w.Value(s.fy, kPsi);
        w.Value(s.E, kPsi);
        w.Line("Do not Compute ElastoPlastic Moment Curvature");
        break;
    case SectionKind::Rolled:
        w.Line(s.weak_axis ? "18" : "17");
        w.Value(s.length, kFt);
        w.Value(0.0, kLb);
        w.Line("1");  // a rolled shape
        w.Line("0");
        w.Line("W");
        w.Line("Wide flange of the property tests");
        Write_Flanged(w, s);
        w.Value(s.area, kInMm * kInMm);
        w.Value(s.inertia, kInMm * kInMm * kInMm * kInMm);
        w.Value(s.plastic_modulus, kInMm * kInMm * kInMm);
        w.Value(s.fy, kPsi);
        w.Value(s.E, kPsi);
        w.Line("Do not Compute ElastoPlastic Moment Curvature");
        break;
    case SectionKind::UserCurve:
        // A moment–curvature curve at a single thrust of 0, then the point count and each moment
        // (in-lb) with its curvature (1/in, converted to 1/m).
        w.Line("-13");
        w.Value(s.length, kFt);
        w.Value(0.0, kLb);
        w.Value(s.diameter, kInMm);
        w.Line("1");  // one thrust
        w.Value(0.0, kLb);
        w.Line(std::to_string(s.curve_moment.size()));
        for (std::size_t k = 0; k < s.curve_moment.size(); ++k) {
            w.Value(s.curve_moment[k], kInLb);
            w.Value(s.curve_curvature[k], 1.0 / kInM);
        }
        break;
    }
}

// The header row holds the model's integer code and the top and bottom depths in ft. The loop then
// writes one row for the layer's top (e = 0) and one for its bottom (e = 1). A nonempty row
// overrides the model's own record: each RowValue is written as a whole number, or converted by
// its own SI factor.
void Write_Layer(Writer& w, const SoilLayer& L) {
    w.Line(std::to_string(int(L.model)) + " " + w.V(L.top, kFt) + " " + w.V(L.bottom, kFt));
    for (int e = 0; e < 2; ++e) {
        const std::string g = w.V(L.gamma[e], kPcf);
        const std::string c = w.V(L.cohesion[e], kPsf);
        // eps50 is dimensionless and is written unconverted, like the friction angles and the
        // other Num values below.
        const std::string eps = Num(L.eps50);
        const std::string k = w.V(L.k[e], kPci);
        const std::string q = w.V(L.strength[e], kPsi);
        if (!L.row.empty()) {
            std::string line;
            for (const RowValue& v : L.row) {
                if (!line.empty()) line += ' ';
                line += v.whole ? std::to_string(int(v.us)) : w.V(v.us, v.si_factor);
            }
            w.Line(line);
            continue;
        }
        switch (L.model) {
        case SoilModel::SoftClay:
        case SoilModel::StiffClay: w.Line(g + " " + c + " " + eps); break;
        case SoilModel::SoftClayJ: w.Line(g + " " + c + " " + eps + " " + Num(L.J)); break;
        case SoilModel::StiffClayFreeWater:
        case SoilModel::StiffClayK: w.Line(g + " " + c + " " + eps + " " + k); break;
        case SoilModel::Sand:
        case SoilModel::ApiSand: w.Line(g + " " + Num(L.phi[e]) + " " + k); break;
        case SoilModel::LiquefiedSand: w.Line(g); break;
        // The strength goes out unconverted through Num, unlike the q values that other models
        // convert from psi.
        case SoilModel::HybridLiquefiedSand: w.Line(g + " " + Num(L.strength[e]) + " 0.0 0.0"); break;
        case SoilModel::WeakRock:
            w.Line(g + " " + q + " " + w.V(L.rock_modulus, kPsi) + " " + Num(L.rqd) + " " + Num(L.krm));
            break;
        case SoilModel::VuggyLimestone:
        case SoilModel::Loess: w.Line(g + " " + q); break;
        case SoilModel::Piedmont:
            w.Line(g + " " + std::to_string(L.test_type) + " " + Num(L.piedmont[0]) + " " +
                   w.V(L.piedmont[1], kPsi) + " " + w.V(L.piedmont[2], kPsi) + " " + w.V(L.piedmont[3], kPsi));
            break;
        case SoilModel::MassiveRock:
            w.Line(g + " " + q + " " + std::to_string(L.rock_type) + " " + Num(L.poisson) + " " + Num(L.gsi) +
                   " " + w.V(L.rock_modulus, kPsi) + " 0.0");
            break;
        case SoilModel::CementedSilt:
            w.Line(g + " " + c + " " + Num(L.phi[e]) + " " + eps + " " + k);
            break;
        case SoilModel::ElasticSubgrade: w.Line(g + " " + k); break;
        case SoilModel::UserPy:
            // The point count, then one row per point: y converted to m and p to kN/m.
            w.Line(g + " " + std::to_string(L.py_y.size()));
            for (std::size_t j = 0; j < L.py_y.size(); ++j) w.Line(w.V(L.py_y[j], kInM) + " " + w.V(L.py_p[j], kLbIn));
            break;
        }
    }
}

// The count is one more than the stored points, because a first point (0, 0) is written as row 1.
// For example, two stored points give "3", then rows numbered 1, 2 and 3.
void Write_Curve(Writer& w, const TipCurve& c, double x_factor, double v_factor) {
    w.Line(std::to_string(c.x.size() + 1));
    w.Line("1 0.0 0.0");
    for (std::size_t k = 0; k < c.x.size(); ++k)
        w.Line(std::to_string(k + 2) + " " + w.V(c.x[k], x_factor) + " " + w.V(c.value[k], v_factor));
}

// The SI factor of a head value of condition `cond`: value 1 or 2.
double Head_Factor(int cond, int which) {
    // The first value is a force for conditions 1 to 3 and a deflection otherwise. Any_Pile fills
    // v1 on the same split (condition ≤ 3 gives a shear). For example, condition 5 converts v1 by
    // kInM and leaves its slope v2 unconverted.
    if (which == 1) return cond <= 3 ? kLb : kInM;
    switch (cond) {
    case 1:
    case 4: return kInLb;
    case 3: return kInLb;  // in-lb/rad
    default: return 1.0;   // a slope
    }
}

// The LRFD loads and combinations, each combination's resistance factors 1.
void Write_LRFD(Writer& w, const Modes& m) {
    // Each load row holds its number, category, shear, moment and axial load, then a trailing 0.
    // Each combination row holds its number and one factor per category, then the two trailing 1.0
    // values. Factored_Case reads the same factors by category − 1, so the two sums match.
    w.Line("LRFD LOADS");
    w.Line(std::to_string(m.lrfd_loads.size()));
    for (std::size_t k = 0; k < m.lrfd_loads.size(); ++k) {
        const LrfdLoad& L = m.lrfd_loads[k];
        w.Line(std::to_string(k + 1) + " " + std::to_string(L.category) + " " + w.V(L.shear, kLb) + " " +
               w.V(L.moment, kInLb) + " " + w.V(L.axial, kLb) + " 0");
    }
    w.Line("LRFD FACTORS AND CASES");
    w.Line(std::to_string(m.lrfd_factors.size()));
    for (std::size_t c = 0; c < m.lrfd_factors.size(); ++c) {
        std::string line = std::to_string(c + 1);
        for (double f : m.lrfd_factors[c]) {
            line += ' ';
            line += Num(f);
        }
        line += " 1.0 1.0";
        w.Line(line);
        w.Line("Combination");
    }
}

// The controls of the stiffness matrix and of the buckling analysis.
void Write_Modes(Writer& w, const Modes& m) {
    // The stiffness-matrix block is written only for a positive level count. Its rotation step
    // goes out unconverted, in radians.
    if (m.kmatrix_levels > 0) {
        w.Line("FOUNDATION STIFFNESS");
        w.Line("2");  // at the displacements given
        w.Line(std::to_string(m.kmatrix_levels));
        w.Line("1");  // arithmetic steps
        w.Value(m.kmatrix_deflection, kInM);
        w.Line(Num(m.kmatrix_rotation));
    }
    if (m.buckling_steps > 0) {
        w.Line("DATA PILE BUCKLING ANALYSIS");
        w.Line(std::to_string(m.buckling_condition));
        w.Line(std::to_string(m.buckling_steps));
        w.Value(m.buckling_shear, kLb);
        // buckling_value2 is written in exactly one of three places, chosen by buckling_condition
        // 0, 1 or 2. The other two get 0, and the middle one is not converted.
        w.Value(m.buckling_condition == 0 ? m.buckling_value2 : 0.0, kInLb);
        w.Line(Num(m.buckling_condition == 1 ? m.buckling_value2 : 0.0));
        w.Value(m.buckling_condition == 2 ? m.buckling_value2 : 0.0, kInLb);
        w.Value(m.buckling_min, kLb);
        w.Value(m.buckling_max, kLb);
    }
}

} // namespace

// Sums the section lengths in ft; with no sections it is 0.
double Pile::Length() const {
    double L = 0.0;
    for (const PileSection& s : sections) L += s.length;
    return L;
}

// t runs from 0 at the section's top to 1 at its bottom. A tapered section interpolates linearly:
// for example, a 24 in top, a 12 in bottom and t 0.5 give 18 in. A flanged section gives its depth
// about the weak axis and its flange width otherwise.
double PileSection::Width(double t) const {
    switch (kind) {
    case SectionKind::Tapered: return diameter + (bottom_diameter - diameter) * t;
    case SectionKind::HPile:
    case SectionKind::Rolled: return weak_axis ? depth : diameter;
    default: return diameter;
    }
}

// Every kind except Elastic and Tapered counts as having a capacity; this includes the user's
// curve.
bool PileSection::Has_Capacity() const { return kind != SectionKind::Elastic && kind != SectionKind::Tapered; }

bool Clay_Like(SoilModel m) {
    return m == SoilModel::SoftClay || m == SoilModel::SoftClayJ || m == SoilModel::StiffClayFreeWater ||
           m == SoilModel::StiffClay || m == SoilModel::StiffClayK;
}

// x is in inches from the head, and each section spans 12 × length. The first section whose bottom
// is at or below x answers, so a depth exactly at a joint takes the upper section's bottom width.
// Depths past the tip take the last section, with t clamped to 1. With no sections the result is
// 0.
double Pile::Width_At(double x) const {
    double top = 0.0;
    for (const PileSection& s : sections) {
        const double bottom = top + 12.0 * s.length;
        if (x <= bottom + 1e-9 || &s == &sections.back()) return s.Width(std::clamp((x - top) / (bottom - top), 0.0, 1.0));
        top = bottom;
    }
    return 0.0;
}

std::string Deck(const Pile& p) {
    Writer w{p.si, {}};
    w.Line("QUARNP11");
    w.Line("TITLE");
    w.Line("Random pile of the property tests");
    // Four empty lines follow the title.
    for (int k = 0; k < 4; ++k) w.Line("");
    w.Line("OPTIONS");
    w.Line(p.si ? "Units SI" : "Units USCS");
    // Written only when the flag is set; otherwise the deck carries no line for it.
    if (p.computed_stiffness) w.Line("ComputeEIOnly NO");
    w.Line("NumberPileIncrements");
    w.Line(std::to_string(p.increments));
    w.Line("IterationsLimit");
    w.Line(std::to_string(p.iterations));
    w.Line("MaxDeflectionLimit");
    // The deflection limit and the tolerance are lengths in inches, converted to m in SI.
    w.Value(p.deflection_limit, kInM);
    w.Line("ConvergenceTolerance");
    w.Value(p.tolerance, kInM);
    w.Line("PrintSummaryOnly NO");
    w.Line("1");
    if (p.cycles > 0) {
        w.Line("Loading CYCLIC");
        w.Line(std::to_string(p.cycles));
    }
    if (!p.tip_shear.x.empty()) w.Line("UseTipShear YES");
    if (!p.tip_moment.x.empty()) w.Line("UseTipMoment YES");
    if (!p.load_depth.empty()) w.Line("UseDistributedLoading ONE");
    if (p.pushover_to > 0.0) w.Line("ComputePushover YES");
    if (p.side_resistance > 0.0) w.Line("UseSideResistanceMoment YES");
    if (!p.printed_depths.empty()) w.Line("PrintPYCurves YES");
    // Either a uniform movement or a movement profile turns the option on; the SOIL MOVEMENTS
    // block below writes whichever applies.
    if (p.soil_movement != 0.0 || !p.movement_depth.empty()) w.Line("UseSoilMovement ONE");
    if (!p.modes.lrfd_loads.empty()) w.Line("UseLRFD YES");
    if (p.modes.kmatrix_levels > 0) w.Line("ComputeKmatrix YES");
    if (p.modes.buckling_steps > 0) w.Line("ComputePileBuckling YES");
    w.Line("END OPTIONS");
    w.Line("SECTIONS");
    w.Line(std::to_string(p.sections.size()));
    for (std::size_t k = 0; k < p.sections.size(); ++k) Write_Section(w, int(k + 1), p.sections[k]);
    w.Line("SOIL LAYERS");
    w.Line(std::to_string(p.layers.size()));
    for (const SoilLayer& L : p.layers) Write_Layer(w, L);
    if (!p.tip_shear.x.empty()) {
        w.Line("TIP SHEAR");
        Write_Curve(w, p.tip_shear, kInM, kLb);
    }
    if (!p.tip_moment.x.empty()) {
        w.Line("TIP MOMENT");
        Write_Curve(w, p.tip_moment, 1.0, kInLb);
    }
    // The two rows span from the first layer's top to 1 ft below the tip at a single value, so the
    // resistance is uniform everywhere in the soil.
    if (p.side_resistance > 0.0) {
        // From the ground to below the tip, so that every pair in the soil
        // carries it.
        w.Line("SIDE RESISTANCE");
        w.Line("2");
        w.Line("1 " + w.V(p.layers.front().top, kFt) + " " + w.V(p.side_resistance, kPsi));
        w.Line("2 " + w.V(p.Length() + 1.0, kFt) + " " + w.V(p.side_resistance, kPsi));
    }
    // This block is written only when the slope or the batter is nonzero.
    if (p.slope != 0.0 || p.batter != 0.0) {
        w.Line("PILE BATTER AND SLOPE");
        w.Line(Num(p.slope));
        w.Line(Num(p.batter));
    }
    w.Line("LOADING");
    w.Line(std::to_string(p.cases.size()));
    for (std::size_t k = 0; k < p.cases.size(); ++k) {
        const PileCase& c = p.cases[k];
        // Each case row holds its number, condition, two head values (converted by Head_Factor
        // according to the condition), thrust and two trailing 1s.
        w.Line(std::to_string(k + 1) + " " + std::to_string(c.condition) + " " +
               w.V(c.v1, Head_Factor(c.condition, 1)) + " " + w.V(c.v2, Head_Factor(c.condition, 2)) + " " +
               w.V(c.thrust, kLb) + " 1 1");
    }
    if (!p.load_depth.empty()) {
        w.Line(std::to_string(p.load_depth.size()));
        for (std::size_t k = 0; k < p.load_depth.size(); ++k)
            w.Line(std::to_string(k + 1) + " " + w.V(p.load_depth[k], kFt) + " " + w.V(p.load[k], kLbIn));
    }
    // An LRFD run analyses its combinations; its load cases play no part.
    if (!p.modes.lrfd_loads.empty()) Write_LRFD(w, p.modes);
    // Uses the first load case's thrust, so a pushover needs at least one case. The step count is
    // 3, over the increment pushover_to / 3.
    if (p.pushover_to > 0.0) {
        w.Line("PILE PUSHOVER ANALYSIS  DATA");
        w.Line("2");  // pinned and fixed head
        w.Line("1");  // arithmetic steps
        w.Line("3");
        w.Value(p.pushover_to, kInM);
        w.Value(p.pushover_to / 3.0, kInM);
        w.Line("0");
        w.Value(p.cases.front().thrust, kLb);
    }
    Write_Modes(w, p.modes);
    // A movement profile takes precedence; the uniform movement is written only when no profile is
    // given.
    if (!p.movement_depth.empty()) {
        w.Line("SOIL MOVEMENTS");
        w.Line(std::to_string(p.movement_depth.size()));
        for (std::size_t k = 0; k < p.movement_depth.size(); ++k)
            w.Line(std::to_string(k + 1) + " " + w.V(p.movement_depth[k], kFt) + " " + w.V(p.movement[k], kInMm));
    } else if (p.soil_movement != 0.0) {
        // Movements are given in mm in SI.
        w.Line("SOIL MOVEMENTS");
        // The uniform movement becomes two equal rows, from the head down to 5 ft below the tip,
        // written in mm in SI.
        w.Line("2");
        w.Line("1 " + w.V(0.0, kFt) + " " + w.V(p.soil_movement, kInMm));
        w.Line("2 " + w.V(p.Length() + 5.0, kFt) + " " + w.V(p.soil_movement, kInMm));
    }
    if (!p.printed_depths.empty()) {
        w.Line("DEPTHS OF PRINTED P-Y CURVES");
        w.Line(std::to_string(p.printed_depths.size()));
        for (std::size_t k = 0; k < p.printed_depths.size(); ++k)
            w.Line(std::to_string(k + 1) + " " + w.V(p.printed_depths[k], kFt));
    }
    w.Line("END");
    return w.text;
}

// rapidcheck's hook for printing a value, so a failing pile is shown as its whole deck.
void showValue(const Pile& p, std::ostream& os) { os << "\n" << Deck(p); }

// inRange excludes its upper bound, hence hi + 1. resize fixes the size at 100 whatever size the
// test runs at.
rc::Gen<int> Uniform(int lo, int hi) { return rc::gen::resize(100, rc::gen::inRange(lo, hi + 1)); }

// h is one increment in ft. Each layer's top, and every bottom except the last, is rounded to the
// nearest multiple of h. The last bottom is kept at or below the tip. For example, L 50 and 40
// increments give h 1.25, and a top of 3.1 rounds to 2.5.
Pile On_Nodes(Pile p) {
    const double h = p.Length() / p.increments;
    const double L = p.Length();
    for (std::size_t k = 0; k < p.layers.size(); ++k) {
        SoilLayer& s = p.layers[k];
        s.top = std::round(s.top / h) * h;
        if (k + 1 < p.layers.size()) s.bottom = std::round(s.bottom / h) * h;
        else s.bottom = std::max(s.bottom, L);
    }
    // A layer that shrank to nothing goes.
    std::vector<SoilLayer> kept;
    for (const SoilLayer& s : p.layers)
        if (s.bottom > s.top) kept.push_back(s);
    // After dropping layers, each top is reset to the bottom before it, so the kept layers meet
    // without gaps.
    for (std::size_t k = 1; k < kept.size(); ++k) kept[k].top = kept[k - 1].bottom;
    p.layers = kept;
    return p;
}

namespace {

// Dereferences a generator, so it may only be called inside rc::gen::exec or a property.
int Pick(int lo, int hi) { return *Uniform(lo, hi); }
// True for draws from 100 − percent to 99. For example, 40 gives the 40 values 60 to 99.
bool Chance(int percent) { return Pick(0, 99) >= 100 - percent; }

// A depth of the pile's nodes or between them: node j of n over length L,
// or a little below it.
double Depth_Near_Node(double L, int n, int j) {
    const double h = L / n;
    return Chance(50) ? L * j / n : L * j / n + h * Pick(1, 9) / 10.0;
}

// The layer of `model` with the values drawn for it; `scale` the pile's
// size against a 24-in one, which sizes a user's p-y curve.
SoilLayer Layer_Of(SoilModel model, double scale) {
    SoilLayer s;
    s.model = model;
    // grow runs from 1.0 to 2.0 in steps of 0.25; each bottom value is its top value times grow,
    // so strength rises with depth or stays the same.
    const double grow = 1.0 + Pick(0, 4) * 0.25;
    const double gamma = 50.0 + 10.0 * Pick(0, 7);
    s.gamma[0] = gamma;
    s.gamma[1] = gamma;
    const bool soft = model == SoilModel::SoftClay || model == SoilModel::SoftClayJ;
    // Cohesion is drawn from 200 to 1200 psf for soft clays, 100 to 1500 for cemented silt, and
    // 1000 to 4000 for the rest.
    const double c = soft ? 200.0 + 100.0 * Pick(0, 10)
                          : model == SoilModel::CementedSilt ? 100.0 * Pick(1, 15) : 1000.0 + 250.0 * Pick(0, 12);
    s.cohesion[0] = c;
    s.cohesion[1] = c * grow;
    s.phi[0] = 28.0 + Pick(0, 12);
    // The bottom angle adds 0 to 3 degrees, capped at 40.
    s.phi[1] = std::min(40.0, s.phi[0] + Pick(0, 3));
    double modulus = Chance(50) ? 0.0 : 20.0 * Pick(1, 10);  // 0: the model's default
    // These two models always get a nonzero modulus, 10 to 1000 and 100 to 2000 pci, never the
    // default.
    if (model == SoilModel::ElasticSubgrade) modulus = 10.0 * Pick(1, 100);
    if (model == SoilModel::StiffClayK) modulus = 100.0 * Pick(1, 20);
    s.k[0] = modulus;
    s.k[1] = modulus * grow;
    switch (model) {
    case SoilModel::SoftClayJ: s.J = Chance(50) ? 0.25 : 0.5; break;
    case SoilModel::HybridLiquefiedSand: s.strength[0] = s.strength[1] = 5.0 + Pick(0, 15); break;
    case SoilModel::WeakRock:
        s.strength[0] = 100.0 * Pick(1, 20);
        s.strength[1] = s.strength[0] * grow;
        s.rock_modulus = s.strength[0] * 50.0 * Pick(2, 10);
        s.rqd = 10.0 * Pick(0, 10);
        s.krm = Chance(50) ? 5e-4 : 5e-5;
        break;
    case SoilModel::VuggyLimestone:
        s.strength[0] = 500.0 * Pick(1, 6);
        s.strength[1] = s.strength[0] * grow;
        break;
    case SoilModel::Loess:
        s.strength[0] = 100.0 * Pick(1, 5);
        s.strength[1] = s.strength[0] * grow;
        break;
    case SoilModel::Piedmont:
        s.test_type = Pick(1, 4);
        s.piedmont[0] = 10.0 + 2.0 * Pick(0, 20);
        s.piedmont[1] = 500.0 + 100.0 * Pick(0, 10);
        s.piedmont[2] = 2000.0 + 500.0 * Pick(0, 8);
        s.piedmont[3] = 1000.0 + 250.0 * Pick(0, 8);
        break;
    case SoilModel::MassiveRock:
        // Massive rock replaces the unit weight drawn above with 140 to 160 pcf.
        s.gamma[0] = s.gamma[1] = 140.0 + 5.0 * Pick(0, 4);
        s.strength[0] = 1000.0 * Pick(1, 10);
        s.strength[1] = s.strength[0] * grow;
        s.rock_type = Pick(43, 71);
        s.poisson = 0.2 + 0.01 * Pick(0, 10);
        s.gsi = 30.0 + 5.0 * Pick(0, 10);
        s.rock_modulus = 1.0e6 * Pick(1, 5);
        break;
    case SoilModel::UserPy: {
        // A curve that rises to its ultimate resistance and stays there.
        const double y1 = 0.1 * Pick(1, 5), p1 = 100.0 * Pick(1, 20) * scale;
        // Three points: the origin, (y1, p1), and a point 3 to 10 times farther out whose p is 1
        // to 2 times p1, so p never falls.
        s.py_y = {0.0, y1, y1 * Pick(3, 10)};
        s.py_p = {0.0, p1, p1 * (1.0 + 0.25 * Pick(0, 4))};
        break;
    }
    default: break;
    }
    return s;
}

// Soil layers from the ground down to below the tip.
std::vector<SoilLayer> Layers(double L, int n, double ground, bool linear_only, double scale) {
    const int count = Pick(1, 3);
    const int first = int(std::ceil(ground / (L / n) - 1e-9));
    std::vector<double> tops = {ground};
    for (int k = 1; k < count; ++k) {
        const int lo = first + 1 + (n - first) * (k - 1) / count;
        const int hi = std::max(lo, first + (n - first) * k / count - 1);
        const double d = Depth_Near_Node(L, n, Pick(lo, hi));
        if (d > tops.back() && d < L) tops.push_back(d);
    }
    std::vector<SoilLayer> layers;
    for (std::size_t k = 0; k < tops.size(); ++k) {
        // Frozen soil (code 18) has no curves; every other model may come.
        const SoilModel model = linear_only ? SoilModel::ElasticSubgrade : SoilModel(Pick(1, 17));
        SoilLayer s = Layer_Of(model, scale);
        s.top = tops[k];
        // The last layer ends 0 to 5 ft below the tip.
        s.bottom = k + 1 < tops.size() ? tops[k + 1] : L + Pick(0, 5);
        layers.push_back(s);
    }
    return layers;
}

// A pipe, or a round drilled shaft, of diameter D.
PileSection Section(SectionKind kind, double D, double length) {
    PileSection s;
    s.kind = kind;
    s.length = length;
    s.diameter = D;
    // The wall is 2/64 to 8/64 of D; for example, D 24 gives 0.75 to 3 in.
    s.wall = D * Pick(2, 8) / 64.0;
    s.fy = 36000.0 + 1000.0 * Pick(0, 29);
    const double d = D - 2.0 * s.wall;
    s.plastic_moment = s.fy * (D * D * D - d * d * d) / 6.0;  // the pipe's plastic modulus
    // Every section gets concrete strength and bar values, but only the concrete kinds write them.
    s.fc = 3000.0 + 500.0 * Pick(0, 6);
    s.bars = Pick(6, 20);
    return s;
}

// Concrete whose moment may fall where it cracks: a tensile strength given
// (the default's 7.5 sqrt(f'c) psi, or up to twice it) and no adjustment.
void Maybe_Falling(PileSection& s) {
    // 40 % of draws give a tensile strength 1.0 to 2.0 times 7.5√f'c. For example, f'c 4000 psi
    // gives 474 to 949 psi.
    if (Chance(40)) s.tensile_strength = 7.5 * std::sqrt(s.fc) * (1.0 + 0.1 * Pick(0, 10));
}

// The HP rows below leave A, Ix, Zx, Iy and Zy at 0; the HPile deck writes only the dimensions, fy
// and E.
struct Flanged {
    double bf, d, tf, tw;           // in
    double A, Ix, Zx, Iy, Zy;       // in2, in4, in3
};

// Families 0 to 3 are round kinds, 4 tapered, 5 cased shaft, 6 prestressed, 7 HP, 8 rolled W, and
// any other value a user's curve. Any_Section draws 0 to 9, so the user's curve comes as family 9.
PileSection Section_Of_Family(int family, double D, double length) {
    static const SectionKind round[] = {SectionKind::Elastic, SectionKind::ElasticPlastic, SectionKind::SteelPipe,
                                        SectionKind::DrilledShaft};
    if (family < 4) {
        PileSection s = Section(round[family], D, length);
        if (s.kind == SectionKind::DrilledShaft) Maybe_Falling(s);
        return s;
    }
    PileSection s = Section(SectionKind::Elastic, D, length);
    switch (family) {
    case 4:  // tapered: narrower or wider towards the bottom
        s.kind = SectionKind::Tapered;
        // For D 24 the bottom is 12, 18, 24, 30 or 36 in. For D 12 a step of −12 would give 0,
        // which max raises to 6.
        s.bottom_diameter = std::max(0.5 * D, D + 6.0 * Pick(-2, 2));  // a 12-in top narrows to 6 in, not 0
        // The wall is capped at a quarter of the smaller end diameter, so a narrowing bottom keeps
        // a hollow.
        s.wall = std::min(s.wall, 0.25 * std::min(D, s.bottom_diameter));
        break;
    case 5:  // a shaft in a casing of 3/8 to 3/4 in
        s.kind = SectionKind::CasedShaft;
        s.wall = 0.125 * Pick(3, 6);
        Maybe_Falling(s);
        break;
    case 6: {
        s.kind = SectionKind::Prestressed;
        static const int shapes[] = {5, 7, 9};
        s.shape = shapes[Pick(0, 2)];
        // The diameter is capped at 36 in; the concrete is 5000 to 8000 psi and the strands 8 to
        // 20.
        s.diameter = std::min(D, 36.0);
        s.fc = 5000.0 + 1000.0 * Pick(0, 3);
        s.strands = 8 + 2 * Pick(0, 6);
        Maybe_Falling(s);
        break;
    }
    case 7:
    case 8: {
        // HP 10x42, 12x53, 14x73, 14x117 and W 12x65, 14x90, 24x84.
        static const Flanged h[] = {{10.075, 9.70, 0.420, 0.415, 0, 0, 0, 0, 0},
                                    {12.045, 11.78, 0.435, 0.435, 0, 0, 0, 0, 0},
                                    {14.585, 13.61, 0.505, 0.505, 0, 0, 0, 0, 0},
                                    {14.885, 14.21, 0.805, 0.805, 0, 0, 0, 0, 0}};
        static const Flanged wide[] = {{12.0, 12.1, 0.605, 0.390, 19.1, 533.0, 96.8, 174.0, 44.1},
                                       {14.5, 14.0, 0.710, 0.440, 26.5, 999.0, 157.0, 362.0, 75.6},
                                       {9.02, 24.1, 0.770, 0.470, 24.7, 2370.0, 224.0, 94.4, 32.6}};
        const Flanged& f = family == 7 ? h[Pick(0, 3)] : wide[Pick(0, 2)];
        s.kind = family == 7 ? SectionKind::HPile : SectionKind::Rolled;
        s.weak_axis = Chance(50);
        s.diameter = f.bf;
        s.depth = f.d;
        s.flange = f.tf;
        s.web = f.tw;
        s.area = f.A;
        s.inertia = s.weak_axis ? f.Iy : f.Ix;
        s.plastic_modulus = s.weak_axis ? f.Zy : f.Zx;
        s.fy = 36000.0 + 14000.0 * Pick(0, 1);
        break;
    }
    default: {
        // A user's curve of a pipe: straight to 60 % of its yield moment,
        // then bending over to 1.2 times it.
        s.kind = SectionKind::UserCurve;
        // My is the pipe's moment at first yield, fy·I/(D/2). Each point's curvature is its
        // elastic one times stretch, so the secant stiffness falls from EI to EI/1.2, EI/4 and
        // EI/15.
        const double EI = s.E * Inertia(D, s.wall), My = s.fy * Inertia(D, s.wall) / (0.5 * D);
        const double m[] = {0.6, 1.0, 1.15, 1.2}, stretch[] = {1.0, 1.2, 4.0, 15.0};
        for (int k = 0; k < 4; ++k) {
            s.curve_moment.push_back(m[k] * My);
            s.curve_curvature.push_back(m[k] * My / EI * stretch[k]);
        }
        break;
    }
    }
    return s;
}

// Two points, the second at 100 times the first x and stiffening times its value. For example,
// 0.1, 5000 and 1.5 give (0.1, 5000) and (10, 7500).
TipCurve Curve(double first_x, double first_value, double stiffening) {
    TipCurve c;
    c.x = {first_x, 100.0 * first_x};
    c.value = {first_value, first_value * stiffening};
    return c;
}

} // namespace

rc::Gen<PileSection> Any_Section(double D, double length) {
    return rc::gen::exec([D, length] { return Section_Of_Family(Pick(0, 9), D, length); });
}

rc::Gen<SoilLayer> Any_Layer(SoilModel model, double scale) {
    return rc::gen::exec([model, scale] { return Layer_Of(model, scale); });
}

rc::Gen<Pile> Any_Pile() {
    return rc::gen::exec([] {
        Pile p;
        // A nonempty environment value replaces the tolerance and raises the iteration limit to
        // 1000. It is read with strtod.
        if (const char* t = std::getenv("QUARN_PROPERTY_TOLERANCE"); t != nullptr && *t != '\0') {
            p.tolerance = std::strtod(t, nullptr);
            p.iterations = 1000;
        }
        p.si = *Uniform(0, 1) == 1;
        static const int meshes[] = {40, 50, 60, 80, 100, 120, 160, 200};
        p.increments = meshes[Pick(0, 7)];
        // D is 24 to 48 in. A section that is not a copy may be up to 6·k in narrower than D.
        const double D = 24.0 + 6.0 * Pick(0, 4);
        // Sections of one family and size, or each its own.
        const int count = Pick(1, 3);
        const bool alike = Chance(40);
        for (int k = 0; k < count; ++k) {
            const double length = 10.0 + 5.0 * Pick(0, 10);
            // With alike, later sections copy the first one, and each then gets its own drawn
            // length.
            p.sections.push_back(alike && k > 0 ? p.sections.front() : *Any_Section(D - 6.0 * Pick(0, k), length));
            p.sections.back().length = length;
        }
        const double L = p.Length();
        // 1 for a 24 in pile; for example, 36 in gives 2.25, so loads grow with the
        // cross-section's area.
        const double scale = D * D / 576.0;  // loads grow with the pile's size
        // In 70 % of piles the ground is at the head; otherwise it lies near a node within the top
        // eighth of the pile.
        const double ground = Chance(70) ? 0.0 : Depth_Near_Node(L, p.increments, Pick(1, p.increments / 8));
        p.layers = Layers(L, p.increments, ground, false, scale);
        const int cases = Pick(1, 3);
        for (int k = 0; k < cases; ++k) {
            PileCase c;
            c.condition = Pick(1, 5);
            const double V = 1000.0 * Pick(1, 60) * scale;
            const double y = 0.05 * Pick(1, 40);
            c.v1 = c.condition <= 3 ? V : y;
            switch (c.condition) {
            case 1:
            case 4: c.v2 = Chance(50) ? 0.0 : V * 12.0 * Pick(1, 20); break;
            case 2:
            case 5: c.v2 = Chance(60) ? 0.0 : 0.001 * Pick(-10, 10); break;
            default: c.v2 = 1.0e7 * std::pow(10.0, Pick(0, 4)) * scale * scale; break;
            }
            // Compression, or tension up to about half what the bars of a
            // lightly reinforced shaft carry.
            const int thrust = Pick(0, 99);
            // Pick(0, 99) gives 45 % no thrust, 35 % compression of 10,000 to 500,000 lb × scale,
            // and 20 % tension of up to 150,000 lb × scale.
            c.thrust = thrust < 45 ? 0.0 : thrust < 80 ? 10000.0 * Pick(1, 50) * scale : -10000.0 * Pick(1, 15) * scale;
            p.cases.push_back(c);
        }
        if (Chance(25)) p.tip_shear = Curve(0.05 * Pick(1, 10), 1000.0 * Pick(1, 50) * scale, 1.0 + 0.5 * Pick(0, 2));
        if (Chance(25)) p.tip_moment = Curve(0.001 * Pick(1, 10), 1.0e5 * Pick(1, 50) * scale, 1.0 + 0.5 * Pick(0, 2));
        if (Chance(20)) p.pushover_to = 0.1 * Pick(1, 20);
        if (Chance(25)) {
            // A distributed load from the head to 0.1 to 1.0 of the length, each end 0 to 200
            // lb/in × scale.
            p.load_depth = {0.0, L * Pick(1, 10) / 10.0};
            p.load = {10.0 * Pick(0, 20) * scale, 10.0 * Pick(0, 20) * scale};
        }
        if (Chance(15)) p.side_resistance = 0.5 * Pick(1, 10);
        if (Chance(15)) {
            // Soil moving most at the ground, less with depth, none below.
            p.movement_depth = {ground, ground + (L - ground) * Pick(1, 10) / 10.0};
            p.movement = {0.1 * Pick(1, 20), 0.0};
        }
        if (Chance(20)) {
            p.slope = Chance(50) ? 0.0 : 2.5 * Pick(-6, 6);
            p.batter = Chance(50) ? 0.0 : 2.5 * Pick(-4, 4);
        }
        return p;
    });
}

namespace {

// A value drawn evenly from lo to hi, in 100,000 steps.
double Between(double lo, double hi) { return lo + (hi - lo) * Pick(0, 100000) / 100000.0; }

// One light load case (the curves printed do not depend on it) and p-y
// curves printed at 1 to 5 depths drawn below `from` (ft) in the pile.
void Print_Curves_Below(Pile& p, double from) {
    // A condition-1 case with 1000 lb of shear and no moment or thrust.
    p.cases.push_back({1, 1000.0, 0.0, 0.0});
    const double L = p.Length();
    const int depths = Pick(1, 5);
    // Depths start 1 % of the remaining length below from, so none falls on from itself; they are
    // sorted.
    for (int k = 0; k < depths; ++k) p.printed_depths.push_back(Between(from + 0.01 * (L - from), L));
    std::sort(p.printed_depths.begin(), p.printed_depths.end());
}

// An elastic pipe of 12 to 48 in, 30 to 80 ft long, and the ground (ft
// below the head): at the head, or within the pipe's top fifth.
double Elastic_Pipe_And_Ground(Pile& p) {
    p.sections.push_back(Section(SectionKind::Elastic, Between(12.0, 48.0), Between(30.0, 80.0)));
    // The ground is at the head in 60 % of piles, otherwise within the top fifth of the length.
    return Chance(60) ? 0.0 : Between(0.0, 0.2 * p.Length());
}

} // namespace

// One elastic pipe with 40 increments in 1 to 3 clay layers. Each layer but the last takes 20 to
// 60 % of what remains below its top, and the last ends 5 ft below the tip.
rc::Gen<Pile> Clay_Curves_Pile() {
    return rc::gen::exec([] {
        Pile p;
        p.si = *Uniform(0, 1) == 1;
        p.increments = 40;
        const double ground = Elastic_Pipe_And_Ground(p);
        const double L = p.Length();
        const int count = Pick(1, 3);
        double top = ground;
        for (int k = 0; k < count; ++k) {
            const bool soft = Chance(50);
            SoilLayer s;
            s.model = soft ? SoilModel::SoftClay : SoilModel::StiffClay;
            s.top = top;
            s.bottom = k + 1 < count ? top + (L - top) * Between(0.2, 0.6) : L + 5.0;
            top = s.bottom;
            s.gamma[0] = s.gamma[1] = Between(40.0, 70.0);
            s.cohesion[0] = soft ? Between(200.0, 1200.0) : Between(1000.0, 4000.0);
            s.cohesion[1] = s.cohesion[0] * Between(1.0, 2.0);
            s.eps50 = soft ? Between(0.005, 0.02) : Between(0.004, 0.008);
            p.layers.push_back(s);
        }
        Print_Curves_Below(p, ground);
        return p;
    });
}

namespace {

// A sand layer's unit weight, its friction angle rising across it, and k.
void Draw_Sand(SoilLayer& s) {
    s.gamma[0] = s.gamma[1] = Between(40.0, 70.0);
    s.phi[0] = Between(25.0, 42.0);
    s.phi[1] = s.phi[0] + Between(0.0, 4.0);
    s.k[0] = s.k[1] = Between(20.0, 250.0);
}

} // namespace

// Like the clay pile, but in API sand, and in half of the piles under 2 to 5000 cycles.
rc::Gen<Pile> Api_Sand_Curves_Pile() {
    return rc::gen::exec([] {
        Pile p;
        p.si = *Uniform(0, 1) == 1;
        p.increments = 40;
        if (Chance(50)) p.cycles = Pick(2, 5000);
        const double ground = Elastic_Pipe_And_Ground(p);
        const double L = p.Length();
        const int count = Pick(1, 3);
        double top = ground;
        for (int k = 0; k < count; ++k) {
            SoilLayer s;
            s.model = SoilModel::ApiSand;
            s.top = top;
            s.bottom = k + 1 < count ? top + (L - top) * Between(0.2, 0.6) : L + 5.0;
            top = s.bottom;
            Draw_Sand(s);
            p.layers.push_back(s);
        }
        Print_Curves_Below(p, ground);
        return p;
    });
}

rc::Gen<Pile> Reese_Sand_Curves_Pile() {
    return rc::gen::exec([] {
        Pile p;
        p.si = *Uniform(0, 1) == 1;
        p.increments = 40;
        if (Chance(50)) p.cycles = Pick(2, 5000);
        const double ground = Elastic_Pipe_And_Ground(p);
        const double L = p.Length();
        // One layer: below another, a layer's curves are read at an
        // equivalent depth, the layering correction's own law.
        SoilLayer s;
        s.model = SoilModel::Sand;
        s.top = ground;
        s.bottom = L + 5.0;
        Draw_Sand(s);
        p.layers.push_back(s);
        Print_Curves_Below(p, ground);
        return p;
    });
}

rc::Gen<Pile> Weak_Rock_Curves_Pile() {
    return rc::gen::exec([] {
        Pile p;
        p.si = *Uniform(0, 1) == 1;
        p.increments = 40;
        const double ground = Elastic_Pipe_And_Ground(p);
        const double L = p.Length();
        // One layer: the depth into the rock is then the depth below its top.
        SoilLayer s;
        s.model = SoilModel::WeakRock;
        s.top = ground;
        s.bottom = L + 5.0;
        s.gamma[0] = s.gamma[1] = Between(50.0, 90.0);
        s.strength[0] = s.strength[1] = Between(100.0, 2000.0);
        s.rock_modulus = s.strength[0] * Between(100.0, 500.0);
        s.rqd = Between(0.0, 100.0);
        s.krm = Between(5e-5, 5e-4);
        p.layers.push_back(s);
        Print_Curves_Below(p, ground);
        return p;
    });
}

// The first layer is soft clay or sand, and the 1 or 2 below it hybrid liquefied sand. Curves are
// printed only below the first layer.
rc::Gen<Pile> Liquefied_Curves_Pile() {
    return rc::gen::exec([] {
        Pile p;
        p.increments = 40;
        p.sections.push_back(Section(SectionKind::Elastic, Between(12.0, 48.0), Between(30.0, 80.0)));
        const double L = p.Length();
        const int count = Pick(2, 3);
        double top = 0.0;
        for (int k = 0; k < count; ++k) {
            // Layer_Of's values are kept except for the unit weight and strength, which are
            // replaced here for every layer.
            const SoilModel model = k > 0 ? SoilModel::HybridLiquefiedSand
                                          : Chance(50) ? SoilModel::SoftClay : SoilModel::Sand;
            SoilLayer s = Layer_Of(model, 1.0);
            s.top = top;
            s.bottom = k + 1 < count ? top + (L - top) * Between(0.1, 0.5) : L + 5.0;
            top = s.bottom;
            s.gamma[0] = s.gamma[1] = Between(40.0, 70.0);
            // Blow counts of 5 to 16 read the residual strength off its cubic;
            // a few beyond 16 take its value there.
            s.strength[0] = s.strength[1] = Between(5.0, 20.0);
            p.layers.push_back(s);
        }
        Print_Curves_Below(p, p.layers.front().bottom);
        return p;
    });
}

rc::Gen<Pile> Tip_Spring_Pile() {
    return rc::gen::exec([] {
        Pile p;
        p.si = *Uniform(0, 1) == 1;
        p.increments = 40;
        const double D = 24.0 + 6.0 * Pick(0, 2);
        PileSection s;
        // Redrawn until the section has a capacity and is not a user's curve.
        do s = *Any_Section(D, Between(6.0, 20.0));
        while (!s.Has_Capacity() || s.kind == SectionKind::UserCurve);
        p.sections.push_back(s);
        const double scale = D * D / 576.0;
        SoilLayer soil;
        soil.top = 0.0;
        soil.bottom = p.Length() + 5.0;
        soil.k[0] = soil.k[1] = Between(5.0, 100.0);
        p.layers.push_back(soil);
        // Straight to a rotation of 0.001, then flat: 1e8 to 1e10 in-lb/rad.
        p.tip_moment = {{0.001, 0.1}, {0.0, 0.0}};
        // Both points get the same value, so the moment stays constant from a rotation of 0.001
        // on.
        p.tip_moment.value[0] = p.tip_moment.value[1] = Between(1.0e5, 1.0e7) * scale;
        if (Chance(50)) {
            p.tip_shear = {{0.1, 10.0}, {0.0, 0.0}};
            p.tip_shear.value[0] = p.tip_shear.value[1] = Between(1.0e3, 1.0e5) * scale;
        }
        const int cases = Pick(1, 3);
        for (int k = 0; k < cases; ++k) {
            PileCase c;
            c.condition = 1;
            c.v1 = Between(1.0e3, 6.0e4) * scale;
            // The moment is 0 half the time, otherwise 0 to 120 in times the shear.
            c.v2 = Chance(50) ? 0.0 : c.v1 * Between(0.0, 120.0);
            c.thrust = Chance(50) ? 0.0 : Between(0.0, 5.0e5) * scale;
            p.cases.push_back(c);
        }
        return p;
    });
}

rc::Gen<Pile> Steel_Pile() {
    return rc::gen::exec([] {
        Pile p;
        p.si = *Uniform(0, 1) == 1;
        p.increments = 40;
        // Family 0 keeps the steel pipe, 1 makes an HP section and 2 a rolled section.
        const int family = Pick(0, 2);
        PileSection s = Section(SectionKind::SteelPipe, Between(8.0, 48.0), Between(30.0, 80.0));
        // The wall is at least 0.25 in.
        s.wall = std::max(0.25, s.diameter * Between(1.0, 8.0) / 64.0);
        s.fy = Between(36000.0, 65000.0);
        s.E = Between(28.0e6, 30.0e6);
        if (family > 0) {
            s.kind = family == 1 ? SectionKind::HPile : SectionKind::Rolled;
            s.weak_axis = Chance(50);
            s.diameter = Between(6.0, 16.0);
            s.depth = family == 1 ? s.diameter * Between(0.9, 1.05) : s.diameter * Between(1.0, 2.5);
            s.flange = Between(0.3, 1.2);
            s.web = s.flange * Between(0.5, 1.0);
            // h is the web's clear height between the flanges. For example, bf 10, d 10 and tf =
            // tw = 0.5 give h 9, A 14.5 in² and Ix ≈ 256 in⁴.
            const double bf = s.diameter, d = s.depth, tf = s.flange, tw = s.web, h = d - 2.0 * tf;
            s.area = 2.0 * bf * tf + h * tw;
            s.inertia = s.weak_axis ? 2.0 * tf * bf * bf * bf / 12.0 + h * tw * tw * tw / 12.0
                                    : (bf * d * d * d - (bf - tw) * h * h * h) / 12.0;
            s.plastic_modulus = s.weak_axis ? tf * bf * bf / 2.0 + h * tw * tw / 4.0 : bf * tf * (d - tf) + tw * h * h / 4.0;
        }
        p.sections.push_back(s);
        SoilLayer soil;
        soil.top = 0.0;
        soil.bottom = p.Length() + 5.0;
        soil.k[0] = soil.k[1] = 100.0;
        p.layers.push_back(soil);
        p.cases.push_back({1, 1000.0, 0.0, 0.0});
        return p;
    });
}

rc::Gen<Pile> Linear_Pile() {
    return rc::gen::exec([] {
        Pile p;
        p.si = *Uniform(0, 1) == 1;
        p.computed_stiffness = Chance(50);
        // A limit so large that deflection never ends a run.
        p.deflection_limit = 1.0e6;  // only the thrust may make it fail
        static const int meshes[] = {40, 50, 60, 80, 100};
        p.increments = meshes[Pick(0, 4)];
        const double D = 12.0 + 6.0 * Pick(0, 4);
        const int count = Pick(1, 2);
        for (int k = 0; k < count; ++k)
            p.sections.push_back(Section(SectionKind::Elastic, D - 6.0 * k, 10.0 + 10.0 * Pick(0, 5)));
        const double L = p.Length();
        const double ground = Chance(60) ? 0.0 : Depth_Near_Node(L, p.increments, Pick(1, p.increments / 3));
        // linear_only makes every layer an elastic subgrade.
        p.layers = Layers(L, p.increments, ground, true, 1.0);
        PileCase c;
        c.condition = Pick(1, 5);
        c.v1 = c.condition <= 3 ? 1000.0 : 0.1;
        // Only condition 3 gets a nonzero second value, 1e6 to 1e11.
        c.v2 = c.condition == 3 ? 1.0e6 * std::pow(10.0, Pick(0, 5)) : 0.0;
        p.cases.push_back(c);
        // Linear springs: straight out to a deflection no case reaches; a
        // negative one pulls the tip away.
        if (Chance(40)) p.tip_shear = {{1.0e4}, {1.0e4 * 10.0 * Pick(-100, 100)}};
        if (Chance(40)) p.tip_moment = {{10.0}, {10.0 * 1.0e6 * Pick(-100, 100)}};
        return p;
    });
}

// Sums each load times its combination's factor for its category. at() throws for a combination
// index or category outside the factors. The batter then turns the sums. For example, H 1000, P
// 10,000 and a batter of 10° give v1 ≈ 2721.3 and a thrust ≈ 9674.4; a batter of 0 leaves H, M and
// P as they are.
PileCase Factored_Case(const Pile& p, std::size_t c) {
    double H = 0.0, M = 0.0, P = 0.0;
    for (const LrfdLoad& L : p.modes.lrfd_loads) {
        const double f = p.modes.lrfd_factors.at(c).at(std::size_t(L.category - 1));
        H += f * L.shear;
        M += f * L.moment;
        P += f * L.axial;
    }
    // A battered pile takes the horizontal and vertical loads across and
    // along its axis.
    const double b = p.batter * kPi / 180.0;
    PileCase k;
    k.condition = 1;
    k.v1 = H * std::cos(b) + P * std::sin(b);
    k.v2 = M;
    k.thrust = P * std::cos(b) - H * std::sin(b);
    return k;
}

// A pile of Any_Pile's without a pushover and a distributed load, which the
// modes' runs do not carry.
static Pile Without_Pushover_And_Load() {
    Pile p = *Any_Pile();
    p.pushover_to = 0.0;
    p.load_depth.clear();
    p.load.clear();
    return p;
}

// The stiffness matrix of up to `levels` levels a half, to 1 to 20 steps of
// deflection (in) and of rotation (rad).
static void Ask_Stiffness_Matrix(Modes& m, int levels, double deflection_step, double rotation_step) {
    // The level count is 1 to levels; each step is 1 to 20 times the one given. For example, 0.05
    // gives 0.05 to 1.0 in.
    m.kmatrix_levels = Pick(1, levels);
    m.kmatrix_deflection = deflection_step * Pick(1, 20);
    m.kmatrix_rotation = rotation_step * Pick(1, 20);
}

rc::Gen<Pile> Stiffness_Pile() {
    return rc::gen::exec([] {
        Pile p = Without_Pushover_And_Load();
        // Up to 3 levels, deflections of 0.05 to 1.0 in and rotations of 0.0005 to 0.01 rad.
        Ask_Stiffness_Matrix(p.modes, 3, 0.05, 0.0005);
        return p;
    });
}

rc::Gen<Pile> Uniform_Linear_Pile() {
    return rc::gen::exec([] {
        Pile p;
        p.si = *Uniform(0, 1) == 1;
        p.computed_stiffness = Chance(50);
        p.deflection_limit = 1.0e6;
        PileSection s = Section(SectionKind::Elastic, 12.0 + 6.0 * Pick(0, 4), 20.0 + 10.0 * Pick(0, 8));
        p.sections.push_back(s);
        SoilLayer soil = Layer_Of(SoilModel::ElasticSubgrade, 1.0);
        // The bottom modulus is set equal to the top one, so the subgrade is uniform, as
        // Beam_On_Subgrade assumes.
        soil.k[1] = soil.k[0];
        soil.top = 0.0;
        soil.bottom = s.length + 5.0;
        p.layers.push_back(soil);
        const double EI = s.E * Inertia(s.diameter, s.wall);
        // beta is in 1/in, because the length below is 12 × s.length inches.
        const double beta = std::pow(soil.k[0] * s.diameter / (4.0 * EI), 0.25);
        const double beta_h = 0.03 * Pick(1, 10);
        // Increments are chosen so that beta·h comes near the drawn 0.03 to 0.3. The clamp to
        // 40–400 can move it either way. For example, beta 0.01, a 50 ft pile and 0.15 give 600 ×
        // 0.01 / 0.15 = 40.
        p.increments = std::clamp(int(std::ceil(beta * 12.0 * s.length / beta_h)), 40, 400);
        p.cases.push_back({1, 1000.0, 0.0, 0.0});
        Ask_Stiffness_Matrix(p.modes, 2, 0.1, 0.001);
        return p;
    });
}

rc::Gen<Pile> Lrfd_Pile() {
    return rc::gen::exec([] {
        Pile p = Without_Pushover_And_Load();
        // Side resistance is cleared; LRFD piles never carry it.
        p.side_resistance = 0.0;  // not in LRFD runs
        const double D = p.sections.front().diameter;
        const double scale = D * D / 576.0;
        Modes& m = p.modes;
        const int loads = Pick(1, 3);
        for (int k = 0; k < loads; ++k) {
            LrfdLoad L;
            // Categories 1 to 13 match the 13 factors of each combination.
            L.category = Pick(1, 13);
            L.shear = 1000.0 * Pick(0, 30) * scale;
            L.moment = Chance(50) ? 0.0 : 1000.0 * 12.0 * Pick(-20, 40) * scale;
            L.axial = Chance(40) ? 0.0 : 10000.0 * Pick(-5, 25) * scale;
            m.lrfd_loads.push_back(L);
        }
        static const double factors[] = {0.0, 0.5, 0.9, 1.0, 1.25, 1.4, 1.75};
        const int combinations = Pick(1, 3);
        for (int c = 0; c < combinations; ++c) {
            std::vector<double> f(13, 0.0);
            for (double& v : f) v = factors[Pick(0, 6)];
            // Never every factor 0: the first load's category carries one.
            f[std::size_t(m.lrfd_loads.front().category - 1)] = factors[Pick(1, 6)];
            m.lrfd_factors.push_back(f);
        }
        p.cases.clear();
        // The cases are replaced by one factored case per combination, in order, so case c and
        // combination c carry the same number.
        for (std::size_t c = 0; c < m.lrfd_factors.size(); ++c) p.cases.push_back(Factored_Case(p, c));
        return p;
    });
}

} // namespace quarn::test
