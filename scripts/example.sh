#!/usr/bin/env bash
# Builds the engine, its host and quarn-plot, then runs an example input
# with the host. It says what it does at each step: the build is the long one.
# Usage: scripts/example.sh [examples/FILE]
set -euo pipefail
cd "$(dirname "$0")/.."
input=${1:-examples/elastic_pile.qin}
jobs=$(nproc 2>/dev/null || echo 2)
echo "== 1/3 checking the build tools (CMake, Ninja, g++, GoogleTest; installs what is missing)"
bash scripts/install-deps.sh
echo "== 2/3 building quarn-run and quarn-plot in build/ on $jobs cores"
echo "   (a few minutes on an idle machine, longer on a busy one; each line [n/N] is one"
echo "   step of N)"
cmake -S . -B build -G Ninja -DQUARN_TESTS=OFF >/dev/null
# On a terminal Ninja redraws one status line; through a pipe it writes a
# line per step, which shows that the build goes on.
cmake --build build --target quarn-run quarn-plot -j "$jobs" | cat
echo "== 3/3 running $input"
./build/quarn-run "$input"
