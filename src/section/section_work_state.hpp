// The working state of the pile section being analysed: what the section
// driver loads from the section's record and the routines of the section
// mechanics share. The driver clears it at the start of every section, so
// no section sees a value of the one analysed before it. Lengths in in or m,
// stresses in ksi or kPa, forces in kips or kN, moments in in-kip or kN-m;
// compression is positive. Slice arrays are indexed by slice, 1 at the
// compression edge; polygon arrays hold their vertices counter-clockwise.
#pragma once

#include <cstdint>

#include "common/fixed_array.hpp"
#include "common/fixed_text.hpp"
#include "common/mphi_tables.hpp"
#include "common/pile_sections.hpp"
#include "section/section_kind.hpp"

namespace quarn {

constexpr int kMaxSlices = 100;    // slices of a cross-section
constexpr int kMaxStrandCode = 10; // highest deformed-bar or cable size code
constexpr int kPolygonRoom = 300;  // vertices of a polygon array

using SliceArray = Array<double, kMaxSlices>;
using PolygonArray = Array<double, kPolygonRoom>;
using MPhiArray = Array<double, kMaxMPhiPoints, kMaxThrusts>;  // point p of thrust k

// Where the runs of one depth of the unconfined concrete start: the falling
// line, the parabola, the tension side and its cracked part (stress 0); and
// the bits of the forces of the cracked part but their signs, OR-ed together.
struct UnconfinedRuns {
    int line = 0;
    int parabola = 0;
    int tension = 0;
    int zero = 0;
    std::uint64_t zero_magnitudes = 0;
};

struct SectionWorkState {
    // ---- identity and kinds ------------------------------------------------
    int i_Section_Kind_Number = 0;  // 1 to 16 by section type
    SectionKind i_SectionType = SectionKind::None; // the kind every routine dispatches on
    int i_Material_Kind = 0;        // 1 steel, 2 reinforced concrete, 4 to 10 the strand kinds
    int i_SectionCode = 0;          // unit system of the section computations: i_USCS or i_SI
    int i_Concrete_Model = 0;       // 2 sections with concrete, 1 steel sections
    int i_Concrete_Presence = 0;    // 2 sections with concrete, 1 steel sections
    int i_Core_Concrete = 0;        // 2 cased shafts with a steel core, else 1
    bool b_Core_Filled = false;     // the steel core is filled with concrete

    // ---- control values ----------------------------------------------------
    int Num_Slices = 0;             // n, 100
    double Num_Slices_Real = 0.0;   // n as a real
    int Num_MPhi_Points = 0;        // largest number of points of a curve, 150
    int i_MPhi_Mode = 0;            // mode of the moment-curvature analysis, 1
    double MPhi_Loading_Angle = 0.0; // degrees, 0
    bool b_SectionSetupDone = false; // the prestress block of this section is written
    bool b_Compute_ElastoPlastic = false; // fit the equivalent elastoplastic curve
    bool b_Adjust_Softening = false; // the moment never decreases along a curve

    // Report unit labels of the section, blank-padded.
    Text<8> Sect_Label_Length;      // in, m
    Text<8> Sect_Label_Stress;      // ksi, kPa
    Text<8> Sect_Label_Force;       // kips, kN
    Text<8> Sect_Label_Curvature;   // rad/in, rad/m
    Text<8> Sect_Label_Area;        // sq. in., sq. m
    Text<8> Sect_Label_Inertia;     // in^4, m^4

    // ---- dimensions --------------------------------------------------------
    double Nominal_Depth = 0.0;     // depth or diameter in the bending direction
    double Nominal_Width = 0.0;     // width; flange width of H and AISC shapes
    double Inner_Diameter = 0.0;    // void of hollow piles, outer diameter of a pipe core
    double Casing_Wall_Thickness = 0.0; // wall of the casing or of the steel pipe
    double Casing_Area = 0.0;       // steel area of the casing
    double Casing_Inertia = 0.0;    // moment of inertia of the casing or of the pipe
    double Gross_Area = 0.0;        // area inside the outer face, for the report
    double Section_Inertia = 0.0;   // moment of inertia of a steel pipe or shape
    double Plastic_Modulus = 0.0;   // plastic modulus Z of a steel pipe or shape
    int Num_Polygon_Sides = 0;      // vertices of the outline
    PolygonArray OutlineX, OutlineY; // outline of rectangular and polygonal sections
    int Num_Inner_Points = 0;       // 1 when the section has an inner circle (core or void)
    PolygonArray InnerPointX, InnerPointY; // centres of the inner circles
    double Max_Aggregate_Size = 0.0; // maximum concrete aggregate size

    // ---- materials ---------------------------------------------------------
    double Fc = 0.0;                // f'c of the section's concrete
    double Core_Fill_Fc = 0.0;      // f'c of the concrete in a filled core, 0 for a void core
    double Concrete_Strain_Limit = 0.0; // compressive strain of the nominal moment capacity
    double Rebar_Fy = 0.0;          // yield stress of the bars; fpu of the strands
    double Rebar_Es = 0.0;          // elastic modulus of the bars or strands
    double Steel_Fy = 0.0;          // yield stress of the casing or pipe
    double Steel_E = 0.0;           // elastic modulus of the casing or pipe
    double Shape_Area = 0.0;        // steel area of the pipe, shape or core
    double Shape_E = 0.0;           // elastic modulus of the pipe, shape or core
    double Shape_Fy = 0.0;          // yield stress of the pipe, shape or core
    double HP_Flange_Thickness = 0.0; // flange of an H or AISC shape or core
    double HP_Web_Thickness = 0.0;  // web of an H or AISC shape or core
    double HCore_Depth = 0.0;       // depth of the H core of a cased shaft
    double HCore_Width = 0.0;       // flange width of that core
    double Core_Wall_Thickness = 0.0; // wall of a pipe core
    double Core_Area = 0.0;         // steel area of the core of a cased shaft
    double Core_Inertia = 0.0;      // moment of inertia of that core
    double Steel_Area = 0.0;        // steel pipes and shapes: steel area
    double Steel_Half_Depth = 0.0;  // extreme-fibre distance of the first curvature step
    double Steel_Fy_Input = 0.0;    // yield stress as held in the record (psi or kPa)
    double Steel_E_Input = 0.0;     // modulus as held in the record (psi or kPa)

    // ---- bars, or the strands of a prestressed section ---------------------
    int Num_Bars = 0;               // 0 to 300
    int Bars_Per_Bundle = 0;        // 1 to 3
    int Num_Bundles = 0;
    double Bar_Area_Single = 0.0;   // area of one bar of a generated layout
    double Rebar_Cover = 0.0;       // concrete cover to the edge of the bars or strands
    double Bar_Edge_Spacing = 0.0;  // clear spacing of neighbouring bars of a circle layout
    Array<double, kMaxSectionBars> Bar_Diameter; // diameter of bar i
    Array<double, kMaxSectionBars> Bar_Area;     // area of bar i
    Array<double, kMaxSectionBars> Bar_X;        // x of bar i
    Array<double, kMaxSectionBars> Bar_Y;        // y of bar i, the bending direction
    Array<double, kMaxSectionBars> Layout_X;     // a circle layout as the driver places it
    Array<int, kMaxSectionBars> Bar_Code;        // size code of strand i
    bool b_Mixed_Strand_Codes = false; // deformed bars or cables of more than one code
    Array<double, kMaxSectionBars> Layout_Y;
    bool b_Bars_Placed_By_Program = false;  // bars on a circle placed by the program
    bool b_Bars_Placed_Rectangular = false; // bars around a rectangle placed by the program
    bool b_Cage_Offset = false;     // the cage centre is offset from the pile centre
    double Prestress_Force = 0.0;   // initial prestressing force (lbs or kN)
    double Prestress_Loss = 0.0;    // fraction of the prestress lost

    // ---- thrusts -----------------------------------------------------------
    Array<double, kMaxThrusts> Thrust_Work_List; // thrusts the section is analysed for
    int Num_Work_Thrusts = 0;

    // ---- capacities and concrete values ------------------------------------
    double Total_Bar_Area = 0.0;    // As, sum of the bar areas
    double Nom_Axial_Compression = 0.0; // nominal axial compression capacity
    double Nom_Axial_Tension = 0.0; // nominal axial tension capacity (negative)
    double Tension_Cracking_Load = 0.0; // axial tension that cracks the concrete (negative)
    double Fr_Concrete = 0.0;       // modulus of rupture (negative)
    bool b_Fr_Given = false;        // the input gives the concrete's tensile strength
    double Fr_Given = 0.0;          // that strength as a modulus of rupture (negative)
    double Ec_Concrete = 0.0;       // elastic modulus of the concrete
    double Eps_Peak = 0.0;          // strain at the peak stress, e0
    double Eps_Cracking = 0.0;      // cracking strain (negative)
    double Bar_Stress_Limit = 0.0;  // 0.6 fy, for run message S

    // ---- confined concrete and strain hardening ----------------------------
    double Confined_Peak_Stress = 0.0;     // f'cc
    double Confined_Peak_Strain = 0.0;     // strain at f'cc
    double Confined_Ultimate_Strain = 0.0; // ecu
    double Mander_r = 0.0;                 // exponent r of the confined curve
    double Steel_Ultimate_Strain = 0.0;    // esu of the bars with strain hardening
    Array<double, 2> Strain_Hardening_Values; // 1 fsu/fy, 2 esh
    bool b_Strain_Hardening = false;       // bars of confined sections harden

    // ---- prestress ---------------------------------------------------------
    double Prestress_Steel_Area = 0.0; // strand area over the slices
    double Prestress_Strain = 0.0;  // compressive strain of the concrete after losses
    double Initial_Steel_Strain = 0.0; // strain the bars or strands start from
    Text<35> PCI_Moment_Label;      // equation of the estimated moment capacity

    // ---- geometry ----------------------------------------------------------
    double SectionDepth = 0.0;      // depth in the bending direction
    double SectionWidth = 0.0;
    Array<double, 2, 2> RotationMatrix;
    PolygonArray RotOutlineX, RotOutlineY;
    PolygonArray RotInnerX, RotInnerY;
    int Num_HPile_Points = 0;       // 12 corners of an H shape
    PolygonArray HPileX, HPileY;
    PolygonArray RotHPileX, RotHPileY;
    PolygonArray RotBarX, RotBarY;
    PolygonArray ClipX, ClipY;      // work polygon of the clipping
    double SectionYMin = 0.0;       // y range of a rotated outline
    double SectionYMax = 0.0;
    double SliceThickness = 0.0;
    // y of boundary i (0 to n): slice i lies between boundaries i-1 and i.
    Array<double, kMaxSlices + 1> SliceBoundaryStore;
    double& SliceBoundaryY(int i) { return SliceBoundaryStore(i + 1); }
    double SliceBoundaryY(int i) const { return SliceBoundaryStore(i + 1); }

    // ---- slice areas -------------------------------------------------------
    SliceArray ConcreteSliceArea;   // concrete net of the other materials
    // Strand area of slice i by size code c (0 to 10) at (i, c + 1), kept
    // when the codes are mixed: each code has its own stress law.
    Array<double, kMaxSlices, kMaxStrandCode + 1> RebarSliceCodeArea;
    SliceArray RebarSliceArea;      // bars or strands
    SliceArray CasingSliceArea;     // casing or pipe wall
    SliceArray CoreSliceArea;       // ring of a pipe core, or the whole void
    SliceArray InsideCoreSliceArea; // concrete filling a pipe core
    SliceArray HPSliceArea;         // H-shaped steel
    SliceArray CoverSliceArea;      // unconfined cover of confined sections
    SliceArray ConfinedSliceArea;   // confined core of confined sections
    SliceArray SliceCentroidY;      // depth of the centroid below the compression edge
    PolygonArray SliceWorkArea;     // one circle spread over the slices
    double TotalConcreteArea = 0.0;
    double TotalRebarArea = 0.0;
    int i_CoreTopSlice = 0;         // slices of the top and bottom of the core
    int i_CoreBottomSlice = 0;
    int i_HPTopSlice = 0;           // slices of the top and bottom of the H shape
    int i_HPBottomSlice = 0;
    // Slices whose bar area is above 0, as the bar stresses last found them,
    // and the slice count and bar areas they were found for.
    int Num_Bar_Slices = -1;        // -1 until first found
    Array<int, kMaxSlices> Bar_Slice_Index; // 0-based slice positions, top down
    int Bar_Slices_Count_Seen = 0;
    SliceArray Bar_Slice_Area_Seen;
    bool b_Bar_Free_Areas_Zero = false; // every other slice has the bar area +0

    // ---- one trial state: strains, stresses, forces, moments ---------------
    SliceArray SliceStrain;
    SliceArray SliceConcreteStress;
    SliceArray CoverConcreteStress;
    SliceArray ConfinedConcreteStress;
    SliceArray InsideCoreConcreteStress;
    SliceArray RebarSliceStress;
    SliceArray SteelSliceStress;    // core or H shape, whichever the section has
    SliceArray CasingSliceStress;
    bool b_Section_Cracked = false; // the concrete has cracked in tension (run message C)
    bool b_Cracked_By_Thrust = false; // the thrust alone cracks the concrete
    bool b_Bar_Stress_Above_Limit = false; // a bar stress exceeds Bar_Stress_Limit (message S)
    bool b_Steel_Yielded = false;   // steel reached its yield stress (message Y)

    SliceArray SliceConcreteForce;
    SliceArray CoverSliceForce;
    SliceArray ConfinedSliceForce;
    SliceArray RebarSliceForce;
    SliceArray CasingSliceForce;
    SliceArray SteelSliceForce;
    SliceArray InsideCoreSliceForce;
    double Force_Concrete = 0.0;
    double Force_Rebar = 0.0;
    double Force_Casing = 0.0;
    double Force_Core = 0.0;
    double Force_HPile = 0.0;
    double Force_Inside_Core = 0.0;
    double Force_Confined = 0.0;
    double Force_Cover = 0.0;
    double Total_Axial_Force = 0.0; // axial force of the section

    double Moment_Concrete = 0.0;
    double Moment_Confined = 0.0;
    double Moment_Cover = 0.0;
    double Moment_Inside_Core = 0.0;
    double Moment_Rebar = 0.0;
    double Moment_Core = 0.0;
    double Moment_Casing = 0.0;
    double Moment_HPile = 0.0;

    // ---- moment-curvature working values -----------------------------------
    int i_MPhi_Point = 0;           // p, the point of the curve being computed
    int i_MPhi_Thrust = 0;          // k, the thrust of that curve
    int i_MPhi_Row = 0;             // set-up row, 1
    double NA_Trial = 0.0;          // neutral-axis depth of the tension-fibre test
    MPhiArray MPhi_Curvature;       // curvature of point p of thrust k
    MPhiArray MPhi_Max_Tens_Strain; // strain of the extreme tension fibre
    // Where the last depth evaluated found its runs: only where the next
    // search for them starts walking, never what it finds.
    UnconfinedRuns Last_Unconfined_Runs;
};

inline SectionWorkState SectionWork;

// Gives every member of SectionWork its initial value, in place.
void Clear_Section_Work_State();

} // namespace quarn
