#!/usr/bin/env bash
# Measures the property suite as an instrument: plants each fault of a list
# (tests/properties/mutants.txt) one at a time in a scratch copy of the
# tree, builds it, runs the property tests as CI runs them (or at the seed
# and number of cases given) and prints which properties caught it.
#
#   scripts/measure-properties.sh [-s SEEDS] [-n CASES] [-f FILTER] [-1] [-j JOBS] [-k SCRATCH] [MUTANT...]
#
# -s, -n  QUARN_PROPERTY_SEED and QUARN_PROPERTY_CASES of the runs (default:
#         CI's own seed and numbers); -s "777 1 2" runs each mutant, built
#         once, at each seed in turn, and prints the failures seed by seed
# -1      stops a mutant at the first seed where a property fails (a mutant
#         is caught once one property fails at one seed)
# -f      the properties to run, as a GoogleTest filter of their names
#         without the suite (EquilibriumOfEverySolvedState:Capacity*;
#         default all). A long run needs it: at 2,000 cases a property the
#         whole suite takes hours, and a mutant is caught once one property
#         fails, so run first those that caught it at CI's seed.
# -j      build jobs (default 2)
# -k      the scratch directory (default a fresh one under /tmp, removed at
#         the end). Kept, it is reused: only files that differ are copied
#         again, so a second call builds only what changed. Each mutant's
#         run is kept there as logs/MUTANT.SEED.log, its failure messages with
#         it; the seconds each run took go to standard error.
# MUTANT  names of the list to plant (default all); "none" plants nothing,
#         the baseline: a property that fails on the tree as it is catches
#         a mutant at that seed only by another failure
#
# The disabled properties run too, unless a filter leaves them out (they
# are part of what is measured). The table goes to standard output: a
# mutant, then the properties that failed with it, or "MISSED". A mutant
# whose text is not found once is reported as "NOT PLANTED": the list has
# drifted from the code.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seeds="" cases="" jobs=2 scratch="" filter="Properties.*" first=0
while getopts "s:n:f:1j:k:" opt; do
  case "$opt" in
    s) seeds=$OPTARG ;;
    1) first=1 ;;
    n) cases=$OPTARG ;;
    f) filter=$(printf '%s' "$OPTARG" | sed 's/\([^:]*\)/Properties.\1/g') ;;
    j) jobs=$OPTARG ;;
    k) scratch=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
list="$root/tests/properties/mutants.txt"
keep=1
if [ -z "$scratch" ]; then
  scratch=$(mktemp -d /tmp/quarn-mutants.XXXXXX)
  keep=0
fi
cleanup() { if [ "$keep" -eq 0 ]; then rm -rf "$scratch"; fi; }
trap cleanup EXIT

# The committed tree and the working changes, without any build directory.
# A file already there with the same text is left alone (its time too), so
# a kept scratch builds again only what changed; a mutant left planted by
# an interrupted call is undone first.
mkdir -p "$scratch/src" "$scratch/logs"
find "$scratch/src" -name '*.unplanted' -exec sh -c 'mv "$1" "${1%.unplanted}" && touch "${1%.unplanted}"' _ {} \;
git ls-files -z --cached --others --exclude-standard | grep -zv '^build' | \
  while IFS= read -r -d '' f; do
    if ! cmp -s "$f" "$scratch/src/$f"; then
      mkdir -p "$scratch/src/$(dirname "$f")" && cp "$f" "$scratch/src/$f"
    fi
  done
cmake -S "$scratch/src" -B "$scratch/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUARN_WERROR=ON >/dev/null

names=("$@")
if [ "${#names[@]}" -eq 0 ]; then
  mapfile -t names < <(awk -F'\t' '!/^#/ && NF >= 4 {print $1}' "$list" | awk '!seen[$0]++')
fi

# Plants (or with "undo" removes) the lines of one mutant.
plant() {
  python3 - "$list" "$scratch/src" "$1" "$2" <<'PY'
import sys
lst, tree, name, mode = sys.argv[1:]
def unescape(s): return s.replace('\\n', '\n').replace('\\t', '\t')
import os, shutil
for line in open(lst):
    if line.startswith('#') or not line.strip(): continue
    f = line.rstrip('\n').split('\t')
    if len(f) < 4 or f[0] != name: continue
    path = tree + '/' + f[1]
    # Undone from the copy kept when planted: a replacement (a deleted
    # line's newline) need not occur once. Touched, so the build sees it.
    if mode == 'undo':
        if os.path.exists(path + '.unplanted'):
            os.replace(path + '.unplanted', path)
            os.utime(path)
        continue
    old, new = unescape(f[2]), unescape(f[3])
    text = open(path).read()
    if text.count(old) != 1:
        sys.exit('not found once in %s: %r' % (f[1], old[:60]))
    if not os.path.exists(path + '.unplanted'): shutil.copyfile(path, path + '.unplanted')
    open(path, 'w').write(text.replace(old, new))
PY
}

printf '%-36s %s\n' "mutant" "caught by"
for name in "${names[@]}"; do
  if ! plant "$name" "do" 2>/dev/null; then
    plant "$name" undo
    printf '%-36s %s\n' "$name" "NOT PLANTED"
    continue
  fi
  caught=""
  if ! cmake --build "$scratch/build" -j "$jobs" >"$scratch/build.log" 2>&1; then
    caught="(does not build)"
  else
    for s in ${seeds:-ci}; do
      log="$scratch/logs/$name.$s.log"
      start=$(date +%s)
      env ${seeds:+QUARN_PROPERTY_SEED=$s} ${cases:+QUARN_PROPERTY_CASES=$cases} \
        "$scratch/build/tests/quarn_tests" --gtest_filter="$filter" --gtest_also_run_disabled_tests \
        >"$log" 2>&1 || true
      echo "$name at seed $s: $(($(date +%s) - start)) s" >&2
      failed=$(sed -n 's/^\[  FAILED  \] \(Properties\.[A-Za-z0-9_]*\).*/\1/p' "$log" | sort -u | \
        sed 's/^Properties\.//' | paste -sd ' ' -)
      [ -n "$seeds" ] && caught="$caught${caught:+; }$s: ${failed:-MISSED}" || caught=${failed:-MISSED}
      if [ -n "$failed" ] && [ "$first" -eq 1 ]; then break; fi
    done
  fi
  printf '%-36s %s\n' "$name" "$caught"
  plant "$name" undo
done
