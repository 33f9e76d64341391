// The prestressing strands of sections 5 to 10: placed by the program on a
// circle or a square, or given one row per strand; their diameter, area,
// ultimate stress and modulus come from the strand catalogue.
#include <algorithm>
#include <string>

#include "common/cable_sizes.hpp"
#include "common/error_numbers.hpp"
#include "common/error_state.hpp"
#include "common/output_unit.hpp"
#include "common/pile_sections.hpp"
#include "common/unit_constants.hpp"
#include "input/section_input.hpp"
#include "section/bar_layouts.hpp"

namespace quarn {

namespace {

PileSection& S = Sections;

// Catalogue diameters and areas of types 0 to 5 are in inches; SI runs
// scale them to metres.

// Strand moduli of the catalogue: ksi in US customary runs, kPa in SI.
constexpr double kSevenWireEsKsi = 28000.0;
constexpr double kSevenWireEsKPa = 193053204.0;
constexpr double kBarEsKsi = 29000.0;
constexpr double kBarEsKPa = 199947761.3;

struct StrandSize {
    double diameter;  // in
    double area;      // in^2
};

// Types 0 to 4: ultimate stress (psi) and the sizes by size code.
struct StrandType {
    double ultimate;
    bool seven_wire;  // modulus of seven-wire strand, else of bars
    int num_sizes;
    StrandSize sizes[8];
};

constexpr StrandType kStrandTypes[] = {
    {250000.0, true, 7,  // PCI 250
     {{0.34, 0.058}, {0.25, 0.036}, {0.3125, 0.058}, {0.375, 0.08}, {0.4375, 0.108},
      {0.5, 0.144}, {0.6, 0.216}}},
    {270000.0, true, 8,  // PCI 270
     {{0.34, 0.058}, {0.375, 0.085}, {0.4375, 0.115}, {0.5, 0.153}, {0.5, 0.167},
      {0.5625, 0.192}, {0.6, 0.217}, {0.7, 0.294}}},
    {300000.0, true, 5,  // PCI 300
     {{0.375, 0.085}, {0.438, 0.115}, {0.5, 0.153}, {0.5, 0.167}, {0.6, 0.217}}},
    {145000.0, false, 6,  // smooth 145 ksi bars
     {{0.75, 0.442}, {0.875, 0.601}, {1.0, 0.785}, {1.125, 0.994}, {1.25, 1.227},
      {1.375, 1.485}}},
    {160000.0, false, 6,  // smooth 160 ksi bars
     {{0.75, 0.442}, {0.875, 0.601}, {1.0, 0.785}, {1.125, 0.994}, {1.25, 1.227},
      {1.375, 1.485}}},
};

// Type 5, deformed bars: the ultimate stress (psi) goes with the size.
struct DeformedBar {
    double ultimate;
    StrandSize size;
};
constexpr DeformedBar kDeformedBars[] = {
    {157000.0, {0.625, 0.28}}, {150000.0, {1.0, 0.85}},  {160000.0, {1.0, 0.85}},
    {150000.0, {1.25, 1.25}},  {160000.0, {1.25, 1.25}}, {150000.0, {1.375, 1.58}},
};

constexpr int kDeformedBarType = 5;
constexpr int kCableType = 6;

template <class T, int N>
constexpr int Count(const T (&)[N]) {
    return N;
}

void Raise_Strand_Count_Error(const std::function<void(OutputUnit&)>& problem) {
    Raise_Input_Error(kInputErrorBarCount, [&](OutputUnit& u) {
        problem(u);
        u.Line("Solution: Give the section from 4 to ", I0(kMaxSectionStrands),
               " strands when the program places them on a square, up to ",
               I0(kMaxSectionStrands), " otherwise.");
    });
}

bool Strand_Count_Fits(int s, int n) {
    if (n >= 0 && n <= kMaxSectionStrands) return true;
    Raise_Strand_Count_Error([&](OutputUnit& u) {
        u.Line("Problem:  Section ", I0(s), " is given ", I0(n), " prestressing strands.");
        u.Line("          A section may have from 0 to ", I0(kMaxSectionStrands), " strands.");
    });
    return false;
}

// Strands placed by the program: type, size, count, force and loss, cover
// and layout, then the catalogue values of every strand and the positions.
// On a circle a count outside 1 to 300 is the layout's own runtime error
// 42; only a count it accepts beyond the table of strand size codes is
// input error 91, once the layout has run. The other layouts raise no error
// on counts, so those counts are judged before anything is stored.
void Read_Autopositioned_Strands(int s) {
    S.b_Sect_Autoposition_Strands(s) = true;
    int& type = S.i_Sect_Strand_Size(1, s);
    int& size = S.i_Sect_Strand_Size(2, s);
    int n = 0;
    if (!Read_Value(type) || !Read_Value(size) || !Read_Value(n)) return;
    if (!Read_Value(S.Sect_Strand_Props(1, s)) || !Read_Value(S.Sect_Strand_Props(2, s)) ||
        !Read_Value(S.Sect_Strand_Cover(s)) || !Read_Value(S.i_Sect_Strand_Layout(s)))
        return;
    SI_Scale(S.Sect_Strand_Cover(s), kMillimetresPerMetre);

    const int layout = S.i_Sect_Strand_Layout(s);
    const bool circle = layout == 0;
    if (!circle && !Strand_Count_Fits(s, n)) return;
    // The square layouts space a row's strands by its count less one, and
    // a row holds a quarter of the strands and one more.
    if ((layout == 1 || layout == 2) && n < 4) {
        Raise_Strand_Count_Error([&](OutputUnit& u) {
            u.Line("Problem:  Section ", I0(s), " has ", I0(n),
                   " strands placed on the perimeter of a square.");
            u.Line("          Strands on a square need at least 4 strands, one per corner.");
        });
        return;
    }

    const int rows = std::clamp(n, 0, kMaxSectionStrands);
    S.Num_Sect_Strands(s) = rows;
    for (int k = 1; k <= rows; ++k) {
        S.i_Sect_Strand_Size_Code(k, s) = size;
        Set_Strand_Properties(k, type, size);
    }
    S.Sect_Strand_Work(1, s) = S.Sect_BarTab_Diameter(1, s);
    S.Sect_Strand_Work(2, s) = S.Sect_BarTab_Area(1, s);

    const BarColumn x = Bar_Column(S.Sect_BarTab_X, s);
    const BarColumn y = Bar_Column(S.Sect_BarTab_Y, s);
    bool ok = false;
    switch (layout) {
    case 0:
        Compute_Circular_Rebar_Layout(x, y, S.Sect_Diameter(s), S.Sect_Strand_Cover(s),
                                      S.Sect_Strand_Work(1, s), n, 1, ok);
        if (ok && !Failed()) Strand_Count_Fits(s, n);
        break;
    case 1:
        Compute_Square_Strand_Layout_A(x, y, S.Sect_Diameter(s), S.Sect_Strand_Cover(s),
                                       S.Sect_Strand_Work(1, s), n, ok);
        break;
    case 2:
        Compute_Square_Strand_Layout_B(x, y, S.Sect_Diameter(s), S.Sect_Strand_Cover(s),
                                       S.Sect_Strand_Work(1, s), n, ok);
        break;
    default:  // no positions are computed
        break;
    }
}

// One row per strand: a row number, its size code and its position.
void Read_Manual_Strands(int s) {
    S.b_Sect_Autoposition_Strands(s) = false;
    int& type = S.i_Sect_Strand_Size(1, s);
    int n = 0;
    if (!Read_Value(type) || !Read_Value(n)) return;
    if (!Strand_Count_Fits(s, n)) return;
    S.Num_Sect_Strands(s) = n;
    if (!Read_Value(S.Sect_Strand_Props(1, s)) || !Read_Value(S.Sect_Strand_Props(2, s))) return;
    for (int k = 1; k <= n; ++k) {
        int row = 0;
        if (!Read_List(row, S.i_Sect_Strand_Size_Code(k, s), S.Sect_BarTab_X(k, s),
                       S.Sect_BarTab_Y(k, s)))
            return;
        SI_Scale(S.Sect_BarTab_X(k, s), kMillimetresPerMetre);
        SI_Scale(S.Sect_BarTab_Y(k, s), kMillimetresPerMetre);
        Set_Strand_Properties(k, type, S.i_Sect_Strand_Size_Code(k, s));
        if (row != k) {
            Unit6.Line("INPUT ERROR - Input lines out-of-order for strand no. ");
            Stop_On_Input_Error(kInputErrorUnrecognizedOption);
            return;
        }
    }
}

} // namespace

void Set_Strand_Properties(int k, int type, int size) {
    const int s = Err.i_Section;
    const bool si = SI_Section_Input();
    double& diameter = S.Sect_BarTab_Diameter(k, s);
    double& area = S.Sect_BarTab_Area(k, s);

    if (type >= 0 && type < Count(kStrandTypes)) {
        const StrandType& t = kStrandTypes[type];
        S.Sect_Strand_Value(s) = t.ultimate;
        S.Sect_Rebar_Es(s) = t.seven_wire ? (si ? kSevenWireEsKPa : kSevenWireEsKsi)
                                          : (si ? kBarEsKPa : kBarEsKsi);
        if (size >= 0 && size < t.num_sizes) {
            diameter = t.sizes[size].diameter;
            area = t.sizes[size].area;
        }
    } else if (type == kDeformedBarType) {
        S.Sect_Rebar_Es(s) = si ? kBarEsKPa : kBarEsKsi;
        if (size >= 0 && size < Count(kDeformedBars)) {
            S.Sect_Strand_Value(s) = kDeformedBars[size].ultimate;
            diameter = kDeformedBars[size].size.diameter;
            area = kDeformedBars[size].size.area;
        }
    } else if (type == kCableType) {
        if (Is_Cable_Size(size)) {
            const CableSize& c = Cable_Size(size);
            S.Sect_Strand_Value(s) = si ? c.fu_kpa : c.fu_psi;
            S.Sect_Rebar_Es(s) = si ? c.ef_kpa : c.ef_ksi;
            diameter = si ? c.d_m : c.d_in;
            area = si ? c.a_m2 : c.a_in2;
        }
    }
    // The cable's SI row is in metres already; every other type code,
    // unknown ones too, has its row scaled, whatever it holds.
    if (si && type != kCableType) {
        diameter *= kMetresPerInch;
        area *= kSquareMetresPerSquareInch;
    }
}

void Read_Prestressing_Strand_Data() {
    const int s = Err.i_Section;
    Unit8.Line("Reading prestressing strand data for Section ", I0(s));
    std::string line;
    if (!Read_Option_Line(line)) return;
    if (Is_Line(line, "Autoposition strands")) {
        Read_Autopositioned_Strands(s);
    } else if (Is_Line(line, "Manually-positioned strands")) {
        Read_Manual_Strands(s);
    } else {
        // No strand has been read yet; the number printed is 0.
        Unit6.Line("INPUT ERROR - Unrecognized input for strand no. ", I0(0));
        Stop_On_Input_Error(kInputErrorUnrecognizedOption);
    }
}

} // namespace quarn
