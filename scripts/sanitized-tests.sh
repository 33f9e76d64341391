#!/usr/bin/env bash
# Runs every test of a sanitizer build. Usage: scripts/sanitized-tests.sh BUILD_DIR [SHARDS]
#
# An instrumented process is slow to start, so the GoogleTest suite runs as
# SHARDS processes in parallel, each running its share of the tests one after
# the other, instead of one process per test. The tests that are not in the
# GoogleTest binary (the host's, run by scripts) then run under CTest.
# Prints each shard's closing lines, the whole output of a shard that failed
# with the test it was in when it stopped, then CTest's summary; exits
# non-zero when a shard or a CTest test failed.
set -uo pipefail

build=$(cd "$1" && pwd)
shards=${2:-2}
binary="$build/tests/quarn_tests"
logs="$build/sanitized-logs"
rm -rf "$logs"
mkdir -p "$logs"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# Each shard runs in the folder where CTest runs the tests. A shard that
# hangs is stopped after half an hour (a whole shard takes about a minute),
# as CTest stopped a test that ran too long, so that it fails instead of
# holding CI up.
pids=()
for ((i = 0; i < shards; i++)); do
  (cd "$build/tests" &&
    exec timeout --kill-after=30 1800 env GTEST_TOTAL_SHARDS="$shards" GTEST_SHARD_INDEX="$i" \
      "$binary" --gtest_color=no) >"$logs/shard-$i.log" 2>&1 &
  pids+=($!)
done

failed=0
for ((i = 0; i < shards; i++)); do
  rc=0
  wait "${pids[$i]}" || rc=$?
  log="$logs/shard-$i.log"
  if [ "$rc" -ne 0 ]; then
    failed=1
    echo "== shard $((i + 1)) of $shards failed (exit status $rc); its output:"
    cat "$log"
    # A test that crashed the process has a start line and no end line.
    last=$(grep -E '^\[ RUN      \]' "$log" | tail -n 1 | sed -E 's/^\[ RUN      \] //')
    if [ -n "$last" ] && ! grep -qE "^\[ +(OK|FAILED|SKIPPED) +\] ${last//./\\.}( |$)" "$log"; then
      echo "== shard $((i + 1)) of $shards stopped inside test $last"
    fi
  else
    echo "== shard $((i + 1)) of $shards:"
    grep -E '^\[(==========|  PASSED  |  SKIPPED )\]' "$log" | tail -n 20
  fi
done

# Every test that is not one of the GoogleTest binary's.
echo "== tests outside the GoogleTest binary"
ctest --test-dir "$build" --output-on-failure -j "$shards" -LE '^gtest$' || failed=1

exit "$failed"
