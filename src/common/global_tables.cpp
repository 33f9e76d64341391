// Every table of common is listed here once, and the tables of the layers
// above come in through the entries their owners register; tables are
// rebuilt in place because some are many megabytes and must never pass
// through the stack.
// A call should cost what its input needs, not the clearing of every table:
// the large tables whose initial state is all zero bytes are handed fresh
// zero pages instead, so that a page no run has written is never touched.
#include "common/global_tables.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "common/control_tables.hpp"
#include "common/depth_memo.hpp"
#include "common/error_state.hpp"
#include "common/load_tables.hpp"
#include "common/math_constants.hpp"
#include "common/model_keys.hpp"
#include "common/mode_results.hpp"
#include "common/mphi_tables.hpp"
#include "common/node_arrays.hpp"
#include "common/node_stiffness.hpp"
#include "common/option_block.hpp"
#include "common/pile_sections.hpp"
#include "common/problem_title.hpp"
#include "common/py_frame.hpp"
#include "common/result_tables.hpp"
#include "common/run_counts.hpp"
#include "common/run_files.hpp"
#include "common/soil_tables.hpp"
#include "common/summary_tables.hpp"
#include "common/unit_labels.hpp"
#include "common/warning_register.hpp"

namespace quarn {

namespace {

// The tables of common, each with how it is reset.
#define QUARN_COMMON_TABLES(X)                                                                   \
    X(Err, Rebuild) X(Warn, Fresh) X(Files, Rebuild) X(Keys, Rebuild) X(Counts, Rebuild)          \
    X(Opt, Rebuild) X(Title, Rebuild) X(Cases, Rebuild) X(Combos, Rebuild) X(DistLoads, Fresh)    \
    X(LRFDLoads, Fresh) X(Nodes, Fresh) X(Controls, Rebuild) X(Sweep, Rebuild) X(FDWork, Rebuild) \
    X(PYFrame, Rebuild) X(Thrusts, Rebuild) X(MPhi, Fresh) X(Capacities, Rebuild)                 \
    X(Results, Rebuild) X(NodeResults, Fresh) X(KmatrixResults, Rebuild) X(LengthStudy, Rebuild)  \
    X(SectionMaxima, Rebuild) X(Verify, Rebuild) X(LRFD, Rebuild) X(Perf, Rebuild)                \
    X(Sections, Fresh) X(Props, Rebuild) X(PileAtX, Rebuild) X(SectionNodes, Rebuild)             \
    X(SoilMoves, Fresh) X(PYOut, Rebuild) X(PYMods, Rebuild) X(TipShears, Rebuild)                \
    X(TipMoments, Rebuild) X(SideResist, Rebuild) X(BatterSlope, Rebuild) X(KmatrixCtl, Rebuild)  \
    X(PushoverCtl, Rebuild) X(BucklingCtl, Rebuild) X(Pushover, Rebuild) X(Buckling, Rebuild)     \
    X(Layers, Rebuild) X(Strength, Rebuild) X(UserPY, Fresh) X(DepthMemo, Fresh) X(Units, Rebuild) \
    X(Consts, Rebuild) X(Summary, Rebuild) X(Hinges, Rebuild)

#define QUARN_COMMON_ENTRY(table, how) QUARN_TABLE(table, how),
constexpr TableEntry kCommonTables[] = {QUARN_COMMON_TABLES(QUARN_COMMON_ENTRY)};
#undef QUARN_COMMON_ENTRY

// Room for the tables of common and those registered from above.
constexpr int kMaxTables = 64;

struct TableList {
    TableEntry entry[kMaxTables];
    int count;
};

constexpr TableList Common_Tables() {
    TableList list{};
    for (const TableEntry& e : kCommonTables) list.entry[list.count++] = e;
    return list;
}

// Constant-initialised, so registering from another file's static
// initialisation is safe whatever the order of initialisation.
constinit TableList List = Common_Tables();

} // namespace

// The tables are static objects of zero initial bytes, so they live in
// anonymous memory; the fragments at both ends share their pages with
// other objects and are cleared by hand.
void Zero_Pages(void* p, std::size_t n) {
    static const std::uintptr_t page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t end = begin + n;
    const std::uintptr_t lo = (begin + page - 1) / page * page;
    const std::uintptr_t hi = end / page * page;
    if (hi <= lo) {
        std::memset(p, 0, n);
        return;
    }
    std::memset(p, 0, lo - begin);
    if (::madvise(reinterpret_cast<void*>(lo), hi - lo, MADV_DONTNEED) != 0)
        std::memset(reinterpret_cast<void*>(lo), 0, hi - lo);
    std::memset(reinterpret_cast<void*>(hi), 0, end - hi);
}

std::span<const TableEntry> Every_Table() {
    return {List.entry, std::size_t(List.count)};
}

bool Register_Table(const TableEntry& entry) {
    for (int i = 0; i < List.count; ++i)
        if (List.entry[i].table == entry.table) return true;
    if (List.count >= kMaxTables) std::abort();  // raise the room
    List.entry[List.count++] = entry;
    return true;
}

void Reset_Global_Tables() {
    for (int i = 0; i < List.count; ++i) List.entry[i].reset();
}

} // namespace quarn
