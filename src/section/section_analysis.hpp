// The section mechanics as the run stages call them.
#pragma once

namespace quarn {

// Analyses pile section i_Section: its properties, capacities and
// moment-curvature tables over its thrust list, written on the report.
void Analyze_Pile_Section();

} // namespace quarn
