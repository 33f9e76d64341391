// Pile properties at a depth, interpolated in the pile property table, and
// the map of nodes to pile sections. Both run for every node of every
// iteration or node layout; they allocate nothing. The properties at a
// depth are kept per solve (see common/depth_memo.hpp).
#include "common/pile_properties.hpp"

#include <cassert>
#include <cmath>
#include <cstdint>

#include "common/depth_memo.hpp"
#include "common/mphi_tables.hpp"
#include "common/node_arrays.hpp"
#include "common/node_layers.hpp"
#include "common/pile_sections.hpp"
#include "common/unit_constants.hpp"

namespace quarn {

namespace {

// Input areas and inertias that agree with a solid (or hollow) shape to
// this much are taken as that shape's, so its dimensions can be followed.
constexpr double kShapeTolerance = 0.000001;

// The straight line through (x1, y1) and (x2, y2); flat at y1 when the
// ordinates are equal, whatever the abscissas.
struct Line {
    double slope = 0.0;
    double intercept = 0.0;
    double at(double x) const { return slope * x + intercept; }
};

Line Line_Through(double x1, double x2, double y1, double y2) {
    Line l;
    if (y1 != y2) {
        l.slope = (y2 - y1) / (x2 - x1);
        l.intercept = y2 - l.slope * x2;
    } else {
        l.slope = 0.0;
        l.intercept = y1;
    }
    return l;
}

bool Near(double a, double b) { return std::abs(a - b) <= kShapeTolerance; }

double Circle_Area(double d) { return kPi / 4.0 * d * d; }
double Circle_Inertia(double d) { return kPi / 64.0 * d * d * d * d; }
double Pipe_Area(double d, double t) { return kPi / 4.0 * (d * d - (d - 2.0 * t) * (d - 2.0 * t)); }
double Pipe_Inertia(double d, double t) {
    const double di = d - 2.0 * t;
    return kPi / 64.0 * (d * d * d * d - di * di * di * di);
}

void Take_Row(int r) {
    PileAtX.PileWidthAtX = Props.PropPointDiameter(r);
    PileAtX.PileInertiaAtX = Props.PropPointInertia(r);
    PileAtX.PileAreaAtX = Props.PropPointArea(r);
    PileAtX.PileEIAtX = Props.PropPointModulus(r) * Props.PropPointInertia(r);
}

// An elastic section's dimensions at its rows i-1 and i, which lie at
// depths x1 and x2, and the lines through them, for the properties at x.
struct ElasticRows {
    int i = 0;
    double x = 0.0, x1 = 0.0, x2 = 0.0;
    double E = 0.0;
    double w_top = 0.0, w_bot = 0.0;  // width or diameter
    double d_top = 0.0, d_bot = 0.0;  // depth or wall thickness
    double a_top = 0.0, a_bot = 0.0;
    double i_top = 0.0, i_bot = 0.0;
    Line stiffness, width, depth;
    Line line_of(double top, double bottom) const { return Line_Through(x1, x2, top, bottom); }
};

// A section that does not vary over the interval: the area and inertia of
// the row above.
void Uniform_At(const ElasticRows& e, double width) {
    PilePropertiesAtX& r = PileAtX;
    r.PileWidthAtX = width;
    r.PileAreaAtX = Props.PropPointArea(e.i - 1);
    r.PileInertiaAtX = Props.PropPointInertia(e.i - 1);
    r.PileEIAtX = e.E * Props.PropPointInertia(e.i - 1);
}

void Rectangle_At(const ElasticRows& e) {
    PilePropertiesAtX& r = PileAtX;
    if (e.stiffness.slope == 0.0 && e.depth.slope == 0.0 && e.width.slope == 0.0) {
        Uniform_At(e, Props.PropPointDiameter(e.i - 1));
        return;
    }
    const double b = e.width.at(e.x);
    r.PileWidthAtX = b;
    if (Near(e.a_top, e.w_top * e.d_top) && Near(e.i_top, e.w_top * e.d_top * e.d_top * e.d_top / 12.0) &&
        Near(e.a_bot, e.w_bot * e.d_bot) && Near(e.i_bot, e.w_bot * e.d_bot * e.d_bot * e.d_bot / 12.0)) {
        const double h = e.depth.at(e.x);
        r.PileAreaAtX = b * h;
        r.PileInertiaAtX = b * h * h * h / 12.0;
    } else {
        // The depths of a solid rectangle of the given width that has the
        // input area, and the input inertia, followed down apart.
        const auto h_area = [](double a, double bw) { return bw > 0.0 ? a / bw : 0.0; };
        const auto h_inertia = [](double in, double bw) { return bw > 0.0 ? std::cbrt(12.0 * in / bw) : 0.0; };
        const double hA = e.line_of(h_area(e.a_top, e.w_top), h_area(e.a_bot, e.w_bot)).at(e.x);
        const double hI = e.line_of(h_inertia(e.i_top, e.w_top), h_inertia(e.i_bot, e.w_bot)).at(e.x);
        r.PileAreaAtX = hA * b;
        r.PileInertiaAtX = b * hI * hI * hI / 12.0;
    }
    r.PileEIAtX = e.E * r.PileInertiaAtX;
}

void Circle_At(const ElasticRows& e) {
    PilePropertiesAtX& r = PileAtX;
    if (e.stiffness.slope == 0.0 && e.width.slope == 0.0) {
        Uniform_At(e, e.width.intercept);
        return;
    }
    const double D = e.width.at(e.x);
    r.PileWidthAtX = D;
    if (Near(e.a_top, Circle_Area(e.w_top)) && Near(e.i_top, Circle_Inertia(e.w_top)) &&
        Near(e.a_bot, Circle_Area(e.w_bot)) && Near(e.i_bot, Circle_Inertia(e.w_bot))) {
        r.PileAreaAtX = Circle_Area(D);
        r.PileInertiaAtX = Circle_Inertia(D);
    } else {
        // Diameters of the solid circles with the input area and the input
        // inertia, followed down apart.
        const auto d_area = [](double a) { return std::sqrt(4.0 * a / kPi); };
        const auto d_inertia = [](double in) { return std::pow(64.0 * in / kPi, 0.25); };
        const double DA = e.line_of(d_area(e.a_top), d_area(e.a_bot)).at(e.x);
        const double DI = e.line_of(d_inertia(e.i_top), d_inertia(e.i_bot)).at(e.x);
        r.PileAreaAtX = kPi / 4.0 * DA * DA;
        r.PileInertiaAtX = kPi / 64.0 * DI * DI * DI * DI;
    }
    r.PileEIAtX = e.E * r.PileInertiaAtX;
}

void Pipe_At(const ElasticRows& e) {
    PilePropertiesAtX& r = PileAtX;
    if (e.stiffness.slope == 0.0 && e.width.slope == 0.0 && e.depth.slope == 0.0) {
        Uniform_At(e, e.width.intercept);
        return;
    }
    const double D = e.width.at(e.x);
    r.PileWidthAtX = D;
    if (Near(e.a_top, Pipe_Area(e.w_top, e.d_top)) && Near(e.i_top, Pipe_Inertia(e.w_top, e.d_top)) &&
        Near(e.a_bot, Pipe_Area(e.w_bot, e.d_bot)) && Near(e.i_bot, Pipe_Inertia(e.w_bot, e.d_bot))) {
        const double t = e.depth.at(e.x);
        r.PileAreaAtX = Pipe_Area(D, t);
        r.PileInertiaAtX = Pipe_Inertia(D, t);
    } else {
        // Pipes of the input wall ratio with the input area, and with the
        // input inertia, followed down apart; a wall ratio of 0 or 1
        // describes no pipe and gives a diameter of 0.
        const auto ratio = [](double t, double d) { return d > 0.0 ? t / d : 0.0; };
        const double r_top = ratio(e.d_top, e.w_top), r_bot = ratio(e.d_bot, e.w_bot);
        const auto d_area = [](double a, double rr) {
            const double f = 1.0 - (1.0 - 2.0 * rr) * (1.0 - 2.0 * rr);
            return f != 0.0 ? std::sqrt(4.0 * a / kPi / f) : 0.0;
        };
        const auto d_inertia = [](double in, double rr) {
            const double q = (1.0 - 2.0 * rr) * (1.0 - 2.0 * rr);
            const double f = 1.0 - q * q;
            return f != 0.0 ? std::pow(64.0 * in / kPi / f, 0.25) : 0.0;
        };
        const double rx = e.line_of(r_top, r_bot).at(e.x);
        const double DA = e.line_of(d_area(e.a_top, r_top), d_area(e.a_bot, r_bot)).at(e.x);
        const double DI = e.line_of(d_inertia(e.i_top, r_top), d_inertia(e.i_bot, r_bot)).at(e.x);
        const double da_in = DA - 2.0 * rx * DA;
        const double di_in = DI - 2.0 * rx * DI;
        r.PileAreaAtX = kPi / 4.0 * (DA * DA - da_in * da_in);
        r.PileInertiaAtX = kPi / 64.0 * (DI * DI * DI * DI - di_in * di_in * di_in * di_in);
    }
    r.PileEIAtX = e.E * r.PileInertiaAtX;
}

// An H-pile keeps its top properties; it meets the soil with its flange
// width (strong axis) or its depth (weak axis).
void H_Section_At(const ElasticRows& e, bool strong_axis) {
    PilePropertiesAtX& r = PileAtX;
    r.PileWidthAtX = strong_axis ? e.w_top : e.d_top;
    r.PileAreaAtX = e.a_top;
    r.PileInertiaAtX = e.i_top;
    r.PileEIAtX = e.E * e.i_top;
}

// The pole meets the soil through the drilled hole of diameter `hole`
// around it.
void Pole_At(const ElasticRows& e, double hole) {
    PilePropertiesAtX& r = PileAtX;
    r.PileWidthAtX = hole;
    if (e.stiffness.slope == 0.0 && e.width.slope == 0.0) {
        r.PileAreaAtX = Props.PropPointArea(e.i - 1);
        r.PileInertiaAtX = Props.PropPointInertia(e.i - 1);
    }  // otherwise the row interpolation stands for area and inertia
    r.PileEIAtX = e.E * r.PileInertiaAtX;
}

// The section's elastic properties at x from its dimensions, over the
// interval [x1, x2] of its rows i-1 and i, by its shape.
void Elastic_Section_At(int s, int i, double x, double x1, double x2) {
    const PileSection& p = Sections;
    ElasticRows e;
    e.i = i;
    e.x = x;
    e.x1 = x1;
    e.x2 = x2;
    e.E = p.Sect_Elastic_Modulus(s);
    e.w_top = p.Sect_Width_Top(s);
    e.w_bot = p.Sect_Width_Bottom(s);
    e.d_top = p.Sect_Depth_Top(s);
    e.d_bot = p.Sect_Depth_Bottom(s);
    e.a_top = p.Sect_Area_Top(s);
    e.a_bot = p.Sect_Area_Bottom(s);
    e.i_top = p.Sect_Inertia_Top(s);
    e.i_bot = p.Sect_Inertia_Bottom(s);
    e.stiffness = Line_Through(x1, x2, e.E * e.i_top, e.E * e.i_bot);
    e.width = Line_Through(x1, x2, e.w_top, e.w_bot);
    e.depth = Line_Through(x1, x2, e.d_top, e.d_bot);

    switch (p.i_Sect_Shape(s)) {
    case kShapeRectangular: return Rectangle_At(e);
    case kShapeCircular: return Circle_At(e);
    case kShapePipe: return Pipe_At(e);
    case kShapeHStrong: return H_Section_At(e, true);
    case kShapeHWeak: return H_Section_At(e, false);
    case kShapePole: return Pole_At(e, p.Sect_Diameter(s));
    default:  // AISC and general sections: the row interpolation stands
        return;
    }
}

// The properties at x into PileAtX.
void Properties_At(double x) {
    const int N = Props.Num_Diameter_Points;
    assert(N <= kMaxPropertyRows);
    // A pile without sections has no properties.
    if (N < 1) {
        PileAtX.PileWidthAtX = PileAtX.PileInertiaAtX = PileAtX.PileAreaAtX = PileAtX.PileEIAtX = 0.0;
        return;
    }
    const auto Z = [](int r) { return Props.PropPointDepth(r); };

    int i = 0;
    for (int r = 2; r <= N; ++r) {
        if (!Depth_Above(Z(r), x)) {
            i = r;
            break;
        }
    }
    if (i == 0 || Same_Depth(x, Z(N))) {
        Take_Row(N);
        return;
    }
    if (Same_Depth(x, Z(i))) {
        Take_Row(i);
        return;
    }
    const double L = Z(i) - Z(i - 1);
    // Rows of equal depth above x: only a depth above the pile head gets
    // here (the first row is at the head), and the row below it stands.
    if (L <= 0.0) {
        Take_Row(i);
        return;
    }
    const double t = x - Z(i - 1);
    const auto lerp = [&](const Array<double, kMaxPropertyRows>& col) {
        return col(i - 1) + (col(i) - col(i - 1)) * t / L;
    };
    PileAtX.PileWidthAtX = lerp(Props.PropPointDiameter);
    PileAtX.PileAreaAtX = lerp(Props.PropPointArea);
    PileAtX.PileInertiaAtX = lerp(Props.PropPointInertia);
    const double ei_above = Props.PropPointModulus(i - 1) * Props.PropPointInertia(i - 1);
    const double ei_below = Props.PropPointModulus(i) * Props.PropPointInertia(i);
    PileAtX.PileEIAtX = ei_above + (ei_below - ei_above) * t / L;

    const int s = i / 2;
    if (fn_IsElasticSection(s)) Elastic_Section_At(s, i, x, Z(i - 1), Z(i));
}

// A dimension given at the top and the bottom of section s, at depth x,
// on the line through its two rows; held at its end values beyond them.
double Along_Section(int s, double x, double top, double bottom) {
    const double x1 = Props.PropPointDepth(2 * s - 1), x2 = Props.PropPointDepth(2 * s);
    if (top == bottom || !(x2 > x1)) return top;  // uniform, or a section of no length
    if (x <= x1) return top;
    if (x >= x2) return bottom;
    return Line_Through(x1, x2, top, bottom).at(x);
}

} // namespace

// The property rows and the sections do not change while the load cases
// run, so the properties at a depth hold for the whole solve.
void Compute_Pile_Properties_At_Depth(double x) {
    DepthMemoTable& m = DepthMemo;
    if (m.generation == 0) {  // before the first solve
        Properties_At(x);
        return;
    }
    const std::uint64_t xb = Depth_Bits(x);
    PileMemoSlot& k = m.Pile(Depth_Memo_Slot(xb));
    PilePropertiesAtX& r = PileAtX;
    if (k.generation == m.generation && k.x_bits == xb) {
        r.PileWidthAtX = k.width;
        r.PileInertiaAtX = k.inertia;
        r.PileAreaAtX = k.area;
        r.PileEIAtX = k.ei;
        return;
    }
    Properties_At(x);
    if (m.b_Frozen) return;
    k.x_bits = xb;
    k.generation = m.generation;
    k.width = r.PileWidthAtX;
    k.inertia = r.PileInertiaAtX;
    k.area = r.PileAreaAtX;
    k.ei = r.PileEIAtX;
}

SectionFaces Section_Faces(int s) {
    SectionFaces f;
    const PileSection& p = Sections;
    const auto meets = [&f](double top, double bottom) {
        f.width_given = true;
        f.width_top = top;
        f.width_bottom = bottom;
    };
    const auto bends_over = [&f](double top, double bottom) {
        f.bends_over_width = false;
        f.depth_top = top;
        f.depth_bottom = bottom;
    };
    const bool aisc_pipe = p.i_Sect_AISC_Kind(s) == kAISCPipeKind;
    // Steel shapes: Dim1 is the flange width bf, Dim2 the section depth d.
    const double bf = p.Sect_Steel_Dim1(s), d = p.Sect_Steel_Dim2(s);
    switch (p.i_Sect_Type(s)) {
    case kSectRectangularConcrete: meets(bf, bf); return f;  // concrete has no elastic stress
    case kSectHStrong: meets(bf, bf); bends_over(d, d); return f;
    case kSectHWeak: meets(d, d); bends_over(bf, bf); return f;
    case kSectAISCStrong:
    case kSectAISCWeak: {
        if (aisc_pipe) {
            meets(p.Sect_Diameter(s), p.Sect_Diameter(s));
            return f;
        }
        const bool strong = p.i_Sect_Type(s) == kSectAISCStrong;
        meets(strong ? bf : d, strong ? bf : d);
        bends_over(strong ? d : bf, strong ? d : bf);
        return f;
    }
    case kSectElastic:
    case kSectElasticPlastic: break;
    default:  // pipes, concrete and user-curve sections: their diameter
        meets(p.Sect_Diameter(s), p.Sect_Diameter(s));
        return f;
    }
    // Elastic shapes: the width members hold the flange width of an H or
    // rolled AISC shape and the outside diameter of an AISC pipe, the depth
    // members the section depth and the pipe's wall.
    const double w_top = p.Sect_Width_Top(s), w_bot = p.Sect_Width_Bottom(s);
    const double d_top = p.Sect_Depth_Top(s), d_bot = p.Sect_Depth_Bottom(s);
    switch (p.i_Sect_Shape(s)) {
    case kShapeRectangular: meets(w_top, w_bot); bends_over(d_top, d_bot); break;
    case kShapeCircular:
    case kShapePipe:
    case kShapeGeneral: meets(w_top, w_bot); break;
    case kShapeHStrong: meets(w_top, w_top); bends_over(d_top, d_top); break;
    case kShapeHWeak: meets(d_top, d_top); bends_over(w_top, w_top); break;
    case kShapeAISCStrong:
        meets(w_top, w_top);
        bends_over(aisc_pipe ? w_top : d_top, aisc_pipe ? w_top : d_top);
        break;
    case kShapeAISCWeak:
        meets(aisc_pipe ? w_top : d_top, aisc_pipe ? w_top : d_top);
        bends_over(w_top, w_top);
        break;
    // A pole in a drilled hole meets the soil with the hole and bends
    // within it.
    case kShapePole: meets(p.Sect_Diameter(s), p.Sect_Diameter(s)); bends_over(w_top, w_bot); break;
    default: break;  // an unknown shape: the rows as read
    }
    return f;
}

double fn_SectionDepthInBending(int s, double x) {
    const double width = PileAtX.PileWidthAtX;
    if (s < 1 || s > kMaxPileSections) return width;
    const SectionFaces f = Section_Faces(s);
    return f.bends_over_width ? width : Along_Section(s, x, f.depth_top, f.depth_bottom);
}

bool fn_IsElasticSection(int s) {
    const int type = Sections.i_Sect_Type(s);
    return type == kSectElastic || type == kSectElasticPlastic;
}

void Assign_Nodes_To_Sections(int n) {
    assert(n >= 0 && n <= kMaxNodes);
    const int ns = Sections.Num_Pile_Sections;
    assert(ns <= kMaxPileSections);
    SectionNodeMap& m = SectionNodes;

    if (ns == 1) {
        for (int j = 1; j <= kMaxNodes; ++j) m.i_SectionOfNode(j) = 1;
        m.i_FirstNodeOfSection(1) = 1;
        m.i_LastNodeOfSection(1) = n;
        return;
    }
    if (ns < 1) return;  // a pile without sections has nothing to map

    // A node on a boundary belongs to the section above: a section holds
    // the depths below its top down to its bottom.
    const auto Z = [](int r) { return Props.PropPointDepth(r); };
    m.i_SectionOfNode(1) = 1;
    for (int j = 2; j <= n; ++j) {
        const double x = Nodes.NodeDepth(j);
        for (int s = ns; s >= 1; --s) {
            if (Depth_Below(x, Z(2 * s - 1)) && !Depth_Below(x, Z(2 * s))) {
                m.i_SectionOfNode(j) = s;
                break;
            }
        }
    }
    m.i_FirstNodeOfSection(1) = 1;
    m.i_LastNodeOfSection(ns) = n;
    for (int s = 2; s <= ns; ++s) {
        for (int j = 1; j <= n; ++j) {
            if (m.i_SectionOfNode(j) == s) {
                m.i_FirstNodeOfSection(s) = j;
                break;
            }
        }
    }
    for (int s = 1; s <= ns - 1; ++s) {
        for (int j = 2; j <= n - 1; ++j) {
            if (m.i_SectionOfNode(j) == s && m.i_SectionOfNode(j + 1) != s) {
                m.i_LastNodeOfSection(s) = j;
                break;
            }
        }
    }
}

} // namespace quarn
