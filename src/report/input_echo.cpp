// The echo of the input data in its fixed order of sections, then the box
// of the first failed check across the input tables (input errors 17 to 22,
// judged by the input stage).
//
// A section writer that records an input error does not stop the echo: the
// remaining sections are written and the checks' box follows; the run
// driver sees the error number afterwards. A failed check writes its box,
// records its number (over any earlier one) and ends the echo at once.
#include "common/control_tables.hpp"
#include "common/error_numbers.hpp"
#include "common/error_state.hpp"
#include "common/message_box.hpp"
#include "common/model_keys.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/pile_sections.hpp"
#include "common/soil_tables.hpp"
#include "common/unit_constants.hpp"
#include "report/echo_format.hpp"
#include "report/echo_sections.hpp"
#include "report/report_writer.hpp"

namespace quarn {

namespace {

void Write_Echo_Sections() {
    Write_Report_Title_Block();
    Write_Date_And_Time();
    Write_Problem_Title();
    Write_Program_Options();
    Write_Pile_Properties();
    if (Opt.i_Analysis_Type == Keys.i_Analysis_EI_Only) return;

    if (Opt.ib_ComputeKmatrix_1T0F) Write_Stiffness_Controls();
    if (Opt.b_Compute_Pushover) Write_Pushover_Controls();
    if (Opt.b_Compute_Buckling) Write_Buckling_Controls();
    Write_Slope_And_Batter();
    Write_Soil_Layers();
    if (Opt.b_PY_Modifiers) Write_PY_Modifiers();
    Write_Soil_Movements();
    if (Opt.b_Cyclic_Loading) Write_Cyclic_Loading_Type();
    else Write_Static_Loading_Type();
    Write_Distributed_Loads();
    if (Opt.b_LRFD) Write_LRFD_Loading_Groups();
    else Write_Pile_Head_Loading();
    if (Opt.b_Tip_Shear) Write_Tip_Shear_Curve();
    if (Opt.b_Tip_Moment) Write_Tip_Moment_Curve();
    if (Opt.b_Side_Resistance_Moment) Write_Side_Resistance_Data();
    if (Opt.b_Print_PY_Curves) Write_PY_Output_Depths();
}

// Writes the box of input error n and records the error.
void Raise(int n, void (*box)(OutputUnit&)) {
    Message_File_Then_Report(box);
    Stop_On_Input_Error(n);
}

// The bottom of the soil profile. Without any layer there is no soil below
// the head, so the profile ends at depth 0 and any pile reaches below it.
double Profile_Bottom() {
    const int n = Layers.i_Number_of_Layers;
    return n >= 1 ? Layers.XLayerBottom(n) : 0.0;
}

void Box_17(OutputUnit& u) {
    u.End_Line();
    u.End_Line();
    u.Line(Input_Error_Title(kInputErrorPropertyRows));
    u.End_Line();
    u.Line("The number of points to define the pile properties is 2 to 40, not the input value of ",
           I0(Props.Num_Diameter_Points));
    u.End_Line();
}

void Box_18(OutputUnit& u) {
    u.Line(Input_Error_Title(kInputErrorProfileAboveTip));
    u.End_Line();
    u.Line("Problem: The depth at the bottom of the lowermost soil layer is ",
           ES(Profile_Bottom(), 12, 4));
    u.Line("         This depth is higher than the tip of the pile at ",
           ES(Sections.PileLength, 12, 4), ".");
    u.Line("Solution: Increase the depth of the soil profile or shorten the pile length.");
    u.End_Line();
}

void Box_19(OutputUnit& u) {
    u.Line(Input_Error_Title(kInputErrorWeightBelowGround));
    u.End_Line();
    u.Line("The depth of the first point of the data for effective unit");
    u.Line("is located at ", F(Strength.LayerUnitWeightDepth(1), 12, 4), " below the top of the pile.");
    u.Line("The ground surface is located at ", F(Layers.GroundSurfaceDepth, 12, 4), ".");
    u.Line("The first point for the effective unit weight should be located");
    u.Line("at the same elevation as the ground surface.");
    u.End_Line();
}

void Box_20(OutputUnit& u) {
    u.Line(Input_Error_Title(kInputErrorWeightNotAtGround));
    u.End_Line();
    u.Line("Problem:  The first depth of the soil profile is located at ",
           F0(Strength.LayerUnitWeightDepth(1), 4));
    u.Line("          below the top of the pile.");
    u.Line("          The ground surface is elevation is located at ",
           F0(Layers.GroundSurfaceDepth, 4), ".");
    u.Line("Solution: Correct the input data so that the first depth of the soil profile ");
    u.Line("          data is be located at the same elevation as the ground surface.");
    u.End_Line();
}

void Box_21(OutputUnit& u) {
    u.Line(Input_Error_Title(kInputErrorPMultiplierDepth));
    u.End_Line();
    u.Line("Problem:  The depth for the first data for p-multipliers is ");
    u.Line("          located at ", ES(PYMods.PYModDepth(1), 12, 4), " below the top of the pile.");
    u.Line("          The ground surface is located at ", ES(Layers.GroundSurfaceDepth, 12, 4), ".");
    u.Line("Solution: Correct the input data so that the first depth for ");
    u.Line("          the p-multiplier data is the same as the elevation as the ");
    u.Line("          ground surface.");
    u.End_Line();
}

void Box_22(OutputUnit& u) {
    u.Line(Input_Error_Title(kInputErrorCycleCount));
    u.End_Line();
    u.Line("Loading was specified as cyclic, but the number of cycles of ");
    u.Line("loading was specified as ", I(Cycles_As_Integer(Opt.Num_Load_Cycles), 12),
           " (must range from 2 to 5000).");
    u.End_Line();
}

// The box of each check across the tables, by its error number.
void (*Cross_Check_Box(int n))(OutputUnit&) {
    switch (n) {
    case kInputErrorPropertyRows: return Box_17;
    case kInputErrorProfileAboveTip: return Box_18;
    case kInputErrorWeightBelowGround: return Box_19;
    case kInputErrorWeightNotAtGround: return Box_20;
    case kInputErrorPMultiplierDepth: return Box_21;
    case kInputErrorCycleCount: return Box_22;
    default: return nullptr;
    }
}

} // namespace

void Write_Input_Echo() {
    Unit8.Line("Output of input data begun");
    Unit8.End_Line();
    Write_Echo_Sections();
    if (const int n = Opt.i_Cross_Check_Error; n != 0) {
        Raise(n, Cross_Check_Box(n));
        return;
    }
    Unit8.Line("Output of input data completed");
    Unit8.End_Line();
}

} // namespace quarn
