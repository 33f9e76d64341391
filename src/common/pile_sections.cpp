// Clearing one section record and its property rows, so that nothing of an
// earlier section, or of an earlier reading of the SECTIONS block, shows
// through the members a later section's type does not read.
#include "common/pile_sections.hpp"

#include "common/mphi_tables.hpp"

namespace quarn {

namespace {

// Element s of a per-section member, or every element k of its column s.
template <class T>
void Clear(Array<T, kMaxPileSections>& a, int s, const T& v = T()) {
    // Single-index member: only element s is reset, to v, which defaults to a value-initialised T
    // (0 for numbers, false for flags, a default-constructed Text).
    a(s) = v;
}
// Two-index member: section s is the last index, so its column of N entries, indices 1 to N, is
// reset entry by entry and the other sections' columns are left alone.
template <class T, int N>
void Clear(Array<T, N, kMaxPileSections>& a, int s) {
    for (int k = 1; k <= N; ++k) a(k, s) = T();
}
// Three-index member such as the type-13 curves: all N times M entries of section s are reset,
// entry k of row j, i.e. point k of curve j.
template <class T, int N, int M>
void Clear(Array<T, N, M, kMaxPileSections>& a, int s) {
    for (int j = 1; j <= M; ++j)
        for (int k = 1; k <= N; ++k) a(k, j, s) = T();
}

} // namespace

// Each member is reset through the Clear overload that matches its number of indices, so a section
// type that reads only some members finds the others at zero, false or a default Text rather than
// values from an earlier section.
void Clear_Section_Record(int s) {
    // Sections are numbered from 1; 0 or anything above kMaxPileSections lies outside the
    // per-section arrays.
    assert(s >= 1 && s <= kMaxPileSections);
    // A reference to the one shared record, so the clears act on Sections itself.
    PileSection& p = Sections;
    Clear(p.Sect_Length, s);
    Clear(p.Sect_Steel_Dim1, s);
    Clear(p.Sect_Steel_Dim2, s);
    Clear(p.Sect_Diameter, s);
    Clear(p.Sect_Corner_Chamfer, s);
    Clear(p.Sect_X_Top, s);
    Clear(p.Sect_X_Bottom, s);
    Clear(p.Sect_Steel_Prop1, s);
    Clear(p.Sect_Steel_Prop2, s);
    Clear(p.Sect_Wall_Thickness, s);
    Clear(p.Sect_Core_Dim1, s);
    Clear(p.Sect_Core_Dim2, s);
    Clear(p.Sect_Void_Diameter, s);
    Clear(p.Sect_Core_Prop1, s);
    Clear(p.Sect_Core_Prop2, s);
    Clear(p.Sect_Rebar_Fy, s);
    Clear(p.Sect_Rebar_Es, s);
    Clear(p.Sect_Layout_Bar_Diameter, s);
    Clear(p.Sect_Bar_Area, s);
    Clear(p.Sect_Layout_Clear_Cover, s);
    Clear(p.Sect_Confinement_Values, s);
    Clear(p.Sect_Strand_Value, s);
    Clear(p.Sect_Strand_Work, s);
    Clear(p.Sect_Strand_Cover, s);
    Clear(p.Sect_BarTab_Diameter, s);
    Clear(p.Sect_BarTab_Area, s);
    Clear(p.Sect_BarTab_X, s);
    Clear(p.Sect_BarTab_Y, s);
    Clear(p.Sect_Rebar_Last_Value, s);
    Clear(p.Sect_Fc, s);
    Clear(p.Sect_Concrete_Tensile_Strength, s);
    Clear(p.Sect_Aggregate_Size, s);
    Clear(p.Sect_Concrete_Curve_Strain, s);
    Clear(p.Sect_Concrete_Curve_Stress, s);
    Clear(p.Sect_Strand_Props, s);
    Clear(p.Sect_Depth_Top, s);
    Clear(p.Sect_Depth_Bottom, s);
    Clear(p.Sect_Flange_Thickness, s);
    Clear(p.Sect_Web_Thickness, s);
    Clear(p.Sect_Elastic_Modulus, s);
    Clear(p.Sect_Width_Top, s);
    Clear(p.Sect_Width_Bottom, s);
    Clear(p.Sect_Area_Top, s);
    Clear(p.Sect_Area_Bottom, s);
    Clear(p.Sect_Inertia_Top, s);
    Clear(p.Sect_Inertia_Bottom, s);
    Clear(p.Sect_Core_Values, s);
    Clear(p.Sect_Steel_Prop0, s);
    Clear(p.Sect_Plastic_Moment_Top, s);
    Clear(p.Sect_Plastic_Moment_Bottom, s);
    Clear(p.Sect_Shear_Capacity, s);
    Clear(p.Sect_Shear_Capacity_Bottom, s);
    Clear(p.Sect_Input_EI, s);
    Clear(p.Sect_Input_Moment, s);
    Clear(p.Sect_Input_Thrust, s);
    Clear(p.Sect_Input_Curvature, s);

    // Integers go to 0; 0 is kSectRectangularConcrete, so a cleared record reads as type 0, with
    // zero bars, strands and curves, until its type is set.
    Clear(p.i_Sect_Type, s);
    Clear(p.i_Sect_Shape, s);
    Clear(p.i_Sect_Core_Type, s);
    Clear(p.Num_Sect_Bars, s);
    Clear(p.i_Sect_Rebar_Layout_Ints, s);
    Clear(p.i_Sect_Bar_Number, s);
    Clear(p.i_Sect_AISC_Kind, s);
    Clear(p.i_Sect_AISC_Index, s);
    Clear(p.i_Sect_Confinement_Ints, s);
    Clear(p.Num_Sect_Strands, s);
    Clear(p.i_Sect_Strand_Size, s);
    Clear(p.i_Sect_Strand_Layout, s);
    Clear(p.i_Sect_Strand_Size_Code, s);
    Clear(p.Num_Sect_Concrete_Curve_Points, s);
    Clear(p.Num_Sect_Thrusts, s);
    Clear(p.Num_Sect_Curve_Points, s);

    // Flags go to false, so no option of an earlier section stays switched on.
    Clear(p.b_Sect_Autoposition_Strands, s);
    Clear(p.b_Sect_Core_Filled, s);
    Clear(p.b_Sect_Input_Concrete_Curve, s);
    Clear(p.b_Sect_EP_Flag, s);
    Clear(p.b_Sect_Shear_Given, s);
    Clear(p.b_Sect_M_vs_Curvature, s);
    Clear(p.b_Sect_User_Curves, s);
    Clear(p.b_Sect_M_vs_EI, s);
    Clear(p.b_Sect_Rebar_Same_As_Above, s);
    Clear(p.b_Sect_Confined, s);
    Clear(p.b_Sect_Strain_Hardening, s);
    Clear(p.b_Sect_Rebar_Flag1, s);
    Clear(p.b_Sect_Has_Core, s);
    Clear(p.b_Sect_Rebar_Flag2, s);
    Clear(p.b_Sect_Tapered, s);
    Clear(p.b_Sect_Default_Tensile, s);
    Clear(p.b_Sect_Compute_ElastoPlastic, s);
    Clear(p.b_Sect_Adjust_Softening, s);
    Clear(p.b_Sect_MEI_Echoed, s);

    Clear(p.Sect_AISC_Name, s);
    Clear(p.Sect_AISC_Type, s);

    // The nominal axial capacities belong to the Capacities table rather than the section record,
    // so they are zeroed here separately.
    Capacities.Sect_Nom_Axial_Compression(s) = 0.0;
    Capacities.Sect_Nom_Axial_Tension(s) = 0.0;
}

// Resets only the five property columns of the section's two rows; Num_Diameter_Points and
// b_DiameterNotPositive are left as they are.
void Clear_Property_Rows(int s) {
    assert(s >= 1 && s <= kMaxPileSections);
    // Rows 2s-1 (top) and 2s (bottom): section 3 clears rows 5 and 6, and section 20 clears rows
    // 39 and 40, the last of kMaxPropertyRows.
    for (int r : {2 * s - 1, 2 * s}) {
        Props.PropPointDepth(r) = 0.0;
        Props.PropPointDiameter(r) = 0.0;
        Props.PropPointInertia(r) = 0.0;
        Props.PropPointModulus(r) = 0.0;
        Props.PropPointArea(r) = 0.0;
    }
}

} // namespace quarn
