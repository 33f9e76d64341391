// The stages of a run after its input has been read, in their fixed order:
// preparation, then either the bending-stiffness-only run or the pile
// analysis. Every stage that fails leaves i_ErrorNumber positive, and the
// run goes to its closing lines.
#include <string>

#include "common/control_tables.hpp"
#include "common/error_state.hpp"
#include "common/load_tables.hpp"
#include "common/message_box.hpp"
#include "common/model_keys.hpp"
#include "common/mphi_tables.hpp"
#include "common/node_arrays.hpp"
#include "common/node_layers.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/pile_properties.hpp"
#include "common/pile_sections.hpp"
#include "common/plot_record.hpp"
#include "common/report_primitives.hpp"
#include "common/result_tables.hpp"
#include "common/run_counts.hpp"
#include "common/soil_tables.hpp"
#include "common/unit_constants.hpp"
#include "driver/load_case_loop.hpp"
#include "driver/run_driver.hpp"
#include "driver/units.hpp"
#include "input/input_completion.hpp"
#include "input/keyword_reader.hpp"
#include "input/section_readers.hpp"
#include "input/value_checks.hpp"
#include "report/mode_reports.hpp"
#include "report/report_writer.hpp"
#include "section/section_analysis.hpp"
#include "soil/soil_services.hpp"
#include "solution/analysis_modes.hpp"
#include "solution/case_results.hpp"
#include "solution/lrfd_loads.hpp"
#include "solution/lrfd_performance.hpp"

namespace quarn {

namespace {

// XLayerTop of every layer below the first is the bottom of the one above;
// the first starts at the ground surface.
void Make_Layers_Contiguous() {
    for (int L = 2; L <= Layers.i_Number_of_Layers; ++L)
        Layers.XLayerTop(L) = Layers.XLayerBottom(L - 1);
    Layers.XLayerTop(1) = Layers.GroundSurfaceDepth;
}

void Write_Line2_Record() {
    Unit7.Put(I(Sections.Num_Pile_Sections, 5));
    Plot_Label("Line 2 : Total number of sections");
}

void Write_Section_Pass_Heading(const char* source) {
    Write_Section_Heading("Computations of Nominal Moment Capacity and Nonlinear Bending Stiffness");
    Unit6.Line(source);
    Unit6.End_Line();
    Unit6.Line("Number of Pile Sections Analyzed = ", I0(Sections.Num_Pile_Sections));
    Unit6.End_Line();
}

void Write_Section_Label(int s) {
    Unit6.Line("Pile Section No. ", I0(s), ":");
    Unit6.Line("-------------------");
}

// A pile analysis needs these options; a file that leaves one out would
// otherwise divide the pile by zero increments or iterate without bounds.
void Check_Required_Options() {
    const char* missing = nullptr;
    if (!Opt.b_Units_Given) missing = "Units USCS or Units SI";
    else if (!Opt.b_Increments_Given) missing = "NumberPileIncrements";
    else if (!Opt.b_Iterations_Given) missing = "IterationsLimit";
    else if (!Opt.b_Deflection_Limit_Given) missing = "MaxDeflectionLimit";
    else if (!Opt.b_Tolerance_Given) missing = "ConvergenceTolerance";
    if (missing == nullptr) return;
    Raise_Input_Error(kInputErrorMissingOption, [&](OutputUnit& u) {
        u.Line("Problem:  The option ", missing, " is missing from the OPTIONS section.");
        u.Line("Solution: Add the option line and its value to the OPTIONS section.");
    });
}

void Run_EI_Only() {
    Counts.b_EI_Only_Run = true;
    Write_Line2_Record();
    const int kept_count = Thrusts.Num_Thrust_Values;
    const auto kept_table = Thrusts.Thrust_Table;
    for (int s = 1; s <= Sections.Num_Pile_Sections; ++s) {
        Err.i_Section = s;
        Unit8.Line("Start computing nonlinear bending stiffness of EI only section ", I0(s));
        if (s == 1) {
            Write_Section_Heading(
                "Computations of Nominal Moment Capacity and Nonlinear Bending Stiffness");
            Unit6.Line("Axial thrust force values were determined from input values");
            Unit6.End_Line();
            Unit6.Line("Number of Pile Sections Analyzed = ", I0(Sections.Num_Pile_Sections));
            Unit6.End_Line();
        }
        Write_Section_Label(s);
        if (Thrusts.i_Thrust_Input_Type <= 1) {
            Thrusts.Num_Thrust_Values = kept_count;
            Thrusts.Thrust_Table = kept_table;
        }
        Analyze_Pile_Section();
        if (Failed()) return;
        Unit8.Line("Completed computing nonlinear bending stiffness of EI only section ", I0(s));
        Unit8.End_Line();
    }
    Counts.Section_Clock = Wall_Seconds();
    Err.i_CaseCounterA = 0;
    Counts.Num_Cases_Attempted = 0;
    Counts.Num_Cases_Converged = 0;
}

// The nodes of the pile: the last one stands exactly at the pile tip.
void Place_Pile_Nodes() {
    if (Opt.Num_Pile_Increments > 0) Lay_Out_Pile_Nodes(Sections.PileLength, Opt.Num_Pile_Increments);
    else Controls.i_NumNodes = Opt.Num_Pile_Increments + 1;
    Counts.Kept_Pile_Length = Sections.PileLength;
}

// The nonlinear bending stiffness of every pile section (full analysis).
void Analyze_Pile_Sections() {
    Assign_Nodes_To_Sections(Controls.i_NumNodes);
    if (Failed()) return;
    for (int s = 1; s <= Sections.Num_Pile_Sections; ++s) {
        Err.i_Section = s;
        if (s == 1) {
            const char* source =
                Opt.b_Compute_Interaction
                    ? "Axial thrust force values were determined from input values"
                    : Opt.b_LRFD
                          ? "Axial thrust force values were determined from LRFD load "
                            "combinations"
                          : "Axial thrust force values were determined from pile-head "
                            "loading conditions";
            Write_Section_Pass_Heading(source);
        }
        Write_Section_Label(s);
        Unit8.Line("Starting computation of nonlinear bending stiffness for section ", I0(s));
        Unit8.End_Line();
        Analyze_Pile_Section();
        if (Failed()) return;
        Unit8.Line("Completed computation of nonlinear bending stiffness for section ", I0(s));
        Unit8.End_Line();
    }
    Counts.Section_Clock = Wall_Seconds();
    Counts.Kept_Pile_Length = Sections.PileLength;
}

// Before the load cases: the curves at the given depths as the user asked
// for them (or Line 6 without curves).
void Print_PY_Curves_Before_Cases() {
    if (Opt.i_Print_PY_Curves != 0) {
        Write_PY_Curves_At_Depths(Opt.i_Extend_PY_Curves);
    } else {
        Unit7.Put("    0");
        Plot_Label("Line 6 : number of output p-y curves");
    }
}

// After the load cases: the curves extended to the computed deflections
// when asked for.
void Print_PY_Curves_After_Cases() {
    if (Opt.i_Print_PY_Curves == 1 && Opt.i_Extend_PY_Curves == 1) Write_PY_Curves_At_Depths(2);
}

// Load case 1, which the stiffness-matrix runs overwrite, and the base
// loads of those runs that come from it.
struct KeptLoadCase1 {
    int type = 0;
    double value1 = 0.0;
    double value2 = 0.0;
    double axial = 0.0;
    static KeptLoadCase1 Take() {
        return {Cases.i_Case_BC_Type(1), Cases.Case_BC_Value1(1), Cases.Case_BC_Value2(1),
                Cases.Case_Axial_Load(1)};
    }
    void Set_Base_Loads() const {
        KmatrixCtl.Kmatrix_Base_Load1 = value1;
        KmatrixCtl.Kmatrix_Base_Load2 = value2;
        KmatrixCtl.Kmatrix_Base_Axial = axial;
    }
    void Restore() const {
        Cases.i_Case_BC_Type(1) = type;
        Cases.Case_BC_Value1(1) = value1;
        Cases.Case_BC_Value2(1) = value2;
        Cases.Case_Axial_Load(1) = axial;
        Set_Base_Loads();
    }
};

// The pile-head stiffness matrix from runs on load case 1, which is put
// back afterwards.
void Run_Stiffness_Matrix() {
    const KeptLoadCase1 case1 = KeptLoadCase1::Take();
    case1.Set_Base_Loads();
    // An LRFD run analyses its combinations, not the cases of LOADING: the
    // first combination's factored loads are the base, as its case used
    // them (every combination is analysed, so the first is combination 1).
    if (Opt.b_LRFD && Combos.Num_LRFD_Combinations >= 1) {
        constexpr int first = 1;
        KmatrixCtl.i_Kmatrix_Base_Combination = first;
        KmatrixCtl.Kmatrix_Base_Load1 = LRFD.LRFDCombo_Shear(first);
        KmatrixCtl.Kmatrix_Base_Load2 = LRFD.LRFDCombo_Moment(first);
        KmatrixCtl.Kmatrix_Base_Axial = LRFD.LRFDCombo_Axial(first);
    }
    Unit8.End_Line();
    Unit8.Line("Computing pile-head stiffness matrix components");
    Unit8.End_Line();
    Compute_Pile_Head_Stiffness_Matrix();
    Write_Pile_Head_Stiffness_Matrix();
    case1.Restore();
}

void Run_Pile_Analysis() {
    if (Counts.b_Input_Read) {
        Check_Required_Options();
        if (Failed()) return;
    }
    Make_Layers_Contiguous();
    Write_Line2_Record();
    Place_Pile_Nodes();

    if (Opt.i_Analysis_Type == Keys.i_Analysis_Full) {
        Analyze_Pile_Sections();
        if (Failed()) return;
    }

    if (Opt.b_LRFD) {
        const int n = Combos.Num_LRFD_Combinations;
        Cases.Num_Load_Cases = n;
        for (int j = 1; j <= n && j <= kCaseFlagRoom; ++j) Cases.b_Case_Active(j) = true;
        Err.i_CaseCounterA = n;
    } else {
        Err.i_CaseCounterA = Cases.Num_Load_Cases;
    }

    Compute_Layering_Corrections();
    if (Failed()) return;
    Print_PY_Curves_Before_Cases();
    if (Failed()) return;

    Run_Load_Case_Loop();
    if (Failed()) return;
    // A run without an active load case meets the stiffness here, before
    // the modes that solve the pile again.
    Check_Stiffness_Sources();
    if (Failed()) return;

    // From here on each step runs whatever error an earlier one left; the
    // closing lines name the last.
    if (Opt.b_LRFD) Form_Performance();
    Form_Pile_Head_Maxima();
    Write_Pile_Head_Summary();
    Unit8.Line("Completed Analysis of All Pile Loading Cases");
    Print_PY_Curves_After_Cases();

    if (Opt.ib_ComputeKmatrix_1T0F) Run_Stiffness_Matrix();

    if (Opt.b_Compute_Pushover) {
        if (Run_Pushover_Analysis()) Write_Pushover_Results();
    } else {
        Unit7.Put(I(0, 5), I(0, 5), I(0, 5));
        Plot_Label("Line 16: Number pushover steps computed, pushover BC type");
    }

    if (Opt.b_Compute_Buckling) {
        if (Run_Pile_Buckling_Analysis()) Write_Buckling_Results();
    } else {
        Unit7.Put(I(0, 5), ES(0.0, 15, 7), ES(0.0, 15, 7));
        Plot_Label("Line 18: Number of buckling points computed, Vtop, Mtop");
    }
}

} // namespace

void Run_Stages() {
    // Units, the plot file's first line, and the input checked, completed,
    // echoed and converted; then the analysis the run asks for.
    if (US_Run()) Counts.b_Units_Converted = false;
    else if (SI_Run()) Counts.b_Units_Converted = true;
    Set_Unit_Labels(Opt.IUNITS);
    Unit6.Rewind();
    Unit7.Put(I(Opt.i_Analysis_Type, 5), I(Opt.IUNITS, 5), I(Opt.ib_ComputeKmatrix_1T0F ? 1 : 0, 5));
    Plot_Label("Line 1 : i_Analysis_Type, IUNITS, ib_ComputeKmatrix_1T0F");
    // Completed and judged before the echo, which shows the defaults and
    // writes each verdict where it shows the values.
    Default_Convergence_Tolerance();
    Mark_Elastic_Plastic_Curves();
    Check_Pile_Diameters();
    Store_Hoek_Brown_Constants();
    Select_PY_Output_Depths();
    Default_Load_Cycles();
    Check_Load_Cycle_Range();
    Check_Tip_Curves();
    // The echo shows the factored loads and the thrust list, so they are
    // formed first (a bending-stiffness-only run has neither).
    // The pushover and buckling thrusts take the places the combinations'
    // distinct thrusts leave in the list.
    if (Opt.b_LRFD && Opt.i_Analysis_Type != Keys.i_Analysis_EI_Only) {
        Form_LRFD_Loads();
        if (!Build_LRFD_Mode_Thrusts()) return;
        Join_LRFD_Mode_Thrusts();
    }
    // The layers before the checks that depend on them: a layer given
    // bottom first would otherwise be blamed on the ground surface or on a
    // printed p-y depth.
    if (!Check_Soil_Layer_Geometry()) return;
    Check_Input_Cross_References();
    // The values no model refuses by its own number, once the cross-checks
    // have passed; before the layers are made contiguous: a gap between two
    // of them is the user's to close, not ours to hide.
    if (!Input_Verdict_Failed() && !Check_Input_Values()) return;
    Make_Layers_Contiguous();
    Judge_Liquefied_Depths();
    Judge_Thin_Layers();
    Write_Input_Echo();
    if (Failed()) return;
    if (US_Run()) Convert_Input_US_Units();
    else Convert_Input_SI_Units();
    if (Failed()) return;
    if (!Check_Converted_Values()) return;
    MPhi.b_MPhiComputed = false;

    if (Opt.i_Analysis_Type == Keys.i_Analysis_EI_Only) Run_EI_Only();
    else Run_Pile_Analysis();
}

} // namespace quarn
