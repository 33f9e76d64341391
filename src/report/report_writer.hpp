// The report writer as the run stages and the load-case loop call it.
#pragma once

namespace quarn {

// The title block and the echo of the input, in the input units.
void Write_Input_Echo();
// The summary of pile-head results over all load cases.
void Write_Pile_Head_Summary();

} // namespace quarn
