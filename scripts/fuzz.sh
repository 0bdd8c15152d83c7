#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan + UBSan; the logic library
# and the targets only, in build-fuzz/) and runs each on its seed corpus.
#
#   bash scripts/fuzz.sh [SECONDS] [--runs N] [--only NAME] [--jobs J]
#
# SECONDS (default 10) bounds each target's run; --runs N ends a target after
# N inputs instead (e.g. --runs 1000000). --only runs one target (its name
# without _fuzz). --jobs runs J targets at a time (default 1). New inputs that reach new code are kept in
# build-fuzz/corpus/NAME; the seeds in fuzz/corpus/ are not changed. A crash,
# a leak, undefined behaviour, an input slower than 10 s or more than 2 GB
# fails the run; the input is left in build-fuzz/findings/ and named here.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=10
runs=0
only=""
jobs=1
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --only) only=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    [0-9]*) seconds=$1; shift ;;
    *) echo "usage: scripts/fuzz.sh [SECONDS] [--runs N] [--only NAME] [--jobs J]" >&2; exit 2 ;;
  esac
done

bash scripts/install-deps.sh

launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
fi
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DRAD_FUZZ=ON "${launcher[@]}" >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target fuzz_targets

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mkdir -p build-fuzz/findings
limits=(-timeout=10 -rss_limit_mb=2048 -print_final_stats=1)
if [ "$runs" -gt 0 ]; then limits+=(-runs="$runs"); else limits+=(-max_total_time="$seconds"); fi

# One target; its line of the table goes to NAME.result, "FAILED" lines on a finding.
run_target() {
  local name=$1 seeds=fuzz/corpus/$1 work=build-fuzz/corpus/$1 log=build-fuzz/findings/$1.log
  mkdir -p "$work"
  if build-fuzz/fuzz/${name}_fuzz "${limits[@]}" -artifact_prefix=build-fuzz/findings/"$name"- \
       "$work" "$seeds" >"$log" 2>&1; then
    local execs rate last cov ft corp
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
    last=$(grep -E '^#[0-9]+' "$log" | tail -1)
    cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
    ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
    corp=$(sed -n 's/.* corp: \([0-9]*\).*/\1/p' <<<"$last")
    printf '%-20s %12s %8s %8s %8s %6s\n' "$name" "$execs" "$rate" "$cov" "$ft" "$corp" \
      >"build-fuzz/findings/$name.result"
  else
    { printf '%-20s FAILED: see %s\n' "$name" "$log"
      grep -E 'ERROR|SUMMARY|artifact|Test unit written' "$log" | head -5 | sed 's/^/    /'
    } >"build-fuzz/findings/$name.result"
  fi
}

names=()
for seeds in fuzz/corpus/*/; do
  name=$(basename "$seeds")
  [ -z "$only" ] || [ "$only" = "$name" ] || continue
  names+=("$name")
done
rm -f build-fuzz/findings/*.result
for name in "${names[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_target "$name" &
done
wait

printf '%-20s %12s %8s %8s %8s %6s\n' target executions exec/s cov ft corpus
failed=()
for name in "${names[@]}"; do
  cat "build-fuzz/findings/$name.result"
  grep -q FAILED "build-fuzz/findings/$name.result" && failed+=("$name")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in ${failed[*]}" >&2
  exit 1
fi
