// The verification of a load case's solution: the line that its force and
// moment balance holds, or the warning with the largest imbalances that the
// equilibrium sweep of the solution found.
#include <string>

#include "common/error_state.hpp"
#include "common/model_keys.hpp"
#include "common/node_arrays.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/report_primitives.hpp"
#include "common/result_tables.hpp"
#include "common/unit_constants.hpp"
#include "common/unit_labels.hpp"
#include "report/report_writer.hpp"

namespace quarn {

namespace {

// The report's warning carries number 5501, with US and SI wording that differ slightly. In SI
// runs an empty line follows each imbalance line.
void Write_Report_Warning(bool us, const std::string& moment_unit, const std::string& force_unit) {
    OutputUnit& u = Unit6;
    const OutputVerification& v = Verify;
    u.End_Line();
    u.End_Line();
    if (us) {
        u.Line("**** Warning - POSSIBLE Solution ERROR 5501 ****");
        u.End_Line();
        u.Line("Problem: The force and moment imbalances may be too large for a good solution.");
        u.End_Line();
        u.Line("The cause of the imbalance may be due to extreme changes in magnitude");
        u.Line("of nonlinear bending stiffness within three nodal points of the top of the pile");
        u.Line("which may affect the finite difference computation of shear force.");
        u.End_Line();
        u.Line("Solution: Please examine curves and printed output for deflection, moment, ");
        u.Line("shear force, and number of iterations to determine if computed values are ");
        u.Line("reasonable. If the shear force shows large changes, increase the number of ");
        u.Line("pile increments and repeat the analysis.");
        u.End_Line();
    } else {
        u.Line("**** Warning - Possible Solution Error 5501 ****");
        u.End_Line();
        u.Line("Force and moment imbalances may be too large for a good solution.");
        u.End_Line();
        u.Line("The cause of the imbalance may be due to extreme changes in magnitude");
        u.Line("of nonlinear bending stiffness within the top three nodal points of the pile");
        u.Line("which may affect the finite difference computation of shear force.");
        u.End_Line();
        u.Line("Please examine curves and printed output for deflection, moment, shear force,");
        u.Line("and number of iterations to determine if computed values are reasonable.");
        u.Line("If the shear force shows large changes, increase the number of nodal points");
        u.Line("(pile increments) and repeat the analysis.");
        u.End_Line();
    }
    // The two imbalances come from Verify and are written in 12-character fields by
    // Write_Real_In_Width, with the moment unit and the force unit after them.
    u.Put("Maximum internal moment imbalance for pile        = ");
    Write_Real_In_Width(v.MaxMomentImbalance, 12);
    u.Line(" ", moment_unit);
    if (!us) u.End_Line();
    u.Put("Maximum internal lateral force imbalance for pile = ");
    Write_Real_In_Width(v.MaxForceImbalance, 12);
    u.Line(" ", force_unit);
    if (!us) u.End_Line();
}

// The message-file warning carries number 550 and one wording for both systems except the title
// case. It adds the node of each largest imbalance from Err and writes values in ES form, 12
// characters with 5 digits.
void Write_Message_Warning(bool us, const std::string& moment_unit, const std::string& force_unit) {
    OutputUnit& u = Unit8;
    const OutputVerification& v = Verify;
    u.End_Line();
    u.End_Line();
    u.Line(us ? "**** Warning - POSSIBLE Solution ERROR 550 ****"
              : "**** Warning - Possible Solution Error 550 ****");
    u.End_Line();
    u.Line("Force and moment imbalances may be too large for a good solution.");
    u.End_Line();
    u.Line("The cause of the imbalance may be due to extreme changes in magnitude");
    u.Line("of nonlinear bending stiffness within three nodal points of the top of the pile");
    u.Line("which may affect the finite difference computation of shear force.");
    u.End_Line();
    u.Line("Please examine curves and printed output for deflection, moment, shear force,");
    u.Line("and number of iterations to determine if computed values are reasonable.");
    u.Line("If the shear force shows large changes, increase the number of nodal points");
    u.Line("(pile increments) and repeat the analysis.");
    u.End_Line();
    u.Line("Maximum internal moment imbalance for pile solution         = ",
           ES(v.MaxMomentImbalance, 12, 5), " ", moment_unit, " at node ",
           I0(Err.i_NodeMaxMomentImbalance));
    u.Line("Maximum internal lateral force imbalance for pile  solution = ",
           ES(v.MaxForceImbalance, 12, 5), " ", force_unit, " at node ",
           I0(Err.i_NodeMaxForceImbalance));
}

} // namespace

// Within tolerance, the confirmation line is written only for the full report form, and only when
// the K-matrix computation flag is off. Otherwise nothing is written. Outside tolerance, a
// warning_switch other than 1 writes nothing at all.
void Write_Equilibrium_Verification(int warning_switch, CaseReportForm form) {
    const bool us = US_Run();
    if (Imbalances_Within_Tolerance(us)) {
        if (form == CaseReportForm::Full && !Opt.ib_ComputeKmatrix_1T0F) {
            Unit6.End_Line();
            Unit6.Line("Output Verification: Computed forces and moments are within specified convergence limits.");
            Unit6.End_Line();
        }
        return;
    }
    if (warning_switch != 1) return;
    const std::string force_unit(Units.Unit_Force.trimmed());
    const std::string moment_unit(Units.Unit_Moment_Load.trimmed());
    // Both files always get the warning. US runs write the report first and SI runs the message
    // file first. The moment unit is the load-moment label in both files.
    if (us) {
        Write_Report_Warning(us, moment_unit, force_unit);
        Write_Message_Warning(us, moment_unit, force_unit);
    } else {
        Write_Message_Warning(us, moment_unit, force_unit);
        Write_Report_Warning(us, moment_unit, force_unit);
    }
}

} // namespace quarn
