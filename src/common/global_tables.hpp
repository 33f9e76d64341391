// The reset of every global table at the start of a call, so that each call
// behaves as the first call of a process.
//
// The tables of common are reset here by name. A table owned by a layer
// above common (the working state of the section mechanics, the yield marks
// of the stiffness update) is reset by a function of its owner, which the
// owner registers once at start-up with Register_Table_Reset; common never
// includes the owner's header.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace quarn {

// Rebuilds every table in place with its initial values (numbers 0, flags
// false, texts blank, the members' own defaults), the registered ones
// included.
void Reset_Global_Tables();

using TableResetFunction = void (*)();

// Adds `reset` to the resets Reset_Global_Tables runs. Meant to initialise
// a namespace-scope constant of the owner's source file, so it returns true;
// registering the same function twice registers it once.
bool Register_Table_Reset(TableResetFunction reset);

// Returns the whole pages inside [p, p + n) to the kernel, which maps a
// zero page at their next touch, and clears the fragments at both ends.
void Zero_Pages(void* p, std::size_t n);

// A table rebuilt in place: some are many megabytes and must never pass
// through the stack.
template <class T>
void Rebuild_Table(T& table) {
    std::destroy_at(&table);
    std::construct_at(&table);
}

// A table handed fresh zero pages, so that a page no run has written is
// never touched. Only for a table whose initial state is all zero bytes
// (the reset test proves it of each table reset this way).
template <class T>
void Fresh_Table(T& table) {
    static_assert(std::is_trivially_destructible_v<T>);
    Zero_Pages(&table, sizeof table);
}

} // namespace quarn
