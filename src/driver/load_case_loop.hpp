// The load-case loop, and its report boxes that its tests reach directly.
#pragma once

namespace quarn {

// The load-case loop over cases 1 to i_CaseCounterA: each case solved, its
// results formed and written, and its pile-length study when asked.
void Run_Load_Case_Loop();

// The heading of a load case's report boxes.
void Write_Case_Header(int c);

// The report of a load case whose iteration used up the iterations limit:
// the last iteration's figures, the estimated iterations and advice on the
// limits. Report only; it sets no error number.
void Write_Nonconvergence_Report(int c);

} // namespace quarn
