#!/usr/bin/env bash
# Fuzzes the engine through QGO with libFuzzer for a bounded time, or with
# --plot quarn-plot's reader and page.
# Usage: scripts/fuzz.sh [--plot] [seconds] [more libFuzzer flags...]   (default 120 s)
#
# Installs clang and its fuzzer runtime with the Debian package client when
# they are missing, builds tests/fuzz/qgo_fuzz (or plot_fuzz) in build-fuzz,
# seeds a temporary corpus with the input files of the tests and the
# examples (for the plot target: the plot files of the examples' runs), and
# runs the fuzzer from it. Exits 0 when the time ran out without a finding,
# non-zero on a crash, hang, sanitizer report or failed check (the input is
# kept in build-fuzz/artifacts), and 3 when clang cannot be had here.
set -euo pipefail
cd "$(dirname "$0")/.."

target=qgo_fuzz
if [ "${1:-}" = "--plot" ]; then
  target=plot_fuzz
  shift
fi
seconds=${1:-120}
shift || true

# A fuzzer that links is the test that clang and its runtime are usable.
fuzzer_links() {
  command -v clang++ >/dev/null 2>&1 || return 1
  local probe
  probe=$(mktemp -d)
  printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' \
    >"$probe/p.cpp"
  local ok=0
  clang++ -fsanitize=fuzzer,address,undefined "$probe/p.cpp" -o "$probe/p" >/dev/null 2>&1 || ok=1
  rm -rf "$probe"
  return $ok
}

if ! fuzzer_links; then
  echo "installing: clang libclang-rt-dev"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  { $SUDO apt-get update -qq &&
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq clang libclang-rt-dev; } || true
  if ! fuzzer_links; then
    echo "fuzz.sh: clang with its fuzzer runtime cannot be installed here" >&2
    exit 3
  fi
fi
bash scripts/install-deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUARN_FUZZ=ON -DQUARN_WERROR=ON -DQUARN_TESTS=OFF >/dev/null
cmake --build build-fuzz --target "$target" -j "$jobs"
top=$(pwd)
mkdir -p build-fuzz/artifacts

if [ "$target" = plot_fuzz ]; then
  # The seeds are the plot files of the examples, made by their runs.
  cmake --build build-fuzz --target quarn-run -j "$jobs"
  corpus=$(mktemp -d)
  runs=$(mktemp -d)
  trap 'rm -rf "$corpus" "$runs"' EXIT
  for f in examples/*.qin; do
    cp "$f" "$runs/"
    ASAN_OPTIONS=detect_leaks=0 "build-fuzz/quarn-run" "$runs/$(basename "$f")" >/dev/null 2>&1 || true
  done
  cp "$runs"/*.plt "$corpus/" 2>/dev/null || true
  echo "plot fuzz corpus: $(ls "$corpus" | wc -l) seeds"
  rc=0
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$top/build-fuzz/tests/fuzz/plot_fuzz" "$corpus" \
    -max_len=65536 -timeout=10 -rss_limit_mb=2048 -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$top/build-fuzz/artifacts/" "$@" || rc=$?
  if [ "$rc" -ne 0 ]; then
    echo "fuzz.sh: the fuzzer found a failure (exit $rc); its input is in build-fuzz/artifacts/" >&2
    exit 1
  fi
  exit 0
fi

# The corpus lives in the repository as the tests' fixtures; here it is only
# gathered. Whole input files go in as they are. A section body of a known
# folder goes in under its keyword, after the options a pile analysis needs
# (in SI when the file name ends in _si), and before END; a last line NEXT,
# the tests' marker of the record after the body, is dropped.
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
n=0
is_input_file() { head -c 8 "$1" | grep -qx 'QUARNP11\|QUARN-ST'; }
wrap_body() {  # file keyword
  local units=USCS
  case "$1" in *_si.txt) units=SI ;; esac
  printf 'QUARNP11\n'
  if [ "$2" != "OPTIONS" ]; then
    printf 'OPTIONS\nUnits %s\nNumberPileIncrements\n100\nIterationsLimit\n100\n' "$units"
    printf 'MaxDeflectionLimit\n100.0\nConvergenceTolerance\n1.0E-5\nEND OPTIONS\n'
  fi
  printf '%s\n' "$2"
  sed '${/^NEXT$/d}' "$1"
  tail -n 1 "$1" | grep -qx 'END' || printf 'END\n'
}
while IFS= read -r f; do
  keyword=""
  case "$(basename "$(dirname "$f")")" in
    options) keyword="OPTIONS" ;;
    soil) keyword="SOIL LAYERS" ;;
    sections) keyword="SECTIONS" ;;
  esac
  n=$((n + 1))
  if is_input_file "$f"; then
    cp "$f" "$corpus/seed-$n"
  elif [ -n "$keyword" ]; then
    wrap_body "$f" "$keyword" >"$corpus/seed-$n"
  fi
done < <(ls examples/*.qin; find tests/fixtures -name '*.qin' -o -name '*.txt' | sort)
echo "fuzz corpus: $(ls "$corpus" | wc -l) seeds"

# Paths are absolute: the target works from a directory of its own.
rc=0
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "$top/build-fuzz/tests/fuzz/qgo_fuzz" "$corpus" \
  -dict="$top/tests/fuzz/quarn.dict" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
  -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$top/build-fuzz/artifacts/" "$@" || rc=$?
if [ "$rc" -ne 0 ]; then
  echo "fuzz.sh: the fuzzer found a failure (exit $rc); its input is in build-fuzz/artifacts/" >&2
  exit 1
fi
