// Results of the pushover and buckling analyses: one entry per pushover step
// or buckling point, written by the modes in src/solution and read by their
// report and plot writers.
#pragma once

#include "common/fixed_array.hpp"
#include "common/fixed_text.hpp"

namespace quarn {

constexpr int kMaxPushoverResults = 204;  // steps of both head fixities
constexpr int kPushoverGroups = 2;        // 1 pinned head, 2 fixed head
constexpr int kMaxBucklingResults = 104;  // points of one buckling analysis
constexpr int kHingeLabelLength = 7;

struct PushoverResults {
    int i_PushoverStepsPlanned = 0;  // steps of one head fixity
    Array<double, kMaxPushoverResults> PushHeadDeflection;  // y(1) of step k
    Array<double, kMaxPushoverResults> PushHeadMoment;      // moment at the head
    Array<double, kMaxPushoverResults> PushHeadShear;       // shear at the head
    Array<double, kMaxPushoverResults> PushMaxMoment;       // largest |M| in the pile
    Array<double, kMaxPushoverResults> PushDepthMaxMoment;  // its depth along the pile
    Array<double, kMaxPushoverResults> PushMaxShear;        // largest |V| in the pile
    Array<double, kMaxPushoverResults> PushDepthMaxShear;   // its depth
    Array<double, kMaxPushoverResults> PushHingeDepth;      // depth of the hinge marked here
    Array<int, kMaxPushoverResults> i_PushHingeNumber;      // 0 none, 1 first, 2 second hinge
    Array<Text<kHingeLabelLength>, kMaxPushoverResults> PushHingeLabel;  // blank, P.Hinge, PHinge1/2
    // Hinge state of each group over the whole pushover.
    Array<bool, kPushoverGroups> b_FirstHingeFound;
    Array<bool, kPushoverGroups> b_SecondHingeFound;
    Array<int, kPushoverGroups> i_FirstHingeNode;
    Array<int, kPushoverGroups> i_SecondHingeNode;
    Array<int, kPushoverGroups> i_LastYieldedNode;
    // The steps at which each group's hinges were marked (0: none). A step
    // that marks both keeps the second in its label; these keep the first.
    Array<int, kPushoverGroups> i_FirstHingeStep;
    Array<int, kPushoverGroups> i_SecondHingeStep;
};

inline PushoverResults Pushover;

// The hyperbola T = U/(b + aU) + T(1), U = y - y(1), fitted to the stored
// points up to the first change of sign of the head deflection.
struct BucklingFit {
    int points = 0;          // m', the points the fit may use
    bool fitted = false;     // three points or more, two with distinct weights' abscissas
    bool asymptote = false;  // a > 0: the hyperbola levels off at Pcr
    double a = 0.0, b = 0.0, r2 = 0.0, pcr = 0.0;
    double peak = 0.0;       // T(m'), the largest thrust of those points
    double capacity = 0.0;   // the buckling capacity reported
};

// A trial that converged to a value that is not a finite number.
struct BucklingNotFinite {
    int trial = 0;          // 0: every trial run was finite
    const char* what = "";  // the value, as the message names it
    int node = 0;           // its node, 0 for a value of the trial itself
};

struct BucklingResults {
    int Num_Buckling_Points = 0;                             // m, points stored
    Array<double, kMaxBucklingResults> BuckThrust;           // T(i), force
    Array<double, kMaxBucklingResults> BuckHeadDeflection;   // y(i)
    Array<double, kMaxBucklingResults> BuckMaxMoment;        // signed moment of largest magnitude
    Array<double, kMaxBucklingResults> BuckHeadShear;        // shear at node 1
    Array<double, kMaxBucklingResults> BuckMaxShear;         // signed shear of largest magnitude
    double Pcr = 0.0;               // thrust of the fitted hyperbola's asymptote
    double FitIntercept = 0.0;      // b
    double FitSlope = 0.0;          // a
    BucklingFit Fit;                // the fit of the points, when it was made
    BucklingNotFinite NotFinite;    // the trial with a value that is not finite, if any
    const char* FitNotFinite = nullptr;  // the fit's first value that is not finite, if any
};

inline BucklingResults Buckling;

} // namespace quarn
