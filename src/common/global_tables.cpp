// Every table of common is listed here once, and the tables of the layers
// above come in through the resets their owners register; tables are rebuilt
// in place because some are many megabytes and must never pass through the
// stack.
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

// Resets registered by the owners of tables above common. Constant-
// initialised, so registering from another file's static initialisation
// is safe whatever the order of initialisation.
constexpr int kMaxRegisteredResets = 16;

struct RegisteredResets {
    TableResetFunction reset[kMaxRegisteredResets];
    int count;
};

constinit RegisteredResets Registered{};

template <class T>
void Rebuild(T& table) {
    Rebuild_Table(table);
}

template <class T>
void Fresh(T& table) {
    Fresh_Table(table);
}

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

bool Register_Table_Reset(TableResetFunction reset) {
    for (int i = 0; i < Registered.count; ++i)
        if (Registered.reset[i] == reset) return true;
    if (Registered.count >= kMaxRegisteredResets) std::abort();  // raise the room
    Registered.reset[Registered.count++] = reset;
    return true;
}

void Reset_Global_Tables() {
    Rebuild(Err);
    Fresh(Warn);
    Rebuild(Files);
    Rebuild(Keys);
    Rebuild(Counts);
    Rebuild(Opt);
    Rebuild(Title);
    Rebuild(Cases);
    Rebuild(Combos);
    Fresh(DistLoads);
    Fresh(LRFDLoads);
    Fresh(Nodes);
    Rebuild(Controls);
    Rebuild(Sweep);
    Rebuild(FDWork);
    Rebuild(PYFrame);
    Rebuild(Thrusts);
    Fresh(MPhi);
    Rebuild(Capacities);
    Rebuild(Results);
    Fresh(NodeResults);
    Rebuild(KmatrixResults);
    Rebuild(LengthStudy);
    Rebuild(SectionMaxima);
    Rebuild(Verify);
    Rebuild(LRFD);
    Rebuild(Perf);
    Fresh(Sections);
    Rebuild(Props);
    Rebuild(PileAtX);
    Rebuild(SectionNodes);
    Fresh(SoilMoves);
    Rebuild(PYOut);
    Rebuild(PYMods);
    Rebuild(TipShears);
    Rebuild(TipMoments);
    Rebuild(SideResist);
    Rebuild(BatterSlope);
    Rebuild(KmatrixCtl);
    Rebuild(PushoverCtl);
    Rebuild(BucklingCtl);
    Rebuild(Pushover);
    Rebuild(Buckling);
    Rebuild(Layers);
    Rebuild(Strength);
    Fresh(UserPY);
    Fresh(DepthMemo);
    Rebuild(Units);
    Rebuild(Consts);
    Rebuild(Summary);
    for (int i = 0; i < Registered.count; ++i) Registered.reset[i]();
}

} // namespace quarn
