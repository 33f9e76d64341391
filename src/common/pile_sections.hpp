// The pile sections in order down the pile, the pile property rows built
// from them, the pile properties at a depth and the node-to-section map.
//
// PileSection holds one record per section as parallel arrays whose last
// index is the section number: Sections.Sect_Diameter(s), the bar table
// column Sections.Sect_BarTab_X(k, s), the type-13 curve value
// Sections.Sect_Input_Moment(j, i, s) (point j of the curve of thrust i).
// Lengths are in ft or m as read, in in or m after the unit conversion;
// section dimensions in in or m (SI millimetres are divided on reading).
#pragma once

#include <cassert>
#include <span>

#include "common/fixed_array.hpp"
#include "common/fixed_text.hpp"

namespace quarn {

constexpr int kMaxPileSections = 20;
constexpr int kMaxPropertyRows = 2 * kMaxPileSections;
constexpr int kMaxSectionBars = 300;          // rows of a bar (or strand) table
constexpr int kMaxSectionStrands = 150;       // strand size codes of a section
constexpr int kFirstStrandType = 0;           // strand types of the catalogue: PCI 250 ...
constexpr int kLastStrandType = 6;            // ... to carbon-fibre composite cable
constexpr int kMaxConcreteCurvePoints = 100;  // points of an input concrete curve
constexpr int kMaxSectionThrusts = 100;       // type 13: axial thrusts, one curve each
constexpr int kMaxSectionCurvePoints = 150;   // type 13: points of one curve
constexpr int kSectionTextLength = 256;       // AISC type and name lines

// Section type codes (i_Sect_Type).
constexpr int kSectRectangularConcrete = 0;
constexpr int kSectDrilledShaft = 1;
constexpr int kSectCasedShaft = 2;
constexpr int kSectCasedShaftWithCore = 3;
constexpr int kSectSteelPipe = 4;
constexpr int kSectRoundPrestressed = 5;
constexpr int kSectRoundPrestressedVoid = 6;
constexpr int kSectSquarePrestressed = 7;
constexpr int kSectSquarePrestressedVoid = 8;
constexpr int kSectOctagonalPrestressed = 9;
constexpr int kSectOctagonalPrestressedVoid = 10;
constexpr int kSectElastic = 11;
constexpr int kSectElasticPlastic = 12;
constexpr int kSectUserCurves = 13;
constexpr int kSectMicropile = 14;
constexpr int kSectHStrong = 15;
constexpr int kSectHWeak = 16;
constexpr int kSectAISCStrong = 17;
constexpr int kSectAISCWeak = 18;
constexpr int kAISCPipeKind = 12;  // i_Sect_AISC_Kind of an AISC pipe

// Shape codes of elastic and elastic-plastic sections (i_Sect_Shape).
constexpr int kShapeRectangular = 1;
constexpr int kShapeCircular = 2;
constexpr int kShapePipe = 3;
constexpr int kShapeHStrong = 4;
constexpr int kShapeHWeak = 5;
constexpr int kShapePole = 6;       // embedded pole: a pole set in a larger drilled hole
constexpr int kShapeAISCStrong = 7;
constexpr int kShapeAISCWeak = 8;
constexpr int kShapeGeneral = 9;

template <class T>
using PerSection = Array<T, kMaxPileSections>;

// Members in the order of the section record: reals, integers, flags,
// texts. Clear_Section_Record relies on this order leaving no padding
// between the members from Sect_Length to Sect_AISC_Type.
struct PileSection {
    int Num_Pile_Sections = 0;                   // sections of the pile
    double PileLength = 0.0;                     // total length (ft or m on input, in or m after)

    PerSection<double> Sect_Length;              // length of the section along the pile
    PerSection<double> Sect_Steel_Dim1;          // width of a rectangular pile; flange width of an H or AISC shape
    PerSection<double> Sect_Steel_Dim2;          // depth of a rectangular pile; depth of an H or AISC shape
    PerSection<double> Sect_Diameter;            // diameter, casing or pipe outside diameter, width of square and
                                                 // octagonal piles, drilled hole of a pole; type 0: its width
    PerSection<double> Sect_Corner_Chamfer;      // corner chamfer of square prestressed piles
    PerSection<double> Sect_X_Top;               // depth along the pile of the section's top (types 0, 11, 12)
    PerSection<double> Sect_X_Bottom;            // depth along the pile of the section's bottom (types 0, 11, 12)
    PerSection<double> Sect_Steel_Prop1;         // yield stress of casing, pipe or steel shape (psi or kPa)
    PerSection<double> Sect_Steel_Prop2;         // elastic modulus of that steel (psi or kPa)
    PerSection<double> Sect_Wall_Thickness;      // wall of casing, steel pipe or AISC pipe
    PerSection<double> Sect_Core_Dim1;           // outside diameter of a pipe core
    PerSection<double> Sect_Core_Dim2;           // wall thickness of a pipe core
    PerSection<double> Sect_Void_Diameter;       // void of hollow prestressed piles
    PerSection<double> Sect_Core_Prop1;          // yield stress of the core or insert
    PerSection<double> Sect_Core_Prop2;          // elastic modulus of the core or insert
    PerSection<double> Sect_Rebar_Fy;            // yield stress of the bars (psi or kPa)
    PerSection<double> Sect_Rebar_Es;            // modulus of the bars; of strands in ksi or kPa
    PerSection<double> Sect_Layout_Bar_Diameter; // diameter of one bar of a generated layout
    PerSection<double> Sect_Bar_Area;            // area of one bar of a generated layout
    PerSection<double> Sect_Layout_Clear_Cover;  // clear cover over the bars of a generated layout
    Array<double, 7, kMaxPileSections> Sect_Confinement_Values; // transverse steel and strain hardening:
        // 1 bar area, 2 bar diameter, 3 yield stress, 4 fu/fy of the longitudinal bars,
        // 5 strain at the onset of hardening, 6 ultimate strain, 7 spacing
    PerSection<double> Sect_Strand_Value;        // ultimate stress of the strand type
    Array<double, 2, kMaxPileSections> Sect_Strand_Work; // diameter and area of strand 1 of a placed layout
    PerSection<double> Sect_Strand_Cover;        // concrete cover over the strands
    Array<double, kMaxSectionBars, kMaxPileSections> Sect_BarTab_Diameter; // bar table: diameter of bar k
    Array<double, kMaxSectionBars, kMaxPileSections> Sect_BarTab_Area;     // area of bar k
    Array<double, kMaxSectionBars, kMaxPileSections> Sect_BarTab_X;        // x of bar k
    Array<double, kMaxSectionBars, kMaxPileSections> Sect_BarTab_Y;        // y of bar k (bending direction)
    PerSection<double> Sect_Rebar_Last_Value;    // offset added to every bar's y
    PerSection<double> Sect_Fc;                  // concrete compressive strength f'c (psi or kPa)
    PerSection<double> Sect_Concrete_Tensile_Strength; // tensile strength given with the override
    PerSection<double> Sect_Aggregate_Size;      // maximum aggregate size
    Array<double, kMaxConcreteCurvePoints, kMaxPileSections> Sect_Concrete_Curve_Strain; // input curve point k
    Array<double, kMaxConcreteCurvePoints, kMaxPileSections> Sect_Concrete_Curve_Stress; // its stress
    Array<double, 2, kMaxPileSections> Sect_Strand_Props; // prestressing force (lbs or kN), fraction lost
    PerSection<double> Sect_Depth_Top;           // elastic shapes: depth at the top; pipe wall at the top
    PerSection<double> Sect_Depth_Bottom;        // the same at the bottom
    PerSection<double> Sect_Flange_Thickness;    // of H and AISC shapes and cores
    PerSection<double> Sect_Web_Thickness;       // of H and AISC shapes and cores
    PerSection<double> Sect_Elastic_Modulus;     // E of elastic and elastic-plastic sections
    PerSection<double> Sect_Width_Top;           // elastic shapes: width (diameter) at the top
    PerSection<double> Sect_Width_Bottom;        // the same at the bottom
    PerSection<double> Sect_Area_Top;            // area at the top; the only area of types 17, 18
    PerSection<double> Sect_Area_Bottom;         // area at the bottom
    PerSection<double> Sect_Inertia_Top;         // moment of inertia at the top; the only one of 17, 18
    PerSection<double> Sect_Inertia_Bottom;      // moment of inertia at the bottom
    Array<double, 3, kMaxPileSections> Sect_Core_Values; // H or AISC core: inertia, area, plastic modulus
    PerSection<double> Sect_Steel_Prop0;         // plastic modulus Z of an AISC shape
    PerSection<double> Sect_Plastic_Moment_Top;  // type 12: plastic moment at the top
    PerSection<double> Sect_Plastic_Moment_Bottom; // type 12: plastic moment at the bottom
    PerSection<double> Sect_Shear_Capacity;      // shear capacity (type 12: at the top); <= 0 none given
    PerSection<double> Sect_Shear_Capacity_Bottom; // type 12: shear capacity at the bottom
    // Type 13 curves: point j of the curve of thrust i.
    Array<double, kMaxSectionCurvePoints, kMaxSectionThrusts, kMaxPileSections> Sect_Input_EI;
    Array<double, kMaxSectionCurvePoints, kMaxSectionThrusts, kMaxPileSections> Sect_Input_Moment;
    Array<double, kMaxSectionThrusts, kMaxPileSections> Sect_Input_Thrust; // thrust of curve i
    Array<double, kMaxSectionCurvePoints, kMaxSectionThrusts, kMaxPileSections> Sect_Input_Curvature;

    PerSection<int> i_Sect_Type;                 // section type code 0 to 18 (form -13 stored as 13)
    PerSection<int> i_Sect_Shape;                // types 11, 12: shape code 1 to 9
    PerSection<int> i_Sect_Core_Type;            // type 3: 0 pipe, 1 H strong, 2 H weak, 3 AISC strong, 4 AISC weak
    PerSection<int> Num_Sect_Bars;               // rows of the bar table
    Array<int, 7, kMaxPileSections> i_Sect_Rebar_Layout_Ints; // generated layout: 7 bundles, 2 bars per
        // bundle, 5 and 6 the side counts of a rectangle, 1 read and kept
    Array<int, kMaxSectionBars, kMaxPileSections> i_Sect_Bar_Number; // bar number of manual row k
    PerSection<int> i_Sect_AISC_Kind;            // AISC shape kind; 12 is a pipe
    PerSection<int> i_Sect_AISC_Index;           // AISC shape index, read and kept
    Array<int, 5, kMaxPileSections> i_Sect_Confinement_Ints; // 1 spirals (else hoops), 2 kept,
        // 3 transverse bars per spacing, 4 and 5 counts of a rectangular layout
    PerSection<int> Num_Sect_Strands;            // prestressing strands
    Array<int, 2, kMaxPileSections> i_Sect_Strand_Size; // 1 strand type 0 to 6, 2 size code of a placed layout
    PerSection<int> i_Sect_Strand_Layout;        // placed strands: 0 circle, 1 and 2 square layouts
    Array<int, kMaxSectionStrands, kMaxPileSections> i_Sect_Strand_Size_Code; // size code of strand k
    PerSection<int> Num_Sect_Concrete_Curve_Points; // points of an input concrete curve
    PerSection<int> Num_Sect_Thrusts;            // type 13: thrusts (curves)
    Array<int, kMaxSectionThrusts, kMaxPileSections> Num_Sect_Curve_Points; // type 13: points of curve i

    PerSection<bool> b_Sect_Autoposition_Strands;  // strands placed by the program
    PerSection<bool> b_Sect_Core_Filled;           // pipe core filled with concrete
    PerSection<bool> b_Sect_Input_Concrete_Curve;  // the input concrete curve is used
    PerSection<bool> b_Sect_EP_Flag;               // type 12: plastic moment at the top is positive
    PerSection<bool> b_Sect_Shear_Given;           // Sect_Shear_Capacity is positive
    PerSection<bool> b_Sect_M_vs_Curvature;        // type 13 as moment against curvature (form -13)
    PerSection<bool> b_Sect_User_Curves;           // type 13 in either form
    PerSection<bool> b_Sect_M_vs_EI;               // type 13 as moment against EI (form 13)
    PerSection<bool> b_Sect_Rebar_Same_As_Above;   // rebar declared the same as the section above
    PerSection<bool> b_Sect_Confined;              // confined concrete
    PerSection<bool> b_Sect_Strain_Hardening;      // strain hardening of the longitudinal bars
    PerSection<bool> b_Sect_Rebar_Flag1;           // bars in a rectangular layout
    PerSection<bool> b_Sect_Has_Core;              // the steel part is a pipe (pipe core, AISC pipe)
    PerSection<bool> b_Sect_Rebar_Flag2;           // bars in a circular layout
    PerSection<bool> b_Sect_Tapered;               // elastic section whose inertia varies down it
    PerSection<bool> b_Sect_Default_Tensile;       // default concrete tensile strength
    PerSection<bool> b_Sect_Compute_ElastoPlastic; // compute the elastoplastic M-phi curve
    PerSection<bool> b_Sect_Adjust_Softening;      // adjust the softening of the M-phi curve
    PerSection<bool> b_Sect_MEI_Echoed;            // set before the echo: type 12, or type 13 curves elastic-plastic

    PerSection<Text<kSectionTextLength>> Sect_AISC_Name; // AISC section name line
    PerSection<Text<kSectionTextLength>> Sect_AISC_Type; // AISC section type line
};

inline PileSection Sections;

// Two rows per section: row 2s-1 its top, row 2s its bottom.
struct PilePropertyTable {
    int Num_Diameter_Points = 0;                      // rows in use, twice the sections
    Array<double, kMaxPropertyRows> PropPointDepth;   // depth along the pile of row r
    Array<double, kMaxPropertyRows> PropPointDiameter;// width (diameter) for the p-y curves
    Array<double, kMaxPropertyRows> PropPointInertia; // moment of inertia
    Array<double, kMaxPropertyRows> PropPointModulus; // elastic modulus
    Array<double, kMaxPropertyRows> PropPointArea;    // cross-section area
    bool b_DiameterNotPositive = false;               // a row's diameter is 0 or less (input error 27)
};

inline PilePropertyTable Props;

// The pile at the depth of the last Compute_Pile_Properties_At_Depth.
struct PilePropertiesAtX {
    double PileWidthAtX = 0.0;    // width (diameter) for the p-y curves
    double PileInertiaAtX = 0.0;  // moment of inertia
    double PileAreaAtX = 0.0;     // cross-section area
    double PileEIAtX = 0.0;       // elastic bending stiffness E*I
};

inline PilePropertiesAtX PileAtX;

constexpr int kSectionMapNodes = 512;  // room of i_SectionOfNode (505 used)
constexpr int kSectionMapRoom = 24;    // room of the first and last nodes (20 used)

struct SectionNodeMap {
    Array<int, kSectionMapNodes> i_SectionOfNode;     // pile section of node j
    Array<int, kSectionMapRoom> i_FirstNodeOfSection; // first node of section s
    Array<int, kSectionMapRoom> i_LastNodeOfSection;  // last node of section s
};

inline SectionNodeMap SectionNodes;

// Sets every member of record s to its initial value (numbers 0, flags
// false, texts blank), with the section's two capacities.
void Clear_Section_Record(int s);

// Sets rows 2s-1 and 2s of the property table to 0.
void Clear_Property_Rows(int s);

// Column c of a bar table of section s as the 300 entries a layout fills.
using BarColumn = std::span<double, kMaxSectionBars>;
inline BarColumn Bar_Column(Array<double, kMaxSectionBars, kMaxPileSections>& col, int s) {
    assert(s >= 1 && s <= kMaxPileSections);
    return BarColumn(&col(1, s), kMaxSectionBars);
}

} // namespace quarn
