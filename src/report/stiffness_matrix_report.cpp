// The report section and plot records of the pile-head stiffness matrix,
// from the terms the stiffness runs computed. Only completed runs are
// listed, and a table without any says so; a term whose run had no head
// deflection or rotation to divide by is shown as not computed.
#include <algorithm>
#include <cmath>
#include <string>

#include "common/control_tables.hpp"
#include "common/model_keys.hpp"
#include "common/option_block.hpp"
#include "common/output_unit.hpp"
#include "common/plot_record.hpp"
#include "common/report_primitives.hpp"
#include "common/result_tables.hpp"
#include "common/unit_constants.hpp"
#include "report/mode_reports.hpp"

namespace quarn {

namespace {

// Width of every number in the stiffness tables. The text " not computed" is also 13 characters,
// so an uncomputed term keeps the columns aligned.
constexpr int kField = 13;
// The Line 15 label follows eight fields of 15 directly.
constexpr int kLine15LabelColumn = 121;

// Prints v in a 13-wide field only when run k's term is flagged as computed; otherwise it prints
// the fixed 13-character text and ignores v.
void Write_Term(int k, double v) {
    if (KmatrixResults.b_KmatrixTermComputed(k)) Write_Real_In_Width(v, kField);
    else Unit6.Put(" not computed");
}

// A plot value of a term: 0 when it was not computed.
double Plot_Term(int k, double v) { return KmatrixResults.b_KmatrixTermComputed(k) ? v : 0.0; }

void Write_Headings(bool us, const char* line1, const char* line2_us, const char* line2_si,
                    const char* line3_us, const char* line3_si) {
    Unit6.Line(line1);
    Unit6.Line(us ? line2_us : line2_si);
    Unit6.Line(us ? line3_us : line3_si);
    Unit6.Line("  -----------  -----------  -----------  -----------  -----------  -----------");
}

// The rows of runs `from` to `to`; a table none of whose runs was made (the
// runs ended before it) says so rather than stand empty.
void Write_Rows(int from, int to) {
    const RunResults& r = Results;
    const StiffnessMatrixResults& kr = KmatrixResults;
    // from > to happens when no run of this table was completed. For example, n = 3 and done = 3
    // leave the second table as Write_Rows(4, 3). The note is printed only if levels were
    // requested at all, so with n = 0 both tables stay empty without it.
    if (to < from && kr.Num_Kmatrix_Levels > 0)
        Unit6.Line("  Not computed: the stiffness runs ended before the runs of this table.");
    for (int k = from; k <= to; ++k) {
        Write_Real_In_Width(r.RunHeadDeflection(k), kField);
        // Rotation, shear and moment are shown as magnitudes, while the deflection keeps its sign.
        Write_Real_In_Width(std::fabs(r.RunHeadSlope(k)), kField);
        Write_Real_In_Width(std::fabs(r.RunHeadShear(k)), kField);
        Write_Real_In_Width(std::fabs(r.RunHeadMoment(k)), kField);
        // Both terms come from run k. They sit under K[2,2] and K[3,2] for runs 1..n and under
        // K[2,3] and K[3,3] for runs n+1..2n.
        Write_Term(k, kr.KmatrixShearTerm(k));
        Write_Term(k, kr.KmatrixMomentTerm(k));
        Write_Blank_Line();
    }
}

} // namespace

void Write_Pile_Head_Stiffness_Matrix() {
    const StiffnessMatrixResults& kr = KmatrixResults;
    const RunResults& r = Results;
    const bool us = US_Run();
    const int basis = KmatrixCtl.i_Kmatrix_Basis;
    const int n = kr.Num_Kmatrix_Levels;
    const int done = kr.Num_Kmatrix_Runs_Done;
    // Runs 1..n make the first table and runs n+1..2n the second, so done splits across them. For
    // example, n = 4 and done = 6 give first_done = 4, second_done = 2 and levels = 2, the only
    // levels with both runs finished.
    const int first_done = std::min(done, n);           // levels of the first half
    const int second_done = std::max(0, done - n);      // levels of the second half
    const int levels = std::min(first_done, second_done);
    const std::string ruler(80, '-');

    Unit6.End_Line();
    Unit6.End_Line();
    Unit6.Line(ruler);
    Unit6.Line(std::string(19, ' '), "Computed Pile-head Stiffness Matrix Values");
    Unit6.Line(std::string(18, ' '), "K[2,2], K[2,3], K[3,2], K[3,3] for Pile Head");
    Unit6.Line(ruler);
    Unit6.End_Line();

    const int combination = KmatrixCtl.i_Kmatrix_Base_Combination;
    // Bases 0, 1 and 2 each have a sentence. Any other value leaves basis_line nullptr, and then
    // neither branch below writes a basis line, even with a combination.
    const char* basis_line = basis == 0   ? "Computations are based on the pile-head loads defined in Load Case 1"
                             : basis == 1 ? "Computations are based on the maximum displacements computed in Load Case 1"
                             : basis == 2 ? "Computations are based on input pile-head deflection and rotation values."
                                          : nullptr;
    // An LRFD run analyses its combinations, not load case 1.
    if (combination > 0 && (basis == 0 || basis == 1)) {
        Unit6.Line(basis == 0 ? "Computations are based on the factored pile-head loads of LRFD Load Combination "
                              : "Computations are based on the maximum displacements computed in LRFD Load Combination ",
                   I0(combination));
        Unit6.End_Line();
    } else if (basis_line != nullptr) {
        Unit6.Line(basis_line);
        // Basis 2 keeps its own sentence; a positive combination only adds the axial-load line
        // under it.
        if (combination > 0)
            Unit6.Line("Every run carries the factored axial load of LRFD Load Combination ", I0(combination));
        Unit6.End_Line();
    }
    Unit6.Line("No distributed lateral load of the load cases acts in these computations.");
    Unit6.End_Line();
    Unit6.End_Line();
    // Type 2 for the first half applies only to basis 0; bases 1 and 2 and any other value take
    // Type 5.
    if (basis == 0) {
        Unit6.Line("The K[2,2] and K[3,2] stiffnesses are computed using the specified pile-head ");
        Unit6.Line("shear force and rotation (Type 2) pile-head condition. ");
    } else {
        Unit6.Line("The K[2,2] and K[3,2] stiffnesses are computed using the specified deflection ");
        Unit6.Line("and rotation (Type 5) pile-head condition. ");
    }

    // Plot records: the levels whose two runs were both completed.
    Unit7.Put(I(levels, 5));
    Plot_Label("Line 14: Number of stiffness matrix K-values computed");
    for (int j = 1; j <= levels; ++j) {
        // Level j joins its two runs: V, K22, K32 and ytop come from run j, and M, K23, K33 and
        // theta come from run n + j. An uncomputed term is written as 0, and eight fields of 15
        // put the label at column 121.
        Unit7.Put(ES(std::fabs(r.RunHeadShear(j)), 15, 7), ES(std::fabs(r.RunHeadMoment(n + j)), 15, 7),
                  ES(Plot_Term(j, kr.KmatrixShearTerm(j)), 15, 7),
                  ES(Plot_Term(n + j, kr.KmatrixShearTerm(n + j)), 15, 7),
                  ES(Plot_Term(j, kr.KmatrixMomentTerm(j)), 15, 7),
                  ES(Plot_Term(n + j, kr.KmatrixMomentTerm(n + j)), 15, 7),
                  ES(std::fabs(r.RunHeadDeflection(j)), 15, 7),
                  ES(std::fabs(r.RunHeadSlope(n + j)), 15, 7));
        Plot_Label("  Line 15: V, M, K22, K23, K32, K33, ytop, theta", kLine15LabelColumn);
    }

    Unit6.End_Line();
    Unit6.Line("  K[2,2] = abs(Shear Reaction/Top y)       K[3,2] = abs(Moment Reaction/Top y)");
    Unit6.End_Line();
    Write_Headings(us, "    Pile-Top     Pile-Top     Pile-Top     Pile-Top      K[2,2]       K[3,2]  ",
                   "   Deflection    Rotation   Shear Reac.   Mom. Reac.      V/y          M/y    ",
                   "   Deflection    Rotation   Shear Reac.   Mom. Reac.      V/y          M/y    ",
                   "     inches       radians       lbs         in-lbs       lb/in.     in-lb/in. ",
                   "     meters       radians       kN          kN-m          kN/m        kN-m/m  ");
    // Lists first_done rows, which can be more than levels when the second half stopped early.
    Write_Rows(1, first_done);

    Unit6.End_Line();
    if (basis == 0) {
        Unit6.Line("The K[2,3] and K[3,3] stiffnesses are computed using the specified deflection ");
        Unit6.Line("and moment (Type 4) pile-head condition. ");
    } else {
        Unit6.Line("The K[2,3] and K[3,3] stiffnesses are computed using the specified deflection ");
        Unit6.Line("and rotation (Type 5) pile-head condition. ");
    }
    Unit6.End_Line();
    Unit6.Line("  K[2,3] = abs(Shear Force/Top Rotation)     K[3,3] = abs(Moment/Top Rotation)");
    Unit6.End_Line();
    Write_Headings(us, "    Pile-Top     Pile-Top     Pile-Top     Pile-Top      K[2,3]       K[3,3]  ",
                   "   Deflection    Rotation   Shear Reac.   Mom. Reac.     V/rot.       M/rot.  ",
                   "   Deflection    Rotation   Shear Reac.   Mom. React.    V/rot.       M/rot.  ",
                   "     inches       radians       lbs         in-lbs       lb/rad     in-lb/rad ",
                   "     meters       radians       kN           kN-m        kN/rad      kN-m/rad ");
    // A second_done of zero makes this call empty, so Write_Rows prints its not-computed note when
    // levels were requested.
    Write_Rows(n + 1, n + second_done);
    Unit6.End_Line();
}

} // namespace quarn
