// The unit texts of the report, blank-padded to their fixed lengths. Set once
// per call for the run's unit system; callers print them trimmed.
#pragma once

#include "common/fixed_text.hpp"

namespace quarn {

struct UnitLabels {
    Text<1> Unit_Slash;              // "/"
    Text<1> Unit_Dash;               // "-"
    Text<1> Unit_Exp2;               // "2", for composed units such as F/L2
    Text<1> Unit_Exp3;               // "3"
    Text<1> Unit_Exp4;               // "4"
    Text<2> Unit_Stars;              // "**"
    Text<2> Unit_Length_Large;       // ft, m
    Text<2> Unit_Length_Small;       // in, mm
    Text<3> Unit_Length;             // length of computation: in, m
    Text<3> Unit_Force;              // lbs, kN
    Text<4> Unit_Stress;             // psi, kPa
    Text<4> Unit_Pressure;           // psf, kPa
    Text<5> Unit_Line_Load;          // lb/in, kN/m
    Text<5> Unit_Unit_Weight;        // pcf, kN/m3
    Text<5> Unit_Subgrade_Modulus;   // pci, kN/m3
    Text<5> Unit_Moment_Short;       // in-lb, kN-m
    Text<8> Unit_Moment;             // in-lb, kN-m
    Text<6> Unit_Moment_Load;        // in-lbs, kN-m: head loads, length study, equilibrium
    Text<8> Unit_Bending_Stiffness;  // set by the section mechanics only
};

inline UnitLabels Units;

} // namespace quarn
