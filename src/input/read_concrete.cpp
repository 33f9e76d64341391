// The concrete of a section (strength, tensile strength, stress-strain
// curve), the softening option of its moment-curvature curve, the
// transverse reinforcement of confined concrete with the strain hardening
// of the bars, and the steel core of a cased shaft.
#include <string>

#include "common/error_numbers.hpp"
#include "common/error_state.hpp"
#include "common/output_unit.hpp"
#include "common/pile_sections.hpp"
#include "input/keyword_reader.hpp"
#include "input/section_input.hpp"

namespace quarn {

namespace {

PileSection& S = Sections;

// The stop of the concrete reader's errors: `lines` on the report and, when
// `both`, on the runtime message file, each followed by the Input Error 99
// block echoing `line`.
void Raise_Concrete_Error(const std::function<void(OutputUnit&)>& lines, bool both,
                          std::string_view line) {
    lines(Unit6);
    Write_Input_Error_99_Block(Unit6, line);
    if (both) lines(Unit8);
    Write_Input_Error_99_Block(Unit8, line);
    Stop_On_Input_Error(kInputErrorUnrecognizedLine);
}

// The input stress-strain curve: its count and one record per point of a
// line number, the strain and the stress. A row is stored before its line
// number is checked. A count of 0 or less reads no rows and is kept as
// read; only a count beyond the curve's room is refused.
void Read_Concrete_Curve(int s, const std::string& option_line) {
    int n = 0;
    if (!Read_Value(n)) return;
    if (n > kMaxConcreteCurvePoints) {
        Raise_Input_Error(kInputErrorCurveCount, [&](OutputUnit& u) {
            u.Line("Problem:  The input stress-strain curve of the concrete of section ", I0(s),
                   " is given ", I0(n), " points.");
            u.Line("          A stress-strain curve may have from 0 to ",
                   I0(kMaxConcreteCurvePoints), " points.");
            u.Line("Solution: Give the curve ", I0(kMaxConcreteCurvePoints),
                   " points or fewer, and as many point records as its count says.");
        });
        return;
    }
    S.Num_Sect_Concrete_Curve_Points(s) = n;
    for (int k = 1; k <= n; ++k) {
        int line_no = 0;
        if (!Read_List(line_no, S.Sect_Concrete_Curve_Strain(k, s),
                       S.Sect_Concrete_Curve_Stress(k, s)))
            return;
        if (line_no != k) {
            Raise_Concrete_Error(
                [&](OutputUnit& u) {
                    u.End_Line();
                    u.Line("INPUT ERROR - Sequence error encountered when reading concrete "
                           "stress-strain curve");
                    u.End_Line();
                    u.Line("Expecting line no. ", I0(k), " but line no. ", I0(line_no),
                           " was read");
                    u.End_Line();
                    u.End_Line();
                },
                true, option_line);
            return;
        }
    }
}

} // namespace

void Read_Concrete_Property_Data() {
    const int s = Err.i_Section;
    Unit8.Line("Reading concrete property data for Section ", I0(s));
    if (!Read_Value(S.Sect_Fc(s))) return;
    if (!Read_Value(S.Sect_Aggregate_Size(s))) return;
    SI_Scale(S.Sect_Aggregate_Size(s), kMillimetresPerMetre);

    std::string line;
    if (!Read_Option_Line(line)) return;
    if (Is_Line(line, "Use default concrete tensile strength")) {
        S.b_Sect_Default_Tensile(s) = true;
    } else if (Is_Line(line, "Override concrete tensile strength")) {
        S.b_Sect_Default_Tensile(s) = false;
        if (!Read_Value(S.Sect_Concrete_Tensile_Strength(s))) return;
    } else {
        Raise_Concrete_Error(
            [](OutputUnit& u) {
                u.End_Line();
                u.Line("INPUT ERROR - Unrecognized command for concrete tensile strength option");
            },
            false, line);
        return;
    }

    if (!Read_Option_Line(line)) return;
    if (Is_Line(line, "Input stress-strain curve for concrete")) {
        S.b_Sect_Input_Concrete_Curve(s) = true;
        Read_Concrete_Curve(s, line);
    } else if (Is_Line(line, "Use internal stress-strain curve for concrete")) {
        S.b_Sect_Input_Concrete_Curve(s) = false;
    } else {
        Raise_Concrete_Error(
            [](OutputUnit& u) {
                u.End_Line();
                u.Line("INPUT ERROR - Unrecognized input for concrete stress-strain option");
            },
            true, line);
    }
}

void Read_Softening_Option() {
    const int s = Err.i_Section;
    Unit8.Line("Reading adjust softening property data for Section ", I0(s));
    std::string line;
    if (!Read_Option_Line(line)) return;
    if (Is_Line(line, "Do not Adjust Softening of Moment Curvature")) {
        S.b_Sect_Adjust_Softening(s) = false;
    } else if (Is_Line(line, "Adjust Softening of Moment Curvature")) {
        S.b_Sect_Adjust_Softening(s) = true;
    } else {
        Raise_Input_Error_95("INPUT ERROR - Unrecognized command for adjust softening option");
    }
}

void Read_Confinement_Data() {
    const int s = Err.i_Section;
    Unit8.Line("Reading confined property data for Section ", I0(s));
    std::string line;
    if (!Read_Option_Line(line)) return;
    if (Is_Line(line, "Unconfined Section")) {
        S.b_Sect_Confined(s) = false;
    } else if (Is_Line(line, "Confined Section")) {
        S.b_Sect_Confined(s) = true;
    } else {
        Raise_Input_Error_95("INPUT ERROR - Unrecognized command for confined option");
        return;
    }

    // The two counts of a rectangular arrangement come only with bars in a
    // rectangular layout, which the rebar reader has read before.
    const int num_ints = S.b_Sect_Rebar_Flag1(s) ? 5 : 3;
    for (int k = 1; k <= num_ints; ++k)
        if (!Read_Value(S.i_Sect_Confinement_Ints(k, s))) return;
    for (int k : {3, 2, 1, 7})
        if (!Read_Value(S.Sect_Confinement_Values(k, s))) return;
    SI_Scale(S.Sect_Confinement_Values(1, s), kMm2PerM2);  // transverse bar area
    SI_Scale(S.Sect_Confinement_Values(2, s), kMillimetresPerMetre);  // transverse bar diameter
    SI_Scale(S.Sect_Confinement_Values(7, s), kMillimetresPerMetre);  // spacing

    // Any other line leaves strain hardening off and is not an error.
    if (!Read_Option_Line(line)) return;
    S.b_Sect_Strain_Hardening(s) = false;
    if (Is_Line(line, "Strain Hardening for Longitudinal Reinforcement")) {
        S.b_Sect_Strain_Hardening(s) = true;
        for (int k : {4, 5, 6})
            if (!Read_Value(S.Sect_Confinement_Values(k, s))) return;
    }
}

// The core of a cased shaft (type 3), after the casing values. A core line
// that names no core is read as a pipe core.
void Read_Core_Property_Data() {
    const int s = Err.i_Section;
    Unit8.Line("Reading core property data for Section ", I0(s));
    std::string line;
    if (!Read_Option_Line(line)) return;
    S.i_Sect_Core_Type(s) = 0;
    if (Is_Line(line, "Steel H Strong Axis Section Core")) S.i_Sect_Core_Type(s) = 1;
    else if (Is_Line(line, "Steel H Weak Axis Section Core")) S.i_Sect_Core_Type(s) = 2;
    else if (Is_Line(line, "Steel AISC Strong Axis Section Core")) S.i_Sect_Core_Type(s) = 3;
    else if (Is_Line(line, "Steel AISC Weak Axis Section Core")) S.i_Sect_Core_Type(s) = 4;

    bool pipe = false;
    auto read_pipe = [&] {
        pipe = true;
        if (!Read_Value(S.Sect_Core_Dim1(s)) || !Read_Value(S.Sect_Core_Dim2(s))) return false;
        SI_Scale(S.Sect_Core_Dim1(s), kMillimetresPerMetre);
        SI_Scale(S.Sect_Core_Dim2(s), kMillimetresPerMetre);
        return true;
    };
    auto read_shape = [&] {
        for (double* v : {&S.Sect_Steel_Dim1(s), &S.Sect_Steel_Dim2(s),
                          &S.Sect_Flange_Thickness(s), &S.Sect_Web_Thickness(s)}) {
            if (!Read_Value(*v)) return false;
            SI_Scale(*v, kMillimetresPerMetre);
        }
        return true;
    };

    switch (S.i_Sect_Core_Type(s)) {
    case 0:
        if (!read_pipe()) return;
        break;
    case 1:
    case 2:
        if (!read_shape()) return;
        break;
    default: {  // AISC shapes
        if (!Read_Value(S.i_Sect_AISC_Kind(s))) return;
        if (!Read_Value(S.i_Sect_AISC_Index(s))) return;
        std::string text;
        if (!Read_Option_Line(text)) return;
        S.Sect_AISC_Type(s) = text;
        if (!Read_Option_Line(text)) return;
        S.Sect_AISC_Name(s) = text;
        if (S.i_Sect_AISC_Kind(s) == kAISCPipeKind ? !read_pipe() : !read_shape()) return;
        if (!Read_Value(S.Sect_Core_Values(2, s))) return;  // area
        if (!Read_Value(S.Sect_Core_Values(1, s))) return;  // moment of inertia
        if (!Read_Value(S.Sect_Core_Values(3, s))) return;  // plastic modulus
        SI_Scale(S.Sect_Core_Values(2, s), kMm2PerM2);
        SI_Scale(S.Sect_Core_Values(1, s), kMm4PerM4);
        SI_Scale(S.Sect_Core_Values(3, s), kMm3PerM3);
        break;
    }
    }

    if (!Read_Value(S.Sect_Core_Prop1(s)) || !Read_Value(S.Sect_Core_Prop2(s))) return;
    S.b_Sect_Core_Filled(s) = false;
    if (pipe) {
        if (!Read_Option_Line(line)) return;
        S.b_Sect_Core_Filled(s) = Is_Line(line, "Core filled with concrete");
    }
    S.b_Sect_Has_Core(s) = pipe;
}

} // namespace quarn
