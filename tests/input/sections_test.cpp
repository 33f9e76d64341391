// The SECTIONS body: the records of every section type and the members and
// property rows they fill, in both unit systems; the section count, order
// and the clearing of each record; the input errors of the counts the
// tables have no room for. Expected values are the fixtures' numbers, or
// hand computations from them written out beside the check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/error_state.hpp"
#include "common/global_tables.hpp"
#include "common/model_keys.hpp"
#include "common/mphi_tables.hpp"
#include "common/option_block.hpp"
#include "common/pile_sections.hpp"
#include "input/input_file.hpp"
#include "input/section_input.hpp"
#include "input/section_readers.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

// Checks the reader of the SECTIONS body by writing a body to a temporary file, opening it as the
// input unit, running Read_Section_Data and comparing the global section and property tables with
// fixture numbers or hand computations. Fresh_Call resets the tables before a reading, so
// Read_Fresh gives each case a clean start, while Read_Body keeps whatever an earlier reading
// left, which the clearing checks depend on. Each reading also keeps the report lines, the runtime
// message lines and the first record the reader left unread. Table-driven cases for every section
// type, every input error and every layout error run through one loop apiece, and a last group
// feeds whole inputs to Run_Input.
constexpr int kUS = 1;
// Stored in Opt.IUNITS by Fresh_Call; the cases read with it expect lengths given in millimetres
// to reach the tables in metres, such as 900 becoming 0.9.
constexpr int kSI = 2;
// Used to recompute bar and strand angles and the pipe and circle properties the hand checks
// compare against.
constexpr double kPi = 3.141592653589793;

// What one reading leaves behind, so a check can look at the tables, the two outputs and the
// stopping point together.
struct BodyRun {
    // Lines captured from the report while the reader ran; the error checks look for boxes and the
    // stop line here.
    std::vector<std::string> report;
    // Progress lines, and for some errors a copy of the box, captured through the pointer handed
    // to Capture_Report.
    std::vector<std::string> messages;
    std::string next;  // the record after those the reader took, "<end>" at the end
};

// Every fresh reading goes through here: the tables are reset, the model keys filled again and the
// unit system set before any record is read.
void Fresh_Call(int units) {
    Reset_Global_Tables();
    Fill_Model_Keys();
    Opt.IUNITS = units;
}

// Reads `body` (the records after the SECTIONS line) with the reader,
// keeping the tables as they stand.
BodyRun Read_Body(const std::string& body) {
    // The body file exists only for this call; the unit is closed before dir goes out of scope at
    // the return.
    TempDir dir;
    Write_File(dir.path() / "body.txt", body);
    BodyRun out;
    // If the file cannot be opened the returned BodyRun is empty, so next is an empty string
    // rather than "<end>", and the case fails at once.
    if (!Unit5.Open((dir.path() / "body.txt").string())) {
        ADD_FAILURE() << "cannot open the body";
        return out;
    }
    // The reader runs with the report captured; whatever it leaves in the message file lands in
    // out.messages.
    out.report = Capture_Report([] { Read_Section_Data(); }, false, &out.messages);
    std::string_view rec;
    // The record read right after the reader returns shows how far it got: "NEXT" after a body
    // read whole, the record where it stopped after an error, or "<end>" when nothing is left.
    out.next = Unit5.Next_Record(rec) ? std::string(rec) : "<end>";
    Unit5.Close();
    return out;
}

// A clean reading: tables reset and units set first, then the body read.
BodyRun Read_Fresh(const std::string& body, int units) {
    Fresh_Call(units);
    return Read_Body(body);
}

// A value of the tables and the value a hand check gives it.
struct Field {
    std::string name;
    double got;
    double want;
    double tol = 0.0;  // 0: exactly
};

// A tolerance of 0 means exact equality, so values copied straight from records and integer counts
// turned into doubles must match bit for bit, while computed geometry passes its own tolerance.
void Check(const std::vector<Field>& fields) {
    for (const Field& f : fields) {
        if (f.tol == 0.0) {
            EXPECT_EQ(f.got, f.want) << f.name;
        } else {
            EXPECT_NEAR(f.got, f.want, f.tol) << f.name;
        }
    }
}

// A reference to the global Sections record, so every S. accessor reads the table the reader just
// filled, not a copy.
PileSection& S = Sections;

// Rows 1 and 2 of the property table, as width/inertia/modulus/area.
std::vector<Field> Rows(double w_top, double w_bot, double inertia = 0.0, double modulus = 0.0,
                        double area_top = 0.0, double area_bot = -1.0, double tol = 0.0) {
    // A negative area_bot, the default, makes the bottom row take the top area; callers pass -1.0
    // when they need to reach the tol argument after it.
    if (area_bot < 0.0) area_bot = area_top;
    // Width, inertia and area use tol, but the two modulus rows are always compared exactly; the
    // zero defaults fit concrete sections, whose rows carry only a width.
    return {{"width row 1", Props.PropPointDiameter(1), w_top, tol},
            {"width row 2", Props.PropPointDiameter(2), w_bot, tol},
            {"inertia row 1", Props.PropPointInertia(1), inertia, tol},
            {"inertia row 2", Props.PropPointInertia(2), inertia, tol},
            {"modulus row 1", Props.PropPointModulus(1), modulus},
            {"modulus row 2", Props.PropPointModulus(2), modulus},
            {"area row 1", Props.PropPointArea(1), area_top, tol},
            {"area row 2", Props.PropPointArea(2), area_bot, tol}};
}

// The left vector is taken by value and returned, so a chain of + appends to one growing list of
// fields.
std::vector<Field> operator+(std::vector<Field> a, const std::vector<Field>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Turns a flag into 1.0 or 0.0 so flags fit in the double-valued Field list and compare exactly.
double B(bool b) { return b ? 1.0 : 0.0; }

// Bar k of section 1 at (x, y).
std::vector<Field> Bar_At(int k, double x, double y) {
    // Bar k of section 1; the indices are 1-based and the second index 1 selects the section.
    const std::string n = "bar " + std::to_string(k);
    // Both coordinates get a tolerance of 1e-12 since they come from divisions and sines and
    // cosines, which also absorbs cos(pi/2) not being exactly zero.
    return {{n + " x", S.Sect_BarTab_X(k, 1), x, 1e-12}, {n + " y", S.Sect_BarTab_Y(k, 1), y, 1e-12}};
}

// Rows 1 to n of the diameter and area columns.
std::vector<Field> Bar_Sizes(int n, double d, double a) {
    std::vector<Field> f;
    for (int k = 1; k <= n; ++k) {
        // Every row from 1 to n must hold the one size given, which fits layouts of a single bar
        // size.
        f.push_back({"diameter " + std::to_string(k), S.Sect_BarTab_Diameter(k, 1), d});
        f.push_back({"area " + std::to_string(k), S.Sect_BarTab_Area(k, 1), a});
    }
    // Row n + 1 must still have diameter 0, showing the reader filled no more rows than its count.
    f.push_back({"diameter past the bars", S.Sect_BarTab_Diameter(n + 1, 1), 0.0});
    return f;
}

// One section type read from one fixture: the unit system, the type code and length the reader
// must store, the option readers it must report, and a lambda building the field list.
struct TypeCase {
    const char* fixture;
    int units;
    int type;
    double length;
    std::vector<std::string> progress;  // option readers after the section line, in order
    // A lambda, so the Field values, which are copied when the list is built, are taken only after
    // the reading has filled the tables.
    std::function<std::vector<Field>()> fields;
};

// The option readers in the order a confined section with rebar reports them; kBarsCased lacks the
// confined reader, kCore starts with the core reader, and kStrands has the strand reader in place
// of the rebar one.
const std::vector<std::string> kBarsConfined = {
    "concrete property data", "rebar property data", "confined property data",
    "elastoplastic property data", "adjust softening property data"};
const std::vector<std::string> kBarsCased = {"concrete property data", "rebar property data",
                                             "elastoplastic property data",
                                             "adjust softening property data"};
const std::vector<std::string> kCore = {"core property data", "concrete property data",
                                        "rebar property data", "elastoplastic property data",
                                        "adjust softening property data"};
const std::vector<std::string> kStrands = {"concrete property data", "prestressing strand data",
                                           "elastoplastic property data",
                                           "adjust softening property data"};
// Steel sections report only the elastoplastic option reader.
const std::vector<std::string> kSteel = {"elastoplastic property data"};

// The cases are built anew on each call; the lambdas capture nothing and read the global S and
// Props only when called.
std::vector<TypeCase> Type_Cases() {
    return {
        {"type00_rectangular_concrete.txt", kUS, 0, 10.0, kBarsConfined, [] {
             // Rectangle of 36 wide by 24 deep, cover 2, bar 1: half extents
             // w = 35/2 - 2 = 15.5 and h = 23/2 - 2 = 9.5; 4 bundles a row,
             // 3 rows, the middle row only at its ends.
             const double sx = 31.0 / 3.0;
             // Bars 1 to 4 run along the bottom, y = -9.5, at x steps of 31/3 = 10.333 from -15.5;
             // bars 5 and 6 are the middle row at its two ends with y 0; bars 7 to 10 the top row,
             // y = 9.5; 4 + 2 + 4 = 10 bars as the bundle count says. The rows carry only the
             // width 36.
             return std::vector<Field>{
                        {"shear", S.Sect_Shear_Capacity(1), 50000.0},
                        {"shear given", B(S.b_Sect_Shear_Given(1)), 1.0},
                        {"depth", S.Sect_Steel_Dim2(1), 24.0},
                        {"width", S.Sect_Steel_Dim1(1), 36.0},
                        {"diameter = width", S.Sect_Diameter(1), 36.0},
                        {"x top", S.Sect_X_Top(1), 0.0},
                        {"x bottom", S.Sect_X_Bottom(1), 10.0},
                        {"f'c", S.Sect_Fc(1), 4000.0},
                        {"aggregate", S.Sect_Aggregate_Size(1), 0.75},
                        {"default tensile", B(S.b_Sect_Default_Tensile(1)), 1.0},
                        {"input curve", B(S.b_Sect_Input_Concrete_Curve(1)), 0.0},
                        {"same as above", B(S.b_Sect_Rebar_Same_As_Above(1)), 0.0},
                        {"rectangular flag", B(S.b_Sect_Rebar_Flag1(1)), 1.0},
                        {"circle flag", B(S.b_Sect_Rebar_Flag2(1)), 0.0},
                        {"fy", S.Sect_Rebar_Fy(1), 60000.0},
                        {"es", S.Sect_Rebar_Es(1), 29000000.0},
                        {"bundles", double(S.i_Sect_Rebar_Layout_Ints(7, 1)), 10.0},
                        {"per bundle", double(S.i_Sect_Rebar_Layout_Ints(2, 1)), 1.0},
                        {"along width", double(S.i_Sect_Rebar_Layout_Ints(5, 1)), 4.0},
                        {"along depth", double(S.i_Sect_Rebar_Layout_Ints(6, 1)), 3.0},
                        {"bar diameter", S.Sect_Layout_Bar_Diameter(1), 1.0},
                        {"bar area", S.Sect_Bar_Area(1), 0.79},
                        {"clear cover", S.Sect_Layout_Clear_Cover(1), 2.0},
                        {"bars", double(S.Num_Sect_Bars(1)), 10.0},
                        {"confined", B(S.b_Sect_Confined(1)), 1.0},
                        {"conf int 1", double(S.i_Sect_Confinement_Ints(1, 1)), 1.0},
                        {"conf int 3", double(S.i_Sect_Confinement_Ints(3, 1)), 2.0},
                        {"conf int 4", double(S.i_Sect_Confinement_Ints(4, 1)), 2.0},
                        {"conf int 5", double(S.i_Sect_Confinement_Ints(5, 1)), 2.0},
                        {"conf yield", S.Sect_Confinement_Values(3, 1), 60000.0},
                        {"conf bar diameter", S.Sect_Confinement_Values(2, 1), 0.5},
                        {"conf bar area", S.Sect_Confinement_Values(1, 1), 0.2},
                        {"conf spacing", S.Sect_Confinement_Values(7, 1), 4.0},
                        {"hardening", B(S.b_Sect_Strain_Hardening(1)), 1.0},
                        {"fu/fy", S.Sect_Confinement_Values(4, 1), 1.5},
                        {"hardening strain", S.Sect_Confinement_Values(5, 1), 0.01},
                        {"ultimate strain", S.Sect_Confinement_Values(6, 1), 0.09},
                        {"elastoplastic", B(S.b_Sect_Compute_ElastoPlastic(1)), 1.0},
                        {"softening", B(S.b_Sect_Adjust_Softening(1)), 1.0}} +
                    Bar_Sizes(10, 1.0, 0.79) + Bar_At(1, -15.5, -9.5) + Bar_At(2, -15.5 + sx, -9.5) +
                    Bar_At(4, 15.5, -9.5) + Bar_At(5, -15.5, 0.0) + Bar_At(6, 15.5, 0.0) +
                    Bar_At(7, -15.5, 9.5) + Bar_At(10, 15.5, 9.5) + Rows(36.0, 36.0);
         }},
        {"type01_drilled_shaft.txt", kUS, 1, 30.0, kBarsConfined, [] {
             // Circle radius (36 - 1)/2 - 3 = 14.5; 8 bundles of 2, each bar
             // db/R = 1/14.5 radians apart; every y raised by the offset 1.5.
             const double R = 14.5, r = 1.0 / 14.5;
             // The fixture gives its own three-point concrete curve and a tensile strength of 500,
             // so the default-tensile and input-curve flags are the opposite of type 0's, and a
             // 1.5 offset follows the bar records.
             auto f = std::vector<Field>{
                 {"shear", S.Sect_Shear_Capacity(1), 0.0},
                 {"shear given", B(S.b_Sect_Shear_Given(1)), 0.0},
                 {"diameter", S.Sect_Diameter(1), 36.0},
                 {"x top (types 0, 11, 12 only)", S.Sect_X_Top(1), 0.0},
                 {"x bottom (types 0, 11, 12 only)", S.Sect_X_Bottom(1), 0.0},
                 {"tensile", S.Sect_Concrete_Tensile_Strength(1), 500.0},
                 {"default tensile", B(S.b_Sect_Default_Tensile(1)), 0.0},
                 {"input curve", B(S.b_Sect_Input_Concrete_Curve(1)), 1.0},
                 {"curve points", double(S.Num_Sect_Concrete_Curve_Points(1)), 3.0},
                 {"strain 2", S.Sect_Concrete_Curve_Strain(2, 1), 0.001},
                 {"stress 3", S.Sect_Concrete_Curve_Stress(3, 1), 4000.0},
                 {"same as above", B(S.b_Sect_Rebar_Same_As_Above(1)), 1.0},
                 {"circle flag", B(S.b_Sect_Rebar_Flag2(1)), 1.0},
                 {"bars", double(S.Num_Sect_Bars(1)), 16.0},
                 {"offset", S.Sect_Rebar_Last_Value(1), 1.5},
                 {"confined", B(S.b_Sect_Confined(1)), 0.0},
                 {"conf int 4 (circle: not read)", double(S.i_Sect_Confinement_Ints(4, 1)), 0.0},
                 {"conf spacing", S.Sect_Confinement_Values(7, 1), 6.0},
                 {"hardening", B(S.b_Sect_Strain_Hardening(1)), 0.0},
                 {"elastoplastic", B(S.b_Sect_Compute_ElastoPlastic(1)), 0.0},
                 {"softening", B(S.b_Sect_Adjust_Softening(1)), 0.0}};
             for (int i = 1; i <= 8; ++i) {
                 // Bundle i's centre angle: 0, 45, 90 degrees and so on round the circle.
                 const double th = (i - 1) * kPi / 4.0;
                 // The two bars of a bundle sit half a bar angle either side of its centre; for i
                 // = 1 the angle is ±0.0345 rad, giving x = 14.5 cos(0.0345) ≈ 14.491 and y = 1.5
                 // ± 0.4999, about 1.0001 and 1.9999.
                 f = f + Bar_At(2 * i - 1, R * std::cos(th - r / 2), R * std::sin(th - r / 2) + 1.5) +
                     Bar_At(2 * i, R * std::cos(th + r / 2), R * std::sin(th + r / 2) + 1.5);
             }
             // Bar_Sizes also checks that row 17 holds no bar, and the rows carry only the 36
             // width.
             return f + Bar_Sizes(16, 1.0, 0.79) + Rows(36.0, 36.0);
         }},
        {"type01_drilled_shaft_si.txt", kSI, 1, 9.0, kBarsConfined, [] {
             // Millimetres to metres: 900 -> 0.9, bar 25 -> 0.025, 491 mm2 ->
             // 0.000491, cover 75 -> 0.075; circle radius 0.4375 - 0.075.
             const double R = (0.9 - 0.025) / 2.0 - 0.075;
             // R = 0.4375 - 0.075 = 0.3625; the 12 bars lie 30 degrees apart from +x, so bar 1 is
             // at (R, 0), bar 4 at (0, R) and bar 7 at (-R, 0), with no offset on y. Forces and
             // stresses are checked in kN and kPa.
             return std::vector<Field>{
                        {"shear (kN)", S.Sect_Shear_Capacity(1), 500.0},
                        {"diameter", S.Sect_Diameter(1), 0.9},
                        {"f'c (kPa)", S.Sect_Fc(1), 30000.0},
                        {"aggregate", S.Sect_Aggregate_Size(1), 0.02},
                        {"fy (kPa)", S.Sect_Rebar_Fy(1), 420000.0},
                        {"bar diameter", S.Sect_Layout_Bar_Diameter(1), 0.025},
                        {"bar area", S.Sect_Bar_Area(1), 0.000491},
                        {"clear cover", S.Sect_Layout_Clear_Cover(1), 0.075},
                        {"bars", double(S.Num_Sect_Bars(1)), 12.0},
                        {"conf yield (kPa)", S.Sect_Confinement_Values(3, 1), 420000.0},
                        {"conf bar diameter", S.Sect_Confinement_Values(2, 1), 0.012},
                        {"conf bar area", S.Sect_Confinement_Values(1, 1), 0.000113},
                        {"conf spacing", S.Sect_Confinement_Values(7, 1), 0.1},
                        {"fu/fy", S.Sect_Confinement_Values(4, 1), 1.25}} +
                    Bar_Sizes(12, 0.025, 0.000491) + Bar_At(1, R, 0.0) + Bar_At(4, 0.0, R) +
                    Bar_At(7, -R, 0.0) + Rows(0.9, 0.9);
         }},
        {"type02_cased_shaft.txt", kUS, 2, 20.0, kBarsCased, [] {
             // Bars are given one by one, so neither layout flag is set and each row keeps its own
             // number and size: bar 3 is 1.128 in with area 1.0 while bar 1 has 0.79. The rows
             // carry the 48 casing diameter.
             return std::vector<Field>{
                        {"casing diameter", S.Sect_Diameter(1), 48.0},
                        {"casing wall", S.Sect_Wall_Thickness(1), 0.5},
                        {"casing fy", S.Sect_Steel_Prop1(1), 36000.0},
                        {"casing E", S.Sect_Steel_Prop2(1), 29000000.0},
                        {"bars", double(S.Num_Sect_Bars(1)), 3.0},
                        {"flags", B(S.b_Sect_Rebar_Flag1(1) || S.b_Sect_Rebar_Flag2(1)), 0.0},
                        {"bar number 3", double(S.i_Sect_Bar_Number(3, 1)), 3.0},
                        {"diameter 3", S.Sect_BarTab_Diameter(3, 1), 1.128},
                        {"area 3", S.Sect_BarTab_Area(3, 1), 1.0},
                        {"area 1", S.Sect_BarTab_Area(1, 1), 0.79}} +
                    Bar_At(1, 10.0, 0.0) + Bar_At(2, -10.0, 0.0) + Bar_At(3, 0.0, 10.0) +
                    Rows(48.0, 48.0);
         }},
        {"type03_cased_shaft_pipe_core.txt", kUS, 3, 25.0, kCore, [] {
             // The pipe core is stored with core type 0, filled, and no rebar, so the bar count is
             // 0; the rows carry the 60 in casing diameter, not the core's 24.
             return std::vector<Field>{
                        {"casing diameter", S.Sect_Diameter(1), 60.0},
                        {"core type", double(S.i_Sect_Core_Type(1)), 0.0},
                        {"core diameter", S.Sect_Core_Dim1(1), 24.0},
                        {"core wall", S.Sect_Core_Dim2(1), 1.0},
                        {"core fy", S.Sect_Core_Prop1(1), 36000.0},
                        {"core E", S.Sect_Core_Prop2(1), 29000000.0},
                        {"core filled", B(S.b_Sect_Core_Filled(1)), 1.0},
                        {"has pipe core", B(S.b_Sect_Has_Core(1)), 1.0},
                        {"f'c", S.Sect_Fc(1), 5000.0},
                        {"bars", double(S.Num_Sect_Bars(1)), 0.0}} +
                    Rows(60.0, 60.0);
         }},
        {"type04_steel_pipe.txt", kUS, 4, 40.0, kSteel, [] {
             // D 12, t 0.5: I = (12^4 - 11^4) pi/64 = 6095 pi/64 = 299.19 in4,
             // A = (144 - 121) pi/4 = 18.064 in2.
             return std::vector<Field>{
                        {"diameter", S.Sect_Diameter(1), 12.0},
                        {"wall", S.Sect_Wall_Thickness(1), 0.5},
                        {"fy", S.Sect_Steel_Prop1(1), 36000.0},
                        {"E", S.Sect_Steel_Prop2(1), 29000000.0}} +
                    Rows(12.0, 12.0, 299.19, 29000000.0, 18.064, -1.0, 0.005);
         }},
        {"type04_steel_pipe_si.txt", kSI, 4, 12.0, kSteel, [] {
             // D 0.61 m, t 0.0127 m: I = (D^4 - (D - 2t)^4) pi/64 = 1.0632550e-3 m4,
             // A = (D^2 - (D - 2t)^2) pi/4 = 2.3831211e-2 m2.
             return std::vector<Field>{
                        {"diameter", S.Sect_Diameter(1), 0.61},
                        {"wall", S.Sect_Wall_Thickness(1), 0.0127},
                        {"fy (kPa)", S.Sect_Steel_Prop1(1), 248000.0},
                        {"elastoplastic", B(S.b_Sect_Compute_ElastoPlastic(1)), 1.0}} +
                    Rows(0.61, 0.61, 1.0632550291842272e-3, 200000000.0, 2.3831210808262615e-2,
                         -1.0, 1e-15);
         }},
        {"type05_round_prestressed.txt", kUS, 5, 30.0, kStrands, [] {
             // PCI 270, size 3: 0.5 in, 0.153 in2; circle radius
             // (24 - 0.5)/2 - 3 = 8.75, one strand every 45 degrees.
             auto f = std::vector<Field>{
                 {"autoposition", B(S.b_Sect_Autoposition_Strands(1)), 1.0},
                 {"type", double(S.i_Sect_Strand_Size(1, 1)), 1.0},
                 {"size", double(S.i_Sect_Strand_Size(2, 1)), 3.0},
                 {"strands", double(S.Num_Sect_Strands(1)), 8.0},
                 {"force", S.Sect_Strand_Props(1, 1), 200000.0},
                 {"loss", S.Sect_Strand_Props(2, 1), 0.15},
                 {"cover", S.Sect_Strand_Cover(1), 3.0},
                 {"layout", double(S.i_Sect_Strand_Layout(1)), 0.0},
                 {"size code 8", double(S.i_Sect_Strand_Size_Code(8, 1)), 3.0},
                 {"fpu (psi)", S.Sect_Strand_Value(1), 270000.0},
                 {"Es (ksi)", S.Sect_Rebar_Es(1), 28000.0},
                 {"work diameter", S.Sect_Strand_Work(1, 1), 0.5},
                 {"work area", S.Sect_Strand_Work(2, 1), 0.153}};
             // One strand every 45 degrees from +x with no offset: strand 3 at (0, 8.75), strand 5
             // at (-8.75, 0).
             for (int k = 1; k <= 8; ++k) {
                 const double th = (k - 1) * kPi / 4.0;
                 f = f + Bar_At(k, 8.75 * std::cos(th), 8.75 * std::sin(th));
             }
             // Every strand takes the size-3 values, 0.5 in and 0.153 in2, and the rows carry the
             // 24 width only.
             return f + Bar_Sizes(8, 0.5, 0.153) + Rows(24.0, 24.0);
         }},
        {"type06_round_prestressed_void.txt", kUS, 6, 30.0, kStrands, [] {
             // Strands are not autopositioned: the 4 strands sit at radius 12 and each takes its
             // size from its own size code, so strand 1 (size 5) and strand 4 (size 6) differ,
             // while cover and the work values stay 0.
             return std::vector<Field>{
                        {"shear", S.Sect_Shear_Capacity(1), 15000.0},
                        {"diameter", S.Sect_Diameter(1), 36.0},
                        {"void", S.Sect_Void_Diameter(1), 18.0},
                        {"autoposition", B(S.b_Sect_Autoposition_Strands(1)), 0.0},
                        {"strands", double(S.Num_Sect_Strands(1)), 4.0},
                        {"fpu (psi)", S.Sect_Strand_Value(1), 250000.0},
                        {"size code 4", double(S.i_Sect_Strand_Size_Code(4, 1)), 6.0},
                        {"diameter 1 (PCI 250 size 5)", S.Sect_BarTab_Diameter(1, 1), 0.5},
                        {"area 1", S.Sect_BarTab_Area(1, 1), 0.144},
                        {"diameter 4 (size 6)", S.Sect_BarTab_Diameter(4, 1), 0.6},
                        {"area 4", S.Sect_BarTab_Area(4, 1), 0.216},
                        {"cover (not read)", S.Sect_Strand_Cover(1), 0.0},
                        {"work (not set)", S.Sect_Strand_Work(1, 1), 0.0}} +
                    Bar_At(1, 12.0, 0.0) + Bar_At(2, 0.0, 12.0) + Bar_At(4, 0.0, -12.0) +
                    Rows(36.0, 36.0);
         }},
        {"type07_square_prestressed.txt", kUS, 7, 25.0, kStrands, [] {
             // PCI 250 size 5 (0.5 in); a = (18 - 0.5)/2 - 2.25 = 6.5;
             // 12 strands, layout A: rows of 4, 2 inner points per side.
             const double a = 6.5, g = 13.0 / 3.0;
             // g = 13/3 ≈ 4.333 is a third of the side 2a = 13, so each side holds its two corners
             // and two inner points; the 12 strands run counter-clockwise from (-6.5, -6.5): 4
             // along the bottom, 2 up the right, 4 back across the top, 2 down the left.
             return std::vector<Field>{
                        {"width", S.Sect_Diameter(1), 18.0},
                        {"chamfer", S.Sect_Corner_Chamfer(1), 1.0},
                        {"layout", double(S.i_Sect_Strand_Layout(1)), 1.0}} +
                    Bar_At(1, -a, -a) + Bar_At(2, -a + g, -a) + Bar_At(3, a - g, -a) +
                    Bar_At(4, a, -a) + Bar_At(5, a, -a + g) + Bar_At(6, a, a - g) +
                    Bar_At(7, a, a) + Bar_At(8, a - g, a) + Bar_At(9, -a + g, a) +
                    Bar_At(10, -a, a) + Bar_At(11, -a, a - g) + Bar_At(12, -a, -a + g) +
                    Bar_Sizes(12, 0.5, 0.144) + Rows(18.0, 18.0);
         }},
        {"type08_square_prestressed_void.txt", kUS, 8, 25.0, kStrands, [] {
             // PCI 270 size 6 (0.6 in, 0.217 in2); a = (24 - 0.6)/2 - 3 = 8.7;
             // 10 strands, layout B: rows of 3, 2 inner points per side.
             const double a = (24.0 - 0.6) / 2.0 - 3.0;
             // a = 11.7 - 3 = 8.7; rows of 3 put each row's middle strand at x = 0, and the two
             // inner points of each side sit at ±a/3 = ±2.9; ten strands counter-clockwise from
             // the bottom-left corner.
             return std::vector<Field>{
                        {"width", S.Sect_Diameter(1), 24.0},
                        {"void", S.Sect_Void_Diameter(1), 12.0},
                        {"chamfer", S.Sect_Corner_Chamfer(1), 0.75},
                        {"layout", double(S.i_Sect_Strand_Layout(1)), 2.0}} +
                    Bar_At(1, -a, -a) + Bar_At(2, 0.0, -a) + Bar_At(3, a, -a) +
                    Bar_At(4, a, -a / 3.0) + Bar_At(5, a, a / 3.0) + Bar_At(6, a, a) +
                    Bar_At(7, 0.0, a) + Bar_At(8, -a, a) + Bar_At(9, -a, a / 3.0) +
                    Bar_At(10, -a, -a / 3.0) + Bar_Sizes(10, 0.6, 0.217) + Rows(24.0, 24.0);
         }},
        {"type09_octagonal_prestressed.txt", kUS, 9, 35.0, kStrands, [] {
             // Smooth 145 ksi bars, size 2: 1.0 in, 0.785 in2, Es 29000 ksi;
             // circle radius (24 - 1)/2 - 3 = 8.5, every 60 degrees.
             return std::vector<Field>{
                        {"width", S.Sect_Diameter(1), 24.0},
                        {"fpu (psi)", S.Sect_Strand_Value(1), 145000.0},
                        {"Es (ksi)", S.Sect_Rebar_Es(1), 29000.0}} +
                    Bar_At(1, 8.5, 0.0) + Bar_At(2, 8.5 * 0.5, 8.5 * std::sqrt(3.0) / 2.0) +
                    Bar_At(4, -8.5, 0.0) + Bar_Sizes(6, 1.0, 0.785) + Rows(24.0, 24.0);
         }},
        {"type10_octagonal_prestressed_void.txt", kUS, 10, 35.0, kStrands, [] {
             // CFCC size 3 in US units: 351146 psi, 22480.96 ksi, 0.5 in,
             // 0.1178 in2; layout 3 places nothing.
             return std::vector<Field>{
                        {"width", S.Sect_Diameter(1), 30.0},
                        {"void", S.Sect_Void_Diameter(1), 15.0},
                        {"layout", double(S.i_Sect_Strand_Layout(1)), 3.0},
                        {"fpu (psi)", S.Sect_Strand_Value(1), 351146.0},
                        {"Es (ksi)", S.Sect_Rebar_Es(1), 22480.96}} +
                    Bar_Sizes(8, 0.5, 0.1178) + Bar_At(1, 0.0, 0.0) + Bar_At(8, 0.0, 0.0) +
                    Rows(30.0, 30.0);
         }},
        {"type11_elastic.txt", kUS, 11, 10.0, {"elastic section properties"}, [] {
             // The rows match a solid circle of each end width: pi 24^4/64 = 16286.02 and pi
             // 24^2/4 = 452.39 at the top, pi 12^4/64 = 1017.88 and pi 12^2/4 = 113.10 at the
             // bottom.
             return std::vector<Field>{
                        {"shear (none read)", S.Sect_Shear_Capacity(1), 0.0},
                        {"shape", double(S.i_Sect_Shape(1)), 2.0},
                        {"E", S.Sect_Elastic_Modulus(1), 29000000.0},
                        {"width top", S.Sect_Width_Top(1), 24.0},
                        {"width bottom", S.Sect_Width_Bottom(1), 12.0},
                        {"tapered", B(S.b_Sect_Tapered(1)), 1.0},
                        {"x top", S.Sect_X_Top(1), 0.0},
                        {"x bottom", S.Sect_X_Bottom(1), 10.0},
                        {"inertia row 1", Props.PropPointInertia(1), 16286.016316209487},
                        {"inertia row 2", Props.PropPointInertia(2), 1017.8760197630929},
                        {"area row 1", Props.PropPointArea(1), 452.3893421169302},
                        {"area row 2", Props.PropPointArea(2), 113.09733552923255},
                        {"width row 1", Props.PropPointDiameter(1), 24.0},
                        {"width row 2", Props.PropPointDiameter(2), 12.0},
                        {"modulus row 2", Props.PropPointModulus(2), 29000000.0}};
         }},
        {"type12_elastic_plastic.txt", kUS, 12, 15.0, {"elastic-plastic section properties"}, [] {
             // Only the top values are read: the bottom area and inertia copy the top ones while
             // the bottom plastic moment stays 0, and since the section is not tapered both rows
             // carry width 12, inertia 600 and area 20.
             return std::vector<Field>{
                        {"shear top", S.Sect_Shear_Capacity(1), 30000.0},
                        {"shear bottom", S.Sect_Shear_Capacity_Bottom(1), 25000.0},
                        {"shape", double(S.i_Sect_Shape(1)), 4.0},
                        {"plastic top", S.Sect_Plastic_Moment_Top(1), 3000000.0},
                        {"plastic bottom (H: kept)", S.Sect_Plastic_Moment_Bottom(1), 0.0},
                        {"EP flag", B(S.b_Sect_EP_Flag(1)), 1.0},
                        {"flange width", S.Sect_Width_Top(1), 12.0},
                        {"depth", S.Sect_Depth_Top(1), 14.0},
                        {"tf", S.Sect_Flange_Thickness(1), 0.5},
                        {"tw", S.Sect_Web_Thickness(1), 0.4},
                        {"area bottom = top", S.Sect_Area_Bottom(1), 20.0},
                        {"inertia bottom = top", S.Sect_Inertia_Bottom(1), 600.0},
                        {"tapered", B(S.b_Sect_Tapered(1)), 0.0},
                        {"x bottom", S.Sect_X_Bottom(1), 15.0}} +
                    Rows(12.0, 12.0, 600.0, 29000000.0, 20.0);
         }},
        {"type13_user_curves.txt", kUS, 13, 20.0, {}, [] {
             // Form -13: EI = M / curvature; the first point's zero curvature
             // gives no division, and it takes the EI of point 2.
             return std::vector<Field>{
                        {"user curves", B(S.b_Sect_User_Curves(1)), 1.0},
                        {"M vs curvature", B(S.b_Sect_M_vs_Curvature(1)), 1.0},
                        {"M vs EI", B(S.b_Sect_M_vs_EI(1)), 0.0},
                        {"diameter", S.Sect_Diameter(1), 30.0},
                        {"thrusts", double(S.Num_Sect_Thrusts(1)), 2.0},
                        {"thrust 2", S.Sect_Input_Thrust(2, 1), 100000.0},
                        {"points 1", double(S.Num_Sect_Curve_Points(1, 1)), 3.0},
                        {"points 2", double(S.Num_Sect_Curve_Points(2, 1)), 2.0},
                        {"moment 3,1", S.Sect_Input_Moment(3, 1, 1), 5000000.0},
                        {"curvature 3,1", S.Sect_Input_Curvature(3, 1, 1), 0.005},
                        {"EI 1,1 from point 2", S.Sect_Input_EI(1, 1, 1), 5000000.0 / 0.0005},
                        {"EI 2,1", S.Sect_Input_EI(2, 1, 1), 5000000.0 / 0.0005},
                        {"EI 3,1", S.Sect_Input_EI(3, 1, 1), 5000000.0 / 0.005},
                        {"EI 1,2", S.Sect_Input_EI(1, 2, 1), 1000000.0 / 0.0001},
                        {"EI 2,2", S.Sect_Input_EI(2, 2, 1), 2000000.0 / 0.001}} +
                    Rows(30.0, 30.0);
         }},
        {"type14_micropile.txt", kUS, 14, 10.0, {}, [] {
             // No length added and no rows written.
             return std::vector<Field>{{"shear", S.Sect_Shear_Capacity(1), 5000.0},
                                       {"pile length", S.PileLength, 0.0},
                                       {"depth row 2", Props.PropPointDepth(2), 0.0}} +
                    Rows(0.0, 0.0);
         }},
        {"type15_h_strong.txt", kUS, 15, 50.0, kSteel, [] {
             // b 10, d 12, tf 0.5, tw 0.4: I = 10*12^3/12 - 9.6*11^3/12
             // = 1440 - 1064.8 = 375.2; A = 2*10*0.5 + 0.4*11 = 14.4.
             return std::vector<Field>{{"flange width", S.Sect_Steel_Dim1(1), 10.0},
                                       {"depth", S.Sect_Steel_Dim2(1), 12.0},
                                       {"tf", S.Sect_Flange_Thickness(1), 0.5},
                                       {"tw", S.Sect_Web_Thickness(1), 0.4},
                                       {"fy", S.Sect_Steel_Prop1(1), 50000.0}} +
                    Rows(10.0, 10.0, 375.2, 29000000.0, 14.4, -1.0, 1e-9);
         }},
        {"type16_h_weak.txt", kUS, 16, 50.0, kSteel, [] {
             // I = 2*0.5*10^3/12 + 11*0.4^3/12 = 83.3333 + 0.0586667 = 83.392;
             // the width against the soil is the depth, 12.
             return std::vector<Field>{{"elastoplastic", B(S.b_Sect_Compute_ElastoPlastic(1)), 0.0}} +
                    Rows(12.0, 12.0, 1000.0 / 12.0 + 11.0 * 0.064 / 12.0, 29000000.0, 14.4, -1.0,
                         1e-9);
         }},
        {"type17_aisc_strong.txt", kUS, 17, 40.0, kSteel, [] {
             // The shape's values come from the records: the rows take the flange width 10.1 as
             // the width against the soil, with the read inertia 881 and area 24; a W shape sets
             // no pipe flag.
             return std::vector<Field>{
                        {"kind", double(S.i_Sect_AISC_Kind(1)), 1.0},
                        {"index", double(S.i_Sect_AISC_Index(1)), 152.0},
                        {"type line", B(S.Sect_AISC_Type(1) == "W"), 1.0},
                        {"name line", B(S.Sect_AISC_Name(1) == "W14X82"), 1.0},
                        {"flange width", S.Sect_Steel_Dim1(1), 10.1},
                        {"depth", S.Sect_Steel_Dim2(1), 14.3},
                        {"tf", S.Sect_Flange_Thickness(1), 0.855},
                        {"tw", S.Sect_Web_Thickness(1), 0.51},
                        {"Z", S.Sect_Steel_Prop0(1), 139.0},
                        {"fy", S.Sect_Steel_Prop1(1), 50000.0},
                        {"pipe", B(S.b_Sect_Has_Core(1)), 0.0}} +
                    Rows(10.1, 10.1, 881.0, 29000000.0, 24.0);
         }},
        {"type18_aisc_weak_pipe.txt", kUS, 18, 40.0, kSteel, [] {
             // With kind 12 and the name Pipe12STD the pipe flag is set, and the rows use the
             // outside diameter 12.75 with the read inertia 279 and area 14.6.
             return std::vector<Field>{
                        {"kind", double(S.i_Sect_AISC_Kind(1)), 12.0},
                        {"name line", B(S.Sect_AISC_Name(1) == "Pipe12STD"), 1.0},
                        {"diameter", S.Sect_Diameter(1), 12.75},
                        {"wall", S.Sect_Wall_Thickness(1), 0.375},
                        {"area", S.Sect_Area_Top(1), 14.6},
                        {"inertia", S.Sect_Inertia_Top(1), 279.0},
                        {"Z", S.Sect_Steel_Prop0(1), 57.4},
                        {"pipe", B(S.b_Sect_Has_Core(1)), 1.0},
                        {"elastoplastic", B(S.b_Sect_Compute_ElastoPlastic(1)), 1.0}} +
                    Rows(12.75, 12.75, 279.0, 29000000.0, 14.6);
         }},
    };
}

// Each fixture is read from a clean start and must end exactly at its NEXT record, having written
// one section and two property rows.
TEST(Sections, EachTypeTakesExactlyItsRecordsIntoItsMembers) {
    // Counts the USCS cases only, so the final 19 shows each type code from 0 to 18 has a US case;
    // the SI cases of types 1 and 4 are extra.
    int types_seen = 0;
    for (const TypeCase& c : Type_Cases()) {
        SCOPED_TRACE(c.fixture);
        const BodyRun run = Read_Fresh(Read_Fixture(std::string("sections/") + c.fixture), c.units);
        // An ASSERT returns from the whole check, so a failed reading stops the later cases; the
        // last report line is printed with the failure.
        ASSERT_FALSE(Failed()) << (run.report.empty() ? "" : run.report.back());
        EXPECT_EQ(run.next, "NEXT");  // the next keyword would be recognised
        // A clean reading writes nothing to the report.
        EXPECT_TRUE(run.report.empty());
        EXPECT_EQ(S.Num_Pile_Sections, 1);
        EXPECT_EQ(Props.Num_Diameter_Points, 2);
        EXPECT_EQ(S.i_Sect_Type(1), c.type);
        EXPECT_EQ(S.Sect_Length(1), c.length);
        // All types but the micropile add their length to the pile and write depth 0 and the
        // length on rows 1 and 2; type 14's own fields show it adds nothing.
        if (c.type != kSectMicropile) {
            EXPECT_EQ(S.PileLength, c.length);
            EXPECT_EQ(Props.PropPointDepth(1), 0.0);
            EXPECT_EQ(Props.PropPointDepth(2), c.length);
        }
        // The fields are built only now, after the reading, since each Field copies its value when
        // the lambda runs.
        Check(c.fields());

        // The progress lines: the section's, then one per option reader.
        ASSERT_EQ(run.messages.size(), 1 + c.progress.size());
        EXPECT_EQ(run.messages[0], "Reading section properties for Section 1");
        for (std::size_t k = 0; k < c.progress.size(); ++k)
            EXPECT_EQ(run.messages[k + 1], "Reading " + c.progress[k] + " for Section 1");
        if (c.units == kUS) ++types_seen;
    }
    // 19 US cases, one per type code 0 to 18.
    EXPECT_EQ(types_seen, 19);
}

// ---- the block as a whole -------------------------------------------------

TEST(Sections, NoSectionsReadsOnlyTheCount) {
    // A count of 0 reads nothing more: the next record is still NEXT, no rows are written and no
    // progress line appears.
    const BodyRun run = Read_Fresh("0\nNEXT\n", kUS);
    ASSERT_FALSE(Failed());
    EXPECT_EQ(run.next, "NEXT");
    EXPECT_EQ(S.Num_Pile_Sections, 0);
    EXPECT_EQ(S.PileLength, 0.0);
    EXPECT_EQ(Props.Num_Diameter_Points, 0);
    EXPECT_TRUE(run.messages.empty());
}

// A type-4 section without its number: type, length 10, a record 0.0, diameter 12, wall 0.5, fy
// and E, then the elastoplastic option line; callers put the section number in front. kPipe20
// differs in length 20 and diameter 16.
const std::string kPipe10 = "4\n10.0\n0.0\n12.0\n0.5\n36000.0\n29000000.0\n"
                            "Compute ElastoPlastic Moment Curvature\n";
const std::string kPipe20 = "4\n20.0\n0.0\n16.0\n0.5\n36000.0\n29000000.0\n"
                            "Compute ElastoPlastic Moment Curvature\n";

TEST(Sections, LengthsAddUpDownThePile) {
    // Section 1 of length 10 fills rows 1 and 2 at depths 0 and 10, section 2 of length 20 rows 3
    // and 4 at 10 and 30, so each section's top row repeats the depth above it and PileLength is
    // the sum 30.
    const BodyRun run = Read_Fresh("2\n1\n" + kPipe10 + "2\n" + kPipe20 + "NEXT\n", kUS);
    ASSERT_FALSE(Failed());
    EXPECT_EQ(run.next, "NEXT");
    EXPECT_EQ(S.PileLength, 30.0);
    EXPECT_EQ(Props.Num_Diameter_Points, 4);
    const double depths[] = {0.0, 10.0, 10.0, 30.0};
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(Props.PropPointDepth(r), depths[r - 1]) << r;
    EXPECT_EQ(Props.PropPointDiameter(3), 16.0);
    // Err.i_Section holds the number of the last section read.
    EXPECT_EQ(Err.i_Section, 2);
    // Index 2: message 0 is section 1's, message 1 its elastoplastic reader, and message 2 the
    // start of section 2.
    EXPECT_EQ(Find_Line(run.messages, "Reading section properties for Section 2"), 2);
}

// 20 sections of 10 fill 40 rows, the last at depth 200; a count of 21 is input error 90 in the
// error cases.
TEST(Sections, TwentySectionsFit) {
    std::string body = "20\n";
    for (int s = 1; s <= 20; ++s) body += std::to_string(s) + "\n" + kPipe10;
    const BodyRun run = Read_Fresh(body + "NEXT\n", kUS);
    ASSERT_FALSE(Failed());
    EXPECT_EQ(run.next, "NEXT");
    EXPECT_EQ(Props.Num_Diameter_Points, 40);
    EXPECT_EQ(Props.PropPointDepth(40), 200.0);
    EXPECT_EQ(S.PileLength, 200.0);
}

TEST(Sections, OnlyTheFirstValueOfARecordIsTaken) {
    // The trailing values are ignored: count 1 from "1 2 3", section number 1 from "1 9", type 4
    // from "4 99", length 10 and diameter 12.
    const BodyRun run =
        Read_Fresh("1 2 3\n1 9\n4 99\n10.0 11.0\n0.0\n12.0 13.0\n0.5\n36000.0\n29000000.0\n"
                   "Compute ElastoPlastic Moment Curvature\nNEXT\n",
                   kUS);
    ASSERT_FALSE(Failed());
    EXPECT_EQ(run.next, "NEXT");
    EXPECT_EQ(S.i_Sect_Type(1), 4);
    EXPECT_EQ(S.Sect_Length(1), 10.0);
    EXPECT_EQ(S.Sect_Diameter(1), 12.0);
}

TEST(Sections, UserCurvesAgainstEIGetTheirCurvatures) {
    // Form 13: curvature = M / EI; a zero moment gives zero curvature.
    const BodyRun run = Read_Fresh("1\n1\n13\n10.0\n0.0\n24.0\n1\n500.0\n3\n"
                                   "100.0\n100000.0\n0.0\n50000.0\n300.0\n200000.0\nNEXT\n",
                                   kUS);
    ASSERT_FALSE(Failed());
    EXPECT_EQ(run.next, "NEXT");
    // Both forms store type 13; the sign chooses whether M vs EI or M vs curvature is set.
    EXPECT_EQ(S.i_Sect_Type(1), 13);
    EXPECT_TRUE(S.b_Sect_M_vs_EI(1));
    EXPECT_FALSE(S.b_Sect_M_vs_Curvature(1));
    EXPECT_TRUE(S.b_Sect_User_Curves(1));
    // Points (100, 100000), (0, 50000) and (300, 200000) give curvatures 100/100000 = 0.001, 0 and
    // 300/200000 = 0.0015, while each EI stays as read.
    EXPECT_DOUBLE_EQ(S.Sect_Input_Curvature(1, 1, 1), 0.001);
    EXPECT_EQ(S.Sect_Input_Curvature(2, 1, 1), 0.0);
    EXPECT_DOUBLE_EQ(S.Sect_Input_Curvature(3, 1, 1), 0.0015);
    EXPECT_EQ(S.Sect_Input_EI(1, 1, 1), 100000.0);

    // Form -13: moment 100 at curvature 0.001 gives EI 100000.
    Read_Fresh("1\n1\n-13\n10.0\n0.0\n24.0\n1\n500.0\n1\n100.0\n0.001\nNEXT\n", kUS);
    ASSERT_FALSE(Failed());
    EXPECT_EQ(S.i_Sect_Type(1), 13);
    // A computed division, so it is compared to within a few ulps rather than exactly.
    EXPECT_DOUBLE_EQ(S.Sect_Input_EI(1, 1, 1), 100000.0);
}

TEST(Sections, TheLargestUserCurvesFit) {
    // 100 thrusts, the first 99 with one point each and the last with 150, are both limits; 101
    // thrusts or 151 points are input error 92 in the error cases.
    std::string body = "1\n1\n-13\n10.0\n0.0\n24.0\n100\n";
    for (int i = 1; i <= 100; ++i) {
        body += std::to_string(i) + ".0\n" + (i == 100 ? "150\n" : "1\n");
        const int n = i == 100 ? 150 : 1;
        // Each point is (j, 0.5): in form -13 that is moment j at curvature 0.5, so its EI is
        // j/0.5 and point 150 of thrust 100 has EI 300.
        for (int j = 1; j <= n; ++j) body += std::to_string(j) + ".0\n0.5\n";
    }
    const BodyRun run = Read_Fresh(body + "NEXT\n", kUS);
    ASSERT_FALSE(Failed());
    EXPECT_EQ(run.next, "NEXT");
    EXPECT_EQ(S.Num_Sect_Thrusts(1), 100);
    EXPECT_EQ(S.Num_Sect_Curve_Points(100, 1), 150);
    EXPECT_EQ(S.Sect_Input_Moment(150, 100, 1), 150.0);
    EXPECT_EQ(S.Sect_Input_EI(150, 100, 1), 300.0);
}

TEST(Sections, AnUnknownTypeReadsNothingMore) {
    // Type 19 takes no length: its records are read as the next section's.
    const BodyRun run = Read_Fresh("2\n1\n19\n2\n" + kPipe10 + "NEXT\n", kUS);
    ASSERT_FALSE(Failed());
    EXPECT_EQ(run.next, "NEXT");
    // The section keeps its unknown type 19 and a length of 0.
    EXPECT_EQ(S.i_Sect_Type(1), 19);
    EXPECT_EQ(S.Sect_Length(1), 0.0);
    // Section 1 still fills rows 1 and 2, both at depth 0, so section 2's rows 3 and 4 start at 0
    // and reach 10.
    EXPECT_EQ(Props.PropPointDepth(2), 0.0);
    EXPECT_EQ(S.i_Sect_Type(2), 4);
    EXPECT_EQ(S.PileLength, 10.0);
    EXPECT_EQ(Props.PropPointDepth(3), 0.0);
    EXPECT_EQ(Props.PropPointDepth(4), 10.0);
}

TEST(Sections, WeakAxisAISCShapesMeetTheSoilWithTheirDepth) {
    // The same W14X82 records as the strong-axis case under type 18: the rows take the depth 14.3
    // where type 17 takes the flange width 10.1.
    const BodyRun run = Read_Fresh("1\n1\n18\n40.0\n0.0\n1\n152\nW\nW14X82\n10.1\n14.3\n0.855\n"
                                   "0.51\n24.0\n881.0\n139.0\n50000.0\n29000000.0\n"
                                   "Compute ElastoPlastic Moment Curvature\nNEXT\n",
                                   kUS);
    ASSERT_FALSE(Failed());
    EXPECT_EQ(run.next, "NEXT");
    EXPECT_EQ(Props.PropPointDiameter(1), 14.3);
    EXPECT_EQ(Props.PropPointDiameter(2), 14.3);
    EXPECT_FALSE(S.b_Sect_Has_Core(1));
}

// A pipe whose wall is half its outside diameter has no bore: its rows
// hold the round bar of that diameter, area pi D^2/4 and inertia pi D^4/64.
TEST(Sections, APipeWallOfHalfItsDiameterIsASolidBar) {
    const BodyRun run = Read_Fresh(With_Line(Read_Fixture("sections/type04_steel_pipe.txt"), 7, "6.0"), kUS);
    ASSERT_FALSE(Failed());
    EXPECT_EQ(run.next, "NEXT");
    const double D = 12.0;
    // With D = 12: I = pi 12^4/64 = 1017.88 and A = pi 144/4 = 113.10 on both rows.
    Check(Rows(D, D, kPi * D * D * D * D / 64.0, 29000000.0, kPi * D * D / 4.0, -1.0, 1e-9));
}

// Strong-axis H piles in SI: millimetre dimensions are divided by 1000 (300 -> 0.3, 310 -> 0.31),
// and the row width is the 0.3 flange width.
TEST(Sections, SISteelShapesAreReadInMillimetres) {
    // H pile 300 wide, 310 deep, flanges 15, web 10 mm.
    const BodyRun run = Read_Fresh("1\n1\n15\n10.0\n0.0\n300.0\n310.0\n15.0\n10.0\n"
                                   "345000.0\n200000000.0\nCompute ElastoPlastic Moment Curvature\n"
                                   "NEXT\n",
                                   kSI);
    ASSERT_FALSE(Failed());
    EXPECT_EQ(S.Sect_Steel_Dim1(1), 0.3);
    EXPECT_EQ(S.Sect_Steel_Dim2(1), 0.31);
    EXPECT_EQ(S.Sect_Flange_Thickness(1), 0.015);
    EXPECT_EQ(S.Sect_Web_Thickness(1), 0.01);
    EXPECT_EQ(Props.PropPointDiameter(1), 0.3);

    // AISC shape: area in mm2, inertia in mm4, plastic modulus in mm3.
    Read_Fresh("1\n1\n17\n10.0\n0.0\n1\n5\nW\nW360X122\n257.0\n363.0\n21.7\n13.0\n15500.0\n"
               "367000000.0\n2270000.0\n345000.0\n200000000.0\n"
               "Compute ElastoPlastic Moment Curvature\nNEXT\n",
               kSI);
    ASSERT_FALSE(Failed());
    EXPECT_EQ(S.Sect_Steel_Dim1(1), 0.257);
    EXPECT_EQ(S.Sect_Area_Top(1), 15500.0 / 1e6);
    EXPECT_EQ(S.Sect_Inertia_Top(1), 367000000.0 / 1e12);
    EXPECT_EQ(S.Sect_Steel_Prop0(1), 2270000.0 / 1e9);
    EXPECT_EQ(Props.PropPointInertia(2), 367000000.0 / 1e12);
}

// ---- clearing -------------------------------------------------------------

// Every member of every record holds a non-initial value after the fill.
TEST(Sections, ClearingARecordResetsEveryMember) {
    Fresh_Call(kUS);
    // The reference bytes: a newly constructed record, built before the global one is overwritten.
    auto fresh = std::make_unique<PileSection>();
    // Bytes of 1 are a valid value of every member: tiny doubles, ints,
    // true flags, texts of control characters.
    std::memset(static_cast<void*>(&Sections), 1, sizeof(PileSection));
    // Records are numbered from 1 to kMaxPileSections, and each is cleared.
    for (int s = 1; s <= kMaxPileSections; ++s) Clear_Section_Record(s);
    const auto* got = reinterpret_cast<const unsigned char*>(&Sections);
    const auto* want = reinterpret_cast<const unsigned char*>(fresh.get());
    // Only the bytes from Sect_Length up to the end of Sect_AISC_Type are compared with the fresh
    // record.
    const std::size_t from = offsetof(PileSection, Sect_Length);
    const std::size_t to = offsetof(PileSection, Sect_AISC_Type) + sizeof(Sections.Sect_AISC_Type);
    std::size_t differing = 0;
    // The differing bytes are counted, so one failure reports how many remain.
    for (std::size_t b = from; b < to; ++b) differing += got[b] != want[b];
    EXPECT_EQ(differing, 0u);
    // Reset again so the byte pattern does not reach any later reading.
    Fresh_Call(kUS);
}

TEST(Sections, NothingOfAnEarlierReadingShowsThrough) {
    // A confined drilled shaft with its own curve and bars, then the block
    // again with a steel pipe in the same place.
    Read_Fresh(Read_Fixture("sections/type01_drilled_shaft.txt"), kUS);
    ASSERT_FALSE(Failed());
    // Asserting the 16 bars first makes the later count of 0 a sign of clearing rather than of a
    // failed first reading.
    ASSERT_EQ(S.Num_Sect_Bars(1), 16);
    // Values written by hand into the capacity and property tables after the first reading must
    // also be gone after the second.
    Capacities.Sect_Nom_Axial_Compression(1) = 1234.0;
    Props.PropPointInertia(1) = 77.0;

    // Read_Body keeps the tables, so only the reader's own clearing can remove the shaft's bars,
    // curve and flags.
    const BodyRun run = Read_Body("1\n1\n" + kPipe10 + "NEXT\n");
    ASSERT_FALSE(Failed());
    EXPECT_EQ(run.next, "NEXT");
    EXPECT_EQ(S.i_Sect_Type(1), 4);
    EXPECT_EQ(S.Num_Sect_Bars(1), 0);
    EXPECT_EQ(S.Sect_BarTab_X(1, 1), 0.0);
    EXPECT_EQ(S.Sect_BarTab_Diameter(16, 1), 0.0);
    EXPECT_EQ(S.Num_Sect_Concrete_Curve_Points(1), 0);
    EXPECT_EQ(S.Sect_Concrete_Curve_Stress(3, 1), 0.0);
    EXPECT_EQ(S.Sect_Fc(1), 0.0);
    EXPECT_FALSE(S.b_Sect_Input_Concrete_Curve(1));
    EXPECT_FALSE(S.b_Sect_Rebar_Flag2(1));
    EXPECT_FALSE(S.b_Sect_Rebar_Same_As_Above(1));
    EXPECT_EQ(S.Sect_Rebar_Last_Value(1), 0.0);
    EXPECT_EQ(Capacities.Sect_Nom_Axial_Compression(1), 0.0);
    // D 12, t 0.5 gives 299.19 in4 by the type-4 hand computation, well above the 77 written by
    // hand.
    EXPECT_GT(Props.PropPointInertia(1), 200.0);  // the pipe's own

    // The other way: a concrete section's rows keep no stiffness of the pipe.
    Read_Body(Read_Fixture("sections/type01_drilled_shaft.txt"));
    ASSERT_FALSE(Failed());
    EXPECT_EQ(Props.PropPointInertia(1), 0.0);
    EXPECT_EQ(Props.PropPointModulus(2), 0.0);
    EXPECT_EQ(Props.PropPointArea(2), 0.0);
    EXPECT_EQ(S.Sect_Wall_Thickness(1), 0.0);
    EXPECT_EQ(S.Sect_Steel_Prop2(1), 0.0);
}

TEST(Sections, AnEarlierSectionDoesNotChangeHowALaterOneIsRead) {
    // Section 1 has bars in a rectangular layout; section 2, confined with
    // no rebar, takes the three integers of a section without it.
    const std::string section2 =
        "2\n1\n30.0\n0.0\n36.0\n4000.0\n0.75\nUse default concrete tensile strength\n"
        "Use internal stress-strain curve for concrete\nNo rebar\nConfined Section\n1\n0\n1\n"
        "60000.0\n0.5\n0.2\n6.0\nNo strain hardening\nCompute ElastoPlastic Moment Curvature\n"
        "Adjust Softening of Moment Curvature\n";
    std::string first = Read_Fixture("sections/type00_rectangular_concrete.txt");
    // The count raised to 2 in place and the closing NEXT dropped ("2" +
    // std::string makes g++ 12 at -O3 warn of a restrict overlap that
    // cannot happen).
    first.erase(first.size() - std::string("NEXT\n").size());
    // Only the first character changes, which turns the fixture's single-digit count into 2.
    first[0] = '2';
    const BodyRun run = Read_Fresh(first + section2 + "NEXT\n", kUS);
    ASSERT_FALSE(Failed()) << (run.report.empty() ? "" : run.report.back());
    EXPECT_EQ(run.next, "NEXT");
    // Section 2 must take neither section 1's rectangle flag nor its confinement integer 4, and
    // must find its spacing 6 in the right record, showing nothing was shifted.
    EXPECT_TRUE(S.b_Sect_Rebar_Flag1(1));
    EXPECT_FALSE(S.b_Sect_Rebar_Flag1(2));
    EXPECT_EQ(S.i_Sect_Confinement_Ints(4, 2), 0);
    EXPECT_EQ(S.Sect_Confinement_Values(7, 2), 6.0);
}

// ---- input errors ---------------------------------------------------------

struct ErrorCase {
    const char* name;
    std::string body;
    int units;
    int error;                    // i_ErrorNumber after the reading
    std::vector<std::string> box; // consecutive report lines
};

// A one-section type-1 body with bars in a circle: bundles and bars per bundle, then 0, bar
// diameter 1.0, area 0.79 and the cover; an unconfined section follows, so a stop in the layout
// leaves "Unconfined Section" as the next record.
std::string Circle_Rebar(int bundles, int per_bundle, const std::string& cover = "3.0") {
    return "1\n1\n1\n30.0\n0.0\n36.0\n4000.0\n0.75\nUse default concrete tensile strength\n"
           "Use internal stress-strain curve for concrete\n"
           "Rebar Arrangement Not Same As Section Above\nRebar in circle\n60000.0\n29000000.0\n" +
           std::to_string(bundles) + "\n" + std::to_string(per_bundle) + "\n0\n1.0\n0.79\n" + cover +
           "\n0.0\nUnconfined Section\n1\n0\n1\n60000.0\n0.5\n0.2\n6.0\nNo\n"
           "Compute ElastoPlastic Moment Curvature\nAdjust Softening of Moment Curvature\nNEXT\n";
}

// A type-7 body of autopositioned strands: 0, size code 5, the strand count n, force, loss, cover
// 2.25 and the layout code, then the two option lines.
std::string Strands(int n, int layout) {
    return "1\n1\n7\n25.0\n0.0\n18.0\n0.0\n5000.0\n0.75\nUse default concrete tensile strength\n"
           "Use internal stress-strain curve for concrete\nAutoposition strands\n0\n5\n" +
           std::to_string(n) + "\n180000.0\n0.1\n2.25\n" + std::to_string(layout) +
           "\nCompute ElastoPlastic Moment Curvature\nAdjust Softening of Moment Curvature\nNEXT\n";
}

// A type-5 body with n points of its own concrete curve, each record holding the index, strain
// 0.001 and stress 1000, followed by eight autopositioned strands.
std::string Concrete_Curve(int n) {
    std::string s = "1\n1\n5\n30.0\n0.0\n24.0\n6000.0\n0.75\nUse default concrete tensile strength\n"
                    "Input stress-strain curve for concrete\n" +
                    std::to_string(n) + "\n";
    for (int k = 1; k <= n; ++k) s += std::to_string(k) + " 0.001 1000.0\n";
    return s + "Autoposition strands\n1\n3\n8\n200000.0\n0.15\n3.0\n0\n"
               "Compute ElastoPlastic Moment Curvature\nAdjust Softening of Moment Curvature\nNEXT\n";
}

// A type-13 body with the given thrust count; over 100 the body stops at the count, so the error
// must come from the count alone, and otherwise one thrust at 1000 gives its point count with no
// point records.
std::string Curves(int thrusts, int points) {
    std::string s = "1\n1\n13\n10.0\n0.0\n24.0\n" + std::to_string(thrusts) + "\n";
    if (thrusts <= 100) s += "1000.0\n" + std::to_string(points) + "\n";
    return s + "NEXT\n";
}

// One type-13 section of form `form` ("13" or "-13") with one curve at
// 1000 lb whose point records are `points` (moment, then EI or curvature).
std::string User_Curve(const std::string& form, const std::string& points) {
    // Two records per point, so n is half the newline count: "0.0\n100000.0\n" is one point.
    const int n = int(std::count(points.begin(), points.end(), '\n')) / 2;
    return "1\n1\n" + form + "\n10.0\n0.0\n24.0\n1\n1000.0\n" + std::to_string(n) + "\n" +
           points + "NEXT\n";
}

// A type-1 body of n bars in a manual layout, followed by an unconfined section and the two option
// lines.
std::string Manual_Bars(int n) {
    std::string s = "1\n1\n1\n30.0\n0.0\n36.0\n4000.0\n0.75\nUse default concrete tensile strength\n"
                    "Use internal stress-strain curve for concrete\n"
                    "Rebar Arrangement Not Same As Section Above\nRebar in manual layout\n"
                    "60000.0\n29000000.0\n" +
                    std::to_string(n) + "\n";
    // Each bar record starts with k twice, so bar k gets number k, which the 300-bar case checks
    // at row 300.
    for (int k = 1; k <= n; ++k) s += std::to_string(k) + " " + std::to_string(k) + " 1.0 0.79 1.0 1.0\n";
    return s + "Unconfined Section\n1\n0\n1\n60000.0\n0.5\n0.2\n6.0\nNo\n"
               "Compute ElastoPlastic Moment Curvature\nAdjust Softening of Moment Curvature\nNEXT\n";
}

// The heading of an input error box, such as "**** Input Data Error No. 91 ****".
std::string Box(int n) { return "**** Input Data Error No. " + std::to_string(n) + " ****"; }

// Input errors are stored as 100 plus their number, 190 for No. 90, and the box shows the plain
// number; 199 comes with the out-of-order box of input error No. 99 and 195 with the one-line
// elastoplastic message.
std::vector<ErrorCase> Error_Cases() {
    // Section 1 as a pipe, ready to be followed by a wrongly numbered section.
    const std::string pipe = "1\n" + kPipe10;
    return {
        {"21 sections", "21\n1\n" + kPipe10 + "NEXT\n", kUS, 190,
         {Box(90), "", "Problem:  The number of pile sections read is 21.",
          "          A pile may have from 0 to 20 sections."}},
        {"-1 sections", "-1\nNEXT\n", kUS, 190,
         {Box(90), "", "Problem:  The number of pile sections read is -1."}},
        {"sections 1, 3", "2\n" + pipe + "3\n" + kPipe10 + "NEXT\n", kUS, 199,
         {"SECTION DATA OUT-OF-ORDER", "", "Expecting section number 2, but section number 3 was found",
          "", "", "***** Input Error No. 99 *****", "",
          "The input line was unrecognized or is out-of-order", "", ""}},
        {"300 bundles of 3", Circle_Rebar(300, 3), kUS, 191,
         {Box(91), "", "Problem:  The rebar of section 1 is given 300 bundles of 3 bars, 900 bars in all.",
          "          A section may have from 0 to 300 bars."}},
        {"101 bundles of 3", Circle_Rebar(101, 3), kUS, 191,
         {Box(91), "", "Problem:  The rebar of section 1 is given 101 bundles of 3 bars, 303 bars in all."}},
        {"301 manual bars", Manual_Bars(301), kUS, 191,
         {Box(91), "", "Problem:  Section 1 is given 301 bars in a manual layout."}},
        // A circle takes up to 300 strands, the size codes only 150.
        {"151 strands on a circle", Strands(151, 0), kUS, 191,
         {Box(91), "", "Problem:  Section 1 is given 151 prestressing strands."}},
        {"-1 strands on square A", Strands(-1, 1), kUS, 191,
         {Box(91), "", "Problem:  Section 1 is given -1 prestressing strands."}},
        {"3 strands on square A", Strands(3, 1), kUS, 191,
         {Box(91), "", "Problem:  Section 1 has 3 strands placed on the perimeter of a square."}},
        {"0 strands on square B", Strands(0, 2), kUS, 191,
         {Box(91), "", "Problem:  Section 1 has 0 strands placed on the perimeter of a square."}},
        {"101 concrete points", Concrete_Curve(101), kUS, 192,
         {Box(92), "",
          "Problem:  The input stress-strain curve of the concrete of section 1 is given 101 points.",
          "          A stress-strain curve may have from 0 to 100 points."}},
        {"101 thrusts", Curves(101, 1), kUS, 192,
         {Box(92), "",
          "Problem:  Section 1 is given 101 axial thrust values for moment-curvature curves.",
          "          A section may have from 0 to 100 of them."}},
        {"151 curve points", Curves(1, 151), kUS, 192,
         {Box(92), "", "Problem:  The curve of axial thrust no. 1 of section 1 is given 151 points.",
          "          A curve may have from 0 to 150 points."}},
        {"curve of no points", Curves(1, 0), kUS, 192,
         {Box(92), "", "Problem:  The curve of axial thrust no. 1 of section 1 has no points.",
          "          A curve needs two points, or one point of non-zero moment.",
          "Solution: Give the curve at least two points."}},
        {"curve of one point at zero moment", User_Curve("13", "0.0\n100000.0\n"), kUS, 192,
         {Box(92), "",
          "Problem:  The curve of axial thrust no. 1 of section 1 has one point, at zero moment."}},
        {"EI of 0", User_Curve("13", "0.0\n0.0\n100.0\n1000.0\n"), kUS, 138,
         {Box(38), "",
          "Problem:  Point 1 of the curve of axial thrust no. 1 of section 1 has a bending stiffness EI",
          "          that is not above zero.",
          "Solution: Give every point of a moment-EI curve a positive EI."}},
        {"negative EI", User_Curve("13", "10.0\n1000.0\n100.0\n-5.0\n"), kUS, 138,
         {Box(38), "",
          "Problem:  Point 2 of the curve of axial thrust no. 1 of section 1 has a bending stiffness EI"}},
        {"zero curvature past the origin", User_Curve("-13", "0.0\n0.0\n100.0\n0.0\n"), kUS, 139,
         {Box(39), "",
          "Problem:  Point 2 of the curve of axial thrust no. 1 of section 1 has zero curvature.",
          "          Only a first point of zero moment may have zero curvature.",
          "Solution: Give the point its curvature."}},
        {"first moment at zero curvature", User_Curve("-13", "50.0\n0.0\n100.0\n0.001\n"), kUS, 139,
         {Box(39), "",
          "Problem:  Point 1 of the curve of axial thrust no. 1 of section 1 has zero curvature."}},
        {"elastoplastic line", "1\n1\n4\n10.0\n0.0\n12.0\n0.5\n36000.0\n29000000.0\nCompute it\nNEXT\n",
         kUS, 195, {"", "INPUT ERROR - Unrecognized command for elastoplastic option"}},
    };
}

TEST(SectionErrors, EachIsRaisedWithItsMessage) {
    for (const ErrorCase& c : Error_Cases()) {
        SCOPED_TRACE(c.name);
        const BodyRun run = Read_Fresh(c.body, c.units);
        // The stored number after the reading, 100 plus the input error.
        EXPECT_EQ(Err.i_ErrorNumber, c.error);
        EXPECT_TRUE(Has_Lines(run.report, c.box));
        // The stop line gives INP000 followed by error - 100: INP00090 for 190, INP00038 for 138.
        const std::string stop = "Quarn ended prematurely due to input error number INP000" +
                                 std::to_string(c.error - 100);
        EXPECT_GE(Find_Line(run.report, stop), 0);
        // This implementation's boxes go to the runtime message file too.
        if ((c.error >= 190 && c.error <= 192) || c.error == 138 || c.error == 139) {
            // Error 195 is left out of this check.
            EXPECT_TRUE(Has_Lines(run.messages, c.box));
        }
    }
}

std::string Rectangle_Rebar(int bundles, int per_bundle) {
    // Records 16 and 17: the number of bundles and the bars per bundle.
    const std::string b = With_Line(Read_Fixture("sections/type00_rectangular_concrete.txt"), 16,
                                    std::to_string(bundles));
    // Both counts are replaced in the rectangle fixture, so the layout judges them after reading
    // the rest of the rebar records.
    return With_Line(b, 17, std::to_string(per_bundle));
}

// Counts of bundles, strands on a circle or bars per bundle that the
// layout refuses are its own runtime errors 42 and 43: the box goes on the
// report, the number stands, and the section reader stops. The layout
// writes no bar past the table's last, whatever it is asked for.
TEST(SectionErrors, ALayoutRefusesItsOwnCounts) {
    struct LayoutCase {
        const char* name;
        std::string body;
        int error;
        const char* next;  // the record after the reader stopped
    };
    const std::string bundles_box = "Problem:  Number of bar bundles is less than zero or greater than 300.";
    const std::string per_box = "Problem:  Number of bars per bundle is less than zero or greater than 3.";
    // Runtime errors are stored as 200 plus their number: 242 for No. 42 (bundles), 243 for No. 43
    // (bars per bundle).
    const LayoutCase cases[] = {
        {"301 bundles of 2", Circle_Rebar(301, 2), 242, "Unconfined Section"},
        {"-8 bundles of 2", Circle_Rebar(-8, 2), 242, "Unconfined Section"},
        {"0 bundles of 1", Circle_Rebar(0, 1), 242, "Unconfined Section"},
        {"-1431655666 bundles of 3", Circle_Rebar(-1431655666, 3), 242, "Unconfined Section"},
        {"8 bundles of 0", Circle_Rebar(8, 0), 243, "Unconfined Section"},
        {"8 bundles of 4", Circle_Rebar(8, 4), 243, "Unconfined Section"},
        {"8 bundles of -1", Circle_Rebar(8, -1), 243, "Unconfined Section"},
        // Both counts refused: bars per bundle are judged last, and 43
        // replaces 42.
        {"1000 bundles of 4", Circle_Rebar(1000, 4), 243, "Unconfined Section"},
        {"1000 bundles of 3", Circle_Rebar(1000, 3), 242, "Unconfined Section"},
        {"rectangle, 301 bundles of 1", Rectangle_Rebar(301, 1), 242, "Confined Section"},
        {"rectangle, 10 bundles of 0", Rectangle_Rebar(10, 0), 243, "Confined Section"},
        {"-1 strands on a circle", Strands(-1, 0), 242, "Compute ElastoPlastic Moment Curvature"},
        {"0 strands on a circle", Strands(0, 0), 242, "Compute ElastoPlastic Moment Curvature"},
        {"301 strands on a circle", Strands(301, 0), 242, "Compute ElastoPlastic Moment Curvature"},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const BodyRun run = Read_Fresh(c.body, kUS);
        EXPECT_EQ(Err.i_ErrorNumber, c.error);
        const std::string title = "**** Runtime Error No. " + std::to_string(c.error - 200) + " ****";
        EXPECT_TRUE(Has_Lines(run.report, {title, "", c.error == 242 ? bundles_box : per_box,
                                           "Solution: Correct pile geometry data.", ""}));
        // No input error 91 box appears, because the layout's own error stops the reader before
        // the bar total is judged.
        EXPECT_EQ(Find_Line(run.report, Box(91)), -1);
        EXPECT_EQ(Find_Line(run.messages, title), -1);  // the layout's box is on the report only
        // The next record shows where the reader stopped: right after the rebar records for bars,
        // after the layout code for strands.
        EXPECT_EQ(run.next, c.next);
        // Whatever count was asked for, the stored bar and strand counts stay between 0 and the
        // table sizes.
        EXPECT_GE(S.Num_Sect_Bars(1), 0);
        EXPECT_LE(S.Num_Sect_Bars(1), kMaxSectionBars);
        EXPECT_GE(S.Num_Sect_Strands(1), 0);
        EXPECT_LE(S.Num_Sect_Strands(1), kMaxSectionStrands);
    }
}

// More bars than the table holds from counts the layout accepts are input
// error 91, judged after the layout: an error of the layout's own keeps its
// number.
TEST(SectionErrors, TooManyBarsAreInputError91AfterTheLayoutsOwnChecks) {
    // 200 bundles of 2 pass the layout's own limits, at most 300 bundles and at most 3 per bundle,
    // but make 400 bars, more than the 300 rows.
    BodyRun run = Read_Fresh(Circle_Rebar(200, 2), kUS);
    EXPECT_EQ(Err.i_ErrorNumber, 191);
    EXPECT_TRUE(Has_Lines(run.report, {Box(91), "",
                                       "Problem:  The rebar of section 1 is given 200 bundles of 2 bars, 400 bars in all.",
                                       "          A section may have from 0 to 300 bars."}));
    EXPECT_LE(S.Num_Sect_Bars(1), kMaxSectionBars);

    // A cover of 0 is the layout's runtime error 41.
    run = Read_Fresh(Circle_Rebar(200, 2, "0.0"), kUS);
    // With a zero cover and 400 bars together, the layout's error 41 is reported and the 91 box
    // never appears.
    EXPECT_EQ(Err.i_ErrorNumber, 241);
    EXPECT_EQ(Find_Line(run.report, Box(91)), -1);
}

TEST(SectionErrors, TheLargestBarAndStrandCountsFit) {
    // 100 bundles of 3 are exactly the 300 rows, and bar 300's non-zero x shows the layout filled
    // the last row.
    Read_Fresh(Circle_Rebar(100, 3, "1.0"), kUS);
    ASSERT_FALSE(Failed());
    EXPECT_EQ(S.Num_Sect_Bars(1), 300);
    EXPECT_NE(S.Sect_BarTab_X(300, 1), 0.0);

    // 300 manual bars, one per row, all read up to NEXT.
    BodyRun run = Read_Fresh(Manual_Bars(300), kUS);
    ASSERT_FALSE(Failed());
    EXPECT_EQ(run.next, "NEXT");
    EXPECT_EQ(S.i_Sect_Bar_Number(300, 1), 300);

    // 150 strands on square layout A is the size-code limit; each takes the size-5 diameter 0.5.
    run = Read_Fresh(Strands(150, 1), kUS);
    ASSERT_FALSE(Failed());
    EXPECT_EQ(run.next, "NEXT");
    EXPECT_EQ(S.Num_Sect_Strands(1), 150);
    EXPECT_EQ(S.Sect_BarTab_Diameter(150, 1), 0.5);

    // Three strands on a circle are a layout like any other.
    Read_Fresh(Strands(3, 0), kUS);
    ASSERT_FALSE(Failed());
    EXPECT_EQ(S.Num_Sect_Strands(1), 3);

    // 100 points is the largest curve; the last stress 1000 shows the final point was stored.
    run = Read_Fresh(Concrete_Curve(100), kUS);
    ASSERT_FALSE(Failed());
    EXPECT_EQ(run.next, "NEXT");
    EXPECT_EQ(S.Num_Sect_Concrete_Curve_Points(1), 100);
    EXPECT_EQ(S.Sect_Concrete_Curve_Stress(100, 1), 1000.0);
}

TEST(SectionErrors, ALayoutErrorEndsTheReading) {
    // A cover of 0 is runtime error 41: the bars are placed, the flag is
    // true, and the section reader stops at the error number.
    const BodyRun run = Read_Fresh(Circle_Rebar(8, 1, "0.0"), kUS);
    EXPECT_EQ(Err.i_ErrorNumber, 241);
    EXPECT_TRUE(Has_Lines(run.report, {"**** Runtime Error No. 41 ****", "",
                                       "Problem:  Clear cover over rebar is less than zero.",
                                       "Solution: Correct pile geometry data.", ""}));
    // The reader stops after the rebar records: the unread confinement line is next and no
    // confined progress line was written.
    EXPECT_EQ(run.next, "Unconfined Section");
    // The bars were placed before the error, so bar 1 already has a position.
    EXPECT_NE(S.Sect_BarTab_X(1, 1), 0.0);
    EXPECT_EQ(Find_Line(run.messages, "Reading confined property data for Section 1"), -1);
}

// ---- whole runs -----------------------------------------------------------

std::string Run_Options(const char* units) {
    return std::string("QUARNP11\nTITLE\nSections\n\n\n\n\nOPTIONS\n") + units +
           "\nComputeEIOnly NO\nNumberPileIncrements\n100\nIterationsLimit\n100\n"
           "MaxDeflectionLimit\n100.0\nConvergenceTolerance\n1.0E-5\nEND OPTIONS\n";
}

// The fixture without its closing NEXT, so bodies can be joined into a longer block.
std::string Body_Of(const std::string& fixture) {
    std::string b = Read_Fixture("sections/" + fixture);
    return b.substr(0, b.size() - std::string("NEXT\n").size());
}

TEST(SectionRuns, ADrilledShaftAndAPipeAreReadInBothUnitSystems) {
    struct RunCase {
        const char* units;
        const char* shaft;
        const char* pipe;
    };
    for (const RunCase& c : {RunCase{"Units USCS", "type01_drilled_shaft.txt", "type04_steel_pipe.txt"},
                             RunCase{"Units SI", "type01_drilled_shaft_si.txt",
                                     "type04_steel_pipe_si.txt"}}) {
        SCOPED_TRACE(c.units);
        // Two sections: the shaft's block with its count raised, then the
        // pipe renumbered as section 2.
        std::string shaft = Body_Of(c.shaft);
        std::string pipe = Body_Of(c.pipe);
        // The shaft's count becomes 2 by replacing its first character.
        shaft[0] = '2';
        // Built by appending: "2" + std::string makes g++ 12 at -O3 warn of
        // a restrict overlap that cannot happen.
        std::string renumbered = "2";
        // pipe.find('\n', 2) finds the newline ending the section-number line after the count line
        // "1\n", so "1\n1\n4\n..." becomes "2" + "\n4\n...", dropping the count and renumbering
        // the section.
        renumbered += pipe.substr(pipe.find('\n', 2));
        pipe = renumbered;
        // A sand layer deeper than the pile, which the input echo asks for.
        const RunOutput out = Run_Input(Run_Options(c.units) + "SECTIONS\n" + shaft + pipe +
                                        "SOIL LAYERS\n1\n6 0.0 1000.0\n115.0 32.0 0.0\n"
                                        "62.6 34.0 60.0\nEND\n");
        // Results from 100 to 299 are input or runtime errors by the numbering the other checks
        // use; any other result passes.
        EXPECT_FALSE(out.result >= 100 && out.result < 300) << out.result;
        for (const char* line :
             {"Reading section properties for Section 1", "Reading concrete property data for Section 1",
              "Reading rebar property data for Section 1", "Reading confined property data for Section 1",
              "Reading section properties for Section 2",
              "Reading elastoplastic property data for Section 2"})
            EXPECT_GE(Find_Line(out.messages, line), 0) << line;
        // The two sections' numbers are in order, so no out-of-order box appears.
        EXPECT_EQ(Find_Line(out.report, "***** Input Error No. 99 *****"), -1);
    }
}

// Whole runs of a drilled shaft with bars on a circle and of a round
// prestressed pile with strands on a circle, each with one count record
// changed: the layout's runtime error ends the run with its number; more
// bars than the table holds from counts the layout accepts is input error 91.
TEST(SectionRuns, LayoutCountsEndTheRunWithTheLayoutsNumber) {
    struct CountRun {
        const char* fixture;
        int record;         // line of the count in the fixture
        const char* value;  // what it is changed to
        int result;
        const char* problem;
    };
    // Changing record 42 of the shaft raises the bundle error and record 43 the bars-per-bundle
    // error; 8 leaves either fixture clean with result 0, and the strand count of record 36 is
    // refused with the bundle message.
    const CountRun cases[] = {
        {"shaft_bars_in_circle.qin", 42, "8", 0, nullptr},
        {"shaft_bars_in_circle.qin", 42, "301", 242,
         "Problem:  Number of bar bundles is less than zero or greater than 300."},
        {"shaft_bars_in_circle.qin", 43, "0", 243,
         "Problem:  Number of bars per bundle is less than zero or greater than 3."},
        {"shaft_bars_in_circle.qin", 42, "200", 191,
         "Problem:  The rebar of section 1 is given 200 bundles of 2 bars, 400 bars in all."},
        {"round_prestressed_strands.qin", 36, "8", 0, nullptr},
        {"round_prestressed_strands.qin", 36, "-1", 242,
         "Problem:  Number of bar bundles is less than zero or greater than 300."},
        {"round_prestressed_strands.qin", 36, "301", 242,
         "Problem:  Number of bar bundles is less than zero or greater than 300."},
    };
    for (const CountRun& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + " with " + c.value);
        // Each case changes one record of the fixture and runs the whole input.
        const RunOutput out =
            Run_Input(With_Line(Read_Fixture(std::string("sections/") + c.fixture), c.record, c.value));
        EXPECT_EQ(out.result, c.result);
        // Cases with no problem line are the unchanged count 8, which only need result 0.
        if (c.problem == nullptr) continue;
        EXPECT_GE(Find_Line(out.report, c.problem), 0);
        // Results above 200 close with a runtime error and the rest with an input error: 243 gives
        // "runtime error No. 43", 191 gives "input error No. 91".
        const std::string ending = c.result > 200 ? "runtime error No. " + std::to_string(c.result - 200)
                                                  : "input error No. " + std::to_string(c.result - 100);
        EXPECT_GE(Find_Line(out.report, "The analysis ended due to " + ending + "."), 0);
    }
}

TEST(SectionRuns, AnOutOfOrderSectionEndsTheRun) {
    // Sections numbered 1 then 3 under a count of 2.
    const RunOutput out = Run_Input(Run_Options("Units USCS") + "SECTIONS\n2\n1\n" + kPipe10 + "3\n" +
                                    kPipe10 + "END\n");
    // The whole run ends with 199, and the box goes to the message file as well as the report.
    EXPECT_EQ(out.result, 199);
    EXPECT_GE(Find_Line(out.report, "Expecting section number 2, but section number 3 was found"), 0);
    EXPECT_GE(Find_Line(out.messages, "***** Input Error No. 99 *****"), 0);
}

} // namespace
} // namespace quarn::test
