#!/usr/bin/env bash
# Whole-process benchmark of the host: the mean wall time of one run and the
# peak resident memory, for the host's own start-up (a missing input file:
# the engine is loaded, never called) and for a few decks.
#
#   bash bench/whole_process.sh [HOST] [RUNS]
#
# HOST defaults to build-bench/quarn-run, a Release build without index
# checks:
#   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release \
#         -DQUARN_TESTS=OFF -DQUARN_BOUNDS_CHECKS=OFF
#   cmake --build build-bench
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
host=$(realpath "${1:-$root/build-bench/quarn-run}")
runs=${2:-200}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp "$root/examples/elastic_pile.qin" "$work/example.qin"
cp "$root/tests/fixtures/section_mechanics/mphi_shaft_pile_nonlinear.qin" "$work/mphi.qin"
cp "$root/tests/fixtures/report/echo_us.qin" "$work/sand.qin"

# mean_ms ARGS...: mean wall time of one run in milliseconds.
mean_ms() {
    local start end
    start=$(date +%s%N)
    for ((i = 0; i < runs; i++)); do "$host" "$@" >/dev/null 2>&1 || true; done
    end=$(date +%s%N)
    echo "scale=3; ($end - $start) / $runs / 1000000" | bc
}

# peak_kib ARGS...: peak resident memory of one run in KiB.
peak_kib() {
    /usr/bin/time -f %M "$host" "$@" 2>&1 >/dev/null | tail -1
}

printf '%-44s %10s %10s %8s\n' "run" "ms/run" "peak KiB" "x start"
base=$(mean_ms "$work/missing.qin")
printf '%-44s %10s %10s %8s\n' "host start-up (missing input)" "$base" \
    "$(peak_kib "$work/missing.qin")" "1.00"
for deck in example mphi sand; do
    t=$(mean_ms "$work/$deck.qin")
    printf '%-44s %10s %10s %8s\n' "$deck.qin" "$t" "$(peak_kib "$work/$deck.qin")" \
        "$(echo "scale=2; $t / $base" | bc)"
done
