#!/usr/bin/env bash
# Speed of quarn-plot against the engine's own run: the mean wall time of
# the host running the example with the largest plot file
# (steel_pipe_pushover_buckling, 0.9 MB of records: a pushover of 20 steps
# and buckling trials) and of quarn-plot drawing that plot file, one process
# per run.
#
#   bash bench/plot_speed.sh [BUILD] [RUNS]
#
# BUILD defaults to build-bench, a Release build without index checks:
#   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release \
#         -DQUARN_TESTS=OFF -DQUARN_BOUNDS_CHECKS=OFF
#   cmake --build build-bench --target quarn-run quarn-plot
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build-bench}")
runs=${2:-50}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp "$root/examples/steel_pipe_pushover_buckling.qin" "$work/deck.qin"
"$build/quarn-run" "$work/deck.qin" >/dev/null

# mean_ms PROGRAM ARG: mean wall time of one run in milliseconds.
mean_ms() {
    local start end
    start=$(date +%s%N)
    for ((i = 0; i < runs; i++)); do "$1" "$2" >/dev/null 2>&1; done
    end=$(date +%s%N)
    echo "scale=3; ($end - $start) / $runs / 1000000" | bc
}

engine=$(mean_ms "$build/quarn-run" "$work/deck.qin")
plot=$(mean_ms "$build/quarn-plot" "$work/deck.plt")
printf '%-36s %10s\n' "run" "ms/run"
printf '%-36s %10s\n' "engine (quarn-run deck.qin)" "$engine"
printf '%-36s %10s\n' "drawing (quarn-plot deck.plt)" "$plot"
printf '%-36s %10s\n' "drawing / engine" "$(echo "scale=3; $plot / $engine" | bc)"
