// The width an elastic AISC section (shapes 7 and 8) meets the soil with.
// A rolled shape meets it with its flange width on the strong axis and its
// section depth on the weak axis; a pipe has no weak axis, so on either it
// meets the soil with its outside diameter. The expected widths are the
// input's own dimensions; the pipe's two shapes are twins that must agree.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "run_helper.hpp"

namespace quarn::test {
namespace {

// A Pipe12STD (12.75 in, 0.375-in wall) and a W14X82 (flange 10.1 in,
// depth 14.3 in), with their handbook area and inertias; the SI decks give
// the same piles in millimetres.
struct Shape {
    bool pipe;
    std::vector<double> dims;  // in
    double area, inertia_strong, inertia_weak;
};
const Shape kPipe{true, {12.75, 0.375}, 14.6, 279.0, 279.0};
const Shape kRolled{false, {10.1, 14.3, 0.855, 0.51}, 24.0, 881.0, 148.0};

constexpr double kMm = 25.4;

std::string Num(double v) {
    std::ostringstream o;
    o.precision(12);
    o << v;
    return o.str();
}

enum class Soil { ElasticSubgrade, SoftClay };

std::string Deck(const Shape& p, int type, int shape, bool si, Soil soil) {
    const double l = si ? kMm : 1.0;
    std::string d = "QUARNP11\nTITLE\nelastic AISC widths\n\n\n\n\nOPTIONS\n";
    d += si ? "Units SI\n" : "Units USCS\n";
    d += "ComputeEIOnly NO\nNumberPileIncrements\n100\nIterationsLimit\n500\nMaxDeflectionLimit\n";
    d += si ? "2.54\nConvergenceTolerance\n2.54E-7\n" : "100.0\nConvergenceTolerance\n1.0E-5\n";
    d += "PrintSummaryOnly NO\n10\nEND OPTIONS\nSECTIONS\n1\n1\n";
    d += std::to_string(type) + "\n";
    d += si ? "18.288\n" : "60.0\n";
    if (type == 12) d += "0.0\n0.0\n";  // no shear capacities
    d += std::to_string(shape) + "\n";
    d += si ? "199947953.0\n" : "29000000.0\n";
    if (type == 12) d += si ? "1129.848\n" : "1.0E7\n";  // a plastic moment far above the loads'
    d += p.pipe ? "12\n7\nPipe\nPipe12STD\n" : "1\n1\nW\nW14X82\n";
    for (double v : p.dims) d += Num(v * l) + "\n";
    const double inertia = shape == 7 ? p.inertia_strong : p.inertia_weak;
    d += Num(p.area * l * l) + "\n" + Num(inertia * l * l * l * l) + "\n";
    d += "SOIL LAYERS\n1\n";
    if (soil == Soil::ElasticSubgrade)  // 115 pcf and 150 pci
        d += si ? "16 0.0 21.336\n18.06 40715.0\n18.06 40715.0\n" : "16 0.0 70.0\n115.0 150.0\n115.0 150.0\n";
    else  // 50 pcf, c from 700 to 1500 psf
        d += si ? "1 0.0 21.336\n7.854 33.516 0.02\n7.854 71.820 0.02\n"
                : "1 0.0 70.0\n50.0 700.0 0.02\n50.0 1500.0 0.02\n";
    d += "LOADING\n1\n1 1 ";
    d += si ? "88.96444 0.0 0.0" : "20000.0 0.0 0.0";
    d += " 1 1\nEND\n";
    return d;
}

// The two widths of the pile diameter table, in the report's unit (in or
// mm).
std::vector<double> Width_Rows(const std::vector<std::string>& report) {
    std::vector<double> w;
    const int head = Find_Prefix(report, "Point        Pile Head          Diameter");
    if (head < 0) return w;
    for (int i = head + 3; i < head + 5 && i < int(report.size()); ++i) {
        std::istringstream in(report[std::size_t(i)]);
        std::vector<std::string> f;
        for (std::string s; in >> s;) f.push_back(s);
        if (!f.empty()) w.push_back(std::stod(f.back()));
    }
    return w;
}

// The lines of two runs of twin inputs that differ, but for the folder of
// the run (each run has its own).
std::vector<std::string> Differing(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::vector<std::string> d;
    if (a.size() != b.size()) return {"line counts " + std::to_string(a.size()) + " and " + std::to_string(b.size())};
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && a[i].find("quarn-test-") == std::string::npos) d.push_back(a[i] + " | " + b[i]);
    return d;
}

TEST(ElasticAiscWidths, APipeMeetsTheSoilWithItsDiameterOnEitherAxis) {
    for (const int type : {11, 12}) {
        for (const bool si : {false, true}) {
            for (const Soil soil : {Soil::ElasticSubgrade, Soil::SoftClay}) {
                SCOPED_TRACE("type " + std::to_string(type) + (si ? ", SI" : ", US") +
                             (soil == Soil::SoftClay ? ", soft clay" : ", elastic subgrade"));
                const RunOutput strong = Run_Input(Deck(kPipe, type, 7, si, soil));
                const RunOutput weak = Run_Input(Deck(kPipe, type, 8, si, soil));
                EXPECT_EQ(weak.result, strong.result);
                // Both converge; these cohesions draw the soft-clay cohesion
                // warning (3041 US, 3042 SI), nothing else.
                const int ends = soil == Soil::ElasticSubgrade ? 0 : si ? -3042 : -3041;
                EXPECT_EQ(strong.result, ends);
                // The outside diameter; SI widths are printed to 0.01 mm.
                const double diameter = 12.75 * (si ? kMm : 1.0);
                for (const RunOutput* r : {&strong, &weak}) {
                    const std::vector<double> w = Width_Rows(r->report);
                    ASSERT_EQ(w.size(), 2u);
                    for (double v : w) EXPECT_NEAR(v, diameter, 0.006);
                }
                // Every result the same; the echo names the axis.
                const std::vector<std::string> d =
                    Differing(Clock_Masked(strong.report), Clock_Masked(weak.report));
                ASSERT_EQ(d.size(), 1u) << (d.empty() ? "" : d[0]);
                EXPECT_NE(d[0].find("Strong AISC Section Pile"), std::string::npos) << d[0];
                EXPECT_NE(d[0].find("Weak AISC Section Pile"), std::string::npos) << d[0];
                EXPECT_TRUE(Differing(Clock_Masked(strong.plot), Clock_Masked(weak.plot)).empty());
            }
        }
    }
}

TEST(ElasticAiscWidths, ARolledShapeMeetsTheSoilWithItsFlangeOrItsDepth) {
    for (const int type : {11, 12}) {
        for (const bool si : {false, true}) {
            SCOPED_TRACE("type " + std::to_string(type) + (si ? ", SI" : ", US"));
            const double l = si ? kMm : 1.0;
            const RunOutput strong = Run_Input(Deck(kRolled, type, 7, si, Soil::ElasticSubgrade));
            const RunOutput weak = Run_Input(Deck(kRolled, type, 8, si, Soil::ElasticSubgrade));
            EXPECT_EQ(strong.result, 0);
            EXPECT_EQ(weak.result, 0);
            // SI widths are printed to 0.01 mm.
            const double bf = 10.1 * l, d = 14.3 * l;
            const std::vector<double> ws = Width_Rows(strong.report), ww = Width_Rows(weak.report);
            ASSERT_EQ(ws.size(), 2u);
            ASSERT_EQ(ww.size(), 2u);
            for (int r = 0; r < 2; ++r) {
                EXPECT_NEAR(ws[std::size_t(r)], bf, 0.006);
                EXPECT_NEAR(ww[std::size_t(r)], d, 0.006);
            }
        }
    }
}

} // namespace
} // namespace quarn::test
