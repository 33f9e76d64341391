// The reset of every global table at the start of a call, so that each call
// behaves as the first call of a process.
#pragma once

namespace quarn {

// Rebuilds every table in place with its initial values (numbers 0, flags
// false, texts blank, the members' own defaults).
void Reset_Global_Tables();

} // namespace quarn
