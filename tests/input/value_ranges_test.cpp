// Every value of every soil model's records T and B, and of every section
// form, against the range the model or the section can take: one value out
// of its range that no model or stage refuses by its own number is input
// error 43 (soil) or 44 (section) naming the layer or section, the field and
// the value, before anything is computed; a value the model refuses itself
// is the model's own input error; values at the edge of a range, and values
// the model reads with a meaning (0 or less for a default), still run. A
// pipe wall thicker than half its outside diameter is input error 44 too;
// a wall of exactly half, a solid bar, runs.
//
// Each case changes one value of a complete input: the soil cases layer 1
// of a two-layer profile (the model under test over an elastic subgrade),
// the section cases one record of a section body of tests/fixtures/sections.
// The ranges are physical: no blow count, cone, dilatometer or
// pressuremeter reading, modulus, strength, J, strain or unit weight below
// zero; RQD and GSI from 0 to 100; a friction angle below 90 degrees;
// k_rm of weak rock above 0 and at most 0.01, the bounds of its criterion;
// Poisson's ratio above 0 and below 0.5 (an isotropic solid has a positive
// bulk modulus only below 0.5); massive rock above a zero unit weight,
// since its wedge divides by it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/error_numbers.hpp"
#include "common/model_keys.hpp"
#include "input/value_checks.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

// A pile of constant bending stiffness, 60 ft long, and a shear of 20 kips.
const char* const kHead =
    "QUARNP11\nTITLE\nOne value out of its range\n\n\n\n\nOPTIONS\nUnits USCS\nComputeEIOnly NO\n"
    "NumberPileIncrements\n100\nIterationsLimit\n100\nMaxDeflectionLimit\n100.0\n"
    "ConvergenceTolerance\n1.0E-5\nPrintSummaryOnly NO\n12\nEND OPTIONS\n";
const char* const kElasticPile =
    "1\n1\n11\n60.0\n3\n29000000.0\n24.0\n24.0\n0.5\n0.5\n36.9137136\n36.9137136\n2549.3978\n"
    "2549.3978\n";
const char* const kLoading = "LOADING\n1\n1, 1, 20000.0, 0.0, 0.0, 1, 1\nEND\n";

// `text` with token `token` (0-based, blank-separated) of line `line`
// (0-based) replaced by `value`.
std::string Replace(const std::string& text, int line, int token, const std::string& value) {
    std::istringstream in(text);
    std::string out, l;
    for (int n = 0; std::getline(in, l); ++n) {
        if (n == line) {
            std::istringstream words(l);
            std::string w, rebuilt;
            for (int t = 0; words >> w; ++t) rebuilt += (t ? " " : "") + (t == token ? value : w);
            l = rebuilt;
        }
        out += l + "\n";
    }
    return out;
}

// Layer 1 of the model under test from 0 to 18 ft: record A, record T and
// record B (here the same as T), and for user curves their points.
std::string Soil_Input(const std::string& layer) {
    return std::string(kHead) + "SECTIONS\n" + kElasticPile + "SOIL LAYERS\n2\n" + layer +
           "16 18.0 70.0\n60.0 150.0\n60.0 300.0\n" + kLoading;
}

// A section body without its closing NEXT, over one elastic-subgrade layer.
std::string Section_Input(const std::string& body) {
    std::string sections = body.substr(0, body.rfind("NEXT"));
    return std::string(kHead) + "SECTIONS\n" + sections +
           "SOIL LAYERS\n1\n16 0.0 200.0\n60.0 150.0\n60.0 300.0\n" + kLoading;
}

// Layer records of every model with values of common soils and rocks (US
// customary units: pcf, psf, degrees, pci; psi for rock and field tests).
struct Model {
    const char* name;
    std::string layer;  // record A, then T, then B (line 2), then curve points
};

std::string Layer(int code, const std::string& values) {
    return std::to_string(code) + " 0.0 18.0\n" + values + "\n" + values + "\n";
}

const Model kSoftClay{"soft clay", Layer(1, "110.0 500.0 0.01")};
const Model kSoftClayJ{"soft clay with J", Layer(2, "110.0 500.0 0.01 0.5")};
const Model kStiffClayBW{"stiff clay with free water", Layer(3, "115.0 2000.0 0.005 500.0")};
const Model kStiffClayAW{"stiff clay without free water", Layer(4, "115.0 2000.0 0.005")};
const Model kStiffClayAK{"stiff clay with k", Layer(5, "115.0 2000.0 0.005 500.0")};
const Model kSand{"sand", Layer(6, "115.0 35.0 90.0")};
const Model kAPISand{"API sand", Layer(7, "115.0 35.0 90.0")};
const Model kLiqSand{"liquefied sand", Layer(8, "110.0")};
const Model kHybrid{"hybrid liquefied sand", Layer(9, "110.0 10.0 0.0 0.0")};
const Model kWeakRock{"weak rock", Layer(10, "140.0 1000.0 100000.0 50.0 0.0005")};
const Model kVuggy{"vuggy limestone", Layer(11, "150.0 2000.0")};
const Model kPiedmont{"Piedmont", Layer(12, "110.0 1 20.0 50.0 300.0 400.0")};
const Model kMassRock{"massive rock", Layer(13, "150.0 5000.0 10 0.25 50.0 1000000.0 0.0")};
const Model kMassRockEm{"massive rock with a rock mass modulus",
                        Layer(13, "150.0 5000.0 10 0.25 50.0 1000000.0 500000.0")};
const Model kLoess{"loess", Layer(14, "100.0 300.0")};
const Model kCemSilt{"cemented silt", Layer(15, "115.0 1000.0 30.0 0.005 0.0")};
const Model kCemSiltK{"cemented silt with k", Layer(15, "115.0 1000.0 30.0 0.005 500.0")};
const Model kElasticSG{"elastic subgrade", Layer(16, "60.0 150.0")};
const Model kUserPY{"user p-y", "17 0.0 18.0\n110.0 3\n0.0 0.0\n1.0 1000.0\n5.0 2000.0\n"
                                "110.0 3\n0.0 0.0\n1.0 1000.0\n5.0 2000.0\n"};

// An analysis that ran to its end: no error, perhaps with warnings.
bool Ran_To_End(int result) { return result == 0 || (result < 0 && result != kResultNoSolution && result != kResultNoAnalysis); }

// ---- soil values out of range --------------------------------------------------

struct SoilCase {
    const Model* model;
    int line, token;     // the value changed: line 1 is record T, line 2 record B
    const char* value;   // the value given
    const char* field;   // the field as the message names it
    const char* printed; // the value as the message prints it
};

void PrintTo(const SoilCase& c, std::ostream* os) {
    *os << c.model->name << ": " << c.field << " " << c.value;
}

class SoilValueOutOfRange : public ::testing::TestWithParam<SoilCase> {};

TEST_P(SoilValueOutOfRange, IsInputError43NamingLayerFieldAndValue) {
    const SoilCase& c = GetParam();
    const RunOutput out = Run_Input(Soil_Input(Replace(c.model->layer, c.line, c.token, c.value)));
    EXPECT_EQ(out.result, 143);
    const std::string problem = std::string("Problem:  The ") + c.field + " at the " +
                                (c.line == 2 ? "bottom" : "top") + " of soil layer 1 is " +
                                c.printed + ".";
    EXPECT_GE(Find_Line(out.report, problem), 0) << problem;
    EXPECT_GE(Find_Line(out.messages, problem), 0) << problem;
    EXPECT_EQ(Find_Line(out.messages, "Computing lateral response of pile for load number 1"), -1);
}

INSTANTIATE_TEST_SUITE_P(
    EveryModelField, SoilValueOutOfRange,
    ::testing::Values(
        SoilCase{&kSoftClay, 1, 0, "-1.0", "unit weight", "-1.0000E+00"},
        SoilCase{&kSoftClayJ, 1, 0, "-110.0", "unit weight", "-1.1000E+02"},
        SoilCase{&kSoftClayJ, 1, 3, "-1.0", "J factor", "-1.0000E+00"},
        SoilCase{&kSoftClayJ, 2, 3, "-0.5", "J factor", "-5.0000E-01"},
        SoilCase{&kStiffClayBW, 1, 0, "-1.0", "unit weight", "-1.0000E+00"},
        SoilCase{&kStiffClayAW, 1, 0, "-1.0", "unit weight", "-1.0000E+00"},
        SoilCase{&kStiffClayAK, 1, 0, "-1.0", "unit weight", "-1.0000E+00"},
        // Only a top k of exactly 0 asks for the default.
        SoilCase{&kStiffClayAK, 1, 3, "-1.0", "subgrade modulus k", "-1.0000E+00"},
        SoilCase{&kSand, 1, 0, "-1.0", "unit weight", "-1.0000E+00"},
        // Above the slope test's reach on level ground.
        SoilCase{&kSand, 1, 1, "90.0", "friction angle", " 9.0000E+01"},
        SoilCase{&kSand, 1, 1, "200.0", "friction angle", " 2.0000E+02"},
        // Below a top above zero the values between are interpolated.
        SoilCase{&kSand, 2, 2, "-90.0", "subgrade modulus k", "-9.0000E+01"},
        SoilCase{&kAPISand, 1, 0, "-1.0", "unit weight", "-1.0000E+00"},
        // Level ground: API sand makes no slope test.
        SoilCase{&kAPISand, 2, 1, "95.0", "friction angle", " 9.5000E+01"},
        SoilCase{&kAPISand, 2, 1, "180.0", "friction angle", " 1.8000E+02"},
        SoilCase{&kAPISand, 2, 2, "-1.0", "subgrade modulus k", "-1.0000E+00"},
        SoilCase{&kLiqSand, 1, 0, "-1.0", "unit weight", "-1.0000E+00"},
        SoilCase{&kHybrid, 1, 0, "-1.0", "unit weight", "-1.0000E+00"},
        SoilCase{&kHybrid, 1, 1, "-1.0", "blow count (N1)60-cs", "-1.0000E+00"},
        SoilCase{&kWeakRock, 1, 0, "-1.0", "unit weight", "-1.0000E+00"},
        SoilCase{&kWeakRock, 1, 2, "-1.0", "initial modulus of rock", "-1.0000E+00"},
        // Its compressive strength not above zero is the reader's own error.
        SoilCase{&kVuggy, 1, 0, "-1.0", "unit weight", "-1.0000E+00"},
        SoilCase{&kPiedmont, 1, 0, "-1.0", "unit weight", "-1.0000E+00"},
        SoilCase{&kPiedmont, 1, 2, "-100.0", "blow count N60", "-1.0000E+02"},
        SoilCase{&kPiedmont, 2, 2, "-20.0", "blow count N60", "-2.0000E+01"},
        SoilCase{&kPiedmont, 1, 3, "-50.0", "cone tip resistance qc", "-5.0000E+01"},
        SoilCase{&kPiedmont, 1, 4, "-300.0", "dilatometer modulus", "-3.0000E+02"},
        SoilCase{&kPiedmont, 1, 5, "-400.0", "pressuremeter modulus", "-4.0000E+02"},
        SoilCase{&kMassRock, 1, 0, "0.0", "unit weight", " 0.0000E+00"},
        SoilCase{&kMassRock, 2, 0, "-150.0", "unit weight", "-1.5000E+02"},
        SoilCase{&kMassRock, 1, 1, "-1.0", "compressive strength of rock", "-1.0000E+00"},
        SoilCase{&kMassRock, 1, 4, "-1.0", "geological strength index GSI", "-1.0000E+00"},
        SoilCase{&kMassRock, 1, 4, "101.0", "geological strength index GSI", " 1.0100E+02"},
        // Beside a rock mass modulus the model has no check of it.
        SoilCase{&kMassRockEm, 1, 5, "-1.0", "intact rock modulus", "-1.0000E+00"},
        SoilCase{&kLoess, 1, 0, "-1.0", "unit weight", "-1.0000E+00"},
        SoilCase{&kLoess, 1, 1, "-100.0", "cone tip resistance qc", "-1.0000E+02"},
        SoilCase{&kCemSilt, 1, 0, "-1.0", "unit weight", "-1.0000E+00"},
        // With cohesion the slope test lets the angle through.
        SoilCase{&kCemSilt, 1, 2, "90.0", "friction angle", " 9.0000E+01"},
        SoilCase{&kCemSilt, 1, 2, "180.0", "friction angle", " 1.8000E+02"},
        SoilCase{&kElasticSG, 1, 0, "-1.0", "unit weight", "-1.0000E+00"},
        SoilCase{&kElasticSG, 1, 1, "-150.0", "elastic subgrade modulus", "-1.5000E+02"},
        SoilCase{&kUserPY, 1, 0, "-1.0", "unit weight", "-1.0000E+00"}),
    [](const ::testing::TestParamInfo<SoilCase>& p) { return "case" + std::to_string(p.index); });

// ---- values the models refuse by their own numbers -----------------------------

// A value that the model of the layer refuses itself, at the nodes that
// read it, ends the run with the model's own input error, not with the
// table's: the layer's records T and B both hold it, or record T alone.
enum class Side { Below, Above };  // of the range the table gives the field

struct OwnCase {
    const char* what;
    std::string layer;
    int result;
    const char* field;  // the field as the table's message would name it
    Side side;
    const char* slope = nullptr;  // the ground slope in degrees, if any
};

void PrintTo(const OwnCase& c, std::ostream* os) { *os << c.what; }

// Record T of `model` with token `token` set to `value`, record B as given.
std::string Top_Only(const Model& model, int token, const std::string& value) {
    return Replace(model.layer, 1, token, value);
}

const OwnCase kOwnCases[] = {
    {"soft clay, cohesion -500", Layer(1, "110.0 -500.0 0.01"), 112, "undrained cohesion", Side::Below},
    {"soft clay with J, cohesion -1", Layer(2, "110.0 -1.0 0.01 0.5"), 171, "undrained cohesion",
     Side::Below},
    {"stiff clay with free water, cohesion -1", Layer(3, "115.0 -1.0 0.005 500.0"), 114,
     "undrained cohesion", Side::Below},
    {"stiff clay without free water, cohesion -1", Layer(4, "115.0 -1.0 0.005"), 113,
     "undrained cohesion", Side::Below},
    {"stiff clay with k, cohesion -1", Layer(5, "115.0 -1.0 0.005 500.0"), 113, "undrained cohesion",
     Side::Below},
    {"sand, friction angle -35", Layer(6, "115.0 -35.0 90.0"), 108, "friction angle", Side::Below},
    // The slope tests: on level ground an angle of 180 is as steep as the
    // ground.
    {"sand, friction angle 180 on level ground", Layer(6, "115.0 180.0 90.0"), 109, "friction angle",
     Side::Above},
    {"API sand, friction angle -35", Layer(7, "115.0 -35.0 90.0"), 101, "friction angle", Side::Below},
    {"API sand, friction angle 175 under a slope of 10", Layer(7, "115.0 175.0 90.0"), 102,
     "friction angle", Side::Above, "10.0"},
    {"weak rock, compressive strength -1000", Layer(10, "140.0 -1000.0 100000.0 50.0 0.0005"), 162,
     "compressive strength of rock", Side::Below},
    {"weak rock, RQD -1", Layer(10, "140.0 1000.0 100000.0 -1.0 0.0005"), 149,
     "rock quality designation RQD", Side::Below},
    {"weak rock, RQD 101", Layer(10, "140.0 1000.0 100000.0 101.0 0.0005"), 149,
     "rock quality designation RQD", Side::Above},
    {"weak rock, krm 0", Layer(10, "140.0 1000.0 100000.0 50.0 0.0"), 163, "strain factor krm",
     Side::Below},
    {"weak rock, krm 0 at the top only", Top_Only(kWeakRock, 4, "0.0"), 163, "strain factor krm",
     Side::Below},
    {"weak rock, krm 0.02", Layer(10, "140.0 1000.0 100000.0 50.0 0.02"), 163, "strain factor krm",
     Side::Above},
    {"massive rock, Poisson's ratio 0", Layer(13, "150.0 5000.0 10 0.0 50.0 1000000.0 0.0"), 185,
     "Poisson's ratio", Side::Below},
    {"massive rock, Poisson's ratio -0.1", Layer(13, "150.0 5000.0 10 -0.1 50.0 1000000.0 0.0"), 185,
     "Poisson's ratio", Side::Below},
    {"massive rock, Poisson's ratio 0.5", Layer(13, "150.0 5000.0 10 0.5 50.0 1000000.0 0.0"), 186,
     "Poisson's ratio", Side::Above},
    {"massive rock, intact modulus -1 without rock mass modulus",
     Layer(13, "150.0 5000.0 10 0.25 50.0 -1.0 0.0"), 182, "intact rock modulus", Side::Below},
    {"massive rock, intact modulus -1 at the top only, without rock mass modulus",
     Top_Only(kMassRock, 5, "-1.0"), 182, "intact rock modulus", Side::Below},
    {"massive rock, rock mass modulus -1", Layer(13, "150.0 5000.0 10 0.25 50.0 1000000.0 -1.0"), 189,
     "rock mass modulus", Side::Below},
    {"massive rock, rock mass modulus -1 at the top only", Top_Only(kMassRock, 6, "-1.0"), 189,
     "rock mass modulus", Side::Below},
    {"cemented silt, cohesion -1", Layer(15, "115.0 -1.0 30.0 0.005 0.0"), 148, "undrained cohesion",
     Side::Below},
    {"cemented silt, friction angle -30", Layer(15, "115.0 1000.0 -30.0 0.005 0.0"), 110,
     "friction angle", Side::Below},
    {"cemented silt without cohesion, friction angle 180", Layer(15, "115.0 0.0 180.0 0.005 0.0"), 111,
     "friction angle", Side::Above},
};

int Model_Code(const OwnCase& c) { return std::stoi(c.layer); }

class SoilValueTheModelRefuses : public ::testing::TestWithParam<OwnCase> {};

TEST_P(SoilValueTheModelRefuses, IsTheModelsOwnInputError) {
    const OwnCase& c = GetParam();
    std::string input = Soil_Input(c.layer);
    if (c.slope != nullptr)
        input.insert(input.find("LOADING"), std::string("PILE BATTER AND SLOPE\n") + c.slope + "\n0.0\n");
    const RunOutput out = Run_Input(input);
    EXPECT_EQ(out.result, c.result);
    // The model's box, in the model's words, and the closing line that
    // names its number.
    const std::string number = "Error No. " + std::to_string(c.result - 100) + " ****";
    bool box = false;
    for (const std::string& line : out.messages) box = box || line.find(number) != std::string::npos;
    EXPECT_TRUE(box) << number;
    EXPECT_GE(Find_Line(out.report, "The analysis ended due to input error No. " +
                                        std::to_string(c.result - 100) + "."),
              0);
    for (const char* place : {"top", "bottom"}) {
        const std::string table = std::string("Problem:  The ") + c.field + " at the " + place +
                                  " of soil layer 1 is";
        for (const std::string& line : out.report) EXPECT_NE(line.rfind(table, 0), 0u) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryModelCheck, SoilValueTheModelRefuses, ::testing::ValuesIn(kOwnCases),
    [](const ::testing::TestParamInfo<OwnCase>& p) { return "case" + std::to_string(p.index); });

// Every number by which the table hands a field to its model is one that a
// case above gets from the model, on that side of the range; and every case
// above stands for such a number, so that neither can change alone.
TEST(SoilValueTheModelRefuses, EveryOwnNumberOfTheTableIsProvenByACase) {
    const std::vector<OwnSoilCheck> rows = Soil_Fields_The_Models_Refuse();
    ASSERT_FALSE(rows.empty());
    const auto proven = [](const OwnSoilCheck& row, Side side, int number) {
        for (const OwnCase& c : kOwnCases)
            if (Model_Code(c) == row.model_code && std::string(c.field) == row.field &&
                c.side == side && c.result == Input_Result(number))
                return true;
        return false;
    };
    for (const OwnSoilCheck& row : rows) {
        SCOPED_TRACE(std::to_string(row.model_code) + " " + row.field);
        EXPECT_TRUE(row.own.below == 0 || proven(row, Side::Below, row.own.below)) << "below";
        EXPECT_TRUE(row.own.above == 0 || proven(row, Side::Above, row.own.above)) << "above";
    }
    for (const OwnCase& c : kOwnCases) {
        bool named = false;
        for (const OwnSoilCheck& row : rows) {
            const int number = c.side == Side::Below ? row.own.below : row.own.above;
            named = named || (row.model_code == Model_Code(c) && std::string(row.field) == c.field &&
                              number != 0 && Input_Result(number) == c.result);
        }
        EXPECT_TRUE(named) << c.what;
    }
}

// The points of a user-input p-y curve lie at deflections and resistances
// of zero or above: the side of the curve the model reads.
TEST(UserCurveValueOutOfRange, IsInputError43NamingThePoint) {
    const struct {
        int line, token;
        const char* problem;
    } cases[] = {
        {4, 0, "Problem:  The deflection y of point 3 of the p-y curve at the top of soil layer 1 is"
               " -5.0000E+00."},
        {3, 1, "Problem:  The soil resistance p of point 2 of the p-y curve at the top of soil "
               "layer 1 is -5.0000E+00."},
        {8, 1, "Problem:  The soil resistance p of point 3 of the p-y curve at the bottom of soil "
               "layer 1 is -5.0000E+00."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        const std::string layer = Replace(kUserPY.layer, c.line, c.token, "-5.0");
        const RunOutput out = Run_Input(Soil_Input(layer));
        EXPECT_EQ(out.result, 143);
        EXPECT_GE(Find_Line(out.report, c.problem), 0);
    }
}

// Zeros that ask the model for its default and values at the edge of a
// range run to the end.
TEST(SoilValueInRange, RunsToTheEnd) {
    const struct {
        const char* what;
        std::string layer;
    } cases[] = {
        {"soft clay, E50 0 (default)", Layer(1, "110.0 500.0 0.0")},
        {"soft clay with J, J 0", Layer(2, "110.0 500.0 0.01 0.0")},
        {"stiff clay with k, E50 and k 0 (defaults)", Layer(5, "115.0 2000.0 0.0 0.0")},
        {"stiff clay with free water, k 0 (default)", Layer(3, "115.0 2000.0 0.005 0.0")},
        {"sand, k 0 (default), friction angle 45", Layer(6, "115.0 45.0 0.0")},
        {"API sand, k 0 (default)", Layer(7, "115.0 35.0 0.0")},
        {"liquefied sand, unit weight 0", Layer(8, "0.0")},
        {"hybrid liquefied sand, N, Sr and E50 0 (defaults)", Layer(9, "110.0 0.0 0.0 0.0")},
        {"weak rock, RQD 100", Layer(10, "140.0 1000.0 100000.0 100.0 0.0005")},
        {"weak rock, RQD 0", Layer(10, "140.0 1000.0 100000.0 0.0 0.0005")},
        {"weak rock, krm 0.01", Layer(10, "140.0 1000.0 100000.0 50.0 0.01")},
        {"Piedmont SPT, the other tests 0", Layer(12, "110.0 1 20.0 0.0 0.0 0.0")},
        {"Piedmont, N60 0", Layer(12, "110.0 1 0.0 0.0 0.0 0.0")},
        {"massive rock, rock mass modulus 0 (computed), GSI 100, Poisson's ratio 0.49",
         Layer(13, "150.0 5000.0 10 0.49 100.0 1000000.0 0.0")},
        {"massive rock, GSI 0, intact modulus 0", Layer(13, "150.0 5000.0 10 0.25 0.0 0.0 500000.0")},
        {"loess, qc 0", Layer(14, "100.0 0.0")},
        {"cemented silt, E50 and k 0 (defaults)", Layer(15, "115.0 1000.0 30.0 0.0 0.0")},
        {"elastic subgrade, modulus 0", Layer(16, "60.0 0.0")},
        {"user p-y, resistance 0 at the last point",
         Replace(kUserPY.layer, 4, 1, "0.0")},
        // E50 and k of 0 or less take the default, a residual strength of 0
        // or less is none.
        {"soft clay, E50 below 0 (default)", Layer(1, "110.0 500.0 -0.01")},
        {"soft clay with J, E50 below 0 (default)", Layer(2, "110.0 500.0 -0.01 0.5")},
        {"stiff clay with free water, E50 and k below 0 (defaults)", Layer(3, "115.0 2000.0 -1.0 -500.0")},
        {"stiff clay without free water, E50 below 0 (default)", Layer(4, "115.0 2000.0 -1.0")},
        {"stiff clay with k, bottom k below 0 (the top's)",
         "5 0.0 18.0\n115.0 2000.0 -1.0 500.0\n115.0 2000.0 -1.0 -1.0\n"},
        {"sand, k below 0 (default)", Layer(6, "115.0 35.0 -90.0")},
        {"API sand, k below 0 (default)", Layer(7, "115.0 35.0 -1.0")},
        {"hybrid liquefied sand, Sr and E50 below 0 (none, default)", Layer(9, "110.0 10.0 -1.0 -0.01")},
        {"cemented silt, k below 0 (default), E50 below 0 (not read)", Layer(15, "115.0 1000.0 30.0 -0.005 -1.0")},
        // Interpolated from 500 at the top: above zero at every node of the
        // layer. Further below zero no curve shape fits (runtime error 46,
        // tests/soil/cemented_silt_test.cpp).
        {"cemented silt with k, bottom k below 0 (interpolated)",
         Replace(kCemSiltK.layer, 2, 4, "-1.0")},
        // The first node of the layer, on the ground surface, takes a
        // cohesion or a friction angle below zero as none; the nodes below
        // it read values above zero.
        {"soft clay, cohesion below 0 at the top only",
         "1 0.0 18.0\n110.0 -1.0 0.01\n110.0 500.0 0.01\n"},
        {"API sand, friction angle below 0 at the top only",
         "7 0.0 18.0\n115.0 -1.0 90.0\n115.0 35.0 90.0\n"},
        {"cemented silt, cohesion below 0 at the top only",
         "15 0.0 18.0\n115.0 -1.0 30.0 0.005 0.0\n115.0 1000.0 30.0 0.005 0.0\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RunOutput out = Run_Input(Soil_Input(c.layer));
        EXPECT_TRUE(Ran_To_End(out.result)) << out.result;
    }
}

// ---- section values out of range -----------------------------------------------

struct SectionCase {
    const char* body;    // tests/fixtures/sections/<body>
    int line, token;     // the value changed (0-based line of the body)
    const char* value;
    const char* field;
    const char* printed;
};

void PrintTo(const SectionCase& c, std::ostream* os) {
    *os << c.body << ": " << c.field << " " << c.value;
}

class SectionValueOutOfRange : public ::testing::TestWithParam<SectionCase> {};

TEST_P(SectionValueOutOfRange, IsInputError44NamingSectionFieldAndValue) {
    const SectionCase& c = GetParam();
    const std::string body = Read_Fixture(std::string("sections/") + c.body);
    const RunOutput out = Run_Input(Section_Input(Replace(body, c.line, c.token, c.value)));
    EXPECT_EQ(out.result, 144);
    const std::string problem =
        std::string("Problem:  The ") + c.field + " of pile section 1 is " + c.printed + ".";
    EXPECT_GE(Find_Line(out.report, problem), 0) << problem;
    EXPECT_GE(Find_Line(out.messages, problem), 0) << problem;
    EXPECT_EQ(Find_Line(out.messages, "Computing lateral response of pile for load number 1"), -1);
}

constexpr const char* kRect = "type00_rectangular_concrete.txt";
constexpr const char* kCased = "type02_cased_shaft.txt";
constexpr const char* kCore = "type03_cased_shaft_pipe_core.txt";
constexpr const char* kPipe = "type04_steel_pipe.txt";
constexpr const char* kSquareVoid = "type08_square_prestressed_void.txt";
constexpr const char* kRoundVoid = "type06_round_prestressed_void.txt";
constexpr const char* kElasticPlasticH = "type12_elastic_plastic.txt";
constexpr const char* kHStrong = "type15_h_strong.txt";
constexpr const char* kAISC = "type17_aisc_strong.txt";
constexpr const char* kAISCPipe = "type18_aisc_weak_pipe.txt";

INSTANTIATE_TEST_SUITE_P(
    EverySectionField, SectionValueOutOfRange,
    ::testing::Values(
        SectionCase{kRect, 13, 0, "-60000.0", "yield stress of the bars", "-6.0000E+04"},
        SectionCase{kRect, 14, 0, "0.0", "modulus of elasticity of the bars", " 0.0000E+00"},
        SectionCase{kRect, 20, 0, "-1.0", "bar diameter", "-1.0000E+00"},
        SectionCase{kRect, 21, 0, "-0.79", "bar area", "-7.9000E-01"},
        SectionCase{kRect, 30, 0, "-60000.0", "yield stress of the transverse bars", "-6.0000E+04"},
        SectionCase{kRect, 31, 0, "0.0", "transverse bar diameter", " 0.0000E+00"},
        SectionCase{kRect, 32, 0, "-0.2", "transverse bar area", "-2.0000E-01"},
        SectionCase{kRect, 33, 0, "0.0", "spacing of the transverse bars", " 0.0000E+00"},
        SectionCase{kRect, 35, 0, "0.9", "ratio of ultimate to yield stress of the bars",
                    " 9.0000E-01"},
        SectionCase{kRect, 36, 0, "-0.01", "strain at the onset of strain hardening", "-1.0000E-02"},
        SectionCase{kRect, 37, 0, "-0.09", "ultimate strain of the bars", "-9.0000E-02"},
        SectionCase{kCased, 6, 0, "-0.5", "wall thickness of the casing or pipe", "-5.0000E-01"},
        SectionCase{kCased, 7, 0, "-36000.0", "yield stress of the casing or pipe", "-3.6000E+04"},
        SectionCase{kCased, 8, 0, "-29000000.0", "modulus of elasticity of the casing or pipe",
                    "-2.9000E+07"},
        SectionCase{kCore, 10, 0, "0.0", "outside diameter of the pipe core", " 0.0000E+00"},
        SectionCase{kCore, 11, 0, "-1.0", "wall thickness of the pipe core", "-1.0000E+00"},
        SectionCase{kCore, 12, 0, "-36000.0", "yield stress of the core", "-3.6000E+04"},
        SectionCase{kCore, 13, 0, "0.0", "modulus of elasticity of the core", " 0.0000E+00"},
        SectionCase{kPipe, 7, 0, "-36000.0", "yield stress of the casing or pipe", "-3.6000E+04"},
        SectionCase{kSquareVoid, 6, 0, "0.0", "void diameter", " 0.0000E+00"},
        SectionCase{kSquareVoid, 7, 0, "-0.75", "corner chamfer", "-7.5000E-01"},
        SectionCase{kSquareVoid, 16, 0, "-250000.0", "prestressing force", "-2.5000E+05"},
        SectionCase{kSquareVoid, 17, 0, "1.5", "fraction of the prestress lost", " 1.5000E+00"},
        SectionCase{kSquareVoid, 18, 0, "-3.0", "concrete cover over the strands", "-3.0000E+00"},
        SectionCase{kRoundVoid, 15, 0, "-0.2", "fraction of the prestress lost", "-2.0000E-01"},
        SectionCase{kElasticPlasticH, 10, 0, "-14.0", "depth (or wall thickness) at the top",
                    "-1.4000E+01"},
        SectionCase{kElasticPlasticH, 11, 0, "0.0", "flange thickness", " 0.0000E+00"},
        SectionCase{kElasticPlasticH, 12, 0, "-0.4", "web thickness", "-4.0000E-01"},
        SectionCase{kHStrong, 7, 0, "0.0", "flange thickness", " 0.0000E+00"},
        SectionCase{kHStrong, 8, 0, "0.0", "web thickness", " 0.0000E+00"},
        SectionCase{kHStrong, 9, 0, "-50000.0", "yield stress of the steel", "-5.0000E+04"},
        SectionCase{kAISC, 11, 0, "-0.855", "flange thickness", "-8.5500E-01"},
        SectionCase{kAISC, 12, 0, "0.0", "web thickness", " 0.0000E+00"},
        SectionCase{kAISC, 15, 0, "-139.0", "plastic modulus", "-1.3900E+02"},
        SectionCase{kAISC, 16, 0, "0.0", "yield stress of the steel", " 0.0000E+00"},
        SectionCase{kAISCPipe, 10, 0, "-0.375", "wall thickness of the AISC pipe", "-3.7500E-01"}),
    [](const ::testing::TestParamInfo<SectionCase>& p) { return "case" + std::to_string(p.index); });

// The bars of a manual layout: each its diameter and its area above zero.
TEST(BarValueOutOfRange, IsInputError44NamingTheBar) {
    const std::string body = Read_Fixture("sections/type02_cased_shaft.txt");
    const struct {
        int line, token;
        const char* problem;
    } cases[] = {
        {19, 2, "Problem:  The diameter of bar 2 of pile section 1 is -5.0000E+00."},
        {20, 3, "Problem:  The area of bar 3 of pile section 1 is -5.0000E+00."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        const RunOutput out = Run_Input(Section_Input(Replace(body, c.line, c.token, "-5.0")));
        EXPECT_EQ(out.result, 144);
        EXPECT_GE(Find_Line(out.report, c.problem), 0);
    }
}

// Zeros with a meaning, and the edges of the ranges, still run.
TEST(SectionValueInRange, RunsToTheEnd) {
    const struct {
        const char* what;
        const char* body;
        int line;
        const char* value;
    } cases[] = {
        {"no chamfer", kSquareVoid, 7, "0.0"},
        {"no prestress lost", kSquareVoid, 17, "0.0"},
        {"ultimate stress of the bars equal to their yield stress", kRect, 35, "1.0"},
        {"no shear capacity given", kCased, 4, "-1.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string body = Read_Fixture(std::string("sections/") + c.body);
        const RunOutput out = Run_Input(Section_Input(Replace(body, c.line, 0, c.value)));
        EXPECT_TRUE(Ran_To_End(out.result)) << out.result;
    }
}

// ---- pipe walls thicker than half the outside diameter --------------------------

// A wall of half the outside diameter fills the pipe: a solid bar, which
// runs. A wall just thicker is input error 44 naming the wall and the
// diameter, in inches. One row per section type and wall: the casing of
// types 2 and 3, the pipe core of type 3 (also an AISC pipe as the core),
// the steel pipe of type 4, the AISC pipe of types 17 and 18, and the
// circular pipe of types 11 and 12 at the section's top and bottom and their
// AISC pipe.
struct WallCase {
    const char* what;
    const char* body;      // tests/fixtures/sections/<body>
    const char* type;      // the section type set on line 2 of the body, nullptr: as it stands
    int line;              // the wall's line of the body (0-based)
    const char* above;     // a wall just above half the diameter
    const char* half;      // a wall of exactly half the diameter
    const char* wall;      // the wall and the diameter as the message names them
    const char* diameter;
    const char* printed_wall;  // the message's numbers, in inches
    const char* printed_diameter;
};

void PrintTo(const WallCase& c, std::ostream* os) { *os << c.what; }

std::string Wall_Body(const WallCase& c, const char* wall) {
    std::string body = Read_Fixture(std::string("sections/") + c.body);
    if (c.type != nullptr) body = Replace(body, 2, 0, c.type);
    return Replace(body, c.line, 0, wall);
}

constexpr const char* kAISCPipeCore = "type03_cased_shaft_aisc_pipe_core.txt";
constexpr const char* kElasticPipe = "type11_elastic_pipe.txt";
constexpr const char* kElasticPlasticPipe = "type12_elastic_plastic_pipe.txt";
constexpr const char* kElasticAISCPipe = "type11_elastic_aisc_pipe.txt";
constexpr const char* kElasticPlasticAISCPipe = "type12_elastic_plastic_aisc_pipe.txt";
constexpr const char* kCasingWall = "wall thickness of the casing or pipe";
constexpr const char* kCasingDiameter = "outside diameter of the casing or pipe";
constexpr const char* kCoreWall = "wall thickness of the pipe core";
constexpr const char* kCoreDiameter = "outside diameter of the pipe core";
constexpr const char* kAISCWall = "wall thickness of the AISC pipe";
constexpr const char* kAISCDiameter = "outside diameter of the AISC pipe";

class WallThickerThanHalfTheDiameter : public ::testing::TestWithParam<WallCase> {};

TEST_P(WallThickerThanHalfTheDiameter, IsInputError44NamingTheWallAndTheDiameter) {
    const WallCase& c = GetParam();
    const RunOutput out = Run_Input(Section_Input(Wall_Body(c, c.above)));
    EXPECT_EQ(out.result, 144);
    const std::string problem = std::string("Problem:  The ") + c.wall + " of pile section 1 is " +
                                c.printed_wall + " in,";
    const std::string diameter =
        std::string("          more than half the ") + c.diameter + ", " + c.printed_diameter + " in.";
    for (const auto* lines : {&out.report, &out.messages}) {
        const int at = Find_Line(*lines, problem);
        ASSERT_GE(at, 0) << problem;
        ASSERT_GT(lines->size(), std::size_t(at) + 1);
        EXPECT_EQ((*lines)[std::size_t(at) + 1], diameter);
    }
    EXPECT_EQ(Find_Line(out.messages, "Computing lateral response of pile for load number 1"), -1);
}

TEST_P(WallThickerThanHalfTheDiameter, AWallOfExactlyHalfRuns) {
    const WallCase& c = GetParam();
    const RunOutput out = Run_Input(Section_Input(Wall_Body(c, c.half)));
    EXPECT_TRUE(Ran_To_End(out.result)) << out.result;
}

INSTANTIATE_TEST_SUITE_P(
    EveryPipeWall, WallThickerThanHalfTheDiameter,
    ::testing::Values(
        WallCase{"casing of type 2", kCased, nullptr, 6, "24.01", "24.0", kCasingWall, kCasingDiameter,
                 " 2.4010E+01", " 4.8000E+01"},
        WallCase{"casing of type 3", kCore, nullptr, 6, "30.01", "30.0", kCasingWall, kCasingDiameter,
                 " 3.0010E+01", " 6.0000E+01"},
        WallCase{"pipe core of type 3", kCore, nullptr, 11, "12.01", "12.0", kCoreWall, kCoreDiameter,
                 " 1.2010E+01", " 2.4000E+01"},
        WallCase{"AISC pipe core of type 3", kAISCPipeCore, nullptr, 15, "6.38", "6.375", kCoreWall,
                 kCoreDiameter, " 6.3800E+00", " 1.2750E+01"},
        WallCase{"steel pipe of type 4", kPipe, nullptr, 6, "6.01", "6.0", kCasingWall, kCasingDiameter,
                 " 6.0100E+00", " 1.2000E+01"},
        // A wall of the whole diameter gives a computed area of zero: the
        // wall is named, not the area.
        WallCase{"steel pipe of type 4, a wall of the whole diameter", kPipe, nullptr, 6, "12.0", "6.0",
                 kCasingWall, kCasingDiameter, " 1.2000E+01", " 1.2000E+01"},
        WallCase{"AISC pipe of type 17", kAISCPipe, "17", 10, "6.38", "6.375", kAISCWall, kAISCDiameter,
                 " 6.3800E+00", " 1.2750E+01"},
        WallCase{"AISC pipe of type 18", kAISCPipe, nullptr, 10, "6.38", "6.375", kAISCWall,
                 kAISCDiameter, " 6.3800E+00", " 1.2750E+01"},
        WallCase{"circular pipe of type 11, top", kElasticPipe, nullptr, 8, "12.01", "12.0",
                 "wall thickness at the top", "diameter at the top", " 1.2010E+01", " 2.4000E+01"},
        WallCase{"circular pipe of type 11, bottom", kElasticPipe, nullptr, 9, "12.01", "12.0",
                 "wall thickness at the bottom", "diameter at the bottom", " 1.2010E+01", " 2.4000E+01"},
        WallCase{"circular pipe of type 12, top", kElasticPlasticPipe, nullptr, 12, "12.01", "12.0",
                 "wall thickness at the top", "diameter at the top", " 1.2010E+01", " 2.4000E+01"},
        WallCase{"circular pipe of type 12, bottom", kElasticPlasticPipe, nullptr, 13, "12.01", "12.0",
                 "wall thickness at the bottom", "diameter at the bottom", " 1.2010E+01", " 2.4000E+01"},
        WallCase{"AISC pipe of type 11", kElasticAISCPipe, nullptr, 11, "6.38", "6.375", kAISCWall,
                 kAISCDiameter, " 6.3800E+00", " 1.2750E+01"},
        WallCase{"AISC pipe of type 12", kElasticPlasticAISCPipe, nullptr, 14, "6.38", "6.375", kAISCWall,
                 kAISCDiameter, " 6.3800E+00", " 1.2750E+01"}),
    [](const ::testing::TestParamInfo<WallCase>& p) { return "case" + std::to_string(p.index); });

// An elastic AISC pipe on the weak axis (shape 8) meets the soil with its
// outside diameter as on the strong axis (shape 7), so its wall is checked
// as there: a wall of 0 or less, or thicker than half the diameter, is
// input error 44 with the same Problem lines.
TEST(WallThickerThanHalfTheDiameter, AnElasticAiscPipeOnTheWeakAxisAsOnTheStrong) {
    const struct {
        const char* body;
        int shape_line, wall_line;
    } sections[] = {{kElasticAISCPipe, 4, 11}, {kElasticPlasticAISCPipe, 6, 14}};
    for (const auto& s : sections) {
        for (const char* wall : {"0.0", "-0.375", "6.38"}) {
            SCOPED_TRACE(std::string(s.body) + ", wall " + wall);
            const std::string body = Replace(Read_Fixture(std::string("sections/") + s.body), s.wall_line, 0, wall);
            const RunOutput strong = Run_Input(Section_Input(body));
            const RunOutput weak = Run_Input(Section_Input(Replace(body, s.shape_line, 0, "8")));
            EXPECT_EQ(strong.result, 144);
            EXPECT_EQ(weak.result, 144);
            const int at = Find_Prefix(strong.report, "Problem:  ");
            ASSERT_GE(at, 0);
            EXPECT_GE(Find_Lines(weak.report, {strong.report[std::size_t(at)], strong.report[std::size_t(at) + 1]}),
                      0)
                << strong.report[std::size_t(at)];
        }
    }
}

// An SI section gives its dimensions in millimetres, and the message names
// them so; a wall of exactly half is not refused there either.
TEST(WallThickerThanHalfTheDiameter, IsNamedInMillimetresInAnSIRun) {
    const auto si_input = [](const std::string& wall) {
        const std::string body = Replace(Read_Fixture("sections/type04_steel_pipe_si.txt"), 6, 0, wall);
        std::string input = Section_Input(body);
        input.replace(input.find("Units USCS"), 10, "Units SI");
        return input;
    };
    const RunOutput out = Run_Input(si_input("305.5"));
    EXPECT_EQ(out.result, 144);
    const int at = Find_Line(
        out.report, "Problem:  The wall thickness of the casing or pipe of pile section 1 is  3.0550E+02 mm,");
    ASSERT_GE(at, 0);
    ASSERT_GT(out.report.size(), std::size_t(at) + 1);
    EXPECT_EQ(out.report[std::size_t(at) + 1],
              "          more than half the outside diameter of the casing or pipe,  6.1000E+02 mm.");
    EXPECT_NE(Run_Input(si_input("305.0")).result, 144);
}

// The table of soil values has a row for every model code, frozen soil's
// (which reads no value) included, and none for the codes without a model.
TEST(SoilValueTable, KnowsEveryModel) {
    for (int code = 1; code <= static_cast<int>(ModelCode::FrozenSoil); ++code)
        EXPECT_TRUE(Value_Checks_Know_Model(code)) << code;
    for (int code : {0, 19, 20, -1}) EXPECT_FALSE(Value_Checks_Know_Model(code)) << code;
}

} // namespace
} // namespace quarn::test
