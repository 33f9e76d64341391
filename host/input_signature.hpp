// The signature of an input the engine did not analyse: what the host says
// when a run ends with no analysis because the input's first value is not
// one of the engine's signatures.
//
// The engine's own list-directed reader is not used here: it stops a run
// through the engine's error state and writes through its output units, so
// compiling it into the host would bring a second copy of that state with it.
// The host needs only the first value, which the small scanner below takes
// as the reader does.
#pragma once

#include <filesystem>
#include <string>

namespace quarn_host {

// The first value of the input as the engine takes it for the signature.
std::string First_Value(const std::string& bytes);

// Tells on standard error why the input at `input` has no signature, when it
// has none the engine knows; true when it told.
bool Tell_Signature(const std::filesystem::path& input);

} // namespace quarn_host
