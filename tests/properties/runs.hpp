// Runs a pile's input file through QGO and reads back what the plot file
// holds of it: each load case's completion and the values of its nodes, the
// closing record of each solved case, and the sections' curves.
#pragma once

#include <string>
#include <vector>

#include "properties/piles.hpp"
#include "run_helper.hpp"

namespace quarn::test {

// A node of a solved case (Line 10), in the run's units: depth, deflection,
// slope, moment, shear, soil reaction, bending stiffness.
struct NodeValues {
    double x, y, S, M, V, p, EI;
};

struct CaseValues {
    int number = 0;
    int completion = 0;            // 0 no solution, 1 completed, 2 not analysed
    std::vector<NodeValues> nodes;
    bool solved() const { return completion == 1; }
};

// A section's curve for one thrust: its points' moments, stiffnesses and
// curvatures, and the nominal moment capacity its record gives.
struct SectionCurve {
    int section = 0;
    double thrust = 0.0;           // kips or kN
    double capacity = 0.0;         // in-kips or kN-m; 0 where the record gives none
    std::vector<double> moments;   // in-kips or kN-m
    std::vector<double> EI;        // kip-in2 or kN-m2
    std::vector<double> curvatures;  // rad/in or rad/m
};

// A printed p-y curve: its depth below the head and its points, in the
// run's units (in and lb/in, or m and kN/m).
struct PrintedCurve {
    double depth = 0.0;
    std::vector<double> y, p;
};

struct PileRun {
    std::string deck;
    RunOutput out;
    std::vector<CaseValues> cases;
    std::vector<std::vector<double>> closing;  // Line 13 of each solved case
    std::vector<SectionCurve> curves;
    std::vector<PrintedCurve> py_curves;
    std::vector<std::vector<NodeValues>> pushover;  // the nodes of each pushover step
    // The stiffness matrix's levels (Line 15: V, M, K22, K23, K32, K33,
    // head deflection, head rotation), the buckling fit (Line 17a: points,
    // capacity, a, b) and its points (Line 18: thrust, head deflection,
    // largest moment, largest shear), in the run's units.
    std::vector<std::vector<double>> kmatrix;
    std::vector<double> buckling_fit;
    std::vector<std::vector<double>> buckling_points;

    const CaseValues* Case(int number) const;
    // Whether load case `number` ran out of iterations (runtime error 10
    // in its section of the report).
    bool Iterations_Ran_Out(int number) const;
    // Whether the report's section of load case `number` holds `text`.
    bool Case_Reports(int number, const std::string& text) const;
};

// The numbers of a plot record and its label (from column 120).
struct PlotRecord {
    std::vector<double> values;
    std::string label;
};
PlotRecord Parse_Plot_Line(const std::string& line);

PileRun Run_Pile(const Pile& p);

// US customary values of a node of a run in either unit system.
NodeValues In_US(const NodeValues& n, bool si);

} // namespace quarn::test
