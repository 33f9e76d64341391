#!/usr/bin/env bash
# Builds the engine, its host and quarn-plot, then runs an example input
# with the host.
# Usage: scripts/example.sh [examples/FILE]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DQUARN_TESTS=OFF >/dev/null
cmake --build build --target quarn-run quarn-plot -j "$(nproc 2>/dev/null || echo 2)"
input=${1:-examples/elastic_pile.qin}
./build/quarn-run "$input"
