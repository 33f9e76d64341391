// The OPTIONS section: unit system, kind of analysis, loading, optional
// inputs and analyses, iteration controls and report switches, into Opt.
#include <cassert>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/error_numbers.hpp"
#include "common/error_state.hpp"
#include "common/fixed_text.hpp"
#include "common/message_box.hpp"
#include "common/model_keys.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/unit_constants.hpp"
#include "input/input_vocabulary.hpp"
#include "input/keyword_reader.hpp"
#include "input/list_directed.hpp"
#include "input/section_readers.hpp"

namespace quarn {

namespace {

// Option lines compare like keyword lines: case and leading blanks count,
// trailing blanks do not.
bool Is(std::string_view line, std::string_view option) { return Same_Padded(line, option); }

// Options that only set one flag: "<name> YES" sets it, "<name> NO" clears it.
struct SwitchOption {
    std::string_view name;
    bool OptionBlock::*flag;
};

constexpr SwitchOption kSwitches[] = {
    {"UseLRFD", &OptionBlock::b_LRFD},
    {"UseLayeringCorrection", &OptionBlock::b_Layering_Correction},
    {"UseinSoilsofSameType", &OptionBlock::b_Same_Soil_Type},
    // Three p's: the line written by the host reads so.
    {"UseOpppositeDirectionLoadforBatterandSoilMovement", &OptionBlock::b_Opposite_Direction},
    {"UseTipShear", &OptionBlock::b_Tip_Shear},
    {"UseTipMoment", &OptionBlock::b_Tip_Moment},
    {"UseSideResistanceMoment", &OptionBlock::b_Side_Resistance_Moment},
    {"ComputeKmatrix", &OptionBlock::ib_ComputeKmatrix_1T0F},
    {"ComputePushover", &OptionBlock::b_Compute_Pushover},
    {"ComputePileBuckling", &OptionBlock::b_Compute_Buckling},
    {"PrintNarrowReport", &OptionBlock::b_Narrow_Report},
    {"ComputeShearCapacity", &OptionBlock::b_Compute_Shear_Capacity},
};

// Sets or clears the flag of a switch option. False when the line is none.
bool Set_Switch(std::string_view line) {
    for (const SwitchOption& s : kSwitches) {
        if (Is(line, std::string(s.name) + " YES")) {
            Opt.*s.flag = true;
            return true;
        }
        if (Is(line, std::string(s.name) + " NO")) {
            Opt.*s.flag = false;
            return true;
        }
    }
    return false;
}

// "ONE"/"ALL"/"NO" options: one profile for all load cases, one per case, none.
struct ProfileOption {
    std::string_view name;
    bool OptionBlock::*one;
    bool OptionBlock::*all;
};

constexpr ProfileOption kProfileOptions[] = {
    {"UseDistributedLoading", &OptionBlock::b_Distributed_Load_One,
     &OptionBlock::b_Distributed_Load_All},
    {"UseSoilMovement", &OptionBlock::b_Soil_Movement_One, &OptionBlock::b_Soil_Movement_All},
};

constexpr std::string_view kProfileChoices[] = {"ONE", "ALL", "NO"};

// Sets the pair of flags of a profile option. False when the line is none.
bool Set_Profile_Choice(std::string_view line) {
    for (const ProfileOption& p : kProfileOptions) {
        for (std::string_view choice : kProfileChoices) {
            if (!Is(line, std::string(p.name) + " " + std::string(choice))) continue;
            Opt.*p.one = choice == "ONE";
            Opt.*p.all = choice == "ALL";
            return true;
        }
    }
    return false;
}

// Writes a message box on one unit; an empty text is an empty line.
void Write_Box(OutputUnit& u, std::initializer_list<std::string_view> lines) {
    for (std::string_view l : lines) {
        if (l.empty()) u.End_Line();
        else u.Line(l);
    }
}

// Error 55/56: the message file is written first, then the report.
void Increments_Error(int n, std::string_view problem, std::string_view solution) {
    const std::string title = Input_Error_Title(n);
    for (OutputUnit* u : {&Unit8, &Unit6}) Write_Box(*u, {title, "", problem, "", solution});
    Stop_On_Input_Error(n);
}

// Error 81, on the report only.
void Iterations_Error(int value, std::string_view tail) {
    Unit6.Line("***** Input Data Error No. ", I0(kInputErrorIterationsLimit), " *****");
    Unit6.End_Line();
    Unit6.Line("Problem: Input value for iterations limit = ", I0(value), tail);
    Unit6.Line("Solution:  Correct input value to be between 30 and 1000 iterations.");
    Unit6.End_Line();
    Unit6.End_Line();
    Stop_On_Input_Error(kInputErrorIterationsLimit);
}

// Errors 65 to 68: the message file is written first, then the report.
void Tolerance_Error(int n, std::string_view problem, std::string_view advice) {
    const std::string title = Input_Error_Title(n);
    for (OutputUnit* u : {&Unit8, &Unit6}) Write_Box(*u, {"", title, "", problem, advice, ""});
    Stop_On_Input_Error(n);
}

void Read_Pile_Increments() {
    if (!Read_List(Opt.Num_Pile_Increments)) return;
    if (Opt.Num_Pile_Increments < 40) {
        Increments_Error(kInputErrorFewIncrements, "Problem:  The number of pile increments is less than 40.",
                         "Solution: Increase the number of pile increments to more than 40, "
                         "preferably more than 100 increments.");
    } else if (Opt.Num_Pile_Increments > 500) {
        Increments_Error(kInputErrorManyIncrements, "Problem:  The number of pile increments is more than 500.",
                         "Solution: Limit the number of pile increments to 500 or less.");
    } else {
        Opt.b_Increments_Given = true;
    }
}

void Read_Iterations_Limit() {
    if (!Read_List(Opt.i_MaxIterations)) return;
    if (Opt.i_MaxIterations < 30) {
        Iterations_Error(Opt.i_MaxIterations, " and is less than 30 iterations");
    } else if (Opt.i_MaxIterations > 1000) {
        Iterations_Error(Opt.i_MaxIterations, " and is more than 1,000 iterations");
    } else {
        Opt.b_Iterations_Given = true;
    }
}

void Read_Deflection_Limit() {
    if (!Read_List(Opt.MaxDeflectionLimit)) return;
    if (Opt.MaxDeflectionLimit <= 0.0) {
        // The report is written first here.
        for (OutputUnit* u : {&Unit6, &Unit8}) {
            Write_Box(*u, {"", Input_Error_Title(kInputErrorDeflectionLimit), "",
                           "Problem:  Input value for limiting pile deflection cannot be less "
                           "than or equal to zero.",
                           "Solution: Enter a value greater than zero. The recommended value is "
                           "100 inches or 2.54 meters.",
                           ""});
        }
        Stop_On_Input_Error(kInputErrorDeflectionLimit);
        return;
    }
    Opt.b_Deflection_Limit_Given = true;
}

// Errors 65 to 68: the tolerance against the bounds of the unit system in
// force. False after an error.
bool Test_Convergence_Tolerance() {
    const bool us = US_Run();
    assert(us || SI_Run());
    const double lower = us ? 1.0e-10 : 2.5e-12;  // inches : metres
    const double upper = us ? 0.1 : 0.00254;
    const std::string_view advice =
        us ? "The recommended value for convergence tolerance is 0.00001 inches."
           : "The recommended value for convergence tolerance is 2.54E-7 meters.";
    if (Opt.ConvergenceTolerance < lower) {
        Tolerance_Error(us ? kInputErrorToleranceLowUS : kInputErrorToleranceLowSI,
                        us ? "Input value for convergence tolerance is too small (less than "
                             "1E-10 inches)."
                           : "Input value for convergence tolerance is too small (less than "
                             "2.5E-12 meters). ",
                        advice);
        return false;
    }
    if (Opt.ConvergenceTolerance > upper) {
        Tolerance_Error(us ? kInputErrorToleranceHighUS : kInputErrorToleranceHighSI,
                        us ? "Input value for convergence tolerance is too large (more than "
                             "0.1 inches). "
                           : "Input value of convergence tolerance too large (more than "
                             "2.54E-3 meters). ",
                        advice);
        return false;
    }
    return true;
}

// The bounds follow the unit system in force when the line is read. A file
// that has not named one yet has its tolerance tested once its options are
// read, against the unit system the run then has: a tolerance of 10 read as
// inches would otherwise let every case stop long before it converges.
void Read_Convergence_Tolerance() {
    if (!Read_List(Opt.ConvergenceTolerance)) return;
    Opt.b_Tolerance_Untested = !(US_Run() || SI_Run());
    if (!Opt.b_Tolerance_Untested && !Test_Convergence_Tolerance()) return;
    Opt.b_Tolerance_Given = true;
}

// The design code named on the record after "ComputeInteraction YES".
void Read_Interaction_Code(std::string_view line) {
    Text<11> code;
    if (!Read_List(code)) return;
    if (code == "AASHTO") {
        Opt.i_Interaction_Code = 1;
    } else if (code == "ACI318") {
        Opt.i_Interaction_Code = 2;
    } else if (code == "Eurocode2") {
        Opt.i_Interaction_Code = 3;
    } else {
        Unit6.Line("INPUT ERROR - Unrecognized command for interaction code option");
        Raise_Input_Error_99(line);
    }
}

// The other option lines. An option that takes a value reads it from the
// record after its line.
struct OptionLine {
    std::string_view line;
    void (*apply)(std::string_view line);
};

constexpr OptionLine kOptionLines[] = {
    {"Units USCS", [](std::string_view) {
         Opt.IUNITS = Keys.i_USCS;
         Opt.b_Units_Given = true;
     }},
    {"Units SI", [](std::string_view) {
         Opt.IUNITS = Keys.i_SI;
         Opt.b_Units_Given = true;
     }},
    {"ComputeEIOnly YES", [](std::string_view) { Opt.i_Analysis_Type = Keys.i_Analysis_EI_Only; }},
    {"ComputeEIOnly NO", [](std::string_view) { Opt.i_Analysis_Type = Keys.i_Analysis_Full; }},
    {"Loading STATIC", [](std::string_view) { Opt.b_Cyclic_Loading = false; }},
    // The number of cycles is checked by the input echo.
    {"Loading CYCLIC", [](std::string_view) {
         Opt.b_Cyclic_Loading = true;
         Read_List(Opt.Num_Load_Cycles);
     }},
    // The multiplier section replaces the 1 by its row count.
    {"UsePYModifiers YES", [](std::string_view) {
         Opt.b_PY_Modifiers = true;
         Opt.Num_PYMod_Points = 1;
     }},
    {"UsePYModifiers NO", [](std::string_view) {
         Opt.b_PY_Modifiers = false;
         Opt.Num_PYMod_Points = 0;
     }},
    {"NumberPileIncrements", [](std::string_view) { Read_Pile_Increments(); }},
    {"IterationsLimit", [](std::string_view) { Read_Iterations_Limit(); }},
    {"MaxDeflectionLimit", [](std::string_view) { Read_Deflection_Limit(); }},
    {"ConvergenceTolerance", [](std::string_view) { Read_Convergence_Tolerance(); }},
    {"PrintPYCurves YES", [](std::string_view) {
         Opt.i_Print_PY_Curves = 1;
         Opt.b_Print_PY_Curves = true;
     }},
    {"PrintPYCurves NO", [](std::string_view) {
         Opt.i_Print_PY_Curves = 0;
         Opt.b_Print_PY_Curves = false;
     }},
    {"ExtendPYCurvesMaximumDisp YES", [](std::string_view) { Opt.i_Extend_PY_Curves = 1; }},
    {"PrintSummaryOnly YES", [](std::string_view) { Opt.b_Summary_Only = true; }},
    {"PrintSummaryOnly NO", [](std::string_view) {
         Opt.b_Summary_Only = false;
         Read_List(Opt.i_PrintIncrement);
     }},
    {"ComputeInteraction YES", [](std::string_view line) {
         Opt.b_Compute_Interaction = true;
         Read_Interaction_Code(line);
     }},
    {"ComputeInteraction NO", [](std::string_view) { Opt.b_Compute_Interaction = false; }},
};

constexpr std::string_view kEndOptions = "END OPTIONS";

// Applies one option line; lines that name no option are ignored. Returns
// false at "END OPTIONS".
bool Apply_Option(std::string_view line) {
    if (Is(line, kEndOptions)) return false;
    if (Set_Switch(line)) return true;
    if (Set_Profile_Choice(line)) return true;
    for (const OptionLine& o : kOptionLines) {
        if (Is(line, o.line)) {
            o.apply(line);
            break;
        }
    }
    return true;
}

} // namespace

// Reads option lines up to "END OPTIONS". The extension of printed p-y
// curves has no NO line, so every OPTIONS section starts with it cleared.
void Read_Analysis_Options() {
    assert(Keys.i_USCS != 0 && Keys.i_SI != 0);  // else IUNITS 0 would read as a unit system
    Unit8.Line("Reading analysis options");
    Opt.i_Extend_PY_Curves = 0;
    std::string line;
    for (;;) {
        if (!Read_Text_Line(line, kEndOptions)) return;
        if (!Apply_Option(line)) break;
        if (Failed()) return;
    }
    if (Opt.b_Tolerance_Untested && (US_Run() || SI_Run())) {
        Opt.b_Tolerance_Untested = false;
        Test_Convergence_Tolerance();
    }
}

std::vector<std::string> Option_Lines() {
    std::vector<std::string> lines{std::string(kEndOptions)};
    for (const SwitchOption& o : kSwitches) {
        lines.push_back(std::string(o.name) + " YES");
        lines.push_back(std::string(o.name) + " NO");
    }
    for (const ProfileOption& p : kProfileOptions)
        for (std::string_view choice : kProfileChoices)
            lines.push_back(std::string(p.name) + " " + std::string(choice));
    for (const OptionLine& o : kOptionLines) lines.emplace_back(o.line);
    return lines;
}

} // namespace quarn
