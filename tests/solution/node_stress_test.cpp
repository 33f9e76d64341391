// The total stress of the node table, |Q|/A + |M| c/I, for every kind of
// section that has an elastic area and inertia. c is the distance from the
// neutral axis to the extreme fibre in the direction of bending, taken
// here from the section's own dimensions by hand: half the depth of a
// rectangle or of an H shape on its strong axis, half the flange width on
// the weak axis, half the outside diameter of round sections and pipes,
// half the pole's diameter at the node. A and I are the closed forms of the
// shape (the decks give the same numbers as their area and inertia), so
// each node's printed stress is checked against its printed moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "run_helper.hpp"

namespace quarn::test {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kMmPerIn = 25.4;

// Closed forms of the shapes, in the dimensions' own unit.
double Rect_A(double b, double h) { return b * h; }
double Rect_I(double b, double h) { return b * h * h * h / 12.0; }
double Circle_A(double d) { return kPi / 4.0 * d * d; }
double Circle_I(double d) { return kPi / 64.0 * d * d * d * d; }
double Ring_A(double d, double t) { return Circle_A(d) - Circle_A(d - 2.0 * t); }
double Ring_I(double d, double t) { return Circle_I(d) - Circle_I(d - 2.0 * t); }
// An H shape of flange width b, depth d, flange tf and web tw.
double H_A(double b, double d, double tf, double tw) { return 2.0 * b * tf + tw * (d - 2.0 * tf); }
double H_I_Strong(double b, double d, double tf, double tw) {
    return (b * d * d * d - (b - tw) * std::pow(d - 2.0 * tf, 3)) / 12.0;
}
double H_I_Weak(double b, double d, double tf, double tw) {
    return 2.0 * tf * b * b * b / 12.0 + (d - 2.0 * tf) * tw * tw * tw / 12.0;
}

// A W14X82's dimensions (in) and a Pipe12STD's.
constexpr double kBf = 10.1, kD = 14.3, kTf = 0.855, kTw = 0.51;
constexpr double kPipeD = 12.75, kPipeT = 0.375;

// What a case's section is, at its top and bottom, in inches: c, A and I
// lie on straight lines between them (the pole's area and inertia are
// interpolated so, and a tapered rectangle's area and inertia are taken
// from its width and depth at the node instead).
struct Fibre {
    double c_top, c_bot, a_top, a_bot, i_top, i_bot;
    bool rectangle_taper = false;  // width 12, depth from 2 c_top to 2 c_bot
};

struct Case {
    const char* name;
    // The section's records after its length, one value per entry; `L`
    // entries are lengths in inches (scaled to mm in SI), `A` areas, `I`
    // inertias, `S` stresses (psi, or kPa in SI), `F` forces, `M` moments,
    // `T` texts, `N` plain numbers.
    std::vector<std::pair<char, std::string>> records;
    int type;
    Fibre fibre;
};

std::string Num(double v) {
    std::ostringstream o;
    o.precision(12);
    o << v;
    return o.str();
}

// One record of a case in the unit system of the run.
std::string Record(char kind, const std::string& v, bool si) {
    if (!si || kind == 'T' || kind == 'N') return v;
    const double x = std::stod(v);
    switch (kind) {
    case 'L': return Num(x * kMmPerIn);
    case 'A': return Num(x * kMmPerIn * kMmPerIn);
    case 'I': return Num(x * std::pow(kMmPerIn, 4));
    case 'Z': return Num(x * std::pow(kMmPerIn, 3));
    case 'S': return Num(x * 6.894757);           // psi to kPa
    case 'M': return Num(x * 1.129848e-4);        // in-lb to kN-m
    case 'F': return Num(x * 4.448222e-3);        // lb to kN
    default: return v;
    }
}

using Records = std::vector<std::pair<char, std::string>>;

Records Len(std::initializer_list<double> v) {
    Records r;
    for (double x : v) r.push_back({'L', Num(x)});
    return r;
}
Records operator+(Records a, const Records& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
Records One(char kind, double v) { return {{kind, Num(v)}}; }
Records Text(const char* t) { return {{'T', t}}; }

// The elastic block of type 11 or 12 after the shape code: E, type 12's
// plastic moment(s), then `rest`.
Records Elastic(int type, int shape, const Records& rest) {
    Records r;
    if (type == 12) r = One('F', 0.0) + One('F', 0.0);  // no shear capacities
    r = r + Records{{'N', std::to_string(shape)}} + One('S', 29000000.0);
    if (type == 12) {
        r = r + One('M', 1.0e9);  // far above any moment here: the pile stays elastic
        if (shape != 4 && shape != 5 && shape != 7 && shape != 8) r = r + One('M', 1.0e9);
    }
    return r + rest;
}

// The steel of types 4 and 15 to 18: yield stress, modulus, option line.
Records Steel() {
    return One('S', 1.0e6) + One('S', 29000000.0) +
           Text("Do not Compute ElastoPlastic Moment Curvature");
}

Records Rolled_Aisc() {
    return Records{{'N', "1"}, {'N', "1"}} + Text("W") + Text("W14X82") +
           Len({kBf, kD, kTf, kTw});
}
Records Pipe_Aisc() {
    return Records{{'N', "12"}, {'N', "1"}} + Text("Pipe") + Text("Pipe12STD") + Len({kPipeD, kPipeT});
}

std::vector<Case> Cases() {
    const double hA = H_A(kBf, kD, kTf, kTw);
    const double hIs = H_I_Strong(kBf, kD, kTf, kTw), hIw = H_I_Weak(kBf, kD, kTf, kTw);
    const double pA = Ring_A(kPipeD, kPipeT), pI = Ring_I(kPipeD, kPipeT);
    const Fibre strong{kD / 2, kD / 2, hA, hA, hIs, hIs};
    const Fibre weak{kBf / 2, kBf / 2, hA, hA, hIw, hIw};
    const Fibre pipe{kPipeD / 2, kPipeD / 2, pA, pA, pI, pI};
    const Records rect_uniform = Len({12, 12, 24, 24}) + One('A', Rect_A(12, 24)) + One('A', Rect_A(12, 24)) +
                                 One('I', Rect_I(12, 24)) + One('I', Rect_I(12, 24));
    const Records h_records = Len({kBf, kD, kTf, kTw}) + One('A', hA);
    const Records aisc_rolled_strong = Rolled_Aisc() + One('A', hA) + One('I', hIs);
    const Records aisc_rolled_weak = Rolled_Aisc() + One('A', hA) + One('I', hIw);
    const Records aisc_pipe = Pipe_Aisc() + One('A', pA) + One('I', pI);
    std::vector<Case> c = {
        {"rectangle 12 wide, 24 deep", Elastic(11, 1, rect_uniform), 11,
         {12, 12, Rect_A(12, 24), Rect_A(12, 24), Rect_I(12, 24), Rect_I(12, 24)}},
        {"rectangle 12 wide, 24 to 18 deep",
         Elastic(11, 1,
                 Len({12, 12, 24, 18}) + One('A', Rect_A(12, 24)) + One('A', Rect_A(12, 18)) +
                     One('I', Rect_I(12, 24)) + One('I', Rect_I(12, 18))),
         11, {12, 9, Rect_A(12, 24), Rect_A(12, 18), Rect_I(12, 24), Rect_I(12, 18), true}},
        {"round 24", Elastic(11, 2, Len({24, 24}) + One('A', Circle_A(24)) + One('A', Circle_A(24)) +
                                        One('I', Circle_I(24)) + One('I', Circle_I(24))),
         11, {12, 12, Circle_A(24), Circle_A(24), Circle_I(24), Circle_I(24)}},
        {"pipe 24 by 0.5", Elastic(11, 3, Len({24, 24, 0.5, 0.5}) + One('A', Ring_A(24, 0.5)) +
                                              One('A', Ring_A(24, 0.5)) + One('I', Ring_I(24, 0.5)) +
                                              One('I', Ring_I(24, 0.5))),
         11, {12, 12, Ring_A(24, 0.5), Ring_A(24, 0.5), Ring_I(24, 0.5), Ring_I(24, 0.5)}},
        {"H strong (shape 4)", Elastic(11, 4, h_records + One('I', hIs)), 11, strong},
        {"H weak (shape 5)", Elastic(11, 5, h_records + One('I', hIw)), 11, weak},
        {"pole 20 to 10 in a 36 hole",
         Elastic(11, 6, Len({20, 10}) + One('A', Circle_A(20)) + One('A', Circle_A(10)) +
                            One('I', Circle_I(20)) + One('I', Circle_I(10)) + Len({36})),
         11, {10, 5, Circle_A(20), Circle_A(10), Circle_I(20), Circle_I(10)}},
        {"AISC rolled strong (shape 7)", Elastic(11, 7, aisc_rolled_strong), 11, strong},
        {"AISC pipe strong (shape 7)", Elastic(11, 7, aisc_pipe), 11, pipe},
        {"AISC rolled weak (shape 8)", Elastic(11, 8, aisc_rolled_weak), 11, weak},
        {"AISC pipe weak (shape 8)", Elastic(11, 8, aisc_pipe), 11, pipe},
        // A general section gives a width only: half of it stands as c.
        {"general 16 wide",
         Elastic(11, 9, Len({16, 16}) + One('A', 200) + One('A', 200) + One('I', 5000) + One('I', 5000)), 11,
         {8, 8, 200, 200, 5000, 5000}},
        {"type 12 rectangle", Elastic(12, 1, rect_uniform), 12,
         {12, 12, Rect_A(12, 24), Rect_A(12, 24), Rect_I(12, 24), Rect_I(12, 24)}},
        {"type 12 H weak (shape 5)", Elastic(12, 5, h_records + One('I', hIw)), 12, weak},
        {"type 12 AISC pipe weak (shape 8)", Elastic(12, 8, aisc_pipe), 12, pipe},
        {"steel pipe (type 4)", One('F', 0.0) + Len({24, 0.5}) + Steel(), 4,
         {12, 12, Ring_A(24, 0.5), Ring_A(24, 0.5), Ring_I(24, 0.5), Ring_I(24, 0.5)}},
        {"H strong (type 15)", One('F', 0.0) + Len({kBf, kD, kTf, kTw}) + Steel(), 15, strong},
        {"H weak (type 16)", One('F', 0.0) + Len({kBf, kD, kTf, kTw}) + Steel(), 16, weak},
        {"AISC rolled strong (type 17)",
         One('F', 0.0) + Rolled_Aisc() + One('A', hA) + One('I', hIs) + One('Z', 139) + Steel(), 17, strong},
        {"AISC pipe (type 17)", One('F', 0.0) + Pipe_Aisc() + One('A', pA) + One('I', pI) + One('Z', 57.4) + Steel(),
         17, pipe},
        {"AISC rolled weak (type 18)",
         One('F', 0.0) + Rolled_Aisc() + One('A', hA) + One('I', hIw) + One('Z', 44.8) + Steel(), 18, weak},
        {"AISC pipe (type 18)", One('F', 0.0) + Pipe_Aisc() + One('A', pA) + One('I', pI) + One('Z', 57.4) + Steel(),
         18, pipe},
    };
    return c;
}

constexpr double kLengthFt = 40.0;
constexpr double kAxialLb = 60000.0;
constexpr double kShearLb = 20000.0;

// A 40-ft pile of one section in an elastic subgrade, a head shear and an
// axial load.
std::string Deck(const Case& c, bool si) {
    std::string d = "QUARNP11\nTITLE\nnode stress\n\n\n\n\nOPTIONS\n";
    d += si ? "Units SI\n" : "Units USCS\n";
    d += "ComputeEIOnly NO\nNumberPileIncrements\n40\nIterationsLimit\n500\nMaxDeflectionLimit\n";
    d += si ? "2.54\nConvergenceTolerance\n2.54E-7\n" : "100.0\nConvergenceTolerance\n1.0E-5\n";
    d += "PrintSummaryOnly NO\n1\nEND OPTIONS\nSECTIONS\n1\n1\n";
    d += std::to_string(c.type) + "\n";
    d += si ? Num(kLengthFt * 0.3048) : Num(kLengthFt);
    d += "\n";
    for (const auto& [kind, v] : c.records) d += Record(kind, v, si) + "\n";
    // Elastic subgrade: unit weight and k (150 pci, 40715 kN/m^3) at the
    // top and bottom of a layer deeper than the pile.
    d += "SOIL LAYERS\n1\n";
    d += si ? "16 0.0 20.0\n18.0 40715.0\n18.0 40715.0\n" : "16 0.0 70.0\n115.0 150.0\n115.0 150.0\n";
    d += "LOADING\n1\n1 1 ";
    d += si ? Num(kShearLb * 4.448222e-3) + " 0.0 " + Num(kAxialLb * 4.448222e-3)
            : Num(kShearLb) + " 0.0 " + Num(kAxialLb);
    d += " 1 1\nEND\n";
    return d;
}

struct NodeRow {
    double x, moment, stress;
};

// The rows of the table of nodal values: depth, moment and stress.
std::vector<NodeRow> Node_Rows(const std::vector<std::string>& report) {
    std::vector<NodeRow> rows;
    int head = -1;
    for (int i = 0; i < int(report.size()); ++i)
        if (report[std::size_t(i)].find("Moment      Force        S       Stress") != std::string::npos) head = i;
    if (head < 0) return rows;
    for (std::size_t i = std::size_t(head) + 3; i < report.size(); ++i) {
        std::istringstream in(report[i]);
        std::vector<std::string> f;
        for (std::string w; in >> w;) f.push_back(w);
        if (f.size() < 10) break;
        rows.push_back({std::stod(f[0]), std::stod(f[2]), std::stod(f[5])});
    }
    return rows;
}

TEST(NodeStress, TakesTheExtremeFibreInTheBendingDirection) {
    for (const Case& c : Cases()) {
        for (const bool si : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (si ? ", SI" : ", US"));
            const RunOutput out = Run_Input(Deck(c, si));
            ASSERT_EQ(out.result, 0);
            const std::vector<NodeRow> rows = Node_Rows(out.report);
            ASSERT_EQ(rows.size(), 41u);
            // Units of computation: in, in^2, in^4 and lb; or m, m^2, m^4 and kN.
            const double l = si ? kMmPerIn / 1000.0 : 1.0;
            const double Q = si ? kAxialLb * 4.448222e-3 : kAxialLb;
            double largest_bending = 0.0;
            for (const NodeRow& r : rows) {
                const double t = std::clamp(r.x / (si ? kLengthFt * 0.3048 : kLengthFt), 0.0, 1.0);
                const auto along = [t](double top, double bot) { return top + (bot - top) * t; };
                const Fibre& f = c.fibre;
                const double c_in = along(f.c_top, f.c_bot);
                double A = along(f.a_top, f.a_bot), I = along(f.i_top, f.i_bot);
                if (f.rectangle_taper) {
                    A = Rect_A(12, 2.0 * c_in);
                    I = Rect_I(12, 2.0 * c_in);
                }
                const double bending = std::fabs(r.moment) * (c_in * l) / (I * std::pow(l, 4));
                const double expected = Q / (A * l * l) + bending;
                largest_bending = std::max(largest_bending, bending);
                // The table prints four to six significant digits.
                EXPECT_NEAR(r.stress, expected, 1.5e-3 * expected) << "x = " << r.x << ", M = " << r.moment;
            }
            // The bending part is no small share of the stress.
            EXPECT_GT(largest_bending, Q / (c.fibre.a_top * l * l));
        }
    }
}

} // namespace
} // namespace quarn::test
