// The working state of the pile section being analysed: what the section
// driver loads from the section's record and the routines of the section
// mechanics share. Every section overwrites it; a value a section type does
// not set keeps the previous section's. Lengths in in or m, stresses in ksi
// or kPa, forces in kips or kN.
#pragma once

#include "common/fixed_array.hpp"
#include "common/fixed_text.hpp"
#include "common/pile_sections.hpp"

namespace quarn {

struct SectionWorkState {
    int i_SectionCode = 0;      // unit system of the section computations: i_USCS or i_SI
    int i_Material_Kind = 0;    // 1 steel, 2 reinforced concrete, 4 to 10 the strand kinds

    // Report unit labels of the section, blank-padded.
    Text<8> Sect_Label_Length;  // in, m
    Text<8> Sect_Label_Stress;  // ksi, kPa
    Text<8> Sect_Label_Area;    // sq. in., sq. m

    // Bars, or the strands of a prestressed section.
    double Rebar_Fy = 0.0;         // yield stress of the bars; fpu of the strands
    double Rebar_Es = 0.0;         // elastic modulus of the bars or strands
    double Rebar_Cover = 0.0;      // concrete cover over the bars or strands
    double Prestress_Force = 0.0;  // initial prestressing force (lbs or kN)
    double Prestress_Loss = 0.0;   // fraction of the prestress lost
    int Num_Bars = 0;              // bars (or strands), 0 to 300
    Array<double, kMaxSectionBars> Bar_Diameter;  // diameter of bar i
    Array<double, kMaxSectionBars> Bar_Area;      // area of bar i
    Array<double, kMaxSectionBars> Bar_X;         // x of bar i
    Array<double, kMaxSectionBars> Bar_Y;         // y of bar i, the bending direction
};

inline SectionWorkState SectionWork;

} // namespace quarn
