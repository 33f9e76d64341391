#!/usr/bin/env bash
# Builds everything from scratch with warnings as errors and runs all tests.
# The build is the optimised Release build, the one whose inlining shows the
# most warnings; CI runs this script, then a Debug build under sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
rm -rf build
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUARN_WERROR=ON
cmake --build build -j "$(nproc 2>/dev/null || echo 2)"
ctest --test-dir build --output-on-failure -j "$(nproc 2>/dev/null || echo 2)"
