// One finite-difference pass at 100 and 500 increments, and a whole run of
// the shipped example through QGO.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/global_tables.hpp"
#include "common/model_keys.hpp"
#include "common/node_arrays.hpp"
#include "driver/quarn_api.h"
#include "solution/fd_solver.hpp"

namespace {

namespace fs = std::filesystem;

// A 100 ft elastic pile (EI 2.9E10 lb-in^2) in a subgrade of 2400 lb/in^2,
// free head under 10 kips.
void Set_Up_Pile(int increments) {
    using namespace quarn;
    Reset_Global_Tables();
    Fill_Model_Keys();
    const int n = increments + 1;
    Controls.i_NumNodes = n;
    // The 1200 in length (100 ft) is split evenly: at 100 increments each is 12 in, with 101 nodes
    // from depth 0 down to 1200.
    Controls.IncrementLength = 1200.0 / increments;
    Controls.i_HeadCondition = HeadCondition::ShearMoment;
    Controls.HeadShear = 10000.0;
    // Nodes are numbered from 1, so node i sits (i - 1) increments below the head.
    for (int i = 1; i <= n; ++i) {
        Nodes.NodeDepth(i) = (i - 1) * Controls.IncrementLength;
        Nodes.NodeEI(i) = 2.9e10;
        Nodes.NodeSoilModulus(i) = 2400.0;
    }
}

void BM_SolutionPass(benchmark::State& state) {
    Set_Up_Pile(int(state.range(0)));
    // Only the first timed pass is called with iteration 1; every later pass is called with 2.
    int iteration = 1;
    for (auto _ : state) {
        quarn::Solve_Beam_Column_Pass(iteration);
        iteration = 2;
        benchmark::DoNotOptimize(quarn::Nodes.NodeDeflection(1));
    }
}
BENCHMARK(BM_SolutionPass)->Arg(100)->Arg(500);

void BM_ExampleRun(benchmark::State& state) {
    char tmpl[] = "/tmp/quarn-bench-XXXXXX";
    // Without a scratch folder the benchmark is skipped before any run.
    if (mkdtemp(tmpl) == nullptr) {
        state.SkipWithError("no scratch directory");
        return;
    }
    const fs::path dir = tmpl;
    fs::copy_file(QUARN_EXAMPLE, dir / "in.dat");
    // NAMES.DAT gives the input, report, plot and log names, one per line, all inside the scratch
    // folder.
    std::ofstream(dir / "NAMES.DAT") << "in.dat\nout.rpt\nout.plt\nout.log\n";
    const fs::path here = fs::current_path();
    // The working directory stays in the scratch folder for all timed runs and is restored before
    // the folder is removed.
    fs::current_path(dir);
    for (auto _ : state) {
        const std::int32_t r = QGO(11004, 1, 0);
        if (r != 0) state.SkipWithError("the example did not end normally");
    }
    fs::current_path(here);
    fs::remove_all(dir);
}
BENCHMARK(BM_ExampleRun)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
