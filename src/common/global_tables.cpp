// Every table of the engine is listed here once; tables are rebuilt in place
// because some are many megabytes and must never pass through the stack.
#include "common/global_tables.hpp"

#include <memory>

#include "common/error_state.hpp"
#include "common/model_keys.hpp"
#include "common/run_counts.hpp"
#include "common/run_files.hpp"
#include "common/warning_register.hpp"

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
}

} // namespace quarn
