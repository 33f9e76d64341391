// A clay layer set straight into the soil tables, in the units of
// computation (US: in, psi, pci; SI: m, kPa, kN/m3), for the tests of the
// clay p-y models: nodes at given depths, the model routine called on them
// in the analysis or the print pass, and what it wrote.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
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
#include "common/py_frame.hpp"
#include "common/soil_tables.hpp"
#include "driver/units.hpp"
#include "input/input_completion.hpp"
#include "run_helper.hpp"
#include "soil/py_models.hpp"

namespace quarn::test::clay {

constexpr double kPsf = 1.0 / 144.0;   // psi per psf
constexpr double kPcf = 1.0 / 1728.0;  // pci per pcf

// Model codes of the clay keys.
constexpr int kSoftClay = 1, kSoftClayJ = 2, kStiffClayWater = 3, kStiffClayNoWater = 4,
              kStiffClayWithK = 5;

struct ClayLayer {
    int code = kSoftClay;
    int units = 1;          // 1 US customary, 2 SI
    double top = 0.0;       // layer from top to bottom below the pile head
    double bottom = 240.0;
    double b = 24.0;        // pile width
    double c_top = 0.0, c_bottom = 0.0;      // cohesion at the layer's top and bottom
    double gamma = 0.0;                      // effective unit weight, the same throughout
    double eps50_top = 0.0, eps50_bottom = 0.0;
    double J_top = 0.0, J_bottom = 0.0;
    double k_top = 0.0, k_bottom = 0.0;
    bool cyclic = false;
    double cycles = 0.0;
    std::vector<double> nodes = {120.0};     // node (or printed) depths in the layer
};

// A uniform layer: c, gamma, eps50 (and J, k) the same at its top and bottom.
inline ClayLayer Uniform(int code, int units, double b, double c, double gamma, double eps50, double x) {
    ClayLayer s;
    s.code = code;
    s.units = units;
    s.bottom = units == 1 ? 240.0 : 6.0;
    s.b = b;
    s.c_top = s.c_bottom = c;
    s.gamma = gamma;
    s.eps50_top = s.eps50_bottom = eps50;
    s.J_top = s.J_bottom = 0.5;
    s.nodes = {x};
    return s;
}

inline void Set_Up(const ClayLayer& s) {
    Reset_Global_Tables();
    Fill_Model_Keys();
    Opt.IUNITS = s.units;
    Set_Unit_Labels(s.units);
    Opt.b_Cyclic_Loading = s.cyclic;
    Opt.Num_Load_Cycles = s.cycles;
    Sections.PileLength = 2.0 * s.bottom;
    Sections.Num_Pile_Sections = 1;
    Props.Num_Diameter_Points = 2;
    Props.PropPointDepth(2) = 2.0 * s.bottom;
    Props.PropPointDiameter(1) = Props.PropPointDiameter(2) = s.b;
    const int n = int(s.nodes.size());
    Controls.i_NumNodes = n;
    Controls.IncrementLength = 1.0;
    Controls.i_LayerFirstNode = 1;
    Controls.i_LayerLastNode = n;
    for (int i = 1; i <= n; ++i) {
        Nodes.NodeDepth(i) = Nodes.NodeDepthVertical(i) = s.nodes[std::size_t(i - 1)];
        PYFrame.PYOutputDepth(i) = PYOut.PYOut_Depth(i) = s.nodes[std::size_t(i - 1)];
    }
    PYFrame.Num_PY_Curve_Sides = 1;
    Layers.i_Number_of_Layers = 1;
    Layers.GroundSurfaceDepth = s.top;
    Layers.i_SoilLayer_py_Type(1) = s.code;
    Layers.XLayerTop(1) = s.top;
    Layers.XLayerBottom(1) = s.bottom;
    Layers.LayerSubgradeKTop(1) = s.k_top;
    Layers.LayerSubgradeKBottom(1) = s.k_bottom;
    Strength.Num_StrengthRows = Strength.Num_UnitWeightRows = 2;
    Strength.LayerPointDepth(1) = Strength.LayerUnitWeightDepth(1) = s.top;
    Strength.LayerPointDepth(2) = Strength.LayerUnitWeightDepth(2) = s.bottom;
    Strength.LayerCohesion(1) = s.c_top;
    Strength.LayerCohesion(2) = s.c_bottom;
    Strength.LayerUnitWeight(1) = Strength.LayerUnitWeight(2) = s.gamma;
    Strength.LayerEpsilon50(1) = s.eps50_top;
    Strength.LayerEpsilon50(2) = s.eps50_bottom;
    Strength.LayerJFactor(1) = s.J_top;
    Strength.LayerJFactor(2) = s.J_bottom;
    // The number of cycles as a run hands it to the models.
    Default_Load_Cycles();
}

// The routine of model code `code`.
inline void Run_Model(int code, int L = 1) {
    switch (code) {
    case kSoftClay: Compute_Soft_Clay_PY_Curve(L); break;
    case kSoftClayJ: Compute_Soft_Clay_J_PY_Curve(L); break;
    case kStiffClayWater: Compute_Stiff_Clay_Free_Water_PY_Curve(L); break;
    case kStiffClayNoWater: Compute_Stiff_Clay_No_Water_PY_Curve(L); break;
    case kStiffClayWithK: Compute_Stiff_Clay_With_K_PY_Curve(L); break;
    default: FAIL() << "not a clay model: " << code;
    }
}

// Secant modulus of node i after the analysis pass at deflection y.
inline double Modulus_At(int code, double y, int i = 1) {
    Nodes.NodeDeflection(i) = y;
    Run_Model(code);
    return Nodes.NodeSoilModulus(i);
}

// Resistance of node 1 at deflection y: Es y, without multipliers.
inline double P_At(int code, double y) { return Modulus_At(code, y) * y; }

// Runs `body` with the report, plot and message files open; returns the
// report and fills `plot` (and `messages` when given).
inline std::vector<std::string> Capture_All(const std::function<void()>& body, std::vector<std::string>& plot,
                                            std::vector<std::string>* messages = nullptr) {
    TempDir dir;
    Unit7.Open((dir.path() / "p.txt").string());
    auto report = Capture_Report(body, false, messages);
    Unit7.Close();
    plot = Read_Lines(dir.path() / "p.txt");
    return report;
}

// A report value line: the label, "= " at column 56, the value and unit.
inline std::string Value_Line(const std::string& label, const std::string& value) {
    return label + std::string(55 - label.size(), ' ') + "= " + value;
}

// The plot records Line 8 as (y, p) pairs.
struct PlotPoint {
    double y, p;
};
inline std::vector<PlotPoint> Line8_Points(const std::vector<std::string>& plot) {
    std::vector<PlotPoint> points;
    for (const std::string& r : plot)
        if (r.size() > 126 && r.compare(119, 7, "Line 8(") == 0)
            points.push_back({std::strtod(r.substr(0, 15).c_str(), nullptr),
                              std::strtod(r.substr(15, 15).c_str(), nullptr)});
    return points;
}

// The value (from column 58) of the first report line labelled `label`.
inline std::string Block_Value(const std::vector<std::string>& report, const std::string& label) {
    for (const std::string& line : report)
        if (line.size() > 57 && line.compare(0, label.size(), label) == 0 && line[label.size()] == ' ')
            return line.substr(57);
    return "(no line " + label + ")";
}

// The report of the print pass over the layer's depths.
inline std::vector<std::string> Print(const ClayLayer& s) {
    Set_Up(s);
    PYFrame.b_Print_Pass = true;
    std::vector<std::string> plot;
    return Capture_All([&] { Run_Model(s.code); }, plot);
}

inline std::string Label(const std::string& record) { return record.size() > 119 ? record.substr(119) : ""; }

} // namespace quarn::test::clay
