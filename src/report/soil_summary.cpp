// "Summary of Input Soil Properties": two rows per layer (its top and its
// bottom) with the model, depths and unit weights, and an optional column
// for each property that at least one layer's model uses. Values as read,
// before the unit conversion.
#include <string>
#include <string_view>

#include "common/fixed_text.hpp"
#include "common/model_keys.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/report_primitives.hpp"
#include "common/soil_tables.hpp"
#include "common/unit_constants.hpp"
#include "report/soil_echo.hpp"

namespace quarn {

namespace {

constexpr int kNumModelNames = 17;  // models with a "Soil Type" cell

constexpr const char* kHeading1[kNumModelNames] = {
    "       Soft        ", "     Soft Clay     ", "    Stiff Clay     ", "    Stiff Clay     ",
    "  Stiff Clay w/o   ", "       Sand        ", "       API         ", "     Liquefied     ",
    "     Liq. Sand     ", "       Weak        ", "    Strong Rock    ", "     Piedmont      ",
    "      Massive      ", "       Loess       ", "     Cemented      ", "      Elastic      ",
    "     User Input    ",
};

constexpr const char* kHeading2[kNumModelNames] = {
    "       Clay        ", "with User-defined J", "  with Free Water  ", "  w/o Free Water   ",
    "Free Water, using k", "  (Reese, et al.)  ", "       Sand        ", "       Sand        ",
    "    Hybrid Model   ", "       Rock        ", " (Vuggy Limestone) ", "   Residual Soil   ",
    "       Rock        ", "                   ", "       Silt        ", "      Subgrade     ",
    "     p-y Curves    ",
};

constexpr const char* kLongNames[kNumModelNames] = {
    "            Soft Clay             ", "  Soft Clay with User-defined J   ",
    "    Stiff Clay with Free Water    ", "    Stiff Clay w/o Free Water     ",
    "Stiff Clay w/o Free Water, using k", "       Sand (Reese, et al.)       ",
    "             API Sand             ", "          Liquefied Sand          ",
    "    Liquefied Sand Hybrid Model   ", "            Weak Rock             ",
    "         Vuggy Limestone          ", "        Piedmont Residual         ",
    "           Massive Rock           ", "              Loess               ",
    "          Cemented Silt           ", "         Elastic Subgrade         ",
    "      User Input p-y Curves       ",
};

// The entry of `code` in a table of the first 17 models, or blanks of
// `width` for a code that has none.
void Write_Model_Text(const char* const (&table)[kNumModelNames], int code, std::size_t width) {
    if (code >= 1 && code <= kNumModelNames) Unit6.Put(Padded(table[code - 1], width));
    else Unit6.Put(std::string(width, ' '));
}

constexpr const char* kDash = "    --    ";
constexpr const char* kDefault = "  default ";
constexpr const char* kGap = "   ";

bool Is_One_Of(std::string_view key, std::initializer_list<std::string_view> keys) {
    for (std::string_view k : keys)
        if (key == k) return true;
    return false;
}

struct SummaryColumn {
    const char* head1;
    const char* head2;
    const char* units_us;
    const char* units_si;
    std::initializer_list<std::string_view> keys;
};

// Columns 1 to 15 in table order; 10 and 11 share one cell of 23
// characters.
const SummaryColumn kColumns[] = {
    {" Undrained", " Cohesion ", "    psf   ", "    kPa   ",
     {"SoftClay", "StfClyBW", "StfClyAW", "StfClyAK", "Cem Silt", "SoftClyJ", "HyLiqSnd"}},
    {" Angle of ", " Friction ", "    deg.  ", "   deg.   ", {"Sand", "API Sand", "Cem Silt"}},
    {" Uniaxial ", "    qu    ", "    psi   ", "    kPa   ", {"Vuggy LS", "WeakRock", "MassRock"}},
    {"          ", "   RQD %  ", "          ", "          ", {"WeakRock"}},
    {"    E50   ", "    or    ", "    krm   ", "    krm   ",
     {"SoftClay", "StfClyBW", "StfClyAW", "StfClyAK", "Cem Silt", "WeakRock", "HyLiqSnd"}},
    {"          ", "     J    ", "  Factor  ", "  Factor  ", {"SoftClyJ"}},
    {"          ", "    kpy   ", "    pci   ", "   kN/m3  ",
     {"Sand", "API Sand", "StfClyBW", "StfClyAK", "Cem Silt"}},
    {" Rock Mass", "  Modulus ", "    psi   ", "    kPa   ", {"WeakRock", "MassRock"}},
    {" Geologic ", " Strength ", "   Index  ", "   Index  ", {"MassRock"}},
    {"  In-situ ", "   Test   ", "   Type   ", "   Type   ", {"Piedmont", "KS Loess", "HyLiqSnd"}},
    {"  In-situ ", "   Test   ", " Property ", " Property ", {"Piedmont", "KS Loess", "HyLiqSnd"}},
    {"  Elastic ", " Subgrade ", " Mod. pci ", "Mod. kN/m3", {"Elast SG"}},
    {" Int. Rock", "  Modulus ", "    psi   ", "    kPa   ", {"MassRock"}},
    {"Hoek-Brown", " Material ", " Index, mi", " Index, mi", {"MassRock"}},
    {"          ", " Poisson's", "   Ratio  ", "   Ratio  ", {"MassRock"}},
};

constexpr int kNumColumns = int(sizeof kColumns / sizeof kColumns[0]);
static_assert(kNumColumns == 15);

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

// The cell of column c (1..15, not 11) of layer L in row r (2L-1 or 2L).
void Write_Cell(int c, int L, int r, std::string_view key) {
    const SoilStrengthTable& S = Strength;
    const bool top = r == 2 * L - 1;
    switch (c) {
    case 1:
        if (Is_One_Of(key, kColumns[0].keys)) Number_Cell(S.LayerCohesion(r));
        else Text_Cell(kDash);
        break;
    case 2:
        if (Is_One_Of(key, kColumns[1].keys)) Number_Cell(S.LayerFrictionAngle(r));
        else Text_Cell(kDash);
        break;
    case 3:
        if (key == "MassRock") Number_Cell(S.LayerRockUCS(r));
        else if (key == "Vuggy LS" || key == "WeakRock") Number_Cell(S.LayerCohesion(r));
        else Text_Cell(kDash);
        break;
    case 4:
        if (key == "WeakRock") Number_Cell(S.LayerRQD(r));
        else Text_Cell(kDash);
        break;
    case 5:
        if (key == "WeakRock") Number_Cell(S.LayerKrm(r));
        else if (Is_One_Of(key, kColumns[4].keys)) Number_Or_Default(S.LayerEpsilon50(r));
        else Text_Cell(kDash);
        break;
    case 6:
        if (key == "SoftClyJ") Number_Cell(S.LayerJFactor(r));
        else Text_Cell(kDash);
        break;
    case 7:
        if (Is_One_Of(key, kColumns[6].keys))
            Number_Or_Default(top ? Layers.LayerSubgradeKTop(L) : Layers.LayerSubgradeKBottom(L));
        else Text_Cell(kDash);
        break;
    case 8:
        if (key == "WeakRock") {
            Number_Or_Default(top ? Layers.LayerSubgradeKTop(L) : Layers.LayerSubgradeKBottom(L));
        } else if (key == "MassRock") {
            // An input rock mass modulus is one value for the layer.
            if (S.LayerRockMassModulus(2 * L - 1) > 0.0) {
                if (top) Number_Cell(S.LayerRockMassModulus(r));
                else Text_Cell("          ");
            } else {
                Text_Cell(top ? "Internally" : " Computed ");
            }
        } else {
            Text_Cell(kDash);
        }
        break;
    case 9:
        if (key == "MassRock") Number_Cell(S.LayerGSI(r));
        else Text_Cell(kDash);
        break;
    case 10:
        if (key == "Piedmont") {
            switch (S.i_LayerFieldTestType(r)) {
            case 1: Test_Cell("    SPT      ", S.LayerSPT(r)); break;
            case 2: Test_Cell("    CPT      ", S.LayerConeTip(r)); break;
            case 3: Test_Cell("    DMT      ", S.LayerDilatometerModulus(r)); break;
            case 4: Test_Cell("    PMT      ", S.LayerPressuremeterModulus(r)); break;
            default: Unit6.Put(kGap); break;  // no test: the cells after move left
            }
        } else if (key == "KS Loess") {
            Test_Cell("    CPT      ", S.LayerConeTip(r));
        } else if (key == "HyLiqSnd") {
            Test_Cell(" (N1)60-cs   ", S.LayerSPT(r));
        } else {
            Unit6.Put(kDash, kGap);
            Text_Cell(kDash);
        }
        break;
    case 12:
        if (key == "Elast SG") Number_Cell(S.LayerElasticSubgrade(r));
        else Text_Cell(kDash);
        break;
    case 13: Number_Cell(S.LayerIntactModulus(r)); break;
    case 14: Number_Cell(S.LayerHoekBrownMi(r)); break;
    case 15: Number_Cell(S.LayerPoissonRatio(r)); break;
    default: break;
    }
}

} // namespace

void Write_String10(std::string_view text) { Unit6.Put(Padded(text, 10)); }

void Write_Soil_Model_Heading_1(int code) { Write_Model_Text(kHeading1, code, 19); }
void Write_Soil_Model_Heading_2(int code) { Write_Model_Text(kHeading2, code, 19); }
void Write_Soil_Model_Name(int code) { Write_Model_Text(kLongNames, code, 34); }

void Write_Soil_Property_Summary() {
    const int n = Layers.i_Number_of_Layers;
    bool present[kNumColumns + 1] = {};
    for (int L = 1; L <= n; ++L) {
        const std::string_view key = Soil_Layer_Key(L);
        for (int c = 1; c <= kNumColumns; ++c)
            if (Is_One_Of(key, kColumns[c - 1].keys)) present[c] = true;
    }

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
        const std::string_view key = Soil_Layer_Key(L);
        const int code = Layers.i_SoilLayer_py_Type(L);
        for (int r : {2 * L - 1, 2 * L}) {
            const bool top = r == 2 * L - 1;
            if (top) {
                Write_Integer_In_Width(L, 3);
                Write_PY_Row_Prefix(5);
                Write_Soil_Model_Heading_1(code);
            } else {
                Write_PY_Row_Prefix(8);
                Write_Soil_Model_Heading_2(code);
            }
            Unit6.Put(kGap);
            Write_Real_In_Width(top ? Layers.XLayerTop(L) : Layers.XLayerBottom(L), 10);
            Unit6.Put(kGap);
            Write_Real_In_Width(Strength.LayerUnitWeight(r), 10);
            Unit6.Put(kGap);
            for (int c = 1; c <= kNumColumns; ++c)
                if (present[c] && c != 11) Write_Cell(c, L, r, key);
            Write_Blank_Line();
        }
    }
}

} // namespace quarn
