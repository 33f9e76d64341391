// "Summary of Input Soil Properties": two rows per layer (its top and its
// bottom) with the model, depths and unit weights, and an optional column
// for each property that at least one layer's model uses. Values as read,
// before the unit conversion.
#include <string>

#include "common/fixed_text.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/report_primitives.hpp"
#include "common/soil_tables.hpp"
#include "common/unit_constants.hpp"
#include "report/soil_echo.hpp"
#include "report/soil_model_echo.hpp"

namespace quarn {

namespace {

constexpr const char* kDash = "    --    ";
constexpr const char* kDefault = "  default ";
constexpr const char* kGap = "   ";

// What a column shows in the rows of a layer whose model has no cell in it.
enum class Absent {
    Dash,       // "--"
    DashPair,   // "--" in both halves of the in-situ test cell
    Value,      // the column's value all the same
};

struct SummaryColumn {
    const char* head1;
    const char* head2;
    const char* units_us;
    const char* units_si;
    Absent absent = Absent::Dash;
    SummaryCell value = SummaryCell::End;  // the value of Absent::Value
};

// Columns 1 to 15 in table order; 10 and 11 share one cell of 23
// characters.
constexpr SummaryColumn kColumns[] = {
    {" Undrained", " Cohesion ", "    psf   ", "    kPa   "},
    {" Angle of ", " Friction ", "    deg.  ", "   deg.   "},
    {" Uniaxial ", "    qu    ", "    psi   ", "    kPa   "},
    {"          ", "   RQD %  ", "          ", "          "},
    {"    E50   ", "    or    ", "    krm   ", "    krm   "},
    {"          ", "     J    ", "  Factor  ", "  Factor  "},
    {"          ", "    kpy   ", "    pci   ", "   kN/m3  "},
    {" Rock Mass", "  Modulus ", "    psi   ", "    kPa   "},
    {" Geologic ", " Strength ", "   Index  ", "   Index  "},
    {"  In-situ ", "   Test   ", "   Type   ", "   Type   ", Absent::DashPair},
    {"  In-situ ", "   Test   ", " Property ", " Property "},
    {"  Elastic ", " Subgrade ", " Mod. pci ", "Mod. kN/m3"},
    {" Int. Rock", "  Modulus ", "    psi   ", "    kPa   ", Absent::Value, SummaryCell::IntactModulus},
    {"Hoek-Brown", " Material ", " Index, mi", " Index, mi", Absent::Value, SummaryCell::HoekBrownMi},
    {"          ", " Poisson's", "   Ratio  ", "   Ratio  ", Absent::Value, SummaryCell::PoissonRatio},
};

constexpr int kNumColumns = int(sizeof kColumns / sizeof kColumns[0]);
static_assert(kNumColumns == 15);
constexpr int kTestColumn = 10;      // writes the cell of column 11 too
constexpr int kTestValueColumn = 11;

// The column of a cell.
int Column_Of(SummaryCell cell) {
    switch (cell) {
    case SummaryCell::End: return 0;
    case SummaryCell::Cohesion: return 1;
    case SummaryCell::FrictionAngle: return 2;
    case SummaryCell::RockUCS:
    case SummaryCell::RockStrengthFromCohesion: return 3;
    case SummaryCell::RQD: return 4;
    case SummaryCell::Krm:
    case SummaryCell::Epsilon50: return 5;
    case SummaryCell::JFactor: return 6;
    case SummaryCell::SubgradeK: return 7;
    case SummaryCell::RockMassFromSubgradeK:
    case SummaryCell::RockMassModulus: return 8;
    case SummaryCell::GSI: return 9;
    case SummaryCell::PiedmontTest:
    case SummaryCell::LoessConeTip:
    case SummaryCell::HybridBlowCount: return kTestColumn;
    case SummaryCell::ElasticSubgrade: return 12;
    case SummaryCell::IntactModulus: return 13;
    case SummaryCell::HoekBrownMi: return 14;
    case SummaryCell::PoissonRatio: return 15;
    }
    return 0;
}

// The cell of layer L's model in column c, or End.
SummaryCell Cell_In_Column(const SoilModelEcho* m, int c) {
    if (m == nullptr) return SummaryCell::End;
    for (const SummaryCell cell : m->cells) {
        if (cell == SummaryCell::End) break;
        if (Column_Of(cell) == c) return cell;
    }
    return SummaryCell::End;
}

void Number_Cell(double v) {
    Write_Real_In_Width(v, 10);
    Unit6.Put(kGap);
}

void Text_Cell(const char* text) { Unit6.Put(text, kGap); }

// A number, or "  default " for a value of exactly zero.
void Number_Or_Default(double v) {
    if (v == 0.0) Text_Cell(kDefault);
    else Number_Cell(v);
}

// The in-situ test type and its value: 13 characters and a number.
void Test_Cell(const char* type, double v) {
    Unit6.Put(type);
    Number_Cell(v);
}

// `cell` of layer L in row r (2L-1 or 2L).
void Write_Cell(SummaryCell cell, int L, int r) {
    const SoilStrengthTable& S = Strength;
    const bool top = r == 2 * L - 1;
    const double k = top ? Layers.LayerSubgradeKTop(L) : Layers.LayerSubgradeKBottom(L);
    switch (cell) {
    case SummaryCell::End: break;
    case SummaryCell::Cohesion:
    case SummaryCell::RockStrengthFromCohesion: Number_Cell(S.LayerCohesion(r)); break;
    case SummaryCell::FrictionAngle: Number_Cell(S.LayerFrictionAngle(r)); break;
    case SummaryCell::RockUCS: Number_Cell(S.LayerRockUCS(r)); break;
    case SummaryCell::RQD: Number_Cell(S.LayerRQD(r)); break;
    case SummaryCell::Krm: Number_Cell(S.LayerKrm(r)); break;
    case SummaryCell::Epsilon50: Number_Or_Default(S.LayerEpsilon50(r)); break;
    case SummaryCell::JFactor: Number_Cell(S.LayerJFactor(r)); break;
    case SummaryCell::SubgradeK:
    case SummaryCell::RockMassFromSubgradeK: Number_Or_Default(k); break;
    case SummaryCell::RockMassModulus:
        // An input rock mass modulus is one value for the layer.
        if (S.LayerRockMassModulus(2 * L - 1) > 0.0) {
            if (top) Number_Cell(S.LayerRockMassModulus(r));
            else Text_Cell("          ");
        } else {
            Text_Cell(top ? "Internally" : " Computed ");
        }
        break;
    case SummaryCell::GSI: Number_Cell(S.LayerGSI(r)); break;
    case SummaryCell::PiedmontTest:
        switch (S.i_LayerFieldTestType(r)) {
        case 1: Test_Cell("    SPT      ", S.LayerSPT(r)); break;
        case 2: Test_Cell("    CPT      ", S.LayerConeTip(r)); break;
        case 3: Test_Cell("    DMT      ", S.LayerDilatometerModulus(r)); break;
        case 4: Test_Cell("    PMT      ", S.LayerPressuremeterModulus(r)); break;
        default: Unit6.Put(kGap); break;  // no test: the cells after move left
        }
        break;
    case SummaryCell::LoessConeTip: Test_Cell("    CPT      ", S.LayerConeTip(r)); break;
    case SummaryCell::HybridBlowCount: Test_Cell(" (N1)60-cs   ", S.LayerSPT(r)); break;
    case SummaryCell::ElasticSubgrade: Number_Cell(S.LayerElasticSubgrade(r)); break;
    case SummaryCell::IntactModulus: Number_Cell(S.LayerIntactModulus(r)); break;
    case SummaryCell::HoekBrownMi: Number_Cell(S.LayerHoekBrownMi(r)); break;
    case SummaryCell::PoissonRatio: Number_Cell(S.LayerPoissonRatio(r)); break;
    }
}

// Column c (1..15, not 11) of layer L in row r.
void Write_Column(int c, int L, int r, const SoilModelEcho* m) {
    const SummaryCell cell = Cell_In_Column(m, c);
    if (cell != SummaryCell::End) {
        Write_Cell(cell, L, r);
        return;
    }
    const SummaryColumn& col = kColumns[c - 1];
    switch (col.absent) {
    case Absent::Dash: Text_Cell(kDash); break;
    case Absent::DashPair:
        Unit6.Put(kDash, kGap);
        Text_Cell(kDash);
        break;
    case Absent::Value: Write_Cell(col.value, L, r); break;
    }
}

// Line 1 or 2 of the "Soil Type" cell of model echo m, 19 characters.
void Write_Soil_Type(const SoilModelEcho* m, bool first) {
    const char* text = m == nullptr ? nullptr : first ? m->type_1 : m->type_2;
    Unit6.Put(text == nullptr ? std::string(19, ' ') : Padded(text, 19));
}

} // namespace

void Write_Soil_Property_Summary() {
    const int n = Layers.i_Number_of_Layers;
    bool present[kNumColumns + 1] = {};
    for (int L = 1; L <= n; ++L) {
        const SoilModelEcho* m = Layer_Model_Echo(L);
        for (int c = 1; c <= kNumColumns; ++c)
            if (Cell_In_Column(m, c) != SummaryCell::End) present[c] = true;
    }
    present[kTestValueColumn] = present[kTestColumn];

    const bool us = US_Run();
    if (us || SI_Run()) {
        Unit6.End_Line();
        Unit6.End_Line();
        Unit6.Line(std::string(80, '-'));
        Unit6.Line(T(25), "Summary of Input Soil Properties");
        Unit6.Line(std::string(80, '-'));
        Unit6.End_Line();
        Unit6.Put("Layer         Soil Type          Layer      Effective   ");
        for (int c = 1; c <= kNumColumns; ++c)
            if (present[c]) Unit6.Put(kColumns[c - 1].head1, kGap);
        Unit6.End_Line();
        Unit6.Put("Layer           Name             Depth       Unit Wt.   ");
        for (int c = 1; c <= kNumColumns; ++c)
            if (present[c]) Unit6.Put(kColumns[c - 1].head2, kGap);
        Unit6.End_Line();
        Unit6.Put(us ? " Num.     (p-y Curve Type)        ft           pcf      "
                     : " Num.     (p-y Curve Type)         m          kN/m3     ");
        for (int c = 1; c <= kNumColumns; ++c)
            if (present[c]) Unit6.Put(us ? kColumns[c - 1].units_us : kColumns[c - 1].units_si, kGap);
        Unit6.End_Line();
        Unit6.Put("-----   -------------------   ----------   ----------   ");
        for (int c = 1; c <= kNumColumns; ++c)
            if (present[c]) Unit6.Put("----------", kGap);
        Unit6.End_Line();
    }

    for (int L = 1; L <= n; ++L) {
        const SoilModelEcho* m = Layer_Model_Echo(L);
        for (int r : {2 * L - 1, 2 * L}) {
            const bool top = r == 2 * L - 1;
            if (top) {
                Write_Integer_In_Width(L, 3);
                Write_PY_Row_Prefix(5);
                Write_Soil_Type(m, true);
            } else {
                Write_PY_Row_Prefix(8);
                Write_Soil_Type(m, false);
            }
            Unit6.Put(kGap);
            Write_Real_In_Width(top ? Layers.XLayerTop(L) : Layers.XLayerBottom(L), 10);
            Unit6.Put(kGap);
            Write_Real_In_Width(Strength.LayerUnitWeight(r), 10);
            Unit6.Put(kGap);
            for (int c = 1; c <= kNumColumns; ++c)
                if (present[c] && c != kTestValueColumn) Write_Column(c, L, r, m);
            Write_Blank_Line();
        }
    }
}

} // namespace quarn
