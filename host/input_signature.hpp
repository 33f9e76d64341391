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

#include <cstddef>
#include <filesystem>
#include <string>

namespace quarn_host {

// The first value of the input as the engine takes it for the signature.
std::string First_Value(const std::string& bytes);

// What the host read of the input's start, once, just before the engine
// runs: what it tells of a signature the engine refused is what this run
// read, not what the input holds once the engine has returned.
struct InputStart {
    bool read = false;     // the input could be read
    std::string first;     // its first value, as First_Value takes it
    std::string encoding;  // "UTF-16" or "UTF-32" for a file of that text
    // True when the first value is a signature the engine knows.
    bool Signed() const;
};
// The input is `name` in the folder open as `dir`, reached through no
// symbolic link. A file longer than `limit` bytes, which the engine
// refuses, is not read past `limit` + 1 bytes and counts as unread.
InputStart Read_Input_Start(int dir, const std::filesystem::path& name, std::size_t limit);

// Tells on standard error that the input has no signature the engine knows,
// with what `start` found in its place. When `start` holds one (the input
// was changed as the engine opened it) or the input could not be read, the
// line names nothing found.
void Tell_Signature(const InputStart& start);

} // namespace quarn_host
