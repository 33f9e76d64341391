// The reset of every global table at the start of a call, so that each call
// behaves as the first call of a process.
//
// One list names every table, with how it is reset: the tables of common
// are listed in global_tables.cpp; a table owned by a layer above common
// (the working state of the section mechanics, the yield marks of the
// stiffness update) is added by its owner once at start-up with
// Register_Table, so common never includes the owner's header. The same
// list drives the reset and the test that proves it.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <span>
#include <type_traits>

namespace quarn {

// Rebuilds every listed table in place with its initial values (numbers 0,
// flags false, texts blank, the members' own defaults).
void Reset_Global_Tables();

// How a table is brought back to its initial state.
enum class TableReset {
    Rebuild,  // destroyed and constructed anew in place
    Fresh,    // handed fresh zero pages (see Fresh_Table)
};

// One table of the list.
struct TableEntry {
    const char* name;            // qualified, as the library's symbol table spells it
    void* table;                 // the one instance
    std::size_t size;            // its bytes
    void (*reset)();             // brings it back to its initial state
    void (*construct)(void* p);  // builds a new table at p, for the test's comparison
};

// Every listed table, those of common first, then the registered ones in
// the order they were registered; the reset runs them in this order.
std::span<const TableEntry> Every_Table();

// Adds `entry` to the list. Meant to initialise a namespace-scope constant of
// the owner's source file, so it returns true; a table listed already is
// not listed again.
bool Register_Table(const TableEntry& entry);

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

template <auto& table, TableReset how>
void Reset_Table() {
    if constexpr (how == TableReset::Fresh) Fresh_Table(table);
    else Rebuild_Table(table);
}

template <class T>
void Construct_Table(void* p) {
    ::new (p) T;
}

template <auto& table, TableReset how>
constexpr TableEntry Table_Entry(const char* name) {
    using T = std::remove_reference_t<decltype(table)>;
    return TableEntry{name, &table, sizeof(T), &Reset_Table<table, how>, &Construct_Table<T>};
}

} // namespace quarn

// The entry of a table of namespace quarn: QUARN_TABLE(Nodes, Fresh).
#define QUARN_TABLE(table, how) \
    ::quarn::Table_Entry<::quarn::table, ::quarn::TableReset::how>("quarn::" #table)
