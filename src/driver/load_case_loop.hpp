// The load-case loop, and its report boxes that its tests reach directly.
#pragma once

namespace quarn {

// The load-case loop over cases 1 to i_CaseCounterA: each case solved, its
// results formed and written, and its pile-length study when asked.
void Run_Load_Case_Loop();

// Concrete and user-curve sections have no bending stiffness but the one
// the moment-curvature pass gives them: without the pass every deflection
// of the pile would be not a number. The first such section of a run that
// does not make the pass, or 0.
int Section_Without_Stiffness();

// Input error 51 for that section, raised just before the first solution
// pass (after the loop when no load case is active).
void Check_Stiffness_Sources();

// The heading of a load case's report boxes.
void Write_Case_Header(int c);

// The report of a load case whose iteration used up the iterations limit:
// the last iteration's figures, the estimated iterations and advice on the
// limits. Report only; it sets no error number.
void Write_Nonconvergence_Report(int c);

} // namespace quarn
