// The cost of a look at the slopes of the soil reactions (PY_Reaction_Slopes)
// against one run of the p-y dispatch, on the state a whole run of an
// example leaves: its pile, soil and last deflections.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/fixed_array.hpp"
#include "common/node_arrays.hpp"
#include "driver/quarn_api.h"
#include "soil/py_dispatch.hpp"
#include "soil/py_slopes.hpp"

namespace {

namespace fs = std::filesystem;

const char* const kDecks[] = {"drilled_shaft_clay_sand.qin", "rock_socket_weak_rock.qin",
                              "soft_clay_stiffness_alternates.qin", "elastic_pile.qin"};

// Runs example `n` through QGO; its tables stay as the run left them.
bool Run_Example(int n) {
    char tmpl[] = "/tmp/quarn-bench-XXXXXX";
    if (mkdtemp(tmpl) == nullptr) return false;
    const fs::path dir = tmpl;
    fs::copy_file(fs::path(QUARN_EXAMPLES) / kDecks[n], dir / "in.dat");
    std::ofstream(dir / "NAMES.DAT") << "in.dat\nout.rpt\nout.plt\nout.log\n";
    const fs::path here = fs::current_path();
    fs::current_path(dir);
    const std::int32_t r = QGO(11004, 1, 0);
    fs::current_path(here);
    fs::remove_all(dir);
    return r <= 0;
}

void BM_Dispatch(benchmark::State& state) {
    if (!Run_Example(int(state.range(0)))) state.SkipWithError("the example ended in error");
    state.SetLabel(std::string(kDecks[state.range(0)]) + ", " +
                   std::to_string(quarn::Controls.i_NumNodes) + " nodes");
    for (auto _ : state) {
        quarn::Compute_PY_Curves_For_Layers(2);
        benchmark::DoNotOptimize(quarn::Nodes.NodeSoilModulus(1));
    }
}
BENCHMARK(BM_Dispatch)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_Slopes(benchmark::State& state) {
    if (!Run_Example(int(state.range(0)))) state.SkipWithError("the example ended in error");
    state.SetLabel(std::string(kDecks[state.range(0)]) + ", " +
                   std::to_string(quarn::Controls.i_NumNodes) + " nodes");
    quarn::Array<double, quarn::kMaxNodes> slope;
    for (auto _ : state) {
        if (!quarn::PY_Reaction_Slopes(slope)) state.SkipWithError("the look met an error");
        benchmark::DoNotOptimize(slope(1));
    }
}
BENCHMARK(BM_Slopes)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

} // namespace
