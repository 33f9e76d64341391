// The load-case loop's report boxes that its tests reach directly.
#pragma once

namespace quarn {

// The heading of a load case's report boxes.
void Write_Case_Header(int c);

// The report of a load case whose iteration used up the iterations limit:
// the last iteration's figures, the estimated iterations and advice on the
// limits. Report only; it sets no error number.
void Write_Nonconvergence_Report(int c);

} // namespace quarn
