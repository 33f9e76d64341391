// A pile in one layer of a p-y model, set straight into the tables, for the
// tests of the sand and rock models and of the printed curves: the node
// (or printed depth) 1 at a chosen depth, and helpers to read a model's
// secant modulus and to capture what its print pass writes.
#pragma once

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "common/control_tables.hpp"
#include "common/error_state.hpp"
#include "common/global_tables.hpp"
#include "common/model_keys.hpp"
#include "common/node_arrays.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/pile_sections.hpp"
#include "common/result_tables.hpp"
#include "common/py_frame.hpp"
#include "common/soil_tables.hpp"
#include "driver/units.hpp"
#include "driver/pile_input.hpp"
#include "run_helper.hpp"

namespace quarn::test::pylayer {

constexpr double kPi = 3.141592653589793;
constexpr int kSand = 6, kAPISand = 7, kWeakRock = 10, kVuggy = 11, kElastic = 16, kFrozen = 18;

// Fresh tables in unit system `units`; a pile of width b and length
// `length`; layer 1 of model `code` from `top` to `bottom` (strength rows 1
// and 2 at those depths); node 1 and printed depth 1 at depth x.
inline void One_Layer(int code, int units, double b, double length, double top, double bottom,
                      double x) {
    Reset_Global_Tables();
    Fill_Model_Keys();
    Opt.IUNITS = units;
    Opt.b_Opposite_Direction = true;
    Set_Unit_Labels(units);
    Sections.PileLength = length;
    Sections.Num_Pile_Sections = 1;
    Props.Num_Diameter_Points = 2;
    Props.PropPointDepth(2) = length;
    Props.PropPointDiameter(1) = Props.PropPointDiameter(2) = b;
    Controls.i_NumNodes = 1;
    Controls.IncrementLength = length / 100.0;
    Controls.i_LayerFirstNode = Controls.i_LayerLastNode = 1;
    Nodes.NodeDepth(1) = Nodes.NodeDepthVertical(1) = x;
    PYFrame.PYOutputDepth(1) = PYOut.PYOut_Depth(1) = x;
    PYFrame.Num_PY_Curve_Sides = 1;
    Layers.i_Number_of_Layers = 1;
    Layers.i_SoilLayer_py_Type(1) = code;
    Layers.XLayerTop(1) = top;
    Layers.XLayerBottom(1) = bottom;
    Layers.GroundSurfaceDepth = top;
    Strength.Num_StrengthRows = Strength.Num_UnitWeightRows = 2;
    Strength.LayerPointDepth(1) = Strength.LayerUnitWeightDepth(1) = top;
    Strength.LayerPointDepth(2) = Strength.LayerUnitWeightDepth(2) = bottom;
}

// The same value in both rows of a column of layer L.
inline void Both_Rows(Array<double, kMaxStrengthRows>& column, double v, int L = 1) {
    column(2 * L - 1) = column(2 * L) = v;
}

// Nodes 1..n at the given vertical depths (printed depths too).
inline void Nodes_At(const std::vector<double>& depths) {
    const int n = int(depths.size());
    Controls.i_NumNodes = n;
    Controls.i_LayerFirstNode = 1;
    Controls.i_LayerLastNode = n;
    for (int i = 1; i <= n; ++i) {
        Nodes.NodeDepth(i) = Nodes.NodeDepthVertical(i) = depths[std::size_t(i - 1)];
        PYFrame.PYOutputDepth(i) = PYOut.PYOut_Depth(i) = depths[std::size_t(i - 1)];
    }
}

// Multipliers pm and ym at every depth.
inline void Multipliers(double pm, double ym) {
    Opt.b_PY_Modifiers = true;
    Opt.Num_PYMod_Points = 2;
    PYMods.PYModDepth(1) = -1.0e6;
    PYMods.PYModDepth(2) = 1.0e6;
    for (int j = 1; j <= 2; ++j) {
        PYMods.PYModPMultiplier(j) = pm;
        PYMods.PYModYMultiplier(j) = ym;
    }
}

// Es of node 1 after the model's analysis pass at deflection y.
inline double Modulus(void (*model)(int), double y) {
    Nodes.NodeDeflection(1) = y;
    model(1);
    return Nodes.NodeSoilModulus(1);
}

// What a body writes on the report, the plot file and the message file.
struct Written {
    std::vector<std::string> report, plot, messages;
};

inline Written Capture_All(const std::function<void()>& body) {
    Written w;
    TempDir dir;
    Unit7.Open((dir.path() / "p.txt").string());
    w.report = Capture_Report(body, false, &w.messages);
    Unit7.Close();
    w.plot = Read_Lines(dir.path() / "p.txt");
    return w;
}

// A value line of a printed block: the label, "= " at column 56, the value.
inline std::string Value_Line(const std::string& label, const std::string& value) {
    return label + std::string(55 - label.size(), ' ') + "= " + value;
}

// printf-style text of one value.
inline std::string Fmt(const char* format, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

// The (y, p) pairs of the Line 8 records of a plot file.
struct PlotPoint {
    double y, p;
};

inline std::vector<PlotPoint> Line8_Points(const std::vector<std::string>& plot) {
    std::vector<PlotPoint> points;
    for (const std::string& r : plot) {
        if (r.size() < 127 || r.compare(119, 7, "Line 8(") != 0) continue;
        points.push_back({std::stod(r.substr(0, 15)), std::stod(r.substr(15, 15))});
    }
    return points;
}

// The soil echo's warning for a liquefied layer reaching below 6 m (the
// whole-run piles stand in 60 ft of it).
inline constexpr int kDeepLiquefiedWarning = -354;

inline double Relative(double got, double want) {
    return want == 0.0 ? std::fabs(got) : std::fabs(got - want) / std::fabs(want);
}

// The pile-head deflections of a 40 ft pile in the one-layer `soil` (a SOIL
// LAYERS body) under a head shear, static [0] and cyclic [1]; each run must
// end with `result` (0: normally) and its case converged. `each` checks a
// run further.
inline std::array<double, 2> Head_Deflections_Static_Cyclic(
    const std::string& soil, double shear, const std::function<void()>& each = [] {},
    int result = 0) {
    std::array<double, 2> head = {0.0, 0.0};
    for (int cyclic = 0; cyclic <= 1; ++cyclic) {
        SCOPED_TRACE(cyclic);
        TestPile p;
        p.length = 40.0;
        p.increments = 100;
        p.tolerance = 1e-6;
        p.extra_options = cyclic ? "Loading CYCLIC\n100\n" : "";
        p.soil = soil;
        p.cases = {{1, shear, 0.0, 0.0}};
        const RunOutput out = Run_Input(Pile_Input(p));
        EXPECT_EQ(out.result, result);
        EXPECT_TRUE(Results.b_Case_Converged(1));
        each();
        head[std::size_t(cyclic)] = Results.CaseHeadDeflection(1);
    }
    return head;
}

} // namespace quarn::test::pylayer
