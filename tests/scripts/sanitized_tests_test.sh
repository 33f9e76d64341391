#!/usr/bin/env bash
# The sanitizer stage's runner of the GoogleTest shards, on a stand-in of the
# test binary: every shard passing passes; a failed test or a shard that
# aborts fails, and the aborted shard names the test it was in.
# Usage: sanitized_tests_test.sh SOURCE_DIR WORK_DIR
set -u
src=$1
work=$2
rm -rf "$work"
mkdir -p "$work/tests"
fails=0
check() {  # what, condition
  if eval "$2"; then echo "ok: $1"; else echo "FAILED: $1"; fails=$((fails + 1)); fi
}

# Shard 1 (index 1) does what MODE says; the others pass.
cat >"$work/tests/quarn_tests" <<'STANDIN'
#!/usr/bin/env bash
echo "[==========] Running 2 tests from 1 test suite."
echo "[ RUN      ] StandIn.Passes"
echo "[       OK ] StandIn.Passes (0 ms)"
if [ "$GTEST_SHARD_INDEX" = 1 ]; then
  echo "[ RUN      ] StandIn.Second"
  case $(cat "$(dirname "$0")/mode") in
  fail) echo "[  FAILED  ] StandIn.Second (0 ms)"; exit 1 ;;
  abort) echo "==1==ERROR: AddressSanitizer: heap-use-after-free" >&2; kill -ABRT $$ ;;
  esac
  echo "[       OK ] StandIn.Second (0 ms)"
fi
echo "[==========] tests ran."
echo "[  PASSED  ] tests."
STANDIN
chmod +x "$work/tests/quarn_tests"

run() {  # mode -> rc and output in $work/out
  echo "$1" >"$work/tests/mode"
  rc=0
  bash "$src/scripts/sanitized-tests.sh" "$work" 3 >"$work/out" 2>&1 || rc=$?
}

run pass
check "every shard passing passes" '[ "$rc" -eq 0 ]'
check "each shard shows its closing line" '[ "$(grep -c "PASSED" "$work/out")" -eq 3 ]'

run fail
check "a failed test fails the stage" '[ "$rc" -ne 0 ]'
check "the failed shard is shown" 'grep -q "shard 2 of 3 failed" "$work/out"'

run abort
check "an aborted shard fails the stage" '[ "$rc" -ne 0 ]'
check "the aborted shard names its test" \
  'grep -q "shard 2 of 3 stopped inside test StandIn.Second" "$work/out"'

[ "$fails" -eq 0 ] || { cat "$work/out"; exit 1; }
