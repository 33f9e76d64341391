// Every table of the engine is listed here once; tables are rebuilt in place
// because some are many megabytes and must never pass through the stack.
#include "common/global_tables.hpp"

#include <memory>

#include "common/control_tables.hpp"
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
#include "section/mphi_tables.hpp"
#include "section/section_work_state.hpp"
#include "solution/stiffness_update.hpp"

namespace quarn {

namespace {
template <class T>
void Rebuild(T& table) {
    std::destroy_at(&table);
    std::construct_at(&table);
}
} // namespace

void Reset_Global_Tables() {
    Rebuild(Err);
    Rebuild(Warn);
    Rebuild(Files);
    Rebuild(Keys);
    Rebuild(Counts);
    Rebuild(Opt);
    Rebuild(Title);
    Rebuild(Cases);
    Rebuild(Combos);
    Rebuild(DistLoads);
    Rebuild(LRFDLoads);
    Rebuild(Nodes);
    Rebuild(Controls);
    Rebuild(Sweep);
    Rebuild(FDWork);
    Rebuild(PYFrame);
    Rebuild(Thrusts);
    Rebuild(MPhi);
    Rebuild(Capacities);
    Rebuild(Results);
    Rebuild(NodeResults);
    Rebuild(KmatrixResults);
    Rebuild(LengthStudy);
    Rebuild(SectionMaxima);
    Rebuild(Verify);
    Rebuild(LRFD);
    Rebuild(Perf);
    Rebuild(Sections);
    Rebuild(Props);
    Rebuild(PileAtX);
    Rebuild(SectionNodes);
    Rebuild(SectionWork);
    Rebuild(MPhiWork);
    Rebuild(Hinges);
    Rebuild(SoilMoves);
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
    Rebuild(UserPY);
    Rebuild(Units);
    Rebuild(Consts);
    Rebuild(Summary);
}

} // namespace quarn
