#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for the given number of seconds
# (default 60) on a seed corpus written by the program's own file writers.
# Findings of the run land in build-fuzz/findings/<target>/ (the corpus in
# build-fuzz/corpus/ is kept between runs); a run that finds anything
# ends with a non-zero status.
#
#   scripts/fuzz.sh [SECONDS] [--runs N] [TARGET...]
#
# --runs N ends each target after N executions instead (the seconds still
# bound it); targets named run alone (fuzz_png_carrier, ...).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=60
runs=
only=()
while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --runs=*) runs=${1#--runs=}; shift ;;
    fuzz_*) only+=("$1"); shift ;;
    *) seconds=$1; shift ;;
  esac
done
build=build-fuzz
export QT_QPA_PLATFORM=offscreen
scripts/setup.sh fuzz
export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}

CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUOBRINT_FUZZ=ON -DQUOBRINT_TESTS=OFF >/dev/null
targets=$(cd fuzz && ls fuzz_*.cpp | sed 's/\.cpp$//')
[ ${#only[@]} -eq 0 ] || targets="${only[*]}"
cmake --build "$build" -j "$(nproc)" --target quobrint_fuzz_seeds $targets

seeds="$build/seeds"
rm -rf "$seeds"
# The pictures' fonts leave the system's font cache behind at exit: no leak of ours.
ASAN_OPTIONS=detect_leaks=0 "$build/fuzz/quobrint_fuzz_seeds" "$seeds"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:symbolize=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for t in $targets; do
  corpus="$build/corpus/$t"
  findings="$build/findings/$t"
  rm -rf "$findings"
  mkdir -p "$corpus" "$findings"
  # The longest input worth trying: a design file of some hundred records,
  # a settings file of some hundred lines, a text box's worth of text, the
  # program's own pictures of a small design (a sheet's PDF, 20 KB).
  # Design files run in fork mode: a known slow input (see bench/README.md)
  # is written to the findings as a timeout and the search goes on past it.
  # A picture reader never needs a block of 64 MB: one is a finding.
  mode=()
  timeout=1
  case $t in
    fuzz_designfile) max_len=8192; mode=(-fork=1 -ignore_timeouts=1) ;;
    # A flag byte and 40 step records, drawn four times over (under the
    # sanitizers, a pile of heavy tails takes seconds): a pile past 20 s is
    # a finding, and the search goes on past it.
    fuzz_hidden_tails) max_len=881; timeout=20; mode=(-fork=1 -ignore_timeouts=1) ;;
    fuzz_profile) max_len=4096 ;;
    fuzz_png_carrier) max_len=16384; mode=(-malloc_limit_mb=64) ;;
    fuzz_svg_carrier | fuzz_pdf_carrier) max_len=65536; mode=(-malloc_limit_mb=64) ;;
    *) max_len=256 ;;
  esac
  [ -z "$runs" ] || mode+=(-runs="$runs")
  echo "== $t: ${seconds}s${runs:+ or $runs executions}"
  if ! (cd "$findings" && "$OLDPWD/$build/fuzz/$t" "${mode[@]}" "$OLDPWD/$corpus" "$OLDPWD/$seeds/$t" \
      -max_total_time="$seconds" -max_len="$max_len" -timeout="$timeout" -rss_limit_mb=2048 \
      -detect_leaks=1 -print_final_stats=1 -artifact_prefix="$OLDPWD/$findings/") 2>"$build/$t.log"; then
    status=1
  fi
  # Executions: the final statistics, or in fork mode the last progress line.
  execs=$(grep -oE '^stat::number_of_executed_units: [0-9]+' "$build/$t.log" | grep -oE '[0-9]+$' || true)
  [ -n "$execs" ] || execs=$(grep -oE '^#[0-9]+' "$build/$t.log" | tail -1 | tr -d '#' || true)
  found=$(ls "$findings" | grep -E '^(crash|leak|timeout|oom|slow-unit)-' || true)
  echo "   executions: ${execs:-?}; findings: $(echo "$found" | grep -c . || true)"
  if [ -n "$found" ]; then
    status=1
    echo "$found" | sed "s|^|   $findings/|"
  fi
done
exit $status
