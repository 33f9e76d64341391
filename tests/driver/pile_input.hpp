// Input files of an elastic pile for end-to-end tests: one elastic section
// of given E, I and width, a soil profile, and load cases.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace quarn::test {

struct LoadCaseLine {
    int type;
    double v1, v2, axial;
    bool active = true;
    bool length_study = false;       // the pile-length study of the case
};

struct TestPile {
    const char* units = "USCS";
    double length = 100.0;           // ft or m
    double E = 29.0e6;               // psi or kPa
    double inertia = 1000.0;         // in^4 (SI: mm^4)
    double area = 100.0;             // in^2 (SI: mm^2)
    double width = 24.0;             // in (SI: mm)
    int increments = 500;
    int iterations = 100;
    double deflection_limit = 100.0;
    double tolerance = 1.0e-8;
    int print_increment = 50;
    std::string extra_options;       // more option lines, each ending in a line break
    std::string soil;                // the SOIL LAYERS body
    std::vector<LoadCaseLine> cases;
};

inline std::string Num(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.10E", v);
    return buf;
}

// One layer of elastic subgrade from `top` to `bottom` with k at its top and
// its bottom.
inline std::string Elastic_Layer(double top, double bottom, double k_top, double k_bottom) {
    return "16 " + Num(top) + " " + Num(bottom) + "\n60.0 " + Num(k_top) + "\n60.0 " +
           Num(k_bottom) + "\n";
}

inline std::string Pile_Input(const TestPile& p) {
    std::string s = "QUARNP11\nTITLE\nTest pile\n\n\n\n\nOPTIONS\n";
    s += std::string("Units ") + p.units + "\n";
    s += "ComputeEIOnly NO\n";
    s += "NumberPileIncrements\n" + std::to_string(p.increments) + "\n";
    s += "IterationsLimit\n" + std::to_string(p.iterations) + "\n";
    s += "MaxDeflectionLimit\n" + Num(p.deflection_limit) + "\n";
    s += "ConvergenceTolerance\n" + Num(p.tolerance) + "\n";
    s += "PrintSummaryOnly NO\n" + std::to_string(p.print_increment) + "\n";
    s += p.extra_options;
    s += "END OPTIONS\n";
    // An elastic section of the general shape: its width, area and inertia
    // as given, constant down the pile.
    s += "SECTIONS\n1\n1\n11\n" + Num(p.length) + "\n9\n" + Num(p.E) + "\n";
    for (double v : {p.width, p.width, p.area, p.area, p.inertia, p.inertia}) s += Num(v) + "\n";
    s += "SOIL LAYERS\n" + p.soil;
    s += "LOADING\n" + std::to_string(p.cases.size()) + "\n";
    int j = 0;
    for (const LoadCaseLine& c : p.cases)
        s += std::to_string(++j) + ", " + std::to_string(c.type) + ", " + Num(c.v1) + ", " +
             Num(c.v2) + ", " + Num(c.axial) + (c.length_study ? ", 0, " : ", 1, ") +
             (c.active ? "1" : "0") + "\n";
    return s + "END\n";
}

} // namespace quarn::test
