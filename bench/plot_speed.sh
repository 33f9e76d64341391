#!/usr/bin/env bash
# Speed of quarn-plot against the engine's own run: the mean wall time of
# the host running the example with the largest plot file
# (steel_pipe_pushover_buckling, 0.9 MB of records: a pushover of 20 steps
# and buckling trials) and of quarn-plot drawing that plot file, one process
# per run; then the same drawing as a PDF and as a PNG.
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

# mean_ms PROGRAM ARGS...: mean wall time and mean processor time (user and
# system) of one run in milliseconds; on a busy machine the processor time
# is the steadier of the two.
mean_ms() {
    local start end cpu
    TIMEFORMAT='%U %S'
    start=$(date +%s%N)
    cpu=$( { time (for ((i = 0; i < runs; i++)); do "$@" >/dev/null 2>&1; done); } 2>&1)
    end=$(date +%s%N)
    echo "$(echo "scale=3; ($end - $start) / $runs / 1000000" | bc)" \
         "$(echo "$cpu" | awk -v n="$runs" '{printf "%.3f", ($1 + $2) * 1000 / n}')"
}

read -r engine_wall engine_cpu <<<"$(mean_ms "$build/quarn-run" "$work/deck.qin")"
read -r plot_wall plot_cpu <<<"$(mean_ms "$build/quarn-plot" "$work/deck.plt")"
read -r pdf_wall pdf_cpu <<<"$(mean_ms "$build/quarn-plot" --format pdf "$work/deck.plt")"
read -r png_wall png_cpu <<<"$(mean_ms "$build/quarn-plot" --format png "$work/deck.plt")"
printf '%-32s %12s %12s\n' "run" "wall ms/run" "cpu ms/run"
printf '%-32s %12s %12s\n' "engine (quarn-run deck.qin)" "$engine_wall" "$engine_cpu"
printf '%-32s %12s %12s\n' "drawing (quarn-plot deck.plt)" "$plot_wall" "$plot_cpu"
printf '%-32s %12s %12s\n' "drawing as PDF" "$pdf_wall" "$pdf_cpu"
printf '%-32s %12s %12s\n' "drawing as PNG" "$png_wall" "$png_cpu"
printf '%-32s %12s %12s\n' "drawing / engine" "$(echo "scale=3; $plot_wall / $engine_wall" | bc)" \
    "$(echo "scale=3; $plot_cpu / $engine_cpu" | bc)"
