// The longitudinal bars of a concrete section (types 0 to 3): whether it
// has any, the bar steel, and either a layout the program places (bundles on
// a circle or around a rectangle) or one row per bar.
#include <algorithm>
#include <string>

#include "common/error_state.hpp"
#include "common/output_unit.hpp"
#include "common/pile_sections.hpp"
#include "input/section_input.hpp"
#include "section/bar_layouts.hpp"

namespace quarn {

namespace {

PileSection& S = Sections;

void Raise_Bar_Count_Error(const std::function<void(OutputUnit&)>& problem) {
    Raise_Input_Error(kInputErrorBarCount, [&](OutputUnit& u) {
        problem(u);
        u.Line("Solution: Give the section ", I0(kMaxSectionBars),
               " bars or fewer, in bundles of 1 to 3 bars.");
    });
}

// Adds the cage offset to the y of every bar.
void Offset_Bars(int s) {
    const double offset = S.Sect_Rebar_Last_Value(s);
    if (offset == 0.0) return;
    for (int k = 1; k <= S.Num_Sect_Bars(s); ++k) S.Sect_BarTab_Y(k, s) += offset;
}

// The bars of a circular or rectangular layout. Bundles outside 1 to 300
// and bundles of other than 1 to 3 bars are the layout's own runtime errors
// 42 and 43, so the layout judges them first. Counts it accepts can still
// ask for more bars than the table holds (200 bundles of 2): that is input
// error 91, raised once the layout has placed what fits. No row past the
// table's last is written either way.
void Place_Generated_Bars(int s, bool rectangular) {
    const int bundles = S.i_Sect_Rebar_Layout_Ints(7, s);
    const int per_bundle = S.i_Sect_Rebar_Layout_Ints(2, s);
    const long long total = static_cast<long long>(bundles) * per_bundle;
    const int rows = int(std::clamp<long long>(total, 0, kMaxSectionBars));
    S.Num_Sect_Bars(s) = rows;
    for (int k = 1; k <= rows; ++k) {
        S.Sect_BarTab_Diameter(k, s) = S.Sect_Layout_Bar_Diameter(s);
        S.Sect_BarTab_Area(k, s) = S.Sect_Bar_Area(s);
    }

    bool ok = false;
    const BarColumn x = Bar_Column(S.Sect_BarTab_X, s);
    const BarColumn y = Bar_Column(S.Sect_BarTab_Y, s);
    if (rectangular) {
        Compute_Rectangular_Rebar_Layout(x, y, S.Sect_Steel_Dim1(s), S.Sect_Steel_Dim2(s),
                                         S.Sect_Layout_Clear_Cover(s),
                                         S.Sect_Layout_Bar_Diameter(s), bundles,
                                         S.i_Sect_Rebar_Layout_Ints(5, s),
                                         S.i_Sect_Rebar_Layout_Ints(6, s), per_bundle, ok);
    } else {
        // A rectangular pile's circle fits in its smaller side.
        double width = S.Sect_Diameter(s);
        if (S.i_Sect_Type(s) == kSectRectangularConcrete && S.Sect_Steel_Dim2(s) < width)
            width = S.Sect_Steel_Dim2(s);
        Compute_Circular_Rebar_Layout(x, y, width, S.Sect_Layout_Clear_Cover(s),
                                      S.Sect_Layout_Bar_Diameter(s), bundles, per_bundle, ok);
    }
    if (!ok) return;
    if (!Failed() && total > kMaxSectionBars) {
        Raise_Bar_Count_Error([&](OutputUnit& u) {
            u.Line("Problem:  The rebar of section ", I0(s), " is given ", I0(bundles),
                   " bundles of ", I0(per_bundle), " bars, ", I0(total), " bars in all.");
            u.Line("          A section may have from 0 to ", I0(kMaxSectionBars), " bars.");
        });
        return;
    }
    Offset_Bars(s);
}

// The rows of a manual layout, each a row number (not used), the bar
// number, the diameter, the area and the position of the bar.
void Read_Manual_Bars(int s) {
    int n = 0;
    if (!Read_Value(n)) return;
    if (n < 0 || n > kMaxSectionBars) {
        Raise_Bar_Count_Error([&](OutputUnit& u) {
            u.Line("Problem:  Section ", I0(s), " is given ", I0(n), " bars in a manual layout.");
            u.Line("          A section may have from 0 to ", I0(kMaxSectionBars), " bars.");
        });
        return;
    }
    S.Num_Sect_Bars(s) = n;
    for (int k = 1; k <= n; ++k) {
        int row = 0;
        if (!Read_List(row, S.i_Sect_Bar_Number(k, s), S.Sect_BarTab_Diameter(k, s),
                       S.Sect_BarTab_Area(k, s), S.Sect_BarTab_X(k, s), S.Sect_BarTab_Y(k, s)))
            return;
        SI_Scale(S.Sect_BarTab_Diameter(k, s), kMillimetresPerMetre);
        SI_Scale(S.Sect_BarTab_Area(k, s), kMm2PerM2);
        SI_Scale(S.Sect_BarTab_X(k, s), kMillimetresPerMetre);
        SI_Scale(S.Sect_BarTab_Y(k, s), kMillimetresPerMetre);
    }
}

bool Read_Steel(int s) {
    return Read_Value(S.Sect_Rebar_Fy(s)) && Read_Value(S.Sect_Rebar_Es(s));
}

// Bar diameter, bar area, clear cover and cage offset of a generated layout.
bool Read_Bar_Size(int s) {
    if (!Read_Value(S.Sect_Layout_Bar_Diameter(s)) || !Read_Value(S.Sect_Bar_Area(s)) ||
        !Read_Value(S.Sect_Layout_Clear_Cover(s)) || !Read_Value(S.Sect_Rebar_Last_Value(s)))
        return false;
    SI_Scale(S.Sect_Layout_Bar_Diameter(s), kMillimetresPerMetre);
    SI_Scale(S.Sect_Bar_Area(s), kMm2PerM2);
    SI_Scale(S.Sect_Layout_Clear_Cover(s), kMillimetresPerMetre);
    SI_Scale(S.Sect_Rebar_Last_Value(s), kMillimetresPerMetre);
    return true;
}

bool Read_Layout_Int(int s, int k) { return Read_Value(S.i_Sect_Rebar_Layout_Ints(k, s)); }

} // namespace

void Read_Rebar_Data() {
    const int s = Err.i_Section;
    Unit8.Line("Reading rebar property data for Section ", I0(s));

    std::string line;
    if (!Read_Option_Line(line)) return;
    if (Is_Line(line, "No rebar")) {
        S.Num_Sect_Bars(s) = 0;
        return;
    }
    // Either arrangement line is followed by the bars in full: the flag
    // records the statement only.
    if (Is_Line(line, "Rebar Arrangement Same As Section Above")) {
        S.b_Sect_Rebar_Same_As_Above(s) = true;
    } else if (Is_Line(line, "Rebar Arrangement Not Same As Section Above")) {
        S.b_Sect_Rebar_Same_As_Above(s) = false;
    } else {
        Raise_Input_Error_95(
            "INPUT ERROR - Unrecognized command for rebar continuation from section above option");
        return;
    }

    if (!Read_Option_Line(line)) return;
    if (Is_Line(line, "Rebar in circle")) {
        S.b_Sect_Rebar_Flag2(s) = true;
        S.b_Sect_Rebar_Flag1(s) = false;
        if (!Read_Steel(s)) return;
        for (int k : {7, 2, 1})
            if (!Read_Layout_Int(s, k)) return;
        if (!Read_Bar_Size(s)) return;
        Place_Generated_Bars(s, false);
    } else if (Is_Line(line, "Rebar in Rectangular Layout")) {
        S.b_Sect_Rebar_Flag2(s) = false;
        S.b_Sect_Rebar_Flag1(s) = true;
        if (!Read_Steel(s)) return;
        for (int k : {7, 2, 5, 6, 1})
            if (!Read_Layout_Int(s, k)) return;
        if (!Read_Bar_Size(s)) return;
        Place_Generated_Bars(s, true);
    } else if (Is_Line(line, "Rebar in manual layout")) {
        S.b_Sect_Rebar_Flag2(s) = false;
        S.b_Sect_Rebar_Flag1(s) = false;
        if (!Read_Steel(s)) return;
        Read_Manual_Bars(s);
    } else if (Is_Line(line, "Rebar in layout manual")) {
        S.b_Sect_Rebar_Flag2(s) = false;
        S.b_Sect_Rebar_Flag1(s) = false;
        if (!Read_Steel(s) || !Read_Value(S.Sect_Rebar_Last_Value(s))) return;
        SI_Scale(S.Sect_Rebar_Last_Value(s), kMillimetresPerMetre);
        Read_Manual_Bars(s);
        if (Failed()) return;
        Offset_Bars(s);
    }
    // Any other layout line reads nothing more and raises nothing; the next
    // option reader meets the records that follow.
}

} // namespace quarn
