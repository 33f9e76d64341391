/*
 * Writes each error box twice, first to the report unit Unit6 and then to the runtime message unit
 * Unit8. Each box is built line by line from a title, Problem lines and Solution lines. Units
 * supplies the unit labels the boxes print. An input error hands its number to Stop_On_Input_Error
 * once both copies are written. A runtime error stores Runtime_Result of its number in
 * Err.i_ErrorNumber and returns, so the caller decides what the error ends.
 */
#include "common/message_box.hpp"

#include "common/error_numbers.hpp"
#include "common/error_state.hpp"
#include "common/fortran_format.hpp"
#include "common/unit_labels.hpp"

namespace quarn {

// I0 gives the number the fewest characters, so n = 7 yields "**** Input Data Error No. 7 ****"
// with no padding.
std::string Input_Error_Title(int n) { return "**** Input Data Error No. " + Format_I0(n) + " ****"; }
std::string Runtime_Error_Title(int n) { return "**** Runtime Error No. " + Format_I0(n) + " ****"; }

// `body` runs once per unit, so it must write the same lines each time it is called. The stop
// comes only after both units hold the whole box.
void Raise_Input_Error(int n, const std::function<void(OutputUnit&)>& body) {
    for (OutputUnit* u : {&Unit6, &Unit8}) {
        u->End_Line();
        u->Line(Input_Error_Title(n));
        u->End_Line();
        body(*u);
    }
    Stop_On_Input_Error(n);
}

// Unlike the other boxes, this one opens with its title and no empty line first. It only writes
// and records nothing, so a stage that sets the error itself can still use it.
void Write_Not_Finite_Box(std::string_view what, int node, std::string_view where,
                          std::string_view outcome) {
    for (OutputUnit* u : {&Unit6, &Unit8}) {
        u->Line(Runtime_Error_Title(kRuntimeErrorNotFinite));
        u->End_Line();
        u->Put("Problem:  The ", what);
        // A node of 0 or below drops the clause: what "slope", node 12 and where "case 3" give
        // "The slope at node 12 of case 3 is not a finite number.", while node 0 gives "The slope
        // of case 3 ...".
        if (node > 0) u->Put(" at node ", I0(node));
        u->Line(" of ", where, " is not a finite number.");
        u->Line("          ", outcome);
        u->Line("Solution: Check the input values of the pile, the soil and the loading for");
        u->Line("          values out of all proportion.");
    }
}

void Raise_Not_Finite(std::string_view what, int node, std::string_view where,
                      std::string_view outcome) {
    Write_Not_Finite_Box(what, node, where, outcome);
    // Recorded without the stop line: a load case ends, or the mode.
    Err.i_ErrorNumber = Runtime_Result(kRuntimeErrorNotFinite);
}

void Raise_Unstable(int error, double thrust, bool head_deflection_given, std::string_view where,
                    std::string_view cause, std::string_view outcome) {
    // The force label is trimmed once, outside the loop, and is shared by both units' copies.
    const std::string_view unit = Units.Unit_Force.trimmed();
    for (OutputUnit* u : {&Unit6, &Unit8}) {
        u->End_Line();
        u->Line(Runtime_Error_Title(error));
        u->End_Line();
        // The branch is chosen by `error` alone. Any number other than the past-buckling and
        // softened-by-loads errors falls to the negative-stiffness text at the end.
        if (error == kRuntimeErrorPastBuckling) {
            // ES12.4 prints the thrust in d.dddd form, so a very large or very small thrust still
            // fits the line.
            u->Line("Problem:  The axial thrust of ", ES(thrust, 12, 4), " ", unit,
                    " exceeds the load the pile can carry without buckling.");
            u->Line("          The deflections found for ", where);
            u->Line("          hold the pile in an equilibrium beyond its buckling load,");
            u->Line("          which it cannot stand in.");
            u->Line("          ", outcome);
            u->Line("Solution: Reduce the axial thrust, or make the pile stiffer or the length of it");
            // Only this branch reads `head_deflection_given`, and it picks the last two or three
            // Solution lines.
            if (head_deflection_given) {
                // The buckling analysis gives the head a shear, which buckles
                // at a lower load than a head held at its deflection.
                u->Line("          standing free above the ground shorter. With its head held at a");
                u->Line("          given deflection the pile carries more than the buckling analysis");
                u->Line("          finds; repeat these runs at smaller thrusts to find the load.");
            } else {
                u->Line("          standing free above the ground shorter. The buckling analysis of the");
                u->Line("          pile (ComputePileBuckling YES) finds the load it can carry.");
            }
        } else if (error == kRuntimeErrorSoftenedByLoads) {
            u->Line("Problem:  The pile cannot stand in the deflections found for ", where, ".");
            u->Line("          Its lateral loads soften the soil or the pile section so far that");
            u->Line("          the axial thrust of ", ES(thrust, 12, 4), " ", unit,
                    ", which the pile carries unloaded,");
            u->Line("          takes it past buckling.");
            u->Line("          ", outcome);
            u->Line("Solution: Reduce the lateral loads (the pile-head loads or deflection, the");
            u->Line("          distributed loads), or make the pile stiffer or longer. The thrust");
            u->Line("          alone is below the buckling load of the pile.");
        } else {
            u->Line("Problem:  The soil, the pile section or the pile-head restraint resists with");
            u->Line("          a negative stiffness, or none, at the deflections found for ", where, ":");
            u->Line("          the pile cannot stand there under any thrust, and the axial thrust of");
            u->Line("          ", ES(thrust, 12, 4), " ", unit, " is not the cause.");
            u->Line("          ", cause);
            u->Line("          ", outcome);
            u->Line("Solution: Check the input that gives a negative resistance: a negative");
            u->Line("          residual strength or p-multiplier of a soil layer, a negative");
            u->Line("          plastic moment or stiffness of a section, a negative rotational");
            u->Line("          restraint at the pile head, a tip shear or tip moment curve of");
            u->Line("          negative values.");
        }
    }
    // Recorded without the stop line: a load case ends, or the mode.
    Err.i_ErrorNumber = Runtime_Result(error);
}

void Raise_Moment_Above_Section(bool given, int node, double moment, double capacity, double thrust,
                                std::string_view where, std::string_view outcome) {
    const std::string force(Units.Unit_Force.trimmed());
    // The moment unit joins the trimmed length, dash and force labels, so labels "in", "-" and
    // "lbs" give "in-lbs". The thrust line uses the force label alone.
    const std::string unit = std::string(Units.Unit_Length.trimmed()) + std::string(Units.Unit_Dash.trimmed()) + force;
    for (OutputUnit* u : {&Unit6, &Unit8}) {
        u->End_Line();
        u->Line(Runtime_Error_Title(kRuntimeErrorMomentAboveSection));
        u->End_Line();
        // `given` picks between wording about the pile-head moment and wording about the moment at
        // `node`. When `given` is true, `node` is never printed.
        if (given) {
            u->Line("Problem:  The pile-head moment of ", ES(moment, 12, 4), " ", unit, " given for ", where);
            u->Line("          exceeds the largest moment the section at the pile head can carry,");
        } else {
            u->Line("Problem:  The bending moment of ", ES(moment, 12, 4), " ", unit, " at node ", I0(node),
                    " found for ", where);
            u->Line("          exceeds the largest moment the section at that node can carry,");
        }
        // The capacity and thrust lines are shared by both wordings and sit between their Problem
        // and Solution lines.
        u->Line("          ", ES(capacity, 12, 4), " ", unit, ", the top of its moment-curvature curve at");
        u->Line("          the axial thrust of ", ES(thrust, 12, 4), " ", force, ". No deflections of the");
        u->Line("          pile balance that moment.");
        u->Line("          ", outcome);
        // The same flag then picks the Solution text, so the two choices always match.
        if (given) {
            u->Line("Solution: Reduce the pile-head moment below the largest moment of the section");
            u->Line("          (see its moment-curvature curve), or give the pile a stronger section");
            u->Line("          at its head.");
        } else {
            u->Line("Solution: Reduce the loads on the pile, or give it a stronger section where");
            u->Line("          the moment exceeds the curve.");
        }
    }
    // Recorded without the stop line: a load case ends, or the mode.
    Err.i_ErrorNumber = Runtime_Result(kRuntimeErrorMomentAboveSection);
}

} // namespace quarn
